#pragma once
// The journal's list: one row per listed booking, held as its position in `buchungen`. Texts are
// formatted when the view asks for a cell, so that a list of 100,000 bookings costs only the cells
// on screen.

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core pulls in.
class Datenspeicher;
struct JournalFormat;
struct Zeilenaenderung;
} // namespace kontorix

namespace kontorix::gui {

/// The small pictures of the three booking kinds (income, expense, transfer), for rows and legend.
QIcon Buchungsartsymbol(std::int32_t typ);

class TJournalModell;

/// Makes the row of booking `nr` the current one of `ansicht` and scrolls to it; false when the list
/// does not show that booking.
bool BuchungZeigen(QAbstractItemView& ansicht, const TJournalModell& modell, std::int32_t nr);

class TJournalModell final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TJournalModell(const Datenspeicher& dm, QObject* parent = nullptr);
    ~TJournalModell() override;

    /// New rows (positions in `buchungen`) and the formats the texts follow.
    void Setzen(std::vector<std::uint32_t> zeilen);
    /// Inserts and removes single rows as the data changed; `zeilen` is the list afterwards.
    void Nachfuehren(const std::vector<Zeilenaenderung>& schritte, std::vector<std::uint32_t> zeilen);
    void FarbenSetzen(QColor positiv, QColor negativ);
    /// Puts its rows into the order of column `spalte` (the journal's sort rule).
    void Sortieren(int spalte, bool absteigend);

    [[nodiscard]] const std::vector<std::uint32_t>& Zeilen() const noexcept { return zeilen_; }
    [[nodiscard]] const JournalFormat& Format() const noexcept { return *format_; }
    /// The row of the booking with that number.
    [[nodiscard]] std::optional<int> ZeileVon(std::int32_t nr) const;
    /// The number of the booking in that row (0 when there is none).
    [[nodiscard]] std::int32_t NrVon(int zeile) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Datenspeicher& dm_;
    std::unique_ptr<JournalFormat> format_;
    std::vector<std::uint32_t> zeilen_;
    QColor positiv_ = Qt::blue;
    QColor negativ_ = Qt::red;
};

} // namespace kontorix::gui

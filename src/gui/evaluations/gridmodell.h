#pragma once
// The rows of a grouped booking list (booking overview and the sheets) for a table view. The texts
// were made by the core's list builders; a cell is turned into a Qt string only when the view asks
// for it, so that a list of a million rows costs only the rows on screen.

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>

#include <array>
#include <memory>

namespace kontorix::gui {

struct Gridinhalt; // the core rows, kept out of moc's sight

class TGridModell final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TGridModell(QObject* parent = nullptr);
    ~TGridModell() override;

    /// Takes the rows (`Gridzeilen` of the core, moved in) and the display order of the data columns.
    void Setzen(Gridinhalt&& inhalt, const std::array<int, 11>& reihenfolge);
    /// The rows with every text written, as the printout needs them.
    [[nodiscard]] const Gridinhalt& Inhalt() const;
    void KoepfeSetzen(const std::array<QString, 11>& koepfe);
    void FarbenSetzen(QColor positiv, QColor negativ, QColor liste);
    /// Sub-total rows leave their first two displayed columns plain (the account sheet).
    void ZwischensummenVornSchlicht(bool an) { vornSchlicht_ = an; }

    [[nodiscard]] int Datenspalte(int spalte) const { return reihenfolge_[static_cast<std::size_t>(spalte)]; }
    [[nodiscard]] int Anzeigespalte(int datenspalte) const;
    [[nodiscard]] int Zeilenart(int zeile) const;
    /// A cell's text by data column.
    [[nodiscard]] QString Text(int zeile, int datenspalte) const;
    /// The booking number of a booking row (its first digits of column 0), 0 for other rows.
    [[nodiscard]] std::int32_t BuchungsNr(int zeile) const;
    /// The row whose column 0 reads `text` and which shows booking `nr` (as BuchungsNr); -1 when
    /// there is none.
    [[nodiscard]] int ZeileMitSchluessel(const QString& text, std::int32_t nr) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::unique_ptr<Gridinhalt> inhalt_;
    std::array<int, 11> reihenfolge_{0, 1, 2, 6, 5, 4, 3, 7, 8, 9, 10};
    std::array<QString, 11> koepfe_;
    QColor positiv_ = Qt::blue, negativ_ = Qt::red, liste_ = QColor(0xF0, 0xF0, 0xF0);
    bool vornSchlicht_ = false;
};

/// Draws the rules of the total rows above and below their cells.
class TGridLinien final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace kontorix::gui

#pragma once
// A small tree model over rows the core computed: each node carries its column texts, its parent
// and a number the window addresses it by. The master-data windows rebuild it whenever the store
// changed; it never changes data itself.

#include <QAbstractItemModel>
#include <QColor>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QTreeView;

namespace kontorix {
struct Auswahlknoten; // moc cannot parse the core headers behind it
}

namespace kontorix::gui {

struct Baumknoten {
    QStringList spalten;
    std::optional<std::size_t> eltern; ///< node index of the parent; nothing for a top-level node
    std::int32_t nr = 0;               ///< what the window knows the row by
    bool fett = false;
    /// Per column: a text colour (amounts); invalid = the view's text colour.
    std::vector<QColor> farben;
};

class TBaumModell final : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TBaumModell(QStringList koepfe, QObject* parent = nullptr);

    /// Columns shown right-aligned (amounts).
    void RechtsbuendigSetzen(std::vector<int> spalten) { rechts_ = std::move(spalten); }
    /// Replaces every node; parents must come before their children.
    void Setzen(std::vector<Baumknoten> knoten);

    [[nodiscard]] std::optional<std::size_t> KnotenVon(const QModelIndex& index) const;
    [[nodiscard]] QModelIndex IndexVon(std::size_t knoten, int spalte = 0) const;
    [[nodiscard]] const Baumknoten& Knoten(std::size_t i) const { return knoten_[i]; }
    [[nodiscard]] std::size_t Anzahl() const noexcept { return knoten_.size(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    [[nodiscard]] const std::vector<std::size_t>& Kinder(const QModelIndex& parent) const;

    QStringList koepfe_;
    std::vector<Baumknoten> knoten_;
    std::vector<std::vector<std::size_t>> kinder_; // per node; the top-level nodes under `wurzeln_`
    std::vector<std::size_t> wurzeln_;
    std::vector<int> zeile_; // row of each node under its parent
    std::vector<int> rechts_;
};

/// The nodes of a selection tree the core computed, one column each (its text).
std::vector<Baumknoten> Auswahlbaumknoten(const std::vector<Auswahlknoten>& knoten);

/// A selection tree of the evaluation and list windows: no header, one row at a time, read-only.
QTreeView* Auswahlbaum(TBaumModell* modell, const char* name);

} // namespace kontorix::gui

#pragma once
// The drop-down tree under a field of the booking dialog: the pickers of accounts, categories,
// rates and cost centres, and the quick list of templates. Enter or a click takes a row, Escape
// or a click elsewhere closes it without a change.

#include <QFrame>

#include <functional>
#include <optional>
#include <vector>

class QStandardItemModel;
class QTreeView;

namespace kontorix::gui {

class TAuswahlPanel : public QFrame {
    Q_OBJECT
public:
    struct Zeile {
        int ebene = 1; // 0 group, 1 entry, 2 entry below an entry
        QString text;
        bool fett = false;
    };
    /// Takes row `zeile`; true when it was taken (the panel closes), false for a row that stands for
    /// nothing, such as a group with several entries (the panel stays open).
    using Nehmen = std::function<bool(std::size_t zeile)>;

    explicit TAuswahlPanel(QWidget* parent);

    /// Opens below `feld`, `hoehe` pixels high, with the rows and `vorgewaehlt` selected.
    void Zeigen(QWidget* feld, const std::vector<Zeile>& zeilen, std::optional<std::size_t> vorgewaehlt,
                Nehmen nehmen, int hoehe = 247);
    /// Takes the current row as Enter does.
    void Uebernehmen();

    [[nodiscard]] QTreeView* Baum() const noexcept { return baum_; }
    /// The row index of the current tree row, if any.
    [[nodiscard]] std::optional<std::size_t> AktuelleZeile() const;

signals:
    void Geschlossen();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void nehmen(const QModelIndex& index);

    QTreeView* baum_ = nullptr;
    QStandardItemModel* modell_ = nullptr;
    Nehmen nehmen_;
};

} // namespace kontorix::gui

#pragma once
// The navigation tree beside the page control. Every node carries a command number; choosing a
// node runs its command.

#include <QTreeWidget>

#include <span>
#include <vector>

namespace kontorix::gui {

struct KnotenEintrag {
    int nummer; ///< where it hangs, see `Navigationsknoten`; -1 for the root
    const char* text;
    const char* aktion; ///< the action the node runs; nullptr for none
    bool nurMwst;       ///< only in files with VAT support
};

/// The nodes of the tree itself: the root and the groups over the windows' nodes.
std::span<const KnotenEintrag> Gruppenknoten();

class TNavigationsbaum : public QTreeWidget {
    Q_OBJECT
public:
    explicit TNavigationsbaum(QWidget* parent = nullptr);

    /// The nodes to show, in any order (the tree sorts them by their numbers).
    void KnotenSetzen(std::vector<KnotenEintrag> knoten);
    [[nodiscard]] const std::vector<KnotenEintrag>& Knotenliste() const noexcept { return knoten_; }
    /// The action behind a command number, or nullptr.
    [[nodiscard]] const char* Aktion(int nummer) const;

    /// Builds the tree afresh; the VAT node only when `mwst`.
    void Aufbauen(bool mwst);
    [[nodiscard]] QTreeWidgetItem* Knoten(int nummer) const;
    /// The width at which every label shows whole, with the frame and a vertical scroll bar.
    [[nodiscard]] int Breitenbedarf() const;

signals:
    void befehl(int nummer);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Melden(const QTreeWidgetItem* knoten);

    std::vector<KnotenEintrag> knoten_;
};

} // namespace kontorix::gui

#pragma once
// The navigation tree beside the page control. Every node carries a command number; choosing a
// node runs its command.

#include <QTreeWidget>

#include <span>

namespace kontorix::gui {

struct KnotenEintrag {
    int ebene;
    const char* text;
    int nummer;
    const char* aktion; ///< the action the node runs; nullptr for none
    bool nurMwst;       ///< only in files with VAT support
};

std::span<const KnotenEintrag> Navigationstabelle();
/// The action behind a command number, or nullptr.
const char* NavigationsAktion(int nummer);

class TNavigationsbaum : public QTreeWidget {
    Q_OBJECT
public:
    explicit TNavigationsbaum(QWidget* parent = nullptr);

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
};

} // namespace kontorix::gui

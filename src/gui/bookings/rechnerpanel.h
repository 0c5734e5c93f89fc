#pragma once
// "&Rechner" of the booking dialog: a small calculator panel on the program's calculator rules.
// Its display goes to the clipboard after every key, from where the dialog's paste buttons take it.

#include "shell/rechner.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace kontorix::gui {

/// The display of a calculator: right-aligned and bold in a sunken field on the base colour.
QLabel* RechnerAnzeigeErzeugen();

class TRechnerPanel : public QFrame {
    Q_OBJECT
public:
    explicit TRechnerPanel(QWidget* parent = nullptr);

    /// A key as pressed on the panel (see `Rechner::Taste`).
    void Taste(char taste);
    [[nodiscard]] QString Anzeige() const;
    [[nodiscard]] QLabel* Anzeigefeld() const noexcept { return anzeige_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    kontorix::Rechner rechner_{kontorix::Rechner::kPanelAnzeigeMax};
    QLabel* anzeige_ = nullptr;
};

} // namespace kontorix::gui

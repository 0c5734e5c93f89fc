#pragma once
// "&Rechner" of the booking dialog: a small calculator panel. Keys and keyboard feed one formula;
// each value it shows goes to the clipboard, from where the dialog's paste buttons take it.

#include "gui/bookings/rechnerformel.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace kontorix::gui {

class TRechnerPanel : public QFrame {
    Q_OBJECT
public:
    explicit TRechnerPanel(QWidget* parent = nullptr);

    /// A key as pressed on the panel (see `TRechnerFormel::Taste`).
    void Taste(char taste);
    [[nodiscard]] QString Anzeige() const;
    [[nodiscard]] QLabel* Anzeigefeld() const noexcept { return anzeige_; }
    [[nodiscard]] const TRechnerFormel& Formel() const noexcept { return formel_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TRechnerFormel formel_;
    QLabel* anzeige_ = nullptr;
};

} // namespace kontorix::gui

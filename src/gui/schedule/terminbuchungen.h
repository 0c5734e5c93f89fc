#pragma once
// "Terminbuchungen" and "regelm. Buchung": every scheduled booking with its status, and every
// recurring booking with its next due date; new, edit, copy, delete, execute and print.

#include "gui/schedule/terminfenster.h"

namespace kontorix::gui {

class TerminbuchungenFenster final : public TTerminFensterBasis {
    Q_OBJECT
public:
    explicit TerminbuchungenFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    /// "Neue &Terminb." (also F7 of the main window).
    void EinfgBtnClick() { NeueTerminbuchung(); }
    [[nodiscard]] QPushButton* EinfgBtn() const noexcept { return einfg_; }

private:
    QPushButton* einfg_ = nullptr;
};

class RegelmaessigeBuchungenFenster final : public TTerminFensterBasis {
    Q_OBJECT
public:
    explicit RegelmaessigeBuchungenFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    /// "Neue &rgm. B.".
    void EinfgBtnClick() { NeueRgmBuchung(); }
    [[nodiscard]] QPushButton* EinfgBtn() const noexcept { return einfg_; }

private:
    QPushButton* einfg_ = nullptr;
};

} // namespace kontorix::gui

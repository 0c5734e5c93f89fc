#pragma once
// The booking dialog a window posts through: the one the main window keeps for every caller, or, for a
// window on its own, one the window makes for itself the first time it needs it.

#include <memory>

class QWidget;

namespace kontorix {
class DatModul;
}

namespace kontorix::gui {

class TBuchungDatenDlg;

class TBuchungsdialogHalter {
public:
    /// The booking dialog shared with the other windows; without one the window makes its own.
    void BuchungsdialogSetzen(TBuchungDatenDlg* dialog) { gemeinsamerDialog_ = dialog; }
    [[nodiscard]] TBuchungDatenDlg& Buchungsdialog();

protected:
    /// `fenster`: the window that owns this (the own dialog's parent).
    TBuchungsdialogHalter(DatModul& dm, QWidget* fenster);
    ~TBuchungsdialogHalter();
    TBuchungsdialogHalter(const TBuchungsdialogHalter&) = delete;
    TBuchungsdialogHalter& operator=(const TBuchungsdialogHalter&) = delete;

private:
    DatModul& buchungsDaten_;
    QWidget* fenster_;
    TBuchungDatenDlg* gemeinsamerDialog_ = nullptr;
    std::unique_ptr<TBuchungDatenDlg> eigenerDialog_;
};

} // namespace kontorix::gui

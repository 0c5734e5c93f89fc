#pragma once
// The booking dialog a window posts through: the one the main window keeps for every caller, or, for a
// window on its own, one the window makes for itself the first time it needs it. It remembers the last
// new record's date and text, so that the next one can start from them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace kontorix {
class Datenspeicher;
struct Gebucht;
struct buchungstyp;
enum class BuchungsModus : int;
} // namespace kontorix

namespace kontorix::gui {

class BuchungsDialog;

class TBuchungsdialogHalter {
public:
    /// The booking dialog shared with the other windows; without one the window makes its own.
    void BuchungsdialogSetzen(BuchungsDialog* dialog) { gemeinsamerDialog_ = dialog; }
    [[nodiscard]] BuchungsDialog& Buchungsdialog();

protected:
    /// `fenster`: the window that owns this (the own dialog's parent).
    TBuchungsdialogHalter(Datenspeicher& dm, QWidget* fenster);
    ~TBuchungsdialogHalter();
    TBuchungsdialogHalter(const TBuchungsdialogHalter&) = delete;
    TBuchungsdialogHalter& operator=(const TBuchungsdialogHalter&) = delete;

    /// The dialog on a new record in `modus`; OK stores it, one undoable step. `wiederholen` offers
    /// "Ne&u wiederholen", `textBehalten` the box that keeps the text for the next record (as the
    /// settings allow). What was stored; nothing when cancelled or when it could not be stored,
    /// which `fehler` then tells the user.
    std::optional<Gebucht> NeuErfassen(BuchungsModus modus, const buchungstyp& b, bool wiederholen,
                                       bool textBehalten, const std::string& fehler);
    /// The dialog on a stored record in `modus`; OK stores the change, one undoable step. False when
    /// cancelled or not stored.
    bool ImDialogBearbeiten(BuchungsModus modus, const buchungstyp& satz);
    /// A new record's date and text as the last one stored left them, as the settings ask.
    void ErfassungFortsetzen(buchungstyp& b) const;
    [[nodiscard]] std::int32_t LetztesDatum() const noexcept { return letztesDatum_; }

private:
    Datenspeicher& buchungsDaten_;
    QWidget* fenster_;
    BuchungsDialog* gemeinsamerDialog_ = nullptr;
    std::unique_ptr<BuchungsDialog> eigenerDialog_;
    std::int32_t letztesDatum_ = 0;
    std::string letzterText_;
    bool textBehalten_ = false;
};

} // namespace kontorix::gui

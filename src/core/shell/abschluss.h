#pragma once
// Year-end closing ("Abschluß und Neuanfang"): the open file becomes the start of a new period that
// keeps the master data the user chooses and, on request, the balances on the cut-off date as the
// new opening balances. Bookings up to the cut-off date stay behind in the closed file; those after
// it belong to the new period and move into it unchanged, so that no amount is counted twice and
// none is lost. Here are the take-over switches, the rules of their dialog and the handler.

#include "data/datenspeicher.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kontorix {

/// The eleven take-over switches, in the order of the dialog's check boxes.
namespace uebernahme {
inline constexpr std::size_t Stammdaten = 0, Rubriken = 1, Konten = 2, Vorlagen = 3, RgmBuchungen = 4,
                             Terminbuchungen = 5, Filter = 6, Textbausteine = 7, Kostenstellen = 8,
                             MwstSaetze = 9, Anfangsstaende = 10, Anzahl = 11;
}

struct Uebernahme {
    std::array<bool, uebernahme::Anzahl> schalter{};
    /// The last day of the closed period; 0 closes every booking (none moves into the new file).
    TDatum stichtag = 0;
    static Uebernahme Alle() {
        Uebernahme u;
        u.schalter.fill(true);
        return u;
    }
    bool operator==(const Uebernahme&) const = default;
};

/// The command-line names of the switches, comma-separated: "masterdata,categories,...".
std::string UebernahmeNamen();
/// A comma-separated list of switch names (or "all", "none"); nothing for an unknown name.
std::optional<Uebernahme> UebernahmeAusText(std::string_view liste);

/// The cut-off date the closing proposes on `heute`: in the first half of a year the end of the
/// year before (the closing of a finished year, done in its first months), else the end of this one.
TDatum StichtagVorschlag(TDatum heute);
/// The bookings dated after the cut-off date, cancelled ones included: those the closing moves.
std::size_t BuchungenNachStichtag(const Datenspeicher& dm, TDatum stichtag);

/// The data part of the new-special handler: everything not taken over is emptied or reset.
/// Bookings up to the cut-off date leave; those after it stay with all their fields (number,
/// cancellation, VAT; the cost centre is cleared when the cost centres are not taken over, as in
/// every other booking-like list). The accounts and categories they book on stay even when their
/// switch is off, with the main categories of such sub-categories. Opening balances are the
/// balances on the cut-off date. Recurring bookings remember their next unbooked due date in
/// `naechstfaellig`. With no booking after the cut-off the result is that of a closing without one.
void AbschlussNeubeginn(Datenspeicher& dm, const Uebernahme& u);

// ---- The dialog "Abschluß und Neubeginn" -------------------------------------------------------

enum class UebernahmeArt { Keine, Alle, Auswahl };

struct AbschlussDialog {
    UebernahmeArt art = UebernahmeArt::Alle;
    std::array<bool, uebernahme::Anzahl> haken{};
    std::array<bool, uebernahme::Anzahl> aktiv{};
    bool mwstSichtbar = false; // "M&WSt-Sätze" is shown only with VAT support
    TDatum stichtag = 0;
    bool stichtagAktiv = true; // "Keine &Übernahme" starts an empty file: no date to choose
};

/// The dialog as it opens: "&Alle Stammdaten" chosen, every box checked and disabled, the cut-off
/// date proposed for `heute`.
AbschlussDialog AbschlussDialogOeffnen(bool mwst, TDatum heute);
/// Choosing one of the three radio buttons.
void AbschlussArtWaehlen(AbschlussDialog& d, UebernahmeArt art);
/// Checking or unchecking a box; the boxes that depend on it follow.
void AbschlussHakenSetzen(AbschlussDialog& d, std::size_t index, bool wert);
/// What the dialog says under the cut-off date: how many bookings move into the new file and what
/// the opening balances will be. A cut-off date of 0 stands for one that cannot be read.
std::string AbschlussHinweis(const Datenspeicher& dm, const AbschlussDialog& d);
/// The switches OK runs the new-special handler with; nothing for "Keine &Übernahme", which runs the
/// ordinary New instead.
std::optional<Uebernahme> AbschlussErgebnis(const AbschlussDialog& d);

} // namespace kontorix

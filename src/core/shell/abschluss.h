#pragma once
// Year-end closing ("Abschluß und Neuanfang"): the open file becomes the start of a new period that
// keeps the master data the user chooses, no bookings and, on request, the closing balances as the
// new opening balances. Here are the take-over switches, the rules of their dialog and the handler.

#include "data/datmodul.h"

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

/// The data part of the new-special handler: everything not taken over is emptied or reset, the
/// bookings always. Recurring bookings remember their next unbooked due date in `naechstfaellig`.
void AbschlussNeubeginn(DatModul& dm, const Uebernahme& u);

// ---- The dialog "Abschluß und Neubeginn" -------------------------------------------------------

enum class UebernahmeArt { Keine, Alle, Auswahl };

struct AbschlussDialog {
    UebernahmeArt art = UebernahmeArt::Alle;
    std::array<bool, uebernahme::Anzahl> haken{};
    std::array<bool, uebernahme::Anzahl> aktiv{};
    bool mwstSichtbar = false; // "M&WSt-Sätze" is shown only with VAT support
};

/// The dialog as it opens: "&Alle Stammdaten" chosen, every box checked and disabled.
AbschlussDialog AbschlussDialogOeffnen(bool mwst);
/// Choosing one of the three radio buttons.
void AbschlussArtWaehlen(AbschlussDialog& d, UebernahmeArt art);
/// Checking or unchecking a box; the boxes that depend on it follow.
void AbschlussHakenSetzen(AbschlussDialog& d, std::size_t index, bool wert);
/// The switches OK runs the new-special handler with; nothing for "Keine &Übernahme", which runs the
/// ordinary New instead.
std::optional<Uebernahme> AbschlussErgebnis(const AbschlussDialog& d);

} // namespace kontorix

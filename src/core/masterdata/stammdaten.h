#pragma once
// The master data of the open file as the dialog "Voreinstellungen bearbeiten" edits it: the values
// of its controls, the checks of OK and what OK stores.
//
// Passwords are kept as a salted one-way hash. The dialog therefore cannot show a stored password;
// it shows a placeholder and keeps the stored hash unless the user types a new password.

#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <optional>
#include <string>

namespace kontorix {

/// The password radio buttons: "&Ohne Kennwort", "Kennwort für das Öffnen der &Datei",
/// "&Schreibschutzkennwort".
enum class Kennwortschutz { Ohne, Datei, Schreibschutz };

/// The dialog's controls. Fields of the master data without a control keep their values.
struct StammdatenEingabe {
    // "Allgemein"
    std::string bezeichnung;
    std::string abkuerzung;
    std::string kopfzeile1, kopfzeile2, kopfzeile3;
    // "Währung"
    std::string waehrung;
    int dezimalstellen = 2; // 2 or 0
    std::string einnahmenname;
    std::string ausgabenname;
    // "Buchen"
    bool ausgabenPositiv = true; // "&Ausgaben als positive Werte buchen"
    bool loeschenerlaubt = true;
    bool belegnrautomatisch = false;
    std::string praefixeinnahmen;
    std::string praefixausgaben;
    bool belegnrgemeinsam = false;
    bool rgmfaelligkeitsdatum = true;
    bool wochenendverschieben = true;
    bool terminfaelligkeitsdatum = true;
    // "Dateischutz"
    Kennwortschutz schutz = Kennwortschutz::Ohne;
    /// Nothing while the edit still shows the placeholder of the stored password (or is untouched
    /// and empty when none is stored); otherwise the typed text.
    std::optional<std::string> kennwort;
    std::optional<std::string> wiederholung;
    /// Whether the edits show a placeholder, i.e. a password of the shown kind is stored.
    bool kennwortGespeichert = false;
};

/// The controls as the dialog shows them for the master data.
StammdatenEingabe StammdatenAnzeigen(const stammdatentyp& s);

enum class StammdatenFeld { Kennwort, Wiederholung };
struct StammdatenFehler {
    std::string meldung;
    StammdatenFeld feld = StammdatenFeld::Kennwort;
    bool operator==(const StammdatenFehler&) const = default;
};

/// The checks of OK: a chosen password must not be empty and must equal its repetition.
std::optional<StammdatenFehler> StammdatenPruefen(const StammdatenEingabe& e);

/// OK and what follows it: checks (a failure is reported as an error through `fragen`, its field
/// returned, and nothing changes), then stores the controls into the master data, converts every
/// expense when the sign of expenses changed, and reports the change.
std::optional<StammdatenFeld> StammdatenUebernehmen(Datenspeicher& dm, IRueckfragen& fragen,
                                                    const StammdatenEingabe& e);

/// Converts every expense record after `ausgabevorzeichen` of the master data has changed.
void VorzeichenUmkehren(Datenspeicher& dm);

} // namespace kontorix

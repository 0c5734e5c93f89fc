#pragma once
// Booking templates: the quick list of the most used ones, the use counter and the rules of saving
// the current booking as a template.

#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kontorix {

inline constexpr std::size_t kVorlagenGrenze = 99; // the window's 100 rows, its root row included
inline constexpr const char* kVorlagenGrenzMeldung = "Keine weiteren Vorlagen möglich";
inline constexpr const char* kVorlagenPrompt = "&Name für neue Vorlage";
inline constexpr const char* kVorlagenPromptLeer = "Vorlagenname (darf nicht leer sein)";

/// Positions of at most twelve templates, by use counter from high to low; equal counters keep list order.
std::vector<std::size_t> MeistGenutzt(const Datenspeicher& dm);
void VorlageZaehlen(Datenspeicher& dm, std::size_t pos);
void ZaehlerLoeschen(Datenspeicher& dm);
/// Position of the template with this number, or -1.
std::int64_t VorlageIndex(const Datenspeicher& dm, std::int32_t nr);
/// Position of the template whose name equals the text ignoring case, or -1.
std::int64_t VorlageNachNameOhneGross(const Datenspeicher& dm, std::string_view name);
bool VorlagenGrenzeErreicht(const Datenspeicher& dm);

/// Asks for a template name: gets the prompt and the proposed name, returns the typed name or nothing
/// when cancelled. The GUI shows the naming dialog; tests answer directly.
using Namensabfrage =
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& vorschlag)>;

struct VorlageGespeichert {
    std::int32_t nr = 0;
    bool ueberschrieben = false;
};

/// Saves the booking as a template: the receipt number is cleared, the name asked until it is not empty;
/// a name that exists (ignoring case) asks whether to overwrite it (Yes overwrites, No asks for another
/// name, Cancel stops). Nothing when cancelled or the template limit is reached (the limit is reported).
std::optional<VorlageGespeichert> AlsVorlageSpeichern(Datenspeicher& dm, buchungstyp satz,
                                                      IRueckfragen& fragen,
                                                      const Namensabfrage& nameAbfragen);

/// Asks "Soll Eintrag "name" wirklich gelöscht werden?" and removes the template on Yes.
bool VorlageLoeschen(Datenspeicher& dm, std::size_t pos, IRueckfragen& fragen);

/// A new booking started from a template: every field but number and name.
buchungstyp BuchungAusVorlage(const buchungstyp& vorlage);

} // namespace kontorix

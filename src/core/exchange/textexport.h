#pragma once
// Text export: the bookings of the open file, or a selection of them, as delimited text.

#include "bookings/abfrage.h"
#include "data/datenspeicher.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kontorix {

/// Code page of an export file. Windows-1252 is what the program writes; UTF-8 serves other tools.
enum class Zeichensatz { Cp1252, Utf8 };

/// The query every scope of the export dialog starts from: every booking of every account and
/// category, cancelled ones included, whatever its number.
abfragetyp ExportAbfrage();
/// "&Datensatznummer von" `von` "&bis" `bis`; 0 as upper number means from `von` on.
abfragetyp ExportAbfrageNummern(std::int32_t von, std::int32_t bis);
/// "&Erweitert": the period's date range ("Gesamter Zeitraum" gives none), one account node and one
/// category node (an entry's number or a group code).
abfragetyp ExportAbfrageErweitert(const MonatsDatenTyp& zeitraum, std::int32_t kontoCode,
                                  std::int32_t rubrikCode);

/// What the number fields show when the dialog opens: 1 and the highest booking number, or 0 and 0
/// for a file without bookings.
std::pair<std::int32_t, std::int32_t> ExportNummernVorgabe(const Datenspeicher& dm);

/// The export file's text (UTF-8): the header line when `feldnamen` is set, one line per matching
/// booking in list order, fields joined by `trenner`, every line ended by CR LF. A field holding the
/// separator, a double quote, CR or LF is enclosed in double quotes with inner quotes doubled.
std::string ExportText(const Datenspeicher& dm, const abfragetyp& abfrage, bool feldnamen,
                       std::string_view trenner);

/// Builds the file in memory and writes it in one step. False when anything failed; the writer
/// reports nothing itself ("Fehler beim Exportieren der Daten!" is the caller's message).
bool ExportSchreiben(const Datenspeicher& dm, const std::string& datei, const abfragetyp& abfrage,
                     bool feldnamen, std::string_view trenner, Zeichensatz zeichensatz = Zeichensatz::Cp1252);

inline constexpr const char* kExportErfolg = "Exportieren der Daten erfolgreich";
inline constexpr const char* kExportFehler = "Fehler beim Exportieren der Daten!";

} // namespace kontorix

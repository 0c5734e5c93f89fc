#pragma once
// The rules of the file menu that need no screen: the window title and status text, the shortened
// path, the list of recent files, when the automatic save may write, and which commands a state of
// the main window allows.

#include "data/inidatei.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

inline constexpr const char* kProgrammname = "Kontorix";
inline constexpr const char* kUnbenanntName = "unbenannt";

/// Replaces leading folders by "..." + separator until the path has at most `hoechstens`
/// characters; the file name itself is never cut.
std::string PfadKuerzen(std::string_view pfad, std::size_t hoechstens, char trenner);

struct Titelangaben {
    bool dateiOffen = false;
    bool unbenannt = true;
    std::string pfad;
    std::string abkuerzung;  ///< of the master data
    std::string bezeichnung; ///< of the master data
    bool schreibgeschuetzt = false;
    bool geaendert = false;
    /// Names are shown in lower case where the file system ignores case (Windows).
    bool kleinschreiben = false;
    char trenner = '/';
};

struct Titel {
    std::string fenster; ///< the window title
    std::string status;  ///< the status-bar panel with the file's description
};

/// "Kontorix" [" - " abbreviation] [" - [" name "]" [" (Schreibgeschützt)"]] ["*" while modified].
Titel TitelBilden(const Titelangaben& a);

// Recent files.
inline constexpr std::size_t kZuletztHoechstens = 4;
inline constexpr const char* kZuletztAbschnitt = "RecentFiles";

/// Puts `pfad` at the top; each path is held once, and at most four are kept.
void ZuletztOben(std::vector<std::string>& liste, const std::string& pfad);
void ZuletztEntfernen(std::vector<std::string>& liste, const std::string& pfad);
/// Reads "File0", "File1", ... in that order, dropping entries for which `vorhanden` is false.
std::vector<std::string> ZuletztLesen(const IniDatei& ini,
                                      const std::function<bool(const std::string&)>& vorhanden);
/// Erases the section and writes the list as "File0" .. "File3".
void ZuletztSchreiben(IniDatei& ini, const std::vector<std::string>& liste);

struct Dateizustand {
    bool offen = false;
    bool unbenannt = true;
    bool geaendert = false;
    bool schreibgeschuetzt = false;
};

/// The automatic save writes only a named, writable, modified file.
[[nodiscard]] bool AutosaveFaellig(const Dateizustand& z);

/// Whether a command must ask "Datei ... wurde verändert" first.
[[nodiscard]] bool AenderungsfrageNoetig(const Dateizustand& z, bool keineAbfrage);

/// When a command of the main window may run.
enum class Aktionsbindung {
    Immer,     ///< also without an open file
    Datei,     ///< needs an open file
    Schreiben, ///< needs an open file that is not write-protected
    Mwst,      ///< needs an open file with VAT support, and is hidden without it
};

struct Freigabe {
    bool aktiv = false;
    bool sichtbar = true;
    bool operator==(const Freigabe&) const = default;
};

[[nodiscard]] Freigabe AktionsFreigabe(Aktionsbindung b, bool dateiOffen, bool schreibgeschuetzt, bool mwst);

/// The start assistant offers the example chart of accounts only for a file without VAT support
/// whose accounts are still the ones a new file (or a year-end closing) starts with, and only when
/// the framework file is there.
[[nodiscard]] bool BeispielrahmenAnbieten(std::size_t kontenAnzahl, bool mwstaktiv, bool nachAbschluss,
                                          bool rahmenVorhanden);

/// The folder a file dialog starts in: the folder of the open file, else the folder used last, else
/// the user's documents folder; the first of them that `vorhanden` confirms. The program's own
/// folder is never proposed (it is the old default of "Letzte Dir", and no place for data).
std::string DialogStartordner(const std::string& dateiordner, const std::string& letzterOrdner,
                              const std::string& dokumente, const std::string& programmordner,
                              const std::function<bool(const std::string&)>& vorhanden);

/// The folder of the shipped files (example chart, templates): the first candidate that holds the
/// example chart of accounts, else the first candidate.
std::string DatenverzeichnisWaehlen(const std::vector<std::string>& kandidaten);

} // namespace kontorix

#pragma once
// Rotating backups: before a save replaces a data file, the version on disk is kept in a backup folder
// as "NAME.zkx JJJJ-MM-TT hh-mm-ss.zk_" (the time it was saved), and only the newest ones are kept. A
// backup opens as a backup copy does: as a new untitled file, never over the current one.

#include <cstdint>
#include <string>
#include <vector>

namespace kontorix {

struct init_daten;
struct Dateischluessel;

/// How many backups of a file are kept, and where. `anzahl` 0 switches them off; an empty `ordner`
/// means the folder "Sicherungen" beside the data file.
struct Sicherungsregel {
    int anzahl = 10;
    std::string ordner;
};
Sicherungsregel SicherungsregelAus(const init_daten& e);

/// The folder the backups of `datei` go to.
std::string SicherungsOrdner(const std::string& datei, const Sicherungsregel& regel);
/// Where unsaved changes go before a file changed elsewhere is read again: beside it, as
/// "NAME eigene Änderungen JJJJ-MM-TT hh-mm-ss.zkx" (the moment `jetztNs`, nanoseconds since 1970).
std::string EigeneAenderungenPfad(const std::string& datei, std::int64_t jetztNs);

/// Keeps the file as it is on disk now as the newest backup and removes the oldest beyond the rule's
/// number. A hard link where the folder lies on the same disk (nothing is copied), else a copy.
/// Returns an empty text, or the message for the user when no backup could be made.
std::string SicherungAnlegen(const std::string& datei, const Sicherungsregel& regel);

struct Sicherung {
    std::string pfad;
    std::string zeit;         // "13.12.2026 19:45:12", from the name
    std::int64_t groesse = 0; // bytes
};
/// Seals every backup of the file that is still plain with the key the file is now encrypted with:
/// after encrypting, no readable copy of the data stays behind. Returns how many could not be sealed.
std::size_t SicherungenVersiegeln(const std::string& datei, const Sicherungsregel& regel,
                                  const Dateischluessel& schluessel);

/// The backups of a data file, newest first.
std::vector<Sicherung> SicherungenAuflisten(const std::string& datei, const Sicherungsregel& regel);

} // namespace kontorix

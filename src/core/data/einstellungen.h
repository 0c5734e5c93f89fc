#pragma once
// The program settings (`init_daten`) kept in the settings file of the installation.

#include "inidatei.h"

#include <cstdint>
#include <string>

namespace kontorix {

struct init_daten {
    // "Hauptfenster"
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t breite = 950;
    std::int32_t hoehe = 720;
    std::string letztedatei;
    std::string letztedir;
    bool beginnassistent = true;
    bool symbolleiste = true;
    bool statuszeile = true;
    bool werkzeug = false;
    std::int32_t werkzeugindex = 2;
    bool ordnerliste = false;
    std::int32_t ordnerbreite = 120;
    std::int32_t tabalign = 0;
    std::uint8_t fensterzustand = 0;
    // "Meldungen"
    bool meldungwarnung = true;
    bool meldungbuchung = true;
    bool meldungueberschreiben = true;
    bool meldungnegativbuchung = true;
    bool meldungkontentausch = true;
    bool meldungterminbuchung = true;
    bool meldungeinzelrgm = true;
    // "Einstellungen"
    bool textbaustein = true;
    bool buchungsdatum = true;
    bool buchungstextbehalten = true;
    bool nullbuchung = false;
    bool buchungstext = true;
    bool belegnummer = true;
    bool kstelle = true;
    bool buchungwiederholung = true;
    bool faelligebuchung = false;
    std::int32_t rechnertyp = 0;
    bool quartale = true;
    bool autosave = false;
    bool vorlageschnell = true;
    bool textvorschlaege = true;
    // tool windows open at the end
    bool rechneroffen = false;
    bool kontostandoffen = false;
    bool notizenoffen = false;
    // "Farbe"
    std::int32_t farbepositiv = 16711680; // 0x00BBGGRR: blue
    std::int32_t farbenegativ = 255;      // red
    std::int32_t farbeliste = 12188342;   // read, never written
    std::int32_t design = 0;
    // "Sicherungen": backups kept before each save (0: none) and their folder (empty: beside the file)
    std::int32_t sicherungen = 10;
    std::string sicherungsordner;
    // paths
    std::string kopiepfad;
    std::string vorlagenpfad;

    bool operator==(const init_daten&) const = default;
};

/// The area free for windows on a screen (without panels and docks).
struct Bildschirmgroesse {
    int breite = 1920;
    int hoehe = 1080;
};

/// The size the windows are laid out for; a smaller screen gets all it has.
inline constexpr int kMindestbreite = 950;
inline constexpr int kMindesthoehe = 720;

/// The defaults of "Breite" and "Hoehe" for a screen with this free area: a large share of it, never
/// more than it.
void FenstergroesseVorgabe(const Bildschirmgroesse& schirm, std::int32_t& breite, std::int32_t& hoehe);

/// Fills the settings from the profile (missing keys give their defaults). `programmverzeichnis`
/// is the default of "Letzte Dir" and "Vorlagenpfad".
init_daten EinstellungenLesen(const IniDatei& ini, const Bildschirmgroesse& schirm,
                              const std::string& programmverzeichnis);
/// Writes every key that is written back, keeping all other keys of the profile.
void EinstellungenSchreiben(IniDatei& ini, const init_daten& e);

/// The file whose presence beside the program makes an installation portable.
inline constexpr const char* kPortabelMarke = "kontorix.portable";

/// Where the settings file lives: next to the program for a portable installation (the marker file
/// lies there), otherwise in the user's configuration folder ($XDG_CONFIG_HOME/kontorix, else
/// ~/.config/kontorix), which is created. `name` is e.g. "kontorix.ini".
std::string EinstellungsPfad(const std::string& programmverzeichnis, const std::string& name);

} // namespace kontorix

/*
 * Reads and writes the program settings through one table of keys, and decides where the settings
 * file lives. Each table entry names its section, key, kind and read/write flags, and holds a
 * function that returns the address of its field in a given `init_daten`. `EinstellungenLesen`
 * starts from the struct's defaults, a window size derived from the screen and the program folder
 * as default paths. It then overwrites each readable key from the profile, passing the current
 * value as the fallback. `EinstellungenSchreiben` walks the same table in the same order.
 * "Werkzeug" comes out false from both.
 */
#include "einstellungen.h"

#include "dateisystem.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace kontorix {
namespace {

// One table describes every key, its default and whether it is written back, so that reading
// and writing cannot drift apart.
struct Schluessel {
    const char* abschnitt;
    const char* name;
    // The kind decides the pointer cast below: Ganz is `std::int32_t`, Byte is `std::uint8_t`,
    // Wahr is `bool`, Text is `std::string`. It must match the field's declared type, or the cast
    // reads the wrong object.
    enum Art { Ganz, Wahr, Text, Byte } art;
    // Written and read are separate flags: "Werkzeug" is written but never read, and "Farbe/Liste"
    // is read but never written back.
    bool geschrieben;
    bool gelesen;
    // Returns the field's address inside the struct it is given, so one static table serves the
    // copy being read and the copy being written.
    void* (*feld)(init_daten&);
};

// A captureless lambda converts to the plain function pointer `feld` expects.
#define FELD(f) [](init_daten& e) -> void* { return &e.f; }
// Table order is the order in which keys are read and written; the section "Einstellungen" appears
// twice, so "Vorlagenpfad" comes last.
const Schluessel kSchluessel[] = {
    {"Hauptfenster", "x", Schluessel::Ganz, true, true, FELD(x)},
    {"Hauptfenster", "y", Schluessel::Ganz, true, true, FELD(y)},
    {"Hauptfenster", "Breite", Schluessel::Ganz, true, true, FELD(breite)},
    {"Hauptfenster", "Hoehe", Schluessel::Ganz, true, true, FELD(hoehe)},
    {"Hauptfenster", "Letzte Datei", Schluessel::Text, true, true, FELD(letztedatei)},
    {"Hauptfenster", "Letzte Dir", Schluessel::Text, true, true, FELD(letztedir)},
    {"Hauptfenster", "BeginnAssistent", Schluessel::Wahr, true, true, FELD(beginnassistent)},
    {"Hauptfenster", "Symbolleiste", Schluessel::Wahr, true, true, FELD(symbolleiste)},
    {"Hauptfenster", "Statuszeile", Schluessel::Wahr, true, true, FELD(statuszeile)},
    {"Hauptfenster", "Werkzeug", Schluessel::Wahr, true, false, FELD(werkzeug)},
    {"Hauptfenster", "WerkzeugIndex", Schluessel::Ganz, true, true, FELD(werkzeugindex)},
    {"Hauptfenster", "Ordnerliste", Schluessel::Wahr, true, true, FELD(ordnerliste)},
    {"Hauptfenster", "Ordnerbreite", Schluessel::Ganz, true, true, FELD(ordnerbreite)},
    {"Hauptfenster", "TabAlign", Schluessel::Ganz, true, true, FELD(tabalign)},
    {"Hauptfenster", "WindowState", Schluessel::Byte, true, true, FELD(fensterzustand)},
    {"Meldungen", "Warnung", Schluessel::Wahr, true, true, FELD(meldungwarnung)},
    {"Meldungen", "Buchung", Schluessel::Wahr, true, true, FELD(meldungbuchung)},
    {"Meldungen", "Überschreiben", Schluessel::Wahr, true, true, FELD(meldungueberschreiben)},
    {"Meldungen", "Negativbuchung", Schluessel::Wahr, true, true, FELD(meldungnegativbuchung)},
    {"Meldungen", "Kontentausch", Schluessel::Wahr, true, true, FELD(meldungkontentausch)},
    {"Meldungen", "Terminbuchung", Schluessel::Wahr, true, true, FELD(meldungterminbuchung)},
    {"Meldungen", "EinzelRgmBuchung", Schluessel::Wahr, true, true, FELD(meldungeinzelrgm)},
    {"Einstellungen", "Textbaustein", Schluessel::Wahr, true, true, FELD(textbaustein)},
    {"Einstellungen", "Buchungsdatum", Schluessel::Wahr, true, true, FELD(buchungsdatum)},
    {"Einstellungen", "Buchungstextbehalten", Schluessel::Wahr, true, true, FELD(buchungstextbehalten)},
    {"Einstellungen", "Nullbuchung", Schluessel::Wahr, true, true, FELD(nullbuchung)},
    {"Einstellungen", "Buchungstext", Schluessel::Wahr, true, true, FELD(buchungstext)},
    {"Einstellungen", "Belegnummer", Schluessel::Wahr, true, true, FELD(belegnummer)},
    {"Einstellungen", "KStelle", Schluessel::Wahr, true, true, FELD(kstelle)},
    {"Einstellungen", "BuchungWiederholung", Schluessel::Wahr, true, true, FELD(buchungwiederholung)},
    {"Einstellungen", "faelligeBuchung", Schluessel::Wahr, true, true, FELD(faelligebuchung)},
    {"Einstellungen", "RechnerTyp", Schluessel::Ganz, true, true, FELD(rechnertyp)},
    {"Einstellungen", "Quartale", Schluessel::Wahr, true, true, FELD(quartale)},
    {"Einstellungen", "Autosave", Schluessel::Wahr, true, true, FELD(autosave)},
    {"Einstellungen", "VorlageSchnell", Schluessel::Wahr, true, true, FELD(vorlageschnell)},
    {"Einstellungen", "TextbausteinAutoRefill", Schluessel::Wahr, true, true, FELD(textvorschlaege)},
    {"Rechner", "offen", Schluessel::Wahr, true, true, FELD(rechneroffen)},
    {"KontoStand", "offen", Schluessel::Wahr, true, true, FELD(kontostandoffen)},
    {"Notizen", "offen", Schluessel::Wahr, true, true, FELD(notizenoffen)},
    {"Farbe", "Positiv", Schluessel::Ganz, true, true, FELD(farbepositiv)},
    {"Farbe", "Negativ", Schluessel::Ganz, true, true, FELD(farbenegativ)},
    {"Farbe", "Liste", Schluessel::Ganz, false, true, FELD(farbeliste)},
    {"Farbe", "Design", Schluessel::Ganz, true, true, FELD(design)},
    {"Kopie", "Pfad", Schluessel::Text, true, true, FELD(kopiepfad)},
    {"Sicherungen", "Anzahl", Schluessel::Ganz, true, true, FELD(sicherungen)},
    {"Sicherungen", "Ordner", Schluessel::Text, true, true, FELD(sicherungsordner)},
    {"Einstellungen", "Vorlagenpfad", Schluessel::Text, true, true, FELD(vorlagenpfad)},
};
#undef FELD

} // namespace

void FenstergroesseVorgabe(const Bildschirmgroesse& schirm, std::int32_t& breite, std::int32_t& hoehe) {
    // Nine tenths of the free area, at least the size the windows are laid out for where the
    // screen has room for it, never more than the screen.
    auto mass = [](int frei, int mindestens) {
        // A zero or negative free area becomes 1, so the result is at least 1 pixel.
        frei = std::max(frei, 1);
        // Width 1920: max(1728, min(950, 1920)) = 1728, then min(1920, 1728) = 1728. Width 800:
        // max(720, min(950, 800)) = 800, so a small screen gets all of it.
        return std::min(frei, std::max(frei * 9 / 10, std::min(mindestens, frei)));
    };
    breite = mass(schirm.breite, kMindestbreite);
    hoehe = mass(schirm.hoehe, kMindesthoehe);
}

init_daten EinstellungenLesen(const IniDatei& ini, const Bildschirmgroesse& schirm,
                              const std::string& programmverzeichnis) {
    init_daten e;
    // The screen-based size is set first so that "Breite" and "Hoehe" from the profile override
    // it; missing keys keep it.
    FenstergroesseVorgabe(schirm, e.breite, e.hoehe);
    e.letztedir = programmverzeichnis;
    e.vorlagenpfad = programmverzeichnis;
    for (const auto& s : kSchluessel) {
        // Keys not marked as read keep the struct's default.
        if (!s.gelesen) continue;
        void* f = s.feld(e);
        switch (s.art) {
        case Schluessel::Ganz: {
            auto* z = static_cast<std::int32_t*>(f);
            *z = ini.LeseGanz(s.abschnitt, s.name, *z);
            break;
        }
        case Schluessel::Byte: {
            auto* z = static_cast<std::uint8_t*>(f);
            *z = static_cast<std::uint8_t>(ini.LeseGanz(s.abschnitt, s.name, *z) & 0xFF);
            break;
        }
        case Schluessel::Wahr: {
            auto* b = static_cast<bool*>(f);
            *b = ini.LeseWahr(s.abschnitt, s.name, *b);
            break;
        }
        case Schluessel::Text: {
            auto* t = static_cast<std::string*>(f);
            *t = ini.LeseText(s.abschnitt, s.name, *t);
            break;
        }
        }
    }
    // Forced off after reading, whatever the struct default is.
    e.werkzeug = false;
    return e;
}

void EinstellungenSchreiben(IniDatei& ini, const init_daten& eingabe) {
    // A copy, because `feld` takes a non-const struct and "Werkzeug" is forced off without
    // touching the caller's data.
    init_daten e = eingabe;
    e.werkzeug = false;
    for (const auto& s : kSchluessel) {
        // Keys not written back are left in the profile as they are.
        if (!s.geschrieben) continue;
        void* f = s.feld(e);
        switch (s.art) {
        case Schluessel::Ganz:
            ini.SchreibeGanz(s.abschnitt, s.name, *static_cast<std::int32_t*>(f));
            break;
        case Schluessel::Byte:
            // The byte is widened to an integer and written as a number.
            ini.SchreibeGanz(s.abschnitt, s.name, *static_cast<std::uint8_t*>(f));
            break;
        case Schluessel::Wahr:
            ini.SchreibeWahr(s.abschnitt, s.name, *static_cast<bool*>(f));
            break;
        case Schluessel::Text:
            ini.SchreibeText(s.abschnitt, s.name, *static_cast<std::string*>(f));
            break;
        }
    }
}

std::string EinstellungsPfad(const std::string& programmverzeichnis, const std::string& name) {
    const std::string nebenan = PfadVerbinden(programmverzeichnis, name);
    // Only a deliberate portable copy keeps its settings beside the program: a build folder or an
    // unpacked archive is writable too, and the settings would be lost with it.
    if (DateiExistiert(PfadVerbinden(programmverzeichnis, kPortabelMarke))) return nebenan;
    std::string basis;
    // A set, non-empty XDG_CONFIG_HOME wins; else HOME/.config; with neither, the file goes beside
    // the program.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        basis = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        basis = PfadVerbinden(home, ".config");
    else
        return nebenan;
    // The parent is created before the subfolder, both readable only by the owner. The return
    // values are not checked, so the path is returned even when a folder already existed or could
    // not be made.
    const std::string ordner = PfadVerbinden(basis, "kontorix");
    ::mkdir(basis.c_str(), 0700);
    ::mkdir(ordner.c_str(), 0700);
    return PfadVerbinden(ordner, name);
}

} // namespace kontorix

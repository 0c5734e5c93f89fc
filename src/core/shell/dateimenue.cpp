/*
 * Computes, without any widget, what the main window's file menu shows and allows. It builds the
 * title and status text from a Titelangaben, keeps the recent-file list in memory and in its
 * settings section, and holds the conditions for automatic save and the save question. It also
 * gives each command's enabled and visible state and picks the folders for shipped files and file
 * dialogs. TitelBilden shortens the file name with PfadKuerzen; ZuletztOben maintains the list
 * that ZuletztLesen loads and ZuletztSchreiben stores.
 */
#include "shell/dateimenue.h"

#include "basis/textcodec.h"
#include "data/dateisystem.h"
#include "data/neudatei_vorgaben.h"

#include <algorithm>

namespace kontorix {

std::string PfadKuerzen(std::string_view pfad, std::size_t hoechstens, char trenner) {
    // Measured with zeichenAnzahl, the same measure applied to each shortened candidate below.
    if (zeichenAnzahl(pfad) <= hoechstens) return std::string(pfad);
    // Both separators count: a path may come with either.
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    // Running i up to size() closes the last part; a leading separator yields an empty first part,
    // which the loop below always drops.
    for (std::size_t i = 0; i <= pfad.size(); ++i) {
        if (i == pfad.size() || pfad[i] == '/' || pfad[i] == '\\') {
            teile.push_back(pfad.substr(anfang, i - anfang));
            anfang = i + 1;
        }
    }
    const std::string punkte = std::string("...") + trenner;
    // weg is how many leading parts are dropped. Example with hoechstens 20,
    // "/daten/archiv/jahr/kasse.ktx": weg 1 gives 31 characters, weg 2 gives 25, weg 3 gives
    // ".../jahr/kasse.ktx" with 18, which is returned.
    for (std::size_t weg = 1; weg < teile.size(); ++weg) {
        std::string kurz = punkte;
        for (std::size_t i = weg; i < teile.size(); ++i) {
            if (i > weg) kurz += trenner;
            kurz += teile[i];
        }
        // The last pass keeps only "..." and the file name, even when that is still longer than
        // hoechstens.
        if (zeichenAnzahl(kurz) <= hoechstens || weg + 1 == teile.size()) return kurz;
    }
    // Reached only for a path without separators: one part, so the loop never runs.
    return std::string(pfad); // a bare file name: kept whole
}

Titel TitelBilden(const Titelangaben& a) {
    Titel t;
    t.fenster = kProgrammname;
    // A closed file's abbreviation has no business in the title.
    if (a.dateiOffen && !a.abkuerzung.empty()) t.fenster += " - " + a.abkuerzung;
    // Without an open file the title is the program name alone and the status stays empty.
    if (!a.dateiOffen) return t;

    std::string name;
    if (a.unbenannt) {
        name = kUnbenanntName;
    } else {
        // The name gets 24 characters in the title; the status text is set only for a named file,
        // so an untitled file leaves it empty.
        name = PfadKuerzen(a.pfad, 24, a.trenner);
        if (a.kleinschreiben) name = kleinSchreiben(name);
        t.status = a.bezeichnung;
    }
    t.fenster += " - [" + name + "]";
    // Example: a modified, write-protected file gives "Kontorix - AB - [kasse.ktx]*
    // (Schreibgeschützt)".
    if (a.geaendert) t.fenster += "*";
    if (a.schreibgeschuetzt) t.fenster += " (Schreibgeschützt)";
    return t;
}

void ZuletztOben(std::vector<std::string>& liste, const std::string& pfad) {
    if (pfad.empty()) return;
    // Removing first keeps each path once; the insert makes it the first entry, and the resize
    // drops the oldest beyond four. An empty path changes nothing.
    ZuletztEntfernen(liste, pfad);
    liste.insert(liste.begin(), pfad);
    if (liste.size() > kZuletztHoechstens) liste.resize(kZuletztHoechstens);
}

void ZuletztEntfernen(std::vector<std::string>& liste, const std::string& pfad) {
    // Removes every equal entry; the comparison is exact, so spellings that differ in case or
    // separator stay separate.
    liste.erase(std::remove(liste.begin(), liste.end(), pfad), liste.end());
}

std::vector<std::string> ZuletztLesen(const IniDatei& ini,
                                      const std::function<bool(const std::string&)>& vorhanden) {
    std::vector<std::string> liste;
    // Reads keys until the first one missing, so a gap in the numbering ends the list. Empty,
    // vanished or repeated entries are skipped without ending it, and the reading stops at four.
    // An empty `vorhanden` checks nothing.
    for (int i = 0;; ++i) {
        const auto wert = ini.Wert(kZuletztAbschnitt, "File" + std::to_string(i));
        if (!wert) break;
        if (wert->empty() || (vorhanden && !vorhanden(*wert))) continue;
        if (std::find(liste.begin(), liste.end(), *wert) != liste.end()) continue;
        liste.push_back(*wert);
        if (liste.size() == kZuletztHoechstens) break;
    }
    return liste;
}

void ZuletztSchreiben(IniDatei& ini, const std::vector<std::string>& liste) {
    // Erasing first removes keys that an earlier, longer list left beyond the new length.
    ini.LoescheAbschnitt(kZuletztAbschnitt);
    for (std::size_t i = 0; i < liste.size() && i < kZuletztHoechstens; ++i)
        ini.SchreibeText(kZuletztAbschnitt, "File" + std::to_string(i), liste[i]);
}

bool AutosaveFaellig(const Dateizustand& z) {
    return z.offen && z.geaendert && !z.unbenannt && !z.schreibgeschuetzt;
}

bool AenderungsfrageNoetig(const Dateizustand& z, bool keineAbfrage) {
    // keineAbfrage suppresses the question even for a modified file.
    return z.offen && z.geaendert && !keineAbfrage;
}

Freigabe AktionsFreigabe(Aktionsbindung b, bool dateiOffen, bool schreibgeschuetzt, bool mwst) {
    switch (b) {
    case Aktionsbindung::Immer:
        return {true, true};
    case Aktionsbindung::Datei:
        return {dateiOffen, true};
    case Aktionsbindung::Schreiben:
        return {dateiOffen && !schreibgeschuetzt, true};
    case Aktionsbindung::Mwst:
        // Only this binding hides a command: without a file or VAT it is both disabled and hidden.
        return {dateiOffen && mwst, dateiOffen && mwst};
    }
    // Any other value gives a disabled, visible command, the defaults of Freigabe.
    return {};
}

bool BeispielrahmenAnbieten(std::size_t kontenAnzahl, bool mwstaktiv, bool nachAbschluss,
                            bool rahmenVorhanden) {
    const std::size_t erwartet = mwstaktiv ? (nachAbschluss ? 2u : 4u) : 0u;
    // The result needs VAT off, where the expected count is 0: only a file without accounts and
    // with the framework file present is offered the chart.
    return kontenAnzahl == erwartet && rahmenVorhanden && !mwstaktiv;
}

std::string DatenverzeichnisWaehlen(const std::vector<std::string>& kandidaten) {
    for (const std::string& k : kandidaten)
        if (!k.empty() && DateiExistiert(PfadVerbinden(k, kKontenrahmenDatei))) return k;
    // With none holding it, the first candidate is returned even when it is empty; an empty list
    // gives an empty string.
    return kandidaten.empty() ? std::string() : kandidaten.front();
}

std::string DialogStartordner(const std::string& dateiordner, const std::string& letzterOrdner,
                              const std::string& dokumente, const std::string& programmordner,
                              const std::function<bool(const std::string&)>& vorhanden) {
    auto ohneTrenner = [](std::string p) {
        // Trailing separators are stripped so "x/" and "x" compare equal to the program folder;
        // size greater than 1 keeps a lone "/".
        while (p.size() > 1 && (p.back() == '/' || p.back() == '\\'))
            p.pop_back();
        return p;
    };
    const std::string programm = ohneTrenner(programmordner);
    // The open file's folder is tried before the last one used; each is skipped when empty, equal
    // to the program folder or refused by vorhanden. The documents folder is returned without a
    // check.
    for (const std::string* k : {&dateiordner, &letzterOrdner}) {
        const std::string ordner = ohneTrenner(*k);
        if (!ordner.empty() && ordner != programm && vorhanden(ordner)) return ordner;
    }
    return dokumente;
}

} // namespace kontorix

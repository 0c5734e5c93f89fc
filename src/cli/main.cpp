// kontorix-cli: the headless companion of the program, for scripts and checks.

#include "bookings/betrag.h"
#include "data/beispieldaten.h"
#include "data/dateiformat.h"
#include "data/func_modul_ini.h"
#include "data/kennwort.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace kontorix;

namespace {

constexpr const char* kHilfe =
    "Aufruf: kontorix-cli [--today TT.MM.JJJJ] [--settings DATEI] BEFEHL ...\n"
    "  info DATEI                          Version, Anzahl der Einträge jeder Liste, Stammdaten\n"
    "  new AUSGABE [--vat]                 neue leere Datei\n"
    "  resave EINGABE AUSGABE              laden und (atomar) wieder speichern\n"
    "  generate AUSGABE --bookings N [--seed S] [--vat] [--demo] [--years VON-BIS] [--template \"NAME|TEXT\"]\n"
    "                                      erzeugte Daten (synthetisch oder Beispielhaushalt);\n"
    "                                      mit --template eine Vorlage ohne Buchungen\n"
    "  framework AUSGABE                   Beispielkontenrahmen als Kontenrahmendatei schreiben\n";

struct Fehler {
    std::string text;
};

[[noreturn]] void fehler(const std::string& text) { throw Fehler{text}; }

// Answers on the command line: errors go to stderr, passwords are not asked.
class KonsolenRueckfragen : public StilleRueckfragen {
public:
    void Fehler(const std::string& text) override {
        std::string t = text;
        for (char& c : t)
            if (c == '\r') c = ' ';
        std::cerr << "kontorix-cli: " << t << "\n";
    }
};

void laden(DatModul& dm, const std::string& pfad) {
    if (!DateiExistiert(pfad)) fehler("Datei " + pfad + " nicht gefunden.");
    KonsolenRueckfragen fragen;
    const int r = DateiLaden(dm, pfad, false, fragen);
    if (r == kNichtGeladen) {
        if (!dm.stammdaten.dateikennwort.empty())
            fehler("Die Datei " + pfad + " ist mit einem Kennwort geschützt und kann hier nicht geöffnet werden.");
        fehler("Die Datei " + pfad + " kann nicht gelesen werden (beschädigt oder kein Kontorix-Datenbestand).");
    }
}

void speichern(DatModul& dm, const std::string& pfad) {
    const auto r = DateiSpeichern(dm, pfad);
    if (!r.erfolg) fehler(r.meldung);
}

std::int64_t zahl(const std::string& text, const char* was) {
    char* ende = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &ende, 10);
    if (text.empty() || *ende != '\0' || errno != 0) fehler(std::string("Ungültige Zahl für ") + was + ": " + text);
    return v;
}

std::string gEinstellungsdatei;

int info(const std::string& pfad) {
    DatModul dm;
    if (!gEinstellungsdatei.empty()) dm.einstellungen = EinstellungenLesen(IniDatei(gEinstellungsdatei), {}, ".");
    laden(dm, pfad);
    const auto& v = dm.versionsdaten;
    const auto& s = dm.stammdaten;
    std::cout << "Datei: " << pfad << "\n"
              << "Version: " << v.versionsnr << " (" << v.programmkennung << ")\n";
    if (!v.vorlagentext.empty()) std::cout << "Vorlage: " << v.vorlagentext << "\n";
    std::cout << "Bezeichnung: " << s.bezeichnung << "\n"
              << "Abkürzung: " << s.abkuerzung << "\n"
              << "Währung: " << s.waehrung << "\n"
              << "Dezimalstellen: " << s.dezimalstellen << "\n"
              << "Mehrwertsteuer: " << (s.mwstaktiv ? "ja" : "nein") << "\n"
              << "Ausgaben als positive Werte: " << (s.ausgabevorzeichen == -1 ? "ja" : "nein") << "\n"
              << "Dateikennwort: " << (s.dateikennwort.empty() ? "nein" : "ja") << "\n"
              << "Schreibschutzkennwort: " << (s.schreibschutzkennwort.empty() ? "nein" : "ja") << "\n";
    int konten = 0, rubriken = 0;
    for (const auto& k : dm.konten) (k.daten.art >= kArtBestandskonto ? konten : rubriken)++;
    std::cout << "Konten: " << konten << "\n"
              << "Rubriken: " << rubriken << "\n"
              << "Buchungen: " << dm.buchungen.Anzahl() << "\n"
              << "Vorlagen: " << dm.vorlagen.Anzahl() << "\n"
              << "Terminbuchungen: " << dm.terminbuchungen.Anzahl() << "\n"
              << "Regelmäßige Buchungen: " << dm.rgmbuchungen.Anzahl() << "\n"
              << "Filter: " << dm.filter.Anzahl() << "\n"
              << "Textbausteine: " << dm.textbausteine.Anzahl() << "\n"
              << "Kostenstellen: " << dm.kostenstellen.Anzahl() << "\n"
              << "MWSt-Sätze: " << dm.mwstsaetze.Anzahl() << "\n"
              << "Druckeinstellungen: " << dm.druckeinstellungen.Anzahl() << "\n"
              << "Ansichtseinstellungen: " << dm.nutzereinstellungen.Anzahl() << "\n";
    if (!dm.buchungen.Leer()) {
        TDatum von = dm.buchungen[0].daten.datum, bis = von;
        for (const auto& b : dm.buchungen) {
            von = std::min(von, b.daten.datum);
            bis = std::max(bis, b.daten.datum);
        }
        std::cout << "Buchungszeitraum: " << DatumText(von) << " - " << DatumText(bis) << "\n";
    }
    // Records whose amount cannot be read count as 0 in every evaluation; name them here.
    struct Liste {
        const char* name;
        const kontorix::Liste<TBuchungObject>* liste;
    };
    int unlesbar = 0;
    for (const Liste& l : {Liste{"Buchung", &dm.buchungen}, Liste{"Vorlage", &dm.vorlagen},
                           Liste{"Terminbuchung", &dm.terminbuchungen}, Liste{"Regelmäßige Buchung", &dm.rgmbuchungen}})
        for (const auto& b : *l.liste)
            for (const auto* feld : {&b.daten.brutto, &b.daten.netto})
                if (!BetragLesen(*feld) && ++unlesbar <= 20)
                    std::cout << "Unlesbarer Betrag: " << l.name << " " << b.daten.nr << " ("
                              << (feld == &b.daten.brutto ? "brutto" : "netto") << " \"" << feld->view() << "\")\n";
    if (unlesbar > 20) std::cout << "... und " << unlesbar - 20 << " weitere unlesbare Beträge\n";
    return 0;
}

int ausfuehren(std::vector<std::string> args) {
    // global options
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--today" && i + 1 < args.size()) {
            const auto d = DatumLesen(args[i + 1]);
            if (!d) fehler("Ungültiges Datum für --today: " + args[i + 1]);
            HeuteFestlegen(*d);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else if (args[i] == "--settings" && i + 1 < args.size()) {
            gEinstellungsdatei = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kHilfe;
            return 0;
        } else {
            break;
        }
    }
    if (args.empty()) {
        std::cerr << kHilfe;
        return 1;
    }
    const std::string befehl = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    auto option = [&](const std::string& name) {
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (rest[i] == name) {
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    };
    auto wert = [&](const std::string& name) -> std::optional<std::string> {
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (rest[i] == name) {
                if (i + 1 >= rest.size()) fehler("Zu " + name + " fehlt der Wert.");
                std::string w = rest[i + 1];
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i), rest.begin() + static_cast<std::ptrdiff_t>(i) + 2);
                return w;
            }
        return std::nullopt;
    };
    auto positionen = [&](std::size_t n) {
        for (const auto& r : rest)
            if (r.starts_with("--")) fehler("Unbekannte Option: " + r);
        if (rest.size() != n) fehler("Falsche Anzahl von Argumenten für " + befehl + ".\n" + kHilfe);
    };

    if (befehl == "info") {
        positionen(1);
        return info(rest[0]);
    }
    if (befehl == "new") {
        const bool mwst = option("--vat");
        positionen(1);
        DatModul dm;
        dm.NeuerDatenbestand(mwst);
        speichern(dm, rest[0]);
        return 0;
    }
    if (befehl == "resave") {
        positionen(2);
        DatModul dm;
        laden(dm, rest[0]);
        speichern(dm, rest[1]);
        return 0;
    }
    if (befehl == "generate") {
        GeneratorOptionen o;
        o.mwst = option("--vat");
        o.beispiel = option("--demo");
        if (o.beispiel) {
            o.erstesJahr = 2025;
            o.letztesJahr = 2026;
            o.buchungen = 900;
        }
        if (auto b = wert("--bookings")) o.buchungen = zahl(*b, "--bookings");
        if (auto s = wert("--seed")) o.saat = static_cast<std::uint64_t>(zahl(*s, "--seed"));
        if (auto j = wert("--years")) {
            const auto strich = j->find('-');
            if (strich == std::string::npos) fehler("--years erwartet VON-BIS, z. B. 2017-2026.");
            o.erstesJahr = static_cast<int>(zahl(j->substr(0, strich), "--years"));
            o.letztesJahr = static_cast<int>(zahl(j->substr(strich + 1), "--years"));
            if (o.erstesJahr < 1900 || o.letztesJahr > 9000 || o.erstesJahr > o.letztesJahr) fehler("Ungültiger Jahresbereich: " + *j);
        }
        const auto vorlage = wert("--template");
        if (vorlage) o.buchungen = 0;
        if (o.buchungen < 0 || o.buchungen > 20000000) fehler("--bookings muss zwischen 0 und 20000000 liegen.");
        positionen(1);
        DatModul dm;
        DatenbestandErzeugen(dm, o);
        if (vorlage) {
            // a template carries the set-up of a household, not its history
            dm.versionsdaten.vorlagentext = *vorlage;
            dm.terminbuchungen.Leeren();
            dm.rgmbuchungen.Leeren();
            dm.stammdaten.bezeichnung.clear();
            dm.stammdaten.abkuerzung.clear();
            dm.TextvorschlaegeNeu(false);
        }
        speichern(dm, rest[0]);
        return 0;
    }
    if (befehl == "framework") {
        positionen(1);
        DatModul dm;
        dm.zufall.Saat(5);
        BeispielKontenrahmen(dm, 0);
        if (!KontenrahmenSpeichern(dm, rest[0])) fehler("Datei " + rest[0] + " kann nicht erstellt werden.");
        return 0;
    }
    fehler("Unbekannter Befehl: " + befehl + "\n" + kHilfe);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return ausfuehren(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Fehler& f) {
        std::cerr << "kontorix-cli: " << f.text << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kontorix-cli: interner Fehler: " << e.what() << "\n";
        return 1;
    }
}

// Commands that print the rows the windows show, built from one report request, and the year-end
// closing.

#include "cli_gemeinsam.h"
#include "evaluations/auswertungen.h"
#include "reports/berichtsauftrag.h"
#include "shell/abschluss.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace kontorix::cli {
namespace {

// ---- Output -----------------------------------------------------------------------------------

enum class Format { Csv, Json, Text };

// One table of output: the header texts and the rows of cells under them; `schreiben` prints a
// list of these in order.
struct Ausgabe {
    std::vector<std::string> kopf;
    std::vector<std::vector<Zelle>> zeilen;
};

// Without `--format` the output is CSV; any other value than csv, json or text goes to `fehler`
// with the accepted names.
Format formatLesen(Argumente& a) {
    const auto f = a.wert("--format").value_or("csv");
    if (f == "csv") return Format::Csv;
    if (f == "json") return Format::Json;
    if (f == "text") return Format::Text;
    fehler("Unbekanntes Format: " + f + " (csv, json oder text)");
}

// Quotes a field only if it holds a semicolon, a double quote, CR or LF, and doubles each inner
// quote, so `a"b` becomes `"a""b"`, while `Miete` stays as it is.
std::string csvFeld(const std::string& s) {
    if (s.find_first_of(";\"\n\r") == std::string::npos) return s;
    std::string r = "\"";
    for (char c : s) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

std::string jsonText(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            r += "\\\"";
            break;
        case '\\':
            r += "\\\\";
            break;
        case '\n':
            r += "\\n";
            break;
        case '\r':
            r += "\\r";
            break;
        case '\t':
            r += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                r += b;
            } else {
                r += c;
            }
        }
    }
    return r + "\"";
}

// An amount is written as a bare JSON number: the `Festformat` text with every comma turned into a
// dot, so `12,50` becomes `12.50`; a cell with no amount and empty text becomes `null`.
std::string jsonZelle(const Datenspeicher& dm, const Zelle& z) {
    if (z.betrag) {
        std::string t = Festformat(dm, *z.betrag);
        std::replace(t.begin(), t.end(), ',', '.');
        return t;
    }
    return z.text.empty() ? "null" : jsonText(z.text);
}

// Counts characters of UTF-8 text by skipping continuation bytes (`10xxxxxx`), so `Prüfung` has 8
// bytes but width 7; the text columns are aligned by this count, not by bytes.
std::size_t breite(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Everything is built in a string stream and sent to stdout in one write. In JSON a single table
// is one object and several are wrapped in an array. In CSV and text each table starts with its
// header row, and tables are separated by an empty line.
void schreiben(const Datenspeicher& dm, const std::vector<Ausgabe>& teile, Format f) {
    std::ostringstream o;
    if (f == Format::Json) {
        o << (teile.size() > 1 ? "[" : "");
        for (std::size_t t = 0; t < teile.size(); ++t) {
            const Ausgabe& a = teile[t];
            o << (t ? ",\n" : "") << "{\"kopf\": [";
            for (std::size_t i = 0; i < a.kopf.size(); ++i)
                o << (i ? ", " : "") << jsonText(a.kopf[i]);
            o << "],\n \"zeilen\": [";
            for (std::size_t r = 0; r < a.zeilen.size(); ++r) {
                o << (r ? ",\n  [" : "\n  [");
                for (std::size_t i = 0; i < a.zeilen[r].size(); ++i)
                    o << (i ? ", " : "") << jsonZelle(dm, a.zeilen[r][i]);
                o << "]";
            }
            o << "]}";
        }
        o << (teile.size() > 1 ? "]" : "") << "\n";
    } else {
        for (std::size_t t = 0; t < teile.size(); ++t) {
            const Ausgabe& a = teile[t];
            if (t) o << "\n";
            std::vector<std::vector<std::string>> texte;
            texte.push_back(a.kopf);
            for (const auto& z : a.zeilen) {
                std::vector<std::string> r;
                for (const Zelle& c : z)
                    r.push_back(ZellenText(dm, c, f == Format::Text));
                texte.push_back(std::move(r));
            }
            if (f == Format::Csv) {
                for (const auto& r : texte) {
                    for (std::size_t i = 0; i < r.size(); ++i)
                        o << (i ? ";" : "") << csvFeld(r[i]);
                    o << "\n";
                }
            } else {
                // Column widths are the widest cell per column, header included; `w` grows when a
                // row has more cells than any row before it.
                std::vector<std::size_t> w;
                for (const auto& r : texte)
                    for (std::size_t i = 0; i < r.size(); ++i) {
                        if (w.size() <= i) w.push_back(0);
                        w[i] = std::max(w[i], breite(r[i]));
                    }
                for (const auto& r : texte) {
                    std::string zeile;
                    for (std::size_t i = 0; i < r.size(); ++i) {
                        // The first column is padded on the right and the others on the left, with
                        // two spaces between columns. With widths 5 and 6, the row `Miete`,
                        // `12,00` gives `Miete` + two spaces + one pad space + `12,00`.
                        const std::string luecke(w[i] - breite(r[i]), ' ');
                        zeile += (i ? "  " : "") + (i == 0 ? r[i] + luecke : luecke + r[i]);
                    }
                    // Drops the padding that a left-aligned cell leaves at the end of a row
                    // holding only the first column.
                    while (!zeile.empty() && zeile.back() == ' ')
                        zeile.pop_back();
                    o << zeile << "\n";
                }
            }
        }
    }
    std::cout << o.str();
}

// Only the header and the cells of each row are copied; anything else a table row carries is not
// printed.
Ausgabe ausTabelle(const Auswertungstabelle& t) {
    Ausgabe a;
    a.kopf = t.kopf;
    for (const auto& z : t.zeilen)
        a.zeilen.push_back(z.zellen);
    return a;
}

// `was` names the option in the error text, so a bad date reports which argument it came from.
TDatum datum(const std::string& text, const char* was) {
    const auto d = DatumLesen(text);
    if (!d) fehler(std::string("Ungültiges Datum für ") + was + ": " + text);
    return *d;
}

// ---- The report kinds -------------------------------------------------------------------------

int bericht(Argumente& a) {
    const Format f = formatLesen(a);
    // Every report option is taken out before the positions are read; the report reads them only
    // once the file is loaded, as its accounts and categories are named there.
    std::vector<Berichtsoption> optionen;
    // A value option keeps only its first value. The empty loops take out any further occurrences,
    // so repeats are removed from the arguments as well and never count.
    for (const Berichtsoptionsname& o : BerichtsoptionsNamen()) {
        const std::string name(o.name);
        if (o.form == Optionsform::Wert) {
            if (auto w = a.wert(name)) optionen.push_back({name, *w});
            while (a.wert(name)) {
            }
        } else if (a.option(name)) {
            optionen.push_back({name, {}});
            while (a.option(name)) {
            }
        }
    }
    const std::vector<std::string> pos = a.positionen(2);
    const auto art = BerichtsartAusName(pos[0]);
    // Kinds for which `HatZeilen` is false are refused like unknown ones, and the message lists
    // the kinds from `BerichtsartenListe(true)`.
    if (!art || !HatZeilen(*art))
        fehler("Unbekannte Auswertung: " + pos[0] + " (" + BerichtsartenListe(true) + ")");
    Datenspeicher& dm = NurLesenLaden(pos[1]);
    std::string grund;
    // An empty result means the options did not fit this file; `grund` then holds the text to
    // report.
    const auto auftrag = BerichtsauftragLesen(dm, pos[0], optionen, grund);
    if (!auftrag) fehler(grund);
    std::vector<Ausgabe> teile;
    // A report may give several tables. A message on any one of them stops the command before
    // anything is printed, because `schreiben` runs only after the loop.
    for (const Auswertungstabelle& t : BerichtZeilen(dm, *auftrag)) {
        if (!t.meldung.empty()) fehler(t.meldung + " (--period, --yearly)");
        teile.push_back(ausTabelle(t));
    }
    schreiben(dm, teile, f);
    return 0;
}

int abschluss(Argumente& a) {
    const auto behalten = a.wert("--keep");
    // Without `--keep` everything is carried over; with it, the list replaces that default, and a
    // list that does not parse ends the command with the accepted names.
    Uebernahme u = Uebernahme::Alle();
    if (behalten) {
        const auto r = UebernahmeAusText(*behalten);
        if (!r)
            fehler("Ungültige Liste für --keep: " + *behalten + " (" + UebernahmeNamen() +
                   ", all oder none)");
        u = *r;
    }
    // Without --cutoff the command closes where the window proposes to: bookings after that day
    // move into the new file rather than vanish.
    const auto stichtag = a.wert("--cutoff");
    u.stichtag = stichtag ? datum(*stichtag, "--cutoff") : StichtagVorschlag(Heute());
    const auto& pos = a.positionen(2);
    // The closed period stays on disk as it was; the new one is always another file.
    if (pos[0] == pos[1] || gleicheDatei(pos[0], pos[1]))
        fehler("close schreibt den neuen Zeitraum in eine neue Datei; AUSGABE darf nicht die Eingabedatei " +
               pos[0] + " sein.");
    // The output is locked before the input is read, and the lock is held for the rest of the
    // function, through saving.
    const Dateisperre sperre = ausgabeSperren(pos[1]);
    Datenspeicher dm;
    laden(dm, pos[0], Zugriff::Schreiben);
    // Counted before `AbschlussNeubeginn` changes the data, so the number reports the bookings
    // after the cutoff as they were in the input.
    const std::size_t neu = BuchungenNachStichtag(dm, u.stichtag);
    AbschlussNeubeginn(dm, u);
    speichern(dm, pos[1]);
    std::cout << "Stichtag " << DatumText(u.stichtag) << ": " << neu << (neu == 1 ? " Buchung" : " Buchungen")
              << " danach in die neue Datei übernommen.\n";
    return 0;
}

} // namespace

// Each entry is the command name, its usage text and the function that runs it.
std::vector<Befehl> AuswertungsBefehle() {
    return {
        {"report",
         "report ART DATEI [--period P] [--accounts AUSWAHL] [--format csv|json|text] [...]\n"
         "                                      Auswertung ausgeben; ART: gvr, balances [--date "
         "TT.MM.JJJJ],\n"
         "                                      development, whatif, overview [--filter NAME], account-sheet "
         "--account K,\n"
         "                                      category-sheet --category R, costcentre-sheet --costcentre "
         "K,\n"
         "                                      matrix-account, matrix-time, matrix-costcentre, recurring, "
         "due",
         bericht},
        {"close",
         "close DATEI AUSGABE [--cutoff TT.MM.JJJJ] [--keep LISTE]\n"
         "                                      Abschluss und Neubeginn: neue Datei mit den Buchungen nach\n"
         "                                      dem Stichtag (Vorgabe: Ende des letzten vollen Jahres bis\n"
         "                                      30.06., danach Ende des laufenden Jahres)",
         abschluss},
    };
}

} // namespace kontorix::cli

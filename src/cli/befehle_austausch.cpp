// Commands that move bookings in and out of data files: text export and import, older files.

#include "basis/textcodec.h"
#include "bookings/filterdaten.h"
#include "bookings/zeitraeume.h"
#include "cli_gemeinsam.h"
#include "data/einstellungen.h"
#include "exchange/kontoauszug_import.h"
#include "exchange/textexport.h"
#include "exchange/textimport.h"
#include "masterdata/konten_und_rubriken.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <new>

namespace kontorix::cli {
namespace {

/// `all`, `YYYY`, `YYYY-Qn` or `YYYY-MM` as a period entry.
MonatsDatenTyp zeitraum(const std::string& p) {
    MonatsDatenTyp z;
    // For all only bezeichnung is set, to kGesamterZeitraum; year and months keep their
    // constructed values, while every other form keeps the text as given.
    if (p == "all") {
        z.bezeichnung = kGesamterZeitraum;
        return z;
    }
    // Shared year check: exactly four characters and a value from 1900 to 9999, otherwise the
    // whole period text is reported.
    auto jahr = [&](const std::string& t) {
        const auto j = zahl(t, "--period");
        if (t.size() != 4 || j < 1900 || j > 9999) fehler("Ungültiger Zeitraum: " + p);
        return static_cast<std::int32_t>(j);
    };
    z.bezeichnung = p;
    if (p.size() == 4) {
        z.jahr = jahr(p);
        z.erstermonat = 1;
        z.letztermonat = 12;
    } else if (p.size() == 7 && p[4] == '-' && p[5] == 'Q' && p[6] >= '1' && p[6] <= '4') {
        z.jahr = jahr(p.substr(0, 4));
        z.erstermonat = (p[6] - '1') * 3 + 1;
        z.letztermonat = z.erstermonat + 2;
    } else if (p.size() == 7 && p[4] == '-') {
        z.jahr = jahr(p.substr(0, 4));
        const auto m = zahl(p.substr(5), "--period");
        if (m < 1 || m > 12) fehler("Ungültiger Zeitraum: " + p);
        z.erstermonat = z.letztermonat = static_cast<std::int32_t>(m);
    } else {
        fehler("Ungültiger Zeitraum: " + p + " (all, JJJJ, JJJJ-Qn oder JJJJ-MM)");
    }
    return z;
}

/// A group code, an entry's number, or an entry's abbreviation or path.
std::int32_t auswahl(const Datenspeicher& dm, const std::string& text, std::int32_t ersterCode,
                     std::int32_t letzterCode, bool konten) {
    // For accounts an entry fits when its kind is kArtBestandskonto or kArtSparkonto, for
    // categories when it is kArtEinnahmeRubrik or kArtAusgabeRubrik.
    auto passt = [&](std::int32_t nr) {
        const std::int32_t art = KontoArt(dm, nr);
        return konten ? art == kArtBestandskonto || art == kArtSparkonto
                      : art == kArtEinnahmeRubrik || art == kArtAusgabeRubrik;
    };
    // The text is first looked up as a path (-1 when absent); a hit of the wrong kind falls
    // through to the number rules.
    const std::int32_t nr = KontoNachPfad(dm, text);
    if (nr != -1 && passt(nr)) return nr;
    // A text starting with a digit or a minus is a number: either a group code from ersterCode to
    // letzterCode, or a negative number of an entry that fits; the INT32_MIN bound keeps the cast
    // in range.
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        const auto n = zahl(text, konten ? "--accounts" : "--categories");
        if ((n >= ersterCode && n <= letzterCode) ||
            (n >= INT32_MIN && n < 0 && passt(static_cast<std::int32_t>(n))))
            return static_cast<std::int32_t>(n);
    }
    fehler(std::string(konten ? "Konto" : "Rubrik") + " nicht gefunden: " + text);
}

// Options are read before the file is loaded read-only; the query starts as ExportAbfrage and each
// selection below replaces it.
int exportieren(Argumente& a) {
    const auto aus = a.wert("--out");
    const std::string trenner = a.wert("--sep").value_or(";");
    const bool kopf = !a.option("--no-header");
    const std::string zeichensatz = a.wert("--encoding").value_or("cp1252");
    // Only the two named encodings are accepted; cp1252 is the default.
    if (zeichensatz != "cp1252" && zeichensatz != "utf-8") fehler("--encoding erwartet cp1252 oder utf-8.");
    const auto periode = a.wert("--period");
    const auto konten = a.wert("--accounts");
    const auto rubriken = a.wert("--categories");
    const auto nummern = a.wert("--numbers");
    const auto filtername = a.wert("--filter");
    const std::string pfad = a.positionen(1)[0];
    Datenspeicher& dm = NurLesenLaden(pfad);

    abfragetyp abfrage = ExportAbfrage();
    if (nummern) {
        // --numbers is split at its first dash, e.g. 5-0 gives von 5 and bis 0; both must lie from
        // 0 to INT32_MAX before the cast.
        const auto strich = nummern->find('-');
        if (strich == std::string::npos) fehler("--numbers erwartet VON-BIS, z. B. 5-0.");
        const auto von = zahl(nummern->substr(0, strich), "--numbers");
        const auto bis = zahl(nummern->substr(strich + 1), "--numbers");
        if (von < 0 || bis < 0 || von > INT32_MAX || bis > INT32_MAX)
            fehler("Ungültige Nummern: " + *nummern);
        abfrage = ExportAbfrageNummern(static_cast<std::int32_t>(von), static_cast<std::int32_t>(bis));
    }
    // Period, accounts and categories combine; an absent period means all, absent accounts or
    // categories their all-codes. Account codes range from kAlleKonten to kAlleSparkonten,
    // category codes from kAlleRubriken to kUmbuchungen + 1.
    if (periode || konten || rubriken) {
        if (nummern)
            fehler("--numbers lässt sich nicht mit --period, --accounts oder --categories verbinden.");
        abfrage = ExportAbfrageErweitert(
            zeitraum(periode.value_or("all")),
            konten ? auswahl(dm, *konten, kAlleKonten, kAlleSparkonten, true) : kAlleKonten,
            rubriken ? auswahl(dm, *rubriken, kAlleRubriken, kUmbuchungen + 1, false) : kAlleRubriken);
    }
    // A named filter excludes every other selection; the query is reset to ExportAbfrage and then
    // filled from the filter.
    if (filtername) {
        if (nummern || periode || konten || rubriken)
            fehler(
                "--filter lässt sich nicht mit --numbers, --period, --accounts oder --categories verbinden.");
        const buchungstyp* filter = FilterNachName(dm, *filtername);
        if (!filter) fehler("Filter nicht gefunden: " + *filtername);
        abfrage = ExportAbfrage();
        FilterZuAbfrage(dm, *filter, abfrage);
    }
    const Zeichensatz z = zeichensatz == "utf-8" ? Zeichensatz::Utf8 : Zeichensatz::Cp1252;
    // Without --out the text goes to standard output, converted from UTF-8 to cp1252 unless utf-8
    // was asked for.
    if (!aus) {
        const std::string text = ExportText(dm, abfrage, kopf, trenner);
        std::cout << (z == Zeichensatz::Utf8 ? text : utf8ZuCp1252(text));
        return 0;
    }
    keinDatenbestandErsetzen(*aus, "eine Exportdatei");
    // With --out the encoding is handed to ExportSchreiben, and a false result reports
    // kExportFehler.
    if (!ExportSchreiben(dm, *aus, abfrage, kopf, trenner, z)) fehler(kExportFehler);
    return 0;
}

/// `--map date=Datum,amount=3,...`: booking fields to header names (or 1-based column numbers).
importDatentyp zuordnung(const std::string& text, const std::vector<std::string>& kopf) {
    // Maps each field key to a pointer to the member it sets, so one loop can assign any field
    // through f.*.
    importDatentyp f;
    const std::map<std::string, std::string importDatentyp::*> felder = {
        {"date", &importDatentyp::datum},         {"amount", &importDatentyp::betrag},
        {"net", &importDatentyp::netto},          {"rate", &importDatentyp::mwstsatz},
        {"account1", &importDatentyp::konto1},    {"account2", &importDatentyp::konto2},
        {"text", &importDatentyp::buchungstext},  {"receipt", &importDatentyp::belegnr},
        {"remark", &importDatentyp::bemerkung},   {"costcentre", &importDatentyp::kostenstelle},
        {"cancelled", &importDatentyp::storniert}};
    std::size_t anfang = 0;
    // Splits at commas; the <= lets the text after the last comma be read, and empty pieces, as in
    // date=Datum,,amount=3, are skipped. With no comma left, ende is the size and anfang passes
    // it, which ends the loop.
    while (anfang <= text.size()) {
        std::size_t ende = text.find(',', anfang);
        if (ende == std::string::npos) ende = text.size();
        const std::string paar = text.substr(anfang, ende - anfang);
        anfang = ende + 1;
        if (paar.empty()) continue;
        const auto gleich = paar.find('=');
        const auto feld = felder.find(paar.substr(0, gleich));
        // A pair without = or with an unknown field name is refused with the list of field names.
        if (gleich == std::string::npos || feld == felder.end())
            fehler("Ungültige Zuordnung: " + paar +
                   " (Felder: date, amount, net, rate, account1, account2, text, "
                   "receipt, remark, costcentre, cancelled)");
        std::string spalte = paar.substr(gleich + 1);
        // A value that is a header name is kept; otherwise it must be all digits and a 1-based
        // column, e.g. amount=3 with the header Datum, Text, Betrag gives Betrag, so the field
        // always holds a header name.
        if (std::find(kopf.begin(), kopf.end(), spalte) == kopf.end()) {
            const bool nummer =
                !spalte.empty() && spalte.find_first_not_of("0123456789") == std::string::npos;
            const auto n = nummer ? zahl(spalte, "--map") : 0;
            if (n < 1 || static_cast<std::size_t>(n) > kopf.size())
                fehler("Spalte \"" + spalte + "\" steht nicht in der Kopfzeile der Importdatei.");
            spalte = kopf[static_cast<std::size_t>(n - 1)];
        }
        // A field named twice keeps the later column.
        f.*(feld->second) = spalte;
    }
    return f;
}

// Looks an entry up by path and requires the given kind; the message names an Einnahme- or
// Ausgaberubrik.
std::int32_t rubrik(const Datenspeicher& dm, const std::string& text, std::int32_t art) {
    const std::int32_t nr = KontoNachPfad(dm, text);
    if (nr == -1 || KontoArt(dm, nr) != art)
        fehler(std::string(art == kArtEinnahmeRubrik ? "Einnahme" : "Ausgabe") +
               "rubrik nicht gefunden: " + text);
    return nr;
}

/// A line of the statement as the command line names it: CAMT.053 counts entries, the others lines.
std::string auszugsstelle(const Kontoauszug& a, std::size_t n) {
    return (a.format == Auszugsformat::Camt053 ? "Eintrag " : "Zeile ") + std::to_string(n);
}

/// A bank statement (CSV export, CAMT.053 or MT940) without a mapping: the layout is detected and
/// shown, lines already in the file are skipped, categories come from earlier bookings and rules.
int auszugImportieren(Dokument& dok, DateiKennung& kennung, const std::string& ziel, bool selbst,
                      std::string bytes, AuszugOptionen o, bool probe, bool kontoGenannt) {
    Datenspeicher& dm = dok.Daten();
    IniDatei ini;
    // Without a settings file the category rules are read from an empty IniDatei.
    if (!gEinstellungsdatei.empty()) ini = IniDatei(gEinstellungsdatei);
    o.regeln = KategorieregelnLesen(ini);

    // Opening detects the layout with the ini passed along; a remembered mapping for the layout's
    // key is reported below.
    AuszugGeoeffnet geoeffnet = AuszugOeffnen(bytes, &ini);
    if (geoeffnet.ohneAufbau) fehler(geoeffnet.gelesen.fehler + " (oder mit --map FELD=SPALTE,... einlesen)");
    if (geoeffnet.gemerkteZuordnung)
        std::cout << "Gemerkte Zuordnung für " << geoeffnet.layout->schluessel() << "\n";
    AuszugGelesen& gelesen = geoeffnet.gelesen;
    if (!gelesen.ok()) fehler(gelesen.fehler);
    // Swapping with an empty string releases the string's storage, which clear() would keep.
    std::string().swap(bytes); // read: the lines hold what is needed
    const Kontoauszug& auszug = gelesen.auszug;
    std::cout << "Erkannt: " << auszug.beschreibung << "\n";
    // Without --account the account is found by the statement's IBAN; 0 means no account matches.
    if (!kontoGenannt) {
        o.konto = KontoNachIban(dm, auszug.kontoIban);
        if (o.konto == 0)
            fehler("Das Konto des Auszugs ist nicht zu erkennen; bitte mit --account ABK angeben.");
        std::cout << "Konto: " << KontoPfad(dm, o.konto) << " (" << auszug.kontoIban << ")\n";
    }
    for (const Auszugshinweis& h : auszug.hinweise)
        std::cout << auszugsstelle(auszug, h.zeile) << ": " << h.grund << "\n";

    // A long statement is prepared and posted in parts, so that its entries are never all held at
    // once; the preparation asked the store before the first part, so nothing posted in between
    // counts as a duplicate of a later line. Without an undo stack to fill, the changes are not
    // recorded one by one (a million recorded records cost more than the bookings themselves).
    AuszugVorbereitung vorbereitung(dm, auszug, o);
    // Today is taken once, so every line is sorted into bookings or scheduled bookings against the
    // same date.
    const TDatum heute = Heute();
    std::size_t doppelt = 0, vorgemerkt = 0, ohneRubrik = 0, buchungen = 0, termine = 0;
    KonsolenRueckfragen fragen;
    // Both brackets are optional so that a dry run opens neither; after the loop they are closed
    // in reverse order, the step before the pause.
    std::optional<Aenderungsprotokoll::Pause> ohneVerlauf;
    std::optional<Datenspeicher::Schrittklammer> schritt;
    if (!probe) {
        ohneVerlauf.emplace(dm.Protokoll());
        // The whole import is one step of the document, as in the window.
        schritt.emplace(dm, "Import");
        // Room is reserved for the lines dated up to today, the ones that can become bookings;
        // duplicates and refused lines make this an upper bound.
        std::size_t heutige = 0;
        for (const Auszugszeile& z : auszug.zeilen)
            heutige += z.datum <= heute;
        dm.buchungen.Reservieren(dm.buchungen.Anzahl() + heutige);
    }
    // Lines are handled in parts of 4096: 10,000 lines give parts starting at 0, 4096 and 8192,
    // the last with 1,808 lines.
    constexpr std::size_t kTeil = 4096;
    std::vector<AuszugPosten> posten;
    for (std::size_t anfang = 0; anfang < auszug.zeilen.size(); anfang += kTeil) {
        // The part vector is reused; clear keeps its capacity for the next part.
        posten.clear();
        for (std::size_t i = anfang; i < std::min(auszug.zeilen.size(), anfang + kTeil); ++i)
            posten.push_back(vorbereitung.Posten(i));
        for (const AuszugPosten& p : posten) {
            const std::string stelle = auszugsstelle(auszug, p.zeile.zeile) + ": ";
            switch (p.status) {
            case Postenstatus::Neu:
                // The other side is shown: for a transfer whose konto2 is the statement account
                // that is konto1, otherwise konto2.
                std::cout << stelle << DatumText(p.satz.datum) << " " << BetragText(p.zeile.betrag, 2) << " "
                          << p.satz.buchungstext.str() << " -> "
                          << KontoPfad(dm, p.satz.typ == kUmbuchung && p.satz.konto2 == o.konto
                                               ? p.satz.konto1
                                               : p.satz.konto2)
                          << " (" << p.grund << ")\n";
                // A dry run counts here by date; a real run takes its counts from AuszugBuchen.
                if (probe) (p.satz.datum > heute ? termine : buchungen)++;
                break;
            case Postenstatus::Doppelt:
                ++doppelt;
                std::cout << stelle << "übersprungen, " << p.grund << "\n";
                break;
            case Postenstatus::Vorgemerkt:
                ++vorgemerkt;
                std::cout << stelle << "übersprungen, " << p.grund << " (mit --pending übernehmen)\n";
                break;
            case Postenstatus::OhneRubrik:
                ++ohneRubrik;
                std::cout << stelle << "verworfen, " << p.grund
                          << " (mit --fallback-categories EINNAHME,AUSGABE buchen)\n";
                break;
            }
        }
        if (probe) continue;
        const AuszugGebucht g = AuszugBuchen(dm, fragen, posten);
        // abgelehnt and gruende are read side by side by index.
        for (std::size_t i = 0; i < g.abgelehnt.size(); ++i)
            std::cout << auszugsstelle(auszug, g.abgelehnt[i]->zeile.zeile) << ": nicht gebucht, "
                      << g.gruende[i] << "\n";
        buchungen += g.buchungen;
        termine += g.terminbuchungen;
    }
    schritt.reset();
    ohneVerlauf.reset();
    // the save needs room for the file's bytes: the statement's lines are no longer needed then
    const std::size_t gelesenZeilen = auszug.zeilen.size();
    std::vector<Auszugszeile>().swap(gelesen.auszug.zeilen);
    // Saved only when something was posted; the DateiKennung from loading goes along only when
    // writing back to the loaded file.
    if (!probe && buchungen + termine > 0) speichern(dok, ziel, selbst ? &kennung : nullptr);
    std::cout << "Gelesen: " << gelesenZeilen << " Umsätze; " << (probe ? "zu buchen: " : "gebucht: ")
              << buchungen << " Buchungen, " << termine << " Terminbuchungen; bereits gebucht: " << doppelt
              << "; vorgemerkt: " << vorgemerkt << "; ohne Rubrik: " << ohneRubrik << "\n";
    // When nothing was posted, a text built from the counts explains why.
    if (!probe && buchungen + termine == 0)
        std::cout << AuszugNichtUebernommenText(gelesenZeilen, 0, doppelt, vorgemerkt, ohneRubrik) << "\n";
    return 0;
}

int importierenGanz(Argumente& a) {
    const auto map = a.wert("--map");
    const auto sep = a.wert("--sep");
    const auto konto = a.wert("--account");
    const bool ohneNegativ = a.option("--no-neg-expense");
    const auto ersatz = a.wert("--fallback-categories");
    const auto aus = a.wert("--out");
    const bool probe = a.option("--dry-run");
    const bool vorgemerkte = a.option("--pending");
    const auto& pos = a.positionen(2);
    const std::string pfad = pos[0], csv = pos[1];
    // --sep and --no-neg-expense belong to the mapped import, --pending only to the statement
    // import.
    if (!map && (sep || ohneNegativ)) fehler("--sep und --no-neg-expense gelten nur zusammen mit --map.");
    if (map && vorgemerkte) fehler("--pending gilt nur für Kontoauszüge ohne --map.");
    const std::string trenner = sep.value_or(";");
    const std::string ziel = aus.value_or(pfad);

    // selbst holds when there is no --out or it names the loaded file.
    const bool selbst = !aus || gleicheDatei(pfad, ziel);
    Dateisperre sperre;
    // A dry run takes no lock; writing back locks the data file, and a separate output file is
    // locked as output.
    if (!probe) sperre = selbst ? sperren(ziel) : ausgabeSperren(ziel);
    Dokument dok;
    Datenspeicher& dm = dok.Daten();
    DateiKennung kennung;
    // A dry run loads the file for reading only.
    laden(dok, pfad, probe ? Zugriff::Lesen : Zugriff::Schreiben, &kennung);
    ImportOptionen o;
    // Only the first character of --sep counts; an empty one falls back to ';'.
    o.trenner = trenner.empty() ? ';' : trenner[0];
    o.negativAusgaben = !ohneNegativ;
    o.bearbeiten = false; // nobody answers the booking dialog here
    o.ausgabeRubrik = ErsteAusgabeRubrik(dm);
    // --account is looked up by abbreviation and must be a kArtBestandskonto or kArtSparkonto;
    // without it only the mapped import takes the first account of KontenListe, while the
    // statement import finds its account by IBAN.
    if (konto) {
        o.vorgabeKonto1 = KontoNachAbk(dm, *konto, kArtBestandskonto, false, kArtSparkonto);
        const std::int32_t art = KontoArt(dm, o.vorgabeKonto1);
        if (art != kArtBestandskonto && art != kArtSparkonto) fehler("Konto nicht gefunden: " + *konto);
    } else if (const auto liste = KontenListe(dm, true); !liste.empty() && map) {
        o.vorgabeKonto1 = liste.front().nr;
    }
    // EINNAHME,AUSGABE is split at the first comma; each part must name a category of its kind,
    // and both replace the default expense category set above.
    if (ersatz) {
        const auto komma = ersatz->find(',');
        if (komma == std::string::npos) fehler("--fallback-categories erwartet EINNAHME,AUSGABE.");
        o.ersatzRubriken = true;
        o.einnahmeRubrik = rubrik(dm, ersatz->substr(0, komma), kArtEinnahmeRubrik);
        o.ausgabeRubrik = rubrik(dm, ersatz->substr(komma + 1), kArtAusgabeRubrik);
    }

    // The file is read completely before anything is posted: a file that cannot be read changes nothing.
    std::string auszugBytes;
    DateiPuffer puffer;
    std::string_view bytes;
    if (!map) {
        // A statement is read as the window reads it: beyond the limit it is refused by its size.
        AuszugDatei datei = AuszugDateiLesen(csv);
        if (!datei.fehler.empty()) fehler(datei.fehler);
        auszugBytes = std::move(datei.bytes);
        bytes = auszugBytes;
    } else {
        // A missing file gets its own message; then read errors, the read itself and the text's
        // encoding are checked before anything is posted.
        if (!DateiExistiert(csv) && plattform::Art(csv) == plattform::Pfadart::Fehlt)
            fehler(kImportNichtGefunden);
        if (const std::string grund = LesefehlerMeldung(csv); !grund.empty()) fehler("Importdatei: " + grund);
        if (!DateiEinlesen(csv, puffer)) fehler("Die Importdatei " + csv + " kann nicht gelesen werden.");
        bytes = puffer.view();
        if (const std::string grund = ImportKodierungsfehler(bytes); !grund.empty()) fehler(grund);
    }
    if (!map) {
        // The statement import gets the account, the --pending choice and the fallback categories;
        // the bytes are moved, not copied.
        AuszugOptionen ao;
        ao.konto = o.vorgabeKonto1;
        ao.vorgemerkte = vorgemerkte;
        ao.ersatzRubriken = o.ersatzRubriken;
        ao.einnahmeRubrik = o.einnahmeRubrik;
        ao.ausgabeRubrik = o.ausgabeRubrik;
        return auszugImportieren(dok, kennung, ziel, selbst, std::move(auszugBytes), std::move(ao), probe,
                                 konto.has_value());
    }
    // The header is taken from the decoded text with the chosen separator, and --map columns are
    // checked against it.
    const auto kopf = ImportKopfAusText(ImportTextDekodieren(bytes), o.trenner);
    if (!kopf || kopf->empty()) fehler("Die Importdatei " + csv + " hat keine Kopfzeile mit Feldnamen.");
    o.felder = zuordnung(*map, *kopf);

    ImportListe liste;
    const ImportErgebnis r = ImportLesenAusSpeicher(dm, bytes, o, liste);
    // Lines dropped while reading are listed with their line number.
    for (const ImportVerworfen& v : r.verworfen)
        std::cout << "Zeile " << v.zeile << ": " << v.grund << "\n";

    std::size_t buchungen = 0, termine = 0;
    // Entries dated after today count as scheduled bookings and the rest as bookings, in both the
    // dry and the real run.
    if (probe) {
        for (const ImportEintrag& e : liste)
            (e.satz.datum > Heute() ? termine : buchungen)++;
    } else {
        KonsolenRueckfragen fragen;
        const TDatum heute = Heute();
        {
            // The whole import is one step of the document, as in the window.
            const Datenspeicher::Schrittklammer schritt(dm, "Import");
            // A line that fails to post is reported, and the loop goes on with the next.
            for (const ImportEintrag& e : liste) {
                if (!ImportBuchen(dm, fragen, e.satz))
                    std::cout << "Zeile " << e.zeile << ": nicht gebucht\n";
                else
                    (e.satz.datum > heute ? termine : buchungen)++;
            }
        }
        // The list is emptied before the save, so its memory is free for it.
        liste.Leeren();
        if (buchungen + termine > 0) speichern(dok, ziel, selbst ? &kennung : nullptr);
    }
    std::cout << "Gelesen: " << r.zeilen << " Zeilen; " << (probe ? "zu buchen: " : "gebucht: ") << buchungen
              << " Buchungen, " << termine << " Terminbuchungen; verworfen: " << r.verworfen.size() << "\n";
    return 0;
}

/// Running out of memory ends the import with a message; nothing has been saved by then (the save
/// is the last step, and it replaces the file only when complete).
int importieren(Argumente& a) {
    try {
        return importierenGanz(a);
    } catch (const std::bad_alloc&) {
        fehler("Für diesen Import reicht der Arbeitsspeicher nicht; die Datei wurde nicht geändert. "
               "Bitte den Auszug in kleineren Teilen importieren.");
    }
}

// Loads an older file and saves it in the current format under the second name; kGeladen means the
// file is current already and is refused.
int konvertieren(Argumente& a) {
    const auto& pos = a.positionen(2);
    // A file that cannot be read is refused before the output is locked.
    if (const std::string grund = LesefehlerMeldung(pos[0]); !grund.empty()) fehler(grund);
    const Dateisperre sperre = ausgabeSperren(pos[1]);
    Datenspeicher dm;
    if (!gEinstellungsdatei.empty())
        dm.einstellungen = EinstellungenLesen(IniDatei(gEinstellungsdatei), {}, ".");
    KonsolenRueckfragen fragen;
    const int r = DateiLaden(dm, pos[0], false, fragen);
    if (r == kGeladen) fehler("Die Datei " + pos[0] + " hat bereits das aktuelle Format.");
    // Any result but kKonvertiert fails; a file with a password gets its own message.
    if (r != kKonvertiert) {
        if (!dm.stammdaten.dateikennwort.empty())
            fehler("Die Datei " + pos[0] +
                   " ist mit einem Kennwort geschützt und kann hier nicht geöffnet werden.");
        fehler("Die Datei " + pos[0] + " kann nicht konvertiert werden.");
    }
    speichern(dm, pos[1]);
    return 0;
}

} // namespace

// Each entry is name, usage text and handler; both import forms share importieren, and
// importierenGanz chooses between them by --map.
std::vector<Befehl> AustauschBefehle() {
    return {
        {"export",
         "export DATEI [--out CSV] [--sep S] [--no-header] [--encoding cp1252|utf-8] [--numbers VON-BIS]\n"
         "       [--period P] [--accounts AUSWAHL] [--categories AUSWAHL] [--filter NAME]\n"
         "                                      Buchungen als Textdatei (ohne --out auf die Standardausgabe)",
         exportieren},
        {"import",
         "import DATEI CSV --map FELD=SPALTE,... [--sep C] [--account ABK] [--no-neg-expense]\n"
         "       [--fallback-categories EINNAHME,AUSGABE] [--out NEUEDATEI] [--dry-run]\n"
         "                                      Buchungen aus einer Textdatei; FELD: date, amount, net, "
         "rate,\n"
         "                                      account1, account2, text, receipt, remark, costcentre, "
         "cancelled\n"
         "import DATEI AUSZUG [--account ABK] [--fallback-categories EINNAHME,AUSGABE] [--pending]\n"
         "       [--out NEUEDATEI] [--dry-run]\n"
         "                                      Kontoauszug (Bank-CSV, CAMT.053, MT940) ohne --map: Aufbau\n"
         "                                      erkennen, bereits Gebuchtes überspringen, Rubriken "
         "vorschlagen",
         importieren},
        {"convert",
         "convert ALT NEU                     Datei einer älteren Version im aktuellen Format speichern",
         konvertieren},
    };
}

} // namespace kontorix::cli

// Commands on whole data files: inspect, create, resave, generate.

#include "basis/betrag.h"
#include "cli_gemeinsam.h"
#include "data/einstellungen.h"
#include "data/neudatei_vorgaben.h"
#include "data/sicherungen.h"
#include "data/verschluesselung.h"
#include "shell/beispieldaten.h"

#include <algorithm>
#include <iostream>

namespace kontorix::cli {
namespace {

// Gives a read-only summary of one file: it is loaded with NurLesenLaden and never written back.
int info(Argumente& a) {
    const std::string pfad = a.positionen(1)[0];
    const Datenspeicher& dm = NurLesenLaden(pfad);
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
    // Entries with an art of kArtBestandskonto or above count as accounts, and all lower ones as
    // categories.
    int konten = 0, rubriken = 0;
    for (const auto& k : dm.konten)
        (k.daten.art >= kArtBestandskonto ? konten : rubriken)++;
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
    // The range is printed only when there are bookings; it starts from the first booking and
    // widens with each date, so the order of the list does not matter.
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
    // Only these four lists are checked; each record contributes its brutto and netto fields
    // separately, so one record can count twice.
    for (const Liste& l :
         {Liste{"Buchung", &dm.buchungen}, Liste{"Vorlage", &dm.vorlagen},
          Liste{"Terminbuchung", &dm.terminbuchungen}, Liste{"Regelmäßige Buchung", &dm.rgmbuchungen}})
        for (const auto& b : *l.liste)
            for (const auto* feld : {&b.daten.brutto, &b.daten.netto})
                if (!BetragLesen(*feld) && ++unlesbar <= 20)
                    std::cout << "Unlesbarer Betrag: " << l.name << " " << b.daten.nr << " ("
                              << (feld == &b.daten.brutto ? "brutto" : "netto") << " \"" << feld->view()
                              << "\")\n";
    if (unlesbar > 20) std::cout << "... und " << unlesbar - 20 << " weitere unlesbare Beträge\n";
    return 0;
}

// Writes a new empty data file, with VAT when --vat is given.
int neu(Argumente& a) {
    const bool mwst = a.option("--vat");
    const auto& pos = a.positionen(1);
    // The lock lives until the function returns, so it covers the save below.
    const Dateisperre sperre = ausgabeSperren(pos[0]);
    Datenspeicher dm;
    dm.NeuerDatenbestand(mwst);
    speichern(dm, pos[0]);
    return 0;
}

int neuSpeichern(Argumente& a) {
    const auto& pos = a.positionen(2);
    // Written back onto itself, a write-protected file needs its password, and one that another
    // program changed in between is not overwritten.
    const bool selbst = gleicheDatei(pos[0], pos[1]);
    // A different output file gets ausgabeSperren instead of the plain lock taken on a file that
    // is being rewritten.
    const Dateisperre sperre = selbst ? sperren(pos[1]) : ausgabeSperren(pos[1]);
    Datenspeicher dm;
    DateiKennung kennung;
    // The file identity filled in by laden is handed to speichern only when input and output are
    // the same file; otherwise nullptr is passed.
    laden(dm, pos[0], selbst ? Zugriff::Schreiben : Zugriff::Lesen, &kennung);
    speichern(dm, pos[1], selbst ? &kennung : nullptr);
    return 0;
}

int erzeugen(Argumente& a) {
    GeneratorOptionen o;
    o.mwst = a.option("--vat");
    o.beispiel = a.option("--demo");
    // The demo defaults are set before the explicit options are read, so --bookings and --years
    // still override them.
    if (o.beispiel) {
        o.erstesJahr = 2025;
        o.letztesJahr = 2026;
        o.buchungen = 900;
    }
    if (auto b = a.wert("--bookings")) o.buchungen = zahl(*b, "--bookings");
    if (auto s = a.wert("--seed")) o.saat = static_cast<std::uint64_t>(zahl(*s, "--seed"));
    if (auto j = a.wert("--years")) {
        // Splits at the first dash, so "2017-2026" gives 2017 and 2026.
        const auto strich = j->find('-');
        if (strich == std::string::npos) fehler("--years erwartet VON-BIS, z. B. 2017-2026.");
        o.erstesJahr = static_cast<int>(zahl(j->substr(0, strich), "--years"));
        o.letztesJahr = static_cast<int>(zahl(j->substr(strich + 1), "--years"));
        // Accepts first years from 1900 and last years up to 9000, and refuses a range that runs
        // backwards.
        if (o.erstesJahr < 1900 || o.letztesJahr > 9000 || o.erstesJahr > o.letztesJahr)
            fehler("Ungültiger Jahresbereich: " + *j);
    }
    const auto vorlage = a.wert("--template");
    // A template forces zero bookings even when --bookings was given, so the range check below
    // passes for it.
    if (vorlage) o.buchungen = 0;
    if (o.buchungen < 0 || o.buchungen > 20000000) fehler("--bookings muss zwischen 0 und 20000000 liegen.");
    const auto& pos = a.positionen(1);
    const Dateisperre sperre = ausgabeSperren(pos[0]);
    Datenspeicher dm;
    DatenbestandErzeugen(dm, o);
    if (vorlage) {
        // a template carries the set-up of a household, not its history
        dm.versionsdaten.vorlagentext = *vorlage;
        dm.terminbuchungen.Leeren();
        dm.rgmbuchungen.Leeren();
        dm.stammdaten.bezeichnung.clear();
        dm.stammdaten.abkuerzung.clear();
        // nor its money: the user enters his own opening balances and has reconciled nothing yet
        dm.konten.AlleBearbeiten([](TKontoObject& k) {
            k.daten.anfangsstand = 0;
            k.daten.abgleichdatum = 0;
        });
        dm.TextvorschlaegeNeu(false);
    }
    speichern(dm, pos[0]);
    return 0;
}

int sicherungen(Argumente& a) {
    const std::string pfad = a.positionen(1)[0];
    init_daten e;
    // Without a settings file the default init_daten are used, so the backup rule is then the
    // built-in one.
    if (!gEinstellungsdatei.empty()) e = EinstellungenLesen(IniDatei(gEinstellungsdatei), {}, ".");
    const Sicherungsregel regel = SicherungsregelAus(e);
    const std::vector<Sicherung> liste = SicherungenAuflisten(pfad, regel);
    std::cout << "Sicherungen von " << pfad << " in " << SicherungsOrdner(pfad, regel) << ": " << liste.size()
              << " (aufbewahrt werden die " << regel.anzahl << " neuesten)\n";
    for (const Sicherung& s : liste) {
        // BuchungenZaehlen gives no value for a backup it cannot read; that backup is listed as
        // "unlesbar" and the listing goes on.
        const auto n = BuchungenZaehlen(s.pfad);
        std::cout << s.zeit << "  " << s.groesse << " Bytes  "
                  << (n ? std::to_string(*n) + " Buchungen" : std::string("unlesbar")) << "  " << s.pfad
                  << "\n";
    }
    return 0;
}

int verschluesseln(Argumente& a) {
    const std::string pfad = a.positionen(1)[0];
    // The new password is taken only from a file, never from the command line.
    if (gKennwortdatei.empty())
        fehler("encrypt braucht das neue Kennwort in einer Datei: --password-file DATEI.");
    // Without an output path the result is written back onto the same file.
    Schreibauftrag auftrag(pfad, std::nullopt);
    // An already encrypted file is refused, so an existing key is never replaced here.
    if (auftrag.Daten().schluessel) fehler("Die Datei " + pfad + " ist bereits verschlüsselt.");
    const std::string kennwort = kennwortAusDatei();
    // Whoever holds the file may try passwords without limit: a short one would not protect it.
    if (kennwort.size() < 8) fehler("Das Kennwort der Verschlüsselung muss mindestens 8 Zeichen lang sein.");
    // Dateischluessel::Neu yields no key where encryption is unavailable, which is checked next.
    auftrag.Daten().schluessel = Dateischluessel::Neu(kennwort);
    if (!auftrag.Daten().schluessel)
        fehler("Die Verschlüsselung steht auf diesem System nicht zur Verfügung.");
    // The file itself is saved encrypted first; only then are its backups sealed with the same
    // key.
    auftrag.Speichern();
    // The versions kept before are sealed too: no plain copy of the data stays beside it.
    const std::size_t offen = SicherungenVersiegeln(pfad, SicherungsregelAus(auftrag.Daten().einstellungen),
                                                    *auftrag.Daten().schluessel);
    // Backups that could not be sealed only produce a warning on stderr, and the command still
    // ends with 0.
    if (offen > 0)
        std::cerr << "kontorix-cli: Warnung: " << offen
                  << " Sicherungen der Datei konnten nicht verschlüsselt werden; bitte von Hand löschen.\n";
    std::cout << "Die Datei " << pfad << " ist jetzt verschlüsselt.\n";
    return 0;
}

int entschluesseln(Argumente& a) {
    const std::string pfad = a.positionen(1)[0];
    Schreibauftrag auftrag(pfad, std::nullopt);
    if (!auftrag.Daten().schluessel) fehler("Die Datei " + pfad + " ist nicht verschlüsselt.");
    // Dropping the key is what makes the next save write the data unencrypted.
    auftrag.Daten().schluessel.reset();
    auftrag.Speichern();
    std::cout << "Die Datei " << pfad << " ist jetzt unverschlüsselt gespeichert.\n";
    return 0;
}

int kontenrahmen(Argumente& a) {
    const auto& pos = a.positionen(1);
    // keinDatenbestandErsetzen checks the output path before anything is built.
    keinDatenbestandErsetzen(pos[0], "eine Kontenrahmendatei");
    Datenspeicher dm;
    // The fixed seed makes any draws from dm.zufall the same on every run.
    dm.zufall.Saat(5);
    BeispielKontenrahmen(dm, 0);
    // KontenrahmenSpeichern reports failure as false, which becomes an error that names the path.
    if (!KontenrahmenSpeichern(dm, pos[0])) fehler("Datei " + pos[0] + " kann nicht erstellt werden.");
    return 0;
}

} // namespace

// Each entry pairs a command name with its help text and its handler.
std::vector<Befehl> DatenBefehle() {
    return {
        {"info", "info DATEI                          Version, Anzahl der Einträge jeder Liste, Stammdaten",
         info},
        {"new", "new AUSGABE [--vat]                 neue leere Datei", neu},
        {"resave", "resave EINGABE AUSGABE              laden und (atomar) wieder speichern", neuSpeichern},
        {"generate",
         "generate AUSGABE --bookings N [--seed S] [--vat] [--demo] [--years VON-BIS] [--template "
         "\"NAME|TEXT\"]\n"
         "                                      erzeugte Daten (synthetisch oder Beispielhaushalt);\n"
         "                                      mit --template eine Vorlage ohne Buchungen",
         erzeugen},
        {"backups",
         "backups DATEI                       die Sicherungen, die vor jedem Speichern angelegt werden\n"
         "                                      (Zeit, Größe, Buchungen, Pfad; die neueste zuerst)",
         sicherungen},
        {"encrypt",
         "encrypt DATEI --password-file K     Datei verschlüsseln (Kennwort aus der ersten Zeile von K,\n"
         "                                      mindestens 8 Zeichen); danach öffnet sie nur dieses Kennwort",
         verschluesseln},
        {"decrypt",
         "decrypt DATEI --password-file K     Verschlüsselung aufheben und unverschlüsselt speichern",
         entschluesseln},
        {"framework",
         "framework AUSGABE                   Beispielkontenrahmen als Kontenrahmendatei schreiben",
         kontenrahmen},
    };
}

} // namespace kontorix::cli

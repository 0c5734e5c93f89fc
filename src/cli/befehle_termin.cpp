// Commands on scheduled and recurring bookings: list or execute the due bookings of a range, list
// the recurring bookings or add one through the checks of the booking dialog.

#include "bookings/buchungdialog.h"
#include "cli_gemeinsam.h"
#include "masterdata/konten_und_rubriken.h"
#include "schedule/terminlisten.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace kontorix::cli {
namespace {

// An absent option yields the given default; a date that is present but unreadable is rejected
// rather than replaced.
TDatum datumArgument(const std::optional<std::string>& text, const char* name, TDatum vorgabe) {
    if (!text) return vorgabe;
    const auto d = DatumLesen(*text);
    if (!d) fehler(std::string("Ungültiges Datum für ") + name + ": " + *text);
    return *d;
}

/// The listing is the report's: the same table in the same formats.
int alsBericht(const char* art, const std::string& pfad,
               std::vector<std::pair<const char*, std::optional<std::string>>> optionen) {
    // Builds the report's argument list: the report kind, the file, then the name and value of
    // each option that was given; absent ones are left out.
    std::vector<std::string> rest{art, pfad};
    for (auto& [name, wert] : optionen)
        if (wert) rest.insert(rest.end(), {name, *wert});
    // The report command is looked up by name in AuswertungsBefehle and run with the built
    // arguments.
    for (const Befehl& b : AuswertungsBefehle())
        if (std::string_view(b.name) == "report") {
            Argumente r("report", std::move(rest));
            return b.ausfuehren(r);
        }
    fehler("Der Befehl report fehlt.");
}

int faellig(Argumente& a) {
    const auto von = a.wert("--from"), bis = a.wert("--to");
    const auto format = a.wert("--format");
    const auto ausgabe = a.wert("--out");
    const bool ausfuehren = a.option("--execute");
    const bool ja = a.option("--yes");
    const std::string pfad = a.positionen(1)[0];
    // Without dates the window runs from 15 days before today to 15 days after.
    const TDatum v = datumArgument(von, "--from", Heute() - 15);
    const TDatum b = datumArgument(bis, "--to", Heute() + 15);
    if (v > b) fehler("--from liegt nach --to.");
    // Without --execute nothing is written: the report lists the due rows, and the resolved dates
    // are passed to it explicitly.
    if (!ausfuehren) {
        if (ja || ausgabe) fehler("--yes und --out gelten nur zusammen mit --execute.");
        return alsBericht("due", pfad,
                          {{"--from", DatumText(v)}, {"--to", DatumText(b)}, {"--format", format}});
    }
    // Executing prints its own lines, so a report format is refused.
    if (format) fehler("--format gilt nicht zusammen mit --execute.");

    Schreibauftrag auftrag(pfad, ausgabe);
    Datenspeicher& dm = auftrag.Daten();
    // Each row would ask; a script says its Yes beforehand or nothing is booked.
    if (dm.einstellungen.meldungbuchung && !ja)
        fehler(std::string("Ausführen fragt \"") + kFrageBuchung + "\"; mit --yes bestätigen.");

    // The due rows are counted before executing so that the result can be compared with them at
    // the end.
    const std::size_t zeilen = FaelligeBuchungen(dm, v, b).size();
    if (zeilen == 0) {
        std::cout << "Keine fälligen Buchungen vom " << DatumText(v) << " bis " << DatumText(b) << ".\n";
        return 0;
    }
    // The names are read before executing: a scheduled booking is gone once it is booked.
    std::vector<std::pair<std::int32_t, std::string>> namen;
    for (const TBuchungObject& r : dm.rgmbuchungen)
        namen.emplace_back(r.daten.nr, r.daten.name.str());
    BuchungsRueckfragen fragen(ja);
    const std::vector<Ausgefuehrt> gebucht = FaelligeAusfuehren(dm, fragen, v, b);
    // The file is saved only when at least one booking was made.
    if (!gebucht.empty()) auftrag.Speichern();
    for (const Ausgefuehrt& g : gebucht) {
        std::string herkunft = "Terminbuchung " + std::to_string(g.zeile.nr);
        // A row without termin comes from a recurring booking; its name is looked up in the list
        // read before executing, and it is empty if the number is not found.
        if (!g.zeile.termin) {
            const auto n = std::find_if(namen.begin(), namen.end(),
                                        [&](const auto& p) { return p.first == g.zeile.nr; });
            herkunft = "regelmäßige Buchung \"" + (n == namen.end() ? std::string() : n->second) +
                       "\", fällig " + DatumText(g.zeile.datum);
        }
        std::cout << "Buchung " << g.buchung
                  << " gebucht: " << BuchungsZeile(dm, dm.buchungen.NachNr(g.buchung)->daten) << " ("
                  << herkunft << ")\n";
    }
    // A shortfall is reported after the bookings that were made are saved and printed, so those
    // stay in the file; the comparison is with the rows counted before executing.
    if (gebucht.size() < zeilen)
        fehler("Nur " + std::to_string(gebucht.size()) + " von " + std::to_string(zeilen) +
               " fälligen Buchungen gebucht: keine weitere Buchungsnummer frei.");
    return 0;
}

// Accepts the German name, the English word or the index as digits, all at the same position, so
// "quarterly" and "2" both give 2.
int zyklusLesen(const std::string& text) {
    static constexpr std::array<const char*, 6> kEnglisch = {"monthly",    "bimonthly", "quarterly",
                                                             "halfyearly", "yearly",    "free"};
    for (std::size_t i = 0; i < kIntervallNamen.size(); ++i)
        if (text == kIntervallNamen[i] || text == kEnglisch[i] || text == std::to_string(i))
            return static_cast<int>(i);
    fehler("Unbekannter Zyklus für --cycle: " + text +
           " (monatlich, zweimonatlich, vierteljährlich, halbjährlich, jährlich, frei oder 0 bis 5)");
}

// Reads a comma list of month numbers from 1 to 12 into flags; "1,4,7,10" sets m[0], m[3], m[6]
// and m[9]. A month given twice is simply set again.
std::array<bool, 12> monateLesen(const std::string& text) {
    std::array<bool, 12> m{};
    std::size_t i = 0;
    // The bound i <= size lets the piece after the last comma be read; i then moves past the end
    // and the loop stops.
    while (i <= text.size()) {
        const std::size_t ende = std::min(text.find(',', i), text.size());
        const std::int64_t n = zahl(text.substr(i, ende - i), "--months");
        if (n < 1 || n > 12) fehler("Ungültiger Monat für --months: " + std::to_string(n) + " (1 bis 12)");
        m[static_cast<std::size_t>(n - 1)] = true;
        i = ende + 1;
    }
    return m;
}

int regelmaessig(Argumente& a) {
    // Without --add the command is only a listing through the report.
    if (!a.option("--add")) {
        const auto format = a.wert("--format");
        return alsBericht("recurring", a.positionen(1)[0], {{"--format", format}});
    }
    // Reads a required option and rejects the command when it is missing.
    auto pflicht = [&](const char* name) {
        auto w = a.wert(name);
        if (!w) fehler(std::string("Zu recurring --add fehlt ") + name + ".");
        return *w;
    };
    const std::string name = pflicht("--name");
    const std::string erst = pflicht("--first");
    const auto zyklusText = a.wert("--cycle");
    const auto monateText = a.wert("--months");
    const auto ende = a.wert("--until");
    const Buchungsfelder felder = BuchungsfelderLesen(a, "recurring --add");
    const auto ausgabe = a.wert("--out");
    const bool ja = a.option("--yes");
    // Positions are taken after every option has been read.
    const std::string pfad = a.positionen(1)[0];
    // The dialog would put today in place of an unreadable date; a script wants to hear of it.
    datumArgument(erst, "--first", 0);
    datumArgument(ende, "--until", 0);
    // Without --cycle the index 0 is used, the cycle that kEnglisch names "monthly".
    const int zyklus = zyklusText ? zyklusLesen(*zyklusText) : 0;
    if (monateText && zyklus != kIntervallFrei) fehler("--months gilt nur zusammen mit --cycle frei.");
    if (!monateText && zyklus == kIntervallFrei) fehler("Zu --cycle frei fehlt --months (z.B. 1,4,7,10).");
    // Outside the free cycle the month flags stay all false and are not passed to the dialog.
    const std::array<bool, 12> monate = monateText ? monateLesen(*monateText) : std::array<bool, 12>{};

    Schreibauftrag auftrag(pfad, ausgabe);
    Datenspeicher& dm = auftrag.Daten();
    // Reserves the key of the new recurring booking; no value means no key is left.
    const auto neu = dm.RgmBuchungInitialisieren();
    if (!neu) fehler("Kein Schlüssel für eine weitere regelmäßige Buchung frei.");

    TBuchungDatenModell dialog(dm);
    // The booking goes through the dialog model so that it gets the same checks as an entry made
    // in the window.
    dialog.Laden(BuchungsModus::RgmBuchung, *neu, true);
    dialog.NameSetzen(name);
    dialog.FaelligSetzen(erst);
    dialog.IntervallSetzen(zyklus);
    if (zyklus == kIntervallFrei)
        for (int m = 0; m < 12; ++m)
            dialog.MonatSetzen(m, monate[static_cast<std::size_t>(m)]);
    // An end date turns the booking from unlimited into limited before the date itself is set.
    if (ende) {
        dialog.UnbegrenztSetzen(false);
        dialog.EndeSetzen(*ende);
    }
    BuchungsfelderSetzen(dialog, felder, dm.stammdaten.dezimalstellen);
    BuchungsRueckfragen fragen(ja);
    // Confirmation comes before Speichern, and --yes reaches it through fragen.
    DialogBestaetigen(dialog, fragen);
    const auto gebucht = dialog.Speichern();
    if (!gebucht) fehler("Keine weitere Nummer für regelmäßige Buchungen frei.");
    auftrag.Speichern();

    const buchungstyp& r = dm.rgmbuchungen.NachNr(gebucht->nr)->daten;
    // The next due date is computed from the stored first date; a result of 0 means none is left
    // and prints as kAbgelaufen.
    const TDatum naechste = NaechsteFaelligkeit(dm, r, false, r.datum);
    std::cout << "Regelmäßige Buchung " << gebucht->nr << " \"" << r.name.view()
              << "\" angelegt: " << IntervallName(r.intervall) << " ab " << BuchungsZeile(dm, r)
              << ", nächste Fälligkeit " << (naechste == 0 ? kAbgelaufen : DatumText(naechste)) << "\n";
    return 0;
}

} // namespace

// Both commands list through the report and write only with --execute or --add.
std::vector<Befehl> TerminBefehle() {
    return {
        {"due",
         "due DATEI [--from TT.MM.JJJJ] [--to TT.MM.JJJJ] [--format csv|json|text]\n"
         "       due DATEI [--from ...] [--to ...] --execute [--yes] [--out AUSGABE]\n"
         "                                      fällige Buchungen des Zeitraums (Vorgabe heute -15 bis +15 "
         "Tage);\n"
         "                                      mit --execute jede Zeile ausführen wie \"Ausführen\" im "
         "Fenster",
         faellig},
        {"recurring",
         "recurring DATEI [--format csv|json|text]\n"
         "       recurring DATEI --add --name NAME --first TT.MM.JJJJ --account ABK --category ABK --amount "
         "BETRAG\n"
         "       [--cycle ZYKLUS] [--months 1,4,...] [--until TT.MM.JJJJ] [--text T] [--receipt R] [--remark "
         "B]\n"
         "       [--costcentre ABK] [--rate SATZ] [--net] [--out AUSGABE] [--yes]\n"
         "                                      regelmäßige Buchungen auflisten oder mit den Prüfungen des\n"
         "                                      Buchungsdialogs anlegen (ZYKLUS: monatlich ... jährlich, "
         "frei)",
         regelmaessig},
    };
}

} // namespace kontorix::cli

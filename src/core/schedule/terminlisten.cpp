/*
 * Builds the lists of the three schedule windows (scheduled bookings, recurring bookings and the
 * due list) as rows of cells, sorts them by a column, sets the window buttons, executes rows,
 * keeps the due list's range in the user settings and prints the lists. Each list kind has a fixed
 * column table whose entries name a journal column, formatted by the journal functions, or one of
 * the windows' own sources; zelle gives each cell a text and, where it should sort numerically, a
 * value. Rows keep the record number, and printing and executing look the record up again by it,
 * so a row whose record is gone is skipped.
 */
#include "schedule/terminlisten.h"

#include "basis/datum.h"
#include "basis/textcodec.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/journal.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammberichte.h"
#include "masterdata/stammlisten.h"
#include "masterdata/textbausteine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kontorix {

namespace {

// What a column shows: a journal column, or one of the schedule windows' own.
enum Quelle : int {
    // Own sources start at 100; zelle's switch handles them together with the journal columns, so
    // no own number may equal a journal column.
    kQStatus = 100,
    kQName,     // the recurring booking's name, "TB" for a scheduled row of the due list
    kQNaechste, // the recurring booking's next due date
    kQErst,     // its first due date
    kQZyklus,
    kQFaelligAm, // the due row's date
    kQText,      // booking text with the text blocks expanded for the due date
};

struct Spalte {
    const char* kopf; // nullptr: the journal's caption
    int quelle;
};

// Column positions are relied on elsewhere: TerminVorgabespalte picks 3 (date), 1 (name) and 4
// (due date), and the recurring printout reads cell 3, the next due date. Moving a column means
// changing those too. Faellig and every other value get the due list's table.
const std::vector<Spalte>& spalten(Terminliste art) {
    static const std::vector<Spalte> termin = {
        {"", kQStatus},          {nullptr, kSpBelegnr},     {nullptr, kSpStorniert}, {nullptr, kSpDatum},
        {nullptr, kSpArt},       {nullptr, kSpText},        {nullptr, kSpBrutto},    {nullptr, kSpNetto},
        {nullptr, kSpSteuer},    {"St.-Satz", kSpSatz},     {nullptr, kSpKonto1},    {nullptr, kSpKonto2},
        {nullptr, kSpBemerkung}, {nullptr, kSpKostenstelle}};
    static const std::vector<Spalte> rgm = {{"", kQStatus},
                                            {"Name", kQName},
                                            {nullptr, kSpArt},
                                            {"Nächste Fälligkeit", kQNaechste},
                                            {nullptr, kSpText},
                                            {nullptr, kSpBrutto},
                                            {nullptr, kSpNetto},
                                            {nullptr, kSpSteuer},
                                            {"St.-Satz", kSpSatz},
                                            {nullptr, kSpKonto1},
                                            {nullptr, kSpKonto2},
                                            {"Erstfälligkeit", kQErst},
                                            {"Zyklus", kQZyklus},
                                            {nullptr, kSpBemerkung},
                                            {nullptr, kSpKostenstelle}};
    static const std::vector<Spalte> faellig = {
        {"", kQStatus},          {"Name", kQName},           {nullptr, kSpBelegnr},
        {nullptr, kSpArt},       {"fällig am", kQFaelligAm}, {nullptr, kQText},
        {nullptr, kSpBrutto},    {nullptr, kSpNetto},        {nullptr, kSpSteuer},
        {"St.-Satz", kSpSatz},   {nullptr, kSpKonto1},       {nullptr, kSpKonto2},
        {nullptr, kSpBemerkung}, {nullptr, kSpKostenstelle}};
    switch (art) {
    case Terminliste::Termin:
        return termin;
    case Terminliste::Rgm:
        return rgm;
    case Terminliste::Faellig:
        break;
    }
    return faellig;
}

// Null when the record has been removed since the row was built.
const buchungstyp* satzVon(const Datenspeicher& dm, bool termin, std::int32_t nr) {
    const TBuchungObject* o = termin ? dm.terminbuchungen.NachNr(nr) : dm.rgmbuchungen.NachNr(nr);
    return o ? &o->daten : nullptr;
}

// Only cells that should sort numerically get a value; the status cell carries the record number
// as value with empty text. Due-date cells show "abgelaufen" for 0 but keep 0 as value, so expired
// rows sort before every date.
Terminzelle zelle(const Datenspeicher& dm, const JournalFormat& f, const buchungstyp& b, int quelle,
                  const Terminlistenzeile& z, TDatum naechste) {
    Terminzelle c;
    switch (quelle) {
    case kQStatus:
        c.wert = std::int64_t{b.nr};
        break;
    case kQName:
        c.text = z.termin ? "TB" : b.name.str();
        break;
    case kQNaechste:
        c.text = naechste == 0 ? kAbgelaufen : DatumText(naechste);
        c.wert = std::int64_t{naechste};
        break;
    case kQErst:
        c.text = DatumText(b.datum);
        c.wert = std::int64_t{b.datum};
        break;
    case kQZyklus:
        c.text = IntervallName(b.intervall);
        break;
    case kQFaelligAm:
        c.text = z.faellig.datum == 0 ? kAbgelaufen : DatumText(z.faellig.datum);
        c.wert = std::int64_t{z.faellig.datum};
        break;
    case kQText:
        c.text = TextbausteinErsetzen(dm, b.buchungstext.view(), z.faellig.datum);
        break;
    case kSpStorniert:
        c.text = b.storniert ? "  x" : "";
        break;
    case kSpDatum:
        c.text = DatumText(b.datum);
        c.wert = std::int64_t{b.datum};
        break;
    case kSpSatz:
        c.text = JournalText(dm, f, b, quelle);
        // Tax rates sort as tenths: 19.0 gives 190, 7.5 gives 75; without VAT the cell sorts by
        // its text.
        if (f.mwst) c.wert = static_cast<std::int64_t>(std::llround(b.mwstsatz * 10));
        break;
    default:
        c.text = JournalText(dm, f, b, quelle);
        if (const auto w = JournalBetrag(f, b, quelle)) {
            c.wert = *w;
            c.negativ = *w < Betragssumme{};
        }
        break;
    }
    return c;
}

// One cell per table column in table order; only the recurring list passes a real `naechste`, the
// others leave 0.
void zellenFuellen(const Datenspeicher& dm, const JournalFormat& f, Terminliste art, Terminlistenzeile& z,
                   const buchungstyp& b, TDatum naechste = 0) {
    const auto& s = spalten(art);
    z.zellen.reserve(s.size());
    for (const Spalte& sp : s)
        z.zellen.push_back(zelle(dm, f, b, sp.quelle, z, naechste));
}

// Compares values only when both cells hold the same kind of value and not the first alternative;
// mixed or missing values fall back to vergleicheOhneGross on the texts.
int vergleichen(const Terminzelle& a, const Terminzelle& b) {
    if (a.wert.index() == b.wert.index() && a.wert.index() != 0) {
        if (const auto* x = std::get_if<std::int64_t>(&a.wert)) {
            const std::int64_t y = std::get<std::int64_t>(b.wert);
            return *x < y ? -1 : *x > y ? 1 : 0;
        }
        const Betragssumme x = std::get<Betragssumme>(a.wert), y = std::get<Betragssumme>(b.wert);
        return x < y ? -1 : y < x ? 1 : 0;
    }
    return vergleicheOhneGross(a.text, b.text);
}

// A transferred line of the list keeps its blanks for the colour; on paper they would shift it.
std::string ohneEndblanks(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace

// A date after today is not due, today is due, earlier is overdue; 0 is expired.
Faelligstatus StatusVon(TDatum datum) {
    if (datum == 0) return Faelligstatus::Abgelaufen;
    const TDatum heute = Heute();
    return datum > heute    ? Faelligstatus::NichtFaellig
           : datum == heute ? Faelligstatus::Faellig
                            : Faelligstatus::Ueberfaellig;
}

const char* StatusText(Faelligstatus s) {
    switch (s) {
    case Faelligstatus::NichtFaellig:
        return "Nicht fällig";
    case Faelligstatus::Faellig:
        return "Fällig";
    case Faelligstatus::Ueberfaellig:
        return "Überfällig";
    case Faelligstatus::Abgelaufen:
        break;
    }
    return kAbgelaufen;
}

// The due list's expanded-text column has no own caption and borrows the journal's caption of the
// text column.
std::vector<std::string> TerminlistenKoepfe(const Datenspeicher& dm, Terminliste art) {
    const JournalFormat f = JournalFormatVon(dm);
    std::vector<std::string> k;
    for (const Spalte& s : spalten(art))
        k.emplace_back(s.kopf ? s.kopf : JournalKopf(f, s.quelle == kQText ? kSpText : s.quelle));
    return k;
}

// Net, tax and rate columns show only with VAT active, the cost centre column only when cost
// centres exist; an index outside the table is hidden.
bool TerminspalteSichtbar(const Datenspeicher& dm, Terminliste art, int spalte) {
    const auto& s = spalten(art);
    if (spalte < 0 || static_cast<std::size_t>(spalte) >= s.size()) return false;
    const int q = s[static_cast<std::size_t>(spalte)].quelle;
    if (q == kSpNetto || q == kSpSteuer || q == kSpSatz) return dm.stammdaten.mwstaktiv;
    if (q == kSpKostenstelle) return !dm.kostenstellen.Leer();
    return true;
}

int TerminVorgabespalte(Terminliste art) {
    switch (art) {
    case Terminliste::Termin:
        return 3;
    case Terminliste::Rgm:
        return 1;
    case Terminliste::Faellig:
        break;
    }
    return 4;
}

// `von` and `bis` only matter for the due list. Scheduled rows take their status from their date,
// recurring rows from the next due date counted from the first date; `faellig` is filled in every
// kind because the statistics read its date and account and the due list's execution reads the
// whole row.
std::vector<Terminlistenzeile> TerminlistenZeilen(const Datenspeicher& dm, Terminliste art, TDatum von,
                                                  TDatum bis) {
    const JournalFormat f = JournalFormatVon(dm);
    std::vector<Terminlistenzeile> zeilen;
    switch (art) {
    case Terminliste::Termin:
        zeilen.reserve(dm.terminbuchungen.Anzahl());
        for (const TBuchungObject& o : dm.terminbuchungen) {
            Terminlistenzeile z;
            z.nr = o.daten.nr;
            z.status = StatusVon(o.daten.datum);
            z.faellig = {"", "", o.daten.nr, true, 0, o.daten.datum, o.daten.konto1};
            zellenFuellen(dm, f, art, z, o.daten);
            zeilen.push_back(std::move(z));
        }
        break;
    case Terminliste::Rgm: {
        const Faelligkeiten fl(dm);
        zeilen.reserve(dm.rgmbuchungen.Anzahl());
        for (const TBuchungObject& o : dm.rgmbuchungen) {
            Terminlistenzeile z;
            z.nr = o.daten.nr;
            z.termin = false;
            const TDatum naechste = fl.Naechste(o.daten, false, o.daten.datum);
            z.status = StatusVon(naechste);
            z.faellig = {"", "", o.daten.nr, false, 0, naechste, o.daten.konto1};
            zellenFuellen(dm, f, art, z, o.daten, naechste);
            zeilen.push_back(std::move(z));
        }
        break;
    }
    case Terminliste::Faellig:
        for (Faelligzeile& fz : FaelligeBuchungen(dm, von, bis)) {
            const buchungstyp* b = satzVon(dm, fz.termin, fz.nr);
            // A due row whose record has vanished is dropped rather than shown empty.
            if (!b) continue;
            Terminlistenzeile z;
            z.nr = fz.nr;
            z.termin = fz.termin;
            z.status = StatusVon(fz.datum);
            z.faellig = std::move(fz);
            zellenFuellen(dm, f, art, z, *b);
            zeilen.push_back(std::move(z));
        }
        break;
    }
    return zeilen;
}

// The stable sort keeps rows with equal cells in their previous order; an empty list or a column
// beyond the first row's cells leaves the order unchanged.
void TerminlisteSortieren(std::vector<Terminlistenzeile>& zeilen, int spalte, bool absteigend) {
    if (zeilen.empty() || spalte < 0 || static_cast<std::size_t>(spalte) >= zeilen.front().zellen.size())
        return;
    const auto s = static_cast<std::size_t>(spalte);
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [&](const Terminlistenzeile& a, const Terminlistenzeile& b) {
                         const int v = vergleichen(a.zellen[s], b.zellen[s]);
                         return absteigend ? v > 0 : v < 0;
                     });
}

// New, copy, delete and execute need a file that is not write-protected; editing only needs a
// selection. Expired rows cannot be executed.
Terminknoepfe TerminlistenZustand(const Datenspeicher& dm, const Terminlistenzeile* auswahl) {
    Terminknoepfe k;
    const bool frei = !dm.schreibgeschuetzt;
    k.neu = frei;
    if (!auswahl) return k;
    k.bearbeiten = true;
    // A copy is a new record: not in a file opened write-protected.
    k.kopieren = frei;
    k.loeschen = frei;
    k.ausfuehren = frei && auswahl->status != Faelligstatus::Abgelaufen;
    return k;
}

// ---- Executing --------------------------------------------------------------------------------

std::optional<std::int32_t> ZeileAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, Terminliste art,
                                            const Terminlistenzeile& z) {
    switch (art) {
    case Terminliste::Termin:
        return TerminAusfuehren(dm, fragen, z.nr);
    case Terminliste::Rgm:
        return RgmAusfuehren(dm, fragen, z.nr);
    case Terminliste::Faellig:
        break;
    }
    return FaelligAusfuehren(dm, fragen, z.faellig);
}

// The due list is built once before booking. Each row asks and books as its own undo step; the
// first refused or failed row stops the run, and the rows booked so far are returned.
std::vector<Ausgefuehrt> FaelligeAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, TDatum von, TDatum bis) {
    std::vector<Ausgefuehrt> r;
    for (const Faelligzeile& z : FaelligeBuchungen(dm, von, bis)) {
        const auto nr = FaelligAusfuehren(dm, fragen, z);
        if (!nr) break;
        r.push_back({z, *nr});
    }
    return r;
}

// ---- The due list's range and statistics ------------------------------------------------------

FaelligAnsicht FaelligAnsichtLesen(const Datenspeicher& dm) {
    // Defaults to 15 days either side of today. Stored offsets beyond 1095 days back or 3650 ahead
    // fall back to 15; e.g. wert1 2000 gives 15. A negative offset is kept, so wert1 -10 starts
    // the range 10 days after today.
    FaelligAnsicht a;
    const TDatum heute = Heute();
    std::int32_t vor = 15, nach = 15;
    if (dm.nutzereinstellungen.Anzahl() > kSlotFaellig) {
        const nutzereinstellungentyp& n = dm.nutzereinstellungen[kSlotFaellig].daten;
        // Offsets out of all proportion (a damaged or foreign file) would put the range in another era.
        vor = std::abs(static_cast<std::int64_t>(n.wert1)) > 1095 ? 15 : n.wert1;
        nach = std::abs(static_cast<std::int64_t>(n.wert2)) > 3650 ? 15 : n.wert2;
        a.statistik = n.option1;
        a.brutto = n.option6;
    }
    a.von = heute - vor;
    a.bis = heute + nach;
    return a;
}

// Stores the range as offsets from today: von today-20 and bis today+30 give wert1 20 and wert2
// 30. A missing slot or unchanged values store nothing and report no change.
bool FaelligAnsichtSpeichern(Datenspeicher& dm, const FaelligAnsicht& a) {
    if (dm.nutzereinstellungen.Anzahl() <= kSlotFaellig) return false;
    const TDatum heute = Heute();
    const nutzereinstellungentyp& alt = dm.nutzereinstellungen[kSlotFaellig].daten;
    const auto vor = static_cast<std::int32_t>(heute - a.von),
               nach = static_cast<std::int32_t>(a.bis - heute);
    if (alt.wert1 == vor && alt.wert2 == nach && alt.option1 == a.statistik && alt.option6 == a.brutto)
        return false;
    nutzereinstellungentyp& n = dm.nutzereinstellungen.Bearbeiten(kSlotFaellig).daten;
    n.wert1 = vor;
    n.wert2 = nach;
    n.option1 = a.statistik;
    n.option6 = a.brutto;
    // The view settings travel with the data file, so the file has changed; no step to undo.
    dm.NebenaenderungMelden();
    return true;
}

// The account line needs a selected row dated today or later; the forecast is the balance at the
// row's date plus what is pending from the range start to that date. `farbe` is -1 when overdrawn,
// 1 otherwise, and stays unset without a forecast; the expected sums cover the whole range.
FaelligStatistik FaelligStatistikBerechnen(const Datenspeicher& dm, const Terminlistenzeile* zeile,
                                           const FaelligAnsicht& a) {
    const stammdatentyp& s = dm.stammdaten;
    auto geld = [&](Betragssumme w) { return BetragGruppiert(w, s.dezimalstellen) + " " + s.waehrung; };
    FaelligStatistik r;
    if (zeile) {
        const std::string pfad = KontoPfad(dm, zeile->faellig.konto);
        if (zeile->faellig.datum < Heute()) {
            r.kontoText = "Kontostand für " + pfad + " nicht berechenbar. Datum in Vergangenheit.";
        } else {
            const Betragssumme m = KontoStandPrognose(dm, zeile->faellig.konto, a.von, zeile->faellig.datum);
            const bool ueberzogen = m < Betragssumme{};
            r.kontoText =
                ueberzogen ? "Kontostand " + pfad + " evtl. überzogen um " : "Kontostand für " + pfad + ": ";
            r.kontoWert = geld(m);
            r.farbe = ueberzogen ? -1 : 1;
        }
    }
    const Erwartet e = ErwarteteSummen(dm, a.brutto, a.bis, a.von);
    r.einnahmenText = "zu erwartende " + s.einnahmenname;
    r.ausgabenText = "zu erwartende " + s.ausgabenname;
    r.einnahmen = geld(e.einnahmen);
    r.einnahmenReal = geld(e.einnahmenReal);
    r.ausgaben = geld(e.ausgaben);
    r.ausgabenReal = geld(e.ausgabenReal);
    return r;
}

// ---- Printing ---------------------------------------------------------------------------------

const char* TTerminlistenDruck::Titel() const {
    switch (art_) {
    case Terminliste::Termin:
        return "Terminbuchungen";
    case Terminliste::Rgm:
        return "Regelmäßige Buchungen";
    case Terminliste::Faellig:
        break;
    }
    return "Fällige Buchungen";
}

// Each head is one '|'-separated line matching a line of Zeilen; the third line appears only with
// VAT or cost centres, as in Zeilen.
std::vector<std::string> TTerminlistenDruck::Koepfe() const {
    if (art_ == Terminliste::Termin) return JournalDruckkoepfe(dm_);
    const bool mwst = dm_.stammdaten.mwstaktiv;
    const bool rgm = art_ == Terminliste::Rgm;
    std::vector<std::string> k;
    k.push_back(std::string(rgm ? "Name|Art|fällig|" : "Buchungsnr.|Art|Datum|") +
                (mwst ? "Brutto" : "Betrag") + "|Konto1|Buchungstext");
    k.push_back(std::string(rgm ? "erstmals fällig||Zyklus|" : "Belegnr.|||") + (mwst ? "Netto" : "") +
                "|Rubrik/Konto2|Bemerkung");
    if (mwst)
        k.emplace_back("||St.-satz|Steuer|Steuerkonto|Kostenstelle");
    else if (!dm_.kostenstellen.Leer())
        k.emplace_back("|||||Kostenstelle");
    return k;
}

// No record, no lines: BerichtErstellen then skips the row, separator included. The recurring list
// prints the window's next-due cell, so an expired booking shows "abgelaufen".
std::vector<std::string> TTerminlistenDruck::Zeilen(const Terminlistenzeile& z) const {
    const buchungstyp* b = satzVon(dm_, z.termin, z.nr);
    if (!b) return {};
    const JournalFormat f = JournalFormatVon(dm_);
    if (art_ == Terminliste::Termin) return JournalDruckzeilen(dm_, f, *b);
    auto t = [&](int spalte) { return ohneEndblanks(JournalText(dm_, f, *b, spalte)); };
    std::vector<std::string> r;
    if (art_ == Terminliste::Rgm) {
        r.push_back(b->name.str() + "|" + t(kSpArt) + "|" + z.zellen[3].text + "|" + t(kSpBrutto) + "|" +
                    t(kSpKonto1) + "|" + t(kSpText));
        r.push_back(DatumText(b->datum) + "||" + IntervallName(b->intervall) + "|" +
                    (f.mwst ? t(kSpNetto) : "") + "|" + t(kSpKonto2) + "|" + t(kSpBemerkung));
    } else {
        r.push_back(std::to_string(b->nr) + "|" + t(kSpArt) + "|" + DatumText(z.faellig.datum) + "|" +
                    t(kSpBrutto) + "|" + t(kSpKonto1) + "|" +
                    TextbausteinErsetzen(dm_, b->buchungstext.view(), z.faellig.datum));
        r.push_back(b->belegnr.str() + "|||" + (f.mwst ? t(kSpNetto) : "") + "|" + t(kSpKonto2) + "|" +
                    t(kSpBemerkung));
    }
    // The rate gets "%" only when not empty, and the tax account path only when Steuerkonto gives
    // a non-zero number.
    const std::string kstelle = KostenstellenName(dm_, b->kstelle);
    if (f.mwst) {
        const std::string satz = t(kSpSatz);
        const std::int32_t steuerkonto = Steuerkonto(dm_.stammdaten, *b);
        r.push_back("||" + (satz.empty() ? satz : satz + "%") + "|" + t(kSpSteuer) + "|" +
                    (steuerkonto ? KontoPfad(dm_, steuerkonto) : std::string()) + "|" + kstelle);
    } else if (f.kostenstellen) {
        r.push_back("|||||" + kstelle);
    }
    return r;
}

void TTerminlistenDruck::BerichtErstellen(Seitendrucker& p) {
    // Each list kind keeps its own print settings slot.
    const int slot = art_ == Terminliste::Termin ? kSlotTermin
                     : art_ == Terminliste::Rgm  ? kSlotRgm
                                                 : kSlotFaellig;
    e_ = DruckeinstellungVon(dm_, slot);
    BerichtVorbereiten(p, e_, dm_.stammdaten);
    p.Title = Titel();
    // The first column's width follows a sample text: twelve wide letters for the recurring list's
    // names, "Buchungsnr." plus margin otherwise.
    const std::string erste = art_ == Terminliste::Rgm ? "WWWWWWWWWWWW" : "Buchungsnr.WW";
    const std::vector<double> w =
        Spaltenbreiten(p, {erste, "storn.WW", "99.99.9999WW", "-999.999.999,99WW"}, 2);
    spalten_ = {{"", "links", w[0]},        {"", "links", w[1]}, {"", "links", w[2]},
                {"", "rechts", w[3], true}, {"", "links", w[4]}, {"", "links", w[5]}};
    const Betragsdruck betraege = BetragsdruckVon(e_, dm_.einstellungen);
    // Setting `titel_` makes the next SeitenKopf print the title block; SeitenKopf clears it.
    titel_ = true;
    p.WordWrap = true;
    p.StartReport();
    for (const Terminlistenzeile& z : zeilen_) {
        const std::vector<std::string> zeilen = Zeilen(z);
        if (zeilen.empty()) continue;
        for (const std::string& t : zeilen)
            Berichtszeile(p, e_, spalten_, betraege, t);
        // An empty row separates the lines of one record from the next.
        p.WriteRow("|||||");
    }
    p.FinishReport();
}

// The title block appears once, the column heads on every page; only the due list names its date
// range.
void TTerminlistenDruck::SeitenKopf(Seitendrucker& p) {
    if (titel_) {
        const std::string bereich =
            art_ == Terminliste::Faellig ? DatumText(von_) + " bis " + DatumText(bis_) : std::string();
        Titelblock(p, e_, Titel(), dm_.stammdaten.bezeichnung, bereich, dm_.stammdaten.waehrung);
    }
    titel_ = false;
    Spaltenkoepfe(p, e_, spalten_, Koepfe());
}

// The names the command line uses for the three lists; any other name gives nothing.
std::optional<Terminliste> TerminlistenArt(std::string_view name) {
    if (name == "scheduled") return Terminliste::Termin;
    if (name == "recurring") return Terminliste::Rgm;
    if (name == "due") return Terminliste::Faellig;
    return std::nullopt;
}

std::unique_ptr<TTerminlistenDruck> TerminlistenBericht(const Datenspeicher& dm, Terminliste art,
                                                        std::optional<TDatum> von,
                                                        std::optional<TDatum> bis) {
    // Missing `von` or `bis` come from the due list's stored range, and the range used is passed
    // on for the title block.
    const FaelligAnsicht a = FaelligAnsichtLesen(dm);
    const TDatum v = von.value_or(a.von), b = bis.value_or(a.bis);
    std::vector<Terminlistenzeile> zeilen = TerminlistenZeilen(dm, art, v, b);
    // Sorted ascending by the kind's default column before printing.
    TerminlisteSortieren(zeilen, TerminVorgabespalte(art), false);
    return std::make_unique<TTerminlistenDruck>(dm, art, std::move(zeilen), v, b);
}

} // namespace kontorix

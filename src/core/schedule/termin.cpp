/*
 * Turns scheduled and recurring bookings into real bookings, finds the due dates of recurring ones
 * and builds the due list and its projections from them. Faelligkeiten takes a snapshot of the
 * keys of every booking made so far, so Naechste can skip occurrences already booked; Termine
 * repeats Naechste over a range, and FaelligeBuchungen and the projections build on Termine. The
 * executing functions ask for confirmation, open one undo step and append through BuchungAnfuegen;
 * a scheduled booking is then deleted, while a recurring one stays and the new booking's key marks
 * that occurrence as booked.
 */
#include "schedule/termin.h"

#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/zeitraeume.h"
#include "evaluations/salden.h"
#include "masterdata/textbausteine.h"
#include "schedule/terminlisten.h"

#include <algorithm>
#include <cstdio>

namespace kontorix {

// Values 0 to 5 pick a name; every other value, negative ones included, gives the text "-1".
std::string IntervallName(std::int32_t intervall) {
    static constexpr const char* kNamen[] = {"monatlich",    "zweimonatlich", "vierteljährlich",
                                             "halbjährlich", "jährlich",      "frei"};
    if (intervall < 0 || intervall > 5) return "-1";
    return kNamen[intervall];
}

// Adding 7 keeps the result non-negative for dates before day 0, where % can be negative. Day 0
// gives (0+7+5)%7 = 5, Saturday; day 2 gives 0, Monday; day -1 gives 4, Friday.
int Wochentag(TDatum d) {
    // day 0 (30.12.1899) was a Saturday
    return static_cast<int>(((d % 7) + 7 + 5) % 7);
}

// The key set is not updated later, so an instance only answers correctly while no booking is
// added.
Faelligkeiten::Faelligkeiten(const Datenspeicher& dm) : dm_(dm), spannenAnfang_(SpannenAnfang(dm)) {
    for (const auto& b : dm.buchungen)
        if (!b.daten.kennung.empty()) gebucht_.insert(b.daten.kennung.str());
}

TDatum Faelligkeiten::Naechste(const buchungstyp& r, bool roh, TDatum ab) const {
    // The lower bound is the start of the booking span, or 5 days before the stored next due date
    // when that date is earlier; e.g. span start 1000 and stored date 900 give 895.
    TDatum untergrenze = spannenAnfang_;
    if (auto n = DatumLesen(r.naechstfaellig.view()); n && *n < untergrenze) untergrenze = *n - 5;
    if (!r.unbegrenzt && ab > r.endedatum) return 0;
    // A booking with no month ticked never falls due; without this the search would not end.
    if (std::none_of(r.monate.begin(), r.monate.end(), [](bool m) { return m; })) return 0;
    // A missing or invalid first date has no occurrences.
    if (r.datum <= 0) return 0;
    const Kalendertag erst = KalendertagVon(r.datum);
    // Every candidate keeps the first date's day of the month; only month and year advance.
    const int tag = erst.tag;
    int monat = erst.monat, jahr = erst.jahr;
    TDatum c = r.datum;
    const std::string schluessel = r.kennung.str();
    // A candidate counts if it is on or after `ab`, above the lower bound (the first date may
    // equal it, later ones must exceed it), in a ticked month, and has no booking under its key
    // yet.
    auto angenommen = [&](TDatum kand, bool erster) {
        if (kand < ab || (erster ? kand < untergrenze : kand <= untergrenze)) return false;
        if (!r.monate[static_cast<std::size_t>(KalendertagVon(kand).monat - 1)]) return false;
        return !gebucht_.contains(RgmBuchungsKennung(schluessel, kand));
    };
    bool erster = true;
    // Steps month by month from the first date; the ticked months, not `intervall`, decide the
    // cycle. With January, April, July and October ticked, first date 15.1. and `ab` 1.3., the
    // candidates 15.1., 15.2. and 15.3. are rejected and 15.4. is returned.
    while (!angenommen(c, erster)) {
        erster = false;
        NachMonat(monat, jahr);
        c = Datum(tag, monat, jahr);
        // beyond the calendar or the end date nothing can fall due any more
        if (c == 0 || (!r.unbegrenzt && c > r.endedatum)) return 0;
    }
    // The shift runs after the raw date is found: Saturday (5) moves 2 days, Sunday (6) 1 day,
    // both to Monday.
    if (!roh && dm_.stammdaten.wochenendverschieben) {
        const int w = Wochentag(c);
        if (w == 6)
            c += 1;
        else if (w == 5)
            c += 2;
    }
    // The weekend shift can push the date past the end date, so it is checked again.
    if (!r.unbegrenzt && c > r.endedatum) return 0;
    return c;
}

// Each search starts the day after the last date found, so the loop advances at least one day per
// occurrence and ends at 0 or past `bis`.
std::vector<TDatum> Faelligkeiten::Termine(const buchungstyp& r, TDatum von, TDatum bis) const {
    std::vector<TDatum> t;
    for (TDatum d = Naechste(r, false, von); d != 0 && d <= bis; d = Naechste(r, false, d + 1))
        if (d >= von && d > 0) t.push_back(d);
    return t;
}

// Builds the key set anew on every call.
TDatum NaechsteFaelligkeit(const Datenspeicher& dm, const buchungstyp& r, bool roh, TDatum ab) {
    return Faelligkeiten(dm).Naechste(r, roh, ab);
}

namespace {

// Goes through FrageMitSchalter with the `meldungbuchung` setting; only a Yes answer books.
bool buchenBestaetigt(Datenspeicher& dm, IRueckfragen& fragen) {
    Meldungsanfrage f;
    f.text = kFrageBuchung;
    f.typ = MeldungsTyp::Bestaetigung;
    f.knoepfe = knopf::Ja | knopf::Nein;
    return FrageMitSchalter(fragen, dm.einstellungen.meldungbuchung, f) == mrJa;
}

// Expands text blocks for the booking's date, so callers set the date before calling this.
void textbausteineErsetzen(const Datenspeicher& dm, buchungstyp& b) {
    if (!dm.einstellungen.textbaustein) return;
    b.buchungstext = TextbausteinErsetzen(dm, b.buchungstext.view(), b.datum);
    b.bemerkung = TextbausteinErsetzen(dm, b.bemerkung.view(), b.datum);
}

/// A booking made from a recurring booking keeps its booking fields, not its recurrence.
buchungstyp ausRgm(const buchungstyp& r) {
    buchungstyp b = r;
    b.name = "";
    b.naechstfaellig = "";
    b.monate = {};
    b.intervall = 0;
    b.unbegrenzt = true;
    b.endedatum = 0;
    return b;
}

// Takes today's date unless the master data keep the scheduled date; the scheduled booking is
// deleted only once the append has succeeded. The caller opens the undo step.
std::optional<std::int32_t> terminBuchen(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr,
                                         bool kennungLeeren) {
    const auto* t = dm.terminbuchungen.NachNr(nr);
    if (!t) return std::nullopt;
    buchungstyp b = t->daten;
    if (!dm.stammdaten.terminfaelligkeitsdatum) b.datum = Heute();
    if (kennungLeeren) b.kennung = "";
    textbausteineErsetzen(dm, b);
    const auto neu = BuchungAnfuegen(dm, std::move(b));
    if (!neu) return std::nullopt;
    TerminLoeschen(dm, fragen, nr, false);
    return neu;
}

} // namespace

std::optional<std::int32_t> TerminAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr) {
    // Checks the number before asking, so an unknown number raises no question.
    if (!dm.terminbuchungen.Enthaelt(nr) || !buchenBestaetigt(dm, fragen)) return std::nullopt;
    // Booked and removed together: one undo takes both back.
    const Datenspeicher::Schrittklammer schritt(dm, "Terminbuchung ausführen");
    return terminBuchen(dm, fragen, nr, false);
}

std::optional<std::int32_t> RgmAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr) {
    const auto* r = dm.rgmbuchungen.NachNr(nr);
    if (!r) return std::nullopt;
    // `e` is the shifted date used to book, `u` the raw date put into the key, because Naechste
    // compares keys against raw candidates; storing the shifted date would leave the occurrence
    // due.
    const Faelligkeiten f(dm);
    const TDatum e = f.Naechste(r->daten, false, r->daten.datum);
    const TDatum u = f.Naechste(r->daten, true, r->daten.datum);
    // The question comes only when both dates exist; an expired booking is refused silently.
    if (e == 0 || u == 0 || !buchenBestaetigt(dm, fragen)) return std::nullopt;
    const Datenspeicher::Schrittklammer schritt(dm, "Regelmäßige Buchung ausführen");
    buchungstyp b = ausRgm(r->daten);
    b.datum = dm.stammdaten.rgmfaelligkeitsdatum ? e : Heute();
    b.kennung = RgmBuchungsKennung(r->daten.kennung.view(), u);
    textbausteineErsetzen(dm, b);
    // A receipt number is proposed only with automatic numbering on, an empty field and no
    // transfer; income takes the income number, everything else the expense number.
    if (dm.stammdaten.belegnrautomatisch && b.belegnr.empty() && b.typ != kUmbuchung) {
        const Belegnummern n = BelegnummernVorschlagen(dm);
        b.belegnr = b.typ == kEinnahme ? n.einnahme : n.ausgabe;
    }
    return BuchungAnfuegen(dm, std::move(b));
}

// Keys are "yyyymmdd-n" with n 0 for scheduled rows and 1, 2, ... per recurring booking. A
// scheduled booking 12 on 5.3.2024 gives "20240305-0" and "00012-0"; the third occurrence of
// recurring booking 7 on 1.4.2024 gives "20240401-3" and "00007-3".
std::vector<Faelligzeile> FaelligeBuchungen(const Datenspeicher& dm, TDatum von, TDatum bis) {
    std::vector<Faelligzeile> z;
    auto datumSchluessel = [](TDatum d) {
        const Kalendertag k = KalendertagVon(d);
        char s[16];
        std::snprintf(s, sizeof s, "%04d%02d%02d", k.jahr, k.monat, k.tag);
        return std::string(s);
    };
    auto beschriftung = [](std::int32_t nr, int n) {
        char s[32];
        std::snprintf(s, sizeof s, "%05d-%d", static_cast<int>(nr), n);
        return std::string(s);
    };
    // Scheduled bookings count by their own date, with no weekend shift.
    for (const auto& t : dm.terminbuchungen) {
        const buchungstyp& b = t.daten;
        if (b.datum < von || b.datum > bis) continue;
        z.push_back(
            {datumSchluessel(b.datum) + "-0", beschriftung(b.nr, 0), b.nr, true, 0, b.datum, b.konto1});
    }
    const Faelligkeiten f(dm);
    for (const auto& r : dm.rgmbuchungen) {
        int n = 0;
        for (TDatum d : f.Termine(r.daten, von, bis)) {
            ++n;
            z.push_back({datumSchluessel(d) + "-" + std::to_string(n), beschriftung(r.daten.nr, n),
                         r.daten.nr, false, n, d, r.daten.konto1});
        }
    }
    // The list is sorted by key text and puts a new entry before its equals.
    std::reverse(z.begin(), z.end());
    // Equal keys occur when two recurring bookings have their n-th occurrence on the same day; the
    // reversal puts later-added rows first among them.
    std::stable_sort(z.begin(), z.end(), [](const Faelligzeile& a, const Faelligzeile& b) {
        return a.schluessel < b.schluessel;
    });
    return z;
}

namespace {

/// The booking effect rule without the cancelled test: projections take every scheduled booking.
Betragssumme wirkung(const buchungstyp& b, std::int32_t konto, std::int32_t v) {
    return WirkungAufKonto(b, konto, v);
}

// Calls `f` once per scheduled booking dated in the range and once per occurrence of each
// recurring booking, always with the recurring record itself, so each occurrence adds the record's
// full amounts.
template <class F> void vorgemerkte(const Datenspeicher& dm, TDatum von, TDatum bis, F&& f) {
    for (const auto& t : dm.terminbuchungen)
        if (t.daten.datum >= von && t.daten.datum <= bis) f(t.daten);
    const Faelligkeiten fl(dm);
    for (const auto& r : dm.rgmbuchungen)
        for (std::size_t n = fl.Termine(r.daten, von, bis).size(); n > 0; --n)
            f(r.daten);
}

} // namespace

// The pending bookings' effects come on top of the balance at `bis`, with the master data's
// expense sign.
Betragssumme KontoStandPrognose(const Datenspeicher& dm, std::int32_t konto, TDatum von, TDatum bis) {
    Betragssumme s = KontoStandAm(dm, konto, bis);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    vorgemerkte(dm, von, bis, [&](const buchungstyp& b) { s += wirkung(b, konto, v); });
    return s;
}

// Takes `bis` before `von`. With a negative expense sign, expense amounts are negated before
// classifying: an expense of gross 50 gives gv = -50, which is not above zero, so -50 goes to the
// expense sums. An income whose gross is not positive counts as expense; transfers add to the sums
// with transfers only, w to income and the signed value to expenses.
Erwartet ErwarteteSummen(const Datenspeicher& dm, bool brutto, TDatum bis, TDatum von) {
    Erwartet e;
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    vorgemerkte(dm, von, bis, [&](const buchungstyp& b) {
        const Betragssumme g = BetragOderNull(b.brutto);
        const Betragssumme w = brutto ? g : Betragssumme(BetragOderNull(b.netto));
        const Betragssumme wv = v < 0 ? -w : w;
        const Betragssumme gv = v < 0 ? -g : g;
        switch (b.typ) {
        case kEinnahme:
            if (g > Betragssumme{}) {
                e.einnahmen += w;
                e.einnahmenReal += w;
            } else {
                e.ausgaben += w;
                e.ausgabenReal += w;
            }
            break;
        case kAusgabe:
            if (gv > Betragssumme{}) {
                e.einnahmen += wv;
                e.einnahmenReal += wv;
            } else {
                e.ausgaben += wv;
                e.ausgabenReal += wv;
            }
            break;
        case kUmbuchung:
            e.einnahmen += w;
            e.ausgaben += wv;
            break;
        default:
            break;
        }
    });
    return e;
}

// A scheduled row clears its key before booking. A recurring row searches raw dates from 3 days
// before the shown date, so a weekend-shifted date is traced back: shown Monday 8th, search from
// the 5th finds Saturday 6th, whose key then marks it booked.
std::optional<std::int32_t> FaelligAusfuehren(Datenspeicher& dm, IRueckfragen& fragen,
                                              const Faelligzeile& z) {
    if (z.termin) {
        if (!dm.terminbuchungen.Enthaelt(z.nr) || !buchenBestaetigt(dm, fragen)) return std::nullopt;
        const Datenspeicher::Schrittklammer schritt(dm, "Fällige Buchung ausführen");
        return terminBuchen(dm, fragen, z.nr, true);
    }
    const auto* r = dm.rgmbuchungen.NachNr(z.nr);
    if (!r || !buchenBestaetigt(dm, fragen)) return std::nullopt;
    const TDatum f = NaechsteFaelligkeit(dm, r->daten, true, z.datum - 3);
    if (f == 0) return std::nullopt;
    const Datenspeicher::Schrittklammer schritt(dm, "Fällige Buchung ausführen");
    buchungstyp b = ausRgm(r->daten);
    b.datum = dm.stammdaten.rgmfaelligkeitsdatum ? z.datum : Heute();
    b.kennung = RgmBuchungsKennung(r->daten.kennung.view(), f);
    textbausteineErsetzen(dm, b);
    return BuchungAnfuegen(dm, std::move(b));
}

// 0 reads as expired, other dates compare with today.
std::string Faelligkeitsstatus(TDatum datum) {
    return StatusText(StatusVon(datum));
}

} // namespace kontorix

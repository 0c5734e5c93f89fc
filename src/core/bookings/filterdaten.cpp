/*
 * Serves stored filter records (`buchungstyp` in `dm.filter`) to the list, the dialog and the
 * printer, and turns dialog input back into a record. A record goes to the dialog through
 * FilterformularVon and comes back through FilterformularUebernehmen, which checks the fields in
 * dialog order. FilterZeile builds one set of cells that both the list and the two print lines of
 * FilterDruckzeilen use. FilterVerschieben is the only function here that changes the list, and it
 * reports through `dm.Aenderungsmeldung`. FilterBuchungen finds a filter by name, turns it into a
 * query with FilterZuAbfrage and returns the journal rows it selects.
 */
#include "bookings/filterdaten.h"

#include "basis/datum.h"
#include "basis/textcodec.h"
#include "bookings/abfrage.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/journal.h"
#include "bookings/zeitraeume.h"
#include "masterdata/stammberichte.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace kontorix {

namespace {

// Indexed by `kontenauswahl` 0..3 and by the absolute `rubrikenauswahl` minus one, because the
// stored category value runs 1..4 and its sign records whether transfers are included.
const char* const kKontenarten[] = {"Alle Konten", "Bestandskonten", "Sparkonten", "Freie Wahl"};
const char* const kRubrikenarten[] = {"Alle Rubriken", "Einnahmen", "Ausgaben", "Freie Wahl"};

// "mmm yyyy"; cut by bytes, "März" would lose half its umlaut.
std::string MonatKurz(TDatum d) {
    // Indexed by month minus one; a day whose month falls outside 1..12 yields an empty text
    // rather than reading past the table.
    static constexpr const char* kKurz[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                            "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    const Kalendertag t = KalendertagVon(d);
    if (t.monat < 1 || t.monat > 12) return {};
    return std::string(kKurz[t.monat - 1]) + " " + std::to_string(t.jahr);
}

// Kinds 3 and 4 take their year or month from `datum`, and kind 5 shows both stored dates; any
// other value gives an empty cell.
std::string Zeitraumtext(const buchungstyp& f) {
    switch (f.zeitraumart) {
    case 0:
        return kGesamterZeitraum;
    case 1:
        return "Aktuelles Jahr";
    case 2:
        return "Aktueller Monat";
    case 3:
        return std::to_string(KalendertagVon(f.datum).jahr);
    case 4:
        return MonatKurz(f.datum);
    case 5:
        return DatumText(f.datum) + "-" + DatumText(f.endedatum);
    default:
        return {};
    }
}

// A bound of the amount range as the list shows it; an open bound (the largest amount a booking can
// have) shows nothing.
std::string Betragsgrenze(std::string_view text, const char* offen) {
    // An unreadable text, the open marker itself, or a magnitude at or beyond `kFeldGrenze` all
    // count as open and leave the cell empty.
    const auto b = BetragLesen(text);
    if (!b || text == offen || b->einheiten() >= Betrag::kFeldGrenze ||
        b->einheiten() <= -Betrag::kFeldGrenze)
        return {};
    return BetragGruppiert(*b, 2);
}

std::string Bereich(const std::string& von, const std::string& bis, bool gesetzt) {
    // For example, `nrvon` 12 and `nrbis` 40 give "12-40"; with `nrvon` 0 the cell stays empty
    // whatever `nrbis` holds.
    return gesetzt ? von + "-" + bis : std::string();
}

std::string Nummer4(std::int32_t n) {
    if (n == 0) return {};
    char puffer[16];
    // `%04d` sets only a minimum width, so 7 shows as "0007" and 12345 stays "12345".
    std::snprintf(puffer, sizeof puffer, "%04d", n);
    return puffer;
}

// An amount as the dialog shows it: the file's decimals, thousands dots.
std::string BetragAnzeige(const Datenspeicher& dm, std::string_view text) {
    // Uses no decimals when the file has none, otherwise two.
    return BetragGruppiert(BetragOderNull(text), dm.stammdaten.dezimalstellen == 0 ? 0 : 2);
}

// An amount typed into the dialog: thousands dots are the display's, not a decimal point.
std::optional<Betrag> BetragEingabe(std::string text) {
    // Every dot and space is removed before parsing, so "1.234,50" is read as "1234,50".
    std::erase(text, '.');
    std::erase(text, ' ');
    return BetragLesen(text);
}

// Trims spaces only. Empty text means an open bound and returns 0. A sign other than minus,
// trailing characters, overflow or a negative value return nothing, while " 0042 " gives 42.
std::optional<std::int32_t> NummerEingabe(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return 0;
    std::int32_t n = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (fehler != std::errc{} || ende != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

// Only chart entries of these kinds may end up in a filter's selection list.
bool IstKonto(std::int32_t art) {
    return art == kArtBestandskonto || art == kArtSparkonto;
}
bool IstRubrik(std::int32_t art) {
    return art == kArtEinnahmeRubrik || art == kArtAusgabeRubrik;
}

} // namespace

const std::array<const char*, kFilterSpalten> kFilterKoepfe = {
    "Name",          "Zeitraum",  "Betrag von",  "Betrag bis", "Kontoauswahl",
    "Rubrikauswahl", "Buchg.-Nr", "Belegnummer", "B.-text",    "Bemerkung"};

std::array<std::string, kFilterSpalten> FilterZeile(const buchungstyp& f) {
    // The absolute value is used so the cell names the same category kind whether or not transfers
    // are included.
    const std::int32_t rubriken = std::abs(f.rubrikenauswahl);
    return {f.name.str(),
            Zeitraumtext(f),
            Betragsgrenze(f.brutto.view(), kBetragVonOffen),
            Betragsgrenze(f.betragbis.view(), kBetragBisOffen),
            f.kontenauswahl >= 0 && f.kontenauswahl <= 3 ? kKontenarten[f.kontenauswahl] : "",
            rubriken >= 1 && rubriken <= 4 ? kRubrikenarten[rubriken - 1] : "",
            Bereich(std::to_string(f.nrvon), std::to_string(f.nrbis), f.nrvon != 0),
            Bereich(f.belegnr.str(), f.belegnrbis.str(), !f.belegnr.str().empty()),
            f.buchungstext.str(),
            f.bemerkung.str()};
}

// On a write-protected file only editing stays available. Once the list reaches 999 filters, New
// is off and the hint is set even when nothing is selected. A selection past the end counts as
// none.
FilterKnoepfe FilterZustand(const Datenspeicher& dm, std::optional<std::size_t> auswahl) {
    FilterKnoepfe k;
    const bool frei = !dm.schreibgeschuetzt;
    const bool grenze = dm.filter.Anzahl() >= kFilterGrenze;
    k.neu = frei && !grenze;
    if (grenze) k.hinweis = kFilterGrenzMeldung;
    if (!auswahl || *auswahl >= dm.filter.Anzahl()) return k;
    k.bearbeiten = true;
    k.loeschen = frei;
    k.nachOben = frei && *auswahl > 0;
    k.nachUnten = frei && *auswahl + 1 < dm.filter.Anzahl();
    return k;
}

bool FilterVerschieben(Datenspeicher& dm, std::size_t pos, bool nachOben) {
    if (pos >= dm.filter.Anzahl()) return false;
    // The edge test comes before the move so that position 0 never computes `pos - 1`.
    if (nachOben ? pos == 0 : pos + 1 >= dm.filter.Anzahl()) return false;
    dm.filter.Verschieben(pos, nachOben ? pos - 1 : pos + 1);
    dm.Aenderungsmeldung("Filter verschieben");
    return true;
}

bool FilterNameVergeben(const Datenspeicher& dm, std::string_view name, std::int32_t nr,
                        bool suchEintragReserviert) {
    // Matching skips the filter's own number, so saving a filter under its unchanged name does not
    // clash with itself.
    if (suchEintragReserviert && gleichOhneGross(name, kSuchEintrag)) return true;
    return std::any_of(dm.filter.begin(), dm.filter.end(), [&](const TBuchungObject& o) {
        return o.daten.nr != nr && gleichOhneGross(o.daten.name.str(), name);
    });
}

buchungstyp SuchFilter() {
    buchungstyp f = NeuerFilter();
    f.nr = kSuchFilter;
    f.name = kSuchEintrag;
    return f;
}

// ---- Filter dialog --------------------------------------------------------------------------------

Filterformular FilterformularVon(const Datenspeicher& dm, const buchungstyp& f) {
    Filterformular e;
    e.name = f.name.str();
    // Out-of-range kinds are clamped, so a stored 9 opens as 5.
    e.zeitraumart = std::clamp(f.zeitraumart, 0, 5);
    const TDatum heute = Heute();
    // With no stored date, the month and year pickers start at today.
    const TDatum stichtag = f.datum > 0 ? f.datum : heute;
    e.monat = stichtag;
    e.jahr = KalendertagVon(stichtag).jahr;
    const bool frei = f.zeitraumart == 5;
    e.von = DatumText(frei ? f.datum : heute);
    e.bis = DatumText(frei ? f.endedatum : heute);
    e.kontenart = std::clamp(f.kontenauswahl, 0, 3);
    // A stored ±1..4 becomes 0..3; a stored 0 clamps to 1 and so opens as "all".
    e.rubrikenart = std::clamp(std::abs(f.rubrikenauswahl), 1, 4) - 1;
    e.umbuchungen = f.rubrikenauswahl < 0;
    // The sign is stripped before parsing and put back afterwards; entries that cannot be read are
    // dropped.
    for (const std::string& s : f.auswahlliste.eintraege())
        if (auto n = NummerEingabe(s.starts_with('-') ? std::string_view(s).substr(1) : std::string_view(s)))
            e.gewaehlt.push_back(s.starts_with('-') ? -*n : *n);
    e.text = f.buchungstext.str();
    e.bemerkung = f.bemerkung.str();
    e.betragVon = BetragAnzeige(dm, f.brutto.str());
    e.betragBis = BetragAnzeige(dm, f.betragbis.str());
    e.nrVon = Nummer4(f.nrvon);
    e.nrBis = Nummer4(f.nrbis);
    e.belegVon = f.belegnr.str();
    e.belegBis = f.belegnrbis.str();
    e.storno = std::clamp(f.stornoauswahl, 0, 2);
    return e;
}

std::optional<FilterFehler> FilterformularUebernehmen(const Datenspeicher& dm, const Filterformular& e,
                                                      buchungstyp& f) {
    using Feld = FilterFehler::Feld;
    // A name of only spaces is refused before anything is written, so `f` stays untouched.
    if (e.name.find_first_not_of(' ') == std::string::npos)
        return FilterFehler{"Bezeichnung darf nicht leer sein!", Feld::Name};
    f.name = e.name;

    std::optional<FilterFehler> fehler;
    f.zeitraumart = std::clamp(e.zeitraumart, 0, 5);
    const Kalendertag monat = KalendertagVon(e.monat);
    switch (f.zeitraumart) {
    // Kinds 3 and 4 store the first day of the chosen year or month with no end date. Kinds 0–2
    // clear both dates because they are measured from today.
    case 3:
        f.datum = Datum(1, 1, e.jahr);
        f.endedatum = 0;
        break;
    case 4:
        f.datum = Datum(1, monat.monat, monat.jahr);
        f.endedatum = 0;
        break;
    case 5: {
        const auto von = DatumAusText(e.von), bis = DatumAusText(e.bis);
        if (!von || !bis) {
            // The remaining fields are still taken, so that the dialog shows them again as typed.
            fehler = FilterFehler{"Datum darf nicht leer sein!", Feld::Von};
            break;
        }
        // A reversed range is stored in order.
        f.datum = std::min(*von, *bis);
        f.endedatum = std::max(*von, *bis);
        break;
    }
    default:
        f.datum = 0;
        f.endedatum = 0;
        break;
    }

    f.kontenauswahl = std::clamp(e.kontenart, 0, 3);
    const std::int32_t rubriken = std::clamp(e.rubrikenart, 0, 3) + 1;
    f.rubrikenauswahl = e.umbuchungen ? -rubriken : rubriken;
    // Ticks for ids that are not accounts or categories in the chart are dropped, and a number
    // ticked twice yields one entry.
    std::vector<std::string> ids;
    for (const TKontoObject& o : dm.konten) // in chart order, whatever order the ticks came in
        if ((IstKonto(o.daten.art) || IstRubrik(o.daten.art)) &&
            std::find(e.gewaehlt.begin(), e.gewaehlt.end(), o.daten.nr) != e.gewaehlt.end())
            ids.push_back(std::to_string(o.daten.nr));
    f.auswahlliste.eintraege() = std::move(ids);
    f.buchungstext = e.text;
    f.bemerkung = e.bemerkung;

    // Skipped once a date error exists, so `nrvon` and `nrbis` keep their old values. For example,
    // 50 and 10 are stored as 10..50, while a `nrbis` of 0 stays open and is never swapped.
    if (!fehler) {
        const auto nrVon = NummerEingabe(e.nrVon), nrBis = NummerEingabe(e.nrBis);
        if (!nrVon)
            fehler = FilterFehler{"Ungültige Buchungsnummer!", Feld::NrVon};
        else if (!nrBis)
            fehler = FilterFehler{"Ungültige Buchungsnummer!", Feld::NrBis};
        else {
            f.nrvon = *nrVon;
            f.nrbis = *nrBis;
            if (f.nrbis != 0 && f.nrbis < f.nrvon) std::swap(f.nrvon, f.nrbis);
        }
    }
    // Skipped after an earlier refusal.
    if (!fehler) {
        const bool vonLeer = e.betragVon.find_first_not_of(' ') == std::string::npos;
        const bool bisLeer = e.betragBis.find_first_not_of(' ') == std::string::npos;
        // An empty "von" is zero. An empty "bis", like a typed zero, is null and is stored as the
        // open marker.
        const auto von = vonLeer ? std::optional<Betrag>(Betrag{}) : BetragEingabe(e.betragVon);
        const auto bis = bisLeer ? std::optional<Betrag>(Betrag{}) : BetragEingabe(e.betragBis);
        if (!von)
            fehler = FilterFehler{"Ungültiger Betrag!", Feld::BetragVon};
        else if (!bis)
            fehler = FilterFehler{"Ungültiger Betrag!", Feld::BetragBis};
        else {
            std::string vonText = vonLeer ? "0,00" : BetragKurztext(*von);
            std::string bisText = bis->null() ? kBetragBisOffen : BetragKurztext(*bis);
            // The texts are exchanged only for a closed range: "von" 100 with "bis" 20 stores 20
            // as the lower bound and 100 as the upper one.
            if (!bis->null() && *bis < *von) std::swap(vonText, bisText);
            f.brutto = vonText;
            f.betragbis = bisText;
        }
    }
    // The voucher range and cancelled state come after the checks, so they are stored even when a
    // field was refused.
    f.belegnr = e.belegVon;
    f.belegnrbis = e.belegBis;
    f.stornoauswahl = std::clamp(e.storno, 0, 2);
    // Only the first refusal is returned.
    return fehler;
}

std::string FilterZeitraumHinweis(const Datenspeicher& dm, int zeitraumart) {
    const Kalendertag heute = KalendertagVon(Heute());
    switch (zeitraumart) {
    case 0: {
        // Kind 0 labels the whole span by the names of the last and first entries of the month
        // list, or shows nothing when the list is empty.
        const std::vector<MonatsDatenTyp> monate = MonatsListe(dm, -1, -1, Heute());
        if (monate.empty()) return {};
        return monate.back().bezeichnung + " bis " + monate.front().bezeichnung;
    }
    case 1:
        return std::to_string(heute.jahr);
    case 2:
        // `heute.monat` is assumed to be 1..12 here; it indexes the month names directly.
        return std::string(kMonatsnamen[static_cast<std::size_t>(heute.monat - 1)]) + " " +
               std::to_string(heute.jahr);
    default:
        return {};
    }
}

// ---- Printing ------------------------------------------------------------------------------------

std::vector<std::string> FilterDruckzeilen(const buchungstyp& f) {
    const auto z = FilterZeile(f);
    // The first line takes the "von" cells and the second the "bis" cells. The second starts with
    // two empty cells so each "bis" value prints under its "von" value.
    return {z[0] + "|" + z[1] + "|" + z[2] + "|" + z[4] + "|" + z[6] + "|" + z[8],
            "||" + z[3] + "|" + z[5] + "|" + z[7] + "|" + z[9]};
}

void TFilterDruck::BerichtErstellen(Seitendrucker& p) {
    Einrichten(p);
    // Column widths are measured from sample texts sized for the widest expected content.
    const std::vector<double> w = Spaltenbreiten(
        p, {"WWWWWWWW", " 33.22.9999-33.22.9999  ", "-999.999.999,99   ", "KKKKKKKKKKKKKK"}, 2);
    spalten_ = {{"", "links", w[0]}, {"", "links", w[1]}, {"", "rechts", w[2]},
                {"", "links", w[3]}, {"", "links", w[4]}, {"", "links", w[5]}};
    Beginnen(p);
    bool erster = true;
    for (const TBuchungObject& o : dm_.filter) {
        // Prints an empty six-cell row between filters, but not before the first one.
        if (!erster) p.WriteRow("|||||");
        erster = false;
        for (const std::string& z : FilterDruckzeilen(o.daten))
            Zeile(p, z);
    }
    p.FinishReport();
}

std::vector<std::string> TFilterDruck::Koepfe() const {
    // The two heading lines follow the same cell order as FilterDruckzeilen.
    return {"Name|Zeitraum|Betrag von|Kontenart|Buchungsnr.|Buchungstext",
            "||Betrag bis|Rubrikart|Belegnr.|Bemerkung"};
}

const buchungstyp* FilterNachName(const Datenspeicher& dm, std::string_view name) {
    // When names differ only in letter case, the first match in list order wins.
    for (const TBuchungObject& o : dm.filter)
        if (gleichOhneGross(o.daten.name.str(), name)) return &o.daten;
    return nullptr;
}

std::optional<std::vector<std::uint32_t>> FilterBuchungen(const Datenspeicher& dm, std::string_view name) {
    const buchungstyp* f = FilterNachName(dm, name);
    // Nothing for an unknown name, unlike an empty vector, which means the filter selects no
    // booking.
    if (!f) return std::nullopt;
    abfragetyp a;
    FilterZuAbfrage(dm, *f, a);
    return JournalZeilen(dm, a);
}

} // namespace kontorix

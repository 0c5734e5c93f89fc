/*
 * Builds the booking journal and the template list without any widgets. It produces the account
 * and category selection trees, the positions of the bookings a query matches, each cell's text,
 * and the per-column order. It also keeps an already sorted row list in step with a single booking
 * change, and produces the printed lines. `JournalFormatVon` reads the master-data settings once,
 * and the text, amount, compare and sort functions all take that format. Rows are positions into
 * `dm.buchungen`, so they stay valid only until the bookings change; `JournalNachfuehren` shifts
 * them and inserts with `JournalVergleichen`, whose order and tie rule must match
 * `JournalSortieren`. Printing reuses `JournalText`, so the list and the paper show the same
 * values.
 */
#include "bookings/journal.h"

#include "basis/textcodec.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/vorlagen.h"
#include "bookings/zeitraeume.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammberichte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <unordered_map>

namespace kontorix {

namespace {

// Looks the account up by its number and yields its data, or null when no account has that number.
const kontotyp* konto(const Datenspeicher& dm, std::int32_t nr) {
    const TKontoObject* k = dm.konten.NachNr(nr);
    return k ? &k->daten : nullptr;
}

// A main entry, or a sub-category whose parent is missing or of another kind (shown at the top).
bool istHaupteintrag(const Datenspeicher& dm, const kontotyp& k) {
    // Parent number 0, or the entry's own number, means there is no parent; for example nr 12 with
    // obernr 12 counts as a main entry.
    if (k.obernr == 0 || k.obernr == k.nr) return true;
    const kontotyp* v = konto(dm, k.obernr);
    return !v || v->art != k.art;
}

// Appends each main entry of kind `art` under node `gruppe`, each followed directly by the entries
// whose parent number is its own, so the tree is at most two levels deep below the group. It scans
// the accounts once per main entry.
void eintraegeAnhaengen(const Datenspeicher& dm, std::vector<Auswahlknoten>& baum, std::int32_t art,
                        std::int32_t gruppe) {
    for (const TKontoObject& o : dm.konten) {
        const kontotyp& k = o.daten;
        if (k.art != art || !istHaupteintrag(dm, k)) continue;
        // The index this main entry will take, recorded before the push so its sub-entries can
        // name it as their parent.
        const auto stelle = static_cast<std::int32_t>(baum.size());
        baum.push_back({k.name, k.nr, gruppe});
        for (const TKontoObject& u : dm.konten)
            if (u.daten.art == art && u.daten.obernr == k.nr && u.daten.nr != k.nr)
                baum.push_back({u.daten.name, u.daten.nr, stelle});
    }
}

// Any type other than income and expense gets 'U'. As a sort key the characters order 'A' < 'E' <
// 'U', so ascending puts expenses first.
char artBuchstabe(std::int32_t typ) {
    switch (typ) {
    case kEinnahme:
        return 'E';
    case kAusgabe:
        return 'A';
    default:
        return 'U';
    }
}

// Pads to four digits without cutting: 7 gives "0007" and 12345 gives "12345". The buffer holds
// any 32-bit value with its sign.
std::string nrText(std::int32_t nr) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%04d", nr);
    return puffer;
}

// A zero rate yields an empty text, which keeps the rate column and the printed "%" blank.
std::string satzText(double satz) {
    return satz == 0 ? std::string() : SatzEineStelle(satz);
}

// Number 0 means no cost centre; an unknown number also gives an empty name.
std::string kostenstelleName(const Datenspeicher& dm, std::int32_t nr) {
    if (nr == 0) return {};
    const TKStelleObject* k = dm.kostenstellen.NachNr(nr);
    return k ? k->daten.name : std::string();
}

// Only expenses are flipped, and only when the expense sign setting is negative; an expense of 50
// with sign -1 shows as -50.
Betragssumme gezeigt(const JournalFormat& f, const buchungstyp& b, Betragssumme wert) {
    return b.typ == kAusgabe && f.vorzeichen < 0 ? -wert : wert;
}

// Equal rows keep their list order whichever way the column is sorted.
template <class Schluessel, class Kleiner>
void nachSchluessel(std::vector<std::uint32_t>& pos, const std::vector<Schluessel>& s, bool absteigend,
                    Kleiner kleiner) {
    // Indices into `s` are sorted rather than `pos` itself, because `s[i]` is the key of `pos[i]`.
    // Afterwards `pos` is gathered in the new index order.
    std::vector<std::uint32_t> idx(pos.size());
    std::iota(idx.begin(), idx.end(), 0u);
    // Descending swaps the comparator's arguments instead of reversing the result, so
    // `stable_sort` still keeps tied rows in their incoming order.
    if (absteigend)
        std::stable_sort(idx.begin(), idx.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return kleiner(s[b], s[a]); });
    else
        std::stable_sort(idx.begin(), idx.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return kleiner(s[a], s[b]); });
    std::vector<std::uint32_t> neu(pos.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        neu[i] = pos[idx[i]];
    pos = std::move(neu);
}

// Orders keys with their own `<`.
template <class Schluessel>
void nachSchluessel(std::vector<std::uint32_t>& pos, const std::vector<Schluessel>& s, bool absteigend) {
    nachSchluessel(pos, s, absteigend, std::less<Schluessel>());
}

// Texts compared ignoring case; many rows share few texts (paths, cost centres), so those are
// ranked once per distinct entry.
std::vector<std::int32_t> rangNachText(const std::vector<std::int32_t>& nummern,
                                       const std::function<std::string(std::int32_t)>& text) {
    // Each distinct number is looked up and ranked once, however many rows carry it.
    std::vector<std::int32_t> verschiedene = nummern;
    std::sort(verschiedene.begin(), verschiedene.end());
    verschiedene.erase(std::unique(verschiedene.begin(), verschiedene.end()), verschiedene.end());
    std::vector<std::pair<std::string, std::int32_t>> texte;
    texte.reserve(verschiedene.size());
    for (std::int32_t nr : verschiedene)
        texte.emplace_back(text(nr), nr);
    // The stable sort keeps numbers whose texts compare equal in ascending number order.
    std::stable_sort(texte.begin(), texte.end(),
                     [](const auto& a, const auto& b) { return vergleicheOhneGross(a.first, b.first) < 0; });
    std::unordered_map<std::int32_t, std::int32_t> rang;
    std::int32_t r = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // The rank grows only when the text differs from the previous one ignoring case. "bank",
        // "Bank" and "Kasse" therefore get ranks 0, 0 and 1, so rows with equal texts tie in the
        // later stable sort.
        if (i > 0 && vergleicheOhneGross(texte[i - 1].first, texte[i].first) != 0) ++r;
        rang[texte[i].second] = r;
    }
    std::vector<std::int32_t> ergebnis(nummern.size());
    for (std::size_t i = 0; i < nummern.size(); ++i)
        ergebnis[i] = rang[nummern[i]];
    return ergebnis;
}

// Three-way result built from `<` alone, so it works for any type that only has `<`.
int vorzeichen(auto a, auto b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

// ---- Selection trees --------------------------------------------------------------------------

std::vector<Auswahlknoten> JournalKontenbaum(const Datenspeicher& dm) {
    // The root sits at index 0 with parent -1. Each group node names index 0 as its parent, and
    // each account names its group's index.
    std::vector<Auswahlknoten> baum;
    baum.push_back({"Alle Konten", kAlleKonten, -1});
    for (const auto& [art, text, code] :
         {std::tuple{kArtBestandskonto, "Bestandskonten", kAlleBestandskonten},
          std::tuple{kArtSparkonto, "Sparkonten", kAlleSparkonten}}) {
        const auto gruppe = static_cast<std::int32_t>(baum.size());
        baum.push_back({text, code, 0});
        for (const TKontoObject& o : dm.konten)
            if (o.daten.art == art) baum.push_back({o.daten.name, o.daten.nr, gruppe});
    }
    return baum;
}

std::vector<Auswahlknoten> JournalRubrikenbaum(const Datenspeicher& dm) {
    const stammdatentyp& s = dm.stammdaten;
    std::vector<Auswahlknoten> baum;
    baum.push_back({"Alle Rubriken", kAlleRubriken, -1});
    // This combined node gets no children of its own.
    baum.push_back({s.einnahmenname + "+" + s.ausgabenname, kEinnahmeUndAusgabeRubriken, 0});
    baum.push_back({s.einnahmenname, kEinnahmeRubriken, 0});
    // `baum.size() - 1` is the index of the group node pushed just before.
    eintraegeAnhaengen(dm, baum, kArtEinnahmeRubrik, static_cast<std::int32_t>(baum.size() - 1));
    baum.push_back({s.ausgabenname, kAusgabeRubriken, 0});
    eintraegeAnhaengen(dm, baum, kArtAusgabeRubrik, static_cast<std::int32_t>(baum.size() - 1));
    baum.push_back({"Umbuchungen", kUmbuchungen, 0});
    return baum;
}

// A linear search for the first match. A number that is not found gives 0, the same result as a
// match at the root.
std::size_t KnotenSuchen(const std::vector<Auswahlknoten>& baum, std::int32_t nr) {
    for (std::size_t i = 0; i < baum.size(); ++i)
        if (baum[i].nr == nr) return i;
    return 0;
}

// A position past the end gives 0.
std::int32_t KnotenVorbelegung(const std::vector<Auswahlknoten>& baum, std::size_t knoten) {
    if (knoten >= baum.size()) return 0;
    // Numbers below the all-accounts code are real entries, so the node's own number is taken.
    if (baum[knoten].nr < kAlleKonten) return baum[knoten].nr;
    std::optional<std::size_t> kind;
    // Children are always appended after their parent, so the scan starts at the next node. Only
    // direct children count.
    for (std::size_t i = knoten + 1; i < baum.size(); ++i) {
        if (baum[i].eltern != static_cast<std::int32_t>(knoten)) continue;
        // A second child makes the choice ambiguous.
        if (kind) return 0;
        kind = i;
    }
    // A single child that is itself a group also yields 0.
    return kind && baum[*kind].nr < kAlleKonten ? baum[*kind].nr : 0;
}

Zeitraumauswahl JournalZeitraeume(const Datenspeicher& dm) {
    Zeitraumauswahl z;
    // The booking span is seeded with today's date. The quarter setting decides how the periods
    // are cut.
    z.liste = ZeitraumListe(Buchungsspanne(dm, Heute()), dm.einstellungen.quartale);
    z.eltern = ZeitraumBaumAufbauen(z.liste).eltern;
    return z;
}

abfragetyp JournalAbfrage(std::int32_t konto, std::int32_t rubrik, const MonatsDatenTyp& zeitraum) {
    abfragetyp a;
    // Initialising first leaves every other criterion at its open default before the dates and the
    // two codes are set.
    AbfrageInitialisieren(a);
    const Datumsbereich d = ZeitraumDatum(zeitraum);
    a.DatumVon = d.von;
    a.DatumBis = d.bis;
    a.KontoCodes = {konto};
    a.RubrikCodes = {rubrik};
    return a;
}

std::vector<std::uint32_t> JournalZeilen(const Datenspeicher& dm, const abfragetyp& abfrage) {
    // The checker is built once and reused for every booking.
    const AbfragePruefer pruefer(dm, abfrage);
    std::vector<std::uint32_t> zeilen;
    zeilen.reserve(dm.buchungen.Anzahl());
    for (std::size_t i = 0; i < dm.buchungen.Anzahl(); ++i)
        if (pruefer.TrifftZu(dm.buchungen[i].daten)) zeilen.push_back(static_cast<std::uint32_t>(i));
    return zeilen;
}

bool JournalNachfuehren(const Datenspeicher& dm, const AbfragePruefer& pruefer, const JournalFormat& f,
                        int spalte, bool absteigend, std::span<const Aenderungsort> orte,
                        std::vector<std::uint32_t>& zeilen, std::vector<Zeilenaenderung>& schritte) {
    // The records are read as they are after the whole step, so only a step with a single change of
    // the bookings can be followed row by row; the commands of one booking make such steps.
    std::size_t buchungsorte = 0;
    // Changes to other lists are ignored. Any move, or a second booking change, makes the caller
    // rebuild instead.
    for (const auto& o : orte) {
        if (o.liste != Listenart::Buchungen) continue;
        if (o.art == Aenderungsart::Verschieben || ++buchungsorte > 1) return false;
    }
    // Work happens on a copy, so an early `false` leaves `zeilen` and `schritte` untouched.
    std::vector<std::uint32_t> neu = zeilen;
    std::vector<Zeilenaenderung> s;
    // Row index currently showing booking position `pos`, found by linear search.
    auto zeileVon = [&](std::uint32_t pos) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < neu.size(); ++i)
            if (neu[i] == pos) return i;
        return std::nullopt;
    };
    auto entfernen = [&](std::uint32_t pos) {
        if (auto z = zeileVon(pos)) {
            neu.erase(neu.begin() + static_cast<std::ptrdiff_t>(*z));
            // The step records the row index the entry had before it was erased.
            s.push_back({false, *z, 0});
        }
    };
    // A booking the query does not match gets no row.
    auto einfuegen = [&](std::uint32_t pos) {
        const buchungstyp& b = dm.buchungen[pos].daten;
        if (!pruefer.TrifftZu(b)) return;
        // Rows of equal keys stand in list order in both directions, as the sort leaves them.
        const auto vorher = [&](std::uint32_t a, std::uint32_t x) {
            const int c = JournalVergleichen(dm, f, dm.buchungen[a].daten, dm.buchungen[x].daten, spalte);
            if (c != 0) return absteigend ? c > 0 : c < 0;
            return a < x;
        };
        // Needs `neu` ordered by `vorher`. `upper_bound` finds the first row the new booking comes
        // before, so it lands after all rows that tie with it and have lower positions.
        const auto it = std::upper_bound(neu.begin(), neu.end(), pos, vorher);
        const auto z = static_cast<std::size_t>(it - neu.begin());
        neu.insert(it, pos);
        s.push_back({true, z, pos});
    };
    for (const auto& o : orte) {
        if (o.liste != Listenart::Buchungen) continue;
        // The new booking occupies index `p`, so every row at `p` or later shifts up first. Rows
        // [3, 7] with an insert at 5 become [3, 8], then 5 is placed.
        const auto p = static_cast<std::uint32_t>(o.pos);
        switch (o.art) {
        case Aenderungsart::Einfuegen:
            // The records are read after the step, so a position past the end cannot be followed.
            if (p >= dm.buchungen.Anzahl()) return false;
            for (auto& z : neu)
                if (z >= p) ++z;
            einfuegen(p);
            break;
        // The row is removed before positions shift down; otherwise the row for `p+1` would become
        // `p` and be removed instead.
        case Aenderungsart::Entfernen:
            entfernen(p);
            for (auto& z : neu)
                if (z > p) --z;
            break;
        // Removing and reinserting moves a row whose key changed, and drops a booking that no
        // longer matches.
        case Aenderungsart::Ersetzen:
            if (p >= dm.buchungen.Anzahl()) return false;
            entfernen(p);
            einfuegen(p);
            break;
        // Any other kind of change cannot be followed row by row.
        default:
            return false;
        }
    }
    // Rows and steps are committed only after every change succeeded.
    zeilen = std::move(neu);
    schritte.insert(schritte.end(), s.begin(), s.end());
    return true;
}

// ---- Columns ------------------------------------------------------------------------------------

JournalFormat JournalFormatVon(const Datenspeicher& dm) {
    JournalFormat f;
    f.mwst = dm.stammdaten.mwstaktiv;
    // Any nonzero decimal setting gives two decimals.
    f.nachkomma = dm.stammdaten.dezimalstellen == 0 ? 0 : 2;
    f.vorzeichen = dm.stammdaten.ausgabevorzeichen;
    // The cost-centre column counts as present as soon as any cost centre exists.
    f.kostenstellen = !dm.kostenstellen.Leer();
    return f;
}

std::string JournalKopf(const JournalFormat& f, int spalte) {
    static constexpr std::array<const char*, kJournalSpalten> koepfe = {
        "B.-Nr.", "Beleg-Nr.", "stor.",   "Datum",          "Art",       "Buchungstext", "Brutto", "Netto",
        "MWSt.",  "St.-satz",  "Konto 1", "Konto 2/Rubrik", "Bemerkung", "Kostenstelle"};
    // Without VAT handling the gross column is the only amount, so it is headed plainly.
    if (spalte == kSpBrutto && !f.mwst) return "Betrag";
    return spalte >= 0 && spalte < kJournalSpalten ? koepfe[static_cast<std::size_t>(spalte)] : "";
}

std::string JournalBetragText(const JournalFormat& f, Betragssumme wert) {
    std::string t = BetragGruppiert(wert, f.nachkomma);
    // Only negative texts get the three trailing blanks.
    if (!t.empty() && t.front() == '-') t += "   ";
    return t;
}

// Gross always yields a value, which the template code and the sort rely on when they dereference.
std::optional<Betragssumme> JournalBetrag(const JournalFormat& f, const buchungstyp& b, int spalte) {
    switch (spalte) {
    case kSpBrutto:
        return gezeigt(f, b, BetragOderNull(b.brutto));
    case kSpNetto:
        if (!f.mwst) return std::nullopt;
        return gezeigt(f, b, BetragOderNull(b.netto));
    case kSpSteuer:
        if (!f.mwst) return std::nullopt;
        return gezeigt(f, b, Steuerbetrag(b));
    default:
        return std::nullopt;
    }
}

std::string JournalText(const Datenspeicher& dm, const JournalFormat& f, const buchungstyp& b, int spalte) {
    switch (spalte) {
    case kSpNr:
        return nrText(b.nr);
    case kSpBelegnr:
        return b.belegnr.str();
    case kSpStorniert:
        return b.storniert ? "x" : "";
    case kSpDatum:
        return DatumText(b.datum);
    case kSpArt:
        return std::string(1, artBuchstabe(b.typ));
    case kSpText:
        return b.buchungstext.str();
    case kSpBrutto:
    case kSpNetto:
    case kSpSteuer: {
        const auto w = JournalBetrag(f, b, spalte);
        // Net and tax without VAT handling show "0".
        return w ? JournalBetragText(f, *w) : "0";
    }
    case kSpSatz: {
        if (!f.mwst) return {};
        // A nonempty rate gets two trailing blanks; an empty one stays empty.
        const std::string s = satzText(b.mwstsatz);
        return s.empty() ? s : s + "  ";
    }
    case kSpKonto1:
        return KontoPfad(dm, b.konto1);
    case kSpKonto2:
        return KontoPfad(dm, b.konto2);
    case kSpBemerkung:
        return b.bemerkung.str();
    case kSpKostenstelle:
        // The name is shown only when the cost-centre column is on.
        return f.kostenstellen ? kostenstelleName(dm, b.kstelle) : std::string();
    default:
        return {};
    }
}

// The sort and `JournalNachfuehren` must agree on this order, or inserted rows land out of place.
int JournalVergleichen(const Datenspeicher& dm, const JournalFormat& f, const buchungstyp& a,
                       const buchungstyp& b, int spalte) {
    switch (spalte) {
    // Numbers as numbers: as padded text "10000" would come before "9999".
    case kSpNr:
        return vorzeichen(a.nr, b.nr);
    case kSpBelegnr:
        // Voucher numbers compare bytewise with case, unlike the caseless text columns.
        return vorzeichen(a.belegnr.view(), b.belegnr.view());
    case kSpStorniert:
        // The negation puts cancelled bookings first in ascending order, matching the sort's key 0
        // for them.
        return vorzeichen(!a.storniert, !b.storniert);
    case kSpDatum:
        // Equal dates fall back to the booking number, the same pair the sort uses.
        return a.datum != b.datum ? vorzeichen(a.datum, b.datum) : vorzeichen(a.nr, b.nr);
    case kSpArt:
        return vorzeichen(artBuchstabe(a.typ), artBuchstabe(b.typ));
    case kSpText:
        return vergleicheOhneGross(a.buchungstext, b.buchungstext);
    case kSpBemerkung:
        return vergleicheOhneGross(a.bemerkung, b.bemerkung);
    case kSpBrutto:
    case kSpNetto:
    case kSpSteuer: {
        const auto x = JournalBetrag(f, a, spalte), y = JournalBetrag(f, b, spalte);
        // When either amount is missing, the rows tie.
        return x && y ? vorzeichen(*x, *y) : 0;
    }
    case kSpSatz:
        // Rates are compared in tenths, so 19.0 and 19.04 tie.
        return f.mwst ? vorzeichen(std::round(a.mwstsatz * 10), std::round(b.mwstsatz * 10)) : 0;
    case kSpKonto1:
    case kSpKonto2:
    case kSpKostenstelle:
        // Paths and names compare as shown text ignoring case, the same order `rangNachText` ranks
        // by.
        return vergleicheOhneGross(JournalText(dm, f, a, spalte), JournalText(dm, f, b, spalte));
    default:
        return 0;
    }
}

// Every key is computed once per row into a vector, then `nachSchluessel` reorders `pos` stably.
void JournalSortieren(const Datenspeicher& dm, const JournalFormat& f, std::vector<std::uint32_t>& pos,
                      int spalte, bool absteigend) {
    // The booking behind row `i`, read through the current `pos`.
    const auto b = [&](std::size_t i) -> const buchungstyp& { return dm.buchungen[pos[i]].daten; };
    const std::size_t n = pos.size();
    // Builds one key of type `K` per row, in row order.
    auto schluessel = [&]<class K>(auto wert) {
        std::vector<K> s(n);
        for (std::size_t i = 0; i < n; ++i)
            s[i] = wert(b(i));
        return s;
    };
    switch (spalte) {
    case kSpNr:
        nachSchluessel(pos, schluessel.operator()<std::int32_t>([](const buchungstyp& x) { return x.nr; }),
                       absteigend);
        break;
    case kSpBelegnr:
        nachSchluessel(pos, schluessel.operator()<std::string_view>([](const buchungstyp& x) {
            return x.belegnr.view();
        }),
                       absteigend);
        break;
    case kSpStorniert:
        // Cancelled bookings get key 0 and so come first ascending.
        nachSchluessel(pos,
                       schluessel.operator()<int>([](const buchungstyp& x) { return x.storniert ? 0 : 1; }),
                       absteigend);
        break;
    case kSpDatum:
        // The booking number breaks ties between equal dates.
        nachSchluessel(pos, schluessel.operator()<std::pair<TDatum, std::int32_t>>([](const buchungstyp& x) {
            return std::pair{x.datum, x.nr};
        }),
                       absteigend);
        break;
    case kSpArt:
        nachSchluessel(pos,
                       schluessel.operator()<char>([](const buchungstyp& x) { return artBuchstabe(x.typ); }),
                       absteigend);
        break;
    case kSpText:
    case kSpBemerkung: {
        const bool text = spalte == kSpText;
        auto s = schluessel.operator()<std::string_view>(
            [text](const buchungstyp& x) { return text ? x.buchungstext.view() : x.bemerkung.view(); });
        nachSchluessel(pos, s, absteigend,
                       [](std::string_view x, std::string_view y) { return vergleicheOhneGross(x, y) < 0; });
        break;
    }
    case kSpBrutto:
    case kSpNetto:
    case kSpSteuer:
        // Without VAT handling net and tax stay unsorted; this guard keeps the dereference below
        // from meeting an empty amount.
        if (spalte != kSpBrutto && !f.mwst) break;
        nachSchluessel(pos, schluessel.operator()<Betragssumme>([&](const buchungstyp& x) {
            return *JournalBetrag(f, x, spalte);
        }),
                       absteigend);
        break;
    case kSpSatz:
        // Without VAT handling the rate column leaves the order as it is.
        if (!f.mwst) break;
        nachSchluessel(pos, schluessel.operator()<double>([](const buchungstyp& x) {
            return std::round(x.mwstsatz * 10);
        }),
                       absteigend);
        break;
    case kSpKonto1:
    case kSpKonto2:
    case kSpKostenstelle: {
        // A hidden cost-centre column leaves the order unchanged.
        if (spalte == kSpKostenstelle && !f.kostenstellen) break;
        auto nummern = schluessel.operator()<std::int32_t>([spalte](const buchungstyp& x) {
            return spalte == kSpKonto1 ? x.konto1 : spalte == kSpKonto2 ? x.konto2 : x.kstelle;
        });
        // Numbers become ranks of their shown texts, so equal paths or names tie.
        const auto rang = rangNachText(nummern, [&](std::int32_t nr) {
            return spalte == kSpKostenstelle ? kostenstelleName(dm, nr) : KontoPfad(dm, nr);
        });
        nachSchluessel(pos, rang, absteigend);
        break;
    }
    default:
        break;
    }
}

// For example 12 shown of 40 gives "12 von 40".
std::string JournalFusszeile(std::size_t angezeigt, std::size_t gesamt) {
    return std::to_string(angezeigt) + " von " + std::to_string(gesamt);
}

// Editing needs exactly one selected row, and copying needs at least one.
JournalKnoepfe JournalZustand(const Datenspeicher& dm, std::size_t ausgewaehlt) {
    JournalKnoepfe k;
    k.bearbeiten = ausgewaehlt == 1;
    k.kopieren = ausgewaehlt >= 1;
    // Deleting also needs a writable file and master data that allow deletion.
    k.loeschen = ausgewaehlt >= 1 && !dm.schreibgeschuetzt && dm.stammdaten.loeschenerlaubt;
    return k;
}

// One sample per column in the `JournalSpalte` order; an empty sample means a fixed width.
std::array<const char*, kJournalSpalten> JournalSpaltenmuster() {
    return {" 99999 ",
            " 99999999 ",
            "sto.",
            " 99.99.9999   ",
            " A ",
            "",
            "   999.999,99",
            "   999.999,99",
            "   999.999,99",
            "99,00",
            "",
            "",
            "",
            ""};
}

// ---- Printing -----------------------------------------------------------------------------------

std::vector<std::string> JournalDruckkoepfe(const Datenspeicher& dm) {
    // With VAT handling the third line always carries the cost-centre cell.
    if (dm.stammdaten.mwstaktiv)
        return {"Buchungsnr.|Art|Datum|Brutto|Konto1|Buchungstext",
                "Belegnr.|storn.||Netto|Rubrik/Konto2|Bemerkung",
                "||St.-satz|Steuer|Steuerkonto|Kostenstelle"};
    std::vector<std::string> k = {"Buchungsnr.|Art|Datum|Betrag|Konto1|Buchungstext",
                                  "Belegnr.|storn.|||Rubrik/Konto2|Bemerkung"};
    // Without VAT handling the extra line appears only when cost centres exist, the same condition
    // `JournalDruckzeilen` uses through the format.
    if (!dm.kostenstellen.Leer()) k.emplace_back("|||||Kostenstelle");
    return k;
}

std::vector<std::string> JournalDruckzeilen(const Datenspeicher& dm, const JournalFormat& f,
                                            const buchungstyp& b) {
    // Cells come from `JournalText`, so they match the list's cells.
    auto t = [&](int spalte) { return JournalText(dm, f, b, spalte); };
    // The list's blanks after a negative amount make room for its colour; on paper they would shift it.
    auto betrag = [&](int spalte) {
        std::string s = t(spalte);
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    };
    // Read directly, so the third VAT line shows the name whether or not the list column is on.
    const std::string kstelle = kostenstelleName(dm, b.kstelle);
    std::vector<std::string> z;
    z.push_back(t(kSpNr) + "|" + t(kSpArt) + "|" + t(kSpDatum) + "|" + betrag(kSpBrutto) + "|" +
                t(kSpKonto1) + "|" + t(kSpText));
    z.push_back(t(kSpBelegnr) + "|" + t(kSpStorniert) + "||" + (f.mwst ? betrag(kSpNetto) : "") + "|" +
                t(kSpKonto2) + "|" + t(kSpBemerkung));
    if (f.mwst) {
        const std::string satz = satzText(b.mwstsatz);
        const std::int32_t steuerkonto = Steuerkonto(dm.stammdaten, b);
        // The "%" is added only to a nonempty rate. A tax account of 0 leaves its cell empty.
        z.push_back("||" + (satz.empty() ? satz : satz + "%") + "|" + betrag(kSpSteuer) + "|" +
                    (steuerkonto ? KontoPfad(dm, steuerkonto) : std::string()) + "|" + kstelle);
    } else if (f.kostenstellen) {
        z.push_back("|||||" + kstelle);
    }
    return z;
}

void TBuchungsdruck::BerichtErstellen(Seitendrucker& p) {
    Einrichten(p);
    // The heads are bold and the cells padded: the samples carry room for both.
    const std::vector<double> w =
        Spaltenbreiten(p, {"Buchungsnr.WW", "storn.WW", "99.99.9999WW", "-999.999.999,99WW"}, 2);
    spalten_ = {{"", "links", w[0]},        {"", "links", w[1]}, {"", "links", w[2]},
                {"", "rechts", w[3], true}, {"", "links", w[4]}, {"", "links", w[5]}};
    const JournalFormat f = JournalFormatVon(dm_);
    // A long path or text continues on a further line of its cell rather than being cut.
    Beginnen(p);
    // A listed position that no longer exists yields null and is skipped.
    for (std::size_t i = 0; i < Anzahl(); ++i) {
        const buchungstyp* b = Satz(i);
        if (!b) continue;
        for (const std::string& z : JournalDruckzeilen(dm_, f, *b))
            Zeile(p, z);
        // An empty row of six cells separates the bookings.
        p.WriteRow("|||||");
    }
    p.FinishReport();
}

// ---- Templates ----------------------------------------------------------------------------------

const std::array<const char*, kVorlagenSpalten> kVorlagenKoepfe = {
    "Name", "Art", "Betrag", "Konto 1", "Konto 2", "Buchungstext", "Bemerkungen", "Kostenstelle"};

std::vector<std::array<std::string, kVorlagenSpalten>> VorlagenZeilen(const Datenspeicher& dm) {
    JournalFormat f = JournalFormatVon(dm);
    f.kostenstellen = true;
    std::vector<std::array<std::string, kVorlagenSpalten>> zeilen;
    zeilen.reserve(dm.vorlagen.Anzahl());
    // Amounts always get two decimals here, whatever the file's decimal setting. Expense signs
    // follow the format.
    for (const TBuchungObject& o : dm.vorlagen) {
        const buchungstyp& v = o.daten;
        // Two blanks keep the amount clear of the next column.
        std::string betrag = BetragGruppiert(*JournalBetrag(f, v, kSpBrutto), 2) + "  ";
        zeilen.push_back({v.name.str(), std::string(1, artBuchstabe(v.typ)), std::move(betrag),
                          KontoPfad(dm, v.konto1), KontoPfad(dm, v.konto2), v.buchungstext.str(),
                          v.bemerkung.str(), kostenstelleName(dm, v.kstelle)});
    }
    return zeilen;
}

// The template limit disables new and copy and sets the notice even when nothing is selected.
VorlagenKnoepfe VorlagenZustand(const Datenspeicher& dm, std::optional<std::size_t> auswahl) {
    VorlagenKnoepfe k;
    const bool frei = !dm.schreibgeschuetzt;
    const bool grenze = dm.vorlagen.Anzahl() >= kVorlagenGrenze;
    k.neu = frei && !grenze;
    if (grenze) k.hinweis = kVorlagenGrenzMeldung;
    // A selection past the end is treated as no selection.
    if (!auswahl || *auswahl >= dm.vorlagen.Anzahl()) return k;
    k.bearbeiten = true;
    k.kopieren = frei && !grenze;
    k.loeschen = frei;
    k.nachOben = frei && *auswahl > 0;
    // With 3 templates and row 2 selected, up is enabled and down is not, because 2 + 1 < 3 fails.
    k.nachUnten = frei && *auswahl + 1 < dm.vorlagen.Anzahl();
    k.uebernehmen = true;
    return k;
}

bool VorlageVerschieben(Datenspeicher& dm, std::size_t pos, bool nachOben) {
    if (pos >= dm.vorlagen.Anzahl()) return false;
    // At either edge nothing moves and no change is reported.
    if (nachOben ? pos == 0 : pos + 1 >= dm.vorlagen.Anzahl()) return false;
    dm.vorlagen.Verschieben(pos, nachOben ? pos - 1 : pos + 1);
    // The change is reported only after the move.
    dm.Aenderungsmeldung("Vorlage verschieben");
    return true;
}

std::vector<std::string> VorlagenDruckzeilen(const Datenspeicher& dm, const buchungstyp& v) {
    JournalFormat f = JournalFormatVon(dm);
    f.nachkomma = 2;
    // Five cells per line, with the second and third lines leaving the first columns empty so
    // their texts fall under the matching heads.
    return {v.name.str() + "|" + std::string(1, artBuchstabe(v.typ)) + "|" +
                BetragGruppiert(*JournalBetrag(f, v, kSpBrutto), 2) + "|" + KontoPfad(dm, v.konto1) + "|" +
                v.buchungstext.str(),
            "|||" + KontoPfad(dm, v.konto2) + "|" + v.bemerkung.str(),
            "||||" + kostenstelleName(dm, v.kstelle)};
}

void TVorlagenDruck::BerichtErstellen(Seitendrucker& p) {
    Einrichten(p);
    const std::vector<double> w = Spaltenbreiten(p, {"WWWWWWWWWWWW", "ArtWW", "-999.999.999,99WW"}, 2);
    spalten_ = {{"", "links", w[0]},
                {"", "links", w[1]},
                {"", "rechts", w[2], true},
                {"", "links", w[3]},
                {"", "links", w[4]}};
    Beginnen(p);
    // Templates print in list order, each followed by an empty row of five cells.
    for (const TBuchungObject& o : dm_.vorlagen) {
        for (const std::string& z : VorlagenDruckzeilen(dm_, o.daten))
            Zeile(p, z);
        p.WriteRow("||||");
    }
    p.FinishReport();
}

// These heads line up with the three lines from `VorlagenDruckzeilen`.
std::vector<std::string> TVorlagenDruck::Koepfe() const {
    return {"Name|Art|Betrag|Konto1|Buchungstext", "|||Rubrik/Konto2|Bemerkung", "||||Kostenstelle"};
}

} // namespace kontorix

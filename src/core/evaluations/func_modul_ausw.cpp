/*
 * Computes balances and category sums from the booking store, formats amounts, sorts bookings by a
 * case-insensitive key and builds the grouped booking lists. The sums share one rule per booking:
 * a cancelled booking counts nothing, income adds its gross to konto1, an expense adds its gross
 * with the master data's expense sign, and a transfer moves the gross from konto1 to konto2.
 * Kontenindex turns account numbers into list positions for these passes. A list is built in two
 * stages: a SortierteBuchungen is filled and sorted first, then a ListeNach… function creates the
 * rows and adds the sums through Bauer, and only Bauer::ergebnis writes the booking rows' texts,
 * on several threads for long lists. The category and account lists first file entries into an
 * Eimerliste by group, then emit each group in list order.
 */
#include "evaluations/func_modul_ausw.h"

#include "bookings/func_modul_zeit.h"
#include "masterdata/func_modul_konto.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <numeric>
#include <span>
#include <system_error>
#include <thread>

namespace kontorix {

// ---- Look-ups and amounts ---------------------------------------------------------------------

Kontenindex::Kontenindex(const DatModul& dm) : dm_(dm), pos_(5000, -1) {
    // Numbers that dicht accepts get their position stored in pos_ under the negated number, so
    // position is a table look-up; -1 marks a slot that no account has taken yet, which the test
    // below relies on.
    for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i) {
        const std::int32_t nr = dm.konten[i].daten.nr;
        // the first of duplicate numbers wins, as in the list's own index
        if (dicht(nr) && pos_[static_cast<std::size_t>(-nr)] < 0) pos_[static_cast<std::size_t>(-nr)] = static_cast<std::int32_t>(i);
    }
}

// Numbers dicht accepts come from the table, -1 when no account has them; all others fall back to
// the list's own Position look-up, whose negative result the callers below also read as unknown.
std::int64_t Kontenindex::position(std::int32_t nr) const {
    if (dicht(nr)) return pos_[static_cast<std::size_t>(-nr)];
    return dm_.konten.Position(nr);
}

// The account's kind, or -1 for an unknown number, so the kind-based selection codes in InAuswahl
// never match an unknown account.
std::int32_t Kontenindex::art(std::int32_t nr) const {
    const auto p = position(nr);
    return p < 0 ? -1 : dm_.konten[static_cast<std::size_t>(p)].daten.art;
}

// The parent number, with 0 both for an unknown account and for one whose obernr is its own
// number, so callers can read 0 as having no parent.
std::int32_t Kontenindex::vater(std::int32_t nr) const {
    const auto p = position(nr);
    if (p < 0) return 0;
    const std::int32_t v = dm_.konten[static_cast<std::size_t>(p)].daten.obernr;
    return v == nr ? 0 : v;
}

// Converts the stored floating start balance to units, rounded to the nearest unit; a value that
// is not finite or lies beyond Betrag::kGrenze gives zero instead of an out-of-range integer cast.
Betragssumme Anfangsstand(const kontotyp& k) {
    const double e = std::round(k.anfangsstand * static_cast<double>(Betrag::kProEinheit));
    if (!std::isfinite(e) || std::fabs(e) > static_cast<double>(Betrag::kGrenze)) return {};
    return Betrag::AusEinheiten(static_cast<std::int64_t>(e));
}

// The reverse, for the stored balance fields: units divided by kProEinheit.
double AlsGleitwert(Betragssumme s) {
    return static_cast<double>(s.einheiten()) / static_cast<double>(Betrag::kProEinheit);
}

namespace {

// Only the sign of faktor counts: any negative factor negates, zero or a positive one leaves the
// sum unchanged.
Betragssumme mal(Betragssumme s, std::int32_t faktor) { return faktor < 0 ? -s : s; }
Betragssumme brutto(const buchungstyp& b) { return BetragOderNull(b.brutto); }
Betragssumme netto(const buchungstyp& b) { return BetragOderNull(b.netto); }

} // namespace

// The effect of one booking on one account's balance. Example: a transfer of 50 from account 3 to
// account 4 gives -50 for 3 and +50 for 4, and a transfer whose two accounts are both 3 gives 0
// for 3.
Betragssumme BuchungsWirkung(const buchungstyp& b, std::int32_t konto, std::int32_t ausgabevorzeichen) {
    if (b.storniert) return {};
    switch (b.typ) {
    case kEinnahme: return b.konto1 == konto ? brutto(b) : Betragssumme{};
    case kAusgabe: return b.konto1 == konto ? mal(brutto(b), ausgabevorzeichen) : Betragssumme{};
    case kUmbuchung: {
        Betragssumme r;
        if (b.konto1 == konto) r -= brutto(b);
        if (b.konto2 == konto) r += brutto(b);
        return r;
    }
    // Any other booking type leaves every balance untouched.
    default: return {};
    }
}

// auswahl is either a group code (all accounts, all Bestandskonten, all Sparkonten) or one account
// number, which then matches only itself.
bool InAuswahl(std::int32_t auswahl, std::int32_t konto, std::int32_t art) {
    return auswahl == kAlleKonten || (auswahl == kAlleBestandskonten && art == kArtBestandskonto) ||
           (auswahl == kAlleSparkonten && art == kArtSparkonto) || auswahl == konto;
}

// True when any of the query's account codes takes the account; an empty code list takes none.
bool InKontenauswahl(const DatModul& dm, std::int32_t konto, const abfragetyp& a) {
    const std::int32_t art = KontoArt(dm, konto);
    return std::any_of(a.KontoCodes.begin(), a.KontoCodes.end(),
                       [&](std::int32_t c) { return InAuswahl(c, konto, art); });
}

// bisJahr -1 gives the bounds 0 with the flag set, which enthaelt reads; any other year gives day
// 1 of the first month up to day 31 of the last, whatever that month's length.
Monatsgrenzen MonatsgrenzenVon(int vonMonat, int vonJahr, int bisMonat, int bisJahr) {
    if (bisJahr == -1) return {0, 0, true};
    return {Datum(1, vonMonat, vonJahr), Datum(31, bisMonat, bisJahr), false};
}

// Month 0 with year -1 gives 0 with the flag set; any other pair gives day 31 of that month as the
// cut-off read by zaehlt.
Stichtag StichtagVon(int monat, int jahr) {
    if (monat == 0 && jahr == -1) return {0, true};
    return {Datum(31, monat, jahr), false};
}

// ---- Balances ---------------------------------------------------------------------------------

Betragssumme KontoStandAm(const DatModul& dm, std::int32_t konto, TDatum datum) {
    // An unknown account starts from zero; a datum of 0 counts every booking, any other only those
    // dated on or before it. Each call scans all bookings, so for many accounts KontenStaende does
    // it in one pass.
    const auto p = dm.konten.Position(konto);
    Betragssumme s = p < 0 ? Betragssumme{} : Anfangsstand(dm.konten[static_cast<std::size_t>(p)].daten);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    for (const auto& b : dm.buchungen)
        if (datum == 0 || b.daten.datum <= datum) s += BuchungsWirkung(b.daten, konto, v);
    return s;
}

// All balances in one pass: each account's start balance, then every booking applied by
// BuchungsWirkung's rule through the index; a booking on an account not in the list is dropped.
// With alle set the date is ignored; without it, a datum of 0 skips every booking and leaves only
// the start balances.
std::vector<Betragssumme> KontenStaende(const DatModul& dm, TDatum datum, bool alle) {
    const Kontenindex ix(dm);
    std::vector<Betragssumme> r(dm.konten.Anzahl());
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = Anfangsstand(dm.konten[i].daten);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    auto add = [&](std::int32_t konto, Betragssumme w) {
        const auto p = ix.position(konto);
        if (p >= 0) r[static_cast<std::size_t>(p)] += w;
    };
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || (!alle && (datum == 0 || b.datum > datum))) continue;
        const Betragssumme w = brutto(b);
        switch (b.typ) {
        case kEinnahme: add(b.konto1, w); break;
        case kAusgabe: add(b.konto1, mal(w, v)); break;
        case kUmbuchung:
            add(b.konto1, -w);
            add(b.konto2, w);
            break;
        default: break;
        }
    }
    return r;
}

// Writes the balances over all bookings into each account's kontostand as floating values, through
// Bearbeiten one account at a time.
void KontenStaendeNeu(DatModul& dm) {
    const auto s = KontenStaende(dm, 0, true);
    // Balances are a cache of the bookings, not a change the user made or could take back.
    Aenderungsprotokoll::Pause pause(dm.Protokoll());
    for (std::size_t i = 0; i < s.size(); ++i) dm.konten.Bearbeiten(i).daten.kontostand = AlsGleitwert(s[i]);
}

// The same for the bookings up to datum; a datum of 0 leaves the start balances, by
// KontenStaende's rule.
void KontenStaendeAm(DatModul& dm, TDatum datum) {
    const auto s = KontenStaende(dm, datum, false);
    // Balances are a cache of the bookings, not a change the user made or could take back.
    Aenderungsprotokoll::Pause pause(dm.Protokoll());
    for (std::size_t i = 0; i < s.size(); ++i) dm.konten.Bearbeiten(i).daten.kontostand = AlsGleitwert(s[i]);
}

// Sum over the selected accounts of kind kArtBestandskonto or above: their start balances plus
// their bookings up to the cut-off. Each side of a transfer is tested alone, so a transfer between
// two selected accounts nets to zero and one from outside adds its gross. Accounts of a lower kind
// take no part even when auswahl names one.
Betragssumme GruppenStand(const DatModul& dm, std::int32_t auswahl, int monat, int jahr) {
    const Stichtag st = StichtagVon(monat, jahr);
    const Kontenindex ix(dm);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme s;
    for (const auto& k : dm.konten)
        if (k.daten.art >= kArtBestandskonto && InAuswahl(auswahl, k.daten.nr, k.daten.art)) s += Anfangsstand(k.daten);
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || !st.zaehlt(b.datum)) continue;
        const Betragssumme w = brutto(b);
        const bool in1 = InAuswahl(auswahl, b.konto1, ix.art(b.konto1)) && ix.art(b.konto1) >= kArtBestandskonto;
        switch (b.typ) {
        case kEinnahme: if (in1) s += w; break;
        case kAusgabe: if (in1) s += mal(w, v); break;
        case kUmbuchung:
            if (in1) s -= w;
            if (InAuswahl(auswahl, b.konto2, ix.art(b.konto2)) && ix.art(b.konto2) >= kArtBestandskonto) s += w;
            break;
        default: break;
        }
    }
    return s;
}

// The change of one account over months vonMonat to bisMonat of one year, without its start
// balance; the bounds are day 1 and day 31 as in MonatsgrenzenVon.
Betragssumme KontoVeraenderung(const DatModul& dm, std::int32_t konto, int vonMonat, int bisMonat, int jahr) {
    const TDatum von = Datum(1, vonMonat, jahr), bis = Datum(31, bisMonat, jahr);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme s;
    for (const auto& b : dm.buchungen)
        if (b.daten.datum >= von && b.daten.datum <= bis) s += BuchungsWirkung(b.daten, konto, v);
    return s;
}

// Sums one part of the bookings in the period: modus 0 income gross, 1 expense gross with the
// expense sign, -1 both, 2 transfers out of the selection as a negative sum, 3 transfers into it.
// Only konto1 is tested, except in modus 3, which tests konto2; any other modus gives zero.
Betragssumme GruppenSumme(const DatModul& dm, std::int32_t auswahl, int modus, int vonMonat, int vonJahr, int bisMonat,
                          int bisJahr) {
    const Monatsgrenzen g = MonatsgrenzenVon(vonMonat, vonJahr, bisMonat, bisJahr);
    const Kontenindex ix(dm);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme s;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || !g.enthaelt(b.datum)) continue;
        const bool in1 = InAuswahl(auswahl, b.konto1, ix.art(b.konto1));
        if (b.typ == kEinnahme && (modus == 0 || modus == -1) && in1) s += brutto(b);
        else if (b.typ == kAusgabe && (modus == 1 || modus == -1) && in1) s += mal(brutto(b), v);
        else if (b.typ == kUmbuchung && modus == 2 && in1) s -= brutto(b);
        else if (b.typ == kUmbuchung && modus == 3 && InAuswahl(auswahl, b.konto2, ix.art(b.konto2))) s += brutto(b);
    }
    return s;
}

namespace {

/// One booking's contribution to a category sum (RubrikSumme's rule), given the selection tests.
Betragssumme rubrikBeitrag(const stammdatentyp& st, const Kontenindex& ix, const buchungstyp& b, bool in1, bool in2,
                           std::int32_t rubrik, int modus) {
    // With VAT on, category sums use the net amount and the tax is kept apart in u; without it the
    // gross counts and u is zero.
    const bool mwst = st.mwstaktiv;
    const Betragssumme g = brutto(b);
    const Betragssumme t = mwst ? netto(b) : g;
    const Betragssumme u = mwst ? g - t : Betragssumme{};
    const std::int32_t v = st.ausgabevorzeichen;
    Betragssumme r;
    switch (modus) {
    // An income or expense from a selected account counts for the category in konto2 or for that
    // category's direct parent, so a main category also collects its sub-categories. Example with
    // VAT on, gross 119, net 100: an income gives its category 100, and 19 when rubrik is the
    // mwstkonto.
    case -1:
        if (!in1 || (b.typ != kEinnahme && b.typ != kAusgabe)) break;
        if (b.konto2 == rubrik || ix.vater(b.konto2) == rubrik) r += b.typ == kEinnahme ? t : mal(t, v);
        // The tax goes to mwstkonto for income and to vorsteuerkonto for expenses; rubrik 0 never
        // takes it.
        if (mwst && rubrik != 0) {
            if (rubrik == st.mwstkonto && b.typ == kEinnahme) r += u;
            if (rubrik == st.vorsteuerkonto && b.typ == kAusgabe) r += mal(u, v);
        }
        break;
    // modus 0 and 1 ignore rubrik: every income or expense gross from a selected account.
    case 0:
        if (in1 && b.typ == kEinnahme) r += g;
        break;
    case 1:
        if (in1 && b.typ == kAusgabe) r += mal(g, v);
        break;
    // For transfers, rubrik -1 takes the outgoing side of a selected konto1 and 1 the incoming
    // side of a selected konto2, both net when VAT is on.
    case 2:
        if (b.typ != kUmbuchung) break;
        if (rubrik == -1 && in1) r -= t;
        if (rubrik == 1 && in2) r += t;
        break;
    default: break;
    }
    return r;
}

} // namespace

// One category sum over the period by rubrikBeitrag's rule, with both accounts' selection tested
// for every booking.
Betragssumme RubrikSumme(const DatModul& dm, std::int32_t auswahl, std::int32_t rubrik, int modus, int vonMonat,
                         int vonJahr, int bisMonat, int bisJahr) {
    const Monatsgrenzen g = MonatsgrenzenVon(vonMonat, vonJahr, bisMonat, bisJahr);
    const Kontenindex ix(dm);
    Betragssumme s;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || !g.enthaelt(b.datum)) continue;
        const bool in1 = InAuswahl(auswahl, b.konto1, ix.art(b.konto1));
        const bool in2 = InAuswahl(auswahl, b.konto2, ix.art(b.konto2));
        s += rubrikBeitrag(dm.stammdaten, ix, b, in1, in2, rubrik, modus);
    }
    return s;
}

// The same restricted to one cost centre unless kstelle is kAlleKostenstellen. in2 is set only for
// transfers, and a booking on no selected account is skipped before rubrikBeitrag, which would
// give it nothing anyway.
Betragssumme RubrikKStelleSumme(const DatModul& dm, std::int32_t kstelle, std::int32_t rubrik, std::int32_t auswahl,
                                int modus, int vonMonat, int vonJahr, int bisMonat, int bisJahr) {
    const Monatsgrenzen g = MonatsgrenzenVon(vonMonat, vonJahr, bisMonat, bisJahr);
    const Kontenindex ix(dm);
    Betragssumme s;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || !g.enthaelt(b.datum)) continue;
        if (kstelle != kAlleKostenstellen && b.kstelle != kstelle) continue;
        const bool in1 = InAuswahl(auswahl, b.konto1, ix.art(b.konto1));
        const bool in2 = b.typ == kUmbuchung && InAuswahl(auswahl, b.konto2, ix.art(b.konto2));
        if (!in1 && !in2) continue;
        s += rubrikBeitrag(dm.stammdaten, ix, b, in1, in2, rubrik, modus);
    }
    return s;
}

// A cost centre's balance: its stored wert as start value (converted like Anfangsstand; kstelle 0
// has none), plus its bookings up to datum (0 for all), net or gross. Transfers count only for
// kstelle 0, out of konto1 and into konto2 as the selection takes them.
Betragssumme KStelleStand(const DatModul& dm, std::int32_t kstelle, std::int32_t auswahl, bool mitNetto, TDatum datum) {
    const Kontenindex ix(dm);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme s;
    if (kstelle != 0)
        for (const auto& k : dm.kostenstellen)
            if (k.daten.nr == kstelle) {
                const double e = std::round(k.daten.wert * static_cast<double>(Betrag::kProEinheit));
                if (std::isfinite(e) && std::fabs(e) <= static_cast<double>(Betrag::kGrenze))
                    s = Betrag::AusEinheiten(static_cast<std::int64_t>(e));
                break;
            }
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || b.kstelle != kstelle || (datum != 0 && b.datum > datum)) continue;
        const Betragssumme w = mitNetto ? netto(b) : brutto(b);
        const bool in1 = InAuswahl(auswahl, b.konto1, ix.art(b.konto1));
        if (b.typ == kEinnahme && in1) s += w;
        else if (b.typ == kAusgabe && in1) s += mal(w, v);
        else if (b.typ == kUmbuchung && kstelle == 0) {
            if (in1) s -= w;
            if (InAuswahl(auswahl, b.konto2, ix.art(b.konto2))) s += w;
        }
    }
    return s;
}

// Sums the income or expense category accounts that are rubrik itself or, with mitUnterrubriken,
// have it as parent: each adds its start balance and its bookings up to datum. modus 0 takes the
// gross, 1 the net, any other the tax part (gross minus net). The bookings are scanned once per
// matching account.
Betragssumme RubrikStand(const DatModul& dm, std::int32_t rubrik, int modus, bool mitUnterrubriken, TDatum datum) {
    const Kontenindex ix(dm);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme s;
    for (const auto& k : dm.konten) {
        const kontotyp& r = k.daten;
        if (r.art != kArtEinnahmeRubrik && r.art != kArtAusgabeRubrik) continue;
        if (r.nr != rubrik && !(mitUnterrubriken && r.obernr == rubrik && r.nr != rubrik)) continue;
        s += Anfangsstand(r);
        for (const auto& o : dm.buchungen) {
            const buchungstyp& b = o.daten;
            if (b.storniert || (datum != 0 && b.datum > datum) || b.typ == kUmbuchung) continue;
            // Transfers never count. modus 3 and 4 take every income or every expense whatever its
            // category, once for each matching account.
            const bool zaehlt = b.konto2 == r.nr || (modus == 3 && b.typ == kEinnahme) || (modus == 4 && b.typ == kAusgabe);
            if (!zaehlt) continue;
            Betragssumme w = modus == 0 ? brutto(b) : modus == 1 ? netto(b) : brutto(b) - netto(b);
            s += b.typ == kEinnahme ? w : mal(w, v);
        }
    }
    return s;
}

// ---- Amount texts -----------------------------------------------------------------------------

std::string BetragFormat(const DatModul& dm, std::string_view betrag) {
    // The stored amount text shown grouped, with two decimals when the master data asks for any
    // and none otherwise.
    return BetragGruppiert(BetragOderNull(betrag), dm.stammdaten.dezimalstellen > 0 ? 2 : 0);
}

// Drops every dot before reading, so grouped text like 1.234 reaches BetragLesen as 1234; text
// that is empty or only dots is a zero amount rather than a failure.
std::optional<Betrag> BetragWert(std::string_view text) {
    std::string t;
    for (char c : text)
        if (c != '.') t += c;
    if (t.empty()) return Betrag{};
    return BetragLesen(t);
}

std::string Zahlformat(const DatModul& dm, Betragssumme wert) {
    // Decimals from the master data, kept within 0..Betrag::kStellen so an out-of-range setting
    // cannot ask for more digits than an amount holds.
    return BetragGruppiert(wert, std::clamp(dm.stammdaten.dezimalstellen, 0, Betrag::kStellen));
}

std::string Festformat(const DatModul& dm, Betragssumme wert) {
    return BetragText(wert, std::clamp(dm.stammdaten.dezimalstellen, 0, Betrag::kStellen));
}

// ---- Sorted list ------------------------------------------------------------------------------

namespace {
// Lowers ASCII capitals only; every other byte stays as it is.
unsigned char klein(char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

// Byte order after klein, compared as unsigned, so bytes above 127 sort after ASCII; when one key
// is a prefix of the other, the shorter comes first. Example: "abc" before "ABCD", and "Abc" equal
// to "aBC".
int vergleicheOhneFall(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = klein(a[i]), y = klein(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Big-endian, padded with zero bytes: comparing two of them as numbers orders like the keys' first
// eight bytes; only equal ones need the full comparison.
std::uint64_t praefixVon(std::string_view s) {
    std::uint64_t p = 0;
    // Example: "Ab" gives 0x6162000000000000, and "ab" the same.
    for (std::size_t i = 0; i < 8; ++i) p = (p << 8) | (i < s.size() ? klein(s[i]) : 0u);
    return p;
}
} // namespace

// The prefix is worked out once here so the sort compares integers first; the position is narrowed
// to 32 bits.
void SortierteBuchungen::Hinzufuegen(std::string_view schluessel, std::size_t pos, Kopie kopie) {
    e_.push_back({KText(schluessel), praefixVon(schluessel), static_cast<std::uint32_t>(pos), kopie});
}

void SortierteBuchungen::Sortieren() {
    // Each new entry goes before the equal ones already there: equal keys come out last-added first.
    std::reverse(e_.begin(), e_.end());
    // Differing prefixes decide at once. Equal prefixes of two keys with the same length up to
    // eight mean the lowered keys are equal, so the full comparison is skipped; all other cases
    // compare the whole keys.
    std::stable_sort(e_.begin(), e_.end(), [](const SortierEintrag& a, const SortierEintrag& b) {
        if (a.praefix != b.praefix) return a.praefix < b.praefix;
        if (a.schluessel.size() <= 8 && b.schluessel.size() <= 8 && a.schluessel.size() == b.schluessel.size())
            return false;
        return vergleicheOhneFall(a.schluessel, b.schluessel) < 0;
    });
}

// ---- Grouped booking lists --------------------------------------------------------------------

namespace {

// The part a sorted entry plays in a list: rollen gives E for income, A for an expense, UPlus and
// UMinus for the receiving and giving side of a transfer.
enum class Rolle { E, A, UPlus, UMinus };

// Running sums of a side or a group: gross and net overall, the transfer share (u) and the rest
// (r) that the real rows show; zeilen is counted by the callers and decides whether closing rows
// appear.
struct Seitensummen {
    Betragssumme brutto, netto, uBrutto, uNetto, rBrutto, rNetto;
    int zeilen = 0;
};

enum class Gruppierung { Typ, Nummer, Rubrik, Datum, Konto };

// Builds the rows of one grouped list into the caller's aus: zeile appends a row with its kind and
// a job for its texts, the callers keep the sums in Seitensummen, and ergebnis writes the texts at
// the end. The data, the row list and the options it refers to must outlive it.
class Bauer {
public:
    Bauer(const DatModul& dm, Gridzeilen& aus, const abfragetyp& a, const Listenoptionen& o, Gruppierung art,
          std::size_t anzahl)
        : dm_(dm), aus_(aus), a_(a), o_(o), art_(art), ix_(dm), mwst_(dm.stammdaten.mwstaktiv),
          mitKstelle_(!dm.kostenstellen.Leer()) {
        // rows are large: growing the list row by row would move every row again and again
        aus.reserve(aus.size() + anzahl + anzahl / 8 + 3 * dm.konten.Anzahl() + 32);
        // One job per booking row; the extra eighth leaves room for transfers that give two rows.
        auftraege_.reserve(anzahl + anzahl / 8);
        pfade_.resize(dm.konten.Anzahl());
        // Each account's path is built once, indexed by list position as Kontenindex gives it, so
        // rows look it up instead of building it again.
        for (std::size_t i = 0; i < pfade_.size(); ++i) pfade_[i] = KontoPfad(dm, dm.konten[i].daten.nr);
        for (const auto& k : dm.kostenstellen) kstellen_.emplace_back(k.daten.nr, k.daten.name);
    }

    // An unknown account gets a static empty string, so the returned reference stays valid after
    // the call.
    [[nodiscard]] const std::string& pfad(std::int32_t nr) const {
        static const std::string leer;
        const auto p = ix_.position(nr);
        return p < 0 ? leer : pfade_[static_cast<std::size_t>(p)];
    }
    [[nodiscard]] bool inAuswahl(std::int32_t konto) const {
        const std::int32_t art = ix_.art(konto);
        return std::any_of(a_.KontoCodes.begin(), a_.KontoCodes.end(), [&](std::int32_t c) { return InAuswahl(c, konto, art); });
    }
    [[nodiscard]] bool plusErlaubt(Kopie k) const {
        // duplikatmodus 1 keeps incoming roles off Konto1 copies and mode 2 off Konto2 copies;
        // minusErlaubt mirrors this, so in those modes each copy of a transfer gives one side. Any
        // other mode allows both.
        return o_.duplikatmodus == 1 ? k != Kopie::Konto1 : o_.duplikatmodus == 2 ? k != Kopie::Konto2 : true;
    }
    [[nodiscard]] bool minusErlaubt(Kopie k) const {
        return o_.duplikatmodus == 1 ? k != Kopie::Konto2 : o_.duplikatmodus == 2 ? k != Kopie::Konto1 : true;
    }
    /// The roles an entry of the sorted list plays (a transfer inside the selection plays both).
    void rollen(const SortierEintrag& e, std::vector<Rolle>& r) const {
        r.clear();
        const buchungstyp& b = buchung(e);
        // Income and expense play their role unless the entry is the Konto2 copy. A transfer gives
        // UPlus when its receiving account is selected and UMinus when its giving one is, in that
        // order, so a transfer between two selected accounts plays both.
        if (b.typ == kEinnahme) {
            if (e.kopie != Kopie::Konto2) r.push_back(Rolle::E);
        } else if (b.typ == kAusgabe) {
            if (e.kopie != Kopie::Konto2) r.push_back(Rolle::A);
        } else if (b.typ == kUmbuchung) {
            if (inAuswahl(b.konto2) && plusErlaubt(e.kopie)) r.push_back(Rolle::UPlus);
            if (inAuswahl(b.konto1) && minusErlaubt(e.kopie)) r.push_back(Rolle::UMinus);
        }
    }
    [[nodiscard]] const buchungstyp& buchung(const SortierEintrag& e) const { return dm_.buchungen[e.pos].daten; }
    /// Sorted entries point all over the store: asking for a record a few rows ahead hides most of the
    /// memory latency that otherwise dominates a list of a million rows.
    void vorladen(const Sortiereintraege& ein, std::size_t i) const {
        if (i >= ein.size()) return;
        const char* p = reinterpret_cast<const char*>(&buchung(ein[i]));
        // Asks for one cache line per 64 bytes of the record; the hint reads and changes nothing.
        for (std::size_t o = 0; o < sizeof(buchungstyp); o += 64) __builtin_prefetch(p + o);
    }
    // How many entries ahead vorladen looks.
    static constexpr std::size_t kVoraus = 8;

    /// What the sums need of a booking, read while its record is at hand.
    struct Vorgelesen {
        Betrag brutto, netto;
        bool storniert = false;
    };
    static Vorgelesen vorlesen(const buchungstyp& b) {
        // storniert is kept as a bool whatever its stored type.
        return {BetragOderNull(b.brutto), BetragOderNull(b.netto), b.storniert != 0};
    }
    /// Reads the sorted list once, in its order (near the store's order), and hands every role of
    /// an entry with the values its row needs to `ablegen(record, values, role)`: the groups are then
    /// worked without going back to the records.
    template <class Ablegen> void verteilen(const Sortiereintraege& ein, Ablegen&& ablegen) const {
        std::vector<Rolle> r;
        for (std::size_t i = 0; i < ein.size(); ++i) {
            // Looking past the end is harmless: vorladen returns at once for an index beyond the
            // list.
            vorladen(ein, i + kVoraus);
            rollen(ein[i], r);
            if (r.empty()) continue;
            const buchungstyp& b = buchung(ein[i]);
            const Vorgelesen werte = vorlesen(b);
            for (Rolle rolle : r) ablegen(b, werte, rolle);
        }
    }

    /// Creates a booking row and adds it to the side's sums. Its texts are written at the end, by
    /// `ergebnis`: they are most of the work and can be shared among the processor's cores.
    void zeile(const buchungstyp& b, Rolle r, Seitensummen& seite, Seitensummen* gruppe, bool zweiteZeile = false) {
        zeile(b, r, vorlesen(b), seite, gruppe, zweiteZeile);
    }
    /// The same with the values read before: the record itself is not touched here.
    void zeile(const buchungstyp& b, Rolle r, const Vorgelesen& v, Seitensummen& seite, Seitensummen* gruppe,
               bool zweiteZeile = false) {
        const std::int32_t faktor = faktorVon(r);
        TGridDaten& z = aus_.emplace_back();
        // The row kind puts E and UPlus rows on the income side; in number lists every row gets
        // the income kind.
        z.Zeilenart = r == Rolle::E || r == Rolle::UPlus || art_ == Gruppierung::Nummer ? zeilenart::Einnahme : zeilenart::Ausgabe;
        // The job keeps the row's index, not a reference: aus_ may still grow, and an index stays
        // valid when the vector moves its rows.
        auftraege_.push_back({aus_.size() - 1, &b, r, zweiteZeile});
        // A cancelled booking still gets its row but adds nothing to any sum.
        if (v.storniert) return;
        const Betragssumme gb = mal(v.brutto, faktor), nb = mal(v.netto, faktor);
        // The side's sums always, the group's only when one is passed; transfer roles go to the u
        // sums, income and expense to the r sums.
        for (Seitensummen* s : {&seite, gruppe}) {
            if (!s) continue;
            s->brutto += gb;
            s->netto += nb;
            if (r == Rolle::UPlus || r == Rolle::UMinus) {
                s->uBrutto += gb;
                s->uNetto += nb;
            } else {
                s->rBrutto += gb;
                s->rNetto += nb;
            }
        }
    }

    [[nodiscard]] std::int32_t faktorVon(Rolle r) const {
        // Expenses take the master data's expense sign, outgoing transfers -1, income and incoming
        // transfers +1; mal uses only the sign.
        return r == Rolle::A ? dm_.stammdaten.ausgabevorzeichen : r == Rolle::UMinus ? -1 : 1;
    }

    // One deferred text job: the row index, the booking, its role, and whether the row is a
    // transfer's second one.
    struct Auftrag {
        std::size_t zeile;
        const buchungstyp* b;
        Rolle r;
        bool zweiteZeile;
    };

    /// The texts of one booking row.
    void texte(TGridDaten& z, const buchungstyp& b, Rolle r, bool zweiteZeile) const {
        const std::int32_t faktor = faktorVon(r);
        const bool rubrikListe = art_ == Gruppierung::Rubrik;
        std::string erste;
        if (zweiteZeile) {
            // A transfer's second row shows only the U- marker in place of number and role.
            erste = "          U- ";
        } else {
            // the number at least four wide, zero-padded after a minus sign
            const bool negativ = b.nr < 0;
            std::string ziffern = std::to_string(negativ ? -static_cast<std::int64_t>(b.nr) : b.nr);
            const std::size_t breite = negativ ? 3 : 4;
            if (ziffern.size() < breite) ziffern.insert(0, breite - ziffern.size(), '0');
            erste = negativ ? "-" + ziffern : ziffern;
            switch (r) {
            case Rolle::E: erste += "  E  "; break;
            case Rolle::A: erste += "  A  "; break;
            // Category lists put the transfer markers one place further left than the other lists.
            case Rolle::UPlus: erste += rubrikListe ? " U+  " : "  U+ "; break;
            case Rolle::UMinus: erste += rubrikListe ? " U-  " : "  U- "; break;
            }
        }
        erste += b.belegnr.view();
        z.Spalten[0] = erste;
        // Date lists show the date in the group header, so column 1 stays empty.
        if (art_ != Gruppierung::Datum) z.Spalten[1] = DatumText(b.datum);
        if (b.storniert) z.Spalten[2] = "x";
        const Betragssumme g = brutto(b), n = netto(b);
        // Column 3 is the gross with the role's sign, as the sums count it.
        z.Spalten[3] = Festformat(dm_, mal(g, faktor));
        z.Spalten[4] = b.buchungstext.str();
        // For transfers, column 5 shows the other account and column 6 the account the role is on;
        // income and expense show the category path in 5 and konto1's path in 6.
        if (r == Rolle::UPlus) {
            z.Spalten[5] = pfad(b.konto1);
            z.Spalten[6] = pfad(b.konto2);
        } else if (r == Rolle::UMinus) {
            z.Spalten[5] = pfad(b.konto2);
            z.Spalten[6] = pfad(b.konto1);
        } else {
            // Category lists that fold sub-categories into their main group name only the
            // sub-category here, and nothing for a booking on the main category itself, whose name
            // the group header shows.
            z.Spalten[5] = rubrikListe && !o_.unterrubrikenEinzeln
                               ? (ix_.vater(b.konto2) != 0 ? KontoName(dm_, b.konto2) : std::string())
                               : pfad(b.konto2);
            z.Spalten[6] = pfad(b.konto1);
        }
        if (mwst_) {
            // Outgoing transfers show net and tax without the minus in kind and category lists;
            // other rows and lists use the role's sign.
            const bool positiv = r == Rolle::UMinus && (art_ == Gruppierung::Typ || rubrikListe);
            const std::int32_t f2 = positiv ? 1 : faktor;
            const int stellen = dm_.stammdaten.dezimalstellen > 0 ? 2 : 0;
            z.Spalten[7] = BetragGruppiert(mal(n, f2), stellen);
            z.Spalten[8] = BetragGruppiert(mal(g - n, f2), stellen);
            // The rate column stays empty for a rate of 0.
            if (b.mwstsatz != 0) {
                z.Spalten[9] = SatzEineStelle(b.mwstsatz) + "  ";
            }
        } else {
            z.Spalten[7] = "0";
            z.Spalten[8] = "0";
            // Without VAT the kind list leaves the rate column empty while the other lists show 0.
            if (art_ != Gruppierung::Typ) z.Spalten[9] = "0";
        }
        // Cost centre 0 shows nothing; any other is named by a linear search of kstellen_.
        if (mitKstelle_ && b.kstelle != 0)
            for (const auto& [k, name] : kstellen_)
                if (k == b.kstelle) {
                    z.Spalten[10] = name;
                    break;
                }
    }

    /// Writes the texts of every booking row, on several threads for a long list.
    void texteSchreiben() {
        const std::size_t n = auftraege_.size();
        auto teil = [this](std::size_t von, std::size_t bis) {
            for (std::size_t i = von; i < bis; ++i) {
                if (i + kVoraus < bis) {
                    const char* p = reinterpret_cast<const char*>(auftraege_[i + kVoraus].b);
                    for (std::size_t o = 0; o < sizeof(buchungstyp); o += 64) __builtin_prefetch(p + o);
                }
                const Auftrag& a = auftraege_[i];
                texte(aus_[a.zeile], *a.b, a.r, a.zweiteZeile);
            }
        };
        // hardware_concurrency may report 0; the clamp makes that 1, which keeps the work on this
        // thread. At most four threads share the texts.
        const unsigned kerne = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        // Lists under 20000 jobs are written on this thread alone.
        if (n < 20000 || kerne < 2) {
            teil(0, n);
            return;
        }
        std::vector<std::future<void>> helfer;
        for (unsigned k = 1; k < kerne; ++k) {
            // Slice k runs from n*k/kerne to n*(k+1)/kerne. Example n 100000, kerne 4: helpers
            // take 25000..50000, 50000..75000 and 75000..100000, this thread 0..25000; each slice
            // writes only its own rows.
            const std::size_t von = n * k / kerne, bis = n * (k + 1) / kerne;
            try {
                helfer.push_back(std::async(std::launch::async, teil, von, bis));
            } catch (const std::system_error&) {
                teil(von, bis); // no thread to be had: this one does the part
            }
        }
        // This thread does the first slice while the helpers run.
        teil(0, n / kerne);
        // get waits for each helper and passes on an exception it threw; every slice is done
        // before ergebnis returns.
        for (auto& h : helfer) h.get();
    }

    // A sum row: the label in the grouping's label column, gross in 3, net in 7 and their
    // difference, the tax, in 8.
    void summe(int art, const std::string& label, Betragssumme b, Betragssumme n) {
        TGridDaten z;
        z.Zeilenart = art;
        z.Spalten[labelSpalte()] = label;
        z.Spalten[3] = Zahlformat(dm_, b);
        z.Spalten[7] = Zahlformat(dm_, n);
        z.Spalten[8] = Zahlformat(dm_, b - n);
        aus_.push_back(std::move(z));
    }
    void kopf(int art, const std::string& label, std::size_t spalte) {
        TGridDaten z;
        z.Zeilenart = art;
        z.Spalten[spalte] = label;
        aus_.push_back(std::move(z));
    }
    void leer() { aus_.push_back(TGridDaten{}); }
    // The label column is the one the grouping's headers use.
    [[nodiscard]] std::size_t labelSpalte() const {
        switch (art_) {
        case Gruppierung::Rubrik: return 5;
        case Gruppierung::Datum: return 1;
        case Gruppierung::Konto: return 6;
        default: return 0;
        }
    }
    void gruppenSumme(const Seitensummen& g) {
        // The date list writes the account balance into this row's first columns afterwards.
        if (!o_.zwischensummen || g.zeilen == 0) return;
        TGridDaten z;
        z.Zeilenart = zeilenart::Zwischensumme;
        z.Spalten[3] = Zahlformat(dm_, g.brutto);
        z.Spalten[7] = Zahlformat(dm_, g.netto);
        z.Spalten[8] = Zahlformat(dm_, g.brutto - g.netto);
        aus_.push_back(std::move(z));
    }
    /// The closing rows of one side (kind and category lists).
    void seitenSummen(const Seitensummen& s, bool einnahmen) {
        if (!o_.zwischensummen || s.zeilen == 0) return;
        // With o_.real a side ends with its total, the transfer share and the real part without
        // transfers; otherwise only the total, under the Real row kind.
        if (o_.real) {
            summe(zeilenart::Gesamt, "Gesamt", s.brutto, s.netto);
            summe(zeilenart::Umbuchungsanteil, "davon Umbuchung", s.uBrutto, s.uNetto);
            summe(zeilenart::Real, einnahmen ? "Einnahmen real" : "Ausgaben real", s.rBrutto, s.rNetto);
        } else {
            summe(zeilenart::Real, "Gesamt", s.brutto, s.netto);
        }
    }
    /// The saldo row of the kind and category lists.
    void saldoZeile(const Seitensummen& e, const Seitensummen& a, bool mitLeerzeile) {
        // Expense sums already carry the sign faktorVon gave them, so adding the sides gives the
        // balance.
        if (!o_.zwischensummen || e.zeilen + a.zeilen == 0) return;
        if (mitLeerzeile) leer();
        if (o_.real) summe(zeilenart::Saldo, "Saldo real", e.rBrutto + a.rBrutto, e.rNetto + a.rNetto);
        else summe(zeilenart::Saldo, "Saldo Gesamt", e.brutto + a.brutto, e.netto + a.netto);
    }
    /// The closing rows of the lists by number, date and account.
    void schlussZeilen(const Seitensummen& e, const Seitensummen& a) {
        if (!o_.zwischensummen || e.zeilen + a.zeilen == 0) return;
        leer();
        if (o_.real) {
            summe(zeilenart::Gesamt, "Saldo Gesamt", e.brutto + a.brutto, e.netto + a.netto);
            summe(zeilenart::Umbuchungsanteil, "davon Umbuchg.", e.uBrutto + a.uBrutto, e.uNetto + a.uNetto);
            summe(zeilenart::Real, "Saldo real", e.rBrutto + a.rBrutto, e.rNetto + a.rNetto);
        } else {
            summe(zeilenart::Real, "Saldo Gesamt", e.brutto + a.brutto, e.netto + a.netto);
        }
    }
    [[nodiscard]] Listensummen ergebnis(const Seitensummen& e, const Seitensummen& a) {
        // Booking rows get their texts only here, after every row exists; the result lists the
        // income side's gross and net, the expense side's, then the real parts in the same order.
        texteSchreiben();
        return {e.brutto, e.netto, a.brutto, a.netto, e.rBrutto, e.rNetto, a.rBrutto, a.rNetto};
    }

    const DatModul& dm_;
    Gridzeilen& aus_;
    const abfragetyp& a_;
    const Listenoptionen& o_;
    Gruppierung art_;
    Kontenindex ix_;
    bool mwst_;
    bool mitKstelle_;
    std::vector<std::string> pfade_;
    std::vector<Auftrag, GrossAllocator<Auftrag>> auftraege_;
    std::vector<std::pair<std::int32_t, std::string>> kstellen_;
};

// Income and incoming transfers make the income side, expenses and outgoing transfers the expense
// side.
bool einnahmeSeite(Rolle r) { return r == Rolle::E || r == Rolle::UPlus; }

/// Entries of the sorted list put into buckets (category or account groups), each bucket keeping the
/// list order; one flat array instead of a growing list per bucket.
class Eimerliste {
public:
    // What a bucket keeps of an entry: the booking, its values read in list order, and its role.
    struct Paar {
        const buchungstyp* b;
        Bauer::Vorgelesen werte;
        Rolle rolle;
    };
    /// `erwartet`: about how many entries will come (a transfer may come twice).
    Eimerliste(std::size_t eimer, std::size_t erwartet) : anfang_(eimer + 1, 0) { roh_.reserve(erwartet); }
    void merken(std::size_t eimer, const buchungstyp& b, const Bauer::Vorgelesen& werte, Rolle r) {
        // Entries wait in roh_ with their bucket number until ordnen; the bucket must be below the
        // count given to the constructor.
        roh_.push_back({static_cast<std::uint32_t>(eimer), {&b, werte, r}});
        ++anfang_[eimer + 1];
    }
    /// Call once after the last `merken`.
    void ordnen() {
        // The running sum turns counts into start positions. Example: counts 2, 0, 1 for three
        // buckets make anfang_ 0, 2, 2, 3, so bucket 0 is paare_ 0..2, bucket 1 is empty and
        // bucket 2 is 2..3.
        for (std::size_t i = 1; i < anfang_.size(); ++i) anfang_[i] += anfang_[i - 1];
        paare_.resize(roh_.size());
        std::vector<std::size_t> naechster(anfang_.begin(), anfang_.end() - 1);
        // Copying in roh_'s order keeps the list order within each bucket; roh_'s memory is then
        // given back.
        for (const auto& [eimer, paar] : roh_) paare_[naechster[eimer]++] = paar;
        roh_ = {};
    }
    [[nodiscard]] std::size_t anzahl() const { return anfang_.size() - 1; }
    // Valid only after ordnen; before it anfang_ holds counts, not positions.
    [[nodiscard]] std::span<const Paar> eimer(std::size_t i) const {
        return {paare_.data() + anfang_[i], anfang_[i + 1] - anfang_[i]};
    }

private:
    std::vector<std::size_t> anfang_;
    std::vector<std::pair<std::uint32_t, Paar>, GrossAllocator<std::pair<std::uint32_t, Paar>>> roh_;
    std::vector<Paar, GrossAllocator<Paar>> paare_;
};

} // namespace

Listensummen ListeNachTyp(const DatModul& dm, Gridzeilen& aus, const abfragetyp& a, const SortierteBuchungen& l,
                          const Listenoptionen& o) {
    // The list is read twice, income-side roles first and expense-side roles second, with a header
    // before a side's first row and no groups; each side ends with its closing rows and a blank
    // row, then comes the saldo.
    Bauer bau(dm, aus, a, o, Gruppierung::Typ, l.eintraege().size());
    Seitensummen s[2];
    std::vector<Rolle> rollen;
    for (int seite = 0; seite < 2; ++seite) {
        const auto& ein = l.eintraege();
        for (std::size_t i = 0; i < ein.size(); ++i) {
            const SortierEintrag& e = ein[i];
            bau.vorladen(ein, i + Bauer::kVoraus);
            bau.rollen(e, rollen);
            for (Rolle r : rollen) {
                if (einnahmeSeite(r) != (seite == 0)) continue;
                if (s[seite].zeilen++ == 0) bau.kopf(zeilenart::Abschnitt, seite == 0 ? "Einnahmen" : "Ausgaben", 0);
                bau.zeile(bau.buchung(e), r, s[seite], nullptr);
            }
        }
        bau.seitenSummen(s[seite], seite == 0);
        bau.leer();
    }
    bau.saldoZeile(s[0], s[1], false);
    return bau.ergebnis(s[0], s[1]);
}

Listensummen ListeNachNummer(const DatModul& dm, Gridzeilen& aus, const abfragetyp& a, const SortierteBuchungen& l,
                             const Listenoptionen& o) {
    // One pass in list order with both sides mixed; a transfer between two selected accounts gives
    // its UPlus row and then its UMinus row, which is marked as the second row.
    Bauer bau(dm, aus, a, o, Gruppierung::Nummer, l.eintraege().size());
    Seitensummen s[2];
    std::vector<Rolle> rollen;
    const auto& ein = l.eintraege();
    for (std::size_t j = 0; j < ein.size(); ++j) {
        const SortierEintrag& e = ein[j];
        bau.vorladen(ein, j + Bauer::kVoraus);
        bau.rollen(e, rollen);
        for (std::size_t i = 0; i < rollen.size(); ++i) {
            const int seite = einnahmeSeite(rollen[i]) ? 0 : 1;
            ++s[seite].zeilen;
            bau.zeile(bau.buchung(e), rollen[i], s[seite], nullptr, i == 1);
        }
    }
    bau.schlussZeilen(s[0], s[1]);
    return bau.ergebnis(s[0], s[1]);
}

Listensummen ListeNachRubrik(const DatModul& dm, Gridzeilen& aus, const abfragetyp& a, const SortierteBuchungen& l,
                             const Listenoptionen& o) {
    Bauer bau(dm, aus, a, o, Gruppierung::Rubrik, l.eintraege().size());
    Seitensummen s[2];
    const auto& ein = l.eintraege();
    // One pass files every entry under its side and category group; each side has a last bucket
    // for its transfers.
    std::vector<KontoEintrag> gruppen[2];
    // try_emplace keeps the first group for a number listed twice.
    std::unordered_map<std::int32_t, std::size_t> gruppeVon[2];
    std::vector<Eimerliste> eimer;
    for (std::size_t seite = 0; seite < 2; ++seite) {
        gruppen[seite] = RubrikenListe(dm, seite == 0 ? kArtEinnahmeRubrik : kArtAusgabeRubrik, false, false, true,
                                       o.unterrubrikenEinzeln);
        for (std::size_t i = 0; i < gruppen[seite].size(); ++i) gruppeVon[seite].try_emplace(gruppen[seite][i].nr, i);
        // One bucket per group plus the transfers' bucket, with room for every entry and an eighth
        // more for transfers that play two roles.
        eimer.emplace_back(gruppen[seite].size() + 1, ein.size() + ein.size() / 8);
    }
    bau.verteilen(ein, [&](const buchungstyp& b, const Bauer::Vorgelesen& werte, Rolle r) {
        const std::size_t seite = einnahmeSeite(r) ? 0 : 1;
        if (r == Rolle::UPlus || r == Rolle::UMinus) {
            eimer[seite].merken(gruppen[seite].size(), b, werte, r);
            return;
        }
        const std::int32_t k = b.konto2;
        // A booking files under its category when sub-categories are listed on their own or it has
        // no parent, else under its parent; a group RubrikenListe does not have drops the booking
        // from the list.
        const std::int32_t g = o.unterrubrikenEinzeln || bau.ix_.vater(k) == 0 ? k : bau.ix_.vater(k);
        if (auto it = gruppeVon[seite].find(g); it != gruppeVon[seite].end()) eimer[seite].merken(it->second, b, werte, r);
    });
    for (std::size_t seite = 0; seite < 2; ++seite) {
        eimer[seite].ordnen();
        for (std::size_t gi = 0; gi < eimer[seite].anzahl(); ++gi) {
            const auto e = eimer[seite].eimer(gi);
            if (e.empty()) continue;
            // The side's header comes with its first non-empty group, so a side without rows has
            // none.
            if (s[seite].zeilen == 0) bau.kopf(zeilenart::Abschnitt, seite == 0 ? "Einnahmen" : "Ausgaben", 5);
            bau.kopf(zeilenart::Gruppe, gi < gruppen[seite].size() ? gruppen[seite][gi].text : "Umbuchungen", 5);
            Seitensummen g;
            for (const Eimerliste::Paar& p : e) {
                ++s[seite].zeilen;
                ++g.zeilen;
                bau.zeile(*p.b, p.rolle, p.werte, s[seite], &g);
            }
            bau.gruppenSumme(g);
        }
        bau.seitenSummen(s[seite], seite == 0);
    }
    // The saldo here gets a blank row before it, since the sides end without one.
    bau.saldoZeile(s[0], s[1], true);
    return bau.ergebnis(s[0], s[1]);
}

Listensummen ListeNachDatum(const DatModul& dm, Gridzeilen& aus, const abfragetyp& a, const SortierteBuchungen& l,
                            const Listenoptionen& o) {
    Bauer bau(dm, aus, a, o, Gruppierung::Datum, l.eintraege().size());
    Seitensummen s[2];
    const auto& ein = l.eintraege();
    // Row order by date, stable so entries of one day keep the sorted list's order.
    std::vector<std::size_t> folge(ein.size());
    std::iota(folge.begin(), folge.end(), std::size_t{0});
    std::stable_sort(folge.begin(), folge.end(),
                     [&](std::size_t x, std::size_t y) { return bau.buchung(ein[x]).datum < bau.buchung(ein[y]).datum; });
    // The sheet's balance after each day, from one pass over the bookings.
    std::vector<std::pair<TDatum, Betragssumme>> tageswirkung;
    Betragssumme anfang;
    if (o.kontoNr != 0) {
        const auto p = dm.konten.Position(o.kontoNr);
        if (p >= 0) anfang = Anfangsstand(dm.konten[static_cast<std::size_t>(p)].daten);
        // Every booking's effect on the account counts, of any date and whether listed or not; a
        // cancelled booking has none and is left out by the null test.
        for (const auto& b : dm.buchungen) {
            const Betragssumme w = BuchungsWirkung(b.daten, o.kontoNr, dm.stammdaten.ausgabevorzeichen);
            if (!w.null()) tageswirkung.emplace_back(b.daten.datum, w);
        }
        // The order within a day does not matter: only sums up to each day's end are read.
        std::sort(tageswirkung.begin(), tageswirkung.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    std::size_t wi = 0;
    Betragssumme stand = anfang;
    std::vector<Rolle> rollen;
    // Each outer step takes one day; the inner loop runs while the date stays the same.
    for (std::size_t i = 0; i < folge.size();) {
        const TDatum tag = bau.buchung(ein[folge[i]]).datum;
        Seitensummen g;
        for (; i < folge.size() && bau.buchung(ein[folge[i]]).datum == tag; ++i) {
            // Prefetches the record that comes kVoraus rows later in date order.
            if (i + Bauer::kVoraus < folge.size()) bau.vorladen(ein, folge[i + Bauer::kVoraus]);
            const SortierEintrag& e = ein[folge[i]];
            bau.rollen(e, rollen);
            for (std::size_t k = 0; k < rollen.size(); ++k) {
                // The day header comes with the day's first row, so a day whose entries play no
                // role gets none.
                if (g.zeilen++ == 0) bau.kopf(zeilenart::Gruppe, DatumText(tag), 1);
                const int seite = einnahmeSeite(rollen[k]) ? 0 : 1;
                ++s[seite].zeilen;
                bau.zeile(bau.buchung(e), rollen[k], s[seite], &g, k == 1);
            }
        }
        // An empty day, or subtotals off, gives no subtotal and no balance; the balance catches up
        // at the next day that shows one.
        if (g.zeilen == 0 || !o.zwischensummen) continue;
        bau.gruppenSumme(g);
        if (o.kontoNr != 0) {
            // Adds every effect dated up to this day, days without rows included, then writes the
            // balance and its label into the subtotal row gruppenSumme just added, which the check
            // above ensures exists.
            for (; wi < tageswirkung.size() && tageswirkung[wi].first <= tag; ++wi) stand += tageswirkung[wi].second;
            bau.aus_.back().Spalten[0] = Festformat(dm, stand) + " " + dm.stammdaten.waehrung;
            bau.aus_.back().Spalten[1] = "Kontostand";
        }
    }
    bau.schlussZeilen(s[0], s[1]);
    return bau.ergebnis(s[0], s[1]);
}

Listensummen ListeNachKonto(const DatModul& dm, Gridzeilen& aus, const abfragetyp& a, const SortierteBuchungen& l,
                            const Listenoptionen& o) {
    Bauer bau(dm, aus, a, o, Gruppierung::Konto, l.eintraege().size());
    Seitensummen s[2];
    // Groups follow KontenListe's order; an account listed twice keeps its first bucket.
    const auto konten = KontenListe(dm, true);
    std::unordered_map<std::int32_t, std::size_t> gruppeVon;
    for (std::size_t i = 0; i < konten.size(); ++i) gruppeVon.try_emplace(konten[i].nr, i);
    const auto& ein = l.eintraege();
    Eimerliste eimer(konten.size(), ein.size() + ein.size() / 8);
    bau.verteilen(ein, [&](const buchungstyp& b, const Bauer::Vorgelesen& werte, Rolle r) {
        // Incoming transfers file under the receiving account and every other role under konto1,
        // so a transfer between two selected accounts appears in both groups; a role on an account
        // not in the list is dropped.
        const std::int32_t k = r == Rolle::UPlus ? b.konto2 : b.konto1;
        if (auto it = gruppeVon.find(k); it != gruppeVon.end()) eimer.merken(it->second, b, werte, r);
    });
    eimer.ordnen();
    for (std::size_t gi = 0; gi < eimer.anzahl(); ++gi) {
        const auto e = eimer.eimer(gi);
        if (e.empty()) continue;
        // Each non-empty account group gets the account's path as header; this list has no side
        // headers.
        bau.kopf(zeilenart::Gruppe, bau.pfad(konten[gi].nr), 6);
        Seitensummen g;
        for (const Eimerliste::Paar& p : e) {
            const int seite = einnahmeSeite(p.rolle) ? 0 : 1;
            ++s[seite].zeilen;
            ++g.zeilen;
            bau.zeile(*p.b, p.rolle, p.werte, s[seite], &g);
        }
        bau.gruppenSumme(g);
    }
    bau.schlussZeilen(s[0], s[1]);
    return bau.ergebnis(s[0], s[1]);
}

} // namespace kontorix

/*
 * Computes account, group, category and cost-centre balances and period sums, each by a fresh scan
 * of all bookings in the store, and formats amounts as text. Bewegungen splits a booking into the
 * account movements it makes, each with a role. MitVorzeichen signs the amount by that role and by
 * the output sign from the master data. The ...Staende functions compute two cut-off dates in one
 * pass; their single-date versions pass the same date twice. KontenStaendeNeu and KontenStaendeAm
 * write the results into each account's stored balance.
 */
#include "evaluations/salden.h"

#include "bookings/zeitraeume.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <numeric>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace kontorix {

// ---- Amounts and selections -------------------------------------------------------------------

Betragssumme Anfangsstand(const kontotyp& k) {
    // An opening balance that BetragAusGleitwert cannot read counts as zero.
    return BetragAusGleitwert(k.anfangsstand).value_or(Betrag{});
}

double AlsGleitwert(Betragssumme s) {
    // Turns exact units back into a double, the form in which the accounts store their balance;
    // very large sums can lose digits here.
    return static_cast<double>(s.einheiten()) / static_cast<double>(Betrag::kProEinheit);
}

Betragssumme BuchungsWirkung(const buchungstyp& b, std::int32_t konto, std::int32_t ausgabevorzeichen) {
    return b.storniert ? Betragssumme{} : WirkungAufKonto(b, konto, ausgabevorzeichen);
}

Betragssumme WirkungAufKonto(const buchungstyp& b, std::int32_t konto, std::int32_t ausgabevorzeichen) {
    // most bookings do not touch the account: their amount is not read at all
    bool trifft = false;
    Bewegungen(b, [&](std::int32_t k, Buchungsrolle) { trifft = trifft || k == konto; });
    if (!trifft) return {};
    const Betrag w = BetragOderNull(b.brutto);
    Betragssumme r;
    // Every movement on the account adds, so a transfer from an account to itself counts both its
    // outgoing and its incoming role.
    Bewegungen(b, [&](std::int32_t k, Buchungsrolle rolle) {
        if (k == konto) r += MitVorzeichen(w, rolle, ausgabevorzeichen);
    });
    return r;
}

bool InAuswahl(std::int32_t auswahl, std::int32_t konto, std::int32_t art) {
    // Selection codes are kAlleKonten, the two group codes matched by kind, or a single account
    // number; `art` matters only for the group codes.
    return auswahl == kAlleKonten || (auswahl == kAlleBestandskonten && art == kArtBestandskonto) ||
           (auswahl == kAlleSparkonten && art == kArtSparkonto) || auswahl == konto;
}

bool InKontenauswahl(const Datenspeicher& dm, std::int32_t konto, const abfragetyp& a) {
    const std::int32_t art = KontoArt(dm, konto);
    // True when any of the query's account codes selects the account; an empty code list selects
    // nothing.
    return std::any_of(a.KontoCodes.begin(), a.KontoCodes.end(),
                       [&](std::int32_t c) { return InAuswahl(c, konto, art); });
}

Monatsgrenzen MonatsgrenzenVon(int vonMonat, int vonJahr, int bisMonat, int bisJahr) {
    // An end year of -1 means no bounds. Otherwise the range runs from the first day of the first
    // month to day 31 of the last month, which serves as the upper bound for every month.
    if (bisJahr == -1) return {0, 0, true};
    return {Datum(1, vonMonat, vonJahr), Datum(31, bisMonat, bisJahr), false};
}

Stichtag StichtagVon(int monat, int jahr) {
    // Only month 0 with year -1 counts every booking; any other pair cuts off at day 31 of that
    // month.
    if (monat == 0 && jahr == -1) return {0, true};
    return {Datum(31, monat, jahr), false};
}

namespace {

/// Date 0 counts every booking.
bool bisDatum(TDatum d, TDatum datum) {
    return datum == 0 || d <= datum;
}

Betragssumme malZahl(Betragssumme s, int k) {
    // Multiplies the exact units by k; used for categories that the list holds more than once.
    return Betragssumme::AusEinheiten(s.einheiten() * k);
}

} // namespace

// ---- Balances ---------------------------------------------------------------------------------

std::array<Betragssumme, 2> KontoStaendeAm(const Datenspeicher& dm, std::int32_t konto,
                                           std::array<TDatum, 2> daten) {
    // An account number not in `konten` starts at zero, but its movements still count.
    const auto p = dm.konten.Position(konto);
    const Betragssumme anfang =
        p < 0 ? Betragssumme{} : Anfangsstand(dm.konten[static_cast<std::size_t>(p)].daten);
    std::array<Betragssumme, 2> s{anfang, anfang};
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        // Bookings after both dates are skipped before any amount is read. Example: with the dates
        // end of January and end of February, a booking on 15 February counts only in s[1].
        if (!bisDatum(b.datum, daten[0]) && !bisDatum(b.datum, daten[1])) continue;
        const Betragssumme w = BuchungsWirkung(b, konto, v);
        for (std::size_t i = 0; i < 2; ++i)
            if (bisDatum(b.datum, daten[i])) s[i] += w;
    }
    return s;
}

Betragssumme KontoStandAm(const Datenspeicher& dm, std::int32_t konto, TDatum datum) {
    // Both slots hold the same date; the first one is the answer.
    return KontoStaendeAm(dm, konto, {datum, datum})[0];
}

std::vector<Betragssumme> KontenStaende(const Datenspeicher& dm, TDatum datum, bool alle) {
    const Kontenindex ix(dm);
    std::vector<Betragssumme> r(dm.konten.Anzahl());
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = Anfangsstand(dm.konten[i].daten);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        // With alle the date is ignored. Otherwise a date of 0 skips every booking, unlike
        // bisDatum, leaving only the opening balances; for any other date, later bookings are
        // skipped.
        if (b.storniert || (!alle && (datum == 0 || b.datum > datum))) continue;
        const Betrag w = BetragOderNull(b.brutto);
        Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
            const auto p = ix.position(konto);
            // Movements on numbers outside `konten` are dropped.
            if (p >= 0) r[static_cast<std::size_t>(p)] += MitVorzeichen(w, rolle, v);
        });
    }
    return r;
}

void KontenStaendeNeu(Datenspeicher& dm) {
    const auto s = KontenStaende(dm, 0, true);
    // Balances are a cache of the bookings, not a change the user made or could take back.
    Aenderungsprotokoll::Pause pause(dm.Protokoll());
    for (std::size_t i = 0; i < s.size(); ++i)
        dm.konten.Bearbeiten(i).daten.kontostand = AlsGleitwert(s[i]);
}

void KontenStaendeAm(Datenspeicher& dm, TDatum datum) {
    const auto s = KontenStaende(dm, datum, false);
    // Balances are a cache of the bookings, not a change the user made or could take back.
    Aenderungsprotokoll::Pause pause(dm.Protokoll());
    for (std::size_t i = 0; i < s.size(); ++i)
        dm.konten.Bearbeiten(i).daten.kontostand = AlsGleitwert(s[i]);
}

Betragssumme GruppenStand(const Datenspeicher& dm, std::int32_t auswahl, int monat, int jahr) {
    const Stichtag st = StichtagVon(monat, jahr);
    const Kontenindex ix(dm);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme s;
    for (const auto& k : dm.konten)
        if (k.daten.art >= kArtBestandskonto && InAuswahl(auswahl, k.daten.nr, k.daten.art))
            s += Anfangsstand(k.daten);
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || !st.zaehlt(b.datum)) continue;
        const Betrag w = BetragOderNull(b.brutto);
        Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
            const std::int32_t art = ix.art(konto);
            if (art >= kArtBestandskonto && InAuswahl(auswahl, konto, art)) s += MitVorzeichen(w, rolle, v);
        });
    }
    return s;
}

Betragssumme KontoVeraenderung(const Datenspeicher& dm, std::int32_t konto, int vonMonat, int bisMonat,
                               int jahr) {
    // Both months lie in the same year. Cancelled bookings, and bookings that do not touch the
    // account, add zero.
    const TDatum von = Datum(1, vonMonat, jahr), bis = Datum(31, bisMonat, jahr);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme s;
    for (const auto& b : dm.buchungen)
        if (b.daten.datum >= von && b.daten.datum <= bis) s += BuchungsWirkung(b.daten, konto, v);
    return s;
}

namespace {

// Which movement roles a group sum takes; EinnahmenUndAusgaben takes every role except the
// transfer roles.
bool zaehlt(Gruppensumme was, Buchungsrolle r) {
    switch (was) {
    case Gruppensumme::Einnahmen:
        return r == Buchungsrolle::Einnahme;
    case Gruppensumme::Ausgaben:
        return r == Buchungsrolle::Ausgabe;
    case Gruppensumme::UmbuchungenAb:
        return r == Buchungsrolle::UmbuchungAb;
    case Gruppensumme::UmbuchungenZu:
        return r == Buchungsrolle::UmbuchungZu;
    case Gruppensumme::EinnahmenUndAusgaben:
        return !IstUmbuchung(r);
    }
    return false;
}

} // namespace

Betragssumme GruppenSumme(const Datenspeicher& dm, std::int32_t auswahl, Gruppensumme was, int vonMonat,
                          int vonJahr, int bisMonat, int bisJahr) {
    const Monatsgrenzen g = MonatsgrenzenVon(vonMonat, vonJahr, bisMonat, bisJahr);
    const Kontenindex ix(dm);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme s;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || !g.enthaelt(b.datum)) continue;
        const Betrag w = BetragOderNull(b.brutto);
        Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
            // Role and selection are tested per movement, so a transfer between two selected
            // accounts adds both its outgoing and its incoming movement when each role counts.
            if (zaehlt(was, rolle) && InAuswahl(auswahl, konto, ix.art(konto)))
                s += MitVorzeichen(w, rolle, v);
        });
    }
    return s;
}

namespace {

/// One booking's contribution to a category sum, given the selection tests.
Betragssumme rubrikBeitrag(const Rubrikregel& regel, const buchungstyp& b, bool in1, bool in2,
                           std::int32_t rubrik, Rubriksumme was) {
    const std::int32_t v = regel.ausgabevorzeichen();
    switch (was) {
    case Rubriksumme::Rubrik: {
        Betragssumme r;
        // A category sum takes only the share that Verteilen gives to exactly this number, and
        // only when the booking's account is selected.
        if (in1)
            regel.Verteilen(b, regel.Lesen(b), [&](std::int32_t nr, Betragssumme x) {
                if (nr == rubrik) r += x;
            });
        return r;
    }
    case Rubriksumme::Einnahmen:
        if (!in1 || b.typ != kEinnahme) return {};
        return MitVorzeichen(BetragOderNull(b.brutto), Buchungsrolle::Einnahme, v);
    case Rubriksumme::Ausgaben:
        if (!in1 || b.typ != kAusgabe) return {};
        return MitVorzeichen(BetragOderNull(b.brutto), Buchungsrolle::Ausgabe, v);
    case Rubriksumme::UmbuchungenAb:
        if (!in1 || b.typ != kUmbuchung) return {};
        // Transfers count by their share from the category rule, not by their gross amount.
        return MitVorzeichen(regel.Lesen(b).anteil, Buchungsrolle::UmbuchungAb, v);
    case Rubriksumme::UmbuchungenZu:
        if (!in2 || b.typ != kUmbuchung) return {};
        return MitVorzeichen(regel.Lesen(b).anteil, Buchungsrolle::UmbuchungZu, v);
    }
    return {};
}

} // namespace

Betragssumme RubrikSumme(const Datenspeicher& dm, std::int32_t auswahl, std::int32_t rubrik, Rubriksumme was,
                         int vonMonat, int vonJahr, int bisMonat, int bisJahr) {
    const Monatsgrenzen g = MonatsgrenzenVon(vonMonat, vonJahr, bisMonat, bisJahr);
    const Kontenindex ix(dm);
    const Rubrikregel regel(dm.stammdaten, ix);
    Betragssumme s;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || !g.enthaelt(b.datum)) continue;
        const bool in1 = InAuswahl(auswahl, b.konto1, ix.art(b.konto1));
        // in2 is tested for every booking type, but rubrikBeitrag reads it only for transfers.
        const bool in2 = InAuswahl(auswahl, b.konto2, ix.art(b.konto2));
        s += rubrikBeitrag(regel, b, in1, in2, rubrik, was);
    }
    return s;
}

Betragssumme RubrikKStelleSumme(const Datenspeicher& dm, std::int32_t kstelle, std::int32_t rubrik,
                                std::int32_t auswahl, Rubriksumme was, int vonMonat, int vonJahr,
                                int bisMonat, int bisJahr) {
    const Monatsgrenzen g = MonatsgrenzenVon(vonMonat, vonJahr, bisMonat, bisJahr);
    const Kontenindex ix(dm);
    const Rubrikregel regel(dm.stammdaten, ix);
    Betragssumme s;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || !g.enthaelt(b.datum)) continue;
        if (kstelle != kAlleKostenstellen && b.kstelle != kstelle) continue;
        const bool in1 = InAuswahl(auswahl, b.konto1, ix.art(b.konto1));
        const bool in2 = b.typ == kUmbuchung && InAuswahl(auswahl, b.konto2, ix.art(b.konto2));
        // A booking that touches no selected account adds nothing, so it is skipped before the
        // rule is read.
        if (!in1 && !in2) continue;
        s += rubrikBeitrag(regel, b, in1, in2, rubrik, was);
    }
    return s;
}

std::array<Betragssumme, 2> KStelleStaende(const Datenspeicher& dm, std::int32_t kstelle,
                                           std::int32_t auswahl, bool mitNetto, std::array<TDatum, 2> daten) {
    const Kontenindex ix(dm);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    Betragssumme anfang;
    // Cost centre 0 (bookings without one) and numbers that are not found start at zero. Otherwise
    // the first cost centre with that number supplies its stored value.
    if (kstelle != 0)
        for (const auto& k : dm.kostenstellen)
            if (k.daten.nr == kstelle) {
                anfang = BetragAusGleitwert(k.daten.wert).value_or(Betrag{});
                break;
            }
    std::array<Betragssumme, 2> s{anfang, anfang};
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        // Only bookings of exactly this cost centre that ZaehltFuerKostenstelle accepts, up to the
        // later of the two dates.
        if (b.storniert || b.kstelle != kstelle || !ZaehltFuerKostenstelle(b)) continue;
        if (!bisDatum(b.datum, daten[0]) && !bisDatum(b.datum, daten[1])) continue;
        const Betrag w = BetragOderNull(mitNetto ? b.netto : b.brutto);
        const bool in1 = InAuswahl(auswahl, b.konto1, ix.art(b.konto1));
        const bool in2 = b.typ == kUmbuchung && InAuswahl(auswahl, b.konto2, ix.art(b.konto2));
        const Betragssumme x = WirkungAufAuswahl(b, w, v, in1, in2);
        for (std::size_t i = 0; i < 2; ++i)
            if (bisDatum(b.datum, daten[i])) s[i] += x;
    }
    return s;
}

Betragssumme KStelleStand(const Datenspeicher& dm, std::int32_t kstelle, std::int32_t auswahl, bool mitNetto,
                          TDatum datum) {
    return KStelleStaende(dm, kstelle, auswahl, mitNetto, {datum, datum})[0];
}

std::array<Betragssumme, 2> RubrikStaende(const Datenspeicher& dm, std::int32_t rubrik, Rubrikstand was,
                                          bool mitUnterrubriken, std::array<TDatum, 2> daten) {
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    // The categories counted, each number with how often the list holds it: every entry counts
    // its bookings.
    std::unordered_map<std::int32_t, int> eintraege;
    int alle = 0;
    Betragssumme anfang;
    for (const auto& k : dm.konten) {
        const kontotyp& r = k.daten;
        if (r.art != kArtEinnahmeRubrik && r.art != kArtAusgabeRubrik) continue;
        if (r.nr != rubrik && !(mitUnterrubriken && r.obernr == rubrik)) continue;
        ++eintraege[r.nr];
        ++alle;
        anfang += Anfangsstand(r);
    }
    std::array<Betragssumme, 2> s{anfang, anfang};
    // Without any matching category there is nothing to count, so only the opening balance, zero
    // here, is returned.
    if (alle == 0) return s;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert || (b.typ != kEinnahme && b.typ != kAusgabe)) continue;
        if (!bisDatum(b.datum, daten[0]) && !bisDatum(b.datum, daten[1])) continue;
        const Buchungsrolle rolle = b.typ == kEinnahme ? Buchungsrolle::Einnahme : Buchungsrolle::Ausgabe;
        // the tax categories take the tax of every income or every expense, whatever its category
        int n = (was == Rubrikstand::SteuerAllerEinnahmen && rolle == Buchungsrolle::Einnahme) ||
                        (was == Rubrikstand::SteuerAllerAusgaben && rolle == Buchungsrolle::Ausgabe)
                    ? alle
                    : 0;
        // Otherwise the booking counts once per list entry of its category number konto2, and not
        // at all when that number is not in the list. Example: category 10 with sub-categories 11
        // and 12, and mitUnterrubriken set, gives each number one entry and alle = 3. An expense
        // to 11 then counts once, while with SteuerAllerAusgaben every expense's tax counts three
        // times.
        if (n == 0) {
            const auto it = eintraege.find(b.konto2);
            if (it == eintraege.end()) continue;
            n = it->second;
        }
        Betragssumme w;
        switch (was) {
        case Rubrikstand::Brutto:
            w = BetragOderNull(b.brutto);
            break;
        case Rubrikstand::Netto:
            w = BetragOderNull(b.netto);
            break;
        default:
            // The tax modes take the gross amount minus the net amount.
            w = Betragssumme(BetragOderNull(b.brutto)) - BetragOderNull(b.netto);
            break;
        }
        const Betragssumme x = malZahl(MitVorzeichen(w, rolle, v), n);
        for (std::size_t i = 0; i < 2; ++i)
            if (bisDatum(b.datum, daten[i])) s[i] += x;
    }
    return s;
}

Betragssumme RubrikStand(const Datenspeicher& dm, std::int32_t rubrik, Rubrikstand was, bool mitUnterrubriken,
                         TDatum datum) {
    return RubrikStaende(dm, rubrik, was, mitUnterrubriken, {datum, datum})[0];
}

// ---- Amount texts -----------------------------------------------------------------------------

std::string BetragFormat(const Datenspeicher& dm, std::string_view betrag) {
    // Two decimals when the master data asks for any decimals, none otherwise; unreadable text
    // formats as zero.
    return BetragGruppiert(BetragOderNull(betrag), dm.stammdaten.dezimalstellen > 0 ? 2 : 0);
}

std::optional<Betrag> BetragWert(std::string_view text) {
    // Drops every "." as a thousands separator before parsing, so "1.234,50" is read as "1234,50".
    // An empty text is a zero amount; BetragLesen decides everything else.
    std::string t;
    for (char c : text)
        if (c != '.') t += c;
    if (t.empty()) return Betrag{};
    return BetragLesen(t);
}

std::string Zahlformat(const Datenspeicher& dm, Betragssumme wert) {
    // Decimals come from the master data, clamped to the range 0 to Betrag::kStellen.
    return BetragGruppiert(wert, std::clamp(dm.stammdaten.dezimalstellen, 0, Betrag::kStellen));
}

std::string Festformat(const Datenspeicher& dm, Betragssumme wert) {
    // Uses the same clamping as Zahlformat, but formats through BetragText instead of
    // BetragGruppiert.
    return BetragText(wert, std::clamp(dm.stammdaten.dezimalstellen, 0, Betrag::kStellen));
}

} // namespace kontorix

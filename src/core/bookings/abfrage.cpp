/*
 * Turns a stored filter into a run-time query and decides for each booking whether it matches.
 * FilterZuAbfrage resolves the filter's period kind and its account and category choices into
 * dates and code lists. AbfragePruefer then reads those codes once into flags, bit sets and
 * per-account tables of kind and parent, so TrifftZu answers each booking through lookups and
 * stops at the first test that fails. The checker keeps a reference to the query, which must
 * outlive it.
 */
#include "bookings/abfrage.h"

#include "bookings/zeitraeume.h"

#include <algorithm>
#include <charconv>

namespace kontorix {

// Saves NurDirekteSteuer around the reset, because assigning a default-constructed query would
// clear it.
void AbfrageInitialisieren(abfragetyp& a) {
    const std::int32_t direkt = a.NurDirekteSteuer;
    a = abfragetyp{};
    a.NurDirekteSteuer = direkt;
}

void FilterZuAbfrage(const Datenspeicher& dm, const buchungstyp& f, abfragetyp& a) {
    AbfrageInitialisieren(a);
    // heute serves the kinds relative to today (1, 2); von serves those relative to the filter's
    // own date (3, 4).
    const Kalendertag heute = KalendertagVon(Heute());
    const Kalendertag von = KalendertagVon(f.datum);
    auto spanne = [&a](int ersterMonat, int letzterMonat, int jahr) {
        a.DatumVon = Datum(1, ersterMonat, jahr);
        a.DatumBis = Datum(31, letzterMonat, jahr); // the day is cut to the month's length
    };
    switch (f.zeitraumart) {
    // Kind 0 leaves DatumBis at 0, which TrifftZu reads as no date test at all; unknown kinds
    // leave the period open as well.
    case 0:
        a.DatumVon = f.datum;
        a.DatumBis = 0;
        break;
    case 1:
        spanne(1, 12, heute.jahr);
        break;
    case 2:
        spanne(heute.monat, heute.monat, heute.jahr);
        break;
    case 3:
        spanne(1, 12, von.jahr);
        break;
    case 4:
        spanne(von.monat, von.monat, von.jahr);
        break;
    case 5:
        a.DatumVon = f.datum;
        a.DatumBis = f.endedatum;
        break;
    default:
        break;
    }

    // Selected entries are stored as the decimal text of the account number, sign included, so the
    // number is turned into text for the search.
    auto gewaehlt = [&f](std::int32_t nr) {
        const std::string text = std::to_string(nr);
        const auto& l = f.auswahlliste.eintraege();
        return std::find(l.begin(), l.end(), text) != l.end();
    };
    // Only stock and savings accounts enter KontoCodes, as individual numbers: choice 0 takes both
    // kinds, 1 the stock accounts, 2 the savings accounts and 3 the listed ones.
    for (const auto& k : dm.konten) {
        const auto& d = k.daten;
        const bool konto = d.art == kArtBestandskonto || d.art == kArtSparkonto;
        if (!konto) continue;
        const bool nehmen = f.kontenauswahl == 0 || (f.kontenauswahl == 1 && d.art == kArtBestandskonto) ||
                            (f.kontenauswahl == 2 && d.art == kArtSparkonto) ||
                            (f.kontenauswahl == 3 && gewaehlt(d.nr));
        if (nehmen) a.KontoCodes.push_back(d.nr);
    }
    // The sign of rubrikenauswahl adds transfers, and its absolute value picks 1 all, 2 income, 3
    // expense or 4 listed categories. Example: -2 gives every income category plus kUmbuchungen.
    const std::int32_t rubriken = f.rubrikenauswahl < 0 ? -f.rubrikenauswahl : f.rubrikenauswahl;
    for (const auto& k : dm.konten) {
        const auto& d = k.daten;
        const bool ein = d.art == kArtEinnahmeRubrik, aus = d.art == kArtAusgabeRubrik;
        if (!ein && !aus) continue;
        if (rubriken == 4) {
            if (!gewaehlt(d.nr)) continue;
            // With VAT active, a listed system category also brings the matching tax-share code,
            // so bookings that carry that tax match too.
            if (dm.stammdaten.mwstaktiv && d.systemkonto)
                a.RubrikCodes.push_back(ein ? kUmsatzsteuerAnteil : kVorsteuerAnteil);
            a.RubrikCodes.push_back(d.nr);
        } else if (rubriken == 1 || (rubriken == 2 && ein) || (rubriken == 3 && aus)) {
            a.RubrikCodes.push_back(d.nr);
        }
    }
    if (f.rubrikenauswahl < 0) a.RubrikCodes.push_back(kUmbuchungen);

    a.BuchungsNrVon = f.nrvon;
    a.BuchungsNrBis = f.nrbis;
    a.BelegNrVon = f.belegnr.str();
    a.BelegNrBis = f.belegnrbis.str();
    a.TextMuster = f.buchungstext.str();
    a.BemerkungMuster = f.bemerkung.str();
    // The amount limits stay text here; AbfragePruefer reads them once.
    a.BetragVon = f.brutto.str();
    a.BetragBis = f.betragbis.str();
    a.ZeitraumArt = f.zeitraumart;
    a.KontenArt = f.kontenauswahl;
    a.RubrikenArt = f.rubrikenauswahl;
    a.StornoArt = f.stornoauswahl;
}

// Case-sensitive. An empty pattern, "*" or an exact match passes. Otherwise the pattern needs a
// '*' that is not its first character, and the part before the first '*' must occur anywhere in
// the text: "Miete*" matches "Nachzahlung Miete Mai", while "*Miete" matches nothing.
bool MusterPasst(std::string_view muster, std::string_view text) {
    if (muster.empty() || muster == "*" || muster == text) return true;
    const auto stern = muster.find('*');
    if (stern == std::string_view::npos || stern == 0) return false;
    return text.find(muster.substr(0, stern)) != std::string_view::npos;
}

// Every slot of arten_ starts at -1, which marks an id that has no account.
AbfragePruefer::AbfragePruefer(const Datenspeicher& dm, const abfragetyp& a)
    : a_(a), arten_(kKonten, -1), vaeter_(kKonten, 0) {
    for (const auto& k : dm.konten)
        if (istKontoId(k.daten.nr) && arten_[stelle(k.daten.nr)] < 0) { // the first entry of a number wins
            // Kinds are clamped to 0..127 so they fit int8_t and leave -1 free to mean no account.
            arten_[stelle(k.daten.nr)] = static_cast<std::int8_t>(std::clamp(k.daten.art, 0, 127));
            vaeter_[stelle(k.daten.nr)] = k.daten.obernr;
        }
    // Group codes set flags, ids in -1..-4999 set bits, and anything else goes to a list that is
    // searched linearly.
    for (std::int32_t c : a.KontoCodes) {
        if (c == kAlleKonten)
            alleKonten_ = true;
        else if (c == kAlleBestandskonten)
            bestand_ = true;
        else if (c == kAlleSparkonten)
            spar_ = true;
        else if (istKontoId(c))
            konten_.set(stelle(c));
        else
            andereKonten_.push_back(c);
    }
    for (std::int32_t c : a.RubrikCodes) {
        switch (c) {
        case kAlleRubriken:
            alleRubriken_ = true;
            break;
        case kEinnahmeUndAusgabeRubriken:
            einAus_ = true;
            break;
        case kEinnahmeRubriken:
            ein_ = true;
            break;
        case kAusgabeRubriken:
            aus_ = true;
            break;
        case kUmbuchungen:
            umbuchung_ = true;
            break;
        case kUmsatzsteuerAnteil:
            // The tax-share codes only count when NurDirekteSteuer is 0.
            ust_ = a.NurDirekteSteuer == 0;
            break;
        case kVorsteuerAnteil:
            vst_ = a.NurDirekteSteuer == 0;
            break;
        default:
            if (istKontoId(c))
                rubriken_.set(stelle(c));
            else
                andereRubriken_.push_back(c);
        }
    }
    // An unreadable limit counts as 0, as every unreadable amount does.
    von_ = BetragOderNull(a.BetragVon);
    bis_ = BetragOderNull(a.BetragBis);
}

// A booking passes when either of its two accounts is caught by a group flag, a bit or the extra
// list.
bool AbfragePruefer::kontoTest(const buchungstyp& b) const {
    if (alleKonten_) return true;
    const std::int32_t a1 = art(b.konto1), a2 = art(b.konto2);
    if (bestand_ && (a1 == kArtBestandskonto || a2 == kArtBestandskonto)) return true;
    if (spar_ && (a1 == kArtSparkonto || a2 == kArtSparkonto)) return true;
    for (std::int32_t k : {b.konto1, b.konto2})
        if (istKontoId(k) ? konten_.test(stelle(k))
                          : std::find(andereKonten_.begin(), andereKonten_.end(), k) != andereKonten_.end())
            return true;
    return false;
}

// Looks only at konto2, the category side of the booking.
bool AbfragePruefer::rubrikTest(const buchungstyp& b) const {
    if (alleRubriken_) return true;
    const std::int32_t a2 = art(b.konto2);
    if (einAus_ && (a2 == kArtEinnahmeRubrik || a2 == kArtAusgabeRubrik)) return true;
    if (ein_ && a2 == kArtEinnahmeRubrik) return true;
    if (aus_ && a2 == kArtAusgabeRubrik) return true;
    if (umbuchung_ && b.typ == kUmbuchung) return true;
    auto enthalten = [&](std::int32_t k) {
        return istKontoId(k)
                   ? rubriken_.test(stelle(k))
                   : std::find(andereRubriken_.begin(), andereRubriken_.end(), k) != andereRubriken_.end();
    };
    if (enthalten(b.konto2)) return true;
    // a main category also catches its sub-categories, one level deep
    if (istKontoId(b.konto2) && arten_[stelle(b.konto2)] >= 0) {
        // vaeter_ is read only for an id that has an entry (arten_ >= 0); a parent of 0 means
        // none.
        const std::int32_t vater = vaeter_[stelle(b.konto2)];
        if (vater != 0 && enthalten(vater)) return true;
    }
    // A booking counts as carrying tax when its gross and net differ. Income bookings answer the
    // VAT share and expense bookings the input tax.
    if (ust_ || vst_) {
        const bool steuer = BetragOderNull(b.brutto) != BetragOderNull(b.netto);
        if (ust_ && b.typ == kEinnahme && steuer) return true;
        if (vst_ && b.typ == kAusgabe && steuer) return true;
    }
    return false;
}

bool AbfragePruefer::TrifftZu(const buchungstyp& b) const {
    const abfragetyp& a = a_;
    // The date range is inclusive at both ends.
    if (a.DatumBis != 0 && (b.datum < a.DatumVon || b.datum > a.DatumBis)) return false;
    if (a.KostenstelleNr != -1 && a.KostenstelleNr != b.kstelle) return false;
    // Both limits at 0 take every number; both set give an inclusive range; when only one is set,
    // only that side is bounded. Example: 0..50 takes numbers up to 50, and 20..0 takes 20 and
    // above.
    const std::int32_t n = b.nr, nv = a.BuchungsNrVon, nb = a.BuchungsNrBis;
    const bool nummer = (nv == 0 && nb == 0) || (nv >= 0 && nb > 0 && nv <= n && n <= nb) ||
                        (nv == 0 && nb > 0 && n <= nb) || (nv > 0 && nb == 0 && n >= nv);
    if (!nummer) return false;
    // 0 ignores the cancel flag, 1 takes only cancelled bookings and 2 only uncancelled ones; any
    // other value matches nothing.
    switch (a.StornoArt) {
    case 0:
        break;
    case 1:
        if (!b.storniert) return false;
        break;
    case 2:
        if (b.storniert) return false;
        break;
    default:
        return false;
    }
    if (!kontoTest(b) || !rubrikTest(b)) return false;
    const std::string_view beleg = b.belegnr.view();
    // Receipt numbers compare as byte strings, so "10" sorts before "9".
    if (!a.BelegNrVon.empty() && beleg < a.BelegNrVon) return false;
    if (!a.BelegNrBis.empty() && beleg > a.BelegNrBis) return false;
    if (!MusterPasst(a.BemerkungMuster, b.bemerkung.view()) ||
        !MusterPasst(a.TextMuster, b.buchungstext.view()))
        return false;
    // An unreadable booking amount counts as 0; both limits are inclusive.
    const Betrag brutto = BetragOderNull(b.brutto);
    return von_ <= brutto && brutto <= bis_;
}

// Builds a full checker, with its 5000-slot tables, for this one booking.
bool AbfrageTrifftZu(const Datenspeicher& dm, const abfragetyp& a, const buchungstyp& b) {
    return AbfragePruefer(dm, a).TrifftZu(b);
}

} // namespace kontorix

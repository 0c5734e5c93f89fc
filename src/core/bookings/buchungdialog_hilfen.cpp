// Pieces of the booking dialog that callers use on their own too: month boxes, receipt numbers,
// rate and amount texts, the account trees and the cost-centre look-up.

#include "bookings/buchungdialog.h"

#include "basis/textcodec.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kontorix {
namespace {

/// The number after the prefix when the rest of the text is nothing but digits (at most 15).
std::optional<std::int64_t> nummerNach(std::string_view text, std::string_view praefix) {
    // The prefix must stand at the very start; what follows must be one to 15 digits, which keeps
    // n below 10^15 and inside int64. With prefix "E", "E0042" gives 42, while "E42a" and a bare
    // "E" give nothing.
    if (!text.starts_with(praefix)) return std::nullopt;
    text.remove_prefix(praefix.size());
    if (text.empty() || text.size() > 15) return std::nullopt;
    std::int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The empty view also counts as all digits, so callers can pass an absent fraction part through
// this test.
bool nurZiffern(std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

// intervall indexes kSchritt, so 0 to 4 mean a step of 1, 2, 3, 6 or 12 months. An intervall
// outside that range, or a month outside 1 to 12, gives twelve falses. Example: first due in March
// (start 2) with intervall 2 (step 3) sets indices 2, 5, 8 and 11.
std::array<bool, 12> FaelligkeitsMonate(TDatum erstmals, int intervall) {
    static constexpr int kSchritt[] = {1, 2, 3, 6, 12};
    std::array<bool, 12> monate{};
    if (intervall < 0 || intervall >= static_cast<int>(std::size(kSchritt))) return monate;
    const int start = KalendertagVon(erstmals).monat - 1;
    if (start < 0 || start > 11) return monate;
    // The % 12 wraps past December, so a start late in the year still marks the earlier months.
    for (int k = 0; k < 12; k += kSchritt[intervall])
        monate[static_cast<std::size_t>((start + k) % 12)] = true;
    return monate;
}

std::string BelegnummerText(const std::string& praefix, std::int64_t n) {
    std::string ziffern = std::to_string(n);
    // The digits are padded with zeros to at least four places: ("E", 7) gives "E0007" and ("E",
    // 12345) gives "E12345".
    if (ziffern.size() < 4) ziffern.insert(0, 4 - ziffern.size(), '0');
    return praefix + ziffern;
}

// Finds the highest number in use behind each prefix and returns the next one. Each prefix is
// tested on its own, so a text that matches both counts for both counters.
Belegzaehler BelegnummernZaehlen(const Datenspeicher& dm) {
    const stammdatentyp& s = dm.stammdaten;
    std::int64_t einnahme = 0, ausgabe = 0;
    // Scheduled bookings become bookings with the number they carry, so theirs are taken too.
    for (const auto* liste : {&dm.buchungen, &dm.terminbuchungen})
        for (const TBuchungObject& b : *liste) {
            const std::string_view nr = b.daten.belegnr.view();
            if (nr.empty()) continue;
            if (const auto n = nummerNach(nr, s.praefixeinnahmen)) einnahme = std::max(einnahme, *n);
            if (const auto n = nummerNach(nr, s.praefixausgaben)) ausgabe = std::max(ausgabe, *n);
        }
    // With one shared sequence, both counters continue from the larger value: an income maximum of
    // 12 and an expense maximum of 30 both lead to 31.
    if (s.belegnrgemeinsam) einnahme = ausgabe = std::max(einnahme, ausgabe);
    // With no numbered record, both suggestions start at 1.
    return {einnahme + 1, ausgabe + 1};
}

Belegnummern BelegnummernVorschlagen(const Datenspeicher& dm) {
    const Belegzaehler z = BelegnummernZaehlen(dm);
    return {BelegnummerText(dm.stammdaten.praefixeinnahmen, z.einnahme),
            BelegnummerText(dm.stammdaten.praefixausgaben, z.ausgabe)};
}

std::string SatzText(double satz) {
    // Non-finite or huge rates give "0,0", which keeps llround within range.
    if (!std::isfinite(satz) || std::fabs(satz) > 1e9) return "0,0";
    // The rate is rounded to tenths with halves going away from zero: 7.25 gives 73 tenths and
    // "7,3", 19 gives "19,0", and -0.04 rounds to 0 and gives "0,0".
    const long long zehntel = std::llround(satz * 10);
    const long long betrag = zehntel < 0 ? -zehntel : zehntel;
    return (zehntel < 0 ? "-" : "") + std::to_string(betrag / 10) + "," + std::to_string(betrag % 10);
}

std::string SatzNormieren(std::string_view eingabe) {
    return MwstSatzText(eingabe).value_or("0,0");
}

// Reads the text that MwstSatzText returns. Digits before the comma build the whole part, other
// characters are passed over, and only the first digit after the comma counts. "7,5" gives 7.5.
double SatzWert(std::string_view text) {
    const auto t = MwstSatzText(text);
    if (!t) return 0;
    const auto komma = t->find(',');
    double wert = 0;
    for (char c : t->substr(0, komma))
        if (c >= '0' && c <= '9') wert = wert * 10 + (c - '0');
    if (komma != std::string::npos && komma + 1 < t->size()) wert += (t->at(komma + 1) - '0') / 10.0;
    return wert;
}

// Reads a typed amount. Spaces at either end are trimmed, one leading minus is allowed, thousands
// points are checked and removed, and at most dezimalstellen fraction digits are accepted. The
// result is then parsed and kept only if it lies within ±kFeldGrenze units.
std::optional<Betrag> FeldBetragLesen(std::string_view text, int dezimalstellen) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // A blank field means zero, not an error.
    if (text.empty()) return Betrag{};
    std::string rein;
    if (text.front() == '-') {
        rein = "-";
        text.remove_prefix(1);
    }
    const auto komma = text.find(',');
    std::string_view ganz = text.substr(0, komma);
    const std::string_view bruch =
        komma == std::string_view::npos ? std::string_view() : text.substr(komma + 1);
    // A lone "-" or "," carries no digits and is rejected.
    if (ganz.empty() && bruch.empty()) return std::nullopt;
    // A negative dezimalstellen counts as 0, which rejects any fraction digit. With 2 places,
    // "1,234" fails.
    if (!nurZiffern(bruch) || static_cast<int>(bruch.size()) > std::max(dezimalstellen, 0))
        return std::nullopt;
    if (ganz.find('.') != std::string_view::npos) {
        // Thousands points only where the number format puts them: "1.234.567".
        std::size_t erste = ganz.find('.');
        // The first group must hold one to three characters. A leading point, as in ".5", is
        // rejected.
        if (erste == 0 || erste > 3) return std::nullopt;
        // Each point must be followed by exactly three characters before the next point or the
        // end. "1.234.567" passes at p=1 and p=5. "1.23" fails because 5 > 4. "12.3456" fails at
        // p=6, where no point stands.
        for (std::size_t p = erste; p < ganz.size(); p += 4)
            if (ganz[p] != '.' || p + 4 > ganz.size()) return std::nullopt;
        std::string ohne;
        for (char c : ganz)
            if (c != '.') ohne.push_back(c);
        rein += ohne;
    } else {
        rein += ganz;
    }
    // After the points are removed only digits may remain, so "1a" and "--5" fail here.
    if (!nurZiffern(rein.front() == '-' ? std::string_view(rein).substr(1) : std::string_view(rein)))
        return std::nullopt;
    if (!bruch.empty()) rein.append(",").append(bruch);
    const auto wert = BetragLesen(rein);
    if (!wert || wert->einheiten() > Betrag::kFeldGrenze || wert->einheiten() < -Betrag::kFeldGrenze)
        return std::nullopt;
    return wert;
}

std::string FeldBetragText(Betrag wert, int dezimalstellen) {
    return BetragGruppiert(wert, dezimalstellen);
}

std::string DatumUngueltigMeldung(std::string_view text) {
    if (text.empty()) return "Bitte ein Datum eingeben (TT.MM.JJJJ)!";
    return "„" + std::string(text) +
           "“ ist kein gültiges Datum.\rBitte ein Datum in der Form TT.MM.JJJJ eingeben!";
}

std::string BetragUngueltigMeldung(std::string_view text, int dezimalstellen) {
    std::string erlaubt = "Erlaubt sind Ziffern, ein Minuszeichen vorn und Tausenderpunkte";
    if (dezimalstellen > 0)
        erlaubt += ", nach dem Komma höchstens " + std::to_string(dezimalstellen) + " Stellen";
    return "„" + std::string(text) + "“ ist kein gültiger Betrag.\r" + erlaubt + ".";
}

// Each selected kind gets a level-0 heading row with number 0. Below it come the level-1 accounts
// of that kind that have no same-kind parent, each followed by its level-2 children. Categories
// come before accounts when both are chosen.
std::vector<Baumzeile> Kontenbaum(const Datenspeicher& dm, Baumauswahl auswahl) {
    std::vector<std::int32_t> arten;
    if (auswahl != Baumauswahl::Konten) arten.insert(arten.end(), {kArtEinnahmeRubrik, kArtAusgabeRubrik});
    if (auswahl != Baumauswahl::Rubriken) arten.insert(arten.end(), {kArtBestandskonto, kArtSparkonto});

    std::unordered_map<std::int32_t, std::vector<const kontotyp*>> kinder;
    for (const TKontoObject& o : dm.konten) {
        const kontotyp& k = o.daten;
        // A parent counts only if it is non-zero, is not the account itself, exists, and is of the
        // same kind. Otherwise the account is listed at level 1.
        const TKontoObject* vater = k.obernr != 0 && k.obernr != k.nr ? dm.konten.NachNr(k.obernr) : nullptr;
        if (vater && vater->daten.art == k.art) kinder[k.obernr].push_back(&k);
    }
    auto zeile = [](int ebene, const kontotyp& k) {
        return Baumzeile{ebene, k.nr, k.art, "[" + k.abkuerzung + "] " + k.name, k.abkuerzung, k.name};
    };

    std::vector<Baumzeile> r;
    for (std::int32_t art : arten) {
        std::string titel = art == kArtBestandskonto ? "Bestandskonten"
                            : art == kArtSparkonto   ? "Sparkonten"
                                                     : GruppenName(dm, art);
        r.push_back({0, 0, art, std::move(titel), {}, {}});
        for (const TKontoObject& o : dm.konten) {
            const kontotyp& k = o.daten;
            if (k.art != art) continue;
            const TKontoObject* vater =
                k.obernr != 0 && k.obernr != k.nr ? dm.konten.NachNr(k.obernr) : nullptr;
            if (vater && vater->daten.art == art) continue; // listed below its parent
            r.push_back(zeile(1, k));
            // Children appear in the order of dm.konten.
            if (const auto it = kinder.find(k.nr); it != kinder.end())
                for (const kontotyp* u : it->second)
                    r.push_back(zeile(2, *u));
        }
    }
    return r;
}

// An exact abbreviation match wins. Otherwise the first cost centre in list order whose
// upper-cased abbreviation starts with the upper-cased input is used, and -1 means none.
std::int32_t KostenstelleNachEingabe(const Datenspeicher& dm, std::string_view text) {
    const std::int32_t genau = KostenstelleNachAbkuerzung(dm, text);
    if (genau != -1) return genau;
    const std::string gross = grossSchreiben(text);
    for (const TKStelleObject& k : dm.kostenstellen)
        if (grossSchreiben(k.daten.abkuerzung).starts_with(gross)) return k.daten.nr;
    return -1;
}

} // namespace kontorix

/*
 * Converts between decimal texts and fixed-point amounts counted in units of 10^-Betrag::kStellen.
 * Parsing runs dezimalLesen to get sign, digits and decimal count, then aufStellen scales to the
 * wanted decimals with round-half-to-even. Formatting divides the units down with GerundetTeilen,
 * then mitKomma prints the digits with a comma. BetragKurztext, BetragGruppiert and
 * BetragTextMindestens reshape BetragText's output, so they share its rounding. The comma is the
 * decimal separator and the dot groups thousands.
 */
#include "basis/betrag.h"

#include <cstdint>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kontorix {
namespace {

// Only the first 20 characters are parsed; anything after them is ignored.
constexpr std::size_t kHoechstLaenge = 20; // amount texts are ShortString[20]

/// A decimal number exactly as written: sign, all its digits, and how many of them follow the separator.
struct Dezimal {
    bool negativ = false;
    Ganz128 ziffern = 0;
    int stellen = 0;
};

// Spaces are trimmed, then an optional leading minus, then digits with at most one separator; "
// -12,50 " gives negativ, ziffern 1250, stellen 2, while "+1", "1 2", "1,2,3" or "-" fail.
std::optional<Dezimal> dezimalLesen(std::string_view text, bool punktErlaubt) {
    text = text.substr(0, kHoechstLaenge);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    Dezimal d;
    if (!text.empty() && text.front() == '-') {
        d.negativ = true;
        text.remove_prefix(1);
    }
    bool trenner = false, ziffer = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // At most 20 digits fit a 20-character text: far inside 128 bits.
            d.ziffern = d.ziffern * 10 + (c - '0');
            if (trenner) ++d.stellen;
            ziffer = true;
        } else if (!trenner && (c == ',' || (punktErlaubt && c == '.'))) {
            trenner = true;
        } else {
            return std::nullopt;
        }
    }
    // A separator without digits, such as ",", is rejected.
    if (!ziffer) return std::nullopt;
    return d;
}

Ganz128 zehnHoch(int n) {
    Ganz128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

/// The magnitude of `d` in whole units of 10^-n, rounded half to even.
Ganz128 aufStellen(const Dezimal& d, int n) {
    // For example, 1,2345 to 2 decimals gives 12345 / 100 = 123 with remainder 45, hence 123;
    // 1,235 gives 1235 / 10 = 123 with a tie, and odd 123 rounds to 124.
    if (d.stellen > n) return GerundetTeilen(d.ziffern, zehnHoch(d.stellen - n), Rundung::HalbGerade);
    return d.ziffern * zehnHoch(n - d.stellen);
}

std::string ziffernText(Ganz128 betrag) {
    char puffer[48];
    // Digits are written backward from the end of the buffer; 48 bytes hold the 39 digits of the
    // largest 128-bit value. Callers here pass non-negative values.
    char* ende = puffer + sizeof puffer;
    char* p = ende;
    // 128-bit division is slow and every list row formats amounts: use 64 bits when they suffice
    if (betrag <= static_cast<Ganz128>(UINT64_MAX)) {
        auto v = static_cast<std::uint64_t>(betrag);
        do {
            *--p = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0);
    } else {
        do {
            *--p = static_cast<char>('0' + static_cast<int>(betrag % 10));
            betrag /= 10;
        } while (betrag > 0);
    }
    return std::string(p, ende);
}

/// The non-negative integer `ganz` read as a number with n decimals: zero-padded, comma before the last n
/// digits.
std::string mitKomma(Ganz128 ganz, int n) {
    std::string s = ziffernText(ganz);
    const auto mindestens = static_cast<std::size_t>(n + 1);
    // For example, ganz 5 with n 2 becomes "005" and then "0,05", so there is always at least one
    // digit before the comma.
    if (s.size() < mindestens) s.insert(0, mindestens - s.size(), '0');
    if (n > 0) s.insert(s.size() - static_cast<std::size_t>(n), 1, ',');
    return s;
}

int stellenBegrenzen(int n) {
    // Clamping keeps the exponent in zehnHoch(kStellen - n) from going negative.
    return std::clamp(n, 0, Betrag::kStellen);
}

} // namespace

// Integer division truncates toward zero and weg steps away from it. For 5 / 2 the remainder ties:
// HalbGerade keeps even 2 and HalbWeg gives 3; for -7 / 2, q is -3 (odd), so both give -4.
Ganz128 GerundetTeilen(Ganz128 zaehler, Ganz128 nenner, Rundung rundung) {
    const Ganz128 q = zaehler / nenner;
    const Ganz128 r = zaehler % nenner;
    if (r == 0) return q;
    const Ganz128 rBetrag = r < 0 ? -r : r;
    const Ganz128 nBetrag = nenner < 0 ? -nenner : nenner;
    const Ganz128 weg = (zaehler < 0) != (nenner < 0) ? -1 : 1; // one step away from zero
    if (2 * rBetrag > nBetrag) return q + weg;
    if (2 * rBetrag < nBetrag) return q;
    if (rundung == Rundung::HalbWeg || q % 2 != 0) return q + weg;
    return q;
}

std::optional<Betrag> BetragLesen(std::string_view text, bool punktErlaubt) {
    const auto d = dezimalLesen(text, punktErlaubt);
    if (!d) return std::nullopt;
    const Ganz128 e = aufStellen(*d, Betrag::kStellen);
    // The magnitude is checked before the sign is applied, so the limit is the same for both
    // signs.
    if (e > Betrag::kGrenze) return std::nullopt;
    const auto einheiten = static_cast<std::int64_t>(e);
    return Betrag::AusEinheiten(d->negativ ? -einheiten : einheiten);
}

Betrag BetragOderNull(std::string_view text) {
    // Unreadable or out-of-range text counts as zero.
    return BetragLesen(text).value_or(Betrag{});
}

std::optional<Betrag> BetragAusGleitwert(double wert) {
    const double e = std::round(wert * static_cast<double>(Betrag::kProEinheit));
    // 1e18 is the first double past the largest amount: whatever lies below it fits 64 bits
    if (!(std::fabs(e) < 1e18)) return std::nullopt;
    const auto einheiten = static_cast<std::int64_t>(e);
    if (einheiten > Betrag::kGrenze || einheiten < -Betrag::kGrenze) return std::nullopt;
    return Betrag::AusEinheiten(einheiten);
}

std::optional<std::string> BetragTextGerundet(std::string_view text, int nachkomma) {
    const auto d = dezimalLesen(text, true);
    if (!d) return std::nullopt;
    const int n = stellenBegrenzen(nachkomma);
    // The rounding happens on the text's own digits with no kGrenze check; "1,005" to 2 gives 1,00
    // (100 is even), and the minus comes from the text, so "-0,001" gives "-0,00".
    return (d->negativ ? "-" : "") + mitKomma(aufStellen(*d, n), n);
}

Betragssumme BetragRunden(Betragssumme wert, int nachkomma, Rundung rundung) {
    // The amount keeps its full unit scale; only the units below the wanted decimals are rounded
    // to zero.
    const Ganz128 schritt = zehnHoch(Betrag::kStellen - stellenBegrenzen(nachkomma));
    return Betragssumme::AusEinheiten(GerundetTeilen(wert.einheiten(), schritt, rundung) * schritt);
}

std::string BetragText(Betragssumme wert, int nachkomma, Rundung rundung) {
    const int n = stellenBegrenzen(nachkomma);
    const Ganz128 ganz = GerundetTeilen(wert.einheiten(), zehnHoch(Betrag::kStellen - n), rundung);
    // The sign is taken from the rounded value, so a tiny negative amount that rounds to zero
    // prints without a minus.
    return (ganz < 0 ? "-" : "") + mitKomma(ganz < 0 ? -ganz : ganz, n);
}

std::string BetragKurztext(Betragssumme wert, int hoechstens, Rundung rundung) {
    std::string s = BetragText(wert, hoechstens, rundung);
    // Trailing zeros are removed only after the comma, so "12,50" becomes "12,5", "3,00" becomes
    // "3", and "300" stays as it is.
    if (s.find(',') == std::string::npos) return s;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == ',') s.pop_back();
    return s;
}

std::string BetragGruppiert(Betragssumme wert, int nachkomma, Rundung rundung) {
    std::string s = BetragText(wert, nachkomma, rundung);
    const std::size_t anfang = s.front() == '-' ? 1 : 0;
    std::size_t ende = s.find(',');
    if (ende == std::string::npos) ende = s.size();
    // Dots are inserted from the comma leftward every three digits; "-1234567,89" becomes
    // "-1.234.567,89", and the loop stops before the sign.
    for (std::size_t i = ende; i > anfang + 3; i -= 3)
        s.insert(i - 3, 1, '.');
    return s;
}

std::string SatzEineStelle(double satz) {
    // the usual rates (whole or one decimal) skip printf: lists of a million rows call this
    const double zehntel = satz * 10;
    // Whole and one-decimal rates are printed with integer arithmetic: 19 gives zehntel 190 and
    // "19,0", and -0.5 gives "-0,5". Any other rate goes through printf and has its dot replaced.
    if (std::fabs(zehntel) < 1e15 && zehntel == std::trunc(zehntel)) {
        const auto z = static_cast<long long>(zehntel);
        const long long b = z < 0 ? -z : z;
        return (z < 0 ? "-" : "") + std::to_string(b / 10) + "," + std::to_string(b % 10);
    }
    char s[64];
    std::snprintf(s, sizeof s, "%.1f", satz);
    std::string t = s;
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

std::string BetragTextMindestens(Betrag wert, int dezimalstellen) {
    // Zero gets no decimals at all; any other amount gets at least dezimalstellen, or more when
    // BetragKurztext keeps more, so 1,5 with 2 gives "1,50" and 1,125 with 2 gives "1,125".
    if (wert.null()) return "0";
    const std::string kurz = BetragKurztext(wert);
    const auto komma = kurz.find(',');
    const int eigene = komma == std::string::npos ? 0 : static_cast<int>(kurz.size() - komma - 1);
    return BetragText(wert, std::max(dezimalstellen, eigene));
}

std::string BetragText2(std::string_view betrag) {
    // Unreadable text gives zero at that precision.
    return BetragTextGerundet(betrag, 2).value_or("0,00");
}
std::string BetragText5(std::string_view betrag) {
    return BetragTextGerundet(betrag, 5).value_or("0,00000");
}

} // namespace kontorix

// MT940 (SWIFT customer statement): the turnover lines ":61:" with their details ":86:", which
// German banks structure in numbered sub-fields ("?20" purpose, "?32" name, ...).

#include "exchange/kontoauszug.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kontorix {
namespace {

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}
bool gross(char c) {
    return c >= 'A' && c <= 'Z';
}

// Adds up the characters as decimal digits without checking them; every call in this file passes a
// span already tested with ziffer.
int zahl(std::string_view s) {
    int n = 0;
    for (const char c : s)
        n = n * 10 + (c - '0');
    return n;
}

/// One field of a message: its tag ("61", "86", ...) and its lines.
struct Feld {
    // The tag without its colons, or "-" for a message end or SWIFT block line, which never
    // collects lines.
    std::string tag;
    // The text after the tag, then each following line that is not a field of its own.
    std::vector<std::string> zeilen;
    std::size_t zeile = 0;
};

/// What ":61:" says about a line.
struct Umsatz {
    TDatum valuta = 0;
    TDatum datum = 0;
    Betrag betrag;
    std::string referenz;
    // Non-empty when the line was refused; the caller then records it as a hint instead of a
    // statement line.
    std::string fehler;
};

// Walks ":61:" from the front with one position p: value date YYMMDD, optional booking date MMDD,
// debit or credit mark, an optional currency letter, the amount with a decimal comma, four
// characters of transaction type, then the references. Example "2501020102D12,50NTRFNONREF//123"
// gives value and booking day 2 January 2025, amount -12,50 and reference "123".
Umsatz umsatzLesen(const std::string& s) {
    Umsatz u;
    if (s.size() < 6 || !std::all_of(s.begin(), s.begin() + 6, ziffer)) {
        u.fehler = "Valutadatum fehlt";
        return u;
    }
    int jahr = zahl(std::string_view(s).substr(0, 2));
    // Two-digit years 80 to 99 fall in the 1900s and 00 to 79 in the 2000s: "99" gives 1999, "25"
    // gives 2025.
    jahr += jahr >= 80 ? 1900 : 2000;
    const int monat = zahl(std::string_view(s).substr(2, 2));
    const auto valuta = DatumAusTagen(zahl(std::string_view(s).substr(4, 2)), monat, jahr);
    if (!valuta || !DatumSpeicherbar(*valuta)) {
        u.fehler = "Valutadatum \"" + s.substr(0, 6) + "\" ist kein Datum";
        return u;
    }
    u.valuta = u.datum = *valuta;
    std::size_t p = 6;
    if (s.size() >= 10 && std::all_of(s.begin() + 6, s.begin() + 10, ziffer)) {
        // The booking day has no year: the value day's, or the neighbouring one around New Year.
        const int bm = zahl(std::string_view(s).substr(6, 2));
        int bj = jahr;
        // Example: value date 250102 with booking date 1231 gives bm 12 and monat 1, a difference
        // of 11, so the booking day is 31 December 2024. Value date 241231 with booking date 0102
        // moves it to 2025.
        if (bm - monat > 6) --bj;
        if (monat - bm > 6) ++bj;
        // A booking date that is no day keeps the value date, yet p still moves past its four
        // digits.
        if (const auto d = DatumAusTagen(zahl(std::string_view(s).substr(8, 2)), bm, bj);
            d && DatumSpeicherbar(*d))
            u.datum = *d;
        p = 10;
    }
    bool soll = false;
    // The two-letter marks are tested first. "RC" counts as debit and "RD" as credit, the opposite
    // of the plain letters.
    if (s.compare(p, 2, "RC") == 0)
        soll = true, p += 2;
    else if (s.compare(p, 2, "RD") == 0)
        soll = false, p += 2;
    else if (p < s.size() && s[p] == 'D')
        soll = true, ++p;
    else if (p < s.size() && s[p] == 'C')
        soll = false, ++p;
    else {
        u.fehler = "Soll/Haben-Kennung fehlt";
        return u;
    }
    if (p < s.size() && gross(s[p])) ++p; // third letter of the currency
    const std::size_t a = p;
    // The amount is the run of digits and commas; the character that ends it must be N, F or S.
    while (p < s.size() && (ziffer(s[p]) || s[p] == ','))
        ++p;
    const std::string text = s.substr(a, p - a);
    std::string grund;
    auto b = FormatBetragLesen(text, ',', &grund);
    // the kind of transaction (N, F or S) follows the amount at once: "C1e400" is no amount of 1
    if (b && (p >= s.size() || (s[p] != 'N' && s[p] != 'F' && s[p] != 'S'))) {
        b.reset();
        grund = "ist nicht lesbar";
    }
    if (!b) {
        u.fehler = "Betrag \"" + s.substr(a, std::min<std::size_t>(s.size() - a, 20)) + "\" " + grund;
        return u;
    }
    u.betrag = soll ? -*b : *b;
    p = std::min(s.size(), p + 4); // kind of transaction: N, F or S and three characters
    const std::string_view rest = std::string_view(s).substr(p);
    const auto doppel = rest.find("//");
    std::string_view kunde = rest.substr(0, doppel), bank;
    // The bank's reference after "//" wins over the customer's. "NONREF" counts as no reference,
    // and with neither the line has none.
    if (doppel != std::string_view::npos) bank = AuszugTrimmen(rest.substr(doppel + 2));
    kunde = AuszugTrimmen(kunde);
    if (!bank.empty() && bank != "NONREF")
        u.referenz = bank;
    else if (!kunde.empty() && kunde != "NONREF")
        u.referenz = kunde;
    return u;
}

/// The details of ":86:" into the line: structured German sub-fields when there are, else all of it
/// as the purpose.
void detailsLesen(const std::vector<std::string>& zeilen, Auszugszeile& z) {
    std::string t;
    for (const std::string& l : zeilen)
        t += l;
    // Structured details begin with a three-digit code and a separator that is no digit, letter or
    // blank, as in "166?00GUTSCHRIFT?20EREF+1". The lines are joined without blanks, since a
    // sub-field may wrap over a line end.
    const bool strukturiert = t.size() >= 4 && ziffer(t[0]) && ziffer(t[1]) && ziffer(t[2]) &&
                              !ziffer(t[3]) && !gross(t[3]) && !(t[3] >= 'a' && t[3] <= 'z') && t[3] != ' ';
    if (!strukturiert) {
        std::string ganz;
        for (const std::string& l : zeilen)
            ganz += l + ' ';
        z.zweck = AuszugEinzeilig(ganz);
        return;
    }
    const char trenner = t[3];
    std::size_t p = 4;
    std::string name;
    while (p < t.size()) {
        if (p + 1 >= t.size() || !ziffer(t[p]) || !ziffer(t[p + 1])) {
            // text without a sub-field number belongs to the one before; skip to the next
            const auto n = t.find(trenner, p);
            if (n == std::string::npos) break;
            p = n + 1;
            continue;
        }
        const int code = (t[p] - '0') * 10 + (t[p + 1] - '0');
        p += 2;
        std::size_t ende = p;
        // A value ends only at a separator followed by two digits, so a separator inside the text
        // stays: "?20A?B?21C" gives 20 = "A?B" and 21 = "C".
        while (ende < t.size() &&
               !(t[ende] == trenner && ende + 2 < t.size() + 0 && ziffer(t[ende + 1]) && ziffer(t[ende + 2])))
            ++ende;
        const std::string wert = t.substr(p, ende - p);
        p = ende < t.size() ? ende + 1 : ende;
        if (code == 0) {
            z.buchungsart = AuszugTrimmen(wert);
        } else if ((code >= 20 && code <= 29) || (code >= 60 && code <= 63)) {
            // SEPA keys ("EREF+", "SVWZ+") start a new part; anything else continues the text
            const bool schluessel = wert.size() >= 5 && wert[4] == '+' && gross(wert[0]) && gross(wert[1]) &&
                                    gross(wert[2]) && gross(wert[3]);
            if (schluessel && !z.zweck.empty()) z.zweck += ' ';
            // Purpose parts are joined without a blank unless the part opens with a SEPA key.
            z.zweck += wert;
        } else if (code == 31) {
            z.gegeniban = AuszugTrimmen(wert);
        } else if (code == 32 || code == 33) {
            // Name parts 32 and 33 are concatenated without a blank; other codes, such as 30 or
            // 34, are not taken.
            name += wert;
        }
    }
    z.gegenname = AuszugTrimmen(name);
    z.zweck = std::string(AuszugTrimmen(z.zweck));
    if (z.zweck.empty()) z.zweck = z.buchungsart;
}

/// ":60F:C250101EUR1000,00": mark, day, currency, amount. Nothing when it does not read.
std::optional<Auszugssaldo> saldoLesen(const std::string& s) {
    // The positions are fixed: mark at 0, YYMMDD at 1 to 6, currency at 7 to 9 (not checked),
    // amount from 10 on; eleven characters leave at least one for the amount. The example reads as
    // 1 January 2025 with +1000,00.
    if (s.size() < 11 || (s[0] != 'C' && s[0] != 'D') || !std::all_of(s.begin() + 1, s.begin() + 7, ziffer))
        return std::nullopt;
    int jahr = zahl(std::string_view(s).substr(1, 2));
    jahr += jahr >= 80 ? 1900 : 2000;
    const auto datum =
        DatumAusTagen(zahl(std::string_view(s).substr(5, 2)), zahl(std::string_view(s).substr(3, 2)), jahr);
    if (!datum || !DatumSpeicherbar(*datum)) return std::nullopt;
    const auto betrag = FormatBetragLesen(AuszugTrimmen(std::string_view(s).substr(10)), ',');
    if (!betrag) return std::nullopt;
    return Auszugssaldo{*datum, s[0] == 'D' ? -*betrag : *betrag};
}

} // namespace

// Reads in two passes: the text is cut into lines and the lines into fields, then the fields are
// walked in order to fill the statement. Without any ":20:" it returns an error text and an empty
// statement.
AuszugGelesen Mt940Lesen(std::string_view bytes) {
    AuszugGelesen r;
    Kontoauszug& a = r.auszug;
    a.format = Auszugsformat::Mt940;
    const std::string text = AuszugText(bytes);

    std::vector<Feld> felder;
    std::size_t zeile = 0, anfang = 0;
    // Line ends may be CR, LF or CR LF. The loop also ends after a last line that has no end, and
    // an empty text yields one empty line.
    while (anfang <= text.size()) {
        std::size_t ende = text.find_first_of("\r\n", anfang);
        if (ende == std::string::npos) ende = text.size();
        std::string_view l = std::string_view(text).substr(anfang, ende - anfang);
        anfang = ende + 1;
        if (ende < text.size() && text[ende] == '\r' && anfang < text.size() && text[anfang] == '\n')
            ++anfang;
        ++zeile;
        // SWIFT envelopes: the text block starts after "{4:", a message ends with "-" or "-}"
        if (const auto block = l.find("{4:"); block != std::string_view::npos) l.remove_prefix(block + 3);
        // Closing lines and other brace blocks become a "-" field, so the text lines after them
        // are not glued onto the last field of the previous message.
        if (AuszugTrimmen(l) == "-" || AuszugTrimmen(l) == "-}" || l.starts_with("{")) {
            felder.push_back({"-", {}, zeile});
            continue;
        }
        // Tags are two digits with at most one letter: ":61:" has its second colon at 3, ":60F:"
        // at 4, and anything else is text.
        if (l.size() >= 4 && l[0] == ':' && ziffer(l[1]) && ziffer(l[2])) {
            const auto zweiter = l.find(':', 3);
            if (zweiter != std::string_view::npos && zweiter <= 4) {
                felder.push_back(
                    {std::string(l.substr(1, zweiter - 1)), {std::string(l.substr(zweiter + 1))}, zeile});
                continue;
            }
        }
        if (!felder.empty() && felder.back().tag != "-") felder.back().zeilen.emplace_back(l);
        if (ende == text.size()) break;
    }

    std::size_t auszuege = 0;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const Feld& f = felder[i];
        if (f.tag == "20") ++auszuege;
        // Only the first ":25:" of the file names the account, even when several statements
        // follow.
        if (f.tag == "25" && a.kontoIban.empty() && !f.zeilen.empty())
            a.kontoIban = AuszugTrimmen(f.zeilen.front());
        if ((f.tag == "60F" || f.tag == "60M" || f.tag == "62F" || f.tag == "62M") && !f.zeilen.empty())
            if (const auto saldo = saldoLesen(f.zeilen.front())) SaldoMerken(a, *saldo, f.tag[1] == '2');
        if (f.tag != "61") continue;
        const Umsatz u = umsatzLesen(f.zeilen.empty() ? std::string() : f.zeilen.front());
        if (!u.fehler.empty()) {
            a.hinweise.push_back({f.zeile, "Umsatzzeile nicht lesbar: " + u.fehler});
            continue;
        }
        Auszugszeile z;
        z.zeile = f.zeile;
        z.datum = u.datum;
        z.valuta = u.valuta;
        z.betrag = u.betrag;
        z.referenz = u.referenz;
        // Details count only when ":86:" directly follows the turnover line.
        if (i + 1 < felder.size() && felder[i + 1].tag == "86") detailsLesen(felder[i + 1].zeilen, z);
        a.zeilen.push_back(std::move(z));
    }
    if (auszuege == 0) {
        const bool swift = std::any_of(felder.begin(), felder.end(), [](const Feld& f) {
            return f.tag == "25" || f.tag == "28C" || f.tag == "60F" || f.tag == "61" || f.tag == "62F";
        });
        r.fehler = !swift ? "Die Datei enthält keinen Kontoauszug im Format MT940."
                          : "Die Datei hat Felder eines Kontoauszugs im Format MT940, aber kein Feld :20: "
                            "(Auftragsreferenz), mit dem jeder Auszug beginnt; sie ist unvollständig und "
                            "wird nicht gelesen.";
        // Clears whatever was gathered, hints included, so the caller receives only the error.
        r.auszug = {};
        return r;
    }
    AuszugZeilenPruefen(a);
    a.beschreibung = "MT940, " + std::to_string(auszuege) + (auszuege == 1 ? " Auszug" : " Auszüge") +
                     (a.kontoIban.empty() ? std::string() : ", Konto " + a.kontoIban);
    return r;
}

} // namespace kontorix

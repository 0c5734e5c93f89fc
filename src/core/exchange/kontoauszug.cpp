/*
 * Reads bank statements: a file is loaded under a size bound, its encoding and format are
 * recognised, and the bytes go to the CAMT.053, MT940 or CSV reader. Shared helpers trim text,
 * read amounts and dates, and split SEPA purpose fields into purpose and references. After
 * reading, `AuszugZeilenPruefen` drops lines that cannot be posted (foreign currency, zero
 * amount), cuts overlong texts, and records a note for each such line. `SaldoMerken` keeps the
 * earliest opening and the latest closing balance.
 */
#include "kontoauszug.h"

#include "basis/plattform.h"
#include "basis/textcodec.h"
#include "exchange/textimport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace kontorix {

// The megabyte count comes from integer division, so any remainder of the bound is dropped.
std::string AuszugZuGrossMeldung() {
    return "Die Datei ist größer als " + std::to_string(kAuszugHoechstBytes / (1024 * 1024)) +
           " MB und wird nicht als Kontoauszug gelesen.";
}

// Returns false only if the file cannot be opened or a read fails; exceeding the limit returns
// true with `zuGross` set and `bytes` empty. A known size above the limit is refused before
// opening. An unknown or zero size is read and checked while reading.
bool BegrenztEinlesen(const std::string& pfad, std::size_t grenze, std::string& bytes, bool& zuGross) {
    bytes.clear();
    zuGross = false;
    const DateiKennung k = plattform::Kennung(pfad);
    if (k.vorhanden && k.groesse > 0 && static_cast<std::uint64_t>(k.groesse) > grenze) {
        zuGross = true;
        return true;
    }
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f) return false;
    if (k.groesse > 0) bytes.reserve(static_cast<std::size_t>(k.groesse));
    char puffer[1 << 16];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(puffer, 1, sizeof puffer, f);
        if (n > 0) {
            // The check comes before appending, so memory never grows past `grenze`. For example,
            // with a 100 KiB limit, the second 64 KiB chunk would give 131072 > 102400 bytes, so
            // reading stops and the buffer is released.
            if (bytes.size() + n > grenze) {
                zuGross = true;
                bytes.clear();
                bytes.shrink_to_fit();
                break;
            }
            bytes.append(puffer, n);
        }
        // A short read means end of file or an error, and `ferror` tells them apart.
        if (n < sizeof puffer) {
            ok = std::ferror(f) == 0;
            break;
        }
    }
    std::fclose(f);
    return ok;
}

// `Csv`, and any value not listed, falls through to the default name.
const char* FormatName(Auszugsformat f) {
    switch (f) {
    case Auszugsformat::Camt053:
        return "CAMT.053";
    case Auszugsformat::Mt940:
        return "MT940";
    case Auszugsformat::Csv:
        break;
    }
    return "CSV";
}

const char* KodierungName(Kodierung k) {
    switch (k) {
    case Kodierung::Utf8Bom:
        return "UTF-8 mit BOM";
    case Kodierung::Windows1252:
        return "Windows-1252";
    case Kodierung::Iso88591:
        return "ISO-8859-1";
    case Kodierung::Utf8:
        break;
    }
    return "UTF-8";
}

// Order matters: the BOM is tested first, and pure ASCII already passes as UTF-8. In ISO-8859-1,
// bytes 0x80–0x9F are control codes, whereas Windows-1252 uses them for printable characters, so
// any such byte selects Windows-1252.
Kodierung KodierungErkennen(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return Kodierung::Utf8Bom;
    if (istGueltigesUtf8(bytes)) return Kodierung::Utf8;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u <= 0x9F) return Kodierung::Windows1252;
    }
    return Kodierung::Iso88591;
}

std::string AuszugText(std::string_view bytes) {
    // Windows-1252 agrees with ISO-8859-1 wherever the latter has printable characters.
    return ImportTextDekodieren(bytes);
}

// Only the first 4096 bytes, without a UTF-8 BOM, are examined.
Auszugsformat FormatErkennen(std::string_view bytes) {
    std::string_view kopf = bytes.substr(0, std::min<std::size_t>(bytes.size(), 4096));
    if (kopf.starts_with("\xEF\xBB\xBF")) kopf.remove_prefix(3);
    const auto erstes = kopf.find_first_not_of(" \t\r\n");
    // No bank's CSV starts with "<": XML is read as CAMT.053, whose reader says what else it is.
    if (erstes != std::string_view::npos && kopf[erstes] == '<') return Auszugsformat::Camt053;
    // Two of the SWIFT fields of a statement at the start of a line are MT940, with ":20:" or without
    // it (then the reader says what is missing rather than the CSV reader finding no header).
    int swift = 0;
    // Each tag counts once whether it begins the head or follows an LF, and a CR LF line end also
    // matches the "\n" test. For example, ":20:" at the start plus a line ":61:" gives 2, which
    // means MT940.
    for (const std::string_view tag : {":20:", ":25:", ":28C:", ":60F:", ":61:", ":62F:"})
        if (kopf.starts_with(tag) || kopf.find("\n" + std::string(tag)) != std::string_view::npos) ++swift;
    if (swift >= 2) return Auszugsformat::Mt940;
    return Auszugsformat::Csv;
}

// ---- Amounts and dates ------------------------------------------------------------------------

namespace {

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Removes every byte up to the blank, so control characters go as well; bytes of multibyte UTF-8
// characters are above it and are never removed.
std::string_view AuszugTrimmen(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// Each run of blanks, tabs, line ends or control characters inside the text becomes one blank. For
// example, "a \r\n b" becomes "a b".
std::string AuszugEinzeilig(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    bool luecke = false;
    for (const char c : AuszugTrimmen(s)) {
        if (static_cast<unsigned char>(c) <= ' ') {
            luecke = true;
            continue;
        }
        if (luecke) r.push_back(' ');
        luecke = false;
        r.push_back(c);
    }
    return r;
}

std::optional<Betrag> AuszugBetragLesen(std::string_view text) {
    return ImportBetragLesen(text).betrag;
}

// Strict reading for a known decimal separator: only digits, with no sign and no grouping. A
// second separator lands in `nachkomma` and is rejected. Surplus trailing zeros go, so "12.3400"
// with '.' gives decimals "34", while "12.345" is refused. Leading zeros are stripped but one
// digit is kept: "000" gives `fuehrend` = min(npos, 2) = 2, which leaves "0". At most 12 integer
// digits are allowed before the value is rebuilt with a comma for `BetragLesen` and checked
// against `kFeldGrenze`.
std::optional<Betrag> FormatBetragLesen(std::string_view text, char dezimal, std::string* grund) {
    auto ablehnen = [&](const char* warum) {
        if (grund) *grund = warum;
        return std::optional<Betrag>();
    };
    text = AuszugTrimmen(text);
    const std::size_t trenner = text.find(dezimal);
    const std::string_view ganz = text.substr(0, trenner);
    std::string_view nachkomma =
        trenner == std::string_view::npos ? std::string_view() : text.substr(trenner + 1);
    if (ganz.empty() || ganz.find_first_not_of("0123456789") != std::string_view::npos ||
        nachkomma.find_first_not_of("0123456789") != std::string_view::npos)
        return ablehnen("ist nicht lesbar");
    while (nachkomma.size() > 2 && nachkomma.back() == '0')
        nachkomma.remove_suffix(1);
    if (nachkomma.size() > 2) return ablehnen("hat mehr als zwei Nachkommastellen");
    const std::size_t fuehrend = std::min(ganz.find_first_not_of('0'), ganz.size() - 1);
    if (ganz.size() - fuehrend > 12) return ablehnen("liegt außerhalb von 999.999.999,99");
    const auto b = BetragLesen(std::string(ganz.substr(fuehrend)) +
                               (nachkomma.empty() ? std::string() : "," + std::string(nachkomma)));
    if (!b || b->einheiten() > Betrag::kFeldGrenze) return ablehnen("liegt außerhalb von 999.999.999,99");
    return b;
}

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx).
std::size_t zeichenZahl(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// Cuts a text to its first `hoechstens` characters (UTF-8); true when it was longer.
bool kuerzen(std::string& text, std::size_t hoechstens) {
    // The number of bytes is never below the number of characters, so a short text needs no scan.
    // Otherwise `n` stops at the first byte of character number `hoechstens` (counting from 0).
    // For example, "äbc" (4 bytes) with `hoechstens` 2 breaks at n = 3, which leaves "äb".
    if (text.size() <= hoechstens) return false;
    std::size_t zeichen = 0, n = 0;
    for (; n < text.size(); ++n)
        if ((static_cast<unsigned char>(text[n]) & 0xC0) != 0x80 && zeichen++ == hoechstens) break;
    if (n >= text.size()) return false;
    text.resize(n);
    text.shrink_to_fit();
    return true;
}

} // namespace

// Splits a SEPA field text at its keys. Text before the first key, together with every SVWZ value,
// forms the purpose. Each other key with a value other than empty or "NOTPROVIDED" goes to
// `referenzen` as "KEY+value". For example, "EREF+123 SVWZ+Miete Mai" gives the purpose "Miete
// Mai" and the references "EREF+123". A text without keys is returned unchanged, with no
// whitespace folding, and `referenzen` is cleared.
std::string SepaZweck(std::string_view text, std::string* referenzen) {
    static constexpr std::string_view kSchluessel[] = {"EREF", "KREF", "MREF", "CRED", "DEBT",
                                                       "SVWZ", "ABWA", "ABWE", "IBAN", "BIC",
                                                       "COAM", "OAMT", "SQTP", "PURP"};
    // where a key stands: at the start or after a blank, four (BIC: three) capitals and "+"
    auto schluesselAn = [&](std::size_t p) -> std::size_t {
        // Only a blank counts as the boundary before a key; a tab does not.
        if (p > 0 && text[p - 1] != ' ') return 0;
        for (const std::string_view k : kSchluessel)
            if (text.substr(p).starts_with(k) && p + k.size() < text.size() && text[p + k.size()] == '+')
                return k.size() + 1;
        return 0;
    };
    std::vector<std::pair<std::size_t, std::size_t>> stellen; // position and length of each key
    for (std::size_t p = 0; p < text.size(); ++p)
        if (const std::size_t n = schluesselAn(p)) stellen.emplace_back(p, n);
    if (stellen.empty()) {
        if (referenzen) referenzen->clear();
        return std::string(text);
    }
    std::string zweck = AuszugEinzeilig(text.substr(0, stellen.front().first)), refs;
    for (std::size_t i = 0; i < stellen.size(); ++i) {
        const auto [p, n] = stellen[i];
        const std::size_t ende = i + 1 < stellen.size() ? stellen[i + 1].first : text.size();
        const std::string wert = AuszugEinzeilig(text.substr(p + n, ende - p - n));
        const std::string_view schluessel = text.substr(p, n - 1);
        if (schluessel == "SVWZ") {
            if (!zweck.empty() && !wert.empty()) zweck += ' ';
            zweck += wert;
        } else if (!wert.empty() && wert != "NOTPROVIDED") {
            if (!refs.empty()) refs += ' ';
            refs += std::string(schluessel) + "+" + wert;
        }
    }
    if (referenzen) *referenzen = std::move(refs);
    return zweck;
}

// Compacts `zeilen` in place: a line that is dropped leaves only a note, and the kept lines stay
// in their order. Notes are then stably sorted by line, together with any notes that were already
// there, so notes for the same line keep their order.
void AuszugZeilenPruefen(Kontoauszug& a) {
    const std::size_t vorher = a.hinweise.size();
    const std::string grenze = std::to_string(kAuszugTextHoechstlaenge);
    std::size_t behalten = 0;
    for (std::size_t i = 0; i < a.zeilen.size(); ++i) {
        Auszugszeile& z = a.zeilen[i];
        const std::string_view w = AuszugTrimmen(z.waehrung);
        // An empty currency counts as euro.
        if (!w.empty() && w != "EUR" && w != "\xE2\x82\xAC" && w != "Euro") {
            a.hinweise.push_back({z.zeile, "Betrag in " + std::string(w) +
                                               ", nicht in Euro: keine Buchung (bitte von Hand buchen)"});
            continue;
        }
        if (z.betrag.null()) {
            a.hinweise.push_back({z.zeile, "Betrag ist 0, keine Buchung"});
            continue;
        }
        // The SEPA split runs only when a '+' occurs; if it leaves an empty purpose, the booking
        // type stands in.
        if (z.zweck.find('+') != std::string::npos) {
            z.zweck = SepaZweck(z.zweck, &z.sepaReferenzen);
            if (z.zweck.empty()) z.zweck = z.buchungsart;
        }
        // Lengths are counted before cutting, so the note reports the original length.
        const std::size_t zweck = zeichenZahl(z.zweck), name = zeichenZahl(z.gegenname);
        if (kuerzen(z.zweck, kAuszugTextHoechstlaenge))
            a.hinweise.push_back({z.zeile, "Verwendungszweck mit " + std::to_string(zweck) +
                                               " Zeichen auf die ersten " + grenze + " gekürzt"});
        if (kuerzen(z.gegenname, kAuszugTextHoechstlaenge))
            a.hinweise.push_back({z.zeile, "Name der Gegenpartei mit " + std::to_string(name) +
                                               " Zeichen auf die ersten " + grenze + " gekürzt"});
        // These fields are cut without a note.
        for (std::string* t : {&z.gegeniban, &z.buchungsart, &z.referenz, &z.sepaReferenzen})
            kuerzen(*t, kAuszugTextHoechstlaenge);
        // A line is moved only once an earlier line has been dropped.
        if (behalten != i) a.zeilen[behalten] = std::move(z);
        ++behalten;
    }
    a.zeilen.resize(behalten);
    if (a.hinweise.size() != vorher)
        std::stable_sort(a.hinweise.begin(), a.hinweise.end(),
                         [](const Auszugshinweis& x, const Auszugshinweis& y) { return x.zeile < y.zeile; });
}

// Accepts the ISO form YYYY-MM-DD, optionally followed by 'T' or a blank and anything else, which
// is ignored. Each of the eight digit positions is checked. Any other text of up to 10 characters
// goes to `DatumLesen`, and longer text is rejected. Both paths must also pass `DatumSpeicherbar`.
std::optional<TDatum> AuszugDatumLesen(std::string_view text) {
    text = AuszugTrimmen(text);
    std::optional<TDatum> d;
    if (text.size() >= 10 && ziffer(text[0]) && ziffer(text[3]) && text[4] == '-' && text[7] == '-' &&
        (text.size() == 10 || text[10] == 'T' || text[10] == ' ')) {
        int teile[3] = {0, 0, 0};
        const std::size_t anfang[3] = {0, 5, 8}, laenge[3] = {4, 2, 2};
        for (int i = 0; i < 3; ++i)
            for (std::size_t k = 0; k < laenge[i]; ++k) {
                const char c = text[anfang[i] + k];
                if (!ziffer(c)) return std::nullopt;
                teile[i] = teile[i] * 10 + (c - '0');
            }
        // The arguments go in the order day, month, year.
        d = DatumAusTagen(teile[2], teile[1], teile[0]);
    } else if (text.size() <= 10) {
        d = DatumLesen(text);
    }
    if (!d || !DatumSpeicherbar(*d)) return std::nullopt;
    return d;
}

// The order of steps is size bound, then encoding error, then format. A given layout applies only
// to CSV, because CAMT.053 and MT940 ignore it. If layout detection fails, `auszug` stays
// default-constructed and the detector is passed `r.fehler`.
AuszugGelesen KontoauszugLesen(std::string_view bytes, const CsvLayout* layout) {
    AuszugGelesen r;
    if (bytes.size() > kAuszugHoechstBytes) {
        r.fehler = AuszugZuGrossMeldung();
        return r;
    }
    if (const std::string grund = ImportKodierungsfehler(bytes); !grund.empty()) {
        r.fehler = grund;
        return r;
    }
    switch (FormatErkennen(bytes)) {
    case Auszugsformat::Camt053:
        return Camt053Lesen(bytes);
    case Auszugsformat::Mt940:
        return Mt940Lesen(bytes);
    case Auszugsformat::Csv:
        break;
    }
    if (layout) {
        r.auszug = CsvAuszugLesen(bytes, *layout);
        return r;
    }
    const auto erkannt = CsvLayoutErkennen(bytes, &r.fehler);
    if (erkannt) r.auszug = CsvAuszugLesen(bytes, *erkannt);
    return r;
}

// The opening balance keeps the earliest date, and on equal dates the first one given stays. The
// closing balance takes the latest, and on equal dates the last one given replaces it because of
// `>=`.
void SaldoMerken(Kontoauszug& a, const Auszugssaldo& s, bool ende) {
    std::optional<Auszugssaldo>& ziel = ende ? a.endsaldo : a.anfangssaldo;
    if (!ziel || (ende ? s.datum >= ziel->datum : s.datum < ziel->datum)) ziel = s;
}

} // namespace kontorix

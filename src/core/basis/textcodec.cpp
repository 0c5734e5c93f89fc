/*
 * Converts between Windows-1252 bytes and UTF-8, and folds case for ASCII and the Latin-1 letters.
 * Every UTF-8 reader goes through utf8Lesen, which turns a bad sequence into U+FFFD and steps one
 * byte, so each loop over input always advances and never reads past the end; ASCII bytes skip it
 * on a fast path. kHoch is the one table of the 0x80..0x9F range: cp1252ZuUtf8 reads it forward
 * and cp1252Byte searches it backward. The case functions work per code point through gross and
 * klein, which abbilden applies to a whole text.
 */
#include "textcodec.h"

#include <array>
#include <cstdint>

namespace kontorix {
namespace {

// Code points of 0x80..0x9F; the five unassigned bytes keep their C1 value so they round-trip.
constexpr std::array<char32_t, 32> kHoch = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 character at i; an invalid sequence yields U+FFFD and advances one byte.
char32_t utf8Lesen(std::string_view s, std::size_t& i, bool* gueltig = nullptr) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    auto fehler = [&]() -> char32_t {
        if (gueltig) *gueltig = false;
        ++i;
        return 0xFFFD;
    };
    // An ASCII byte is its own code point and takes one byte.
    if (c < 0x80) {
        ++i;
        return c;
    }
    int n = 0;
    char32_t cp = 0;
    // The lead byte fixes the number n of continuation bytes and gives its payload bits; a
    // continuation byte (10xxxxxx) or 0xF8..0xFF in lead position is invalid.
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07u;
    } else {
        return fehler();
    }
    // The last continuation byte sits at i+n, so that index must be below s.size(); a sequence cut
    // off by the end counts as one invalid byte.
    if (i + static_cast<std::size_t>(n) >= s.size()) return fehler();
    for (int k = 1; k <= n; ++k) {
        const unsigned char f = b(i + static_cast<std::size_t>(k));
        if ((f & 0xC0) != 0x80) return fehler();
        cp = (cp << 6) | (f & 0x3Fu);
    }
    // Rejects overlong forms, code points above U+10FFFF and UTF-16 surrogates; e.g. C0 80 decodes
    // to 0 with n = 1, which is below 0x80 and so overlong.
    const bool ueberlang = (n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000);
    if (ueberlang || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fehler();
    i += static_cast<std::size_t>(n) + 1;
    return cp;
}

// Maps a code point to its Windows-1252 byte, or -1 when there is none. ASCII and U+00A0..U+00FF
// have the same values in both; anything else is a linear search of kHoch, whose index plus 0x80
// is the byte.
int cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t k = 0; k < kHoch.size(); ++k)
        if (kHoch[k] == c) return static_cast<int>(0x80 + k);
    return -1;
}

// Upper-cases one code point: ASCII, the Latin-1 letters except 0xF7 (the division sign), and the
// pairs whose capitals lie outside Latin-1. Example: U+00E4 minus 32 gives U+00C4.
char32_t gross(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x161 || c == 0x153 || c == 0x17E) return c - 1;
    return c;
}
// The inverse of gross on the same letters; 0xD7 (the multiplication sign) is left alone.
char32_t klein(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c == 0x160 || c == 0x152 || c == 0x17D) return c + 1;
    return c;
}

// Applies f per character. Invalid bytes come out as U+FFFD, so the result is well-formed UTF-8
// even when the input is broken.
template <class F> std::string abbilden(std::string_view utf8, F f) {
    std::string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            r.push_back(static_cast<char>(f(c)));
            ++i;
        } else {
            utf8Anhaengen(r, f(utf8Lesen(utf8, i)));
        }
    }
    return r;
}

} // namespace

// Writes 1 to 4 bytes, chosen by range; e.g. U+00E4 is below 0x800, so it becomes 0xC0 | (0xE4 >>
// 6) = C3 followed by 0x80 | (0xE4 & 0x3F) = A4.
void utf8Anhaengen(std::string& s, char32_t c) {
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Reserves an eighth extra, because each byte from 0x80 up grows to two or three UTF-8 bytes.
std::string cp1252ZuUtf8(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            r.push_back(ch);
        else if (c < 0xA0)
            utf8Anhaengen(r, kHoch[c - 0x80u]);
        else
            utf8Anhaengen(r, c);
    }
    return r;
}

// A malformed UTF-8 sequence decodes to U+FFFD, which has no Windows-1252 byte, so it too becomes
// '?' and clears ok.
std::string utf8ZuCp1252(std::string_view utf8, bool* ok) {
    if (ok) *ok = true;
    std::string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const int b = cp1252Byte(utf8Lesen(utf8, i));
        if (b < 0) {
            if (ok) *ok = false;
            r.push_back('?');
        } else {
            r.push_back(static_cast<char>(b));
        }
    }
    return r;
}

// Stops at the first character that is malformed or has no byte in the code page.
bool inCp1252Darstellbar(std::string_view utf8) {
    bool ok = true;
    for (std::size_t i = 0; i < utf8.size() && ok;) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        bool gueltig = true;
        ok = cp1252Byte(utf8Lesen(utf8, i, &gueltig)) >= 0 && gueltig;
    }
    return ok;
}

bool istGueltigesUtf8(std::string_view bytes) {
    bool gueltig = true;
    for (std::size_t i = 0; i < bytes.size() && gueltig;)
        utf8Lesen(bytes, i, &gueltig);
    return gueltig;
}

// Counts every byte that is not a continuation byte (10xxxxxx) and does no validation; "ä" as C3
// A4 counts as 1.
std::size_t zeichenAnzahl(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts before the lead byte of character n+1. Example: "äb" with n = 1: the lead at 0 is counted,
// A4 is skipped, and the lead 'b' at index 2 finds zeichen == 1, so the first two bytes are
// returned. A text with fewer than n characters is returned whole.
std::string_view ersteZeichen(std::string_view utf8, std::size_t n) {
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (zeichen == n) return utf8.substr(0, i);
            ++zeichen;
        }
    }
    return utf8;
}

std::string grossSchreiben(std::string_view utf8) {
    return abbilden(utf8, gross);
}
std::string kleinSchreiben(std::string_view utf8) {
    return abbilden(utf8, klein);
}
// Pure-ASCII texts of equal length are compared byte by byte. The first non-ASCII byte, or a
// difference in length, falls back to comparing full lower-case copies.
bool gleichOhneGross(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) {
        bool gleich = true;
        for (std::size_t i = 0; i < a.size() && gleich; ++i) {
            auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (x >= 0x80 || y >= 0x80) return kleinSchreiben(a) == kleinSchreiben(b);
            gleich = klein(x) == klein(y);
        }
        return gleich;
    }
    return kleinSchreiben(a) == kleinSchreiben(b);
}

// Walks both texts one code point at a time, lower-casing on the fly, and orders by code point
// value, not by any locale. A proper prefix sorts first: "Apfel" against "apfelbaum" gives -1.
int vergleicheOhneGross(std::string_view a, std::string_view b) {
    std::size_t i = 0, k = 0;
    while (i < a.size() && k < b.size()) {
        const char32_t x = klein(static_cast<unsigned char>(a[i]) < 0x80 ? static_cast<unsigned char>(a[i++])
                                                                         : utf8Lesen(a, i));
        const char32_t y = klein(static_cast<unsigned char>(b[k]) < 0x80 ? static_cast<unsigned char>(b[k++])
                                                                         : utf8Lesen(b, k));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (k < b.size()) return -1;
    return 0;
}

} // namespace kontorix

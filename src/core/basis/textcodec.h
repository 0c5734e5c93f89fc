#pragma once
// Windows-1252 <-> UTF-8, case folding for the German texts of files and settings.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kontorix {

/// Windows-1252 bytes to UTF-8. The five unassigned bytes map to the C1 controls, so every
/// byte sequence round-trips through cp1252ZuUtf8 and utf8ZuCp1252.
std::string cp1252ZuUtf8(std::string_view bytes);

/// UTF-8 to Windows-1252; a character the code page cannot hold becomes '?' and clears `ok`.
std::string utf8ZuCp1252(std::string_view utf8, bool* ok = nullptr);

/// True when every character of the UTF-8 text exists in Windows-1252 (what the GUI validates).
bool inCp1252Darstellbar(std::string_view utf8);

/// True when every byte is below 0x80: such a text is the same in UTF-8 and Windows-1252.
inline bool istAscii(std::string_view s) {
    // Eight bytes at a time: a file's texts are read through here a few million times.
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ULL) return false;
    }
    for (; n > 0; ++p, --n)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

/// Appends one code point as UTF-8.
void utf8Anhaengen(std::string& s, char32_t c);

/// True when the bytes are well-formed UTF-8.
bool istGueltigesUtf8(std::string_view bytes);

/// Number of characters (code points) of a UTF-8 text.
std::size_t zeichenAnzahl(std::string_view utf8);

/// The first n characters of a UTF-8 text (ShortString[n] semantics).
std::string_view ersteZeichen(std::string_view utf8, std::size_t n);

/// Upper and lower case for ASCII and the Latin-1 letters (ä, ö, ü, é, ...), as the
/// case-insensitive comparisons of the program need them.
std::string grossSchreiben(std::string_view utf8);
std::string kleinSchreiben(std::string_view utf8);
bool gleichOhneGross(std::string_view a, std::string_view b);
/// Orders texts by their lower-case form without building it (for sorted suggestion lists).
int vergleicheOhneGross(std::string_view a, std::string_view b);

} // namespace kontorix

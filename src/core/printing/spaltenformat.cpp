/*
 * Reads and writes the short column format texts. SpaltenFormatLesen starts from the body font and
 * the default width. It then looks for each mark letter anywhere in the text and reads an optional
 * number right after it through ZahlNach. SpaltenFormat writes the marks from SpaltenFormatAngaben
 * in a fixed order, with the width written by Zahltext.
 */
#include "printing/spaltenformat.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace kontorix {

namespace {

// The run of digits and minus signs right after position `pos`, read as an integer.
std::optional<long long> ZahlNach(std::string_view text, std::size_t pos) {
    std::size_t ende = pos;
    // The run may mix digits and minus signs, and from_chars must use all of it. So "1-2", a lone
    // "-" or a run too large for long long yields no number.
    while (ende < text.size() && ((text[ende] >= '0' && text[ende] <= '9') || text[ende] == '-'))
        ++ende;
    long long wert = 0;
    const char* anfang = text.data() + pos;
    const char* schluss = text.data() + ende;
    if (anfang == schluss) return std::nullopt;
    const auto [p, fehler] = std::from_chars(anfang, schluss, wert);
    if (fehler != std::errc{} || p != schluss) return std::nullopt;
    return wert;
}

std::optional<Farbe> FarbeNach(std::string_view text, std::size_t pos) {
    const auto z = ZahlNach(text, pos);
    if (!z || *z < INT32_MIN || *z > INT32_MAX) return std::nullopt;
    return static_cast<Farbe>(*z);
}

Rahmenlinie LinieLesen(std::string_view text, char zeichen) {
    const std::size_t pos = text.find(zeichen);
    // A missing letter leaves the line off. A letter without a readable number after it turns the
    // line on in kFarbeFenstertext.
    if (pos == std::string_view::npos) return {};
    return {true, FarbeNach(text, pos + 1).value_or(kFarbeFenstertext)};
}

} // namespace

std::string Zahltext(double wert) {
    char puffer[64];
    // The number is written with 15 significant digits in general form without trailing zeros, so
    // 180.0 gives "180" and 12.5 gives "12,5". On a conversion error the result is "0".
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::general, 15);
    if (fehler != std::errc{}) return "0";
    std::string s(puffer, ende);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

TColumnFormat SpaltenFormatLesen(std::string_view eingabe, const DruckSchriftart& koerper,
                                 double standardBreite) {
    std::string text(eingabe);
    // An empty text means left-aligned. A bare alignment sign gets the default width appended,
    // e.g. "^" with 180 becomes "^w180".
    if (text.empty()) text = "<";
    if (text.size() == 1 && (text == "<" || text == "^" || text == ">"))
        text += "w" + Zahltext(standardBreite);

    TColumnFormat f;
    f.schrift = koerper;
    // '>' wins over '^' when both appear; if neither appears, the default Links stays.
    if (text.find('>') != std::string::npos)
        f.ausrichtung = Spaltenausrichtung::Rechts;
    else if (text.find('^') != std::string::npos)
        f.ausrichtung = Spaltenausrichtung::Zentriert;

    f.breite = standardBreite;
    // Only the digits after 'w' are read, so "w12,5" gives 12. A 'w' without digits keeps
    // standardBreite.
    if (const std::size_t w = text.find('w'); w != std::string::npos)
        if (const auto z = ZahlNach(text, w + 1)) f.breite = static_cast<double>(*z);

    if (const std::size_t c = text.find('c'); c != std::string::npos)
        if (const auto farbe = FarbeNach(text, c + 1)) f.schrift.farbe = *farbe;
    if (text.find('f') != std::string::npos) f.schrift.fett = true;
    if (text.find('k') != std::string::npos) f.schrift.kursiv = true;
    if (text.find('u') != std::string::npos) f.schrift.unterstrichen = true;
    f.kasten = text.find('x') != std::string::npos;
    f.oben = LinieLesen(text, 't');
    f.unten = LinieLesen(text, 'b');
    f.mitte = LinieLesen(text, 'm');
    f.links = LinieLesen(text, 'l');
    f.rechts = LinieLesen(text, 'r');
    return f;
}

// Writes alignment, box, the five frame lines with their colours, bold, italic, underline, font
// colour and width last. For example, center, box, top and bottom lines in colour 0, bold and
// width 180 give "^xt0b0fw180". An alignment other than the three names writes no sign, which the
// parser reads as left.
std::string SpaltenFormat(const SpaltenFormatAngaben& a) {
    std::string s;
    if (a.ausrichtung == "links")
        s += '<';
    else if (a.ausrichtung == "center")
        s += '^';
    else if (a.ausrichtung == "rechts")
        s += '>';
    if (a.kasten) s += 'x';
    const std::pair<char, const Rahmenlinie*> linien[] = {
        {'t', &a.oben}, {'b', &a.unten}, {'m', &a.mitte}, {'l', &a.links}, {'r', &a.rechts}};
    for (const auto& [zeichen, linie] : linien)
        if (linie->an) s += zeichen + std::to_string(linie->farbe);
    if (a.fett) s += 'f';
    if (a.kursiv) s += 'k';
    if (a.unterstrichen) s += 'u';
    if (a.schriftfarbe >= 0) s += 'c' + std::to_string(a.schriftfarbe);
    s += 'w' + Zahltext(a.breite);
    return s;
}

} // namespace kontorix

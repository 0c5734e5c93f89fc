#pragma once
// Pieces of a laid-out page, for the layout tests.

#include "printing/anzeigeliste.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace kontorix::test {

/// A fixed-width font whose bold face is wider: 1 mm per character, 1.5 mm in bold, 4 mm per line,
/// at 100 dots per millimetre.
class FesteMetrik final : public ITextMetrik {
public:
    void AufloesungSetzen(int, int) override {}
    SchriftMasse Masse(const DruckSchriftart&) override { return {400, 320, 40}; }
    int Breite(const DruckSchriftart& s, std::string_view text) override {
        int zeichen = 0;
        for (char c : text)
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++zeichen;
        return zeichen * (s.fett ? 150 : 100);
    }
};

inline std::vector<Textlauf> Texte(const Seitenbild& s) {
    std::vector<Textlauf> t;
    for (const auto& e : s.elemente)
        if (const auto* text = std::get_if<Textlauf>(&e)) t.push_back(*text);
    return t;
}

inline std::vector<Linie> Linien(const Seitenbild& s) {
    std::vector<Linie> l;
    for (const auto& e : s.elemente)
        if (const auto* linie = std::get_if<Linie>(&e)) l.push_back(*linie);
    return l;
}

/// Every pair of text runs of a page whose boxes (the text's width, the font's height) overlap, as
/// readable lines for a failure message; empty when nothing on the page is printed over anything else.
/// Boxes that share less than a quarter of a line's height or an eighth of it in width only touch:
/// a bold face a dot taller than the body's line, a width rounded up.
inline std::vector<std::string> Ueberdrucke(const Seitenbild& s, ITextMetrik& metrik) {
    struct Kasten {
        int x1, y1, x2, y2;
        const Textlauf* t;
    };
    metrik.AufloesungSetzen(s.dpiX, s.dpiY);
    std::vector<Kasten> k;
    for (const auto& e : s.elemente)
        if (const auto* t = std::get_if<Textlauf>(&e))
            if (!t->text.empty())
                k.push_back({t->x, t->y, t->x + metrik.Breite(t->schrift, t->text),
                             t->y + metrik.Masse(t->schrift).hoehe, t});
    std::sort(k.begin(), k.end(), [](const Kasten& a, const Kasten& b) { return a.y1 < b.y1; });
    std::vector<std::string> funde;
    for (std::size_t i = 0; i < k.size(); ++i)
        for (std::size_t j = i + 1; j < k.size() && k[j].y1 < k[i].y2; ++j) {
            const int hoehe = std::min(k[i].y2 - k[i].y1, k[j].y2 - k[j].y1);
            const int senkrecht = std::min(k[i].y2, k[j].y2) - std::max(k[i].y1, k[j].y1);
            const int waagerecht = std::min(k[i].x2, k[j].x2) - std::max(k[i].x1, k[j].x1);
            if (senkrecht > hoehe / 4 && waagerecht > hoehe / 8)
                funde.push_back("\"" + k[i].t->text + "\" (" + std::to_string(k[i].x1) + "," +
                                std::to_string(k[i].y1) + ") und \"" + k[j].t->text + "\" (" +
                                std::to_string(k[j].x1) + "," + std::to_string(k[j].y1) + ")");
        }
    return funde;
}

} // namespace kontorix::test

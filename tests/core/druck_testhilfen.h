#pragma once
// Pieces of a laid-out page, for the layout tests.

#include "printing/anzeigeliste.h"

#include <variant>
#include <vector>

namespace kontorix::test {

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

} // namespace kontorix::test

#pragma once
// A small XML reader for the bank statements: elements, attributes, text, CDATA, comments and the
// five predefined and numeric character references. A document type declaration is refused, so no
// entity is ever expanded and nothing outside the file is read. Nesting and size are bounded.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kontorix::xml {

inline constexpr std::size_t kHoechstTiefe = 64;

struct Knoten {
    std::string name;                                           // local name, without namespace prefix
    std::vector<std::pair<std::string, std::string>> attribute; // names with their prefix ("xmlns:ns")
    std::string text;                                           // the element's own character data
    std::vector<Knoten> kinder;

    /// The first child of that name, or nullptr.
    [[nodiscard]] const Knoten* kind(std::string_view n) const;
    /// The descendant along a path of names ("BookgDt/Dt"), or nullptr.
    [[nodiscard]] const Knoten* pfad(std::string_view p) const;
    /// The trimmed text of the descendant along the path, empty when there is none.
    [[nodiscard]] std::string wert(std::string_view p) const;
    [[nodiscard]] std::string attribut(std::string_view n) const;
};

struct Dokument {
    Knoten wurzel;
    std::string namensraum; // the namespace the root element is in, as its attributes declare it
    std::string fehler;     // German sentence when the text is no well-formed XML we read
};

/// Parses UTF-8 text.
Dokument Lesen(std::string_view text);

} // namespace kontorix::xml

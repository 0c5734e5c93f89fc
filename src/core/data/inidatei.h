#pragma once
// A Windows profile (ini) file: case-insensitive sections and keys, every line we do not touch kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

class IniDatei {
public:
    IniDatei() = default;
    /// Reads the file; a missing or unreadable file gives an empty profile.
    explicit IniDatei(std::string pfad);

    /// Parses text (UTF-8, or Windows-1252 when it is not valid UTF-8).
    void TextSetzen(std::string_view bytes);
    /// The whole profile with CRLF line ends, in Windows-1252 (UTF-8 when a text needs it).
    [[nodiscard]] std::string Text() const;
    /// Writes the profile back (atomically). False when it could not be written.
    bool Speichern() const;
    bool SpeichernUnter(const std::string& pfad) const;
    [[nodiscard]] const std::string& Pfad() const noexcept { return pfad_; }

    [[nodiscard]] std::optional<std::string> Wert(std::string_view abschnitt,
                                                  std::string_view schluessel) const;
    [[nodiscard]] std::string LeseText(std::string_view abschnitt, std::string_view schluessel,
                                       std::string_view vorgabe) const;
    /// Decimal (or $/0x hex) integer; an unreadable value gives the default.
    [[nodiscard]] std::int32_t LeseGanz(std::string_view abschnitt, std::string_view schluessel,
                                        std::int32_t vorgabe) const;
    /// Read as an integer: any value other than 0 is true.
    [[nodiscard]] bool LeseWahr(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const;

    void SchreibeText(std::string_view abschnitt, std::string_view schluessel, std::string_view wert);
    void SchreibeGanz(std::string_view abschnitt, std::string_view schluessel, std::int64_t wert);
    void SchreibeWahr(std::string_view abschnitt, std::string_view schluessel, bool wert);
    void LoescheSchluessel(std::string_view abschnitt, std::string_view schluessel);
    void LoescheAbschnitt(std::string_view abschnitt);
    [[nodiscard]] std::vector<std::string> Schluessel(std::string_view abschnitt) const;

private:
    struct Zeile {
        std::string text;       // the line as it stands (for comments and unknown lines)
        std::string schluessel; // empty when the line is no key line
        std::string wert;
    };
    struct Abschnitt {
        std::string kopf; // the header line; empty for lines before the first section
        std::string name;
        std::vector<Zeile> zeilen;
    };
    Abschnitt* finde(std::string_view name);
    [[nodiscard]] const Abschnitt* finde(std::string_view name) const;

    std::string pfad_;
    std::vector<Abschnitt> abschnitte_;
};

} // namespace kontorix

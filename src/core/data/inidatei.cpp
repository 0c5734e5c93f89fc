/*
 * Holds a profile as sections of lines, each line kept as its original text and, for key lines,
 * also as a parsed key and value, so Text() writes untouched lines back unchanged. A header-less
 * first section holds the lines before any [section]. Look-ups go through finde and Wert, and the
 * typed readers and writers build on Wert and SchreibeText. Section and key names compare without
 * case, and the first match wins.
 */
#include "inidatei.h"

#include "basis/textcodec.h"
#include "dateisystem.h"

#include <charconv>

namespace kontorix {
namespace {

// Trims blanks and tabs on both sides; a trailing '\r' also goes, which covers CRLF lines.
std::string_view trimmen(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

} // namespace

IniDatei::IniDatei(std::string pfad) : pfad_(std::move(pfad)) {
    std::string bytes;
    if (DateiEinlesen(pfad_, bytes)) TextSetzen(bytes);
}

void IniDatei::TextSetzen(std::string_view bytes) {
    abschnitte_.clear();
    // A leading byte-order mark is dropped before the encoding check, so it does not become part
    // of the first line.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const std::string text = istGueltigesUtf8(bytes) ? std::string(bytes) : cp1252ZuUtf8(bytes);
    abschnitte_.push_back({});
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        std::string_view zeile = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        const std::string_view t = trimmen(zeile);
        // A header needs '[' first and some ']' after it, and the name lies between them: '[Druck]
        // ; x' gives the name 'Druck', while the whole line is kept as the header.
        if (t.starts_with('[') && t.find(']') != std::string_view::npos) {
            abschnitte_.push_back(
                {std::string(zeile), std::string(trimmen(t.substr(1, t.find(']') - 1))), {}});
            continue;
        }
        Zeile z{std::string(zeile), {}, {}};
        const auto gleich = t.find('=');
        // A key line needs an '=' after at least one character and must not start with ';'. Other
        // lines, such as '=x' or '; a=b', are kept as text only.
        if (gleich != std::string_view::npos && !t.starts_with(';') && gleich > 0) {
            z.schluessel = std::string(trimmen(t.substr(0, gleich)));
            std::string_view wert = trimmen(t.substr(gleich + 1));
            // One pair of matching quotes around the value is removed: "a b" reads as a b, while
            // "a' stays as it is.
            if (wert.size() >= 2 && ((wert.front() == '"' && wert.back() == '"') ||
                                     (wert.front() == '\'' && wert.back() == '\'')))
                wert = wert.substr(1, wert.size() - 2);
            z.wert = std::string(wert);
        }
        abschnitte_.back().zeilen.push_back(std::move(z));
    }
}

std::string IniDatei::Text() const {
    std::string r;
    for (const auto& a : abschnitte_) {
        // The header-less section writes only its lines, so text before the first section comes
        // back without an empty header.
        if (!a.kopf.empty()) r += a.kopf + "\r\n";
        for (const auto& z : a.zeilen)
            r += z.text + "\r\n";
    }
    // Windows-1252 as the profile format expects; a text it cannot hold (a path with a Polish or
    // Czech letter, say) would turn into '?', so such a profile is written as UTF-8 with a BOM.
    if (inCp1252Darstellbar(r)) return utf8ZuCp1252(r);
    return "\xEF\xBB\xBF" + r;
}

bool IniDatei::Speichern() const {
    return SpeichernUnter(pfad_);
}

bool IniDatei::SpeichernUnter(const std::string& pfad) const {
    if (pfad.empty()) return false;
    return AtomarSchreiben(pfad, Text()).erfolg;
}

IniDatei::Abschnitt* IniDatei::finde(std::string_view name) {
    for (auto& a : abschnitte_)
        if (!a.kopf.empty() && gleichOhneGross(a.name, name)) return &a;
    return nullptr;
}
const IniDatei::Abschnitt* IniDatei::finde(std::string_view name) const {
    return const_cast<IniDatei*>(this)->finde(name);
}

std::optional<std::string> IniDatei::Wert(std::string_view abschnitt, std::string_view schluessel) const {
    const Abschnitt* a = finde(abschnitt);
    if (!a) return std::nullopt;
    for (const auto& z : a->zeilen)
        if (!z.schluessel.empty() && gleichOhneGross(z.schluessel, schluessel)) return z.wert;
    return std::nullopt;
}

std::string IniDatei::LeseText(std::string_view abschnitt, std::string_view schluessel,
                               std::string_view vorgabe) const {
    auto w = Wert(abschnitt, schluessel);
    return w ? *w : std::string(vorgabe);
}

std::int32_t IniDatei::LeseGanz(std::string_view abschnitt, std::string_view schluessel,
                                std::int32_t vorgabe) const {
    const auto w = Wert(abschnitt, schluessel);
    if (!w) return vorgabe;
    std::string_view t = trimmen(*w);
    bool negativ = false;
    if (t.starts_with('-') || t.starts_with('+')) {
        negativ = t.front() == '-';
        t.remove_prefix(1);
    }
    int basis = 10;
    if (t.starts_with('$')) {
        basis = 16;
        t.remove_prefix(1);
    } else if (t.starts_with("0x") || t.starts_with("0X")) {
        basis = 16;
        t.remove_prefix(2);
    }
    std::int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert, basis);
    // Trailing characters, an empty number or an overflow of 64 bits give the default: '12a', '-'
    // and '' all do.
    if (fehler != std::errc{} || ende != t.data() + t.size() || t.empty()) return vorgabe;
    if (negativ) wert = -wert;
    // Values up to UINT32_MAX are taken as unsigned and wrap, so '$FFFFFFFF' reads as -1, and
    // '-$10' reads as -16.
    if (wert < INT32_MIN || wert > static_cast<std::int64_t>(UINT32_MAX)) return vorgabe;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wert & 0xFFFFFFFF));
}

bool IniDatei::LeseWahr(std::string_view abschnitt, std::string_view schluessel, bool vorgabe) const {
    // The default goes in as 1 or 0, so an unreadable value such as 'yes' keeps the default.
    return LeseGanz(abschnitt, schluessel, vorgabe ? 1 : 0) != 0;
}

void IniDatei::SchreibeText(std::string_view abschnitt, std::string_view schluessel, std::string_view wert) {
    Abschnitt* a = finde(abschnitt);
    if (!a) {
        abschnitte_.push_back({"[" + std::string(abschnitt) + "]", std::string(abschnitt), {}});
        a = &abschnitte_.back();
    }
    for (auto& z : a->zeilen) {
        if (!z.schluessel.empty() && gleichOhneGross(z.schluessel, schluessel)) {
            z.wert = std::string(wert);
            // Only the first matching key is changed, and its line is rebuilt as key=value, which
            // drops the old spacing and quotes.
            z.text = z.schluessel + "=" + z.wert;
            return;
        }
    }
    // after the last non-empty line of the section, so blank separator lines stay at its end
    auto pos = a->zeilen.end();
    // For the lines 'a=1', '', '' the position stops after 'a=1', so the new key goes second and
    // both blank lines follow it.
    while (pos != a->zeilen.begin() && trimmen((pos - 1)->text).empty())
        --pos;
    a->zeilen.insert(pos, Zeile{std::string(schluessel) + "=" + std::string(wert), std::string(schluessel),
                                std::string(wert)});
}

void IniDatei::SchreibeGanz(std::string_view abschnitt, std::string_view schluessel, std::int64_t wert) {
    SchreibeText(abschnitt, schluessel, std::to_string(wert));
}

void IniDatei::SchreibeWahr(std::string_view abschnitt, std::string_view schluessel, bool wert) {
    SchreibeText(abschnitt, schluessel, wert ? "1" : "0");
}

void IniDatei::LoescheSchluessel(std::string_view abschnitt, std::string_view schluessel) {
    Abschnitt* a = finde(abschnitt);
    if (!a) return;
    std::erase_if(a->zeilen, [&](const Zeile& z) {
        return !z.schluessel.empty() && gleichOhneGross(z.schluessel, schluessel);
    });
}

void IniDatei::LoescheAbschnitt(std::string_view abschnitt) {
    // Every section with this name is removed; the header-less leading block never is.
    std::erase_if(abschnitte_,
                  [&](const Abschnitt& a) { return !a.kopf.empty() && gleichOhneGross(a.name, abschnitt); });
}

std::vector<std::string> IniDatei::Schluessel(std::string_view abschnitt) const {
    std::vector<std::string> r;
    if (const Abschnitt* a = finde(abschnitt))
        for (const auto& z : a->zeilen)
            if (!z.schluessel.empty()) r.push_back(z.schluessel);
    return r;
}

} // namespace kontorix

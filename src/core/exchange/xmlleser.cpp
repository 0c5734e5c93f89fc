/*
 * Parses XML text into a tree of `Knoten` by recursive descent over one cursor `pos_`: first the
 * prolog, then the root element with its children, then only comments or processing instructions
 * up to the end. Any error is thrown as a `std::string` and caught in `lesen`, which empties the
 * root and stores the reason with the cursor's byte offset. The `Knoten` lookups (`kind`, `pfad`,
 * `wert`, `attribut`) read the finished tree and always take the first match.
 */
#include "xmlleser.h"

#include "basis/textcodec.h"
#include "exchange/kontoauszug.h"

#include <cstdint>

namespace kontorix::xml {

// Same-named siblings after the first are reached only by walking `kinder` directly.
const Knoten* Knoten::kind(std::string_view n) const {
    for (const Knoten& k : kinder)
        if (k.name == n) return &k;
    return nullptr;
}

// Steps through slash-separated child names: "A/B" takes child "A", then its child "B". It yields
// nullptr as soon as one step is missing, and the node itself for an empty path.
const Knoten* Knoten::pfad(std::string_view p) const {
    const Knoten* k = this;
    while (k && !p.empty()) {
        const auto strich = p.find('/');
        k = k->kind(p.substr(0, strich));
        p = strich == std::string_view::npos ? std::string_view() : p.substr(strich + 1);
    }
    return k;
}

// Trims every byte up to the space (control characters too) at both ends; a missing node and an
// empty text both give an empty string.
std::string Knoten::wert(std::string_view p) const {
    const Knoten* k = pfad(p);
    if (!k) return {};
    std::string_view t = k->text;
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
        t.remove_suffix(1);
    return std::string(t);
}

// Names are compared as written, prefix included, so a namespace declaration must be asked for as
// "xmlns:p".
std::string Knoten::attribut(std::string_view n) const {
    for (const auto& [schluessel, inhalt] : attribute)
        if (schluessel == n) return inhalt;
    return {};
}

namespace {

class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    // Every parse failure ends here through the catch below, so callers only check `fehler`.
    Dokument lesen() {
        Dokument d;
        try {
            prolog();
            if (!anfang("<")) fehler("kein Wurzelelement");
            element(d.wurzel, 1);
            // A root written "p:Dokument" looks up "xmlns:p", an unprefixed root looks up "xmlns";
            // undeclared gives an empty namespace.
            d.namensraum = d.wurzel.attribut(wurzelPraefix_.empty() ? "xmlns" : "xmlns:" + wurzelPraefix_);
            while (pos_ < t_.size()) {
                leer();
                if (pos_ >= t_.size()) break;
                if (anfang("<!--"))
                    kommentar();
                else if (anfang("<?"))
                    anweisung();
                else
                    fehler("Text nach dem Wurzelelement");
            }
        } catch (const std::string& grund) {
            // Cleared so a half-built tree never comes back together with an error.
            d.wurzel = Knoten{};
            d.fehler =
                "Die XML-Datei ist nicht lesbar: " + grund + " (Zeichen " + std::to_string(pos_) + ").";
        }
        return d;
    }

private:
    // A thrown string is the parser's only error path; `lesen` is the only place that catches it.
    [[noreturn]] void fehler(const std::string& grund) { throw grund; }
    bool anfang(std::string_view s) const { return t_.substr(pos_).starts_with(s); }
    void leer() {
        while (pos_ < t_.size() &&
               (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\r' || t_[pos_] == '\n'))
            ++pos_;
    }
    // Jumps past the next occurrence of `ende` without regard to nesting; a missing end is an
    // incomplete file.
    void bis(std::string_view ende) {
        const auto p = t_.find(ende, pos_);
        if (p == std::string_view::npos) fehler("unvollständige Datei");
        pos_ = p + ende.size();
    }
    void kommentar() { bis("-->"); }
    void anweisung() { bis("?>"); }
    void prolog() {
        // Skips a UTF-8 byte-order mark before the prolog.
        if (anfang("\xEF\xBB\xBF")) pos_ += 3;
        for (;;) {
            leer();
            if (anfang("<?"))
                anweisung();
            else if (anfang("<!--"))
                kommentar();
            else if (anfang("<!"))
                fehler("Dokumenttypdefinitionen werden nicht gelesen");
            else
                return;
        }
    }
    static bool namenszeichen(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
    }
    /// An element's local name (without prefix), or with `ganz` the name as written.
    std::string name(bool ganz = false) {
        const std::size_t a = pos_;
        while (pos_ < t_.size() && namenszeichen(t_[pos_]))
            ++pos_;
        if (pos_ == a) fehler("Name erwartet");
        std::string_view n = t_.substr(a, pos_ - a);
        // The last colon decides, so "a:b:c" gives the local name "c".
        if (const auto doppel = n.rfind(':'); !ganz && doppel != std::string_view::npos)
            n.remove_prefix(doppel + 1);
        return std::string(n);
    }
    /// Character data up to `ende`, references resolved.
    void zeichen(std::string& ziel, char ende) {
        // Stops on `ende` without consuming it; callers check for the end of text and step over
        // the delimiter themselves.
        while (pos_ < t_.size() && t_[pos_] != ende) {
            if (t_[pos_] == '<') fehler("\"<\" in einem Wert");
            if (t_[pos_] != '&') {
                ziel.push_back(t_[pos_++]);
                continue;
            }
            const auto semikolon = t_.find(';', pos_);
            // At most 11 characters may stand between "&" and ";", which also stops the search
            // from running far ahead in the text.
            if (semikolon == std::string_view::npos || semikolon - pos_ > 12)
                fehler("unvollständiger Verweis");
            const std::string_view ref = t_.substr(pos_ + 1, semikolon - pos_ - 1);
            pos_ = semikolon + 1;
            if (ref == "lt")
                ziel.push_back('<');
            else if (ref == "gt")
                ziel.push_back('>');
            else if (ref == "amp")
                ziel.push_back('&');
            else if (ref == "quot")
                ziel.push_back('"');
            else if (ref == "apos")
                ziel.push_back('\'');
            else if (ref.starts_with('#'))
                utf8Anhaengen(ziel, zahl(ref.substr(1)));
            else
                fehler("unbekannter Verweis &" + std::string(ref) + ";");
        }
    }
    // Only a lowercase "x" marks hex: "#x41" gives 65, while "#X41" is refused. The limit check
    // inside the loop keeps `n` far below the overflow of `char32_t`; zero and surrogate halves
    // are refused afterwards.
    char32_t zahl(std::string_view z) {
        const bool hex = z.starts_with('x');
        if (hex) z.remove_prefix(1);
        if (z.empty()) fehler("leerer Zeichenverweis");
        char32_t n = 0;
        for (const char c : z) {
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0) fehler("ungültiger Zeichenverweis");
            n = n * (hex ? 16u : 10u) + static_cast<char32_t>(d);
            if (n > 0x10FFFF) fehler("ungültiger Zeichenverweis");
        }
        if (n == 0 || (n >= 0xD800 && n <= 0xDFFF)) fehler("ungültiger Zeichenverweis");
        return n;
    }
    void element(Knoten& k, std::size_t tiefe) {
        // The depth limit bounds the recursion, so deeply nested input cannot exhaust the stack.
        if (tiefe > kHoechstTiefe) fehler("zu tief verschachtelt");
        ++pos_; // '<'
        const std::size_t nameAnfang = pos_;
        k.name = name();
        // The name as written, prefix included, is kept to match the end tag.
        const std::string_view voller = t_.substr(nameAnfang, pos_ - nameAnfang);
        // Only the root's prefix is remembered; `lesen` uses it to find the namespace declaration.
        if (tiefe == 1 && voller.size() > k.name.size())
            wurzelPraefix_ = std::string(voller.substr(0, voller.size() - k.name.size() - 1));
        for (;;) {
            leer();
            if (pos_ >= t_.size()) fehler("unvollständige Datei");
            if (anfang("/>")) {
                pos_ += 2;
                return;
            }
            if (t_[pos_] == '>') {
                ++pos_;
                break;
            }
            std::string an = name(true);
            leer();
            if (pos_ >= t_.size() || t_[pos_] != '=') fehler("\"=\" erwartet");
            ++pos_;
            leer();
            if (pos_ >= t_.size() || (t_[pos_] != '"' && t_[pos_] != '\''))
                fehler("Anführungszeichen erwartet");
            const char q = t_[pos_++];
            std::string wert;
            zeichen(wert, q);
            // `zeichen` stopped either on the closing quote or at the end of text; the latter is
            // an incomplete file.
            if (pos_ >= t_.size()) fehler("unvollständige Datei");
            ++pos_;
            k.attribute.emplace_back(std::move(an), std::move(wert));
        }
        for (;;) {
            if (pos_ >= t_.size()) fehler("Element <" + k.name + "> ist nicht geschlossen");
            if (anfang("</")) {
                pos_ += 2;
                const std::size_t a = pos_;
                while (pos_ < t_.size() && namenszeichen(t_[pos_]))
                    ++pos_;
                // The end tag must match the start tag exactly as written, so "<p:a>...</a>" is
                // refused.
                if (t_.substr(a, pos_ - a) != voller) fehler("</" + std::string(voller) + "> erwartet");
                leer();
                if (pos_ >= t_.size() || t_[pos_] != '>') fehler("\">\" erwartet");
                ++pos_;
                return;
            }
            if (anfang("<!--"))
                kommentar();
            else if (anfang("<![CDATA[")) {
                pos_ += 9;
                const auto e = t_.find("]]>", pos_);
                if (e == std::string_view::npos) fehler("unvollständige Datei");
                // CDATA content is appended raw; its references are not resolved.
                k.text.append(t_.substr(pos_, e - pos_));
                pos_ = e + 3;
            } else if (anfang("<!"))
                fehler("Dokumenttypdefinitionen werden nicht gelesen");
            else if (anfang("<?"))
                anweisung();
            else if (t_[pos_] == '<') {
                // The child is added before it is parsed, so `back()` stays valid: the recursion
                // grows only the child's own vector.
                k.kinder.emplace_back();
                element(k.kinder.back(), tiefe + 1);
            } else {
                // Text runs between child elements are appended to one `text`, so "a<b/>c" gives
                // "ac".
                zeichen(k.text, '<');
            }
        }
    }

    std::string_view t_;
    std::size_t pos_ = 0;
    std::string wurzelPraefix_;
};

} // namespace

// Each call uses a new parser, so no cursor or prefix carries over between documents.
Dokument Lesen(std::string_view text) {
    return Parser(text).lesen();
}

} // namespace kontorix::xml

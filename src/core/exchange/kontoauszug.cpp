#include "kontoauszug.h"

#include "basis/textcodec.h"
#include "exchange/textimport.h"

#include <algorithm>
#include <cstdint>

namespace kontorix {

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

Auszugsformat FormatErkennen(std::string_view bytes) {
    std::string_view kopf = bytes.substr(0, std::min<std::size_t>(bytes.size(), 4096));
    if (kopf.starts_with("\xEF\xBB\xBF")) kopf.remove_prefix(3);
    const auto erstes = kopf.find_first_not_of(" \t\r\n");
    if (erstes != std::string_view::npos && kopf[erstes] == '<' &&
        (kopf.find("camt.05") != std::string_view::npos || kopf.find("BkToCstmr") != std::string_view::npos))
        return Auszugsformat::Camt053;
    if (kopf.find(":20:") != std::string_view::npos &&
        (kopf.find(":25:") != std::string_view::npos || kopf.find(":61:") != std::string_view::npos))
        return Auszugsformat::Mt940;
    return Auszugsformat::Csv;
}

// ---- Amounts and dates ------------------------------------------------------------------------

namespace {

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string_view AuszugTrimmen(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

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
    std::string s;
    s.reserve(text.size());
    // blanks (also the no-break space of some exports) and the currency go, sign and digits stay
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            ++i;
        } else if (text.substr(i).starts_with("\xE2\x82\xAC")) {
            i += 2;
        } else if (static_cast<unsigned char>(c) > ' ' && c != '\'') {
            s.push_back(c);
        }
    }
    for (const char* w : {"EUR", "eur", "Eur"})
        if (const auto p = s.find(w); p != std::string::npos) s.erase(p, 3);
    bool negativ = false;
    if (!s.empty() && s.back() == '-') {
        negativ = true;
        s.pop_back();
    }
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negativ = negativ != (s.front() == '-');
        s.erase(0, 1);
    }
    if (s.empty() || !ziffer(s.front()) || !ziffer(s.back())) return std::nullopt;
    if (s.find_first_not_of("0123456789.,") != std::string::npos) return std::nullopt;
    // A separator with exactly three digits behind it groups thousands: bank amounts have at most
    // two decimals, so "1.234" is a thousand and more, never one and a bit.
    const std::size_t letzter = s.find_last_of(".,");
    if (letzter != std::string::npos && s.size() - letzter - 1 == 3) {
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '.' || c == ','; }), s.end());
    }
    if (s.size() > 18) return std::nullopt;
    const auto normal = ImportBetragText(s);
    if (!normal) return std::nullopt;
    const auto b = BetragLesen(*normal);
    if (!b || b->einheiten() > Betrag::kFeldGrenze) return std::nullopt;
    return negativ ? -*b : *b;
}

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
        d = DatumAusTagen(teile[2], teile[1], teile[0]);
    } else if (text.size() <= 10) {
        d = DatumLesen(text);
    }
    if (!d || !DatumSpeicherbar(*d)) return std::nullopt;
    return d;
}

AuszugGelesen KontoauszugLesen(std::string_view bytes, const CsvLayout* layout) {
    AuszugGelesen r;
    if (bytes.size() > kAuszugHoechstBytes) {
        r.fehler = "Die Datei ist größer als " + std::to_string(kAuszugHoechstBytes / (1024 * 1024)) +
                   " MB und wird nicht als Kontoauszug gelesen.";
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

} // namespace kontorix

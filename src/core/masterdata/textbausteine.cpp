/*
 * Expands text-block codes in a text and lists the blocks' expanded values. TextbausteinErsetzen
 * starts ersetzen with an empty stack of open block numbers and a fresh work budget. ersetzen then
 * walks the block list once and recurses into a block's text only when that text holds a '#',
 * pushing the block's number so that a cycle stops there. Built-in codes are answered by
 * TextbausteinWert. TextbausteinListe makes a single flat pass with ersteErsetzen instead, with no
 * recursion and no budget.
 */
#include "textbausteine.h"

#include <algorithm>

namespace kontorix {
namespace {

void ersteErsetzen(std::string& text, std::string_view kuerzel, std::string_view ersatz) {
    // An empty code is skipped because find would match it at position 0 and insert the
    // replacement in front of the text.
    if (kuerzel.empty()) return;
    const auto p = text.find(kuerzel);
    if (p != std::string::npos) text.replace(p, kuerzel.size(), ersatz);
}

struct Aufwand {
    // characters looked at across all nested expansions; bounds the time as the length bounds memory
    std::size_t rest = 64 * kTextbausteinHoechstlaenge;
    bool zuLang = false;
};

std::string ersetzen(const Datenspeicher& dm, std::string_view text, TDatum datum,
                     std::vector<std::int32_t>& offen, Aufwand& aufwand) {
    // The +1 makes even an empty text use up work. Once the budget runs out, rest is set to 0, so
    // every later nested call also returns its text unchanged.
    if (text.size() + 1 > aufwand.rest) {
        aufwand.zuLang = true;
        aufwand.rest = 0;
        return std::string(text);
    }
    aufwand.rest -= text.size() + 1;
    std::string r(text);
    // r is searched as it grows, so a text put in by one block can still be replaced by a block
    // later in the list, but not by an earlier one.
    for (const TTBSObject& o : dm.textbausteine) {
        const tbstyp& b = o.daten;
        if (!b.aktiv || b.kuerzel.empty()) continue;
        const auto p = r.find(b.kuerzel);
        if (p == std::string::npos) continue;
        std::optional<std::string> ersatz;
        // A system block whose code is not one of the built-in codes gets nothing here and is then
        // handled like a user block.
        if (b.system) ersatz = TextbausteinWert(b.kuerzel, datum);
        if (!ersatz) {
            // Inside its own expansion a block stays as it is: that is where a cycle would begin.
            if (std::find(offen.begin(), offen.end(), b.nr) != offen.end()) continue;
            // Codes are stored with a leading '#', so a text without '#' holds no code and is used
            // as it stands, with no recursion.
            if (b.text.find('#') == std::string::npos) {
                ersatz = b.text;
            } else {
                offen.push_back(b.nr);
                ersatz = ersetzen(dm, b.text, datum, offen, aufwand);
                offen.pop_back();
            }
        }
        // r still holds the code at this point, so the subtraction cannot underflow. Example: r
        // has 9990 characters, the code "#A" and a replacement of 20 give 10008, which is over
        // 10000; this block is skipped, but later blocks are still tried.
        if (r.size() - b.kuerzel.size() + ersatz->size() > kTextbausteinHoechstlaenge) {
            aufwand.zuLang = true;
            continue;
        }
        r.replace(p, b.kuerzel.size(), *ersatz);
    }
    return r;
}

} // namespace

std::string QuartalName(int quartal) {
    static constexpr const char* kRoemisch[] = {"I", "II", "III", "IV"};
    // Quarters 1..4 map to indexes 0..3, and 0 (what #U gives in the first quarter) wraps round to
    // "IV".
    return std::string(kRoemisch[(quartal + 3) % 4]) + ". Quartal";
}

std::optional<std::string> TextbausteinWert(std::string_view kuerzel, TDatum datum) {
    const Kalendertag t = KalendertagVon(datum);
    auto monat = [&](int versatz) {
        // Adding 12 keeps the index non-negative: January with -1 gives (0-1+12)%12 = 11, the last
        // name, and December with +1 gives 0.
        return std::string(kMonatsnamen[static_cast<std::size_t>((t.monat - 1 + versatz + 12) % 12)]);
    };
    const int quartal = (t.monat - 1) / 3 + 1;
    if (kuerzel == "#D") return DatumText(datum);
    if (kuerzel == "#M") return monat(0);
    if (kuerzel == "#L") return monat(-1);
    if (kuerzel == "#F") return monat(1);
    if (kuerzel == "#Q") return QuartalName(quartal);
    if (kuerzel == "#U") return QuartalName(quartal - 1);
    if (kuerzel == "#J") {
        std::string j = std::to_string(t.jahr);
        // The year is padded to four digits, so 987 gives "0987".
        return std::string(j.size() < 4 ? 4 - j.size() : 0, '0') + j;
    }
    return std::nullopt;
}

std::string TextbausteinErsetzen(const Datenspeicher& dm, std::string_view text, TDatum datum, bool* zuLang) {
    std::vector<std::int32_t> offen;
    Aufwand aufwand;
    std::string r = ersetzen(dm, text, datum, offen, aufwand);
    if (zuLang) *zuLang = aufwand.zuLang;
    return r;
}

std::vector<std::string> TextbausteinListe(const Datenspeicher& dm, bool nurAktive, bool nurSystem,
                                           TDatum datum) {
    std::vector<std::string> r;
    for (const TTBSObject& o : dm.textbausteine) {
        const tbstyp& b = o.daten;
        if ((nurAktive && !b.aktiv) || (nurSystem && !b.system)) continue;
        // For a user block, every user block's raw text, inactive ones included, replaces the
        // first occurrence of its code, without further expansion.
        std::string s = b.kuerzel;
        // One pass only: each user code is replaced once, so a block naming itself cannot loop here.
        if (!b.system)
            for (const TTBSObject& u : dm.textbausteine)
                if (!u.daten.system) ersteErsetzen(s, u.daten.kuerzel, u.daten.text);
        for (const auto& [kuerzel, text] : Datenspeicher::kEingebauteTextbausteine)
            ersteErsetzen(s, kuerzel, *TextbausteinWert(kuerzel, datum));
        r.push_back(std::move(s));
    }
    return r;
}

} // namespace kontorix

// CSV exports of the banks: finding the header among preamble lines, mapping its columns by the
// names German banks and banking programs use, and reading the rows into statement lines.

#include "basis/textcodec.h"
#include "exchange/csvleser.h"
#include "exchange/kontoauszug.h"
#include "exchange/textimport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace kontorix {
namespace {

using csv::CsvLeser;
using csv::Feld;

/// Header lines are looked for among the first records only: preambles are a dozen lines at most.
constexpr std::size_t kKopfSuche = 60;
/// Rows looked at to find a column of "S"/"H" markers.
constexpr std::size_t kKennzeichenProben = 50;
/// The bytes at the start of the file that the header and the samples are looked for in.
constexpr std::size_t kErkennungBytes = 256 * 1024;

/// A column name reduced to what tells it apart: lower case, umlauts spelt out, nothing but letters
/// and digits ("Betrag (€)" -> "betrag", "Zahlungsempfänger*in" -> "zahlungsempfaengerin").
std::string normalName(std::string_view name) {
    const std::string klein = kleinSchreiben(name);
    std::string r;
    for (std::size_t i = 0; i < klein.size(); ++i) {
        const std::string_view rest = std::string_view(klein).substr(i);
        // Each of ä, ö, ü and ß takes two bytes in UTF-8, so the extra ++i, together with the
        // loop's own step, moves past both. Any other byte outside a–z and 0–9 is dropped,
        // including every byte of other non-ASCII characters.
        if (rest.starts_with("ä"))
            r += "ae", ++i;
        else if (rest.starts_with("ö"))
            r += "oe", ++i;
        else if (rest.starts_with("ü"))
            r += "ue", ++i;
        else if (rest.starts_with("ß"))
            r += "ss", ++i;
        else if ((klein[i] >= 'a' && klein[i] <= 'z') || (klein[i] >= '0' && klein[i] <= '9'))
            r.push_back(klein[i]);
    }
    return r;
}

// One field and the normalised header names that map to it. A name earlier in `namen` wins over a
// later one, even when the later one stands in an earlier column (see `finde`).
struct Synonyme {
    Spaltenfeld feld;
    std::initializer_list<const char*> namen; // in order of preference
};

// The names German banks and banking programs give their columns, normalised.
const Synonyme kSynonyme[] = {
    {Spaltenfeld::Datum, {"buchungstag", "buchungsdatum", "buchung", "datum", "bookingdate", "date"}},
    {Spaltenfeld::Valuta,
     {"valutadatum", "valuta", "wertstellung", "wertstellungvaluta", "wert", "valuedate"}},
    {Spaltenfeld::Betrag,
     {"betrag", "betrageur", "betragineur", "umsatz", "umsatzineur", "umsatzeur", "amounteur", "amount"}},
    {Spaltenfeld::Soll, {"soll", "sollbetrag", "sollineur"}},
    {Spaltenfeld::Haben, {"haben", "habenbetrag", "habenineur"}},
    {Spaltenfeld::Kennzeichen, {"sh", "sollhaben", "sollhabenkennzeichen"}},
    {Spaltenfeld::Waehrung, {"waehrung", "wahrung", "currency", "wkz"}},
    {Spaltenfeld::Name,
     {"beguenstigterzahlungspflichtiger", "begunstigterzahlungspflichtiger", "empfaengerzahlungspflichtiger",
      "namezahlungsbeteiligter", "auftraggeberempfaenger", "auftraggeberbeguenstigter",
      "beguenstigterauftraggeber", "gegenkontoinhaber", "partnername", "zahlungsbeteiligter", "gegenpartei",
      "name", "auftraggeberzahlungsempfaenger"}},
    {Spaltenfeld::NameZahler, {"zahlungspflichtiger", "zahlungspflichtigerin", "auftraggeber"}},
    {Spaltenfeld::NameEmpfaenger,
     {"zahlungsempfaengerin", "zahlungsempfaenger", "empfaenger", "beguenstigter"}},
    {Spaltenfeld::Iban,
     {"kontonummeriban", "ibanzahlungsbeteiligter", "partneriban", "ibankontonummer", "gegenkonto", "iban",
      "kontonummer"}},
    {Spaltenfeld::Buchungsart,
     {"buchungstext", "umsatzart", "vorgang", "transaktionstyp", "umsatztyp", "type"}},
    {Spaltenfeld::Status, {"status", "info"}},
};
// Every column with one of these names holds a part of the purpose.
constexpr std::initializer_list<const char*> kZweckNamen = {
    "verwendungszweck",  "vorgangverwendungszweck",  "paymentreference",
    "verwendungszweck2", "weitereverwendungszwecke", "buchungsdetails"};

/// Recognised layouts: a name and the column names that only it has together.
struct Bankmuster {
    const char* name;
    std::initializer_list<const char*> namen;
};
// These are checked in order, and the first pattern whose names all occur in the header names the
// layout. The two Sparkasse patterns share "auftragskonto" and "info", so "glaeubigerid" is tried
// before "blz". Both N26 patterns give the same name and therefore the same remembered key.
const Bankmuster kBanken[] = {
    {"Sparkasse (CSV-CAMT)", {"auftragskonto", "glaeubigerid", "info"}},
    {"Sparkasse (CSV-MT940)", {"auftragskonto", "blz", "info"}},
    {"Volksbank/Raiffeisenbank", {"ibanauftragskonto", "namezahlungsbeteiligter"}},
    {"Volksbank/Raiffeisenbank (alt)", {"vorgangverwendungszweck", "empfaengerzahlungspflichtiger"}},
    {"DKB", {"zahlungspflichtiger", "zahlungsempfaengerin", "umsatztyp"}},
    {"DKB (alt)", {"auftraggeberbeguenstigter", "betrageur", "glaeubigerid"}},
    {"ING", {"buchung", "valuta", "auftraggeberempfaenger"}},
    {"comdirect", {"wertstellungvaluta", "vorgang", "umsatzineur"}},
    {"Commerzbank", {"umsatzart", "ibanauftraggeberkonto"}},
    {"Postbank/Deutsche Bank", {"beguenstigterauftraggeber", "soll", "haben"}},
    {"N26", {"empfaenger", "transaktionstyp", "betrageur"}},
    {"N26", {"partnername", "partneriban", "amounteur"}},
    {"Hibiscus", {"gegenkontoinhaber", "primanota"}},
};

// Preference runs by name, not by column: for each name in turn, the columns from `ab` on are
// scanned and the first hit is returned. A header "Datum;Buchungstag" thus maps the date to column
// 1, because "buchungstag" comes first in the list. The result is -1 when none of the names
// occurs.
int finde(const std::vector<std::string>& normal, std::initializer_list<const char*> namen, int ab = 0) {
    for (const char* n : namen)
        for (std::size_t i = static_cast<std::size_t>(ab); i < normal.size(); ++i)
            if (normal[i] == n) return static_cast<int>(i);
    return -1;
}

/// Maps the columns of one candidate header line.
CsvLayout zuordnen(const std::vector<Feld>& felder) {
    // The synonym lookup comes first, and the steps below adjust its result and depend on it. The
    // purpose fallback reads the booking-type column, and the currency step reads the amount
    // column.
    CsvLayout l;
    std::vector<std::string> normal;
    for (const Feld& f : felder) {
        l.kopf.emplace_back(AuszugTrimmen(f.text));
        normal.push_back(normalName(f.text));
    }
    for (const Synonyme& s : kSynonyme)
        l.setzen(s.feld, finde(normal, s.namen));
    for (std::size_t i = 0; i < normal.size(); ++i)
        if (std::find_if(kZweckNamen.begin(), kZweckNamen.end(),
                         [&](const char* n) { return normal[i] == n; }) != kZweckNamen.end())
            l.zweck.push_back(static_cast<int>(i));
    // Where the purpose has no column of its own, the booking text holds it (comdirect, Commerzbank).
    if (l.zweck.empty() && l.spalte(Spaltenfeld::Buchungsart) >= 0 &&
        normal[static_cast<std::size_t>(l.spalte(Spaltenfeld::Buchungsart))] == "buchungstext") {
        // This runs only when no purpose column exists and the booking type came from a column
        // named "buchungstext". That column becomes the purpose, and the booking type is looked up
        // again among the remaining names, staying -1 when none is present.
        l.zweck.push_back(l.spalte(Spaltenfeld::Buchungsart));
        l.setzen(Spaltenfeld::Buchungsart,
                 finde(normal, {"umsatzart", "vorgang", "transaktionstyp", "type"}));
    }
    // The Zweck slot of `spalten` keeps only the first purpose column, so that `bewerten` and the
    // marker search see it as taken. The reader itself goes through `zweck`.
    if (!l.zweck.empty()) l.spalten[static_cast<std::size_t>(Spaltenfeld::Zweck)] = l.zweck.front();
    // The currency of the amount stands behind it; an earlier one may belong to a balance (ING).
    if (const int b = l.spalte(Spaltenfeld::Betrag); b >= 0)
        if (const int w = finde(normal, {"waehrung", "wahrung", "currency"}, b + 1); w >= 0)
            l.setzen(Spaltenfeld::Waehrung, w);
    // Two name columns, one per direction (DKB, Postbank): a single one is simply the counterparty.
    const int zahler = l.spalte(Spaltenfeld::NameZahler), empfaenger = l.spalte(Spaltenfeld::NameEmpfaenger);
    // The two direction columns are kept only when there is no general name column and both exist.
    // Otherwise they fold into Name: with only "Zahlungspflichtiger" present, Name takes that
    // column and both direction fields are cleared, so the reader never picks a side by the
    // amount's sign.
    if (l.spalte(Spaltenfeld::Name) >= 0 || zahler < 0 || empfaenger < 0) {
        if (l.spalte(Spaltenfeld::Name) < 0) l.setzen(Spaltenfeld::Name, zahler >= 0 ? zahler : empfaenger);
        l.setzen(Spaltenfeld::NameZahler, -1);
        l.setzen(Spaltenfeld::NameEmpfaenger, -1);
    }
    // The recognised bank's name also becomes the key of remembered corrections (`schluessel`).
    for (const Bankmuster& b : kBanken)
        if (std::all_of(b.namen.begin(), b.namen.end(), [&](const char* n) {
                return std::find(normal.begin(), normal.end(), n) != normal.end();
            })) {
            l.bank = b.name;
            break;
        }
    return l;
}

// A candidate header scores 0 when the date or every amount source is missing, and otherwise the
// number of mapped fields. A header mapping six fields therefore beats a preamble line that
// happens to name only a date and an amount.
int bewerten(const CsvLayout& l) {
    if (!l.vollstaendig()) return 0;
    int n = 0;
    for (const int s : l.spalten)
        n += s >= 0;
    return n;
}

// Only a single S or H, in either case, counts; "Soll" or "SH" do not.
bool istKennzeichen(std::string_view s) {
    return s == "S" || s == "H" || s == "s" || s == "h";
}

// These are compared with normalised field text, so "Summe Soll" matches "summesoll" and "Alter
// Kontostand" matches "alterkontostand".
const char* const kSaldoWorte[] = {"anfangssaldo", "endsaldo",        "schlusssaldo",    "saldo",
                                   "kontostand",   "alterkontostand", "neuerkontostand", "summe",
                                   "summen",       "gesamtsumme",     "saldovortrag",    "tagessaldo",
                                   "umsatzsumme",  "summesoll",       "summehaben"};

/// A balance or total line: one of its fields is nothing but such a word ("Anfangssaldo"), or the
/// date column starts with one ("Kontostand vom 31.01.2024:").
bool saldoZeile(const std::vector<Feld>& felder, int datumSpalte) {
    for (std::size_t i = 0; i < felder.size(); ++i) {
        // Words stand alone in their field; only the date column may carry a date behind the word.
        const std::string_view roh = AuszugTrimmen(felder[i].text);
        const bool imDatum = static_cast<int>(i) == datumSpalte;
        // A word may be at most 24 characters long in an ordinary field, and at most 60 in the
        // date column so that a date can follow it. Fields starting with a digit are skipped, so
        // amounts and dates are never taken for words. With `datumSpalte` at -1, no field gets the
        // prefix rule.
        if (roh.empty() || roh.size() > (imDatum ? 60u : 24u) || (roh[0] >= '0' && roh[0] <= '9')) continue;
        const std::string n = normalName(roh);
        if (n.empty()) continue;
        // "Kontostand vom 31.01.2024:" in the date column normalises to "kontostandvom31012024",
        // which starts with "kontostand". In any other column, only an exact "kontostand" would
        // count.
        for (const char* w : kSaldoWorte)
            if (n == w || (imDatum && n.starts_with(w))) return true;
    }
    return false;
}

/// Whether a balance line states the opening (1) or the closing balance (2); 0 for totals and
/// anything else.
int saldoArt(const std::vector<Feld>& felder) {
    // Fields are checked left to right, and the first one that matches decides; within a field,
    // the opening words are tried before the closing ones. A plain "Saldo" counts as closing,
    // while totals such as "Summe" give 0 and are then only noted, never remembered as a balance.
    for (const Feld& f : felder) {
        const std::string_view roh = AuszugTrimmen(f.text);
        if (roh.empty() || roh.size() > 60 || (roh[0] >= '0' && roh[0] <= '9')) continue;
        const std::string n = normalName(roh);
        for (const char* w : {"anfangssaldo", "alterkontostand", "saldovortrag"})
            if (n.starts_with(w)) return 1;
        for (const char* w : {"endsaldo", "schlusssaldo", "neuerkontostand", "kontostand"})
            if (n.starts_with(w)) return 2;
        if (n == "saldo") return 2;
    }
    return 0;
}

/// The day a balance line names: a field that is a date, or "Kontostand vom 31.01.2024:".
std::optional<TDatum> saldoDatum(const std::vector<Feld>& felder) {
    // The text after the first "vom " in a field is taken, a trailing colon is dropped, and the
    // rest is tried as a date when it starts with a digit: "Kontostand vom 31.01.2024:" yields
    // 31.01.2024. The first field that parses wins.
    for (const Feld& f : felder) {
        std::string_view t = AuszugTrimmen(f.text);
        if (const auto vom = t.find("vom "); vom != std::string_view::npos)
            t = AuszugTrimmen(t.substr(vom + 4));
        if (t.ends_with(':')) t.remove_suffix(1);
        if (t.empty() || t[0] < '0' || t[0] > '9') continue;
        if (const auto d = AuszugDatumLesen(t)) return d;
    }
    return std::nullopt;
}

bool enthaeltOhneGross(std::string_view text, std::string_view wort) {
    return kleinSchreiben(text).find(wort) != std::string::npos;
}

/// comdirect writes the counterparty into the booking text ("Auftraggeber: NAME Buchungstext: ...").
std::string nameAusText(const std::string& text) {
    // Markers are tried in list order, and the first one found anywhere in the text is used, even
    // if another marker stands earlier. The name runs to the nearest following marker found after
    // it. Markers that are absent give npos, which `min` ignores: "Auftraggeber: Stadtwerke
    // Buchungstext: Abschlag" gives "Stadtwerke".
    for (const char* marke : {"Auftraggeber:", "Empfänger:", "Zahlungspflichtiger:"}) {
        const auto p = text.find(marke);
        if (p == std::string::npos) continue;
        const std::size_t anfang = p + std::string_view(marke).size();
        std::size_t ende = text.size();
        for (const char* folge : {"Kto/IBAN:", "Buchungstext:", "BLZ/BIC:", " Ref."})
            ende = std::min(ende, text.find(folge, anfang));
        return AuszugEinzeilig(std::string_view(text).substr(anfang, ende - anfang));
    }
    return {};
}

} // namespace

const char* SpaltenfeldName(Spaltenfeld f) {
    // The array is indexed by the field's value, so its entries must follow the order of
    // `Spaltenfeld`, one per field before Anzahl.
    static const char* const namen[] = {"Buchungstag", "Valuta",     "Betrag",  "Soll",
                                        "Haben",       "Soll/Haben", "Währung", "Name",
                                        "Zahler",      "Empfänger",  "IBAN",    "Verwendungszweck",
                                        "Buchungsart", "Status"};
    return namen[static_cast<std::size_t>(f)];
}

const char* SpaltenfeldSchluessel(Spaltenfeld f) {
    // `LayoutZuordnungText` writes these keys and `LayoutZuordnungAnwenden` matches them exactly.
    // A remembered mapping that uses a key no longer in this list is refused.
    static const char* const namen[] = {"datum",       "valuta",   "betrag", "soll",   "haben",
                                        "kennzeichen", "waehrung", "name",   "zahler", "empfaenger",
                                        "iban",        "zweck",    "art",    "status"};
    return namen[static_cast<std::size_t>(f)];
}

void CsvLayout::setzen(Spaltenfeld f, int s) {
    spalten[static_cast<std::size_t>(f)] = s;
}

bool CsvLayout::vollstaendig() const {
    // Only the date and one amount source are required. A marker column is checked only as an
    // addition to Betrag, and a debit or a credit column alone suffices.
    return spalte(Spaltenfeld::Datum) >= 0 &&
           (spalte(Spaltenfeld::Betrag) >= 0 || spalte(Spaltenfeld::Soll) >= 0 ||
            spalte(Spaltenfeld::Haben) >= 0);
}

std::string CsvLayout::schluessel() const {
    // A recognised bank is keyed by its name, so its corrections survive a change to its columns.
    // An unknown layout is keyed by its normalised header names. The "|" after each name keeps the
    // headers "ab","c" and "a","bc" apart.
    if (!bank.empty()) return bank;
    // FNV-1a over the normalised names: the same export gives the same key on every download.
    std::uint32_t h = 2166136261u;
    for (const std::string& k : kopf) {
        for (const char c : normalName(k) + "|")
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // "Kopf-", eight hex digits and the terminator take 14 of the 24 bytes.
    char puffer[24];
    std::snprintf(puffer, sizeof puffer, "Kopf-%08x", h);
    return puffer;
}

std::string CsvLayout::beschreibung() const {
    std::string r;
    // A column with a name is shown quoted; a column without one, or beyond the header, is shown
    // as "Spalte n", counting from 1.
    auto name = [&](int s) {
        return s >= 0 && static_cast<std::size_t>(s) < kopf.size() &&
                       !kopf[static_cast<std::size_t>(s)].empty()
                   ? "\"" + kopf[static_cast<std::size_t>(s)] + "\""
                   : std::string("Spalte ") + std::to_string(s + 1);
    };
    for (std::size_t i = 0; i < kSpaltenfelder; ++i) {
        const auto f = static_cast<Spaltenfeld>(i);
        if (spalten[i] < 0) continue;
        if (!r.empty()) r += ", ";
        r += std::string(SpaltenfeldName(f)) + "=";
        // The purpose lists all its columns joined by "+", for example
        // Verwendungszweck="Verwendungszweck"+Spalte 7.
        if (f == Spaltenfeld::Zweck) {
            for (std::size_t k = 0; k < zweck.size(); ++k)
                r += (k ? "+" : "") + name(zweck[k]);
        } else {
            r += name(spalten[i]);
        }
    }
    return r;
}

std::optional<CsvLayout> CsvLayoutErkennen(std::string_view bytes, std::string* fehler) {
    // The header and the samples stand in the first lines: only they are decoded, up to a line end.
    std::string_view anfang = bytes;
    // The cut is moved back to the last line end, so that no record and no multi-byte character is
    // split. When the first 256 KiB hold no line end, the cut stays where it is.
    if (anfang.size() > kErkennungBytes) {
        anfang = anfang.substr(0, kErkennungBytes);
        if (const auto ende = anfang.rfind('\n'); ende != std::string_view::npos)
            anfang = anfang.substr(0, ende + 1);
    }
    const std::string text = AuszugText(anfang);
    std::optional<CsvLayout> bestes;
    int besteWertung = 0;
    std::vector<Feld> felder;
    // Each separator is tried over the first 60 records. Because the score must be strictly
    // greater, the first of equal scores is kept: ';' beats ',' and tab, and an earlier line beats
    // a later one. Records with fewer than two fields are skipped.
    for (const char trenner : {';', ',', '\t'}) {
        CsvLeser leser(text, trenner);
        std::size_t zeile = 0;
        for (std::size_t n = 0; n < kKopfSuche && leser.naechste(felder, zeile); ++n) {
            if (felder.size() < 2) continue;
            CsvLayout l = zuordnen(felder);
            const int w = bewerten(l);
            if (w > besteWertung) {
                besteWertung = w;
                l.trenner = trenner;
                l.kopfzeile = zeile;
                bestes = std::move(l);
            }
        }
    }
    if (!bestes) {
        if (fehler)
            *fehler = "In der Datei wurde keine Kopfzeile mit einer Datums- und einer Betragsspalte "
                      "gefunden. Bitte die "
                      "Spalten von Hand zuordnen.";
        return std::nullopt;
    }
    CsvLayout& l = *bestes;
    // The encoding is detected over the whole file rather than only the decoded start.
    l.kodierung = KodierungErkennen(bytes);
    // Volksbanks put "S" or "H" into a column without a name beside the unsigned amount.
    if (l.spalte(Spaltenfeld::Kennzeichen) < 0 && l.spalte(Spaltenfeld::Betrag) >= 0) {
        // The search runs only when an amount column exists and no marker column was named. The
        // counts have one slot more than the header, so a marker column just behind the last named
        // one is found too. A column qualifies when at least one of up to 50 rows after the header
        // holds S or H there, none holds anything else non-empty, and no field is mapped to it.
        // The leftmost such column is taken.
        std::vector<int> treffer(l.kopf.size() + 1, 0);
        std::vector<bool> fremd(l.kopf.size() + 1, false);
        CsvLeser leser(text, l.trenner);
        std::size_t zeile = 0, proben = 0;
        while (proben < kKennzeichenProben && leser.naechste(felder, zeile)) {
            if (zeile <= l.kopfzeile) continue;
            ++proben;
            for (std::size_t i = 0; i < felder.size() && i < treffer.size(); ++i) {
                const std::string_view w = AuszugTrimmen(felder[i].text);
                if (w.empty()) continue;
                if (istKennzeichen(w))
                    ++treffer[i];
                else
                    fremd[i] = true;
            }
        }
        for (std::size_t i = 0; i < treffer.size(); ++i)
            if (treffer[i] > 0 && !fremd[i] &&
                std::find(l.spalten.begin(), l.spalten.end(), static_cast<int>(i)) == l.spalten.end()) {
                l.setzen(Spaltenfeld::Kennzeichen, static_cast<int>(i));
                break;
            }
    }
    return bestes;
}

std::string LayoutZuordnungText(const CsvLayout& l) {
    std::string r;
    // By name where the name says it unambiguously, else by number.
    auto name = [&](int s) {
        // A name is written only when it is non-empty, holds no '|', does not start with '#', and
        // is the first column with that text. Otherwise "#n" is written, counting from 1. A second
        // "Betrag" column at index 3 is thus stored as "#4".
        if (s >= 0 && static_cast<std::size_t>(s) < l.kopf.size()) {
            const std::string& n = l.kopf[static_cast<std::size_t>(s)];
            if (!n.empty() && !n.starts_with('#') && n.find('|') == std::string::npos &&
                std::find(l.kopf.begin(), l.kopf.end(), n) - l.kopf.begin() == s)
                return n;
        }
        return "#" + std::to_string(s + 1);
    };
    for (std::size_t i = 0; i < kSpaltenfelder; ++i) {
        const auto f = static_cast<Spaltenfeld>(i);
        // Each purpose column gets its own pair, for example
        // "datum=Buchungstag|betrag=Betrag|zweck=Verwendungszweck|zweck=#7".
        if (f == Spaltenfeld::Zweck) {
            for (const int z : l.zweck)
                r += std::string(r.empty() ? "" : "|") + "zweck=" + name(z);
        } else if (l.spalten[i] >= 0) {
            r += std::string(r.empty() ? "" : "|") + SpaltenfeldSchluessel(f) + "=" + name(l.spalten[i]);
        }
    }
    return r;
}

bool LayoutZuordnungAnwenden(CsvLayout& l, std::string_view text) {
    // The work is done on a copy, so every early false leaves `l` untouched. The header,
    // separator, encoding and bank carry over, and only the mapping is rebuilt.
    CsvLayout neu = l;
    neu.spalten.fill(-1);
    neu.zweck.clear();
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t ende = text.find('|', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        const std::string_view paar = text.substr(anfang, ende - anfang);
        anfang = ende + 1;
        const auto gleich = paar.find('=');
        if (gleich == std::string_view::npos) return false;
        const std::string_view schluessel = paar.substr(0, gleich), spaltenname = paar.substr(gleich + 1);
        int spalte = -1;
        // A "#n" reference counts from 1, so "#3" is column 2. The bound on n stops the number
        // before it can overflow int. "#" alone or "#0" gives -1, which refuses the whole mapping.
        if (spaltenname.starts_with('#')) {
            int n = 0;
            for (const char c : spaltenname.substr(1)) {
                if (c < '0' || c > '9' || n > 10000) return false;
                n = n * 10 + (c - '0');
            }
            spalte = n - 1;
        } else {
            // Names are matched exactly against the trimmed header as it stands, and the first
            // equal column wins, in the same way that `LayoutZuordnungText` decided to write a
            // name.
            const auto it = std::find(l.kopf.begin(), l.kopf.end(), spaltenname);
            if (it != l.kopf.end()) spalte = static_cast<int>(it - l.kopf.begin());
        }
        if (spalte < 0) return false;
        bool bekannt = false;
        // The Zweck key appends, while any other key overwrites, so a repeated key keeps its last
        // column. An unknown key, an empty pair or a pair without "=" refuses the mapping.
        for (std::size_t i = 0; i < kSpaltenfelder; ++i)
            if (schluessel == SpaltenfeldSchluessel(static_cast<Spaltenfeld>(i))) {
                bekannt = true;
                if (static_cast<Spaltenfeld>(i) == Spaltenfeld::Zweck)
                    neu.zweck.push_back(spalte);
                else
                    neu.spalten[i] = spalte;
            }
        if (!bekannt) return false;
    }
    if (!neu.zweck.empty()) neu.setzen(Spaltenfeld::Zweck, neu.zweck.front());
    // An empty text, or one without a date and an amount source, ends here with false.
    if (!neu.vollstaendig()) return false;
    l = std::move(neu);
    return true;
}

Kontoauszug CsvAuszugLesen(std::string_view bytes, const CsvLayout& layout) {
    Kontoauszug a;
    a.format = Auszugsformat::Csv;
    a.beschreibung = std::string("CSV") + (layout.bank.empty() ? "" : ", " + layout.bank) + ", " +
                     KodierungName(layout.kodierung) + ", Trennzeichen \"" +
                     (layout.trenner == '\t' ? std::string("Tab") : std::string(1, layout.trenner)) +
                     "\", Kopfzeile " + std::to_string(layout.kopfzeile) + ": " + layout.beschreibung();
    // UTF-8 is read where it stands; only another code page is converted into a copy
    std::string umgewandelt;
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Valid UTF-8 is read in place. Only otherwise is the whole file converted into `umgewandelt`,
    // which must outlive the reader that keeps a view of it.
    if (!istGueltigesUtf8(text)) {
        umgewandelt = AuszugText(bytes);
        text = umgewandelt;
    }
    CsvLeser leser(text, layout.trenner);
    std::vector<Feld> felder;
    std::size_t zeile = 0;
    // A missing column and a row too short for it both read as empty, so a short row is judged
    // like one with blank fields.
    auto feld = [&](Spaltenfeld f) -> std::string_view {
        const int s = layout.spalte(f);
        if (s < 0 || static_cast<std::size_t>(s) >= felder.size()) return {};
        return AuszugTrimmen(felder[static_cast<std::size_t>(s)].text);
    };
    // The line's signed amount: one amount column (with an S/H marker beside it), or debit and credit.
    auto zeilenBetrag = [&](std::string& betragText, std::string& betragGrund) {
        std::optional<Betrag> betrag;
        // Only the first unreadable value's reason is kept; the debit is read before the credit.
        auto lesen = [&betragGrund](std::string_view wert) {
            ImportBetrag b = ImportBetragLesen(wert);
            if (!b.betrag && betragGrund.empty())
                betragGrund = "Betrag \"" + std::string(wert) + "\" " + b.grund;
            return b.betrag;
        };
        // Some banks have an amount column beside debit and credit and leave it empty.
        const bool sollHaben =
            layout.spalte(Spaltenfeld::Soll) >= 0 || layout.spalte(Spaltenfeld::Haben) >= 0;
        // The amount column is used unless debit/credit columns exist and this row leaves the
        // amount blank. With a marker, the sign written in the field is dropped, S makes the
        // amount negative and H positive: "12,50" beside "S" gives -12,50. A marker field holding
        // anything else leaves the amount as read.
        if (layout.spalte(Spaltenfeld::Betrag) >= 0 && !(sollHaben && feld(Spaltenfeld::Betrag).empty())) {
            betragText = feld(Spaltenfeld::Betrag);
            betrag = betragText.empty() ? std::nullopt : lesen(betragText);
            const std::string_view kennzeichen = feld(Spaltenfeld::Kennzeichen);
            if (betrag && istKennzeichen(kennzeichen)) {
                const Betrag b = betrag->negativ() ? -*betrag : *betrag;
                betrag = (kennzeichen == "S" || kennzeichen == "s") ? -b : b;
            }
        } else {
            // Debit and credit are taken as magnitudes, and the line is credit minus debit, with a
            // blank side counting as zero: Soll "30,00" and Haben "" give -30,00. Both sides
            // blank, or either side unreadable, give no amount. `betragText` is used only to tell
            // a missing amount from an unreadable one in the note.
            const std::string_view soll = feld(Spaltenfeld::Soll), haben = feld(Spaltenfeld::Haben);
            betragText = std::string(soll) + std::string(haben);
            const auto s = soll.empty() ? std::optional<Betrag>(Betrag{}) : lesen(soll);
            const auto h = haben.empty() ? std::optional<Betrag>(Betrag{}) : lesen(haben);
            if (s && h && !(soll.empty() && haben.empty()))
                betrag = Betrag::AusEinheiten((h->negativ() ? -*h : *h).einheiten() -
                                              (s->negativ() ? -*s : *s).einheiten());
        }
        return betrag;
    };
    while (leser.naechste(felder, zeile)) {
        if (zeile <= layout.kopfzeile) continue;
        // A row with an open quote may have swallowed later lines into one field, so it is noted
        // and not booked.
        if (leser.unbalanciert()) {
            a.hinweise.push_back({zeile, "ein Anführungszeichen ist nicht geschlossen, die Felder der Zeile "
                                         "sind nicht sicher getrennt: keine Buchung (die Zeilen danach "
                                         "werden für sich gelesen)"});
            continue;
        }
        if (std::all_of(felder.begin(), felder.end(),
                        [](const Feld& f) { return AuszugTrimmen(f.text).empty(); }))
            continue;
        // Balance and total lines are noted but never booked. Only those stating an opening or
        // closing balance with a readable amount and date reach `SaldoMerken`, with `ende` true
        // for closing ones.
        if (saldoZeile(felder, layout.spalte(Spaltenfeld::Datum))) {
            a.hinweise.push_back({zeile, "Saldo- oder Summenzeile, keine Buchung"});
            if (const int art = saldoArt(felder); art != 0) {
                std::string t, g;
                const auto betrag = zeilenBetrag(t, g);
                const auto datum = saldoDatum(felder);
                if (betrag && datum) SaldoMerken(a, {*datum, *betrag}, art == 2);
            }
            continue;
        }
        Auszugszeile z;
        z.zeile = zeile;
        const std::string_view datumText = feld(Spaltenfeld::Datum);
        // A line is pending when the status column mentions it in either language, or when the
        // date column says "offen".
        z.vorgemerkt = enthaeltOhneGross(feld(Spaltenfeld::Status), "vorgemerkt") ||
                       enthaeltOhneGross(feld(Spaltenfeld::Status), "pending") ||
                       gleichOhneGross(datumText, "offen");
        const auto datum = AuszugDatumLesen(datumText);
        const auto valuta = AuszugDatumLesen(feld(Spaltenfeld::Valuta));
        z.valuta = valuta.value_or(0);
        // A pending line without a readable booking day takes its value day, which may itself be
        // 0. A booked line without a booking day is refused below.
        z.datum = datum ? *datum : z.vorgemerkt ? z.valuta : 0;
        if (!datum && !z.vorgemerkt) {
            a.hinweise.push_back({zeile, datumText.empty() ? std::string("kein Buchungstag, keine Buchung")
                                                           : "Buchungstag \"" + std::string(datumText) +
                                                                 "\" ist kein Datum, keine Buchung"});
            continue;
        }
        std::string betragText, betragGrund;
        const std::optional<Betrag> betrag = zeilenBetrag(betragText, betragGrund);
        if (!betrag) {
            a.hinweise.push_back({zeile, betragText.empty() ? std::string("kein Betrag, keine Buchung")
                                                            : betragGrund + ", keine Buchung"});
            continue;
        }
        z.betrag = *betrag;
        z.waehrung = feld(Spaltenfeld::Waehrung);
        for (const int s : layout.zweck) {
            // Columns beyond this row's fields are skipped. Each part is made one-line, empty
            // parts are left out, and the rest are joined with one blank.
            if (s < 0 || static_cast<std::size_t>(s) >= felder.size()) continue;
            const std::string teil = AuszugEinzeilig(felder[static_cast<std::size_t>(s)].text);
            if (teil.empty()) continue;
            if (!z.zweck.empty()) z.zweck += ' ';
            z.zweck += teil;
        }
        // With no single name column, the direction decides: outgoing (negative) money uses the
        // payee column, and incoming money and zero use the payer column.
        const Spaltenfeld nameFeld = layout.spalte(Spaltenfeld::Name) >= 0 ? Spaltenfeld::Name
                                     : z.betrag.negativ()                  ? Spaltenfeld::NameEmpfaenger
                                                                           : Spaltenfeld::NameZahler;
        z.gegenname = AuszugEinzeilig(feld(nameFeld));
        // The purpose is searched for a name only when the chosen column does not exist at all,
        // not when it is merely blank in this row.
        if (z.gegenname.empty() && layout.spalte(nameFeld) < 0) z.gegenname = nameAusText(z.zweck);
        z.gegeniban = AuszugEinzeilig(feld(Spaltenfeld::Iban));
        z.buchungsart = AuszugEinzeilig(feld(Spaltenfeld::Buchungsart));
        a.zeilen.push_back(std::move(z));
    }
    // Lines are collected unchecked; zero amounts, foreign currencies, SEPA references and
    // overlong texts are handled here, afterwards, in the same way as for the other readers.
    AuszugZeilenPruefen(a);
    return a;
}

} // namespace kontorix

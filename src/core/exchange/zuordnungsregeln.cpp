/*
 * Checks, describes, prepares and applies the user's assignment rules for statement lines.
 * RegelPruefen decides whether a rule may be kept. Regelwerk takes only the active rules that pass
 * it and prepares each one once: words folded, IBAN normalised, bounds read, expression compiled.
 * Treffer can then test many lines against them in list order and answer the position of the first
 * rule that takes a line. RegelTreffer previews one rule through a one-rule Regelwerk,
 * RegelAusZeile drafts a rule from a line, and the editing functions validate before they change
 * dm.zuordnungsregeln and report each change through Aenderungsmeldung.
 */
#include "zuordnungsregeln.h"

#include "basis/textcodec.h"
#include "bookings/buchungsoperationen.h"
#include "exchange/kontoauszug_import.h"
#include "masterdata/konten_und_rubriken.h"

#include <regex>

namespace kontorix {
namespace {

/// Lower case, one blank between words: how rule words and line texts meet.
std::string gefaltet(std::string_view s) {
    // Pure ASCII text is folded byte by byte; any other byte sends the whole text through
    // kleinSchreiben instead.
    std::string r = AuszugEinzeilig(s);
    if (!istAscii(r)) return kleinSchreiben(r);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Splits the folded pattern at blanks into the words that must all occur; a blank or empty pattern
// gives no words, and a run of blanks adds no empty word.
std::vector<std::string> woerter(std::string_view muster) {
    std::vector<std::string> r;
    const std::string t = gefaltet(muster);
    std::size_t p = 0;
    while (p < t.size()) {
        // find answers npos when no blank is left; clamping it to the end takes the last word, and
        // p then passes the end and stops the loop.
        const std::size_t e = std::min(t.find(' ', p), t.size());
        if (e > p) r.push_back(t.substr(p, e - p));
        p = e + 1;
    }
    return r;
}

// Drops every byte up to and including the blank (spaces, tabs, line breaks), then upper-cases, so
// "de12 3456" and "DE123456" compare equal. Bytes of 0x80 and above are kept.
std::string ibanNormal(std::string_view s) {
    std::string r;
    for (const char c : s)
        if (static_cast<unsigned char>(c) > ' ') r.push_back(c);
    return grossSchreiben(r);
}

// Trims first, so a bound typed with blanks around it still reads.
std::optional<Betrag> grenze(const std::string& text) {
    return BetragLesen(AuszugTrimmen(text));
}

// An unknown number gets type -1 from KontoArt and so counts as no account.
bool istKonto(const Datenspeicher& dm, std::int32_t nr) {
    const std::int32_t art = KontoArt(dm, nr);
    return art == kArtBestandskonto || art == kArtSparkonto;
}

/// What std::regex says, in German.
std::string ausdruckFehler(const std::regex_error& e) {
    // The three resource errors share one message: they come from a pattern too costly to compile,
    // not from a typing mistake.
    switch (e.code()) {
    case std::regex_constants::error_paren:
        return "runde Klammern passen nicht zusammen";
    case std::regex_constants::error_brack:
        return "eckige Klammern passen nicht zusammen";
    case std::regex_constants::error_brace:
    case std::regex_constants::error_badbrace:
        return "geschweifte Klammern sind ungültig";
    case std::regex_constants::error_escape:
        return "ein \\ steht an falscher Stelle";
    case std::regex_constants::error_badrepeat:
        return "eine Wiederholung (*, +, ?) steht ohne Zeichen davor";
    case std::regex_constants::error_range:
        return "ein Bereich [a-z] ist ungültig";
    case std::regex_constants::error_backref:
        return "ein Rückverweis ist ungültig";
    case std::regex_constants::error_complexity:
    case std::regex_constants::error_stack:
    case std::regex_constants::error_space:
        return "der Ausdruck ist zu aufwendig";
    default:
        return "der Ausdruck ist nicht lesbar";
    }
}

// RegelPruefen and Aufnehmen both compile through here, so a pattern that passed the check
// compiles with the same flags again; std::regex throws regex_error on a pattern it cannot read.
std::regex ausdruck(const std::string& muster) {
    auto art = std::regex::ECMAScript | std::regex::icase;
#ifdef __GLIBCXX__
    // The default executor backtracks: "(a|aa)*b" on a long purpose would run for ages. The
    // automaton executor stays polynomial (and refuses back-references, which no payee needs).
    art |= std::regex_constants::__polynomial;
#endif
    return std::regex(muster, art);
}

} // namespace

// The prepared form of one usable rule. Only one of woerter and ausdruck is filled. An absent
// bound means no limit. vorzeichen is -1 for debits only, 1 for credits only and 0 for both.
// suchfeld is 0 for counterparty or purpose, 1 for counterparty and 2 for purpose. pos is the
// rule's index in zuordnungsregeln.
struct Regelwerk::Regel {
    std::size_t pos = 0;
    std::vector<std::string> woerter;
    std::optional<std::regex> ausdruck;
    std::int32_t suchfeld = 0;
    std::string iban;
    std::optional<Betrag> von, bis;
    std::int32_t vorzeichen = 0;
    std::int32_t rubrik = 0;
};

std::string RegelPruefen(const Datenspeicher& dm, const zuordnungsregeltyp& r) {
    const std::string muster(AuszugTrimmen(r.muster));
    if (muster.empty() && AuszugTrimmen(r.iban).empty())
        return "Die Regel braucht einen Suchtext oder eine IBAN.";
    // The limit is checked on the pattern as given, blanks around it included.
    if (zeichenAnzahl(r.muster) > kRegelMusterHoechstlaenge)
        return "Der Suchtext ist länger als " + std::to_string(kRegelMusterHoechstlaenge) + " Zeichen.";
    // Compiled only to catch regex_error; the expression itself is thrown away.
    if (r.regulaer && !muster.empty()) {
        try {
            (void)ausdruck(r.muster);
        } catch (const std::regex_error& e) {
            return "Der reguläre Ausdruck \"" + r.muster + "\" ist ungültig: " + ausdruckFehler(e) + ".";
        }
    }
    for (const std::string* t : {&r.name, &r.muster, &r.iban, &r.buchungstext, &r.bemerkung})
        if (!inCp1252Darstellbar(*t))
            return "Der Text \"" + *t + "\" enthält Zeichen, die die Datei nicht speichern kann.";
    std::optional<Betrag> von, bis;
    // Both bounds go through one loop. A blank bound stays absent, and a filled one must read as a
    // non-negative amount, written into von or bis through ziel.
    for (const auto& [text, ziel] : {std::pair{&r.betragvon, &von}, std::pair{&r.betragbis, &bis}}) {
        if (AuszugTrimmen(*text).empty()) continue;
        *ziel = grenze(*text);
        if (!*ziel || (*ziel)->negativ())
            return "Der Betrag \"" + *text + "\" ist kein Betrag ohne Vorzeichen (z. B. 49,90).";
    }
    // Equal bounds are allowed and then match a single amount.
    if (von && bis && *von > *bis) return "Der Mindestbetrag ist größer als der Höchstbetrag.";
    if (r.vorzeichen < -1 || r.vorzeichen > 1 || r.suchfeld < 0 || r.suchfeld > 2)
        return "Die Regel hat eine ungültige Einstellung.";
    if (r.rubrik == 0) return "Die Regel braucht eine Rubrik.";
    // An account as target needs no further check. A category needs a booking type, and a fixed
    // sign must fit it: vorzeichen 1 with an expense category gives true != false and is refused.
    if (!istKonto(dm, r.rubrik)) {
        const auto art = BuchungsartBestimmen(dm, r.rubrik);
        if (!art) return "Auf die Rubrik \"" + KontoPfad(dm, r.rubrik) + "\" kann nicht gebucht werden.";
        // the sign of a line decides its side: an expense category takes only debits
        if (r.vorzeichen != 0 && (art->typ == kAusgabe) != (r.vorzeichen < 0))
            return std::string("Eine ") + (art->typ == kAusgabe ? "Ausgaberubrik" : "Einnahmerubrik") +
                   " passt nur zu " + (art->typ == kAusgabe ? "Lastschriften" : "Gutschriften") + ".";
    }
    // Cost centre 0 means none.
    if (r.kstelle != 0 && !dm.kostenstellen.Enthaelt(r.kstelle)) return "Die Kostenstelle gibt es nicht.";
    return {};
}

// Describes rules that may not pass RegelPruefen, so each part is read defensively. An
// out-of-range suchfeld is shown as field 0, an unreadable bound is left out, and an unknown
// category shows "(Rubrik fehlt)".
std::string RegelBeschreibung(const Datenspeicher& dm, const zuordnungsregeltyp& r) {
    std::string t;
    auto teil = [&t](const std::string& s) {
        if (!t.empty()) t += ", ";
        t += s;
    };
    if (!AuszugTrimmen(r.muster).empty()) {
        static const char* const kFelder[] = {"Gegenseite oder Zweck", "Gegenseite", "Zweck"};
        teil(std::string(r.regulaer ? "Ausdruck " : "") + "\"" + r.muster + "\" in " +
             kFelder[r.suchfeld >= 0 && r.suchfeld <= 2 ? r.suchfeld : 0]);
    }
    if (!AuszugTrimmen(r.iban).empty()) teil("IBAN " + ibanNormal(r.iban));
    const auto von = grenze(r.betragvon), bis = grenze(r.betragbis);
    const int stellen = 2;
    if (von && bis)
        teil(BetragGruppiert(*von, stellen) + " bis " + BetragGruppiert(*bis, stellen));
    else if (von)
        teil("ab " + BetragGruppiert(*von, stellen));
    else if (bis)
        teil("bis " + BetragGruppiert(*bis, stellen));
    if (r.vorzeichen < 0) teil("nur Lastschriften");
    if (r.vorzeichen > 0) teil("nur Gutschriften");
    std::string rubrik = KontoPfad(dm, r.rubrik);
    if (rubrik.empty()) rubrik = "(Rubrik fehlt)";
    t += " -> " + rubrik;
    if (!r.buchungstext.empty()) t += ", Text \"" + r.buchungstext + "\"";
    if (!r.bemerkung.empty()) t += ", Bemerkung \"" + r.bemerkung + "\"";
    if (r.kstelle != 0) {
        const TKStelleObject* k = dm.kostenstellen.NachNr(r.kstelle);
        t += ", Kostenstelle " + (k ? k->daten.name : std::to_string(r.kstelle));
    }
    if (!r.aktiv) t += " (ausgeschaltet)";
    return t;
}

// pos is the index in the full list, so positions stay true even where inactive or invalid rules
// are skipped.
Regelwerk::Regelwerk(const Datenspeicher& dm) : dm_(dm) {
    for (std::size_t i = 0; i < dm.zuordnungsregeln.Anzahl(); ++i)
        Aufnehmen(dm.zuordnungsregeln[i].daten, i);
}

// The single rule gets position 0; RegelTreffer only asks whether there is a match.
Regelwerk::Regelwerk(const Datenspeicher& dm, const zuordnungsregeltyp& einzeln) : dm_(dm) {
    Aufnehmen(einzeln, 0);
}

// Inactive and invalid rules are dropped without a message. regeln_ keeps list order, which makes
// Treffer answer the first match.
void Regelwerk::Aufnehmen(const zuordnungsregeltyp& r, std::size_t pos) {
    if (!r.aktiv || !RegelPruefen(dm_, r).empty()) return;
    Regel g;
    g.pos = pos;
    g.suchfeld = r.suchfeld;
    g.iban = ibanNormal(r.iban);
    if (!AuszugTrimmen(r.betragvon).empty()) g.von = grenze(r.betragvon);
    if (!AuszugTrimmen(r.betragbis).empty()) g.bis = grenze(r.betragbis);
    g.vorzeichen = r.vorzeichen;
    g.rubrik = r.rubrik;
    // A blank regular pattern falls to woerter and gives no words, so only IBAN, amount and sign
    // decide for such a rule.
    if (r.regulaer && !AuszugTrimmen(r.muster).empty())
        g.ausdruck = ausdruck(r.muster); // compiled by RegelPruefen just now
    else
        g.woerter = woerter(r.muster);
    regeln_.push_back(std::move(g));
}

Regelwerk::~Regelwerk() = default;

bool Regelwerk::Leer() const noexcept {
    return regeln_.empty();
}

// Each rule runs the cheap tests first (sign, amount, IBAN), then its text, then the category's
// booking type. Folded texts are built at most once per line and shared by all word rules.
std::optional<std::size_t> Regelwerk::Treffer(const Auszugszeile& z) const {
    if (regeln_.empty()) return std::nullopt;
    // folded once per line, on first need
    std::optional<std::string> name, zweck, beide;
    const std::string iban = ibanNormal(z.gegeniban);
    // Bounds are unsigned, so the magnitude is compared: -49,90 passes von 40,00 and bis 50,00.
    const Betrag betrag = z.betrag.negativ() ? -z.betrag : z.betrag;
    for (const Regel& g : regeln_) {
        // A zero amount passes any sign restriction.
        if (g.vorzeichen != 0 && !z.betrag.null() && (g.vorzeichen < 0) != z.betrag.negativ()) continue;
        if (g.von && betrag < *g.von) continue;
        if (g.bis && betrag > *g.bis) continue;
        if (!g.iban.empty() && g.iban != iban) continue;
        if (g.ausdruck) {
            bool gefunden = false;
            try {
                // The expression searches the raw texts, relying on icase for case. With suchfeld
                // 0, name and purpose are searched apart, so a match across both is not found.
                if (g.suchfeld != 2) gefunden = std::regex_search(z.gegenname, *g.ausdruck);
                if (!gefunden && g.suchfeld != 1) gefunden = std::regex_search(z.zweck, *g.ausdruck);
            } catch (const std::regex_error&) {
                gefunden = false; // too costly for this line: the rule does not take it
            }
            if (!gefunden) continue;
        } else if (!g.woerter.empty()) {
            const std::string* text = nullptr;
            if (g.suchfeld == 1) {
                if (!name) name = gefaltet(z.gegenname);
                text = &*name;
            } else if (g.suchfeld == 2) {
                if (!zweck) zweck = gefaltet(z.zweck);
                text = &*zweck;
            } else {
                // Words hold no blanks, so none can match across the joining blank. Each word
                // counts as found as a substring anywhere, in any order: "stadt" matches
                // "stadtwerke".
                if (!beide) beide = gefaltet(z.gegenname + " " + z.zweck);
                text = &*beide;
            }
            bool alle = true;
            for (const std::string& w : g.woerter)
                if (text->find(w) == std::string::npos) {
                    alle = false;
                    break;
                }
            if (!alle) continue;
        }
        // the sign decides the side: a refund from the market never becomes its expense
        if (!istKonto(dm_, g.rubrik)) {
            const auto art = BuchungsartBestimmen(dm_, g.rubrik);
            if (!art || !BuchungsartErlaubt(z.betrag, art->typ)) continue;
        }
        return g.pos;
    }
    return std::nullopt;
}

// An inactive or invalid rule leaves the Regelwerk empty, so the preview shows no lines.
std::vector<std::size_t> RegelTreffer(const Datenspeicher& dm, const zuordnungsregeltyp& r,
                                      const Kontoauszug& a) {
    std::vector<std::size_t> treffer;
    const Regelwerk w(dm, r);
    if (w.Leer()) return treffer;
    for (std::size_t i = 0; i < a.zeilen.size(); ++i)
        if (w.Treffer(a.zeilen[i])) treffer.push_back(i);
    return treffer;
}

// Takes the counterparty name, or else the purpose's first three words. For "Miete Januar Wohnung
// 12" the loop finds the third blank and keeps "Miete Januar Wohnung". With fewer blanks find
// answers npos and substr keeps the whole purpose.
zuordnungsregeltyp RegelAusZeile(const Auszugszeile& z, std::int32_t rubrik) {
    zuordnungsregeltyp r;
    std::string muster = AuszugEinzeilig(z.gegenname);
    if (muster.empty()) {
        // the purpose's first three words: enough to recognise a payee, few enough to recur
        const std::string zweck = AuszugEinzeilig(z.zweck);
        std::size_t ende = 0;
        for (int w = 0; w < 3 && ende != std::string::npos; ++w)
            ende = zweck.find(' ', ende == 0 ? 0 : ende + 1);
        muster = zweck.substr(0, ende);
    }
    // Cut to the limit so the length check of RegelPruefen passes. A zero amount gives vorzeichen
    // 0, so the rule takes either sign.
    r.muster = std::string(ersteZeichen(muster, kRegelMusterHoechstlaenge));
    r.name = r.muster;
    r.vorzeichen = z.betrag.null() ? 0 : z.betrag.negativ() ? -1 : 1;
    r.rubrik = rubrik;
    return r;
}

// The rule is checked before it takes a number. An unnamed rule is named after its pattern, else
// after its IBAN as typed.
std::string RegelAnfuegen(Datenspeicher& dm, zuordnungsregeltyp r) {
    if (std::string f = RegelPruefen(dm, r); !f.empty()) return f;
    const auto nr = dm.NeueRegelNr();
    if (!nr) return "Keine weiteren Regeln möglich.";
    r.nr = *nr;
    if (AuszugTrimmen(r.name).empty()) r.name = AuszugTrimmen(r.muster).empty() ? r.iban : r.muster;
    dm.zuordnungsregeln.Anfuegen({std::move(r)});
    dm.Aenderungsmeldung("Regel anlegen");
    return {};
}

std::string RegelErsetzen(Datenspeicher& dm, std::size_t pos, zuordnungsregeltyp r) {
    if (pos >= dm.zuordnungsregeln.Anzahl()) return "Diese Regel gibt es nicht.";
    if (std::string f = RegelPruefen(dm, r); !f.empty()) return f;
    // The replacement keeps the old rule's number; any nr passed in is dropped.
    r.nr = dm.zuordnungsregeln[pos].daten.nr;
    dm.zuordnungsregeln.Ersetzen(pos, {std::move(r)});
    dm.Aenderungsmeldung("Regel ändern");
    return {};
}

// An out-of-range position changes nothing and sends no change message.
void RegelEntfernen(Datenspeicher& dm, std::size_t pos) {
    if (pos >= dm.zuordnungsregeln.Anzahl()) return;
    dm.zuordnungsregeln.Entfernen(pos);
    dm.Aenderungsmeldung("Regel löschen");
}

// Equal or out-of-range positions change nothing.
void RegelVerschieben(Datenspeicher& dm, std::size_t von, std::size_t nach) {
    if (von == nach || von >= dm.zuordnungsregeln.Anzahl() || nach >= dm.zuordnungsregeln.Anzahl()) return;
    dm.zuordnungsregeln.Verschieben(von, nach);
    dm.Aenderungsmeldung("Regel verschieben");
}

} // namespace kontorix

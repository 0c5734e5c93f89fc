/*
 * Collects calculator keys into a text formula and evaluates it with muParser. Complete operands
 * and operators are appended to formel_, while the digits being typed stay in eingabe_, with their
 * sign in negativ_, until an operator or "=" appends them. After each operator the display shows
 * the value of the formula so far. "=" evaluates the whole formula and keeps the result as the
 * next operand. muParser applies operator precedence, so "12+3*4=" shows 24,00 even though "*"
 * showed 15,00.
 */
#include "gui/bookings/rechnerformel.h"

#include <muParser.h>

#include <cmath>
#include <cstdio>

namespace kontorix::gui {
namespace {

// The widest display text in characters. It also limits how many characters can be typed.
constexpr std::size_t kAnzeigeMax = 13;
constexpr const char* kFehler = "Fehler";
constexpr const char* kUeberlauf = "\xC3\x9C"
                                   "berlauf"; // "Überlauf"

bool istOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

} // namespace

// Examples: "10/4" gives "2,50" and "1/3" gives "0,33". "-123456789,00" has 13 characters and is
// shown; one more digit gives Überlauf.
std::string TRechnerFormel::Auswerten(const std::string& formel) {
    std::string ausdruck = formel;
    for (char& c : ausdruck)
        if (c == ',') c = '.';
    double wert = 0;
    try {
        mu::Parser p;
        p.SetExpr(ausdruck);
        wert = p.Eval();
    } catch (const mu::Parser::exception_type&) {
        return kFehler;
    }
    if (!std::isfinite(wert)) return kFehler; // muParser divides by zero into infinity
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.2f", wert);
    std::string text = puffer;
    // A small negative value such as -0.001 prints as "-0.00" and is shown as zero instead.
    if (text == "-0.00") text = "0.00";
    for (char& c : text)
        if (c == '.') c = ',';
    return text.size() > kAnzeigeMax ? kUeberlauf : text;
}

// Empty input counts as "0" and a trailing comma is dropped, so "5," becomes "5". A negative 5
// becomes "(-5)".
std::string TRechnerFormel::operand() const {
    std::string zahl = eingabe_.empty() ? "0" : eingabe_;
    if (zahl.back() == ',') zahl.pop_back();
    // A negative operand goes in parentheses so that "3*-2" reads as the user meant it.
    return negativ_ ? "(-" + zahl + ")" : zahl;
}

void TRechnerFormel::zeigen(const std::string& text) {
    anzeige_ = text;
    // wert_ is false only for the two error texts.
    wert_ = text != kFehler && text != kUeberlauf;
    if (!wert_) {
        // After an error the formula cannot go on; the next key starts afresh.
        formel_.clear();
        eingabe_.clear();
        negativ_ = false;
        ergebnis_ = false;
    }
}

bool TRechnerFormel::Taste(char taste) {
    auto eingabeZeigen = [this] { zeigen((negativ_ ? "-" : "") + (eingabe_.empty() ? std::string("0") : eingabe_)); };
    // After a result, the next digit or comma starts a new number instead of appending to the
    // result.
    auto neueZahl = [this] {
        if (!ergebnis_) return;
        eingabe_.clear();
        negativ_ = false;
        ergebnis_ = false;
    };

    if (taste >= '0' && taste <= '9') {
        neueZahl();
        // A lone leading zero is replaced: "0" then "7" gives "7".
        if (eingabe_ == "0") eingabe_.clear();
        // A number that the display could not show is not typed any further.
        if ((negativ_ ? 1 : 0) + eingabe_.size() + 1 > kAnzeigeMax) return true;
        // The limit allows 13 digits, or 12 when negative, since the minus sign takes one place.
        eingabe_ += taste;
        eingabeZeigen();
        return true;
    }
    switch (taste) {
    case ',':
    case '.':
        neueZahl();
        // A second comma is ignored. A comma needs room for two characters, because empty input
        // becomes "0,".
        if (eingabe_.find(',') != std::string::npos) return true;
        if (eingabe_.size() + 2 > kAnzeigeMax) return true;
        eingabe_ += eingabe_.empty() ? "0," : ",";
        eingabeZeigen();
        return true;
    case '#':
        // The sign is flipped even on a result, without starting a new number.
        negativ_ = !negativ_;
        eingabeZeigen();
        return true;
    case '\b':
        // Nothing is deleted from a result or from empty input.
        if (ergebnis_ || eingabe_.empty()) return true;
        eingabe_.pop_back();
        eingabeZeigen();
        return true;
    case 'C':
    case 'c':
        formel_.clear();
        eingabe_.clear();
        negativ_ = ergebnis_ = false;
        zeigen("0");
        return true;
    case '=': {
        // "=" without a formula only marks the displayed number as a result, so the next digit
        // starts afresh.
        if (formel_.empty()) {
            ergebnis_ = true;
            return true;
        }
        std::string ganz = formel_;
        if (eingabe_.empty() && !ergebnis_)
            ganz.pop_back(); // "5+" then "=": the dangling operator is dropped
        else
            ganz += operand();
        formel_.clear();
        const std::string wert = Auswerten(ganz);
        zeigen(wert);
        if (wert_) {
            // The result's sign and digits become the operand, so "=" followed by "*2" goes on
            // with it.
            negativ_ = wert.front() == '-';
            eingabe_ = negativ_ ? wert.substr(1) : wert;
            ergebnis_ = true;
        }
        return true;
    }
    default: break;
    }
    if (!istOperator(taste)) return false;

    // "5", "+", "-" turns the formula into "5-". After "#", however, the sign counts as input:
    // "(-0)" is appended and the new operator follows it.
    if (eingabe_.empty() && !negativ_ && !formel_.empty() && istOperator(formel_.back())) {
        formel_.back() = taste; // a second operator replaces the first
        return true;
    }
    formel_ += operand();
    eingabe_.clear();
    negativ_ = ergebnis_ = false;
    const std::string bisher = formel_;
    formel_ += taste;
    // Shows the value before the new operator; for example, after "12+3*" the display reads 15,00.
    zeigen(Auswerten(bisher));
    return true;
}

} // namespace kontorix::gui

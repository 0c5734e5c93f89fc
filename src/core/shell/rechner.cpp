#include "shell/rechner.h"

#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kontorix {
namespace {

constexpr const char* kFehlerText = "Fehler";
constexpr const char* kUeberlaufText = "\xC3\x9C"
                                       "berlauf"; // "Überlauf"

bool istOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '=';
}

} // namespace

std::string Rechner::Zahlentext(double wert) {
    // Beyond 15 significant digits a double shows digits nobody typed; the display cannot hold
    // such a number anyway (with ",00" it is longer than 17 characters), so it stays too long.
    if (!std::isfinite(wert) || std::fabs(wert) >= 1e15) return std::string(kAnzeigeMax + 1, '9');
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%.2f", wert);
    std::string text = puffer;
    if (text == "-0.00") text = "0.00"; // a tiny negative rest is no negative number
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::optional<double> Rechner::Auswerten(const std::string& formel) {
    std::string ausdruck = formel;
    for (char& c : ausdruck)
        if (c == ',') c = '.';
    try {
        mu::Parser p;
        p.SetExpr(ausdruck);
        const double wert = p.Eval();
        // muParser divides by zero into infinity or NaN instead of failing.
        if (!std::isfinite(wert)) return std::nullopt;
        return wert;
    } catch (const mu::Parser::exception_type&) {
        return std::nullopt;
    }
}

double Rechner::anzeigewert() const {
    std::string text = anzeige_;
    for (char& c : text)
        if (c == ',') c = '.';
    return std::strtod(text.c_str(), nullptr); // "" and "-" read as 0
}

void Rechner::zeigen(std::string text) {
    if (text.size() > anzeigeMax_) {
        fehler(Zustand::Ueberlauf);
        return;
    }
    anzeige_ = std::move(text);
}

void Rechner::fehler(Zustand z) {
    zustand_ = z;
    anzeige_ = z == Zustand::Fehler ? kFehlerText : kUeberlaufText;
    signal_ = true;
}

void Rechner::loeschen() {
    zustand_ = Zustand::NeueZahl;
    anzeige_ = "0";
    akku_ = 0;
    operator_ = 0;
    formel_.clear();
}

void Rechner::rechnen(char op) {
    const double wert = anzeigewert();
    formel_ += wert < 0 ? "(" + anzeige_ + ")" : anzeige_;

    double ergebnis = wert;
    switch (operator_) {
    case '+':
        ergebnis = akku_ + wert;
        break;
    case '-':
        ergebnis = akku_ - wert;
        break;
    case '*':
        ergebnis = akku_ * wert;
        break;
    case '/':
        if (wert == 0) {
            fehler(Zustand::Fehler);
            return;
        }
        ergebnis = akku_ / wert;
        break;
    default:
        break;
    }
    zahlZeigen(ergebnis);
    if (!IstWert()) return;

    zustand_ = Zustand::NeueZahl;
    akku_ = anzeigewert();
    operator_ = op;
    // The display shows the value of everything typed so far with the usual precedence; the
    // accumulator above only finds a division by zero as the key is pressed.
    const auto gesamt = Auswerten(formel_);
    formel_ += op;
    if (!gesamt) {
        fehler(Zustand::Fehler);
        return;
    }
    zahlZeigen(*gesamt);
    if (op == '=') formel_.clear();
}

Rechner::Wirkung Rechner::Taste(char taste) {
    signal_ = false;
    if (taste == 'c') taste = 'C';
    if (taste == '.') taste = ',';
    if (!IstWert()) {
        if (taste != 'C') return {};
        loeschen();
        return {true, false};
    }

    if (taste >= '0' && taste <= '9') {
        if (zustand_ == Zustand::NeueZahl || anzeige_ == "0") anzeige_.clear();
        zustand_ = Zustand::Eingabe;
        zeigen(anzeige_ + taste);
    } else if (taste == ',') {
        // Right after an operator the display still shows the result: a comma starts "0,".
        if (zustand_ == Zustand::NeueZahl) anzeige_ = "0";
        zustand_ = Zustand::Eingabe;
        if (anzeige_.find(',') == std::string::npos) zeigen(anzeige_ + ',');
    } else if (taste == '\b') {
        if (!anzeige_.empty()) anzeige_.pop_back();
        if (anzeige_.empty() || anzeige_ == "-") anzeige_ = "0";
        zustand_ = Zustand::Eingabe;
    } else if (taste == '#') {
        // The sign flips on the text itself, so that digits typed afterwards go on the same number.
        if (anzeigewert() != 0) zeigen(anzeige_.front() == '-' ? anzeige_.substr(1) : "-" + anzeige_);
    } else if (taste == 'C') {
        loeschen();
    } else if (istOperator(taste)) {
        rechnen(taste);
    } else {
        return {};
    }
    return {true, signal_};
}

} // namespace kontorix

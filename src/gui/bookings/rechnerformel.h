#pragma once
// The booking dialog's small calculator without its keys: it collects what is typed into one
// formula and shows the value the formula has so far. Kept apart from the widget so that the
// arithmetic can be checked without a screen.

#include <string>

namespace kontorix::gui {

class TRechnerFormel {
public:
    /// One key: '0'..'9', ',', '+', '-', '*', '/', '=', '#' (sign), 'C' (clear), '\b' (delete the
    /// last digit). Other keys are ignored; false then.
    bool Taste(char taste);

    /// What the display shows (UTF-8): the number being typed, the value of the formula after an
    /// operator or "=", "Fehler" or "Überlauf".
    [[nodiscard]] const std::string& Anzeige() const noexcept { return anzeige_; }
    /// The formula collected so far ("12+(-3)*"); empty after "=" and "C".
    [[nodiscard]] const std::string& Formel() const noexcept { return formel_; }
    /// True when the display holds a number (not "Fehler" or "Überlauf"): the value to copy.
    [[nodiscard]] bool IstWert() const noexcept { return wert_; }

    /// The value of a formula in the calculator's notation (decimal comma), 2 decimals with a
    /// decimal comma; "Fehler" for a division by zero or a formula that cannot be read, "Überlauf"
    /// when the result would need more than 13 characters.
    static std::string Auswerten(const std::string& formel);

private:
    [[nodiscard]] std::string operand() const;
    void zeigen(const std::string& text);

    std::string formel_;   // complete operands and operators so far
    std::string eingabe_;  // digits of the operand being typed, with a decimal comma
    bool negativ_ = false; // sign of that operand
    bool ergebnis_ = false; // `eingabe_` holds a result: a digit starts a new number
    std::string anzeige_ = "0";
    bool wert_ = true;
};

} // namespace kontorix::gui

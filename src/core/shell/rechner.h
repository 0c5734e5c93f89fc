#pragma once
// The calculator's rules, shared by the calculator window and the booking dialog's calculator
// panel: a display of at most 17 characters (the panel's: 13), an accumulator with one pending operator, and
// the formula typed so far, whose value (with the usual precedence) is what the display shows after each
// operator. Windows only forward keys and show `Anzeige()`.

#include <optional>
#include <string>

namespace kontorix {

class Rechner {
public:
    /// The display of the calculator window; the booking dialog's panel holds 13 characters.
    static constexpr std::size_t kAnzeigeMax = 17;
    static constexpr std::size_t kPanelAnzeigeMax = 13;

    explicit Rechner(std::size_t anzeigeMax = kAnzeigeMax) : anzeigeMax_(anzeigeMax) {}

    enum class Zustand { NeueZahl = 0, Eingabe = 1, Fehler = 2, Ueberlauf = 3 };

    struct Wirkung {
        bool behandelt = false; ///< the key meant something (ignored keys change nothing)
        bool signal = false;    ///< the calculator has just entered "Fehler" or "Überlauf": beep
    };

    /// One key: '0'..'9', ',' (also '.'), '+', '-', '*', '/', '=', '#' (change sign), 'C' or 'c'
    /// (clear), '\b' (delete the last character). While "Fehler" or "Überlauf" shows only 'C' is
    /// taken.
    Wirkung Taste(char taste);

    /// The display text (UTF-8): a number with a decimal comma, "Fehler" or "Überlauf".
    [[nodiscard]] const std::string& Anzeige() const noexcept { return anzeige_; }
    /// What goes to the clipboard after a key: the display text.
    [[nodiscard]] const std::string& Zwischenablage() const noexcept { return anzeige_; }
    [[nodiscard]] Zustand Eingabezustand() const noexcept { return zustand_; }
    /// True while the display holds a number, not "Fehler" or "Überlauf".
    [[nodiscard]] bool IstWert() const noexcept {
        return zustand_ != Zustand::Fehler && zustand_ != Zustand::Ueberlauf;
    }
    /// The calculation typed since the last "=" or "C", for example "2+3*".
    [[nodiscard]] const std::string& Formel() const noexcept { return formel_; }

    /// A value as the display shows it: fixed, two decimals, decimal comma, no thousands
    /// separators ("14,00", "-0,33").
    static std::string Zahlentext(double wert);
    /// The value of a formula in the calculator's notation (decimal commas, negative numbers in
    /// parentheses); nothing when it cannot be read or divides by zero.
    static std::optional<double> Auswerten(const std::string& formel);

private:
    void zeigen(std::string text);
    void zahlZeigen(double wert) { zeigen(Zahlentext(wert)); }
    void fehler(Zustand z);
    [[nodiscard]] double anzeigewert() const;
    void loeschen();
    void rechnen(char op);

    std::size_t anzeigeMax_;
    std::string anzeige_ = "0";
    Zustand zustand_ = Zustand::NeueZahl;
    double akku_ = 0;
    char operator_ = 0; // pending operator, 0 for none
    std::string formel_;
    bool signal_ = false;
};

} // namespace kontorix

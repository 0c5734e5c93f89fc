#pragma once
// Money as an exact fixed-point number. A stored amount is a whole number of 1/100000 units in
// 64 bits; sums and differences are 128-bit, so a million bookings at the largest readable amount
// cannot overflow. The amount texts of the records stay as they are; this type is what the
// computations read them into.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kontorix {

__extension__ typedef __int128 Ganz128;

/// How a value is rounded to fewer decimals: ties to the even neighbour, or ties away from zero
/// (what a number format shows, "kaufmännisch").
enum class Rundung { HalbGerade, HalbWeg };

class Betrag {
public:
    static constexpr int kStellen = 5;
    static constexpr std::int64_t kProEinheit = 100000;
    /// Largest readable magnitude in units (amounts below 10^13): any two amounts added or
    /// subtracted stay far inside 64 bits.
    static constexpr std::int64_t kGrenze = 999'999'999'999'999'999;
    /// Largest magnitude a booking may carry (999999999,99): what the amount fields take, what the
    /// default amount range of the lists and the export covers. Every entry path keeps to it.
    static constexpr std::int64_t kFeldGrenze = 99'999'999'999'000;

    constexpr Betrag() = default;
    static constexpr Betrag AusEinheiten(std::int64_t e) noexcept {
        Betrag b;
        b.e_ = e;
        return b;
    }
    static constexpr Betrag Ganz(std::int64_t waehrungseinheiten) noexcept {
        return AusEinheiten(waehrungseinheiten * kProEinheit);
    }
    [[nodiscard]] constexpr std::int64_t einheiten() const noexcept { return e_; }
    [[nodiscard]] constexpr bool negativ() const noexcept { return e_ < 0; }
    [[nodiscard]] constexpr bool null() const noexcept { return e_ == 0; }
    constexpr Betrag operator-() const noexcept { return AusEinheiten(-e_); }
    friend constexpr bool operator==(Betrag, Betrag) = default;
    friend constexpr std::strong_ordering operator<=>(Betrag, Betrag) = default;

private:
    std::int64_t e_ = 0;
};

/// A sum or difference of amounts, in the same units.
class Betragssumme {
public:
    constexpr Betragssumme() = default;
    constexpr Betragssumme(Betrag b) noexcept : e_(b.einheiten()) {} // NOLINT(google-explicit-constructor)
    static constexpr Betragssumme AusEinheiten(Ganz128 e) noexcept {
        Betragssumme s;
        s.e_ = e;
        return s;
    }
    [[nodiscard]] constexpr Ganz128 einheiten() const noexcept { return e_; }
    [[nodiscard]] constexpr bool negativ() const noexcept { return e_ < 0; }
    [[nodiscard]] constexpr bool null() const noexcept { return e_ == 0; }
    constexpr Betragssumme& operator+=(Betragssumme o) noexcept {
        e_ += o.e_;
        return *this;
    }
    constexpr Betragssumme& operator-=(Betragssumme o) noexcept {
        e_ -= o.e_;
        return *this;
    }
    /// The sum as a stored amount; nothing when it lies beyond the readable range.
    [[nodiscard]] constexpr std::optional<Betrag> AlsBetrag() const noexcept {
        if (e_ > Betrag::kGrenze || e_ < -Betrag::kGrenze) return std::nullopt;
        return Betrag::AusEinheiten(static_cast<std::int64_t>(e_));
    }

private:
    Ganz128 e_ = 0;
};

constexpr Betragssumme operator+(Betragssumme a, Betragssumme b) noexcept {
    return a += b;
}
constexpr Betragssumme operator-(Betragssumme a, Betragssumme b) noexcept {
    return a -= b;
}
constexpr Betragssumme operator-(Betragssumme a) noexcept {
    return Betragssumme::AusEinheiten(-a.einheiten());
}
constexpr bool operator==(Betragssumme a, Betragssumme b) noexcept {
    return a.einheiten() == b.einheiten();
}
constexpr std::strong_ordering operator<=>(Betragssumme a, Betragssumme b) noexcept {
    return a.einheiten() < b.einheiten()   ? std::strong_ordering::less
           : a.einheiten() > b.einheiten() ? std::strong_ordering::greater
                                           : std::strong_ordering::equal;
}

/// Reads an amount text: at most its first 20 characters, blanks around it ignored, an optional
/// leading "-", digits, and at most one decimal comma (with `punktErlaubt` the separator may be a
/// full stop instead). More than five decimals are rounded half to even. Nothing when the text
/// cannot be read or the amount lies beyond the readable range.
std::optional<Betrag> BetragLesen(std::string_view text, bool punktErlaubt = false);

/// The amount of a record's text, an unreadable text counting as 0.
Betrag BetragOderNull(std::string_view text);

/// A value a record keeps as a floating number (an opening balance, a cost centre's start value, a
/// planned monthly amount) as an amount: rounded to the fifth decimal. Nothing when it is no finite
/// number or lies beyond the readable range.
std::optional<Betrag> BetragAusGleitwert(double wert);

/// The text with n decimals (0 to 5) by the rule of the amount texts: the number read (a comma or a
/// full stop as separator), its absolute value rounded half to even to n decimals, at least one digit
/// before the comma, and a "-" in front whenever the text had one ("-0,004" gives "-0,00").
/// Nothing when the text cannot be read. Exact for any text of 20 characters.
std::optional<std::string> BetragTextGerundet(std::string_view text, int nachkomma);

/// Fixed decimals, no thousands separator: "1234,50", "-7,00000". A value that rounds to zero
/// has no sign.
std::string BetragText(Betragssumme wert, int nachkomma, Rundung rundung = Rundung::HalbWeg);
/// A VAT rate as the lists show it: one decimal (as printf's "%.1f") with a decimal comma, "19,0".
std::string SatzEineStelle(double satz);
/// The shortest form with at most `hoechstens` decimals: "119", "12,5", "0".
std::string BetragKurztext(Betragssumme wert, int hoechstens = Betrag::kStellen,
                           Rundung rundung = Rundung::HalbWeg);
/// With thousands separators, as lists and reports show money: "1.234,50", "-1.234" (0 decimals).
std::string BetragGruppiert(Betragssumme wert, int nachkomma, Rundung rundung = Rundung::HalbWeg);

/// Amount text with two decimals (half to even), e.g. "12,5" -> "12,50", "0,125" -> "0,12".
/// An unreadable text counts as 0.
std::string BetragText2(std::string_view betrag);
/// Amount text with five decimals, e.g. "7" -> "7,00000".
std::string BetragText5(std::string_view betrag);
/// A net amount as records keep it: the file's decimals, more when the value has more, "0" for zero.
std::string BetragTextMindestens(Betrag wert, int dezimalstellen);

/// `wert` rounded to `nachkomma` decimals (0 to 5), still in units.
Betragssumme BetragRunden(Betragssumme wert, int nachkomma, Rundung rundung);

/// zaehler / nenner rounded to a whole number (nenner not 0).
Ganz128 GerundetTeilen(Ganz128 zaehler, Ganz128 nenner, Rundung rundung);

} // namespace kontorix

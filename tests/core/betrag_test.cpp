/*
 * Amounts are read from German texts into whole units of a hundred-thousandth, formatted back with
 * a chosen number of places and rounding, summed exactly beyond what one amount can hold, divided
 * with rounding, and taken over from doubles. A helper turns a read amount into its units, so each
 * table case compares a plain integer or an empty result. The cases fix the edges: the readable
 * limit, ties in both rounding modes, the accepted decimal separators and texts that must fail.
 */
#include "basis/betrag.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace kontorix;

namespace {

// punkt also accepts a full stop as decimal separator; an unreadable text gives an empty result
// instead of units.
std::optional<std::int64_t> einheiten(std::string_view text, bool punkt = false) {
    const auto b = BetragLesen(text, punkt);
    return b ? std::optional<std::int64_t>(b->einheiten()) : std::nullopt;
}

} // namespace

TEST(Betrag, LesenAmountTexts) {
    struct Fall {
        const char* text;
        std::optional<std::int64_t> erwartet;
    };
    // One unit is 0.00001: "12,50" is 12.5 × 100000 = 1 250 000 units, "-0,004" is -400.
    const Fall faelle[] = {
        {"12,50", 1'250'000},
        {"-0,004", -400},
        {"7", 700'000},
        {"1234,5", 123'450'000},
        {" 12,5 ", 1'250'000},
        {",5", 50'000},
        {"0,123456", 12'346},                // more than five decimals: half to even
        {"0,000005", 0},                     // tie, even neighbour 0
        {"0,000015", 2},                     // tie, even neighbour 2
        {"1,00000000000000000009", 100'000}, // only the first 20 characters count
        {"9999999999999,99999", Betrag::kGrenze},
        {"-9999999999999,99999", -Betrag::kGrenze},
        {"10000000000000", std::nullopt}, // beyond the readable range
        {"", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"abc", std::nullopt},
        {"12.5", std::nullopt}, // full stop only where allowed
        {"1.234,5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"--5", std::nullopt},
        {"5 EUR", std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(einheiten(f.text), f.erwartet) << f.text;

    // With punkt on, either separator is read, but a full stop and a comma together still fail.
    EXPECT_EQ(einheiten("12.5", true), 1'250'000);
    EXPECT_EQ(einheiten("12,5", true), 1'250'000);
    EXPECT_EQ(einheiten("1.2,5", true), std::nullopt);
    // An unreadable text gives zero instead of nothing.
    EXPECT_EQ(BetragOderNull("kaputt"), Betrag{});
    EXPECT_EQ(BetragOderNull("-3"), Betrag::Ganz(-3));
}

TEST(Betrag, FormattingAndRounding) {
    const Betrag b = *BetragLesen("1234,5");
    EXPECT_EQ(BetragText(b, 2), "1234,50");
    EXPECT_EQ(BetragText(b, 5), "1234,50000");
    // Without a mode a tie rounds away from zero: 1234,5 to no places is 1235, not the even 1234.
    EXPECT_EQ(BetragText(b, 0), "1235");
    EXPECT_EQ(BetragText(*BetragLesen("-0,004"), 2), "0,00"); // no negative zero
    EXPECT_EQ(BetragText(*BetragLesen("0,125"), 2, Rundung::HalbGerade), "0,12");
    EXPECT_EQ(BetragText(*BetragLesen("0,125"), 2, Rundung::HalbWeg), "0,13");
    EXPECT_EQ(BetragText(*BetragLesen("-0,125"), 2, Rundung::HalbWeg), "-0,13");
    // -0,135 ties between -0,13 and -0,14; half to even picks the even 4.
    EXPECT_EQ(BetragText(*BetragLesen("-0,135"), 2, Rundung::HalbGerade), "-0,14");

    // The short form drops trailing zeros and a bare comma.
    EXPECT_EQ(BetragKurztext(Betrag::Ganz(119)), "119");
    EXPECT_EQ(BetragKurztext(*BetragLesen("12,50")), "12,5");
    EXPECT_EQ(BetragKurztext(*BetragLesen("-0,5")), "-0,5");
    EXPECT_EQ(BetragKurztext(Betrag{}), "0");
    // 0,004 rounded to two places is zero and prints without a minus or places.
    EXPECT_EQ(BetragKurztext(*BetragLesen("0,004"), 2), "0");

    EXPECT_EQ(BetragGruppiert(*BetragLesen("1234567,891"), 2), "1.234.567,89");
    // Grouping uses the same tie rule: -1234,5 becomes -1.235.
    EXPECT_EQ(BetragGruppiert(*BetragLesen("-1234,5"), 0), "-1.235");
    EXPECT_EQ(BetragGruppiert(*BetragLesen("-123"), 2), "-123,00");
    EXPECT_EQ(BetragGruppiert(*BetragLesen("100000"), 2), "100.000,00");
}

// The largest amount times a million is 9999999999999999990, far more units than one amount holds,
// yet the sum must stay exact.
TEST(Betrag, SumOfAMillionLargestAmountsIsExact) {
    const Betrag groesster = *BetragLesen("9999999999999,99999");
    Betragssumme plus, minus;
    for (int i = 0; i < 1'000'000; ++i) {
        plus += groesster;
        minus -= groesster;
    }
    EXPECT_EQ(BetragText(plus, 5), "9999999999999999990,00000");
    EXPECT_EQ(BetragGruppiert(minus, 2), "-9.999.999.999.999.999.990,00");
    // Beyond the largest single amount the sum cannot be turned back into one.
    EXPECT_FALSE(plus.AlsBetrag());
    // A sum that returns to zero converts back.
    EXPECT_EQ((plus + minus).AlsBetrag(), Betrag{});
    // Differences of stored amounts never overflow either.
    EXPECT_EQ(BetragText(Betragssumme(groesster) - (-groesster), 0), "20000000000000");
}

TEST(Betrag, GerundetTeilenBothSigns) {
    struct Fall {
        int zaehler, nenner;
        Rundung r;
        int erwartet;
    };
    // 5/2 = 2.5 goes to 2 half to even and to 3 half away; 5/-2 gives -3, so the divisor's sign
    // counts like the dividend's. 7/3 and 8/3 are no ties and go to the nearest; 6/3 is exact.
    const Fall faelle[] = {
        {5, 2, Rundung::HalbGerade, 2}, {7, 2, Rundung::HalbGerade, 4}, {-5, 2, Rundung::HalbGerade, -2},
        {5, 2, Rundung::HalbWeg, 3},    {-5, 2, Rundung::HalbWeg, -3},  {5, -2, Rundung::HalbWeg, -3},
        {7, 3, Rundung::HalbGerade, 2}, {8, 3, Rundung::HalbGerade, 3}, {-8, 3, Rundung::HalbWeg, -3},
        {6, 3, Rundung::HalbWeg, 2},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(static_cast<int>(GerundetTeilen(f.zaehler, f.nenner, f.r)), f.erwartet)
            << f.zaehler << "/" << f.nenner;
}

// Opening balances and cost-centre values are kept as doubles: the amount is the value rounded to
// the fifth decimal; what no amount can hold converts to nothing.
TEST(Betrag, AusGleitwert) {
    struct Fall {
        double wert;
        std::optional<std::int64_t> einheiten;
    };
    const Fall faelle[] = {
        {0.1 + 0.2, 30000},
        {2081.0, 208100000},
        {-1234.567891, -123456789},
        {-0.000004, 0},
        {99'999'999'999.99, 9'999'999'999'999'000},
        {1e13, std::nullopt},
        {-1e13, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto b = BetragAusGleitwert(f.wert);
        EXPECT_EQ(b ? std::optional<std::int64_t>(b->einheiten()) : std::nullopt, f.einheiten) << f.wert;
    }
}

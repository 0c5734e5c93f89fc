#include "shell/rechner.h"

#include <gtest/gtest.h>

#include <string>

namespace kontorix {
namespace {

// Types a key sequence; "\b" is Backspace.
Rechner::Wirkung tippen(Rechner& r, const std::string& tasten) {
    Rechner::Wirkung w;
    for (char t : tasten)
        w = r.Taste(t);
    return w;
}

std::string nach(const std::string& tasten) {
    Rechner r;
    tippen(r, tasten);
    return r.Anzeige();
}

const std::string kUeberlauf = "\xC3\x9C"
                               "berlauf";

TEST(Rechner, ZeigtDenWertDerFormelMitPunktVorStrich) {
    struct Fall {
        const char* tasten;
        const char* anzeige;
    };
    const Fall faelle[] =
        {
            {"2+3*4=", "14,00"},  {"2+3*", "5,00"},     // the value so far, not the accumulator
            {"1/3=", "0,33"},     {"1/3=*3=", "0,99"},  // the shown result, rounded, starts the next formula
            {"5-8=", "-3,00"},    {"5-8=+1=", "-2,00"}, // evaluated as (-3,00)+1
            {"12,5*2=", "25,00"}, {"0,1+0,2=", "0,30"}, {"7=", "7,00"},
            {"2+=", "4,00"}, // an operator right after another repeats the shown value
            {"123", "123"},       {"0005", "5"},        {"1,2,3", "1,23"}, // a second comma is not taken
            {"2+,5=", "2,50"}, // a comma after an operator starts "0,"
            {"5#", "-5"},         {"5##", "5"},         {"0#", "0"},
            {"5#*2=", "-10,00"},  {"123\b", "12"},      {"1\b", "0"},
            {"5#\b", "0"},                                           // "-" alone is no number
            {"2+3=\b", "5,0"},    {"2+3=C", "0"},       {"8x", "8"}, // other keys are ignored
        };
    for (const Fall& f : faelle)
        EXPECT_EQ(nach(f.tasten), f.anzeige) << f.tasten;
}

TEST(Rechner, FormelNimmtNegativeZahlenInKlammern) {
    Rechner r;
    tippen(r, "5-8=+");
    EXPECT_EQ(r.Formel(), "(-3,00)+");
    tippen(r, "1=");
    EXPECT_EQ(r.Formel(), "");
}

TEST(Rechner, DivisionDurchNullZeigtFehlerBisC) {
    Rechner r;
    EXPECT_FALSE(tippen(r, "5/0").signal);
    const Rechner::Wirkung w = r.Taste('=');
    EXPECT_TRUE(w.signal) << "entering the error state beeps";
    EXPECT_EQ(r.Anzeige(), "Fehler");
    EXPECT_EQ(r.Eingabezustand(), Rechner::Zustand::Fehler);
    for (char t : std::string("123+-*/=#,\b")) {
        EXPECT_FALSE(r.Taste(t).behandelt) << t;
        EXPECT_EQ(r.Anzeige(), "Fehler") << t;
    }
    EXPECT_TRUE(r.Taste('c').behandelt);
    EXPECT_EQ(r.Anzeige(), "0");
    tippen(r, "2+2=");
    EXPECT_EQ(r.Anzeige(), "4,00") << "after C the calculator starts afresh";
}

TEST(Rechner, SiebzehnZeichenUndNichtMehr) {
    Rechner r;
    tippen(r, std::string(17, '9'));
    EXPECT_EQ(r.Anzeige(), std::string(17, '9'));
    EXPECT_TRUE(r.Taste('9').signal);
    EXPECT_EQ(r.Anzeige(), kUeberlauf);
    EXPECT_FALSE(r.Taste('=').behandelt);
    EXPECT_EQ(r.Anzeige(), kUeberlauf);

    // A result that needs more than 17 characters overflows as well.
    EXPECT_EQ(nach("99999999999999*10="), kUeberlauf);
    EXPECT_EQ(nach("9999999999999*10="), "99999999999990,00");
    // So does a sign that makes a full display one character too long.
    EXPECT_EQ(nach(std::string(17, '1') + "#"), kUeberlauf);
}

// The booking dialog's panel has a display of 13 characters, the calculator window one of 17.
TEST(Rechner, PanelUndFensterLaufenBeiIhrerAnzeigelaengeUeber) {
    for (const std::size_t max : {Rechner::kPanelAnzeigeMax, Rechner::kAnzeigeMax}) {
        Rechner r(max);
        tippen(r, std::string(max, '7'));
        EXPECT_EQ(r.Anzeige(), std::string(max, '7'));
        EXPECT_TRUE(r.Taste('7').signal) << max;
        EXPECT_EQ(r.Anzeige(), kUeberlauf);
        Rechner s(max);
        tippen(s, std::string(max - 2, '1') + "+0=");
        EXPECT_EQ(s.Anzeige(), kUeberlauf) << "the result with \",00\" is " << max << " + 1 long";
    }
}

TEST(Rechner, ZwischenablageHaeltDieAnzeige) {
    Rechner r;
    tippen(r, "2+3*4=");
    EXPECT_EQ(r.Zwischenablage(), "14,00");
    tippen(r, "C5/0=");
    EXPECT_EQ(r.Zwischenablage(), "Fehler");
}

TEST(Rechner, Zahlentext) {
    EXPECT_EQ(Rechner::Zahlentext(14), "14,00");
    EXPECT_EQ(Rechner::Zahlentext(-1.0 / 3), "-0,33");
    EXPECT_EQ(Rechner::Zahlentext(-0.001), "0,00");
    EXPECT_EQ(Rechner::Zahlentext(1234567.891), "1234567,89");
    EXPECT_GT(Rechner::Zahlentext(1e300).size(), Rechner::kAnzeigeMax);
}

TEST(Rechner, AuswertenLiestDieFormelDesRechners) {
    EXPECT_DOUBLE_EQ(*Rechner::Auswerten("(-3,00)+1"), -2.0);
    EXPECT_DOUBLE_EQ(*Rechner::Auswerten("2+3*4"), 14.0);
    EXPECT_DOUBLE_EQ(*Rechner::Auswerten("5,"), 5.0);
    EXPECT_FALSE(Rechner::Auswerten("1/0"));
    EXPECT_FALSE(Rechner::Auswerten("2+"));
}

} // namespace
} // namespace kontorix

/*
 * Checks the low-level helpers that other code builds on: conversion between Windows-1252 and
 * UTF-8, with its validity and representability checks; case folding and character counting on
 * UTF-8 text; the KText string type; day-number dates and their parsing; conversion between double
 * and a 10-byte extended format; and SHA-256 with the stored password form. The test that reads
 * today pins it with a HeuteFestgelegt object. The random tests use a seeded Zufall, so every run
 * draws the same values.
 */
#include "basis/datum.h"
#include "basis/extended80.h"
#include "basis/ktext.h"
#include "basis/textcodec.h"
#include "basis/zufall.h"
#include "data/kennwort.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using namespace kontorix;

TEST(Textcodec, JedesByteUeberstehtDenWegUeberUtf8) {
    std::string alle;
    // All 256 byte values in order, so the round trip covers every position of the code page.
    for (int i = 0; i < 256; ++i)
        alle.push_back(static_cast<char>(i));
    const std::string utf8 = cp1252ZuUtf8(alle);
    EXPECT_TRUE(istGueltigesUtf8(utf8));
    bool ok = false;
    // Converting back must restore every byte and leave ok true.
    EXPECT_EQ(utf8ZuCp1252(utf8, &ok), alle);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cp1252ZuUtf8("\x80\xE4\xDF"), "€äß");
}

TEST(Textcodec, NichtDarstellbaresWirdGemeldet) {
    // ok starts true, so the test shows that the call clears it when a character has no
    // Windows-1252 form; such a character comes out as ?.
    bool ok = true;
    EXPECT_EQ(utf8ZuCp1252("a\xE2\x82\xAC"
                           "b\xE6\x97\xA5",
                           &ok),
              "a\x80"
              "b?"); // € yes, 日 no
    EXPECT_FALSE(ok);
    EXPECT_TRUE(inCp1252Darstellbar("Größe € „x“"));
    EXPECT_FALSE(inCp1252Darstellbar("日本"));
    EXPECT_FALSE(inCp1252Darstellbar("\xC3"));  // broken UTF-8
    EXPECT_FALSE(istGueltigesUtf8("\xC0\xAF")); // overlong
}

TEST(Textcodec, GrossKleinUndZeichen) {
    // Umlauts are upper-cased while ß stays ß.
    EXPECT_EQ(grossSchreiben("äöü straße"), "ÄÖÜ STRAßE");
    EXPECT_TRUE(gleichOhneGross("Überschreiben", "üBERSCHREIBEN"));
    EXPECT_FALSE(gleichOhneGross("Giro", "Gira"));
    // Counts characters, not bytes: Müller takes seven bytes in UTF-8 but counts as 6.
    // ersteZeichen also cuts by characters and returns the whole text when asked for more.
    EXPECT_EQ(zeichenAnzahl("Müller"), 6u);
    EXPECT_EQ(ersteZeichen("Müllerstraße", 3), "Mül");
    EXPECT_EQ(ersteZeichen("ab", 10), "ab");
}

TEST(KText, KurzLangKopierenVerschieben) {
    KText a = "12,50";
    // A 40-character text next to the 5-character one, so copy and move are tried at both lengths.
    KText b = std::string(40, 'x');
    KText c = b;
    EXPECT_EQ(c, b);
    KText d = std::move(b);
    EXPECT_EQ(d.size(), 40u);
    EXPECT_TRUE(b.empty()); // NOLINT(bugprone-use-after-move): a moved-from text is empty
    c = a;
    EXPECT_EQ(c, "12,50");
    // The source view points into c's own text, and the assignment must still produce the right
    // result.
    c = c.view().substr(1); // assigning a piece of itself
    EXPECT_EQ(c, "2,50");
    d = d.view().substr(5, 20);
    EXPECT_EQ(d, std::string(20, 'x'));
    EXPECT_EQ(KText("123456789012").size(), 12u);
}

TEST(Datum, TexteUndGrenzen) {
    // Day numbers count from 30.12.1899 as 0, so 1.1.1900 is 2 and 1.1.2000 is 36526.
    EXPECT_EQ(DatumText(0), "30.12.1899");
    EXPECT_EQ(DatumText(*DatumAusTagen(5, 6, 1999)), "05.06.1999");
    EXPECT_EQ(*DatumAusTagen(1, 1, 1900), 2);
    EXPECT_EQ(*DatumAusTagen(1, 1, 2000), 36526);
    struct Fall {
        const char* text;
        std::optional<TDatum> erwartet;
    };
    // A two-digit 79 reads as 2079 and 80 as 1980. 29 February is accepted in 2004 but not in
    // 1900. A missing year or year 0000 is rejected, while 1800 is accepted.
    for (const Fall& f :
         {Fall{"5.3.79", DatumAusTagen(5, 3, 2079)}, Fall{"5.3.80", DatumAusTagen(5, 3, 1980)},
          Fall{"29.02.2004", DatumAusTagen(29, 2, 2004)}, Fall{"29.02.1900", std::nullopt},
          Fall{"01.13.2000", std::nullopt}, Fall{"1.1.", std::nullopt}, Fall{"a.b.c", std::nullopt},
          Fall{"01.01.0000", std::nullopt}, Fall{"01.01.1800", DatumAusTagen(1, 1, 1800)}}) {
        EXPECT_EQ(DatumLesen(f.text), f.erwartet) << f.text;
    }
    // Dates before the start of the count get negative day numbers.
    EXPECT_LT(*DatumLesen("01.01.1800"), 0);
    // Today is pinned only while heute is in scope.
    const HeuteFestgelegt heute(*DatumAusTagen(12, 12, 2026));
    EXPECT_EQ(DatumText(Heute()), "12.12.2026");
}

TEST(Extended80, JederDoubleKommtUnveraendertZurueck) {
    // Edge values: both zeros, the largest and lowest finite values, the smallest normal and the
    // smallest subnormal value, and both infinities.
    std::vector<double> werte = {0.0,
                                 -0.0,
                                 1.0,
                                 -1.0,
                                 0.1,
                                 1234.56,
                                 -999999999.99,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::lowest(),
                                 std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
    // The generator is seeded, so the 200000 random bit patterns are the same on each run.
    // Patterns that are NaN are skipped here, and NaN is checked on its own below only for staying
    // NaN.
    Zufall z(99);
    for (int i = 0; i < 200000; ++i)
        werte.push_back(std::bit_cast<double>(z.Naechste()));
    for (double w : werte) {
        if (std::isnan(w)) continue;
        const auto b = DoubleZuExtended(w);
        const double zurueck = ExtendedZuDouble(b.data());
        // Bits are compared, not values, so -0.0 must not come back as 0.0. ASSERT stops at the
        // first mismatch instead of reporting thousands.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(zurueck), std::bit_cast<std::uint64_t>(w)) << w;
    }
    const auto nan = DoubleZuExtended(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(ExtendedZuDouble(nan.data())));
}

TEST(Extended80, BekannteBitmusterUndRundung) {
    const auto eins = DoubleZuExtended(1.0);
    const std::array<std::uint8_t, 10> erwartet = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(eins, erwartet);
    // 1 + 2^-53 lies halfway between 1 and the next double: ties go to the even neighbour (1)
    std::array<std::uint8_t, 10> halb = {0, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(ExtendedZuDouble(halb.data()), 1.0);
    halb[0] = 1; // a little above halfway rounds up
    EXPECT_EQ(ExtendedZuDouble(halb.data()), std::nextafter(1.0, 2.0));
    // far beyond the double range: infinity; far below: zero
    const std::array<std::uint8_t, 10> riesig = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
    EXPECT_TRUE(std::isinf(ExtendedZuDouble(riesig.data())));
    const std::array<std::uint8_t, 10> winzig = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00};
    EXPECT_EQ(ExtendedZuDouble(winzig.data()), 0.0);
}

TEST(Kennwort, Sha256UndGespeicherteForm) {
    // Spot-checks the first and last byte of the digest of abc.
    const auto h = Sha256("abc");
    EXPECT_EQ(h[0], 0xba);
    EXPECT_EQ(h[31], 0xad);
    // One seeded generator serves every call below, so each call draws new values.
    Zufall z(1);
    const std::string k = KennwortVerschluesseln("Geheim!", z);
    // The stored form is eight bytes long, and the check is case sensitive and rejects an empty
    // password.
    EXPECT_EQ(k.size(), 8u);
    EXPECT_TRUE(KennwortPasst(k, "Geheim!"));
    EXPECT_FALSE(KennwortPasst(k, "geheim!"));
    EXPECT_FALSE(KennwortPasst(k, ""));
    // A stored text of the wrong length matches nothing, not even itself.
    EXPECT_FALSE(KennwortPasst("kurz", "kurz"));
    EXPECT_NE(KennwortVerschluesseln("Geheim!", z), k); // a fresh salt each time
    // An empty password is stored as an empty text.
    EXPECT_TRUE(KennwortVerschluesseln("", z).empty());
}

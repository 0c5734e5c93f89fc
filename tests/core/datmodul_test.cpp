/*
 * Tests the data store behind a document: its lists of accounts, bookings, settings, text blocks,
 * cost centres and VAT rates, and the helpers that fill them. A fresh data set is built once
 * without VAT and then again with it, and the test checks the settings, system text blocks,
 * accounts and rates each call puts in. Account and cost-centre numbers are drawn at random within
 * a fixed range, while booking, template, recurring-booking, filter and scheduled-booking numbers
 * count up from a base per list. The keyed list is checked with duplicate keys, and the
 * initializers are checked against a fixed "today".
 */
#include "data/datenspeicher.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;

TEST(Datenspeicher, NeuerDatenbestandOhneUndMitMwSt) {
    Datenspeicher dm;
    EXPECT_TRUE(dm.konten.Leer() && dm.druckeinstellungen.Leer() && dm.textbausteine.Leer());
    // Without VAT a new data set gets 25 print settings, 25 user settings and seven system text
    // blocks, but no accounts and no VAT rates, and VAT stays off.
    dm.NeuerDatenbestand(false);
    EXPECT_EQ(dm.druckeinstellungen.Anzahl(), 25u);
    EXPECT_EQ(dm.nutzereinstellungen.Anzahl(), 25u);
    // User settings carry their own index as number, print settings do not: entry 7 of the print
    // settings has number 0.
    EXPECT_EQ(dm.nutzereinstellungen[7].daten.nr, 7);
    EXPECT_EQ(dm.nutzereinstellungen[3].daten.wert1, 15);
    EXPECT_EQ(dm.druckeinstellungen[7].daten.nr, 0);
    ASSERT_EQ(dm.textbausteine.Anzahl(), 7u);
    const char* kuerzel[] = {"#D", "#M", "#L", "#F", "#Q", "#U", "#J"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(dm.textbausteine[i].daten.kuerzel, kuerzel[i]);
        EXPECT_TRUE(dm.textbausteine[i].daten.system);
        // System text block numbers are not fixed; the test only requires them to lie between 20
        // and 1969.
        EXPECT_GE(dm.textbausteine[i].daten.nr, 20);
        EXPECT_LE(dm.textbausteine[i].daten.nr, 1969);
    }
    EXPECT_TRUE(dm.konten.Leer());
    EXPECT_TRUE(dm.mwstsaetze.Leer());
    EXPECT_FALSE(dm.stammdaten.mwstaktiv);

    // A second call on the same store, now with VAT, must leave exactly four accounts, with the
    // first being the VAT account and the third the input-tax account that the master data point
    // to.
    dm.NeuerDatenbestand(true);
    ASSERT_EQ(dm.konten.Anzahl(), 4u);
    EXPECT_EQ(dm.konten[0].daten.abkuerzung, "MWSt");
    EXPECT_EQ(dm.stammdaten.mwstkonto, dm.konten[0].daten.nr);
    EXPECT_EQ(dm.stammdaten.vorsteuerkonto, dm.konten[2].daten.nr);
    EXPECT_EQ(dm.konten[3].daten.art, kArtAusgabeRubrik);
    EXPECT_TRUE(dm.konten[1].daten.systemkonto);
    ASSERT_EQ(dm.mwstsaetze.Anzahl(), 3u);
    EXPECT_EQ(dm.mwstsaetze[1].daten.satz, "7,0");
    EXPECT_EQ(dm.mwstsaetze[1].daten.bezeichnung, "Ermäßigter Steuersatz");
    EXPECT_TRUE(dm.stammdaten.mwstaktiv);
}

TEST(Datenspeicher, ZufallsnummernBleibenImBereichUndEndenBeiErschoepfung) {
    Datenspeicher dm;
    // Each drawn account number must lie between -1 and -4999 and is added at once, so later draws
    // face an ever fuller list; only the range is asserted here, not uniqueness.
    for (int i = 0; i < 2000; ++i) {
        const auto nr = dm.NeueKontoNr();
        ASSERT_TRUE(nr);
        ASSERT_LE(*nr, -1);
        ASSERT_GE(*nr, -4999);
        TKontoObject k{};
        k.daten.nr = *nr;
        dm.konten.Anfuegen(k);
    }
    // Every cost-centre draw must miss all numbers already in the list, so after 100 draws the
    // whole range is used up.
    for (int i = 0; i < 100; ++i) {
        const auto nr = dm.NeueKostenstellenNr();
        ASSERT_TRUE(nr) << i;
        ASSERT_FALSE(dm.kostenstellen.Enthaelt(*nr));
        TKStelleObject k{};
        k.daten.nr = *nr;
        dm.kostenstellen.Anfuegen(k);
    }
    EXPECT_FALSE(dm.NeueKostenstellenNr()); // all 100 numbers taken: refused, not drawn forever
}

TEST(Datenspeicher, ZaehlendeNummern) {
    Datenspeicher dm;
    // On an empty store each counter starts at its own base: 1, 10001, 11001, 12001 and 13001.
    EXPECT_EQ(dm.NeueBuchungsNr(), 1);
    EXPECT_EQ(dm.NeueVorlagenNr(), 10001);
    EXPECT_EQ(dm.NeueRgmNr(), 11001);
    EXPECT_EQ(dm.NeueFilterNr(), 12001);
    EXPECT_EQ(dm.NeueTerminNr(), 13001);
    for (int i = 1; i <= 5; ++i) {
        TBuchungObject b{};
        b.daten.nr = *dm.NeueBuchungsNr();
        dm.buchungen.Anfuegen(b);
    }
    // With bookings numbered 1 to 5, removing position 4 (number 5) makes 5 the next number again,
    // because the next number is one above the largest present, not a running counter.
    dm.buchungen.Entfernen(4);
    EXPECT_EQ(dm.NeueBuchungsNr(), 5); // the largest number is reused after its deletion
    // Removing number 3 from the middle leaves a gap that is not filled: the largest number is
    // still 4, so the next stays 5.
    dm.buchungen.Entfernen(static_cast<std::size_t>(dm.buchungen.Position(3)));
    EXPECT_EQ(dm.NeueBuchungsNr(), 5);
    TBuchungObject b{};
    // With INT32_MAX present, one above the largest would overflow, so no number is returned.
    b.daten.nr = INT32_MAX;
    dm.buchungen.Anfuegen(b);
    EXPECT_FALSE(dm.NeueBuchungsNr());
}

TEST(Datenspeicher, ListeMitDoppeltenNummernUndIndex) {
    Liste<TBuchungObject> l;
    // Keys may repeat: the list holds 3, 1, 3, 2 in that order.
    for (int nr : {3, 1, 3, 2}) {
        TBuchungObject b{};
        b.daten.nr = nr;
        b.daten.buchungstext = "B" + std::to_string(l.Anzahl());
        l.Anfuegen(b);
    }
    EXPECT_EQ(l.Anzahl(), 4u);
    // Position finds the first element with the key, and Schluessel gives the key at a position as
    // text.
    EXPECT_EQ(l.Position(3), 0);
    EXPECT_EQ(l.Schluessel(2), "3");
    // After the first 3 goes the list is 1, 3, 2, so the remaining 3 is found at 1.
    l.Entfernen(0);
    EXPECT_EQ(l.Position(3), 1); // the other element with the same key
    TBuchungObject neu{};
    neu.daten.nr = 7;
    // Inserting 7 at the front gives 7, 1, 3, 2, so 2 sits at 3, and an absent key gives -1.
    l.Einfuegen(0, neu);
    EXPECT_EQ(l.Position(7), 0);
    EXPECT_EQ(l.Position(2), 3);
    EXPECT_EQ(l.Position(99), -1);
    // Moving position 0 to 3 gives 1, 3, 2, 7.
    l.Verschieben(0, 3);
    EXPECT_EQ(l.Position(7), 3);
}

TEST(Datenspeicher, TextvorschlaegeEinmalUndSortiert) {
    Datenspeicher dm;
    // Among the texts, "Miete" and "miete" differ only in case and "Benzin" occurs twice. The
    // result keeps one "Miete" and one "Benzin", drops the empty text, and is sorted.
    for (const char* t : {"Miete", "Benzin", "miete", "", "Benzin", "Apotheke"}) {
        TBuchungObject b{};
        b.daten.buchungstext = t;
        b.daten.bemerkung = "bar";
        dm.buchungen.Anfuegen(b);
    }
    dm.TextvorschlaegeNeu(true);
    EXPECT_EQ(std::vector<std::string>(dm.buchungstexte.begin(), dm.buchungstexte.end()),
              (std::vector<std::string>{"Apotheke", "Benzin", "Miete"}));
    // All six bookings share the remark "bar", so one remark remains.
    EXPECT_EQ(dm.bemerkungen.size(), 1u);
    // Passing false empties both suggestion sets instead of rebuilding them.
    dm.TextvorschlaegeNeu(false);
    EXPECT_TRUE(dm.buchungstexte.empty() && dm.bemerkungen.empty());
}

TEST(Datenspeicher, KennungEinerRegelmaessigenBuchung) {
    Datenspeicher dm;
    // Each identifier has four characters: a first byte from 48 to 127 and three digits from 100
    // to 999. Each must differ from those of the recurring bookings already added.
    for (int i = 0; i < 500; ++i) {
        const auto k = dm.NeueRgmKennung();
        ASSERT_TRUE(k);
        ASSERT_EQ(k->size(), 4u);
        ASSERT_GE(static_cast<unsigned char>((*k)[0]), 48);
        ASSERT_LE(static_cast<unsigned char>((*k)[0]), 127);
        const int zahl = std::stoi(k->substr(1));
        ASSERT_GE(zahl, 100);
        ASSERT_LE(zahl, 999);
        TBuchungObject r{};
        r.daten.nr = i;
        r.daten.kennung = *k;
        for (const auto& alt : dm.rgmbuchungen)
            ASSERT_NE(alt.daten.kennung, *k);
        dm.rgmbuchungen.Anfuegen(r);
    }
}

TEST(Datenspeicher, Initialisierer) {
    // Today is pinned for this scope, so the date that NeueBuchung puts in can be compared
    // exactly.
    const HeuteFestgelegt heute(*DatumAusTagen(12, 12, 2026));
    const auto b = NeueBuchung();
    EXPECT_EQ(b.datum, *DatumAusTagen(12, 12, 2026));
    EXPECT_EQ(b.brutto, "0");
    EXPECT_EQ(b.betrag5, "0,00000");
    EXPECT_TRUE(b.eingabeart1 && b.unbegrenzt);
    EXPECT_FALSE(b.auswahlliste.vorhanden());
    const auto f = NeuerFilter();
    // A new filter spans the widest amount range, from -999999999,99 to 999999999,99, so it
    // excludes no amount by default.
    EXPECT_EQ(f.brutto, "-999999999,99");
    EXPECT_EQ(f.betragbis, "999999999,99");
    EXPECT_EQ(f.rubrikenauswahl, -1);
    EXPECT_TRUE(f.auswahlliste.vorhanden());
    EXPECT_EQ(NeuesKonto().abgleichdatum, 0); // never reconciled
    // The default print setting 4 uses Arial, a left margin of 15 and the first five of its seven
    // options.
    const auto d = StandardDruckeinstellung(4);
    EXPECT_EQ(d.schriftart, "Arial");
    EXPECT_EQ(d.randlinks, 15);
    EXPECT_EQ(d.option, (std::array<bool, 7>{true, true, true, true, true, false, false}));
}

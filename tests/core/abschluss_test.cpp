// Year-end closing: what a new period keeps, the carried-over balances and the dialog's rules.

#include "auswertung_daten.h"
#include "schedule/termin.h"
#include "shell/abschluss.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {
TDatum D(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}
} // namespace

TEST(Abschluss, CarriesOverBalancesAndKeepsTheChosenLists) {
    HeuteFestlegen(D(15, 3, 2026));
    DatModul dm;
    const Haushalt h = AuswertungsHaushalt(dm);
    dm.buchungen.Leeren();
    // 100 + 50 income and a cancelled expense of 30; a transfer of 20 from Giro to Sparbuch
    Buchen(dm, D(1, 2, 2026), kEinnahme, h.giro, h.gehalt, "50");
    Buchen(dm, D(2, 2, 2026), kAusgabe, h.giro, h.miete, "30", nullptr, 0, 0, true);
    Buchen(dm, D(3, 2, 2026), kUmbuchung, h.giro, h.spar, "20");
    Buchen(dm, D(2, 1, 2026), kEinnahme, h.giro, h.gehalt, "2000");
    dm.buchungen.Bearbeiten(3).daten.kennung = "A123020126";
    AbschlussNeubeginn(dm, Uebernahme::Alle());
    EXPECT_TRUE(dm.buchungen.Leer());
    EXPECT_EQ(dm.konten.NachNr(h.giro)->daten.anfangsstand, 2130.0);
    EXPECT_EQ(dm.konten.NachNr(h.spar)->daten.anfangsstand, 70.0);
    EXPECT_EQ(dm.terminbuchungen.Anzahl(), 1u);
    // the salary of January was booked: the new period starts at February's
    const auto* gehalt = dm.rgmbuchungen.NachNr(11001);
    ASSERT_NE(gehalt, nullptr);
    EXPECT_EQ(gehalt->daten.naechstfaellig, "02.02.2026");
    EXPECT_EQ(NaechsteFaelligkeit(dm, gehalt->daten, true, gehalt->daten.datum), D(2, 2, 2026));
    EXPECT_EQ(dm.rgmbuchungen.NachNr(11003)->daten.naechstfaellig, ""); // no month ticked: none
    HeuteFestlegen(std::nullopt);
}

TEST(Abschluss, SwitchedOffListsAreEmptied) {
    DatModul dm;
    const Haushalt h = AuswertungsHaushalt(dm);
    const auto u = UebernahmeAusText("accounts,scheduled");
    ASSERT_TRUE(u);
    EXPECT_FALSE(UebernahmeAusText("accounts,unknown"));
    const bool mwst = dm.stammdaten.mwstaktiv;
    AbschlussNeubeginn(dm, *u);
    for (const auto& k : dm.konten) {
        EXPECT_GE(k.daten.art, kArtBestandskonto); // categories, the VAT ones included, are gone
        EXPECT_EQ(k.daten.anfangsstand, 0.0);
    }
    EXPECT_EQ(dm.konten.Anzahl(), 3u);
    EXPECT_EQ(dm.stammdaten.mwstkonto, 0);
    EXPECT_EQ(dm.stammdaten.mwstaktiv, mwst);
    EXPECT_TRUE(dm.kostenstellen.Leer() && dm.rgmbuchungen.Leer() && dm.textbausteine.Leer() &&
                dm.mwstsaetze.Leer());
    for (const auto& t : dm.terminbuchungen)
        EXPECT_EQ(t.daten.kstelle, 0);
    (void)h;
}

TEST(Abschluss, DialogRules) {
    using namespace uebernahme;
    AbschlussDialog d = AbschlussDialogOeffnen(true);
    EXPECT_EQ(d.art, UebernahmeArt::Alle);
    EXPECT_TRUE(d.haken[Anfangsstaende] && !d.aktiv[Anfangsstaende]);
    AbschlussArtWaehlen(d, UebernahmeArt::Keine);
    EXPECT_FALSE(d.haken[Konten] || d.aktiv[Konten]);
    EXPECT_FALSE(AbschlussErgebnis(d));
    AbschlussArtWaehlen(d, UebernahmeArt::Auswahl);
    EXPECT_TRUE(d.haken[Vorlagen] && d.aktiv[Vorlagen]);
    AbschlussHakenSetzen(d, Konten, false);
    EXPECT_FALSE(d.haken[Anfangsstaende] || d.aktiv[Anfangsstaende]);
    EXPECT_FALSE(d.haken[Vorlagen] || d.aktiv[Vorlagen] || d.aktiv[Filter]);
    AbschlussHakenSetzen(d, Anfangsstaende, true); // disabled: stays off
    EXPECT_FALSE(d.haken[Anfangsstaende]);
    AbschlussHakenSetzen(d, Konten, true);
    EXPECT_TRUE(d.aktiv[Vorlagen] && d.aktiv[Anfangsstaende]);
    EXPECT_FALSE(d.haken[Vorlagen]); // unchecked when disabled, not checked again
    const auto u = AbschlussErgebnis(d);
    ASSERT_TRUE(u);
    EXPECT_FALSE(u->schalter[Vorlagen]);
    EXPECT_TRUE(u->schalter[Rubriken]);
}

// Year-end closing: what a new period keeps, the carried-over balances and the dialog's rules.

#include "auswertung_daten.h"
#include "data/dateiformat.h"
#include "evaluations/salden.h"
#include "schedule/termin.h"
#include "shell/abschluss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace kontorix;
using namespace kontorix::test;

namespace {
TDatum D(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}
} // namespace

TEST(Abschluss, CarriesOverBalancesAndKeepsTheChosenLists) {
    const HeuteFestgelegt heute(D(15, 3, 2026));
    Datenspeicher dm;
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
}

TEST(Abschluss, SwitchedOffListsAreEmptied) {
    Datenspeicher dm;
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
    AbschlussDialog d = AbschlussDialogOeffnen(true, D(15, 3, 2026));
    EXPECT_EQ(d.art, UebernahmeArt::Alle);
    EXPECT_EQ(DatumText(d.stichtag), "31.12.2025");
    EXPECT_TRUE(d.stichtagAktiv);
    EXPECT_TRUE(d.haken[Anfangsstaende] && !d.aktiv[Anfangsstaende]);
    AbschlussArtWaehlen(d, UebernahmeArt::Keine);
    EXPECT_FALSE(d.haken[Konten] || d.aktiv[Konten] || d.stichtagAktiv);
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
    EXPECT_EQ(DatumText(u->stichtag), "31.12.2025");
}

TEST(Abschluss, StichtagVorschlagFolgtDemHalbjahr) {
    const std::pair<TDatum, TDatum> faelle[] = {
        {D(15, 3, 2026), D(31, 12, 2025)}, {D(30, 6, 2026), D(31, 12, 2025)},
        {D(1, 7, 2026), D(31, 12, 2026)},  {D(31, 12, 2026), D(31, 12, 2026)},
        {D(1, 1, 2027), D(31, 12, 2026)},
    };
    for (const auto& [heute, stichtag] : faelle)
        EXPECT_EQ(DatumText(StichtagVorschlag(heute)), DatumText(stichtag)) << DatumText(heute);
}

// Bookings after the cut-off date move into the new file with all their fields; the opening
// balances are those on the cut-off date, so that opening balances plus moved bookings give the old
// final balances, account by account.
TEST(Abschluss, BuchungenNachDemStichtagZiehenUm) {
    struct Fall {
        const char* name;
        TDatum stichtag;
        const char* keep; // the switches, as the command line names them
        bool stornoDanach;
        std::vector<TDatum> umgezogen; // dates of the bookings in the new file, in order
    };
    const TDatum neujahr = D(2, 1, 2026), transfer = D(15, 1, 2026), miete = D(20, 1, 2026);
    const Fall faelle[] = {
        // 31.12.2025 holds a booking: the day itself belongs to the closed period
        {"Stichtag mit Buchung", D(31, 12, 2025), "all", false, {neujahr, transfer, miete}},
        {"Tag davor", D(30, 12, 2025), "all", false, {D(31, 12, 2025), neujahr, transfer, miete}},
        {"Storno danach", D(31, 12, 2025), "all", true, {neujahr, transfer, miete, D(5, 1, 2026)}},
        {"Umbuchung am Stichtag", transfer, "all", false, {miete}},
        {"keine danach", D(31, 12, 2026), "all", false, {}},
        {"ohne Kostenstellen",
         D(30, 12, 2025),
         "accounts,categories,balances",
         false,
         {D(31, 12, 2025), neujahr, transfer, miete}},
        {"ohne Konten und Rubriken",
         D(30, 12, 2025),
         "masterdata,balances",
         false,
         {D(31, 12, 2025), neujahr, transfer, miete}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Datenspeicher dm;
        const Haushalt h = AuswertungsHaushalt(dm);
        if (f.stornoDanach)
            Buchen(dm, D(5, 1, 2026), kAusgabe, h.bar, h.benzin, "40", nullptr, 0, h.fahrzeug, true);
        std::vector<buchungstyp> vorher;
        for (const auto& b : dm.buchungen)
            vorher.push_back(b.daten);
        std::map<std::int32_t, Betragssumme> endstaende;
        const auto staende = KontenStaende(dm, 0, true);
        for (std::size_t i = 0; i < staende.size(); ++i)
            endstaende[dm.konten[i].daten.nr] = staende[i];

        auto u = UebernahmeAusText(f.keep);
        ASSERT_TRUE(u);
        u->stichtag = f.stichtag;
        EXPECT_EQ(BuchungenNachStichtag(dm, f.stichtag), f.umgezogen.size());
        AbschlussNeubeginn(dm, *u);

        ASSERT_EQ(dm.buchungen.Anzahl(), f.umgezogen.size());
        for (std::size_t i = 0; i < f.umgezogen.size(); ++i) {
            const buchungstyp& b = dm.buchungen[i].daten;
            EXPECT_EQ(DatumText(b.datum), DatumText(f.umgezogen[i]));
            const auto alt = std::find_if(vorher.begin(), vorher.end(),
                                          [&](const buchungstyp& v) { return v.nr == b.nr; });
            ASSERT_NE(alt, vorher.end()) << "a moved booking keeps its number";
            buchungstyp erwartet = *alt;
            if (!u->schalter[uebernahme::Kostenstellen]) erwartet.kstelle = 0;
            EXPECT_TRUE(b == erwartet) << "booking " << b.nr << " moves with all its fields";
            // what a moved booking books on is still there
            for (std::int32_t k : {b.konto1, b.konto2})
                EXPECT_NE(dm.konten.NachNr(k), nullptr) << "booking " << b.nr << " account " << k;
        }
        for (const auto& k : dm.konten)
            if (k.daten.obernr != 0) {
                EXPECT_NE(dm.konten.NachNr(k.daten.obernr), nullptr) << k.daten.name;
            }

        const auto neu = KontenStaende(dm, 0, true);
        for (std::size_t i = 0; i < neu.size(); ++i)
            if (dm.konten[i].daten.art >= kArtBestandskonto) {
                EXPECT_EQ(neu[i], endstaende[dm.konten[i].daten.nr]) << dm.konten[i].daten.name;
            }
    }
}

TEST(Abschluss, OhneKontenUndRubrikenBleibtNurWasUmgezogeneBuchungenBrauchen) {
    Datenspeicher dm;
    const Haushalt h = AuswertungsHaushalt(dm);
    auto u = UebernahmeAusText("masterdata");
    ASSERT_TRUE(u);
    u->stichtag = D(30, 12, 2025); // the 31.12. books petrol (a sub-category of "Auto") from cash
    AbschlussNeubeginn(dm, *u);
    for (std::int32_t nr : {h.giro, h.bar, h.spar, h.gehalt, h.miete, h.benzin, h.auto_})
        EXPECT_NE(dm.konten.NachNr(nr), nullptr) << nr;
    for (std::int32_t nr : {h.zinsen, h.werkstatt})
        EXPECT_EQ(dm.konten.NachNr(nr), nullptr) << nr;
    for (const auto& k : dm.konten)
        EXPECT_EQ(k.daten.anfangsstand, 0.0) << "no balances asked for";
}

// With no booking after the cut-off date the new file is, byte for byte, the one a closing without
// a cut-off date writes.
TEST(Abschluss, OhneBuchungDanachGleichtDerBisherigenDatei) {
    for (const char* keep : {"all", "accounts,categories,balances", "none"}) {
        Datenspeicher ohne, mit;
        AuswertungsHaushalt(ohne);
        AuswertungsHaushalt(mit);
        auto u = UebernahmeAusText(keep);
        ASSERT_TRUE(u);
        AbschlussNeubeginn(ohne, *u);
        u->stichtag = D(20, 1, 2026); // the last booking's day
        AbschlussNeubeginn(mit, *u);
        EXPECT_TRUE(DateiBytes(ohne) == DateiBytes(mit)) << keep;
    }
}

// The dialog says how many bookings move and what the opening balances become, as the boxes stand.
TEST(Abschluss, HinweisFolgtStichtagUndHaken) {
    Datenspeicher dm;
    AuswertungsHaushalt(dm);
    AbschlussDialog d = AbschlussDialogOeffnen(true, D(15, 3, 2026));
    EXPECT_EQ(AbschlussHinweis(dm, d), "3 Buchungen nach dem 31.12.2025 gehen in die neue Datei über. Die "
                                       "Anfangsbestände sind die Kontostände am 31.12.2025.");
    AbschlussArtWaehlen(d, UebernahmeArt::Auswahl);
    AbschlussHakenSetzen(d, uebernahme::Konten, false);
    d.stichtag = D(15, 1, 2026);
    EXPECT_EQ(AbschlussHinweis(dm, d),
              "Eine Buchung nach dem 15.01.2026 geht in die neue Datei über. Die Anfangsbestände der Konten "
              "werden 0.");
    d.stichtag = D(31, 1, 2026);
    EXPECT_TRUE(AbschlussHinweis(dm, d).starts_with("Nach dem 31.01.2026 liegt keine Buchung"));
    d.stichtag = 0;
    EXPECT_EQ(AbschlussHinweis(dm, d), "Bitte einen Stichtag im Format TT.MM.JJJJ eingeben.");
}

#include "bookings/buchungsoperationen.h"
#include "bookings/filterdaten.h"
#include "bookings/zeitraeume.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace kontorix;
using namespace kontorix::test;

namespace {

struct Filterdaten : ::testing::Test {
    void SetUp() override {
        // Pins today at 15.03.2024 so that forms showing today are predictable. TearDown releases
        // it with nullopt, so later tests see the real date.
        HeuteFestlegen(Datum(15, 3, 2024));
        dm.NeuerDatenbestand(false);
        giro = EintragAnlegen(dm, kArtBestandskonto, 0, "Giro", "GIRO");
        spar = EintragAnlegen(dm, kArtSparkonto, 0, "Spar", "SPAR");
        essen = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Essen", "ESS");
    }
    void TearDown() override { HeuteFestlegen(std::nullopt); }

    // The form of a new filter with a name, as the dialog shows it.
    Filterformular Formular() const {
        // Starts from the form of a fresh filter and adds a name, because a blank name is the
        // first thing FilterformularUebernehmen rejects.
        Filterformular e = FilterformularVon(dm, NeuerFilter());
        e.name = "Test";
        return e;
    }

    Datenspeicher dm;
    // Numbers of the three entries created in SetUp, used as account and category choices.
    std::int32_t giro = 0, spar = 0, essen = 0;
};

} // namespace

TEST_F(Filterdaten, FormularZeigtDenSatz) {
    buchungstyp f = NeuerFilter();
    f.name = "Urlaub";
    // Kind 5 is the free date range, so datum and endedatum are shown as the von and bis texts.
    f.zeitraumart = 5;
    f.datum = Datum(1, 7, 2023);
    f.endedatum = Datum(31, 8, 2023);
    f.nrvon = 7;
    f.brutto = "100";
    f.rubrikenauswahl = -4;
    f.auswahlliste.eintraege() = {std::to_string(essen)};
    f.stornoauswahl = 2;
    const Filterformular e = FilterformularVon(dm, f);
    EXPECT_EQ(e.von, "01.07.2023");
    EXPECT_EQ(e.bis, "31.08.2023");
    // Number bounds show zero-padded to four digits, and an upper bound left unset shows empty.
    EXPECT_EQ(e.nrVon, "0007");
    EXPECT_EQ(e.nrBis, "");
    EXPECT_EQ(e.betragVon, "100,00");
    // The upper amount bound from NeuerFilter shows as the maximum, with thousands dots.
    EXPECT_EQ(e.betragBis, "999.999.999,99");
    // The stored choice -4 shows as kind 3 with transfers ticked. The case "Storno grau" below
    // maps the other way: kind 2 without transfers becomes 3.
    EXPECT_EQ(e.rubrikenart, 3);
    EXPECT_TRUE(e.umbuchungen);
    // The selection list keeps numbers as strings, and the form turns them back into numbers.
    EXPECT_EQ(e.gewaehlt, std::vector<std::int32_t>{essen});
    EXPECT_EQ(e.storno, 2);
    // Other kinds show today in the free-range fields.
    EXPECT_EQ(FilterformularVon(dm, NeuerFilter()).von, "15.03.2024");
}

TEST_F(Filterdaten, UebernahmeRichtetBereicheUndVorgaben) {
    struct Fall {
        const char* was;
        void (*eingabe)(Filterformular&);
        void (*pruefen)(const buchungstyp&);
    };
    // Each case starts from Formular(), edits the form, takes it over into a fresh NeuerFilter and
    // must come back without error. Its check then shows how the ranges were normalised.
    const Fall faelle[] = {
        {"Betrag bis leer",
         [](Filterformular& e) {
             e.betragVon = "100";
             e.betragBis = "";
         },
         [](const buchungstyp& f) {
             EXPECT_EQ(f.brutto.str(), "100");
             // An empty upper bound becomes the maximum, stored without thousands dots.
             EXPECT_EQ(f.betragbis.str(), "999999999,99");
         }},
        {"Betrag von leer",
         [](Filterformular& e) {
             e.betragVon = "";
             e.betragBis = "1.250,5";
         },
         [](const buchungstyp& f) {
             EXPECT_EQ(f.brutto.str(), "0,00");
             // The thousands dot is dropped from the stored text while the typed decimals stay as
             // they are: 1.250,5 is kept as 1250,5, not padded.
             EXPECT_EQ(f.betragbis.str(), "1250,5");
         }},
        {"Beträge vertauscht",
         [](Filterformular& e) {
             e.betragVon = "50";
             e.betragBis = "-20";
         },
         [](const buchungstyp& f) {
             // Bounds entered the wrong way round are swapped: 50 and -20 become -20 to 50.
             EXPECT_EQ(f.brutto.str(), "-20");
             EXPECT_EQ(f.betragbis.str(), "50");
         }},
        {"Nummern vertauscht",
         [](Filterformular& e) {
             e.nrVon = "9";
             e.nrBis = "3";
         },
         [](const buchungstyp& f) {
             EXPECT_EQ(f.nrvon, 3);
             EXPECT_EQ(f.nrbis, 9);
         }},
        {"Nummer ab 5 offen",
         [](Filterformular& e) {
             e.nrVon = "5";
             e.nrBis = "";
         },
         [](const buchungstyp& f) {
             EXPECT_EQ(f.nrvon, 5);
             EXPECT_EQ(f.nrbis, 0);
         }},
        {"Datum vertauscht",
         [](Filterformular& e) {
             e.zeitraumart = 5;
             e.von = "31.12.2023";
             // The short form 1.1.2023 is accepted, and the later of the two dates is moved to
             // endedatum.
             e.bis = "1.1.2023";
         },
         [](const buchungstyp& f) {
             EXPECT_EQ(f.datum, Datum(1, 1, 2023));
             EXPECT_EQ(f.endedatum, Datum(31, 12, 2023));
         }},
        {"Monat wählen",
         [](Filterformular& e) {
             e.zeitraumart = 4;
             e.monat = Datum(17, 2, 2024);
         },
         [](const buchungstyp& f) {
             // Any day of the chosen month is stored as the first of that month, with no end date.
             // A chosen year likewise becomes 1 January.
             EXPECT_EQ(f.datum, Datum(1, 2, 2024));
             EXPECT_EQ(f.endedatum, 0);
         }},
        {"Jahr wählen",
         [](Filterformular& e) {
             e.zeitraumart = 3;
             e.jahr = 2022;
         },
         [](const buchungstyp& f) {
             EXPECT_EQ(f.datum, Datum(1, 1, 2022));
             EXPECT_EQ(f.endedatum, 0);
         }},
        {"Aktuelles Jahr", [](Filterformular& e) { e.zeitraumart = 1; },
         [](const buchungstyp& f) {
             // The current-year kind stores no dates at all.
             EXPECT_EQ(f.datum, 0);
             EXPECT_EQ(f.endedatum, 0);
         }},
        {"Storno grau",
         [](Filterformular& e) {
             e.storno = 0;
             e.umbuchungen = false;
             e.rubrikenart = 2;
         },
         [](const buchungstyp& f) {
             // Storno choice 0 is kept as is, and kind 2 without transfers is stored as 3.
             EXPECT_EQ(f.stornoauswahl, 0);
             EXPECT_EQ(f.rubrikenauswahl, 3);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Filterformular e = Formular();
        fall.eingabe(e);
        buchungstyp f = NeuerFilter();
        // nullopt means the form was accepted; f is checked only after the take-over has written
        // to it.
        EXPECT_EQ(FilterformularUebernehmen(dm, e, f), std::nullopt);
        fall.pruefen(f);
    }
}

TEST_F(Filterdaten, AuswahllisteFolgtDenHakenUnabhaengigVonDenGruppen) {
    Filterformular e = Formular();
    // The ticked entries decide the selection list whatever group is chosen, while kontenauswahl
    // still takes the group.
    e.kontenart = 1; // the group says current accounts, the ticks decide the list
    e.gewaehlt = {essen, spar};
    buchungstyp f = NeuerFilter();
    ASSERT_EQ(FilterformularUebernehmen(dm, e, f), std::nullopt);
    // The list comes back as the savings account, then the category, not in ticking order, and
    // reading the filter back gives the same order.
    EXPECT_EQ(f.auswahlliste.eintraege(),
              (std::vector<std::string>{std::to_string(spar), std::to_string(essen)}));
    EXPECT_EQ(f.kontenauswahl, 1);
    // Read back, the ticks come back.
    EXPECT_EQ(FilterformularVon(dm, f).gewaehlt, (std::vector<std::int32_t>{spar, essen}));
}

// f is reused across the three attempts. A blank name fails before anything is written, so the
// text stays empty, while a missing start date under kind 5 is reported only after the other
// fields are stored.
TEST_F(Filterdaten, FehlerInDerReihenfolgeDesDialogs) {
    using Feld = FilterFehler::Feld;
    Filterformular e = Formular();
    // Spaces alone count as an empty name.
    e.name = "  ";
    e.text = "nicht übernommen";
    buchungstyp f = NeuerFilter();
    EXPECT_EQ(FilterformularUebernehmen(dm, e, f),
              (FilterFehler{"Bezeichnung darf nicht leer sein!", Feld::Name}));
    EXPECT_EQ(f.buchungstext.str(), "");

    e = Formular();
    e.zeitraumart = 5;
    e.von = "";
    e.text = "Miete*";
    EXPECT_EQ(FilterformularUebernehmen(dm, e, f), (FilterFehler{"Datum darf nicht leer sein!", Feld::Von}));
    EXPECT_EQ(f.buchungstext.str(), "Miete*"); // the other fields are stored all the same

    e = Formular();
    // Two decimal commas make the upper amount unreadable, and the error names that field.
    e.betragBis = "12,3,4";
    EXPECT_EQ(FilterformularUebernehmen(dm, e, f), (FilterFehler{"Ungültiger Betrag!", Feld::BetragBis}));
}

TEST_F(Filterdaten, ZeilenDerFilterliste) {
    buchungstyp f = NeuerFilter();
    f.name = "A";
    // The list reads as the dialog: the period by its name, an open amount bound as nothing.
    EXPECT_EQ(FilterZeile(f),
              (std::array<std::string, kFilterSpalten>{"A", "Gesamter Zeitraum", "", "", "Alle Konten",
                                                       "Alle Rubriken", "", "", "", ""}));
    // Each tuple holds a lower bound, an upper bound and the two expected texts. Amounts get two
    // decimals and thousands dots, the extreme values -999999999,99 and 999999999,99 show empty,
    // and 0 shows as 0,00.
    for (const auto& [von, bis, vonText, bisText] :
         {std::tuple{"10,5", "1249,95", "10,50", "1.249,95"}, std::tuple{"-999999999,99", "0", "", "0,00"},
          std::tuple{"-20", "999999999,99", "-20,00", ""}}) {
        buchungstyp g = f;
        g.brutto = von;
        g.betragbis = bis;
        EXPECT_EQ(FilterZeile(g)[2], vonText) << von;
        EXPECT_EQ(FilterZeile(g)[3], bisText) << bis;
    }
    f.zeitraumart = 4;
    f.datum = Datum(1, 3, 2024);
    f.kontenauswahl = 3;
    f.rubrikenauswahl = -3;
    f.nrvon = 5;
    f.belegnr = "A";
    // The month kind shows the abbreviated month name and the year.
    EXPECT_EQ(FilterZeile(f)[1], "Mär 2024");
    // Account choice 3 is the free selection, and category choice -3 shows as Ausgaben.
    EXPECT_EQ(FilterZeile(f)[4], "Freie Wahl");
    EXPECT_EQ(FilterZeile(f)[5], "Ausgaben");
    // The number column joins both bounds with a dash, so an unset upper bound shows as 5-0. The
    // voucher column does the same with an empty upper text.
    EXPECT_EQ(FilterZeile(f)[6], "5-0");
    EXPECT_EQ(FilterZeile(f)[7], "A-");
    f.zeitraumart = 5;
    f.endedatum = Datum(31, 3, 2024);
    EXPECT_EQ(FilterZeile(f)[1], "01.03.2024-31.03.2024");
    // The second print line joins its fields with |, and the empty ones keep their place.
    EXPECT_EQ(FilterDruckzeilen(f)[1], "|||Ausgaben|A-|");
}

TEST_F(Filterdaten, NamenUndGrenze) {
    buchungstyp f = NeuerFilter();
    f.name = "Urlaub";
    const std::int32_t nr = *EintragAnfuegen(dm, Buchungsliste::Filter, f);
    // Names compare ignoring case, and the filter with the given number is skipped, so a filter
    // may keep its own name.
    EXPECT_TRUE(FilterNameVergeben(dm, "URLAUB", 0, false));
    EXPECT_FALSE(FilterNameVergeben(dm, "urlaub", nr, false)); // its own name
    EXPECT_FALSE(FilterNameVergeben(dm, "[buchungen suchen]", 0, false));
    // The bracketed name counts as taken only when the last argument is true.
    EXPECT_TRUE(FilterNameVergeben(dm, "[buchungen suchen]", 0, true));

    // With nothing selected the state reports a new filter. With the first filter selected, the
    // first three buttons are on.
    EXPECT_TRUE(FilterZustand(dm, std::nullopt).neu);
    EXPECT_EQ(FilterZustand(dm, 0), (FilterKnoepfe{true, true, true, false, false, ""}));
    // Filling the list up to kFilterGrenze turns every button off and sets the limit message.
    while (dm.filter.Anzahl() < kFilterGrenze)
        EintragAnfuegen(dm, Buchungsliste::Filter, NeuerFilter());
    EXPECT_EQ(FilterZustand(dm, std::nullopt),
              (FilterKnoepfe{false, false, false, false, false, kFilterGrenzMeldung}));
}

TEST_F(Filterdaten, BuchungenEinesFiltersNachName) {
    // Two bookings to the same category, one from the current account and one from the savings
    // account. The filter named Giro freely selects only the current account.
    BuchungEintragen(dm, 1, Datum(2, 3, 2024), kAusgabe, giro, essen, "12,50", "Bäcker");
    BuchungEintragen(dm, 2, Datum(3, 3, 2024), kAusgabe, spar, essen, "99", "Markt");
    buchungstyp f = NeuerFilter();
    f.name = "Giro";
    f.kontenauswahl = 3;
    f.auswahlliste.eintraege() = {std::to_string(giro)};
    EintragAnfuegen(dm, Buchungsliste::Filter, f);
    // The name is found ignoring case, and the result holds booking positions, here 0 for the
    // first booking. An unknown name gives nullopt, not an empty list.
    EXPECT_EQ(FilterBuchungen(dm, "giro"), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(FilterBuchungen(dm, "fehlt"), std::nullopt);
}

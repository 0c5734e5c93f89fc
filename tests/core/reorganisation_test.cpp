/*
 * Tests for moving expense categories within a tree two levels deep, and for moving marked
 * bookings from one category to another. The fixture builds two accounts, seven categories and
 * five bookings, and counts change notifications. RubrikAuswahlFuer captures a source category and
 * a mode. RubrikAuswahlBaum lists the targets on offer and RubrikZielPruefen judges a target with
 * a message. RubrikZielBestaetigen asks through Antworten, while BuchungenVerschieben and
 * RubrikVerschieben carry out the move.
 */
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/rubrikenorganisation.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Short names for the two modes: moving the category itself, or moving its bookings.
constexpr auto kRubrik = Organisationsmodus::RubrikVerschieben;
constexpr auto kBuchungen = Organisationsmodus::BuchungenVerschieben;

// Expenses: Auto (Benzin, Werkstatt), Wohnen (Miete), Freizeit (leaf), Urlaub (leaf, with a booking);
// the VAT system categories stand first in the list.
struct Reorganisation : ::testing::Test {
    Datenspeicher dm;
    // Supplies prepared answers in order and records each question that is asked.
    Antworten antworten;
    std::int32_t giro = 0, spar = 0, auto_ = 0, benzin = 0, werkstatt = 0, wohnen = 0, miete = 0,
                 freizeit = 0, urlaub = 0;
    // Counts change events. The observer is added last in SetUp, so building the fixture counts
    // nothing.
    int meldungen = 0;

    std::int32_t eintrag(std::int32_t art, std::int32_t ober, const char* name, const char* abk) {
        return EintragAnlegen(dm, art, ober, name, abk);
    }
    // Appends a new booking with the given nr, konto1 and konto2.
    void buchen(std::int32_t nr, std::int32_t k1, std::int32_t k2) {
        TBuchungObject b{NeueBuchung()};
        b.daten.nr = nr;
        b.daten.konto1 = k1;
        b.daten.konto2 = k2;
        dm.buchungen.Anfuegen(b);
    }
    void SetUp() override {
        // The random source is seeded before NeuerDatenbestand, so each run builds the same data
        // set.
        dm.zufall.Saat(5);
        dm.NeuerDatenbestand(true);
        giro = eintrag(kArtBestandskonto, 0, "Girokonto", "GIRO");
        spar = eintrag(kArtSparkonto, 0, "Sparbuch", "SPAR");
        auto_ = eintrag(kArtAusgabeRubrik, 0, "Auto", "AUTO");
        benzin = eintrag(kArtAusgabeRubrik, auto_, "Benzin", "BENZ");
        werkstatt = eintrag(kArtAusgabeRubrik, auto_, "Werkstatt", "WERK");
        wohnen = eintrag(kArtAusgabeRubrik, 0, "Wohnen", "WOHN");
        miete = eintrag(kArtAusgabeRubrik, wohnen, "Miete", "MIET");
        freizeit = eintrag(kArtAusgabeRubrik, 0, "Freizeit", "FREI");
        urlaub = eintrag(kArtAusgabeRubrik, 0, "Urlaub", "URL");
        // Bookings 1 to 3 use Benzin, 4 runs from Giro to Sparbuch, and 5 makes Urlaub a main
        // category that has bookings.
        buchen(1, giro, benzin);
        buchen(2, giro, benzin);
        buchen(3, giro, benzin);
        buchen(4, giro, spar);
        buchen(5, giro, urlaub);
        dm.BeobachterHinzufuegen([this](const Aenderungsereignis&) { ++meldungen; });
    }
};

} // namespace

TEST_F(Reorganisation, AuswahlbaumJeModus) {
    using K = RubrikAuswahlKnoten;
    // In category mode the tree offers the "Ausgaben" root (nr 0, level 0) and the main categories
    // at level 1 only. The VAT system categories do not appear.
    const auto baum1 = RubrikAuswahlBaum(dm, RubrikAuswahlFuer(dm, benzin, kRubrik));
    EXPECT_EQ(baum1, (std::vector<K>{{0, 0, "Ausgaben"},
                                     {auto_, 1, "[AUTO] Auto"},
                                     {wohnen, 1, "[WOHN] Wohnen"},
                                     {freizeit, 1, "[FREI] Freizeit"},
                                     {urlaub, 1, "[URL] Urlaub"}}));
    const auto baum2 = RubrikAuswahlBaum(dm, RubrikAuswahlFuer(dm, benzin, kBuchungen));
    // Booking mode adds the sub-categories at level 2: the root, Auto, Benzin, Werkstatt, Wohnen,
    // Miete, Freizeit and Urlaub, 8 nodes in all.
    ASSERT_EQ(baum2.size(), 8u);
    EXPECT_EQ(baum2[2], (K{benzin, 2, "[BENZ] Benzin"}));
    EXPECT_EQ(baum2[5], (K{miete, 2, "[MIET] Miete"}));
    // The exact spacing is pinned: one space around the first backslash and two around the one
    // before a sub-category.
    EXPECT_EQ(RubrikAuswahlAlt(dm, RubrikAuswahlFuer(dm, benzin, kBuchungen)),
              "Alt: Ausgaben \\ Auto  \\  Benzin");
}

TEST_F(Reorganisation, ZieleBeimVerschiebenEinerRubrik) {
    struct Fall {
        std::int32_t rubrik, ziel;
        RubrikZielPruefung erwartet;
    };
    // A sub-category may go under another main category or to the top level, but not under one
    // with bookings or under its current parent. A main category may not go to 0, its own parent
    // level. Sub-categories, system categories and accounts are not offered.
    const Fall faelle[] = {
        {benzin, wohnen, {true, "Neu: Ausgaben \\ Wohnen \\ Benzin"}},
        {benzin, freizeit, {true, "Neu: Ausgaben \\ Freizeit \\ Benzin"}},
        {benzin, 0, {true, "Neu: Ausgaben \\ Benzin"}}, // a sub-category to the top level
        {benzin, urlaub, {false, "Auswahl nicht möglich. Rubrik hat bereits Buchungen."}},
        {benzin, auto_, {false, "Auswahl nicht möglich. Zielrubrik  mit aktueller Oberrubrik identisch"}},
        {freizeit, freizeit, {false, "Auswahl nicht möglich. Zielrubrik  mit aktueller Rubrik identisch"}},
        {freizeit, 0, {false, "Auswahl nicht möglich. Zielrubrik  mit aktueller Oberrubrik identisch"}},
        {freizeit, wohnen, {true, "Neu: Ausgaben \\ Wohnen \\ Freizeit"}},
        // A main category with sub-categories would become a third level.
        {wohnen, freizeit, {false, "Auswahl nicht möglich. Rubrik hat Unterrubriken."}},
        // Targets the tree does not offer.
        {benzin, miete, {false, "Auswahl nicht möglich. Bitte andere Rubrik wählen."}},
        {benzin, dm.stammdaten.vorsteuerkonto, {false, "Auswahl nicht möglich. Bitte andere Rubrik wählen."}},
        {benzin, giro, {false, "Auswahl nicht möglich. Bitte andere Rubrik wählen."}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(RubrikZielPruefen(dm, RubrikAuswahlFuer(dm, f.rubrik, kRubrik), f.ziel), f.erwartet)
            << KontoName(dm, f.rubrik) << " -> " << KontoName(dm, f.ziel);

    // Used and identical at once: the later rule wins.
    buchen(6, giro, freizeit);
    // Freizeit now has a booking and is its own target, and the identity message is expected.
    EXPECT_EQ(RubrikZielPruefen(dm, RubrikAuswahlFuer(dm, freizeit, kRubrik), freizeit).hinweis,
              "Auswahl nicht möglich. Zielrubrik  mit aktueller Rubrik identisch");
}

TEST_F(Reorganisation, ZieleBeimVerschiebenVonBuchungen) {
    struct Fall {
        std::int32_t ziel;
        RubrikZielPruefung erwartet;
    };
    // A leaf is a valid target, with or without bookings. A main category with sub-categories asks
    // for a sub-category instead, and the source itself and the root are refused.
    const Fall faelle[] = {
        {werkstatt, {true, "Neu: Ausgaben \\ Auto  \\  Werkstatt"}},
        {freizeit, {true, "Neu: Ausgaben \\ Freizeit"}},
        {urlaub, {true, "Neu: Ausgaben \\ Urlaub"}},
        {wohnen, {false, "Auswahl nicht möglich. Unterrubriken vorhanden. Wählen Sie eine Unterrubrik."}},
        {auto_, {false, "Auswahl nicht möglich. Unterrubriken vorhanden. Wählen Sie eine Unterrubrik."}},
        {benzin, {false, "Auswahl nicht möglich. Zielrubrik  mit aktueller Rubrik identisch"}},
        {0, {false, "Auswahl nicht möglich. Bitte andere Rubrik wählen."}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(RubrikZielPruefen(dm, RubrikAuswahlFuer(dm, benzin, kBuchungen), f.ziel), f.erwartet)
            << KontoName(dm, f.ziel);
}

TEST_F(Reorganisation, FragenDerAuswahl) {
    // Answers are used in order: the first question gets Nein and returns false, the second gets
    // Ja. Wohnen fails the check, so no third question is asked and only two messages are
    // recorded.
    antworten.antworten = {mrNein, mrJa};
    const auto a = RubrikAuswahlFuer(dm, benzin, kBuchungen);
    EXPECT_FALSE(RubrikZielBestaetigen(dm, antworten, a, werkstatt));
    EXPECT_TRUE(RubrikZielBestaetigen(dm, antworten, RubrikAuswahlFuer(dm, benzin, kRubrik), 0));
    EXPECT_FALSE(RubrikZielBestaetigen(dm, antworten, a, wohnen)); // not allowed: not asked
    ASSERT_EQ(antworten.meldungen.size(), 2u);
    const Meldungsanfrage& m2 = antworten.meldungen[0];
    EXPECT_EQ(m2.typ, MeldungsTyp::Eigen);
    EXPECT_EQ(m2.knoepfe, knopf::Ja | knopf::Nein);
    EXPECT_EQ(m2.haken, "");
    EXPECT_EQ(m2.titel, "Buchungen verschieben");
    // Line breaks in the question are single '\r' characters.
    EXPECT_EQ(m2.text, "Sollen wirklich alle ausgewählten Buchungen auf die neue Rubrik \r"
                       "Ausgaben \\ Auto  \\  Werkstatt\r umgebucht werden?");
    EXPECT_EQ(antworten.meldungen[1].titel, "Rubriken verschieben");
    EXPECT_EQ(antworten.meldungen[1].text,
              "Soll die ausgewählte Rubrik wirklich als Unterrubrik in die Rubrik \r"
              "Ausgaben \\ Benzin\rverschoben werden?");
}

TEST_F(Reorganisation, MarkierteBuchungenWechselnDieRubrik) {
    const auto a = RubrikAuswahlFuer(dm, benzin, kBuchungen);
    // Only 1 and 3 sit on Benzin and move. 4 runs to Sparbuch, 99 matches nothing, and 2 is not
    // marked.
    const std::int32_t markiert[] = {1, 3, 4, 99}; // 4 is a transfer, 99 does not exist
    EXPECT_EQ(BuchungenVerschieben(dm, a, markiert, werkstatt), 2u);
    EXPECT_EQ(dm.buchungen[0].daten.konto2, werkstatt);
    EXPECT_EQ(dm.buchungen[1].daten.konto2, benzin);
    EXPECT_EQ(dm.buchungen[2].daten.konto2, werkstatt);
    EXPECT_EQ(dm.buchungen[3].daten.konto2, spar);
    // The whole batch sends one notification.
    EXPECT_EQ(meldungen, 1);

    // Refused targets move nothing.
    const std::int32_t zwei[] = {2};
    // Refused targets return 0 and send no notification.
    EXPECT_EQ(BuchungenVerschieben(dm, a, zwei, auto_), 0u);
    EXPECT_EQ(BuchungenVerschieben(dm, a, zwei, 0), 0u);
    EXPECT_EQ(dm.buchungen[1].daten.konto2, benzin);
    EXPECT_EQ(meldungen, 1);
}

TEST_F(Reorganisation, UnterrubrikWirdHauptrubrik) {
    const auto a = RubrikAuswahlFuer(dm, werkstatt, kRubrik);
    // Werkstatt becomes a main category: parent 0, one notification, and it is placed right after
    // Benzin, at the end of Auto's old block, and before Wohnen.
    ASSERT_TRUE(RubrikVerschieben(dm, a, 0));
    EXPECT_EQ(KontoVater(dm, werkstatt), 0);
    EXPECT_EQ(KontoPfadMitGruppe(dm, werkstatt, kArtAusgabeRubrik), "Ausgaben \\ Werkstatt");
    EXPECT_EQ(meldungen, 1);
    // It now follows its old parent's block instead of standing inside it.
    EXPECT_EQ(KontoIndex(dm, werkstatt), KontoIndex(dm, benzin) + 1);
    EXPECT_EQ(KontoIndex(dm, wohnen), KontoIndex(dm, werkstatt) + 1);
    // Now a main category: the top level is its own parent and refused.
    EXPECT_FALSE(RubrikVerschieben(dm, RubrikAuswahlFuer(dm, werkstatt, kRubrik), 0));
}

TEST_F(Reorganisation, RubrikUnterEineSpaetereHauptrubrik) {
    // Urlaub has a booking and takes no sub-category; Wohnen does.
    EXPECT_FALSE(RubrikVerschieben(dm, RubrikAuswahlFuer(dm, freizeit, kRubrik), urlaub));
    EXPECT_EQ(meldungen, 0);
    ASSERT_TRUE(RubrikVerschieben(dm, RubrikAuswahlFuer(dm, freizeit, kRubrik), wohnen));
    EXPECT_EQ(KontoIndex(dm, freizeit), KontoIndex(dm, miete) + 1);

    // Benzin goes under Kino, appended behind it: the parent must stay ahead of its sub-categories.
    ASSERT_TRUE(RubrikVerschieben(dm, RubrikAuswahlFuer(dm, miete, kRubrik), 0));
    const std::int32_t kino = eintrag(kArtAusgabeRubrik, 0, "Kino", "KINO");
    ASSERT_TRUE(RubrikVerschieben(dm, RubrikAuswahlFuer(dm, benzin, kRubrik), kino));
    EXPECT_EQ(KontoIndex(dm, benzin), KontoIndex(dm, kino) + 1);
    EXPECT_EQ(KontoPfad(dm, benzin), "Kino  \\  Benzin");
    // The bookings stay on the category.
    EXPECT_EQ(KontoVerwendung(dm, benzin).buchungen, 3);
    // The last entry of this category list is the moved Benzin.
    EXPECT_EQ(RubrikenListe(dm, kArtAusgabeRubrik, false, false, false, true).back().nr, benzin);
}

TEST_F(Reorganisation, HauptrubrikMitBuchungenBekommtKeineUnterrubrik) {
    // Urlaub holds booking 5, so it cannot take a sub-category and Benzin stays under Auto.
    EXPECT_FALSE(UnterrubrikMoeglich(dm, urlaub));
    EXPECT_FALSE(RubrikVerschieben(dm, RubrikAuswahlFuer(dm, benzin, kRubrik), urlaub));
    EXPECT_EQ(KontoVater(dm, benzin), auto_);
    // A system category is never reorganised.
    const std::int32_t vorst = dm.stammdaten.vorsteuerkonto;
    EXPECT_FALSE(RubrikZielPruefen(dm, RubrikAuswahlFuer(dm, vorst, kRubrik), freizeit).ok);
}

TEST(Reorganisationsfuss, MarkiertText) {
    // Zero of zero gives a fixed text; otherwise the text reads "marked of total".
    EXPECT_EQ(MarkiertText(0, 0), "Keine Buchungen vorhanden");
    EXPECT_EQ(MarkiertText(2, 17), "2 von 17 markiert");
}

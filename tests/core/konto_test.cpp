/*
 * Checks the lookup and editing helpers behind the chart of accounts against a small fixed chart:
 * path texts and reverse path lookup, number-based queries, abbreviation search with kind rules
 * and prefix fallback, usage counts, the account and category pick lists, the sub-category rule,
 * the usage footer, deletion and input checks. Every test starts from the fixture list, whose four
 * system categories come first, followed by the entries in creation order. The observer counts
 * change events, so tests can show that refused or cancelled actions change nothing while a
 * deletion sends one event.
 */
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// A chart with the four system categories, two accounts (savings first in the list), an income
// category, an expense category with two sub-categories and one without.
struct Kontenplan : ::testing::Test {
    Datenspeicher dm;
    // Entry numbers from EintragAnlegen; the list holds the entries in creation order after the
    // system categories.
    std::int32_t spar = 0, giro = 0, gehalt = 0, auto_ = 0, benzin = 0, werkstatt = 0, wohnen = 0;
    int meldungen = 0;

    void SetUp() override {
        dm.zufall.Saat(7);
        // With true the four system categories fill list indices 0 to 3, which is why Girokonto
        // sits at index 5.
        dm.NeuerDatenbestand(true);
        spar = EintragAnlegen(dm, kArtSparkonto, 0, "Tagesgeld", "SPAR");
        giro = EintragAnlegen(dm, kArtBestandskonto, 0, "Girokonto", "GIRO");
        gehalt = EintragAnlegen(dm, kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
        auto_ = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Auto", "AUTO");
        benzin = EintragAnlegen(dm, kArtAusgabeRubrik, auto_, "Benzin", "BENZ");
        werkstatt = EintragAnlegen(dm, kArtAusgabeRubrik, auto_, "Werkstatt", "WERK");
        wohnen = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Wohnen", "WOHN");
        // Added last, so events from building the fixture are not counted.
        dm.BeobachterHinzufuegen([this](const Aenderungsereignis&) { ++meldungen; });
    }
};

} // namespace

TEST_F(Kontenplan, NachschlagenNachNummer) {
    // Sub-category paths join parent and name with two spaces around the backslash, the group
    // prefix uses one; number 0 gives the group alone and an unknown number an empty path.
    EXPECT_EQ(KontoPfad(dm, benzin), "Auto  \\  Benzin");
    EXPECT_EQ(KontoPfad(dm, auto_), "Auto");
    EXPECT_EQ(KontoPfad(dm, -5555), "");
    EXPECT_EQ(KontoPfadMitGruppe(dm, benzin, kArtAusgabeRubrik), "Ausgaben \\ Auto  \\  Benzin");
    EXPECT_EQ(KontoPfadMitGruppe(dm, giro, kArtBestandskonto), "Bestandskonto \\ Girokonto");
    EXPECT_EQ(KontoPfadMitGruppe(dm, 0, kArtSparkonto), "Sparkonto");
    // The income group's label comes from stammdaten, not a fixed text.
    dm.stammdaten.einnahmenname = "Erträge";
    EXPECT_EQ(KontoPfadMitGruppe(dm, gehalt, kArtEinnahmeRubrik), "Erträge \\ Gehalt");

    // Index and kind lookups return -1 for unknown numbers, while KontoVater returns 0 both for
    // top-level and for unknown entries.
    EXPECT_EQ(KontoIndex(dm, giro), 5);
    EXPECT_EQ(KontoIndex(dm, -5555), -1);
    EXPECT_EQ(KontoArt(dm, spar), kArtSparkonto);
    EXPECT_EQ(KontoArt(dm, 0), -1);
    EXPECT_EQ(KontoName(dm, werkstatt), "Werkstatt");
    EXPECT_EQ(KontoAbk(dm, werkstatt), "WERK");
    EXPECT_EQ(KontoAbk(dm, -5555), "");
    EXPECT_EQ(KontoVater(dm, benzin), auto_);
    EXPECT_EQ(KontoVater(dm, auto_), 0);
    EXPECT_EQ(KontoVater(dm, -5555), 0);
    EXPECT_TRUE(KontoIstSystem(dm, dm.stammdaten.mwstkonto));
    EXPECT_FALSE(KontoIstSystem(dm, giro));
    EXPECT_FALSE(KontoIstSystem(dm, -5555));
    EXPECT_TRUE(KontoIstArt(dm, giro, kArtBestandskonto));
    EXPECT_FALSE(KontoIstArt(dm, giro, kArtSparkonto));
    EXPECT_FALSE(KontoIstArt(dm, -5555, -1));
    // ErstesUnterkonto returns -1 when the entry has no child.
    EXPECT_EQ(ErstesUnterkonto(dm, auto_), benzin);
    EXPECT_EQ(ErstesUnterkonto(dm, wohnen), -1);

    // Only Benzin gets its own rate; Wohnen and an unknown number fall back to the passed default.
    dm.konten.Bearbeiten(static_cast<std::size_t>(KontoIndex(dm, benzin))).daten.standardmwst = "19,0";
    EXPECT_EQ(KontoStandardSatz(dm, benzin, "7,0"), "19,0");
    EXPECT_EQ(KontoStandardSatz(dm, wohnen, "7,0"), "7,0");
    EXPECT_EQ(KontoStandardSatz(dm, -5555, "7,0"), "7,0");
}

TEST_F(Kontenplan, PfadAuchWennDerVaterHinterDerUnterrubrikSteht) {
    // A file may list a sub-category ahead of its parent; the path must still name the parent.
    dm.konten.Verschieben(static_cast<std::size_t>(KontoIndex(dm, auto_)), dm.konten.Anzahl() - 1);
    EXPECT_EQ(KontoPfad(dm, benzin), "Auto  \\  Benzin");
    EXPECT_EQ(KontoNachPfad(dm, "Auto  \\  Benzin"), benzin);
}

TEST_F(Kontenplan, NachPfadFindetAbkuerzungOderPfadOhneGrossKlein) {
    // An umlaut in name and abbreviation checks that case is ignored beyond ASCII.
    const std::int32_t aerger = EintragAnlegen(dm, kArtAusgabeRubrik, wohnen, "Ärger", "ÄRG");
    struct Fall {
        const char* text;
        std::int32_t erwartet;
    };
    // Matches are whole paths with the two-space separators or abbreviations, both ignoring case;
    // a sub-category's bare name, a single-space separator or trailing extra text find nothing.
    const Fall faelle[] = {
        {"auto  \\  benzin", benzin},  {"BENZ", benzin},    {"benz", benzin}, {"Auto", auto_},
        {"wohnen  \\  ärger", aerger}, {"äRG", aerger},     {"Benzin", -1},   {"Auto \\ Benzin", -1},
        {"Auto  \\  Benzinx", -1},     {"girokonto", giro},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KontoNachPfad(dm, f.text), f.erwartet) << f.text;
    // The system category "UvFA" has an empty name; an empty import column must not find it.
    EXPECT_EQ(KontoNachPfad(dm, ""), -1);
}

TEST_F(Kontenplan, NachAbkuerzungMitArtregelUndPraefixen) {
    // A second GIRO further down the list, of another kind: the first in list order wins.
    const std::int32_t giro2 = EintragAnlegen(dm, kArtEinnahmeRubrik, 0, "Giro-Zinsen", "GIRO");
    const std::int32_t aerger = EintragAnlegen(dm, kArtAusgabeRubrik, wohnen, "Ärger", "ÄRG");
    // art is the wanted kind and art2 a second accepted kind, -1 for none; with andere set and
    // kind 0 the first GIRO in list order is found whatever its kind.
    struct Fall {
        const char* text;
        std::int32_t art;
        bool andere;
        std::int32_t art2;
        std::int32_t erwartet;
    };
    // An exact abbreviation of an accepted kind wins, so SPAR needs the savings kind as art2;
    // otherwise the text is shortened by characters until it is a prefix of such an abbreviation,
    // so GIX reaches GIRO or Giro-Zinsen by kind and W finds WERK before WOHN.
    const Fall faelle[] = {
        {"giro", kArtBestandskonto, false, kArtSparkonto, giro},
        {"GIRO", kArtEinnahmeRubrik, false, -1, giro2},
        {"GIRO", 0, true, -1, giro},
        {"SPAR", kArtBestandskonto, false, kArtSparkonto, spar},
        {"SPAR", kArtBestandskonto, false, -1, -1},
        {"GI", kArtBestandskonto, false, -1, giro},  // prefix of GIRO
        {"GIX", kArtBestandskonto, false, -1, giro}, // through the prefix GI
        {"GIX", kArtEinnahmeRubrik, false, -1, giro2},
        {"BEX", kArtAusgabeRubrik, false, -1, benzin},
        {"W", kArtAusgabeRubrik, false, -1, werkstatt}, // first in list order with that prefix
        {"äx", kArtAusgabeRubrik, false, -1, aerger},   // the prefix is cut by characters
        {"Q", 0, true, -1, -1},
        {"", 0, true, -1, -1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KontoNachAbk(dm, f.text, f.art, f.andere, f.art2), f.erwartet) << f.text;
}

TEST_F(Kontenplan, VerwendungZaehltBeideSeitenUndJedeListe) {
    // Each booking counts for each side it names; Verwendung holds total, bookings, scheduled,
    // recurring and templates.
    BuchungAnlegen(dm.buchungen, 1, giro, benzin);
    BuchungAnlegen(dm.buchungen, 2, giro, spar); // a transfer uses both accounts
    BuchungAnlegen(dm.buchungen, 3, giro, gehalt);
    BuchungAnlegen(dm.terminbuchungen, 13001, spar, benzin);
    BuchungAnlegen(dm.rgmbuchungen, 11001, giro, benzin);
    BuchungAnlegen(dm.vorlagen, 10001, giro, benzin);
    BuchungAnlegen(dm.filter, 12001, giro, benzin); // filters are no use

    // Benzin appears once in each counted list and the filter is left out, giving a total of 4.
    EXPECT_EQ(KontoVerwendung(dm, benzin), (Verwendung{4, 1, 1, 1, 1}));
    EXPECT_EQ(KontoVerwendung(dm, spar), (Verwendung{2, 1, 1, 0, 0}));
    EXPECT_EQ(KontoVerwendung(dm, giro), (Verwendung{5, 3, 0, 1, 1}));
    EXPECT_EQ(KontoVerwendung(dm, wohnen), Verwendung{});
}

TEST_F(Kontenplan, KontenListeErstBestandskontenDannSparkonten) {
    // Bargeld, created after Girokonto, stays behind it, and savings accounts follow all current
    // accounts.
    const std::int32_t bar = EintragAnlegen(dm, kArtBestandskonto, 0, "Bargeld", "BAR");
    EXPECT_EQ(KontenListe(dm, true),
              (std::vector<KontoEintrag>{{giro, "Girokonto"}, {bar, "Bargeld"}, {spar, "Tagesgeld"}}));
}

TEST_F(Kontenplan, RubrikenListeNachSchaltern) {
    // Marking Wohnen inactive is what ohneInaktive drops below.
    dm.konten.Bearbeiten(static_cast<std::size_t>(KontoIndex(dm, wohnen))).daten.ueberschussinaktiv = true;
    auto nummern = [&](std::int32_t art, bool alle, bool ohneInaktive, bool mitSystem, bool nurBlaetter) {
        std::vector<std::int32_t> r;
        for (const KontoEintrag& e : RubrikenListe(dm, art, alle, ohneInaktive, mitSystem, nurBlaetter))
            r.push_back(e.nr);
        return r;
    };
    const std::int32_t mwst = dm.stammdaten.mwstkonto, vorst = dm.stammdaten.vorsteuerkonto;
    const std::int32_t uvfa = dm.konten[1].daten.nr, uafa = dm.konten[3].daten.nr;
    using V = std::vector<std::int32_t>;
    // Defaults give top-level categories; nurBlaetter swaps Auto for its children but keeps
    // childless Wohnen; alle lists parents and children; mitSystem puts the kind's system
    // categories first; kind 0 lists every kind, system entries first.
    EXPECT_EQ(nummern(kArtAusgabeRubrik, false, false, false, false), (V{auto_, wohnen}));
    EXPECT_EQ(nummern(kArtAusgabeRubrik, false, false, false, true), (V{benzin, werkstatt, wohnen}));
    EXPECT_EQ(nummern(kArtAusgabeRubrik, true, false, false, false), (V{auto_, benzin, werkstatt, wohnen}));
    EXPECT_EQ(nummern(kArtAusgabeRubrik, true, true, false, false), (V{auto_, benzin, werkstatt}));
    EXPECT_EQ(nummern(kArtAusgabeRubrik, false, false, true, true),
              (V{vorst, uafa, benzin, werkstatt, wohnen}));
    EXPECT_EQ(nummern(0, false, false, true, false), (V{mwst, uvfa, vorst, uafa, gehalt, auto_, wohnen}));

    const auto liste = RubrikenListe(dm, kArtAusgabeRubrik, false, false, false, true);
    // A sub-category's text is its path.
    EXPECT_EQ(liste[0].text, "Auto  \\  Benzin");
    EXPECT_EQ(liste[2].text, "Wohnen");
}

TEST_F(Kontenplan, UnterrubrikNurUnterUnbenutzterHauptrubrik) {
    // The booking bars Gehalt from children, while unused Wohnen and Auto still take them.
    BuchungAnlegen(dm.buchungen, 1, giro, gehalt);
    EXPECT_TRUE(UnterrubrikMoeglich(dm, wohnen));
    EXPECT_TRUE(UnterrubrikMoeglich(dm, auto_));
    EXPECT_FALSE(UnterrubrikMoeglich(dm, gehalt)); // carries a booking
    EXPECT_FALSE(UnterrubrikMoeglich(dm, benzin)); // no third level
    EXPECT_FALSE(UnterrubrikMoeglich(dm, giro));   // accounts are flat
    EXPECT_FALSE(UnterrubrikMoeglich(dm, dm.stammdaten.mwstkonto));
    EXPECT_FALSE(UnterrubrikMoeglich(dm, -5555));
}

TEST_F(Kontenplan, VerwendungsFusszeile) {
    // Unused gives the plain footer; any use gives the bold one naming each count.
    EXPECT_EQ(VerwendungsText({}).text, "Keine Einträge vorhanden");
    EXPECT_FALSE(VerwendungsText({}).fett);
    const auto f = VerwendungsText({1, 1, 0, 0, 0});
    EXPECT_EQ(f.text,
              "1 Einträge vorhanden (1 Buchungen, 0 Terminbuchungen, 0 regelm. Buchungen, 0 Vorlagen) - "
              "Löschen nicht möglich!");
    EXPECT_TRUE(f.fett);
}

TEST_F(Kontenplan, HauptrubrikLoeschenNimmtIhreUnterrubrikenMit) {
    Antworten antworten;
    const std::size_t vorher = dm.konten.Anzahl();
    // The single queued No declines the question, so nothing is removed and no event is sent.
    antworten.antworten = {mrNein};
    EXPECT_FALSE(KontoLoeschen(dm, antworten, auto_));
    ASSERT_EQ(antworten.meldungen.size(), 1u);
    EXPECT_EQ(antworten.meldungen[0].text, "Soll Eintrag \"Auto\" wirklich gelöscht werden?");
    EXPECT_EQ(dm.konten.Anzahl(), vorher);
    EXPECT_EQ(meldungen, 0);

    // With the queued answer used up the call deletes Auto with Benzin and Werkstatt, three
    // entries in one event, and Wohnen moves up from the last index by three.
    EXPECT_TRUE(KontoLoeschen(dm, antworten, auto_));
    EXPECT_EQ(dm.konten.Anzahl(), vorher - 3);
    EXPECT_EQ(KontoIndex(dm, benzin), -1);
    EXPECT_EQ(KontoIndex(dm, werkstatt), -1);
    EXPECT_EQ(KontoIndex(dm, wohnen), static_cast<std::int64_t>(vorher - 4));
    EXPECT_EQ(meldungen, 1);

    // A sub-category goes alone.
    const std::int32_t miete = EintragAnlegen(dm, kArtAusgabeRubrik, wohnen, "Miete", "MIET");
    const std::int32_t strom = EintragAnlegen(dm, kArtAusgabeRubrik, wohnen, "Strom", "STROM");
    EXPECT_TRUE(KontoLoeschen(dm, antworten, miete));
    EXPECT_EQ(KontoIndex(dm, miete), -1);
    EXPECT_GE(KontoIndex(dm, strom), 0);
    EXPECT_GE(KontoIndex(dm, wohnen), 0);
}

TEST_F(Kontenplan, LoeschenNurOhneVerwendungUndNieSystem) {
    // A template on Werkstatt makes Werkstatt and its parent Auto undeletable, while Benzin stays
    // free.
    BuchungAnlegen(dm.vorlagen, 10001, giro, werkstatt);
    Antworten antworten;
    EXPECT_FALSE(KontoLoeschbar(dm, auto_)); // a sub-category is used
    EXPECT_FALSE(KontoLoeschbar(dm, werkstatt));
    EXPECT_FALSE(KontoLoeschbar(dm, giro));
    EXPECT_TRUE(KontoLoeschbar(dm, benzin));
    EXPECT_TRUE(KontoLoeschbar(dm, spar));
    EXPECT_FALSE(KontoLoeschbar(dm, dm.stammdaten.vorsteuerkonto));
    EXPECT_FALSE(KontoLoeschbar(dm, -5555));
    // KontoLoeschen refuses before asking when the entry is not deletable.
    EXPECT_FALSE(KontoLoeschen(dm, antworten, auto_));
    EXPECT_TRUE(antworten.meldungen.empty()); // not even asked

    // Bookings on a category that also has sub-categories (only a damaged file holds such) protect it.
    BuchungAnlegen(dm.buchungen, 1, giro, auto_);
    dm.vorlagen.Leeren();
    EXPECT_FALSE(KontoLoeschbar(dm, auto_));
}

TEST_F(Kontenplan, EingabeEinesEintrags) {
    // Girokonto's own index, passed as the entry being edited, excludes it from the duplicate
    // check.
    const auto giroPos = static_cast<std::size_t>(KontoIndex(dm, giro));
    // Abbreviations clash ignoring case, against system categories too.
    EXPECT_EQ(KontoEingabePruefen(dm, std::nullopt, "Kasse", "giro"),
              (Eingabefehler{"Abkürzung bereits vorhanden!", EintragFeld::Abkuerzung}));
    EXPECT_EQ(KontoEingabePruefen(dm, std::nullopt, "Kasse", "vorst"), // a system category's
              (Eingabefehler{"Abkürzung bereits vorhanden!", EintragFeld::Abkuerzung}));
    EXPECT_EQ(KontoEingabePruefen(dm, giroPos, "Girokonto neu", "Giro"), std::nullopt);
    EXPECT_EQ(KontoEingabePruefen(dm, std::nullopt, "", "KASSE"),
              (Eingabefehler{"Bezeichnung darf nicht leer sein!", EintragFeld::Name}));
    EXPECT_EQ(KontoEingabePruefen(dm, std::nullopt, "Kasse", ""),
              (Eingabefehler{"Abkürzung darf nicht leer sein!", EintragFeld::Abkuerzung}));
    EXPECT_EQ(KontoEingabePruefen(dm, std::nullopt, "Kasse", "KASSE"), std::nullopt);
}

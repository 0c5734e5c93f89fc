// The chart of accounts window's rules without a window: rows in tree order, the use check behind
// the buttons and the footer, new entries, storing through the entry dialog, moving, and the report.

#include "masterdata/kontenplan.h"
#include "masterdata/stammberichte.h"
#include "printing/seitendrucker.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

std::vector<std::string> namen(const Datenspeicher& dm) {
    std::vector<std::string> n;
    for (const TKontoObject& k : dm.konten)
        n.push_back(k.daten.name);
    return n;
}

// Turns each row into one string, prefixing its first column with one dot per depth level, so an
// expected vector shows the tree shape, as in "..Benzin" under ".Auto".
std::vector<std::string> baum(const std::vector<KontenplanZeile>& zeilen) {
    std::vector<std::string> t;
    for (const KontenplanZeile& z : zeilen)
        t.push_back(std::string(static_cast<std::size_t>(z.ebene), '.') + z.spalten[0]);
    return t;
}

// The list in an order the tree does not have: a sub-category added after a later top-level entry,
// a savings account ahead of the current account.
struct Kontenplan : ::testing::Test {
    Datenspeicher dm;
    // Entry numbers handed back by EintragAnlegen, kept so tests address entries by number rather
    // than by list position.
    std::int32_t spar = 0, giro = 0, gehalt = 0, auto_ = 0, benzin = 0, wohnen = 0, werkstatt = 0;
    // Counts change events; the observer is added only after SetUp's entries exist, so each test
    // starts at 0.
    int meldungen = 0;
    // Records the messages shown while storing, one per failed check in the storing test.
    Antworten fragen;

    void SetUp() override {
        // A fixed seed keeps values drawn from dm.zufall the same on every run.
        dm.zufall.Saat(11);
        // With false the list holds only the seven entries created below, as the storing test's
        // count of 7 confirms.
        dm.NeuerDatenbestand(false);
        // Today is fixed so date-dependent output repeats; TearDown clears it again so other tests
        // see the real date.
        HeuteFestlegen(*DatumAusTagen(15, 3, 2025));
        // Created in an order the tree does not follow: the savings account first, and Wohnen
        // between Auto's two sub-categories.
        spar = EintragAnlegen(dm, kArtSparkonto, 0, "Tagesgeld", "SPAR");
        giro = EintragAnlegen(dm, kArtBestandskonto, 0, "Girokonto", "GIRO");
        gehalt = EintragAnlegen(dm, kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
        auto_ = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Auto", "AUTO");
        benzin = EintragAnlegen(dm, kArtAusgabeRubrik, auto_, "Benzin", "BENZ");
        wohnen = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Wohnen", "WOHN");
        werkstatt = EintragAnlegen(dm, kArtAusgabeRubrik, auto_, "Werkstatt", "WERK");
        // List index 1 is Girokonto; its opening balance and bank code fill columns 2 and 4 of its
        // row.
        dm.konten.Bearbeiten(1).daten.anfangsstand = 1234.5;
        dm.konten.Bearbeiten(1).daten.blz = "12030000";
        dm.BeobachterHinzufuegen([this](const Aenderungsereignis&) { ++meldungen; });
    }
    void TearDown() override { HeuteFestlegen(std::nullopt); }

    // Builds fresh rows and returns the row index of entry nr; the optional is dereferenced, so nr
    // must appear in the chart.
    std::size_t zeile(std::int32_t nr) const { return *KontenplanZeileVon(KontenplanZeilen(dm), nr); }
    KontenplanZustand zustand(std::int32_t nr) const {
        return KontenplanZustandBerechnen(dm, KontenplanZeilen(dm), zeile(nr));
    }
};

} // namespace

// Groups come in kind order (income, expense, current, savings) whatever the list order, and each
// sub-category sits under its parent one level deeper.
TEST_F(Kontenplan, ZeilenInBaumreihenfolgeMitSpalten) {
    const auto zeilen = KontenplanZeilen(dm);
    EXPECT_EQ(baum(zeilen), (std::vector<std::string>{"Einnahmen", ".Gehalt", "Ausgaben", ".Auto", "..Benzin",
                                                      "..Werkstatt", ".Wohnen", "Bestandskonto", ".Girokonto",
                                                      "Sparkonto", ".Tagesgeld"}));
    // Row 8 is Girokonto: name, abbreviation, balance with a thousands point and two decimals,
    // then the bank code; the remaining columns stay empty.
    const KontenplanZeile& g = zeilen[8];
    EXPECT_EQ(g.spalten,
              (std::array<std::string, 7>{"Girokonto", "GIRO", "1.234,50", "", "12030000", "", ""}));
    EXPECT_EQ(zeilen[4].spalten[2], "") << "categories show name and abbreviation only";
    // eltern holds the parent's row index, here Auto at row 3, not an entry number.
    EXPECT_EQ(zeilen[4].eltern, std::optional<std::size_t>(3));

    // With zero decimal places 1234.5 shows as "1.235", and the income group row takes its label
    // from stammdaten.
    dm.stammdaten.dezimalstellen = 0;
    dm.stammdaten.einnahmenname = "Zuflüsse";
    // A sub-category whose parent is gone is not lost from sight.
    dm.konten.Bearbeiten(4).daten.obernr = 4242;
    // Benzin, now naming a parent number no entry has, shows at depth one in row 5, after the rest
    // of Auto's subtree, instead of vanishing.
    const auto ohne = KontenplanZeilen(dm);
    EXPECT_EQ(ohne[0].spalten[0], "Zuflüsse");
    EXPECT_EQ(ohne[8].spalten[2], "1.235");
    EXPECT_EQ(baum(ohne)[4], "..Werkstatt");
    EXPECT_EQ(baum(ohne)[5], ".Benzin");
}

TEST_F(Kontenplan, NutzungSteuertKnoepfeUndFusszeile) {
    // Benzin is used only by a template and Gehalt only by a booking; the MWSt category is created
    // after Gehalt and flagged as a system entry.
    BuchungAnlegen(dm.vorlagen, 10001, giro, benzin);
    BuchungAnlegen(dm.buchungen, 1, giro, gehalt);
    const std::int32_t mwst = EintragAnlegen(dm, kArtEinnahmeRubrik, 0, "Mehrwertsteuer", "MWSt");
    dm.konten.Bearbeiten(static_cast<std::size_t>(KontoIndex(dm, mwst))).daten.systemkonto = true;

    const auto zeilen = KontenplanZeilen(dm);
    // Row 0 is a group row: it only allows a new entry and has an empty footer; with no selection
    // nothing can be edited.
    const KontenplanZustand gruppe = KontenplanZustandBerechnen(dm, zeilen, 0);
    EXPECT_TRUE(gruppe.neu);
    EXPECT_FALSE(gruppe.bearbeiten || gruppe.loeschen || gruppe.nachOben || gruppe.nachUnten ||
                 gruppe.organisieren);
    EXPECT_EQ(gruppe.fusszeile.text, "");
    EXPECT_FALSE(KontenplanZustandBerechnen(dm, zeilen, std::nullopt).bearbeiten);

    // Auto's footer reports the used sub-category and blocks deletion, while Auto may still take
    // further sub-categories.
    const KontenplanZustand a = zustand(auto_); // its sub-category Benzin is used by a template
    EXPECT_TRUE(a.neu);
    EXPECT_FALSE(a.loeschen);
    EXPECT_FALSE(a.organisieren);
    EXPECT_EQ(a.fusszeile.text, "Einträge für Unterrubrik vorhanden");

    const KontenplanZustand g = zustand(gehalt); // used by one booking, no sub-categories
    // A used category may not get sub-categories.
    EXPECT_FALSE(g.neu);
    EXPECT_FALSE(g.loeschen);
    EXPECT_TRUE(g.fusszeile.fett);
    // The footer counts are total, bookings, scheduled bookings, recurring bookings and templates;
    // any use makes it bold and bars deletion.
    EXPECT_EQ(g.fusszeile.text, "1 Einträge vorhanden (1 Buchungen, 0 Terminbuchungen, 0 regelm. Buchungen, "
                                "0 Vorlagen) - Löschen nicht möglich!");
    // Moves are among siblings of one group: Gehalt is the first income entry, with MWSt below it.
    EXPECT_TRUE(g.nachUnten) << "the system category follows it";
    EXPECT_FALSE(g.nachOben);

    // Werkstatt is Auto's last child, so it can go up but not down; unused, it can be deleted and
    // organised.
    const KontenplanZustand w = zustand(werkstatt);
    EXPECT_FALSE(w.neu) << "a sub-category never gets children";
    EXPECT_TRUE(w.loeschen);
    EXPECT_TRUE(w.organisieren);
    EXPECT_TRUE(w.nachOben);
    EXPECT_FALSE(w.nachUnten);
    EXPECT_EQ(w.fusszeile.text, "Keine Einträge vorhanden");
    EXPECT_FALSE(w.fusszeile.fett);

    const KontenplanZustand wo = zustand(wohnen);
    EXPECT_TRUE(wo.neu && wo.loeschen && wo.organisieren && wo.nachOben && !wo.nachUnten);

    // A system category gets a prefix in its footer and can be edited but never deleted, organised
    // or given children.
    const KontenplanZustand s = zustand(mwst);
    EXPECT_EQ(s.fusszeile.text, "[Systemkonto] Keine Einträge vorhanden");
    EXPECT_FALSE(s.neu || s.loeschen || s.organisieren);
    EXPECT_TRUE(s.bearbeiten);

    // Accounts are flat and take no children; Tagesgeld is unused, so it may be deleted.
    const KontenplanZustand k = zustand(spar);
    EXPECT_FALSE(k.neu || k.organisieren);
    EXPECT_TRUE(k.loeschen);

    // With Benzin unused the parent may go, its sub-categories with it.
    dm.vorlagen.Leeren();
    EXPECT_TRUE(zustand(auto_).loeschen);
    EXPECT_EQ(zustand(auto_).fusszeile.text, "Keine Einträge vorhanden");
}

TEST_F(Kontenplan, AbDreitausendZeilenKeinNeuerEintrag) {
    // 4 group rows + 7 entries so far.
    for (std::size_t n = KontenplanZeilen(dm).size(); n < kKontenplanGrenze - 1; ++n)
        EintragAnlegen(dm, kArtAusgabeRubrik, 0, "x", "");
    // The loop above stops one row short of kKontenplanGrenze, and there a new entry is still
    // allowed with no hint.
    EXPECT_TRUE(KontenplanZustandBerechnen(dm, KontenplanZeilen(dm), 0).neu);
    EXPECT_EQ(KontenplanZustandBerechnen(dm, KontenplanZeilen(dm), 0).hinweis, "");
    // Each new category adds one row, so this one brings the count to exactly kKontenplanGrenze.
    EintragAnlegen(dm, kArtAusgabeRubrik, 0, "x", "");
    const auto zeilen = KontenplanZeilen(dm);
    ASSERT_EQ(zeilen.size(), kKontenplanGrenze);
    // At the limit both a group row and an entry row refuse new entries and show the hint, and
    // KontoNeu yields nothing.
    for (std::size_t i : {std::size_t{0}, zeile(wohnen)}) {
        const KontenplanZustand s = KontenplanZustandBerechnen(dm, zeilen, i);
        EXPECT_FALSE(s.neu);
        EXPECT_EQ(s.hinweis, "Keine weiteren Konten möglich");
    }
    EXPECT_FALSE(KontoNeu(dm, zeilen, 0));
}

TEST_F(Kontenplan, NeuerEintragFolgtDerAuswahl) {
    const auto zeilen = KontenplanZeilen(dm);
    // Each case pairs a selected row with the kind, parent number and default name of the entry
    // KontoNeu proposes.
    struct Fall {
        std::size_t zeile;
        std::int32_t art, obernr;
        const char* name;
    };
    // Row 0 is the income group, row 2 the expense group, row 7 the current-account group and row
    // 9 the savings group; selecting Auto proposes a sub-category of Auto.
    for (const Fall f : {Fall{0, 1, 0, "neue Rubrik"}, Fall{2, 2, 0, "neue Rubrik"},
                         Fall{zeile(auto_), 2, auto_, "neue Rubrik"}, Fall{7, 3, 0, "neues Bestandskonto"},
                         Fall{9, 4, 0, "neues Sparkonto"}}) {
        const auto k = KontoNeu(dm, zeilen, f.zeile);
        ASSERT_TRUE(k) << f.zeile;
        EXPECT_EQ(k->art, f.art);
        EXPECT_EQ(k->obernr, f.obernr);
        EXPECT_EQ(k->name, f.name);
        // The proposed number is negative and belongs to no stored entry yet.
        EXPECT_LT(k->nr, 0);
        EXPECT_FALSE(dm.konten.Enthaelt(k->nr));
        EXPECT_EQ(k->abgleichdatum, 0); // never reconciled
    }
    // A sub-category row and an account row offer no new entry, as sub-categories get no children
    // and accounts are flat.
    EXPECT_FALSE(KontoNeu(dm, zeilen, zeile(benzin)));
    EXPECT_FALSE(KontoNeu(dm, zeilen, zeile(giro)));

    // A category dialog has the category title, its place in the tree and no account panel; an
    // account gets the account panel.
    const KontoDialog d = KontoDialogFuer(dm, *KontoNeu(dm, zeilen, zeile(auto_)));
    EXPECT_EQ(d.titel, "Rubrikendaten");
    EXPECT_EQ(d.ort, "Ausgaben \\  Auto");
    EXPECT_FALSE(d.kontoPanel);
    const KontoDialog k = KontoDialogFuer(dm, dm.konten[1].daten);
    EXPECT_EQ(k.titel, "Kontodaten");
    EXPECT_EQ(k.ort, "Bestandskonto");
    EXPECT_TRUE(k.kontoPanel);
    EXPECT_EQ(k.hinweis, "");
    // The input field shows the balance with a decimal comma but without the thousands point the
    // row uses.
    EXPECT_EQ(KontoEingabeVon(dm, dm.konten[1].daten).anfangsstand, "1234,50");
}

TEST_F(Kontenplan, SpeichernPrueftUndLegtAn) {
    // Row 7 is the current-account group, so neu is an unsaved account entry.
    const kontotyp neu = *KontoNeu(dm, KontenplanZeilen(dm), 7);
    // Each failing input names the message shown and the field KontoSpeichern returns for focus.
    struct Fall {
        KontoEingabe e;
        const char* meldung;
        EintragFeld feld;
    };
    // "giro" clashes with the stored "GIRO" ignoring case; "12x" is no number and 1000000000 is
    // rejected as well.
    const Fall faelle[] = {
        {{"", "X", "", "", "", "", "", 0}, "Bezeichnung darf nicht leer sein!", EintragFeld::Name},
        {{"Konto", "", "", "", "", "", "", 0}, "Abkürzung darf nicht leer sein!", EintragFeld::Abkuerzung},
        {{"Konto", "giro", "", "", "", "", "", 0}, "Abkürzung bereits vorhanden!", EintragFeld::Abkuerzung},
        {{"Konto", "KTO", "", "", "", "", "12x", 0},
         "Bitte einen gültigen Anfangsstand eingeben!",
         EintragFeld::Anfangsstand},
        {{"Konto", "KTO", "", "", "", "", "1000000000", 0},
         "Bitte einen gültigen Anfangsstand eingeben!",
         EintragFeld::Anfangsstand},
    };
    // Each failure shows exactly one message, stores nothing and sends no change event.
    for (const Fall& f : faelle) {
        fragen.meldungen.clear();
        EXPECT_EQ(KontoSpeichern(dm, fragen, std::nullopt, neu, f.e), f.feld) << f.meldung;
        ASSERT_EQ(fragen.meldungen.size(), 1u);
        EXPECT_EQ(fragen.meldungen[0].text, f.meldung);
    }
    EXPECT_EQ(dm.konten.Anzahl(), 7u);
    EXPECT_EQ(meldungen, 0);

    KontoEingabe e{"Kasse", "kto", "1234567890", "4711", "Sparkasse", "Familie", "", 45000};
    // A valid new entry returns no field, is appended as list entry 7 with its analysis record
    // keyed to the same number, and sends one event.
    EXPECT_EQ(KontoSpeichern(dm, fragen, std::nullopt, neu, e), std::nullopt);
    ASSERT_EQ(dm.konten.Anzahl(), 8u);
    const kontotyp& k = dm.konten[7].daten;
    EXPECT_EQ(k.nr, neu.nr);
    EXPECT_EQ(dm.konten[7].analyse.kontonr, neu.nr);
    EXPECT_EQ(k.blz, "12345678") << "the bank code holds 8 characters";
    EXPECT_EQ(k.anfangsstand, 0.0) << "an empty amount counts as 0";
    EXPECT_EQ(k.abgleichdatum, 45000);
    EXPECT_EQ(meldungen, 1);

    // "KTO" against the stored "kto"; the entry itself may keep its abbreviation.
    e.abkuerzung = "KTO";
    EXPECT_EQ(KontoSpeichern(dm, fragen, std::nullopt, *KontoNeu(dm, KontenplanZeilen(dm), 7), e),
              EintragFeld::Abkuerzung);
    e.anfangsstand = "-250,75";
    // Passing index 7 edits that entry in place; a negative amount with a decimal comma is read as
    // -250.75.
    EXPECT_EQ(KontoSpeichern(dm, fragen, std::size_t{7}, neu, e), std::nullopt);
    EXPECT_EQ(dm.konten[7].daten.anfangsstand, -250.75);
    EXPECT_EQ(dm.konten[7].daten.abkuerzung, "KTO");

    // A category keeps no bank data even when some reach it.
    KontoEingabe r{"Urlaub", "URL", "999", "1", "x", "y", "5", 1};
    // Index 5 is Wohnen; its new name is stored while the bank code and opening balance from the
    // input are dropped.
    EXPECT_EQ(KontoSpeichern(dm, fragen, std::size_t{5}, dm.konten[5].daten, r), std::nullopt);
    EXPECT_EQ(dm.konten[5].daten.name, "Urlaub");
    EXPECT_EQ(dm.konten[5].daten.blz, "");
    EXPECT_EQ(dm.konten[5].daten.anfangsstand, 0.0);
}

TEST_F(Kontenplan, VerschiebenBautDieListeInBaumreihenfolgeNeu) {
    EXPECT_FALSE(KontoVerschieben(dm, gehalt, true)) << "no sibling above";
    // Werkstatt is already last under Auto; neither failed move sends an event.
    EXPECT_FALSE(KontoVerschieben(dm, werkstatt, false));
    EXPECT_EQ(meldungen, 0);

    // Wohnen moves above Auto, which takes its sub-categories along.
    ASSERT_TRUE(KontoVerschieben(dm, wohnen, true));
    // A successful move rewrites the whole list in tree order: income, expenses with children
    // after their parent, current accounts, then savings, so Tagesgeld now follows Girokonto.
    EXPECT_EQ(namen(dm), (std::vector<std::string>{"Gehalt", "Wohnen", "Auto", "Benzin", "Werkstatt",
                                                   "Girokonto", "Tagesgeld"}));
    EXPECT_EQ(meldungen, 1);
    // Benzin swaps with its sibling Werkstatt inside Auto; its path stays the same.
    ASSERT_TRUE(KontoVerschieben(dm, benzin, false));
    EXPECT_EQ(namen(dm), (std::vector<std::string>{"Gehalt", "Wohnen", "Auto", "Werkstatt", "Benzin",
                                                   "Girokonto", "Tagesgeld"}));
    EXPECT_EQ(KontoPfad(dm, benzin), "Auto  \\  Benzin");

    // An entry of a kind the chart does not show stays in the file.
    TKontoObject fremd{NeuesKonto(), {}};
    fremd.daten.nr = -4321;
    fremd.daten.art = 9;
    fremd.daten.name = "Fremd";
    dm.konten.Einfuegen(0, fremd);
    // Tagesgeld is the only savings account, so it has nothing to swap with.
    EXPECT_FALSE(KontoVerschieben(dm, spar, true));
    ASSERT_TRUE(KontoVerschieben(dm, wohnen, false));
    // After the rebuild the unshown entry is kept and placed last.
    EXPECT_EQ(namen(dm).back(), "Fremd");
    EXPECT_EQ(dm.konten.Anzahl(), 8u);
}

TEST_F(Kontenplan, BerichtZeilenUndSeiten) {
    // A "|" separates report columns, so the one inside the institute name is printed as "/".
    dm.konten.Bearbeiten(1).daten.institut = "Bank|AG";
    const KontenplanBericht b = KontenplanBerichtErstellen(dm);
    EXPECT_EQ(b.einnahmen, "Einnahmen");
    // Income and expense categories share lines: income name and abbreviation, an empty column,
    // then expense name and abbreviation; sub-categories are indented by four spaces, and lines
    // past the income side leave its columns empty.
    EXPECT_EQ(b.rubriken, (std::vector<std::string>{"Gehalt|GEH||Auto|AUTO", "|||    Benzin|BENZ",
                                                    "|||    Werkstatt|WERK", "|||Wohnen|WOHN"}));
    ASSERT_EQ(b.konten.size(), 2u);
    EXPECT_EQ(b.konten[0].ueberschrift, "Bestandskonten");
    // Each account takes two lines: abbreviation, bank code and institute, then its name with two
    // empty columns.
    EXPECT_EQ(b.konten[0].zeilen, (std::vector<std::string>{"GIRO|12030000|Bank/AG", "Girokonto||"}));
    EXPECT_EQ(b.konten[1].ueberschrift, "Sparkonten");

    // A new empty file yields no account sections and no cost centre rows, while the text module
    // report still starts with the date placeholder.
    Datenspeicher leer;
    leer.NeuerDatenbestand(false);
    EXPECT_TRUE(KontenplanBerichtErstellen(leer).konten.empty());
    EXPECT_EQ(KostenstellenBericht(leer).zeilen.size(), 0u);
    EXPECT_EQ(TextbausteinBericht(leer).zeilen.front(), "[aktuelles Datum]|#D");

    // Laid out on a page: every piece of the chart is there.
    struct Metrik final : ITextMetrik {
        void AufloesungSetzen(int, int) override {}
        SchriftMasse Masse(const DruckSchriftart&) override { return {40, 32, 4}; }
        int Breite(const DruckSchriftart&, std::string_view t) override {
            return static_cast<int>(t.size()) * 20;
        }
    } metrik;
    dm.EinstellungsSlotsAuffuellen(kEinstellungsIndizes);
    Seitendrucker p(metrik, Druckgeraet::OhneDrucker(TMeasureUnit::muInches));
    TKontenplanDruck druck(dm);
    // Set before BerichtErstellen so each page the report starts gets its header.
    p.OnNewPage = [&] { druck.SeitenKopf(p); };
    druck.BerichtErstellen(p);
    // Joins the text of every text run on every page, one per line, so each expected piece is
    // found by substring search.
    std::string alles;
    for (const Seitenbild& s : p.Seiten())
        for (const Anzeigeelement& e : s.elemente)
            if (const auto* t = std::get_if<Textlauf>(&e)) alles += t->text + "\n";
    for (const char* erwartet :
         {"Konten und Rubriken", "Einnahmen", "Ausgaben", "Gehalt", "Werkstatt", "Bestandskonten",
          "Sparkonten", "Abk.", "BLZ", "Kontonr.", "Inhaber", "Tagesgeld"})
        EXPECT_NE(alles.find(erwartet), std::string::npos) << erwartet;
}

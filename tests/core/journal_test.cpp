// The journal's rules without a window: trees and what a node presets, which rows a selection
// lists, each cell's text, every column's order, the button states and the printed lines; and the
// rows, states and moves of the template window.

#include "bookings/journal.h"
#include "bookings/vorlagen.h"
#include "bookings/zeitraeume.h"
#include "testhilfen.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// A new store with one income category, Auto with its sub-category Benzin, two current accounts
// and a savings account. The cash account's name is lower case so that case-blind ordering can be
// checked.
struct Bestand {
    Datenspeicher dm;
    std::int32_t giro = 0, spar = 0, gehalt = 0, auto_ = 0, benzin = 0, kasse = 0;

    Bestand() {
        dm.NeuerDatenbestand(false);
        gehalt = EintragAnlegen(dm, kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
        auto_ = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Auto", "AUTO");
        benzin = EintragAnlegen(dm, kArtAusgabeRubrik, auto_, "Benzin", "BENZ");
        giro = EintragAnlegen(dm, kArtBestandskonto, 0, "Girokonto", "GIRO");
        kasse = EintragAnlegen(dm, kArtBestandskonto, 0, "bargeld", "BAR");
        spar = EintragAnlegen(dm, kArtSparkonto, 0, "Sparbuch", "SPAR");
    }
    // Returns the stored booking so a caller can change it further, as with storniert.
    buchungstyp& buchen(std::int32_t nr, TDatum datum, std::int32_t typ, std::int32_t k1, std::int32_t k2,
                        const char* brutto, const char* text = "") {
        return BuchungEintragen(dm, nr, datum, typ, k1, k2, brutto, text);
    }
    // Income 1000, a cancelled expense of 50 on a sub-category, a transfer, a late expense of 1234,5.
    void vier() {
        // Number 10000 is wider than four digits and has the earliest date; the padding and
        // date-order checks rely on both.
        buchen(1, Datum(5, 1, 2024), kEinnahme, giro, gehalt, "1000", "Lohn Januar");
        buchen(2, Datum(3, 2, 2024), kAusgabe, giro, benzin, "50", "tanken").storniert = true;
        buchen(3, Datum(5, 1, 2024), kUmbuchung, giro, spar, "200", "Sparen");
        buchen(10000, Datum(1, 3, 2023), kAusgabe, kasse, auto_, "1234,5", "Reifen");
    }
    // Turns row positions into booking numbers, so expected lists can be written as numbers.
    std::vector<std::int32_t> nummern(const std::vector<std::uint32_t>& pos) const {
        std::vector<std::int32_t> n;
        for (std::uint32_t p : pos)
            n.push_back(dm.buchungen[p].daten.nr);
        return n;
    }
};

// Looks up a period by its label. An unknown label fails the test but returns an empty period, so
// the run goes on.
MonatsDatenTyp zeitraum(const Datenspeicher& dm, const char* text) {
    for (const MonatsDatenTyp& z : JournalZeitraeume(dm).liste)
        if (z.bezeichnung == text) return z;
    ADD_FAILURE() << "kein Zeitraum " << text;
    return {};
}

} // namespace

TEST(Journal, BaeumeUndVorbelegung) {
    Bestand b;
    // Trees are flat lists in which eltern is the index of the parent node, and -1 marks the root.
    const auto konten = JournalKontenbaum(b.dm);
    std::vector<std::pair<std::string, std::int32_t>> k;
    for (const auto& n : konten)
        k.emplace_back(n.text, n.eltern);
    EXPECT_EQ(k, (std::vector<std::pair<std::string, std::int32_t>>{{"Alle Konten", -1},
                                                                    {"Bestandskonten", 0},
                                                                    {"Girokonto", 1},
                                                                    {"bargeld", 1},
                                                                    {"Sparkonten", 0},
                                                                    {"Sparbuch", 4}}));
    const auto rubriken = JournalRubrikenbaum(b.dm);
    std::vector<std::tuple<std::string, std::int32_t, std::int32_t>> r;
    for (const auto& n : rubriken)
        r.emplace_back(n.text, n.nr, n.eltern);
    // Category nodes carry the group numbers 5100 to 5104 or the entry's own number. Benzin hangs
    // under index 5, the Auto node, and "Einnahmen+Ausgaben" comes before the single groups.
    EXPECT_EQ(
        r, (std::vector<std::tuple<std::string, std::int32_t, std::int32_t>>{{"Alle Rubriken", 5100, -1},
                                                                             {"Einnahmen+Ausgaben", 5104, 0},
                                                                             {"Einnahmen", 5101, 0},
                                                                             {"Gehalt", b.gehalt, 2},
                                                                             {"Ausgaben", 5102, 0},
                                                                             {"Auto", b.auto_, 4},
                                                                             {"Benzin", b.benzin, 5},
                                                                             {"Umbuchungen", 5103, 0}}));

    // An entry presets itself; a group only its single entry; anything else nothing.
    const std::pair<std::int32_t, std::int32_t> konto[] = {
        {5000, 0}, {5001, 0}, {5002, b.spar}, {b.kasse, b.kasse}};
    for (const auto& [nr, erwartet] : konto)
        EXPECT_EQ(KnotenVorbelegung(konten, KnotenSuchen(konten, nr)), erwartet) << nr;
    // A group presets an entry only if it has exactly one direct entry. Ausgaben holds only Auto
    // directly, with Benzin below Auto, so 5102 presets Auto. Groups with several entries or none
    // give 0.
    const std::pair<std::int32_t, std::int32_t> rubrik[] = {
        {5100, 0}, {5104, 0},          {5101, b.gehalt},    {5102, b.auto_},
        {5103, 0}, {b.auto_, b.auto_}, {b.benzin, b.benzin}};
    for (const auto& [nr, erwartet] : rubrik)
        EXPECT_EQ(KnotenVorbelegung(rubriken, KnotenSuchen(rubriken, nr)), erwartet) << nr;
    EXPECT_EQ(KnotenSuchen(rubriken, -4711), 0u) << "an unknown number selects the root";
}

TEST(Journal, AuswahlBestimmtDieZeilen) {
    Bestand b;
    b.vier();
    // Today is fixed so the period list, and the labels looked up below, are the same on every
    // run.
    const HeuteFestgelegt heute(Datum(15, 3, 2024));
    struct Fall {
        std::int32_t konto, rubrik;
        const char* zeitraum;
        std::vector<std::int32_t> nummern;
    };
    // The cancelled booking 2 is still listed. The cash account selects only the late expense,
    // savings accounts only the transfer into Sparbuch, and rows come in store order.
    const Fall faelle[] = {
        {kAlleKonten, kAlleRubriken, kGesamterZeitraum, {1, 2, 3, 10000}},
        {kAlleKonten, kUmbuchungen, kGesamterZeitraum, {3}},
        {kAlleKonten, kAusgabeRubriken, kGesamterZeitraum, {2, 10000}},
        {kAlleKonten, b.auto_, kGesamterZeitraum, {2, 10000}}, // a category includes its sub-categories
        {b.kasse, kAlleRubriken, kGesamterZeitraum, {10000}},
        {kAlleSparkonten, kAlleRubriken, kGesamterZeitraum, {3}},
        {kAlleKonten, kAlleRubriken, "Januar 2024", {1, 3}},
        {kAlleKonten, kAlleRubriken, "Jahr 2023", {10000}},
    };
    for (const Fall& f : faelle) {
        const auto zeilen =
            JournalZeilen(b.dm, JournalAbfrage(f.konto, f.rubrik, zeitraum(b.dm, f.zeitraum)));
        EXPECT_EQ(b.nummern(zeilen), f.nummern) << f.konto << " " << f.rubrik << " " << f.zeitraum;
    }
    // The footer reads shown rows "von" all rows.
    EXPECT_EQ(JournalFusszeile(3, 4), "3 von 4");
}

TEST(Journal, ZellentexteOhneUndMitMwst) {
    Bestand b;
    b.vier();
    // Gives the cancelled expense a document number to show.
    b.dm.buchungen.Bearbeiten(1).daten.belegnr = "ER-0007";
    const JournalFormat f = JournalFormatVon(b.dm);
    const buchungstyp& ein = b.dm.buchungen[0].daten;
    const buchungstyp& aus = b.dm.buchungen[1].daten;
    const buchungstyp& gross = b.dm.buchungen[3].daten;
    struct Fall {
        const buchungstyp* b;
        int spalte;
        const char* text;
    };
    // Without VAT, numbers are padded to four digits and 10000 shows in full. Income shows plain,
    // and expenses show negative with three trailing spaces. Net and tax show 0 and the rate
    // nothing, and a sub-category shows as its path.
    const Fall faelle[] = {
        {&ein, kSpNr, "0001"},
        {&gross, kSpNr, "10000"},
        {&aus, kSpBelegnr, "ER-0007"},
        {&aus, kSpStorniert, "x"},
        {&ein, kSpStorniert, ""},
        {&ein, kSpDatum, "05.01.2024"},
        {&aus, kSpArt, "A"},
        {&ein, kSpArt, "E"},
        {&ein, kSpBrutto, "1.000,00"},
        {&aus, kSpBrutto, "-50,00   "},
        {&gross, kSpBrutto, "-1.234,50   "},
        {&aus, kSpNetto, "0"},
        {&aus, kSpSteuer, "0"},
        {&aus, kSpSatz, ""},
        {&aus, kSpKonto2, "Auto  \\  Benzin"},
        {&aus, kSpKonto1, "Girokonto"},
        {&aus, kSpKostenstelle, ""},
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(JournalText(b.dm, f, *c.b, c.spalte), c.text) << c.spalte;
    EXPECT_EQ(JournalKopf(f, kSpBrutto), "Betrag");

    // With VAT, no decimals, a positive expense sign and cost centres.
    b.dm.stammdaten.mwstaktiv = true;
    // With VAT, no decimals and ausgabevorzeichen 1, the expense shows positive and without
    // padding. Tax is gross minus net, 119 - 100 = 19, and cost centre number 7 shows its name.
    b.dm.stammdaten.dezimalstellen = 0;
    b.dm.stammdaten.ausgabevorzeichen = 1;
    kstelletyp haus;
    haus.nr = 7;
    haus.name = "Haus";
    b.dm.kostenstellen.Anfuegen(TKStelleObject{haus});
    buchungstyp& m = b.dm.buchungen.Bearbeiten(1).daten;
    m.brutto = "119";
    m.netto = "100";
    m.mwstsatz = 19;
    m.kstelle = 7;
    const JournalFormat g = JournalFormatVon(b.dm);
    EXPECT_EQ(JournalKopf(g, kSpBrutto), "Brutto");
    const std::pair<int, const char*> mwst[] = {{kSpBrutto, "119"},
                                                {kSpNetto, "100"},
                                                {kSpSteuer, "19"},
                                                {kSpSatz, "19,0  "},
                                                {kSpKostenstelle, "Haus"}};
    for (const auto& [spalte, text] : mwst)
        EXPECT_EQ(JournalText(b.dm, g, m, spalte), text) << spalte;
}

TEST(Journal, SortierungJeSpalte) {
    Bestand b;
    b.vier();
    // A fifth booking: a cancelled income of -3 on the cash account, on the same date as bookings
    // 1 and 3.
    b.buchen(4, Datum(5, 1, 2024), kEinnahme, b.kasse, b.gehalt, "-3", "lohn nachzahlung").storniert = true;
    // The document numbers "B" and "a" sort as plain text, upper case first.
    b.dm.buchungen.Bearbeiten(0).daten.belegnr = "B";
    b.dm.buchungen.Bearbeiten(2).daten.belegnr = "a";
    const JournalFormat f = JournalFormatVon(b.dm);
    // Positions 0 to n-1 in store order, copied afresh for each case.
    std::vector<std::uint32_t> alle(b.dm.buchungen.Anzahl());
    std::iota(alle.begin(), alle.end(), 0u);
    struct Fall {
        int spalte;
        bool absteigend;
        std::vector<std::int32_t> nummern;
    };
    // Amounts shown: 1000, -50, 200, -1234.5, -3. Paths: Gehalt, Auto\Benzin, Sparbuch, Auto, Gehalt.
    const Fall faelle[] = {
        {kSpNr, false, {1, 2, 3, 4, 10000}},
        {kSpNr, true, {10000, 4, 3, 2, 1}},
        {kSpBelegnr, false, {2, 10000, 4, 1, 3}},   // plain text: "" < "B" < "a"
        {kSpStorniert, false, {2, 4, 1, 3, 10000}}, // cancelled first
        {kSpStorniert, true, {1, 3, 10000, 2, 4}},
        {kSpDatum, false, {10000, 1, 3, 4, 2}}, // equal dates by number
        {kSpDatum, true, {2, 4, 3, 1, 10000}},
        {kSpArt, false, {2, 10000, 1, 4, 3}},
        {kSpText, false, {1, 4, 10000, 3, 2}}, // ignoring case
        {kSpBrutto, false, {10000, 2, 4, 3, 1}},
        {kSpBrutto, true, {1, 3, 4, 2, 10000}},
        {kSpKonto2, false, {10000, 2, 1, 4, 3}},
        {kSpKonto1, false, {10000, 4, 1, 2, 3}}, // "bargeld" before "Girokonto"
    };
    // Brutto ascending traces the shown amounts -1234,5, -50, -3, 200 and 1000 to the numbers
    // 10000, 2, 4, 3, 1. Paths sort "Auto" before "Auto\Benzin", then Gehalt, then Sparbuch.
    for (const Fall& c : faelle) {
        auto pos = alle;
        JournalSortieren(b.dm, f, pos, c.spalte, c.absteigend);
        EXPECT_EQ(b.nummern(pos), c.nummern) << c.spalte << (c.absteigend ? " ab" : " auf");
        // The fast sort keeps to the comparison rule.
        for (std::size_t i = 1; i < pos.size(); ++i) {
            // Each neighbouring pair must compare non-positive when ascending and non-negative
            // when descending, so the sort agrees with JournalVergleichen.
            const int v = JournalVergleichen(b.dm, f, b.dm.buchungen[pos[i - 1]].daten,
                                             b.dm.buchungen[pos[i]].daten, c.spalte);
            EXPECT_TRUE(c.absteigend ? v >= 0 : v <= 0) << c.spalte << " at " << i;
        }
    }
}

TEST(Journal, KnopfzustaendeUndDruckzeilen) {
    Bestand b;
    b.vier();
    // With argument 0 all three buttons are off, with 1 all are on, and with 2 only the first is
    // off.
    EXPECT_EQ(JournalZustand(b.dm, 0), (JournalKnoepfe{false, false, false}));
    EXPECT_EQ(JournalZustand(b.dm, 1), (JournalKnoepfe{true, true, true}));
    EXPECT_EQ(JournalZustand(b.dm, 2), (JournalKnoepfe{false, true, true}));
    // Forbidding deletion, or making the store read-only, turns the second button off in case 1.
    b.dm.stammdaten.loeschenerlaubt = false;
    EXPECT_EQ(JournalZustand(b.dm, 1), (JournalKnoepfe{true, false, true}));
    b.dm.stammdaten.loeschenerlaubt = true;
    b.dm.schreibgeschuetzt = true;
    EXPECT_EQ(JournalZustand(b.dm, 1), (JournalKnoepfe{true, false, true}));

    const JournalFormat f = JournalFormatVon(b.dm);
    // Without VAT there are two header lines with fields joined by "|". The second printed line
    // holds the document number, cancel mark, category path and remark.
    EXPECT_EQ(JournalDruckkoepfe(b.dm),
              (std::vector<std::string>{"Buchungsnr.|Art|Datum|Betrag|Konto1|Buchungstext",
                                        "Belegnr.|storn.|||Rubrik/Konto2|Bemerkung"}));
    EXPECT_EQ(
        JournalDruckzeilen(b.dm, f, b.dm.buchungen[1].daten),
        (std::vector<std::string>{"0002|A|03.02.2024|-50,00|Girokonto|tanken", "|x|||Auto  \\  Benzin|"}));

    // With VAT: the rate with "%", the tax and the input-VAT category of an expense.
    b.dm.stammdaten.mwstaktiv = true;
    // A new expense category becomes the input-VAT account, so its name appears on the third
    // printed line.
    const std::int32_t vst = EintragAnlegen(b.dm, kArtAusgabeRubrik, 0, "Vorsteuer", "VST");
    b.dm.stammdaten.vorsteuerkonto = vst;
    buchungstyp& m = b.dm.buchungen.Bearbeiten(1).daten;
    m.brutto = "119";
    m.netto = "100";
    m.mwstsatz = 19;
    m.belegnr = "ER-1";
    const JournalFormat g = JournalFormatVon(b.dm);
    // With VAT a third header and a third line are added. Gross goes in the first line and net
    // -100,00 in the second. The rate, tax -19,00 and the input-VAT category go in the third.
    EXPECT_EQ(JournalDruckkoepfe(b.dm).size(), 3u);
    EXPECT_EQ(JournalDruckzeilen(b.dm, g, m),
              (std::vector<std::string>{"0002|A|03.02.2024|-119,00|Girokonto|tanken",
                                        "ER-1|x||-100,00|Auto  \\  Benzin|", "||19,0%|-19,00|Vorsteuer|"}));
}

TEST(Vorlagenfenster, ZeilenZustandUndVerschieben) {
    Bestand b;
    for (const char* name : {"Miete", "Tanken"}) {
        buchungstyp v = NeueVorlage();
        // Each template takes a fresh number from the store; value() requires that one is free.
        v.nr = b.dm.NeueVorlagenNr().value();
        v.name = name;
        v.typ = kAusgabe;
        v.konto1 = b.giro;
        v.konto2 = b.benzin;
        v.brutto = "1234,5";
        b.dm.vorlagen.Anfuegen(TBuchungObject{v});
    }
    // A template row shows name, type, amount with two trailing spaces, account, category path and
    // three empty columns.
    const auto zeilen = VorlagenZeilen(b.dm);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], (std::array<std::string, kVorlagenSpalten>{"Miete", "A", "-1.234,50  ", "Girokonto",
                                                                    "Auto  \\  Benzin", "", "", ""}));
    // Its printout has three lines, and the last is empty here.
    EXPECT_EQ(VorlagenDruckzeilen(b.dm, b.dm.vorlagen[1].daten),
              (std::vector<std::string>{"Tanken|A|-1.234,50|Girokonto|", "|||Auto  \\  Benzin|", "||||"}));

    // With nothing selected only "neu" is on.
    const VorlagenKnoepfe keine = VorlagenZustand(b.dm, std::nullopt);
    VorlagenKnoepfe nurNeu;
    nurNeu.neu = true;
    EXPECT_EQ(keine, nurNeu);
    // The first row can do everything except move up.
    const VorlagenKnoepfe erste = VorlagenZustand(b.dm, 0);
    EXPECT_TRUE(erste.bearbeiten && erste.kopieren && erste.loeschen && erste.nachUnten && erste.uebernehmen);
    EXPECT_FALSE(erste.nachOben);

    // Moving the top row up fails. Moving it down swaps it with the next row, and the number index
    // is updated to match.
    EXPECT_FALSE(VorlageVerschieben(b.dm, 0, true));
    EXPECT_TRUE(VorlageVerschieben(b.dm, 0, false));
    EXPECT_EQ(b.dm.vorlagen[0].daten.name, "Tanken");
    EXPECT_EQ(b.dm.vorlagen.Position(b.dm.vorlagen[1].daten.nr), 1) << "the number index follows the move";

    // The 99th template reaches the limit: nothing new, no copy, the hint.
    while (b.dm.vorlagen.Anzahl() < kVorlagenGrenze) {
        // Fills the store up to kVorlagenGrenze with blank templates.
        buchungstyp v = NeueVorlage();
        v.nr = b.dm.NeueVorlagenNr().value();
        b.dm.vorlagen.Anfuegen(TBuchungObject{v});
    }
    // At the limit "neu" and "kopieren" are off, editing stays on, and the hint is set.
    const VorlagenKnoepfe voll = VorlagenZustand(b.dm, 0);
    EXPECT_FALSE(voll.neu);
    EXPECT_FALSE(voll.kopieren);
    EXPECT_TRUE(voll.bearbeiten);
    EXPECT_EQ(voll.hinweis, kVorlagenGrenzMeldung);
}

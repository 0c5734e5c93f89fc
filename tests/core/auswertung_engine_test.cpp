// The evaluation engine: balances, sums, grouped booking lists, and the tables checked cell by cell
// against the single-value operations.

#include "auswertung_daten.h"
#include "bookings/zeitraeume.h"
#include "data/dokument.h"
#include "evaluations/auswertungen.h"
#include "evaluations/blattberichte.h"
#include "shell/beispieldaten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Takes day, month, year in that order and unwraps the optional from DatumAusTagen, so callers
// pass only valid calendar dates.
TDatum D(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}

// Each test gets a fresh Datenspeicher filled by AuswertungsHaushalt, and h keeps the account and
// category numbers that the expected values refer to.
class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        // Today is fixed at 15 March 2026 before the data is built, so results that depend on
        // today (the "all" period, what-if months) come out the same on every run.
        HeuteFestlegen(D(15, 3, 2026));
        h = AuswertungsHaushalt(dm);
    }
    // Clearing the fixed date with nullopt keeps it from carrying over into tests that run later
    // without this fixture.
    void TearDown() override { HeuteFestlegen(std::nullopt); }
    // Builds a query over every account and every category.
    // CancelledBookingsAreListedButNeverSummed shows that StornoArt 0 (alle(true)) lists exactly
    // one row more than 2, namely the cancelled booking.
    abfragetyp alle(bool storniert = false) {
        abfragetyp a;
        // The query is initialised before the three fields are set, so every other field keeps its
        // default.
        AbfrageInitialisieren(a);
        a.KontoCodes = {kAlleKonten};
        a.RubrikCodes = {kAlleRubriken};
        a.StornoArt = storniert ? 0 : 2;
        return a;
    }
    // Linear search that returns the first row whose given column matches the text exactly, or
    // nullptr. Callers either assert a result before using it or test for absence.
    const TGridDaten* zeileMit(const Gridzeilen& z, std::size_t spalte, const std::string& text) {
        for (const auto& r : z)
            if (r.Spalten[spalte] == text) return &r;
        return nullptr;
    }
    Datenspeicher dm;
    Haushalt h;
};

// Parses an amount in the file's text form with a comma decimal and unwraps it, so only literals
// that parse may be passed.
Betragssumme B(const char* t) {
    return *BetragLesen(t);
}

} // namespace

TEST_F(Engine, BalancesCountEveryUncancelledBookingFromTheOpeningBalance) {
    EXPECT_EQ(KontoStandAm(dm, h.giro, 0), B("2081")); // 100 + 2000 - 119 - 300 - 800 + 2000 - 800
    EXPECT_EQ(KontoStandAm(dm, h.bar, 0), B("60,5"));  // 20 - 59,5 + 100 (the cancelled 30 does not count)
    // With a key date, only bookings up to that date count; key date 0 (as in the two lines above)
    // counts every booking.
    EXPECT_EQ(KontoStandAm(dm, h.spar, D(31, 12, 2025)), B("351,5"));
    // month 0 / year -1 counts every booking, month 12 / year -1 none
    EXPECT_EQ(GruppenStand(dm, kAlleKonten, 0, -1), B("2393"));
    EXPECT_EQ(GruppenStand(dm, kAlleKonten, 12, -1), B("170"));
    // The stock-account selection leaves out accounts that kAlleKonten includes, so its balance is
    // lower than the 2393 above.
    EXPECT_EQ(GruppenStand(dm, kAlleBestandskonten, 0, -1), B("2141,5"));
    // KontenStaendeAm writes each account's balance at the key date into its kontostand field.
    // 1.1.2025 comes before any giro booking, so only the opening 100 shows. KontenStaendeNeu then
    // overwrites that with the full balance, so the order of these two calls matters.
    KontenStaendeAm(dm, D(1, 1, 2025));
    EXPECT_EQ(dm.konten.NachNr(h.giro)->daten.kontostand, 100.0);
    KontenStaendeNeu(dm);
    EXPECT_EQ(dm.konten.NachNr(h.giro)->daten.kontostand, 2081.0);
    // transfers move money between the selection's accounts without changing the total
    EXPECT_EQ(GruppenSumme(dm, kAlleKonten, Gruppensumme::UmbuchungenAb, 0, 0, 0, -1), B("-400"));
    EXPECT_EQ(GruppenSumme(dm, kAlleKonten, Gruppensumme::UmbuchungenZu, 0, 0, 0, -1), B("400"));
    // The four numbers are first month, first year, last month, last year; here they cover January
    // to December 2025.
    EXPECT_EQ(GruppenSumme(dm, h.giro, Gruppensumme::EinnahmenUndAusgaben, 1, 2025, 12, 2025), B("1081"));
    // Arguments are first month, last month and year, so this is the savings account's change from
    // January to March 2025.
    EXPECT_EQ(KontoVeraenderung(dm, h.spar, 1, 3, 2025), B("301,5"));
}

TEST_F(Engine, CategoryAndCostCentreSumsSplitTheTax) {
    // net into the category, the tax into the input-tax category; a parent collects its children
    EXPECT_EQ(RubrikSumme(dm, kAlleKonten, h.benzin, Rubriksumme::Rubrik, 0, 0, 0, -1), B("-150"));
    // auto_ is the parent of benzin and collects its child's sum, so both report the same -150.
    EXPECT_EQ(RubrikSumme(dm, kAlleKonten, h.auto_, Rubriksumme::Rubrik, 0, 0, 0, -1), B("-150"));
    EXPECT_EQ(RubrikSumme(dm, kAlleKonten, dm.stammdaten.vorsteuerkonto, Rubriksumme::Rubrik, 0, 0, 0, -1),
              B("-28,5"));
    // Category 0 in Ausgaben mode sums all expenses, the tax share included, unlike the net -150
    // of a single category.
    EXPECT_EQ(RubrikSumme(dm, kAlleKonten, 0, Rubriksumme::Ausgaben, 0, 0, 0, -1), B("-1778,5"));
    EXPECT_EQ(RubrikStand(dm, h.auto_, Rubrikstand::Netto, true, 0), B("-150"));
    EXPECT_EQ(RubrikStand(dm, dm.stammdaten.vorsteuerkonto, Rubrikstand::SteuerAllerAusgaben, false, 0),
              B("-28,5"));
    EXPECT_EQ(KStelleStand(dm, h.fahrzeug, kAlleKonten, false, 0), B("-168,5")); // 10 - 119 - 59,5
    // without cost centre: income and transfers; with 5000 a transfer adds nothing
    EXPECT_EQ(KStelleStand(dm, 0, kAlleKonten, false, 0), B("4001,5"));
    // Restricted to the cash account, only its 100 without a cost centre remains from the 4001,5
    // over all accounts.
    EXPECT_EQ(KStelleStand(dm, 0, h.bar, false, 0), B("100"));
}

// The two rules every evaluation counts by, worked out by hand for each booking kind: what a booking
// does to its accounts (with the file's expense sign either way) and how the categories share it.
TEST(Kern, SignAndCategoryRulesPerKind) {
    // No fixture here, so the household is built locally. The loop below switches the expense sign
    // and VAT settings on this one store for each case.
    Datenspeicher dm;
    const Haushalt h = AuswertungsHaushalt(dm);
    const std::int32_t ust = dm.stammdaten.mwstkonto, vst = dm.stammdaten.vorsteuerkonto;
    using Summen = std::map<std::int32_t, Betragssumme>;
    // One booking kind with its two accounts, the file's expense sign, whether VAT is active, and
    // the sums it must leave per account and per category.
    struct Fall {
        const char* name;
        std::int32_t typ, k1, k2;
        std::int32_t vorzeichen;
        bool mwst;
        Summen konten, rubriken;
    };
    // With VAT, a gross of 119 splits into 100 net for the category (and its parent) and 19 for
    // the VAT or input-tax category. A positive expense sign flips every sign. Without VAT the
    // whole 119 goes to the category. Transfers touch only accounts, and the unknown kind 7
    // touches nothing.
    const Fall faelle[] = {
        {"income",
         kEinnahme,
         h.giro,
         h.gehalt,
         -1,
         true,
         {{h.giro, B("119")}},
         {{h.gehalt, B("100")}, {ust, B("19")}}},
        {"expense",
         kAusgabe,
         h.giro,
         h.benzin,
         -1,
         true,
         {{h.giro, B("-119")}},
         {{h.benzin, B("-100")}, {h.auto_, B("-100")}, {vst, B("-19")}}},
        {"expense counted positive",
         kAusgabe,
         h.giro,
         h.benzin,
         1,
         true,
         {{h.giro, B("119")}},
         {{h.benzin, B("100")}, {h.auto_, B("100")}, {vst, B("19")}}},
        {"expense without VAT",
         kAusgabe,
         h.bar,
         h.benzin,
         -1,
         false,
         {{h.bar, B("-119")}},
         {{h.benzin, B("-119")}, {h.auto_, B("-119")}}},
        {"transfer", kUmbuchung, h.giro, h.spar, -1, true, {{h.giro, B("-119")}, {h.spar, B("119")}}, {}},
        {"transfer to itself", kUmbuchung, h.giro, h.giro, -1, true, {{h.giro, B("0")}}, {}},
        {"unknown kind", 7, h.giro, h.gehalt, -1, true, {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both settings are set in every case, so no case depends on what the one before left
        // behind.
        dm.stammdaten.ausgabevorzeichen = f.vorzeichen;
        dm.stammdaten.mwstaktiv = f.mwst;
        buchungstyp b;
        b.typ = f.typ;
        b.konto1 = f.k1;
        b.konto2 = f.k2;
        // Amounts are text; a net of 100 with a gross of 119 is a 19 % tax share.
        b.brutto = "119";
        b.netto = "100";
        Summen konten, rubriken;
        // Bewegungen calls back per account with its role, and MitVorzeichen turns the gross into
        // that account's effect. The map adds repeated keys, which is how a transfer to itself
        // ends at 0 on its single account.
        Bewegungen(b, [&](std::int32_t k, Buchungsrolle r) {
            konten[k] += MitVorzeichen(B("119"), r, f.vorzeichen);
        });
        EXPECT_EQ(konten, f.konten);
        // Index and rule are built inside the loop from the current settings, so the VAT flag of
        // this case is the one they see.
        const Kontenindex ix(dm);
        const Rubrikregel regel(dm.stammdaten, ix);
        // Lesen reads how the booking splits over its categories; Verteilen hands each receiving
        // category its share, parents and tax category included.
        regel.Verteilen(b, regel.Lesen(b), [&](std::int32_t nr, Betragssumme x) { rubriken[nr] += x; });
        EXPECT_EQ(rubriken, f.rubriken);
        // the same rule on a selection: a transfer counts on whichever of its accounts the selection holds
        const Betragssumme beide =
            std::accumulate(f.konten.begin(), f.konten.end(), Betragssumme{},
                            [](Betragssumme s, const auto& p) { return s + p.second; });
        EXPECT_EQ(WirkungAufAuswahl(b, *BetragLesen("119"), f.vorzeichen, true, true), beide);
        // Between two different accounts, selecting only the first flag's side (the source) gives
        // -119, and only the second side (the target) gives +119.
        if (f.typ == kUmbuchung && f.k1 != f.k2) {
            EXPECT_EQ(WirkungAufAuswahl(b, *BetragLesen("119"), f.vorzeichen, true, false), B("-119"));
            EXPECT_EQ(WirkungAufAuswahl(b, *BetragLesen("119"), f.vorzeichen, false, true), B("119"));
        }
    }
}

TEST(BetragTexte, FormatAndValue) {
    Datenspeicher dm;
    struct Fall {
        int stellen;
        const char* text;
        const char* erwartet;
    };
    // The decimal places come from the file's settings. "1234,4" with 0 places shows "1.234",
    // large values get a dot every three digits, and text that does not parse shows as "0,00".
    for (const Fall& f : {Fall{2, "1234,5", "1.234,50"}, Fall{0, "1234,4", "1.234"}, Fall{2, "-0,5", "-0,50"},
                          Fall{2, "kaputt", "0,00"}, Fall{2, "1234567,891", "1.234.567,89"}}) {
        dm.stammdaten.dezimalstellen = f.stellen;
        EXPECT_EQ(BetragFormat(dm, f.text), f.erwartet) << f.text;
    }
    // BetragWert accepts the dotted display form. An empty text is a zero amount rather than a
    // failure, and "1,2,3" has no value.
    EXPECT_EQ(BetragWert("1.234,50"), BetragLesen("1234,5"));
    EXPECT_EQ(BetragWert(""), Betrag{});
    EXPECT_FALSE(BetragWert("1,2,3"));
}

TEST_F(Engine, TransfersAppearOnceOnEachSideAndCancelInTheSaldo) {
    struct Fall {
        Gruppe gruppe;
        Sortierung sortierung;
    };
    // Six grouping and sorting pairs, each run in both the normal and the real mode.
    for (const Fall& f : {Fall{Gruppe::Typ, Sortierung::Datum}, Fall{Gruppe::Rubrik, Sortierung::Rubrik},
                          Fall{Gruppe::Konto, Sortierung::Konto}, Fall{Gruppe::Typ, Sortierung::Rubrik},
                          Fall{Gruppe::Datum, Sortierung::Konto}, Fall{Gruppe::Nummer, Sortierung::Nummer}}) {
        for (bool real : {false, true}) {
            Listenwahl w;
            w.gruppe = f.gruppe;
            w.sortierung = f.sortierung;
            w.real = real;
            const auto l = ListeAufbauen(dm, alle(), w);
            int plus = 0, minus = 0;
            for (const auto& z : l.zeilen) {
                // Booking 3 is the transfer. Its rows start with "0003" or are the indented
                // counter row "U- B3", and each must carry U+ once and U- once.
                if (z.Spalten[0].view().starts_with("0003") || z.Spalten[0] == "          U- B3") {
                    plus += z.Spalten[0].view().find("U+") != std::string::npos;
                    minus += z.Spalten[0].view().find("U-") != std::string::npos;
                }
            }
            const std::string info =
                "Gruppe " + std::to_string(static_cast<int>(f.gruppe)) + " real " + std::to_string(real);
            EXPECT_EQ(plus, 1) << info;
            EXPECT_EQ(minus, 1) << info;
            // income 4001,5, expenses 1778,5: the transfers cancel either way
            EXPECT_EQ(l.summen.einnahmenBrutto + l.summen.ausgabenBrutto, B("2223")) << info;
            EXPECT_EQ(l.summen.realEinnahmenBrutto, B("4001,5")) << info;
            // The column holding the "Saldo" label depends on the grouping; the amount is always
            // in column 3.
            const std::size_t spalte = f.gruppe == Gruppe::Rubrik  ? 5
                                       : f.gruppe == Gruppe::Datum ? 1
                                       : f.gruppe == Gruppe::Konto ? 6
                                                                   : 0;
            // The real mode labels its final row "Saldo real", the normal mode "Saldo Gesamt".
            const TGridDaten* saldo = zeileMit(l.zeilen, spalte, real ? "Saldo real" : "Saldo Gesamt");
            ASSERT_NE(saldo, nullptr) << info;
            EXPECT_EQ(saldo->Spalten[3], "2.223,00") << info;
        }
    }
}

TEST_F(Engine, CancelledBookingsAreListedButNeverSummed) {
    Listenwahl w;
    w.gruppe = Gruppe::Nummer;
    const auto mit = ListeAufbauen(dm, alle(true), w);
    const auto ohne = ListeAufbauen(dm, alle(false), w);
    const auto storno = std::find_if(mit.zeilen.begin(), mit.zeilen.end(), [](const TGridDaten& z) {
        return z.Spalten[0].view().starts_with("0005");
    });
    ASSERT_NE(storno, mit.zeilen.end());
    // Booking 5 is the cancelled one: it carries "x" in column 2 and its -30 in column 3, but the
    // expense sum stays as without it.
    EXPECT_EQ(storno->Spalten[2], "x");
    EXPECT_EQ(storno->Spalten[3], "-30,00");
    EXPECT_EQ(mit.summen.ausgabenBrutto, ohne.summen.ausgabenBrutto);
    EXPECT_EQ(mit.zeilen.size(), ohne.zeilen.size() + 1);
}

TEST_F(Engine, CategoryListPutsSubCategoriesUnderTheirParent) {
    Listenwahl w;
    w.gruppe = Gruppe::Rubrik;
    w.sortierung = Sortierung::Datum;
    const auto l = ListeAufbauen(dm, alle(), w);
    const auto kopf = std::find_if(l.zeilen.begin(), l.zeilen.end(), [](const TGridDaten& z) {
        // The header row of the parent category "Auto" is followed directly by its sub-category's
        // bookings, then by a sub-total.
        return z.Zeilenart == zeilenart::Gruppe && z.Spalten[5] == "Auto";
    });
    ASSERT_NE(kopf, l.zeilen.end());
    EXPECT_EQ((kopf + 1)->Spalten[5], "Benzin");
    EXPECT_EQ((kopf + 1)->Spalten[0], "0002  A  B2");
    // Column 3 is gross, 7 net, 8 tax, 9 rate, 10 cost centre; booking 2 is 119 = 100 + 19.
    EXPECT_EQ((kopf + 1)->Spalten[3], "-119,00");
    EXPECT_EQ((kopf + 1)->Spalten[7], "-100,00");
    EXPECT_EQ((kopf + 1)->Spalten[8], "-19,00");
    EXPECT_EQ((kopf + 1)->Spalten[9], "19,0  ");
    EXPECT_EQ((kopf + 1)->Spalten[10], "Fahrzeug");
    EXPECT_EQ((kopf + 2)->Spalten[0], "0007  A  B7");
    EXPECT_EQ((kopf + 3)->Zeilenart, zeilenart::Zwischensumme);
    // The sub-total is -119 (booking 2) plus -59,5 (booking 7).
    EXPECT_EQ((kopf + 3)->Spalten[3], "-178,50");
    w.unterrubrikenEinzeln = true;
    const auto einzeln = ListeAufbauen(dm, alle(), w);
    EXPECT_NE(zeileMit(einzeln.zeilen, 5, "Auto  \\  Benzin"), nullptr);
    EXPECT_EQ(zeileMit(einzeln.zeilen, 5, "Auto"), nullptr);
}

TEST_F(Engine, RowsLeftOpenAreWrittenAsTheyAreReadAndStayEmptyWhenTheirBookingIsGone) {
    for (Gruppe g : {Gruppe::Typ, Gruppe::Nummer, Gruppe::Rubrik, Gruppe::Datum, Gruppe::Konto}) {
        Listenwahl w;
        w.gruppe = g;
        const auto fertig = ListeAufbauen(dm, alle(true), w);
        w.texteSpaeter = true;
        // texteSpaeter builds the same rows and sums but leaves the texts of booking rows open, to
        // be written later.
        auto offen = ListeAufbauen(dm, alle(true), w);
        ASSERT_EQ(offen.zeilen.size(), fertig.zeilen.size());
        EXPECT_EQ(offen.summen.ausgabenBrutto, fertig.summen.ausgabenBrutto);
        const std::string info = "Gruppe " + std::to_string(static_cast<int>(g));
        // one row written by itself, then the rest at once: the same texts as written up front
        std::size_t einzeln = 0;
        // Finds the first row still marked open; every grouping must have at least one.
        while (einzeln < offen.zeilen.size() && !offen.zeilen[einzeln].offen)
            ++einzeln;
        ASSERT_LT(einzeln, offen.zeilen.size()) << info;
        EXPECT_TRUE(offen.zeilen[einzeln].Spalten[0].view().empty()) << info;
        // Schreiben fills this single row. BuchungsNr must return the booking number that the
        // finished text shows in its first four characters.
        offen.texte.Schreiben(offen.zeilen, einzeln);
        EXPECT_EQ(offen.zeilen[einzeln].Spalten, fertig.zeilen[einzeln].Spalten) << info;
        EXPECT_EQ(offen.texte.BuchungsNr(offen.zeilen, einzeln),
                  std::stoi(std::string(fertig.zeilen[einzeln].Spalten[0].view().substr(0, 4))))
            << info;
        // Writing all remaining rows afterwards must not disturb the row already written, and
        // every row must match the list that was written up front.
        offen.texte.AlleSchreiben(offen.zeilen);
        for (std::size_t i = 0; i < offen.zeilen.size(); ++i)
            EXPECT_EQ(offen.zeilen[i].Spalten, fertig.zeilen[i].Spalten) << info << " Zeile " << i;
    }
    // A window may read an open row after the bookings changed: it stays empty rather than show the
    // booking that moved into its place.
    Listenwahl w;
    w.gruppe = Gruppe::Nummer;
    w.texteSpaeter = true;
    auto l = ListeAufbauen(dm, alle(true), w);
    // Removing the first booking after the list was built shifts the later bookings. Rows tied to
    // a booking (auftrag set) must then stay empty after AlleSchreiben.
    dm.buchungen.Entfernen(0);
    l.texte.AlleSchreiben(l.zeilen);
    for (const auto& z : l.zeilen) {
        if (z.auftrag != kKeinAuftrag) {
            EXPECT_TRUE(z.Spalten[0].view().empty());
        }
    }
}

TEST(SortierteListe, EqualKeysComeOutInReverseIgnoringCase) {
    SortierteBuchungen l;
    // Case is ignored: "Abc", "ABC" and "abc" (positions 1, 3, 4) are equal keys and come out
    // reversed as 4, 3, 1, between "a" (2) and "b" (0).
    l.Hinzufuegen("b", 0);
    l.Hinzufuegen("Abc", 1);
    l.Hinzufuegen("a", 2);
    l.Hinzufuegen("ABC", 3);
    l.Hinzufuegen("abc", 4);
    l.Sortieren();
    std::vector<std::size_t> pos;
    for (const auto& e : l.eintraege())
        pos.push_back(e.pos);
    EXPECT_EQ(pos, (std::vector<std::size_t>{2, 4, 3, 1, 0}));

    // Keys past the eight bytes of the quick comparison: the rest decides, still ignoring case.
    SortierteBuchungen lang;
    std::size_t n = 0;
    // "abcdefgh" (3) and "Abcdefgh" (4) are equal ignoring case and come out reversed. After them
    // the ninth byte orders "ABCDEFGHa" before "abcdefghz", and "abcdefgi" differs already at the
    // eighth byte.
    for (const char* k : {"abcdefghz", "ABCDEFGHa", "abcdefgi", "abcdefgh", "Abcdefgh"})
        lang.Hinzufuegen(k, n++);
    lang.Sortieren();
    std::vector<std::string> keys;
    for (const auto& e : lang.eintraege())
        keys.push_back(e.schluessel.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"Abcdefgh", "abcdefgh", "ABCDEFGHa", "abcdefghz", "abcdefgi"}));
}

// A list long enough to have its texts written on several threads: every booking row carries the
// texts of its own booking.
TEST(Tabellen, LongListRowsMatchTheirBookings) {
    const HeuteFestgelegt heute(D(15, 3, 2026));
    Datenspeicher dm;
    GeneratorOptionen o;
    o.buchungen = 30000;
    DatenbestandErzeugen(dm, o);
    Listenwahl w;
    w.gruppe = Gruppe::Rubrik;
    const auto l = ListeAufbauen(
        dm, UebersichtAbfrage(dm, kAlleKonten, kAlleRubriken, *ZeitraumAusText("all"), false, false), w);
    std::size_t gepruefte = 0;
    for (const TGridDaten& z : l.zeilen) {
        if (z.Zeilenart != zeilenart::Einnahme && z.Zeilenart != zeilenart::Ausgabe) continue;
        const std::string erste = z.Spalten[0].str();
        // Transfer counter rows ("U-"), empty rows and indented rows name no booking of their own.
        // Every other row's first column starts with the booking number, up to the first space.
        if (erste.find("U-") == 0 || erste.empty() || erste[0] == ' ') continue;
        // Position returns a negative value for an unknown number, which the assert catches.
        const auto p = dm.buchungen.Position(std::stoi(erste.substr(0, erste.find(' '))));
        ASSERT_GE(p, 0) << erste;
        const buchungstyp& b = dm.buchungen[static_cast<std::size_t>(p)].daten;
        ASSERT_EQ(z.Spalten[1], DatumText(b.datum)) << erste;
        ASSERT_EQ(z.Spalten[4], b.buchungstext.view()) << erste;
        ++gepruefte;
    }
    // More than 29000 of the 30000 bookings must be checked, so the skipped rows cannot hide most
    // of the list.
    EXPECT_GT(gepruefte, 29000u);
}

TEST_F(Engine, AccountSheetByDateShowsTheBalanceAfterEachDay) {
    const Blattzeitraum z = BlattzeitraumVon(*ZeitraumAusText("2025"));
    Listenwahl w;
    w.gruppe = Gruppe::Datum;
    w.kontoNr = h.giro;
    const auto l = ListeAufbauen(dm, KontenblattAbfrage(dm, h.giro, z, false), w);
    std::vector<std::string> staende;
    for (const auto& r : l.zeilen)
        if (r.Zeilenart == zeilenart::Zwischensumme) staende.push_back(r.Spalten[0].str());
    // Sub-totals after each day: 100 + 2000 = 2100, minus 119 = 1981, minus 300 = 1681, minus 800
    // = 881.
    EXPECT_EQ(staende, (std::vector<std::string>{"2100,00 EUR", "1981,00 EUR", "1681,00 EUR", "881,00 EUR"}));
    const Fusszeile f = KontenblattFuss(dm, h.giro, z, l.summen);
    EXPECT_EQ(f.anfangsstand, B("100"));
    EXPECT_EQ(f.endstand, B("881"));
    EXPECT_EQ(f.einnahmen, B("2000"));
    // Expenses are -119 - 300 - 800 = -1219. The footer comes from the list's sums and the
    // account's opening balance.
    EXPECT_EQ(f.ausgaben, B("-1219"));
}

TEST_F(Engine, TaxCategoryFootersShowTheTax) {
    const Blattzeitraum z = BlattzeitraumVon(*ZeitraumAusText("all"));
    const std::int32_t vst = dm.stammdaten.vorsteuerkonto;
    const auto l = ListeAufbauen(dm, RubrikenblattAbfrage(dm, vst, z, false, false), Listenwahl{});
    const Fusszeile f = RubrikenblattFuss(dm, vst, false, z, l.summen);
    // A sheet for the input-tax category titles its balance as tax. It ends at -28,5, the tax
    // share of the fuel expenses.
    EXPECT_EQ(f.saldoTitel, "Saldo (Steuer)");
    EXPECT_EQ(f.endstand, B("-28,5"));
    EXPECT_EQ(UebersichtFuss(dm, l.summen, true, vst).saldoTitel, "Saldo (Steuer)");
    // The overview footer chooses its title by category: the tax category gets "Steuer", a plain
    // expense category "Verlust".
    EXPECT_EQ(UebersichtFuss(dm, l.summen, true, h.benzin).saldoTitel, "Saldo (Verlust)");
}

// ---- Tables against the single-value operations ---------------------------------------------

namespace {

Betragssumme wert(const Tabellenzeile& z, std::size_t spalte) {
    // at() rejects a column the row does not have, and value() reads the amount of a cell that
    // must hold one.
    return z.zellen.at(spalte).betrag.value();
}

// Checks the overview, both matrices and the development tables of one store cell by cell against
// the single-value functions. It covers the whole span plus the first periods of the booking span,
// twelve periods at most.
void TabellenPruefen(const Datenspeicher& dm, const std::string& name) {
    SCOPED_TRACE(name);
    std::vector<MonatsDatenTyp> zeitraeume{*ZeitraumAusText("all")};
    for (const auto& z : ZeitraumListe(Buchungsspanne(dm, Heute()), true))
        if (zeitraeume.size() < 12) zeitraeume.push_back(z);
    for (const MonatsDatenTyp& z : zeitraeume) {
        SCOPED_TRACE(z.bezeichnung);
        // The whole-span period has first month 0. An end year of -1 is then passed, which the
        // single-value functions treat as no end.
        const bool gesamt = z.erstermonat == 0;
        // income/expense overview
        const auto g = GvrTabelle(dm, kAlleKonten, z);
        std::size_t zeile = 0;
        // Overview rows follow the stock accounts in list order, so zeile advances only for
        // accounts the table lists.
        for (const auto& k : dm.konten) {
            if (k.daten.art < kArtBestandskonto) continue;
            const auto& r = g.zeilen.at(zeile++);
            // Column 1 is the balance at the end of the month before. For January, or month 0,
            // that wraps to December of the year before, e.g. 1/2026 gives 12/2025.
            int vm = z.erstermonat - 1, vj = z.jahr;
            if (z.erstermonat <= 1) vm = 12, vj = z.jahr - 1;
            const int ej = gesamt ? -1 : z.jahr;
            EXPECT_EQ(wert(r, 1), GruppenStand(dm, k.daten.nr, vm, vj));
            EXPECT_EQ(wert(r, 2), GruppenSumme(dm, k.daten.nr, Gruppensumme::Einnahmen, z.erstermonat, z.jahr,
                                               z.letztermonat, ej) +
                                      GruppenSumme(dm, k.daten.nr, Gruppensumme::UmbuchungenZu, z.erstermonat,
                                                   z.jahr, z.letztermonat, ej));
            EXPECT_EQ(wert(r, 4), GruppenStand(dm, k.daten.nr, z.letztermonat, ej));
        }
        // account and cost-centre matrices
        for (Matrixart art : {Matrixart::Konto, Matrixart::Kostenstelle}) {
            Matrixwahl w;
            w.art = art;
            w.zeitraum = z;
            const auto t = RubrikMatrix(dm, w);
            // Matrix columns are the stock accounts in list order, or every cost centre followed
            // by 0 for bookings without one. Column c + 1 is used because column 0 holds the row
            // label.
            std::vector<std::int32_t> spalten;
            if (art == Matrixart::Konto) {
                for (const auto& k : dm.konten)
                    if (k.daten.art >= kArtBestandskonto) spalten.push_back(k.daten.nr);
            } else {
                for (const auto& k : dm.kostenstellen)
                    spalten.push_back(k.daten.nr);
                spalten.push_back(0);
            }
            const int j = gesamt ? -1 : z.jahr;
            for (std::size_t c = 0; c < spalten.size(); ++c) {
                const std::int32_t s = spalten[c];
                for (const auto& r : t.zeilen) {
                    // Cells without an amount are skipped, so only filled cells are compared.
                    if (!r.zellen.at(c + 1).betrag) continue;
                    auto summe = [&](std::int32_t rubrik, Rubriksumme modus) {
                        return art == Matrixart::Konto
                                   ? RubrikSumme(dm, s, rubrik, modus, z.erstermonat, j, z.letztermonat, j)
                                   : RubrikKStelleSumme(dm, s, rubrik, kAlleKonten, modus, z.erstermonat, j,
                                                        z.letztermonat, j);
                    };
                    Betragssumme soll;
                    switch (r.art) {
                    case matrixzeile::EinnahmenGesamt:
                        soll = summe(0, Rubriksumme::Einnahmen);
                        break;
                    case matrixzeile::AusgabenGesamt:
                        soll = summe(0, Rubriksumme::Ausgaben);
                        break;
                    case matrixzeile::UmbuchungenEin:
                        soll = summe(0, Rubriksumme::UmbuchungenZu);
                        break;
                    case matrixzeile::UmbuchungenAus:
                        soll = summe(0, Rubriksumme::UmbuchungenAb);
                        break;
                    case matrixzeile::Rubrik:
                    case matrixzeile::Unterrubrik:
                        soll = summe(r.nr, Rubriksumme::Rubrik);
                        break;
                    // Other row kinds, such as the opening-balance row, have no single-value sum
                    // here. continue moves on to the next row.
                    default:
                        continue;
                    }
                    EXPECT_EQ(wert(r, c + 1), soll) << "Spalte " << c << " Zeile " << r.zellen[0].text;
                }
                if (art == Matrixart::Konto) {
                    // Row 0 holds the balance before the period. For the whole span, month 12 with
                    // year -1 counts no booking and so yields the opening balances.
                    int am = z.erstermonat, aj = j, tag = 0;
                    VorMonat(tag, am, aj);
                    EXPECT_EQ(wert(t.zeilen[0], c + 1),
                              gesamt ? GruppenStand(dm, s, 12, -1) : GruppenStand(dm, s, am, aj));
                } else {
                    int am = z.erstermonat, aj = j, tag = 0;
                    VorMonat(tag, am, aj);
                    // For cost centres the value is taken up to day 31 of the previous month; for
                    // the whole span it is taken at 1.1.1999.
                    const TDatum offen = gesamt ? D(1, 1, 1999) : Datum(31, am, aj);
                    EXPECT_EQ(wert(t.zeilen[0], c + 1), KStelleStand(dm, s, kAlleKonten, false, offen));
                }
            }
        }
    }
    // the category-by-time matrix over the whole span, month by month, and the development table
    Matrixwahl w;
    w.art = Matrixart::Zeit;
    w.zeitraum = *ZeitraumAusText("all");
    w.unterrubrikenEinzeln = false;
    const auto t = RubrikMatrix(dm, w);
    auto monate = MonatsListe(dm, -1, -1, Heute());
    // Reversed to match the order of the month columns. Besides the months the header holds three
    // more columns.
    std::reverse(monate.begin(), monate.end());
    ASSERT_EQ(t.kopf.size(), monate.size() + 3);
    const auto e = GesamtentwicklungBerechnen(dm, kAlleKonten, -1, true, true);
    // Checks every seventh month column against the balance before it, the expense sum of that
    // month and the development table's change.
    for (std::size_t c = 0; c < monate.size(); c += 7) {
        const auto& m = monate[c];
        int am = m.erstermonat, aj = m.jahr, tag = 0;
        VorMonat(tag, am, aj);
        EXPECT_EQ(wert(t.zeilen[0], c + 1), GruppenStand(dm, kAlleKonten, am, aj));
        for (const auto& r : t.zeilen)
            if (r.art == matrixzeile::AusgabenGesamt) {
                EXPECT_EQ(wert(r, c + 1), RubrikSumme(dm, kAlleKonten, 0, Rubriksumme::Ausgaben,
                                                      m.erstermonat, m.jahr, m.letztermonat, m.jahr));
            }
        Betragssumme veraenderung;
        for (const auto& k : dm.konten)
            if (k.daten.art >= kArtBestandskonto)
                veraenderung += KontoVeraenderung(dm, k.daten.nr, m.erstermonat, m.letztermonat, m.jahr);
        // The development table's last row has its period columns starting at column 2, one place
        // right of the matrix's.
        EXPECT_EQ(wert(e.tabelle.zeilen.back(), c + 2), veraenderung);
    }
    // "Gesamtsaldo" is the sum of the period columns; Anf.-stand plus it is the final balance
    const auto& gz = e.tabelle.zeilen.back();
    Betragssumme summe;
    // Columns 2 up to the one before last are the periods, and the last column must equal their
    // sum.
    for (std::size_t c = 2; c + 1 < gz.zellen.size(); ++c)
        summe += wert(gz, c);
    EXPECT_EQ(wert(gz, gz.zellen.size() - 1), summe);
    // Opening balance plus all period changes must give the full balance, the same as month 0 with
    // year -1.
    EXPECT_EQ(wert(gz, 1) + summe, GruppenStand(dm, kAlleKonten, 0, -1));
}

} // namespace

TEST_F(Engine, TablesAgreeWithTheSingleValueOperations) {
    TabellenPruefen(dm, "Haushalt");
}

TEST(Tabellen, GeneratedFileAgreesWithTheSingleValueOperations) {
    const HeuteFestgelegt heute(D(15, 3, 2026));
    Datenspeicher dm;
    GeneratorOptionen o;
    // A generated store of 600 bookings with VAT over 2024 to 2026, so the periods and matrices
    // cover several years.
    o.buchungen = 600;
    o.mwst = true;
    o.erstesJahr = 2024;
    o.letztesJahr = 2026;
    DatenbestandErzeugen(dm, o);
    TabellenPruefen(dm, "erzeugt");
}

TEST_F(Engine, OverviewRowsAndSummaries) {
    // a January period starts from the balance at 31 December
    const auto g = GvrTabelle(dm, kAlleKonten, *ZeitraumAusText("2026-01"));
    // Row 0 is the giro account. For January its start column is the balance at 31.12.2025.
    EXPECT_EQ(wert(g.zeilen[0], 1), KontoStandAm(dm, h.giro, D(31, 12, 2025)));
    ASSERT_EQ(g.zeilen.size(), 6u);
    EXPECT_EQ(g.zeilen[3].zellen[0].text, "Gesamt");
    // Row 3 "Gesamt" has no start value in column 1. Its 2100 of income includes the 100 transfer
    // that row 4 lists in and out, which leaves 2000 in row 5.
    EXPECT_EQ(wert(g.zeilen[3], 2), B("2100"));
    EXPECT_EQ(wert(g.zeilen[4], 2), B("100")); // "- Umbuchungen"
    EXPECT_EQ(wert(g.zeilen[4], 3), B("-100"));
    EXPECT_FALSE(g.zeilen[3].zellen[1].betrag);
    EXPECT_EQ(wert(g.zeilen[5], 2), B("2000"));
    // one account lists only that account
    EXPECT_EQ(GvrTabelle(dm, h.spar, *ZeitraumAusText("all")).zeilen.size(), 4u);
}

TEST_F(Engine, SharesWithoutExpensesShowZero) {
    Datenspeicher nur;
    const Haushalt hh = AuswertungsHaushalt(nur);
    // Leaves only one income booking, so there is no expense to share against.
    nur.buchungen.Leeren();
    Buchen(nur, D(3, 3, 2026), kEinnahme, hh.giro, hh.gehalt, "100");
    const auto t = RubrikMatrix(nur, Matrixwahl{});
    for (const auto& r : t.zeilen) {
        if (r.zellen[0].text == "Gehalt") {
            // The last column is the share: the only income is 100 %, and an expense category with
            // no expenses shows 0,0.
            EXPECT_EQ(r.zellen.back().text, "100,0");
        }
        if (r.zellen[0].text == "Miete") {
            EXPECT_EQ(r.zellen.back().text, "0,0");
        }
    }
}

TEST(Tabellen, SharesKeepOneDecimalWithinThreeSignificantDigits) {
    const struct {
        const char *teil, *basis, *text;
    } faelle[] = {
        {"113,46", "100", "113,0"}, {"-245,5", "100", "-246,0"}, {"45,67", "100", "45,7"},
        {"5,678", "100", "5,7"},    {"99,96", "100", "100,0"},   {"1234,5", "100", "1.230,0"},
        {"0,04", "100", "0,0"},     {"-30", "-40", "75,0"},      {"1", "3", "33,3"},
        {"-200", "-150", "133,0"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(AnteilText(*BetragLesen(f.teil), *BetragLesen(f.basis)), f.text)
            << f.teil << " / " << f.basis;
}

TEST(Tabellen, MatrixColumnsShareThePageAndFallIntoBands) {
    // Label, share of the rest between the minimum and one and a half times it.
    EXPECT_EQ(MatrixSpaltenbreiten(180, 40.3, 30, 10), (std::pair<double, double>{41, 30}));
    // Two columns would get (180 - 40) / 2 = 70 each but are capped at 45, one and a half times
    // the minimum.
    EXPECT_EQ(MatrixSpaltenbreiten(180, 40, 30, 2), (std::pair<double, double>{40, 45}));
    // A label wider than the page is cut to the page width.
    EXPECT_EQ(MatrixSpaltenbreiten(180, 500, 30, 3), (std::pair<double, double>{180, 30}));
    using B = std::vector<std::vector<std::size_t>>;
    // (180 - 41) / 30 leaves room for 4 columns per band, so ten columns split into 4, 4 and 2.
    EXPECT_EQ(MatrixBaender(180, 41, 30, 10), (B{{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9}}));
    EXPECT_EQ(MatrixBaender(180, 40, 45, 3), (B{{0, 1, 2}}));
    EXPECT_EQ(MatrixBaender(180, 180, 30, 2), (B{{0}, {1}}))
        << "a label as wide as the page still leaves one column";
}

TEST_F(Engine, BalanceListRows) {
    std::vector<std::int32_t> ids;
    // ids receives one entry per table row, sub-total rows included.
    const auto t = KontostandTabelle(dm, "31.12.2025", Kontenanzeige::Alle, true, true, &ids);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{h.giro, h.bar, 5000, h.spar, 5001, 5002}));
    // Row 2 adds giro (881) and cash (20 - 59,5 = -39,5) at 31.12.2025.
    EXPECT_EQ(wert(t.zeilen[2], 2), B("881") + B("-39,5"));
    EXPECT_EQ(wert(t.zeilen[5], 2), B("1193"));
    // "Bestandskonten" alone never shows sub-totals
    EXPECT_EQ(KontostandTabelle(dm, "31.12.2025", Kontenanzeige::Bestandskonten, true, true).zeilen.size(),
              3u);
    // An impossible date gives a table with a single message row instead of balances.
    const auto ungueltig = KontostandTabelle(dm, "31.13.2025", Kontenanzeige::Alle, true, true);
    ASSERT_EQ(ungueltig.zeilen.size(), 1u);
    EXPECT_EQ(ungueltig.zeilen[0].zellen[0].text, "Ungültiges Datum");
    // a key date before every booking lists the opening balances
    EXPECT_EQ(wert(KontostandTabelle(dm, "1.1.2000", Kontenanzeige::Alle, false, false).zeilen[0], 2),
              B("100"));
}

TEST_F(Engine, WhatIfAveragesTheLastCompleteMonths) {
    // March 2026, N = 3: December to February; Girokonto got 2000 and paid 800
    const auto w = WasWaereWennBerechnen(dm, kAlleKonten, Variante::Alle, 3, 2);
    // Income 2000 / 3 = 666,67 and expenses 800 / 3 = 266,67 are rounded to two places.
    EXPECT_EQ(wert(w.betraege.zeilen[0], 1), B("666,67")); // 2000 / 3 as the grid shows it
    EXPECT_EQ(wert(w.betraege.zeilen[0], 2), B("266,67"));
    EXPECT_EQ(w.ergebnis.kopf, (std::vector<std::string>{"Konto", "3/2026", "4/2026"}));
    // start balance at the end of February plus k months
    EXPECT_EQ(wert(w.ergebnis.zeilen[0], 1), B("2081") + B("400"));
    // a transfer counts as expense of its source and income of its target
    EXPECT_EQ(wert(w.betraege.zeilen[2], 2), B("33,33"));
    const auto r = WasWaereWennBerechnen(dm, kAlleKonten, Variante::Regelmaessig, 3, 1);
    // The Regelmaessig variant leaves the giro account's expense column at zero.
    EXPECT_EQ(wert(r.betraege.zeilen[0], 2), Betragssumme{});
    const auto f = WasWaereWennBerechnen(dm, kAlleKonten, Variante::Frei, 3, 1);
    EXPECT_EQ(wert(f.betraege.zeilen[2], 1), B("25"));
}

TEST_F(Engine, WhatIfProjectsFromTheAmountsAsShown) {
    // 100 / 3 and a typed 10 / 3 are 33,33 and 3,33 in the grid: the projection, the "Gesamt" rows
    // and the chart count with those, so a reader can add up what is printed.
    auto& spar = dm.konten.Bearbeiten(static_cast<std::size_t>(dm.konten.Position(h.spar)));
    // A typed value of 10 / 3 that the Frei variant shows as 3,33.
    spar.analyse.analysewert1 = 10.0 / 3;
    for (const Variante v : {Variante::Alle, Variante::Frei}) {
        const auto w = WasWaereWennBerechnen(dm, kAlleKonten, v, 3, 3);
        const auto& betrag = w.betraege.zeilen[2];
        const Betragssumme netto = wert(betrag, 1) - wert(betrag, 2);
        for (const Betragssumme x : {wert(betrag, 1), wert(betrag, 2)})
            EXPECT_EQ(x, BetragRunden(x, 2, Rundung::HalbWeg));
        const auto& start = w.ergebnis.zeilen[2];
        for (std::size_t k = 2; k <= 3; ++k)
            EXPECT_EQ(wert(start, k) - wert(start, k - 1), netto) << "Monat " << k;
        for (std::size_t s = 1; s < w.ergebnis.kopf.size(); ++s) {
            Betragssumme summe;
            for (std::size_t z = 0; z + 1 < w.ergebnis.zeilen.size(); ++z)
                summe += wert(w.ergebnis.zeilen[z], s);
            // The last result row totals the rows above it, and the chart's value for each month
            // equals that total.
            EXPECT_EQ(wert(w.ergebnis.zeilen.back(), s), summe);
            EXPECT_EQ(w.diagramm[s - 1].stand, summe);
        }
    }
    EXPECT_EQ(wert(WasWaereWennBerechnen(dm, kAlleKonten, Variante::Frei, 3, 1).betraege.zeilen[2], 1),
              B("3,33"));
}

// Reconciling records the key date per account; each command is one step that undo takes back.
TEST(Abgleich, OneAccountOrEveryListedAccountAsOneUndoableStep) {
    const HeuteFestgelegt heute(D(15, 3, 2026));
    Dokument dok;
    Haushalt h;
    {
        const Datenspeicher::Neuaufbau neu(dok.Daten());
        h = AuswertungsHaushalt(dok.Daten());
    }
    dok.Neuaufbau();
    Datenspeicher& dm = dok.Daten();
    // An account's abgleichdatum is 0 until it has been reconciled.
    auto abgleich = [&](std::int32_t nr) { return dm.konten.NachNr(nr)->daten.abgleichdatum; };

    ASSERT_TRUE(KontoAbgleichen(dm, h.giro, D(10, 3, 2026)));
    EXPECT_EQ(abgleich(h.giro), D(10, 3, 2026));
    // A successful reconciliation is one undo step named "Konto abgleichen".
    EXPECT_EQ(dok.RueckgaengigName(), "Konto abgleichen");
    // the warning is due only for a key date before the last reconciliation
    for (const auto& [tag, spaeter] :
         {std::pair{D(9, 3, 2026), true}, std::pair{D(10, 3, 2026), false}, std::pair{D(11, 3, 2026), false}})
        EXPECT_EQ(AbgleichSpaeter(dm, h.giro, tag), spaeter) << DatumText(tag);
    // An unknown account number never asks for the warning.
    EXPECT_FALSE(AbgleichSpaeter(dm, 4711, D(1, 1, 2000)));
    // confirming anyway moves the date back
    ASSERT_TRUE(KontoAbgleichen(dm, h.giro, D(1, 3, 2026)));
    EXPECT_EQ(abgleich(h.giro), D(1, 3, 2026));
    // a category or an unknown number is no account to reconcile, and no step
    const std::size_t schritte = dok.Schritte();
    EXPECT_FALSE(KontoAbgleichen(dm, h.gehalt, D(1, 3, 2026)));
    EXPECT_FALSE(KontoAbgleichen(dm, 4711, D(1, 3, 2026)));
    // Failed calls add no undo step.
    EXPECT_EQ(dok.Schritte(), schritte);

    // "Bestandskonten": the two current accounts, the savings account stays
    EXPECT_EQ(AlleAbgleichen(dm, Kontenanzeige::Bestandskonten, D(14, 3, 2026)), 2);
    EXPECT_EQ(abgleich(h.giro), D(14, 3, 2026));
    EXPECT_EQ(abgleich(h.bar), D(14, 3, 2026));
    EXPECT_EQ(abgleich(h.spar), 0);
    EXPECT_EQ(dok.Schritte(), schritte + 1);
    EXPECT_EQ(AlleAbgleichen(dm, Kontenanzeige::Sparkonten, D(14, 3, 2026)), 1);
    EXPECT_EQ(AlleAbgleichen(dm, Kontenanzeige::Alle, D(15, 3, 2026)), 3);

    // undo takes back one command at a time, every account of it together
    dok.Rueckgaengig();
    for (const std::int32_t k : {h.giro, h.bar, h.spar})
        EXPECT_EQ(abgleich(k), D(14, 3, 2026));
    dok.Rueckgaengig();
    dok.Rueckgaengig();
    // Two more undos remove the Sparkonten and Bestandskonten steps, so giro is back at 1.3.2026
    // and cash at 0. Redo brings back only the Bestandskonten step.
    EXPECT_EQ(abgleich(h.giro), D(1, 3, 2026));
    EXPECT_EQ(abgleich(h.bar), 0);
    dok.Wiederholen();
    EXPECT_EQ(abgleich(h.bar), D(14, 3, 2026));
}

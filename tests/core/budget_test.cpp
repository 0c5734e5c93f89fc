// Budgets: entering and copying plans, plan against actual on generated households, what is left this
// month, the overdraft warning, and budgets in the data file.

#include "auswertung_daten.h"
#include "bookings/abfrage.h"
#include "bookings/zeitraeume.h"
#include "data/dateiformat.h"
#include "data/dokument.h"
#include "evaluations/budgetplan.h"
#include "evaluations/salden.h"
#include "masterdata/konten_und_rubriken.h"
#include "schedule/budgetbericht.h"
#include "schedule/ueberziehungswarnung.h"
#include "shell/beispieldaten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <set>

namespace kontorix {
namespace {

// Parses a literal test amount and dereferences the result, so every text passed here must be one
// that BetragLesen accepts.
Betrag B(const char* text) {
    return *BetragLesen(text);
}

// Returns the number of the first entry in dm.konten of the given kind whose parent flag matches:
// unter false selects a top-level entry, true selects a sub-entry. It returns 0 if there is none.
std::int32_t ersteRubrik(const Datenspeicher& dm, std::int32_t art, bool unter) {
    for (const auto& k : dm.konten)
        if (k.daten.art == art && (k.daten.obernr != 0) == unter) return k.daten.nr;
    return 0;
}

// Checks that JahresbetragVerteilen splits a yearly amount into twelve months whose sum is exactly
// the year. For 1000 the months are 83,33 each with four cents left over (12 × 83,33 = 999,96), so
// the first month is 83,34 and the last 83,33. For 0,11 there are only eleven cents, so the last
// month gets 0. The case 0 gives twelve zeros.
TEST(Budgetplan, JahresbetragGehtCentgenauAufZwoelfMonate) {
    struct Fall {
        const char* jahr;
        const char* erster;
        const char* letzter;
    };
    for (const Fall f :
         {Fall{"1200", "100", "100"}, Fall{"1000", "83,34", "83,33"}, Fall{"0,11", "0,01", "0"},
          Fall{"999999999,99", "83333333,34", "83333333,33"}, Fall{"0", "0", "0"}}) {
        const auto m = JahresbetragVerteilen(B(f.jahr));
        Betragssumme s;
        for (Betrag b : m)
            s += b;
        // Summing into a Betragssumme checks that the split neither loses nor invents a cent.
        EXPECT_EQ(s, Betragssumme(B(f.jahr))) << f.jahr;
        EXPECT_EQ(m[0], B(f.erster)) << f.jahr;
        EXPECT_EQ(m[11], B(f.letzter)) << f.jahr;
    }
}

// Percentage changes are rounded to the cent, half away from zero. For example, 0,05 + 10% = 0,055
// becomes 0,06, and 0,25 − 10% = 0,225 becomes 0,23. 33,33 + 2,5% = 34,16325 becomes 34,16, and
// 12,34 + 0,001% stays 12,34.
TEST(Budgetplan, ProzentRundetAufCentHalbVonNullWeg) {
    struct Fall {
        const char* betrag;
        const char* prozent;
        const char* ergebnis;
    };
    for (const Fall f :
         {Fall{"100", "3", "103"}, Fall{"0,05", "10", "0,06"}, Fall{"0,15", "-10", "0,14"},
          Fall{"0,25", "-10", "0,23"}, Fall{"33,33", "2,5", "34,16"}, Fall{"0,01", "50", "0,02"},
          Fall{"0,03", "-50", "0,02"}, Fall{"80", "0", "80"}, Fall{"12,34", "0,001", "12,34"}})
        EXPECT_EQ(UmProzentGeaendert(B(f.betrag), B(f.prozent)), B(f.ergebnis))
            << f.betrag << " " << f.prozent;
}

// PlanbetragLesen takes a comma or a point as the decimal mark. Each rejected text (a third
// decimal, a negative, non-numbers, empty input, or one billion) leaves betrag empty and sets a
// non-empty message.
TEST(Budgetplan, EingabenWerdenMitMeldungAbgelehnt) {
    EXPECT_EQ(PlanbetragLesen("250,5").betrag, B("250,5"));
    EXPECT_EQ(PlanbetragLesen("250.50").betrag, B("250,5"));
    for (const char* t : {"12,345", "-5", "abc", "", "1000000000"}) {
        const Planbetrag p = PlanbetragLesen(t);
        EXPECT_FALSE(p.betrag) << t;
        EXPECT_FALSE(p.fehler.empty()) << t;
    }
    Datenspeicher dm;
    const auto h = test::AuswertungsHaushalt(dm);
    EXPECT_NE(PlanSetzen(dm, {2026, h.giro, Planart::Monatlich, {B("10")}}), "");  // an account
    EXPECT_NE(PlanSetzen(dm, {1800, h.miete, Planart::Monatlich, {B("10")}}), ""); // the year
    EXPECT_NE(PlanSetzen(dm, {2026, h.miete, Planart::ProMonat, {B("10")}}), "");  // not twelve
    // None of the three rejected PlanSetzen calls stored anything.
    EXPECT_TRUE(dm.budgets.Leer());
}

TEST(Budgetplan, SetzenErsetzenKopierenJeEinRueckgaengigSchritt) {
    Dokument dok;
    Datenspeicher& dm = dok.Daten();
    test::Haushalt h;
    {
        // The household is built inside a Neuaufbau scope. dok.Neuaufbau() then makes it the
        // starting state: the later undo checks rely on the setup not being an undoable step and
        // not marking the document as changed.
        const Datenspeicher::Neuaufbau neu(dm);
        h = test::AuswertungsHaushalt(dm);
    }
    dok.Neuaufbau();

    ASSERT_EQ(PlanSetzen(dm, {2026, h.miete, Planart::Monatlich, {B("800")}}), "");
    ASSERT_EQ(PlanSetzen(dm, {2026, h.auto_, Planart::Jaehrlich, {B("1000")}}), "");
    std::vector<Betrag> monate(12, B("20"));
    monate[11] = B("150");
    ASSERT_EQ(PlanSetzen(dm, {2026, h.gehalt, Planart::ProMonat, monate}), "");
    // A second plan for the same year and category replaces the first, so the count stays at
    // three.
    ASSERT_EQ(PlanSetzen(dm, {2026, h.miete, Planart::Monatlich, {B("850")}}), ""); // replaces
    ASSERT_EQ(dm.budgets.Anzahl(), 3u);
    EXPECT_EQ(PlanVon(dm, 2026, h.miete)->monate[5], "850,00");
    // The yearly 1000 is spread as in the first test, so January gets the extra cent.
    EXPECT_EQ(PlanVon(dm, 2026, h.auto_)->monate[0], "83,34");

    // A 2027 rent plan exists before the copy, so the copy must replace exactly one plan.
    ASSERT_EQ(PlanSetzen(dm, {2027, h.miete, Planart::Monatlich, {B("1")}}), "");
    // Copies every 2026 plan to 2027 raised by 2,5%. Rent: 850 × 1,025 = 871,25. Per-month plans
    // are raised month by month: 150 → 153,75 and 20 → 20,50.
    const Plankopie k = PlanKopieren(dm, 2026, 2027, B("2,5"));
    EXPECT_EQ(k.fehler, "");
    EXPECT_EQ(k.kopiert, 3);
    EXPECT_EQ(k.ersetzt, 1);
    EXPECT_EQ(PlanVon(dm, 2027, h.miete)->betrag, "871,25");
    const budgettyp* a = PlanVon(dm, 2027, h.auto_);
    EXPECT_EQ(a->betrag, "1025,00"); // the year raised, then spread again
    // 1025 / 12 gives 85,41 each with eight cents left over, so January gets 85,42 and December
    // 85,41.
    EXPECT_EQ(a->monate[0], "85,42");
    EXPECT_EQ(a->monate[11], "85,41");
    EXPECT_EQ(PlanVon(dm, 2027, h.gehalt)->monate[11], "153,75");
    EXPECT_EQ(PlanVon(dm, 2027, h.gehalt)->monate[0], "20,50");

    // the copy is one step; before it the 2027 plan of the rent alone
    ASSERT_TRUE(dok.Rueckgaengig());
    // Four plans: the three 2026 plans plus the 2027 rent plan that existed before the copy.
    EXPECT_EQ(dm.budgets.Anzahl(), 4u);
    EXPECT_EQ(PlanVon(dm, 2027, h.miete)->betrag, "1,00");
    // Five more steps undo the 2027 rent and the four 2026 PlanSetzen calls, which shows that each
    // call was one step.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_TRUE(dm.budgets.Leer());
    EXPECT_FALSE(dok.KannRueckgaengig());
    EXPECT_FALSE(dok.Geaendert());

    // After undoing there is nothing in 2026 to copy. Copying a year onto itself is also refused.
    EXPECT_NE(PlanKopieren(dm, 2026, 2027).fehler, ""); // nothing planned
    EXPECT_NE(PlanKopieren(dm, 2026, 2026).fehler, "");
}

// ---- Plan against actual ----------------------------------------------------------------------

/// The actual of a category counted booking by booking from its fields, without the engine.
Betragssumme unabhaengigesIst(const Datenspeicher& dm, std::int32_t rubrik, int jahr, int von, int bis,
                              std::int32_t konto) {
    // The period runs from the 1st of the first month to day 31 of the last month, and is used
    // only as a bound on booking dates.
    const TDatum anfang = Datum(1, von, jahr), ende = Datum(31, bis, jahr);
    const stammdatentyp& st = dm.stammdaten;
    const bool ausgabeRubrik = KontoArt(dm, rubrik) == kArtAusgabeRubrik;
    Betragssumme s;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        // Cancelled bookings and bookings outside the period add nothing.
        if (b.storniert || b.datum < anfang || b.datum > ende) continue;
        // Only income and expense bookings count, so transfers never reach a category.
        if (b.typ != kEinnahme && b.typ != kAusgabe) continue;
        if (konto != kAlleKonten && b.konto1 != konto) continue;
        const Betrag brutto = BetragOderNull(b.brutto);
        // Without VAT, the net amount is taken to be the gross.
        const Betrag netto = st.mwstaktiv ? BetragOderNull(b.netto) : brutto;
        Betragssumme anteil;
        // A booking counts toward the category if it is booked to that category or to a direct
        // child of it (one level via KontoVater).
        if (b.konto2 == rubrik || KontoVater(dm, b.konto2) == rubrik) anteil += netto;
        // With VAT, the tax difference (gross − net) goes to the output-tax account for income and
        // the input-tax account for expenses.
        if (st.mwstaktiv && rubrik == (b.typ == kEinnahme ? st.mwstkonto : st.vorsteuerkonto))
            anteil += Betragssumme(brutto) - netto;
        // an expense counts with the file's sign; the budget shows spending as a positive amount
        const bool negativ = b.typ == kAusgabe && st.ausgabevorzeichen < 0;
        // The share is negated when exactly one of two things holds: the booking is a sign-flipped
        // expense, or the category is an expense category under a negative sign. With sign −1, an
        // expense in an expense category stays positive, while an income booked to an expense
        // category is negated.
        s += negativ != (ausgabeRubrik && st.ausgabevorzeichen < 0) ? -anteil : anteil;
    }
    return s;
}

struct Vergleichsfall {
    const char* name;
    std::uint64_t saat;
    bool mwst;
    std::int32_t ausgabevorzeichen;
    const char* zeitraum; // of 2025
    bool einKonto;        // only the first current account's bookings
};

// Parameterised over generated households that differ in seed, VAT, expense sign, period and
// account filter.
class PlanGegenIst : public ::testing::TestWithParam<Vergleichsfall> {};

TEST_P(PlanGegenIst, GleichDerUnabhaengigenRechnung) {
    const Vergleichsfall& f = GetParam();
    Datenspeicher dm;
    GeneratorOptionen g;
    // 4000 bookings over 2024–2026 put bookings on both sides of the 2025 period, so the date
    // bounds are tested.
    g.buchungen = 4000;
    g.saat = f.saat;
    g.mwst = f.mwst;
    g.erstesJahr = 2024;
    g.letztesJahr = 2026;
    DatenbestandErzeugen(dm, g);
    // The sign is set after generation, so the same bookings are read under both conventions.
    dm.stammdaten.ausgabevorzeichen = f.ausgabevorzeichen;
    // more cancelled bookings than the generator makes, on every kind
    for (std::size_t i = 0; i < dm.buchungen.Anzahl(); i += 13)
        dm.buchungen.Bearbeiten(i).daten.storniert = true;
    // The first top-level current account is used as the single-account filter.
    const std::int32_t giro = ersteRubrik(dm, kArtBestandskonto, false);
    const std::int32_t auswahl = f.einKonto ? giro : kAlleKonten;

    // a plan for a main category, for one of its sub-categories, and one for an income category
    const std::int32_t gruppe = ersteRubrik(dm, kArtAusgabeRubrik, false);
    const std::int32_t unter = ersteRubrik(dm, kArtAusgabeRubrik, true);
    const std::int32_t einnahme = ersteRubrik(dm, kArtEinnahmeRubrik, false);
    ASSERT_EQ(PlanSetzen(dm, {2025, gruppe, Planart::Jaehrlich, {B("1000")}}), "");
    ASSERT_EQ(PlanSetzen(dm, {2025, unter, Planart::Monatlich, {B("55,55")}}), "");
    ASSERT_EQ(PlanSetzen(dm, {2025, einnahme, Planart::Monatlich, {B("2000")}}), "");

    // The period text ("2025", "Q2", "2025-03", "11") becomes a first and last month. It must
    // parse, or the test stops.
    const auto monate = BudgetMonateAusText(2025, f.zeitraum);
    ASSERT_TRUE(monate);
    Budgetanfrage a;
    a.jahr = 2025;
    a.vonMonat = monate->first;
    a.bisMonat = monate->second;
    a.auswahl = auswahl;
    const Budgetvergleich v = BudgetBerechnen(dm, a);
    ASSERT_FALSE(v.zeilen.empty());

    std::set<std::int32_t> gesehen;
    Betragssumme summeAusgaben;
    for (const Budgetzeile& z : v.zeilen) {
        // Sum rows are left out of the per-row checks, but the expense sum is kept for the final
        // comparison.
        if (z.art == budgetzeile::Summe) {
            if (z.kontoart == kArtAusgabeRubrik) summeAusgaben = z.ist;
            continue;
        }
        gesehen.insert(z.rubrik);
        // Each category row's actual must equal the count made field by field.
        EXPECT_EQ(z.ist, unabhaengigesIst(dm, z.rubrik, 2025, a.vonMonat, a.bisMonat, auswahl)) << z.name;
        // the engine's own single-category sum agrees too, up to the shown sign
        const Betragssumme engine =
            RubrikSumme(dm, auswahl, z.rubrik, Rubriksumme::Rubrik, a.vonMonat, 2025, a.bisMonat, 2025);
        // RubrikSumme returns amounts with the file's sign, so expense rows are compared negated
        // when the sign is negative.
        EXPECT_EQ(z.ist, z.kontoart == kArtAusgabeRubrik && f.ausgabevorzeichen < 0 ? -engine : engine);
        EXPECT_EQ(z.differenz(), z.plan - z.ist);
    }
    // every category with bookings in the period has its row
    for (const auto& k : dm.konten)
        if ((k.daten.art == kArtEinnahmeRubrik || k.daten.art == kArtAusgabeRubrik) &&
            !unabhaengigesIst(dm, k.daten.nr, 2025, a.vonMonat, a.bisMonat, auswahl).null()) {
            EXPECT_TRUE(gesehen.contains(k.daten.nr)) << k.daten.name;
        }

    // n is the number of months in the period; for Q2 that is 6 − 4 + 1 = 3.
    const int n = a.bisMonat - a.vonMonat + 1;
    for (const Budgetzeile& z : v.zeilen) {
        if (z.rubrik == unter) {
            // Monthly plans scale with the month count. Each constant is the monthly amount times
            // 100000, for example 55,55 → 5555000. The yearly plan of gruppe is not checked here,
            // because its months differ by a cent.
            EXPECT_EQ(z.plan, Betragssumme::AusEinheiten(Ganz128{5555000} * n));
        }
        if (z.rubrik == einnahme) {
            EXPECT_EQ(z.plan, Betragssumme::AusEinheiten(Ganz128{200000000} * n));
        }
    }
    // the expense sum is all spending of the period
    Betragssumme alle;
    for (const auto& k : dm.konten)
        if (k.daten.art == kArtAusgabeRubrik && k.daten.obernr == 0)
            alle += unabhaengigesIst(dm, k.daten.nr, 2025, a.vonMonat, a.bisMonat, auswahl);
    EXPECT_EQ(summeAusgaben, alle);
}

INSTANTIATE_TEST_SUITE_P(Generiert, PlanGegenIst,
                         ::testing::Values(Vergleichsfall{"Jahr", 1, false, -1, "2025", false},
                                           Vergleichsfall{"JahrMitMwSt", 2, true, -1, "2025", false},
                                           Vergleichsfall{"QuartalMitMwStPositiv", 3, true, 1, "Q2", false},
                                           Vergleichsfall{"MonatEinKonto", 4, true, -1, "2025-03", true},
                                           Vergleichsfall{"MonatOhneMwStPositiv", 5, false, 1, "11", false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PlanGegenIst, RestDesMonatsZaehltFaelligeTerminUndRegelmaessigeBuchungen) {
    Datenspeicher dm;
    const auto h = test::AuswertungsHaushalt(dm); // today 15.03.2026
    ASSERT_EQ(PlanSetzen(dm, {2026, h.miete, Planart::Monatlich, {B("900")}}), "");
    // Without a reference date there is no rest-of-month column: restmonat is 0 and the table has
    // five columns.
    const Budgetanfrage ohne{2026, 3, 3, kAlleKonten, std::nullopt};
    const Budgetvergleich v0 = BudgetBerechnen(dm, ohne);
    EXPECT_EQ(v0.restmonat, 0);
    EXPECT_EQ(BudgetTabelle(v0).kopf.size(), 5u);

    // With 15.03.2026 as the reference date over the whole year, March is the current month. Its
    // plan and actual are reported separately from the yearly 12 × 900 = 10800.
    const Budgetanfrage mit{2026, 1, 12, kAlleKonten, Datum(15, 3, 2026)};
    auto mieteZeile = [&](const Budgetvergleich& v) {
        for (const Budgetzeile& z : v.zeilen)
            if (z.rubrik == h.miete) return z;
        ADD_FAILURE() << "no row for the rent";
        return Budgetzeile{};
    };
    const Budgetzeile vorher = mieteZeile(BudgetBerechnen(dm, mit));
    EXPECT_EQ(vorher.monatsplan, Betragssumme(B("900")));
    EXPECT_EQ(vorher.monatsist, unabhaengigesIst(dm, h.miete, 2026, 3, 3, kAlleKonten));
    EXPECT_EQ(vorher.plan, Betragssumme(B("10800")));

    // a scheduled rent payment later this month counts; one next month does not
    auto termin = [&](TDatum d, const char* betrag) {
        TBuchungObject t{NeueTerminbuchung()};
        t.daten.nr = *dm.NeueTerminNr();
        t.daten.datum = d;
        t.daten.typ = kAusgabe;
        t.daten.konto1 = h.giro;
        t.daten.konto2 = h.miete;
        t.daten.brutto = t.daten.netto = betrag;
        dm.terminbuchungen.Anfuegen(t);
    };
    termin(Datum(28, 3, 2026), "300");
    termin(Datum(2, 4, 2026), "999");
    const Budgetvergleich v = BudgetBerechnen(dm, mit);
    // restmonat is the month of the reference date.
    EXPECT_EQ(v.restmonat, 3);
    const Budgetzeile z = mieteZeile(v);
    // The expected amount grows by exactly the 300 due on the 28th. The 999 due in April is
    // outside March and is left out.
    EXPECT_EQ(z.erwartet - vorher.erwartet, Betragssumme(B("300")));
    // Rest is the month's plan minus what was spent minus what is still expected.
    EXPECT_EQ(z.rest(), z.monatsplan - z.monatsist - z.erwartet);
    // the plain comparison knows nothing of the due list
    EXPECT_TRUE(mieteZeile(BudgetVergleichen(dm, mit)).erwartet.null());
    const Auswertungstabelle t = BudgetTabelle(v);
    // The rest adds four columns, and the last heading names the month.
    ASSERT_EQ(t.kopf.size(), 9u);
    EXPECT_EQ(t.kopf[8], "Rest März");
}

// ---- The overdraft warning --------------------------------------------------------------------

TEST(Ueberziehungswarnung, NenntKontoTagUndStandDerErstenUnterdeckung) {
    Datenspeicher dm;
    // Starts from an empty store holding only the four entries created below.
    dm.NeuerDatenbestand(false);
    const std::int32_t giro = test::EintragAnlegen(dm, kArtBestandskonto, 0, "Giro", "GI");
    const std::int32_t spar = test::EintragAnlegen(dm, kArtSparkonto, 0, "Spar", "SP");
    const std::int32_t miete = test::EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Miete", "MI");
    const std::int32_t lohn = test::EintragAnlegen(dm, kArtEinnahmeRubrik, 0, "Lohn", "LO");
    const TDatum heute = Datum(10, 5, 2026);
    // Starting balances: 500 on the current account and 50 on savings.
    test::BuchungEintragen(dm, 1, Datum(1, 5, 2026), kEinnahme, giro, lohn, "500");
    test::BuchungEintragen(dm, 2, Datum(1, 5, 2026), kEinnahme, spar, lohn, "50");
    // booked ahead: income on the 20th that covers a payment due the same day
    test::BuchungEintragen(dm, 3, Datum(20, 5, 2026), kEinnahme, giro, lohn, "1000");
    auto termin = [&](TDatum d, std::int32_t konto, std::int32_t typ, std::int32_t k2, const char* betrag) {
        TBuchungObject t{NeueTerminbuchung()};
        t.daten.nr = *dm.NeueTerminNr();
        t.daten.datum = d;
        t.daten.typ = typ;
        t.daten.konto1 = konto;
        t.daten.konto2 = k2;
        t.daten.brutto = t.daten.netto = betrag;
        dm.terminbuchungen.Anfuegen(t);
    };
    termin(Datum(20, 5, 2026), giro, kAusgabe, miete, "1200"); // 500 + 1000 - 1200: fine
    termin(Datum(25, 5, 2026), giro, kAusgabe, miete, "400");  // 300 - 400 = -100
    termin(Datum(30, 5, 2026), giro, kAusgabe, miete, "50");   // later, same account: one warning
    termin(Datum(12, 5, 2026), spar, kUmbuchung, giro, "80");  // a transfer takes the savings to -30
    termin(Datum(12, 6, 2026), spar, kAusgabe, miete, "999");  // beyond 30 days

    // Called without a horizon, the default leaves out the booking of 12.06.
    const auto w = UeberziehungenVoraus(dm, heute);
    // One warning per account, for its first shortfall only; the 30th adds nothing for the current
    // account.
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].konto, giro);
    EXPECT_EQ(w[0].datum, Datum(25, 5, 2026));
    // Current account: 500 + 80 = 580, then 580 + 1000 − 1200 = 380 on the 20th, then 380 − 400 =
    // −20 on the 25th.
    EXPECT_EQ(w[0].stand, Betragssumme(B("-20"))); // the transfer of the 12th brought 80
    EXPECT_EQ(w[1].konto, spar);
    EXPECT_EQ(w[1].datum, Datum(12, 5, 2026));
    EXPECT_EQ(w[1].stand, Betragssumme(B("-30")));
    EXPECT_EQ(UeberziehungText(dm, w[1]), "Spar am 12.05.2026: -30,00");

    // A one-day horizon from the 10th covers only up to the 11th, and nothing is due by then.
    EXPECT_TRUE(UeberziehungenVoraus(dm, heute, 1).empty()); // nothing due by the 11th
}

// ---- The data file ----------------------------------------------------------------------------

TEST(BudgetDatei, OhneBudgetsUnveraendertMitBudgetsByteGleich) {
    Datenspeicher ohne;
    test::KleinerBestand(ohne);
    // The settings slots are filled before writing, so that a reloaded store writes the same
    // bytes.
    ohne.EinstellungsSlotsAuffuellen(kEinstellungsIndizesGeladen);
    const std::string schlicht = DateiBytes(ohne);
    // A store without budgets writes no extension block at all.
    EXPECT_EQ(schlicht.find("KONTORIX-ERWEITERUNGEN"), std::string::npos);
    {
        Datenspeicher b;
        test::Antworten fragen;
        ASSERT_EQ(DateiLadenAusSpeicher(b, schlicht, "x.zkx", false, fragen), kGeladen);
        // Loading and writing again gives back exactly the same bytes.
        EXPECT_TRUE(DateiBytes(b) == schlicht);
    }

    Datenspeicher a;
    test::KleinerBestand(a);
    a.EinstellungsSlotsAuffuellen(kEinstellungsIndizesGeladen);
    const std::int32_t rubrik = ersteRubrik(a, kArtAusgabeRubrik, false);
    ASSERT_NE(rubrik, 0);
    ASSERT_EQ(PlanSetzen(a, {2026, rubrik, Planart::Jaehrlich, {B("1234,56")}}), "");
    ASSERT_EQ(PlanSetzen(a, {2027, rubrik, Planart::Monatlich, {B("7")}}), "");
    const std::string bytes = DateiBytes(a);
    // The extension block is appended after the unchanged plain content, and its marker starts two
    // bytes past it.
    ASSERT_EQ(bytes.rfind("KONTORIX-ERWEITERUNGEN"), schlicht.size() + 2);
    EXPECT_TRUE(bytes.substr(0, schlicht.size()) == schlicht);
    Datenspeicher b;
    test::Antworten fragen;
    ASSERT_EQ(DateiLadenAusSpeicher(b, bytes, "x.zkx", false, fragen), kGeladen);
    EXPECT_TRUE(fragen.fehler.empty());
    // Both plans, yearly and monthly, survive the round trip and write the same bytes again.
    EXPECT_EQ(b.budgets, a.budgets);
    EXPECT_TRUE(DateiBytes(b) == bytes);

    // budgets came with version 2 of the block: a version-1 block naming them is damaged
    std::string alt = bytes;
    // The test first asserts which two bytes sit at this offset, then lowers the second to 1.
    // Loading must then fail with exactly one error naming extension part 2.
    const std::size_t v = schlicht.size() + 2 + 22;
    ASSERT_EQ(alt.substr(v, 2), std::string("\x02\x02", 2));
    alt[v + 1] = '\x01';
    Datenspeicher c;
    test::Antworten f2;
    EXPECT_EQ(DateiLadenAusSpeicher(c, alt, "x.zkx", false, f2), kNichtGeladen);
    ASSERT_EQ(f2.fehler.size(), 1u);
    EXPECT_NE(f2.fehler[0].find("Erweiterungsteil 2 ist unbekannt"), std::string::npos) << f2.fehler[0];
}

// Opening reads into a second store and swaps it in: the budgets must come along with the bookings.
TEST(BudgetDatei, KommenBeimOeffnenDurchDasDokumentMit) {
    // The file is saved directly, opened and saved through Dokument, then loaded directly again.
    // The budgets must match after every step.
    test::TempOrdner tmp;
    Datenspeicher a;
    test::KleinerBestand(a);
    const std::int32_t rubrik = ersteRubrik(a, kArtAusgabeRubrik, false);
    ASSERT_EQ(PlanSetzen(a, {2026, rubrik, Planart::Monatlich, {B("50")}}), "");
    ASSERT_TRUE(DateiSpeichern(a, tmp.datei("plan.zkx")).erfolg);
    Dokument dok;
    test::Antworten fragen;
    ASSERT_EQ(dok.Oeffnen(tmp.datei("plan.zkx"), fragen).ergebnis, kGeladen);
    EXPECT_EQ(dok.Daten().budgets, a.budgets);
    ASSERT_TRUE(dok.Speichern(tmp.datei("plan.zkx")).erfolg);
    Datenspeicher b;
    ASSERT_EQ(DateiLaden(b, tmp.datei("plan.zkx"), false, fragen), kGeladen);
    EXPECT_EQ(b.budgets, a.budgets);
}

} // namespace
} // namespace kontorix

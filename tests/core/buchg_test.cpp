/*
 * Booking operations are run against a small store: the kind of a booking from its counter entry,
 * gross, net and VAT, amounts written into records, transfers turned round, numbering per list,
 * text suggestions, replacing, deleting with confirmation questions, clearing cost centres,
 * switching the sign of expenses and converting by the exchange rate. The fixture fixes today,
 * appends accounts and categories with VAT on, and counts change notifications through an
 * observer, so each test can check how many notifications an operation sends. Satz builds a record
 * whose counter entry follows its kind; Nummern reads back the numbers of a list in order.
 */
#include "bookings/buchungsoperationen.h"
#include "masterdata/stammdaten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kontorix;
using kontorix::test::Antworten;

namespace {

// Each names one entry the fixture appends; records refer to entries by these numbers.
constexpr std::int32_t kGiro = -1, kSpar = -2, kGehalt = -3, kAuto = -4, kBenzin = -5, kReparatur = -6,
                       kMwSt = -7, kVorsteuer = -8, kHaushalt = -9;

// Dereferences the result, so only valid dates may be passed.
TDatum Tag(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}

/// Accounts, a main category with two sub-categories, the two VAT categories; counts change reports.
class Buchg : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed today, so the test of future bookings can tell today from tomorrow.
        HeuteFestlegen(Tag(15, 3, 2026));
        // Entries are appended in call order, and that order decides which sub-category counts as
        // first under a main category.
        auto konto = [&](std::int32_t nr, std::int32_t art, std::int32_t ober, const char* name) {
            TKontoObject k{};
            k.daten.nr = nr;
            k.daten.art = art;
            k.daten.obernr = ober;
            k.daten.name = name;
            dm.konten.Anfuegen(k);
        };
        konto(kGiro, kArtBestandskonto, 0, "Girokonto");
        konto(kSpar, kArtSparkonto, 0, "Sparkonto");
        konto(kGehalt, kArtEinnahmeRubrik, 0, "Gehalt");
        konto(kAuto, kArtAusgabeRubrik, 0, "Auto");
        // Reparatur before Benzin, so Auto's first sub-category in list order is Reparatur.
        konto(kReparatur, kArtAusgabeRubrik, kAuto, "Reparatur");
        konto(kBenzin, kArtAusgabeRubrik, kAuto, "Benzin");
        konto(kMwSt, kArtEinnahmeRubrik, 0, "MWSt");
        konto(kVorsteuer, kArtAusgabeRubrik, 0, "Vorsteuer");
        konto(kHaushalt, kArtAusgabeRubrik, 0, "Haushalt");
        // VAT on: tax on income goes to MWSt, tax on expenses to Vorsteuer, as Steuerkonto shows
        // below.
        dm.stammdaten.mwstaktiv = true;
        dm.stammdaten.mwstkonto = kMwSt;
        dm.stammdaten.vorsteuerkonto = kVorsteuer;
        // Every change notification raises the counter; tests reset it before the step they check.
        dm.BeobachterHinzufuegen([this](const Aenderungsereignis&) { ++meldungen; });
    }
    void TearDown() override { HeuteFestlegen(std::nullopt); }

    // The counter entry follows the kind: income on Gehalt, expense on Benzin, anything else on
    // Sparkonto as a transfer. Gross and net are the same text, and betrag5 is its five-place
    // form.
    buchungstyp Satz(std::int32_t typ, const char* brutto, const char* text = "") {
        buchungstyp b = NeueBuchung();
        b.typ = typ;
        b.konto1 = kGiro;
        b.konto2 = typ == kEinnahme ? kGehalt : typ == kAusgabe ? kBenzin : kSpar;
        b.brutto = brutto;
        b.netto = brutto;
        b.betrag5 = BetragText5(brutto);
        b.buchungstext = text;
        return b;
    }
    // The numbers of a list in stored order.
    std::vector<std::int32_t> Nummern(Buchungsliste l) {
        std::vector<std::int32_t> n;
        for (const auto& b : ListeVon(dm, l))
            n.push_back(b.daten.nr);
        return n;
    }

    Datenspeicher dm;
    int meldungen = 0;
};

} // namespace

TEST_F(Buchg, KindFollowsTheEntryOfKonto2) {
    // An entry of kind 7, which none of the kinds below matches, gives no booking kind.
    TKontoObject fremd{};
    fremd.daten.nr = -50;
    fremd.daten.art = 7;
    dm.konten.Anfuegen(fremd);
    struct Fall {
        std::int32_t konto2;
        std::optional<std::int32_t> typ;
        std::int32_t gebucht;
    };
    // A number that is no entry, or 0, gives nothing; an account as counter entry gives a transfer
    // with that account.
    const Fall faelle[] = {
        {kGehalt, kEinnahme, kGehalt}, {kBenzin, kAusgabe, kBenzin}, {kHaushalt, kAusgabe, kHaushalt},
        {kAuto, kAusgabe, kReparatur}, // main category: its first sub-category in list order
        {kGiro, kUmbuchung, kGiro},    {kSpar, kUmbuchung, kSpar},   {0, std::nullopt, 0},
        {-99, std::nullopt, 0},        {-50, std::nullopt, 0},
    };
    for (const Fall& f : faelle) {
        const auto art = BuchungsartBestimmen(dm, f.konto2);
        ASSERT_EQ(art.has_value(), f.typ.has_value()) << f.konto2;
        if (!art) continue;
        EXPECT_EQ(art->typ, *f.typ) << f.konto2;
        EXPECT_EQ(art->konto2, f.gebucht) << f.konto2;
    }
}

TEST_F(Buchg, AmountsAndVat) {
    struct Fall {
        const char* was;
        Betragseingabe e;
        bool mwst;
        int stellen;
        const char* brutto;
        const char* netto;
        double satz;
    };
    auto b = [](const char* t) { return *BetragLesen(t); };
    // Gross 10 at 7 %: 10 / 1.07 = 9.3458, net 9,35. Net 1,5 at 19 %: 1.785, gross 1,79, the tie
    // rounded up as amounts are shown. With no places, 100 / 1.19 = 84.03 gives 84. A tax given by
    // hand is taken off the gross (119 − 20 = 99) or added to the net (100 + 20 = 120). Tax
    // categories get net 0; transfers and files without VAT get rate 0 and net equal to gross.
    const Fall faelle[] = {
        {"gross entry", {kAusgabe, kBenzin, b("119"), true, 19, {}}, true, 2, "119", "100", 19},
        {"gross, rounded", {kAusgabe, kBenzin, b("10"), true, 7, {}}, true, 2, "10", "9,35", 7},
        {"net entry", {kEinnahme, kGehalt, b("100"), false, 19, {}}, true, 2, "119", "100", 19},
        {"net, reduced rate", {kEinnahme, kGehalt, b("100"), false, 5.5, {}}, true, 2, "105,5", "100", 5.5},
        {"net, tie rounds as shown",
         {kEinnahme, kGehalt, b("1,5"), false, 19, {}},
         true,
         2,
         "1,79",
         "1,5",
         19},
        {"no decimals", {kAusgabe, kBenzin, b("100"), true, 19, {}}, true, 0, "100", "84", 19},
        {"tax by hand, gross", {kAusgabe, kBenzin, b("119"), true, 19, b("20")}, true, 2, "119", "99", 19},
        {"tax by hand, net", {kAusgabe, kBenzin, b("100"), false, 19, b("20")}, true, 2, "120", "100", 19},
        {"no rate", {kAusgabe, kBenzin, b("50"), true, 0, {}}, true, 2, "50", "50", 0},
        {"tax only, output VAT", {kEinnahme, kMwSt, b("19"), true, 19, {}}, true, 2, "19", "0", 19},
        {"tax only, entered as net", {kAusgabe, kVorsteuer, b("19"), false, 19, {}}, true, 2, "19", "0", 19},
        {"transfer", {kUmbuchung, kSpar, b("50"), true, 19, {}}, true, 2, "50", "50", 0},
        {"file without VAT", {kAusgabe, kBenzin, b("119"), true, 19, {}}, false, 2, "119", "119", 0},
        {"reversal", {kAusgabe, kBenzin, b("-119"), true, 19, {}}, true, 2, "-119", "-100", 19},
    };
    for (const Fall& f : faelle) {
        // A copy, so each case starts from the fixture's master data with only VAT and places
        // changed.
        stammdatentyp s = dm.stammdaten;
        s.mwstaktiv = f.mwst;
        s.dezimalstellen = f.stellen;
        const auto w = BetraegeBerechnen(s, f.e);
        ASSERT_TRUE(w) << f.was;
        EXPECT_EQ(BetragKurztext(w->brutto), f.brutto) << f.was;
        EXPECT_EQ(BetragKurztext(w->netto), f.netto) << f.was;
        EXPECT_EQ(w->satz, f.satz) << f.was;
    }
    // A negative rate is refused.
    EXPECT_FALSE(BetraegeBerechnen(dm.stammdaten, {kAusgabe, kBenzin, b("119"), true, -100, {}}));
    // Net 9999999999999 at 19 % gives a gross past the largest amount, so nothing is returned.
    EXPECT_FALSE(BetraegeBerechnen(dm.stammdaten, {kEinnahme, kGehalt, b("9999999999999"), false, 19, {}}));
}

TEST_F(Buchg, AmountsIntoTheRecordAndDerivedTax) {
    buchungstyp b = Satz(kEinnahme, "0");
    // Gross 119,00 is stored as the short text 119, while betrag5 keeps five places.
    BetraegeSetzen(b, {*BetragLesen("119,00"), *BetragLesen("100"), 19});
    EXPECT_EQ(b.brutto, "119");
    EXPECT_EQ(b.netto, "100");
    EXPECT_EQ(b.betrag5, "119,00000");
    EXPECT_EQ(b.mwstsatz, 19);
    // The tax is gross minus net, 119 − 100 = 19; its category follows the kind, with none for a
    // transfer.
    EXPECT_EQ(Steuerbetrag(b), Betrag::Ganz(19));
    EXPECT_EQ(Steuerkonto(dm.stammdaten, b), kMwSt);
    b.typ = kAusgabe;
    EXPECT_EQ(Steuerkonto(dm.stammdaten, b), kVorsteuer);
    b.typ = kUmbuchung;
    EXPECT_EQ(Steuerkonto(dm.stammdaten, b), 0);

    // A zero net is still written, as "0".
    BetraegeSetzen(b, {*BetragLesen("12,5"), Betrag{}, 0});
    EXPECT_EQ(b.brutto, "12,5");
    EXPECT_EQ(b.netto, "0");
    EXPECT_EQ(b.betrag5, "12,50000");
    // With gross equal to net there is no tax, so even an expense has no tax category.
    b.brutto = "12,5";
    b.netto = "12,5";
    b.typ = kAusgabe;
    EXPECT_EQ(Steuerkonto(dm.stammdaten, b), 0);
}

TEST_F(Buchg, NegativeTransferIsTurnedRound) {
    buchungstyp b = Satz(kUmbuchung, "-50");
    b.mwstsatz = 19;
    b.kstelle = 20100;
    // A negative transfer swaps its accounts and becomes positive; rate and cost centre are
    // cleared.
    UmbuchungRichten(b);
    EXPECT_EQ(b.konto1, kSpar);
    EXPECT_EQ(b.konto2, kGiro);
    EXPECT_EQ(b.brutto, "50");
    EXPECT_EQ(b.netto, "50");
    EXPECT_EQ(b.betrag5, "50,00000");
    EXPECT_EQ(b.mwstsatz, 0);
    EXPECT_EQ(b.kstelle, 0);

    // A positive transfer is left as it is, and an expense is not turned round even when negative.
    buchungstyp positiv = Satz(kUmbuchung, "50");
    UmbuchungRichten(positiv);
    EXPECT_EQ(positiv.konto1, kGiro);
    EXPECT_EQ(positiv.brutto, "50");

    buchungstyp ausgabe = Satz(kAusgabe, "-50");
    UmbuchungRichten(ausgabe);
    EXPECT_EQ(ausgabe.konto1, kGiro);
    EXPECT_EQ(ausgabe.brutto, "-50");
}

TEST(BuchgVorzeichen, ReversalTest) {
    struct Fall {
        std::int32_t typ;
        const char* betrag;
        std::int32_t vorzeichen;
        bool rueck;
    };
    // Income: negative is a reversal whatever the sign setting. Expense with setting -1: negative
    // is a reversal; with setting 1: positive is. Zero never is, nor is any transfer.
    const Fall faelle[] = {
        {kEinnahme, "-5", -1, true}, {kEinnahme, "5", -1, false}, {kEinnahme, "-5", 1, true},
        {kAusgabe, "-5", -1, true},  {kAusgabe, "5", -1, false},  {kAusgabe, "5", 1, true},
        {kAusgabe, "-5", 1, false},  {kAusgabe, "0", 1, false},   {kUmbuchung, "-5", -1, false},
        {kEinnahme, "0", -1, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(IstRueckbuchung(f.typ, *BetragLesen(f.betrag), f.vorzeichen), f.rueck)
            << f.typ << " " << f.betrag << " " << f.vorzeichen;
}

TEST_F(Buchg, NumberingPerList) {
    buchungstyp b = Satz(kAusgabe, "5");
    b.nr = 77; // the number is given when appending, whatever the record held
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(BuchungAnfuegen(dm, b), i);
    ASSERT_TRUE(EintragEntfernen(dm, Buchungsliste::Buchungen, 5));
    // The next number is the highest present plus one: after removing 5 it is 5 again, after
    // removing 3 it is 6, so gaps stay.
    EXPECT_EQ(BuchungAnfuegen(dm, b), 5);
    ASSERT_TRUE(EintragEntfernen(dm, Buchungsliste::Buchungen, 3));
    EXPECT_EQ(BuchungAnfuegen(dm, b), 6);
    EXPECT_EQ(Nummern(Buchungsliste::Buchungen), (std::vector<std::int32_t>{1, 2, 4, 5, 6}));

    // Each other list counts in its own block: templates from 10001, recurring from 11001, filters
    // from 12001, scheduled from 13001.
    EXPECT_EQ(EintragAnfuegen(dm, Buchungsliste::Vorlagen, b), 10001);
    EXPECT_EQ(EintragAnfuegen(dm, Buchungsliste::Rgmbuchungen, b), 11001);
    EXPECT_EQ(EintragAnfuegen(dm, Buchungsliste::Filter, b), 12001);
    EXPECT_EQ(TerminAnfuegen(dm, b), 13001);
    EXPECT_EQ(TerminAnfuegen(dm, b), 13002);
    // Seven appended bookings, two removals, three other entries and two scheduled bookings make
    // 14.
    EXPECT_EQ(meldungen, 14); // every change reports
}

TEST_F(Buchg, AppendingAddsSuggestionsAndStopsAtTheEndOfTheRange) {
    buchungstyp b = Satz(kAusgabe, "5", "Tanken");
    b.bemerkung = "Urlaub";
    BuchungAnfuegen(dm, b);
    BuchungAnfuegen(dm, Satz(kAusgabe, "5", "tanken")); // suggestions ignore case
    BuchungAnfuegen(dm, Satz(kAusgabe, "5", ""));
    // The lower-case repeat and the empty text add nothing: one suggestion each.
    EXPECT_EQ(dm.buchungstexte, (Textvorschlaege{"Tanken"}));
    EXPECT_EQ(dm.bemerkungen, (Textvorschlaege{"Urlaub"}));
    // A scheduled booking adds no suggestion.
    TerminAnfuegen(dm, Satz(kAusgabe, "5", "Nur geplant"));
    EXPECT_EQ(dm.buchungstexte.size(), 1u);

    // With the highest number at INT32_MAX no next number can be given; discarding the index makes
    // the edited number count.
    dm.buchungen.Bearbeiten(0).daten.nr = INT32_MAX;
    dm.buchungen.IndexVerwerfen();
    meldungen = 0;
    // The append fails without adding a record or sending a notification.
    EXPECT_FALSE(BuchungAnfuegen(dm, b));
    EXPECT_EQ(dm.buchungen.Anzahl(), 3u);
    EXPECT_EQ(meldungen, 0);
}

TEST_F(Buchg, ReplacingKeepsTheNumber) {
    BuchungAnfuegen(dm, Satz(kAusgabe, "5"));
    BuchungAnfuegen(dm, Satz(kAusgabe, "6"));
    meldungen = 0;
    buchungstyp neu = Satz(kEinnahme, "99", "Bonus");
    neu.nr = 40;
    // Replacing at index 1 keeps that record's number 2, whatever number the new record held, so
    // 40 is found nowhere.
    ASSERT_TRUE(BuchungErsetzen(dm, 1, neu));
    EXPECT_EQ(dm.buchungen[1].daten.nr, 2);
    EXPECT_EQ(dm.buchungen[1].daten.brutto, "99");
    EXPECT_EQ(BuchungIndex(dm, 2), 1);
    EXPECT_EQ(BuchungIndex(dm, 40), -1);
    // The new text becomes a suggestion, and one notification is sent.
    EXPECT_TRUE(dm.buchungstexte.contains("Bonus"));
    EXPECT_EQ(meldungen, 1);

    // Index 2 is past the two records: refused, with no notification.
    EXPECT_FALSE(BuchungErsetzen(dm, 2, neu));
    EXPECT_EQ(meldungen, 1);

    EintragAnfuegen(dm, Buchungsliste::Vorlagen, Satz(kAusgabe, "1"));
    buchungstyp v = Satz(kAusgabe, "2", "Vorlagentext");
    v.name = "Tanken";
    // A template keeps its number too, and its text is not offered as a booking suggestion.
    ASSERT_TRUE(EintragErsetzen(dm, Buchungsliste::Vorlagen, 0, v));
    EXPECT_EQ(dm.vorlagen[0].daten.nr, 10001);
    EXPECT_FALSE(dm.buchungstexte.contains("Vorlagentext"));
}

TEST_F(Buchg, DeleteQuestionsNameTheRecord) {
    for (int i = 0; i < 7; ++i)
        BuchungAnfuegen(dm, Satz(kAusgabe, "5"));
    buchungstyp t = Satz(kAusgabe, "5");
    t.datum = Tag(5, 6, 2026);
    TerminAnfuegen(dm, t);
    EintragAnfuegen(dm, Buchungsliste::Rgmbuchungen, Satz(kAusgabe, "5"));

    Antworten a;
    // Answers are used in order, one per question.
    a.antworten = {mrNein, mrJa, mrJa, mrJa};
    // No to the first question keeps booking 7; the three Yes answers then remove it, the
    // scheduled booking and the recurring one.
    EXPECT_FALSE(BuchungLoeschen(dm, a, 7));
    EXPECT_TRUE(BuchungLoeschen(dm, a, 7));
    EXPECT_TRUE(TerminLoeschen(dm, a, 13001, true));
    EXPECT_TRUE(RgmLoeschen(dm, a, 11001, "Miete", true));
    ASSERT_EQ(a.meldungen.size(), 4u);
    // The question names a booking by number, a scheduled one by its date and a recurring one by
    // the name passed in.
    EXPECT_EQ(a.meldungen[0].text, "Soll Buchung \"7\" wirklich gelöscht werden?");
    EXPECT_EQ(a.meldungen[2].text, "Soll Terminbuchung vom \"05.06.2026\" wirklich gelöscht werden?");
    EXPECT_EQ(a.meldungen[3].text, "Soll regelmäßige Buchung \"Miete\" wirklich gelöscht werden?");
    for (const auto& m : a.meldungen) {
        EXPECT_EQ(m.typ, MeldungsTyp::Bestaetigung);
        EXPECT_EQ(m.knoepfe, knopf::Ja | knopf::Nein);
        EXPECT_EQ(m.haken, kNichtMehrAnzeigen);
    }
    // Only number 7 is gone.
    EXPECT_EQ(Nummern(Buchungsliste::Buchungen), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(dm.terminbuchungen.Leer());
    EXPECT_TRUE(dm.rgmbuchungen.Leer());
}

TEST_F(Buchg, TickingTheBoxSilencesAllThreeDeleteQuestions) {
    for (int i = 0; i < 3; ++i)
        BuchungAnfuegen(dm, Satz(kAusgabe, "5"));
    TerminAnfuegen(dm, Satz(kAusgabe, "5"));
    EintragAnfuegen(dm, Buchungsliste::Rgmbuchungen, Satz(kAusgabe, "5"));

    Antworten a;
    // A negative answer stands for No with the box ticked.
    a.antworten = {-mrNein};
    EXPECT_FALSE(BuchungLoeschen(dm, a, 1)); // ticked and No: switched off, nothing removed
    EXPECT_FALSE(dm.einstellungen.meldungwarnung);
    // With the warning off, all three deletions go ahead without asking, so only the first
    // question was shown.
    EXPECT_TRUE(BuchungLoeschen(dm, a, 1));
    EXPECT_TRUE(TerminLoeschen(dm, a, 13001, true));
    EXPECT_TRUE(RgmLoeschen(dm, a, 11001, "Miete", true));
    EXPECT_EQ(a.meldungen.size(), 1u);
}

TEST_F(Buchg, DeletingWithoutQuestionOrNotAtAll) {
    for (int i = 0; i < 3; ++i)
        BuchungAnfuegen(dm, Satz(kAusgabe, "5"));
    TerminAnfuegen(dm, Satz(kAusgabe, "5"));
    EintragAnfuegen(dm, Buchungsliste::Rgmbuchungen, Satz(kAusgabe, "5"));
    Antworten a;
    meldungen = 0;

    // The caller may skip the question for scheduled and recurring bookings.
    EXPECT_TRUE(TerminLoeschen(dm, a, 13001, false));
    EXPECT_TRUE(RgmLoeschen(dm, a, 11001, "Miete", false));
    // Unknown numbers are not asked about.
    EXPECT_FALSE(BuchungLoeschen(dm, a, 99));
    EXPECT_FALSE(TerminLoeschen(dm, a, 13001, true));
    EXPECT_FALSE(RgmLoeschen(dm, a, 11001, "Miete", true));
    // The master data may forbid deleting bookings.
    dm.stammdaten.loeschenerlaubt = false;
    EXPECT_FALSE(BuchungLoeschen(dm, a, 2));
    EXPECT_EQ(dm.buchungen.Anzahl(), 3u);
    EXPECT_TRUE(a.meldungen.empty());
    // Only the two deletions without a question notified; refused and unknown ones send nothing.
    EXPECT_EQ(meldungen, 2);
}

TEST_F(Buchg, LookUpsPerList) {
    for (int i = 0; i < 3; ++i)
        BuchungAnfuegen(dm, Satz(kAusgabe, "5"));
    buchungstyp v = Satz(kAusgabe, "5");
    v.name = "Tanken";
    EintragAnfuegen(dm, Buchungsliste::Vorlagen, Satz(kAusgabe, "5"));
    EintragAnfuegen(dm, Buchungsliste::Vorlagen, v);
    TerminAnfuegen(dm, v);
    // Without a list the look-up searches bookings, so the scheduled number 13001 is not found
    // there.
    EXPECT_EQ(BuchungIndex(dm, 3), 2);
    EXPECT_EQ(BuchungIndex(dm, 10002, Buchungsliste::Vorlagen), 1);
    EXPECT_EQ(BuchungIndex(dm, 13001, Buchungsliste::Terminbuchungen), 0);
    EXPECT_EQ(BuchungIndex(dm, 13001), -1);
    // Names match exactly and with case; a prefix is not enough.
    EXPECT_EQ(VorlageNachName(dm, "Tanken"), 1);
    EXPECT_EQ(VorlageNachName(dm, "tanken"), -1);
    EXPECT_EQ(VorlageNachName(dm, "Tank"), -1);
}

TEST_F(Buchg, CostCentresAreClearedInEveryList) {
    buchungstyp b = Satz(kAusgabe, "5");
    b.kstelle = 20100;
    for (auto l : {Buchungsliste::Buchungen, Buchungsliste::Terminbuchungen, Buchungsliste::Rgmbuchungen,
                   Buchungsliste::Vorlagen, Buchungsliste::Filter})
        EintragAnfuegen(dm, l, b);
    meldungen = 0;
    // One call clears the cost centre of every record in all five lists and sends a single
    // notification.
    KostenstellenLoesen(dm);
    for (auto l : {Buchungsliste::Buchungen, Buchungsliste::Terminbuchungen, Buchungsliste::Rgmbuchungen,
                   Buchungsliste::Vorlagen, Buchungsliste::Filter})
        EXPECT_EQ(ListeVon(dm, l)[0].daten.kstelle, 0);
    EXPECT_EQ(meldungen, 1);
}

TEST_F(Buchg, SwitchingTheExpenseSignTwiceGivesTheAmountsBack) {
    buchungstyp a = Satz(kAusgabe, "45,9");
    a.netto = "38,57";
    buchungstyp steuer = Satz(kAusgabe, "19");
    steuer.netto = "0";
    EintragAnfuegen(dm, Buchungsliste::Buchungen, a);
    EintragAnfuegen(dm, Buchungsliste::Buchungen, Satz(kEinnahme, "100"));
    EintragAnfuegen(dm, Buchungsliste::Buchungen, Satz(kUmbuchung, "50"));
    EintragAnfuegen(dm, Buchungsliste::Buchungen, steuer);
    for (auto l : {Buchungsliste::Terminbuchungen, Buchungsliste::Rgmbuchungen, Buchungsliste::Vorlagen,
                   Buchungsliste::Filter})
        EintragAnfuegen(dm, l, a);
    std::vector<buchungstyp> vorher;
    for (const auto& b : dm.buchungen)
        vorher.push_back(b.daten);

    // Only expenses change sign: income at index 1 and the transfer at index 2 stay as they were,
    // and the net "0" of the tax-only record stays "0".
    VorzeichenUmkehren(dm);
    const buchungstyp& x = dm.buchungen[0].daten;
    EXPECT_EQ(x.betrag5, "-45,90000");
    // Amounts come back with two places, so "45,9" becomes "-45,90".
    EXPECT_EQ(x.brutto, "-45,90");
    EXPECT_EQ(x.netto, "-38,57");
    EXPECT_EQ(dm.buchungen[3].daten.netto, "0");
    EXPECT_EQ(dm.buchungen[1].daten, vorher[1]);
    EXPECT_EQ(dm.buchungen[2].daten, vorher[2]);
    for (auto l : {Buchungsliste::Terminbuchungen, Buchungsliste::Rgmbuchungen, Buchungsliste::Vorlagen})
        EXPECT_EQ(ListeVon(dm, l)[0].daten.brutto, "-45,90");
    EXPECT_EQ(dm.filter[0].daten.brutto, "45,9"); // filters are no records of amounts

    // A second switch restores the values; texts are compared as read amounts because "45,9" comes
    // back as "45,90".
    VorzeichenUmkehren(dm);
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        const buchungstyp &n = dm.buchungen[i].daten, &v = vorher[i];
        EXPECT_EQ(BetragLesen(n.brutto), BetragLesen(v.brutto)) << i;
        EXPECT_EQ(BetragLesen(n.netto), BetragLesen(v.netto)) << i;
        EXPECT_EQ(n.betrag5, v.betrag5) << i;
    }
}

TEST_F(Buchg, SwitchingTheExpenseSignLosesNothing) {
    // A file without decimals may still hold cents, and `betrag5` may be damaged.
    dm.stammdaten.dezimalstellen = 0;
    buchungstyp cent = Satz(kAusgabe, "12,5");
    cent.netto = "10,55";
    buchungstyp kaputt = Satz(kAusgabe, "30");
    kaputt.betrag5 = "x";
    buchungstyp gross = Satz(kAusgabe, "1234567890123,45");
    for (const auto& b : {cent, kaputt, gross})
        BuchungAnfuegen(dm, b);

    VorzeichenUmkehren(dm);
    // Cents survive although the file has no places, and the damaged betrag5 is rebuilt from the
    // gross.
    EXPECT_EQ(dm.buchungen[0].daten.betrag5, "-12,50000");
    EXPECT_EQ(dm.buchungen[0].daten.netto, "-10,55");
    EXPECT_EQ(dm.buchungen[1].daten.brutto, "-30,00");
    EXPECT_EQ(dm.buchungen[1].daten.betrag5, "-30,00000");
    // A large amount keeps every digit.
    EXPECT_EQ(dm.buchungen[2].daten.brutto, "-1234567890123,45");
    EXPECT_EQ(dm.buchungen[2].daten.netto, "-1234567890123,45");
    VorzeichenUmkehren(dm);
    EXPECT_EQ(dm.buchungen[0].daten.brutto, "12,50");
    EXPECT_EQ(dm.buchungen[0].daten.netto, "10,55");
}

TEST(BuchgTexte, AmountTextsRoundHalfToEven) {
    struct Fall {
        const char* text;
        const char* zwei;
        const char* fuenf;
    };
    // 0,125 and 0,135 are ties rounded to the even neighbour; "-0,004" keeps its minus as "-0,00".
    // Twenty nines still read, while an unreadable text or one with grouping becomes zero.
    const Fall faelle[] = {
        {"12,5", "12,50", "12,50000"},
        {"-0,004", "-0,00", "-0,00400"},
        {"7", "7,00", "7,00000"},
        {"0,125", "0,12", "0,12500"},
        {"0,135", "0,14", "0,13500"},
        {"0,1234565", "0,12", "0,12346"},
        {"12.5", "12,50", "12,50000"}, // the comma is turned into a full stop before reading
        {"99999999999999999999", "99999999999999999999,00", "99999999999999999999,00000"},
        {"1,00000000000000000009", "1,00", "1,00000"},
        {"unlesbar", "0,00", "0,00000"},
        {"1.234,5", "0,00", "0,00000"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(BetragText2(f.text), f.zwei) << f.text;
        EXPECT_EQ(BetragText5(f.text), f.fuenf) << f.text;
    }
}

TEST(BuchgTexte, ConversionByTheExchangeRate) {
    stammdatentyp s;
    s.eurokurs = 1.95583;
    // Way 1 multiplies by the rate, way 2 divides: 100 × 1.95583 = 195,583; -10 / 1.95583 =
    // -5.112918, rounded to -5,11292.
    EXPECT_EQ(BetragUmrechnen(s, "100", 1), "195,58300");
    EXPECT_EQ(BetragUmrechnen(s, "195,583", 2), "100,00000");
    EXPECT_EQ(BetragUmrechnen(s, "-10", 2), "-5,11292");
    // A tiny negative result keeps its minus.
    EXPECT_EQ(BetragUmrechnen(s, "-0,000001", 1), "-0,00000");
    // Unreadable text, or a result past the largest amount, gives nothing.
    EXPECT_EQ(BetragUmrechnen(s, "kaputt", 1), std::nullopt);
    EXPECT_EQ(BetragUmrechnen(s, "9999999999999", 1), std::nullopt);
    // Rate zero leaves the amount as it is.
    s.eurokurs = 0;
    EXPECT_EQ(BetragUmrechnen(s, "12,5", 2), "12,50000");
    // A tiny rate makes multiplying give zero and dividing overflow.
    s.eurokurs = 1e-30;
    EXPECT_EQ(BetragUmrechnen(s, "12,5", 1), "0,00000");
    EXPECT_EQ(BetragUmrechnen(s, "12,5", 2), std::nullopt);
}

TEST_F(Buchg, PostingFutureBookingsAsScheduled) {
    const TDatum heute = Heute();
    buchungstyp jetzt = Satz(kAusgabe, "5"), morgen = Satz(kAusgabe, "6");
    jetzt.datum = heute;
    morgen.datum = heute + 1;

    // Off beforehand, to show that scheduling a booking switches it on.
    dm.einstellungen.meldungterminbuchung = false;
    const std::vector<buchungstyp> saetze{jetzt, morgen, jetzt};
    // With scheduling on, tomorrow's record goes to the scheduled list as 13001, and the bookings
    // around it take 1 and 2.
    const auto gebucht = BuchungenBuchen(dm, saetze, true);
    ASSERT_EQ(gebucht.size(), 3u);
    EXPECT_FALSE(gebucht[0].termin);
    EXPECT_EQ(gebucht[0].nr, 1);
    EXPECT_TRUE(gebucht[1].termin);
    EXPECT_EQ(gebucht[1].nr, 13001);
    EXPECT_EQ(gebucht[2].nr, 2);
    EXPECT_EQ(dm.buchungen.Anzahl(), 2u);
    EXPECT_EQ(dm.terminbuchungen[0].daten.brutto, "6");
    EXPECT_TRUE(dm.einstellungen.meldungterminbuchung);
    EXPECT_GE(meldungen, 1);

    const std::vector<buchungstyp> nurMorgen{morgen};
    // With scheduling off the same record is booked at once as number 3, and the flag is switched
    // off again.
    const auto ohne = BuchungenBuchen(dm, nurMorgen, false);
    ASSERT_EQ(ohne.size(), 1u);
    EXPECT_FALSE(ohne[0].termin);
    EXPECT_EQ(ohne[0].nr, 3);
    EXPECT_FALSE(dm.einstellungen.meldungterminbuchung);
}

TEST(BuchgKennung, BookingFromARecurringBookingCarriesKeyAndDueDate) {
    // The key is followed by day, month and two-digit year of the due date, each with two digits.
    EXPECT_EQ(RgmBuchungsKennung("A123", *DatumAusTagen(5, 6, 2026)), "A123050626");
    EXPECT_EQ(RgmBuchungsKennung("z999", *DatumAusTagen(31, 12, 1999)), "z999311299");
}

// Next due dates of recurring bookings, executing scheduled and recurring bookings (one undoable step
// each, or a whole range), the due list and its projections, the schedule windows' rows and texts.

#include "auswertung_daten.h"
#include "bookings/buchungsoperationen.h"
#include "data/dokument.h"
#include "evaluations/salden.h"
#include "schedule/termin.h"
#include "schedule/terminlisten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Tests the schedule core: how recurring bookings find their next due date, how executing a
// recurring or scheduled booking turns it into a booking, and how the due list, the balance
// projection and the schedule windows present them. Two fixtures pin today's date: Termin uses 1
// Feb 2005 on a fresh store, and Planung uses 15 Mar 2026 on the evaluation household inside a
// document with undo. Both release the pinned date in TearDown so other tests see the real clock
// again. Executions go through an Antworten object, which records every question and answers it
// from a queue.
TDatum D(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}

class Termin : public ::testing::Test {
protected:
    void SetUp() override {
        // Pinning today makes due dates and the due/overdue status deterministic.
        HeuteFestlegen(D(1, 2, 2005));
        dm.NeuerDatenbestand(false);
        // Weekend shifting is off so dates stay as computed; single tests switch it on.
        dm.stammdaten.wochenendverschieben = false;
        // With the booking question off, executing asks nothing, so an empty answer queue never
        // decides a result.
        dm.einstellungen.meldungbuchung = false;
    }
    void TearDown() override { HeuteFestlegen(std::nullopt); }
    // Builds recurring expense 11001 of 500 that starts on erst; months are 1-based, so 1 ticks
    // index 0, and an empty list ticks none.
    buchungstyp rgm(TDatum erst, std::initializer_list<int> monate, const char* kennung = "K100") {
        buchungstyp r = NeueRgmBuchung();
        r.nr = 11001;
        r.name = "Miete";
        r.kennung = kennung;
        r.datum = erst;
        // Clears whatever months the default ticks, so only the listed ones count.
        r.monate = {};
        for (int m : monate)
            r.monate[static_cast<std::size_t>(m - 1)] = true;
        r.brutto = r.netto = "500";
        r.typ = kAusgabe;
        return r;
    }
    // Collects up to n due dates from ab on, searching each next one from the day after the last;
    // a result of 0 ends the chain early. For example, a monthly booking on the 31st searched from
    // 1 Feb gives 28 Feb, and the search from 1 Mar then gives 31 Mar.
    std::vector<TDatum> folge(const buchungstyp& r, TDatum ab, int n) {
        std::vector<TDatum> t;
        const Faelligkeiten f(dm);
        for (TDatum d = f.Naechste(r, false, ab); d != 0 && static_cast<int>(t.size()) < n;
             d = f.Naechste(r, false, d + 1))
            t.push_back(d);
        return t;
    }
    Datenspeicher dm;
};

} // namespace

// A day of 31 is clamped to the last day of shorter months (28 Feb, 30 Apr) but returns to 31 in
// March.
TEST_F(Termin, DueDatesFollowTheDayAndTheTickedMonths) {
    const buchungstyp monatlich = rgm(D(31, 1, 2005), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(folge(monatlich, D(1, 2, 2005), 3),
              (std::vector<TDatum>{D(28, 2, 2005), D(31, 3, 2005), D(30, 4, 2005)}));
    const buchungstyp quartal = rgm(D(15, 1, 2005), {1, 4, 7, 10});
    EXPECT_EQ(folge(quartal, D(1, 1, 2005), 4),
              (std::vector<TDatum>{D(15, 4, 2005), D(15, 7, 2005), D(15, 10, 2005), D(15, 1, 2006)}));
    // (January lies before the span's lower bound, the first day of today's month)
    const HeuteFestgelegt heute(D(1, 1, 2005));
    // With today on 1 Jan the span starts in January, so the January occurrence is found.
    EXPECT_EQ(folge(quartal, D(1, 1, 2005), 1), (std::vector<TDatum>{D(15, 1, 2005)}));
}

// Each case must yield 0 for both flag values: no ticked month, an end date already past, and an
// end date (10 Feb) before the next occurrence (20 Feb).
TEST_F(Termin, EndlessSearchesEndWithoutADate) {
    struct Fall {
        const char* name;
        buchungstyp r;
        TDatum ab;
    };
    buchungstyp keinMonat = rgm(D(1, 1, 2005), {});
    keinMonat.intervall = 5;
    buchungstyp abgelaufen = rgm(D(1, 1, 2004), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    abgelaufen.unbegrenzt = false;
    abgelaufen.endedatum = D(31, 12, 2004);
    buchungstyp endeImMonat = rgm(D(20, 1, 2005), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    endeImMonat.unbegrenzt = false;
    endeImMonat.endedatum = D(10, 2, 2005);
    for (const Fall& f :
         {Fall{"kein Monat", keinMonat, D(1, 2, 2005)}, Fall{"Ende vorbei", abgelaufen, D(1, 2, 2005)},
          Fall{"Ende vor dem nächsten Termin", endeImMonat, D(1, 2, 2005)}}) {
        EXPECT_EQ(NaechsteFaelligkeit(dm, f.r, false, f.ab), 0) << f.name;
        EXPECT_EQ(NaechsteFaelligkeit(dm, f.r, true, f.ab), 0) << f.name;
    }
    // IntervallName gives a text for 2 and "-1" for 6.
    EXPECT_EQ(IntervallName(2), "vierteljährlich");
    EXPECT_EQ(IntervallName(6), "-1");
}

// With the flag false the weekend shift applies; with it true the unshifted date comes back.
TEST_F(Termin, WeekendShiftMovesTheDateButNotTheKey) {
    dm.stammdaten.wochenendverschieben = true;
    dm.rgmbuchungen.Anfuegen({rgm(D(5, 3, 2005), {3})});
    const buchungstyp& r = dm.rgmbuchungen[0].daten;
    EXPECT_EQ(NaechsteFaelligkeit(dm, r, false, r.datum), D(7, 3, 2005)); // Saturday -> Monday
    EXPECT_EQ(NaechsteFaelligkeit(dm, r, true, r.datum), D(5, 3, 2005));
    Antworten fragen;
    const auto nr = RgmAusfuehren(dm, fragen, 11001);
    ASSERT_TRUE(nr);
    // The key is the recurring key followed by the unshifted date as DDMMYY, here K100 + 050305,
    // while the booking carries the Monday. The recurring booking's name "Miete" is not copied
    // into the booking.
    const buchungstyp& b = dm.buchungen.NachNr(*nr)->daten;
    EXPECT_EQ(b.datum, D(7, 3, 2005));
    EXPECT_EQ(b.kennung, "K100050305");
    EXPECT_EQ(b.name, "");
    // booked: the next occurrence is a year later (6 March 2006 is a Monday)
    EXPECT_EQ(NaechsteFaelligkeit(dm, r, false, r.datum), D(6, 3, 2006));
}

// With rgmfaelligkeitsdatum on, each booking gets its occurrence date. Each execution advances the
// recurring booking, so the second one books March, not February again.
TEST_F(Termin, ExecutingTwiceBooksConsecutiveOccurrences) {
    dm.rgmbuchungen.Anfuegen({rgm(D(31, 1, 2005), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})});
    dm.stammdaten.rgmfaelligkeitsdatum = true;
    Antworten fragen;
    const auto a = RgmAusfuehren(dm, fragen, 11001), b = RgmAusfuehren(dm, fragen, 11001);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(dm.buchungen.NachNr(*a)->daten.datum, D(28, 2, 2005));
    EXPECT_EQ(dm.buchungen.NachNr(*b)->daten.datum, D(31, 3, 2005));
    EXPECT_EQ(dm.buchungen.NachNr(*b)->daten.belegnr, "");
    // with automatic receipt numbers an expense gets the next expense number
    dm.stammdaten.belegnrautomatisch = true;
    const auto c = RgmAusfuehren(dm, fragen, 11001);
    ASSERT_TRUE(c);
    // ER-0001 is the first expense number.
    EXPECT_EQ(dm.buchungen.NachNr(*c)->daten.belegnr, "ER-0001");
    // the booking question, when on, can refuse
    dm.einstellungen.meldungbuchung = true;
    // mrNein refuses the booking; the count stays at the three made before.
    fragen.antworten = {mrNein};
    EXPECT_FALSE(RgmAusfuehren(dm, fragen, 11001));
    EXPECT_EQ(dm.buchungen.Anzahl(), 3u);
}

// Both lists are cleared every round, so the scheduled booking is numbered 13001 again and its
// booking gets number 1. With terminfaelligkeitsdatum off, the booking is dated today instead of
// the scheduled date.
TEST_F(Termin, ScheduledBookingBecomesABookingWithTheNextNumber) {
    for (bool faelligkeitsdatum : {true, false}) {
        dm.buchungen.Leeren();
        dm.terminbuchungen.Leeren();
        dm.stammdaten.terminfaelligkeitsdatum = faelligkeitsdatum;
        buchungstyp t = NeueTerminbuchung();
        t.datum = D(10, 2, 2005);
        t.brutto = t.netto = "42";
        ASSERT_TRUE(TerminAnfuegen(dm, t));
        Antworten fragen;
        const auto nr = TerminAusfuehren(dm, fragen, 13001);
        ASSERT_TRUE(nr);
        EXPECT_EQ(*nr, 1);
        EXPECT_EQ(dm.buchungen.NachNr(1)->daten.datum, faelligkeitsdatum ? D(10, 2, 2005) : Heute());
        EXPECT_TRUE(dm.terminbuchungen.Leer());
        EXPECT_TRUE(fragen.meldungen.empty()); // neither the booking nor the delete question
    }
}

// Labels are number-occurrence, with scheduled bookings always at 0. Rows come in date order; on 3
// March the scheduled row precedes the recurring one.
TEST_F(Termin, DueListNumbersOccurrencesAndForgetsBookedOnes) {
    dm.rgmbuchungen.Anfuegen({rgm(D(3, 1, 2005), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})});
    buchungstyp t = NeueTerminbuchung();
    t.datum = D(3, 3, 2005);
    TerminAnfuegen(dm, t);
    auto liste = FaelligeBuchungen(dm, D(1, 2, 2005), D(1, 4, 2005));
    std::vector<std::string> texte;
    for (const auto& z : liste)
        texte.push_back(z.beschriftung + "@" + DatumText(z.datum));
    EXPECT_EQ(texte,
              (std::vector<std::string>{"11001-1@03.02.2005", "13001-0@03.03.2005", "11001-2@03.03.2005"}));
    Antworten fragen;
    // Booking the March occurrence removes only that row; the earlier February occurrence stays in
    // the list.
    ASSERT_TRUE(FaelligAusfuehren(dm, fragen, liste[2]));
    EXPECT_EQ(dm.buchungen[0].daten.kennung, "K100030305");
    liste = FaelligeBuchungen(dm, D(1, 2, 2005), D(1, 4, 2005));
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[1].beschriftung, "13001-0");
    // A date before today is overdue, today is due, and 0 stands for expired.
    EXPECT_EQ(Faelligkeitsstatus(D(31, 1, 2005)), "Überfällig");
    EXPECT_EQ(Faelligkeitsstatus(Heute()), "Fällig");
    EXPECT_EQ(Faelligkeitsstatus(0), "abgelaufen");
}

TEST(Prognose, ProjectedBalanceAndExpectedSums) {
    const HeuteFestgelegt heute(*DatumAusTagen(15, 3, 2026));
    Datenspeicher dm;
    const Haushalt h = AuswertungsHaushalt(dm);
    const TDatum von = *DatumAusTagen(1, 3, 2026), bis = *DatumAusTagen(30, 4, 2026);
    // 2081 now; scheduled -250 on 20 March; salary +2000 on 2 March and 2 April; insurance -90 on 15 April
    EXPECT_EQ(KontoStandPrognose(dm, h.giro, von, bis), *BetragLesen("5741"));
    // ErwarteteSummen takes the end before the start. Income 4000 is the two salaries; expenses
    // -340 are -250 and -90.
    const Erwartet e = ErwarteteSummen(dm, true, bis, von);
    EXPECT_EQ(e.einnahmen, *BetragLesen("4000"));
    EXPECT_EQ(e.ausgaben, *BetragLesen("-340"));
    EXPECT_EQ(e.einnahmenReal, e.einnahmen);
}

// ---- Executing as one step, a whole range, the windows' rows and the due list's statistics ------

namespace {

/// The evaluation household (today 15.03.2026) in a document whose history starts empty.
struct Planung : ::testing::Test {
    // The household is built while the store's Neuaufbau guard lives; h keeps its account numbers
    // for later lookups.
    void SetUp() override {
        HeuteFestlegen(D(15, 3, 2026));
        {
            const Datenspeicher::Neuaufbau neu(dok.Daten());
            h = AuswertungsHaushalt(dok.Daten());
        }
        dok.Neuaufbau();
        dm().einstellungen.meldungbuchung = false;
    }
    void TearDown() override { HeuteFestlegen(std::nullopt); }
    Datenspeicher& dm() { return dok.Daten(); }
    Dokument dok;
    Haushalt h;
    Antworten fragen;
};

} // namespace

// Each execution must raise the document's step count by exactly one, and undoing everything must
// restore both the bookings and the due list.
TEST_F(Planung, EveryExecutionIsOneStepThatUndoTakesBack) {
    const std::size_t buchungen = dm().buchungen.Anzahl();
    // The scheduled booking: booked and removed, one step; undo brings it back and takes the booking.
    ASSERT_TRUE(TerminAusfuehren(dm(), fragen, 13001));
    EXPECT_EQ(dok.Schritte(), 1u);
    EXPECT_EQ(dok.RueckgaengigName(), "Terminbuchung ausführen");
    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_EQ(dm().buchungen.Anzahl(), buchungen);
    EXPECT_TRUE(dm().terminbuchungen.Enthaelt(13001));
    // A due row of each kind, and a recurring booking from its window.
    const auto liste = FaelligeBuchungen(dm(), D(1, 3, 2026), D(30, 4, 2026));
    ASSERT_FALSE(liste.empty());
    for (const Faelligzeile& z : liste) {
        const std::size_t vorher = dok.Stand();
        ASSERT_TRUE(FaelligAusfuehren(dm(), fragen, z)) << z.beschriftung;
        EXPECT_EQ(dok.Stand(), vorher + 1) << z.beschriftung;
    }
    ASSERT_TRUE(RgmAusfuehren(dm(), fragen, 11001));
    EXPECT_EQ(dok.RueckgaengigName(), "Regelmäßige Buchung ausführen");
    // Undo repeats until there is nothing left to take back.
    while (dok.Rueckgaengig()) {
    }
    EXPECT_EQ(dm().buchungen.Anzahl(), buchungen);
    EXPECT_EQ(FaelligeBuchungen(dm(), D(1, 3, 2026), D(30, 4, 2026)).size(), liste.size());
}

// Each round first undoes the previous round, so both date modes start from the same household.
TEST_F(Planung, ExecutingARangeLeavesItEmptyWithOneBookingPerRow) {
    const TDatum von = D(1, 3, 2026), bis = D(31, 7, 2026);
    for (bool faelligkeitsdatum : {true, false}) {
        while (dok.Rueckgaengig()) {
        }
        // Both date settings are switched together, so every row is booked either on its due date
        // or today.
        dm().stammdaten.rgmfaelligkeitsdatum = dm().stammdaten.terminfaelligkeitsdatum = faelligkeitsdatum;
        const auto liste = FaelligeBuchungen(dm(), von, bis);
        // Gehalt on the 2nd of Mar..Jul, insurance on 15 Apr and 15 Jul, the scheduled one on 20 Mar.
        ASSERT_EQ(liste.size(), 8u);
        const std::size_t vorher = dm().buchungen.Anzahl();
        const auto gebucht = FaelligeAusfuehren(dm(), fragen, von, bis);
        ASSERT_EQ(gebucht.size(), liste.size());
        EXPECT_EQ(dm().buchungen.Anzahl(), vorher + liste.size());
        // After booking, every row in the range is gone, so nothing is due anymore.
        EXPECT_TRUE(FaelligeBuchungen(dm(), von, bis).empty());
        for (const Ausgefuehrt& g : gebucht) {
            const buchungstyp& b = dm().buchungen.NachNr(g.buchung)->daten;
            EXPECT_EQ(b.datum, faelligkeitsdatum ? g.zeile.datum : Heute()) << g.zeile.beschriftung;
        }
        // The last row is the insurance of 15 Jul 2026; its key ends in 150726 in both date modes.
        EXPECT_EQ(dm().buchungen.NachNr(gebucht.back().buchung)->daten.kennung, "B456150726");
    }
}

// The shown and booked date is Monday 6 April, but the key keeps Saturday's 040426.
TEST_F(Planung, WeekendShiftBooksTheShownMondayUnderTheSaturdayKey) {
    dm().stammdaten.wochenendverschieben = true;
    dm().stammdaten.rgmfaelligkeitsdatum = true;
    buchungstyp r = dm().rgmbuchungen[0].daten;
    r.datum = D(4, 4, 2026); // a Saturday
    {
        // The replacement is made inside a step bracket named "Test".
        const Datenspeicher::Schrittklammer s(dm(), "Test");
        dm().rgmbuchungen.Ersetzen(0, TBuchungObject{r});
    }
    const auto gebucht = FaelligeAusfuehren(dm(), fragen, D(1, 4, 2026), D(10, 4, 2026));
    ASSERT_EQ(gebucht.size(), 1u);
    const auto& b = dm().buchungen.NachNr(gebucht[0].buchung)->daten;
    EXPECT_EQ(b.datum, D(6, 4, 2026));
    EXPECT_EQ(b.kennung, "A123040426");
}

// Appending four copies of the first scheduled booking with days 16, 15, 14 and 15 numbers them
// 13002 to 13005. After sorting, 14 March is overdue and both 15 March copies are due, kept in
// append order (13003 before 13005). The 16th and the original's later date are not due.
TEST_F(Planung, WindowRowsStatusOrderAndButtons) {
    // Scheduled: today due, yesterday overdue, later not due; equal dates keep their order.
    for (int tag : {16, 15, 14, 15}) {
        buchungstyp t = dm().terminbuchungen[0].daten;
        t.datum = D(tag, 3, 2026);
        TerminAnfuegen(dm(), t);
    }
    auto zeilen = TerminlistenZeilen(dm(), Terminliste::Termin);
    ASSERT_EQ(zeilen.size(), 5u);
    TerminlisteSortieren(zeilen, TerminVorgabespalte(Terminliste::Termin), false);
    std::vector<std::pair<std::int32_t, Faelligstatus>> reihe;
    for (const auto& z : zeilen)
        reihe.emplace_back(z.nr, z.status);
    using F = Faelligstatus;
    EXPECT_EQ(reihe, (std::vector<std::pair<std::int32_t, F>>{{13004, F::Ueberfaellig},
                                                              {13003, F::Faellig},
                                                              {13005, F::Faellig},
                                                              {13002, F::NichtFaellig},
                                                              {13001, F::NichtFaellig}}));
    // Column 9 of the scheduled list's headers is the VAT rate.
    EXPECT_EQ(TerminlistenKoepfe(dm(), Terminliste::Termin)[9], "St.-Satz");

    // Recurring: the limited insurance ran out last year when its end is moved back.
    buchungstyp v = dm().rgmbuchungen[1].daten;
    v.endedatum = D(31, 12, 2025);
    {
        const Datenspeicher::Schrittklammer s(dm(), "Test");
        dm().rgmbuchungen.Ersetzen(1, TBuchungObject{v});
    }
    zeilen = TerminlistenZeilen(dm(), Terminliste::Rgm);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].zellen[3].text, "02.02.2026"); // January was booked, February not yet
    EXPECT_EQ(zeilen[0].status, Faelligstatus::Ueberfaellig);
    EXPECT_EQ(zeilen[1].zellen[3].text, "abgelaufen");
    EXPECT_EQ(zeilen[1].status, Faelligstatus::Abgelaufen);
    // An expired row cannot be executed, while the overdue one can.
    EXPECT_FALSE(TerminlistenZustand(dm(), &zeilen[1]).ausfuehren);
    EXPECT_TRUE(TerminlistenZustand(dm(), &zeilen[0]).ausfuehren);
    // With the store read-only, only the second button stays enabled; without a selected row, all
    // buttons have their default state.
    dm().schreibgeschuetzt = true;
    EXPECT_EQ(TerminlistenZustand(dm(), &zeilen[0]), (Terminknoepfe{false, true, false, false, false}));
    EXPECT_EQ(TerminlistenZustand(dm(), nullptr), Terminknoepfe{});
}

TEST_F(Planung, DueRangeOffsetsAndStatisticsTexts) {
    // Stored wert1 5000 reads back as 15 days before today, and wert2 30 as 30 days after.
    nutzereinstellungentyp& n = dm().nutzereinstellungen.Bearbeiten(kSlotFaellig).daten;
    n.wert1 = 5000;
    n.wert2 = 30;
    FaelligAnsicht a = FaelligAnsichtLesen(dm());
    EXPECT_EQ(a.von, Heute() - 15);
    EXPECT_EQ(a.bis, Heute() + 30);
    EXPECT_TRUE(FaelligAnsichtSpeichern(dm(), a)); // the offset as read replaces the stored one
    // Saving the unchanged range again reports no change; a new end then stores 40 in wert2.
    EXPECT_FALSE(FaelligAnsichtSpeichern(dm(), a));
    a.bis = Heute() + 40;
    EXPECT_TRUE(FaelligAnsichtSpeichern(dm(), a));
    EXPECT_EQ(dm().nutzereinstellungen[kSlotFaellig].daten.wert2, 40);

    // A fixed range with both flags on.
    a = {D(1, 3, 2026), D(30, 4, 2026), true, true};
    auto zeilen = TerminlistenZeilen(dm(), Terminliste::Faellig, a.von, a.bis);
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen[0].faellig.datum, D(2, 3, 2026)); // Gehalt, before today
    // For a row dated before today, the balance cannot be computed and its value stays empty, but
    // the expected sums are still formatted.
    FaelligStatistik s = FaelligStatistikBerechnen(dm(), &zeilen[0], a);
    EXPECT_EQ(s.kontoText, "Kontostand für Girokonto nicht berechenbar. Datum in Vergangenheit.");
    EXPECT_EQ(s.kontoWert, "");
    EXPECT_EQ(s.einnahmenText, "zu erwartende Einnahmen");
    EXPECT_EQ(s.einnahmen, "4.000,00 EUR");
    EXPECT_EQ(s.ausgaben, "-340,00 EUR");
    // The scheduled 250 on 20 March would overdraw an account that holds little.
    const auto termin = std::find_if(zeilen.begin(), zeilen.end(), [](const auto& z) { return z.termin; });
    ASSERT_NE(termin, zeilen.end());
    // On the scheduled row, farbe is 1 while the balance covers it; after the opening balance is
    // set to -5000 it turns -1, and the overdraft amount is shown.
    s = FaelligStatistikBerechnen(dm(), &*termin, a);
    EXPECT_EQ(s.farbe, 1);
    EXPECT_EQ(s.kontoText, "Kontostand für Girokonto: ");
    TKontoObject giro = *dm().konten.NachNr(h.giro);
    giro.daten.anfangsstand = -5000;
    // The account is replaced at the position Position finds for the household's giro number.
    dm().konten.Ersetzen(static_cast<std::size_t>(dm().konten.Position(h.giro)), giro);
    s = FaelligStatistikBerechnen(dm(), &*termin, a);
    EXPECT_EQ(s.farbe, -1);
    EXPECT_EQ(s.kontoText, "Kontostand Girokonto evtl. überzogen um ");
    EXPECT_EQ(s.kontoWert, "-1.269,00 EUR");
}

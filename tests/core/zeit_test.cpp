/*
 * Tests how the periods shown for a file are derived from its bookings and a reference date.
 * `Buchungsspanne` finds the span of months to cover, and `ZeitraumListe` turns it into labelled
 * entries, optionally with quarters. `ZeitraumListeAufbauen` stores such a list in the data, and
 * `ZeitraumBaumAufbauen` gives its parent links. Month and year lists, month ranges and calendar
 * helpers (day clamping, leap years, two-digit years, labels to short codes) are checked as well.
 * The helpers build dates, append bookings with running numbers and pull out the labels for
 * comparison.
 */
#include "bookings/zeitraeume.h"

#include <gtest/gtest.h>

using namespace kontorix;

namespace {

// Dereferences the result of `DatumAusTagen` directly; the tests pass only dates that exist.
TDatum Tag(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}

// Numbers run 1, 2, … in the order the bookings are appended. Only the date differs from a fresh
// booking.
void Buchung(Datenspeicher& dm, TDatum d) {
    TBuchungObject b{NeueBuchung()};
    b.daten.nr = static_cast<std::int32_t>(dm.buchungen.Anzahl()) + 1;
    b.daten.datum = d;
    dm.buchungen.Anfuegen(b);
}

std::vector<std::string> Bezeichnungen(const std::vector<MonatsDatenTyp>& l) {
    std::vector<std::string> t;
    for (const auto& z : l)
        t.push_back(z.bezeichnung);
    return t;
}

using Texte = std::vector<std::string>;

} // namespace

// With no bookings the span shrinks to the month of the reference date, March 2005. The list then
// reads whole period, year, quarter if wanted, month. On 1.4.2005 the span starts in April, so the
// first quarter does not appear.
TEST(Zeitraeume, FileWithoutBookings) {
    Datenspeicher dm;
    const Spanne s = Buchungsspanne(dm, Tag(10, 3, 2005));
    EXPECT_EQ(s, (Spanne{3, 2005, 3, 2005}));
    EXPECT_EQ(Bezeichnungen(ZeitraumListe(s, true)),
              (Texte{"Gesamter Zeitraum", "Jahr 2005", "1.Quartal", "März 2005"}));
    EXPECT_EQ(Bezeichnungen(ZeitraumListe(s, false)), (Texte{"Gesamter Zeitraum", "Jahr 2005", "März 2005"}));
    // A quarter that lies wholly before the span gets no node of its own.
    EXPECT_EQ(Bezeichnungen(ZeitraumListe(Buchungsspanne(dm, Tag(1, 4, 2005)), true)),
              (Texte{"Gesamter Zeitraum", "Jahr 2005", "2.Quartal", "April 2005"}));
}

TEST(Zeitraeume, BookingsOverTheTurnOfTheYear) {
    Datenspeicher dm;
    Buchung(dm, Tag(20, 11, 2004));
    Buchung(dm, Tag(3, 1, 2005));
    // The bookings in November 2004 and January 2005 make the span run from November 2004 to
    // January 2005. Years come newest first, each followed by its quarters and months in
    // descending order. Q4 2004 holds December and November.
    const auto l = ZeitraumListe(Buchungsspanne(dm, Tag(10, 1, 2005)), true);
    EXPECT_EQ(Bezeichnungen(l), (Texte{"Gesamter Zeitraum", "Jahr 2005", "1.Quartal", "Januar 2005",
                                       "Jahr 2004", "4.Quartal", "Dezember 2004", "November 2004"}));
    struct Erwartet {
        int ebene, erster, letzter, jahr;
    };
    // Levels: 0 for the whole period and for years, 1 for quarters, 2 for months. The whole period
    // has months and year set to 0, and a year covers months 1 to 12.
    const Erwartet e[] = {{0, 0, 0, 0},     {0, 1, 12, 2005},  {1, 1, 3, 2005},   {2, 1, 1, 2005},
                          {0, 1, 12, 2004}, {1, 10, 12, 2004}, {2, 12, 12, 2004}, {2, 11, 11, 2004}};
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].index, static_cast<std::int32_t>(i));
        EXPECT_EQ(l[i].ebene, e[i].ebene) << i;
        EXPECT_EQ(l[i].erstermonat, e[i].erster) << i;
        EXPECT_EQ(l[i].letztermonat, e[i].letzter) << i;
        EXPECT_EQ(l[i].jahr, e[i].jahr) << i;
        EXPECT_TRUE(l[i].flag);
    }
    // Without quarters the months move up to level 1, directly under their year.
    const auto ohne = ZeitraumListe(Buchungsspanne(dm, Tag(10, 1, 2005)), false);
    EXPECT_EQ(Bezeichnungen(ohne), (Texte{"Gesamter Zeitraum", "Jahr 2005", "Januar 2005", "Jahr 2004",
                                          "Dezember 2004", "November 2004"}));
    EXPECT_EQ(ohne[2].ebene, 1);
}

// A booking on 2.2.2005 lies after the reference date 10.1.2005 and still extends the span to
// February. That gives five entries: whole period, year, Q1, February, January.
TEST(Zeitraeume, FutureBookingExtendsTheListAndTheStoreListIsRebuilt) {
    Datenspeicher dm;
    int meldungen = 0;
    dm.BeobachterHinzufuegen([&](const Aenderungsereignis&) { ++meldungen; });
    Buchung(dm, Tag(2, 2, 2005));
    ZeitraumListeAufbauen(dm, Tag(10, 1, 2005));
    ASSERT_EQ(dm.zeitraeume.Anzahl(), 5u);
    EXPECT_EQ(dm.zeitraeume[3].daten.bezeichnung, "Februar 2005");
    EXPECT_EQ(dm.zeitraeume[4].daten.bezeichnung, "Januar 2005");

    dm.einstellungen.quartale = false;
    // Turning quarters off and rebuilding replaces the stored list, which now has four entries.
    ZeitraumListeAufbauen(dm, Tag(10, 1, 2005));
    ASSERT_EQ(dm.zeitraeume.Anzahl(), 4u);
    EXPECT_EQ(dm.zeitraeume[2].daten.bezeichnung, "Februar 2005");
    EXPECT_EQ(dm.zeitraeume.NachNr(3)->daten.bezeichnung, "Januar 2005");
    // The observer counted no events, so rebuilding the period list marks no change to the file.
    EXPECT_EQ(meldungen, 0); // a derived list changes nothing of the file
}

TEST(Zeitraeume, SpanBoundsAndDateRanges) {
    Datenspeicher dm;
    std::optional<HeuteFestgelegt> heute;
    // While `heute` is set, today counts as 15.6.2005. The span starts on the first day of the
    // earliest booking's month, so 20.2.2004 gives 1.2.2004. It ends on the last day of today's
    // month, 30.6.2005, unless a later booking reaches further. Here 1.2.2008 gives 29.2.2008
    // because 2008 is a leap year.
    heute.emplace(Tag(15, 6, 2005));
    Buchung(dm, Tag(20, 2, 2004));
    Buchung(dm, Tag(3, 1, 2005));
    EXPECT_EQ(SpannenAnfang(dm), Tag(1, 2, 2004));
    EXPECT_EQ(SpannenEnde(dm), Tag(30, 6, 2005));
    Buchung(dm, Tag(1, 2, 2008));
    EXPECT_EQ(SpannenEnde(dm), Tag(29, 2, 2008));
    // Resets the fixed date, since the checks of `ZeitraumDatum` below do not rely on it.
    heute.reset();

    // `ZeitraumDatum` runs from the first day of `erstermonat` to the last day of `letztermonat`
    // in `jahr`. February 2004 ends on the 29th. A default entry gives {0, 0}.
    MonatsDatenTyp z;
    z.erstermonat = z.letztermonat = 2;
    z.jahr = 2004;
    EXPECT_EQ(ZeitraumDatum(z), (Datumsbereich{Tag(1, 2, 2004), Tag(29, 2, 2004)}));
    z.erstermonat = 10;
    z.letztermonat = 12;
    EXPECT_EQ(ZeitraumDatum(z), (Datumsbereich{Tag(1, 10, 2004), Tag(31, 12, 2004)}));
    EXPECT_EQ(ZeitraumDatum(MonatsDatenTyp{}), (Datumsbereich{0, 0}));
}

TEST(Zeitraeume, MonthYearAndBetweenLists) {
    Datenspeicher dm;
    Buchung(dm, Tag(20, 11, 2003));
    const TDatum saat = Tag(10, 2, 2005);
    // One booking in November 2003 and the date 10.2.2005 span Nov 2003 to Feb 2005: 2 + 12 + 2 =
    // 16 months.
    EXPECT_EQ(MonatsListe(dm, -1, -1, saat).size(), 16u);
    // Quarter 4 of 2004 gives its three months, newest first.
    EXPECT_EQ(Bezeichnungen(MonatsListe(dm, 4, 2004, saat)),
              (Texte{"Dezember 2004", "November 2004", "Oktober 2004"}));
    // With quarter 1 and any year, only months inside the span are listed. January to March 2003
    // lie before November 2003, so no month of 2003 appears.
    EXPECT_EQ(Bezeichnungen(MonatsListe(dm, 1, -1, saat)),
              (Texte{"Februar 2005", "Januar 2005", "März 2004", "Februar 2004", "Januar 2004"}));
    // Every month of 2003 inside the span gives December and November. Both are at level 0, with
    // the index equal to the position.
    const auto m = MonatsListe(dm, -1, 2003, saat);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].index, 1);
    EXPECT_EQ(m[1].ebene, 0);
    EXPECT_EQ(m[1].erstermonat, 11);
    EXPECT_EQ(m[1].letztermonat, 11);

    EXPECT_EQ(Bezeichnungen(JahresListe(dm, -1, saat)), (Texte{"Jahr 2005", "Jahr 2004", "Jahr 2003"}));
    // One year asked for gives that year alone, the latest one not added in front.
    const auto j = JahresListe(dm, 2003, saat);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].bezeichnung, "Jahr 2003");
    EXPECT_EQ(j[0].erstermonat, 1);
    EXPECT_EQ(j[0].letztermonat, 12);
    // A year outside the span gives an empty list.
    EXPECT_TRUE(JahresListe(dm, 1999, saat).empty());

    // `MonateZwischen` counts back from the first date's month to the second date's month, both
    // included. If the second date lies after the first, the result is empty.
    EXPECT_EQ(Bezeichnungen(MonateZwischen(Tag(5, 2, 2005), Tag(31, 12, 2004))),
              (Texte{"Februar 2005", "Januar 2005", "Dezember 2004"}));
    EXPECT_EQ(Bezeichnungen(MonateZwischen(Tag(5, 2, 2005), Tag(1, 2, 2005))), (Texte{"Februar 2005"}));
    EXPECT_TRUE(MonateZwischen(Tag(5, 2, 2005), Tag(1, 3, 2005)).empty());
}

TEST(Zeitraeume, TreeOfThePeriodList) {
    Datenspeicher dm;
    Buchung(dm, Tag(20, 11, 2004));
    Buchung(dm, Tag(3, 1, 2005));
    dm.einstellungen.quartale = true;
    ZeitraumListeAufbauen(dm, Tag(10, 1, 2005));
    // `eltern` holds the parent index of each entry, with -1 for the root. Years hang on the whole
    // period, quarters on their year, months on their quarter.
    const ZeitraumBaum b = ZeitraumBaumAufbauen(dm.zeitraeume);
    EXPECT_EQ(b.eltern, (std::vector<std::int32_t>{-1, 0, 1, 2, 0, 4, 5, 5}));
    EXPECT_EQ(b.hatKinder, (std::vector<bool>{true, true, true, false, true, true, false, false}));

    const auto ohne = ZeitraumListe(Buchungsspanne(dm, Tag(10, 1, 2005)), false);
    // Without quarters the months hang directly on their year's entry.
    EXPECT_EQ(ZeitraumBaumAufbauen(ohne).eltern, (std::vector<std::int32_t>{-1, 0, 1, 0, 3, 3}));

    // An entry is found by its label. A label that is missing falls back to 0, the whole-period
    // entry; this includes "4.Quartal" in a list without quarters.
    EXPECT_EQ(ZeitraumWiederfinden(dm.zeitraeume, "November 2004"), 7u);
    EXPECT_EQ(ZeitraumWiederfinden(dm.zeitraeume, "Jahr 2004"), 4u);
    EXPECT_EQ(ZeitraumWiederfinden(dm.zeitraeume, "Jahr 1999"), 0u);
    EXPECT_EQ(ZeitraumWiederfinden(ohne, "4.Quartal"), 0u);
}

TEST(Kalender, DatumCutsTheDayToTheMonth) {
    struct Fall {
        int t, m, j;
        TDatum erwartet;
    };
    // The day is cut to the length of the month: 1900 is not a leap year, but 2000 and 2004 are. A
    // day below 1, a month outside 1 to 12 or year 0 gives 0.
    const Fall faelle[] = {
        {31, 2, 2004, Tag(29, 2, 2004)},
        {31, 2, 1900, Tag(28, 2, 1900)},
        {31, 2, 2000, Tag(29, 2, 2000)},
        {31, 4, 2005, Tag(30, 4, 2005)},
        {15, 7, 2005, Tag(15, 7, 2005)},
        {0, 1, 2005, 0},
        {1, 13, 2005, 0},
        {1, 0, 2005, 0},
        {1, 1, 0, 0},
        {-3, 1, 2005, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Datum(f.t, f.m, f.j), f.erwartet) << f.t << "." << f.m << "." << f.j;

    EXPECT_FALSE(Schaltjahr(1900));
    EXPECT_TRUE(Schaltjahr(2000));
    EXPECT_TRUE(Schaltjahr(2004));
    EXPECT_FALSE(Schaltjahr(2005));
    const int tage2005[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(TageImMonat(2005, m), tage2005[m - 1]) << m;
    EXPECT_EQ(TageImMonat(2004, 2), 29);
    // A month outside 1 to 12 has 0 days.
    EXPECT_EQ(TageImMonat(2004, 13), 0);
}

TEST(Kalender, MonthSteps) {
    // `VorMonat` steps back one month and sets the day to that month's last day. So 15.1.2005
    // becomes 31.12.2004 and 10.3.2004 becomes 29.2.2004.
    int t = 15, m = 1, j = 2005;
    VorMonat(t, m, j);
    EXPECT_EQ((std::array{t, m, j}), (std::array{31, 12, 2004}));
    t = 10, m = 3, j = 2004;
    VorMonat(t, m, j);
    EXPECT_EQ((std::array{t, m, j}), (std::array{29, 2, 2004}));
    m = 12, j = 2004;
    // `NachMonat` moves December on to January of the next year.
    NachMonat(m, j);
    EXPECT_EQ((std::array{m, j}), (std::array{1, 2005}));
    NachMonat(m, j);
    EXPECT_EQ((std::array{m, j}), (std::array{2, 2005}));

    // `Quartal` counts from 1, `QuartalIndex` from 0.
    const int quartale[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int mm = 1; mm <= 12; ++mm) {
        EXPECT_EQ(Quartal(mm), quartale[mm - 1]);
        EXPECT_EQ(QuartalIndex(Tag(28, mm, 2005)), quartale[mm - 1] - 1);
    }
}

TEST(Kalender, DatesFromTextAndBookingDays) {
    // Two-digit years 79 and below fall in 2000s, 80 and above in 1900s. A day the month lacks, or
    // a missing year, gives no date.
    EXPECT_EQ(DatumAusText("5.3.79"), Tag(5, 3, 2079));
    EXPECT_EQ(DatumAusText("5.3.80"), Tag(5, 3, 1980));
    EXPECT_EQ(DatumAusText("05.06.1999"), Tag(5, 6, 1999));
    EXPECT_EQ(DatumAusText("31.2.2004"), std::nullopt);
    EXPECT_EQ(DatumAusText("5.3"), std::nullopt);

    Datenspeicher dm;
    EXPECT_TRUE(Buchungstage(dm).empty());
    // Duplicate days are listed once, sorted ascending and written as dd.mm.yyyy, whatever order
    // the bookings were added in.
    for (TDatum d : {Tag(3, 1, 2005), Tag(20, 11, 2004), Tag(3, 1, 2005), Tag(1, 12, 2004)})
        Buchung(dm, d);
    EXPECT_EQ(Buchungstage(dm), (Texte{"20.11.2004", "01.12.2004", "03.01.2005"}));
}

TEST(Kalender, MonatsKennung) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Januar 2004", "01/2004"}, {"Dezember 1999", "12/1999"}, {"März 2005", "03/2005"},
        {"Jahr 2004", "2004"},      {"1.Quartal", "1.Quartal"},   {"Gesamter Zeitraum", "Gesamter Zeitraum"},
    };
    // A month label becomes "MM/YYYY" and "Jahr YYYY" becomes "YYYY". Quarter and whole-period
    // labels pass through unchanged.
    for (const auto& [bezeichnung, kennung] : faelle)
        EXPECT_EQ(MonatsKennung(bezeichnung), kennung);
}

/*
 * Builds the period lists and trees shown in the windows from the dates of the bookings, and
 * provides the calendar arithmetic they rest on. Buchungsspanne reduces all booking dates plus a
 * seed date to an earliest and latest month. ZeitraumListe, MonatsListe and JahresListe then walk
 * that span newest first and collect MonatsDatenTyp entries through Sammler, which numbers them in
 * order. ZeitraumBaumAufbauen derives parent links from the entries' levels, and
 * ZeitraumWiederfinden picks the entry to select again after a rebuild.
 */
#include "bookings/zeitraeume.h"

#include <algorithm>
#include <cstdio>

namespace kontorix {
namespace {

// A month without a day, so that spans and loops can compare and step whole months.
struct Monat {
    int monat = 0;
    int jahr = 0;
};

Monat monatVon(TDatum d) {
    const Kalendertag k = KalendertagVon(d);
    return {k.monat, k.jahr};
}

// True when a lies strictly before the given month: the year is compared first, then the month.
bool vor(const Monat& a, int monat, int jahr) {
    return a.jahr < jahr || (a.jahr == jahr && a.monat < monat);
}

/// Builds a list with running indices.
class Sammler {
public:
    void neu(std::string text, int ebene, int erster, int letzter, int jahr) {
        MonatsDatenTyp z;
        // index is the entry's position in the list, so entries stay numbered 0, 1, 2, … in the
        // order they are added.
        z.index = static_cast<std::int32_t>(liste.size());
        z.bezeichnung = std::move(text);
        z.ebene = ebene;
        z.erstermonat = erster;
        z.letztermonat = letzter;
        z.jahr = jahr;
        liste.push_back(std::move(z));
    }
    void jahr(int j) { neu("Jahr " + std::to_string(j), 0, 1, 12, j); }
    // Quarter q spans months 3q-2 to 3q; for q = 2 that is 4 to 6.
    void quartal(int q, int j) { neu(std::to_string(q) + ".Quartal", 1, 3 * q - 2, 3 * q, j); }
    void monat(int m, int j, int ebene) {
        neu(std::string(kMonatsnamen[static_cast<std::size_t>(m - 1)]) + " " + std::to_string(j), ebene, m, m,
            j);
    }
    std::vector<MonatsDatenTyp> liste;
};

/// Calls f(monat, jahr) for every month from `spaet` back to `frueh`, newest first.
template <class F> void rueckwaerts(Monat spaet, Monat frueh, F f) {
    // Stops once m falls before frueh; when spaet already lies before frueh, f is never called.
    for (Monat m = spaet; !vor(m, frueh.monat, frueh.jahr);) {
        f(m.monat, m.jahr);
        if (--m.monat == 0) {
            m.monat = 12;
            --m.jahr;
        }
    }
}

// Entry 0 is the root and keeps parent -1. letzteEbene0 starts at 0, so a level-1 entry before any
// level 0 hangs below the root.
template <class Zugriff> ZeitraumBaum baumAufbauen(std::size_t anzahl, Zugriff ebeneVon) {
    ZeitraumBaum b;
    b.eltern.assign(anzahl, -1);
    b.hatKinder.assign(anzahl, false);
    std::int32_t letzteEbene0 = 0, letzteEbene1 = -1;
    for (std::size_t i = 1; i < anzahl; ++i) {
        const auto pos = static_cast<std::int32_t>(i);
        std::int32_t eltern = 0;
        switch (ebeneVon(i)) {
        case 0:
            letzteEbene0 = pos;
            // A new year closes the previous year's quarter, so later months cannot attach to it.
            letzteEbene1 = -1;
            break;
        case 1:
            eltern = letzteEbene0;
            letzteEbene1 = pos;
            break;
        default:
            // Without a quarter above it, a month hangs directly below its year, as in lists built
            // without quarters.
            eltern = letzteEbene1 >= 0 ? letzteEbene1 : letzteEbene0;
            break;
        }
        b.eltern[i] = eltern;
        // Marks the parent at once, so hatKinder is complete after a single pass.
        b.hatKinder[static_cast<std::size_t>(eltern)] = true;
    }
    return b;
}

template <class Zugriff>
std::size_t wiederfinden(std::size_t anzahl, Zugriff bezeichnungVon, std::string_view bezeichnung) {
    for (std::size_t i = 0; i < anzahl; ++i)
        if (bezeichnungVon(i) == bezeichnung) return i;
    // When no label matches, the result falls back to the root at position 0.
    return 0;
}

} // namespace

// ---- Calendar helpers -------------------------------------------------------------------------

bool Schaltjahr(int jahr) {
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

int TageImMonat(int jahr, int monat) {
    static constexpr int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12) return 0;
    // February has 29 days in leap years; for example, 2024 gives 29 and 1900 gives 28.
    return monat == 2 && Schaltjahr(jahr) ? 29 : kTage[monat - 1];
}

TDatum Datum(int tag, int monat, int jahr) {
    if (tag < 1 || monat < 1 || monat > 12) return 0;
    // The day is cut to the month's length, so Datum(31, 2, 2024) gives 29.02.2024; a failed
    // conversion gives 0.
    return DatumAusTagen(std::min(tag, TageImMonat(jahr, monat)), monat, jahr).value_or(0);
}

void VorMonat(int& tag, int& monat, int& jahr) {
    if (--monat < 1) {
        monat = 12;
        --jahr;
    }
    // The day is set to the new month's last day, so 31 March steps back to 28 or 29 February.
    tag = TageImMonat(jahr, monat);
}

void NachMonat(int& monat, int& jahr) {
    if (++monat > 12) {
        monat = 1;
        ++jahr;
    }
}

int Quartal(int monat) {
    // Integer division groups the months in threes: month 5 gives 4 / 3 + 1 = 2.
    return (monat - 1) / 3 + 1;
}

int QuartalIndex(TDatum datum) {
    return Quartal(KalendertagVon(datum).monat) - 1;
}

std::optional<TDatum> DatumAusText(std::string_view text) {
    return DatumLesen(text);
}

// ---- Booking span ------------------------------------------------------------------------------

Spanne Buchungsspanne(const Datenspeicher& dm, TDatum saat) {
    // Months are ordered like the days in them: the earliest and latest dates decide.
    TDatum frueh = saat, spaet = saat;
    // The seed date is always part of the span, so a store without bookings gives the seed's month
    // as both ends.
    for (const TBuchungObject& b : dm.buchungen) {
        frueh = std::min(frueh, b.daten.datum);
        spaet = std::max(spaet, b.daten.datum);
    }
    const Monat von = monatVon(frueh), bis = monatVon(spaet);
    return {von.monat, von.jahr, bis.monat, bis.jahr};
}

TDatum SpannenAnfang(const Datenspeicher& dm) {
    const Spanne s = Buchungsspanne(dm, Heute());
    // Both helpers seed the span with today's date, so the current month is always included.
    return Datum(1, s.vonMonat, s.vonJahr);
}

TDatum SpannenEnde(const Datenspeicher& dm) {
    const Spanne s = Buchungsspanne(dm, Heute());
    // Day 31 is cut to the month's length by Datum, which yields the last day of any month.
    return Datum(31, s.bisMonat, s.bisJahr);
}

// ---- Period lists ------------------------------------------------------------------------------

std::vector<MonatsDatenTyp> ZeitraumListe(const Spanne& spanne, bool quartale) {
    Sammler s;
    // The root entry has months 0 and year 0, so ZeitraumDatum turns it into the range 0 to 0.
    s.neu(kGesamterZeitraum, 0, 0, 0, 0);
    auto gueltig = [](int monat) { return monat >= 1 && monat <= 12; };
    // With an invalid month at either end, only the root is returned.
    if (!gueltig(spanne.vonMonat) || !gueltig(spanne.bisMonat)) return std::move(s.liste);
    const Monat frueh{spanne.vonMonat, spanne.vonJahr};
    auto inSpanne = [&](int m, int j) { return !vor(Monat{m, j}, frueh.monat, frueh.jahr); };
    // The walk starts at the latest month and heads back. For a span from November 2023 to
    // February 2024 with quarters, the list is: root, Jahr 2024, 1.Quartal, Februar, Januar, Jahr
    // 2023, 4.Quartal, Dezember, November.
    int m = spanne.bisMonat, j = spanne.bisJahr;
    int quartal = Quartal(m);
    s.jahr(j);
    if (quartale) s.quartal(quartal, j);
    while (inSpanne(m, j)) {
        s.monat(m, j, quartale ? 2 : 1);
        --m;
        // A quarter whose months all lie before the span would stay an empty node: it is left out.
        if (quartale && m >= 1 && Quartal(m) != quartal && inSpanne(m, j)) {
            quartal = Quartal(m);
            s.quartal(quartal, j);
        }
        if (m == 0) {
            --j;
            // A new year is added only while it lies within the span; its December then always
            // lies inside, so quarter 4 can be opened without a check.
            if (j >= spanne.vonJahr) {
                s.jahr(j);
                if (quartale) {
                    quartal = 4;
                    s.quartal(quartal, j);
                }
            }
            m = 12;
        }
    }
    return std::move(s.liste);
}

void ZeitraumListeAufbauen(Datenspeicher& dm, TDatum saat) {
    const auto liste = ZeitraumListe(Buchungsspanne(dm, saat), dm.einstellungen.quartale);
    // The stored list is cleared and fully refilled, so old entries do not survive a change of
    // span or of the quarter setting.
    dm.zeitraeume.Leeren();
    dm.zeitraeume.Reservieren(liste.size());
    for (const MonatsDatenTyp& z : liste)
        dm.zeitraeume.Anfuegen(TMonatsObject{z});
}

std::vector<MonatsDatenTyp> MonatsListe(const Datenspeicher& dm, int quartal, int jahr, TDatum saat) {
    const Spanne sp = Buchungsspanne(dm, saat);
    Sammler s;
    rueckwaerts({sp.bisMonat, sp.bisJahr}, {sp.vonMonat, sp.vonJahr}, [&](int m, int j) {
        // A value of -1 disables that filter; all entries are level 0 because the list is flat.
        if ((quartal == -1 || Quartal(m) == quartal) && (jahr == -1 || j == jahr)) s.monat(m, j, 0);
    });
    return std::move(s.liste);
}

std::vector<MonatsDatenTyp> JahresListe(const Datenspeicher& dm, int jahr, TDatum saat) {
    const Spanne sp = Buchungsspanne(dm, saat);
    Sammler s;
    // The year filter holds for the latest year as well: a list for one year shows that year only.
    for (int j = sp.bisJahr; j >= sp.vonJahr; --j)
        if (jahr == -1 || j == jahr) s.jahr(j);
    return std::move(s.liste);
}

std::vector<MonatsDatenTyp> MonateZwischen(TDatum spaeter, TDatum frueher) {
    Sammler s;
    rueckwaerts(monatVon(spaeter), monatVon(frueher), [&](int m, int j) { s.monat(m, j, 0); });
    return std::move(s.liste);
}

Datumsbereich ZeitraumDatum(const MonatsDatenTyp& zeitraum) {
    // Day 31 gives the last day of the last month; month 0 in the root makes Datum return 0 for
    // both ends.
    return {Datum(1, zeitraum.erstermonat, zeitraum.jahr), Datum(31, zeitraum.letztermonat, zeitraum.jahr)};
}

std::vector<std::string> Buchungstage(const Datenspeicher& dm) {
    std::vector<TDatum> tage;
    tage.reserve(dm.buchungen.Anzahl());
    for (const TBuchungObject& b : dm.buchungen)
        tage.push_back(b.daten.datum);
    // Sorting is done on TDatum values before formatting, so the order is by date rather than by
    // text, and unique then drops repeated days.
    std::sort(tage.begin(), tage.end());
    tage.erase(std::unique(tage.begin(), tage.end()), tage.end());
    std::vector<std::string> texte;
    texte.reserve(tage.size());
    for (TDatum d : tage)
        texte.push_back(DatumText(d));
    return texte;
}

std::string MonatsKennung(std::string_view bezeichnung) {
    constexpr std::string_view kJahr = "Jahr ";
    // A year label keeps only its year: "Jahr 2004" gives "2004".
    if (bezeichnung.starts_with(kJahr)) return std::string(bezeichnung.substr(kJahr.size()));
    for (std::size_t i = 0; i < kMonatsnamen.size(); ++i) {
        const std::string name = std::string(kMonatsnamen[i]) + " ";
        if (bezeichnung.starts_with(name)) {
            char monat[4];
            // The buffer of 4 holds two digits, the slash and the terminator, so "März 2004" gives
            // "03/2004".
            std::snprintf(monat, sizeof monat, "%02d/", static_cast<int>(i + 1));
            return monat + std::string(bezeichnung.substr(name.size()));
        }
    }
    // Labels such as the root's or a quarter's come back unchanged.
    return std::string(bezeichnung);
}

// ---- The period tree of the windows -----------------------------------------------------------

ZeitraumBaum ZeitraumBaumAufbauen(std::span<const MonatsDatenTyp> liste) {
    // Both overloads share baumAufbauen and differ only in how the level of each entry is read.
    return baumAufbauen(liste.size(), [&](std::size_t i) { return liste[i].ebene; });
}

ZeitraumBaum ZeitraumBaumAufbauen(const Liste<TMonatsObject>& liste) {
    return baumAufbauen(liste.Anzahl(), [&](std::size_t i) { return liste[i].daten.ebene; });
}

std::size_t ZeitraumWiederfinden(std::span<const MonatsDatenTyp> liste, std::string_view bezeichnung) {
    // Returns the first entry with the same label, so with duplicate labels the earlier one wins.
    return wiederfinden(
        liste.size(), [&](std::size_t i) -> std::string_view { return liste[i].bezeichnung; }, bezeichnung);
}

std::size_t ZeitraumWiederfinden(const Liste<TMonatsObject>& liste, std::string_view bezeichnung) {
    return wiederfinden(
        liste.Anzahl(), [&](std::size_t i) -> std::string_view { return liste[i].daten.bezeichnung; },
        bezeichnung);
}

} // namespace kontorix

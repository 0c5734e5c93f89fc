#pragma once
// Budgets: what a household plans per income or expense category (or per main category for its
// whole group) and year, and the plan set against what the evaluations count. Plans are held in
// whole cents; the actual figures come from the category rule of auswertungskern.h, so the budget
// and the income/expense overview cannot disagree about a booking.

#include "basis/betrag.h"
#include "data/datenspeicher.h"
#include "evaluations/auswertungen.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// How a plan was entered; the stored month amounts are what counts.
enum class Planart : std::int32_t { Monatlich = 0, ProMonat = 1, Jaehrlich = 2 };

/// A plan amount typed by the user: at most two decimals, not negative, within the booking limit.
/// The amount, or the German message why not.
struct Planbetrag {
    std::optional<Betrag> betrag;
    std::string fehler;
};
Planbetrag PlanbetragLesen(std::string_view text);

/// A year's amount in whole cents spread over the twelve months so that they add up to it exactly:
/// each month the same, the cents left over one each to the first months.
std::array<Betrag, 12> JahresbetragVerteilen(Betrag jahr);

/// `b` raised by `prozent` per cent (negative lowers it), rounded to cents half away from zero.
Betrag UmProzentGeaendert(Betrag b, Betrag prozent);

struct Planeingabe {
    int jahr = 0;
    std::int32_t rubrik = 0;
    Planart art = Planart::Monatlich;
    /// One amount (the month's or the year's) or twelve (one per month), each in whole cents.
    std::vector<Betrag> betraege;
};

/// The plan of a category in a year, or nothing.
const budgettyp* PlanVon(const Datenspeicher& dm, int jahr, std::int32_t rubrik);
/// The plans of a year in the order of the chart of accounts.
std::vector<budgettyp> PlaeneDesJahres(const Datenspeicher& dm, int jahr);

/// Sets a category's plan for a year (replacing one there was) as one undoable step. An empty text
/// when done, else the German message why not (no such income or expense category, a year out of
/// range, amounts that do not fit).
std::string PlanSetzen(Datenspeicher& dm, const Planeingabe& e);
/// Removes a category's plan for a year as one step; false when there was none.
bool PlanEntfernen(Datenspeicher& dm, int jahr, std::int32_t rubrik);

struct Plankopie {
    std::string fehler; // empty when done
    int kopiert = 0;    // plans copied, those that replaced one included
    int ersetzt = 0;    // of them, plans the target year had for the same category
};
/// Copies every plan of `von` into `nach` as one undoable step, each entered amount changed by
/// `prozent` per cent and rounded to cents half away from zero; a yearly amount is spread again, so
/// its months still add up to it. A plan the target year has for the same category is replaced.
Plankopie PlanKopieren(Datenspeicher& dm, int von, int nach, Betrag prozent = {});

// ---- Plan against actual ----------------------------------------------------------------------

/// One request for the plan-against-actual view, the printout and the command line.
struct Budgetanfrage {
    int jahr = 0;
    int vonMonat = 1, bisMonat = 12;
    std::int32_t auswahl = 5000; // the accounts whose bookings count (5000 all)
    /// The day whose month "what is left" is shown for; nothing or a day outside the year: none.
    std::optional<TDatum> heute;
};

/// A period of the request's year from "JJJJ", "JJJJ-Qn", "JJJJ-MM", "Qn" or "MM"; nothing when the
/// text names none or another year.
std::optional<std::pair<int, int>> BudgetMonateAusText(int jahr, std::string_view text);

namespace budgetzeile {
inline constexpr int Rubrik = 0, Gruppe = 1, Unterrubrik = 2, Summe = 3;
}

struct Budgetzeile {
    int art = budgetzeile::Rubrik;
    std::int32_t rubrik = 0; // 0 for a sum row
    std::int32_t kontoart = 0;
    std::string name;
    bool geplant = false; // a plan of its own (a group without one plans the sum of its members)
    Betragssumme plan, ist;
    /// "What is left this month": the month's plan, what is booked, what is due still.
    Betragssumme monatsplan, monatsist, erwartet;
    [[nodiscard]] Betragssumme differenz() const { return plan - ist; }
    [[nodiscard]] Betragssumme rest() const { return monatsplan - monatsist - erwartet; }
};

struct Budgetvergleich {
    std::vector<Budgetzeile> zeilen;
    /// The month "what is left" is for (1..12), 0 when the request has none in its year.
    int restmonat = 0;
};

/// Plan against actual in one pass over the bookings. Rows: per kind (income, then expenses) every
/// main category with a plan, an actual or an expected amount, its sub-categories below it, then the
/// kind's sum. The actual counts as the evaluations do (cancelled bookings and transfers out, the
/// tax to the tax categories) and is shown the way the plan is meant: spending as a positive amount
/// whatever the expense sign of the master data. `erwartet` holds, per position in `konten`, what the
/// due scheduled and recurring bookings of the month bring by the category rule (the schedule layer
/// computes it; empty: nothing expected).
Budgetvergleich BudgetVergleichen(const Datenspeicher& dm, const Budgetanfrage& a,
                                  std::span<const Betragssumme> erwartet = {});

/// The view's table: "Rubrik", "Plan", "Ist", "Differenz", "Verbraucht" and, with a month for what
/// is left, "Plan <Monat>", "Ist <Monat>", "Erwartet", "Rest <Monat>". Row kinds as budgetzeile.
Auswertungstabelle BudgetTabelle(const Budgetvergleich& v);

} // namespace kontorix

#pragma once
// The one builder of the budget view: plan against actual with what the scheduled and recurring
// bookings still due this month bring. The window, its printout and the command line all call it.

#include "evaluations/budgetplan.h"

namespace kontorix {

/// Plan against actual for the request; with a day of the request's year, what is left that month,
/// counting every scheduled booking and recurring occurrence of the month not yet booked (the due
/// list of the whole month) as expected.
Budgetvergleich BudgetBerechnen(const Datenspeicher& dm, const Budgetanfrage& a);

} // namespace kontorix

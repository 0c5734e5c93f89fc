#pragma once
// The booking list the search and the reorganisation window share: the journal's columns, rows of
// fixed height for a million bookings, sorting by a click on a column head.

#include <QAbstractItemView>

class QTableView;

namespace kontorix::gui {

class TJournalModell;

/// A read-only list over the model; `datumsmuster` is the sample text the date column is measured on.
QTableView* Buchungsliste(TJournalModell* modell, QAbstractItemView::SelectionMode auswahl,
                          const char* datumsmuster);

} // namespace kontorix::gui

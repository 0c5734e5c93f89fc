/*
 * Builds the read-only booking table over a journal model. Rows are selected whole, cannot be
 * edited, have no row numbers and share one fixed height, and the clickable column heads show the
 * sort indicator. Column widths come from sample texts measured in the view's font.
 */
#include "gui/finding/buchungsliste.h"

#include "bookings/journal.h"
#include "gui/bookings/journalmodell.h"

#include <QHeaderView>
#include <QTableView>

namespace kontorix::gui {

QTableView* Buchungsliste(TJournalModell* modell, QAbstractItemView::SelectionMode auswahl,
                          const char* datumsmuster) {
    auto* liste = new QTableView;
    liste->setObjectName(QStringLiteral("BuchgListView"));
    liste->setModel(modell);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(auswahl);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setAlternatingRowColors(true);
    liste->setShowGrid(false);
    liste->setWordWrap(false);
    liste->verticalHeader()->hide();
    // Fixed row heights: the view never measures a million rows.
    liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels of padding.
    liste->verticalHeader()->setDefaultSectionSize(liste->fontMetrics().height() + 6);
    liste->horizontalHeader()->setSectionsClickable(true);
    liste->horizontalHeader()->setSortIndicatorShown(true);
    liste->horizontalHeader()->setStretchLastSection(false);
    const auto muster = JournalSpaltenmuster();
    for (int i = 0; i < kJournalSpalten; ++i) {
        const char* m = i == kSpDatum ? datumsmuster : muster[static_cast<std::size_t>(i)];
        // The date column uses the caller's sample, which must not be null. A width is the
        // measured sample plus 8, so a sample 60 pixels wide gives 68; an empty sample gives a
        // flat 105.
        liste->setColumnWidth(i, *m ? liste->fontMetrics().horizontalAdvance(QString::fromUtf8(m)) + 8 : 105);
    }
    liste->setColumnWidth(kSpNr, liste->columnWidth(kSpNr) + 20); // the kind's picture
    return liste;
}

} // namespace kontorix::gui

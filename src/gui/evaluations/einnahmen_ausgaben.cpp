/*
 * Shows the "GVR" table for a chosen account node and period, with a print button. The constructor
 * sets how each row kind is styled and lays out the account and period trees the base class
 * creates next to the table. Neuberechnen rebuilds the grid from GvrTabelle whenever the base
 * class asks for it. AnsichtMerken stores the node and the period label in the window's view slot.
 * Column widths are kept in the ini under the "GVR" section.
 */
#include "gui/evaluations/einnahmen_ausgaben.h"

#include "data/datenspeicher.h"
#include "evaluations/gvr_bericht.h"
#include "gui/evaluations/auswertungsansicht.h"
#include "gui/printing/druckvorschau.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

namespace kontorix::gui {

namespace {
constexpr const char* kAbschnitt = "GVR";
// Only columns 1 to 5 are stored in the ini; column 0 is given a fixed width in
// SpaltenbreitenLesen.
const std::vector<int> kSpalten = {1, 2, 3, 4, 5};
} // namespace

EinnahmenAusgabenFenster::EinnahmenAusgabenFenster(Datenspeicher& dm, QWidget* parent)
    : TAuswertungsfenster(dm, kSlotEinnahmenAusgaben, parent) {
    setObjectName(QStringLiteral("GVRDlg"));
    setWindowTitle(QStringLiteral("Einnahmen-Ausgaben-Übersicht"));
    // Rows of kind 2 are bold with a line above, and rows of kind 4 are bold with a double line
    // below. Every other kind stays plain.
    modell_->StilSetzen([](const Tabellenzeile& z) {
        Zeilenstil s;
        s.fett = z.art == 2 || z.art == 4;
        s.linieOben = z.art == 2;
        s.doppeltUnten = z.art == 4;
        return s;
    });
    modell_->FetteSpaltenSetzen({1, 4, 5});
    tabelle_ = AuswertungsTabelle(modell_, "GVRGrid");
    drucken_ = Knopf("Dr&ucken", "DruckBtn");
    connect(drucken_, &QPushButton::clicked, this, &EinnahmenAusgabenFenster::DruckBtnClick);

    auto* kLabel = new QLabel(QStringLiteral("K&onten"));
    auto* zLabel = new QLabel(QStringLiteral("Zeit&raum"));
    // KontenbaumAnlegen and ZeitraumbaumAnlegen create kontenBaum_ and zeitraumBaum_, so both must
    // be called before those widgets are placed in the grid below.
    kLabel->setBuddy(KontenbaumAnlegen());
    zLabel->setBuddy(ZeitraumbaumAnlegen());
    auto* g = new QGridLayout(this);
    g->addWidget(kLabel, 0, 0);
    g->addWidget(kontenBaum_, 1, 0);
    g->addWidget(zLabel, 2, 0);
    g->addWidget(zeitraumBaum_, 3, 0, 2, 1);
    g->addWidget(ueberschrift_, 0, 1);
    g->addWidget(tabelle_, 1, 1, 3, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(drucken_);
    g->addLayout(knoepfe, 4, 1, Qt::AlignBottom);
    // Rows 1 and 3, the account tree with the table and the period tree, share any extra height.
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
    g->setRowStretch(3, 1);
}

void EinnahmenAusgabenFenster::Neuberechnen() {
    // The values are coloured after TabelleZeigen, once the new rows are in place.
    TabelleZeigen(GvrTabelle(dm_, Auswahl(), Zeitraum()));
    FarbenDerWerte();
}

void EinnahmenAusgabenFenster::AnsichtMerken() {
    const std::int32_t nr = Auswahl();
    const std::string z = Zeitraum().bezeichnung;
    AnsichtSchreiben(dm_, slot_, [&](nutzereinstellungentyp& a) {
        a.auswahl1 = nr;
        a.auswahltext = z;
        // This window has no further options, so wert1 is stored as 0.
        a.wert1 = 0;
    });
}

void EinnahmenAusgabenFenster::SpaltenbreitenLesen() {
    // The default width of every amount column is the width of a wide sample amount plus 8 pixels.
    // SpaltenLesen uses it for each listed column that has no stored width; the lambda gives the
    // same width whatever the column.
    const int betrag = tabelle_->fontMetrics().horizontalAdvance(QStringLiteral("    999.999,99")) + 8;
    tabelle_->setColumnWidth(0, 140);
    SpaltenLesen(tabelle_, ini_, kAbschnitt, "Spalte ", kSpalten, [betrag](int) { return betrag; });
}

void EinnahmenAusgabenFenster::SpaltenbreitenSchreiben() {
    SpaltenSchreiben(tabelle_, ini_, kAbschnitt, "Spalte ", kSpalten);
}

void EinnahmenAusgabenFenster::DruckBtnClick() {
    // Printing shows what is chosen and changes nothing: the view is kept when the user changes it.
    TGvrDruck bericht(dm_, Auswahl(), Zeitraum());
    // The print dialog gets the window's slot and ini, and its callback reports the change through
    // dm_.NebenaenderungMelden().
    DruckenAusFenster(this, bericht, QStringLiteral("Einnahmen-Ausgaben-Übersicht"), dm_, slot_, ini_,
                      [this] { dm_.NebenaenderungMelden(); });
}

} // namespace kontorix::gui

/*
 * Shows the development of the chosen accounts either as a table or as a bar chart, on a
 * QStackedWidget with the table at index 0 and the chart at index 1. The options are the time step
 * (monthly or yearly), the table's balance or saldo, the chart's both, balance or saldo, "3D", and
 * the page choice. Each option change goes through Optionen, which first stores the view and then
 * recomputes. baut_ blocks this while AnsichtUebernehmen sets the stored values, so a
 * half-restored state is never written back. Neuberechnen gets its numbers from
 * GesamtentwicklungBerechnen, fills the model, sizes the columns, feeds the chart only when it is
 * shown, and sets the heading and the title. Printing reads the same widgets, so the printout
 * matches the screen.
 */
#include "gui/evaluations/gesamtentwicklung.h"

#include "data/datenspeicher.h"
#include "evaluations/auswertungen.h"
#include "evaluations/auswertungsberichte.h"
#include "gui/evaluations/auswertungsansicht.h"
#include "gui/evaluations/diagramm.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/design.h"
#include "gui/shell/texte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>

namespace kontorix::gui {

namespace {

// Each call makes its own row widget and its own QButtonGroup, so only the buttons passed together
// are exclusive. The table choice, the chart choice and the page choice each keep one checked
// button of their own.
QWidget* Gruppe(std::initializer_list<QRadioButton*> knoepfe) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* g = new QButtonGroup(w);
    for (QRadioButton* k : knoepfe) {
        g->addButton(k);
        h->addWidget(k);
    }
    return w;
}

} // namespace

GesamtentwicklungFenster::GesamtentwicklungFenster(Datenspeicher& dm, QWidget* parent)
    : TAuswertungsfenster(dm, kSlotGesamtentwicklung, parent) {
    setObjectName(QStringLiteral("GesEntwDlg"));
    setWindowTitle(QStringLiteral("Auswertung - Gesamtentwicklung"));
    modell_->StilSetzen([](const Tabellenzeile& z) {
        Zeilenstil s;
        // Rows of kind 2 are bold with a line above; the other rows stay plain.
        s.fett = s.linieOben = z.art == 2;
        return s;
    });
    modell_->FetteSpaltenSetzen({1});
    tabelle_ = AuswertungsTabelle(modell_, "EntwicklungGrid");
    diagramm_ = new TBalkenDiagramm;
    diagramm_->setObjectName(QStringLiteral("EntwicklungChart"));
    stapel_ = new QStackedWidget;
    stapel_->addWidget(tabelle_);
    // The order the widgets are added matters: DiagrammZeigen picks page 0 for the table and page
    // 1 for the chart.
    stapel_->addWidget(diagramm_);

    zeit_ = new QComboBox;
    zeit_->setObjectName(QStringLiteral("ZeitBox"));
    zeit_->addItems({QStringLiteral("monatlich"), QStringLiteral("jährlich")});
    auto* zeitLabel = new QLabel(QStringLiteral("Anzeige &Zeit"));
    zeitLabel->setBuddy(zeit_);
    tStand_ = Optionsknopf("Ko&ntostand", "TabelleStandBtn");
    tSaldo_ = Optionsknopf("Sa&ldo", "TabelleSaldoBtn");
    dBeides_ = Optionsknopf("B&eides", "DiagrammBeidesBtn");
    dStand_ = Optionsknopf("Ko&ntostand", "DiagrammStandBtn");
    dSaldo_ = Optionsknopf("Sa&ldo", "DiagrammSaldoBtn");
    tabellenwahl_ = Gruppe({tStand_, tSaldo_});
    diagrammwahl_ = Gruppe({dBeides_, dStand_, dSaldo_});
    tabelleZeigen_ = Optionsknopf("&Tabelle", "TabelleBtn");
    diagrammZeigen_ = Optionsknopf("Diagram&m", "DiagrammBtn");
    QWidget* seite = Gruppe({tabelleZeigen_, diagrammZeigen_});
    dreiD_ = new QCheckBox(QStringLiteral("&3D"));
    dreiD_->setObjectName(QStringLiteral("DreiDBox"));
    // The defaults are set before any signal is connected, so these calls store nothing and
    // compute nothing.
    tStand_->setChecked(true);
    dBeides_->setChecked(true);
    tabelleZeigen_->setChecked(true);
    drucken_ = Knopf("Dr&ucken", "DruckBtn");

    auto* kLabel = new QLabel(QStringLiteral("K&onten"));
    auto* zLabel = new QLabel(QStringLiteral("Zeit&raum"));
    kLabel->setBuddy(KontenbaumAnlegen());
    zLabel->setBuddy(ZeitraumbaumAnlegen());
    auto* optionen = new QHBoxLayout;
    optionen->addWidget(zeitLabel);
    optionen->addWidget(zeit_);
    optionen->addSpacing(16);
    optionen->addWidget(tabellenwahl_);
    optionen->addWidget(diagrammwahl_);
    optionen->addWidget(dreiD_);
    optionen->addStretch();
    optionen->addWidget(seite);
    auto* g = new QGridLayout(this);
    g->addWidget(kLabel, 0, 0);
    g->addWidget(kontenBaum_, 1, 0, 2, 1);
    g->addWidget(zLabel, 3, 0);
    g->addWidget(zeitraumBaum_, 4, 0, 2, 1);
    g->addLayout(optionen, 0, 1);
    g->addWidget(ueberschrift_, 1, 1);
    g->addWidget(stapel_, 2, 1, 3, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(drucken_);
    g->addLayout(knoepfe, 5, 1, Qt::AlignBottom);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
    g->setRowStretch(4, 1);

    // The slot reacts only to the button being turned on. A switch turns one button off and
    // another on, so the view is stored and recomputed once and not twice.
    for (QRadioButton* r : {tStand_, tSaldo_, dBeides_, dStand_, dSaldo_})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an && !baut_) Optionen();
        });
    connect(zeit_, &QComboBox::currentIndexChanged, this, [this] {
        if (!baut_) Optionen();
    });
    // "3D" changes only how the chart is painted, so it repaints and stores the view without
    // recomputing.
    connect(dreiD_, &QCheckBox::toggled, this, [this](bool an) {
        diagramm_->DreiDSetzen(an);
        if (!baut_) AnsichtMerken();
    });
    // Only the chart button is connected; its toggled(false) fires when the table button is
    // chosen, so both directions reach DiagrammZeigen.
    connect(diagrammZeigen_, &QRadioButton::toggled, this, [this](bool an) { DiagrammZeigen(an); });
    connect(drucken_, &QPushButton::clicked, this, &GesamtentwicklungFenster::DruckBtnClick);
    // At start this hides the chart options and shows the table options to match the checked table
    // button. It recomputes only if aufgebaut_ is set.
    DiagrammZeigen(false);
}

// The view is stored first, so the new choice is kept even though Neuberechnen follows.
void GesamtentwicklungFenster::Optionen() {
    AnsichtMerken();
    Neuberechnen();
}

bool GesamtentwicklungFenster::Saldo() const {
    return tSaldo_->isChecked();
}

// A call that does not match the radio buttons only checks the right button and returns. Its
// toggled signal then calls back with a matching state, and the body runs once. Example:
// DiagrammZeigen(true) while the table is shown checks the chart button; toggled(true) calls
// DiagrammZeigen(true) again, which then shows page 1.
void GesamtentwicklungFenster::DiagrammZeigen(bool an) {
    if (diagrammZeigen_->isChecked() != an) {
        (an ? diagrammZeigen_ : tabelleZeigen_)->setChecked(true);
        return;
    }
    stapel_->setCurrentIndex(an ? 1 : 0);
    tabellenwahl_->setVisible(!an);
    diagrammwahl_->setVisible(an);
    dreiD_->setVisible(an);
    if (aufgebaut_) Neuberechnen();
}

void GesamtentwicklungFenster::AnsichtUebernehmen() {
    const nutzereinstellungentyp a = AnsichtLesen(dm_, slot_);
    baut_ = true;
    // Only 1 selects yearly and only 1 selects saldo for the table. For the chart, 1 means
    // balance, 2 means saldo, and any other value means both.
    zeit_->setCurrentIndex(a.wert1 == 1 ? 1 : 0);
    (a.wert2 == 1 ? tSaldo_ : tStand_)->setChecked(true);
    (a.wert3 == 1 ? dStand_ : a.wert3 == 2 ? dSaldo_ : dBeides_)->setChecked(true);
    dreiD_->setChecked(a.option1);
    // This is called directly because toggled does not fire when the box already has the stored
    // state.
    diagramm_->DreiDSetzen(a.option1);
    baut_ = false;
}

void GesamtentwicklungFenster::AnsichtMerken() {
    const std::int32_t nr = Auswahl();
    const std::string z = Zeitraum().bezeichnung;
    const int zeit = zeit_->currentIndex(), tabelle = Saldo() ? 1 : 0;
    // These codes match what AnsichtUebernehmen decodes: the chart choice is 1 for balance, 2 for
    // saldo, and 0 for both.
    const int diagramm = dStand_->isChecked() ? 1 : dSaldo_->isChecked() ? 2 : 0;
    const bool dreiD = dreiD_->isChecked();
    AnsichtSchreiben(dm_, slot_, [&](nutzereinstellungentyp& a) {
        a.auswahl1 = nr;
        a.auswahltext = z;
        a.wert1 = zeit;
        a.wert2 = tabelle;
        a.wert3 = diagramm;
        a.option1 = dreiD;
    });
}

void GesamtentwicklungFenster::Neuberechnen() {
    const MonatsDatenTyp z = Zeitraum();
    // The year is passed as -1 when the period's erstermonat is 0. Combo index 0 means monthly.
    const Gesamtentwicklung g = GesamtentwicklungBerechnen(dm_, Auswahl(), z.erstermonat == 0 ? -1 : z.jahr,
                                                           zeit_->currentIndex() == 0, Saldo());
    modell_->Setzen(g.tabelle);
    FarbenDerWerte();
    // Period columns as wide as their label or an amount, whichever is wider; the names as the widest.
    const QFontMetrics m = tabelle_->fontMetrics();
    const int betrag = m.horizontalAdvance(QStringLiteral("999.999,99")) + 15;
    int namen = m.horizontalAdvance(QStringLiteral("Gesamt")) + 15;
    // The name column is as wide as "Gesamt" or the widest row name, plus 15 pixels of padding.
    for (const Tabellenzeile& r : g.tabelle.zeilen)
        namen = std::max(namen, m.horizontalAdvance(Qs(r.zellen[0].text)) + 15);
    tabelle_->setColumnWidth(0, namen);
    // Each period column gets the widest of a sample amount, its header, and every cell in it.
    for (int i = 1; i < modell_->columnCount(); ++i) {
        int w = std::max(betrag, m.horizontalAdvance(Qs(g.tabelle.kopf[static_cast<std::size_t>(i)])) + 15);
        for (int r = 0; r < modell_->rowCount(); ++r)
            w = std::max(w, m.horizontalAdvance(modell_->Text(r, i)) + 15);
        tabelle_->setColumnWidth(i, w);
    }
    const bool diagramm = diagrammZeigen_->isChecked();
    Diagrammwahl d;
    // "Beides" leaves both flags true, "Kontostand" turns saldo off, and "Saldo" turns the balance
    // off.
    d.stand = !dSaldo_->isChecked();
    d.saldo = !dStand_->isChecked();
    d.standName = QStringLiteral("KtoStand");
    d.achseLinks = QStringLiteral("Kontostand");
    d.achseRechts = QStringLiteral("Saldo");
    // A hidden chart is not fed. Switching to it calls DiagrammZeigen, which recomputes and then
    // fills it.
    if (diagramm)
        diagramm_->Setzen(g.diagramm, d, QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    // The heading follows the page that is shown. For example, the chart page with "Beides" reads
    // "Kontostände und Saldo in " followed by the currency.
    const bool stand = diagramm ? d.stand : !Saldo(), saldo = diagramm ? d.saldo : Saldo();
    const QString was = stand && saldo ? QStringLiteral("Kontostände und Saldo")
                        : saldo        ? QStringLiteral("Saldo (Gewinn und Verlust)")
                                       : QStringLiteral("Kontostände");
    ueberschrift_->setText(was + QStringLiteral(" in ") + Qs(dm_.stammdaten.waehrung));
    setWindowTitle(QStringLiteral("Gesamtentwicklung -  ") + Qs(z.bezeichnung) + QStringLiteral(" - ") +
                   Qs(AuswahlName()));
}

void GesamtentwicklungFenster::DruckBtnClick() {
    // Printing shows what is chosen and changes nothing: the view is kept when the user changes it.
    const bool diagramm = diagrammZeigen_->isChecked();
    // The last two flags are worked out as in Neuberechnen, so the printed chart shows the same
    // series as the screen.
    TAuswertungsDruck bericht =
        GesamtentwicklungDruck(dm_, Auswahl(), Zeitraum(), zeit_->currentIndex() == 0, Saldo(), diagramm,
                               !dSaldo_->isChecked(), !dStand_->isChecked());
    DruckenAusFenster(this, bericht, QStringLiteral("Gesamtentwicklung"), dm_, slot_, ini_,
                      [this] { dm_.NebenaenderungMelden(); });
}

} // namespace kontorix::gui

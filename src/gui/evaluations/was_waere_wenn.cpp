/*
 * Projects account balances a number of months ahead, in one of three development variants chosen
 * in a combo box. WasWaereWennBerechnen returns three things at once: a grid of monthly income and
 * expense per account, the resulting balances, and chart data. In the free variant the grid is
 * editable: an edit is written onto the account and the grid's sum row is fixed up locally, but
 * the projection waits for "Be&rechnen". The choices persist in the window's settings slot through
 * AnsichtMerken and are restored by AnsichtUebernehmen under the `baut_` guard. `eigeneAenderung_`
 * lets the window tell its own data changes from others.
 */
#include "gui/evaluations/was_waere_wenn.h"

#include "basis/datum.h"
#include "bookings/zeitraeume.h"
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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace kontorix::gui {

namespace {

/// 1 to 24 months; a larger number typed becomes 24 at once, an empty field 1 when it is left.
class TMonatsfeld final : public QSpinBox {
public:
    // At most two digits can be typed.
    TMonatsfeld() {
        setRange(1, 24);
        lineEdit()->setMaxLength(2);
    }
    // Examples: "" is Intermediate (fixup later makes it 1), "37" is rewritten to "24" with the
    // cursor at the end and accepted, "0" is Intermediate, and "x" is rejected.
    QValidator::State validate(QString& text, int& pos) const override {
        if (text.isEmpty()) return QValidator::Intermediate;
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok) return QValidator::Invalid;
        if (n > 24) {
            text = QStringLiteral("24");
            pos = 2;
        }
        return n < 1 ? QValidator::Intermediate : QValidator::Acceptable;
    }
    // Runs for text left Intermediate. Both "" and "0" read as below 1 and become "1".
    void fixup(QString& text) const override {
        if (text.toInt() < 1) text = QStringLiteral("1");
    }
};

// The month is clamped to 1..12 before indexing the name table, so 14 shows the last name and 0
// the first.
QString Monatstext(int monat, int jahr) {
    return QString::fromUtf8(kMonatsnamen[static_cast<std::size_t>(std::clamp(monat, 1, 12) - 1)]) +
           QLatin1Char(' ') + QString::number(jahr);
}

} // namespace

WasWaereWennFenster::WasWaereWennFenster(Datenspeicher& dm, QWidget* parent)
    : TAuswertungsfenster(dm, kSlotWasWaereWenn, parent) {
    setObjectName(QStringLiteral("WWWDlg"));
    setWindowTitle(QStringLiteral("Was-wäre-wenn-Analyse"));
    // Rows of art 2 are drawn bold on grey, in both the result table and the amounts grid.
    auto gesamtStil = [](const Tabellenzeile& z) {
        Zeilenstil s;
        if (z.art == 2) {
            s.fett = true;
            s.hintergrund = QColor(0xC0, 0xC0, 0xC0);
        }
        return s;
    };
    modell_->StilSetzen(gesamtStil);
    tabelle_ = AuswertungsTabelle(modell_, "ErgebnisGrid");
    betragModell_ = new TAuswertungsModell(dm_, this);
    betragModell_->StilSetzen(gesamtStil);
    // Income in the positive colour, expense in the negative one, whatever the sign.
    betragModell_->FarbregelSetzen([this](int, int spalte, bool) {
        return QFarbe(FarbeAusEinstellung(spalte == 1 ? dm_.einstellungen.farbepositiv
                                                      : dm_.einstellungen.farbenegativ));
    });
    // Editable only in the free variant, only columns 1 and 2, only rows that have an entry in
    // `zeilenKonten_`, and only when the data is not read-only. Any row past that list, such as a
    // sum row, stays fixed.
    betragModell_->BearbeitenErlauben(
        [this](int zeile, int spalte) {
            return variante_->currentIndex() == static_cast<int>(Variante::Frei) && spalte >= 1 &&
                   spalte <= 2 && zeile >= 0 && static_cast<std::size_t>(zeile) < zeilenKonten_.size() &&
                   !dm_.schreibgeschuetzt;
        },
        [this](int zeile, int spalte, const QString& text) {
            return BetragUebernehmen(zeile, spalte, text);
        });
    betraege_ = AuswertungsTabelle(betragModell_, "BetragGrid");
    // AnyKeyPressed lets typing over a cell start an edit directly.
    betraege_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    betraege_->setSelectionBehavior(QAbstractItemView::SelectItems);
    diagramm_ = new TBalkenDiagramm;
    diagramm_->setObjectName(QStringLiteral("WWWChart"));
    // Page 0 is the table and page 1 the chart, matching the index DiagrammZeigen sets.
    stapel_ = new QStackedWidget;
    stapel_->addWidget(tabelle_);
    stapel_->addWidget(diagramm_);

    variante_ = new QComboBox;
    variante_->setObjectName(QStringLiteral("VarianteBox"));
    variante_->addItems({QStringLiteral("frei wählbare Monatsbeträge"),
                         QStringLiteral("Durchschnitt der rgm. Buchungen"),
                         QStringLiteral("Durchschnitt aller Buchungen")});
    auto* varianteLabel = new QLabel(QStringLiteral("Ent&wicklungsvariante"));
    varianteLabel->setBuddy(variante_);
    monate_ = new TMonatsfeld;
    monate_->setObjectName(QStringLiteral("MonateEdit"));
    vergangen_ = new TMonatsfeld;
    vergangen_->setObjectName(QStringLiteral("VergangenEdit"));
    auto* monateLabel = new QLabel(QStringLiteral("An&zeige von"));
    monateLabel->setBuddy(monate_);
    auto* vergangenLabel = new QLabel(QStringLiteral("Berücksichtigung von"));
    vergangenLabel->setBuddy(vergangen_);
    auto* vergangenEnde = new QLabel(QStringLiteral("Monat&en"));
    vergangenEnde->setBuddy(vergangen_);
    berechnen_ = Knopf("Be&rechnen", "BerechnenBtn");
    beginn_ = new QLabel;
    beginn_->setObjectName(QStringLiteral("BeginnLabel"));
    ende_ = new QLabel;
    ende_->setObjectName(QStringLiteral("EndeLabel"));
    tabelleZeigen_ = Optionsknopf("&Tabelle", "TabelleBtn");
    diagrammZeigen_ = Optionsknopf("Diagram&m", "DiagrammBtn");
    auto* seitenwahl = new QButtonGroup(this);
    seitenwahl->addButton(tabelleZeigen_);
    seitenwahl->addButton(diagrammZeigen_);
    tabelleZeigen_->setChecked(true);
    dreiD_ = new QCheckBox(QStringLiteral("&3D"));
    dreiD_->setObjectName(QStringLiteral("DreiDBox"));
    drucken_ = Knopf("Dr&ucken", "DruckBtn");

    auto* kLabel = new QLabel(QStringLiteral("K&onten"));
    kLabel->setBuddy(KontenbaumAnlegen());
    auto* optionen = new QGridLayout;
    optionen->addWidget(varianteLabel, 0, 0);
    optionen->addWidget(variante_, 0, 1, 1, 3);
    optionen->addWidget(berechnen_, 0, 5);
    optionen->addWidget(monateLabel, 1, 0);
    auto* m = new QHBoxLayout;
    m->addWidget(monate_);
    m->addWidget(new QLabel(QStringLiteral("Monaten")));
    m->addStretch();
    optionen->addLayout(m, 1, 1);
    optionen->addWidget(new QLabel(QStringLiteral("Beginn:")), 1, 2);
    optionen->addWidget(beginn_, 1, 3);
    optionen->addWidget(vergangenLabel, 2, 0);
    auto* n = new QHBoxLayout;
    n->addWidget(vergangen_);
    n->addWidget(vergangenEnde);
    n->addStretch();
    optionen->addLayout(n, 2, 1);
    optionen->addWidget(new QLabel(QStringLiteral("Ende:")), 2, 2);
    optionen->addWidget(ende_, 2, 3);
    optionen->setColumnStretch(4, 1);

    auto* betragLabel = new QLabel(QStringLiteral("mo&natliche Einnahmen/ Ausgaben"));
    betragLabel->setBuddy(betraege_);
    auto* ergebnisLabel = new QLabel(QStringLiteral("errechnete Kontostände"));
    auto* seite = new QHBoxLayout;
    seite->addWidget(ergebnisLabel);
    seite->addStretch();
    seite->addWidget(dreiD_);
    seite->addWidget(tabelleZeigen_);
    seite->addWidget(diagrammZeigen_);

    auto* rechts = new QVBoxLayout;
    rechts->addLayout(optionen);
    rechts->addWidget(ueberschrift_);
    rechts->addWidget(betragLabel);
    rechts->addWidget(betraege_, 2);
    rechts->addLayout(seite);
    rechts->addWidget(stapel_, 3);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(drucken_);
    rechts->addLayout(knoepfe);
    auto* links = new QVBoxLayout;
    links->addWidget(kLabel);
    links->addWidget(kontenBaum_);
    auto* h = new QHBoxLayout(this);
    h->addLayout(links);
    h->addLayout(rechts, 1);

    // Changing the variant or either month count saves the view and recomputes, except while
    // AnsichtUebernehmen fills the widgets.
    connect(variante_, &QComboBox::currentIndexChanged, this, [this] {
        if (!baut_) Optionen();
    });
    for (QSpinBox* s : {monate_, vergangen_})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!baut_) Optionen();
        });
    connect(berechnen_, &QPushButton::clicked, this, &WasWaereWennFenster::BerechnenBtnClick);
    connect(drucken_, &QPushButton::clicked, this, &WasWaereWennFenster::DruckBtnClick);
    // Fires for both checking and unchecking the chart button, so picking "Tabelle" also arrives
    // here, with false.
    connect(diagrammZeigen_, &QRadioButton::toggled, this, [this](bool an) { DiagrammZeigen(an); });
    // The 3D state reaches the chart at once; it is saved only outside a restore.
    connect(dreiD_, &QCheckBox::toggled, this, [this](bool an) {
        diagramm_->DreiDSetzen(an);
        if (!baut_) AnsichtMerken();
    });
    // Starts on the table page with the 3D box hidden.
    DiagrammZeigen(false);
}

std::vector<QAbstractItemView*> WasWaereWennFenster::WeitereListen() const {
    return {betraege_};
}

// When the radios disagree with `an`, only the matching radio is checked; its toggled signal calls
// back here with agreeing state and switches the page. Example: DiagrammZeigen(true) while
// "Tabelle" is checked checks the chart button, then shows page 1 and the 3D box.
void WasWaereWennFenster::DiagrammZeigen(bool an) {
    if (diagrammZeigen_->isChecked() != an) {
        (an ? diagrammZeigen_ : tabelleZeigen_)->setChecked(true);
        return;
    }
    stapel_->setCurrentIndex(an ? 1 : 0);
    dreiD_->setVisible(an);
}

void WasWaereWennFenster::Optionen() {
    AnsichtMerken();
    Neuberechnen();
}

void WasWaereWennFenster::AnsichtUebernehmen() {
    const nutzereinstellungentyp a = AnsichtLesen(dm_, slot_);
    baut_ = true;
    // A slot never written holds no choice yet: the averages of all bookings.
    variante_->setCurrentIndex(a.auswahl1 == -1 ? static_cast<int>(Variante::Alle)
                                                : std::clamp(a.wert1, 0, 2));
    vergangen_->setValue(std::clamp(a.wert2, 1, 24));
    monate_->setValue(std::clamp(a.wert3, 1, 24));
    dreiD_->setChecked(a.option1);
    diagramm_->DreiDSetzen(a.option1);
    baut_ = false;
}

// Values are read into locals before the write.
void WasWaereWennFenster::AnsichtMerken() {
    const std::int32_t nr = Auswahl();
    const int v = variante_->currentIndex(), n = vergangen_->value(), m = monate_->value();
    const bool dreiD = dreiD_->isChecked();
    AnsichtSchreiben(dm_, slot_, [&](nutzereinstellungentyp& a) {
        a.auswahl1 = nr;
        a.wert1 = v;
        a.wert2 = n;
        a.wert3 = m;
        a.option1 = dreiD;
    });
}

// Only the free variant enables "Be&rechnen", and only there is the past-months field disabled.
// `zeilenKonten_` is rebuilt in `dm_.konten` order from the chosen current and savings accounts;
// BetragUebernehmen maps grid row i to entry i.
void WasWaereWennFenster::Neuberechnen() {
    const auto v = static_cast<Variante>(std::clamp(variante_->currentIndex(), 0, 2));
    const bool frei = v == Variante::Frei;
    vergangen_->setEnabled(!frei);
    berechnen_->setEnabled(frei);
    const WasWaereWenn w = WasWaereWennBerechnen(dm_, Auswahl(), v, vergangen_->value(), monate_->value());
    zeilenKonten_.clear();
    for (const TKontoObject& k : dm_.konten)
        if ((k.daten.art == kArtBestandskonto || k.daten.art == kArtSparkonto) &&
            InAuswahl(Auswahl(), k.daten.nr, k.daten.art))
            zeilenKonten_.push_back(k.daten.nr);
    betragModell_->Setzen(w.betraege, false);
    modell_->Setzen(w.ergebnis, false);
    FarbenDerWerte();
    betragModell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                                QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    // The name column is as wide as "Gesamt" or the widest label, plus 20 px; all amount columns
    // share one width in both tables.
    const QFontMetrics fm = tabelle_->fontMetrics();
    int namen = fm.horizontalAdvance(QStringLiteral("Gesamt")) + 20;
    for (const Tabellenzeile& r : w.betraege.zeilen)
        namen = std::max(namen, fm.horizontalAdvance(Qs(r.zellen[0].text)) + 20);
    const int betrag = fm.horizontalAdvance(QStringLiteral("-999.999,99")) + 20;
    for (QTableView* t : {betraege_, tabelle_}) {
        t->setColumnWidth(0, namen);
        for (int i = 1; i < t->model()->columnCount(); ++i)
            t->setColumnWidth(i, betrag);
    }
    Diagrammwahl d;
    d.standName = QStringLiteral("Gesamt");
    d.achseLinks = QStringLiteral("Gesamtguthaben");
    diagramm_->Setzen(w.diagramm, d, QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                      QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    // Begin is the current month. The end is advanced monate - 1 times, so a count of 1 shows the
    // same month as begin and end.
    const Kalendertag heute = KalendertagVon(kontorix::Heute());
    int em = heute.monat, ej = heute.jahr;
    for (int k = 1; k < monate_->value(); ++k)
        NachMonat(em, ej);
    beginn_->setText(Monatstext(heute.monat, heute.jahr));
    ende_->setText(Monatstext(em, ej));
}

// Stores a typed monthly amount on the row's account: column 1 in analysewert1, column 2 in
// analysewert2, as a double of units divided by kProEinheit. Returning false rejects the edit.
bool WasWaereWennFenster::BetragUebernehmen(int zeile, int spalte, const QString& text) {
    const QString t = text.trimmed();
    // An empty cell counts as nothing a month; a text no amount, or a negative one, is refused.
    const std::optional<Betrag> b = t.isEmpty() ? std::optional<Betrag>(Betrag{}) : BetragLesen(Std(t));
    if (!b || b->einheiten() < 0) return false;
    const std::int64_t pos = dm_.konten.Position(zeilenKonten_[static_cast<std::size_t>(zeile)]);
    // The row's account may no longer exist; the edit is then refused.
    if (pos < 0) return false;
    const double wert = static_cast<double>(b->einheiten()) / static_cast<double>(Betrag::kProEinheit);
    // Set only around the change notice, so AenderungUebernehmen reports this change as the
    // window's own and no recompute follows.
    eigeneAenderung_ = true;
    auto& k = dm_.konten.Bearbeiten(static_cast<std::size_t>(pos));
    (spalte == 1 ? k.analyse.analysewert1 : k.analyse.analysewert2) = wert;
    dm_.Aenderungsmeldung("Was-wäre-wenn-Betrag ändern");
    eigeneAenderung_ = false;
    // The grid shows what was typed; the projection follows on "Be&rechnen".
    Auswertungstabelle neu = betragModell_->Tabelle();
    neu.zeilen[static_cast<std::size_t>(zeile)].zellen[static_cast<std::size_t>(spalte)] =
        Zelle::Wert(Betragssumme(*b));
    // The last row is recomputed as the sum of all rows above it in the edited column. Example:
    // 100 and 50 above it, with 50 retyped as 80, give a sum of 180.
    Betragssumme summe;
    for (std::size_t i = 0; i + 1 < neu.zeilen.size(); ++i)
        summe += *neu.zeilen[i].zellen[static_cast<std::size_t>(spalte)].betrag;
    neu.zeilen.back().zellen[static_cast<std::size_t>(spalte)] = Zelle::Wert(summe);
    betragModell_->Setzen(neu, false);
    return true;
}

// True only while BetragUebernehmen's own Aenderungsmeldung runs.
bool WasWaereWennFenster::AenderungUebernehmen(const Aenderungsereignis&) {
    // Its own amounts wait for "Be&rechnen"; everything else is recomputed.
    return eigeneAenderung_;
}

void WasWaereWennFenster::BerechnenBtnClick() {
    // An open editor has given its text when the button took the focus.
    Neuberechnen();
}

void WasWaereWennFenster::DruckBtnClick() {
    // Printing shows what is chosen and changes nothing: the view is kept when the user changes it.
    TAuswertungsDruck bericht =
        WasWaereWennDruck(dm_, Auswahl(), static_cast<Variante>(std::clamp(variante_->currentIndex(), 0, 2)),
                          vergangen_->value(), monate_->value(), diagrammZeigen_->isChecked());
    // Printing reports only a side change, through NebenaenderungMelden.
    DruckenAusFenster(this, bericht, QStringLiteral("Was-wäre-wenn-Anaylse"), dm_, slot_, ini_,
                      [this] { dm_.NebenaenderungMelden(); });
}

} // namespace kontorix::gui

/*
 * The due-bookings window builds on the shared schedule list and adds a date period of two text
 * fields and two switches above the list, with a statistics grid below it. The period and switches
 * are read from the data file's view settings when the window is built, and written back after
 * each change unless the file is write-protected. Typing rebuilds the list only when both fields
 * read as dates and the period differs from the current one. Whenever the selection changes or a
 * list is rebuilt, the base calls AuswahlGeaendert, which recomputes the statistics for the
 * selected row. fuellen_ keeps the field handlers quiet while the constructor fills the controls.
 */
#include "gui/schedule/faellige_buchungen.h"

#include "basis/datum.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/shell/design.h"
#include "gui/shell/eingabefelder.h"
#include "gui/shell/texte.h"
#include "schedule/terminlisten.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace kontorix::gui {

FaelligeBuchungenFenster::FaelligeBuchungenFenster(Datenspeicher& dm, QWidget* parent)
    : TTerminFensterBasis(dm, Terminliste::Faellig, "BuchungFaellig", true, parent) {
    setObjectName(QStringLiteral("faelligBuchungDlg"));
    setWindowTitle(QStringLiteral("Fällige Buchungen"));
    terminNeu_ = StammKnopf("Neue &Terminb.", "terminEinfgBtn");
    rgmNeu_ = StammKnopf("Neue &rgm. B.", "rgmEinfgBtn");
    // The buttons are inserted in this order at the top of the button column, and the first of
    // them is the one the list's "new" key clicks.
    NeuKnopfHinzufuegen(terminNeu_, QStringLiteral("Neue Terminbuchung"),
                        &FaelligeBuchungenFenster::NeueTerminbuchung);
    NeuKnopfHinzufuegen(rgmNeu_, QStringLiteral("Neue regelm. Buchung"),
                        &FaelligeBuchungenFenster::NeueRgmBuchung);

    // The range and the two switches above the list.
    von_ = new QLineEdit;
    von_->setObjectName(QStringLiteral("vonEdit"));
    bis_ = new QLineEdit;
    bis_->setObjectName(QStringLiteral("bisEdit"));
    for (QLineEdit* e : {von_, bis_}) {
        e->setMaxLength(10);
        // Ten characters fit a date written dd.mm.yyyy; the width is measured from a sample text,
        // plus padding.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99.99.99999")) + 12);
        // textEdited fires only when the user types, not for setText, so the list follows what the
        // user enters.
        connect(e, &QLineEdit::textEdited, this, &FaelligeBuchungenFenster::DatumEditChange);
        connect(e, &QLineEdit::editingFinished, this, &FaelligeBuchungenFenster::datumEditExit);
        Datumsfeld(e);
    }
    auto* vonLabel = new QLabel(QStringLiteral("v&on"));
    vonLabel->setBuddy(von_);
    auto* bisLabel = new QLabel(QStringLiteral("bi&s"));
    bisLabel->setBuddy(bis_);
    brutto_ = new QCheckBox(QStringLiteral("Bru&ttowerte anzeigen"));
    brutto_->setObjectName(QStringLiteral("bruttoChBox"));
    statistik_ =
        new QCheckBox(QString::fromUtf8("St&atistik anzeigen (kann zu stark verlangsamten Bildlauf führen)"));
    statistik_->setObjectName(QStringLiteral("StatistikChBox"));
    connect(brutto_, &QCheckBox::clicked, this, &FaelligeBuchungenFenster::bruttoChBoxClick);
    connect(statistik_, &QCheckBox::clicked, this, &FaelligeBuchungenFenster::StatistikChBoxClick);
    // Two lines, and the long switch may be cut rather than widen the window: it has to fit the
    // main window's panel beside the navigation tree.
    auto* bereich = new QHBoxLayout;
    bereich->addWidget(new QLabel(QStringLiteral("Buchungen anzeigen")));
    bereich->addWidget(vonLabel);
    bereich->addWidget(von_);
    bereich->addWidget(bisLabel);
    bereich->addWidget(bis_);
    bereich->addStretch();
    Oben()->addLayout(bereich);
    auto* schalter = new QHBoxLayout;
    schalter->addWidget(brutto_);
    schalter->addSpacing(16);
    statistik_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    schalter->addWidget(statistik_, 1);
    Oben()->addLayout(schalter);

    // The statistics below the list: the account's projected balance, then the sums to expect.
    statistikFlaeche_ = new QWidget;
    statistikFlaeche_->setObjectName(QStringLiteral("Statistik"));
    statistikFlaeche_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* raster = new QGridLayout(statistikFlaeche_);
    raster->setContentsMargins(0, 4, 0, 4);
    // The value labels can be selected with the mouse, so their texts can be copied.
    auto label = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    kontoText_ = label("KontoText");
    kontoWert_ = label("KontoWert");
    einnahmenText_ = label("EinnahmenText");
    einnahmen_ = label("Einnahmen");
    einnahmenReal_ = label("EinnahmenReal");
    ausgabenText_ = label("AusgabenText");
    ausgaben_ = label("Ausgaben");
    ausgabenReal_ = label("AusgabenReal");
    kontoText_->setWordWrap(true);
    for (QLabel* l : {kontoWert_, einnahmen_, einnahmenReal_, ausgaben_, ausgabenReal_})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Row 0 holds the account text across three columns and its value in column 3; rows 1 and 2
    // hold a caption, a sum, "real" and the real sum, and the stretching column 4 keeps them to
    // the left.
    raster->addWidget(kontoText_, 0, 0, 1, 3);
    raster->addWidget(kontoWert_, 0, 3);
    raster->addWidget(einnahmenText_, 1, 0);
    raster->addWidget(einnahmen_, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("real")), 1, 2, Qt::AlignRight);
    raster->addWidget(einnahmenReal_, 1, 3);
    raster->addWidget(ausgabenText_, 2, 0);
    raster->addWidget(ausgaben_, 2, 1);
    raster->addWidget(new QLabel(QStringLiteral("real")), 2, 2, Qt::AlignRight);
    raster->addWidget(ausgabenReal_, 2, 3);
    raster->setColumnStretch(4, 1);
    Unten()->addWidget(statistikFlaeche_);

    // The stored view is applied under fuellen_, so setting the texts and check marks triggers
    // none of the handlers.
    const FaelligAnsicht a = FaelligAnsichtLesen(dm_);
    vonDatum_ = a.von;
    bisDatum_ = a.bis;
    fuellen_ = true;
    von_->setText(Qs(DatumText(a.von)));
    bis_->setText(Qs(DatumText(a.bis)));
    brutto_->setChecked(a.brutto);
    statistik_->setChecked(a.statistik);
    fuellen_ = false;
    // The statistics area shows only when the switch is on, as StatistikChBoxClick keeps it later.
    statistikFlaeche_->setVisible(a.statistik);

    FarbenAnwenden(AktuellesFarbschema());
    // Building the list ends with AuswahlGeaendert, which fills the statistics when they are
    // switched on.
    Aktualisieren();
}

FaelligeBuchungenFenster::~FaelligeBuchungenFenster() = default;

// Unlike the base, the rows are limited to the period last read from the fields.
std::vector<Terminlistenzeile> FaelligeBuchungenFenster::ZeilenErzeugen() const {
    return TerminlistenZeilen(dm_, Terminliste::Faellig, vonDatum_, bisDatum_);
}

// The printed report covers the same period as the list.
std::pair<std::int32_t, std::int32_t> FaelligeBuchungenFenster::Druckbereich() const {
    return {vonDatum_, bisDatum_};
}

// Both fields must read as dates; text such as "01.0" leaves the period and the list as they are,
// and a period that did not change skips the rebuild.
void FaelligeBuchungenFenster::DatumEditChange() {
    if (fuellen_) return;
    const auto v = DatumLesen(Std(von_->text())), b = DatumLesen(Std(bis_->text()));
    if (!v || !b || (*v == vonDatum_ && *b == bisDatum_)) return;
    vonDatum_ = *v;
    bisDatum_ = *b;
    ListeNeuAufbauen();
}

void FaelligeBuchungenFenster::datumEditExit() {
    if (fuellen_) return;
    // A text that is no date stays as typed, in red, for the user to correct; the list keeps the
    // last period that read.
    DatumEditChange();
    // This saves vonDatum_ and bisDatum_, the last period that read as dates, not the text left in
    // the fields.
    AnsichtSpeichern();
}

// Gross or net only changes the statistics, so the list is not rebuilt; AuswahlGeaendert
// recomputes them with the new setting.
void FaelligeBuchungenFenster::bruttoChBoxClick() {
    AnsichtSpeichern();
    AuswahlGeaendert();
}

void FaelligeBuchungenFenster::StatistikChBoxClick() {
    // The area's visibility follows the switch, and turning it on computes the figures at once
    // through AuswahlGeaendert.
    statistikFlaeche_->setVisible(statistik_->isChecked());
    AnsichtSpeichern();
    AuswahlGeaendert();
}

void FaelligeBuchungenFenster::AnsichtSpeichern() {
    // The view settings are part of the data file; a write-protected file keeps what it has.
    if (dm_.schreibgeschuetzt) return;
    FaelligAnsichtSpeichern(dm_, {vonDatum_, bisDatum_, statistik_->isChecked(), brutto_->isChecked()});
}

void FaelligeBuchungenFenster::AuswahlGeaendert() {
    // The figures are computed only while the switch exists and is on, so a hidden statistics area
    // costs nothing.
    if (!statistik_ || !statistik_->isChecked()) return;
    const FaelligStatistik s =
        FaelligStatistikBerechnen(dm_, Auswahl(), {vonDatum_, bisDatum_, true, brutto_->isChecked()});
    kontoText_->setText(Qs(s.kontoText));
    kontoWert_->setText(Qs(s.kontoWert));
    // The sign of `farbe` chooses the colour: the positive colour setting above zero, the negative
    // one below it, and black at zero.
    const QColor farbe = s.farbe > 0   ? QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv))
                         : s.farbe < 0 ? QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ))
                                       : QColor(Qt::black);
    // The label's text colour is set through its palette's WindowText role.
    QPalette p = kontoWert_->palette();
    p.setColor(QPalette::WindowText, farbe);
    kontoWert_->setPalette(p);
    einnahmenText_->setText(Qs(s.einnahmenText));
    einnahmen_->setText(Qs(s.einnahmen));
    einnahmenReal_->setText(Qs(s.einnahmenReal));
    ausgabenText_->setText(Qs(s.ausgabenText));
    ausgaben_->setText(Qs(s.ausgaben));
    ausgabenReal_->setText(Qs(s.ausgabenReal));
}

} // namespace kontorix::gui

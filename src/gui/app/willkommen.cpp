/*
 * Builds the welcome dialog: the program icon and greeting, three large choice buttons, a label
 * that shows the last file's path, and a check box not to show the dialog again. Each choice
 * button stores its Wahl and accepts the dialog. Ergebnis turns a rejected dialog into
 * Wahl::Abbrechen and adds the check box state. An event filter on the last-file button fills the
 * path label while the button is hovered or focused. showEvent applies the colour scheme and picks
 * the default button each time the dialog appears.
 */
#include "gui/app/willkommen.h"
#include "gui/shell/dialogdienst.h"

#include "gui/shell/design.h"
#include "gui/shell/symbole.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace kontorix::gui {

WillkommenDialog::WillkommenDialog(const QString& letzteDatei, QWidget* parent)
    : QDialog(parent), letzteDatei_(QDir::toNativeSeparators(letzteDatei)) {
    setObjectName(QStringLiteral("WillkommenDlg"));
    setWindowTitle(QStringLiteral("Willkommen"));

    auto* symbol = new QLabel(this);
    // Asking with the widget's device pixel ratio gives a sharp 48-point picture on high-density
    // screens.
    symbol->setPixmap(ProgrammSymbol().pixmap(QSize(48, 48), devicePixelRatioF()));
    auto* gruss = new QLabel(QStringLiteral("Willkommen bei Kontorix"), this);
    QFont gross = gruss->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    gross.setBold(true);
    gruss->setFont(gross);
    auto* frage = new QLabel(QStringLiteral("Womit möchten Sie beginnen?"), this);
    auto* kopfTexte = new QVBoxLayout;
    kopfTexte->setSpacing(2);
    kopfTexte->addWidget(gruss);
    kopfTexte->addWidget(frage);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(14);
    kopf->addWidget(symbol, 0, Qt::AlignTop);
    kopf->addLayout(kopfTexte, 1);

    neuBtn_ =
        Knopf(QStringLiteral("NeuBtn"), QStringLiteral("&Neue Datei anlegen"),
              QStringLiteral("Eine neue Buchungsdatei leer oder aus einer Vorlage beginnen"), Wahl::Neu);
    letzteBtn_ = Knopf(QStringLiteral("LetzteBtn"), QStringLiteral("&Letzte Datei öffnen"),
                       letzteDatei_.isEmpty() ? QString() : letzteDatei_, Wahl::Letzte);
    // Without a last file the button is disabled, and showEvent then makes the new-file button the
    // default instead.
    letzteBtn_->setEnabled(!letzteDatei_.isEmpty());
    QPushButton* vorhanden =
        Knopf(QStringLiteral("VorhandenBtn"), QStringLiteral("&Vorhandene Datei öffnen"),
              QStringLiteral("Eine Buchungsdatei auswählen und öffnen"), Wahl::Vorhanden);

    // Hovering or focusing the last-file button shows which file it opens.
    pfadLabel_ = new QLabel(this);
    pfadLabel_->setObjectName(QStringLiteral("PfadLabel"));
    pfadLabel_->setTextFormat(Qt::PlainText);
    // A minimum of one text line keeps the buttons below from moving when the label goes from
    // empty to filled.
    pfadLabel_->setMinimumHeight(pfadLabel_->fontMetrics().height());
    letzteBtn_->installEventFilter(this);

    nichtMehr_ = new QCheckBox(QStringLiteral("&Diesen Dialog nicht mehr anzeigen"), this);
    nichtMehr_->setObjectName(QStringLiteral("NichtMehrCheck"));
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("AbbrechenBtn"));
    abbrechen->setAutoDefault(false);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* unten = new QHBoxLayout;
    unten->addWidget(nichtMehr_, 1);
    unten->addWidget(abbrechen);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(8);
    layout->addLayout(kopf);
    layout->addSpacing(8);
    layout->addWidget(neuBtn_);
    layout->addWidget(letzteBtn_);
    layout->addWidget(pfadLabel_);
    layout->addWidget(vorhanden);
    layout->addSpacing(8);
    layout->addLayout(unten);
    setMinimumWidth(420);
    setSizeGripEnabled(false);
}

QPushButton* WillkommenDialog::Knopf(const QString& name, const QString& text, const QString& erklaerung,
                                     Wahl wahl) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setMinimumHeight(34);
    b->setToolTip(erklaerung);
    b->setAutoDefault(true);
    // The choice is stored before accept(), because Ergebnis reads it only when the result is
    // Accepted.
    connect(b, &QPushButton::clicked, this, [this, wahl] {
        wahl_ = wahl;
        accept();
    });
    return b;
}

void WillkommenDialog::PfadZeigen(bool zeigen) {
    // The path is elided in the middle to the label's width, so both the start of a long path and
    // its file name stay visible. A disabled button shows nothing.
    const QString text = zeigen && letzteBtn_->isEnabled() ? letzteDatei_ : QString();
    pfadLabel_->setText(pfadLabel_->fontMetrics().elidedText(text, Qt::ElideMiddle, pfadLabel_->width()));
}

bool WillkommenDialog::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == letzteBtn_) {
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::FocusIn:
            PfadZeigen(true);
            break;
        case QEvent::Leave:
            // Leaving with the mouse keeps the path while the button still has focus, and losing
            // focus keeps it while the mouse is still over the button. The path therefore vanishes
            // only when neither holds.
            if (!letzteBtn_->hasFocus()) PfadZeigen(false);
            break;
        case QEvent::FocusOut:
            PfadZeigen(letzteBtn_->underMouse());
            break;
        default:
            break;
        }
    }
    // Events are never swallowed here, so the button still receives all of them.
    return QDialog::eventFilter(objekt, e);
}

void WillkommenDialog::showEvent(QShowEvent* e) {
    // Colours are applied on every show, so a scheme changed since construction takes effect.
    DialogFarbenAnwenden(this, AktuellesFarbschema());
    QDialog::showEvent(e);
    QPushButton* erster = letzteBtn_->isEnabled() ? letzteBtn_ : neuBtn_;
    erster->setDefault(true);
    erster->setFocus();
}

WillkommenDialog::Antwort WillkommenDialog::Ergebnis() const {
    return {result() == QDialog::Accepted ? wahl_ : Wahl::Abbrechen, nichtMehr_->isChecked()};
}

void WillkommenDialog::Beantworten(const Antwort& antwort) {
    nichtMehr_->setChecked(antwort.nichtMehrAnzeigen);
    // Sets the same state a button click would, so Ergebnis afterwards returns this answer.
    wahl_ = antwort.wahl;
    if (antwort.wahl == Wahl::Abbrechen)
        reject();
    else
        accept();
}

WillkommenDialog::Antwort WillkommenDialog::Fragen(QWidget* parent, const QString& letzteDatei) {
    WillkommenDialog dlg(letzteDatei, parent);
    Dialoge().Ausfuehren(dlg);
    // The dialog is a local object, so its answer is read here, before it is destroyed on return.
    return dlg.Ergebnis();
}

} // namespace kontorix::gui

/*
 * Drives the modal booking dialog: a record is loaded into the core model, and the widgets then
 * only mirror the model's display state and forward each edit to it. Every edit, field exit,
 * picker choice, button or template choice calls one model setter and then `Anzeigen`, which
 * writes the whole display state back into the widgets. The flag `fuellen_` stays set while
 * widgets are being filled, so the `textChanged` signals raised by that filling are not sent back
 * to the model. `Vorbereiten` must load the record before `FormShow` reads the display state, and
 * `Ausfuehren` then runs the dialog. On OK the model's checks either accept the dialog or name a
 * field, which gets the focus back.
 */
#include "gui/bookings/buchungsdialog.h"
#include "gui/shell/dialogdienst.h"

#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/vorlagen.h"
#include "gui/bookings/auswahlpanel.h"
#include "gui/bookings/buchungsdialog_teile.h"
#include "gui/bookings/rechnerpanel.h"
#include "gui/bookings/vorlagenfenster.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/shell/eingabefelder.h"
#include "gui/shell/hilfe.h"
#include "gui/shell/texte.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStringListModel>
#include <QToolButton>

#include <algorithm>

namespace kontorix::gui {

namespace {

// Picker identities; the order of `Auswahlfeld`.
constexpr int kAuswahlKonto1 = 0, kAuswahlKonto2 = 1, kAuswahlSatz = 2, kAuswahlKStelle = 3;

// Only a changed text is written, so a field whose value did not change keeps its cursor and
// selection.
void TextSetzen(QLineEdit* e, const std::string& text) {
    const QString q = Qs(text);
    if (e->text() != q) e->setText(q);
}

/// The amount fields take at most 12 typed characters; a shown value may be longer
/// ("-123.456.789,00") and can still be shortened, but not lengthened.
constexpr int kBetragZeichen = 12;
// `setMaxLength` cuts off a longer text, so the limit is raised to the length of the shown value.
// Example: "-123.456.789,00" has 15 characters and gives a limit of 15, while "12,50" gives the
// floor of 12.
void BetragLaenge(QLineEdit* e, int laenge) {
    e->setMaxLength(std::max(kBetragZeichen, laenge));
}

/// A computed field: shown on the window's colour and left out of the Tab order.
void NurLesen(QLineEdit* e, bool nurLesen) {
    // Read-only together with `Qt::NoFocus` takes the field out of the Tab chain.
    e->setReadOnly(nurLesen);
    e->setFocusPolicy(nurLesen ? Qt::NoFocus : Qt::StrongFocus);
    // The base colour comes from the application's palette for this widget, not from the field's
    // own palette, so switching back to editable restores the normal colour and not one left by an
    // earlier call.
    QPalette p = e->palette();
    const QPalette standard = QApplication::palette(e);
    p.setColor(QPalette::Base, nurLesen ? standard.color(QPalette::Window) : standard.color(QPalette::Base));
    e->setPalette(p);
}

// Like `NurLesen`, false takes the application's text colour, so it undoes an earlier red.
void RotSetzen(QWidget* w, bool rot) {
    QPalette p = w->palette();
    const QPalette standard = QApplication::palette(w);
    p.setColor(QPalette::Text, rot ? QColor(Qt::red) : standard.color(QPalette::Text));
    w->setPalette(p);
}

} // namespace

// The model is built over the same store the dialog keeps in `dm_`, and the form is built once,
// here.
BuchungsDialog::BuchungsDialog(Datenspeicher& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), modell_(std::make_unique<TBuchungDatenModell>(dm)),
      t_(std::make_unique<Teile>()) {
    setObjectName(QStringLiteral("BuchungDatenDlg"));
    setModal(true);
    aufbauen();
}

// Defaulted here, where `TBuchungDatenModell` and `Teile` are complete types, as `std::unique_ptr`
// needs for its deleter.
BuchungsDialog::~BuchungsDialog() = default;

// ---- Showing ------------------------------------------------------------------------------------

void BuchungsDialog::Vorbereiten(BuchungsModus modus, const buchungstyp& satz, bool neu, bool ausSatz) {
    // Loading comes first: `FormShow` reads the display state the model has just computed from the
    // record.
    modell_->Laden(modus, satz, neu, ausSatz);
    FormShow();
}

bool BuchungsDialog::Ausfuehren(BuchungsModus modus, const buchungstyp& satz, bool neu, bool ausSatz) {
    Vorbereiten(modus, satz, neu, ausSatz);
    // True only when the modal run ends with `QDialog::Accepted`, which only `OkBtnClick` sets
    // after the model's checks pass.
    return Dialoge().Ausfuehren(*this) == QDialog::Accepted;
}

void BuchungsDialog::FormShow() {
    Teile& t = *t_;
    // A picker or quick list may still be open from an earlier run of the same dialog.
    t.auswahl->hide();
    const Dialoganzeige a = modell_->Anzeige();
    {
        // The blockers keep `currentTextChanged` quiet while the lists are replaced, and
        // `fuellen_` covers any path the blockers miss.
        const QSignalBlocker b1(t.btext), b2(t.bemerkung);
        fuellen_ = true;
        for (auto [feld, liste] : {std::pair{t.btext, &modell_->Buchungstexte()},
                                   std::pair{t.bemerkung, &modell_->Bemerkungen()}}) {
            QStringList texte;
            texte.reserve(static_cast<qsizetype>(liste->size()));
            // The booking text offers the texts of the active text blocks first (the date ones for
            // today), then the texts used before.
            QSet<QString> bausteine;
            // Only the booking text gets the text blocks, and the set skips empty and repeated
            // ones.
            if (feld == t.btext)
                for (const std::string& s : modell_->Textbausteine())
                    if (!s.empty() && !bausteine.contains(Qs(s))) {
                        bausteine.insert(Qs(s));
                        texte << Qs(s);
                    }
            for (const std::string& s : *liste)
                if (bausteine.isEmpty() || !bausteine.contains(Qs(s))) texte << Qs(s);
            // The cast holds because `vorschlagsfeld` gives each combo box a `QStringListModel`.
            static_cast<QStringListModel*>(feld->model())->setStringList(texte);
            // No entry is chosen. `Anzeigen` sets the edit text from the model afterwards.
            feld->setCurrentIndex(-1);
        }
        fuellen_ = false;
    }
    // An empty text from the model brings back the label captured when the form was built.
    t.wiederholen->setText(a.wiederholenText.empty() ? t.wiederholenText : Qs(a.wiederholenText));
    t.hilfethema = a.hilfethema;
    Anzeigen();
    // Where typing starts: the name of a template or recurring booking, else the account.
    QLineEdit* start = a.nameSichtbar ? t.name : t.konto1;
    start->setFocus(Qt::OtherFocusReason);
    // Selecting everything lets the first key press replace the shown value.
    start->selectAll();
    Einpassen();
}

void BuchungsDialog::Einpassen() {
    // The height of the word-wrapped hints depends on the width: measured at the width the dialog
    // takes (adjustSize measures at the narrowest and grows the dialog to two thirds of the screen).
    // Shown or hidden parts (the calculator) count at once, not after the next layout pass.
    layout()->activate();
    // `minimumWidth` is the 600 pixels set in `aufbauen`.
    int breite = std::max(minimumWidth(), sizeHint().width());
    // Never wider than the window it was opened from, nor than the screen: the calculator takes its
    // room from the fields, which give way down to what they need.
    int grenze = screen() ? screen()->availableGeometry().width() : breite;
    // Only a visible parent window limits the width. Example: hint 900, parent 800, screen 1920
    // and minimum hint 650 give 800. With a parent 500 wide the minimum hint wins with 650.
    if (parentWidget() && parentWidget()->window()->isVisible())
        grenze = std::min(grenze, parentWidget()->window()->width());
    breite = std::max(std::min(breite, grenze), minimumSizeHint().width());
    // The height is taken at the final width, so wrapped hint labels get the lines they need at
    // that width.
    const int hoehe =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(breite) : sizeHint().height();
    // The height never drops below the minimum hint.
    resize(breite, std::max(hoehe, minimumSizeHint().height()));
}

void BuchungsDialog::Anzeigen(QObject* ausser) {
    Teile& t = *t_;
    const Dialoganzeige a = modell_->Anzeige();
    // Set while widgets are written, so the `textChanged` signals that `TextSetzen` causes return
    // early in `feldBearbeitet`.
    fuellen_ = true;
    // Only the field passed as `ausser` is skipped, so the text being typed there is not replaced
    // while the user types.
    const auto text = [ausser](QLineEdit* e, const std::string& wert) {
        if (e != ausser) TextSetzen(e, wert);
    };

    setWindowTitle(Qs(a.titel));
    t.ok->setText(Qs(a.okText));
    t.ok->setEnabled(a.okAktiv);
    t.abbrechen->setText(Qs(a.abbrechenText));
    t.hinweis->setText(Qs(a.hinweis));
    t.vorlage->setText(Qs(a.vorlageHinweis));
    t.vorlage->setVisible(!a.vorlageHinweis.empty());
    t.warnung->setText(MeldungsText(Qs(a.warnung)));
    t.warnung->setVisible(!a.warnung.empty());
    // The header text and the record number, separated by two spaces.
    t.kopf->setText(Qs(a.kopfText) + QStringLiteral("  ") + QString::number(a.nummer));

    t.nameLabel->setText(Qs(a.nameBeschriftung));
    t.nameLabel->setVisible(a.nameSichtbar);
    t.name->setVisible(a.nameSichtbar);
    text(t.name, a.name);
    t.datumLabel->setVisible(a.datumSichtbar);
    t.datumReihe->setVisible(a.datumSichtbar);
    text(t.datum, a.datum);
    t.termin->setVisible(a.terminSichtbar);
    t.termin->setChecked(a.alsTermin);
    text(t.beleg, a.belegnr);
    t.storniert->setVisible(a.storniertSichtbar);
    t.storniert->setChecked(a.storniert);

    text(t.konto1, a.konto1);
    t.konto1Pfad->setText(Qs(a.konto1Hinweis));
    text(t.konto2, a.konto2);
    t.konto2Pfad->setText(Qs(a.konto2Hinweis));
    t.art->setText(Qs(a.artAnzeige));
    RotSetzen(t.konto2, a.rotKonto2);

    t.bruttoLabel->setText(Qs(a.betragBeschriftung));
    for (auto [feld, wert] :
         {std::pair{t.brutto, &a.brutto}, std::pair{t.netto, &a.netto}, std::pair{t.steuer, &a.steuer}}) {
        if (feld == ausser) continue;
        // The limit is raised before the text is set, so a long value is not cut off.
        BetragLaenge(feld, static_cast<int>(Qs(*wert).size()));
        TextSetzen(feld, *wert);
    }
    // The tax field always starts plain. `feldBearbeitet` turns it red again after this pass when
    // its text did not read.
    RotSetzen(t.steuer, false);
    text(t.satz, a.satz);
    RotSetzen(t.brutto, a.rotBetrag);
    RotSetzen(t.netto, a.rotBetrag);
    // Only the field that takes the input is typed in and reached by Tab; the other shows the result.
    QLineEdit* eingabe = a.bruttoEingabe ? t.brutto : t.netto;
    QLineEdit* ergebnis = a.bruttoEingabe ? t.netto : t.brutto;
    NurLesen(eingabe, false);
    NurLesen(ergebnis, true);
    // The amount fields take every key: a letter dropped on the way would book another amount.
    // The model refuses a text that reads as no amount, and the field keeps it in red.
    t.bKnopf->setChecked(a.bruttoEingabe);
    t.nKnopf->setChecked(!a.bruttoEingabe);
    // B and N are enabled or disabled together, and their checked states always differ.
    t.bKnopf->setEnabled(a.nettoKnopfAktiv);
    t.nKnopf->setEnabled(a.nettoKnopfAktiv);
    t.sKnopf->setEnabled(a.steuerKnopfAktiv);
    t.sKnopf->setChecked(a.steuerAktiv);
    t.zeilenart->setText(Qs(a.zeilenart));
    t.rueckbuchung->setText(Qs(a.rueckbuchung));
    for (QWidget* w : t.mwstTeile)
        w->setVisible(a.mwstSichtbar);
    t.satz->setEnabled(a.satzAktiv);
    t.satzKnopf->setEnabled(a.satzAktiv);
    t.satzHinweis->setText(Qs(a.satzHinweis));
    // The tax field can be edited only while manual tax is on, and the same switch enables its
    // clipboard button.
    NurLesen(t.steuer, !a.steuerAktiv);
    t.steuerClip->setEnabled(a.steuerAktiv);

    for (QWidget* w : t.kstelleTeile)
        w->setVisible(a.kostenstelleSichtbar);
    t.kstelle->setEnabled(a.kostenstelleAktiv);
    t.kstelleKnopf->setEnabled(a.kostenstelleAktiv);
    text(t.kstelle, a.kostenstelle);
    // The cost-centre hint is only ever set by `auswahlOeffnen` for an empty list, and each redraw
    // clears it again.
    t.kstelleHinweis->clear();

    for (auto [feld, wert] : {std::pair{t.btext, &a.buchungstext}, std::pair{t.bemerkung, &a.bemerkung}})
        if (feld != ausser && feld->currentText() != Qs(*wert)) feld->setEditText(Qs(*wert));

    t.rgm->setVisible(a.rgmSichtbar);
    text(t.faellig, a.faellig);
    t.zeit->setCurrentIndex(a.intervall);
    // Twelve boxes, one per month, in calendar order.
    for (std::size_t m = 0; m < 12; ++m)
        t.monate[m]->setChecked(a.monate[m]);
    t.unbegrenzt->setChecked(a.unbegrenzt);
    t.endeLabel->setVisible(a.endeSichtbar);
    t.endeReihe->setVisible(a.endeSichtbar);
    text(t.ende, a.ende);

    t.vorlageOpen->setVisible(a.vorlagenKnoepfe);
    t.vorlageOpen->setText(Qs(a.vorlageKnopf));
    t.vorlageSave->setVisible(a.vorlagenKnoepfe);
    t.vorlageSave->setEnabled(a.okAktiv); // a write-protected file takes no new template
    t.reset->setEnabled(a.verwerfenAktiv);
    fuellen_ = false;
}

// ---- Field events -------------------------------------------------------------------------------

void BuchungsDialog::feldBearbeitet(QObject* feld, const QString& text) {
    // Signals raised while the widgets are being filled are not edits.
    if (fuellen_) return;
    Teile& t = *t_;
    TBuchungDatenModell& m = *modell_;
    const std::string s = Std(text);
    // Each field goes to its own model setter. A widget not handled here returns without a redraw.
    if (feld == t.name)
        m.NameSetzen(s);
    else if (feld == t.datum)
        m.DatumSetzen(s);
    else if (feld == t.beleg)
        m.BelegnrSetzen(s);
    else if (feld == t.konto1)
        m.Konto1Setzen(s);
    else if (feld == t.konto2)
        m.Konto2Setzen(s);
    else if (feld == t.brutto || feld == t.netto || feld == t.steuer) {
        // A text that is no amount yet keeps the last value; the field says so
        // in red until it reads again.
        BetragLaenge(static_cast<QLineEdit*>(feld), static_cast<int>(text.size()));
        // The setter reports whether the text read as an amount.
        const bool gelesen = feld == t.steuer ? m.SteuerSetzen(s) : m.BetragSetzen(s);
        // The redraw keeps this field's text and recolours the other amount fields.
        Anzeigen(feld);
        // This must come after `Anzeigen`, which sets the colour from the model and would
        // otherwise undo the red.
        if (!gelesen) RotSetzen(static_cast<QLineEdit*>(feld), true);
        return;
    } else if (feld == t.satz)
        m.SatzSetzen(s);
    else if (feld == t.kstelle)
        m.KostenstelleSetzen(s);
    else if (feld == t.btext)
        m.BuchungstextSetzen(s);
    else if (feld == t.bemerkung)
        m.BemerkungSetzen(s);
    else if (feld == t.faellig)
        m.FaelligSetzen(s);
    else if (feld == t.ende)
        m.EndeSetzen(s);
    else
        return;
    // The typed field is left out, so its text stays as typed while the values computed from it
    // change.
    Anzeigen(feld);
}

void BuchungsDialog::feldVerlassen(QObject* feld) {
    Teile& t = *t_;
    TBuchungDatenModell& m = *modell_;
    // Only some fields have a leave step in the model. The redraw still runs for every field, and
    // for every field except the amount fields it replaces the typed text with the model's value.
    if (feld == t.datum)
        m.DatumVerlassen();
    else if (feld == t.konto1)
        m.Konto1Verlassen();
    else if (feld == t.konto2)
        m.Konto2Verlassen();
    else if (feld == t.satz)
        m.SatzVerlassen();
    else if (feld == t.btext)
        m.BuchungstextVerlassen();
    else if (feld == t.bemerkung)
        m.BemerkungVerlassen();
    Anzeigen();
}

bool BuchungsDialog::eventFilter(QObject* objekt, QEvent* e) {
    Teile& t = *t_;
    // The filter is installed on every line edit and both combo boxes.
    if (e->type() == QEvent::FocusOut) {
        // A picker or the field's own suggestion list takes the focus only for a moment.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) feldVerlassen(objekt);
    } else if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // F4 or Alt+Down opens the field's picker or calendar.
        const bool oeffnen =
            k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
        if (oeffnen) {
            // The four fields that have a tree picker, mapped to their picker numbers.
            const std::map<QObject*, int> pickers = {{t.konto1, kAuswahlKonto1},
                                                     {t.konto2, kAuswahlKonto2},
                                                     {t.satz, kAuswahlSatz},
                                                     {t.kstelle, kAuswahlKStelle}};
            if (const auto it = pickers.find(objekt); it != pickers.end()) {
                auswahlOeffnen(it->second);
                return true;
            }
            // The calendar map holds the three date fields, filled by the `kalender` helper in
            // `aufbauen`.
            if (const auto it = t.kalender.find(objekt); it != t.kalender.end()) {
                it->second->showMenu();
                return true;
            }
        }
    }
    // Any other event, and F4 on the combo boxes, goes on to the widget as usual.
    return QDialog::eventFilter(objekt, e);
}

void BuchungsDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only now do the fields the mode hides count as hidden; measured before, the hidden ones
    // would leave a gap.
    Einpassen();
}

// Enter is always taken here. A focused push button other than OK clicks itself, and otherwise the
// dialog posts only when OK is enabled.
void BuchungsDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter posts from every field (a read-only file posts nothing); the pickers and suggestion
        // lists are popups and take their Enter before it gets here.
        auto* knopf = qobject_cast<QPushButton*>(focusWidget());
        if (knopf && knopf != t_->ok && knopf->isEnabled()) {
            knopf->click();
            return;
        }
        if (t_->ok->isEnabled()) OkBtnClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- Pickers ------------------------------------------------------------------------------------

void BuchungsDialog::auswahlOeffnen(int feldNr) {
    Teile& t = *t_;
    // This cast relies on the `kAuswahl...` constants following the order of `Auswahlfeld`.
    const auto feld = static_cast<Auswahlfeld>(feldNr);
    QLineEdit* edit = feldNr == kAuswahlKonto1   ? t.konto1
                      : feldNr == kAuswahlKonto2 ? t.konto2
                      : feldNr == kAuswahlSatz   ? t.satz
                                                 : t.kstelle;
    // A disabled rate or cost-centre field opens nothing.
    if (!edit->isEnabled()) return;
    // Leaving the field for the picker: what was typed is resolved first, as on Tab.
    feldVerlassen(edit);
    const Auswahl a = modell_->AuswahlFuer(feld);
    // When there is nothing to choose, the model's message goes into the hint beside the field and
    // no panel opens.
    if (!a.leerHinweis.empty()) {
        QLabel* label = feldNr == kAuswahlKonto1   ? t.konto1Pfad
                        : feldNr == kAuswahlKonto2 ? t.konto2Pfad
                        : feldNr == kAuswahlSatz   ? t.satzHinweis
                                                   : t.kstelleHinweis;
        label->setText(Qs(a.leerHinweis));
        return;
    }
    std::vector<TAuswahlPanel::Zeile> zeilen;
    zeilen.reserve(a.zeilen.size());
    // The rows carry their tree level, and none of them is bold.
    for (const Baumzeile& z : a.zeilen)
        zeilen.push_back({z.ebene, Qs(z.text), false});
    // The callback returns false when the model refuses the row. Otherwise it redraws and gives
    // the focus back to the field.
    t.auswahl->Zeigen(edit, zeilen, a.vorgewaehlt, [this, feld, edit](std::size_t zeile) {
        if (!modell_->AuswahlUebernehmen(feld, zeile)) return false;
        Anzeigen();
        edit->setFocus(Qt::OtherFocusReason);
        return true;
    });
}

void BuchungsDialog::Konto1CBoxButtonClick() {
    auswahlOeffnen(kAuswahlKonto1);
}
void BuchungsDialog::Konto2CBoxButtonClick() {
    auswahlOeffnen(kAuswahlKonto2);
}
void BuchungsDialog::MWSTCBoxButtonClick() {
    auswahlOeffnen(kAuswahlSatz);
}
void BuchungsDialog::KstelleCBoxButtonClick() {
    auswahlOeffnen(kAuswahlKStelle);
}

// ---- Amounts ------------------------------------------------------------------------------------

void BuchungsDialog::NettoEditBtnClick(bool netto) {
    // The model may refuse the switch, so the field to focus is read back from its display state,
    // not from the argument.
    modell_->NettoEingabeSetzen(netto);
    Anzeigen();
    QLineEdit* eingabe = modell_->Anzeige().bruttoEingabe ? t_->brutto : t_->netto;
    eingabe->setFocus(Qt::OtherFocusReason);
    eingabe->selectAll();
}

void BuchungsDialog::SteuerEditBtnClick(bool an) {
    modell_->SteuerVonHandSetzen(an);
    Anzeigen();
    // The button's state after the redraw is the model's `steuerAktiv`, so the focus moves only
    // when manual tax really came on.
    if (t_->sKnopf->isChecked()) {
        t_->steuer->setFocus(Qt::OtherFocusReason);
        t_->steuer->selectAll();
    }
}

void BuchungsDialog::ClipBoardInsertBtnClick() {
    // A clipboard that holds no number leaves the field as it is.
    if (modell_->ZwischenablageEinfuegen(Std(QApplication::clipboard()->text()))) Anzeigen();
}

void BuchungsDialog::ClipBoardInsertSteuerBtnClick() {
    if (modell_->ZwischenablageSteuerEinfuegen(Std(QApplication::clipboard()->text()))) Anzeigen();
}

void BuchungsDialog::CalcBtnClick() {
    // The panel's visibility toggles, and the checkable button follows it.
    const bool zeigen = !t_->rechner->isVisible();
    t_->rechner->setVisible(zeigen);
    t_->calc->setChecked(zeigen);
    if (zeigen) t_->rechner->setFocus(Qt::OtherFocusReason);
    // Showing or hiding the panel changes the width the dialog needs.
    Einpassen();
}

// ---- Templates ----------------------------------------------------------------------------------

void BuchungsDialog::vorlageUebernehmen(std::int32_t nr) {
    // A negative position means no template has that number, and the model may also refuse the
    // template.
    const std::int64_t pos = VorlageIndex(dm_, nr);
    if (pos < 0 || !modell_->VorlageAnwenden(static_cast<std::size_t>(pos))) return;
    Anzeigen();
    // The line naming the template appears above the fields: the dialog grows to show it.
    Einpassen();
    // The focus goes to the first account field after a template is applied.
    t_->konto1->setFocus(Qt::OtherFocusReason);
}

void BuchungsDialog::weitereVorlagen() {
    // The template window opens at the dialog's left edge, 68 pixels below its top.
    const QRect r = frameGeometry();
    // A template is applied only when the window returns a number.
    if (const auto nr = VorlageAuswaehlen(dm_, this, ini_, QPoint(r.left(), r.top() + 68)))
        vorlageUebernehmen(*nr);
}

void BuchungsDialog::VorlageOpenBtnClick() {
    const std::vector<std::string> liste = modell_->Schnellvorlagen();
    // With no quick list, the full template window opens directly.
    if (liste.empty()) {
        weitereVorlagen();
        return;
    }
    const std::size_t namen = liste.size() - 2; // then "Weitere..." and "Abbrechen"
    std::vector<TAuswahlPanel::Zeile> zeilen;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        QString text = Qs(liste[i]);
        // The last two rows are the two commands. They lose their bold tags and are drawn bold
        // instead.
        const bool fett = i >= namen;
        if (fett) text.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
        zeilen.push_back({1, text, fett});
    }
    // The height is capped at 247 pixels. Example: 5 rows with a 14-pixel font give 5 × 20 + 8 =
    // 108.
    const int hoehe = std::min(247, static_cast<int>(liste.size()) * (fontMetrics().height() + 6) + 8);
    t_->auswahl->Zeigen(
        t_->vorlageOpen, zeilen, std::size_t{0},
        [this, liste, namen](std::size_t zeile) {
            // The panel is hidden first, and every row returns true. The last row only closes the
            // panel.
            t_->auswahl->hide();
            if (zeile < namen) {
                // The lookup is by name, and a negative result skips the template.
                const std::int64_t pos = VorlageNachName(dm_, liste[zeile]);
                if (pos >= 0) vorlageUebernehmen(dm_.vorlagen[static_cast<std::size_t>(pos)].daten.nr);
            } else if (zeile == namen) {
                weitereVorlagen();
            }
            return true;
        },
        hoehe);
}

void BuchungsDialog::VorlageSaveBtnClick() {
    // Questions the model asks while saving are shown by this object, on behalf of this dialog.
    TGuiRueckfragen fragen(this);
    modell_->AlsVorlage(fragen, VorlagenNamensabfrage(dm_, this));
}

void BuchungsDialog::ResetBtnClick() {
    // The model restores its record, and the redraw shows it again.
    modell_->Verwerfen();
    Anzeigen();
}

// ---- OK -----------------------------------------------------------------------------------------

void BuchungsDialog::OkBtnClick() {
    // The guard matters because Enter, the tests and the button all call this directly.
    if (!t_->ok->isEnabled()) return;
    TGuiRueckfragen fragen(this);
    const OkErgebnis r = modell_->OkKlick(fragen);
    // The redraw runs even when the checks fail, so the model's warning and the button states
    // show.
    Anzeigen();
    if (r.ok) {
        accept();
        return;
    }
    const Teile& t = *t_;
    QWidget* feld = nullptr;
    // Maps the field the model names to its widget. `Betrag` is the gross field, and `Keins`
    // leaves the pointer null.
    switch (r.fokus) {
    case DialogFeld::Keins:
        break;
    case DialogFeld::Datum:
        feld = t.datum;
        break;
    case DialogFeld::Name:
        feld = t.name;
        break;
    case DialogFeld::Konto1:
        feld = t.konto1;
        break;
    case DialogFeld::Konto2:
        feld = t.konto2;
        break;
    case DialogFeld::Betrag:
        feld = t.brutto;
        break;
    case DialogFeld::Netto:
        feld = t.netto;
        break;
    case DialogFeld::Satz:
        feld = t.satz;
        break;
    case DialogFeld::Steuer:
        feld = t.steuer;
        break;
    case DialogFeld::Belegnr:
        feld = t.beleg;
        break;
    case DialogFeld::Buchungstext:
        feld = t.btext;
        break;
    case DialogFeld::Bemerkung:
        feld = t.bemerkung;
        break;
    case DialogFeld::Kostenstelle:
        feld = t.kstelle;
        break;
    case DialogFeld::Faellig:
        feld = t.faellig;
        break;
    case DialogFeld::Endedatum:
        feld = t.ende;
        break;
    }
    FeldZurueckgeben(feld);
}

// ---- The journal's check boxes ------------------------------------------------------------------

void BuchungsDialog::WiederholenAnbieten(bool sichtbar, bool an) {
    // The check box is shown or hidden and checked or cleared as the caller asks. Nothing else in
    // the dialog changes it.
    t_->wiederholen->setVisible(sichtbar);
    t_->wiederholen->setChecked(an);
}
bool BuchungsDialog::Wiederholen() const {
    return t_->wiederholen->isChecked();
}
void BuchungsDialog::TextBehaltenAnbieten(bool sichtbar, bool an) {
    t_->textBehalten->setVisible(sichtbar);
    t_->textBehalten->setChecked(an);
}
bool BuchungsDialog::TextBehalten() const {
    return t_->textBehalten->isChecked();
}

} // namespace kontorix::gui

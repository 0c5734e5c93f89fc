/*
 * Builds the dialog that edits a file's master data on four tabs and fills it anew from
 * dm_.stammdaten on every show, so edits left by a cancelled run are gone the next time. The
 * controls are created once in the constructor by the Seite... builders, which store each one in a
 * member for Fuellen and Eingabe to use. OK turns the controls into a StammdatenEingabe and hands
 * it to StammdatenUebernehmen together with a TGuiRueckfragen for any questions; only a result
 * without an error accepts the dialog, otherwise the field named in the result receives focus. A
 * stored password is shown only as a placeholder, and two flags record whether each password edit
 * still shows it, so Eingabe knows whether the user typed anything.
 */
#include "gui/data/voreinstellungen.h"

#include "gui/data/gui_rueckfragen.h"
#include "gui/shell/design.h"
#include "gui/shell/texte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kontorix::gui {

namespace {

// Stands for the stored password: the file keeps only its hash, so there is nothing to show.
const QString kPlatzhalter = QStringLiteral("********");

// A laenge of 0 or less keeps QLineEdit's default maximum length.
QLineEdit* Feld(QWidget* parent, const char* name, int laenge = 0) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    if (laenge > 0) f->setMaxLength(laenge);
    return f;
}

QCheckBox* Schalter(QWidget* parent, const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The layout is installed on blatt itself, so callers can reach it later through blatt->layout(),
// which is cast back to QVBoxLayout.
QVBoxLayout* Spalte(QWidget* blatt) {
    auto* l = new QVBoxLayout(blatt);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(8);
    return l;
}

} // namespace

// Only a reference to dm_ is kept, so the store must outlive the dialog.
VoreinstellungenDialog::VoreinstellungenDialog(Datenspeicher& dm, QWidget* parent)
    : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("StammdatenDlg"));
    setWindowTitle(QStringLiteral("Voreinstellungen bearbeiten"));

    reiter_ = new QTabWidget(this);
    reiter_->setObjectName(QStringLiteral("Reiter"));
    // The order of addTab sets the tab indices; the protection tab is added fourth and so has
    // index 3, the value of kSeiteDateischutz used by OkBtnClick.
    reiter_->addTab(SeiteAllgemein(), QStringLiteral("Allgemein"));
    reiter_->addTab(SeiteWaehrung(), QStringLiteral("Währung"));
    reiter_->addTab(SeiteBuchen(), QStringLiteral("Buchen"));
    reiter_->addTab(SeiteDateischutz(), QStringLiteral("Dateischutz"));

    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    QPushButton* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("AbbrechenBtn"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &VoreinstellungenDialog::OkBtnClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(reiter_, 1);
    layout->addWidget(knoepfe);
    setMinimumWidth(520);
}

QWidget* VoreinstellungenDialog::SeiteAllgemein() {
    auto* blatt = new QWidget(this);
    bezeichnung_ = Feld(blatt, "BezeichnungEdit");
    abkuerzung_ = Feld(blatt, "AbkuerzungEdit", 10);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Bezeichnung der Buchungsperiode:"), bezeichnung_);
    form->addRow(QStringLiteral("&Abkürzung:"), abkuerzung_);
    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(4);
    // Three header lines sit in one form row; the label's buddy is the first, so its mnemonic
    // jumps to the top line.
    for (int i = 0; i < 3; ++i) {
        kopf_[i] = new QLineEdit(blatt);
        kopf_[i]->setObjectName(QStringLiteral("Kopfzeile%1Edit").arg(i + 1));
        kopf->addWidget(kopf_[i]);
    }
    auto* kopfText = new QLabel(QStringLiteral("&Kopfzeilentext:"), blatt);
    kopfText->setBuddy(kopf_[0]);
    form->addRow(kopfText, kopf);
    Spalte(blatt)->addLayout(form);
    static_cast<QVBoxLayout*>(blatt->layout())->addStretch(1);
    return blatt;
}

QWidget* VoreinstellungenDialog::SeiteWaehrung() {
    auto* blatt = new QWidget(this);
    waehrung_ = new QComboBox(blatt);
    waehrung_->setObjectName(QStringLiteral("WaehrungCombo"));
    waehrung_->setEditable(true);
    waehrung_->addItems({QStringLiteral("EUR"), QStringLiteral("sFr"), QStringLiteral("DM"),
                         QStringLiteral("öS"), QStringLiteral("hFl"), QStringLiteral("bfr"),
                         QStringLiteral("Pta"), QStringLiteral("FF")});
    // With NoInsert, a typed currency is not added to the list but stays the current text, and
    // Eingabe reads currentText, so any typed currency is taken.
    waehrung_->setInsertPolicy(QComboBox::NoInsert);
    dezimal_ = new QComboBox(blatt);
    dezimal_->setObjectName(QStringLiteral("DezimalCombo"));
    // The item data holds the number of places; Fuellen looks it up with findData. A stored value
    // other than 2 or 0 leaves no item selected, and Eingabe then reads 0 from the empty current
    // data.
    dezimal_->addItem(QStringLiteral("2"), 2);
    dezimal_->addItem(QStringLiteral("0"), 0);
    auto* achtung =
        new QLabel(QStringLiteral("Achtung! Beim Wechseln der Genauigkeit kann es bei bereits bestehenden "
                                  "Buchungen zu Rundungsfehlern kommen."),
                   blatt);
    achtung->setWordWrap(true);
    einnahmen_ = Feld(blatt, "EinnahmenEdit");
    ausgaben_ = Feld(blatt, "AusgabenEdit");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Währung:"), waehrung_);
    form->addRow(QStringLiteral("De&zimalstellen:"), dezimal_);
    form->addRow(QString(), achtung);
    form->addRow(QStringLiteral("Bezeichnung für &Einnahmekonten:"), einnahmen_);
    form->addRow(QStringLiteral("Bezeichnung für &Ausgabekonten:"), ausgaben_);
    Spalte(blatt)->addLayout(form);
    static_cast<QVBoxLayout*>(blatt->layout())->addStretch(1);
    return blatt;
}

QWidget* VoreinstellungenDialog::SeiteBuchen() {
    auto* blatt = new QWidget(this);
    QVBoxLayout* spalte = Spalte(blatt);
    ausgabenPositiv_ = Schalter(blatt, "AusgabenPositivCheck", "&Ausgaben als positive Werte buchen");
    loeschen_ = Schalter(blatt, "LoeschenCheck", "&Buchungen löschen zulässig");
    spalte->addWidget(ausgabenPositiv_);
    spalte->addWidget(loeschen_);

    auto* beleg = new QGroupBox(QStringLiteral("Belegnummern"), blatt);
    belegAuto_ = Schalter(beleg, "BelegAutoCheck", "A&utomatisch Belegnummer berechnen");
    praefixEin_ = Feld(beleg, "PraefixEinEdit");
    praefixAus_ = Feld(beleg, "PraefixAusEdit");
    belegGemeinsam_ = Schalter(beleg, "BelegGemeinsamCheck", "Einnahmen und Ausgaben &zusammen numerieren");
    auto* belegForm = new QFormLayout(beleg);
    belegForm->addRow(belegAuto_);
    belegForm->addRow(QStringLiteral("&Präfix für Ausgangsrechnungen (Einnahmen):"), praefixEin_);
    belegForm->addRow(QStringLiteral("P&räfix für Eingangsrechnungen (Ausgabe):"), praefixAus_);
    belegForm->addRow(belegGemeinsam_);
    spalte->addWidget(beleg);

    auto* rgm = new QGroupBox(QStringLiteral("Regelmäßige Buchungen"), blatt);
    rgmFaellig_ = Schalter(rgm, "RgmFaelligCheck", "&Fälligkeitsdatum = Buchungsdatum");
    wochenende_ = Schalter(rgm, "WochenendeCheck", "bei &Wochenende buchen am nächsten Arbeitstag");
    auto* rgmSpalte = new QVBoxLayout(rgm);
    rgmSpalte->addWidget(rgmFaellig_);
    rgmSpalte->addWidget(wochenende_);
    spalte->addWidget(rgm);

    auto* termin = new QGroupBox(QStringLiteral("Terminbuchungen"), blatt);
    terminFaellig_ = Schalter(termin, "TerminFaelligCheck", "F&älligkeitsdatum = Buchungsdatum");
    auto* terminSpalte = new QVBoxLayout(termin);
    terminSpalte->addWidget(terminFaellig_);
    spalte->addWidget(termin);
    spalte->addStretch(1);
    return blatt;
}

QWidget* VoreinstellungenDialog::SeiteDateischutz() {
    auto* blatt = new QWidget(this);
    QVBoxLayout* spalte = Spalte(blatt);
    schutz_ = new QButtonGroup(blatt);
    // The button ids 0 to 2 are cast to and from Kennwortschutz in Fuellen and Eingabe; id 0, no
    // password, is the one that disables the password edits.
    const char* texte[] = {"&Ohne Kennwort", "Kennwort für das Öffnen der &Datei", "&Schreibschutzkennwort"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(texte[i]), blatt);
        r->setObjectName(QStringLiteral("Schutz%1Radio").arg(i));
        schutz_->addButton(r, i);
        spalte->addWidget(r);
    }
    // idToggled fires for the button switched off as well as the one switched on; the handler
    // ignores its arguments and reads checkedId, so both calls end in the same state.
    connect(schutz_, &QButtonGroup::idToggled, this, [this] { KennwortfelderFreigeben(); });

    // Both password edits accept at most eight characters, the length of the placeholder.
    kennwort_ = Feld(blatt, "KennwortEdit", 8);
    wiederholung_ = Feld(blatt, "WiederholungEdit", 8);
    for (QLineEdit* f : {kennwort_, wiederholung_})
        f->setEchoMode(QLineEdit::Password);
    // The first key typed into an edit that shows the placeholder replaces it.
    auto ersetzen = [](QLineEdit* feld, bool& platzhalter) {
        // The handler captures the member flag by reference, which stays valid because the edit is
        // a child of the dialog. Example with "********" shown: Backspace at the end yields
        // "*******", a prefix of the placeholder, so the edit is cleared; with everything
        // selected, typing "a" yields "a", which is kept. The flag is cleared first, so later
        // edits pass through unchanged, and setText or clear does not emit textEdited, so the
        // handler does not call itself again.
        connect(feld, &QLineEdit::textEdited, feld, [feld, &platzhalter](const QString& text) {
            if (!platzhalter) return;
            platzhalter = false;
            if (text.startsWith(kPlatzhalter))
                feld->setText(text.mid(kPlatzhalter.size())); // typed behind it
            else if (kPlatzhalter.startsWith(text))
                feld->clear(); // deleted from it
            // otherwise the selected placeholder was replaced by what was typed
        });
    };
    ersetzen(kennwort_, kennwortPlatzhalter_);
    ersetzen(wiederholung_, wiederholungPlatzhalter_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Kennwort:"), kennwort_);
    form->addRow(QStringLiteral("Kennwort&wiederholung:"), wiederholung_);
    spalte->addSpacing(6);
    spalte->addLayout(form);
    auto* hinweis =
        new QLabel(QStringLiteral("Ein gespeichertes Kennwort wird nicht angezeigt. Es bleibt erhalten, "
                                  "solange Sie kein neues eingeben."),
                   blatt);
    hinweis->setObjectName(QStringLiteral("KennwortHinweis"));
    hinweis->setWordWrap(true);
    spalte->addWidget(hinweis);
    spalte->addStretch(1);
    return blatt;
}

// Called from showEvent, so it sets every control, including the tab, back to the stored data each
// time the dialog opens.
void VoreinstellungenDialog::Fuellen() {
    const StammdatenEingabe e = StammdatenAnzeigen(dm_.stammdaten);
    bezeichnung_->setText(Qs(e.bezeichnung));
    abkuerzung_->setText(Qs(e.abkuerzung));
    kopf_[0]->setText(Qs(e.kopfzeile1));
    kopf_[1]->setText(Qs(e.kopfzeile2));
    kopf_[2]->setText(Qs(e.kopfzeile3));
    waehrung_->setCurrentText(Qs(e.waehrung));
    dezimal_->setCurrentIndex(dezimal_->findData(e.dezimalstellen));
    einnahmen_->setText(Qs(e.einnahmenname));
    ausgaben_->setText(Qs(e.ausgabenname));
    ausgabenPositiv_->setChecked(e.ausgabenPositiv);
    loeschen_->setChecked(e.loeschenerlaubt);
    belegAuto_->setChecked(e.belegnrautomatisch);
    praefixEin_->setText(Qs(e.praefixeinnahmen));
    praefixAus_->setText(Qs(e.praefixausgaben));
    belegGemeinsam_->setChecked(e.belegnrgemeinsam);
    rgmFaellig_->setChecked(e.rgmfaelligkeitsdatum);
    wochenende_->setChecked(e.wochenendverschieben);
    terminFaellig_->setChecked(e.terminfaelligkeitsdatum);

    // StammdatenAnzeigen is expected to give a schutz value from 0 to 2, since button() returns
    // null for any other id.
    schutz_->button(static_cast<int>(e.schutz))->setChecked(true);
    gespeichert_ = e.kennwortGespeichert;
    // Both flags are reset here because they are cleared only by an edit; setText does not emit
    // textEdited, so putting the placeholder in does not clear them.
    kennwortPlatzhalter_ = wiederholungPlatzhalter_ = gespeichert_;
    kennwort_->setText(gespeichert_ ? kPlatzhalter : QString());
    wiederholung_->setText(gespeichert_ ? kPlatzhalter : QString());
    KennwortfelderFreigeben();
    reiter_->setCurrentIndex(0);
}

void VoreinstellungenDialog::KennwortfelderFreigeben() {
    // checkedId is -1 with no button checked and 0 for no password; both leave the password edits
    // disabled.
    const bool mitKennwort = schutz_->checkedId() > 0;
    kennwort_->setEnabled(mitKennwort);
    wiederholung_->setEnabled(mitKennwort);
}

StammdatenEingabe VoreinstellungenDialog::Eingabe() const {
    StammdatenEingabe e;
    e.bezeichnung = Std(bezeichnung_->text());
    e.abkuerzung = Std(abkuerzung_->text());
    e.kopfzeile1 = Std(kopf_[0]->text());
    e.kopfzeile2 = Std(kopf_[1]->text());
    e.kopfzeile3 = Std(kopf_[2]->text());
    e.waehrung = Std(waehrung_->currentText());
    e.dezimalstellen = dezimal_->currentData().toInt();
    e.einnahmenname = Std(einnahmen_->text());
    e.ausgabenname = Std(ausgaben_->text());
    e.ausgabenPositiv = ausgabenPositiv_->isChecked();
    e.loeschenerlaubt = loeschen_->isChecked();
    e.belegnrautomatisch = belegAuto_->isChecked();
    e.praefixeinnahmen = Std(praefixEin_->text());
    e.praefixausgaben = Std(praefixAus_->text());
    e.belegnrgemeinsam = belegGemeinsam_->isChecked();
    e.rgmfaelligkeitsdatum = rgmFaellig_->isChecked();
    e.wochenendverschieben = wochenende_->isChecked();
    e.terminfaelligkeitsdatum = terminFaellig_->isChecked();
    // max maps the -1 of a group with no checked button to 0, no password.
    e.schutz = static_cast<Kennwortschutz>(std::max(0, schutz_->checkedId()));
    e.kennwortGespeichert = gespeichert_;
    // While an edit still shows the placeholder, its password stays at the StammdatenEingabe
    // default rather than the asterisks, and kennwortGespeichert above tells the core that a
    // password exists.
    if (!kennwortPlatzhalter_) e.kennwort = Std(kennwort_->text());
    if (!wiederholungPlatzhalter_) e.wiederholung = Std(wiederholung_->text());
    return e;
}

// StammdatenUebernehmen returns an empty result when it has taken the input; a result names the
// field at fault, and any field other than Kennwort focuses the repeat edit, with its text
// selected so the next key replaces it.
void VoreinstellungenDialog::OkBtnClick() {
    TGuiRueckfragen fragen(this);
    const auto fehler = StammdatenUebernehmen(dm_, fragen, Eingabe());
    if (!fehler) {
        accept();
        return;
    }
    reiter_->setCurrentIndex(kSeiteDateischutz);
    QLineEdit* feld = *fehler == StammdatenFeld::Kennwort ? kennwort_ : wiederholung_;
    feld->setFocus();
    feld->selectAll();
}

// Fuellen runs before the base show, so the controls already hold the file's data when the dialog
// first appears.
void VoreinstellungenDialog::showEvent(QShowEvent* e) {
    Fuellen();
    DialogFarbenAnwenden(this, AktuellesFarbschema());
    QDialog::showEvent(e);
    bezeichnung_->setFocus();
}

} // namespace kontorix::gui

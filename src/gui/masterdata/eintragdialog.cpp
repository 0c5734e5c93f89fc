/*
 * Implements the shared entry dialog. The constructor builds every field once: name, abbreviation,
 * a rate line with step arrows, an active box and an account panel. Before each opening,
 * KontoFormular or ListenFormular shows, hides and fills these fields for the kind of entry. On OK
 * the check set by PruefungSetzen decides whether the dialog closes, and the caller then reads the
 * values back through KontoWerte or the single getters.
 */
#include "gui/masterdata/eintragdialog.h"

#include "gui/shell/design.h"
#include "gui/shell/eingabefelder.h"
#include "gui/shell/hilfe.h"
#include "gui/shell/texte.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kontorix::gui {

namespace {

// Dates are stored as day counts from this date. Day 0 is also the date edit's minimum, which is
// where the edit shows its special text.
const QDate kNullDatum(1899, 12, 30); // day 0 of the data file: no date

// Example: 2 gives 1900-01-01.
QDate AlsQDate(TDatum d) {
    return kNullDatum.addDays(d);
}
// The inverse of AlsQDate: 1900-01-01 gives 2.
TDatum AlsTDatum(const QDate& d) {
    return static_cast<TDatum>(kNullDatum.daysTo(d));
}

QLineEdit* Eingabe(int laenge, const char* name) {
    auto* e = new QLineEdit;
    // The cap holds for typing and also cuts longer text passed to setText.
    e->setMaxLength(laenge);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

EintragBearbeitenDialog::EintragBearbeitenDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EintragDatenDlg"));
    setWindowTitle(QStringLiteral("Konto- und Rubrikendaten"));
    setModal(true);

    ort_ = new QLabel;
    ort_->setObjectName(QStringLiteral("Ortlabel"));
    QFont fett = ort_->font();
    fett.setBold(true);
    ort_->setFont(fett);
    hinweis_ = new QLabel;
    hinweis_->setObjectName(QStringLiteral("Hinweislabel"));
    hinweis_->setWordWrap(true);

    auto* felder = new QFormLayout;
    name_ = Eingabe(25, "NameEdit");
    nameLabel_ = new QLabel(QStringLiteral("&Name"));
    nameLabel_->setBuddy(name_);
    felder->addRow(nameLabel_, name_);
    abk_ = Eingabe(5, "AbkEdit");
    abkLabel_ = new QLabel(QStringLiteral("&Abkürzung"));
    abkLabel_->setBuddy(abk_);
    felder->addRow(abkLabel_, abk_);

    // The rate: typed freely as a positive decimal; the arrows and the arrow keys step whole numbers.
    satz_ = Eingabe(6, "SatzEdit");
    // Accepts up to four digits, optionally followed by a comma or point and up to two decimals,
    // as in 19 or 7,5. The event filter installed next sees the arrow keys before the line edit
    // does.
    satz_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,4}([,.]\\d{0,2})?")), satz_));
    satz_->installEventFilter(this);
    // The rate and its arrows share one widget, so ListenFormular shows or hides them as one row.
    satzZeile_ = new QWidget;
    auto* satzReihe = new QHBoxLayout(satzZeile_);
    satzReihe->setContentsMargins(0, 0, 0, 0);
    satzReihe->setSpacing(2);
    satzReihe->addWidget(satz_);
    auto* auf = new QToolButton;
    auf->setArrowType(Qt::UpArrow);
    // The arrows take no focus, so clicking them leaves the cursor in the rate field.
    auf->setFocusPolicy(Qt::NoFocus);
    auto* ab = new QToolButton;
    ab->setArrowType(Qt::DownArrow);
    ab->setFocusPolicy(Qt::NoFocus);
    connect(auf, &QToolButton::clicked, this, [this] { SatzSchritt(1); });
    connect(ab, &QToolButton::clicked, this, [this] { SatzSchritt(-1); });
    satzReihe->addWidget(auf);
    satzReihe->addWidget(ab);
    satzLabel_ = new QLabel(QStringLiteral("&Prozent (%)"));
    satzLabel_->setBuddy(satz_);
    felder->addRow(satzLabel_, satzZeile_);

    aktiv_ = new QCheckBox(QStringLiteral("Textbaustein &aktiv"));
    aktiv_->setObjectName(QStringLiteral("AktivBox"));
    felder->addRow(QString(), aktiv_);

    // The account panel.
    kontoPanel_ = new QWidget;
    // The account fields live in their own widget, so KontoFormular can show them only when the
    // core asks for the panel and ListenFormular can hide them all at once.
    kontoPanel_->setObjectName(QStringLiteral("Kontopanel"));
    auto* konto = new QFormLayout(kontoPanel_);
    konto->setContentsMargins(0, 0, 0, 0);
    blz_ = Eingabe(8, "BlzEdit");
    kontonr_ = Eingabe(20, "KontonrEdit");
    anfangsstand_ = Eingabe(12, "AnfangsstandEdit");
    anfangsstand_->setAlignment(Qt::AlignRight);
    Betragsfeld(anfangsstand_, 2);
    waehrung_ = new QLabel;
    auto* standZeile = new QWidget;
    auto* standReihe = new QHBoxLayout(standZeile);
    standReihe->setContentsMargins(0, 0, 0, 0);
    standReihe->addWidget(anfangsstand_);
    standReihe->addWidget(waehrung_);
    institut_ = Eingabe(30, "InstitutEdit");
    inhaber_ = Eingabe(30, "InhaberEdit");
    abgleich_ = new QDateEdit;
    abgleich_->setObjectName(QStringLiteral("AbgleichEdit"));
    abgleich_->setCalendarPopup(true);
    abgleich_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // With day 0 as the minimum, the special text on the next line appears exactly for a stored 0.
    abgleich_->setMinimumDate(kNullDatum);
    abgleich_->setSpecialValueText(QStringLiteral(" ")); // a stored 0: never reconciled
    // Adds a labelled row whose mnemonic moves the focus to the field.
    auto zeile = [konto](const char* text, QWidget* feld) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setBuddy(feld);
        konto->addRow(l, feld);
    };
    zeile("&BLZ", blz_);
    zeile("&Kontonummer", kontonr_);
    zeile("Anfangs&stand", standZeile);
    // The balance row is a container, so its label's buddy is moved to the balance edit itself,
    // letting the mnemonic reach a widget that takes focus.
    qobject_cast<QLabel*>(konto->labelForField(standZeile))->setBuddy(anfangsstand_);
    zeile("&Institut", institut_);
    zeile("In&haber", inhaber_);
    zeile("&Letzter Abgleich", abgleich_);

    auto* knoepfe = new QDialogButtonBox;
    ok_ = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("OkBtn"));
    // As the default button, OK is pressed by Enter in the fields, so that path also runs through
    // the check.
    ok_->setDefault(true);
    auto* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    auto* hilfe = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    // OK is wired to OkBtnClick rather than accept, so the write protection and the check run
    // first.
    connect(ok_, &QPushButton::clicked, this, &EintragBearbeitenDialog::OkBtnClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this,
            [this] { HilfeZeigen(this, hilfethema_ ? hilfethema_ : kHilfeHauptthema); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ort_);
    layout->addLayout(felder);
    layout->addWidget(kontoPanel_);
    layout->addWidget(hinweis_);
    layout->addStretch();
    layout->addWidget(knoepfe);
    setMinimumWidth(380);
}

// Reconfigures the shared widgets for an account or category: the location line is shown, name and
// abbreviation are editable, the rate and the active box are hidden, and the panel follows the
// core. Every account field is refilled from werte, so nothing from an earlier opening remains.
// adjustSize fits the dialog to the fields now visible.
void EintragBearbeitenDialog::KontoFormular(const KontoDialog& d, const KontoEingabe& werte) {
    setWindowTitle(Qs(d.titel));
    hilfethema_ = 0;
    ort_->setText(Qs(d.ort));
    ort_->show();
    hinweis_->setText(Qs(d.hinweis));
    hinweis_->setVisible(!d.hinweis.empty());
    nameLabel_->setText(QStringLiteral("&Name"));
    // ListenFormular may have disabled these for an unchangeable entry; an account is always
    // editable.
    for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(abk_)})
        w->setEnabled(true);
    abkLabel_->show();
    abk_->show();
    satzLabel_->hide();
    satzZeile_->hide();
    aktiv_->hide();
    kontoPanel_->setVisible(d.kontoPanel);
    waehrung_->setText(Qs(d.waehrung));

    name_->setText(Qs(werte.name));
    abk_->setText(Qs(werte.abkuerzung));
    blz_->setText(Qs(werte.blz));
    kontonr_->setText(Qs(werte.kontonr));
    institut_->setText(Qs(werte.institut));
    inhaber_->setText(Qs(werte.inhaber));
    anfangsstand_->setText(Qs(werte.anfangsstand));
    // A stored 0 lands on the minimum date and shows blank.
    abgleich_->setDate(AlsQDate(werte.abgleichdatum));
    adjustSize();
}

// For a VAT rate (mitSatz) the rate row replaces the abbreviation row, and abkuerzung fills the
// rate field, while otherwise the rate field is cleared. The account panel is hidden, but its
// fields keep the values of the last account.
void EintragBearbeitenDialog::ListenFormular(const EintragDialog& d, const QString& name,
                                             const QString& abkuerzung, bool aktiv) {
    setWindowTitle(Qs(d.titel));
    hilfethema_ = d.hilfethema;
    ort_->hide();
    hinweis_->setText(Qs(d.hinweis));
    hinweis_->setVisible(!d.hinweis.empty());
    nameLabel_->setText(Qs(d.nameBeschriftung));
    // With aenderbar false both texts stay visible but read-only, and showEvent then puts the
    // focus on the rate field if it is shown.
    name_->setEnabled(d.aenderbar);
    abk_->setEnabled(d.aenderbar);
    abkLabel_->setVisible(!d.mitSatz);
    abk_->setVisible(!d.mitSatz);
    satzLabel_->setVisible(d.mitSatz);
    satzZeile_->setVisible(d.mitSatz);
    aktiv_->setVisible(d.aktivSichtbar);
    aktiv_->setChecked(aktiv);
    kontoPanel_->hide();

    name_->setText(name);
    abk_->setText(d.mitSatz ? QString() : abkuerzung);
    satz_->setText(d.mitSatz ? abkuerzung : QString());
    adjustSize();
}

void EintragBearbeitenDialog::SchreibschutzSetzen(bool an) {
    schreibschutz_ = an;
    // Only OK is turned off, so the fields can still be looked at; OkBtnClick checks the flag
    // again because it can also be called directly.
    ok_->setEnabled(!an);
}

// Reads back every account field, including those on a hidden panel.
KontoEingabe EintragBearbeitenDialog::KontoWerte() const {
    KontoEingabe e;
    e.name = Std(name_->text());
    e.abkuerzung = Std(abk_->text());
    e.blz = Std(blz_->text());
    e.kontonr = Std(kontonr_->text());
    e.institut = Std(institut_->text());
    e.inhaber = Std(inhaber_->text());
    e.anfangsstand = Std(anfangsstand_->text());
    e.abgleichdatum = AlsTDatum(abgleich_->date());
    return e;
}

QString EintragBearbeitenDialog::Name() const {
    return name_->text();
}
QString EintragBearbeitenDialog::Abkuerzung() const {
    return abk_->text();
}
QString EintragBearbeitenDialog::Satz() const {
    return satz_->text();
}
bool EintragBearbeitenDialog::Aktiv() const {
    return aktiv_->isChecked();
}

// Maps the core's field to its line edit; a value outside the enum falls back to the name field.
QLineEdit* EintragBearbeitenDialog::Feld(EintragFeld f) const {
    switch (f) {
    case EintragFeld::Name:
        return name_;
    case EintragFeld::Abkuerzung:
        return abk_;
    case EintragFeld::Satz:
        return satz_;
    case EintragFeld::Anfangsstand:
        return anfangsstand_;
    }
    return name_;
}

void EintragBearbeitenDialog::OkBtnClick() {
    if (schreibschutz_) return;
    if (pruefung_) {
        // A named field keeps the dialog open with that field's text selected, ready to be
        // retyped.
        if (const auto feld = pruefung_()) {
            QLineEdit* e = Feld(*feld);
            e->setFocus();
            e->selectAll();
            return;
        }
    }
    accept();
}

// Rounds the current rate to a whole number before stepping and never goes below 0, so typed
// decimals are lost by a step. Example: 7,5 reads as 7.5, rounds to 8, and Up gives 9; 0,4 rounds
// to 0, and Down gives max(0, -1) = 0. Text that is not a number reads as 0.
void EintragBearbeitenDialog::SatzSchritt(int schritt) {
    QString t = satz_->text();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double wert = std::max(0.0, std::round(t.toDouble()) + schritt);
    satz_->setText(QString::number(static_cast<long long>(wert)));
}

// Up and Down in the rate field step the rate and are consumed, so the line edit never receives
// them; every other key and object passes on to QDialog.
bool EintragBearbeitenDialog::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == satz_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Up || taste == Qt::Key_Down) {
            SatzSchritt(taste == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(objekt, e);
}

// The colours are applied on every show, so a scheme changed while the dialog was hidden still
// takes effect. The focus goes to the name when it is editable, else to the rate when it is shown;
// for a read-only entry without a rate, no field is given the focus.
void EintragBearbeitenDialog::showEvent(QShowEvent* e) {
    DialogFarbenAnwenden(this, AktuellesFarbschema());
    QDialog::showEvent(e);
    QLineEdit* erstes = name_->isEnabled() ? name_ : (satz_->isVisible() ? satz_ : nullptr);
    if (erstes) {
        erstes->setFocus();
        erstes->selectAll();
    }
}

} // namespace kontorix::gui

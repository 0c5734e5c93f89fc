/*
 * Builds the form for one note's keyword, text, status, date and importance, and converts between
 * its fields and Notizdaten. Setzen loads a record, Daten reads the fields back with the text and
 * date conversions reversed, and accept checks Daten with NotizdatenFehler before closing. The
 * enabled state of OK follows the keyword field from construction on.
 */
#include "gui/shell/notizdialog.h"

#include "gui/shell/design.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kontorix::gui {
namespace {

const QDate kNullDatum(1899, 12, 30); // day 0 of the data files' calendar

} // namespace

NotizDialog::NotizDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NotizDatenDlg"));
    setWindowTitle(QStringLiteral("Notizdaten bearbeiten"));

    stichwort_ = new QLineEdit;
    stichwort_->setObjectName(QStringLiteral("Stichwort"));
    stichwort_->setMaxLength(static_cast<int>(kStichwortMax));
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("NotizText"));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the text field instead of inserting a tab character.
    text_->setTabChangesFocus(true);

    auto* status = new QGroupBox(QStringLiteral("&Status"));
    offen_ = new QRadioButton(QStringLiteral("offen"));
    erledigt_ = new QRadioButton(QStringLiteral("erledigt"));
    // Both buttons sit in the same group box, so they exclude each other and one of them is always
    // checked.
    offen_->setChecked(true);
    auto* statusZeile = new QHBoxLayout(status);
    statusZeile->addWidget(offen_);
    statusZeile->addWidget(erledigt_);

    datum_ = new QDateEdit;
    datum_->setObjectName(QStringLiteral("NotizDatum"));
    datum_->setCalendarPopup(true);
    datum_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    datum_->setToolTip(QStringLiteral("Datum wählen"));
    wichtig_ = new QCheckBox(QStringLiteral("&Wichtigkeit Hoch"));

    auto* knoepfe = new QDialogButtonBox;
    ok_ = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &NotizDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &NotizDialog::reject);

    auto* form = new QFormLayout;
    auto* stichwortLabel = new QLabel(QStringLiteral("&Stichwort"));
    stichwortLabel->setBuddy(stichwort_);
    auto* textLabel = new QLabel(QStringLiteral("&Text"));
    textLabel->setBuddy(text_);
    auto* datumLabel = new QLabel(QStringLiteral("&Datum"));
    datumLabel->setBuddy(datum_);
    form->addRow(stichwortLabel, stichwort_);
    form->addRow(textLabel, text_);
    form->addRow(status);
    form->addRow(datumLabel, datum_);
    form->addRow(wichtig_);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(form);
    spalte->addWidget(knoepfe);

    // Run once now so that the dialog opens with OK disabled for the empty keyword.
    const auto okPruefen = [this] { ok_->setEnabled(!stichwort_->text().isEmpty()); };
    connect(stichwort_, &QLineEdit::textChanged, this, okPruefen);
    okPruefen();
    resize(380, 360);
    DialogFarbenAnwenden(this, AktuellesFarbschema());
}

void NotizDialog::Setzen(const Notizdaten& d) {
    stichwort_->setText(Qs(d.stichwort));
    // The file keeps "\r\n" line ends; the edit field shows one break for each.
    text_->setPlainText(Qs(d.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    (d.erledigt ? erledigt_ : offen_)->setChecked(true);
    // d.datum counts days from kNullDatum: 0 shows 30.12.1899 and 2 shows 01.01.1900.
    datum_->setDate(kNullDatum.addDays(d.datum));
    wichtig_->setChecked(d.wichtig);
    // The same rule as okPruefen, applied to the loaded keyword.
    ok_->setEnabled(!stichwort_->text().isEmpty());
    // Focus and selection go to the keyword, so typing replaces it at once.
    stichwort_->setFocus();
    stichwort_->selectAll();
}

Notizdaten NotizDialog::Daten() const {
    Notizdaten d;
    d.stichwort = Std(stichwort_->text());
    // Line breaks go back to "\r\n" for the file, the reverse of Setzen.
    d.text = Std(text_->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    d.erledigt = erledigt_->isChecked();
    // The picked date as a count of days after kNullDatum, the reverse of Setzen: 01.01.1900
    // becomes 2.
    d.datum = static_cast<TDatum>(kNullDatum.daysTo(datum_->date()));
    d.wichtig = wichtig_->isChecked();
    return d;
}

void NotizDialog::accept() {
    // A message from NotizdatenFehler is shown, and the dialog stays open with the input as typed;
    // only data without such a message close it as accepted.
    if (const auto fehler = NotizdatenFehler(Daten())) {
        CheckMessageDlg(this, Qs(*fehler), MeldungsTyp::Fehler, knopf::Ok);
        return;
    }
    QDialog::accept();
}

} // namespace kontorix::gui

// Placeholder until the dialog's widgets land: loads the model and closes through its OK logic.
#include "gui/bookings/f_buchungdaten.h"

#include "bookings/buchungdialog.h"
#include "gui/data/gui_rueckfragen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kontorix::gui {

// Keeps the two check boxes behind a pointer in the dialog; both are created with the dialog as
// parent, so Qt deletes them with it.
struct TBuchungDatenDlg::Teile {
    QCheckBox* wiederholen = nullptr;
    QCheckBox* textBehalten = nullptr;
};

TBuchungDatenDlg::TBuchungDatenDlg(DatModul& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), modell_(std::make_unique<TBuchungDatenModell>(dm)), t_(std::make_unique<Teile>()) {
    auto* l = new QVBoxLayout(this);
    t_->wiederholen = new QCheckBox(QStringLiteral("Ne&u wiederholen"), this);
    t_->textBehalten = new QCheckBox(QStringLiteral("Buchungstext beibehalten"), this);
    l->addWidget(t_->wiederholen);
    l->addWidget(t_->textBehalten);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    l->addWidget(knoepfe);
    // OK goes through OkBtnClick instead of straight to accept, so the dialog closes only when the
    // model's check passes; Cancel rejects without any check.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &TBuchungDatenDlg::OkBtnClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TBuchungDatenDlg::~TBuchungDatenDlg() = default;

// The model is loaded before exec, so the dialog shows the record from the start; the result is
// true only when OkBtnClick accepted.
bool TBuchungDatenDlg::Ausfuehren(BuchungsModus modus, const buchungstyp& satz, bool neu, bool ausSatz) {
    modell_->Laden(modus, satz, neu, ausSatz);
    return exec() == QDialog::Accepted;
}

// Visibility and state are set separately: a hidden box keeps `an`, so Wiederholen still reads
// true when it was passed as true.
void TBuchungDatenDlg::WiederholenAnbieten(bool sichtbar, bool an) {
    t_->wiederholen->setVisible(sichtbar);
    t_->wiederholen->setChecked(an);
}
bool TBuchungDatenDlg::Wiederholen() const { return t_->wiederholen->isChecked(); }
void TBuchungDatenDlg::TextBehaltenAnbieten(bool sichtbar, bool an) {
    t_->textBehalten->setVisible(sichtbar);
    t_->textBehalten->setChecked(an);
}
bool TBuchungDatenDlg::TextBehalten() const { return t_->textBehalten->isChecked(); }

// The question object lives only for this click; when the model's result is not ok, the dialog
// stays open for the user to correct the fields.
void TBuchungDatenDlg::OkBtnClick() {
    TGuiRueckfragen fragen(this);
    if (modell_->OkKlick(fragen).ok) accept();
}

} // namespace kontorix::gui

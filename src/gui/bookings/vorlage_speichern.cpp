/*
 * Dialog that asks for a template name. OK is enabled only while the field holds more than
 * whitespace, and clicking an existing name copies it into the field.
 */
#include "gui/bookings/vorlage_speichern.h"

#include "data/datenspeicher.h"
#include "gui/shell/texte.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kontorix::gui {

VorlageSpeichernDialog::VorlageSpeichernDialog(const Datenspeicher& dm, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VorlageNeuDlg"));
    setWindowTitle(QStringLiteral("Als Vorlage speichern"));

    prompt_ = new QLabel(QStringLiteral("&Name für neue Vorlage"));
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("NameEdit"));
    // The names are stored as ShortString texts of the data file.
    name_->setMaxLength(255);
    prompt_->setBuddy(name_);
    auto* vorhanden = new QLabel(QStringLiteral("Vorhandene Vorlagen"));
    liste_ = new QListWidget;
    liste_->setObjectName(QStringLiteral("VorlagenListe"));
    for (const TBuchungObject& v : dm.vorlagen)
        liste_->addItem(Qs(v.daten.name.str()));
    vorhanden->setBuddy(liste_);

    auto* knoepfe = new QDialogButtonBox;
    ok_ = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    abbrechen_ = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    ok_->setEnabled(false);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& t) { ok_->setEnabled(!t.trimmed().isEmpty()); });
    connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        name_->setText(i->text());
        name_->setFocus();
    });

    auto* l = new QVBoxLayout(this);
    l->addWidget(prompt_);
    l->addWidget(name_);
    l->addWidget(vorhanden);
    l->addWidget(liste_, 1);
    l->addWidget(knoepfe);
    resize(320, 300);
    name_->setFocus();
}

void VorlageSpeichernDialog::Vorbereiten(const QString& prompt, const QString& name) {
    // An empty prompt falls back to the default label.
    prompt_->setText(prompt.isEmpty() ? QStringLiteral("&Name für neue Vorlage") : prompt);
    name_->setText(name);
    // Selecting everything means that typing replaces the proposed name.
    name_->selectAll();
    // Set here directly, because setText does not emit textChanged when the text is the same as
    // before, for example empty to empty.
    ok_->setEnabled(!name.trimmed().isEmpty());
}

QString VorlageSpeichernDialog::Name() const {
    // The text exactly as typed, not trimmed.
    return name_->text();
}

} // namespace kontorix::gui

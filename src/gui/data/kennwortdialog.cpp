/*
 * Builds the modal password prompt: a hint chosen by the password kind, the file name, a masked
 * input, and OK, Abbruch and, for the write-protection password only, a read-only button. OK
 * checks the text with the caller's Pruefung and closes only when it accepts, so a wrong entry
 * keeps the dialog open for another try. antwort_ starts as Abgebrochen and only the two buttons
 * change it, so rejecting leaves that answer.
 */
#include "gui/data/kennwortdialog.h"
#include "gui/shell/dialogdienst.h"

#include "gui/shell/meldung.h"
#include "gui/shell/texte.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace kontorix::gui {

KennwortDialog::KennwortDialog(KennwortArt art, const QString& dateipfad, Pruefung pruefen, QWidget* parent)
    : QDialog(parent), pruefen_(std::move(pruefen)) {
    setObjectName(QStringLiteral("KennwortDlg"));
    setWindowTitle(QStringLiteral("Kennwort-Abfrage"));

    const bool schreibschutz = art == KennwortArt::Schreibschutzkennwort;
    const bool verschluesselt = art == KennwortArt::Verschluesselung;
    auto* hinweis =
        new QLabel(schreibschutz    ? QStringLiteral("Bitte geben Sie das Schreibschutzkennwort ein!")
                   : verschluesselt ? QStringLiteral("Die Datei ist verschlüsselt. Bitte geben Sie "
                                                     "ihr Kennwort ein!")
                                    : QStringLiteral("Bitte geben Sie das Dateikennwort ein!"),
                   this);
    // Only the file name is shown, upper-cased: "/daten/kasse.zkx" appears as "KASSE.ZKX".
    auto* datei = new QLabel(QFileInfo(dateipfad).fileName().toUpper(), this);
    QFont fett = datei->font();
    fett.setBold(true);
    datei->setFont(fett);

    kennwortEdit_ = new QLineEdit(this);
    kennwortEdit_->setObjectName(QStringLiteral("KennwortEdit"));
    kennwortEdit_->setEchoMode(QLineEdit::Password);
    // The file keeps at most 8 characters of its own passwords; an encryption password has no limit.
    if (!verschluesselt) kennwortEdit_->setMaxLength(8);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Datei:"), datei);
    formular->addRow(QStringLiteral("&Kennwort:"), kennwortEdit_);

    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    if (schreibschutz) {
        QPushButton* lesen =
            knoepfe->addButton(QStringLiteral("&Schreibgeschützt öffnen"), QDialogButtonBox::ActionRole);
        lesen->setObjectName(QStringLiteral("SchreibgeschuetztBtn"));
        // Only OK is default, so Enter in the field always tries the password rather than opening
        // read-only.
        lesen->setAutoDefault(false);
        connect(lesen, &QPushButton::clicked, this, &KennwortDialog::SchreibgeschuetztBtnClick);
    }
    QPushButton* abbruch = knoepfe->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole);
    abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    abbruch->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &KennwortDialog::OkBtnClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hinweis);
    layout->addLayout(formular);
    layout->addSpacing(6);
    layout->addWidget(knoepfe);
    // SetFixedSize keeps the dialog at its layout's size; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    kennwortEdit_->setFocus();
}

void KennwortDialog::OkBtnClick() {
    // Without a Pruefung every entry counts as wrong.
    if (pruefen_ && pruefen_(Std(kennwortEdit_->text()))) {
        antwort_ = KennwortAntwort::Richtig;
        accept();
        return;
    }
    // The dialog stays open after a wrong entry; only a correct password or a button ends it.
    Meldung(this, MeldungsArt::Information, QStringLiteral("Kennwort falsch.\rEingabe wiederholen!"));
    // Selected, so that the next attempt replaces the wrong one without deleting by hand.
    kennwortEdit_->selectAll();
    kennwortEdit_->setFocus();
}

void KennwortDialog::SchreibgeschuetztBtnClick() {
    // Read-only opening needs no password, so the text field is not checked.
    antwort_ = KennwortAntwort::Schreibgeschuetzt;
    accept();
}

KennwortAntwort KennwortDialog::Abfragen(QWidget* parent, KennwortArt art, const QString& dateipfad,
                                         const Pruefung& pruefen) {
    KennwortDialog dlg(art, dateipfad, pruefen, parent);
    // The answer is read after the modal run; a rejected dialog still reports Abgebrochen.
    Dialoge().Ausfuehren(dlg);
    return dlg.Antwort();
}

} // namespace kontorix::gui

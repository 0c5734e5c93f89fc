/*
 * Holds three modal dialogs around backups and encryption: choosing a backup to restore, entering
 * a new encryption password twice, and deciding what to do when the open file was changed by
 * another program. A shared helper builds the OK/Abbrechen row but wires only Abbrechen, so each
 * dialog connects its OK button itself, found again by the object name "OkBtn". Each dialog's
 * outcome is read after it closes: the chosen backup path, the password, or the chosen action.
 */
#include "gui/data/sicherungsdialoge.h"

#include "data/dateiformat.h"
#include "gui/shell/meldung.h"
#include "gui/shell/texte.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kontorix::gui {

namespace {

// The caller must connect OK itself: the box's accepted signal is not connected here, so an
// unwired OK does nothing.
QDialogButtonBox* knoepfe(QDialog* dialog, const QString& okText) {
    auto* k = new QDialogButtonBox(dialog);
    QPushButton* ok = k->addButton(okText, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    QPushButton* abbruch = k->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbruch->setObjectName(QStringLiteral("AbbruchBtn"));
    QObject::connect(abbruch, &QPushButton::clicked, dialog, &QDialog::reject);
    return k;
}

} // namespace

SicherungWaehlenDialog::SicherungWaehlenDialog(const std::vector<Sicherung>& sicherungen,
                                               const QString& ordner, QWidget* parent)
    : QDialog(parent), sicherungen_(sicherungen) {
    setObjectName(QStringLiteral("SicherungWaehlenDlg"));
    setWindowTitle(QStringLiteral("Sicherung wiederherstellen"));
    auto* hinweis = new QLabel(
        sicherungen_.empty()
            ? QStringLiteral("Im Ordner %1 liegt noch keine Sicherung dieser Datei.").arg(ordner)
            : QStringLiteral("Vor jedem Speichern wird die vorige Fassung im Ordner %1 aufbewahrt.\n"
                             "Die gewählte Sicherung öffnet sich als neue, unbenannte Datei; die "
                             "geöffnete Datei bleibt, wie sie ist.")
                  .arg(ordner),
        this);
    hinweis->setWordWrap(true);

    // One row per backup and three columns: time, size and booking count.
    liste_ = new QTableWidget(static_cast<int>(sicherungen_.size()), 3, this);
    liste_->setObjectName(QStringLiteral("SicherungenListe"));
    liste_->setHorizontalHeaderLabels(
        {QStringLiteral("Gespeichert am"), QStringLiteral("Größe"), QStringLiteral("Buchungen")});
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->verticalHeader()->hide();
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    for (int i = 0; i < liste_->rowCount(); ++i) {
        const Sicherung& s = sicherungen_[static_cast<std::size_t>(i)];
        // BuchungenZaehlen is called for each backup path; when it gives no count the cell shows
        // "verschlüsselt".
        const auto buchungen = BuchungenZaehlen(s.pfad);
        const QString zellen[] = {Qs(s.zeit),
                                  deutsch.formattedDataSize(s.groesse, 1, QLocale::DataSizeTraditionalFormat),
                                  buchungen ? deutsch.toString(static_cast<qulonglong>(*buchungen))
                                            : QStringLiteral("verschlüsselt")};
        for (int spalte = 0; spalte < 3; ++spalte) {
            auto* zelle = new QTableWidgetItem(zellen[spalte]);
            if (spalte > 0) zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            liste_->setItem(i, spalte, zelle);
        }
    }
    liste_->resizeColumnsToContents();
    liste_->horizontalHeader()->setStretchLastSection(true);
    // The first row starts selected, so Öffnen works without a click.
    if (liste_->rowCount() > 0) liste_->selectRow(0);
    // A double click accepts with that row current, the same as selecting it and pressing Öffnen.
    connect(liste_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    QDialogButtonBox* k = knoepfe(this, QStringLiteral("&Öffnen"));
    connect(k->findChild<QPushButton*>(QStringLiteral("OkBtn")), &QPushButton::clicked, this,
            &QDialog::accept);
    // With no backups OK stays disabled, so the dialog can only be cancelled.
    k->findChild<QPushButton*>(QStringLiteral("OkBtn"))->setEnabled(!sicherungen_.empty());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hinweis);
    layout->addWidget(liste_);
    layout->addWidget(k);
    resize(520, 360);
}

std::optional<QString> SicherungWaehlenDialog::Gewaehlt() const {
    const int zeile = liste_->currentRow();
    // The range check also covers an empty table, where currentRow is -1.
    if (result() != QDialog::Accepted || zeile < 0 || zeile >= static_cast<int>(sicherungen_.size()))
        return std::nullopt;
    return Qs(sicherungen_[static_cast<std::size_t>(zeile)].pfad);
}

QString KennwortPruefen(const QString& erstes, const QString& zweites) {
    // Whoever holds the file may try passwords without limit: a short one would not protect it.
    if (erstes.size() < 8) return QStringLiteral("Das Kennwort muss mindestens 8 Zeichen lang sein.");
    if (erstes != zweites) return QStringLiteral("Die beiden Kennwörter stimmen nicht überein.");
    // An empty string means both checks passed.
    return {};
}

VerschluesselnDialog::VerschluesselnDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VerschluesselnDlg"));
    setWindowTitle(QStringLiteral("Datei verschlüsseln"));
    auto* hinweis = new QLabel(
        QStringLiteral("Die ganze Datei und ihre Sicherungen werden mit diesem Kennwort verschlüsselt.\n"
                       "Ohne das Kennwort lässt sie sich nicht mehr öffnen – auch nicht von uns."),
        this);
    hinweis->setWordWrap(true);
    erstes_ = new QLineEdit(this);
    erstes_->setObjectName(QStringLiteral("KennwortEdit"));
    erstes_->setEchoMode(QLineEdit::Password);
    zweites_ = new QLineEdit(this);
    zweites_->setObjectName(QStringLiteral("WiederholungEdit"));
    zweites_->setEchoMode(QLineEdit::Password);
    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("&Kennwort:"), erstes_);
    formular->addRow(QStringLiteral("&Wiederholen:"), zweites_);
    QDialogButtonBox* k = knoepfe(this, QStringLiteral("&Verschlüsseln"));
    connect(k->findChild<QPushButton*>(QStringLiteral("OkBtn")), &QPushButton::clicked, this,
            &VerschluesselnDialog::OkBtnClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hinweis);
    layout->addLayout(formular);
    layout->addWidget(k);
    // Wide enough for the warning to read in two lines rather than a narrow column.
    setMinimumWidth(480);
    erstes_->setFocus();
}

QString VerschluesselnDialog::Kennwort() const {
    // Only the first field is returned; once the dialog is accepted it equals the second.
    return erstes_->text();
}

void VerschluesselnDialog::Eingeben(const QString& erstes, const QString& zweites) {
    // Fills both fields as typing would; OkBtnClick still runs the check.
    erstes_->setText(erstes);
    zweites_->setText(zweites);
}

void VerschluesselnDialog::OkBtnClick() {
    const QString fehler = KennwortPruefen(erstes_->text(), zweites_->text());
    if (fehler.isEmpty()) {
        accept();
        return;
    }
    // The dialog stays open; the first field is selected so the next entry replaces it.
    Meldung(this, MeldungsArt::Fehler, fehler);
    erstes_->selectAll();
    erstes_->setFocus();
}

FremdGeaendertDialog::FremdGeaendertDialog(const QString& datei, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FremdGeaendertDlg"));
    setWindowTitle(QStringLiteral("Datei wurde anderswo geändert"));
    auto* text = new QLabel(
        QStringLiteral(
            "Die Datei %1 wurde seit dem Öffnen von einem anderen Programm geändert, etwa von "
            "einem Synchronisierungsprogramm oder auf einem anderen Rechner.\n\n"
            "Als Kopie speichern: Ihr Stand kommt in eine neue Datei, die geänderte Datei bleibt.\n"
            "Neu laden: die Datei wird so geöffnet, wie sie jetzt auf der Platte liegt.\n"
            "Überschreiben: Ihr Stand ersetzt die Datei; die Änderungen des anderen Programms "
            "bleiben nur in der Sicherung.")
            .arg(datei),
        this);
    text->setObjectName(QStringLiteral("Text"));
    text->setWordWrap(true);
    text->setMinimumWidth(480);
    auto* reihe = new QDialogButtonBox(this);
    struct Knopf {
        const char* name;
        const char* text;
        Wahl wahl;
    };
    // Each button carries its Wahl; the lambda captures a copy, so the choice outlives this local
    // array.
    const Knopf knoepfe[] = {{"KopieBtn", "Als &Kopie speichern...", Wahl::AlsKopie},
                             {"NeuLadenBtn", "&Neu laden", Wahl::NeuLaden},
                             {"UeberschreibenBtn", "Ü&berschreiben", Wahl::Ueberschreiben},
                             {"AbbruchBtn", "Abbrechen", Wahl::Abbrechen}};
    for (const Knopf& k : knoepfe) {
        // Only Abbrechen takes RejectRole; the box's accepted and rejected signals are not
        // connected, so every button acts through Waehlen alone.
        QPushButton* b = reihe->addButton(QString::fromUtf8(k.text), k.wahl == Wahl::Abbrechen
                                                                         ? QDialogButtonBox::RejectRole
                                                                         : QDialogButtonBox::ActionRole);
        b->setObjectName(QString::fromLatin1(k.name));
        // Auto-default is turned off for all four so that only the copy button chosen below reacts
        // to Enter.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, w = k.wahl] { Waehlen(w); });
    }
    // The safe answer is the one Enter gives: nothing is lost on either side.
    if (auto* kopie = reihe->findChild<QPushButton*>(QStringLiteral("KopieBtn"))) kopie->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(reihe);
}

void FremdGeaendertDialog::Waehlen(Wahl w) {
    // wahl_ is set before the dialog closes, so it is ready when the caller reads it; Abbrechen
    // rejects, every other choice accepts.
    wahl_ = w;
    if (w == Wahl::Abbrechen)
        reject();
    else
        accept();
}

} // namespace kontorix::gui

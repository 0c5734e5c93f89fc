/*
 * Builds the export dialog and turns its choices into a query for the core's export writer. The
 * scope radio buttons choose between all bookings, a range of record numbers, and an extended
 * selection from three trees (accounts, categories, periods), which are enabled only in the
 * extended mode. Each tree item carries a number in role kNr: a node number from the core for
 * accounts and categories, or an index into JournalZeitraeume's list for periods.
 * ExportierenBtnClick first builds the query with AbfrageBilden, then asks for the target file,
 * then writes, and closes only after a successful write.
 */
#include "gui/exchange/exportdialog.h"

#include "bookings/journal.h"
#include "bookings/zeitraeume.h"
#include "exchange/textexport.h"
#include "gui/shell/dateidialog.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>
#include <vector>

namespace kontorix::gui {

namespace {

// Item-data role that holds each tree item's number, kept apart from the display text.
constexpr int kNr = Qt::UserRole;

// Creates an empty tree with the header hidden and a minimum size. The object name lets the tree
// be found by name.
QTreeWidget* Baum(const char* name) {
    auto* b = new QTreeWidget;
    b->setObjectName(QString::fromLatin1(name));
    b->setHeaderHidden(true);
    b->setMinimumSize(170, 180);
    return b;
}

// A selection tree of the journal's kind: nodes in order, each after its parent.
void KnotenEinfuegen(QTreeWidget* baum, const std::vector<Auswahlknoten>& knoten) {
    // `items` grows in the same order as `knoten`, so `k.eltern` indexes it directly. A parent
    // index must point to an earlier node; for example, {root with -1, child with 0} puts the
    // child under items[0].
    std::vector<QTreeWidgetItem*> items;
    for (const Auswahlknoten& k : knoten) {
        QTreeWidgetItem* eltern = k.eltern >= 0 ? items[static_cast<std::size_t>(k.eltern)] : nullptr;
        auto* i = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(baum);
        i->setText(0, Qs(k.text));
        i->setData(0, kNr, k.nr);
        items.push_back(i);
    }
    // Making the first node current means Knotennummer has an item even if the user never clicks.
    // An empty list leaves no current item.
    if (!items.empty()) {
        items.front()->setExpanded(true);
        baum->setCurrentItem(items.front());
    }
}

// Returns the current item's stored number, or `vorgabe` when the tree has no current item.
std::int32_t Knotennummer(const QTreeWidget* baum, std::int32_t vorgabe) {
    const QTreeWidgetItem* i = baum->currentItem();
    return i ? i->data(0, kNr).toInt() : vorgabe;
}

} // namespace

ExportDialog::ExportDialog(const Datenspeicher& dm, const QString& datei, const QString& zeitraum,
                           QWidget* parent)
    : QDialog(parent), dm_(dm), datei_(datei) {
    setObjectName(QStringLiteral("ExportDlg"));
    setWindowTitle(QStringLiteral("Buchungsdaten exportieren"));
    auto* haupt = new QVBoxLayout(this);
    auto* erklaerung =
        new QLabel(QStringLiteral("Die Buchungsdaten können in eine ASCII-Textdatei exportiert werden.\n"
                                  "Dabei werden alle Daten der Buchungen durch ein Zeichen Ihrer Wahl "
                                  "getrennt."));
    erklaerung->setWordWrap(true);
    haupt->addWidget(erklaerung);

    auto* umfang = new QGroupBox(QStringLiteral("Exportumfang"));
    auto* raster = new QGridLayout(umfang);
    alle_ = new QRadioButton(QStringLiteral("&Alle Buchungen"));
    nummern_ = new QRadioButton(QStringLiteral("&Datensatznummer von"));
    erweitert_ = new QRadioButton(QStringLiteral("&Erweitert (Auswahl nach Konten, Rubriken und Zeitraum)"));
    auto* gruppe = new QButtonGroup(this);
    for (QRadioButton* r : {alle_, nummern_, erweitert_})
        gruppe->addButton(r);
    // All bookings is the default scope.
    alle_->setChecked(true);
    von_ = new QLineEdit;
    bis_ = new QLineEdit;
    for (QLineEdit* e : {von_, bis_}) {
        // The validator admits only digits up to INT_MAX, but an empty field can still remain, so
        // AbfrageBilden checks again.
        e->setValidator(new QIntValidator(0, INT_MAX, e));
        e->setMaximumWidth(90);
        // Typing in either number field selects the range mode. The setText calls below do not
        // emit textEdited, so "all" stays selected at first.
        connect(e, &QLineEdit::textEdited, this, [this] { nummern_->setChecked(true); });
    }
    von_->setObjectName(QStringLiteral("VonEdit"));
    bis_->setObjectName(QStringLiteral("BisEdit"));
    // The core proposes the range shown at first.
    const auto [von, bis] = ExportNummernVorgabe(dm_);
    von_->setText(QString::number(von));
    bis_->setText(QString::number(bis));
    auto* bisLabel = new QLabel(QStringLiteral("&bis"));
    bisLabel->setBuddy(bis_);
    auto* nummernZeile = new QHBoxLayout;
    nummernZeile->addWidget(nummern_);
    nummernZeile->addWidget(von_);
    nummernZeile->addWidget(bisLabel);
    nummernZeile->addWidget(bis_);
    nummernZeile->addStretch();
    raster->addWidget(alle_, 0, 0, 1, 3);
    raster->addLayout(nummernZeile, 1, 0, 1, 3);
    raster->addWidget(erweitert_, 2, 0, 1, 3);
    konten_ = Baum("KontenBaum");
    rubriken_ = Baum("RubrikenBaum");
    zeitraeume_ = Baum("ZeitraumBaum");
    const char* titel[] = {"Kont&en", "Rubrike&n", "&Zeitraum"};
    QTreeWidget* baeume[] = {konten_, rubriken_, zeitraeume_};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(titel[i]));
        l->setBuddy(baeume[i]);
        raster->addWidget(l, 3, i);
        raster->addWidget(baeume[i], 4, i);
    }
    haupt->addWidget(umfang);
    // Every scope click re-evaluates whether the trees can be used.
    connect(gruppe, &QButtonGroup::buttonClicked, this, [this] { UmfangGewaehlt(); });
    connect(erweitert_, &QRadioButton::clicked, this, [this] { konten_->setFocus(); });

    auto* format = new QGridLayout;
    trenner_ = new QLineEdit(QStringLiteral(";"));
    trenner_->setObjectName(QStringLiteral("TrennzeichenEdit"));
    trenner_->setMaximumWidth(90);
    auto* trennLabel = new QLabel(QStringLiteral("&Trennzeichen der Datenfelder"));
    trennLabel->setBuddy(trenner_);
    zeichensatz_ = new QComboBox;
    zeichensatz_->setObjectName(QStringLiteral("ZeichensatzBox"));
    // Index 0 is Windows-1252 and index 1 is UTF-8. ExportierenBtnClick maps index 1 to Utf8 and
    // anything else to Cp1252, so this order must stay as it is.
    zeichensatz_->addItems({QStringLiteral("Windows-1252 (ANSI)"), QStringLiteral("UTF-8")});
    auto* zsLabel = new QLabel(QStringLiteral("&Zeichensatz der Datei"));
    zsLabel->setBuddy(zeichensatz_);
    feldnamen_ = new QCheckBox(QStringLiteral("&Datenfeldname in Datei aufnehmen"));
    feldnamen_->setChecked(true);
    format->addWidget(trennLabel, 0, 0);
    format->addWidget(trenner_, 0, 1);
    format->addWidget(zsLabel, 1, 0);
    format->addWidget(zeichensatz_, 1, 1);
    format->addWidget(feldnamen_, 2, 0, 1, 2);
    format->setColumnStretch(2, 1);
    haupt->addLayout(format);

    auto* knoepfe = new QDialogButtonBox;
    exportieren_ = knoepfe->addButton(QStringLiteral("&Exportieren"), QDialogButtonBox::AcceptRole);
    exportieren_->setObjectName(QStringLiteral("ExportierenBtn"));
    exportieren_->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(exportieren_, &QPushButton::clicked, this, &ExportDialog::ExportierenBtnClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    haupt->addWidget(knoepfe);

    // Filled last, once all three trees and the radio buttons exist.
    BaeumeFuellen(zeitraum);
    UmfangGewaehlt();
}

// Accounts and categories come as node lists. Periods come as a list plus a parallel `eltern`
// array, and their items store the list index instead of a node number.
void ExportDialog::BaeumeFuellen(const QString& zeitraum) {
    KnotenEinfuegen(konten_, JournalKontenbaum(dm_));
    KnotenEinfuegen(rubriken_, JournalRubrikenbaum(dm_));
    const Zeitraumauswahl z = JournalZeitraeume(dm_);
    std::vector<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < z.liste.size(); ++i) {
        const std::int32_t e = z.eltern[i];
        auto* item = e >= 0 ? new QTreeWidgetItem(items[static_cast<std::size_t>(e)])
                            : new QTreeWidgetItem(zeitraeume_);
        item->setText(0, Qs(z.liste[i].bezeichnung));
        // The index is looked up later in a freshly fetched JournalZeitraeume list, so it relies
        // on that list having the same order.
        item->setData(0, kNr, static_cast<int>(i));
        items.push_back(item);
    }
    if (items.empty()) return;
    const std::size_t wahl = ZeitraumWiederfinden(z.liste, Std(zeitraum));
    // ZeitraumWiederfinden maps the remembered text to an index. If the index is out of range, the
    // first entry is chosen.
    QTreeWidgetItem* gewaehlt = items[wahl < items.size() ? wahl : 0];
    // All ancestors are expanded so the chosen entry is visible.
    for (QTreeWidgetItem* i = gewaehlt->parent(); i; i = i->parent())
        i->setExpanded(true);
    if (gewaehlt->childCount() > 0) gewaehlt->setExpanded(true);
    items.front()->setExpanded(true);
    zeitraeume_->setCurrentItem(gewaehlt);
}

// The trees keep their current item while disabled, so switching back to the extended mode
// restores the earlier choice.
void ExportDialog::UmfangGewaehlt() {
    const bool baeume = erweitert_->isChecked();
    for (QTreeWidget* b : {konten_, rubriken_, zeitraeume_})
        b->setEnabled(baeume);
}

QString ExportDialog::Zeitraum() const {
    const QTreeWidgetItem* i = zeitraeume_->currentItem();
    // Gives an empty string when the period tree has no current item.
    return i ? i->text(0) : QString();
}

bool ExportDialog::AbfrageBilden(abfragetyp& abfrage) {
    // The default query is set first, so the all-bookings scope needs no branch of its own. The
    // method returns false only for a bad number range.
    abfrage = ExportAbfrage();
    if (nummern_->isChecked()) {
        bool vonOk = false, bisOk = false;
        const int von = von_->text().toInt(&vonOk);
        const int bis = bis_->text().toInt(&bisOk);
        // An empty field makes toInt fail. The von/bis order itself is passed on unchanged.
        if (!vonOk || !bisOk || von < 0 || bis < 0) {
            CheckMessageDlg(this,
                            QStringLiteral("Bitte geben Sie beide Datensatznummern als ganze Zahlen ein."),
                            MeldungsTyp::Fehler, knopf::Ok);
            (vonOk ? bis_ : von_)->setFocus();
            return false;
        }
        abfrage = ExportAbfrageNummern(von, bis);
    } else if (erweitert_->isChecked()) {
        const Zeitraumauswahl z = JournalZeitraeume(dm_);
        const QTreeWidgetItem* i = zeitraeume_->currentItem();
        // With no current item, or with a stored index beyond the list, the query uses a period
        // labelled kGesamterZeitraum.
        const auto pos = i ? static_cast<std::size_t>(i->data(0, kNr).toInt()) : 0;
        MonatsDatenTyp zeitraum;
        zeitraum.bezeichnung = kGesamterZeitraum;
        if (pos < z.liste.size()) zeitraum = z.liste[pos];
        // An account or category tree with no current item falls back to kAlleKonten or
        // kAlleRubriken.
        abfrage = ExportAbfrageErweitert(zeitraum, Knotennummer(konten_, kAlleKonten),
                                         Knotennummer(rubriken_, kAlleRubriken));
    }
    return true;
}

void ExportDialog::ExportierenBtnClick() {
    // A number missing is said before the file is chosen, not after.
    abfragetyp abfrage;
    if (!AbfrageBilden(abfrage)) return;
    DateiDialogAnfrage anfrage;
    anfrage.art = DateiDialogAnfrage::Art::Speichern;
    anfrage.titel = QStringLiteral("Exportieren");
    // The proposal uses the open file's folder only for an absolute path, plus its base name with
    // ".txt". For example, "/daten/haus.kto" gives "/daten" and "haus.txt"; an empty name gives
    // "export.txt".
    const QFileInfo info(datei_);
    if (info.isAbsolute()) anfrage.verzeichnis = info.absolutePath();
    anfrage.vorschlag =
        (datei_.isEmpty() ? QStringLiteral("export") : info.completeBaseName()) + QStringLiteral(".txt");
    anfrage.filter = QStringLiteral("Textdatei (*.csv);;Textdatei (*.txt);;Alle Dateien (*)");
    anfrage.endung = QStringLiteral("csv");
    const QString ziel = DateiDialogZeigen(this, anfrage);
    // An empty result means the file dialog was cancelled; the export dialog stays open.
    if (ziel.isEmpty()) return;
    const Zeichensatz z = zeichensatz_->currentIndex() == 1 ? Zeichensatz::Utf8 : Zeichensatz::Cp1252;
    // If writing fails, an error is shown and the dialog stays open. If it succeeds, an
    // information message is shown and then the dialog closes.
    if (!ExportSchreiben(dm_, StdPfad(ziel), abfrage, feldnamen_->isChecked(), Std(trenner_->text()), z)) {
        CheckMessageDlg(this, QString::fromUtf8(kExportFehler), MeldungsTyp::Fehler, knopf::Ok);
        return;
    }
    CheckMessageDlg(this, QString::fromUtf8(kExportErfolg), MeldungsTyp::Information, knopf::Ok);
    accept();
}

} // namespace kontorix::gui

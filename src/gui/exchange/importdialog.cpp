/*
 * Two dialogs for bringing booking data in from a file. ImportDialog reads a chosen file once for
 * a preview, checks if it has a bank statement's layout, and lets the user assign the file's field
 * names to the booking fields. On "Start" it reads the file again, either as plain text or as a
 * statement, and fills an ImportListe. ImportListeDialog then shows that list through
 * TImportlistenModell, whose row map lets the view be sorted while the list keeps its own order.
 * From there entries can be edited, deleted, posted one by one or all together, or printed; sort
 * order and column widths persist in the IniDatei.
 */
#include "gui/exchange/importdialog.h"

#include "basis/datum.h"
#include "basis/textcodec.h"
#include "bookings/buchungsoperationen.h"
#include "data/dateisystem.h"
#include "data/inidatei.h"
#include "exchange/importliste.h"
#include "exchange/kontoauszug_import.h"
#include "exchange/textimport.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/dateidialog.h"
#include "gui/shell/design.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"
#include "masterdata/konten_und_rubriken.h"
#include "shell/farbschemata.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>
#include <numeric>

namespace kontorix::gui {

namespace {

/// Files with more lines than this show their progress and can be stopped.
constexpr std::size_t kFortschrittAb = 10'000;

/// The progress of reading a long file, with a cancel button; none for a short one.
std::unique_ptr<QProgressDialog> Fortschritt(QWidget* eltern, const QString& text, std::size_t zeilen) {
    // Both bounds count: a file of exactly 10,000 lines reads without a dialog, one of 10,001
    // lines gets one.
    if (zeilen <= kFortschrittAb) return nullptr;
    // The maximum is the line count, so a reader that reports the current line number moves the
    // bar directly; "Abbrechen" makes wasCanceled() true, which the callbacks below pass back to
    // the reader.
    auto f = std::make_unique<QProgressDialog>(text, QStringLiteral("Abbrechen"), 0, static_cast<int>(zeilen),
                                               eltern);
    f->setObjectName(QStringLiteral("ImportFortschritt"));
    f->setWindowTitle(QStringLiteral("Importieren"));
    f->setWindowModality(Qt::WindowModal);
    // With a minimum duration of zero the dialog appears at once instead of after Qt's usual
    // delay.
    f->setMinimumDuration(0);
    f->setValue(0);
    return f;
}

// Column indices of the import list model; rows without a category are marked bold and red in
// these two columns, and the status column is widened for that text.
constexpr int kSpalteStatus = 1, kSpalteRubrik = 10;
constexpr const char* kSpeicherErschoepft =
    "Der Arbeitsspeicher reicht für diesen Import nicht.\rEs wurde nichts importiert; die Datei ist "
    "unverändert. Bitte importieren Sie den Auszug in kleineren Teilen.";
constexpr const char* kOhneRubrikNichtBuchen =
    "Diese Zeile hat noch keine Rubrik und wird so nicht gebucht.\rBitte wählen Sie mit \"Bearbeiten\" "
    "eine Rubrik.";
constexpr const char* kImportAbgebrochen = "Das Einlesen wurde abgebrochen; es wurde nichts importiert.";
constexpr int kVorschauZeilen = 5;
// What the preview reads of a file too large for a statement.
constexpr qint64 kVorschauBytes = 64 * 1024;

// Ties each assignment slot to its title, the member of importDatentyp it fills, and whether it
// exists only with VAT active.
struct Slotbeschreibung {
    const char* titel;
    // Pointer to member: TextLesen writes the slot's field name through it into
    // ImportOptionen::felder, so entry i here must describe slots_[i].
    std::string importDatentyp::*feld;
    bool nurMwst;
};
// The order of these entries is the order of the slots in the dialog and of the SlotBtn0,
// SlotBtn1, ... object names.
constexpr std::array<Slotbeschreibung, ImportDialog::kSlots> kSlotTexte = {{
    {"Datum", &importDatentyp::datum, false},
    {"Betrag", &importDatentyp::betrag, false},
    {"Nettobetrag", &importDatentyp::netto, true},
    {"MWSt-Satz", &importDatentyp::mwstsatz, true},
    {"Konto 1", &importDatentyp::konto1, false},
    {"Konto 2/ Rubrik", &importDatentyp::konto2, false},
    {"Buchungstext", &importDatentyp::buchungstext, false},
    {"Belegnummer", &importDatentyp::belegnr, false},
    {"Bemerkung", &importDatentyp::bemerkung, false},
    {"Kostenstelle", &importDatentyp::kostenstelle, false},
}};

QString Kopf(const std::string& s) {
    return Qs(s);
}

} // namespace

// ---- Field assignment ----------------------------------------------------------------------------

ImportDialog::ImportDialog(Datenspeicher& dm, IniDatei* ini, ImportEditor editor, QWidget* parent)
    : QDialog(parent), dm_(dm), ini_(ini), editor_(std::move(editor)),
      liste_(std::make_unique<ImportListe>()) {
    setObjectName(QStringLiteral("ImportDlg"));
    setWindowTitle(QStringLiteral("Buchungsdaten importieren"));
    auto* haupt = new QVBoxLayout(this);
    auto* erklaerung = new QLabel(QStringLiteral(
        "Buchungsdaten können aus einer  ASCII-Textdatei importiert werden.\n"
        "Bitte wählen Sie eine Datei, aus der die entsprechenden Daten übernommen werden sollen. "
        "Beträge werden in der Währung der Datei übernommen."));
    erklaerung->setWordWrap(true);
    haupt->addWidget(erklaerung);

    auto* dateiZeile = new QHBoxLayout;
    datei_ = new QLineEdit;
    datei_->setObjectName(QStringLiteral("DateinameEdit"));
    auto* dateiLabel = new QLabel(QStringLiteral("&Dateiname"));
    dateiLabel->setBuddy(datei_);
    auto* suchen = new QToolButton;
    suchen->setText(QStringLiteral("..."));
    suchen->setToolTip(QStringLiteral("Datei zur Übernahme wählen"));
    dateiZeile->addWidget(dateiLabel);
    dateiZeile->addWidget(datei_, 1);
    dateiZeile->addWidget(suchen);
    haupt->addLayout(dateiZeile);
    connect(suchen, &QToolButton::clicked, this, &ImportDialog::DateiBtnClick);
    connect(datei_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when the field merely loses focus; the "gelesen" property
        // holds the name last read, so the file is read again only when the text really changed.
        if (datei_->property("gelesen").toString() != datei_->text()) DateinameGeaendert();
    });

    erkannt_ = new QLabel;
    erkannt_->setObjectName(QStringLiteral("ErkanntLabel"));
    erkannt_->setWordWrap(true);
    auszug_ = new QCheckBox(QStringLiteral("Als &Kontoauszug einlesen (Aufbau erkannt)"));
    auszug_->setObjectName(QStringLiteral("AuszugBox"));
    auszug_->hide();
    connect(auszug_, &QCheckBox::toggled, this, [this] { AuszugUmschalten(); });
    haupt->addWidget(erkannt_);
    haupt->addWidget(auszug_);

    vorschau_ = new QTableView;
    vorschau_->setObjectName(QStringLiteral("Vorschau"));
    vorschauModell_ = new QStandardItemModel(this);
    vorschau_->setModel(vorschauModell_);
    vorschau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vorschau_->verticalHeader()->hide();
    vorschau_->setWordWrap(false);
    vorschau_->setMinimumHeight(vorschau_->fontMetrics().height() * 8);
    vorschau_->setFocusPolicy(Qt::NoFocus);
    auto* vorschauLabel = new QLabel(QStringLiteral("Die ersten Zeilen der Datei:"));
    haupt->addWidget(vorschauLabel);
    haupt->addWidget(vorschau_, 1);

    auto* mitte = new QHBoxLayout;
    auto* namenBox = new QVBoxLayout;
    namen_ = new QListWidget;
    namen_->setObjectName(QStringLiteral("NamenListe"));
    auto* namenLabel = new QLabel(QStringLiteral("Datenfeldname in der &Importdatei"));
    namenLabel->setBuddy(namen_);
    namenBox->addWidget(namenLabel);
    namenBox->addWidget(namen_);
    mitte->addLayout(namenBox, 1);

    auto* verwendet = new QGroupBox(QStringLiteral("verwendete Datenfelder"));
    auto* raster = new QGridLayout(verwendet);
    // The VAT setting of the master data decides which slots are shown; it is read once, when the
    // dialog is built.
    const bool mwst = dm_.stammdaten.mwstaktiv;
    int reihe = 0;
    for (int i = 0; i < kSlots; ++i) {
        Slotteile& s = slots_[static_cast<std::size_t>(i)];
        s.titel = new QLabel(QString::fromUtf8(kSlotTexte[static_cast<std::size_t>(i)].titel));
        s.knopf = new QPushButton(QStringLiteral("<<"));
        s.knopf->setObjectName(QStringLiteral("SlotBtn%1").arg(i));
        s.knopf->setAutoDefault(false);
        s.knopf->setFixedWidth(s.knopf->fontMetrics().horizontalAdvance(QStringLiteral("<<<<")) + 12);
        s.knopf->setToolTip(QStringLiteral("<< übernimmt den gewählten Datenfeldnamen, >> gibt ihn zurück"));
        s.feld = new QLineEdit;
        s.feld->setReadOnly(true);
        s.feld->setFocusPolicy(Qt::NoFocus);
        // The slot index is captured by value, so every button toggles its own slot.
        connect(s.knopf, &QPushButton::clicked, this, [this, i] { SlotBtnClick(i); });
        // Hidden VAT slots keep their widgets so that slots_ stays aligned with kSlotTexte; their
        // empty fields add nothing in TextLesen.
        if (kSlotTexte[static_cast<std::size_t>(i)].nurMwst && !mwst) {
            for (QWidget* w : std::initializer_list<QWidget*>{s.titel, s.knopf, s.feld})
                w->hide();
            continue;
        }
        raster->addWidget(s.knopf, reihe, 0);
        raster->addWidget(s.feld, reihe, 1);
        raster->addWidget(s.titel, reihe, 2);
        ++reihe;
    }
    mitte->addWidget(verwendet, 1);
    haupt->addLayout(mitte);

    auto* unten = new QGridLayout;
    auto* unklar = new QGroupBox(QStringLiteral("Nichteindeutige Buchungen"));
    auto* unklarLayout = new QHBoxLayout(unklar);
    bearbeiten_ = new QRadioButton(QStringLiteral("&bearbeiten"));
    ignorieren_ = new QRadioButton(QStringLiteral("&ignorieren"));
    bearbeiten_->setChecked(true);
    unklarLayout->addWidget(bearbeiten_);
    unklarLayout->addWidget(ignorieren_);
    unten->addWidget(unklar, 0, 0, 2, 1);
    konto_ = new QComboBox;
    konto_->setObjectName(QStringLiteral("KontoBox"));
    for (const KontoEintrag& k : KontenListe(dm_, true))
        konto_->addItem(Qs(KontoPfad(dm_, k.nr)), k.nr);
    auto* kontoLabel = new QLabel(QStringLiteral("Vorgabe für Konto &1"));
    kontoLabel->setBuddy(konto_);
    unten->addWidget(kontoLabel, 0, 1);
    unten->addWidget(konto_, 0, 2);
    negativ_ = new QCheckBox(QStringLiteral("neg. &Werte sind Ausgaben"));
    negativ_->setChecked(true);
    unten->addWidget(negativ_, 1, 1, 1, 2);
    trenner_ = new QLineEdit(QStringLiteral(";"));
    trenner_->setObjectName(QStringLiteral("TrennzeichenEdit"));
    // The separator is a single character; an empty box falls back to ';' in Trenner().
    trenner_->setMaxLength(1);
    trenner_->setMaximumWidth(40);
    auto* trennLabel = new QLabel(QStringLiteral("&Trennzeichen"));
    trennLabel->setBuddy(trenner_);
    unten->addWidget(trennLabel, 0, 3);
    unten->addWidget(trenner_, 0, 4);
    connect(trenner_, &QLineEdit::textChanged, this, [this] {
        // A new separator splits the preview and the field names differently, so the file is read
        // again, but only once a name has been entered.
        if (!datei_->text().isEmpty()) DateinameGeaendert();
    });
    haupt->addLayout(unten);

    auto* knoepfe = new QDialogButtonBox;
    start_ = knoepfe->addButton(QStringLiteral("Start"), QDialogButtonBox::AcceptRole);
    start_->setObjectName(QStringLiteral("StartBtn"));
    start_->setEnabled(false);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(start_, &QPushButton::clicked, this, &ImportDialog::StartBtnClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    haupt->addWidget(knoepfe);
    resize(720, 640);
}

ImportDialog::~ImportDialog() = default;

char ImportDialog::Trenner() const {
    const QByteArray t = trenner_->text().toLatin1();
    // Only the first byte of the Latin-1 form is used as the separator.
    return t.isEmpty() ? ';' : t.front();
}

bool ImportDialog::Kontoauszug() const {
    // A statement is read as such only when one was recognized and the user left the box ticked;
    // unticking it falls back to the field assignment.
    return auszugErkannt_ && auszug_->isChecked();
}

void ImportDialog::DateiBtnClick() {
    DateiDialogAnfrage anfrage;
    anfrage.titel = QStringLiteral("Datei zur Übernahme wählen");
    // Bank statements come as CSV, CAMT.053 (XML) or MT940 (.sta, .mt940); the first entry shows them all.
    anfrage.filter = QStringLiteral(
        "Kontoauszüge und Textdateien (*.csv *.txt *.xml *.sta *.mt940);;CSV-Dateien (*.csv);;"
        "Textdateien (*.txt);;CAMT.053-Kontoauszüge (*.xml);;MT940-Kontoauszüge (*.sta *.mt940);;"
        "Alle Dateien (*)");
    // An empty path means the file dialog was cancelled, and the current state stays.
    const QString pfad = DateiDialogZeigen(this, anfrage);
    if (pfad.isEmpty()) return;
    datei_->setText(QDir::toNativeSeparators(pfad));
    DateinameGeaendert();
}

void ImportDialog::DateinameGeaendert() {
    // Stored first, so that the editingFinished handler does not trigger a second read of the same
    // name.
    datei_->setProperty("gelesen", datei_->text());
    // Everything derived from the previous file is reset, so an early return below leaves an empty
    // dialog with Start disabled.
    for (Slotteile& s : slots_) {
        s.feld->clear();
        s.knopf->setText(QStringLiteral("<<"));
    }
    namen_->clear();
    vorschauModell_->clear();
    erkannt_->clear();
    auszugErkannt_ = false;
    auszug_->hide();
    bytes_.clear();
    start_->setEnabled(false);

    const QString pfad = datei_->text();
    bool zuGross = false;
    // The file is read into bytes_ up to the statement limit; zuGross tells that it holds more
    // than that.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile() ||
        !BegrenztEinlesen(StdPfad(pfad), kAuszugHoechstBytes, bytes_, zuGross)) {
        if (!pfad.isEmpty()) erkannt_->setText(QStringLiteral("Die Datei kann nicht gelesen werden."));
        bytes_.clear();
        // With nothing recognized and no field names, this leaves Start disabled.
        AuszugUmschalten();
        return;
    }
    if (zuGross) {
        // No statement is that large; a text import reads the file itself on "Start", so its first
        // lines are enough to assign the fields.
        QFile f(pfad);
        // Only the first kVorschauBytes are kept for the preview and the field names.
        if (f.open(QIODevice::ReadOnly)) bytes_ = f.read(kVorschauBytes).toStdString();
        // The chunk is cut after its last newline so no half line reaches the preview: if the 64
        // KiB read has its last '\n' at offset 65,500, 65,501 bytes remain; with no newline at
        // all, npos + 1 wraps to 0 and nothing is kept.
        bytes_.resize(std::min(bytes_.size(), bytes_.rfind('\n') + 1));
    }
    // A file with an encoding problem shows the reason and stops here, and Start stays disabled
    // from the reset above.
    if (const std::string grund = ImportKodierungsfehler(bytes_); !grund.empty()) {
        erkannt_->setText(Qs(grund));
        return;
    }

    // A bank statement is read in its own layout; the user may still assign the fields himself.
    const Auszugsformat format = FormatErkennen(bytes_);
    std::optional<CsvLayout> layout;
    // A CSV counts as a statement only if a layout is found and it names a bank; the other formats
    // FormatErkennen reports are taken as statements outright.
    if (format == Auszugsformat::Csv) {
        layout = CsvLayoutErkennen(bytes_);
        // A field assignment remembered in the ini file for this layout is applied before the
        // layout is used.
        if (layout && ini_) GemerkteZuordnungAnwenden(*ini_, *layout);
        auszugErkannt_ = layout && !layout->bank.empty();
    } else {
        auszugErkannt_ = true;
    }

    const std::string text = ImportTextDekodieren(bytes_);
    // A recognized CSV statement brings its own separator for the preview; otherwise the one from
    // the separator box is used.
    const char trenner = auszugErkannt_ && layout ? layout->trenner : Trenner();
    const auto kopf = ImportKopfAusText(text, Trenner());
    if (kopf)
        for (const std::string& n : *kopf)
            namen_->addItem(Qs(n));
    // Selecting the first name lets a "<<" click take it without a prior click in the list.
    if (namen_->count() > 0) namen_->setCurrentRow(0);

    // The first lines, split as the reader splits them, so that the user sees what each column holds.
    std::vector<std::vector<QString>> zeilen;
    QStringList koepfe;
    if (format == Auszugsformat::Csv) {
        const std::size_t kopfzeile = auszugErkannt_ && layout ? layout->kopfzeile : 1;
        std::size_t nr = 0, anfang = 0;
        // Stops after kVorschauZeilen data rows or at the end of the text, whichever comes first.
        while (anfang < text.size() && static_cast<int>(zeilen.size()) < kVorschauZeilen) {
            std::size_t ende = text.find('\n', anfang);
            if (ende == std::string::npos) ende = text.size();
            std::string_view zeile(text.data() + anfang, ende - anfang);
            if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
            anfang = ende + 1;
            // nr counts every line, empty ones included, so kopfzeile refers to the line number in
            // the file; empty lines give no row.
            if (++nr < kopfzeile || zeile.empty()) continue;
            std::vector<QString> felder;
            // ImportFeld counts fields from 1; up to 64 are taken, then trailing empty fields are
            // dropped so short lines give short rows.
            for (int n = 1; n <= 64; ++n)
                felder.push_back(Qs(ImportFeld(zeile, trenner, n)).trimmed());
            while (!felder.empty() && felder.back().isEmpty())
                felder.pop_back();
            if (nr == kopfzeile) {
                for (const QString& f : felder)
                    koepfe << f;
                continue;
            }
            zeilen.push_back(std::move(felder));
        }
    } else {
        // A CAMT or MT940 statement is parsed as a whole, and its first lines are shown in four
        // fixed columns.
        const AuszugGelesen g = KontoauszugLesen(bytes_);
        koepfe = {QStringLiteral("Buchungstag"), QStringLiteral("Betrag"), QStringLiteral("Name"),
                  QStringLiteral("Verwendungszweck")};
        for (const Auszugszeile& z : g.auszug.zeilen) {
            if (static_cast<int>(zeilen.size()) == kVorschauZeilen) break;
            zeilen.push_back({Qs(DatumText(z.datum)), Qs(BetragText(Betragssumme(z.betrag), 2)),
                              Qs(z.gegenname), Qs(z.zweck)});
        }
        // A statement that fails to parse is not offered as one; its error replaces the
        // recognition text, while the rows read so far still show.
        if (!g.ok()) {
            auszugErkannt_ = false;
            erkannt_->setText(Qs(g.fehler));
        }
    }
    VorschauFuellen(zeilen, koepfe);
    // A file over the limit is never read as a statement, whatever was recognized in its first
    // part; its message wins over any earlier text.
    if (zuGross) {
        auszugErkannt_ = false;
        erkannt_->setText(Qs(AuszugZuGrossMeldung()));
    }

    if (auszugErkannt_) {
        const std::string beschreibung =
            layout ? layout->bank + ": " + layout->beschreibung() : std::string(FormatName(format));
        erkannt_->setText(QStringLiteral("Erkannt: Kontoauszug ") + Qs(beschreibung));
        auszug_->show();
        // Ticking fires toggled only if the box was not ticked already, so AuszugUmschalten is
        // also called below for the case where it stays ticked from the previous file.
        auszug_->setChecked(true);
    }
    AuszugUmschalten();
}

void ImportDialog::VorschauFuellen(const std::vector<std::vector<QString>>& zeilen,
                                   const QStringList& koepfe) {
    // The preview gets as many columns as the widest of the title row and the data rows.
    int spalten = static_cast<int>(koepfe.size());
    for (const auto& z : zeilen)
        spalten = std::max(spalten, static_cast<int>(z.size()));
    vorschauModell_->setColumnCount(spalten);
    vorschauModell_->setHorizontalHeaderLabels(koepfe);
    for (const auto& z : zeilen) {
        QList<QStandardItem*> reihe;
        for (const QString& f : z)
            reihe << new QStandardItem(f);
        vorschauModell_->appendRow(reihe);
    }
    SpaltenNachInhalt(
        vorschau_, [](int) { return false; }, 24, 220);
}

void ImportDialog::AuszugUmschalten() {
    const bool auszug = Kontoauszug();
    // A statement brings its own layout: the slots stand back until the user reads it as plain text.
    namen_->setEnabled(!auszug);
    for (Slotteile& s : slots_)
        s.knopf->setEnabled(!auszug);
    negativ_->setEnabled(!auszug);
    trenner_->setEnabled(!auszug);
    // Start needs either a statement or at least one field name still in the list.
    start_->setEnabled(auszug || namen_->count() > 0);
}

void ImportDialog::SlotBtnClick(int slot) {
    Slotteile& s = slots_[static_cast<std::size_t>(slot)];
    // An empty slot takes the selected name from the list; a filled slot gives its name back to
    // the list.
    if (s.feld->text().isEmpty()) {
        const int zeile = namen_->currentRow();
        if (zeile < 0) return;
        // takeItem hands over the item, and the unique_ptr deletes it after its text is copied
        // into the slot.
        const std::unique_ptr<QListWidgetItem> genommen(namen_->takeItem(zeile));
        s.feld->setText(genommen->text());
        // The selection stays on the same row or moves to the new last one: taking row 2 of 3
        // names leaves 2 and selects row 1.
        if (namen_->count() > 0) namen_->setCurrentRow(std::min(zeile, namen_->count() - 1));
        s.knopf->setText(QStringLiteral(">>"));
    } else {
        namen_->addItem(s.feld->text());
        // A returned name goes to the end of the list and is selected there.
        namen_->setCurrentRow(namen_->count() - 1);
        s.feld->clear();
        s.knopf->setText(QStringLiteral("<<"));
    }
}

void ImportDialog::StartBtnClick() {
    const bool gelesen = Kontoauszug() ? AuszugLesen() : TextLesen();
    if (!gelesen) return;
    // Reading succeeded but produced no entries: the statement path's explanation in leerText_, or
    // the general message, is shown and the dialog is rejected.
    if (liste_->Leer()) {
        CheckMessageDlg(this, leerText_.isEmpty() ? QString::fromUtf8(kImportLeer) : leerText_,
                        MeldungsTyp::Information, knopf::Ok);
        reject();
        return;
    }
    accept();
}

bool ImportDialog::TextLesen() {
    ImportOptionen o;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        o.felder.*(kSlotTexte[i].feld) = Std(slots_[i].feld->text());
    // With no field assigned at all, reading goes on only if the user confirms.
    if (o.felder.leer() && CheckMessageDlg(this, MeldungsText(QString::fromUtf8(kImportKeineFelder)),
                                           MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein) != mrJa)
        return false;
    // No selected account gives 0 as the default for account 1.
    o.vorgabeKonto1 = konto_->currentIndex() >= 0 ? konto_->currentData().toInt() : 0;
    o.bearbeiten = bearbeiten_->isChecked();
    o.trenner = Trenner();
    o.negativAusgaben = negativ_->isChecked();
    o.ausgabeRubrik = ErsteAusgabeRubrik(dm_);

    // The file is read again: what counts is what it holds when the user presses "Start".
    const std::string pfad = StdPfad(datei_->text());
    std::string bytes;
    const bool da = DateiEinlesen(pfad, bytes);
    // The line count only sizes the progress dialog; if the file could not be read, bytes is
    // empty, the count is 0 and no dialog is shown.
    const auto zeilen = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    auto fortschritt = Fortschritt(this, QStringLiteral("Buchungsdaten werden eingelesen..."), zeilen);
    if (fortschritt) {
        // The callback holds the progress dialog by reference, which is valid because it is only
        // used by the reader calls below, before the dialog is reset.
        o.fortschritt = [&fortschritt](std::size_t n, std::size_t) {
            fortschritt->setValue(static_cast<int>(n));
            return !fortschritt->wasCanceled();
        };
    }
    ImportBearbeiter bearbeiter;
    // Without an editor no callback is set; with one, each unclear line is handed to it, and its
    // result decides whether that line is saved, while alleIgnorieren lets the user ignore all
    // remaining ones.
    if (editor_)
        bearbeiter = [this](buchungstyp& satz, const ImportUnklar&) {
            ImportEntscheidung e;
            e.speichern = editor_(satz, &e.alleIgnorieren, nullptr);
            return e;
        };
    // The list is emptied first, so a second "Start" does not add to what an earlier one read.
    liste_->Leeren();
    TGuiRueckfragen fragen(this);
    ImportErgebnis r;
    if (!da) {
        // Reading by path lets the reader report through fragen why the file cannot be opened.
        r = ImportLesen(dm_, pfad, o, *liste_, fragen, bearbeiter); // says why the file is missing
    } else if (const std::string grund = ImportKodierungsfehler(bytes); !grund.empty()) {
        fragen.Fehler(grund);
    } else {
        // The bytes already read are parsed, so the progress count and the content come from the
        // same read.
        r = ImportLesenAusSpeicher(dm_, bytes, o, *liste_, bearbeiter);
    }
    // The progress dialog is closed before any message box appears.
    fortschritt.reset();
    if (!r.erfolg) {
        CheckMessageDlg(this, QString::fromUtf8(kImportFehler), MeldungsTyp::Fehler, knopf::Ok);
        reject();
        return false;
    }
    // A cancelled read discards whatever was already collected, and nothing is imported.
    if (r.abgebrochen) {
        liste_->Leeren();
        CheckMessageDlg(this, QString::fromUtf8(kImportAbgebrochen), MeldungsTyp::Information, knopf::Ok);
        reject();
        return false;
    }
    // The number of dropped unclear lines is kept in hinweis_ as a note to show with the list.
    if (!r.verworfen.empty())
        hinweis_ = QStringLiteral("%1 nicht eindeutige Zeile(n) ignoriert.").arg(r.verworfen.size());
    return true;
}

bool ImportDialog::AuszugLesen() {
    // Read as the command line reads a statement: a file beyond the limit is refused by its size.
    AuszugDatei datei = AuszugDateiLesen(StdPfad(datei_->text()));
    if (!datei.fehler.empty()) {
        CheckMessageDlg(this, MeldungsText(Qs(datei.fehler)), MeldungsTyp::Fehler, knopf::Ok);
        return false;
    }
    const std::string bytes = std::move(datei.bytes);
    // Reading the statement shows no steps; matching its lines against the file does, with a cancel.
    auto fortschritt = Fortschritt(this, QStringLiteral("Kontoauszug wird eingelesen..."),
                                   static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    const AuszugGeoeffnet geoeffnet = AuszugOeffnen(bytes, ini_);
    const std::optional<CsvLayout>& layout = geoeffnet.layout;
    const AuszugGelesen& g = geoeffnet.gelesen;
    if (!g.ok()) {
        fortschritt.reset();
        CheckMessageDlg(this, Qs(g.fehler), MeldungsTyp::Fehler, knopf::Ok);
        return false;
    }
    AuszugOptionen o;
    // The account is found by the statement's IBAN first, then taken from the default box; with
    // neither, nothing is prepared.
    o.konto = KontoNachIban(dm_, g.auszug.kontoIban);
    if (o.konto == 0) o.konto = konto_->currentIndex() >= 0 ? konto_->currentData().toInt() : 0;
    if (o.konto == 0) {
        fortschritt.reset();
        CheckMessageDlg(this,
                        QStringLiteral("Bitte legen Sie zuerst das Konto an, zu dem der Auszug gehört."),
                        MeldungsTyp::Fehler, knopf::Ok);
        return false;
    }
    if (ini_) o.regeln = KategorieregelnLesen(*ini_);
    if (fortschritt) {
        // At least 1, so a statement with no lines still gets a range with a real bar instead of
        // Qt's busy indicator for 0..0.
        fortschritt->setMaximum(static_cast<int>(std::max<std::size_t>(g.auszug.zeilen.size(), 1)));
        o.fortschritt = [&fortschritt](std::size_t n, std::size_t) {
            fortschritt->setValue(static_cast<int>(n));
            return !fortschritt->wasCanceled();
        };
    }
    std::vector<AuszugPosten> posten = AuszugVorbereiten(dm_, g.auszug, o);
    // The cancel state is read before the dialog is reset, since it cannot be asked afterwards.
    const bool abgebrochen = fortschritt && fortschritt->wasCanceled();
    fortschritt.reset();
    if (abgebrochen) {
        CheckMessageDlg(this, QString::fromUtf8(kImportAbgebrochen), MeldungsTyp::Information, knopf::Ok);
        reject();
        return false;
    }
    liste_->Leeren();
    std::size_t doppelt = 0, vorgemerkt = 0, ignoriert = 0;
    // A line no earlier booking and no rule fits is listed without a category, visibly, and waits
    // there for the user's choice; nothing is posted for it until then ("ignorieren" leaves it out).
    const bool ohneRubrikListen = bearbeiten_->isChecked();
    for (AuszugPosten& p : posten) {
        switch (p.status) {
        case Postenstatus::OhneRubrik:
            if (!ohneRubrikListen) {
                ++ignoriert;
                break;
            }
            [[fallthrough]];
        case Postenstatus::Neu:
            // Each entry keeps the booking, the statement line, the bank's amount and the account,
            // so the list can show the bank side and check it before posting.
            liste_->Hinzufuegen({p.satz, p.zeile.zeile, p.zeile.betrag, o.konto});
            break;
        // Lines already booked and lines already scheduled are only counted for the summary.
        case Postenstatus::Doppelt:
            ++doppelt;
            break;
        case Postenstatus::Vorgemerkt:
            ++vorgemerkt;
            break;
        }
    }
    // The layout's assignment is remembered only after the statement was read and prepared without
    // error.
    if (layout && ini_) ZuordnungMerken(*ini_, *layout);
    // The same sentence as the command line's: what was left out, or why nothing is there at all.
    const QString text =
        Qs(AuszugNichtUebernommenText(posten.size(), liste_->Anzahl(), doppelt, vorgemerkt, ignoriert));
    (liste_->Leer() ? leerText_ : hinweis_) = text;
    return true;
}

// ---- The import list -----------------------------------------------------------------------------

class TImportlistenModell final : public QAbstractTableModel {
public:
    // Holds references to the data store and the list, which must outlive the model; the header
    // texts and journal format are read once here.
    TImportlistenModell(const Datenspeicher& dm, const ImportListe& liste, QObject* parent)
        : QAbstractTableModel(parent), dm_(dm), liste_(liste), format_(JournalFormatVon(dm)),
          koepfe_(ImportlistenKoepfe(dm)) {
        Neu();
        positiv_ = QFarbe(FarbeAusEinstellung(dm.einstellungen.farbepositiv));
        negativ_ = QFarbe(FarbeAusEinstellung(dm.einstellungen.farbenegativ));
    }
    // Rebuilds the row map as 0, 1, ..., n-1 (list order) and, once a column was chosen, sorts it
    // by that column; the reset makes views drop every index they held.
    void Neu() {
        beginResetModel();
        reihe_.resize(liste_.Anzahl());
        // The map is rebuilt from scratch, so it always has exactly one view row per list entry.
        std::iota(reihe_.begin(), reihe_.end(), 0u);
        if (spalte_ >= 0) ImportlisteSortieren(dm_, liste_, reihe_, spalte_, absteigend_);
        endResetModel();
    }
    void Sortieren(int spalte, bool absteigend) {
        spalte_ = spalte;
        absteigend_ = absteigend;
        Neu();
    }
    /// After the entry at list position `pos` left the list.
    void Entfernt(int zeile) {
        // The row is announced and erased from the map, then every position behind the removed one
        // moves down by one to match the list closing its gap: {2,0,1} with row 1 removed
        // (position 0) becomes {1,0}.
        beginRemoveRows({}, zeile, zeile);
        const std::uint32_t pos = reihe_[static_cast<std::size_t>(zeile)];
        reihe_.erase(reihe_.begin() + zeile);
        for (std::uint32_t& r : reihe_)
            if (r > pos) --r;
        endRemoveRows();
    }
    // The whole row is reported changed, since an edit can touch any column.
    void Geaendert(int zeile) { emit dataChanged(index(zeile, 0), index(zeile, kImportSpalten - 1)); }
    // Maps a view row to the entry's position in the list; callers must read it before Entfernt
    // erases the row.
    [[nodiscard]] std::uint32_t Position(int zeile) const { return reihe_[static_cast<std::size_t>(zeile)]; }
    [[nodiscard]] const std::vector<std::uint32_t>& Reihe() const { return reihe_; }

    int rowCount(const QModelIndex& p = {}) const override {
        // A flat table: only the invisible root has rows and columns.
        return p.isValid() ? 0 : static_cast<int>(reihe_.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kImportSpalten; }
    QVariant data(const QModelIndex& i, int rolle) const override {
        if (!i.isValid() || i.row() >= rowCount()) return {};
        // The row is translated through the map, so sorting never moves entries in the list
        // itself.
        const ImportEintrag& e = liste_[reihe_[static_cast<std::size_t>(i.row())]];
        const buchungstyp& b = e.satz;
        // a line waiting for its category is marked where the category and the status stand
        const bool offen = e.OhneRubrik() && (i.column() == kSpalteStatus || i.column() == kSpalteRubrik);
        switch (rolle) {
        case Qt::DisplayRole:
            return Qs(ImportlistenText(dm_, format_, b, i.column()));
        case Qt::FontRole:
            if (offen) {
                QFont f;
                f.setBold(true);
                return f;
            }
            break;
        case Qt::ToolTipRole:
            if (e.bankbetrag) return Qs(AuszugsseiteText(dm_, *e.bankbetrag));
            break;
        case Qt::ForegroundRole:
            if (offen) return QColor(Qt::red);
            // Amount columns take the configured colors, with a negative amount in the negative
            // color and zero in the positive one.
            if (const auto w = ImportlistenBetrag(format_, b, i.column()))
                return *w < Betragssumme{} ? negativ_ : positiv_;
            break;
        case Qt::TextAlignmentRole:
            // Amount columns are right-aligned; other columns use the default alignment.
            if (ImportlistenBetrag(format_, b, i.column()))
                return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
            break;
        default:
            break;
        }
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int rolle) const override {
        if (o != Qt::Horizontal || rolle != Qt::DisplayRole || s < 0 || s >= kImportSpalten) return {};
        return Kopf(koepfe_[static_cast<std::size_t>(s)]);
    }

private:
    const Datenspeicher& dm_;
    const ImportListe& liste_;
    JournalFormat format_;
    std::vector<std::string> koepfe_;
    // reihe_[row] is the list position shown in that row.
    std::vector<std::uint32_t> reihe_;
    // -1 means no column was chosen, and the list order is shown unsorted.
    int spalte_ = -1;
    bool absteigend_ = false;
    QColor positiv_, negativ_;
};

ImportListeDialog::ImportListeDialog(Datenspeicher& dm, ImportListe& liste, IniDatei* ini,
                                     IRueckfragen& fragen, ImportEditor editor, const QString& hinweis,
                                     QWidget* parent)
    : QDialog(parent), dm_(dm), liste_(liste), ini_(ini), fragen_(fragen), editor_(std::move(editor)) {
    setObjectName(QStringLiteral("ImportListeDlg"));
    setWindowTitle(QStringLiteral("Importierte Buchungen"));
    setSizeGripEnabled(true);
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    modell_ = new TImportlistenModell(dm_, liste_, this);
    tabelle_ = Tabellenansicht(modell_, QAbstractItemView::SingleSelection, "ImportListView");
    tabelle_->horizontalHeader()->setHighlightSections(false);
    // The filter turns Return/Enter into "Bearbeiten" and Delete into "Löschen" while the table
    // has the focus.
    tabelle_->installEventFilter(this);
    links->addWidget(tabelle_, 1);
    if (!hinweis.isEmpty()) {
        auto* h = new QLabel(hinweis);
        h->setObjectName(QStringLiteral("HinweisLabel"));
        h->setWordWrap(true);
        links->addWidget(h);
    }
    offen_ = new QLabel;
    offen_->setObjectName(QStringLiteral("OffenLabel"));
    offen_->setWordWrap(true);
    // The red palette marks the note about lines without a category.
    QPalette rot = offen_->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    offen_->setPalette(rot);
    links->addWidget(offen_);
    haupt->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    // Builds a side button wired to a member slot; autoDefault is off so Return in the table does
    // not press a button.
    auto knopf = [&](const char* text, const char* name, void (ImportListeDialog::*slot)()) {
        auto* k = new QPushButton(QString::fromUtf8(text));
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, slot);
        rechts->addWidget(k);
        return k;
    };
    bearbeiten_ = knopf("&Bearbeiten", "BearbeitenBtn", &ImportListeDialog::BearbeitenBtnClick);
    loeschen_ = knopf("&Löschen", "LoeschenBtn", &ImportListeDialog::LoeschenBtnClick);
    ausfuehren_ = knopf("&Ausführen", "AusfuehrenBtn", &ImportListeDialog::AusfuehrenBtnClick);
    alle_ = knopf("Alle A&usführen", "AlleBtn", &ImportListeDialog::AlleAusfuehrenBtnClick);
    drucken_ = knopf("&Drucken", "DruckenBtn", &ImportListeDialog::DruckenBtnClick);
    rechts->addStretch();
    beenden_ = new QPushButton(QStringLiteral("B&eenden"));
    beenden_->setObjectName(QStringLiteral("BeendenBtn"));
    beenden_->setAutoDefault(false);
    // "Beenden" rejects the dialog, which passes through done() and its question about remaining
    // entries.
    connect(beenden_, &QPushButton::clicked, this, &QDialog::reject);
    rechts->addWidget(beenden_);
    haupt->addLayout(rechts);

    connect(tabelle_, &QTableView::doubleClicked, this, [this] { BearbeitenBtnClick(); });
    connect(tabelle_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ImportListeDialog::SpalteGeklickt);
    // Every change of the current row updates which buttons are enabled.
    connect(tabelle_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ZustandAnzeigen(); });

    // The order and the column widths as the user left them.
    const std::string a = kImportlisteAbschnitt;
    // "Sortierung 1" is the 1-based sort column and "Sortierung 2" is 2 for descending; 1 and 1
    // are the defaults.
    const int s1 = ini_ ? ini_->LeseGanz(a, "Sortierung 1", 1) : 1;
    const int s2 = ini_ ? ini_->LeseGanz(a, "Sortierung 2", 1) : 1;
    // The saved order is replayed by clicking the header: once for ascending, twice for
    // descending. With 4 and 2, column 3 is clicked twice; with 1 and 1, nothing is sorted and the
    // list order stays.
    if (s1 >= 1 && s1 <= kImportSpalten && (s1 > 1 || s2 == 2)) {
        SpalteGeklickt(s1 - 1);
        if (s2 == 2) SpalteGeklickt(s1 - 1);
    }
    const auto muster = ImportSpaltenmuster();
    std::vector<bool> gespeichert(kImportSpalten, false);
    // Columns not used with the current master data are hidden and keep no width.
    for (int s = 0; s < kImportSpalten; ++s) {
        if (!ImportspalteSichtbar(dm_, s)) {
            tabelle_->setColumnHidden(s, true);
            continue;
        }
        // A saved width wins; otherwise a sample text from the pattern sizes the column, and a
        // column with neither is left to content sizing below.
        const int breite = ini_ ? ini_->LeseGanz(a, "Spalte " + std::to_string(s), -1) : -1;
        const char* m = muster[static_cast<std::size_t>(s)];
        if (breite > 0) {
            tabelle_->setColumnWidth(s, breite);
            gespeichert[static_cast<std::size_t>(s)] = true;
        } else if (*m) {
            tabelle_->setColumnWidth(s, tabelle_->fontMetrics().horizontalAdvance(QString::fromUtf8(m)) + 8);
            gespeichert[static_cast<std::size_t>(s)] = true;
        }
    }
    // Columns already given a width are exempted; the rest are sized from their content.
    SpaltenNachInhalt(
        tabelle_, [&](int s) { return gespeichert[static_cast<std::size_t>(s)]; }, 60, 260);
    // "ohne Rubrik" is shown in bold: never cut, whatever width was saved
    QFont fett = tabelle_->font();
    fett.setBold(true);
    const int status = QFontMetrics(fett).horizontalAdvance(QStringLiteral(" ohne Rubrik ")) + 12;
    // The status column is widened to fit the bold text, but a wider saved width is kept.
    tabelle_->setColumnWidth(kSpalteStatus, std::max(tabelle_->columnWidth(kSpalteStatus), status));
    resize(980, 520);
    // The first row is selected, or none when the list is empty.
    Waehlen(0);
}

ImportListeDialog::~ImportListeDialog() = default;

int ImportListeDialog::Zeilen() const {
    return modell_->rowCount();
}

QString ImportListeDialog::Zelltext(int zeile, int spalte) const {
    return modell_->data(modell_->index(zeile, spalte), Qt::DisplayRole).toString();
}

int ImportListeDialog::Aktuell() const {
    const QModelIndex i = tabelle_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ImportListeDialog::Waehlen(int zeile) {
    // A row past the end selects the last row; -1, or an empty list, clears the selection.
    if (zeile >= Zeilen()) zeile = Zeilen() - 1;
    if (zeile >= 0) tabelle_->selectRow(zeile);
    tabelle_->setCurrentIndex(zeile >= 0 ? modell_->index(zeile, 0) : QModelIndex());
    ZustandAnzeigen();
}

void ImportListeDialog::ZustandAnzeigen() {
    const bool auswahl = Aktuell() >= 0;
    // A write-protected data store still allows editing, deleting and printing, but not posting.
    const bool schreiben = !dm_.schreibgeschuetzt;
    bearbeiten_->setEnabled(auswahl);
    loeschen_->setEnabled(auswahl);
    ausfuehren_->setEnabled(auswahl && schreiben);
    alle_->setEnabled(Zeilen() > 0 && schreiben);
    drucken_->setEnabled(Zeilen() > 0);
    // Counts every list entry without a category, not only visible rows; the red note shows only
    // when there is at least one.
    const auto offen =
        std::count_if(liste_.begin(), liste_.end(), [](const ImportEintrag& e) { return e.OhneRubrik(); });
    offen_->setText(offen == 1 ? QStringLiteral("1 Zeile ohne Rubrik: sie wird nicht gebucht, bis Sie mit "
                                                "\"Bearbeiten\" eine Rubrik wählen.")
                               : QStringLiteral("%1 Zeilen ohne Rubrik: sie werden nicht gebucht, bis Sie "
                                                "mit \"Bearbeiten\" eine Rubrik wählen.")
                                     .arg(offen));
    offen_->setVisible(offen > 0);
}

void ImportListeDialog::SpeicherErschoepft() {
    CheckMessageDlg(this, MeldungsText(QString::fromUtf8(kSpeicherErschoepft)), MeldungsTyp::Fehler,
                    knopf::Ok);
}

void ImportListeDialog::Entfernen(int zeile) {
    // The list position is read before the model erases the row, then the entry leaves the model
    // and the list; the selection stays on the same row number, which is now the next entry or the
    // last one.
    const std::uint32_t pos = modell_->Position(zeile);
    modell_->Entfernt(zeile);
    liste_.Entfernen(pos);
    Waehlen(zeile);
}

void ImportListeDialog::BearbeitenBtnClick() {
    const int zeile = Aktuell();
    if (zeile < 0 || !editor_) return;
    ImportEintrag& eintrag = liste_[modell_->Position(zeile)];
    buchungstyp& satz = eintrag.satz;
    // The editor works on a copy, so cancelling it leaves the entry unchanged.
    buchungstyp kopie = satz;
    // The entry itself is passed only for bank lines; ordinary entries get nullptr.
    if (!editor_(kopie, nullptr, eintrag.bankbetrag ? &eintrag : nullptr)) return;
    satz = kopie;
    // The texts are offered again in the booking dialog, as if typed there.
    if (!satz.buchungstext.empty()) dm_.buchungstexte.insert(satz.buchungstext.str());
    if (!satz.bemerkung.empty()) dm_.bemerkungen.insert(satz.bemerkung.str());
    modell_->Geaendert(zeile);
    ZustandAnzeigen();
}

void ImportListeDialog::LoeschenBtnClick() {
    const int zeile = Aktuell();
    if (zeile < 0) return;
    if (CheckMessageDlg(this, QStringLiteral("Soll Importbuchung wirklich gelöscht werden?"),
                        MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein) != mrJa)
        return;
    Entfernen(zeile);
}

void ImportListeDialog::AusfuehrenBtnClick() {
    const int zeile = Aktuell();
    // Write protection is checked again, since Return or a double-click does not go through the
    // disabled button.
    if (zeile < 0 || dm_.schreibgeschuetzt) return;
    const ImportEintrag& e = liste_[modell_->Position(zeile)];
    // An entry without a category is never posted; the user is told to choose a category first.
    if (e.OhneRubrik()) {
        CheckMessageDlg(this, MeldungsText(QString::fromUtf8(kOhneRubrikNichtBuchen)),
                        MeldungsTyp::Information, knopf::Ok);
        return;
    }
    // A bank line keeps its side, whatever was done to the entry.
    if (e.bankbetrag)
        if (const std::string grund = AuszugszuordnungPruefen(dm_, e.satz, e.bankkonto, *e.bankbetrag);
            !grund.empty()) {
            CheckMessageDlg(this, MeldungsText(Qs(grund)), MeldungsTyp::Fehler, knopf::Ok);
            return;
        }
    try {
        // the bank's texts are posted as the bank wrote them, as the command line does
        if (!ImportBuchen(dm_, fragen_, e.satz, nullptr, !e.bankbetrag)) return;
    } catch (const std::bad_alloc&) {
        // Running out of memory while posting leaves the entry in the list and reports it.
        SpeicherErschoepft();
        return;
    }
    // Records that something was posted in this dialog.
    gebucht_ = true;
    Entfernen(zeile);
}

void ImportListeDialog::AlleAusfuehrenBtnClick() {
    if (liste_.Leer() || dm_.schreibgeschuetzt) return;
    // In the list's order; an entry whose posting was declined leaves the list as well, one
    // without a category stays for the user's choice.
    ImportGebucht g;
    try {
        // A posting that runs out of memory leaves the list as it was at the point of failure,
        // with the model not yet rebuilt.
        g = ImportAlleBuchen(dm_, fragen_, liste_);
    } catch (const std::bad_alloc&) {
        SpeicherErschoepft();
        return;
    }
    // Counts ordinary and scheduled bookings alike as posted.
    if (g.buchungen + g.terminbuchungen > 0) gebucht_ = true;
    // The list changed behind the model, so the row map is rebuilt from scratch.
    modell_->Neu();
    // Entries left open get the first row selected; otherwise nothing is selected.
    Waehlen(g.offen > 0 ? 0 : -1);
}

void ImportListeDialog::DruckenBtnClick() {
    if (liste_.Leer()) return;
    // The report gets the row map, so it prints in the order shown on screen.
    TImportlistenDruck bericht(dm_, liste_, modell_->Reihe());
    DruckenAusFenster(this, bericht, QStringLiteral("Importierte Buchungen"), dm_, kSlotImportliste, ini_,
                      [this] { dm_.NebenaenderungMelden(); });
}

void ImportListeDialog::SpalteGeklickt(int spalte) {
    QHeaderView* kopf = tabelle_->horizontalHeader();
    // The header's properties keep the 1-based sorted column (0 before any click) and the
    // direction. Clicking the same column again flips the direction; another column starts
    // ascending: column 2 three times gives ascending, descending, ascending.
    const bool absteigend =
        kopf->property("spalte").toInt() == spalte + 1 && !kopf->property("absteigend").toBool();
    kopf->setProperty("spalte", spalte + 1);
    kopf->setProperty("absteigend", absteigend);
    kopf->setSortIndicator(spalte, absteigend ? Qt::DescendingOrder : Qt::AscendingOrder);
    modell_->Sortieren(spalte, absteigend);
    // After sorting, the first row is selected.
    Waehlen(0);
}

void ImportListeDialog::done(int r) {
    // With entries left the user must confirm; schliessen_ makes sure the question is asked only
    // once, even if done() runs again.
    if (!schliessen_ && !liste_.Leer() &&
        CheckMessageDlg(
            this,
            MeldungsText(QStringLiteral("Es existieren noch Buchungen in der Liste\rTrotzdem beenden?")),
            MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein) != mrJa)
        return;
    schliessen_ = true;
    if (ini_) {
        const std::string a = kImportlisteAbschnitt;
        QHeaderView* kopf = tabelle_->horizontalHeader();
        // The column is saved 1-based, at least 1, so an unsorted list stores 1 and 1, which the
        // constructor reads as "no sort".
        ini_->SchreibeGanz(a, "Sortierung 1", std::max(1, kopf->property("spalte").toInt()));
        ini_->SchreibeGanz(a, "Sortierung 2", kopf->property("absteigend").toBool() ? 2 : 1);
        // Only visible columns store their width; hidden ones keep whatever was saved before.
        for (int s = 0; s < kImportSpalten; ++s)
            if (!tabelle_->isColumnHidden(s))
                ini_->SchreibeGanz(a, "Spalte " + std::to_string(s), tabelle_->columnWidth(s));
    }
    QDialog::done(r);
}

bool ImportListeDialog::eventFilter(QObject* o, QEvent* e) {
    if (o == tabelle_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Both Return keys edit the current entry and are consumed, so they do not reach the
        // table.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BearbeitenBtnClick();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            LoeschenBtnClick();
            return true;
        }
    }
    // Every other event goes through the dialog's normal handling.
    return QDialog::eventFilter(o, e);
}

} // namespace kontorix::gui

/*
 * Builds the program-settings dialog from three tabs and reads the edited settings back. The
 * constructor builds each tab in turn. The build functions fill the member pointers and the map of
 * check boxes that Auswahl later reads. The check-box pages come from the shared switch table,
 * filtered by page number, while the General and Display tabs add radio groups, a backup count and
 * folder, and colour pickers. Choosing a design recolours only this window, through the preview
 * scheme that showEvent also applies.
 */
#include "gui/shell/programmeinstellungen.h"

#include "gui/shell/design.h"
#include "gui/shell/hilfe.h"
#include "gui/shell/texte.h"
#include "shell/optionen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kontorix::gui {

namespace {

// The swatches of the colour pickers: the sixteen basic colours (settings colours, 0x00BBGGRR).
constexpr std::int32_t kGrundfarben[] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// Paints a 44×14 swatch of a settings colour for the pickers; the outline is drawn at 43×13 so
// that its one-pixel grey border stays inside the pixmap.
QIcon Farbfeld(std::int32_t farbe) {
    QPixmap bild(44, 14);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(QFarbe(FarbeAusEinstellung(farbe)));
    p.drawRect(0, 0, 43, 13);
    return QIcon(bild);
}

// Builds a titled radio group whose button ids are the indexes of texte, laid out row by row in
// spalten columns: four texts in two columns land at (0,0), (0,1), (1,0) and (1,1). The group is
// returned through gruppe and is owned by the box. A gewaehlt outside the range checks no button,
// so checkedId() then gives -1.
QGroupBox* Radiogruppe(QWidget* parent, const char* name, const QString& titel, const QStringList& texte,
                       QButtonGroup*& gruppe, int gewaehlt, int spalten = 1) {
    auto* box = new QGroupBox(titel, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* raster = new QGridLayout(box);
    gruppe = new QButtonGroup(box);
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new QRadioButton(texte[i], box);
        r->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
        gruppe->addButton(r, i);
        raster->addWidget(r, i / spalten, i % spalten);
    }
    if (QAbstractButton* b = gruppe->button(gewaehlt)) b->setChecked(true);
    return box;
}

} // namespace

ProgrammeinstellungenDialog::ProgrammeinstellungenDialog(const init_daten& einstellungen, bool dateiOffen,
                                                         QWidget* parent)
    : QDialog(parent), einstellungen_(einstellungen), dateiOffen_(dateiOffen),
      vorschau_(AktuellesFarbschema()) {
    setObjectName(QStringLiteral("EinstellungDlg"));
    setWindowTitle(QStringLiteral("Programmeinstellungen"));

    // The pages are built here, before any call to Auswahl, because they create every control it
    // reads.
    reiter_ = new QTabWidget(this);
    reiter_->setObjectName(QStringLiteral("Reiter"));
    reiter_->addTab(SeiteAllgemein(), QStringLiteral("Allgemein"));
    reiter_->addTab(SeiteBuchen(), QStringLiteral("Buchen"));
    reiter_->addTab(SeiteAnzeige(), QStringLiteral("Anzeige"));

    hinweis_ = new QLabel(QString::fromUtf8(kOptionenHinweis), this);
    hinweis_->setObjectName(QStringLiteral("HinweisLabel"));
    hinweis_->setVisible(dateiOffen_);

    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBtn"));
    ok->setDefault(true);
    QPushButton* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("AbbrechenBtn"));
    QPushButton* hilfe = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [this] { HilfeZeigen(this, 601); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(reiter_, 1);
    layout->addWidget(hinweis_);
    layout->addWidget(knoepfe);
}

// Builds one tab from the switch table. Each entry whose seite matches becomes a check box,
// initialised from the init_daten member it points to, with a bold heading before it and an
// indented note after it when the entry has them. Each box is stored under the entry's name in
// schalter_, where a later entry with the same name replaces the earlier one. An optional widget
// goes below the boxes, and the closing stretch keeps everything at the top.
QWidget* ProgrammeinstellungenDialog::Schalterseite(int seite, QWidget* unten) {
    auto* blatt = new QWidget(this);
    auto* spalte = new QVBoxLayout(blatt);
    spalte->setContentsMargins(14, 12, 14, 12);
    spalte->setSpacing(6);
    for (const Optionsschalter& s : Optionsschaltertabelle()) {
        if (s.seite != seite) continue;
        if (s.ueberschrift) {
            auto* kopf = new QLabel(QString::fromUtf8(s.ueberschrift), blatt);
            QFont f = kopf->font();
            f.setBold(true);
            kopf->setFont(f);
            spalte->addSpacing(8);
            spalte->addWidget(kopf);
        }
        // The quarters switch takes its text from QuartaleText, which depends on whether a file is
        // open, instead of the table's fixed text.
        const bool quartale = s.feld == &init_daten::quartale;
        auto* box = new QCheckBox(QString::fromUtf8(quartale ? QuartaleText(dateiOffen_) : s.text), blatt);
        box->setObjectName(QString::fromLatin1(s.name));
        box->setChecked(einstellungen_.*s.feld);
        schalter_[s.name] = box;
        spalte->addWidget(box);
        if (s.anmerkung) {
            auto* notiz = new QLabel(QString::fromUtf8(s.anmerkung), blatt);
            notiz->setContentsMargins(24, 0, 0, 0);
            spalte->addWidget(notiz);
        }
    }
    if (unten) {
        spalte->addSpacing(8);
        spalte->addWidget(unten);
    }
    spalte->addStretch(1);
    return blatt;
}

// On Windows only calc.exe on the search path is looked for. Elsewhere two passes run over the
// table: the first tries only entries whose desktop name appears in the upper-cased,
// colon-separated XDG_CURRENT_DESKTOP, the second only the unnamed entries, in order. With
// "ubuntu:GNOME" the first pass matches GNOME and looks for gnome-calculator; if that is absent,
// the second pass tries gnome-calculator, kcalc, mate-calc and so on, and the first one found
// wins. No match gives an empty string.
QString Systemrechner() {
#ifdef Q_OS_WIN
    return QStandardPaths::findExecutable(QStringLiteral("calc.exe"));
#else
    // The desktop's own calculator first, then any other that is there.
    struct Rechner {
        const char* arbeitsumgebung;
        const char* programm;
    };
    static constexpr Rechner kRechner[] = {{"KDE", "kcalc"},
                                           {"GNOME", "gnome-calculator"},
                                           {"UNITY", "gnome-calculator"},
                                           {"MATE", "mate-calc"},
                                           {"XFCE", "galculator"},
                                           {"LXQT", "qalculate-qt"},
                                           {"", "gnome-calculator"},
                                           {"", "kcalc"},
                                           {"", "mate-calc"},
                                           {"", "galculator"},
                                           {"", "qalculate-gtk"},
                                           {"", "qalculate-qt"},
                                           {"", "xcalc"}};
    const QString umgebung = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
    for (const bool eigene : {true, false})
        for (const Rechner& r : kRechner) {
            const QString a = QString::fromLatin1(r.arbeitsumgebung);
            if (eigene != !a.isEmpty() || (eigene && !umgebung.split(QLatin1Char(':')).contains(a))) continue;
            const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(r.programm));
            if (!pfad.isEmpty()) return pfad;
        }
    return {};
#endif
}

// The caption shows the found program's file name, so building it runs the same search as
// Systemrechner.
QString SystemrechnerBeschriftung() {
#ifdef Q_OS_WIN
    return QStringLiteral("&Windows-Rechner");
#else
    const QString pfad = Systemrechner();
    if (pfad.isEmpty()) return QStringLiteral("&Rechner der Arbeitsumgebung (keiner installiert)");
    return QStringLiteral("&Rechner der Arbeitsumgebung (%1)").arg(QFileInfo(pfad).fileName());
#endif
}

// Builds the General tab: its page-0 switches, with the calculator choice and the backup settings
// beneath them. Any rechnertyp other than 0 selects the second calculator button.
QWidget* ProgrammeinstellungenDialog::SeiteAllgemein() {
    QGroupBox* rechner = Radiogruppe(this, "RechnerGruppe", QStringLiteral("Rechner"),
                                     {QStringLiteral("&Interner Rechner"), SystemrechnerBeschriftung()},
                                     rechner_, einstellungen_.rechnertyp == 0 ? 0 : 1, 2);
    // Backups kept before each save: how many, and where (empty: "Sicherungen" beside the file).
    auto* sicherungen = new QGroupBox(QStringLiteral("Sicherungen vor jedem Speichern"), this);
    sicherungen->setObjectName(QStringLiteral("SicherungenGruppe"));
    sicherungen_ = new QSpinBox(sicherungen);
    sicherungen_->setObjectName(QStringLiteral("SicherungenAnzahl"));
    sicherungen_->setRange(0, 999);
    sicherungen_->setSpecialValueText(QStringLiteral("keine"));
    // Out-of-range counts are clamped for display: 1500 shows as 999 and a negative count as
    // "keine" (0). Auswahl then writes the clamped value back.
    sicherungen_->setValue(std::clamp(einstellungen_.sicherungen, 0, 999));
    sicherungsordner_ = new QLineEdit(Qs(einstellungen_.sicherungsordner), sicherungen);
    sicherungsordner_->setObjectName(QStringLiteral("SicherungenOrdner"));
    sicherungsordner_->setPlaceholderText(QStringLiteral("Ordner \"Sicherungen\" neben der Datei"));
    auto* form = new QFormLayout(sicherungen);
    form->addRow(QStringLiteral("&Anzahl aufbewahren:"), sicherungen_);
    form->addRow(QStringLiteral("&Ordner:"), sicherungsordner_);
    auto* unten = new QWidget(this);
    auto* spalte = new QVBoxLayout(unten);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(rechner);
    spalte->addWidget(sicherungen);
    return Schalterseite(0, unten);
}

QWidget* ProgrammeinstellungenDialog::SeiteBuchen() {
    return Schalterseite(1, nullptr);
}

// Builds a colour combo box whose items show swatches and carry the colour as item data, so
// findData selects the item for farbe. A colour that is not one of the sixteen is appended as a
// seventeenth item, so confirming the dialog keeps it.
QComboBox* ProgrammeinstellungenDialog::Farbwahl(const char* name, std::int32_t farbe) {
    auto* wahl = new QComboBox(this);
    wahl->setObjectName(QString::fromLatin1(name));
    wahl->setIconSize(QSize(44, 14));
    bool gefunden = false;
    for (std::int32_t f : kGrundfarben) {
        wahl->addItem(Farbfeld(f), QString(), f);
        gefunden = gefunden || f == farbe;
    }
    // A colour set by hand in the settings file stays choosable.
    if (!gefunden) wahl->addItem(Farbfeld(farbe), QString(), farbe);
    wahl->setCurrentIndex(wahl->findData(farbe));
    return wahl;
}

// Builds the Display tab. The list colour picker is created but hidden, and Auswahl never reads
// it, so farbeliste passes through unchanged.
QWidget* ProgrammeinstellungenDialog::SeiteAnzeige() {
    auto* blatt = new QWidget(this);
    positiv_ = Farbwahl("PositivFarbe", einstellungen_.farbepositiv);
    negativ_ = Farbwahl("NegativFarbe", einstellungen_.farbenegativ);
    liste_ = Farbwahl("ListeFarbe", einstellungen_.farbeliste);
    auto* farben = new QFormLayout;
    farben->addRow(QStringLiteral("&Positive Zahlenwerte:"), positiv_);
    farben->addRow(QStringLiteral("&Negative Zahlenwerte:"), negativ_);
    auto* listeText = new QLabel(QStringLiteral("&Listenhintergrund:"), blatt);
    listeText->setBuddy(liste_);
    farben->addRow(listeText, liste_);
    // Shown by the settings only: the list colour follows the design.
    listeText->hide();
    liste_->hide();

    // Design buttons use the scheme number as their id, so checkedId() is the value stored in
    // design.
    QStringList designs;
    for (int nr = 0; nr < kAnzahlFarbschemata; ++nr)
        designs << Qs(std::string(FarbschemaOptionsname(nr)));
    QGroupBox* design = Radiogruppe(blatt, "DesignGruppe", QStringLiteral("&Design"), designs, design_,
                                    einstellungen_.design);
    // idClicked fires only on user clicks, so the initial check triggers no preview.
    connect(design_, &QButtonGroup::idClicked, this, &ProgrammeinstellungenDialog::DesignGewaehlt);
    tabulatorGruppe_ = Radiogruppe(
        blatt, "TabulatorGruppe", QStringLiteral("&Tabulatorposition"),
        {QStringLiteral("Links"), QStringLiteral("Oben"), QStringLiteral("Rechts"), QStringLiteral("Unten")},
        tabulator_, einstellungen_.tabalign);
    // While a file is open the tab position cannot be chosen here, and Auswahl keeps the stored
    // value.
    tabulatorGruppe_->setVisible(!dateiOffen_);

    auto* gruppen = new QHBoxLayout;
    gruppen->addWidget(design, 1);
    gruppen->addWidget(tabulatorGruppe_, 1, Qt::AlignTop);
    auto* spalte = new QVBoxLayout(blatt);
    spalte->setContentsMargins(14, 12, 14, 12);
    spalte->addLayout(farben);
    spalte->addSpacing(8);
    spalte->addLayout(gruppen);
    spalte->addStretch(1);
    return blatt;
}

void ProgrammeinstellungenDialog::DesignGewaehlt(int nr) {
    // A preview on this window only; the main window changes on OK.
    std::int32_t liste = 0;
    // A scheme number that FarbschemaSetzen rejects leaves the preview as it was; the list colour
    // it returns is not used here.
    if (!kontorix::FarbschemaSetzen(nr, vorschau_, liste)) return;
    DialogFarbenAnwenden(this, vorschau_);
}

// Applies the preview before the first paint, so the dialog opens in the scheme that was current
// when it was built.
void ProgrammeinstellungenDialog::showEvent(QShowEvent* e) {
    DialogFarbenAnwenden(this, vorschau_);
    QDialog::showEvent(e);
}

// Starts from the copy, so settings without a control pass through. Every table entry is read with
// at(), so each one needs a box built by page 0 or 1. A design or tab group with no button checked
// (id -1) keeps the stored value, and the trimmed folder means blanks alone give an empty folder.
init_daten ProgrammeinstellungenDialog::Auswahl() const {
    init_daten e = einstellungen_;
    for (const Optionsschalter& s : Optionsschaltertabelle())
        e.*s.feld = schalter_.at(s.name)->isChecked();
    e.rechnertyp = rechner_->checkedId() == 1 ? 1 : 0;
    e.farbepositiv = positiv_->currentData().toInt();
    e.farbenegativ = negativ_->currentData().toInt();
    if (design_->checkedId() >= 0) e.design = design_->checkedId();
    if (!dateiOffen_ && tabulator_->checkedId() >= 0) e.tabalign = tabulator_->checkedId();
    e.sicherungen = sicherungen_->value();
    e.sicherungsordner = Std(sicherungsordner_->text().trimmed());
    return e;
}

} // namespace kontorix::gui

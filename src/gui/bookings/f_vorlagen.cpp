/*
 * Shows the templates of DatModul as one level of rows under a bold root row, takes button states
 * and the hint from the core's VorlagenZustand, and hands new, edit, copy, delete, move and print
 * to core functions. After each change it rebuilds the tree and selects the template again by its
 * number. One class serves as the main window's management tab and as a modal picker; the
 * Verwendung given at construction decides whether Return, double-click and the take and cancel
 * buttons take a template or edit it. Column widths and the picker's size go to the "Vorlagen"
 * section of the settings file: they are read in Umgebung, and written when a width changes and
 * when the dialog closes.
 */
#include "gui/bookings/f_vorlagen.h"

#include "bookings/buchungdialog.h"
#include "bookings/journal.h"
#include "bookings/vorlagen.h"
#include "data/inidatei.h"
#include "gui/app/main_form.h"
#include "gui/bookings/f_buchungdaten.h"
#include "gui/bookings/f_vorlageneu.h"
#include "gui/data/file_menu_handler.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/printpreview.h"
#include "gui/shell/checkmessage.h"
#include "gui/shell/design.h"
#include "gui/shell/texte.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kontorix::gui {

namespace {
constexpr const char* kAbschnitt = "Vorlagen";

// The settings file of the main window the picker was opened from (directly or through a dialog).
IniDatei* Einstellungsdatei(QWidget* fenster) {
    // Walks up the parent chain, so a picker opened from a dialog inside the main window still
    // finds its settings; with no main window among the ancestors it gives null, and then no
    // widths or size are read or stored.
    for (QWidget* w = fenster; w; w = w->parentWidget())
        if (auto* m = qobject_cast<TFormMain*>(w)) return &m->Einstellungsdatei();
    return nullptr;
}
// Settings key per column, e.g. column 3 gives "Spalte 3".
std::string Spaltenschluessel(int spalte) {
    return "Spalte " + std::to_string(spalte);
}
} // namespace

TVorlagenPlanDlg::TVorlagenPlanDlg(DatModul& dm, QWidget* parent, Verwendung verwendung)
    : QDialog(parent), dm_(dm), verwendung_(verwendung) {
    setObjectName(QStringLiteral("VorlagenPlanDlg"));
    setWindowTitle(QStringLiteral("Vorlage auswählen"));

    QStringList koepfe;
    for (const char* k : kVorlagenKoepfe)
        koepfe << QString::fromUtf8(k);
    modell_ = new TBaumModell(koepfe, this);
    // Column 2 is also the only column that Aktualisieren colours by sign.
    modell_->RechtsbuendigSetzen({2});
    baum_ = new QTreeView;
    baum_->setObjectName(QStringLiteral("TreeList1"));
    baum_->setModel(modell_);
    baum_->setAlternatingRowColors(true);
    baum_->setSelectionMode(QAbstractItemView::SingleSelection);
    baum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    baum_->setUniformRowHeights(true);
    baum_->setContextMenuPolicy(Qt::CustomContextMenu);
    baum_->installEventFilter(this);
    baum_->header()->setStretchLastSection(true);
    // baut_ holds back the button update while the rows are refilled or the selection is set from
    // code; Auswaehlen updates the buttons once at its end.
    connect(baum_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!baut_) ZustandAktualisieren();
    });
    connect(baum_, &QTreeView::doubleClicked, this, &TVorlagenPlanDlg::TreeList1DblClick);
    // Each width the user drags is stored at once; the baut_ guard keeps EinstellungenLesen from
    // writing every width back while it applies them.
    connect(baum_->header(), &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
        if (!baut_ && ini_) ini_->SchreibeGanz(kAbschnitt, Spaltenschluessel(spalte), breite);
    });

    neu_ = StammKnopf("&Neu", "EinfgBtn");
    bearbeiten_ = StammKnopf("B&earbeiten", "BearbeitenBtn");
    kopieren_ = StammKnopf("&Kopieren", "CopyBtn");
    loeschen_ = StammKnopf("&Löschen", "LoeschenBtn");
    drucken_ = StammKnopf("Dr&ucken", "DruckBtn");
    uebernehmen_ = StammKnopf("&Übernehmen", "UebernahmeBtn");
    abbrechen_ = StammKnopf("Abbre&chen", "AbbrechenBtn");
    nachOben_ = PfeilKnopf(Qt::UpArrow, "NachObenBtn");
    nachUnten_ = PfeilKnopf(Qt::DownArrow, "NachUntenBtn");
    // The take button keeps autoDefault, so in the picker Return does not move to another button
    // that happened to have focus.
    for (QPushButton* k : {neu_, bearbeiten_, kopieren_, loeschen_, drucken_, abbrechen_})
        k->setAutoDefault(false);
    connect(neu_, &QPushButton::clicked, this, &TVorlagenPlanDlg::EinfgBtnClick);
    connect(bearbeiten_, &QPushButton::clicked, this, &TVorlagenPlanDlg::BearbeitenBtnClick);
    connect(kopieren_, &QPushButton::clicked, this, &TVorlagenPlanDlg::CopyBtnClick);
    connect(loeschen_, &QPushButton::clicked, this, &TVorlagenPlanDlg::LoeschenBtnClick);
    connect(drucken_, &QPushButton::clicked, this, &TVorlagenPlanDlg::DruckBtnClick);
    connect(nachOben_, &QToolButton::clicked, this, &TVorlagenPlanDlg::NachObenBtnClick);
    connect(nachUnten_, &QToolButton::clicked, this, &TVorlagenPlanDlg::NachUntenBtnClick);
    connect(uebernehmen_, &QPushButton::clicked, this, &TVorlagenPlanDlg::UebernahmeBtnClick);
    connect(abbrechen_, &QPushButton::clicked, this, &TVorlagenPlanDlg::AbbrechenBtnClick);
    // Taking and cancelling belong to the picker; in the main window's tab there is nothing to return to.
    const bool auswahl = verwendung_ == Verwendung::Auswahl;
    uebernehmen_->setVisible(auswahl);
    abbrechen_->setVisible(auswahl);
    uebernehmen_->setDefault(auswahl);

    menue_ = new QMenu(this);
    menue_->addAction(QStringLiteral("Bearbeiten"), this, &TVorlagenPlanDlg::BearbeitenBtnClick);
    menue_->addAction(QStringLiteral("Neu"), this, &TVorlagenPlanDlg::EinfgBtnClick);
    menue_->addAction(QStringLiteral("Löschen"), this, &TVorlagenPlanDlg::LoeschenBtnClick);
    // The actions are found by their order of insertion (0 edit, 1 new, 2 delete); each copies its
    // button's enabled state at the moment the menu opens, so reordering the addAction calls above
    // would mismatch them.
    connect(baum_, &QTreeView::customContextMenuRequested, this, [this](const QPoint& p) {
        const QList<QAction*> a = menue_->actions();
        a[0]->setEnabled(bearbeiten_->isEnabled());
        a[1]->setEnabled(neu_->isEnabled());
        a[2]->setEnabled(loeschen_->isEnabled());
        menue_->popup(baum_->viewport()->mapToGlobal(p));
    });

    hinweis_ = new QLabel;
    hinweis_->setObjectName(QStringLiteral("Hinweis"));

    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* k : {neu_, bearbeiten_, kopieren_, loeschen_})
        knoepfe->addWidget(k);
    auto* pfeile = new QHBoxLayout;
    pfeile->addWidget(nachOben_);
    pfeile->addWidget(nachUnten_);
    knoepfe->addLayout(pfeile);
    knoepfe->addWidget(drucken_);
    knoepfe->addStretch();
    knoepfe->addWidget(uebernehmen_);
    knoepfe->addWidget(abbrechen_);
    auto* oben = new QHBoxLayout;
    oben->addWidget(baum_, 1);
    oben->addLayout(knoepfe);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addWidget(hinweis_);

    // Starting widths; EinstellungenLesen replaces any column whose stored width is above zero.
    baum_->setColumnWidth(0, 140);
    baum_->setColumnWidth(1, 40);
    baum_->setColumnWidth(2, 100);
    for (int i = 3; i < kVorlagenSpalten; ++i)
        baum_->setColumnWidth(i, 120);
    resize(760, 380);
    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

TVorlagenPlanDlg::~TVorlagenPlanDlg() = default;

// Until this is called no settings are read or written; datei_ is used only by printing, to set
// the modified flag.
void TVorlagenPlanDlg::Umgebung(IniDatei* ini, TFileMenuHandler* datei) {
    ini_ = ini;
    datei_ = datei;
    EinstellungenLesen();
}

// A dialog set with BuchungsdialogSetzen wins; otherwise one own dialog is made on first use and
// kept as long as this window.
TBuchungDatenDlg& TVorlagenPlanDlg::Buchungsdialog() {
    if (gemeinsamerDialog_) return *gemeinsamerDialog_;
    if (!eigenerDialog_) eigenerDialog_ = std::make_unique<TBuchungDatenDlg>(dm_, this);
    return *eigenerDialog_;
}

void TVorlagenPlanDlg::EinstellungenLesen() {
    if (!ini_) return;
    baut_ = true;
    for (int i = 0; i < kVorlagenSpalten; ++i) {
        // A missing key gives -1, which leaves the starting width.
        const int breite = ini_->LeseGanz(kAbschnitt, Spaltenschluessel(i), -1);
        if (breite > 0) baum_->setColumnWidth(i, breite);
    }
    baut_ = false;
    if (verwendung_ == Verwendung::Auswahl) {
        const int breite = ini_->LeseGanz(kAbschnitt, "Breite", width());
        const int hoehe = ini_->LeseGanz(kAbschnitt, "Hoehe", height());
        // The picker gets its stored size, at least 400 by 240; the current size is the fallback.
        resize(std::max(breite, 400), std::max(hoehe, 240));
    }
}

void TVorlagenPlanDlg::EinstellungenSchreiben() {
    if (!ini_) return;
    for (int i = 0; i < kVorlagenSpalten; ++i)
        ini_->SchreibeGanz(kAbschnitt, Spaltenschluessel(i), baum_->columnWidth(i));
    if (verwendung_ == Verwendung::Auswahl) {
        ini_->SchreibeGanz(kAbschnitt, "Breite", width());
        ini_->SchreibeGanz(kAbschnitt, "Hoehe", height());
    }
}

void TVorlagenPlanDlg::Aktualisieren() {
    // The number, not the position, is remembered so the selection follows the template through
    // the rebuild; the root row or an out-of-range position gives 0, which selects the root.
    const std::optional<std::size_t> vorher = Auswahl();
    const std::int32_t nr = vorher && *vorher < dm_.vorlagen.Anzahl() ? dm_.vorlagen[*vorher].daten.nr : 0;
    std::vector<Baumknoten> knoten;
    // Node 0 is the root and template i becomes node i+1 with parent 0; Auswahl and Auswaehlen
    // rely on this offset of one.
    Baumknoten wurzel;
    wurzel.spalten << QStringLiteral("Vorlage");
    for (int i = 1; i < kVorlagenSpalten; ++i)
        wurzel.spalten << QString();
    wurzel.fett = true;
    knoten.push_back(std::move(wurzel));
    const QColor positiv = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv));
    const QColor negativ = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ));
    const auto zeilen = VorlagenZeilen(dm_);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        Baumknoten k;
        for (const std::string& s : zeilen[i])
            k.spalten << Qs(s);
        k.eltern = 0;
        // Row i of VorlagenZeilen is taken to belong to dm_.vorlagen[i], so the node carries that
        // template's number.
        k.nr = dm_.vorlagen[i].daten.nr;
        k.farben.resize(3);
        // Only column 2 is coloured: text starting with '-', such as "-12,50", gets the negative
        // colour, anything else the positive one.
        k.farben[2] = zeilen[i][2].starts_with('-') ? negativ : positiv;
        knoten.push_back(std::move(k));
    }
    // The refill runs under baut_ so the current-changed handler does not fire for intermediate
    // selections; Auswaehlen then restores the selection and the buttons.
    baut_ = true;
    modell_->Setzen(std::move(knoten));
    baum_->expandAll();
    baut_ = false;
    Auswaehlen(nr);
}

void TVorlagenPlanDlg::Auswaehlen(std::int32_t nr) {
    // A template at position 2 becomes node 3; 0 or a number VorlageIndex does not find (negative
    // position) becomes node 0, the root. A node beyond the model's count changes nothing, but the
    // buttons are still updated.
    const std::int64_t pos = nr != 0 ? VorlageIndex(dm_, nr) : -1;
    const std::size_t knoten = pos >= 0 ? static_cast<std::size_t>(pos) + 1 : 0;
    baut_ = true;
    if (knoten < modell_->Anzahl()) {
        baum_->setCurrentIndex(modell_->IndexVon(knoten));
        baum_->scrollTo(modell_->IndexVon(knoten));
    }
    baut_ = false;
    ZustandAktualisieren();
}

std::optional<std::size_t> TVorlagenPlanDlg::Auswahl() const {
    // Inverse of the node mapping: no node, the root, or a node past the template count gives
    // nothing; node 3 gives position 2.
    const auto k = modell_->KnotenVon(baum_->currentIndex());
    if (!k || *k == 0 || *k > dm_.vorlagen.Anzahl()) return std::nullopt;
    return *k - 1;
}

void TVorlagenPlanDlg::ZustandAktualisieren() {
    // Every button state and the hint text come from the core for the current selection; this
    // window adds no rules of its own.
    const VorlagenKnoepfe k = VorlagenZustand(dm_, Auswahl());
    neu_->setEnabled(k.neu);
    bearbeiten_->setEnabled(k.bearbeiten);
    kopieren_->setEnabled(k.kopieren);
    loeschen_->setEnabled(k.loeschen);
    nachOben_->setEnabled(k.nachOben);
    nachUnten_->setEnabled(k.nachUnten);
    uebernehmen_->setEnabled(k.uebernehmen);
    hinweis_->setText(Qs(k.hinweis));
}

void TVorlagenPlanDlg::Bearbeiten(const buchungstyp& v, bool neu) {
    TBuchungDatenDlg& d = Buchungsdialog();
    // Both journal check boxes are hidden and unchecked, since a shared dialog may still show them
    // from another window.
    d.WiederholenAnbieten(false, false);
    d.TextBehaltenAnbieten(false, false);
    // Cancelling leaves everything unchanged; Speichern gives the stored template's number for the
    // new selection, or nothing, and then an error panel shows and the tree is not rebuilt.
    if (!d.Ausfuehren(BuchungsModus::Vorlage, v, neu)) return;
    const std::optional<Gebucht> g = d.Modell().Speichern();
    if (!g) {
        TGuiRueckfragen(this).Fehler("Die Vorlage konnte nicht gespeichert werden.");
        return;
    }
    Aktualisieren();
    Auswaehlen(g->nr);
}

void TVorlagenPlanDlg::EinfgBtnClick() {
    // Each handler checks its button's enabled state again, because keys and the context menu call
    // the handlers directly.
    if (!neu_->isEnabled()) return;
    Bearbeiten(NeueVorlage(), true);
}

void TVorlagenPlanDlg::BearbeitenBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !bearbeiten_->isEnabled()) return;
    const buchungstyp v = dm_.vorlagen[*pos].daten;
    Bearbeiten(v, false);
}

void TVorlagenPlanDlg::CopyBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !kopieren_->isEnabled()) return;
    buchungstyp v = dm_.vorlagen[*pos].daten;
    // Number, name and zeitraumart are cleared and the dialog opens as new, so saving makes a
    // separate template instead of overwriting the source.
    v.nr = 0;
    v.name = "";
    v.zeitraumart = 0;
    Bearbeiten(v, true);
}

void TVorlagenPlanDlg::LoeschenBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !loeschen_->isEnabled()) return;
    // The neighbour takes the selection: the next template, else the one before, else the root.
    const std::size_t n = dm_.vorlagen.Anzahl();
    const std::int32_t naechste = *pos + 1 < n ? dm_.vorlagen[*pos + 1].daten.nr
                                  : *pos > 0   ? dm_.vorlagen[*pos - 1].daten.nr
                                               : 0;
    TGuiRueckfragen fragen(this);
    // The core may ask through fragen; false leaves the tree as it is.
    if (!VorlageLoeschen(dm_, *pos, fragen)) return;
    Aktualisieren();
    Auswaehlen(naechste);
}

void TVorlagenPlanDlg::NachObenBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !nachOben_->isEnabled()) return;
    // The number is taken before moving, so the same template is selected at its new position.
    const std::int32_t nr = dm_.vorlagen[*pos].daten.nr;
    if (!VorlageVerschieben(dm_, *pos, true)) return;
    Aktualisieren();
    Auswaehlen(nr);
}

void TVorlagenPlanDlg::NachUntenBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !nachUnten_->isEnabled()) return;
    const std::int32_t nr = dm_.vorlagen[*pos].daten.nr;
    if (!VorlageVerschieben(dm_, *pos, false)) return;
    Aktualisieren();
    Auswaehlen(nr);
}

void TVorlagenPlanDlg::DruckBtnClick() {
    TVorlagenDruck bericht(dm_);
    // The callback sets the file's modified flag only when a file handler was given;
    // VorlageAuswaehlen passes none.
    DruckenAusFenster(this, bericht, QStringLiteral("Vorlagen"), dm_, kSlotVorlagen, ini_, [this] {
        if (datei_) datei_->GeaendertSetzen(true);
    });
}

void TVorlagenPlanDlg::UebernahmeBtnClick() {
    const auto pos = Auswahl();
    if (!pos) return;
    // The number is kept in both uses, but only the picker closes; in the tab it stays readable
    // through Gewaehlt.
    gewaehlt_ = dm_.vorlagen[*pos].daten.nr;
    if (verwendung_ == Verwendung::Auswahl) accept();
}

void TVorlagenPlanDlg::AbbrechenBtnClick() {
    // Clears any earlier choice; in the tab the window stays open.
    gewaehlt_.reset();
    if (verwendung_ == Verwendung::Auswahl) reject();
}

void TVorlagenPlanDlg::TreeList1DblClick() {
    // A double-click on the root row does nothing.
    if (!Auswahl()) return;
    if (verwendung_ == Verwendung::Auswahl)
        UebernahmeBtnClick();
    else
        BearbeitenBtnClick();
}

// Every close, OK or cancel, passes through here, so widths and the picker's size are stored
// either way.
void TVorlagenPlanDlg::done(int ergebnis) {
    EinstellungenSchreiben();
    QDialog::done(ergebnis);
}

void TVorlagenPlanDlg::reject() {
    if (verwendung_ == Verwendung::Auswahl) QDialog::reject();
}

void TVorlagenPlanDlg::FarbenAnwenden(const Farbschema& s) {
    StammFarbenAnwenden(this, baum_, s, dm_);
    StatuszeileFaerben(hinweis_, s);
}

bool TVorlagenPlanDlg::eventFilter(QObject* objekt, QEvent* e) {
    // Only keys in the tree are caught; the handled keys are consumed so the view does not act on
    // them as well, and all other events go on to QDialog.
    if (objekt == baum_ && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (verwendung_ == Verwendung::Auswahl)
                UebernahmeBtnClick();
            else
                BearbeitenBtnClick();
            return true;
        case Qt::Key_Delete:
            LoeschenBtnClick();
            return true;
        case Qt::Key_Insert:
            EinfgBtnClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objekt, e);
}

// ---- The free functions ------------------------------------------------------------------------

std::optional<std::int32_t> VorlageAuswaehlen(DatModul& dm, QWidget* parent, std::optional<QPoint> ort) {
    // With no templates, only a message shows and no dialog is built.
    if (dm.vorlagen.Leer()) {
        CheckMessageDlg(
            parent,
            QStringLiteral("<b>Keine Vorlagen vorhanden.</b><br><b>Legen Sie zuerst Vorlagen an.</b>"),
            MeldungsTyp::Information, knopf::Ok);
        return std::nullopt;
    }
    TVorlagenPlanDlg d(dm, parent, TVorlagenPlanDlg::Verwendung::Auswahl);
    // Settings come from the main window above parent; without a file handler, printing here never
    // sets the modified flag.
    d.Umgebung(Einstellungsdatei(parent), nullptr);
    if (ort) d.move(*ort);
    // The first template is selected instead of the root, so Return or the default button takes it
    // at once.
    d.Auswaehlen(dm.vorlagen[0].daten.nr);
    // In the shown code accept is only reached from UebernahmeBtnClick after it stored the number,
    // so an accepted picker gives a number.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.Gewaehlt();
}

Namensabfrage VorlagenNamensabfrage(const DatModul& dm, QWidget* parent) {
    return
        [&dm, parent](const std::string& prompt, const std::string& vorschlag) -> std::optional<std::string> {
            TVorlageNeuDlg d(dm, parent);
            d.Vorbereiten(Qs(prompt), Qs(vorschlag));
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            return Std(d.Name());
        };
}

} // namespace kontorix::gui

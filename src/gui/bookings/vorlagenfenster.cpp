/*
 * Lists the booking templates, either as a modal picker (Verwendung::Auswahl) or as a tab of the
 * main window. Rows come from VorlagenZeilen and button states from VorlagenZustand. New, edit and
 * copy all go through Bearbeiten, which opens the shared booking dialog in template mode. Column
 * widths are kept in the ini section "Vorlagen" in both uses, but the window size is kept only for
 * the picker. Taking a template sets gewaehlt_, and only the picker closes on it.
 * VorlageAuswaehlen runs the picker, and VorlagenNamensabfrage supplies the name prompt used when
 * a template is saved.
 */
#include "gui/bookings/vorlagenfenster.h"
#include "gui/shell/dialogdienst.h"

#include "bookings/buchungdialog.h"
#include "bookings/journal.h"
#include "bookings/vorlagen.h"
#include "data/inidatei.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/vorlage_speichern.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/design.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

namespace kontorix::gui {

namespace {
constexpr const char* kAbschnitt = "Vorlagen";

std::string Spaltenschluessel(int spalte) {
    return "Spalte " + std::to_string(spalte);
}
QStringList Vorlagenkoepfe() {
    QStringList koepfe;
    for (const char* k : kVorlagenKoepfe)
        koepfe << QString::fromUtf8(k);
    return koepfe;
}
} // namespace

VorlagenFenster::VorlagenFenster(Datenspeicher& dm, QWidget* parent, Verwendung verwendung)
    : TSatzlistenfenster(dm, dm.vorlagen, Vorlagenkoepfe(), QStringLiteral("TreeList1"),
                         QStringLiteral("Vorlage"), parent),
      TBuchungsdialogHalter(dm, this), verwendung_(verwendung) {
    setObjectName(QStringLiteral("VorlagenPlanDlg"));
    setWindowTitle(QStringLiteral("Vorlage auswählen"));

    // The amount column, which Zeilen also colours by sign.
    modell_->RechtsbuendigSetzen({2});
    connect(baum_->header(), &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
        // Skipped while baut_ is set, so that widths being applied from the ini file are not
        // written back during reading.
        if (!baut_ && ini_) ini_->SchreibeGanz(kAbschnitt, Spaltenschluessel(spalte), breite);
    });

    neu_->setObjectName(QStringLiteral("EinfgBtn"));
    kopieren_ = StammKnopf("&Kopieren", "CopyBtn");
    uebernehmen_ = StammKnopf("&Übernehmen", "UebernahmeBtn");
    abbrechen_ = StammKnopf("Abbre&chen", "AbbrechenBtn");
    abbrechen_->setAutoDefault(false);
    connect(kopieren_, &QPushButton::clicked, this, &VorlagenFenster::CopyBtnClick);
    connect(uebernehmen_, &QPushButton::clicked, this, &VorlagenFenster::UebernahmeBtnClick);
    connect(abbrechen_, &QPushButton::clicked, this, &VorlagenFenster::AbbrechenBtnClick);
    // Taking and cancelling belong to the picker; in the main window's tab there is nothing to return to.
    const bool auswahl = verwendung_ == Verwendung::Auswahl;
    uebernehmen_->setVisible(auswahl);
    abbrechen_->setVisible(auswahl);
    uebernehmen_->setDefault(auswahl);

    MenueAnlegen({{QStringLiteral("Bearbeiten"), {&TBaumfenster::BearbeitenBtnClick, bearbeiten_}},
                  {QStringLiteral("Neu"), {&TBaumfenster::EinfgBtnClick, neu_}},
                  {QStringLiteral("Löschen"), {&TBaumfenster::LoeschenBtnClick, loeschen_}}});

    // The hint takes the whole line below the tree; this window has no footer of its own.
    fuss_->hide();
    hinweis_->setObjectName(QStringLiteral("Hinweis"));
    Anordnen({kopieren_}, {uebernehmen_, abbrechen_});

    baum_->setColumnWidth(0, 140);
    baum_->setColumnWidth(1, 40);
    baum_->setColumnWidth(2, 100);
    for (int i = 3; i < kVorlagenSpalten; ++i)
        baum_->setColumnWidth(i, 120);
    resize(760, 380);
    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

VorlagenFenster::~VorlagenFenster() = default;

void VorlagenFenster::UmgebungGesetzt() {
    EinstellungenLesen();
}

void VorlagenFenster::EinstellungenLesen() {
    if (!ini_) return;
    baut_ = true;
    for (int i = 0; i < kVorlagenSpalten; ++i) {
        // -1 marks a missing key; the widths set in the constructor then stay.
        const int breite = ini_->LeseGanz(kAbschnitt, Spaltenschluessel(i), -1);
        if (breite > 0) baum_->setColumnWidth(i, breite);
    }
    baut_ = false;
    if (verwendung_ == Verwendung::Auswahl) {
        const int breite = ini_->LeseGanz(kAbschnitt, "Breite", width());
        const int hoehe = ini_->LeseGanz(kAbschnitt, "Hoehe", height());
        // Example: a stored width of 300 becomes 400.
        resize(std::max(breite, 400), std::max(hoehe, 240));
    }
}

void VorlagenFenster::EinstellungenSchreiben() {
    if (!ini_) return;
    for (int i = 0; i < kVorlagenSpalten; ++i)
        ini_->SchreibeGanz(kAbschnitt, Spaltenschluessel(i), baum_->columnWidth(i));
    if (verwendung_ == Verwendung::Auswahl) {
        ini_->SchreibeGanz(kAbschnitt, "Breite", width());
        ini_->SchreibeGanz(kAbschnitt, "Hoehe", height());
    }
}

std::vector<Baumknoten> VorlagenFenster::Zeilen() const {
    const QColor positiv = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv));
    const QColor negativ = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ));
    // One row per template in the order of dm_.vorlagen, so row i takes template i's number and
    // its third column is the amount.
    const auto zeilen = VorlagenZeilen(dm_);
    std::vector<Baumknoten> knoten;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        Baumknoten k;
        for (const std::string& s : zeilen[i])
            k.spalten << Qs(s);
        k.nr = dm_.vorlagen[i].daten.nr;
        k.farben.resize(3);
        // An amount text starting with '-' gets the negative colour; anything else, including an
        // empty text, gets the positive colour.
        k.farben[2] = zeilen[i][2].starts_with('-') ? negativ : positiv;
        knoten.push_back(std::move(k));
    }
    return knoten;
}

void VorlagenFenster::ZustandAktualisieren() {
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

void VorlagenFenster::Bearbeiten(const buchungstyp& v, bool neu) {
    BuchungsDialog& d = Buchungsdialog();
    // Offering to repeat the booking or keep its text does not apply to templates.
    d.WiederholenAnbieten(false, false);
    d.TextBehaltenAnbieten(false, false);
    if (!d.Ausfuehren(BuchungsModus::Vorlage, v, neu)) return;
    const std::optional<Gebucht> g = d.Modell().Speichern();
    if (!g) {
        TGuiRueckfragen(this).Fehler("Die Vorlage konnte nicht gespeichert werden.");
        return;
    }
    Aktualisieren();
    // The list is rebuilt first so that the saved number, which may be new, can be selected.
    Auswaehlen(g->nr);
}

void VorlagenFenster::EinfgBtnClick() {
    if (!neu_->isEnabled()) return;
    Bearbeiten(NeueVorlage(), true);
}

void VorlagenFenster::BearbeitenBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !bearbeiten_->isEnabled()) return;
    // The dialog is handed a copy, not the stored record.
    const buchungstyp v = dm_.vorlagen[*pos].daten;
    Bearbeiten(v, false);
}

void VorlagenFenster::CopyBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !kopieren_->isEnabled()) return;
    buchungstyp v = dm_.vorlagen[*pos].daten;
    // Number 0 and an empty name make the copy a new template that the user must name; the period
    // setting (zeitraumart) is cleared as well.
    v.nr = 0;
    v.name = "";
    v.zeitraumart = 0;
    Bearbeiten(v, true);
}

bool VorlagenFenster::SatzLoeschen(std::size_t pos) {
    TGuiRueckfragen fragen(this);
    return VorlageLoeschen(dm_, pos, fragen);
}

bool VorlagenFenster::SatzVerschieben(std::size_t pos, bool nachOben) {
    return VorlageVerschieben(dm_, pos, nachOben);
}

void VorlagenFenster::DruckBtnClick() {
    TVorlagenDruck bericht(dm_);
    Drucken(bericht, QStringLiteral("Vorlagen"), kSlotVorlagen);
}

void VorlagenFenster::UebernahmeBtnClick() {
    const auto pos = Auswahl();
    if (!pos) return;
    // Records the choice in both uses, but only the picker closes on it.
    gewaehlt_ = dm_.vorlagen[*pos].daten.nr;
    if (verwendung_ == Verwendung::Auswahl) accept();
}

void VorlagenFenster::AbbrechenBtnClick() {
    gewaehlt_.reset();
    if (verwendung_ == Verwendung::Auswahl) reject();
}

void VorlagenFenster::TreeList1DblClick() {
    if (Auswahl()) Eingabetaste();
}

void VorlagenFenster::Eingabetaste() {
    // Enter takes the template in the picker and edits it in the tab.
    if (verwendung_ == Verwendung::Auswahl)
        UebernahmeBtnClick();
    else
        BearbeitenBtnClick();
}

void VorlagenFenster::Doppelklick() {
    TreeList1DblClick();
}

void VorlagenFenster::done(int ergebnis) {
    // Runs on every way of closing, accept or reject.
    EinstellungenSchreiben();
    QDialog::done(ergebnis);
}

void VorlagenFenster::reject() {
    // Ignored in the tab, so Escape and reject never close it there.
    if (verwendung_ == Verwendung::Auswahl) QDialog::reject();
}

void VorlagenFenster::FarbenAnwenden(const Farbschema& s) {
    TBaumfenster::FarbenAnwenden(s);
    StatuszeileFaerben(hinweis_, s);
}

void VorlagenFenster::keyPressEvent(QKeyEvent* e) {
    // Calls QDialog's handling directly, so Enter triggers the default button and Escape goes
    // through the reject above.
    QDialog::keyPressEvent(e);
}

// ---- The free functions ------------------------------------------------------------------------

std::optional<std::int32_t> VorlageAuswaehlen(Datenspeicher& dm, QWidget* parent, IniDatei* ini,
                                              std::optional<QPoint> ort) {
    if (dm.vorlagen.Leer()) {
        CheckMessageDlg(
            parent,
            QStringLiteral("<b>Keine Vorlagen vorhanden.</b><br><b>Legen Sie zuerst Vorlagen an.</b>"),
            MeldungsTyp::Information, knopf::Ok);
        // With no templates there is nothing to pick, so the picker is not opened at all.
        return std::nullopt;
    }
    VorlagenFenster d(dm, parent, VorlagenFenster::Verwendung::Auswahl);
    d.Umgebung(ini, nullptr);
    if (ort) d.move(*ort);
    // The first template is preselected, so Enter takes it at once.
    d.Auswaehlen(dm.vorlagen[0].daten.nr);
    if (Dialoge().Ausfuehren(d) != QDialog::Accepted) return std::nullopt;
    // Set by UebernahmeBtnClick before accept.
    return d.Gewaehlt();
}

Namensabfrage VorlagenNamensabfrage(const Datenspeicher& dm, QWidget* parent) {
    return
        [&dm, parent](const std::string& prompt, const std::string& vorschlag) -> std::optional<std::string> {
            VorlageSpeichernDialog d(dm, parent);
            d.Vorbereiten(Qs(prompt), Qs(vorschlag));
            if (Dialoge().Ausfuehren(d) != QDialog::Accepted) return std::nullopt;
            return Std(d.Name());
        };
}

} // namespace kontorix::gui

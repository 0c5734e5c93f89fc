/*
 * Keeps a small tool window with the balances of asset and savings accounts on a date, grouped by
 * account kind with optional sub-totals and a total line below the table. Aktualisieren takes the
 * unfiltered list of KontostandTabelle with its parallel ids and copies the account rows of each
 * kind whose button is checked, adding the sums itself. Options, size, position and column widths
 * are read from the settings file in the constructor and written back on close; baut_ keeps the
 * controls' signals quiet while they are loaded. NachBuchung refreshes a visible window after a
 * booking, and showEvent refreshes it whenever it appears.
 */
#include "gui/evaluations/kontostaende.h"

#include "basis/datum.h"
#include "data/datenspeicher.h"
#include "data/inidatei.h"
#include "evaluations/auswertungen.h"
#include "gui/evaluations/auswertungsansicht.h"
#include "gui/shell/design.h"
#include "gui/shell/texte.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace kontorix::gui {

namespace {
// Settings section holding this window's options, geometry and two column widths.
constexpr const char* kAbschnitt = "KontoStand";
} // namespace

KontostaendeFenster::KontostaendeFenster(Datenspeicher& dm, IniDatei* ini, QWidget* hauptfenster)
    : QWidget(hauptfenster, Qt::Tool), dm_(dm), ini_(ini) {
    setObjectName(QStringLiteral("KtoStandDlg"));
    setWindowTitle(QStringLiteral("Kontostände"));
    setMinimumSize(170, 150);

    bestand_ = new QToolButton;
    bestand_->setObjectName(QStringLiteral("BestandBtn"));
    bestand_->setText(QStringLiteral("&Bestand"));
    bestand_->setToolTip(QStringLiteral("Bestandskonten anzeigen"));
    spar_ = new QToolButton;
    spar_->setObjectName(QStringLiteral("SparBtn"));
    spar_->setText(QStringLiteral("&Spar"));
    spar_->setToolTip(QStringLiteral("Sparkonten anzeigen"));
    for (QToolButton* b : {bestand_, spar_}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
        // Toggling either filter rebuilds the list, except while the constructor loads the stored
        // state.
        connect(b, &QToolButton::toggled, this, [this] {
            if (!baut_) Aktualisieren();
        });
    }
    datum_ = new QLineEdit;
    datum_->setObjectName(QStringLiteral("DatumEdit"));
    datum_->setMaxLength(10);
    datum_->setFixedWidth(datum_->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    // Every confirmed or left edit of the date rebuilds the list, even when the text did not
    // change.
    connect(datum_, &QLineEdit::editingFinished, this, [this] { Aktualisieren(); });
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(0, 0, 0, 0);
    leiste->addWidget(bestand_);
    leiste->addWidget(spar_);
    leiste->addWidget(datum_);
    leiste->addStretch();

    modell_ = new TAuswertungsModell(dm_, this);
    // Only sub-total rows are styled, bold on grey; the overall total is shown in summe_ instead
    // of as a row.
    modell_->StilSetzen([](const Tabellenzeile& z) {
        Zeilenstil s;
        s.fett = z.art == standzeile::Zwischensumme;
        if (s.fett) s.hintergrund = QColor(0xC0, 0xC0, 0xC0);
        return s;
    });
    liste_ = AuswertungsTabelle(modell_, "StandListe");
    liste_->horizontalHeader()->setStretchLastSection(true);
    datumZeigen_ = new QCheckBox(QStringLiteral("&Datumsfeld anzeigen"));
    heute_ = new QCheckBox(QStringLiteral("&aktuelles Datum nach Buchung"));
    zwischen_ = new QCheckBox(QStringLiteral("&Zwischensummen anzeigen"));
    gesamt_ = new QCheckBox(QStringLiteral("&Gesamtsummen anzeigen"));
    auto* einstellung = new QWidget;
    auto* ev = new QVBoxLayout(einstellung);
    for (QCheckBox* b : {datumZeigen_, heute_, zwischen_, gesamt_})
        ev->addWidget(b);
    ev->addStretch();
    seiten_ = new QTabWidget;
    seiten_->addTab(liste_, QStringLiteral("Stand"));
    seiten_->addTab(einstellung, QStringLiteral("Einstellung"));
    summe_ = new QLabel;
    summe_->setObjectName(QStringLiteral("GesamtLabel"));
    summe_->setFrameShape(QFrame::StyledPanel);
    summe_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = summe_->font();
    f.setBold(true);
    summe_->setFont(f);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    v->addLayout(leiste);
    v->addWidget(seiten_, 1);
    v->addWidget(summe_);

    connect(datumZeigen_, &QCheckBox::toggled, this, [this](bool an) {
        if (!baut_) DatumsfeldZeigen(an);
    });
    for (QCheckBox* b : {zwischen_, gesamt_})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (!baut_) Aktualisieren();
        });
    // The buttons' own mnemonics are Alt+B and Alt+S, from anywhere in the window.

    baut_ = true;
    // Without a settings file the reads go to an empty IniDatei, so every option falls back to its
    // default of true and the geometry to its defaults.
    const IniDatei leer;
    const IniDatei& e = ini_ ? *ini_ : leer;
    bestand_->setChecked(e.LeseWahr(kAbschnitt, "Konto1", true));
    spar_->setChecked(e.LeseWahr(kAbschnitt, "Konto2", true));
    gesamt_->setChecked(e.LeseWahr(kAbschnitt, "Gesamt", true));
    zwischen_->setChecked(e.LeseWahr(kAbschnitt, "Zwischen", true));
    datumZeigen_->setChecked(e.LeseWahr(kAbschnitt, "Datum", true));
    heute_->setChecked(e.LeseWahr(kAbschnitt, "Heute", true));
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const int schirmbreite = schirm ? schirm->availableGeometry().width() : 1024;
    // A little wider than the classic 193 x 250, so that a name and a six-figure amount fit.
    resize(std::max(e.LeseGanz(kAbschnitt, "Breite", 280), minimumWidth()),
           std::max(e.LeseGanz(kAbschnitt, "Hoehe", 250), minimumHeight()));
    // The default position puts a 280-pixel-wide window against the right edge of the primary
    // screen, assuming 1024 pixels when no screen is reported, 20 pixels from the top.
    QPoint ort(e.LeseGanz(kAbschnitt, "x", schirmbreite - 280), e.LeseGanz(kAbschnitt, "y", 20));
    // A screen that was there when the program last ended may be gone: keep the window reachable.
    if (!QGuiApplication::screenAt(ort + QPoint(20, 20)) && schirm)
        ort = schirm->availableGeometry().topLeft();
    move(ort);
    // Stored column widths are only remembered here; Aktualisieren applies them once the table has
    // its columns.
    breite0_ = e.LeseGanz(kAbschnitt, "Spalte0", breite0_);
    breite1_ = e.LeseGanz(kAbschnitt, "Spalte1", breite1_);
    // baut_ is cleared before the date is set and DatumsfeldZeigen runs, so that call performs the
    // first Aktualisieren.
    baut_ = false;
    datum_->setText(Qs(DatumText(kontorix::Heute())));
    DatumsfeldZeigen(datumZeigen_->isChecked());
}

KontostaendeFenster::~KontostaendeFenster() = default;

// The option "aktuelles Datum nach Buchung" only matters with a visible field, so it is disabled
// while the field is hidden.
void KontostaendeFenster::DatumsfeldZeigen(bool an) {
    datum_->setVisible(an);
    heute_->setEnabled(an);
    // Without the field the balances are those of today.
    if (!an) datum_->setText(Qs(DatumText(kontorix::Heute())));
    Aktualisieren();
}

// A hidden window is skipped, since showEvent rebuilds it anyway; otherwise the date jumps to
// today when that option is checked or the field is hidden, then the list is rebuilt.
void KontostaendeFenster::NachBuchung() {
    if (!isVisible()) return;
    if (heute_->isChecked() || !datum_->isVisible()) datum_->setText(Qs(DatumText(kontorix::Heute())));
    Aktualisieren();
}

void KontostaendeFenster::Aktualisieren() {
    const bool b = bestand_->isChecked(), s = spar_->isChecked();
    std::vector<std::int32_t> ids;
    // The list is requested for all accounts without sums; filtering by kind and summing happen
    // below, with ids giving each row's account number.
    const Auswertungstabelle t =
        KontostandTabelle(dm_, Std(datum_->text()), Kontenanzeige::Alle, false, false, &ids);
    Auswertungstabelle liste;
    liste.kopf = {"Konto", "Betrag"};
    Betragssumme gesamt;
    // An invalid date yields a single row of that kind; it is passed on alone with its message
    // cell and an empty amount cell, and the total label then shows no amount.
    const bool ungueltig = t.zeilen.size() == 1 && t.zeilen[0].art == standzeile::UngueltigesDatum;
    if (ungueltig) {
        liste.zeilen.push_back({standzeile::UngueltigesDatum, 0, {t.zeilen[0].zellen[0], {}}});
    } else {
        // Asset accounts come first, then savings accounts, each only when its button is checked;
        // within a kind the rows keep the order of KontostandTabelle.
        for (const auto& [an, art, label] : {std::tuple{b, kArtBestandskonto, "Bestandskonten"},
                                             std::tuple{s, kArtSparkonto, "Sparkonten"}}) {
            if (!an) continue;
            Betragssumme teil;
            int n = 0;
            for (std::size_t i = 0; i < t.zeilen.size() && i < ids.size(); ++i) {
                const auto* k = dm_.konten.NachNr(ids[i]);
                // Only account rows whose account exists and is of the current kind are copied,
                // taking the name cell 0 and the amount cell 2; teil adds up their amounts.
                if (t.zeilen[i].art != standzeile::Konto || !k || k->daten.art != art) continue;
                liste.zeilen.push_back(
                    {standzeile::Konto, ids[i], {t.zeilen[i].zellen[0], t.zeilen[i].zellen[2]}});
                teil += *t.zeilen[i].zellen[2].betrag;
                ++n;
            }
            // A sub-total row is added only when sub-totals are on and the kind listed at least
            // one account, while its sum enters the total regardless.
            if (zwischen_->isChecked() && n > 0)
                liste.zeilen.push_back(
                    {standzeile::Zwischensumme, 0, {Zelle::Text(label), Zelle::Wert(teil)}});
            gesamt += teil;
        }
    }
    modell_->Setzen(liste);
    // The stored widths are applied only once, the first time the model has more than one column,
    // so later rebuilds keep widths the user dragged.
    if (!breitenGesetzt_ && modell_->columnCount() > 1) {
        liste_->setColumnWidth(0, breite0_);
        liste_->setColumnWidth(1, breite1_);
        breitenGesetzt_ = true;
    }
    // The positive and negative colours are read from the settings on every rebuild, so a change
    // there shows at the next refresh.
    modell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    summe_->setVisible(gesamt_->isChecked());
    const QString text = QStringLiteral("Gesamt in ") + Qs(dm_.stammdaten.waehrung) + QStringLiteral(": ");
    summe_->setText(ungueltig ? text : text + Qs(Zahlformat(dm_, gesamt)));
    // The total is red when negative and blue otherwise, zero included.
    summe_->setStyleSheet(gesamt.negativ() ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
}

// Without a settings file nothing is written; column widths come from the table only after they
// were applied, otherwise the loaded values are written back unchanged, and "Vordergrund" is
// always written as true.
void KontostaendeFenster::EinstellungenSchreiben() {
    if (!ini_) return;
    ini_->SchreibeGanz(kAbschnitt, "x", pos().x());
    ini_->SchreibeGanz(kAbschnitt, "y", pos().y());
    ini_->SchreibeGanz(kAbschnitt, "Breite", width());
    ini_->SchreibeGanz(kAbschnitt, "Hoehe", height());
    ini_->SchreibeGanz(kAbschnitt, "Spalte0", breitenGesetzt_ ? liste_->columnWidth(0) : breite0_);
    ini_->SchreibeGanz(kAbschnitt, "Spalte1", breitenGesetzt_ ? liste_->columnWidth(1) : breite1_);
    ini_->SchreibeWahr(kAbschnitt, "Konto1", bestand_->isChecked());
    ini_->SchreibeWahr(kAbschnitt, "Konto2", spar_->isChecked());
    ini_->SchreibeWahr(kAbschnitt, "Gesamt", gesamt_->isChecked());
    ini_->SchreibeWahr(kAbschnitt, "Zwischen", zwischen_->isChecked());
    ini_->SchreibeWahr(kAbschnitt, "Datum", datumZeigen_->isChecked());
    ini_->SchreibeWahr(kAbschnitt, "Heute", heute_->isChecked());
    ini_->SchreibeWahr(kAbschnitt, "Vordergrund", true);
}

void KontostaendeFenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Aktualisieren();
}

// Settings are written before the base class handles the close.
void KontostaendeFenster::closeEvent(QCloseEvent* e) {
    EinstellungenSchreiben();
    QWidget::closeEvent(e);
}

} // namespace kontorix::gui

/*
 * Implements the frame shared by the evaluation windows. The constructor creates the table model
 * and a bold heading. The tree builders connect each tree's current-row change to
 * AuswahlGeaendert, which stores the view and then recomputes. Aktualisieren refills the trees
 * from the journal and hands over to the subclass's Neuberechnen. The flag baut_ silences the
 * trees' signals while they are refilled, and aufgebaut_ decides whether the selection comes from
 * the view slot or from the screen. showEvent colours the window once and catches up a stale or
 * never-built window, and hideEvent stores the column widths.
 */
#include "gui/evaluations/auswertungsfenster.h"

#include "bookings/journal.h"
#include "bookings/zeitraeume.h"
#include "data/datenspeicher.h"
#include "evaluations/auswertungen.h"
#include "evaluations/gvr_bericht.h"
#include "gui/evaluations/auswertungsansicht.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/shell/design.h"
#include "gui/shell/texte.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace kontorix::gui {

// Both lists exist from the start and stay empty until BaeumeAufbauen, so Auswahl and Zeitraum can
// bounds-check against them even before any tree was filled.
TAuswertungsfenster::TAuswertungsfenster(Datenspeicher& dm, int slot, QWidget* parent)
    : QWidget(parent), dm_(dm), slot_(slot), konten_(std::make_unique<std::vector<Auswahlknoten>>()),
      zeitraeume_(std::make_unique<std::vector<MonatsDatenTyp>>()) {
    modell_ = new TAuswertungsModell(dm_, this);
    ueberschrift_ = new QLabel;
    ueberschrift_->setObjectName(QStringLiteral("UeberschriftLabel"));
    QFont f = ueberschrift_->font();
    f.setBold(true);
    ueberschrift_->setFont(f);
}

TAuswertungsfenster::~TAuswertungsfenster() = default;

void TAuswertungsfenster::Umgebung(IniDatei* ini) {
    ini_ = ini;
}

QTreeView* TAuswertungsfenster::KontenbaumAnlegen() {
    kontenModell_ = new TBaumModell({QString()}, this);
    kontenBaum_ = new QTreeView;
    kontenBaum_->setObjectName(QStringLiteral("KontenBaum"));
    kontenBaum_->setModel(kontenModell_);
    kontenBaum_->setHeaderHidden(true);
    kontenBaum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kontenBaum_->setMinimumWidth(150);
    // BaeumeAufbauen sets baut_ while it refills, so the selections made during a refill neither
    // write the view slot nor recompute. Only a user click or KontoWaehlen gets through.
    connect(kontenBaum_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!baut_) AuswahlGeaendert();
    });
    return kontenBaum_;
}

QTreeView* TAuswertungsfenster::ZeitraumbaumAnlegen() {
    zeitraumModell_ = new TBaumModell({QString()}, this);
    zeitraumBaum_ = new QTreeView;
    zeitraumBaum_->setObjectName(QStringLiteral("ZeitraumBaum"));
    zeitraumBaum_->setModel(zeitraumModell_);
    zeitraumBaum_->setHeaderHidden(true);
    zeitraumBaum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zeitraumBaum_->setMinimumWidth(150);
    connect(zeitraumBaum_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!baut_) AuswahlGeaendert();
    });
    return zeitraumBaum_;
}

QPushButton* TAuswertungsfenster::Knopf(const char* text, const char* name) {
    auto* k = new QPushButton(QString::fromUtf8(text));
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

void TAuswertungsfenster::BaeumeAufbauen(std::int32_t kontoNr, const std::string& zeitraum) {
    // Filling a tree moves its current index and would fire currentChanged; baut_ stays set until
    // both trees are done.
    baut_ = true;
    *konten_ = JournalKontenbaum(dm_);
    // The account list is read even without an account tree. KnotenSuchen turns the account number
    // into the node position that BaumFuellen selects.
    if (kontenBaum_) BaumFuellen(kontenModell_, kontenBaum_, *konten_, KnotenSuchen(*konten_, kontoNr));
    if (zeitraumBaum_) {
        const Zeitraumauswahl z = JournalZeitraeume(dm_);
        *zeitraeume_ = z.liste;
        BaumFuellen(zeitraumModell_, zeitraumBaum_, ZeitraumKnoten(z.liste, z.eltern),
                    ZeitraumWiederfinden(std::span<const MonatsDatenTyp>(z.liste), zeitraum));
    }
    baut_ = false;
    // From here on Aktualisieren keeps what is on the screen instead of the slot's stored
    // selection.
    aufgebaut_ = true;
}

void TAuswertungsfenster::Aktualisieren() {
    // The stored selection the first time, the one on the screen afterwards.
    const nutzereinstellungentyp a = AnsichtLesen(dm_, slot_);
    // The first call takes auswahl1 and auswahltext from the slot. Later calls, for example after
    // a booking changed, keep the account and period the user has selected now.
    const std::int32_t nr = aufgebaut_ ? Auswahl() : a.auswahl1;
    const std::string zeitraum = aufgebaut_ ? Zeitraum().bezeichnung : a.auswahltext;
    // This must be read before BaeumeAufbauen, which sets aufgebaut_.
    const bool erstesMal = !aufgebaut_;
    BaeumeAufbauen(nr, zeitraum);
    // This runs after the trees exist and only on the first build, so a later refresh does not
    // reset options the user has changed since.
    if (erstesMal) AnsichtUebernehmen();
    UeberschriftSetzen();
    Neuberechnen();
}

void TAuswertungsfenster::AuswahlGeaendert() {
    // The slot is written before the recomputation, so it always holds the selection that the
    // table shows.
    AnsichtMerken();
    Neuberechnen();
}

void TAuswertungsfenster::KontoWaehlen(std::int32_t nr) {
    // Setting the current index fires currentChanged, so the window remembers and recomputes as it
    // would after a click. An unknown number selects whatever node KnotenSuchen returns for it.
    if (kontenBaum_) kontenBaum_->setCurrentIndex(kontenModell_->IndexVon(KnotenSuchen(*konten_, nr)));
}

void TAuswertungsfenster::ZeitraumWaehlen(const QString& bezeichnung) {
    if (!zeitraumBaum_) return;
    zeitraumBaum_->setCurrentIndex(zeitraumModell_->IndexVon(
        ZeitraumWiederfinden(std::span<const MonatsDatenTyp>(*zeitraeume_), Std(bezeichnung))));
}

std::int32_t TAuswertungsfenster::Auswahl() const {
    if (!kontenBaum_) return kAlleKonten;
    const std::size_t k = GewaehlterKnoten(kontenModell_, kontenBaum_);
    // An empty list or no current node gives a position past the end, which falls back to all
    // accounts.
    return k < konten_->size() ? (*konten_)[k].nr : kAlleKonten;
}

std::string TAuswertungsfenster::AuswahlName() const {
    return KontenauswahlName(dm_, Auswahl());
}

MonatsDatenTyp TAuswertungsfenster::Zeitraum() const {
    if (zeitraumBaum_) {
        const std::size_t k = GewaehlterKnoten(zeitraumModell_, zeitraumBaum_);
        if (k < zeitraeume_->size()) return (*zeitraeume_)[k];
    }
    // Only the label is set; the other fields keep their defaults.
    MonatsDatenTyp z;
    z.bezeichnung = kGesamterZeitraum;
    return z;
}

void TAuswertungsfenster::UeberschriftSetzen() {
    ueberschrift_->setText(QStringLiteral("Beträge in ") + Qs(dm_.stammdaten.waehrung));
}

void TAuswertungsfenster::FarbenDerWerte() {
    modell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
}

void TAuswertungsfenster::TabelleZeigen(const Auswertungstabelle& t) {
    // The widths are taken before Setzen, because the model reset may change the column count and
    // the view's widths.
    std::vector<int> breiten;
    for (int i = 0; i < modell_->columnCount(); ++i)
        breiten.push_back(tabelle_->columnWidth(i));
    modell_->Setzen(t);
    // For the first table the widths come from the settings file instead, since the captured ones
    // are only the view's defaults.
    if (!breitenGelesen_) {
        breitenGelesen_ = true;
        SpaltenbreitenLesen();
        return;
    }
    // Example: old widths 120, 80, 90 and a new table of 5 columns. Columns 0 to 2 keep 120, 80
    // and 90. Column 3 copies column 2, which is already set, so it gets 90, and column 4 then
    // also gets 90.
    for (int i = 0; i < modell_->columnCount(); ++i)
        tabelle_->setColumnWidth(i, i < static_cast<int>(breiten.size())
                                        ? breiten[static_cast<std::size_t>(i)]
                                        : tabelle_->columnWidth(std::max(0, i - 1)));
}

void TAuswertungsfenster::FarbenAnwenden(const Farbschema& s) {
    std::vector<QAbstractItemView*> listen = WeitereListen();
    listen.push_back(tabelle_);
    if (kontenBaum_) listen.push_back(kontenBaum_);
    if (zeitraumBaum_) listen.push_back(zeitraumBaum_);
    // The page is coloured with an empty list; each list is then coloured as itself, and null
    // entries from WeitereListen are skipped.
    SeitenFarbenAnwenden(this, Seitengruppe::Auswertungen, {}, s, dm_);
    for (QAbstractItemView* l : listen)
        if (l) SeitenFarbenAnwenden(l, Seitengruppe::Auswertungen, {l}, s, dm_);
    // The labels and choices stand on the page's colour: light text where it is dark.
    QPalette p = palette();
    // Lightness runs from 0 to 255, so a dark page of lightness 60 gets white text. The Disabled
    // group keeps its colour.
    if (p.color(QPalette::Window).lightness() < 150) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setColor(g, QPalette::WindowText, QColor(Qt::white));
        setPalette(p);
    }
    // The value colours are read from the settings again, so the sign colours follow each scheme
    // change.
    FarbenDerWerte();
}

void TAuswertungsfenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The scheme of the moment; later changes come through FarbenAnwenden.
    if (!gefaerbt_) {
        gefaerbt_ = true;
        FarbenAnwenden(AktuellesFarbschema());
    }
    // A window of its own catches up here; in the main window its tab does this.
    if (Veraltet() || !aufgebaut_) {
        // The flag is cleared before the refresh so that the refresh does not see it set.
        VeraltetSetzen(false);
        Aktualisieren();
    }
}

void TAuswertungsfenster::hideEvent(QHideEvent* e) {
    // Widths are written only once they were read. A window that never showed a table therefore
    // leaves the stored widths alone.
    if (breitenGelesen_) SpaltenbreitenSchreiben();
    QWidget::hideEvent(e);
}

} // namespace kontorix::gui

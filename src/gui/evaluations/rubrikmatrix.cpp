/*
 * Shows one of the three category matrices in a window with account, period and (for the
 * cost-centre kind only) cost-centre trees on the left, and switches, a title and the table on the
 * right. Aktualisieren reads the saved view from the kind's settings slot and rebuilds the trees
 * from the journal. It then calls Berechnen, which asks `RubrikMatrix` for the whole table and
 * hands it to `TMatrixModell` for display. Later choices go through Gewaehlt, which stores the
 * view and recomputes. The flag `baut_` keeps the signals fired during a rebuild from saving or
 * computing half-set choices. `Zustand` holds the node lists and the chosen indices that all of
 * these steps share.
 */
#include "gui/evaluations/rubrikmatrix.h"

#include "data/inidatei.h"
#include "evaluations/blattberichte.h"
#include "evaluations/gvr_bericht.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/evaluations/blatthilfen.h"
#include "gui/evaluations/gridinhalt.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/design.h"
#include "gui/shell/flusslayout.h"
#include "gui/shell/texte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kontorix::gui {

namespace {

// Indexed by `Matrixfenster` (Konto, Zeit, Kostenstelle): the ini section that keeps the splitter
// width of each kind.
constexpr const char* kAbschnitte[] = {"RubrikKonto", "RubrikZeit", "RubrikKStelle"};
// Same index order: the user-settings slot that holds each kind's choices.
constexpr int kSlots[] = {kSlotRubrikKonto, kSlotRubrikZeit, kSlotRubrikKostenstelle};
// Left pane width in pixels, used when no ini is set or the ini holds nothing.
constexpr int kSplitterVorgabe = 150;
// Minimum width in pixels of the label column, even when every category name is shorter.
constexpr int kLabelspalte = 140;

namespace mz = matrixzeile;

// Row kinds drawn bold: the opening and closing balances, the totals, the balance and the two
// section heads.
bool Fett(int art) {
    return art == mz::Anfang || art == mz::EinnahmenGesamt || art == mz::AusgabenGesamt ||
           art == mz::Endstand || art == mz::Saldo || art == mz::EinnahmenKopf || art == mz::AusgabenKopf;
}
// The same rows minus the two heads: only these take the positive or negative colour on their
// amounts.
bool Gefaerbt(int art) {
    return art == mz::Anfang || art == mz::EinnahmenGesamt || art == mz::AusgabenGesamt ||
           art == mz::Endstand || art == mz::Saldo;
}

} // namespace

// ---- Model ----------------------------------------------------------------------------------------

TMatrixModell::TMatrixModell(const Datenspeicher& dm, QObject* parent)
    : QAbstractTableModel(parent), dm_(dm), inhalt_(std::make_unique<Matrixinhalt>()) {}

TMatrixModell::~TMatrixModell() = default;

// A reset rather than dataChanged, because the new table may have a different number of rows and
// columns; views re-read both counts afterwards.
void TMatrixModell::Setzen(Matrixinhalt&& inhalt) {
    beginResetModel();
    *inhalt_ = std::move(inhalt);
    endResetModel();
}

// Signals every cell changed so the views repaint the ForegroundRole. With an empty table nothing
// is signalled, since index(-1, ...) would be invalid.
void TMatrixModell::FarbenSetzen(QColor positiv, QColor negativ) {
    positiv_ = positiv;
    negativ_ = negativ;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Rows outside the table give -1, which matches no row kind, so callers get the full-height,
// non-bold treatment.
int TMatrixModell::Zeilenart(int zeile) const {
    return zeile >= 0 && zeile < rowCount() ? inhalt_->tabelle.zeilen[static_cast<std::size_t>(zeile)].art
                                            : -1;
}

// A flat table: only the invisible root has rows, so a valid parent has none.
int TMatrixModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(inhalt_->tabelle.zeilen.size());
}

int TMatrixModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(inhalt_->tabelle.kopf.size());
}

// A row with fewer cells than header columns shows the missing ones as a default, empty `Zelle`.
// Column 0 is the label, indented by MatrixEinrueckung(art) spaces; the other columns are
// formatted through ZellenText.
QVariant TMatrixModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Tabellenzeile& z = inhalt_->tabelle.zeilen[static_cast<std::size_t>(index.row())];
    const auto c = static_cast<std::size_t>(index.column());
    const kontorix::Zelle leer;
    const kontorix::Zelle& zelle = c < z.zellen.size() ? z.zellen[c] : leer;
    switch (role) {
    case Qt::DisplayRole:
        if (c == 0) return QString(MatrixEinrueckung(z.art), QLatin1Char(' ')) + Qs(zelle.text);
        return Qs(ZellenText(dm_, zelle, true));
    case Qt::FontRole: {
        if (!Fett(z.art)) return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::ForegroundRole:
        // Only amount columns of coloured rows that actually hold an amount are coloured: negative
        // in `negativ_`, anything else in `positiv_`.
        if (c > 0 && Gefaerbt(z.art) && zelle.betrag) return zelle.betrag->negativ() ? negativ_ : positiv_;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Vertical headers and sections outside the header list are left to the base class.
QVariant TMatrixModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return Qs(inhalt_->tabelle.kopf[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

// ---- Window ---------------------------------------------------------------------------------------

struct RubrikMatrixFenster::Zustand {
    // The node lists behind the trees; `k`, `t` and `s` index into `konten`, `zeitraeume.liste`
    // and `kstellen`. An index can run past a rebuilt, shorter list, so every reader clamps it
    // with std::min to the last entry.
    std::vector<Auswahlknoten> konten, kstellen;
    Zeitraumauswahl zeitraeume;
    std::size_t k = 0, t = 0, s = 0;
    // Printing uses this rather than the widgets, so it prints exactly what the last Berechnen
    // computed.
    Matrixwahl wahl; // of the table shown
};

// Builds both panes and the splitter, then takes colours from the current scheme; the table stays
// empty until Aktualisieren.
RubrikMatrixFenster::RubrikMatrixFenster(Datenspeicher& dm, Matrixfenster art, QWidget* parent)
    : QWidget(parent), dm_(dm), art_(art), z_(std::make_unique<Zustand>()) {
    // Object names and titles are indexed by `art` in the same order as `Matrixfenster`.
    static constexpr const char* kNamen[] = {"RubrKtoDlg", "RubrZeitDlg", "RubrKStelleDlg"};
    static constexpr const char* kTitel[] = {"Auswertung - Rubrik-Konto-Übersicht",
                                             "Auswertung - Rubrik-Zeit-Übersicht",
                                             "Rubrik-Kostenstelle-Übersicht"};
    setObjectName(QString::fromLatin1(kNamen[static_cast<int>(art)]));
    setWindowTitle(QString::fromUtf8(kTitel[static_cast<int>(art)]));

    auto* links = new QWidget;
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    // Single-column tree models with an empty header.
    kontenModell_ = new TBaumModell({QString()}, this);
    zeitraumModell_ = new TBaumModell({QString()}, this);
    konten_ = Blattbaum(kontenModell_, "Kontenbaum");
    zeitraum_ = Blattbaum(zeitraumModell_, "Zeitraumbaum");
    ll->addWidget(Beschriftung("K&onten", konten_));
    ll->addWidget(konten_, 1);
    ll->addWidget(Beschriftung("Zeit&raum", zeitraum_));
    ll->addWidget(zeitraum_, 1);
    // Only the cost-centre kind gets a third tree; elsewhere `kstellen_` and its model stay null,
    // and later code checks `kstellen_` before use.
    if (art_ == Matrixfenster::Kostenstelle) {
        kstellenModell_ = new TBaumModell({QString()}, this);
        kstellen_ = Blattbaum(kstellenModell_, "Kostenstellenbaum");
        ll->addWidget(Beschriftung("K&ostenstelle", kstellen_));
        ll->addWidget(kstellen_, 1);
    }
    // The null entry of the non-cost-centre kinds is skipped. Every move of the current node goes
    // to Gewaehlt, which ignores it while `baut_` is set.
    for (QTreeView* b : {konten_, zeitraum_, kstellen_})
        if (b)
            connect(b->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Gewaehlt(); });

    lang_ = new QRadioButton(QStringLiteral("&lang"));
    kurz_ = new QRadioButton(QStringLiteral("&kurz"));
    // Defaults are long view, single subcategories and shares; AnsichtLesen overrides them when
    // the slot holds saved choices.
    lang_->setChecked(true);
    auto* ansicht = new QButtonGroup(this);
    ansicht->addButton(lang_);
    ansicht->addButton(kurz_);
    einzeln_ = new QCheckBox(QStringLiteral("&Unterrubriken einzeln"));
    anteile_ = new QCheckBox(QStringLiteral("An&teile in %"));
    einzeln_->setChecked(true);
    anteile_->setChecked(true);
    // The switches wrap to a second line in a narrow window rather than cutting their captions.
    auto* wahl = new TFlussLayout(nullptr, 10, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{lang_, kurz_, einzeln_, anteile_})
        wahl->addWidget(w);
    // Monthly/yearly and the average exist only for the time kind; otherwise they stay null, and
    // Berechnen, AnsichtLesen and AnsichtSpeichern test `monatlich_` first.
    if (art_ == Matrixfenster::Zeit) {
        monatlich_ = new QRadioButton(QStringLiteral("&monatlich"));
        jaehrlich_ = new QRadioButton(QStringLiteral("&jährlich"));
        monatlich_->setChecked(true);
        auto* zeit = new QButtonGroup(this);
        zeit->addButton(monatlich_);
        zeit->addButton(jaehrlich_);
        schnitt_ = new QCheckBox(QStringLiteral("Dur&chschnitt"));
        for (QWidget* w : std::initializer_list<QWidget*>{monatlich_, jaehrlich_, schnitt_})
            wahl->addWidget(w);
    }
    // Only one button of each radio pair is connected: toggled fires on unchecking too, so picking
    // `kurz_` or `jaehrlich_` still reaches Gewaehlt. Null buttons are skipped.
    for (QAbstractButton* k :
         std::initializer_list<QAbstractButton*>{lang_, einzeln_, anteile_, monatlich_, schnitt_})
        if (k) connect(k, &QAbstractButton::toggled, this, [this] { Gewaehlt(); });

    titel_ = new QLabel;
    titel_->setObjectName(QStringLiteral("Titel"));
    QFont f = titel_->font();
    f.setBold(true);
    titel_->setFont(f);
    modell_ = new TMatrixModell(dm_, this);
    tabelle_ = new QTableView;
    tabelle_->setObjectName(QStringLiteral("Uebersicht"));
    tabelle_->setModel(modell_);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->setWordWrap(false);
    tabelle_->verticalHeader()->hide();
    tabelle_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height of one text line plus 4 px; Berechnen halves it for blank rows.
    tabelle_->verticalHeader()->setDefaultSectionSize(tabelle_->fontMetrics().height() + 4);
    tabelle_->horizontalHeader()->setStretchLastSection(false);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Statuslabel"));
    drucken_ = StammKnopf("Dr&ucken", "DruckBtn");
    // Not an auto-default button, so Enter in the window does not start printing.
    drucken_->setAutoDefault(false);
    connect(drucken_, &QPushButton::clicked, this, &RubrikMatrixFenster::DruckBtnClick);

    auto* rechts = new QWidget;
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addLayout(wahl);
    rl->addWidget(titel_);
    rl->addWidget(Beschriftung("&Übersicht", tabelle_));
    rl->addWidget(tabelle_, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(status_, 1);
    unten->addWidget(drucken_);
    rl->addLayout(unten);

    teiler_ = BlattTeiler(this, links, rechts, kSplitterVorgabe);
    FarbenAnwenden(AktuellesFarbschema());
    VeraltetSetzen(true);
}

RubrikMatrixFenster::~RubrikMatrixFenster() = default;

// Must run before the window hides if the splitter width is to be stored. The left width comes
// from this kind's ini section, and is raised to at least 60 px so the trees never vanish; 800 is
// only the right pane's share. Example: a stored value of 20 gives sizes {60, 800}.
void RubrikMatrixFenster::Umgebung(IniDatei* ini, DateimenueSteuerung* datei) {
    ini_ = ini;
    datei_ = datei;
    const int breite = ini_
                           ? ini_->LeseGanz(kAbschnitte[static_cast<int>(art_)], "Splitter", kSplitterVorgabe)
                           : kSplitterVorgabe;
    teiler_->setSizes({std::max(breite, 60), 800});
}

// `baut_` stays set while AnsichtLesen and BaeumeAufbauen move buttons and tree selections. Their
// signals therefore neither save a half-restored view nor compute; one Berechnen follows once
// everything is set.
void RubrikMatrixFenster::Aktualisieren() {
    baut_ = true;
    AnsichtLesen();
    BaeumeAufbauen();
    baut_ = false;
    Berechnen();
}

// Saved slot choices win over the current ones (-1 means none saved). For example, auswahl1 == -1
// with k == 2 keeps konten[2].nr, and an empty list falls back to kAlleKonten. The lists are then
// rebuilt from the journal and the nodes found again by number or name, so the selection survives
// changed master data.
void RubrikMatrixFenster::BaeumeAufbauen() {
    const nutzereinstellungentyp* a = Ansichtsslot(dm_, kSlots[static_cast<int>(art_)]);
    auto nr = [](const std::vector<Auswahlknoten>& b, std::size_t i, std::int32_t sonst) {
        return i < b.size() ? b[i].nr : sonst;
    };
    const std::int32_t konto = a && a->auswahl1 != -1 ? a->auswahl1 : nr(z_->konten, z_->k, kAlleKonten);
    const std::int32_t kstelle =
        a && a->auswahl2 != -1 ? a->auswahl2 : nr(z_->kstellen, z_->s, kAlleKostenstellen);
    // When the slot exists its period name is used even if empty, and the current period is not
    // consulted.
    const std::string zeitraum =
        a ? a->auswahltext
          : (z_->t < z_->zeitraeume.liste.size() ? z_->zeitraeume.liste[z_->t].bezeichnung : "");
    z_->konten = JournalKontenbaum(dm_);
    z_->k = KnotenSuchen(z_->konten, konto);
    BaumFuellen(konten_, kontenModell_, z_->konten, z_->k);
    z_->zeitraeume = JournalZeitraeume(dm_);
    z_->t = ZeitraumWiederfinden(z_->zeitraeume.liste, zeitraum);
    BaumFuellen(zeitraum_, zeitraumModell_, Zeitraumknoten(z_->zeitraeume), z_->t);
    if (kstellen_) {
        z_->kstellen = KStellenMatrixBaum(dm_);
        z_->s = KnotenSuchen(z_->kstellen, kstelle);
        BaumFuellen(kstellen_, kstellenModell_, z_->kstellen, z_->s);
    }
}

// Reads the current node of each tree, passing the old index along with it. It then stores the
// view before computing, so a recompute always matches what is saved.
void RubrikMatrixFenster::Gewaehlt() {
    if (baut_) return;
    z_->k = GewaehlterKnoten(konten_, kontenModell_, z_->k);
    z_->t = GewaehlterKnoten(zeitraum_, zeitraumModell_, z_->t);
    if (kstellen_) z_->s = GewaehlterKnoten(kstellen_, kstellenModell_, z_->s);
    AnsichtSpeichern();
    Berechnen();
}

void RubrikMatrixFenster::Berechnen() {
    // Nothing happens during a rebuild or with no accounts or periods; the previous table then
    // stays shown.
    if (baut_ || z_->konten.empty() || z_->zeitraeume.liste.empty()) return;
    Matrixwahl& w = z_->wahl;
    // Relies on `Matrixfenster` and the core's `Matrixart` listing the kinds in the same order.
    w.art = static_cast<Matrixart>(static_cast<int>(art_));
    w.auswahl = z_->konten[std::min(z_->k, z_->konten.size() - 1)].nr;
    w.zeitraum = z_->zeitraeume.liste[std::min(z_->t, z_->zeitraeume.liste.size() - 1)];
    w.unterrubrikenEinzeln = einzeln_->isChecked();
    w.anteile = anteile_->isChecked();
    w.lang = lang_->isChecked();
    // Time kind only. Example: months 3 to 3 form one month, so long view is off, both monthly and
    // yearly are disabled and the table is computed short. Months 0 (the whole span) or 1 to 12
    // count as a year. A range such as 4 to 6 disables monthly/yearly, but their checked state is
    // still passed on.
    if (monatlich_) {
        // A single month is one column; months or years only for the whole span and a year.
        const bool einMonat =
            w.zeitraum.erstermonat != 0 && w.zeitraum.erstermonat == w.zeitraum.letztermonat;
        const bool jahr =
            w.zeitraum.erstermonat == 0 || (w.zeitraum.erstermonat == 1 && w.zeitraum.letztermonat == 12);
        lang_->setEnabled(!einMonat);
        monatlich_->setEnabled(jahr && !einMonat);
        jaehrlich_->setEnabled(jahr && !einMonat);
        if (einMonat) w.lang = false;
        w.monatlich = monatlich_->isChecked();
        w.durchschnitt = schnitt_->isChecked();
    }
    // A cost centre is passed only when its tree exists and holds nodes.
    if (!z_->kstellen.empty()) w.kstelle = z_->kstellen[std::min(z_->s, z_->kstellen.size() - 1)].nr;

    Matrixinhalt inhalt;
    {
        // `hinweis` lives only for the RubrikMatrix call.
        const Rechenhinweis hinweis(status_);
        inhalt.tabelle = RubrikMatrix(dm_, w);
    }
    // The status line shows the core's message for this table, replacing the previous text.
    status_->setText(Qs(inhalt.tabelle.meldung));
    modell_->Setzen(std::move(inhalt));
    // At least the usual width, and room for the longest category name.
    tabelle_->resizeColumnToContents(0);
    tabelle_->setColumnWidth(0, std::max(kLabelspalte, tabelle_->columnWidth(0)));
    // Every amount column is as wide as the widest expected amount text plus 13 px, so the columns
    // line up whatever values they hold.
    const int betrag = tabelle_->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99")) + 5 + 8;
    for (int c = 1; c < modell_->columnCount(); ++c)
        tabelle_->setColumnWidth(c, betrag);
    // Blank rows at half height, so the sections stand apart without wasting room.
    const int hoehe = tabelle_->verticalHeader()->defaultSectionSize();
    // Blank rows (mz::Leer) get half the height; any other row gets the full default height.
    for (int r = 0; r < modell_->rowCount(); ++r)
        tabelle_->setRowHeight(r, modell_->Zeilenart(r) == mz::Leer ? hoehe / 2 : hoehe);

    static constexpr const char* kKoepfe[] = {"Rubrik-Konto-Übersicht -  ", "Rubrik-Zeit-Übersicht - ",
                                              "Rubrik-Kostenstelle-Übersicht -  "};
    // The title names the chosen cost centre for the cost-centre kind, otherwise the chosen
    // account.
    const std::string knoten = art_ == Matrixfenster::Kostenstelle
                                   ? z_->kstellen[std::min(z_->s, z_->kstellen.size() - 1)].text
                                   : z_->konten[std::min(z_->k, z_->konten.size() - 1)].text;
    titel_->setText(QString::fromUtf8(kKoepfe[static_cast<int>(art_)]) + Qs(w.zeitraum.bezeichnung) +
                    QStringLiteral(" - ") + Qs(knoten));
}

// Goes through the model's DisplayRole, so column 0 returns the label with its indentation.
QString RubrikMatrixFenster::Zelle(int zeile, int spalte) const {
    return modell_->data(modell_->index(zeile, spalte), Qt::DisplayRole).toString();
}

// Finds the node by its number and makes it current. The resulting currentChanged runs Gewaehlt,
// which saves and recomputes.
void RubrikMatrixFenster::KontoWaehlen(std::int32_t nr) {
    konten_->setCurrentIndex(kontenModell_->IndexVon(KnotenSuchen(z_->konten, nr)));
}

// The period is found by its name rather than by an index.
void RubrikMatrixFenster::ZeitraumWaehlen(const QString& bezeichnung) {
    zeitraum_->setCurrentIndex(
        zeitraumModell_->IndexVon(ZeitraumWiederfinden(z_->zeitraeume.liste, Std(bezeichnung))));
}

// Does nothing in the kinds that have no cost-centre tree.
void RubrikMatrixFenster::KStelleWaehlen(std::int32_t nr) {
    if (kstellen_) kstellen_->setCurrentIndex(kstellenModell_->IndexVon(KnotenSuchen(z_->kstellen, nr)));
}

// With no slot the widgets keep their defaults. option1 chooses long or short, option2 single
// subcategories, option6 shares; for the time kind, wert1 == 1 chooses yearly and option5 the
// average.
void RubrikMatrixFenster::AnsichtLesen() {
    const nutzereinstellungentyp* a = Ansichtsslot(dm_, kSlots[static_cast<int>(art_)]);
    if (!a) return;
    (a->option1 ? lang_ : kurz_)->setChecked(true);
    einzeln_->setChecked(a->option2);
    anteile_->setChecked(a->option6);
    if (monatlich_) {
        (a->wert1 == 1 ? jaehrlich_ : monatlich_)->setChecked(true);
        schnitt_->setChecked(a->option5);
    }
}

// Mirrors AnsichtLesen field for field. It skips the write while a list is empty, because there
// would be no node to clamp an index to.
void RubrikMatrixFenster::AnsichtSpeichern() {
    if (z_->konten.empty() || z_->zeitraeume.liste.empty()) return;
    AnsichtSchreiben(dm_, kSlots[static_cast<int>(art_)], [this](nutzereinstellungentyp& a) {
        a.auswahl1 = z_->konten[std::min(z_->k, z_->konten.size() - 1)].nr;
        a.auswahltext = z_->zeitraeume.liste[std::min(z_->t, z_->zeitraeume.liste.size() - 1)].bezeichnung;
        if (!z_->kstellen.empty()) a.auswahl2 = z_->kstellen[std::min(z_->s, z_->kstellen.size() - 1)].nr;
        a.option1 = lang_->isChecked();
        a.option2 = einzeln_->isChecked();
        a.option6 = anteile_->isChecked();
        if (monatlich_) {
            a.wert1 = jaehrlich_->isChecked() ? 1 : 0;
            a.option5 = schnitt_->isChecked();
        }
    });
}

// The cost-centre print is labelled "Konto: " plus the account name; the other kinds pass the
// plain name. The callback handed to DruckenAusFenster sets the file's changed flag, but only when
// `datei_` is set.
void RubrikMatrixFenster::DruckBtnClick() {
    const std::string konto =
        z_->konten.empty() ? std::string() : z_->konten[std::min(z_->k, z_->konten.size() - 1)].text;
    TMatrixDruck bericht(dm_, z_->wahl, art_ == Matrixfenster::Kostenstelle ? "Konto: " + konto : konto);
    const int slot = kSlots[static_cast<int>(art_)];
    DruckenAusFenster(this, bericht, QString::fromUtf8(kMatrixTitel[static_cast<int>(art_)]), dm_, slot, ini_,
                      [this] {
                          if (datei_) datei_->GeaendertSetzen(true);
                      });
}

// The table's amount colours come from the positive and negative colours in the file's settings,
// not from the scheme `s`.
void RubrikMatrixFenster::FarbenAnwenden(const Farbschema& s) {
    SeitenFarbenAnwenden(this, Seitengruppe::Auswertungen, {tabelle_, konten_, zeitraum_}, s, dm_);
    modell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    StatuszeileFaerben(status_, s);
}

void RubrikMatrixFenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    NachDemZeigen(this, *this);
}

// Stores the left pane width in this kind's ini section before hiding, for the next Umgebung to
// read; without an ini nothing is kept.
void RubrikMatrixFenster::hideEvent(QHideEvent* e) {
    if (ini_ && !teiler_->sizes().isEmpty())
        ini_->SchreibeGanz(kAbschnitte[static_cast<int>(art_)], "Splitter", teiler_->sizes().value(0));
    QWidget::hideEvent(e);
}

} // namespace kontorix::gui

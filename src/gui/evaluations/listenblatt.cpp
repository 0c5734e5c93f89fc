/*
 * Shows one of four booking lists (the journal overview, an account, a category or a cost centre
 * sheet) with selection trees and period choices on the left and the grouped, sorted list with its
 * totals on the right. Aufbauen creates only the widgets the kind needs, so many member pointers
 * stay null and later code checks them. Aktualisieren reads the stored view into the controls,
 * rebuilds the trees and the filter list, then calls ListeNeuAufbauen. That method passes the
 * choices to BlattBerechnen and puts the result into the grid model. Any later user change goes
 * through Gewaehlt, which stores the view and rebuilds the list, while the flag baut_ mutes these
 * signals whenever the code itself is setting controls. Column widths are kept per data column in
 * Zustand, read from the settings file in Umgebung and written back in hideEvent.
 */
#include "gui/evaluations/listenblatt.h"

#include "basis/datum.h"
#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "data/inidatei.h"
#include "evaluations/blattberichte.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/evaluations/blatthilfen.h"
#include "gui/evaluations/gridinhalt.h"
#include "gui/evaluations/gridmodell.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/design.h"
#include "gui/shell/flusslayout.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/texte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kontorix::gui {

namespace {

// Settings-file sections, indexed by the integer value of the window kind like kNamen and
// kBaumtitel, so their order has to follow that enumeration.
constexpr const char* kAbschnitte[] = {"BUebersicht", "KtoBlatt", "RubrikBlatt", "KStelleBlatt"};
// Default pixel width of the text columns (data columns 4, 5, 6 and 10), which have no sample text
// to measure.
constexpr int kTextspalte = 105;

// Settings key for one data column; data column 3 gives "Spalte 3".
std::string Spaltenschluessel(int spalte) {
    return "Spalte " + std::to_string(spalte);
}

// Converts by integer value alone, so Blattfenster and Blattart must number their four kinds the
// same way.
Blattart Kern(Blattfenster a) {
    return static_cast<Blattart>(static_cast<int>(a));
}

} // namespace

// a, r and t are indices into auswahl, rubriken and zeitraeume.liste; readers clamp or
// bounds-check them because the lists are rebuilt under them. breiten holds one width per data
// column (eleven), not per view column.
struct ListenblattFenster::Zustand {
    std::vector<Auswahlknoten> auswahl, rubriken;
    Zeitraumauswahl zeitraeume;
    std::size_t a = 0, r = 0, t = 0;
    buchungstyp suche = NeuerFilter();  // "[Buchungen suchen]", never stored
    std::vector<std::int32_t> filterNr; // per entry of the filter list; 0 for the search entry
    Fusszeile fuss;
    Blattbericht bericht;
    Blattzeitraum blattzeitraum;
    QString vonText, bisText; // the last valid texts of the date fields
    std::array<int, 11> breiten{};
};

ListenblattFenster::ListenblattFenster(Datenspeicher& dm, Blattfenster art, QWidget* parent)
    : QWidget(parent), TBuchungsdialogHalter(dm, this), dm_(dm), art_(art), z_(std::make_unique<Zustand>()) {
    static constexpr const char* kNamen[] = {"BuchgUebersichtDlg", "KtoBlattDlg", "RubrikBlattDlg",
                                             "KStelleBlattDlg"};
    // The object name differs by kind, so each of the four windows can be told apart.
    setObjectName(QString::fromLatin1(kNamen[static_cast<int>(art)]));
    setWindowTitle(Qs(BlattTitel(Kern(art))));
    // Both date fields start with today's date, which stays the fallback until a valid text is
    // read or typed.
    z_->vonText = z_->bisText = Qs(DatumText(Heute()));
    Aufbauen();
    FarbenAnwenden(AktuellesFarbschema());
    // The first rows are computed when the window is first seen, not when the main window makes
    // all its pages at the opening of a file.
    VeraltetSetzen(true);
}

ListenblattFenster::~ListenblattFenster() = default;

// Which widgets exist depends on the kind: the category tree, radio buttons, filter list and
// "real" switch only on the overview; the reconciliation box only on the account sheet; free
// period and date fields on all but the overview; gross values on overview and cost centre; direct
// tax bookings on overview and category sheet.
void ListenblattFenster::Aufbauen() {
    const bool uebersicht = art_ == Blattfenster::Uebersicht;
    auto* links = new QWidget;
    auto* spalte = new QVBoxLayout(links);
    spalte->setContentsMargins(0, 0, 0, 0);
    auswahlModell_ = new TBaumModell({QString()}, this);
    zeitraumModell_ = new TBaumModell({QString()}, this);
    auswahl_ = Blattbaum(auswahlModell_, "Auswahlbaum");
    zeitraum_ = Blattbaum(zeitraumModell_, "Zeitraumbaum");
    // Indexed by window kind; the ampersand marks each tree's keyboard mnemonic.
    static constexpr const char* kBaumtitel[] = {"Kont&en", "Ko&nten", "&Rubriken", "Kos&tenstellen"};
    auto* baeume = new QWidget;
    auto* bl = new QVBoxLayout(baeume);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(Beschriftung(kBaumtitel[static_cast<int>(art_)], auswahl_));
    bl->addWidget(auswahl_, 2);
    if (uebersicht) {
        rubrikenModell_ = new TBaumModell({QString()}, this);
        rubriken_ = Blattbaum(rubrikenModell_, "Rubrikenbaum");
        bl->addWidget(Beschriftung("Rubrike&n", rubriken_));
        bl->addWidget(rubriken_, 2);
    }
    bl->addWidget(Beschriftung("&Zeitraum", zeitraum_));
    bl->addWidget(zeitraum_, 2);
    if (!uebersicht) {
        if (art_ == Blattfenster::Konto) {
            abgleich_ = new QCheckBox(QStringLiteral("ab letzte&m Abgleich"));
            bl->addWidget(abgleich_);
        }
        frei_ = new QCheckBox(QStringLiteral("&freier Zeitraum"));
        bl->addWidget(frei_);
        von_ = new QLineEdit(z_->vonText);
        bis_ = new QLineEdit(z_->bisText);
        von_->setObjectName(QStringLiteral("VonEdit"));
        bis_->setObjectName(QStringLiteral("BisEdit"));
        auto* daten = new QGridLayout;
        daten->addWidget(Beschriftung("&von", von_), 0, 0);
        daten->addWidget(von_, 0, 1);
        daten->addWidget(Beschriftung("b&is", bis_), 1, 0);
        daten->addWidget(bis_, 1, 1);
        bl->addLayout(daten);
        if (abgleich_) {
            abgleichLabel_ = new QLabel;
            abgleichLabel_->setObjectName(QStringLiteral("AbgleichLabel"));
            bl->addWidget(abgleichLabel_);
        }
    }
    // On the overview a stacked widget holds the trees as page 0 and the filter list as page 1;
    // "Speziell" switches to page 1 and rebuilds the list with the chosen filter.
    if (uebersicht) {
        allgemein_ = new QRadioButton(QStringLiteral("All&gemein"));
        speziell_ = new QRadioButton(QStringLiteral("S&peziell"));
        allgemein_->setChecked(true);
        auto* wahl = new QHBoxLayout;
        wahl->addWidget(allgemein_);
        wahl->addWidget(speziell_);
        spalte->addLayout(wahl);
        auto* filterSeite = new QWidget;
        auto* fl = new QVBoxLayout(filterSeite);
        fl->setContentsMargins(0, 0, 0, 0);
        filterListe_ = new QListWidget;
        filterListe_->setObjectName(QStringLiteral("FilterListe"));
        fl->addWidget(Beschriftung("&Filter", filterListe_));
        fl->addWidget(filterListe_, 1);
        filterNeu_ = StammKnopf("&Neuer Filter", "FilterNeuBtn");
        filterBearbeiten_ = StammKnopf("Filter bearb&eiten", "FilterBearbeitenBtn");
        filterLoeschen_ = StammKnopf("L&öschen", "FilterLoeschenBtn");
        // Not auto-default, so Enter in the window does not press a filter button.
        for (QPushButton* k : {filterNeu_, filterBearbeiten_, filterLoeschen_}) {
            k->setAutoDefault(false);
            fl->addWidget(k);
        }
        auswahlSeiten_ = new QStackedWidget;
        auswahlSeiten_->addWidget(baeume);
        auswahlSeiten_->addWidget(filterSeite);
        spalte->addWidget(auswahlSeiten_, 1);
        connect(speziell_, &QRadioButton::toggled, this, [this](bool an) {
            auswahlSeiten_->setCurrentIndex(an ? 1 : 0);
            Gewaehlt();
        });
        connect(filterListe_, &QListWidget::currentRowChanged, this, [this] { Gewaehlt(); });
        connect(filterLoeschen_, &QPushButton::clicked, this, &ListenblattFenster::FilterLoeschenClick);
        connect(filterNeu_, &QPushButton::clicked, this, [this] { FilterBearbeitenClick(true); });
        connect(filterBearbeiten_, &QPushButton::clicked, this, [this] { FilterBearbeitenClick(false); });
    } else {
        spalte->addWidget(baeume, 1);
    }
    // The loop skips null entries: rubriken_ exists only on the overview.
    for (QTreeView* b : {auswahl_, rubriken_, zeitraum_})
        if (b)
            connect(b->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Gewaehlt(); });
    // abgleich_ is null everywhere but the account sheet, and frei_ is null on the overview.
    for (QCheckBox* c : {abgleich_, frei_})
        if (c)
            connect(c, &QCheckBox::toggled, this, [this, c](bool an) {
                // The two ways of a period of one's own exclude each other.
                QCheckBox* andere = c == frei_ ? abgleich_ : frei_;
                // The blocker keeps the other box's toggled handler from running, so one click
                // leads to exactly one Gewaehlt call.
                if (an && andere && andere->isChecked()) {
                    const QSignalBlocker sperre(andere);
                    andere->setChecked(false);
                }
                Gewaehlt();
            });
    for (QLineEdit* e : {von_, bis_})
        if (e)
            connect(e, &QLineEdit::editingFinished, this, [this, e] {
                // A text DatumLesen rejects is replaced by the last accepted one, so vonText and
                // bisText always hold readable dates; frei_ is never null here because the date
                // fields are built only together with it.
                QString& gueltig = e == von_ ? z_->vonText : z_->bisText;
                if (DatumLesen(Std(e->text().trimmed()))) gueltig = e->text().trimmed();
                e->setText(gueltig);
                // The dates only matter for a free period, so without it no rebuild is needed.
                if (frei_->isChecked()) Gewaehlt();
            });

    // Choices above the list.
    gruppe_ = new QComboBox;
    gruppe_->setObjectName(QStringLiteral("GruppeBox"));
    sortierung_ = new QComboBox;
    sortierung_->setObjectName(QStringLiteral("SortierungBox"));
    using G = Gruppe;
    // Each entry carries the enum's integer as item data, read back with currentData; the set and
    // order of entries differ by kind, for instance the account sheet offers no grouping by
    // account.
    auto gruppe = [this](const char* t, G g) { gruppe_->addItem(QString::fromUtf8(t), static_cast<int>(g)); };
    gruppe("Buchungstyp", G::Typ);
    gruppe("Buchungsnummer", G::Nummer);
    if (art_ != Blattfenster::Rubrik) gruppe("Rubrik", G::Rubrik);
    if (art_ == Blattfenster::Rubrik) gruppe("Konto", G::Konto);
    gruppe("Datum", G::Datum);
    if (art_ == Blattfenster::Uebersicht || art_ == Blattfenster::Kostenstelle) gruppe("Konto", G::Konto);
    using S = Sortierung;
    auto sort = [this](const char* t, S s) {
        sortierung_->addItem(QString::fromUtf8(t), static_cast<int>(s));
    };
    sort("Buchungsnummer", S::Nummer);
    sort("Datum", S::Datum);
    sort("Betrag", S::Betrag);
    if (art_ == Blattfenster::Uebersicht || art_ == Blattfenster::Rubrik) sort("Konto", S::Konto);
    if (art_ != Blattfenster::Rubrik) sort("Rubrik / Gegenkonto", S::Rubrik);
    sort("Buchungstext", S::Text);
    sort("Kostenstelle", S::Kostenstelle);
    sort("storniert", S::Storniert);
    // Sorting by tax rate is offered only with VAT active; a stored value missing from the list
    // falls back to the first entry in AnsichtLesen.
    if (dm_.stammdaten.mwstaktiv) sort("Steuersatz", S::Steuersatz);

    einzeln_ = new QCheckBox(QStringLiteral("Unterrubriken &einzeln"));
    summen_ = new QCheckBox(QStringLiteral("Z&wischen-/Gesamtsummen"));
    storniert_ = new QCheckBox(uebersicht ? QStringLiteral("stornierte Bu&chungen")
                                          : QStringLiteral("stor&nierte Buchungen"));
    if (uebersicht) real_ = new QCheckBox(QStringLiteral("reale Betr&äge anzeigen"));
    if (uebersicht || art_ == Blattfenster::Kostenstelle)
        brutto_ = new QCheckBox(QStringLiteral("Bru&ttowerte anzeigen"));
    if (uebersicht || art_ == Blattfenster::Rubrik)
        direkt_ = new QCheckBox(QStringLiteral("nur &direkte Steuerbuchungen"));
    auto* auswahl = new QGridLayout;
    auswahl->addWidget(Beschriftung("Gru&ppiert nach", gruppe_), 0, 0);
    auswahl->addWidget(gruppe_, 0, 1);
    auswahl->addWidget(Beschriftung("&Sortiert nach", sortierung_), 1, 0);
    auswahl->addWidget(sortierung_, 1, 1);
    // The switches flow into as many lines as the width needs: a narrow window never cuts a caption.
    auto* schalter = new TFlussLayout(nullptr, 12, 4);
    for (QCheckBox* c : {einzeln_, summen_, storniert_, real_, brutto_, direkt_}) {
        if (!c) continue;
        schalter->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { Gewaehlt(); });
    }
    auto* wahl = new QHBoxLayout;
    wahl->addLayout(auswahl);
    wahl->addSpacing(8);
    wahl->addLayout(schalter, 1);
    connect(gruppe_, &QComboBox::currentIndexChanged, this, [this] { Gewaehlt(); });
    connect(sortierung_, &QComboBox::currentIndexChanged, this, [this] { Gewaehlt(); });

    modell_ = new TGridModell(this);
    // Only the account sheet asks the model for this way of showing sub-totals.
    modell_->ZwischensummenVornSchlicht(art_ == Blattfenster::Konto);
    // Fixed row heights (the view never measures a million rows); the model colours its own rows and
    // the sort order is chosen above the list.
    liste_ = Tabellenansicht(modell_, QAbstractItemView::SingleSelection, "BuchgListView");
    liste_->setItemDelegate(new TGridLinien(liste_));
    liste_->setAlternatingRowColors(false);
    liste_->horizontalHeader()->setSortIndicatorShown(false);
    // Every row gets the font height plus 4 pixels.
    liste_->verticalHeader()->setDefaultSectionSize(liste_->fontMetrics().height() + 4);
    liste_->horizontalHeader()->setHighlightSections(false);
    // The filter catches Return and Enter in the list; see eventFilter.
    liste_->installEventFilter(this);
    connect(liste_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ListenblattFenster::SpaltenkopfClick);
    connect(liste_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { ZeileBearbeiten(i.row()); });

    // Default widths by data column (the sample texts); the settings file may override them.
    const QFontMetrics m = liste_->fontMetrics();
    auto muster = [&m](const char* t, int rand) { return m.horizontalAdvance(QString::fromUtf8(t)) + rand; };
    // Eleven defaults indexed by data column: sample texts are measured in the list's font plus a
    // margin, and the text columns get kTextspalte.
    z_->breiten = {muster("9999 90000000  0", 8),
                   muster(" 31.12.2000  ", 8),
                   muster("sto.", 5),
                   muster("   999.999,99", 8),
                   kTextspalte,
                   kTextspalte,
                   kTextspalte,
                   muster("   999.999,99", 8),
                   muster("   999.999,99", 8),
                   muster(" 99,9", 8),
                   kTextspalte};

    // The totals flow into further lines where the width ends: a label or a total is never cut.
    auto* fuss = new QVBoxLayout;
    fuss->setSpacing(2);
    // The overview gets two lines ("gesamt" and "real") of three pairs read as income - expenses =
    // balance; the other sheets get one line of five pairs. That makes 6 or 5 value labels, the
    // same count FussAnzeigen fills.
    const int zeilen = uebersicht ? 2 : 1;
    const int paare = uebersicht ? 3 : 5;
    for (int r = 0; r < zeilen; ++r) {
        auto* zeile = new TFlussLayout(nullptr, 10, 2);
        if (uebersicht)
            zeile->addWidget(new QLabel(r == 0 ? QStringLiteral("gesamt:") : QStringLiteral("real:")));
        for (int i = 0; i < paare; ++i) {
            auto* titel = new QLabel;
            auto* wert = new QLabel;
            wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            fussTitel_.push_back(titel);
            fussWerte_.push_back(wert);
            zeile->addWidget(titel);
            zeile->AnhaengenAnVoriges(wert);
            // The minus sign follows the first value and the equals sign the second, so the third
            // pair is the result.
            if (uebersicht && i < 2)
                zeile->AnhaengenAnVoriges(new QLabel(i == 0 ? QStringLiteral("-") : QStringLiteral("=")));
        }
        fuss->addLayout(zeile);
    }
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Statuslabel"));
    drucken_ = StammKnopf("Dr&ucken", "DruckBtn");
    drucken_->setAutoDefault(false);
    connect(drucken_, &QPushButton::clicked, this, &ListenblattFenster::DruckBtnClick);
    auto* unten = new QHBoxLayout;
    unten->addLayout(fuss, 1);
    unten->addWidget(drucken_);

    auto* rechts = new QWidget;
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addLayout(wahl);
    rl->addWidget(liste_, 1);
    rl->addLayout(unten);
    rl->addWidget(status_);

    teiler_ = BlattTeiler(this, links, rechts, 220);
}

// Must be called before widths or splitter come from the settings file: with a null ini_ nothing
// is read here and hideEvent writes nothing.
void ListenblattFenster::Umgebung(IniDatei* ini, DateimenueSteuerung* datei) {
    ini_ = ini;
    datei_ = datei;
    if (!ini_) return;
    const char* abschnitt = kAbschnitte[static_cast<int>(art_)];
    for (int c = 0; c < 11; ++c) {
        // Without VAT the tax columns 7 to 9 are hidden, so their stored widths are not read and
        // their defaults stay.
        if (!dm_.stammdaten.mwstaktiv && c >= 7 && c <= 9) continue;
        const int b = ini_->LeseGanz(abschnitt, Spaltenschluessel(c), -1);
        // A missing key gives -1, and only widths of at least one pixel are taken.
        if (b >= 1) z_->breiten[static_cast<std::size_t>(c)] = b;
    }
    SplitterLesen(teiler_, ini_, abschnitt, "Teiler");
}

void ListenblattFenster::FilterdialogSetzen(Filterdialog d) {
    filterdialog_ = std::move(d);
    // Whether a filter dialog is set decides if "new" and "edit" can be pressed.
    Freigaben();
}

// ---- Refresh ------------------------------------------------------------------------------------

void ListenblattFenster::Aktualisieren() {
    // While baut_ is set, the signals fired by setting combos, boxes and trees return at once, so
    // a half-read view is never stored or computed.
    baut_ = true;
    const bool mwst = dm_.stammdaten.mwstaktiv;
    if (brutto_) brutto_->setVisible(mwst);
    if (direkt_) direkt_->setVisible(mwst);
    AnsichtLesen();
    BaeumeAufbauen();
    if (filterListe_) FilterAufbauen();
    // Cleared first because ListeNeuAufbauen does nothing while baut_ is set.
    baut_ = false;
    ListeNeuAufbauen();
}

void ListenblattFenster::BaeumeAufbauen() {
    // The stored slot wins unless its number is -1; otherwise the node the tree showed before is
    // looked up again in the new tree.
    const nutzereinstellungentyp* a = Ansichtsslot(dm_, BlattSlot(Kern(art_)));
    // The stored selection, or what the trees showed before.
    auto nr = [](const std::vector<Auswahlknoten>& b, std::size_t i) { return i < b.size() ? b[i].nr : -1; };
    const std::int32_t auswahlNr = a && a->auswahl1 != -1 ? a->auswahl1 : nr(z_->auswahl, z_->a);
    const std::int32_t rubrikNr = a && a->auswahl2 != -1 ? a->auswahl2 : nr(z_->rubriken, z_->r);
    // Whenever a slot exists its period text is used; only without a slot does the previous
    // choice's name decide.
    const std::string zeitraum =
        a ? a->auswahltext
          : (z_->t < z_->zeitraeume.liste.size() ? z_->zeitraeume.liste[z_->t].bezeichnung : "");
    switch (art_) {
    case Blattfenster::Uebersicht:
        z_->auswahl = JournalKontenbaum(dm_);
        break;
    case Blattfenster::Konto:
        z_->auswahl = KontenblattBaum(dm_);
        break;
    case Blattfenster::Rubrik:
        z_->auswahl = RubrikenblattBaum(dm_);
        break;
    case Blattfenster::Kostenstelle:
        z_->auswahl = KStellenblattBaum(dm_);
        break;
    }
    z_->a = KnotenSuchen(z_->auswahl, auswahlNr);
    BaumFuellen(auswahl_, auswahlModell_, z_->auswahl, z_->a);
    if (rubriken_) {
        z_->rubriken = JournalRubrikenbaum(dm_);
        z_->r = KnotenSuchen(z_->rubriken, rubrikNr);
        BaumFuellen(rubriken_, rubrikenModell_, z_->rubriken, z_->r);
    }
    // Periods are found again by their name, since the rebuilt list may have a different order or
    // length.
    z_->zeitraeume = JournalZeitraeume(dm_);
    z_->t = ZeitraumWiederfinden(z_->zeitraeume.liste, zeitraum);
    BaumFuellen(zeitraum_, zeitraumModell_, Zeitraumknoten(z_->zeitraeume), z_->t);
}

// Row 0 is always the search entry with number 0, and filterNr runs parallel to the list rows; a
// stored filter number that matches no filter leaves row 0 selected.
void ListenblattFenster::FilterAufbauen() {
    const nutzereinstellungentyp* a = Ansichtsslot(dm_, BlattSlot(Kern(art_)));
    const std::int32_t gewaehlt = a ? a->zahl[3] : 0;
    filterListe_->clear();
    z_->filterNr.assign(1, 0);
    filterListe_->addItem(QStringLiteral("[Buchungen suchen]"));
    int zeile = 0;
    for (const auto& f : dm_.filter) {
        if (f.daten.nr == gewaehlt) zeile = filterListe_->count();
        z_->filterNr.push_back(f.daten.nr);
        filterListe_->addItem(Qs(f.daten.name.str()));
    }
    filterListe_->setCurrentRow(zeile);
}

// Reads the current node of each tree back into the indices, stores the whole view, then rebuilds
// the list.
void ListenblattFenster::Gewaehlt() {
    if (baut_) return;
    z_->a = GewaehlterKnoten(auswahl_, auswahlModell_, z_->a);
    if (rubriken_) z_->r = GewaehlterKnoten(rubriken_, rubrikenModell_, z_->r);
    z_->t = GewaehlterKnoten(zeitraum_, zeitraumModell_, z_->t);
    AnsichtSpeichern();
    ListeNeuAufbauen();
}

void ListenblattFenster::Freigaben() {
    const bool mwst = dm_.stammdaten.mwstaktiv;
    const auto g = static_cast<Gruppe>(gruppe_->currentData().toInt());
    // Sub-categories can be shown separately only when grouped by category, and with grouping by
    // booking number the sort order is fixed.
    einzeln_->setEnabled(g == Gruppe::Rubrik);
    sortierung_->setEnabled(g != Gruppe::Nummer);
    // "Real" amounts only count with sub-totals and totals on.
    if (real_) real_->setEnabled(summen_->isChecked());
    const bool speziell = speziell_ && speziell_->isChecked();
    if (direkt_) {
        // On the overview the category tree decides, on the category sheet the selected category;
        // the box is usable only with VAT on, the VAT or input-tax account chosen and no special
        // filter.
        const std::int32_t rubrik = art_ == Blattfenster::Uebersicht
                                        ? (z_->r < z_->rubriken.size() ? z_->rubriken[z_->r].nr : 0)
                                        : (z_->a < z_->auswahl.size() ? z_->auswahl[z_->a].nr : 0);
        const bool steuer =
            rubrik != 0 && (rubrik == dm_.stammdaten.mwstkonto || rubrik == dm_.stammdaten.vorsteuerkonto);
        direkt_->setEnabled(mwst && steuer && !speziell);
    }
    if (frei_) {
        // Reconciliation or a free period replaces the period tree, which is then disabled; the
        // date fields can be edited only with a free period.
        const bool eigen = frei_->isChecked() || (abgleich_ && abgleich_->isChecked());
        zeitraum_->setEnabled(!eigen);
        von_->setEnabled(frei_->isChecked());
        bis_->setEnabled(frei_->isChecked());
    }
    if (abgleichLabel_) {
        const auto* k = z_->a < z_->auswahl.size() ? dm_.konten.NachNr(z_->auswahl[z_->a].nr) : nullptr;
        // Shows "-" when no account is found or its reconciliation date is 0.
        abgleichLabel_->setText(
            QStringLiteral("Letzter Abgleich: ") +
            (k && k->daten.abgleichdatum != 0 ? Qs(DatumText(k->daten.abgleichdatum)) : QStringLiteral("-")));
    }
    if (filterListe_) {
        // The search entry (row 0, or no row) can be neither deleted nor edited, and a read-only
        // file disables all three buttons.
        const bool erster = filterListe_->currentRow() <= 0;
        filterLoeschen_->setEnabled(!erster && !dm_.schreibgeschuetzt);
        filterNeu_->setEnabled(static_cast<bool>(filterdialog_) && !dm_.schreibgeschuetzt);
        filterBearbeiten_->setEnabled(static_cast<bool>(filterdialog_) && !erster && !dm_.schreibgeschuetzt);
    }
}

void ListenblattFenster::ListeNeuAufbauen() {
    if (baut_) return;
    Freigaben();
    const Rechenhinweis hinweis(status_);
    // Widths are saved before the model is replaced, so a drag the user just made is not lost.
    SpaltenbreitenMerken();
    const QModelIndex jetzt = liste_->currentIndex();
    // The current row's first-column text and booking number let the same row be found again after
    // the rebuild.
    const QString schluessel = jetzt.isValid() ? modell_->Text(jetzt.row(), 0) : QString();
    const std::int32_t schluesselNr = jetzt.isValid() ? modell_->BuchungsNr(jetzt.row()) : 0;

    Blattwahl w;
    w.art = Kern(art_);
    w.auswahl = z_->a < z_->auswahl.size() ? z_->auswahl[z_->a].nr : 0;
    // std::min keeps an index from an older, longer tree inside the new one.
    if (!z_->rubriken.empty()) w.rubrik = z_->rubriken[std::min(z_->r, z_->rubriken.size() - 1)].nr;
    if (!z_->zeitraeume.liste.empty())
        w.zeitraum = z_->zeitraeume.liste[std::min(z_->t, z_->zeitraeume.liste.size() - 1)];
    if (art_ == Blattfenster::Uebersicht && speziell_->isChecked()) {
        // No current row counts as row 0; number 0 or a filter that no longer exists gives the
        // search filter held in Zustand.
        const int zeile = std::max(0, filterListe_->currentRow());
        const std::int32_t nr = static_cast<std::size_t>(zeile) < z_->filterNr.size()
                                    ? z_->filterNr[static_cast<std::size_t>(zeile)]
                                    : 0;
        const auto* f = nr != 0 ? dm_.filter.NachNr(nr) : nullptr;
        w.filter = f ? &f->daten : &z_->suche;
    }
    // Reconciliation comes first, then the free period, then the period tree; an unreadable date
    // text stands for today, so two bad texts give today to today.
    if (abgleich_ && abgleich_->isChecked())
        z_->blattzeitraum = AbLetztemAbgleich(dm_, w.auswahl);
    else if (frei_ && frei_->isChecked())
        z_->blattzeitraum = FreierZeitraum(DatumLesen(Std(z_->vonText)).value_or(Heute()),
                                           DatumLesen(Std(z_->bisText)).value_or(Heute()));
    else
        z_->blattzeitraum = BlattzeitraumVon(w.zeitraum);
    w.blattzeitraum = z_->blattzeitraum;
    w.storniert = storniert_->isChecked();
    // A box that is checked but disabled is ignored.
    w.direkteSteuer = direkt_ && direkt_->isEnabled() && direkt_->isChecked();
    // Sheets without the gross box always compute gross values.
    w.brutto = !brutto_ || brutto_->isChecked();
    w.liste.gruppe = static_cast<Gruppe>(gruppe_->currentData().toInt());
    w.liste.sortierung = static_cast<Sortierung>(sortierung_->currentData().toInt());
    w.liste.zwischensummen = summen_->isChecked();
    w.liste.real = real_ && real_->isChecked();
    w.liste.unterrubrikenEinzeln = einzeln_->isChecked();
    w.liste.texteSpaeter = true; // a screenful of rows is read, not the whole list

    Blatt b = BlattBerechnen(dm_, w);
    z_->fuss = b.fuss;
    z_->bericht = std::move(b.bericht);
    // Any signal the view fires while the model is replaced and the columns are arranged returns
    // early in Gewaehlt or here.
    baut_ = true;
    Gridinhalt inhalt{std::move(b.liste.zeilen), std::move(b.liste.texte)};
    modell_->Setzen(std::move(inhalt), Anzeigereihenfolge(w.liste.gruppe));
    SpaltenAnordnen();
    // Happens once, on the first build with rows: columns with no stored width in the settings
    // file fit their caption and first rows.
    if (!gemessen_ && modell_->rowCount() > 0) {
        // Columns the user has not sized yet fit their caption and the first rows.
        gemessen_ = true;
        const char* abschnitt = kAbschnitte[static_cast<int>(art_)];
        SpaltenNachInhalt(liste_, [this, abschnitt](int spalte) {
            return ini_ && ini_->LeseGanz(abschnitt, Spaltenschluessel(modell_->Datenspalte(spalte)), -1) > 0;
        });
        // aufbauten_ is raised before widths are remembered, because SpaltenbreitenMerken does
        // nothing while it is 0; it also lets ZeileBearbeiten and FilterLoeschenClick see whether
        // a rebuild happened.
        ++aufbauten_;
        DatumUndBetragGanz(liste_);
        SpaltenbreitenMerken();
    } else {
        ++aufbauten_;
        // Saved widths and new rows: a date or an amount is never cut.
        if (DatumUndBetragGanz(liste_)) SpaltenbreitenMerken();
    }
    baut_ = false;
    // A row not found again (negative result) becomes row 0; an empty list gets no current row.
    const int zeile =
        modell_->rowCount() == 0 ? -1 : std::max(0, modell_->ZeileMitSchluessel(schluessel, schluesselNr));
    if (zeile >= 0) {
        liste_->setCurrentIndex(modell_->index(zeile, 0));
        liste_->scrollTo(modell_->index(zeile, 0));
    }
    FussAnzeigen();
}

// View column i shows data column Datenspalte(i), and the mapping can change with the grouping;
// captions, hiding and widths all go by the data column.
void ListenblattFenster::SpaltenAnordnen() {
    const auto titel = Spaltentitel(dm_);
    std::array<QString, 11> koepfe;
    const int verborgen = VerborgeneSpalte(Kern(art_));
    for (std::size_t c = 0; c < 11; ++c)
        koepfe[c] = static_cast<int>(c) == verborgen ? QString() : Qs(titel[c]);
    modell_->KoepfeSetzen(koepfe);
    const bool mwst = dm_.stammdaten.mwstaktiv;
    for (int i = 0; i < 11; ++i) {
        const int d = modell_->Datenspalte(i);
        // Hidden are the kind's own hidden column and, without VAT, the tax columns 7 to 9.
        const bool weg = d == verborgen || (!mwst && d >= 7 && d <= 9);
        liste_->setColumnHidden(i, weg);
        if (!weg) liste_->setColumnWidth(i, z_->breiten[static_cast<std::size_t>(d)]);
    }
}

void ListenblattFenster::SpaltenbreitenMerken() {
    // Widths belong to the data column and follow it when the grouping changes the order.
    if (aufbauten_ == 0) return; // the view's widths are not ours before the first build
    // Hidden or zero-width columns keep their stored width.
    for (int i = 0; i < 11; ++i)
        if (!liste_->isColumnHidden(i) && liste_->columnWidth(i) > 0)
            z_->breiten[static_cast<std::size_t>(modell_->Datenspalte(i))] = liste_->columnWidth(i);
}

void ListenblattFenster::FussAnzeigen() {
    const Fusszeile& f = z_->fuss;
    const stammdatentyp& s = dm_.stammdaten;
    std::vector<std::pair<QString, Betragssumme>> felder;
    if (art_ == Blattfenster::Uebersicht) {
        // Overview order: income, expenses, balance, then the same three as real amounts, matching
        // the two footer lines built in Aufbauen.
        felder = {{Qs(s.einnahmenname), f.einnahmen},   {Qs(s.ausgabenname), f.ausgaben},
                  {Qs(f.saldoTitel), f.saldo},          {Qs(s.einnahmenname), f.realEinnahmen},
                  {Qs(s.ausgabenname), f.realAusgaben}, {Qs(f.saldoTitel), f.realSaldo}};
    } else {
        felder = {{QStringLiteral("Anfangsstand"), f.anfangsstand},
                  {Qs(s.einnahmenname), f.einnahmen},
                  {Qs(s.ausgabenname), f.ausgaben},
                  {QStringLiteral("Endstand"), f.endstand},
                  {Qs(f.saldoTitel), f.saldo}};
    }
    const QColor plus = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv));
    const QColor minus = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ));
    // Bounded by both counts; each value is coloured with the settings' positive or negative
    // colour by its sign.
    for (std::size_t i = 0; i < felder.size() && i < fussWerte_.size(); ++i) {
        fussTitel_[i]->setText(felder[i].first + QLatin1Char(':'));
        fussWerte_[i]->setText(Qs(Zahlformat(dm_, felder[i].second)));
        QPalette p = fussWerte_[i]->palette();
        p.setColor(QPalette::WindowText, felder[i].second.negativ() ? minus : plus);
        fussWerte_[i]->setPalette(p);
    }
}

// Reads the footer back from its labels as shown, dropping the colon FussAnzeigen added to each
// title.
std::vector<std::pair<QString, QString>> ListenblattFenster::Fusstexte() const {
    std::vector<std::pair<QString, QString>> t;
    for (std::size_t i = 0; i < fussWerte_.size(); ++i) {
        QString titel = fussTitel_[i]->text();
        if (titel.endsWith(QLatin1Char(':'))) titel.chop(1);
        t.emplace_back(titel, fussWerte_[i]->text());
    }
    return t;
}

// ---- View settings --------------------------------------------------------------------------------

void ListenblattFenster::AnsichtLesen() {
    // Without a slot the controls keep their state. zahl[1] holds the sorting, zahl[2] the
    // grouping and zahl[3] the filter number; wert1 means "Speziell" when 1 on the overview, and
    // on the other sheets 1 for a free period and 2 for reconciliation.
    const nutzereinstellungentyp* a = Ansichtsslot(dm_, BlattSlot(Kern(art_)));
    if (!a) return;
    auto waehlen = [](QComboBox* c, int wert) {
        const int i = c->findData(wert);
        c->setCurrentIndex(i >= 0 ? i : 0);
    };
    waehlen(gruppe_, a->zahl[2]);
    waehlen(sortierung_, a->zahl[1]);
    einzeln_->setChecked(a->option1);
    summen_->setChecked(a->option2);
    storniert_->setChecked(a->option3);
    if (real_) real_->setChecked(a->option4);
    if (direkt_) direkt_->setChecked(a->option5);
    if (brutto_) brutto_->setChecked(a->option6);
    if (speziell_) (a->wert1 == 1 ? speziell_ : allgemein_)->setChecked(true);
    if (frei_) {
        frei_->setChecked(a->wert1 == 1);
        if (abgleich_) abgleich_->setChecked(a->wert1 == 2);
        // Only readable date texts replace the last valid ones.
        if (DatumLesen(a->textfeld1)) z_->vonText = Qs(a->textfeld1);
        if (DatumLesen(a->textfeld2)) z_->bisText = Qs(a->textfeld2);
        von_->setText(z_->vonText);
        bis_->setText(z_->bisText);
    }
}

void ListenblattFenster::AnsichtSpeichern() {
    // Nothing is stored while the selection or period list is empty, since the callback indexes
    // into both.
    if (z_->auswahl.empty() || z_->zeitraeume.liste.empty()) return;
    AnsichtSchreiben(dm_, BlattSlot(Kern(art_)), [this](nutzereinstellungentyp& a) {
        a.auswahl1 = z_->auswahl[std::min(z_->a, z_->auswahl.size() - 1)].nr;
        if (!z_->rubriken.empty()) a.auswahl2 = z_->rubriken[std::min(z_->r, z_->rubriken.size() - 1)].nr;
        a.auswahltext = z_->zeitraeume.liste[std::min(z_->t, z_->zeitraeume.liste.size() - 1)].bezeichnung;
        a.zahl[1] = sortierung_->currentData().toInt();
        a.zahl[2] = gruppe_->currentData().toInt();
        a.option1 = einzeln_->isChecked();
        a.option2 = summen_->isChecked();
        a.option3 = storniert_->isChecked();
        if (real_) a.option4 = real_->isChecked();
        if (direkt_) a.option5 = direkt_->isChecked();
        if (brutto_) a.option6 = brutto_->isChecked();
        if (speziell_) {
            a.wert1 = speziell_->isChecked() ? 1 : 0;
            const int zeile = filterListe_->currentRow();
            a.zahl[3] = zeile >= 0 && static_cast<std::size_t>(zeile) < z_->filterNr.size()
                            ? z_->filterNr[static_cast<std::size_t>(zeile)]
                            : 0;
        }
        if (frei_) {
            // Same coding of wert1 as in AnsichtLesen: 1 free period, 2 reconciliation, 0 the
            // period tree.
            a.wert1 = frei_->isChecked() ? 1 : abgleich_ && abgleich_->isChecked() ? 2 : 0;
            a.textfeld1 = Std(z_->vonText);
            a.textfeld2 = Std(z_->bisText);
        }
    });
}

// ---- Selections, sorting, editing -----------------------------------------------------------------

void ListenblattFenster::AuswahlWaehlen(std::int32_t nr) {
    // Setting the tree's current index fires currentChanged, so Gewaehlt stores the view and
    // rebuilds the list.
    auswahl_->setCurrentIndex(auswahlModell_->IndexVon(KnotenSuchen(z_->auswahl, nr)));
}

void ListenblattFenster::RubrikWaehlen(std::int32_t nr) {
    if (rubriken_) rubriken_->setCurrentIndex(rubrikenModell_->IndexVon(KnotenSuchen(z_->rubriken, nr)));
}

void ListenblattFenster::ZeitraumWaehlen(const QString& bezeichnung) {
    zeitraum_->setCurrentIndex(
        zeitraumModell_->IndexVon(ZeitraumWiederfinden(z_->zeitraeume.liste, Std(bezeichnung))));
}

void ListenblattFenster::GruppeWaehlen(int gruppe) {
    // Unknown values are ignored here, leaving the current choice.
    const int i = gruppe_->findData(gruppe);
    if (i >= 0) gruppe_->setCurrentIndex(i);
}

void ListenblattFenster::SortierungWaehlen(int sortierung) {
    const int i = sortierung_->findData(sortierung);
    if (i >= 0) sortierung_->setCurrentIndex(i);
}

bool ListenblattFenster::BuchungWaehlen(std::int32_t nr) {
    // Linear search over all rows; false when the booking is not in the list.
    for (int r = 0; r < modell_->rowCount(); ++r)
        if (modell_->BuchungsNr(r) == nr) {
            liste_->setCurrentIndex(modell_->index(r, 0));
            liste_->scrollTo(modell_->index(r, 0));
            return true;
        }
    return false;
}

void ListenblattFenster::SpaltenkopfClick(int spalte) {
    // Ignored while the sort box is disabled, that is when grouped by booking number.
    if (spalte < 0 || spalte > 10 || !sortierung_->isEnabled()) return;
    using S = Sortierung;
    // Indexed by data column; columns 3, 7 and 8 all sort by amount, and a value the sort box
    // lacks (such as tax rate without VAT) is dropped by SortierungWaehlen.
    static constexpr S kNachSpalte[] = {S::Nummer, S::Datum,      S::Storniert,   S::Betrag,
                                        S::Text,   S::Rubrik,     S::Konto,       S::Betrag,
                                        S::Betrag, S::Steuersatz, S::Kostenstelle};
    // Changing the sort box fires currentIndexChanged and so rebuilds the list.
    SortierungWaehlen(static_cast<int>(kNachSpalte[modell_->Datenspalte(spalte)]));
}

void ListenblattFenster::ZeileBearbeiten(int zeile) {
    const std::int32_t nr = modell_->BuchungsNr(zeile);
    // Rows with booking number 0 cannot be edited, and nothing can be edited in a read-only file.
    if (nr == 0 || dm_.schreibgeschuetzt) return;
    const std::int64_t pos = dm_.buchungen.Position(nr);
    if (pos < 0) return;
    const std::size_t vorher = aufbauten_;
    if (!ImDialogBearbeiten(BuchungsModus::Buchung, dm_.buchungen[static_cast<std::size_t>(pos)].daten))
        return;
    // In the main window the change notice has rebuilt the list already; on its own the window does.
    if (aufbauten_ == vorher) Aktualisieren();
    // After the rebuild the edited booking becomes the current row again, if it is still in the
    // list.
    BuchungWaehlen(nr);
}

void ListenblattFenster::FilterLoeschenClick() {
    const int zeile = filterListe_->currentRow();
    // Row 0 is the search entry and cannot be deleted.
    if (zeile <= 0 || static_cast<std::size_t>(zeile) >= z_->filterNr.size()) return;
    const std::int32_t nr = z_->filterNr[static_cast<std::size_t>(zeile)];
    const std::string text =
        "Soll Filter \"" + Std(filterListe_->item(zeile)->text()) + "\" wirklich gelöscht werden?";
    TGuiRueckfragen fragen(this);
    if (fragen.Melden({text, MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein, {}, {}}) != mrJa) return;
    const std::size_t vorher = aufbauten_;
    EintragEntfernen(dm_, Buchungsliste::Filter, nr);
    if (aufbauten_ == vorher) Aktualisieren(); // on its own, without the main window's notice
}

void ListenblattFenster::FilterBearbeitenClick(bool neu) {
    if (!filterdialog_) return;
    const int zeile = filterListe_->currentRow();
    // A new filter starts from number 0, and editing passes the selected row's filter number.
    const std::int32_t nr = neu || zeile < 0 ? 0 : z_->filterNr[static_cast<std::size_t>(zeile)];
    const std::int32_t gewaehlt = filterdialog_(nr);
    // The dialog returns the number of the filter to select, or 0 when nothing is to change.
    if (gewaehlt == 0) return;
    AnsichtSchreiben(dm_, BlattSlot(Kern(art_)),
                     [gewaehlt](nutzereinstellungentyp& a) { a.zahl[3] = gewaehlt; });
    Aktualisieren();
}

// ---- Printing, look, keys, window events ----------------------------------------------------------

void ListenblattFenster::DruckBtnClick() {
    // Prints the report part of the last computation with the rows the model holds now.
    TBlattListenDruck bericht(dm_, BlattSlot(Kern(art_)), z_->bericht, modell_->Inhalt().zeilen);
    DruckenAusFenster(this, bericht, Qs(BlattTitel(Kern(art_))), dm_, BlattSlot(Kern(art_)), ini_, [this] {
        // After printing, the file is marked as changed when a file-menu control is set.
        if (datei_) datei_->GeaendertSetzen(true);
    });
}

void ListenblattFenster::FarbenAnwenden(const Farbschema& s) {
    SeitenFarbenAnwenden(this, Seitengruppe::Auswertungen, {liste_, auswahl_, zeitraum_}, s, dm_);
    modell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbeliste)));
    StatuszeileFaerben(status_, s);
}

bool ListenblattFenster::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == liste_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // Return and Enter open the current row in the booking dialog and are consumed, so the
        // list does not handle them itself.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            ZeileBearbeiten(liste_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

void ListenblattFenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    NachDemZeigen(this, *this);
}

void ListenblattFenster::hideEvent(QHideEvent* e) {
    // Widths are remembered from the view first, then each one is written except the kind's hidden
    // column and, without VAT, columns 7 to 9, the same ones Umgebung skips.
    if (ini_) {
        SpaltenbreitenMerken();
        const char* abschnitt = kAbschnitte[static_cast<int>(art_)];
        for (int c = 0; c < 11; ++c) {
            if (c == VerborgeneSpalte(Kern(art_)) || (!dm_.stammdaten.mwstaktiv && c >= 7 && c <= 9))
                continue;
            ini_->SchreibeGanz(abschnitt, Spaltenschluessel(c), z_->breiten[static_cast<std::size_t>(c)]);
        }
        SplitterSpeichern(teiler_, ini_, abschnitt, "Teiler");
    }
    QWidget::hideEvent(e);
}

} // namespace kontorix::gui

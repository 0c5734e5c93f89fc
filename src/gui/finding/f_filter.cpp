/*
 * Manages the stored booking filters: an edit dialog that also creates new ones, a delete behind a
 * confirmation, and the window that lists them as a tree under one bold root. Window actions
 * identify a filter by its number. After each change the whole tree is rebuilt and the filter is
 * selected again by number, so it stays selected when positions shift. Node 0 is the root and node
 * i+1 is filter i; Auswahl and Auswaehlen translate between the two. baut_ is set while the tree
 * is rebuilt or the current row is set from code.
 */
#include "gui/finding/f_filter.h"

#include "bookings/filterdaten.h"
#include "bookings/func_modul_buchg.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/finding/f_filterdaten.h"
#include "gui/masterdata/baummodell.h"
#include "gui/shell/design.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/texte.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

namespace kontorix::gui {

namespace {
QStringList Filterkoepfe() {
    QStringList koepfe;
    for (const char* k : kFilterKoepfe)
        koepfe << QString::fromUtf8(k);
    return koepfe;
}
} // namespace

std::int32_t FilterBearbeiten(DatModul& dm, QWidget* parent, std::int32_t nr, bool suchEintragReserviert) {
    // Number 0 means a new filter; an unknown number returns 0 before the dialog opens.
    const std::int64_t pos = nr != 0 ? BuchungIndex(dm, nr, Buchungsliste::Filter) : -1;
    if (nr != 0 && pos < 0) return 0;
    TFilterDatenDlg d(dm, parent);
    d.Setzen(pos >= 0 ? dm.filter[static_cast<std::size_t>(pos)].daten : NeuerFilter());
    d.NamensPruefungSetzen([&dm, nr, suchEintragReserviert](const std::string& name) {
        return FilterNameVergeben(dm, name, nr, suchEintragReserviert);
    });
    // A write-protected file shows the filter but keeps it as it is.
    if (Dialoge().Ausfuehren(d) != QDialog::Accepted || dm.schreibgeschuetzt) return 0;
    if (pos < 0) return FilterNeuAnlegen(dm, d.Satz());
    return EintragErsetzen(dm, Buchungsliste::Filter, static_cast<std::size_t>(pos), d.Satz()) ? nr : 0;
}

std::int32_t FilterNeuAnlegen(DatModul& dm, const buchungstyp& satz) {
    // Once the count reaches kFilterGrenze no filter is added, and 0 is returned just as for a
    // failed append.
    if (dm.filter.Anzahl() >= kFilterGrenze) return 0;
    return EintragAnfuegen(dm, Buchungsliste::Filter, satz).value_or(0);
}

// False for an unknown number, a declined question or a failed removal.
bool FilterLoeschenFragen(DatModul& dm, QWidget* parent, std::int32_t nr) {
    const std::int64_t pos = BuchungIndex(dm, nr, Buchungsliste::Filter);
    if (pos < 0) return false;
    const std::string text = "Soll Filter \"" + dm.filter[static_cast<std::size_t>(pos)].daten.name.str() +
                             "\" wirklich gelöscht werden?";
    TGuiRueckfragen fragen(parent);
    if (fragen.Melden({text, MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein, {}, {}}) != mrJa)
        return false;
    return EintragEntfernen(dm, Buchungsliste::Filter, nr);
}

TFilterDlg::TFilterDlg(DatModul& dm, QWidget* parent)
    : TBaumfenster(dm, Filterkoepfe(), QStringLiteral("TreeList1"), parent) {
    setObjectName(QStringLiteral("FilterDlg"));
    setWindowTitle(QStringLiteral("Filter"));
    MenueAnlegen({{QStringLiteral("B&earbeiten"), {&TBaumfenster::BearbeitenBtnClick, bearbeiten_}},
                  {QStringLiteral("&Neu"), {&TBaumfenster::EinfgBtnClick, neu_}},
                  {QStringLiteral("&Löschen"), {&TBaumfenster::LoeschenBtnClick, loeschen_}}});
    Anordnen();
    // Columns 2 and 3 are right-aligned; the first column is 200 wide, the second 140 and every
    // further one 100.
    modell_->RechtsbuendigSetzen({2, 3});
    baum_->setColumnWidth(0, 200);
    baum_->setColumnWidth(1, 140);
    for (int i = 2; i < kFilterSpalten; ++i)
        baum_->setColumnWidth(i, 100);
    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

TFilterDlg::~TFilterDlg() = default;

void TFilterDlg::Aktualisieren() {
    const std::optional<std::size_t> vorher = Auswahl();
    // The selection is kept by number, since the rebuild can move positions.
    const std::int32_t nr = vorher ? dm_.filter[*vorher].daten.nr : 0;
    std::vector<Baumknoten> knoten;
    Baumknoten wurzel;
    wurzel.spalten << QStringLiteral("Filter");
    // The root gets empty cells in every other column.
    for (int i = 1; i < kFilterSpalten; ++i)
        wurzel.spalten << QString();
    wurzel.fett = true;
    knoten.push_back(std::move(wurzel));
    for (const TBuchungObject& o : dm_.filter) {
        Baumknoten k;
        for (const std::string& s : FilterZeile(o.daten))
            k.spalten << Qs(s);
        // Every filter hangs directly under the root.
        k.eltern = 0;
        k.nr = o.daten.nr;
        knoten.push_back(std::move(k));
    }
    baut_ = true;
    modell_->Setzen(std::move(knoten));
    baum_->expandAll();
    baut_ = false;
    // A filter that has vanished selects the root instead.
    Auswaehlen(nr);
}

void TFilterDlg::Auswaehlen(std::int32_t nr) {
    const std::int64_t pos = nr != 0 ? BuchungIndex(dm_, nr, Buchungsliste::Filter) : -1;
    // The filter at position 2 is node 3; number 0 or an unknown number gives node 0, the root.
    const std::size_t knoten = pos >= 0 ? static_cast<std::size_t>(pos) + 1 : 0;
    baut_ = true;
    // A node beyond the model leaves the current row untouched.
    if (knoten < modell_->Anzahl()) {
        baum_->setCurrentIndex(modell_->IndexVon(knoten));
        baum_->scrollTo(modell_->IndexVon(knoten));
    }
    baut_ = false;
    ZustandAktualisieren();
}

std::optional<std::size_t> TFilterDlg::Auswahl() const {
    const auto k = modell_->KnotenVon(baum_->currentIndex());
    // The root, no current row or a node past the list give no selection; otherwise node k is
    // filter k-1.
    if (!k || *k == 0 || *k > dm_.filter.Anzahl()) return std::nullopt;
    return *k - 1;
}

void TFilterDlg::ZeileGewaehlt(const QModelIndex&) {
    ZustandAktualisieren();
}

bool TFilterDlg::EintragGewaehlt() const {
    return Auswahl().has_value();
}

void TFilterDlg::ZustandAktualisieren() {
    const FilterKnoepfe k = FilterZustand(dm_, Auswahl());
    ZustandZeigen({k.neu, k.bearbeiten, k.loeschen, k.nachOben, k.nachUnten}, k.hinweis, false, {});
}

void TFilterDlg::EinfgBtnClick() {
    // The New button's enabled state also gates this action.
    if (!neu_->isEnabled()) return;
    if (const std::int32_t nr = FilterBearbeiten(dm_, this, 0, false)) {
        Aktualisieren();
        Auswaehlen(nr);
    }
}

void TFilterDlg::BearbeitenBtnClick() {
    const auto pos = Auswahl();
    if (!pos) return;
    const std::int32_t nr = dm_.filter[*pos].daten.nr;
    if (FilterBearbeiten(dm_, this, nr, false)) {
        Aktualisieren();
        Auswaehlen(nr);
    }
}

void TFilterDlg::LoeschenBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !loeschen_->isEnabled()) return;
    // The neighbour takes the selection: the next filter, else the one before, else the root.
    const std::size_t n = dm_.filter.Anzahl();
    // With 3 filters, deleting position 2 selects position 1 and deleting position 0 selects
    // position 1. The number is read before deleting because positions shift afterwards.
    const std::int32_t naechste = *pos + 1 < n ? dm_.filter[*pos + 1].daten.nr
                                  : *pos > 0   ? dm_.filter[*pos - 1].daten.nr
                                               : 0;
    if (!FilterLoeschenFragen(dm_, this, dm_.filter[*pos].daten.nr)) return;
    Aktualisieren();
    Auswaehlen(naechste);
}

void TFilterDlg::NachObenBtnClick() {
    Verschieben(true);
}
void TFilterDlg::NachUntenBtnClick() {
    Verschieben(false);
}

void TFilterDlg::Verschieben(bool nachOben) {
    const auto pos = Auswahl();
    // The matching arrow button's enabled state gates the move.
    if (!pos || !(nachOben ? nachOben_ : nachUnten_)->isEnabled()) return;
    const std::int32_t nr = dm_.filter[*pos].daten.nr;
    if (!FilterVerschieben(dm_, *pos, nachOben)) return;
    Aktualisieren();
    // The filter is selected again by number, so it stays selected at its new place.
    Auswaehlen(nr);
}

void TFilterDlg::DruckBtnClick() {
    TFilterDruck bericht(dm_);
    Drucken(bericht, QStringLiteral("Filter"), kSlotFilter);
}

} // namespace kontorix::gui

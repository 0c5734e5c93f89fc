/*
 * Connects the stored filter list to the filter dialog and to a tree window built on
 * TSatzlistenfenster. The free functions find a filter by its number, show the dialog or ask the
 * question, then hand the change to the core's list operations, returning 0 or false when nothing
 * changed. The window's buttons call them and on success rebuild the rows and select the filter
 * again by its number.
 */
#include "gui/bookings/filterfenster.h"

#include "bookings/buchungsoperationen.h"
#include "bookings/filterdaten.h"
#include "gui/bookings/filterdialog.h"
#include "gui/data/gui_rueckfragen.h"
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
// Turns the core's column titles into the tree's header list.
QStringList Filterkoepfe() {
    QStringList koepfe;
    for (const char* k : kFilterKoepfe)
        koepfe << QString::fromUtf8(k);
    return koepfe;
}
} // namespace

std::int32_t FilterBearbeiten(Datenspeicher& dm, QWidget* parent, std::int32_t nr,
                              bool suchEintragReserviert) {
    // Number 0 means a new filter with pos -1; a number not found returns 0 without showing a
    // dialog.
    const std::int64_t pos = nr != 0 ? BuchungIndex(dm, nr, Buchungsliste::Filter) : -1;
    if (nr != 0 && pos < 0) return 0;
    FilterDialog d(dm, parent);
    // Without the second argument the name is editable and the new-filter box stays hidden.
    d.Setzen(pos >= 0 ? dm.filter[static_cast<std::size_t>(pos)].daten : NeuerFilter());
    // dm is captured by reference; the checker runs only inside Ausfuehren, while d and dm both
    // live.
    d.NamensPruefungSetzen([&dm, nr, suchEintragReserviert](const std::string& name) {
        return FilterNameVergeben(dm, name, nr, suchEintragReserviert);
    });
    // A write-protected file shows the filter but keeps it as it is.
    if (Dialoge().Ausfuehren(d) != QDialog::Accepted || dm.schreibgeschuetzt) return 0;
    // A new filter goes through the same limit check as any other new one.
    if (pos < 0) return FilterNeuAnlegen(dm, d.Satz());
    // A failed replace returns 0, like a cancel.
    return EintragErsetzen(dm, Buchungsliste::Filter, static_cast<std::size_t>(pos), d.Satz()) ? nr : 0;
}

std::int32_t FilterNeuAnlegen(Datenspeicher& dm, const buchungstyp& satz) {
    // At kFilterGrenze filters nothing is added and 0 is returned; an empty result from
    // EintragAnfuegen also gives 0.
    if (dm.filter.Anzahl() >= kFilterGrenze) return 0;
    return EintragAnfuegen(dm, Buchungsliste::Filter, satz).value_or(0);
}

bool FilterLoeschenFragen(Datenspeicher& dm, QWidget* parent, std::int32_t nr) {
    const std::int64_t pos = BuchungIndex(dm, nr, Buchungsliste::Filter);
    // Unknown number: no question is asked and false is returned.
    if (pos < 0) return false;
    const std::string text = "Soll Filter \"" + dm.filter[static_cast<std::size_t>(pos)].daten.name.str() +
                             "\" wirklich gelöscht werden?";
    TGuiRueckfragen fragen(parent);
    // Any answer but Yes keeps the filter.
    if (fragen.Melden({text, MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein, {}, {}}) != mrJa)
        return false;
    return EintragEntfernen(dm, Buchungsliste::Filter, nr);
}

FilterFenster::FilterFenster(Datenspeicher& dm, QWidget* parent)
    : TSatzlistenfenster(dm, dm.filter, Filterkoepfe(), QStringLiteral("TreeList1"), QStringLiteral("Filter"),
                         parent) {
    setObjectName(QStringLiteral("FilterDlg"));
    setWindowTitle(QStringLiteral("Filter"));
    MenueAnlegen({{QStringLiteral("B&earbeiten"), {&TBaumfenster::BearbeitenBtnClick, bearbeiten_}},
                  {QStringLiteral("&Neu"), {&TBaumfenster::EinfgBtnClick, neu_}},
                  {QStringLiteral("&Löschen"), {&TBaumfenster::LoeschenBtnClick, loeschen_}}});
    Anordnen();
    // Columns 2 and 3 are right aligned; widths are 200 and 140, then 100 for every column from 2
    // on.
    modell_->RechtsbuendigSetzen({2, 3});
    baum_->setColumnWidth(0, 200);
    baum_->setColumnWidth(1, 140);
    for (int i = 2; i < kFilterSpalten; ++i)
        baum_->setColumnWidth(i, 100);
    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

FilterFenster::~FilterFenster() = default;

std::vector<Baumknoten> FilterFenster::Zeilen() const {
    std::vector<Baumknoten> zeilen;
    for (const TBuchungObject& o : dm_.filter) {
        Baumknoten k;
        for (const std::string& s : FilterZeile(o.daten))
            k.spalten << Qs(s);
        // The number lets Auswaehlen find the row again after Aktualisieren.
        k.nr = o.daten.nr;
        zeilen.push_back(std::move(k));
    }
    return zeilen;
}

void FilterFenster::ZustandAktualisieren() {
    const FilterKnoepfe k = FilterZustand(dm_, Auswahl());
    // The five states go in the order the base class takes them: new, edit, delete, up, down.
    ZustandZeigen({k.neu, k.bearbeiten, k.loeschen, k.nachOben, k.nachUnten}, k.hinweis, false, {});
}

void FilterFenster::EinfgBtnClick() {
    // Also guards calls from the menu or keyboard while the button is disabled.
    if (!neu_->isEnabled()) return;
    if (const std::int32_t nr = FilterBearbeiten(dm_, this, 0, false)) {
        Aktualisieren();
        Auswaehlen(nr);
    }
}

void FilterFenster::BearbeitenBtnClick() {
    const auto pos = Auswahl();
    // Without a selection nothing happens.
    if (!pos) return;
    const std::int32_t nr = dm_.filter[*pos].daten.nr;
    if (FilterBearbeiten(dm_, this, nr, false)) {
        Aktualisieren();
        Auswaehlen(nr);
    }
}

bool FilterFenster::SatzLoeschen(std::size_t pos) {
    // Turns the row position into the number FilterLoeschenFragen expects.
    return FilterLoeschenFragen(dm_, this, dm_.filter[pos].daten.nr);
}

bool FilterFenster::SatzVerschieben(std::size_t pos, bool nachOben) {
    return FilterVerschieben(dm_, pos, nachOben);
}

void FilterFenster::DruckBtnClick() {
    TFilterDruck bericht(dm_);
    Drucken(bericht, QStringLiteral("Filter"), kSlotFilter);
}

} // namespace kontorix::gui

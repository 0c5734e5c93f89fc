/*
 * Shows the chart of accounts as a tree built from the rows that KontenplanZeilen returns, and
 * passes New, Edit, Delete, the arrows, printing and reorganising to core functions. Each change
 * that succeeds ends in Aktualisieren, which rebuilds the model from fresh rows. It then selects
 * again by entry number and group (auswahlNr_, auswahlArt_) rather than by row position, because
 * positions shift after a change. The enabled state of each button comes from
 * KontenplanZustandBerechnen through ZustandAktualisieren, and the click handlers check that state
 * again before acting.
 */
#include "gui/masterdata/kontenplanfenster.h"
#include "gui/shell/dialogdienst.h"

#include "gui/data/dateimenue_steuerung.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/eintragdialog.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/design.h"
#include "gui/shell/texte.h"
#include "masterdata/stammberichte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kontorix::gui {

// The base constructor needs the headings before the body runs, so an immediately invoked lambda
// builds them, one column per entry of kKontenplanKoepfe.
KontenplanFenster::KontenplanFenster(Datenspeicher& dm, QWidget* parent)
    : TBaumfenster(
          dm,
          [] {
              QStringList koepfe;
              for (const char* k : kKontenplanKoepfe)
                  koepfe << QString::fromUtf8(k);
              return koepfe;
          }(),
          QStringLiteral("TreeList1"), parent) {
    setObjectName(QStringLiteral("KontoPlanDlg"));
    setWindowTitle(QStringLiteral("Konten und Rubriken"));
    // Column 2 is right-aligned; Aktualisieren also colours that column by the sign of its text.
    modell_->RechtsbuendigSetzen({2});
    hinweis_->setObjectName(QStringLiteral("Hinweis"));

    organisieren_ = StammKnopf("&Organisieren", "OrganisierenBtn");
    // organisierenBtnClick is cast to a TBaumfenster member pointer so that it fits into the same
    // list as the base class handlers.
    MenueAnlegen(
        {{QStringLiteral("B&earbeiten"), {&TBaumfenster::BearbeitenBtnClick, bearbeiten_}},
         {QStringLiteral("&Neu"), {&TBaumfenster::EinfgBtnClick, neu_}},
         {QStringLiteral("&Löschen"), {&TBaumfenster::LoeschenBtnClick, loeschen_}},
         {QStringLiteral("&Organisieren"),
          {static_cast<void (TBaumfenster::*)()>(&KontenplanFenster::organisierenBtnClick), organisieren_}}});
    connect(organisieren_, &QPushButton::clicked, this, &KontenplanFenster::organisierenBtnClick);
    Anordnen({organisieren_});

    FarbenAnwenden(AktuellesFarbschema());
    // The first fill must come after organisieren_ exists: Aktualisieren ends in
    // ZustandAktualisieren, which enables or disables that button.
    Aktualisieren();
    baum_->setColumnWidth(0, 220);
    baum_->setColumnWidth(1, 80);
    baum_->setColumnWidth(2, 100);
    for (int i = 3; i < 6; ++i)
        baum_->setColumnWidth(i, 110);
}

KontenplanFenster::~KontenplanFenster() = default;

// The button state is recomputed at once, because organisieren_ is enabled only while a callback
// is stored.
void KontenplanFenster::OrganisierenSetzen(std::function<bool(std::int32_t)> f) {
    organisierenMit_ = std::move(f);
    ZustandAktualisieren();
}

void KontenplanFenster::organisierenBtnClick() {
    const auto pos = Auswahl();
    // The enabled check is repeated here, so a call that does not come from a click still obeys
    // the state the core computed.
    if (!pos || *pos >= zeilen_.size() || !organisieren_->isEnabled()) return;
    const std::int32_t nr = zeilen_[*pos].nr;
    // Moves went into the store as their own steps; the tree follows the chart as it is now.
    if (organisierenMit_(nr)) Aktualisieren();
    // The category is selected again by its number whether or not the tree was rebuilt.
    Auswaehlen(nr);
}

// The row's number and group are stored so that Aktualisieren can find the same row again after
// the rows are rebuilt.
void KontenplanFenster::ZeileGewaehlt(const QModelIndex& i) {
    const auto k = modell_->KnotenVon(i);
    if (!k || *k >= zeilen_.size()) return;
    auswahlNr_ = zeilen_[*k].nr;
    auswahlArt_ = zeilen_[*k].art;
    ZustandAktualisieren();
}

bool KontenplanFenster::EintragGewaehlt() const {
    const auto a = Auswahl();
    // Level-0 rows are the group rows; only deeper rows count as entries.
    return a && *a < zeilen_.size() && zeilen_[*a].ebene > 0;
}

// Each row is read as having at least three column texts. Group rows (level 0) are bold. A
// column-2 text such as "-12,50" gets the negative colour, "12,50" the positive one, and an empty
// text gets no colour list at all.
void KontenplanFenster::Aktualisieren() {
    zeilen_ = KontenplanZeilen(dm_);
    const QColor positiv = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv));
    const QColor negativ = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ));
    std::vector<Baumknoten> knoten;
    knoten.reserve(zeilen_.size());
    for (const KontenplanZeile& z : zeilen_) {
        Baumknoten k;
        for (const std::string& s : z.spalten)
            k.spalten << Qs(s);
        k.eltern = z.eltern;
        k.nr = z.nr;
        k.fett = z.ebene == 0;
        if (!z.spalten[2].empty()) {
            k.farben.resize(3);
            k.farben[2] = z.spalten[2].starts_with('-') ? negativ : positiv;
        }
        knoten.push_back(std::move(k));
    }
    // baut_ stays raised while the model is reset and expanded, and is lowered before the
    // selection is restored.
    baut_ = true;
    modell_->Setzen(std::move(knoten));
    baum_->expandAll();
    baut_ = false;
    // The rows are new, so the old selection is found again by number and group, not by index.
    Auswaehlen(auswahlNr_, auswahlArt_);
}

// If `nr` is not found (0, or a deleted entry), the group row whose art equals `art` is chosen,
// and art 0 counts as group 1. For example, Auswaehlen(0, 3) selects the group row of group 3. If
// nothing matches, the tree selection stays unchanged, but the button states are still refreshed.
void KontenplanFenster::Auswaehlen(std::int32_t nr, std::int32_t art) {
    std::optional<std::size_t> zeile = KontenplanZeileVon(zeilen_, nr);
    if (!zeile)
        for (std::size_t i = 0; i < zeilen_.size(); ++i)
            if (zeilen_[i].ebene == 0 && zeilen_[i].art == (art ? art : 1)) zeile = i;
    if (zeile) {
        auswahlNr_ = zeilen_[*zeile].nr;
        auswahlArt_ = zeilen_[*zeile].art;
        baut_ = true;
        baum_->setCurrentIndex(modell_->IndexVon(*zeile));
        baum_->scrollTo(modell_->IndexVon(*zeile));
        baut_ = false;
    }
    ZustandAktualisieren();
}

std::optional<std::size_t> KontenplanFenster::Auswahl() const {
    // The position comes from the tree's current index and is a row index into zeilen_, not an
    // entry number.
    return modell_->KnotenVon(baum_->currentIndex());
}

void KontenplanFenster::ZustandAktualisieren() {
    const KontenplanZustand s = KontenplanZustandBerechnen(dm_, zeilen_, Auswahl());
    ZustandZeigen({s.neu, s.bearbeiten, s.loeschen, s.nachOben, s.nachUnten}, s.fusszeile.text,
                  s.fusszeile.fett, s.hinweis);
    // Reorganising needs three things: the core allows it for this row, the store is not
    // write-protected, and a callback is set.
    organisieren_->setEnabled(s.organisieren && !dm_.schreibgeschuetzt &&
                              static_cast<bool>(organisierenMit_));
}

void KontenplanFenster::Bearbeiten(std::optional<std::size_t> pos, const kontotyp& k) {
    EintragBearbeitenDialog& d = Eintragdialog();
    d.KontoFormular(KontoDialogFuer(dm_, k), KontoEingabeVon(dm_, k));
    d.SchreibschutzSetzen(dm_.schreibgeschuetzt);
    TGuiRueckfragen fragen(&d);
    // The check lambda holds `fragen` and `d` by reference. It is cleared right after the dialog
    // returns, because `fragen` goes out of scope when this method ends.
    d.PruefungSetzen([&] { return KontoSpeichern(dm_, fragen, pos, k, d.KontoWerte()); });
    const bool ok = Dialoge().Ausfuehren(d) == QDialog::Accepted;
    d.PruefungSetzen({});
    if (!ok) return;
    // Only a new entry (no store position) triggers EintragAngelegt, and only when a callback is
    // set.
    if (!pos && EintragAngelegt) EintragAngelegt();
    // The edited or new entry is selected by its number once the rows are rebuilt.
    auswahlNr_ = k.nr;
    Aktualisieren();
}

void KontenplanFenster::EinfgBtnClick() {
    const auto auswahl = Auswahl();
    if (!auswahl || !neu_->isEnabled()) return;
    // KontoNeu may return nothing for this row; then no dialog opens.
    const auto k = KontoNeu(dm_, zeilen_, *auswahl);
    if (k) Bearbeiten(std::nullopt, *k);
}

void KontenplanFenster::BearbeitenBtnClick() {
    const auto auswahl = Auswahl();
    // Group rows cannot be edited. KontoIndex turns the row's entry number into a store position,
    // and a negative result means the entry was not found.
    if (!auswahl || *auswahl >= zeilen_.size() || zeilen_[*auswahl].ebene == 0) return;
    const std::int64_t pos = KontoIndex(dm_, zeilen_[*auswahl].nr);
    if (pos < 0) return;
    // The dialog works on a copy of the record; the store changes only through KontoSpeichern.
    const kontotyp k = dm_.konten[static_cast<std::size_t>(pos)].daten;
    Bearbeiten(static_cast<std::size_t>(pos), k);
}

void KontenplanFenster::LoeschenBtnClick() {
    const auto auswahl = Auswahl();
    if (!auswahl || !loeschen_->isEnabled()) return;
    const KontenplanZeile z = zeilen_[*auswahl];
    // The row's neighbour takes the selection: the next sibling, else the one before, else the parent.
    std::int32_t naechste = 0;
    // The forward scan stops at the first row with a lower level, which is where the group ends,
    // and it skips deeper children. Example: under group G with children A, B and C, deleting B
    // picks C. Deleting C picks B on the backward scan. Deleting an only child A reaches G,
    // because G's level 0 is lower than 1.
    for (std::size_t i = *auswahl + 1; i < zeilen_.size() && zeilen_[i].ebene >= z.ebene; ++i)
        if (zeilen_[i].eltern == z.eltern) {
            naechste = zeilen_[i].nr;
            break;
        }
    if (!naechste)
        for (std::size_t i = *auswahl; i-- > 0;) {
            if (zeilen_[i].eltern == z.eltern || zeilen_[i].ebene < z.ebene) {
                naechste = zeilen_[i].nr;
                break;
            }
        }
    // Decided before deleting: the store's change notice rebuilds the rows at once.
    TGuiRueckfragen fragen(this);
    if (!KontoLoeschen(dm_, fragen, z.nr)) return;
    // If no neighbour was found, naechste is 0 and Auswaehlen falls back to the group row of the
    // deleted entry's art.
    auswahlNr_ = naechste;
    auswahlArt_ = z.art;
    Aktualisieren();
}

void KontenplanFenster::NachObenBtnClick() {
    if (!nachOben_->isEnabled()) return;
    // The entry keeps its number when it moves, so auswahlNr_ still selects it after the rebuild.
    if (KontoVerschieben(dm_, auswahlNr_, true)) Aktualisieren();
}

void KontenplanFenster::NachUntenBtnClick() {
    if (!nachUnten_->isEnabled()) return;
    if (KontoVerschieben(dm_, auswahlNr_, false)) Aktualisieren();
}

void KontenplanFenster::DruckBtnClick() {
    // The chart report is printed under its own fixed slot.
    TKontenplanDruck bericht(dm_);
    Drucken(bericht, QStringLiteral("Konten- und Rubriken"), kSlotKontenplan);
}

} // namespace kontorix::gui

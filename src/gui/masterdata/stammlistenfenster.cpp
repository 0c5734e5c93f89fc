/*
 * One window class serves three master lists. ArtVon picks the titles, headings and printing, and
 * Anzahl, Aktualisieren and Bearbeiten read the matching list from the store. The model holds a
 * bold root at row 0 and one child per entry, so list position p is model row p+1. auswahl_ always
 * stores list positions, and the conversion happens at the model boundary. After each change that
 * succeeds, auswahl_ is set to where the entry now is and Aktualisieren rebuilds the model and
 * selects again through Auswaehlen.
 */
#include "gui/masterdata/stammlistenfenster.h"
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

namespace {

// Window title, root item text, the two column headings, and whether printing is offered.
struct Listenart {
    const char* titel;
    const char* wurzel;
    const char* spalte1;
    const char* spalte2;
    bool drucken;
};

Listenart ArtVon(Stammliste l) {
    switch (l) {
    case Stammliste::Kostenstellen:
        return {"Kostenstelle bearbeiten", "Kostenstelle", "Text", "Abkürzung", true};
    case Stammliste::Mwstsaetze:
        return {"MWST-Sätze", "Mehrwertsteuersatz", "Beschreibung", "Prozent (%)", false};
    case Stammliste::Textbausteine:
        // Textbausteine breaks out to the trailing return, so every enum value and any value
        // outside the enum yields a result; Anzahl does the same.
        break;
    }
    return {"Textbausteine bearbeiten", "Textbaustein", "Text", "Abkürzung", true};
}

} // namespace

StammlistenFenster::StammlistenFenster(Datenspeicher& dm, Stammliste liste, QWidget* parent)
    : TBaumfenster(dm, {QString::fromUtf8(ArtVon(liste).spalte1), QString::fromUtf8(ArtVon(liste).spalte2)},
                   QStringLiteral("Liste"), parent),
      liste_(liste) {
    const Listenart art = ArtVon(liste);
    setObjectName(QStringLiteral("StammlisteDlg"));
    setWindowTitle(QString::fromUtf8(art.titel));
    // Only the VAT list right-aligns column 1, which is headed "Prozent (%)".
    if (liste == Stammliste::Mwstsaetze) modell_->RechtsbuendigSetzen({1});
    baum_->setColumnWidth(0, 300);
    hinweis_->setObjectName(QStringLiteral("Grenze"));
    // VAT rates get no print button and no print menu entry, and DruckBtnClick also returns early
    // for them.
    drucken_->setVisible(art.drucken);

    MenueAnlegen({{QStringLiteral("&Neu"), {&TBaumfenster::EinfgBtnClick, neu_}},
                  {QStringLiteral("B&earbeiten"), {&TBaumfenster::BearbeitenBtnClick, bearbeiten_}},
                  {QStringLiteral("&Löschen"), {&TBaumfenster::LoeschenBtnClick, loeschen_}}});
    if (art.drucken) MenueAnlegen({{QStringLiteral("Dr&ucken"), {&TBaumfenster::DruckBtnClick, nullptr}}});
    Anordnen();

    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

StammlistenFenster::~StammlistenFenster() = default;

void StammlistenFenster::ZeileGewaehlt(const QModelIndex& i) {
    const auto k = modell_->KnotenVon(i);
    // Model row 0 is the root and gives no selection; row k gives list position k-1. For example,
    // the third entry, at model row 3, becomes position 2.
    auswahl_ = k && *k > 0 ? std::optional<std::size_t>(*k - 1) : std::nullopt;
    ZustandAktualisieren();
}

std::size_t StammlistenFenster::Anzahl() const {
    switch (liste_) {
    case Stammliste::Kostenstellen:
        return dm_.kostenstellen.Anzahl();
    case Stammliste::Mwstsaetze:
        return dm_.mwstsaetze.Anzahl();
    case Stammliste::Textbausteine:
        break;
    }
    return dm_.textbausteine.Anzahl();
}

void StammlistenFenster::Aktualisieren() {
    std::vector<Baumknoten> knoten;
    // One extra node for the root.
    knoten.reserve(Anzahl() + 1);
    Baumknoten wurzel;
    wurzel.spalten << QString::fromUtf8(ArtVon(liste_).wurzel) << QString();
    wurzel.fett = true;
    knoten.push_back(std::move(wurzel));
    // Every entry is a child of node 0, the root, and keeps its store number in `nr`.
    auto eintrag = [&](const std::string& a, const std::string& b, std::int32_t nr) {
        Baumknoten k;
        k.spalten << Qs(a) << Qs(b);
        k.eltern = 0;
        k.nr = nr;
        knoten.push_back(std::move(k));
    };
    switch (liste_) {
    case Stammliste::Kostenstellen:
        for (const TKStelleObject& k : dm_.kostenstellen)
            eintrag(k.daten.name, k.daten.abkuerzung, k.daten.nr);
        break;
    case Stammliste::Mwstsaetze:
        for (const TMWSTObject& m : dm_.mwstsaetze)
            eintrag(m.daten.bezeichnung, m.daten.satz, m.daten.nr);
        break;
    case Stammliste::Textbausteine:
        for (const TTBSObject& t : dm_.textbausteine)
            eintrag(t.daten.text, t.daten.kuerzel, t.daten.nr);
        break;
    }
    baut_ = true;
    modell_->Setzen(std::move(knoten));
    baum_->expandAll();
    baut_ = false;
    // The stored position is selected again; Auswaehlen clamps it if the list got shorter.
    Auswaehlen(auswahl_);
}

void StammlistenFenster::Auswaehlen(std::optional<std::size_t> pos) {
    // A position past the end moves to the last entry, or to the root if the list is empty.
    // Example: position 4 in a list now holding 4 entries becomes 3.
    if (pos && *pos >= Anzahl()) pos = Anzahl() > 0 ? std::optional<std::size_t>(Anzahl() - 1) : std::nullopt;
    auswahl_ = pos;
    // List position p maps to model row p+1; no position maps to row 0, the root.
    const QModelIndex i = modell_->IndexVon(pos ? *pos + 1 : 0);
    // baut_ stays raised while the selection is set from code.
    baut_ = true;
    baum_->setCurrentIndex(i);
    baum_->scrollTo(i);
    baut_ = false;
    ZustandAktualisieren();
}

std::optional<std::size_t> StammlistenFenster::Auswahl() const {
    return auswahl_;
}

void StammlistenFenster::ZustandAktualisieren() {
    const StammlistenZustand s = StammlistenZustandBerechnen(dm_, liste_, auswahl_);
    ZustandZeigen({s.neu, s.bearbeiten, s.loeschen, s.nachOben, s.nachUnten}, s.fusszeile.text,
                  s.fusszeile.fett, s.grenzmeldung);
}

bool StammlistenFenster::Bearbeiten(std::optional<std::size_t> pos) {
    EintragBearbeitenDialog& d = Eintragdialog();
    TGuiRueckfragen fragen(&d);
    const EintragDialog art = EintragDialogFuer(dm_, liste_, pos);
    // The new record waits outside the list until the dialog is confirmed.
    std::optional<kstelletyp> kstelle;
    std::optional<mwsttyp> mwst;
    std::optional<tbstyp> tb;
    switch (liste_) {
    case Stammliste::Kostenstellen: {
        // An existing entry is edited as a copy. For a new one, the core's function may return
        // nothing; then no dialog opens and the method returns false.
        kstelle = pos ? dm_.kostenstellen[*pos].daten : KostenstelleNeu(dm_);
        if (!kstelle) return false;
        d.ListenFormular(art, Qs(kstelle->name), Qs(kstelle->abkuerzung), kstelle->aktiv);
        d.PruefungSetzen([&] {
            const KostenstelleEingabe e{Std(d.Name()), Std(d.Abkuerzung())};
            // A list position means the entry is changed in place; otherwise the prepared record
            // is appended together with the input.
            return pos ? KostenstelleAendern(dm_, fragen, *pos, e)
                       : KostenstelleAnfuegen(dm_, fragen, *kstelle, e);
        });
        break;
    }
    case Stammliste::Mwstsaetze: {
        mwst = pos ? dm_.mwstsaetze[*pos].daten : MwstSatzNeu(dm_);
        if (!mwst) return false;
        d.ListenFormular(art, Qs(mwst->bezeichnung), Qs(mwst->satz), mwst->aktiv);
        d.PruefungSetzen([&] {
            const MwstEingabe e{Std(d.Name()), Std(d.Satz())};
            return pos ? MwstSatzAendern(dm_, fragen, *pos, e) : MwstSatzAnfuegen(dm_, fragen, *mwst, e);
        });
        break;
    }
    case Stammliste::Textbausteine: {
        tb = pos ? dm_.textbausteine[*pos].daten : TextbausteinNeu(dm_);
        if (!tb) return false;
        d.ListenFormular(art, Qs(tb->text), Qs(tb->kuerzel), tb->aktiv);
        d.PruefungSetzen([&] {
            // Only text blocks pass on the dialog's active flag; the cost-centre and VAT inputs
            // hold just the two texts.
            const TextbausteinEingabe e{Std(d.Name()), Std(d.Abkuerzung()), d.Aktiv()};
            return pos ? TextbausteinAendern(dm_, fragen, *pos, e)
                       : TextbausteinAnfuegen(dm_, fragen, *tb, e);
        });
        break;
    }
    }
    d.SchreibschutzSetzen(dm_.schreibgeschuetzt);
    const bool ok = Dialoge().Ausfuehren(d) == QDialog::Accepted;
    d.PruefungSetzen({});
    // After OK, an edited entry keeps its position and a new one is taken to be the last. The list
    // is rebuilt even after Cancel.
    if (ok) auswahl_ = pos ? *pos : Anzahl() - 1;
    Aktualisieren();
    return ok;
}

void StammlistenFenster::EinfgBtnClick() {
    if (neu_->isEnabled()) Bearbeiten(std::nullopt);
}

void StammlistenFenster::BearbeitenBtnClick() {
    if (auswahl_ && *auswahl_ < Anzahl()) Bearbeiten(auswahl_);
}

void StammlistenFenster::LoeschenBtnClick() {
    if (!auswahl_ || !loeschen_->isEnabled()) return;
    TGuiRueckfragen fragen(this);
    // auswahl_ is left as it is; if the deleted entry was last, Auswaehlen clamps it, so deleting
    // position 4 of 5 selects position 3.
    if (StammeintragLoeschen(dm_, fragen, liste_, *auswahl_)) Aktualisieren();
}

void StammlistenFenster::NachObenBtnClick() {
    if (!auswahl_ || !nachOben_->isEnabled()) return;
    const std::size_t pos = *auswahl_;
    if (StammeintragVerschieben(dm_, liste_, pos, true)) {
        // The selection follows the entry to the position it was moved to.
        auswahl_ = pos - 1;
        Aktualisieren();
    }
}

void StammlistenFenster::NachUntenBtnClick() {
    if (!auswahl_ || !nachUnten_->isEnabled()) return;
    const std::size_t pos = *auswahl_;
    if (StammeintragVerschieben(dm_, liste_, pos, false)) {
        auswahl_ = pos + 1;
        Aktualisieren();
    }
}

void StammlistenFenster::DruckBtnClick() {
    if (liste_ == Stammliste::Mwstsaetze) return;
    // The report knows its own print slot; only the title is chosen here.
    TListenDruck bericht(dm_, liste_);
    Drucken(bericht,
            liste_ == Stammliste::Kostenstellen ? QStringLiteral("Kostenstellen")
                                                : QStringLiteral("Textbausteine"),
            bericht.Slot());
}

} // namespace kontorix::gui

/*
 * Lists account balances on a key date and lets the user reconcile one account or all listed ones,
 * edit an account or print the list. KontoabgleichFenster rebuilds its table in Neuberechnen from
 * KontostandTabelle, which also fills ids_ with one id per row; selection, button state and every
 * action look rows up through that parallel list. Each change of date, display choice or sum box
 * first stores the view with AnsichtMerken and then recomputes, while baut_ keeps programmatic
 * control updates from doing either. Reconciling goes through TktoAbgleichDatenDlg, a confirmation
 * built from an Abgleichanfrage that returns true only on "Bestätigen".
 */
#include "gui/evaluations/kontoabgleich.h"

#include "basis/datum.h"
#include "data/datenspeicher.h"
#include "evaluations/auswertungen.h"
#include "evaluations/auswertungsberichte.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/evaluations/auswertungsansicht.h"
#include "gui/masterdata/eintragdialog.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/texte.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/kontenplan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kontorix::gui {

namespace {

// Settings section under which this list's column widths are read and written; kSpalten names the
// seven columns 0 to 6 that take part.
constexpr const char* kAbschnitt = "KontoAbgleich";
const std::vector<int> kSpalten = {0, 1, 2, 3, 4, 5, 6};

// Every label made here carries the object name "AbgleichText", which is how Texte() finds the
// dialog's lines again.
QLabel* Zeile(const QString& text, bool fett = false) {
    auto* l = new QLabel(text);
    l->setObjectName(QStringLiteral("AbgleichText"));
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Maps the display combo index to the account filter: 1 is asset accounts, 2 savings accounts, and
// 0 or any other value means all accounts.
Kontenanzeige AnzeigeVon(int i) {
    return i == 1 ? Kontenanzeige::Bestandskonten : i == 2 ? Kontenanzeige::Sparkonten : Kontenanzeige::Alle;
}

} // namespace

// ---- Confirmation ---------------------------------------------------------------------------------

TktoAbgleichDatenDlg::TktoAbgleichDatenDlg(const Abgleichanfrage& a, QWidget* parent) : QDialog(parent) {
    // The dialog is a vertical stack of labels read as one sentence; the amount and "für das
    // Konto" appear only for a single account, because "Alle Abgleichen" has no single balance to
    // show.
    setObjectName(QStringLiteral("ktoAbgleichDatenDlg"));
    setWindowTitle(QStringLiteral("Kontenabgleich"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Zeile(QStringLiteral("Der Kontostand")));
    if (!a.alle) {
        v->addWidget(Zeile(a.betrag, true));
        v->addWidget(Zeile(QStringLiteral("für das Konto")));
    }
    v->addWidget(Zeile(a.konto, true));
    auto* tag = new QHBoxLayout;
    tag->addWidget(Zeile(QStringLiteral("stimmt am ")));
    tag->addWidget(Zeile(a.stichtag, true));
    tag->addStretch();
    v->addLayout(tag);
    v->addWidget(Zeile(a.alle ? QStringLiteral("mit dem jeweiligen Kontoauszug o.ä. überein.")
                              : QStringLiteral("mit dem Kontoauszug o.ä. überein.")));
    // The warning about a later reconciliation appears only for a single account and only when the
    // request carries that later date; Warnung() reports the outcome.
    warnung_ = !a.alle && !a.spaeter.isEmpty();
    if (warnung_) {
        v->addSpacing(8);
        QLabel* achtung = Zeile(QStringLiteral("Achtung!"), true);
        achtung->setStyleSheet(QStringLiteral("color: #c00000;"));
        v->addWidget(achtung);
        for (const char* t : {"Dieses Konto wurde ", "bereits für einen", "späteren Zeitpunkt"})
            v->addWidget(Zeile(QString::fromUtf8(t)));
        v->addWidget(Zeile(QLatin1Char('(') + a.spaeter + QLatin1Char(')'), true));
        v->addWidget(Zeile(QStringLiteral("abgeglichen.")));
    }
    auto* knoepfe = new QDialogButtonBox;
    QPushButton* ok = knoepfe->addButton(QStringLiteral("Bestätigen"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(knoepfe);
}

// Collects the texts of the labels named "AbgleichText" in the order findChildren returns them;
// the buttons are not labels and are left out.
QStringList TktoAbgleichDatenDlg::Texte() const {
    QStringList t;
    for (const QLabel* l : findChildren<QLabel*>(QStringLiteral("AbgleichText")))
        t << l->text();
    return t;
}

// Runs the dialog modally through the shared dialog service; any result other than Accepted,
// including closing the window, counts as cancelled.
bool TktoAbgleichDatenDlg::Bestaetigen(const Abgleichanfrage& a, QWidget* parent) {
    TktoAbgleichDatenDlg d(a, parent);
    return Dialoge().Ausfuehren(d) == QDialog::Accepted;
}

// ---- Balance list ---------------------------------------------------------------------------------

KontoabgleichFenster::KontoabgleichFenster(Datenspeicher& dm, QWidget* parent)
    : TAuswertungsfenster(dm, kSlotKontostand, parent) {
    setObjectName(QStringLiteral("KtoAbgleichDlg"));
    setWindowTitle(QStringLiteral("Kontoabgleich"));
    // Sub-total and total rows are drawn bold with a rule above and below; only the grand total
    // also gets a grey background.
    modell_->StilSetzen([](const Tabellenzeile& z) {
        Zeilenstil s;
        s.fett = z.art == standzeile::Zwischensumme || z.art == standzeile::Gesamt;
        s.linieOben = s.linieUnten = s.fett;
        if (z.art == standzeile::Gesamt) s.hintergrund = QColor(0xC0, 0xC0, 0xC0);
        return s;
    });
    tabelle_ = AuswertungsTabelle(modell_, "KontenListe");
    tabelle_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches Return and Enter in the table so that they reconcile the selected account
    // instead of reaching the view.
    tabelle_->installEventFilter(this);

    stichtag_ = new QLineEdit;
    stichtag_->setObjectName(QStringLiteral("StichdatumEdit"));
    stichtag_->setMaxLength(10);
    // Room for a ten-character date plus one spare character, with 16 pixels for the frame.
    stichtag_->setFixedWidth(stichtag_->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    auto* stichLabel = new QLabel(QStringLiteral("Sti&chdatum"));
    stichLabel->setBuddy(stichtag_);
    zurueck_ = Knopf("&<", "ZurueckBtn");
    heute_ = Knopf("Heu&te", "HeuteBtn");
    vor_ = Knopf("&>", "VorBtn");
    zurueck_->setToolTip(QStringLiteral("Einen Tag zurück"));
    heute_->setToolTip(QStringLiteral("Zum heutigen Datum gehen"));
    vor_->setToolTip(QStringLiteral("Einen Tag vor"));
    for (QPushButton* k : {zurueck_, vor_})
        k->setFixedWidth(k->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 24);
    anzeige_ = new QComboBox;
    anzeige_->setObjectName(QStringLiteral("KontenanzeigeBox"));
    anzeige_->addItems(
        {QStringLiteral("Alle Konten"), QStringLiteral("Bestandskonten"), QStringLiteral("Sparkonten")});
    auto* anzeigeLabel = new QLabel(QStringLiteral("K&ontenanzeige"));
    anzeigeLabel->setBuddy(anzeige_);
    zwischen_ = new QCheckBox(QStringLiteral("&Zwischensummen"));
    zwischen_->setObjectName(QStringLiteral("ZwischensummenBox"));
    gesamt_ = new QCheckBox(QStringLiteral("Gesa&mtsummen"));
    gesamt_->setObjectName(QStringLiteral("GesamtsummenBox"));
    abgleich_ = Knopf("Abgl&eichen", "AbgleichBtn");
    alle_ = Knopf("A&lle Abgleichen", "AlleAbgleichenBtn");
    drucken_ = Knopf("Dr&ucken", "DruckBtn");

    datumsteil_ = new QHBoxLayout;
    datumsteil_->addWidget(stichLabel);
    datumsteil_->addWidget(stichtag_);
    datumsteil_->addWidget(zurueck_);
    datumsteil_->addWidget(heute_);
    datumsteil_->addWidget(vor_);
    datumsteil_->addSpacing(16);
    datumsteil_->addStretch();
    anzeigeteil_ = new QHBoxLayout;
    anzeigeteil_->addWidget(anzeigeLabel);
    anzeigeteil_->addWidget(anzeige_);
    anzeigeteil_->addSpacing(16);
    anzeigeteil_->addWidget(zwischen_);
    anzeigeteil_->addWidget(gesamt_);
    anzeigeteil_->addStretch();
    // kopf_ holds the date part and the display part; resizeEvent switches its direction between a
    // row and a column, which is why it is a plain QBoxLayout.
    kopf_ = new QBoxLayout(QBoxLayout::LeftToRight);
    kopf_->addLayout(datumsteil_);
    kopf_->addLayout(anzeigeteil_, 1);
    auto* oben = kopf_;
    auto* unten = new QHBoxLayout;
    unten->addWidget(abgleich_);
    unten->addWidget(alle_);
    unten->addStretch();
    unten->addWidget(drucken_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(oben);
    v->addWidget(ueberschrift_);
    v->addWidget(tabelle_, 1);
    v->addLayout(unten);

    menue_ = new QMenu(this);
    menueAbgleich_ =
        menue_->addAction(QStringLiteral("Konto abgleichen"), this, &KontoabgleichFenster::AbgleichBtnClick);
    menueBearbeiten_ =
        menue_->addAction(QStringLiteral("Konto bearbeiten"), this, &KontoabgleichFenster::BearbeitenClick);
    menue_->addAction(QStringLiteral("Drucken"), this, &KontoabgleichFenster::DruckBtnClick);
    // The reconcile and edit entries follow the reconcile button, so they are enabled only on an
    // account row of a writable file; printing is always offered.
    connect(tabelle_, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
        menueAbgleich_->setEnabled(abgleich_->isEnabled());
        menueBearbeiten_->setEnabled(abgleich_->isEnabled());
        menue_->popup(tabelle_->viewport()->mapToGlobal(p));
    });
    connect(tabelle_, &QTableView::doubleClicked, this, [this] { BearbeitenClick(); });
    // Any move of the current row re-evaluates which buttons apply to it.
    connect(tabelle_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Zustand(); });
    connect(abgleich_, &QPushButton::clicked, this, &KontoabgleichFenster::AbgleichBtnClick);
    connect(alle_, &QPushButton::clicked, this, &KontoabgleichFenster::AlleAbgleichenBtnClick);
    connect(drucken_, &QPushButton::clicked, this, &KontoabgleichFenster::DruckBtnClick);
    connect(zurueck_, &QPushButton::clicked, this, &KontoabgleichFenster::TagZurueck);
    connect(heute_, &QPushButton::clicked, this, &KontoabgleichFenster::HeuteClick);
    connect(vor_, &QPushButton::clicked, this, &KontoabgleichFenster::TagVor);
    // A typed date counts when it is confirmed with Enter or the field is left.
    connect(stichtag_, &QLineEdit::editingFinished, this, [this] {
        // baut_ is set while AnsichtUebernehmen fills the controls; comparing with
        // letzterStichtag_, the date of the last computation, keeps merely leaving the field
        // unchanged from storing and recomputing again.
        if (baut_ || stichtag_->text() == letzterStichtag_) return;
        AnsichtMerken();
        Neuberechnen();
    });
    // The sum boxes and the display choice follow the same rule: ignored while the controls are
    // being filled, otherwise stored and recomputed.
    for (QCheckBox* b : {zwischen_, gesamt_})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (baut_) return;
            AnsichtMerken();
            Neuberechnen();
        });
    connect(anzeige_, &QComboBox::currentIndexChanged, this, [this] {
        if (baut_) return;
        AnsichtMerken();
        Neuberechnen();
    });
}

KontoabgleichFenster::~KontoabgleichFenster() = default;

// currentIndex() is -1 when the combo has no current item; that is read as 0, all accounts.
int KontoabgleichFenster::AnzeigeIndex() const {
    return std::max(0, anzeige_->currentIndex());
}

// Loads the stored view into the controls with baut_ set, so the change signals they emit neither
// store the view back nor recompute.
void KontoabgleichFenster::AnsichtUebernehmen() {
    const nutzereinstellungentyp a = AnsichtLesen(dm_, slot_);
    baut_ = true;
    // An empty stored date is today, whenever the window is opened.
    stichtag_->setText(a.textfeld1.empty() ? Qs(DatumText(kontorix::Heute())) : Qs(a.textfeld1));
    gesamt_->setChecked(a.option1);
    zwischen_->setChecked(a.option2);
    // The stored index is clamped to the three entries, so an out-of-range value still selects an
    // entry instead of leaving the combo empty.
    anzeige_->setCurrentIndex(std::clamp(a.wert1, 0, 2));
    baut_ = false;
}

void KontoabgleichFenster::AnsichtMerken() {
    const std::optional<TDatum> tag = DatumLesen(Std(stichtag_->text()));
    // A date equal to today is stored as an empty text, so the next opening shows that day's date
    // again; any other text, even one that does not parse, is stored as typed.
    const std::string text = tag && *tag == kontorix::Heute() ? std::string() : Std(stichtag_->text());
    const bool gesamt = gesamt_->isChecked(), zwischen = zwischen_->isChecked();
    const int anzeige = AnzeigeIndex();
    AnsichtSchreiben(dm_, slot_, [&](nutzereinstellungentyp& a) {
        a.textfeld1 = text;
        a.option1 = gesamt;
        a.option2 = zwischen;
        a.wert1 = anzeige;
    });
}

void KontoabgleichFenster::Neuberechnen() {
    // The selected id is taken before the table and ids_ are replaced, so the same account or
    // total can be selected again afterwards; when it is no longer listed, the first row is
    // selected if there is any.
    const std::int32_t gewaehlt = GewaehlteId();
    const kontorix::Kontenanzeige anzeige = AnzeigeVon(AnzeigeIndex());
    // Sub-totals can be switched only where ZwischensummenMoeglich allows them for the chosen
    // accounts; the box keeps its checked state either way.
    zwischen_->setEnabled(ZwischensummenMoeglich(anzeige));
    // Remembered so that editingFinished can tell an actual change of the date from merely leaving
    // the field.
    letzterStichtag_ = stichtag_->text();
    TabelleZeigen(KontostandTabelle(dm_, Std(stichtag_->text()), anzeige, zwischen_->isChecked(),
                                    gesamt_->isChecked(), &ids_));
    FarbenDerWerte();
    if (!ZeileWaehlen(gewaehlt) && !ids_.empty()) tabelle_->selectRow(0);
    Zustand();
}

bool KontoabgleichFenster::ZeileWaehlen(std::int32_t id) {
    // Linear search of ids_ for the first row with this id; a row reporting an invalid date is
    // never selected, even if its id matches.
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id && modell_->Tabelle().zeilen[i].art != standzeile::UngueltigesDatum) {
            tabelle_->selectRow(static_cast<int>(i));
            return true;
        }
    return false;
}

// Returns 0 when no row is current or the current row lies beyond ids_.
std::int32_t KontoabgleichFenster::GewaehlteId() const {
    const int z = tabelle_->currentIndex().row();
    return z >= 0 && static_cast<std::size_t>(z) < ids_.size() ? ids_[static_cast<std::size_t>(z)] : 0;
}

void KontoabgleichFenster::Zustand() {
    const int z = tabelle_->currentIndex().row();
    const auto& zeilen = modell_->Tabelle().zeilen;
    const bool konto = z >= 0 && static_cast<std::size_t>(z) < zeilen.size() &&
                       zeilen[static_cast<std::size_t>(z)].art == standzeile::Konto;
    // Reconciling needs a writable file and an account row as the current row, not a sub-total,
    // total or invalid-date row; "Alle Abgleichen" needs at least one account row anywhere in the
    // list.
    const bool schreiben = !dm_.schreibgeschuetzt;
    abgleich_->setEnabled(konto && schreiben);
    alle_->setEnabled(schreiben && std::any_of(zeilen.begin(), zeilen.end(), [](const Tabellenzeile& r) {
                          return r.art == standzeile::Konto;
                      }));
}

// Shared by the three date buttons: writes the date, stores it and recomputes at once, without
// waiting for editingFinished.
void KontoabgleichFenster::DatumSetzen(std::int32_t tag) {
    stichtag_->setText(Qs(DatumText(tag)));
    AnsichtMerken();
    Neuberechnen();
}

// An unreadable date makes both "&<" and "&>" jump to today rather than to a day before or after.
void KontoabgleichFenster::TagZurueck() {
    const auto d = DatumLesen(Std(stichtag_->text()));
    DatumSetzen(d ? *d - 1 : kontorix::Heute());
}

void KontoabgleichFenster::TagVor() {
    const auto d = DatumLesen(Std(stichtag_->text()));
    DatumSetzen(d ? *d + 1 : kontorix::Heute());
}

// Does nothing when the field already shows today's text, which spares a store and a
// recalculation.
void KontoabgleichFenster::HeuteClick() {
    if (stichtag_->text() != Qs(DatumText(kontorix::Heute()))) DatumSetzen(kontorix::Heute());
}

void KontoabgleichFenster::AbgleichBtnClick() {
    // Also reached through Enter in the table, where the button's disabled state would not stop
    // it, so that state is checked here.
    if (!abgleich_->isEnabled()) return;
    const std::optional<TDatum> tag = DatumLesen(Std(stichtag_->text()));
    const std::int32_t nr = GewaehlteId();
    const auto* k = dm_.konten.NachNr(nr);
    // A date that does not parse or a number that names no account ends the action without asking.
    if (!tag || !k) return;
    const int z = tabelle_->currentIndex().row();
    Abgleichanfrage a;
    // The enabled button guarantees the current row is an account row, so its amount cell 2 holds
    // a value; it is shown formatted and followed by the master data's currency.
    a.betrag = Qs(Festformat(dm_, *modell_->Tabelle().zeilen[static_cast<std::size_t>(z)].zellen[2].betrag)) +
               QLatin1Char(' ') + Qs(dm_.stammdaten.waehrung);
    a.konto = Qs(k->daten.name);
    a.stichtag = Qs(DatumText(*tag));
    // When AbgleichSpaeter reports that the account was already reconciled at a later date, that
    // date is passed on and the dialog shows its warning.
    if (AbgleichSpaeter(dm_, nr, *tag)) a.spaeter = Qs(DatumText(k->daten.abgleichdatum));
    if (!TktoAbgleichDatenDlg::Bestaetigen(a, this)) return;
    KontoAbgleichen(dm_, nr, *tag);
    // The change notice refreshes the list when it is shown; out of sight it does so here.
    Neuberechnen();
    // Selects the reconciled account again after the rebuild.
    ZeileWaehlen(nr);
}

void KontoabgleichFenster::AlleAbgleichenBtnClick() {
    if (!alle_->isEnabled()) return;
    const std::optional<TDatum> tag = DatumLesen(Std(stichtag_->text()));
    if (!tag) return;
    Abgleichanfrage a;
    a.alle = true;
    // The same display index picks both the wording of the confirmation and the filter passed to
    // AlleAbgleichen, so the confirmed set and the reconciled set agree.
    const int i = AnzeigeIndex();
    a.konto = i == 1   ? QStringLiteral("für alle Bestandskonten")
              : i == 2 ? QStringLiteral("für alle Sparkonten")
                       : QStringLiteral("für alle Konten");
    a.stichtag = Qs(DatumText(*tag));
    if (!TktoAbgleichDatenDlg::Bestaetigen(a, this)) return;
    AlleAbgleichen(dm_, AnzeigeVon(i), *tag);
    Neuberechnen();
}

void KontoabgleichFenster::BearbeitenClick() {
    const std::int32_t nr = GewaehlteId();
    const std::int64_t pos = KontoIndex(dm_, nr);
    // KontoIndex is negative for a number that is no account, such as the 0 of a non-account row;
    // the enabled reconcile button further limits editing to account rows of a writable file.
    if (pos < 0 || !abgleich_->isEnabled()) return;
    // The account's data is copied before the dialog runs, so KontoSpeichern receives the state as
    // it was before editing.
    const kontotyp k = dm_.konten[static_cast<std::size_t>(pos)].daten;
    // The edit dialog is made on first use and kept for later ones.
    if (!eintrag_) eintrag_ = std::make_unique<EintragBearbeitenDialog>(this);
    EintragBearbeitenDialog& d = *eintrag_;
    d.KontoFormular(KontoDialogFuer(dm_, k), KontoEingabeVon(dm_, k));
    d.SchreibschutzSetzen(dm_.schreibgeschuetzt);
    TGuiRueckfragen fragen(&d);
    // The check captures the local fragen and d by reference; it is cleared right after the dialog
    // so it cannot run once those are gone.
    d.PruefungSetzen(
        [&] { return KontoSpeichern(dm_, fragen, static_cast<std::size_t>(pos), k, d.KontoWerte()); });
    const bool ok = Dialoge().Ausfuehren(d) == QDialog::Accepted;
    d.PruefungSetzen({});
    if (!ok) return;
    Neuberechnen();
    ZeileWaehlen(nr);
}

void KontoabgleichFenster::DruckBtnClick() {
    // Printing shows what is chosen and changes nothing: the view is kept when the user changes it.
    TAuswertungsDruck bericht = KontostandDruck(dm_, Std(stichtag_->text()), AnzeigeVon(AnzeigeIndex()),
                                                zwischen_->isChecked(), gesamt_->isChecked());
    // The callback handed to DruckenAusFenster reports a side change of the data store.
    DruckenAusFenster(this, bericht, QStringLiteral("Kontostände"), dm_, slot_, ini_,
                      [this] { dm_.NebenaenderungMelden(); });
}

void KontoabgleichFenster::resizeEvent(QResizeEvent* e) {
    TAuswertungsfenster::resizeEvent(e);
    // The header stays in one row only while the window is as wide as both parts' preferred widths
    // plus 24 pixels; when narrower, the parts are stacked so nothing is cut off.
    const int noetig = datumsteil_->sizeHint().width() + anzeigeteil_->sizeHint().width() + 24;
    kopf_->setDirection(width() >= noetig ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

bool KontoabgleichFenster::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == tabelle_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // Return or Enter is consumed by returning true after reconciling; every other event goes
        // on to the base class.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            AbgleichBtnClick();
            return true;
        }
    }
    return TAuswertungsfenster::eventFilter(objekt, e);
}

// The callback gives a width per column index: sample texts measured in the table's font plus 8
// pixels, column 0 at least 150 pixels, and 200 for columns 4 to 6.
void KontoabgleichFenster::SpaltenbreitenLesen() {
    const QFontMetrics m = tabelle_->fontMetrics();
    auto breite = [&m](const char* t) { return m.horizontalAdvance(QString::fromUtf8(t)) + 8; };
    SpaltenLesen(tabelle_, ini_, kAbschnitt, "Spalte", kSpalten, [&](int s) {
        switch (s) {
        case 0:
            return std::max(breite("   999.999,99"), 150);
        case 1:
            return breite("   99999");
        case 2:
            return breite("   999.999,99");
        case 3:
            return breite("   99.99,9999");
        default:
            return 200;
        }
    });
}

// Writes the widths of the same seven columns under the same section that SpaltenbreitenLesen
// reads.
void KontoabgleichFenster::SpaltenbreitenSchreiben() {
    SpaltenSchreiben(tabelle_, ini_, kAbschnitt, "Spalte", kSpalten);
}

} // namespace kontorix::gui

/*
 * Moves a filter record between the core's form and the dialog's widgets. Setzen converts the
 * record with FilterformularVon and fills every field, and accept reads the fields back into a
 * form that FilterformularUebernehmen checks and writes into the kept record. Three radio groups
 * drive the widgets below them: the period group picks a stacked page through ZeitraumGewaehlt,
 * and the account and category groups set the ticks of two check lists through GruppeGewaehlt. The
 * shared flag fuellt_ marks ticks set by code, so that only a tick the user sets by hand switches
 * a group to free choice. Refused input keeps the dialog open with the faulty field focused.
 */
#include "gui/bookings/filterdialog.h"

#include "basis/datum.h"
#include "bookings/filterdaten.h"
#include "bookings/zeitraeume.h"
#include "data/datenspeicher.h"
#include "gui/shell/eingabefelder.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"
#include "masterdata/konten_und_rubriken.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kontorix::gui {

namespace {

// Returns a label whose mnemonic moves the focus to `feld`; the caller places both widgets itself.
QLabel* Beschriftet(const char* text, QWidget* feld) {
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setBuddy(feld);
    return l;
}

// A line edit limited to `laenge` characters; the object name is how tests find the field.
QLineEdit* Feld(int laenge, const char* name) {
    auto* e = new QLineEdit;
    e->setMaxLength(laenge);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// A group of radio buttons in a box; the buttons' ids are their positions.
QButtonGroup* Auswahlgruppe(QWidget* eigner, QGroupBox* box, QGridLayout* raster,
                            std::initializer_list<const char*> texte, int spalten) {
    auto* g = new QButtonGroup(eigner);
    int i = 0;
    for (const char* t : texte) {
        auto* r = new QRadioButton(QString::fromUtf8(t), box);
        g->addButton(r, i);
        // Fills the grid row by row. With two columns, id 3 sits at row 1, column 1, and six
        // buttons take rows 0 to 2, so the rows below stay free for the caller.
        raster->addWidget(r, i / spalten, i % spalten);
        ++i;
    }
    return g;
}

} // namespace

FilterDialog::FilterDialog(const Datenspeicher& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), satz_(std::make_unique<buchungstyp>(NeuerFilter())) {
    setObjectName(QStringLiteral("FilterDatenDlg"));
    setWindowTitle(QStringLiteral("Filterdaten bearbeiten"));

    name_ = Feld(50, "NameEdit");
    neu_ = new QCheckBox(QStringLiteral("Als neuen Filter speichern"));
    neu_->setObjectName(QStringLiteral("NeuBox"));
    // Ticking clears the name for a fresh one; unticking puts back suchName_, the name Setzen
    // loaded.
    connect(neu_, &QCheckBox::toggled, this, [this](bool an) {
        name_->setEnabled(an);
        if (an) {
            name_->clear();
            name_->setFocus();
        } else {
            name_->setText(suchName_);
        }
    });

    // Period.
    auto* zeitraumBox = new QGroupBox(QStringLiteral("Zeitraum"));
    auto* zr = new QGridLayout(zeitraumBox);
    zeitraum_ = Auswahlgruppe(this, zeitraumBox, zr,
                              {"&Gesamter Zeitraum", "Akt. &Jahr", "Akt. &Monat", "Jahr w&ählen",
                               "Monat &wählen", "freier &Zeitraum"},
                              2);
    monat_ = new QComboBox;
    monat_->setObjectName(QStringLiteral("MonatBox"));
    jahr_ = new QComboBox;
    jahr_->setObjectName(QStringLiteral("JahrBox"));
    von_ = Feld(10, "VonEdit");
    bis_ = Feld(10, "BisEdit");
    zeitraumText_ = new QLabel;
    zeitraumText_->setObjectName(QStringLiteral("ZeitraumLabel"));
    // The page order matters because ZeitraumGewaehlt maps period ids to these indices: 0 the hint
    // label, 1 the year box, 2 the month box, 3 the von/bis pair added below.
    zeitraumSeiten_ = new QStackedWidget;
    zeitraumSeiten_->addWidget(zeitraumText_);
    zeitraumSeiten_->addWidget(jahr_);
    zeitraumSeiten_->addWidget(monat_);
    auto* frei = new QWidget;
    auto* fl = new QHBoxLayout(frei);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(Beschriftet("&von", von_));
    fl->addWidget(von_);
    fl->addWidget(Beschriftet("&bis", bis_));
    fl->addWidget(bis_);
    zeitraumSeiten_->addWidget(frei);
    // Row 3 is the first row below the three rows of six period buttons.
    zr->addWidget(zeitraumSeiten_, 3, 0, 1, 2);
    // idToggled also fires for the button being turned off; only the newly checked id is acted on.
    connect(zeitraum_, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        if (an) ZeitraumGewaehlt(id);
    });

    // Accounts and categories.
    kontenListe_ = new QListWidget;
    kontenListe_->setObjectName(QStringLiteral("KontenListe"));
    rubrikenListe_ = new QListWidget;
    rubrikenListe_->setObjectName(QStringLiteral("RubrikenListe"));
    auto* kontenBox = new QGroupBox(QStringLiteral("&Konten"));
    auto* kr = new QGridLayout(kontenBox);
    konten_ = Auswahlgruppe(this, kontenBox, kr,
                            {"Alle Konten", "Bestandskonten", "Sparkonten", "freie Auswahl"}, 2);
    // The four account buttons fill rows 0 and 1, so the label and the list take rows 2 and 3.
    kr->addWidget(Beschriftet("Konten&liste", kontenListe_), 2, 0, 1, 2);
    kr->addWidget(kontenListe_, 3, 0, 1, 2);
    auto* rubrikenBox = new QGroupBox(QStringLiteral("&Rubriken"));
    auto* rr = new QGridLayout(rubrikenBox);
    rubriken_ = Auswahlgruppe(this, rubrikenBox, rr, {"Alle", "Einnahmen", "Ausgaben", "freie Auswahl"}, 2);
    rr->addWidget(rubrikenListe_, 2, 0, 1, 2);
    umbuchungen_ = new QCheckBox(QStringLiteral("Umbu&chungen"));
    umbuchungen_->setObjectName(QStringLiteral("UmbuchungenBox"));
    rr->addWidget(umbuchungen_, 3, 0, 1, 2);
    connect(konten_, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        if (an) GruppeGewaehlt(kontenListe_, id, true);
    });
    connect(rubriken_, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        if (an) GruppeGewaehlt(rubrikenListe_, id, false);
    });
    // Ticking by hand is a free choice; the other ticks stay.
    for (auto [liste, gruppe] : {std::pair{kontenListe_, konten_}, std::pair{rubrikenListe_, rubriken_}})
        connect(liste, &QListWidget::itemChanged, this, [this, g = gruppe](QListWidgetItem*) {
            // Ticks set by Setzen or GruppeGewaehlt arrive here too and must leave the group as it
            // is.
            if (fuellt_) return;
            fuellt_ = true;
            // Checking button 3 runs GruppeGewaehlt while fuellt_ is still set, so the free choice
            // keeps every tick; if free choice is already checked, no signal fires.
            g->button(3)->setChecked(true);
            fuellt_ = false;
        });

    // Texts, amounts, numbers.
    text_ = Feld(250, "TextEdit");
    bemerkung_ = Feld(250, "BemerkungEdit");
    betragVon_ = Feld(20, "BetragVonEdit");
    betragBis_ = Feld(20, "BetragBisEdit");
    // Both amount fields get the file's number of decimal places through Betragsfeld.
    for (QLineEdit* e : {betragVon_, betragBis_})
        Betragsfeld(e, dm_.stammdaten.dezimalstellen);
    waehrung_ = new QLabel;
    // Booking numbers beyond 9999 exist in large files: the field takes up to nine digits.
    nrVon_ = Feld(9, "NrVonEdit");
    nrBis_ = Feld(9, "NrBisEdit");
    // One validator, owned by the dialog, serves both number fields; it admits digits only, and
    // also the empty text.
    const auto* ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    nrVon_->setValidator(ziffern);
    nrBis_->setValidator(ziffern);
    belegVon_ = Feld(10, "BelegVonEdit");
    belegBis_ = Feld(10, "BelegBisEdit");
    storno_ = new QCheckBox(QStringLiteral("s&torniert"));
    storno_->setObjectName(QStringLiteral("StornoBox"));
    // Three states; Setzen and accept map them to and from the record's storno value.
    storno_->setTristate(true);

    auto* felder = new QGridLayout;
    // z counts grid rows and advances on the last widget of each row; only the amount row uses
    // column 5, for the currency label.
    int z = 0;
    felder->addWidget(Beschriftet("Buchungste&xt", text_), z, 0);
    felder->addWidget(text_, z++, 1, 1, 4);
    felder->addWidget(Beschriftet("B&emerkung", bemerkung_), z, 0);
    felder->addWidget(bemerkung_, z++, 1, 1, 4);
    felder->addWidget(new QLabel(QStringLiteral("Betrag")), z, 0);
    felder->addWidget(Beschriftet("zwisc&hen", betragVon_), z, 1);
    felder->addWidget(betragVon_, z, 2);
    felder->addWidget(Beschriftet("&und", betragBis_), z, 3);
    felder->addWidget(betragBis_, z, 4);
    felder->addWidget(waehrung_, z++, 5);
    felder->addWidget(new QLabel(QStringLiteral("Buchungsnr.:")), z, 0);
    felder->addWidget(Beschriftet("v&on", nrVon_), z, 1);
    felder->addWidget(nrVon_, z, 2);
    felder->addWidget(Beschriftet("b&is", nrBis_), z, 3);
    felder->addWidget(nrBis_, z++, 4);
    felder->addWidget(new QLabel(QStringLiteral("Belegnr.:")), z, 0);
    felder->addWidget(Beschriftet("vo&n", belegVon_), z, 1);
    felder->addWidget(belegVon_, z, 2);
    felder->addWidget(Beschriftet("bi&s", belegBis_), z, 3);
    felder->addWidget(belegBis_, z++, 4);
    felder->addWidget(storno_, z, 1, 1, 2);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Ok"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbre&chen"));
    // OK goes through the overridden accept, which may refuse and keep the dialog open.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &FilterDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &FilterDialog::reject);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Beschriftet("&Filtername", name_));
    kopf->addWidget(name_, 1);
    kopf->addWidget(neu_);
    auto* gruppen = new QHBoxLayout;
    gruppen->addWidget(kontenBox, 1);
    gruppen->addWidget(rubrikenBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(zeitraumBox);
    layout->addLayout(gruppen, 1);
    layout->addLayout(felder);
    layout->addWidget(knoepfe);
    resize(640, 620);
}

FilterDialog::~FilterDialog() = default;

const buchungstyp& FilterDialog::Satz() const {
    return *satz_;
}

bool FilterDialog::AlsNeuSpeichern() const {
    // isHidden instead of isVisible, so the answer also holds while the dialog is off screen, e.g.
    // after it has closed; when the box is not offered, the result is false whatever its tick.
    return !neu_->isHidden() && neu_->isChecked();
}

// Each entry keeps its number under Qt::UserRole and its kind under Qt::UserRole + 1;
// GruppeGewaehlt matches the kind and accept collects the number.
void FilterDialog::ListenFuellen() {
    kontenListe_->clear();
    rubrikenListe_->clear();
    auto eintrag = [](QListWidget* liste, const QString& text, std::int32_t nr) {
        auto* i = new QListWidgetItem(text, liste);
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        i->setCheckState(Qt::Unchecked);
        i->setData(Qt::UserRole, nr);
        i->setData(Qt::UserRole + 1, 0);
    };
    // Two passes put every Bestandskonto before any Sparkonto, each kind in stored order.
    for (std::int32_t art : {kArtBestandskonto, kArtSparkonto})
        for (const TKontoObject& o : dm_.konten)
            if (o.daten.art == art) {
                eintrag(kontenListe_, Qs(o.daten.name), o.daten.nr);
                kontenListe_->item(kontenListe_->count() - 1)->setData(Qt::UserRole + 1, art);
            }
    for (const TKontoObject& o : dm_.konten)
        if (o.daten.art == kArtEinnahmeRubrik || o.daten.art == kArtAusgabeRubrik) {
            // Categories are shown by their path from KontoPfad, in stored order, with income and
            // expense mixed.
            eintrag(rubrikenListe_, Qs(KontoPfad(dm_, o.daten.nr)), o.daten.nr);
            rubrikenListe_->item(rubrikenListe_->count() - 1)->setData(Qt::UserRole + 1, o.daten.art);
        }
}

void FilterDialog::Setzen(const buchungstyp& f, bool neuSpeichernAnbieten) {
    *satz_ = f;
    const Filterformular e = FilterformularVon(dm_, f);
    // fuellt_ stays set until the end, so that no tick made below is taken for a free choice by
    // the user.
    fuellt_ = true;
    ListenFuellen();
    suchName_ = Qs(e.name);
    name_->setText(suchName_);
    // Unticking may run the toggled handler, which restores suchName_ already set above; the next
    // two lines then settle visibility and the enabled state either way.
    neu_->setChecked(false);
    neu_->setVisible(neuSpeichernAnbieten);
    name_->setEnabled(!neuSpeichernAnbieten);

    monat_->clear();
    for (const MonatsDatenTyp& m : MonatsListe(dm_, -1, -1, Heute()))
        monat_->addItem(Qs(m.bezeichnung), Datum(1, m.erstermonat, m.jahr));
    jahr_->clear();
    for (const MonatsDatenTyp& j : JahresListe(dm_, -1, Heute()))
        jahr_->addItem(QString::number(j.jahr), j.jahr);
    // The month box holds the first day of each month, so any date in the stored month finds its
    // entry once rebuilt on day 1.
    const Kalendertag t = KalendertagVon(e.monat);
    const int m = monat_->findData(Datum(1, t.monat, t.jahr));
    // findData gives -1 when nothing matches; the first entry is then chosen instead.
    monat_->setCurrentIndex(std::max(m, 0));
    const int j = jahr_->findData(e.jahr);
    jahr_->setCurrentIndex(std::max(j, 0));
    von_->setText(Qs(e.von));
    bis_->setText(Qs(e.bis));
    zeitraum_->button(e.zeitraumart)->setChecked(true);
    // Called directly because setChecked on an already checked button emits nothing, which would
    // leave the page and hint of an earlier record.
    ZeitraumGewaehlt(e.zeitraumart);

    konten_->button(e.kontenart)->setChecked(true);
    rubriken_->button(e.rubrikenart)->setChecked(true);
    // Called directly for the same reason; with fuellt_ set, free choice leaves the freshly
    // cleared lists empty here.
    GruppeGewaehlt(kontenListe_, e.kontenart, true);
    GruppeGewaehlt(rubrikenListe_, e.rubrikenart, false);
    // Every entry whose number the form lists gets ticked, in either list and whatever the group;
    // free-choice ticks come only from here.
    for (QListWidget* liste : {kontenListe_, rubrikenListe_})
        for (int i = 0; i < liste->count(); ++i) {
            const std::int32_t nr = liste->item(i)->data(Qt::UserRole).toInt();
            if (std::find(e.gewaehlt.begin(), e.gewaehlt.end(), nr) != e.gewaehlt.end())
                liste->item(i)->setCheckState(Qt::Checked);
        }
    umbuchungen_->setChecked(e.umbuchungen);

    text_->setText(Qs(e.text));
    bemerkung_->setText(Qs(e.bemerkung));
    betragVon_->setText(Qs(e.betragVon));
    betragBis_->setText(Qs(e.betragBis));
    waehrung_->setText(QStringLiteral("in ") + Qs(dm_.stammdaten.waehrung));
    nrVon_->setText(Qs(e.nrVon));
    nrBis_->setText(Qs(e.nrBis));
    belegVon_->setText(Qs(e.belegVon));
    belegBis_->setText(Qs(e.belegBis));
    // Form value 0 shows partly checked, 1 checked, anything else unchecked; accept maps back,
    // writing 2 for unchecked.
    storno_->setCheckState(e.storno == 0   ? Qt::PartiallyChecked
                           : e.storno == 1 ? Qt::Checked
                                           : Qt::Unchecked);
    // Focus goes to the text field when the name starts disabled.
    fuellt_ = false;
    (neuSpeichernAnbieten ? static_cast<QWidget*>(text_) : name_)->setFocus();
}

void FilterDialog::ZeitraumGewaehlt(int art) {
    // The page beside the group: the label, the year, the month or the two dates.
    const int seite = art == 3 ? 1 : art == 4 ? 2 : art == 5 ? 3 : 0;
    zeitraumSeiten_->setCurrentIndex(seite);
    zeitraumText_->setText(Qs(FilterZeitraumHinweis(dm_, art)));
}

void FilterDialog::GruppeGewaehlt(QListWidget* liste, int art, bool konten) {
    // Setting fuellt_ stops each setCheckState below from switching the group to free choice;
    // restoring the earlier value, not false, keeps the guard of Setzen or the itemChanged handler
    // up when this runs inside them.
    const bool vorher = fuellt_;
    fuellt_ = true;
    for (int i = 0; i < liste->count(); ++i) {
        const int eintragArt = liste->item(i)->data(Qt::UserRole + 1).toInt();
        bool an = false;
        // Art 0 ticks all entries, 1 Bestandskonten or income categories, 2 Sparkonten or expense
        // categories, by the kind stored under Qt::UserRole + 1.
        if (art == 0)
            an = true;
        else if (art == 1)
            an = eintragArt == (konten ? kArtBestandskonto : kArtEinnahmeRubrik);
        else if (art == 2)
            an = eintragArt == (konten ? kArtSparkonto : kArtAusgabeRubrik);
        // A free choice chosen by the user starts empty; one that follows a tick keeps the ticks.
        else if (vorher)
            continue;
        liste->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
    fuellt_ = vorher;
}

void FilterDialog::Ankreuzen(QListWidget* liste, std::initializer_list<std::int32_t> nrn) {
    (liste == kontenListe_ ? konten_ : rubriken_)->button(3)->click();
    for (int i = 0; i < liste->count(); ++i) {
        const std::int32_t nr = liste->item(i)->data(Qt::UserRole).toInt();
        if (std::find(nrn.begin(), nrn.end(), nr) != nrn.end()) liste->item(i)->setCheckState(Qt::Checked);
    }
}

void FilterDialog::accept() {
    Filterformular e;
    e.name = Std(name_->text());
    // checkedId is -1 when no button is checked; that reads as 0.
    e.zeitraumart = std::max(zeitraum_->checkedId(), 0);
    e.monat = monat_->currentData().toInt();
    e.jahr = jahr_->currentData().toInt();
    e.von = Std(von_->text());
    e.bis = Std(bis_->text());
    e.kontenart = std::max(konten_->checkedId(), 0);
    e.rubrikenart = std::max(rubriken_->checkedId(), 0);
    e.umbuchungen = umbuchungen_->isChecked();
    // The ticked numbers of both lists go into one vector, accounts first.
    for (QListWidget* liste : {kontenListe_, rubrikenListe_})
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->checkState() == Qt::Checked)
                e.gewaehlt.push_back(liste->item(i)->data(Qt::UserRole).toInt());
    e.text = Std(text_->text());
    e.bemerkung = Std(bemerkung_->text());
    e.betragVon = Std(betragVon_->text());
    e.betragBis = Std(betragBis_->text());
    e.nrVon = Std(nrVon_->text());
    e.nrBis = Std(nrBis_->text());
    e.belegVon = Std(belegVon_->text());
    e.belegBis = Std(belegBis_->text());
    // The inverse of the mapping in Setzen.
    e.storno = storno_->checkState() == Qt::PartiallyChecked ? 0 : storno_->isChecked() ? 1 : 2;

    buchungstyp f = *satz_;
    // The core checks the form and writes it into f; a set result names the refused field and its
    // message.
    const std::optional<FilterFehler> fehler = FilterformularUebernehmen(dm_, e, f);
    *satz_ = f; // what was taken before a refusal stays, as typed
    // The name check runs only on otherwise valid input and only when NamensPruefungSetzen has
    // given a checker; a taken name keeps the dialog open with the name selected.
    if (!fehler && vergeben_ && vergeben_(e.name)) {
        CheckMessageDlg(this, QStringLiteral("Bezeichnung bereits vorhanden!"), MeldungsTyp::Information,
                        knopf::Ok);
        name_->setFocus();
        name_->selectAll();
        return;
    }
    if (fehler) {
        using Feld = FilterFehler::Feld;
        // Each field other than the five named here lands on nrBis_.
        QLineEdit* feld = fehler->feld == Feld::Name        ? name_
                          : fehler->feld == Feld::Von       ? von_
                          : fehler->feld == Feld::BetragVon ? betragVon_
                          : fehler->feld == Feld::BetragBis ? betragBis_
                          : fehler->feld == Feld::NrVon     ? nrVon_
                                                            : nrBis_;
        // Returning without QDialog::accept keeps the dialog open for the correction.
        ZurKorrektur(this, feld, Qs(fehler->meldung));
        return;
    }
    // Only this path closes the dialog as Accepted.
    QDialog::accept();
}

} // namespace kontorix::gui

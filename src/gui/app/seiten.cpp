/*
 * Builds the three-page tab area. Each page holds a tab row, a title bar and a stack of panels,
 * with one panel per row of the tab table; some tabs add a row of exclusive buttons that switch
 * sub-panels. Both tables drive the whole construction, and the tab table is indexed directly by
 * the Reiter value. Tab changes, sub-page clicks and page switches all end in Anpassen, which
 * picks the panel and writes the title, and then in Melden, which emits `aktiviert` with the
 * active tab and sub-page unless `melden_` is off during a change made in code.
 */
#include "gui/app/seiten.h"

#include "gui/app/seitenfarben.h"
#include "gui/shell/design.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace kontorix::gui {

namespace {

// Each row gives the tab, its page (0 Buchen, 1 Auswertungen, 2 Stammdaten, as in kSeitennamen),
// the tab text and the title; rows must stay in Reiter order.
constexpr ReiterEintrag kReiter[] = {
    {Reiter::Liste, 0, "Liste", "Buchungsliste"},
    {Reiter::Faellig, 0, "Fällige Buchg.", "Fällige Buchungen"},
    {Reiter::Suchen, 0, "Suchen", "Suchen"},
    {Reiter::Termin, 0, "Terminbuchg.", "Terminbuchungen"},
    {Reiter::Regelmaessig, 0, "Regelm. Buchg.", "Regelmäßige Buchungen"},
    {Reiter::Einnahmen, 1, "Einnahmen-Ausgaben", "Einnahmen-Ausgaben-Übersicht"},
    {Reiter::Kontostaende, 1, "Kontostände", "Kontostände"},
    {Reiter::Buchungsuebersicht, 1, "Buchungsübersicht", "Buchungsübersicht"},
    {Reiter::Rubrikauswertung, 1, "Rubrik-Auswertung", "Rubrikauswertung"},
    {Reiter::Kontenplan, 2, "Kontenplan", "Konten und Rubriken"},
    {Reiter::Vorlagen, 2, "Vorlagen", "Vorlagen"},
    {Reiter::Filter, 2, "Filter", "Filter"},
    {Reiter::Kostenstellen, 2, "Kostenstellen", "Kostenstellen"},
    {Reiter::Textbausteine, 2, "Textbausteine", "Textbausteine"},
    {Reiter::Mwst, 2, "MWST-Satz", "Mehrwertsteuersätze"},
};

// Sub-pages are numbered from 1 per tab: number n is the button id and sits at stack index n-1.
// The suffix is added to the tab's title, so sub-page 2 of Kontostände is titled "Kontostände -
// Gesamtentwicklung".
constexpr UnterseitenEintrag kUnterseiten[] = {
    {Reiter::Kontostaende, 1, "&Kontostand", ""},
    {Reiter::Kontostaende, 2, "&Gesamtentwicklung", " - Gesamtentwicklung"},
    {Reiter::Kontostaende, 3, "&Was-wäre-wenn", " - Was-wäre-wenn"},
    {Reiter::Buchungsuebersicht, 1, "&Buchungsübersicht", ""},
    {Reiter::Buchungsuebersicht, 2, "&Kontenblatt", " - Kontenblatt"},
    {Reiter::Buchungsuebersicht, 3, "&Rubrikenblatt", " - Rubrikenblatt"},
    {Reiter::Buchungsuebersicht, 4, "Kosten&stellen", " - Kostenstellen"},
    {Reiter::Rubrikauswertung, 1, "Rubrik-&Konto", " - Rubrik-Konto"},
    {Reiter::Rubrikauswertung, 2, "Rubrik-&Zeit", " - Rubrik-Zeit"},
    {Reiter::Rubrikauswertung, 3, "Rubrik-K&ostenstelle", " - Rubrik-Kostenstelle"},
};

// Checked at compile time: row i must hold the Reiter whose value is i, which Eintrag depends on.
constexpr bool ReiterGeordnet() {
    for (std::size_t i = 0; i < std::size(kReiter); ++i)
        if (static_cast<std::size_t>(kReiter[i].reiter) != i) return false;
    return true;
}
static_assert(ReiterGeordnet(), "the tab table is looked up by its order");

constexpr const char* kSeitennamen[] = {"Buchen", "Auswertungen", "Stammdaten"};

// Indexes by the Reiter value, valid only because of the ordering checked above.
const ReiterEintrag& Eintrag(Reiter r) {
    return kReiter[static_cast<int>(r)];
}

QColor Weiss() {
    return QColor(Qt::white);
}

} // namespace

std::span<const ReiterEintrag> Reitertabelle() {
    return kReiter;
}
std::span<const UnterseitenEintrag> Unterseitentabelle() {
    return kUnterseiten;
}

// `melden_` stays off while tabs are added and made current, so construction emits no `aktiviert`;
// it is switched on only at the end.
TSeitenbereich::TSeitenbereich(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("Seitenbereich"));
    seitenReiter_ = new TSeitenReiter(this);
    setTabBar(seitenReiter_);
    setDocumentMode(true); // the pages draw their own frame in their colour
    // Sized to the table so that a Reiter value indexes its panel.
    panels_.resize(std::size(kReiter), nullptr);
    melden_ = false;
    for (int nr = 0; nr < 3; ++nr) {
        Seite& s = seiten_[nr];
        s.widget = new QWidget(this);
        s.widget->setObjectName(QStringLiteral("Seite%1").arg(nr));
        s.widget->setAutoFillBackground(true);
        s.reiter = new TReiterleiste(s.widget);
        s.reiter->setObjectName(QStringLiteral("Reiterleiste"));
        s.titel = new TTitelleiste(s.widget);
        s.panels = new QStackedWidget(s.widget);

        auto* layout = new QVBoxLayout(s.widget);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(6);
        layout->addWidget(s.reiter);
        layout->addWidget(s.titel);
        layout->addWidget(s.panels, 1);

        addTab(s.widget, QString::fromUtf8(kSeitennamen[nr]));
        connect(s.reiter, &QTabBar::currentChanged, this, [this, nr] {
            Anpassen(nr);
            Melden();
        });
    }
    // A panel is created for every row, the VAT tab included, so its panel exists even while
    // MwstReiter has removed the tab.
    for (const ReiterEintrag& e : kReiter) {
        panels_[static_cast<std::size_t>(e.reiter)] = PanelAnlegen(e, seiten_[e.seite]);
        ReiterEinfuegen(e);
    }
    // Only once all tabs exist does each row start on its first tab with matching panel and title.
    for (int nr = 0; nr < 3; ++nr) {
        seiten_[nr].reiter->setCurrentIndex(0);
        Anpassen(nr);
    }
    // A page switch also reports, since the active tab is read from the current page.
    connect(this, &QTabWidget::currentChanged, this, [this] { Melden(); });
    melden_ = true;
}

// The casts below require that Reiterpanel gives the panel a QVBoxLayout whose first item becomes
// the button row.
QWidget* TSeitenbereich::PanelAnlegen(const ReiterEintrag& e, Seite& s) {
    const QString name = QStringLiteral("Panel%1").arg(static_cast<int>(e.reiter));
    QWidget* panel = Reiterpanel(s.panels, name);
    s.panels->addWidget(panel);

    Unterseiten u{e.reiter, nullptr, nullptr, e.seite};
    for (const UnterseitenEintrag& ue : kUnterseiten) {
        if (ue.reiter != e.reiter) continue;
        // The button group, the row and the sub-panel stack are made on the first matching row
        // only; tabs without sub-pages keep just their panel.
        if (!u.knoepfe) {
            u.knoepfe = new QButtonGroup(panel);
            u.knoepfe->setExclusive(true);
            u.panels = new QStackedWidget(panel);
            auto* zeile = new QHBoxLayout;
            zeile->setSpacing(4);
            // The stretch stays last, because each button is inserted before it; buttons keep
            // table order and sit on the left.
            zeile->addStretch(1);
            auto* layout = static_cast<QVBoxLayout*>(panel->layout());
            layout->addLayout(zeile);
            layout->addWidget(u.panels, 1);
        }
        auto* knopf = new QPushButton(QString::fromUtf8(ue.knopf), panel);
        knopf->setObjectName(QStringLiteral("Unterseite%1").arg(ue.nr));
        knopf->setCheckable(true);
        // Sub-page 1 starts checked, matching stack index 0, which the stack shows first.
        knopf->setChecked(ue.nr == 1);
        knopf->setFocusPolicy(Qt::TabFocus);
        u.knoepfe->addButton(knopf, ue.nr);
        auto* zeile = static_cast<QHBoxLayout*>(panel->layout()->itemAt(0)->layout());
        zeile->insertWidget(zeile->count() - 1, knopf);
        u.panels->addWidget(Reiterpanel(u.panels, QStringLiteral("%1_%2").arg(name).arg(ue.nr)));
    }
    if (u.knoepfe) {
        const int seite = e.seite;
        // idClicked comes only from user clicks: button id n shows sub-panel n-1, then retitles
        // the page and reports.
        connect(u.knoepfe, &QButtonGroup::idClicked, this, [this, seite, panels = u.panels](int nr) {
            panels->setCurrentIndex(nr - 1);
            Anpassen(seite);
            Melden();
        });
        // idToggled also fires for setChecked in Zeigen, so the colours follow either way; the
        // entry is looked up by tab rather than held by pointer, since later push_backs may move
        // the vector's elements.
        connect(u.knoepfe, &QButtonGroup::idToggled, this, [this, r = e.reiter] {
            if (const Unterseiten* v = UnterseitenVon(r)) KnopffarbenSetzen(*v);
        });
        unterseiten_.push_back(u);
    }
    return panel;
}

void TSeitenbereich::ReiterEinfuegen(const ReiterEintrag& e) {
    // Tabs keep the order of the table; "MWST-Satz" is the last of its page.
    // Quiet until the tab carries its data: the first tab of a row becomes current on insertion.
    QTabBar* leiste = seiten_[e.seite].reiter;
    const QSignalBlocker still(leiste);
    const int index = leiste->addTab(QString::fromUtf8(e.text));
    leiste->setTabData(index, static_cast<int>(e.reiter));
    // A hidden tab row does not tell its layout that it grew; it would stay 0 pixels high.
    leiste->updateGeometry();
}

// Any index other than the Buchen and Auswertungen pages gets the Stammdaten colours.
Seitengruppe TSeitenbereich::Gruppe(int seite) {
    switch (seite) {
    case kBuchen:
        return Seitengruppe::Buchen;
    case kAuswertungen:
        return Seitengruppe::Auswertungen;
    default:
        return Seitengruppe::Stammdaten;
    }
}

void TSeitenbereich::FarbenSetzen(const Farbschema& s) {
    // Kept because KnopffarbenSetzen reads the scheme again on every toggle of a sub-page button.
    farben_ = s;
    std::array<QColor, 3> reiterfarben;
    for (int nr = 0; nr < 3; ++nr) {
        const Seitenfarben& g = s.Seite(Gruppe(nr));
        reiterfarben[static_cast<std::size_t>(nr)] = QFarbe(g.seite);
        Seite& seite = seiten_[nr];
        // The page and everything on it: panels in the page colour, buttons on the light colour
        // with the dark colour as text. Lists and edits keep their white.
        QPalette p = palette();
        for (QPalette::ColorGroup cg : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(cg, QPalette::Window, QFarbe(g.seite));
            p.setColor(cg, QPalette::Button, QFarbe(g.hell));
        }
        // Text colours are set only for Active and Inactive, so disabled text keeps the palette's
        // greyed colour.
        for (QPalette::ColorGroup cg : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(cg, QPalette::WindowText, QFarbe(g.text));
            p.setColor(cg, QPalette::ButtonText, QFarbe(g.dunkel));
        }
        seite.widget->setPalette(p);
        seite.reiter->FarbenSetzen(QFarbe(g.seite), QFarbe(g.hell), QFarbe(g.dunkel), QFarbe(g.reiterleiste),
                                   QFarbe(s.reitertext));
        seite.titel->FarbenSetzen(QFarbe(g.hell), QFarbe(g.seite));
    }
    // The page tabs themselves each take their page's colour.
    seitenReiter_->FarbenSetzen(reiterfarben, QFarbe(s.reitertext));
    for (const Unterseiten& u : unterseiten_)
        KnopffarbenSetzen(u);
}

void TSeitenbereich::KnopffarbenSetzen(const Unterseiten& u) {
    const Seitenfarben& g = farben_.Seite(Gruppe(u.seite));
    // The checked button gets a dark background with white text; the others get a light background
    // with dark text.
    for (QAbstractButton* knopf : u.knoepfe->buttons()) {
        // The chosen sub-page stands out in the dark colour of its page.
        const bool gewaehlt = knopf->isChecked();
        QPalette p = knopf->palette();
        for (QPalette::ColorGroup cg : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(cg, QPalette::Button, QFarbe(gewaehlt ? g.dunkel : g.hell));
            p.setColor(cg, QPalette::ButtonText, gewaehlt ? Weiss() : QFarbe(g.dunkel));
        }
        knopf->setPalette(p);
    }
}

// 1 North, 2 East, 3 South; any other value, 0 included, puts the tabs on the West side.
void TSeitenbereich::ReiterAusrichten(int tabalign) {
    switch (tabalign) {
    case 1:
        setTabPosition(QTabWidget::North);
        break;
    case 2:
        setTabPosition(QTabWidget::East);
        break;
    case 3:
        setTabPosition(QTabWidget::South);
        break;
    default:
        setTabPosition(QTabWidget::West);
        break;
    }
}

void TSeitenbereich::MwstReiter(bool anzeigen) {
    const int index = ReiterIndex(Reiter::Mwst);
    // Returns when the tab is already in the wanted state, so repeated calls never add a second
    // VAT tab.
    if (anzeigen == (index >= 0)) return;
    // Reporting is paused so that removing or adding the tab emits no `aktiviert`; the earlier
    // value is restored afterwards.
    const bool vorher = std::exchange(melden_, false);
    if (anzeigen)
        ReiterEinfuegen(Eintrag(Reiter::Mwst));
    else {
        seiten_[kStammdaten].reiter->removeTab(index);
        seiten_[kStammdaten].reiter->updateGeometry();
    }
    Anpassen(kStammdaten);
    melden_ = vorher;
}

bool TSeitenbereich::HatReiter(Reiter r) const {
    return ReiterIndex(r) >= 0;
}

// Searched by tab data rather than position, because the VAT tab may be absent; -1 when the tab is
// not shown.
int TSeitenbereich::ReiterIndex(Reiter r) const {
    const QTabBar* leiste = seiten_[Eintrag(r).seite].reiter;
    for (int i = 0; i < leiste->count(); ++i)
        if (leiste->tabData(i).toInt() == static_cast<int>(r)) return i;
    return -1;
}

const TSeitenbereich::Unterseiten* TSeitenbereich::UnterseitenVon(Reiter r) const {
    auto it = std::find_if(unterseiten_.begin(), unterseiten_.end(),
                           [r](const Unterseiten& u) { return u.reiter == r; });
    return it == unterseiten_.end() ? nullptr : &*it;
}

void TSeitenbereich::Zeigen(Reiter r, int unterseite) {
    const int index = ReiterIndex(r);
    // A tab that is not shown is ignored.
    if (index < 0) return;
    const int seite = Eintrag(r).seite;
    // Switching page and tab would report twice with intermediate states; muted here, one Melden
    // at the end reports the final tab and sub-page.
    melden_ = false;
    setCurrentIndex(seite);
    seiten_[seite].reiter->setCurrentIndex(index);
    // Sub-page 0 or an unknown number leaves the current sub-page as it is.
    if (const Unterseiten* u = UnterseitenVon(r); u && unterseite > 0) {
        if (QAbstractButton* knopf = u->knoepfe->button(unterseite)) {
            // setChecked does not emit idClicked, so the stack is switched here by hand.
            knopf->setChecked(true);
            u->panels->setCurrentIndex(unterseite - 1);
        }
    }
    Anpassen(seite);
    melden_ = true;
    Melden();
}

void TSeitenbereich::SeiteZeigen(int seite) {
    if (seite < 0 || seite >= count()) return;
    // When the page is already current, setCurrentIndex would emit nothing, so the report is made
    // directly.
    if (currentIndex() == seite)
        Melden();
    else
        setCurrentIndex(seite);
}

void TSeitenbereich::ReiterWeiter(int schritt) {
    QTabBar* leiste = seiten_[currentIndex()].reiter;
    const int anzahl = leiste->count();
    if (anzahl == 0) return;
    // Wraps both ways: with 5 tabs at index 0 and step -1, ((0 - 1) % 5 + 5) % 5 = 4, the last
    // tab.
    leiste->setCurrentIndex(((leiste->currentIndex() + schritt) % anzahl + anzahl) % anzahl);
}

Reiter TSeitenbereich::AktiverReiter() const {
    const QTabBar* leiste = seiten_[currentIndex()].reiter;
    return static_cast<Reiter>(leiste->tabData(leiste->currentIndex()).toInt());
}

int TSeitenbereich::AktiveUnterseite(Reiter r) const {
    const Unterseiten* u = UnterseitenVon(r);
    // 0 for a tab without sub-pages, else the id of the checked button.
    return u ? u->knoepfe->checkedId() : 0;
}

QTabBar* TSeitenbereich::Reiterleiste(int seite) const {
    return seiten_[seite].reiter;
}

QString TSeitenbereich::Titel(int seite) const {
    return seiten_[seite].titel->text();
}

QWidget* TSeitenbereich::Panel(Reiter r, int unterseite) const {
    // With sub-pages and a number above 0 this is that sub-panel (nullptr for a number past the
    // stack); otherwise the tab's own panel.
    if (const Unterseiten* u = UnterseitenVon(r); u && unterseite > 0)
        return u->panels->widget(unterseite - 1);
    return panels_[static_cast<std::size_t>(r)];
}

void TSeitenbereich::Anpassen(int seite) {
    Seite& s = seiten_[seite];
    const int index = s.reiter->currentIndex();
    // A row without a current tab is left unchanged.
    if (index < 0) return;
    const auto r = static_cast<Reiter>(s.reiter->tabData(index).toInt());
    s.panels->setCurrentWidget(panels_[static_cast<std::size_t>(r)]);
    QString titel = QString::fromUtf8(Eintrag(r).titel);
    const int nr = AktiveUnterseite(r);
    for (const UnterseitenEintrag& ue : kUnterseiten)
        if (ue.reiter == r && ue.nr == nr) titel += QString::fromUtf8(ue.zusatz);
    s.titel->setText(titel);
}

void TSeitenbereich::Melden() {
    // Silent while reporting is paused or before any page exists.
    if (!melden_ || count() == 0) return;
    const Reiter r = AktiverReiter();
    emit aktiviert(r, AktiveUnterseite(r));
}

} // namespace kontorix::gui

/*
 * Keeps one optional description per data window in an array indexed by its Datenfenster value.
 * Eintragen fills a slot, FabrikSetzen swaps its factory, and lookups go by window, by tab and
 * sub-page, or over all slots in enum order. Erzeugen builds a window through the stored factory.
 * The level and order rules of navigation-tree node numbers and the creation order stand beside
 * it.
 */
#include "gui/shell/datenfenster.h"

#include "gui/shell/hilfe.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <utility>

namespace kontorix::gui {

namespace {

using D = Datenfenster;

// The evaluations are created back to front, so that each tab ends on its first sub-page.
constexpr Datenfenster kReihenfolge[] = {
    D::RubrikKostenstelle, D::RubrikZeit,    D::RubrikKonto,
    D::Kostenstellenblatt, D::Rubrikenblatt, D::Kontenblatt,
    D::Buchungsuebersicht, D::WasWaereWenn,  D::Gesamtentwicklung,
    D::Kontenabgleich,     D::Suchen,        D::Termin,
};

} // namespace

// Numbers below 10, such as the root -1, are level 0; 40 gives 1, 41 gives 2, and any number from
// 100 up gives 3.
int Knotenebene(int nummer) {
    if (nummer < 10) return 0;
    if (nummer >= 100) return 3;
    return nummer % 10 == 0 ? 1 : 2;
}

bool KnotenVor(int a, int b) {
    // The root (-1) comes first; below it the digits decide: 22 < 221 < 23.
    if (a < 10 || b < 10) return a < b;
    return QString::number(a) < QString::number(b);
}

void Fensterregister::Eintragen(Fensterbeschreibung beschreibung) {
    const auto i = static_cast<std::size_t>(beschreibung.fenster);
    // A second entry for the same window replaces the first.
    fenster_[i] = std::move(beschreibung);
}

void Fensterregister::FabrikSetzen(Datenfenster f, Fensterfabrik fabrik) {
    // Does nothing while the window has no description yet.
    if (auto& b = fenster_[static_cast<std::size_t>(f)]) b->fabrik = std::move(fabrik);
}

const Fensterbeschreibung* Fensterregister::Beschreibung(Datenfenster f) const {
    const auto& b = fenster_[static_cast<std::size_t>(f)];
    return b ? &*b : nullptr;
}

const Fensterbeschreibung* Fensterregister::Auf(Reiter r, int unterseite) const {
    for (const auto& b : fenster_)
        if (b && b->reiter == r && b->unterseite == unterseite) return &*b;
    return nullptr;
}

std::vector<const Fensterbeschreibung*> Fensterregister::Alle() const {
    std::vector<const Fensterbeschreibung*> alle;
    for (const auto& b : fenster_)
        if (b) alle.push_back(&*b);
    return alle;
}

QWidget* Fensterregister::Erzeugen(Datenfenster f, const FensterKontext& k) const {
    const Fensterbeschreibung* b = Beschreibung(f);
    // Returns nullptr when the window was never entered or has no factory. The help page is set
    // only on a widget the factory actually returned.
    if (!b || !b->fabrik) return nullptr;
    QWidget* w = b->fabrik(k);
    if (w) HilfeseiteSetzen(w, b->hilfeseite);
    return w;
}

std::span<const Datenfenster> Erzeugungsreihenfolge() {
    return kReihenfolge;
}

} // namespace kontorix::gui

#include "gui/shell/datenfenster.h"

#include <cstddef>
#include <iterator>

namespace kontorix::gui {

namespace {

using D = Datenfenster;
using R = Reiter;

constexpr DatenfensterEintrag kFenster[] = {
    {D::Kontenplan, "StammKontenPlanAction", R::Kontenplan, 0, "Kontenplandialog wird erzeugt"},
    {D::Vorlagen, "StammVorlageAction", R::Vorlagen, 0, "Vorlagendialog wird erzeugt"},
    {D::Filter, "StammFilterAction", R::Filter, 0, "Filterdialog wird erzeugt"},
    {D::Kostenstellen, "StammKStelleAction", R::Kostenstellen, 0, "Kostenstellendialog wird erzeugt"},
    {D::Textbausteine, "StammTextbausteinAction", R::Textbausteine, 0, "Textbausteindialog wird erzeugt"},
    {D::Mwst, "StammMWSTAction", R::Mwst, 0, "Mehrwertsteuerdialog wird erzeugt"},
    {D::Journal, "BuchenListeAction", R::Liste, 0, "Buchungsliste wird erzeugt"},
    {D::Suchen, "BuchenSuchenAction", R::Suchen, 0, "Suchdialog wird erzeugt"},
    {D::Faellig, "BuchenFaelligBuchungAction", R::Faellig, 0, "Fällige Buchungen werden erzeugt"},
    {D::Termin, "BuchenTerminBuchungAction", R::Termin, 0, "Terminbuchungsliste wird erzeugt"},
    {D::Regelmaessig, "BuchenrgmBuchungAction", R::Regelmaessig, 0, "Regelmäßige Buchungen werden erzeugt"},
    {D::Einnahmen, "AuswGVRAction", R::Einnahmen, 0, "Einnahmen-Ausgaben-Dialog wird erzeugt"},
    {D::Kontenabgleich, "AuswKtoAbgleichAction", R::Kontostaende, 1, "Kontenabgleich wird erzeugt"},
    {D::Gesamtentwicklung, "AuswGesamtentwAction", R::Kontostaende, 2, "Gesamtentwicklung wird erzeugt"},
    {D::WasWaereWenn, "AuswWWWAction", R::Kontostaende, 3, "Was wäre wenn-Dialog wird erzeugt"},
    {D::Buchungsuebersicht, "AuswBuchgUebAction", R::Buchungsuebersicht, 1, "Buchungsübersicht wird erzeugt"},
    {D::Kontenblatt, "AuswKontenblattAction", R::Buchungsuebersicht, 2, "Kontenblatt wird erzeugt"},
    {D::Rubrikenblatt, "AuswRubrikblattAction", R::Buchungsuebersicht, 3, "Rubrikenblatt wird erzeugt"},
    {D::Kostenstellenblatt, "AuswKStelleBlattAction", R::Buchungsuebersicht, 4,
     "Kostenstellenblatt wird erzeugt"},
    {D::RubrikKonto, "AuswRubrikKontoAction", R::Rubrikauswertung, 1, "Rubrik-Konto-Übersicht wird erzeugt"},
    {D::RubrikZeit, "AuswRubrikZeitAction", R::Rubrikauswertung, 2, "Rubrik-Zeit-Übersicht wird erzeugt"},
    {D::RubrikKostenstelle, "AuswRubrikKstelleAction", R::Rubrikauswertung, 3,
     "Rubrik-Kostenstelle-Übersicht wird erzeugt"},
};

constexpr bool Geordnet() {
    for (std::size_t i = 0; i < std::size(kFenster); ++i)
        if (static_cast<std::size_t>(kFenster[i].fenster) != i) return false;
    return true;
}
static_assert(Geordnet(), "the window table is looked up by its order");

// The evaluations are created back to front, so that each tab ends on its first sub-page.
constexpr Datenfenster kReihenfolge[] = {
    D::RubrikKostenstelle, D::RubrikZeit,    D::RubrikKonto,
    D::Kostenstellenblatt, D::Rubrikenblatt, D::Kontenblatt,
    D::Buchungsuebersicht, D::WasWaereWenn,  D::Gesamtentwicklung,
    D::Kontenabgleich,     D::Suchen,        D::Termin,
};

} // namespace

std::span<const DatenfensterEintrag> Datenfenstertabelle() {
    return kFenster;
}

const DatenfensterEintrag& DatenfensterDaten(Datenfenster f) {
    return kFenster[static_cast<std::size_t>(f)];
}

const DatenfensterEintrag* DatenfensterAuf(Reiter r, int unterseite) {
    for (const DatenfensterEintrag& e : kFenster)
        if (e.reiter == r && e.unterseite == unterseite) return &e;
    return nullptr;
}

std::span<const Datenfenster> Erzeugungsreihenfolge() {
    return kReihenfolge;
}

} // namespace kontorix::gui

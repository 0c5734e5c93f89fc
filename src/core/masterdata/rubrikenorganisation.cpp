/*
 * Reorganises a category from a picker, either by hanging it under another main category (or the
 * top level) or by rebooking selected bookings onto another category. RubrikAuswahlFuer records
 * the kind, category, parent and mode once. The tree, the old and new path texts and the checks
 * all read that record. RubrikZielPruefen decides whether a target is allowed and gives the text
 * to show. RubrikZielBestaetigen asks the user. BuchungenVerschieben and RubrikVerschieben repeat
 * the check in their own mode before they change anything.
 */
#include "rubrikenorganisation.h"

#include "konten_und_rubriken.h"

#include <unordered_map>

namespace kontorix {
namespace {

constexpr const char* kAndereRubrik = "Auswahl nicht möglich. Bitte andere Rubrik wählen.";
constexpr const char* kHatBuchungen = "Auswahl nicht möglich. Rubrik hat bereits Buchungen.";
constexpr const char* kHatUnterrubriken = "Auswahl nicht möglich. Rubrik hat Unterrubriken.";
constexpr const char* kGleicheRubrik = "Auswahl nicht möglich. Zielrubrik  mit aktueller Rubrik identisch";
constexpr const char* kGleicheOberrubrik =
    "Auswahl nicht möglich. Zielrubrik  mit aktueller Oberrubrik identisch";
constexpr const char* kUnterrubrikenVorhanden =
    "Auswahl nicht möglich. Unterrubriken vorhanden. Wählen Sie eine Unterrubrik.";

// A main category the picker lists: of the kind, at the top level, not a system entry.
bool istHauptrubrik(const Datenspeicher& dm, std::int32_t nr, std::int32_t art) {
    // Unknown numbers fail here, so an empty or stale target is not a main category.
    const TKontoObject* k = dm.konten.NachNr(nr);
    return k && k->daten.art == art && k->daten.obernr == 0 && !k->daten.systemkonto;
}

// Is the target a node of the picker's tree in this mode? The root (0) always is.
bool imBaum(const Datenspeicher& dm, const RubrikAuswahl& a, std::int32_t ziel) {
    // In category mode the tree holds only the root and the main categories. In booking mode it
    // also holds their non-system sub-categories.
    if (ziel == 0 || istHauptrubrik(dm, ziel, a.art)) return true;
    if (a.modus != Organisationsmodus::BuchungenVerschieben) return false;
    const TKontoObject* k = dm.konten.NachNr(ziel);
    return k && k->daten.art == a.art && !k->daten.systemkonto && istHauptrubrik(dm, k->daten.obernr, a.art);
}

// Only a category of the picker's kind that is not a system entry can be reorganised.
bool organisierbar(const Datenspeicher& dm, const RubrikAuswahl& a) {
    // A category number of the wrong kind, or a kind that is not a category kind, blocks every
    // target.
    const TKontoObject* k = dm.konten.NachNr(a.rubrik);
    return k && k->daten.art == a.art && !k->daten.systemkonto &&
           (a.art == kArtEinnahmeRubrik || a.art == kArtAusgabeRubrik);
}

bool hatUnterrubriken(const Datenspeicher& dm, std::int32_t nr) {
    // The root has no entry and so no sub-categories.
    return nr != 0 && ErstesUnterkonto(dm, nr) != -1;
}

std::string knotenText(const kontotyp& k) {
    return "[" + k.abkuerzung + "] " + k.name;
}

} // namespace

// For an unknown number the kind is -1, so organisierbar refuses every target later.
RubrikAuswahl RubrikAuswahlFuer(const Datenspeicher& dm, std::int32_t rubrik, Organisationsmodus modus) {
    return {KontoArt(dm, rubrik), rubrik, KontoVater(dm, rubrik), modus};
}

std::vector<RubrikAuswahlKnoten> RubrikAuswahlBaum(const Datenspeicher& dm, const RubrikAuswahl& a) {
    std::vector<RubrikAuswahlKnoten> r;
    // Root node at level 0, captioned with the group name; its number 0 stands for "top level".
    r.push_back({0, 0, GruppenName(dm, a.art)});
    std::unordered_map<std::int32_t, std::vector<std::size_t>> unter;
    // Children are indexed only in booking mode, so category mode never offers a sub-category as
    // target.
    if (a.modus == Organisationsmodus::BuchungenVerschieben)
        for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i)
            if (dm.konten[i].daten.obernr != 0) unter[dm.konten[i].daten.obernr].push_back(i);
    for (const TKontoObject& o : dm.konten) {
        const kontotyp& k = o.daten;
        if (k.art != a.art || k.obernr != 0 || k.systemkonto) continue;
        r.push_back({k.nr, 1, knotenText(k)});
        if (auto it = unter.find(k.nr); it != unter.end())
            for (std::size_t i : it->second)
                if (dm.konten[i].daten.art == a.art && !dm.konten[i].daten.systemkonto)
                    r.push_back({dm.konten[i].daten.nr, 2, knotenText(dm.konten[i].daten)});
    }
    return r;
}

std::string RubrikAuswahlAlt(const Datenspeicher& dm, const RubrikAuswahl& a) {
    return "Alt: " + KontoPfadMitGruppe(dm, a.rubrik, a.art);
}

std::string RubrikNeuerPfad(const Datenspeicher& dm, const RubrikAuswahl& a, std::int32_t ziel) {
    std::string r = GruppenName(dm, a.art);
    if (ziel != 0) r.append(" \\ ").append(KontoPfad(dm, ziel));
    return r.append(" \\ ").append(KontoName(dm, a.rubrik));
}

RubrikZielPruefung RubrikZielPruefen(const Datenspeicher& dm, const RubrikAuswahl& a, std::int32_t ziel) {
    if (!organisierbar(dm, a) || !imBaum(dm, a, ziel)) return {false, kAndereRubrik};

    if (a.modus == Organisationsmodus::RubrikVerschieben) {
        // A used target cannot receive sub-categories, since entries may only hang on leaf
        // categories.
        const bool benutzt = ziel != 0 && KontoVerwendung(dm, ziel).gesamt > 0;
        // A category with sub-categories of its own would become a third level under another one.
        const bool dritteEbene = ziel != 0 && hatUnterrubriken(dm, a.rubrik);
        RubrikZielPruefung p{true, "Neu: " + RubrikNeuerPfad(dm, a, ziel)};
        if (dritteEbene) p.hinweis = kHatUnterrubriken;
        if (benutzt) p.hinweis = kHatBuchungen;
        // The hints are set in rising priority, so a target equal to the parent overrides all the
        // others. For a top-level category the parent is 0, so the root is refused as target.
        if (ziel == a.rubrik) p.hinweis = kGleicheRubrik;
        if (ziel == a.vater) p.hinweis = kGleicheOberrubrik;
        p.ok = !dritteEbene && !benutzt && ziel != a.rubrik && ziel != a.vater;
        return p;
    }

    // Bookings need a real category, so the root is refused.
    if (ziel == 0) return {false, kAndereRubrik};
    if (ziel == a.rubrik) return {false, kGleicheRubrik};
    // Bookings only go to leaf categories, so a target with sub-categories is refused.
    if (hatUnterrubriken(dm, ziel)) return {false, kUnterrubrikenVorhanden};
    if (ziel == a.vater) return {false, kGleicheOberrubrik};
    return {true, "Neu: " + KontoPfadMitGruppe(dm, ziel, a.art)};
}

bool RubrikZielBestaetigen(const Datenspeicher& dm, IRueckfragen& fragen, const RubrikAuswahl& a,
                           std::int32_t ziel) {
    // The check is repeated so that a stale target is never offered to the user.
    if (!RubrikZielPruefen(dm, a, ziel).ok) return false;
    Meldungsanfrage frage;
    frage.typ = MeldungsTyp::Eigen;
    frage.knoepfe = knopf::Ja | knopf::Nein;
    if (a.modus == Organisationsmodus::BuchungenVerschieben) {
        frage.titel = "Buchungen verschieben";
        frage.text = "Sollen wirklich alle ausgewählten Buchungen auf die neue Rubrik \r" +
                     KontoPfadMitGruppe(dm, ziel, a.art) + "\r umgebucht werden?";
    } else {
        frage.titel = "Rubriken verschieben";
        frage.text = "Soll die ausgewählte Rubrik wirklich als Unterrubrik in die Rubrik \r" +
                     RubrikNeuerPfad(dm, a, ziel) + "\rverschoben werden?";
    }
    // Only an explicit Yes confirms; any other answer counts as No.
    return fragen.Melden(frage) == mrJa;
}

std::size_t BuchungenVerschieben(Datenspeicher& dm, const RubrikAuswahl& a,
                                 std::span<const std::int32_t> buchungsnrn, std::int32_t ziel) {
    RubrikAuswahl b = a;
    // Forcing the mode ensures the booking-mode target rules apply whatever the caller's mode was.
    b.modus = Organisationsmodus::BuchungenVerschieben;
    if (!RubrikZielPruefen(dm, b, ziel).ok) return 0;
    std::size_t n = 0;
    for (std::int32_t nr : buchungsnrn) {
        TBuchungObject* o = dm.buchungen.NachNrBearbeiten(nr);
        // Unknown bookings and those already on the target are skipped and not counted.
        if (!o || o->daten.konto2 == ziel) continue;
        const std::int32_t k2 = o->daten.konto2;
        // Only bookings on the category itself or on one of its sub-categories move; other numbers
        // in the span are ignored.
        if (k2 != a.rubrik && KontoVater(dm, k2) != a.rubrik) continue;
        o->daten.konto2 = ziel;
        ++n;
    }
    // The change is announced only when something moved; the count is returned either way.
    if (n > 0) dm.Aenderungsmeldung("Buchungen verschieben");
    return n;
}

bool RubrikVerschieben(Datenspeicher& dm, const RubrikAuswahl& a, std::int32_t ziel) {
    RubrikAuswahl b = a;
    b.modus = Organisationsmodus::RubrikVerschieben;
    if (!RubrikZielPruefen(dm, b, ziel).ok) return false;
    const auto pos = static_cast<std::size_t>(KontoIndex(dm, a.rubrik));
    // Read before the parent is overwritten. Moving to the top level keeps the category beside its
    // old parent's family; otherwise it joins the target's family.
    const std::int32_t block = ziel != 0 ? ziel : dm.konten[pos].daten.obernr;
    dm.konten.Bearbeiten(pos).daten.obernr = ziel;

    std::optional<std::size_t> letzte;
    for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i)
        if (i != pos && (dm.konten[i].daten.nr == block || dm.konten[i].daten.obernr == block)) letzte = i;
    // The category goes next to the family's last row: letzte + 1 when that row lies before it,
    // letzte when after. Example: pos 2 and letzte 7 give Verschieben(2, 7). Without a family row
    // the order stays.
    if (letzte) dm.konten.Verschieben(pos, *letzte < pos ? *letzte + 1 : *letzte);
    dm.Aenderungsmeldung("Rubrik verschieben");
    return true;
}

std::string MarkiertText(std::size_t markiert, std::size_t zeilen) {
    // Example: 3 marked of 10 rows gives "3 von 10 markiert".
    if (zeilen == 0) return "Keine Buchungen vorhanden";
    return std::to_string(markiert) + " von " + std::to_string(zeilen) + " markiert";
}

} // namespace kontorix

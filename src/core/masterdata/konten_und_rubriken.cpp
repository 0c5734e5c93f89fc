/*
 * Looks up accounts and categories in dm.konten by number, path or abbreviation, builds their
 * display paths and selection lists, and decides whether an entry may be deleted. An entry's
 * obernr is 0 at top level or names its parent. A parent number equal to the entry's own, or one
 * that names no entry, is treated as top level. Unknown numbers are answered with -1, 0, an empty
 * text or false rather than an error. Deleting runs from KontoLoeschbar through a confirmation by
 * IRueckfragen to the removal of the entry with its sub-entries and one Aenderungsmeldung.
 */
#include "konten_und_rubriken.h"

#include "basis/textcodec.h"

#include <unordered_set>

namespace kontorix {
namespace {

// Null for a number that names no entry; every lookup below goes through here.
const kontotyp* eintrag(const Datenspeicher& dm, std::int32_t nr) {
    const TKontoObject* k = dm.konten.NachNr(nr);
    return k ? &k->daten : nullptr;
}

bool istRubrik(std::int32_t art) {
    return art == kArtEinnahmeRubrik || art == kArtAusgabeRubrik;
}

// andereArten accepts any type; art2 is a second type accepted next to gesucht.
bool artPasst(std::int32_t art, std::int32_t gesucht, bool andereArten, std::int32_t art2) {
    return art == gesucht || andereArten || art == art2;
}

// Equal to "parent  \  name" ignoring case, without building the path: the case folding of the
// program keeps the byte length of every valid character, so the pieces line up by their lengths.
bool pfadGleich(std::string_view text, std::string_view vater, std::string_view name) {
    // The length test comes first, so every substring below is in range. With vater "Auto" and
    // name "Benzin", text must be 10 bytes plus the separator's length, with the separator
    // starting at byte 4.
    if (text.size() != vater.size() + kPfadTrenner.size() + name.size()) return false;
    return text.substr(vater.size(), kPfadTrenner.size()) == kPfadTrenner &&
           gleichOhneGross(text.substr(0, vater.size()), vater) &&
           gleichOhneGross(text.substr(vater.size() + kPfadTrenner.size()), name);
}

// The text without its last character (not byte).
std::string_view ohneLetztesZeichen(std::string_view s) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx), then drops the lead byte. "Café" ends
    // in C3 A9: n stops at C3 and "Caf" remains. Empty text stays empty.
    std::size_t n = s.size();
    while (n > 0 && (static_cast<unsigned char>(s[n - 1]) & 0xC0) == 0x80)
        --n;
    return s.substr(0, n > 0 ? n - 1 : 0);
}

} // namespace

std::int64_t KontoIndex(const Datenspeicher& dm, std::int32_t nr) {
    return dm.konten.Position(nr);
}

// -1 matches no real type, so KontoIstArt-style tests on an unknown number fail.
std::int32_t KontoArt(const Datenspeicher& dm, std::int32_t nr) {
    const kontotyp* k = eintrag(dm, nr);
    return k ? k->art : -1;
}

std::string KontoName(const Datenspeicher& dm, std::int32_t nr) {
    const kontotyp* k = eintrag(dm, nr);
    return k ? k->name : std::string();
}

std::string KontoAbk(const Datenspeicher& dm, std::int32_t nr) {
    const kontotyp* k = eintrag(dm, nr);
    return k ? k->abkuerzung : std::string();
}

// Only one parent level is shown; a parent's own parent is not followed. An unknown number gives
// an empty text.
std::string KontoPfad(const Datenspeicher& dm, std::int32_t nr) {
    const kontotyp* k = eintrag(dm, nr);
    if (!k) return {};
    // The parent is found wherever it stands: a file whose list order was changed elsewhere still
    // shows full paths.
    const kontotyp* vater = k->obernr != 0 && k->obernr != k->nr ? eintrag(dm, k->obernr) : nullptr;
    if (!vater) return k->name;
    std::string r;
    r.reserve(vater->name.size() + kPfadTrenner.size() + k->name.size());
    r.append(vater->name).append(kPfadTrenner).append(k->name);
    return r;
}

std::string GruppenName(const Datenspeicher& dm, std::int32_t art) {
    switch (art) {
    case kArtEinnahmeRubrik:
        return dm.stammdaten.einnahmenname;
    case kArtAusgabeRubrik:
        return dm.stammdaten.ausgabenname;
    case kArtBestandskonto:
        return kGruppeBestandskonto;
    case kArtSparkonto:
        return kGruppeSparkonto;
    default:
        return {};
    }
}

// Number 0 gives the group name alone, with no separator.
std::string KontoPfadMitGruppe(const Datenspeicher& dm, std::int32_t nr, std::int32_t art) {
    std::string r = GruppenName(dm, art);
    if (nr != 0) r.append(" \\ ").append(KontoPfad(dm, nr));
    return r;
}

bool KontoIstSystem(const Datenspeicher& dm, std::int32_t nr) {
    const kontotyp* k = eintrag(dm, nr);
    return k && k->systemkonto;
}

bool KontoIstArt(const Datenspeicher& dm, std::int32_t nr, std::int32_t art) {
    const kontotyp* k = eintrag(dm, nr);
    return k && k->art == art;
}

std::int32_t KontoVater(const Datenspeicher& dm, std::int32_t nr) {
    const kontotyp* k = eintrag(dm, nr);
    return k ? k->obernr : 0;
}

std::string KontoStandardSatz(const Datenspeicher& dm, std::int32_t nr, std::string_view ersatz) {
    const kontotyp* k = eintrag(dm, nr);
    return k && !k->standardmwst.empty() ? k->standardmwst : std::string(ersatz);
}

// Entries are tried in list order, each by abbreviation and then by path, so an earlier entry's
// name beats a later entry's abbreviation. A sub-entry matches only by its full path, never by its
// name alone.
std::int32_t KontoNachPfad(const Datenspeicher& dm, std::string_view text) {
    // The system categories of a VAT file have empty names: an empty text (an empty import column)
    // must not land on one of them.
    if (text.empty()) return -1;
    for (const TKontoObject& o : dm.konten) {
        const kontotyp& k = o.daten;
        if (gleichOhneGross(k.abkuerzung, text)) return k.nr;
        const kontotyp* vater = k.obernr != 0 && k.obernr != k.nr ? eintrag(dm, k.obernr) : nullptr;
        if (vater ? pfadGleich(text, vater->name, k.name) : gleichOhneGross(k.name, text)) return k.nr;
    }
    return -1;
}

// After no exact match, characters are dropped from the end and each shorter prefix is tried
// against every candidate in list order. For "LEBM" and an abbreviation "LEBENSM", "LEBM" fails
// and "LEB" matches. An empty abbreviation never matches, since the prefix is never empty.
std::int32_t KontoNachAbk(const Datenspeicher& dm, std::string_view text, std::int32_t art, bool andereArten,
                          std::int32_t art2) {
    if (text.empty()) return -1;
    // The first exact match in list order wins.
    for (const TKontoObject& o : dm.konten)
        if (artPasst(o.daten.art, art, andereArten, art2) && gleichOhneGross(o.daten.abkuerzung, text))
            return o.daten.nr;

    // Ever shorter prefixes of the text, each tried against the whole list.
    std::vector<std::pair<std::int32_t, std::string>> kandidaten;
    for (const TKontoObject& o : dm.konten)
        if (artPasst(o.daten.art, art, andereArten, art2))
            kandidaten.emplace_back(o.daten.nr, grossSchreiben(o.daten.abkuerzung));
    const std::string gross = grossSchreiben(text);
    for (std::string_view praefix = gross; !praefix.empty(); praefix = ohneLetztesZeichen(praefix))
        for (const auto& [nr, abk] : kandidaten)
            if (std::string_view(abk).starts_with(praefix)) return nr;
    return -1;
}

// With nr 0 this answers the first top-level entry.
std::int32_t ErstesUnterkonto(const Datenspeicher& dm, std::int32_t nr) {
    for (const TKontoObject& o : dm.konten)
        if (o.daten.obernr == nr) return o.daten.nr;
    return -1;
}

Verwendung KontoVerwendung(const Datenspeicher& dm, std::int32_t nr) {
    return VerwendungZaehlen(dm, [nr](const buchungstyp& b) { return b.konto1 == nr || b.konto2 == nr; });
}

// Balance accounts come first, then savings accounts, each in list order.
std::vector<KontoEintrag> KontenListe(const Datenspeicher& dm, bool mitSystem) {
    std::vector<KontoEintrag> r;
    for (std::int32_t art : {kArtBestandskonto, kArtSparkonto})
        for (const TKontoObject& o : dm.konten)
            if (o.daten.art == art && (mitSystem || !o.daten.systemkonto))
                r.push_back({o.daten.nr, o.daten.name});
    return r;
}

// Parents are collected first. Then alle takes every category. nurBlaetter takes sub-entries and
// top entries without children. Otherwise only top entries are taken. art 0 accepts both category
// types.
std::vector<KontoEintrag> RubrikenListe(const Datenspeicher& dm, std::int32_t art, bool alle,
                                        bool ohneInaktive, bool mitSystem, bool nurBlaetter) {
    std::unordered_set<std::int32_t> vaeter;
    for (const TKontoObject& o : dm.konten)
        if (o.daten.obernr != 0) vaeter.insert(o.daten.obernr);

    std::vector<KontoEintrag> r;
    for (const TKontoObject& o : dm.konten) {
        const kontotyp& k = o.daten;
        if (!istRubrik(k.art) || (art != 0 && k.art != art)) continue;
        if (k.systemkonto && !mitSystem) continue;
        if (k.ueberschussinaktiv && ohneInaktive) continue;
        const bool oben = k.obernr == 0;
        const bool aufnehmen = alle || (nurBlaetter ? !oben || !vaeter.contains(k.nr) : oben);
        if (aufnehmen) r.push_back({k.nr, KontoPfad(dm, k.nr)});
    }
    return r;
}

// Only an unused, non-system top-level category can gain sub-categories, since its bookings would
// otherwise sit on a parent.
bool UnterrubrikMoeglich(const Datenspeicher& dm, std::int32_t nr) {
    const kontotyp* k = eintrag(dm, nr);
    return k && istRubrik(k->art) && k->obernr == 0 && !k->systemkonto && KontoVerwendung(dm, nr).gesamt == 0;
}

// The flag is true when uses block deletion.
VerwendungsFusszeile VerwendungsText(const Verwendung& v) {
    if (v.gesamt == 0) return {"Keine Einträge vorhanden", false};
    return {std::to_string(v.gesamt) + " Einträge vorhanden (" + std::to_string(v.buchungen) +
                " Buchungen, " + std::to_string(v.terminbuchungen) + " Terminbuchungen, " +
                std::to_string(v.rgmbuchungen) + " regelm. Buchungen, " + std::to_string(v.vorlagen) +
                " Vorlagen) - Löschen nicht möglich!",
            true};
}

bool KontoLoeschbar(const Datenspeicher& dm, std::int32_t nr) {
    const kontotyp* k = eintrag(dm, nr);
    if (!k || k->systemkonto) return false;
    // The entry's own uses count too: a file may hold bookings on a category that has sub-categories,
    // and deleting it would leave them pointing nowhere.
    if (KontoVerwendung(dm, nr).gesamt > 0) return false;
    // For a top entry its sub-entries' uses block deletion too; o.daten.nr != nr keeps an entry
    // that names itself as parent from counting twice.
    if (k->obernr == 0)
        for (const TKontoObject& o : dm.konten)
            if (o.daten.obernr == nr && o.daten.nr != nr && KontoVerwendung(dm, o.daten.nr).gesamt > 0)
                return false;
    return true;
}

bool KontoLoeschen(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr) {
    if (!KontoLoeschbar(dm, nr)) return false;
    Meldungsanfrage frage;
    frage.text = "Soll Eintrag \"" + KontoName(dm, nr) + "\" wirklich gelöscht werden?";
    frage.typ = MeldungsTyp::Bestaetigung;
    frage.knoepfe = knopf::Ja | knopf::Nein;
    if (fragen.Melden(frage) != mrJa) return false;

    // The sub-categories go with their parent: left in the list they would stay in the file unseen.
    const auto pos = static_cast<std::size_t>(KontoIndex(dm, nr));
    const bool oben = dm.konten[pos].daten.obernr == 0;
    const bool konto =
        dm.konten[pos].daten.art == kArtBestandskonto || dm.konten[pos].daten.art == kArtSparkonto;
    // Removal runs backwards so that each Entfernen leaves the indices still to visit unchanged.
    // Sub-entries go only when the removed entry is top level.
    for (std::size_t i = dm.konten.Anzahl(); i-- > 0;)
        if (i == pos || (oben && dm.konten[i].daten.obernr == nr)) dm.konten.Entfernen(i);
    dm.Aenderungsmeldung(konto ? "Konto löschen" : "Rubrik löschen");
    return true;
}

} // namespace kontorix

/*
 * Keeps the cost-centre, VAT-rate and text-block lists of the open file. For the list window it
 * works out the size limits and button states, makes the default record of a new entry, sets up
 * the entry dialog and deletes or moves entries after confirmation. The dialog's OK goes through
 * `speichern`: the list's check runs first, a failure is shown as an information message and its
 * field returned, and only then is the entry changed or appended and the change reported. Helpers
 * also find cost centres by name, abbreviation or number and count their use in bookings.
 */
#include "stammlisten.h"

#include "basis/textcodec.h"

#include <vector>

namespace kontorix {
namespace {

constexpr const char* kLeereBezeichnung = "Bezeichnung darf nicht leer sein!";
constexpr const char* kLeereAbkuerzung = "Abkürzung darf nicht leer sein!";
constexpr const char* kDoppelteAbkuerzung = "Abkürzung bereits vorhanden!";
constexpr const char* kLeererSatz = "Prozentsatz darf nicht leer sein";
constexpr const char* kDoppelterSatz = "Prozentsatz bereits vorhanden!";

// A list is full when either the window's entry count or the number range runs out.
struct Grenze {
    std::size_t fenster;   // entries the window allows
    std::int32_t von, bis; // range of the numbers
    const char* meldung;
};

Grenze grenzeVon(Stammliste liste) {
    switch (liste) {
    case Stammliste::Kostenstellen:
        // Up to 99 cost centres, numbered from 20100 to 20199.
        return {99, 20100, 20199, "Keine weiteren Kostenstellen möglich"};
    case Stammliste::Mwstsaetze:
        return {1000, 20000, 20099, "Keine weiteren Mehrwertsteuersätze möglich"};
    case Stammliste::Textbausteine:
        break;
    }
    // Text blocks, and any value the switch does not name, get the text-block limits.
    return {1000, 20, 1969, "Keine weiteren Textbausteine möglich"};
}

template <class T> bool nummerFrei(const Liste<T>& liste, std::int32_t von, std::int32_t bis) {
    // One flag per number in the range; numbers outside it are skipped and repeated numbers are
    // counted once. Example: with 20100 to 20199, all 100 numbers in use means none is free.
    std::vector<bool> belegt(static_cast<std::size_t>(bis - von + 1));
    std::size_t n = 0;
    for (const T& e : liste) {
        if (e.nr() < von || e.nr() > bis) continue;
        const auto i = static_cast<std::size_t>(e.nr() - von);
        if (!belegt[i]) {
            belegt[i] = true;
            ++n;
        }
    }
    return n < belegt.size();
}

template <class T> std::string grenzmeldung(const Liste<T>& liste, Stammliste art) {
    const Grenze g = grenzeVon(art);
    // An empty string means another entry is allowed.
    if (liste.Anzahl() >= g.fenster || !nummerFrei(liste, g.von, g.bis)) return g.meldung;
    return {};
}

bool istAndere(std::optional<std::size_t> pos, std::size_t i) {
    // With no position, as for a new entry, every existing entry counts as another one.
    return !pos || *pos != i;
}

// Shown as an information with only an OK button; the failing field is returned to the caller.
std::optional<EintragFeld> melden(IRueckfragen& fragen, const Eingabefehler& f) {
    Meldungsanfrage m;
    m.text = f.meldung;
    m.typ = MeldungsTyp::Information;
    m.knoepfe = knopf::Ok;
    fragen.Melden(m);
    return f.feld;
}

std::size_t anzahl(const Datenspeicher& dm, Stammliste liste) {
    switch (liste) {
    case Stammliste::Kostenstellen:
        return dm.kostenstellen.Anzahl();
    case Stammliste::Mwstsaetze:
        return dm.mwstsaetze.Anzahl();
    case Stammliste::Textbausteine:
        break;
    }
    return dm.textbausteine.Anzahl();
}

// The two fields the entry dialog itself insists on, before the window looks for duplicates.
std::optional<Eingabefehler> nameUndAbkuerzung(std::string_view name, std::string_view abk) {
    // The name is checked first, so when both are empty the name is reported.
    if (name.empty()) return Eingabefehler{kLeereBezeichnung, EintragFeld::Name};
    if (abk.empty()) return Eingabefehler{kLeereAbkuerzung, EintragFeld::Abkuerzung};
    return std::nullopt;
}

} // namespace

std::string Grenzmeldung(const Datenspeicher& dm, Stammliste liste) {
    switch (liste) {
    case Stammliste::Kostenstellen:
        return grenzmeldung(dm.kostenstellen, liste);
    case Stammliste::Mwstsaetze:
        return grenzmeldung(dm.mwstsaetze, liste);
    case Stammliste::Textbausteine:
        break;
    }
    return grenzmeldung(dm.textbausteine, liste);
}

std::optional<kstelletyp> KostenstelleNeu(Datenspeicher& dm) {
    // The record is only built here and is not added to the list; the Anfuegen functions add it.
    if (!Grenzmeldung(dm, Stammliste::Kostenstellen).empty()) return std::nullopt;
    const auto nr = dm.NeueKostenstellenNr();
    if (!nr) return std::nullopt;
    kstelletyp k = NeueKostenstelle();
    k.nr = *nr;
    k.art = 7;
    k.name = "Neue Kostenstelle";
    k.abkuerzung.clear();
    k.automatisch = false;
    k.aktiv = true;
    k.wert = 0;
    return k;
}

std::optional<mwsttyp> MwstSatzNeu(Datenspeicher& dm) {
    if (!Grenzmeldung(dm, Stammliste::Mwstsaetze).empty()) return std::nullopt;
    const auto nr = dm.NeueMwstNr();
    if (!nr) return std::nullopt;
    mwsttyp m = NeuerMwstSatz();
    m.nr = *nr;
    m.art = 6;
    m.bezeichnung = "Neuer Steuersatz";
    m.satz = "0";
    m.aktiv = true;
    return m;
}

std::optional<tbstyp> TextbausteinNeu(Datenspeicher& dm) {
    if (!Grenzmeldung(dm, Stammliste::Textbausteine).empty()) return std::nullopt;
    const auto nr = dm.NeueTextbausteinNr();
    if (!nr) return std::nullopt;
    tbstyp t = NeuerTextbaustein();
    t.nr = *nr;
    t.art = 5;
    t.text = "Neuer Textbaustein";
    t.kuerzel.clear();
    t.system = false;
    t.aktiv = true;
    return t;
}

EintragDialog EintragDialogFuer(const Datenspeicher& dm, Stammliste liste, std::optional<std::size_t> pos) {
    EintragDialog d;
    // A position past the end counts as a new entry, so it stays editable.
    const bool vorhanden = pos && *pos < anzahl(dm, liste);
    switch (liste) {
    case Stammliste::Kostenstellen:
        d.titel = "Kostenstelle";
        d.hilfethema = 211;
        d.nameBeschriftung = "&Name";
        // Generated cost centres cannot be edited and get a hint line.
        d.aenderbar = !(vorhanden && dm.kostenstellen[*pos].daten.automatisch);
        if (!d.aenderbar) d.hinweis = "Diese Kostenstelle ist automatisch generiert.";
        break;
    case Stammliste::Mwstsaetze:
        d.titel = "Mehrwertsteuersatz";
        d.hilfethema = 212;
        d.nameBeschriftung = "&Beschreibung";
        // Only the VAT dialog shows the rate field.
        d.mitSatz = true;
        break;
    case Stammliste::Textbausteine:
        d.titel = "Textbaustein";
        d.hilfethema = 203;
        d.nameBeschriftung = "&Text";
        d.aktivSichtbar = true;
        // System text blocks cannot be edited and get a hint line.
        d.aenderbar = !(vorhanden && dm.textbausteine[*pos].daten.system);
        if (!d.aenderbar) d.hinweis = "Dieser Textbaustein ist automatisch generiert.";
        break;
    }
    return d;
}

std::string TextbausteinKuerzel(std::string_view eingabe) {
    // A '#' is put in front unless already there, then the result is cut to 10 characters.
    // Example: "abc" and "#abc" both give "#abc".
    std::string k = eingabe.starts_with('#') ? std::string(eingabe) : "#" + std::string(eingabe);
    return std::string(ersteZeichen(k, 10));
}

std::optional<std::string> MwstSatzText(std::string_view eingabe) {
    while (!eingabe.empty() && eingabe.front() == ' ')
        eingabe.remove_prefix(1);
    while (!eingabe.empty() && eingabe.back() == ' ')
        eingabe.remove_suffix(1);
    // The first comma or point splits the number. Example: ".5" gives an empty whole part and "5",
    // read as 0,5; "1.2.3" leaves "2.3" as the fraction, which is not all digits and is rejected.
    const auto trenner = eingabe.find_first_of(",.");
    const std::string_view ganz = eingabe.substr(0, trenner);
    const std::string_view bruch =
        trenner == std::string_view::npos ? std::string_view() : eingabe.substr(trenner + 1);
    auto nurZiffern = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Rejects text with no digits at all, such as "" or "  " after trimming, and any sign or
    // letter, such as "-5".
    if ((ganz.empty() && bruch.empty()) || !nurZiffern(ganz) || !nurZiffern(bruch)) return std::nullopt;

    std::string_view ziffern = ganz;
    // Leading zeros are dropped but one digit is kept, so "000" reads as 0 and the 12-digit limit
    // counts only significant digits.
    while (ziffern.size() > 1 && ziffern.front() == '0')
        ziffern.remove_prefix(1);
    if (ziffern.size() > 12) return std::nullopt; // no rate has that many digits
    std::int64_t g = 0;
    for (char c : ziffern)
        g = g * 10 + (c - '0');
    // Only the first two decimals count: "7,25" gives 70 + 2 + 1 = 73 tenths, "7,3"; "7,249" gives
    // 72 tenths, "7,2".
    const int z1 = bruch.size() > 0 ? bruch[0] - '0' : 0;
    const int z2 = bruch.size() > 1 ? bruch[1] - '0' : 0;

    // One decimal, but at most five significant digits (the rate field's precision): from five
    // digits before the comma on, the decimal is rounded away and shown as 0.
    std::int64_t zehntel = 0;
    if (g >= 10000)
        zehntel = (g + (z1 >= 5 ? 1 : 0)) * 10;
    else
        zehntel = g * 10 + z1 + (z2 >= 5 ? 1 : 0);
    std::string r = std::to_string(zehntel / 10) + "," + std::to_string(zehntel % 10);
    return r.substr(0, 6);
}

std::optional<Eingabefehler> KostenstellePruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                                 const KostenstelleEingabe& e) {
    // Name and abbreviation of a generated entry cannot be edited, so they are not checked either.
    if (pos && *pos < dm.kostenstellen.Anzahl() && dm.kostenstellen[*pos].daten.automatisch)
        return std::nullopt;
    if (auto f = nameUndAbkuerzung(e.name, e.abkuerzung)) return f;
    // Compared as the first 10 characters, the length that is stored.
    const std::string_view abk = ersteZeichen(e.abkuerzung, 10);
    for (std::size_t i = 0; i < dm.kostenstellen.Anzahl(); ++i)
        if (istAndere(pos, i) && gleichOhneGross(dm.kostenstellen[i].daten.abkuerzung, abk))
            return Eingabefehler{kDoppelteAbkuerzung, EintragFeld::Abkuerzung};
    return std::nullopt;
}

std::optional<Eingabefehler> TextbausteinPruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                                 const TextbausteinEingabe& e) {
    if (pos && *pos < dm.textbausteine.Anzahl() && dm.textbausteine[*pos].daten.system) return std::nullopt;
    if (auto f = nameUndAbkuerzung(e.text, e.kuerzel)) return f;
    // Normalised before comparing, so "abc" clashes with a stored "#abc".
    const std::string kuerzel = TextbausteinKuerzel(e.kuerzel);
    for (std::size_t i = 0; i < dm.textbausteine.Anzahl(); ++i)
        if (istAndere(pos, i) && gleichOhneGross(dm.textbausteine[i].daten.kuerzel, kuerzel))
            return Eingabefehler{kDoppelteAbkuerzung, EintragFeld::Abkuerzung};
    return std::nullopt;
}

std::optional<Eingabefehler> MwstSatzPruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                             const MwstEingabe& e) {
    if (e.bezeichnung.empty()) return Eingabefehler{kLeereBezeichnung, EintragFeld::Name};
    // A rate that cannot be read gets the same message as an empty one.
    if (e.satz.empty() || !MwstSatzText(e.satz)) return Eingabefehler{kLeererSatz, EintragFeld::Satz};
    // The typed text is compared as it stands: "19" is not the stored "19,0".
    if (e.satz != "0")
        for (std::size_t i = 0; i < dm.mwstsaetze.Anzahl(); ++i)
            if (istAndere(pos, i) && gleichOhneGross(dm.mwstsaetze[i].daten.satz, e.satz))
                return Eingabefehler{kDoppelterSatz, EintragFeld::Satz};
    return std::nullopt;
}

std::optional<Eingabefehler> KontoEingabePruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                                 std::string_view name, std::string_view abkuerzung) {
    // For accounts only empty fields and duplicate abbreviations among the accounts are checked.
    if (auto f = nameUndAbkuerzung(name, abkuerzung)) return f;
    const std::string_view abk = ersteZeichen(abkuerzung, 10);
    for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i)
        if (istAndere(pos, i) && gleichOhneGross(dm.konten[i].daten.abkuerzung, abk))
            return Eingabefehler{kDoppelteAbkuerzung, EintragFeld::Abkuerzung};
    return std::nullopt;
}

namespace {

void uebernehmen(kstelletyp& k, const KostenstelleEingabe& e) {
    // A generated cost centre keeps its stored name and abbreviation.
    if (k.automatisch) return;
    k.name = e.name;
    k.abkuerzung = std::string(ersteZeichen(e.abkuerzung, 10));
}

void uebernehmen(tbstyp& t, const TextbausteinEingabe& e) {
    // The active flag is taken even for system text blocks; only their text and abbreviation stay
    // fixed.
    t.aktiv = e.aktiv;
    if (t.system) return;
    t.text = e.text;
    t.kuerzel = TextbausteinKuerzel(e.kuerzel);
}

void uebernehmen(mwsttyp& m, const MwstEingabe& e) {
    m.bezeichnung = e.bezeichnung;
    // Stored normalised, "19" becoming "19,0"; the dereference depends on MwstSatzPruefen having
    // accepted the text first.
    m.satz = *MwstSatzText(e.satz);
}

std::string EintragName(const Liste<TKStelleObject>&) {
    return "Kostenstelle";
}
std::string EintragName(const Liste<TMWSTObject>&) {
    return "Mehrwertsteuersatz";
}
std::string EintragName(const Liste<TTBSObject>&) {
    return "Textbaustein";
}

template <class Objekt, class Eingabe, class Pruefen, class NeueNr>
std::optional<EintragFeld> speichern(Datenspeicher& dm, IRueckfragen& fragen, Liste<Objekt>& liste,
                                     std::optional<std::size_t> pos, const decltype(Objekt::daten)* neu,
                                     const Eingabe& e, Pruefen pruefen, NeueNr neueNr) {
    // An index past the end changes nothing.
    if (pos && *pos >= liste.Anzahl()) return std::nullopt;
    // Checked before anything changes, so a rejected input leaves the list as it was.
    if (auto f = pruefen(dm, pos, e)) return melden(fragen, *f);
    if (pos) {
        uebernehmen(liste.Bearbeiten(*pos).daten, e);
    } else {
        // A new entry starts from the record handed in, so `neu` must be set whenever `pos` is
        // empty; the Anfuegen functions pass it.
        Objekt o{*neu};
        // A record handed in twice must not give two entries one number.
        if (liste.Enthaelt(o.daten.nr)) {
            const auto nr = neueNr();
            if (!nr) return std::nullopt;
            o.daten.nr = *nr;
        }
        uebernehmen(o.daten, e);
        liste.Anfuegen(std::move(o));
    }
    // The change is named after the list, e.g. "Kostenstelle anlegen" or "Mehrwertsteuersatz
    // ändern".
    dm.Aenderungsmeldung(EintragName(liste) + (pos ? " ändern" : " anlegen"));
    return std::nullopt;
}

} // namespace

std::optional<EintragFeld> KostenstelleAendern(Datenspeicher& dm, IRueckfragen& fragen, std::size_t pos,
                                               const KostenstelleEingabe& e) {
    return speichern(dm, fragen, dm.kostenstellen, pos, nullptr, e, KostenstellePruefen,
                     [&] { return dm.NeueKostenstellenNr(); });
}
std::optional<EintragFeld> KostenstelleAnfuegen(Datenspeicher& dm, IRueckfragen& fragen,
                                                const kstelletyp& neu, const KostenstelleEingabe& e) {
    return speichern(dm, fragen, dm.kostenstellen, std::nullopt, &neu, e, KostenstellePruefen,
                     [&] { return dm.NeueKostenstellenNr(); });
}
std::optional<EintragFeld> TextbausteinAendern(Datenspeicher& dm, IRueckfragen& fragen, std::size_t pos,
                                               const TextbausteinEingabe& e) {
    return speichern(dm, fragen, dm.textbausteine, pos, nullptr, e, TextbausteinPruefen,
                     [&] { return dm.NeueTextbausteinNr(); });
}
std::optional<EintragFeld> TextbausteinAnfuegen(Datenspeicher& dm, IRueckfragen& fragen, const tbstyp& neu,
                                                const TextbausteinEingabe& e) {
    return speichern(dm, fragen, dm.textbausteine, std::nullopt, &neu, e, TextbausteinPruefen,
                     [&] { return dm.NeueTextbausteinNr(); });
}
std::optional<EintragFeld> MwstSatzAendern(Datenspeicher& dm, IRueckfragen& fragen, std::size_t pos,
                                           const MwstEingabe& e) {
    return speichern(dm, fragen, dm.mwstsaetze, pos, nullptr, e, MwstSatzPruefen,
                     [&] { return dm.NeueMwstNr(); });
}
std::optional<EintragFeld> MwstSatzAnfuegen(Datenspeicher& dm, IRueckfragen& fragen, const mwsttyp& neu,
                                            const MwstEingabe& e) {
    return speichern(dm, fragen, dm.mwstsaetze, std::nullopt, &neu, e, MwstSatzPruefen,
                     [&] { return dm.NeueMwstNr(); });
}

bool StammeintragLoeschbar(const Datenspeicher& dm, Stammliste liste, std::size_t pos) {
    if (pos >= anzahl(dm, liste)) return false;
    switch (liste) {
    case Stammliste::Kostenstellen: {
        const kstelletyp& k = dm.kostenstellen[pos].daten;
        // A cost centre may go only if it is not generated and no booking uses it; VAT rates may
        // always go; text blocks unless they are system entries.
        return !k.automatisch && KostenstelleVerwendung(dm, k.nr).gesamt == 0;
    }
    case Stammliste::Mwstsaetze:
        return true;
    case Stammliste::Textbausteine:
        break;
    }
    return !dm.textbausteine[pos].daten.system;
}

std::string StammeintragName(Stammliste liste) {
    switch (liste) {
    case Stammliste::Kostenstellen:
        return "Kostenstelle";
    case Stammliste::Mwstsaetze:
        return "Mehrwertsteuersatz";
    case Stammliste::Textbausteine:
        return "Textbaustein";
    }
    return "Eintrag";
}

bool StammeintragLoeschen(Datenspeicher& dm, IRueckfragen& fragen, Stammliste liste, std::size_t pos) {
    // Entries that may not go are refused before any question is asked.
    if (!StammeintragLoeschbar(dm, liste, pos)) return false;
    Meldungsanfrage frage;
    frage.typ = MeldungsTyp::Bestaetigung;
    frage.knoepfe = knopf::Ja | knopf::Nein;
    switch (liste) {
    case Stammliste::Kostenstellen:
        frage.text = "Soll Eintrag \"" + dm.kostenstellen[pos].daten.name + "\" wirklich gelöscht werden?";
        break;
    case Stammliste::Mwstsaetze:
        frage.text =
            "Soll Eintrag \"" + dm.mwstsaetze[pos].daten.bezeichnung + "\" wirklich gelöscht werden?";
        break;
    case Stammliste::Textbausteine:
        frage.text =
            "Soll Textbaustein \"" + dm.textbausteine[pos].daten.text + "\" wirklich gelöscht werden?";
        break;
    }
    // Any answer other than Yes cancels.
    if (fragen.Melden(frage) != mrJa) return false;
    switch (liste) {
    case Stammliste::Kostenstellen:
        dm.kostenstellen.Entfernen(pos);
        break;
    case Stammliste::Mwstsaetze:
        dm.mwstsaetze.Entfernen(pos);
        break;
    case Stammliste::Textbausteine:
        dm.textbausteine.Entfernen(pos);
        break;
    }
    dm.Aenderungsmeldung(StammeintragName(liste) + " löschen");
    return true;
}

bool StammeintragVerschieben(Datenspeicher& dm, Stammliste liste, std::size_t pos, bool nachOben) {
    const std::size_t n = anzahl(dm, liste);
    // The first entry cannot move up and the last cannot move down; a position past the end moves
    // nothing.
    if (pos >= n || (nachOben && pos == 0) || (!nachOben && pos + 1 >= n)) return false;
    const std::size_t nach = nachOben ? pos - 1 : pos + 1;
    switch (liste) {
    case Stammliste::Kostenstellen:
        dm.kostenstellen.Verschieben(pos, nach);
        break;
    case Stammliste::Mwstsaetze:
        dm.mwstsaetze.Verschieben(pos, nach);
        break;
    case Stammliste::Textbausteine:
        dm.textbausteine.Verschieben(pos, nach);
        break;
    }
    // The order is the file's order: a move that the modified mark ignored would be lost on closing.
    dm.Aenderungsmeldung(StammeintragName(liste) + " verschieben");
    return true;
}

StammlistenZustand StammlistenZustandBerechnen(const Datenspeicher& dm, Stammliste liste,
                                               std::optional<std::size_t> auswahl) {
    StammlistenZustand z;
    z.grenzmeldung = Grenzmeldung(dm, liste);
    // New is enabled while no limit is reached; the other buttons need a selection inside the
    // list.
    z.neu = z.grenzmeldung.empty();
    const std::size_t n = anzahl(dm, liste);
    if (!auswahl || *auswahl >= n) return z;
    const std::size_t pos = *auswahl;
    z.bearbeiten = true;
    z.loeschen = StammeintragLoeschbar(dm, liste, pos);
    z.nachOben = pos > 0;
    z.nachUnten = pos + 1 < n;
    // Only cost centres show how many bookings use the selected entry.
    if (liste == Stammliste::Kostenstellen)
        z.fusszeile = VerwendungsText(KostenstelleVerwendung(dm, dm.kostenstellen[pos].daten.nr));
    return z;
}

namespace {
template <class Feld>
std::int32_t kostenstelleNach(const Datenspeicher& dm, std::string_view text, Feld feld) {
    // An empty text gives 0, the first matching cost centre in list order gives its number, and no
    // match gives -1.
    if (text.empty()) return 0;
    for (const TKStelleObject& k : dm.kostenstellen)
        if (gleichOhneGross(k.daten.*feld, text)) return k.daten.nr;
    return -1;
}
} // namespace

std::int32_t KostenstelleNachName(const Datenspeicher& dm, std::string_view name) {
    return kostenstelleNach(dm, name, &kstelletyp::name);
}

std::int32_t KostenstelleNachAbkuerzung(const Datenspeicher& dm, std::string_view abkuerzung) {
    return kostenstelleNach(dm, abkuerzung, &kstelletyp::abkuerzung);
}

std::string KostenstellenName(const Datenspeicher& dm, std::int32_t nr) {
    const TKStelleObject* k = dm.kostenstellen.NachNr(nr);
    // An unknown number gives an empty name.
    return k ? k->daten.name : std::string();
}

Verwendung KostenstelleVerwendung(const Datenspeicher& dm, std::int32_t nr) {
    // Counts the bookings whose cost centre is `nr`.
    return VerwendungZaehlen(dm, [nr](const buchungstyp& b) { return b.kstelle == nr; });
}

} // namespace kontorix

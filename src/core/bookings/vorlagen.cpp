/*
 * Manages the booking templates held in dm.vorlagen: a ranked quick list, a use counter kept in
 * each template's zeitraumart field, lookup by number or by name ignoring case, and the dialogs
 * for saving and deleting. Saving and deleting get their answers through IRueckfragen and a
 * Namensabfrage callback, so both the GUI and tests can drive them. Counting runs under an
 * Aenderungsprotokoll::Pause, while resetting the counters and deleting announce a named change.
 */
#include "bookings/vorlagen.h"

#include "basis/textcodec.h"
#include "bookings/buchungsoperationen.h"

#include <algorithm>
#include <numeric>

namespace kontorix {

// Starts from positions 0..n-1 and sorts them by counter, high to low; stable_sort keeps list
// order among equal counters, so counters 3, 5, 3 give positions 1, 0, 2.
std::vector<std::size_t> MeistGenutzt(const Datenspeicher& dm) {
    std::vector<std::size_t> r(dm.vorlagen.Anzahl());
    std::iota(r.begin(), r.end(), std::size_t{0});
    std::stable_sort(r.begin(), r.end(), [&](std::size_t a, std::size_t b) {
        return dm.vorlagen[a].daten.zeitraumart > dm.vorlagen[b].daten.zeitraumart;
    });
    if (r.size() > 12) r.resize(12);
    return r;
}

void VorlageZaehlen(Datenspeicher& dm, std::size_t pos) {
    // An out-of-range position is ignored without any report.
    if (pos >= dm.vorlagen.Anzahl()) return;
    // A usage count, not a change the user made: undo leaves it, but the file must be saved.
    const Aenderungsprotokoll::Pause pause(dm.Protokoll());
    auto& z = dm.vorlagen.Bearbeiten(pos).daten.zeitraumart;
    // The counter stops at INT32_MAX instead of overflowing.
    if (z < INT32_MAX) ++z;
    dm.NebenaenderungMelden();
}

void ZaehlerLoeschen(Datenspeicher& dm) {
    // No Pause is held here, so while the protocol records, the reset of every counter goes into
    // the change log under this name.
    dm.vorlagen.AlleBearbeiten([](TBuchungObject& v) { v.daten.zeitraumart = 0; });
    dm.Aenderungsmeldung("Zähler löschen");
}

std::int64_t VorlageIndex(const Datenspeicher& dm, std::int32_t nr) {
    return dm.vorlagen.Position(nr);
}

std::int64_t VorlageNachNameOhneGross(const Datenspeicher& dm, std::string_view name) {
    for (std::size_t i = 0; i < dm.vorlagen.Anzahl(); ++i)
        if (gleichOhneGross(dm.vorlagen[i].daten.name.view(), name)) return static_cast<std::int64_t>(i);
    return -1;
}

bool VorlagenGrenzeErreicht(const Datenspeicher& dm) {
    return dm.vorlagen.Anzahl() >= kVorlagenGrenze;
}

std::optional<VorlageGespeichert> AlsVorlageSpeichern(Datenspeicher& dm, buchungstyp satz,
                                                      IRueckfragen& fragen,
                                                      const Namensabfrage& nameAbfragen) {
    // satz is taken by value, so clearing the receipt number leaves the caller's booking
    // untouched.
    satz.belegnr = "";
    std::string prompt = kVorlagenPrompt;
    std::string vorschlag;
    while (true) {
        const auto name = nameAbfragen(prompt, vorschlag);
        if (!name) return std::nullopt;
        // An empty name is not an error: the loop asks again with the stricter prompt.
        if (name->empty()) {
            prompt = kVorlagenPromptLeer;
            continue;
        }
        const std::int64_t vorhanden = VorlageNachNameOhneGross(dm, *name);
        if (vorhanden >= 0) {
            const int antwort =
                fragen.Melden({"Vorlage existiert bereits. Soll bestehende Vorlage überschrieben werden?",
                               MeldungsTyp::Bestaetigung,
                               knopf::Ja | knopf::Nein | knopf::Abbrechen,
                               {},
                               {}});
            if (antwort == mrAbbrechen) return std::nullopt;
            // Nein and any other answer besides Ja or Abbrechen lead back to asking for a name.
            if (antwort != mrJa) {
                vorschlag.clear();
                continue;
            }
            const auto pos = static_cast<std::size_t>(vorhanden);
            satz.name = *name;
            // The overwritten template keeps its own number rather than taking the booking's.
            satz.nr = dm.vorlagen[pos].daten.nr;
            if (!EintragErsetzen(dm, Buchungsliste::Vorlagen, pos, satz)) return std::nullopt;
            return VorlageGespeichert{satz.nr, true};
        }
        // The limit is checked only for new names, so an existing template can still be
        // overwritten when the list is full.
        if (VorlagenGrenzeErreicht(dm)) {
            fragen.Fehler(kVorlagenGrenzMeldung);
            return std::nullopt;
        }
        satz.name = *name;
        const auto nr = EintragAnfuegen(dm, Buchungsliste::Vorlagen, satz);
        // A failed append gives nothing, just as a cancel does.
        if (!nr) return std::nullopt;
        return VorlageGespeichert{*nr, false};
    }
}

bool VorlageLoeschen(Datenspeicher& dm, std::size_t pos, IRueckfragen& fragen) {
    if (pos >= dm.vorlagen.Anzahl()) return false;
    const std::string text =
        "Soll Eintrag \"" + dm.vorlagen[pos].daten.name.str() + "\" wirklich gelöscht werden?";
    // Only an explicit Ja deletes; any other answer returns false and leaves the list unchanged.
    if (fragen.Melden({text, MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein, {}, {}}) != mrJa)
        return false;
    dm.vorlagen.Entfernen(pos);
    dm.Aenderungsmeldung("Vorlage löschen");
    return true;
}

buchungstyp BuchungAusVorlage(const buchungstyp& vorlage) {
    buchungstyp b = vorlage;
    b.nr = 0;
    b.name = "";
    // zeitraumart holds the template's use counter, so the new booking starts at 0 instead of
    // inheriting it.
    b.zeitraumart = 0;
    return b;
}

} // namespace kontorix

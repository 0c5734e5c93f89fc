#pragma once
// The data store: every list of the open file, the version and master data records, the
// write-protection flag and the program settings. Created once; lists are emptied and refilled.

#include "constmodul.h"
#include "einstellungen.h"
#include "liste.h"
#include "zufall.h"

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace kontorix {

/// Sorted texts without duplicates (compared without regard to case), for the suggestion lists.
struct OhneGrossKleiner {
    bool operator()(const std::string& a, const std::string& b) const;
};
using Textvorschlaege = std::set<std::string, OhneGrossKleiner>;

class DatModul {
public:
    DatModul();

    // The fifteen lists.
    Liste<TKontoObject> konten;
    Liste<TTBSObject> textbausteine;
    Liste<TKStelleObject> kostenstellen;
    Liste<TBuchungObject> filter;
    Liste<TMWSTObject> mwstsaetze;
    Liste<TDruckObject> druckeinstellungen;
    Liste<TNutzerObject> nutzereinstellungen;
    Liste<TBuchungObject> buchungen;
    Liste<TBuchungObject> vorlagen;
    Liste<TBuchungObject> terminbuchungen;
    Liste<TBuchungObject> rgmbuchungen;
    Liste<TNotizObject> notizen;
    Liste<TMonatsObject> zeitraeume;
    Textvorschlaege buchungstexte;
    Textvorschlaege bemerkungen;

    versionstyp versionsdaten;
    stammdatentyp stammdaten;
    bool schreibgeschuetzt = false;
    init_daten einstellungen;

    /// The generator behind new identity numbers; tests seed it.
    Zufall zufall;

    // New identity numbers; nothing when the list's range is exhausted.
    std::optional<std::int32_t> NeueKontoNr();
    std::optional<std::int32_t> NeueTextbausteinNr();
    std::optional<std::int32_t> NeueKostenstellenNr();
    std::optional<std::int32_t> NeueMwstNr();
    std::optional<std::int32_t> NeueNotizNr();
    std::optional<std::int32_t> NeueBuchungsNr() const { return NaechsteNr(buchungen, kBasisBuchungen); }
    std::optional<std::int32_t> NeueVorlagenNr() const { return NaechsteNr(vorlagen, kBasisVorlagen); }
    std::optional<std::int32_t> NeueRgmNr() const { return NaechsteNr(rgmbuchungen, kBasisRgm); }
    std::optional<std::int32_t> NeueFilterNr() const { return NaechsteNr(filter, kBasisFilter); }
    std::optional<std::int32_t> NeueTerminNr() const { return NaechsteNr(terminbuchungen, kBasisTermin); }
    /// A key for a new recurring booking: a character 48..127 and a number 100..999, unique.
    std::optional<std::string> NeueRgmKennung();
    /// A new recurring booking with its defaults and its own key; nothing when no key is free.
    std::optional<buchungstyp> RgmBuchungInitialisieren();

    /// Empties the lists and resets version and master data to a new empty file.
    void NeuerDatenbestand(bool mitMwSt);
    /// Rebuilds the suggestion lists from the bookings (empty when the switch is off).
    void TextvorschlaegeNeu(bool einschalten);
    /// Empties every list of the data file (not the notes, periods or suggestions).
    void DateilistenLeeren();

    /// The one seam every change goes through: observers mark the file modified and views stale.
    void Aenderungsmeldung();
    using Beobachter = std::function<void()>;
    void BeobachterHinzufuegen(Beobachter b) { beobachter_.push_back(std::move(b)); }

    /// Appends default print and view settings records until there are `anzahl` of each.
    void EinstellungsSlotsAuffuellen(int anzahl);

    /// The seven built-in date placeholders, in the order a new file lists them.
    static constexpr std::pair<const char*, const char*> kEingebauteTextbausteine[] = {
        {"#D", "[aktuelles Datum]"},  {"#M", "[aktueller Monat]"},   {"#L", "[letzter Monat]"},
        {"#F", "[nächster Monat]"},   {"#Q", "[aktuelles Quartal]"}, {"#U", "[letztes Quartal]"},
        {"#J", "[aktuelles Jahr]"}};
    /// A built-in text block with a new number.
    tbstyp EingebauterTextbaustein(const char* kuerzel, const char* text);

private:
    template <class T>
    static std::optional<std::int32_t> NaechsteNr(const Liste<T>& liste, std::int32_t basis) {
        std::int64_t groesste = basis;
        if (auto m = liste.GroessteNr(); m && *m > groesste) groesste = *m;
        if (groesste >= INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(groesste + 1);
    }
    template <class T> std::optional<std::int32_t> ZufallsNr(const Liste<T>& liste, std::int32_t von, std::int32_t bis);

    std::vector<Beobachter> beobachter_;
};

} // namespace kontorix

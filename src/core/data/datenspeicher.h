#pragma once
// The data store: every list of the open file, the version and master data records, the
// write-protection flag and the program settings. Created once; lists are emptied and refilled.

#include "aenderung.h"
#include "basis/zufall.h"
#include "datensaetze.h"
#include "einstellungen.h"
#include "liste.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kontorix {

/// Sorted texts without duplicates (compared without regard to case), for the suggestion lists.
struct Dateischluessel;

struct OhneGrossKleiner {
    bool operator()(const std::string& a, const std::string& b) const;
};
using Textvorschlaege = std::set<std::string, OhneGrossKleiner>;

class Datenspeicher {
public:
    Datenspeicher();
    // The lists are tied to this store's recorder: a copy would record into the wrong one.
    Datenspeicher(const Datenspeicher&) = delete;
    Datenspeicher& operator=(const Datenspeicher&) = delete;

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
    /// The bank statement import's assignment rules, in the order they are tried.
    Liste<TRegelObject> zuordnungsregeln;
    Textvorschlaege buchungstexte;
    Textvorschlaege bemerkungen;

    versionstyp versionsdaten;
    stammdatentyp stammdaten;
    bool schreibgeschuetzt = false;
    /// The key an encrypted file was opened with (or "Datei verschlüsseln..." made); saves seal the
    /// file with it. Empty for a plain file.
    std::shared_ptr<const Dateischluessel> schluessel;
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
    std::optional<std::int32_t> NeueRegelNr() const { return NaechsteNr(zuordnungsregeln, 0); }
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
    /// Exchanges everything a data file holds (lists, version and master data, write protection, key,
    /// suggestions) with `o`; the program settings, the notes and the recorders stay where they are.
    /// The way to take a file read into a second store without risking the first one.
    void DateiinhaltTauschen(Datenspeicher& o) noexcept;

    /// The one seam every change goes through: closes the step of the command that made the changes
    /// (`was` names it for the undo menu) and tells the observers what changed. Inside a
    /// `Schrittklammer` the changes wait for the outermost one to close.
    void Aenderungsmeldung(std::string_view was = {});
    /// True while changes were made that no `Aenderungsmeldung` closed yet: at the end of a command
    /// that is a fault (the change would join the next command's step or be lost for undo).
    [[nodiscard]] bool SchrittOffen() const;
    using Beobachter = std::function<void(const Aenderungsereignis&)>;
    void BeobachterHinzufuegen(Beobachter b) { beobachter_.push_back(std::move(b)); }
    /// Tells the observers, e.g. that everything changed after a file was opened.
    void Melden(const Aenderungsereignis& e);

    /// Several commands' changes as one step (an import, executing due bookings): the outermost
    /// bracket closes the step under its name.
    class Schrittklammer {
    public:
        Schrittklammer(Datenspeicher& dm, std::string name);
        ~Schrittklammer();
        Schrittklammer(const Schrittklammer&) = delete;
        Schrittklammer& operator=(const Schrittklammer&) = delete;

    private:
        Datenspeicher& dm_;
    };

    /// The recorder; a document switches it on. While it is off (the store alone, as in the tools
    /// that load, compute and exit), changes are only announced.
    Aenderungsprotokoll& Protokoll() noexcept { return protokoll_; }
    /// A change of something the file keeps that is no step of its own for the user (view settings,
    /// how often a template was used): the document marks itself modified.
    void NebenaenderungMelden() {
        if (nebenaenderung_) nebenaenderung_();
    }
    void NebenaenderungSetzen(std::function<void()> f) { nebenaenderung_ = std::move(f); }
    /// Where closed steps go (the document's undo stack).
    void SchrittablageSetzen(std::function<void(Schritt&&)> ablage) { ablage_ = std::move(ablage); }
    /// Forgets what was recorded but not yet closed and takes the master data as they are now as
    /// the base of the next step (after loading or creating a file).
    void ProtokollNeuBeginnen();
    /// While one lives the store is rebuilt wholesale (a file is read, a new one made): nothing is
    /// recorded, and afterwards the next step starts from what is there.
    class Neuaufbau {
    public:
        explicit Neuaufbau(Datenspeicher& dm) : dm_(dm), pause_(dm.protokoll_) {}
        ~Neuaufbau() { dm_.ProtokollNeuBeginnen(); }
        Neuaufbau(const Neuaufbau&) = delete;
        Neuaufbau& operator=(const Neuaufbau&) = delete;

    private:
        Datenspeicher& dm_;
        Aenderungsprotokoll::Pause pause_;
    };
    /// Applies a closed step forwards (redo) or backwards (undo) without recording it.
    void Anwenden(const Schritt& s, bool rueckwaerts);

    /// Appends default print and view settings records until there are `anzahl` of each.
    void EinstellungsSlotsAuffuellen(int anzahl);

    /// The seven built-in date placeholders, in the order a new file lists them.
    static constexpr std::pair<const char*, const char*> kEingebauteTextbausteine[] = {
        {"#D", "[aktuelles Datum]"}, {"#M", "[aktueller Monat]"},   {"#L", "[letzter Monat]"},
        {"#F", "[nächster Monat]"},  {"#Q", "[aktuelles Quartal]"}, {"#U", "[letztes Quartal]"},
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
    template <class T>
    std::optional<std::int32_t> ZufallsNr(const Liste<T>& liste, std::int32_t von, std::int32_t bis);

    void Verdrahten();
    /// Writes the new values of in-place edits of every recorded list into their changes.
    void ListenAbschliessen();
    void SchrittSchliessen(std::string_view name);

    std::vector<Beobachter> beobachter_;
    Aenderungsprotokoll protokoll_;
    std::function<void(Schritt&&)> ablage_;
    std::function<void()> nebenaenderung_;
    int klammerTiefe_ = 0;
    std::string klammerName_;
    // Master data and version as the last step left them: compared when a step closes, since they
    // are single records that dialogs set field by field.
    stammdatentyp stammdatenStand_;
    versionstyp versionStand_;
};

} // namespace kontorix

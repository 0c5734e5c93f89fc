/*
 * Implements the data store: each undoable list is tied to one shared recorder, and recorded
 * changes are closed into named steps that go to a step sink and to the observers. Lists record
 * their own changes into protokoll_. Master and version data are single records, so a step closing
 * compares them with the snapshots stammdatenStand_ and versionStand_ and adds a replacement when
 * they differ. Anwenden replays a closed step forwards or backwards with recording paused, and
 * keeps the snapshots in step. Schrittklammer defers closing to the outermost bracket, and
 * Neuaufbau pauses recording and restarts the base afterwards. Free identity numbers and the
 * contents of a new file are made here too.
 */
#include "datenspeicher.h"

#include "verschluesselung.h"

#include "basis/textcodec.h"

#include <unordered_set>

namespace kontorix {

// Strict weak ordering for Textvorschlaege: two texts for which vergleicheOhneGross returns 0 are
// one key, so the set keeps only the first inserted of them.
bool OhneGrossKleiner::operator()(const std::string& a, const std::string& b) const {
    return vergleicheOhneGross(a, b) < 0;
}

Datenspeicher::Datenspeicher() {
    Verdrahten();
}

// Each wired list gets its Listenart tag, which Anwenden later switches on to route a recorded
// change back to the same list. This must happen before any list change is meant to be recorded.
void Datenspeicher::Verdrahten() {
    // View settings, notes and the period list are not part of what a user undoes: the first two are
    // not data, the last is derived.
    konten.Verdrahten(&protokoll_, Listenart::Konten);
    textbausteine.Verdrahten(&protokoll_, Listenart::Textbausteine);
    kostenstellen.Verdrahten(&protokoll_, Listenart::Kostenstellen);
    filter.Verdrahten(&protokoll_, Listenart::Filter);
    mwstsaetze.Verdrahten(&protokoll_, Listenart::Mwstsaetze);
    buchungen.Verdrahten(&protokoll_, Listenart::Buchungen);
    vorlagen.Verdrahten(&protokoll_, Listenart::Vorlagen);
    terminbuchungen.Verdrahten(&protokoll_, Listenart::Terminbuchungen);
    rgmbuchungen.Verdrahten(&protokoll_, Listenart::Rgmbuchungen);
    zuordnungsregeln.Verdrahten(&protokoll_, Listenart::Zuordnungsregeln);
    budgets.Verdrahten(&protokoll_, Listenart::Budgets);
}

// Covers exactly the lists Verdrahten wired; the five booking-type lists share one element type
// and so fit one initializer list.
void Datenspeicher::ListenAbschliessen() {
    for (auto* l : {&buchungen, &vorlagen, &terminbuchungen, &rgmbuchungen, &filter})
        l->Abschliessen();
    konten.Abschliessen();
    textbausteine.Abschliessen();
    kostenstellen.Abschliessen();
    mwstsaetze.Abschliessen();
    zuordnungsregeln.Abschliessen();
    budgets.Abschliessen();
}

// Order matters: pending in-place edits are finalised before the recorder is emptied. Then the
// snapshots take the current master and version data, so the next SchrittSchliessen only reports
// later differences.
void Datenspeicher::ProtokollNeuBeginnen() {
    ListenAbschliessen();
    protokoll_.Verwerfen();
    stammdatenStand_ = stammdaten;
    versionStand_ = versionsdaten;
}

Datenspeicher::Schrittklammer::Schrittklammer(Datenspeicher& dm, std::string name) : dm_(dm) {
    // Post-increment: only the bracket that finds depth 0 names the step. With an outer "Import"
    // around an inner "Buchen", the step is named "Import".
    if (dm_.klammerTiefe_++ == 0) dm_.klammerName_ = std::move(name);
}

Datenspeicher::Schrittklammer::~Schrittklammer() {
    // Only the bracket that brings the depth back to zero closes the step; inner ones just unwind
    // the count.
    if (--dm_.klammerTiefe_ != 0) return;
    try {
        dm_.SchrittSchliessen(dm_.klammerName_);
    } catch (...) {
        // A destructor that throws ends the program (it may run while an exception unwinds the
        // stack, e.g. when memory ran out in an import): the step stays unclosed, and the caller
        // learns of the fault from the exception that is already on its way.
    }
}

void Datenspeicher::Aenderungsmeldung(std::string_view was) {
    // Inside a bracket nothing is closed and no observer is told; the changes stay in the recorder
    // until the outermost bracket ends.
    if (klammerTiefe_ > 0) return;
    SchrittSchliessen(was);
}

bool Datenspeicher::SchrittOffen() const {
    // Open means the recorder holds entries, or a single record differs from the snapshot the last
    // step left.
    return !protokoll_.Leer() || !(stammdaten == stammdatenStand_) || !(versionsdaten == versionStand_);
}

void Datenspeicher::SchrittSchliessen(std::string_view name) {
    Aenderungsereignis e;
    if (!protokoll_.Aufzeichnend()) {
        // Nobody keeps steps: the observers still learn that something changed.
        Melden(e);
        return;
    }
    // In-place edits get their new values written first; otherwise Entnehmen would hand out
    // changes that are not yet complete.
    ListenAbschliessen();
    Schritt s;
    // An empty name falls back to "Änderung", so the undo menu always has a label.
    s.name = name.empty() ? std::string("Änderung") : std::string(name);
    s.aenderungen = protokoll_.Entnehmen();
    // Recorded as Ersetzen with the new record in satz and the old one in alt, which is what
    // Anwenden reads in each direction. The snapshot then moves on, so the next step starts from
    // here.
    if (!(stammdaten == stammdatenStand_)) {
        s.aenderungen.push_back({Listenart::Stammdaten, Aenderungsart::Ersetzen, 0, 0, stammdaten,
                                 std::make_unique<Datensatz>(stammdatenStand_)});
        stammdatenStand_ = stammdaten;
    }
    if (!(versionsdaten == versionStand_)) {
        s.aenderungen.push_back({Listenart::Versionsdaten, Aenderungsart::Ersetzen, 0, 0, versionsdaten,
                                 std::make_unique<Datensatz>(versionStand_)});
        versionStand_ = versionsdaten;
    }
    if (s.aenderungen.empty()) return; // nothing changed: no step, nothing to redraw
    e.orte.reserve(s.aenderungen.size());
    // The event's locations are copied before the step is moved into the sink.
    for (const auto& a : s.aenderungen)
        e.orte.push_back({a.liste, a.art, a.pos, a.nach});
    // Without a sink the step is dropped, but the observers are still told.
    if (ablage_) ablage_(std::move(s));
    Melden(e);
}

void Datenspeicher::Melden(const Aenderungsereignis& e) {
    for (const auto& b : beobachter_)
        b(e);
}

void Datenspeicher::Anwenden(const Schritt& s, bool rueckwaerts) {
    // The pause keeps the replay out of the recorder; otherwise an undo would itself record a new
    // step.
    Aenderungsprotokoll::Pause pause(protokoll_);
    auto eins = [&](const Aenderung& a) {
        switch (a.liste) {
        case Listenart::Konten:
            konten.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Textbausteine:
            textbausteine.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Kostenstellen:
            kostenstellen.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Filter:
            filter.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Mwstsaetze:
            mwstsaetze.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Druckeinstellungen:
            druckeinstellungen.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Nutzereinstellungen:
            nutzereinstellungen.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Buchungen:
            buchungen.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Vorlagen:
            vorlagen.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Terminbuchungen:
            terminbuchungen.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Rgmbuchungen:
            rgmbuchungen.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Notizen:
            notizen.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Zeitraeume:
            zeitraeume.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Stammdaten:
            // The snapshot follows the applied record, so SchrittOffen stays false after an undo
            // or redo.
            stammdaten = std::get<stammdatentyp>(rueckwaerts ? *a.alt : a.satz);
            stammdatenStand_ = stammdaten;
            break;
        case Listenart::Versionsdaten:
            versionsdaten = std::get<versionstyp>(rueckwaerts ? *a.alt : a.satz);
            versionStand_ = versionsdaten;
            break;
        case Listenart::Zuordnungsregeln:
            zuordnungsregeln.Anwenden(a, rueckwaerts);
            break;
        case Listenart::Budgets:
            budgets.Anwenden(a, rueckwaerts);
            break;
        }
    };
    // Backwards runs in reverse order: each change's positions assume the changes before it were
    // applied, so the last one must be taken back first.
    if (rueckwaerts)
        for (auto it = s.aenderungen.rbegin(); it != s.aenderungen.rend(); ++it)
            eins(*it);
    else
        for (const auto& a : s.aenderungen)
            eins(a);
}

template <class T>
std::optional<std::int32_t> Datenspeicher::ZufallsNr(const Liste<T>& liste, std::int32_t von,
                                                     std::int32_t bis) {
    // Random draws while the range is sparse; once it fills up, a scan from a random start
    // finds a free number or proves there is none, so this always ends.
    const auto spanne = static_cast<std::uint32_t>(bis - von + 1);
    for (int versuch = 0; versuch < 64; ++versuch) {
        const std::int32_t nr = von + static_cast<std::int32_t>(zufall.Unter(spanne));
        if (!liste.Enthaelt(nr)) return nr;
    }
    // The offsets (start + k) % spanne visit each number once. With spanne 100 and start 97 the
    // order is 97, 98, 99, 0, 1 … 96.
    const std::uint32_t start = zufall.Unter(spanne);
    for (std::uint32_t k = 0; k < spanne; ++k) {
        const std::int32_t nr = von + static_cast<std::int32_t>((start + k) % spanne);
        if (!liste.Enthaelt(nr)) return nr;
    }
    return std::nullopt;
}

std::optional<std::int32_t> Datenspeicher::NeueKontoNr() {
    return ZufallsNr(konten, -4999, -1);
}
std::optional<std::int32_t> Datenspeicher::NeueTextbausteinNr() {
    return ZufallsNr(textbausteine, 20, 1969);
}
std::optional<std::int32_t> Datenspeicher::NeueKostenstellenNr() {
    return ZufallsNr(kostenstellen, 20100, 20199);
}
std::optional<std::int32_t> Datenspeicher::NeueMwstNr() {
    return ZufallsNr(mwstsaetze, 20000, 20099);
}
std::optional<std::int32_t> Datenspeicher::NeueNotizNr() {
    return ZufallsNr(notizen, 20200, 21199);
}

std::optional<std::string> Datenspeicher::NeueRgmKennung() {
    // Existing keys are gathered once, so each candidate costs one hash look-up instead of a pass
    // over the list.
    std::unordered_set<std::string> vergeben;
    for (const auto& r : rgmbuchungen)
        vergeben.insert(r.daten.kennung.str());
    // Maps k to a character code 48 + k / 900 and a number 100 + k % 900. For k = 1234 that is
    // code 49 followed by "434".
    auto kennung = [](std::uint32_t k) {
        const auto zeichen = static_cast<char>(48 + k / 900);
        return std::string(1, zeichen) + std::to_string(100 + k % 900);
    };
    // 80 character codes (48..127) times 900 numbers gives 72000 keys, so every k below kMoeglich
    // maps to a distinct key.
    constexpr std::uint32_t kMoeglich = 80 * 900;
    for (int versuch = 0; versuch < 64; ++versuch) {
        std::string k = kennung(zufall.Unter(kMoeglich));
        if (!vergeben.contains(k)) return k;
    }
    const std::uint32_t start = zufall.Unter(kMoeglich);
    for (std::uint32_t i = 0; i < kMoeglich; ++i) {
        std::string k = kennung((start + i) % kMoeglich);
        if (!vergeben.contains(k)) return k;
    }
    return std::nullopt;
}

std::optional<buchungstyp> Datenspeicher::RgmBuchungInitialisieren() {
    auto kennung = NeueRgmKennung();
    // When no key is free, no booking is made at all.
    if (!kennung) return std::nullopt;
    buchungstyp r = NeueRgmBuchung();
    r.kennung = *kennung;
    return r;
}

// Leaves the master and version data, the key, the write-protection flag and the suggestion lists
// alone; NeuerDatenbestand resets those itself.
void Datenspeicher::DateilistenLeeren() {
    konten.Leeren();
    vorlagen.Leeren();
    filter.Leeren();
    textbausteine.Leeren();
    druckeinstellungen.Leeren();
    mwstsaetze.Leeren();
    buchungen.Leeren();
    terminbuchungen.Leeren();
    rgmbuchungen.Leeren();
    nutzereinstellungen.Leeren();
    kostenstellen.Leeren();
    zuordnungsregeln.Leeren();
    budgets.Leeren();
}

// The snapshots stammdatenStand_ and versionStand_ are not exchanged. The caller must restart the
// recorder afterwards (as Dokument does under a Neuaufbau), or the next step would compare the new
// data with the old file's.
void Datenspeicher::DateiinhaltTauschen(Datenspeicher& o) noexcept {
    konten.Tauschen(o.konten);
    textbausteine.Tauschen(o.textbausteine);
    kostenstellen.Tauschen(o.kostenstellen);
    filter.Tauschen(o.filter);
    mwstsaetze.Tauschen(o.mwstsaetze);
    druckeinstellungen.Tauschen(o.druckeinstellungen);
    nutzereinstellungen.Tauschen(o.nutzereinstellungen);
    buchungen.Tauschen(o.buchungen);
    vorlagen.Tauschen(o.vorlagen);
    terminbuchungen.Tauschen(o.terminbuchungen);
    rgmbuchungen.Tauschen(o.rgmbuchungen);
    zuordnungsregeln.Tauschen(o.zuordnungsregeln);
    budgets.Tauschen(o.budgets);
    buchungstexte.swap(o.buchungstexte);
    bemerkungen.swap(o.bemerkungen);
    std::swap(versionsdaten, o.versionsdaten);
    std::swap(stammdaten, o.stammdaten);
    std::swap(schreibgeschuetzt, o.schreibgeschuetzt);
    schluessel.swap(o.schluessel);
}

// Each appended record is built for the index it lands at, and existing records are kept. With 3
// print records and anzahl 5, defaults for indices 3 and 4 are appended.
void Datenspeicher::EinstellungsSlotsAuffuellen(int anzahl) {
    while (druckeinstellungen.Anzahl() < static_cast<std::size_t>(anzahl))
        druckeinstellungen.Anfuegen(
            {StandardDruckeinstellung(static_cast<int>(druckeinstellungen.Anzahl()))});
    while (nutzereinstellungen.Anzahl() < static_cast<std::size_t>(anzahl))
        nutzereinstellungen.Anfuegen(
            {StandardNutzereinstellung(static_cast<int>(nutzereinstellungen.Anzahl()))});
}

void Datenspeicher::NeuerDatenbestand(bool mitMwSt) {
    // Nothing below is recorded; when the guard ends, ProtokollNeuBeginnen takes the new file as
    // the base of the next step.
    const Neuaufbau neuaufbau(*this);
    versionsdaten = versionstyp{};
    stammdaten = stammdatentyp{};
    stammdaten.mwstaktiv = mitMwSt;
    schluessel.reset();
    DateilistenLeeren();
    buchungstexte.clear();
    bemerkungen.clear();
    schreibgeschuetzt = false;

    for (int i = 0; i < kEinstellungsIndizes; ++i)
        druckeinstellungen.Anfuegen({StandardDruckeinstellung(i)});

    if (mitMwSt) {
        struct System {
            std::int32_t art;
            const char* name;
            const char* abk;
        };
        constexpr System kSystem[] = {
            {kArtEinnahmeRubrik, "Mehrwertsteuer", "MWSt"},
            {kArtEinnahmeRubrik, "", "UvFA"},
            {kArtAusgabeRubrik, "Vorsteuer", "Vorst"},
            {kArtAusgabeRubrik, "", "UaFA"},
        };
        for (const System& s : kSystem) {
            // Each account number is drawn at random. The master data point to the MWSt and Vorst
            // accounts by those drawn numbers, not by fixed ones.
            TKontoObject k{NeuesKonto(), {}};
            k.daten.nr = *NeueKontoNr(); // an empty list always has room
            k.daten.art = s.art;
            k.daten.name = s.name;
            k.daten.abkuerzung = s.abk;
            k.daten.systemkonto = true;
            // The analysis part carries the same number as the account record.
            k.analyse.kontonr = k.daten.nr;
            if (std::string_view(s.abk) == "MWSt") stammdaten.mwstkonto = k.daten.nr;
            if (std::string_view(s.abk) == "Vorst") stammdaten.vorsteuerkonto = k.daten.nr;
            konten.Anfuegen(std::move(k));
        }
        struct Satz {
            const char* name;
            const char* satz;
        };
        constexpr Satz kSaetze[] = {
            {"Voller Steuersatz", "19,0"}, {"Ermäßigter Steuersatz", "7,0"}, {"Ohne", "0,0"}};
        for (const Satz& s : kSaetze) {
            TMWSTObject m{NeuerMwstSatz()};
            // Dereferenced unchecked: the list was just emptied, and only three of the 100 numbers
            // in its range are drawn.
            m.daten.nr = *NeueMwstNr();
            m.daten.art = 6;
            m.daten.aktiv = true;
            m.daten.bezeichnung = s.name;
            m.daten.satz = s.satz;
            mwstsaetze.Anfuegen(std::move(m));
        }
    }

    for (const auto& [kuerzel, text] : kEingebauteTextbausteine)
        textbausteine.Anfuegen({EingebauterTextbaustein(kuerzel, text)});

    for (int i = 0; i < kEinstellungsIndizes; ++i)
        nutzereinstellungen.Anfuegen({StandardNutzereinstellung(i)});
}

tbstyp Datenspeicher::EingebauterTextbaustein(const char* kuerzel, const char* text) {
    tbstyp t = NeuerTextbaustein();
    // When the range 20..1969 has no free number left, the text block gets number 0.
    t.nr = NeueTextbausteinNr().value_or(0);
    t.art = 5;
    t.system = true;
    t.aktiv = true;
    t.kuerzel = kuerzel;
    t.text = text;
    return t;
}

void Datenspeicher::TextvorschlaegeNeu(bool einschalten) {
    // Cleared first, so with the switch off both lists end up empty rather than stale.
    buchungstexte.clear();
    bemerkungen.clear();
    if (!einschalten) return;
    // Most bookings repeat a text seen before; an exact look-up skips them cheaply.
    std::unordered_set<std::string_view> texteGesehen, bemerkungenGesehen;
    auto aufnehmen = [](Textvorschlaege& ziel, std::unordered_set<std::string_view>& gesehen,
                        const KText& text) {
        // Empty texts are skipped. The views point into the bookings' own texts, which this loop
        // does not change, and the set dies with the function.
        if (text.empty() || !gesehen.insert(text.view()).second) return;
        // The target set may still reject a text that compares equal, ignoring case, to one
        // already taken.
        ziel.insert(text.str());
    };
    for (const auto& b : buchungen) {
        aufnehmen(buchungstexte, texteGesehen, b.daten.buchungstext);
        aufnehmen(bemerkungen, bemerkungenGesehen, b.daten.bemerkung);
    }
}

} // namespace kontorix

/*
 * Moves the master data between the file and the dialog's controls. StammdatenAnzeigen fills the
 * controls; StammdatenPruefen checks the password edits, comparing whether each shows the
 * placeholder as well as its text; StammdatenUebernehmen corrects the placeholder flag against the
 * passwords really stored, runs that check, copies the controls into a copy of the master data and
 * stores it inside a Schrittklammer. When the expense sign setting changed, VorzeichenUmkehren
 * then negates the amounts of every expense record in the booking, reminder, scheduled and
 * template lists.
 */
#include "stammdaten.h"

#include "basis/betrag.h"
#include "basis/textcodec.h"
#include "data/kennwort.h"

namespace kontorix {

StammdatenEingabe StammdatenAnzeigen(const stammdatentyp& s) {
    StammdatenEingabe e;
    e.bezeichnung = s.bezeichnung;
    e.abkuerzung = s.abkuerzung;
    e.kopfzeile1 = s.kopfzeile1;
    e.kopfzeile2 = s.kopfzeile2;
    e.kopfzeile3 = s.kopfzeile3;
    e.waehrung = s.waehrung;
    // Any non-zero number of decimals is shown as 2, matching the two choices of the control.
    e.dezimalstellen = s.dezimalstellen == 0 ? 0 : 2;
    e.einnahmenname = s.einnahmenname;
    e.ausgabenname = s.ausgabenname;
    // A stored sign of -1 means expenses are booked as positive values; the reverse mapping
    // follows when OK stores the controls.
    e.ausgabenPositiv = s.ausgabevorzeichen == -1;
    e.loeschenerlaubt = s.loeschenerlaubt;
    e.belegnrautomatisch = s.belegnrautomatisch;
    e.praefixeinnahmen = s.praefixeinnahmen;
    e.praefixausgaben = s.praefixausgaben;
    e.belegnrgemeinsam = s.belegnrgemeinsam;
    e.rgmfaelligkeitsdatum = s.rgmfaelligkeitsdatum;
    e.wochenendverschieben = s.wochenendverschieben;
    e.terminfaelligkeitsdatum = s.terminfaelligkeitsdatum;
    if (!s.dateikennwort.empty()) e.schutz = Kennwortschutz::Datei;
    // Checked second, so when both hashes are present the write-protection choice wins.
    if (!s.schreibschutzkennwort.empty()) e.schutz = Kennwortschutz::Schreibschutz;
    // A placeholder stands in the edits whenever either kind of password is stored.
    e.kennwortGespeichert = e.schutz != Kennwortschutz::Ohne;
    return e;
}

namespace {

// What each password edit holds: the typed text, or the placeholder (standing for the stored password).
struct Editinhalt {
    bool platzhalter = false;
    std::string text;
    bool leer() const { return !platzhalter && text.empty(); }
    bool operator==(const Editinhalt&) const = default;
};

Editinhalt inhalt(const std::optional<std::string>& feld, bool gespeichert) {
    // Typed text counts as typed even when empty; an untouched edit becomes the placeholder only
    // if a password is stored, else it is empty.
    if (feld) return {false, *feld};
    return {gespeichert, {}};
}

} // namespace

std::optional<StammdatenFehler> StammdatenPruefen(const StammdatenEingabe& e) {
    // Without protection the password edits are not checked at all.
    if (e.schutz == Kennwortschutz::Ohne) return std::nullopt;
    const Editinhalt kennwort = inhalt(e.kennwort, e.kennwortGespeichert);
    const Editinhalt wiederholung = inhalt(e.wiederholung, e.kennwortGespeichert);
    if (kennwort.leer()) return StammdatenFehler{"Kein Kennwort eingegeben!", StammdatenFeld::Kennwort};
    // The placeholder flags are compared as well as the texts. Example: a new password "abc" typed
    // while the repetition still shows the placeholder gives {false,"abc"} against {true,""}, a
    // mismatch.
    if (kennwort != wiederholung)
        return StammdatenFehler{"Kennwort und Wiederholung sind nicht identisch!",
                                StammdatenFeld::Wiederholung};
    return std::nullopt;
}

std::optional<StammdatenFeld> StammdatenUebernehmen(Datenspeicher& dm, IRueckfragen& fragen,
                                                    const StammdatenEingabe& eingabe) {
    // A placeholder stands only for a password that is really stored.
    StammdatenEingabe e = eingabe;
    // If no hash is stored, untouched edits count as empty, so choosing protection without typing
    // fails with "Kein Kennwort eingegeben!".
    e.kennwortGespeichert = e.kennwortGespeichert && !(dm.stammdaten.dateikennwort.empty() &&
                                                       dm.stammdaten.schreibschutzkennwort.empty());
    if (auto f = StammdatenPruefen(e)) {
        fragen.Fehler(f->meldung);
        return f->feld;
    }

    // A copy of the current master data, so fields without a control keep their stored values.
    stammdatentyp s = dm.stammdaten;
    s.bezeichnung = e.bezeichnung;
    s.abkuerzung = std::string(ersteZeichen(e.abkuerzung, 10));
    s.kopfzeile1 = e.kopfzeile1;
    s.kopfzeile2 = e.kopfzeile2;
    s.kopfzeile3 = e.kopfzeile3;
    s.waehrung = e.waehrung;
    s.dezimalstellen = e.dezimalstellen == 0 ? 0 : 2;
    s.einnahmenname = e.einnahmenname;
    s.ausgabenname = e.ausgabenname;
    s.ausgabevorzeichen = e.ausgabenPositiv ? -1 : 1;
    s.loeschenerlaubt = e.loeschenerlaubt;
    s.belegnrautomatisch = e.belegnrautomatisch;
    s.praefixeinnahmen = e.praefixeinnahmen;
    s.praefixausgaben = e.praefixausgaben;
    s.belegnrgemeinsam = e.belegnrgemeinsam;
    s.rgmfaelligkeitsdatum = e.rgmfaelligkeitsdatum;
    s.wochenendverschieben = e.wochenendverschieben;
    s.terminfaelligkeitsdatum = e.terminfaelligkeitsdatum;

    // The stored hash carries no kind, so a kept password may change from one kind to the other.
    std::string hash;
    // A typed password is hashed with the store's random source; otherwise the stored hash is
    // kept, taking the write-protection hash first.
    if (e.schutz != Kennwortschutz::Ohne) {
        if (e.kennwort)
            hash = KennwortVerschluesseln(*e.kennwort, dm.zufall);
        else
            hash = !s.schreibschutzkennwort.empty() ? s.schreibschutzkennwort : s.dateikennwort;
    }
    // Only the chosen kind keeps the hash and the other is cleared; "Ohne" clears both.
    s.dateikennwort = e.schutz == Kennwortschutz::Datei ? hash : std::string();
    s.schreibschutzkennwort = e.schutz == Kennwortschutz::Schreibschutz ? hash : std::string();

    // Compared before the assignment, which replaces the old sign.
    const bool vorzeichenGeaendert = s.ausgabevorzeichen != dm.stammdaten.ausgabevorzeichen;
    Datenspeicher::Schrittklammer schritt(dm, "Stammdaten ändern");
    dm.stammdaten = std::move(s);
    // Run after the new master data is stored, so the conversion uses the new number of decimals.
    if (vorzeichenGeaendert) VorzeichenUmkehren(dm);
    dm.Aenderungsmeldung();
    return std::nullopt;
}

void VorzeichenUmkehren(Datenspeicher& dm) {
    const int stellen = dm.stammdaten.dezimalstellen;
    for (auto* l : {&dm.buchungen, &dm.rgmbuchungen, &dm.terminbuchungen, &dm.vorlagen})
        for (std::size_t i = 0; i < l->Anzahl(); ++i) {
            // The read-only check comes first, so only expense records are opened through
            // Bearbeiten.
            if ((*l)[i].daten.typ != kAusgabe) continue;
            buchungstyp& b = l->Bearbeiten(i).daten;
            if (b.typ != kAusgabe) continue;
            // The gross amount comes from `betrag5`; when that cannot be read, from `brutto`, so that an
            // unreadable text never replaces a readable amount with 0.
            auto wert = BetragLesen(b.betrag5);
            if (!wert) wert = BetragLesen(b.brutto);
            if (wert) {
                // The gross amount is negated once; `brutto` is then derived from the new
                // `betrag5`, so the two stay consistent.
                b.betrag5 = BetragText(-*wert, Betrag::kStellen);
                b.brutto = BetragText2(b.betrag5);
            }
            // An unreadable net amount is left as it is.
            if (const auto netto = BetragLesen(b.netto)) b.netto = BetragTextMindestens(-*netto, stellen);
        }
    // One change report after all four lists.
    dm.Aenderungsmeldung("Vorzeichen umkehren");
}

} // namespace kontorix

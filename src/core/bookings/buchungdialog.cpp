// The booking dialog's state: loading a record, one setter per field event, and what the dialog shows.
// Reading the record back, the checks and the questions of OK are in buchungdialog_pruefung.cpp.

#include "bookings/buchungdialog.h"

#include "bookings/zeitraeume.h"
#include "masterdata/stammlisten.h"
#include "masterdata/textbausteine.h"

#include <algorithm>

namespace kontorix {
namespace {

// No cost center (0) and a number with no entry both give an empty abbreviation.
std::string kostenstelleAbk(const Datenspeicher& dm, std::int32_t nr) {
    if (nr == 0) return {};
    const TKStelleObject* k = dm.kostenstellen.NachNr(nr);
    return k ? k->daten.abkuerzung : std::string();
}

// Computes a - b through Betragssumme; when the result cannot be turned back into a Betrag, a
// default-constructed Betrag is returned.
Betrag differenz(Betrag a, Betrag b) {
    return (Betragssumme(a) - b).AlsBetrag().value_or(Betrag{});
}

// Window title per mode; an imported line gets the same title whether it is new or not.
std::string titelVon(BuchungsModus modus, bool neu) {
    switch (modus) {
    case BuchungsModus::Buchung:
        return neu ? "Neuer Datensatz" : "Buchung bearbeiten";
    case BuchungsModus::Vorlage:
        return neu ? "Neue Vorlage" : "Vorlage bearbeiten";
    case BuchungsModus::Terminbuchung:
        return neu ? "Neue Terminbuchung" : "Terminbuchung bearbeiten";
    case BuchungsModus::RgmBuchung:
    case BuchungsModus::RgmAusFaelligkeit:
        return neu ? "Neue regelmäßige Buchung" : "Regelmäßige Buchung bearbeiten";
    case BuchungsModus::Import:
        return "Importierte Buchung bearbeiten";
    }
    return {};
}

// Help topic per mode; Buchung and Import share one.
int hilfethemaVon(BuchungsModus modus) {
    switch (modus) {
    case BuchungsModus::Vorlage:
        return 308;
    case BuchungsModus::Terminbuchung:
        return 311;
    case BuchungsModus::RgmBuchung:
    case BuchungsModus::RgmAusFaelligkeit:
        return 309;
    case BuchungsModus::Buchung:
    case BuchungsModus::Import:
        return 301;
    }
    return 301;
}

} // namespace

TBuchungDatenModell::TBuchungDatenModell(Datenspeicher& dm) : dm_(dm) {}

bool TBuchungDatenModell::istRgm() const {
    return modus_ == BuchungsModus::RgmBuchung || modus_ == BuchungsModus::RgmAusFaelligkeit;
}

// True only for Buchung, Terminbuchung and Import; templates and the recurring modes give false.
bool TBuchungDatenModell::mitBelegpruefung() const {
    return modus_ == BuchungsModus::Buchung || modus_ == BuchungsModus::Terminbuchung ||
           modus_ == BuchungsModus::Import;
}

// False while the category is unresolved.
bool TBuchungDatenModell::istUmbuchung() const {
    return konto2_.art && konto2_.art->typ == kUmbuchung;
}

// A tax-only row: VAT is active and the category resolves to the VAT account or the input-tax
// account itself. The k != 0 check keeps an unresolved account 0 from matching a tax-account
// setting that is also 0.
bool TBuchungDatenModell::nurSteuer() const {
    const stammdatentyp& s = dm_.stammdaten;
    if (!s.mwstaktiv || !konto2_.art || konto2_.art->typ == kUmbuchung) return false;
    const std::int32_t k = konto2_.art->konto2;
    return k != 0 && (k == s.mwstkonto || k == s.vorsteuerkonto);
}

// The rate field can be edited only with VAT active, without a hand-entered tax, and not on
// tax-only rows or transfers.
bool TBuchungDatenModell::satzFeldAktiv() const {
    return dm_.stammdaten.mwstaktiv && !steuerVonHand_ && !nurSteuer() && !istUmbuchung();
}

bool TBuchungDatenModell::kostenstelleAktiv() const {
    return !istUmbuchung();
}

bool TBuchungDatenModell::belegVorschlagen() const {
    // Templates and recurring bookings are patterns: a number proposed there would be copied into
    // every booking made from them. Imported lines are numbered by the import itself.
    return neu_ && dm_.stammdaten.belegnrautomatisch &&
           (modus_ == BuchungsModus::Buchung || modus_ == BuchungsModus::Terminbuchung);
}

// Collects the input for BetraegeBerechnen. An unresolved category is computed as income with
// account 0, and a tax-only row is always computed from gross. A hand-entered tax is passed only
// where the dialog allows one. When no result comes back, gross and net both equal the input and
// the tax is 0.
Betraege TBuchungDatenModell::betraege() const {
    Betragseingabe e;
    e.typ = konto2_.art ? konto2_.art->typ : kEinnahme;
    e.konto2 = konto2_.art ? konto2_.art->konto2 : 0;
    e.betrag = eingabe_;
    e.alsBrutto = alsBrutto_ || nurSteuer();
    e.satz = SatzWert(satz_);
    if (steuerVonHand_ && dm_.stammdaten.mwstaktiv && !nurSteuer() && !istUmbuchung()) e.steuer = steuer_;
    if (const auto w = BetraegeBerechnen(dm_.stammdaten, e)) return *w;
    return {eingabe_, eingabe_, 0};
}

// A hand-entered tax survives the recomputation; otherwise the tax is gross minus net, so 119,00
// and 100,00 give 19,00.
void TBuchungDatenModell::neuBerechnen() {
    const Betraege w = betraege();
    brutto_ = w.brutto;
    netto_ = w.netto;
    if (!steuerVonHand_ || nurSteuer() || istUmbuchung()) steuer_ = differenz(brutto_, netto_);
}

// Looks the typed text up among stock and savings accounts; -1 means not found, which Anzeige and
// Konto1Verlassen test for.
void TBuchungDatenModell::konto1Aufloesen() {
    konto1_ = KontoNachAbk(dm_, konto1Text_, kArtBestandskonto, false, kArtSparkonto);
}

// Resolves the category text and adjusts the dependent fields before any recomputation. A transfer
// gets rate 0, no hand-entered tax and no cost center. With voreinstellen set, the category's own
// default rate replaces the current one.
void TBuchungDatenModell::konto2Aufloesen(bool voreinstellen) {
    konto2_.gefunden = KontoNachAbk(dm_, konto2Text_, kArtEinnahmeRubrik, true);
    konto2_.art = konto2_.gefunden != -1 ? BuchungsartBestimmen(dm_, konto2_.gefunden) : std::nullopt;
    if (konto2_.art && konto2_.art->typ == kUmbuchung) {
        satz_ = "0";
        steuerVonHand_ = false;
        kostenstelle_.clear();
    } else if (konto2_.art) {
        if (voreinstellen) satz_ = KontoStandardSatz(dm_, konto2_.art->konto2, standardSatz_);
        // A tax-only row is entered as gross, so the input switches to the last gross amount and
        // the figure shown stays the same.
        if (nurSteuer()) {
            if (!alsBrutto_) {
                alsBrutto_ = true;
                eingabe_ = brutto_;
            }
            steuerVonHand_ = false;
        }
    }
    // The proposed receipt number follows the booking kind; a transfer or an unresolved category
    // falls back to the loaded record's number.
    if (belegVorschlagen()) {
        const auto* art = konto2_.art ? &*konto2_.art : nullptr;
        belegnr_ = !art || art->typ == kUmbuchung ? original_.belegnr.str()
                   : art->typ == kEinnahme        ? belegnummern_.einnahme
                                                  : belegnummern_.ausgabe;
    }
}

// A free interval keeps the hand-picked months, and an unreadable due date leaves them unchanged
// as well.
void TBuchungDatenModell::monateNeu() {
    if (intervall_ == kIntervallFrei) return;
    if (const auto d = DatumLesen(faellig_)) monate_ = FaelligkeitsMonate(*d, intervall_);
}

// Expands text-block codes only in Buchung mode with the setting on, using the typed date, or
// today when the date cannot be read.
void TBuchungDatenModell::textbausteineErsetzen(bool text, bool bemerkung) {
    if (modus_ != BuchungsModus::Buchung || !dm_.einstellungen.textbaustein) return;
    const TDatum datum = DatumLesen(datum_).value_or(Heute());
    // Only what was typed since the last expansion: a block whose text holds its own code would
    // otherwise grow each time.
    bool zuLang = false;
    if (text && textOffen_) {
        buchungstext_ = TextbausteinErsetzen(dm_, buchungstext_, datum, &zuLang);
        textOffen_ = false;
        textZuLang_ = zuLang;
    }
    if (bemerkung && bemerkungOffen_) {
        bemerkung_ = TextbausteinErsetzen(dm_, bemerkung_, datum, &zuLang);
        bemerkungOffen_ = false;
        textZuLang_ = textZuLang_ || zuLang;
    }
}

// ---- Loading ----------------------------------------------------------------------------------

void TBuchungDatenModell::Laden(BuchungsModus modus, const buchungstyp& satz, bool neu, bool ausSatz) {
    // Resets every field from satz and keeps mode and flags for Verwerfen. The steps run in this
    // order: lists and proposals, then the number, the texts, the accounts, the amounts and
    // finally the recurrence fields.
    modus_ = modus;
    neu_ = neu;
    ausSatz_ = ausSatz;
    original_ = satz;
    vorlageName_.clear();
    ungueltigerBetrag_.clear();
    ungueltigeSteuer_.clear();

    konten_ = KontenListe(dm_, true);
    rubriken_ = RubrikenListe(dm_, 0, true, false, true, false);
    const stammdatentyp& s = dm_.stammdaten;
    // The preset rate is the first VAT rate in the list; it is empty without VAT or without any
    // rates.
    standardSatz_ = s.mwstaktiv && !dm_.mwstsaetze.Leer() ? dm_.mwstsaetze[0].daten.satz : std::string();
    belegnummern_ = s.belegnrautomatisch ? BelegnummernVorschlagen(dm_) : Belegnummern{};

    // Only a new blank record draws a fresh number from its own list, and gets 0 when none is
    // available. A record made from another one (ausSatz) keeps that record's number, as does an
    // imported line.
    if (neu && !ausSatz) {
        switch (modus) {
        case BuchungsModus::Buchung:
            nummer_ = dm_.NeueBuchungsNr().value_or(0);
            break;
        case BuchungsModus::Vorlage:
            nummer_ = dm_.NeueVorlagenNr().value_or(0);
            break;
        case BuchungsModus::Terminbuchung:
            nummer_ = dm_.NeueTerminNr().value_or(0);
            break;
        case BuchungsModus::RgmBuchung:
        case BuchungsModus::RgmAusFaelligkeit:
            nummer_ = dm_.NeueRgmNr().value_or(0);
            break;
        case BuchungsModus::Import:
            nummer_ = satz.nr;
            break;
        }
    } else {
        nummer_ = satz.nr;
    }

    const bool mitDatum = modus == BuchungsModus::Buchung || modus == BuchungsModus::Terminbuchung ||
                          modus == BuchungsModus::Import;
    // A new record in a dated mode starts on today; an edited or derived record keeps its stored
    // date.
    datum_ = DatumText(mitDatum && neu && !ausSatz ? Heute() : satz.datum);
    name_ = satz.name.str();
    belegnr_ = satz.belegnr.str();
    buchungstext_ = satz.buchungstext.str();
    bemerkung_ = satz.bemerkung.str();
    storniert_ = satz.storniert;
    kostenstelle_ = kostenstelleAbk(dm_, satz.kstelle);
    alsTermin_ = dm_.einstellungen.meldungterminbuchung;
    // Codes in the texts of a new record are expanded when it is posted, as if typed.
    textOffen_ = bemerkungOffen_ = neu;
    textZuLang_ = false;

    // A blank entry is replaced by the first of its pick list. A new file lists the VAT system
    // categories first; a booking is not meant to start out as a tax-only row on one of them.
    // An imported line without a category stays without one: the first category of the list is an
    // income one, and a debit saved with it unseen would be booked as income.
    konto1Text_ = satz.konto1 != 0  ? KontoAbk(dm_, satz.konto1)
                  : konten_.empty() ? std::string()
                                    : KontoAbk(dm_, konten_.front().nr);
    konto1Aufloesen();
    std::string konto2 = KontoAbk(dm_, satz.konto2);
    // Takes the first category that is not a system one; only when every category is a system one
    // does the first entry stand.
    if (satz.konto2 == 0 && !rubriken_.empty() && modus != BuchungsModus::Import) {
        const auto it = std::find_if(rubriken_.begin(), rubriken_.end(),
                                     [&](const KontoEintrag& e) { return !KontoIstSystem(dm_, e.nr); });
        konto2 = KontoAbk(dm_, (it != rubriken_.end() ? *it : rubriken_.front()).nr);
    }
    konto2Text_ = konto2;

    // eingabeart1 feeds the gross-input switch and eingabeart2 the hand-entered-tax switch; the
    // input field then takes the matching stored amount.
    alsBrutto_ = satz.eingabeart1;
    steuerVonHand_ = satz.eingabeart2;
    brutto_ = BetragOderNull(satz.brutto);
    netto_ = BetragOderNull(satz.netto);
    steuer_ = differenz(brutto_, netto_);
    eingabe_ = alsBrutto_ ? brutto_ : netto_;
    // The rate is set before konto2Aufloesen, which replaces it only for a blank category
    // (voreinstellen is true exactly when satz.konto2 is 0).
    satz_ = satz.typ == kUmbuchung ? "0" : SatzText(satz.mwstsatz);
    konto2Aufloesen(satz.konto2 == 0);
    // The field shows the abbreviation of the account the booking kind resolved to, which can
    // differ from the text that was loaded.
    if (konto2_.art) konto2Text_ = KontoAbk(dm_, konto2_.art->konto2);
    // A blank record takes the preset rate and computes; a stored one shows its amounts as stored.
    if (satz.konto2 == 0) neuBerechnen();

    // The due date of a recurring record is the same stored date as the booking date.
    faellig_ = DatumText(satz.datum);
    ende_ = satz.endedatum != 0 ? DatumText(satz.endedatum) : std::string();
    // A stored interval outside 0..kIntervallFrei is clamped.
    intervall_ = std::clamp(satz.intervall, 0, kIntervallFrei);
    monate_ = satz.monate;
    unbegrenzt_ = satz.unbegrenzt;
    verwerfenAktiv_ = false;
}

void TBuchungDatenModell::ImportzeileSetzen(std::string hinweis,
                                            std::function<std::string(const buchungstyp&)> pruefen) {
    importHinweis_ = std::move(hinweis);
    importPruefen_ = std::move(pruefen);
}

// Reloads a copy of the loaded record with the same mode and flags, which drops every edit and
// every invalid text.
void TBuchungDatenModell::Verwerfen() {
    const buchungstyp kopie = original_;
    Laden(modus_, kopie, neu_, ausSatz_);
}

// ---- Edits ------------------------------------------------------------------------------------

void TBuchungDatenModell::DatumSetzen(std::string_view text) {
    // Each field setter ends with bearbeitet().
    datum_ = text;
    bearbeitet();
}

void TBuchungDatenModell::DatumVerlassen() {
    // An unreadable date stays as typed: OK names it, and the user corrects it.
}

void TBuchungDatenModell::NameSetzen(std::string_view text) {
    name_ = text;
    bearbeitet();
}

// The account is resolved on every change, so the hint under the field follows the typing.
void TBuchungDatenModell::Konto1Setzen(std::string_view text) {
    konto1Text_ = text;
    konto1Aufloesen();
    bearbeitet();
}

// On leaving, a resolved account replaces the typed text with its abbreviation; an unresolved one
// stays as typed.
void TBuchungDatenModell::Konto1Verlassen() {
    if (konto1_ != -1) konto1Text_ = KontoAbk(dm_, konto1_);
}

// Each change re-resolves with voreinstellen set, so a new category brings its default rate before
// the amounts are recomputed.
void TBuchungDatenModell::Konto2Setzen(std::string_view text) {
    konto2Text_ = text;
    konto2Aufloesen(true);
    neuBerechnen();
    bearbeitet();
}

// Prefers the account of the resolved booking kind over the one that was merely found.
void TBuchungDatenModell::Konto2Verlassen() {
    if (konto2_.art)
        konto2Text_ = KontoAbk(dm_, konto2_.art->konto2);
    else if (konto2_.gefunden != -1)
        konto2Text_ = KontoAbk(dm_, konto2_.gefunden);
}

void TBuchungDatenModell::BelegnrSetzen(std::string_view text) {
    belegnr_ = text;
    bearbeitet();
}

// Marks the text as typed since the last expansion; the expansion itself waits until the field is
// left.
void TBuchungDatenModell::BuchungstextSetzen(std::string_view text) {
    buchungstext_ = text;
    textOffen_ = true;
    bearbeitet();
}

void TBuchungDatenModell::BuchungstextVerlassen() {
    textbausteineErsetzen(true, false);
}

void TBuchungDatenModell::BemerkungSetzen(std::string_view text) {
    bemerkung_ = text;
    bemerkungOffen_ = true;
    bearbeitet();
}

void TBuchungDatenModell::BemerkungVerlassen() {
    textbausteineErsetzen(false, true);
}

void TBuchungDatenModell::StorniertSetzen(bool an) {
    storniert_ = an;
    bearbeitet();
}

// Ignored on transfers, whose cost center konto2Aufloesen clears.
void TBuchungDatenModell::KostenstelleSetzen(std::string_view text) {
    if (!kostenstelleAktiv()) return;
    kostenstelle_ = text;
    bearbeitet();
}

// An unreadable text is kept for display and the call returns false; the last good input and the
// computed amounts stay as they were.
bool TBuchungDatenModell::BetragSetzen(std::string_view text) {
    const auto wert = FeldBetragLesen(text, dm_.stammdaten.dezimalstellen);
    if (!wert) {
        ungueltigerBetrag_ = text;
        bearbeitet();
        return false;
    }
    ungueltigerBetrag_.clear();
    eingabe_ = *wert;
    neuBerechnen();
    bearbeitet();
    return true;
}

// Net input needs VAT and a category that is not tax-only. A call that asks for the current mode
// returns true without changing anything. Switching loads the input from the amount of the new
// side: with gross 119,00 and net 100,00, switching to net input makes the input 100,00.
bool TBuchungDatenModell::NettoEingabeSetzen(bool netto) {
    if (netto && (!dm_.stammdaten.mwstaktiv || nurSteuer())) return false;
    if (alsBrutto_ == !netto) return true;
    alsBrutto_ = !netto;
    ungueltigerBetrag_.clear(); // the other field takes the input, filled from the last amount
    eingabe_ = alsBrutto_ ? brutto_ : netto_;
    neuBerechnen();
    bearbeitet();
    return true;
}

// A hand-entered tax is refused without VAT, on tax-only rows and on transfers. Turning it off
// drops any invalid tax text and lets neuBerechnen derive the tax again.
bool TBuchungDatenModell::SteuerVonHandSetzen(bool an) {
    if (an && (!dm_.stammdaten.mwstaktiv || nurSteuer() || istUmbuchung())) return false;
    steuerVonHand_ = an;
    if (!an) ungueltigeSteuer_.clear();
    neuBerechnen();
    bearbeitet();
    return true;
}

// Only accepted while the tax is entered by hand; an unreadable text stays for display.
bool TBuchungDatenModell::SteuerSetzen(std::string_view text) {
    if (!steuerVonHand_) return false;
    const auto wert = FeldBetragLesen(text, dm_.stammdaten.dezimalstellen);
    if (!wert) {
        ungueltigeSteuer_ = text;
        bearbeitet();
        return false;
    }
    ungueltigeSteuer_.clear();
    steuer_ = *wert;
    neuBerechnen();
    bearbeitet();
    return true;
}

// The raw text is used at once; normalising waits until the field is left.
void TBuchungDatenModell::SatzSetzen(std::string_view text) {
    satz_ = text;
    neuBerechnen();
    bearbeitet();
}

void TBuchungDatenModell::SatzVerlassen() {
    if (!satzFeldAktiv()) return;
    satz_ = SatzNormieren(satz_);
    neuBerechnen();
}

namespace {
/// A pasted number: more decimals than the file shows are rounded as the field would show them.
std::optional<Betrag> eingefuegt(std::string_view text, int dezimalstellen) {
    // Trailing line breaks and tabs, such as a copied table cell carries, are dropped; leading
    // white space is kept.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    const auto wert = FeldBetragLesen(text, Betrag::kStellen);
    if (!wert) return std::nullopt;
    return FeldBetragLesen(BetragText(*wert, dezimalstellen), dezimalstellen);
}
} // namespace

// Unlike BetragSetzen, an unreadable paste changes nothing: no invalid text is kept and the field
// keeps its value.
bool TBuchungDatenModell::ZwischenablageEinfuegen(std::string_view text) {
    const auto wert = eingefuegt(text, dm_.stammdaten.dezimalstellen);
    if (!wert) return false;
    ungueltigerBetrag_.clear();
    eingabe_ = *wert;
    neuBerechnen();
    bearbeitet();
    return true;
}

bool TBuchungDatenModell::ZwischenablageSteuerEinfuegen(std::string_view text) {
    // The tax counterpart of ZwischenablageEinfuegen, and only while the tax is entered by hand.
    if (!steuerVonHand_) return false;
    const auto wert = eingefuegt(text, dm_.stammdaten.dezimalstellen);
    if (!wert) return false;
    ungueltigeSteuer_.clear();
    steuer_ = *wert;
    neuBerechnen();
    bearbeitet();
    return true;
}

// Unlike the field setters, it does not call bearbeitet().
void TBuchungDatenModell::TerminSetzen(bool an) {
    alsTermin_ = an;
}

// The months follow the due date at once unless the interval is free.
void TBuchungDatenModell::FaelligSetzen(std::string_view text) {
    faellig_ = text;
    monateNeu();
    bearbeitet();
}

void TBuchungDatenModell::IntervallSetzen(int intervall) {
    intervall_ = std::clamp(intervall, 0, kIntervallFrei);
    monateNeu();
    bearbeitet();
}

// Months are 0..11, and any other value is ignored. Picking a month by hand switches the interval
// to free, so a later change of the due date does not overwrite the choice.
void TBuchungDatenModell::MonatSetzen(int monat, bool an) {
    if (monat < 0 || monat > 11) return;
    monate_[static_cast<std::size_t>(monat)] = an;
    intervall_ = kIntervallFrei;
    bearbeitet();
}

// Whatever the flag's new value, a readable due date sets the end to the last day of its month; a
// due date in April ends on the 30th of that April.
void TBuchungDatenModell::UnbegrenztSetzen(bool an) {
    unbegrenzt_ = an;
    if (const auto d = DatumLesen(faellig_)) {
        const Kalendertag k = KalendertagVon(*d);
        ende_ = DatumText(Datum(TageImMonat(k.jahr, k.monat), k.monat, k.jahr));
    }
    bearbeitet();
}

void TBuchungDatenModell::EndeSetzen(std::string_view text) {
    ende_ = text;
    bearbeitet();
}

// ---- Pickers ----------------------------------------------------------------------------------

Auswahl TBuchungDatenModell::AuswahlFuer(Auswahlfeld feld) const {
    // Builds the pick list for a field with the current value preselected. Konto1 gets the Konten
    // tree and Konto2 the Alle tree; rows at level 0 are never preselected. The rate and
    // cost-center lists are flat rows at level 1.
    Auswahl a;
    std::string aktuell;
    switch (feld) {
    case Auswahlfeld::Konto1:
    case Auswahlfeld::Konto2: {
        a.zeilen = Kontenbaum(dm_, feld == Auswahlfeld::Konto1 ? Baumauswahl::Konten : Baumauswahl::Alle);
        const std::int32_t nr = feld == Auswahlfeld::Konto1 ? konto1_
                                : konto2_.art               ? konto2_.art->konto2
                                                            : -1;
        for (std::size_t i = 0; i < a.zeilen.size(); ++i)
            if (a.zeilen[i].ebene > 0 && a.zeilen[i].nr == nr) a.vorgewaehlt = i;
        // The list counts as empty when it has no rows below level 0.
        const bool leer =
            std::none_of(a.zeilen.begin(), a.zeilen.end(), [](const Baumzeile& z) { return z.ebene > 0; });
        if (leer) a.leerHinweis = "Keine Konten vorhanden!";
        return a;
    }
    case Auswahlfeld::Satz:
        for (const TMWSTObject& m : dm_.mwstsaetze) {
            if (m.daten.satz == satz_) a.vorgewaehlt = a.zeilen.size();
            a.zeilen.push_back({1, m.daten.nr, 0, "[" + m.daten.satz + "] " + m.daten.bezeichnung,
                                m.daten.satz, m.daten.bezeichnung});
        }
        if (a.zeilen.empty()) a.leerHinweis = "Keine MWST-Sätze vorhanden!";
        return a;
    case Auswahlfeld::Kostenstelle: {
        // The typed cost center is resolved first so that its row can be preselected.
        const std::int32_t nr = KostenstelleNachEingabe(dm_, kostenstelle_);
        for (const TKStelleObject& k : dm_.kostenstellen) {
            if (k.daten.nr == nr) a.vorgewaehlt = a.zeilen.size();
            a.zeilen.push_back({1, k.daten.nr, 0, "[" + k.daten.abkuerzung + "] " + k.daten.name,
                                k.daten.abkuerzung, k.daten.name});
        }
        if (a.zeilen.empty()) a.leerHinweis = "Keine Kostenstellen vorhanden!";
        return a;
    }
    }
    return a;
}

// Rebuilds the list so the row index is read against current data, then enters the choice as if it
// had been typed and the field left.
bool TBuchungDatenModell::AuswahlUebernehmen(Auswahlfeld feld, std::size_t zeile) {
    const Auswahl a = AuswahlFuer(feld);
    if (zeile >= a.zeilen.size()) return false;
    std::size_t gewaehlt = zeile;
    // A row with exactly one row below it (a group with one entry, a category with one
    // sub-category) stands for that row.
    const int ebene = a.zeilen[zeile].ebene;
    // Counts direct children (exactly one level deeper) until the subtree ends. Example: a level-1
    // category followed by one level-2 sub-category and then another level-1 row gives 1, so the
    // sub-category is taken.
    std::size_t darunter = 0;
    for (std::size_t i = zeile + 1; i < a.zeilen.size() && a.zeilen[i].ebene > ebene; ++i)
        if (a.zeilen[i].ebene == ebene + 1) ++darunter;
    if (darunter == 1) gewaehlt = zeile + 1;
    const Baumzeile& z = a.zeilen[gewaehlt];
    // A level-0 row is refused for both account fields.
    if (z.ebene == 0 && (feld == Auswahlfeld::Konto1 || feld == Auswahlfeld::Konto2)) return false;
    switch (feld) {
    case Auswahlfeld::Konto1:
        Konto1Setzen(z.abkuerzung);
        Konto1Verlassen();
        break;
    case Auswahlfeld::Konto2:
        Konto2Setzen(z.abkuerzung);
        Konto2Verlassen();
        break;
    case Auswahlfeld::Satz:
        SatzSetzen(z.abkuerzung);
        SatzVerlassen();
        break;
    case Auswahlfeld::Kostenstelle:
        KostenstelleSetzen(z.abkuerzung);
        break;
    }
    return true;
}

// ---- Templates --------------------------------------------------------------------------------

bool TBuchungDatenModell::VorlageAnwenden(std::size_t pos) {
    // Copies the template's accounts, texts, amounts and switches, and keeps the dialog's date,
    // number and name. A position out of range returns false.
    if (pos >= dm_.vorlagen.Anzahl()) return false;
    const buchungstyp v = dm_.vorlagen[pos].daten;
    konto1Text_ = KontoAbk(dm_, v.konto1);
    konto1Aufloesen();
    konto2Text_ = KontoAbk(dm_, v.konto2);
    belegnr_ = v.belegnr.str();
    buchungstext_ = v.buchungstext.str();
    bemerkung_ = v.bemerkung.str();
    storniert_ = v.storniert;
    kostenstelle_ = kostenstelleAbk(dm_, v.kstelle);
    alsBrutto_ = v.eingabeart1;
    steuerVonHand_ = v.eingabeart2;
    brutto_ = BetragOderNull(v.brutto);
    netto_ = BetragOderNull(v.netto);
    steuer_ = differenz(brutto_, netto_);
    eingabe_ = alsBrutto_ ? brutto_ : netto_;
    ungueltigerBetrag_.clear();
    ungueltigeSteuer_.clear();
    // The rate is set before konto2Aufloesen(false), which then keeps it instead of the category's
    // default.
    satz_ = v.typ == kUmbuchung ? "0" : SatzText(v.mwstsatz);
    konto2Aufloesen(false);
    neuBerechnen();
    // The copied texts count as typed, so codes in them are expanded like typed text.
    textOffen_ = bemerkungOffen_ = true;
    vorlageName_ = v.name.str();
    // Counts one use of the template at position pos.
    VorlageZaehlen(dm_, pos);
    bearbeitet();
    return true;
}

// Empty when quick templates are off; otherwise the names of the most used templates, followed by
// two fixed entries in bold markup.
std::vector<std::string> TBuchungDatenModell::Schnellvorlagen() const {
    std::vector<std::string> r;
    if (!dm_.einstellungen.vorlageschnell) return r;
    for (std::size_t pos : MeistGenutzt(dm_))
        r.push_back(dm_.vorlagen[pos].daten.name.str());
    r.emplace_back("<b>Weitere...</b>");
    r.emplace_back("<b>Abbrechen</b>");
    return r;
}

std::optional<VorlageGespeichert> TBuchungDatenModell::AlsVorlage(IRueckfragen& fragen,
                                                                  const Namensabfrage& nameAbfragen) {
    // A write-protected file takes no new template either.
    if (dm_.schreibgeschuetzt) return std::nullopt;
    buchungstyp satz = Satz();
    // A template starts unused and belongs to no recurring booking, whatever the booking it came from.
    satz.kennung = "";
    satz.zeitraumart = 0;
    return AlsVorlageSpeichern(dm_, std::move(satz), fragen, nameAbfragen);
}

std::vector<std::string> TBuchungDatenModell::Textbausteine() const {
    return TextbausteinListe(dm_, true, false, Heute());
}

// ---- What the dialog shows ---------------------------------------------------------------------

Dialoganzeige TBuchungDatenModell::Anzeige() const {
    // Computes everything the dialog shows from the model's state without changing it.
    const stammdatentyp& s = dm_.stammdaten;
    const int stellen = s.dezimalstellen;
    Dialoganzeige a;
    const std::string titel = titelVon(modus_, neu_);
    a.titel = titel + (dm_.schreibgeschuetzt ? " - Schreibgeschützt" : "");
    const bool buchen = modus_ == BuchungsModus::Buchung || modus_ == BuchungsModus::Terminbuchung;
    a.okText = buchen ? "Buchen" : "Speichern";
    a.abbrechenText = modus_ == BuchungsModus::Import ? "Ignorieren" : "Abbrechen";
    a.wiederholenText = modus_ == BuchungsModus::Import ? "Alle Ignorieren" : "";
    // OK is disabled on a write-protected file.
    a.okAktiv = !dm_.schreibgeschuetzt;
    a.hilfethema = hilfethemaVon(modus_);
    a.kopfText = modus_ == BuchungsModus::Buchung ? "Buchungsnummer" : "Identnummer";
    a.nummer = nummer_;
    if (konten_.empty() || rubriken_.empty())
        a.warnung = "Keine Konten oder\rRubriken vorhanden.\rBuchen nicht möglich!";

    a.datumSichtbar = modus_ == BuchungsModus::Buchung || modus_ == BuchungsModus::Terminbuchung ||
                      modus_ == BuchungsModus::Import;
    a.nameSichtbar = modus_ == BuchungsModus::Vorlage || istRgm();
    a.nameBeschriftung = modus_ == BuchungsModus::Vorlage ? "Vorlagenna&me" : istRgm() ? "Na&me" : "";
    a.storniertSichtbar = modus_ == BuchungsModus::Buchung;
    a.vorlagenKnoepfe = buchen;
    a.vorlageKnopf = dm_.einstellungen.vorlageschnell ? "Von Vor&lage" : "Von Vor&lage...";
    const auto datum = DatumLesen(datum_);
    // The term-booking option appears only for a new booking whose date is readable and later than
    // today.
    a.terminSichtbar = modus_ == BuchungsModus::Buchung && neu_ && datum && *datum > Heute();
    a.rgmSichtbar = istRgm();
    a.endeSichtbar = istRgm() && !unbegrenzt_;
    a.kostenstelleSichtbar = !dm_.kostenstellen.Leer();
    a.mwstSichtbar = s.mwstaktiv;
    a.betragBeschriftung = std::string(s.mwstaktiv ? "&Bruttobetrag" : "&Betrag") + " in " + s.waehrung;
    a.zahlformat = stellen == 0 ? ",0;-,0" : ",0.00;-,0.00";

    // The hint is chosen in this order: an import line, a booking that carries a kennung, a new
    // booking, and otherwise the title.
    if (modus_ == BuchungsModus::Import)
        a.hinweis = importHinweis_.empty() ? "Fehler ROT hervorgehoben" : importHinweis_;
    else if (modus_ == BuchungsModus::Buchung && !neu_ && !original_.kennung.empty())
        a.hinweis = "Buchung ist regelmäßige Buchung";
    else if (modus_ == BuchungsModus::Buchung && neu_)
        a.hinweis = a.terminSichtbar && alsTermin_ ? "Neue Terminbuchung" : "Neuer Datensatz";
    else
        a.hinweis = titel;
    if (!vorlageName_.empty()) a.vorlageHinweis = "Von Vorlage: " + vorlageName_;

    // When no account matches but the text names a category, the message says the account is of
    // the wrong kind rather than missing.
    if (konto1_ != -1)
        a.konto1Hinweis = KontoPfad(dm_, konto1_);
    else if (KontoNachAbk(dm_, konto1Text_, kArtEinnahmeRubrik, false, kArtAusgabeRubrik) != -1)
        a.konto1Hinweis = "Ungültiges Bestandskonto";
    else
        a.konto1Hinweis = "Konto nicht gefunden";
    if (konto2_.art)
        a.konto2Hinweis = KontoPfad(dm_, konto2_.art->konto2);
    else if (konto2_.gefunden != -1)
        a.konto2Hinweis = KontoPfad(dm_, konto2_.gefunden);
    else
        a.konto2Hinweis = "Konto nicht gefunden";
    a.artAnzeige = !konto2_.art                    ? "Ungültig"
                   : konto2_.art->typ == kEinnahme ? s.einnahmenname
                   : konto2_.art->typ == kAusgabe  ? s.ausgabenname
                                                   : "Umbuchung";
    // A tax-only row takes precedence over the gross/net input mode.
    a.zeilenart = nurSteuer() ? "Steuerbuchung" : alsBrutto_ ? "Bruttobuchung" : "Nettobuchung";
    // With a hand-entered tax a notice replaces the rate's name; otherwise the name of the first
    // rate whose text equals satz_ is shown, and nothing when none does.
    if (steuerVonHand_) {
        a.satzHinweis = "Steuerbetrag verändert.";
    } else {
        for (const TMWSTObject& m : dm_.mwstsaetze)
            if (m.daten.satz == satz_) {
                a.satzHinweis = m.daten.bezeichnung;
                break;
            }
    }
    if (konto2_.art && IstRueckbuchung(konto2_.art->typ, brutto_, s.ausgabevorzeichen))
        a.rueckbuchung = "(Rückbuchung)";
    if (modus_ == BuchungsModus::Import) {
        // On an import line the category is red when it is unresolved or when the booking kind's
        // account differs from the one found.
        a.rotKonto2 = !konto2_.art || konto2_.art->konto2 != konto2_.gefunden;
        // A zero amount is red unless zero bookings are allowed.
        a.rotBetrag = brutto_.null() && !dm_.einstellungen.nullbuchung;
    }

    a.bruttoEingabe = alsBrutto_ || nurSteuer();
    a.nettoKnopfAktiv = s.mwstaktiv && !nurSteuer();
    a.steuerKnopfAktiv = s.mwstaktiv && !nurSteuer() && !istUmbuchung();
    a.satzAktiv = satzFeldAktiv();
    a.steuerAktiv = steuerVonHand_;
    a.kostenstelleAktiv = kostenstelleAktiv();
    a.verwerfenAktiv = verwerfenAktiv_;

    a.datum = datum_;
    a.name = name_;
    a.konto1 = konto1Text_;
    a.konto2 = konto2Text_;
    a.belegnr = belegnr_;
    a.buchungstext = buchungstext_;
    a.bemerkung = bemerkung_;
    a.kostenstelle = kostenstelle_;
    a.brutto = FeldBetragText(brutto_, stellen);
    a.netto = FeldBetragText(netto_, stellen);
    a.steuer = FeldBetragText(steuer_, stellen);
    // A text that reads as no amount stays in its field, marked, until the user corrects it.
    if (!ungueltigerBetrag_.empty()) {
        (alsBrutto_ || nurSteuer() ? a.brutto : a.netto) = ungueltigerBetrag_;
        a.rotBetrag = true;
    }
    if (!ungueltigeSteuer_.empty()) a.steuer = ungueltigeSteuer_;
    a.satz = satz_;
    a.storniert = storniert_;
    a.alsTermin = alsTermin_;
    a.faellig = faellig_;
    a.ende = ende_;
    a.intervall = intervall_;
    a.monate = monate_;
    a.unbegrenzt = unbegrenzt_;
    return a;
}

} // namespace kontorix

#pragma once
// The booking dialog without its widgets. One model serves every booking-like record: bookings,
// templates, scheduled and recurring bookings and imported lines. It resolves what the user types,
// computes gross, net and tax, proposes receipt numbers, runs the checks in their fixed order, asks
// the confirmations the settings ask for and builds the record to store. The Qt dialog only shows
// the values of `Anzeige()` and forwards each edit to the matching setter.

#include "basis/betrag.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/vorlagen.h"
#include "data/datenspeicher.h"
#include "data/rueckfragen.h"
#include "masterdata/konten_und_rubriken.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// What the dialog edits; the numbers are the modes the callers pass.
enum class BuchungsModus : int {
    Buchung = 1,
    Vorlage = 2,
    Terminbuchung = 3,
    RgmBuchung = 4,
    RgmAusFaelligkeit = 5, // a recurring booking edited from the due list
    Import = 6,
};

/// The fields an input error sends the focus to.
enum class DialogFeld {
    Keins,
    Datum,
    Name,
    Konto1,
    Konto2,
    Betrag, // the gross amount
    Netto,
    Satz,
    Steuer,
    Belegnr,
    Buchungstext,
    Bemerkung,
    Kostenstelle,
    Faellig, // "erstmals f&ällig am"
    Endedatum,
};

inline constexpr std::array<const char*, 6> kIntervallNamen = {
    "monatlich", "zweimonatlich", "vierteljährlich", "halbjährlich", "jährlich", "frei"};
inline constexpr int kIntervallFrei = 5;

inline constexpr const char* kFehlerTitel = "Fehler in Buchung";
inline constexpr const char* kDatumAusserhalb =
    "Buchen nicht möglich!\rDas Datum muss zwischen dem 30.12.1899 und dem 31.12.9999 liegen!";
inline constexpr const char* kMeldungW1 =
    "Belegnummer sollte nicht leer sein.\r\rSoll Buchung mit leerer Belegnummer vorgenommen werden?";
inline constexpr const char* kMeldungW2 =
    "Kostenstelle sollte nicht leer sein.\r\rSoll Buchung mit leerer Kostenstelle vorgenommen werden?";
inline constexpr const char* kMeldungW3 =
    "Belegnummer und Kostenstelle sind leer.\r\rSoll Buchung mit diesen Werten trotzdem vorgenommen werden?";
inline constexpr const char* kFrageRueckbuchung = "Der eingegebene Betrag ist für die Buchungsart negativ, "
                                                  "d.h. eine Rückbuchung.\rSoll die Buchung mit diesen "
                                                  "Werten erfolgen?";
inline constexpr const char* kFrageBuchen = "Soll Buchung mit diesen Werten vorgenommen werden?";
inline constexpr const char* kFrageUeberschreiben = "Bestehende Buchung mit diesen Werten überschreiben?";
inline constexpr const char* kFrageEinzelRgm =
    "Buchung ist eine regelmäßige Buchung.\rÄnderung wirkt sich auf alle zukünftigen Buchungen dieser Art "
    "aus.\r\rSollen Änderungen vorgenommen werden?";

// ---- Helpers the dialog and its callers share ------------------------------------------------

/// The month boxes of a cycle (0..4) from the first due date: the due month and every step-th month
/// after it within twelve months (steps 1, 2, 3, 6, 12), wrapping past December. All clear for
/// "frei" or an unknown cycle.
std::array<bool, 12> FaelligkeitsMonate(TDatum erstmals, int intervall);

/// The next receipt numbers: the prefix of the master data followed by one more than the largest
/// number already used after that prefix in bookings and scheduled bookings, at least four digits
/// ("AR-0001"). With a shared sequence both count on from the larger of the two.
/// The next receipt numbers for income and expense: one above the highest number that follows the
/// prefix in the receipts of the bookings and scheduled bookings (one common counter when the file
/// numbers both together). The import numbers its lines from the same counters.
struct Belegzaehler {
    std::int64_t einnahme = 1;
    std::int64_t ausgabe = 1;
};
Belegzaehler BelegnummernZaehlen(const Datenspeicher& dm);
/// A receipt number: the prefix and at least four digits ("AR-0001").
std::string BelegnummerText(const std::string& praefix, std::int64_t n);

struct Belegnummern {
    std::string einnahme;
    std::string ausgabe;
    bool operator==(const Belegnummern&) const = default;
};
Belegnummern BelegnummernVorschlagen(const Datenspeicher& dm);

/// A rate as the rate field shows it: one decimal, "19,0".
std::string SatzText(double satz);
/// The rate field on leaving: one decimal ("19" gives "19,0"); empty or unreadable gives "0,0".
std::string SatzNormieren(std::string_view eingabe);
/// The value of a rate text for the computations; an unreadable text counts as 0.
double SatzWert(std::string_view text);

/// Reads an amount field: blanks around it ignored, an optional "-", a decimal comma, thousands
/// points in their places; at most `dezimalstellen` decimals and at most 999999999,99 in magnitude.
/// An empty field is 0. Nothing when the text is no such amount.
std::optional<Betrag> FeldBetragLesen(std::string_view text, int dezimalstellen);
/// An amount as the fields show it: thousands points, the file's decimals ("1.234,50", "-7").
std::string FeldBetragText(Betrag wert, int dezimalstellen);

/// What a dialog says of a date field whose text is no day of the calendar ("31.02.2026"), and of an
/// amount field whose text is no amount ("1o0,5O"); every dialog with such fields says the same.
std::string DatumUngueltigMeldung(std::string_view text);
std::string BetragUngueltigMeldung(std::string_view text, int dezimalstellen);

/// One row of the account and category trees (pickers, chart listing): a group row (`nr` 0, the
/// group caption in `text`), a main entry (level 1) or a sub-category (level 2).
struct Baumzeile {
    int ebene = 0;
    std::int32_t nr = 0;
    std::int32_t art = 0;
    std::string text; // group caption, or "[" abbreviation "] " name
    std::string abkuerzung;
    std::string name;
    bool operator==(const Baumzeile&) const = default;
};
enum class Baumauswahl { Konten, Rubriken, Alle };
/// The groups in the chart's order (income label, expense label, "Bestandskonten", "Sparkonten"),
/// each main entry in list order followed by its sub-categories. A group without entries is listed
/// too; a sub-category whose parent is missing (or of another kind) is shown as a main entry.
std::vector<Baumzeile> Kontenbaum(const Datenspeicher& dm, Baumauswahl auswahl);

/// The cost centre a typed text names: the abbreviation (ignoring case), then the first cost centre
/// whose abbreviation begins with the text. 0 for an empty text, -1 when none.
std::int32_t KostenstelleNachEingabe(const Datenspeicher& dm, std::string_view text);

// ---- The model -------------------------------------------------------------------------------

/// The fields with a picker button.
enum class Auswahlfeld { Konto1, Konto2, Satz, Kostenstelle };

/// What a picker shows: its rows (accounts and categories under their groups; rates and cost
/// centres as a flat list), the row of the field's current entry, and the label shown instead
/// when there is nothing to pick.
struct Auswahl {
    std::vector<Baumzeile> zeilen;
    std::optional<std::size_t> vorgewaehlt;
    std::string leerHinweis; // "Keine Konten vorhanden!", "Keine MWST-Sätze vorhanden!", ...
};

/// Warnings the user may accept.
enum class Warnung { Keine, W1, W2, W3 };

/// The result of the checks: the LAST failing check wins.
struct Pruefung {
    int check = 0;       // 1..20; 0 when every check passed
    std::string meldung; // the message of that check ("\r" breaks lines)
    DialogFeld feld = DialogFeld::Keins;
    Warnung warnung = Warnung::Keine; // when the last failing check is a warning (4 or 5)
    [[nodiscard]] bool gueltig() const { return check == 0; }
};

/// What pressing OK came to.
struct OkErgebnis {
    bool ok = false;                      // the dialog closes with OK; `Satz()` is the record
    DialogFeld fokus = DialogFeld::Keins; // where the focus goes when it stays open
    std::string meldung;                  // the error shown or the question answered No
};

/// Everything the dialog shows: captions, visible and enabled fields, labels and field texts.
struct Dialoganzeige {
    std::string titel;
    std::string okText;
    std::string abbrechenText;
    std::string wiederholenText; // "Alle Ignorieren" for imported lines, else empty (the caller's own)
    bool okAktiv = true;
    int hilfethema = 0;
    std::string kopfText; // "Buchungsnummer" or "Identnummer"
    std::int32_t nummer = 0;
    std::string hinweis;        // the hint line above the fields
    std::string vorlageHinweis; // "Von Vorlage: " + name after a template was applied
    std::string warnung;        // "Keine Konten oder\rRubriken vorhanden.\rBuchen nicht möglich!"

    bool datumSichtbar = false;
    bool nameSichtbar = false;
    std::string nameBeschriftung;
    bool storniertSichtbar = false;
    bool vorlagenKnoepfe = false;
    std::string vorlageKnopf;    // "Von Vor&lage" (quick list) or "Von Vor&lage..."
    bool terminSichtbar = false; // "Als Terminbu&chg."
    bool rgmSichtbar = false;    // the recurrence panel
    bool endeSichtbar = false;
    bool kostenstelleSichtbar = false;
    bool mwstSichtbar = false; // net, rate and tax fields
    std::string betragBeschriftung;
    std::string zahlformat;

    std::string konto1Hinweis;
    std::string konto2Hinweis;
    std::string artAnzeige;   // income label, expense label, "Umbuchung" or "Ungültig"
    std::string zeilenart;    // "Steuerbuchung", "Bruttobuchung" or "Nettobuchung"
    std::string satzHinweis;  // description of the rate, or "Steuerbetrag verändert."
    std::string rueckbuchung; // "(Rückbuchung)" or empty
    bool rotKonto2 = false;   // imported lines: the entries that raised the doubt
    bool rotBetrag = false;

    bool bruttoEingabe = true; // the gross field takes the input, else the net field
    bool nettoKnopfAktiv = true;
    bool steuerKnopfAktiv = true;
    bool satzAktiv = true;
    bool steuerAktiv = false;
    bool kostenstelleAktiv = true;
    bool verwerfenAktiv = false;

    std::string datum, name, konto1, konto2, belegnr, buchungstext, bemerkung, kostenstelle;
    std::string brutto, netto, steuer, satz;
    bool storniert = false;
    bool alsTermin = false;
    std::string faellig, ende;
    int intervall = 0;
    std::array<bool, 12> monate{};
    bool unbegrenzt = true;
};

class TBuchungDatenModell {
public:
    /// The model works on the store and its settings (`dm.einstellungen`); switches ticked off in a
    /// question change there at once.
    explicit TBuchungDatenModell(Datenspeicher& dm);

    /// Shows a record (`FormShow`): `neu` for a record not yet stored; `ausSatz` when date and number
    /// come from the record rather than today and the list's next number.
    void Laden(BuchungsModus modus, const buchungstyp& satz, bool neu, bool ausSatz = false);

    // ---- Edits, one per field event of the dialog ----
    void DatumSetzen(std::string_view text);
    /// Leaving the date field. An unreadable date stays as typed, for the user to correct: OK
    /// refuses it with a message rather than booking another day.
    void DatumVerlassen();
    void NameSetzen(std::string_view text);
    void Konto1Setzen(std::string_view text);
    void Konto1Verlassen();
    void Konto2Setzen(std::string_view text);
    void Konto2Verlassen();
    void BelegnrSetzen(std::string_view text);
    void BuchungstextSetzen(std::string_view text);
    void BuchungstextVerlassen();
    void BemerkungSetzen(std::string_view text);
    void BemerkungVerlassen();
    void StorniertSetzen(bool an);
    void KostenstelleSetzen(std::string_view text);
    /// The amount typed into the input field (gross with "B", net with "N"). False, and the field
    /// keeps its value, when the text is no amount the field can hold; OK refuses it then, until a
    /// readable amount is typed.
    bool BetragSetzen(std::string_view text);
    /// "B" (false) or "N" (true); a tax-only row stays at gross entry. False when refused.
    bool NettoEingabeSetzen(bool netto);
    /// "S": the tax typed by hand. False when the row carries no tax to type.
    bool SteuerVonHandSetzen(bool an);
    /// The tax typed while "S" is pressed; false otherwise or when the text is no amount.
    bool SteuerSetzen(std::string_view text);
    void SatzSetzen(std::string_view text);
    void SatzVerlassen();
    /// The clipboard buttons: the text goes into the input amount or the tax field; false (and no
    /// change) when it is no number.
    bool ZwischenablageEinfuegen(std::string_view text);
    bool ZwischenablageSteuerEinfuegen(std::string_view text);
    void TerminSetzen(bool an);
    // The recurrence panel.
    void FaelligSetzen(std::string_view text);
    void IntervallSetzen(int intervall);
    void MonatSetzen(int monat, bool an); // monat 0..11
    void UnbegrenztSetzen(bool an);
    void EndeSetzen(std::string_view text);

    /// Takes the picker row `zeile` into the field; a row with exactly one row below it stands for
    /// that one. False for a group row or a row that is not there.
    bool AuswahlUebernehmen(Auswahlfeld feld, std::size_t zeile);

    /// Fills every field but date and number from the template at `pos`, raises its use counter.
    bool VorlageAnwenden(std::size_t pos);
    /// The quick list: the names of the most used templates, then "<b>Weitere...</b>" and
    /// "<b>Abbrechen</b>"; empty when the setting "VorlageSchnell" is off.
    [[nodiscard]] std::vector<std::string> Schnellvorlagen() const;
    /// "&Als Vorlage...": the current input as a new template (no checks); nothing in a
    /// write-protected file.
    std::optional<VorlageGespeichert> AlsVorlage(IRueckfragen& fragen, const Namensabfrage& nameAbfragen);
    /// "&Verwerfen": back to the record as loaded.
    void Verwerfen();

    /// A line of a bank statement edited in import mode: `hinweis` is shown above the fields in place
    /// of the general one ("Lastschrift -12,40 EUR ..."), and OK holds the record to `pruefen` after
    /// the dialog's own checks (empty: it may be kept; else the message, and the dialog stays open).
    /// Holds for the records loaded in import mode until set again; other modes ignore it.
    void ImportzeileSetzen(std::string hinweis, std::function<std::string(const buchungstyp&)> pruefen);

    // ---- Values ----
    [[nodiscard]] Dialoganzeige Anzeige() const;
    [[nodiscard]] const std::vector<KontoEintrag>& Kontenliste() const { return konten_; }
    [[nodiscard]] const std::vector<KontoEintrag>& Rubrikenliste() const { return rubriken_; }
    [[nodiscard]] std::vector<std::string> Textbausteine() const;
    [[nodiscard]] const Textvorschlaege& Buchungstexte() const { return dm_.buchungstexte; }
    [[nodiscard]] const Textvorschlaege& Bemerkungen() const { return dm_.bemerkungen; }
    [[nodiscard]] Auswahl AuswahlFuer(Auswahlfeld feld) const;
    [[nodiscard]] const Belegnummern& NaechsteNummern() const { return belegnummern_; }

    /// The record as the fields read now (the checks and the change test work on it).
    [[nodiscard]] buchungstyp Satz() const;
    /// Runs the sixteen checks; asks nothing.
    [[nodiscard]] Pruefung Pruefen() const;
    /// The change test against the record as loaded.
    [[nodiscard]] bool Geaendert() const;
    /// OK: the checks, the warning, the change test and the confirmations.
    OkErgebnis OkKlick(IRueckfragen& fragen);
    [[nodiscard]] bool AlsTerminbuchung() const;

    /// Stores the record where its mode belongs (new or in place of the loaded one) and adds its
    /// texts to the suggestions. Imported lines are the caller's: nothing is stored for them.
    std::optional<Gebucht> Speichern();

    [[nodiscard]] BuchungsModus Modus() const { return modus_; }
    [[nodiscard]] bool Neu() const { return neu_; }

private:
    bool textZuLang_ = false; // the last expansion stopped at the length bound
    struct Konto2Stand {
        std::int32_t gefunden = -1;     // what the text names
        std::optional<Buchungsart> art; // kind and the entry booked against
    };

    [[nodiscard]] bool istRgm() const;
    [[nodiscard]] bool mitBelegpruefung() const;
    [[nodiscard]] bool nurSteuer() const;
    [[nodiscard]] bool istUmbuchung() const;
    [[nodiscard]] bool satzFeldAktiv() const;
    [[nodiscard]] bool kostenstelleAktiv() const;
    [[nodiscard]] bool belegVorschlagen() const;
    [[nodiscard]] Betraege betraege() const;
    void konto1Aufloesen();
    void konto2Aufloesen(bool voreinstellen);
    void neuBerechnen();
    void monateNeu();
    void textbausteineErsetzen(bool text, bool bemerkung);
    void bearbeitet() { verwerfenAktiv_ = true; }

    Datenspeicher& dm_;
    BuchungsModus modus_ = BuchungsModus::Buchung;
    bool neu_ = true;
    bool ausSatz_ = false;
    buchungstyp original_;
    std::int32_t nummer_ = 0;
    std::vector<KontoEintrag> konten_;
    std::vector<KontoEintrag> rubriken_;
    Belegnummern belegnummern_;
    std::string standardSatz_;

    std::string datum_, name_, konto1Text_, konto2Text_, belegnr_, buchungstext_, bemerkung_, kostenstelle_;
    std::string satz_;
    bool storniert_ = false;
    bool alsTermin_ = false;
    std::int32_t konto1_ = -1;
    Konto2Stand konto2_;
    bool textOffen_ = false, bemerkungOffen_ = false; // typed since the last text-block expansion

    bool alsBrutto_ = true;
    bool steuerVonHand_ = false;
    // What the amount and tax fields hold while it reads as no amount: nothing is booked from it.
    std::string ungueltigerBetrag_, ungueltigeSteuer_;
    Betrag eingabe_;        // the typed amount (gross or net)
    Betrag brutto_, netto_; // as shown
    Betrag steuer_;         // typed by hand, or computed

    std::string faellig_, ende_;
    int intervall_ = 0;
    std::array<bool, 12> monate_{};
    bool unbegrenzt_ = true;

    std::string vorlageName_;
    bool verwerfenAktiv_ = false;

    std::string importHinweis_;
    std::function<std::string(const buchungstyp&)> importPruefen_;
};

} // namespace kontorix

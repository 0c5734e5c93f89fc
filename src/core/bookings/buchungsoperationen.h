#pragma once
// The booking engine: meaning and numbering of booking records, amount texts, the operations that
// add, replace and remove records, and the one change seam.

#include "basis/betrag.h"
#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// The five lists that hold booking records.
enum class Buchungsliste { Buchungen, Terminbuchungen, Rgmbuchungen, Vorlagen, Filter };

Liste<TBuchungObject>& ListeVon(Datenspeicher& dm, Buchungsliste liste);
const Liste<TBuchungObject>& ListeVon(const Datenspeicher& dm, Buchungsliste liste);

// ---- Kind rule --------------------------------------------------------------------------------

struct Buchungsart {
    std::int32_t typ = kEinnahme;
    std::int32_t konto2 = 0; // the entry actually booked against
};

/// The kind that follows from the entry named for `konto2`: an income category gives income, an
/// expense category expense, an account a transfer. A top-level category with sub-categories stands
/// for its first sub-category (in list order). Nothing when the entry cannot be booked against.
std::optional<Buchungsart> BuchungsartBestimmen(const Datenspeicher& dm, std::int32_t konto2);

// ---- Amounts, VAT and signs -------------------------------------------------------------------

/// What the user typed for one amount row.
struct Betragseingabe {
    std::int32_t typ = kEinnahme;
    std::int32_t konto2 = 0;
    Betrag betrag;                // gross with `alsBrutto`, else net
    bool alsBrutto = true;        // `eingabeart1`
    double satz = 0;              // VAT rate in per cent
    std::optional<Betrag> steuer; // the tax typed by hand (`eingabeart2`)
};

struct Betraege {
    Betrag brutto;
    Betrag netto;
    double satz = 0;
};

/// Gross, net and rate of a row. Computed amounts are rounded to the file's decimals as the entry
/// fields show them (ties away from zero). Transfers and files without VAT carry no tax; a row on
/// the output-VAT or input-VAT system category is all tax. Nothing when the amounts cannot be
/// computed (a rate of -100 % or below, or a result beyond the readable range).
std::optional<Betraege> BetraegeBerechnen(const stammdatentyp& s, const Betragseingabe& e);

/// Writes the amounts into the record: `brutto` and `netto` in their shortest form ("0" for zero),
/// `betrag5` with five decimals, and the rate.
void BetraegeSetzen(buchungstyp& b, const Betraege& w);

/// Tax amount = gross - net (an unreadable text counts as 0).
Betragssumme Steuerbetrag(const buchungstyp& b);

/// The category the tax of a booking goes to: output VAT for income, input VAT for expense; 0 for a
/// transfer or a booking without tax.
std::int32_t Steuerkonto(const stammdatentyp& s, const buchungstyp& b);

/// A transfer is stored with a positive amount and without tax or cost centre: a negative one is
/// turned round (`konto1` and `konto2` exchanged). Other kinds are left alone.
void UmbuchungRichten(buchungstyp& b);

/// A reversal ("Rückbuchung"): an income amount below 0, or an expense amount times
/// -`ausgabevorzeichen` below 0. Transfers never are.
bool IstRueckbuchung(std::int32_t typ, Betrag brutto, std::int32_t ausgabevorzeichen);
bool IstRueckbuchung(const buchungstyp& b, std::int32_t ausgabevorzeichen);

/// The key of a booking made from a recurring booking: its key followed by "ddmmyy" of the due date.
std::string RgmBuchungsKennung(std::string_view rgmKennung, TDatum faellig);

/// The amount multiplied (`richtung` 1) or divided (2) by `eurokurs` (1 when that is 0), rounded
/// half to even to a five-decimal text with the input's sign. Nothing when the text cannot be read
/// or the result lies beyond the readable range, so that the caller can name the line.
std::optional<std::string> BetragUmrechnen(const stammdatentyp& s, std::string_view betrag, int richtung);

// ---- Operations on the lists ------------------------------------------------------------------
// Every change ends with Aenderungsmeldung.

/// The one change seam: marks the file modified and every view for recomputation.
void Aenderungsmeldung(Datenspeicher& dm);

/// Appends a booking under the next booking number, adds its text and remark to the suggestions.
/// Returns the number; nothing (and no change) when the number range is exhausted.
std::optional<std::int32_t> BuchungAnfuegen(Datenspeicher& dm, buchungstyp b);
/// Appends a scheduled booking under the next scheduled-booking number.
std::optional<std::int32_t> TerminAnfuegen(Datenspeicher& dm, buchungstyp b);
/// Appends a record to any booking list under that list's next number.
std::optional<std::int32_t> EintragAnfuegen(Datenspeicher& dm, Buchungsliste liste, buchungstyp b);

/// Overwrites the booking at `pos`; it keeps its number. Adds text and remark to the suggestions.
/// False (and no change) when there is no such position.
bool BuchungErsetzen(Datenspeicher& dm, std::size_t pos, buchungstyp b);
/// The same for any booking list (suggestions only come from bookings).
bool EintragErsetzen(Datenspeicher& dm, Buchungsliste liste, std::size_t pos, buchungstyp b);

/// Removes the booking with that number after the delete question (while "Warnung" is on).
/// False when the user says No, the number is unknown or the master data forbid deleting.
bool BuchungLoeschen(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr);
/// The same for a scheduled booking; the question, naming its date, only when `fragen` asks for it.
bool TerminLoeschen(Datenspeicher& dm, IRueckfragen& rueckfragen, std::int32_t nr, bool fragen);
/// The same for a recurring booking; the question names it by `name`.
bool RgmLoeschen(Datenspeicher& dm, IRueckfragen& rueckfragen, std::int32_t nr, const std::string& name,
                 bool fragen);
/// Removes a record without asking; false when the number is unknown.
bool EintragEntfernen(Datenspeicher& dm, Buchungsliste liste, std::int32_t nr);

/// Position of the record with that number in the list, or -1.
std::int64_t BuchungIndex(const Datenspeicher& dm, std::int32_t nr,
                          Buchungsliste liste = Buchungsliste::Buchungen);
/// Position of the template whose name equals `name` exactly, or -1.
std::int64_t VorlageNachName(const Datenspeicher& dm, std::string_view name);

/// Sets `kstelle` to 0 in every record of the five booking lists.
void KostenstellenLoesen(Datenspeicher& dm);

/// Where a posted record went.
struct Gebucht {
    bool termin = false; // appended to `terminbuchungen` instead of `buchungen`
    std::int32_t nr = 0;
};

/// Posts the records the booking dialog confirmed, in order, with consecutive numbers. A record
/// dated after today becomes a scheduled booking when `alsTerminbuchung` (the dialog's check box)
/// is set; posting such a record remembers the check box in the setting "Terminbuchung".
std::vector<Gebucht> BuchungenBuchen(Datenspeicher& dm, std::span<const buchungstyp> saetze,
                                     bool alsTerminbuchung);

} // namespace kontorix

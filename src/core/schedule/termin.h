#pragma once
// Scheduled and recurring bookings: executing them into bookings, the next due date of a recurring
// booking, the due list of a date range and its projections.

#include "basis/betrag.h"
#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kontorix {

inline constexpr const char* kFrageBuchung = "Soll Buchung mit diesen Werten vorgenommen werden?";
inline constexpr const char* kAbgelaufen = "abgelaufen";

/// "monatlich", "zweimonatlich", "vierteljährlich", "halbjährlich", "jährlich", "frei"; "-1" otherwise.
std::string IntervallName(std::int32_t intervall);

/// Day of the week of a date, 0 Monday .. 6 Sunday.
int Wochentag(TDatum d);

/// Prepared for many next-due-date questions on an unchanged file: the keys of the bookings made
/// from recurring bookings and the lower bound of the booking span.
class Faelligkeiten {
public:
    explicit Faelligkeiten(const Datenspeicher& dm);
    /// The next due date of the recurring booking `r` on or after `ab`, 0 when there is none
    /// ("abgelaufen"). Without `roh` a weekend date moves to Monday when the master data ask so.
    [[nodiscard]] TDatum Naechste(const buchungstyp& r, bool roh, TDatum ab) const;
    /// Every occurrence in [von, bis] (weekend shift applied), ascending.
    [[nodiscard]] std::vector<TDatum> Termine(const buchungstyp& r, TDatum von, TDatum bis) const;

private:
    const Datenspeicher& dm_;
    TDatum spannenAnfang_ = 0;
    std::unordered_set<std::string> gebucht_;
};

/// One question: prepares and asks once. Use Faelligkeiten in loops.
TDatum NaechsteFaelligkeit(const Datenspeicher& dm, const buchungstyp& r, bool roh, TDatum ab);

/// Executes the scheduled booking with this number: asks "Soll Buchung mit diesen Werten ..." while
/// that question is switched on, books it (on its own date when the master data say so, else today)
/// under the next booking number and removes the scheduled booking. The new booking's number, or
/// nothing when the user said No or the number is unknown.
std::optional<std::int32_t> TerminAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr);

/// Executes the next occurrence of the recurring booking with this number; it stays as it is and the
/// booking carries its key and the unshifted due date. Nothing when expired, unknown or refused.
std::optional<std::int32_t> RgmAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr);

/// One row of the due list.
struct Faelligzeile {
    std::string schluessel;   // "yyyymmdd-n", the sort key
    std::string beschriftung; // record number padded to 5 digits, "-", running number (0 scheduled)
    std::int32_t nr = 0;      // number of the scheduled or recurring booking
    bool termin = false;
    int laufnr = 0;
    TDatum datum = 0;
    std::int32_t konto = 0;
};

/// Every scheduled booking dated in [von, bis] and every occurrence of every recurring booking in
/// the range, by key (date, then running number).
std::vector<Faelligzeile> FaelligeBuchungen(const Datenspeicher& dm, TDatum von, TDatum bis);

/// The account's balance after the bookings up to `bis` (0 = all), the scheduled bookings in
/// [von, bis] and the occurrences of the recurring bookings in that range.
Betragssumme KontoStandPrognose(const Datenspeicher& dm, std::int32_t konto, TDatum von, TDatum bis);

struct Erwartet {
    Betragssumme einnahmen;     // with transfers
    Betragssumme ausgaben;      // with transfers
    Betragssumme ausgabenReal;  // without transfers
    Betragssumme einnahmenReal; // without transfers
};
/// Expected sums of the scheduled bookings and recurring occurrences in [von, bis], gross or net.
Erwartet ErwarteteSummen(const Datenspeicher& dm, bool brutto, TDatum bis, TDatum von);

/// Executes a row of the due list (see the two operations above; a recurring occurrence is booked
/// for the shown date and gets no receipt number). The new booking's number or nothing.
std::optional<std::int32_t> FaelligAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, const Faelligzeile& z);

/// Status of a date against today: "Nicht fällig", "Fällig", "Überfällig", or "abgelaufen" for 0.
std::string Faelligkeitsstatus(TDatum datum);

} // namespace kontorix

#pragma once
// The three schedule windows without their widgets: the scheduled bookings, the recurring bookings
// and the due list. Their columns, rows, order, button states, the due list's range and statistics
// texts, executing a whole range, and their printouts. The windows only show these values.

#include "basis/betrag.h"
#include "data/datenspeicher.h"
#include "data/rueckfragen.h"
#include "printing/berichtslayout.h"
#include "printing/iprint.h"
#include "schedule/termin.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kontorix {

enum class Terminliste { Termin, Rgm, Faellig };

/// The state a row's icon shows.
enum class Faelligstatus { NichtFaellig, Faellig, Ueberfaellig, Abgelaufen };
/// Later than today, today, earlier; 0 (no further date) is expired.
Faelligstatus StatusVon(TDatum datum);
/// The legend's words: "Nicht fällig", "Fällig", "Überfällig", "abgelaufen".
const char* StatusText(Faelligstatus s);

/// One cell: its text and what it sorts by (a number, an amount, else the text ignoring case).
struct Terminzelle {
    std::string text;
    std::variant<std::monostate, std::int64_t, Betragssumme> wert;
    bool negativ = false; // an amount below zero (shown in the negative colour)
};

struct Terminlistenzeile {
    std::int32_t nr = 0; // the scheduled or recurring booking
    bool termin = true;  // a scheduled booking (else a recurring one)
    Faelligstatus status = Faelligstatus::NichtFaellig;
    Faelligzeile faellig; // the due list's row (date, running number, key)
    std::vector<Terminzelle> zellen;
};

/// The captions of the window's columns; column 0 is the status icon.
std::vector<std::string> TerminlistenKoepfe(const Datenspeicher& dm, Terminliste art);
/// VAT columns only with VAT handling, the cost centre only when the file has cost centres.
bool TerminspalteSichtbar(const Datenspeicher& dm, Terminliste art, int spalte);
/// The column a window sorts by until the user picks one: the date (scheduled: 3, due: 4), the
/// recurring bookings' name (1).
int TerminVorgabespalte(Terminliste art);

/// The rows: every scheduled booking, every recurring booking with its next due date, or the due
/// list of [von, bis] in key order (date, then running number).
std::vector<Terminlistenzeile> TerminlistenZeilen(const Datenspeicher& dm, Terminliste art, TDatum von = 0,
                                                  TDatum bis = 0);
/// Sorts by a column; rows that compare equal (such as equal dates) keep their order.
void TerminlisteSortieren(std::vector<Terminlistenzeile>& zeilen, int spalte, bool absteigend);

struct Terminknoepfe {
    bool neu = false, bearbeiten = false, kopieren = false, loeschen = false, ausfuehren = false;
    bool operator==(const Terminknoepfe&) const = default;
};
/// The buttons for the selected row (none: nothing selected).
Terminknoepfe TerminlistenZustand(const Datenspeicher& dm, const Terminlistenzeile* auswahl);

// ---- Executing --------------------------------------------------------------------------------

/// Executes one row of any of the three windows as one undoable step (see `TerminAusfuehren`,
/// `RgmAusfuehren`, `FaelligAusfuehren`). The new booking's number, or nothing.
std::optional<std::int32_t> ZeileAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, Terminliste art,
                                            const Terminlistenzeile& z);

struct Ausgefuehrt {
    Faelligzeile zeile;
    std::int32_t buchung = 0;
};
/// Executes every row of the due list of [von, bis] in list order, each as one step, as the due
/// window's "Aus&führen" would row by row. Stops at the first row that is refused or cannot be
/// booked; what was booked so far stays booked.
std::vector<Ausgefuehrt> FaelligeAusfuehren(Datenspeicher& dm, IRueckfragen& fragen, TDatum von, TDatum bis);

// ---- The due list's range and statistics ------------------------------------------------------

struct FaelligAnsicht {
    TDatum von = 0, bis = 0;
    bool statistik = true;
    bool brutto = true;
    bool operator==(const FaelligAnsicht&) const = default;
};
/// The range from the view settings (slot 3): offsets from today, an offset beyond 1095 days
/// (before) or 3650 days (after) replaced by 15.
FaelligAnsicht FaelligAnsichtLesen(const Datenspeicher& dm);
/// Stores the range as offsets from today with the two switches; true when anything changed.
bool FaelligAnsichtSpeichern(Datenspeicher& dm, const FaelligAnsicht& a);

struct FaelligStatistik {
    std::string kontoText;
    std::string kontoWert;     // empty when the balance cannot be computed
    int farbe = 0;             // 0 black, 1 positive, -1 negative colour
    std::string einnahmenText; // "zu erwartende " + income label
    std::string einnahmen, einnahmenReal;
    std::string ausgabenText;
    std::string ausgaben, ausgabenReal;
};
/// The statistics of the selected due row (none: only the expected sums).
FaelligStatistik FaelligStatistikBerechnen(const Datenspeicher& dm, const Terminlistenzeile* zeile,
                                           const FaelligAnsicht& a);

// ---- Printing ---------------------------------------------------------------------------------

/// "Terminbuchungen" (as the journal's print), "Regelmäßige Buchungen" or "Fällige Buchungen" (with
/// its range): three lines per row in the order given.
class TTerminlistenDruck final : public IPrint {
public:
    TTerminlistenDruck(const Datenspeicher& dm, Terminliste art, std::vector<Terminlistenzeile> zeilen,
                       TDatum von = 0, TDatum bis = 0)
        : dm_(dm), art_(art), zeilen_(std::move(zeilen)), von_(von), bis_(bis) {}
    void BerichtErstellen(Seitendrucker& p) override;
    void SeitenKopf(Seitendrucker& p) override;
    [[nodiscard]] const char* Titel() const;

private:
    [[nodiscard]] std::vector<std::string> Koepfe() const;
    [[nodiscard]] std::vector<std::string> Zeilen(const Terminlistenzeile& z) const;

    const Datenspeicher& dm_;
    Terminliste art_;
    std::vector<Terminlistenzeile> zeilen_;
    TDatum von_, bis_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_;
    bool titel_ = false;
};

/// "scheduled", "recurring", "due"; nothing for other names.
std::optional<Terminliste> TerminlistenArt(std::string_view name);
/// The printout of a whole list in its window's first order; the due list of [von, bis], where
/// not given the range the file keeps.
std::unique_ptr<TTerminlistenDruck> TerminlistenBericht(const Datenspeicher& dm, Terminliste art,
                                                        std::optional<TDatum> von, std::optional<TDatum> bis);

} // namespace kontorix

#pragma once
// The evaluation engine: account selections, balances, period sums and the five builders of grouped
// booking lists, all counting by the rules of auswertungskern.h. Nothing here changes a booking;
// every sum is exact (an unreadable amount text counts as 0).
//
// The single-value operations scan the bookings once per call; the evaluation tables never call them
// per cell but accumulate all their cells in one pass (auswertungen.h). The operations stay the
// reference the tables are tested against.

#include "basis/betrag.h"
#include "basis/grossspeicher.h"
#include "basis/ktext.h"
#include "bookings/abfrage.h"
#include "data/datenspeicher.h"
#include "evaluations/auswertungskern.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// The opening balance of an account as an exact amount (the stored value rounded to 5 decimals).
Betragssumme Anfangsstand(const kontotyp& k);
/// An exact amount as the floating value a record field keeps.
double AlsGleitwert(Betragssumme s);

/// Effect of one booking on the asset account `konto`: income +, expense x `ausgabevorzeichen`,
/// transfer - on its account and + on its target. Cancelled bookings have no effect.
Betragssumme BuchungsWirkung(const buchungstyp& b, std::int32_t konto, std::int32_t ausgabevorzeichen);
/// The same whether the booking is cancelled or not (a projection counts every scheduled booking).
Betragssumme WirkungAufKonto(const buchungstyp& b, std::int32_t konto, std::int32_t ausgabevorzeichen);

/// Is the asset account (of kind `art`) in the selection: 5000 all, 5001 current, 5002 savings
/// accounts, or the account's own number.
bool InAuswahl(std::int32_t auswahl, std::int32_t konto, std::int32_t art);
/// Is the account in the query's account list (by the same rule for each entry).
bool InKontenauswahl(const Datenspeicher& dm, std::int32_t konto, const abfragetyp& a);

/// Month bounds of the operations taking month numbers: Datum(1, von) .. Datum(31, bis); a date that
/// cannot be built is 0. `offen` when the operation is unbounded (to-year -1).
struct Monatsgrenzen {
    TDatum von = 0;
    TDatum bis = 0;
    bool offen = false;
    [[nodiscard]] bool enthaelt(TDatum d) const { return offen || (d >= von && d <= bis); }
};
Monatsgrenzen MonatsgrenzenVon(int vonMonat, int vonJahr, int bisMonat, int bisJahr);

/// The last day counted by GruppenStand(.., monat, jahr): all bookings for month 0 / year -1, none
/// (a date before every booking) for any other impossible month.
struct Stichtag {
    TDatum datum = 0;
    bool alle = false;
    [[nodiscard]] bool zaehlt(TDatum d) const { return alle || (datum != 0 && d <= datum); }
};
Stichtag StichtagVon(int monat, int jahr);

Betragssumme KontoStandAm(const Datenspeicher& dm, std::int32_t konto, TDatum datum);
/// The same on two dates, from one pass over the bookings.
std::array<Betragssumme, 2> KontoStaendeAm(const Datenspeicher& dm, std::int32_t konto,
                                           std::array<TDatum, 2> daten);
/// Sets `kontostand` of every account and category to the opening balance plus all bookings.
void KontenStaendeNeu(Datenspeicher& dm);
/// The same counting only bookings on or before the date (date 0 counts none).
void KontenStaendeAm(Datenspeicher& dm, TDatum datum);
/// The exact balances behind KontenStaendeAm, one per element of `konten`; `alle` counts every booking.
std::vector<Betragssumme> KontenStaende(const Datenspeicher& dm, TDatum datum, bool alle);

Betragssumme GruppenStand(const Datenspeicher& dm, std::int32_t auswahl, int monat, int jahr);
Betragssumme KontoVeraenderung(const Datenspeicher& dm, std::int32_t konto, int vonMonat, int bisMonat,
                               int jahr);

/// What GruppenSumme adds up, each by the sign rule.
enum class Gruppensumme { Einnahmen, Ausgaben, UmbuchungenAb, UmbuchungenZu, EinnahmenUndAusgaben };
Betragssumme GruppenSumme(const Datenspeicher& dm, std::int32_t auswahl, Gruppensumme was, int vonMonat,
                          int vonJahr, int bisMonat, int bisJahr);

/// What RubrikSumme adds up: one category by the category rule (with its sub-categories; the tax
/// categories collect the tax), all income or all expenses gross, or the transfers out of or into
/// the selection (their category share).
enum class Rubriksumme { Rubrik, Einnahmen, Ausgaben, UmbuchungenAb, UmbuchungenZu };
/// `rubrik` counts only for Rubriksumme::Rubrik.
Betragssumme RubrikSumme(const Datenspeicher& dm, std::int32_t auswahl, std::int32_t rubrik, Rubriksumme was,
                         int vonMonat, int vonJahr, int bisMonat, int bisJahr);
/// As RubrikSumme for one cost centre (5105 all, 0 none); a booking counts when its account or
/// second entry is in the selection.
Betragssumme RubrikKStelleSumme(const Datenspeicher& dm, std::int32_t kstelle, std::int32_t rubrik,
                                std::int32_t auswahl, Rubriksumme was, int vonMonat, int vonJahr,
                                int bisMonat, int bisJahr);
/// Balance of a cost centre (or of the bookings without one, `kstelle` 0) on the date (0 = all).
Betragssumme KStelleStand(const Datenspeicher& dm, std::int32_t kstelle, std::int32_t auswahl, bool netto,
                          TDatum datum);
/// The same on two dates, from one pass over the bookings.
std::array<Betragssumme, 2> KStelleStaende(const Datenspeicher& dm, std::int32_t kstelle,
                                           std::int32_t auswahl, bool netto, std::array<TDatum, 2> daten);

/// Which amount a category's balance counts: gross, net, the tax, or (for the tax categories) the
/// tax of every income or of every expense.
enum class Rubrikstand { Brutto, Netto, Steuer, SteuerAllerEinnahmen, SteuerAllerAusgaben };
/// Balance of a category: opening balance plus its bookings on or before the date (0 = all).
Betragssumme RubrikStand(const Datenspeicher& dm, std::int32_t rubrik, Rubrikstand was, bool mitUnterrubriken,
                         TDatum datum);
/// The same on two dates, from one pass over the bookings.
std::array<Betragssumme, 2> RubrikStaende(const Datenspeicher& dm, std::int32_t rubrik, Rubrikstand was,
                                          bool mitUnterrubriken, std::array<TDatum, 2> daten);

/// "#,##0.00;-#,##0.00" (no decimals when the file keeps none); an unreadable text counts as 0.
std::string BetragFormat(const Datenspeicher& dm, std::string_view betrag);
/// The number of a text with thousands separators; empty is 0; nothing when unreadable.
std::optional<Betrag> BetragWert(std::string_view text);
/// Number format of the evaluations: thousands separators and the file's decimals.
std::string Zahlformat(const Datenspeicher& dm, Betragssumme wert);
/// Fixed format: the file's decimals, no thousands separators.
std::string Festformat(const Datenspeicher& dm, Betragssumme wert);

// ---- Grouped booking lists --------------------------------------------------------------------

/// Row kinds of a grouped booking list.
namespace zeilenart {
inline constexpr int Leer = 0, Abschnitt = 1, Einnahme = 2, Ausgabe = 3, Zwischensumme = 4, Gesamt = 5,
                     Umbuchungsanteil = 6, Real = 7, Gruppe = 8, Saldo = 9;
}

inline constexpr std::uint32_t kKeinAuftrag = 0xFFFFFFFF;

struct TGridDaten {
    int Zeilenart = 0;
    /// A booking row of a list whose texts `Zeilentexte` writes when the row is read: its entry there;
    /// `offen` until they are written. kKeinAuftrag for every other row.
    std::uint32_t auftrag = kKeinAuftrag;
    bool offen = false;
    // compact texts: a list of a million rows would otherwise spend most of its time on memory
    std::array<KText, 11> Spalten;
    bool operator==(const TGridDaten&) const = default;
};

/// Which account's path keyed an entry of the sorted list: a transfer sorted by an account path is
/// in the list twice.
enum class Kopie : std::uint8_t { Einzeln, Konto1, Konto2 };

// Small on purpose: sorting a million entries moves each of them some twenty times.
struct SortierEintrag {
    KText schluessel;
    std::uint64_t praefix = 0; // the first eight bytes of the key in lower case, for a quick first comparison
    std::uint32_t pos = 0;     // position in `buchungen`
    Kopie kopie = Kopie::Einzeln;
};

/// A sorted list that keeps duplicates: entries with equal keys (compared without regard to case)
/// come out in the reverse of the order in which they were added.
using Sortiereintraege = std::vector<SortierEintrag, GrossAllocator<SortierEintrag>>;

class SortierteBuchungen {
public:
    /// Room for `n` entries (the matching bookings; a transfer may take two).
    void Reservieren(std::size_t n) { e_.reserve(n); }
    void Hinzufuegen(std::string_view schluessel, std::size_t pos, Kopie kopie = Kopie::Einzeln);
    /// Sorts; call once after the last Hinzufuegen.
    void Sortieren();
    [[nodiscard]] const Sortiereintraege& eintraege() const { return e_; }

private:
    Sortiereintraege e_;
};

/// A list sorted by an account path holds a transfer twice, once under each account's path, and each
/// entry shows one part of it: sorted by account the part on that account, sorted by category (counter
/// account) the part on the other one. Any other order holds it once, with both parts.
enum class Duplikate { Keine, NachKonto, NachRubrik };

class Zeilentexte;

struct Listenoptionen {
    bool real = false;          // real (transfer-free) amounts shown
    bool zwischensummen = true; // subtotal and total rows
    Duplikate duplikate = Duplikate::Keine;
    bool unterrubrikenEinzeln = false;
    std::int32_t kontoNr = 0; // ListeNachDatum: the sheet's account, 0 for none
    /// Where the builder leaves the texts of its booking rows open, to be written as rows are read;
    /// without it every row is written at once.
    Zeilentexte* spaeter = nullptr;
};

struct Listensummen {
    Betragssumme einnahmenBrutto, einnahmenNetto;         // income side incl. transfers
    Betragssumme ausgabenBrutto, ausgabenNetto;           // expense side incl. transfers
    Betragssumme realEinnahmenBrutto, realEinnahmenNetto; // without transfers
    Betragssumme realAusgabenBrutto, realAusgabenNetto;
};

// A list of a hundred thousand rows of eleven texts is large: it takes huge pages like the store.
using Gridzeilen = std::vector<TGridDaten, GrossAllocator<TGridDaten>>;

/// The texts of the booking rows a list builder left open. A window shows a few dozen rows of a list
/// that may hold a million, and writing every row's eleven texts up front would take most of the time
/// of building it. An open row names its booking by position and number: read after the bookings
/// changed, it stays empty rather than show another booking.
class Zeilentexte {
public:
    Zeilentexte();
    ~Zeilentexte();
    Zeilentexte(Zeilentexte&&) noexcept;
    Zeilentexte& operator=(Zeilentexte&&) noexcept;

    /// Writes the texts of row `i` if they are still open.
    void Schreiben(Gridzeilen& zeilen, std::size_t i) const;
    /// Writes every open row, on several threads for a long list.
    void AlleSchreiben(Gridzeilen& zeilen) const;
    /// The number of the booking a row shows, open or not; 0 for a row that shows none.
    [[nodiscard]] std::int32_t BuchungsNr(const Gridzeilen& zeilen, std::size_t i) const;

    struct Daten; // what the builder knew: the bookings' places, amounts and roles, the account paths
    explicit Zeilentexte(std::unique_ptr<Daten> d);

private:
    std::unique_ptr<Daten> d_;
};

Listensummen ListeNachTyp(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                          const SortierteBuchungen& l, const Listenoptionen& o);
Listensummen ListeNachNummer(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                             const SortierteBuchungen& l, const Listenoptionen& o);
Listensummen ListeNachRubrik(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                             const SortierteBuchungen& l, const Listenoptionen& o);
Listensummen ListeNachDatum(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                            const SortierteBuchungen& l, const Listenoptionen& o);
Listensummen ListeNachKonto(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                            const SortierteBuchungen& l, const Listenoptionen& o);

} // namespace kontorix

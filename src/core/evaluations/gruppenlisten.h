#pragma once
// The five builders of grouped booking lists (by kind, number, category, date and account) that the
// booking overview and the sheets show, with the sorted entries they are built from and the texts
// of their booking rows, written when a row is read.

#include "basis/betrag.h"
#include "basis/grossspeicher.h"
#include "basis/ktext.h"
#include "bookings/abfrage.h"
#include "data/datenspeicher.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kontorix {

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

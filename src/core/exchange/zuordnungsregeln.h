#pragma once
// The user's assignment rules for bank statement lines: which lines (words or a regular expression in
// the counterparty or purpose, the counterparty's IBAN, an amount range, a sign) go to which category,
// with which booking text, remark and cost centre. The rules live in the data file; the import tries
// them in the user's order before it looks at earlier bookings.

#include "data/datenspeicher.h"
#include "exchange/kontoauszug.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kontorix {

/// A regular expression longer than this is refused: a rule names a payee, not a grammar.
inline constexpr std::size_t kRegelMusterHoechstlaenge = 200;

/// Why the rule cannot be kept as it is (German, one sentence); empty when it can.
std::string RegelPruefen(const Datenspeicher& dm, const zuordnungsregeltyp& r);

/// The rule in one German line for lists and the command line:
/// "„Stadtwerke“ in Gegenseite oder Zweck, 50,00 bis 80,00, nur Lastschriften -> Strom".
std::string RegelBeschreibung(const Datenspeicher& dm, const zuordnungsregeltyp& r);

/// The rules of a store prepared for many lines: words folded, expressions compiled, bounds read,
/// once. A rule that cannot be used (its category deleted since, an expression that no longer
/// compiles) takes no line.
class Regelwerk {
public:
    explicit Regelwerk(const Datenspeicher& dm);
    /// One rule alone (being edited, not yet in the list), to try it on a statement; a rule that
    /// cannot be kept takes nothing. `Treffer` then answers 0 for a line it takes.
    Regelwerk(const Datenspeicher& dm, const zuordnungsregeltyp& einzeln);
    ~Regelwerk();
    Regelwerk(const Regelwerk&) = delete;
    Regelwerk& operator=(const Regelwerk&) = delete;

    /// Position in `zuordnungsregeln` of the first active rule that takes the line and whose category
    /// the line's sign allows (a credit never becomes an expense); nothing when none does.
    [[nodiscard]] std::optional<std::size_t> Treffer(const Auszugszeile& z) const;
    [[nodiscard]] bool Leer() const noexcept;

private:
    struct Regel;
    void Aufnehmen(const zuordnungsregeltyp& r, std::size_t pos);
    const Datenspeicher& dm_;
    std::vector<Regel> regeln_;
};

/// The lines of a statement the rule takes (positions in `a.zeilen`), for trying a rule before it
/// is kept.
std::vector<std::size_t> RegelTreffer(const Datenspeicher& dm, const zuordnungsregeltyp& r,
                                      const Kontoauszug& a);

/// A rule made from a line the user gave a category: the counterparty's name as its words (the
/// purpose's first words when the bank names none), the line's sign, that category. Still to be
/// appended with `RegelAnfuegen`.
zuordnungsregeltyp RegelAusZeile(const Auszugszeile& z, std::int32_t rubrik);

/// Appends a rule (with a new number) as one step of the document; the reason when it is refused.
std::string RegelAnfuegen(Datenspeicher& dm, zuordnungsregeltyp r);
/// Replaces the rule at `pos` as one step; the reason when it is refused.
std::string RegelErsetzen(Datenspeicher& dm, std::size_t pos, zuordnungsregeltyp r);
/// Removes the rule at `pos` as one step.
void RegelEntfernen(Datenspeicher& dm, std::size_t pos);
/// Moves the rule at `von` to `nach` (the order in which they are tried) as one step.
void RegelVerschieben(Datenspeicher& dm, std::size_t von, std::size_t nach);

} // namespace kontorix

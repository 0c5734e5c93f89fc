#pragma once
// The run-time query record, its filling from a stored filter and the rule whether a booking matches.
// Every window and the export select bookings through this one rule.

#include "basis/betrag.h"
#include "data/datenspeicher.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace kontorix {

// Group codes in the account and category lists of a query.
inline constexpr std::int32_t kAlleKonten = 5000;
inline constexpr std::int32_t kAlleBestandskonten = 5001;
inline constexpr std::int32_t kAlleSparkonten = 5002;
inline constexpr std::int32_t kAlleRubriken = 5100;
inline constexpr std::int32_t kEinnahmeRubriken = 5101;
inline constexpr std::int32_t kAusgabeRubriken = 5102;
inline constexpr std::int32_t kUmbuchungen = 5103;
inline constexpr std::int32_t kEinnahmeUndAusgabeRubriken = 5104;
inline constexpr std::int32_t kAlleKostenstellen = 5105;
inline constexpr std::int32_t kUmsatzsteuerAnteil = 5106;
inline constexpr std::int32_t kVorsteuerAnteil = 5107;
inline constexpr std::int32_t kSuchFilter = 5203;

inline constexpr const char* kBetragVonOffen = "-999999999,99";
inline constexpr const char* kBetragBisOffen = "999999999,99";

struct abfragetyp {
    TDatum DatumVon = 0;
    TDatum DatumBis = 0; // 0: no date restriction
    std::vector<std::int32_t> KontoCodes;
    std::vector<std::int32_t> RubrikCodes;
    std::int32_t KostenstelleNr = -1; // -1: any
    std::int32_t BuchungsNrVon = 0;
    std::int32_t BuchungsNrBis = 0; // 0: open end
    std::string BelegNrVon;
    std::string BelegNrBis;
    std::string TextMuster;
    std::string BemerkungMuster;
    std::string BetragVon = kBetragVonOffen;
    std::string BetragBis = kBetragBisOffen;
    std::int32_t ZeitraumArt = 0;
    std::int32_t KontenArt = 0;
    std::int32_t RubrikenArt = 0;
    std::int32_t StornoArt = 0;
    std::int32_t NurDirekteSteuer = 0;
};

/// Resets a query; `NurDirekteSteuer` keeps its value. The booking-number range is left open at both
/// ends, so that no booking is dropped however high its number.
void AbfrageInitialisieren(abfragetyp& a);

/// Fills a query from a stored filter (period by kind relative to today, account and category sets).
void FilterZuAbfrage(const Datenspeicher& dm, const buchungstyp& filter, abfragetyp& a);

/// The pattern rule of booking text and remark.
bool MusterPasst(std::string_view muster, std::string_view text);

/// A query prepared for matching many bookings: codes as bit sets, amounts read once, kinds and
/// parents of the accounts looked up once. Valid while the query and the account list are unchanged.
class AbfragePruefer {
public:
    AbfragePruefer(const Datenspeicher& dm, const abfragetyp& a);
    [[nodiscard]] bool TrifftZu(const buchungstyp& b) const;

private:
    static constexpr std::size_t kKonten = 5000; // ids -1..-4999
    static std::size_t stelle(std::int32_t id) { return static_cast<std::size_t>(-id); }
    static bool istKontoId(std::int32_t id) { return id <= -1 && id >= -4999; }
    [[nodiscard]] std::int32_t art(std::int32_t id) const { return istKontoId(id) ? arten_[stelle(id)] : -1; }
    [[nodiscard]] bool kontoTest(const buchungstyp& b) const;
    [[nodiscard]] bool rubrikTest(const buchungstyp& b) const;

    const abfragetyp& a_;
    std::vector<std::int8_t> arten_;   // kind per account id
    std::vector<std::int32_t> vaeter_; // parent per account id
    std::bitset<kKonten> konten_, rubriken_;
    bool alleKonten_ = false, bestand_ = false, spar_ = false;
    bool alleRubriken_ = false, einAus_ = false, ein_ = false, aus_ = false, umbuchung_ = false;
    bool ust_ = false, vst_ = false;
    std::vector<std::int32_t> andereKonten_, andereRubriken_; // ids outside the account range (damaged files)
    Betrag von_, bis_;
};

/// Whether one booking matches the query. Prepares the query each call: use AbfragePruefer in loops.
bool AbfrageTrifftZu(const Datenspeicher& dm, const abfragetyp& a, const buchungstyp& b);

} // namespace kontorix

#pragma once
// The rules every evaluation counts by, written once: what a booking of each kind does to the asset
// accounts it names (the sign rule), how its amount is shared among the categories (the category
// rule), and which bookings a cost centre's balance takes. Balances, sums, tables and grouped lists
// all count through these, so that two windows cannot disagree about a booking.

#include "basis/betrag.h"
#include "data/datenspeicher.h"

#include <cstdint>
#include <vector>

namespace kontorix {

/// Dense look-up of the accounts and categories of a file by number: position, kind and parent.
/// Built once per evaluation; a number outside the id range falls back to the list's own index.
class Kontenindex {
public:
    explicit Kontenindex(const Datenspeicher& dm);
    /// Kind 1..4, or -1 for an unknown number.
    [[nodiscard]] std::int32_t art(std::int32_t nr) const;
    /// Parent number, 0 for a top-level or unknown entry.
    [[nodiscard]] std::int32_t vater(std::int32_t nr) const;
    /// Position in `konten`, or -1.
    [[nodiscard]] std::int64_t position(std::int32_t nr) const;

private:
    static bool dicht(std::int32_t nr) { return nr <= -1 && nr >= -4999; }
    const Datenspeicher& dm_;
    std::vector<std::int32_t> pos_;
};

// ---- The sign rule ----------------------------------------------------------------------------

/// The part a booking plays on one asset account.
enum class Buchungsrolle : std::uint8_t {
    Einnahme,    // income, on its account
    Ausgabe,     // expense, on its account
    UmbuchungZu, // transfer, on its target (money in)
    UmbuchungAb, // transfer, on its source (money out)
};

/// Income and money transferred in stand on the income side of a list, the rest on the expense side.
constexpr bool Einnahmeseite(Buchungsrolle r) {
    return r == Buchungsrolle::Einnahme || r == Buchungsrolle::UmbuchungZu;
}
constexpr bool IstUmbuchung(Buchungsrolle r) {
    return r == Buchungsrolle::UmbuchungZu || r == Buchungsrolle::UmbuchungAb;
}

/// The sign rule: income and money in count as booked, an expense times the file's expense sign
/// (+1 or -1), money out negative.
constexpr std::int32_t Vorzeichen(Buchungsrolle r, std::int32_t ausgabevorzeichen) {
    if (r == Buchungsrolle::Ausgabe) return ausgabevorzeichen < 0 ? -1 : 1;
    return r == Buchungsrolle::UmbuchungAb ? -1 : 1;
}
constexpr Betragssumme MitVorzeichen(Betragssumme w, Buchungsrolle r, std::int32_t ausgabevorzeichen) {
    return Vorzeichen(r, ausgabevorzeichen) < 0 ? -w : w;
}

/// The asset accounts a booking moves and its part on each, in this order: an income or an expense
/// its account; a transfer its source, then its target. Any other kind moves nothing.
/// Calls `f(konto, rolle)`.
template <class F> constexpr void Bewegungen(const buchungstyp& b, F&& f) {
    switch (b.typ) {
    case kEinnahme:
        f(b.konto1, Buchungsrolle::Einnahme);
        break;
    case kAusgabe:
        f(b.konto1, Buchungsrolle::Ausgabe);
        break;
    case kUmbuchung:
        f(b.konto1, Buchungsrolle::UmbuchungAb);
        f(b.konto2, Buchungsrolle::UmbuchungZu);
        break;
    default:
        break;
    }
}

/// The sign rule on a selection of accounts: the booking's amount `w` on those of its accounts the
/// selection holds (`in1` its account, `in2` a transfer's target).
inline Betragssumme WirkungAufAuswahl(const buchungstyp& b, Betrag w, std::int32_t ausgabevorzeichen,
                                      bool in1, bool in2) {
    Betragssumme r;
    Bewegungen(b, [&](std::int32_t, Buchungsrolle rolle) {
        if (rolle == Buchungsrolle::UmbuchungZu ? in2 : in1) r += MitVorzeichen(w, rolle, ausgabevorzeichen);
    });
    return r;
}

// ---- The category rule ------------------------------------------------------------------------

/// A booking's amounts as the categories count them, each read from its text once.
struct Rubrikbetraege {
    Betrag brutto;
    Betrag anteil;       // what the category gets: the net amount, the gross one when the file keeps no VAT
    Betragssumme steuer; // what the tax category gets: gross less net with VAT, else nothing
};

/// How a booking's amount is shared among the categories: the net share to its category and to
/// that category's parent, the tax to the output-tax category (income) or the input-tax category
/// (expense), each with the sign of its part. A transfer belongs to no category; the evaluations that
/// show transfers count their share with the transfer's sign.
class Rubrikregel {
public:
    Rubrikregel(const stammdatentyp& st, const Kontenindex& ix);
    [[nodiscard]] bool mwst() const { return mwst_; }
    [[nodiscard]] std::int32_t ausgabevorzeichen() const { return v_; }
    /// The amounts the rule needs (the net text is read only with VAT).
    [[nodiscard]] Rubrikbetraege Lesen(const buchungstyp& b) const {
        return Lesen(b, BetragOderNull(b.brutto));
    }
    /// The same when the gross amount has been read already.
    [[nodiscard]] Rubrikbetraege Lesen(const buchungstyp& b, Betrag brutto) const {
        if (!mwst_) return {brutto, brutto, {}};
        const Betrag n = BetragOderNull(b.netto);
        return {brutto, n, Betragssumme(brutto) - n};
    }
    /// Calls `f(rubrik, betrag)` for each share of an income or an expense; nothing for other kinds.
    template <class F> void Verteilen(const buchungstyp& b, const Rubrikbetraege& w, F&& f) const {
        if (b.typ != kEinnahme && b.typ != kAusgabe) return;
        const Buchungsrolle r = b.typ == kEinnahme ? Buchungsrolle::Einnahme : Buchungsrolle::Ausgabe;
        const Betragssumme anteil = MitVorzeichen(w.anteil, r, v_);
        f(b.konto2, anteil);
        const std::int32_t vater = ix_.vater(b.konto2);
        if (vater != 0) f(vater, anteil);
        if (!mwst_) return;
        const std::int32_t steuerrubrik = r == Buchungsrolle::Einnahme ? mwstkonto_ : vorsteuerkonto_;
        if (steuerrubrik != 0) f(steuerrubrik, MitVorzeichen(w.steuer, r, v_));
    }

private:
    const Kontenindex& ix_;
    bool mwst_;
    std::int32_t v_, mwstkonto_, vorsteuerkonto_;
};

// ---- Cost centres -----------------------------------------------------------------------------

/// A transfer moves money between accounts and costs nothing: a cost centre's balance takes it only
/// among the bookings without cost centre.
constexpr bool ZaehltFuerKostenstelle(const buchungstyp& b) {
    return b.typ != kUmbuchung || b.kstelle == 0;
}

} // namespace kontorix

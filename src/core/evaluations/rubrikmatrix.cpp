/*
 * Builds the category matrix. Its rows are the opening balance, the income and expense categories
 * with their totals and transfers, the closing balance and the change. Its columns are one per
 * account, per period or per cost centre, as the selection asks. matrixZeilen fixes the row list.
 * Matrixsummen holds one value per row and column and books income, expense and transfer sums the
 * same way for every kind of column. One of three column mappers decides the columns, their
 * balances and which bookings reach them. durchlaufen drives a mapper through anfangen, every
 * uncancelled booking and abschliessen; RubrikMatrix then derives the change row and the total,
 * average and share columns and turns everything into an Auswertungstabelle.
 */
#include "evaluations/auswertungen.h"

#include "bookings/zeitraeume.h"
#include "evaluations/tabellenhilfen.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace kontorix {

using tabellen::IstKonto;
using tabellen::KontenDerAuswahl;
using tabellen::Perioden;
using tabellen::Zeile;

// ---- Category matrices ------------------------------------------------------------------------

int MatrixEinrueckung(int art) {
    using namespace matrixzeile;
    // Indentation of a row label by row kind: sub-categories get 4, categories and both transfer
    // rows get 2, and every other kind gets 0.
    return art == Unterrubrik ? 4 : (art == UmbuchungenEin || art == Rubrik || art == UmbuchungenAus) ? 2 : 0;
}

namespace {

// One row of the matrix: its kind from matrixzeile, the category number (0 for rows that are not
// categories) and the label. einnahme is set on rows of the income side, so their share is taken
// against the income total.
struct Matrixzeile {
    int art = 0;
    std::int32_t nr = 0;
    std::string label;
    bool versteckt = false; // a parent row while its sub-categories are shown separately
    bool einnahme = false;
};

// Row list in a fixed order. First the opening balance; then, for income and then expenses, an
// empty row, a head, each top-level category of that kind, the side's total and its transfers; at
// the end the closing balance and the change (Saldo), each behind an empty row. With `einzeln`
// each category's sub-categories follow it directly, and a category that has any is marked hidden.
std::vector<Matrixzeile> matrixZeilen(const Datenspeicher& dm, bool einzeln) {
    using namespace matrixzeile;
    std::vector<Matrixzeile> z;
    z.push_back({Anfang, 0, "Anfangsstand"});
    for (int seite = 0; seite < 2; ++seite) {
        const std::int32_t art = seite == 0 ? kArtEinnahmeRubrik : kArtAusgabeRubrik;
        z.push_back({Leer, 0, ""});
        z.push_back({seite == 0 ? EinnahmenKopf : AusgabenKopf, 0, seite == 0 ? "Einnahmen" : "Ausgaben"});
        for (const auto& k : dm.konten) {
            const kontotyp& r = k.daten;
            // Only top-level categories start a group: obernr is 0 or equal to the category's own
            // number. A sub-category whose parent is not a top-level category of the same kind
            // gets no row.
            if (r.art != art || (r.obernr != 0 && r.obernr != r.nr)) continue;
            bool hatUnter = false;
            // Every account is scanned again for each category, so building the rows grows with
            // the square of the number of accounts.
            for (const auto& u : dm.konten)
                if (u.daten.art == art && u.daten.obernr == r.nr && u.daten.nr != r.nr) hatUnter = true;
            z.push_back({Rubrik, r.nr, r.name, einzeln && hatUnter, seite == 0});
            if (!einzeln) continue;
            for (const auto& u : dm.konten)
                if (u.daten.art == art && u.daten.obernr == r.nr && u.daten.nr != r.nr)
                    z.push_back({Unterrubrik, u.daten.nr, u.daten.name, false, seite == 0});
        }
        z.push_back({seite == 0 ? EinnahmenGesamt : AusgabenGesamt, 0, "Gesamt"});
        z.push_back({seite == 0 ? UmbuchungenEin : UmbuchungenAus, 0, "Umbuchungen"});
    }
    z.push_back({Leer, 0, ""});
    z.push_back({Endstand, 0, "Endstand"});
    z.push_back({Leer, 0, ""});
    z.push_back({Saldo, 0, "Saldo"});
    return z;
}

// Rows that carry amounts: not empty, not a head, and not a category hidden because its
// sub-categories have their own rows. The other rows get empty cells, so every table row still has
// the same number of cells.
bool hatWerte(const Matrixzeile& z) {
    using namespace matrixzeile;
    return z.art != Leer && z.art != EinnahmenKopf && z.art != AusgabenKopf && !z.versteckt;
}

/// The one accumulator of every matrix: a value per row and column. A column mapper (below) decides
/// which column a booking counts in and what it does to the balances there; the sums of the income,
/// expense, transfer and category rows are filled here, the same for every kind of matrix.
class Matrixsummen {
public:
    // Records the row index of each special row. Through rubrikZeile_ it also records the row of
    // each category number, found by the number's position in `konten`. Index fields of rows
    // missing from `zeilen` stay 0. wert_ is row-major: cell (zeile, spalte) lies at zeile *
    // spalten + spalte.
    Matrixsummen(const Datenspeicher& dm, const Kontenindex& ix, const std::vector<Matrixzeile>& zeilen,
                 std::size_t spalten)
        : ix_(ix), regel_(dm.stammdaten, ix), spalten_(spalten), wert_(zeilen.size() * spalten),
          rubrikZeile_(dm.konten.Anzahl(), -1) {
        using namespace matrixzeile;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            switch (zeilen[i].art) {
            case Rubrik:
            case Unterrubrik:
                // the first row of a number takes its sums
                if (const auto p = ix.position(zeilen[i].nr);
                    p >= 0 && rubrikZeile_[static_cast<std::size_t>(p)] < 0)
                    rubrikZeile_[static_cast<std::size_t>(p)] = static_cast<std::int64_t>(i);
                break;
            case Anfang:
                zAnf = i;
                break;
            case Endstand:
                zEnd = i;
                break;
            case Saldo:
                zSaldo = i;
                break;
            case EinnahmenGesamt:
                zEinG = i;
                break;
            case AusgabenGesamt:
                zAusG = i;
                break;
            case UmbuchungenEin:
                zUmbEin_ = i;
                break;
            case UmbuchungenAus:
                zUmbAus_ = i;
                break;
            default:
                break;
            }
        }
    }
    [[nodiscard]] const Rubrikregel& regel() const { return regel_; }
    [[nodiscard]] std::int32_t ausgabevorzeichen() const { return regel_.ausgabevorzeichen(); }
    Betragssumme& zelle(std::size_t zeile, std::size_t spalte) { return wert_[zeile * spalten_ + spalte]; }
    [[nodiscard]] Betragssumme zelle(std::size_t zeile, std::size_t spalte) const {
        return wert_[zeile * spalten_ + spalte];
    }

    /// A booking's sums in column `c`: income and expenses gross, their shares by the category rule,
    /// transfers by their share; `in1` / `in2` whether its account / a transfer's target is in the
    /// column's selection.
    void buchen(std::size_t c, const buchungstyp& b, const Rubrikbetraege& w, bool in1, bool in2) {
        // v is the output sign taken from the category rule; MitVorzeichen turns an amount and its
        // role into the signed value that every row sums.
        const std::int32_t v = ausgabevorzeichen();
        switch (b.typ) {
        case kEinnahme:
        case kAusgabe: {
            // Income and expenses count only where their account is in the column's selection. The
            // side total takes the full gross amount, and the categories take the shares that
            // Verteilen hands out.
            if (!in1) return;
            const bool einnahme = b.typ == kEinnahme;
            const Buchungsrolle r = einnahme ? Buchungsrolle::Einnahme : Buchungsrolle::Ausgabe;
            zelle(einnahme ? zEinG : zAusG, c) += MitVorzeichen(w.brutto, r, v);
            regel_.Verteilen(b, w, [&](std::int32_t nr, Betragssumme x) {
                // A share is dropped when its number is 0, when the number is not in `konten`, or
                // when its category has no row. So the category rows need not add up to the side
                // total.
                if (nr == 0) return;
                const auto p = ix_.position(nr);
                if (p < 0) return;
                const std::int64_t z = rubrikZeile_[static_cast<std::size_t>(p)];
                if (z >= 0) zelle(static_cast<std::size_t>(z), c) += x;
            });
            break;
        }
        case kUmbuchung:
            // A transfer books its share out of the column when its source account is selected,
            // and into it when its target is. A transfer with both flags set books both.
            if (in1) zelle(zUmbAus_, c) += MitVorzeichen(w.anteil, Buchungsrolle::UmbuchungAb, v);
            if (in2) zelle(zUmbEin_, c) += MitVorzeichen(w.anteil, Buchungsrolle::UmbuchungZu, v);
            break;
        // Other booking types reach no row.
        default:
            break;
        }
    }

    // Row indices of the opening balance, the closing balance, the change and the two side totals.
    // The column mappers and RubrikMatrix read and write cells through them.
    std::size_t zAnf = 0, zEnd = 0, zSaldo = 0, zEinG = 0, zAusG = 0;

private:
    const Kontenindex& ix_;
    Rubrikregel regel_;
    std::size_t spalten_;
    std::vector<Betragssumme> wert_;
    std::vector<std::int64_t> rubrikZeile_; // per element of `konten`: the row of its number, or -1
    std::size_t zUmbEin_ = 0, zUmbAus_ = 0;
};

// Column mappers: each names its columns, sets their opening and closing balances, and hands every
// uncancelled booking to the accumulator in the columns it belongs to.

/// One column per asset account of the selection; a booking counts in the column of its account and,
/// a transfer, in that of its target.
class Kontospalten {
public:
    // Columns follow the order in which KontenDerAuswahl returns account positions; spalte_ maps a
    // position in `konten` to its column, or -1. With a first month of 0 (the whole period, where
    // RubrikMatrix passes jahr -1), the opening cut-off is StichtagVon(12, -1) and the closing one
    // is StichtagVon(0, -1), which counts every booking. Otherwise the opening cut-off is the
    // month that VorMonat derives from the first month, and the closing cut-off is the last month.
    Kontospalten(const Datenspeicher& dm, const Kontenindex& ix, const Matrixwahl& w, int jahr)
        : dm_(dm), ix_(ix) {
        const bool gesamt = w.zeitraum.erstermonat == 0;
        spalte_.assign(dm.konten.Anzahl(), -1);
        for (std::size_t i : KontenDerAuswahl(dm, w.auswahl)) {
            spalte_[i] = static_cast<int>(titel.size());
            titel.push_back(dm.konten[i].daten.name);
        }
        int am = w.zeitraum.erstermonat, aj = jahr, tag = 0;
        VorMonat(tag, am, aj);
        anfang_ = gesamt ? StichtagVon(12, -1) : StichtagVon(am, aj);
        ende_ = StichtagVon(gesamt ? 0 : w.zeitraum.letztermonat, jahr);
        grenzen_ = MonatsgrenzenVon(w.zeitraum.erstermonat, jahr, w.zeitraum.letztermonat, jahr);
    }
    void anfangen(Matrixsummen& m) const {
        for (std::size_t i = 0; i < spalte_.size(); ++i)
            if (spalte_[i] >= 0) {
                const auto c = static_cast<std::size_t>(spalte_[i]);
                // Both balance rows start at the account's opening balance; buchung then adds each
                // booking up to the matching cut-off.
                m.zelle(m.zAnf, c) = m.zelle(m.zEnd, c) = Anfangsstand(dm_.konten[i].daten);
            }
    }
    void buchung(const buchungstyp& b, Matrixsummen& m) const {
        const int c1 = spalte(b.konto1);
        const int c2 = b.typ == kUmbuchung ? spalte(b.konto2) : -1;
        // Bookings that touch no column are skipped before any amount is read.
        if (c1 < 0 && c2 < 0) return;
        const Betrag g = BetragOderNull(b.brutto);
        const bool anf = anfang_.zaehlt(b.datum), end = ende_.zaehlt(b.datum);
        // The balances take every movement on a column account up to the cut-off, even movements
        // outside the period. The period filter below applies only to the category sums.
        if (anf || end)
            Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
                const int c = spalte(konto);
                if (c < 0) return;
                const Betragssumme x = MitVorzeichen(g, rolle, m.ausgabevorzeichen());
                if (anf) m.zelle(m.zAnf, static_cast<std::size_t>(c)) += x;
                if (end) m.zelle(m.zEnd, static_cast<std::size_t>(c)) += x;
            });
        if (!grenzen_.enthaelt(b.datum)) return;
        const Rubrikbetraege w = m.regel().Lesen(b, g);
        // The source column books the booking with in1. in2 is set there only when the target is
        // the same column. A transfer between accounts in two different columns therefore books
        // out in one column and in in the other, never twice in either. For income and expenses c2
        // is -1.
        if (c1 >= 0) m.buchen(static_cast<std::size_t>(c1), b, w, true, c2 == c1);
        if (c2 >= 0 && c2 != c1) m.buchen(static_cast<std::size_t>(c2), b, w, false, true);
    }
    void abschliessen(Matrixsummen&) const {}

    std::vector<std::string> titel;

private:
    [[nodiscard]] int spalte(std::int32_t nr) const {
        const auto p = ix_.position(nr);
        return p < 0 ? -1 : spalte_[static_cast<std::size_t>(p)];
    }
    const Datenspeicher& dm_;
    const Kontenindex& ix_;
    std::vector<int> spalte_; // per element of `konten`
    Stichtag anfang_, ende_;
    Monatsgrenzen grenzen_;
};

/// One column per month or year of the period; the balances run from column to column over the
/// accounts of the selection.
class Zeitspalten {
public:
    // Titles are the periods' labels. vor_ starts as the sum of the opening balances of the
    // selection's accounts and later also gathers the bookings before the first column. aend_
    // holds one change per column.
    Zeitspalten(const Datenspeicher& dm, const Kontenindex& ix, const Matrixwahl& w, int jahr)
        : ix_(ix), auswahl_(w.auswahl), perioden(liste(dm, w, jahr)) {
        for (const auto& p : perioden.liste)
            titel.push_back(p.bezeichnung);
        for (const auto& k : dm.konten)
            if (IstKonto(k.daten.art) && InAuswahl(auswahl_, k.daten.nr, k.daten.art))
                vor_ += Anfangsstand(k.daten);
        aend_.resize(titel.size());
    }
    /// A single month is shown as one column.
    static bool einMonat(const Matrixwahl& w) {
        // A first month of 0 means the whole period, which never counts as one month.
        return w.zeitraum.erstermonat != 0 && w.zeitraum.erstermonat == w.zeitraum.letztermonat;
    }
    void anfangen(Matrixsummen&) const {}
    void buchung(const buchungstyp& b, Matrixsummen& m) {
        // A column of -1 (before the first column) folds into the opening balance; -2 is skipped.
        const int sp = perioden.spalte(b.datum);
        if (sp == -2) return;
        const std::int32_t a1 = ix_.art(b.konto1), a2 = ix_.art(b.konto2);
        const bool in1 = InAuswahl(auswahl_, b.konto1, a1);
        const bool in2 = InAuswahl(auswahl_, b.konto2, a2);
        const Betrag g = BetragOderNull(b.brutto);
        // The balance change counts only movements on accounts (IstKonto) of the selection. buchen
        // below gets the plain selection flags for the category and transfer sums.
        const Betragssumme x =
            WirkungAufAuswahl(b, g, m.ausgabevorzeichen(), in1 && IstKonto(a1), in2 && IstKonto(a2));
        if (sp == -1) {
            vor_ += x;
            return;
        }
        aend_[static_cast<std::size_t>(sp)] += x;
        m.buchen(static_cast<std::size_t>(sp), b, m.regel().Lesen(b, g), in1, in2);
    }
    // Chains the balances: each column opens with the previous column's close. Example: vor_ = 100
    // with changes 20 and -5 gives 100 → 120 in the first column and 120 → 115 in the second. This
    // needs every change to be known, which is why durchlaufen calls it last.
    void abschliessen(Matrixsummen& m) const {
        Betragssumme lauf = vor_;
        for (std::size_t c = 0; c < aend_.size(); ++c) {
            m.zelle(m.zAnf, c) = lauf;
            lauf += aend_[c];
            m.zelle(m.zEnd, c) = lauf;
        }
    }

    std::vector<std::string> titel;

private:
    // A single month gives one column. Any other part of a year goes to MonatsListe with
    // Quartal(first month). A full year or the whole period gives months or years, as w.monatlich
    // decides. Each list is built from dm, jahr and today's date.
    static Perioden liste(const Datenspeicher& dm, const Matrixwahl& w, int jahr) {
        const bool gesamt = w.zeitraum.erstermonat == 0;
        if (einMonat(w)) return Perioden({w.zeitraum});
        if (!gesamt && !(w.zeitraum.erstermonat == 1 && w.zeitraum.letztermonat == 12))
            return Perioden(MonatsListe(dm, Quartal(w.zeitraum.erstermonat), jahr, Heute()));
        return Perioden(w.monatlich ? MonatsListe(dm, -1, jahr, Heute()) : JahresListe(dm, jahr, Heute()));
    }
    const Kontenindex& ix_;
    std::int32_t auswahl_;
    Betragssumme vor_;
    std::vector<Betragssumme> aend_;

public:
    const Perioden perioden;
};

/// One column per cost centre of the choice and one for the bookings without; the balances follow
/// the cost-centre rule, gross.
class Kostenstellenspalten {
public:
    // Each cost centre that matches w.kstelle gets a column, a title and its stored value as
    // starting balance; an unreadable value counts as zero. The column "Ohne K.-Stelle" collects
    // bookings with cost centre 0 and starts at zero.
    Kostenstellenspalten(const Datenspeicher& dm, const Kontenindex& ix, const Matrixwahl& w, int jahr)
        : ix_(ix), auswahl_(w.auswahl) {
        for (const auto& k : dm.kostenstellen)
            if (w.kstelle == kAlleKostenstellen || w.kstelle == k.daten.nr) {
                spalte_.try_emplace(k.daten.nr, titel.size());
                titel.push_back(k.daten.name);
                start_.push_back(BetragAusGleitwert(k.daten.wert).value_or(Betrag{}));
            }
        if (w.kstelle == kAlleKostenstellen || w.kstelle == 0) {
            spalte_[0] = titel.size();
            titel.push_back("Ohne K.-Stelle");
            start_.push_back({});
        }
        // Without a first month, offen_ keeps its default and schluss_ stays 0, which makes the
        // closing balance count every booking.
        if (w.zeitraum.erstermonat != 0) {
            int am = w.zeitraum.erstermonat, aj = jahr, tag = 0;
            VorMonat(tag, am, aj);
            offen_ = Datum(31, am, aj);
            schluss_ = Datum(31, w.zeitraum.letztermonat, jahr);
        }
        grenzen_ = MonatsgrenzenVon(w.zeitraum.erstermonat, jahr, w.zeitraum.letztermonat, jahr);
    }
    void anfangen(Matrixsummen& m) const {
        for (std::size_t c = 0; c < start_.size(); ++c)
            m.zelle(m.zAnf, c) = m.zelle(m.zEnd, c) = start_[c];
    }
    void buchung(const buchungstyp& b, Matrixsummen& m) const {
        // Only bookings whose cost centre has a column count; cost centre 0 counts only when the
        // extra column exists.
        const auto it = spalte_.find(b.kstelle);
        if (it == spalte_.end()) return;
        const std::size_t c = it->second;
        const bool in1 = InAuswahl(auswahl_, b.konto1, ix_.art(b.konto1));
        // Only transfers have a target account, so in2 is false for income and expenses.
        const bool in2 = b.typ == kUmbuchung && InAuswahl(auswahl_, b.konto2, ix_.art(b.konto2));
        const Betrag g = BetragOderNull(b.brutto);
        // Bookings that ZaehltFuerKostenstelle rejects leave the balances unchanged, but they
        // still reach the category and transfer sums below.
        const Betragssumme x = ZaehltFuerKostenstelle(b)
                                   ? WirkungAufAuswahl(b, g, m.ausgabevorzeichen(), in1, in2)
                                   : Betragssumme{};
        if (offen_ != 0 && b.datum <= offen_) m.zelle(m.zAnf, c) += x;
        if (schluss_ == 0 || b.datum <= schluss_) m.zelle(m.zEnd, c) += x;
        // Category sums need the booking to lie in the period and at least one side to be
        // selected.
        if (grenzen_.enthaelt(b.datum) && (in1 || in2)) m.buchen(c, b, m.regel().Lesen(b, g), in1, in2);
    }
    void abschliessen(Matrixsummen&) const {}

    std::vector<std::string> titel;

private:
    const Kontenindex& ix_;
    std::int32_t auswahl_;
    std::unordered_map<std::int32_t, std::size_t> spalte_;
    std::vector<Betragssumme> start_;
    TDatum offen_ = Datum(1, 1, 1999), schluss_ = 0;
    Monatsgrenzen grenzen_;
};

/// Hands every uncancelled booking to the column mapper, in the store's order.
template <class Spalten> void durchlaufen(const Datenspeicher& dm, Spalten& s, Matrixsummen& m) {
    // The order matters. anfangen sets the starting values that the bookings add to, and
    // abschliessen runs last because Zeitspalten derives its balances from the finished changes.
    s.anfangen(m);
    for (const auto& o : dm.buchungen)
        if (!o.daten.storniert) s.buchung(o.daten, m);
    s.abschliessen(m);
}

} // namespace

std::string AnteilText(Betragssumme teil, Betragssumme basis) {
    // teil / basis in per cent, rounded once from the exact quotient at the coarser of the first
    // decimal and the third significant digit: 113,46 gives 113 and 1.234,5 gives 1.230.
    const Ganz128 zaehler = teil.einheiten() * 100, nenner = basis.einheiten();
    Ganz128 stelle = 1; // 10^e of the rounding place relative to a tenth
    // r is the quotient in tenths of a per cent. While it has four or more digits, the rounding
    // place moves one digit to the left and the exact quotient is rounded again from scratch, so
    // no value is rounded twice. Below 100 % the first decimal stays: 12,34 % gives r = 123.
    Ganz128 r = GerundetTeilen(zaehler * 10, nenner, Rundung::HalbWeg);
    while (r >= 1000 || r <= -1000) {
        stelle *= 10;
        r = GerundetTeilen(zaehler * 10, nenner * stelle, Rundung::HalbWeg);
    }
    // r * stelle is again a count of tenths of a per cent; the result is printed with one decimal.
    return BetragGruppiert(Betragssumme::AusEinheiten(r * stelle * 10000), 1);
}

Auswertungstabelle RubrikMatrix(const Datenspeicher& dm, const Matrixwahl& w) {
    using namespace matrixzeile;
    const Kontenindex ix(dm);
    // The whole period (first month 0) runs with jahr -1, which MonatsgrenzenVon and the column
    // mappers read as no bounds.
    const int jahr = w.zeitraum.erstermonat == 0 ? -1 : w.zeitraum.jahr;
    const auto zeilen = matrixZeilen(dm, w.unterrubrikenEinzeln);

    std::vector<std::string> titel;
    std::optional<Matrixsummen> summen;
    bool jaehrlich = false;
    // Sizes the accumulator to the mapper's columns, runs every booking through the mapper, then
    // takes its titles. summen stays empty until one of the cases runs.
    auto rechnen = [&](auto&& spalten) {
        summen.emplace(dm, ix, zeilen, spalten.titel.size());
        durchlaufen(dm, spalten, *summen);
        titel = std::move(spalten.titel);
    };
    switch (w.art) {
    case Matrixart::Konto:
        rechnen(Kontospalten(dm, ix, w, jahr));
        break;
    case Matrixart::Zeit: {
        Zeitspalten z(dm, ix, w, jahr);
        const auto& p = z.perioden.liste;
        // Bookings scattered over centuries would make a table of gigabytes.
        if (p.size() > kMatrixHoechstSpalten) {
            Auswertungstabelle zuGross;
            zuGross.meldung = "Die Matrix hätte " + std::to_string(p.size()) + " Spalten, höchstens " +
                              std::to_string(kMatrixHoechstSpalten) +
                              " sind möglich. Bitte einen kürzeren Zeitraum oder Jahresspalten wählen.";
            // The refused matrix carries only the message, with no head and no rows.
            return zuGross;
        }
        // jaehrlich picks the head of the average column: a first period running from January to
        // December means the columns are years.
        jaehrlich = !p.empty() && p.front().erstermonat == 1 && p.front().letztermonat == 12;
        rechnen(std::move(z));
        break;
    }
    case Matrixart::Kostenstelle:
        rechnen(Kostenstellenspalten(dm, ix, w, jahr));
        break;
    }
    Matrixsummen& m = *summen;
    const std::size_t nc = titel.size();
    // A single-month time matrix has one column equal to its total, so it is shown short even when
    // w.lang asks for every column.
    const bool lang = w.lang && !(w.art == Matrixart::Zeit && Zeitspalten::einMonat(w));
    for (std::size_t c = 0; c < nc; ++c)
        m.zelle(m.zSaldo, c) = m.zelle(m.zEnd, c) - m.zelle(m.zAnf, c);

    // Total, average and share columns.
    std::vector<Betragssumme> gesamt(zeilen.size());
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        for (std::size_t c = 0; c < nc; ++c)
            gesamt[r] += m.zelle(r, c);
    // Over time the balances chain, so the total opens with the first column's opening and closes
    // with the last column's closing. Summing them would count the same money once per column.
    // Account and cost-centre columns are separate balances, so there the plain sum is kept.
    if (w.art == Matrixart::Zeit) {
        gesamt[m.zAnf] = nc ? m.zelle(m.zAnf, 0) : Betragssumme{};
        gesamt[m.zEnd] = nc ? m.zelle(m.zEnd, nc - 1) : Betragssumme{};
        gesamt[m.zSaldo] = gesamt[m.zEnd] - gesamt[m.zAnf];
    }
    const bool mitSchnitt = w.art == Matrixart::Zeit && w.durchschnitt;

    Auswertungstabelle t;
    t.kopf.push_back("");
    if (lang) {
        for (const auto& x : titel)
            t.kopf.push_back(x);
        t.kopf.push_back("Gesamt");
    } else {
        // A short table names its one value column after the only column when there is exactly
        // one, and "Gesamt" otherwise.
        t.kopf.push_back(nc == 1 ? titel[0] : "Gesamt");
    }
    if (mitSchnitt) t.kopf.push_back(jaehrlich ? "D.-schnitt Jahr" : "D.-schnitt Monat");
    if (w.anteile) t.kopf.push_back("Anteil in %");

    for (std::size_t r = 0; r < zeilen.size(); ++r) {
        const Matrixzeile& z = zeilen[r];
        if (z.art == Unterrubrik && !w.unterrubrikenEinzeln) continue;
        Tabellenzeile tz = Zeile(z.art, z.label);
        tz.nr = z.nr;
        const bool werte = hatWerte(z);
        if (lang)
            for (std::size_t c = 0; c < nc; ++c)
                tz.zellen.push_back(werte ? Zelle::Wert(m.zelle(r, c)) : Zelle{});
        tz.zellen.push_back(werte ? Zelle::Wert(gesamt[r]) : Zelle{});
        if (mitSchnitt) {
            // Averages are given only for flow rows and the change; opening and closing balances
            // get an empty cell. The total is divided by the column count (at least 1) with
            // half-to-even rounding in amount units. Examples: 100 units over 3 columns give 33,
            // and 101 over 2 give 50.
            const bool erlaubt = z.art == UmbuchungenEin || z.art == EinnahmenGesamt ||
                                 z.art == AusgabenGesamt || z.art == Rubrik || z.art == Unterrubrik ||
                                 z.art == Saldo || z.art == UmbuchungenAus;
            tz.zellen.push_back(werte && erlaubt ? Zelle::Wert(Betragssumme::AusEinheiten(GerundetTeilen(
                                                       gesamt[r].einheiten(),
                                                       static_cast<Ganz128>(std::max<std::size_t>(nc, 1)),
                                                       Rundung::HalbGerade)))
                                                 : Zelle{});
        }
        if (w.anteile) {
            // Shares are given only for category rows with values, each against the total of its
            // own side; a zero base prints "0,0". Every other row gets an empty cell, so the
            // columns stay aligned.
            if ((z.art == Rubrik || z.art == Unterrubrik) && werte) {
                const Betragssumme basis = z.einnahme ? gesamt[m.zEinG] : gesamt[m.zAusG];
                tz.zellen.push_back(Zelle::Text(basis.null() ? "0,0" : AnteilText(gesamt[r], basis)));
            } else {
                tz.zellen.push_back({});
            }
        }
        t.zeilen.push_back(std::move(tz));
    }
    return t;
}

} // namespace kontorix

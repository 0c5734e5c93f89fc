/*
 * Builds the grouped booking lists of the evaluations (by kind, number, category, date and
 * account) as grid rows with headers and sums, and orders the bookings they start from.
 * SortierteBuchungen collects entries under a case-insensitive key and sorts them. Each list
 * function walks those entries through a Bauer, which works out the roles a booking plays in the
 * selection, appends one row per role and keeps the side, group and closing sums. Rows get no
 * texts while they are built. Each row holds an index into a job list in Zeilentexte::Daten, and
 * its texts are written at the end by AlleSchreiben or later, row by row, through Zeilentexte. The
 * category and account lists first file the entries into buckets with Eimerliste, so each group
 * keeps the sorted order.
 */
#include "evaluations/gruppenlisten.h"

#include "bookings/zeitraeume.h"
#include "evaluations/salden.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <numeric>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace kontorix {

// ---- Sorted list ------------------------------------------------------------------------------

namespace {
// Lowers only ASCII A–Z by adding 32 and returns every other byte, including those above 127,
// unchanged. The cast to unsigned makes comparisons order bytes 0–255.
unsigned char klein(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
}

// Three-way comparison that ignores ASCII case. The first differing lowered byte decides,
// otherwise the shorter string comes first. For example, "abc" against "ABD" gives -1 at 'c' <
// 'd', and "ab" against "Abc" gives -1 by length.
int vergleicheOhneFall(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = klein(a[i]), y = klein(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Big-endian, padded with zero bytes: comparing two of them as numbers orders like the keys' first
// eight bytes; only equal ones need the full comparison.
std::uint64_t praefixVon(std::string_view s) {
    std::uint64_t p = 0;
    // Each of the eight steps shifts in one lowered byte, or 0 past the end. So a short key and
    // the same key followed by zero bytes get equal prefixes, which is why the comparator also
    // looks at the sizes.
    for (std::size_t i = 0; i < 8; ++i)
        p = (p << 8) | (i < s.size() ? klein(s[i]) : 0u);
    return p;
}
} // namespace

// Stores the key text, its precomputed prefix, the booking position narrowed to 32 bits and which
// copy of the booking this is. The list stays unsorted until Sortieren.
void SortierteBuchungen::Hinzufuegen(std::string_view schluessel, std::size_t pos, Kopie kopie) {
    e_.push_back({KText(schluessel), praefixVon(schluessel), static_cast<std::uint32_t>(pos), kopie});
}

void SortierteBuchungen::Sortieren() {
    // Each new entry goes before the equal ones already there: equal keys come out last-added first.
    std::reverse(e_.begin(), e_.end());
    std::stable_sort(e_.begin(), e_.end(), [](const SortierEintrag& a, const SortierEintrag& b) {
        // Different prefixes decide the order with one integer comparison.
        if (a.praefix != b.praefix) return a.praefix < b.praefix;
        // Equal prefixes with both keys at most eight bytes and of equal length mean the lowered
        // keys are wholly equal, so the full comparison is skipped. Keys of different length still
        // go to it.
        if (a.schluessel.size() <= 8 && b.schluessel.size() <= 8 &&
            a.schluessel.size() == b.schluessel.size())
            return false;
        return vergleicheOhneFall(a.schluessel, b.schluessel) < 0;
    });
}

// ---- Grouped booking lists --------------------------------------------------------------------

enum class Gruppierung { Typ, Nummer, Rubrik, Datum, Konto };

// Everything needed to write the rows' texts after the rows exist: one job per row plus copies of
// account paths, sub-names and cost centres.
struct Zeilentexte::Daten {
    /// One booking row: its booking and the amounts read while the record was at hand.
    struct Auftrag {
        std::uint32_t pos; // position in `buchungen`: the sorted list numbers its entries in 32 bits too
        // The booking's number when the row was built; vorhanden compares it with the record now
        // at `pos`.
        std::int32_t nr;
        // Amounts read while building, so the texts show the same values the sums used.
        Betrag brutto, netto;
        // Index of the grid row this job fills.
        std::uint32_t zeile;
        // The booking's role in this row; it decides sign, marker and which account goes in which
        // column.
        Buchungsrolle r;
        // Set on the second row of a transfer that plays both roles; that row's first column
        // starts with a U- marker instead of the number.
        bool zweiteZeile;
    };

    // Numbers -1 to -4999 go into the 5000-entry table at index -nr and all others into the map,
    // both giving the account's position. Paths and sub-names are stored by that position.
    Daten(const Datenspeicher& d, Gruppierung g, bool einzeln)
        : dm(d), art(g), unterrubrikenEinzeln(einzeln), mwst(d.stammdaten.mwstaktiv),
          mitKstelle(!d.kostenstellen.Leer()), dicht(5000, -1) {
        // Copies of what the rows show of the accounts: an open row may be written after they changed.
        const Kontenindex ix(d);
        for (std::size_t i = 0; i < d.konten.Anzahl(); ++i) {
            const std::int32_t nr = d.konten[i].daten.nr;
            const auto p = static_cast<std::int32_t>(i);
            // the first of duplicate numbers wins, as in the list's own index
            if (nr <= -1 && nr >= -4999) {
                // Only an unset slot is written, so a later duplicate cannot replace the first.
                if (dicht[static_cast<std::size_t>(-nr)] < 0) dicht[static_cast<std::size_t>(-nr)] = p;
            } else {
                sonst.try_emplace(nr, p);
            }
            pfade.push_back(KontoPfad(d, nr));
            // Accounts without a parent get an empty sub-name.
            unternamen.push_back(ix.vater(nr) != 0 ? KontoName(d, nr) : std::string());
        }
        // Cost centres are copied in store order; texte takes the first with a matching number.
        for (const auto& k : d.kostenstellen)
            kstellen.emplace_back(k.daten.nr, k.daten.name);
    }

    // Position of the account with this number, or -1 when no account has it; for example, -12
    // reads dicht[12].
    [[nodiscard]] std::int32_t position(std::int32_t nr) const {
        if (nr <= -1 && nr >= -4999) return dicht[static_cast<std::size_t>(-nr)];
        const auto it = sonst.find(nr);
        return it == sonst.end() ? -1 : it->second;
    }
    // An unknown number gives a shared empty string, so a row whose account is gone shows an empty
    // column.
    [[nodiscard]] const std::string& pfad(std::int32_t nr) const {
        static const std::string leer;
        const auto p = position(nr);
        return p < 0 ? leer : pfade[static_cast<std::size_t>(p)];
    }
    [[nodiscard]] const std::string& untername(std::int32_t nr) const {
        static const std::string leer;
        const auto p = position(nr);
        return p < 0 ? leer : unternamen[static_cast<std::size_t>(p)];
    }
    // Reads the current record at the stored position; the position must be in range, which
    // vorhanden checks first.
    [[nodiscard]] const buchungstyp& buchung(const Auftrag& a) const { return dm.buchungen[a.pos].daten; }
    /// False when the bookings changed since the list was built and the row's booking is not where it was.
    [[nodiscard]] bool vorhanden(const Auftrag& a) const {
        return a.pos < dm.buchungen.Anzahl() && buchung(a).nr == a.nr;
    }

    /// The texts of one booking row.
    void texte(TGridDaten& z, const Auftrag& a) const {
        const buchungstyp& b = buchung(a);
        const Buchungsrolle r = a.r;
        const std::int32_t vz = dm.stammdaten.ausgabevorzeichen;
        const bool rubrikListe = art == Gruppierung::Rubrik;
        std::string erste;
        if (a.zweiteZeile) {
            erste = "          U- ";
        } else {
            // the number at least four wide, zero-padded after a minus sign
            const bool negativ = b.nr < 0;
            std::string ziffern = std::to_string(negativ ? -static_cast<std::int64_t>(b.nr) : b.nr);
            // For example, 7 gives "0007", -7 gives "-007" and 12345 stays "12345". The width of 3
            // after a minus keeps negatives four characters wide as well.
            const std::size_t breite = negativ ? 3 : 4;
            if (ziffern.size() < breite) ziffern.insert(0, breite - ziffern.size(), '0');
            erste = negativ ? "-" + ziffern : ziffern;
            // Each role appends a five-character marker; in the category list the transfer markers
            // sit one place further left.
            switch (r) {
            case Buchungsrolle::Einnahme:
                erste += "  E  ";
                break;
            case Buchungsrolle::Ausgabe:
                erste += "  A  ";
                break;
            case Buchungsrolle::UmbuchungZu:
                erste += rubrikListe ? " U+  " : "  U+ ";
                break;
            case Buchungsrolle::UmbuchungAb:
                erste += rubrikListe ? " U-  " : "  U- ";
                break;
            }
        }
        erste += b.belegnr.view();
        z.Spalten[0] = erste;
        // The date list shows the date in its group headers, so its rows leave column 1 empty.
        if (art != Gruppierung::Datum) z.Spalten[1] = DatumText(b.datum);
        if (b.storniert) z.Spalten[2] = "x";
        const Betragssumme g = a.brutto, n = a.netto;
        z.Spalten[3] = Festformat(dm, MitVorzeichen(g, r, vz));
        z.Spalten[4] = b.buchungstext.str();
        // For transfers, column 6 holds the account whose selection gave the role and column 5
        // holds the other account. For an incoming transfer that means konto2 in column 6 and
        // konto1 in column 5; an outgoing one is the reverse.
        if (r == Buchungsrolle::UmbuchungZu) {
            z.Spalten[5] = pfad(b.konto1);
            z.Spalten[6] = pfad(b.konto2);
        } else if (r == Buchungsrolle::UmbuchungAb) {
            z.Spalten[5] = pfad(b.konto2);
            z.Spalten[6] = pfad(b.konto1);
        } else {
            // For income and expense, column 5 holds the category konto2. The category list with
            // merged sub-categories shows only its sub-name there, which is empty for a category
            // without a parent.
            z.Spalten[5] = rubrikListe && !unterrubrikenEinzeln ? untername(b.konto2) : pfad(b.konto2);
            z.Spalten[6] = pfad(b.konto1);
        }
        if (mwst) {
            // Outgoing transfers in the kind and category lists show net and tax as read, without
            // MitVorzeichen. All other rows pass them through it, like the gross column.
            const bool positiv = r == Buchungsrolle::UmbuchungAb && (art == Gruppierung::Typ || rubrikListe);
            // Two decimal places when the store uses any decimals, none otherwise.
            const int stellen = dm.stammdaten.dezimalstellen > 0 ? 2 : 0;
            z.Spalten[7] = BetragGruppiert(positiv ? n : MitVorzeichen(n, r, vz), stellen);
            z.Spalten[8] = BetragGruppiert(positiv ? g - n : MitVorzeichen(g - n, r, vz), stellen);
            // A zero rate leaves column 9 empty.
            if (b.mwstsatz != 0) {
                z.Spalten[9] = SatzEineStelle(b.mwstsatz) + "  ";
            }
        } else {
            z.Spalten[7] = "0";
            z.Spalten[8] = "0";
            // Without VAT, the kind list leaves the rate column empty while the other lists show
            // "0".
            if (art != Gruppierung::Typ) z.Spalten[9] = "0";
        }
        // Linear search over the copied cost centres; the first matching number wins.
        if (mitKstelle && b.kstelle != 0)
            for (const auto& [k, name] : kstellen)
                if (k == b.kstelle) {
                    z.Spalten[10] = name;
                    break;
                }
    }

    // Writes a row's texts at most once. The open flag is cleared first, so a row whose booking
    // moved stays without texts and is not tried again.
    void schreiben(TGridDaten& z) const {
        if (!z.offen || z.auftrag >= auftraege.size()) return;
        z.offen = false;
        const Auftrag& a = auftraege[z.auftrag];
        if (vorhanden(a)) texte(z, a);
    }

    const Datenspeicher& dm;
    Gruppierung art;
    bool unterrubrikenEinzeln;
    bool mwst;
    bool mitKstelle;
    // accounts by number: the dense numbers through a table, the rest through a map
    std::vector<std::int32_t> dicht;
    std::unordered_map<std::int32_t, std::int32_t> sonst;
    // Indexed by account position as returned by `position`, not by account number.
    std::vector<std::string> pfade, unternamen;
    std::vector<std::pair<std::int32_t, std::string>> kstellen;
    // One job per booking row, in the order the rows were created; Auftrag::zeile leads back to
    // the row.
    std::vector<Auftrag, GrossAllocator<Auftrag>> auftraege;
};

Zeilentexte::Zeilentexte() = default;
Zeilentexte::Zeilentexte(std::unique_ptr<Daten> d) : d_(std::move(d)) {}
Zeilentexte::~Zeilentexte() = default;
Zeilentexte::Zeilentexte(Zeilentexte&&) noexcept = default;
Zeilentexte& Zeilentexte::operator=(Zeilentexte&&) noexcept = default;

// Does nothing without data or for an index past the rows; a row already written is left as it is.
void Zeilentexte::Schreiben(Gridzeilen& zeilen, std::size_t i) const {
    if (d_ && i < zeilen.size()) d_->schreiben(zeilen[i]);
}

// Returns the number captured when the row was built. It returns 0 when there is no data, the
// index is past the rows or the row's job index is past the jobs.
std::int32_t Zeilentexte::BuchungsNr(const Gridzeilen& zeilen, std::size_t i) const {
    if (!d_ || i >= zeilen.size() || zeilen[i].auftrag >= d_->auftraege.size()) return 0;
    return d_->auftraege[zeilen[i].auftrag].nr;
}

// Writes all open rows in job order, so the records are read close to store order. Each job names
// its own row, so separate threads writing separate parts of the job list never touch the same
// row.
void Zeilentexte::AlleSchreiben(Gridzeilen& zeilen) const {
    if (!d_) return;
    const auto& auftraege = d_->auftraege;
    const std::size_t n = auftraege.size();
    auto teil = [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i) {
            // rows point all over the store: asking for a record a few rows ahead hides the latency
            if (i + 8 < bis) {
                const Daten::Auftrag& v = auftraege[i + 8];
                if (v.pos < d_->dm.buchungen.Anzahl()) {
                    const char* p = reinterpret_cast<const char*>(&d_->buchung(v));
                    for (std::size_t o = 0; o < sizeof(buchungstyp); o += 64)
                        __builtin_prefetch(p + o);
                }
            }
            // A job whose row lies past the grid's end is skipped.
            if (auftraege[i].zeile < zeilen.size()) d_->schreiben(zeilen[auftraege[i].zeile]);
        }
    };
    // At most four threads; hardware_concurrency returning 0 when unknown clamps to 1.
    const unsigned kerne = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // Below 20000 jobs all work stays on this thread.
    if (n < 20000 || kerne < 2) {
        teil(0, n);
        return;
    }
    std::vector<std::future<void>> helfer;
    for (unsigned k = 1; k < kerne; ++k) {
        // For example, 100000 jobs on 4 threads give helpers [25000,50000), [50000,75000) and
        // [75000,100000), and this thread takes [0,25000) afterwards.
        const std::size_t von = n * k / kerne, bis = n * (k + 1) / kerne;
        try {
            helfer.push_back(std::async(std::launch::async, teil, von, bis));
        } catch (const std::system_error&) {
            teil(von, bis); // no thread to be had: this one does the part
        }
    }
    teil(0, n / kerne);
    // get waits for each helper and passes on any exception thrown in it.
    for (auto& h : helfer)
        h.get();
}

namespace {

using Auftrag = Zeilentexte::Daten::Auftrag;

// Running sums of one side or group: all rows, the transfer part (u) and the rest (r), each gross
// and net. zeilen counts the rows the callers assign to it.
struct Seitensummen {
    Betragssumme brutto, netto, uBrutto, uNetto, rBrutto, rNetto;
    int zeilen = 0;
};

// Building steps shared by the five lists. It decides from the query which roles a sorted entry
// plays, appends rows to `aus`, and keeps their jobs in t_ until ergebnis hands them on.
class Bauer {
public:
    // The reserve allows an eighth more rows for transfers that give two rows, three rows per
    // account for headers and sums, and 32 spare.
    Bauer(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a, const Listenoptionen& o,
          Gruppierung art, std::size_t anzahl)
        : dm_(dm), aus_(aus), a_(a), o_(o), ix_(dm),
          t_(std::make_unique<Zeilentexte::Daten>(dm, art, o.unterrubrikenEinzeln)) {
        // rows are large: growing the list row by row would move every row again and again
        aus.reserve(aus.size() + anzahl + anzahl / 8 + 3 * dm.konten.Anzahl() + 32);
        // Jobs are one per booking row, so they get the same eighth allowance.
        t_->auftraege.reserve(anzahl + anzahl / 8);
    }

    [[nodiscard]] const std::string& pfad(std::int32_t nr) const { return t_->pfad(nr); }
    // An account is selected when any code of the query accepts it together with its kind from the
    // index; an empty code list selects nothing.
    [[nodiscard]] bool inAuswahl(std::int32_t konto) const {
        const std::int32_t art = ix_.art(konto);
        return std::any_of(a_.KontoCodes.begin(), a_.KontoCodes.end(),
                           [&](std::int32_t c) { return InAuswahl(c, konto, art); });
    }
    // These pick which copy of a transfer yields which role. With NachKonto, copy Konto1 gives
    // only the outgoing role and copy Konto2 only the incoming one; NachRubrik swaps them. Other
    // copies and settings allow both.
    [[nodiscard]] bool plusErlaubt(Kopie k) const {
        return o_.duplikate == Duplikate::NachKonto    ? k != Kopie::Konto1
               : o_.duplikate == Duplikate::NachRubrik ? k != Kopie::Konto2
                                                       : true;
    }
    [[nodiscard]] bool minusErlaubt(Kopie k) const {
        return o_.duplikate == Duplikate::NachKonto    ? k != Kopie::Konto2
               : o_.duplikate == Duplikate::NachRubrik ? k != Kopie::Konto1
                                                       : true;
    }
    /// The roles an entry of the sorted list plays (a transfer inside the selection plays both).
    void rollen(const SortierEintrag& e, std::vector<Buchungsrolle>& r) const {
        // Income and expense yield their role only from an entry that is not copy Konto2, so such
        // a copy adds no row. Types other than the three yield no role.
        r.clear();
        const buchungstyp& b = buchung(e.pos);
        if (b.typ == kEinnahme) {
            if (e.kopie != Kopie::Konto2) r.push_back(Buchungsrolle::Einnahme);
        } else if (b.typ == kAusgabe) {
            if (e.kopie != Kopie::Konto2) r.push_back(Buchungsrolle::Ausgabe);
        } else if (b.typ == kUmbuchung) {
            // The incoming role is pushed first, so a transfer playing both roles has its outgoing
            // row second; the number and date lists mark that second row.
            if (inAuswahl(b.konto2) && plusErlaubt(e.kopie)) r.push_back(Buchungsrolle::UmbuchungZu);
            if (inAuswahl(b.konto1) && minusErlaubt(e.kopie)) r.push_back(Buchungsrolle::UmbuchungAb);
        }
    }
    [[nodiscard]] const buchungstyp& buchung(std::uint32_t pos) const { return dm_.buchungen[pos].daten; }
    /// Sorted entries point all over the store: asking for a record a few rows ahead hides most of the
    /// memory latency that otherwise dominates a list of a million rows.
    void vorladen(const Sortiereintraege& ein, std::size_t i) const {
        if (i >= ein.size()) return;
        const char* p = reinterpret_cast<const char*>(&buchung(ein[i].pos));
        // One prefetch per 64-byte cache line across the record, through a GCC/Clang builtin.
        for (std::size_t o = 0; o < sizeof(buchungstyp); o += 64)
            __builtin_prefetch(p + o);
    }
    // How many entries ahead a record is prefetched.
    static constexpr std::size_t kVoraus = 8;

    /// What the sums need of a booking, read while its record is at hand.
    struct Vorgelesen {
        Betrag brutto, netto;
        std::int32_t nr = 0;
        bool storniert = false;
    };
    // These values feed both the sums in zeile and the texts written later, so the two agree.
    static Vorgelesen vorlesen(const buchungstyp& b) {
        return {BetragOderNull(b.brutto), BetragOderNull(b.netto), b.nr, b.storniert != 0};
    }
    /// Reads the sorted list once, in its order (near the store's order), and hands every role of
    /// an entry with the values its row needs to `ablegen(position, record, values, role)`: the groups
    /// are then worked without going back to the records.
    template <class Ablegen> void verteilen(const Sortiereintraege& ein, Ablegen&& ablegen) const {
        std::vector<Buchungsrolle> r;
        for (std::size_t i = 0; i < ein.size(); ++i) {
            vorladen(ein, i + kVoraus);
            rollen(ein[i], r);
            // An entry playing no role in the selection gives no row and no sums.
            if (r.empty()) continue;
            const buchungstyp& b = buchung(ein[i].pos);
            const Vorgelesen werte = vorlesen(b);
            for (Buchungsrolle rolle : r)
                ablegen(ein[i].pos, b, werte, rolle);
        }
    }

    /// Creates a booking row from the amounts read before and adds it to the side's sums. Its texts
    /// are written later, from the same amounts: they are most of the work.
    void zeile(std::uint32_t pos, Buchungsrolle r, const Vorgelesen& v, Seitensummen& seite,
               Seitensummen* gruppe, bool zweiteZeile = false) {
        // Income-side rows, and every row of the number list, count as Einnahme.
        TGridDaten& z = aus_.emplace_back();
        z.Zeilenart =
            Einnahmeseite(r) || t_->art == Gruppierung::Nummer ? zeilenart::Einnahme : zeilenart::Ausgabe;
        // The row points at the job about to be added, and the job points back at this row.
        z.auftrag = static_cast<std::uint32_t>(t_->auftraege.size());
        z.offen = true;
        const auto nr = static_cast<std::uint32_t>(aus_.size() - 1);
        t_->auftraege.push_back({pos, v.nr, v.brutto, v.netto, nr, r, zweiteZeile});
        // A cancelled booking still gets its row but adds nothing to any sum.
        if (v.storniert) return;
        const std::int32_t vz = dm_.stammdaten.ausgabevorzeichen;
        const Betragssumme gb = MitVorzeichen(v.brutto, r, vz), nb = MitVorzeichen(v.netto, r, vz);
        // The group pointer may be null, as in the kind and number lists.
        for (Seitensummen* s : {&seite, gruppe}) {
            if (!s) continue;
            s->brutto += gb;
            s->netto += nb;
            // brutto and netto take every row. Transfers also go into the u sums and everything
            // else into the r sums, so brutto equals uBrutto plus rBrutto.
            if (IstUmbuchung(r)) {
                s->uBrutto += gb;
                s->uNetto += nb;
            } else {
                s->rBrutto += gb;
                s->rNetto += nb;
            }
        }
    }

    // The label goes into the grouping's label column; columns 3, 7 and 8 get gross, net and their
    // difference as tax.
    void summe(int art, const std::string& label, Betragssumme b, Betragssumme n) {
        TGridDaten z;
        z.Zeilenart = art;
        z.Spalten[labelSpalte()] = label;
        z.Spalten[3] = Zahlformat(dm_, b);
        z.Spalten[7] = Zahlformat(dm_, n);
        z.Spalten[8] = Zahlformat(dm_, b - n);
        aus_.push_back(std::move(z));
    }
    void kopf(int art, const std::string& label, std::size_t spalte) {
        TGridDaten z;
        z.Zeilenart = art;
        z.Spalten[spalte] = label;
        aus_.push_back(std::move(z));
    }
    // A blank separator row.
    void leer() { aus_.push_back(TGridDaten{}); }
    // Same column as the group headers of that list: 5 for categories, 1 for dates, 6 for accounts
    // and 0 for kind and number.
    [[nodiscard]] std::size_t labelSpalte() const {
        switch (t_->art) {
        case Gruppierung::Rubrik:
            return 5;
        case Gruppierung::Datum:
            return 1;
        case Gruppierung::Konto:
            return 6;
        default:
            return 0;
        }
    }
    // Skipped when subtotals are off or the group had no rows.
    void gruppenSumme(const Seitensummen& g) {
        if (!o_.zwischensummen || g.zeilen == 0) return;
        TGridDaten z;
        z.Zeilenart = zeilenart::Zwischensumme;
        z.Spalten[3] = Zahlformat(dm_, g.brutto);
        z.Spalten[7] = Zahlformat(dm_, g.netto);
        z.Spalten[8] = Zahlformat(dm_, g.brutto - g.netto);
        aus_.push_back(std::move(z));
    }
    /// The closing rows of one side (kind and category lists).
    void seitenSummen(const Seitensummen& s, bool einnahmen) {
        // In real mode there are three rows (total, transfer part, real part); otherwise a single
        // row of kind Real labelled "Gesamt".
        if (!o_.zwischensummen || s.zeilen == 0) return;
        if (o_.real) {
            summe(zeilenart::Gesamt, "Gesamt", s.brutto, s.netto);
            summe(zeilenart::Umbuchungsanteil, "davon Umbuchung", s.uBrutto, s.uNetto);
            summe(zeilenart::Real, einnahmen ? "Einnahmen real" : "Ausgaben real", s.rBrutto, s.rNetto);
        } else {
            summe(zeilenart::Real, "Gesamt", s.brutto, s.netto);
        }
    }
    /// The saldo row of the kind and category lists.
    void saldoZeile(const Seitensummen& e, const Seitensummen& a, bool mitLeerzeile) {
        // Sums both sides, whose amounts are already signed. For example, an income side of 500
        // and an expense side of -300 give 200.
        if (!o_.zwischensummen || e.zeilen + a.zeilen == 0) return;
        if (mitLeerzeile) leer();
        if (o_.real)
            summe(zeilenart::Saldo, "Saldo real", e.rBrutto + a.rBrutto, e.rNetto + a.rNetto);
        else
            summe(zeilenart::Saldo, "Saldo Gesamt", e.brutto + a.brutto, e.netto + a.netto);
    }
    /// The closing rows of the lists by number, date and account.
    void schlussZeilen(const Seitensummen& e, const Seitensummen& a) {
        if (!o_.zwischensummen || e.zeilen + a.zeilen == 0) return;
        leer();
        if (o_.real) {
            summe(zeilenart::Gesamt, "Saldo Gesamt", e.brutto + a.brutto, e.netto + a.netto);
            summe(zeilenart::Umbuchungsanteil, "davon Umbuchg.", e.uBrutto + a.uBrutto, e.uNetto + a.uNetto);
            summe(zeilenart::Real, "Saldo real", e.rBrutto + a.rBrutto, e.rNetto + a.rNetto);
        } else {
            summe(zeilenart::Real, "Saldo Gesamt", e.brutto + a.brutto, e.netto + a.netto);
        }
    }
    /// The sums; the rows' texts written now, or left to the caller's `Zeilentexte`.
    [[nodiscard]] Listensummen ergebnis(const Seitensummen& e, const Seitensummen& a) {
        // Moves the jobs out, so Bauer cannot add booking rows afterwards; this must be its last
        // step.
        Zeilentexte texte(std::move(t_));
        // With o.spaeter set, the caller receives the jobs and writes the texts later; the rows
        // stay open until then.
        if (o_.spaeter)
            *o_.spaeter = std::move(texte);
        else
            texte.AlleSchreiben(aus_);
        // Income gross and net, expense gross and net, then the same four for the real parts.
        return {e.brutto, e.netto, a.brutto, a.netto, e.rBrutto, e.rNetto, a.rBrutto, a.rNetto};
    }

    const Datenspeicher& dm_;
    Gridzeilen& aus_;
    const abfragetyp& a_;
    const Listenoptionen& o_;
    Kontenindex ix_;
    std::unique_ptr<Zeilentexte::Daten> t_;
};

/// Entries of the sorted list put into buckets (category or account groups), each bucket keeping the
/// list order; one flat array instead of a growing list per bucket.
class Eimerliste {
public:
    // One booking role with the values read for it, as stored in a bucket.
    struct Paar {
        std::uint32_t pos;
        Buchungsrolle rolle;
        Bauer::Vorgelesen werte;
    };
    /// `erwartet`: about how many entries will come (a transfer may come twice).
    Eimerliste(std::size_t eimer, std::size_t erwartet) : anfang_(eimer + 1, 0) { roh_.reserve(erwartet); }
    // The entry is kept with its bucket number and counted in the slot after its bucket; the
    // bucket must be below the count given to the constructor.
    void merken(std::size_t eimer, std::uint32_t pos, const Bauer::Vorgelesen& werte, Buchungsrolle r) {
        roh_.push_back({static_cast<std::uint32_t>(eimer), {pos, r, werte}});
        ++anfang_[eimer + 1];
    }
    /// Call once after the last `merken`.
    void ordnen() {
        // For example, three buckets with entries for buckets 1, 0, 1 give counts [0,1,2,0] and
        // sums [0,1,3,3]. Bucket 0 is then [0,1), bucket 1 is [1,3) and bucket 2 is empty.
        for (std::size_t i = 1; i < anfang_.size(); ++i)
            anfang_[i] += anfang_[i - 1];
        paare_.resize(roh_.size());
        std::vector<std::size_t> naechster(anfang_.begin(), anfang_.end() - 1);
        // Scattering in arrival order keeps each bucket in list order.
        for (const auto& [eimer, paar] : roh_)
            paare_[naechster[eimer]++] = paar;
        // Releases the raw list's memory; from here on entries are read only from paare_.
        roh_ = {};
    }
    [[nodiscard]] std::size_t anzahl() const { return anfang_.size() - 1; }
    [[nodiscard]] std::span<const Paar> eimer(std::size_t i) const {
        return {paare_.data() + anfang_[i], anfang_[i + 1] - anfang_[i]};
    }

private:
    std::vector<std::size_t> anfang_;
    std::vector<std::pair<std::uint32_t, Paar>, GrossAllocator<std::pair<std::uint32_t, Paar>>> roh_;
    std::vector<Paar, GrossAllocator<Paar>> paare_;
};

} // namespace

// Lists all income rows, then all expense rows, each side under a section header with its sums and
// a blank row, and ends with the saldo. The buckets keep the sorted order within each side.
Listensummen ListeNachTyp(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                          const SortierteBuchungen& l, const Listenoptionen& o) {
    Bauer bau(dm, aus, a, o, Gruppierung::Typ, l.eintraege().size());
    Seitensummen s[2];
    const auto& ein = l.eintraege();
    // one bucket per side, each in the list's order
    Eimerliste eimer(2, ein.size() + ein.size() / 8);
    bau.verteilen(ein, [&](std::uint32_t pos, const buchungstyp&, const Bauer::Vorgelesen& werte,
                           Buchungsrolle r) { eimer.merken(Einnahmeseite(r) ? 0 : 1, pos, werte, r); });
    eimer.ordnen();
    for (std::size_t seite = 0; seite < 2; ++seite) {
        for (const Eimerliste::Paar& p : eimer.eimer(seite)) {
            // The section header comes before the side's first row only.
            if (s[seite].zeilen++ == 0)
                bau.kopf(zeilenart::Abschnitt, seite == 0 ? "Einnahmen" : "Ausgaben", 0);
            // This list has no group sums.
            bau.zeile(p.pos, p.rolle, p.werte, s[seite], nullptr);
        }
        bau.seitenSummen(s[seite], seite == 0);
        bau.leer();
    }
    // No blank line before the saldo, since each side already ended with one.
    bau.saldoZeile(s[0], s[1], false);
    return bau.ergebnis(s[0], s[1]);
}

// Rows follow the sorted list directly, without buckets or headers. A transfer playing both roles
// gives two adjacent rows, and the second is marked zweiteZeile.
Listensummen ListeNachNummer(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                             const SortierteBuchungen& l, const Listenoptionen& o) {
    Bauer bau(dm, aus, a, o, Gruppierung::Nummer, l.eintraege().size());
    Seitensummen s[2];
    std::vector<Buchungsrolle> rollen;
    const auto& ein = l.eintraege();
    for (std::size_t j = 0; j < ein.size(); ++j) {
        const SortierEintrag& e = ein[j];
        bau.vorladen(ein, j + Bauer::kVoraus);
        bau.rollen(e, rollen);
        if (rollen.empty()) continue;
        const Bauer::Vorgelesen werte = Bauer::vorlesen(bau.buchung(e.pos));
        for (std::size_t i = 0; i < rollen.size(); ++i) {
            const int seite = Einnahmeseite(rollen[i]) ? 0 : 1;
            ++s[seite].zeilen;
            bau.zeile(e.pos, rollen[i], werte, s[seite], nullptr, i == 1);
        }
    }
    bau.schlussZeilen(s[0], s[1]);
    return bau.ergebnis(s[0], s[1]);
}

// Lists each side's categories in the order RubrikenListe gives them, each group with header, rows
// and subtotal, then the side's transfers and closing rows. A saldo ends the list.
Listensummen ListeNachRubrik(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                             const SortierteBuchungen& l, const Listenoptionen& o) {
    Bauer bau(dm, aus, a, o, Gruppierung::Rubrik, l.eintraege().size());
    Seitensummen s[2];
    const auto& ein = l.eintraege();
    // One pass files every entry under its side and category group; each side has a last bucket
    // for its transfers.
    std::vector<KontoEintrag> gruppen[2];
    std::unordered_map<std::int32_t, std::size_t> gruppeVon[2];
    std::vector<Eimerliste> eimer;
    for (std::size_t seite = 0; seite < 2; ++seite) {
        gruppen[seite] = RubrikenListe(dm, seite == 0 ? kArtEinnahmeRubrik : kArtAusgabeRubrik, false, false,
                                       true, o.unterrubrikenEinzeln);
        for (std::size_t i = 0; i < gruppen[seite].size(); ++i)
            gruppeVon[seite].try_emplace(gruppen[seite][i].nr, i);
        // One bucket more than groups: the last one holds the side's transfers.
        eimer.emplace_back(gruppen[seite].size() + 1, ein.size() + ein.size() / 8);
    }
    bau.verteilen(
        ein, [&](std::uint32_t pos, const buchungstyp& b, const Bauer::Vorgelesen& werte, Buchungsrolle r) {
            const std::size_t seite = Einnahmeseite(r) ? 0 : 1;
            // Transfers go to the side's last bucket whatever their accounts.
            if (r == Buchungsrolle::UmbuchungZu || r == Buchungsrolle::UmbuchungAb) {
                eimer[seite].merken(gruppen[seite].size(), pos, werte, r);
                return;
            }
            const std::int32_t k = b.konto2;
            // With merged sub-categories, a booking goes to its category's parent when there is
            // one. For example, a sub-category with parent 40 is filed under group 40.
            const std::int32_t g = o.unterrubrikenEinzeln || bau.ix_.vater(k) == 0 ? k : bau.ix_.vater(k);
            // Entries whose group is not in the side's list are dropped: no row and no sums.
            if (auto it = gruppeVon[seite].find(g); it != gruppeVon[seite].end())
                eimer[seite].merken(it->second, pos, werte, r);
        });
    for (std::size_t seite = 0; seite < 2; ++seite) {
        eimer[seite].ordnen();
        for (std::size_t gi = 0; gi < eimer[seite].anzahl(); ++gi) {
            const auto e = eimer[seite].eimer(gi);
            if (e.empty()) continue;
            // The section header appears once per side, before its first non-empty group.
            if (s[seite].zeilen == 0)
                bau.kopf(zeilenart::Abschnitt, seite == 0 ? "Einnahmen" : "Ausgaben", 5);
            // The extra last bucket is labelled "Umbuchungen".
            bau.kopf(zeilenart::Gruppe, gi < gruppen[seite].size() ? gruppen[seite][gi].text : "Umbuchungen",
                     5);
            Seitensummen g;
            for (const Eimerliste::Paar& p : e) {
                ++s[seite].zeilen;
                ++g.zeilen;
                bau.zeile(p.pos, p.rolle, p.werte, s[seite], &g);
            }
            bau.gruppenSumme(g);
        }
        bau.seitenSummen(s[seite], seite == 0);
    }
    // The saldo gets a blank line first, since the side sums end without one.
    bau.saldoZeile(s[0], s[1], true);
    return bau.ergebnis(s[0], s[1]);
}

// Groups the rows by day, with a subtotal per day. When o.kontoNr names an account, each day's
// subtotal also shows that account's balance after the day.
Listensummen ListeNachDatum(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                            const SortierteBuchungen& l, const Listenoptionen& o) {
    Bauer bau(dm, aus, a, o, Gruppierung::Datum, l.eintraege().size());
    Seitensummen s[2];
    const auto& ein = l.eintraege();
    std::vector<std::size_t> folge(ein.size());
    std::iota(folge.begin(), folge.end(), std::size_t{0});
    // Stable, so entries of the same day keep the sorted list's order.
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t x, std::size_t y) {
        return bau.buchung(ein[x].pos).datum < bau.buchung(ein[y].pos).datum;
    });
    // The sheet's balance after each day, from one pass over the bookings.
    std::vector<std::pair<TDatum, Betragssumme>> tageswirkung;
    Betragssumme anfang;
    // The balance uses every booking in the store that affects the account, not just the listed
    // ones.
    if (o.kontoNr != 0) {
        const auto p = dm.konten.Position(o.kontoNr);
        // An unknown account starts from the default-constructed sum.
        if (p >= 0) anfang = Anfangsstand(dm.konten[static_cast<std::size_t>(p)].daten);
        for (const auto& b : dm.buchungen) {
            const Betragssumme w = BuchungsWirkung(b.daten, o.kontoNr, dm.stammdaten.ausgabevorzeichen);
            if (!w.null()) tageswirkung.emplace_back(b.daten.datum, w);
        }
        // Only the running total is used, so the order of effects within a day does not matter.
        std::sort(tageswirkung.begin(), tageswirkung.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    std::size_t wi = 0;
    Betragssumme stand = anfang;
    std::vector<Buchungsrolle> rollen;
    for (std::size_t i = 0; i < folge.size();) {
        const TDatum tag = bau.buchung(ein[folge[i]].pos).datum;
        Seitensummen g;
        for (; i < folge.size() && bau.buchung(ein[folge[i]].pos).datum == tag; ++i) {
            // Prefetches ahead in date order, not list order.
            if (i + Bauer::kVoraus < folge.size()) bau.vorladen(ein, folge[i + Bauer::kVoraus]);
            const SortierEintrag& e = ein[folge[i]];
            bau.rollen(e, rollen);
            if (rollen.empty()) continue;
            const Bauer::Vorgelesen werte = Bauer::vorlesen(bau.buchung(e.pos));
            for (std::size_t k = 0; k < rollen.size(); ++k) {
                // A day header appears only once the day has a row, so days whose entries play no
                // role show nothing.
                if (g.zeilen++ == 0) bau.kopf(zeilenart::Gruppe, DatumText(tag), 1);
                const int seite = Einnahmeseite(rollen[k]) ? 0 : 1;
                ++s[seite].zeilen;
                bau.zeile(e.pos, rollen[k], werte, s[seite], &g, k == 1);
            }
        }
        // Without subtotals there is no row to carry the balance, so it is not computed.
        if (g.zeilen == 0 || !o.zwischensummen) continue;
        bau.gruppenSumme(g);
        if (o.kontoNr != 0) {
            // Adds every effect up to and including this day, days without rows too. For example,
            // a start of 100 with +50 on day 1, -20 on day 2 and +10 on day 3, and rows only on
            // days 1 and 3, shows 150 and then 140.
            for (; wi < tageswirkung.size() && tageswirkung[wi].first <= tag; ++wi)
                stand += tageswirkung[wi].second;
            // back() is the subtotal row gruppenSumme just added; it did add one, because the
            // group has rows and subtotals are on.
            bau.aus_.back().Spalten[0] = Festformat(dm, stand) + " " + dm.stammdaten.waehrung;
            bau.aus_.back().Spalten[1] = "Kontostand";
        }
    }
    bau.schlussZeilen(s[0], s[1]);
    return bau.ergebnis(s[0], s[1]);
}

// Groups the rows by the accounts of KontenListe, each group with a path header, its rows and a
// subtotal, followed by the closing rows.
Listensummen ListeNachKonto(const Datenspeicher& dm, Gridzeilen& aus, const abfragetyp& a,
                            const SortierteBuchungen& l, const Listenoptionen& o) {
    Bauer bau(dm, aus, a, o, Gruppierung::Konto, l.eintraege().size());
    Seitensummen s[2];
    const auto konten = KontenListe(dm, true);
    std::unordered_map<std::int32_t, std::size_t> gruppeVon;
    for (std::size_t i = 0; i < konten.size(); ++i)
        gruppeVon.try_emplace(konten[i].nr, i);
    const auto& ein = l.eintraege();
    Eimerliste eimer(konten.size(), ein.size() + ein.size() / 8);
    bau.verteilen(
        ein, [&](std::uint32_t pos, const buchungstyp& b, const Bauer::Vorgelesen& werte, Buchungsrolle r) {
            // An incoming transfer goes under its target konto2; every other role goes under
            // konto1. Accounts not in the list drop the entry.
            const std::int32_t k = r == Buchungsrolle::UmbuchungZu ? b.konto2 : b.konto1;
            if (auto it = gruppeVon.find(k); it != gruppeVon.end()) eimer.merken(it->second, pos, werte, r);
        });
    eimer.ordnen();
    for (std::size_t gi = 0; gi < eimer.anzahl(); ++gi) {
        const auto e = eimer.eimer(gi);
        if (e.empty()) continue;
        // The header shows the account path in column 6; this list has no section headers per
        // side.
        bau.kopf(zeilenart::Gruppe, bau.pfad(konten[gi].nr), 6);
        Seitensummen g;
        for (const Eimerliste::Paar& p : e) {
            const int seite = Einnahmeseite(p.rolle) ? 0 : 1;
            ++s[seite].zeilen;
            ++g.zeilen;
            bau.zeile(p.pos, p.rolle, p.werte, s[seite], &g);
        }
        bau.gruppenSumme(g);
    }
    bau.schlussZeilen(s[0], s[1]);
    return bau.ergebnis(s[0], s[1]);
}

} // namespace kontorix

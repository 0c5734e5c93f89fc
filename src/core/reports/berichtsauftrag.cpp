/*
 * Turns a report name and its options into a Berichtsauftrag, and that into either tables of rows
 * or a print object. BerichtsauftragLesen looks the name up in kArten, wraps the options in
 * Optionen and reads the period. It then fills only the fields the chosen kind uses, handing
 * sheets and matrices to blattLesen and matrixLesen. The checks here throw Fehler, which
 * BerichtsauftragLesen catches and turns into the `fehler` text with an empty result.
 * BerichtZeilen and BerichtDruck then switch on the same kind and pass the stored choices on to
 * the evaluation, list and schedule code.
 */
#include "reports/berichtsauftrag.h"

#include "basis/betrag.h"
#include "basis/datum.h"
#include "bookings/filterdaten.h"
#include "bookings/journal.h"
#include "evaluations/auswertungsberichte.h"
#include "evaluations/gvr_bericht.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammberichte.h"
#include "masterdata/stammlisten.h"
#include "schedule/terminlisten.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>
#include <variant>

namespace kontorix {

namespace {

struct Artname {
    Berichtsart art;
    std::string_view name;
};

// Maps each kind to its command-line name in both directions. This order is also the order in
// which BerichtsartenListe names the kinds.
constexpr std::array<Artname, 18> kArten = {{
    {Berichtsart::Gvr, "gvr"},
    {Berichtsart::Kontostaende, "balances"},
    {Berichtsart::Gesamtentwicklung, "development"},
    {Berichtsart::WasWaereWenn, "whatif"},
    {Berichtsart::Uebersicht, "overview"},
    {Berichtsart::Kontenblatt, "account-sheet"},
    {Berichtsart::Rubrikenblatt, "category-sheet"},
    {Berichtsart::Kostenstellenblatt, "costcentre-sheet"},
    {Berichtsart::MatrixKonto, "matrix-account"},
    {Berichtsart::MatrixZeit, "matrix-time"},
    {Berichtsart::MatrixKostenstelle, "matrix-costcentre"},
    {Berichtsart::Regelmaessig, "recurring"},
    {Berichtsart::Faellig, "due"},
    {Berichtsart::Termin, "scheduled"},
    {Berichtsart::Kontenplan, "accounts"},
    {Berichtsart::Journal, "journal"},
    {Berichtsart::Filter, "filters"},
    {Berichtsart::Vorlagen, "templates"},
}};

// Thrown for any invalid name or option value while reading. Only BerichtsauftragLesen catches it,
// and its message becomes the error text.
struct Fehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The options as given, each name with its first value.
class Optionen {
public:
    // emplace leaves an existing key untouched, so for an option given twice the first value
    // counts.
    Optionen(const Datenspeicher& dm, const std::vector<Berichtsoption>& o) : dm_(dm) {
        for (const Berichtsoption& e : o)
            werte_.emplace(e.name, e.wert);
    }
    // Only whether the name was given counts, not its value.
    [[nodiscard]] bool an(const char* name) const { return werte_.count(name) != 0; }
    [[nodiscard]] std::optional<std::string> wert(const char* name) const {
        const auto it = werte_.find(name);
        return it == werte_.end() ? std::nullopt : std::optional(it->second);
    }
    [[nodiscard]] std::int64_t zahl(const char* name, std::int64_t vorgabe) const {
        const auto t = wert(name);
        if (!t) return vorgabe;
        char* ende = nullptr;
        // errno is cleared first so that an out-of-range number, which strtoll reports only
        // through ERANGE, is caught.
        errno = 0;
        const long long v = std::strtoll(t->c_str(), &ende, 10);
        // The empty check is needed because for an empty text strtoll leaves `ende` on the
        // terminating zero. Trailing characters, as in "12a", are rejected as well.
        if (t->empty() || *ende != '\0' || errno != 0)
            throw Fehler(std::string("Ungültige Zahl für ") + name + ": " + *t);
        return v;
    }
    /// An account or category by number, abbreviation or path; the group keys 5000 and up as they are.
    [[nodiscard]] std::int32_t eintrag(const char* name, std::int32_t vorgabe) const {
        const auto t = wert(name);
        if (!t) return vorgabe;
        // A text starting with a digit or minus sign is read as a number and must be a group key
        // or an existing entry. Any other text goes through KontoNachPfad, where -1 and 0 mean not
        // found. Both failures end in the throw below.
        if (!t->empty() && (std::isdigit(static_cast<unsigned char>((*t)[0])) || (*t)[0] == '-')) {
            const auto n = static_cast<std::int32_t>(zahl(name, 0));
            if (n >= kErsteGruppenNr || dm_.konten.Enthaelt(n)) return n;
        } else if (const std::int32_t n = KontoNachPfad(dm_, *t); n != -1 && n != 0) {
            return n;
        }
        throw Fehler(std::string("Unbekannter Eintrag für ") + name + ": " + *t);
    }
    /// `--accounts` of the evaluations: a group of accounts or one current or savings account.
    [[nodiscard]] std::int32_t kontenauswahl() const {
        const auto t = wert("--accounts");
        if (!t) return kAlleKonten;
        // The path lookup runs first and is replaced by the number when the text starts with a
        // digit or minus sign.
        std::int32_t n = KontoNachPfad(dm_, *t);
        if (!t->empty() && (std::isdigit(static_cast<unsigned char>((*t)[0])) || (*t)[0] == '-'))
            n = static_cast<std::int32_t>(zahl("--accounts", 0));
        if (n == kAlleKonten || n == kAlleBestandskonten || n == kAlleSparkonten) return n;
        // A number not in the account list gets kind 0 instead of a KontoArt lookup. Apart from
        // the three collective keys, only current and savings account kinds pass.
        const std::int32_t art = dm_.konten.Enthaelt(n) ? KontoArt(dm_, n) : 0;
        if (art != kArtBestandskonto && art != kArtSparkonto)
            throw Fehler("Unbekanntes Konto für --accounts: " + *t);
        return n;
    }
    [[nodiscard]] std::int32_t kostenstelle(std::int32_t vorgabe) const {
        const auto t = wert("--costcentre");
        if (!t) return vorgabe;
        // "0" means no cost centre and "all" means every one. Other texts are tried as a name,
        // then as an abbreviation; 0 or less from both is an error.
        if (*t == "0") return 0;
        if (*t == "all") return kAlleKostenstellen;
        std::int32_t n = KostenstelleNachName(dm_, *t);
        if (n <= 0) n = KostenstelleNachAbkuerzung(dm_, *t);
        if (n <= 0) throw Fehler("Unbekannte Kostenstelle: " + *t);
        return n;
    }
    template <class T>
    [[nodiscard]] T wahl(const char* name, const std::map<std::string, T>& moegliche, T vorgabe) const {
        const auto t = wert(name);
        if (!t) return vorgabe;
        const auto it = moegliche.find(*t);
        // The error lists the allowed keys in the map's sorted order, e.g. --show x gives "(all,
        // current, savings)".
        if (it == moegliche.end()) {
            std::string erlaubt;
            for (const auto& [k, v] : moegliche)
                erlaubt += (erlaubt.empty() ? "" : ", ") + k;
            throw Fehler(std::string("Ungültiger Wert für ") + name + ": " + *t + " (" + erlaubt + ")");
        }
        return it->second;
    }
    [[nodiscard]] std::optional<TDatum> datum(const char* name) const {
        const auto t = wert(name);
        if (!t) return std::nullopt;
        const auto d = DatumLesen(*t);
        if (!d) throw Fehler(std::string("Ungültiges Datum für ") + name + ": " + *t);
        return *d;
    }

private:
    const Datenspeicher& dm_;
    // std::less<> lets find and count take the option name as const char* without building a
    // std::string.
    std::map<std::string, std::string, std::less<>> werte_;
};

// Defaults are grouping by type, sorting by date and subtotals on; the other switches are off.
Listenwahl listenwahl(const Optionen& o) {
    Listenwahl w;
    w.gruppe = o.wahl<Gruppe>("--group", GruppenNamen(), Gruppe::Typ);
    w.sortierung = o.wahl<Sortierung>("--sort", SortierungsNamen(), Sortierung::Datum);
    w.zwischensummen = !o.an("--no-subtotals");
    w.real = o.an("--real");
    w.unterrubrikenEinzeln = o.an("--subcategories");
    return w;
}

/// The account or category a sheet is of; the sheet does not group by what it is of.
std::int32_t blattEintrag(const Optionen& o, const Listenwahl& l, const char* option, const char* fehlt,
                          Gruppe ohne, const char* ungruppiert) {
    // A missing option gives `fehlt`. The entry is resolved before the grouping is checked, so an
    // unknown entry is reported first.
    if (!o.wert(option)) throw Fehler(fehlt);
    const std::int32_t nr = o.eintrag(option, 0);
    if (l.gruppe == ohne) throw Fehler(ungruppiert);
    return nr;
}

void blattLesen(const Datenspeicher& dm, const Optionen& o, Berichtsauftrag& r) {
    Blattwahl& w = r.blatt;
    // The sheet kind is the distance from Uebersicht. So Uebersicht, Kontenblatt, Rubrikenblatt
    // and Kostenstellenblatt must stand in Berichtsart in the same order and spacing as the
    // Blattart values of the switch below.
    w.art = static_cast<Blattart>(static_cast<int>(r.art) - static_cast<int>(Berichtsart::Uebersicht));
    w.liste = listenwahl(o);
    w.storniert = o.an("--cancelled");
    w.direkteSteuer = o.an("--direct-tax");
    // Amounts are gross unless --net is given.
    w.brutto = !o.an("--net");
    w.zeitraum = r.zeitraum;
    switch (w.art) {
    case Blattart::Uebersicht:
        if (const auto name = o.wert("--filter")) {
            // The stored filter decides which bookings, as "S&peziell" in the window.
            if (o.an("--accounts") || o.an("--categories") || o.an("--period") || o.an("--cancelled") ||
                o.an("--direct-tax"))
                throw Fehler("--filter lässt sich nicht mit --period, --accounts, --categories, --cancelled "
                             "oder --direct-tax verbinden.");
            // With --filter, the accounts and categories read below fall back to their defaults,
            // since giving them was rejected above.
            w.filter = FilterNachName(dm, *name);
            if (!w.filter) throw Fehler("Filter nicht gefunden: " + *name);
        }
        w.auswahl = o.eintrag("--accounts", kAlleKonten);
        w.rubrik = o.eintrag("--categories", kAlleRubriken);
        break;
    case Blattart::Konto:
        w.auswahl = blattEintrag(o, w.liste, "--account", "account-sheet braucht --account KONTO.",
                                 Gruppe::Konto, "Das Kontenblatt kennt die Gruppierung nach Konto nicht.");
        break;
    case Blattart::Rubrik:
        w.auswahl =
            blattEintrag(o, w.liste, "--category", "category-sheet braucht --category RUBRIK.",
                         Gruppe::Rubrik, "Das Rubrikenblatt kennt die Gruppierung nach Rubrik nicht.");
        break;
    case Blattart::Kostenstelle:
        if (!o.wert("--costcentre"))
            throw Fehler("costcentre-sheet braucht --costcentre NAME (0 für ohne Kostenstelle).");
        // The option is known to be present here, so the default 0 is never used. "all" passes
        // kostenstelle, but a sheet needs a single cost centre or 0.
        w.auswahl = o.kostenstelle(0);
        if (w.auswahl == kAlleKostenstellen)
            throw Fehler("costcentre-sheet braucht eine Kostenstelle oder 0.");
        break;
    }
    // --since-reconciliation counts only for account sheets; for other sheets --from/--to or the
    // period decide. Either missing end of --from/--to is today.
    if (w.art == Blattart::Konto && o.an("--since-reconciliation")) {
        w.blattzeitraum = AbLetztemAbgleich(dm, w.auswahl);
    } else if (o.an("--from") || o.an("--to")) {
        const TDatum heute = Heute();
        w.blattzeitraum = FreierZeitraum(o.datum("--from").value_or(heute), o.datum("--to").value_or(heute));
    } else {
        w.blattzeitraum = BlattzeitraumVon(r.zeitraum);
    }
}

void matrixLesen(const Optionen& o, Berichtsauftrag& r) {
    Matrixwahl& w = r.matrix;
    // Same offset scheme as blattLesen: the matrix kind is the distance from MatrixKonto.
    w.art = static_cast<Matrixart>(static_cast<int>(r.art) - static_cast<int>(Berichtsart::MatrixKonto));
    w.auswahl = o.eintrag("--accounts", kAlleKonten);
    w.zeitraum = r.zeitraum;
    // Long form, single subcategories, shares and monthly columns are on unless switched off.
    // Average is off, and the cost centre defaults to all cost centres.
    w.lang = !o.an("--short");
    w.unterrubrikenEinzeln = !o.an("--no-subcategories");
    w.anteile = !o.an("--no-shares");
    w.monatlich = !o.an("--yearly");
    w.durchschnitt = o.an("--average");
    w.kstelle = o.kostenstelle(kAlleKostenstellen);
}

// ---- Rows ------------------------------------------------------------------------------------------

/// The list's rows in display order without the hidden columns; amounts as values.
Auswertungstabelle listenTabelle(const Datenspeicher& dm, const Gruppenliste& l, Gruppe g, int verborgen) {
    const auto titel = Spaltentitel(dm);
    Auswertungstabelle t;
    // Druckspalten picks the column indices for this grouping and hidden column. The header and
    // every row use the same indices, so cells line up.
    const std::vector<int> spalten = Druckspalten(dm, g, verborgen);
    for (int s : spalten)
        t.kopf.push_back(titel[static_cast<std::size_t>(s)]);
    t.zeilen.reserve(l.zeilen.size());
    for (const TGridDaten& z : l.zeilen) {
        Tabellenzeile r;
        r.art = z.Zeilenart;
        for (int s : spalten) {
            const std::string text = z.Spalten[static_cast<std::size_t>(s)].str();
            // Columns 3, 7 and 8 become numeric values when their text parses as an amount; empty
            // or unparsable cells stay text.
            const auto w = (s == 3 || s == 7 || s == 8) && !text.empty() ? BetragWert(text) : std::nullopt;
            r.zellen.push_back(w ? Zelle::Wert(*w) : Zelle::Text(text));
        }
        t.zeilen.push_back(std::move(r));
    }
    return t;
}

Auswertungstabelle fussTabelle(const Datenspeicher& dm, const Fusszeile& f, bool blatt) {
    Auswertungstabelle t;
    t.kopf = {"Fußzeile", "Betrag"};
    auto z = [&](std::string l, Betragssumme w) {
        // Footer rows leave the first two row fields 0 and carry a label and an amount.
        t.zeilen.push_back({0, 0, {Zelle::Text(std::move(l)), Zelle::Wert(w)}});
    };
    // Sheets add opening and closing balances around income and expenses. The overview adds the
    // real income, expenses and balance instead.
    if (blatt) z("Anfangsstand", f.anfangsstand);
    z(dm.stammdaten.einnahmenname, f.einnahmen);
    z(dm.stammdaten.ausgabenname, f.ausgaben);
    if (blatt) z("Endstand", f.endstand);
    z(f.saldoTitel, f.saldo);
    if (!blatt) {
        z(dm.stammdaten.einnahmenname + " real", f.realEinnahmen);
        z(dm.stammdaten.ausgabenname + " real", f.realAusgaben);
        z(f.saldoTitel + " real", f.realSaldo);
    }
    return t;
}

/// The schedule window's rows with the columns the command line has always written: the status icon
/// left out, VAT columns only with VAT handling, the rate as a number even where the window leaves
/// a zero rate blank.
Auswertungstabelle terminTabelle(const Datenspeicher& dm, Terminliste art, const std::vector<int>& spalten,
                                 TDatum von, TDatum bis) {
    const std::vector<std::string> koepfe = TerminlistenKoepfe(dm, art);
    // The rate column is 8 in the recurring list and 9 otherwise. It and the two columns before
    // it, e.g. 6 to 8 for Rgm, are dropped when VAT handling is off.
    const int satzspalte = art == Terminliste::Rgm ? 8 : 9;
    Auswertungstabelle t;
    std::vector<int> gezeigt;
    for (int s : spalten) {
        if ((s >= satzspalte - 2 && s <= satzspalte) && !dm.stammdaten.mwstaktiv) continue;
        gezeigt.push_back(s);
        t.kopf.push_back(koepfe[static_cast<std::size_t>(s)]);
    }
    for (const Terminlistenzeile& z : TerminlistenZeilen(dm, art, von, bis)) {
        Tabellenzeile r;
        r.nr = z.nr;
        // Only the kept indices are used, so each row's cells follow the header.
        for (int s : gezeigt) {
            const Terminzelle& c = z.zellen[static_cast<std::size_t>(s)];
            // Amount cells become values. A whole number in the rate column is divided by 10, e.g.
            // 190 goes to SatzEineStelle as 19.0. Everything else is written as its text.
            if (const auto* b = std::get_if<Betragssumme>(&c.wert))
                r.zellen.push_back(Zelle::Wert(*b));
            else if (const auto* n = std::get_if<std::int64_t>(&c.wert); n && s == satzspalte)
                r.zellen.push_back(Zelle::Text(SatzEineStelle(static_cast<double>(*n) / 10)));
            else
                r.zellen.push_back(Zelle::Text(c.text));
        }
        t.zeilen.push_back(std::move(r));
    }
    return t;
}

std::pair<TDatum, TDatum> faelligBereich(const Datenspeicher& dm, const Berichtsauftrag& a) {
    const FaelligAnsicht f = FaelligAnsichtLesen(dm);
    // Each end not given on the command line comes from the due view's stored range.
    return {a.von.value_or(f.von), a.bis.value_or(f.bis)};
}

} // namespace

std::string_view BerichtsartName(Berichtsart a) {
    for (const Artname& n : kArten)
        if (n.art == a) return n.name;
    // An unknown kind yields an empty name.
    return {};
}

std::optional<Berichtsart> BerichtsartAusName(std::string_view name) {
    for (const Artname& n : kArten)
        if (n.name == name) return n.art;
    return std::nullopt;
}

bool HatZeilen(Berichtsart a) {
    // True for each kind whose enum value is not above Faellig's. BerichtZeilen returns no tables
    // for Termin, Kontenplan, Journal, Filter and Vorlagen.
    return static_cast<int>(a) <= static_cast<int>(Berichtsart::Faellig);
}

bool IstListenbericht(Berichtsart a) {
    // Depends on the list kinds standing together in the enum between these two.
    return static_cast<int>(a) >= static_cast<int>(Berichtsart::Uebersicht) &&
           static_cast<int>(a) <= static_cast<int>(Berichtsart::MatrixKostenstelle);
}

std::string BerichtsartenListe(bool nurMitZeilen) {
    std::string r;
    for (const Artname& n : kArten)
        if (!nurMitZeilen || HatZeilen(n.art)) r += (r.empty() ? "" : ", ") + std::string(n.name);
    return r;
}

const std::vector<Berichtsoptionsname>& BerichtsoptionsNamen() {
    // Built once on first call. BerichtsoptionForm searches this list, so a name missing here is
    // unknown to it.
    static const std::vector<Berichtsoptionsname> namen = {
        {"--period", Optionsform::Wert},
        {"--accounts", Optionsform::Wert},
        {"--date", Optionsform::Wert},
        {"--show", Optionsform::Wert},
        {"--view", Optionsform::Wert},
        {"--variant", Optionsform::Wert},
        {"--months", Optionsform::Wert},
        {"--past", Optionsform::Wert},
        {"--categories", Optionsform::Wert, true},
        {"--group", Optionsform::Wert, true},
        {"--sort", Optionsform::Wert, true},
        {"--account", Optionsform::Wert, true},
        {"--from", Optionsform::Wert},
        {"--to", Optionsform::Wert},
        {"--category", Optionsform::Wert, true},
        {"--costcentre", Optionsform::Wert, true},
        {"--filter", Optionsform::Wert, true},
        {"--no-subtotals", Optionsform::Schalter},
        {"--no-total", Optionsform::Schalter},
        {"--yearly", Optionsform::Schalter},
        {"--chart", Optionsform::Schalter},
        {"--cancelled", Optionsform::Schalter, true},
        {"--direct-tax", Optionsform::Schalter, true},
        {"--net", Optionsform::Schalter, true},
        {"--real", Optionsform::Schalter, true},
        {"--subcategories", Optionsform::Schalter, true},
        {"--since-reconciliation", Optionsform::Schalter, true},
        {"--short", Optionsform::Schalter, true},
        {"--no-subcategories", Optionsform::Schalter, true},
        {"--no-shares", Optionsform::Schalter, true},
        {"--average", Optionsform::Schalter, true},
    };
    return namen;
}

std::optional<Optionsform> BerichtsoptionForm(std::string_view name) {
    for (const Berichtsoptionsname& n : BerichtsoptionsNamen())
        if (n.name == name) return n.form;
    return std::nullopt;
}

std::optional<Berichtsauftrag> BerichtsauftragLesen(const Datenspeicher& dm, std::string_view art,
                                                    const std::vector<Berichtsoption>& optionen,
                                                    std::string& fehler) {
    try {
        const auto a = BerichtsartAusName(art);
        if (!a)
            throw Fehler("Unbekannte Auswertung: " + std::string(art) + " (" + BerichtsartenListe(false) +
                         ")");
        const Optionen o(dm, optionen);
        Berichtsauftrag r;
        r.art = *a;
        // Without --period the text "all" is read.
        const std::string p = o.wert("--period").value_or("all");
        const auto z = ZeitraumAusText(p);
        if (!z) throw Fehler("Ungültiger Zeitraum: " + p + " (all, JJJJ, JJJJ-Qn oder JJJJ-MM)");
        r.zeitraum = *z;
        switch (r.art) {
        case Berichtsart::Gvr:
            r.auswahl = o.kontenauswahl();
            break;
        case Berichtsart::Kontostaende:
            // --date defaults to today, is kept as text and must parse as a date.
            r.stichtag = o.wert("--date").value_or(DatumText(Heute()));
            if (!DatumLesen(r.stichtag)) throw Fehler("Ungültiges Datum für --date: " + r.stichtag);
            r.anzeige = o.wahl<Kontenanzeige>("--show",
                                              {{"all", Kontenanzeige::Alle},
                                               {"current", Kontenanzeige::Bestandskonten},
                                               {"savings", Kontenanzeige::Sparkonten}},
                                              Kontenanzeige::Alle);
            r.zwischensummen = !o.an("--no-subtotals");
            r.gesamtsummen = !o.an("--no-total");
            break;
        case Berichtsart::Gesamtentwicklung:
            r.auswahl = o.kontenauswahl();
            r.monatlich = !o.an("--yearly");
            // --view picks balance (false) or saldo (true).
            r.saldo = o.wahl<bool>("--view", {{"balance", false}, {"saldo", true}}, false);
            r.diagramm = o.an("--chart");
            break;
        case Berichtsart::WasWaereWenn:
            r.auswahl = o.kontenauswahl();
            r.variante = o.wahl<Variante>(
                "--variant",
                {{"free", Variante::Frei}, {"regular", Variante::Regelmaessig}, {"all", Variante::Alle}},
                Variante::Alle);
            // --months and --past are clamped to 1..24, so 30 becomes 24 and 0 becomes 1.
            // Non-numeric text still throws in zahl.
            r.monate = static_cast<int>(std::clamp<std::int64_t>(o.zahl("--months", 1), 1, 24));
            r.vergangen = static_cast<int>(std::clamp<std::int64_t>(o.zahl("--past", 1), 1, 24));
            r.diagramm = o.an("--chart");
            break;
        case Berichtsart::Uebersicht:
        case Berichtsart::Kontenblatt:
        case Berichtsart::Rubrikenblatt:
        case Berichtsart::Kostenstellenblatt:
            blattLesen(dm, o, r);
            break;
        case Berichtsart::MatrixKonto:
        case Berichtsart::MatrixZeit:
        case Berichtsart::MatrixKostenstelle:
            matrixLesen(o, r);
            break;
        case Berichtsart::Faellig:
            r.von = o.datum("--from");
            r.bis = o.datum("--to");
            // Either end may be missing. Only when both are given must --from not lie after --to.
            if (r.von && r.bis && *r.von > *r.bis) throw Fehler("--from liegt nach --to.");
            break;
        case Berichtsart::Regelmaessig:
        case Berichtsart::Termin:
        case Berichtsart::Kontenplan:
        case Berichtsart::Journal:
        case Berichtsart::Filter:
        // These kinds take nothing beyond the period. Options the chosen kind does not ask for are
        // never read, so they are ignored.
        case Berichtsart::Vorlagen:
            break;
        }
        return r;
    } catch (const Fehler& f) {
        // The caller gets nullopt and the message in `fehler`.
        fehler = f.what();
        return std::nullopt;
    }
}

std::vector<Auswertungstabelle> BerichtZeilen(const Datenspeicher& dm, const Berichtsauftrag& a) {
    switch (a.art) {
    case Berichtsart::Gvr:
        return {GvrTabelle(dm, a.auswahl, a.zeitraum)};
    case Berichtsart::Kontostaende:
        return {KontostandTabelle(dm, a.stichtag, a.anzeige, a.zwischensummen, a.gesamtsummen)};
    case Berichtsart::Gesamtentwicklung: {
        // A period whose first month is 0 is passed as year -1, any other as its year.
        const auto g = GesamtentwicklungBerechnen(
            dm, a.auswahl, a.zeitraum.erstermonat == 0 ? -1 : a.zeitraum.jahr, a.monatlich, a.saldo);
        std::vector<Auswertungstabelle> r{g.tabelle};
        // The chart table has one row per bar: label, account balance, balance and "negativ" or
        // "positiv" for the bar colour.
        if (a.diagramm) {
            Auswertungstabelle d;
            d.kopf = {"Periode", "KtoStand", "Saldo", "Farbe KtoStand"};
            for (const Balken& b : g.diagramm)
                d.zeilen.push_back({0,
                                    0,
                                    {Zelle::Text(b.kennung), Zelle::Wert(b.stand), Zelle::Wert(b.saldo),
                                     Zelle::Text(b.negativ ? "negativ" : "positiv")}});
            r.push_back(std::move(d));
        }
        return r;
    }
    case Berichtsart::WasWaereWenn: {
        auto w = WasWaereWennBerechnen(dm, a.auswahl, a.variante, a.vergangen, a.monate);
        // Two tables, the amounts and the result, moved out of the computed value.
        return {std::move(w.betraege), std::move(w.ergebnis)};
    }
    case Berichtsart::Uebersicht:
    case Berichtsart::Kontenblatt:
    case Berichtsart::Rubrikenblatt:
    case Berichtsart::Kostenstellenblatt: {
        const Blatt b = BlattBerechnen(dm, a.blatt);
        // List rows plus footer; the footer has opening and closing balances for the three sheets
        // but not for the overview.
        return {listenTabelle(dm, b.liste, a.blatt.liste.gruppe, VerborgeneSpalte(a.blatt.art)),
                fussTabelle(dm, b.fuss, a.blatt.art != Blattart::Uebersicht)};
    }
    case Berichtsart::MatrixKonto:
    case Berichtsart::MatrixZeit:
    case Berichtsart::MatrixKostenstelle:
        return {RubrikMatrix(dm, a.matrix)};
    case Berichtsart::Regelmaessig:
        // The recurring list has no date range, so 0 and 0 are passed, and only columns 1, 3 and
        // 12 are written.
        return {terminTabelle(dm, Terminliste::Rgm, {1, 3, 12}, 0, 0)};
    case Berichtsart::Faellig: {
        const auto [von, bis] = faelligBereich(dm, a);
        // Columns 1 to 13, so every column but 0. The VAT columns can still drop out in
        // terminTabelle.
        return {
            terminTabelle(dm, Terminliste::Faellig, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, von, bis)};
    }
    case Berichtsart::Termin:
    case Berichtsart::Kontenplan:
    case Berichtsart::Journal:
    case Berichtsart::Filter:
    case Berichtsart::Vorlagen:
        break;
    }
    // Kinds without rows give an empty list.
    return {};
}

std::unique_ptr<IPrint> BerichtDruck(const Datenspeicher& dm, const Berichtsauftrag& a, std::string& fehler) {
    switch (a.art) {
    case Berichtsart::Gvr:
        return std::make_unique<TGvrDruck>(dm, a.auswahl, a.zeitraum);
    case Berichtsart::Kontostaende:
        return std::make_unique<TAuswertungsDruck>(
            KontostandDruck(dm, a.stichtag, a.anzeige, a.zwischensummen, a.gesamtsummen));
    case Berichtsart::Gesamtentwicklung:
        return std::make_unique<TAuswertungsDruck>(
            GesamtentwicklungDruck(dm, a.auswahl, a.zeitraum, a.monatlich, a.saldo, a.diagramm));
    case Berichtsart::WasWaereWenn:
        return std::make_unique<TAuswertungsDruck>(
            WasWaereWennDruck(dm, a.auswahl, a.variante, a.vergangen, a.monate, a.diagramm));
    case Berichtsart::Uebersicht:
    case Berichtsart::Kontenblatt:
    case Berichtsart::Rubrikenblatt:
    case Berichtsart::Kostenstellenblatt:
        return std::make_unique<TBlattDruck>(dm, a.blatt);
    case Berichtsart::MatrixKonto:
    case Berichtsart::MatrixZeit:
    case Berichtsart::MatrixKostenstelle: {
        // A time matrix is computed once beforehand only to check its message. A non-empty message
        // becomes the error and no print object is made.
        if (a.matrix.art == Matrixart::Zeit)
            if (std::string m = RubrikMatrix(dm, a.matrix).meldung; !m.empty()) {
                fehler = std::move(m);
                return nullptr;
            }
        const std::string knoten = KontenauswahlName(dm, a.matrix.auswahl);
        // The cost-centre matrix titles its account selection with "Konto: ", while the other
        // matrices use the selection name alone.
        return std::make_unique<TMatrixDruck>(
            dm, a.matrix, a.matrix.art == Matrixart::Kostenstelle ? "Konto: " + knoten : knoten);
    }
    case Berichtsart::Regelmaessig:
        // BerichtsauftragLesen sets von and bis only for the due list, so the recurring and
        // scheduled lists get them unset.
        return TerminlistenBericht(dm, Terminliste::Rgm, a.von, a.bis);
    case Berichtsart::Faellig:
        return TerminlistenBericht(dm, Terminliste::Faellig, a.von, a.bis);
    case Berichtsart::Termin:
        return TerminlistenBericht(dm, Terminliste::Termin, a.von, a.bis);
    case Berichtsart::Kontenplan:
        return std::make_unique<TKontenplanDruck>(dm);
    case Berichtsart::Filter:
        return std::make_unique<TFilterDruck>(dm);
    case Berichtsart::Vorlagen:
        return std::make_unique<TVorlagenDruck>(dm);
    case Berichtsart::Journal: {
        // Every booking in the file's order, as the journal lists them under "Gesamter Zeitraum".
        std::vector<std::uint32_t> alle(dm.buchungen.Anzahl());
        // Indices 0 to Anzahl() - 1, so an empty booking list gives an empty journal.
        for (std::size_t i = 0; i < alle.size(); ++i)
            alle[i] = static_cast<std::uint32_t>(i);
        return std::make_unique<TJournalDruck>(dm, std::move(alle));
    }
    }
    // Reached only for a value outside the listed kinds.
    fehler = "Unbekannter Bericht.";
    return nullptr;
}

} // namespace kontorix

/*
 * Builds household bookkeeping data from a fixed chart of income and expense categories.
 * BeispielKontenrahmen installs that chart bare, while DatenbestandErzeugen builds a whole file
 * from it: accounts, category leaves, cost centres, recurring bookings, dated bookings, templates,
 * scheduled bookings and filters. The category leaves returned by rubrikenAnlegen are the shared
 * list that fixed flows, everyday spending and the later records all draw their targets from. In
 * example mode the draws are weighted like a real household and the first three account balances
 * are tracked; otherwise the chart is widened and categories are drawn uniformly. BetragKurz and
 * Betrag5 turn cent amounts into the decimal-comma texts stored on each record.
 */
#include "beispieldaten.h"

#include "bookings/buchungdialog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {
namespace {

// A sub-category of the chart: its account name and abbreviation, an inclusive cent range that
// zwischen draws amounts from, and three booking texts, one of which the large files pick at
// random per booking.
struct Unter {
    const char* name;
    const char* abk;
    int minCent; // typical amount range
    int maxCent;
    std::array<const char*, 3> texte;
};

// A main category. art is copied to its own account and to every leaf below it. minCent, maxCent
// and texte only matter when unter is empty, because then the main category, or its numbered
// copies, are the leaves.
struct Rubrik {
    int art;
    const char* name;
    const char* abk;
    std::vector<Unter> unter; // empty: the main category takes bookings itself
    int minCent = 0;
    int maxCent = 0;
    std::array<const char*, 3> texte{};
};

// The household chart every generated file starts from.
const std::vector<Rubrik>& haushalt() {
    // A function-local static is built once on first call and lives for the whole program. The
    // texte pointers that Eintrag keeps into it depend on that lifetime.
    static const std::vector<Rubrik> r = {
        {1,
         "Gehalt",
         "GEH",
         {{"Gehalt", "LOHN", 210000, 380000, {"Gehalt", "Lohn", "Gehaltszahlung"}},
          {"Weihnachtsgeld", "WEIH", 80000, 200000, {"Weihnachtsgeld", "Sonderzahlung", "Prämie"}}}},
        {1, "Zinsen", "ZINS", {}, 50, 9000, {"Zinsgutschrift", "Zinsen", "Habenzinsen"}},
        {1, "Kindergeld", "KG", {}, 25000, 25500, {"Kindergeld", "Familienkasse", "Kindergeld"}},
        {1,
         "Sonstige Einnahmen",
         "SEIN",
         {{"Erstattungen", "ERST", 500, 40000, {"Erstattung", "Rückerstattung", "Gutschrift"}},
          {"Verkäufe", "VERK", 500, 30000, {"Verkauf Flohmarkt", "Kleinanzeige", "Verkauf"}},
          {"Geschenke", "GESC", 2000, 20000, {"Geburtstagsgeld", "Geschenk", "Weihnachten"}}}},
        {2,
         "Wohnen",
         "WOHN",
         {{"Miete", "MIET", 85000, 95000, {"Miete", "Miete Wohnung", "Mietzahlung"}},
          {"Nebenkosten", "NK", 15000, 25000, {"Nebenkosten", "Abschlag Nebenkosten", "Hausgeld"}},
          {"Strom", "STRO", 5000, 9000, {"Stromabschlag", "Strom", "Stadtwerke"}},
          {"Telefon und Internet", "TEL", 3000, 6000, {"Internet", "Mobilfunk", "Telefon"}},
          {"Hausrat", "HRAT", 1000, 30000, {"Baumarkt", "Möbelhaus", "Haushaltswaren"}}}},
        {2,
         "Auto",
         "AUTO",
         {{"Benzin", "BENZ", 3000, 9000, {"Tanken", "Tankstelle", "Super E10"}},
          {"Versicherung",
           "KFZV",
           30000,
           60000,
           {"Kfz-Versicherung", "Haftpflicht Kfz", "Versicherung Auto"}},
          {"Werkstatt", "WERK", 5000, 80000, {"Inspektion", "Reifenwechsel", "Reparatur"}},
          {"Kfz-Steuer", "KFZS", 10000, 30000, {"Kfz-Steuer", "Hauptzollamt", "Kraftfahrzeugsteuer"}}}},
        {2, "Lebensmittel", "LEBM", {}, 800, 15000, {"Supermarkt", "Wochenmarkt", "Bäckerei"}},
        {2,
         "Gesundheit",
         "GES",
         {{"Apotheke", "APO", 300, 6000, {"Apotheke", "Medikamente", "Rezeptgebühr"}},
          {"Arzt", "ARZT", 1000, 20000, {"Zahnarzt", "Praxisgebühr", "Brillenkauf"}}}},
        {2,
         "Versicherungen",
         "VERS",
         {{"Haftpflicht", "HAFT", 5000, 9000, {"Privathaftpflicht", "Haftpflicht", "Beitrag"}},
          {"Hausratversicherung",
           "HRV",
           6000,
           12000,
           {"Hausratversicherung", "Beitrag Hausrat", "Versicherung"}}}},
        {2,
         "Freizeit",
         "FREI",
         {{"Urlaub", "URL", 20000, 250000, {"Ferienwohnung", "Flug", "Hotel"}},
          {"Restaurant", "REST", 1500, 12000, {"Restaurant", "Pizzeria", "Café"}},
          {"Hobby", "HOBB", 1000, 15000, {"Sportverein", "Bücher", "Kino"}}}},
        {2, "Kleidung", "KLEI", {}, 1500, 20000, {"Schuhe", "Bekleidung", "Kinderkleidung"}},
        {2, "Bildung", "BILD", {}, 1000, 30000, {"Volkshochschule", "Fachbuch", "Kursgebühr"}},
        {2, "Spenden", "SPEN", {}, 1000, 10000, {"Spende", "Patenschaft", "Spende Verein"}},
        {2, "Bankgebühren", "BANK", {}, 200, 1500, {"Kontoführung", "Kartengebühr", "Entgelt"}},
    };
    return r;
}

// The example household's everyday spending and income, by the category's abbreviation: what a
// family in Germany pays for each (bread costs a few euros, an inspection a few hundred) and the cost
// centre that fits, if any. The large synthetic files do not use it.
enum Kst { KeineKst = -1, KstHaushalt = 0, KstKinder = 1, KstFahrzeug = 2, KstUrlaub = 3 };
// One everyday item of the example: a leaf abbreviation, a booking text, an inclusive cent range,
// and the cost centre it is charged to. The Kst values 0 to 3 index the cost centres in the order
// they are created below.
struct Posten {
    std::string_view abk;
    const char* text;
    int minCent;
    int maxCent;
    Kst kst = KeineKst;
};
// Entries are grouped by abbreviation. beispielPosten picks uniformly among the entries that share
// a leaf's abbreviation, whatever their ranges, so each of the three LEBM items comes up a third
// of the time. An abbreviation with no entry falls back to the first entry.
constexpr Posten kBeispielPosten[] = {
    {"LEBM", "Supermarkt", 4000, 18000, KstHaushalt},
    {"LEBM", "Wochenmarkt", 800, 4500, KstHaushalt},
    {"LEBM", "Bäckerei", 300, 1800, KstHaushalt},
    {"BENZ", "Tanken", 4500, 8500, KstFahrzeug},
    {"BENZ", "Tankstelle", 4000, 8000, KstFahrzeug},
    {"BENZ", "Super E10", 5000, 9000, KstFahrzeug},
    {"REST", "Restaurant", 3500, 9500},
    {"REST", "Pizzeria", 2000, 5500},
    {"REST", "Café", 800, 2500},
    {"HOBB", "Sportverein Kinder", 1500, 3500, KstKinder},
    {"HOBB", "Bücher", 1000, 4000},
    {"HOBB", "Kino", 1800, 4500},
    {"APO", "Apotheke", 500, 4000},
    {"APO", "Medikamente", 800, 5000},
    {"APO", "Rezeptgebühr", 500, 1000},
    {"BANK", "Kontoführungsentgelt", 690, 690},
    {"BANK", "Entgelt Auslandseinsatz", 100, 450},
    {"BANK", "Jahresgebühr Kreditkarte", 2900, 2900},
    {"KLEI", "Schuhe", 4000, 12000},
    {"KLEI", "Bekleidung", 2500, 15000},
    {"KLEI", "Kinderkleidung", 1500, 8000, KstKinder},
    {"HRAT", "Baumarkt", 1000, 12000, KstHaushalt},
    {"HRAT", "Möbelhaus", 5000, 60000, KstHaushalt},
    {"HRAT", "Haushaltswaren", 800, 6000, KstHaushalt},
    {"ARZT", "Zahnarzt", 2000, 18000},
    {"ARZT", "Arztrechnung", 2000, 12000},
    {"ARZT", "Physiotherapie", 1000, 4000},
    {"SPEN", "Spende", 1000, 5000},
    {"SPEN", "Patenschaft", 3000, 3000},
    {"SPEN", "Spende Verein", 2000, 10000},
    {"BILD", "Volkshochschule", 4000, 18000},
    {"BILD", "Fachbuch", 2000, 6000},
    {"BILD", "Schulbedarf", 500, 6000, KstKinder},
    {"WERK", "Inspektion", 18000, 45000, KstFahrzeug},
    {"WERK", "Reifenwechsel", 4000, 9000, KstFahrzeug},
    {"WERK", "Reparatur", 8000, 60000, KstFahrzeug},
    {"URL", "Ferienwohnung", 40000, 120000, KstUrlaub},
    {"URL", "Flug", 15000, 80000, KstUrlaub},
    {"URL", "Hotel", 15000, 70000, KstUrlaub},
    {"HRV", "Hausratversicherung", 8000, 11000, KstHaushalt},
    {"ZINS", "Zinsgutschrift", 50, 2500},
    {"ERST", "Erstattung Krankenkasse", 1000, 20000},
    {"ERST", "Rückerstattung", 500, 8000},
    {"ERST", "Gutschrift", 500, 6000},
    {"VERK", "Verkauf Flohmarkt", 500, 6000},
    {"VERK", "Kleinanzeige", 1000, 15000},
    {"VERK", "Verkauf", 1000, 10000},
    {"GESC", "Geburtstagsgeld", 2000, 10000},
    {"GESC", "Geschenk", 2000, 10000},
    {"GESC", "Weihnachtsgeld Oma", 5000, 15000},
};

// A leaf that bookings can target: its account number, the art of its main category, the inclusive
// cent range, and a pointer to three texts held in haushalt()'s static table.
struct Eintrag {
    std::int32_t nr;
    int art;
    int minCent;
    int maxCent;
    const std::array<const char*, 3>* texte;
};

// Appends one account and returns its number, read back from the last list entry after the move.
// If NeueKontoNr yields nothing, -4999 is used as the number. obernr 0 makes a top-level account.
std::int32_t kontoAnlegen(Datenspeicher& dm, int art, std::int32_t obernr, const std::string& name,
                          const std::string& abk, TDatum abgleich) {
    TKontoObject k{};
    k.daten = NeuesKonto();
    k.daten.nr = dm.NeueKontoNr().value_or(-4999);
    k.daten.art = art;
    k.daten.obernr = obernr;
    k.daten.name = name;
    k.daten.abkuerzung = abk;
    k.daten.abgleichdatum = abgleich;
    // The analysis record is keyed by the same number as the account data.
    k.analyse.kontonr = k.daten.nr;
    dm.konten.Anfuegen(std::move(k));
    return dm.konten[dm.konten.Anzahl() - 1].daten.nr;
}

// The leaves bookings can use, in chart order.
std::vector<Eintrag> rubrikenAnlegen(Datenspeicher& dm, TDatum abgleich, int erweiterung) {
    // Each main category becomes a top-level account, and its sub-categories become its children.
    // With erweiterung 0 the result is 28 leaves: the 21 sub-categories plus the 7 main categories
    // that have none. With erweiterung 8 every main category gets 8 more children, giving 21 + 14
    // × 8 = 133 leaves.
    std::vector<Eintrag> blaetter;
    // Counts the added children across all main categories, so their abbreviations R1, R2, … never
    // repeat between categories.
    int lfd = 0;
    for (const Rubrik& r : haushalt()) {
        const std::int32_t haupt = kontoAnlegen(dm, r.art, 0, r.name, r.abk, abgleich);
        // A main category without sub-categories only takes bookings itself when there is no
        // extension. Otherwise it becomes a parent, and its numbered copies are the leaves.
        if (r.unter.empty() && erweiterung == 0) {
            blaetter.push_back({haupt, r.art, r.minCent, r.maxCent, &r.texte});
            continue;
        }
        for (const Unter& u : r.unter) {
            blaetter.push_back({kontoAnlegen(dm, r.art, haupt, u.name, u.abk, abgleich), r.art, u.minCent,
                                u.maxCent, &u.texte});
        }
        // Large files: more sub-categories per main category, as a long-kept household chart grows.
        for (int i = 0; i < erweiterung; ++i) {
            // Copies cycle through the sub-categories. For Wohnen, i = 0..7 gives Miete 2,
            // Nebenkosten 3, Strom 4, Telefon und Internet 5, Hausrat 6, Miete 7, Nebenkosten 8
            // and Strom 9, each with its model's range and texts. Without sub-categories the main
            // category is the model, giving Zinsen 2 to Zinsen 9.
            const Unter* vorbild =
                r.unter.empty() ? nullptr : &r.unter[static_cast<std::size_t>(i) % r.unter.size()];
            const std::string name =
                std::string(vorbild ? vorbild->name : r.name) + " " + std::to_string(i + 2);
            const std::string abk = "R" + std::to_string(++lfd);
            blaetter.push_back({kontoAnlegen(dm, r.art, haupt, name, abk, abgleich), r.art,
                                vorbild ? vorbild->minCent : r.minCent,
                                vorbild ? vorbild->maxCent : r.maxCent,
                                vorbild ? &vorbild->texte : &r.texte});
        }
    }
    return blaetter;
}

// Draws from the inclusive range by taking the modulus bis - von + 1, so zwischen(z, 2, 6) yields
// 2..6. With von equal to bis the modulus is 1 and the result is always von, as for the fixed
// 690-cent account fee. bis must not be below von.
std::int64_t zwischen(Zufall& z, std::int64_t von, std::int64_t bis) {
    return von + static_cast<std::int64_t>(z.Naechste() % static_cast<std::uint64_t>(bis - von + 1));
}

// Formats cents with a decimal comma and a leading minus for negatives. nachkomma 5 gives five
// fixed places; any other value gives the short form.
std::string betragText(std::int64_t cent, int nachkomma) {
    const bool negativ = cent < 0;
    const std::int64_t a = std::llabs(cent);
    std::string r = (negativ ? "-" : "") + std::to_string(a / 100);
    std::string rest = std::to_string(a % 100);
    if (rest.size() < 2) rest.insert(0, "0");
    // Five places: 1234 becomes "12,34000" and -5 becomes "-0,05000".
    if (nachkomma == 5) return r + "," + rest + "000";
    // Short form: 1250 becomes "12,5", 1200 becomes "12" and 5 becomes "0,05".
    while (!rest.empty() && rest.back() == '0')
        rest.pop_back();
    return rest.empty() ? r : r + "," + rest;
}

} // namespace

// Short amount text, trailing zeros of the cents dropped. Used for gross and net amounts.
std::string BetragKurz(std::int64_t cent) {
    return betragText(cent, 2);
}
// Amount text with exactly five decimals, stored as betrag5 next to the short form.
std::string Betrag5(std::int64_t cent) {
    return betragText(cent, 5);
}

// Empties the account list, then adds current account, cash and savings, followed by the 14 main
// categories and their 21 sub-categories. The returned leaf list is not needed here and is
// dropped.
void BeispielKontenrahmen(Datenspeicher& dm, TDatum abgleichdatum) {
    dm.konten.Leeren();
    kontoAnlegen(dm, kArtBestandskonto, 0, "Girokonto", "GIRO", abgleichdatum);
    kontoAnlegen(dm, kArtBestandskonto, 0, "Bargeld", "BAR", abgleichdatum);
    kontoAnlegen(dm, kArtSparkonto, 0, "Sparkonto", "SPAR", abgleichdatum);
    rubrikenAnlegen(dm, abgleichdatum, 0);
}

void DatenbestandErzeugen(Datenspeicher& dm, const GeneratorOptionen& o) {
    // dm's own generator gets the plain seed. Every draw in this function comes from the local z,
    // seeded from saat × 7919 + 17.
    dm.zufall.Saat(o.saat);
    dm.NeuerDatenbestand(o.mwst);
    Zufall z(o.saat * 7919 + 17);
    // Dereferencing assumes both years give valid dates.
    const TDatum anfang = *DatumAusTagen(1, 1, o.erstesJahr);
    const TDatum ende = *DatumAusTagen(31, 12, o.letztesJahr);
    // The example's "today" is the last day of its period: it was reconciled with the statement of
    // the month before (the savings account with that of the quarter), never on a day still to come.
    const TDatum abgleich = o.beispiel ? *DatumAusTagen(30, 11, o.letztesJahr) : ende;
    // the VAT system entries of a new file carry "yesterday"; a generated file must not depend on the day
    dm.konten.AlleBearbeiten([&](TKontoObject& k) { k.daten.abgleichdatum = abgleich; });

    // The file's title carries the last year, or for test files the span of years.
    dm.stammdaten.bezeichnung =
        o.beispiel ? "Haushalt Muster " + std::to_string(o.letztesJahr)
                   : "Testhaushalt " + std::to_string(o.erstesJahr) + "-" + std::to_string(o.letztesJahr);
    dm.stammdaten.abkuerzung = o.beispiel ? "MUSTER" : "TEST";

    // Accounts first, then the categories, as the chart lists them.
    std::vector<std::int32_t> konten;
    // Position in these lists matters. Index 0 is the current account that all fixed flows,
    // templates and scheduled bookings use. In the example, 1 is the purse and 2 the savings
    // account. In the large file the first three are the paying accounts.
    std::vector<const char*> kontoNamen =
        o.beispiel ? std::vector<const char*>{"Girokonto", "Bargeld", "Sparkonto"}
                   : std::vector<const char*>{
                         "Girokonto",      "Girokonto Partner", "Kreditkarte",      "Bargeld",
                         "PayPal",         "Haushaltskasse",    "Tagesgeld",        "Sparbuch",
                         "Bausparvertrag", "Festgeld",          "Sparkonto Kinder", "Depot-Verrechnung"};
    const std::vector<const char*> abks =
        o.beispiel ? std::vector<const char*>{"GIRO", "BAR", "SPAR"}
                   : std::vector<const char*>{"GIRO", "GIRO2", "KK",  "BAR",  "PP",  "KASSE",
                                              "TAGG", "SPB",   "BSV", "FEST", "SPK", "DEPOT"};
    for (std::size_t i = 0; i < kontoNamen.size(); ++i) {
        // The example has one savings account at index 2. The large file treats Tagesgeld and
        // every account after it as savings.
        const bool spar = o.beispiel ? i == 2 : i >= 6;
        const std::int32_t nr =
            kontoAnlegen(dm, spar ? kArtSparkonto : kArtBestandskonto, 0, kontoNamen[i], abks[i], abgleich);
        auto& angelegt = dm.konten.Bearbeiten(dm.konten.Anzahl() - 1).daten;
        // A start balance of 0 to 5000 euros is drawn for every account, even in the example where
        // it is overwritten just below, so z advances by one draw per account in both modes.
        angelegt.anfangsstand = static_cast<double>(zwischen(z, 0, 500000)) / 100.0;
        if (o.beispiel) {
            // a current account with a month's margin, a purse, the savings of a few years
            constexpr double beispielStand[] = {1850.0, 85.0, 6500.0};
            angelegt.anfangsstand = beispielStand[i];
            // The savings account is reconciled to the end of September, the last completed
            // quarter before the example's "today".
            if (spar) angelegt.abgleichdatum = *DatumAusTagen(30, 9, o.letztesJahr);
        }
        // Bank details go only on the account at index 0. The new entry is fetched again for
        // editing.
        if (i == 0) {
            auto& g = dm.konten.Bearbeiten(dm.konten.Anzahl() - 1).daten;
            g.blz = "37050198";
            g.kontonr = "1234567890";
            g.institut = "Sparkasse Musterstadt";
            g.inhaber = "Familie Muster";
        }
        konten.push_back(nr);
    }
    // About 150 categories in the large file: 15 main categories with their sub-categories.
    const std::vector<Eintrag> blaetter = rubrikenAnlegen(dm, abgleich, o.beispiel ? 0 : 8);

    // How many leading accounts pay the large files' everyday bookings and send their transfers:
    // Girokonto, Girokonto Partner and Kreditkarte.
    const std::size_t girokonten = o.beispiel ? 1 : 3;
    std::vector<std::int32_t> kostenstellen;
    // The order matches the Kst enum, so kostenstellen[KstFahrzeug] holds the number of the
    // Fahrzeug cost centre.
    const char* ks[][2] = {{"Haushalt", "HH"}, {"Kinder", "KIND"}, {"Fahrzeug", "KFZ"}, {"Urlaub", "URL"}};
    for (auto& k : ks) {
        TKStelleObject s{NeueKostenstelle()};
        s.daten.nr = *dm.NeueKostenstellenNr();
        s.daten.name = k[0];
        s.daten.abkuerzung = k[1];
        kostenstellen.push_back(s.daten.nr);
        dm.kostenstellen.Anfuegen(std::move(s));
    }

    // Resolves an abbreviation to a leaf by finding accounts with that abbreviation, then the
    // first leaf that is that account or one of its children. "LOHN" therefore gives its own leaf
    // and "AUTO" gives Benzin. An unknown abbreviation returns the first leaf, Gehalt. Each call
    // scans accounts times leaves.
    auto blattNach = [&](std::string_view abk) -> const Eintrag& {
        // the leaf itself, or the first sub-category of a main category that gained some
        for (const auto& k : dm.konten)
            if (k.daten.abkuerzung == abk)
                for (const Eintrag& e : blaetter)
                    if (e.nr == k.daten.nr || dm.konten.NachNr(e.nr)->daten.obernr == k.daten.nr) return e;
        return blaetter.front();
    };
    // Gross and net start out equal. The VAT step further down replaces the net text when VAT
    // applies.
    auto betragSetzen = [](buchungstyp& b, std::int64_t cent) {
        b.brutto = BetragKurz(cent);
        b.netto = b.brutto;
        b.betrag5 = Betrag5(cent);
    };

    // Recurring bookings and the fixed flows they stand for: each month they are booked with the
    // recurring booking's key and the due date, as executing a due booking does.
    struct Fest {
        const char* name;
        const char* abk;
        int tag;
        int intervall; // 0 monthly, 2 quarterly, 4 yearly, 5 free months
        int erstesMonat;
        std::int64_t cent;
    };
    // tag and erstesMonat give the day and the first due month, and cent the fixed amount. For
    // example, Kfz-Steuer is due yearly on 15 May, and Weihnachtsgeld uses the free-months cycle
    // with only November ticked.
    const Fest feste[] = {{"Gehalt", "LOHN", 28, 0, 1, 285000},
                          {"Miete", "MIET", 3, 0, 1, 89000},
                          {"Nebenkosten", "NK", 3, 0, 1, 19500},
                          {"Strom", "STRO", 15, 0, 1, 7400},
                          {"Internet und Mobilfunk", "TEL", 20, 0, 1, 4499},
                          {"Kindergeld", "KG", 10, 0, 1, 25500},
                          {"Privathaftpflicht", "HAFT", 1, 2, 1, 1850},
                          {"Kfz-Versicherung", "KFZV", 1, 4, 1, 41200},
                          {"Kfz-Steuer", "KFZS", 15, 4, 5, 18400},
                          {"Weihnachtsgeld", "WEIH", 25, 5, 11, 120000}};
    // The example's car costs are the car's, whatever way they are paid.
    auto festKostenstelle = [&](std::string_view abk) -> std::int32_t {
        // Returns 0, meaning no cost centre, outside the example and for every other flow.
        return o.beispiel && (abk == "KFZV" || abk == "KFZS")
                   ? kostenstellen[static_cast<std::size_t>(KstFahrzeug)]
                   : 0;
    };
    struct Termin {
        TDatum datum;
        int fest; // index into feste, -1 for everyday spending
    };
    std::vector<Termin> termine;
    std::vector<std::string> kennungen;
    // Creates one recurring booking per fixed flow. kennungen gets its key at the same index as
    // feste, so dated bookings can later find their recurring booking's key by index.
    for (const Fest& f : feste) {
        const Eintrag& e = blattNach(f.abk);
        TBuchungObject r{};
        r.daten = *dm.RgmBuchungInitialisieren();
        r.daten.nr = *dm.NeueRgmNr();
        r.daten.name = f.name;
        r.daten.intervall = f.intervall;
        // The next due date falls in the year after the generated period, after the last booking
        // generated here.
        r.daten.datum = *DatumAusTagen(f.tag, f.erstesMonat, o.letztesJahr + 1);
        // the due months, as the booking dialog ticks them for the cycle
        if (f.intervall == 5)
            r.daten.monate[static_cast<std::size_t>(f.erstesMonat - 1)] = true;
        else
            r.daten.monate = FaelligkeitsMonate(r.daten.datum, f.intervall);
        // The type follows the leaf's art. The flow is always booked against the current account.
        r.daten.typ = e.art == kArtEinnahmeRubrik ? kEinnahme : kAusgabe;
        r.daten.konto1 = konten[0];
        r.daten.konto2 = e.nr;
        r.daten.buchungstext = f.name;
        if (o.beispiel) r.daten.kstelle = festKostenstelle(f.abk);
        betragSetzen(r.daten, f.cent);
        kennungen.push_back(r.daten.kennung.str());
        dm.rgmbuchungen.Anfuegen(std::move(r));
    }
    // A negative booking count is treated as zero.
    const std::int64_t ziel = std::max<std::int64_t>(0, o.buchungen);
    for (int jahr = o.erstesJahr; jahr <= o.letztesJahr; ++jahr)
        for (int monat = 1; monat <= 12; ++monat)
            for (std::size_t i = 0; i < std::size(feste); ++i) {
                const Fest& f = feste[i];
                // Due-month spacing: 3 for quarterly, 12 for yearly and free months, and 1 for
                // monthly.
                const int abstand = f.intervall == 2 ? 3 : (f.intervall >= 4 ? 12 : 1);
                // Due when the month's distance from the first month is a multiple of the spacing.
                // Privathaftpflicht, quarterly from January, is due in months 1, 4, 7 and 10.
                // Kfz-Steuer with erstesMonat 5 gets (5 - 5 + 12) % 12 = 0 only in May.
                if ((monat - f.erstesMonat + 12) % abstand != 0) continue;
                termine.push_back({*DatumAusTagen(f.tag, monat, jahr), static_cast<int>(i)});
            }
    // The fixed flows make 79 dates a year: 6 monthly ones × 12, plus 4 quarterly, plus 3 yearly.
    // For one year and 100 bookings, 79 > 50, so all of them are dropped. For 1000 bookings they
    // stay, and 921 everyday dates fill up the rest.
    if (static_cast<std::int64_t>(termine.size()) > ziel / 2)
        termine.clear(); // tiny files: everyday spending only
    // Length of the period in days, counting both ends. Everyday dates take a uniform offset from
    // 0 to tage - 1.
    const TDatum tage = ende - anfang + 1;
    while (static_cast<std::int64_t>(termine.size()) < ziel)
        termine.push_back({anfang + static_cast<TDatum>(z.Unter(static_cast<std::uint32_t>(tage))), -1});
    // A stable sort keeps fixed flows ahead of everyday dates on the same day, and keeps fixed
    // flows in feste order, so booking numbers follow that order.
    std::stable_sort(termine.begin(), termine.end(),
                     [](const Termin& x, const Termin& y) { return x.datum < y.datum; });

    // Everyday spending draws from the categories no fixed flow uses; income there is rare.
    std::vector<std::size_t> einnahmen, ausgaben;
    // A leaf is left out when any fixed flow resolves to it. Numbered copies such as "Gehalt 2"
    // are separate leaves and stay available for everyday bookings.
    for (std::size_t i = 0; i < blaetter.size(); ++i) {
        bool fest = false;
        for (const Fest& f : feste)
            fest = fest || blattNach(f.abk).nr == blaetter[i].nr;
        if (!fest) (blaetter[i].art == kArtEinnahmeRubrik ? einnahmen : ausgaben).push_back(i);
    }
    // For each non-transfer booking, one of these rates is chosen uniformly when the file uses
    // VAT.
    const double mwstSaetze[] = {19.0, 7.0, 0.0};
    // The example household spends as one does: groceries every few days, a holiday now and then.
    // Tenths of times a month; the large synthetic files draw every category alike.
    std::vector<std::uint32_t> bisGewicht; // running sums over `ausgaben`
    // Weights are in tenths of a time per month. Expense leaves not named here get 5, that is half
    // a time a month. Large files leave bisGewicht empty.
    if (o.beispiel) {
        const std::pair<std::string_view, std::uint32_t> monatlich[] = {
            {"LEBM", 110}, {"BENZ", 30}, {"REST", 20}, {"HOBB", 15}, {"APO", 15}, {"BANK", 10}, {"KLEI", 10},
            {"HRAT", 10},  {"ARZT", 10}, {"SPEN", 7},  {"BILD", 5},  {"WERK", 4}, {"URL", 2},   {"HRV", 2}};
        std::uint32_t summe = 0;
        for (std::size_t i : ausgaben) {
            const auto* k = dm.konten.NachNr(blaetter[i].nr);
            std::uint32_t g = 5;
            for (const auto& [abk, zehntel] : monatlich)
                if (k && k->daten.abkuerzung == abk) g = zehntel;
            // The running sums make a cumulative table. Weights 110, 30 and 5 give 110, 140 and
            // 145.
            bisGewicht.push_back(summe += g);
        }
    }
    // Without weights an expense leaf is picked uniformly. With weights, a draw below the total is
    // located by upper_bound. With sums 110, 140 and 145, a draw of 120 falls at the second
    // position and a draw of 0 to 109 at the first. Both cases need ausgaben to be non-empty.
    auto ausgabeWaehlen = [&]() -> std::size_t {
        if (bisGewicht.empty()) return ausgaben[z.Unter(static_cast<std::uint32_t>(ausgaben.size()))];
        const std::uint32_t los = z.Unter(bisGewicht.back());
        return ausgaben[static_cast<std::size_t>(std::upper_bound(bisGewicht.begin(), bisGewicht.end(), los) -
                                                 bisGewicht.begin())];
    };

    // The example keeps its accounts plausible while it books: cash is drawn when the purse runs low
    // and spent only while it holds enough, savings grow while the current account can spare it.
    std::array<std::int64_t, 3> stand{};
    // Balances are kept in cents, rounded from the start balances, so 1850.0 becomes 185000. They
    // track only the first three accounts.
    if (o.beispiel)
        for (std::size_t i = 0; i < stand.size(); ++i)
            stand[i] =
                static_cast<std::int64_t>(dm.konten.NachNr(konten[i])->daten.anfangsstand * 100.0 + 0.5);
    // Returns the tracked balance for one of the first three accounts, or null for any other
    // account, which is then not tracked.
    auto standVon = [&](std::int32_t konto) -> std::int64_t* {
        for (std::size_t i = 0; i < stand.size() && i < konten.size(); ++i)
            if (konten[i] == konto) return &stand[i];
        return nullptr;
    };
    // Matches the leaf's account abbreviation against kBeispielPosten. z is drawn only when at
    // least one item matches.
    auto beispielPosten = [&](const Eintrag& e) -> const Posten& {
        const std::string& abk = dm.konten.NachNr(e.nr)->daten.abkuerzung;
        std::vector<const Posten*> passend;
        for (const Posten& p : kBeispielPosten)
            if (p.abk == abk) passend.push_back(&p);
        return passend.empty() ? kBeispielPosten[0]
                               : *passend[z.Unter(static_cast<std::uint32_t>(passend.size()))];
    };

    dm.buchungen.Reservieren(termine.size());
    std::int32_t nr = 0;
    // Bookings are numbered from 1 in date order.
    for (const Termin& t : termine) {
        TBuchungObject b{};
        b.daten = NeueBuchung();
        b.daten.nr = ++nr;
        b.daten.datum = t.datum;
        std::int64_t cent = 0;
        // wahl is drawn for every booking, including fixed flows. 0–6 (7%) makes a transfer, 7–11
        // (5%) an income if one exists, and the rest an expense.
        const std::uint32_t wahl = z.Unter(100);
        // A fixed flow books its exact amount and name on the current account, keyed like its
        // recurring booking.
        if (t.fest >= 0) {
            const Fest& f = feste[t.fest];
            const Eintrag& e = blattNach(f.abk);
            b.daten.typ = e.art == kArtEinnahmeRubrik ? kEinnahme : kAusgabe;
            b.daten.konto1 = konten[0];
            b.daten.konto2 = e.nr;
            cent = f.cent;
            b.daten.buchungstext = f.name;
            const Kalendertag k = KalendertagVon(t.datum);
            char kennung[8];
            // Appends the due date as DDMMYY, so 28 February 2023 gives "280223". Six digits plus
            // the terminator fit the 8-byte buffer.
            std::snprintf(kennung, sizeof kennung, "%02d%02d%02d", k.tag, k.monat, k.jahr % 100);
            b.daten.kennung = kennungen[static_cast<std::size_t>(t.fest)] + kennung;
            if (o.beispiel) b.daten.kstelle = festKostenstelle(f.abk);
        } else if (o.beispiel) {
            // The balances before this booking decide which transfer is made.
            const std::int64_t giro = stand[0], bar = stand[1], spar = stand[2];
            // Cash comes first: below 150 euros in the purse, an ATM withdrawal is made. Next, a
            // current account under 500 euros with more than 1000 euros saved gets 500 euros back.
            // Otherwise a savings rate is paid into the savings account.
            if (wahl < 7) {
                b.daten.typ = kUmbuchung;
                if (bar < 15000) {
                    b.daten.konto1 = konten[0];
                    b.daten.konto2 = konten[1];
                    // 2 to 6 times 50 euros, that is 100 to 300 euros in steps of 50.
                    cent = zwischen(z, 2, 6) * 5000;
                    b.daten.buchungstext = "Geldautomat";
                } else if (giro < 50000 && spar > 100000) {
                    b.daten.konto1 = konten[2];
                    b.daten.konto2 = konten[0];
                    cent = 50000;
                    b.daten.buchungstext = "Übertrag vom Sparkonto";
                } else {
                    b.daten.konto1 = konten[0];
                    b.daten.konto2 = konten[2];
                    // 4 to 12 times 50 euros, that is 200 to 600 euros.
                    cent = zwischen(z, 4, 12) * 5000;
                    b.daten.buchungstext = "Sparrate";
                }
            } else {
                // Income needs an income leaf outside the fixed flows. If there is none, the 7–11
                // band also becomes an expense.
                const bool einnahme = wahl < 12 && !einnahmen.empty();
                const Eintrag& e =
                    blaetter[einnahme ? einnahmen[z.Unter(static_cast<std::uint32_t>(einnahmen.size()))]
                                      : ausgabeWaehlen()];
                const Posten& p = beispielPosten(e);
                b.daten.typ = e.art == kArtEinnahmeRubrik ? kEinnahme : kAusgabe;
                // Interest is credited to the savings account, everything else to the current
                // account.
                b.daten.konto1 = p.abk == "ZINS" ? konten[2] : konten[0];
                b.daten.konto2 = e.nr;
                // The amount comes from the chosen item's range, not from the leaf's chart range.
                cent = zwischen(z, p.minCent, p.maxCent);
                // small everyday expenses are often paid from the purse, while it holds enough
                if (!einnahme && p.abk != "BANK" && cent < 8000 && cent <= bar && z.Chance(0.5))
                    b.daten.konto1 = konten[1];
                b.daten.buchungstext = p.text;
                if (p.kst != KeineKst) b.daten.kstelle = kostenstellen[static_cast<std::size_t>(p.kst)];
            }
        } else if (wahl < 7) { // transfer between two accounts
            b.daten.typ = kUmbuchung;
            const std::size_t von = z.Unter(static_cast<std::uint32_t>(girokonten));
            std::size_t nach = z.Unter(static_cast<std::uint32_t>(konten.size()));
            // A target equal to the source moves to the next account, wrapping around. With 12
            // accounts, source 2 and target 2 become target 3.
            if (nach == von) nach = (von + 1) % konten.size();
            b.daten.konto1 = konten[von];
            b.daten.konto2 = konten[nach];
            // the example withdraws cash and saves a little; the large files move larger sums about
            cent = o.beispiel ? zwischen(z, 2, 12) * 2500 : zwischen(z, 4, 200) * 2500;
            b.daten.buchungstext =
                dm.konten.NachNr(konten[nach])->daten.art == kArtSparkonto ? "Sparrate" : "Übertrag";
        } else {
            // Large-file everyday bookings use the leaf's chart range and one of its three texts.
            const bool einnahme = wahl < 12 && !einnahmen.empty();
            const Eintrag& e =
                blaetter[einnahme ? einnahmen[z.Unter(static_cast<std::uint32_t>(einnahmen.size()))]
                                  : ausgabeWaehlen()];
            b.daten.typ = e.art == kArtEinnahmeRubrik ? kEinnahme : kAusgabe;
            // Any of the paying accounts can pay, chosen uniformly.
            b.daten.konto1 = konten[z.Unter(static_cast<std::uint32_t>(girokonten))];
            b.daten.konto2 = e.nr;
            cent = zwischen(z, e.minCent, e.maxCent);
            // small expenses of the example are often paid in cash
            if (o.beispiel && !einnahme && cent < 8000 && z.Chance(0.4)) b.daten.konto1 = konten[1];
            b.daten.buchungstext = (*e.texte)[z.Unter(3)];
            // A negative amount makes about 2% of these bookings reversals.
            if (z.Chance(0.02)) cent = -cent; // a reversal now and then
            if (z.Chance(0.15))
                b.daten.kstelle = kostenstellen[z.Unter(static_cast<std::uint32_t>(kostenstellen.size()))];
            // About 1% of large-file bookings then get 1000 to 999999.99 euros, overriding any
            // reversal sign.
            if (!o.beispiel && z.Chance(0.01))
                cent = zwischen(z, 100000, 99999999); // the occasional large amount
        }
        betragSetzen(b.daten, cent);
        // VAT is skipped for transfers and for files created without VAT.
        if (o.mwst && b.daten.typ != kUmbuchung) {
            b.daten.mwstsatz = mwstSaetze[z.Unter(3)];
            // net = gross * 100 / (100 + rate), to the cent, half away from zero
            const auto satzZehntel = static_cast<std::int64_t>(b.daten.mwstsatz * 10);
            const std::int64_t zaehler = cent * 1000;
            const std::int64_t nenner = 1000 + satzZehntel;
            // Integer division truncates toward zero, so adding or subtracting half the divisor
            // rounds half away from zero. 999 cents at 19%: (999000 + 595) / 1190 = 839.
            const std::int64_t netto = (zaehler >= 0 ? zaehler + nenner / 2 : zaehler - nenner / 2) / nenner;
            b.daten.netto = netto == 0 ? "0" : BetragKurz(netto);
        }
        // About 30% of non-transfers get a receipt number: "AR-" for income, "ER-" otherwise, plus
        // the booking number.
        if (b.daten.typ != kUmbuchung && z.Chance(0.3))
            b.daten.belegnr = (b.daten.typ == kEinnahme ? "AR-" : "ER-") + std::to_string(nr);
        // About 5% get a remark, split evenly between the two texts.
        if (z.Chance(0.05)) b.daten.bemerkung = z.Chance(0.5) ? "bar bezahlt" : "Rechnung abgeheftet";
        // About 1% of bookings are marked cancelled.
        b.daten.storniert = z.Chance(0.01);
        if (o.beispiel) {
            // a booking entered twice by mistake and cancelled, never a salary or the rent
            if (t.fest >= 0) b.daten.storniert = false;
            // "bar bezahlt" only stays on bookings actually paid from the purse.
            if (b.daten.bemerkung == "bar bezahlt" && b.daten.konto1 != konten[1]) b.daten.bemerkung = "";
            // Cancelled bookings leave the balances alone. Income adds to konto1; expenses and
            // transfers subtract from it, and a transfer adds the same amount to konto2.
            if (!b.daten.storniert) {
                if (std::int64_t* s1 = standVon(b.daten.konto1))
                    *s1 += b.daten.typ == kEinnahme ? cent : -cent;
                if (b.daten.typ == kUmbuchung)
                    if (std::int64_t* s2 = standVon(b.daten.konto2)) *s2 += cent;
            }
        }
        dm.buchungen.Anfuegen(std::move(b));
    }

    // Templates for everyday bookings, with their use counters.
    struct VorlageVorgabe {
        const char* name;
        const char* abk;
        std::int64_t cent;
    };
    // Each template books on the current account, starting at the period's first day. Its leaf is
    // resolved from the abbreviation, as for the fixed flows.
    for (const VorlageVorgabe& v :
         {VorlageVorgabe{"Tanken", "BENZ", 6500}, VorlageVorgabe{"Supermarkt", "LEBM", 5400},
          VorlageVorgabe{"Apotheke", "APO", 1290}, VorlageVorgabe{"Restaurant", "REST", 4500}}) {
        const Eintrag& e = blattNach(v.abk);
        TBuchungObject t{};
        t.daten = NeueVorlage();
        t.daten.nr = *dm.NeueVorlagenNr();
        t.daten.name = v.name;
        t.daten.typ = e.art == kArtEinnahmeRubrik ? kEinnahme : kAusgabe;
        t.daten.konto1 = konten[0];
        t.daten.konto2 = e.nr;
        t.daten.buchungstext = v.name;
        t.daten.datum = anfang;
        // Drawn from 0 to 39.
        t.daten.zeitraumart = static_cast<std::int32_t>(z.Unter(40));
        betragSetzen(t.daten, v.cent);
        dm.vorlagen.Anfuegen(std::move(t));
    }

    // What the example household knows is coming: the utilities' annual bill, the car's inspection,
    // the deposit for the summer holiday.
    struct Vorhaben {
        const char* text;
        const char* abk;
        std::int64_t cent;
        Kst kst;
    };
    constexpr Vorhaben kVorhaben[] = {{"Nebenkostenabrechnung", "NK", 18640, KeineKst},
                                      {"Inspektion", "WERK", 32000, KstFahrzeug},
                                      {"Anzahlung Ferienwohnung", "URL", 45000, KstUrlaub}};
    // Three scheduled bookings follow the period.
    for (int i = 0; i < 3; ++i) {
        TBuchungObject t{};
        t.daten = NeueTerminbuchung();
        t.daten.nr = *dm.NeueTerminNr();
        // They fall 15, 45 and 75 days after the period's last day.
        t.daten.datum = ende + 15 + 30 * i;
        t.daten.typ = kAusgabe;
        t.daten.konto1 = konten[0];
        // Large files book all three on the middle leaf, for example index 66 of 133 leaves, with
        // 250, 260 and 270 euros. The example replaces leaf, amount, text and cost centre with
        // kVorhaben.
        t.daten.konto2 = blaetter[blaetter.size() / 2].nr;
        std::int64_t cent = 25000 + 1000 * i;
        t.daten.buchungstext = "Vorauszahlung " + std::to_string(i + 1);
        if (o.beispiel) {
            const Vorhaben& v = kVorhaben[i];
            t.daten.konto2 = blattNach(v.abk).nr;
            cent = v.cent;
            t.daten.buchungstext = v.text;
            if (v.kst != KeineKst) t.daten.kstelle = kostenstellen[static_cast<std::size_t>(v.kst)];
        }
        t.daten.brutto = BetragKurz(cent);
        t.daten.netto = t.daten.brutto;
        t.daten.betrag5 = Betrag5(cent);
        dm.terminbuchungen.Anfuegen(std::move(t));
    }

    // Stored filters as a household sets them up: account set 0 all, 3 chosen; category set 2 income,
    // 3 expenses, 4 chosen.
    struct FilterVorgabe {
        const char* name;
        std::int32_t kontenauswahl;
        std::int32_t rubrikenauswahl;
        std::vector<std::int32_t> auswahl;
    };
    // Returns the number of the first account carrying the abbreviation, or 0 if none does. AUTO
    // and WOHN are main categories in both modes, so the filter selects them as wholes.
    auto hauptNach = [&](std::string_view abk) {
        for (const auto& k : dm.konten)
            if (k.daten.abkuerzung == abk) return k.daten.nr;
        return std::int32_t{0};
    };
    for (const FilterVorgabe& f :
         {FilterVorgabe{"Ausgaben Girokonto", 3, 3, {konten[0]}}, FilterVorgabe{"Einnahmen gesamt", 0, 2, {}},
          FilterVorgabe{"Auto und Wohnen", 0, 4, {hauptNach("AUTO"), hauptNach("WOHN")}}}) {
        TBuchungObject fi{};
        fi.daten = NeuerFilter();
        fi.daten.nr = *dm.NeueFilterNr();
        fi.daten.name = f.name;
        fi.daten.datum = anfang;
        fi.daten.kontenauswahl = f.kontenauswahl;
        fi.daten.rubrikenauswahl = f.rubrikenauswahl;
        // Selected account or category numbers are stored as text entries.
        for (std::int32_t id : f.auswahl)
            fi.daten.auswahlliste.eintraege().push_back(std::to_string(id));
        dm.filter.Anfuegen(std::move(fi));
    }
    // Runs only after bookings, templates, scheduled bookings and filters have all been added.
    dm.TextvorschlaegeNeu(true);
}

} // namespace kontorix

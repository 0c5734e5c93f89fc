/*
 * Fills a store with generated household data: a fixed category chart, accounts, cost centres,
 * random bookings, templates, recurring and scheduled bookings, and filters. rubrikenAnlegen turns
 * the static chart from haushalt into accounts and returns the leaves (Eintrag), each with a cent
 * range and three texts. The booking loop draws each booking's kind, amount and text from these
 * leaves. Randomness comes from a Zufall seeded from the options' seed, and amounts are handled as
 * integer cents and turned into comma-decimal text by betragText. BeispielKontenrahmen builds only
 * the chart, while DatenbestandErzeugen builds the whole file.
 */
#include "beispieldaten.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace kontorix {
namespace {

// One sub-category of the chart: its account name and abbreviation, the cent range that generated
// amounts are drawn from, and three booking texts.
struct Unter {
    const char* name;
    const char* abk;
    int minCent;  // typical amount range
    int maxCent;
    std::array<const char*, 3> texte;
};

// art is passed on unchanged as the account kind. minCent, maxCent and texte are used when unter
// is empty, or as the pattern for extra sub-categories of a main category that has none.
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
    // The chart is built once on first call and never changed, so the texte pointers that Eintrag
    // keeps into it stay valid for the rest of the run.
    static const std::vector<Rubrik> r = {
        {1, "Gehalt", "GEH", {{"Gehalt", "LOHN", 210000, 380000, {"Gehalt", "Lohn", "Gehaltszahlung"}},
                               {"Weihnachtsgeld", "WEIH", 80000, 200000, {"Weihnachtsgeld", "Sonderzahlung", "Prämie"}}}},
        {1, "Zinsen", "ZINS", {}, 50, 9000, {"Zinsgutschrift", "Zinsen", "Habenzinsen"}},
        {1, "Kindergeld", "KG", {}, 25000, 25500, {"Kindergeld", "Familienkasse", "Kindergeld"}},
        {1, "Sonstige Einnahmen", "SEIN", {{"Erstattungen", "ERST", 500, 40000, {"Erstattung", "Rückerstattung", "Gutschrift"}},
                                           {"Verkäufe", "VERK", 500, 30000, {"Verkauf Flohmarkt", "Kleinanzeige", "Verkauf"}},
                                           {"Geschenke", "GESC", 2000, 20000, {"Geburtstagsgeld", "Geschenk", "Weihnachten"}}}},
        {2, "Wohnen", "WOHN", {{"Miete", "MIET", 85000, 95000, {"Miete", "Miete Wohnung", "Mietzahlung"}},
                               {"Nebenkosten", "NK", 15000, 25000, {"Nebenkosten", "Abschlag Nebenkosten", "Hausgeld"}},
                               {"Strom", "STRO", 5000, 9000, {"Stromabschlag", "Strom", "Stadtwerke"}},
                               {"Telefon und Internet", "TEL", 3000, 6000, {"Internet", "Mobilfunk", "Telefon"}},
                               {"Hausrat", "HRAT", 1000, 30000, {"Baumarkt", "Möbelhaus", "Haushaltswaren"}}}},
        {2, "Auto", "AUTO", {{"Benzin", "BENZ", 3000, 9000, {"Tanken", "Tankstelle", "Super E10"}},
                             {"Versicherung", "KFZV", 30000, 60000, {"Kfz-Versicherung", "Haftpflicht Kfz", "Versicherung Auto"}},
                             {"Werkstatt", "WERK", 5000, 80000, {"Inspektion", "Reifenwechsel", "Reparatur"}},
                             {"Kfz-Steuer", "KFZS", 10000, 30000, {"Kfz-Steuer", "Hauptzollamt", "Kraftfahrzeugsteuer"}}}},
        {2, "Lebensmittel", "LEBM", {}, 800, 15000, {"Supermarkt", "Wochenmarkt", "Bäckerei"}},
        {2, "Gesundheit", "GES", {{"Apotheke", "APO", 300, 6000, {"Apotheke", "Medikamente", "Rezeptgebühr"}},
                                  {"Arzt", "ARZT", 1000, 20000, {"Zahnarzt", "Praxisgebühr", "Brillenkauf"}}}},
        {2, "Versicherungen", "VERS", {{"Haftpflicht", "HAFT", 5000, 9000, {"Privathaftpflicht", "Haftpflicht", "Beitrag"}},
                                       {"Hausratversicherung", "HRV", 6000, 12000, {"Hausratversicherung", "Beitrag Hausrat", "Versicherung"}}}},
        {2, "Freizeit", "FREI", {{"Urlaub", "URL", 20000, 250000, {"Ferienwohnung", "Flug", "Hotel"}},
                                 {"Restaurant", "REST", 1500, 12000, {"Restaurant", "Pizzeria", "Café"}},
                                 {"Hobby", "HOBB", 1000, 15000, {"Sportverein", "Bücher", "Kino"}}}},
        {2, "Kleidung", "KLEI", {}, 1500, 20000, {"Schuhe", "Bekleidung", "Kinderkleidung"}},
        {2, "Bildung", "BILD", {}, 1000, 30000, {"Volkshochschule", "Fachbuch", "Kursgebühr"}},
        {2, "Spenden", "SPEN", {}, 1000, 10000, {"Spende", "Patenschaft", "Spende Verein"}},
        {2, "Bankgebühren", "BANK", {}, 200, 1500, {"Kontoführung", "Kartengebühr", "Entgelt"}},
    };
    return r;
}

// A leaf that bookings may use: nr is its account number, art its kind, and texte points into the
// static chart.
struct Eintrag {
    std::int32_t nr;
    int art;
    int minCent;
    int maxCent;
    const std::array<const char*, 3>* texte;
};

// NeueKontoNr gives the next free number, or -4999 when it gives none. The returned number is read
// back from the last list entry, which is the account just appended.
std::int32_t kontoAnlegen(DatModul& dm, int art, std::int32_t obernr, const std::string& name, const std::string& abk,
                          TDatum abgleich) {
    TKontoObject k{};
    k.daten = NeuesKonto();
    k.daten.nr = dm.NeueKontoNr().value_or(-4999);
    k.daten.art = art;
    k.daten.obernr = obernr;
    k.daten.name = name;
    k.daten.abkuerzung = abk;
    k.daten.abgleichdatum = abgleich;
    k.analyse.kontonr = k.daten.nr;
    dm.konten.Anfuegen(std::move(k));
    return dm.konten[dm.konten.Anzahl() - 1].daten.nr;
}

// The leaves bookings can use, in chart order.
std::vector<Eintrag> rubrikenAnlegen(DatModul& dm, TDatum abgleich, int erweiterung) {
    std::vector<Eintrag> blaetter;
    int lfd = 0;
    for (const Rubrik& r : haushalt()) {
        const std::int32_t haupt = kontoAnlegen(dm, r.art, 0, r.name, r.abk, abgleich);
        // A main category with no sub-categories is itself a leaf only when there is no extension;
        // with an extension, only its numbered extra children are leaves.
        if (r.unter.empty() && erweiterung == 0) {
            blaetter.push_back({haupt, r.art, r.minCent, r.maxCent, &r.texte});
            continue;
        }
        for (const Unter& u : r.unter) {
            blaetter.push_back({kontoAnlegen(dm, r.art, haupt, u.name, u.abk, abgleich), r.art, u.minCent, u.maxCent, &u.texte});
        }
        // Large files: more sub-categories per main category, as a long-kept household chart grows.
        for (int i = 0; i < erweiterung; ++i) {
            // Extra children cycle through the sub-categories as patterns: Wohnen has five, so i =
            // 5 reuses Miete and gives "Miete 7". Without sub-categories, the main category's own
            // name, range and texts are used.
            const Unter* vorbild = r.unter.empty() ? nullptr : &r.unter[static_cast<std::size_t>(i) % r.unter.size()];
            const std::string name = std::string(vorbild ? vorbild->name : r.name) + " " + std::to_string(i + 2);
            // lfd runs across all main categories, so the abbreviations R1, R2 and so on stay
            // unique in the whole chart.
            const std::string abk = "R" + std::to_string(++lfd);
            blaetter.push_back({kontoAnlegen(dm, r.art, haupt, name, abk, abgleich), r.art,
                                vorbild ? vorbild->minCent : r.minCent, vorbild ? vorbild->maxCent : r.maxCent,
                                vorbild ? &vorbild->texte : &r.texte});
        }
    }
    return blaetter;
}

// Both ends are inclusive: with von 20 and bis 1000, the draw is taken modulo 981. bis must not be
// below von.
std::int64_t zwischen(Zufall& z, std::int64_t von, std::int64_t bis) {
    return von + static_cast<std::int64_t>(z.Naechste() % static_cast<std::uint64_t>(bis - von + 1));
}

// Traced: 12345 cents give "123,45"; 12340 give "123,4" and 12300 give "123" once trailing zeros
// are cut; -5 gives "-0,05". With 5 places, 12300 gives "123,00000".
std::string betragText(std::int64_t cent, int nachkomma) {
    const bool negativ = cent < 0;
    const std::int64_t a = std::llabs(cent);
    std::string r = (negativ ? "-" : "") + std::to_string(a / 100);
    std::string rest = std::to_string(a % 100);
    if (rest.size() < 2) rest.insert(0, "0");
    if (nachkomma == 5) return r + "," + rest + "000";
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
    return rest.empty() ? r : r + "," + rest;
}

} // namespace

std::string BetragKurz(std::int64_t cent) { return betragText(cent, 2); }
std::string Betrag5(std::int64_t cent) { return betragText(cent, 5); }

// Only the account list is emptied before the three fixed accounts and the chart (without
// extensions) are built; other lists stay as they are.
void BeispielKontenrahmen(DatModul& dm, TDatum abgleichdatum) {
    dm.konten.Leeren();
    kontoAnlegen(dm, kArtBestandskonto, 0, "Girokonto", "GIRO", abgleichdatum);
    kontoAnlegen(dm, kArtBestandskonto, 0, "Bargeld", "BAR", abgleichdatum);
    kontoAnlegen(dm, kArtSparkonto, 0, "Sparkonto", "SPAR", abgleichdatum);
    rubrikenAnlegen(dm, abgleichdatum, 0);
}

void DatenbestandErzeugen(DatModul& dm, const GeneratorOptionen& o) {
    // The store's own generator and the one drawing the data get different seeds; for example,
    // seed 1 gives 7936 for z.
    dm.zufall.Saat(o.saat);
    dm.NeuerDatenbestand(o.mwst);
    Zufall z(o.saat * 7919 + 17);
    // Both dates are dereferenced unchecked, so the years must give valid dates for 1 January and
    // 31 December.
    const TDatum anfang = *DatumAusTagen(1, 1, o.erstesJahr);
    const TDatum ende = *DatumAusTagen(31, 12, o.letztesJahr);
    // Every account gets the last day of the range as its abgleichdatum.
    const TDatum abgleich = ende;

    dm.stammdaten.bezeichnung = o.beispiel ? "Haushalt Muster " + std::to_string(o.letztesJahr)
                                           : "Testhaushalt " + std::to_string(o.erstesJahr) + "-" + std::to_string(o.letztesJahr);
    dm.stammdaten.abkuerzung = o.beispiel ? "MUSTER" : "TEST";

    // Accounts first, then the categories, as the chart lists them.
    std::vector<std::int32_t> konten;
    std::vector<const char*> kontoNamen =
        o.beispiel ? std::vector<const char*>{"Girokonto", "Bargeld", "Sparkonto"}
                   : std::vector<const char*>{"Girokonto", "Girokonto Partner", "Kreditkarte", "Bargeld", "PayPal",
                                              "Haushaltskasse", "Tagesgeld", "Sparbuch", "Bausparvertrag", "Festgeld",
                                              "Sparkonto Kinder", "Depot-Verrechnung"};
    const std::vector<const char*> abks =
        o.beispiel ? std::vector<const char*>{"GIRO", "BAR", "SPAR"}
                   : std::vector<const char*>{"GIRO", "GIRO2", "KK", "BAR", "PP", "KASSE", "TAGG", "SPB", "BSV", "FEST", "SPK", "DEPOT"};
    for (std::size_t i = 0; i < kontoNamen.size(); ++i) {
        // Savings accounts are only the third account in the sample file and the last six of
        // twelve in the test file.
        const bool spar = o.beispiel ? i == 2 : i >= 6;
        const std::int32_t nr = kontoAnlegen(dm, spar ? kArtSparkonto : kArtBestandskonto, 0, kontoNamen[i], abks[i], abgleich);
        // The opening balance ranges from 0 to 5000,00; it is drawn in cents and divided by 100.
        dm.konten[dm.konten.Anzahl() - 1].daten.anfangsstand = static_cast<double>(zwischen(z, 0, 500000)) / 100.0;
        if (i == 0) {
            auto& g = dm.konten[dm.konten.Anzahl() - 1].daten;
            g.blz = "37050198";
            g.kontonr = "1234567890";
            g.institut = "Sparkasse Musterstadt";
            g.inhaber = "Familie Muster";
        }
        konten.push_back(nr);
    }
    // About 150 categories in the large file: 15 main categories with their sub-categories.
    const std::vector<Eintrag> blaetter = rubrikenAnlegen(dm, abgleich, o.beispiel ? 0 : 8);

    // Everyday bookings, and the source side of transfers, use only the first one or three
    // accounts.
    const std::size_t girokonten = o.beispiel ? 1 : 3;
    std::vector<std::int32_t> kostenstellen;
    const char* ks[][2] = {{"Haushalt", "HH"}, {"Kinder", "KIND"}, {"Fahrzeug", "KFZ"}, {"Urlaub", "URL"}};
    for (auto& k : ks) {
        TKStelleObject s{NeueKostenstelle()};
        s.daten.nr = *dm.NeueKostenstellenNr();
        s.daten.name = k[0];
        s.daten.abkuerzung = k[1];
        kostenstellen.push_back(s.daten.nr);
        dm.kostenstellen.Anfuegen(std::move(s));
    }

    // The bookings: fixed monthly flows plus everyday spending, in date order.
    const std::int64_t ziel = std::max<std::int64_t>(0, o.buchungen);
    // tage counts both ends, so Unter(tage) can reach the last day.
    const TDatum tage = ende - anfang + 1;
    std::vector<std::pair<TDatum, std::uint32_t>> termine; // date and a random key for the kind
    termine.reserve(static_cast<std::size_t>(ziel));
    for (std::int64_t i = 0; i < ziel; ++i)
        termine.emplace_back(anfang + static_cast<TDatum>(z.Unter(static_cast<std::uint32_t>(tage))), static_cast<std::uint32_t>(z.Naechste() >> 32));
    // Sorting by date, then by key, makes the booking numbers handed out below follow date order.
    std::sort(termine.begin(), termine.end());

    std::vector<std::size_t> einnahmen, ausgaben;
    for (std::size_t i = 0; i < blaetter.size(); ++i) (blaetter[i].art == kArtEinnahmeRubrik ? einnahmen : ausgaben).push_back(i);
    const double mwstSaetze[] = {19.0, 7.0, 0.0};

    dm.buchungen.Reservieren(static_cast<std::size_t>(ziel));
    std::int32_t nr = 0;
    for (const auto& [datum, schluessel] : termine) {
        TBuchungObject b{};
        b.daten = NeueBuchung();
        b.daten.nr = ++nr;
        b.daten.datum = datum;
        // Keys 0 to 7 give a transfer (8 in 100), 8 to 29 an income (22 in 100), and 30 to 99 an
        // expense (70 in 100).
        const std::uint32_t wahl = schluessel % 100;
        std::int64_t cent = 0;
        if (wahl < 8) { // transfer between two accounts
            b.daten.typ = kUmbuchung;
            const std::size_t von = z.Unter(static_cast<std::uint32_t>(girokonten));
            std::size_t nach = z.Unter(static_cast<std::uint32_t>(konten.size()));
            // A target equal to the source moves to the next account, so with at least two
            // accounts a transfer never books against itself.
            if (nach == von) nach = (von + 1) % konten.size();
            b.daten.konto1 = konten[von];
            b.daten.konto2 = konten[nach];
            // Transfer amounts run from 100,00 to 5000,00 in steps of 5,00.
            cent = zwischen(z, 20, 1000) * 500;
            // Among the test file's twelve accounts, targets from index 6 on (the savings
            // accounts) are labelled Sparrate.
            b.daten.buchungstext = konten.size() > 1 && nach >= konten.size() / 2 ? "Sparrate" : "Übertrag";
        } else {
            const auto& auswahl = wahl < 30 ? einnahmen : ausgaben;
            const Eintrag& e = blaetter[auswahl[z.Unter(static_cast<std::uint32_t>(auswahl.size()))]];
            b.daten.typ = e.art == kArtEinnahmeRubrik ? kEinnahme : kAusgabe;
            b.daten.konto1 = konten[z.Unter(static_cast<std::uint32_t>(girokonten))];
            b.daten.konto2 = e.nr;
            cent = zwischen(z, e.minCent, e.maxCent);
            b.daten.buchungstext = (*e.texte)[z.Unter(3)];
            if (z.Chance(0.02)) cent = -cent; // a reversal now and then
            if (z.Chance(0.15) && !kostenstellen.empty()) b.daten.kstelle = kostenstellen[z.Unter(static_cast<std::uint32_t>(kostenstellen.size()))];
        }
        // In the test file only, this draws 1000,00 to 999999,99 and replaces any amount drawn
        // above, transfers included.
        if (!o.beispiel && z.Chance(0.01)) cent = zwischen(z, 100000, 99999999); // the occasional large amount
        b.daten.brutto = BetragKurz(cent);
        b.daten.betrag5 = Betrag5(cent);
        b.daten.netto = b.daten.brutto;
        if (o.mwst && b.daten.typ != kUmbuchung) {
            b.daten.mwstsatz = mwstSaetze[z.Unter(3)];
            // net = gross * 100 / (100 + rate), to the cent, half away from zero
            const std::int64_t satzZehntel = static_cast<std::int64_t>(b.daten.mwstsatz * 10);
            const std::int64_t zaehler = cent * 1000;
            const std::int64_t nenner = 1000 + satzZehntel;
            const std::int64_t netto = (zaehler >= 0 ? zaehler + nenner / 2 : zaehler - nenner / 2) / nenner;
            b.daten.netto = netto == 0 ? "0" : BetragKurz(netto);
        }
        // Receipt numbers reuse the booking number, with AR- for incomes and ER- for expenses and
        // transfers.
        if (z.Chance(0.3)) b.daten.belegnr = (b.daten.typ == kEinnahme ? "AR-" : "ER-") + std::to_string(nr);
        if (z.Chance(0.05)) b.daten.bemerkung = z.Chance(0.5) ? "bar bezahlt" : "Rechnung abgeheftet";
        b.daten.storniert = z.Chance(0.01);
        dm.buchungen.Anfuegen(std::move(b));
    }

    // Templates, recurring, scheduled bookings and filters, as a household sets them up.
    auto blattNach = [&](std::string_view abk) -> const Eintrag& {
        // the leaf itself, or the first sub-category of a main category that gained some
        for (const auto& k : dm.konten)
            if (k.daten.abkuerzung == abk)
                for (const Eintrag& e : blaetter)
                    if (e.nr == k.daten.nr || dm.konten.NachNr(e.nr)->daten.obernr == k.daten.nr) return e;
        // This is the fallback when no account has the abbreviation or no leaf lies under it. In
        // the test file, LEBM is a main category without sub-categories, so the leaf found is its
        // first extra child, Lebensmittel 2.
        return blaetter.front();
    };
    auto vorlage = [&](const char* name, std::string_view abk, std::int64_t cent, bool rgm, int intervall) {
        const Eintrag& e = blattNach(abk);
        // The leaf's index is found by pointer difference into blaetter. Recurring bookings fall
        // on day 1 + index % 27 of January, so on days 1 to 27.
        const auto blatt = static_cast<std::size_t>(&e - blaetter.data());
        TBuchungObject v{};
        v.daten = rgm ? NeueRgmBuchung() : NeueVorlage();
        v.daten.name = name;
        v.daten.typ = e.art == kArtEinnahmeRubrik ? kEinnahme : kAusgabe;
        v.daten.konto1 = konten[0];
        v.daten.konto2 = e.nr;
        v.daten.brutto = BetragKurz(cent);
        v.daten.netto = v.daten.brutto;
        v.daten.betrag5 = Betrag5(cent);
        v.daten.buchungstext = name;
        v.daten.datum = *DatumAusTagen(rgm ? 1 + static_cast<int>(blatt % 27) : 1, 1, o.erstesJahr);
        if (rgm) {
            v.daten.nr = *dm.NeueRgmNr();
            v.daten.kennung = *dm.NeueRgmKennung();
            v.daten.intervall = intervall;
            // The interval codes are those intervallUebernehmen produces: 0 from one month, 2 from
            // three, 4 from twelve and 5 for free months, which here are the months at indices 5
            // and 11.
            if (intervall == 5) v.daten.monate[5] = v.daten.monate[11] = true;
            dm.rgmbuchungen.Anfuegen(std::move(v));
        } else {
            v.daten.nr = *dm.NeueVorlagenNr();
            // Templates get a zeitraumart drawn from 0 to 39.
            v.daten.zeitraumart = static_cast<std::int32_t>(z.Unter(40));
            dm.vorlagen.Anfuegen(std::move(v));
        }
    };
    vorlage("Gehalt", "LOHN", 285000, true, 0);
    vorlage("Miete", "MIET", 89000, true, 0);
    vorlage("Nebenkosten", "NK", 19500, true, 0);
    vorlage("Kfz-Versicherung", "KFZV", 41200, true, 4);
    vorlage("Hausratversicherung", "HRV", 9600, true, 2);
    vorlage("Weihnachtsgeld", "WEIH", 120000, true, 5);
    vorlage("Tanken", "BENZ", 6500, false, 0);
    vorlage("Supermarkt", "LEBM", 5400, false, 0);
    vorlage("Apotheke", "APO", 1290, false, 0);
    vorlage("Restaurant", "REST", 4500, false, 0);

    // Three scheduled expenses fall 15, 45 and 75 days after the end, for 250,00, 260,00 and
    // 270,00, all on the middle leaf.
    for (int i = 0; i < 3; ++i) {
        TBuchungObject t{};
        t.daten = NeueTerminbuchung();
        t.daten.nr = *dm.NeueTerminNr();
        t.daten.datum = ende + 15 + 30 * i;
        t.daten.typ = kAusgabe;
        t.daten.konto1 = konten[0];
        t.daten.konto2 = blaetter[blaetter.size() / 2].nr;
        t.daten.brutto = BetragKurz(25000 + 1000 * i);
        t.daten.netto = t.daten.brutto;
        t.daten.betrag5 = Betrag5(25000 + 1000 * i);
        t.daten.buchungstext = "Vorauszahlung " + std::to_string(i + 1);
        dm.terminbuchungen.Anfuegen(std::move(t));
    }

    struct FilterVorgabe {
        const char* name;
        std::int32_t kontenauswahl;
        std::int32_t rubrikenauswahl;
    };
    for (const FilterVorgabe& f : {FilterVorgabe{"Alle Ausgaben Girokonto", konten[0], 5102},
                                   FilterVorgabe{"Einnahmen gesamt", 5000, 5101},
                                   FilterVorgabe{"Auto und Wohnen", 5000, -1}}) {
        TBuchungObject fi{};
        fi.daten = NeuerFilter();
        fi.daten.nr = *dm.NeueFilterNr();
        fi.daten.name = f.name;
        fi.daten.datum = 0;
        fi.daten.kontenauswahl = f.kontenauswahl;
        fi.daten.rubrikenauswahl = f.rubrikenauswahl;
        // The -1 preset lists the numbers of up to three leaves, starting at the middle of the
        // leaf list.
        if (f.rubrikenauswahl == -1)
            for (std::size_t i = 0; i < 3 && i < blaetter.size(); ++i)
                fi.daten.auswahlliste.eintraege().push_back(std::to_string(blaetter[blaetter.size() / 2 + i].nr));
        dm.filter.Anfuegen(std::move(fi));
    }
    // This is called once all lists are filled.
    dm.TextvorschlaegeNeu(true);
}

} // namespace kontorix

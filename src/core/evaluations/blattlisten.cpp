/*
 * Turns a query into the sorted, grouped booking lists behind the overview and the sheets, and
 * derives each sheet's query, period, column heads and footer. BuchungenSortieren filters the
 * bookings through the query and gives each one a text sort key. ListeAufbauen passes that sorted
 * list to the builder of the chosen grouping, which fills the grid rows and returns the totals.
 * The ...Abfrage functions build each sheet's query from a shared base, and the ...Fuss functions
 * combine the builder's totals with balances at the period's edges to make the footer. The two
 * name maps turn command-line words into groupings and sortings.
 */
#include "evaluations/auswertungen.h"

#include "bookings/zeitraeume.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace kontorix {

// ---- Grouped lists and sheets -----------------------------------------------------------------

Duplikate Duplikatmodus(Sortierung s) {
    // Only the account and category sortings list a transfer twice, once for each side; every
    // other sorting keeps one entry per booking.
    if (s == Sortierung::Konto) return Duplikate::NachKonto;
    return s == Sortierung::Rubrik ? Duplikate::NachRubrik : Duplikate::Keine;
}

// Keys are compared as text, so numbers, dates and amounts are zero-padded to a fixed width; that
// makes text order match numeric order.
SortierteBuchungen BuchungenSortieren(const Datenspeicher& dm, const abfragetyp& a, Sortierung s) {
    const AbfragePruefer pruefer(dm, a);
    const Kontenindex ix(dm);
    // Account paths are computed once per account here, not once per booking. The lambda looks a
    // booking's path up by index position, and a number missing from the index gets an empty key,
    // which sorts before every path.
    std::vector<std::string> pfade(dm.konten.Anzahl());
    for (std::size_t i = 0; i < pfade.size(); ++i)
        pfade[i] = KontoPfad(dm, dm.konten[i].daten.nr);
    auto pfad = [&](std::int32_t nr) {
        const auto p = ix.position(nr);
        return p < 0 ? std::string() : pfade[static_cast<std::size_t>(p)];
    };
    std::unordered_map<std::int32_t, std::string> kstellen;
    // try_emplace keeps the first name when two cost centres share a number.
    for (const auto& k : dm.kostenstellen)
        kstellen.try_emplace(k.daten.nr, k.daten.name);
    SortierteBuchungen l;
    // One eighth of extra room for the second entries that transfers add under the account and
    // category sortings.
    l.Reservieren(dm.buchungen.Anzahl() + dm.buchungen.Anzahl() / 8);
    char puffer[40];
    for (std::size_t i = 0; i < dm.buchungen.Anzahl(); ++i) {
        const buchungstyp& b = dm.buchungen[i].daten;
        if (!pruefer.TrifftZu(b)) continue;
        const bool umb = b.typ == kUmbuchung;
        switch (s) {
        case Sortierung::Nummer:
            // Booking number 7 gives "0007".
            std::snprintf(puffer, sizeof puffer, "%04d", static_cast<int>(b.nr));
            l.Hinzufuegen(puffer, i);
            break;
        case Sortierung::Datum: {
            const Kalendertag k = KalendertagVon(b.datum);
            // Year, month and day as fixed-width digits, so text order is calendar order.
            std::snprintf(puffer, sizeof puffer, "%04d%02d%02d", k.jahr, k.monat, k.tag);
            l.Hinzufuegen(puffer, i);
            break;
        }
        case Sortierung::Betrag: {
            Betragssumme g = BetragOderNull(b.brutto);
            // Amounts sort by size regardless of sign. The amount is made positive and then padded
            // with leading zeros to 14 characters, so a 5-character text gets 9 zeros in front.
            if (g.negativ()) g = -g;
            std::string t = BetragText(g, 2);
            if (t.size() < 14) t.insert(0, 14 - t.size(), '0');
            l.Hinzufuegen(std::move(t), i);
            break;
        }
        case Sortierung::Konto:
            // A transfer goes in under both of its accounts, tagged Konto1 and Konto2 so the
            // builder can tell the copies apart. Every other booking goes in once, tagged Einzeln,
            // under its first account.
            l.Hinzufuegen(pfad(b.konto1), i, umb ? Kopie::Konto1 : Kopie::Einzeln);
            if (umb) l.Hinzufuegen(pfad(b.konto2), i, Kopie::Konto2);
            break;
        case Sortierung::Rubrik:
            // Mirror of the account sorting: the second account's entry goes in first, and a
            // non-transfer is keyed by its second account.
            l.Hinzufuegen(pfad(b.konto2), i, umb ? Kopie::Konto2 : Kopie::Einzeln);
            if (umb) l.Hinzufuegen(pfad(b.konto1), i, Kopie::Konto1);
            break;
        case Sortierung::Text:
            l.Hinzufuegen(b.buchungstext.str(), i);
            break;
        case Sortierung::Kostenstelle: {
            const auto it = kstellen.find(b.kstelle);
            // A cost centre number that is not found gives an empty key.
            l.Hinzufuegen(it == kstellen.end() ? std::string() : it->second, i);
            break;
        }
        case Sortierung::Storniert:
            l.Hinzufuegen(b.storniert ? "1" : "0", i);
            break;
        case Sortierung::Steuersatz: {
            // Rate 7.5 becomes "007.5" and then "007,5". Five characters with one decimal keep
            // rates below 1000 in numeric text order, and the comma matches the displayed form.
            std::snprintf(puffer, sizeof puffer, "%05.1f", b.mwstsatz);
            std::string t = puffer;
            std::replace(t.begin(), t.end(), '.', ',');
            l.Hinzufuegen(std::move(t), i);
            break;
        }
        }
    }
    // Sorting happens once, after all keys are in.
    l.Sortieren();
    return l;
}

Gruppenliste ListeAufbauen(const Datenspeicher& dm, const abfragetyp& a, const Listenwahl& w) {
    const SortierteBuchungen l =
        BuchungenSortieren(dm, a, w.gruppe == Gruppe::Nummer ? Sortierung::Nummer : w.sortierung);
    Listenoptionen o;
    // Real totals are requested only together with subtotals.
    o.real = w.real && w.zwischensummen;
    o.zwischensummen = w.zwischensummen;
    o.duplikate = w.gruppe == Gruppe::Nummer ? Duplikate::Keine : Duplikatmodus(w.sortierung);
    o.unterrubrikenEinzeln = w.unterrubrikenEinzeln;
    o.kontoNr = w.kontoNr;
    Gruppenliste r;
    // With texteSpaeter, the builder gets the address of the result's own text list to fill.
    if (w.texteSpaeter) o.spaeter = &r.texte;
    // one builder per grouping, in the order of `Gruppe`
    using Listenbauer = Listensummen (*)(const Datenspeicher&, Gridzeilen&, const abfragetyp&,
                                         const SortierteBuchungen&, const Listenoptionen&);
    // kBauer is indexed by the numeric value of Gruppe, so its entries must stay in the order of
    // the Gruppe enumerators.
    static constexpr Listenbauer kBauer[] = {ListeNachTyp, ListeNachNummer, ListeNachRubrik, ListeNachDatum,
                                             ListeNachKonto};
    r.summen = kBauer[static_cast<std::size_t>(w.gruppe)](dm, r.zeilen, a, l, o);
    return r;
}

// Eleven heads in data-column order, using the same indices Anzeigereihenfolge permutes. Column 3
// reads Brutto only when VAT is active, and the money columns carry the currency name.
std::array<std::string, 11> Spaltentitel(const Datenspeicher& dm) {
    const std::string& w = dm.stammdaten.waehrung;
    return {"B-nr.   Belegnr.",
            "Datum",
            "sto.",
            (dm.stammdaten.mwstaktiv ? "Brutto in " : "Betrag in ") + w,
            "Buchungstext",
            "Rubrik/Gegenkonto",
            "Konto",
            "Netto in " + w,
            "Steuer in " + w,
            "St.-satz",
            "Kostenstelle"};
}

// Each grouping puts its own column first: category grouping leads with column 5, date with 1 and
// account with 6. Every other grouping uses the default order, which already starts with the
// number column.
std::array<int, 11> Anzeigereihenfolge(Gruppe g) {
    switch (g) {
    case Gruppe::Rubrik:
        return {5, 0, 1, 2, 6, 4, 3, 7, 8, 9, 10};
    case Gruppe::Datum:
        return {1, 0, 2, 6, 5, 4, 3, 7, 8, 9, 10};
    case Gruppe::Konto:
        return {6, 0, 1, 2, 5, 4, 3, 7, 8, 9, 10};
    default:
        return {0, 1, 2, 6, 5, 4, 3, 7, 8, 9, 10};
    }
}

Blattzeitraum BlattzeitraumVon(const MonatsDatenTyp& z) {
    // A period whose first month is 0 gets a fixed start and an end of 0.
    if (z.erstermonat == 0) return {Datum(1, 1, 1960), 0, z.bezeichnung};
    // Months 4 to 6 of a year run from day 1 of month 4 to day 30 of month 6; TageImMonat supplies
    // the last day of the final month.
    return {Datum(1, z.erstermonat, z.jahr),
            Datum(TageImMonat(z.jahr, z.letztermonat), z.letztermonat, z.jahr), z.bezeichnung};
}

Blattzeitraum FreierZeitraum(TDatum von, TDatum bis) {
    // Reversed bounds are swapped so that von never exceeds bis. A single day is labelled with its
    // date alone, any longer span as "von bis bis".
    if (von > bis) std::swap(von, bis);
    return {von, bis, von == bis ? DatumText(von) : DatumText(von) + " bis " + DatumText(bis)};
}

Blattzeitraum AbLetztemAbgleich(const Datenspeicher& dm, std::int32_t konto) {
    const auto* k = dm.konten.NachNr(konto);
    // An unknown account starts at 0. The end comes from SpannenEnde, and the label stays empty.
    return {k ? k->daten.abgleichdatum : 0, SpannenEnde(dm), ""};
}

namespace {
// NurDirekteSteuer is set before AbfrageInitialisieren and StornoArt after it, so StornoArt ends
// up 0 with storniert and 2 without, whatever the initialisation put there.
abfragetyp grundAbfrage(bool storniert, bool nurDirekteSteuer) {
    abfragetyp a;
    a.NurDirekteSteuer = nurDirekteSteuer ? 1 : 0;
    AbfrageInitialisieren(a);
    a.StornoArt = storniert ? 0 : 2;
    return a;
}
} // namespace

abfragetyp UebersichtAbfrage(const Datenspeicher& dm, std::int32_t konto, std::int32_t rubrik,
                             const MonatsDatenTyp& z, bool storniert, bool nurDirekteSteuer) {
    abfragetyp a = grundAbfrage(storniert, nurDirekteSteuer);
    a.KontoCodes = {konto};
    a.RubrikCodes.clear();
    // With VAT active, a system category of income kind also matches the VAT share code, and one
    // of expense kind matches the input-tax share code. The share code is listed before the
    // category itself.
    if (dm.stammdaten.mwstaktiv && KontoIstSystem(dm, rubrik)) {
        const std::int32_t art = KontoArt(dm, rubrik);
        if (art == kArtEinnahmeRubrik) a.RubrikCodes.push_back(kUmsatzsteuerAnteil);
        if (art == kArtAusgabeRubrik) a.RubrikCodes.push_back(kVorsteuerAnteil);
    }
    a.RubrikCodes.push_back(rubrik);
    const Datumsbereich d = ZeitraumDatum(z);
    // Both date bounds stay 0 for a period with first month 0; otherwise they come from
    // ZeitraumDatum.
    a.DatumVon = z.erstermonat == 0 ? 0 : d.von;
    a.DatumBis = z.erstermonat == 0 ? 0 : d.bis;
    return a;
}

abfragetyp KontenblattAbfrage(const Datenspeicher&, std::int32_t konto, const Blattzeitraum& z,
                              bool storniert) {
    abfragetyp a = grundAbfrage(storniert, false);
    // Account 0 is turned into -1 in the query.
    a.KontoCodes = {konto == 0 ? -1 : konto};
    a.RubrikCodes = {kAlleRubriken};
    a.DatumVon = z.von;
    a.DatumBis = z.bis;
    return a;
}

abfragetyp RubrikenblattAbfrage(const Datenspeicher& dm, std::int32_t rubrik, const Blattzeitraum& z,
                                bool storniert, bool nurDirekteSteuer) {
    abfragetyp a = grundAbfrage(storniert, nurDirekteSteuer);
    a.KontoCodes = {kAlleKonten};
    a.RubrikCodes.clear();
    // This applies only with VAT active. The configured VAT account adds the VAT share code and
    // the input-tax account adds the input-tax code. Category 0 never matches, even when one of
    // those settings is 0.
    if (dm.stammdaten.mwstaktiv && rubrik != 0 && rubrik == dm.stammdaten.mwstkonto)
        a.RubrikCodes.push_back(kUmsatzsteuerAnteil);
    if (dm.stammdaten.mwstaktiv && rubrik != 0 && rubrik == dm.stammdaten.vorsteuerkonto)
        a.RubrikCodes.push_back(kVorsteuerAnteil);
    a.RubrikCodes.push_back(rubrik);
    a.DatumVon = z.von;
    a.DatumBis = z.bis;
    return a;
}

abfragetyp KStellenblattAbfrage(const Datenspeicher&, std::int32_t kstelle, const Blattzeitraum& z,
                                bool storniert) {
    abfragetyp a = grundAbfrage(storniert, false);
    a.KontoCodes = {kAlleKonten};
    a.RubrikCodes = {kAlleRubriken};
    a.KostenstelleNr = kstelle;
    a.DatumVon = z.von;
    a.DatumBis = z.bis;
    return a;
}

Fusszeile UebersichtFuss(const Datenspeicher& dm, const Listensummen& s, bool bruttowerte,
                         std::int32_t rubrik) {
    Fusszeile f;
    // A tax category shows the tax parts, gross minus net, whatever bruttowerte says.
    const bool steuer = dm.stammdaten.mwstaktiv && rubrik != 0 &&
                        (rubrik == dm.stammdaten.mwstkonto || rubrik == dm.stammdaten.vorsteuerkonto);
    if (steuer) {
        f.einnahmen = s.einnahmenBrutto - s.einnahmenNetto;
        f.ausgaben = s.ausgabenBrutto - s.ausgabenNetto;
        f.realEinnahmen = s.realEinnahmenBrutto - s.realEinnahmenNetto;
        f.realAusgaben = s.realAusgabenBrutto - s.realAusgabenNetto;
    } else if (bruttowerte) {
        f.einnahmen = s.einnahmenBrutto;
        f.ausgaben = s.ausgabenBrutto;
        f.realEinnahmen = s.realEinnahmenBrutto;
        f.realAusgaben = s.realAusgabenBrutto;
    } else {
        f.einnahmen = s.einnahmenNetto;
        f.ausgaben = s.ausgabenNetto;
        f.realEinnahmen = s.realEinnahmenNetto;
        f.realAusgaben = s.realAusgabenNetto;
    }
    // Expenses are added, not subtracted, so they enter with the sign the totals carry: totals of
    // 100 and -40 give a balance of 60.
    f.saldo = f.einnahmen + f.ausgaben;
    f.realSaldo = f.realEinnahmen + f.realAusgaben;
    // The title follows the real balance, not the plain one: a negative real balance reads
    // Verlust, and zero or more reads Gewinn.
    f.saldoTitel = steuer ? "Saldo (Steuer)" : f.realSaldo.negativ() ? "Saldo (Verlust)" : "Saldo (Gewinn)";
    return f;
}

Fusszeile KontenblattFuss(const Datenspeicher& dm, std::int32_t konto, const Blattzeitraum& z,
                          const Listensummen& s) {
    Fusszeile f;
    // Balances are taken on the day before the period starts and on its last day. The footer's
    // balance is their difference, so it comes from the stored balances rather than from the
    // list's income and expense totals.
    const auto staende = KontoStaendeAm(dm, konto, {z.von - 1, z.bis});
    f.anfangsstand = staende[0];
    f.endstand = staende[1];
    f.einnahmen = s.einnahmenBrutto;
    f.ausgaben = s.ausgabenBrutto;
    f.saldo = f.endstand - f.anfangsstand;
    f.saldoTitel = "Saldo";
    return f;
}

Rubrikstand RubrikenblattModus(const Datenspeicher& dm, std::int32_t rubrik, bool nurDirekteSteuer) {
    const stammdatentyp& s = dm.stammdaten;
    // Without VAT every category is gross. With VAT, the two tax accounts show tax (only direct
    // tax bookings when nurDirekteSteuer is set), and every other category is net.
    if (!s.mwstaktiv) return Rubrikstand::Brutto;
    if (rubrik != 0 && rubrik == s.mwstkonto)
        return nurDirekteSteuer ? Rubrikstand::Steuer : Rubrikstand::SteuerAllerEinnahmen;
    if (rubrik != 0 && rubrik == s.vorsteuerkonto)
        return nurDirekteSteuer ? Rubrikstand::Steuer : Rubrikstand::SteuerAllerAusgaben;
    return Rubrikstand::Netto;
}

Fusszeile RubrikenblattFuss(const Datenspeicher& dm, std::int32_t rubrik, bool nurDirekteSteuer,
                            const Blattzeitraum& z, const Listensummen& s) {
    const Rubrikstand modus = RubrikenblattModus(dm, rubrik, nurDirekteSteuer);
    Fusszeile f;
    const auto staende = RubrikStaende(dm, rubrik, modus, true, {z.von - 1, z.bis});
    f.anfangsstand = staende[0];
    f.endstand = staende[1];
    // Gross and net modes show net totals; the tax modes show gross minus net.
    if (modus == Rubrikstand::Brutto || modus == Rubrikstand::Netto) {
        f.einnahmen = s.einnahmenNetto;
        f.ausgaben = s.ausgabenNetto;
        f.saldoTitel = "Saldo";
    } else {
        f.einnahmen = s.einnahmenBrutto - s.einnahmenNetto;
        f.ausgaben = s.ausgabenBrutto - s.ausgabenNetto;
        f.saldoTitel = "Saldo (Steuer)";
    }
    f.saldo = f.endstand - f.anfangsstand;
    return f;
}

Fusszeile KStellenblattFuss(const Datenspeicher& dm, std::int32_t kstelle, bool bruttowerte,
                            const Blattzeitraum& z, const Listensummen& s) {
    // Net figures are used only when VAT is active and gross was not requested. The balances cover
    // all accounts in the same mode.
    const bool nettoWerte = dm.stammdaten.mwstaktiv && !bruttowerte;
    Fusszeile f;
    const auto staende = KStelleStaende(dm, kstelle, kAlleKonten, nettoWerte, {z.von - 1, z.bis});
    f.anfangsstand = staende[0];
    f.endstand = staende[1];
    f.einnahmen = nettoWerte ? s.einnahmenNetto : s.einnahmenBrutto;
    f.ausgaben = nettoWerte ? s.ausgabenNetto : s.ausgabenBrutto;
    f.saldoTitel = nettoWerte ? "Saldo (Netto)" : "Saldo";
    f.saldo = f.endstand - f.anfangsstand;
    return f;
}

const std::map<std::string, Gruppe>& GruppenNamen() {
    // Built once, on the first call; the keys are the command-line words.
    static const std::map<std::string, Gruppe> namen = {{"type", Gruppe::Typ},
                                                        {"number", Gruppe::Nummer},
                                                        {"category", Gruppe::Rubrik},
                                                        {"date", Gruppe::Datum},
                                                        {"account", Gruppe::Konto}};
    return namen;
}

const std::map<std::string, Sortierung>& SortierungsNamen() {
    static const std::map<std::string, Sortierung> namen = {
        {"number", Sortierung::Nummer},           {"date", Sortierung::Datum},
        {"amount", Sortierung::Betrag},           {"account", Sortierung::Konto},
        {"category", Sortierung::Rubrik},         {"text", Sortierung::Text},
        {"costcentre", Sortierung::Kostenstelle}, {"cancelled", Sortierung::Storniert},
        {"rate", Sortierung::Steuersatz}};
    return namen;
}

} // namespace kontorix

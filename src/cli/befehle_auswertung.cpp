// Commands that print the evaluation tables the windows show, and the year-end closing.

#include "bookings/buchungsoperationen.h"
#include "bookings/filterdaten.h"
#include "bookings/zeitraeume.h"
#include "cli_gemeinsam.h"
#include "evaluations/auswertungen.h"
#include "evaluations/budgetplan.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"
#include "masterdata/textbausteine.h"
#include "schedule/budgetbericht.h"
#include "schedule/termin.h"
#include "shell/abschluss.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>

namespace kontorix::cli {
namespace {

// ---- Output -----------------------------------------------------------------------------------

enum class Format { Csv, Json, Text };

struct Ausgabe {
    std::vector<std::string> kopf;
    std::vector<std::vector<Zelle>> zeilen;
};

Format formatLesen(Argumente& a) {
    const auto f = a.wert("--format").value_or("csv");
    if (f == "csv") return Format::Csv;
    if (f == "json") return Format::Json;
    if (f == "text") return Format::Text;
    fehler("Unbekanntes Format: " + f + " (csv, json oder text)");
}

std::string csvFeld(const std::string& s) {
    if (s.find_first_of(";\"\n\r") == std::string::npos) return s;
    std::string r = "\"";
    for (char c : s) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

std::string jsonText(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            r += "\\\"";
            break;
        case '\\':
            r += "\\\\";
            break;
        case '\n':
            r += "\\n";
            break;
        case '\r':
            r += "\\r";
            break;
        case '\t':
            r += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                r += b;
            } else {
                r += c;
            }
        }
    }
    return r + "\"";
}

std::string jsonZelle(const Datenspeicher& dm, const Zelle& z) {
    if (z.betrag) {
        std::string t = Festformat(dm, *z.betrag);
        std::replace(t.begin(), t.end(), ',', '.');
        return t;
    }
    return z.text.empty() ? "null" : jsonText(z.text);
}

std::size_t breite(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void schreiben(const Datenspeicher& dm, const std::vector<Ausgabe>& teile, Format f) {
    std::ostringstream o;
    if (f == Format::Json) {
        o << (teile.size() > 1 ? "[" : "");
        for (std::size_t t = 0; t < teile.size(); ++t) {
            const Ausgabe& a = teile[t];
            o << (t ? ",\n" : "") << "{\"kopf\": [";
            for (std::size_t i = 0; i < a.kopf.size(); ++i)
                o << (i ? ", " : "") << jsonText(a.kopf[i]);
            o << "],\n \"zeilen\": [";
            for (std::size_t r = 0; r < a.zeilen.size(); ++r) {
                o << (r ? ",\n  [" : "\n  [");
                for (std::size_t i = 0; i < a.zeilen[r].size(); ++i)
                    o << (i ? ", " : "") << jsonZelle(dm, a.zeilen[r][i]);
                o << "]";
            }
            o << "]}";
        }
        o << (teile.size() > 1 ? "]" : "") << "\n";
    } else {
        for (std::size_t t = 0; t < teile.size(); ++t) {
            const Ausgabe& a = teile[t];
            if (t) o << "\n";
            std::vector<std::vector<std::string>> texte;
            texte.push_back(a.kopf);
            for (const auto& z : a.zeilen) {
                std::vector<std::string> r;
                for (const Zelle& c : z)
                    r.push_back(ZellenText(dm, c, f == Format::Text));
                texte.push_back(std::move(r));
            }
            if (f == Format::Csv) {
                for (const auto& r : texte) {
                    for (std::size_t i = 0; i < r.size(); ++i)
                        o << (i ? ";" : "") << csvFeld(r[i]);
                    o << "\n";
                }
            } else {
                std::vector<std::size_t> w;
                for (const auto& r : texte)
                    for (std::size_t i = 0; i < r.size(); ++i) {
                        if (w.size() <= i) w.push_back(0);
                        w[i] = std::max(w[i], breite(r[i]));
                    }
                for (const auto& r : texte) {
                    std::string zeile;
                    for (std::size_t i = 0; i < r.size(); ++i) {
                        const std::string luecke(w[i] - breite(r[i]), ' ');
                        zeile += (i ? "  " : "") + (i == 0 ? r[i] + luecke : luecke + r[i]);
                    }
                    while (!zeile.empty() && zeile.back() == ' ')
                        zeile.pop_back();
                    o << zeile << "\n";
                }
            }
        }
    }
    std::cout << o.str();
}

Ausgabe ausTabelle(const Auswertungstabelle& t) {
    Ausgabe a;
    a.kopf = t.kopf;
    for (const auto& z : t.zeilen)
        a.zeilen.push_back(z.zellen);
    return a;
}

// ---- Arguments --------------------------------------------------------------------------------

MonatsDatenTyp zeitraum(Argumente& a) {
    const std::string p = a.wert("--period").value_or("all");
    const auto z = ZeitraumAusText(p);
    if (!z) fehler("Ungültiger Zeitraum: " + p + " (all, JJJJ, JJJJ-Qn oder JJJJ-MM)");
    return *z;
}

std::int32_t eintrag(const Datenspeicher& dm, const std::string& text, const char* was) {
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        const auto n = static_cast<std::int32_t>(zahl(text, was));
        if (n >= kErsteGruppenNr || dm.konten.Enthaelt(n)) return n;
        fehler(std::string("Unbekannter Eintrag für ") + was + ": " + text);
    }
    const std::int32_t n = KontoNachPfad(dm, text);
    if (n == -1 || n == 0) fehler(std::string("Unbekannter Eintrag für ") + was + ": " + text);
    return n;
}

std::int32_t kontenauswahl(const Datenspeicher& dm, Argumente& a) {
    const auto s = a.wert("--accounts");
    return s ? eintrag(dm, *s, "--accounts") : kAlleKonten;
}

TDatum datum(const std::string& text, const char* was) {
    const auto d = DatumLesen(text);
    if (!d) fehler(std::string("Ungültiges Datum für ") + was + ": " + text);
    return *d;
}

std::int32_t kostenstelle(const Datenspeicher& dm, const std::string& text) {
    if (text == "0") return 0;
    if (text == "all") return kAlleKostenstellen;
    std::int32_t n = KostenstelleNachName(dm, text);
    if (n <= 0) n = KostenstelleNachAbkuerzung(dm, text);
    if (n <= 0) fehler("Unbekannte Kostenstelle: " + text);
    return n;
}

template <class T> T wahl(Argumente& a, const char* name, const std::map<std::string, T>& werte, T vorgabe) {
    const auto w = a.wert(name);
    if (!w) return vorgabe;
    const auto it = werte.find(*w);
    if (it == werte.end()) {
        std::string erlaubt;
        for (const auto& [k, v] : werte)
            erlaubt += (erlaubt.empty() ? "" : ", ") + k;
        fehler(std::string("Ungültiger Wert für ") + name + ": " + *w + " (" + erlaubt + ")");
    }
    return it->second;
}

// ---- Grouped lists ----------------------------------------------------------------------------

Listenwahl listenwahl(Argumente& a, Gruppe vorgabe) {
    Listenwahl w;
    w.gruppe = wahl<Gruppe>(a, "--group", GruppenNamen(), vorgabe);
    w.sortierung = wahl<Sortierung>(a, "--sort", SortierungsNamen(), Sortierung::Datum);
    w.zwischensummen = !a.option("--no-subtotals");
    w.real = a.option("--real");
    w.unterrubrikenEinzeln = a.option("--subcategories");
    return w;
}

/// The list rows in display order without the hidden columns; amounts as numbers.
Ausgabe listenAusgabe(const Datenspeicher& dm, const Gruppenliste& l, Gruppe g, std::vector<int> verborgen) {
    if (!dm.stammdaten.mwstaktiv) verborgen.insert(verborgen.end(), {7, 8, 9});
    const auto titel = Spaltentitel(dm);
    Ausgabe a;
    std::vector<int> spalten;
    for (int s : Anzeigereihenfolge(g))
        if (std::find(verborgen.begin(), verborgen.end(), s) == verborgen.end()) spalten.push_back(s);
    for (int s : spalten)
        a.kopf.push_back(titel[static_cast<std::size_t>(s)]);
    for (const TGridDaten& z : l.zeilen) {
        std::vector<Zelle> r;
        for (int s : spalten) {
            const std::string t = z.Spalten[static_cast<std::size_t>(s)].str();
            const auto w = (s == 3 || s == 7 || s == 8) && !t.empty() ? BetragWert(t) : std::nullopt;
            r.push_back(w ? Zelle::Wert(*w) : Zelle::Text(t));
        }
        a.zeilen.push_back(std::move(r));
    }
    return a;
}

Ausgabe fussAusgabe(const Datenspeicher& dm, const Fusszeile& f, bool sheet, bool real) {
    Ausgabe a;
    a.kopf = {"Fußzeile", "Betrag"};
    auto z = [&](std::string l, Betragssumme w) {
        a.zeilen.push_back({Zelle::Text(std::move(l)), Zelle::Wert(w)});
    };
    if (sheet) z("Anfangsstand", f.anfangsstand);
    z(dm.stammdaten.einnahmenname, f.einnahmen);
    z(dm.stammdaten.ausgabenname, f.ausgaben);
    if (sheet) z("Endstand", f.endstand);
    z(f.saldoTitel, f.saldo);
    if (real) {
        z(dm.stammdaten.einnahmenname + " real", f.realEinnahmen);
        z(dm.stammdaten.ausgabenname + " real", f.realAusgaben);
        z(f.saldoTitel + " real", f.realSaldo);
    }
    return a;
}

Blattzeitraum blattzeitraum(const Datenspeicher& dm, Argumente& a, std::int32_t konto) {
    const auto von = a.wert("--from"), bis = a.wert("--to");
    if (konto != 0 && a.option("--since-reconciliation")) return AbLetztemAbgleich(dm, konto);
    if (von || bis) {
        const TDatum v = von ? datum(*von, "--from") : Heute(), b = bis ? datum(*bis, "--to") : Heute();
        return FreierZeitraum(v, b);
    }
    return BlattzeitraumVon(zeitraum(a));
}

// ---- The report kinds -------------------------------------------------------------------------

using Bericht = std::vector<Ausgabe> (*)(Datenspeicher&, Argumente&);

std::vector<Ausgabe> gvr(Datenspeicher& dm, Argumente& a) {
    const auto auswahl = kontenauswahl(dm, a);
    return {ausTabelle(GvrTabelle(dm, auswahl, zeitraum(a)))};
}

std::vector<Ausgabe> kontostaende(Datenspeicher& dm, Argumente& a) {
    const std::string tag = a.wert("--date").value_or(DatumText(Heute()));
    const auto anzeige = wahl<Kontenanzeige>(a, "--show",
                                             {{"all", Kontenanzeige::Alle},
                                              {"current", Kontenanzeige::Bestandskonten},
                                              {"savings", Kontenanzeige::Sparkonten}},
                                             Kontenanzeige::Alle);
    const bool zwischen = !a.option("--no-subtotals");
    const bool gesamt = !a.option("--no-total");
    return {ausTabelle(KontostandTabelle(dm, tag, anzeige, zwischen, gesamt))};
}

std::vector<Ausgabe> entwicklung(Datenspeicher& dm, Argumente& a) {
    const auto auswahl = kontenauswahl(dm, a);
    const MonatsDatenTyp z = zeitraum(a);
    const bool jaehrlich = a.option("--yearly");
    const bool saldo = wahl<bool>(a, "--view", {{"balance", false}, {"saldo", true}}, false);
    const bool diagramm = a.option("--chart");
    const auto g =
        GesamtentwicklungBerechnen(dm, auswahl, z.erstermonat == 0 ? -1 : z.jahr, !jaehrlich, saldo);
    std::vector<Ausgabe> r{ausTabelle(g.tabelle)};
    if (diagramm) {
        Ausgabe d;
        d.kopf = {"Periode", "KtoStand", "Saldo", "Farbe KtoStand"};
        for (const Balken& b : g.diagramm)
            d.zeilen.push_back({Zelle::Text(b.kennung), Zelle::Wert(b.stand), Zelle::Wert(b.saldo),
                                Zelle::Text(b.negativ ? "negativ" : "positiv")});
        r.push_back(std::move(d));
    }
    return r;
}

std::vector<Ausgabe> wasWaereWenn(Datenspeicher& dm, Argumente& a) {
    const auto auswahl = kontenauswahl(dm, a);
    const auto v = wahl<Variante>(
        a, "--variant",
        {{"free", Variante::Frei}, {"regular", Variante::Regelmaessig}, {"all", Variante::Alle}},
        Variante::Alle);
    const auto monate = a.wert("--months"), vergangen = a.wert("--past");
    const int m = monate ? static_cast<int>(std::clamp<std::int64_t>(zahl(*monate, "--months"), 1, 24)) : 1;
    const int n =
        vergangen ? static_cast<int>(std::clamp<std::int64_t>(zahl(*vergangen, "--past"), 1, 24)) : 1;
    const auto w = WasWaereWennBerechnen(dm, auswahl, v, n, m);
    return {ausTabelle(w.betraege), ausTabelle(w.ergebnis)};
}

std::vector<Ausgabe> uebersicht(Datenspeicher& dm, Argumente& a) {
    if (const auto name = a.wert("--filter")) {
        // The stored filter decides which bookings, as "S&peziell" in the window.
        if (a.wert("--accounts") || a.wert("--categories") || a.wert("--period") || a.option("--cancelled") ||
            a.option("--direct-tax"))
            fehler("--filter lässt sich nicht mit --period, --accounts, --categories, --cancelled oder "
                   "--direct-tax "
                   "verbinden.");
        const buchungstyp* filter = FilterNachName(dm, *name);
        if (!filter) fehler("Filter nicht gefunden: " + *name);
        abfragetyp q;
        FilterZuAbfrage(dm, *filter, q);
        const Listenwahl w = listenwahl(a, Gruppe::Typ);
        const auto l = ListeAufbauen(dm, q, w);
        const bool brutto = !dm.stammdaten.mwstaktiv || !a.option("--net");
        return {listenAusgabe(dm, l, w.gruppe, {}),
                fussAusgabe(dm, UebersichtFuss(dm, l.summen, brutto, 0), false, true)};
    }
    const auto auswahl = kontenauswahl(dm, a);
    const auto r = a.wert("--categories");
    const std::int32_t rubrik = r ? eintrag(dm, *r, "--categories") : kAlleRubriken;
    const MonatsDatenTyp z = zeitraum(a);
    const bool storniert = a.option("--cancelled");
    const bool direkt = a.option("--direct-tax");
    const bool netto = a.option("--net");
    Listenwahl w = listenwahl(a, Gruppe::Typ);
    const auto l = ListeAufbauen(dm, UebersichtAbfrage(dm, auswahl, rubrik, z, storniert, direkt), w);
    const bool brutto = !dm.stammdaten.mwstaktiv || !netto;
    return {listenAusgabe(dm, l, w.gruppe, {}),
            fussAusgabe(dm, UebersichtFuss(dm, l.summen, brutto, rubrik), false, true)};
}

std::vector<Ausgabe> kontenblatt(Datenspeicher& dm, Argumente& a) {
    const auto k = a.wert("--account");
    if (!k) fehler("report account-sheet braucht --account KONTO.");
    const std::int32_t konto = eintrag(dm, *k, "--account");
    const Blattzeitraum z = blattzeitraum(dm, a, konto);
    const bool storniert = a.option("--cancelled");
    Listenwahl w = listenwahl(a, Gruppe::Typ);
    if (w.gruppe == Gruppe::Konto) fehler("Das Kontenblatt kennt die Gruppierung nach Konto nicht.");
    w.real = false;
    w.kontoNr = konto;
    const auto l = ListeAufbauen(dm, KontenblattAbfrage(dm, konto, z, storniert), w);
    return {listenAusgabe(dm, l, w.gruppe, {6}),
            fussAusgabe(dm, KontenblattFuss(dm, konto, z, l.summen), true, false)};
}

std::vector<Ausgabe> rubrikenblatt(Datenspeicher& dm, Argumente& a) {
    const auto r = a.wert("--category");
    if (!r) fehler("report category-sheet braucht --category RUBRIK.");
    const std::int32_t rubrik = eintrag(dm, *r, "--category");
    const Blattzeitraum z = blattzeitraum(dm, a, 0);
    const bool storniert = a.option("--cancelled");
    const bool direkt = a.option("--direct-tax");
    Listenwahl w = listenwahl(a, Gruppe::Typ);
    if (w.gruppe == Gruppe::Rubrik) fehler("Das Rubrikenblatt kennt die Gruppierung nach Rubrik nicht.");
    w.real = false;
    const auto l = ListeAufbauen(dm, RubrikenblattAbfrage(dm, rubrik, z, storniert, direkt), w);
    return {listenAusgabe(dm, l, w.gruppe, {5}),
            fussAusgabe(dm, RubrikenblattFuss(dm, rubrik, direkt, z, l.summen), true, false)};
}

std::vector<Ausgabe> kstellenblatt(Datenspeicher& dm, Argumente& a) {
    const auto k = a.wert("--costcentre");
    if (!k) fehler("report costcentre-sheet braucht --costcentre NAME (0 für ohne Kostenstelle).");
    const std::int32_t ks = kostenstelle(dm, *k);
    if (ks == kAlleKostenstellen) fehler("report costcentre-sheet braucht eine Kostenstelle oder 0.");
    const Blattzeitraum z = blattzeitraum(dm, a, 0);
    const bool storniert = a.option("--cancelled");
    const bool netto = a.option("--net");
    Listenwahl w = listenwahl(a, Gruppe::Typ);
    w.real = false;
    const auto l = ListeAufbauen(dm, KStellenblattAbfrage(dm, ks, z, storniert), w);
    return {listenAusgabe(dm, l, w.gruppe, {10}),
            fussAusgabe(dm, KStellenblattFuss(dm, ks, !netto, z, l.summen), true, false)};
}

Matrixwahl matrixwahl(Datenspeicher& dm, Argumente& a, Matrixart art) {
    Matrixwahl w;
    w.art = art;
    w.auswahl = kontenauswahl(dm, a);
    w.zeitraum = zeitraum(a);
    w.lang = !a.option("--short");
    w.unterrubrikenEinzeln = !a.option("--no-subcategories");
    w.anteile = !a.option("--no-shares");
    if (art == Matrixart::Zeit) {
        w.monatlich = !a.option("--yearly");
        w.durchschnitt = a.option("--average");
    }
    if (art == Matrixart::Kostenstelle)
        if (auto k = a.wert("--costcentre")) w.kstelle = kostenstelle(dm, *k);
    return w;
}

std::vector<Ausgabe> matrixKonto(Datenspeicher& dm, Argumente& a) {
    return {ausTabelle(RubrikMatrix(dm, matrixwahl(dm, a, Matrixart::Konto)))};
}
std::vector<Ausgabe> matrixZeit(Datenspeicher& dm, Argumente& a) {
    const Auswertungstabelle t = RubrikMatrix(dm, matrixwahl(dm, a, Matrixart::Zeit));
    if (!t.meldung.empty()) fehler(t.meldung + " (--period, --yearly)");
    return {ausTabelle(t)};
}
std::vector<Ausgabe> matrixKStelle(Datenspeicher& dm, Argumente& a) {
    return {ausTabelle(RubrikMatrix(dm, matrixwahl(dm, a, Matrixart::Kostenstelle)))};
}

std::vector<Ausgabe> regelmaessig(Datenspeicher& dm, Argumente&) {
    Ausgabe r;
    r.kopf = {"Name", "Nächste Fälligkeit", "Zyklus"};
    const Faelligkeiten f(dm);
    for (const auto& o : dm.rgmbuchungen) {
        const TDatum d = f.Naechste(o.daten, false, o.daten.datum);
        r.zeilen.push_back({Zelle::Text(o.daten.name.str()), Zelle::Text(d == 0 ? kAbgelaufen : DatumText(d)),
                            Zelle::Text(IntervallName(o.daten.intervall))});
    }
    return {r};
}

std::vector<Ausgabe> faellig(Datenspeicher& dm, Argumente& a) {
    const auto von = a.wert("--from"), bis = a.wert("--to");
    const TDatum v = von ? datum(*von, "--from") : Heute() - 15;
    const TDatum b = bis ? datum(*bis, "--to") : Heute() + 15;
    const bool mwst = dm.stammdaten.mwstaktiv;
    Ausgabe r;
    r.kopf = {"Name", "Beleg-Nr.", "Art", "fällig am", "Buchungstext", mwst ? "Brutto" : "Betrag"};
    if (mwst) r.kopf.insert(r.kopf.end(), {"Netto", "MWSt.", "St.-Satz"});
    r.kopf.insert(r.kopf.end(), {"Konto 1", "Konto 2/Rubrik", "Bemerkung", "Kostenstelle"});
    const std::int32_t v0 = dm.stammdaten.ausgabevorzeichen;
    for (const Faelligzeile& z : FaelligeBuchungen(dm, v, b)) {
        const auto* o = z.termin ? dm.terminbuchungen.NachNr(z.nr) : dm.rgmbuchungen.NachNr(z.nr);
        if (!o) continue;
        const buchungstyp& x = o->daten;
        const std::int32_t f = x.typ == kAusgabe ? v0 : 1;
        const Betragssumme g = BetragOderNull(x.brutto), n = BetragOderNull(x.netto);
        std::vector<Zelle> zeile{Zelle::Text(z.termin ? "TB" : x.name.str()),
                                 Zelle::Text(x.belegnr.str()),
                                 Zelle::Text(x.typ == kEinnahme  ? "E"
                                             : x.typ == kAusgabe ? "A"
                                                                 : "U"),
                                 Zelle::Text(DatumText(z.datum)),
                                 Zelle::Text(TextbausteinErsetzen(dm, x.buchungstext.view(), z.datum)),
                                 Zelle::Wert(f < 0 ? -g : g)};
        if (mwst) {
            char s[32];
            std::snprintf(s, sizeof s, "%.1f", x.mwstsatz);
            std::string satz = s;
            std::replace(satz.begin(), satz.end(), '.', ',');
            zeile.push_back(Zelle::Wert(f < 0 ? -n : n));
            zeile.push_back(Zelle::Wert(f < 0 ? -(g - n) : g - n));
            zeile.push_back(Zelle::Text(satz));
        }
        zeile.push_back(Zelle::Text(KontoPfad(dm, x.konto1)));
        zeile.push_back(Zelle::Text(KontoPfad(dm, x.konto2)));
        zeile.push_back(Zelle::Text(x.bemerkung.str()));
        zeile.push_back(Zelle::Text(KostenstellenName(dm, x.kstelle)));
        r.zeilen.push_back(std::move(zeile));
    }
    return {r};
}

std::vector<Ausgabe> budget(Datenspeicher& dm, Argumente& a) {
    const auto j = a.wert("--year");
    if (!j) fehler("report budget braucht --year JJJJ.");
    Budgetanfrage r;
    r.jahr = static_cast<int>(zahl(*j, "--year"));
    if (const auto p = a.wert("--period")) {
        const auto m = BudgetMonateAusText(r.jahr, *p);
        if (!m)
            fehler("Ungültiger Zeitraum: " + *p + " (JJJJ, JJJJ-Qn, JJJJ-MM, Qn oder MM des Jahres " + *j +
                   ")");
        std::tie(r.vonMonat, r.bisMonat) = *m;
    }
    r.auswahl = kontenauswahl(dm, a);
    if (a.option("--left")) r.heute = Heute();
    return {ausTabelle(BudgetTabelle(BudgetBerechnen(dm, r)))};
}

int bericht(Argumente& a) {
    static const std::map<std::string, Bericht> arten = {
        {"gvr", gvr},
        {"balances", kontostaende},
        {"development", entwicklung},
        {"whatif", wasWaereWenn},
        {"overview", uebersicht},
        {"account-sheet", kontenblatt},
        {"category-sheet", rubrikenblatt},
        {"costcentre-sheet", kstellenblatt},
        {"matrix-account", matrixKonto},
        {"matrix-time", matrixZeit},
        {"matrix-costcentre", matrixKStelle},
        {"recurring", regelmaessig},
        {"due", faellig},
        {"budget", budget},
    };
    const Format f = formatLesen(a);
    // The positions are known only once every option is taken out; the options are read by the
    // report itself after loading, so a copy is stripped of all of them first.
    Argumente probe = a;
    for (const char* o : {"--period", "--accounts", "--date", "--show", "--view", "--variant", "--months",
                          "--past", "--categories", "--group", "--sort", "--account", "--from", "--to",
                          "--category", "--costcentre", "--filter", "--year"})
        while (probe.wert(o)) {
        }
    for (const char* o : {"--no-subtotals", "--no-total", "--yearly", "--chart", "--cancelled",
                          "--direct-tax", "--net", "--real", "--subcategories", "--since-reconciliation",
                          "--short", "--no-subcategories", "--no-shares", "--average", "--left"})
        while (probe.option(o)) {
        }
    const std::vector<std::string> pos = probe.positionen(2);
    const auto it = arten.find(pos[0]);
    if (it == arten.end()) {
        std::string liste;
        for (const auto& [k, v] : arten)
            liste += (liste.empty() ? "" : ", ") + k;
        fehler("Unbekannte Auswertung: " + pos[0] + " (" + liste + ")");
    }
    const std::string datei = pos[1];
    Datenspeicher& dm = NurLesenLaden(datei);
    const auto teile = it->second(dm, a);
    a.positionen(2);
    schreiben(dm, teile, f);
    return 0;
}

int abschluss(Argumente& a) {
    const auto behalten = a.wert("--keep");
    Uebernahme u = Uebernahme::Alle();
    if (behalten) {
        const auto r = UebernahmeAusText(*behalten);
        if (!r)
            fehler("Ungültige Liste für --keep: " + *behalten + " (" + UebernahmeNamen() +
                   ", all oder none)");
        u = *r;
    }
    // Without --cutoff the command closes where the window proposes to: bookings after that day
    // move into the new file rather than vanish.
    const auto stichtag = a.wert("--cutoff");
    u.stichtag = stichtag ? datum(*stichtag, "--cutoff") : StichtagVorschlag(Heute());
    const auto& pos = a.positionen(2);
    // The closed period stays on disk as it was; the new one is always another file.
    if (pos[0] == pos[1] || gleicheDatei(pos[0], pos[1]))
        fehler("close schreibt den neuen Zeitraum in eine neue Datei; AUSGABE darf nicht die Eingabedatei " +
               pos[0] + " sein.");
    const Dateisperre sperre = ausgabeSperren(pos[1]);
    Datenspeicher dm;
    laden(dm, pos[0], Zugriff::Schreiben);
    const std::size_t neu = BuchungenNachStichtag(dm, u.stichtag);
    AbschlussNeubeginn(dm, u);
    speichern(dm, pos[1]);
    std::cout << "Stichtag " << DatumText(u.stichtag) << ": " << neu << (neu == 1 ? " Buchung" : " Buchungen")
              << " danach in die neue Datei übernommen.\n";
    return 0;
}

} // namespace

std::vector<Befehl> AuswertungsBefehle() {
    return {
        {"report",
         "report ART DATEI [--period P] [--accounts AUSWAHL] [--format csv|json|text] [...]\n"
         "                                      Auswertung ausgeben; ART: gvr, balances [--date "
         "TT.MM.JJJJ],\n"
         "                                      development, whatif, overview [--filter NAME], account-sheet "
         "--account K,\n"
         "                                      category-sheet --category R, costcentre-sheet --costcentre "
         "K,\n"
         "                                      matrix-account, matrix-time, matrix-costcentre, recurring, "
         "due,\n"
         "                                      budget --year JJJJ [--period P] [--left]: Plan, Ist, "
         "Differenz",
         bericht},
        {"close",
         "close DATEI AUSGABE [--cutoff TT.MM.JJJJ] [--keep LISTE]\n"
         "                                      Abschluss und Neubeginn: neue Datei mit den Buchungen nach\n"
         "                                      dem Stichtag (Vorgabe: Ende des letzten vollen Jahres bis\n"
         "                                      30.06., danach Ende des laufenden Jahres)",
         abschluss},
    };
}

} // namespace kontorix::cli

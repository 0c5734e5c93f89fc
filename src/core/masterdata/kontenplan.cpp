/*
 * Builds the chart-of-accounts window from the entry list and writes its changes back.
 * KontenplanZeilen lays out the rows: each group, then its top-level entries, each followed by its
 * sub-categories. Each row stores the index of its parent row. KontenplanZustandBerechnen,
 * KontoNeu and KontoVerschieben work on such a row vector, which must come from the same
 * Datenspeicher. KontoSpeichern runs KontoPruefen before it writes anything. KontoVerschieben
 * rebuilds the whole list in tree order rather than swapping two list slots. The report functions
 * flatten the same data into "|"-separated cells.
 */
#include "kontenplan.h"

#include "basis/betrag.h"
#include "basis/textcodec.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace kontorix {
namespace {

// Only kinds 3 and 4 carry bank data and an opening balance; kinds 1 and 2 are categories.
bool istKonto(std::int32_t art) {
    return art == kArtBestandskonto || art == kArtSparkonto;
}
bool istRubrik(std::int32_t art) {
    return art == kArtEinnahmeRubrik || art == kArtAusgabeRubrik;
}

// Any nonzero decimals setting means 2 decimals; only 0 means none.
int dezimalen(const Datenspeicher& dm) {
    return dm.stammdaten.dezimalstellen == 0 ? 0 : 2;
}

Betrag alsBetrag(double wert) {
    // The stored balance is a double; its cents are what the user typed. One beyond the readable
    // range shows as the largest amount.
    if (const auto b = BetragAusGleitwert(wert)) return *b;
    // NaN has no sign to clamp by, so it yields a default-constructed amount.
    if (std::isnan(wert)) return {};
    // Out-of-range values clamp by sign, so a huge negative balance shows as -kGrenze units and a
    // huge positive one as +kGrenze.
    return Betrag::AusEinheiten(wert < 0 ? -Betrag::kGrenze : Betrag::kGrenze);
}

// A "|" would end a report cell early.
std::string zelle(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '|') c = '/';
    return s;
}

// Only accounts fill the balance and bank columns; category rows leave columns 2 to 6 empty.
// `eltern` is the index of the parent row in the same vector.
KontenplanZeile eintragsZeile(const Datenspeicher& dm, const kontotyp& k, int ebene, std::int32_t art,
                              std::size_t eltern) {
    KontenplanZeile z;
    z.ebene = ebene;
    z.art = art;
    z.nr = k.nr;
    z.eltern = eltern;
    z.spalten[0] = k.name;
    z.spalten[1] = k.abkuerzung;
    if (istKonto(k.art)) {
        z.spalten[2] = BetragGruppiert(alsBetrag(k.anfangsstand), dezimalen(dm));
        z.spalten[3] = k.kontonr;
        z.spalten[4] = k.blz;
        z.spalten[5] = k.institut;
        z.spalten[6] = k.inhaber;
    }
    return z;
}

// The chart as the tree holds it: per group its top-level entries, each with its sub-categories.
struct Ast {
    std::int32_t nr = 0;
    std::vector<std::int32_t> kinder;
};
using Baum = std::array<std::vector<Ast>, kKontenplanGruppen.size()>;

// Group index is art - 1, which relies on the group kinds being 1 to 4. A level-2 row joins the
// last level-1 row of the current group; one with no such row yet is dropped.
Baum baumAus(const std::vector<KontenplanZeile>& zeilen) {
    Baum b;
    std::size_t gruppe = 0;
    for (const KontenplanZeile& z : zeilen) {
        if (z.ebene == 0)
            gruppe = static_cast<std::size_t>(z.art - 1);
        else if (z.ebene == 1)
            b[gruppe].push_back({z.nr, {}});
        else if (!b[gruppe].empty())
            b[gruppe].back().kinder.push_back(z.nr);
    }
    return b;
}

template <class T> bool tauschen(std::vector<T>& v, std::size_t i, bool nachOben) {
    // Refuses at the edges: moving index 0 up or the last index down returns false and leaves v
    // unchanged.
    if (nachOben ? i == 0 : i + 1 >= v.size()) return false;
    std::swap(v[i], v[nachOben ? i - 1 : i + 1]);
    return true;
}

} // namespace

std::vector<KontenplanZeile> KontenplanZeilen(const Datenspeicher& dm) {
    // Top-level entries by number, and sub-categories per parent in list order.
    std::unordered_set<std::int32_t> oben;
    // The first pass collects top-level numbers so that the second pass can keep only children of
    // entries that really sit at the top.
    for (const TKontoObject& o : dm.konten)
        if (o.daten.obernr == 0) oben.insert(o.daten.nr);
    std::unordered_map<std::int32_t, std::vector<const kontotyp*>> kinder;
    // An entry whose parent is itself a sub-category gets no slot here; the group loop shows it at
    // the top level instead, so the tree never exceeds two levels.
    for (const TKontoObject& o : dm.konten)
        if (o.daten.obernr != 0 && oben.contains(o.daten.obernr)) kinder[o.daten.obernr].push_back(&o.daten);

    std::vector<KontenplanZeile> zeilen;
    // One group row per group plus each entry at most once; entries of a kind outside the four
    // groups get no row.
    zeilen.reserve(dm.konten.Anzahl() + kKontenplanGruppen.size());
    for (std::int32_t art : kKontenplanGruppen) {
        // Index of the group row, stored as `eltern` of every top-level row of this group.
        const std::size_t gruppe = zeilen.size();
        KontenplanZeile g;
        g.art = art;
        g.spalten[0] = GruppenName(dm, art);
        zeilen.push_back(std::move(g));
        for (const TKontoObject& o : dm.konten) {
            const kontotyp& k = o.daten;
            // A sub-category whose parent is gone is shown at the top level: left out it would stay
            // in the file unseen.
            if (k.art != art || (k.obernr != 0 && oben.contains(k.obernr))) continue;
            // Index taken before the push, so it is the row the children will name as their
            // parent.
            const std::size_t eltern = zeilen.size();
            zeilen.push_back(eintragsZeile(dm, k, 1, art, gruppe));
            if (const auto it = kinder.find(k.nr); it != kinder.end())
                for (const kontotyp* u : it->second)
                    zeilen.push_back(eintragsZeile(dm, *u, 2, art, eltern));
        }
    }
    return zeilen;
}

std::optional<std::size_t> KontenplanZeileVon(const std::vector<KontenplanZeile>& zeilen, std::int32_t nr) {
    // Group rows have nr 0, so 0 must not find them.
    if (nr == 0) return std::nullopt;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].ebene > 0 && zeilen[i].nr == nr) return i;
    return std::nullopt;
}

KontenplanZustand KontenplanZustandBerechnen(const Datenspeicher& dm,
                                             const std::vector<KontenplanZeile>& zeilen,
                                             std::optional<std::size_t> auswahl) {
    KontenplanZustand s;
    // Group rows count toward the limit too.
    const bool voll = zeilen.size() >= kKontenplanGrenze;
    if (voll) s.hinweis = kKontenplanGrenzmeldung;
    // A stale or out-of-range selection is treated like no selection: only the limit hint is set.
    if (!auswahl || *auswahl >= zeilen.size()) return s;
    const KontenplanZeile& z = zeilen[*auswahl];
    // On a group row the only action is creating a top-level entry there.
    if (z.ebene == 0) {
        s.neu = !voll;
        return s;
    }
    const TKontoObject* o = dm.konten.NachNr(z.nr);
    if (!o) return s;
    const kontotyp& k = o->daten;

    s.bearbeiten = true;
    // Walks backwards for a row with the same parent. It stops at the first row of a lower level,
    // which is the parent or the group. Example: group(0), A(1), a1(2), B(1); selecting B skips a1
    // (level 2) and finds A with the same parent row 0, so B can move up.
    for (std::size_t i = *auswahl; i-- > 0;) {
        if (zeilen[i].eltern == z.eltern) {
            s.nachOben = true;
            break;
        }
        if (zeilen[i].ebene < z.ebene) break;
    }
    // Forwards the run ends at a lower level: the next top-level row for a sub-category, or the
    // next group for a top-level entry.
    for (std::size_t i = *auswahl + 1; i < zeilen.size() && zeilen[i].ebene >= z.ebene; ++i)
        if (zeilen[i].eltern == z.eltern) {
            s.nachUnten = true;
            break;
        }

    bool hatKinder = false;
    Verwendung kinder;
    // The following rows of a higher level are exactly this entry's sub-categories. Only their
    // totals matter for the footer.
    for (std::size_t i = *auswahl + 1; i < zeilen.size() && zeilen[i].ebene > z.ebene; ++i) {
        hatKinder = true;
        const Verwendung v = KontoVerwendung(dm, zeilen[i].nr);
        kinder.gesamt += v.gesamt;
    }
    const Verwendung eigen = KontoVerwendung(dm, k.nr);
    // A used sub-category takes precedence over the entry's own counts and is shown without bold.
    if (hatKinder && kinder.gesamt > 0)
        s.fusszeile = {"Einträge für Unterrubrik vorhanden", false};
    else
        s.fusszeile = VerwendungsText(eigen);

    s.loeschen = KontoLoeschbar(dm, k.nr);
    // Sub-categories can only be added under a top-level row, and only where UnterrubrikMoeglich
    // allows it.
    s.neu = !voll && z.ebene == 1 && UnterrubrikMoeglich(dm, k.nr);
    s.organisieren = istRubrik(k.art) && !k.systemkonto && !hatKinder;
    // System entries are never created under or deleted, whatever the counts say; the footer is
    // prefixed to explain why.
    if (k.systemkonto) {
        s.fusszeile.text = "[Systemkonto] " + s.fusszeile.text;
        s.neu = s.loeschen = false;
    }
    return s;
}

std::optional<kontotyp> KontoNeu(Datenspeicher& dm, const std::vector<KontenplanZeile>& zeilen,
                                 std::size_t auswahl) {
    // Reuses the button state, so "Neu" here follows exactly the rules that enabled the button.
    if (!KontenplanZustandBerechnen(dm, zeilen, auswahl).neu) return std::nullopt;
    const KontenplanZeile& z = zeilen[auswahl];
    const auto nr = dm.NeueKontoNr();
    if (!nr) return std::nullopt;
    kontotyp k = NeuesKonto();
    k.nr = *nr;
    k.art = z.art;
    // A group row yields a top-level entry; a top-level row becomes the parent.
    k.obernr = z.ebene == 1 ? z.nr : 0;
    // Categories get "neue Rubrik"; accounts get "neues " plus the group caption, for example
    // "neues Bestandskonto".
    k.name = istRubrik(z.art) ? "neue Rubrik" : "neues " + GruppenName(dm, z.art);
    return k;
}

KontoDialog KontoDialogFuer(const Datenspeicher& dm, const kontotyp& k) {
    KontoDialog d;
    d.kontoPanel = istKonto(k.art);
    d.titel = d.kontoPanel ? "Kontodaten" : "Rubrikendaten";
    d.ort = GruppenName(dm, k.art);
    // The parent's name is added only while the parent still exists.
    if (k.obernr != 0 && dm.konten.Enthaelt(k.obernr)) d.ort += " \\  " + KontoName(dm, k.obernr);
    if (k.systemkonto) d.hinweis = "Dieses Konto ist ein Systemkonto.";
    d.waehrung = dm.stammdaten.waehrung;
    return d;
}

std::string AnfangsstandText(double wert, int dezimalstellen) {
    return BetragText(alsBetrag(wert), dezimalstellen);
}

KontoEingabe KontoEingabeVon(const Datenspeicher& dm, const kontotyp& k) {
    KontoEingabe e;
    e.name = k.name;
    e.abkuerzung = k.abkuerzung;
    e.blz = k.blz;
    e.kontonr = k.kontonr;
    e.institut = k.institut;
    e.inhaber = k.inhaber;
    e.anfangsstand = AnfangsstandText(k.anfangsstand, dezimalen(dm));
    e.abgleichdatum = k.abgleichdatum;
    return e;
}

namespace {

// The field holds -999999999,99 to 999999999,99.
std::optional<double> anfangsstandWert(std::string_view text) {
    // Only blanks are trimmed. An empty field or a lone "-" counts as 0, not as an error.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty() || text == "-") return 0.0;
    const auto b = BetragLesen(text);
    // 99 999 999 999 hundredths, that is 999 999 999,99, converted into the amount's internal
    // units.
    constexpr std::int64_t grenze = 99'999'999'999 * (Betrag::kProEinheit / 100);
    if (!b || b->einheiten() > grenze || b->einheiten() < -grenze) return std::nullopt;
    // Back to a double in whole currency units, the form in which the balance is stored.
    return static_cast<double>(b->einheiten()) / static_cast<double>(Betrag::kProEinheit);
}

} // namespace

std::optional<Eingabefehler> KontoPruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                          const kontotyp& k, const KontoEingabe& e) {
    // The shared name and abbreviation checks run first, so their error is reported ahead of a bad
    // balance.
    if (auto f = KontoEingabePruefen(dm, pos, e.name, e.abkuerzung)) return f;
    if (istKonto(k.art) && !anfangsstandWert(e.anfangsstand))
        return Eingabefehler{"Bitte einen gültigen Anfangsstand eingeben!", EintragFeld::Anfangsstand};
    return std::nullopt;
}

std::optional<EintragFeld> KontoSpeichern(Datenspeicher& dm, IRueckfragen& fragen,
                                          std::optional<std::size_t> pos, const kontotyp& neu,
                                          const KontoEingabe& e) {
    // A position beyond the list returns nothing without storing or reporting.
    if (pos && *pos >= dm.konten.Anzahl()) return std::nullopt;
    // An edited entry is checked with its stored kind; a new one with the kind of `neu`.
    const kontotyp& vorher = pos ? dm.konten[*pos].daten : neu;
    if (auto f = KontoPruefen(dm, pos, vorher, e)) {
        Meldungsanfrage m;
        m.text = f->meldung;
        m.typ = MeldungsTyp::Information;
        m.knoepfe = knopf::Ok;
        // The message is shown first; the returned field lets the dialog put the focus back there.
        fragen.Melden(m);
        return f->feld;
    }
    kontotyp k = vorher;
    k.name = e.name;
    // ersteZeichen limits the abbreviation to 10 and, for accounts, the bank code to 8.
    k.abkuerzung = std::string(ersteZeichen(e.abkuerzung, 10));
    if (istKonto(k.art)) {
        k.blz = std::string(ersteZeichen(e.blz, 8));
        k.kontonr = e.kontonr;
        k.institut = e.institut;
        k.inhaber = e.inhaber;
        k.abgleichdatum = e.abgleichdatum;
        // Cannot be empty here: KontoPruefen has already refused an unreadable balance for
        // accounts.
        k.anfangsstand = *anfangsstandWert(e.anfangsstand);
    }
    if (pos) {
        // Replacing keeps the entry's evaluation data.
        dm.konten.Ersetzen(*pos, TKontoObject{std::move(k), dm.konten[*pos].analyse});
    } else {
        // The number handed out by KontoNeu may be taken by now, so a fresh one is drawn. With
        // none left the function returns without storing.
        if (dm.konten.Enthaelt(k.nr)) {
            const auto nr = dm.NeueKontoNr();
            if (!nr) return std::nullopt;
            k.nr = *nr;
        }
        TKontoObject o;
        o.daten = std::move(k);
        // The evaluation record of a new entry carries its number.
        o.analyse.kontonr = o.daten.nr;
        dm.konten.Anfuegen(std::move(o));
    }
    dm.Aenderungsmeldung(std::string(istKonto(neu.art) ? "Konto " : "Rubrik ") +
                         (pos ? "ändern" : "anlegen"));
    return std::nullopt;
}

bool KontoVerschieben(Datenspeicher& dm, std::int32_t nr, bool nachOben) {
    // Rows and tree are rebuilt from the current list, so stale rows of the window cannot move the
    // wrong entry.
    const std::vector<KontenplanZeile> zeilen = KontenplanZeilen(dm);
    const auto zeile = KontenplanZeileVon(zeilen, nr);
    if (!zeile) return false;
    Baum baum = baumAus(zeilen);
    const auto gruppe = static_cast<std::size_t>(zeilen[*zeile].art - 1);
    bool bewegt = false;
    for (std::size_t i = 0; i < baum[gruppe].size() && !bewegt; ++i) {
        Ast& a = baum[gruppe][i];
        if (a.nr == nr) {
            bewegt = tauschen(baum[gruppe], i, nachOben);
            // Once the entry is found at the top level, its sub-categories are not searched.
            break;
        }
        for (std::size_t j = 0; j < a.kinder.size(); ++j)
            if (a.kinder[j] == nr) {
                bewegt = tauschen(a.kinder, j, nachOben);
                break;
            }
    }
    if (!bewegt) return false;

    // The list follows the tree; entries the tree does not show (an unknown kind) keep their place
    // at the end, so that nothing is lost.
    std::vector<TKontoObject> neu;
    neu.reserve(dm.konten.Anzahl());
    std::unordered_set<std::int32_t> gesehen;
    // `gesehen` keeps each entry once. The numbers come from the list itself, so KontoIndex finds
    // each of them.
    auto nimm = [&](std::int32_t n) {
        if (gesehen.insert(n).second) neu.push_back(dm.konten[static_cast<std::size_t>(KontoIndex(dm, n))]);
    };
    for (const auto& g : baum)
        for (const Ast& a : g) {
            nimm(a.nr);
            for (std::int32_t k : a.kinder)
                nimm(k);
        }
    // Entries the tree does not show are appended after the tree entries, in their old order.
    for (const TKontoObject& o : dm.konten)
        if (!gesehen.contains(o.daten.nr)) neu.push_back(o);
    dm.konten.Leeren();
    for (TKontoObject& o : neu)
        dm.konten.Anfuegen(std::move(o));
    dm.Aenderungsmeldung("Verschieben");
    return true;
}

KontenplanBericht KontenplanBerichtErstellen(const Datenspeicher& dm) {
    KontenplanBericht b;
    b.einnahmen = GruppenName(dm, kArtEinnahmeRubrik);
    b.ausgaben = GruppenName(dm, kArtAusgabeRubrik);
    const std::vector<KontenplanZeile> zeilen = KontenplanZeilen(dm);
    std::vector<std::string> links, rechts;
    for (const KontenplanZeile& z : zeilen) {
        // Only category rows are printed; group rows and accounts are left out of this table.
        if (z.ebene == 0 || !istRubrik(z.art)) continue;
        // Sub-categories stand indented under their parent.
        std::string text = (z.ebene == 2 ? "    " : "") + zelle(z.spalten[0]) + "|" + zelle(z.spalten[1]);
        (z.art == kArtEinnahmeRubrik ? links : rechts).push_back(std::move(text));
    }
    // The shorter side is padded with "|" as an empty name/abbreviation pair. Example: 3 income
    // and 1 expense category give rows 2 and 3 ending in "||" followed by "|".
    for (std::size_t i = 0; i < std::max(links.size(), rechts.size()); ++i)
        b.rubriken.push_back((i < links.size() ? links[i] : "|") + "||" +
                             (i < rechts.size() ? rechts[i] : "|"));

    // Accounts follow list order, not the tree order, and each fills two report rows.
    for (std::int32_t art : {kArtBestandskonto, kArtSparkonto}) {
        KontenplanBericht::Kontogruppe g;
        g.ueberschrift = art == kArtBestandskonto ? "Bestandskonten" : "Sparkonten";
        for (const TKontoObject& o : dm.konten) {
            const kontotyp& k = o.daten;
            if (k.art != art) continue;
            g.zeilen.push_back(zelle(k.abkuerzung) + "|" + zelle(k.blz) + "|" + zelle(k.institut));
            g.zeilen.push_back(zelle(k.name) + "|" + zelle(k.kontonr) + "|" + zelle(k.inhaber));
        }
        if (!g.zeilen.empty()) b.konten.push_back(std::move(g));
    }
    return b;
}

// One row per cost centre; the empty text is given for printing when there are none.
Listenbericht KostenstellenBericht(const Datenspeicher& dm) {
    Listenbericht b{"Kostenstellen", "Name|Abk.", "Keine Kostenstellen vorhanden", {}};
    for (const TKStelleObject& k : dm.kostenstellen)
        b.zeilen.push_back(zelle(k.daten.name) + "|" + zelle(k.daten.abkuerzung));
    return b;
}

// Same layout for the text blocks: text, then abbreviation.
Listenbericht TextbausteinBericht(const Datenspeicher& dm) {
    Listenbericht b{"Textbausteine", "Text|Abk.", "Keine Textbausteine vorhanden", {}};
    for (const TTBSObject& t : dm.textbausteine)
        b.zeilen.push_back(zelle(t.daten.text) + "|" + zelle(t.daten.kuerzel));
    return b;
}

} // namespace kontorix

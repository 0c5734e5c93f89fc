/*
 * Keeps yearly budget plans for income and expense categories and compares them with the booked
 * figures. planEintragen checks an input and spreads it over twelve month texts. It then either
 * replaces that category's plan for the year in place or appends a new one. PlanSetzen,
 * PlanEntfernen and PlanKopieren wrap this writing with the change notice. BudgetVergleichen sums
 * uncancelled income and expense bookings per category, both for a month range of the plan year
 * and for the current month, then lays out rows group by group with a sum row per kind.
 * BudgetTabelle turns those rows into a table.
 */
#include "evaluations/budgetplan.h"

#include "masterdata/konten_und_rubriken.h"

#include <charconv>
#include <unordered_map>

namespace kontorix {

namespace {

// Amounts carry finer units than cents. A plan amount must be a whole multiple of this value, with
// no fraction of a cent.
constexpr std::int64_t kEinheitenProCent = Betrag::kProEinheit / 100;
// The range of plan years that planEintragen accepts.
constexpr int kErstesJahr = 1900, kLetztesJahr = 9999;

std::string centText(Betrag b) {
    return BetragText(b, 2);
}

bool istRubrik(const Datenspeicher& dm, std::int32_t nr) {
    const std::int32_t art = KontoArt(dm, nr);
    return art == kArtEinnahmeRubrik || art == kArtAusgabeRubrik;
}

// Callers must pass twelve amounts for ProMonat and one otherwise, which planEintragen checks.
// Jaehrlich spreads the year's amount over the months; any other kind repeats the single amount in
// every month.
std::array<Betrag, 12> monateVon(Planart art, const std::vector<Betrag>& b) {
    std::array<Betrag, 12> m{};
    if (art == Planart::ProMonat) {
        for (std::size_t i = 0; i < 12; ++i)
            m[i] = b[i];
    } else if (art == Planart::Jaehrlich) {
        m = JahresbetragVerteilen(b[0]);
    } else {
        m.fill(b[0]);
    }
    return m;
}

std::optional<std::size_t> planPosition(const Datenspeicher& dm, int jahr, std::int32_t rubrik) {
    // Linear search: the first plan with this year and category wins.
    for (std::size_t i = 0; i < dm.budgets.Anzahl(); ++i)
        if (dm.budgets[i].daten.jahr == jahr && dm.budgets[i].daten.rubrik == rubrik) return i;
    return std::nullopt;
}

/// Writes the plan into the list without closing the step; the message when it cannot.
std::string planEintragen(Datenspeicher& dm, const Planeingabe& e) {
    // The checks run in this order and stop at the first failure, before anything is written: year
    // range, category kind, number of amounts, then each amount for sign, field limit and whole
    // cents.
    if (e.jahr < kErstesJahr || e.jahr > kLetztesJahr)
        return "Das Jahr " + std::to_string(e.jahr) + " liegt außerhalb von 1900 bis 9999.";
    if (!istRubrik(dm, e.rubrik)) return "Ein Budget gilt nur für eine Einnahmen- oder Ausgabenrubrik.";
    const std::size_t noetig = e.art == Planart::ProMonat ? 12 : 1;
    if (e.betraege.size() != noetig)
        return e.art == Planart::ProMonat ? "Bitte zwölf Monatsbeträge angeben."
                                          : "Bitte einen Betrag angeben.";
    for (Betrag b : e.betraege)
        if (b.negativ() || b.einheiten() > Betrag::kFeldGrenze || b.einheiten() % kEinheitenProCent != 0)
            return "Der Planbetrag " + BetragText(b, Betrag::kStellen) + " ist ungültig.";
    budgettyp p;
    p.jahr = e.jahr;
    p.rubrik = e.rubrik;
    p.art = static_cast<std::int32_t>(e.art);
    // Only the non-monthly kinds keep their single input amount. Every kind stores the twelve
    // month texts, which are what monatssumme reads.
    if (e.art != Planart::ProMonat) p.betrag = centText(e.betraege[0]);
    const auto monate = monateVon(e.art, e.betraege);
    for (std::size_t i = 0; i < 12; ++i)
        p.monate[i] = centText(monate[i]);
    // An existing plan for the year and category keeps its number. It is replaced only when the
    // new record differs, so entering the same plan again leaves the list untouched.
    if (const auto pos = planPosition(dm, e.jahr, e.rubrik)) {
        p.nr = dm.budgets[*pos].daten.nr;
        if (!(dm.budgets[*pos].daten == p)) dm.budgets.Ersetzen(*pos, TBudgetObject{p});
        return {};
    }
    const auto nr = dm.NeueBudgetNr();
    // When no free number is left, the result is a message instead of an entry.
    if (!nr) return "Es ist kein Platz für ein weiteres Budget.";
    p.nr = *nr;
    dm.budgets.Anfuegen(TBudgetObject{p});
    return {};
}

// von and bis are months from 1 to 12, both inclusive, read from the stored month texts.
Betragssumme monatssumme(const budgettyp& p, int von, int bis) {
    Betragssumme s;
    for (int m = von; m <= bis; ++m)
        s += BetragOderNull(p.monate[static_cast<std::size_t>(m - 1)]);
    return s;
}

} // namespace

Planbetrag PlanbetragLesen(std::string_view text) {
    const auto b = BetragLesen(text, true);
    if (!b) return {std::nullopt, "\"" + std::string(text) + "\" ist kein gültiger Betrag."};
    // The same limits as planEintragen, each with its own message: sign first, then cent
    // fractions, then the field limit.
    if (b->negativ()) return {std::nullopt, "Ein Planbetrag darf nicht negativ sein."};
    if (b->einheiten() % kEinheitenProCent != 0)
        return {std::nullopt, "Ein Planbetrag hat höchstens zwei Nachkommastellen."};
    if (b->einheiten() > Betrag::kFeldGrenze)
        return {std::nullopt, "Der Planbetrag ist größer als 999.999.999,99."};
    return {b, {}};
}

// Works in whole cents and hands the remainder to the first months. For 100,00 that is 10000
// cents: 833 per month with 4 left over, so months 1 to 4 get 8,34 and the rest 8,33, which sums
// back to exactly 10000. A negative amount is split by its magnitude, and each share gets the sign
// back.
std::array<Betrag, 12> JahresbetragVerteilen(Betrag jahr) {
    const std::int64_t cent = jahr.einheiten() / kEinheitenProCent;
    const std::int64_t betrag = cent < 0 ? -cent : cent;
    const std::int64_t teil = betrag / 12, uebrig = betrag % 12;
    std::array<Betrag, 12> m{};
    for (std::int64_t i = 0; i < 12; ++i) {
        const std::int64_t c = teil + (i < uebrig ? 1 : 0);
        m[static_cast<std::size_t>(i)] = Betrag::AusEinheiten((cent < 0 ? -c : c) * kEinheitenProCent);
    }
    return m;
}

// Computes b × (100 + prozent) / 100 in 128 bits and rounds to whole cents. 200,00 at 10 percent
// gives 220,00; at -25 percent it gives 150,00.
Betrag UmProzentGeaendert(Betrag b, Betrag prozent) {
    const Ganz128 hundert = Ganz128{100} * Betrag::kProEinheit;
    const Ganz128 zaehler = Ganz128{b.einheiten()} * (hundert + prozent.einheiten());
    const Ganz128 cent = GerundetTeilen(zaehler, hundert * kEinheitenProCent, Rundung::HalbWeg);
    return Betrag::AusEinheiten(static_cast<std::int64_t>(cent * kEinheitenProCent));
}

const budgettyp* PlanVon(const Datenspeicher& dm, int jahr, std::int32_t rubrik) {
    const auto pos = planPosition(dm, jahr, rubrik);
    return pos ? &dm.budgets[*pos].daten : nullptr;
}

// Plans come out in the order of the account list. Each category found there appears once, even
// when the year holds two plans for it.
std::vector<budgettyp> PlaeneDesJahres(const Datenspeicher& dm, int jahr) {
    std::unordered_map<std::int32_t, const budgettyp*> plaene;
    for (const auto& o : dm.budgets)
        if (o.daten.jahr == jahr) plaene.emplace(o.daten.rubrik, &o.daten);
    std::vector<budgettyp> r;
    for (const auto& k : dm.konten)
        if (const auto it = plaene.find(k.daten.nr); it != plaene.end()) {
            r.push_back(*it->second);
            plaene.erase(it);
        }
    // Plans of categories deleted since keep their place at the end.
    for (const auto& o : dm.budgets)
        if (o.daten.jahr == jahr && plaene.contains(o.daten.rubrik)) r.push_back(o.daten);
    return r;
}

std::string PlanSetzen(Datenspeicher& dm, const Planeingabe& e) {
    std::string f = planEintragen(dm, e);
    // The change notice goes out only when the plan was actually written.
    if (f.empty()) dm.Aenderungsmeldung("Budget festlegen");
    return f;
}

bool PlanEntfernen(Datenspeicher& dm, int jahr, std::int32_t rubrik) {
    const auto pos = planPosition(dm, jahr, rubrik);
    // When nothing is removed, there is no notice and the result is false.
    if (!pos) return false;
    dm.budgets.Entfernen(*pos);
    dm.Aenderungsmeldung("Budget entfernen");
    return true;
}

Plankopie PlanKopieren(Datenspeicher& dm, int von, int nach, Betrag prozent) {
    Plankopie r;
    if (von == nach) {
        r.fehler = "Quell- und Zieljahr sind gleich.";
        return r;
    }
    // A rate of -100 or less would zero or negate every amount, so the rate must stay above -100.
    if (prozent.einheiten() <= -100 * Betrag::kProEinheit) {
        r.fehler = "Der Prozentsatz muss größer als -100 sein.";
        return r;
    }
    const std::vector<budgettyp> quelle = PlaeneDesJahres(dm, von);
    if (quelle.empty()) {
        r.fehler = "Für " + std::to_string(von) + " ist kein Budget geplant.";
        return r;
    }
    // Checked and computed in full before the first change, so that a refusal changes nothing.
    std::vector<Planeingabe> neu;
    for (const budgettyp& p : quelle) {
        if (!istRubrik(dm, p.rubrik)) continue; // a plan of a category deleted since stays behind
        Planeingabe e{nach, p.rubrik, static_cast<Planart>(p.art), {}};
        if (e.art == Planart::ProMonat)
            for (const auto& m : p.monate)
                e.betraege.push_back(UmProzentGeaendert(BetragOderNull(m), prozent));
        else
            e.betraege.push_back(UmProzentGeaendert(BetragOderNull(p.betrag), prozent));
        // Only the upper limit is checked here. The first amount over it refuses the whole copy
        // before any change is made.
        for (Betrag b : e.betraege)
            if (b.einheiten() > Betrag::kFeldGrenze) {
                r.fehler = "Ein erhöhter Planbetrag von " + KontoName(dm, p.rubrik) +
                           " ist größer als 999.999.999,99.";
                return r;
            }
        neu.push_back(std::move(e));
    }
    for (const Planeingabe& e : neu) {
        // Counted as replaced before writing, because after the write the target plan always
        // exists.
        if (PlanVon(dm, nach, e.rubrik)) ++r.ersetzt;
        if (std::string f = planEintragen(dm, e); !f.empty()) {
            r.fehler = f;
            break;
        }
        ++r.kopiert;
    }
    // One notice covers the whole copy.
    dm.Aenderungsmeldung("Budget kopieren");
    return r;
}

// ---- Plan against actual ----------------------------------------------------------------------

std::optional<std::pair<int, int>> BudgetMonateAusText(int jahr, std::string_view text) {
    std::string voll(text);
    // Texts of up to three characters are taken as months of the plan year: "3" becomes the year
    // followed by "-03", and "11" the year followed by "-11", before parsing.
    if (text.size() <= 3) voll = std::to_string(jahr) + "-" + (text.size() == 1 ? "0" : "") + voll;
    const auto z = ZeitraumAusText(voll);
    // The parsed period must lie in the plan year and name a month; a first month below 1 is
    // refused.
    if (!z || z->jahr != jahr || z->erstermonat < 1) return std::nullopt;
    return std::pair{z->erstermonat, z->letztermonat};
}

Budgetvergleich BudgetVergleichen(const Datenspeicher& dm, const Budgetanfrage& a,
                                  std::span<const Betragssumme> erwartet) {
    Budgetvergleich v;
    // The current-month columns exist only when today falls in the plan year; otherwise restmonat
    // stays 0.
    if (a.heute) {
        const Kalendertag k = KalendertagVon(*a.heute);
        if (k.jahr == a.jahr) v.restmonat = k.monat;
    }
    const Kontenindex ix(dm);
    const Rubrikregel regel(dm.stammdaten, ix);
    const std::size_t n = dm.konten.Anzahl();
    std::vector<Betragssumme> ist(n), monatsist(n);
    const Monatsgrenzen g = MonatsgrenzenVon(a.vonMonat, a.jahr, a.bisMonat, a.jahr);
    // With restmonat 0 this range is built but never consulted, because imMonat is then false.
    const Monatsgrenzen mg = MonatsgrenzenVon(v.restmonat, a.jahr, v.restmonat, a.jahr);
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        // Only uncancelled income and expense bookings count.
        if (b.storniert || (b.typ != kEinnahme && b.typ != kAusgabe)) continue;
        const bool imZeitraum = g.enthaelt(b.datum);
        const bool imMonat = v.restmonat != 0 && mg.enthaelt(b.datum);
        if (!imZeitraum && !imMonat) continue;
        // The account selection filters on the booking's first account and that account's kind.
        if (!InAuswahl(a.auswahl, b.konto1, ix.art(b.konto1))) continue;
        // Verteilen spreads a booking over the categories it touches. Shares for numbers missing
        // from the index are dropped.
        regel.Verteilen(b, regel.Lesen(b), [&](std::int32_t nr, Betragssumme x) {
            const std::int64_t p = ix.position(nr);
            if (p < 0) return;
            if (imZeitraum) ist[static_cast<std::size_t>(p)] += x;
            if (imMonat) monatsist[static_cast<std::size_t>(p)] += x;
        });
    }

    std::unordered_map<std::int32_t, const budgettyp*> plaene;
    for (const auto& o : dm.budgets)
        if (o.daten.jahr == a.jahr) plaene.emplace(o.daten.rubrik, &o.daten);
    // Spending is planned as a positive amount, whatever sign the file gives expenses.
    const bool ausgabenNegativ = regel.ausgabevorzeichen() < 0;
    auto zeileVon = [&](std::size_t p, int art) {
        const kontotyp& k = dm.konten[p].daten;
        // Expense rows are negated only when the file books expenses as negative, so plan and
        // actual are compared with the same sign.
        const bool umkehren = k.art == kArtAusgabeRubrik && ausgabenNegativ;
        auto richtung = [&](Betragssumme s) { return umkehren ? -s : s; };
        Budgetzeile z;
        z.art = art;
        z.rubrik = k.nr;
        z.kontoart = k.art;
        // Sub-category rows show their full path; all other rows show the plain name.
        z.name = art == budgetzeile::Unterrubrik ? KontoPfad(dm, k.nr) : k.name;
        z.ist = richtung(ist[p]);
        z.monatsist = richtung(monatsist[p]);
        // erwartet is indexed like the account list; positions beyond its length stay zero.
        if (p < erwartet.size()) z.erwartet = richtung(erwartet[p]);
        if (const auto it = plaene.find(k.nr); it != plaene.end()) {
            z.geplant = true;
            // plan sums the selected month range, while monatsplan covers only the current month.
            z.plan = monatssumme(*it->second, a.vonMonat, a.bisMonat);
            if (v.restmonat) z.monatsplan = monatssumme(*it->second, v.restmonat, v.restmonat);
        }
        return z;
    };
    // A row counts when it is planned or has any nonzero actual or expected figure.
    auto zaehlt = [](const Budgetzeile& z) {
        return z.geplant || !z.ist.null() || !z.monatsist.null() || !z.erwartet.null();
    };

    std::vector<std::vector<std::size_t>> kinder(n);
    for (std::size_t p = 0; p < n; ++p) {
        const std::int64_t vp = ix.position(dm.konten[p].daten.obernr);
        // Children are collected under their parent's position. A category whose parent number is
        // not in the index is neither a child nor top level, so it gets no row.
        if (dm.konten[p].daten.obernr != 0 && vp >= 0) kinder[static_cast<std::size_t>(vp)].push_back(p);
    }
    // Income first, then expense. Each kind ends with a sum row only if at least one group was
    // emitted for it.
    for (const std::int32_t kontoart : {kArtEinnahmeRubrik, kArtAusgabeRubrik}) {
        Budgetzeile summe;
        summe.art = budgetzeile::Summe;
        summe.kontoart = kontoart;
        summe.name = GruppenName(dm, kontoart);
        bool etwas = false;
        for (std::size_t p = 0; p < n; ++p) {
            const kontotyp& k = dm.konten[p].daten;
            if (k.art != kontoart || k.obernr != 0) continue;
            Budgetzeile gruppe = zeileVon(p, kinder[p].empty() ? budgetzeile::Rubrik : budgetzeile::Gruppe);
            std::vector<Budgetzeile> unter;
            Betragssumme unterplan, untermonatsplan;
            for (std::size_t c : kinder[p]) {
                Budgetzeile u = zeileVon(c, budgetzeile::Unterrubrik);
                unterplan += u.plan;
                untermonatsplan += u.monatsplan;
                if (zaehlt(u)) unter.push_back(std::move(u));
            }
            // A group without its own plan takes the summed plans of its sub-categories.
            if (!gruppe.geplant) {
                gruppe.plan = unterplan;
                gruppe.monatsplan = untermonatsplan;
            }
            // A group is dropped when neither it nor any child counts and the children plan
            // nothing.
            if (!zaehlt(gruppe) && unter.empty() && unterplan.null()) continue;
            etwas = true;
            // The sum row adds only the group rows. A sub-category's plan reaches it only through
            // a group's derived plan, and a sub-category's actuals never do.
            summe.plan += gruppe.plan;
            summe.ist += gruppe.ist;
            summe.monatsplan += gruppe.monatsplan;
            summe.monatsist += gruppe.monatsist;
            summe.erwartet += gruppe.erwartet;
            v.zeilen.push_back(std::move(gruppe));
            for (auto& u : unter)
                v.zeilen.push_back(std::move(u));
        }
        if (etwas) v.zeilen.push_back(std::move(summe));
    }
    return v;
}

Auswertungstabelle BudgetTabelle(const Budgetvergleich& v) {
    Auswertungstabelle t;
    t.kopf = {"Rubrik", "Plan", "Ist", "Differenz", "Verbraucht %"};
    if (v.restmonat) {
        // kMonatsnamen is indexed from 0, so month 3 reads entry 2. The four current-month columns
        // are added only when restmonat is set.
        const std::string monat = kMonatsnamen[static_cast<std::size_t>(v.restmonat - 1)];
        t.kopf.insert(t.kopf.end(), {"Plan " + monat, "Ist " + monat, "Erwartet", "Rest " + monat});
    }
    for (const Budgetzeile& z : v.zeilen) {
        Tabellenzeile r;
        r.art = z.art;
        r.nr = z.rubrik;
        r.zellen = {Zelle::Text(z.name), Zelle::Wert(z.plan), Zelle::Wert(z.ist), Zelle::Wert(z.differenz()),
                    Zelle::Text(z.plan.null() ? std::string() : AnteilText(z.ist, z.plan))};
        if (v.restmonat)
            for (Betragssumme s : {z.monatsplan, z.monatsist, z.erwartet, z.rest()})
                r.zellen.push_back(Zelle::Wert(s));
        t.zeilen.push_back(std::move(r));
    }
    return t;
}

} // namespace kontorix

// Budgets on the command line: set a category's plan for a year, copy a year's plans into another,
// list them. Plan against actual is `report budget`.

#include "cli_gemeinsam.h"
#include "evaluations/budgetplan.h"
#include "masterdata/konten_und_rubriken.h"

#include <iostream>
#include <sstream>

namespace kontorix::cli {
namespace {

// Accepts only whole years from 1900 to 9999; a missing option or any other value is rejected
// through fehler, so callers get a checked year.
int jahrArgument(Argumente& a, const char* name) {
    const auto t = a.wert(name);
    if (!t) fehler(std::string("budget braucht ") + name + " JJJJ.");
    const std::int64_t j = zahl(*t, name);
    if (j < 1900 || j > 9999) fehler(std::string("Ungültiges Jahr für ") + name + ": " + *t);
    return static_cast<int>(j);
}

// PlanbetragLesen yields either an amount or an error text, and the error text is passed on
// unchanged.
Betrag planbetrag(const std::string& text) {
    const Planbetrag p = PlanbetragLesen(text);
    if (!p.betrag) fehler(p.fehler);
    return *p.betrag;
}

// Numbers 0 and -1 are not looked up and count as art -1, so they fail the check below like any
// account that is not an income or expense category.
std::int32_t rubrikArgument(const Datenspeicher& dm, const std::string& text) {
    const std::int32_t nr = KontoNachPfad(dm, text);
    const std::int32_t art = nr > 0 || nr < -1 ? KontoArt(dm, nr) : -1;
    if (art != kArtEinnahmeRubrik && art != kArtAusgabeRubrik)
        fehler("Keine Einnahmen- oder Ausgabenrubrik: " + text);
    return nr;
}

// Checks every argument before the write job is created, then stores the plan, saves the file and
// prints the year total.
int setzen(Argumente& a, const std::string& pfad) {
    const int jahr = jahrArgument(a, "--year");
    const auto rubrik = a.wert("--category");
    if (!rubrik) fehler("budget set braucht --category RUBRIK.");
    const auto monatlich = a.wert("--monthly"), jaehrlich = a.wert("--yearly"), monate = a.wert("--months");
    // Counts the forms that were given; none or more than one is refused, so exactly one of them
    // is set below.
    if ((monatlich ? 1 : 0) + (jaehrlich ? 1 : 0) + (monate ? 1 : 0) != 1)
        fehler("budget set braucht genau eines von --monthly B, --yearly B und --months B1,...,B12.");
    const auto ausgabe = a.wert("--out");
    a.positionen(2);

    Planeingabe e;
    e.jahr = jahr;
    if (monate) {
        e.art = Planart::ProMonat;
        // Commas separate the twelve amounts, so decimals take a point; with semicolons between the
        // amounts a decimal comma works too ("12,50;13").
        const char trenner = monate->find(';') != std::string::npos ? ';' : ',';
        std::stringstream s(*monate);
        // Each piece is parsed on its own, so with commas as separators "12,50,13" gives three
        // pieces and the count check fails instead of reading 12.50.
        for (std::string teil; std::getline(s, teil, trenner);)
            e.betraege.push_back(planbetrag(teil));
        if (e.betraege.size() != 12)
            fehler("--months braucht zwölf Beträge, durch Kommas getrennt (12.50,13,...) oder durch "
                   "Semikolons (12,50;13;...); gelesen: " +
                   std::to_string(e.betraege.size()) + ".");
    } else {
        e.art = monatlich ? Planart::Monatlich : Planart::Jaehrlich;
        e.betraege.push_back(planbetrag(monatlich ? *monatlich : *jaehrlich));
    }
    Schreibauftrag auftrag(pfad, ausgabe);
    Datenspeicher& dm = auftrag.Daten();
    // Resolving the category needs the loaded data, so it comes after the write job is created.
    e.rubrik = rubrikArgument(dm, *rubrik);
    if (const std::string f = PlanSetzen(dm, e); !f.empty()) fehler(f);
    auftrag.Speichern();
    // The total is summed from the twelve stored months rather than from the input, so it shows
    // what PlanSetzen stored; empty months count as zero through BetragOderNull.
    const budgettyp* p = PlanVon(dm, jahr, e.rubrik);
    Betragssumme summe;
    for (const auto& m : p->monate)
        summe += BetragOderNull(m);
    std::cout << "Budget " << jahr << " für " << KontoPfad(dm, e.rubrik) << ": " << BetragGruppiert(summe, 2)
              << " im Jahr.\n";
    return 0;
}

int kopieren(Argumente& a, const std::string& pfad) {
    const int von = jahrArgument(a, "--from"), nach = jahrArgument(a, "--to");
    // Stays default-constructed when --percent is absent and is passed to PlanKopieren as it is.
    Betrag prozent;
    if (const auto p = a.wert("--percent")) {
        const auto b = BetragLesen(*p, true);
        if (!b) fehler("Ungültiger Prozentsatz: " + *p);
        prozent = *b;
    }
    const auto ausgabe = a.wert("--out");
    a.positionen(2);
    Schreibauftrag auftrag(pfad, ausgabe);
    const Plankopie k = PlanKopieren(auftrag.Daten(), von, nach, prozent);
    if (!k.fehler.empty()) fehler(k.fehler);
    auftrag.Speichern();
    // ersetzt is a part of kopiert: the copied plans that replaced one already in the target year.
    std::cout << k.kopiert << (k.kopiert == 1 ? " Budget" : " Budgets") << " von " << von << " nach " << nach
              << " kopiert";
    if (k.ersetzt > 0) std::cout << ", " << k.ersetzt << " davon ersetzt";
    std::cout << ".\n";
    return 0;
}

int auflisten(Argumente& a, const std::string& pfad) {
    const int jahr = jahrArgument(a, "--year");
    a.positionen(2);
    const Datenspeicher& dm = NurLesenLaden(pfad);
    // Indexed by the plan's art; values outside 0 to 2 are shown as "je Monat".
    static constexpr const char* kArten[] = {"monatlich", "je Monat", "jährlich"};
    std::ostringstream o;
    o << "Rubrik;Eingabe;Betrag";
    for (const char* m : kMonatsnamen)
        o << ";" << m;
    o << ";Jahr\n";
    for (const budgettyp& p : PlaeneDesJahres(dm, jahr)) {
        const std::string name = KontoPfad(dm, p.rubrik);
        // A plan whose category no longer has a path is still listed, under its number.
        o << (name.empty() ? "(gelöschte Rubrik " + std::to_string(p.rubrik) + ")" : name) << ";"
          << kArten[p.art >= 0 && p.art <= 2 ? p.art : 1] << ";" << p.betrag;
        Betragssumme summe;
        for (const auto& m : p.monate) {
            o << ";" << m;
            summe += BetragOderNull(m);
        }
        o << ";" << BetragText(summe, 2) << "\n";
    }
    std::cout << o.str();
    ausgabePruefen();
    return 0;
}

int budget(Argumente& a) {
    // The sub-command is the second position; its options are read by it.
    Argumente probe = a;
    for (const char* o : {"--year", "--category", "--monthly", "--yearly", "--months", "--from", "--to",
                          "--percent", "--out"})
        while (probe.wert(o)) {
        }
    const std::vector<std::string> pos = probe.positionen(2);
    // pos[0] is the data file and pos[1] the sub-command name.
    if (pos[1] == "set") return setzen(a, pos[0]);
    if (pos[1] == "copy") return kopieren(a, pos[0]);
    if (pos[1] == "list") return auflisten(a, pos[0]);
    fehler("Unbekannter Unterbefehl von budget: " + pos[1] + " (set, copy, list)");
}

} // namespace

std::vector<Befehl> BudgetBefehle() {
    return {
        {"budget",
         "budget DATEI set --year JJJJ --category RUBRIK (--monthly B | --yearly B | --months B1,...,B12)\n"
         "                                      Budget einer Rubrik (Hauptrubrik: ihrer Gruppe) setzen; ein\n"
         "                                      Jahresbetrag wird centgenau auf die Monate verteilt\n"
         "  budget DATEI copy --from JJJJ --to JJJJ [--percent P]\n"
         "                                      Budgets eines Jahres in ein anderes kopieren, jeder Betrag "
         "um\n"
         "                                      P % geändert und auf Cent gerundet (ab 0,5 Cent von null "
         "weg)\n"
         "  budget DATEI list --year JJJJ        Budgets eines Jahres auflisten; Plan gegen Ist: report "
         "budget",
         budget},
    };
}

} // namespace kontorix::cli

// The assignment rules of the bank statement import: list, add and remove them in a data file.

#include "basis/textcodec.h"
#include "cli_gemeinsam.h"
#include "exchange/zuordnungsregeln.h"
#include "masterdata/konten_und_rubriken.h"

#include <iostream>

namespace kontorix::cli {
namespace {

// An absent option gives an empty string. The text must parse as a non-negative amount but is
// stored exactly as typed, so "49,90" stays "49,90".
std::string betragArgument(const std::optional<std::string>& text, const char* name) {
    if (!text) return {};
    const auto b = BetragLesen(*text);
    if (!b || b->negativ())
        fehler(std::string("Ungültiger Betrag für ") + name + ": " + *text +
               " (ohne Vorzeichen, z. B. 49,90)");
    return *text;
}

// Matches the abbreviation or the name without regard to case; the first cost centre that matches
// wins, and no match is rejected.
std::int32_t kostenstelle(const Datenspeicher& dm, const std::string& text) {
    for (const TKStelleObject& k : dm.kostenstellen)
        if (gleichOhneGross(k.daten.abkuerzung, text) || gleichOhneGross(k.daten.name, text))
            return k.daten.nr;
    fehler("Kostenstelle nicht gefunden: " + text);
}

void auflisten(const Datenspeicher& dm) {
    if (dm.zuordnungsregeln.Leer()) {
        std::cout << "Keine Regeln.\n";
        return;
    }
    // Rules are numbered from 1 in list order, the same numbers that remove expects.
    for (std::size_t i = 0; i < dm.zuordnungsregeln.Anzahl(); ++i) {
        const zuordnungsregeltyp& r = dm.zuordnungsregeln[i].daten;
        std::cout << (i + 1) << " " << r.name << ": " << RegelBeschreibung(dm, r) << "\n";
    }
}

// Handles list, add and remove; every option is read first, before the positions.
int regeln(Argumente& a) {
    const auto muster = a.wert("--match");
    const auto rubrik = a.wert("--category");
    const auto text = a.wert("--text");
    const auto bemerkung = a.wert("--remark");
    const auto iban = a.wert("--iban");
    const auto min = a.wert("--min");
    const auto max = a.wert("--max");
    const auto name = a.wert("--name");
    const auto vorzeichen = a.wert("--sign");
    const auto feld = a.wert("--field");
    const auto kstelle = a.wert("--costcentre");
    const auto ausgabe = a.wert("--out");
    const bool regulaer = a.option("--regex");
    // All options have been taken above, so Verbleibend counts only positions, and a third one is
    // the rule number. This check must stay after the last wert or option call.
    const bool mitNummer = a.Verbleibend() == 3;
    const auto& pos = a.positionen(mitNummer ? 3 : 2);
    const std::string pfad = pos[0], was = pos[1];
    const bool hinzufuegen = was == "add";
    if (was != "list" && was != "add" && was != "remove")
        fehler("Unbekannte Aktion für rules: " + was + " (list, add oder remove)");
    // remove needs the number, and the other actions must not have one.
    if (mitNummer != (was == "remove")) fehler("Falsche Anzahl von Argumenten für rules " + was + ".");
    // Rule fields and --regex are refused outside add, so a mistyped action cannot silently ignore
    // them.
    if (!hinzufuegen && (muster || rubrik || text || bemerkung || iban || min || max || name || vorzeichen ||
                         feld || kstelle || regulaer))
        fehler("Die Angaben einer Regel gelten nur für rules DATEI add.");

    if (was == "list") {
        // list loads the file read-only and never saves it, so --out is refused.
        if (ausgabe) fehler("--out gilt nur für add und remove.");
        auflisten(NurLesenLaden(pfad));
        return 0;
    }
    Schreibauftrag auftrag(pfad, ausgabe);
    Datenspeicher& dm = auftrag.Daten();
    if (was == "remove") {
        const auto nr = zahl(pos[2], "NR");
        // Accepts 1 up to the rule count; with 3 rules, both 0 and 4 are refused.
        if (nr < 1 || static_cast<std::size_t>(nr) > dm.zuordnungsregeln.Anzahl())
            fehler("Eine Regel " + pos[2] + " gibt es nicht (die Datei hat " +
                   std::to_string(dm.zuordnungsregeln.Anzahl()) + ").");
        // The name is copied before removal because the entry is gone afterwards.
        const std::string weg = dm.zuordnungsregeln[static_cast<std::size_t>(nr - 1)].daten.name;
        RegelEntfernen(dm, static_cast<std::size_t>(nr - 1));
        auftrag.Speichern();
        std::cout << "Regel " << nr << " (" << weg << ") gelöscht.\n";
        return 0;
    }

    if (!rubrik) fehler("rules add braucht --category ABK.");
    // A rule needs something to match: a text pattern, an IBAN, or both.
    if (!muster && !iban) fehler("rules add braucht --match TEXT (oder --iban I).");
    zuordnungsregeltyp r;
    r.muster = muster.value_or("");
    r.regulaer = regulaer;
    r.name = name.value_or("");
    r.iban = iban.value_or("");
    r.betragvon = betragArgument(min, "--min");
    r.betragbis = betragArgument(max, "--max");
    r.buchungstext = text.value_or("");
    r.bemerkung = bemerkung.value_or("");
    r.rubrik = KontoNachPfad(dm, *rubrik);
    // A result of -1 is treated as not found.
    if (r.rubrik == -1) fehler("Rubrik nicht gefunden: " + *rubrik);
    if (vorzeichen) {
        if (*vorzeichen == "-" || *vorzeichen == "debit")
            r.vorzeichen = -1;
        else if (*vorzeichen == "+" || *vorzeichen == "credit")
            r.vorzeichen = 1;
        else
            fehler("--sign erwartet - (Lastschriften) oder + (Gutschriften).");
    }
    if (feld) {
        // counterparty sets 1 and purpose sets 2; both is accepted and leaves suchfeld at its
        // default.
        if (*feld == "counterparty")
            r.suchfeld = 1;
        else if (*feld == "purpose")
            r.suchfeld = 2;
        else if (*feld != "both")
            fehler("--field erwartet counterparty, purpose oder both.");
    }
    if (kstelle) r.kstelle = kostenstelle(dm, *kstelle);
    // RegelAnfuegen returns an empty string on success and the error text otherwise.
    if (const std::string f = RegelAnfuegen(dm, r); !f.empty()) fehler(f);
    auftrag.Speichern();
    const std::size_t n = dm.zuordnungsregeln.Anzahl();
    // The new rule is appended, so its number is the new count and it sits at index n - 1.
    std::cout << "Regel " << n << " angelegt: " << RegelBeschreibung(dm, dm.zuordnungsregeln[n - 1].daten)
              << "\n";
    return 0;
}

} // namespace

std::vector<Befehl> RegelBefehle() {
    return {
        {"rules",
         "rules DATEI list                    Zuordnungsregeln des Kontoauszug-Imports, in ihrer "
         "Reihenfolge\n"
         "rules DATEI add --match TEXT --category ABK [--text T] [--remark R] [--iban I] [--min B]\n"
         "       [--max B] [--sign -|+] [--field counterparty|purpose|both] [--regex] [--name N]\n"
         "       [--costcentre K] [--out NEUEDATEI]\n"
         "                                      Regel anhängen (Wörter ohne Rücksicht auf Groß/klein, mit\n"
         "                                      --regex ein regulärer Ausdruck)\n"
         "rules DATEI remove NR [--out NEUEDATEI]\n"
         "                                      Regel NR (wie list sie zählt) löschen",
         regeln},
    };
}

} // namespace kontorix::cli

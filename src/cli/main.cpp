// kontorix-cli: the headless companion of the program, for scripts and checks.
// Each group of commands lives in a file of its own; this file only dispatches.

#include "basis/datum.h"
#include "cli_gemeinsam.h"

#include <iostream>
#include <string>
#include <vector>

using namespace kontorix;
using namespace kontorix::cli;

namespace {

// Help and lookup both walk this list, so the groups' order is the help order, and the first
// command with a given name wins.
std::vector<Befehl> alleBefehle() {
    std::vector<Befehl> r;
    for (auto gruppe : {DatenBefehle, AustauschBefehle, AuswertungsBefehle, BuchungsBefehle, TerminBefehle,
                        RegelBefehle, BudgetBefehle}) {
        auto b = gruppe();
        r.insert(r.end(), b.begin(), b.end());
    }
    return r;
}

// The global options come first, then each command's own help line.
std::string hilfe() {
    std::string h =
        "Aufruf: kontorix-cli [--today TT.MM.JJJJ] [--settings DATEI] [--password-file DATEI] "
        "[--wait SEKUNDEN] BEFEHL ...\n"
        "  --password-file DATEI               Kennwort einer geschützten Datei aus der ersten Zeile von "
        "DATEI\n"
        "                                      (sonst wird am Terminal gefragt)\n"
        "  --wait SEKUNDEN                     so lange auf ein anderes Programm warten, das die Datei\n"
        "                                      gerade bearbeitet (Vorgabe 10)\n";
    for (const Befehl& b : alleBefehle())
        h += std::string("  ") + b.hilfe + "\n";
    return h;
}

// Global options are read from the left only up to the first word that is none of them, and that
// word is taken as the command; a final "--wait" with no value also stops the loop and becomes the
// command name.
int ausfuehren(std::vector<std::string> args) {
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--today" && i + 1 < args.size()) {
            const auto d = DatumLesen(args[i + 1]);
            // The date must both parse and be storable; HeuteFestlegen then fixes "today" for the
            // whole run.
            if (!d || !DatumSpeicherbar(*d))
                fehler("Ungültiges Datum für --today: " + args[i + 1] + " (" + kDatumBereichText + ")");
            HeuteFestlegen(*d);
            ++i;
        } else if (args[i] == "--settings" && i + 1 < args.size()) {
            gEinstellungsdatei = args[++i];
        } else if (args[i] == "--password-file" && i + 1 < args.size()) {
            gKennwortdatei = args[++i];
        } else if (args[i] == "--wait" && i + 1 < args.size()) {
            const auto s = zahl(args[++i], "--wait");
            if (s < 0 || s > 3600) fehler("--wait erwartet 0 bis 3600 Sekunden.");
            // The 3600-second ceiling keeps the milliseconds at most 3600000, well within int.
            gWartenMs = static_cast<int>(s * 1000);
        } else if (args[i] == "--help" || args[i] == "-h") {
            std::cout << hilfe();
            // Help goes to stdout and is checked like any other output; without a command it goes
            // to stderr with status 1.
            ausgabePruefen();
            return 0;
        } else {
            break;
        }
    }
    if (i >= args.size()) {
        std::cerr << hilfe();
        return 1;
    }
    const std::string name = args[i];
    for (const Befehl& b : alleBefehle()) {
        if (name != b.name) continue;
        std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        // The password file may also follow the command, where the file it belongs to is named.
        for (std::size_t k = 0; k + 1 < rest.size(); ++k)
            if (rest[k] == "--password-file") {
                // A --password-file after the command overrides one given before it; only the
                // first one after the command is taken, and any further one stays for Argumente.
                gKennwortdatei = rest[k + 1];
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k),
                           rest.begin() + static_cast<std::ptrdiff_t>(k) + 2);
                break;
            }
        Argumente a(name, std::move(rest));
        const int status = b.ausfuehren(a);
        // A full disk or a closed pipe must not pass for a complete export.
        ausgabePruefen();
        return status;
    }
    fehler("Unbekannter Befehl: " + name + ". Hilfe: kontorix-cli --help");
}

} // namespace

int main(int argc, char** argv) {
    try {
        // argv[0], the program name, is skipped.
        return ausfuehren(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Fehler& f) {
        std::cerr << "kontorix-cli: " << f.text << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kontorix-cli: interner Fehler: " << e.what() << "\n";
        return 1;
    }
}

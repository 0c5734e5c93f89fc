// kontorix-cli: the headless companion of the program, for scripts and checks.
// Each group of commands lives in a file of its own; this file only dispatches.

#include "cli_gemeinsam.h"
#include "data/datum.h"

#include <iostream>
#include <string>
#include <vector>

using namespace kontorix;
using namespace kontorix::cli;

namespace {

std::vector<Befehl> alleBefehle() {
    std::vector<Befehl> r;
    for (auto gruppe : {DatenBefehle, AustauschBefehle, AuswertungsBefehle, BuchungsBefehle}) {
        auto b = gruppe();
        r.insert(r.end(), b.begin(), b.end());
    }
    return r;
}

std::string hilfe() {
    std::string h = "Aufruf: kontorix-cli [--today TT.MM.JJJJ] [--settings DATEI] BEFEHL ...\n";
    for (const Befehl& b : alleBefehle()) h += std::string("  ") + b.hilfe + "\n";
    return h;
}

int ausfuehren(std::vector<std::string> args) {
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--today" && i + 1 < args.size()) {
            const auto d = DatumLesen(args[i + 1]);
            if (!d) fehler("Ungültiges Datum für --today: " + args[i + 1]);
            HeuteFestlegen(*d);
            ++i;
        } else if (args[i] == "--settings" && i + 1 < args.size()) {
            gEinstellungsdatei = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h") {
            std::cout << hilfe();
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
        Argumente a(name, std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end()));
        return b.ausfuehren(a);
    }
    fehler("Unbekannter Befehl: " + name + ". Hilfe: kontorix-cli --help");
}

} // namespace

int main(int argc, char** argv) {
    try {
        return ausfuehren(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Fehler& f) {
        std::cerr << "kontorix-cli: " << f.text << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kontorix-cli: interner Fehler: " << e.what() << "\n";
        return 1;
    }
}

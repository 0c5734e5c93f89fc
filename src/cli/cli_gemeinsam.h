#pragma once
// Shared pieces of the command-line commands: arguments, loading and saving, errors.

#include "data/dateiformat.h"
#include "data/dokument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kontorix::cli {

/// A user error: printed as one line on stderr, exit status 1.
struct Fehler {
    std::string text;
};
[[noreturn]] void fehler(const std::string& text);

/// Answers on the command line: errors go to stderr, passwords are not asked.
class KonsolenRueckfragen : public StilleRueckfragen {
public:
    void Fehler(const std::string& text) override;
};

/// The settings file named with --settings, or empty.
extern std::string gEinstellungsdatei;

/// Loads a data file (with the settings of --settings, if any); a user error when it cannot.
void laden(DatModul& dm, const std::string& pfad);
/// Saves atomically; a user error with the file layer's message when it cannot.
void speichern(DatModul& dm, const std::string& pfad);
/// The same for the document that commands changing a file post through, as the window does.
void laden(Dokument& dok, const std::string& pfad);
void speichern(Dokument& dok, const std::string& pfad);
std::int64_t zahl(const std::string& text, const char* was);

/// The arguments after the command name. Options are taken out as they are asked for; what is left
/// must be exactly the positional arguments.
class Argumente {
public:
    Argumente(std::string befehl, std::vector<std::string> rest) : befehl_(std::move(befehl)), rest_(std::move(rest)) {}
    /// A switch without value ("--vat").
    bool option(const std::string& name);
    /// An option with a value ("--seed 5"); a user error when the value is missing.
    std::optional<std::string> wert(const std::string& name);
    /// The remaining arguments, which must be exactly `n` and no unknown option.
    const std::vector<std::string>& positionen(std::size_t n);
    [[nodiscard]] const std::string& befehl() const { return befehl_; }

private:
    std::string befehl_;
    std::vector<std::string> rest_;
};

/// One command of the tool: its name, its line in the help text and what it does.
struct Befehl {
    const char* name;
    const char* hilfe;
    int (*ausfuehren)(Argumente&);
};

/// The commands of each group; main.cpp lists the groups.
std::vector<Befehl> DatenBefehle();
std::vector<Befehl> AustauschBefehle();
std::vector<Befehl> AuswertungsBefehle();
std::vector<Befehl> BuchungsBefehle();

} // namespace kontorix::cli

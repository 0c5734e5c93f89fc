#pragma once
// Questions and messages to the user. The core never shows a dialog: the GUI implements this
// interface with message boxes, the command line and the tests answer it themselves.

#include <functional>
#include <string>

namespace kontorix {

enum class KennwortArt { Dateikennwort, Schreibschutzkennwort };
enum class KennwortAntwort { Richtig, Abgebrochen, Schreibgeschuetzt };

class IRueckfragen {
public:
    virtual ~IRueckfragen() = default;
    /// An error box with OK. "\r" in the text is a line break.
    virtual void Fehler(const std::string& text) = 0;
    /// Asks for a password until `pruefen` accepts it or the user gives up. For the write-protection
    /// password the user may choose to open the file write-protected instead.
    virtual KennwortAntwort Kennwort(KennwortArt art, const std::function<bool(const std::string&)>& pruefen) = 0;
};

/// Answers nothing and reports nothing: for loading without a user (command line, benchmarks).
/// A password-protected file is not opened; a write-protected one opens write-protected.
class StilleRueckfragen : public IRueckfragen {
public:
    void Fehler(const std::string& text) override { letzterFehler = text; }
    KennwortAntwort Kennwort(KennwortArt art, const std::function<bool(const std::string&)>&) override {
        return art == KennwortArt::Dateikennwort ? KennwortAntwort::Abgebrochen : KennwortAntwort::Schreibgeschuetzt;
    }
    std::string letzterFehler;
};

} // namespace kontorix

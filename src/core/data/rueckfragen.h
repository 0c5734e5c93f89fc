#pragma once
// Questions and messages to the user. The core never shows a dialog: the GUI implements this
// interface with message boxes, the command line and the tests answer it themselves.

#include <functional>
#include <string>
#include <utility>

namespace kontorix {

/// `Verschluesselung`: the password an encrypted file was sealed with (any length).
enum class KennwortArt { Dateikennwort, Schreibschutzkennwort, Verschluesselung };

/// Kinds of the program's message box; the first four carry their icon and caption.
enum class MeldungsTyp { Warnung, Fehler, Information, Bestaetigung, Eigen };

/// Buttons of the message box (any set, always shown in this order) and the results they give.
namespace knopf {
inline constexpr unsigned Ja = 1u << 0, Nein = 1u << 1, Ok = 1u << 2, Abbrechen = 1u << 3, Abbruch = 1u << 4,
                          Wiederholen = 1u << 5, Ignorieren = 1u << 6, Alle = 1u << 7, AlleNein = 1u << 8,
                          AlleJa = 1u << 9, Hilfe = 1u << 10;
}
inline constexpr int mrOk = 1, mrAbbrechen = 2, mrAbbruch = 3, mrWiederholen = 4, mrIgnorieren = 5, mrJa = 6,
                     mrNein = 7, mrAlle = 8, mrAlleNein = 9, mrAlleJa = 10;

inline constexpr const char* kNichtMehrAnzeigen = "&Diese Meldung nicht mehr anzeigen";

struct Meldungsanfrage {
    std::string text; // "\r" breaks the line
    MeldungsTyp typ = MeldungsTyp::Bestaetigung;
    unsigned knoepfe = knopf::Ja | knopf::Nein;
    std::string haken; // caption of the check box below the buttons; empty = none
    std::string titel; // caption of the kind Eigen
};
enum class KennwortAntwort { Richtig, Abgebrochen, Schreibgeschuetzt };

class IRueckfragen {
public:
    virtual ~IRueckfragen() = default;
    /// An error box with OK. "\r" in the text is a line break.
    virtual void Fehler(const std::string& text) = 0;
    /// Asks for a password until `pruefen` accepts it or the user gives up. For the write-protection
    /// password the user may choose to open the file write-protected instead.
    virtual KennwortAntwort Kennwort(KennwortArt art,
                                     const std::function<bool(const std::string&)>& pruefen) = 0;
    /// A message box; returns the result of the button pressed, negated when the check box was ticked.
    virtual int Melden(const Meldungsanfrage& anfrage) = 0;
};

/// The result a box gives without a user: the default button (OK, else Yes, else Retry, else the first).
int Vorgabeergebnis(unsigned knoepfe);

/// The caller pattern of questions the user may silence. While the switch is on (off, for an inverted
/// switch) the question is asked with the check box "&Diese Meldung nicht mehr anzeigen"; a ticked box
/// flips the switch. When the question is silenced the answer counts as Yes.
int FrageMitSchalter(IRueckfragen& fragen, bool& schalter, Meldungsanfrage anfrage, bool invertiert = false);

/// Answers nothing and reports nothing: for loading without a user (command line, benchmarks).
/// A password-protected file is not opened; a write-protected one opens write-protected.
class StilleRueckfragen : public IRueckfragen {
public:
    void Fehler(const std::string& text) override { letzterFehler = text; }
    KennwortAntwort Kennwort(KennwortArt art, const std::function<bool(const std::string&)>&) override {
        return art == KennwortArt::Schreibschutzkennwort ? KennwortAntwort::Schreibgeschuetzt
                                                         : KennwortAntwort::Abgebrochen;
    }
    int Melden(const Meldungsanfrage& anfrage) override { return Vorgabeergebnis(anfrage.knoepfe); }
    std::string letzterFehler;
};

} // namespace kontorix

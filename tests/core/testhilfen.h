#pragma once
// Shared pieces of the core tests: a scratch folder and scripted answers to the user's questions.

#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace kontorix::test {

class TempOrdner {
public:
    TempOrdner() {
        std::string vorlage = (std::filesystem::temp_directory_path() / "kontorix-test-XXXXXX").string();
        pfad_ = ::mkdtemp(vorlage.data());
    }
    ~TempOrdner() {
        std::error_code e;
        std::filesystem::remove_all(pfad_, e);
    }
    TempOrdner(const TempOrdner&) = delete;
    TempOrdner& operator=(const TempOrdner&) = delete;
    [[nodiscard]] std::string datei(const std::string& name) const { return pfad_ + "/" + name; }
    [[nodiscard]] const std::string& pfad() const { return pfad_; }

private:
    std::string pfad_;
};

/// Records every message and answers password prompts with the queued inputs; when the queue is
/// empty the prompt is given up with `danach`.
class Antworten : public IRueckfragen {
public:
    void Fehler(const std::string& text) override { fehler.push_back(text); }
    KennwortAntwort Kennwort(KennwortArt art,
                             const std::function<bool(const std::string&)>& pruefen) override {
        gefragt.push_back(art);
        while (!eingaben.empty()) {
            const std::string e = eingaben.front();
            eingaben.pop_front();
            ++versuche;
            if (pruefen(e)) return KennwortAntwort::Richtig;
        }
        return danach;
    }
    /// Answers from `antworten` in order (a negative one ticks the check box); afterwards the default.
    int Melden(const Meldungsanfrage& anfrage) override {
        meldungen.push_back(anfrage);
        if (antworten.empty()) return Vorgabeergebnis(anfrage.knoepfe);
        const int r = antworten.front();
        antworten.pop_front();
        return r;
    }
    std::vector<Meldungsanfrage> meldungen;
    std::deque<int> antworten;
    std::vector<std::string> fehler;
    std::vector<KennwortArt> gefragt;
    std::deque<std::string> eingaben;
    KennwortAntwort danach = KennwortAntwort::Abgebrochen;
    int versuche = 0;
};

std::string LeseDatei(const std::string& pfad);
void SchreibeDatei(const std::string& pfad, const std::string& bytes);

/// Appends an account or category with a new number and returns the number.
std::int32_t EintragAnlegen(Datenspeicher& dm, std::int32_t art, std::int32_t ober, const char* name,
                            const char* abk);
/// Appends a booking (gross equal to net) and returns it, for the fields a test sets besides.
buchungstyp& BuchungEintragen(Datenspeicher& dm, std::int32_t nr, TDatum datum, std::int32_t typ,
                              std::int32_t konto1, std::int32_t konto2, const char* betrag,
                              const char* text = "");
/// Appends a booking-like record with the given number and accounts.
void BuchungAnlegen(Liste<TBuchungObject>& liste, std::int32_t nr, std::int32_t konto1, std::int32_t konto2);

/// A small store with a value in (nearly) every field kind: accounts with a sub-category, bookings
/// of all kinds, a filter with its list, umlauts, long texts.
void KleinerBestand(Datenspeicher& dm);

} // namespace kontorix::test

#include "cli_gemeinsam.h"

#include "data/einstellungen.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>

namespace kontorix::cli {

std::string gEinstellungsdatei;

void fehler(const std::string& text) { throw Fehler{text}; }

void KonsolenRueckfragen::Fehler(const std::string& text) {
    std::string t = text;
    for (char& c : t)
        if (c == '\r') c = ' ';
    std::cerr << "kontorix-cli: " << t << "\n";
}

void laden(DatModul& dm, const std::string& pfad) {
    if (!gEinstellungsdatei.empty()) dm.einstellungen = EinstellungenLesen(IniDatei(gEinstellungsdatei), {}, ".");
    if (!DateiExistiert(pfad)) fehler("Datei " + pfad + " nicht gefunden.");
    KonsolenRueckfragen fragen;
    const int r = DateiLaden(dm, pfad, false, fragen);
    if (r == kNichtGeladen) {
        if (!dm.stammdaten.dateikennwort.empty())
            fehler("Die Datei " + pfad + " ist mit einem Kennwort geschützt und kann hier nicht geöffnet werden.");
        fehler("Die Datei " + pfad + " kann nicht gelesen werden (beschädigt oder kein Kontorix-Datenbestand).");
    }
}

void speichern(DatModul& dm, const std::string& pfad) {
    const auto r = DateiSpeichern(dm, pfad);
    if (!r.erfolg) fehler(r.meldung);
}

void laden(Dokument& dok, const std::string& pfad) {
    laden(dok.Daten(), pfad);
    dok.PfadSetzen(pfad);
    dok.Neuaufbau();
}

void speichern(Dokument& dok, const std::string& pfad) {
    const auto r = dok.Speichern(pfad);
    if (!r.erfolg) fehler(r.meldung);
}

std::int64_t zahl(const std::string& text, const char* was) {
    char* ende = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &ende, 10);
    if (text.empty() || *ende != '\0' || errno != 0) fehler(std::string("Ungültige Zahl für ") + was + ": " + text);
    return v;
}

bool Argumente::option(const std::string& name) {
    for (std::size_t i = 0; i < rest_.size(); ++i)
        if (rest_[i] == name) {
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

std::optional<std::string> Argumente::wert(const std::string& name) {
    for (std::size_t i = 0; i < rest_.size(); ++i)
        if (rest_[i] == name) {
            if (i + 1 >= rest_.size()) fehler("Zu " + name + " fehlt der Wert.");
            std::string w = rest_[i + 1];
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i), rest_.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return w;
        }
    return std::nullopt;
}

const std::vector<std::string>& Argumente::positionen(std::size_t n) {
    for (const auto& r : rest_)
        if (r.starts_with("--")) fehler("Unbekannte Option: " + r);
    if (rest_.size() != n) fehler("Falsche Anzahl von Argumenten für " + befehl_ + ". Hilfe: kontorix-cli --help");
    return rest_;
}

} // namespace kontorix::cli

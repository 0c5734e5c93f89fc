/*
 * Sets up the account chart of a new file and lists the templates a new file can start from.
 * Loading and saving the chart read and write a count followed by that many account records
 * through Leser and Schreiber. VorlagenSuchen offers a blank file first, then writable .zkt
 * templates of the current version in path order.
 */
#include "neudatei_vorgaben.h"

#include "basis/textcodec.h"
#include "dateiformat.h"
#include "wertstrom.h"

#include <algorithm>
#include <filesystem>

namespace kontorix {

bool KontenrahmenLaden(Datenspeicher& dm, const std::string& pfad) {
    // Clearing first means any failure leaves the account list empty, not partly filled.
    dm.konten.Leeren();
    std::string bytes;
    if (!DateiEinlesen(pfad, bytes)) return false;
    try {
        Leser l(bytes);
        const std::int32_t n = l.anzahl();
        for (std::int32_t i = 0; i < n; ++i) {
            TKontoObject k{};
            l.satz(k);
            k.daten.abgleichdatum = 0; // the accounts of a new file were never reconciled
            k.analyse.kontonr = k.daten.nr;
            dm.konten.Anfuegen(std::move(k));
        }
    } catch (const UngueltigeDatei&) {
        dm.konten.Leeren();
        return false;
    }
    return true;
}

bool KontenrahmenSpeichern(const Datenspeicher& dm, const std::string& pfad) {
    std::string z;
    Schreiber s(z);
    s.anzahl(static_cast<std::int32_t>(dm.konten.Anzahl()));
    for (const auto& k : dm.konten)
        s.satz(const_cast<TKontoObject&>(k)); // the writer only reads
    return AtomarSchreiben(pfad, z).erfolg;
}

std::vector<Neuauswahl> VorlagenSuchen(const std::string& verzeichnis) {
    std::vector<Neuauswahl> r;
    r.push_back({"", "Leere Datei", "Leere Datei", 0, true});
    namespace fs = std::filesystem;
    std::vector<fs::path> dateien;
    std::error_code fehler;
    // A folder that cannot be read, or an error on any entry, ends the scan; the blank-file choice
    // is still returned.
    for (fs::directory_iterator it(verzeichnis, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const fs::path& p = it->path();
        if (!it->is_regular_file(fehler) || kleinSchreiben(p.extension().string()) != ".zkt") continue;
        const auto rechte = it->status(fehler).permissions();
        if ((rechte & fs::perms::owner_write) == fs::perms::none) continue; // read-only: not offered
        dateien.push_back(p);
    }
    std::sort(dateien.begin(), dateien.end());
    for (const auto& p : dateien) {
        const VersionErgebnis v = VersionLesen(p.string());
        // Unreadable templates and templates of another format version are skipped.
        if (!v.erfolg || v.version.versionsnr != kAktuelleVersion) continue;
        const std::string& text = v.version.vorlagentext;
        // The template text splits at '|': 'Verein|Kasse für Vereine|x' gives the short name
        // 'Verein' and the description 'Kasse für Vereine'. Text without '|' becomes the short
        // name as a whole.
        const auto strich = text.find('|');
        Neuauswahl a;
        a.dateiname = p.filename().string();
        a.kurzname = text.substr(0, strich);
        if (strich != std::string::npos) {
            const auto zweiter = text.find('|', strich + 1);
            a.beschreibung = text.substr(strich + 1, zweiter == std::string::npos ? std::string::npos
                                                                                  : zweiter - strich - 1);
        }
        if (a.kurzname.empty()) a.kurzname = a.dateiname;
        a.art = 2;
        r.push_back(std::move(a));
    }
    return r;
}

} // namespace kontorix

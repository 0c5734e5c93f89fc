/*
 * Keeps rotating backups of a data file in a folder, and lists and seals them. SicherungAnlegen
 * names each backup after the file's modification time, plus a running number within one second,
 * then hard-links or copies the file and prunes the oldest backups beyond the rule's count. The
 * other entry points reuse the same name scan: finden parses each name through zeitAusName and
 * sorts by time and laufnummer. SicherungenVersiegeln rewrites still-plain backups encrypted, in
 * place. The folder comes from the rule, or else lies beside the link-resolved file, so the entry
 * points resolve links first to agree on it.
 */
#include "sicherungen.h"

#include "basis/plattform.h"
#include "dateisystem.h"
#include "einstellungen.h"
#include "verschluesselung.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kontorix {
namespace {

constexpr std::string_view kEndung = ".zk_";
constexpr std::size_t kZeitLaenge = 19; // "JJJJ-MM-TT hh-mm-ss"

// The whole name with its extension: "haushalt.zkx" and a template "haushalt.zkt" keep apart.
std::string stamm(const std::string& datei) {
    return Dateiname(datei);
}

// Each position where the pattern has '0' must hold a digit, and every other position must hold
// the pattern's own separator, so a colon in place of a dash fails.
bool istZeit(std::string_view z) {
    static constexpr std::string_view muster = "0000-00-00 00-00-00";
    if (z.size() != muster.size()) return false;
    for (std::size_t i = 0; i < z.size(); ++i)
        if (muster[i] == '0' ? !std::isdigit(static_cast<unsigned char>(z[i])) : z[i] != muster[i])
            return false;
    return true;
}

// "STAMM JJJJ-MM-TT hh-mm-ss.zk_" or "... (N).zk_": the time part, empty for any other name.
std::string_view zeitAusName(std::string_view name, std::string_view stammname) {
    // The shortest match is the stem, a space, 19 time characters and ".zk_": for the stem "a.zkx"
    // that is 5+1+19+4 = 29 characters. The space right after the stem keeps a file whose name
    // merely starts with the same stem from matching.
    if (name.size() < stammname.size() + 1 + kZeitLaenge + kEndung.size() || !name.starts_with(stammname) ||
        name[stammname.size()] != ' ' || !name.ends_with(kEndung))
        return {};
    const std::string_view zeit = name.substr(stammname.size() + 1, kZeitLaenge);
    if (!istZeit(zeit)) return {};
    std::string_view rest = name.substr(stammname.size() + 1 + kZeitLaenge);
    rest.remove_suffix(kEndung.size());
    // Any text between the time and the extension must be " (" followed by at least one digit and
    // then ")", which is why the size is at least 4. Any other suffix rejects the name, so such a
    // file is neither listed nor pruned.
    if (!rest.empty()) {
        if (!rest.starts_with(" (") || !rest.ends_with(")") || rest.size() < 4) return {};
        for (char c : rest.substr(2, rest.size() - 3))
            if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    }
    return zeit;
}

// 1 for "... hh-mm-ss.zk_", N for "... hh-mm-ss (N).zk_".
std::size_t laufnummer(std::string_view name) {
    // Reads the digits between the last " (" and ").zk_": for "x (12).zk_" the span starts after "
    // (" and ends five characters before the end, giving 12. A name without that suffix counts as
    // 1, so the unnumbered first backup of a second sorts below " (2)".
    const auto auf = name.rfind(" (");
    if (auf == std::string_view::npos || !name.ends_with(")" + std::string(kEndung))) return 1;
    std::size_t n = 0;
    for (char c : name.substr(auf + 2, name.size() - kEndung.size() - 1 - (auf + 2)))
        n = n * 10 + static_cast<std::size_t>(c - '0');
    return n;
}

struct Gefunden {
    std::string name;
    std::string zeit;
    std::int64_t groesse = 0;
};

// Newest first: the time, then the running number of the same second.
std::vector<Gefunden> finden(const std::string& ordner, const std::string& stammname) {
    std::vector<Gefunden> r;
    for (const plattform::Verzeichniseintrag& e : plattform::Eintraege(ordner)) {
        if (!e.regulaer) continue;
        const std::string_view zeit = zeitAusName(e.name, stammname);
        if (!zeit.empty()) r.push_back({e.name, std::string(zeit), e.groesse});
    }
    // Times compare as plain strings, which gives chronological order because every field is
    // zero-padded and the year comes first.
    std::sort(r.begin(), r.end(), [](const Gefunden& a, const Gefunden& b) {
        if (a.zeit != b.zeit) return a.zeit > b.zeit;
        return laufnummer(a.name) > laufnummer(b.name);
    });
    return r;
}

bool kopieren(const std::string& von, const std::string& nach) {
    DateiPuffer puffer;
    return DateiEinlesen(von, puffer) && AtomarSchreiben(nach, puffer.view()).erfolg;
}

} // namespace

Sicherungsregel SicherungsregelAus(const init_daten& e) {
    // The count is held to 0..999, so a negative setting switches backups off.
    return {std::clamp(e.sicherungen, 0, 999), e.sicherungsordner};
}

std::string SicherungsOrdner(const std::string& datei, const Sicherungsregel& regel) {
    if (!regel.ordner.empty()) return regel.ordner;
    return PfadVerbinden(Verzeichnis(plattform::LinkAufgeloest(datei)), "Sicherungen");
}

std::string SicherungAnlegen(const std::string& angegeben, const Sicherungsregel& regel) {
    // Returns no message, and does nothing, when backups are off or when the file does not exist
    // yet, as on a first save.
    if (regel.anzahl <= 0) return {};
    const std::string datei = plattform::LinkAufgeloest(angegeben);
    const DateiKennung k = plattform::Kennung(datei);
    if (!k.vorhanden) return {};
    const std::string ordner = SicherungsOrdner(datei, regel);
    const std::string nichtMoeglich =
        "Die Sicherung der vorigen Fassung von " + angegeben + " im Ordner " + ordner + " war nicht möglich.";
    if (!plattform::OrdnerAnlegen(ordner)) return nichtMoeglich;

    // Named after the moment that version was saved, so the list reads as the file's history; saves
    // within one second count on after the highest number of that second, never into a freed one.
    const std::string zeit = plattform::OrtszeitFuerNamen(k.geaendertNs);
    const std::string basis = PfadVerbinden(ordner, stamm(datei) + " " + zeit);
    std::size_t hoechste = 0; // no backup of this second yet
    for (const Gefunden& g : finden(ordner, stamm(datei)))
        if (g.zeit == zeit) hoechste = std::max(hoechste, laufnummer(g.name));
    std::string ziel;
    // Counting starts one above the highest number already used in this second, so a number freed
    // by pruning is not reused. Names that exist are still skipped, and the search gives up past
    // 9999.
    for (std::size_t n = hoechste + 1;; ++n) {
        if (n > 9999) return nichtMoeglich;
        ziel = basis + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + std::string(kEndung);
        if (plattform::Art(ziel) == plattform::Pfadart::Fehlt) break;
    }
    // A hard link is tried first; only when it fails are the bytes read in and written out through
    // an atomic write.
    if (!plattform::HartVerknuepfen(datei, ziel) && !kopieren(datei, ziel)) return nichtMoeglich;

    // The folder is scanned again after adding, so the new backup is included; entries from index
    // anzahl onward are the oldest, and they are removed.
    const std::vector<Gefunden> alle = finden(ordner, stamm(datei));
    for (std::size_t i = static_cast<std::size_t>(regel.anzahl); i < alle.size(); ++i)
        plattform::Entfernen(PfadVerbinden(ordner, alle[i].name));
    return {};
}

std::size_t SicherungenVersiegeln(const std::string& datei, const Sicherungsregel& regel,
                                  const Dateischluessel& schluessel) {
    std::size_t fehlgeschlagen = 0;
    for (const Sicherung& s : SicherungenAuflisten(datei, regel)) {
        DateiPuffer puffer;
        if (!DateiEinlesen(s.pfad, puffer)) {
            ++fehlgeschlagen;
            continue;
        }
        // A backup that is already encrypted is left as it is; an unreadable backup or a failed
        // rewrite adds to the returned count.
        if (IstVerschluesselt(puffer.view())) continue;
        // A backup holds the bytes of a plain data file: sealed as they are, they open as the file would.
        if (!AtomarSchreiben(s.pfad, Verschluesseln(schluessel, puffer.view())).erfolg) ++fehlgeschlagen;
    }
    return fehlgeschlagen;
}

std::vector<Sicherung> SicherungenAuflisten(const std::string& angegeben, const Sicherungsregel& regel) {
    const std::string datei = plattform::LinkAufgeloest(angegeben);
    const std::string ordner = SicherungsOrdner(datei, regel);
    std::vector<Sicherung> r;
    for (const Gefunden& g : finden(ordner, stamm(datei))) {
        // "2026-12-13 19-45-12" -> "13.12.2026 19:45:12"
        const std::string& z = g.zeit;
        // Rebuilds the time as day.month.year hour:minute:second from fixed offsets, which istZeit
        // has already checked.
        r.push_back({PfadVerbinden(ordner, g.name),
                     z.substr(8, 2) + "." + z.substr(5, 2) + "." + z.substr(0, 4) + " " + z.substr(11, 2) +
                         ":" + z.substr(14, 2) + ":" + z.substr(17, 2),
                     g.groesse});
    }
    return r;
}

// Unlike backup names, this one uses the stem without its extension and always ends in ".zkx"; the
// folder is the given path's parent, and links are not resolved.
std::string EigeneAenderungenPfad(const std::string& datei, std::int64_t jetztNs) {
    const std::filesystem::path p(datei);
    return (p.parent_path() /
            (p.stem().string() + " eigene Änderungen " + plattform::OrtszeitFuerNamen(jetztNs) + ".zkx"))
        .string();
}

} // namespace kontorix

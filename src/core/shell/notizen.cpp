/*
 * Converts between stored notes and the values the note dialog edits, checks those values, and
 * adds, changes and removes notes in the store's `notizen` list. The done and important flags live
 * in zusatz1 and art as 1 or 0; both the dialog values and NotizSymbol read them. The notes
 * window's place and layout are read from and written to one settings section under the same key
 * names, with defaults taken from the main window.
 */
#include "shell/notizen.h"

#include "basis/textcodec.h"

namespace kontorix {
namespace {

constexpr const char* kAbschnitt = "Notizen";

// Blank-only text gives an empty string; otherwise the span from the first to the last non-blank
// character.
std::string getrimmt(const std::string& text) {
    constexpr const char* kRand = " \t\r\n";
    const auto anfang = text.find_first_not_of(kRand);
    if (anfang == std::string::npos) return {};
    return text.substr(anfang, text.find_last_not_of(kRand) - anfang + 1);
}

} // namespace

Notizdaten NeueNotizdaten() {
    Notizdaten d;
    // Only the date of a fresh note is taken, so the dialog starts with the date NeueNotiz gives.
    d.datum = NeueNotiz().datum;
    return d;
}

Notizdaten NotizdatenVon(const notiztyp& n) {
    // Only the value 1 counts as done or important; any other stored value reads as false.
    return {n.titel, getrimmt(n.text), n.datum, n.zusatz1 == 1, n.art == 1};
}

void NotizdatenUebernehmen(notiztyp& n, const Notizdaten& d) {
    n.titel = d.stichwort;
    // The text is stored as the dialog holds it; trimming happens only when a note is read into
    // the dialog.
    n.text = d.text;
    n.datum = d.datum;
    n.zusatz1 = d.erledigt ? 1 : 0;
    n.art = d.wichtig ? 1 : 0;
}

std::optional<std::string> NotizdatenFehler(const Notizdaten& d) {
    if (d.stichwort.empty()) return "Bitte geben Sie ein Stichwort ein.";
    // The limit of 25 applies to the count zeichenAnzahl gives.
    if (zeichenAnzahl(d.stichwort) > kStichwortMax)
        return "Das Stichwort darf höchstens " + std::to_string(kStichwortMax) + " Zeichen lang sein.";
    // The notes file holds Windows-1252: a character it cannot hold would come back as "?".
    if (!inCp1252Darstellbar(d.stichwort) || !inCp1252Darstellbar(d.text))
        return "Die Notiz enthält Zeichen, die nicht gespeichert werden können (etwa Emoji oder "
               "Schriftzeichen außerhalb Westeuropas). Bitte entfernen Sie sie.";
    return std::nullopt;
}

std::optional<std::size_t> NotizAnfuegen(Datenspeicher& dm, notiztyp n) {
    const auto nr = dm.NeueNotizNr();
    // Without a free number nothing is appended.
    if (!nr) return std::nullopt;
    n.nr = *nr;
    TNotizObject o;
    o.daten = std::move(n);
    dm.notizen.Anfuegen(std::move(o));
    // The new note is last, so its position is the count minus one.
    return dm.notizen.Anzahl() - 1;
}

void NotizAendern(Datenspeicher& dm, std::size_t pos, const Notizdaten& d) {
    // Works on a copy and replaces the whole entry, so fields the dialog does not edit, such as
    // the number, stay as they were. pos must be a valid position; it is not checked.
    TNotizObject o = dm.notizen[pos];
    NotizdatenUebernehmen(o.daten, d);
    dm.notizen.Ersetzen(pos, std::move(o));
}

bool NotizLoeschen(Datenspeicher& dm, std::int32_t nr) {
    // Looks the note up by number; a negative position means there is no such note.
    const auto pos = dm.notizen.Position(nr);
    if (pos < 0) return false;
    dm.notizen.Entfernen(static_cast<std::size_t>(pos));
    return true;
}

std::string NotizLoeschfrage(const notiztyp& n) {
    return "Soll Eintrag \"" + n.titel + "\" wirklich gelöscht werden?";
}

int NotizSymbol(const notiztyp& n) {
    // 1 for done plus 2 for important: a done, important note gives 3.
    return (n.zusatz1 == 1 ? 1 : 0) + (n.art == 1 ? 2 : 0);
}

NotizenFenster NotizenFensterLesen(const IniDatei& ini, int hauptLinks, int hauptOben, int hauptBreite,
                                   int spaltenbreite) {
    NotizenFenster f;
    // By default the left edge lies 250 left of the main window's right edge: main window at 100
    // with width 1000 gives 850; y defaults to 110 below its top.
    f.x = ini.LeseGanz(kAbschnitt, "x", hauptLinks + hauptBreite - 250);
    f.y = ini.LeseGanz(kAbschnitt, "y", hauptOben + 110);
    f.breite = ini.LeseGanz(kAbschnitt, "Breite", 240);
    f.hoehe = ini.LeseGanz(kAbschnitt, "Hoehe", 500);
    f.sortierung1 = ini.LeseGanz(kAbschnitt, "Sortierung 1", 1);
    f.sortierung2 = ini.LeseGanz(kAbschnitt, "Sortierung 2", 1);
    f.details = ini.LeseWahr(kAbschnitt, "Details", true);
    f.liste = ini.LeseWahr(kAbschnitt, "Liste", true);
    f.symbole = ini.LeseWahr(kAbschnitt, "Report", false);
    f.detailhoehe = ini.LeseGanz(kAbschnitt, "Detailhoehe", 120);
    // The default width of the first column comes from the caller.
    f.spalte0 = ini.LeseGanz(kAbschnitt, "Spalte 0", spaltenbreite);
    return f;
}

void NotizenFensterSchreiben(IniDatei& ini, const NotizenFenster& f) {
    // The key names match NotizenFensterLesen, so a written section reads back unchanged.
    ini.SchreibeGanz(kAbschnitt, "x", f.x);
    ini.SchreibeGanz(kAbschnitt, "y", f.y);
    ini.SchreibeGanz(kAbschnitt, "Breite", f.breite);
    ini.SchreibeGanz(kAbschnitt, "Hoehe", f.hoehe);
    ini.SchreibeGanz(kAbschnitt, "Sortierung 1", f.sortierung1);
    ini.SchreibeGanz(kAbschnitt, "Sortierung 2", f.sortierung2);
    ini.SchreibeWahr(kAbschnitt, "Details", f.details);
    ini.SchreibeWahr(kAbschnitt, "Liste", f.liste);
    ini.SchreibeWahr(kAbschnitt, "Report", f.symbole);
    ini.SchreibeGanz(kAbschnitt, "Detailhoehe", f.detailhoehe);
    ini.SchreibeGanz(kAbschnitt, "Spalte 0", f.spalte0);
}

} // namespace kontorix

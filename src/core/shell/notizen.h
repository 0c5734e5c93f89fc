#pragma once
// The notes of the installation (list `notizen`): what the notes window and the note dialog do
// to them, the question before a delete, the picture of a note, and the window's own section of
// the settings file. The notes belong to the program, not to the open file: changing them never
// touches the document's undo steps or its modified state.

#include "data/datenspeicher.h"
#include "data/inidatei.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kontorix {

inline constexpr std::size_t kStichwortMax = 25;

/// What the note dialog edits.
struct Notizdaten {
    std::string stichwort;
    std::string text;
    TDatum datum = 0;
    bool erledigt = false;
    bool wichtig = false;
    bool operator==(const Notizdaten&) const = default;
};

/// A new note's dialog values: empty, dated today, open, not important.
Notizdaten NeueNotizdaten();
/// The dialog values of a note; the text without leading and trailing blanks and line breaks.
Notizdaten NotizdatenVon(const notiztyp& n);
/// Writes the dialog values into a note, keeping the fields the dialog does not show.
void NotizdatenUebernehmen(notiztyp& n, const Notizdaten& d);
/// Why OK cannot store these values (German, for a message box), or nothing when it can.
std::optional<std::string> NotizdatenFehler(const Notizdaten& d);

/// Appends `n` with a fresh number; the position, or nothing when every number is taken.
std::optional<std::size_t> NotizAnfuegen(Datenspeicher& dm, notiztyp n);
/// Replaces the dialog's fields of the note at `pos`.
void NotizAendern(Datenspeicher& dm, std::size_t pos, const Notizdaten& d);
/// Removes the note with number `nr`; false when there is none.
bool NotizLoeschen(Datenspeicher& dm, std::int32_t nr);

/// The question before deleting a note.
std::string NotizLoeschfrage(const notiztyp& n);

/// The picture of a note: 0 open, 1 done, 2 open and important, 3 done and important.
int NotizSymbol(const notiztyp& n);

/// The notes window's place and layout (section "Notizen" of the settings file).
struct NotizenFenster {
    int x = 0, y = 0, breite = 240, hoehe = 500;
    int sortierung1 = 1, sortierung2 = 1; // kept for older versions; the list is never sorted
    bool details = true;
    bool liste = true;    // "Liste": the list view is chosen
    bool symbole = false; // "Report": the large icons are chosen
    int detailhoehe = 120;
    int spalte0 = 0;
};
/// The section as stored; without it, the window stands at the main window's right edge.
NotizenFenster NotizenFensterLesen(const IniDatei& ini, int hauptLinks, int hauptOben, int hauptBreite,
                                   int spaltenbreite);
void NotizenFensterSchreiben(IniDatei& ini, const NotizenFenster& f);

} // namespace kontorix

/*
 * Holds the message box's fixed button row and derives from a set of `knopf::` bits which buttons
 * show, which ones Enter and Escape press, and the caption. KnoepfeVon filters the one table
 * kReihe, so the buttons always come out in the table's order whatever order the caller combined
 * the bits in. The key choices scan short preference lists.
 */
#include "shell/checkmessage.h"

namespace kontorix {

namespace {

constexpr Knopfangabe kReihe[] = {
    {knopf::Ja, "&Ja", mrJa},
    {knopf::Nein, "&Nein", mrNein},
    {knopf::Ok, "OK", mrOk},
    {knopf::Abbrechen, "Abbrechen", mrAbbrechen},
    {knopf::Abbruch, "&Abbrechen", mrAbbruch},
    {knopf::Wiederholen, "&Wiederholen", mrWiederholen},
    {knopf::Ignorieren, "&Ignorieren", mrIgnorieren},
    {knopf::Alle, "&Alle", mrAlle},
    {knopf::AlleNein, "&Alle Nein", mrAlleNein},
    {knopf::AlleJa, "A&lle Ja", mrAlleJa},
    {knopf::Hilfe, "&Hilfe", 0},
};

} // namespace

std::span<const Knopfangabe> Knopfreihe() {
    return kReihe;
}

std::vector<Knopfangabe> KnoepfeVon(unsigned knoepfe) {
    std::vector<Knopfangabe> r;
    for (const Knopfangabe& k : kReihe)
        if (knoepfe & k.knopf) r.push_back(k);
    return r;
}

unsigned Vorgabeknopf(unsigned knoepfe) {
    // Checked in preference order: for Ja|Nein|Abbrechen, Enter gives Ja, since OK is absent.
    for (unsigned k : {knopf::Ok, knopf::Ja, knopf::Wiederholen})
        if (knoepfe & k) return k;
    return 0;
}

unsigned Abbruchknopf(unsigned knoepfe) {
    // For Ja|Nein, Escape gives Nein; with OK alone, Enter and Escape both press OK.
    for (unsigned k : {knopf::Abbrechen, knopf::Nein, knopf::Ok})
        if (knoepfe & k) return k;
    return 0;
}

std::string Meldungstitel(MeldungsTyp typ, const std::string& eigenerTitel) {
    // A few questions carry a caption of their own with a standard icon ("Änderungen speichern").
    if (!eigenerTitel.empty()) return eigenerTitel;
    switch (typ) {
    case MeldungsTyp::Warnung:
        return "Warnung";
    case MeldungsTyp::Fehler:
        return "Fehler";
    case MeldungsTyp::Information:
        return "Information";
    case MeldungsTyp::Bestaetigung:
        return "Bestätigung";
    case MeldungsTyp::Eigen:
        // Reached only with an empty caption, because any given caption returned above, so the
        // custom kind yields an empty title.
        return eigenerTitel;
    }
    // A value outside the enum also yields the caption as given, which is empty here.
    return eigenerTitel;
}

} // namespace kontorix

#pragma once
// Turns a window's print settings into the page printer's margins, header, footer and font, and
// holds the layout every report follows: title block, three-part line, column heads, closing row.

#include "printing/seitendrucker.h"

#include "data/datensaetze.h"
#include "data/einstellungen.h"

#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// The print-settings slots of the windows (also their view-settings slots).
enum Druckslot : int {
    kSlotKeiner = -1,
    kSlotJournal = 0,
    kSlotTermin = 1,
    kSlotRgm = 2,
    kSlotFaellig = 3,
    kSlotSuche = 4,
    kSlotImportliste = 5,
    kSlotFilter = 6,
    kSlotVorlagen = 7,
    kSlotKontenplan = 8,
    kSlotTextbausteine = 9,
    kSlotMwst = 10,
    kSlotKostenstellen = 11,
    kSlotKontostand = 12,
    kSlotGesamtentwicklung = 13,
    kSlotWasWaereWenn = 14,
    kSlotEinnahmenAusgaben = 15,
    kSlotBuchungsuebersicht = 16,
    kSlotKontenblatt = 17,
    kSlotRubrikenblatt = 18,
    kSlotKostenstellenblatt = 19,
    kSlotRubrikKonto = 20,
    kSlotRubrikZeit = 21,
    kSlotRubrikKostenstelle = 22,
};

// Meanings of `option` of the print settings.
inline constexpr std::size_t kOptMandantendaten = 0;
inline constexpr std::size_t kOptSeitenzahl = 1;
inline constexpr std::size_t kOptDatum = 2;
inline constexpr std::size_t kOptTrennlinien = 3;
inline constexpr std::size_t kOptFarbigeBetraege = 4;
inline constexpr std::size_t kOptTabellenrahmen = 5;
inline constexpr std::size_t kOptNullwerteAusblenden = 6;

/// Footer code: tens digit the extra text (0 none, 1 date, 2 page number), units digit the
/// alignment (0 left, 1 centred, 2 right).
[[nodiscard]] constexpr std::int32_t Fusszeilencode(int zusatztext, int ausrichtung) {
    return zusatztext * 10 + ausrichtung;
}
[[nodiscard]] constexpr int FusszeilenZusatz(std::int32_t code) {
    return code / 10 % 10;
}
[[nodiscard]] constexpr int FusszeilenAusrichtung(std::int32_t code) {
    return code % 10;
}

/// Margins (millimetres) and orientation. False while a document is open.
bool DruckRaender(Seitendrucker& p, const druckereinstellungtyp& e);
/// Header and footer lines, formats and fonts; `stammdaten` gives the header texts.
void KopfFusszeilen(Seitendrucker& p, const druckereinstellungtyp& e, const stammdatentyp& stammdaten);
/// The body font.
void DruckSchrift(Seitendrucker& p, const druckereinstellungtyp& e);
[[nodiscard]] DruckSchriftart SchriftAus(const druckereinstellungtyp& e);

/// The second step of every report: margins and orientation, header and footer lines, body font
/// and copies from the window's print settings.
void BerichtVorbereiten(Seitendrucker& p, const druckereinstellungtyp& e, const stammdatentyp& stammdaten);

/// A column of a report table.
struct Berichtsspalte {
    std::string kopf;
    std::string_view ausrichtung = "links"; // "links", "center", "rechts"
    double breite = 0;                      // measure unit
    bool betrag = false;                    // holds amounts: coloured by sign, zero hidden on request
};

/// How the amount columns of a report print: in the program's positive and negative colours when
/// "&Farbiger Betragsdruck" is on, empty where they read zero when "&Nullwerte ausblenden" is on.
struct Betragsdruck {
    bool farbig = false;
    Farbe positiv = kFarbeSchwarz;
    Farbe negativ = kFarbeSchwarz;
    bool nullAusblenden = false;
};
[[nodiscard]] Betragsdruck BetragsdruckVon(const druckereinstellungtyp& e, const init_daten& programm);

/// Writes one body row of a table: the amount columns take the colour of their cell's sign and
/// hide a zero as `b` says; the other columns keep the body format.
void Berichtszeile(Seitendrucker& p, const druckereinstellungtyp& e,
                   const std::vector<Berichtsspalte>& spalten, const Betragsdruck& b, std::string_view zeile);

/// Widths for `muster.size()` measured columns (the sample texts in the body font) followed by
/// `restspalten` columns that share what remains of the printable width.
[[nodiscard]] std::vector<double> Spaltenbreiten(Seitendrucker& p, const std::vector<std::string>& muster,
                                                 std::size_t restspalten);

/// The table format of the report's columns; heads are bold. Frame lines follow "Ta&bellenrahmen",
/// the line under the heads "&Trennlinien".
[[nodiscard]] std::string Tabellenformat(const std::vector<Berichtsspalte>& spalten,
                                         const druckereinstellungtyp& e, bool kopf);

/// The centred bold title in its box over the printable width, as a list without money heads its
/// first page.
void Titelkasten(Seitendrucker& p, const druckereinstellungtyp& e, std::string_view titel);
/// Title block of the first page: the title box (Titelkasten), then the
/// three-part line whose right cell reads "Beträge in " and the currency.
void Titelblock(Seitendrucker& p, const druckereinstellungtyp& e, std::string_view titel,
                std::string_view links, std::string_view mitte, std::string_view waehrung);
/// The column heads; leaves the body format of the columns as the table format.
void Spaltenkoepfe(Seitendrucker& p, const druckereinstellungtyp& e,
                   const std::vector<Berichtsspalte>& spalten);
/// Head lines of a table whose records take several lines, each line below the one before, on a
/// page head as well as in the body; leaves the body format as the table format.
void Spaltenkoepfe(Seitendrucker& p, const druckereinstellungtyp& e,
                   const std::vector<Berichtsspalte>& spalten, const std::vector<std::string>& zeilen);
/// The empty row that closes a report table.
void Abschlusszeile(Seitendrucker& p, std::size_t spaltenzahl);

} // namespace kontorix

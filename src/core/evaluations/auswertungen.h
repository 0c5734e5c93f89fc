#pragma once
// One table builder per evaluation window: each returns the rows, columns, labels and values the
// window shows, computed in one or a few passes over the bookings.

#include "evaluations/gruppenlisten.h"
#include "evaluations/salden.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// A cell: an amount, or a text (a name, a date, a share), or empty.
struct Zelle {
    std::optional<Betragssumme> betrag;
    std::string text;
    static Zelle Wert(Betragssumme b) { return {b, {}}; }
    static Zelle Text(std::string t) { return {std::nullopt, std::move(t)}; }
    bool operator==(const Zelle&) const = default;
};

struct Tabellenzeile {
    int art = 0;
    std::int32_t nr = 0;       // the category (or account) the row stands for, 0 for none
    std::vector<Zelle> zellen; // column 0 is the row label
};

struct Auswertungstabelle {
    std::vector<std::string> kopf;
    std::vector<Tabellenzeile> zeilen;
    std::string meldung; // why the table stayed empty (it would be too large); empty when it is complete
};

/// A cell as the window shows it (`gruppiert`: thousands separators) or as a data export writes it.
std::string ZellenText(const Datenspeicher& dm, const Zelle& z, bool gruppiert);

/// A period from "all", "YYYY", "YYYY-Qn" or "YYYY-MM", labelled as the period list labels it.
std::optional<MonatsDatenTyp> ZeitraumAusText(std::string_view text);

// ---- Income/expense overview ------------------------------------------------------------------

/// "Konto", "Anfangsstand", income label, expense label, "Endstand", "Saldo"; one row per asset
/// account of the selection, then "Gesamt", "- Umbuchungen" and "Gesamt real".
Auswertungstabelle GvrTabelle(const Datenspeicher& dm, std::int32_t auswahl, const MonatsDatenTyp& zeitraum);

// ---- Account balances and reconciliation ------------------------------------------------------

enum class Kontenanzeige { Alle, Bestandskonten, Sparkonten };

namespace standzeile {
inline constexpr int Konto = 1, Zwischensumme = 2, Gesamt = 3, UngueltigesDatum = 4;
}

/// The balance list on the key date (a text as the date field holds it): accounts of kind 3, sub-total
/// "Bestandskonten", kind 4, "Sparkonten", "Gesamt"; or the one row "Ungültiges Datum".
/// Each row's first cell is the row id's label; `ids` receives the row ids (account number or 5000..5003).
Auswertungstabelle KontostandTabelle(const Datenspeicher& dm, std::string_view stichtag,
                                     Kontenanzeige anzeige, bool zwischensummen, bool gesamtsummen,
                                     std::vector<std::int32_t>* ids = nullptr);
/// "&Zwischensummen" is offered only with "Alle Konten".
bool ZwischensummenMoeglich(Kontenanzeige anzeige);
/// The reconciliation warning is shown when the account was reconciled later than the key date.
bool AbgleichSpaeter(const Datenspeicher& dm, std::int32_t konto, TDatum stichtag);
/// Sets the account's last reconciliation to the key date; false for an unknown account.
bool KontoAbgleichen(Datenspeicher& dm, std::int32_t konto, TDatum stichtag);
/// Reconciles every listed account; returns how many.
int AlleAbgleichen(Datenspeicher& dm, Kontenanzeige anzeige, TDatum stichtag);

// ---- Overall development ----------------------------------------------------------------------

struct Balken {
    std::string kennung; // MonatsKennung of the period
    Betragssumme stand;
    Betragssumme saldo;
    bool negativ = false; // the balance bar in the negative colour
};

struct Gesamtentwicklung {
    Auswertungstabelle tabelle;
    std::vector<Balken> diagramm;
};

/// Columns "Konto", "Anf.-stand", one per month or year (oldest first), with `saldo` "Gesamtsaldo";
/// one row per account of the selection and "Gesamt". `jahr` -1 for "Gesamter Zeitraum".
Gesamtentwicklung GesamtentwicklungBerechnen(const Datenspeicher& dm, std::int32_t auswahl, int jahr,
                                             bool monatlich, bool saldo);

// ---- What-if projection -----------------------------------------------------------------------

enum class Variante { Frei = 0, Regelmaessig = 1, Alle = 2 };

struct WasWaereWenn {
    Auswertungstabelle betraege;  // "Konto", income label, expense label; rows per account and "Gesamt"
    Auswertungstabelle ergebnis;  // "Konto", "m/yyyy" per projected month; rows per account and "Gesamt"
    std::vector<Balken> diagramm; // the "Gesamt" row (stand only)
};

/// Monthly amounts of the variant per account of the selection (averages over the last `n` complete
/// months before today's month) and the balances projected over `m` months from the current one.
WasWaereWenn WasWaereWennBerechnen(const Datenspeicher& dm, std::int32_t auswahl, Variante variante, int n,
                                   int m);

// ---- Booking overview, account, category and cost-centre sheets --------------------------------

enum class Gruppe { Typ, Nummer, Rubrik, Datum, Konto };
enum class Sortierung { Nummer, Datum, Betrag, Konto, Rubrik, Text, Kostenstelle, Storniert, Steuersatz };

/// The names the command line gives the groupings and sort orders (`--group`, `--sort`).
const std::map<std::string, Gruppe>& GruppenNamen();
const std::map<std::string, Sortierung>& SortierungsNamen();

/// The bookings the query matches, keyed by the sort choice (a transfer twice for the account keys).
SortierteBuchungen BuchungenSortieren(const Datenspeicher& dm, const abfragetyp& a, Sortierung s);
/// Which entry of a transfer shows which part, by the sort order (see Duplikate).
Duplikate Duplikatmodus(Sortierung s);

struct Gruppenliste {
    Gridzeilen zeilen;
    Listensummen summen;
    Zeilentexte texte; // what writes the booking rows left open (`Listenwahl::texteSpaeter`)
};

struct Listenwahl {
    Gruppe gruppe = Gruppe::Typ;
    Sortierung sortierung = Sortierung::Datum;
    bool zwischensummen = true;
    bool real = false;
    bool unterrubrikenEinzeln = false;
    std::int32_t kontoNr = 0;  // the sheet's account for grouping by date
    bool texteSpaeter = false; // booking rows without their texts; `Gruppenliste::texte` writes them
};

/// Sorts the matching bookings and runs the list builder of the grouping.
Gruppenliste ListeAufbauen(const Datenspeicher& dm, const abfragetyp& a, const Listenwahl& w);

/// Captions of the eleven data columns ("B-nr.   Belegnr.", "Datum", ...).
std::array<std::string, 11> Spaltentitel(const Datenspeicher& dm);
/// Order in which the data columns are displayed for a grouping.
std::array<int, 11> Anzeigereihenfolge(Gruppe g);

/// The period of a sheet: a period node, or a free range (swapped when reversed).
struct Blattzeitraum {
    TDatum von = 0; // 1.1.1960 for "Gesamter Zeitraum"
    TDatum bis = 0; // 0: no end
    std::string bezeichnung;
};
Blattzeitraum BlattzeitraumVon(const MonatsDatenTyp& z);
Blattzeitraum FreierZeitraum(TDatum von, TDatum bis);
/// From the account's last reconciliation to the end of the booking span.
Blattzeitraum AbLetztemAbgleich(const Datenspeicher& dm, std::int32_t konto);

/// Query of the booking overview ("All&gemein"): account node, category node, period node.
abfragetyp UebersichtAbfrage(const Datenspeicher& dm, std::int32_t konto, std::int32_t rubrik,
                             const MonatsDatenTyp& z, bool storniert, bool nurDirekteSteuer);
abfragetyp KontenblattAbfrage(const Datenspeicher& dm, std::int32_t konto, const Blattzeitraum& z,
                              bool storniert);
abfragetyp RubrikenblattAbfrage(const Datenspeicher& dm, std::int32_t rubrik, const Blattzeitraum& z,
                                bool storniert, bool nurDirekteSteuer);
abfragetyp KStellenblattAbfrage(const Datenspeicher& dm, std::int32_t kstelle, const Blattzeitraum& z,
                                bool storniert);

/// The footer of a list: income, expense and saldo, in total and without transfers, with the caption.
struct Fusszeile {
    Betragssumme anfangsstand, endstand; // sheets only
    Betragssumme einnahmen, ausgaben, saldo;
    Betragssumme realEinnahmen, realAusgaben, realSaldo; // overview only
    std::string saldoTitel;
};
Fusszeile UebersichtFuss(const Datenspeicher& dm, const Listensummen& s, bool brutto, std::int32_t rubrik);
Fusszeile KontenblattFuss(const Datenspeicher& dm, std::int32_t konto, const Blattzeitraum& z,
                          const Listensummen& s);
/// What the category sheet's balance counts: gross without VAT, net, the direct tax, or the output /
/// input tax of every booking for the tax categories.
Rubrikstand RubrikenblattModus(const Datenspeicher& dm, std::int32_t rubrik, bool nurDirekteSteuer);
Fusszeile RubrikenblattFuss(const Datenspeicher& dm, std::int32_t rubrik, bool nurDirekteSteuer,
                            const Blattzeitraum& z, const Listensummen& s);
Fusszeile KStellenblattFuss(const Datenspeicher& dm, std::int32_t kstelle, bool bruttowerte,
                            const Blattzeitraum& z, const Listensummen& s);

// ---- Category matrices ------------------------------------------------------------------------

namespace matrixzeile {
inline constexpr int EinnahmenKopf = 0, AusgabenKopf = 1, UmbuchungenEin = 2, Anfang = 3, EinnahmenGesamt = 4,
                     AusgabenGesamt = 5, Rubrik = 6, Unterrubrik = 7, Endstand = 8, Saldo = 9, Leer = 10,
                     UmbuchungenAus = 11;
}

enum class Matrixart { Konto, Zeit, Kostenstelle };

struct Matrixwahl {
    Matrixart art = Matrixart::Konto;
    std::int32_t auswahl = kAlleKonten; // account selection
    MonatsDatenTyp zeitraum;            // the period node
    bool lang = true;
    bool unterrubrikenEinzeln = true;
    bool anteile = true;
    bool monatlich = true;                     // time matrix
    bool durchschnitt = false;                 // time matrix
    std::int32_t kstelle = kAlleKostenstellen; // cost-centre matrix: 5105, 0 or one cost centre
};

/// Most period columns a time matrix is built with: a century of months.
inline constexpr std::size_t kMatrixHoechstSpalten = 1200;

/// Rows "Anfangsstand" .. "Saldo" with one column per account, period or cost centre (view "&lang"),
/// "Gesamt", and the average and share columns when chosen. Row kinds in `art` (matrixzeile).
/// A time matrix of more than kMatrixHoechstSpalten periods is not built; `meldung` says why.
Auswertungstabelle RubrikMatrix(const Datenspeicher& dm, const Matrixwahl& w);
/// A share in per cent as the matrices show it: one decimal, but no more than three significant
/// digits ("113,0", "-246,0", "45,7"). `basis` must not be zero.
std::string AnteilText(Betragssumme teil, Betragssumme basis);
/// Leading blanks of a row label by its kind (2 for kinds 2, 6, 11; 4 for kind 7).
int MatrixEinrueckung(int art);

} // namespace kontorix

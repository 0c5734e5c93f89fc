#pragma once
// The printed balance list, overall development and what-if projection: the tables the windows
// show (from the table builders of auswertungen.h) as reports for the print preview and the PDF
// export, with the development's and the projection's bar chart below the tables.

#include "evaluations/auswertungen.h"
#include "printing/berichtslayout.h"
#include "printing/iprint.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

inline constexpr const char* kKontostandTitel = "Kontostände";
inline constexpr const char* kGesamtentwicklungTitel = "Gesamtentwicklung";
inline constexpr const char* kWasWaereWennTitel = "Was-wäre-wenn-Anaylse";

/// One table of a report.
struct Drucktabelle {
    std::string ueberschrift; // a bold line above the table; empty for none
    Auswertungstabelle tabelle;
    /// Which table columns print, in this order (empty: all); heads replaced where `koepfe` is given.
    std::vector<std::size_t> reihenfolge;
    std::vector<std::string> koepfe;
    /// Alignment per printed column; missing: the label left, the rest right.
    std::vector<std::string_view> ausrichtung;
    /// Many amount columns: each at least as wide as "-999.999.999,99" and at most half as wide again;
    /// what does not fit across the page prints in blocks below, each repeating the label column.
    bool bloecke = false;
};

/// The chart below the tables: one or two bar series over the periods.
struct Druckdiagramm {
    std::vector<Balken> balken;
    bool stand = true;  // the "KtoStand" / "Gesamt" bars, in the sign colours
    bool saldo = false; // the "Saldo" bars, framed white
    std::string titel;
};

/// Title block (title, then node | centre text | currency), the tables, rows of kind 2 and 3 bold
/// between rules; amounts in the sign colours when the print settings ask for them.
class TAuswertungsDruck final : public IPrint {
public:
    TAuswertungsDruck(const Datenspeicher& dm, int slot, std::string titel, std::string links,
                      std::string mitte, std::vector<Drucktabelle> tabellen, Druckdiagramm diagramm = {});
    void BerichtErstellen(Seitendrucker& p) override;
    void SeitenKopf(Seitendrucker& p) override;

private:
    void TabelleDrucken(Seitendrucker& p, const Drucktabelle& t);
    void DiagrammDrucken(Seitendrucker& p);

    const Datenspeicher& dm_;
    int slot_;
    std::string titel_, links_, mitte_;
    std::vector<Drucktabelle> tabellen_;
    Druckdiagramm diagramm_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_; // of the block being printed: the heads of a new page
    bool titelblock_ = false;
};

/// Label of the account choice ("Alle Konten", "Bestandskonten", "Sparkonten").
std::string KontenanzeigeName(Kontenanzeige a);
/// "Kontostand", "Saldo" or "Kontostand und Saldo": what a development view shows.
std::string EntwicklungsansichtName(bool stand, bool saldo);
/// "Freie monatliche Beträge", "Durchschnitt regelm. Buchungen", "Durchschnitt aller Buchungen".
std::string VarianteName(Variante v);

/// The balance list on the key date (slot 12).
TAuswertungsDruck KontostandDruck(const Datenspeicher& dm, std::string_view stichtag, Kontenanzeige anzeige,
                                  bool zwischensummen, bool gesamtsummen);
/// The development table of the period node (slot 13); the chart when `mitDiagramm`, with the series
/// the chart view shows.
TAuswertungsDruck GesamtentwicklungDruck(const Datenspeicher& dm, std::int32_t auswahl,
                                         const MonatsDatenTyp& zeitraum, bool monatlich, bool saldo,
                                         bool mitDiagramm = false, bool diagrammStand = true,
                                         bool diagrammSaldo = true);
/// Amounts and projected balances (slot 14), with the chart of the totals when `mitDiagramm`.
TAuswertungsDruck WasWaereWennDruck(const Datenspeicher& dm, std::int32_t auswahl, Variante variante, int n,
                                    int m, bool mitDiagramm = false);

} // namespace kontorix

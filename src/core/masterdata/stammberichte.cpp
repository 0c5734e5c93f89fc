/*
 * Prints the master lists through page-based report sources that share one pattern: load the
 * slot's print settings, set up the page, start the report and write '|'-separated rows, while
 * SeitenKopf adds the title block on the first page only and column heads on every page.
 * TTabellendruck gives subclasses that pattern in three steps: Einrichten, Beginnen, then Zeile
 * per row. TKontenplanDruck writes several tables in one report and swaps `spalten_` and `koepfe_`
 * per table, so SeitenKopf always repeats the heads of the table being written. TListenDruck
 * writes one two-column list of cost centres or text blocks.
 */
#include "stammberichte.h"

#include <algorithm>

namespace kontorix {

druckereinstellungtyp DruckeinstellungVon(const Datenspeicher& dm, int slot) {
    // Only an index inside the stored settings is used; any other slot falls back to the defaults.
    if (slot >= 0 && static_cast<std::size_t>(slot) < dm.druckeinstellungen.Anzahl())
        return dm.druckeinstellungen[static_cast<std::size_t>(slot)].daten;
    // A negative slot gets the defaults of slot 0.
    return StandardDruckeinstellung(slot < 0 ? 0 : slot);
}

void TTabellendruck::Einrichten(Seitendrucker& p) {
    // The settings must be loaded first, because the page set-up and the amount format below both
    // read `e_`.
    e_ = DruckeinstellungVon(dm_, slot_);
    BerichtVorbereiten(p, e_, dm_.stammdaten);
    p.Title = titel_;
    betraege_ = BetragsdruckVon(e_, dm_.einstellungen);
}

void TTabellendruck::Beginnen(Seitendrucker& p) {
    // Set before the report starts, so the first SeitenKopf call still sees it and prints the
    // title block.
    titelblock_ = true;
    p.WordWrap = true;
    p.StartReport();
}

void TTabellendruck::Zeile(Seitendrucker& p, std::string_view zeile) const {
    Berichtszeile(p, e_, spalten_, betraege_, zeile);
}

void TTabellendruck::SeitenKopf(Seitendrucker& p) {
    if (titelblock_)
        Titelblock(p, e_, titel_, dm_.stammdaten.bezeichnung, untertitel_, dm_.stammdaten.waehrung);
    // Cleared after the first head, so later pages get only the column heads.
    titelblock_ = false;
    Spaltenkoepfe(p, e_, spalten_, Koepfe());
}

namespace {

// A heading over the whole printable width, bold, with a blank line above it.
void Ueberschrift(Seitendrucker& p, const std::string& text) {
    // The table format is saved and restored, so the rows after the heading keep the current
    // table's columns.
    const std::string vorher = p.TableFormat;
    p.TableFormat = SpaltenFormat({.ausrichtung = "links", .fett = true, .breite = p.Druckbreite()});
    p.WriteRow(text);
    p.AdvanceLine();
    p.TableFormat = vorher;
}

} // namespace

void TKontenplanDruck::Koepfe(Seitendrucker& p, const std::vector<std::string>& zeilen) {
    // An empty head list writes nothing; `koepfe_` is emptied between tables so a page starting
    // there shows no heads of another table.
    if (zeilen.empty()) return;
    Spaltenkoepfe(p, e_, spalten_, zeilen);
}

void TKontenplanDruck::BerichtErstellen(Seitendrucker& p) {
    e_ = DruckeinstellungVon(dm_, kSlotKontenplan);
    BerichtVorbereiten(p, e_, dm_.stammdaten);
    p.Title = "Konten und Rubriken";
    const KontenplanBericht b = KontenplanBerichtErstellen(dm_);
    const double breite = p.Druckbreite();
    titel_ = true;
    koepfe_.clear();
    p.StartReport();

    // The categories: income on the left, expense on the right, a narrow gap between them.
    const double abk = p.TextWidth("Abk.WWWWWW");
    const double luecke = p.TextWidth("WW");
    // Two name columns share what the abbreviation and gap columns leave. Example: width 180, abk
    // 30, gap 6 gives (180 - 60 - 6) / 2 = 57 each; on a page too narrow for that, the max keeps
    // the width at 0 instead of negative.
    const double name = std::max(0.0, (breite - 2 * abk - luecke) / 2);
    spalten_ = {{"Name", "links", name},
                {"Abk.", "links", abk},
                {"", "links", luecke},
                {"Name", "links", name},
                {"Abk.", "links", abk}};
    // Five cells per head line, one per column: the income label, two empty cells, the expense
    // label and one empty cell.
    koepfe_ = {b.einnahmen + "|||" + b.ausgaben + "|", "Name|Abk.||Name|Abk."};
    Koepfe(p, koepfe_);
    for (const std::string& z : b.rubriken)
        p.WriteRow(z);
    Abschlusszeile(p, spalten_.size());

    // The accounts, two lines each.
    for (const KontenplanBericht::Kontogruppe& g : b.konten) {
        // Emptied before the blank line and heading, so a page that begins there gets no heads of
        // the category table.
        koepfe_.clear();
        p.AdvanceLine();
        Ueberschrift(p, g.ueberschrift);
        // Shares of the printable width: 35, 25 and 40 percent.
        spalten_ = {{"", "links", breite * 0.35}, {"", "links", breite * 0.25}, {"", "links", breite * 0.40}};
        koepfe_ = {"Abk.|BLZ|Institut", "Name|Kontonr.|Inhaber"};
        Koepfe(p, koepfe_);
        for (std::size_t i = 0; i < g.zeilen.size(); ++i) {
            p.WriteRow(g.zeilen[i]);
            // A blank line between two accounts keeps their two lines together for the eye.
            if (i % 2 == 1 && i + 1 < g.zeilen.size()) p.AdvanceLine();
        }
        Abschlusszeile(p, spalten_.size());
    }
    // No heads remain once the last table is done.
    koepfe_.clear();
    p.FinishReport();
}

void TKontenplanDruck::SeitenKopf(Seitendrucker& p) {
    if (titel_)
        Titelblock(p, e_, "Konten und Rubriken", dm_.stammdaten.bezeichnung, "", dm_.stammdaten.waehrung);
    titel_ = false;
    Koepfe(p, koepfe_);
}

int TListenDruck::Slot() const {
    // Cost centres use their own slot; every other list uses the text-block slot.
    return liste_ == Stammliste::Kostenstellen ? kSlotKostenstellen : kSlotTextbausteine;
}

void TListenDruck::BerichtErstellen(Seitendrucker& p) {
    e_ = DruckeinstellungVon(dm_, Slot());
    BerichtVorbereiten(p, e_, dm_.stammdaten);
    const Listenbericht b =
        liste_ == Stammliste::Kostenstellen ? KostenstellenBericht(dm_) : TextbausteinBericht(dm_);
    p.Title = b.titel;
    const std::vector<double> w = Spaltenbreiten(p, {"Abk.WWWWWWWW"}, 1);
    // The first head cell is the text before the first '|'; without a '|' the find gives npos and
    // the whole heads string is used.
    const std::string kopf = b.koepfe.substr(0, b.koepfe.find('|'));
    spalten_ = {{kopf, "links", w[1]}, {"Abk.", "links", w[0]}};
    titel_ = true;
    p.StartReport();
    if (b.zeilen.empty()) {
        // An empty list prints the report's empty text as one row, the trailing '|' leaving the
        // abbreviation cell blank.
        p.WriteRow(b.leer + "|");
    } else {
        for (const std::string& z : b.zeilen)
            p.WriteRow(z);
    }
    Abschlusszeile(p, spalten_.size());
    p.FinishReport();
}

void TListenDruck::SeitenKopf(Seitendrucker& p) {
    const std::string titel = liste_ == Stammliste::Kostenstellen ? "Kostenstellen" : "Textbausteine";
    // The title box heads the first page only; every page gets the column heads.
    if (titel_) Titelkasten(p, e_, titel);
    titel_ = false;
    Spaltenkoepfe(p, e_, spalten_);
}

} // namespace kontorix

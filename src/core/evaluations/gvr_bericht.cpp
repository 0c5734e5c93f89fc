/*
 * Prints an income and expense report as a table: BerichtErstellen fetches the table and print
 * settings, measures the label column in bold, derives six column widths with GvrSpaltenbreiten
 * and writes each row with a format from Zeilenformat. SeitenKopf reads the settings e_ and
 * columns spalten_ that BerichtErstellen fills, and prints the title block only while titel_ is
 * set, which BerichtErstellen sets just before StartReport and SeitenKopf clears after its first
 * call.
 */
#include "evaluations/gvr_bericht.h"

#include "bookings/abfrage.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammberichte.h"

#include <algorithm>
#include <cmath>

namespace kontorix {

namespace {

enum class Zeilenart { Konto, Regel, Summe, Real };

// Joins one cell format per column with '|'; a Regel row draws only top lines, so an empty one
// prints as a rule above the sums.
std::string Zeilenformat(const std::vector<Berichtsspalte>& spalten, const druckereinstellungtyp& e,
                         Zeilenart art) {
    const bool rahmen = e.option[kOptTabellenrahmen];
    const Rahmenlinie an{true, kFarbeFenstertext};
    std::string format;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        SpaltenFormatAngaben a;
        a.ausrichtung = spalten[i].ausrichtung;
        a.breite = spalten[i].breite;
        if (rahmen) a.links = a.rechts = a.unten = an;
        switch (art) {
        case Zeilenart::Konto:
            break;
        case Zeilenart::Regel:
            a.oben = an;
            break;
        case Zeilenart::Summe:
            a.fett = true;
            break;
        case Zeilenart::Real:
            a.fett = true;
            a.oben = an;
            // The real row is boxed: left edge on its first column and right edge on its last,
            // even without table frames.
            if (i == 0) a.links = an;
            if (i + 1 == spalten.size()) a.rechts = an;
            a.unten = rahmen || e.option[kOptTrennlinien] ? an : Rahmenlinie{};
            break;
        }
        if (i > 0) format += '|';
        format += SpaltenFormat(a);
    }
    return format;
}

} // namespace

std::string Druckzelle(const Datenspeicher& dm, const Zelle& z) {
    std::string t = ZellenText(dm, z, true);
    // '|' separates the cells of a written row, so a '|' inside a text would split it into two
    // cells.
    std::replace(t.begin(), t.end(), '|', '/');
    return t;
}

// The collective selections have fixed names; any other value is taken as an account number.
std::string KontenauswahlName(const Datenspeicher& dm, std::int32_t auswahl) {
    switch (auswahl) {
    case kAlleKonten:
        return "Alle Konten";
    case kAlleBestandskonten:
        return "Bestandskonten";
    case kAlleSparkonten:
        return "Sparkonten";
    default:
        return KontoName(dm, auswahl);
    }
}

std::vector<double> GvrSpaltenbreiten(double druckbreite, double breiteFett, double rand,
                                      double mindestBetrag) {
    // A column format holds whole units only ("w12,5" is read as 12): needs are rounded up, shares down.
    const double erste =
        std::min(std::ceil(std::max(druckbreite / 6, breiteFett) + rand), std::floor(druckbreite));
    // E.g. width 180, bold label 40, margin 2, minimum 20: first = min(ceil(42), 180) = 42, each
    // amount column max(floor(138 / 5), 20) = 27; a large minimum may push the total past the
    // print width.
    const double betrag = std::max(std::floor((druckbreite - erste) / 5), std::ceil(mindestBetrag));
    std::vector<double> w(6, betrag);
    w[0] = erste;
    return w;
}

TGvrDruck::TGvrDruck(const Datenspeicher& dm, std::int32_t auswahl, MonatsDatenTyp zeitraum,
                     std::string kontenname)
    : dm_(dm), auswahl_(auswahl), zeitraum_(std::move(zeitraum)), kontenname_(std::move(kontenname)) {
    // An empty name falls back to the name of the selection.
    if (kontenname_.empty()) kontenname_ = KontenauswahlName(dm_, auswahl_);
}

void TGvrDruck::BerichtErstellen(Seitendrucker& p) {
    e_ = DruckeinstellungVon(dm_, kSlotEinnahmenAusgaben);
    BerichtVorbereiten(p, e_, dm_.stammdaten);
    p.Title = kGvrTitel;
    const Auswertungstabelle t = GvrTabelle(dm_, auswahl_, zeitraum_);

    // The summary rows print bold, so the labels are measured bold: a label column measured in the
    // body font would cut "Gesamt real" short.
    const DruckSchriftart koerper = p.Font;
    p.Font.fett = true;
    double fett = p.TextWidth("- Umbuchungen");
    for (const Tabellenzeile& z : t.zeilen)
        if (!z.zellen.empty()) fett = std::max(fett, p.TextWidth(Druckzelle(dm_, z.zellen[0])));
    p.Font = koerper;
    const std::vector<double> w =
        GvrSpaltenbreiten(p.Druckbreite(), fett, p.TextWidth("W"), p.TextWidth("-999.999.999,99"));
    spalten_.clear();
    // At most as many columns as both the table head and the six widths provide; the first is
    // left-aligned, the rest right-aligned.
    for (std::size_t i = 0; i < t.kopf.size() && i < w.size(); ++i)
        spalten_.push_back({t.kopf[i], i == 0 ? "links" : "rechts", w[i]});

    titel_ = true;
    p.StartReport();
    // A null row writes empty cells, which is how the rule row is printed.
    auto schreiben = [&](const Tabellenzeile* z, Zeilenart art) {
        p.TableFormat = Zeilenformat(spalten_, e_, art);
        std::string zeile;
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            if (i > 0) zeile += '|';
            if (z && i < z->zellen.size()) zeile += Druckzelle(dm_, z->zellen[i]);
        }
        p.WriteRow(zeile);
    };
    bool summen = false;
    // Rows of kind 1 are account rows; the first row of any other kind is preceded once by a rule,
    // and kind 4 prints as the boxed real row.
    for (const Tabellenzeile& z : t.zeilen) {
        if (z.art == 1) {
            schreiben(&z, Zeilenart::Konto);
            continue;
        }
        if (!summen) schreiben(nullptr, Zeilenart::Regel);
        summen = true;
        schreiben(&z, z.art == 4 ? Zeilenart::Real : Zeilenart::Summe);
    }
    p.FinishReport();
}

void TGvrDruck::SeitenKopf(Seitendrucker& p) {
    if (titel_) Titelblock(p, e_, kGvrTitel, kontenname_, zeitraum_.bezeichnung, dm_.stammdaten.waehrung);
    titel_ = false;
    Spaltenkoepfe(p, e_, spalten_);
}

} // namespace kontorix

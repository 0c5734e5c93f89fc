/*
 * Prints the evaluation windows' tables and an optional bar chart as one paged report. The three
 * builder functions at the end compute the tables through the evaluation functions, pick column
 * order, captions and alignment, and pass them with the page texts to TAuswertungsDruck.
 * BerichtErstellen prints the tables in order, then the chart. TabelleDrucken sizes the columns,
 * splits wide tables into blocks, and keeps the current block's columns in spalten_. SeitenKopf
 * uses spalten_ to repeat the column heads on each page of a table, and prints the title block
 * only once, on the first page.
 */
#include "evaluations/auswertungsberichte.h"

#include "bookings/zeitraeume.h"
#include "evaluations/gvr_bericht.h"
#include "masterdata/stammberichte.h"

#include <algorithm>
#include <cmath>

namespace kontorix {

namespace {

// Fill colour of the saldo bars, which get a thin black outline instead of a colour by sign.
constexpr Farbe kWeiss = 0xFFFFFF;

// Rows of kind 2 or 3 print as sums: bold, with rules above and below, and measured bold when the
// widths are computed.
bool summenzeile(const Tabellenzeile& z) {
    return z.art == 2 || z.art == 3;
}

// Builds one row's format string, one column spec per column joined by '|'. Frame lines come from
// the table-frame print option. With coloured amounts, an amount cell whose text starts with '-'
// gets the negative colour and any other non-empty amount cell the positive one. Empty cells keep
// the default colour.
std::string zeilenformat(const std::vector<Berichtsspalte>& spalten, const druckereinstellungtyp& e,
                         const Betragsdruck& b, const std::vector<std::string>& zellen, bool summe) {
    const bool rahmen = e.option[kOptTabellenrahmen];
    const Rahmenlinie an{true, kFarbeFenstertext};
    std::string format;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        SpaltenFormatAngaben a;
        a.ausrichtung = spalten[i].ausrichtung;
        a.breite = spalten[i].breite;
        a.fett = summe;
        if (rahmen) a.links = a.rechts = a.unten = an;
        if (summe) a.oben = a.unten = an;
        if (spalten[i].betrag && b.farbig && i < zellen.size() && !zellen[i].empty())
            a.schriftfarbe = zellen[i].front() == '-' ? b.negativ : b.positiv;
        if (i > 0) format += '|';
        format += SpaltenFormat(a);
    }
    return format;
}

// True for texts made only of the characters 0 , . -, such as "0,00" or "-0,00". It is also true
// for an empty text, so the caller checks for that first.
bool nullText(const std::string& t) {
    return t.find_first_not_of("0,.-") == std::string::npos;
}

} // namespace

TAuswertungsDruck::TAuswertungsDruck(const Datenspeicher& dm, int slot, std::string titel, std::string links,
                                     std::string mitte, std::vector<Drucktabelle> tabellen,
                                     Druckdiagramm diagramm)
    : dm_(dm), slot_(slot), titel_(std::move(titel)), links_(std::move(links)), mitte_(std::move(mitte)),
      tabellen_(std::move(tabellen)), diagramm_(std::move(diagramm)) {}

// The print settings of the slot are loaded here, before StartReport, because the page header
// callback reads e_. spalten_ is cleared and titelblock_ set so that the first page gets the title
// block but no column heads.
void TAuswertungsDruck::BerichtErstellen(Seitendrucker& p) {
    e_ = DruckeinstellungVon(dm_, slot_);
    BerichtVorbereiten(p, e_, dm_.stammdaten);
    p.Title = titel_;
    spalten_.clear();
    titelblock_ = true;
    p.StartReport();
    for (std::size_t i = 0; i < tabellen_.size(); ++i) {
        if (i > 0) p.AdvanceLine();
        TabelleDrucken(p, tabellen_[i]);
    }
    // A chart is printed only when it has bars and at least one series is chosen. DiagrammDrucken
    // divides by the number of series, so this check keeps that number above zero.
    if (!diagramm_.balken.empty() && (diagramm_.stand || diagramm_.saldo)) DiagrammDrucken(p);
    p.FinishReport();
}

// The title block goes only on the first page, because the flag is cleared after the first call.
// Column heads repeat on every page while a table block is being printed, and not between tables,
// where spalten_ is empty.
void TAuswertungsDruck::SeitenKopf(Seitendrucker& p) {
    if (titelblock_) Titelblock(p, e_, titel_, links_, mitte_, dm_.stammdaten.waehrung);
    titelblock_ = false;
    if (!spalten_.empty()) Spaltenkoepfe(p, e_, spalten_);
}

// An empty display order means all columns in their own order. A caption given at a display
// position replaces the table's own heading. Cells missing from a short row print empty.
void TAuswertungsDruck::TabelleDrucken(Seitendrucker& p, const Drucktabelle& t) {
    std::vector<std::size_t> reihe = t.reihenfolge;
    if (reihe.empty())
        for (std::size_t i = 0; i < t.tabelle.kopf.size(); ++i)
            reihe.push_back(i);
    std::vector<std::string> koepfe;
    for (std::size_t i = 0; i < reihe.size(); ++i)
        koepfe.push_back(i < t.koepfe.size() ? t.koepfe[i] : t.tabelle.kopf.at(reihe[i]));
    std::vector<std::vector<std::string>> zellen;
    for (const Tabellenzeile& z : t.tabelle.zeilen) {
        std::vector<std::string> r;
        for (const std::size_t s : reihe)
            r.push_back(s < z.zellen.size() ? Druckzelle(dm_, z.zellen[s]) : std::string());
        zellen.push_back(std::move(r));
    }
    // Alignment by display position; when none is given, the label column is left-aligned and all
    // others right-aligned.
    auto ausrichtung = [&](std::size_t i) -> std::string_view {
        if (i < t.ausrichtung.size()) return t.ausrichtung[i];
        return i == 0 ? "links" : "rechts";
    };
    // A column counts as an amount column when any row holds an amount in it. Amount columns keep
    // their width when text columns shrink, and they are the only ones colour-coded or blanked at
    // zero.
    auto istBetrag = [&](std::size_t i) {
        for (const Tabellenzeile& z : t.tabelle.zeilen)
            if (reihe[i] < z.zellen.size() && z.zellen[reihe[i]].betrag) return true;
        return false;
    };

    // Widths: each column as wide as its widest text (sums measured bold) plus a margin; the label
    // column of a wide table the same, its amount columns between one and one and a half samples.
    const double rand = p.TextWidth("WW");
    const DruckSchriftart koerper = p.Font;
    std::vector<double> breite(reihe.size());
    for (std::size_t i = 0; i < reihe.size(); ++i) {
        p.Font.fett = true;
        breite[i] = p.TextWidth(koepfe[i]);
        for (std::size_t z = 0; z < zellen.size(); ++z) {
            p.Font.fett = summenzeile(t.tabelle.zeilen[z]);
            breite[i] = std::max(breite[i], p.TextWidth(zellen[z][i]));
        }
        breite[i] = std::ceil(breite[i] + rand);
    }
    p.Font = koerper;
    const double gesamt = std::floor(p.Druckbreite());
    std::vector<std::vector<std::size_t>> bloecke;
    // Block mode: the label column gets at most half the page. The amount columns share the rest
    // evenly, clamped between one and one and a half sample widths. Example: rest 600, ten amount
    // columns, sample 80 gives 60, clamped to 80, so seven fit per block. The blocks are then
    // {0,1..7} and {0,8..10}, each repeating the label column.
    if (t.bloecke && reihe.size() > 1) {
        const double muster = std::ceil(p.TextWidth("-999.999.999,99") + rand);
        breite[0] = std::min(breite[0], gesamt / 2);
        const double rest = gesamt - breite[0];
        const double w =
            std::floor(std::clamp(rest / static_cast<double>(reihe.size() - 1), muster, 1.5 * muster));
        const auto jeBlock = static_cast<std::size_t>(std::max(1.0, std::floor(rest / w)));
        for (std::size_t i = 1; i < reihe.size(); ++i) {
            breite[i] = w;
            if ((i - 1) % jeBlock == 0) bloecke.push_back({0});
            bloecke.back().push_back(i);
        }
    } else {
        // Text columns give way when the page is too narrow; what is left over goes to the last one.
        double summe = 0;
        for (const double b : breite)
            summe += b;
        // Example of shrinking: widths totalling 700 on a 600-wide page with 300 in text columns
        // give the factor (300-100)/300 = 0.67. The factor is never below 0.2, so a table with
        // wide amount columns can still end up wider than the page.
        if (summe < gesamt)
            breite.back() += gesamt - summe;
        else if (summe > gesamt) {
            double text = 0;
            for (std::size_t i = 0; i < breite.size(); ++i)
                if (!istBetrag(i)) text += breite[i];
            const double faktor = text > 0 ? std::max(0.2, (text - (summe - gesamt)) / text) : 1;
            for (std::size_t i = 0; i < breite.size(); ++i)
                if (!istBetrag(i)) breite[i] = std::floor(breite[i] * faktor);
        }
        bloecke.emplace_back();
        for (std::size_t i = 0; i < reihe.size(); ++i)
            bloecke.back().push_back(i);
    }

    const Betragsdruck b = BetragsdruckVon(e_, dm_.einstellungen);
    for (std::size_t nr = 0; nr < bloecke.size(); ++nr) {
        const std::vector<std::size_t>& block = bloecke[nr];
        // Each block after the first is set off by a blank line and repeats the heading. spalten_
        // is replaced before the heads are printed, so page breaks inside this block repeat this
        // block's heads.
        if (nr > 0) p.AdvanceLine();
        if (!t.ueberschrift.empty()) {
            p.TableFormat = SpaltenFormat({.ausrichtung = "links", .fett = true, .breite = gesamt});
            p.WriteRow(t.ueberschrift);
        }
        spalten_.clear();
        for (const std::size_t i : block)
            spalten_.push_back({koepfe[i], ausrichtung(i), breite[i], istBetrag(i)});
        Spaltenkoepfe(p, e_, spalten_);
        for (std::size_t z = 0; z < zellen.size(); ++z) {
            std::vector<std::string> r;
            for (const std::size_t i : block) {
                std::string c = zellen[z][i];
                // With zero-blanking on, amount cells such as "0,00" print empty.
                // spalten_[r.size()] is the column of the cell being added to the row.
                if (b.nullAusblenden && spalten_[r.size()].betrag && !c.empty() && nullText(c)) c.clear();
                r.push_back(std::move(c));
            }
            p.TableFormat = zeilenformat(spalten_, e_, b, r, summenzeile(t.tabelle.zeilen[z]));
            std::string zeile;
            for (std::size_t i = 0; i < r.size(); ++i)
                zeile += (i > 0 ? "|" : "") + r[i];
            p.WriteRow(zeile);
        }
        p.TableFormat = Tabellenformat(spalten_, e_, false);
        Abschlusszeile(p, spalten_.size());
    }
    // Cleared so that a page break after the table prints no stale column heads.
    spalten_.clear();
}

// Draws the bars in a band two fifths of the body height. The axes are inset a tenth of the width
// on each side. The chart sits below a blank line and the optional centred title.
void TAuswertungsDruck::DiagrammDrucken(Seitendrucker& p) {
    const auto& balken = diagramm_.balken;
    p.AdvanceLine();
    if (!diagramm_.titel.empty()) {
        p.TableFormat = SpaltenFormat({.ausrichtung = "center", .fett = true, .breite = p.Druckbreite()});
        p.WriteRow(diagramm_.titel);
    }
    const int breite = p.PunkteX(p.Druckbreite());
    const int hoehe = p.KoerperHoehe() * 2 / 5;
    const int zeile = p.Zeilenhoehe();
    const Farbe positiv = dm_.einstellungen.farbepositiv, negativ = dm_.einstellungen.farbenegativ;
    // Each series on its own scale (left axis the balance, right axis the saldo), one zero line.
    Betragssumme grossStand, grossSaldo;
    bool minus = false, plus = false;
    for (const Balken& x : balken) {
        for (const auto& [an, w, gross] : {std::tuple{diagramm_.stand, x.stand, &grossStand},
                                           std::tuple{diagramm_.saldo, x.saldo, &grossSaldo}}) {
            if (!an) continue;
            const Betragssumme betrag = w.negativ() ? -w : w;
            if (*gross < betrag) *gross = betrag;
            minus = minus || w.negativ();
            plus = plus || !w.negativ();
        }
    }
    p.Grafik(hoehe, [&](int links, int oben) {
        const int achseL = links + breite / 10, achseR = links + breite - breite / 10;
        const int flaecheOben = oben + zeile, flaecheUnten = oben + hoehe - 2 * zeile;
        // The zero line lies at the bottom when nothing is negative, at the top when nothing is
        // non-negative, and in the middle otherwise. spanne is then the full plot height or half
        // of it.
        const int null = !minus ? flaecheUnten : !plus ? flaecheOben : (flaecheOben + flaecheUnten) / 2;
        const int spanne =
            std::max(1, !minus || !plus ? flaecheUnten - flaecheOben : (flaecheUnten - flaecheOben) / 2);
        const int duenn = std::max(1, p.PunkteX(0.2));
        DruckSchriftart schrift = p.Font;
        schrift.groesse = std::max(6, schrift.groesse - 2);
        p.Element(Linie{achseL, flaecheOben, achseL, flaecheUnten, duenn, kFarbeSchwarz});
        p.Element(Linie{achseL, null, achseR, null, duenn, kFarbeSchwarz});
        if (diagramm_.stand) {
            p.Element(Textlauf{links, oben, diagramm_.saldo ? "Kontostand" : "Gesamtguthaben", schrift});
            // the far end of the scale: the largest balance, or the lowest when all are below zero
            p.Element(Textlauf{links, plus ? flaecheOben : flaecheUnten - zeile,
                               Zahlformat(dm_, plus ? grossStand : -grossStand), schrift});
        }
        if (diagramm_.saldo) {
            p.Element(Linie{achseR, flaecheOben, achseR, flaecheUnten, duenn, kFarbeSchwarz});
            p.Element(Textlauf{achseR + duenn * 4, oben, "Saldo", schrift});
            p.Element(Textlauf{achseR + duenn * 4, plus ? flaecheOben : flaecheUnten - zeile,
                               Zahlformat(dm_, plus ? grossSaldo : -grossSaldo), schrift});
        }
        const int n = static_cast<int>(balken.size());
        // Each period gets an equal slot. Two thirds of the slot go to the bars, divided among the
        // shown series.
        const int fach = std::max(1, (achseR - achseL) / std::max(1, n));
        const int serien = (diagramm_.stand ? 1 : 0) + (diagramm_.saldo ? 1 : 0);
        const int balkenbreite = std::max(1, fach * 2 / 3 / serien);
        // The bar height is the value's share of the series maximum times spanne, rounded.
        // Example: 500 of 2000 with spanne 200 gives 50 points up from the zero line. A negative
        // value gives a negative height, so its bar runs down. A zero maximum gives no bar.
        auto hoeheVon = [&](Betragssumme w, Betragssumme gross) {
            if (gross.einheiten() == 0) return 0;
            const double anteil = static_cast<double>(w.einheiten()) / static_cast<double>(gross.einheiten());
            return static_cast<int>(std::lround(anteil * spanne));
        };
        // Labels of the periods, as many as fit under the bars.
        const int beschriftung = p.PunkteX(p.TextWidth("12/2026 "));
        // A period is labelled only every jede slots, so the labels do not overlap. Example:
        // labels 60 points wide in 25-point slots give ceil(60/25) = 3, so every third period is
        // labelled.
        const int jede = std::max(1, (beschriftung + fach - 1) / fach);
        for (int i = 0; i < n; ++i) {
            const Balken& x = balken[static_cast<std::size_t>(i)];
            // bx is the centre of the first bar: the bar group is centred in its slot, and the
            // line is drawn at half a bar width in from the group's left edge.
            int bx = achseL + i * fach + (fach - balkenbreite * serien) / 2 + balkenbreite / 2;
            if (diagramm_.stand) {
                const int h = hoeheVon(x.stand, grossStand);
                if (h != 0)
                    p.Element(Linie{bx, null, bx, null - h, balkenbreite, x.negativ ? negativ : positiv});
                bx += balkenbreite;
            }
            if (diagramm_.saldo) {
                const int h = hoeheVon(x.saldo, grossSaldo);
                const int l = bx - balkenbreite / 2, r = bx + balkenbreite / 2;
                if (h != 0) {
                    p.Element(Linie{bx, null, bx, null - h, balkenbreite, kWeiss});
                    for (const Linie& kante : {Linie{l, null, l, null - h}, Linie{r, null, r, null - h},
                                               Linie{l, null - h, r, null - h}})
                        p.Element(Linie{kante.x1, kante.y1, kante.x2, kante.y2, duenn, kFarbeSchwarz});
                }
            }
            if (i % jede == 0)
                p.Element(Textlauf{achseL + i * fach, flaecheUnten + zeile / 3, x.kennung, schrift});
        }
    });
}

// The account view as the report's left header text.
std::string KontenanzeigeName(Kontenanzeige a) {
    switch (a) {
    case Kontenanzeige::Bestandskonten:
        return "Bestandskonten";
    case Kontenanzeige::Sparkonten:
        return "Sparkonten";
    case Kontenanzeige::Alle:
        break;
    }
    return "Alle Konten";
}

// Names the chart series, or the table mode when there is no chart, in the report title.
std::string EntwicklungsansichtName(bool stand, bool saldo) {
    if (stand && saldo) return "Kontostand und Saldo";
    return saldo ? "Saldo" : "Kontostand";
}

std::string VarianteName(Variante v) {
    switch (v) {
    case Variante::Frei:
        return "Freie monatliche Beträge";
    case Variante::Regelmaessig:
        return "Durchschnitt regelm. Buchungen";
    case Variante::Alle:
        break;
    }
    return "Durchschnitt aller Buchungen";
}

// The balance table is printed with its second column shown first and captions of its own. It is
// not in block mode, so the text columns shrink when the page is too narrow.
TAuswertungsDruck KontostandDruck(const Datenspeicher& dm, std::string_view stichtag, Kontenanzeige anzeige,
                                  bool zwischensummen, bool gesamtsummen) {
    Drucktabelle t;
    t.tabelle = KontostandTabelle(dm, stichtag, anzeige, zwischensummen, gesamtsummen);
    t.reihenfolge = {1, 0, 2, 3, 4, 5, 6};
    t.koepfe = {"Abk.", "Name", "Kontostand", "Abgleich am", "Kontonr.", "BLZ", "Institut"};
    t.ausrichtung = {"links", "links", "rechts", "center", "links", "links", "links"};
    return {dm,
            kSlotKontostand,
            kKontostandTitel,
            KontenanzeigeName(anzeige),
            "Stand vom " + std::string(stichtag),
            {std::move(t)}};
}

TAuswertungsDruck GesamtentwicklungDruck(const Datenspeicher& dm, std::int32_t auswahl,
                                         const MonatsDatenTyp& zeitraum, bool monatlich, bool saldo,
                                         bool mitDiagramm, bool diagrammStand, bool diagrammSaldo) {
    // A period node whose first month is 0 selects the whole span, passed as year -1.
    Gesamtentwicklung g = GesamtentwicklungBerechnen(
        dm, auswahl, zeitraum.erstermonat == 0 ? -1 : zeitraum.jahr, monatlich, saldo);
    Drucktabelle t;
    t.tabelle = std::move(g.tabelle);
    t.bloecke = true;
    Druckdiagramm d;
    // Without a chart the bar list stays empty, so BerichtErstellen prints no chart.
    if (mitDiagramm) {
        d.balken = std::move(g.diagramm);
        d.stand = diagrammStand;
        d.saldo = diagrammSaldo;
    }
    const std::string ansicht = mitDiagramm ? EntwicklungsansichtName(diagrammStand, diagrammSaldo)
                                            : EntwicklungsansichtName(!saldo, saldo);
    return {dm,
            kSlotGesamtentwicklung,
            std::string(kGesamtentwicklungTitel) + " - " + ansicht,
            KontenauswahlName(dm, auswahl),
            zeitraum.bezeichnung,
            {std::move(t)},
            std::move(d)};
}

// Both tables are printed in block mode under their own headings, the amounts first and the
// projected balances second.
TAuswertungsDruck WasWaereWennDruck(const Datenspeicher& dm, std::int32_t auswahl, Variante variante, int n,
                                    int m, bool mitDiagramm) {
    WasWaereWenn w = WasWaereWennBerechnen(dm, auswahl, variante, n, m);
    Drucktabelle betraege, ergebnis;
    betraege.ueberschrift = "Erwartete Einnahmen und Ausgaben";
    betraege.tabelle = std::move(w.betraege);
    betraege.bloecke = true;
    ergebnis.ueberschrift = "Erwartete Kontostände";
    ergebnis.tabelle = std::move(w.ergebnis);
    ergebnis.bloecke = true;
    Druckdiagramm d;
    if (mitDiagramm) d.balken = std::move(w.diagramm);
    std::vector<Drucktabelle> tabellen;
    tabellen.push_back(std::move(betraege));
    tabellen.push_back(std::move(ergebnis));
    return {dm,
            kSlotWasWaereWenn,
            kWasWaereWennTitel,
            KontenauswahlName(dm, auswahl),
            VarianteName(variante),
            std::move(tabellen),
            std::move(d)};
}

} // namespace kontorix

/*
 * Sets up a Seitendrucker for a report and writes its rows. BerichtVorbereiten applies margins,
 * orientation, header, footer, font and copies from one set of printer settings. Titelblock,
 * Spaltenkoepfe, Berichtszeile and Abschlusszeile then write the title, the heads, the body rows
 * and the closing row. The layout travels through p.TableFormat: each writer sets its own format
 * and afterwards puts back either the previous format or the plain body format, so the body format
 * set by Spaltenkoepfe stays in force between rows.
 */
#include "printing/berichtslayout.h"

#include <cmath>

namespace kontorix {

namespace {

// Gives the sign placed before a width in the header and footer formats for alignment numbers
// 0..2; any other number gives none.
const char* AusrichtungsZeichen(int ausrichtung) {
    switch (ausrichtung) {
    case 0:
        return "<";
    case 1:
        return "^";
    case 2:
        return ">";
    default:
        return "";
    }
}

// Footer extra: 1 is today's date, 2 is the page placeholder also used in the header, and any
// other value gives nothing.
std::string Zusatztext(int zusatz) {
    switch (zusatz) {
    case 1:
        return DatumText(Heute());
    case 2:
        return "Seite &p";
    default:
        return {};
    }
}

void Behalten(std::vector<std::string>& zeilen, std::string zeile) {
    // A line that is only "|" (both halves empty) has length 1 and is dropped, so unused header
    // and footer lines take no room.
    if (zeile.size() > 1) zeilen.push_back(std::move(zeile));
}

} // namespace

bool DruckRaender(Seitendrucker& p, const druckereinstellungtyp& e) {
    // While a document is open nothing is set and the function returns false.
    if (p.DokumentOffen()) return false;
    // Margins are kept in millimetres; for any other unit they are divided by 25.4, so 20 mm
    // becomes about 0.79.
    const double faktor = p.MeasureUnit == TMeasureUnit::muMillimeters ? 1.0 : 1.0 / 25.4;
    p.SetMargins(e.randoben * faktor, e.randunten * faktor, e.randlinks * faktor, e.randrechts * faktor);
    p.Orientation = e.einstellung1 == 1 ? TOrientation::poLandscape : TOrientation::poPortrait;
    return true;
}

DruckSchriftart SchriftAus(const druckereinstellungtyp& e) {
    DruckSchriftart s;
    s.name = e.schriftart;
    s.groesse = e.schriftgroesse;
    // The schriftstil entries 0..3 are bold, italic, underline and strike-through; the colour
    // comes from zusatz.
    s.fett = e.schriftstil[0];
    s.kursiv = e.schriftstil[1];
    s.unterstrichen = e.schriftstil[2];
    s.durchgestrichen = e.schriftstil[3];
    s.farbe = e.zusatz;
    return s;
}

void DruckSchrift(Seitendrucker& p, const druckereinstellungtyp& e) {
    p.Font = SchriftAus(e);
}

void KopfFusszeilen(Seitendrucker& p, const druckereinstellungtyp& e, const stammdatentyp& stammdaten) {
    p.WordWrap = false;
    p.SetLineSpacing(TLineSpacing::lsSingleSpace);
    // Half the print width, rounded, is the width of each of the two header and footer columns.
    const std::string halb = std::to_string(std::lround(p.Druckbreite() / 2));

    p.HeaderFormat = "<w" + halb + "|>w" + halb;
    p.HeaderFont = SchriftAus(e);
    p.AutoHeaderFont = false;
    const bool mandant = e.option[kOptMandantendaten];
    p.Header1.clear();
    // There are up to three header lines: the client's header lines when that option is set, with
    // the page number beside the first and today's date beside the third, in the second column.
    Behalten(p.Header1,
             (mandant ? stammdaten.kopfzeile1 : "") + "|" + (e.option[kOptSeitenzahl] ? "Seite &p" : ""));
    Behalten(p.Header1, (mandant ? stammdaten.kopfzeile2 : "") + "|");
    Behalten(p.Header1,
             (mandant ? stammdaten.kopfzeile3 : "") + "|" + (e.option[kOptDatum] ? DatumText(Heute()) : ""));

    p.FooterFormat = std::string(AusrichtungsZeichen(FusszeilenAusrichtung(e.reservezahl1))) + "w" + halb +
                     "|" + AusrichtungsZeichen(FusszeilenAusrichtung(e.reservezahl2)) + "w" + halb;
    p.FooterFont = p.HeaderFont;
    p.AutoFooterFont = false;
    // The single blank is assigned directly because Behalten would drop it, so the footer always
    // starts with this line ahead of its texts.
    p.Footer1.assign(1, " ");
    Behalten(p.Footer1, e.reserve1 + "|" + e.reserve2);
    Behalten(p.Footer1, Zusatztext(FusszeilenZusatz(e.reservezahl1)) + "|" +
                            Zusatztext(FusszeilenZusatz(e.reservezahl2)));
}

void BerichtVorbereiten(Seitendrucker& p, const druckereinstellungtyp& e, const stammdatentyp& stammdaten) {
    // Margins and orientation are set before KopfFusszeilen reads Druckbreite. If a document is
    // open they stay as they were, and the rest is still set.
    DruckRaender(p, e);
    KopfFusszeilen(p, e, stammdaten);
    DruckSchrift(p, e);
    p.SetCopies(e.einstellung2);
}

std::vector<double> Spaltenbreiten(Seitendrucker& p, const std::vector<std::string>& muster,
                                   std::size_t restspalten) {
    // Pattern columns are as wide as their sample text, and the width left over is shared equally
    // by the rest columns, never below 0. Example: print width 2000 with samples 300 and 500 and
    // three rest columns gives 400 each.
    std::vector<double> breiten;
    double belegt = 0;
    for (const std::string& m : muster) {
        breiten.push_back(p.TextWidth(m));
        belegt += breiten.back();
    }
    if (restspalten > 0) {
        const double rest = std::max(0.0, p.Druckbreite() - belegt) / static_cast<double>(restspalten);
        breiten.insert(breiten.end(), restspalten, rest);
    }
    return breiten;
}

std::string Tabellenformat(const std::vector<Berichtsspalte>& spalten, const druckereinstellungtyp& e,
                           bool kopf) {
    const bool rahmen = e.option[kOptTabellenrahmen];
    const bool trenn = e.option[kOptTrennlinien];
    const Rahmenlinie an{true, kFarbeFenstertext};
    std::string format;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        SpaltenFormatAngaben a;
        a.ausrichtung = spalten[i].ausrichtung;
        a.breite = spalten[i].breite;
        a.fett = kopf;
        // With a frame, every cell gets left, right and bottom lines, and a head cell a top line
        // as well; without a frame, only head cells get a bottom line, and only when separator
        // lines are on.
        if (rahmen) {
            a.links = a.rechts = a.unten = an;
            if (kopf) a.oben = an;
        } else if (kopf && trenn) {
            a.unten = an;
        }
        if (i > 0) format += '|';
        format += SpaltenFormat(a);
    }
    return format;
}

void Titelkasten(Seitendrucker& p, const druckereinstellungtyp& e, std::string_view titel) {
    const std::string vorher = p.TableFormat;
    // The box's top and bottom lines are drawn only when separator lines are on.
    const Rahmenlinie linie{e.option[kOptTrennlinien], kFarbeFenstertext};
    p.TableFormat = SpaltenFormat({.ausrichtung = "center",
                                   .kasten = true,
                                   .oben = linie,
                                   .unten = linie,
                                   .fett = true,
                                   .breite = p.Druckbreite()});
    p.WriteRow(titel);
    // The box reaches one and a half lines below the title; the next line starts clear of it.
    p.AdvanceLine();
    p.AdvanceLine();
    p.TableFormat = vorher;
}

void Titelblock(Seitendrucker& p, const druckereinstellungtyp& e, std::string_view titel,
                std::string_view links, std::string_view mitte, std::string_view waehrung) {
    Titelkasten(p, e, titel);
    const std::string vorher = p.TableFormat;
    // Three equal columns hold the left text, the centred text and the currency note on the right.
    const double drittel = p.Druckbreite() / 3;
    p.TableFormat = SpaltenFormat({.ausrichtung = "links", .breite = drittel}) + "|" +
                    SpaltenFormat({.ausrichtung = "center", .breite = drittel}) + "|" +
                    SpaltenFormat({.ausrichtung = "rechts", .breite = drittel});
    p.WriteRow(std::string(links) + "|" + std::string(mitte) + "|Beträge in " + std::string(waehrung));
    p.AdvanceLine();
    p.AdvanceLine();
    p.TableFormat = vorher;
}

void Spaltenkoepfe(Seitendrucker& p, const druckereinstellungtyp& e,
                   const std::vector<Berichtsspalte>& spalten) {
    p.TableFormat = Tabellenformat(spalten, e, true);
    std::string zeile;
    for (std::size_t i = 0; i < spalten.size(); ++i)
        zeile += (i > 0 ? "|" : "") + spalten[i].kopf;
    p.WriteRow(zeile);
    p.AdvanceLine();
    // The rows that follow are written with the body format.
    p.TableFormat = Tabellenformat(spalten, e, false);
}

void Spaltenkoepfe(Seitendrucker& p, const druckereinstellungtyp& e,
                   const std::vector<Berichtsspalte>& spalten, const std::vector<std::string>& zeilen) {
    // The separator line goes under the last head line only: the heads belong together.
    druckereinstellungtyp ohneTrennlinie = e;
    // The option is switched off in a copy, so e keeps it for the last head line.
    ohneTrennlinie.option[kOptTrennlinien] = false;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        // Every line but the last uses the copy. With a frame the copy makes no difference, since
        // Tabellenformat ignores the separator option then.
        p.TableFormat = Tabellenformat(spalten, i + 1 < zeilen.size() ? ohneTrennlinie : e, true);
        p.WriteRow(zeilen[i]);
        // On a page head a row stays on its line until the head moves on; in the body it moved itself.
        if (p.SeitenstartLaeuft()) p.AdvanceLine();
    }
    p.TableFormat = Tabellenformat(spalten, e, false);
}

Betragsdruck BetragsdruckVon(const druckereinstellungtyp& e, const init_daten& programm) {
    Betragsdruck b;
    b.farbig = e.option[kOptFarbigeBetraege];
    b.positiv = programm.farbepositiv;
    b.negativ = programm.farbenegativ;
    b.nullAusblenden = e.option[kOptNullwerteAusblenden];
    return b;
}

void Berichtszeile(Seitendrucker& p, const druckereinstellungtyp& e,
                   const std::vector<Berichtsspalte>& spalten, const Betragsdruck& b,
                   std::string_view zeile) {
    std::vector<std::string> zellen;
    // Cells are split at p.TokenSeparator and later joined again with '|'. Example with ';':
    // "Miete;-12,50;" gives "Miete", "-12,50" and an empty third cell.
    for (std::size_t anfang = 0;;) {
        const std::size_t pos = zeile.find(p.TokenSeparator, anfang);
        zellen.emplace_back(
            zeile.substr(anfang, pos == std::string_view::npos ? std::string_view::npos : pos - anfang));
        if (pos == std::string_view::npos) break;
        anfang = pos + 1;
    }
    const bool rahmen = e.option[kOptTabellenrahmen];
    const Rahmenlinie an{true, kFarbeFenstertext};
    std::string format, text;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        // Columns beyond the last cell get an empty cell, and cells beyond the last column are
        // dropped.
        std::string zelle = i < zellen.size() ? zellen[i] : std::string();
        SpaltenFormatAngaben a;
        a.ausrichtung = spalten[i].ausrichtung;
        a.breite = spalten[i].breite;
        if (rahmen) a.links = a.rechts = a.unten = an;
        if (spalten[i].betrag) {
            // The value is judged with its spaces trimmed: " -0,00 " counts as zero, "-3,20" takes
            // the negative colour and any other non-empty value the positive one. A cell of only
            // spaces is neither hidden nor coloured.
            const std::size_t ziffer = zelle.find_first_not_of(' ');
            const std::size_t ende = zelle.find_last_not_of(' ');
            const std::string_view wert = ziffer == std::string::npos
                                              ? std::string_view()
                                              : std::string_view(zelle).substr(ziffer, ende - ziffer + 1);
            if (b.nullAusblenden && (wert == "0,00" || wert == "0,0" || wert == "-0,00" || wert == "0"))
                zelle.clear();
            else if (b.farbig && !wert.empty())
                a.schriftfarbe = wert.front() == '-' ? b.negativ : b.positiv;
        }
        if (i > 0) {
            format += '|';
            text += '|';
        }
        format += SpaltenFormat(a);
        text += zelle;
    }
    // The format is built for each row because colours differ from cell to cell; the body format
    // is put back after writing.
    p.TableFormat = format;
    p.WriteRow(text);
    p.TableFormat = Tabellenformat(spalten, e, false);
}

void Abschlusszeile(Seitendrucker& p, std::size_t spaltenzahl) {
    // Column count minus one separators give one empty cell per column in the current format; with
    // no columns the row is empty.
    p.WriteRow(std::string(spaltenzahl > 0 ? spaltenzahl - 1 : 0, '|'));
}

} // namespace kontorix

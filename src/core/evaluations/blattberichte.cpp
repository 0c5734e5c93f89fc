/*
 * Builds the selection trees, the sheets and the category matrices of the evaluations, and prints
 * them. BlattBerechnen turns a sheet choice into a query, a grouped list, its footer and the
 * report head (title, head rows, block, printed columns). TBlattListenDruck sizes its columns from
 * the list's texts and prints the rows; TMatrixDruck splits the matrix columns into bands printed
 * one after another on new pages. Both printers write body rows through zeileSchreiben. Both set
 * titel_ just before StartReport, so SeitenKopf writes the title block on the first page head
 * only, then the column heads held in spalten_.
 */
#include "evaluations/blattberichte.h"

#include "bookings/zeitraeume.h"
#include "evaluations/gvr_bericht.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammberichte.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <cmath>

namespace kontorix {

// ---- Selection trees --------------------------------------------------------------------------

std::vector<Auswahlknoten> KontenblattBaum(const Datenspeicher& dm) {
    std::vector<Auswahlknoten> baum;
    // Asset accounts come first, then savings accounts, each in list order; an account with a
    // number shows it in brackets, so "Giro" with "123" reads "Giro [123]".
    for (std::int32_t art : {kArtBestandskonto, kArtSparkonto})
        for (const TKontoObject& o : dm.konten)
            if (o.daten.art == art)
                baum.push_back(
                    {o.daten.kontonr.empty() ? o.daten.name : o.daten.name + " [" + o.daten.kontonr + "]",
                     o.daten.nr, -1});
    // A placeholder with number 0 keeps the tree from being empty.
    if (baum.empty()) baum.push_back({"Keine Konten vorhanden", 0, -1});
    return baum;
}

std::vector<Auswahlknoten> RubrikenblattBaum(const Datenspeicher& dm) {
    // The journal's category tree without its group nodes: the income and expense categories stay
    // in their order with their sub-categories under them.
    const std::vector<Auswahlknoten> voll = JournalRubrikenbaum(dm);
    std::vector<Auswahlknoten> baum;
    // Maps each index of the full tree to its index here, or -1 for a dropped group node.
    std::vector<std::int32_t> neu(voll.size(), -1);
    for (std::size_t i = 0; i < voll.size(); ++i) {
        const Auswahlknoten& k = voll[i];
        if (k.nr >= kErsteGruppenNr) continue;
        // A node whose parent was a dropped group, or stands after it in the full tree, reads -1
        // here and becomes a root.
        const std::int32_t eltern = k.eltern >= 0 ? neu[static_cast<std::size_t>(k.eltern)] : -1;
        neu[i] = static_cast<std::int32_t>(baum.size());
        // A node without text shows the category's path instead.
        baum.push_back({k.text.empty() ? KontoPfad(dm, k.nr) : k.text, k.nr, eltern});
    }
    if (baum.empty()) baum.push_back({"Keine Rubriken vorhanden", 0, -1});
    return baum;
}

namespace {
// Cost centres sorted by name with a plain byte-wise comparison; the stable sort keeps equal names
// in list order.
std::vector<Auswahlknoten> kostenstellenNachName(const Datenspeicher& dm, std::int32_t eltern) {
    std::vector<Auswahlknoten> k;
    for (const auto& o : dm.kostenstellen)
        k.push_back({o.daten.name, o.daten.nr, eltern});
    std::stable_sort(k.begin(), k.end(),
                     [](const Auswahlknoten& a, const Auswahlknoten& b) { return a.text < b.text; });
    return k;
}
} // namespace

std::vector<Auswahlknoten> KStellenblattBaum(const Datenspeicher& dm) {
    // The entry for bookings without cost centre (number 0) stays first, ahead of the sorted
    // names.
    std::vector<Auswahlknoten> baum{{"Ohne Kostenstelle", 0, -1}};
    for (auto& k : kostenstellenNachName(dm, -1))
        baum.push_back(std::move(k));
    return baum;
}

std::vector<Auswahlknoten> KStellenMatrixBaum(const Datenspeicher& dm) {
    // The root sits at index 0, and each cost centre, in list order, is its child; the entry for
    // no cost centre comes last.
    std::vector<Auswahlknoten> baum{{"Alle Kostenstellen", kAlleKostenstellen, -1}};
    for (const auto& o : dm.kostenstellen)
        baum.push_back({o.daten.name, o.daten.nr, 0});
    baum.push_back({"Ohne K.-Stelle", 0, 0});
    return baum;
}

// The first node with the number wins; a number not in the tree gives an empty text.
std::string BlattName(const std::vector<Auswahlknoten>& baum, std::int32_t nr) {
    for (const Auswahlknoten& k : baum)
        if (k.nr == nr) return k.text;
    return {};
}

// ---- Shared report pieces ---------------------------------------------------------------------

namespace {

// How one body row prints: bold, with a rule above or below.
struct Zeilenstil {
    bool fett = false;
    bool oben = false;
    bool unten = false;
    bool nullZeigen = false; // a zero stays even with "&Nullwerte ausblenden"
};

/// One body row: bold and rules as the row asks, amounts in the sign colours and zeros hidden as
/// the print settings say.
void zeileSchreiben(Seitendrucker& p, const druckereinstellungtyp& e,
                    const std::vector<Berichtsspalte>& spalten, const Betragsdruck& b,
                    const std::vector<std::string>& zellen, const Zeilenstil& s) {
    // With the table-frame option, each cell is framed left, right and below; the style's rules
    // add to that.
    const bool rahmen = e.option[kOptTabellenrahmen];
    const Rahmenlinie an{true, kFarbeFenstertext};
    std::string format, text;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        std::string zelle = i < zellen.size() ? zellen[i] : std::string();
        // '|' separates the columns in both the format and the text, so a cell's own '|' would
        // split it; "A|B" prints as "A/B".
        std::replace(zelle.begin(), zelle.end(), '|', '/');
        SpaltenFormatAngaben a;
        a.ausrichtung = spalten[i].ausrichtung;
        a.breite = spalten[i].breite;
        a.fett = s.fett;
        if (rahmen) a.links = a.rechts = a.unten = an;
        if (s.oben) a.oben = an;
        if (s.unten) a.unten = an;
        if (spalten[i].betrag) {
            // The amount is tested without its padding blanks, so " -12,50 " is read as "-12,50"
            // and takes the negative colour.
            const std::size_t von = zelle.find_first_not_of(' ');
            const std::string_view wert =
                von == std::string::npos
                    ? std::string_view()
                    : std::string_view(zelle).substr(von, zelle.find_last_not_of(' ') - von + 1);
            // Only these zero spellings are blanked, and only when the settings hide zeros and the
            // row does not keep them.
            if (!s.nullZeigen && b.nullAusblenden &&
                (wert == "0,00" || wert == "0,0" || wert == "0" || wert == "-0,00"))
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
    // The format and the text were built side by side, so cell i prints with column i's format.
    p.TableFormat = format;
    p.WriteRow(text);
}

/// The widest of the texts in the body font (bold when asked), measuring only the longest few: a
/// list of a million rows would otherwise be measured a million times.
double breitester(Seitendrucker& p, std::vector<std::string_view> texte) {
    // Only texts within four characters of the longest are measured, 400 at most; with a longest
    // of 30 characters, texts of 26 and more count.
    std::size_t laengste = 0;
    for (std::string_view t : texte)
        laengste = std::max(laengste, t.size());
    double w = 0;
    std::size_t gemessen = 0;
    for (std::string_view t : texte)
        if (t.size() + 4 >= laengste && gemessen++ < 400) w = std::max(w, p.TextWidth(t));
    return w;
}

std::string datumOderSpanne(const Datenspeicher& dm, TDatum d, bool anfang) {
    // 1.1.1960 as start and 0 as end stand for an open bound and print the date SpannenAnfang or
    // SpannenEnde gives.
    if (anfang) return DatumText(d == Datum(1, 1, 1960) ? SpannenAnfang(dm) : d);
    return DatumText(d == 0 ? SpannenEnde(dm) : d);
}

std::string geld(const Datenspeicher& dm, Betragssumme w) {
    // An amount in the fixed format followed by the file's currency, as the block rows show it.
    return Festformat(dm, w) + " " + dm.stammdaten.waehrung;
}

} // namespace

// ---- Grouped lists ----------------------------------------------------------------------------

std::vector<int> Druckspalten(const Datenspeicher& dm, Gruppe g, int verborgen) {
    std::vector<int> s;
    for (int c : Anzeigereihenfolge(g)) {
        if (c == verborgen) continue;
        // Without VAT, columns 7 to 9 are dropped as well as the hidden one.
        if (!dm.stammdaten.mwstaktiv && c >= 7 && c <= 9) continue;
        s.push_back(c);
    }
    return s;
}

void TBlattListenDruck::BerichtErstellen(Seitendrucker& p) {
    // Reads the slot's print settings before anything else, since both the column widths and the
    // row styles depend on them.
    e_ = DruckeinstellungVon(dm_, slot_);
    BerichtVorbereiten(p, e_, dm_.stammdaten);
    p.Title = k_.titel;
    const Betragsdruck b = BetragsdruckVon(e_, dm_.einstellungen);

    // Each column as wide as its bold caption or its widest text, plus two blanks (three for the
    // first, whose texts stand in the rows' first place).
    const DruckSchriftart koerper = p.Font;
    // Cleared because SeitenKopf prints the heads from this list; a second run would otherwise
    // double it.
    spalten_.clear();
    std::vector<double> koepfe; // the least a column may shrink to: its bold head
    double summe = 0;
    for (std::size_t i = 0; i < k_.spalten.size(); ++i) {
        const int c = k_.spalten[i];
        std::vector<std::string_view> texte;
        texte.reserve(zeilen_.size());
        for (const TGridDaten& z : zeilen_)
            texte.push_back(z.Spalten[static_cast<std::size_t>(c)].view());
        // Heads and contents are measured bold, then the body font is restored; a head of 40 and
        // contents of 55 with "  " of 6 give ceil(61) = 61.
        p.Font.fett = true;
        const double kopf = p.TextWidth(k_.koepfe[static_cast<std::size_t>(c)]);
        double inhalt = breitester(p, texte); // totals print bold
        p.Font = koerper;
        const double w = std::ceil(std::max(kopf, inhalt) + p.TextWidth(i == 0 ? "   " : "  "));
        // Columns 3, 7 and 8 are amounts, coloured and zero-checked; 9 is right-aligned only.
        const bool betrag = c == 3 || c == 7 || c == 8;
        spalten_.push_back(
            {k_.koepfe[static_cast<std::size_t>(c)], betrag || c == 9 ? "rechts" : "links", w, betrag});
        // The narrowest a text column may shrink to: its head plus one blank.
        koepfe.push_back(std::ceil(kopf + p.TextWidth(" ")));
        summe += w;
    }
    // Long texts would push the amounts off the paper: the text columns give way and wrap.
    const double druckbreite = std::floor(p.Druckbreite());
    // Only the text columns 4, 5, 6 and 10 shrink, all by one factor with a floor of 0.2. With a
    // sum of 900, a print width of 800 and 400 of text, the factor is 300/400 = 0.75, so a 200
    // column becomes 150, but never less than its head.
    if (summe > druckbreite) {
        double text = 0;
        for (std::size_t i = 0; i < spalten_.size(); ++i)
            if (const int c = k_.spalten[i]; c == 4 || c == 5 || c == 6 || c == 10)
                text += spalten_[i].breite;
        const double faktor = std::max(0.2, (text - (summe - druckbreite)) / std::max(text, 1.0));
        for (std::size_t i = 0; i < spalten_.size(); ++i)
            if (const int c = k_.spalten[i]; c == 4 || c == 5 || c == 6 || c == 10)
                spalten_[i].breite = std::max(std::floor(spalten_[i].breite * faktor), koepfe[i]);
    }

    // Set before StartReport so that the first page head writes the title block.
    titel_ = true;
    p.StartReport();
    std::vector<std::string> zellen(spalten_.size());
    for (const TGridDaten& z : zeilen_) {
        for (std::size_t i = 0; i < spalten_.size(); ++i)
            zellen[i] = z.Spalten[static_cast<std::size_t>(k_.spalten[i])].str();
        Zeilenstil s;
        namespace za = zeilenart;
        const int art = z.Zeilenart;
        // Section, group, subtotal, real and balance rows print bold. Subtotal, balance and total
        // rows get a rule above; subtotal, balance and real rows get one below. Bold rows keep
        // their zeros.
        s.fett = art == za::Abschnitt || art == za::Gruppe || art == za::Zwischensumme || art == za::Real ||
                 art == za::Saldo;
        s.oben = art == za::Zwischensumme || art == za::Saldo || art == za::Gesamt;
        s.unten = art == za::Zwischensumme || art == za::Saldo || art == za::Real;
        s.nullZeigen = s.fett;
        zeileSchreiben(p, e_, spalten_, b, zellen, s);
    }
    // The closing line uses the plain column format, not the last row's bold or coloured one.
    p.TableFormat = Tabellenformat(spalten_, e_, false);
    Abschlusszeile(p, spalten_.size());
    p.FinishReport();
}

void TBlattListenDruck::SeitenKopf(Seitendrucker& p) {
    if (titel_) {
        // The page head writes its own formats; the caller's format is restored at the end so the
        // body rows continue unchanged.
        const std::string vorher = p.TableFormat;
        const bool trenn = e_.option[kOptTrennlinien];
        const Rahmenlinie linie{trenn, kFarbeFenstertext};
        const double breite = p.Druckbreite();
        // The title prints boxed, bold and centred across the full width, with rules above and
        // below only with the separator option.
        p.TableFormat = SpaltenFormat({.ausrichtung = "center",
                                       .kasten = true,
                                       .oben = linie,
                                       .unten = linie,
                                       .fett = true,
                                       .breite = breite});
        p.WriteRow(k_.titel);
        p.AdvanceLine();
        p.AdvanceLine();
        // Each head row puts its three texts in thirds: left, centre and right; a width of 600
        // gives 200 each.
        const double drittel = std::floor(breite / 3);
        for (const auto& z : k_.zeilen) {
            p.TableFormat = SpaltenFormat({.ausrichtung = "links", .breite = drittel}) + "|" +
                            SpaltenFormat({.ausrichtung = "center", .breite = drittel}) + "|" +
                            SpaltenFormat({.ausrichtung = "rechts", .breite = drittel});
            p.WriteRow(z[0] + "|" + z[1] + "|" + z[2]);
            p.AdvanceLine();
        }
        if (!k_.block.empty()) {
            // A label column as wide as "Kontonr.:  ", the amounts as wide as they are, the
            // value and the caption sharing the rest.
            const double label = std::ceil(p.TextWidth("Kostenstelle:  "));
            double betrag = 0;
            for (const auto& z : k_.block)
                betrag = std::max(betrag, p.TextWidth(z[3]));
            betrag = std::ceil(betrag + p.TextWidth("  "));
            // Width 600 with a label of 90 and amounts of 110 leaves 200 each for value and
            // caption; the share never drops below 10.
            const double rest = std::max(10.0, std::floor((breite - label - betrag) / 2));
            p.TableFormat = SpaltenFormat({.ausrichtung = "links", .breite = label}) + "|" +
                            SpaltenFormat({.ausrichtung = "links", .breite = rest}) + "|" +
                            SpaltenFormat({.ausrichtung = "links", .breite = rest}) + "|" +
                            SpaltenFormat({.ausrichtung = "rechts", .breite = betrag});
            // A page head writes its rows on one line unless told to move on.
            for (const auto& z : k_.block) {
                p.WriteRow(z[0] + "|" + z[1] + "|" + z[2] + "|" + z[3]);
                p.AdvanceLine();
            }
        }
        p.AdvanceLine();
        p.TableFormat = vorher;
    }
    // Cleared so that later pages get only the column heads.
    titel_ = false;
    Spaltenkoepfe(p, e_, spalten_);
}

std::vector<std::array<std::string, 4>> KontenblattBlock(const Datenspeicher& dm, std::int32_t konto,
                                                         const Blattzeitraum& z, const Fusszeile& f) {
    // An unknown account prints the block with empty name, number, bank code and institute.
    const auto* k = dm.konten.NachNr(konto);
    const kontotyp leer;
    const kontotyp& d = k ? k->daten : leer;
    return {
        {{"Konto", d.name, "Stand alt (" + datumOderSpanne(dm, z.von, true) + ")", geld(dm, f.anfangsstand)},
         {"Kontonr", d.kontonr, "Saldo", geld(dm, f.saldo)},
         {"BLZ", d.blz, "", ""},
         {"Institut", d.institut, "Stand neu (" + datumOderSpanne(dm, z.bis, false) + ")",
          geld(dm, f.endstand)}}};
}

std::vector<std::array<std::string, 4>> RubrikenblattBlock(const Datenspeicher& dm, std::int32_t rubrik,
                                                           const Blattzeitraum& z, const Fusszeile& f) {
    const stammdatentyp& s = dm.stammdaten;
    // Any category that is not an income category is labelled an expense category.
    std::string art = KontoArt(dm, rubrik) == kArtEinnahmeRubrik ? "Einnahmerubrik" : "Ausgaberubrik";
    // The check for 0 keeps a category from matching an unset tax account.
    if (s.mwstaktiv && rubrik != 0 && (rubrik == s.mwstkonto || rubrik == s.vorsteuerkonto))
        art += " (Steuerkonto)";
    return {{{"Rubrik", KontoPfad(dm, rubrik), "Stand alt (" + datumOderSpanne(dm, z.von, true) + ")",
              geld(dm, f.anfangsstand)},
             {"Art", art, f.saldoTitel, geld(dm, f.saldo)},
             {"", "", "Stand neu (" + datumOderSpanne(dm, z.bis, false) + ")", geld(dm, f.endstand)}}};
}

std::vector<std::array<std::string, 4>> KStellenblattBlock(const Datenspeicher& dm, const std::string& name,
                                                           const Blattzeitraum& z, const Fusszeile& f) {
    // The fourth place of each row holds the amount that sizes the block's amount column.
    return {{{"Kostenstelle:", name, "Stand alt (" + datumOderSpanne(dm, z.von, true) + ")",
              geld(dm, f.anfangsstand)},
             {"", "", f.saldoTitel, geld(dm, f.saldo)},
             {"", "", "Stand neu (" + datumOderSpanne(dm, z.bis, false) + ")", geld(dm, f.endstand)}}};
}

// ---- Sheets -----------------------------------------------------------------------------------

const char* BlattTitel(Blattart a) {
    switch (a) {
    case Blattart::Konto:
        return "Kontenblatt";
    case Blattart::Rubrik:
        return "Rubrikenblatt";
    case Blattart::Kostenstelle:
        return "Kostenstellenblatt";
    default:
        return "Buchungsübersicht";
    }
}

// The print settings slot of each sheet kind; the overview has its own.
int BlattSlot(Blattart a) {
    switch (a) {
    case Blattart::Konto:
        return kSlotKontenblatt;
    case Blattart::Rubrik:
        return kSlotRubrikenblatt;
    case Blattart::Kostenstelle:
        return kSlotKostenstellenblatt;
    default:
        return kSlotBuchungsuebersicht;
    }
}

// Each sheet hides the column its selection fixes; the overview hides none (-1).
int VerborgeneSpalte(Blattart a) {
    switch (a) {
    case Blattart::Konto:
        return 6;
    case Blattart::Rubrik:
        return 5;
    case Blattart::Kostenstelle:
        return 10;
    default:
        return -1;
    }
}

Blatt BlattBerechnen(const Datenspeicher& dm, const Blattwahl& w) {
    Blatt b;
    Listenwahl l = w.liste;
    // Real rows only in the overview, the account number only on the account sheet, and single
    // sub-categories only when grouping by category.
    if (w.art != Blattart::Uebersicht) l.real = false;
    l.kontoNr = w.art == Blattart::Konto ? w.auswahl : 0;
    if (l.gruppe != Gruppe::Rubrik) l.unterrubrikenEinzeln = false;
    const Blattzeitraum& z = w.blattzeitraum;
    abfragetyp a;
    switch (w.art) {
    case Blattart::Uebersicht:
        // A filter replaces the overview's own selection, starting from a freshly initialised
        // query.
        if (w.filter) {
            AbfrageInitialisieren(a);
            FilterZuAbfrage(dm, *w.filter, a);
        } else {
            a = UebersichtAbfrage(dm, w.auswahl, w.rubrik, w.zeitraum, w.storniert, w.direkteSteuer);
        }
        break;
    case Blattart::Konto:
        a = KontenblattAbfrage(dm, w.auswahl, z, w.storniert);
        break;
    case Blattart::Rubrik:
        a = RubrikenblattAbfrage(dm, w.auswahl, z, w.storniert, w.direkteSteuer);
        break;
    case Blattart::Kostenstelle:
        a = KStellenblattAbfrage(dm, w.auswahl, z, w.storniert);
        break;
    }
    b.liste = ListeAufbauen(dm, a, l);
    // Without VAT every amount is gross; with VAT, as the choice asks.
    const bool brutto = !dm.stammdaten.mwstaktiv || w.brutto;
    const std::string titel = BlattTitel(w.art);
    Blattbericht& k = b.bericht;
    const std::string betraege = "Beträge in " + dm.stammdaten.waehrung;
    switch (w.art) {
    case Blattart::Uebersicht:
        // A filtered overview's footer takes no category (0).
        b.fuss = UebersichtFuss(dm, b.liste.summen, brutto, w.filter ? 0 : w.rubrik);
        k.titel = titel;
        if (w.filter)
            k.zeilen = {{"", "Daten gefiltert: " + w.filter->name.str(), betraege}};
        else
            k.zeilen = {{KontenauswahlName(dm, w.auswahl), w.zeitraum.bezeichnung,
                         BlattName(JournalRubrikenbaum(dm), w.rubrik)},
                        {"", "", betraege}};
        break;
    case Blattart::Konto:
        b.fuss = KontenblattFuss(dm, w.auswahl, z, b.liste.summen);
        k.titel = titel + " - " + KontoName(dm, w.auswahl);
        k.block = KontenblattBlock(dm, w.auswahl, z, b.fuss);
        break;
    case Blattart::Rubrik:
        b.fuss = RubrikenblattFuss(dm, w.auswahl, w.direkteSteuer, z, b.liste.summen);
        k.titel = titel + " - " + KontoPfad(dm, w.auswahl);
        k.block = RubrikenblattBlock(dm, w.auswahl, z, b.fuss);
        break;
    case Blattart::Kostenstelle: {
        b.fuss = KStellenblattFuss(dm, w.auswahl, brutto, z, b.liste.summen);
        // The cost centre's name comes from the same tree its selection uses, so 0 reads "Ohne
        // Kostenstelle".
        const std::string name = BlattName(KStellenblattBaum(dm), w.auswahl);
        k.titel = titel + " - " + name;
        k.block = KStellenblattBlock(dm, name, z, b.fuss);
        break;
    }
    }
    // Columns and heads are set after the switch and hold for every sheet kind.
    k.spalten = Druckspalten(dm, l.gruppe, VerborgeneSpalte(w.art));
    k.koepfe = Spaltentitel(dm);
    return b;
}

// ---- Matrices ---------------------------------------------------------------------------------

std::pair<double, double> MatrixSpaltenbreiten(double druckbreite, double label, double mindestens,
                                               std::size_t spalten) {
    // A column format holds whole units only: needs are rounded up, shares down.
    const double l = std::min(std::ceil(label), std::floor(druckbreite));
    // Example: width 800 and label 120.4 give l = 121; 5 columns share floor(679/5) = 135, and a
    // minimum of 90.2 clamps that into [91, 136], giving 135. With 20 columns the share of 33 is
    // raised to 91, and the bands take the rest.
    const double anteil = spalten ? std::floor((druckbreite - l) / static_cast<double>(spalten)) : 0;
    const double m = std::ceil(mindestens);
    return {l, std::clamp(anteil, m, std::floor(1.5 * m))};
}

std::vector<std::vector<std::size_t>> MatrixBaender(double druckbreite, double label, double spalte,
                                                    std::size_t spalten) {
    // Columns per band, at least one; the 0.001 keeps an exact fit from flooring one short. 679 /
    // 91 gives 7, so 20 columns form bands of 7, 7 and 6; no columns give no bands.
    const auto proBand = static_cast<std::size_t>(
        std::max(1.0, std::floor((druckbreite - label + 0.001) / std::max(spalte, 1.0))));
    std::vector<std::vector<std::size_t>> baender;
    for (std::size_t i = 0; i < spalten; ++i) {
        if (i % proBand == 0) baender.emplace_back();
        baender.back().push_back(i);
    }
    return baender;
}

void TMatrixDruck::BerichtErstellen(Seitendrucker& p) {
    // Each matrix kind has its own print settings slot.
    const int slot = w_.art == Matrixart::Konto  ? kSlotRubrikKonto
                     : w_.art == Matrixart::Zeit ? kSlotRubrikZeit
                                                 : kSlotRubrikKostenstelle;
    e_ = DruckeinstellungVon(dm_, slot);
    BerichtVorbereiten(p, e_, dm_.stammdaten);
    const char* titel = kMatrixTitel[static_cast<int>(w_.art)];
    p.Title = titel;
    const Auswertungstabelle t = RubrikMatrix(dm_, w_);
    const Betragsdruck b = BetragsdruckVon(e_, dm_.einstellungen);

    auto label = [&](const Tabellenzeile& z) {
        // The label indents by the blanks MatrixEinrueckung gives the row kind, so nested rows
        // stand further right.
        return std::string(static_cast<std::size_t>(MatrixEinrueckung(z.art)), ' ') +
               (z.zellen.empty() ? std::string() : z.zellen[0].text);
    };
    const DruckSchriftart koerper = p.Font;
    p.Font.fett = true;
    double breit = 0, kopf = 0;
    for (const Tabellenzeile& z : t.zeilen)
        breit = std::max(breit, p.TextWidth(label(z)));
    // A column at least as wide as the largest amount and as its bold head ("September 2026").
    for (std::size_t c = 1; c < t.kopf.size(); ++c)
        kopf = std::max(kopf, p.TextWidth(t.kopf[c] + " "));
    p.Font = koerper;
    // Column 0 of the head is the label; the rest are the amount columns.
    const std::size_t n = t.kopf.empty() ? 0 : t.kopf.size() - 1;
    const auto [l, w] = MatrixSpaltenbreiten(p.Druckbreite(), breit + p.TextWidth("  "),
                                             std::max(p.TextWidth("-999.999.999,99"), kopf), n);
    const auto baender = MatrixBaender(p.Druckbreite(), l, w, n);
    baender_ = baender.size();

    titel_ = true;
    for (std::size_t band = 0; band < baender.size(); ++band) {
        // Each band starts with the label column, then its own amount columns, so every page
        // repeats the labels.
        spalten_.assign(1, Berichtsspalte{"", "links", l, false});
        for (std::size_t c : baender[band])
            spalten_.push_back({t.kopf[c + 1], "rechts", w, true});
        if (band == 0)
            p.StartReport();
        else
            p.AdvancePage(); // the new page writes the heads of this band
        namespace mz = matrixzeile;
        // Rules below print only with separators or a frame.
        const bool linien = e_.option[kOptTrennlinien] || e_.option[kOptTabellenrahmen];
        for (const Tabellenzeile& z : t.zeilen) {
            std::vector<std::string> zellen{label(z)};
            for (std::size_t c : baender[band])
                zellen.push_back(c + 1 < z.zellen.size() ? ZellenText(dm_, z.zellen[c + 1], true)
                                                         : std::string());
            Zeilenstil s;
            s.fett = z.art == mz::Anfang || z.art == mz::EinnahmenGesamt || z.art == mz::AusgabenGesamt ||
                     z.art == mz::Endstand || z.art == mz::Saldo || z.art == mz::EinnahmenKopf ||
                     z.art == mz::AusgabenKopf;
            const bool gelinet = z.art == mz::UmbuchungenEin || z.art == mz::Anfang ||
                                 z.art == mz::Endstand || z.art == mz::Saldo || z.art == mz::UmbuchungenAus;
            s.unten = linien && gelinet;
            // Ruled rows and the income and expense totals keep their zeros.
            s.nullZeigen = gelinet || z.art == mz::EinnahmenGesamt || z.art == mz::AusgabenGesamt;
            zeileSchreiben(p, e_, spalten_, b, zellen, s);
        }
        p.TableFormat = Tabellenformat(spalten_, e_, false);
        Abschlusszeile(p, spalten_.size());
    }
    // Without columns no band starts the report, so it starts here and the title page still
    // prints.
    if (baender.empty()) p.StartReport();
    p.FinishReport();
}

void TMatrixDruck::SeitenKopf(Seitendrucker& p) {
    if (titel_) {
        const std::string zeitraum = w_.zeitraum.bezeichnung;
        Titelblock(p, e_, kMatrixTitel[static_cast<int>(w_.art)], knoten_, zeitraum, dm_.stammdaten.waehrung);
    }
    titel_ = false;
    // Heads print only once a band has set the columns.
    if (!spalten_.empty()) Spaltenkoepfe(p, e_, spalten_);
}

} // namespace kontorix

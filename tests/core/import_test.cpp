// Text import: splitting and decoding, reading a line step by step, unclear lines, posting.

#include "testhilfen.h"

#include "basis/betrag.h"
#include "basis/datum.h"
#include "data/dateiformat.h"
#include "exchange/importliste.h"
#include "exchange/textexport.h"
#include "exchange/textimport.h"
#include "masterdata/konten_und_rubriken.h"
#include "shell/beispieldaten.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

/// The example household of the tests, with VAT switched as asked and the day fixed.
struct Haushalt {
    // Fixes today at 15.06.2026 first, so every result that depends on today (a booking versus a
    // scheduled booking) is the same on each run. It then fills the store from the helper, sets
    // VAT as asked and looks up by path the entries the tests compare against. Account 1 defaults
    // to the giro account, and the fallback expense category is the store's first one.
    explicit Haushalt(bool mwst = true) {
        HeuteFestlegen(*DatumAusTagen(15, 6, 2026));
        KleinerBestand(dm);
        dm.stammdaten.mwstaktiv = mwst;
        giro = KontoNachPfad(dm, "GIRO");
        spar = KontoNachPfad(dm, "SPAR");
        autoNr = KontoNachPfad(dm, "AUTO");
        benzin = KontoNachPfad(dm, "BENZ");
        gehalt = KontoNachPfad(dm, "GEH");
        o.vorgabeKonto1 = giro;
        o.ausgabeRubrik = ErsteAusgabeRubrik(dm);
    }
    // Clears the fixed day again, since that day is state shared beyond this object and would
    // otherwise reach later tests.
    ~Haushalt() { HeuteFestlegen(std::nullopt); }
    // Copies are forbidden because each copy's destructor would clear the fixed day while the
    // original is still in use.
    Haushalt(const Haushalt&) = delete;
    Haushalt& operator=(const Haushalt&) = delete;

    /// Every field assigned under the names of the export's header.
    void allesZuordnen() {
        auto& f = o.felder;
        f.datum = "Datum";
        // The amount column is called "Brutto" when VAT is active and "Betrag" when it is not, so
        // the mapping follows the VAT flag as it stands when this is called.
        f.betrag = dm.stammdaten.mwstaktiv ? "Brutto" : "Betrag";
        f.netto = "Netto";
        f.mwstsatz = "MWStsatz";
        f.konto1 = "Konto 1";
        f.konto2 = "Konto 2";
        f.buchungstext = "Buchungstext";
        f.belegnr = "Belegnummer";
        f.bemerkung = "Bemerkungen";
        f.kostenstelle = "Kostenstelle";
    }
    // Empties the list before each read, so a test that reads twice sees only the second text's
    // lines; without a handler argument a default-constructed ImportBearbeiter is passed.
    ImportErgebnis lesen(const std::string& text, const ImportBearbeiter& b = {}) {
        liste.Leeren();
        return ImportLesenAusSpeicher(dm, text, o, liste, b);
    }

    // The store the lines are checked against and later posted into.
    Datenspeicher dm;
    // The column mapping, the default account and the fallback categories used while reading.
    ImportOptionen o;
    // Receives the accepted lines; lesen clears it first.
    ImportListe liste;
    // Entry numbers looked up by path in the constructor, for comparing with the imported entries.
    std::int32_t giro = 0, spar = 0, autoNr = 0, benzin = 0, gehalt = 0;
};

// Dereferences without a check, so only valid calendar dates may be passed.
TDatum tag(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}

} // namespace

// Each case gives a line, a 1-based field number and the expected text. Past the last field, or at
// number 0, the result is empty. Spaces are kept and quotes shield the separator. A doubled quote
// inside quotes becomes one, and a quote inside an unquoted field stays as it is.
TEST(Import, FelderKopfUndZeichensatz) {
    struct Fall {
        const char* zeile;
        int n;
        const char* feld;
    };
    for (const Fall& f :
         {Fall{"a;b;c", 2, "b"}, Fall{"a;b;c", 3, "c"}, Fall{"a;b", 3, ""}, Fall{" a ;b", 1, " a "},
          Fall{"\"x;y\";z", 1, "x;y"}, Fall{"\"x;y\";z", 2, "z"}, Fall{"\"x\"\"y\";z", 1, "x\"y"},
          Fall{"a;b;", 3, ""}, Fall{"a\"b;c", 1, "a\"b"}, Fall{"a;b", 0, ""}})
        EXPECT_EQ(ImportFeld(f.zeile, ';', f.n), f.feld) << f.zeile << " " << f.n;
    // The separator is a parameter, so a comma splits just as well.
    EXPECT_EQ(ImportFeld("a,b", ',', 2), "b");

    using V = std::vector<std::string>;
    // Only the first line is read, and quotes are removed and names trimmed. The empty fourth name
    // ends the header, so "Rest" is not part of it.
    EXPECT_EQ(ImportKopfAusText("\"Datum\";\" Betrag \";Text;;Rest\r\n1;2", ';'),
              (V{"Datum", "Betrag", "Text"}));
    // A separator inside quotes stays part of the name.
    EXPECT_EQ(ImportKopfAusText("\"Buchungstag\",\"Wert, EUR\"\n", ','), (V{"Buchungstag", "Wert, EUR"}));
    // Empty text yields no header at all, not an empty list.
    EXPECT_FALSE(ImportKopfAusText("", ';'));
    TempOrdner tmp;
    // A missing file is reported the same way, as an empty result.
    EXPECT_FALSE(ImportKopfLesen(tmp.datei("fehlt.csv"), ';'));
    // The file holds the header in a single-byte encoding; reading it decodes the names, as the
    // expected second entry shows.
    SchreibeDatei(tmp.datei("k.csv"), "Datum;Gr\xF6\xDF"
                                      "e\r\n");
    EXPECT_EQ(ImportKopfLesen(tmp.datei("k.csv"), ';'), (V{"Datum", "Größe"}));

    // A leading UTF-8 byte order mark is dropped, and plain UTF-8 passes as is. Text that is not
    // valid UTF-8 is read as Windows-1252, the encoding the bank-file test names.
    EXPECT_EQ(ImportTextDekodieren("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F"
                                   "e"),
              "Größe");
    EXPECT_EQ(ImportTextDekodieren("Gr\xC3\xB6\xC3\x9F"
                                   "e"),
              "Größe");
    EXPECT_EQ(ImportTextDekodieren("Gr\xF6\xDF"
                                   "e \x80"),
              "Größe €");
}

// Amounts come back with a decimal comma, two decimals and no grouping. With both marks present,
// the one that comes last is decimal: "1,234.56" gives 1234,56. A single dot before two digits is
// decimal too ("12.50"), while repeated dots group thousands, so "1.234.567" gives 1234567,00. A
// sign and surrounding spaces are allowed. A third decimal, several commas, letters and empty text
// give no value.
TEST(Import, BetraegeWieBankenSieSchreiben) {
    struct Fall {
        const char* text;
        std::optional<std::string> ergebnis;
    };
    for (const Fall& f :
         {Fall{"12,5", "12,50"}, Fall{"1.234,56", "1234,56"}, Fall{"-1.234.567,8", "-1234567,80"},
          Fall{"1,234.56", "1234,56"}, Fall{"12.50", "12,50"}, Fall{"1.234.567", "1234567,00"},
          Fall{" +5 ", "5,00"}, Fall{"0,125", std::nullopt}, Fall{"abc", std::nullopt},
          Fall{"1,2,3", std::nullopt}, Fall{"", std::nullopt}})
        EXPECT_EQ(ImportBetragText(f.text), f.ergebnis) << f.text;
}

// A date, a negative amount and a text, no account columns: an expense on the default account whose
// category is unknown, so the line is unclear and goes to the dialog with the first expense category.
TEST(Import, NegativerBetragOhneKontenWirdUnklareAusgabe) {
    // Only date, amount and text are mapped, so account 1 comes from the default and the category
    // is missing.
    Haushalt h;
    h.o.felder.datum = "Datum";
    h.o.felder.betrag = "Betrag";
    h.o.felder.buchungstext = "Text";
    int gefragt = 0;
    const auto r = h.lesen("Datum;Betrag;Text\r\n03.02.2026;-19,99;Kino\r\n",
                           [&](buchungstyp& b, const ImportUnklar& u) {
                               ++gefragt;
                               EXPECT_TRUE(u.konto2);
                               EXPECT_FALSE(u.betrag);
                               EXPECT_EQ(b.typ, kAusgabe);
                               EXPECT_EQ(b.brutto, "19,99");
                               EXPECT_EQ(b.konto1, h.giro);
                               EXPECT_EQ(b.konto2, h.autoNr) << "the first expense category";
                               EXPECT_EQ(b.datum, tag(3, 2, 2026));
                               EXPECT_EQ(b.buchungstext, "Kino");
                               b.konto2 = h.benzin;
                               return ImportEntscheidung{true, false};
                           });
    EXPECT_TRUE(r.erfolg);
    EXPECT_EQ(gefragt, 1);
    ASSERT_EQ(h.liste.Anzahl(), 1u);
    // Imported entries are numbered 20000 plus the record's position in the file, so the first is
    // 20001.
    EXPECT_EQ(h.liste[0].satz.nr, 20001);
    EXPECT_EQ(h.liste[0].satz.konto2, h.benzin);
}

// One data line per rule; the last line has no category and is the only one dropped.
TEST(Import, JedeZeileSchrittFuerSchritt) {
    Haushalt h;
    h.allesZuordnen();
    h.o.felder.storniert = "storniert";
    const std::string kopf =
        "Datum;Brutto;Netto;MWStsatz;Konto 1;Konto 2;Buchungstext;Belegnummer;Bemerkungen;"
        "Kostenstelle;storniert\r\n";
    const auto r = h.lesen(
        kopf + "3.1.26;119;;;sparkonto;auto  \\  benzin;Tanken;B-1;bar;fahrzeug;true\r\n" // path, any case
               "15.01.2026;;100;7;Gehalt;GEH;Lohn;;;Unbekannt\r\n"                        // gross from net
               "01.02.2026;-50;;;Auto;Gehalt\r\n"               // a category as account 1
               "01.03.2026;20;;0,0;GIRO;SPAR;Umbuchung 19%\r\n" // transfer: no tax
               "01.04.2026;30;;\r\n");                          // rate from the first VAT rate
    EXPECT_TRUE(r.erfolg);
    // zeilen counts the data lines read, the dropped one included.
    EXPECT_EQ(r.zeilen, 5u);
    // The first drop reason is printed only if this fails, to show why a line was lost.
    ASSERT_EQ(h.liste.Anzahl(), 4u) << (r.verworfen.empty() ? "" : r.verworfen[0].grund);

    // First line: "3.1.26" is read as 3 January 2026, and "sparkonto" and the spaced path find
    // their entries regardless of case. The line gives gross 119 with neither net nor rate, so the
    // first VAT rate of 19 % applies and net is 119 / 1.19 = 100,00. eingabeart1 marks the gross
    // as the given amount, and betrag5 keeps that amount with five decimals.
    const buchungstyp& a = h.liste[0].satz;
    EXPECT_EQ(a.nr, 20001);
    EXPECT_EQ(a.datum, tag(3, 1, 2026));
    EXPECT_EQ(a.typ, kAusgabe);
    EXPECT_EQ(a.konto1, h.spar);
    EXPECT_EQ(a.konto2, h.benzin);
    EXPECT_EQ(a.brutto, "119,00");
    EXPECT_EQ(a.netto, "100,00") << "net from the rate of the first VAT rate (19 %)";
    EXPECT_EQ(a.mwstsatz, 19.0);
    EXPECT_TRUE(a.eingabeart1);
    EXPECT_EQ(a.betrag5, "119,00000");
    EXPECT_EQ(a.belegnr, "B-1");
    EXPECT_EQ(a.bemerkung, "bar");
    // A cost centre name in the file is resolved to its number; an unknown name gives 0, as in the
    // second line.
    EXPECT_NE(a.kstelle, 0);
    EXPECT_TRUE(a.storniert);

    // Net 100 at 7 % gives gross 107,00, and eingabeart1 stays false because the net was the given
    // amount.
    const buchungstyp& b = h.liste[1].satz;
    EXPECT_EQ(b.datum, tag(15, 1, 2026));
    EXPECT_EQ(b.typ, kEinnahme);
    EXPECT_EQ(b.konto1, h.giro) << "not an account: the default";
    EXPECT_EQ(b.brutto, "107,00");
    EXPECT_EQ(b.netto, "100,00");
    EXPECT_FALSE(b.eingabeart1);
    EXPECT_EQ(b.kstelle, 0);

    // The third entry is number 20003 at list index 2. Its account 1, "Auto", is a category, so
    // the default giro account is used, and the amount is stored without its sign.
    const buchungstyp& c = h.liste[2].satz;
    EXPECT_EQ(c.nr, 20003);
    EXPECT_EQ(c.konto1, h.giro);
    EXPECT_EQ(c.typ, kEinnahme);
    EXPECT_EQ(c.brutto, "50,00") << "negative counts as expense and turns positive";

    // GIRO to SPAR is a transfer, and its explicit rate of 0 leaves net equal to gross.
    const buchungstyp& d = h.liste[3].satz;
    EXPECT_EQ(d.typ, kUmbuchung);
    EXPECT_EQ(d.konto2, h.spar);
    EXPECT_EQ(d.netto, "20,00");
    EXPECT_EQ(d.mwstsatz, 0.0);

    ASSERT_EQ(r.verworfen.size(), 1u);
    EXPECT_EQ(r.verworfen[0].zeile, 6u);
    EXPECT_EQ(r.verworfen[0].grund, "Konto 2/Rubrik fehlt");
}

// Without VAT the net and rate columns are ignored: net equals gross and the rate is 0, whatever
// the file says.
TEST(Import, OhneMwStIstNettoGleichBrutto) {
    Haushalt h(false);
    h.allesZuordnen();
    h.lesen("Datum;Betrag;Netto;MWStsatz;Konto 2\n01.01.2026;-12,34;5;19;BENZ\n");
    ASSERT_EQ(h.liste.Anzahl(), 1u);
    EXPECT_EQ(h.liste[0].satz.brutto, "12,34");
    EXPECT_EQ(h.liste[0].satz.netto, "12,34");
    EXPECT_EQ(h.liste[0].satz.mwstsatz, 0.0);
    // With negativAusgaben off, a negative amount is stored as it stands.
    h.o.negativAusgaben = false;
    h.lesen("Datum;Betrag;Konto 2\n01.01.2026;-12,34;BENZ\n");
    EXPECT_EQ(h.liste[0].satz.brutto, "-12,34") << "without the check box the sign stays";
}

TEST(Import, UnklareZeilenBearbeitenIgnorierenUndNullbuchung) {
    // Four of the five lines are unclear, each for a different reason; only the last is clean.
    const std::string text = "Datum;Betrag;Konto 2\n"
                             "01.01.2026;10;AUTO\n" // main category with sub-categories
                             "02.01.2026;0;BENZ\n"  // zero amount
                             "03.01.2026;x;BENZ\n"  // unreadable amount
                             "04.01.2026;5;Kino\n"  // unknown category
                             "05.01.2026;5;BENZ\n";
    {
        Haushalt h(false);
        h.allesZuordnen();
        std::vector<std::string> gruende;
        // The handler skips each line it is asked about. On the second question it also sets the
        // second flag, and after that the remaining unclear lines are dropped without asking. So
        // only two reasons are collected for four unclear lines.
        const auto r = h.lesen(text, [&](buchungstyp&, const ImportUnklar& u) {
            gruende.push_back(u.grund);
            return ImportEntscheidung{false, gruende.size() == 2}; // "Alle Ignorieren" at the second
        });
        EXPECT_EQ(gruende, (std::vector<std::string>{"\"AUTO\" ist eine Hauptrubrik mit Unterrubriken",
                                                     "Betrag ist 0"}));
        ASSERT_EQ(h.liste.Anzahl(), 1u);
        // Only the clean fifth line remains, numbered 20005.
        EXPECT_EQ(h.liste[0].satz.nr, 20005);
        ASSERT_EQ(r.verworfen.size(), 4u);
        EXPECT_EQ(r.verworfen[2].zeile, 4u);
        EXPECT_EQ(r.verworfen[2].grund, "Betrag \"x\" ist nicht lesbar");
        EXPECT_EQ(r.verworfen[3].grund, "Konto 2/Rubrik \"Kino\" nicht gefunden");
    }
    {
        Haushalt h(false);
        h.allesZuordnen();
        h.o.bearbeiten = false; // "ignorieren": nobody is asked
        h.dm.einstellungen.nullbuchung = true;
        // The handler fails the test if it is ever called, showing that with bearbeiten off nobody
        // is asked.
        const auto r = h.lesen(text, [](buchungstyp&, const ImportUnklar&) -> ImportEntscheidung {
            ADD_FAILURE() << "asked";
            return {};
        });
        EXPECT_EQ(h.liste.Anzahl(), 2u) << "zero amounts pass with Nullbuchung, unreadable ones do not";
        EXPECT_EQ(h.liste[0].satz.brutto, "0,00");
        EXPECT_EQ(r.verworfen.size(), 3u);
    }
    {
        Haushalt h(false);
        h.allesZuordnen();
        // With ersatzRubriken an unknown category is replaced by sign. A positive amount takes the
        // income category and becomes income; a negative one takes the expense category and
        // becomes an expense.
        h.o.ersatzRubriken = true;
        h.o.einnahmeRubrik = h.gehalt;
        h.o.ausgabeRubrik = h.benzin;
        // This header has no date column, and both lines still pass; an empty date value, by
        // contrast, is rejected in DatumUndBetragAusserhalbSindUnklar.
        h.lesen("Betrag;Konto 2\n5;Kino\n-5;Kino\n");
        ASSERT_EQ(h.liste.Anzahl(), 2u);
        EXPECT_EQ(h.liste[0].satz.konto2, h.gehalt);
        EXPECT_EQ(h.liste[0].satz.typ, kEinnahme);
        EXPECT_EQ(h.liste[1].satz.konto2, h.benzin);
        EXPECT_EQ(h.liste[1].satz.typ, kAusgabe);
    }
}

TEST(Import, AutomatischeBelegnummern) {
    // Runs once with separate number series and once with a shared one.
    for (const bool gemeinsam : {false, true}) {
        Haushalt h(false);
        h.allesZuordnen();
        h.dm.stammdaten.belegnrautomatisch = true;
        h.dm.stammdaten.belegnrgemeinsam = gemeinsam;
        // Seeds existing document numbers; the expected numbers continue after 41 and 7.
        h.dm.buchungen.Bearbeiten(0).daten.belegnr = "ER-0041";
        h.dm.buchungen.Bearbeiten(1).daten.belegnr = "AR-7";
        // The lines are an expense, an income, a transfer, an expense with its own number, and
        // another income. The transfer gets no number, and a number given in the file is kept.
        h.lesen("Betrag;Konto 2;Belegnummer\n1;BENZ;\n1;GEH;\n1;SPAR;\n1;BENZ;eigene\n1;GEH;\n");
        std::vector<std::string> belege;
        for (const auto& e : h.liste)
            belege.push_back(e.satz.belegnr.str());
        // Shared: one counter for both prefixes, 41 + 1 = 42, then 43 and 44. Separate: each
        // prefix counts on its own, ER from 41 to 42 and AR from 7 to 8 and 9. In both cases the
        // digits are padded to four.
        if (gemeinsam)
            EXPECT_EQ(belege, (std::vector<std::string>{"ER-0042", "AR-0043", "", "eigene", "AR-0044"}));
        else
            EXPECT_EQ(belege, (std::vector<std::string>{"ER-0042", "AR-0008", "", "eigene", "AR-0009"}));
    }
}

TEST(Import, BankdateiMitKopfInAnfuehrungUndMehrzeiligemText) {
    // Fields are mapped to a bank's own headers with a comma as separator; the amount column need
    // not be the second.
    Haushalt h(false);
    h.o.trenner = ',';
    h.o.felder.datum = "Buchungstag";
    h.o.felder.betrag = "Betrag (EUR)";
    h.o.felder.buchungstext = "Verwendungszweck";
    h.o.felder.konto2 = "Kategorie";
    h.o.felder.bemerkung = "Notiz";
    // Windows-1252, a text over two lines, thousands, a two-digit year, empty trailing fields,
    // blank lines and no line break at the end
    const std::string text =
        "\"Buchungstag\",\"Verwendungszweck\",\"Betrag (EUR)\",\"Kategorie\",\"Notiz\"\r\n"
        "\"31.12.25\",\"Miete \"\"Dez\"\"\r\nWohnung, 2. OG\",\"-1.234,50\",\"benz\",,\r\n"
        "\r\n"
        "\"02.01.26\",\"Gr\xF6\xDF"
        "e\",\"5\",\"Gehalt\",\"\"";
    // The first record runs over two file lines because its quoted text holds a line break, and a
    // doubled quote inside it becomes one.
    const auto r = h.lesen(text);
    ASSERT_EQ(h.liste.Anzahl(), 2u);
    const buchungstyp& a = h.liste[0].satz;
    // The two-digit year 25 is read as 2025, and the grouped negative amount becomes an expense of
    // 1234,50.
    EXPECT_EQ(a.datum, tag(31, 12, 2025));
    EXPECT_EQ(a.buchungstext, "Miete \"Dez\"\r\nWohnung, 2. OG");
    EXPECT_EQ(a.brutto, "1234,50");
    EXPECT_EQ(a.typ, kAusgabe);
    // The empty trailing fields leave the remark empty.
    EXPECT_EQ(a.bemerkung, "");
    EXPECT_EQ(h.liste[1].satz.buchungstext, "Größe");
    EXPECT_EQ(h.liste[1].satz.nr, 20003) << "the blank line keeps its number";
    EXPECT_EQ(h.liste[1].zeile, 5u) << "the line of the file";
    EXPECT_EQ(r.zeilen, 2u);
}

// Haushalt fixes today at 15.06.2026. The line dated today is posted, the one dated tomorrow
// becomes a scheduled booking, and the third is answered no. With textbaustein on, "#M" in the
// text becomes "Juni" and "#J" in the remark becomes "2026".
TEST(Import, BuchenBisHeuteUndTermineDanach) {
    Haushalt h(false);
    h.allesZuordnen();
    h.dm.einstellungen.textbaustein = true;
    h.lesen("Datum;Betrag;Konto 2;Buchungstext;Bemerkungen\n"
            "15.06.2026;10;BENZ;Tanken #M;x\n"
            "16.06.2026;20;BENZ;Termin;#J\n"
            "01.01.2026;30;BENZ;Nein;\n");
    ASSERT_EQ(h.liste.Anzahl(), 3u);
    const auto buchungen = h.dm.buchungen.Anzahl(), termine = h.dm.terminbuchungen.Anzahl();

    Antworten fragen;
    // Answers are used one per question, in order.
    fragen.antworten = {mrJa, mrJa, mrNein};
    const ImportGebucht g = ImportAlleBuchen(h.dm, fragen, h.liste);
    EXPECT_EQ(g.buchungen, 1u);
    EXPECT_EQ(g.terminbuchungen, 1u);
    EXPECT_EQ(g.abgelehnt, 1u);
    EXPECT_TRUE(h.liste.Leer()) << "declined entries leave the list too";
    ASSERT_EQ(fragen.meldungen.size(), 3u);
    EXPECT_EQ(fragen.meldungen[0].text, "Soll Buchung \"Tanken #M\" vorgenommen werden?");
    EXPECT_EQ(fragen.meldungen[1].text, "Soll Terminbuchung vom \"Termin\" vorgenommen werden?");
    EXPECT_EQ(fragen.meldungen[0].haken, kNichtMehrAnzeigen);

    ASSERT_EQ(h.dm.buchungen.Anzahl(), buchungen + 1);
    const buchungstyp& b = h.dm.buchungen[buchungen].daten;
    // The posted booking takes the store's next booking number, here 4, not its import number.
    EXPECT_EQ(b.nr, 4);
    EXPECT_EQ(b.buchungstext, "Tanken Juni");
    EXPECT_EQ(b.brutto, "10,00");
    EXPECT_EQ(b.konto2, h.benzin);
    ASSERT_EQ(h.dm.terminbuchungen.Anzahl(), termine + 1);
    // The scheduled booking is numbered from kBasisTermin instead.
    EXPECT_EQ(h.dm.terminbuchungen[termine].daten.nr, kBasisTermin + 2);
    EXPECT_EQ(h.dm.terminbuchungen[termine].daten.bemerkung, "2026");

    // a ticked check box silences the question for good
    h.lesen("Betrag;Konto 2\n1;BENZ\n2;BENZ\n");
    // A negated answer stands for yes with the box ticked. The question is asked once for the two
    // lines, meldungbuchung is switched off in the store, and both lines are posted.
    fragen.antworten = {-mrJa};
    ImportAlleBuchen(h.dm, fragen, h.liste);
    EXPECT_EQ(fragen.meldungen.size(), 4u);
    EXPECT_FALSE(h.dm.einstellungen.meldungbuchung);
    EXPECT_EQ(h.dm.buchungen.Anzahl(), buchungen + 3);
}

TEST(Import, FehlendeDatei) {
    // A missing file fails the read and reports exactly one error, kImportNichtGefunden, through
    // fragen.
    Haushalt h;
    Antworten fragen;
    TempOrdner tmp;
    const auto r = ImportLesen(h.dm, tmp.datei("fehlt.csv"), h.o, h.liste, fragen);
    EXPECT_FALSE(r.erfolg);
    EXPECT_EQ(fragen.fehler, (std::vector<std::string>{kImportNichtGefunden}));
}

// Export, then import into the same chart: every booking comes back as it was, numbers aside.
TEST(Import, ExportUndImportGebenDieselbenBuchungen) {
    // Today is fixed at 1.1.2030; the count check below requires every generated booking to be
    // posted rather than scheduled.
    const HeuteFestgelegt heute(*DatumAusTagen(1, 1, 2030));
    for (const bool mwst : {false, true}) {
        Datenspeicher quelle;
        GeneratorOptionen g;
        g.buchungen = 3000;
        g.saat = 7;
        g.mwst = mwst;
        DatenbestandErzeugen(quelle, g);
        // One text holds the separator, quotes and a line break, so the export's quoting and the
        // import's multi-line records are both exercised.
        quelle.buchungen.Bearbeiten(5).daten.buchungstext = "Text; mit \"Trenner\"\r\nund Umbruch";
        const std::string text = ExportText(quelle, ExportAbfrage(), true, ";");

        Datenspeicher ziel;
        StilleRueckfragen fragen;
        // Loading the source's own bytes gives the target the same accounts, categories and cost
        // centres. Its bookings are then removed, and text modules are switched off so "#"
        // sequences in texts stay as written.
        ASSERT_EQ(DateiLadenAusSpeicher(ziel, DateiBytes(quelle), "z.zkx", false, fragen), kGeladen);
        ziel.buchungen.Leeren();
        ziel.einstellungen.textbaustein = false;
        ImportOptionen o;
        // The mapping is positional, in the order of the field struct; empty strings leave those
        // fields unmapped.
        o.felder = {"Datum",
                    mwst ? "Brutto" : "Betrag",
                    "Netto",
                    "",
                    "MWStsatz",
                    "Buchungstext",
                    "Bemerkungen",
                    "Belegnummer",
                    "",
                    "Konto 1",
                    "Konto 2",
                    "Kostenstelle",
                    "storniert"};
        o.negativAusgaben = false; // a reversal keeps its sign
        // No handler is given, and with bearbeiten off no line is asked about.
        o.bearbeiten = false;
        ImportListe liste;
        const auto r = ImportLesenAusSpeicher(ziel, text, o, liste);
        // The message is only built when the assertion fails, so verworfen[0] exists whenever it
        // is read.
        ASSERT_TRUE(r.verworfen.empty()) << r.verworfen[0].zeile << ": " << r.verworfen[0].grund;
        const ImportGebucht gebucht = ImportAlleBuchen(ziel, fragen, liste);
        EXPECT_EQ(gebucht.buchungen, quelle.buchungen.Anzahl());

        ASSERT_EQ(ziel.buchungen.Anzahl(), quelle.buchungen.Anzahl());
        // Entries are compared by position, so the import must keep the export's order; numbers
        // are left out because posting assigns new ones.
        for (std::size_t i = 0; i < quelle.buchungen.Anzahl(); ++i) {
            const buchungstyp& a = quelle.buchungen[i].daten;
            const buchungstyp& b = ziel.buchungen[i].daten;
            SCOPED_TRACE(std::to_string(a.nr) + (mwst ? " mit MWSt" : " ohne MWSt"));
            EXPECT_EQ(b.datum, a.datum);
            EXPECT_EQ(b.typ, a.typ);
            EXPECT_EQ(b.konto1, a.konto1);
            EXPECT_EQ(b.konto2, a.konto2);
            // Amounts are compared as values, since their text form may differ in decimals.
            EXPECT_EQ(BetragLesen(b.brutto), BetragLesen(a.brutto));
            EXPECT_EQ(BetragLesen(b.netto), BetragLesen(a.netto));
            EXPECT_EQ(BetragLesen(b.betrag5), BetragLesen(a.betrag5));
            EXPECT_EQ(b.mwstsatz, a.mwstsatz);
            EXPECT_EQ(b.buchungstext, a.buchungstext);
            EXPECT_EQ(b.belegnr, a.belegnr);
            EXPECT_EQ(b.bemerkung, a.bemerkung);
            EXPECT_EQ(b.kstelle, a.kstelle);
            EXPECT_EQ(b.storniert, a.storniert);
            // Stops after the first mismatching booking, so one wrong rule does not repeat its
            // failure for thousands of bookings.
            if (HasFailure()) break;
        }
    }
}

// Every date the file cannot hold, and every amount outside the range of the booking fields, makes
// the line unclear with its reason; an empty date is still today.
TEST(Import, DatumUndBetragAusserhalbSindUnklar) {
    // With bearbeiten off, each unclear line is dropped straight away with its reason.
    Haushalt h(false);
    h.allesZuordnen();
    h.o.bearbeiten = false;
    struct Fall {
        const char* datum;
        const char* betrag;
        const char* grund; // empty: the line passes
    };
    // An impossible day, all zeros, a word and a five-digit year are not dates. 15.03.1024 and
    // 29.12.1899 lie before the range, while its lower bound 30.12.1899 passes. The amounts just
    // beyond ±999.999.999,99 fail, and the bound itself passes.
    const Fall faelle[] = {
        {"31.02.2024", "5", "Datum \"31.02.2024\" ist kein gültiges Datum"},
        {"00.00.0000", "5", "Datum \"00.00.0000\" ist kein gültiges Datum"},
        {"heute", "5", "Datum \"heute\" ist kein gültiges Datum"},
        {"01.01.10000", "5", "Datum \"01.01.10000\" ist kein gültiges Datum"},
        {"15.03.1024", "5", "Datum \"15.03.1024\" liegt außerhalb von 30.12.1899 bis 31.12.9999"},
        {"29.12.1899", "5", "Datum \"29.12.1899\" liegt außerhalb von 30.12.1899 bis 31.12.9999"},
        {"30.12.1899", "5", ""},
        {"", "5", "Datum fehlt"}, // never today without a word
        {"01.03.2026", "1.000.000.000",
         "Betrag \"1.000.000.000\" liegt außerhalb von -999.999.999,99 bis 999.999.999,99"},
        {"01.03.2026", "-1000000000,00",
         "Betrag \"-1000000000,00\" liegt außerhalb von -999.999.999,99 bis 999.999.999,99"},
        {"01.03.2026", "999.999.999,99", ""},
    };
    for (const Fall& f : faelle) {
        // Each case reads a one-line file, and lesen empties the list, so each check sees only
        // this line.
        const auto r = h.lesen(std::string("Datum;Betrag;Konto 2\n") + f.datum + ";" + f.betrag + ";BENZ\n");
        if (*f.grund == '\0') {
            EXPECT_TRUE(r.verworfen.empty()) << f.datum << " " << f.betrag;
            ASSERT_EQ(h.liste.Anzahl(), 1u);
            EXPECT_EQ(h.liste[0].satz.datum, *f.datum ? *DatumLesen(f.datum) : Heute());
        } else {
            EXPECT_EQ(h.liste.Anzahl(), 0u) << f.datum << " " << f.betrag;
            ASSERT_EQ(r.verworfen.size(), 1u) << f.datum;
            EXPECT_EQ(r.verworfen[0].grund, f.grund);
        }
    }
    // the window is asked with the date field marked and today in it, for the user to correct
    h.o.bearbeiten = true;
    bool datumMarkiert = false;
    // The handler sees the date field marked and today's date in the entry in place of the
    // rejected one; it returns the default decision.
    h.lesen("Datum;Betrag;Konto 2\n15.03.1024;5;BENZ\n", [&](buchungstyp& b, const ImportUnklar& u) {
        datumMarkiert = u.datum;
        EXPECT_EQ(b.datum, Heute());
        return ImportEntscheidung{};
    });
    EXPECT_TRUE(datumMarkiert);
}

// A line of nothing but separators must not cost memory many times its length, and text that is not
// UTF-8 or Windows-1252 is named as such instead of failing on the header.
TEST(Import, UebergrosseZeilenUndFremdeKodierung) {
    Haushalt h(false);
    h.allesZuordnen();
    // Two million separators after the last field would make two million empty fields; the line is
    // dropped with the field limit as its reason instead.
    const auto r = h.lesen("Datum;Betrag;Konto 2\n01.03.2026;5;BENZ" + std::string(2'000'000, ';') + "\n");
    ASSERT_EQ(r.verworfen.size(), 1u);
    EXPECT_EQ(r.verworfen[0].grund, "Zeile hat mehr als 1024 Felder");

    // The explicit length of 12 keeps the NUL bytes, which would end a C string; the text starts
    // with the UTF-16 little-endian byte order mark.
    const std::string utf16("\xFF\xFE"
                            "D\0a\0t\0u\0m\0",
                            12);
    EXPECT_NE(ImportKodierungsfehler(utf16).find("UTF-16"), std::string::npos);
    // Without a byte order mark, NUL bytes between letters still lead to a UTF-16 message; plain
    // text gives an empty string, meaning no error.
    EXPECT_NE(ImportKodierungsfehler(std::string("D\0a\0", 4)).find("UTF-16"), std::string::npos);
    EXPECT_EQ(ImportKodierungsfehler("Datum;Betrag\n"), "");
    TempOrdner tmp;
    SchreibeDatei(tmp.datei("u16.csv"), utf16);
    Antworten fragen;
    // Reading the file stops before any header and reports one error that names UTF-16.
    EXPECT_FALSE(ImportLesen(h.dm, tmp.datei("u16.csv"), h.o, h.liste, fragen).erfolg);
    ASSERT_EQ(fragen.fehler.size(), 1u);
    EXPECT_NE(fragen.fehler[0].find("UTF-16"), std::string::npos);
}

// A long file can be stopped while it is read: nothing after the stop reaches the list.
TEST(Import, FortschrittKannDasEinlesenBeenden) {
    Haushalt h;
    h.o.felder.datum = "Datum";
    h.o.felder.betrag = "Betrag";
    h.o.felder.konto2 = "Rubrik";
    // 2500 data lines; with the header the file has 2501 lines, which is the total reported.
    std::string text = "Datum;Betrag;Rubrik\n";
    for (int i = 0; i < 2500; ++i)
        text += "03.02.2026;-1,00;BENZ\n";
    std::vector<std::pair<std::size_t, std::size_t>> gemeldet;
    // Returns true on the first report and false on the second, which ends the read.
    h.o.fortschritt = [&](std::size_t n, std::size_t gesamt) {
        gemeldet.emplace_back(n, gesamt);
        return gemeldet.size() < 2;
    };
    const auto r = h.lesen(text);
    EXPECT_TRUE(r.abgebrochen);
    ASSERT_EQ(gemeldet.size(), 2u);
    // The first report carries 2501 as its total, and the count grows between reports. 1999
    // entries were accepted before the stop, and none after it.
    EXPECT_EQ(gemeldet[0].second, 2501u);
    EXPECT_LT(gemeldet[0].first, gemeldet[1].first);
    EXPECT_EQ(h.liste.Anzahl(), 1999u);

    // A callback that always returns true reads all 2500 lines; lesen emptied the list first.
    h.o.fortschritt = [](std::size_t, std::size_t) { return true; };
    const auto ganz = h.lesen(text);
    EXPECT_FALSE(ganz.abgebrochen);
    EXPECT_EQ(h.liste.Anzahl(), 2500u);
}

// The list window's cells, its order and its printout, with VAT handling.
TEST(Import, ImportlisteZeilenOrdnungUndDruck) {
    // VAT is on here, so the amount column is headed "Brutto".
    Haushalt h;
    h.o.felder.datum = "Datum";
    h.o.felder.betrag = "Brutto";
    h.o.felder.konto2 = "Rubrik";
    h.o.felder.buchungstext = "Text";
    h.o.felder.belegnr = "Beleg";
    const auto r = h.lesen("Datum;Brutto;Rubrik;Text;Beleg\n05.02.2026;-19,00;BENZ;Tanken;B-7\n"
                           "01.02.2026;250,00;GEH;Lohn;\n");
    ASSERT_TRUE(r.erfolg);
    ASSERT_EQ(h.liste.Anzahl(), 2u);
    const JournalFormat f = JournalFormatVon(h.dm);
    const buchungstyp& tanken = h.liste[0].satz;
    const std::vector<std::string> koepfe = ImportlistenKoepfe(h.dm);
    // There is one header name per import column.
    ASSERT_EQ(koepfe.size(), static_cast<std::size_t>(kImportSpalten));
    EXPECT_EQ(koepfe[6], "Brutto");
    struct Fall {
        int spalte;
        const char* text;
    };
    // Column 0 is the import number, 1 the state "Neu", 2 the document number, 4 the date and 5
    // the text.
    for (const Fall& c :
         {Fall{0, "20001"}, Fall{1, "Neu"}, Fall{2, "B-7"}, Fall{4, "05.02.2026"}, Fall{5, "Tanken"}})
        EXPECT_EQ(ImportlistenText(h.dm, f, tanken, c.spalte), c.text) << c.spalte;
    // Column 6 counts as an amount column; column 5 does not.
    EXPECT_TRUE(ImportlistenBetrag(f, tanken, 6));
    EXPECT_FALSE(ImportlistenBetrag(f, tanken, 5));
    // Column 7 is shown only while VAT is active, and column 12 because the store has a cost
    // centre.
    EXPECT_TRUE(ImportspalteSichtbar(h.dm, 7));
    EXPECT_TRUE(ImportspalteSichtbar(h.dm, 12)) << "the file has a cost centre";
    h.dm.stammdaten.mwstaktiv = false;
    EXPECT_FALSE(ImportspalteSichtbar(h.dm, 7));
    EXPECT_EQ(ImportlistenKoepfe(h.dm)[6], "Betrag");
    // VAT is switched back on before sorting and printing.
    h.dm.stammdaten.mwstaktiv = true;

    // Sorting reorders these list positions in place.
    std::vector<std::uint32_t> reihe = {0, 1};
    // By date ascending, 01.02 comes before 05.02, so the second entry comes first. By number
    // descending, 20002 comes before 20001, which gives the same order.
    ImportlisteSortieren(h.dm, h.liste, reihe, 4, false);
    EXPECT_EQ(reihe, (std::vector<std::uint32_t>{1, 0})) << "by date";
    ImportlisteSortieren(h.dm, h.liste, reihe, 0, true);
    EXPECT_EQ(reihe, (std::vector<std::uint32_t>{1, 0})) << "by number, descending";

    // The printout follows the sorted order; its header has three lines, the first naming the main
    // columns.
    const TImportlistenDruck druck(h.dm, h.liste, reihe);
    const std::vector<std::string> k = druck.Koepfe();
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0], "Name|Art|fällig|Brutto|Konto1|Buchungstext");
}

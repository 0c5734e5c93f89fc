// Text export: header and field forms, CSV quoting, the three scopes, the file itself.

#include "testhilfen.h"

#include "basis/datum.h"
#include "bookings/zeitraeume.h"
#include "exchange/textexport.h"
#include "masterdata/konten_und_rubriken.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Splits text into lines at each CR LF and drops the terminators; a marks where the next line
// starts. Text that does not end in CR LF leaves a short of the end and fails the check, while
// empty text yields no lines and passes. Example: "a\r\nb\r\n" gives {"a", "b"}, with a ending at
// 6.
std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> r;
    std::size_t a = 0;
    for (std::size_t e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2)
        r.push_back(text.substr(a, e - a));
    EXPECT_EQ(a, text.size()) << "every line ends with CR LF";
    return r;
}

// Counts fields as one more than the number of separator occurrences, found without overlap.
// Quotes are not honoured, so a separator inside a quoted field counts too. Example: "a;b;;" with
// ";" gives 4.
std::size_t felder(const std::string& zeile, const std::string& trenner) {
    std::size_t n = 1;
    for (std::size_t p = 0; (p = zeile.find(trenner, p)) != std::string::npos; p += trenner.size())
        ++n;
    return n;
}

// Exports without a header and reads each line's leading number up to the first ';', so the result
// lists booking numbers in export order. This relies on the number being the first field and
// unquoted.
std::vector<std::int32_t> nummern(const Datenspeicher& dm, const abfragetyp& a) {
    std::vector<std::int32_t> r;
    for (const std::string& z : zeilen(ExportText(dm, a, false, ";")))
        r.push_back(std::stoi(z.substr(0, z.find(';'))));
    return r;
}

} // namespace

// Runs the same store through both layouts. With VAT active the amount becomes Brutto, Netto and
// MWStsatz, giving 14 columns; without it a single Betrag column gives 12.
TEST(Export, KopfUndZeilenMitUndOhneMwSt) {
    struct Fall {
        bool mwst;
        const char* kopf;
        const char* erste;
        std::size_t anzahl;
    };
    for (const Fall& f :
         {Fall{true,
               "Buchungsnummer;Typ;Datum;Brutto;Netto;MWStsatz;Währung;Konto 1;Konto "
               "2;Buchungstext;Belegnummer;"
               "Bemerkungen;Kostenstelle;storniert",
               "1;1;03.01.2026;45,90;38,57;19;EUR;Girokonto;Auto  \\  Benzin;Tanken Ärger über "
               "Preise;;;Fahrzeug;false",
               14},
          Fall{
              false,
              "Buchungsnummer;Typ;Datum;Betrag;Währung;Konto 1;Konto 2;Buchungstext;Belegnummer;Bemerkungen;"
              "Kostenstelle;storniert",
              "1;1;03.01.2026;45,90;EUR;Girokonto;Auto  \\  Benzin;Tanken Ärger über Preise;;;Fahrzeug;false",
              12}}) {
        Datenspeicher dm;
        KleinerBestand(dm);
        dm.stammdaten.mwstaktiv = f.mwst;
        // The third booking gets a rate with a fraction. With the header in z[0] it is row z[3],
        // where the rate must appear with a decimal comma as 16,5.
        dm.buchungen.Bearbeiten(2).daten.mwstsatz = 16.5;
        const auto z = zeilen(ExportText(dm, ExportAbfrage(), true, ";"));
        // The header plus the three bookings of KleinerBestand.
        ASSERT_EQ(z.size(), 4u);
        EXPECT_EQ(z[0], f.kopf);
        EXPECT_EQ(z[1], f.erste);
        // The header and every data row must have the same field count, which also shows that no
        // value in this data contains the separator.
        for (const auto& zeile : z)
            EXPECT_EQ(felder(zeile, ";"), f.anzahl) << zeile;
        EXPECT_EQ(z[2].substr(z[2].size() - 5), ";true") << "cancelled bookings are exported";
        if (f.mwst) {
            EXPECT_NE(z[3].find(";16,5;"), std::string::npos) << z[3];
        }
    }
}

// With zero decimal places the stored amount text is reformatted: "-12,5" must show as a value
// starting with -1 after the date, and text that cannot be read as a number exports as a value
// starting with 0. There is no header here, so z[0] is the first booking.
TEST(Export, DezimalstellenUndGespeicherteBetraege) {
    Datenspeicher dm;
    KleinerBestand(dm);
    dm.stammdaten.mwstaktiv = false;
    dm.stammdaten.dezimalstellen = 0;
    dm.buchungen.Bearbeiten(0).daten.brutto = "-12,5";
    dm.buchungen.Bearbeiten(1).daten.brutto = "unlesbar";
    const auto z = zeilen(ExportText(dm, ExportAbfrage(), false, ";"));
    EXPECT_EQ(z[0].substr(0, 17), "1;1;03.01.2026;-1");
    EXPECT_EQ(z[1].substr(0, 16), "2;0;28.01.2026;0");
}

TEST(Export, FelderMitTrennerAnfuehrungOderZeilenumbruchWerdenQuotiert) {
    Datenspeicher dm;
    KleinerBestand(dm);
    dm.stammdaten.mwstaktiv = false;
    dm.buchungen.Bearbeiten(0).daten.buchungstext = "Tanken; Auto";
    dm.buchungen.Bearbeiten(0).daten.bemerkung = "Zapfsäule \"3\"";
    // The CR LF inside the voucher number stays inside a quoted field, so zeilen splits this
    // record into two pieces: z[0] ends with the opening quote and A, and z[1] starts with B and
    // the closing quote.
    dm.buchungen.Bearbeiten(0).daten.belegnr = "A\r\nB";
    dm.buchungen.Bearbeiten(1).daten.buchungstext = "a,b";
    const auto z = zeilen(ExportText(dm, ExportAbfrage(), false, ";"));
    EXPECT_EQ(z[0], "1;1;03.01.2026;45,90;EUR;Girokonto;Auto  \\  Benzin;\"Tanken; Auto\";\"A");
    // Inner quotes are doubled: Zapfsäule "3" is written as "Zapfsäule ""3""", wrapped in quotes.
    EXPECT_EQ(z[1], "B\";\"Zapfsäule \"\"3\"\"\";Fahrzeug;false");
    EXPECT_NE(z[2].find(";a,b;"), std::string::npos) << "no quotes without need";

    // several characters, and none, are written between all fields as given
    const auto mehr = zeilen(ExportText(dm, ExportAbfrage(), true, "||"));
    // A two-character separator still yields the 12 header fields of the layout without VAT.
    EXPECT_EQ(felder(mehr[0], "||"), 12u);
    EXPECT_EQ(mehr[0].substr(0, 24), "Buchungsnummer||Typ||Dat");
    const auto ohne = zeilen(ExportText(dm, ExportAbfrage(), true, ""));
    EXPECT_EQ(ohne[0].substr(0, 21), "BuchungsnummerTypDatu");
    // With an empty separator, booking 3, its type 2 and its date 29.01.2026 run together.
    EXPECT_EQ(ohne.back().substr(0, 12), "3229.01.2026") << "no quoting without a separator";
}

// Adds bookings 4 to 11 and 12000, each dated the first of month i of 2025 (April to December).
// Odd i book to the savings account and even i to the current account, all against salary.
TEST(Export, UmfangAlleNummernErweitert) {
    Datenspeicher dm;
    KleinerBestand(dm);
    const auto giro = KontoNachPfad(dm, "GIRO");
    const auto spar = KontoNachPfad(dm, "SPAR");
    const auto autoNr = KontoNachPfad(dm, "AUTO");
    const auto gehalt = KontoNachPfad(dm, "GEH");
    // many bookings, the last beyond 9999
    for (int i = 4; i <= 12; ++i) {
        TBuchungObject b{NeueBuchung()};
        b.daten.nr = i == 12 ? 12000 : i;
        b.daten.datum = *DatumAusTagen(1, i, 2025);
        b.daten.typ = kEinnahme;
        b.daten.konto1 = i % 2 ? spar : giro;
        b.daten.konto2 = gehalt;
        b.daten.brutto = "1";
        dm.buchungen.Anfuegen(b);
    }
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(nummern(dm, ExportAbfrage()), (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12000}));
    // An upper bound of 0 leaves the range open above, so from 5 everything up to 12000 is
    // included. 0 as both bounds selects all twelve, and 2 to 4 includes both ends.
    EXPECT_EQ(nummern(dm, ExportAbfrageNummern(5, 0)), (V{5, 6, 7, 8, 9, 10, 11, 12000}));
    EXPECT_EQ(nummern(dm, ExportAbfrageNummern(0, 0)).size(), 12u);
    EXPECT_EQ(nummern(dm, ExportAbfrageNummern(2, 4)), (V{2, 3, 4}));
    // The default range runs from the lowest to the highest booking number present; an empty store
    // gives 0 to 0.
    EXPECT_EQ(ExportNummernVorgabe(dm), (std::pair<std::int32_t, std::int32_t>{1, 12000}));
    EXPECT_EQ(ExportNummernVorgabe(Datenspeicher{}), (std::pair<std::int32_t, std::int32_t>{0, 0}));

    MonatsDatenTyp alles;
    // The whole-period label selects every date, so only the account and category choices filter.
    alles.bezeichnung = kGesamterZeitraum;
    EXPECT_EQ(nummern(dm, ExportAbfrageErweitert(alles, kAlleSparkonten, kAlleRubriken)), (V{3, 5, 7, 9, 11}))
        << "either side";
    EXPECT_EQ(nummern(dm, ExportAbfrageErweitert(alles, spar, kAlleRubriken)), (V{3, 5, 7, 9, 11}));
    EXPECT_EQ(nummern(dm, ExportAbfrageErweitert(alles, kAlleKonten, autoNr)), (V{1}))
        << "sub-categories too";
    MonatsDatenTyp mai;
    mai.bezeichnung = "Mai 2025";
    mai.erstermonat = mai.letztermonat = 5;
    mai.jahr = 2025;
    // Months 5 to 5 of 2025 cover only booking 5, which the loop above dated 1 May 2025.
    EXPECT_EQ(nummern(dm, ExportAbfrageErweitert(mai, kAlleKonten, kAlleRubriken)), (V{5}));
}

TEST(Export, DateiInWindows1252OderUtf8) {
    TempOrdner tmp;
    Datenspeicher dm;
    KleinerBestand(dm);
    // Without a character-set argument the file is written in Windows-1252, as the byte searches
    // below expect.
    ASSERT_TRUE(ExportSchreiben(dm, tmp.datei("a.csv"), ExportAbfrage(), true, ";"));
    const std::string cp = LeseDatei(tmp.datei("a.csv"));
    EXPECT_NE(cp.find("W\xE4hrung"), std::string::npos);
    EXPECT_NE(cp.find("\x80 und \x84"
                      "Anf\xFChrung\x93"),
              std::string::npos);
    // In UTF-8 the file must equal ExportText byte for byte, header included.
    ASSERT_TRUE(ExportSchreiben(dm, tmp.datei("u.csv"), ExportAbfrage(), true, ";", Zeichensatz::Utf8));
    EXPECT_EQ(LeseDatei(tmp.datei("u.csv")), ExportText(dm, ExportAbfrage(), true, ";"));
    // A path inside a missing folder makes the write report failure.
    EXPECT_FALSE(ExportSchreiben(dm, tmp.datei("fehlt/a.csv"), ExportAbfrage(), true, ";"));
}

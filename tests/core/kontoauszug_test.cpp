// Bank statements: every bank layout of the fixtures, CAMT.053 and MT940 read to the right lines;
// broken and hostile files refused; duplicates, categories and texts of the import.

#include "basis/betrag.h"
#include "basis/datum.h"
#include "data/inidatei.h"
#include "exchange/kontoauszug.h"
#include "exchange/kontoauszug_import.h"
#include "exchange/textimport.h"
#include "masterdata/konten_und_rubriken.h"
#include "testhilfen.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

std::string fixture(const std::string& name) {
    return LeseDatei(std::string(KONTORIX_SOURCE_DIR) + "/tests/fixtures/kontoauszuege/" + name);
}

TDatum tag(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}
Betrag euro(std::int64_t cent) {
    return Betrag::AusEinheiten(cent * 1000);
}

/// The three booked lines every fixture holds, whatever the bank writes around them.
struct Erwartet {
    TDatum datum;
    Betrag betrag;
    const char* name;
    const char* zweck;
};
const Erwartet kStandard[] = {
    {tag(2, 1, 2025), euro(-4520), "Frischmarkt Sonnenberg", "Einkauf Filiale 0815"},
    {tag(3, 1, 2025), euro(234567), "Lindenhof Werkstätten GmbH", "Gehalt Januar 2025"},
    {tag(6, 1, 2025), euro(-85000), "Hausverwaltung Ahornweg", "Miete Januar Whg 3"},
};

bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

} // namespace

TEST(Kontoauszug, JedesBankformatGibtDieRichtigenUmsaetze) {
    struct Fall {
        const char* datei;
        Auszugsformat format;
        const char* bank; // recognised CSV layout
        std::size_t vorgemerkt;
        std::size_t hinweise; // balance and total lines the file has
        bool ohneName;        // the bank has no counterparty column
    };
    const Fall faelle[] = {
        {"sparkasse_camt.csv", Auszugsformat::Csv, "Sparkasse (CSV-CAMT)", 1, 0, false},
        {"sparkasse_mt940.csv", Auszugsformat::Csv, "Sparkasse (CSV-MT940)", 0, 0, false},
        {"volksbank_neu.csv", Auszugsformat::Csv, "Volksbank/Raiffeisenbank", 0, 0, false},
        {"volksbank_alt.csv", Auszugsformat::Csv, "Volksbank/Raiffeisenbank (alt)", 0, 2, false},
        {"dkb_neu.csv", Auszugsformat::Csv, "DKB", 1, 0, false},
        {"dkb_alt.csv", Auszugsformat::Csv, "DKB (alt)", 0, 0, false},
        {"ing.csv", Auszugsformat::Csv, "ING", 0, 0, false},
        {"comdirect.csv", Auszugsformat::Csv, "comdirect", 1, 1, false},
        {"commerzbank.csv", Auszugsformat::Csv, "Commerzbank", 0, 0, true},
        {"postbank.csv", Auszugsformat::Csv, "Postbank/Deutsche Bank", 0, 1, false},
        {"n26.csv", Auszugsformat::Csv, "N26", 0, 0, false},
        {"hibiscus.csv", Auszugsformat::Csv, "Hibiscus", 0, 0, false},
        {"camt053.xml", Auszugsformat::Camt053, "", 1, 0, false},
        {"mt940.sta", Auszugsformat::Mt940, "", 0, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const std::string bytes = fixture(f.datei);
        ASSERT_EQ(FormatErkennen(bytes), f.format);
        if (f.format == Auszugsformat::Csv) {
            const auto layout = CsvLayoutErkennen(bytes);
            ASSERT_TRUE(layout);
            EXPECT_EQ(layout->bank, f.bank);
        }
        const AuszugGelesen g = KontoauszugLesen(bytes);
        ASSERT_TRUE(g.ok()) << g.fehler;
        std::vector<Auszugszeile> gebucht;
        std::size_t vorgemerkt = 0;
        for (const Auszugszeile& z : g.auszug.zeilen) {
            if (z.vorgemerkt) {
                ++vorgemerkt;
                EXPECT_EQ(z.betrag, euro(-1299));
                EXPECT_EQ(z.datum, tag(7, 1, 2025));
            } else {
                gebucht.push_back(z);
            }
        }
        EXPECT_EQ(vorgemerkt, f.vorgemerkt);
        EXPECT_EQ(g.auszug.hinweise.size(), f.hinweise);
        std::sort(gebucht.begin(), gebucht.end(),
                  [](const auto& a, const auto& b) { return a.datum < b.datum; });
        ASSERT_EQ(gebucht.size(), std::size(kStandard));
        for (std::size_t i = 0; i < gebucht.size(); ++i) {
            const Auszugszeile& z = gebucht[i];
            const Erwartet& e = kStandard[i];
            EXPECT_EQ(z.datum, e.datum) << i;
            EXPECT_EQ(z.betrag, e.betrag) << i;
            EXPECT_TRUE(enthaelt(z.zweck, e.zweck)) << i << ": " << z.zweck;
            if (f.ohneName)
                EXPECT_TRUE(enthaelt(z.zweck, e.name)) << i << ": " << z.zweck;
            else
                EXPECT_EQ(z.gegenname, e.name) << i;
        }
    }
}

TEST(Kontoauszug, KodierungTrennzeichenUndZeilenenden) {
    EXPECT_EQ(CsvLayoutErkennen(fixture("volksbank_alt.csv"))->kodierung, Kodierung::Windows1252);
    EXPECT_EQ(CsvLayoutErkennen(fixture("ing.csv"))->kodierung, Kodierung::Iso88591);
    EXPECT_EQ(CsvLayoutErkennen(fixture("dkb_neu.csv"))->kodierung, Kodierung::Utf8Bom);
    EXPECT_EQ(CsvLayoutErkennen(fixture("n26.csv"))->kodierung, Kodierung::Utf8);
    EXPECT_EQ(CsvLayoutErkennen(fixture("n26.csv"))->trenner, ',');

    // tab separated, CR line ends, a quoted purpose with a separator, a quote and a line break inside
    const std::string tab =
        "Konto\tGirokonto\r\rDatum\tBetrag\tName\tVerwendungszweck\r"
        "01.02.2025\t-1.234,50\tWerkstatt Kolbe\t\"Rechnung\t12 \"\"Bremsen\"\"\nvorn\"\r";
    const auto l = CsvLayoutErkennen(tab);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->trenner, '\t');
    EXPECT_EQ(l->kopfzeile, 3u);
    const Kontoauszug a = CsvAuszugLesen(tab, *l);
    ASSERT_EQ(a.zeilen.size(), 1u);
    EXPECT_EQ(a.zeilen[0].betrag, euro(-123450));
    EXPECT_EQ(a.zeilen[0].zweck, "Rechnung 12 \"Bremsen\" vorn");

    std::string fehler;
    EXPECT_FALSE(CsvLayoutErkennen("Name;Wert\nA;1\n", &fehler));
    EXPECT_TRUE(enthaelt(fehler, "Kopfzeile")) << fehler;
}

TEST(Kontoauszug, BetraegeUndDatenWieBankenSieSchreiben) {
    const std::pair<const char*, std::int64_t> betraege[] = {{"-1.234,56", -123456},
                                                             {"1.234,56 €", 123456},
                                                             {"12,5", 1250},
                                                             {"-850", -85000},
                                                             {"2345.67", 234567},
                                                             {"1,234.56", 123456},
                                                             {"1.234", 123400},
                                                             {"+7,00 EUR", 700},
                                                             {"45,20-", -4520},
                                                             {"1.234.567,8", 123456780},
                                                             {"\xC2\xA0"
                                                              "3,10",
                                                              310}};
    for (const auto& [text, cent] : betraege)
        EXPECT_EQ(AuszugBetragLesen(text), euro(cent)) << text;
    for (const char* unlesbar : {"", "abc", "1,2,3x", "--5", "1e5", "999999999999,00", ","})
        EXPECT_FALSE(AuszugBetragLesen(unlesbar)) << unlesbar;

    EXPECT_EQ(AuszugDatumLesen("31.01.2024"), tag(31, 1, 2024));
    EXPECT_EQ(AuszugDatumLesen("31.01.24"), tag(31, 1, 2024));
    EXPECT_EQ(AuszugDatumLesen("2024-01-31T10:00:00+01:00"), tag(31, 1, 2024));
    for (const char* unlesbar : {"offen", "31.02.2024", "2024-13-01", "", "Kontostand vom 31.01.2024:"})
        EXPECT_FALSE(AuszugDatumLesen(unlesbar)) << unlesbar;
}

TEST(Kontoauszug, SaldenVorspannUndFusszeilenSindKeineBuchungen) {
    const AuszugGelesen vb = KontoauszugLesen(fixture("volksbank_alt.csv"));
    ASSERT_EQ(vb.auszug.hinweise.size(), 2u);
    EXPECT_TRUE(enthaelt(vb.auszug.hinweise[0].grund, "Saldo")) << vb.auszug.hinweise[0].grund;
    // the purpose over two lines of the file is one text
    EXPECT_EQ(vb.auszug.zeilen[0].zweck, "Lastschrift Einkauf Filiale 0815");

    const AuszugGelesen cd = KontoauszugLesen(fixture("comdirect.csv"));
    ASSERT_EQ(cd.auszug.hinweise.size(), 1u);
    EXPECT_EQ(cd.auszug.hinweise[0].zeile, 11u);

    // a row without a date and one with an unreadable amount are reported, not taken
    const std::string text =
        "Buchungstag;Betrag;Verwendungszweck\n;;Zwischensumme Januar\n01.01.2025;zehn;X\n"
        "02.01.2025;-3,00;Brot\n";
    const AuszugGelesen g = KontoauszugLesen(text);
    ASSERT_TRUE(g.ok());
    ASSERT_EQ(g.auszug.zeilen.size(), 1u);
    ASSERT_EQ(g.auszug.hinweise.size(), 2u);
    EXPECT_EQ(g.auszug.hinweise[0].zeile, 2u);
    EXPECT_TRUE(enthaelt(g.auszug.hinweise[1].grund, "\"zehn\"")) << g.auszug.hinweise[1].grund;
}

TEST(Kontoauszug, ZuordnungKorrigierenUndJeBankMerken) {
    const std::string bytes = fixture("sparkasse_camt.csv");
    CsvLayout l = *CsvLayoutErkennen(bytes);
    EXPECT_EQ(l.spalte(Spaltenfeld::Datum), 1);
    EXPECT_EQ(l.spalte(Spaltenfeld::Valuta), 2);
    // the user takes the purpose from the booking-text column as well and the counterparty's BIC as IBAN
    l.zweck = {3, 4};
    l.setzen(Spaltenfeld::Iban, 13);
    IniDatei ini;
    ZuordnungMerken(ini, l);
    EXPECT_TRUE(ini.Wert(kAuszugZuordnungAbschnitt, "Sparkasse (CSV-CAMT)"));

    CsvLayout neu = *CsvLayoutErkennen(bytes);
    ASSERT_TRUE(GemerkteZuordnungAnwenden(ini, neu));
    EXPECT_EQ(neu.zweck, (std::vector<int>{3, 4}));
    EXPECT_EQ(neu.spalte(Spaltenfeld::Iban), 13);
    const Kontoauszug a = CsvAuszugLesen(bytes, neu);
    EXPECT_EQ(a.zeilen.back().zweck, "FOLGELASTSCHRIFT Einkauf Filiale 0815");
    EXPECT_EQ(a.zeilen.back().gegeniban, "TESTDEFFXXX");

    // a remembered column the export no longer has leaves the detected mapping alone
    CsvLayout anders = neu;
    EXPECT_FALSE(LayoutZuordnungAnwenden(anders, "datum=Gibt es nicht|betrag=Betrag"));
    EXPECT_FALSE(LayoutZuordnungAnwenden(anders, "zweck=Verwendungszweck")); // no date, no amount
    EXPECT_EQ(anders.spalten, neu.spalten);
    // a header the program does not know is remembered by a fingerprint of its names
    const auto fremd = CsvLayoutErkennen("Datum;Betrag;Text\n01.01.2025;1;x\n");
    ASSERT_TRUE(fremd);
    EXPECT_TRUE(fremd->schluessel().starts_with("Kopf-")) << fremd->schluessel();
}

TEST(Kontoauszug, Mt940Einzelheiten) {
    const AuszugGelesen g = KontoauszugLesen(fixture("mt940.sta"));
    ASSERT_TRUE(g.ok()) << g.fehler;
    EXPECT_EQ(g.auszug.kontoIban, "12030000/1234567890");
    const Auszugszeile& z = g.auszug.zeilen[1];
    EXPECT_EQ(z.gegenname, "Lindenhof Werkstätten GmbH") << "name over ?32 and ?33";
    EXPECT_EQ(z.gegeniban, "DE85760501010011223344");
    EXPECT_EQ(z.referenz, "2025010300042");
    EXPECT_EQ(z.buchungsart, "GUTSCHR. UEBERWEISUNG");
    EXPECT_EQ(g.auszug.zeilen[0].zweck, "Einkauf Filiale 0815") << "the SEPA keys are no purpose";
    EXPECT_EQ(g.auszug.zeilen[0].sepaReferenzen, "MREF+M-4711");

    // SWIFT envelope, booking day in the new year, reversals, an unreadable line, unstructured details
    const std::string text =
        "{1:F01TESTDEFFAXXX0000000000}{2:I940TESTDEFFXXXXN}{4:\r\n:20:X\r\n:25:DE45120300001234567890\r\n"
        ":61:2412310102RC10,NMSCNONREF\r\n:86:Storno Kartenzahlung\r\nvom Vortag\r\n"
        ":61:241231RD5,5NMSC\r\n:61:24XX31C1,NMSC\r\n-}";
    const AuszugGelesen h = KontoauszugLesen(text);
    ASSERT_TRUE(h.ok()) << h.fehler;
    ASSERT_EQ(h.auszug.zeilen.size(), 2u);
    EXPECT_EQ(h.auszug.zeilen[0].datum, tag(2, 1, 2025));
    EXPECT_EQ(h.auszug.zeilen[0].valuta, tag(31, 12, 2024));
    EXPECT_EQ(h.auszug.zeilen[0].betrag, euro(-1000));
    EXPECT_EQ(h.auszug.zeilen[0].zweck, "Storno Kartenzahlung vom Vortag");
    EXPECT_EQ(h.auszug.zeilen[1].betrag, euro(550));
    ASSERT_EQ(h.auszug.hinweise.size(), 1u);
    EXPECT_EQ(h.auszug.hinweise[0].zeile, 8u);
}

TEST(Kontoauszug, Camt053SammlerVersionenUndStatus) {
    const AuszugGelesen g = KontoauszugLesen(fixture("camt053.xml"));
    ASSERT_TRUE(g.ok()) << g.fehler;
    EXPECT_EQ(g.auszug.kontoIban, "DE45120300001234567890");
    EXPECT_EQ(g.auszug.zeilen[1].zweck, "Gehalt Januar 2025") << "Ustrd parts joined";
    EXPECT_EQ(g.auszug.zeilen[0].referenz, "2025010200017");
    EXPECT_EQ(g.auszug.zeilen[0].waehrung, "EUR");

    // version 8: names below Pty, status as a code; a batch whose parts carry amounts is split
    const std::string v8 =
        "<?xml version='1.0'?><x:Document "
        "xmlns:x='urn:iso:std:iso:20022:tech:xsd:camt.053.001.08'><x:BkToCstmrStmt>"
        "<x:Stmt><x:Ntry><x:Amt "
        "Ccy='EUR'>30.00</x:Amt><x:CdtDbtInd>DBIT</x:CdtDbtInd><x:Sts><x:Cd>BOOK</x:Cd></x:Sts>"
        "<x:BookgDt><x:DtTm>2025-02-03T08:00:00</x:DtTm></x:BookgDt><x:AcctSvcrRef>S1</"
        "x:AcctSvcrRef><x:NtryDtls>"
        "<x:TxDtls><x:Amt Ccy='EUR'>10.00</x:Amt><x:RltdPties><x:Cdtr><x:Pty><x:Nm>Verein &amp; "
        "Co</x:Nm></x:Pty>"
        "</x:Cdtr></x:RltdPties></x:TxDtls><x:TxDtls><x:AmtDtls><x:TxAmt><x:Amt "
        "Ccy='EUR'>20.00</x:Amt></x:TxAmt>"
        "</x:AmtDtls><x:AddtlTxInf>Beitrag</x:AddtlTxInf></x:TxDtls></x:NtryDtls></x:Ntry>"
        "<x:Ntry><x:Amt>1.00</x:Amt><x:CdtDbtInd>CRDT</x:CdtDbtInd><x:Sts><x:Cd>INFO</x:Cd></x:Sts></x:Ntry>"
        "</x:Stmt></x:BkToCstmrStmt></x:Document>";
    const AuszugGelesen h = KontoauszugLesen(v8);
    ASSERT_TRUE(h.ok()) << h.fehler;
    ASSERT_EQ(h.auszug.zeilen.size(), 2u);
    EXPECT_EQ(h.auszug.zeilen[0].betrag, euro(-1000));
    EXPECT_EQ(h.auszug.zeilen[0].gegenname, "Verein & Co");
    EXPECT_EQ(h.auszug.zeilen[0].referenz, "S1/1");
    EXPECT_EQ(h.auszug.zeilen[1].betrag, euro(-2000));
    EXPECT_EQ(h.auszug.zeilen[1].zweck, "Beitrag");
    EXPECT_EQ(h.auszug.zeilen[1].datum, tag(3, 2, 2025));
    EXPECT_EQ(h.auszug.hinweise.size(), 1u) << "INFO entries are no bookings";
}

TEST(Kontoauszug, KaputteUndFeindlicheXmlDateienWerdenAbgelehnt) {
    const std::string kopf = "<Document><BkToCstmrStmt>";
    std::string tief = kopf;
    for (int i = 0; i < 5000; ++i)
        tief += "<a>";
    const std::string faelle[] = {
        // an entity that would read a local file, and one that would multiply itself
        "<?xml version='1.0'?><!DOCTYPE d [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><Document "
        "camt.053>&x;</Document>",
        "<?xml version='1.0'?><!DOCTYPE d [<!ENTITY a 'aaaa'><!ENTITY b '&a;&a;&a;'>]><d>&b;</d><!-- "
        "camt.053 -->",
        kopf + "<Stmt>&unbekannt;</Stmt></BkToCstmrStmt></Document>",
        kopf + "<Stmt></Ntry></BkToCstmrStmt></Document>",
        kopf + "<Stmt>",
        tief,
        "<Document xmlns='camt.053'><Andere/></Document>",
        "<Document camt.053 attr=unquoted/>",
        kopf + "<Stmt>&#0;&#xD800;</Stmt></BkToCstmrStmt></Document>",
    };
    for (const std::string& f : faelle) {
        const AuszugGelesen g = Camt053Lesen(f);
        EXPECT_FALSE(g.ok()) << f.substr(0, 80);
        EXPECT_TRUE(g.auszug.zeilen.empty());
    }
}

namespace {

/// A household with a current account, categories and the day fixed after the fixtures' month.
struct Haushalt {
    Haushalt() {
        HeuteFestlegen(tag(15, 1, 2025));
        KleinerBestand(dm);
        dm.stammdaten.mwstaktiv = false;
        giro = KontoNachPfad(dm, "GIRO");
        spar = KontoNachPfad(dm, "SPAR");
        gehalt = KontoNachPfad(dm, "GEH");
        lebm = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Lebensmittel", "LEBM");
        miete = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Miete", "MIETE");
        sonst = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Sonstiges", "SONST");
        o.konto = giro;
    }
    ~Haushalt() { HeuteFestlegen(std::nullopt); }
    Haushalt(const Haushalt&) = delete;
    Haushalt& operator=(const Haushalt&) = delete;

    std::vector<AuszugPosten> vorbereiten(const std::string& bytes) {
        const AuszugGelesen g = KontoauszugLesen(bytes);
        EXPECT_TRUE(g.ok()) << g.fehler;
        return AuszugVorbereiten(dm, g.auszug, o);
    }
    std::size_t buchen(const std::vector<AuszugPosten>& p) {
        Antworten fragen;
        const AuszugGebucht g = AuszugBuchen(dm, fragen, p);
        EXPECT_TRUE(g.abgelehnt.empty());
        return g.buchungen + g.terminbuchungen;
    }

    Datenspeicher dm;
    AuszugOptionen o;
    std::int32_t giro = 0, spar = 0, gehalt = 0, lebm = 0, miete = 0, sonst = 0;
};

std::size_t zaehle(const std::vector<AuszugPosten>& p, Postenstatus s) {
    return static_cast<std::size_t>(
        std::count_if(p.begin(), p.end(), [&](const auto& x) { return x.status == s; }));
}

/// A statement in a plain CSV layout of the given lines (date; amount; name; purpose).
std::string auszug(std::initializer_list<const char*> zeilen) {
    std::string t = "Buchungstag;Betrag;Name;Verwendungszweck\n";
    for (const char* z : zeilen)
        t += std::string(z) + "\n";
    return t;
}

} // namespace

TEST(AuszugImport, DerselbeUndUeberlappendeAuszuegeBuchenJedeZeileEinmal) {
    for (const char* datei : {"camt053.xml", "mt940.sta", "volksbank_alt.csv", "dkb_neu.csv"}) {
        SCOPED_TRACE(datei);
        Haushalt h;
        h.o.ersatzRubriken = true;
        h.o.einnahmeRubrik = h.gehalt;
        h.o.ausgabeRubrik = h.sonst;
        const std::size_t vorher = h.dm.buchungen.Anzahl();
        EXPECT_EQ(h.buchen(h.vorbereiten(fixture(datei))), 3u);
        EXPECT_EQ(h.dm.buchungen.Anzahl(), vorher + 3);
        const auto zweimal = h.vorbereiten(fixture(datei));
        EXPECT_EQ(zaehle(zweimal, Postenstatus::Doppelt), 3u);
        EXPECT_EQ(h.buchen(zweimal), 0u);
        const auto doppelt = std::find_if(zweimal.begin(), zweimal.end(), [](const AuszugPosten& p) {
            return p.status == Postenstatus::Doppelt;
        });
        ASSERT_NE(doppelt, zweimal.end());
        EXPECT_TRUE(enthaelt(doppelt->grund, "bereits gebucht (Buchung Nr.")) << doppelt->grund;
    }

    // Two overlapping statements, the second with two equal coffees on one day: each line once.
    Haushalt h;
    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.sonst;
    EXPECT_EQ(h.buchen(h.vorbereiten(
                  auszug({"02.01.2025;-3,20;Café Kranz;Kaffee", "03.01.2025;-9,99;Kino Lux;Karte"}))),
              2u);
    const auto zweiter =
        h.vorbereiten(auszug({"03.01.2025;-9,99;Kino Lux;Karte", "04.01.2025;-3,20;Café Kranz;Kaffee",
                              "04.01.2025;-3,20;Café Kranz;Kaffee"}));
    EXPECT_EQ(zaehle(zweiter, Postenstatus::Doppelt), 1u);
    EXPECT_EQ(h.buchen(zweiter), 2u);
    const auto dritter =
        h.vorbereiten(auszug({"04.01.2025;-3,20;Café Kranz;Kaffee", "04.01.2025;-3,20;Café Kranz;Kaffee",
                              "04.01.2025;-3,20;Café Kranz;Kaffee"}));
    EXPECT_EQ(zaehle(dritter, Postenstatus::Doppelt), 2u) << "a third coffee is new";
    // same day and amount, but another purpose: a different payment
    EXPECT_EQ(zaehle(h.vorbereiten(auszug({"03.01.2025;-9,99;Kino Lux;Popcorn"})), Postenstatus::Doppelt),
              0u);
    // the same line on another account is no duplicate either
    h.o.konto = h.spar;
    EXPECT_EQ(zaehle(h.vorbereiten(auszug({"03.01.2025;-9,99;Kino Lux;Karte"})), Postenstatus::Doppelt), 0u);
}

TEST(AuszugImport, BankreferenzErkenntAuchGeaenderteTexte) {
    Haushalt h;
    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.sonst;
    h.buchen(h.vorbereiten(fixture("camt053.xml")));
    // the user shortened the texts of the posted bookings; the bank's reference still finds them
    for (std::size_t i = 0; i < h.dm.buchungen.Anzahl(); ++i)
        if (!h.dm.buchungen[i].daten.belegnr.empty()) h.dm.buchungen.Bearbeiten(i).daten.bemerkung = "";
    EXPECT_EQ(zaehle(h.vorbereiten(fixture("camt053.xml")), Postenstatus::Doppelt), 3u);
}

TEST(AuszugImport, GegenparteiVornDerGanzeZweckBleibt) {
    Haushalt h;
    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.sonst;
    const std::string lang(400, 'z');
    const auto p = h.vorbereiten(auszug({("05.01.2025;-1,00;Stadtwerke Musterau;Abschlag " + lang).c_str(),
                                         ("05.01.2025;-2,00;;Gebühr " + lang).c_str()}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].satz.buchungstext, "Stadtwerke Musterau");
    EXPECT_EQ(p[0].satz.bemerkung, "Abschlag " + lang);
    EXPECT_EQ(p[1].satz.buchungstext, "Gebühr " + lang);
    EXPECT_EQ(p[1].satz.bemerkung, "");
    EXPECT_EQ(p[0].satz.typ, kAusgabe);
    EXPECT_EQ(p[0].satz.brutto, "1");
    EXPECT_EQ(p[0].satz.konto1, h.giro);
    EXPECT_EQ(p[0].satz.datum, tag(5, 1, 2025));
}

TEST(AuszugImport, RubrikenAusFruehererBuchungRegelnUndErsatz) {
    Haushalt h;
    // two earlier bookings with the market: the more recent one decides
    BuchungEintragen(h.dm, *h.dm.NeueBuchungsNr(), tag(1, 11, 2024), kAusgabe, h.giro, h.sonst, "10",
                     "Frischmarkt Sonnenberg");
    BuchungEintragen(h.dm, *h.dm.NeueBuchungsNr(), tag(1, 12, 2024), kAusgabe, h.giro, h.lebm, "12",
                     "FRISCHMARKT  Sonnenberg");
    // a standing transfer to the savings account proposes that account
    BuchungEintragen(h.dm, *h.dm.NeueBuchungsNr(), tag(1, 12, 2024), kUmbuchung, h.giro, h.spar, "100",
                     "Sparplan");
    IniDatei ini;
    KategorieregelnSchreiben(ini, {{"miete", "MIETE"}, {"Gehalt", "GEH"}, {"kaputt", "GIBTSNICHT"}});
    h.o.regeln = KategorieregelnLesen(ini);
    ASSERT_EQ(h.o.regeln.size(), 3u);

    const auto p = h.vorbereiten(
        auszug({"02.01.2025;-45,20;Frischmarkt Sonnenberg;Einkauf",
                "03.01.2025;12,00;Frischmarkt Sonnenberg;Erstattung Pfand",
                "04.01.2025;-850,00;Hausverwaltung;Miete Januar", "05.01.2025;-100,00;Sparplan;Dauerauftrag",
                "06.01.2025;-5,00;Kiosk;Zeitung kaputt"}));
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].satz.konto2, h.lebm);
    EXPECT_EQ(p[0].quelle, Rubrikquelle::FruehereBuchung);
    EXPECT_EQ(p[0].satz.brutto, "45,2");
    // money back from the market is a credit: its expense category is of the other side and
    // proposes nothing, so the user chooses
    EXPECT_EQ(p[1].status, Postenstatus::OhneRubrik);
    EXPECT_EQ(p[1].satz.konto2, 0);
    EXPECT_EQ(p[1].satz.typ, kEinnahme);
    EXPECT_EQ(p[2].satz.konto2, h.miete);
    EXPECT_EQ(p[2].quelle, Rubrikquelle::Regel);
    EXPECT_EQ(p[3].satz.typ, kUmbuchung);
    EXPECT_EQ(p[3].satz.konto1, h.giro);
    EXPECT_EQ(p[3].satz.konto2, h.spar);
    EXPECT_EQ(p[3].satz.brutto, "100");
    // a rule naming no category is passed over; nothing else decides: the user has to choose
    EXPECT_EQ(p[4].status, Postenstatus::OhneRubrik);
    EXPECT_EQ(p[4].satz.konto2, 0);

    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.sonst;
    const auto q =
        h.vorbereiten(auszug({"06.01.2025;-5,00;Kiosk;Zeitung", "07.01.2025;5,00;Kiosk;Zeitung zurück"}));
    EXPECT_EQ(q[0].satz.konto2, h.sonst);
    EXPECT_EQ(q[0].quelle, Rubrikquelle::Ersatz);
    EXPECT_EQ(q[1].satz.konto2, h.gehalt);
    EXPECT_EQ(q[1].satz.typ, kEinnahme);
    EXPECT_EQ(q[1].status, Postenstatus::Neu);
}

// What the user picks for a line is held to the line's side: the kind of the category and the
// direction the money takes on the statement's account.
TEST(AuszugImport, ZuordnungFolgtDemVorzeichen) {
    Haushalt h;
    const Betrag lastschrift = *BetragLesen("-12,40"), gutschrift = *BetragLesen("20");
    struct Fall {
        Betrag zeile;
        std::int32_t rubrik;
        bool umgedreht;     // a transfer whose accounts the user swapped
        const char* fehler; // part of the message, or nullptr when it may be posted
    };
    const std::vector<Fall> faelle = {
        {lastschrift, h.lebm, false, nullptr},
        {lastschrift, h.gehalt, false, "nicht als Einnahme"},
        {lastschrift, h.spar, false, nullptr},
        {lastschrift, h.spar, true, "erhöht aber den Kontostand"},
        {gutschrift, h.gehalt, false, nullptr},
        {gutschrift, h.lebm, false, "nicht als Ausgabe"},
        {gutschrift, h.spar, false, nullptr},
        {gutschrift, h.spar, true, "verringert aber den Kontostand"},
        {lastschrift, 0, false, "hat noch keine Rubrik"},
    };
    for (const Fall& f : faelle) {
        AuszugPosten p;
        p.zeile.betrag = f.zeile;
        p.zeile.datum = tag(2, 1, 2025);
        PostenRubrikSetzen(h.dm, p, h.giro, f.rubrik);
        if (f.umgedreht) std::swap(p.satz.konto1, p.satz.konto2);
        const std::string grund = AuszugszuordnungPruefen(h.dm, p.satz, h.giro, f.zeile);
        SCOPED_TRACE(AuszugsseiteText(h.dm, f.zeile) + " -> " + std::to_string(f.rubrik));
        if (!f.fehler) {
            EXPECT_EQ(grund, "");
        } else {
            EXPECT_NE(grund.find(f.fehler), std::string::npos) << grund;
        }
        if (f.rubrik != 0 && !f.umgedreht) {
            EXPECT_EQ(BuchungsartErlaubt(f.zeile, p.satz.typ), f.fehler == nullptr);
        }
    }
    EXPECT_EQ(AuszugsseiteText(h.dm, lastschrift), "Lastschrift -12,40 EUR");
    EXPECT_EQ(AuszugsseiteText(h.dm, *BetragLesen("2345,67")), "Gutschrift 2.345,67 EUR");
}

TEST(AuszugImport, VorgemerkteNurAufWunschUndKontoNachIban) {
    Haushalt h;
    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.sonst;
    const auto ohne = h.vorbereiten(fixture("dkb_neu.csv"));
    EXPECT_EQ(zaehle(ohne, Postenstatus::Vorgemerkt), 1u);
    EXPECT_EQ(zaehle(ohne, Postenstatus::Neu), 3u);
    h.o.vorgemerkte = true;
    EXPECT_EQ(zaehle(h.vorbereiten(fixture("dkb_neu.csv")), Postenstatus::Neu), 4u);

    EXPECT_EQ(KontoNachIban(h.dm, "DE45120300001234567890"), 0);
    h.dm.konten.Bearbeiten(static_cast<std::size_t>(KontoIndex(h.dm, h.giro))).daten.kontonr =
        "DE45 1203 0000 1234 5678 90";
    EXPECT_EQ(KontoNachIban(h.dm, "DE45120300001234567890"), h.giro);
    h.dm.konten.Bearbeiten(static_cast<std::size_t>(KontoIndex(h.dm, h.giro))).daten.kontonr = "1234567890";
    EXPECT_EQ(KontoNachIban(h.dm, "12030000/1234567890"), h.giro);
}

TEST(AuszugImport, FortschrittMeldetUndHaeltAn) {
    Haushalt h;
    std::string t = "Buchungstag;Betrag;Name;Verwendungszweck\n";
    for (int i = 0; i < 1200; ++i)
        t += "02.01.2025;-3,20;Café Kranz;Kaffee " + std::to_string(i) + "\n";
    std::vector<std::size_t> gemeldet;
    h.o.fortschritt = [&](std::size_t fertig, std::size_t gesamt) {
        EXPECT_EQ(gesamt, 1200u);
        gemeldet.push_back(fertig);
        return true;
    };
    EXPECT_EQ(h.vorbereiten(t).size(), 1200u);
    EXPECT_EQ(gemeldet, (std::vector<std::size_t>{0, 512, 1024}));
    // stopped on the second report: nothing is left to post
    h.o.fortschritt = [](std::size_t fertig, std::size_t) { return fertig == 0; };
    EXPECT_TRUE(h.vorbereiten(t).empty());
}

// Every format into a file with VAT: the rate of the proposal is read from a text the category
// lookup returns by value, which a view must not outlive (the address sanitizer watches this).
TEST(AuszugImport, JedesFormatInEineDateiMitMehrwertsteuer) {
    for (const char* datei : {"camt053.xml", "mt940.sta", "dkb_neu.csv", "sparkasse_camt.csv"}) {
        SCOPED_TRACE(datei);
        Haushalt h;
        h.dm.stammdaten.mwstaktiv = true;
        ASSERT_FALSE(h.dm.mwstsaetze.Leer());
        const Betrag satz = *BetragLesen(h.dm.mwstsaetze[0].daten.satz, true);
        ASSERT_FALSE(satz.null());
        h.o.ersatzRubriken = true;
        h.o.einnahmeRubrik = h.gehalt;
        h.o.ausgabeRubrik = h.sonst;
        const auto p = h.vorbereiten(fixture(datei));
        ASSERT_EQ(zaehle(p, Postenstatus::Neu), 3u);
        for (const AuszugPosten& x : p) {
            if (x.status != Postenstatus::Neu) continue;
            EXPECT_EQ(x.satz.mwstsatz, static_cast<double>(satz.einheiten()) / Betrag::kProEinheit)
                << x.satz.buchungstext.str();
            EXPECT_NE(x.satz.netto, x.satz.brutto) << "net below gross";
        }
        EXPECT_EQ(h.buchen(p), 3u);
    }
}

// One reader for every amount a person or a bank wrote: the bank's CSV and the text import read the
// same texts the same way, and what is not unambiguous is refused with its line, never guessed.
TEST(Kontoauszug, BetraegeEindeutigOderMitGrundAbgelehnt) {
    struct Fall {
        const char* text;
        std::optional<std::int64_t> cent; // nothing: refused
        const char* grund;                // part of the reason
    };
    const Fall faelle[] = {
        {"0,005", std::nullopt, "mehr als zwei Nachkommastellen"},
        {"-0,015", std::nullopt, "mehr als zwei Nachkommastellen"},
        {"0,015", std::nullopt, "mehr als zwei Nachkommastellen"}, // never rounded to 0,02
        {"1.234,567", std::nullopt, "mehr als zwei Nachkommastellen"},
        {"1..2", std::nullopt, "nicht lesbar"},
        {"+-5", std::nullopt, "nicht lesbar"},
        {"-5-", std::nullopt, "nicht lesbar"},
        {"1e4", std::nullopt, "nicht lesbar"},
        {"1EUR2", std::nullopt, "nicht lesbar"},
        {"1.23.456", std::nullopt, "nicht lesbar"},
        {"1,500", std::nullopt, "nicht eindeutig"},
        {"1000000000", std::nullopt, "außerhalb"},
        {"1.500", 150000, ""}, // a full stop before three digits groups thousands, as banks write it
        {"1.5", 150, ""},
        {"12,3400", 1234, ""}, // zeros beyond the cents change nothing
        {"1,234.56", 123456, ""},
        {"EUR 12,50", 1250, ""},
        {"45,20-", -4520, ""},
        {"-0,00", 0, ""}, // read; a zero is then no booking
    };
    Haushalt h;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const ImportBetrag b = ImportBetragLesen(f.text);
        EXPECT_EQ(AuszugBetragLesen(f.text), b.betrag);
        if (f.cent) {
            EXPECT_EQ(b.betrag, euro(*f.cent));
        } else {
            EXPECT_FALSE(b.betrag);
            EXPECT_TRUE(enthaelt(b.grund, f.grund)) << b.grund;
        }
        const bool gebucht = f.cent && *f.cent != 0;
        const std::string zeile = std::string("02.01.2025;") + f.text + ";Kiosk;Zeitung";

        // the bank's CSV: a refused line is no booking, and the note names its line and the reason
        const AuszugGelesen g = KontoauszugLesen(auszug({zeile.c_str()}));
        ASSERT_TRUE(g.ok()) << g.fehler;
        ASSERT_EQ(g.auszug.zeilen.size(), gebucht ? 1u : 0u);
        if (gebucht) {
            EXPECT_EQ(g.auszug.zeilen[0].betrag, euro(*f.cent));
        } else {
            ASSERT_EQ(g.auszug.hinweise.size(), 1u);
            EXPECT_EQ(g.auszug.hinweise[0].zeile, 2u);
            EXPECT_TRUE(enthaelt(g.auszug.hinweise[0].grund, f.cent ? "Betrag ist 0" : f.grund))
                << g.auszug.hinweise[0].grund;
        }

        // the text import with a mapping: the same amount, or the line refused with the same reason
        ImportOptionen o;
        o.felder.datum = "Buchungstag";
        o.felder.betrag = "Betrag";
        o.felder.buchungstext = "Name";
        o.bearbeiten = false;
        o.ersatzRubriken = true;
        o.einnahmeRubrik = h.gehalt;
        o.ausgabeRubrik = h.sonst;
        o.vorgabeKonto1 = h.giro;
        o.negativAusgaben = false;
        ImportListe liste;
        const ImportErgebnis r = ImportLesenAusSpeicher(h.dm, auszug({zeile.c_str()}), o, liste);
        ASSERT_EQ(liste.Anzahl(), gebucht ? 1u : 0u);
        if (gebucht) {
            EXPECT_EQ(*BetragLesen(liste[0].satz.brutto), euro(*f.cent));
        } else {
            ASSERT_EQ(r.verworfen.size(), 1u);
            EXPECT_EQ(r.verworfen[0].zeile, 2u);
            EXPECT_TRUE(enthaelt(r.verworfen[0].grund, f.cent ? "Betrag ist 0" : f.grund))
                << r.verworfen[0].grund;
        }
    }
}

namespace {

/// A CAMT.053 document of the given entries, in the namespace of `version` under the root `wurzel`.
std::string camt(const std::string& eintraege,
                 const std::string& ns = "urn:iso:std:iso:20022:tech:xsd:camt.053.001.02",
                 const std::string& wurzel = "Document") {
    return "<?xml version='1.0'?><" + wurzel + " xmlns='" + ns +
           "'><BkToCstmrStmt><Stmt><Acct><Id><IBAN>DE45</IBAN></Id>" + "<Ccy>EUR</Ccy></Acct>" + eintraege +
           "</Stmt></BkToCstmrStmt></" + wurzel + ">";
}

std::string eintrag(const std::string& betrag, const std::string& richtung, const std::string& details = {}) {
    return "<Ntry>" + betrag + richtung + "<Sts>BOOK</Sts><BookgDt><Dt>2025-01-02</Dt></BookgDt>" +
           "<AddtlNtryInf>Kartenzahlung</AddtlNtryInf>" + details + "</Ntry>";
}

} // namespace

// CAMT.053 guesses nothing: an unknown direction, a foreign currency or a zero is no booking (and
// the note says why), a batch whose parts do not add up is posted as the bank booked it, and what is
// not a statement of a known version is refused as what it is.
TEST(Kontoauszug, Camt053OhneRatenRichtungWaehrungSammlerUndNamensraum) {
    const std::string eur = "<Amt Ccy='EUR'>12.50</Amt>";
    struct Fall {
        std::string ntry;
        std::optional<std::int64_t> cent; // nothing: no line
        const char* grund;                // part of the note
    };
    const Fall faelle[] = {
        {eintrag(eur, "<CdtDbtInd>DBIT</CdtDbtInd>"), -1250, ""},
        {eintrag(eur, "<CdtDbtInd>CRDT</CdtDbtInd>"), 1250, ""},
        {eintrag(eur, "<CdtDbtInd>dbit</CdtDbtInd>"), std::nullopt, "\"dbit\" ist weder DBIT noch CRDT"},
        {eintrag(eur, "<CdtDbtInd></CdtDbtInd>"), std::nullopt, "\"\" ist weder DBIT noch CRDT"},
        {eintrag(eur, ""), std::nullopt, "Soll/Haben-Kennzeichen fehlt"},
        {eintrag("<Amt Ccy='USD'>12.50</Amt>", "<CdtDbtInd>DBIT</CdtDbtInd>"), std::nullopt,
         "in USD, nicht in Euro"},
        {eintrag("<Amt Ccy='JPY'>1250</Amt>", "<CdtDbtInd>DBIT</CdtDbtInd>"), std::nullopt,
         "in JPY, nicht in Euro"},
        {eintrag("<Amt Ccy='EUR'>0.00</Amt>", "<CdtDbtInd>DBIT</CdtDbtInd>"), std::nullopt, "Betrag ist 0"},
        {eintrag("<Amt Ccy='EUR'>0.005</Amt>", "<CdtDbtInd>DBIT</CdtDbtInd>"), std::nullopt,
         "mehr als zwei Nachkommastellen"},
        {eintrag("<Amt Ccy='EUR'>1.500</Amt>", "<CdtDbtInd>CRDT</CdtDbtInd>"), 150,
         ""}, // ISO: one and a half
        // 30.00 of which the details say 10.00 + 25.00: the bank's 30.00, as one line, with a note
        {eintrag("<Amt Ccy='EUR'>30.00</Amt>", "<CdtDbtInd>DBIT</CdtDbtInd>",
                 "<NtryDtls><TxDtls><Amt Ccy='EUR'>10.00</Amt></TxDtls><TxDtls><Amt Ccy='EUR'>25.00</Amt>"
                 "</TxDtls></NtryDtls>"),
         -3000, "Einzelbeträge ergeben -35,00 statt -30,00"},
        // a part of unknown direction cannot be posted on its own either
        {eintrag("<Amt Ccy='EUR'>30.00</Amt>", "<CdtDbtInd>DBIT</CdtDbtInd>",
                 "<NtryDtls><TxDtls><Amt Ccy='EUR'>10.00</Amt><CdtDbtInd>soll</CdtDbtInd></TxDtls><TxDtls>"
                 "<Amt Ccy='EUR'>20.00</Amt></TxDtls></NtryDtls>"),
         -3000, "nicht jeder Einzelbetrag ist lesbar"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ntry);
        const AuszugGelesen g = KontoauszugLesen(camt(f.ntry));
        ASSERT_TRUE(g.ok()) << g.fehler;
        ASSERT_EQ(g.auszug.zeilen.size(), f.cent ? 1u : 0u);
        if (f.cent) {
            EXPECT_EQ(g.auszug.zeilen[0].betrag, euro(*f.cent));
        }
        if (*f.grund == '\0') {
            EXPECT_TRUE(g.auszug.hinweise.empty());
        } else {
            ASSERT_EQ(g.auszug.hinweise.size(), 1u);
            EXPECT_EQ(g.auszug.hinweise[0].zeile, 1u);
            EXPECT_TRUE(enthaelt(g.auszug.hinweise[0].grund, f.grund)) << g.auszug.hinweise[0].grund;
        }
    }

    const std::string gut = eintrag(eur, "<CdtDbtInd>DBIT</CdtDbtInd>");
    const std::string iso = "urn:iso:std:iso:20022:tech:xsd:";
    struct Dokumentfall {
        std::string text;
        const char* fehler; // empty: read
    };
    const Dokumentfall dokumente[] = {
        {camt(gut, iso + "camt.053.001.02"), ""},
        {camt(gut, iso + "camt.053.001.08"), ""},
        {camt(gut, iso + "camt.053.001.01"), "Version camt.053.001.01"},
        {camt(gut, iso + "camt.053.001.09"), "Version camt.053.001.09"},
        {camt(gut, iso + "camt.054.001.02"), "CAMT.054"},
        {camt(gut, iso + "camt.052.001.02"), "CAMT.052"},
        {camt(gut, "urn:example:camt.053"), "Namensraum \"urn:example:camt.053\""},
        {camt(gut, ""), "Namensraum \"\""},
        {camt(gut, iso + "camt.053.001.02", "Foo"), "Wurzelelement heißt <Foo>"},
        {"<?xml version='1.0'?><Foo><Bar/></Foo>", "Wurzelelement heißt <Foo>"},
        // a prefix names the namespace as well as a default one does
        {"<?xml version='1.0'?><c:Document xmlns:c='" + iso + "camt.053.001.04'><c:BkToCstmrStmt><c:Stmt>" +
             "</c:Stmt></c:BkToCstmrStmt></c:Document>",
         ""},
        {"<c:Document xmlns='" + iso + "camt.053.001.04' xmlns:c='urn:x'><c:BkToCstmrStmt/></c:Document>",
         "Namensraum \"urn:x\""},
    };
    for (const Dokumentfall& d : dokumente) {
        SCOPED_TRACE(d.text.substr(0, 120));
        const AuszugGelesen g = KontoauszugLesen(d.text);
        if (*d.fehler == '\0') {
            EXPECT_TRUE(g.ok()) << g.fehler;
        } else {
            EXPECT_FALSE(g.ok());
            EXPECT_TRUE(g.auszug.zeilen.empty());
            EXPECT_TRUE(enthaelt(g.fehler, d.fehler)) << g.fehler;
            EXPECT_TRUE(enthaelt(g.fehler, "camt.053.001.02 bis camt.053.001.08")) << g.fehler;
        }
    }
}

// MT940's own notation: an amount is digits and one comma, followed by the kind of transaction.
TEST(Kontoauszug, Mt940BetraegeUndFehlendesFeld20) {
    struct Fall {
        const char* zeile61;
        std::optional<std::int64_t> cent;
        const char* grund;
    };
    const Fall faelle[] = {
        {"250102C1e400NMSC", std::nullopt, "nicht lesbar"},
        {"250102C0,NMSC", std::nullopt, "Betrag ist 0"},
        {"250102D0,005NMSC", std::nullopt, "mehr als zwei Nachkommastellen"},
        {"250102C1,2,3NMSC", std::nullopt, "nicht lesbar"},
        {"250102C1,500NMSC", 150, ""}, // no thousands in MT940: one and a half
        {"250102D12,5NMSC", -1250, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile61);
        const AuszugGelesen g = KontoauszugLesen(std::string(":20:X\n:25:DE45\n:61:") + f.zeile61 + "\n-");
        ASSERT_TRUE(g.ok()) << g.fehler;
        ASSERT_EQ(g.auszug.zeilen.size(), f.cent ? 1u : 0u);
        if (f.cent) {
            EXPECT_EQ(g.auszug.zeilen[0].betrag, euro(*f.cent));
        } else {
            ASSERT_EQ(g.auszug.hinweise.size(), 1u);
            EXPECT_EQ(g.auszug.hinweise[0].zeile, 3u);
            EXPECT_TRUE(enthaelt(g.auszug.hinweise[0].grund, f.grund)) << g.auszug.hinweise[0].grund;
        }
    }
    // without ":20:" the file is still recognised as MT940 and refused for what it lacks
    for (const char* ohne20 : {":25:DE45\n:61:250102D12,5NMSC\n:86:Kaffee\n-",
                               ":25:DE45\r\n:28C:1/1\r\n:60F:C250101EUR1,00\r\n:62F:C250101EUR1,00\r\n"}) {
        SCOPED_TRACE(ohne20);
        EXPECT_EQ(FormatErkennen(ohne20), Auszugsformat::Mt940);
        const AuszugGelesen g = KontoauszugLesen(ohne20);
        EXPECT_FALSE(g.ok());
        EXPECT_TRUE(enthaelt(g.fehler, "MT940")) << g.fehler;
        EXPECT_TRUE(enthaelt(g.fehler, ":20:")) << g.fehler;
    }
}

// A stray quote, an endless purpose and an empty date: each line is dealt with on its own and the
// note says what happened; the lines behind are read.
TEST(Kontoauszug, KaputteCsvZeilenMitGrundUndOhneFolgen) {
    struct Fall {
        std::string text;
        std::size_t zeilen;  // lines read
        std::size_t hinweis; // the line of the note
        const char* grund;   // part of the note
    };
    const std::string kopf = "Buchungstag;Betrag;Name;Verwendungszweck\n";
    const Fall faelle[] = {
        // the quote never closes: the rest of the file would be one field
        {kopf + "02.01.2025;-3,20;\"Café Kranz;Kaffee\n03.01.2025;-9,99;Kino Lux;Karte\n"
                "04.01.2025;-1,00;Bäcker;Brot\n",
         2, 2, "Anführungszeichen ist nicht geschlossen"},
        // the quote closes at the next line's first quote, and everything behind shifts
        {kopf + "\"02.01.2025\";\"-3,20\";\"Café Kranz;Kaffee\n\"03.01.2025\";\"-9,99\";\"Kino "
                "Lux\";\"Karte\"\n"
                "\"04.01.2025\";\"-1,00\";\"Bäcker\";\"Brot\"\n",
         2, 2, "Anführungszeichen ist nicht geschlossen"},
        {kopf + "02.01.2025;-3,20;Café Kranz;" + std::string(1'000'000, 'x') +
             "\n03.01.2025;-9,99;Kino Lux;Karte\n",
         2, 2, "Verwendungszweck mit 1000000 Zeichen auf die ersten 2000 gekürzt"},
        {kopf + ";-3,20;Café Kranz;Kaffee\n03.01.2025;-9,99;Kino Lux;Karte\n", 1, 2, "kein Buchungstag"},
        {"Buchungstag;Betrag;Währung;Name\n02.01.2025;-3,20;USD;Café\n03.01.2025;-9,99;EUR;Kino\n", 1, 2,
         "in USD, nicht in Euro"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.substr(0, 90));
        const AuszugGelesen g = KontoauszugLesen(f.text);
        ASSERT_TRUE(g.ok()) << g.fehler;
        EXPECT_EQ(g.auszug.zeilen.size(), f.zeilen);
        ASSERT_EQ(g.auszug.hinweise.size(), 1u);
        EXPECT_EQ(g.auszug.hinweise[0].zeile, f.hinweis);
        EXPECT_TRUE(enthaelt(g.auszug.hinweise[0].grund, f.grund)) << g.auszug.hinweise[0].grund;
        for (const Auszugszeile& z : g.auszug.zeilen)
            EXPECT_LE(z.zweck.size(), kAuszugTextHoechstlaenge);
        if (!g.auszug.zeilen.empty()) {
            EXPECT_EQ(g.auszug.zeilen.back().betrag.negativ(), true);
        }
    }
}

// A long statement prepared line by line gives what the whole preparation gives, lines posted in
// between included: nothing posted counts as a duplicate of a later equal line.
TEST(AuszugImport, ZeilenweiseVorbereitetWieAufEinmal) {
    Haushalt h;
    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.sonst;
    const AuszugGelesen g =
        KontoauszugLesen(auszug({"02.01.2025;-3,20;Café Kranz;Kaffee", "02.01.2025;-3,20;Café Kranz;Kaffee",
                                 "03.01.2025;-9,99;Kino Lux;Karte"}));
    const auto ganz = AuszugVorbereiten(h.dm, g.auszug, h.o);
    AuszugVorbereitung v(h.dm, g.auszug, h.o);
    for (std::size_t i = 0; i < g.auszug.zeilen.size(); ++i) {
        const AuszugPosten p = v.Posten(i);
        EXPECT_EQ(p.status, ganz[i].status);
        EXPECT_TRUE(p.satz == ganz[i].satz);
        EXPECT_EQ(h.buchen({p}), 1u) << "posted before the next line is prepared";
    }
    EXPECT_EQ(zaehle(h.vorbereiten(
                         auszug({"02.01.2025;-3,20;Café Kranz;Kaffee", "02.01.2025;-3,20;Café Kranz;Kaffee",
                                 "03.01.2025;-9,99;Kino Lux;Karte"})),
                     Postenstatus::Doppelt),
              3u);
}

// The purpose without the SEPA keys, the references kept beside it; bookings imported earlier with
// the keys in their remark are still recognised. A reversal keeps the counterparty of the original.
TEST(AuszugImport, SepaSchluesselStornoUndWarumNichtsGebuchtWurde) {
    struct Fall {
        const char* text;
        const char* zweck;
        const char* referenzen;
    };
    const Fall faelle[] = {
        {"EREF+NOTPROVIDED MREF+M-4711 SVWZ+Einkauf Filiale 0815", "Einkauf Filiale 0815", "MREF+M-4711"},
        {"EREF+E-1 KREF+K-2 CRED+DE98ZZZ09999999999 SVWZ+Beitrag 2025 ABWA+Verein", "Beitrag 2025",
         "EREF+E-1 KREF+K-2 CRED+DE98ZZZ09999999999 ABWA+Verein"},
        {"Rechnung 4711 SVWZ+Rest", "Rechnung 4711 Rest", ""},
        {"Kauf 1+1 gratis", "Kauf 1+1 gratis", ""}, // no key: the text as it is
        {"SVWZ+", "", ""},
    };
    for (const Fall& f : faelle) {
        std::string refs = "alt";
        EXPECT_EQ(SepaZweck(f.text, &refs), f.zweck) << f.text;
        EXPECT_EQ(refs, f.referenzen) << f.text;
    }

    Haushalt h;
    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.sonst;
    // an earlier import left the keys in the remark
    BuchungEintragen(h.dm, *h.dm.NeueBuchungsNr(), tag(2, 1, 2025), kAusgabe, h.giro, h.sonst, "3,2",
                     "Café Kranz");
    h.dm.buchungen.Bearbeiten(h.dm.buchungen.Anzahl() - 1).daten.bemerkung = "EREF+E-7 SVWZ+Kaffee";
    const auto p = h.vorbereiten(auszug({"02.01.2025;-3,20;Café Kranz;EREF+E-7 SVWZ+Kaffee",
                                         "03.01.2025;-9,99;Kino Lux;EREF+E-8 SVWZ+Karte"}));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].status, Postenstatus::Doppelt);
    EXPECT_EQ(p[1].satz.bemerkung, "Karte");
    EXPECT_EQ(p[1].zeile.sepaReferenzen, "EREF+E-8");

    // a direct debit given back: money comes in, the counterparty is the creditor it went to
    const AuszugGelesen storno = KontoauszugLesen(camt(eintrag(
        "<Amt Ccy='EUR'>5.00</Amt>", "<CdtDbtInd>CRDT</CdtDbtInd><RvslInd>true</RvslInd>",
        "<NtryDtls><TxDtls><RltdPties><Cdtr><Nm>Stadtwerke</Nm></Cdtr><CdtrAcct><Id><IBAN>DE11</IBAN></Id>"
        "</CdtrAcct><Dbtr><Nm>Ich</Nm></Dbtr></RltdPties></TxDtls></NtryDtls>")));
    ASSERT_TRUE(storno.ok()) << storno.fehler;
    ASSERT_EQ(storno.auszug.zeilen.size(), 1u);
    EXPECT_EQ(storno.auszug.zeilen[0].betrag, euro(500));
    EXPECT_EQ(storno.auszug.zeilen[0].gegenname, "Stadtwerke");
    EXPECT_EQ(storno.auszug.zeilen[0].gegeniban, "DE11");

    // nothing posted: the sentence says why
    EXPECT_EQ(AuszugNichtUebernommenText(4, 0, 3, 1, 0),
              "Es wurden keine Buchungen importiert: 3 bereits gebucht, 1 vorgemerkt (von der Bank noch "
              "nicht gebucht).");
    EXPECT_EQ(AuszugNichtUebernommenText(0, 0, 0, 0, 0),
              "Es wurden keine Buchungen importiert: der Auszug enthält keine Umsätze.");
    EXPECT_EQ(AuszugNichtUebernommenText(5, 2, 3, 0, 0), "Nicht übernommen: 3 bereits gebucht.");
    EXPECT_EQ(AuszugNichtUebernommenText(2, 2, 0, 0, 0), "");
}

// The bank's texts are posted as the bank wrote them, text blocks switched on or not: "#D" in an
// IBAN is no date, and the statement coming again is recognised.
TEST(AuszugImport, BankTexteOhneTextbausteine) {
    Haushalt h;
    h.dm.einstellungen.textbaustein = true;
    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.sonst;
    const std::string text =
        auszug({"06.01.2025;-850,00;Hausverwaltung;Miete Kto/IBAN:#DE56200411119876543210 #M"});
    EXPECT_EQ(h.buchen(h.vorbereiten(text)), 1u);
    EXPECT_EQ(h.dm.buchungen[h.dm.buchungen.Anzahl() - 1].daten.bemerkung,
              "Miete Kto/IBAN:#DE56200411119876543210 #M");
    EXPECT_EQ(zaehle(h.vorbereiten(text), Postenstatus::Doppelt), 1u);
}

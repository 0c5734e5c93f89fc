// Bank statements: every bank layout of the fixtures, CAMT.053 and MT940 read to the right lines;
// broken and hostile files refused; duplicates, categories and texts of the import.

#include "basis/betrag.h"
#include "basis/datum.h"
#include "data/inidatei.h"
#include "exchange/kontoauszug.h"
#include "exchange/kontoauszug_import.h"
#include "masterdata/func_modul_konto.h"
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
    EXPECT_EQ(g.auszug.zeilen[0].zweck, "EREF+NOTPROVIDED MREF+M-4711 SVWZ+Einkauf Filiale 0815");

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

    DatModul dm;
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
    // money back from the market is a reversal on its expense category
    EXPECT_EQ(p[1].satz.konto2, h.lebm);
    EXPECT_EQ(p[1].satz.typ, kAusgabe);
    EXPECT_EQ(p[1].satz.brutto, "-12");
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

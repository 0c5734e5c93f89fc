// Assignment rules of the statement import (which line they take, in which order, what they refuse)
// and the comparison of the books with the statement's closing balance.

#include "basis/betrag.h"
#include "basis/datum.h"
#include "data/dokument.h"
#include "exchange/auszugsabgleich.h"
#include "exchange/kontoauszug.h"
#include "exchange/kontoauszug_import.h"
#include "exchange/zuordnungsregeln.h"
#include "masterdata/konten_und_rubriken.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Reads a bank statement sample stored under the source tree, whose root is fixed at build time
// through `KONTORIX_SOURCE_DIR`.
std::string fixture(const std::string& name) {
    return LeseDatei(std::string(KONTORIX_SOURCE_DIR) + "/tests/fixtures/kontoauszuege/" + name);
}

TDatum tag(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}

Betrag betrag(const char* text) {
    return *BetragLesen(text);
}

// A small household file with VAT turned off. Giro, savings and salary are looked up by their
// paths, and two expense categories are created for the rules to target. Imports post to the giro
// account by default. `heute` is declared before `dm`, so the fixed date 15.1.2025 is in force
// while the constructor fills the data.
struct Haushalt {
    Haushalt() {
        KleinerBestand(dm);
        dm.stammdaten.mwstaktiv = false;
        giro = KontoNachPfad(dm, "GIRO");
        spar = KontoNachPfad(dm, "SPAR");
        gehalt = KontoNachPfad(dm, "GEH");
        strom = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Strom", "STROM");
        lebm = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Lebensmittel", "LEBM");
        o.konto = giro;
    }
    // The fixture is used in place and never copied.
    Haushalt(const Haushalt&) = delete;
    Haushalt& operator=(const Haushalt&) = delete;

    // Only name, pattern and category are set; everything else keeps its default.
    zuordnungsregeltyp regel(const char* name, const char* muster, std::int32_t rubrik) const {
        zuordnungsregeltyp r;
        r.name = name;
        r.muster = muster;
        r.rubrik = rubrik;
        return r;
    }
    // An empty message means the rule was accepted. The ASSERT ends only this helper, not the test
    // calling it.
    void anfuegen(const zuordnungsregeltyp& r) { ASSERT_EQ(RegelAnfuegen(dm, r), ""); }
    // A parse error is reported, but preparation still runs on whatever was read, using the
    // options in `o`.
    std::vector<AuszugPosten> vorbereiten(const std::string& bytes) {
        const AuszugGelesen g = KontoauszugLesen(bytes);
        EXPECT_TRUE(g.ok()) << g.fehler;
        return AuszugVorbereiten(dm, g.auszug, o);
    }

    const HeuteFestgelegt heute{tag(15, 1, 2025)};
    Datenspeicher dm;
    AuszugOptionen o;
    std::int32_t giro = 0, spar = 0, gehalt = 0, strom = 0, lebm = 0;
};

// Every line is dated 2.1.2025. The amount is read with a comma as decimal mark, and a minus sign
// marks a debit.
Auszugszeile zeile(const char* betragText, const char* name, const char* zweck, const char* iban = "") {
    Auszugszeile z;
    z.datum = tag(2, 1, 2025);
    z.betrag = betrag(betragText);
    z.gegenname = name;
    z.zweck = zweck;
    z.gegeniban = iban;
    return z;
}

// Builds a semicolon-separated statement with a header row. Each given line is appended as one
// row.
std::string auszug(std::initializer_list<const char*> zeilen) {
    std::string t = "Buchungstag;Betrag;Name;Verwendungszweck\n";
    for (const char* z : zeilen)
        t += std::string(z) + "\n";
    return t;
}

} // namespace

// Which line a single rule takes: one table, one rule per case, checked with the rule alone.
TEST(Zuordnungsregeln, WelcheZeileEineRegelNimmt) {
    // Each case starts from an empty rule list and the base rule "stadtwerke strom" for the Strom
    // category. The case's lambda changes that rule, `RegelPruefen` must accept it, and only then
    // is the line matched with that rule alone.
    Haushalt h;
    struct Fall {
        const char* was;
        std::function<void(zuordnungsregeltyp&)> einstellen;
        Auszugszeile z;
        bool trifft;
    };
    const auto nichts = [](zuordnungsregeltyp&) {};
    const std::vector<Fall> faelle = {
        {"words in any order and case", nichts, zeile("-60,00", "STADTWERKE Musterau", "Strom Abschlag"),
         true},
        {"every word must occur", nichts, zeile("-60,00", "Stadtwerke Musterau", "Gas Abschlag"), false},
        {"umlauts fold too", [](auto& r) { r.muster = "bäckerei"; }, zeile("-3,00", "BÄCKEREI Korn", "Karte"),
         true},
        {"counterparty only", [](auto& r) { r.suchfeld = 1; }, zeile("-60,00", "Stadtwerke", "Strom"), false},
        {"purpose only",
         [](auto& r) {
             r.muster = "abschlag";
             r.suchfeld = 2;
         },
         zeile("-60,00", "Abschlag GmbH", "Strom"), false},
        {"regular expression, case ignored",
         [](auto& r) {
             // The match ignores case, so "Stadtwerke Musterau" fits although the pattern is in
             // lower case.
             r.muster = "^stadtwerke\\s+m.*u$";
             r.regulaer = true;
         },
         zeile("-60,00", "Stadtwerke Musterau", "x"), true},
        {"regular expression anchored per field",
         [](auto& r) {
             // With the search limited to the counterparty, the anchor applies to "Stadtwerke",
             // which does not begin with "Strom". The purpose is not searched.
             r.muster = "^Strom";
             r.regulaer = true;
             r.suchfeld = 1;
         },
         zeile("-60,00", "Stadtwerke", "Strom"), false},
        {"IBAN ignoring blanks and case",
         [](auto& r) {
             // An empty pattern is accepted when an IBAN is given. The blank pattern in the next
             // test is refused for lacking both.
             r.muster = "";
             r.iban = "de26 5001 0517 5566 7788 99";
         },
         zeile("-60,00", "Wer auch immer", "x", "DE26500105175566778899"), true},
        {"other IBAN", [](auto& r) { r.iban = "DE00123"; },
         zeile("-60,00", "Stadtwerke", "Strom", "DE26500105175566778899"), false},
        {"amount within the range (without sign)",
         [](auto& r) {
             // The bounds are compared with the amount without its sign, so -60,00 counts as 60
             // and lies inside 50 to 60,00.
             r.betragvon = "50";
             r.betragbis = "60,00";
         },
         zeile("-60,00", "Stadtwerke", "Strom"), true},
        {"amount above the range", [](auto& r) { r.betragbis = "59,99"; },
         zeile("-60,00", "Stadtwerke", "Strom"), false},
        {"amount below the range", [](auto& r) { r.betragvon = "60,01"; },
         zeile("-60,00", "Stadtwerke", "Strom"), false},
        {"debits only takes a debit", [](auto& r) { r.vorzeichen = -1; },
         zeile("-60,00", "Stadtwerke", "Strom"), true},
        // a refund is a credit: an expense category is of the other side, whatever the rule says
        {"an expense rule never takes a credit", nichts, zeile("12,00", "Stadtwerke", "Strom Erstattung"),
         false},
        {"switched off", [](auto& r) { r.aktiv = false; }, zeile("-60,00", "Stadtwerke", "Strom"), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        h.dm.zuordnungsregeln.Leeren();
        zuordnungsregeltyp r = h.regel("Strom", "stadtwerke strom", h.strom);
        f.einstellen(r);
        ASSERT_EQ(RegelPruefen(h.dm, r), "");
        h.dm.zuordnungsregeln.Anfuegen({r});
        const Regelwerk w(h.dm);
        // Only whether a rule matched is checked, not which one.
        EXPECT_EQ(w.Treffer(f.z).has_value(), f.trifft);
    }
}

// Each case breaks one field of an otherwise valid rule. The message must name the reason, and no
// rule may be stored.
TEST(Zuordnungsregeln, UngueltigeRegelnWerdenMitGrundAbgelehnt) {
    Haushalt h;
    struct Fall {
        std::function<void(zuordnungsregeltyp&)> einstellen;
        const char* meldung;
    };
    const std::vector<Fall> faelle = {
        {[](auto& r) {
             // An opening bracket without its closing bracket.
             r.muster = "(strom";
             r.regulaer = true;
         },
         "runde Klammern passen nicht zusammen"},
        {[](auto& r) {
             // A repetition with nothing before it to repeat.
             r.muster = "*strom";
             r.regulaer = true;
         },
         "ist ungültig"},
        {[](auto& r) { r.muster = std::string(201, 'a'); }, "länger als 200 Zeichen"},
        {[](auto& r) { r.muster = " "; }, "braucht einen Suchtext oder eine IBAN"},
        {[](auto& r) { r.betragvon = "zehn"; }, "kein Betrag ohne Vorzeichen"},
        {[](auto& r) { r.betragbis = "-5"; }, "kein Betrag ohne Vorzeichen"},
        {[](auto& r) {
             // A minimum of 80 above a maximum of 50 is refused even though both amounts are
             // valid.
             r.betragvon = "80";
             r.betragbis = "50";
         },
         "Mindestbetrag ist größer"},
        {[](auto& r) { r.rubrik = 0; }, "braucht eine Rubrik"},
        {[](auto& r) { r.vorzeichen = 1; }, "Ausgaberubrik passt nur zu Lastschriften"},
        {[](auto& r) { r.kstelle = 999999; }, "Kostenstelle gibt es nicht"},
        {[](auto& r) { r.buchungstext = "Strom \xE2\x9A\xA1"; },
         "Zeichen, die die Datei nicht speichern kann"},
    };
    for (const Fall& f : faelle) {
        zuordnungsregeltyp r = h.regel("Strom", "stadtwerke", h.strom);
        f.einstellen(r);
        const std::string m = RegelAnfuegen(h.dm, r);
        EXPECT_NE(m.find(f.meldung), std::string::npos) << f.meldung << " / " << m;
    }
    // Every case was refused, so the list is still empty.
    EXPECT_TRUE(h.dm.zuordnungsregeln.Leer());
}

// A long purpose and a pattern that backtracks much must neither crash nor hang.
TEST(Zuordnungsregeln, AufwendigerAusdruckAufLangemZweck) {
    Haushalt h;
    // On a long run of "a" with no "b", the nested alternatives offer exponentially many ways to
    // split the text. Both fields are filled to `kAuszugTextHoechstlaenge`, and the test only
    // requires a miss within normal test time.
    zuordnungsregeltyp r = h.regel("Back", "(a|aa)*b", h.lebm);
    r.regulaer = true;
    h.anfuegen(r);
    const Regelwerk w(h.dm);
    const Auszugszeile z = zeile("-1,00", std::string(kAuszugTextHoechstlaenge, 'a').c_str(),
                                 std::string(kAuszugTextHoechstlaenge, 'a').c_str());
    EXPECT_FALSE(w.Treffer(z).has_value());
}

// In the import: rules in the user's order before the history, the reason said in a few words,
// the rule's texts and cost centre taken, and what nothing covers is left for the user.
TEST(Zuordnungsregeln, ImportVorschlagMitGrund) {
    Haushalt h;
    // The history posts both the Stadtwerke text and Frischmarkt to Lebensmittel, so a rule must
    // outrank this history to send the Stadtwerke line to Strom.
    BuchungEintragen(h.dm, *h.dm.NeueBuchungsNr(), tag(3, 12, 2024), kAusgabe, h.giro, h.lebm, "30",
                     "Stadtwerke Musterau");
    BuchungEintragen(h.dm, *h.dm.NeueBuchungsNr(), tag(4, 12, 2024), kAusgabe, h.giro, h.lebm, "9",
                     "Frischmarkt");
    zuordnungsregeltyp strom = h.regel("Strom", "stadtwerke", h.strom);
    strom.buchungstext = "Stadtwerke (Strom)";
    strom.bemerkung = "Abschlag";
    strom.kstelle = h.dm.kostenstellen[0].daten.nr;
    // Both rules match the first line. Once "Strom" is moved to the front it wins, so the user's
    // order decides between rules.
    h.anfuegen(h.regel("Zuerst", "stadtwerke abschlag", h.lebm));
    h.anfuegen(strom);
    RegelVerschieben(h.dm, 1, 0); // the user's order: "Strom" first now

    const auto p =
        h.vorbereiten(auszug({"02.01.2025;-60,00;Stadtwerke Musterau;Abschlag Januar",
                              "03.01.2025;-12,00;Frischmarkt;Einkauf", "04.01.2025;-5,00;Kiosk;Zeitung"}));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].quelle, Rubrikquelle::Zuordnungsregel);
    EXPECT_EQ(p[0].herkunft, "Regel: Strom");
    EXPECT_EQ(p[0].regelNr, h.dm.zuordnungsregeln[0].daten.nr);
    EXPECT_EQ(p[0].satz.konto2, h.strom);
    EXPECT_EQ(p[0].satz.typ, kAusgabe);
    EXPECT_EQ(p[0].satz.buchungstext, "Stadtwerke (Strom)");
    EXPECT_EQ(p[0].satz.bemerkung, "Abschlag");
    EXPECT_EQ(p[0].satz.kstelle, h.dm.kostenstellen[0].daten.nr);
    // Frischmarkt has no rule, so the proposal comes from the booking of 4.12. The Kiosk line
    // matches neither a rule nor the history and is left without a category.
    EXPECT_EQ(p[1].herkunft, "wie 04.12. Frischmarkt");
    EXPECT_EQ(p[1].satz.konto2, h.lebm);
    EXPECT_EQ(p[2].herkunft, "keine");
    EXPECT_EQ(p[2].status, Postenstatus::OhneRubrik);

    // Posted with the rule's text, the line is known again; and so is a line posted before the rule
    // existed, under the bank's own text.
    Antworten fragen;
    // Only two postings are booked; the line without a category is not.
    EXPECT_EQ(AuszugBuchen(h.dm, fragen, p).buchungen, 2u);
    const auto nochmal = h.vorbereiten(auszug(
        {"02.01.2025;-60,00;Stadtwerke Musterau;Abschlag Januar", "03.01.2025;-12,00;Frischmarkt;Einkauf"}));
    EXPECT_EQ(nochmal[0].status, Postenstatus::Doppelt);
    EXPECT_EQ(nochmal[1].status, Postenstatus::Doppelt);
    zuordnungsregeltyp markt = h.regel("Markt", "frischmarkt", h.lebm);
    markt.buchungstext = "Supermarkt";
    h.anfuegen(markt);
    // The Frischmarkt line was booked from the history, before the Markt rule existed. It is still
    // recognised as a duplicate after the new rule would have given it the text "Supermarkt".
    EXPECT_EQ(h.vorbereiten(auszug({"03.01.2025;-12,00;Frischmarkt;Einkauf"}))[0].status,
              Postenstatus::Doppelt);
}

TEST(Zuordnungsregeln, RegelaenderungenSindSchritteDesDokuments) {
    Dokument dok;
    Datenspeicher& dm = dok.Daten();
    KleinerBestand(dm);
    // Rebuilding after filling the data makes the full data set the unchanged starting point, as
    // the final `Geaendert` check confirms.
    dok.Neuaufbau();
    const std::int32_t rubrik = KontoNachPfad(dm, "BENZ");
    zuordnungsregeltyp r;
    r.muster = "tankstelle";
    r.rubrik = rubrik;
    ASSERT_EQ(RegelAnfuegen(dm, r), "");
    EXPECT_EQ(dm.zuordnungsregeln[0].daten.name, "tankstelle"); // the pattern names a rule without name
    r.muster = "aral";
    ASSERT_EQ(RegelAnfuegen(dm, r), "");
    // The four steps so far are add "tankstelle", add "aral", move "aral" first and delete
    // "tankstelle". The most recent step is named "Regel löschen".
    RegelVerschieben(dm, 1, 0);
    RegelEntfernen(dm, 1);
    ASSERT_EQ(dm.zuordnungsregeln.Anzahl(), 1u);
    EXPECT_EQ(dm.zuordnungsregeln[0].daten.muster, "aral");
    EXPECT_TRUE(dok.Geaendert());
    EXPECT_EQ(dok.RueckgaengigName(), "Regel löschen");
    // Two undos reverse the delete and the move, which puts "tankstelle" back at position 0. Two
    // more remove both rules and return the document to its unchanged state.
    ASSERT_TRUE(dok.Rueckgaengig());
    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_EQ(dm.zuordnungsregeln[0].daten.muster, "tankstelle");
    ASSERT_TRUE(dok.Rueckgaengig());
    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_TRUE(dm.zuordnungsregeln.Leer());
    EXPECT_FALSE(dok.Geaendert());
    // Redo restores the first addition only.
    ASSERT_TRUE(dok.Wiederholen());
    EXPECT_EQ(dm.zuordnungsregeln.Anzahl(), 1u);
}

// The balances each format states, read into the statement.
TEST(Auszugssaldo, AnfangsUndEndsaldoJeFormat) {
    // Every one of these samples states an opening balance of 1000 on 1.1.2025 and a closing
    // balance of 2450,47 on 7.1.2025.
    const Auszugssaldo anfang{tag(1, 1, 2025), betrag("1000")};
    const Auszugssaldo ende{tag(7, 1, 2025), betrag("2450,47")};
    for (const char* datei : {"camt053.xml", "mt940.sta", "volksbank_alt.csv"}) {
        SCOPED_TRACE(datei);
        const AuszugGelesen g = KontoauszugLesen(fixture(datei));
        ASSERT_TRUE(g.ok()) << g.fehler;
        EXPECT_EQ(g.auszug.anfangssaldo, anfang);
        EXPECT_EQ(g.auszug.endsaldo, ende);
    }
    // "Kontostand vom 07.01.2025:" above the table is no line of it; a balance line in the table is
    for (const char* datei : {"postbank.csv"}) {
        const AuszugGelesen g = KontoauszugLesen(fixture(datei));
        ASSERT_TRUE(g.ok()) << g.fehler;
        EXPECT_EQ(g.auszug.endsaldo, ende) << datei;
    }
    // several statements in one file: the first opening, the last closing; a debit balance is negative
    const std::string zwei = ":20:A\n:25:X\n:60F:C250101EUR10,00\n:62F:D250102EUR5,50\n-\n"
                             ":20:B\n:25:X\n:60F:D250102EUR5,50\n:62F:C250103EUR1,\n-\n";
    const AuszugGelesen g = KontoauszugLesen(zwei);
    ASSERT_TRUE(g.ok()) << g.fehler;
    EXPECT_EQ(g.auszug.anfangssaldo, (Auszugssaldo{tag(1, 1, 2025), betrag("10")}));
    EXPECT_EQ(g.auszug.endsaldo, (Auszugssaldo{tag(3, 1, 2025), betrag("1")}));
    EXPECT_FALSE(KontoauszugLesen(":20:A\n:25:X\n:62F:X250103EUR1,\n-\n").auszug.endsaldo.has_value());
}

TEST(Auszugssaldo, AbgleichMitDerDateiUndAbgleichdatum) {
    Haushalt h;
    // Fallback categories give every line a category, so the whole statement is booked.
    h.o.ersatzRubriken = true;
    h.o.einnahmeRubrik = h.gehalt;
    h.o.ausgabeRubrik = h.lebm;
    // the account held the statement's opening balance, and nothing else moved it in January
    h.dm.buchungen.Leeren();
    for (std::size_t i = 0; i < h.dm.konten.Anzahl(); ++i)
        if (h.dm.konten[i].daten.nr == h.giro) h.dm.konten.Bearbeiten(i).daten.anfangsstand = 1000;
    const AuszugGelesen g = KontoauszugLesen(fixture("camt053.xml"));
    Antworten fragen;
    AuszugBuchen(h.dm, fragen, AuszugVorbereiten(h.dm, g.auszug, h.o));
    const auto a = AuszugAbgleichen(h.dm, g.auszug, h.giro);
    ASSERT_TRUE(a.has_value());
    EXPECT_TRUE(a->stimmt());
    EXPECT_EQ(AbgleichText(h.dm, *a), "Abgleich: 07.01.2025 Auszug 2.450,47 Datei 2.450,47 Differenz 0,00");

    // The reconciliation date is stored on the account. An earlier date is refused, and the hint
    // names the date already reached.
    ASSERT_TRUE(AbgleichdatumSetzen(h.dm, h.giro, a->datum));
    EXPECT_EQ(h.dm.konten[static_cast<std::size_t>(KontoIndex(h.dm, h.giro))].daten.abgleichdatum,
              tag(7, 1, 2025));
    // a later reconciliation is not moved back
    std::string hinweis;
    EXPECT_FALSE(AbgleichdatumSetzen(h.dm, h.giro, tag(1, 1, 2025), &hinweis));
    EXPECT_NE(hinweis.find("bereits bis 07.01.2025 abgeglichen"), std::string::npos) << hinweis;

    // 16,40 missing in the books
    for (std::size_t i = 0; i < h.dm.konten.Anzahl(); ++i)
        if (h.dm.konten[i].daten.nr == h.giro) h.dm.konten.Bearbeiten(i).daten.anfangsstand = 983.6;
    const auto b = AuszugAbgleichen(h.dm, g.auszug, h.giro);
    ASSERT_TRUE(b.has_value());
    EXPECT_FALSE(b->stimmt());
    EXPECT_EQ(AbgleichText(h.dm, *b), "Abgleich: 07.01.2025 Auszug 2.450,47 Datei 2.434,07 Differenz -16,40");
    // no closing balance, no comparison
    EXPECT_FALSE(AuszugAbgleichen(h.dm, KontoauszugLesen(auszug({"02.01.2025;-1,00;A;B"})).auszug, h.giro));
}

// The intraday report: its entries like a statement's; its interim balance is no closing balance.
TEST(Auszugssaldo, KontoberichtCamt052) {
    // The second entry is marked as pending. The report's balance is kept as the opening balance,
    // and no closing balance is set.
    const AuszugGelesen g = KontoauszugLesen(fixture("camt052.xml"));
    ASSERT_TRUE(g.ok()) << g.fehler;
    EXPECT_EQ(g.auszug.beschreibung, "CAMT.052, 1 Bericht, Konto DE45120300001234567890");
    ASSERT_EQ(g.auszug.zeilen.size(), 2u);
    EXPECT_EQ(g.auszug.zeilen[0].gegenname, "Stadtwerke Musterau");
    EXPECT_EQ(g.auszug.zeilen[0].betrag, betrag("-58,90"));
    EXPECT_TRUE(g.auszug.zeilen[1].vorgemerkt);
    EXPECT_EQ(g.auszug.anfangssaldo, (Auszugssaldo{tag(7, 1, 2025), betrag("2450,47")}));
    EXPECT_FALSE(g.auszug.endsaldo.has_value());
    // a report without its report element says what it lacks
    const AuszugGelesen leer = KontoauszugLesen(
        "<Document xmlns='urn:iso:std:iso:20022:tech:xsd:camt.052.001.02'><BkToCstmrStmt/></Document>");
    EXPECT_NE(leer.fehler.find("kein Kontobericht im Format CAMT.052"), std::string::npos) << leer.fehler;
}

// What a rules window needs: a rule made from a line in one step, tried on the statement before it is
// kept.
TEST(Zuordnungsregeln, RegelAusZeileUndProbeAmAuszug) {
    Haushalt h;
    const AuszugGelesen g = KontoauszugLesen(fixture("camt053.xml"));
    ASSERT_TRUE(g.ok());
    const zuordnungsregeltyp r = RegelAusZeile(g.auszug.zeilen[2], h.lebm); // the rent, a debit
    EXPECT_EQ(r.muster, "Hausverwaltung Ahornweg");
    EXPECT_EQ(r.vorzeichen, -1);
    EXPECT_EQ(RegelTreffer(h.dm, r, g.auszug), std::vector<std::size_t>{2});
    // Without a counterparty the pattern comes from the purpose. Here that is its first three
    // words.
    Auszugszeile ohneName = zeile("-3,00", "", "Kartenzahlung Bäckerei Korn Filiale 12");
    EXPECT_EQ(RegelAusZeile(ohneName, h.lebm).muster, "Kartenzahlung Bäckerei Korn");
    // an expression that does not compile takes nothing instead of failing
    zuordnungsregeltyp kaputt = r;
    kaputt.muster = "(";
    kaputt.regulaer = true;
    // A pattern that is not a valid expression matches nothing when tried, and the trial raises no
    // error.
    EXPECT_TRUE(RegelTreffer(h.dm, kaputt, g.auszug).empty());
    ASSERT_EQ(RegelAnfuegen(h.dm, r), "");
    EXPECT_EQ(h.vorbereiten(fixture("camt053.xml"))[2].herkunft, "Regel: Hausverwaltung Ahornweg");
}

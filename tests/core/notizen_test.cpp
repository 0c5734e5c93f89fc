/*
 * Tests for the notes kept in a Datenspeicher: appending with fresh numbers, editing through
 * Notizdaten dialog values, deleting by number, input checks, the list symbol and delete prompt,
 * the notes file and the window section of an ini file. The notiz helper builds a notiztyp whose
 * zusatz1 and art carry the done and important flags; NotizdatenVon turns these into booleans and
 * NotizAendern writes them back as 0 or 1. Notes changes must leave a Dokument unchanged and give
 * it nothing to undo.
 */
#include "shell/notizen.h"

#include "data/dateiformat.h"
#include "data/dokument.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace kontorix {
namespace {

// zusatz1 holds the done flag and art holds the important flag, as the tests below read them. The
// fixed datum lets copies compare equal.
notiztyp notiz(const std::string& titel, int erledigt = 0, int wichtig = 0) {
    notiztyp n;
    n.titel = titel;
    n.text = "Text zu " + titel;
    n.zusatz1 = erledigt;
    n.art = wichtig;
    n.datum = 46000;
    return n;
}

// Fifty appends land at positions 0 to 49 in order, and each gets a distinct nr from 20200 to
// 21199.
TEST(Notizen, AnfuegenVergibtFreieNummernUndHaeltDieReihenfolge) {
    Datenspeicher dm;
    std::set<std::int32_t> nummern;
    for (int i = 0; i < 50; ++i) {
        const auto pos = NotizAnfuegen(dm, notiz("N" + std::to_string(i)));
        // The optional position is checked before use; the tests never append to a full range.
        ASSERT_TRUE(pos);
        EXPECT_EQ(*pos, static_cast<std::size_t>(i));
        const std::int32_t nr = dm.notizen[*pos].daten.nr;
        EXPECT_GE(nr, 20200);
        EXPECT_LE(nr, 21199);
        nummern.insert(nr);
    }
    EXPECT_EQ(nummern.size(), 50u);
    EXPECT_EQ(dm.notizen[49].daten.titel, "N49");
}

// Fields that the dialog values do not set, such as nr, zusatz2 and reserve1, keep their values.
// The keyword becomes titel, and the flags become 1 in zusatz1 and art.
TEST(Notizen, AendernBehaeltDieUngezeigtenFelder) {
    Datenspeicher dm;
    notiztyp n = notiz("Alt");
    n.zusatz2 = 7;
    n.reserve1 = "behalten";
    const std::size_t pos = *NotizAnfuegen(dm, n);
    const std::int32_t nr = dm.notizen[pos].daten.nr;

    Notizdaten d = NotizdatenVon(dm.notizen[pos].daten);
    d.stichwort = "Neu";
    d.erledigt = true;
    d.wichtig = true;
    NotizAendern(dm, pos, d);

    const notiztyp& g = dm.notizen[pos].daten;
    EXPECT_EQ(g.titel, "Neu");
    EXPECT_EQ(g.nr, nr);
    EXPECT_EQ(g.zusatz1, 1);
    EXPECT_EQ(g.art, 1);
    EXPECT_EQ(g.zusatz2, 7);
    EXPECT_EQ(g.reserve1, "behalten");
}

TEST(Notizen, KopieBekommtEineNeueNummer) {
    Datenspeicher dm;
    const std::size_t pos = *NotizAnfuegen(dm, notiz("Original", 1, 1));
    // Appending a stored note's own data makes a copy, which gets a new nr but the same dialog
    // values.
    const auto kopie = NotizAnfuegen(dm, dm.notizen[pos].daten);
    ASSERT_TRUE(kopie);
    EXPECT_NE(dm.notizen[*kopie].daten.nr, dm.notizen[pos].daten.nr);
    EXPECT_EQ(NotizdatenVon(dm.notizen[*kopie].daten), NotizdatenVon(dm.notizen[pos].daten));
}

TEST(Notizen, LoeschenNachNummer) {
    Datenspeicher dm;
    NotizAnfuegen(dm, notiz("A"));
    const std::int32_t nr = dm.notizen[*NotizAnfuegen(dm, notiz("B"))].daten.nr;
    // Deleting by number succeeds once; the same nr a second time finds nothing and returns false.
    EXPECT_TRUE(NotizLoeschen(dm, nr));
    EXPECT_FALSE(NotizLoeschen(dm, nr));
    ASSERT_EQ(dm.notizen.Anzahl(), 1u);
    EXPECT_EQ(dm.notizen[0].daten.titel, "A");
}

TEST(Notizen, DialogwerteUndPruefung) {
    notiztyp n = notiz("Stichwort");
    n.text = "\r\n  Zeile 1\r\nZeile 2 \r\n\r\n";
    // Leading and trailing blank lines and spaces are cut, while the inner CRLF stays.
    EXPECT_EQ(NotizdatenVon(n).text, "Zeile 1\r\nZeile 2");
    EXPECT_FALSE(NeueNotizdaten().erledigt);
    EXPECT_FALSE(NeueNotizdaten().wichtig);

    Notizdaten d;
    // A true result from NotizdatenFehler means the input is refused.
    EXPECT_TRUE(NotizdatenFehler(d)) << "an empty keyword";
    d.stichwort = std::string(25, 'x');
    EXPECT_FALSE(NotizdatenFehler(d));
    // Length is counted per character: this keyword has 11 characters but more bytes in UTF-8.
    // Adding 20 makes 31, which is over the limit of 25.
    d.stichwort = "Größe äöü €";
    EXPECT_FALSE(NotizdatenFehler(d)) << "Windows-1252 holds umlauts and the euro sign";
    d.stichwort += std::string(20, 'x');
    EXPECT_TRUE(NotizdatenFehler(d)) << "longer than 25 characters";
    d.stichwort = "Kaffee";
    d.text = "\xE2\x98\x95"; // a cup of coffee, not in Windows-1252
    EXPECT_TRUE(NotizdatenFehler(d));
}

TEST(Notizen, SymbolUndLoeschfrage) {
    // The symbol is done plus twice important, giving 0 to 3.
    EXPECT_EQ(NotizSymbol(notiz("a", 0, 0)), 0);
    EXPECT_EQ(NotizSymbol(notiz("a", 1, 0)), 1);
    EXPECT_EQ(NotizSymbol(notiz("a", 0, 1)), 2);
    EXPECT_EQ(NotizSymbol(notiz("a", 1, 1)), 3);
    EXPECT_EQ(NotizLoeschfrage(notiz("Bank")), "Soll Eintrag \"Bank\" wirklich gelöscht werden?");
}

// Appending, changing, deleting and even a change message named "Notiz" all leave the document
// unmarked.
TEST(Notizen, AendernMachtDasDokumentNichtGeaendert) {
    Dokument dok;
    Datenspeicher& dm = dok.Daten();
    NotizAnfuegen(dm, notiz("A"));
    NotizAendern(dm, 0, NotizdatenVon(notiz("B")));
    NotizLoeschen(dm, dm.notizen[0].daten.nr);
    dm.Aenderungsmeldung("Notiz");
    EXPECT_FALSE(dok.Geaendert()) << "notes are no part of the data file";
    EXPECT_FALSE(dok.KannRueckgaengig());
}

TEST(Notizen, DateiUeberlebtSpeichernUndLaden) {
    test::TempOrdner ordner;
    const std::string pfad = ordner.datei("kontorix.ntz");
    Datenspeicher dm;
    NotizAnfuegen(dm, notiz("Öl wechseln", 0, 1));
    NotizAnfuegen(dm, notiz("Steuer", 1, 0));
    // Saving reports success through its erfolg field. The loaded list must equal the saved one,
    // umlaut title included.
    ASSERT_TRUE(NotizenSpeichern(dm, pfad).erfolg);

    Datenspeicher geladen;
    ASSERT_TRUE(NotizenLaden(geladen, pfad));
    EXPECT_TRUE(geladen.notizen == dm.notizen);
}

TEST(Notizen, FensterabschnittMitVorgabenUndZurueck) {
    IniDatei ini;
    // With no section in the ini, the position and size come from the four passed numbers and the
    // flags and heights get fixed defaults.
    NotizenFenster f = NotizenFensterLesen(ini, 100, 50, 800, 200);
    EXPECT_EQ(f.x, 650);
    EXPECT_EQ(f.y, 160);
    EXPECT_EQ(f.breite, 240);
    EXPECT_EQ(f.hoehe, 500);
    EXPECT_TRUE(f.details);
    EXPECT_TRUE(f.liste);
    EXPECT_FALSE(f.symbole);
    EXPECT_EQ(f.detailhoehe, 120);
    EXPECT_EQ(f.spalte0, 200);

    f.x = 5;
    f.liste = false;
    f.symbole = true;
    f.spalte0 = 321;
    NotizenFensterSchreiben(ini, f);
    // Once the section is written, the saved values win over the passed zeros.
    const NotizenFenster z = NotizenFensterLesen(ini, 0, 0, 0, 0);
    EXPECT_EQ(z.x, 5);
    EXPECT_FALSE(z.liste);
    EXPECT_TRUE(z.symbole);
    EXPECT_EQ(z.spalte0, 321);
    // Values are stored as text under "Spalte 0" in the "Notizen" section.
    EXPECT_EQ(*ini.Wert("Notizen", "Spalte 0"), "321");
}

} // namespace
} // namespace kontorix

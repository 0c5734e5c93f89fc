/*
 * Tests for starting a new data file: saving a chart of accounts and loading it back, listing the
 * templates in a folder, generating data sets, and reading the files shipped in the share
 * directory. Each test builds its own Datenspeicher objects and writes files into a TempOrdner.
 * Where a day matters, a HeuteFestgelegt for a given date is held in scope around the call.
 * vorlageSchreiben produces template files that VorlagenSuchen reads back, and DateiBytes serves
 * both for writing files and for comparing whole data sets byte by byte.
 */
#include "basis/betrag.h"
#include "data/dateiformat.h"
#include "data/neudatei_vorgaben.h"
#include "shell/beispieldaten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Writes a fresh data set as a template file. The template text goes into versionsdaten together
// with a file version, which defaults to kAktuelleVersion; one test passes 510 to get a template
// that is too old to be listed.
void vorlageSchreiben(const std::string& pfad, const std::string& text,
                      std::int32_t version = kAktuelleVersion) {
    Datenspeicher dm;
    dm.NeuerDatenbestand(false);
    dm.versionsdaten.vorlagentext = text;
    dm.versionsdaten.versionsnr = version;
    SchreibeDatei(pfad, DateiBytes(dm));
}

} // namespace

// Saves the example chart from a and loads it into a fresh b, comparing names index by index. A
// file cut to its first 300 bytes and a missing file must both fail.
TEST(Neudatei, Kontenrahmen) {
    TempOrdner tmp;
    Datenspeicher a;
    BeispielKontenrahmen(a, 0);
    ASSERT_TRUE(KontenrahmenSpeichern(a, tmp.datei("ktorahmen.zks")));
    const HeuteFestgelegt heute(*DatumAusTagen(12, 12, 2026));
    Datenspeicher b;
    b.NeuerDatenbestand(false);
    ASSERT_TRUE(KontenrahmenLaden(b, tmp.datei("ktorahmen.zks")));
    ASSERT_EQ(b.konten.Anzahl(), a.konten.Anzahl());
    for (std::size_t i = 0; i < a.konten.Anzahl(); ++i) {
        EXPECT_EQ(b.konten[i].daten.name, a.konten[i].daten.name);
        EXPECT_EQ(b.konten[i].daten.abgleichdatum, 0); // never reconciled
    }
    // damaged or missing: no accounts at all
    SchreibeDatei(tmp.datei("kaputt.zks"), LeseDatei(tmp.datei("ktorahmen.zks")).substr(0, 300));
    // b still holds the full chart from the load above, so this check only passes if a failed load
    // empties the account list instead of keeping the old one.
    EXPECT_FALSE(KontenrahmenLaden(b, tmp.datei("kaputt.zks")));
    EXPECT_TRUE(b.konten.Leer());
    EXPECT_FALSE(KontenrahmenLaden(b, tmp.datei("fehlt.zks")));
    EXPECT_TRUE(b.konten.Leer());
}

// An empty folder still yields one entry, the empty file marked leer, at index 0, so found
// templates start at index 1.
TEST(Neudatei, VorlagenImOrdner) {
    TempOrdner tmp;
    auto liste = VorlagenSuchen(tmp.pfad());
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].kurzname, "Leere Datei");
    EXPECT_TRUE(liste[0].leer);

    // Of these six files only a_ohne and b_verein may be listed: c_alt has version 510,
    // d_geschuetzt is made read-only, e_keine has the wrong ending and f_kaputt is no data file.
    vorlageSchreiben(tmp.datei("b_verein.zkt"), "Verein|Kassenbuch für Vereine|Rest");
    vorlageSchreiben(tmp.datei("a_ohne.zkt"), "");
    vorlageSchreiben(tmp.datei("c_alt.zkt"), "Alt|zu alt", 510);
    vorlageSchreiben(tmp.datei("d_geschuetzt.zkt"), "Geschützt|schreibgeschützt");
    // Removing the owner's write permission makes this template read-only, and the test expects it
    // to be left out.
    std::filesystem::permissions(tmp.datei("d_geschuetzt.zkt"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    vorlageSchreiben(tmp.datei("e_keine.zkx"), "Keine|falsche Endung");
    SchreibeDatei(tmp.datei("f_kaputt.zkt"), "kaputt");

    liste = VorlagenSuchen(tmp.pfad());
    ASSERT_EQ(liste.size(), 3u);
    // The order follows the file names (a_ohne before b_verein), not the short names. A template
    // with empty text gets its file name as the short name and an empty description.
    EXPECT_EQ(liste[1].kurzname, "a_ohne.zkt");
    EXPECT_EQ(liste[1].beschreibung, "");
    // "Verein|Kassenbuch für Vereine|Rest" splits at '|': the first field is the short name and
    // the second the description.
    EXPECT_EQ(liste[2].kurzname, "Verein");
    EXPECT_EQ(liste[2].beschreibung, "Kassenbuch für Vereine");
    EXPECT_EQ(liste[2].dateiname, "b_verein.zkt");
    EXPECT_EQ(liste[2].art, 2);
}

// Runs once without VAT and once with it. Seed 11 must give byte-identical files even when
// generated on two different days, while seed 12 must give different bytes.
TEST(Neudatei, ErzeugteDatenSindReproduzierbar) {
    for (bool mwst : {false, true}) {
        GeneratorOptionen o;
        o.buchungen = 3000;
        o.saat = 11;
        o.mwst = mwst;
        Datenspeicher a, b;
        // the same on any day the generator runs
        {
            const HeuteFestgelegt heute(*DatumAusTagen(12, 12, 2026));
            DatenbestandErzeugen(a, o);
        }
        {
            const HeuteFestgelegt heute(*DatumAusTagen(13, 12, 2026));
            DatenbestandErzeugen(b, o);
        }
        EXPECT_TRUE(DateiBytes(a) == DateiBytes(b));
        EXPECT_EQ(a.buchungen.Anzahl(), 3000u);
        EXPECT_GE(a.konten.Anzahl(), 150u);
        EXPECT_EQ(a.stammdaten.mwstaktiv, mwst);
        // every booking names known entries, and a booking with sub-categories never hangs on a parent
        for (const auto& bu : a.buchungen) {
            // Both sides of every booking must be existing entries.
            ASSERT_TRUE(a.konten.Enthaelt(bu.daten.konto1));
            ASSERT_TRUE(a.konten.Enthaelt(bu.daten.konto2));
            // Transfers are left out of this check. For other bookings, konto2 must not be the
            // obernr of any entry, so a category with sub-categories never receives bookings
            // directly.
            if (bu.daten.typ != kUmbuchung) {
                for (const auto& k : a.konten)
                    ASSERT_NE(k.daten.obernr, bu.daten.konto2);
            }
        }
        o.saat = 12;
        Datenspeicher c;
        DatenbestandErzeugen(c, o);
        EXPECT_TRUE(DateiBytes(a) != DateiBytes(c));
    }
}

// The example household as a new user meets it: amounts a family pays, cost centres that fit the
// category, a purse that is never overdrawn and holds little, reconciliations before its last day.
TEST(Neudatei, BeispielhaushaltIstGlaubhaft) {
    GeneratorOptionen o;
    o.beispiel = true;
    o.buchungen = 900;
    o.saat = 2026;
    o.erstesJahr = 2025;
    o.letztesJahr = 2026;
    Datenspeicher dm;
    DatenbestandErzeugen(dm, o);
    const TDatum ende = *DatumAusTagen(31, 12, 2026);
    auto nachAbk = [&](const char* abk) {
        for (const auto& k : dm.konten)
            if (k.daten.abkuerzung == abk) return k.daten.nr;
        return std::int32_t{0};
    };
    auto kstelle = [&](const char* name) {
        for (const auto& k : dm.kostenstellen)
            if (k.daten.name == name) return k.daten.nr;
        return std::int32_t{-1};
    };
    const std::int32_t bar = nachAbk("BAR"), autoRubrik = nachAbk("AUTO"), urlaub = nachAbk("URL");
    auto oberVon = [&](std::int32_t nr) { return dm.konten.NachNr(nr)->daten.obernr; };

    // The purse is tracked in cents: anfangsstand times 100, rounded. The limit of 20000 is 200.00
    // at the start.
    std::int64_t kasse = std::llround(dm.konten.NachNr(bar)->daten.anfangsstand * 100);
    ASSERT_LE(kasse, 20000) << "a purse, not a safe";
    for (const auto& b : dm.buchungen) {
        const buchungstyp& d = b.daten;
        // The test treats einheiten() as 1/1000 of a cent, so dividing by 1000 gives cents; 12.34
        // is 1234000 units and 1234 cents.
        const std::int64_t cent = BetragOderNull(d.brutto.view()).einheiten() / 1000;
        if (d.buchungstext == "Bäckerei") {
            EXPECT_LE(cent, 1800) << d.nr;
        }
        // For non-transfer bookings with a cost centre, "Fahrzeug" must be set exactly when
        // konto2's parent is AUTO, and "Urlaub" exactly when konto2 is URL. Income must never
        // carry one. kstelle returns -1 for an unknown name, which never equals a set cost centre.
        if (d.typ != kUmbuchung && d.kstelle != 0) {
            const bool auto_ = oberVon(d.konto2) == autoRubrik;
            EXPECT_EQ(d.kstelle == kstelle("Fahrzeug"), auto_) << d.nr << " " << d.buchungstext.view();
            EXPECT_EQ(d.kstelle == kstelle("Urlaub"), d.konto2 == urlaub) << d.nr;
            EXPECT_NE(d.typ, kEinnahme) << "income carries no cost centre: " << d.nr;
        }
        // Cancelled bookings still face the cost-centre checks above but do not move the cash.
        if (d.storniert) continue;
        // With the purse as konto1, income adds and every other type subtracts; a transfer into
        // the purse adds. For example, 5000 cents minus a bakery purchase of 1250 leaves 3750.
        if (d.konto1 == bar) kasse += d.typ == kEinnahme ? cent : -cent;
        if (d.typ == kUmbuchung && d.konto2 == bar) kasse += cent;
        // Checked after each booking in list order, so the purse may not dip below zero at any
        // point, not just at the end.
        EXPECT_GE(kasse, 0) << "the purse is overdrawn by booking " << d.nr;
    }
    EXPECT_LE(kasse, 50000) << "cash at the end of the example";
    // Every reconciliation date must lie before 31.12.2026, the last day of the generated years.
    for (const auto& k : dm.konten)
        EXPECT_LT(k.daten.abgleichdatum, ende) << k.daten.name << " reconciled on a day still to come";
}

// Loads the shipped example file, then the shipped chart of accounts into the same store, and
// expects a Girokonto and a Miete that has a parent.
TEST(Neudatei, AusgelieferteDateienSindLesbar) {
    const std::string share = KONTORIX_SHARE_DIR;
    Datenspeicher dm;
    Antworten fragen;
    ASSERT_EQ(DateiLaden(dm, share + "/beispiel.zkx", false, fragen), kGeladen);
    EXPECT_GT(dm.buchungen.Anzahl(), 500u);
    EXPECT_TRUE(KontenrahmenLaden(dm, share + "/" + kKontenrahmenDatei));
    bool giro = false, miete = false;
    for (const auto& k : dm.konten) {
        giro = giro || k.daten.name == "Girokonto";
        miete = miete || (k.daten.name == "Miete" && k.daten.obernr != 0);
    }
    EXPECT_TRUE(giro && miete);
    const auto vorlagen = VorlagenSuchen(share);
    ASSERT_GE(vorlagen.size(), 2u);
    // Starts at index 1 because index 0 is the empty-file entry, which names no file to load. Each
    // real template must load and hold no bookings.
    for (std::size_t i = 1; i < vorlagen.size(); ++i) {
        Datenspeicher v;
        EXPECT_EQ(DateiLaden(v, share + "/" + vorlagen[i].dateiname, true, fragen), kGeladen);
        EXPECT_TRUE(v.buchungen.Leer());
    }
}

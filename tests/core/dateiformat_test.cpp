/*
 * Tests the data file format from single tagged values up to whole stores. Schreiber writes one
 * value and Leser reads it back. A Datenspeicher filled by NeuerDatenbestand or KleinerBestand is
 * turned into bytes with DateiBytes or DateiSpeichern and loaded into a fresh store, either from
 * memory through lade or from a temp file through DateiLaden. Each load gets an Antworten object
 * that supplies password inputs and collects errors and prompts, and the tests then compare lists,
 * result codes and message texts. Notes have their own save and load pair, checked at the end.
 */
#include "data/dateiformat.h"
#include "data/kennwort.h"
#include "data/wertstrom.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Renders bytes as upper-case two-digit hex pairs joined by single spaces, so a byte mismatch
// reads clearly in failure output; an empty input gives an empty string.
std::string hex(std::string_view b) {
    static const char* z = "0123456789ABCDEF";
    std::string r;
    for (char ch : b) {
        // Going through unsigned char keeps bytes of 0x80 and above non-negative, so c >> 4 always
        // indexes 0..15 of z.
        const auto c = static_cast<unsigned char>(ch);
        // The space goes before every pair except the first, so there is no leading or trailing
        // space.
        if (!r.empty()) r += ' ';
        r += z[c >> 4];
        r += z[c & 15];
    }
    return r;
}

// Loads bytes as if from a file of the given name.
int lade(Datenspeicher& dm, const std::string& bytes, Antworten& a, const std::string& name = "x.zkx",
         bool vorlage = false) {
    // The name reaches the loader and shows up in its messages; the default "x.zkx" is the name
    // the damaged-tag check below searches for.
    return DateiLadenAusSpeicher(dm, bytes, name, vorlage, a);
}

// Compares every list of the two stores; print settings, user settings and notes are left out, and
// tests that need them compare them directly.
void erwarteGleicheListen(const Datenspeicher& a, const Datenspeicher& b) {
    EXPECT_EQ(a.versionsdaten, b.versionsdaten);
    EXPECT_EQ(a.stammdaten, b.stammdaten);
    EXPECT_EQ(a.konten, b.konten);
    EXPECT_EQ(a.textbausteine, b.textbausteine);
    EXPECT_EQ(a.kostenstellen, b.kostenstellen);
    EXPECT_EQ(a.filter, b.filter);
    EXPECT_EQ(a.mwstsaetze, b.mwstsaetze);
    EXPECT_EQ(a.buchungen, b.buchungen);
    EXPECT_EQ(a.vorlagen, b.vorlagen);
    EXPECT_EQ(a.terminbuchungen, b.terminbuchungen);
    EXPECT_EQ(a.rgmbuchungen, b.rgmbuchungen);
}

} // namespace

// Pins the exact leading bytes of a fresh store, so any change to the order or encoding of the
// header shows up here.
TEST(Dateiformat, BeginntWieImBeispiel) {
    Datenspeicher dm;
    dm.NeuerDatenbestand(false);
    const std::string b = DateiBytes(dm);
    EXPECT_EQ(hex(b.substr(0, 34)), "03 FF 01 06 09 5A 4B 58 20 56 20 35 2E 39 06 00 06 00 08 06 00 02 FF 05 "
                                    "00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hex(b.substr(34, 4)), "00 00 00 00"); // no accounts
}

// Integers get the smallest tag that fits, as the cases show: -128..127 give tag 2 and 2 bytes,
// -32768..32767 give tag 3 and 3 bytes, and anything wider gives tag 4 and 5 bytes. For example,
// 32768 is one past the 16-bit range, so it takes tag 4 plus four bytes. Each limit is tested on
// both sides.
TEST(Dateiformat, KleinsteGanzzahlmarkeUndTextmarke) {
    struct Fall {
        std::int32_t wert;
        int tag;
        std::size_t laenge;
    };
    for (const Fall& f :
         {Fall{127, 2, 2}, Fall{128, 3, 3}, Fall{-128, 2, 2}, Fall{-129, 3, 3}, Fall{32767, 3, 3},
          Fall{32768, 4, 5}, Fall{-32768, 3, 3}, Fall{-32769, 4, 5}, Fall{0, 2, 2}}) {
        std::string z;
        Schreiber(z).ganz(f.wert);
        // ASSERT rather than EXPECT, so z[0] is never read when the size is already wrong.
        ASSERT_EQ(z.size(), f.laenge) << f.wert;
        EXPECT_EQ(static_cast<unsigned char>(z[0]), f.tag) << f.wert;
        std::int32_t zurueck = 0;
        Leser(z).ganz(zurueck);
        EXPECT_EQ(zurueck, f.wert);
    }
    // 255 is the longest text with a one-byte length (tag 6, 2 + 255 bytes); 256 needs tag 12 with
    // a four-byte length, 5 + 256 = 261 bytes.
    for (std::size_t n : {std::size_t{0}, std::size_t{255}, std::size_t{256}}) {
        std::string z;
        Schreiber(z).text(std::string(n, 'a'));
        EXPECT_EQ(static_cast<unsigned char>(z[0]), n < 256 ? 6 : 12) << n;
        EXPECT_EQ(z.size(), n + (n < 256 ? 2 : 5));
    }
}

TEST(Dateiformat, LeseregelnDerMarken) {
    // a float accepts integer tags; a boolean is true only for tag 9 and reads one byte;
    // a text refuses an integer tag
    double d = 0;
    // Tag 3 followed by 0x10 0x27, read low byte first, is 0x2710 = 10000, so a float field takes
    // a 16-bit integer.
    Leser(std::string("\x03\x10\x27", 3)).gleit(d);
    EXPECT_EQ(d, 10000.0);
    // Only tag 9 reads as true, tag 8 included among the falses; Rest() of 0 shows exactly the tag
    // byte is consumed whatever the tag, with no payload read.
    for (int tag : {0, 2, 8, 9, 12}) {
        bool w = false;
        std::string ein(1, static_cast<char>(tag));
        Leser l(ein);
        l.wahr(w);
        EXPECT_EQ(w, tag == 9);
        EXPECT_EQ(l.Rest(), 0u);
    }
    std::string t;
    // Tag 2 starts an integer, which a text read must refuse.
    EXPECT_THROW(Leser(std::string("\x02\x05", 2)).text(t), UngueltigeDatei);
    std::int32_t i = 0;
    // The reverse: tag 6 with length 1 and "a" is a text, which an integer read must refuse.
    EXPECT_THROW(Leser(std::string("\x06\x01"
                                   "a",
                                   3))
                     .ganz(i),
                 UngueltigeDatei);
    // Tag 12 declares a length of 0x7FFFFFFF while only four bytes follow, so the read throws
    // instead of running past the buffer.
    EXPECT_THROW(Leser(std::string("\x0C\xFF\xFF\xFF\x7F", 5)).text(t),
                 UngueltigeDatei);                                    // length past the end
    // Four 0xFF bytes are -1 as a 32-bit count; anzahl yields 0 rather than the negative value.
    EXPECT_EQ(Leser(std::string("\xFF\xFF\xFF\xFF", 4)).anzahl(), 0); // negative count
}

// A full round trip. Save, load, and save again must give byte-identical files, which shows the
// reader keeps everything the writer writes.
TEST(Dateiformat, SchreibenUndLesenGibtDieselbenListenUndDieselbenBytes) {
    TempOrdner tmp;
    Datenspeicher a;
    KleinerBestand(a);
    // Fills a's settings slots to what a loaded store has, so the settings comparison after
    // loading can match.
    a.EinstellungsSlotsAuffuellen(kEinstellungsIndizesGeladen);
    ASSERT_TRUE(DateiSpeichern(a, tmp.datei("a.zkx")).erfolg);

    Datenspeicher b;
    Antworten fragen;
    ASSERT_EQ(DateiLaden(b, tmp.datei("a.zkx"), false, fragen), kGeladen);
    erwarteGleicheListen(a, b);
    EXPECT_EQ(b.druckeinstellungen, a.druckeinstellungen);
    EXPECT_EQ(b.nutzereinstellungen, a.nutzereinstellungen);
    EXPECT_EQ(b.filter[0].daten.auswahlliste.eintraege().size(), 2u);
    // Text outside ASCII, including typographic quotes, must come back unchanged.
    EXPECT_EQ(b.buchungen[1].daten.bemerkung, "€ und „Anführung“");
    // A reconcile date of zero stays 0 after the round trip.
    EXPECT_EQ(b.konten[b.konten.Anzahl() - 4].daten.abgleichdatum, 0);
    EXPECT_TRUE(fragen.fehler.empty());

    ASSERT_TRUE(DateiSpeichern(b, tmp.datei("b.zkx")).erfolg);
    EXPECT_TRUE(LeseDatei(tmp.datei("a.zkx")) == LeseDatei(tmp.datei("b.zkx")));
    // A successful save records its path as the last file.
    EXPECT_EQ(b.einstellungen.letztedatei, tmp.datei("b.zkx"));
}

// A fresh store has 25 settings slots. Loading appends slot 25 with the default print and user
// settings, numbered 25. A second round trip stays at 26, so the padding only adds slots when they
// are missing.
TEST(Dateiformat, EinstellungsSlotsWerdenAufSechsundzwanzigAufgefuellt) {
    Datenspeicher a;
    a.NeuerDatenbestand(false);
    ASSERT_EQ(a.druckeinstellungen.Anzahl(), 25u);
    Datenspeicher b;
    Antworten fragen;
    ASSERT_EQ(lade(b, DateiBytes(a), fragen), kGeladen);
    ASSERT_EQ(b.druckeinstellungen.Anzahl(), 26u);
    ASSERT_EQ(b.nutzereinstellungen.Anzahl(), 26u);
    EXPECT_EQ(b.druckeinstellungen[25].daten, StandardDruckeinstellung(25));
    EXPECT_EQ(b.nutzereinstellungen[25].daten, StandardNutzereinstellung(25));
    EXPECT_EQ(b.nutzereinstellungen[25].daten.nr, 25);
    Datenspeicher c;
    ASSERT_EQ(lade(c, DateiBytes(b), fragen), kGeladen);
    EXPECT_EQ(c.druckeinstellungen.Anzahl(), 26u);
}

// The loader adds a "#F" text block when none is present. Traced from the cases: with 0 blocks
// nothing is added; with 1 it goes to index 0; with 2 to index 2, the end; with 3 and with 6 to
// index 3.
TEST(Dateiformat, FehlenderTextbausteinFWirdEingefuegt) {
    struct Fall {
        std::size_t vorher;
        std::int64_t position; // -1: none inserted
    };
    for (const Fall& f : {Fall{0, -1}, Fall{1, 0}, Fall{2, 2}, Fall{3, 3}, Fall{6, 3}}) {
        Datenspeicher a;
        a.NeuerDatenbestand(false);
        // Clears the default blocks so only the test's own blocks are in the file.
        a.textbausteine.Leeren();
        for (std::size_t i = 0; i < f.vorher; ++i) {
            TTBSObject t{NeuerTextbaustein()};
            t.daten.nr = static_cast<std::int32_t>(100 + i);
            // The shortcuts "#X0", "#X1", … never equal "#F", so the loader always sees the block
            // as missing.
            t.daten.kuerzel = "#X" + std::to_string(i);
            a.textbausteine.Anfuegen(t);
        }
        Datenspeicher b;
        Antworten fragen;
        ASSERT_EQ(lade(b, DateiBytes(a), fragen), kGeladen);
        if (f.position < 0) {
            EXPECT_EQ(b.textbausteine.Anzahl(), 0u);
            continue;
        }
        ASSERT_EQ(b.textbausteine.Anzahl(), f.vorher + 1) << f.vorher;
        const auto& t = b.textbausteine[static_cast<std::size_t>(f.position)].daten;
        EXPECT_EQ(t.kuerzel, "#F") << f.vorher;
        EXPECT_EQ(t.text, "[nächster Monat]");
        EXPECT_TRUE(t.system && t.aktiv);
        EXPECT_EQ(t.art, 5);
    }
}

// On load, bookings get a decimal point in brutto and netto turned into a comma, and a negative
// date is replaced by the pinned current day. For templates only brutto is changed.
TEST(Dateiformat, LesekorrekturenDerBuchungen) {
    Datenspeicher a;
    KleinerBestand(a);
    a.buchungen.Bearbeiten(0).daten.brutto = "12.50";
    a.buchungen.Bearbeiten(0).daten.netto = "10.50";
    a.buchungen.Bearbeiten(0).daten.datum = -5;
    a.vorlagen.Bearbeiten(0).daten.brutto = "1.5";
    a.vorlagen.Bearbeiten(0).daten.netto = "1.5";
    // The fixed day is set only around the load, and reset ends it before the checks.
    std::optional<HeuteFestgelegt> heute;
    heute.emplace(*DatumAusTagen(12, 12, 2026));
    Datenspeicher b;
    Antworten fragen;
    ASSERT_EQ(lade(b, DateiBytes(a), fragen), kGeladen);
    heute.reset();
    EXPECT_EQ(b.buchungen[0].daten.brutto, "12,50");
    EXPECT_EQ(b.buchungen[0].daten.netto, "10,50");
    EXPECT_EQ(b.buchungen[0].daten.datum, *DatumAusTagen(12, 12, 2026));
    EXPECT_EQ(b.vorlagen[0].daten.brutto, "1,5");
    EXPECT_EQ(b.vorlagen[0].daten.netto, "1.5"); // only the gross amount of templates is mended
}

// Reading a reconcile date from text. "0" gives 0; two-digit years 99 and 05 give 1999 and 2005;
// single-digit day and month are accepted; 30.12.1899 also gives 0. An impossible day such as
// 31.02, non-date text and empty text all throw.
TEST(Dateiformat, AbgleichdatumUndDatumstexte) {
    struct Fall {
        const char* text;
        std::optional<TDatum> erwartet;
    };
    for (const Fall& f :
         {Fall{"0", 0}, Fall{"01.02.99", DatumAusTagen(1, 2, 1999)},
          Fall{"01.02.05", DatumAusTagen(1, 2, 2005)}, Fall{"1.2.2005", DatumAusTagen(1, 2, 2005)},
          Fall{"30.12.1899", 0}, Fall{"31.02.2005", std::nullopt}, Fall{"kein Datum", std::nullopt},
          Fall{"", std::nullopt}}) {
        std::string z;
        Schreiber(z).text(f.text);
        // d starts at -1, so a read that left d unchanged would fail the comparison.
        TDatum d = -1;
        if (f.erwartet) {
            Leser(z).abgleichdatum(d);
            EXPECT_EQ(d, *f.erwartet) << f.text;
        } else {
            EXPECT_THROW(Leser(z).abgleichdatum(d), UngueltigeDatei) << f.text;
        }
    }
    // On the writing side, a zero reconcile date becomes the one-character text "0". datum(0)
    // writes the ten-character "30.12.1899" instead, hence the length byte 0x0A.
    std::string z;
    Schreiber s(z);
    s.abgleichdatum(0);
    s.datum(0);
    s.datum(*DatumAusTagen(5, 6, 1999));
    EXPECT_EQ(z, std::string("\x06\x01"
                             "0\x06\x0A"
                             "30.12.1899\x06\x0A"
                             "05.06.1999"));
}

// Loading as a template keeps the master lists, settings padding and templates. It empties
// bookings, scheduled bookings, rgm bookings and vorlagentext, and leaves letztedatei unset.
TEST(Dateiformat, VorlageBehaeltStammdatenUndVerwirftBuchungen) {
    Datenspeicher a;
    KleinerBestand(a);
    a.versionsdaten.vorlagentext = "Haushalt|Ein Haushalt mit Auto";
    Datenspeicher b;
    Antworten fragen;
    ASSERT_EQ(lade(b, DateiBytes(a), fragen, "haushalt.zkt", true), kGeladen);
    EXPECT_TRUE(b.versionsdaten.vorlagentext.empty());
    EXPECT_EQ(b.konten, a.konten);
    EXPECT_EQ(b.textbausteine, a.textbausteine);
    EXPECT_EQ(b.kostenstellen, a.kostenstellen);
    EXPECT_EQ(b.filter, a.filter);
    EXPECT_EQ(b.mwstsaetze, a.mwstsaetze);
    EXPECT_EQ(b.vorlagen, a.vorlagen);
    EXPECT_EQ(b.stammdaten, a.stammdaten);
    EXPECT_EQ(b.druckeinstellungen.Anzahl(), 26u);
    EXPECT_TRUE(b.buchungen.Leer());
    EXPECT_TRUE(b.terminbuchungen.Leer());
    EXPECT_TRUE(b.rgmbuchungen.Leer());
    EXPECT_TRUE(b.einstellungen.letztedatei.empty());
}

// The extension decides the result. Only an exact lower-case ".zkx" is recorded as the last file.
// ".zk_" loads as kSicherungGeladen. ".ZKX" and ".zkt" load but are not recorded, so the check is
// case-sensitive.
TEST(Dateiformat, ErgebnisNachDateiendung) {
    Datenspeicher a;
    a.NeuerDatenbestand(false);
    const std::string bytes = DateiBytes(a);
    struct Fall {
        const char* name;
        int ergebnis;
        bool letzteDatei;
    };
    for (const Fall& f : {Fall{"/d/a.zkx", kGeladen, true}, Fall{"/d/a.zk_", kSicherungGeladen, false},
                          Fall{"/d/a.ZKX", kGeladen, false}, Fall{"/d/a.zkt", kGeladen, false}}) {
        Datenspeicher b;
        Antworten fragen;
        EXPECT_EQ(lade(b, bytes, fragen, f.name), f.ergebnis) << f.name;
        EXPECT_EQ(b.einstellungen.letztedatei == f.name, f.letzteDatei) << f.name;
    }
}

// A foreign program label refuses the file with exactly one message, leaves versionsnr at -2 and
// adds nothing to the lists.
TEST(Dateiformat, FremdeAlteUndFehlendeDateien) {
    Datenspeicher a;
    KleinerBestand(a);
    {
        a.versionsdaten.programmkennung = "ABC 1.0";
        Datenspeicher b;
        Antworten fragen;
        EXPECT_EQ(lade(b, DateiBytes(a), fragen), kNichtGeladen);
        EXPECT_EQ(fragen.fehler, std::vector<std::string>{kFremdeDateiMeldung});
        EXPECT_EQ(b.versionsdaten.versionsnr, -2);
        EXPECT_TRUE(b.konten.Leer());
        EXPECT_TRUE(b.buchungen.Leer());
    }
    {
        a.versionsdaten.programmkennung = ""; // an empty label counts as ours
        Datenspeicher b;
        Antworten fragen;
        EXPECT_EQ(lade(b, DateiBytes(a), fragen), kGeladen);
    }
    {
        a.versionsdaten.versionsnr = 411; // older format goes to the converter, which reports it
        TempOrdner tmp;
        SchreibeDatei(tmp.datei("alt.zkx"), DateiBytes(a));
        Datenspeicher b;
        Antworten fragen;
        // Loaded through DateiLaden from a real file rather than from memory; the single error
        // text is pinned exactly.
        EXPECT_EQ(DateiLaden(b, tmp.datei("alt.zkx"), false, fragen), kNichtGeladen);
        ASSERT_EQ(fragen.fehler.size(), 1u);
        EXPECT_EQ(fragen.fehler[0], "Ungültige Datei!\rÖffnen nicht möglich!");
        fragen.fehler.clear();
        EXPECT_EQ(DateiLaden(b, tmp.datei("alt.zkx"), true, fragen),
                  kNichtGeladen); // a template is not converted
        EXPECT_TRUE(fragen.fehler.empty());
        // A missing file fails silently, since the comment below leaves reporting to the callers.
        EXPECT_EQ(DateiLaden(b, tmp.datei("fehlt.zkx"), false, fragen), kNichtGeladen);
        EXPECT_TRUE(fragen.fehler.empty()); // the callers report a missing file
        // Reading the version of a missing file still succeeds, with versionsnr -1.
        const auto v = VersionLesen(tmp.datei("fehlt.zkx"));
        EXPECT_TRUE(v.erfolg);
        EXPECT_EQ(v.version.versionsnr, -1);
    }
}

// Every proper prefix, from empty up to one byte short, must fail; the full length is never tried.
TEST(Dateiformat, JedeAbgeschnitteneDateiEndetMitMinusEins) {
    Datenspeicher a;
    KleinerBestand(a);
    const std::string bytes = DateiBytes(a);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Datenspeicher b;
        Antworten fragen;
        ASSERT_EQ(lade(b, bytes.substr(0, n), fragen), kNichtGeladen) << n;
    }
    // A file whose header reads but whose body breaks off says so, naming the file, the list it
    // broke in and how far it got; never silence.
    {
        Datenspeicher b;
        Antworten fragen;
        // Cutting three bytes off the end must yield one message naming the file, "beschädigt",
        // "endet vorzeitig", the section Stammdaten and "von N". Here N is the length of the
        // truncated input.
        ASSERT_EQ(lade(b, bytes.substr(0, bytes.size() - 3), fragen, "/daten/haushalt.zkx"), kNichtGeladen);
        ASSERT_EQ(fragen.fehler.size(), 1u);
        const std::string& m = fragen.fehler.front();
        for (const std::string& teil :
             std::vector<std::string>{"/daten/haushalt.zkx", "beschädigt", "endet vorzeitig", "Stammdaten",
                                      "von " + std::to_string(bytes.size() - 3)})
            EXPECT_NE(m.find(teil), std::string::npos) << teil << " in " << m;
    }
    // A damaged tag in the middle stops the load with the same kind of message.
    std::string kaputt = bytes;
    // Overwrites the middle byte with 7. The corruption may still load, so the message is only
    // checked when loading fails.
    kaputt[bytes.size() / 2] = '\x07';
    Datenspeicher b;
    Antworten fragen;
    if (lade(b, kaputt, fragen) == kNichtGeladen) {
        ASSERT_EQ(fragen.fehler.size(), 1u);
        EXPECT_NE(fragen.fehler.front().find("x.zkx ist beschädigt"), std::string::npos)
            << fragen.fehler.front();
        EXPECT_NE(fragen.fehler.front().find("im Abschnitt"), std::string::npos) << fragen.fehler.front();
    }
}

// A rate or a balance that is no usable number would print as "nan" or "1e+308" or count as 0 unseen:
// such a file is refused, naming the list and the record.
TEST(Dateiformat, UnbrauchbareKommazahlenWerdenAbgelehnt) {
    struct Fall {
        const char* name;
        void (*setzen)(Datenspeicher&);
        const char* abschnitt;
        const char* eintrag;
    };
    // Each case spoils one float. Entries are counted from 1, so index 1 is reported as "Eintrag
    // 2". A finite 1e15 is refused as well as NaN and infinity.
    const Fall faelle[] = {
        {"Satz NaN", [](Datenspeicher& dm) { dm.buchungen.Bearbeiten(1).daten.mwstsatz = std::nan(""); },
         "Buchungen", "Eintrag 2"},
        {"Satz 1e308", [](Datenspeicher& dm) { dm.buchungen.Bearbeiten(0).daten.mwstsatz = 1e308; },
         "Buchungen", "Eintrag 1"},
        {"Anfangsstand -inf",
         [](Datenspeicher& dm) { dm.konten.Bearbeiten(0).daten.anfangsstand = -HUGE_VAL; },
         "Konten und Rubriken", "Eintrag 1"},
        {"Anfangsstand 1e15", [](Datenspeicher& dm) { dm.konten.Bearbeiten(1).daten.anfangsstand = 1e15; },
         "Konten und Rubriken", "Eintrag 2"},
    };
    for (const Fall& f : faelle) {
        Datenspeicher a;
        KleinerBestand(a);
        f.setzen(a);
        Datenspeicher b;
        Antworten fragen;
        ASSERT_EQ(lade(b, DateiBytes(a), fragen), kNichtGeladen) << f.name;
        ASSERT_EQ(fragen.fehler.size(), 1u) << f.name;
        const std::string& m = fragen.fehler.front();
        for (const char* teil : {"unbrauchbare Kommazahl", f.abschnitt, f.eintrag})
            EXPECT_NE(m.find(teil), std::string::npos) << f.name << ": " << teil << " in " << m;
    }
    // the largest opening balance an account can be given still reads
    Datenspeicher a;
    KleinerBestand(a);
    // A magnitude just under 1e9 must still load, while 1e15 above is refused.
    a.konten.Bearbeiten(0).daten.anfangsstand = -999999999.99;
    Datenspeicher b;
    Antworten fragen;
    EXPECT_EQ(lade(b, DateiBytes(a), fragen), kGeladen);
}

// Appending a copy of booking 0 gives two records with the same key. Loading keeps both in their
// order, Position(1) gives 0, the earlier of the two, and saving again gives the same bytes.
TEST(Dateiformat, GleicheSchluesselBleibenBeide) {
    Datenspeicher a;
    KleinerBestand(a);
    a.buchungen.Anfuegen(a.buchungen[0]);
    a.buchungen.Bearbeiten(3).daten.buchungstext = "zweite mit Nummer 1";
    a.EinstellungsSlotsAuffuellen(kEinstellungsIndizesGeladen);
    Datenspeicher b;
    Antworten fragen;
    ASSERT_EQ(lade(b, DateiBytes(a), fragen), kGeladen);
    ASSERT_EQ(b.buchungen.Anzahl(), 4u);
    EXPECT_EQ(b.buchungen.Schluessel(0), b.buchungen.Schluessel(3));
    EXPECT_EQ(b.buchungen[3].daten.buchungstext, "zweite mit Nummer 1");
    EXPECT_EQ(b.buchungen.Position(1), 0);
    EXPECT_TRUE(DateiBytes(b) == DateiBytes(a));
}

// A selection list on a booking is dropped on load. Other bookings are untouched, and the filter
// keeps its list.
TEST(Dateiformat, ListenwertAnAnderenSaetzenWirdVerworfen) {
    Datenspeicher a;
    KleinerBestand(a);
    a.buchungen.Bearbeiten(0).daten.auswahlliste.eintraege() = {"1", "2"};
    Datenspeicher b;
    Antworten fragen;
    ASSERT_EQ(lade(b, DateiBytes(a), fragen), kGeladen);
    EXPECT_FALSE(b.buchungen[0].daten.auswahlliste.vorhanden());
    EXPECT_EQ(b.buchungen[1], a.buchungen[1]);
    EXPECT_TRUE(b.filter[0].daten.auswahlliste.vorhanden());
}

// File password inputs are tried in order. "falsch" and "GEHEIM" fail, so the comparison is
// case-sensitive, and the third input loads after 3 tries. A single wrong input with nothing left
// refuses the load.
TEST(Dateiformat, Kennwoerter) {
    Datenspeicher a;
    KleinerBestand(a);
    Zufall z(3);
    a.stammdaten.dateikennwort = KennwortVerschluesseln("geheim", z);
    const std::string mitDateikennwort = DateiBytes(a);
    // Cleared so the second byte set carries only the write-protection password.
    a.stammdaten.dateikennwort.clear();
    a.stammdaten.schreibschutzkennwort = KennwortVerschluesseln("lesen", z);
    const std::string mitSchreibschutz = DateiBytes(a);

    {
        Datenspeicher b;
        Antworten fragen;
        fragen.eingaben = {"falsch", "GEHEIM", "geheim"};
        EXPECT_EQ(lade(b, mitDateikennwort, fragen), kGeladen);
        EXPECT_EQ(fragen.versuche, 3);
        EXPECT_FALSE(b.schreibgeschuetzt);
    }
    {
        Datenspeicher b;
        Antworten fragen;
        fragen.eingaben = {"falsch"};
        EXPECT_EQ(lade(b, mitDateikennwort, fragen), kNichtGeladen);
    }
    {
        Datenspeicher b;
        Antworten fragen;
        fragen.eingaben = {"lesen"};
        EXPECT_EQ(lade(b, mitSchreibschutz, fragen), kGeladen);
        EXPECT_FALSE(b.schreibgeschuetzt);
        // With danach set to Schreibgeschuetzt, the same correct input loads the store read-only.
        // gefragt records both prompts as write-protection prompts.
        fragen.danach = KennwortAntwort::Schreibgeschuetzt;
        EXPECT_EQ(lade(b, mitSchreibschutz, fragen), kGeladen);
        EXPECT_TRUE(b.schreibgeschuetzt);
        EXPECT_EQ(fragen.gefragt,
                  (std::vector{KennwortArt::Schreibschutzkennwort, KennwortArt::Schreibschutzkennwort}));
    }
    // the stored form does not reveal the password
    EXPECT_EQ(mitDateikennwort.find("geheim"), std::string::npos);
}

TEST(Dateiformat, FehlgeschlagenesSpeichernLaesstDieAlteDateiUnveraendert) {
    TempOrdner tmp;
    Datenspeicher klein;
    klein.NeuerDatenbestand(false);
    const std::string ziel = tmp.datei("haushalt.zkx");
    ASSERT_TRUE(DateiSpeichern(klein, ziel).erfolg);
    const std::string vorher = LeseDatei(ziel);

    Datenspeicher gross;
    KleinerBestand(gross);
    for (int i = 0; i < 200; ++i)
        gross.buchungen.Anfuegen(gross.buchungen[0]);
    gross.schreibgeschuetzt = true;
    const std::string letzte = gross.einstellungen.letztedatei;

    // a full disk, simulated by a file size limit below the new file's size
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    rlimit eng = alt;
    // The limit is the small file's size plus 100 bytes; the store with 200 extra bookings cannot
    // fit under it.
    eng.rlim_cur = vorher.size() + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    const auto r = DateiSpeichern(gross, ziel);
    // The limit is restored at once, so later writes in this process are not capped.
    setrlimit(RLIMIT_FSIZE, &alt);
    EXPECT_FALSE(r.erfolg);
    EXPECT_NE(r.meldung.find(ziel), std::string::npos);
    // On failure the old file, the read-only flag and the last file all stay as they were.
    EXPECT_TRUE(LeseDatei(ziel) == vorher);
    EXPECT_TRUE(gross.schreibgeschuetzt);
    EXPECT_EQ(gross.einstellungen.letztedatei, letzte);
    for (const auto& e : std::filesystem::directory_iterator(tmp.pfad())) // no temporary left
        EXPECT_FALSE(e.path().filename().string().starts_with(".haushalt.zkx")) << e.path();

    // a folder that does not exist, and a folder in place of the file
    EXPECT_FALSE(DateiSpeichern(gross, tmp.datei("fehlt/haushalt.zkx")).erfolg);
    // A directory sitting at the target path must make the save fail too.
    std::filesystem::create_directory(tmp.datei("ordner.zkx"));
    EXPECT_FALSE(DateiSpeichern(gross, tmp.datei("ordner.zkx")).erfolg);
}

// Notes round-trip with CRLF line ends and non-ASCII text. A missing file returns false and leaves
// b's notes empty. A file cut to its first 60 bytes also returns false.
TEST(Dateiformat, Notizen) {
    TempOrdner tmp;
    Datenspeicher a;
    for (int i = 0; i < 3; ++i) {
        TNotizObject n{NeueNotiz()};
        n.daten.nr = *a.NeueNotizNr();
        n.daten.titel = "Notiz " + std::to_string(i);
        n.daten.text = "Zeile 1\r\nZeile 2 mit Ümlaut";
        n.daten.datum = *DatumAusTagen(1 + i, 3, 2026);
        a.notizen.Anfuegen(n);
    }
    ASSERT_TRUE(NotizenSpeichern(a, tmp.datei("k.ntz")).erfolg);
    Datenspeicher b;
    EXPECT_TRUE(NotizenLaden(b, tmp.datei("k.ntz")));
    EXPECT_EQ(b.notizen, a.notizen);
    EXPECT_FALSE(NotizenLaden(b, tmp.datei("fehlt.ntz")));
    EXPECT_TRUE(b.notizen.Leer());
    SchreibeDatei(tmp.datei("kaputt.ntz"), LeseDatei(tmp.datei("k.ntz")).substr(0, 60));
    EXPECT_FALSE(NotizenLaden(b, tmp.datei("kaputt.ntz")));
}

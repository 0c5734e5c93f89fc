// Files of the versions 3 and 4, written by our own writer of the old layout, and their conversion.

#include "testhilfen.h"

#include "data/altdateien.h"
#include "data/dateiformat.h"
#include "data/kennwort.h"
#include "data/wertstrom.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Builds byte images of old-format household files in memory through AltDatei, then loads them
// through DateiLaden, which must report a conversion. Beispiel fills one sample file with
// accounts, text modules and every booking list. Konvertiert writes that image to a temporary
// folder and loads it with a fixed random seed, collecting prompts and errors in an Antworten. The
// tests check the header rules that depend on the version code, the mapping of each old field into
// the new store, the password prompts, and the rejection of missing, truncated and template files.
// They also check that the converted store saves and reloads in the current format; a disabled
// test writes the same images as fuzz seeds.
struct AltKonto {
    // ober holds the nr of the parent account and is 0 at top level; in Beispiel, Benzin (-21)
    // hangs under Auto (-20), and JedeZuordnung expects obernr -20 back.
    std::int32_t nr = 0, art = 0, ober = 0;
    std::string name, abk, kontonr;
};

struct AltBuchung {
    std::int32_t nr = 0;
    // This default date converts to 5 June 1999, while the text "0" converts to date 0, as
    // JedeZuordnung checks for the second booking.
    std::string datum = "05.06.99";
    std::int32_t typ = 1;
    // Old intervals map to new codes in JedeZuordnung: 3 becomes 2, 0 becomes 5 and 7 becomes 0.
    std::int32_t intervall = 1;
    // An empty betrag5 converts to the gross text, and the betragbis value "999999,99" is expected
    // back as "999999999,99".
    std::string kennung, bemerkung, brutto = "12,50", betragbis = "999999,99", betrag5;
    std::int32_t konto1 = 0, konto2 = 0;
    std::string text;
    bool storniert = false;
    std::vector<std::string> liste;
};

/// Writes the old layout: the same value encoding, other sections and records, no version record.
struct AltDatei {
    // The code selects the layout: mit411 adds six trailing fields to most records plus the
    // appointment list, and the range checks in bytes add optional sections.
    std::int32_t code = kAltVersion411;
    std::string bezeichnung = "Alter Haushalt", abk = "ALT", kennwort, schutz, waehrung = "DM";
    // These header values are only written in the 411 layout; older codes come out with sign -1
    // and 2 decimals. For 411, a file value of 4 gives 2, a value of 2 gives 0 and a value of 0
    // gives 2.
    std::int32_t waehrungsart = 0, vorzeichen = 1, dezimal = 4;
    // All 25 converted print settings take the values of the last record here, so "Times" at size
    // 12 is expected everywhere.
    std::vector<std::pair<std::string, std::int32_t>> druck{{"Courier", 9}, {"Times", 12}}; // font, size
    std::vector<AltKonto> konten;
    std::vector<std::pair<std::string, std::string>> textbausteine; // code, text
    std::vector<AltBuchung> buchungen, rgm, vorlagen, filter, termine;

    [[nodiscard]] bool mit411() const { return code == kAltVersion411; }

    // Writes one account-shaped record, used for the file header (kopf true), for each account,
    // and for each text module, where kurz carries the code and s10 the text. For the header, i3
    // carries the version code and s8 and s9 carry the two encrypted passwords.
    void konto4(Schreiber& s, std::int32_t i1, std::int32_t i2, std::int32_t i3, const std::string& name,
                const std::string& kurz, const std::string& s8, const std::string& s9, const std::string& s10,
                bool kopf) const {
        s.ganz(i1);
        s.ganz(i2);
        s.ganz(i3);
        s.gleit(0);
        // The header's second float is read back as eurokurs 1.95583, and an account's as
        // anfangsstand 100.5.
        s.gleit(kopf ? 1.95583 : 100.5);
        s.text(name);
        s.text(kurz);
        s.text(s8);
        s.text(s9);
        s.text(s10);
        s.text(kopf ? "Kopf 2" : "Bank");
        s.text(kopf ? "Kopf 3" : "Inhaber");
        s.wahr(false);
        s.wahr(true);
        // Only the header carries the currency text and currency kind; JedeZuordnung expects kind
        // 2 to give "EUR" with waehrungsmodus 3.
        s.text(kopf ? waehrung : "");
        s.ganz(0);
        s.text("");
        s.text("");
        s.ganz(kopf ? waehrungsart : 0);
        // In the header, the last flag is true, and the test expects that to match
        // rgmfaelligkeitsdatum.
        if (mit411()) {
            s.ganz(kopf ? vorzeichen : 7);
            s.text("");
            s.ganz(kopf ? dezimal : 9);
            s.ganz(0);
            s.gleit(0);
            s.wahr(kopf);
        }
    }
    // Writes one booking; every list in bytes uses this same record, so a field added here shifts
    // the reading of all of them.
    void buchung(Schreiber& s, const AltBuchung& b) const {
        s.ganz(b.nr);
        s.ganz(0);
        s.ganz(0);
        s.text("Name " + std::to_string(b.nr));
        s.ganz(0);
        s.text(b.datum);
        s.text("0");
        s.ganz(b.typ);
        // Only month index 2 is set, which JedeZuordnung reads back as monate[2].
        for (int m = 0; m < 12; ++m)
            s.wahr(m == 2);
        s.ganz(b.intervall);
        s.text(b.kennung);
        s.text(b.bemerkung);
        Textliste l;
        if (!b.liste.empty()) l.eintraege() = b.liste;
        s.liste(l);
        // The receipt number is derived from nr, so booking 7 gives "B7".
        s.text("B" + std::to_string(b.nr));
        s.text("");
        s.text(b.brutto);
        s.text(b.betragbis);
        s.ganz(b.konto1);
        s.ganz(b.konto2);
        s.text(b.text);
        s.wahr(b.storniert);
        for (int i = 0; i < 4; ++i)
            s.ganz(i);
        s.text(b.betrag5);
        s.ganz(3);
        if (mit411()) {
            s.text("");
            s.text("");
            s.ganz(0);
            s.ganz(0);
            s.gleit(0);
            s.wahr(false);
        }
    }
    // Writes a count prefix and then the records; an empty list is written as a count of 0 alone.
    void buchungen_(Schreiber& s, const std::vector<AltBuchung>& l) const {
        s.anzahl(static_cast<std::int32_t>(l.size()));
        for (const auto& b : l)
            buchung(s, b);
    }
    // Section order is a leading count of 0, the header, print records, accounts, text modules and
    // one uncounted default booking. Then come the four counted booking lists, two optional
    // sections chosen by code, and for 411 the appointments plus a final empty count.
    [[nodiscard]] std::string bytes() const {
        std::string z;
        Schreiber s(z);
        s.anzahl(0);
        konto4(s, 0, 0, code, bezeichnung, abk, kennwort, schutz, "Kopf 1", true);
        s.anzahl(static_cast<std::int32_t>(druck.size()));
        for (const auto& [schrift, groesse] : druck) {
            s.text(schrift);
            s.ganz(groesse);
            s.ganz(255);
            for (bool b : {true, false, false, true})
                s.wahr(b);
            for (std::int32_t r : {1, 2, 3, 4})
                s.ganz(r);
            s.ganz(2); // copies
            s.ganz(1); // landscape
            // Eight old option flags become seven; with the order noted in JedeZuordnung, the
            // second flag (true) is dropped and old slot 2 (true) lands in option 4.
            for (bool b : {false, true, true, false, true, false, true, false})
                s.wahr(b);
            if (mit411()) {
                s.text("");
                s.text("");
                s.ganz(0);
                s.ganz(0);
                s.gleit(0);
                s.wahr(true);
            }
        }
        s.anzahl(static_cast<std::int32_t>(konten.size()));
        for (const auto& k : konten)
            konto4(s, k.nr, k.art, k.ober, k.name, k.abk, "BLZ", "", k.kontonr, false);
        s.anzahl(static_cast<std::int32_t>(textbausteine.size()));
        for (const auto& [kuerzel, text] : textbausteine)
            konto4(s, 0, 0, 0, "", kuerzel, "", "", text, false);
        // A single booking without a count prefix, unlike the lists that follow.
        buchung(s, AltBuchung{});
        buchungen_(s, buchungen);
        buchungen_(s, rgm);
        buchungen_(s, vorlagen);
        buchungen_(s, filter);
        // Written for codes from kAltVersion221 through kAltVersion411 except 300;
        // VersionenUndKopfregeln expects a code-300 file to come out as stammversion 220.
        if (code >= kAltVersion221 && code <= kAltVersion411 && code != 300) {
            s.anzahl(1);
            for (int i = 0; i < 2; ++i)
                s.ganz(i);
            s.text("x");
            for (int i = 0; i < 3; ++i)
                s.ganz(i);
            for (int i = 0; i < 4; ++i)
                s.wahr(true);
            s.ganz(0);
            s.ganz(0);
            if (mit411()) {
                s.text("");
                s.text("");
                s.ganz(0);
                s.ganz(0);
                s.gleit(0);
                s.wahr(false);
            }
        }
        // Second optional section, present from kAltVersion222 on, so a 221 file has the first
        // section but not this one.
        if (code >= kAltVersion222 && code <= kAltVersion411) {
            s.anzahl(1);
            s.ganz(1);
            s.gleit(2);
            s.gleit(3);
            s.text("a");
            s.ganz(4);
            s.gleit(5);
        }
        // Only the 411 layout carries the appointment list, which is why VersionenUndKopfregeln
        // expects one terminbuchung just for that code.
        if (mit411()) {
            buchungen_(s, termine);
            s.anzahl(0);
        }
        return z;
    }
};

// Builds the shared sample: three accounts, four text modules, two bookings, three recurring
// bookings with intervals 3, 0 and 7, one template, one filter with an account list, and one
// appointment.
AltDatei Beispiel(std::int32_t code) {
    AltDatei a;
    a.code = code;
    a.konten = {{-10, 3, 0, "Girokonto", "GIRO", "123"},
                {-20, 2, 0, "Auto", "AUTO", ""},
                {-21, 2, -20, "Benzin", "BENZ", ""}};
    // The codes test the prefix and length rules: X1 is expected as "#X1", and the long codes are
    // cut to ten characters, as in "#ABCDEFGHI". The old "#D" is not added again after the seven
    // system codes.
    a.textbausteine = {
        {"#D", "[aktuelles Datum]"}, {"X1", "Miete"}, {"#ABCDEFGHIJKL", "lang"}, {"LANGESKUERZ", "k"}};
    AltBuchung b;
    b.nr = 7;
    b.konto1 = -10;
    b.konto2 = -21;
    b.text = "Tanken";
    b.storniert = true;
    // The vector takes b before the next edits, so the first booking keeps the default date and an
    // empty betrag5, while the second gets "12,50000" and date "0".
    a.buchungen = {b};
    b.betrag5 = "12,50000";
    b.datum = "0";
    a.buchungen.push_back(b);
    // r starts from the edited b, so all recurring bookings, the template, the filter and the
    // appointment share date "0" unless set again.
    AltBuchung r = b;
    r.kennung = "K123";
    r.intervall = 3;
    AltBuchung frei = r;
    frei.intervall = 0;
    AltBuchung anders = r;
    anders.intervall = 7;
    a.rgm = {r, frei, anders};
    AltBuchung v = b;
    // The number 4711 is not kept; the converter renumbers templates from kBasisVorlagen + 1.
    v.nr = 4711;
    a.vorlagen = {v};
    AltBuchung f = b;
    f.liste = {"-21", "-20"};
    f.betragbis = "500";
    a.filter = {f};
    AltBuchung t = b;
    t.datum = "01.02.05";
    a.termine = {t};
    return a;
}

// Members are built in declaration order before the constructor body runs, so tmp and fragen exist
// when the file is written and loaded; ergebnis starts as kNichtGeladen.
struct Konvertiert {
    explicit Konvertiert(const AltDatei& a) {
        // Seeds dm.zufall with 3 so each run draws the same values during conversion.
        dm.zufall.Saat(3);
        SchreibeDatei(tmp.datei("alt.zkx"), a.bytes());
        ergebnis = DateiLaden(dm, tmp.datei("alt.zkx"), false, fragen);
    }
    TempOrdner tmp;
    Datenspeicher dm;
    Antworten fragen;
    int ergebnis = kNichtGeladen;
};

} // namespace

TEST(Konvertierung, VersionenUndKopfregeln) {
    struct Fall {
        std::int32_t code, stammversion, vorzeichen, dezimal;
        bool termine;
        // Defaults to 4, the same as AltDatei, so most rows keep the file's own decimal value.
        std::int32_t dateiDezimal = 4;
    };
    for (const Fall& f :
         {Fall{220, 220, -1, 2, false}, Fall{221, 221, -1, 2, false}, Fall{222, 222, -1, 2, false},
          Fall{411, 411, 1, 2, true}, Fall{411, 411, 1, 0, true, 2}, Fall{411, 411, 1, 2, true, 0},
          Fall{300, 220, -1, 2, false}}) {
        SCOPED_TRACE(f.code);
        AltDatei a = Beispiel(f.code);
        a.dezimal = f.dateiDezimal;
        Konvertiert k(a);
        // Streams the first recorded error, if any, to show why a conversion failed.
        ASSERT_EQ(k.ergebnis, kKonvertiert) << (k.fragen.fehler.empty() ? "" : k.fragen.fehler[0]);
        const stammdatentyp& s = k.dm.stammdaten;
        EXPECT_EQ(s.stammversion, f.stammversion);
        EXPECT_EQ(s.ausgabevorzeichen, f.vorzeichen);
        EXPECT_EQ(s.dezimalstellen, f.dezimal);
        // Only code 411 is expected to set terminfaelligkeitsdatum.
        EXPECT_EQ(s.terminfaelligkeitsdatum, f.code == 411);
        EXPECT_EQ(k.dm.terminbuchungen.Anzahl(), f.termine ? 1u : 0u);
        EXPECT_EQ(k.dm.konten.Anzahl(), 3u) << "fields 20 to 25 of the accounts follow the header";
        EXPECT_TRUE(k.fragen.fehler.empty());
    }
}

TEST(Konvertierung, JedeZuordnung) {
    AltDatei a = Beispiel(kAltVersion411);
    a.waehrungsart = 2;
    Konvertiert k(a);
    ASSERT_EQ(k.ergebnis, kKonvertiert);
    const Datenspeicher& dm = k.dm;

    const stammdatentyp& s = dm.stammdaten;
    EXPECT_EQ(s.bezeichnung, "Alter Haushalt");
    EXPECT_EQ(s.abkuerzung, "ALT");
    EXPECT_EQ(s.eurokurs, 1.95583);
    EXPECT_EQ(s.kopfzeile1, "Kopf 1");
    EXPECT_EQ(s.kopfzeile3, "Kopf 3");
    EXPECT_EQ(s.waehrung, "EUR") << "currency kind 2";
    EXPECT_FALSE(s.loeschenerlaubt);
    EXPECT_TRUE(s.rgmfaelligkeitsdatum);
    EXPECT_EQ(s.waehrungsmodus, 3);
    EXPECT_FALSE(s.mwstaktiv);
    EXPECT_EQ(s.einnahmenname, "Einnahmen");

    // Two old print records are expected to expand into 25 settings, each numbered like
    // StandardDruckeinstellung(i).
    ASSERT_EQ(dm.druckeinstellungen.Anzahl(), 25u);
    for (std::size_t i = 0; i < 25; ++i) {
        const druckereinstellungtyp& d = dm.druckeinstellungen[i].daten;
        EXPECT_EQ(d.nr, StandardDruckeinstellung(static_cast<int>(i)).nr);
        EXPECT_EQ(d.schriftart, "Times") << "the last old record";
        EXPECT_EQ(d.schriftgroesse, 12);
        EXPECT_EQ(d.schriftstil, (std::array<bool, 4>{true, false, false, true}));
        EXPECT_EQ(d.randrechts, 4);
        EXPECT_EQ(d.einstellung1, 1);
        EXPECT_EQ(d.einstellung2, 2);
        // old order: 1, dropped, 4, 2, 3, 5, 6, 7
        EXPECT_EQ(d.option, (std::array<bool, 7>{false, false, true, true, false, true, false}));
        EXPECT_TRUE(d.reserveflag2);
    }

    const kontotyp& giro = dm.konten[0].daten;
    EXPECT_EQ(giro.nr, -10);
    EXPECT_EQ(giro.art, 3);
    EXPECT_EQ(giro.anfangsstand, 100.5);
    EXPECT_EQ(giro.blz, "BLZ");
    EXPECT_EQ(giro.kontonr, "123");
    EXPECT_EQ(giro.institut, "Bank");
    EXPECT_EQ(giro.inhaber, "Inhaber");
    EXPECT_EQ(giro.abgleichdatum, 0); // the old file knows of no reconciliation
    EXPECT_EQ(dm.konten[2].daten.obernr, -20);

    std::vector<std::string> kuerzel;
    for (const auto& t : dm.textbausteine)
        kuerzel.push_back(t.daten.kuerzel);
    EXPECT_EQ(kuerzel, (std::vector<std::string>{"#D", "#M", "#L", "#F", "#Q", "#U", "#J", "#X1",
                                                 "#ABCDEFGHI", "#LANGESKUE"}));
    EXPECT_EQ(dm.textbausteine[7].daten.text, "Miete");
    EXPECT_EQ(dm.textbausteine[7].daten.art, 5);
    EXPECT_FALSE(dm.textbausteine[7].daten.system);

    ASSERT_EQ(dm.buchungen.Anzahl(), 2u);
    const buchungstyp& b = dm.buchungen[0].daten;
    EXPECT_EQ(b.nr, 7);
    EXPECT_EQ(b.datum, *DatumAusTagen(5, 6, 1999));
    EXPECT_EQ(b.brutto, "12,50");
    EXPECT_EQ(b.netto, "12,50");
    EXPECT_EQ(b.betrag5, "12,50") << "empty: the gross text";
    EXPECT_EQ(dm.buchungen[1].daten.betrag5, "12,50000");
    EXPECT_EQ(dm.buchungen[1].daten.datum, 0);
    EXPECT_EQ(b.betragbis, "999999999,99");
    EXPECT_EQ(b.konto1, -10);
    EXPECT_EQ(b.konto2, -21);
    EXPECT_EQ(b.buchungstext, "Tanken");
    EXPECT_EQ(b.belegnr, "B7");
    EXPECT_TRUE(b.storniert);
    EXPECT_EQ(b.monate[2], true);
    EXPECT_EQ(b.kontenauswahl, 1);
    EXPECT_EQ(b.zusatzzahl2, 3);
    EXPECT_EQ(b.kstelle, 0);
    EXPECT_TRUE(b.unbegrenzt);
    EXPECT_FALSE(b.auswahlliste.vorhanden());

    ASSERT_EQ(dm.rgmbuchungen.Anzahl(), 3u);
    EXPECT_EQ(dm.rgmbuchungen[0].daten.intervall, 2) << "every 3 months: quarterly";
    EXPECT_EQ(dm.rgmbuchungen[1].daten.intervall, 5) << "0: free months";
    EXPECT_EQ(dm.rgmbuchungen[2].daten.intervall, 0);
    EXPECT_EQ(dm.rgmbuchungen[0].daten.kennung, "K123");
    EXPECT_EQ(dm.vorlagen[0].daten.nr, kBasisVorlagen + 1) << "templates are numbered anew";
    EXPECT_EQ(dm.filter[0].daten.auswahlliste.eintraege(), (std::vector<std::string>{"-21", "-20"}));
    EXPECT_EQ(dm.filter[0].daten.betragbis, "500");
    EXPECT_EQ(dm.terminbuchungen[0].daten.datum, *DatumAusTagen(1, 2, 2005));

    // the converted store is saved in the current format and opens as such
    StilleRueckfragen still;
    ASSERT_TRUE(DateiSpeichern(k.dm, k.tmp.datei("neu.zkx")).erfolg);
    Datenspeicher wieder;
    // A reload result of kGeladen rather than kKonvertiert shows the saved file is read as the
    // current format.
    EXPECT_EQ(DateiLaden(wieder, k.tmp.datei("neu.zkx"), false, still), kGeladen);
    EXPECT_TRUE(wieder.buchungen == k.dm.buchungen);
}

TEST(Konvertierung, KennwoerterWerdenEinmalGefragt) {
    // Round-trips a password with non-ASCII letters through the old encryption.
    EXPECT_EQ(AltKennwortEntschluesseln(AltKennwortVerschluesseln("Größe1")), "Größe1");
    {
        AltDatei a = Beispiel(kAltVersion222);
        a.kennwort = AltKennwortVerschluesseln("geheim");
        // With no prepared inputs, the prompt ends the load: the result is kNichtGeladen, and only
        // the file password was asked.
        Konvertiert k(a);
        EXPECT_EQ(k.ergebnis, kNichtGeladen) << "cancelled";
        EXPECT_EQ(k.fragen.gefragt, (std::vector<KennwortArt>{KennwortArt::Dateikennwort}));
    }
    {
        AltDatei a = Beispiel(kAltVersion222);
        a.kennwort = AltKennwortVerschluesseln("geheim");
        TempOrdner tmp;
        SchreibeDatei(tmp.datei("alt.zkx"), a.bytes());
        Datenspeicher dm;
        Antworten fragen;
        // The first wrong answer is retried within the same prompt, since gefragt records one
        // entry while the second input opens the file.
        fragen.eingaben = {"falsch", "geheim"};
        EXPECT_EQ(DateiLaden(dm, tmp.datei("alt.zkx"), false, fragen), kKonvertiert);
        EXPECT_EQ(fragen.gefragt.size(), 1u);
        EXPECT_TRUE(KennwortPasst(dm.stammdaten.dateikennwort, "geheim"))
            << "kept as a hash, not in the clear";
        // The stored value differs from the old encrypted text, so it is re-encoded rather than
        // copied.
        EXPECT_NE(dm.stammdaten.dateikennwort, a.kennwort);
    }
    {
        AltDatei a = Beispiel(kAltVersion411);
        // A write-protection password still converts, but opens the store read-only after one
        // prompt of that kind.
        a.schutz = AltKennwortVerschluesseln("nurlesen");
        Konvertiert k(a);
        EXPECT_EQ(k.ergebnis, kKonvertiert);
        EXPECT_TRUE(k.dm.schreibgeschuetzt);
        EXPECT_EQ(k.fragen.gefragt, (std::vector<KennwortArt>{KennwortArt::Schreibschutzkennwort}));
    }
}

TEST(Konvertierung, FehlendeUndBeschaedigteDateien) {
    TempOrdner tmp;
    Datenspeicher dm;
    Antworten fragen;
    // A missing file fails directly in AltdateiKonvertieren and reports only "Datei nicht
    // gefunden!".
    EXPECT_FALSE(AltdateiKonvertieren(dm, tmp.datei("fehlt.zkx"), fragen));
    EXPECT_EQ(fragen.fehler, (std::vector<std::string>{"Datei nicht gefunden!"}));

    const std::string ganz = Beispiel(kAltVersion411).bytes();
    // Truncation to empty, 3 bytes, half or all but the last byte must each fail with the same
    // single message.
    for (const std::size_t laenge : {std::size_t{0}, std::size_t{3}, ganz.size() / 2, ganz.size() - 1}) {
        SchreibeDatei(tmp.datei("kaputt.zkx"), ganz.substr(0, laenge));
        Antworten f;
        EXPECT_EQ(DateiLaden(dm, tmp.datei("kaputt.zkx"), false, f), kNichtGeladen) << laenge;
        EXPECT_EQ(f.fehler, (std::vector<std::string>{"Ungültige Datei!\rÖffnen nicht möglich!"})) << laenge;
    }
    // a template is never converted
    SchreibeDatei(tmp.datei("alt.zkt"), ganz);
    Antworten f;
    // Called with true on a .zkt file, DateiLaden returns kNichtGeladen and records no error.
    EXPECT_EQ(DateiLaden(dm, tmp.datei("alt.zkt"), true, f), kNichtGeladen);
    EXPECT_TRUE(f.fehler.empty());
}

// Writes the seeds of the converter's fuzz corpus: run with --gtest_also_run_disabled_tests and
// KONTORIX_KORPUS set to the corpus folder.
TEST(Konvertierung, DISABLED_KorpusSchreiben) {
    // The test stops at the assertion when the variable is unset.
    const char* ordner = std::getenv("KONTORIX_KORPUS");
    ASSERT_NE(ordner, nullptr);
    // Code 300 is not among the seeds, although VersionenUndKopfregeln converts it.
    for (const std::int32_t code : {220, 221, 222, 411}) {
        AltDatei a = Beispiel(code);
        SchreibeDatei(std::string(ordner) + "/version" + std::to_string(code) + ".zkx", a.bytes());
    }
    // Adds a 220 image with a write-protection password, so the seeds also reach the password
    // path.
    AltDatei mitKennwort = Beispiel(kAltVersion220);
    mitKennwort.schutz = AltKennwortVerschluesseln("x");
    SchreibeDatei(std::string(ordner) + "/schreibschutz220.zkx", mitKennwort.bytes());
}

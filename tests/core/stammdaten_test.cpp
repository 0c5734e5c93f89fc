/*
 * Tests the master-data dialog round trip. StammdatenAnzeigen turns the stored master data into
 * dialog input, a test lambda changes that input, and StammdatenUebernehmen checks it. On success
 * it writes it back and returns nothing; on failure it returns the field to focus. The fixture
 * counts change notifications, so a success must notify once and a rejection not at all. Passwords
 * are stored as hashes and shown only as a placeholder flag. Unchecking the positive-expenses box
 * negates expense amounts across four booking lists.
 */
#include "data/kennwort.h"
#include "masterdata/stammdaten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// The fixed seed makes the random source, used for password hashing, repeat from run to run. The
// observer counts each change notification.
struct Stammdaten : ::testing::Test {
    Datenspeicher dm;
    Antworten antworten;
    int meldungen = 0;
    void SetUp() override {
        dm.zufall.Saat(9);
        dm.NeuerDatenbestand(false);
        dm.BeobachterHinzufuegen([this](const Aenderungsereignis&) { ++meldungen; });
    }
    // OK with the dialog shown for the current master data, changed by `aendern`.
    template <class F> std::optional<StammdatenFeld> ok(F aendern) {
        StammdatenEingabe e = StammdatenAnzeigen(dm.stammdaten);
        aendern(e);
        return StammdatenUebernehmen(dm, antworten, e);
    }
};

// Appends a booking with the same amount in brutto and netto, plus betrag5 with three extra zeros,
// e.g. "12,50" becomes "12,50000".
void ausgabe(Liste<TBuchungObject>& liste, std::int32_t nr, std::int32_t typ, const char* betrag) {
    TBuchungObject b{NeueBuchung()};
    b.daten.nr = nr;
    b.daten.typ = typ;
    b.daten.brutto = betrag;
    b.daten.netto = betrag;
    b.daten.betrag5 = std::string(betrag) + "000";
    liste.Anfuegen(b);
}

} // namespace

// The abbreviation is cut to 10 characters, so "HAUSHALT-2026" becomes "HAUSHALT-2". Fields the
// dialog does not show (eurokurs, mwstaktiv, stammzahl1) survive OK. ausgabevorzeichen stays -1
// because the box was not touched, and one notification is sent.
TEST_F(Stammdaten, OkUebernimmtDieFelderUndLaesstDenRest) {
    dm.stammdaten.eurokurs = 1.95583;
    dm.stammdaten.mwstaktiv = true;
    dm.stammdaten.stammzahl1 = 31;
    ASSERT_EQ(ok([](StammdatenEingabe& e) {
                  e.bezeichnung = "Haushalt 2026";
                  e.abkuerzung = "HAUSHALT-2026"; // the edit holds 10 characters
                  e.waehrung = "Taler";           // typed by hand
                  e.dezimalstellen = 0;
                  e.einnahmenname = "Erträge";
                  e.praefixausgaben = "EG-";
                  e.loeschenerlaubt = false;
                  e.wochenendverschieben = false;
                  e.kopfzeile3 = "Kopf";
              }),
              std::nullopt);
    const stammdatentyp& s = dm.stammdaten;
    EXPECT_EQ(s.bezeichnung, "Haushalt 2026");
    EXPECT_EQ(s.abkuerzung, "HAUSHALT-2");
    EXPECT_EQ(s.waehrung, "Taler");
    EXPECT_EQ(s.dezimalstellen, 0);
    EXPECT_EQ(s.einnahmenname, "Erträge");
    EXPECT_EQ(s.praefixausgaben, "EG-");
    EXPECT_FALSE(s.loeschenerlaubt);
    EXPECT_FALSE(s.wochenendverschieben);
    EXPECT_EQ(s.kopfzeile3, "Kopf");
    EXPECT_EQ(s.eurokurs, 1.95583);
    EXPECT_TRUE(s.mwstaktiv);
    EXPECT_EQ(s.stammzahl1, 31);
    EXPECT_EQ(s.ausgabevorzeichen, -1);
    EXPECT_EQ(meldungen, 1);
}

// File protection with no password fails on the password field, and a repetition differing only in
// case fails on the repetition field. Both messages are recorded in order, while the stored data
// and the notification count stay unchanged.
TEST_F(Stammdaten, KennwortPruefungen) {
    const stammdatentyp vorher = dm.stammdaten;
    EXPECT_EQ(ok([](StammdatenEingabe& e) { e.schutz = Kennwortschutz::Datei; }), StammdatenFeld::Kennwort);
    EXPECT_EQ(ok([](StammdatenEingabe& e) {
                  e.schutz = Kennwortschutz::Schreibschutz;
                  e.kennwort = "geheim";
                  e.wiederholung = "geheiM";
              }),
              StammdatenFeld::Wiederholung);
    EXPECT_EQ(antworten.fehler,
              (std::vector<std::string>{"Kein Kennwort eingegeben!",
                                        "Kennwort und Wiederholung sind nicht identisch!"}));
    EXPECT_EQ(dm.stammdaten, vorher);
    EXPECT_EQ(meldungen, 0);

    // A password typed in only one edit of a stored pair differs from the placeholder in the other.
    dm.stammdaten.dateikennwort = KennwortVerschluesseln("alt", dm.zufall);
    // The shown input holds the stored-password placeholder rather than text.
    StammdatenEingabe e = StammdatenAnzeigen(dm.stammdaten);
    e.kennwort = "neu";
    EXPECT_EQ(StammdatenPruefen(e), (StammdatenFehler{"Kennwort und Wiederholung sind nicht identisch!",
                                                      StammdatenFeld::Wiederholung}));
    // Explicit empty text in both edits no longer counts as the placeholder, so it is reported as
    // no password.
    e.kennwort = "";
    e.wiederholung = "";
    EXPECT_EQ(StammdatenPruefen(e),
              (StammdatenFehler{"Kein Kennwort eingegeben!", StammdatenFeld::Kennwort}));
}

// The stored value is an 8-character hash that does not contain the plain text, and the check is
// case-sensitive. Only the field for the chosen protection is set.
TEST_F(Stammdaten, KennwortWirdAlsHashGespeichertUndBleibtOhneNeueEingabe) {
    ASSERT_EQ(ok([](StammdatenEingabe& e) {
                  e.schutz = Kennwortschutz::Datei;
                  e.kennwort = e.wiederholung = "Sesam";
              }),
              std::nullopt);
    const std::string hash = dm.stammdaten.dateikennwort;
    EXPECT_EQ(hash.size(), 8u);
    EXPECT_EQ(hash.find("Sesam"), std::string::npos);
    EXPECT_TRUE(KennwortPasst(hash, "Sesam"));
    EXPECT_FALSE(KennwortPasst(hash, "sesam"));
    EXPECT_EQ(dm.stammdaten.schreibschutzkennwort, "");

    // Shown again: the placeholder; OK without typing keeps the stored password unchanged.
    const StammdatenEingabe gezeigt = StammdatenAnzeigen(dm.stammdaten);
    EXPECT_EQ(gezeigt.schutz, Kennwortschutz::Datei);
    EXPECT_TRUE(gezeigt.kennwortGespeichert);
    // kennwort holds no value, which marks the untouched placeholder.
    EXPECT_FALSE(gezeigt.kennwort);
    ASSERT_EQ(StammdatenUebernehmen(dm, antworten, gezeigt), std::nullopt);
    EXPECT_EQ(dm.stammdaten.dateikennwort, hash);

    // Switching to the write-protection password clears the file password.
    ASSERT_EQ(ok([](StammdatenEingabe& e) { e.schutz = Kennwortschutz::Schreibschutz; }), std::nullopt);
    EXPECT_EQ(dm.stammdaten.dateikennwort, "");
    EXPECT_TRUE(KennwortPasst(dm.stammdaten.schreibschutzkennwort, "Sesam"));
    EXPECT_EQ(StammdatenAnzeigen(dm.stammdaten).schutz, Kennwortschutz::Schreibschutz);

    // A new password replaces it; "&Ohne Kennwort" clears both.
    ASSERT_EQ(ok([](StammdatenEingabe& e) { e.kennwort = e.wiederholung = "Tür"; }), std::nullopt);
    EXPECT_TRUE(KennwortPasst(dm.stammdaten.schreibschutzkennwort, "Tür"));
    // Choosing no protection empties both stored passwords.
    ASSERT_EQ(ok([](StammdatenEingabe& e) { e.schutz = Kennwortschutz::Ohne; }), std::nullopt);
    EXPECT_EQ(dm.stammdaten.dateikennwort, "");
    EXPECT_EQ(dm.stammdaten.schreibschutzkennwort, "");
    EXPECT_FALSE(StammdatenAnzeigen(dm.stammdaten).kennwortGespeichert);

    // A placeholder claimed without a stored password is no password.
    StammdatenEingabe e = StammdatenAnzeigen(dm.stammdaten);
    e.schutz = Kennwortschutz::Datei;
    e.kennwortGespeichert = true;
    // With nothing stored, a set kennwortGespeichert flag is rejected on the password field.
    EXPECT_EQ(StammdatenUebernehmen(dm, antworten, e), StammdatenFeld::Kennwort);
}

// An expense is added to each of the four lists, and an income and a transfer are added to the
// bookings. Clearing the box sets ausgabevorzeichen to 1 and prefixes "-" to brutto and betrag5 of
// expenses only; the other two bookings stay unchanged.
TEST_F(Stammdaten, AusgabevorzeichenKehrtJedeAusgabeUm) {
    for (auto* liste : {&dm.buchungen, &dm.terminbuchungen, &dm.rgmbuchungen, &dm.vorlagen})
        ausgabe(*liste, 1, kAusgabe, "12,50");
    ausgabe(dm.buchungen, 2, kEinnahme, "12,50");
    ausgabe(dm.buchungen, 3, kUmbuchung, "12,50");
    const Liste<TBuchungObject> vorher = dm.buchungen;

    ASSERT_EQ(ok([](StammdatenEingabe& e) { e.ausgabenPositiv = false; }), std::nullopt);
    EXPECT_EQ(dm.stammdaten.ausgabevorzeichen, 1);
    for (auto* liste : {&dm.buchungen, &dm.terminbuchungen, &dm.rgmbuchungen, &dm.vorlagen}) {
        EXPECT_EQ((*liste)[0].daten.brutto, "-12,50");
        EXPECT_EQ((*liste)[0].daten.betrag5, "-12,50000");
    }
    EXPECT_EQ(dm.buchungen[1].daten, vorher[1].daten);
    EXPECT_EQ(dm.buchungen[2].daten, vorher[2].daten);

    // Other changes leave the amounts alone; checking the box again turns them back.
    ASSERT_EQ(ok([](StammdatenEingabe& e) { e.bezeichnung = "x"; }), std::nullopt);
    EXPECT_EQ(dm.buchungen[0].daten.brutto, "-12,50");
    // Setting the box back strips the sign again in every list, templates included.
    ASSERT_EQ(ok([](StammdatenEingabe& e) { e.ausgabenPositiv = true; }), std::nullopt);
    EXPECT_EQ(dm.stammdaten.ausgabevorzeichen, -1);
    EXPECT_EQ(dm.buchungen[0].daten.brutto, "12,50");
    EXPECT_EQ(dm.buchungen[0].daten.betrag5, "12,50000");
    EXPECT_EQ(dm.vorlagen[0].daten.brutto, "12,50");
}

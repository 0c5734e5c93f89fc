/*
 * Drives the booking dialog model TBuchungDatenModell as a user would, against a small VAT
 * household, and checks what it shows and stores. Each test loads a record in a BuchungsModus,
 * types values through the paired Setzen and Verlassen calls, then reads Anzeige(), Pruefen(),
 * OkKlick() and Satz(), and finally Speichern(). OkKlick gets a scripted Antworten object that
 * records every message box it raises and replays the queued answers; a negated answer such as
 * -mrJa is a Yes with the "don't show again" box ticked. The fixture pins today to 15.03.2026,
 * which keeps proposed dates and numbers fixed. A few tests call free helpers directly: amount
 * parsing, rate normalising, receipt number proposals and the account tree.
 */
#include "bookings/buchungdialog.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using kontorix::test::Antworten;

namespace {

// Dereferences the optional from DatumAusTagen without a check, so callers must pass only real
// calendar days.
TDatum Tag(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}

// Linear search by exact, case-sensitive abbreviation; yields 0 when no account matches, so a
// misspelt abbreviation compares as number 0.
std::int32_t Nr(const Datenspeicher& dm, std::string_view abk) {
    for (const auto& k : dm.konten)
        if (k.daten.abkuerzung == abk) return k.daten.nr;
    return 0;
}

/// The small VAT household of the test helpers (GIRO, SPAR, AUTO with BENZ, GEH, cost centre KFZ,
/// the VAT system categories, rates 19,0 / 7,0 / 0,0) plus a category HAUS with its own rate.
class Dialog : public ::testing::Test {
protected:
    // Today is pinned before the household is built. The HAUS category gets the next free account
    // number (the optional is dereferenced, so one must be available) and its own preset rate
    // "7,0", which the amount test uses to show a category preset replacing the default 19,0.
    void SetUp() override {
        HeuteFestlegen(Tag(15, 3, 2026));
        kontorix::test::KleinerBestand(dm);
        TKontoObject haus{NeuesKonto(), {}};
        haus.daten.nr = *dm.NeueKontoNr();
        haus.daten.art = kArtAusgabeRubrik;
        haus.daten.name = "Haushalt";
        haus.daten.abkuerzung = "HAUS";
        haus.daten.standardmwst = "7,0";
        dm.konten.Anfuegen(haus);
    }
    // Clears the pinned day so it cannot leak into later tests.
    void TearDown() override { HeuteFestlegen(std::nullopt); }

    // Loads a blank record; the third argument true marks it as new, while tests that edit a
    // stored record pass false, which turns off the receipt number proposal.
    TBuchungDatenModell Neu(BuchungsModus modus = BuchungsModus::Buchung) {
        TBuchungDatenModell d(dm);
        d.Laden(modus, NeueBuchung(), true);
        return d;
    }
    /// Types a booking as a user would, field by field.
    static void Eingeben(TBuchungDatenModell& d, std::string_view konto1, std::string_view konto2,
                         std::string_view betrag, std::string_view text = "Einkauf") {
        // Each entry is followed by its Verlassen call because resolution happens on leaving: "gi"
        // becomes GIRO and text blocks expand only then. A refused amount records a failure and
        // returns from this helper only, so the booking text is then left untyped.
        d.Konto1Setzen(konto1);
        d.Konto1Verlassen();
        d.Konto2Setzen(konto2);
        d.Konto2Verlassen();
        ASSERT_TRUE(d.BetragSetzen(betrag)) << betrag;
        d.BuchungstextSetzen(text);
        d.BuchungstextVerlassen();
    }

    // The household every test works on; tests change its settings and master data before loading
    // a dialog.
    Datenspeicher dm;
    // Records message boxes and supplies queued answers; tests replace it with Antworten{} when
    // they need a clean script.
    Antworten fragen;
};

} // namespace

// ---- Checks ------------------------------------------------------------------------------------

TEST_F(Dialog, DieLetzteFehlschlagendePruefungGewinnt) {
    dm.einstellungen.buchungstext = false; // an empty text is refused (check 6)
    // Each case names the failing check number, the field that gets the focus and the exact
    // message. Cases that combine two faults show which check wins: an empty text plus an unknown
    // Konto 1 reports 11, not 6, and an amount of 0 plus an unknown cost centre reports 9, not 7.
    struct Fall {
        const char* name;
        const char* konto1;
        const char* konto2;
        const char* betrag;
        const char* text;
        const char* kstelle;
        const char* satz; // nullptr: leave the preset
        bool netto;
        int check;
        DialogFeld feld;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"gültig", "GIRO", "BENZ", "10", "x", "KFZ", nullptr, false, 0, DialogFeld::Keins, ""},
        {"Text leer", "GIRO", "BENZ", "10", "", "", nullptr, false, 6, DialogFeld::Buchungstext,
         "Buchen nicht möglich!\rBuchungstext darf nicht leer sein!"},
        {"Text leer und Konto 1 unbekannt", "QQ", "BENZ", "10", "", "", nullptr, false, 11,
         DialogFeld::Konto1, "Buchen nicht möglich!\rKonto unbekannt oder ungültig!"},
        {"Betrag 0", "GIRO", "BENZ", "0", "x", "", nullptr, false, 7, DialogFeld::Betrag,
         "Buchen nicht möglich!\rGeldbetrag darf nicht 0,00 sein!"},
        {"Nettobetrag 0", "GIRO", "BENZ", "0", "x", "", nullptr, true, 7, DialogFeld::Netto,
         "Buchen nicht möglich!\rGeldbetrag darf nicht 0,00 sein!"},
        {"Satz leer", "GIRO", "BENZ", "10", "x", "", "", false, 8, DialogFeld::Satz,
         "Buchen nicht möglich!\rMehrwertsteuersatz wurde nicht angegeben"},
        {"Betrag 0 und Kostenstelle unbekannt", "GIRO", "BENZ", "0", "x", "XYZ", nullptr, false, 9,
         DialogFeld::Kostenstelle, "Buchen nicht möglich!\rKostenstelle unbekannt!"},
        {"Konto 2 unbekannt", "GIRO", "XYZ", "10", "x", "", nullptr, false, 10, DialogFeld::Konto2,
         "Buchen nicht möglich!\rKonto unbekannt oder ungültig!"},
        {"beide Konten unbekannt", "QQ", "XYZ", "10", "x", "", nullptr, false, 11, DialogFeld::Konto1,
         "Buchen nicht möglich!\rKonto unbekannt oder ungültig!"},
        {"Konten identisch", "GIRO", "GIRO", "0", "", "", nullptr, false, 12, DialogFeld::Konto2,
         "Buchen nicht möglich!\rKonten sind identisch!"},
    };
    // Every case starts from a fresh dialog, so nothing carries over from the previous case.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto d = Neu();
        Eingeben(d, f.konto1, f.konto2, f.betrag, f.text);
        // An empty string clears the cost centre, so only the "gültig" case has KFZ set.
        d.KostenstelleSetzen(f.kstelle);
        // Switching to net entry after the zero amount moves that error's focus from Betrag to
        // Netto, while the message stays the same.
        if (f.netto) {
            ASSERT_TRUE(d.NettoEingabeSetzen(true));
        }
        // The rate is typed without SatzVerlassen, so "" stays empty and fails check 8; once the
        // field is left, an empty rate becomes "0,0" (see the amount test).
        if (f.satz) d.SatzSetzen(f.satz);
        const Pruefung p = d.Pruefen();
        EXPECT_EQ(p.check, f.check);
        EXPECT_EQ(p.feld, f.feld);
        EXPECT_EQ(p.meldung, f.meldung);

        // Cleared so that index 0 is this case's box.
        fragen.meldungen.clear();
        // OkKlick never stores anything, not even in the valid case; storing happens only through
        // Speichern, so the count must be unchanged for every case.
        const std::size_t vorher = dm.buchungen.Anzahl();
        const OkErgebnis ok = d.OkKlick(fragen);
        EXPECT_EQ(ok.ok, f.check == 0);
        if (f.check != 0) {
            // One error box titled "Fehler in Buchung"; nothing is stored, the focus goes to the field.
            ASSERT_EQ(fragen.meldungen.size(), 1u);
            EXPECT_EQ(fragen.meldungen[0].text, f.meldung);
            EXPECT_EQ(fragen.meldungen[0].titel, kFehlerTitel);
            EXPECT_EQ(fragen.meldungen[0].knoepfe, knopf::Ok);
            EXPECT_EQ(ok.fokus, f.feld);
        }
        EXPECT_EQ(dm.buchungen.Anzahl(), vorher);
    }
}

TEST_F(Dialog, WarnungenFuerLeereBelegnummerUndKostenstelle) {
    // The two flags allow an empty receipt number or cost centre. Eingeben sets no cost centre, so
    // it is empty in every case and only the flags and the receipt number decide which warning
    // appears.
    struct Fall {
        bool belegnummer, kstelle; // the settings ("... zulassen")
        const char* beleg;
        const char* meldung; // the one warning asked, nullptr for none
        DialogFeld fokus;    // where No sends the focus
    };
    const Fall faelle[] = {
        {false, true, "", kMeldungW1, DialogFeld::Belegnr},
        {true, false, "", kMeldungW2, DialogFeld::Kostenstelle},
        {false, false, "", kMeldungW3, DialogFeld::Belegnr},
        {false, false, "R-1", kMeldungW2, DialogFeld::Kostenstelle},
        {true, true, "", nullptr, DialogFeld::Keins},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.meldung ? f.meldung : "keine") + " / " + f.beleg);
        // Each case is tried with No and with a ticked Yes. The flags are reset on every pass
        // because the ticked Yes turns them on.
        for (int antwort : {mrNein, -mrJa}) {
            dm.einstellungen.belegnummer = f.belegnummer;
            dm.einstellungen.kstelle = f.kstelle;
            auto d = Neu();
            Eingeben(d, "GIRO", "BENZ", "10");
            d.BelegnrSetzen(f.beleg);
            fragen = Antworten{};
            fragen.antworten = {antwort};
            const OkErgebnis ok = d.OkKlick(fragen);
            if (!f.meldung) {
                // Only the posting question.
                ASSERT_EQ(fragen.meldungen.size(), 1u);
                EXPECT_EQ(fragen.meldungen[0].text, kFrageBuchen);
                // With no warning, the one queued answer goes to the posting question, so the
                // second answer adds nothing and is skipped.
                break;
            }
            ASSERT_FALSE(fragen.meldungen.empty());
            EXPECT_EQ(fragen.meldungen[0].text, f.meldung);
            EXPECT_EQ(fragen.meldungen[0].titel, "");
            EXPECT_EQ(fragen.meldungen[0].typ, MeldungsTyp::Bestaetigung);
            EXPECT_EQ(fragen.meldungen[0].haken, kNichtMehrAnzeigen);
            if (antwort == mrNein) {
                EXPECT_FALSE(ok.ok);
                EXPECT_EQ(ok.fokus, f.fokus);
                EXPECT_EQ(fragen.meldungen.size(), 1u);
            } else {
                // Yes with the box ticked lets the booking through and allows the empty field from now on.
                EXPECT_TRUE(ok.ok);
                ASSERT_EQ(fragen.meldungen.size(), 2u);
                EXPECT_EQ(fragen.meldungen[1].text, kFrageBuchen);
                // Expected flags after a ticked Yes: W3 turns both on, W1 only the receipt number
                // flag, W2 only the cost centre flag, and a flag that was already on stays on.
                // Example: {false, false, "", W3} leaves both true.
                const bool w3 = std::string_view(f.meldung) == kMeldungW3;
                EXPECT_EQ(dm.einstellungen.belegnummer,
                          f.belegnummer || w3 || std::string_view(f.meldung) == kMeldungW1);
                EXPECT_EQ(dm.einstellungen.kstelle,
                          f.kstelle || w3 || std::string_view(f.meldung) == kMeldungW2);
            }
        }
    }
}

TEST_F(Dialog, EinSpaeterFehlerVerdraengtDieWarnung) {
    // Both flags are off and neither a receipt number nor a cost centre is set, so a warning would
    // be due, but the zero amount fails a check first and only the error box appears.
    dm.einstellungen.belegnummer = false;
    dm.einstellungen.kstelle = false;
    auto d = Neu();
    Eingeben(d, "GIRO", "BENZ", "0");
    const OkErgebnis ok = d.OkKlick(fragen);
    EXPECT_FALSE(ok.ok);
    ASSERT_EQ(fragen.meldungen.size(), 1u);
    EXPECT_EQ(fragen.meldungen[0].text, "Buchen nicht möglich!\rGeldbetrag darf nicht 0,00 sein!");
    // Templates and transfers ask no warning: no receipt check for templates, no cost centre for transfers.
    auto v = Neu(BuchungsModus::Vorlage);
    // In template mode an amount of 0 and an empty receipt number pass once a name is set.
    Eingeben(v, "GIRO", "BENZ", "0");
    v.NameSetzen("Neu");
    EXPECT_TRUE(v.Pruefen().gueltig());
    auto u = Neu();
    // GIRO to SPAR is a transfer between two stock accounts, which passes without any cost centre.
    Eingeben(u, "GIRO", "SPAR", "5");
    u.BelegnrSetzen("U-1");
    EXPECT_TRUE(u.Pruefen().gueltig());
}

// ---- Amounts -----------------------------------------------------------------------------------

TEST_F(Dialog, BruttoNettoUndSteuer) {
    // The display columns show the rate with one decimal and amounts with two decimals and
    // thousands dots. The stored columns drop grouping and trailing zeros, so "1.250,50" is stored
    // as "1250,5" and "107,00" as "107".
    struct Fall {
        const char* name;
        const char* konto2;
        bool netto;
        const char* satz; // typed and left; nullptr keeps the preset
        const char* betrag;
        const char* steuer; // typed with "S"; nullptr for none
        const char *satzFeld, *brutto, *nettoFeld, *steuerFeld;
        const char *gespeichertBrutto, *gespeichertNetto;
    };
    // Example for the rounded case: a gross of 100 at 19 gives a net of 100 / 1,19 = 84,0336,
    // rounded to 84,03, and a tax of 15,97. With a manual tax of 10, gross entry gives 100 − 10 =
    // 90 net and net entry gives 100 + 10 = 110 gross. On the Vorst row the whole amount is tax
    // and the net is 0.
    const Fall faelle[] = {
        {"Brutto 107 zu 7", "BENZ", false, "7", "107", nullptr, "7,0", "107,00", "100,00", "7,00", "107",
         "100"},
        {"Netto 100 zu 19", "BENZ", true, "19", "100", nullptr, "19,0", "119,00", "100,00", "19,00", "119",
         "100"},
        {"Brutto 100 zu 19 gerundet", "BENZ", false, nullptr, "100", nullptr, "19,0", "100,00", "84,03",
         "15,97", "100", "84,03"},
        {"Voreinstellung der Rubrik", "HAUS", false, nullptr, "10,7", nullptr, "7,0", "10,70", "10,00",
         "0,70", "10,7", "10"},
        {"leerer Satz wird 0,0", "BENZ", false, "", "50", nullptr, "0,0", "50,00", "50,00", "0,00", "50",
         "50"},
        {"Steuer von Hand, brutto", "BENZ", false, nullptr, "100", "10", "19,0", "100,00", "90,00", "10,00",
         "100", "90"},
        {"Steuer von Hand, netto", "BENZ", true, nullptr, "100", "10", "19,0", "110,00", "100,00", "10,00",
         "110", "100"},
        {"Vorsteuer", "Vorst", false, nullptr, "19", nullptr, "19,0", "19,00", "0,00", "19,00", "19", "0"},
        {"Umbuchung", "SPAR", false, nullptr, "1.250,5", nullptr, "0", "1.250,50", "1.250,50", "0,00",
         "1250,5", "1250,5"},
        {"Rückbuchung", "BENZ", false, nullptr, "-119", nullptr, "19,0", "-119,00", "-100,00", "-19,00",
         "-119", "-100"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto d = Neu();
        // Typed with amount 0 first, so the accounts resolve and the category's preset rate loads
        // before net mode, the rate and the real amount are applied.
        Eingeben(d, "GIRO", f.konto2, "0");
        if (f.netto) {
            ASSERT_TRUE(d.NettoEingabeSetzen(true));
        }
        if (f.satz) {
            // Leaving the rate field normalises it: "7" becomes "7,0" and "" becomes "0,0".
            d.SatzSetzen(f.satz);
            d.SatzVerlassen();
        }
        ASSERT_TRUE(d.BetragSetzen(f.betrag));
        if (f.steuer) {
            // "S" must be switched on before SteuerSetzen is accepted; a manual tax disables the
            // rate field and replaces its description.
            ASSERT_TRUE(d.SteuerVonHandSetzen(true));
            ASSERT_TRUE(d.SteuerSetzen(f.steuer));
            EXPECT_EQ(d.Anzeige().satzHinweis, "Steuerbetrag verändert.");
            EXPECT_FALSE(d.Anzeige().satzAktiv);
        }
        const Dialoganzeige a = d.Anzeige();
        EXPECT_EQ(a.satz, f.satzFeld);
        EXPECT_EQ(a.brutto, f.brutto);
        EXPECT_EQ(a.netto, f.nettoFeld);
        EXPECT_EQ(a.steuer, f.steuerFeld);
        const buchungstyp b = d.Satz();
        EXPECT_EQ(b.brutto, f.gespeichertBrutto);
        EXPECT_EQ(b.netto, f.gespeichertNetto);
        // betrag5 is derived from the stored gross with five decimals, e.g. "50" becomes
        // "50,00000".
        EXPECT_EQ(b.betrag5, BetragText5(f.gespeichertBrutto));
        // eingabeart1 is true for gross entry and eingabeart2 is true when the tax was typed by
        // hand.
        EXPECT_EQ(b.eingabeart1, !f.netto);
        EXPECT_EQ(b.eingabeart2, f.steuer != nullptr);
    }
}

TEST_F(Dialog, ZeilenartenUndIhreFelder) {
    auto d = Neu();
    Eingeben(d, "GIRO", "Vorst", "19");
    // A tax-only row keeps gross entry and offers neither rate nor "S".
    EXPECT_FALSE(d.NettoEingabeSetzen(true));
    EXPECT_FALSE(d.SteuerVonHandSetzen(true));
    Dialoganzeige a = d.Anzeige();
    EXPECT_EQ(a.zeilenart, "Steuerbuchung");
    EXPECT_EQ(a.artAnzeige, "Ausgaben");
    EXPECT_FALSE(a.satzAktiv);
    EXPECT_TRUE(a.kostenstelleAktiv);

    // KFZ is set and then the second account is changed to a stock account: the transfer shows
    // rate "0", clears the cost centre and disables it along with the tax button.
    d.KostenstelleSetzen("KFZ");
    d.Konto2Setzen("SPAR");
    a = d.Anzeige();
    EXPECT_EQ(a.artAnzeige, "Umbuchung");
    EXPECT_EQ(a.satz, "0");
    EXPECT_EQ(a.kostenstelle, "");
    EXPECT_FALSE(a.kostenstelleAktiv);
    EXPECT_FALSE(a.steuerKnopfAktiv);

    d.Konto2Setzen("GEH");
    // GEH is an income category, so net entry is accepted again.
    EXPECT_TRUE(d.NettoEingabeSetzen(true));
    a = d.Anzeige();
    EXPECT_EQ(a.artAnzeige, "Einnahmen");
    EXPECT_EQ(a.zeilenart, "Nettobuchung");
    EXPECT_EQ(a.satzHinweis, "Voller Steuersatz");
    EXPECT_EQ(a.betragBeschriftung, "&Bruttobetrag in EUR");
    EXPECT_TRUE(d.SteuerVonHandSetzen(true));
    EXPECT_TRUE(d.SteuerVonHandSetzen(false)); // releasing "S" shows the rate's description again
    EXPECT_EQ(d.Anzeige().satzHinweis, "Voller Steuersatz");

    // An unknown abbreviation makes the row invalid and shows the not-found hint.
    d.Konto2Setzen("XYZ");
    EXPECT_EQ(d.Anzeige().artAnzeige, "Ungültig");
    EXPECT_EQ(d.Anzeige().konto2Hinweis, "Konto nicht gefunden");
}

TEST_F(Dialog, OhneMehrwertsteuerUndOhneNachkommastellen) {
    // With VAT off, net entry is refused, the label loses "Brutto", the net equals the gross and
    // the rate is stored as 0.
    dm.stammdaten.mwstaktiv = false;
    auto d = Neu();
    Eingeben(d, "GIRO", "BENZ", "107");
    EXPECT_FALSE(d.NettoEingabeSetzen(true));
    EXPECT_EQ(d.Anzeige().betragBeschriftung, "&Betrag in EUR");
    EXPECT_EQ(d.Satz().netto, "107");
    EXPECT_EQ(d.Satz().mwstsatz, 0);

    dm.stammdaten.mwstaktiv = true;
    dm.stammdaten.dezimalstellen = 0;
    auto g = Neu();
    Eingeben(g, "GIRO", "BENZ", "107");
    // With 0 decimals "1,5" is refused; the field keeps it, but the net and the record still come
    // from the last accepted amount 107.
    EXPECT_FALSE(g.BetragSetzen("1,5")); // more decimals than the file shows: refused, kept for correction
    EXPECT_EQ(g.Anzeige().brutto, "1,5");
    EXPECT_EQ(g.Pruefen().feld, DialogFeld::Betrag);
    EXPECT_EQ(g.Anzeige().netto, "90"); // 89,92 shown without decimals
    // The number format string follows the file's decimal count, here none.
    EXPECT_EQ(g.Anzeige().zahlformat, ",0;-,0");
    EXPECT_EQ(g.Satz().netto, "90");
}

TEST(Dialogfelder, BetragsfelderUndSatztexte) {
    // Empty text reads as 0 and surrounding spaces are trimmed. Dots are accepted only as groups
    // of three before the comma, so "1.234" reads but "12.5" and "1.2345" do not. Extra decimals,
    // letters, a bare "-" and values from 1000000000 up are refused; ",5" reads as 0,5.
    struct Fall {
        const char* text;
        int stellen;
        std::optional<const char*> wert; // as BetragKurztext shows it
    };
    const Fall faelle[] = {
        {"", 2, "0"},
        {" 12,5 ", 2, "12,5"},
        {"-7", 2, "-7"},
        {"1.234.567,89", 2, "1234567,89"},
        {"1.234", 2, "1234"},
        {"12.5", 2, {}},
        {"1.2345", 2, {}},
        {"12,345", 2, {}},
        {"12,3", 0, {}},
        {"abc", 2, {}},
        {"999999999,99", 2, "999999999,99"},
        {"1000000000", 2, {}},
        {"-", 2, {}},
        {",5", 2, "0,5"},
    };
    for (const Fall& f : faelle) {
        // Refusal is an empty optional; BetragKurztext then prints the value without grouping or
        // trailing zeros.
        const auto w = FeldBetragLesen(f.text, f.stellen);
        ASSERT_EQ(w.has_value(), f.wert.has_value()) << f.text;
        if (w) {
            EXPECT_EQ(BetragKurztext(*w), *f.wert) << f.text;
        }
    }
    // Rates are given one decimal with rounding (7,55 becomes 7,6); empty or malformed text gives
    // "0,0".
    EXPECT_EQ(SatzNormieren("19"), "19,0");
    EXPECT_EQ(SatzNormieren("7,55"), "7,6");
    EXPECT_EQ(SatzNormieren(""), "0,0");
    EXPECT_EQ(SatzNormieren("1,2,3"), "0,0");
    EXPECT_EQ(SatzText(16.0), "16,0");
    EXPECT_DOUBLE_EQ(SatzWert("7,5"), 7.5);
}

TEST_F(Dialog, NegativeUmbuchungWirdUmgedreht) {
    auto d = Neu();
    // A negative transfer is turned round: the accounts swap, the amount becomes positive and no
    // cost centre is kept.
    Eingeben(d, "GIRO", "SPAR", "-50");
    const buchungstyp b = d.Satz();
    EXPECT_EQ(b.typ, kUmbuchung);
    EXPECT_EQ(b.konto1, Nr(dm, "SPAR"));
    EXPECT_EQ(b.konto2, Nr(dm, "GIRO"));
    EXPECT_EQ(b.brutto, "50");
    EXPECT_EQ(b.netto, "50");
    EXPECT_EQ(b.betrag5, "50,00000");
    EXPECT_EQ(b.kstelle, 0);
    // A transfer is never a reversal: only the posting question.
    ASSERT_TRUE(d.OkKlick(fragen).ok);
    ASSERT_EQ(fragen.meldungen.size(), 1u);
    EXPECT_EQ(fragen.meldungen[0].text, kFrageBuchen);
    // Speichern returns the stored booking; looking it up by its number shows the swapped account
    // was written.
    const auto gebucht = d.Speichern();
    ASSERT_TRUE(gebucht);
    EXPECT_EQ(dm.buchungen.NachNr(gebucht->nr)->daten.konto1, Nr(dm, "SPAR"));
}

TEST_F(Dialog, RueckbuchungWirdBestaetigt) {
    struct Fall {
        std::int32_t ausgabevorzeichen;
        const char* konto2;
        const char* betrag;
        bool rueckbuchung;
    };
    // With ausgabevorzeichen −1 a negative expense is a reversal; with +1 a positive expense is. A
    // negative income on GEH is a reversal under both signs.
    const Fall faelle[] = {{-1, "BENZ", "-20", true}, {-1, "BENZ", "20", false}, {1, "BENZ", "20", true},
                           {1, "BENZ", "-20", false}, {-1, "GEH", "-5", true},   {1, "GEH", "-5", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.konto2) + " " + f.betrag + " bei " + std::to_string(f.ausgabevorzeichen));
        dm.stammdaten.ausgabevorzeichen = f.ausgabevorzeichen;
        dm.einstellungen.meldungnegativbuchung = true;
        auto d = Neu();
        Eingeben(d, "GIRO", f.konto2, f.betrag);
        EXPECT_EQ(d.Anzeige().rueckbuchung, f.rueckbuchung ? "(Rückbuchung)" : "");
        fragen = Antworten{};
        // A single No: a reversal stops at the reversal question, any other booking at the posting
        // question.
        fragen.antworten = {mrNein};
        OkErgebnis ok = d.OkKlick(fragen);
        ASSERT_FALSE(ok.ok);
        EXPECT_EQ(fragen.meldungen[0].text, f.rueckbuchung ? kFrageRueckbuchung : kFrageBuchen);
        if (!f.rueckbuchung) continue;
        // Ticking the box silences the question for good.
        fragen = Antworten{};
        // The ticked Yes answers the reversal question and clears meldungnegativbuchung; the plain
        // Yes then answers the posting question.
        fragen.antworten = {-mrJa, mrJa};
        ok = d.OkKlick(fragen);
        EXPECT_TRUE(ok.ok);
        EXPECT_FALSE(dm.einstellungen.meldungnegativbuchung);
        ASSERT_EQ(fragen.meldungen.size(), 2u);
        EXPECT_EQ(fragen.meldungen[1].text, kFrageBuchen);
    }
}

// ---- Entries -----------------------------------------------------------------------------------

TEST_F(Dialog, KontenAufloesenUndBeschriften) {
    auto d = Neu();
    // Showing a blank record picks the first account and the first category that is no VAT entry.
    Dialoganzeige a = d.Anzeige();
    EXPECT_EQ(a.konto1, "GIRO");
    EXPECT_EQ(a.konto2, "BENZ"); // AUTO has sub-categories: its first one is booked
    EXPECT_EQ(a.konto2Hinweis, "Auto  \\  Benzin");
    EXPECT_EQ(a.satz, "19,0");

    // The hint already resolves the lowercase prefix "gi" while typing; the field text becomes
    // GIRO only when the field is left.
    d.Konto1Setzen("gi");
    EXPECT_EQ(d.Anzeige().konto1Hinweis, "Girokonto");
    d.Konto1Verlassen();
    EXPECT_EQ(d.Anzeige().konto1, "GIRO");
    // HAUS exists but is a category, so it gets a different hint from an unknown abbreviation.
    d.Konto1Setzen("HAUS");
    EXPECT_EQ(d.Anzeige().konto1Hinweis, "Ungültiges Bestandskonto");
    d.Konto1Setzen("QQ");
    EXPECT_EQ(d.Anzeige().konto1Hinweis, "Konto nicht gefunden");

    d.Konto2Setzen("auto");
    d.Konto2Verlassen();
    a = d.Anzeige();
    EXPECT_EQ(a.konto2, "BENZ");
    EXPECT_EQ(a.artAnzeige, "Ausgaben");
    d.Konto1Setzen("GIRO");
    // The cost centre prefix "kf" resolves to KFZ when the record is built, and the category row
    // is typed as an expense.
    d.KostenstelleSetzen("kf");
    EXPECT_EQ(d.Satz().konto2, Nr(dm, "BENZ"));
    EXPECT_EQ(d.Satz().typ, kAusgabe);
    EXPECT_EQ(d.Satz().kstelle, dm.kostenstellen[0].daten.nr); // by prefix
}

TEST_F(Dialog, Auswahllisten) {
    auto d = Neu();
    // The Konto1 list has four rows, two of them group headings; row 1 (GIRO) is preselected.
    Auswahl k1 = d.AuswahlFuer(Auswahlfeld::Konto1);
    ASSERT_EQ(k1.zeilen.size(), 4u);
    EXPECT_EQ(k1.zeilen[1].text, "[GIRO] Girokonto");
    EXPECT_EQ(k1.vorgewaehlt, 1u);
    // Picking a heading takes its entry only when it has exactly one; the three-entry "Einnahmen"
    // heading and an index past the end both return false.
    EXPECT_TRUE(d.AuswahlUebernehmen(Auswahlfeld::Konto1, 2)); // "Sparkonten" has one entry: it is taken
    EXPECT_EQ(d.Anzeige().konto1, "SPAR");
    EXPECT_FALSE(d.AuswahlUebernehmen(Auswahlfeld::Konto2, 0)); // "Einnahmen" has three
    EXPECT_FALSE(d.AuswahlUebernehmen(Auswahlfeld::Konto1, 9));

    const Auswahl k2 = d.AuswahlFuer(Auswahlfeld::Konto2);
    ASSERT_TRUE(k2.vorgewaehlt);
    EXPECT_EQ(k2.zeilen[*k2.vorgewaehlt].text, "[BENZ] Benzin");
    // The row just above the preselected BENZ is AUTO, whose single sub-category BENZ is taken.
    EXPECT_TRUE(d.AuswahlUebernehmen(Auswahlfeld::Konto2, *k2.vorgewaehlt - 1)); // AUTO with one sub-category
    EXPECT_EQ(d.Anzeige().konto2, "BENZ");

    // Three rates; row 0 (19,0) is preselected since the preset category uses the default rate.
    const Auswahl satz = d.AuswahlFuer(Auswahlfeld::Satz);
    ASSERT_EQ(satz.zeilen.size(), 3u);
    EXPECT_EQ(satz.zeilen[1].text, "[7,0] Ermäßigter Steuersatz");
    EXPECT_EQ(satz.vorgewaehlt, 0u);
    EXPECT_TRUE(d.AuswahlUebernehmen(Auswahlfeld::Satz, 1));
    EXPECT_EQ(d.Anzeige().satz, "7,0");
    EXPECT_TRUE(d.AuswahlUebernehmen(Auswahlfeld::Kostenstelle, 0));
    EXPECT_EQ(d.Anzeige().kostenstelle, "KFZ");

    // A store created by NeuerDatenbestand(false) has no accounts, rates or cost centres here, so
    // each list reports its empty hint.
    Datenspeicher leer;
    leer.NeuerDatenbestand(false);
    TBuchungDatenModell l(leer);
    l.Laden(BuchungsModus::Buchung, NeueBuchung(), true);
    EXPECT_EQ(l.AuswahlFuer(Auswahlfeld::Konto1).leerHinweis, "Keine Konten vorhanden!");
    EXPECT_EQ(l.AuswahlFuer(Auswahlfeld::Satz).leerHinweis, "Keine MWST-Sätze vorhanden!");
    EXPECT_EQ(l.AuswahlFuer(Auswahlfeld::Kostenstelle).leerHinweis, "Keine Kostenstellen vorhanden!");
}

TEST_F(Dialog, Belegnummernvorschlag) {
    // Proposals continue the highest number for each prefix across bookings and scheduled
    // bookings, padded to four digits: ER peaks at 0042 (the scheduled one), giving ER-0043, and
    // AR-7 gives AR-0008.
    dm.stammdaten.belegnrautomatisch = true;
    dm.buchungen.Bearbeiten(0).daten.belegnr = "ER-0041";
    dm.buchungen.Bearbeiten(1).daten.belegnr = "AR-7";
    dm.buchungen.Bearbeiten(2).daten.belegnr = "ER-12x";
    dm.terminbuchungen.Bearbeiten(0).daten.belegnr = "ER-0042";
    EXPECT_EQ(BelegnummernVorschlagen(dm), (Belegnummern{"AR-0008", "ER-0043"}));
    // With one shared counter both prefixes continue from the overall highest number 42.
    dm.stammdaten.belegnrgemeinsam = true;
    EXPECT_EQ(BelegnummernVorschlagen(dm), (Belegnummern{"AR-0043", "ER-0043"}));
    dm.stammdaten.belegnrgemeinsam = false;

    // The record's own receipt number comes back whenever no proposal applies, here for a transfer
    // to SPAR and an invalid XYZ.
    buchungstyp satz = NeueBuchung();
    satz.belegnr = "eigen";
    TBuchungDatenModell d(dm);
    d.Laden(BuchungsModus::Buchung, satz, true);
    EXPECT_EQ(d.Anzeige().belegnr, "ER-0043"); // the preset category is an expense
    d.Konto2Setzen("GEH");
    EXPECT_EQ(d.Anzeige().belegnr, "AR-0008");
    d.Konto2Setzen("SPAR");
    EXPECT_EQ(d.Anzeige().belegnr, "eigen");
    d.Konto2Setzen("XYZ");
    EXPECT_EQ(d.Anzeige().belegnr, "eigen");

    // Nothing is proposed when editing, nor for patterns that many bookings are made from.
    TBuchungDatenModell e(dm);
    // Loaded as not new (false): the stored receipt number stays when the category changes.
    e.Laden(BuchungsModus::Buchung, dm.buchungen[0].daten, false);
    e.Konto2Setzen("GEH");
    EXPECT_EQ(e.Anzeige().belegnr, "ER-0041");
    for (BuchungsModus m : {BuchungsModus::Vorlage, BuchungsModus::RgmBuchung}) {
        TBuchungDatenModell r(dm);
        r.Laden(m, NeueBuchung(), true);
        r.Konto2Setzen("GEH");
        EXPECT_EQ(r.Anzeige().belegnr, "");
    }
}

TEST_F(Dialog, TextbausteineNurBeimBuchen) {
    // The text block's own text contains its short code, so a second expansion would be visible.
    TTBSObject tb{NeuerTextbaustein()};
    tb.daten.nr = *dm.NeueTextbausteinNr();
    tb.daten.kuerzel = "#W";
    tb.daten.text = "Wochenmarkt #W";
    dm.textbausteine.Anfuegen(tb);
    auto d = Neu();
    Eingeben(d, "GIRO", "HAUS", "10", "#W");
    EXPECT_EQ(d.Anzeige().buchungstext, "Wochenmarkt #W");
    // Leaving without a new entry must not expand the "#W" inside the expanded text again.
    d.BuchungstextVerlassen(); // left again without typing: not expanded twice
    d.BemerkungSetzen("#W");
    // The remark is typed but never left; OkKlick still expands it before the record is built.
    ASSERT_TRUE(d.OkKlick(fragen).ok); // expands what was typed but not left yet
    EXPECT_EQ(d.Satz().buchungstext, "Wochenmarkt #W");
    EXPECT_EQ(d.Satz().bemerkung, "Wochenmarkt #W");

    // Expansion is off when the textbaustein setting is off, and also in template mode.
    dm.einstellungen.textbaustein = false;
    auto aus = Neu();
    Eingeben(aus, "GIRO", "HAUS", "10", "#W");
    EXPECT_EQ(aus.Anzeige().buchungstext, "#W");
    dm.einstellungen.textbaustein = true;
    auto vorlage = Neu(BuchungsModus::Vorlage);
    Eingeben(vorlage, "GIRO", "HAUS", "10", "#W");
    EXPECT_EQ(vorlage.Anzeige().buchungstext, "#W");
}

TEST_F(Dialog, VorlageAnwendenUndAlsVorlageSpeichern) {
    // Template 0 is given a gross, a net, a rate and a booking text before it is applied.
    dm.vorlagen.Bearbeiten(0).daten.brutto = "65";
    dm.vorlagen.Bearbeiten(0).daten.netto = "54,62";
    dm.vorlagen.Bearbeiten(0).daten.mwstsatz = 19;
    dm.vorlagen.Bearbeiten(0).daten.buchungstext = "Tanken";
    auto d = Neu();
    d.DatumSetzen("01.03.2026");
    // Applying template 0 fills the accounts and amounts but keeps the date already typed.
    ASSERT_TRUE(d.VorlageAnwenden(0));
    const Dialoganzeige a = d.Anzeige();
    EXPECT_EQ(a.vorlageHinweis, "Von Vorlage: Tanken");
    EXPECT_EQ(a.datum, "01.03.2026");
    EXPECT_EQ(a.konto2, "BENZ");
    EXPECT_EQ(a.brutto, "65,00");
    EXPECT_EQ(a.netto, "54,62");
    EXPECT_EQ(dm.vorlagen[0].daten.zeitraumart, 8);
    // The quick list holds the template names followed by two bold entries.
    EXPECT_EQ(d.Schnellvorlagen(),
              (std::vector<std::string>{"Tanken", "<b>Weitere...</b>", "<b>Abbrechen</b>"}));

    // A booking made from an occurrence of a recurring booking gives a template without its key.
    buchungstyp b = dm.buchungen[0].daten;
    // The callback supplies the template name; the new template drops the key, the receipt number
    // and zeitraumart.
    b.kennung = "A123010326";
    b.belegnr = "ER-1";
    TBuchungDatenModell e(dm);
    e.Laden(BuchungsModus::Buchung, b, false);
    const auto v =
        e.AlsVorlage(fragen, [](const std::string&, const std::string&) { return std::string("Sprit"); });
    ASSERT_TRUE(v);
    const buchungstyp& t = dm.vorlagen.NachNr(v->nr)->daten;
    EXPECT_EQ(t.name, "Sprit");
    EXPECT_EQ(t.belegnr, "");
    EXPECT_EQ(t.kennung, "");
    EXPECT_EQ(t.zeitraumart, 0);
}

// ---- Modes -------------------------------------------------------------------------------------

TEST_F(Dialog, BuchungBearbeitenOhneAenderungFragtNicht) {
    // Loaded as an existing record (false): it is shown as stored, not recomputed, and OkKlick
    // with no change raises no box.
    buchungstyp b = dm.buchungen[0].daten; // brutto "45,9", netto "38,57", rate 19, cost centre KFZ
    b.kennung = "A123150126";
    TBuchungDatenModell d(dm);
    d.Laden(BuchungsModus::Buchung, b, false);
    const Dialoganzeige a = d.Anzeige();
    EXPECT_EQ(a.titel, "Buchung bearbeiten");
    EXPECT_EQ(a.hinweis, "Buchung ist regelmäßige Buchung");
    EXPECT_EQ(a.nummer, 1);
    EXPECT_EQ(a.netto, "38,57"); // as stored, not recomputed
    EXPECT_FALSE(d.Geaendert());
    EXPECT_TRUE(d.OkKlick(fragen).ok);
    EXPECT_TRUE(fragen.meldungen.empty());

    d.BemerkungSetzen("neu");
    EXPECT_TRUE(d.Anzeige().verwerfenAktiv);
    EXPECT_TRUE(d.Geaendert());
    // Any change brings the overwrite question; the ticked Yes also clears meldungueberschreiben.
    fragen.antworten = {-mrJa};
    EXPECT_TRUE(d.OkKlick(fragen).ok);
    ASSERT_EQ(fragen.meldungen.size(), 1u);
    EXPECT_EQ(fragen.meldungen[0].text, kFrageUeberschreiben);
    EXPECT_FALSE(dm.einstellungen.meldungueberschreiben);
    // Speichern replaces booking 1 in place, so the count stays at three.
    ASSERT_TRUE(d.Speichern());
    EXPECT_EQ(dm.buchungen[0].daten.bemerkung, "neu");
    EXPECT_EQ(dm.buchungen[0].daten.nr, 1);
    EXPECT_EQ(dm.buchungen.Anzahl(), 3u);

    // Verwerfen goes back to the values as loaded, an empty remark here, and disables itself
    // again.
    d.Verwerfen();
    EXPECT_EQ(d.Anzeige().bemerkung, "");
    EXPECT_FALSE(d.Anzeige().verwerfenAktiv);
}

TEST_F(Dialog, NeueBuchungInDerZukunftWirdTerminbuchung) {
    auto d = Neu();
    Dialoganzeige a = d.Anzeige();
    EXPECT_EQ(a.titel, "Neuer Datensatz");
    EXPECT_EQ(a.okText, "Buchen");
    EXPECT_EQ(a.kopfText, "Buchungsnummer");
    // Number 4 follows the household's three bookings, and the date defaults to the pinned day.
    EXPECT_EQ(a.nummer, 4);
    EXPECT_EQ(a.datum, "15.03.2026");
    EXPECT_FALSE(a.terminSichtbar);
    EXPECT_EQ(a.hinweis, "Neuer Datensatz");
    Eingeben(d, "GIRO", "BENZ", "10");
    // A date after today turns the new booking into a scheduled booking: it is stored under number
    // 13002 and the bookings count stays at three.
    d.DatumSetzen("16.03.2026");
    a = d.Anzeige();
    EXPECT_TRUE(a.terminSichtbar);
    EXPECT_EQ(a.hinweis, "Neue Terminbuchung");
    ASSERT_TRUE(d.OkKlick(fragen).ok);
    const auto g = d.Speichern();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->termin);
    EXPECT_EQ(g->nr, 13002);
    EXPECT_EQ(dm.buchungen.Anzahl(), 3u);

    auto heute = Neu();
    Eingeben(heute, "GIRO", "BENZ", "10");
    // The unreadable date stays in the field and blocks OK; only after correcting it is booking 4
    // stored under today.
    heute.DatumSetzen("kein Datum"); // an unreadable date is never booked as another day
    heute.DatumVerlassen();
    EXPECT_EQ(heute.Anzeige().datum, "kein Datum");
    EXPECT_FALSE(heute.OkKlick(fragen).ok);
    heute.DatumSetzen("15.03.2026");
    ASSERT_TRUE(heute.OkKlick(fragen).ok);
    const auto h = heute.Speichern();
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->termin);
    EXPECT_EQ(h->nr, 4);
    EXPECT_EQ(dm.buchungen.NachNr(4)->daten.buchungstext, "Einkauf");
}

// What the user typed into the date or an amount field is never booked as something else: a day the
// calendar lacks or a letter in an amount is refused with a message naming the text, the field keeps
// it for correction, and nothing is stored until it reads.
TEST_F(Dialog, UnlesbaresDatumOderBetragWirdAbgelehntNichtErsetzt) {
    // Each case holds the date, the amount, the field expected to be blamed and a part of the
    // message.
    struct Fall {
        const char* datum;
        const char* betrag;
        DialogFeld feld;
        const char* meldungTeil;
    };
    for (const Fall& f :
         {Fall{"31.02.2026", "10", DialogFeld::Datum, "„31.02.2026“ ist kein gültiges Datum"},
          Fall{"30.02.2026", "10", DialogFeld::Datum, "„30.02.2026“"},
          Fall{"29.02.2027", "10", DialogFeld::Datum, "„29.02.2027“"},
          Fall{"1.13.2026", "10", DialogFeld::Datum, "kein gültiges Datum"},
          Fall{"", "10", DialogFeld::Datum, "Bitte ein Datum eingeben"},
          Fall{"01.03.2026", "1o0,5O", DialogFeld::Betrag, "„1o0,5O“ ist kein gültiger Betrag"},
          Fall{"01.03.2026", "12,345", DialogFeld::Betrag, "höchstens 2 Stellen"},
          Fall{"01.03.2026", "1.00,00", DialogFeld::Betrag, "kein gültiger Betrag"},
          Fall{"01.03.2026", "EUR 5", DialogFeld::Betrag, "kein gültiger Betrag"}}) {
        // The date goes in before the accounts, so an error in it cannot be masked by the accounts
        // still being unset.
        auto d = Neu();
        d.KostenstelleSetzen("KFZ");
        d.DatumSetzen(f.datum);
        d.DatumVerlassen();
        d.Konto1Setzen("GIRO");
        d.Konto2Setzen("BENZ");
        // A valid 7 is accepted first, so a refused amount cannot fall back to a zero field; the
        // result of the bad entry is deliberately not asserted.
        ASSERT_TRUE(d.BetragSetzen("7"));
        d.BetragSetzen(f.betrag);
        d.BuchungstextSetzen("Einkauf");
        const Pruefung p = d.Pruefen();
        EXPECT_EQ(p.feld, f.feld) << f.datum << " " << f.betrag;
        EXPECT_NE(p.meldung.find(f.meldungTeil), std::string::npos) << p.meldung;
        const Dialoganzeige a = d.Anzeige();
        EXPECT_EQ(a.datum, f.datum);
        if (f.feld == DialogFeld::Betrag) {
            EXPECT_EQ(a.brutto, f.betrag) << "the field keeps what was typed";
            EXPECT_TRUE(a.rotBetrag);
        }
        const std::size_t vorher = dm.buchungen.Anzahl();
        const OkErgebnis ok = d.OkKlick(fragen);
        EXPECT_FALSE(ok.ok);
        EXPECT_EQ(ok.fokus, f.feld);
        EXPECT_EQ(dm.buchungen.Anzahl(), vorher);
        // Corrected, it books what the user typed.
        d.DatumSetzen("01.03.2026");
        ASSERT_TRUE(d.BetragSetzen("100,50"));
        EXPECT_TRUE(d.Pruefen().gueltig()) << d.Pruefen().meldung;
        EXPECT_EQ(d.Satz().datum, Tag(1, 3, 2026));
    }
}

TEST_F(Dialog, VorlagenModus) {
    auto d = Neu(BuchungsModus::Vorlage);
    Dialoganzeige a = d.Anzeige();
    EXPECT_EQ(a.titel, "Neue Vorlage");
    EXPECT_EQ(a.okText, "Speichern");
    EXPECT_EQ(a.kopfText, "Identnummer");
    // Template mode hides the date and the template buttons and numbers the new template 10002.
    EXPECT_EQ(a.nummer, 10002);
    EXPECT_EQ(a.hilfethema, 308);
    EXPECT_FALSE(a.datumSichtbar);
    EXPECT_FALSE(a.vorlagenKnoepfe);
    EXPECT_EQ(a.nameBeschriftung, "Vorlagenna&me");
    Eingeben(d, "GIRO", "BENZ", "0"); // a template may carry no amount
    EXPECT_EQ(d.Pruefen().check, 13);
    EXPECT_EQ(d.Pruefen().meldung, "Vorlagenname darf nicht leer sein.");
    // The existing template is named "Tanken", so the duplicate check ignores case.
    d.NameSetzen("tANKEN");
    EXPECT_EQ(d.Pruefen().check, 14);
    EXPECT_EQ(d.Pruefen().meldung, "Vorlagenname existiert bereits.");
    d.NameSetzen("Bäcker");
    ASSERT_TRUE(d.OkKlick(fragen).ok);
    EXPECT_TRUE(fragen.meldungen.empty()); // templates are stored without a question
    const auto g = d.Speichern();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->nr, 10002);
    // Saving adds the booking text to the list of known texts.
    EXPECT_TRUE(dm.buchungstexte.contains("Einkauf"));

    // The template's own name is no duplicate.
    TBuchungDatenModell e(dm);
    // Editing an existing template compares its name against the other templates only.
    e.Laden(BuchungsModus::Vorlage, dm.vorlagen[0].daten, false);
    EXPECT_EQ(e.Pruefen().check, 0);
}

TEST_F(Dialog, RegelmaessigeBuchung) {
    // The record comes from RgmBuchungInitialisieren with its first due date set to 15.01.2026.
    buchungstyp r = *dm.RgmBuchungInitialisieren();
    r.datum = Tag(15, 1, 2026);
    TBuchungDatenModell d(dm);
    d.Laden(BuchungsModus::RgmBuchung, r, true);
    Dialoganzeige a = d.Anzeige();
    EXPECT_EQ(a.titel, "Neue regelmäßige Buchung");
    EXPECT_EQ(a.nummer, 11002);
    EXPECT_TRUE(a.rgmSichtbar);
    EXPECT_FALSE(a.endeSichtbar);
    Eingeben(d, "GIRO", "HAUS", "30");

    // Interval 2 ticks every third month from the due month: January, April, July and October.
    d.IntervallSetzen(2); // quarterly
    EXPECT_EQ(d.Anzeige().monate, (std::array<bool, 12>{true, false, false, true, false, false, true, false,
                                                        false, true, false, false}));
    // A November due date ticks November, February, May and August, wrapping past December.
    d.FaelligSetzen("15.11.2026"); // wraps past December
    EXPECT_EQ(d.Anzeige().monate, (std::array<bool, 12>{false, true, false, false, true, false, false, true,
                                                        false, false, true, false}));
    // A hand-ticked month switches the interval to free, and a new due date then leaves the ticks
    // alone (November, index 10, stays on).
    d.MonatSetzen(0, true);
    EXPECT_EQ(d.Anzeige().intervall, kIntervallFrei);
    d.FaelligSetzen("15.01.2026"); // "frei" keeps the boxes ticked by hand
    EXPECT_TRUE(d.Anzeige().monate[10]);

    struct Fall {
        const char* faellig;
        bool unbegrenzt;
        const char* ende;
        const char* name;
        int check;
        const char* meldung;
    };
    // Checks 1, 2, 3, 15 and 16 each fail alone; the "x" date with a duplicate name reports 16,
    // not 1. "gehalt" collides with an existing name regardless of case.
    const Fall faelle[] = {
        {"31.02.2026", true, "", "Miete", 1, "Buchen nicht möglich!\rDatum ist ungültig!"},
        {"15.01.2026", false, "x", "Miete", 2, "Buchen nicht möglich!\rEnddatum ist ungültig!"},
        {"15.01.2026", false, "15.01.2026", "Miete", 3,
         "Buchen nicht möglich!\rEnddatum liegt vor der ersten Fälligkeit!"},
        {"15.01.2026", true, "", "", 15,
         "Regelmäßige Buchung anlegen nicht möglich!\rName darf nicht leer sein!"},
        {"x", true, "", "gehalt", 16, "Name für regelmäßige Buchung existiert bereits!"},
        {"15.01.2026", false, "16.01.2026", "Miete", 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        d.FaelligSetzen(f.faellig);
        d.UnbegrenztSetzen(f.unbegrenzt);
        d.EndeSetzen(f.ende);
        d.NameSetzen(f.name);
        EXPECT_EQ(d.Pruefen().check, f.check);
        EXPECT_EQ(d.Pruefen().meldung, f.meldung);
    }
    // Toggling "unbegrenzt" sets the end to the last day of the first due month.
    d.FaelligSetzen("10.02.2028");
    // In 2028 February ends on the 29th.
    d.UnbegrenztSetzen(false);
    EXPECT_EQ(d.Anzeige().ende, "29.02.2028");
    EXPECT_TRUE(d.Anzeige().endeSichtbar);

    ASSERT_TRUE(d.OkKlick(fragen).ok);
    EXPECT_TRUE(fragen.meldungen.empty());
    const auto g = d.Speichern();
    ASSERT_TRUE(g);
    const buchungstyp& s = dm.rgmbuchungen.NachNr(g->nr)->daten;
    EXPECT_EQ(s.name, "Miete");
    // The stored record keeps the key from RgmBuchungInitialisieren and the dates and interval
    // typed.
    EXPECT_EQ(s.kennung, r.kennung);
    EXPECT_EQ(s.datum, Tag(10, 2, 2028));
    EXPECT_EQ(s.endedatum, Tag(29, 2, 2028));
    EXPECT_FALSE(s.unbegrenzt);
    EXPECT_EQ(s.intervall, kIntervallFrei);

    // From the due list a change is confirmed, since it affects every later booking.
    TBuchungDatenModell f(dm);
    // Loaded from the due list: an unchanged record passes without a box, and a changed interval
    // asks kFrageEinzelRgm first.
    f.Laden(BuchungsModus::RgmAusFaelligkeit, s, false);
    EXPECT_EQ(f.Anzeige().hilfethema, 309);
    EXPECT_TRUE(f.OkKlick(fragen).ok); // unchanged: no question
    f.IntervallSetzen(0);
    fragen.antworten = {mrNein};
    EXPECT_FALSE(f.OkKlick(fragen).ok);
    ASSERT_EQ(fragen.meldungen.size(), 1u);
    EXPECT_EQ(fragen.meldungen[0].text, kFrageEinzelRgm);
}

TEST_F(Dialog, TerminbuchungUndImport) {
    // Scheduled-booking mode asks the posting question and stores into terminbuchungen, which then
    // holds two records.
    auto t = Neu(BuchungsModus::Terminbuchung);
    EXPECT_EQ(t.Anzeige().titel, "Neue Terminbuchung");
    EXPECT_EQ(t.Anzeige().hilfethema, 311);
    EXPECT_FALSE(t.Anzeige().storniertSichtbar);
    Eingeben(t, "GIRO", "BENZ", "10");
    ASSERT_TRUE(t.OkKlick(fragen).ok);
    EXPECT_EQ(fragen.meldungen.back().text, kFrageBuchen);
    const auto g = t.Speichern();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->termin);
    EXPECT_EQ(dm.terminbuchungen.Anzahl(), 2u);

    // An unclear imported line: the doubtful entries are marked, nothing is asked or stored here.
    buchungstyp zeile = NeueTerminbuchung();
    zeile.nr = 20007;
    zeile.konto1 = Nr(dm, "GIRO");
    // AUTO has sub-categories and the line carries no amount, so both fields are marked red.
    zeile.konto2 = Nr(dm, "AUTO");
    TBuchungDatenModell i(dm);
    // The fourth argument true loads the line as an import with its doubtful entries marked.
    i.Laden(BuchungsModus::Import, zeile, true, true);
    Dialoganzeige a = i.Anzeige();
    EXPECT_EQ(a.titel, "Importierte Buchung bearbeiten");
    EXPECT_EQ(a.hinweis, "Fehler ROT hervorgehoben");
    EXPECT_EQ(a.abbrechenText, "Ignorieren");
    EXPECT_EQ(a.wiederholenText, "Alle Ignorieren");
    EXPECT_EQ(a.nummer, 20007);
    EXPECT_TRUE(a.rotKonto2);
    EXPECT_TRUE(a.rotBetrag);
    // Fixing both entries clears the marks; OkKlick asks nothing, Speichern stores nothing and
    // returns empty, and the values are read back through Satz().
    i.Konto2Setzen("BENZ");
    ASSERT_TRUE(i.BetragSetzen("12"));
    a = i.Anzeige();
    EXPECT_FALSE(a.rotKonto2);
    EXPECT_FALSE(a.rotBetrag);
    fragen.meldungen.clear();
    EXPECT_TRUE(i.OkKlick(fragen).ok);
    EXPECT_TRUE(fragen.meldungen.empty());
    EXPECT_FALSE(i.Speichern());
    EXPECT_EQ(i.Satz().brutto, "12");
}

TEST_F(Dialog, SchreibgeschuetztUndLeererKontenplan) {
    // A write-protected store disables OK, refuses OkKlick without a box and refuses AlsVorlage,
    // so no template is added.
    dm.schreibgeschuetzt = true;
    auto d = Neu();
    Eingeben(d, "GIRO", "BENZ", "10");
    EXPECT_EQ(d.Anzeige().titel, "Neuer Datensatz - Schreibgeschützt");
    EXPECT_FALSE(d.Anzeige().okAktiv);
    EXPECT_FALSE(d.OkKlick(fragen).ok);
    EXPECT_TRUE(fragen.meldungen.empty());
    const std::size_t vorlagen = dm.vorlagen.Anzahl();
    EXPECT_FALSE(
        d.AlsVorlage(fragen, [](const std::string&, const std::string&) { return std::string("Neu"); }));
    EXPECT_EQ(dm.vorlagen.Anzahl(), vorlagen);

    Datenspeicher leer;
    leer.NeuerDatenbestand(false);
    TBuchungDatenModell l(leer);
    l.Laden(BuchungsModus::Buchung, NeueBuchung(), true);
    // With an empty chart the warning appears, the cost centre is hidden and Pruefen fails on
    // Konto 1 (check 11).
    EXPECT_EQ(l.Anzeige().warnung, "Keine Konten oder\rRubriken vorhanden.\rBuchen nicht möglich!");
    EXPECT_FALSE(l.Anzeige().kostenstelleSichtbar);
    EXPECT_EQ(l.Pruefen().check, 11);
}

TEST_F(Dialog, KontenbaumInDerOrdnungDesKontenplans) {
    std::vector<std::string> zeilen;
    // Each row is indented by two spaces per level, so headings sit at level 0, entries at 1 and
    // BENZ under AUTO at 2.
    for (const Baumzeile& z : Kontenbaum(dm, Baumauswahl::Alle))
        zeilen.push_back(std::string(static_cast<std::size_t>(z.ebene) * 2, ' ') + z.text);
    EXPECT_EQ(zeilen,
              (std::vector<std::string>{"Einnahmen", "  [MWSt] Mehrwertsteuer", "  [UvFA] ", "  [GEH] Gehalt",
                                        "Ausgaben", "  [Vorst] Vorsteuer", "  [UaFA] ", "  [AUTO] Auto",
                                        "    [BENZ] Benzin", "  [HAUS] Haushalt", "Bestandskonten",
                                        "  [GIRO] Girokonto", "Sparkonten", "  [SPAR] Sparkonto"}));
    // Restricted to accounts, only the two stock headings and their two entries remain.
    EXPECT_EQ(Kontenbaum(dm, Baumauswahl::Konten).size(), 4u);
}

// A day before 30.12.1899 cannot be stored (it comes back as another day after the next load), and
// text blocks that blow a text up are not posted: both are refused where the user typed them.
TEST_F(Dialog, DatumAusserhalbDesDateibereichsUndUferloseTextbausteine) {
    // Both dates precede 30.12.1899 and fail check 17 on the date field, even though the rest of
    // the booking is valid.
    for (const char* datum : {"15.03.1024", "29.12.1899"}) {
        auto d = Neu();
        d.DatumSetzen(datum);
        d.DatumVerlassen();
        Eingeben(d, "GIRO", "BENZ", "10");
        d.KostenstelleSetzen("KFZ");
        const Pruefung p = d.Pruefen();
        EXPECT_EQ(p.check, 17) << datum;
        EXPECT_EQ(p.feld, DialogFeld::Datum);
        EXPECT_EQ(p.meldung, kDatumAusserhalb);
        EXPECT_FALSE(d.OkKlick(fragen).ok);
    }
    {
        auto d = Neu();
        // The first storable day passes even without DatumVerlassen.
        d.DatumSetzen("30.12.1899");
        Eingeben(d, "GIRO", "BENZ", "10");
        d.KostenstelleSetzen("KFZ");
        EXPECT_EQ(d.Pruefen().check, 0);
    }

    dm.einstellungen.textbaustein = true;
    // Each block expands to 6000 characters, so one alone stays under 10000 while both together
    // exceed it.
    for (const char* k : {"#A", "#B"}) {
        tbstyp t = NeuerTextbaustein();
        t.nr = *dm.NeueTextbausteinNr();
        t.kuerzel = k;
        t.text = std::string(6000, 'x');
        dm.textbausteine.Anfuegen({t});
    }
    auto d = Neu();
    Eingeben(d, "GIRO", "BENZ", "10", "#A #B");
    d.KostenstelleSetzen("KFZ");
    const std::size_t vorher = dm.buchungen.Anzahl();
    // The over-long text is refused at OkKlick, with the focus on the booking text and nothing
    // stored.
    const OkErgebnis ok = d.OkKlick(fragen);
    EXPECT_FALSE(ok.ok);
    EXPECT_EQ(ok.fokus, DialogFeld::Buchungstext);
    EXPECT_NE(ok.meldung.find("mehr als 10000 Zeichen"), std::string::npos) << ok.meldung;
    EXPECT_EQ(dm.buchungen.Anzahl(), vorher);
}

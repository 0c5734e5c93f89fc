/*
 * Tests the three master lists: cost centres, VAT rates and text blocks. For each kind, a *Neu
 * call draws a free number and a default record without changing the store. *Pruefen checks dialog
 * input and returns the first error with its field. *Anfuegen and *Aendern check, report the error
 * through antworten, or store and notify. StammlistenZustandBerechnen derives button and footer
 * state for a selected position, and deleting and moving check permission, ask through antworten
 * and notify.
 */
#include "masterdata/stammlisten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

struct Stammlisten : ::testing::Test {
    Datenspeicher dm;
    Antworten antworten;
    int meldungen = 0;

    void SetUp() override {
        dm.zufall.Saat(11);
        dm.NeuerDatenbestand(true); // three VAT rates, seven built-in text blocks
        dm.BeobachterHinzufuegen([this](const Aenderungsereignis&) { ++meldungen; });
    }
    // Appends straight to the list, bypassing the checks, and returns the new index. The tests
    // expect no notification from it.
    std::size_t kostenstelle(const char* name, const char* abk, bool automatisch = false) {
        kstelletyp k = *KostenstelleNeu(dm);
        k.name = name;
        k.abkuerzung = abk;
        k.automatisch = automatisch;
        dm.kostenstellen.Anfuegen({k});
        return dm.kostenstellen.Anzahl() - 1;
    }
    // The code is stored exactly as passed, so callers give the leading '#' themselves.
    std::size_t textbaustein(const char* text, const char* kuerzel) {
        tbstyp t = *TextbausteinNeu(dm);
        t.text = text;
        t.kuerzel = kuerzel;
        dm.textbausteine.Anfuegen({t});
        return dm.textbausteine.Anzahl() - 1;
    }
};

// Adds a booking that references a cost centre by its number.
void buchen(Liste<TBuchungObject>& liste, std::int32_t nr, std::int32_t kstelle) {
    TBuchungObject b{NeueBuchung()};
    b.daten.nr = nr;
    b.daten.kstelle = kstelle;
    liste.Anfuegen(b);
}

} // namespace

// Cost centres draw from 20100–20199, VAT rates from 20000–20099 and text blocks from 20–1969,
// with art codes 7, 6 and 5.
TEST_F(Stammlisten, NeueEintraegeMitVorgaben) {
    const auto k = KostenstelleNeu(dm);
    ASSERT_TRUE(k);
    EXPECT_GE(k->nr, 20100);
    EXPECT_LE(k->nr, 20199);
    EXPECT_EQ(k->art, 7);
    EXPECT_EQ(k->name, "Neue Kostenstelle");
    EXPECT_TRUE(k->aktiv);
    EXPECT_FALSE(k->automatisch);

    const auto m = MwstSatzNeu(dm);
    ASSERT_TRUE(m);
    EXPECT_GE(m->nr, 20000);
    EXPECT_LE(m->nr, 20099);
    EXPECT_EQ(m->art, 6);
    EXPECT_EQ(m->bezeichnung, "Neuer Steuersatz");
    EXPECT_EQ(m->satz, "0");

    const auto t = TextbausteinNeu(dm);
    ASSERT_TRUE(t);
    EXPECT_GE(t->nr, 20);
    EXPECT_LE(t->nr, 1969);
    EXPECT_EQ(t->art, 5);
    EXPECT_EQ(t->text, "Neuer Textbaustein");
    EXPECT_EQ(t->kuerzel, "");
    EXPECT_FALSE(t->system);

    // Drawing a number changes nothing: the entry enters the list only when the dialog is confirmed.
    EXPECT_TRUE(dm.kostenstellen.Leer());
    EXPECT_EQ(meldungen, 0);
}

// After 98 direct appends the New button is still enabled, and the 99th is added through the
// dialog path. Then New is disabled, the limit message is set and no further number is drawn,
// although the number range holds 100.
TEST_F(Stammlisten, Der99teKostenstelleFolgtDieGrenze) {
    for (int i = 0; i < 98; ++i)
        dm.kostenstellen.Anfuegen({*KostenstelleNeu(dm)});
    EXPECT_TRUE(StammlistenZustandBerechnen(dm, Stammliste::Kostenstellen, std::nullopt).neu);
    const auto letzte = KostenstelleNeu(dm);
    ASSERT_TRUE(letzte);
    EXPECT_EQ(KostenstelleAnfuegen(dm, antworten, *letzte, {"Letzte", "L99"}), std::nullopt);
    EXPECT_EQ(dm.kostenstellen.Anzahl(), 99u);

    const auto z = StammlistenZustandBerechnen(dm, Stammliste::Kostenstellen, std::nullopt);
    EXPECT_FALSE(z.neu);
    EXPECT_EQ(z.grenzmeldung, "Keine weiteren Kostenstellen möglich");
    EXPECT_FALSE(KostenstelleNeu(dm));
}

TEST_F(Stammlisten, ErschoepfterNummernbereichGibtDieGrenzmeldung) {
    // The window would allow 1000 VAT rates, but only 100 numbers exist.
    while (dm.mwstsaetze.Anzahl() < 100)
        dm.mwstsaetze.Anfuegen({*MwstSatzNeu(dm)});
    // The new store already holds three rates, and the loop tops them up to 100, using up every
    // number in 20000–20099.
    EXPECT_FALSE(MwstSatzNeu(dm));
    EXPECT_EQ(Grenzmeldung(dm, Stammliste::Mwstsaetze), "Keine weiteren Mehrwertsteuersätze möglich");
    EXPECT_FALSE(StammlistenZustandBerechnen(dm, Stammliste::Mwstsaetze, 0).neu);

    // Numbers outside the range (from another program's file) do not use it up.
    dm.mwstsaetze.AlleBearbeiten([](TMWSTObject& m) { m.daten.nr += 1000; });
    // The numbers are changed in place, so the number index is dropped before the next draw.
    dm.mwstsaetze.IndexVerwerfen();
    EXPECT_TRUE(MwstSatzNeu(dm));
    // The text-block range is not exhausted, so that list has no limit message.
    EXPECT_EQ(Grenzmeldung(dm, Stammliste::Textbausteine), "");
}

// The name is checked before the abbreviation, and an empty field fails. Abbreviations are
// compared case-insensitively against every entry, automatic ones too. Editing an entry may keep
// its own abbreviation, and an automatic entry passes even with empty fields.
TEST_F(Stammlisten, KostenstelleEingabeRegeln) {
    const std::size_t kfz = kostenstelle("Fahrzeug", "kfz");
    const std::size_t auto_ = kostenstelle("Automatisch", "AUT", true);
    struct Fall {
        std::optional<std::size_t> pos;
        KostenstelleEingabe e;
        std::optional<Eingabefehler> erwartet;
    };
    const Fall faelle[] = {
        {std::nullopt, {"", "X"}, Eingabefehler{"Bezeichnung darf nicht leer sein!", EintragFeld::Name}},
        {std::nullopt,
         {"Haus", ""},
         Eingabefehler{"Abkürzung darf nicht leer sein!", EintragFeld::Abkuerzung}},
        {std::nullopt,
         {"Haus", "KFZ"},
         Eingabefehler{"Abkürzung bereits vorhanden!", EintragFeld::Abkuerzung}},
        {std::nullopt,
         {"Haus", "aut"},
         Eingabefehler{"Abkürzung bereits vorhanden!", EintragFeld::Abkuerzung}},
        {std::nullopt, {"Haus", "HAUS"}, std::nullopt},
        {kfz, {"Fahrzeug 2", "KFZ"}, std::nullopt}, // its own abbreviation
        {auto_, {"", ""}, std::nullopt},            // generated: the fields are not editable
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KostenstellePruefen(dm, f.pos, f.e), f.erwartet) << f.e.name << "/" << f.e.abkuerzung;
}

// A rejected add shows the message, leaves the list and sends no notification. An accepted add
// appends with the drawn number and notifies once.
TEST_F(Stammlisten, KostenstelleSpeichernUndAbgelehnteEingabe) {
    const std::size_t kfz = kostenstelle("Fahrzeug", "KFZ");
    const kstelletyp neu = *KostenstelleNeu(dm);

    EXPECT_EQ(KostenstelleAnfuegen(dm, antworten, neu, {"Haus", "kfz"}), EintragFeld::Abkuerzung);
    ASSERT_EQ(antworten.meldungen.size(), 1u);
    EXPECT_EQ(antworten.meldungen[0].text, "Abkürzung bereits vorhanden!");
    EXPECT_EQ(dm.kostenstellen.Anzahl(), 1u);
    EXPECT_EQ(meldungen, 0);

    EXPECT_EQ(KostenstelleAnfuegen(dm, antworten, neu, {"Haus", "HAUS"}), std::nullopt);
    ASSERT_EQ(dm.kostenstellen.Anzahl(), 2u);
    EXPECT_EQ(dm.kostenstellen[1].daten.nr, neu.nr);
    EXPECT_EQ(dm.kostenstellen[1].daten.name, "Haus");
    EXPECT_EQ(meldungen, 1);
    // The same record handed in again gets a number of its own.
    EXPECT_EQ(KostenstelleAnfuegen(dm, antworten, neu, {"Garten", "GART"}), std::nullopt);
    EXPECT_NE(dm.kostenstellen[2].daten.nr, neu.nr);

    // Editing a normal entry takes the new name.
    EXPECT_EQ(KostenstelleAendern(dm, antworten, kfz, {"Kraftfahrzeug", "KFZ"}), std::nullopt);
    EXPECT_EQ(dm.kostenstellen[kfz].daten.name, "Kraftfahrzeug");

    const std::size_t gen = kostenstelle("Generiert", "GEN", true);
    EXPECT_EQ(EintragDialogFuer(dm, Stammliste::Kostenstellen, gen).hinweis,
              "Diese Kostenstelle ist automatisch generiert.");
    EXPECT_TRUE(EintragDialogFuer(dm, Stammliste::Kostenstellen, std::nullopt).aenderbar);
    // Editing an automatic entry reports success but keeps its name and abbreviation.
    EXPECT_EQ(KostenstelleAendern(dm, antworten, gen, {"Anders", "AND"}), std::nullopt);
    EXPECT_EQ(dm.kostenstellen[gen].daten.name, "Generiert");
    EXPECT_EQ(dm.kostenstellen[gen].daten.abkuerzung, "GEN");
}

// TextbausteinKuerzel prefixes '#' when it is missing and cuts to 10 characters: "ABCDEFGHIJKL"
// becomes "#ABCDEFGHI". The check applies this before comparing case-insensitively, so "gr"
// clashes with "#GR". The third input field is the active switch.
TEST_F(Stammlisten, TextbausteinKuerzelMitRaute) {
    const std::size_t gruss = textbaustein("Mit freundlichen Grüßen", "#GR");
    EXPECT_EQ(TextbausteinKuerzel("MFG"), "#MFG");
    EXPECT_EQ(TextbausteinKuerzel("#MFG"), "#MFG");
    EXPECT_EQ(TextbausteinKuerzel("ABCDEFGHIJKL"), "#ABCDEFGHI");

    EXPECT_EQ(TextbausteinPruefen(dm, std::nullopt, {"Text", "gr", true}),
              (Eingabefehler{"Abkürzung bereits vorhanden!", EintragFeld::Abkuerzung}));
    EXPECT_EQ(TextbausteinPruefen(dm, std::nullopt, {"Text", "#m", true}),
              (Eingabefehler{"Abkürzung bereits vorhanden!", EintragFeld::Abkuerzung})); // built-in #M
    EXPECT_EQ(TextbausteinPruefen(dm, std::nullopt, {"", "X", true}),
              (Eingabefehler{"Bezeichnung darf nicht leer sein!", EintragFeld::Name}));
    EXPECT_EQ(TextbausteinPruefen(dm, gruss, {"Gruß", "GR", true}), std::nullopt);

    // Adding stores the prefixed code "#KA" and the inactive switch.
    const tbstyp neu = *TextbausteinNeu(dm);
    EXPECT_EQ(TextbausteinAnfuegen(dm, antworten, neu, {"Kontoauszug", "KA", false}), std::nullopt);
    EXPECT_EQ(dm.textbausteine[dm.textbausteine.Anzahl() - 1].daten.kuerzel, "#KA");
    EXPECT_FALSE(dm.textbausteine[dm.textbausteine.Anzahl() - 1].daten.aktiv);

    // A built-in block keeps text and code; only its active switch is taken.
    const EintragDialog d = EintragDialogFuer(dm, Stammliste::Textbausteine, 0);
    EXPECT_FALSE(d.aenderbar);
    EXPECT_EQ(d.hinweis, "Dieser Textbaustein ist automatisch generiert.");
    EXPECT_TRUE(EintragDialogFuer(dm, Stammliste::Textbausteine, gruss).aenderbar);
    // Built-in block 0 keeps "#D" and its date text, and takes only active=false.
    EXPECT_EQ(TextbausteinAendern(dm, antworten, 0, {"", "", false}), std::nullopt);
    EXPECT_EQ(dm.textbausteine[0].daten.kuerzel, "#D");
    EXPECT_EQ(dm.textbausteine[0].daten.text, "[aktuelles Datum]");
    EXPECT_FALSE(dm.textbausteine[0].daten.aktiv);
}

TEST_F(Stammlisten, MwstSatzFormatUndDoppelteSaetze) {
    struct Format {
        const char* eingabe;
        std::optional<std::string> erwartet;
    };
    // Rates are formatted to one decimal with a comma, rounding the second decimal: "16,25" gives
    // "16,3", "16,24" gives "16,2" and "99,96" gives "100,0". A point is read as a comma, and
    // leading zeros and a leading comma are accepted. Letters, a minus sign and several commas
    // give no value.
    const Format formate[] = {
        {"19", "19,0"},        {"7", "7,0"},         {"7,5", "7,5"},
        {"16,25", "16,3"},     {"16,24", "16,2"},    {"007", "7,0"},
        {"0", "0,0"},          {"99,96", "100,0"},   {"2.5", "2,5"},
        {",5", "0,5"},         {"1000", "1000,0"},   {"12345,67", "12346,"},
        {"abc", std::nullopt}, {"-5", std::nullopt}, {"1,2,3", std::nullopt},
    };
    for (const Format& f : formate)
        EXPECT_EQ(MwstSatzText(f.eingabe), f.erwartet) << f.eingabe;

    // The typed text is compared with the stored texts as it stands ("19,0" is stored with the new file).
    EXPECT_EQ(MwstSatzPruefen(dm, std::nullopt, {"Doppelt", "19"}), std::nullopt);
    // "19,0" matches the stored text of the first rate exactly, so it is a duplicate.
    EXPECT_EQ(MwstSatzPruefen(dm, std::nullopt, {"Doppelt", "19,0"}),
              (Eingabefehler{"Prozentsatz bereits vorhanden!", EintragFeld::Satz}));
    EXPECT_EQ(MwstSatzPruefen(dm, 0, {"Voll", "19,0"}), std::nullopt); // itself
    // After the third rate is set to "0", typing "0" is still accepted.
    dm.mwstsaetze.Bearbeiten(2).daten.satz = "0";
    EXPECT_EQ(MwstSatzPruefen(dm, std::nullopt, {"Null", "0"}), std::nullopt);
    // An empty name is reported before the rate, and an empty rate on its own fails on the rate
    // field.
    EXPECT_EQ(MwstSatzPruefen(dm, std::nullopt, {"", "5"}),
              (Eingabefehler{"Bezeichnung darf nicht leer sein!", EintragFeld::Name}));
    EXPECT_EQ(MwstSatzPruefen(dm, std::nullopt, {"Leer", ""}),
              (Eingabefehler{"Prozentsatz darf nicht leer sein", EintragFeld::Satz}));

    const mwsttyp neu = *MwstSatzNeu(dm);
    EXPECT_EQ(MwstSatzAnfuegen(dm, antworten, neu, {"Sonder", "10,75"}), std::nullopt);
    // Adding stores the formatted rate: "10,75" becomes "10,8".
    EXPECT_EQ(dm.mwstsaetze[3].daten.satz, "10,8");
    EXPECT_EQ(dm.mwstsaetze[3].daten.bezeichnung, "Sonder");
    // The change is rejected on the rate field and the stored rate stays "10,8".
    EXPECT_EQ(MwstSatzAendern(dm, antworten, 3, {"Sonder", "7,0"}), EintragFeld::Satz);
    EXPECT_EQ(dm.mwstsaetze[3].daten.satz, "10,8");
}

// A cost centre used by one template cannot be deleted. The footer is bold and lists the counts,
// and deleting fails without asking. An automatic entry is never deletable.
TEST_F(Stammlisten, LoeschenNachRechtenUndFrage) {
    const std::size_t kfz = kostenstelle("Fahrzeug", "KFZ");
    const std::size_t haus = kostenstelle("Haus", "HAUS");
    const std::size_t gen = kostenstelle("Generiert", "GEN", true);
    buchen(dm.vorlagen, 10001, dm.kostenstellen[kfz].daten.nr);

    // Used by one template only: the bold footer, and no deleting.
    const auto z = StammlistenZustandBerechnen(dm, Stammliste::Kostenstellen, kfz);
    EXPECT_FALSE(z.loeschen);
    EXPECT_TRUE(z.fusszeile.fett);
    EXPECT_EQ(z.fusszeile.text, "1 Einträge vorhanden (0 Buchungen, 0 Terminbuchungen, 0 regelm. Buchungen, "
                                "1 Vorlagen) - Löschen nicht möglich!");
    EXPECT_FALSE(StammeintragLoeschen(dm, antworten, Stammliste::Kostenstellen, kfz));
    EXPECT_FALSE(StammeintragLoeschbar(dm, Stammliste::Kostenstellen, gen));
    EXPECT_TRUE(antworten.meldungen.empty());

    // The answers are used in order: the first question gets No, the second Yes. So the first call
    // keeps the entry and the second deletes it, with one notification.
    antworten.antworten = {mrNein, mrJa};
    EXPECT_FALSE(StammeintragLoeschen(dm, antworten, Stammliste::Kostenstellen, haus));
    EXPECT_EQ(dm.kostenstellen.Anzahl(), 3u);
    EXPECT_TRUE(StammeintragLoeschen(dm, antworten, Stammliste::Kostenstellen, haus));
    EXPECT_EQ(dm.kostenstellen.Anzahl(), 2u);
    EXPECT_EQ(antworten.meldungen[1].text, "Soll Eintrag \"Haus\" wirklich gelöscht werden?");
    EXPECT_EQ(meldungen, 1);

    // Built-in text block 0 cannot be deleted.
    EXPECT_FALSE(StammeintragLoeschbar(dm, Stammliste::Textbausteine, 0)); // built-in
    const std::size_t gruss = textbaustein("Gruß", "#GR");
    EXPECT_TRUE(StammeintragLoeschen(dm, antworten, Stammliste::Textbausteine, gruss));
    // Text blocks use their own question wording.
    EXPECT_EQ(antworten.meldungen.back().text, "Soll Textbaustein \"Gruß\" wirklich gelöscht werden?");

    EXPECT_TRUE(StammeintragLoeschen(dm, antworten, Stammliste::Mwstsaetze, 1));
    EXPECT_EQ(antworten.meldungen.back().text,
              "Soll Eintrag \"Ermäßigter Steuersatz\" wirklich gelöscht werden?");
    EXPECT_EQ(dm.mwstsaetze.Anzahl(), 2u);
}

TEST_F(Stammlisten, VerschiebenUndKnoepfe) {
    const std::int32_t erster = dm.mwstsaetze[0].daten.nr, zweiter = dm.mwstsaetze[1].daten.nr;
    // The first rate cannot move up and the last of three cannot move down. Both fail with no
    // notification.
    EXPECT_FALSE(StammeintragVerschieben(dm, Stammliste::Mwstsaetze, 0, true));
    EXPECT_FALSE(StammeintragVerschieben(dm, Stammliste::Mwstsaetze, 2, false));
    EXPECT_EQ(meldungen, 0);
    // A swap exchanges the two records and updates the number-to-position lookup.
    EXPECT_TRUE(StammeintragVerschieben(dm, Stammliste::Mwstsaetze, 0, false));
    EXPECT_EQ(dm.mwstsaetze[0].daten.nr, zweiter);
    EXPECT_EQ(dm.mwstsaetze[1].daten.nr, erster);
    EXPECT_EQ(dm.mwstsaetze.Position(erster), 1);
    EXPECT_EQ(meldungen, 1); // the file order changed
    EXPECT_TRUE(StammeintragVerschieben(dm, Stammliste::Mwstsaetze, 1, true));
    EXPECT_EQ(dm.mwstsaetze[0].daten.nr, erster);

    // With nothing selected, only New is enabled.
    const auto wurzel = StammlistenZustandBerechnen(dm, Stammliste::Textbausteine, std::nullopt);
    EXPECT_TRUE(wurzel.neu);
    EXPECT_FALSE(wurzel.bearbeiten || wurzel.loeschen || wurzel.nachOben || wurzel.nachUnten);
    const auto erste = StammlistenZustandBerechnen(dm, Stammliste::Mwstsaetze, 0);
    EXPECT_TRUE(erste.neu && erste.bearbeiten && erste.loeschen && erste.nachUnten);
    EXPECT_FALSE(erste.nachOben);
    // Index 6 is the last of the seven built-in text blocks: it can move up, not down, and cannot
    // be deleted. Its footer is empty.
    const auto letzte = StammlistenZustandBerechnen(dm, Stammliste::Textbausteine, 6);
    EXPECT_TRUE(letzte.nachOben);
    EXPECT_FALSE(letzte.nachUnten || letzte.loeschen);
    EXPECT_EQ(letzte.fusszeile.text, "");
}

TEST_F(Stammlisten, KostenstellenNachschlagenUndZaehlen) {
    const std::size_t kfz = kostenstelle("Fahrzeug", "KFZ");
    kostenstelle("Ärztliches", "ARZT");
    const std::int32_t nr = dm.kostenstellen[kfz].daten.nr;
    // Name and abbreviation lookups ignore case, umlauts included, and do not match each other's
    // field. A miss gives -1 and an empty text gives 0.
    EXPECT_EQ(KostenstelleNachName(dm, "fahrzeug"), nr);
    EXPECT_EQ(KostenstelleNachName(dm, "ärztliches"), dm.kostenstellen[1].daten.nr);
    EXPECT_EQ(KostenstelleNachName(dm, "KFZ"), -1);
    EXPECT_EQ(KostenstelleNachName(dm, ""), 0);
    EXPECT_EQ(KostenstelleNachAbkuerzung(dm, "kfz"), nr);
    EXPECT_EQ(KostenstelleNachAbkuerzung(dm, "Fahrzeug"), -1);
    EXPECT_EQ(KostenstelleNachAbkuerzung(dm, ""), 0);
    EXPECT_EQ(KostenstellenName(dm, nr), "Fahrzeug");
    EXPECT_EQ(KostenstellenName(dm, 0), "");

    buchen(dm.buchungen, 1, nr);
    buchen(dm.buchungen, 2, nr);
    buchen(dm.buchungen, 3, 0);
    buchen(dm.terminbuchungen, 13001, nr);
    buchen(dm.rgmbuchungen, 11001, nr);
    buchen(dm.filter, 12001, nr);
    // Counts are total, bookings, scheduled, regular and templates. The booking with cost centre 0
    // and the filter entry are not counted, so the total is 2+1+1+0 = 4.
    EXPECT_EQ(KostenstelleVerwendung(dm, nr), (Verwendung{4, 2, 1, 1, 0}));
}

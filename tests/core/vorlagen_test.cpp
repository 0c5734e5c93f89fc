/*
 * Tests booking templates: their order by a use counter, saving a booking as a template under a
 * name typed into a dialog, and the limit on their number together with deletion. The helper
 * `vorlage` builds a template whose counter sits in `zeitraumart`, the field `MeistGenutzt` sorts
 * by in these tests. `Namen` stands in for the naming dialog, and `Antworten` scripts the
 * Yes/No/Cancel answers. `Antworten` also records the questions and errors shown, so a test checks
 * both the stored templates and what the user was asked.
 */
#include "bookings/vorlagen.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

buchungstyp vorlage(const char* name, std::int32_t zaehler) {
    buchungstyp v = NeueVorlage();
    v.name = name;
    v.zeitraumart = zaehler;
    return v;
}

// Scripted answers of the naming dialog; records the prompts it was shown.
struct Namen {
    std::deque<std::optional<std::string>> antworten;
    std::vector<std::string> prompts;
    // The returned callable captures `this`, so the `Namen` object must outlive it. Each call
    // records its prompt and consumes the next scripted answer in order; `std::nullopt` acts as
    // Cancel.
    Namensabfrage abfrage() {
        return [this](const std::string& prompt, const std::string&) {
            prompts.push_back(prompt);
            auto r = antworten.front();
            antworten.pop_front();
            return r;
        };
    }
};

} // namespace

// The counters a=2, b=3, c=2, d=0, e=3 come back as b, e, a, c, d. Higher counters come first, and
// equal counters keep their insertion order. The numbers run from 10001 to 10005.
TEST(Vorlagen, MeistGenutztNachZaehlerStabil) {
    Datenspeicher dm;
    const std::pair<const char*, int> liste[] = {{"a", 2}, {"b", 3}, {"c", 2}, {"d", 0}, {"e", 3}};
    std::int32_t nr = 10000;
    for (const auto& [name, z] : liste) {
        auto v = vorlage(name, z);
        v.nr = ++nr;
        dm.vorlagen.Anfuegen({v});
    }
    std::vector<std::string> namen;
    for (std::size_t p : MeistGenutzt(dm))
        namen.push_back(dm.vorlagen[p].daten.name.str());
    EXPECT_EQ(namen, (std::vector<std::string>{"b", "e", "a", "c", "d"}));
    // Position 3 is "d", which starts at counter 0. After four counts it ranks ahead of "b" and
    // "e", which stay at 3.
    VorlageZaehlen(dm, 3);
    VorlageZaehlen(dm, 3);
    VorlageZaehlen(dm, 3);
    VorlageZaehlen(dm, 3);
    EXPECT_EQ(MeistGenutzt(dm).front(), 3u);
    // This makes 15 templates, yet `MeistGenutzt` returns only 12 positions.
    for (int i = 0; i < 10; ++i)
        dm.vorlagen.Anfuegen({vorlage("x", 1)});
    EXPECT_EQ(MeistGenutzt(dm).size(), 12u);
    // With every counter cleared all templates tie, so the stable order puts position 0 first.
    ZaehlerLoeschen(dm);
    EXPECT_EQ(MeistGenutzt(dm).front(), 0u);
    // Number 10003 is "c" at position 2. An unknown number gives -1.
    EXPECT_EQ(VorlageIndex(dm, 10003), 2);
    EXPECT_EQ(VorlageIndex(dm, 4711), -1);
}

TEST(Vorlagen, AlsVorlageSpeichernMitNamensregeln) {
    Datenspeicher dm;
    Antworten fragen;
    buchungstyp b = NeueBuchung();
    b.belegnr = "ER-17";
    b.brutto = "12,5";
    Namen n;
    // An empty name is refused and asked for again, this time with the prompt for an empty entry.
    n.antworten = {std::string(""), std::string("Tanken")};
    const auto erst = AlsVorlageSpeichern(dm, b, fragen, n.abfrage());
    ASSERT_TRUE(erst);
    EXPECT_EQ(erst->nr, 10001);
    EXPECT_EQ(n.prompts, (std::vector<std::string>{kVorlagenPrompt, kVorlagenPromptLeer}));
    // The receipt number "ER-17" was set on the booking but is dropped from the template.
    EXPECT_TRUE(dm.vorlagen[0].daten.belegnr.empty()); // a template never keeps the receipt number

    // same name in other letter case: No asks again, Yes overwrites that template
    b.brutto = "40";
    // "TANKEN" clashes with "Tanken" regardless of case. No brings the name dialog back, and
    // "tanken" clashes again. Yes then overwrites that template in place, so number 10001 and the
    // count of one remain. Only the spelling and the amount change.
    n.antworten = {std::string("TANKEN"), std::string("tanken")};
    fragen.antworten = {mrNein, mrJa};
    const auto zweit = AlsVorlageSpeichern(dm, b, fragen, n.abfrage());
    ASSERT_TRUE(zweit);
    EXPECT_TRUE(zweit->ueberschrieben);
    ASSERT_EQ(dm.vorlagen.Anzahl(), 1u);
    EXPECT_EQ(dm.vorlagen[0].daten.name, "tanken");
    EXPECT_EQ(dm.vorlagen[0].daten.brutto, "40");
    EXPECT_EQ(dm.vorlagen[0].daten.nr, 10001);
    ASSERT_EQ(fragen.meldungen.size(), 2u);
    EXPECT_EQ(fragen.meldungen[0].text,
              "Vorlage existiert bereits. Soll bestehende Vorlage überschrieben werden?");

    // Cancel in the question, and cancel in the naming dialog, store nothing
    n.antworten = {std::string("Tanken")};
    // Cancel at the overwrite question, then Cancel in the name dialog, both return an empty
    // result and leave the single template as it is.
    fragen.antworten = {mrAbbrechen};
    EXPECT_FALSE(AlsVorlageSpeichern(dm, b, fragen, n.abfrage()));
    n.antworten = {std::nullopt};
    EXPECT_FALSE(AlsVorlageSpeichern(dm, b, fragen, n.abfrage()));
    EXPECT_EQ(dm.vorlagen.Anzahl(), 1u);
}

// The list is filled to `kVorlagenGrenze` with numbers from `NeueVorlagenNr`. A further save is
// refused before anything is stored, and its message is recorded as an error.
TEST(Vorlagen, GrenzeUndLoeschen) {
    Datenspeicher dm;
    Antworten fragen;
    for (std::size_t i = 0; i < kVorlagenGrenze; ++i) {
        auto v = vorlage(("V" + std::to_string(i)).c_str(), 0);
        v.nr = *dm.NeueVorlagenNr();
        dm.vorlagen.Anfuegen({v});
    }
    EXPECT_TRUE(VorlagenGrenzeErreicht(dm));
    Namen n;
    n.antworten = {std::string("Neu")};
    EXPECT_FALSE(AlsVorlageSpeichern(dm, NeueBuchung(), fragen, n.abfrage()));
    EXPECT_EQ(fragen.fehler, std::vector<std::string>{kVorlagenGrenzMeldung});

    // Deletion asks first and quotes the template's name in the question. No keeps the entry and
    // Yes removes it, which drops the count below the limit again.
    fragen.antworten = {mrNein, mrJa};
    EXPECT_FALSE(VorlageLoeschen(dm, 5, fragen));
    EXPECT_TRUE(VorlageLoeschen(dm, 5, fragen));
    EXPECT_EQ(fragen.meldungen.back().text, "Soll Eintrag \"V5\" wirklich gelöscht werden?");
    EXPECT_EQ(dm.vorlagen.Anzahl(), kVorlagenGrenze - 1);
    EXPECT_FALSE(VorlagenGrenzeErreicht(dm));
}

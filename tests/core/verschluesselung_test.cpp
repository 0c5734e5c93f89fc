// Encryption at rest: nothing readable without the password, the same data with it, a wrong password
// or a changed byte said as such and never taken for a damaged plain file.

#include "data/dateiformat.h"
#include "data/verschluesselung.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

constexpr const char* kKennwort = "Apfelbaum 2026";

std::string verschluesselteDatei(const TempOrdner& tmp, Datenspeicher& dm) {
    KleinerBestand(dm);
    dm.buchungen.Bearbeiten(0).daten.buchungstext = "Geheimer Buchungstext";
    dm.schluessel = Dateischluessel::Neu(kKennwort);
    EXPECT_NE(dm.schluessel, nullptr);
    const std::string pfad = tmp.datei("g.zkx");
    EXPECT_TRUE(DateiSpeichern(dm, pfad).erfolg);
    return pfad;
}

} // namespace

TEST(Verschluesselung, NurMitDemKennwortLesbarUndWiederVerschluesseltGespeichert) {
    TempOrdner tmp;
    Datenspeicher a;
    const std::string pfad = verschluesselteDatei(tmp, a);
    const std::string bytes = LeseDatei(pfad);
    EXPECT_TRUE(IstVerschluesselt(bytes));
    for (const char* klar : {"Geheimer", "Buchungstext", "GIRO", "ZKX"})
        EXPECT_EQ(bytes.find(klar), std::string::npos) << klar;
    EXPECT_TRUE(DatenbestandVorhanden(pfad)) << "an output must not replace it unasked";

    Datenspeicher b;
    Antworten fragen;
    fragen.eingaben = {"falsch", kKennwort};
    ASSERT_EQ(DateiLaden(b, pfad, false, fragen), kGeladen);
    EXPECT_EQ(fragen.versuche, 2);
    ASSERT_EQ(fragen.gefragt.size(), 1u);
    EXPECT_EQ(fragen.gefragt[0], KennwortArt::Verschluesselung);
    EXPECT_EQ(b.buchungen, a.buchungen);
    EXPECT_EQ(b.konten, a.konten);
    ASSERT_NE(b.schluessel, nullptr);

    // saved again it stays sealed, under a new nonce, and opens with the same password
    ASSERT_TRUE(DateiSpeichern(b, pfad).erfolg);
    EXPECT_TRUE(IstVerschluesselt(LeseDatei(pfad)));
    EXPECT_FALSE(LeseDatei(pfad) == bytes);
    Datenspeicher c;
    Antworten wieder;
    wieder.eingaben = {kKennwort};
    EXPECT_EQ(DateiLaden(c, pfad, false, wieder), kGeladen);
    EXPECT_EQ(c.buchungen, a.buchungen);

    // without the password nothing opens and the file stays as it was
    const std::string vorher = LeseDatei(pfad);
    Datenspeicher d;
    Antworten keine;
    EXPECT_EQ(DateiLaden(d, pfad, false, keine), kNichtGeladen);
    EXPECT_TRUE(LeseDatei(pfad) == vorher);
    // a new file is plain again
    c.NeuerDatenbestand(false);
    EXPECT_EQ(c.schluessel, nullptr);
}

// What is wrong with a sealed file is said as it is: a changed byte, a header of another version or
// with a cost we do not accept, a cut-off file. Never "damaged plain file", never a crash.
TEST(Verschluesselung, VeraenderteOderFremdeKoepfe) {
    TempOrdner tmp;
    Datenspeicher a;
    const std::string bytes = LeseDatei(verschluesselteDatei(tmp, a));
    // `meldung` empty: the header is sound, the seal does not open, the password is given up
    struct Fall {
        const char* name;
        std::string bytes;
        const char* meldung;
    };
    auto mit = [&](std::size_t pos, char wert) {
        std::string b = bytes;
        b[pos] = wert;
        return b;
    };
    const Fall faelle[] = {
        {"Inhalt verändert", mit(bytes.size() - 40, static_cast<char>(bytes[bytes.size() - 40] ^ 1)), ""},
        {"Salz verändert", mit(20, static_cast<char>(bytes[20] ^ 1)), ""},
        {"andere Version", mit(8, '\x07'), "nicht kennt"},
        {"Speicher über 1 GiB", mit(17, '\x7f'), "nicht kennt"},
        {"abgeschnitten", bytes.substr(0, 40), "ist beschädigt"},
    };
    for (const Fall& f : faelle) {
        Datenspeicher b;
        Antworten fragen;
        fragen.eingaben = {kKennwort};
        EXPECT_EQ(DateiLadenAusSpeicher(b, f.bytes, "g.zkx", false, fragen), kNichtGeladen) << f.name;
        if (*f.meldung == '\0') {
            EXPECT_EQ(fragen.versuche, 1) << f.name;
            EXPECT_TRUE(fragen.fehler.empty()) << f.name;
        } else {
            ASSERT_EQ(fragen.fehler.size(), 1u) << f.name;
            EXPECT_NE(fragen.fehler.front().find(f.meldung), std::string::npos)
                << f.name << ": " << fragen.fehler.front();
            EXPECT_TRUE(fragen.gefragt.empty()) << f.name << ": no password asked for a header we refuse";
        }
    }
    EXPECT_EQ(EntschluesselungsMeldung("g.zkx", Entschluesselt::FalschesKennwort),
              "Die Datei g.zkx ist verschlüsselt und lässt sich mit diesem Kennwort nicht öffnen (falsches "
              "Kennwort oder veränderte Datei).");
}

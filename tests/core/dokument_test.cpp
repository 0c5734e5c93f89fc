// The document: every change a user can make is one step that undo takes back to the byte and redo
// applies again; the modified state follows the clean point.

#include "basis/zufall.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/journal.h"
#include "bookings/vorlagen.h"
#include "data/dateiformat.h"
#include "data/dokument.h"
#include "evaluations/auswertungen.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/kontenplan.h"
#include "masterdata/rubrikenorganisation.h"
#include "masterdata/stammdaten.h"
#include "masterdata/stammlisten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kontorix {
namespace {

using test::Antworten;

/// A document holding the small store of the shared test helpers, its history empty and clean.
struct Fixture {
    Dokument dok;
    Antworten ja;
    Fixture() {
        {
            const Datenspeicher::Neuaufbau neu(dok.Daten());
            test::KleinerBestand(dok.Daten());
        }
        dok.Neuaufbau();
        ja.antworten = {};
    }
    Datenspeicher& dm() { return dok.Daten(); }
    std::int32_t nrVon(const char* abk) {
        for (const auto& k : dm().konten)
            if (k.daten.abkuerzung == abk) return k.daten.nr;
        return 0;
    }
};

struct Fall {
    const char* name;
    std::function<void(Fixture&)> tun;
};

// One entry per kind of change the windows offer; each must be one step.
std::vector<Fall> Faelle() {
    auto buchung = [](Fixture& f) {
        buchungstyp b = NeueBuchung();
        b.datum = *DatumAusTagen(5, 2, 2026);
        b.typ = kAusgabe;
        b.konto1 = f.nrVon("GIRO");
        b.konto2 = f.nrVon("BENZ");
        b.brutto = b.netto = "12,5";
        b.betrag5 = "12,50000";
        b.buchungstext = "Neu";
        return b;
    };
    return {
        {"Buchung anlegen", [=](Fixture& f) { ASSERT_TRUE(BuchungAnfuegen(f.dm(), buchung(f))); }},
        {"Buchung ändern",
         [=](Fixture& f) {
             buchungstyp b = f.dm().buchungen[1].daten;
             b.buchungstext = "geändert";
             ASSERT_TRUE(BuchungErsetzen(f.dm(), 1, b));
         }},
        {"Buchung löschen",
         [](Fixture& f) {
             ASSERT_TRUE(EintragEntfernen(f.dm(), Buchungsliste::Buchungen, f.dm().buchungen[0].daten.nr));
         }},
        {"Terminbuchung anlegen", [=](Fixture& f) { ASSERT_TRUE(TerminAnfuegen(f.dm(), buchung(f))); }},
        {"Vorlage löschen", [](Fixture& f) { ASSERT_TRUE(VorlageLoeschen(f.dm(), 0, f.ja)); }},
        {"Zähler löschen", [](Fixture& f) { ZaehlerLoeschen(f.dm()); }},
        {"regelmäßige Buchung löschen",
         [](Fixture& f) {
             ASSERT_TRUE(
                 EintragEntfernen(f.dm(), Buchungsliste::Rgmbuchungen, f.dm().rgmbuchungen[0].daten.nr));
         }},
        {"Filter ändern",
         [](Fixture& f) {
             buchungstyp b = f.dm().filter[0].daten;
             b.name = "anders";
             ASSERT_TRUE(EintragErsetzen(f.dm(), Buchungsliste::Filter, 0, b));
         }},
        {"Konto anlegen",
         [](Fixture& f) {
             kontotyp k = NeuesKonto();
             k.nr = *f.dm().NeueKontoNr();
             k.art = kArtBestandskonto;
             KontoEingabe e;
             e.name = "Tagesgeld";
             e.abkuerzung = "TAG";
             e.anfangsstand = "10,00";
             ASSERT_FALSE(KontoSpeichern(f.dm(), f.ja, std::nullopt, k, e));
         }},
        {"Konto ändern",
         [](Fixture& f) {
             const auto pos = static_cast<std::size_t>(KontoIndex(f.dm(), f.nrVon("GIRO")));
             KontoEingabe e = KontoEingabeVon(f.dm(), f.dm().konten[pos].daten);
             e.name = "Hauptkonto";
             ASSERT_FALSE(KontoSpeichern(f.dm(), f.ja, pos, f.dm().konten[pos].daten, e));
         }},
        {"Rubrik verschieben",
         [](Fixture& f) { ASSERT_TRUE(KontoVerschieben(f.dm(), f.nrVon("GEH"), true)); }},
        {"Stammdaten mit Vorzeichenwechsel",
         [](Fixture& f) {
             StammdatenEingabe e = StammdatenAnzeigen(f.dm().stammdaten);
             e.bezeichnung = "Neu";
             e.ausgabenPositiv = !e.ausgabenPositiv;
             ASSERT_FALSE(StammdatenUebernehmen(f.dm(), f.ja, e));
         }},
        {"Kostenstelle löschen",
         [](Fixture& f) {
             KostenstellenLoesen(f.dm());
             ASSERT_TRUE(StammeintragLoeschen(f.dm(), f.ja, Stammliste::Kostenstellen, 0));
         }},
        {"Textbaustein verschieben",
         [](Fixture& f) {
             ASSERT_TRUE(StammeintragVerschieben(f.dm(), Stammliste::Textbausteine, 0, false));
         }},
        {"Konto abgleichen",
         [](Fixture& f) {
             ASSERT_TRUE(KontoAbgleichen(f.dm(), f.nrVon("GIRO"), *DatumAusTagen(1, 3, 2026)));
         }},
        {"Buchungen verschieben in andere Rubrik",
         [](Fixture& f) {
             const std::int32_t ziel = test::EintragAnlegen(f.dm(), kArtAusgabeRubrik, 0, "Reise", "REIS");
             const auto a =
                 RubrikAuswahlFuer(f.dm(), f.nrVon("BENZ"), Organisationsmodus::BuchungenVerschieben);
             const std::int32_t nrn[] = {f.dm().buchungen[0].daten.nr};
             ASSERT_EQ(BuchungenVerschieben(f.dm(), a, nrn, ziel), 1u);
         }},
    };
}

TEST(Dokument, JedeAenderungIstEinSchrittDenRueckgaengigByteGenauZuruecknimmt) {
    for (const Fall& fall : Faelle()) {
        SCOPED_TRACE(fall.name);
        Fixture f;
        const std::string vorher = DateiBytes(f.dm());
        ASSERT_FALSE(f.dok.Geaendert());

        // Some cases are two commands (a cost centre is freed, then deleted): one bracket makes one step.
        {
            Datenspeicher::Schrittklammer schritt(f.dm(), fall.name);
            fall.tun(f);
        }
        const std::string nachher = DateiBytes(f.dm());
        ASSERT_TRUE(vorher != nachher);
        EXPECT_TRUE(f.dok.Geaendert());
        ASSERT_EQ(f.dok.Schritte(), 1u);
        EXPECT_EQ(f.dok.RueckgaengigName(), fall.name);

        ASSERT_TRUE(f.dok.Rueckgaengig());
        EXPECT_TRUE(DateiBytes(f.dm()) == vorher);
        EXPECT_FALSE(f.dok.Geaendert());
        EXPECT_EQ(f.dok.WiederholenName(), fall.name);

        ASSERT_TRUE(f.dok.Wiederholen());
        EXPECT_TRUE(DateiBytes(f.dm()) == nachher);
        EXPECT_TRUE(f.dok.Geaendert());
    }
}

TEST(Dokument, HauptrubrikLoeschenNimmtUnterrubrikenMitUndRueckgaengigBringtAlleZurueck) {
    Fixture f;
    // A main category whose sub-category is unused can go with it.
    const std::int32_t ober = test::EintragAnlegen(f.dm(), kArtAusgabeRubrik, 0, "Sammeln", "SAMM");
    test::EintragAnlegen(f.dm(), kArtAusgabeRubrik, ober, "Fotografie", "FOTO");
    f.dm().Aenderungsmeldung("anlegen");
    const std::string vorher = DateiBytes(f.dm());
    const std::size_t konten = f.dm().konten.Anzahl();

    f.ja.antworten = {mrJa};
    ASSERT_TRUE(KontoLoeschen(f.dm(), f.ja, ober));
    EXPECT_EQ(f.dm().konten.Anzahl(), konten - 2);
    EXPECT_EQ(f.dok.RueckgaengigName(), "Rubrik löschen");
    ASSERT_TRUE(f.dok.Rueckgaengig());
    EXPECT_TRUE(DateiBytes(f.dm()) == vorher);
    EXPECT_EQ(f.dm().konten.Anzahl(), konten);
    EXPECT_TRUE(f.dm().konten.Enthaelt(ober)); // the look-up by number follows the restored list
}

TEST(Dokument, SauberpunktFolgtSpeichernRueckgaengigUndNeuemSchritt) {
    test::TempOrdner ordner;
    Fixture f;
    const std::string pfad = ordner.datei("h.zkx");
    auto neu = [&] {
        buchungstyp b = f.dm().buchungen[0].daten;
        ASSERT_TRUE(BuchungAnfuegen(f.dm(), b));
    };
    neu();
    ASSERT_TRUE(f.dok.Speichern(pfad).erfolg);
    EXPECT_FALSE(f.dok.Geaendert());
    EXPECT_EQ(f.dok.Pfad(), pfad);

    f.dok.Rueckgaengig();
    EXPECT_TRUE(f.dok.Geaendert());
    f.dok.Wiederholen();
    EXPECT_FALSE(f.dok.Geaendert()); // back at what the file holds

    f.dok.Rueckgaengig();
    neu(); // a different future: the saved state can no longer be reached by undo or redo
    EXPECT_TRUE(f.dok.Geaendert());
    EXPECT_FALSE(f.dok.KannWiederholen());
    f.dok.Rueckgaengig();
    EXPECT_TRUE(f.dok.Geaendert());

    // Settings the file keeps mark it without becoming a step.
    ASSERT_TRUE(f.dok.Speichern(pfad).erfolg);
    const std::size_t schritte = f.dok.Schritte();
    f.dok.EinstellungGeaendert();
    EXPECT_TRUE(f.dok.Geaendert());
    EXPECT_EQ(f.dok.Schritte(), schritte);
}

TEST(Dokument, NichtsGeaendertGibtKeinenSchrittUndLadenLeertDenVerlauf) {
    test::TempOrdner ordner;
    Fixture f;
    // An edit that leaves every field as it was is no step and does not mark the file.
    ASSERT_TRUE(BuchungErsetzen(f.dm(), 0, f.dm().buchungen[0].daten));
    KontoAbgleichen(
        f.dm(), f.nrVon("GIRO"),
        f.dm().konten[static_cast<std::size_t>(KontoIndex(f.dm(), f.nrVon("GIRO")))].daten.abgleichdatum);
    EXPECT_EQ(f.dok.Schritte(), 0u);
    EXPECT_FALSE(f.dok.Geaendert());

    ASSERT_TRUE(BuchungAnfuegen(f.dm(), f.dm().buchungen[0].daten));
    const std::string pfad = ordner.datei("h.zkx");
    ASSERT_TRUE(f.dok.Speichern(pfad).erfolg);
    ASSERT_TRUE(BuchungAnfuegen(f.dm(), f.dm().buchungen[0].daten));
    ASSERT_EQ(f.dok.Laden(pfad, false, f.ja), kGeladen);
    EXPECT_EQ(f.dok.Schritte(), 0u);
    EXPECT_FALSE(f.dok.KannRueckgaengig());
    EXPECT_FALSE(f.dok.Geaendert());
}

TEST(Dokument, VerlaufIstBegrenztUndBehaeltDieNeuestenSchritte) {
    Fixture f;
    const std::size_t anfang = f.dm().buchungen.Anzahl();
    for (std::size_t i = 0; i < Dokument::kTiefe + 5; ++i)
        BuchungAnfuegen(f.dm(), f.dm().buchungen[0].daten);
    EXPECT_EQ(f.dok.Schritte(), Dokument::kTiefe);
    std::size_t zurueck = 0;
    while (f.dok.Rueckgaengig())
        ++zurueck;
    EXPECT_EQ(zurueck, Dokument::kTiefe);
    EXPECT_EQ(f.dm().buchungen.Anzahl(), anfang + 5); // the five oldest steps stay done
    EXPECT_TRUE(f.dok.Geaendert());                   // and the saved state is out of reach
}

TEST(Dokument, VorlagenzaehlerMarkiertDieDateiOhneEigenenSchritt) {
    Fixture f;
    VorlageZaehlen(f.dm(), 0);
    EXPECT_TRUE(f.dok.Geaendert());
    EXPECT_EQ(f.dok.Schritte(), 0u);
}

TEST(Dokument, EreignisNenntListeArtUndPosition) {
    Fixture f;
    std::vector<Aenderungsereignis> gesehen;
    f.dm().BeobachterHinzufuegen([&](const Aenderungsereignis& e) { gesehen.push_back(e); });
    ASSERT_TRUE(EintragEntfernen(f.dm(), Buchungsliste::Buchungen, f.dm().buchungen[1].daten.nr));
    f.dok.Rueckgaengig();
    ASSERT_EQ(gesehen.size(), 2u);
    ASSERT_EQ(gesehen[0].orte.size(), 1u);
    EXPECT_EQ(gesehen[0].orte[0].liste, Listenart::Buchungen);
    EXPECT_EQ(gesehen[0].orte[0].art, Aenderungsart::Entfernen);
    EXPECT_EQ(gesehen[0].orte[0].pos, 1u);
    EXPECT_EQ(gesehen[1].herkunft, Aenderungsereignis::Herkunft::Rueckgaengig);
    EXPECT_EQ(gesehen[1].orte[0].art, Aenderungsart::Einfuegen);
    EXPECT_EQ(gesehen[1].orte[0].pos, 1u);
}

// Property: any sequence of changes, undone completely, gives back the file it started from, and
// redone completely, every state on the way.
TEST(Dokument, TausendZufaelligeAenderungenGanzZurueckgenommenGebenDieAusgangsdatei) {
    Fixture f;
    f.dok.TiefeSetzen(2000);
    std::vector<std::string> zustand{DateiBytes(f.dm())}; // the file after each step still applied
    Zufall z(20261213);
    auto irgendeine = [&](const Liste<TBuchungObject>& l) {
        return z.Unter(static_cast<std::uint32_t>(l.Anzahl()));
    };
    for (int i = 0; i < 1000; ++i) {
        Datenspeicher& dm = f.dm();
        switch (z.Unter(8)) {
        case 0:
        case 1: {
            buchungstyp b =
                dm.buchungen.Leer() ? NeueBuchung() : dm.buchungen[irgendeine(dm.buchungen)].daten;
            b.buchungstext = "Zufall " + std::to_string(i);
            BuchungAnfuegen(dm, b);
            break;
        }
        case 2:
            if (!dm.buchungen.Leer())
                EintragEntfernen(dm, Buchungsliste::Buchungen,
                                 dm.buchungen[irgendeine(dm.buchungen)].daten.nr);
            break;
        case 3:
            if (!dm.buchungen.Leer()) {
                const std::size_t pos = irgendeine(dm.buchungen);
                buchungstyp b = dm.buchungen[pos].daten;
                b.brutto = std::to_string(i) + ",25";
                b.storniert = !b.storniert;
                BuchungErsetzen(dm, pos, b);
            }
            break;
        case 4:
            StammeintragVerschieben(dm, Stammliste::Textbausteine, z.Unter(3), z.Unter(2) == 0);
            break;
        case 5:
            ZaehlerLoeschen(dm);
            break;
        case 6: {
            Datenspeicher::Schrittklammer s(dm, "mehrere");
            buchungstyp b = NeueBuchung();
            b.buchungstext = "Klammer";
            BuchungAnfuegen(dm, b);
            TerminAnfuegen(dm, b);
            if (dm.buchungen.Anzahl() > 2)
                EintragEntfernen(dm, Buchungsliste::Buchungen, dm.buchungen[0].daten.nr);
            break;
        }
        case 7:
            f.dok.Rueckgaengig();
            break;
        }
        const std::size_t stand = f.dok.Stand();
        if (stand + 1 > zustand.size()) {
            zustand.push_back(DateiBytes(dm));
        } else if (stand + 1 < zustand.size()) {
            zustand.resize(stand + 1);
            ASSERT_TRUE(DateiBytes(dm) == zustand.back()) << "Rückgängig bei " << i;
        }
    }
    const std::size_t schritte = zustand.size() - 1;
    ASSERT_GT(schritte, 300u);
    std::size_t n = 0;
    while (f.dok.Rueckgaengig())
        ++n;
    EXPECT_EQ(n, schritte);
    EXPECT_TRUE(DateiBytes(f.dm()) == zustand[0]);
    EXPECT_FALSE(f.dok.Geaendert());
    for (std::size_t i = 1; i <= schritte; ++i) {
        ASSERT_TRUE(f.dok.Wiederholen());
        ASSERT_TRUE(DateiBytes(f.dm()) == zustand[i]) << "nach Schritt " << i;
    }
}

} // namespace
} // namespace kontorix

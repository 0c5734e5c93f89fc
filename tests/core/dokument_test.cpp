// The document: every change a user can make is one step that undo takes back to the byte and redo
// applies again; the modified state follows the clean point. And the file behind it: opening beside
// the open file, the lock, the write protection and a file changed elsewhere.

#include "basis/zufall.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/journal.h"
#include "bookings/vorlagen.h"
#include "data/dateiformat.h"
#include "data/dateisperre.h"
#include "data/dokument.h"
#include "data/kennwort.h"
#include "data/verschluesselung.h"
#include "data/wiederherstellung.h"
#include "evaluations/auswertungen.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/kontenplan.h"
#include "masterdata/rubrikenorganisation.h"
#include "masterdata/stammdaten.h"
#include "masterdata/stammlisten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace kontorix {
namespace {

using test::Antworten;

/// A document holding the small store of the shared test helpers, its history empty and clean.
struct Fixture {
    // The document under test; dm() and the test cases reach its data store through it.
    Dokument dok;
    Antworten ja;
    Fixture() {
        {
            // The rebuild guard spans the filling of the small data set; only after it ends does
            // the document's own rebuild start it with an empty, clean history.
            const Datenspeicher::Neuaufbau neu(dok.Daten());
            test::KleinerBestand(dok.Daten());
        }
        dok.Neuaufbau();
        // No answers are queued; a test that needs a reply sets one, as the category deletion
        // does.
        ja.antworten = {};
    }
    Datenspeicher& dm() { return dok.Daten(); }
    // Returns the number of the account with that abbreviation, or 0 when none has it.
    std::int32_t nrVon(const char* abk) {
        for (const auto& k : dm().konten)
            if (k.daten.abkuerzung == abk) return k.daten.nr;
        return 0;
    }
};

// A named change that is applied to a fresh fixture.
struct Fall {
    const char* name;
    std::function<void(Fixture&)> tun;
};

// One entry per kind of change the windows offer; each must be one step.
std::vector<Fall> Faelle() {
    // Builds an expense of 12,50 from GIRO to BENZ; both the booking case and the
    // scheduled-booking case use it.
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
             // The case expects KontoSpeichern, like StammdatenUebernehmen below, to give a false
             // value while the change goes through; the byte comparison of the driving test checks
             // that data changed.
             ASSERT_FALSE(KontoSpeichern(f.dm(), f.ja, std::nullopt, k, e));
         }},
        {"Konto ändern",
         [](Fixture& f) {
             // Position of GIRO in the account list; the edit starts from the input the dialog
             // would show for it.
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
             // The name change and the sign switch must land in one step.
             e.ausgabenPositiv = !e.ausgabenPositiv;
             ASSERT_FALSE(StammdatenUebernehmen(f.dm(), f.ja, e));
         }},
        {"Kostenstelle löschen",
         [](Fixture& f) {
             // Two commands: the cost centre is first freed from its uses and then deleted, and
             // the bracket in the driving test merges them into one step.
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
             // Creates the target category REIS, selects BENZ's bookings in move mode and expects
             // exactly one booking moved.
             const std::int32_t ziel = test::EintragAnlegen(f.dm(), kArtAusgabeRubrik, 0, "Reise", "REIS");
             const auto a =
                 RubrikAuswahlFuer(f.dm(), f.nrVon("BENZ"), Organisationsmodus::BuchungenVerschieben);
             const std::int32_t nrn[] = {f.dm().buchungen[0].daten.nr};
             ASSERT_EQ(BuchungenVerschieben(f.dm(), a, nrn, ziel), 1u);
         }},
    };
}

TEST(Dokument, JedeAenderungIstEinSchrittDenRueckgaengigByteGenauZuruecknimmt) {
    // Each case runs on a fresh fixture, so every step is measured from the same clean starting
    // file.
    for (const Fall& fall : Faelle()) {
        SCOPED_TRACE(fall.name);
        Fixture f;
        const std::string vorher = DateiBytes(f.dm());
        ASSERT_FALSE(f.dok.Geaendert());

        // Some cases are two commands (a cost centre is freed, then deleted): one bracket makes one step.
        {
            // Everything changed inside this scope becomes one step named after the case; the step
            // closes when the bracket goes out of scope.
            Datenspeicher::Schrittklammer schritt(f.dm(), fall.name);
            fall.tun(f);
        }
        const std::string nachher = DateiBytes(f.dm());
        // The case must really change bytes, or the one-step and undo checks below would prove
        // nothing.
        ASSERT_TRUE(vorher != nachher);
        EXPECT_TRUE(f.dok.Geaendert());
        ASSERT_EQ(f.dok.Schritte(), 1u);
        EXPECT_EQ(f.dok.RueckgaengigName(), fall.name);

        ASSERT_TRUE(f.dok.Rueckgaengig());
        // Undo must restore the file byte for byte and return the document to its clean point.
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
    // Closes the set-up changes as a step of their own, so the deletion below is a separate step.
    f.dm().Aenderungsmeldung("anlegen");
    const std::string vorher = DateiBytes(f.dm());
    const std::size_t konten = f.dm().konten.Anzahl();

    // The deletion asks for confirmation; the queued yes lets it go ahead.
    f.ja.antworten = {mrJa};
    ASSERT_TRUE(KontoLoeschen(f.dm(), f.ja, ober));
    // The main category goes together with its unused sub-category, two accounts in one step.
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
    // Saving sets the clean point at the current history position and records the path.
    ASSERT_TRUE(f.dok.Speichern(pfad).erfolg);
    EXPECT_FALSE(f.dok.Geaendert());
    EXPECT_EQ(f.dok.Pfad(), pfad);

    f.dok.Rueckgaengig();
    EXPECT_TRUE(f.dok.Geaendert());
    f.dok.Wiederholen();
    // Redo returns to the saved position, so the document is clean again.
    EXPECT_FALSE(f.dok.Geaendert()); // back at what the file holds

    f.dok.Rueckgaengig();
    // This appends the same copy again, but the redo branch holding the saved state is discarded,
    // so the state counts as changed and there is nothing to redo.
    neu(); // a different future: the saved state can no longer be reached by undo or redo
    EXPECT_TRUE(f.dok.Geaendert());
    EXPECT_FALSE(f.dok.KannWiederholen());
    f.dok.Rueckgaengig();
    EXPECT_TRUE(f.dok.Geaendert());

    // Settings the file keeps mark it without becoming a step.
    ASSERT_TRUE(f.dok.Speichern(pfad).erfolg);
    const std::size_t schritte = f.dok.Schritte();
    // A setting stored in the file marks the document as changed but adds no step to undo.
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
    // Loading the saved file drops the unsaved step and the whole history, and the document is
    // clean.
    ASSERT_EQ(f.dok.Laden(pfad, false, f.ja), kGeladen);
    EXPECT_EQ(f.dok.Schritte(), 0u);
    EXPECT_FALSE(f.dok.KannRueckgaengig());
    EXPECT_FALSE(f.dok.Geaendert());
}

TEST(Dokument, VerlaufIstBegrenztUndBehaeltDieNeuestenSchritte) {
    Fixture f;
    const std::size_t anfang = f.dm().buchungen.Anzahl();
    // Five more steps than the history can hold; the oldest five are dropped from the history.
    for (std::size_t i = 0; i < Dokument::kTiefe + 5; ++i)
        BuchungAnfuegen(f.dm(), f.dm().buchungen[0].daten);
    EXPECT_EQ(f.dok.Schritte(), Dokument::kTiefe);
    std::size_t zurueck = 0;
    while (f.dok.Rueckgaengig())
        ++zurueck;
    EXPECT_EQ(zurueck, Dokument::kTiefe);
    // Undo can only go back kTiefe steps, so the five oldest bookings stay and the saved state
    // cannot be reached.
    EXPECT_EQ(f.dm().buchungen.Anzahl(), anfang + 5); // the five oldest steps stay done
    EXPECT_TRUE(f.dok.Geaendert());                   // and the saved state is out of reach
}

TEST(Dokument, VorlagenzaehlerMarkiertDieDateiOhneEigenenSchritt) {
    Fixture f;
    // Counting a template use changes the file but is no step the user could undo.
    VorlageZaehlen(f.dm(), 0);
    EXPECT_TRUE(f.dok.Geaendert());
    EXPECT_EQ(f.dok.Schritte(), 0u);
}

TEST(Dokument, EreignisNenntListeArtUndPosition) {
    Fixture f;
    std::vector<Aenderungsereignis> gesehen;
    // The observer records each change event, first from the deletion and then from its undo.
    f.dm().BeobachterHinzufuegen([&](const Aenderungsereignis& e) { gesehen.push_back(e); });
    ASSERT_TRUE(EintragEntfernen(f.dm(), Buchungsliste::Buchungen, f.dm().buchungen[1].daten.nr));
    f.dok.Rueckgaengig();
    ASSERT_EQ(gesehen.size(), 2u);
    ASSERT_EQ(gesehen[0].orte.size(), 1u);
    EXPECT_EQ(gesehen[0].orte[0].liste, Listenart::Buchungen);
    EXPECT_EQ(gesehen[0].orte[0].art, Aenderungsart::Entfernen);
    // The deletion of position 1 is reported as a removal there, and its undo as an insertion at
    // the same position with undo as origin.
    EXPECT_EQ(gesehen[0].orte[0].pos, 1u);
    EXPECT_EQ(gesehen[1].herkunft, Aenderungsereignis::Herkunft::Rueckgaengig);
    EXPECT_EQ(gesehen[1].orte[0].art, Aenderungsart::Einfuegen);
    EXPECT_EQ(gesehen[1].orte[0].pos, 1u);
}

// Property: any sequence of changes, undone completely, gives back the file it started from, and
// redone completely, every state on the way.
TEST(Dokument, TausendZufaelligeAenderungenGanzZurueckgenommenGebenDieAusgangsdatei) {
    Fixture f;
    // The depth is raised above the 1000 iterations, so no step is dropped and complete undo can
    // reach the start.
    f.dok.TiefeSetzen(2000);
    // zustand[k] holds the file bytes after k steps of the current history; it is trimmed on undo
    // and extended on each new step.
    std::vector<std::string> zustand{DateiBytes(f.dm())}; // the file after each step still applied
    Zufall z(20261213);
    // Picks a random position below the list's count; callers check the list is not empty first.
    auto irgendeine = [&](const Liste<TBuchungObject>& l) {
        return z.Unter(static_cast<std::uint32_t>(l.Anzahl()));
    };
    for (int i = 0; i < 1000; ++i) {
        Datenspeicher& dm = f.dm();
        // Eight outcomes: appending (twice as likely), removing, replacing with a toggled
        // cancellation flag, moving a text block, clearing counters, a bracketed group and undo.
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
            // A bracket holding two or three commands, which must still count as one step.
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
        // Stand is the current history position. It grows by at most one per iteration, because
        // each iteration makes one step at most. A change that altered nothing leaves it
        // unchanged.
        const std::size_t stand = f.dok.Stand();
        if (stand + 1 > zustand.size()) {
            zustand.push_back(DateiBytes(dm));
        } else if (stand + 1 < zustand.size()) {
            // After an undo the recorded states beyond the position are dropped, and the data must
            // equal the last one kept.
            zustand.resize(stand + 1);
            ASSERT_TRUE(DateiBytes(dm) == zustand.back()) << "Rückgängig bei " << i;
        }
    }
    const std::size_t schritte = zustand.size() - 1;
    // At least 300 steps must have come about, so the property covers a long history and not a few
    // steps.
    ASSERT_GT(schritte, 300u);
    std::size_t n = 0;
    while (f.dok.Rueckgaengig())
        ++n;
    EXPECT_EQ(n, schritte);
    EXPECT_TRUE(DateiBytes(f.dm()) == zustand[0]);
    EXPECT_FALSE(f.dok.Geaendert());
    for (std::size_t i = 1; i <= schritte; ++i) {
        // Redo must pass through every recorded state in order, byte for byte.
        ASSERT_TRUE(f.dok.Wiederholen());
        ASSERT_TRUE(DateiBytes(f.dm()) == zustand[i]) << "nach Schritt " << i;
    }
}

} // namespace
} // namespace kontorix

// ---- The file on disk: opening beside the open file, the lock, a file changed elsewhere ----------

namespace kontorix {
namespace {

/// A saved file "a.zkx" open in a document that holds its files, with one unsaved step.
struct OffeneDatei {
    test::TempOrdner ordner;
    Fixture f;
    std::string pfad = ordner.datei("a.zkx");
    OffeneDatei() {
        // The document holds a lock on each file it opens or saves from here on.
        f.dok.DateienSperren(0);
        f.dm().stammdaten.bezeichnung = "A";
        // The name change is closed as a step before saving, so the save includes it.
        f.dm().Aenderungsmeldung("Name");
        EXPECT_TRUE(f.dok.Speichern(pfad).erfolg);
        // One unsaved step after the save, so later tests can check it survives a failed open.
        EXPECT_TRUE(BuchungAnfuegen(f.dm(), f.dm().buchungen[0].daten));
    }
    /// Another data file beside it, saved by a store of its own.
    std::string andere(const char* name, const std::function<void(Datenspeicher&)>& vorbereiten = {}) {
        // The other file is saved by a separate store, not the document, so no lock is held on it.
        Datenspeicher dm;
        dm.NeuerDatenbestand(false);
        dm.stammdaten.bezeichnung = name;
        if (vorbereiten) vorbereiten(dm);
        const std::string p = ordner.datei(name);
        EXPECT_TRUE(DateiSpeichern(dm, p).erfolg);
        return p;
    }
};

// Whatever is wrong with the other file, the open one stays as it was: its data, its unsaved step
// (undo still takes it back), its path and its lock.
TEST(DokumentDatei, OeffnenDasScheitertLaesstDieOffeneDateiWieSieWar) {
    OffeneDatei o;
    const std::string verschluesselt =
        o.andere("v.zkx", [](Datenspeicher& dm) { dm.schluessel = Dateischluessel::Neu("richtig-lang"); });
    const std::string kennwort = o.andere("k.zkx", [](Datenspeicher& dm) {
        // A file password whose prompt gets no input in the failing case.
        dm.stammdaten.dateikennwort = KennwortVerschluesseln("sesam", dm.zufall);
    });
    const std::string abgeschnitten = o.ordner.datei("kurz.zkx");
    // Only the first 300 bytes of a valid file, so reading fails partway.
    test::SchreibeDatei(abgeschnitten, test::LeseDatei(o.pfad).substr(0, 300));
    struct Fehlfall {
        const char* name;
        std::string pfad;
        std::deque<std::string> eingaben;
    };
    const Fehlfall faelle[] = {
        {"fehlt", o.ordner.datei("fehlt.zkx"), {}},
        {"beschädigt", abgeschnitten, {}},
        {"falsches Kennwort der Verschlüsselung", verschluesselt, {"falsch"}},
        {"Dateikennwort abgebrochen", kennwort, {}},
    };
    const std::size_t buchungen = o.f.dm().buchungen.Anzahl();
    for (const Fehlfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        test::Antworten fragen;
        fragen.eingaben = fall.eingaben;
        bool getauscht = false;
        Oeffnungswunsch w;
        // The swap callback must not run when opening fails: the open file is only replaced after
        // the new one has loaded.
        w.vorTausch = [&] { getauscht = true; };
        EXPECT_EQ(o.f.dok.Oeffnen(fall.pfad, fragen, w).ergebnis, kNichtGeladen);
        EXPECT_FALSE(getauscht);
        EXPECT_EQ(o.f.dm().stammdaten.bezeichnung, "A");
        EXPECT_EQ(o.f.dm().buchungen.Anzahl(), buchungen);
        EXPECT_TRUE(o.f.dok.Geaendert());
        EXPECT_EQ(o.f.dok.Pfad(), o.pfad);
        // The lock is still held: a fresh lock attempt finds the file taken.
        EXPECT_EQ(DateiSperren(o.pfad, 0).stand, SperrErgebnis::Stand::Belegt);
    }
    // The unsaved step from before the failed opens is still on the history.
    ASSERT_TRUE(o.f.dok.Rueckgaengig());
    EXPECT_EQ(o.f.dm().buchungen.Anzahl(), buchungen - 1);
}

TEST(DokumentDatei, OeffnenTauschtDatenSperreUndVerlauf) {
    OffeneDatei o;
    const std::string b = o.andere("b.zkx");
    test::Antworten fragen;
    const Oeffnungsergebnis r = o.f.dok.Oeffnen(b, fragen);
    ASSERT_EQ(r.ergebnis, kGeladen);
    // Nobody holds b, so it opens writable.
    EXPECT_FALSE(r.belegt);
    EXPECT_EQ(o.f.dm().stammdaten.bezeichnung, "b.zkx");
    EXPECT_EQ(o.f.dok.Pfad(), b);
    EXPECT_FALSE(o.f.dok.Geaendert());
    EXPECT_FALSE(o.f.dok.KannRueckgaengig());
    // The old file's lock is released, so a new lock attempt gets it.
    EXPECT_EQ(DateiSperren(o.pfad, 0).stand, SperrErgebnis::Stand::Genommen) << "the old file is let go";
    EXPECT_EQ(DateiSperren(b, 0).stand, SperrErgebnis::Stand::Belegt);
    // Opening the open file again keeps its own lock instead of meeting it as another writer's.
    EXPECT_FALSE(o.f.dok.Oeffnen(b, fragen).belegt);

    // A file another writer holds opens write-protected, or not at all for a caller that refuses.
    SperrErgebnis fremd = DateiSperren(o.pfad, 0);
    ASSERT_EQ(fremd.stand, SperrErgebnis::Stand::Genommen);
    Oeffnungswunsch ablehnen;
    ablehnen.belegtAblehnen = true;
    // A caller that refuses taken files gets nothing loaded and keeps b open.
    const Oeffnungsergebnis abgelehnt = o.f.dok.Oeffnen(o.pfad, fragen, ablehnen);
    EXPECT_TRUE(abgelehnt.belegt);
    EXPECT_EQ(abgelehnt.ergebnis, kNichtGeladen);
    EXPECT_EQ(o.f.dok.Pfad(), b);
    // Without refusing, the taken file opens write-protected with a message naming the holder, and
    // saving over it fails.
    const Oeffnungsergebnis lesend = o.f.dok.Oeffnen(o.pfad, fragen);
    EXPECT_TRUE(lesend.belegt);
    EXPECT_NE(lesend.sperrMeldung.find("wird gerade von"), std::string::npos);
    EXPECT_TRUE(o.f.dm().schreibgeschuetzt);
    EXPECT_FALSE(o.f.dok.Speichern(o.pfad).erfolg);
}

// A sync client or another computer changed the file: the save says so and writes nothing, unless
// the caller chose to overwrite. The document's own earlier saves are no such change.
TEST(DokumentDatei, AnderswoGeaenderteDateiWirdNurAufWunschUeberschrieben) {
    OffeneDatei o;
    ASSERT_TRUE(o.f.dok.Speichern(o.pfad).erfolg);
    ASSERT_TRUE(BuchungAnfuegen(o.f.dm(), o.f.dm().buchungen[0].daten));
    // Two saves in a row: the document knows its own last write, so the second is no change from
    // elsewhere.
    ASSERT_TRUE(o.f.dok.Speichern(o.pfad).erfolg) << "its own save before is no change from elsewhere";
    EXPECT_FALSE(o.f.dok.AufDerPlatteGeaendert());

    // Another program writes the same number of bytes: the identity still tells.
    std::string fremd = test::LeseDatei(o.pfad);
    // One bit flipped keeps the size; the file is replaced through rename, so its identity changes
    // while its length does not.
    fremd[fremd.size() / 2] ^= 1;
    test::SchreibeDatei(o.ordner.datei("neu"), fremd);
    ASSERT_EQ(std::rename(o.ordner.datei("neu").c_str(), o.pfad.c_str()), 0);
    EXPECT_TRUE(o.f.dok.AufDerPlatteGeaendert());
    ASSERT_TRUE(BuchungAnfuegen(o.f.dm(), o.f.dm().buchungen[0].daten));
    const SpeicherErgebnis r = o.f.dok.Speichern(o.pfad);
    // The save is refused, the foreign bytes stay on disk, and the document keeps its unsaved
    // state.
    EXPECT_FALSE(r.erfolg);
    EXPECT_TRUE(r.fremdGeaendert);
    EXPECT_EQ(r.meldung, FremdGeaendertMeldung(o.pfad));
    EXPECT_EQ(test::LeseDatei(o.pfad), fremd);
    EXPECT_TRUE(o.f.dok.Geaendert());

    Speicherwunsch ueberschreiben;
    ueberschreiben.fremdAenderungUeberschreiben = true;
    // With overwriting chosen, the save replaces the foreign file and the document is clean again.
    ASSERT_TRUE(o.f.dok.Speichern(o.pfad, ueberschreiben).erfolg);
    EXPECT_NE(test::LeseDatei(o.pfad), fremd);
    EXPECT_FALSE(o.f.dok.Geaendert());
    EXPECT_FALSE(o.f.dok.AufDerPlatteGeaendert());
}

TEST(DokumentDatei, SpeichernUnterAnderemNamenNimmtDessenSperre) {
    OffeneDatei o;
    const std::string b = o.ordner.datei("b.zkx");
    {
        // Another holder of b's lock. Saving there must fail and must not create b at all.
        SperrErgebnis fremd = DateiSperren(b, 0);
        ASSERT_EQ(fremd.stand, SperrErgebnis::Stand::Genommen);
        const SpeicherErgebnis r = o.f.dok.Speichern(b);
        EXPECT_FALSE(r.erfolg);
        EXPECT_NE(r.meldung.find("wird gerade von"), std::string::npos);
        EXPECT_FALSE(DateiExistiert(b));
    }
    // The foreign lock ended with its block, so saving under b now works; the document takes b's
    // lock and lets the old file go.
    ASSERT_TRUE(o.f.dok.Speichern(b).erfolg);
    EXPECT_EQ(o.f.dok.Pfad(), b);
    EXPECT_EQ(DateiSperren(b, 0).stand, SperrErgebnis::Stand::Belegt);
    EXPECT_EQ(DateiSperren(o.pfad, 0).stand, SperrErgebnis::Stand::Genommen);

    // A backup copy takes nothing over: path, lock and write protection stay.
    o.f.dm().schreibgeschuetzt = true;
    ASSERT_TRUE(o.f.dok.KopieSpeichern(o.ordner.datei("kopie.zk_")).erfolg);
    EXPECT_EQ(o.f.dok.Pfad(), b);
    EXPECT_TRUE(o.f.dm().schreibgeschuetzt);
    const SpeicherErgebnis geschuetzt = o.f.dok.Speichern(b);
    EXPECT_FALSE(geschuetzt.erfolg);
    EXPECT_EQ(geschuetzt.meldung, "Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.");
}

TEST(DokumentDatei, KonfliktkopienDerSyncProgrammeWerdenGefunden) {
    test::TempOrdner ordner;
    const char* kopien[] = {
        "haus (Max Mustermanns in Konflikt stehende Kopie 2026-03-15).zkx",
        "haus (Max's conflicted copy 2026-03-15).zkx",
        "haus_conflict-20260315-101500.zkx",
        "haus (conflicted copy 2026-03-15 101500).zkx",
        "haus.sync-conflict-20260315-101500-ABCDEFG.zkx",
    };
    const char* keine[] = {
        "haus.zkx",
        "haus-LAPTOP.zkx",
        "haus (2).zkx",
        "haushalt_conflict-1.zkx",
        "haus_conflict-1.zk_",
        "anders (in Konflikt stehende Kopie).zkx",
    };
    // The second group holds near-misses: the file itself, other suffixes, a longer base name,
    // another extension and another base name.
    for (const char* n : kopien)
        test::SchreibeDatei(ordner.datei(n), "x");
    for (const char* n : keine)
        test::SchreibeDatei(ordner.datei(n), "x");
    std::vector<std::string> erwartet;
    for (const char* n : kopien)
        erwartet.push_back(ordner.datei(n));
    std::sort(erwartet.begin(), erwartet.end());
    // The found copies are compared to the sorted list of expected names, so the result must come
    // back sorted.
    const std::vector<std::string> gefunden = Konfliktkopien(ordner.datei("haus.zkx"));
    EXPECT_EQ(gefunden, erwartet);
    const std::string meldung = KonfliktkopienMeldung(ordner.datei("haus.zkx"), gefunden);
    EXPECT_NE(meldung.find("haus_conflict-20260315-101500.zkx"), std::string::npos) << meldung;
    // No copies give an empty message.
    EXPECT_TRUE(KonfliktkopienMeldung(ordner.datei("haus.zkx"), {}).empty());
}

// A command that changed data without closing its step is caught when it ends.
TEST(DokumentDatei, OffenerSchrittAmEndeEinesBefehlsFaellt) {
    Fixture f;
    // With no step open, ending a command passes.
    EXPECT_TRUE(f.dok.BefehlBeendet());
    f.dm().stammdaten.bezeichnung = "ohne Meldung";
    // A direct change to the data without a change notice leaves a step open.
    EXPECT_TRUE(f.dm().SchrittOffen());
#ifdef NDEBUG
    // Release builds report the open step with false; other builds stop with a message naming
    // Aenderungsmeldung.
    EXPECT_FALSE(f.dok.BefehlBeendet());
#else
    EXPECT_DEATH(f.dok.BefehlBeendet(), "Aenderungsmeldung");
#endif
    // The notice closes the step, and the command can end.
    f.dm().Aenderungsmeldung("Name");
    EXPECT_TRUE(f.dok.BefehlBeendet());
}

// ---- Recovery after a crash ----------------------------------------------------------------------

/// A document as the window keeps one: holding its file and writing its recovery file.
struct Fenstersitzung {
    Dokument dok;
    test::Antworten fragen;
    Fenstersitzung() {
        // Like the window: the document locks its file and writes each step to a recovery file.
        dok.DateienSperren(0);
        dok.WiederherstellungSchreiben(true);
    }
    Oeffnungsergebnis oeffnen(const std::string& pfad) { return dok.Oeffnen(pfad, fragen); }
    // Appends a copy of the first booking with the given text as one step.
    void buchen(const char* text) {
        buchungstyp b = dok.Daten().buchungen[0].daten;
        b.buchungstext = text;
        ASSERT_TRUE(BuchungAnfuegen(dok.Daten(), b));
    }
    [[nodiscard]] bool hat(const char* text) const {
        for (const auto& b : dok.Daten().buchungen)
            if (b.daten.buchungstext == text) return true;
        return false;
    }
};

// Saves the small data set as haus.zkx, encrypted with a passphrase when asked. It bypasses the
// document, so no lock or recovery file remains.
std::string kleineDatei(const test::TempOrdner& ordner, bool verschluesselt = false) {
    const std::string pfad = ordner.datei("haus.zkx");
    Datenspeicher dm;
    test::KleinerBestand(dm);
    if (verschluesselt) dm.schluessel = Dateischluessel::Neu("richtig-lang");
    EXPECT_TRUE(DateiSpeichern(dm, pfad).erfolg);
    return pfad;
}

/// Types bookings in a process of its own, undoes the last one, saves when told, and is killed.
void TippenUndAbstuerzen(const std::string& pfad, bool speichern) {
    // The child dies by SIGKILL, so no destructor or close runs and the recovery file is left as
    // after a crash. Exit codes 3 to 7 show which step failed if the kill never came.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        Fenstersitzung s;
        if (s.oeffnen(pfad).ergebnis != kGeladen) ::_exit(3);
        for (const char* text : {"Absturz 1", "Absturz 2", "Absturz 3"}) {
            buchungstyp b = s.dok.Daten().buchungen[0].daten;
            b.buchungstext = text;
            if (!BuchungAnfuegen(s.dok.Daten(), b)) ::_exit(4);
        }
        if (!s.dok.Rueckgaengig()) ::_exit(5);
        if (speichern && !s.dok.Speichern(pfad).erfolg) ::_exit(6);
        ::kill(::getpid(), SIGKILL);
        ::_exit(7);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    // The child must have died by SIGKILL; otherwise its exit code is printed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit " << WEXITSTATUS(status);
}

TEST(Wiederherstellung, NachDemAbsturzKommenDieUngespeichertenSchritteWieder) {
    test::TempOrdner ordner;
    const std::string pfad = kleineDatei(ordner);
    // The count of bookings in the saved file, read by a separate store.
    const std::size_t gespeichert = [&] {
        Datenspeicher dm;
        test::Antworten fragen;
        DateiLaden(dm, pfad, false, fragen);
        return dm.buchungen.Anzahl();
    }();
    TippenUndAbstuerzen(pfad, false);
    ASSERT_TRUE(DateiExistiert(Wiederherstellungspfad(pfad)));
    {
        Fenstersitzung s;
        const Oeffnungsergebnis r = s.oeffnen(pfad);
        ASSERT_EQ(r.ergebnis, kGeladen);
        // The log holds four steps, the three bookings and the undo of the third, and three
        // bookings in all.
        EXPECT_EQ(r.wiederherstellbareSchritte, 4u) << "three bookings and the undo";
        EXPECT_EQ(r.wiederherstellbareBuchungen, 3u);
        EXPECT_TRUE(r.wiederherstellungHinweis.empty()) << r.wiederherstellungHinweis;
        // Restoring replays all four steps: two new bookings remain and "Absturz 3" is undone
        // again.
        ASSERT_TRUE(s.dok.Wiederherstellen());
        EXPECT_EQ(s.dok.Daten().buchungen.Anzahl(), gespeichert + 2);
        EXPECT_TRUE(s.hat("Absturz 1") && s.hat("Absturz 2"));
        EXPECT_FALSE(s.hat("Absturz 3"));
        EXPECT_TRUE(s.dok.Geaendert());
        // The restored steps are steps again: undo takes them back one by one.
        EXPECT_EQ(s.dok.Schritte(), 4u);
        // The fourth restored step is the undo, so undoing it brings "Absturz 3" back.
        ASSERT_TRUE(s.dok.Rueckgaengig());
        EXPECT_TRUE(s.hat("Absturz 3"));
        ASSERT_TRUE(s.dok.Wiederholen());
        ASSERT_TRUE(s.dok.Speichern(pfad).erfolg);
        // Saving removes the recovery file.
        EXPECT_FALSE(DateiExistiert(Wiederherstellungspfad(pfad))) << "gone after the save";
    }
    // Saved before the crash: nothing to restore.
    TippenUndAbstuerzen(pfad, true);
    Fenstersitzung s;
    const Oeffnungsergebnis r = s.oeffnen(pfad);
    EXPECT_EQ(r.wiederherstellbareSchritte, 0u);
    EXPECT_TRUE(r.wiederherstellungHinweis.empty()) << r.wiederherstellungHinweis;
    EXPECT_FALSE(s.dok.Wiederherstellen());
    EXPECT_EQ(s.dok.Daten().buchungen.Anzahl(), gespeichert + 4);
    // A normal close leaves nothing behind either.
    s.buchen("offen");
    EXPECT_TRUE(DateiExistiert(Wiederherstellungspfad(pfad)));
    // A normal close deletes the recovery file.
    s.dok.Schliessen();
    EXPECT_FALSE(DateiExistiert(Wiederherstellungspfad(pfad)));
}

// A recovery file that does not fit is ignored with a note and never applied in part.
TEST(Wiederherstellung, BeschaedigteOderFremdeDateiWirdNichtVerwendet) {
    // Each case damages the recovery file or the data file after a crash-like end and names a word
    // the note must contain.
    struct Verderben {
        const char* name;
        std::function<void(const std::string& datei, const std::string& wh)> verderben;
        const char* hinweisTeil;
    };
    const Verderben faelle[] = {
        {"letzter Block abgeschnitten",
         [](const std::string&, const std::string& wh) {
             const std::string b = test::LeseDatei(wh);
             test::SchreibeDatei(wh, b.substr(0, b.size() - 3));
         },
         "beschädigt"},
        {"ein Byte im ersten Block",
         [](const std::string&, const std::string& wh) {
             std::string b = test::LeseDatei(wh);
             // One byte at a fixed offset is changed.
             b[60] ^= 0x10;
             test::SchreibeDatei(wh, b);
         },
         "beschädigt"},
        {"Datei seither anderswo gespeichert",
         [](const std::string& datei, const std::string&) {
             // The data file is saved again elsewhere, so the recovery log no longer matches the
             // file it was written against.
             Datenspeicher dm;
             test::Antworten fragen;
             DateiLaden(dm, datei, false, fragen);
             dm.stammdaten.bezeichnung = "anderswo";
             ASSERT_TRUE(DateiSpeichern(dm, datei).erfolg);
         },
         "anderen Stand"},
        {"keine Wiederherstellungsdatei",
         [](const std::string&, const std::string& wh) { test::SchreibeDatei(wh, "Das ist etwas anderes."); },
         "beschädigt"},
    };
    for (const Verderben& f : faelle) {
        SCOPED_TRACE(f.name);
        test::TempOrdner ordner;
        const std::string pfad = kleineDatei(ordner);
        {
            // The session ends without closing, as after a crash, so the recovery file stays.
            Fenstersitzung s; // ends without closing, as a crash does
            ASSERT_EQ(s.oeffnen(pfad).ergebnis, kGeladen);
            s.buchen("eins");
            s.buchen("zwei");
        }
        f.verderben(pfad, Wiederherstellungspfad(pfad));
        Fenstersitzung s;
        const Oeffnungsergebnis r = s.oeffnen(pfad);
        ASSERT_EQ(r.ergebnis, kGeladen);
        EXPECT_EQ(r.wiederherstellbareSchritte, 0u);
        EXPECT_NE(r.wiederherstellungHinweis.find(f.hinweisTeil), std::string::npos)
            << r.wiederherstellungHinweis;
        EXPECT_FALSE(s.dok.Wiederherstellen());
        // Nothing of the log is applied, not even the first booking, and the document stays clean.
        EXPECT_FALSE(s.hat("eins"));
        EXPECT_FALSE(s.dok.Geaendert());
    }
}

TEST(Wiederherstellung, EinerVerschluesseltenDateiIstVerschluesselt) {
    test::TempOrdner ordner;
    const std::string pfad = kleineDatei(ordner, true);
    {
        Fenstersitzung s;
        s.fragen.eingaben = {"richtig-lang"};
        ASSERT_EQ(s.oeffnen(pfad).ergebnis, kGeladen);
        s.buchen("Geheime Buchung");
    }
    // The plain booking text does not appear in the recovery file of an encrypted data file.
    EXPECT_EQ(test::LeseDatei(Wiederherstellungspfad(pfad)).find("Geheime"), std::string::npos);
    Fenstersitzung s;
    s.fragen.eingaben = {"richtig-lang"};
    const Oeffnungsergebnis r = s.oeffnen(pfad);
    // After the passphrase is entered, the one booking step can be restored.
    ASSERT_EQ(r.wiederherstellbareSchritte, 1u) << r.wiederherstellungHinweis;
    ASSERT_TRUE(s.dok.Wiederherstellen());
    EXPECT_TRUE(s.hat("Geheime Buchung"));
}

// An entry reads back as written; cut anywhere it is refused, never half read.
TEST(Wiederherstellung, EintragLiestSichZurueckUndAbgeschnittenNicht) {
    Fixture f;
    std::string bytes;
    {
        Schritt s;
        s.name = "Test";
        // A step with one insertion of the first booking is serialized and read back to an equal
        // record.
        s.aenderungen.push_back(
            {Listenart::Buchungen, Aenderungsart::Einfuegen, 0, 0, f.dm().buchungen[0], {}});
        bytes = EintragBytes(s);
        const Protokolleintrag e = EintragLesen(bytes);
        ASSERT_EQ(e.schritt.aenderungen.size(), 1u);
        EXPECT_EQ(std::get<TBuchungObject>(e.schritt.aenderungen[0].satz), f.dm().buchungen[0]);
    }
    // Every shorter prefix, the empty one included, must raise runtime_error rather than yield a
    // partial entry.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(EintragLesen(std::string_view(bytes).substr(0, n)), std::runtime_error) << n;
}

} // namespace
} // namespace kontorix

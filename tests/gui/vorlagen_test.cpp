// The template window and the naming dialog as the user works them: rows and button states, the
// limit, deleting and moving, new templates through the booking dialog, the picker, and a booking
// saved as a template and posted again from the journal.

#include "basis/datum.h"
#include "bookings/buchungdialog.h"
#include "bookings/vorlagen.h"
#include "bookings/zeitraeume.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/vorlage_speichern.h"
#include "gui/bookings/vorlagenfenster.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/baummodell.h"
#include "gui/printing/druckvorschau.h"
#include "gui/printing/seitenansicht.h"
#include "gui_testhilfen.h"
#include "printing/anzeigeliste.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <variant>

namespace kontorix::gui::test {
namespace {

// Works on the test's data store dm directly, without a main window. SetUp adds the account and
// category that every template points at.
class Vorlagen : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        giro = Eintrag(kArtBestandskonto, 0, "Girokonto", "GIRO");
        miete = Eintrag(kArtAusgabeRubrik, 0, "Miete", "MIETE");
    }
    // Appends an expense template from GIRO to MIETE with the text "Text <name>" directly to
    // dm.vorlagen, bypassing every window. The template's number comes from NeueVorlagenNr and is
    // returned.
    std::int32_t Vorlage(const char* name, const char* betrag = "500") {
        buchungstyp v = NeueVorlage();
        v.nr = *dm.NeueVorlagenNr();
        v.name = name;
        v.typ = kAusgabe;
        v.konto1 = giro;
        v.konto2 = miete;
        v.brutto = v.netto = betrag;
        v.buchungstext = std::string("Text ") + name;
        dm.vorlagen.Anfuegen(TBuchungObject{v});
        return v.nr;
    }
    // Template names in stored order; the move tests compare this order.
    [[nodiscard]] std::vector<std::string> Namen() const {
        std::vector<std::string> n;
        for (const TBuchungObject& v : dm.vorlagen)
            n.push_back(v.daten.name.str());
        return n;
    }
    // Texts of one column over all model nodes. Node 0 is the root row "Vorlage", so the list
    // holds one more row than there are templates.
    static QStringList Zeilen(const VorlagenFenster& w, int spalte = 0) {
        QStringList t;
        for (std::size_t i = 0; i < w.Modell()->Anzahl(); ++i)
            t << w.Modell()->Knoten(i).spalten[spalte];
        return t;
    }

    std::int32_t giro = 0, miete = 0;
};

TEST_F(Vorlagen, ZeilenKnoepfeUndGrenze) {
    const std::int32_t a = Vorlage("Miete");
    Vorlage("Strom", "-12,5");
    VorlagenFenster w(dm);
    w.show();
    EXPECT_EQ(S(w.windowTitle()), "Vorlage auswählen");
    EXPECT_EQ(Zeilen(w), (QStringList{"Vorlage", "Miete", "Strom"}));
    // The expense of 500 shows as "-500,00", while the stored "-12,5" shows as "12,50". The shown
    // sign is the reverse of the stored amount, and each value ends in two spaces.
    EXPECT_EQ(Zeilen(w, 2), (QStringList{"", "-500,00  ", "12,50  "}));
    EXPECT_EQ(S(w.Modell()->Knoten(1).spalten[4]), "Miete");
    EXPECT_TRUE(w.UebernahmeBtn()->isHidden()) << "taking belongs to the picker";

    // The root row: only "&Neu".
    EXPECT_TRUE(w.NeuBtn()->isEnabled());
    for (QWidget* k : std::initializer_list<QWidget*>{w.BearbeitenBtn(), w.CopyBtn(), w.LoeschenBtn(),
                                                      w.NachObenBtn(), w.NachUntenBtn()})
        EXPECT_FALSE(k->isEnabled()) << S(k->objectName());
    // The first template is selected. It can be edited and moved down, but not moved up.
    w.Auswaehlen(a);
    EXPECT_TRUE(w.BearbeitenBtn()->isEnabled());
    EXPECT_FALSE(w.NachObenBtn()->isEnabled());
    EXPECT_TRUE(w.NachUntenBtn()->isEnabled());

    // The templates were appended straight to dm, so Aktualisieren is needed before the window
    // shows them. At the limit, both "new" and "copy" turn off and the hint appears. The 100 model
    // rows include the root.
    while (dm.vorlagen.Anzahl() < kVorlagenGrenze)
        Vorlage("x");
    w.Aktualisieren();
    EXPECT_EQ(w.Modell()->Anzahl(), 100u);
    EXPECT_FALSE(w.NeuBtn()->isEnabled());
    EXPECT_FALSE(w.CopyBtn()->isEnabled());
    EXPECT_EQ(S(w.Hinweis()->text()), "Keine weiteren Vorlagen möglich");

    // Escape in the management use leaves the window in its tab.
    QTest::keyClick(w.TreeList1(), Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Vorlagen, DruckZeigtDreiZeilenJeVorlage) {
    Vorlage("Miete");
    VorlagenFenster w(dm);
    w.show();
    const Vorschauinhalt v = DruckenUndLesen(w.DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Vorlagen");
    for (const char* t : {"Vorlagen", "Beträge in EUR", "Name", "Konto1", "Rubrik/Konto2", "Kostenstelle",
                          "Miete", "-500,00", "Girokonto", "Text Miete"})
        EXPECT_TRUE(v.enthaelt(t)) << t;
}

TEST_F(Vorlagen, LoeschenFragtUndVerschiebenOrdnetDieListe) {
    Vorlage("Miete");
    const std::int32_t strom = Vorlage("Strom");
    Vorlage("Wasser");
    VorlagenFenster w(dm);
    w.show();
    // Strom moves to the top, and since the selection follows it, "up" turns off. Two clicks on
    // "down" then carry it to the end.
    w.Auswaehlen(strom);
    QTest::mouseClick(w.NachObenBtn(), Qt::LeftButton);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"Strom", "Miete", "Wasser"}));
    EXPECT_EQ(Zeilen(w), (QStringList{"Vorlage", "Strom", "Miete", "Wasser"}));
    EXPECT_FALSE(w.NachObenBtn()->isEnabled()) << "the selection moved with the row";
    QTest::mouseClick(w.NachUntenBtn(), Qt::LeftButton);
    QTest::mouseClick(w.NachUntenBtn(), Qt::LeftButton);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"Miete", "Wasser", "Strom"}));

    // The Delete key asks with the template's name. The queued "Nein" keeps all three. The button
    // with "Ja" deletes, and the row that moves into the deleted one's place gets selected.
    antworten = {mrNein};
    w.TreeList1()->setFocus();
    QTest::keyClick(w.TreeList1(), Qt::Key_Delete);
    ASSERT_EQ(fragen, std::vector<std::string>{"Soll Eintrag \"Strom\" wirklich gelöscht werden?"});
    EXPECT_EQ(dm.vorlagen.Anzahl(), 3u);
    antworten = {mrJa};
    QTest::mouseClick(w.LoeschenBtn(), Qt::LeftButton);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"Miete", "Wasser"}));
    // Auswahl counts templates, so +1 skips the root node.
    EXPECT_EQ(S(w.Modell()->Knoten(*w.Auswahl() + 1).spalten[0]), "Wasser") << "the neighbour is selected";
}

TEST_F(Vorlagen, NeuBearbeitenUndKopierenUeberDenBuchungsdialog) {
    const std::int32_t a = Vorlage("Miete");
    VorlagenFenster w(dm);
    w.show();
    // The "new" button opens the booking dialog in template mode. The saved template is appended
    // after Miete, takes the number handed out after Miete's, and is selected.
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* d) {
        EXPECT_EQ(d->Modell().Modus(), BuchungsModus::Vorlage);
        d->Modell().NameSetzen("Tanken");
        d->Modell().Konto1Setzen("GIRO");
        d->Modell().Konto1Verlassen();
        d->Modell().Konto2Setzen("MIETE");
        d->Modell().Konto2Verlassen();
        d->Modell().BetragSetzen("60");
        d->OkBtnClick();
    });
    QTest::mouseClick(w.NeuBtn(), Qt::LeftButton);
    ASSERT_EQ(Namen(), (std::vector<std::string>{"Miete", "Tanken"}));
    EXPECT_EQ(dm.vorlagen[1].daten.nr, 10002);
    EXPECT_EQ(S(w.Modell()->Knoten(*w.Auswahl() + 1).spalten[0]), "Tanken");

    // A double-click in the management use edits.
    w.Auswaehlen(a);
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* d) {
        EXPECT_FALSE(d->Modell().Neu());
        d->Modell().BemerkungSetzen("jeden Monat");
        d->OkBtnClick();
    });
    // With Miete selected, a double-click opens the dialog on the existing record (Neu() false),
    // and the remark is saved into it.
    w.TreeList1DblClick();
    EXPECT_EQ(dm.vorlagen[0].daten.bemerkung, "jeden Monat");

    // A copy starts without a name; it needs one of its own.
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* d) {
        EXPECT_EQ(d->Modell().Satz().name, "");
        d->Modell().NameSetzen("Miete Garage");
        d->OkBtnClick();
    });
    // The copy starts without a name but carries the remark that was just saved, so it is appended
    // as a third template with its own name.
    QTest::mouseClick(w.CopyBtn(), Qt::LeftButton);
    ASSERT_EQ(dm.vorlagen.Anzahl(), 3u);
    EXPECT_EQ(dm.vorlagen[2].daten.name, "Miete Garage");
    EXPECT_EQ(dm.vorlagen[2].daten.bemerkung, "jeden Monat");
}

TEST_F(Vorlagen, AuswahlGibtDieGewaehlteNummer) {
    // With no templates the picker does not open. It returns nullopt and leaves one message in the
    // question log.
    EXPECT_EQ(VorlageAuswaehlen(dm, nullptr, nullptr), std::nullopt);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_NE(fragen[0].find("Keine Vorlagen vorhanden."), std::string::npos);
    EXPECT_NE(fragen[0].find("Legen Sie zuerst Vorlagen an."), std::string::npos);

    Vorlage("Miete");
    const std::int32_t strom = Vorlage("Strom");
    // In the picker the take button is shown and is the default, so Return after Down takes the
    // second template, Strom. Cancel returns nullopt.
    BeimNaechstenDialog<VorlagenFenster>([&](VorlagenFenster* d) {
        EXPECT_FALSE(d->UebernahmeBtn()->isHidden());
        EXPECT_TRUE(d->UebernahmeBtn()->isDefault());
        d->TreeList1()->setFocus();
        QTest::keyClick(d->TreeList1(), Qt::Key_Down); // from the first template to the second
        QTest::keyClick(d->TreeList1(), Qt::Key_Return);
    });
    EXPECT_EQ(VorlageAuswaehlen(dm, nullptr, nullptr), strom);
    BeimNaechstenDialog<VorlagenFenster>(
        [](VorlagenFenster* d) { QTest::mouseClick(d->AbbrechenBtn(), Qt::LeftButton); });
    EXPECT_EQ(VorlageAuswaehlen(dm, nullptr, nullptr), std::nullopt);
}

TEST_F(Vorlagen, NamensdialogOkNurMitNamenUndListeUebernimmt) {
    Vorlage("Miete");
    VorlageSpeichernDialog d(dm);
    d.Vorbereiten(QString::fromUtf8(kVorlagenPrompt), QString());
    d.show();
    EXPECT_EQ(S(d.windowTitle()), "Als Vorlage speichern");
    // OK is on only while the name field holds text. Clicking a listed template copies its name
    // into the field.
    EXPECT_FALSE(d.OkBtn()->isEnabled());
    QTest::keyClicks(d.NameEdit(), QStringLiteral("Ga"));
    EXPECT_TRUE(d.OkBtn()->isEnabled());
    d.NameEdit()->clear();
    EXPECT_FALSE(d.OkBtn()->isEnabled());
    ASSERT_EQ(d.Vorlagenliste()->count(), 1);
    QListWidgetItem* eintrag = d.Vorlagenliste()->item(0);
    QTest::mouseClick(d.Vorlagenliste()->viewport(), Qt::LeftButton, {},
                      d.Vorlagenliste()->visualItemRect(eintrag).center());
    EXPECT_EQ(S(d.Name()), "Miete");
    EXPECT_TRUE(d.OkBtn()->isEnabled());
}

// Saved from a booking with an empty name first (the prompt then insists), taken from the picker
// by the journal's "Neu von &Vorlage" and posted as a new booking.
TEST_F(Vorlagen, AlsVorlageGespeichertUndDarausGebucht) {
    buchungstyp b = NeueBuchung();
    b.nr = 1;
    b.datum = Datum(1, 2, 2024);
    b.typ = kAusgabe;
    b.konto1 = giro;
    b.konto2 = miete;
    b.brutto = b.netto = "650";
    b.belegnr = "ER-0001";
    b.buchungstext = "Miete Februar";
    dm.buchungen.Anfuegen(TBuchungObject{b});

    BuchungslisteFenster journal(dm);
    journal.show();
    std::vector<std::string> prompts;
    BeimNaechstenDialog<VorlageSpeichernDialog>([&](VorlageSpeichernDialog* d) {
        prompts.push_back(S(d->Prompt()->text()));
        // Accepting with an empty name brings the dialog up again with the prompt for an empty
        // name. The nested handler is registered for that second showing.
        d->accept(); // empty: asked again
        BeimNaechstenDialog<VorlageSpeichernDialog>([&](VorlageSpeichernDialog* d2) {
            prompts.push_back(S(d2->Prompt()->text()));
            QTest::keyClicks(d2->NameEdit(), QStringLiteral("Monatsmiete"));
            QTest::mouseClick(d2->OkBtn(), Qt::LeftButton);
        });
    });
    TGuiRueckfragen rueckfragen(&journal);
    // The template keeps the booking's text and amounts but drops the receipt number.
    const auto gespeichert = AlsVorlageSpeichern(dm, b, rueckfragen, VorlagenNamensabfrage(dm, &journal));
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(prompts, (std::vector<std::string>{kVorlagenPrompt, kVorlagenPromptLeer}));
    ASSERT_EQ(dm.vorlagen.Anzahl(), 1u);
    EXPECT_EQ(dm.vorlagen[0].daten.name, "Monatsmiete");
    EXPECT_TRUE(dm.vorlagen[0].daten.belegnr.empty());

    BeimNaechstenDialog<VorlagenFenster>([](VorlagenFenster* d) { d->UebernahmeBtnClick(); });
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* d) {
        EXPECT_TRUE(d->Modell().Neu());
        EXPECT_EQ(d->Modell().Satz().buchungstext, "Miete Februar");
        d->OkBtnClick();
    });
    // With only one template, taking it right away picks "Monatsmiete". The booking dialog opens
    // as a new record with the template's text. OK posts it as number 2, dated today because no
    // date has been used yet, and without a name.
    QTest::mouseClick(journal.VonVorlageBtn(), Qt::LeftButton);
    ASSERT_EQ(dm.buchungen.Anzahl(), 2u);
    const buchungstyp& neu = dm.buchungen[1].daten;
    EXPECT_EQ(neu.nr, 2);
    EXPECT_EQ(neu.brutto, "650");
    EXPECT_EQ(neu.konto2, miete);
    EXPECT_EQ(neu.datum, Heute()) << "the last date used: none yet, so today";
    EXPECT_TRUE(neu.name.empty());
    EXPECT_EQ(S(journal.Fusszeile()->text()), "2 von 2");
}

} // namespace
} // namespace kontorix::gui::test

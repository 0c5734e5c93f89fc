// The master-data windows as the user works them: the chart of accounts built by keyboard through
// the entry dialog, its refusals, the use footer, deleting and moving; the cost-centre limit, a
// text-block code without "#", and the printed chart.

#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/eintragdialog.h"
#include "gui/masterdata/kontenplanfenster.h"
#include "gui/masterdata/stammlistenfenster.h"
#include "gui/printing/druckvorschau.h"
#include "gui_testhilfen.h"
#include "masterdata/kontenplan.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace kontorix::gui::test {
namespace {

// Adds an entry straight to the data store without the dialog; the number comes from NeueKontoNr
// and is returned so it can be used as the ober of a later entry, and ober 0 places the entry at
// the top of its group.
std::int32_t eintrag(Datenspeicher& dm, std::int32_t art, std::int32_t ober, const char* name,
                     const char* abk) {
    TKontoObject k{NeuesKonto(), {}};
    k.daten.nr = *dm.NeueKontoNr();
    k.daten.art = art;
    k.daten.obernr = ober;
    k.daten.name = name;
    k.daten.abkuerzung = abk;
    dm.konten.Anfuegen(k);
    return k.daten.nr;
}

// The widget that has the focus in the dialog the user works in (the offscreen platform does not
// always make the modal dialog the active window).
QWidget* Fokus() {
    // The active modal dialog's focus widget comes first, then the dialog itself if nothing in it
    // has focus, then the application's focus widget when no modal dialog is open.
    QWidget* d = QApplication::activeModalWidget();
    if (d) return d->focusWidget() ? d->focusWidget() : d;
    return QApplication::focusWidget();
}
// Types into the widget that has the focus, as the user would.
void Tippen(const char* text) {
    QTest::keyClicks(Fokus(), QString::fromUtf8(text));
}
void Taste(Qt::Key t) {
    QTest::keyClick(Fokus(), t);
}

class StammFenster : public HauptfensterTest {
protected:
    // Starts the main window and creates an empty file, the state every test in this suite begins
    // from.
    Hauptfenster& NeueDatei() {
        Hauptfenster& w = Starten();
        Ausfuehren("DateiNewAction");
        EXPECT_TRUE(w.DateiOffen());
        return w;
    }
    KontenplanFenster& Kontenplan() {
        Ausfuehren("StammKontenPlanAction");
        // qobject_cast yields null if the window is missing or of another type, which EXPECT_NE
        // reports before the reference is used.
        auto* k = qobject_cast<KontenplanFenster*>(fenster->Fenster(Datenfenster::Kontenplan));
        EXPECT_NE(k, nullptr);
        EXPECT_TRUE(k->isVisible());
        return *k;
    }
    StammlistenFenster& Liste(const char* aktion, Datenfenster f) {
        Ausfuehren(aktion);
        auto* l = qobject_cast<StammlistenFenster*>(fenster->Fenster(f));
        EXPECT_NE(l, nullptr);
        return *l;
    }
    // Lists the tree in model row order, one dot for each ancestor: Benzin under Auto under
    // Ausgaben has two parents and reads "..Benzin".
    static QStringList Baum(const KontenplanFenster& k) {
        QStringList t;
        const TBaumModell* m = k.Modell();
        for (std::size_t i = 0; i < m->Anzahl(); ++i) {
            std::size_t tiefe = 0;
            // Walks the eltern chain up to the root, counting steps as the depth.
            for (auto e = m->Knoten(i).eltern; e; e = m->Knoten(*e).eltern)
                ++tiefe;
            t << QString(static_cast<qsizetype>(tiefe), QLatin1Char('.')) + m->Knoten(i).spalten[0];
        }
        return t;
    }
    // The texts of all recorded questions in order, so one comparison checks both what was said
    // and how often.
    std::vector<std::string> Meldungen() const {
        std::vector<std::string> m;
        for (const CheckMessageAnfrage& a : fragen)
            m.push_back(S(a.text));
        return m;
    }
};

TEST_F(StammFenster, KontoUndRubrikenPerTastaturMitAblehnungen) {
    Hauptfenster& w = NeueDatei();
    auto* rahmen = w.Startassistent()->findChild<QCheckBox*>(QStringLiteral("RahmenCheck"));
    ASSERT_TRUE(rahmen && rahmen->isVisible());
    KontenplanFenster& k = Kontenplan();
    // An empty chart shows only the four group rows.
    EXPECT_EQ(Baum(k), (QStringList{"Einnahmen", "Ausgaben", "Bestandskonto", "Sparkonto"}));
    EXPECT_FALSE(k.OrganisierenBtn()->isEnabled());

    // A current account: Enter on its group row creates one.
    k.Auswaehlen(0, kArtBestandskonto);
    EXPECT_TRUE(k.NeuBtn()->isEnabled());
    EXPECT_FALSE(k.BearbeitenBtn()->isEnabled());
    // The handler types the name, tabs to the abbreviation, replaces the start balance with
    // "1500,5" and accepts with Return; the comma is read as the decimal sign, giving 1500.5.
    BeimNaechstenDialog<EintragBearbeitenDialog>([](EintragBearbeitenDialog* d) {
        EXPECT_EQ(S(d->windowTitle()), "Kontodaten");
        EXPECT_EQ(S(d->Ortlabel()->text()), "Bestandskonto");
        EXPECT_TRUE(d->Kontopanel()->isVisible());
        EXPECT_EQ(S(d->NameEdit()->text()), "neues Bestandskonto");
        EXPECT_EQ(Fokus(), d->NameEdit());
        Tippen("Girokonto");
        Taste(Qt::Key_Tab);
        Tippen("GIRO");
        d->AnfangsstandEdit()->setFocus();
        d->AnfangsstandEdit()->selectAll();
        Tippen("1500,5");
        Taste(Qt::Key_Return);
    });
    // Return on a group row opens the dialog for a new entry of that group.
    QTest::keyClick(k.TreeList1(), Qt::Key_Return);
    ASSERT_EQ(w.Daten().konten.Anzahl(), 1u);
    EXPECT_EQ(w.Daten().konten[0].daten.anfangsstand, 1500.5);
    EXPECT_TRUE(rahmen->isHidden()) << "a chart begun by hand is not replaced by the example";
    EXPECT_TRUE(Datei().Geaendert());
    // Column 2 shows the balance in German format, 1.500,50, with the new account selected.
    EXPECT_EQ(S(k.Modell()->Knoten(*k.Auswahl()).spalten[2]), "1.500,50");
    EXPECT_FALSE(k.NeuBtn()->isEnabled()) << "nothing is created beneath an account";

    // An expense category: an empty name and a duplicate abbreviation are refused, the dialog stays.
    k.Auswaehlen(0, kArtAusgabeRubrik);
    BeimNaechstenDialog<EintragBearbeitenDialog>([this](EintragBearbeitenDialog* d) {
        EXPECT_EQ(S(d->windowTitle()), "Rubrikendaten");
        EXPECT_FALSE(d->Kontopanel()->isVisible());
        // Delete clears the preset name, so the following Return is refused as an empty name.
        Taste(Qt::Key_Delete);
        Taste(Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Fokus(), d->NameEdit());
        Tippen("Auto");
        Taste(Qt::Key_Tab);
        // "giro" is refused against the existing "GIRO", so the abbreviation check ignores case,
        // and the focus moves to the abbreviation field.
        Tippen("giro");
        Taste(Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Fokus(), d->AbkEdit());
        EXPECT_EQ(Meldungen(), (std::vector<std::string>{"Bezeichnung darf nicht leer sein!",
                                                         "Abkürzung bereits vorhanden!"}));
        // Typed into the abbreviation field, which now has the focus; the stored "AUTO" shows that
        // it replaced "giro".
        Tippen("AUTO");
        Taste(Qt::Key_Return);
    });
    QTest::keyClick(k.TreeList1(), Qt::Key_Return);
    ASSERT_EQ(w.Daten().konten.Anzahl(), 2u);
    EXPECT_EQ(w.Daten().konten[1].daten.abkuerzung, "AUTO");

    // A sub-category under it.
    ASSERT_TRUE(k.NeuBtn()->isEnabled());
    BeimNaechstenDialog<EintragBearbeitenDialog>([](EintragBearbeitenDialog* d) {
        EXPECT_EQ(S(d->Ortlabel()->text()), "Ausgaben \\  Auto");
        Tippen("Benzin");
        Taste(Qt::Key_Tab);
        Tippen("BENZ");
        Taste(Qt::Key_Return);
    });
    QTest::mouseClick(k.NeuBtn(), Qt::LeftButton);
    EXPECT_EQ(Baum(k), (QStringList{"Einnahmen", "Ausgaben", ".Auto", "..Benzin", "Bestandskonto",
                                    ".Girokonto", "Sparkonto"}));
    // The sub-category's obernr is Auto's number, taken from the selected row.
    EXPECT_EQ(w.Daten().konten[2].daten.obernr, w.Daten().konten[1].daten.nr);

    // Cancelling a new entry stores nothing.
    k.Auswaehlen(0, kArtSparkonto);
    // Escape closes the dialog, and the count stays at three.
    BeimNaechstenDialog<EintragBearbeitenDialog>([](EintragBearbeitenDialog*) { Taste(Qt::Key_Escape); });
    QTest::mouseClick(k.NeuBtn(), Qt::LeftButton);
    EXPECT_EQ(w.Daten().konten.Anzahl(), 3u);
}

TEST_F(StammFenster, NutzungSperrtLoeschenUndVerschiebenOrdnetDieListe) {
    Hauptfenster& w = NeueDatei();
    Datenspeicher& dm = w.Daten();
    const std::int32_t giro = eintrag(dm, kArtBestandskonto, 0, "Girokonto", "GIRO");
    const std::int32_t auto_ = eintrag(dm, kArtAusgabeRubrik, 0, "Auto", "AUTO");
    const std::int32_t benzin = eintrag(dm, kArtAusgabeRubrik, auto_, "Benzin", "BENZ");
    const std::int32_t wohnen = eintrag(dm, kArtAusgabeRubrik, 0, "Wohnen", "WOHN");
    const std::int32_t urlaub = eintrag(dm, kArtAusgabeRubrik, 0, "Urlaub", "URL");
    // One booking uses Girokonto and Benzin, so both are in use; Auto is blocked only through its
    // sub-category.
    TBuchungObject b{NeueBuchung()};
    b.daten.konto1 = giro;
    b.daten.konto2 = benzin;
    dm.buchungen.Anfuegen(b);
    KontenplanFenster& k = Kontenplan();

    k.Auswaehlen(benzin);
    // Deletion is refused for an entry in use, and the footer is bold with the use counts.
    EXPECT_FALSE(k.LoeschenBtn()->isEnabled());
    EXPECT_TRUE(k.Fusszeile()->font().bold());
    EXPECT_EQ(S(k.Fusszeile()->text()), "1 Einträge vorhanden (1 Buchungen, 0 Terminbuchungen, 0 regelm. "
                                        "Buchungen, 0 Vorlagen) - Löschen nicht möglich!");
    k.Auswaehlen(auto_);
    EXPECT_FALSE(k.LoeschenBtn()->isEnabled());
    EXPECT_EQ(S(k.Fusszeile()->text()), "Einträge für Unterrubrik vorhanden");
    // Del goes through the same check as the delete button, so no question is asked.
    QTest::keyClick(k.TreeList1(), Qt::Key_Delete);
    EXPECT_TRUE(fragen.empty()) << "Del does nothing while deleting is not allowed";

    // Del asks; No keeps the entry, Yes removes it.
    k.Auswaehlen(wohnen);
    EXPECT_FALSE(k.Fusszeile()->font().bold());
    EXPECT_EQ(S(k.Fusszeile()->text()), "Keine Einträge vorhanden");
    // The answers are used in order: the first Del gets No, the second Yes.
    antworten = {mrNein, mrJa};
    QTest::keyClick(k.TreeList1(), Qt::Key_Delete);
    EXPECT_TRUE(dm.konten.Enthaelt(wohnen));
    QTest::keyClick(k.TreeList1(), Qt::Key_Delete);
    EXPECT_FALSE(dm.konten.Enthaelt(wohnen));
    EXPECT_EQ(Meldungen(),
              (std::vector<std::string>(2, "Soll Eintrag \"Wohnen\" wirklich gelöscht werden?")));
    // After removing Wohnen the following row, Urlaub, becomes selected.
    EXPECT_EQ(k.Modell()->Knoten(*k.Auswahl()).nr, urlaub) << "the next row takes the selection";

    // Up moves Urlaub before Auto, which takes its sub-category along; the list follows the tree.
    EXPECT_TRUE(k.NachObenBtn()->isEnabled());
    // Urlaub is the last row in its group, so it cannot move down.
    EXPECT_FALSE(k.NachUntenBtn()->isEnabled());
    // Urlaub moves up past Auto and Auto's sub-category; the stored account list is reordered to
    // match the tree.
    QTest::mouseClick(k.NachObenBtn(), Qt::LeftButton);
    EXPECT_EQ(Baum(k), (QStringList{"Einnahmen", "Ausgaben", ".Urlaub", ".Auto", "..Benzin", "Bestandskonto",
                                    ".Girokonto", "Sparkonto"}));
    std::vector<std::string> liste;
    for (const TKontoObject& o : dm.konten)
        liste.push_back(o.daten.name);
    EXPECT_EQ(liste, (std::vector<std::string>{"Urlaub", "Auto", "Benzin", "Girokonto"}));
    EXPECT_EQ(k.Modell()->Knoten(*k.Auswahl()).nr, urlaub);
    EXPECT_FALSE(k.NachObenBtn()->isEnabled());
    // Down swaps it back behind Auto and its child, so Auto is first again.
    QTest::mouseClick(k.NachUntenBtn(), Qt::LeftButton);
    EXPECT_EQ(dm.konten[0].daten.name, "Auto");
}

// 98 cost centres plus the root row make 99 model rows; the dialog adds the 99th entry, after
// which New is disabled and the limit label is shown.
TEST_F(StammFenster, NeunundneunzigsteKostenstelleSperrtNeu) {
    Hauptfenster& w = NeueDatei();
    Datenspeicher& dm = w.Daten();
    StilleRueckfragen still;
    for (int i = 1; i < 99; ++i)
        ASSERT_EQ(KostenstelleAnfuegen(dm, still, *KostenstelleNeu(dm),
                                       {"K" + std::to_string(i), "K" + std::to_string(i)}),
                  std::nullopt);
    StammlistenFenster& l = Liste("StammKStelleAction", Datenfenster::Kostenstellen);
    EXPECT_EQ(l.Modell()->Anzahl(), 99u) << "root item and 98 entries";
    // Selecting nothing still allows New, since there is no entry to edit.
    l.Auswaehlen(std::nullopt);
    EXPECT_TRUE(l.NeuBtn()->isEnabled());
    EXPECT_FALSE(l.BearbeitenBtn()->isEnabled());
    BeimNaechstenDialog<EintragBearbeitenDialog>([this](EintragBearbeitenDialog* d) {
        EXPECT_EQ(S(d->windowTitle()), "Kostenstelle");
        EXPECT_EQ(S(d->NameEdit()->text()), "Neue Kostenstelle");
        Tippen("Garten");
        Taste(Qt::Key_Tab);
        // "k1" is refused against the existing "K1", so the abbreviation check ignores case here
        // too.
        Tippen("k1");
        Taste(Qt::Key_Return);
        EXPECT_EQ(Meldungen(), std::vector<std::string>{"Abkürzung bereits vorhanden!"});
        d->AbkEdit()->setText(QStringLiteral("GART"));
        Taste(Qt::Key_Return);
    });
    QTest::keyClick(l.Liste(), Qt::Key_Return);
    ASSERT_EQ(dm.kostenstellen.Anzahl(), 99u);
    EXPECT_EQ(dm.kostenstellen[98].daten.abkuerzung, "GART");
    // The new entry is selected at index 98.
    EXPECT_EQ(*l.Auswahl(), 98u);
    EXPECT_FALSE(l.NeuBtn()->isEnabled());
    EXPECT_EQ(S(l.findChild<QLabel*>(QStringLiteral("Grenze"))->text()),
              "Keine weiteren Kostenstellen möglich");

    // A cost centre a template uses shows why it stays.
    TBuchungObject v{NeueBuchung()};
    v.daten.kstelle = dm.kostenstellen[0].daten.nr;
    dm.vorlagen.Anfuegen(v);
    l.Auswaehlen(0);
    EXPECT_FALSE(l.LoeschenBtn()->isEnabled());
    EXPECT_EQ(S(l.Fusszeile()->text()), "1 Einträge vorhanden (0 Buchungen, 0 Terminbuchungen, 0 regelm. "
                                        "Buchungen, 1 Vorlagen) - Löschen nicht möglich!");
}

TEST_F(StammFenster, TextbausteinKuerzelBekommtRaute) {
    Hauptfenster& w = NeueDatei();
    Datenspeicher& dm = w.Daten();
    StammlistenFenster& l = Liste("StammTextbausteinAction", Datenfenster::Textbausteine);
    const std::size_t vorher = dm.textbausteine.Anzahl();
    // Row 0 is a built-in block: it cannot be deleted and its dialog keeps the name field
    // disabled.
    l.Auswaehlen(0);
    EXPECT_FALSE(l.LoeschenBtn()->isEnabled()) << "a built-in block stays";
    BeimNaechstenDialog<EintragBearbeitenDialog>([](EintragBearbeitenDialog* d) {
        EXPECT_FALSE(d->NameEdit()->isEnabled());
        EXPECT_EQ(S(d->Hinweislabel()->text()), "Dieser Textbaustein ist automatisch generiert.");
        Taste(Qt::Key_Escape);
    });
    QTest::mouseClick(l.BearbeitenBtn(), Qt::LeftButton);

    BeimNaechstenDialog<EintragBearbeitenDialog>([](EintragBearbeitenDialog* d) {
        EXPECT_EQ(S(d->Namelabel()->text()), "&Text");
        EXPECT_TRUE(d->AktivBox()->isVisible());
        Tippen("Miete Garage");
        Taste(Qt::Key_Tab);
        Tippen("MI");
        Taste(Qt::Key_Return);
    });
    // The code "MI" is stored as "#MI", the text as typed.
    QTest::mouseClick(l.NeuBtn(), Qt::LeftButton);
    ASSERT_EQ(dm.textbausteine.Anzahl(), vorher + 1);
    EXPECT_EQ(dm.textbausteine[vorher].daten.kuerzel, "#MI");
    EXPECT_EQ(dm.textbausteine[vorher].daten.text, "Miete Garage");
    EXPECT_TRUE(l.LoeschenBtn()->isEnabled());
    // Yes to the delete question removes the new block, bringing the count back to its starting
    // value.
    antworten = {mrJa};
    QTest::mouseClick(l.LoeschenBtn(), Qt::LeftButton);
    EXPECT_EQ(Meldungen(),
              std::vector<std::string>{"Soll Textbaustein \"Miete Garage\" wirklich gelöscht werden?"});
    EXPECT_EQ(dm.textbausteine.Anzahl(), vorher);
}

TEST_F(StammFenster, KontenplanDruckErgibtPdf) {
    // The text of the PDF is checked with the external pdftotext tool, so the test is skipped
    // where that is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext fehlt";
    Hauptfenster& w = NeueDatei();
    Datenspeicher& dm = w.Daten();
    const std::int32_t auto_ = eintrag(dm, kArtAusgabeRubrik, 0, "Auto", "AUTO");
    eintrag(dm, kArtAusgabeRubrik, auto_, "Benzin", "BENZ");
    eintrag(dm, kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
    const std::int32_t giro = eintrag(dm, kArtBestandskonto, 0, "Girokonto", "GIRO");
    // KontoIndex finds the stored position of the account number, and Bearbeiten gives write
    // access there to set the institute.
    dm.konten.Bearbeiten(static_cast<std::size_t>(KontoIndex(dm, giro))).daten.institut = "Stadtsparkasse";
    KontenplanFenster& k = Kontenplan();

    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(Pfad("kontenplan.pdf"));
    QString titel;
    // The handler points the preview at the PDF printer and prints at once, recording the window
    // title.
    Skript().Naechster<DruckvorschauDialog>([&](DruckvorschauDialog& d) {
        titel = d.windowTitle();
        d.DruckerSetzen(&drucker);
        d.DruckenBtnClick();
    });
    QTest::mouseClick(k.DruckBtn(), Qt::LeftButton);
    EXPECT_EQ(S(titel), "Druckvorschau Konten- und Rubriken");

    QProcess p;
    // With -layout and "-" as the output file, pdftotext writes the page text to standard output,
    // which is read below.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), Pfad("kontenplan.pdf"), QStringLiteral("-")});
    // Waits up to 20000 ms for the tool to finish.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Each expected word (groups, entries, institute and column headings) must appear somewhere in
    // the printed text.
    for (const char* erwartet : {"Konten und Rubriken", "Einnahmen", "Ausgaben", "Gehalt", "Auto", "Benzin",
                                 "Bestandskonten", "Girokonto", "Stadtsparkasse", "Kontonr.", "Inhaber"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet;
}

} // namespace
} // namespace kontorix::gui::test

// Export, import with its list, and the year-end closing, run from the file menu of the main window.

#include "gui_testhilfen.h"

#include "bookings/buchungdialog.h"
#include "evaluations/salden.h"
#include "exchange/textexport.h"
#include "exchange/textimport.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/exchange/abschlussdialog.h"
#include "gui/exchange/exportdialog.h"
#include "gui/exchange/importdialog.h"
#include "masterdata/konten_und_rubriken.h"
#include "shell/abschluss.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace kontorix::gui::test {
namespace {

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QTreeWidgetItem* Suchen(QTreeWidget* baum, const std::function<bool(QTreeWidgetItem*)>& passt) {
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if (passt(*it)) return *it;
    return nullptr;
}

/// With KONTORIX_BILDER set (a folder), the dialog as the user sees it goes there as a picture.
void Bild(QWidget& w, const char* name) {
    const QString ordner = qEnvironmentVariable("KONTORIX_BILDER");
    if (ordner.isEmpty()) return;
    QCoreApplication::processEvents();
    w.grab().save(QDir(ordner).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

class Austausch : public HauptfensterTest {
protected:
    void SetUp() override {
        HauptfensterTest::SetUp();
        // Posting asks nothing, so that the steps below are the ones the test is about.
        Einstellungen("[Meldungen]\r\nBuchung=0\r\n");
        HeuteFestlegen(Datum(15, 3, 2026));
    }
    void TearDown() override {
        HauptfensterTest::TearDown();
        HeuteFestlegen(std::nullopt);
    }
    /// The test household (VAT, accounts, a sub-category, cost centre, bookings) as a named file.
    Hauptfenster& MitHaushalt() {
        datei = Pfad("haushalt.zkx");
        Datenspeicher dm;
        kontorix::test::KleinerBestand(dm);
        EXPECT_TRUE(DateiSpeichern(dm, datei.toStdString()).erfolg);
        return Starten({datei});
    }
    QString datei;
};

// Each scope of the dialog gives the bytes the command line gives for the same choice.
TEST_F(Austausch, ExportGleichtDerBefehlszeile) {
    datei = Pfad("beispiel.zkx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KONTORIX_SHARE_DIR "/beispiel.zkx"), datei));
    Hauptfenster& w = Starten({datei});
    ASSERT_TRUE(w.DateiOffen());
    struct Fall {
        const char* name;
        std::function<void(ExportDialog&)> waehlen;
        QStringList cli;
    };
    std::int32_t rubrik = 0;
    QString jahr;
    const Fall faelle[] = {
        {"alle", [](ExportDialog&) {}, {}},
        {"nummern",
         [](ExportDialog& d) {
             d.VonEdit()->setText(QStringLiteral("5"));
             d.BisEdit()->setText(QStringLiteral("0"));
             d.NummernBtn()->setChecked(true);
             d.TrennzeichenEdit()->setText(QStringLiteral("||"));
             d.FeldnamenBox()->setChecked(false);
         },
         {QStringLiteral("--numbers"), QStringLiteral("5-0"), QStringLiteral("--sep"), QStringLiteral("||"),
          QStringLiteral("--no-header")}},
        {"erweitert",
         [&](ExportDialog& d) {
             d.ErweitertBtn()->click();
             EXPECT_TRUE(d.KontenBaum()->isEnabled());
             d.KontenBaum()->setCurrentItem(Suchen(d.KontenBaum(), [](QTreeWidgetItem* i) {
                 return i->text(0) == QStringLiteral("Bestandskonten");
             }));
             // A main category with sub-categories, and a year of the file.
             QTreeWidgetItem* r = Suchen(d.RubrikenBaum(), [](QTreeWidgetItem* i) {
                 return i->childCount() > 0 && i->parent() && i->parent()->parent();
             });
             ASSERT_NE(r, nullptr);
             d.RubrikenBaum()->setCurrentItem(r);
             rubrik = r->data(0, Qt::UserRole).toInt();
             QTreeWidgetItem* j = Suchen(d.ZeitraumBaum(), [](QTreeWidgetItem* i) {
                 return i->text(0).startsWith(QStringLiteral("Jahr "));
             });
             ASSERT_NE(j, nullptr);
             d.ZeitraumBaum()->setCurrentItem(j);
             jahr = j->text(0).mid(5);
             d.ZeichensatzBox()->setCurrentIndex(1);
             Bild(d, "export");
         },
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString ziel = Pfad(QString::fromLatin1(f.name) + QStringLiteral(".csv"));
        naechsteDateien = {ziel};
        fragen.clear();
        Skript().Naechster<ExportDialog>([&](ExportDialog& d) {
            EXPECT_TRUE(d.AlleBtn()->isChecked());
            EXPECT_FALSE(d.ZeitraumBaum()->isEnabled());
            f.waehlen(d);
            d.ExportierenBtn()->click();
        });
        Ausfuehren("DateiExportAction");
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_EQ(S(fragen.front().text), kExportErfolg);
        EXPECT_EQ(S(dialoge.back().verzeichnis), S(QFileInfo(datei).absolutePath()));
        EXPECT_EQ(S(dialoge.back().vorschlag), "beispiel.txt");

        QStringList argumente = {QStringLiteral("export"), datei, QStringLiteral("--out"),
                                 ziel + QStringLiteral(".cli")};
        argumente += f.cli;
        if (QString::fromLatin1(f.name) == QStringLiteral("erweitert"))
            argumente += {QStringLiteral("--period"),     jahr,
                          QStringLiteral("--accounts"),   QStringLiteral("5001"),
                          QStringLiteral("--categories"), QString::number(rubrik),
                          QStringLiteral("--encoding"),   QStringLiteral("utf-8")};
        QProcess p;
        p.start(QStringLiteral(KONTORIX_CLI), argumente);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QByteArray gui = Lesen(ziel);
        EXPECT_FALSE(gui.isEmpty());
        EXPECT_EQ(gui, Lesen(ziel + QStringLiteral(".cli")));
    }
    // Cancelling the save dialog writes nothing and says nothing.
    naechsteDateien.clear();
    fragen.clear();
    Skript().Naechster<ExportDialog>([](ExportDialog& d) {
        d.ExportierenBtn()->click();
        d.reject();
    });
    Ausfuehren("DateiExportAction");
    EXPECT_TRUE(fragen.empty());
}

// A bank-style file: fields assigned with the first lines in view, one unclear line ignored in the
// booking dialog, the rest posted from the list in one step that undo takes back whole.
// The file dialog of the import offers bank statements of every format it reads, and the chosen
// statement is recognised at once.
TEST_F(Austausch, ImportDateidialogZeigtKontoauszuege) {
    MitHaushalt();
    for (const char* name : {"mt940.sta", "camt053.xml"}) {
        naechsteDateien = {QString::fromUtf8(KONTORIX_TEST_FIXTURES "/kontoauszuege/") +
                           QString::fromUtf8(name)};
        Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
            d.DateiBtnClick();
            EXPECT_TRUE(d.Kontoauszug()) << name;
            d.reject();
        });
        Ausfuehren("DateiImportAction");
        ASSERT_FALSE(dialoge.empty());
        const QStringList filter = dialoge.back().filter.split(QStringLiteral(";;"));
        ASSERT_FALSE(filter.isEmpty());
        for (const char* muster : {"*.csv", "*.txt", "*.xml", "*.sta"})
            EXPECT_TRUE(filter.front().contains(QString::fromUtf8(muster))) << S(filter.front());
        EXPECT_EQ(S(filter.back()), "Alle Dateien (*)");
    }
}

TEST_F(Austausch, ImportUeberDieListeIstEinSchritt) {
    Hauptfenster& w = MitHaushalt();
    Datenspeicher& dm = w.Daten();
    const std::size_t vorher = dm.buchungen.Anzahl();
    const QString csv = Pfad("umsaetze.csv");
    Schreiben(csv, "Buchungstag;Betrag;Verwendungszweck;Kategorie\r\n"
                   "02.02.2026;-45,90;Tankstelle;BENZ\r\n"
                   "03.02.2026;-12,00;Unbekannt;Gibtsnicht\r\n"
                   "28.02.2026;2.850,00;Lohn Februar;GEH\r\n");
    std::vector<QString> spalten;
    Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
        EXPECT_FALSE(d.StartBtn()->isEnabled());
        d.DateinameEdit()->setText(csv);
        d.DateinameGeaendert();
        ASSERT_TRUE(d.StartBtn()->isEnabled());
        EXPECT_FALSE(d.Kontoauszug());
        // The first lines show what each column holds.
        ASSERT_EQ(d.Vorschau()->model()->rowCount(), 3);
        EXPECT_EQ(S(d.Vorschau()->model()->index(0, 2).data().toString()), "Tankstelle");
        ASSERT_EQ(d.NamenListe()->count(), 4);
        // "<<" takes the selected name into the slot.
        using P = std::pair<const char*, int>;
        for (const auto& [name, slot] :
             {P{"Buchungstag", ImportDialog::Datum}, P{"Betrag", ImportDialog::Betrag},
              P{"Verwendungszweck", ImportDialog::Text}, P{"Kategorie", ImportDialog::Konto2}}) {
            d.NamenListe()->setCurrentRow(static_cast<int>(d.NamenListe()->row(
                d.NamenListe()->findItems(QString::fromUtf8(name), Qt::MatchExactly).front())));
            d.SlotBtn(slot)->click();
            EXPECT_EQ(S(d.SlotEdit(slot)->text()), name);
            EXPECT_EQ(S(d.SlotBtn(slot)->text()), ">>");
        }
        EXPECT_EQ(d.NamenListe()->count(), 0);
        // ">>" gives it back.
        d.SlotBtn(ImportDialog::Text)->click();
        EXPECT_EQ(d.NamenListe()->count(), 1);
        d.SlotBtn(ImportDialog::Text)->click();
        EXPECT_EQ(d.KontoBox()->currentText().toStdString(), "Girokonto");
        Bild(d, "import_zuordnung");
        d.StartBtn()->click();
    });
    Skript().Naechster<BuchungsDialog>([](BuchungsDialog& d) {
        EXPECT_EQ(S(d.HinweisLabel()->text()), "Fehler ROT hervorgehoben");
        EXPECT_EQ(S(d.WiederholenBox()->text()), "Alle Ignorieren");
        EXPECT_EQ(S(d.AbbrechenBtn()->text()), "Ignorieren");
        EXPECT_EQ(S(d.BetragEdit()->text()), "12,00");
        Bild(d, "import_unklar");
        d.AbbrechenBtn()->click();
    });
    Skript().Naechster<ImportListeDialog>([&](ImportListeDialog& d) {
        ASSERT_EQ(d.Zeilen(), 2);
        EXPECT_EQ(S(d.Zelltext(0, 0)), "20001");
        EXPECT_EQ(S(d.Zelltext(0, 1)), "Neu");
        EXPECT_EQ(S(d.Zelltext(0, 5)), "Tankstelle");
        EXPECT_EQ(S(d.Zelltext(1, 0)), "20003");
        EXPECT_TRUE(d.Tabelle()->isColumnHidden(12) == dm.kostenstellen.Leer());
        // Sorted by the date column, newest first.
        d.SpalteGeklickt(4);
        d.SpalteGeklickt(4);
        EXPECT_EQ(S(d.Zelltext(0, 0)), "20003");
        Bild(d, "importliste");
        const Vorschauinhalt v = DruckenUndLesen(d.DruckenBtn());
        EXPECT_TRUE(v.enthaelt("Importierte Buchungen"));
        EXPECT_TRUE(v.enthaelt("Tankstelle"));
        EXPECT_EQ(dm.buchungen.Anzahl(), vorher) << "nothing posted before the list says so";
        d.AlleBtn()->click();
        EXPECT_EQ(d.Zeilen(), 0);
        d.BeendenBtn()->click();
    });
    Ausfuehren("DateiImportAction");
    ASSERT_EQ(dm.buchungen.Anzahl(), vorher + 2);
    // In the list's own order (by number), whatever order the view shows.
    EXPECT_EQ(dm.buchungen[vorher].daten.buchungstext, "Tankstelle");
    EXPECT_EQ(dm.buchungen[vorher + 1].daten.buchungstext, "Lohn Februar");
    EXPECT_TRUE(Datei().Geaendert());
    EXPECT_EQ(w.Dok().RueckgaengigName(), "Import");
    Ausfuehren("BearbeitenRueckgaengigAction");
    EXPECT_EQ(dm.buchungen.Anzahl(), vorher);
    EXPECT_FALSE(Datei().Geaendert());
}

// A bank's export is recognised and read in its layout: lines a keyword rule files are listed,
// pending ones are left out, lines nothing fits wait in the list without a category.
TEST_F(Austausch, KontoauszugWirdErkannt) {
    Einstellungen("[Meldungen]\r\nBuchung=0\r\n[Kontoauszug Regeln]\r\nGehalt=GEH\r\n");
    Hauptfenster& w = MitHaushalt();
    Datenspeicher& dm = w.Daten();
    const std::size_t vorher = dm.buchungen.Anzahl();
    const QString csv = QStringLiteral(KONTORIX_TEST_FIXTURES "/kontoauszuege/sparkasse_camt.csv");
    Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
        d.DateinameEdit()->setText(csv);
        d.DateinameGeaendert();
        EXPECT_TRUE(d.Kontoauszug());
        EXPECT_TRUE(d.ErkanntLabel()->text().startsWith(QStringLiteral("Erkannt: Kontoauszug Sparkasse")))
            << S(d.ErkanntLabel()->text());
        EXPECT_FALSE(d.SlotBtn(ImportDialog::Datum)->isEnabled());
        EXPECT_GE(d.Vorschau()->model()->rowCount(), 3);
        Bild(d, "import_kontoauszug");
        d.StartBtn()->click();
    });
    Skript().Naechster<ImportListeDialog>([&](ImportListeDialog& d) {
        ASSERT_EQ(d.Zeilen(), 3);
        EXPECT_EQ(S(d.Zelltext(1, 5)), "Lindenhof Werkstätten GmbH");
        for (int zeile : {0, 2}) {
            EXPECT_EQ(S(d.Zelltext(zeile, 1)), "ohne Rubrik");
            EXPECT_EQ(S(d.Zelltext(zeile, 10)), "(bitte wählen)");
        }
        auto* hinweis = d.findChild<QLabel*>(QStringLiteral("HinweisLabel"));
        ASSERT_NE(hinweis, nullptr);
        EXPECT_EQ(S(hinweis->text()), "Nicht übernommen: 1 vorgemerkt (von der Bank noch nicht gebucht).");
        EXPECT_TRUE(d.OffenLabel()->isVisible());
        EXPECT_TRUE(d.OffenLabel()->text().startsWith(QStringLiteral("2 Zeilen ohne Rubrik")));
        Bild(d, "importliste_auszug");
        d.AlleBtn()->click();
        EXPECT_EQ(d.Zeilen(), 2) << "the lines without a category wait for the user";
        antworten = {mrJa};
        d.BeendenBtn()->click();
    });
    Ausfuehren("DateiImportAction");
    ASSERT_EQ(dm.buchungen.Anzahl(), vorher + 1);
    const buchungstyp& b = dm.buchungen[vorher].daten;
    EXPECT_EQ(b.konto1, KontoNachPfad(dm, "GIRO"));
    EXPECT_EQ(b.konto2, KontoNachPfad(dm, "GEH"));
    EXPECT_EQ(b.brutto, "2345,67");
}

// A statement beyond the size limit is refused by its size in the window as on the command line:
// the preview reads only its first lines (for a text import), and no statement is offered.
TEST_F(Austausch, ZuGrosserKontoauszugWirdNichtGanzGelesen) {
    MitHaushalt();
    const QString gross = Pfad("gross.csv");
    Schreiben(gross, "Buchungstag;Betrag\n");
    std::error_code fehler;
    std::filesystem::resize_file(gross.toStdString(), 3ull << 30, fehler);
    ASSERT_FALSE(fehler) << fehler.message();
    Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
        d.DateinameEdit()->setText(gross);
        d.DateinameGeaendert();
        EXPECT_FALSE(d.Kontoauszug());
        EXPECT_EQ(S(d.ErkanntLabel()->text()),
                  "Die Datei ist größer als 64 MB und wird nicht als Kontoauszug gelesen.");
        EXPECT_EQ(d.NamenListe()->count(), 2) << "the header's fields to assign";
        d.reject();
    });
    Ausfuehren("DateiImportAction");
}

// The sign of a bank line decides its side: a debit never becomes income, a credit never an expense,
// whether a proposal (an earlier booking, a rule) or the user's choice in the booking dialog names
// the category; a line nothing fits is not posted until the user picks one.
TEST_F(Austausch, KontoauszugSeiteFolgtDemVorzeichen) {
    Einstellungen("[Meldungen]\r\nBuchung=0\r\n[Kontoauszug Regeln]\r\nKiosk=GEH\r\nTankstelle=BENZ\r\n"
                  "Lohn=GEH\r\nErstattung=BENZ\r\n");
    Hauptfenster& w = MitHaushalt();
    Datenspeicher& dm = w.Daten();
    const std::size_t vorher = dm.buchungen.Anzahl();
    const std::int32_t giro = KontoNachPfad(dm, "GIRO");
    struct Fall {
        const char* zeile;
        const char* status; // in the list after reading
        const char* rubrik; // posted by "Alle Ausführen" with this category, or nothing
        const char* warum;
    };
    const std::vector<Fall> faelle = {
        {"02.03.26;-12,40;Bäckerei Korn;Kartenzahlung", "ohne Rubrik", nullptr, "no proposal at all"},
        {"03.03.26;-10,00;Gehalt Januar;Rückzahlung", "ohne Rubrik", nullptr,
         "the earlier booking of that name is income"},
        {"04.03.26;-3,50;Kiosk;Zeitung", "ohne Rubrik", nullptr, "the rule names an income category"},
        {"05.03.26;-45,90;Tankstelle Nord;Tanken", "Neu", "BENZ", "the rule fits the debit"},
        {"06.03.26;20,00;Baumarkt;Erstattung", "ohne Rubrik", nullptr, "the rule names an expense category"},
        {"07.03.26;2.850,00;Firma Lindenhof;Lohn März", "Neu", "GEH", "the rule fits the credit"},
    };
    // A savings bank's export ("Tag;Betrag;Name;Zweck" of each case in its columns).
    const auto auszug = [](std::initializer_list<const char*> zeilen) {
        QByteArray r =
            "\"Auftragskonto\";\"Buchungstag\";\"Valutadatum\";\"Buchungstext\";\"Verwendungszweck\";"
            "\"Glaeubiger ID\";\"Mandatsreferenz\";\"Kundenreferenz (End-to-End)\";\"Sammlerreferenz\";"
            "\"Lastschrift Ursprungsbetrag\";\"Auslagenersatz Ruecklastschrift\";"
            "\"Beguenstigter/Zahlungspflichtiger\";\"Kontonummer/IBAN\";\"BIC (SWIFT-Code)\";\"Betrag\";"
            "\"Waehrung\";\"Info\"\n";
        for (const char* z : zeilen) {
            const QList<QByteArray> f = QByteArray(z).split(';');
            r += "\"DE45120300001234567890\";\"" + f[0] + "\";\"" + f[0] + "\";\"UEBERWEISUNG\";\"" + f[3] +
                 "\";\"\";\"\";\"\";\"\";\"\";\"\";\"" + f[2] + "\";\"\";\"\";\"" + f[1] +
                 "\";\"EUR\";\"Umsatz gebucht\"\n";
        }
        return r;
    };
    QByteArray inhalt;
    {
        std::vector<const char*> z;
        for (const Fall& f : faelle)
            z.push_back(f.zeile);
        inhalt = auszug({z[0], z[1], z[2], z[3], z[4], z[5]});
    }
    const QString csv = Pfad("auszug.csv");
    Schreiben(csv, inhalt);

    Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
        d.DateinameEdit()->setText(csv);
        d.DateinameGeaendert();
        ASSERT_TRUE(d.Kontoauszug());
        d.StartBtn()->click();
    });
    Skript().Naechster<ImportListeDialog>([&](ImportListeDialog& d) {
        ASSERT_EQ(d.Zeilen(), static_cast<int>(faelle.size()));
        for (std::size_t i = 0; i < faelle.size(); ++i)
            EXPECT_EQ(S(d.Zelltext(static_cast<int>(i), 1)), faelle[i].status) << faelle[i].warum;
        d.AlleBtn()->click();
        // what is left waits for a category: nothing of it was posted
        ASSERT_EQ(d.Zeilen(), 4);
        EXPECT_EQ(dm.buchungen.Anzahl(), vorher + 2);
        // "Ausführen" on a line without a category says so and posts nothing
        fragen.clear();
        d.Tabelle()->selectRow(0);
        d.AusfuehrenBtn()->click();
        EXPECT_EQ(d.Zeilen(), 4);
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_TRUE(fragen.back().text.startsWith(QStringLiteral("Diese Zeile hat noch keine Rubrik")));
        EXPECT_EQ(dm.buchungen.Anzahl(), vorher + 2);

        d.BearbeitenBtnClick(); // the debit of 12,40 gets its expense category
        EXPECT_EQ(S(d.Zelltext(0, 1)), "Neu");
        EXPECT_TRUE(d.Zelltext(0, 10).endsWith(QStringLiteral("Benzin"))) << S(d.Zelltext(0, 10));
        d.Tabelle()->selectRow(3);
        EXPECT_EQ(S(d.Zelltext(3, 5)), "Baumarkt");
        d.BearbeitenBtnClick(); // the credit is refused an expense category and stays open
        EXPECT_EQ(S(d.Zelltext(3, 1)), "ohne Rubrik");
        d.Tabelle()->selectRow(0);
        d.AusfuehrenBtn()->click();
        EXPECT_EQ(d.Zeilen(), 3);
        antworten = {mrJa};
        d.BeendenBtn()->click();
    });
    // The debit of 12,40 edited: the dialog says what the line was and keeps it an expense.
    Skript().Naechster<BuchungsDialog>([&](BuchungsDialog& d) {
        EXPECT_EQ(S(d.HinweisLabel()->text()),
                  "Lastschrift -12,40 EUR: Abbuchung, als Ausgabe oder Umbuchung zu buchen");
        EXPECT_EQ(S(d.Konto2CBox()->text()), "") << "no category is filled in unasked";
        fragen.clear();
        d.Konto2CBox()->setFocus(Qt::TabFocusReason);
        d.Konto2CBox()->selectAll();
        QTest::keyClicks(d.Konto2CBox(), QStringLiteral("GEH"));
        d.OkBtn()->click();
        ASSERT_TRUE(d.isVisible()) << "income refused for a debit";
        ASSERT_FALSE(fragen.empty());
        EXPECT_TRUE(fragen.back().text.contains(QStringLiteral("Lastschrift -12,40 EUR")))
            << S(fragen.back().text);
        EXPECT_TRUE(fragen.back().text.contains(QStringLiteral("nicht als Einnahme")))
            << S(fragen.back().text);
        d.Konto2CBox()->selectAll();
        QTest::keyClicks(d.Konto2CBox(), QStringLiteral("BENZ"));
        d.OkBtn()->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The credit of 20,00: an expense category is refused; ignored, it stays without one.
    Skript().Naechster<BuchungsDialog>([&](BuchungsDialog& d) {
        EXPECT_TRUE(d.HinweisLabel()->text().startsWith(QStringLiteral("Gutschrift 20,00 EUR: Eingang")))
            << S(d.HinweisLabel()->text());
        fragen.clear();
        d.Konto2CBox()->setFocus(Qt::TabFocusReason);
        d.Konto2CBox()->selectAll();
        QTest::keyClicks(d.Konto2CBox(), QStringLiteral("BENZ"));
        d.OkBtn()->click();
        ASSERT_TRUE(d.isVisible());
        ASSERT_FALSE(fragen.empty());
        EXPECT_TRUE(fragen.back().text.contains(QStringLiteral("nicht als Ausgabe")))
            << S(fragen.back().text);
        d.AbbrechenBtn()->click();
    });
    Ausfuehren("DateiImportAction");
    ASSERT_EQ(dm.buchungen.Anzahl(), vorher + 3);
    // Every posted line moved the account the way the bank did.
    std::vector<std::pair<std::string, std::int32_t>> gebucht;
    for (std::size_t i = vorher; i < dm.buchungen.Anzahl(); ++i) {
        const buchungstyp& b = dm.buchungen[i].daten;
        EXPECT_EQ(b.konto1, giro);
        gebucht.emplace_back(b.buchungstext.str(), b.typ);
    }
    EXPECT_EQ(gebucht, (std::vector<std::pair<std::string, std::int32_t>>{{"Tankstelle Nord", kAusgabe},
                                                                          {"Firma Lindenhof", kEinnahme},
                                                                          {"Bäckerei Korn", kAusgabe}}));
    EXPECT_EQ(dm.buchungen[vorher + 2].daten.konto2, KontoNachPfad(dm, "BENZ"));
    EXPECT_EQ(dm.buchungen[vorher + 2].daten.brutto, "12,4");

    // The same statement once more: what is posted is recognised, and the message says why nothing
    // new came; the lines without a category are offered again.
    const QString nochmal = Pfad("nochmal.csv");
    Schreiben(nochmal, auszug({faelle[3].zeile, faelle[5].zeile}));
    fragen.clear();
    Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
        d.DateinameEdit()->setText(nochmal);
        d.DateinameGeaendert();
        d.StartBtn()->click();
    });
    Ausfuehren("DateiImportAction");
    EXPECT_EQ(Fragetexte(),
              QStringList{QStringLiteral("Es wurden keine Buchungen importiert: 2 bereits gebucht.")});
    EXPECT_EQ(dm.buchungen.Anzahl(), vorher + 3);
}

// A long statement shows its progress while its lines are matched, and every line reaches the list.
TEST_F(Austausch, LangerKontoauszugKommtGanzInDieListe) {
    Einstellungen("[Kontoauszug Regeln]\r\nGehalt=GEH\r\n");
    MitHaushalt();
    const QString csv = Pfad("auszug.csv");
    QByteArray inhalt =
        "Buchungstag;Wertstellung;Umsatzart;Buchungstext;Betrag;W\xc3\xa4hrung;Auftraggeberkonto;"
        "Bankleitzahl Auftraggeberkonto;IBAN Auftraggeberkonto;Kategorie\n";
    for (int i = 0; i < 12000; ++i)
        inhalt += QStringLiteral("%1.01.2025;%1.01.2025;Gutschrift;Lindenhof Gehalt %2;%3,50;EUR;1234567890;"
                                 "12030000;DE45120300001234567890;Einkommen\n")
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                      .arg(i)
                      .arg(100 + i % 50)
                      .toUtf8();
    Schreiben(csv, inhalt);
    Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
        d.DateinameEdit()->setText(csv);
        d.DateinameGeaendert();
        EXPECT_TRUE(d.Kontoauszug());
        d.StartBtn()->click();
    });
    Skript().Naechster<ImportListeDialog>([&](ImportListeDialog& d) {
        EXPECT_EQ(d.Zeilen(), 12000);
        antworten = {mrJa};
        d.BeendenBtn()->click();
    });
    Ausfuehren("DateiImportAction");
}

// The list's own questions: deleting asks, closing with entries left asks, and No keeps it open.
TEST_F(Austausch, ImportlisteFragtVorDemVerwerfen) {
    Hauptfenster& w = MitHaushalt();
    const std::size_t vorher = w.Daten().buchungen.Anzahl();
    const QString csv = Pfad("zwei.csv");
    Schreiben(csv, "Datum;Betrag;Rubrik\n01.02.2026;-1,00;BENZ\n02.02.2026;-2,00;BENZ\n");
    Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
        d.DateinameEdit()->setText(csv);
        d.DateinameGeaendert();
        for (int slot : {ImportDialog::Datum, ImportDialog::Betrag, ImportDialog::Konto2}) {
            d.NamenListe()->setCurrentRow(0);
            d.SlotBtn(slot)->click();
        }
        d.StartBtn()->click();
    });
    Skript().Naechster<ImportListeDialog>([&](ImportListeDialog& d) {
        antworten = {mrNein, mrJa};
        d.LoeschenBtn()->click();
        EXPECT_EQ(d.Zeilen(), 2);
        d.LoeschenBtn()->click();
        EXPECT_EQ(d.Zeilen(), 1);
        antworten = {mrNein};
        d.BeendenBtn()->click();
        EXPECT_TRUE(d.isVisible());
        antworten = {mrJa};
        d.BeendenBtn()->click();
    });
    Ausfuehren("DateiImportAction");
    EXPECT_EQ(Fragetexte(),
              (QStringList{QStringLiteral("Soll Importbuchung wirklich gelöscht werden?"),
                           QStringLiteral("Soll Importbuchung wirklich gelöscht werden?"),
                           QStringLiteral("Es existieren noch Buchungen in der Liste\nTrotzdem beenden?"),
                           QStringLiteral("Es existieren noch Buchungen in der Liste\nTrotzdem beenden?")}));
    EXPECT_EQ(w.Daten().buchungen.Anzahl(), vorher);
    EXPECT_FALSE(Datei().Geaendert());
}

// "Aus&wahl" with templates and cost centres left out: the new untitled file keeps the chart, takes
// the bookings after the cut-off date and carries the balances of that day over; the closed file on
// disk is as it was; the start assistant follows. An impossible cut-off date is refused first.
TEST_F(Austausch, AbschlussMitAuswahl) {
    Hauptfenster& w = MitHaushalt();
    Datenspeicher& dm = w.Daten();
    const QByteArray aufDisk = Lesen(datei);
    const std::size_t konten = dm.konten.Anzahl();
    ASSERT_FALSE(dm.vorlagen.Leer());
    ASSERT_FALSE(dm.kostenstellen.Leer());
    const std::int32_t giro = KontoNachPfad(dm, "GIRO");
    const std::size_t rgm = dm.rgmbuchungen.Anzahl();
    ASSERT_EQ(dm.buchungen.Anzahl(), 3u); // 03.01., 28.01. (cancelled), a transfer of 500 on 29.01.2026
    const buchungstyp umbuchung = dm.buchungen[2].daten;
    Skript().Naechster<AbschlussNeubeginnDialog>([&](AbschlussNeubeginnDialog& d) {
        EXPECT_TRUE(d.AlleBtn()->isChecked());
        EXPECT_FALSE(d.Box(uebernahme::Vorlagen)->isEnabled());
        // In March the closing is that of the year before: every booking of 2026 would move.
        EXPECT_EQ(d.StichtagEdit()->text(), QStringLiteral("31.12.2025"));
        EXPECT_TRUE(d.StichtagHinweis()->text().startsWith(QStringLiteral("3 Buchungen nach dem 31.12.2025")))
            << S(d.StichtagHinweis()->text());
        Bild(d, "abschluss_vorschlag");
        d.AuswahlBtn()->click();
        // Without the accounts there is no balance to carry over, and no booking-like list.
        d.Box(uebernahme::Konten)->click();
        EXPECT_FALSE(d.Box(uebernahme::Anfangsstaende)->isEnabled());
        EXPECT_FALSE(d.Box(uebernahme::Vorlagen)->isChecked());
        d.AuswahlBtn()->click();
        EXPECT_TRUE(d.Box(uebernahme::Anfangsstaende)->isChecked());
        d.Box(uebernahme::Vorlagen)->click();
        d.Box(uebernahme::Kostenstellen)->click();
        d.KeineBtn()->click();
        EXPECT_FALSE(d.StichtagEdit()->isEnabled());
        d.AuswahlBtn()->click();
        d.Box(uebernahme::Vorlagen)->click();
        d.Box(uebernahme::Kostenstellen)->click();
        EXPECT_TRUE(d.StichtagEdit()->isEnabled());

        d.StichtagEdit()->selectAll();
        QTest::keyClicks(d.StichtagEdit(), QStringLiteral("31.02.2026"));
        d.accept();
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_TRUE(S(fragen.front().text).starts_with("„31.02.2026“ ist kein gültiger Stichtag."))
            << S(fragen.front().text);
        EXPECT_EQ(d.result(), QDialog::Rejected) << "the dialog stays open for correction";
        fragen.clear();

        d.StichtagEdit()->selectAll();
        QTest::keyClicks(d.StichtagEdit(), QStringLiteral("28.01.2026"));
        EXPECT_TRUE(
            d.StichtagHinweis()->text().startsWith(QStringLiteral("Eine Buchung nach dem 28.01.2026")))
            << S(d.StichtagHinweis()->text());
        Bild(d, "abschluss");
        d.accept();
    });
    Ausfuehren("DateiAbschlussAction");
    EXPECT_TRUE(fragen.empty()) << "a saved file is not asked about";
    EXPECT_TRUE(Datei().Unbenannt());
    EXPECT_FALSE(Datei().Geaendert());
    ASSERT_EQ(dm.buchungen.Anzahl(), 1u);
    EXPECT_TRUE(dm.buchungen[0].daten == umbuchung) << "the booking after the cut-off date moves whole";
    EXPECT_TRUE(dm.vorlagen.Leer());
    EXPECT_TRUE(dm.kostenstellen.Leer());
    EXPECT_EQ(dm.konten.Anzahl(), konten);
    EXPECT_EQ(dm.rgmbuchungen.Anzahl(), rgm);
    // the opening balance is that of 28.01.; with the moved transfer it is the old final balance
    Datenspeicher alt;
    kontorix::test::KleinerBestand(alt);
    KontenStaendeNeu(alt);
    EXPECT_DOUBLE_EQ(dm.konten.NachNr(giro)->daten.anfangsstand - 500,
                     alt.konten.NachNr(giro)->daten.kontostand);
    ASSERT_NE(w.Startassistent(), nullptr);
    EXPECT_TRUE(w.Startassistent()->isVisible());
    EXPECT_FALSE(w.Aktion(QStringLiteral("BearbeitenRueckgaengigAction"))->isEnabled());
    EXPECT_EQ(Lesen(datei), aufDisk);
}

// Every question of the closing can be declined; the open file then stays as it was.
TEST_F(Austausch, AbschlussAbbrechenLaesstDieDateiOffen) {
    Hauptfenster& w = MitHaushalt();
    Datenspeicher& dm = w.Daten();
    const std::size_t buchungen = dm.buchungen.Anzahl();
    const std::string frage =
        "Datei muß vor dem Neubeginn gespeichert werden.\nWollen Sie mit dem Speichern fortfahren?";
    auto pruefen = [&](const QString& name, bool geaendert) {
        EXPECT_EQ(Datei().Dateiname(), name);
        EXPECT_EQ(Datei().Geaendert(), geaendert);
        EXPECT_TRUE(w.DateiOffen());
    };

    // The closing dialog cancelled.
    Skript().Naechster<AbschlussNeubeginnDialog>([](AbschlussNeubeginnDialog& d) { d.reject(); });
    Ausfuehren("DateiAbschlussAction");
    EXPECT_TRUE(fragen.empty());
    pruefen(datei, false);
    EXPECT_EQ(dm.buchungen.Anzahl(), buchungen);

    // A changed file: saving declined.
    Aendern(dm);
    antworten = {mrNein};
    Ausfuehren("DateiAbschlussAction");
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(S(fragen.front().text), frage);
    pruefen(datei, true);
    EXPECT_EQ(dm.buchungen.Anzahl(), buchungen);

    // An untitled file: saving agreed, the save dialog cancelled.
    antworten = {mrNein};
    Ausfuehren("DateiNewAction");
    ASSERT_TRUE(Datei().Unbenannt());
    Aendern(dm);
    fragen.clear();
    antworten = {mrJa};
    Ausfuehren("DateiAbschlussAction");
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(S(fragen.front().text), frage);
    EXPECT_EQ(S(dialoge.back().titel), "Speichern unter");
    pruefen(QStringLiteral("unbenannt"), true);
}

// A file of an older version opens untitled after its question; "Ja" saves it under a new name.
TEST_F(Austausch, AlteDateiFragtUndBleibtUnbenannt) {
    const QString alt = Pfad("alt.zkx");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KONTORIX_TEST_FIXTURES "/../fuzz/corpus/altdatei/version411.zkx"), alt));
    const QByteArray vorher = Lesen(alt);
    for (const int antwort : {mrNein, mrJa}) {
        SCOPED_TRACE(antwort);
        fragen.clear();
        antworten = {antwort};
        const QString neu = Pfad(QStringLiteral("neu%1.zkx").arg(antwort));
        naechsteDateien = {neu};
        Hauptfenster& w = Starten({alt});
        ASSERT_TRUE(w.DateiOffen());
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_TRUE(fragen.front().text.startsWith(alt)) << S(fragen.front().text);
        EXPECT_TRUE(fragen.front().text.contains(QStringLiteral("stammt aus einer älteren ZKX-Version")));
        if (antwort == mrNein) {
            EXPECT_TRUE(Datei().Unbenannt());
            EXPECT_EQ(S(Datei().Dateiname()), "unbenannt");
        } else {
            EXPECT_EQ(Datei().Dateiname(), neu);
            EXPECT_TRUE(QFileInfo::exists(neu));
        }
        EXPECT_EQ(Lesen(alt), vorher) << "the old layout is never written";
    }
}

TEST_F(Austausch, DruckerEinrichtenZeigtDenDruckdialog) {
    MitHaushalt();
    QString titel;
    Skript().Naechster<QPrintDialog>([&](QPrintDialog& d) {
        titel = d.windowTitle();
        d.reject();
    });
    Ausfuehren("DateiDruckerAction");
    EXPECT_EQ(S(titel), "Drucker einrichten");
}

// 100,000 lines through the dialog and into the list; prints the time of each run and the median.
// Run on demand: gui_austausch_test --gtest_also_run_disabled_tests --gtest_filter=*Messung*
TEST_F(Austausch, DISABLED_MessungHunderttausendZeilen) {
    MitHaushalt();
    const QString csv = Pfad("gross.csv");
    QByteArray inhalt = "Datum;Betrag;Rubrik;Text\n";
    for (int i = 0; i < 100000; ++i)
        inhalt += QStringLiteral("%1.02.2026;-%2,50;BENZ;Tanken %3\n")
                      .arg(1 + i % 28)
                      .arg(1 + i % 90)
                      .arg(i)
                      .toUtf8();
    Schreiben(csv, inhalt);
    std::vector<qint64> zeiten;
    for (int lauf = 0; lauf < 5; ++lauf) {
        QElapsedTimer uhr;
        bool fortschritt = false;
        Skript().Naechster<ImportDialog>([&](ImportDialog& d) {
            d.DateinameEdit()->setText(csv);
            d.DateinameGeaendert();
            for (int slot :
                 {ImportDialog::Datum, ImportDialog::Betrag, ImportDialog::Konto2, ImportDialog::Text}) {
                d.NamenListe()->setCurrentRow(0);
                d.SlotBtn(slot)->click();
            }
            uhr.start();
            d.StartBtn()->click();
        });
        Skript().Naechster<ImportListeDialog>([&](ImportListeDialog& d) {
            QCoreApplication::processEvents();
            zeiten.push_back(uhr.elapsed());
            fortschritt = true;
            EXPECT_EQ(d.Zeilen(), 100000);
            antworten = {mrJa};
            d.BeendenBtn()->click();
        });
        Ausfuehren("DateiImportAction");
        EXPECT_TRUE(fortschritt);
    }
    std::sort(zeiten.begin(), zeiten.end());
    for (qint64 z : zeiten)
        std::printf("Import 100000 Zeilen bis zur Liste: %lld ms\n", static_cast<long long>(z));
    std::printf("Median: %lld ms\n", static_cast<long long>(zeiten[zeiten.size() / 2]));
}

} // namespace
} // namespace kontorix::gui::test

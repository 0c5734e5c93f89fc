// The program's message box, the options window with its design preview, the new-file dialog, the
// start assistant, the start dialog and the master data dialog, each driven through its widgets.

#include "gui_testhilfen.h"

#include "data/neudatei_vorgaben.h"
#include "gui/app/navigationsbaum.h"
#include "gui/app/seiten.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/data/startassistent.h"
#include "gui/data/voreinstellungen.h"
#include "gui/shell/design.h"
#include "gui/shell/hilfefenster.h"
#include "gui/shell/programmeinstellungen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace kontorix::gui::test {
namespace {

// Reads the palette's Window role, the colour a design scheme sets, so tests can tell whether a
// scheme was applied to a widget or left alone.
QColor Fensterfarbe(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// --- the message box ------------------------------------------------------------------------

/// Opens the real box, lets `bedienen` work it, and returns its result.
int BoxBedienen(unsigned knoepfe, const QString& haken,
                const std::function<void(RueckfrageDialog*)>& bedienen) {
    // The text carries a carriage return so the handler can check that it reaches the box as a
    // line break ("Zeile eins\nZeile zwei").
    auto box = CreateCheckMessageDialog(nullptr, QStringLiteral("Zeile eins\rZeile zwei"),
                                        MeldungsTyp::Bestaetigung, knoepfe, {}, haken);
    // The handler is registered before Ausfuehren starts the modal run, so it works the box once
    // it opens; the value Ausfuehren returns is the result the tests compare.
    BeimNaechstenDialog<RueckfrageDialog>(bedienen);
    return box->Ausfuehren();
}

// The flags are passed in a different order from the one shown; the box still lays the buttons out
// as Yes, No, Cancel, Help, makes Yes the default and Cancel the escape button, and adds no check
// box when no tick text is given.
TEST(CheckMessage, KnoepfeReihenfolgeVorgabeUndAbbruch) {
    auto box = CreateCheckMessageDialog(nullptr, QStringLiteral("Text"), MeldungsTyp::Warnung,
                                        knopf::Abbrechen | knopf::Nein | knopf::Ja | knopf::Hilfe);
    EXPECT_EQ(S(box->windowTitle()), "Warnung");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    QStringList texte;
    for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons())
        texte << b->text();
    EXPECT_EQ(S(texte.join(QLatin1Char('|'))), "&Ja|&Nein|Abbrechen|&Hilfe");
    EXPECT_EQ(box->defaultButton(), box->Knopf(knopf::Ja));
    EXPECT_EQ(box->escapeButton(), box->Knopf(knopf::Abbrechen));
    EXPECT_EQ(box->checkBox(), nullptr);

    // With MeldungsTyp::Eigen the title comes from the argument instead of the type's own word,
    // and the box carries no icon.
    auto eigen = CreateCheckMessageDialog(nullptr, QStringLiteral("Text"), MeldungsTyp::Eigen, knopf::Ok,
                                          QStringLiteral("Mein Titel"));
    EXPECT_EQ(S(eigen->windowTitle()), "Mein Titel");
    EXPECT_EQ(eigen->icon(), QMessageBox::NoIcon);
}

// A ticked check box turns the button's result negative, so a caller gets both the answer and the
// tick from one int; an unticked box or a box without a check box gives the plain result.
TEST(CheckMessage, AngehaktesKaestchenVerneintDasErgebnis) {
    struct Fall {
        const char* was;
        bool haken;
        bool ankreuzen;
        unsigned knopf;
        int erwartet;
    };
    // The cases: ticked and No gives -mrNein; a box that is shown but not ticked gives plain mrJa;
    // no check box at all gives plain mrNein.
    const Fall faelle[] = {
        {"Nein mit Haken", true, true, knopf::Nein, -mrNein},
        {"Ja ohne Haken", true, false, knopf::Ja, mrJa},
        {"ohne Kästchen", false, false, knopf::Nein, mrNein},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int r =
            BoxBedienen(knopf::Ja | knopf::Nein, f.haken ? QString::fromUtf8(kNichtMehrAnzeigen) : QString(),
                        [&](RueckfrageDialog* box) {
                            EXPECT_EQ(S(box->text()), "Zeile eins\nZeile zwei");
                            if (f.ankreuzen)
                                QTest::mouseClick(box->findChild<QCheckBox*>(QStringLiteral("CheckBox")),
                                                  Qt::LeftButton, {}, QPoint(4, 4));
                            box->Knopf(f.knopf)->click();
                        });
        EXPECT_EQ(r, f.erwartet);
    }
    // Escape presses No when there is no Cancel.
    EXPECT_EQ(BoxBedienen(knopf::Ja | knopf::Nein, {},
                          [](RueckfrageDialog* box) { QTest::keyClick(box, Qt::Key_Escape); }),
              mrNein);
}

// Help must not end the question: the box returns, the help window sits beside it, and only OK
// yields the result mrOk.
TEST(CheckMessage, HilfeSchliesstNichts) {
    QString seite;
    const int r = BoxBedienen(knopf::Ok | knopf::Hilfe, {}, [&seite](RueckfrageDialog* box) {
        box->Knopf(knopf::Hilfe)->click();
        // The box comes back after the help, which stays usable beside it; then OK closes it.
        BeimNaechstenDialog<RueckfrageDialog>([&seite](RueckfrageDialog* wieder) {
            // Guarded so that a missing help window leaves seite empty and the test fails on the
            // page check below instead of crashing here.
            if (THilfeFenster* h = THilfeFenster::Offen()) {
                seite = h->Seite();
                EXPECT_TRUE(h->isVisible());
                EXPECT_EQ(h->parentWidget(), wieder) << "a window beside a modal box must belong to it";
            }
            wieder->Knopf(knopf::Ok)->click();
        });
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(S(seite), "index.html");
}

// FrageMitSchalter asks through TGuiRueckfragen while the switch is set; a ticked No returns
// mrNein and clears the switch, and once cleared it answers mrJa without asking, which is why only
// one request is recorded.
TEST(CheckMessage, KernfrageMitSchalterUeberDieGuiRueckfragen) {
    std::vector<CheckMessageAnfrage> gesehen;
    // The script stands in for the real box, records each request and answers -mrNein, which means
    // No with the box ticked.
    Skript().meldung = [&](const CheckMessageAnfrage& a) {
        gesehen.push_back(a);
        return -mrNein; // ticked and No
    };
    TGuiRueckfragen fragen(nullptr);
    bool warnung = true;
    Meldungsanfrage anfrage;
    anfrage.text = "Buchung löschen?";
    EXPECT_EQ(FrageMitSchalter(fragen, warnung, anfrage), mrNein);
    EXPECT_FALSE(warnung);
    EXPECT_EQ(FrageMitSchalter(fragen, warnung, anfrage), mrJa) << "silenced: counts as Yes";
    // Cleared so the scripted answer does not leak into later tests.
    Skript().meldung = {};
    ASSERT_EQ(gesehen.size(), 1u);
    EXPECT_EQ(S(gesehen.front().haken), kNichtMehrAnzeigen);
    EXPECT_EQ(S(gesehen.front().titel), "Bestätigung");
}

// --- options and design ---------------------------------------------------------------------

class Optionen : public HauptfensterTest {};

TEST_F(Optionen, DesignVorschauUndAbbrechenAendertNichts) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    // Taken before the dialog so that after Cancel the page can be shown to have its old colour
    // despite the preview.
    const QColor seiteVorher = Fensterfarbe(w.Seiten()->widget(0));
    BeimNaechstenDialog<ProgrammeinstellungenDialog>([&](ProgrammeinstellungenDialog* dlg) {
        // A file is open: the note is shown and the tab position hidden.
        EXPECT_TRUE(dlg->findChild<QLabel*>(QStringLiteral("HinweisLabel"))->isVisible());
        EXPECT_TRUE(dlg->findChild<QGroupBox*>(QStringLiteral("TabulatorGruppe"))->isHidden());
        EXPECT_EQ(S(dlg->findChild<QCheckBox*>(QStringLiteral("QuartaleCheck"))->text()),
                  "&Quartale in Zeitlisten aktivieren  *");
        auto* nachtblau = dlg->findChild<QRadioButton*>(QStringLiteral("DesignGruppe3"));
        ASSERT_NE(nachtblau, nullptr);
        EXPECT_EQ(S(nachtblau->text()), "Nachtblau");
        // Brings tab index 2 to the front before clicking the scheme button.
        dlg->findChild<QTabWidget*>(QStringLiteral("Reiter"))->setCurrentIndex(2);
        QTest::mouseClick(nachtblau, Qt::LeftButton, {}, QPoint(4, 4));
        // The preview recolours only the dialog; after Cancel the settings, the window's design
        // and the page colour all stay at design 0.
        EXPECT_EQ(Fensterfarbe(dlg), QColor(0xB3, 0xB3, 0xFF)) << "the window previews the scheme";
        dlg->findChild<QPushButton*>(QStringLiteral("AbbrechenBtn"))->click();
    });
    // OptionenBearbeiten reports false when the dialog is cancelled.
    EXPECT_FALSE(w.OptionenBearbeiten());
    EXPECT_EQ(w.Daten().einstellungen.design, 0);
    EXPECT_EQ(w.Design(), 0);
    EXPECT_EQ(Fensterfarbe(w.Seiten()->widget(0)), seiteVorher);
}

// With no file open the note is hidden and the tab-position group shown; OK writes every changed
// control into the settings and applies it to the window.
TEST_F(Optionen, OkUebernimmtSchalterUndDesign) {
    Hauptfenster& w = Starten();
    // The timer is off beforehand, so its running state after OK shows that the autosave switch
    // took effect at once, not only in the settings.
    EXPECT_FALSE(Datei().AutosaveTimer().isActive());
    BeimNaechstenDialog<ProgrammeinstellungenDialog>([&](ProgrammeinstellungenDialog* dlg) {
        EXPECT_TRUE(dlg->findChild<QLabel*>(QStringLiteral("HinweisLabel"))->isHidden());
        EXPECT_FALSE(dlg->findChild<QGroupBox*>(QStringLiteral("TabulatorGruppe"))->isHidden());
        dlg->findChild<QCheckBox*>(QStringLiteral("AutosaveCheck"))->setChecked(true);
        dlg->findChild<QCheckBox*>(QStringLiteral("QuartaleCheck"))->setChecked(false);
        dlg->findChild<QCheckBox*>(QStringLiteral("BelegnummerCheck"))->setChecked(false);
        dlg->findChild<QRadioButton*>(QStringLiteral("DesignGruppe4"))->click();
        dlg->findChild<QRadioButton*>(QStringLiteral("TabulatorGruppe1"))->click();
        auto* negativ = dlg->findChild<QComboBox*>(QStringLiteral("NegativFarbe"));
        // findData picks the combo entry by its stored colour value rather than by row, so the
        // test does not depend on the list order.
        negativ->setCurrentIndex(negativ->findData(0x000080));
        auto* anzahl = dlg->findChild<QSpinBox*>(QStringLiteral("SicherungenAnzahl"));
        // Ten backups is the value the dialog shows before any change.
        EXPECT_EQ(anzahl->value(), 10);
        anzahl->setValue(3);
        QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("SicherungenOrdner")),
                         QStringLiteral("/sicher/woanders"));
        dlg->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    ASSERT_TRUE(w.OptionenBearbeiten());
    const init_daten& e = w.Daten().einstellungen;
    EXPECT_TRUE(e.autosave);
    EXPECT_TRUE(Datei().AutosaveTimer().isActive());
    EXPECT_FALSE(e.quartale);
    EXPECT_FALSE(e.belegnummer);
    EXPECT_EQ(e.design, 4);
    EXPECT_EQ(w.Design(), 4);
    EXPECT_EQ(e.tabalign, 1);
    EXPECT_EQ(e.farbenegativ, 0x000080);
    EXPECT_EQ(e.sicherungen, 3);
    EXPECT_EQ(e.sicherungsordner, "/sicher/woanders");
    // The list colour is derived from the chosen scheme, design 4, not set by a control of its
    // own.
    EXPECT_EQ(FarbeAusEinstellung(e.farbeliste), 0xB7FFB7u);
    // TabulatorGruppe1 stored as tabalign 1 puts the page tabs at the top.
    EXPECT_EQ(w.Seiten()->tabPosition(), QTabWidget::North);
    EXPECT_TRUE(fragen.empty()) << "no file open: the quarters change says nothing";
    // "Grau": black text on the page tabs; the menu shows the scheme ticked.
    EXPECT_EQ(AktuellesFarbschema().reitertext, 0x000000u);
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("AnsichtDesign4Action"))->isChecked());
}

// Changing the quarters switch while a file is open adds exactly one note, with only a Yes button,
// saying the change needs the file reopened.
TEST_F(Optionen, QuartaleBeiOffenerDateiMitHinweis) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    BeimNaechstenDialog<ProgrammeinstellungenDialog>([](ProgrammeinstellungenDialog* dlg) {
        dlg->findChild<QCheckBox*>(QStringLiteral("QuartaleCheck"))->setChecked(false);
        dlg->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    ASSERT_TRUE(w.OptionenBearbeiten());
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(S(fragen.front().text),
              "Einige Änderungen wirken sich erst nach dem erneuten Öffnen der Buchungsdatei aus.");
    EXPECT_EQ(fragen.front().knoepfe, knopf::Ja);
}

// The view menu's design actions apply a scheme straight away, with no dialog: design 1 recolours
// the pages and the list colour, and design 0 gives the page areas different colours, so two areas
// are checked.
TEST_F(Optionen, DesignmenueFaerbtSeitenUndReiter) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    w.findChild<QAction*>(QStringLiteral("AnsichtDesign1Action"))->trigger();
    EXPECT_EQ(w.Design(), 1);
    EXPECT_EQ(Fensterfarbe(w.Seiten()->widget(TSeitenbereich::kBuchen)), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(FarbeAusEinstellung(w.Daten().einstellungen.farbeliste), 0xFFDDDDu);
    w.findChild<QAction*>(QStringLiteral("AnsichtDesign0Action"))->trigger();
    EXPECT_EQ(Fensterfarbe(w.Seiten()->widget(TSeitenbereich::kStammdaten)), QColor(0x50, 0x81, 0x51));
    EXPECT_EQ(Fensterfarbe(w.Seiten()->widget(TSeitenbereich::kAuswertungen)), QColor(0x30, 0x90, 0xCF));
}

// --- new file, start assistant ---------------------------------------------------------------

class Neuanlage : public HauptfensterTest {};

TEST_F(Neuanlage, DialogZeigtLeereDateiUndVorlagen) {
    // Reads the entries from the shared data directory; the list rows follow this vector's order,
    // with the empty file at index 0.
    const std::vector<Neuauswahl> eintraege = VorlagenSuchen(KONTORIX_SHARE_DIR);
    ASSERT_GE(eintraege.size(), 3u) << "the shipped templates";
    NeueDateiDialog dlg(eintraege);
    auto* liste = dlg.findChild<QListWidget*>(QStringLiteral("AuswahlListe"));
    auto* start = dlg.findChild<QPushButton*>(QStringLiteral("StartBtn"));
    auto* beschreibung = dlg.findChild<QLabel*>(QStringLiteral("BeschreibungLabel"));
    EXPECT_EQ(S(dlg.windowTitle()), "Neue Buchungsdatei anlegen");
    // The empty file comes first and is preselected, so Start is usable at once and its
    // description is its own name.
    EXPECT_EQ(S(liste->item(0)->text()), "Leere Datei");
    EXPECT_TRUE(liste->item(0)->isSelected());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(S(beschreibung->text()), "Leere Datei");

    liste->setCurrentRow(2);
    EXPECT_EQ(S(beschreibung->text()), eintraege[2].beschreibung);
    // With no row selected Start is disabled, so Gewaehlt can only hold a chosen entry.
    liste->clearSelection();
    EXPECT_FALSE(start->isEnabled()) << "Start needs a chosen entry";
    liste->setCurrentRow(1);
    // Row 1 was current when Start was pressed, so Gewaehlt holds eintraege[1].
    start->click();
    ASSERT_TRUE(dlg.Gewaehlt().has_value());
    EXPECT_EQ(dlg.Gewaehlt()->dateiname, eintraege[1].dateiname);
}

TEST_F(Neuanlage, VorlageWirdUnbenannteDateiMitStartassistent) {
    Hauptfenster& w = Starten();
    EXPECT_EQ(w.Daten().einstellungen.vorlagenpfad, KONTORIX_SHARE_DIR) << "found beside the program's files";
    // The scripted new-file dialog picks entry 1, the first template after the empty file.
    neuWahl = 1;
    Ausfuehren("DateiNewAction");
    // neuauswahl records the entries the dialog was given; at least two are needed for index 1 to
    // exist.
    ASSERT_GE(neuauswahl.size(), 2u);
    ASSERT_TRUE(w.DateiOffen());
    // rfind with position 0 only matches at the start, so this checks that the title begins with
    // "Kontorix".
    EXPECT_EQ(S(w.windowTitle()).rfind("Kontorix", 0), 0u);
    EXPECT_TRUE(Datei().Unbenannt());
    EXPECT_FALSE(Datei().Geaendert());
    EXPECT_GT(w.Daten().konten.Anzahl(), 0u) << "the template's chart of accounts";
    EXPECT_TRUE(w.Daten().buchungen.Anzahl() == 0u);
    StartAssistent* a = w.Startassistent();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(a->RahmenGewuenscht()) << "a template brings its own accounts";

    // Cancelling the dialog leaves no file open.
    neuWahl = -1;
    // With neuWahl at -1 the dialog is cancelled; the template file from above is closed too, and
    // its assistant with it.
    Ausfuehren("DateiNewAction");
    EXPECT_FALSE(w.DateiOffen());
    EXPECT_EQ(w.Startassistent(), nullptr);
}

// An empty new file opens the start assistant with the example-chart box ticked; pressing the
// accounts button then loads the example chart, marks the file changed, hides the box and switches
// to the chart-of-accounts tab.
TEST_F(Neuanlage, StartassistentLaedtBeispielkontenrahmen) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    ASSERT_EQ(w.Daten().konten.Anzahl(), 0u);
    StartAssistent* a = w.Startassistent();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(S(a->windowTitle()), "Start!");
    EXPECT_EQ(a->findChild<QPushButton*>(QStringLiteral("MwstBtn")), nullptr) << "no VAT support";
    auto* rahmen = a->findChild<QCheckBox*>(QStringLiteral("RahmenCheck"));
    ASSERT_NE(rahmen, nullptr);
    EXPECT_TRUE(rahmen->isVisible());
    EXPECT_TRUE(rahmen->isChecked());

    auto* konten = a->findChild<QPushButton*>(QStringLiteral("KontenBtn"));
    QTest::mouseClick(konten, Qt::LeftButton);
    EXPECT_GT(w.Daten().konten.Anzahl(), 0u);
    EXPECT_TRUE(Datei().Geaendert());
    EXPECT_TRUE(rahmen->isHidden());
    EXPECT_TRUE(a->Erledigt(StartAssistent::Aufgabe::Konten));
    EXPECT_FALSE(a->Erledigt(StartAssistent::Aufgabe::Textbausteine));
    EXPECT_EQ(w.Seiten()->AktiverReiter(), kontorix::gui::Reiter::Kontenplan);

    // A second press loads nothing again.
    w.Daten().konten.Leeren();
    // The accounts were emptied first, so any reload would show as a non-zero count; the task is
    // already done and nothing is loaded.
    QTest::mouseClick(konten, Qt::LeftButton);
    EXPECT_EQ(w.Daten().konten.Anzahl(), 0u);

    // Opening another file closes the assistant.
    antworten = {mrNein};
    // The prepared No is there for the question that the changed file raises before another file
    // replaces it.
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus);
    ASSERT_TRUE(Datei().OeffnenPfad(haus));
    EXPECT_EQ(w.Startassistent(), nullptr);
}

// --- start dialog ----------------------------------------------------------------------------

TEST(Willkommen, LetzteDateiNurMitPfadFokusUndAnzeige) {
    // Without a last path the last-file button is disabled and the focus starts on the new-file
    // button; processEvents lets show and focus settle before checking.
    WillkommenDialog ohne{QString()};
    ohne.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ohne.findChild<QPushButton*>(QStringLiteral("LetzteBtn"))->isEnabled());
    EXPECT_EQ(ohne.focusWidget(), ohne.findChild<QPushButton*>(QStringLiteral("NeuBtn")));

    WillkommenDialog mit{QStringLiteral("/daten/haus.zkx")};
    mit.show();
    QCoreApplication::processEvents();
    auto* letzte = mit.findChild<QPushButton*>(QStringLiteral("LetzteBtn"));
    auto* pfad = mit.findChild<QLabel*>(QStringLiteral("PfadLabel"));
    EXPECT_TRUE(letzte->isEnabled());
    EXPECT_EQ(mit.focusWidget(), letzte);
    // The path label is shown in native separators only while the last-file button has the focus,
    // and it empties as soon as the focus moves elsewhere.
    EXPECT_EQ(S(pfad->text()), S(QDir::toNativeSeparators(QStringLiteral("/daten/haus.zkx"))));
    mit.findChild<QPushButton*>(QStringLiteral("NeuBtn"))->setFocus();
    EXPECT_TRUE(pfad->text().isEmpty());

    // Cancel still reports the tick, so the start dialog can be silenced even when the user leaves
    // it without choosing.
    mit.findChild<QCheckBox*>(QStringLiteral("NichtMehrCheck"))->setChecked(true);
    mit.findChild<QPushButton*>(QStringLiteral("AbbrechenBtn"))->click();
    EXPECT_EQ(mit.Ergebnis().wahl, WillkommenDialog::Wahl::Abbrechen);
    EXPECT_TRUE(mit.Ergebnis().nichtMehrAnzeigen);
}

// --- master data dialog ----------------------------------------------------------------------

class Voreinstellungen : public HauptfensterTest {
protected:
    /// Opens the dialog through its action and works it with `bedienen`.
    bool Bearbeiten(const std::function<void(VoreinstellungenDialog*)>& bedienen) {
        // Registers the handler first, then opens the dialog; StammdatenBearbeiten returns true
        // after OK and false after Cancel, as the tests below rely on.
        BeimNaechstenDialog<VoreinstellungenDialog>(bedienen);
        return fenster->StammdatenBearbeiten();
    }
    static void Schreiben(VoreinstellungenDialog* d, const char* feld, const QString& text) {
        // Focus and select-all come first, so the typed keys replace whatever the field held
        // instead of being appended.
        auto* f = d->findChild<QLineEdit*>(QString::fromLatin1(feld));
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    static void Ok(VoreinstellungenDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    }
    static void Abbrechen(VoreinstellungenDialog* d) {
        d->findChild<QPushButton*>(QStringLiteral("AbbrechenBtn"))->click();
    }
};

TEST_F(Voreinstellungen, KennwortregelnUndPlatzhalter) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    struct Schritt {
        const char* kennwort;
        const char* wiederholung;
        const char* meldung;
        const char* fokus;
    };
    const Schritt schritte[] = {
        {"", "", "Kein Kennwort eingegeben!", "KennwortEdit"},
        {"sesam", "sesan", "Kennwort und Wiederholung sind nicht identisch!", "WiederholungEdit"},
    };
    ASSERT_TRUE(Bearbeiten([&](VoreinstellungenDialog* d) {
        EXPECT_EQ(S(d->windowTitle()), "Voreinstellungen bearbeiten");
        auto* reiter = d->findChild<QTabWidget*>(QStringLiteral("Reiter"));
        EXPECT_EQ(reiter->count(), 4);
        // Twelve characters are typed, but only the first ten, "HH-2026-la", are stored and appear
        // in the title.
        Schreiben(d, "AbkuerzungEdit", QStringLiteral("HH-2026-lang"));
        // Schutz1Radio asks for a file password, so an empty or unmatched pair must be refused.
        d->findChild<QRadioButton*>(QStringLiteral("Schutz1Radio"))->click();
        for (const Schritt& s : schritte) {
            SCOPED_TRACE(s.meldung);
            // Cleared in each step so that exactly one error message belongs to this attempt.
            fragen.clear();
            // Tab 0 is put in front first, so ending on kSeiteDateischutz proves that the refusal
            // switched to the protection tab itself.
            reiter->setCurrentIndex(0);
            Schreiben(d, "KennwortEdit", QString::fromLatin1(s.kennwort));
            Schreiben(d, "WiederholungEdit", QString::fromLatin1(s.wiederholung));
            Ok(d);
            ASSERT_EQ(fragen.size(), 1u);
            EXPECT_EQ(S(fragen.front().text), s.meldung);
            EXPECT_EQ(fragen.front().typ, MeldungsTyp::Fehler);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(reiter->currentIndex(), VoreinstellungenDialog::kSeiteDateischutz);
            EXPECT_EQ(S(d->focusWidget()->objectName()), s.fokus);
        }
        Schreiben(d, "KennwortEdit", QStringLiteral("sesam"));
        Schreiben(d, "WiederholungEdit", QStringLiteral("sesam"));
        Ok(d);
    }));
    EXPECT_EQ(w.Daten().stammdaten.abkuerzung, "HH-2026-la");
    // The stored value is checked with KennwortPasst rather than compared with "sesam", and the
    // write-protection password stays empty.
    EXPECT_TRUE(KennwortPasst(w.Daten().stammdaten.dateikennwort, "sesam"));
    EXPECT_TRUE(w.Daten().stammdaten.schreibschutzkennwort.empty());
    EXPECT_TRUE(Datei().Geaendert());
    // The title shows the stored abbreviation, "[unbenannt]" for a file without a name, and a
    // trailing star for unsaved changes.
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - HH-2026-la - [unbenannt]*");
    // Kept so the next two rounds can show the stored value unchanged and then moved to the other
    // field.
    const std::string hash = w.Daten().stammdaten.dateikennwort;

    // Shown again: a placeholder for the stored password; OK keeps it. Then switching to write
    // protection with the same kept password clears the file password.
    ASSERT_TRUE(Bearbeiten([&](VoreinstellungenDialog* d) {
        // The protection choice is shown again, and the password field holds a non-empty
        // placeholder instead of being blank.
        EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("Schutz1Radio"))->isChecked());
        EXPECT_FALSE(d->findChild<QLineEdit*>(QStringLiteral("KennwortEdit"))->text().isEmpty());
        Ok(d);
    }));
    // OK with the placeholder left in place keeps the stored value exactly as it was.
    EXPECT_EQ(w.Daten().stammdaten.dateikennwort, hash);
    ASSERT_TRUE(Bearbeiten([&](VoreinstellungenDialog* d) {
        // Choosing Schutz2Radio with the kept password moves the stored value into
        // schreibschutzkennwort and empties dateikennwort.
        d->findChild<QRadioButton*>(QStringLiteral("Schutz2Radio"))->click();
        Ok(d);
    }));
    EXPECT_TRUE(w.Daten().stammdaten.dateikennwort.empty());
    EXPECT_EQ(w.Daten().stammdaten.schreibschutzkennwort, hash);

    // Cancel changes nothing.
    EXPECT_FALSE(Bearbeiten([&](VoreinstellungenDialog* d) {
        // Text typed and then cancelled: bezeichnung is still empty afterwards.
        Schreiben(d, "BezeichnungEdit", QStringLiteral("verworfen"));
        Abbrechen(d);
    }));
    EXPECT_EQ(w.Daten().stammdaten.bezeichnung, "");
}

// The currency can be typed freely into the combo and is stored as text; clearing the
// expenses-positive box stores ausgabevorzeichen 1.
TEST_F(Voreinstellungen, WaehrungVonHandUndAusgabenvorzeichen) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    ASSERT_TRUE(Bearbeiten([&](VoreinstellungenDialog* d) {
        auto* waehrung = d->findChild<QComboBox*>(QStringLiteral("WaehrungCombo"));
        waehrung->setCurrentText(QStringLiteral("CHF"));
        d->findChild<QCheckBox*>(QStringLiteral("AusgabenPositivCheck"))->setChecked(false);
        Ok(d);
    }));
    EXPECT_EQ(w.Daten().stammdaten.waehrung, "CHF");
    EXPECT_EQ(w.Daten().stammdaten.ausgabevorzeichen, 1);
}

} // namespace
} // namespace kontorix::gui::test

#include "gui/app/aktionen.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace kontorix::gui {

namespace {

using B = Bindung;

constexpr AktionsEintrag kAktionen[] = {
    {"DateiNewAction", "&Neu...", "Ctrl+N", "Datei", B::Immer, Bild::Neu, "Neue Datei anlegen"},
    {"DateiOpenAction", "&Öffnen...", "Ctrl+O", "Datei", B::Immer, Bild::Oeffnen, "Vorhandene Datei öffnen"},
    {"DateiSaveAction", "&Speichern", "Ctrl+S", "Datei", B::Schreiben, Bild::Speichern, "Datei speichern"},
    {"DateiSaveAsAction", "Speichern &unter...", "", "Datei", B::Schreiben, Bild::Keins,
     "Datei unter einem neuen Namen speichern"},
    {"DateiCLoseAction", "Sch&ließen", "Ctrl+F4", "Datei", B::Datei, Bild::Keins, "Datei schließen"},
    {"DateiAbschlussAction", "&Abschluß und Neuanfang...", "", "Datei", B::Schreiben, Bild::Keins,
     "Jahresabschluss und neue Datei für den nächsten Zeitraum"},
    {"DateiSicherKopieAction", "Sicherheits&kopie anlegen...", "", "Datei", B::Schreiben, Bild::Keins,
     "Sicherheitskopie der Datei anlegen"},
    {"DateiSicherungAction", "Sicherung &wiederherstellen...", "", "Datei", B::Datei, Bild::Keins,
     "Eine der Sicherungen, die vor jedem Speichern angelegt werden, als neue Datei öffnen"},
    {"DateiVerschluesselnAction", "Datei &verschlüsseln...", "", "Datei", B::Schreiben, Bild::Keins,
     "Die Datei mit einem Kennwort verschlüsseln oder die Verschlüsselung aufheben"},
    {"DateiExportAction", "&Exportieren...", "", "Datei", B::Schreiben, Bild::Keins,
     "Buchungen in eine Textdatei exportieren"},
    {"DateiImportAction", "&Importieren...", "", "Datei", B::Schreiben, Bild::Keins,
     "Buchungen aus einer Textdatei importieren"},
    {"DateiDruckerAction", "Drucker &einrichten...", "", "Datei", B::Datei, Bild::Keins,
     "Drucker auswählen und einrichten"},
    {"DateiBeendenAction", "&Beenden", "Alt+F4", "Datei", B::Immer, Bild::Beenden, "Programm beenden"},

    {"BearbeitenRueckgaengigAction", "&Rückgängig", "Ctrl+Z", "Bearbeiten", B::Schreiben, Bild::Rueckgaengig,
     "Letzte Änderung zurücknehmen"},
    {"BearbeitenWiederholenAction", "&Wiederholen", "Ctrl+Y", "Bearbeiten", B::Schreiben, Bild::Wiederholen,
     "Zurückgenommene Änderung wiederholen"},

    {"StammKontenPlanAction", "&Konten und Rubriken", "Ctrl+Shift+K", "Stammdaten", B::Datei,
     Bild::Kontenplan, "Konten und Rubriken bearbeiten"},
    {"StammVorlageAction", "&Vorlagen", "Ctrl+Shift+V", "Stammdaten", B::Datei, Bild::Vorlagen,
     "Buchungsvorlagen bearbeiten"},
    {"StammFilterAction", "&Filter", "Ctrl+Shift+F", "Stammdaten", B::Datei, Bild::Filter,
     "Gespeicherte Filter bearbeiten"},
    {"StammKStelleAction", "K&ostenstellen", "Ctrl+Shift+S", "Stammdaten", B::Datei, Bild::Kostenstellen,
     "Kostenstellen bearbeiten"},
    {"StammTextbausteinAction", "&Textbausteine", "Ctrl+Shift+T", "Stammdaten", B::Datei, Bild::Textbausteine,
     "Textbausteine bearbeiten"},
    {"StammMWSTAction", "&Mehrwertsteuersätze", "Ctrl+Shift+M", "Stammdaten", B::Mwst, Bild::Mehrwertsteuer,
     "Mehrwertsteuersätze bearbeiten"},
    {"StammVoreinstellungAction", "&Voreinstellungen...", "", "Stammdaten", B::Schreiben,
     Bild::Voreinstellungen, "Voreinstellungen der Datei bearbeiten"},

    {"BuchenListeAction", "&Liste", "Ctrl+L", "Buchen", B::Datei, Bild::Liste, "Buchungsliste anzeigen"},
    {"BuchenFaelligBuchungAction", "&Fällige Buchungen", "Ctrl+F", "Buchen", B::Datei, Bild::Faellig,
     "Fällige Buchungen anzeigen"},
    {"BuchenSuchenAction", "&Suchen", "Ctrl+U", "Buchen", B::Datei, Bild::Suchen, "Buchungen suchen"},
    {"BuchenTerminBuchungAction", "&Terminbuchungen", "Ctrl+T", "Buchen", B::Datei, Bild::Termin,
     "Terminbuchungen anzeigen"},
    {"BuchenrgmBuchungAction", "&Regelmäßige Buchungen", "Ctrl+M", "Buchen", B::Datei, Bild::Regelmaessig,
     "Regelmäßige Buchungen anzeigen"},
    {"BuchenNeueBuchgAction", "Neue Buchung...", "F5", "Buchen", B::Datei, Bild::NeueBuchung,
     "Neue Buchung erfassen"},
    {"BuchenNeuVonVorlageAction", "Buchung von Vorlage...", "F6", "Buchen", B::Datei, Bild::Keins,
     "Neue Buchung aus einer Vorlage erfassen"},
    {"BuchenNeueTerminBuchgAction", "Neue Terminbuchung...", "F7", "Buchen", B::Datei, Bild::Keins,
     "Neue Terminbuchung erfassen"},

    {"AuswGVRAction", "&Einnahmen-Ausgaben-Übersicht", "Ctrl+E", "Auswertung", B::Datei, Bild::Einnahmen,
     "Einnahmen und Ausgaben je Konto"},
    {"AuswKtoAbgleichAction", "Konto&stand", "Ctrl+K", "Auswertung", B::Datei, Bild::Kontostand,
     "Kontostände und Kontenabgleich"},
    {"AuswGesamtentwAction", "&Gesamtentwicklung", "Ctrl+G", "Auswertung", B::Datei, Bild::Entwicklung,
     "Entwicklung der Kontostände"},
    {"AuswWWWAction", "&Was-wäre-wenn", "Ctrl+W", "Auswertung", B::Datei, Bild::WasWaereWenn,
     "Vorschau der Kontostände"},
    {"AuswBuchgUebAction", "&Buchungsübersicht", "Ctrl+B", "Auswertung", B::Datei, Bild::Uebersicht,
     "Buchungen gruppiert mit Zwischensummen"},
    {"AuswKontenblattAction", "&Kontenblatt", "Ctrl+Alt+K", "Auswertung", B::Datei, Bild::Kontenblatt,
     "Buchungen eines Kontos"},
    {"AuswRubrikblattAction", "&Rubrikenblatt", "Ctrl+Alt+R", "Auswertung", B::Datei, Bild::Rubrikenblatt,
     "Buchungen einer Rubrik"},
    {"AuswKStelleBlattAction", "Kosten&stellen", "Ctrl+Alt+S", "Auswertung", B::Datei,
     Bild::Kostenstellenblatt, "Buchungen einer Kostenstelle"},
    {"AuswRubrikKontoAction", "&Rubrik-Konto", "Ctrl+Alt+1", "Auswertung", B::Datei, Bild::RubrikKonto,
     "Rubriken je Konto"},
    {"AuswRubrikZeitAction", "Rubrik-&Zeit", "Ctrl+Alt+2", "Auswertung", B::Datei, Bild::RubrikZeit,
     "Rubriken je Zeitraum"},
    {"AuswRubrikKstelleAction", "Rubrik-K&ostenstelle", "Ctrl+Alt+3", "Auswertung", B::Datei,
     Bild::RubrikKostenstelle, "Rubriken je Kostenstelle"},
    {"AuswKontostandAction", "&Kontostände", "", "Auswertung", B::Datei, Bild::Keins, "Kontostände anzeigen"},
    {"AuswUebersichtAction", "&Übersichten", "", "Auswertung", B::Datei, Bild::Keins,
     "Buchungsübersichten anzeigen"},
    {"AuswRubrikauswAction", "", "", "Auswertung", B::Datei, Bild::Keins, ""},
    {"BuchenAllgemeinAction", "", "", "", B::Datei, Bild::Keins, ""},
    {"AuswAllgemeinAction", "", "Ctrl+A", "", B::Datei, Bild::Keins, ""},
    {"StammAllgemeinAction", "", "", "", B::Datei, Bild::Keins, ""},

    {"AnsichtKontostandAction", "&Kontostände...", "", "Ansicht", B::Datei, Bild::Keins,
     "Aktuelle Kontostände in einem eigenen Fenster"},
    {"AnsichtRechnerAction", "&Rechner", "Ctrl+R", "Ansicht", B::Immer, Bild::Rechner,
     "Taschenrechner öffnen"},
    {"AnsichtNotizAction", "Notizen...", "Ctrl+Shift+N", "Ansicht", B::Immer, Bild::Notizen,
     "Notizen anzeigen"},
    {"AnsichtSymbolAction", "S&ymbolleiste", "", "Ansicht", B::Immer, Bild::Keins,
     "Symbolleiste ein- oder ausblenden"},
    {"AnsichtStatusAction", "&Statuszeile", "", "Ansicht", B::Immer, Bild::Keins,
     "Statuszeile ein- oder ausblenden"},
    {"AnsichtOrdnerAction", "Ordnerliste", "", "Ansicht", B::Datei, Bild::Keins,
     "Navigationsleiste ein- oder ausblenden"},
    {"AnsichtEinstellungenAction", "&Optionen...", "", "Ansicht", B::Immer, Bild::Keins,
     "Programmeinstellungen bearbeiten"},

    {"HilfeIndexAction", "&Index...", "F1", "Hilfe", B::Immer, Bild::Hilfe, "Hilfe anzeigen"},
    {"HilfeInfoAction", "&Info...", "", "Hilfe", B::Immer, Bild::Info, "Informationen über das Programm"},
};

constexpr std::array<const char*, 5> kDesigns = {"Herbststimmung", "Morgenrot", "Naturgrün", "Nachtblau",
                                                 "Grau"};

constexpr std::array kUmschalter = {"AnsichtSymbolAction", "AnsichtStatusAction", "AnsichtOrdnerAction"};

// Menus and the tool bar as lists of action names; "-" is a separator.
using Namen = std::initializer_list<const char*>;

const Namen kMenuDatei = {"DateiNewAction",
                          "DateiOpenAction",
                          "DateiSaveAction",
                          "DateiSaveAsAction",
                          "DateiCLoseAction",
                          "-",
                          "DateiAbschlussAction",
                          "DateiSicherKopieAction",
                          "DateiSicherungAction",
                          "DateiVerschluesselnAction",
                          "-",
                          "DateiExportAction",
                          "DateiImportAction",
                          "-",
                          "DateiDruckerAction",
                          "-",
                          "DateiBeendenAction"};
const Namen kMenuBearbeiten = {"BearbeitenRueckgaengigAction", "BearbeitenWiederholenAction"};
const Namen kMenuStamm = {"StammKontenPlanAction",
                          "StammVorlageAction",
                          "StammFilterAction",
                          "StammKStelleAction",
                          "StammTextbausteinAction",
                          "StammMWSTAction",
                          "-",
                          "StammVoreinstellungAction"};
const Namen kMenuBuchen = {
    "BuchenListeAction",         "BuchenFaelligBuchungAction", "BuchenSuchenAction",
    "BuchenTerminBuchungAction", "BuchenrgmBuchungAction",     "-",
    "BuchenNeueBuchgAction",     "BuchenNeuVonVorlageAction",  "BuchenNeueTerminBuchgAction"};
const Namen kMenuAusw = {"AuswGVRAction",
                         "-",
                         "AuswKtoAbgleichAction",
                         "AuswGesamtentwAction",
                         "AuswWWWAction",
                         "-",
                         "AuswBuchgUebAction",
                         "AuswKontenblattAction",
                         "AuswRubrikblattAction",
                         "AuswKStelleBlattAction",
                         "-",
                         "AuswRubrikKontoAction",
                         "AuswRubrikZeitAction",
                         "AuswRubrikKstelleAction"};
const Namen kMenuAnsicht = {"AnsichtKontostandAction", "AnsichtRechnerAction", "AnsichtNotizAction", "-",
                            "AnsichtSymbolAction",     "AnsichtStatusAction",  "AnsichtOrdnerAction"};
const Namen kMenuHilfe = {"HilfeIndexAction", "-", "HilfeInfoAction"};

const Namen kSymbolleiste = {"DateiNewAction",
                             "DateiOpenAction",
                             "DateiSaveAction",
                             "-",
                             "BearbeitenRueckgaengigAction",
                             "BearbeitenWiederholenAction",
                             "-",
                             "BuchenListeAction",
                             "BuchenFaelligBuchungAction",
                             "BuchenSuchenAction",
                             "BuchenTerminBuchungAction",
                             "BuchenrgmBuchungAction",
                             "-",
                             "AuswGVRAction",
                             "AuswKtoAbgleichAction",
                             "AuswGesamtentwAction",
                             "AuswWWWAction",
                             "AuswBuchgUebAction",
                             "AuswKontenblattAction",
                             "AuswRubrikblattAction",
                             "AuswKStelleBlattAction",
                             "AuswRubrikKontoAction",
                             "AuswRubrikZeitAction",
                             "AuswRubrikKstelleAction",
                             "-",
                             "StammKontenPlanAction",
                             "StammVorlageAction",
                             "StammFilterAction",
                             "StammKStelleAction",
                             "StammTextbausteinAction",
                             "StammMWSTAction",
                             "-",
                             "StammVoreinstellungAction",
                             "AnsichtNotizAction"};

} // namespace

std::span<const AktionsEintrag> Aktionstabelle() {
    return kAktionen;
}

std::span<const char* const> Designnamen() {
    return kDesigns;
}

TAktionen::TAktionen(QWidget* fenster) {
    for (const AktionsEintrag& e : kAktionen) {
        auto* a = new QAction(Symbol(e.bild), QString::fromUtf8(e.text), fenster);
        a->setObjectName(QString::fromLatin1(e.name));
        a->setShortcut(QKeySequence(QString::fromLatin1(e.kuerzel)));
        a->setProperty("kategorie", QString::fromUtf8(e.kategorie));
        a->setStatusTip(QString::fromUtf8(e.hinweis));
        // A tool-bar button shows its caption as tool tip; without the accelerator marks.
        a->setToolTip(QString::fromUtf8(e.text).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
        fenster->addAction(a);
        aktionen_.insert(a->objectName(), a);
    }
    for (const char* name : kUmschalter)
        (*this)[name]->setCheckable(true);
    // Redo has a second key, the one most programs on this desktop use.
    (*this)["BearbeitenWiederholenAction"]->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});

    designs_ = new QActionGroup(fenster);
    designs_->setExclusive(true);
    for (std::size_t nr = 0; nr < kDesigns.size(); ++nr) {
        auto* a = designs_->addAction(QString::fromUtf8(kDesigns[nr]));
        a->setObjectName(QStringLiteral("AnsichtDesign%1Action").arg(nr));
        a->setCheckable(true);
        a->setData(static_cast<int>(nr));
    }
}

QAction* TAktionen::operator[](const char* name) const {
    QAction* a = aktionen_.value(QString::fromLatin1(name), nullptr);
    if (!a) {
        // A misspelt name in one of our own tables: fail at once rather than leave a dead command.
        std::fprintf(stderr, "kontorix: unbekannte Aktion %s\n", name);
        std::abort();
    }
    return a;
}

void TAktionen::Freigeben(bool dateiOffen, bool schreibgeschuetzt, bool mwst) {
    for (const AktionsEintrag& e : kAktionen) {
        QAction* a = (*this)[e.name];
        switch (e.bindung) {
        case Bindung::Immer:
            a->setEnabled(true);
            break;
        case Bindung::Datei:
            a->setEnabled(dateiOffen);
            break;
        case Bindung::Schreiben:
            a->setEnabled(dateiOffen && !schreibgeschuetzt);
            break;
        case Bindung::Mwst:
            a->setEnabled(dateiOffen && mwst);
            a->setVisible(dateiOffen && mwst);
            break;
        }
    }
}

void TAktionen::MenuesAufbauen(QMenuBar* leiste, const QString& versionstext) {
    auto fuellen = [this](QMenu* menu, const Namen& namen) {
        for (const char* name : namen) {
            if (name[0] == '-')
                menu->addSeparator();
            else
                menu->addAction((*this)[name]);
        }
    };
    auto neu = [leiste](const char* objektname, const char* titel) {
        QMenu* m = leiste->addMenu(QString::fromUtf8(titel));
        m->setObjectName(QString::fromLatin1(objektname));
        return m;
    };
    fuellen(neu("DateiMenu", "&Datei"), kMenuDatei);
    fuellen(neu("BearbeitenMenu", "&Bearbeiten"), kMenuBearbeiten);
    fuellen(neu("StammdatenMenu", "&Stammdaten"), kMenuStamm);
    fuellen(neu("BuchenMenu", "&Buchen"), kMenuBuchen);
    fuellen(neu("AuswertungMenu", "&Auswertung"), kMenuAusw);

    QMenu* ansicht = neu("AnsichtMenu", "A&nsicht");
    fuellen(ansicht, kMenuAnsicht);
    ansicht->addSeparator();
    QMenu* design = ansicht->addMenu(QStringLiteral("&Design"));
    design->setObjectName(QStringLiteral("DesignMenu"));
    design->addActions(designs_->actions());
    ansicht->addSeparator();
    ansicht->addAction((*this)["AnsichtEinstellungenAction"]);

    fuellen(neu("HilfeMenu", "&Hilfe"), kMenuHilfe);

    // The version sits at the right end as a disabled menu entry of its own.
    auto* rechts = new QMenuBar(leiste);
    rechts->setObjectName(QStringLiteral("VersionMenuBar"));
    QAction* version = rechts->addAction(versionstext);
    version->setObjectName(QStringLiteral("VersionAction"));
    version->setEnabled(false);
    leiste->setCornerWidget(rechts, Qt::TopRightCorner);
}

void TAktionen::SymbolleisteAufbauen(QToolBar* leiste) const {
    for (const char* name : kSymbolleiste) {
        if (name[0] == '-')
            leiste->addSeparator();
        else
            leiste->addAction((*this)[name]);
    }
}

void TAktionen::DesignAnzeigen(int nr) {
    for (QAction* a : designs_->actions())
        a->setChecked(a->data().toInt() == nr);
}

} // namespace kontorix::gui

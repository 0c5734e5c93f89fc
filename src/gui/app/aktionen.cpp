/*
 * Builds the main window's commands as QActions: a fixed table of commands plus the command of
 * every registered data window, each created once as a child of the window and kept by object
 * name. Place numbers in the table decide menu and tool-bar order, with a separator wherever the
 * hundreds digit changes, and a binding decides when a command is enabled. The five colour schemes
 * form a separate exclusive group that lives outside the name lookup. The constructor must run
 * before the menus, the tool bar or the design ticks are built, since it creates every action and
 * the scheme group they use.
 */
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
#include <cstring>
#include <iterator>
#include <utility>

namespace kontorix::gui {

namespace {

using B = Bindung;

// Places in menu and tool bar: a new hundred is a new group behind a separator.
constexpr Befehl kAktionen[] = {
    {"DateiNewAction", "&Neu...", "Ctrl+N", "Datei", B::Immer, Bild::Neu, "Neue Datei anlegen", 101, 101},
    {"DateiOpenAction", "&Öffnen...", "Ctrl+O", "Datei", B::Immer, Bild::Oeffnen, "Vorhandene Datei öffnen",
     102, 102},
    {"DateiSaveAction", "&Speichern", "Ctrl+S", "Datei", B::Schreiben, Bild::Speichern, "Datei speichern",
     103, 103},
    {"DateiSaveAsAction", "Speichern &unter...", "", "Datei", B::Schreiben, Bild::Keins,
     "Datei unter einem neuen Namen speichern", 104},
    {"DateiCLoseAction", "Sch&ließen", "Ctrl+F4", "Datei", B::Datei, Bild::Keins, "Datei schließen", 105},
    {"DateiAbschlussAction", "&Abschluß und Neuanfang...", "", "Datei", B::Schreiben, Bild::Keins,
     "Jahresabschluss und neue Datei für den nächsten Zeitraum", 201},
    {"DateiSicherKopieAction", "Sicherheits&kopie anlegen...", "", "Datei", B::Schreiben, Bild::Keins,
     "Sicherheitskopie der Datei anlegen", 202},
    {"DateiSicherungAction", "Sicherung &wiederherstellen...", "", "Datei", B::Datei, Bild::Keins,
     "Eine der Sicherungen, die vor jedem Speichern angelegt werden, als neue Datei öffnen", 203},
    {"DateiVerschluesselnAction", "Datei &verschlüsseln...", "", "Datei", B::Schreiben, Bild::Keins,
     "Die Datei mit einem Kennwort verschlüsseln oder die Verschlüsselung aufheben", 204},
    {"DateiExportAction", "&Exportieren...", "", "Datei", B::Schreiben, Bild::Keins,
     "Buchungen in eine Textdatei exportieren", 301},
    {"DateiImportAction", "&Importieren...", "", "Datei", B::Schreiben, Bild::Keins,
     "Buchungen aus einer Textdatei importieren", 302},
    {"DateiDruckerAction", "Drucker &einrichten...", "", "Datei", B::Datei, Bild::Keins,
     "Drucker auswählen und einrichten", 401},
    {"DateiBeendenAction", "&Beenden", "Alt+F4", "Datei", B::Immer, Bild::Beenden, "Programm beenden", 501},

    {"BearbeitenRueckgaengigAction", "&Rückgängig", "Ctrl+Z", "Bearbeiten", B::Schreiben, Bild::Rueckgaengig,
     "Letzte Änderung zurücknehmen", 101, 201},
    {"BearbeitenWiederholenAction", "&Wiederholen", "Ctrl+Y", "Bearbeiten", B::Schreiben, Bild::Wiederholen,
     "Zurückgenommene Änderung wiederholen", 102, 202},

    {"StammVoreinstellungAction", "&Voreinstellungen...", "", "Stammdaten", B::Schreiben,
     Bild::Voreinstellungen, "Voreinstellungen der Datei bearbeiten", 201, 601},

    {"BuchenNeueBuchgAction", "Neue Buchung...", "F5", "Buchen", B::Datei, Bild::NeueBuchung,
     "Neue Buchung erfassen", 201},
    {"BuchenNeuVonVorlageAction", "Buchung von Vorlage...", "F6", "Buchen", B::Datei, Bild::Keins,
     "Neue Buchung aus einer Vorlage erfassen", 202},
    {"BuchenNeueTerminBuchgAction", "Neue Terminbuchung...", "F7", "Buchen", B::Datei, Bild::Keins,
     "Neue Terminbuchung erfassen", 203},

    {"AuswKontostandAction", "&Kontostände", "", "Auswertung", B::Datei, Bild::Keins, "Kontostände anzeigen"},
    {"AuswUebersichtAction", "&Übersichten", "", "Auswertung", B::Datei, Bild::Keins,
     "Buchungsübersichten anzeigen"},
    {"AuswRubrikauswAction", "", "", "Auswertung", B::Datei, Bild::Keins, ""},
    {"BuchenAllgemeinAction", "", "", "", B::Datei, Bild::Keins, ""},
    {"AuswAllgemeinAction", "", "Ctrl+A", "", B::Datei, Bild::Keins, ""},
    {"StammAllgemeinAction", "", "", "", B::Datei, Bild::Keins, ""},

    {"AnsichtKontostandAction", "&Kontostände...", "", "Ansicht", B::Datei, Bild::Keins,
     "Aktuelle Kontostände in einem eigenen Fenster", 101},
    {"AnsichtRechnerAction", "&Rechner", "Ctrl+R", "Ansicht", B::Immer, Bild::Rechner,
     "Taschenrechner öffnen", 102},
    {"AnsichtNotizAction", "Notizen...", "Ctrl+Shift+N", "Ansicht", B::Immer, Bild::Notizen,
     "Notizen anzeigen", 103, 602},
    {"AnsichtSymbolAction", "S&ymbolleiste", "", "Ansicht", B::Immer, Bild::Keins,
     "Symbolleiste ein- oder ausblenden", 201},
    {"AnsichtStatusAction", "&Statuszeile", "", "Ansicht", B::Immer, Bild::Keins,
     "Statuszeile ein- oder ausblenden", 202},
    {"AnsichtOrdnerAction", "Ordnerliste", "", "Ansicht", B::Datei, Bild::Keins,
     "Navigationsleiste ein- oder ausblenden", 203},
    // Behind the "Design" submenu at the end of its menu.
    {"AnsichtEinstellungenAction", "&Optionen...", "", "Ansicht", B::Immer, Bild::Keins,
     "Programmeinstellungen bearbeiten"},

    {"HilfeIndexAction", "&Index...", "F1", "Hilfe", B::Immer, Bild::Hilfe, "Hilfe anzeigen", 101},
    {"HilfeInfoAction", "&Info...", "", "Hilfe", B::Immer, Bild::Info, "Informationen über das Programm",
     201},
};

// The index of a name is its scheme number: the menu entry built from it carries that index as its
// data, and DesignAnzeigen compares against it.
constexpr std::array<const char*, 5> kDesigns = {"Herbststimmung", "Morgenrot", "Naturgrün", "Nachtblau",
                                                 "Grau"};

// The three show/hide switches of the Ansicht menu; they are made checkable after creation.
constexpr std::array kUmschalter = {"AnsichtSymbolAction", "AnsichtStatusAction", "AnsichtOrdnerAction"};

} // namespace

// Only the fixed table; the registered windows' commands are added per instance in the
// constructor.
std::span<const Befehl> Aktionstabelle() {
    return kAktionen;
}

std::span<const char* const> Designnamen() {
    return kDesigns;
}

TAktionen::TAktionen(QWidget* fenster, const Fensterregister& register_)
    : befehle_(std::begin(kAktionen), std::end(kAktionen)) {
    // Appended behind the table, so Folge places them in menus and tool bar and Freigeben enables
    // them like any other command.
    for (const Fensterbeschreibung* b : register_.Alle())
        befehle_.push_back(b->befehl);
    for (const Befehl& e : befehle_) {
        // Every action is parented to the window, so Qt deletes it with the window and the class
        // never deletes one itself.
        auto* a = new QAction(Symbol(e.bild), QString::fromUtf8(e.text), fenster);
        a->setObjectName(QString::fromLatin1(e.name));
        // An empty shortcut string gives an empty key sequence, meaning the action has no key.
        a->setShortcut(QKeySequence(QString::fromLatin1(e.kuerzel)));
        a->setProperty("kategorie", QString::fromUtf8(e.kategorie));
        a->setStatusTip(QString::fromUtf8(e.hinweis));
        // A tool-bar button shows its caption as tool tip; without the accelerator marks.
        a->setToolTip(QString::fromUtf8(e.text).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
        fenster->addAction(a);
        // The hash is keyed by the Latin-1 object name, which is what operator[] and Suchen look
        // up.
        aktionen_.insert(a->objectName(), a);
    }
    for (const char* name : kUmschalter)
        (*this)[name]->setCheckable(true);
    // Redo has a second key, the one most programs on this desktop use.
    (*this)["BearbeitenWiederholenAction"]->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});

    // Scheme actions are not added to aktionen_ or befehle_, so operator[] cannot find them and
    // Freigeben never changes their state.
    designs_ = new QActionGroup(fenster);
    designs_->setExclusive(true);
    for (std::size_t nr = 0; nr < kDesigns.size(); ++nr) {
        auto* a = designs_->addAction(QString::fromUtf8(kDesigns[nr]));
        a->setObjectName(QStringLiteral("AnsichtDesign%1Action").arg(nr));
        a->setCheckable(true);
        // The stored number is what DesignAnzeigen matches and what a trigger handler reads back
        // through data().
        a->setData(static_cast<int>(nr));
    }
}

QAction* TAktionen::operator[](const char* name) const {
    // Suchen returns nullptr for an unknown name; this lookup instead treats it as a programming
    // error.
    QAction* a = aktionen_.value(QString::fromLatin1(name), nullptr);
    if (!a) {
        // A misspelt name in one of our own tables: fail at once rather than leave a dead command.
        std::fprintf(stderr, "kontorix: unbekannte Aktion %s\n", name);
        std::abort();
    }
    return a;
}

// Called on every state change of the main window; it walks all commands, table and registered
// ones alike.
void TAktionen::Freigeben(bool dateiOffen, bool schreibgeschuetzt, bool mwst) {
    for (const Befehl& e : befehle_) {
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
        // Unlike the other bindings, this one also hides the action, so the entry disappears from
        // menus and tool bar. For example, with a file open, read-only and VAT active: Immer and
        // Datei are enabled, Schreiben is disabled, and Mwst is enabled and visible.
        case Bindung::Mwst:
            a->setEnabled(dateiOffen && mwst);
            a->setVisible(dateiOffen && mwst);
            break;
        }
    }
}

std::vector<const char*> TAktionen::Folge(const char* kategorie) const {
    std::vector<std::pair<int, const char*>> plaetze;
    for (const Befehl& e : befehle_) {
        // A category selects the menu place; nullptr selects the tool-bar place across all
        // categories. A place of 0 or less leaves the command out.
        const int platz = kategorie ? e.menueplatz : e.leistenplatz;
        if (platz > 0 && (!kategorie || std::strcmp(e.kategorie, kategorie) == 0))
            plaetze.emplace_back(platz, e.name);
    }
    // A stable sort keeps table order for equal places, with table entries ahead of the registered
    // windows' commands.
    std::stable_sort(plaetze.begin(), plaetze.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const char*> folge;
    for (std::size_t i = 0; i < plaetze.size(); ++i) {
        // Groups are hundreds. The tool-bar places 101, 102, 103, 201, 202, 601 and 602 give three
        // groups with two "-" between them; the jump from 2 to 6 still yields a single separator.
        if (i > 0 && plaetze[i].first / 100 != plaetze[i - 1].first / 100) folge.push_back("-");
        folge.push_back(plaetze[i].second);
    }
    return folge;
}

void TAktionen::MenuesAufbauen(QMenuBar* leiste, const QString& versionstext) {
    auto fuellen = [this](QMenu* menu, const char* kategorie) {
        for (const char* name : Folge(kategorie)) {
            // "-" is the group marker from Folge; no command name starts with a dash.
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
    // Each category string must match the table's kategorie exactly, or the menu stays empty.
    fuellen(neu("DateiMenu", "&Datei"), "Datei");
    fuellen(neu("BearbeitenMenu", "&Bearbeiten"), "Bearbeiten");
    fuellen(neu("StammdatenMenu", "&Stammdaten"), "Stammdaten");
    fuellen(neu("BuchenMenu", "&Buchen"), "Buchen");
    fuellen(neu("AuswertungMenu", "&Auswertung"), "Auswertung");

    QMenu* ansicht = neu("AnsichtMenu", "A&nsicht");
    fuellen(ansicht, "Ansicht");
    ansicht->addSeparator();
    QMenu* design = ansicht->addMenu(QStringLiteral("&Design"));
    design->setObjectName(QStringLiteral("DesignMenu"));
    design->addActions(designs_->actions());
    ansicht->addSeparator();
    // The options command has no menu place, so fuellen skips it; it is added here by name, behind
    // the Design submenu.
    ansicht->addAction((*this)["AnsichtEinstellungenAction"]);

    fuellen(neu("HilfeMenu", "&Hilfe"), "Hilfe");

    // The version sits at the right end as a disabled menu entry of its own.
    auto* rechts = new QMenuBar(leiste);
    rechts->setObjectName(QStringLiteral("VersionMenuBar"));
    QAction* version = rechts->addAction(versionstext);
    version->setObjectName(QStringLiteral("VersionAction"));
    version->setEnabled(false);
    leiste->setCornerWidget(rechts, Qt::TopRightCorner);
}

void TAktionen::SymbolleisteAufbauen(QToolBar* leiste) const {
    // Same grouping as the menus, but by tool-bar place across every category.
    for (const char* name : Folge(nullptr)) {
        if (name[0] == '-')
            leiste->addSeparator();
        else
            leiste->addAction((*this)[name]);
    }
}

void TAktionen::DesignAnzeigen(int nr) {
    // setChecked does not emit QAction::triggered, so ticking here does not run a handler
    // connected to the group's triggered signal.
    for (QAction* a : designs_->actions())
        a->setChecked(a->data().toInt() == nr);
}

} // namespace kontorix::gui

/*
 * Maps each tool-bar picture to an icon. A few come from the current application style; the rest,
 * and the program icon, come from SVG files in the built-in resource. The resource is registered
 * once, when the first file icon is asked for.
 */
#include "gui/shell/symbole.h"

#include <QApplication>
#include <QStyle>

// The pictures are SVG files built into the program (share/symbole/*.svg and the program icon);
// Qt's SVG icon engine renders them sharp at every size the tool bar or the desktop asks for.
static void SymbolRessourceLaden() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this function at global
    // scope.
    Q_INIT_RESOURCE(kontorix_symbole);
}

namespace kontorix::gui {

namespace {

// Returns the icon for ":/symbole/<name>.svg". The function-local static runs the registration
// once, on the first call, and C++ completes that initialisation once even with concurrent
// callers.
QIcon Datei(const char* name) {
    // A static library keeps its resources only when someone asks for them.
    static const bool geladen = (SymbolRessourceLaden(), true);
    (void)geladen;
    return QIcon(QStringLiteral(":/symbole/") + QString::fromLatin1(name) + QStringLiteral(".svg"));
}

// Needs an existing QApplication, since it asks the application's current style.
QIcon Stil(QStyle::StandardPixmap art) {
    return QApplication::style()->standardIcon(art);
}

} // namespace

// Comes from the same resource as the tool-bar pictures.
QIcon ProgrammSymbol() {
    return Datei("de.kontorix.Kontorix");
}

// Bild::Keins gives a null icon; the return after the switch covers values outside the enum.
QIcon Symbol(Bild bild) {
    switch (bild) {
    case Bild::Keins:
        return {};
    case Bild::Neu:
        return Stil(QStyle::SP_FileIcon);
    case Bild::Oeffnen:
        return Stil(QStyle::SP_DialogOpenButton);
    case Bild::Speichern:
        return Stil(QStyle::SP_DialogSaveButton);
    case Bild::Hilfe:
        return Stil(QStyle::SP_DialogHelpButton);
    case Bild::Info:
        return Stil(QStyle::SP_MessageBoxInformation);
    case Bild::Beenden:
        return Stil(QStyle::SP_DialogCloseButton);
    case Bild::Liste:
        return Datei("liste");
    case Bild::Rueckgaengig:
        return Datei("rueckgaengig");
    case Bild::Wiederholen:
        return Datei("wiederholen");
    case Bild::Faellig:
        return Datei("faellig");
    case Bild::Suchen:
        return Datei("suchen");
    case Bild::Termin:
        return Datei("termin");
    case Bild::Regelmaessig:
        return Datei("regelmaessig");
    case Bild::NeueBuchung:
        return Datei("neue-buchung");
    case Bild::Einnahmen:
        return Datei("einnahmen");
    case Bild::Kontostand:
        return Datei("kontostand");
    case Bild::Entwicklung:
        return Datei("entwicklung");
    case Bild::WasWaereWenn:
        return Datei("was-waere-wenn");
    case Bild::Uebersicht:
        return Datei("uebersicht");
    case Bild::Kontenblatt:
        return Datei("kontenblatt");
    case Bild::Rubrikenblatt:
        return Datei("rubrikenblatt");
    case Bild::Kostenstellenblatt:
        return Datei("kostenstellenblatt");
    case Bild::RubrikKonto:
        return Datei("rubrik-konto");
    case Bild::RubrikZeit:
        return Datei("rubrik-zeit");
    case Bild::RubrikKostenstelle:
        return Datei("rubrik-kostenstelle");
    case Bild::Kontenplan:
        return Datei("kontenplan");
    case Bild::Vorlagen:
        return Datei("vorlagen");
    case Bild::Filter:
        return Datei("filter");
    case Bild::Kostenstellen:
        return Datei("kostenstellen");
    case Bild::Textbausteine:
        return Datei("textbausteine");
    case Bild::Mehrwertsteuer:
        return Datei("mehrwertsteuer");
    case Bild::Voreinstellungen:
        return Datei("voreinstellungen");
    case Bild::Notizen:
        return Datei("notizen");
    case Bild::Rechner:
        return Datei("rechner");
    case Bild::Web:
        return Datei("web");
    }
    return {};
}

} // namespace kontorix::gui

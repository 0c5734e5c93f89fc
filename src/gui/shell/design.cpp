/*
 * Holds the single scheme record that every window shares. It is built from scheme 0 on first use
 * and refilled in place by FarbschemaSetzen, so references from AktuellesFarbschema see every
 * later change. DialogFarbenAnwenden turns a scheme's dialog group into a palette on the dialog
 * itself. It then gives the dialog's tab sheets and group boxes a copy whose window colour is the
 * panel colour.
 */
#include "gui/shell/design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace kontorix::gui {

namespace {

Farbschema& Aktuell() {
    // The list colour filled here is thrown away; callers that need it go through
    // FarbschemaSetzen.
    static Farbschema schema = [] {
        Farbschema s;
        std::int32_t liste = 0;
        kontorix::FarbschemaSetzen(0, s, liste);
        return s;
    }();
    return schema;
}

} // namespace

const Farbschema& AktuellesFarbschema() {
    return Aktuell();
}

bool FarbschemaSetzen(int nr, std::int32_t& listenfarbe) {
    return kontorix::FarbschemaSetzen(nr, Aktuell(), listenfarbe);
}

QColor Dialogtextfarbe(const Farbschema& s) {
    // With systemtext set, the style's standard window-text colour is used and s.dialog.text is
    // ignored.
    if (s.dialog.systemtext) return QApplication::style()->standardPalette().color(QPalette::WindowText);
    return QFarbe(s.dialog.text);
}

void DialogFarbenAnwenden(QWidget* dialog, const Farbschema& s) {
    const QColor hintergrund = QFarbe(s.dialog.hintergrund);
    const QColor panel = QFarbe(s.dialog.panel);
    const QColor text = Dialogtextfarbe(s);

    // Starting from the application palette keeps the roles not set here, such as Base for edit
    // fields and lists.
    QPalette p = QApplication::palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, hintergrund);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Button, panel);
        p.setColor(g, QPalette::ButtonText, text);
    }
    p.setColor(QPalette::Disabled, QPalette::Window, hintergrund);
    p.setColor(QPalette::Disabled, QPalette::Button, panel);
    // A disabled caption halfway between text and face: readable as "off" on every scheme, where
    // the style's grey vanishes on the blue and grey faces.
    const QColor aus((text.red() + panel.red()) / 2, (text.green() + panel.green()) / 2,
                     (text.blue() + panel.blue()) / 2);
    // Each channel is the mean of text and panel: black text on a (200, 200, 200) face gives (100,
    // 100, 100).
    p.setColor(QPalette::Disabled, QPalette::ButtonText, aus);
    p.setColor(QPalette::Disabled, QPalette::WindowText, aus);
    dialog->setPalette(p);
    dialog->setAutoFillBackground(true);

    QPalette flaeche = p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        flaeche.setColor(g, QPalette::Window, panel);
    for (auto* reiter : dialog->findChildren<QTabWidget*>()) {
        for (int i = 0; i < reiter->count(); ++i) {
            QWidget* blatt = reiter->widget(i);
            blatt->setPalette(flaeche);
            blatt->setAutoFillBackground(true);
        }
    }
    for (auto* gruppe : dialog->findChildren<QGroupBox*>()) {
        // A group box inside a tab sheet already stands on the panel colour.
        if (gruppe->parentWidget() && gruppe->parentWidget()->autoFillBackground() &&
            gruppe->parentWidget()->palette().color(QPalette::Window) == panel)
            continue;
        gruppe->setPalette(flaeche);
        gruppe->setAutoFillBackground(true);
    }
}

} // namespace kontorix::gui

/*
 * Makes the buttons that the master-data windows share, with object names and minimum sizes, and
 * applies a colour scheme's page colours through palettes. SeitenFarbenAnwenden colours the window
 * and then gives every list a copy of that palette with white base, black text and the page's
 * selection colour. StammFarbenAnwenden is its case for the Stammdaten page with one list.
 * StatuszeileFaerben puts a footer line on the page's light colour.
 */
#include "gui/masterdata/stammfarben.h"

#include "data/datenspeicher.h"
#include "gui/shell/design.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>

namespace kontorix::gui {

QPushButton* StammKnopf(const char* text, const char* name) {
    // The visible text is read as UTF-8 because it may hold umlauts and an & mnemonic. The object
    // name is read as Latin-1.
    auto* k = new QPushButton(QString::fromUtf8(text));
    k->setObjectName(QString::fromLatin1(name));
    k->setMinimumWidth(110);
    return k;
}

QPushButton* ListenKnopf(const char* text, const char* name) {
    QPushButton* k = StammKnopf(text, name);
    k->setAutoDefault(false);
    return k;
}

QPushButton* ListenKnopf(const char* text, const char* name, QObject* ziel, std::function<void()> aktion) {
    QPushButton* k = ListenKnopf(text, name);
    QObject::connect(k, &QPushButton::clicked, ziel, std::move(aktion));
    return k;
}

QToolButton* PfeilKnopf(Qt::ArrowType richtung, const char* name) {
    auto* k = new QToolButton;
    k->setArrowType(richtung);
    k->setObjectName(QString::fromLatin1(name));
    // UpArrow gets "Nach oben"; any other direction gets "Nach unten".
    k->setToolTip(richtung == Qt::UpArrow ? QStringLiteral("Nach oben") : QStringLiteral("Nach unten"));
    k->setMinimumSize(40, 26);
    return k;
}

void StatuszeileFaerben(QWidget* zeile, const Farbschema& s) {
    QPalette p = zeile->palette();
    // All three colour groups get the same values, so a disabled footer looks the same as an
    // active one.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, QFarbe(s.Seite(Seitengruppe::Stammdaten).hell));
        p.setColor(g, QPalette::WindowText, QColor(Qt::black));
    }
    zeile->setPalette(p);
    // Without autoFillBackground the widget does not paint the palette's Window colour.
    zeile->setAutoFillBackground(true);
    zeile->setContentsMargins(6, 3, 6, 3);
}

void StammFarbenAnwenden(QWidget* fenster, QAbstractItemView* liste, const Farbschema& s,
                         const Datenspeicher& dm) {
    SeitenFarbenAnwenden(fenster, Seitengruppe::Stammdaten, {liste}, s, dm);
}

void SeitenFarbenAnwenden(QWidget* fenster, Seitengruppe seite,
                          std::initializer_list<QAbstractItemView*> listen, const Farbschema& s,
                          const Datenspeicher& dm) {
    const Seitenfarben& f = s.Seite(seite);
    // Starting from the application palette rather than the window's own means a second call with
    // another scheme keeps nothing from the first.
    QPalette p = QApplication::palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, QFarbe(f.seite));
        p.setColor(g, QPalette::Button, QFarbe(f.hell));
    }
    // Disabled text keeps the application palette's colour; only Active and Inactive get the
    // dialog text colour.
    p.setColor(QPalette::Active, QPalette::WindowText, Dialogtextfarbe(s));
    p.setColor(QPalette::Inactive, QPalette::WindowText, Dialogtextfarbe(s));
    fenster->setPalette(p);
    fenster->setAutoFillBackground(true);

    QPalette l = p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        l.setColor(g, QPalette::Base, QColor(Qt::white));
        // The configured list colour becomes AlternateBase, the colour of alternate rows.
        l.setColor(g, QPalette::AlternateBase, QFarbe(FarbeAusEinstellung(dm.einstellungen.farbeliste)));
        l.setColor(g, QPalette::Text, QColor(Qt::black));
    }
    // The selected row in the page's dark colour, the same with and without focus: the style's
    // own highlight can come close to a scheme's striped rows.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        l.setColor(g, QPalette::Highlight, QFarbe(Auswahlfarbe(s, seite)));
        l.setColor(g, QPalette::HighlightedText, QColor(Qt::white));
    }
    for (QAbstractItemView* liste : listen)
        liste->setPalette(l);
}

} // namespace kontorix::gui

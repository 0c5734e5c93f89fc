/*
 * Builds a frameless start picture that stays on top, showing the program symbol, the name, a
 * version line and a progress bar, centred on the primary screen. The progress bar is its only
 * state, and Fortschritt moves it.
 */
#include "gui/app/startbild.h"

#include "gui/shell/symbole.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#ifndef KONTORIX_VERSION
// Used when the build defines no version; the text is joined into the label's string at compile
// time.
#define KONTORIX_VERSION "5.9"
#endif

namespace kontorix::gui {

TStartbild::TStartbild(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Startbild"));
    // Showing the picture does not take the focus away from other windows.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::StyledPanel);
    rahmen->setAutoFillBackground(true);
    QPalette farben = rahmen->palette();
    farben.setColor(QPalette::Window, QColor(0xf7, 0xf9, 0xfb));
    rahmen->setPalette(farben);

    auto* bild = new QLabel(rahmen);
    // The pixmap is made at the screen's device pixel ratio, so the symbol stays sharp on
    // high-density screens.
    bild->setPixmap(ProgrammSymbol().pixmap(QSize(64, 64), devicePixelRatioF()));

    auto* titel = new QLabel(QStringLiteral("Kontorix"), rahmen);
    QFont gross = titel->font();
    gross.setPointSizeF(gross.pointSizeF() * 2.2);
    gross.setBold(true);
    titel->setFont(gross);
    titel->setStyleSheet(QStringLiteral("color: #1d4f72;"));

    auto* version = new QLabel(QStringLiteral("Version " KONTORIX_VERSION), rahmen);
    version->setObjectName(QStringLiteral("Version"));

    fortschritt_ = new QProgressBar(rahmen);
    fortschritt_->setObjectName(QStringLiteral("Fortschritt"));
    fortschritt_->setRange(0, 100);
    fortschritt_->setValue(0);
    fortschritt_->setTextVisible(false);
    fortschritt_->setFixedHeight(10);

    auto* texte = new QVBoxLayout;
    texte->addStretch(1);
    texte->addWidget(titel);
    texte->addWidget(version);
    texte->addStretch(1);

    auto* oben = new QHBoxLayout;
    oben->setSpacing(18);
    oben->addWidget(bild, 0, Qt::AlignVCenter);
    oben->addLayout(texte, 1);

    auto* innen = new QVBoxLayout(rahmen);
    innen->setContentsMargins(24, 22, 24, 20);
    innen->setSpacing(16);
    innen->addLayout(oben);
    innen->addWidget(fortschritt_);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rahmen);

    // The size is fixed before centring, because rect().center() depends on it; with no primary
    // screen the picture keeps its default position.
    setFixedSize(380, 170);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TStartbild::Fortschritt(int prozent) {
    fortschritt_->setValue(prozent);
    // repaint() paints at once instead of queueing a paint like update(), so progress shows even
    // while startup work keeps the event loop busy. QProgressBar ignores values outside 0..100.
    repaint();
}

} // namespace kontorix::gui

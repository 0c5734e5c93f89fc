/*
 * Builds the calculator tool window that stays on top: a display with a collapse arrow above a
 * grid of keys, one for each entry of kTasten, plus a close button. Button clicks and keyboard
 * input both end in Taste, which passes one character to the core Rechner, shows its display and
 * copies its clipboard text when there is one. The collapsed state, position and size are read
 * from the ini section "Rechner" in the constructor and written back in closeEvent. All sizes
 * scale with the screen's logical DPI, so a stored height only counts when it was taken at the
 * same scale.
 */
#include "gui/bookings/rechnerfenster.h"

#include "data/inidatei.h"
#include "gui/bookings/rechnerpanel.h"
#include "gui/shell/fensterlage.h"
#include "gui/shell/texte.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kontorix::gui {
namespace {

// Ini section that holds the window's x, y, width and height.
constexpr const char* kAbschnitt = "Rechner";

// One key of the grid: its label, the character it sends to Taste, and its row and column.
struct Knopfangabe {
    const char* text;
    char zeichen;
    int zeile, spalte;
};
// The minus key is labelled "--" so that it reads as a key, not as a stray dash.
constexpr Knopfangabe kTasten[] = {
    {"C", 'C', 0, 0},        {"\xE2\x86\x90", '\b', 0, 1},
    {"\xC2\xB1", '#', 0, 2}, {"/", '/', 0, 3},
    {"7", '7', 1, 0},        {"8", '8', 1, 1},
    {"9", '9', 1, 2},        {"*", '*', 1, 3},
    {"4", '4', 2, 0},        {"5", '5', 2, 1},
    {"6", '6', 2, 2},        {"--", '-', 2, 3},
    {"1", '1', 3, 0},        {"2", '2', 3, 1},
    {"3", '3', 3, 2},        {"+", '+', 3, 3},
    {"0", '0', 4, 0},        {",", ',', 4, 1},
    {"=", '=', 4, 2},
};

} // namespace

// Qt::Tool with the stay-on-top hint keeps the window above its parent. WA_DeleteOnClose deletes
// the widget once it is closed, so closeEvent is the last point at which its geometry can be
// saved.
RechnerWerkzeugfenster::RechnerWerkzeugfenster(QWidget* parent, IniDatei* ini)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ini_(ini) {
    setObjectName(QStringLiteral("RechnerDlg"));
    setWindowTitle(QStringLiteral("Rechner"));
    setAttribute(Qt::WA_DeleteOnClose);

    anzeige_ = RechnerAnzeigeErzeugen();
    anzeige_->setMinimumWidth(10);
    // The ignored horizontal policy lets a long number be cut off instead of widening the
    // fixed-width window.
    anzeige_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    pfeil_ = new QToolButton;
    pfeil_->setObjectName(QStringLiteral("RechnerPfeil"));
    pfeil_->setArrowType(Qt::UpArrow);
    pfeil_->setToolTip(QStringLiteral("Rechnerfenster verkleinern/ vergrößern"));
    pfeil_->setFocusPolicy(Qt::NoFocus);
    connect(pfeil_, &QToolButton::clicked, this, &RechnerWerkzeugfenster::Umschalten);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(3);
    kopf->addWidget(anzeige_, 1);
    kopf->addWidget(pfeil_);

    tasten_ = new QWidget;
    auto* gitter = new QGridLayout(tasten_);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setSpacing(3);
    for (const Knopfangabe& t : kTasten) {
        auto* b = new QPushButton(QString::fromUtf8(t.text));
        // The name carries the character's code, for example "RechnerTaste_55" for '7'. Knopf
        // finds the buttons by this name.
        b->setObjectName(QStringLiteral("RechnerTaste_%1").arg(static_cast<int>(t.zeichen)));
        b->setMinimumSize(20, 20);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        b->setAutoDefault(false);
        // Only "=" can take the keyboard focus; every other key has NoFocus, so clicking it does
        // not move the focus away.
        if (t.zeichen == '=')
            gleich_ = b;
        else
            b->setFocusPolicy(Qt::NoFocus);
        const char z = t.zeichen;
        connect(b, &QPushButton::clicked, this, [this, z] {
            // Each click hands the focus back to "=", as showEvent and window activation also do,
            // before the key is processed.
            gleich_->setFocus(Qt::OtherFocusReason);
            Taste(z);
        });
        gitter->addWidget(b, t.zeile, t.spalte);
    }
    // The picture button: Esc on the mouse.
    auto* zu = new QPushButton;
    zu->setObjectName(QStringLiteral("RechnerSchliessen"));
    zu->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    zu->setToolTip(QStringLiteral("Rechner schließen (Esc)"));
    zu->setFocusPolicy(Qt::NoFocus);
    zu->setMinimumSize(20, 20);
    zu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    connect(zu, &QPushButton::clicked, this, &QWidget::close);
    // The close button fills the grid cell beside "=" that kTasten leaves free.
    gitter->addWidget(zu, 4, 3);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(4);
    spalte->addLayout(kopf);
    spalte->addWidget(tasten_, 1);

    // The width is fixed to the scaled expanded width. The height set here is replaced by Anpassen
    // at the end of the constructor.
    const QSize groesse = Ausgeklappt();
    setFixedWidth(groesse.width());
    resize(groesse);
    if (ini_) {
        const int breite = ini_->LeseGanz(kAbschnitt, "Breite", groesse.width());
        int hoehe = ini_->LeseGanz(kAbschnitt, "Hoehe", groesse.height());
        // Stored on a screen of another scale: start again from this screen's size.
        if (breite != groesse.width()) hoehe = groesse.height();
        // At scale 1.0: a stored Breite of 170 and Hoehe of 55 give 55 <= 55, so the window starts
        // collapsed. A stored Breite of 255, taken at scale 1.5, discards the stored height, so
        // the window starts expanded.
        eingeklappt_ = hoehe <= EingeklapptHoehe();
    }
    std::optional<QPoint> gespeichert;
    // The position is only restored when an "x" entry exists. Otherwise nullopt leaves the
    // placement to WerkzeugfensterPlatzieren.
    if (ini_ && ini_->Wert(kAbschnitt, "x"))
        gespeichert = QPoint(ini_->LeseGanz(kAbschnitt, "x", 5), ini_->LeseGanz(kAbschnitt, "y", 5));
    WerkzeugfensterPlatzieren(this, parent, gespeichert);
    // Applies the collapsed state read above, after the layout is complete.
    Anpassen();
}

// The factor is the screen's logical horizontal DPI divided by 96. It falls back to the primary
// screen, and to 1.0 when there is no screen at all; for example, 120 dpi gives 1.25.
double RechnerWerkzeugfenster::Massstab() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() / 96.0 : 1.0;
}

// At 1.25 this gives 213 x 300, because lround(212.5) is 213.
QSize RechnerWerkzeugfenster::Ausgeklappt() const {
    const double m = Massstab();
    return {static_cast<int>(std::lround(170 * m)), static_cast<int>(std::lround(240 * m))};
}

// This is 55 at scale 1.0 and 69 at scale 1.25, from lround(68.75).
int RechnerWerkzeugfenster::EingeklapptHoehe() const {
    return static_cast<int>(std::lround(55 * Massstab()));
}

// Hides the keys when collapsed and flips the arrow. The fixed height means the user cannot drag
// the window to another height.
void RechnerWerkzeugfenster::Anpassen() {
    tasten_->setVisible(!eingeklappt_);
    pfeil_->setArrowType(eingeklappt_ ? Qt::DownArrow : Qt::UpArrow);
    setFixedHeight(eingeklappt_ ? EingeklapptHoehe() : Ausgeklappt().height());
}

void RechnerWerkzeugfenster::Umschalten() {
    eingeklappt_ = !eingeklappt_;
    Anpassen();
}

// 27 (Escape) maps to the close button. Any other character is looked up by its code, and
// findChild yields null when no key sends that character.
QPushButton* RechnerWerkzeugfenster::Knopf(char taste) const {
    if (taste == 27) return findChild<QPushButton*>(QStringLiteral("RechnerSchliessen"));
    return findChild<QPushButton*>(QStringLiteral("RechnerTaste_%1").arg(static_cast<int>(taste)));
}

QString RechnerWerkzeugfenster::Anzeige() const {
    return anzeige_->text();
}

// Beeps when the Rechner's result sets signal. The clipboard is only overwritten when the Rechner
// offers non-empty text.
void RechnerWerkzeugfenster::Taste(char taste) {
    if (rechner_.Taste(taste).signal) QApplication::beep();
    anzeige_->setText(Qs(rechner_.Anzeige()));
    if (!rechner_.Zwischenablage().empty()) QApplication::clipboard()->setText(Qs(rechner_.Zwischenablage()));
}

// Escape, Backspace and Return/Enter are handled by key code before the key's text is examined.
void RechnerWerkzeugfenster::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Backspace:
        Taste('\b');
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Taste('=');
        return;
    default:
        break;
    }
    // Upper-casing turns 'c' into 'C'. An empty text (a modifier or arrow key) or a text of
    // several characters goes to the base class instead.
    const QString t = e->text().toUpper();
    if (t.size() != 1) {
        QWidget::keyPressEvent(e);
        return;
    }
    QChar c = t.at(0);
    // The locale's decimal separator, for example '.' under an English locale, becomes the ','
    // that the keys send.
    if (c == QLocale().decimalPoint().at(0)) c = QLatin1Char(',');
    // Every other character is shown to the calculator too: it ignores it, and the clipboard
    // still gets the display.
    Taste(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\0');
}

void RechnerWerkzeugfenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Each time the window is shown, the focus starts on "=".
    gleich_->setFocus(Qt::OtherFocusReason);
}

bool RechnerWerkzeugfenster::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // Coming back to the window: "=" is ready for Enter.
        gleich_->setFocus(Qt::OtherFocusReason);
    }
    return QWidget::event(e);
}

// Saves the position and the current height, so a window closed while collapsed reopens collapsed
// on a screen of the same scale.
void RechnerWerkzeugfenster::closeEvent(QCloseEvent* e) {
    if (ini_) {
        ini_->SchreibeGanz(kAbschnitt, "x", pos().x());
        ini_->SchreibeGanz(kAbschnitt, "y", pos().y());
        ini_->SchreibeGanz(kAbschnitt, "Breite", width());
        ini_->SchreibeGanz(kAbschnitt, "Hoehe", height());
    }
    QWidget::closeEvent(e);
}

} // namespace kontorix::gui

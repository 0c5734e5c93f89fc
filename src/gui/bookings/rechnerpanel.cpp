/*
 * Builds the booking dialog's calculator panel: a bold display and a grid of keys from the knoepfe
 * table, with "=" two rows tall and "0" two columns wide. Button clicks and accepted keyboard
 * characters go to Taste, which passes them to the core Rechner (created with kPanelAnzeigeMax),
 * shows its display and copies that text to the clipboard. The panel keeps the keyboard focus,
 * because the keys never take it. RechnerAnzeigeErzeugen also builds the display of the calculator
 * window.
 */
#include "gui/bookings/rechnerpanel.h"

#include "gui/shell/texte.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <string_view>

namespace kontorix::gui {

QLabel* RechnerAnzeigeErzeugen() {
    auto* anzeige = new QLabel(QStringLiteral("0"));
    anzeige->setObjectName(QStringLiteral("RechnerAnzeige"));
    anzeige->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    anzeige->setFrameShape(QFrame::Panel);
    anzeige->setFrameShadow(QFrame::Sunken);
    // Auto-fill together with the Base role paints the field in the base colour instead of the
    // window background.
    anzeige->setAutoFillBackground(true);
    anzeige->setBackgroundRole(QPalette::Base);
    QFont f = anzeige->font();
    f.setBold(true);
    anzeige->setFont(f);
    return anzeige;
}

TRechnerPanel::TRechnerPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("RechnerPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);

    anzeige_ = RechnerAnzeigeErzeugen();
    QFont f = anzeige_->font();
    // The panel's display font is 1.2 times the normal size.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    anzeige_->setFont(f);
    // Room for "-99.999.999,99" and the like; a longer number shows its right end, as on paper.
    anzeige_->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("000000000000")) + 8);

    auto* gitter = new QGridLayout(this);
    gitter->setContentsMargins(4, 4, 4, 4);
    gitter->setSpacing(3);
    gitter->addWidget(anzeige_, 0, 0, 1, 4);
    // One key: its label, the character it sends, its grid cell, and how many rows and columns it
    // spans.
    struct Knopf {
        const char* text;
        char taste;
        int zeile, spalte, hoehe, breite;
    };
    static constexpr Knopf knoepfe[] = {
        {"C", 'C', 1, 0, 1, 1}, {"\xC2\xB1", '#', 1, 1, 1, 1}, {"/", '/', 1, 2, 1, 1}, {"*", '*', 1, 3, 1, 1},
        {"7", '7', 2, 0, 1, 1}, {"8", '8', 2, 1, 1, 1},        {"9", '9', 2, 2, 1, 1}, {"-", '-', 2, 3, 1, 1},
        {"4", '4', 3, 0, 1, 1}, {"5", '5', 3, 1, 1, 1},        {"6", '6', 3, 2, 1, 1}, {"+", '+', 3, 3, 1, 1},
        {"1", '1', 4, 0, 1, 1}, {"2", '2', 4, 1, 1, 1},        {"3", '3', 4, 2, 1, 1}, {"=", '=', 4, 3, 2, 1},
        {"0", '0', 5, 0, 1, 2}, {",", ',', 5, 2, 1, 1},
    };
    for (const Knopf& k : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(k.text));
        // The name ends in the character itself, for example "RechnerTaste_7" or "RechnerTaste_=".
        b->setObjectName(QStringLiteral("RechnerTaste_") + QLatin1Char(k.taste));
        // The keys leave the focus on the panel, so typing on the keyboard goes on after a click.
        b->setFocusPolicy(Qt::NoFocus);
        // Keys as narrow as a pocket calculator's: the panel stands beside the fields and must not
        // widen the dialog by the style's width of a push button.
        const int taste = QFontMetrics(b->font()).horizontalAdvance(QStringLiteral("WW")) + 14;
        b->setMinimumWidth(30);
        // The maximum width covers breite key widths plus 3 pixels of grid spacing between them.
        // With a key width of 34, "0" is at most 2*34+3 = 71 pixels wide.
        b->setMaximumWidth(k.breite * taste + (k.breite - 1) * 3);
        // Only "=", which spans two rows, grows vertically so that it fills both rows.
        b->setSizePolicy(QSizePolicy::Preferred,
                         k.hoehe > 1 ? QSizePolicy::Expanding : QSizePolicy::Preferred);
        const char zeichen = k.taste;
        connect(b, &QPushButton::clicked, this, [this, zeichen] {
            // A click gives the focus back to the panel before the key is processed.
            setFocus(Qt::OtherFocusReason);
            Taste(zeichen);
        });
        gitter->addWidget(b, k.zeile, k.spalte, k.hoehe, k.breite);
    }
    // With the Maximum policy, the panel never grows beyond its size hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setToolTip(QStringLiteral("Tastatur: 0-9 , + - * / =  # Vorzeichen  C löschen  Rück letzte Ziffer"));
}

QString TRechnerPanel::Anzeige() const {
    return anzeige_->text();
}

// Unlike the calculator window, the panel copies the display to the clipboard after every key,
// whatever the display shows.
void TRechnerPanel::Taste(char taste) {
    if (rechner_.Taste(taste).signal) QApplication::beep();
    const QString text = Qs(rechner_.Anzeige());
    anzeige_->setText(text);
    QApplication::clipboard()->setText(text);
}

void TRechnerPanel::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Backspace:
        Taste('\b');
        return;
    case Qt::Key_Delete:
        // Delete clears the whole calculation.
        Taste('C');
        return;
    // Enter finishes the formula here rather than posting the booking behind the panel.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Taste('=');
        return;
    default:
        break;
    }
    const QString t = e->text();
    // The characters passed on as typed: '.' and lower-case 'c' go to the Rechner unchanged.
    // Anything else, Escape included, goes to QFrame and from there to the dialog.
    static constexpr std::string_view kTasten = "0123456789,.+-*/=#Cc";
    if (t.size() == 1 && t.at(0).unicode() < 128 &&
        kTasten.find(static_cast<char>(t.at(0).unicode())) != std::string_view::npos) {
        Taste(static_cast<char>(t.at(0).unicode()));
        return;
    }
    QFrame::keyPressEvent(e);
}

} // namespace kontorix::gui

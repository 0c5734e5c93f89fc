/*
 * Builds the start assistant's tool window: a bold greeting, then one grid row per first task
 * taken from a fixed table, each row holding a button, a check-mark label and an explanation, with
 * the example-chart check box in the row after the accounts button. Rows are stored in zeilen_ at
 * the index of their task's enum value, so the click handler and Erledigt reach a row directly.
 * Pressing a task button marks its row and emits aufgabe; the task itself is done by whoever
 * listens to that signal. Each time the window is shown, it takes the current colours and is
 * placed relative to its parent.
 */
#include "gui/data/startassistent.h"

#include "gui/shell/design.h"
#include "gui/shell/fensterlage.h"
#include "gui/shell/texte.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace kontorix::gui {

namespace {

struct Knopfeintrag {
    StartAssistent::Aufgabe aufgabe;
    const char* name;
    const char* text;
    const char* erklaerung;
};

// The entries give the row order on screen; since each aufgabe is used as an index into zeilen_,
// every task may appear here at most once.
constexpr Knopfeintrag kKnoepfe[] = {
    {StartAssistent::Aufgabe::Allgemeines, "AllgemeinesBtn", "&Allgemeines",
     "Machen Sie Angaben zur Buchungs-\r\nperiode, Dateischutz, Währung und \r\nGrundeinstellungen."},
    {StartAssistent::Aufgabe::Konten, "KontenBtn", "&Konten- und Rubriken",
     "Richten Sie einen Konten- und \r\nRubrikenplan ein."},
    {StartAssistent::Aufgabe::Textbausteine, "TextbausteineBtn", "&Textbausteine",
     "Richten Sie eigene Textbausteine ein."},
    {StartAssistent::Aufgabe::Kostenstellen, "KostenstellenBtn", "K&ostenstellen",
     "Legen Sie eigene Kostenstellen an."},
    {StartAssistent::Aufgabe::Mwst, "MwstBtn", "&Mehrwertsteuersätze", "Richten Sie eigene MWSt.-Sätze ein."},
};

constexpr const char* kBegruessung =
    "Sie haben eine neue Buchungsdatei \r\nangelegt. Damit Sie sofort mit der Arbeit "
    "\r\nbeginnen können, müssen Sie noch \r\neinige Daten eingeben. \r\nAlle Eingaben "
    "lassen sich später \r\nnatürlich verändern.";

} // namespace

// Qt::Tool makes this a tool window of the parent, and WA_DeleteOnClose lets the Close button
// destroy it, so a held pointer is dangling once the window has closed.
StartAssistent::StartAssistent(QWidget* parent, bool mwst, bool rahmenAnbieten) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("BeginnAssistentDlg"));
    setWindowTitle(QStringLiteral("Start!"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* gruss = new QLabel(MeldungsText(QString::fromUtf8(kBegruessung)), this);
    gruss->setObjectName(QStringLiteral("Begruessung"));
    QFont fett = gruss->font();
    fett.setBold(true);
    gruss->setFont(fett);

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(8);
    raster->setVerticalSpacing(10);
    raster->setColumnStretch(2, 1);
    int reihe = 0;
    for (const Knopfeintrag& k : kKnoepfe) {
        // Without VAT the Mwst slot of zeilen_ keeps its null pointers, which is why Erledigt
        // tests haken before using it.
        if (k.aufgabe == Aufgabe::Mwst && !mwst) continue;
        Zeile& z = zeilen_[static_cast<std::size_t>(k.aufgabe)];
        z.knopf = new QPushButton(QString::fromUtf8(k.text), this);
        z.knopf->setObjectName(QString::fromLatin1(k.name));
        z.knopf->setMinimumWidth(170);
        z.haken = new QLabel(this);
        z.haken->setObjectName(QStringLiteral("%1Haken").arg(QString::fromLatin1(k.name)));
        z.haken->setFixedSize(18, 18);
        auto* erklaerung = new QLabel(MeldungsText(QString::fromUtf8(k.erklaerung)), this);
        raster->addWidget(z.knopf, reihe, 0, Qt::AlignTop);
        raster->addWidget(z.haken, reihe, 1, Qt::AlignTop);
        raster->addWidget(erklaerung, reihe, 2, Qt::AlignTop);
        ++reihe;
        const Aufgabe a = k.aufgabe;
        // The row is looked up again by its task when clicked; the "erledigt" property set here is
        // what Erledigt reads, and pressing a button twice only repeats the mark and the signal.
        connect(z.knopf, &QPushButton::clicked, this, [this, a] {
            Zeile& gedrueckt = zeilen_[static_cast<std::size_t>(a)];
            gedrueckt.haken->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
            gedrueckt.haken->setProperty("erledigt", true);
            emit aufgabe(a);
        });
        // The check box takes column 2 of the next grid row, so the accounts task advances reihe
        // twice; it is created even when not offered, only hidden, so RahmenGewuenscht then
        // returns false.
        if (k.aufgabe == Aufgabe::Konten) {
            rahmen_ = new QCheckBox(QStringLiteral("&Beispielkontenrahmen verwenden"), this);
            rahmen_->setObjectName(QStringLiteral("RahmenCheck"));
            rahmen_->setChecked(true);
            rahmenHinweis_ = new QLabel(QStringLiteral("(empfohlen für neue Benutzer)"), this);
            auto* spalte = new QVBoxLayout;
            spalte->setSpacing(0);
            spalte->addWidget(rahmen_);
            spalte->addWidget(rahmenHinweis_);
            rahmenHinweis_->setContentsMargins(22, 0, 0, 0);
            raster->addLayout(spalte, reihe, 2);
            ++reihe;
            rahmen_->setVisible(rahmenAnbieten);
            rahmenHinweis_->setVisible(rahmenAnbieten);
        }
    }

    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("SchliessenBtn"));
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(gruss);
    layout->addLayout(raster);
    layout->addWidget(schliessen, 0, Qt::AlignRight);
    // SetFixedSize pins the window to its layout's size hint, so it cannot be resized and shrinks
    // once the check box is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool StartAssistent::RahmenGewuenscht() const {
    // isHidden tests for an explicit hide and, unlike isVisible, also gives the right answer
    // before the window is shown; any of no box, hidden box or unticked box yields false.
    return rahmen_ && !rahmen_->isHidden() && rahmen_->isChecked();
}

void StartAssistent::RahmenVerbergen() {
    if (rahmen_) rahmen_->hide();
    if (rahmenHinweis_) rahmenHinweis_->hide();
}

// Also false for a task whose row was not built, as the VAT row is when mwst was false.
bool StartAssistent::Erledigt(Aufgabe a) const {
    const Zeile& z = zeilen_[static_cast<std::size_t>(a)];
    return z.haken && z.haken->property("erledigt").toBool();
}

// Colours come first, and the size is fixed after the base show so that the placement works with
// the window's final size.
void StartAssistent::showEvent(QShowEvent* e) {
    DialogFarbenAnwenden(this, AktuellesFarbschema());
    QWidget::showEvent(e);
    adjustSize();
    // Whole on the screen, beside the main window where there is room, else low in it, out of the way of
    // the menu, the tool bar and the page control's tabs and buttons.
    WerkzeugfensterPlatzieren(this, parentWidget(), std::nullopt);
}

} // namespace kontorix::gui

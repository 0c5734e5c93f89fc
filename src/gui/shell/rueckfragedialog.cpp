/*
 * Builds and runs the program's message box on top of QMessageBox. The free functions turn their
 * arguments into a request and hand it to the dialog service. The dialog adds one push button per
 * bit of the mask, remembers which bit each one stands for, and maps the pressed one back to a
 * result through the shared button row. Ausfuehren reopens the box after Help and negates the
 * result when the check box ends ticked.
 */
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/dialogdienst.h"

#include "gui/shell/hilfe.h"
#include "gui/shell/meldung.h"
#include "gui/shell/texte.h"
#include "shell/checkmessage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <cstdlib>
#include <utility>

namespace kontorix::gui {

namespace {

QMessageBox::Icon Symbol(MeldungsTyp typ) {
    switch (typ) {
    case MeldungsTyp::Warnung:
        return QMessageBox::Warning;
    case MeldungsTyp::Fehler:
        return QMessageBox::Critical;
    case MeldungsTyp::Information:
        return QMessageBox::Information;
    case MeldungsTyp::Bestaetigung:
        return QMessageBox::Question;
    case MeldungsTyp::Eigen:
        return QMessageBox::NoIcon;
    }
    // Values outside the enum also fall back to no icon.
    return QMessageBox::NoIcon;
}

// A mask holding only Help, or nothing at all, gets OK added: knopf::Hilfe alone becomes Hilfe|Ok.
CheckMessageAnfrage Anfrage(const QString& text, MeldungsTyp typ, unsigned knoepfe, const QString& titel,
                            const QString& haken, int hilfethema) {
    // A box without any button could not be closed.
    if ((knoepfe & ~knopf::Hilfe) == 0) knoepfe |= knopf::Ok;
    return {MeldungsText(text), typ, knoepfe, Qs(Meldungstitel(typ, Std(titel))), haken, hilfethema};
}

int Zeigen(QWidget* parent, const CheckMessageAnfrage& anfrage, QPoint ort) {
    return Dialoge().Meldung(parent, anfrage, ort);
}

} // namespace

// Swaps the grid rows of the check box and the button box, each keeping its own column and span: a
// check box at row 2 with buttons at row 3 becomes buttons at 2 and check box at 3. It does
// nothing when either widget is missing from the layout or the check box already sits lower. It
// must run after setCheckBox, which puts the box into the layout.
void RueckfrageDialog::HakenUnterKnoepfe(QCheckBox* haken) {
    // Qt puts the check box above the buttons; ours stands below them, apart from the question.
    auto* raster = qobject_cast<QGridLayout*>(layout());
    auto* reihe = findChild<QDialogButtonBox*>();
    if (!raster || !reihe || raster->indexOf(haken) < 0 || raster->indexOf(reihe) < 0) return;
    int hz = 0, hs = 0, hzs = 0, hss = 0, kz = 0, ks = 0, kzs = 0, kss = 0;
    raster->getItemPosition(raster->indexOf(haken), &hz, &hs, &hzs, &hss);
    raster->getItemPosition(raster->indexOf(reihe), &kz, &ks, &kzs, &kss);
    if (hz > kz) return;
    raster->removeWidget(haken);
    raster->removeWidget(reihe);
    raster->addWidget(reihe, hz, ks, 1, kss);
    raster->addWidget(haken, kz, hs, 1, hss);
}

RueckfrageDialog::RueckfrageDialog(QWidget* parent, const CheckMessageAnfrage& anfrage)
    : QMessageBox(parent), anfrage_(anfrage) {
    setObjectName(QStringLiteral("CheckMessageForm"));
    setIcon(Symbol(anfrage.typ));
    setWindowTitle(anfrage.titel);
    setText(anfrage.text);
    setTextFormat(Qt::PlainText);

    // One role for all, so that the row keeps our order on every platform.
    for (const Knopfangabe& k : KnoepfeVon(anfrage.knoepfe)) {
        // Each button's object name carries its result number, and knoepfe_ records which mask bit
        // the button stands for.
        auto* b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QStringLiteral("Knopf%1").arg(k.ergebnis));
        addButton(b, QMessageBox::ActionRole);
        knoepfe_.emplace_back(b, k.knopf);
    }
    // Default and Escape buttons are set only when their bit is among the buttons shown.
    if (QAbstractButton* b = Knopf(Vorgabeknopf(anfrage.knoepfe)))
        setDefaultButton(static_cast<QPushButton*>(b));
    if (QAbstractButton* b = Knopf(Abbruchknopf(anfrage.knoepfe))) setEscapeButton(b);
    if (auto* reihe = findChild<QDialogButtonBox*>()) reihe->setCenterButtons(true);

    if (!anfrage.haken.isEmpty()) {
        auto* haken = new QCheckBox(anfrage.haken, this);
        haken->setObjectName(QStringLiteral("CheckBox"));
        // The flag toggles on each click, so two clicks leave it unticked again.
        connect(haken, &QCheckBox::clicked, this, [this] { angehakt_ = !angehakt_; });
        setCheckBox(haken);
        HakenUnterKnoepfe(haken);
    }
}

// Returns the first button whose bit equals k, or null when that bit was not in the mask.
QAbstractButton* RueckfrageDialog::Knopf(unsigned k) const {
    for (const auto& [b, bit] : knoepfe_)
        if (bit == k) return b;
    return nullptr;
}

// A pressed button yields the result that Knopfreihe gives its bit. A null or foreign button
// yields the Escape button's result, or mrAbbrechen when even that is not in the row.
int RueckfrageDialog::Ergebnis(const QAbstractButton* gedrueckt) const {
    for (const auto& [b, bit] : knoepfe_) {
        if (b != gedrueckt) continue;
        for (const Knopfangabe& k : Knopfreihe())
            if (k.knopf == bit) return k.ergebnis;
    }
    // Closed by the window frame: what Escape would have pressed.
    const unsigned abbruch = Abbruchknopf(anfrage_.knoepfe);
    for (const Knopfangabe& k : Knopfreihe())
        if (k.knopf == abbruch) return k.ergebnis;
    return mrAbbrechen;
}

// Every round goes through the dialog service. After Help the box reopens with its tick state
// kept, because angehakt_ is not reset. A result of 2 with the box ticked returns -2.
int RueckfrageDialog::Ausfuehren() {
    for (;;) {
        Dialoge().Ausfuehren(*this);
        const QAbstractButton* gedrueckt = clickedButton();
        if (gedrueckt && gedrueckt == Knopf(knopf::Hilfe)) {
            // Help closes nothing: the question stays open behind the help.
            HilfeZeigen(this, anfrage_.hilfethema);
            continue;
        }
        const int ergebnis = Ergebnis(gedrueckt);
        return angehakt_ ? -ergebnis : ergebnis;
    }
}

void RueckfrageDialog::showEvent(QShowEvent* e) {
    QMessageBox::showEvent(e);
    // Centres the box on the available area of the parent's screen, or of the primary screen when
    // there is no parent; without a valid area the current position stays. Each non-negative
    // coordinate of ort_ then replaces its centred one: (100, -1) gives x 100 and keeps the
    // vertical centre.
    QRect bereich;
    if (const QScreen* s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        bereich = s->availableGeometry();
    QPoint ziel = bereich.isValid() ? bereich.center() - rect().center() : pos();
    if (ort_.x() >= 0) ziel.setX(ort_.x());
    if (ort_.y() >= 0) ziel.setY(ort_.y());
    move(ziel);
}

std::unique_ptr<RueckfrageDialog> CreateCheckMessageDialog(QWidget* parent, const QString& text,
                                                           MeldungsTyp typ, unsigned knoepfe,
                                                           const QString& titel, const QString& haken,
                                                           int hilfethema) {
    return std::make_unique<RueckfrageDialog>(parent, Anfrage(text, typ, knoepfe, titel, haken, hilfethema));
}

int CheckMessageDlg(QWidget* parent, const QString& text, MeldungsTyp typ, unsigned knoepfe,
                    const QString& titel, const QString& haken, int hilfethema) {
    return Zeigen(parent, Anfrage(text, typ, knoepfe, titel, haken, hilfethema), QPoint(-1, -1));
}

int CheckMessageDlgPos(QWidget* parent, const QString& text, MeldungsTyp typ, unsigned knoepfe, int x, int y,
                       const QString& titel, const QString& haken, int hilfethema) {
    return Zeigen(parent, Anfrage(text, typ, knoepfe, titel, haken, hilfethema), QPoint(x, y));
}

} // namespace kontorix::gui

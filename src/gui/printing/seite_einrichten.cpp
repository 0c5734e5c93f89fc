/*
 * Page set-up dialog for one druckereinstellungtyp. Anzeigen copies the settings into daten_ and
 * into the controls. Ergebnis starts again from daten_ and overwrites only the fields that have a
 * control, so all other fields pass through unchanged. The font is edited directly in daten_
 * through the font dialog. The printer button changes the program-wide printer at once, whether or
 * not the dialog ends with OK. Bearbeiten runs this sequence and writes back only on OK.
 */
#include "gui/printing/seite_einrichten.h"
#include "gui/shell/dialogdienst.h"

#include "gui/printing/druckwiedergabe.h"
#include "printing/berichtslayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kontorix::gui {

namespace {

QButtonGroup* Radiogruppe(QWidget* eltern, QBoxLayout* layout, std::initializer_list<const char*> texte) {
    auto* gruppe = new QButtonGroup(eltern);
    int id = 0;
    for (const char* text : texte) {
        auto* knopf = new QRadioButton(QString::fromUtf8(text), eltern);
        // Ids run from 0 in the order of texte. These ids are the values stored in the settings.
        gruppe->addButton(knopf, id++);
        layout->addWidget(knopf);
    }
    return gruppe;
}

QSpinBox* Zahlfeld(QWidget* eltern) {
    auto* feld = new QSpinBox(eltern);
    // One range of 0 to 100 serves the millimetre margins and the copy count; values set outside
    // it are clamped by QSpinBox.
    feld->setRange(0, 100);
    return feld;
}

void Waehlen(QButtonGroup* gruppe, int id) {
    // An id without a button selects the first one, so every group has a selection and Ergebnis
    // never reads -1 from a group filled here.
    if (QAbstractButton* b = gruppe->button(id))
        b->setChecked(true);
    else if (QAbstractButton* erster = gruppe->button(0))
        erster->setChecked(true);
}

} // namespace

SeiteEinrichtenDialog::SeiteEinrichtenDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Seite einrichten"));
    auto* haupt = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    haupt->addLayout(raster);

    auto* kopf = new QGroupBox(QStringLiteral("Kopfzeile"), this);
    auto* kopfL = new QVBoxLayout(kopf);
    auto* allgemein = new QGroupBox(QStringLiteral("Allgemeines"), this);
    auto* allgemeinL = new QVBoxLayout(allgemein);
    const char* optionstexte[] = {
        "&Mandantendaten", "Seiten&zahl",          "Dat&um", "&Trennlinien", "&Farbiger Betragsdruck",
        "Ta&bellenrahmen", "&Nullwerte ausblenden"};
    // Labels go to optionen_ by index. The kOpt constants below choose which box goes into which
    // group box, so the texts must stay in that index order.
    for (std::size_t i = 0; i < optionen_.size(); ++i)
        optionen_[i] = new QCheckBox(QString::fromUtf8(optionstexte[i]), this);
    for (std::size_t i : {kOptMandantendaten, kOptSeitenzahl, kOptDatum})
        kopfL->addWidget(optionen_[i]);
    for (std::size_t i : {kOptTrennlinien, kOptTabellenrahmen, kOptFarbigeBetraege, kOptNullwerteAusblenden})
        allgemeinL->addWidget(optionen_[i]);
    raster->addWidget(kopf, 0, 0);
    raster->addWidget(allgemein, 1, 0);

    auto* schriftBox = new QGroupBox(QStringLiteral("Schrift"), this);
    auto* schriftL = new QVBoxLayout(schriftBox);
    auto* schriftKnopf = new QPushButton(QStringLiteral("Schrift..."), this);
    connect(schriftKnopf, &QPushButton::clicked, this, &SeiteEinrichtenDialog::SchriftBtnClick);
    schrift_ = new QLabel(this);
    schriftL->addWidget(schriftKnopf);
    schriftL->addWidget(schrift_);
    schriftL->addWidget(new QLabel(
        QStringLiteral("Für saubere Ausdrucke wird  eine Schrift-\ngröße von 10 Punkten empfohlen."), this));
    raster->addWidget(schriftBox, 2, 0);

    auto* ausrichtungBox = new QGroupBox(QStringLiteral("Ausrichtung"), this);
    auto* ausrichtungL = new QHBoxLayout(ausrichtungBox);
    auto* knoepfe = new QVBoxLayout;
    ausrichtung_ = Radiogruppe(this, knoepfe, {"&Hochformat", "&Querformat"});
    ausrichtungL->addLayout(knoepfe);
    bild_ = new QLabel(this);
    ausrichtungL->addWidget(bild_);
    connect(ausrichtung_, &QButtonGroup::idToggled, this, [this](int, bool an) {
        // idToggled fires for the button turned off as well; only the one turned on redraws the
        // picture.
        if (an) BildAnzeigen();
    });
    raster->addWidget(ausrichtungBox, 0, 1);

    auto* raenderBox = new QGroupBox(QStringLiteral("Ränder"), this);
    auto* raenderL = new QFormLayout(raenderBox);
    const char* randtexte[] = {"&oben", "&unten", "&links", "&rechts"};
    for (std::size_t i = 0; i < raender_.size(); ++i) {
        raender_[i] = Zahlfeld(this);
        raender_[i]->setSuffix(QStringLiteral(" mm"));
        raenderL->addRow(QString::fromUtf8(randtexte[i]), raender_[i]);
    }
    raster->addWidget(raenderBox, 1, 1);

    auto* druckBox = new QGroupBox(QStringLiteral("Drucken"), this);
    auto* druckL = new QFormLayout(druckBox);
    exemplare_ = Zahlfeld(this);
    druckL->addRow(QStringLiteral("&Exemplare"), exemplare_);
    druckdialog_ = new QCheckBox(QStringLiteral("Druckd&ialog vor Ausdruck"), this);
    druckL->addRow(druckdialog_);
    auto* druckerKnopf = new QPushButton(QStringLiteral("Drucker..."), this);
    connect(druckerKnopf, &QPushButton::clicked, this, &SeiteEinrichtenDialog::DruckerBtnClick);
    druckL->addRow(druckerKnopf);
    raster->addWidget(druckBox, 2, 1);
    auto* warnung = new QLabel(QStringLiteral("Achtung! Bei einigen Systemen kommt es beim Aktivieren des "
                                              "Druckdialogs zu Problemen beim Ausdruck. "
                                              "Deaktivieren Sie in diesem Falle diese Option."),
                               this);
    warnung->setWordWrap(true);
    raster->addWidget(warnung, 3, 0, 1, 2);

    auto* fussBox = new QGroupBox(QStringLiteral("Fusszeile"), this);
    auto* fussL = new QGridLayout(fussBox);
    const char* seiten[] = {"Linke Fusszeile", "Rechte Fusszeile"};
    for (int s = 0; s < 2; ++s) {
        const auto i = static_cast<std::size_t>(s);
        auto* titel = new QLabel(QString::fromUtf8(seiten[i]), this);
        fusstext_[i] = new QLineEdit(this);
        titel->setBuddy(fusstext_[i]);
        fussL->addWidget(titel, 0, s);
        fussL->addWidget(fusstext_[i], 1, s);
        auto* unten = new QHBoxLayout;
        auto* zusatzBox = new QGroupBox(QStringLiteral("Zusatztext"), this);
        // Per side, the Zusatztext ids (0 ohne, 1 Datum, 2 Seitenzahl) and the alignment ids (0
        // links, 1 zentriert, 2 rechts) are combined by Fusszeilencode into one stored number.
        zusatz_[i] = Radiogruppe(zusatzBox, new QVBoxLayout(zusatzBox), {"ohne", "Datum", "Seitenzahl"});
        auto* ausrBox = new QGroupBox(QStringLiteral("Ausrichtung"), this);
        fussAusrichtung_[i] =
            Radiogruppe(ausrBox, new QVBoxLayout(ausrBox), {"links", "zentriert", "rechts"});
        unten->addWidget(zusatzBox);
        unten->addWidget(ausrBox);
        fussL->addLayout(unten, 2, s);
    }
    haupt->addWidget(fussBox);

    auto* leiste = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    leiste->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    leiste->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(leiste, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(leiste, &QDialogButtonBox::rejected, this, &QDialog::reject);
    haupt->addWidget(leiste);
}

void SeiteEinrichtenDialog::Anzeigen(const druckereinstellungtyp& e) {
    // Keeps the whole set so Ergebnis can return the fields this dialog has no control for.
    daten_ = e;
    for (std::size_t i = 0; i < optionen_.size(); ++i)
        optionen_[i]->setChecked(e.option[i]);
    raender_[0]->setValue(e.randoben);
    raender_[1]->setValue(e.randunten);
    raender_[2]->setValue(e.randlinks);
    raender_[3]->setValue(e.randrechts);
    exemplare_->setValue(e.einstellung2);
    // Only einstellung1 equal to 1 shows landscape; every other value shows portrait.
    Waehlen(ausrichtung_, e.einstellung1 == 1 ? 1 : 0);
    druckdialog_->setChecked(e.reserveflag2);
    fusstext_[0]->setText(QString::fromStdString(e.reserve1));
    fusstext_[1]->setText(QString::fromStdString(e.reserve2));
    const std::int32_t codes[] = {e.reservezahl1, e.reservezahl2};
    for (std::size_t i = 0; i < 2; ++i) {
        // Splits each side's stored code back into its two radio choices.
        Waehlen(zusatz_[i], FusszeilenZusatz(codes[i]));
        Waehlen(fussAusrichtung_[i], FusszeilenAusrichtung(codes[i]));
    }
    SchriftAnzeigen();
    BildAnzeigen();
}

druckereinstellungtyp SeiteEinrichtenDialog::Ergebnis() const {
    druckereinstellungtyp e = daten_;
    for (std::size_t i = 0; i < optionen_.size(); ++i)
        e.option[i] = optionen_[i]->isChecked();
    e.randoben = raender_[0]->value();
    e.randunten = raender_[1]->value();
    e.randlinks = raender_[2]->value();
    e.randrechts = raender_[3]->value();
    e.einstellung2 = exemplare_->value();
    // Stores 1 for landscape and 0 otherwise, so any other stored value becomes 0 after OK.
    e.einstellung1 = ausrichtung_->checkedId() == 1 ? 1 : 0;
    e.reserveflag2 = druckdialog_->isChecked();
    e.reserve1 = fusstext_[0]->text().toStdString();
    e.reserve2 = fusstext_[1]->text().toStdString();
    e.reservezahl1 = Fusszeilencode(zusatz_[0]->checkedId(), fussAusrichtung_[0]->checkedId());
    e.reservezahl2 = Fusszeilencode(zusatz_[1]->checkedId(), fussAusrichtung_[1]->checkedId());
    return e;
}

void SeiteEinrichtenDialog::SchriftAnzeigen() {
    schrift_->setText(QStringLiteral("%1, %2 Punkt")
                          .arg(QString::fromStdString(daten_.schriftart))
                          .arg(daten_.schriftgroesse));
}

void SeiteEinrichtenDialog::BildAnzeigen() {
    const bool quer = ausrichtung_->checkedId() == 1;
    QPixmap bild(44, 44);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    const QRect blatt = quer ? QRect(2, 10, 40, 28) : QRect(8, 2, 28, 40);
    p.fillRect(blatt, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(blatt);
    // Ruled lines every 4 px inside the sheet, e.g. portrait with top 2 and bottom 41 draws y = 7,
    // 11, … 35, eight lines.
    for (int y = blatt.top() + 5; y < blatt.bottom() - 3; y += 4)
        p.drawLine(blatt.left() + 4, y, blatt.right() - 4, y);
    p.end();
    bild_->setPixmap(bild);
}

void SeiteEinrichtenDialog::SchriftBtnClick() {
    QFont vorgabe(QString::fromStdString(daten_.schriftart), daten_.schriftgroesse);
    vorgabe.setBold(daten_.schriftstil[0]);
    vorgabe.setItalic(daten_.schriftstil[1]);
    vorgabe.setUnderline(daten_.schriftstil[2]);
    vorgabe.setStrikeOut(daten_.schriftstil[3]);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, vorgabe, this, QStringLiteral("Schrift"));
    if (!ok) return;
    daten_.schriftart = f.family().toStdString();
    // pointSize is -1 for a font set in pixels; the old size is kept then.
    daten_.schriftgroesse = f.pointSize() > 0 ? f.pointSize() : daten_.schriftgroesse;
    // schriftstil is ordered bold, italic, underline, strikeout, as read back in SchriftBtnClick.
    daten_.schriftstil = {f.bold(), f.italic(), f.underline(), f.strikeOut()};
    SchriftAnzeigen();
}

void SeiteEinrichtenDialog::DruckerBtnClick() {
    // Edits the shared program printer directly, so a new printer applies to all printing even if
    // this dialog is cancelled.
    QPrintDialog dialog(&Programmdrucker(), this);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    Dialoge().Ausfuehren(dialog);
}

bool SeiteEinrichtenDialog::Bearbeiten(QWidget* parent, druckereinstellungtyp& e) {
    SeiteEinrichtenDialog dlg(parent);
    dlg.Anzeigen(e);
    const bool ok = Dialoge().Ausfuehren(dlg) == QDialog::Accepted;
    // e is overwritten only when the dialog is accepted.
    if (ok) e = dlg.Ergebnis();
    return ok;
}

} // namespace kontorix::gui

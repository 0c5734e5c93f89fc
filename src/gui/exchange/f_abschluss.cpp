/*
 * Builds the closing dialog without a cut-off date: the new, empty file takes over only the chosen
 * data and none of the bookings. The core state comes from AbschlussDialogOeffnen with just the
 * VAT flag. Each radio button or check box click goes to AbschlussArtWaehlen or
 * AbschlussHakenSetzen, and Anzeigen then copies the state back into every widget. There is no
 * date field and no note about moved bookings.
 */
#include "gui/exchange/f_abschluss.h"

#include "shell/abschluss.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kontorix::gui {

namespace {

// Labels in the order of the state's `haken` and `aktiv` indices. The array type ties the count to
// kSchalter.
constexpr std::array<const char*, TAbschlussDlg::kSchalter> kBoxen = {
    "Allg. Sta&mmdaten",        "&Rubriken", "&Konten",        "&Vorlagen",      "Regelm. &Buchungen",
    "T&erminbuchungen",         "&Filter",   "&Textbausteine", "K&ostenstellen", "M&WSt-Sätze",
    "Anfangs&stände der Konten"};

} // namespace

TAbschlussDlg::TAbschlussDlg(bool mwst, QWidget* parent)
    : QDialog(parent), zustand_(std::make_unique<AbschlussDialog>(AbschlussDialogOeffnen(mwst))) {
    setObjectName(QStringLiteral("AbschlussDlg"));
    setWindowTitle(QStringLiteral("Abschluß und Neubeginn"));
    auto* haupt = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral(
        "Die gespeicherte Datei bleibt unverändert. Eine neue, unbenannte Datei ohne Buchungen übernimmt, "
        "was Sie hier wählen."));
    text->setWordWrap(true);
    haupt->addWidget(text);

    auto* gruppe = new QGroupBox(QStringLiteral("Übernahme"));
    auto* raster = new QGridLayout(gruppe);
    keine_ = new QRadioButton(QStringLiteral("Keine &Übernahme"));
    alle_ = new QRadioButton(QStringLiteral("&Alle Stammdaten"));
    auswahl_ = new QRadioButton(QStringLiteral("Aus&wahl"));
    raster->addWidget(keine_, 0, 0);
    raster->addWidget(alle_, 1, 0);
    raster->addWidget(auswahl_, 2, 0);
    // The mode is copied into each lambda because the loop's structured binding does not outlive
    // the loop.
    const std::pair<QRadioButton*, UebernahmeArt> arten[] = {
        {keine_, UebernahmeArt::Keine}, {alle_, UebernahmeArt::Alle}, {auswahl_, UebernahmeArt::Auswahl}};
    for (const auto& [knopf, art] : arten)
        connect(knopf, &QRadioButton::clicked, this, [this, a = art] {
            AbschlussArtWaehlen(*zustand_, a);
            Anzeigen();
        });
    for (std::size_t i = 0; i < kSchalter; ++i) {
        auto* b = new QCheckBox(QString::fromUtf8(kBoxen[i]));
        b->setObjectName(QStringLiteral("Schalter%1").arg(i));
        boxen_[i] = b;
        // Six rows per column after the radio-button column: indices 0–5 go to column 1 and 6–10
        // to column 2.
        raster->addWidget(b, static_cast<int>(i % 6), 1 + static_cast<int>(i / 6));
        connect(b, &QCheckBox::clicked, this, [this, i](bool an) {
            // The lambda passes the box's index and its new checked state. The core may then
            // change other boxes, which Anzeigen shows.
            AbschlussHakenSetzen(*zustand_, i, an);
            Anzeigen();
        });
    }
    haupt->addWidget(gruppe);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    haupt->addWidget(knoepfe);
    // First fill from the opened state before the dialog is shown.
    Anzeigen();
}

TAbschlussDlg::~TAbschlussDlg() = default;

void TAbschlussDlg::Anzeigen() {
    const AbschlussDialog& d = *zustand_;
    keine_->setChecked(d.art == UebernahmeArt::Keine);
    alle_->setChecked(d.art == UebernahmeArt::Alle);
    auswahl_->setChecked(d.art == UebernahmeArt::Auswahl);
    for (std::size_t i = 0; i < kSchalter; ++i) {
        boxen_[i]->setChecked(d.haken[i]);
        boxen_[i]->setEnabled(d.aktiv[i]);
    }
    // The VAT box is shown only when the state's `mwstSichtbar` is set.
    boxen_[uebernahme::MwstSaetze]->setVisible(d.mwstSichtbar);
}

} // namespace kontorix::gui

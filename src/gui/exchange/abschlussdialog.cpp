/*
 * Builds the dialog for closing a period and starting a new file: a cut-off date field with a live
 * note, three radio buttons for how much is taken over, and eleven check boxes for single kinds of
 * data. All rules live in the core state `zustand_`, which AbschlussDialogOeffnen creates from the
 * VAT flag and today's date. Each click calls AbschlussArtWaehlen or AbschlussHakenSetzen on that
 * state and then Anzeigen, which copies the whole state back into every widget. The date field
 * writes into the state on each edit and again on OK, where an invalid date is refused.
 */
#include "gui/exchange/abschlussdialog.h"

#include "basis/datum.h"
#include "data/datenspeicher.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"
#include "shell/abschluss.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kontorix::gui {

namespace {

// Box labels in the order of the state's `haken` and `aktiv` indices, with `&` marking the
// mnemonic letter. The array type ties the count to kSchalter, so adding a box means changing
// both.
constexpr std::array<const char*, AbschlussNeubeginnDialog::kSchalter> kBoxen = {
    "Allg. Sta&mmdaten",        "&Rubriken", "&Konten",        "&Vorlagen",      "Regelm. &Buchungen",
    "T&erminbuchungen",         "&Filter",   "&Textbausteine", "K&ostenstellen", "M&WSt-Sätze",
    "Anfangs&stände der Konten"};

} // namespace

AbschlussNeubeginnDialog::AbschlussNeubeginnDialog(const Datenspeicher& dm, QWidget* parent)
    : QDialog(parent), dm_(dm),
      zustand_(std::make_unique<AbschlussDialog>(AbschlussDialogOeffnen(dm.stammdaten.mwstaktiv, Heute()))) {
    setObjectName(QStringLiteral("AbschlussDlg"));
    setWindowTitle(QStringLiteral("Abschluß und Neubeginn"));
    auto* haupt = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral(
        "Die gespeicherte Datei bleibt unverändert. Eine neue, unbenannte Datei übernimmt, was Sie hier "
        "wählen, und die Buchungen nach dem Stichtag."));
    text->setWordWrap(true);
    haupt->addWidget(text);

    // The cut-off date first: it decides which bookings belong to the new period.
    auto* zeile = new QHBoxLayout;
    // The field starts with the date the core proposed when the state was opened.
    stichtag_ = new QLineEdit(Qs(DatumText(zustand_->stichtag)));
    stichtag_->setObjectName(QStringLiteral("StichtagEdit"));
    stichtag_->setToolTip(QStringLiteral("Letzter Tag des abgeschlossenen Zeitraums (TT.MM.JJJJ)"));
    stichtag_->setMaxLength(10);
    // Sized from a sample of wide digits one character longer than the 10-character limit, plus 16
    // pixels, so a full date fits without scrolling.
    stichtag_->setMinimumWidth(stichtag_->fontMetrics().horizontalAdvance(QStringLiteral("88.88.88888")) +
                               16);
    auto* stichtagLabel = new QLabel(QStringLiteral("&Stichtag (letzter Tag des Zeitraums)"));
    stichtagLabel->setBuddy(stichtag_);
    zeile->addWidget(stichtagLabel);
    zeile->addWidget(stichtag_);
    zeile->addStretch(1);
    haupt->addLayout(zeile);
    hinweis_ = new QLabel;
    hinweis_->setObjectName(QStringLiteral("StichtagHinweis"));
    hinweis_->setWordWrap(true);
    haupt->addWidget(hinweis_);
    // textEdited fires only for typing, not for setText, so filling the field in code never calls
    // StichtagGeaendert.
    connect(stichtag_, &QLineEdit::textEdited, this, &AbschlussNeubeginnDialog::StichtagGeaendert);

    auto* gruppe = new QGroupBox(QStringLiteral("Übernahme"));
    auto* raster = new QGridLayout(gruppe);
    keine_ = new QRadioButton(QStringLiteral("Keine &Übernahme"));
    alle_ = new QRadioButton(QStringLiteral("&Alle Stammdaten"));
    auswahl_ = new QRadioButton(QStringLiteral("Aus&wahl"));
    raster->addWidget(keine_, 0, 0);
    raster->addWidget(alle_, 1, 0);
    raster->addWidget(auswahl_, 2, 0);
    // Pairs each radio button with the mode it stands for. The mode is copied into the lambda as
    // `a` because the loop's binding does not outlive the loop.
    const std::pair<QRadioButton*, UebernahmeArt> arten[] = {
        {keine_, UebernahmeArt::Keine}, {alle_, UebernahmeArt::Alle}, {auswahl_, UebernahmeArt::Auswahl}};
    for (const auto& [knopf, art] : arten)
        connect(knopf, &QRadioButton::clicked, this, [this, a = art] {
            AbschlussArtWaehlen(*zustand_, a);
            // Anzeigen runs after every state change, so the widgets show the core's state rather
            // than whatever the click left behind.
            Anzeigen();
        });
    for (std::size_t i = 0; i < kSchalter; ++i) {
        auto* b = new QCheckBox(QString::fromUtf8(kBoxen[i]));
        b->setObjectName(QStringLiteral("Schalter%1").arg(i));
        boxen_[i] = b;
        // Six rows per column, with the radio buttons in column 0. Indices 0–5 go to column 1 and
        // 6–10 to column 2; for example, i = 9 gives row 3, column 2.
        raster->addWidget(b, static_cast<int>(i % 6), 1 + static_cast<int>(i / 6));
        connect(b, &QCheckBox::clicked, this, [this, i](bool an) {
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
    // First fill before the dialog is shown. It also sets the note under the date.
    Anzeigen();
}

AbschlussNeubeginnDialog::~AbschlussNeubeginnDialog() = default;

// Each edit re-parses the trimmed text. Unreadable or unstorable input, such as a half-typed
// "31.12.", stores 0, and the note is then computed for 0.
void AbschlussNeubeginnDialog::StichtagGeaendert() {
    const auto datum = DatumLesen(Std(stichtag_->text().trimmed()));
    zustand_->stichtag = datum && DatumSpeicherbar(*datum) ? *datum : 0;
    hinweis_->setText(Qs(AbschlussHinweis(dm_, *zustand_)));
}

// When the date field is inactive, its text is ignored and the state keeps its date. Otherwise the
// text is parsed again, so an invalid entry blocks closing.
void AbschlussNeubeginnDialog::accept() {
    if (zustand_->stichtagAktiv) {
        const auto datum = DatumLesen(Std(stichtag_->text().trimmed()));
        if (!datum || !DatumSpeicherbar(*datum)) {
            CheckMessageDlg(
                this,
                MeldungsText(QStringLiteral("„%1“ ist kein gültiger Stichtag.\rBitte geben Sie ein "
                                            "Datum im Format TT.MM.JJJJ ein, etwa 31.12.%2.")
                                 .arg(stichtag_->text())
                                 .arg(KalendertagVon(StichtagVorschlag(Heute())).jahr)),
                MeldungsTyp::Fehler, knopf::Ok);
            // Focus and selection go back to the field so the wrong text can be typed over at
            // once.
            stichtag_->setFocus();
            stichtag_->selectAll();
            return;
        }
        zustand_->stichtag = *datum;
    }
    QDialog::accept();
}

void AbschlussNeubeginnDialog::Anzeigen() {
    const AbschlussDialog& d = *zustand_;
    keine_->setChecked(d.art == UebernahmeArt::Keine);
    alle_->setChecked(d.art == UebernahmeArt::Alle);
    auswahl_->setChecked(d.art == UebernahmeArt::Auswahl);
    for (std::size_t i = 0; i < kSchalter; ++i) {
        boxen_[i]->setChecked(d.haken[i]);
        boxen_[i]->setEnabled(d.aktiv[i]);
    }
    // `uebernahme::MwstSaetze` is the VAT box's index into `boxen_`. The box is shown only when
    // the state asks for it.
    boxen_[uebernahme::MwstSaetze]->setVisible(d.mwstSichtbar);
    // The date field can be typed in only while the state allows a cut-off date.
    stichtag_->setEnabled(d.stichtagAktiv);
    hinweis_->setText(Qs(AbschlussHinweis(dm_, d)));
}

} // namespace kontorix::gui

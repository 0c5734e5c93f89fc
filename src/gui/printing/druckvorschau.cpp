/*
 * Runs the print preview. The constructor builds the page view, the command buttons, eight zoom
 * choices and the paging controls. The first showEvent calls Vorbereiten once, which restores
 * size, position and zoom from the settings file and lays the report out. BerichtNeu has the
 * report source write its pages into the view's Seitendrucker, with SeitenKopf hooked to every new
 * page only while that run lasts; paging, zooming and resizing then work on that laid-out result.
 * The dialog edits its own copy of the print settings, and DruckenAusFenster copies a changed
 * set-up back into the window's slot and reports it through a callback.
 */
#include "gui/printing/druckvorschau.h"

#include "gui/shell/dialogdienst.h"

#include "data/datenspeicher.h"
#include "data/inidatei.h"
#include "gui/printing/seite_einrichten.h"
#include "gui/printing/seitenansicht.h"
#include "gui/shell/dateidialog.h"
#include "gui/shell/design.h"
#include "gui/shell/meldung.h"
#include "printing/iprint.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace kontorix::gui {

namespace {

// Settings-file section for the five values that Vorbereiten reads and done writes; both must use
// the same keys.
constexpr const char* kAbschnitt = "Vorschau";
constexpr const char* kFehlertext = "Es ist ein Fehler beim Drucken aufgetreten.";

} // namespace

DruckvorschauDialog::DruckvorschauDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setMinimumSize(510, 470);
    setSizeGripEnabled(true);
    auto* haupt = new QHBoxLayout(this);
    ansicht_ = new SeitendruckerAnsicht(this);
    haupt->addWidget(ansicht_, 1);

    auto* panel = new QVBoxLayout;
    haupt->addLayout(panel);
    schliessen_ = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen_->setShortcut(QKeySequence(Qt::Key_Escape));
    drucken_ = new QPushButton(QStringLiteral("Drucken"), this);
    einrichten_ = new QPushButton(QStringLiteral("Einrichten..."), this);
    pdf_ = new QPushButton(QStringLiteral("Als PDF speichern..."), this);
    // With autoDefault off no button becomes the dialog default, so Return neither prints nor
    // closes.
    for (QPushButton* k : {schliessen_, drucken_, einrichten_, pdf_}) {
        k->setAutoDefault(false);
        panel->addWidget(k);
    }
    connect(schliessen_, &QPushButton::clicked, this, &QDialog::reject);
    connect(drucken_, &QPushButton::clicked, this, &DruckvorschauDialog::DruckenBtnClick);
    connect(einrichten_, &QPushButton::clicked, this, &DruckvorschauDialog::EinrichtenBtnClick);
    connect(pdf_, &QPushButton::clicked, this, &DruckvorschauDialog::PdfBtnClick);

    auto* zoomBox = new QGroupBox(QStringLiteral("&Zoom"), this);
    auto* zoomL = new QVBoxLayout(zoomBox);
    zoom_ = new QButtonGroup(this);
    const char* stufen[] = {
        "25%", "50%", "75%", "100%", "150%", "Seite einpassen", "Breite einpassen", "Höhe einpassen"};
    int id = 0;
    for (const char* stufe : stufen) {
        auto* knopf = new QRadioButton(QString::fromUtf8(stufe), zoomBox);
        // Button ids run 0 to 7 in the order of stufen. ZoomWaehlen and the saved "Zoom" value
        // depend on that order, and kZoomVorgabe 5 means "Seite einpassen".
        zoom_->addButton(knopf, id++);
        zoomL->addWidget(knopf);
    }
    connect(zoom_, &QButtonGroup::idClicked, this, &DruckvorschauDialog::ZoomWaehlen);
    panel->addWidget(zoomBox);
    raender_ = new QCheckBox(QStringLiteral("&Ränder anzeigen"), this);
    connect(raender_, &QCheckBox::toggled, ansicht_, &SeitendruckerAnsicht::ShowMarginsSetzen);
    panel->addWidget(raender_);
    panel->addStretch(1);
    zurueck_ = new QPushButton(QStringLiteral("<<Zurück"), this);
    seitenlabel_ = new QLabel(this);
    seitenlabel_->setAlignment(Qt::AlignCenter);
    vor_ = new QPushButton(QStringLiteral("Vor >>"), this);
    for (QPushButton* k : {zurueck_, vor_})
        k->setAutoDefault(false);
    connect(zurueck_, &QPushButton::clicked, this, &DruckvorschauDialog::ZurueckBtnClick);
    connect(vor_, &QPushButton::clicked, this, &DruckvorschauDialog::VorBtnClick);
    panel->addWidget(zurueck_);
    panel->addWidget(seitenlabel_);
    panel->addWidget(vor_);

    // The filter goes on the dialog and on every child existing at this point, so PageUp and
    // PageDown work whichever of them has focus. Widgets created later are not covered.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    ansicht_->setFocus();
    // Sets the label and paging buttons from the still empty view before the first layout.
    Seitensteuerung();
}

DruckvorschauDialog::~DruckvorschauDialog() = default;

void DruckvorschauDialog::BerichtSetzen(IPrint* quelle, Datenspeicher* daten, int slot, IniDatei* ini) {
    quelle_ = quelle;
    daten_ = daten;
    slot_ = slot;
    ini_ = ini;
    // Page set-up needs a slot to write to; DruckenAusFenster passes -1 when the slot index is out
    // of range.
    einrichten_->setVisible(slot >= 0);
}

QPrinter& DruckvorschauDialog::Drucker() const {
    // A printer given through DruckerSetzen takes precedence over the program printer.
    return drucker_ ? *drucker_ : Programmdrucker();
}

void DruckvorschauDialog::showEvent(QShowEvent* e) {
    // The dialog and the desk the sheet lies on in the colours of the scheme.
    const Farbschema& s = AktuellesFarbschema();
    DialogFarbenAnwenden(this, s);
    ansicht_->HintergrundSetzen(QFarbe(s.dialog.panel), QFarbe(s.dialog.panel).darker(150));
    QDialog::showEvent(e);
    // Runs after the base showEvent. vorbereitet_ makes later shows keep the user's placement and
    // the existing layout.
    Vorbereiten();
}

void DruckvorschauDialog::Vorbereiten() {
    if (vorbereitet_) return;
    vorbereitet_ = true;
    // Falls back to 1024x768 when the dialog has no screen.
    const QRect schirm = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    // The default window is a square of four fifths of the screen height, e.g. 1080 * 4 / 5.0 =
    // 864.
    const int seite = static_cast<int>(std::lround(schirm.height() * 4 / 5.0));
    int breite = seite, hoehe = seite, zoom = kZoomVorgabe;
    // Centres the size the window will really get, e.g. (1920 - 864) / 2 = 528 on a 1920-wide
    // screen at x 0.
    int x = schirm.x() + (schirm.width() - std::max(breite, minimumWidth())) / 2;
    int y = schirm.y() + (schirm.height() - std::max(hoehe, minimumHeight())) / 2;
    if (ini_) {
        breite = ini_->LeseGanz(kAbschnitt, "Breite", breite);
        hoehe = ini_->LeseGanz(kAbschnitt, "Hoehe", hoehe);
        x = ini_->LeseGanz(kAbschnitt, "x", x);
        y = ini_->LeseGanz(kAbschnitt, "y", y);
        zoom = ini_->LeseGanz(kAbschnitt, "Zoom", zoom);
    }
    // Saved sizes below the minimum of 510x470 are raised to it.
    resize(std::max(breite, minimumWidth()), std::max(hoehe, minimumHeight()));
    move(x, y);
    // A saved zoom outside the ids 0 to 7 falls back to "Seite einpassen".
    if (zoom < 0 || zoom > 7) zoom = kZoomVorgabe;
    if (QAbstractButton* k = zoom_->button(zoom)) k->setChecked(true);
    ZoomWaehlen(zoom);
    BerichtNeu();
}

void DruckvorschauDialog::BerichtNeu() {
    Seitendrucker& p = ansicht_->Drucker();
    // Hands the current printer to the view before the source lays out the pages.
    ansicht_->GeraetSetzen(Drucker());
    if (quelle_) {
        // p is captured by reference and cleared again after the run, so the view never calls into
        // the source outside BerichtErstellen.
        p.OnNewPage = [this, &p] { quelle_->SeitenKopf(p); };
        try {
            quelle_->BerichtErstellen(p);
        } catch (const std::exception&) {
            p.OnNewPage = nullptr;
            if (p.DokumentOffen()) p.FinishReport();
            Fehler();
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        }
        p.OnNewPage = nullptr;
    }
    ansicht_->Neuzeichnen();
    Seitensteuerung();
}

void DruckvorschauDialog::Seitensteuerung() {
    const Seitendrucker& p = ansicht_->Drucker();
    // Page 1 of 3 disables "Zurück"; page 3 of 3 disables "Vor"; with no pages both stay disabled.
    seitenlabel_->setText(QStringLiteral("Seite %1 von %2").arg(p.PageNumber()).arg(p.PageCount()));
    zurueck_->setEnabled(p.PageNumber() > 1);
    vor_->setEnabled(p.PageNumber() < p.PageCount());
}

void DruckvorschauDialog::ZurueckBtnClick() {
    const Seitendrucker& p = ansicht_->Drucker();
    // The bound check repeats the button state because the key filter calls this even when the
    // button is disabled.
    if (p.PageNumber() > 1) ansicht_->GotoPage(p.PageNumber() - 1);
    Seitensteuerung();
}

void DruckvorschauDialog::VorBtnClick() {
    const Seitendrucker& p = ansicht_->Drucker();
    if (p.PageNumber() < p.PageCount()) ansicht_->GotoPage(p.PageNumber() + 1);
    Seitensteuerung();
}

void DruckvorschauDialog::ZoomWaehlen(int index) {
    static constexpr int kProzent[] = {25, 50, 75, 100, 150};
    // Checks the matching radio button so that calls from Vorbereiten and resizeEvent keep the
    // group in sync.
    if (QAbstractButton* k = zoom_->button(index); k && !k->isChecked()) k->setChecked(true);
    switch (index) {
    case 5:
        ansicht_->ZoomSetzen(ZoomArt::Seite);
        break;
    case 6:
        ansicht_->ZoomSetzen(ZoomArt::Breite);
        break;
    case 7:
        ansicht_->ZoomSetzen(ZoomArt::Hoehe);
        break;
    default:
        // Ids 0 to 4 index kProzent, e.g. id 3 gives 100 percent. Any other id leaves the view
        // unchanged.
        if (index >= 0 && index < 5) ansicht_->ZoomSetzen(ZoomArt::Prozent, kProzent[index]);
    }
}

void DruckvorschauDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The fit modes depend on the view's size, so the chosen zoom is applied again after every
    // resize. checkedId is -1 when nothing is checked.
    if (zoom_->checkedId() >= 0) ZoomWaehlen(zoom_->checkedId());
}

bool DruckvorschauDialog::eventFilter(QObject* objekt, QEvent* e) {
    if (e->type() == QEvent::KeyRelease) {
        const auto* taste = static_cast<QKeyEvent*>(e);
        // Acts on key release and ignores auto-repeat, so holding the key turns one page. The
        // press itself is not filtered and still reaches the focused widget.
        if (!taste->isAutoRepeat() && (taste->key() == Qt::Key_PageUp || taste->key() == Qt::Key_PageDown)) {
            if (taste->key() == Qt::Key_PageUp)
                ZurueckBtnClick();
            else
                VorBtnClick();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, e);
}

void DruckvorschauDialog::EinrichtenBtnClick() {
    // Edits a copy so that Cancel leaves einstellung_ untouched. On OK the copy also goes into the
    // store's slot when the index is valid, and the report is laid out again.
    druckereinstellungtyp neu = einstellung_;
    if (!SeiteEinrichtenDialog::Bearbeiten(this, neu)) return;
    einstellung_ = neu;
    if (daten_ && slot_ >= 0 && static_cast<std::size_t>(slot_) < daten_->druckeinstellungen.Anzahl())
        daten_->druckeinstellungen.Bearbeiten(static_cast<std::size_t>(slot_)).daten = einstellung_;
    BerichtNeu();
}

void DruckvorschauDialog::DruckenBtnClick() {
    try {
        QPrinter& drucker = Drucker();
        const int seiten = ansicht_->Drucker().PageCount();
        // Prints all pages, collated. The copy count comes from einstellung2 but is at least 1,
        // since the spin box allows 0.
        DruckDialogErgebnis lauf{1, seiten, std::max(1, static_cast<int>(einstellung_.einstellung2)), true};
        bool drucken = true;
        // The print dialog is shown only when the set-up asks for it. Cancelling it prints
        // nothing. A confirmed copy count goes back into einstellung_, which DruckenAusFenster may
        // then store in the slot.
        if (einstellung_.reserveflag2) {
            const DruckDialogAnfrage anfrage{seiten, lauf.kopien};
            const auto antwort = Dialoge().Drucken(this, drucker, anfrage);
            drucken = antwort.has_value();
            if (antwort) {
                lauf = *antwort;
                einstellung_.einstellung2 = lauf.kopien;
            }
        }
        if (drucken) ansicht_->PrintPages(drucker, lauf.erste, lauf.letzte, lauf.kopien, lauf.sortiert);
    } catch (const std::exception&) {
        Fehler();
    }
    // The preview closes after printing even when printing failed or the print dialog was
    // cancelled.
    accept();
}

void DruckvorschauDialog::PdfBtnClick() {
    DateiDialogAnfrage anfrage;
    anfrage.art = DateiDialogAnfrage::Art::Speichern;
    anfrage.titel = QStringLiteral("Als PDF speichern");
    // Suggests the view's title as the file name, or "Bericht.pdf" when the title is empty.
    anfrage.vorschlag = ansicht_->Title().isEmpty() ? QStringLiteral("Bericht.pdf")
                                                    : ansicht_->Title() + QStringLiteral(".pdf");
    anfrage.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    anfrage.endung = QStringLiteral("pdf");
    const QString pfad = DateiDialogZeigen(this, anfrage);
    // An empty path means the file dialog was cancelled.
    if (pfad.isEmpty()) return;
    try {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(pfad);
        // The PDF gets the current printer's paper size and all pages in one collated copy. An
        // error is reported and the preview stays open.
        pdf.setPageSize(Drucker().pageLayout().pageSize());
        pdf.setCreator(QStringLiteral("Kontorix"));
        pdf.setDocName(ansicht_->Title());
        ansicht_->PrintPages(pdf, 1, ansicht_->Drucker().PageCount(), 1, true);
    } catch (const std::exception&) {
        Fehler();
    }
}

void DruckvorschauDialog::Fehler() {
    Meldung(this, MeldungsArt::Fehler, QString::fromUtf8(kFehlertext));
}

// Saves the placement on every way of closing. With no zoom checked, 0 is stored.
void DruckvorschauDialog::done(int ergebnis) {
    if (ini_) {
        ini_->SchreibeGanz(kAbschnitt, "x", x());
        ini_->SchreibeGanz(kAbschnitt, "y", y());
        ini_->SchreibeGanz(kAbschnitt, "Breite", width());
        ini_->SchreibeGanz(kAbschnitt, "Hoehe", height());
        ini_->SchreibeGanz(kAbschnitt, "Zoom", std::max(0, zoom_->checkedId()));
    }
    QDialog::done(ergebnis);
}

void DruckenAusFenster(QWidget* fenster, IPrint& quelle, const QString& berichtsname, Datenspeicher& daten,
                       int slot, IniDatei* ini, const std::function<void()>& geaendert) {
    // An out-of-range slot is treated like no slot: the dialog gets -1 and the settings are
    // neither copied in nor written back.
    const bool mitSlot = slot >= 0 && static_cast<std::size_t>(slot) < daten.druckeinstellungen.Anzahl();
    DruckvorschauDialog dlg(fenster);
    dlg.setWindowTitle(QStringLiteral("Druckvorschau ") + berichtsname);
    dlg.BerichtSetzen(&quelle, &daten, mitSlot ? slot : -1, ini);
    druckereinstellungtyp vorher;
    if (mitSlot) {
        vorher = daten.druckeinstellungen[static_cast<std::size_t>(slot)].daten;
        dlg.Einstellung() = vorher;
    }
    Dialoge().Ausfuehren(dlg);
    // Only a real change of the page set-up touches the file and makes it ask to be saved: looking at
    // a preview changes nothing.
    if (!mitSlot || dlg.Einstellung() == vorher) return;
    // Compared with the state before the dialog opened, this also catches a copy count chosen in
    // the print dialog, which lives only in the preview's copy.
    daten.druckeinstellungen.Bearbeiten(static_cast<std::size_t>(slot)).daten = dlg.Einstellung();
    if (geaendert) geaendert();
}

} // namespace kontorix::gui

#pragma once
// "Druckvorschau": lets a report source lay its report out, shows the pages, pages and zooms, opens
// the page set-up of the window's slot, prints and saves the pages as PDF.

#include "data/datensaetze.h"
#include "gui/shell/druckdialog.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace kontorix {
class Datenspeicher;
class IPrint;
class IniDatei;
} // namespace kontorix

namespace kontorix::gui {

class SeitendruckerAnsicht;

class DruckvorschauDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kZoomVorgabe = 5; // "Seite einpassen"

    explicit DruckvorschauDialog(QWidget* parent = nullptr);
    ~DruckvorschauDialog() override;

    /// The report source, the store with the window's slot (-1: none) and the settings file (none:
    /// nothing is read or written).
    void BerichtSetzen(IPrint* quelle, Datenspeicher* daten, int slot, IniDatei* ini);
    /// The preview's own copy of the slot's print settings.
    [[nodiscard]] druckereinstellungtyp& Einstellung() noexcept { return einstellung_; }

    /// Reads the window placement, applies the zoom, lays the report out. Runs once when shown.
    void Vorbereiten();
    /// Lays the report out again on the current settings and updates the page controls.
    void BerichtNeu();

    void ZurueckBtnClick();
    void VorBtnClick();
    void EinrichtenBtnClick();
    void DruckenBtnClick();
    void PdfBtnClick();
    void ZoomWaehlen(int index);

    [[nodiscard]] SeitendruckerAnsicht* PagePrinter1() const noexcept { return ansicht_; }
    [[nodiscard]] QLabel* Seitenlabel() const noexcept { return seitenlabel_; }
    [[nodiscard]] QPushButton* ZurueckBtn() const noexcept { return zurueck_; }
    [[nodiscard]] QPushButton* VorBtn() const noexcept { return vor_; }
    [[nodiscard]] QPushButton* EinrichtenBtn() const noexcept { return einrichten_; }
    [[nodiscard]] QPushButton* DruckenBtn() const noexcept { return drucken_; }
    [[nodiscard]] QPushButton* PdfBtn() const noexcept { return pdf_; }
    [[nodiscard]] QButtonGroup* Zoomgruppe() const noexcept { return zoom_; }
    [[nodiscard]] QCheckBox* RaenderBox() const noexcept { return raender_; }

    /// The printer "Drucken" prints on (the program's printer unless a test gives another).
    void DruckerSetzen(QPrinter* drucker) { drucker_ = drucker; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void done(int ergebnis) override;

private:
    void Seitensteuerung();
    void Fehler();
    QPrinter& Drucker() const;

    IPrint* quelle_ = nullptr;
    Datenspeicher* daten_ = nullptr;
    int slot_ = -1;
    IniDatei* ini_ = nullptr;
    druckereinstellungtyp einstellung_;
    bool vorbereitet_ = false;
    QPrinter* drucker_ = nullptr;

    SeitendruckerAnsicht* ansicht_ = nullptr;
    QPushButton* schliessen_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QPushButton* einrichten_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QButtonGroup* zoom_ = nullptr;
    QCheckBox* raender_ = nullptr;
    QPushButton* zurueck_ = nullptr;
    QLabel* seitenlabel_ = nullptr;
    QPushButton* vor_ = nullptr;
};

/// Print from a window: the preview on the window's report with a copy of its slot; afterwards the
/// copy goes back into the slot and, when it changed, `geaendert` marks the file modified.
void DruckenAusFenster(QWidget* fenster, IPrint& quelle, const QString& berichtsname, Datenspeicher& daten,
                       int slot, IniDatei* ini, const std::function<void()>& geaendert);

} // namespace kontorix::gui

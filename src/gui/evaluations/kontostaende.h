#pragma once
// "Kontostände": the small tool window above the main window with the balances of the current and
// the savings accounts on a date (today unless the date field is shown), sub-totals and the total in
// the status line. It follows every posting through the store's change notice.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTabWidget;
class QToolButton;

namespace kontorix {
class Datenspeicher;
class IniDatei;
} // namespace kontorix

namespace kontorix::gui {

class TAuswertungsModell;

class KontostaendeFenster final : public QWidget {
public:
    /// `hauptfenster` keeps it on top; `ini` holds its place and options (section "KontoStand").
    KontostaendeFenster(Datenspeicher& dm, IniDatei* ini, QWidget* hauptfenster);
    ~KontostaendeFenster() override;

    /// After a posting elsewhere: today's date first when "&aktuelles Datum nach Buchung" is on.
    void NachBuchung();
    void Aktualisieren();
    /// Writes place, columns and options to the settings file.
    void EinstellungenSchreiben();

    [[nodiscard]] QToolButton* BestandBtn() const noexcept { return bestand_; }
    [[nodiscard]] QToolButton* SparBtn() const noexcept { return spar_; }
    [[nodiscard]] QLineEdit* Datumsfeld() const noexcept { return datum_; }
    [[nodiscard]] QCheckBox* DatumBox() const noexcept { return datumZeigen_; }
    [[nodiscard]] QCheckBox* HeuteBox() const noexcept { return heute_; }
    [[nodiscard]] QCheckBox* ZwischenBox() const noexcept { return zwischen_; }
    [[nodiscard]] QCheckBox* GesamtBox() const noexcept { return gesamt_; }
    [[nodiscard]] QTableView* Liste() const noexcept { return liste_; }
    [[nodiscard]] TAuswertungsModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QLabel* Gesamtlabel() const noexcept { return summe_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void DatumsfeldZeigen(bool an);

    Datenspeicher& dm_;
    IniDatei* ini_;
    bool baut_ = false;
    /// The column widths to put on once the list has columns (before its first fill it has none).
    int breite0_ = 140, breite1_ = 100;
    bool breitenGesetzt_ = false;
    QToolButton* bestand_ = nullptr;
    QToolButton* spar_ = nullptr;
    QLineEdit* datum_ = nullptr;
    QTabWidget* seiten_ = nullptr;
    TAuswertungsModell* modell_ = nullptr;
    QTableView* liste_ = nullptr;
    QCheckBox* datumZeigen_ = nullptr;
    QCheckBox* heute_ = nullptr;
    QCheckBox* zwischen_ = nullptr;
    QCheckBox* gesamt_ = nullptr;
    QLabel* summe_ = nullptr;
};

} // namespace kontorix::gui

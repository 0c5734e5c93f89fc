#pragma once
// Templates: the window "Vorlage auswählen" that manages them (a tab of the main window) and serves
// as the picker of the booking dialog and the journal, and the naming dialog "Als Vorlage speichern".

#include "gui/app/datenfenster.h"

#include <QDialog>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeView;
class QWidget;

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core pulls in.
class DatModul;
class IniDatei;
struct buchungstyp;
/// Asks for a template name (prompt, proposal); the typed name or nothing when cancelled.
using Namensabfrage =
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& vorschlag)>;
} // namespace kontorix

namespace kontorix::gui {

class TBaumModell;
class TBuchungDatenDlg;
class TFileMenuHandler;

class TVorlagenPlanDlg : public QDialog, public IDatenfenster {
    Q_OBJECT
public:
    /// Management (a tab of the main window: a double-click edits) or picker (modal: it takes).
    enum class Verwendung { Verwaltung, Auswahl };

    TVorlagenPlanDlg(DatModul& dm, QWidget* parent = nullptr, Verwendung verwendung = Verwendung::Verwaltung);
    ~TVorlagenPlanDlg() override;

    void Umgebung(IniDatei* ini, TFileMenuHandler* datei);
    /// The booking dialog shared with the other windows; without one the window makes its own.
    void BuchungsdialogSetzen(TBuchungDatenDlg* dialog) { gemeinsamerDialog_ = dialog; }
    [[nodiscard]] TBuchungDatenDlg& Buchungsdialog();

    void Aktualisieren() override;
    void FarbenAnwenden(const Farbschema& s) override;

    void EinfgBtnClick();
    void BearbeitenBtnClick();
    void CopyBtnClick();
    void LoeschenBtnClick();
    void NachObenBtnClick();
    void NachUntenBtnClick();
    void DruckBtnClick();
    void UebernahmeBtnClick();
    void AbbrechenBtnClick();
    void TreeList1DblClick();

    /// Selects the row of a template (0 or an unknown number: the root row).
    void Auswaehlen(std::int32_t nr);
    /// Position in `vorlagen` of the selected template; nothing for the root row.
    [[nodiscard]] std::optional<std::size_t> Auswahl() const;
    /// The template taken with "&Übernehmen".
    [[nodiscard]] std::optional<std::int32_t> Gewaehlt() const noexcept { return gewaehlt_; }

    [[nodiscard]] QTreeView* TreeList1() const noexcept { return baum_; }
    [[nodiscard]] TBaumModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QPushButton* NeuBtn() const noexcept { return neu_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* CopyBtn() const noexcept { return kopieren_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QToolButton* NachObenBtn() const noexcept { return nachOben_; }
    [[nodiscard]] QToolButton* NachUntenBtn() const noexcept { return nachUnten_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QPushButton* UebernahmeBtn() const noexcept { return uebernehmen_; }
    [[nodiscard]] QPushButton* AbbrechenBtn() const noexcept { return abbrechen_; }
    [[nodiscard]] QLabel* Hinweis() const noexcept { return hinweis_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void done(int ergebnis) override;
    /// Escape closes the picker; the tab of the main window stays.
    void reject() override;

private:
    void ZustandAktualisieren();
    /// The booking dialog in mode 2; stores the template on OK and selects it.
    void Bearbeiten(const buchungstyp& v, bool neu);
    void EinstellungenLesen();
    void EinstellungenSchreiben();

    DatModul& dm_;
    Verwendung verwendung_;
    IniDatei* ini_ = nullptr;
    TFileMenuHandler* datei_ = nullptr;
    TBuchungDatenDlg* gemeinsamerDialog_ = nullptr;
    std::unique_ptr<TBuchungDatenDlg> eigenerDialog_;
    std::optional<std::int32_t> gewaehlt_;
    bool baut_ = false;

    TBaumModell* modell_ = nullptr;
    QTreeView* baum_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* kopieren_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QToolButton* nachOben_ = nullptr;
    QToolButton* nachUnten_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QPushButton* uebernehmen_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QMenu* menue_ = nullptr;
};

/// The template window as a modal picker, its top left corner at `ort` (screen coordinates; none:
/// centred on the parent). The chosen template's number after "&Übernehmen"; nothing when cancelled.
/// With no templates it shows the panel "Keine Vorlagen vorhanden." / "Legen Sie zuerst Vorlagen an."
/// and gives nothing.
std::optional<std::int32_t> VorlageAuswaehlen(DatModul& dm, QWidget* parent, std::optional<QPoint> ort = {});

/// The naming dialog "Als Vorlage speichern" as the core's name question (`AlsVorlageSpeichern`).
Namensabfrage VorlagenNamensabfrage(const DatModul& dm, QWidget* parent);

} // namespace kontorix::gui

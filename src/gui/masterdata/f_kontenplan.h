#pragma once
// "Konten und Rubriken": the chart of accounts as a tree under its four groups, with New, Edit,
// Delete, the two arrows and printing. The rows, the buttons the selection allows and every change
// come from the core (kontenplan.h); the window shows them and asks the questions.

#include "gui/app/datenfenster.h"
#include "masterdata/kontenplan.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeView;

namespace kontorix {
class IniDatei;
}

namespace kontorix::gui {

class TBaumModell;
class TEintragDatenDlg;
class TFileMenuHandler;

class TKontoPlanDlg : public QWidget, public IDatenfenster {
    Q_OBJECT
public:
    TKontoPlanDlg(DatModul& dm, QWidget* parent = nullptr);
    ~TKontoPlanDlg() override;

    /// The settings file the print preview keeps its placement in; the file-menu controller that
    /// hears of changed print settings.
    void Umgebung(IniDatei* ini, TFileMenuHandler* datei) {
        ini_ = ini;
        datei_ = datei;
    }
    /// Runs after an entry was created by hand (the start assistant stops offering the example chart).
    std::function<void()> EintragAngelegt;

    void Aktualisieren() override;
    void FarbenAnwenden(const Farbschema& s) override;

    void EinfgBtnClick();
    void BearbeitenBtnClick();
    void LoeschenBtnClick();
    void NachObenBtnClick();
    void NachUntenBtnClick();
    void DruckBtnClick();

    /// Selects the row of an entry (0: the group row of `art`).
    void Auswaehlen(std::int32_t nr, std::int32_t art = 0);
    [[nodiscard]] std::optional<std::size_t> Auswahl() const;

    [[nodiscard]] QTreeView* TreeList1() const noexcept { return baum_; }
    [[nodiscard]] TBaumModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QPushButton* NeuBtn() const noexcept { return neu_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QPushButton* OrganisierenBtn() const noexcept { return organisieren_; }
    [[nodiscard]] QToolButton* NachObenBtn() const noexcept { return nachOben_; }
    [[nodiscard]] QToolButton* NachUntenBtn() const noexcept { return nachUnten_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QLabel* Fusszeile() const noexcept { return fuss_; }
    [[nodiscard]] QLabel* Hinweis() const noexcept { return hinweis_; }
    [[nodiscard]] TEintragDatenDlg& Eintragdialog();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void ZustandAktualisieren();
    void Bearbeiten(std::optional<std::size_t> pos, const kontotyp& k);

    DatModul& dm_;
    IniDatei* ini_ = nullptr;
    TFileMenuHandler* datei_ = nullptr;
    std::vector<KontenplanZeile> zeilen_;
    std::int32_t auswahlNr_ = 0;  // the selected entry, or 0 for a group row
    std::int32_t auswahlArt_ = 1; // the group of the selected row
    bool baut_ = false;

    TBaumModell* modell_ = nullptr;
    QTreeView* baum_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QPushButton* organisieren_ = nullptr;
    QToolButton* nachOben_ = nullptr;
    QToolButton* nachUnten_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QLabel* fuss_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QMenu* menue_ = nullptr;
    std::unique_ptr<TEintragDatenDlg> dialog_;
};

} // namespace kontorix::gui

#pragma once
// The three small master lists in windows of one design: cost centres ("Kostenstelle bearbeiten"),
// VAT rates ("MWST-Sätze") and text blocks ("Textbausteine bearbeiten"). A root item with one child
// per entry, New, Edit, Delete, the two arrows and, for cost centres and text blocks, printing.
// Limits, footers, the entry checks and every change are the core's (stammlisten.h).

#include "gui/app/datenfenster.h"
#include "masterdata/stammlisten.h"

#include <QWidget>

#include <memory>
#include <optional>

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

class TStammlisteDlg : public QWidget, public IDatenfenster {
    Q_OBJECT
public:
    TStammlisteDlg(DatModul& dm, Stammliste liste, QWidget* parent = nullptr);
    ~TStammlisteDlg() override;

    void Umgebung(IniDatei* ini, TFileMenuHandler* datei) {
        ini_ = ini;
        datei_ = datei;
    }

    void Aktualisieren() override;
    void FarbenAnwenden(const Farbschema& s) override;

    void EinfgBtnClick();
    void BearbeitenBtnClick();
    void LoeschenBtnClick();
    void NachObenBtnClick();
    void NachUntenBtnClick();
    void DruckBtnClick();

    /// Selects the entry at list position `pos`; nothing selects the root item.
    void Auswaehlen(std::optional<std::size_t> pos);
    /// The list position of the selected entry; nothing for the root item.
    [[nodiscard]] std::optional<std::size_t> Auswahl() const;

    [[nodiscard]] QTreeView* Liste() const noexcept { return baum_; }
    [[nodiscard]] TBaumModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QPushButton* NeuBtn() const noexcept { return neu_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QToolButton* NachObenBtn() const noexcept { return nachOben_; }
    [[nodiscard]] QToolButton* NachUntenBtn() const noexcept { return nachUnten_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QLabel* Fusszeile() const noexcept { return fuss_; }
    [[nodiscard]] TEintragDatenDlg& Eintragdialog();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ZustandAktualisieren();
    /// The entry dialog on an entry (`pos`) or a new one; true after OK.
    bool Bearbeiten(std::optional<std::size_t> pos);
    [[nodiscard]] std::size_t Anzahl() const;

    DatModul& dm_;
    Stammliste liste_;
    IniDatei* ini_ = nullptr;
    TFileMenuHandler* datei_ = nullptr;
    std::optional<std::size_t> auswahl_;
    bool baut_ = false;

    TBaumModell* modell_ = nullptr;
    QTreeView* baum_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QToolButton* nachOben_ = nullptr;
    QToolButton* nachUnten_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QLabel* fuss_ = nullptr;
    QLabel* grenze_ = nullptr;
    QMenu* menue_ = nullptr;
    std::unique_ptr<TEintragDatenDlg> dialog_;
};

/// "Kostenstelle bearbeiten".
class TKStelleDlg final : public TStammlisteDlg {
    Q_OBJECT
public:
    explicit TKStelleDlg(DatModul& dm, QWidget* parent = nullptr)
        : TStammlisteDlg(dm, Stammliste::Kostenstellen, parent) {}
};

/// "MWST-Sätze".
class TMWSTSatzDlg final : public TStammlisteDlg {
    Q_OBJECT
public:
    explicit TMWSTSatzDlg(DatModul& dm, QWidget* parent = nullptr)
        : TStammlisteDlg(dm, Stammliste::Mwstsaetze, parent) {}
};

/// "Textbausteine bearbeiten".
class TTextBausteinDlg final : public TStammlisteDlg {
    Q_OBJECT
public:
    explicit TTextBausteinDlg(DatModul& dm, QWidget* parent = nullptr)
        : TStammlisteDlg(dm, Stammliste::Textbausteine, parent) {}
};

} // namespace kontorix::gui

#pragma once
// The frame the master-data windows share: a tree of entries on the left, the buttons New, Edit,
// Delete, the two arrows and Print on the right, a footer with a hint below, a popup menu, the keys
// Enter, Insert and Delete on the tree, and printing through the preview. The windows add their
// rows, their rules (from the core) and their own extra buttons.
//
// A QDialog because the template window is also a modal picker; in the main window the frame is
// embedded as a plain widget, and the master-data windows keep Enter and Escape to themselves (no
// default button, no reject).

#include "data/liste.h"
#include "gui/shell/datenfenster.h"

#include <QDialog>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeView;

namespace kontorix {
class IniDatei;
class IPrint;
} // namespace kontorix

namespace kontorix::gui {

struct Baumknoten;
class TBaumModell;
class EintragBearbeitenDialog;
class DateimenueSteuerung;

class TBaumfenster : public QDialog, public IDatenfenster {
    Q_OBJECT
public:
    ~TBaumfenster() override;

    /// The settings file the print preview keeps its placement in; the file-menu controller that
    /// hears of changed print settings.
    void Umgebung(IniDatei* ini, DateimenueSteuerung* datei) {
        ini_ = ini;
        datei_ = datei;
        UmgebungGesetzt();
    }

    void FarbenAnwenden(const Farbschema& s) override;

    virtual void EinfgBtnClick() = 0;
    virtual void BearbeitenBtnClick() = 0;
    virtual void LoeschenBtnClick() = 0;
    virtual void NachObenBtnClick() = 0;
    virtual void NachUntenBtnClick() = 0;
    virtual void DruckBtnClick() = 0;

    [[nodiscard]] TBaumModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QPushButton* NeuBtn() const noexcept { return neu_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QToolButton* NachObenBtn() const noexcept { return nachOben_; }
    [[nodiscard]] QToolButton* NachUntenBtn() const noexcept { return nachUnten_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QLabel* Fusszeile() const noexcept { return fuss_; }
    [[nodiscard]] QLabel* Hinweis() const noexcept { return hinweis_; }
    [[nodiscard]] EintragBearbeitenDialog& Eintragdialog();

protected:
    /// `koepfe`: the column captions; `baumName`: the tree's object name.
    TBaumfenster(Datenspeicher& dm, const QStringList& koepfe, const QString& baumName, QWidget* parent);

    /// Puts the widgets in place: `extra` buttons below Delete, then the arrows, Print at the bottom
    /// with the `unten` buttons below it.
    void Anordnen(std::initializer_list<QWidget*> extra = {}, std::initializer_list<QWidget*> unten = {});
    /// The popup menu: its entries with the button whose enabled state each one follows (none: always
    /// as created).
    using Menuepunkt = std::pair<QString, std::pair<void (TBaumfenster::*)(), QPushButton*>>;
    void MenueAnlegen(std::initializer_list<Menuepunkt> punkte);
    [[nodiscard]] QMenu* Menue() const noexcept { return menue_; }

    /// The tree's current row changed (not while the rows are being rebuilt).
    virtual void ZeileGewaehlt(const QModelIndex& i) = 0;
    /// Enter and double-click edit when this is true, else they create a new entry.
    [[nodiscard]] virtual bool EintragGewaehlt() const = 0;

    /// Edits the selected entry, or creates one.
    void BearbeitenOderNeu();
    /// Enter on the tree; by default `BearbeitenOderNeu`.
    virtual void Eingabetaste();
    /// Double-click on a row; by default `BearbeitenOderNeu`.
    virtual void Doppelklick();
    /// `Umgebung` has set the settings file and the file-menu controller.
    virtual void UmgebungGesetzt() {}
    /// The buttons the selection allows (all but Edit also need a writable file), the footer and the hint.
    struct Knopfzustand {
        bool neu = false, bearbeiten = false, loeschen = false, nachOben = false, nachUnten = false;
    };
    void ZustandZeigen(const Knopfzustand& k, const std::string& fuss, bool fett, const std::string& hinweis);

    /// Prints a report through the preview; a changed page set-up marks the file modified.
    void Drucken(IPrint& bericht, const QString& name, int slot);

    /// Rows are being replaced: selection signals are ignored meanwhile.
    bool baut_ = false;

    Datenspeicher& dm_;
    IniDatei* ini_ = nullptr;
    DateimenueSteuerung* datei_ = nullptr;
    TBaumModell* modell_ = nullptr;
    QTreeView* baum_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QToolButton* nachOben_ = nullptr;
    QToolButton* nachUnten_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QLabel* fuss_ = nullptr;
    QLabel* hinweis_ = nullptr;

    void keyPressEvent(QKeyEvent* e) override;

private:
    QMenu* menue_ = nullptr;
    std::vector<QPushButton*> menueKnoepfe_;
    std::unique_ptr<EintragBearbeitenDialog> dialog_;
};

/// A window over one list of records, shown flat under a bold root row: the selection by number,
/// the rows rebuilt with the selection kept, the neighbour taking the selection after a delete, and
/// the arrows moving a record one place.
class TSatzlistenfenster : public TBaumfenster {
    Q_OBJECT
public:
    void Aktualisieren() override;
    void LoeschenBtnClick() override;
    void NachObenBtnClick() override;
    void NachUntenBtnClick() override;

    /// Selects the row of a record (0 or an unknown number: the root row).
    void Auswaehlen(std::int32_t nr);
    /// Position in the list of the selected record; nothing for the root row.
    [[nodiscard]] std::optional<std::size_t> Auswahl() const;

protected:
    /// `saetze`: the records listed; `wurzel`: the root row's caption.
    TSatzlistenfenster(Datenspeicher& dm, const Liste<TBuchungObject>& saetze, const QStringList& koepfe,
                       const QString& baumName, const QString& wurzel, QWidget* parent);

    /// One row per record, in list order.
    [[nodiscard]] virtual std::vector<Baumknoten> Zeilen() const = 0;
    /// Removes the record after the window's question; false when it stays.
    virtual bool SatzLoeschen(std::size_t pos) = 0;
    virtual bool SatzVerschieben(std::size_t pos, bool nachOben) = 0;
    /// The buttons and the hint as the selection allows.
    virtual void ZustandAktualisieren() = 0;

    void ZeileGewaehlt(const QModelIndex& i) override;
    [[nodiscard]] bool EintragGewaehlt() const override;

private:
    void Verschieben(bool nachOben);

    const Liste<TBuchungObject>& saetze_;
    QString wurzel_;
};

} // namespace kontorix::gui

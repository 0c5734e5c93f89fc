#pragma once
// "Notizen": the tool window of the installation's notes. A list (or large icons) of the notes
// in their stored order, a detail panel with the selected note's text, date and importance, and
// new, edit, copy and delete through the note dialog.

#include "shell/notizen.h"

#include <QWidget>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTreeView;

namespace kontorix::gui {

class TNotizenModell;

class NotizenWerkzeugfenster final : public QWidget {
    Q_OBJECT
public:
    /// `ini` (may be null) keeps the window's place and layout in the section "Notizen".
    NotizenWerkzeugfenster(QWidget* parent, Datenspeicher& dm, IniDatei* ini);
    ~NotizenWerkzeugfenster() override;

    void Neu();
    void Bearbeiten();
    void Kopieren();
    void Loeschen();

    /// The list position of the selected note, or -1.
    [[nodiscard]] int Auswahl() const;
    void Auswaehlen(int pos);
    [[nodiscard]] bool Symbolansicht() const;
    void AnsichtSetzen(bool symbole);

    [[nodiscard]] QPushButton* NeuKnopf() const noexcept { return neu_; }
    [[nodiscard]] QPushButton* BearbeitenKnopf() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* LoeschenKnopf() const noexcept { return loeschen_; }
    [[nodiscard]] QPushButton* SchliessenKnopf() const noexcept { return schliessen_; }
    [[nodiscard]] QMenu* Kontextmenue() const noexcept { return menue_; }
    [[nodiscard]] QAbstractItemView* Liste() const;
    [[nodiscard]] QPlainTextEdit* Detailtext() const noexcept { return detailText_; }
    [[nodiscard]] QLabel* Detaildatum() const noexcept { return detailDatum_; }
    [[nodiscard]] QLabel* Detailwichtig() const noexcept { return detailWichtig_; }
    /// The picture the list shows for a note (0..3, see `NotizSymbol`).
    [[nodiscard]] int Symbolnummer(int pos) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void Aktualisieren();
    void Farben();

    Datenspeicher& dm_;
    IniDatei* ini_ = nullptr;
    NotizenFenster einstellung_;
    TNotizenModell* modell_ = nullptr;
    QWidget* kopf_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QPushButton* schliessen_ = nullptr;
    QCheckBox* details_ = nullptr;
    QRadioButton* listeKnopf_ = nullptr;
    QRadioButton* symboleKnopf_ = nullptr;
    QStackedWidget* ansichten_ = nullptr;
    QTreeView* liste_ = nullptr;
    QListView* symbole_ = nullptr;
    QSplitter* teiler_ = nullptr;
    QWidget* detail_ = nullptr;
    QLabel* detailDatum_ = nullptr;
    QLabel* detailWichtig_ = nullptr;
    QPlainTextEdit* detailText_ = nullptr;
    QMenu* menue_ = nullptr;
    QAction* menueBearbeiten_ = nullptr;
    QAction* menueLoeschen_ = nullptr;
    QAction* menueKopieren_ = nullptr;
};

} // namespace kontorix::gui

#pragma once
// The booking overview and the account, category and cost-centre sheets: selection trees and a
// period on the left, the grouped list with its totals on the right, the footer below. All four are
// built the same way; they differ in their trees, their choices and their footer, which the core's
// `BlattBerechnen` knows. A double click edits the booking of a row.

#include "gui/bookings/buchungsdialoghalter.h"
#include "gui/shell/datenfenster.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTreeView;

namespace kontorix {
class IniDatei;
}

namespace kontorix::gui {

class TBaumModell;
class DateimenueSteuerung;
class TGridModell;

/// Which of the four windows (the order of the core's `Blattart`).
enum class Blattfenster { Uebersicht, Konto, Rubrik, Kostenstelle };

class ListenblattFenster : public QWidget, public IDatenfenster, public TBuchungsdialogHalter {
    Q_OBJECT
public:
    ListenblattFenster(Datenspeicher& dm, Blattfenster art, QWidget* parent = nullptr);
    ~ListenblattFenster() override;

    /// The settings file (column widths, splitter) and the file-menu controller (modified flag).
    void Umgebung(IniDatei* ini, DateimenueSteuerung* datei);

    void Aktualisieren() override;
    void FarbenAnwenden(const Farbschema& s) override;

    /// Rebuilds the list from the current choices (every change of a tree, box or choice does).
    void ListeNeuAufbauen();
    void DruckBtnClick();
    /// Edits the booking of a list row in the booking dialog; nothing for other rows.
    void ZeileBearbeiten(int zeile);
    /// Header click: the sort choice of that data column.
    void SpaltenkopfClick(int spalte);

    /// Selects tree nodes as the user would (an unknown number selects the first node).
    void AuswahlWaehlen(std::int32_t nr); // overview: account node; sheets: their tree
    void RubrikWaehlen(std::int32_t nr);  // overview only
    void ZeitraumWaehlen(const QString& bezeichnung);
    /// Grouping and sort order by the core's enum values.
    void GruppeWaehlen(int gruppe);
    void SortierungWaehlen(int sortierung);
    /// Selects the row of a booking; false when it is not listed.
    bool BuchungWaehlen(std::int32_t nr);

    [[nodiscard]] Blattfenster Art() const noexcept { return art_; }
    [[nodiscard]] QTableView* Liste() const noexcept { return liste_; }
    [[nodiscard]] TGridModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QComboBox* GruppeBox() const noexcept { return gruppe_; }
    [[nodiscard]] QComboBox* SortierungBox() const noexcept { return sortierung_; }
    [[nodiscard]] QCheckBox* EinzelnBox() const noexcept { return einzeln_; }
    [[nodiscard]] QCheckBox* SummenBox() const noexcept { return summen_; }
    [[nodiscard]] QCheckBox* StorniertBox() const noexcept { return storniert_; }
    [[nodiscard]] QCheckBox* RealBox() const noexcept { return real_; }
    [[nodiscard]] QCheckBox* BruttoBox() const noexcept { return brutto_; }
    [[nodiscard]] QCheckBox* DirektBox() const noexcept { return direkt_; }
    [[nodiscard]] QCheckBox* FreiBox() const noexcept { return frei_; }
    [[nodiscard]] QCheckBox* AbgleichBox() const noexcept { return abgleich_; }
    [[nodiscard]] QLineEdit* VonEdit() const noexcept { return von_; }
    [[nodiscard]] QLineEdit* BisEdit() const noexcept { return bis_; }
    [[nodiscard]] QRadioButton* AllgemeinBtn() const noexcept { return allgemein_; }
    [[nodiscard]] QRadioButton* SpeziellBtn() const noexcept { return speziell_; }
    [[nodiscard]] QListWidget* FilterListe() const noexcept { return filterListe_; }
    [[nodiscard]] QPushButton* FilterNeuBtn() const noexcept { return filterNeu_; }
    [[nodiscard]] QPushButton* FilterBearbeitenBtn() const noexcept { return filterBearbeiten_; }
    [[nodiscard]] QPushButton* FilterLoeschenBtn() const noexcept { return filterLoeschen_; }
    [[nodiscard]] QTreeView* Auswahlbaum() const noexcept { return auswahl_; }
    [[nodiscard]] QTreeView* Rubrikenbaum() const noexcept { return rubriken_; }
    [[nodiscard]] QTreeView* Zeitraumbaum() const noexcept { return zeitraum_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    /// The footer as shown: pairs of caption and value texts, in their order.
    [[nodiscard]] std::vector<std::pair<QString, QString>> Fusstexte() const;
    [[nodiscard]] QLabel* Statuslabel() const noexcept { return status_; }

    /// Creates or changes a saved filter (the filter dialog of the filter window); `nr` 0 for a new
    /// one. Returns the number of the filter to select, or 0 when cancelled. Without it the two
    /// buttons stay disabled.
    using Filterdialog = std::function<std::int32_t(std::int32_t nr)>;
    void FilterdialogSetzen(Filterdialog d);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    struct Zustand;
    void Aufbauen();
    void BaeumeAufbauen();
    void FilterAufbauen();
    void Freigaben();
    void AnsichtLesen();
    void AnsichtSpeichern();
    void SpaltenAnordnen();
    void SpaltenbreitenMerken();
    void FussAnzeigen();
    void Gewaehlt();
    void FilterLoeschenClick();
    void FilterBearbeitenClick(bool neu);

    Datenspeicher& dm_;
    Blattfenster art_;
    IniDatei* ini_ = nullptr;
    DateimenueSteuerung* datei_ = nullptr;
    std::unique_ptr<Zustand> z_;
    bool baut_ = false;
    bool gemessen_ = false;
    std::size_t aufbauten_ = 0;
    Filterdialog filterdialog_;

    QSplitter* teiler_ = nullptr;
    QRadioButton* allgemein_ = nullptr;
    QRadioButton* speziell_ = nullptr;
    QStackedWidget* auswahlSeiten_ = nullptr;
    QListWidget* filterListe_ = nullptr;
    QPushButton* filterNeu_ = nullptr;
    QPushButton* filterBearbeiten_ = nullptr;
    QPushButton* filterLoeschen_ = nullptr;
    TBaumModell* auswahlModell_ = nullptr;
    TBaumModell* rubrikenModell_ = nullptr;
    TBaumModell* zeitraumModell_ = nullptr;
    QTreeView* auswahl_ = nullptr;
    QTreeView* rubriken_ = nullptr;
    QTreeView* zeitraum_ = nullptr;
    QCheckBox* frei_ = nullptr;
    QCheckBox* abgleich_ = nullptr;
    QLineEdit* von_ = nullptr;
    QLineEdit* bis_ = nullptr;
    QLabel* abgleichLabel_ = nullptr;
    QComboBox* gruppe_ = nullptr;
    QComboBox* sortierung_ = nullptr;
    QCheckBox* einzeln_ = nullptr;
    QCheckBox* summen_ = nullptr;
    QCheckBox* storniert_ = nullptr;
    QCheckBox* real_ = nullptr;
    QCheckBox* brutto_ = nullptr;
    QCheckBox* direkt_ = nullptr;
    TGridModell* modell_ = nullptr;
    QTableView* liste_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<QLabel*> fussTitel_, fussWerte_;
};

/// "Buchungsübersicht".
class BuchungsuebersichtFenster final : public ListenblattFenster {
    Q_OBJECT
public:
    explicit BuchungsuebersichtFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : ListenblattFenster(dm, Blattfenster::Uebersicht, parent) {}
};
/// "Kontenblatt".
class KontoblattFenster final : public ListenblattFenster {
    Q_OBJECT
public:
    explicit KontoblattFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : ListenblattFenster(dm, Blattfenster::Konto, parent) {}
};
/// "Rubrikenblatt".
class RubrikblattFenster final : public ListenblattFenster {
    Q_OBJECT
public:
    explicit RubrikblattFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : ListenblattFenster(dm, Blattfenster::Rubrik, parent) {}
};
/// "Kostenstellenblatt".
class KostenstellenblattFenster final : public ListenblattFenster {
    Q_OBJECT
public:
    explicit KostenstellenblattFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : ListenblattFenster(dm, Blattfenster::Kostenstelle, parent) {}
};

} // namespace kontorix::gui

/*
 * Declares `TMatrixModell`, which presents the core's table to Qt views, and
 * `RubrikMatrixFenster`, which owns that model, the trees and the switches. The three final
 * subclasses only fix the kind. The window is driven through `IDatenfenster`: Aktualisieren
 * rebuilds and recomputes, and FarbenAnwenden recolours. The choice and accessor methods let
 * callers steer and read the window without clicking.
 */
#pragma once
// The three category matrices: the categories as rows from the opening balance to the closing
// balance, the amounts split by account, by month or year, or by cost centre. The table comes
// whole from the core (`RubrikMatrix`); the window shows it and keeps its choices.

#include "gui/shell/datenfenster.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTableView;
class QTreeView;

namespace kontorix {
class IniDatei;
}

namespace kontorix::gui {

class TBaumModell;
class DateimenueSteuerung;
struct Matrixinhalt; // the core table, kept out of moc's sight

// Keeps `Matrixinhalt` behind a unique_ptr, so this header needs only its forward declaration. For
// the same reason the destructor is defined in the .cpp, where the type is complete.
class TMatrixModell final : public QAbstractTableModel {
    Q_OBJECT
public:
    TMatrixModell(const Datenspeicher& dm, QObject* parent = nullptr);
    ~TMatrixModell() override;
    void Setzen(Matrixinhalt&& inhalt);
    // The reference stays valid for the model's life, but its contents are replaced by every
    // Setzen.
    [[nodiscard]] const Matrixinhalt& Inhalt() const noexcept { return *inhalt_; }
    void FarbenSetzen(QColor positiv, QColor negativ);
    [[nodiscard]] int Zeilenart(int zeile) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Held by reference: the `Datenspeicher` must outlive the model.
    const Datenspeicher& dm_;
    std::unique_ptr<Matrixinhalt> inhalt_;
    // Used until FarbenSetzen passes the colours from the settings.
    QColor positiv_ = Qt::blue, negativ_ = Qt::red;
};

/// Which matrix (the order of the core's `Matrixart`).
enum class Matrixfenster { Konto, Zeit, Kostenstelle };

// Show it only after Umgebung; every recompute goes through Berechnen.
class RubrikMatrixFenster : public QWidget, public IDatenfenster {
    Q_OBJECT
public:
    RubrikMatrixFenster(Datenspeicher& dm, Matrixfenster art, QWidget* parent = nullptr);
    ~RubrikMatrixFenster() override;

    // Without an ini the splitter width is neither read nor stored; without `datei` printing does
    // not mark the file changed.
    void Umgebung(IniDatei* ini, DateimenueSteuerung* datei);
    void Aktualisieren() override;
    void FarbenAnwenden(const Farbschema& s) override;

    /// Recomputes the whole table from the current choices.
    void Berechnen();
    // Prints the choices of the last computed table, not unapplied widget states.
    void DruckBtnClick();
    // These select a tree node programmatically; the selection triggers the same save and
    // recompute as a click.
    void KontoWaehlen(std::int32_t nr);
    void ZeitraumWaehlen(const QString& bezeichnung);
    void KStelleWaehlen(std::int32_t nr);

    /// A cell as shown (column 0 the indented label).
    [[nodiscard]] QString Zelle(int zeile, int spalte) const;
    // The time-only accessors below return null for the other two kinds.
    [[nodiscard]] QTableView* Tabelle() const noexcept { return tabelle_; }
    [[nodiscard]] TMatrixModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QRadioButton* LangBtn() const noexcept { return lang_; }
    [[nodiscard]] QRadioButton* KurzBtn() const noexcept { return kurz_; }
    [[nodiscard]] QCheckBox* EinzelnBox() const noexcept { return einzeln_; }
    [[nodiscard]] QCheckBox* AnteileBox() const noexcept { return anteile_; }
    [[nodiscard]] QRadioButton* MonatlichBtn() const noexcept { return monatlich_; }
    [[nodiscard]] QRadioButton* JaehrlichBtn() const noexcept { return jaehrlich_; }
    [[nodiscard]] QCheckBox* SchnittBox() const noexcept { return schnitt_; }
    [[nodiscard]] QLabel* Titel() const noexcept { return titel_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QSplitter* Teiler() const noexcept { return teiler_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // Defined in the .cpp; holds the node lists and chosen indices.
    struct Zustand;
    void BaeumeAufbauen();
    void AnsichtLesen();
    void AnsichtSpeichern();
    void Gewaehlt();

    Datenspeicher& dm_;
    Matrixfenster art_;
    IniDatei* ini_ = nullptr;
    DateimenueSteuerung* datei_ = nullptr;
    std::unique_ptr<Zustand> z_;
    // True only inside Aktualisieren's rebuild; Gewaehlt and Berechnen return at once while it is
    // set.
    bool baut_ = false;

    QSplitter* teiler_ = nullptr;
    TBaumModell* kontenModell_ = nullptr;
    TBaumModell* zeitraumModell_ = nullptr;
    // This model and `kstellen_` stay null except for the cost-centre kind.
    TBaumModell* kstellenModell_ = nullptr;
    QTreeView* konten_ = nullptr;
    QTreeView* zeitraum_ = nullptr;
    QTreeView* kstellen_ = nullptr;
    QRadioButton* lang_ = nullptr;
    QRadioButton* kurz_ = nullptr;
    QCheckBox* einzeln_ = nullptr;
    QCheckBox* anteile_ = nullptr;
    // These three stay null except for the time kind.
    QRadioButton* monatlich_ = nullptr;
    QRadioButton* jaehrlich_ = nullptr;
    QCheckBox* schnitt_ = nullptr;
    QLabel* titel_ = nullptr;
    QLabel* status_ = nullptr;
    TMatrixModell* modell_ = nullptr;
    QTableView* tabelle_ = nullptr;
    QPushButton* drucken_ = nullptr;
};

/// "Auswertung - Rubrik-Konto-Übersicht".
class RubrikKontoMatrixFenster final : public RubrikMatrixFenster {
    Q_OBJECT
public:
    explicit RubrikKontoMatrixFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : RubrikMatrixFenster(dm, Matrixfenster::Konto, parent) {}
};
/// "Auswertung - Rubrik-Zeit-Übersicht".
class RubrikZeitMatrixFenster final : public RubrikMatrixFenster {
    Q_OBJECT
public:
    explicit RubrikZeitMatrixFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : RubrikMatrixFenster(dm, Matrixfenster::Zeit, parent) {}
};
/// "Rubrik-Kostenstelle-Übersicht".
class RubrikKostenstellenMatrixFenster final : public RubrikMatrixFenster {
    Q_OBJECT
public:
    explicit RubrikKostenstellenMatrixFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : RubrikMatrixFenster(dm, Matrixfenster::Kostenstelle, parent) {}
};

} // namespace kontorix::gui

#pragma once
// The frame every evaluation window of this folder shares: the account tree (and the period tree
// where the window has one), the heading "Beträge in ...", the table, the print button, the window's
// view-settings slot, colours and catching up with changes made while it was out of sight.

#include "gui/shell/datenfenster.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAbstractItemView;
class QLabel;
class QPushButton;
class QTableView;
class QTreeView;

namespace kontorix {
class IniDatei;
struct Auswahlknoten;
struct Auswertungstabelle;
struct MonatsDatenTyp;
} // namespace kontorix

namespace kontorix::gui {

class TAuswertungsModell;
class TBaumModell;

class TAuswertungsfenster : public QWidget, public IDatenfenster {
public:
    TAuswertungsfenster(Datenspeicher& dm, int slot, QWidget* parent);
    ~TAuswertungsfenster() override;

    /// The settings file: column widths and the print preview's place.
    void Umgebung(IniDatei* ini);

    void Aktualisieren() override;
    void FarbenAnwenden(const Farbschema& s) override;

    /// Selects tree nodes as the user would (an unknown number or label selects the first node).
    void KontoWaehlen(std::int32_t nr);
    void ZeitraumWaehlen(const QString& bezeichnung);
    /// The selected account node's number (5000, 5001, 5002 or an account).
    [[nodiscard]] std::int32_t Auswahl() const;
    [[nodiscard]] std::string AuswahlName() const;
    /// The selected period node ("Gesamter Zeitraum" when the window has no period tree).
    [[nodiscard]] MonatsDatenTyp Zeitraum() const;

    [[nodiscard]] QTreeView* Kontenbaum() const noexcept { return kontenBaum_; }
    [[nodiscard]] QTreeView* Zeitraumbaum() const noexcept { return zeitraumBaum_; }
    [[nodiscard]] TAuswertungsModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QTableView* Tabelle() const noexcept { return tabelle_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QLabel* Ueberschrift() const noexcept { return ueberschrift_; }

protected:
    /// Builds the trees (the stored node and label) and computes.
    virtual void Neuberechnen() = 0;
    /// Reads the window's options from its slot (after the trees were built).
    virtual void AnsichtUebernehmen() {}
    /// Writes the selection and options into the slot.
    virtual void AnsichtMerken() = 0;
    virtual void SpaltenbreitenLesen() {}
    virtual void SpaltenbreitenSchreiben() {}
    /// Extra lists to colour.
    virtual std::vector<QAbstractItemView*> WeitereListen() const { return {}; }

    QTreeView* KontenbaumAnlegen();
    QTreeView* ZeitraumbaumAnlegen();
    /// Fills the trees, selecting `kontoNr` and the period `zeitraum`.
    void BaeumeAufbauen(std::int32_t kontoNr, const std::string& zeitraum);
    /// The trees' change: remember, recompute.
    void AuswahlGeaendert();
    QPushButton* Knopf(const char* text, const char* name);
    /// "Beträge in " and the currency.
    void UeberschriftSetzen();
    void FarbenDerWerte();
    /// Shows a new table in `tabelle_`, keeping the column widths (the stored ones the first time).
    void TabelleZeigen(const Auswertungstabelle& t);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

    Datenspeicher& dm_;
    int slot_;
    IniDatei* ini_ = nullptr;
    bool baut_ = false;
    bool aufgebaut_ = false;
    bool breitenGelesen_ = false;
    bool gefaerbt_ = false;
    std::unique_ptr<std::vector<Auswahlknoten>> konten_;
    std::unique_ptr<std::vector<MonatsDatenTyp>> zeitraeume_;
    TBaumModell* kontenModell_ = nullptr;
    TBaumModell* zeitraumModell_ = nullptr;
    QTreeView* kontenBaum_ = nullptr;
    QTreeView* zeitraumBaum_ = nullptr;
    TAuswertungsModell* modell_ = nullptr;
    QTableView* tabelle_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QLabel* ueberschrift_ = nullptr;
};

} // namespace kontorix::gui

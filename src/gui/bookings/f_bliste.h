#pragma once
// "Buchungsliste /Buchung suchen": three trees narrow the bookings by account, category and
// period; the list below shows them; buttons post, edit, copy, delete and print. The rows, texts,
// orders and button states come from the core (journal.h); the window shows them and asks.

#include "gui/app/datenfenster.h"
#include "gui/bookings/buchungsdialoghalter.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class QTreeView;

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core pulls in.
class IniDatei;
struct Auswahlknoten;
struct MonatsDatenTyp;
struct buchungstyp;
} // namespace kontorix

namespace kontorix::gui {

class TBaumModell;
class TBuchungDatenDlg;
class TFileMenuHandler;
class TJournalModell;

class TBListeDlg : public QWidget, public IDatenfenster, public TBuchungsdialogHalter {
    Q_OBJECT
public:
    explicit TBListeDlg(DatModul& dm, QWidget* parent = nullptr);
    ~TBListeDlg() override;

    /// The settings file (column widths, print preview) and the file-menu controller (modified flag).
    void Umgebung(IniDatei* ini, TFileMenuHandler* datei);

    void Aktualisieren() override;
    bool AenderungUebernehmen(const Aenderungsereignis& e) override;
    void FarbenAnwenden(const Farbschema& s) override;

    /// "&Neue Buchg." (also F5 of the main window, whichever tab is shown).
    void EinfgBtnClick();
    /// "Neu von &Vorlage" (also F6).
    void VonVorlageBtnClick();
    void BearbeitenBtnClick();
    void CopyBtnClick();
    void LoeschenBtnClick();
    void DruckBtnClick();
    /// Header click: sorts by the column, the sorted column again reverses the direction.
    void BuchgListViewColumnClick(int spalte);

    /// Posts a booking made by another window and shows its row; its number, or nothing when the
    /// number range is exhausted.
    std::optional<std::int32_t> JournalAnfuegen(const buchungstyp& b);

    /// Selects tree nodes as the user would (an unknown number or caption selects the root).
    void KontoWaehlen(std::int32_t nr);
    void RubrikWaehlen(std::int32_t nr);
    void ZeitraumWaehlen(const QString& bezeichnung);
    /// Selects the row of a booking; false when it is not listed.
    bool BuchungWaehlen(std::int32_t nr);

    [[nodiscard]] int Sortierspalte() const noexcept { return sortSpalte_; }
    [[nodiscard]] bool Absteigend() const noexcept { return absteigend_; }
    [[nodiscard]] QTreeView* Kontenbaum() const noexcept { return konten_; }
    [[nodiscard]] QTreeView* Rubrikenbaum() const noexcept { return rubriken_; }
    [[nodiscard]] QTreeView* Zeitraumbaum() const noexcept { return zeitraum_; }
    [[nodiscard]] QTableView* BuchgListView() const noexcept { return liste_; }
    [[nodiscard]] TJournalModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QPushButton* NeuBtn() const noexcept { return neu_; }
    [[nodiscard]] QPushButton* VonVorlageBtn() const noexcept { return vonVorlage_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* CopyBtn() const noexcept { return kopieren_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QLabel* Fusszeile() const noexcept { return fuss_; }
    [[nodiscard]] QMenu* Popup() const noexcept { return menue_; }
    /// Between the filter trees and the list.
    [[nodiscard]] QSplitter* Teiler() const noexcept { return teiler_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    struct Baeume;
    void BaeumeAufbauen();
    void ListeNeuAufbauen(std::optional<std::int32_t> auswahlNr = std::nullopt);
    void AbfrageListeChange();
    void ZustandAktualisieren();
    void AnsichtLesen();
    void AnsichtSpeichern();
    void SpaltenbreitenLesen();
    void SpaltenbreiteSpeichern(int spalte);
    /// The columns without a stored width as wide as their caption and the rows they show.
    void SpaltenbreitenMessen();
    /// After an own change: the rows again (unless the change notice already rebuilt them), the
    /// booking `nr` selected.
    void NachAenderung(std::size_t aufbautenVorher, std::int32_t nr);
    /// The dialog in mode 1 on a new record; posts it on OK. False when cancelled.
    bool NeuBuchen(buchungstyp b, bool wiederholenZeigen);
    [[nodiscard]] std::optional<int> AktuelleZeile() const;
    [[nodiscard]] std::size_t AusgewaehlteZeilen() const;

    DatModul& dm_;
    IniDatei* ini_ = nullptr;
    TFileMenuHandler* datei_ = nullptr;
    std::unique_ptr<Baeume> b_;

    int sortSpalte_ = 0;
    bool absteigend_ = false;
    bool baut_ = false;
    std::size_t aufbauten_ = 0; // rebuilds of the rows, to tell whether a change notice did one
    std::int32_t letztesDatum_ = 0;
    std::string letzterText_;
    bool textBehalten_ = false;
    bool mwstSpalten_ = false;
    bool kstSpalte_ = false;
    bool gemessen_ = false; // the columns were fitted to the rows of the first show

    TBaumModell* kontenModell_ = nullptr;
    TBaumModell* rubrikenModell_ = nullptr;
    TBaumModell* zeitraumModell_ = nullptr;
    QTreeView* konten_ = nullptr;
    QTreeView* rubriken_ = nullptr;
    QTreeView* zeitraum_ = nullptr;
    TJournalModell* modell_ = nullptr;
    QTableView* liste_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* vonVorlage_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* kopieren_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QLabel* fuss_ = nullptr;
    QSplitter* teiler_ = nullptr;
    QMenu* menue_ = nullptr;
    QAction* menueLoeschen_ = nullptr;
};

} // namespace kontorix::gui

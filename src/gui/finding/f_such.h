#pragma once
// "Buchungsliste /Buchung suchen" by filter: the stored filters and the ad-hoc entry
// "[Buchungen suchen]" above, the bookings the chosen one selects below, with the journal's columns,
// colours, sorting and booking commands. The rows come from the core's query and journal rules.

#include "gui/app/datenfenster.h"
#include "gui/bookings/buchungsdialoghalter.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class QTreeView;

namespace kontorix {
class IniDatei;
struct buchungstyp;
} // namespace kontorix

namespace kontorix::gui {

class TBaumModell;
class TFileMenuHandler;
class TJournalModell;

class TSuchDlg : public QWidget, public IDatenfenster, public TBuchungsdialogHalter {
    Q_OBJECT
public:
    explicit TSuchDlg(DatModul& dm, QWidget* parent = nullptr);
    ~TSuchDlg() override;

    /// The settings file (section "Suche") and the file-menu controller (modified flag).
    void Umgebung(IniDatei* ini, TFileMenuHandler* datei);

    void Aktualisieren() override;
    bool AenderungUebernehmen(const Aenderungsereignis& e) override;
    void FarbenAnwenden(const Farbschema& s) override;

    // Filter commands.
    void FilterBearbeitenClick();
    void FilterNeuClick();
    void FilterLoeschenClick();
    // Booking commands, as in the journal (F5 and F6 of the main window come here while it shows).
    void EinfgBtnClick();
    void VonVorlageBtnClick();
    void BearbeitenBtnClick();
    void CopyBtnClick();
    void LoeschenBtnClick();
    void DruckBtnClick();
    void SpaltenkopfClick(int spalte);

    /// Selects a tree entry as the user would (0 or an unknown number: "[Buchungen suchen]").
    void FilterWaehlen(std::int32_t nr);
    /// The number of the selected entry (5203 for the search entry).
    [[nodiscard]] std::int32_t GewaehlterFilter() const;
    /// The search entry's criteria (they live as long as the window).
    [[nodiscard]] const buchungstyp& Suche() const { return *suche_; }
    bool BuchungWaehlen(std::int32_t nr);

    [[nodiscard]] QTreeView* FilterBaum() const noexcept { return baum_; }
    [[nodiscard]] QTableView* BuchgListView() const noexcept { return liste_; }
    [[nodiscard]] TJournalModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QPushButton* FilterBearbeitenBtn() const noexcept { return filterBearbeiten_; }
    [[nodiscard]] QPushButton* FilterNeuBtn() const noexcept { return filterNeu_; }
    [[nodiscard]] QPushButton* FilterLoeschenBtn() const noexcept { return filterLoeschen_; }
    [[nodiscard]] QPushButton* NeuBtn() const noexcept { return neu_; }
    [[nodiscard]] QPushButton* VonVorlageBtn() const noexcept { return vonVorlage_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* CopyBtn() const noexcept { return kopieren_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QLabel* Fusszeile() const noexcept { return fuss_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    struct Abfrage;
    void BaumAufbauen(std::int32_t auswahl);
    void ListeNeuAufbauen(std::optional<std::int32_t> auswahlNr = std::nullopt);
    void ZustandAktualisieren();
    void AnsichtSpeichern();
    void SpaltenbreitenLesen();
    void SpaltenbreitenSchreiben();
    void NachAenderung(std::size_t aufbautenVorher, std::int32_t nr);
    bool NeuBuchen(buchungstyp b);
    [[nodiscard]] const buchungstyp* GewaehlterSatz() const;
    [[nodiscard]] std::optional<int> AktuelleZeile() const;

    DatModul& dm_;
    IniDatei* ini_ = nullptr;
    TFileMenuHandler* datei_ = nullptr;
    std::unique_ptr<buchungstyp> suche_;
    std::unique_ptr<Abfrage> abfrage_;
    std::vector<std::int32_t> filterNr_; // per tree entry; the first is the search entry
    int sortSpalte_ = 0;
    bool absteigend_ = false;
    bool baut_ = false;
    bool gemessen_ = false;
    std::size_t aufbauten_ = 0;

    TBaumModell* baumModell_ = nullptr;
    QTreeView* baum_ = nullptr;
    QPushButton* filterBearbeiten_ = nullptr;
    QPushButton* filterNeu_ = nullptr;
    QPushButton* filterLoeschen_ = nullptr;
    TJournalModell* modell_ = nullptr;
    QTableView* liste_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* vonVorlage_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* kopieren_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QLabel* fuss_ = nullptr;
};

} // namespace kontorix::gui

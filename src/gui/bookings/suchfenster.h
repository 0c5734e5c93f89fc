#pragma once
// "Buchungsliste /Buchung suchen" by filter: the stored filters and the ad-hoc entry
// "[Buchungen suchen]" above, the bookings the chosen one selects below, with the journal's columns,
// colours, sorting and booking commands. The rows come from the core's query and journal rules.

#include "gui/bookings/journalfenster.h"

#include <cstdint>
#include <memory>
#include <vector>

class QPushButton;
class QTreeView;

namespace kontorix {
struct buchungstyp;
} // namespace kontorix

namespace kontorix::gui {

class TBaumModell;

class SuchFenster : public TJournalFenster {
    Q_OBJECT
public:
    explicit SuchFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    ~SuchFenster() override;

    void Aktualisieren() override;
    void FarbenAnwenden(const Farbschema& s) override;
    void DruckBtnClick() override;

    // Filter commands; the booking commands are the journal's (F5 and F6 of the main window come
    // here while it shows).
    void FilterBearbeitenClick();
    void FilterNeuClick();
    void FilterLoeschenClick();

    /// Selects a tree entry as the user would (0 or an unknown number: "[Buchungen suchen]").
    void FilterWaehlen(std::int32_t nr);
    /// The number of the selected entry (5203 for the search entry).
    [[nodiscard]] std::int32_t GewaehlterFilter() const;
    /// The search entry's criteria (they live as long as the window).
    [[nodiscard]] const buchungstyp& Suche() const { return *suche_; }

    [[nodiscard]] QTreeView* FilterBaum() const noexcept { return baum_; }
    [[nodiscard]] QPushButton* FilterBearbeitenBtn() const noexcept { return filterBearbeiten_; }
    [[nodiscard]] QPushButton* FilterNeuBtn() const noexcept { return filterNeu_; }
    [[nodiscard]] QPushButton* FilterLoeschenBtn() const noexcept { return filterLoeschen_; }

protected:
    bool AbfrageBilden(abfragetyp& a) const override;
    [[nodiscard]] bool Unberuehrt(Listenart liste) const override;
    void AnsichtSpeichern() override;
    void ZustandErgaenzen() override;
    void hideEvent(QHideEvent* e) override;

private:
    void BaumAufbauen(std::int32_t auswahl);
    [[nodiscard]] const buchungstyp* GewaehlterSatz() const;

    std::unique_ptr<buchungstyp> suche_;
    std::vector<std::int32_t> filterNr_; // per tree entry; the first is the search entry

    TBaumModell* baumModell_ = nullptr;
    QTreeView* baum_ = nullptr;
    QPushButton* filterBearbeiten_ = nullptr;
    QPushButton* filterNeu_ = nullptr;
    QPushButton* filterLoeschen_ = nullptr;
};

} // namespace kontorix::gui

#pragma once
// "Buchungsliste /Buchung suchen": three trees narrow the bookings by account, category and
// period; the list below shows them; buttons post, edit, copy, delete and print. The rows, texts,
// orders and button states come from the core (journal.h); the window shows them and asks.

#include "gui/bookings/journalfenster.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSplitter;
class QTreeView;

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core pulls in.
struct Auswahlknoten;
struct buchungstyp;
} // namespace kontorix

namespace kontorix::gui {

class TBaumModell;

class BuchungslisteFenster : public TJournalFenster {
    Q_OBJECT
public:
    explicit BuchungslisteFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    ~BuchungslisteFenster() override;

    void Aktualisieren() override;
    void FarbenAnwenden(const Farbschema& s) override;
    void DruckBtnClick() override;

    /// Posts a booking made by another window and shows its row; its number, or nothing when the
    /// number range is exhausted.
    std::optional<std::int32_t> JournalAnfuegen(const buchungstyp& b);

    /// Selects tree nodes as the user would (an unknown number or caption selects the root).
    void KontoWaehlen(std::int32_t nr);
    void RubrikWaehlen(std::int32_t nr);
    void ZeitraumWaehlen(const QString& bezeichnung);

    [[nodiscard]] QTreeView* Kontenbaum() const noexcept { return konten_; }
    [[nodiscard]] QTreeView* Rubrikenbaum() const noexcept { return rubriken_; }
    [[nodiscard]] QTreeView* Zeitraumbaum() const noexcept { return zeitraum_; }
    /// Between the filter trees and the list.
    [[nodiscard]] QSplitter* Teiler() const noexcept { return teiler_; }

protected:
    bool AbfrageBilden(abfragetyp& a) const override;
    [[nodiscard]] bool Unberuehrt(Listenart liste) const override;
    [[nodiscard]] bool Nachfuehrbar() const override;
    void Vorbelegen(buchungstyp& b) const override;
    void NeuAufbauen(std::int32_t nr) override;
    void AnsichtSpeichern() override;
    void UmgebungGesetzt() override;
    void ErstesZeigen() override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Baeume;
    void BaeumeAufbauen();
    void AbfrageListeChange();

    std::unique_ptr<Baeume> b_;

    TBaumModell* kontenModell_ = nullptr;
    TBaumModell* rubrikenModell_ = nullptr;
    TBaumModell* zeitraumModell_ = nullptr;
    QTreeView* konten_ = nullptr;
    QTreeView* rubriken_ = nullptr;
    QTreeView* zeitraum_ = nullptr;
    QSplitter* teiler_ = nullptr;
};

} // namespace kontorix::gui

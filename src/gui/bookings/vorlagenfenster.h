#pragma once
// Templates: the window "Vorlage auswählen" that manages them (a tab of the main window) and serves
// as the picker of the booking dialog and the journal, and the naming dialog "Als Vorlage speichern".

#include "gui/bookings/buchungsdialoghalter.h"
#include "gui/masterdata/baumfenster.h"

#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core pulls in.
class IniDatei;
struct buchungstyp;
/// Asks for a template name (prompt, proposal); the typed name or nothing when cancelled.
using Namensabfrage =
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& vorschlag)>;
} // namespace kontorix

namespace kontorix::gui {

class VorlagenFenster : public TSatzlistenfenster, public TBuchungsdialogHalter {
    Q_OBJECT
public:
    /// Management (a tab of the main window: a double-click edits) or picker (modal: it takes).
    enum class Verwendung { Verwaltung, Auswahl };

    VorlagenFenster(Datenspeicher& dm, QWidget* parent = nullptr,
                    Verwendung verwendung = Verwendung::Verwaltung);
    ~VorlagenFenster() override;

    void FarbenAnwenden(const Farbschema& s) override;

    void EinfgBtnClick() override;
    void BearbeitenBtnClick() override;
    void CopyBtnClick();
    void DruckBtnClick() override;
    void UebernahmeBtnClick();
    void AbbrechenBtnClick();
    void TreeList1DblClick();

    /// The template taken with "&Übernehmen".
    [[nodiscard]] std::optional<std::int32_t> Gewaehlt() const noexcept { return gewaehlt_; }

    [[nodiscard]] QTreeView* TreeList1() const noexcept { return baum_; }
    [[nodiscard]] QPushButton* CopyBtn() const noexcept { return kopieren_; }
    [[nodiscard]] QPushButton* UebernahmeBtn() const noexcept { return uebernehmen_; }
    [[nodiscard]] QPushButton* AbbrechenBtn() const noexcept { return abbrechen_; }

protected:
    [[nodiscard]] std::vector<Baumknoten> Zeilen() const override;
    bool SatzLoeschen(std::size_t pos) override;
    bool SatzVerschieben(std::size_t pos, bool nachOben) override;
    void ZustandAktualisieren() override;
    /// Enter takes in the picker and edits in the tab; on the root row it does nothing.
    void Eingabetaste() override;
    void Doppelklick() override;
    void UmgebungGesetzt() override;
    /// A dialog's keys: Enter presses "&Übernehmen", Escape goes to `reject`.
    void keyPressEvent(QKeyEvent* e) override;
    void done(int ergebnis) override;
    /// Escape closes the picker; the tab of the main window stays.
    void reject() override;

private:
    /// The booking dialog in mode 2; stores the template on OK and selects it.
    void Bearbeiten(const buchungstyp& v, bool neu);
    void EinstellungenLesen();
    void EinstellungenSchreiben();

    Verwendung verwendung_;
    std::optional<std::int32_t> gewaehlt_;

    QPushButton* kopieren_ = nullptr;
    QPushButton* uebernehmen_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
};

/// The template window as a modal picker, its top left corner at `ort` (screen coordinates; none:
/// centred on the parent). The chosen template's number after "&Übernehmen"; nothing when cancelled.
/// With no templates it shows the panel "Keine Vorlagen vorhanden." / "Legen Sie zuerst Vorlagen an."
/// and gives nothing.
std::optional<std::int32_t> VorlageAuswaehlen(Datenspeicher& dm, QWidget* parent, IniDatei* ini,
                                              std::optional<QPoint> ort = {});

/// The naming dialog "Als Vorlage speichern" as the core's name question (`AlsVorlageSpeichern`).
Namensabfrage VorlagenNamensabfrage(const Datenspeicher& dm, QWidget* parent);

} // namespace kontorix::gui

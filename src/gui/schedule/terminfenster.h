#pragma once
// What the three schedule windows share: a list of the core's rows with a status icon, the
// buttons beside it, the popup menu, the legend below, sorting by a header click, column widths in
// the settings file, and the booking dialog for new, edited and copied records. Each window says
// which rows it lists and adds its own controls; every rule comes from the core (terminlisten.h).

#include "gui/bookings/buchungsdialoghalter.h"
#include "gui/shell/datenfenster.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core pulls in.
class IniDatei;
struct Terminlistenzeile;
struct buchungstyp;
enum class Terminliste;
enum class BuchungsModus : int;
} // namespace kontorix

namespace kontorix::gui {

class DateimenueSteuerung;
class TTerminlistenModell;

class TTerminFensterBasis : public QWidget, public IDatenfenster, public TBuchungsdialogHalter {
    Q_OBJECT
public:
    ~TTerminFensterBasis() override;

    /// The settings file (sort order, column widths, print preview) and the file-menu controller.
    void Umgebung(IniDatei* ini, DateimenueSteuerung* datei);

    void Aktualisieren() override;
    bool AenderungUebernehmen(const Aenderungsereignis& e) override;
    [[nodiscard]] bool Leer() const override;
    void FarbenAnwenden(const Farbschema& s) override;

    /// "B&earbeiten" (also double-click and Enter).
    void BearbeitenBtnClick();
    void CopyBtnClick();
    /// "&Löschen" (also the Delete key), with the question.
    void LoeschenBtnClick();
    /// "Aus&führen": the selected row becomes a booking, one step that undo takes back.
    void BuchenBtnClick();
    void DruckBtnClick();
    /// Header click: sorts by the column; the sorted column again reverses the direction.
    void BuchgListViewColumnClick(int spalte);

    /// Selects a row as a click would; false when there is none.
    bool ZeileWaehlen(int zeile);
    [[nodiscard]] std::optional<int> AktuelleZeile() const;
    [[nodiscard]] const Terminlistenzeile* Auswahl() const;
    [[nodiscard]] int Zeilenanzahl() const;
    [[nodiscard]] QString Zelltext(int zeile, int spalte) const;
    [[nodiscard]] int Sortierspalte() const noexcept { return sortSpalte_; }
    [[nodiscard]] bool Absteigend() const noexcept { return absteigend_; }

    [[nodiscard]] QTableView* BuchgListView() const noexcept { return liste_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* CopyBtn() const noexcept { return kopieren_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QPushButton* BuchenBtn() const noexcept { return ausfuehren_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QMenu* Popup() const noexcept { return menue_; }
    [[nodiscard]] QLabel* Legende() const noexcept { return legende_; }

protected:
    /// `abschnitt`: the section of the settings file; `sortierungMerken`: whether the order is kept there.
    TTerminFensterBasis(Datenspeicher& dm, Terminliste art, const char* abschnitt, bool sortierungMerken,
                        QWidget* parent);

    /// The window's own "New" buttons, added above the shared ones in this order.
    void NeuKnopfHinzufuegen(QPushButton* knopf, const QString& menuetext,
                             void (TTerminFensterBasis::*aktion)());
    /// The rows to list (the due window gives its range).
    [[nodiscard]] virtual std::vector<Terminlistenzeile> ZeilenErzeugen() const;
    /// Called after every rebuild and every change of the selection.
    virtual void AuswahlGeaendert() {}
    /// Where a window puts controls above the list and below it.
    [[nodiscard]] QVBoxLayout* Oben() const noexcept { return oben_; }
    [[nodiscard]] QVBoxLayout* Unten() const noexcept { return unten_; }
    [[nodiscard]] Terminliste Art() const noexcept { return art_; }
    [[nodiscard]] IniDatei* Ini() const noexcept { return ini_; }
    void ListeNeuAufbauen();
    /// The range the printout names (the due window's); 0 for none.
    [[nodiscard]] virtual std::pair<std::int32_t, std::int32_t> Druckbereich() const { return {0, 0}; }

    // The records behind the rows, shared by the windows.
    /// "Neue &Terminb.": mode 3, repeated while "Ne&u wiederholen" stays ticked.
    void NeueTerminbuchung();
    /// "Neue &rgm. B.": mode 4 with a fresh key, repeated the same way.
    void NeueRgmBuchung();
    /// Edits the scheduled (mode 3) or recurring booking (mode 4, or 5 from the due list).
    void SatzBearbeiten(bool termin, std::int32_t nr, BuchungsModus modus);
    /// A copy posted as a new record: scheduled without name and key; recurring with a fresh key and "-2".
    void SatzKopieren(bool termin, std::int32_t nr);
    void SatzLoeschen(bool termin, std::int32_t nr);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

    Datenspeicher& dm_;

private:
    void ZustandAktualisieren();
    void SpaltenbreitenLesen();
    void SpaltenbreiteSpeichern(int spalte);
    void SortierungSpeichern();
    /// The columns without a stored width as wide as their caption and the first rows.
    void SpaltenMessen();
    /// The dialog on a new record; stores it on OK. False when cancelled.
    bool NeuErfassen(BuchungsModus modus, const buchungstyp& b, bool wiederholen);
    /// After an own change: the rows again unless the change notice already rebuilt them.
    void NachAenderung(std::size_t aufbautenVorher);

    Terminliste art_;
    std::string abschnitt_;
    bool sortierungMerken_;
    IniDatei* ini_ = nullptr;
    DateimenueSteuerung* datei_ = nullptr;
    int sortSpalte_ = 0;
    bool absteigend_ = false;
    bool baut_ = false;
    bool gemessen_ = false;
    std::size_t aufbauten_ = 0;

    TTerminlistenModell* modell_ = nullptr;
    QTableView* liste_ = nullptr;
    QVBoxLayout* knoepfe_ = nullptr;
    QVBoxLayout* oben_ = nullptr;
    QVBoxLayout* unten_ = nullptr;
    int neuKnoepfe_ = 0;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* kopieren_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QPushButton* ausfuehren_ = nullptr;
    QPushButton* drucken_ = nullptr;
    std::vector<QPushButton*> neu_;
    QMenu* menue_ = nullptr;
    QLabel* legende_ = nullptr;
    QHBoxLayout* legendenZeile_ = nullptr;
};

} // namespace kontorix::gui

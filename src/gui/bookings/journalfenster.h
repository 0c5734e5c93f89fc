#pragma once
// What the journal and the search window share: the bookings a query selects in the journal's
// columns, colours and order, the buttons beside them and the count with the legend below, sorting
// by a header click, the keys Enter, Delete and Insert, column widths in the settings file, and
// posting, editing, copying and deleting a booking through the booking dialog, one undoable step
// each. A window says which query its selection makes and adds the controls that make it.

#include "gui/bookings/buchungsdialoghalter.h"
#include "gui/shell/datenfenster.h"

#include <QAbstractItemView>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core pulls in.
class IniDatei;
class IPrint;
struct abfragetyp;
struct buchungstyp;
} // namespace kontorix

namespace kontorix::gui {

class DateimenueSteuerung;
class TJournalModell;

/// A read-only list of bookings in the journal's columns over `modell`, every column as wide as its
/// sample text until the rows are measured; `datumsmuster` is the date column's sample.
QTableView* Buchungsliste(TJournalModell* modell, QAbstractItemView::SelectionMode auswahl,
                          const char* datumsmuster);

class TJournalFenster : public QWidget, public IDatenfenster, public TBuchungsdialogHalter {
    Q_OBJECT
public:
    ~TJournalFenster() override;

    /// The settings file (column widths, print preview) and the file-menu controller (modified flag).
    void Umgebung(IniDatei* ini, DateimenueSteuerung* datei);

    bool AenderungUebernehmen(const Aenderungsereignis& e) override;

    /// "&Neue Buchg." (also Insert, and F5 of the main window while the window shows).
    void EinfgBtnClick();
    /// "Neu von &Vorlage" (also F6).
    void VonVorlageBtnClick();
    /// "B&earbeiten" (also Enter and a double-click).
    void BearbeitenBtnClick();
    void CopyBtnClick();
    /// "&Löschen" (also Delete), with the question.
    void LoeschenBtnClick();
    virtual void DruckBtnClick() = 0;
    /// Header click: sorts by the column, the sorted column again reverses the direction.
    void BuchgListViewColumnClick(int spalte);

    /// Selects the row of a booking; false when it is not listed.
    bool BuchungWaehlen(std::int32_t nr);

    [[nodiscard]] int Sortierspalte() const noexcept { return sortSpalte_; }
    [[nodiscard]] bool Absteigend() const noexcept { return absteigend_; }
    [[nodiscard]] QTableView* BuchgListView() const noexcept { return liste_; }
    [[nodiscard]] TJournalModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QPushButton* NeuBtn() const noexcept { return neu_; }
    [[nodiscard]] QPushButton* VonVorlageBtn() const noexcept { return vonVorlage_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* CopyBtn() const noexcept { return kopieren_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QPushButton* DruckBtn() const noexcept { return drucken_; }
    [[nodiscard]] QLabel* Fusszeile() const noexcept { return fuss_; }
    /// The list's popup menu: edit, delete (hidden where deleting is not allowed), copy, new.
    [[nodiscard]] QMenu* Popup() const noexcept { return menue_; }

protected:
    /// `abschnitt`: the section of the settings file; `ansicht`: the entry of the view settings that
    /// keeps the order; `erfassungMerken`: new bookings start with the last date and text, and
    /// "Ne&u wiederholen" is offered.
    TJournalFenster(Datenspeicher& dm, const char* abschnitt, int ansicht,
                    QAbstractItemView::SelectionMode auswahl, bool erfassungMerken, QWidget* parent);

    /// The list with its buttons, and the line below for the count and the legend: the window puts
    /// them in its layout.
    [[nodiscard]] QWidget* Listenflaeche() const noexcept { return listenFlaeche_; }
    [[nodiscard]] QHBoxLayout* Fussleiste() const noexcept { return fussleiste_; }

    /// The query of the window's selection; false while there is none.
    virtual bool AbfrageBilden(abfragetyp& a) const = 0;
    /// Whether a change of that list leaves the rows and their texts as they are.
    [[nodiscard]] virtual bool Unberuehrt(Listenart liste) const = 0;
    /// Whether changed bookings can be followed row by row rather than by a rebuild.
    [[nodiscard]] virtual bool Nachfuehrbar() const { return true; }
    /// A new booking's accounts, as the window's selection suggests.
    virtual void Vorbelegen(buchungstyp&) const {}
    /// After an own change the change notice did not show: the rows again, booking `nr` selected.
    virtual void NeuAufbauen(std::int32_t nr) { ListeNeuAufbauen(nr); }
    /// The selection and the order go into the view settings.
    virtual void AnsichtSpeichern() = 0;
    /// The window's own buttons, after the booking buttons followed the selection.
    virtual void ZustandErgaenzen() {}
    /// `Umgebung` has set the settings file.
    virtual void UmgebungGesetzt() {}

    /// The order from the view settings.
    void SortierungLesen();
    /// The VAT and cost-centre columns as the file has them, and the widths from the settings file.
    void SpaltenEinrichten();
    void ListeNeuAufbauen(std::optional<std::int32_t> auswahlNr = std::nullopt);
    void ZustandAktualisieren();
    /// After an own change: the rows again unless the change notice already did it.
    void NachAenderung(std::size_t aufbautenVorher, std::int32_t nr);
    /// The colours of the amounts and of the footer line.
    void ListeFaerben(const Farbschema& s);
    /// Prints through the preview; a changed page set-up marks the file modified.
    void Drucken(IPrint& bericht, const QString& name, int slot);
    [[nodiscard]] std::optional<int> AktuelleZeile() const;

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    /// The first show, after the columns were fitted to the rows.
    virtual void ErstesZeigen() {}

    Datenspeicher& dm_;
    IniDatei* ini_ = nullptr;
    DateimenueSteuerung* datei_ = nullptr;
    int sortSpalte_ = 0;
    bool absteigend_ = false;
    bool baut_ = false;           // rows or columns are being set: no signal means the user
    std::size_t aufbauten_ = 0;   // rebuilds of the rows, to tell whether a change notice did one
    const std::string abschnitt_; // of the settings file
    const int ansicht_;           // entry of the view settings

private:
    struct Abfrage;
    /// The dialog in mode 1 on a new record; posts it on OK. False when cancelled.
    bool NeuBuchen(buchungstyp b, bool wiederholenZeigen);
    void SpaltenbreiteSpeichern(int spalte);

    const bool erfassungMerken_;
    std::unique_ptr<Abfrage> abfrage_;
    bool gemessen_ = false; // the columns were fitted to the rows of the first show

    TJournalModell* modell_ = nullptr;
    QTableView* liste_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* vonVorlage_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* kopieren_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QLabel* fuss_ = nullptr;
    QMenu* menue_ = nullptr;
    QAction* menueLoeschen_ = nullptr;
    QWidget* listenFlaeche_ = nullptr;
    QHBoxLayout* fussleiste_ = nullptr;
};

} // namespace kontorix::gui

#pragma once
// The main window: menu, tool bar, navigation tree, the three-page tab area and the status bar.
// It reads the program settings at start, switches between its no-file and file-open states and
// writes its layout and the settings when the program ends.

#include "data/datenspeicher.h"
#include "data/dokument.h"
#include "data/inidatei.h"
#include "gui/app/startoptionen.h"
#include "gui/data/startassistent.h"
#include "gui/shell/datenfenster.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSplitter;
class QToolBar;

namespace kontorix {
struct Uebernahme;
}

namespace kontorix::gui {

class TAktionen;
class DateimenueSteuerung;
class Dokumentadapter;
class TGuiRueckfragen;
class TNavigationsbaum;
class TSeitenbereich;
class VoreinstellungenDialog;
class TWerkzeuge;
class BuchungsDialog;

class Hauptfenster : public QMainWindow {
    Q_OBJECT
public:
    explicit Hauptfenster(const Startoptionen& optionen, QWidget* parent = nullptr);
    ~Hauptfenster() override;

    /// Switches between the file-open state (`offen`) and the no-file state.
    void HauptfensterZustand(bool offen);
    [[nodiscard]] bool DateiOffen() const noexcept { return offen_; }

    [[nodiscard]] Datenspeicher& Daten() noexcept { return dm_; }
    [[nodiscard]] Dokument& Dok() noexcept { return dok_; }
    [[nodiscard]] DateimenueSteuerung& Dateimenue() const noexcept { return *datei_; }
    [[nodiscard]] IniDatei& Einstellungsdatei() noexcept { return ini_; }
    [[nodiscard]] QString Notizdatei() const { return notizpfad_; }
    [[nodiscard]] QAction* Aktion(const QString& name) const;
    [[nodiscard]] TSeitenbereich* Seiten() const noexcept { return seiten_; }
    [[nodiscard]] TNavigationsbaum* Navigation() const noexcept { return baum_; }
    [[nodiscard]] QWidget* Navigationspanel() const noexcept { return navPanel_; }
    [[nodiscard]] QLabel* Statuslabel() const noexcept { return statuslabel_; }

    /// Lets the unit of a data window build it the first time its tab is shown.
    [[nodiscard]] Fensterregister& Register() noexcept { return register_; }
    [[nodiscard]] QWidget* Fenster(Datenfenster f) const;
    /// Runs a window's command: shows its page and tab, creating or refreshing the window.
    void FensterAnzeigen(Datenfenster f);
    /// After a change that concerns many windows: every window is marked for refresh, those on the
    /// active tab of each page refresh at once.
    void AlleAktualisieren();

    /// Applies the colour scheme `nr` to the main window, its pages and every open data window.
    void DesignAnwenden(int nr);
    [[nodiscard]] int Design() const noexcept { return design_; }
    /// The booking dialog every window shares (created with the shared dialogs, or on first use).
    [[nodiscard]] BuchungsDialog& Buchungsdialog();
    /// F5 and F6: a new booking, or one from a template, posted through the journal.
    void NeueBuchung(bool vonVorlage);
    /// F7: a new scheduled booking.
    void NeueTerminbuchung();
    /// The shared dialogs, created once at start; `fortschritt` receives the start picture's progress.
    void GemeinsameDialogeErzeugen(const std::function<void(int)>& fortschritt = {});
    /// The folder of the shipped files: example chart of accounts and templates.
    [[nodiscard]] QString Datenverzeichnis() const { return datenverzeichnis_; }
    /// The start assistant, while it is shown.
    [[nodiscard]] StartAssistent* Startassistent() const { return assistent_; }
    /// "Voreinstellungen bearbeiten"; true after OK.
    bool StammdatenBearbeiten();
    /// "Programmeinstellungen"; true after OK.
    bool OptionenBearbeiten();
    /// The start dialog "Willkommen" and what it asks for.
    void StartdialogZeigen();
    /// Whether the start dialog is due: half a second after a start without a file named on the
    /// command line, while the setting "BeginnAssistent" is on. Tests ask this instead of waiting.
    [[nodiscard]] bool StartdialogGeplant() const { return startTimer_.isActive(); }

signals:
    /// A colour scheme was chosen that differs from the current one.
    void designGewaehlt(int nr);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    QMenu* createPopupMenu() override;

private:
    void OberflaecheAufbauen();
    void StatusleisteAufbauen();
    void AktionenVerbinden();
    void EinstellungenLaden();
    QWidget* FensterErzeugen(Datenfenster f);
    void FensterPlatzieren();
    void GanzAufDenSchirm();
    void EinstellungenUebernehmen();
    void FormShow();

    bool DateiOeffnenHandler(const QString& pfad);
    bool DateiSpeichernHandler(const QString& pfad);
    bool DateiNeuHandler();
    /// The year-end closing's new period in place of the open file.
    bool NeubeginnHandler(const Uebernahme& u);
    bool DateiKopieHandler(const QString& pfad);
    /// After a crash: offers the unsaved steps the recovery file kept, or notes why it is not used.
    void WiederherstellungAnbieten(const QString& pfad, const Oeffnungsergebnis& r);
    /// The file on disk changed since it was opened: copy, reload or overwrite. The outcome of the
    /// copy or the overwrite; nothing after a reload or when the user cancelled.
    std::optional<SpeicherErgebnis> FremdGeaendertFragen(const QString& pfad);
    void DateiSchliessenHandler();
    void AssistentZeigen(bool nachAbschluss);
    void AssistentAufgabe(StartAssistent::Aufgabe a);
    void AssistentSchliessen();
    void OptionenUebernehmen(const init_daten& auswahl);
    void TitelSetzen();
    /// Undo and redo entries: enabled and named after the step they would take back or repeat.
    void VerlaufAnzeigen();

    void NavigationspanelAnpassen();
    void NavigationsbreiteMerken();
    void BefehlAusfuehren(int nummer);
    void ReiterAktiviert(Reiter r, int unterseite);
    void FokusInsFenster(QWidget* w);
#ifdef Q_OS_WIN
    /// "NUM" while Num Lock is on.
    void NumAnzeigen();
#endif
    void FensterSchliessen();
    /// Hands a change of the data to one window: if it can follow it row by row it does, else it
    /// refreshes (or is marked for it while out of sight).
    void AenderungZustellen(QWidget* w, const Aenderungsereignis& e);
    void InfoZeigen();
    [[nodiscard]] bool PfeiltasteFuerSeiten(QObject* objekt) const;

    Startoptionen optionen_;
    Dokument dok_;
    Datenspeicher& dm_ = dok_.Daten();
    IniDatei ini_;
    QString notizpfad_;
    QString datenverzeichnis_;
    bool notizenGeladen_ = false; // a notes file that could not be read is never overwritten

    std::unique_ptr<TAktionen> aktionen_;
    std::unique_ptr<TGuiRueckfragen> rueckfragen_;
    DateimenueSteuerung* datei_ = nullptr;
    Dokumentadapter* aenderungen_ = nullptr;
    TWerkzeuge* werkzeuge_ = nullptr;

    QSplitter* splitter_ = nullptr;
    QWidget* navPanel_ = nullptr;
    TNavigationsbaum* baum_ = nullptr;
    QWidget* hintergrund_ = nullptr;
    QLabel* statuslabel_ = nullptr;
    TSeitenbereich* seiten_ = nullptr;
    QLabel* hinweisPanel_ = nullptr;
    QLabel* bezeichnungPanel_ = nullptr;
    QLabel* numPanel_ = nullptr;
    QLabel* webPanel_ = nullptr;
    QToolBar* symbolleiste_ = nullptr;

    QTimer startTimer_;
    QPointer<StartAssistent> assistent_;
    std::unique_ptr<VoreinstellungenDialog> stammdatenDlg_;
    std::unique_ptr<BuchungsDialog> buchungDlg_;
    int design_ = -1;
    std::array<QPointer<QWidget>, kAnzahlDatenfenster> fenster_{};
    Fensterregister register_;

    bool offen_ = false;
    bool pfeiltasten_ = false; // arrow keys move tabs from the end of the first file-open switch on
    bool gezeigt_ = false;
    bool beendet_ = false;
};

} // namespace kontorix::gui

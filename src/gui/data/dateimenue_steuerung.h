#pragma once
// The file-menu controller: owns the name and the modified state of the open file and runs the
// commands New, Open, Save, Save As, Close and the backup copy, the recent files and the automatic
// save. Loading, saving and the switch of the main window between its states are the main window's
// work, reached through the events below.

#include "data/einstellungen.h"
#include "data/inidatei.h"
#include "shell/dateimenue.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kontorix {
class Dokument;
}

namespace kontorix::gui {

class DateimenueSteuerung : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kUnbenannt = kUnbenanntName;
    static constexpr const char* kOeffnenFilter =
        "ZKX-Dateien (*.zkx);;ZKX-Sicherheitskopie(*.zk_);;Alle Dateien (*)";
    static constexpr const char* kSpeichernFilter = "ZKX-Dateien (*.zkx)";
    static constexpr const char* kKopieFilter = "ZKX-Sicherheitskopie (*.zk_)";
    static constexpr int kAutosaveIntervall = 300000; // 5 minutes

    /// `einstellungen` supplies and keeps the start folders of the dialogs and the last file; `dok`
    /// tells whether the open file is write-protected and whether it differs from what was saved.
    DateimenueSteuerung(QWidget* fenster, init_daten& einstellungen, Dokument& dok);
    ~DateimenueSteuerung() override;

    /// The folder the file dialogs start in: the open file's, else the one used last, else the
    /// user's documents folder.
    [[nodiscard]] QString Startordner() const;

    // Events of the main window.
    /// True when the file is open. False when it is not; the file that was open stays open only when
    /// the handler said so through `OffenLassen` (a file that cannot be read costs nothing).
    std::function<bool(const QString& pfad)> BeiOeffnen;
    std::function<bool(const QString& pfad)> BeiSpeichern;        ///< true when the file was written
    std::function<bool(const QString& pfad)> BeiSicherheitskopie; ///< true when the copy was written
    std::function<bool()> BeiNeu;                                 ///< true when a new file was started
    std::function<void()> BeiSchliessen;                          ///< switches the main window to no file

    /// The path of the open file, "unbenannt" for a file without one, empty without a file.
    [[nodiscard]] const QString& Dateiname() const noexcept { return dateiname_; }
    [[nodiscard]] bool DateiOffen() const noexcept { return !dateiname_.isEmpty(); }
    /// Called by `BeiOeffnen` before it refuses a file without having touched the open one.
    void OffenLassen() noexcept { offenLassen_ = true; }
    [[nodiscard]] bool Unbenannt() const noexcept { return unbenannt_; }
    [[nodiscard]] bool Geaendert() const noexcept;
    [[nodiscard]] bool KeineAbfrage() const noexcept { return keineAbfrage_; }
    /// A Save As that the save-changes question led to was cancelled.
    [[nodiscard]] bool Abgebrochen() const noexcept { return abgebrochen_; }
    [[nodiscard]] Dateizustand Zustand() const;
    /// true: settings the file keeps changed (no step of the history); false: take the current
    /// state as what the file holds.
    void GeaendertSetzen(bool geaendert);
    /// Suppresses the save-changes question (a write-protected file cannot be saved anyway).
    void KeineAbfrageSetzen(bool an) noexcept { keineAbfrage_ = an; }
    /// Called by the open handler when the loaded file must not keep its path (converted, backup);
    /// `sofortSpeichern`: the user wants to save it under a new name at once.
    void UmbenennenSetzen(bool sofortSpeichern = false) noexcept {
        umbenennen_ = true;
        sofortSpeichern_ = sofortSpeichern;
    }

    bool Neu();
    /// The year-end closing's new start: after the save-changes question `starten` turns the open
    /// file into the new period; the file is then untitled and unmodified.
    bool NeuSpezial(const std::function<bool()>& starten);
    /// Shows the open dialog and opens the chosen file.
    bool Oeffnen();
    /// Opens a file named directly (start dialog, command line). A missing file is reported when
    /// `fehlendMelden` is set; `pruefen` runs the save-changes question first.
    bool OeffnenPfad(const QString& pfad, bool fehlendMelden = true, bool pruefen = true);
    /// Opens an entry of the recent list; a missing file is reported and leaves the list.
    bool OeffnenZuletzt(const QString& pfad);
    bool Speichern();
    bool SpeichernUnter();
    bool Schliessen();
    /// Closes without asking (the question was asked before, or there is nothing to keep).
    void SchliessenOhneAbfrage();
    /// The save-changes question. False when the user abandons the command.
    bool AenderungenSichern();
    /// "Sicherheitskopie anlegen": the whole store under a name of the user's choice; the open
    /// file's name, its modified flag and the recent list stay as they are.
    bool Sicherheitskopie();
    /// "Sicherung wiederherstellen": one of the backups kept before each save, opened as a new
    /// untitled file after the save-changes question.
    bool SicherungWiederherstellen();
    /// "Datei verschlüsseln": seals the file (and its backups) with a new password and saves it; on an
    /// encrypted file it offers to save it plain again.
    bool Verschluesseln();

    // Recent files.
    [[nodiscard]] const std::vector<std::string>& Zuletzt() const noexcept { return zuletzt_; }
    void ZuletztLesen(const IniDatei& ini);
    void ZuletztSchreiben(IniDatei& ini) const;
    /// The "Datei" menu: the recent entries follow its last entry after a separator.
    void MenueSetzen(QMenu* menu);

    // Automatic save.
    void AutosaveSetzen(bool an);
    [[nodiscard]] const QTimer& AutosaveTimer() const noexcept { return autosave_; }
    /// One tick of the timer: saves a named, writable, modified file.
    void AutosaveAusfuehren();

signals:
    /// Name, modified flag or open state changed: the title follows.
    void zustandGeaendert();

private:
    void VerwerfenZuruecknehmen();
    bool Laden(const QString& pfad, bool fehlendMelden, bool ausZuletzt);
    void VerzeichnisMerken(const QString& pfad);
    void ZuletztOben(const QString& pfad);
    void MenueAktualisieren();

    QWidget* fenster_;
    init_daten& einstellungen_;
    Dokument& dok_;
    QString dateiname_;
    bool unbenannt_ = true;
    bool keineAbfrage_ = false;
    bool umbenennen_ = false;
    bool offenLassen_ = false;
    // "Nein" to saving dropped the changes for a command that then left the file open: they count again.
    bool verworfen_ = false;
    bool sofortSpeichern_ = false;
    bool abgebrochen_ = false;
    int beschaeftigt_ = 0; // a command is running: the automatic save waits

    std::vector<std::string> zuletzt_;
    QMenu* menu_ = nullptr;
    QAction* trenner_ = nullptr;
    std::vector<QAction*> zuletztAktionen_;
    QTimer autosave_;
};

} // namespace kontorix::gui

#pragma once
// The file-menu controller: owns the name and the modified state of the open file and runs the
// commands New, Open, Save, Save As and Close. Loading, saving and the switch of the main window
// between its states are the main window's work, reached through the events below.

#include "data/einstellungen.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace kontorix::gui {

class TFileMenuHandler : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kUnbenannt = "unbenannt";
    static constexpr const char* kOeffnenFilter = "ZKX-Dateien (*.zkx);;ZKX-Sicherheitskopie(*.zk_);;Alle Dateien (*)";
    static constexpr const char* kSpeichernFilter = "ZKX-Dateien (*.zkx)";

    /// `einstellungen` supplies and keeps the start folder of the dialogs and the last file.
    TFileMenuHandler(QWidget* fenster, init_daten& einstellungen);

    // Events of the main window.
    std::function<bool(const QString& pfad)> BeiOeffnen;   ///< true when the file is open
    std::function<bool(const QString& pfad)> BeiSpeichern; ///< true when the file was written
    std::function<bool()> BeiNeu;                          ///< true when a new file was started
    std::function<void()> BeiSchliessen;                   ///< switches the main window to no file

    /// The path of the open file, "unbenannt" for a file without one, empty without a file.
    [[nodiscard]] const QString& Dateiname() const noexcept { return dateiname_; }
    [[nodiscard]] bool DateiOffen() const noexcept { return !dateiname_.isEmpty(); }
    [[nodiscard]] bool Unbenannt() const noexcept { return unbenannt_; }
    [[nodiscard]] bool Geaendert() const noexcept { return geaendert_; }
    void GeaendertSetzen(bool geaendert);
    /// Suppresses the save-changes question (a write-protected file cannot be saved anyway).
    void KeineAbfrageSetzen(bool an) noexcept { keineAbfrage_ = an; }
    /// Called by the open handler when the loaded file must not keep its path (converted, backup).
    void UmbenennenSetzen() noexcept { umbenennen_ = true; }

    bool Neu();
    /// Shows the open dialog and opens the chosen file.
    bool Oeffnen();
    /// Opens a file named directly. A missing file is reported when `fehlendMelden` is set.
    bool OeffnenPfad(const QString& pfad, bool fehlendMelden = true);
    bool Speichern();
    bool SpeichernUnter();
    bool Schliessen();
    /// Closes without asking (the question was asked before, or there is nothing to keep).
    void SchliessenOhneAbfrage();
    /// The save-changes question. False when the user abandons the command.
    bool AenderungenSichern();

signals:
    /// Name, modified flag or open state changed: the title follows.
    void zustandGeaendert();

private:
    bool Laden(const QString& pfad, bool fehlendMelden);
    void VerzeichnisMerken(const QString& pfad);

    QWidget* fenster_;
    init_daten& einstellungen_;
    QString dateiname_;
    bool unbenannt_ = true;
    bool geaendert_ = false;
    bool keineAbfrage_ = false;
    bool umbenennen_ = false;
};

} // namespace kontorix::gui

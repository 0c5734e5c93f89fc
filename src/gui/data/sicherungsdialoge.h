#pragma once
// The file menu's dialogs around keeping data safe: choosing a backup to open ("Sicherung
// wiederherstellen..."), setting the password of an encrypted file ("Datei verschlüsseln...") and the
// question when the file on disk changed since it was opened.

#include "data/sicherungen.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace kontorix::gui {

/// Lists the backups of the open file, newest first, with time, size and number of bookings; OK takes
/// the chosen one (it is opened as a new untitled file by the caller).
class SicherungWaehlenDialog : public QDialog {
    Q_OBJECT
public:
    SicherungWaehlenDialog(const std::vector<Sicherung>& sicherungen, const QString& ordner,
                           QWidget* parent = nullptr);
    /// The path of the chosen backup once the dialog was accepted.
    [[nodiscard]] std::optional<QString> Gewaehlt() const;
    [[nodiscard]] QTableWidget* Liste() const { return liste_; }

private:
    std::vector<Sicherung> sicherungen_;
    QTableWidget* liste_ = nullptr;
};

/// Asks twice for the new password of an encrypted file; OK only when both agree and it has at least
/// eight characters.
class VerschluesselnDialog : public QDialog {
    Q_OBJECT
public:
    explicit VerschluesselnDialog(QWidget* parent = nullptr);
    [[nodiscard]] QString Kennwort() const;
    void Eingeben(const QString& erstes, const QString& zweites);
    void OkBtnClick();

private:
    QLineEdit* erstes_ = nullptr;
    QLineEdit* zweites_ = nullptr;
};

/// Before a save: the file on disk was changed by another program (a sync client, another computer)
/// since it was opened. The user saves the own state as a copy, reloads the file from disk, or saves
/// over it; Escape cancels the save.
class FremdGeaendertDialog : public QDialog {
    Q_OBJECT
public:
    enum class Wahl { Abbrechen, AlsKopie, NeuLaden, Ueberschreiben };
    FremdGeaendertDialog(const QString& datei, QWidget* parent = nullptr);
    [[nodiscard]] Wahl Gewaehlt() const noexcept { return wahl_; }
    /// Presses the button of `w` (tests, and the buttons themselves).
    void Waehlen(Wahl w);

private:
    Wahl wahl_ = Wahl::Abbrechen;
};

/// The German text of a result of the password check, empty when the password can be used.
QString KennwortPruefen(const QString& erstes, const QString& zweites);

} // namespace kontorix::gui

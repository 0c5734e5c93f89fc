#pragma once
// The file menu's dialogs around keeping data safe: choosing a backup to open ("Sicherung
// wiederherstellen...") and setting the password of an encrypted file ("Datei verschlüsseln...").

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

/// The German text of a result of the password check, empty when the password can be used.
QString KennwortPruefen(const QString& erstes, const QString& zweites);

} // namespace kontorix::gui

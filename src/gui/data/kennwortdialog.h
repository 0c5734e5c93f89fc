#pragma once
// "Kennwort-Abfrage": asks for the password of a protected data file until it is right or the user
// gives up. For the write-protection password the user may open the file write-protected instead.

#include "data/rueckfragen.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kontorix::gui {

class KennwortDialog : public QDialog {
    Q_OBJECT
public:
    using Pruefung = std::function<bool(const std::string&)>;

    KennwortDialog(KennwortArt art, const QString& dateipfad, Pruefung pruefen, QWidget* parent = nullptr);

    /// The answer once the dialog has closed (Abgebrochen while it is open).
    [[nodiscard]] KennwortAntwort Antwort() const noexcept { return antwort_; }

    /// Shows the dialog modally and returns the answer.
    static KennwortAntwort Abfragen(QWidget* parent, KennwortArt art, const QString& dateipfad,
                                    const Pruefung& pruefen);

    /// Presses "Schreibgeschützt öffnen" (only offered for a write-protection password).
    void SchreibgeschuetztOeffnen() { SchreibgeschuetztBtnClick(); }

private:
    void OkBtnClick();
    void SchreibgeschuetztBtnClick();

    Pruefung pruefen_;
    KennwortAntwort antwort_ = KennwortAntwort::Abgebrochen;
    QLineEdit* kennwortEdit_ = nullptr;
};

} // namespace kontorix::gui

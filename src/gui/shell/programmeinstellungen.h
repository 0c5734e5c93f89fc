#pragma once
// "Programmeinstellungen": the options window. It edits a copy of the program settings; only OK
// hands the copy back, and the main window stores it.

#include "data/einstellungen.h"
#include "shell/farbschemata.h"

#include <QDialog>

#include <map>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace kontorix::gui {

/// The calculator of the desktop the program runs on (the one of KDE, GNOME, MATE, ... first), or the
/// Windows calculator on Windows: its path, empty when none is installed. Only fixed program names
/// are looked for: nothing from a file or a setting reaches the command.
QString Systemrechner();
/// The caption of the option that starts it: "&Windows-Rechner", or the desktop's calculator by name.
QString SystemrechnerBeschriftung();

class ProgrammeinstellungenDialog : public QDialog {
    Q_OBJECT
public:
    ProgrammeinstellungenDialog(const init_daten& einstellungen, bool dateiOffen, QWidget* parent = nullptr);

    /// The settings with every control's value (only meaningful after OK).
    [[nodiscard]] init_daten Auswahl() const;
    /// The scheme the window shows itself in (a preview of the chosen design).
    [[nodiscard]] const Farbschema& Vorschau() const noexcept { return vorschau_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* SeiteAllgemein();
    QWidget* SeiteBuchen();
    QWidget* SeiteAnzeige();
    QWidget* Schalterseite(int seite, QWidget* unten);
    QComboBox* Farbwahl(const char* name, std::int32_t farbe);
    void DesignGewaehlt(int nr);

    init_daten einstellungen_;
    bool dateiOffen_;
    Farbschema vorschau_{};
    QTabWidget* reiter_ = nullptr;
    std::map<std::string, QCheckBox*> schalter_;
    QButtonGroup* rechner_ = nullptr;
    QButtonGroup* design_ = nullptr;
    QButtonGroup* tabulator_ = nullptr;
    QGroupBox* tabulatorGruppe_ = nullptr;
    QComboBox* positiv_ = nullptr;
    QComboBox* negativ_ = nullptr;
    QComboBox* liste_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QSpinBox* sicherungen_ = nullptr;
    QLineEdit* sicherungsordner_ = nullptr;
};

} // namespace kontorix::gui

#pragma once
// "Rechner": the small calculator window that stays on top of the main window. It forwards keys
// and button clicks to the core calculator, shows its display and leaves the display on the
// clipboard after every key, so that a result can be pasted into an amount field.

#include "shell/rechner.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace kontorix {
class IniDatei;
}

namespace kontorix::gui {

class RechnerWerkzeugfenster final : public QWidget {
    Q_OBJECT
public:
    /// `ini` (may be null) keeps the window's place in the section "Rechner".
    RechnerWerkzeugfenster(QWidget* parent, IniDatei* ini);

    /// A key as typed (upper-cased, the decimal point taken as ","); what a button click does too.
    void Taste(char taste);
    [[nodiscard]] QString Anzeige() const;
    [[nodiscard]] bool Eingeklappt() const noexcept { return eingeklappt_; }
    void Umschalten();
    [[nodiscard]] QPushButton* Knopf(char taste) const;
    [[nodiscard]] QToolButton* Pfeil() const noexcept { return pfeil_; }
    /// Width, expanded and collapsed height for the screen's scale.
    [[nodiscard]] QSize Ausgeklappt() const;
    [[nodiscard]] int EingeklapptHoehe() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    [[nodiscard]] double Massstab() const;
    void Anpassen();

    Rechner rechner_;
    IniDatei* ini_ = nullptr;
    QLabel* anzeige_ = nullptr;
    QToolButton* pfeil_ = nullptr;
    QWidget* tasten_ = nullptr;
    QPushButton* gleich_ = nullptr;
    bool eingeklappt_ = false;
};

} // namespace kontorix::gui

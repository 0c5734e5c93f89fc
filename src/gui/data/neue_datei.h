#pragma once
// "Neue Buchungsdatei anlegen": the empty file or one of the templates in the template folder.

#include "data/neudatei_vorgaben.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kontorix::gui {

class NeueDateiDialog : public QDialog {
    Q_OBJECT
public:
    NeueDateiDialog(std::vector<Neuauswahl> eintraege, QWidget* parent = nullptr);

    /// The entry started, once the dialog was closed with "Start".
    [[nodiscard]] std::optional<Neuauswahl> Gewaehlt() const;

    /// Lists "Leere Datei" and the templates of `vorlagenpfad`, shows the dialog modally and
    /// returns the entry started; nothing when the user cancelled.
    static std::optional<Neuauswahl> Waehlen(QWidget* parent, const QString& vorlagenpfad);
    [[nodiscard]] const std::vector<Neuauswahl>& Eintraege() const noexcept { return eintraege_; }
    /// Starts entry `i` as a double click would; a position outside the list cancels.
    void Starten(int i);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Auswahl();

    std::vector<Neuauswahl> eintraege_;
    QListWidget* liste_ = nullptr;
    QLabel* beschreibung_ = nullptr;
    QPushButton* startBtn_ = nullptr;
};

} // namespace kontorix::gui

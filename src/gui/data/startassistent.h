#pragma once
// "Start!": the start assistant shown after a new file was started. One button per first task, a
// check mark beside each task done, and the offer of the example chart of accounts.

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kontorix::gui {

class StartAssistent : public QWidget {
    Q_OBJECT
public:
    enum class Aufgabe { Allgemeines, Konten, Textbausteine, Kostenstellen, Mwst };

    /// `mwst`: the VAT button is offered; `rahmenAnbieten`: the example-chart check box is shown.
    StartAssistent(QWidget* parent, bool mwst, bool rahmenAnbieten);

    /// The example chart is wanted: the check box is shown and ticked.
    [[nodiscard]] bool RahmenGewuenscht() const;
    /// Hides the check box and its note (the accounts button was used).
    void RahmenVerbergen();
    [[nodiscard]] bool Erledigt(Aufgabe a) const;

signals:
    void aufgabe(kontorix::gui::StartAssistent::Aufgabe a);

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Zeile {
        QPushButton* knopf = nullptr;
        QLabel* haken = nullptr;
    };
    std::array<Zeile, 5> zeilen_{};
    QCheckBox* rahmen_ = nullptr;
    QLabel* rahmenHinweis_ = nullptr;
};

} // namespace kontorix::gui

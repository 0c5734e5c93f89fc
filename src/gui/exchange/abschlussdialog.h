#pragma once
// "Abschluß und Neubeginn": what the new period takes over from the closed one, and the cut-off
// date that divides the bookings between them. The rules of the boxes are the core's
// (AbschlussDialog); the dialog shows them and forwards each click.

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kontorix {
class Datenspeicher;
struct AbschlussDialog;
} // namespace kontorix

namespace kontorix::gui {

class AbschlussNeubeginnDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr std::size_t kSchalter = 11;

    /// The cut-off date is proposed from the program's clock.
    explicit AbschlussNeubeginnDialog(const Datenspeicher& dm, QWidget* parent = nullptr);
    ~AbschlussNeubeginnDialog() override;

    /// The dialog's state as the core keeps it (radio button, boxes ticked and enabled, cut-off date).
    [[nodiscard]] const AbschlussDialog& Zustand() const noexcept { return *zustand_; }

    [[nodiscard]] QRadioButton* KeineBtn() const noexcept { return keine_; }
    [[nodiscard]] QRadioButton* AlleBtn() const noexcept { return alle_; }
    [[nodiscard]] QRadioButton* AuswahlBtn() const noexcept { return auswahl_; }
    [[nodiscard]] QCheckBox* Box(std::size_t i) const { return boxen_[i]; }
    [[nodiscard]] QLineEdit* StichtagEdit() const noexcept { return stichtag_; }
    /// How many bookings move into the new file, as the dialog says it.
    [[nodiscard]] QLabel* StichtagHinweis() const noexcept { return hinweis_; }

    /// An impossible cut-off date is refused with a message; the dialog stays open for correction.
    void accept() override;

private:
    void Anzeigen();
    void StichtagGeaendert();

    const Datenspeicher& dm_;
    std::unique_ptr<AbschlussDialog> zustand_;
    QRadioButton* keine_ = nullptr;
    QRadioButton* alle_ = nullptr;
    QRadioButton* auswahl_ = nullptr;
    std::array<QCheckBox*, kSchalter> boxen_{};
    QLineEdit* stichtag_ = nullptr;
    QLabel* hinweis_ = nullptr;
};

} // namespace kontorix::gui

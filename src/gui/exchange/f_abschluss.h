#pragma once
// "Abschluß und Neubeginn": what the new period takes over from the closed one. The rules of the
// boxes are the core's (AbschlussDialog); the dialog shows them and forwards each click.

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QRadioButton;

namespace kontorix {
struct AbschlussDialog;
}

namespace kontorix::gui {

class TAbschlussDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr std::size_t kSchalter = 11;

    explicit TAbschlussDlg(bool mwst, QWidget* parent = nullptr);
    ~TAbschlussDlg() override;

    /// The dialog's state as the core keeps it (radio button, boxes ticked and enabled).
    [[nodiscard]] const AbschlussDialog& Zustand() const noexcept { return *zustand_; }

    [[nodiscard]] QRadioButton* KeineBtn() const noexcept { return keine_; }
    [[nodiscard]] QRadioButton* AlleBtn() const noexcept { return alle_; }
    [[nodiscard]] QRadioButton* AuswahlBtn() const noexcept { return auswahl_; }
    [[nodiscard]] QCheckBox* Box(std::size_t i) const { return boxen_[i]; }

private:
    void Anzeigen();

    std::unique_ptr<AbschlussDialog> zustand_;
    QRadioButton* keine_ = nullptr;
    QRadioButton* alle_ = nullptr;
    QRadioButton* auswahl_ = nullptr;
    std::array<QCheckBox*, kSchalter> boxen_{};
};

} // namespace kontorix::gui

#pragma once
// "Seite einrichten": the page set-up of one window's report (its print-settings record).

#include "data/datensaetze.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kontorix::gui {

class SeiteEinrichtenDialog : public QDialog {
    Q_OBJECT
public:
    explicit SeiteEinrichtenDialog(QWidget* parent = nullptr);

    /// Fills the controls from the record.
    void Anzeigen(const druckereinstellungtyp& e);
    /// The record with every control stored back into it.
    [[nodiscard]] druckereinstellungtyp Ergebnis() const;

    /// Shows the dialog on `e`; on "OK" the controls are stored into `e` and true is returned.
    static bool Bearbeiten(QWidget* parent, druckereinstellungtyp& e);

    // The controls, for the tests.
    QSpinBox* Rand(int i) const {
        return raender_[static_cast<std::size_t>(i)];
    } // oben, unten, links, rechts
    QSpinBox* Exemplare() const { return exemplare_; }
    QCheckBox* Option(int i) const { return optionen_[static_cast<std::size_t>(i)]; }
    QButtonGroup* Ausrichtung() const { return ausrichtung_; }
    QButtonGroup* Zusatztext(int seite) const { return zusatz_[static_cast<std::size_t>(seite)]; }
    QButtonGroup* FussAusrichtung(int seite) const {
        return fussAusrichtung_[static_cast<std::size_t>(seite)];
    }
    QLineEdit* Fusstext(int seite) const { return fusstext_[static_cast<std::size_t>(seite)]; }
    QCheckBox* DruckdialogVorAusdruck() const { return druckdialog_; }

private:
    void SchriftBtnClick();
    void DruckerBtnClick();
    void SchriftAnzeigen();
    void BildAnzeigen();

    druckereinstellungtyp daten_;
    std::array<QSpinBox*, 4> raender_{};
    QSpinBox* exemplare_ = nullptr;
    std::array<QCheckBox*, 7> optionen_{};
    QButtonGroup* ausrichtung_ = nullptr;
    QLabel* bild_ = nullptr;
    QLabel* schrift_ = nullptr;
    std::array<QButtonGroup*, 2> zusatz_{};
    std::array<QButtonGroup*, 2> fussAusrichtung_{};
    std::array<QLineEdit*, 2> fusstext_{};
    QCheckBox* druckdialog_ = nullptr;
};

} // namespace kontorix::gui

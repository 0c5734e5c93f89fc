#pragma once
// "Fällige Buchungen": the scheduled bookings and the occurrences of the recurring bookings in a
// date range, executed, edited, copied or deleted from one list; with the statistics switched on,
// the projected balance of the selected row's account and the sums to expect in the range.

#include "gui/schedule/terminfenster.h"

class QCheckBox;
class QLineEdit;
class QWidget;

namespace kontorix::gui {

class FaelligeBuchungenFenster final : public TTerminFensterBasis {
    Q_OBJECT
public:
    explicit FaelligeBuchungenFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    ~FaelligeBuchungenFenster() override;

    void terminEinfgBtnClick() { NeueTerminbuchung(); }
    void rgmEinfgBtnClick() { NeueRgmBuchung(); }
    /// "v&on" or "bi&s" typed: the list follows as soon as the text is a date.
    void DatumEditChange();
    /// Leaving a date field: an unreadable date is replaced by today -15 / +15 days.
    void datumEditExit();
    void bruttoChBoxClick();
    void StatistikChBoxClick();

    [[nodiscard]] QLineEdit* VonEdit() const noexcept { return von_; }
    [[nodiscard]] QLineEdit* BisEdit() const noexcept { return bis_; }
    [[nodiscard]] QCheckBox* BruttoChBox() const noexcept { return brutto_; }
    [[nodiscard]] QCheckBox* StatistikChBox() const noexcept { return statistik_; }
    [[nodiscard]] QWidget* Statistik() const noexcept { return statistikFlaeche_; }
    [[nodiscard]] QLabel* KontoLabel() const noexcept { return kontoText_; }
    [[nodiscard]] QLabel* KontoWert() const noexcept { return kontoWert_; }
    [[nodiscard]] QLabel* EinnahmenWert() const noexcept { return einnahmen_; }
    [[nodiscard]] QLabel* AusgabenWert() const noexcept { return ausgaben_; }
    [[nodiscard]] QPushButton* TerminEinfgBtn() const noexcept { return terminNeu_; }
    [[nodiscard]] QPushButton* RgmEinfgBtn() const noexcept { return rgmNeu_; }

protected:
    [[nodiscard]] std::vector<Terminlistenzeile> ZeilenErzeugen() const override;
    void AuswahlGeaendert() override;
    [[nodiscard]] std::pair<std::int32_t, std::int32_t> Druckbereich() const override;

private:
    /// The range and switches as the fields show them, into the view settings of the file.
    void AnsichtSpeichern();

    std::int32_t vonDatum_ = 0, bisDatum_ = 0;
    bool fuellen_ = false;
    QLineEdit* von_ = nullptr;
    QLineEdit* bis_ = nullptr;
    QCheckBox* brutto_ = nullptr;
    QCheckBox* statistik_ = nullptr;
    QWidget* statistikFlaeche_ = nullptr;
    QLabel* kontoText_ = nullptr;
    QLabel* kontoWert_ = nullptr;
    QLabel* einnahmenText_ = nullptr;
    QLabel* einnahmen_ = nullptr;
    QLabel* einnahmenReal_ = nullptr;
    QLabel* ausgabenText_ = nullptr;
    QLabel* ausgaben_ = nullptr;
    QLabel* ausgabenReal_ = nullptr;
    QPushButton* terminNeu_ = nullptr;
    QPushButton* rgmNeu_ = nullptr;
};

} // namespace kontorix::gui

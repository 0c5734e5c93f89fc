/*
 * Declares the note dialog. Setzen fills the fields from a Notizdaten, Daten reads them back, and
 * the overridden accept closes only on data that pass the check. The accessors hand out the fields
 * and the OK button, so other code can fill or press them directly.
 */
#pragma once
// "Notizdaten bearbeiten": keyword, text, status, date and importance of one note. OK stays
// disabled while the keyword is empty.

#include "shell/notizen.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kontorix::gui {

class NotizDialog final : public QDialog {
    Q_OBJECT
public:
    explicit NotizDialog(QWidget* parent = nullptr);

    void Setzen(const Notizdaten& d);
    [[nodiscard]] Notizdaten Daten() const;

    [[nodiscard]] QLineEdit* Stichwort() const noexcept { return stichwort_; }
    [[nodiscard]] QPlainTextEdit* Text() const noexcept { return text_; }
    [[nodiscard]] QRadioButton* Erledigt() const noexcept { return erledigt_; }
    [[nodiscard]] QCheckBox* Wichtig() const noexcept { return wichtig_; }
    [[nodiscard]] QDateEdit* Datum() const noexcept { return datum_; }
    [[nodiscard]] QPushButton* Ok() const noexcept { return ok_; }

public slots:
    // Reached from OK through the button box; overriding it puts the check in front of closing.
    void accept() override;

private:
    QLineEdit* stichwort_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QRadioButton* offen_ = nullptr;
    QRadioButton* erledigt_ = nullptr;
    QDateEdit* datum_ = nullptr;
    QCheckBox* wichtig_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace kontorix::gui

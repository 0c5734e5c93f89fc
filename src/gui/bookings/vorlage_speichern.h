#pragma once
// "Als Vorlage speichern": asks for the name of a new template and lists the names in use, so
// that one of them can be taken (and overwritten) with a click.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kontorix {
class Datenspeicher;
}

namespace kontorix::gui {

class VorlageSpeichernDialog : public QDialog {
    Q_OBJECT
public:
    explicit VorlageSpeichernDialog(const Datenspeicher& dm, QWidget* parent = nullptr);

    /// The prompt above the field ("&Name für neue Vorlage", or the reminder that it must not be
    /// empty) and the proposed name.
    void Vorbereiten(const QString& prompt, const QString& name);
    [[nodiscard]] QString Name() const;

    [[nodiscard]] QLabel* Prompt() const noexcept { return prompt_; }
    [[nodiscard]] QLineEdit* NameEdit() const noexcept { return name_; }
    [[nodiscard]] QListWidget* Vorlagenliste() const noexcept { return liste_; }
    [[nodiscard]] QPushButton* OkBtn() const noexcept { return ok_; }
    [[nodiscard]] QPushButton* AbbrechenBtn() const noexcept { return abbrechen_; }

private:
    QLabel* prompt_ = nullptr;
    QLineEdit* name_ = nullptr;
    QListWidget* liste_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
};

} // namespace kontorix::gui

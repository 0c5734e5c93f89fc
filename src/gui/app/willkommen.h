#pragma once
// "Willkommen": the start dialog offered half a second after a start without a file. It starts a
// new file, opens the last file or another one, and can be told not to come again.

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kontorix::gui {

class WillkommenDialog : public QDialog {
    Q_OBJECT
public:
    enum class Wahl { Abbrechen, Neu, Letzte, Vorhanden };
    struct Antwort {
        Wahl wahl = Wahl::Abbrechen;
        bool nichtMehrAnzeigen = false;
    };

    /// `letzteDatei` is the setting "Letzte Datei"; without it the last-file button is disabled.
    explicit WillkommenDialog(const QString& letzteDatei, QWidget* parent = nullptr);

    [[nodiscard]] Antwort Ergebnis() const;
    [[nodiscard]] const QString& LetzteDatei() const noexcept { return letzteDatei_; }

    /// Shows the dialog modally and returns the choice.
    static Antwort Fragen(QWidget* parent, const QString& letzteDatei);
    /// Closes the dialog with this answer, as the buttons and the check box would.
    void Beantworten(const Antwort& antwort);

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* Knopf(const QString& name, const QString& text, const QString& erklaerung, Wahl wahl);
    void PfadZeigen(bool zeigen);

    QString letzteDatei_;
    Wahl wahl_ = Wahl::Abbrechen;
    QPushButton* neuBtn_ = nullptr;
    QPushButton* letzteBtn_ = nullptr;
    QLabel* pfadLabel_ = nullptr;
    QCheckBox* nichtMehr_ = nullptr;
};

} // namespace kontorix::gui

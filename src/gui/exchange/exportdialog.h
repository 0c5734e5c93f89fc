#pragma once
// "Buchungsdaten exportieren": the scope (all bookings, a number range, or accounts, categories and
// a period), separator, field names and code page; the file is written by the core's export writer.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace kontorix {
class Datenspeicher;
struct abfragetyp;
} // namespace kontorix

namespace kontorix::gui {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    /// `datei`: the open data file ("unbenannt" or empty for none), which names the proposed file;
    /// `zeitraum`: the period entry chosen the last time, chosen again when it is still there.
    ExportDialog(const Datenspeicher& dm, const QString& datei, const QString& zeitraum,
                 QWidget* parent = nullptr);

    /// "&Exportieren": the save dialog, the writer, the message. Closes after a written file.
    void ExportierenBtnClick();
    /// The query the chosen scope stands for; nothing (and a message) when a number is missing.
    [[nodiscard]] bool AbfrageBilden(abfragetyp& abfrage);
    /// The text of the chosen period entry (kept for the next time).
    [[nodiscard]] QString Zeitraum() const;

    [[nodiscard]] QRadioButton* AlleBtn() const noexcept { return alle_; }
    [[nodiscard]] QRadioButton* NummernBtn() const noexcept { return nummern_; }
    [[nodiscard]] QRadioButton* ErweitertBtn() const noexcept { return erweitert_; }
    [[nodiscard]] QLineEdit* VonEdit() const noexcept { return von_; }
    [[nodiscard]] QLineEdit* BisEdit() const noexcept { return bis_; }
    [[nodiscard]] QTreeWidget* KontenBaum() const noexcept { return konten_; }
    [[nodiscard]] QTreeWidget* RubrikenBaum() const noexcept { return rubriken_; }
    [[nodiscard]] QTreeWidget* ZeitraumBaum() const noexcept { return zeitraeume_; }
    [[nodiscard]] QLineEdit* TrennzeichenEdit() const noexcept { return trenner_; }
    [[nodiscard]] QCheckBox* FeldnamenBox() const noexcept { return feldnamen_; }
    [[nodiscard]] QComboBox* ZeichensatzBox() const noexcept { return zeichensatz_; }
    [[nodiscard]] QPushButton* ExportierenBtn() const noexcept { return exportieren_; }

private:
    void BaeumeFuellen(const QString& zeitraum);
    void UmfangGewaehlt();

    const Datenspeicher& dm_;
    QString datei_;
    QRadioButton* alle_ = nullptr;
    QRadioButton* nummern_ = nullptr;
    QRadioButton* erweitert_ = nullptr;
    QLineEdit* von_ = nullptr;
    QLineEdit* bis_ = nullptr;
    QTreeWidget* konten_ = nullptr;
    QTreeWidget* rubriken_ = nullptr;
    QTreeWidget* zeitraeume_ = nullptr;
    QLineEdit* trenner_ = nullptr;
    QCheckBox* feldnamen_ = nullptr;
    QComboBox* zeichensatz_ = nullptr;
    QPushButton* exportieren_ = nullptr;
};

} // namespace kontorix::gui

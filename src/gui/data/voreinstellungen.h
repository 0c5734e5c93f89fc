#pragma once
// "Voreinstellungen bearbeiten": the master data of the open file in four tabs. The dialog shows a
// stored password only as a placeholder; the rules of OK are the core's.

#include "masterdata/stammdaten.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace kontorix::gui {

class VoreinstellungenDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSeiteDateischutz = 3;

    VoreinstellungenDialog(Datenspeicher& dm, QWidget* parent = nullptr);

    /// The controls' values as the core takes them.
    [[nodiscard]] StammdatenEingabe Eingabe() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* SeiteAllgemein();
    QWidget* SeiteWaehrung();
    QWidget* SeiteBuchen();
    QWidget* SeiteDateischutz();
    void Fuellen();
    void KennwortfelderFreigeben();
    void OkBtnClick();

    Datenspeicher& dm_;
    QTabWidget* reiter_ = nullptr;
    QLineEdit* bezeichnung_ = nullptr;
    QLineEdit* abkuerzung_ = nullptr;
    QLineEdit* kopf_[3] = {};
    QComboBox* waehrung_ = nullptr;
    QComboBox* dezimal_ = nullptr;
    QLineEdit* einnahmen_ = nullptr;
    QLineEdit* ausgaben_ = nullptr;
    QCheckBox* ausgabenPositiv_ = nullptr;
    QCheckBox* loeschen_ = nullptr;
    QCheckBox* belegAuto_ = nullptr;
    QLineEdit* praefixEin_ = nullptr;
    QLineEdit* praefixAus_ = nullptr;
    QCheckBox* belegGemeinsam_ = nullptr;
    QCheckBox* rgmFaellig_ = nullptr;
    QCheckBox* wochenende_ = nullptr;
    QCheckBox* terminFaellig_ = nullptr;
    QButtonGroup* schutz_ = nullptr;
    QLineEdit* kennwort_ = nullptr;
    QLineEdit* wiederholung_ = nullptr;
    bool gespeichert_ = false; // a password is stored: the edits start with the placeholder
    bool kennwortPlatzhalter_ = false;
    bool wiederholungPlatzhalter_ = false;
};

} // namespace kontorix::gui

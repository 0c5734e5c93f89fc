#pragma once
// The controls of the booking dialog, shared by its two source files: the form is built in
// buchungsdialog_aufbau.cpp, the behaviour lives in buchungsdialog.cpp.

#include "gui/bookings/buchungsdialog.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

class QGroupBox;

namespace kontorix::gui {

struct BuchungsDialog::Teile {
    QLabel* hinweis = nullptr;
    QLabel* vorlage = nullptr;
    QLabel* warnung = nullptr;
    QLabel* kopf = nullptr;

    QLabel* nameLabel = nullptr;
    QLineEdit* name = nullptr;
    QLabel* datumLabel = nullptr;
    QLineEdit* datum = nullptr;
    QWidget* datumReihe = nullptr;
    QCheckBox* termin = nullptr;
    QLabel* belegLabel = nullptr;
    QLineEdit* beleg = nullptr;
    QCheckBox* storniert = nullptr;

    QLineEdit* konto1 = nullptr;
    QLabel* konto1Pfad = nullptr;
    QLineEdit* konto2 = nullptr;
    QLabel* konto2Pfad = nullptr;
    QLabel* art = nullptr;

    QLabel* bruttoLabel = nullptr;
    QLineEdit* brutto = nullptr;
    QToolButton* bKnopf = nullptr;
    QToolButton* nKnopf = nullptr;
    QLabel* zeilenart = nullptr;
    QLabel* rueckbuchung = nullptr;
    std::vector<QWidget*> mwstTeile; // the rows shown only with VAT handling
    QLineEdit* netto = nullptr;
    QLineEdit* satz = nullptr;
    QToolButton* satzKnopf = nullptr;
    QLabel* satzHinweis = nullptr;
    QLineEdit* steuer = nullptr;
    QToolButton* sKnopf = nullptr;
    QToolButton* steuerClip = nullptr;
    std::vector<QWidget*> kstelleTeile;
    QLineEdit* kstelle = nullptr;
    QToolButton* kstelleKnopf = nullptr;
    QLabel* kstelleHinweis = nullptr;
    QComboBox* btext = nullptr;
    QComboBox* bemerkung = nullptr;

    QGroupBox* rgm = nullptr;
    QLineEdit* faellig = nullptr;
    QComboBox* zeit = nullptr;
    std::array<QCheckBox*, 12> monate{};
    QCheckBox* unbegrenzt = nullptr;
    QLabel* endeLabel = nullptr;
    QWidget* endeReihe = nullptr;
    QLineEdit* ende = nullptr;

    QPushButton* vorlageOpen = nullptr;
    QPushButton* vorlageSave = nullptr;
    QPushButton* reset = nullptr;
    QPushButton* calc = nullptr;
    QCheckBox* wiederholen = nullptr;
    QCheckBox* textBehalten = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    int hilfethema = 0;

    TRechnerPanel* rechner = nullptr;
    TAuswahlPanel* auswahl = nullptr;
    QString wiederholenText; // the caller's caption of the repeat box, restored after imported lines
    std::map<QObject*, QToolButton*> kalender; // date field -> its calendar button
};

} // namespace kontorix::gui

#pragma once
// The program's message box: icon, text, a row of buttons in a fixed order and, below them, an
// optional check box ("&Diese Meldung nicht mehr anzeigen"). The result is the pressed button's,
// negated when the box was ticked. Every box goes through the dialog service (tests answer there).

#include "data/rueckfragen.h"

#include <QMessageBox>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;

namespace kontorix::gui {

struct CheckMessageAnfrage {
    QString text; ///< line breaks already as "\n"
    MeldungsTyp typ = MeldungsTyp::Information;
    unsigned knoepfe = knopf::Ok;
    QString titel; ///< the caption shown
    QString haken; ///< check box caption; empty = none
    int hilfethema = 0;
};

class RueckfrageDialog : public QMessageBox {
    Q_OBJECT
public:
    RueckfrageDialog(QWidget* parent, const CheckMessageAnfrage& anfrage);

    /// Runs the box until a button other than Help is pressed; the result, negated when ticked.
    int Ausfuehren();
    /// Moves the box there when shown; a negative coordinate keeps the centred place.
    void PositionSetzen(QPoint ort) { ort_ = ort; }

    [[nodiscard]] bool Angehakt() const noexcept { return angehakt_; }
    [[nodiscard]] QAbstractButton* Knopf(unsigned k) const;
    [[nodiscard]] int Ergebnis(const QAbstractButton* gedrueckt) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void HakenUnterKnoepfe(QCheckBox* haken);

    CheckMessageAnfrage anfrage_;
    std::vector<std::pair<QAbstractButton*, unsigned>> knoepfe_;
    QPoint ort_{-1, -1};
    bool angehakt_ = false; // flipped by every click on the check box
};

/// Builds the box without showing it.
std::unique_ptr<RueckfrageDialog> CreateCheckMessageDialog(QWidget* parent, const QString& text,
                                                           MeldungsTyp typ, unsigned knoepfe,
                                                           const QString& titel = {},
                                                           const QString& haken = {}, int hilfethema = 0);

/// Shows the box centred on the screen and returns the result (negated when the box was ticked).
/// "\r" in `text` breaks the line. `titel` is the caption of the custom kind; the other kinds use
/// their own unless one is given.
int CheckMessageDlg(QWidget* parent, const QString& text, MeldungsTyp typ, unsigned knoepfe,
                    const QString& titel = {}, const QString& haken = {}, int hilfethema = 0);

/// The same at a given place (a negative coordinate keeps the centred place).
int CheckMessageDlgPos(QWidget* parent, const QString& text, MeldungsTyp typ, unsigned knoepfe, int x, int y,
                       const QString& titel = {}, const QString& haken = {}, int hilfethema = 0);

} // namespace kontorix::gui

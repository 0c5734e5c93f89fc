/*
 * Turns line edits into date and amount fields that accept any text and colour it red only while
 * it cannot be read. After a message, a refused field is handed back to the user.
 */
#include "gui/shell/eingabefelder.h"

#include "basis/datum.h"
#include "bookings/buchungdialog.h"
#include "gui/shell/rueckfragedialog.h"

#include <QLineEdit>

#include <functional>

namespace kontorix::gui {

namespace {

void RotWennUnlesbar(QLineEdit* feld, std::function<bool(const QString&)> lesbar) {
    // The palette at setup time is captured once, so every recolour starts from it and a readable
    // text drops the red again.
    const QPalette normal = feld->palette();
    auto faerben = [feld, normal, lesbar = std::move(lesbar)](const QString& text) {
        QPalette p = normal;
        if (!lesbar(text.trimmed())) p.setColor(QPalette::Text, Qt::red);
        feld->setPalette(p);
    };
    QObject::connect(feld, &QLineEdit::textChanged, feld, faerben);
    faerben(feld->text());
}

} // namespace

bool IstBetrag(const QString& text, int dezimalstellen) {
    return FeldBetragLesen(text.toStdString(), dezimalstellen).has_value();
}

bool IstDatum(const QString& text) {
    return DatumLesen(text.trimmed().toStdString()).has_value();
}

void Betragsfeld(QLineEdit* feld, int dezimalstellen) {
    feld->setValidator(nullptr);
    RotWennUnlesbar(feld, [dezimalstellen](const QString& t) { return IstBetrag(t, dezimalstellen); });
}

void Datumsfeld(QLineEdit* feld) {
    feld->setValidator(nullptr);
    // An empty date field stays in the normal colour.
    RotWennUnlesbar(feld, [](const QString& t) { return t.isEmpty() || IstDatum(t); });
}

void FeldZurueckgeben(QWidget* feld) {
    // Focus is not moved when there is no field or the field is hidden or disabled.
    if (!feld || !feld->isVisible() || !feld->isEnabled()) return;
    feld->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
}

void ZurKorrektur(QWidget* eltern, QWidget* feld, const QString& meldung) {
    CheckMessageDlg(eltern, meldung, MeldungsTyp::Information, knopf::Ok);
    FeldZurueckgeben(feld);
}

} // namespace kontorix::gui

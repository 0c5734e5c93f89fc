#pragma once
// Date and amount fields of the dialogs. They take every key the user types: a field that drops a
// letter would turn "1o0,5O" into 10,5 and book it. A text that reads as no date or amount is shown
// in red while it is typed, refused with a message naming it, and handed back for correction.

#include <QString>

class QLineEdit;
class QWidget;

namespace kontorix::gui {

/// An amount field with `dezimalstellen` decimals: every character is typed as it is, red while
/// the text is no amount.
void Betragsfeld(QLineEdit* feld, int dezimalstellen);
/// A date field (TT.MM.JJJJ): red while the text is no day of the calendar.
void Datumsfeld(QLineEdit* feld);

/// Whether the text is an amount with at most `dezimalstellen` decimals (empty counts as 0), or a
/// day of the calendar.
[[nodiscard]] bool IstBetrag(const QString& text, int dezimalstellen);
[[nodiscard]] bool IstDatum(const QString& text);

/// Says `meldung` about the field, then hands it back: focus on it, its text selected. Nothing else
/// changes, so the user corrects what was typed rather than finding something else there.
void ZurKorrektur(QWidget* eltern, QWidget* feld, const QString& meldung);
/// Focus on the field and its text selected, after the message was given elsewhere.
void FeldZurueckgeben(QWidget* feld);

} // namespace kontorix::gui

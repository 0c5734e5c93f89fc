#pragma once
// Templates: the window "Vorlage auswählen" that manages them (a tab of the main window) and serves
// as the picker of the booking dialog and the journal, and the naming dialog "Als Vorlage speichern".

#include "bookings/vorlagen.h"
#include "data/datmodul.h"

#include <QPoint>

#include <cstdint>
#include <optional>

class QWidget;

namespace kontorix::gui {

/// The template window as a modal picker, its top left corner at `ort` (screen coordinates; none:
/// centred on the parent). The chosen template's number after "&Übernehmen"; nothing when cancelled.
/// With no templates it shows the panel "Keine Vorlagen vorhanden." / "Legen Sie zuerst Vorlagen an."
/// and gives nothing.
std::optional<std::int32_t> VorlageAuswaehlen(DatModul& dm, QWidget* parent, std::optional<QPoint> ort = {});

/// The naming dialog "Als Vorlage speichern" as the core's name question (`AlsVorlageSpeichern`).
Namensabfrage VorlagenNamensabfrage(const DatModul& dm, QWidget* parent);

} // namespace kontorix::gui

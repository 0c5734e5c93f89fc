/*
 * Describes the options dialog's check boxes in one table and copies the dialog's choices into the
 * live settings. Each row gives a number, a widget name, a caption, the init_daten member it
 * stands for and two optional texts. OptionenUebernehmen walks the same table through those member
 * pointers, so a new row is carried over with the rest. The other settings are copied field by
 * field, and the result reports whether the design changed and whether the open file must be
 * reopened.
 */
#include "shell/optionen.h"

#include <algorithm>

namespace kontorix {

namespace {

constexpr Optionsschalter kSchalter[] = {
    {0, "BeginnAssistentCheck", "&Startassistent beim Programmstart anzeigen", &init_daten::beginnassistent,
     nullptr, nullptr},
    {0, "FaelligCheck", "Liste aller fälligen &Buchungen beim Öffnen aktivieren",
     &init_daten::faelligebuchung, nullptr, "(wenn Buchungen im gewählten Zeitraum fällig sind)"},
    {0, "AutoRefillCheck", "&AutoVervollständigen in Editfeldern", &init_daten::textvorschlaege, nullptr,
     nullptr},
    {0, "QuartaleCheck", "&Quartale in Zeitlisten aktivieren", &init_daten::quartale, nullptr, nullptr},
    {0, "AutosaveCheck", "Automatisch &Zwischenspeichern (Intervall 5 Min.)", &init_daten::autosave,
     "Sicherheit", nullptr},
    {1, "BuchungCheck", "B&uchungen bestätigen", &init_daten::meldungbuchung, nullptr, nullptr},
    {1, "UeberschreibenCheck", "Über&schreiben von Buchungen bestätigen", &init_daten::meldungueberschreiben,
     nullptr, nullptr},
    {1, "WarnungCheck", "&Löschen bestätigen", &init_daten::meldungwarnung, nullptr, nullptr},
    {1, "NegativCheck", "\"&Negative\" Buchungen bestätigen", &init_daten::meldungnegativbuchung, nullptr,
     nullptr},
    {1, "EinzelRgmCheck", "B&earbeiten einzelner regelm. Buchung bestätigen", &init_daten::meldungeinzelrgm,
     nullptr, nullptr},
    {1, "NullbuchungCheck", "&Buchung mit 0.00 zulassen", &init_daten::nullbuchung, nullptr, nullptr},
    {1, "BuchungstextCheck", "Leeren Buchungste&xt zulassen", &init_daten::buchungstext, nullptr, nullptr},
    {1, "BelegnummerCheck", "Leere Bele&gnummer zulassen", &init_daten::belegnummer, nullptr, nullptr},
    {1, "KStelleCheck", "Leere &Kostenstelle zulassen", &init_daten::kstelle, nullptr, nullptr},
    {1, "DatumCheck", "&Datum beibehalten", &init_daten::buchungsdatum, nullptr, nullptr},
    {1, "TextBehaltenCheck", "Buc&hungstext beibehalten ermöglichen", &init_daten::buchungstextbehalten,
     nullptr, nullptr},
    {1, "TextbausteinCheck", "&Textbausteine durch Text ersetzen", &init_daten::textbaustein, nullptr,
     nullptr},
    {1, "WiederholungCheck", "Bei neuen Buchungen &wiederholen bis Abbruch", &init_daten::buchungwiederholung,
     nullptr, nullptr},
    {1, "TerminCheck", "Buchung in &Zukunft als Terminbuchung vorschlagen", &init_daten::meldungterminbuchung,
     nullptr, nullptr},
    {1, "VorlageSchnellCheck", "Häufige &Vorlagen schnell aus Liste wählen", &init_daten::vorlageschnell,
     nullptr, nullptr},
};

} // namespace

// The span covers the whole constant table, so it stays valid for the program's lifetime.
std::span<const Optionsschalter> Optionsschaltertabelle() {
    return kSchalter;
}

const char* QuartaleText(bool dateiOffen) {
    // With a file open the caption gets an asterisk, the same case in which OptionenUebernehmen
    // reports neuOeffnenHinweis for a changed quarters setting.
    return dateiOffen ? "&Quartale in Zeitlisten aktivieren  *" : "&Quartale in Zeitlisten aktivieren";
}

OptionenErgebnis OptionenUebernehmen(init_daten& ziel, const init_daten& auswahl, bool dateiOffen) {
    OptionenErgebnis r;
    // Taken before the copy, because the loop below overwrites quartale.
    const bool quartaleVorher = ziel.quartale;
    for (const Optionsschalter& s : kSchalter)
        ziel.*s.feld = auswahl.*s.feld;
    ziel.rechnertyp = auswahl.rechnertyp;
    ziel.farbepositiv = auswahl.farbepositiv;
    ziel.farbenegativ = auswahl.farbenegativ;
    ziel.tabalign = auswahl.tabalign;
    // Kept between 0 and 999: -5 becomes 0, 1500 becomes 999.
    ziel.sicherungen = std::clamp(auswahl.sicherungen, 0, 999);
    ziel.sicherungsordner = auswahl.sicherungsordner;
    // designGeaendert is set only on a real change, so choosing the current scheme again reports
    // nothing.
    if (ziel.design != auswahl.design) {
        ziel.design = auswahl.design;
        r.designGeaendert = true;
    }
    r.neuOeffnenHinweis = dateiOffen && quartaleVorher != ziel.quartale;
    return r;
}

} // namespace kontorix

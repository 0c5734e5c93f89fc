#include "datensaetze.h"

namespace kontorix {

const std::vector<std::string>& Textliste::eintraege() const {
    static const std::vector<std::string> leer;
    return liste_ ? *liste_ : leer;
}

buchungstyp NeueBuchung() {
    buchungstyp b;
    b.datum = Heute();
    return b;
}

buchungstyp NeueVorlage() {
    return NeueBuchung();
}
buchungstyp NeueTerminbuchung() {
    return NeueBuchung();
}
buchungstyp NeueRgmBuchung() {
    return NeueBuchung();
}

buchungstyp NeuerFilter() {
    buchungstyp f = NeueBuchung();
    f.brutto = "-999999999,99";
    f.rubrikenauswahl = -1;
    f.auswahlliste.anlegen();
    return f;
}

kontotyp NeuesKonto() {
    // Never reconciled: a date would claim a reconciliation that never took place.
    return kontotyp{};
}

tbstyp NeuerTextbaustein() {
    return {};
}
kstelletyp NeueKostenstelle() {
    return {};
}
mwsttyp NeuerMwstSatz() {
    return {};
}

notiztyp NeueNotiz() {
    notiztyp n;
    n.datum = Heute();
    return n;
}

druckereinstellungtyp StandardDruckeinstellung(int /*index*/) {
    return {}; // found by position; the number of a default record is 0
}

nutzereinstellungentyp StandardNutzereinstellung(int index) {
    nutzereinstellungentyp n;
    n.nr = index;
    if (index == 3) {
        n.wert1 = 15;
        n.wert2 = 15;
    }
    return n;
}

} // namespace kontorix

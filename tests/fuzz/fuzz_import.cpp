// Any bytes as an import file: reading must end with a defined list and never crash.
// The first byte picks the separator and the switches; the rest is the file.
#include "exchange/textimport.h"
#include "shell/beispieldaten.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace kontorix;
    static Datenspeicher& dm = []() -> Datenspeicher& {
        static Datenspeicher d;
        GeneratorOptionen g;
        g.beispiel = true;
        g.buchungen = 10;
        DatenbestandErzeugen(d, g);
        return d;
    }();
    if (groesse == 0) return 0;
    const std::uint8_t wahl = daten[0];
    const std::string_view bytes(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
    constexpr char kTrenner[] = {';', ',', '\t', '"'};
    ImportOptionen o;
    o.trenner = kTrenner[wahl & 3];
    o.negativAusgaben = (wahl & 4) != 0;
    o.ersatzRubriken = (wahl & 8) != 0;
    dm.stammdaten.mwstaktiv = (wahl & 16) != 0;
    dm.einstellungen.nullbuchung = (wahl & 32) != 0;
    dm.stammdaten.belegnrautomatisch = (wahl & 64) != 0;
    o.ausgabeRubrik = ErsteAusgabeRubrik(dm);
    // the header's names in the order of the booking fields
    if (const auto kopf = ImportKopfAusText(ImportTextDekodieren(bytes), o.trenner)) {
        std::string* felder[] = {&o.felder.datum,        &o.felder.betrag,       &o.felder.netto,
                                 &o.felder.mwstsatz,     &o.felder.buchungstext, &o.felder.bemerkung,
                                 &o.felder.belegnr,      &o.felder.konto1,       &o.felder.konto2,
                                 &o.felder.kostenstelle, &o.felder.storniert};
        for (std::size_t i = 0; i < kopf->size() && i < std::size(felder); ++i)
            *felder[i] = (*kopf)[i];
    }
    ImportListe liste;
    int gefragt = 0;
    const auto r = ImportLesenAusSpeicher(dm, bytes, o, liste, [&](buchungstyp&, const ImportUnklar& u) {
        if (u.grund.empty()) __builtin_trap(); // an unclear line always says why
        return ImportEntscheidung{(++gefragt % 2) == 0, gefragt > 3};
    });
    if (!r.erfolg) __builtin_trap();
    for (const ImportEintrag& e : liste)
        if (e.satz.nr <= kImportNrBasis) __builtin_trap();
    (void)ImportFeld(bytes, o.trenner, 3);
    (void)ImportBetragText(bytes.substr(0, 30));
    return 0;
}

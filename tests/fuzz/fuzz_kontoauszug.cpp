// Any bytes as a bank's CSV export: detection and reading end with a defined statement and never
// crash; every line taken has a date the data file can hold and an amount within the field limit.
#include "exchange/kontoauszug.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace kontorix;
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    std::string fehler;
    const auto layout = CsvLayoutErkennen(bytes, &fehler);
    if (!layout) {
        if (fehler.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    if (!layout->vollstaendig()) __builtin_trap();
    CsvLayout zurueck = *layout;
    if (!LayoutZuordnungAnwenden(zurueck, LayoutZuordnungText(*layout))) __builtin_trap();
    const Kontoauszug a = CsvAuszugLesen(bytes, *layout);
    for (const Auszugszeile& z : a.zeilen) {
        if (!z.vorgemerkt && !DatumSpeicherbar(z.datum)) __builtin_trap();
        if (z.betrag.einheiten() > Betrag::kFeldGrenze || z.betrag.einheiten() < -Betrag::kFeldGrenze)
            __builtin_trap();
    }
    (void)AuszugBetragLesen(bytes.substr(0, 40));
    (void)AuszugDatumLesen(bytes.substr(0, 30));
    return 0;
}

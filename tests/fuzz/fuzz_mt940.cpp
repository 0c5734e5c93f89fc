// Any bytes as an MT940 statement: reading ends with lines or a German reason, never a crash.
#include "exchange/kontoauszug.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace kontorix;
    const AuszugGelesen g = Mt940Lesen(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    if (!g.ok() && !g.auszug.zeilen.empty()) __builtin_trap();
    for (const Auszugszeile& z : g.auszug.zeilen) {
        if (!DatumSpeicherbar(z.datum)) __builtin_trap();
        if (z.betrag.einheiten() > Betrag::kFeldGrenze || z.betrag.einheiten() < -Betrag::kFeldGrenze)
            __builtin_trap();
    }
    return 0;
}

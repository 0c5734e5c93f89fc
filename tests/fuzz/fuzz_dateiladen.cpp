// Any bytes as a data file: the load must end with a defined result and never crash.
#include "data/dateiformat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace kontorix;
    static Datenspeicher dm; // reused as the program reuses its store
    StilleRueckfragen fragen;
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    const int r = DateiLadenAusSpeicher(dm, bytes, "fuzz.zkx", groesse % 2 == 1, fragen);
    if (r == kGeladen) {
        // what was read can be written and read again to the same bytes
        const std::string einmal = DateiBytes(dm);
        Datenspeicher zweit;
        if (DateiLadenAusSpeicher(zweit, einmal, "fuzz.zkx", false, fragen) != kGeladen) __builtin_trap();
        if (DateiBytes(zweit) != einmal) __builtin_trap();
    }
    return 0;
}

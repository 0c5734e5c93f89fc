// Any bytes as a file of an older version: the conversion ends with a defined result and never
// crashes; what it converts is saved and opened again in the current format.
#include "data/altdateien.h"
#include "data/dateiformat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace kontorix;
    static Datenspeicher dm; // reused as the program reuses its store
    StilleRueckfragen fragen;
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    dm.NeuerDatenbestand(false);
    if (AltdateiLesen(dm, bytes, fragen)) {
        const std::string neu = DateiBytes(dm);
        Datenspeicher zweit;
        if (DateiLadenAusSpeicher(zweit, neu, "fuzz.zkx", false, fragen) == kNichtGeladen &&
            zweit.stammdaten.dateikennwort.empty())
            __builtin_trap();
    } else if (fragen.letzterFehler != kAltdateiUngueltig) {
        __builtin_trap();
    }
    return 0;
}

// Any bytes as an entry of a recovery file: reading ends with an entry or an error, and an entry that
// passes the position check applies to the store and back without crashing.
#include "data/datenspeicher.h"
#include "data/wiederherstellung.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace kontorix;
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    std::vector<Protokolleintrag> eintraege(1);
    try {
        eintraege[0] = EintragLesen(bytes);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // A value may be written in more than one way; written once, it reads back to the same bytes.
    const std::string einmal = EintragBytes(eintraege[0].schritt);
    if (EintragBytes(EintragLesen(einmal).schritt) != einmal) __builtin_trap();
    static Datenspeicher& dm = *[] {
        auto* d = new Datenspeicher; // lives as long as the fuzzing process
        d->NeuerDatenbestand(true);
        return d;
    }();
    if (Anwendbar(eintraege, dm)) {
        dm.Anwenden(eintraege[0].schritt, false);
        dm.Anwenden(eintraege[0].schritt, true);
    }
    return 0;
}

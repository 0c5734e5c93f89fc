// Any bytes as a settings file: reading, writing and reading back must agree and never crash.
#include "data/einstellungen.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace kontorix;
    IniDatei ini;
    ini.TextSetzen(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    const init_daten e = EinstellungenLesen(ini, {1024, 768}, "/p");
    EinstellungenSchreiben(ini, e);
    IniDatei wieder;
    wieder.TextSetzen(ini.Text());
    if (!(EinstellungenLesen(wieder, {1024, 768}, "/p") == e)) __builtin_trap();
    return 0;
}

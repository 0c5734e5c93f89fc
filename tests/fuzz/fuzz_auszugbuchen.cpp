// Any bytes as a bank statement, the whole way into a data file with VAT: read, matched against
// the file's bookings, categories proposed, posted. Never a crash or undefined behaviour, and what
// is posted is what was proposed: the counts agree, every record's gross is the line's amount, and
// a second reading of the same statement posts nothing again.
#include "exchange/kontoauszug.h"
#include "exchange/kontoauszug_import.h"
#include "exchange/textimport.h"
#include "masterdata/konten_und_rubriken.h"
#include "shell/beispieldaten.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace kontorix;
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    const AuszugGelesen g = KontoauszugLesen(bytes);
    if (!g.ok()) {
        if (g.fehler.empty()) __builtin_trap();
        return 0;
    }
    const HeuteFestgelegt heute(*DatumAusTagen(15, 6, 2026));
    Datenspeicher dm;
    GeneratorOptionen erzeugen;
    erzeugen.beispiel = true;
    erzeugen.mwst = true;
    erzeugen.buchungen = 20;
    DatenbestandErzeugen(dm, erzeugen);
    dm.stammdaten.mwstaktiv = true;
    dm.stammdaten.belegnrautomatisch = groesse % 2 == 0;

    AuszugOptionen o;
    o.konto = KontoNachPfad(dm, "GIRO");
    o.vorgemerkte = true;
    o.ersatzRubriken = true;
    o.einnahmeRubrik = KontoNachPfad(dm, "GESC");
    o.ausgabeRubrik = KontoNachPfad(dm, "LEBM");
    o.regeln = {{"a", "BENZ"}, {"Miete", "MIET"}, {"spar", "SPAR"}};
    if (o.konto == -1 || o.einnahmeRubrik == -1 || o.ausgabeRubrik == -1) __builtin_trap();

    const std::vector<AuszugPosten> posten = AuszugVorbereiten(dm, g.auszug, o);
    if (posten.size() != g.auszug.zeilen.size()) __builtin_trap();
    std::size_t neu = 0;
    for (const AuszugPosten& p : posten) {
        if (p.status != Postenstatus::Neu) continue;
        ++neu;
        const auto brutto = BetragLesen(p.satz.brutto);
        if (!brutto) __builtin_trap();
        const std::int64_t b = brutto->einheiten() < 0 ? -brutto->einheiten() : brutto->einheiten();
        const std::int64_t z =
            p.zeile.betrag.einheiten() < 0 ? -p.zeile.betrag.einheiten() : p.zeile.betrag.einheiten();
        if (b != z || z == 0) __builtin_trap();
        if (p.satz.typ != kUmbuchung && p.satz.mwstsatz < 0) __builtin_trap();
    }
    const std::size_t buchungen = dm.buchungen.Anzahl(), termine = dm.terminbuchungen.Anzahl();
    StilleRueckfragen fragen;
    const AuszugGebucht gebucht = AuszugBuchen(dm, fragen, posten);
    if (gebucht.buchungen + gebucht.terminbuchungen + gebucht.abgelehnt.size() != neu) __builtin_trap();
    if (gebucht.gruende.size() != gebucht.abgelehnt.size()) __builtin_trap();
    if (dm.buchungen.Anzahl() != buchungen + gebucht.buchungen ||
        dm.terminbuchungen.Anzahl() != termine + gebucht.terminbuchungen)
        __builtin_trap();
    if (gebucht.abgelehnt.empty()) {
        for (const AuszugPosten& p : AuszugVorbereiten(dm, g.auszug, o))
            if (p.status == Postenstatus::Neu) __builtin_trap();
    }
    return 0;
}

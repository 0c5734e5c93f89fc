/*
 * Builds the dense account look-up and the category rule. The constructor fills a table for the
 * numbers -1 to -4999. Lookups outside that range go to the list's own index, and kind and parent
 * are read through the position found.
 */
#include "evaluations/auswertungskern.h"

namespace kontorix {

// Slot k holds the position of number -k; slot 0 is never filled, because dicht excludes zero.
Kontenindex::Kontenindex(const Datenspeicher& dm) : dm_(dm), pos_(5000, -1) {
    for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i) {
        const std::int32_t nr = dm.konten[i].daten.nr;
        // the first of duplicate numbers wins, as in the list's own index
        if (dicht(nr) && pos_[static_cast<std::size_t>(-nr)] < 0)
            pos_[static_cast<std::size_t>(-nr)] = static_cast<std::int32_t>(i);
    }
}

std::int64_t Kontenindex::position(std::int32_t nr) const {
    if (dicht(nr)) return pos_[static_cast<std::size_t>(-nr)];
    return dm_.konten.Position(nr);
}

std::int32_t Kontenindex::art(std::int32_t nr) const {
    const auto p = position(nr);
    return p < 0 ? -1 : dm_.konten[static_cast<std::size_t>(p)].daten.art;
}

std::int32_t Kontenindex::vater(std::int32_t nr) const {
    const auto p = position(nr);
    if (p < 0) return 0;
    const std::int32_t v = dm_.konten[static_cast<std::size_t>(p)].daten.obernr;
    // An entry that names itself as parent counts as top-level, so walking up the parents cannot
    // loop on it.
    return v == nr ? 0 : v;
}

Rubrikregel::Rubrikregel(const stammdatentyp& st, const Kontenindex& ix)
    : ix_(ix), mwst_(st.mwstaktiv), v_(st.ausgabevorzeichen), mwstkonto_(st.mwstkonto),
      vorsteuerkonto_(st.vorsteuerkonto) {}

} // namespace kontorix

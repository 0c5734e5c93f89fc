#pragma once
// What the table builders of auswertungen.h share and nothing else needs: the asset accounts of a
// selection, a labelled row and the period columns.

#include "basis/datum.h"
#include "evaluations/auswertungen.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace kontorix::tabellen {

inline bool IstKonto(std::int32_t art) {
    return art == kArtBestandskonto || art == kArtSparkonto;
}

/// Asset accounts of the selection in list order.
std::vector<std::size_t> KontenDerAuswahl(const Datenspeicher& dm, std::int32_t auswahl);

inline Tabellenzeile Zeile(int art, std::string label) {
    Tabellenzeile z;
    z.art = art;
    z.zellen.push_back(Zelle::Text(std::move(label)));
    return z;
}

/// Contiguous periods, oldest first, and the column a date falls in.
struct Perioden {
    std::vector<MonatsDatenTyp> liste;
    std::vector<TDatum> anfang, ende;
    explicit Perioden(std::vector<MonatsDatenTyp> neuesteZuerst) : liste(std::move(neuesteZuerst)) {
        std::reverse(liste.begin(), liste.end());
        for (const auto& p : liste) {
            anfang.push_back(Datum(1, p.erstermonat, p.jahr));
            ende.push_back(Datum(31, p.letztermonat, p.jahr));
        }
    }
    /// -1 before the first, -2 after the last period.
    [[nodiscard]] int spalte(TDatum d) const {
        if (liste.empty() || d < anfang.front()) return -1;
        if (d > ende.back()) return -2;
        const auto it = std::upper_bound(anfang.begin(), anfang.end(), d);
        return static_cast<int>(it - anfang.begin()) - 1;
    }
};

} // namespace kontorix::tabellen

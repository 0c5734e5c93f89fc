#include "shell/abschluss.h"

#include "bookings/func_modul_buchg.h"
#include "evaluations/func_modul_ausw.h"
#include "schedule/termin.h"

#include <algorithm>

namespace kontorix {

namespace {
constexpr std::array<const char*, uebernahme::Anzahl> kNamen = {
    "masterdata", "categories", "accounts",    "templates", "recurring", "scheduled",
    "filters",    "textblocks", "costcentres", "vatrates",  "balances"};

template <class T, class Pred> void entfernenWenn(Liste<T>& l, Pred p) {
    for (std::size_t i = l.Anzahl(); i-- > 0;)
        if (p(l[i])) l.Entfernen(i);
}
} // namespace

std::string UebernahmeNamen() {
    std::string r;
    for (const char* n : kNamen)
        r += (r.empty() ? "" : ",") + std::string(n);
    return r;
}

std::optional<Uebernahme> UebernahmeAusText(std::string_view liste) {
    if (liste == "all") return Uebernahme::Alle();
    Uebernahme u;
    if (liste == "none" || liste.empty()) return u;
    while (!liste.empty()) {
        const auto komma = liste.find(',');
        const std::string_view name = liste.substr(0, komma);
        const auto it = std::find(kNamen.begin(), kNamen.end(), name);
        if (it == kNamen.end()) return std::nullopt;
        u.schalter[static_cast<std::size_t>(it - kNamen.begin())] = true;
        liste = komma == std::string_view::npos ? std::string_view{} : liste.substr(komma + 1);
    }
    return u;
}

void AbschlussNeubeginn(DatModul& dm, const Uebernahme& u) {
    using namespace uebernahme;
    const auto& s = u.schalter;
    if (!s[Stammdaten]) {
        stammdatentyp neu;
        neu.mwstaktiv = dm.stammdaten.mwstaktiv;
        dm.stammdaten = neu;
    }
    if (s[Vorlagen])
        dm.vorlagen.AlleBearbeiten([](TBuchungObject& v) { v.daten.zeitraumart = 0; });
    else
        dm.vorlagen.Leeren();
    if (s[RgmBuchungen]) {
        // The next due date is asked while the old bookings still tell which occurrences were booked.
        std::vector<TDatum> naechste;
        {
            const Faelligkeiten f(dm);
            for (const auto& r : dm.rgmbuchungen)
                naechste.push_back(f.Naechste(r.daten, true, r.daten.datum));
        }
        for (std::size_t i = 0; i < naechste.size(); ++i)
            dm.rgmbuchungen.Bearbeiten(i).daten.naechstfaellig =
                naechste[i] != 0 ? DatumText(naechste[i]) : std::string();
    } else {
        dm.rgmbuchungen.Leeren();
    }
    if (!s[Terminbuchungen]) dm.terminbuchungen.Leeren();
    if (!s[Filter]) dm.filter.Leeren();
    if (!s[Textbausteine]) dm.textbausteine.Leeren();
    if (!s[Kostenstellen]) {
        dm.kostenstellen.Leeren();
        KostenstellenLoesen(dm);
    }
    if (!s[MwstSaetze]) dm.mwstsaetze.Leeren();
    if (s[Anfangsstaende]) {
        const auto staende = KontenStaende(dm, 0, true);
        for (std::size_t i = 0; i < staende.size(); ++i) {
            auto& k = dm.konten.Bearbeiten(i).daten;
            k.kontostand = AlsGleitwert(staende[i]);
            k.anfangsstand = k.kontostand;
        }
    } else {
        dm.konten.AlleBearbeiten([](TKontoObject& k) { k.daten.anfangsstand = 0; });
    }
    dm.buchungen.Leeren();
    if (!s[Rubriken])
        entfernenWenn(dm.konten, [](const TKontoObject& k) {
            return k.daten.art == kArtEinnahmeRubrik || k.daten.art == kArtAusgabeRubrik;
        });
    if (!s[Konten])
        entfernenWenn(dm.konten, [](const TKontoObject& k) {
            return k.daten.art == kArtBestandskonto || k.daten.art == kArtSparkonto;
        });
}

// ---- Dialog -----------------------------------------------------------------------------------

namespace {
void regelnAnwenden(AbschlussDialog& d) {
    using namespace uebernahme;
    if (d.art != UebernahmeArt::Auswahl) return;
    const bool beide = d.haken[Rubriken] && d.haken[Konten];
    for (std::size_t i : {Vorlagen, RgmBuchungen, Terminbuchungen, Filter}) {
        d.aktiv[i] = beide;
        if (!beide) d.haken[i] = false;
    }
    d.aktiv[Anfangsstaende] = d.haken[Konten];
    if (!d.haken[Konten]) d.haken[Anfangsstaende] = false;
}
} // namespace

AbschlussDialog AbschlussDialogOeffnen(bool mwst) {
    AbschlussDialog d;
    d.mwstSichtbar = mwst;
    AbschlussArtWaehlen(d, UebernahmeArt::Alle);
    return d;
}

void AbschlussArtWaehlen(AbschlussDialog& d, UebernahmeArt art) {
    d.art = art;
    d.haken.fill(art != UebernahmeArt::Keine);
    d.aktiv.fill(art == UebernahmeArt::Auswahl);
    regelnAnwenden(d);
}

void AbschlussHakenSetzen(AbschlussDialog& d, std::size_t index, bool wert) {
    if (index >= uebernahme::Anzahl || !d.aktiv[index]) return;
    d.haken[index] = wert;
    regelnAnwenden(d);
}

std::optional<Uebernahme> AbschlussErgebnis(const AbschlussDialog& d) {
    if (d.art == UebernahmeArt::Keine) return std::nullopt;
    if (d.art == UebernahmeArt::Alle) return Uebernahme::Alle();
    Uebernahme u;
    u.schalter = d.haken;
    return u;
}

} // namespace kontorix

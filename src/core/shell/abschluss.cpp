/*
 * Carries out a year-end closing on the data store and drives the closing dialog.
 * AbschlussNeubeginn empties or resets each part whose switch is off and sets the opening
 * balances. It then keeps only the bookings after the cut-off date and removes the categories and
 * accounts nothing uses any more. The switch names map by position onto the uebernahme indices for
 * the command line. The dialog functions keep check boxes, enabled states and the date field
 * consistent through regelnAnwenden; AbschlussHinweis describes the effect, and AbschlussErgebnis
 * turns the dialog into the switches the handler takes.
 */
#include "shell/abschluss.h"

#include "bookings/buchungsoperationen.h"
#include "evaluations/salden.h"
#include "schedule/termin.h"

#include <algorithm>
#include <unordered_set>

namespace kontorix {

namespace {
// Name i belongs to switch i, so a found name's offset is its switch index; this order must match
// the uebernahme constants.
constexpr std::array<const char*, uebernahme::Anzahl> kNamen = {
    "masterdata", "categories", "accounts",    "templates", "recurring", "scheduled",
    "filters",    "textblocks", "costcentres", "vatrates",  "balances"};

template <class T, class Pred> void entfernenWenn(Liste<T>& l, Pred p) {
    // Walks backwards so that removing entry i does not shift entries still to be checked.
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
    // "all" counts only on its own; inside a list it is an unknown name and the whole list fails.
    if (liste == "all") return Uebernahme::Alle();
    Uebernahme u;
    if (liste == "none" || liste.empty()) return u;
    // Each comma-separated piece must be a known name. An empty piece (leading or doubled comma)
    // fails, a trailing comma just ends the loop, and a repeated name sets the same switch again.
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

TDatum StichtagVorschlag(TDatum heute) {
    const Kalendertag k = KalendertagVon(heute);
    // Months one to six give the year before: a date in March proposes 31 December of the previous
    // year, one in September the end of its own year. The max keeps the year at least 1, and a
    // date that cannot be built falls back to today.
    const int jahr = k.monat <= 6 ? k.jahr - 1 : k.jahr;
    return DatumAusTagen(31, 12, std::max(jahr, 1)).value_or(heute);
}

std::size_t BuchungenNachStichtag(const Datenspeicher& dm, TDatum stichtag) {
    // 0 stands for an unreadable date, so nothing is counted as moving.
    if (stichtag == 0) return 0;
    return static_cast<std::size_t>(std::count_if(dm.buchungen.begin(), dm.buchungen.end(),
                                                  [&](const auto& b) { return b.daten.datum > stichtag; }));
}

void AbschlussNeubeginn(Datenspeicher& dm, const Uebernahme& u) {
    using namespace uebernahme;
    const auto& s = u.schalter;
    // A cut-off date of 0 keeps no booking.
    const auto bleibt = [&](const buchungstyp& b) { return u.stichtag != 0 && b.datum > u.stichtag; };
    if (!s[Stammdaten]) {
        // Master data start anew; only the VAT switch carries over.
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
            // The block ends f's lifetime before the recurring list is edited below; naechste[i]
            // lines up with the list's i-th entry.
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
        // Computed before the bookings are cut further down, so the balances still see every
        // booking up to the cut-off date. Without a cut-off date, the call with 0 and true is used
        // instead.
        const auto staende =
            u.stichtag == 0 ? KontenStaende(dm, 0, true) : KontenStaende(dm, u.stichtag, false);
        for (std::size_t i = 0; i < staende.size(); ++i) {
            auto& k = dm.konten.Bearbeiten(i).daten;
            k.kontostand = AlsGleitwert(staende[i]);
            // Current and opening balance become equal, so the new period starts from that value.
            k.anfangsstand = k.kontostand;
        }
    } else {
        // Current balances are left as they are; only the opening balances become 0.
        dm.konten.AlleBearbeiten([](TKontoObject& k) { k.daten.anfangsstand = 0; });
    }

    // The bookings of the new period, in their order; emptying and appending keeps a long list O(n).
    std::vector<TBuchungObject> neue;
    // The accounts and categories the kept bookings use; these survive even when their switch is
    // off.
    std::unordered_set<std::int32_t> gebraucht;
    bool mitMwst = false;
    for (const auto& b : dm.buchungen)
        if (bleibt(b.daten)) {
            neue.push_back(b);
            gebraucht.insert(b.daten.konto1);
            gebraucht.insert(b.daten.konto2);
            mitMwst = mitMwst || b.daten.mwstsatz != 0;
        }
    dm.buchungen.Leeren();
    for (auto& b : neue)
        dm.buchungen.Anfuegen(std::move(b));

    // A kept booking with a VAT rate also needs the VAT and input-tax accounts.
    if (mitMwst) {
        gebraucht.insert(dm.stammdaten.mwstkonto);
        gebraucht.insert(dm.stammdaten.vorsteuerkonto);
    }
    // Categories have two levels: the main category of a kept sub-category is kept as well.
    for (const auto& k : dm.konten)
        if (k.daten.obernr != 0 && gebraucht.contains(k.daten.nr)) gebraucht.insert(k.daten.obernr);
    // An entry is free when no kept booking, VAT need or kept sub-category names it; a single pass
    // suffices because there are only two levels.
    const auto frei = [&](const TKontoObject& k) { return !gebraucht.contains(k.daten.nr); };
    // Only the two category kinds and the two account kinds are ever removed; entries of other
    // kinds stay whatever the switches say.
    if (!s[Rubriken])
        entfernenWenn(dm.konten, [&](const TKontoObject& k) {
            return (k.daten.art == kArtEinnahmeRubrik || k.daten.art == kArtAusgabeRubrik) && frei(k);
        });
    if (!s[Konten])
        entfernenWenn(dm.konten, [&](const TKontoObject& k) {
            return (k.daten.art == kArtBestandskonto || k.daten.art == kArtSparkonto) && frei(k);
        });
}

// ---- Dialog -----------------------------------------------------------------------------------

namespace {
// The date field is usable unless nothing is taken over. Under Auswahl, templates, recurring and
// scheduled bookings and filters need both categories and accounts, and are unchecked and disabled
// otherwise; opening balances need accounts. Under Alle and Keine the boxes keep what
// AbschlussArtWaehlen set.
void regelnAnwenden(AbschlussDialog& d) {
    using namespace uebernahme;
    d.stichtagAktiv = d.art != UebernahmeArt::Keine;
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

AbschlussDialog AbschlussDialogOeffnen(bool mwst, TDatum heute) {
    AbschlussDialog d;
    d.mwstSichtbar = mwst;
    d.stichtag = StichtagVorschlag(heute);
    AbschlussArtWaehlen(d, UebernahmeArt::Alle);
    return d;
}

void AbschlussArtWaehlen(AbschlussDialog& d, UebernahmeArt art) {
    d.art = art;
    // Alle and Auswahl start with every box checked, Keine with none; only Auswahl enables the
    // boxes.
    d.haken.fill(art != UebernahmeArt::Keine);
    d.aktiv.fill(art == UebernahmeArt::Auswahl);
    regelnAnwenden(d);
}

void AbschlussHakenSetzen(AbschlussDialog& d, std::size_t index, bool wert) {
    // Out-of-range indices and disabled boxes are ignored, so a disabled box keeps the value the
    // rules gave it.
    if (index >= uebernahme::Anzahl || !d.aktiv[index]) return;
    d.haken[index] = wert;
    regelnAnwenden(d);
}

std::string AbschlussHinweis(const Datenspeicher& dm, const AbschlussDialog& d) {
    // Keine is answered first, because its date field is disabled and the date does not matter.
    if (d.art == UebernahmeArt::Keine)
        return "Ohne Übernahme beginnt eine leere Datei wie mit „Datei > Neu“; keine Buchung wird "
               "übernommen.";
    if (d.stichtag == 0) return "Bitte einen Stichtag im Format TT.MM.JJJJ eingeben.";
    const std::string tag = DatumText(d.stichtag);
    const std::size_t n = BuchungenNachStichtag(dm, d.stichtag);
    // No booking, one booking and several bookings each get their own wording.
    std::string r =
        n == 0   ? "Nach dem " + tag + " liegt keine Buchung; alle bleiben in der abgeschlossenen Datei."
        : n == 1 ? "Eine Buchung nach dem " + tag + " geht in die neue Datei über."
                 : std::to_string(n) + " Buchungen nach dem " + tag + " gehen in die neue Datei über.";
    r += d.haken[uebernahme::Anfangsstaende] ? " Die Anfangsbestände sind die Kontostände am " + tag + "."
                                             : " Die Anfangsbestände der Konten werden 0.";
    return r;
}

std::optional<Uebernahme> AbschlussErgebnis(const AbschlussDialog& d) {
    if (d.art == UebernahmeArt::Keine) return std::nullopt;
    // Alle takes every switch whatever the boxes show; only Auswahl copies them.
    Uebernahme u = Uebernahme::Alle();
    if (d.art == UebernahmeArt::Auswahl) u.schalter = d.haken;
    u.stichtag = d.stichtag;
    return u;
}

} // namespace kontorix

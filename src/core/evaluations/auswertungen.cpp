/*
 * Builds the evaluation tables from the data store: the income/expense overview for a period,
 * account balances on a date, the overall development per period with bar data, and the what-if
 * projection, plus setting reconciliation dates. The tables share one path. KontenDerAuswahl picks
 * the store indexes of the selected accounts, zeilenVon maps those to table rows, and a
 * Kontenindex maps account numbers to store positions. Each booking that is not cancelled is split
 * by Bewegungen into (account, role) movements. The movements are signed with MitVorzeichen using
 * the file's expense sign and added to per-row sums. ZeitraumAusText turns text such as "2024-Q2"
 * into a period.
 */
#include "evaluations/auswertungen.h"

#include "bookings/zeitraeume.h"
#include "evaluations/tabellenhilfen.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace kontorix {

using tabellen::IstKonto;
using tabellen::KontenDerAuswahl;
using tabellen::Perioden;
using tabellen::Zeile;

// Store indexes in store order, limited to accounts (IstKonto) that lie in the selection.
std::vector<std::size_t> tabellen::KontenDerAuswahl(const Datenspeicher& dm, std::int32_t auswahl) {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i) {
        const kontotyp& k = dm.konten[i].daten;
        if (IstKonto(k.art) && InAuswahl(auswahl, k.nr, k.art)) r.push_back(i);
    }
    return r;
}

namespace {

// Multiplies the integer units, so no rounding enters.
Betragssumme malZahl(Betragssumme s, int k) {
    return Betragssumme::AusEinheiten(s.einheiten() * k);
}

/// Row position per element of `konten` (-1 when not listed).
std::vector<int> zeilenVon(const Datenspeicher& dm, const std::vector<std::size_t>& konten) {
    // One slot per account in the store. konten = {2, 5} gives r[2] = 0, r[5] = 1, and -1
    // elsewhere.
    std::vector<int> r(dm.konten.Anzahl(), -1);
    for (std::size_t i = 0; i < konten.size(); ++i)
        r[konten[i]] = static_cast<int>(i);
    return r;
}

// -1 when the number is not in the index or the account has no row.
int zeileVon(const Kontenindex& ix, const std::vector<int>& zeilen, std::int32_t nr) {
    const auto p = ix.position(nr);
    return p < 0 ? -1 : zeilen[static_cast<std::size_t>(p)];
}

// A value that does not convert to an amount counts as zero.
Betragssumme ausGleit(double w) {
    return BetragAusGleitwert(w).value_or(Betrag{});
}

} // namespace

// Text cells are returned as they are. Amounts use grouped or fixed formatting.
std::string ZellenText(const Datenspeicher& dm, const Zelle& z, bool gruppiert) {
    if (!z.betrag) return z.text;
    return gruppiert ? Zahlformat(dm, *z.betrag) : Festformat(dm, *z.betrag);
}

// Accepts "all", "YYYY", "YYYY-Qn" (Q or q, n 1..4) and "YYYY-MM" (two digits, 01..12). "2024-Q2"
// gives months 4 to 6 at ebene 1. "2024-07" gives month 7 at ebene 2. The year must be exactly the
// first four characters and at least 1, and "2024-7" or any extra character gives nullopt.
std::optional<MonatsDatenTyp> ZeitraumAusText(std::string_view t) {
    MonatsDatenTyp z;
    if (t == "all") {
        z.bezeichnung = kGesamterZeitraum;
        return z;
    }
    auto zahl = [](std::string_view s, int& w) {
        if (s.empty()) return false;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), w);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    int jahr = 0;
    if (t.size() < 4 || !zahl(t.substr(0, 4), jahr) || jahr < 1) return std::nullopt;
    z.jahr = jahr;
    if (t.size() == 4) {
        z.bezeichnung = "Jahr " + std::to_string(jahr);
        z.erstermonat = 1;
        z.letztermonat = 12;
        return z;
    }
    // Anything but '-' after the year is rejected.
    if (t[4] != '-') return std::nullopt;
    const std::string_view rest = t.substr(5);
    int n = 0;
    if (rest.size() == 2 && (rest[0] == 'Q' || rest[0] == 'q') && zahl(rest.substr(1), n) && n >= 1 &&
        n <= 4) {
        z.bezeichnung = std::to_string(n) + ".Quartal";
        z.ebene = 1;
        z.erstermonat = 3 * n - 2;
        z.letztermonat = 3 * n;
        return z;
    }
    if (rest.size() == 2 && zahl(rest, n) && n >= 1 && n <= 12) {
        z.bezeichnung =
            std::string(kMonatsnamen[static_cast<std::size_t>(n - 1)]) + " " + std::to_string(jahr);
        z.ebene = 2;
        z.erstermonat = n;
        z.letztermonat = n;
        return z;
    }
    return std::nullopt;
}

// ---- Income/expense overview ------------------------------------------------------------------

Auswertungstabelle GvrTabelle(const Datenspeicher& dm, std::int32_t auswahl, const MonatsDatenTyp& z) {
    // The opening balance is taken at the end of the month before the period. For a first month of
    // 1 (or 0) that wraps to December of the year before, e.g. 1/2024 becomes 12/2023.
    int vm = z.erstermonat - 1, vj = z.jahr;
    if (z.erstermonat <= 1) {
        vm = 12;
        vj = z.jahr - 1;
    }
    const int em = z.letztermonat, ej = z.letztermonat == 0 ? -1 : z.jahr;
    const Stichtag anfang = StichtagVon(vm, vj), ende = StichtagVon(em, ej);
    const Monatsgrenzen g = MonatsgrenzenVon(z.erstermonat, z.jahr, em, ej);

    const auto konten = KontenDerAuswahl(dm, auswahl);
    const auto zeilen = zeilenVon(dm, konten);
    const Kontenindex ix(dm);
    struct Werte {
        Betragssumme anf, ein, einU, aus, ausU, end;
    };
    std::vector<Werte> w(konten.size());
    // Both ends start from the account's opening balance, and bookings up to each cut-off date are
    // added on top.
    for (std::size_t i = 0; i < konten.size(); ++i)
        w[i].anf = w[i].end = Anfangsstand(dm.konten[konten[i]].daten);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    // Returns a member pointer, so one statement adds to the matching column. UmbuchungAb and any
    // other role land in ausU.
    auto spalte = [](Buchungsrolle r) {
        switch (r) {
        case Buchungsrolle::Einnahme:
            return &Werte::ein;
        case Buchungsrolle::Ausgabe:
            return &Werte::aus;
        case Buchungsrolle::UmbuchungZu:
            return &Werte::einU;
        case Buchungsrolle::UmbuchungAb:
            break;
        }
        return &Werte::ausU;
    };
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert) continue;
        const Betrag betrag = BetragOderNull(b.brutto);
        Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
            const int r = zeileVon(ix, zeilen, konto);
            if (r < 0) return;
            Werte& x0 = w[static_cast<std::size_t>(r)];
            const Betragssumme x = MitVorzeichen(betrag, rolle, v);
            // One booking can count several times. One dated before the period adds to anf and end
            // but to no column.
            if (anfang.zaehlt(b.datum)) x0.anf += x;
            if (ende.zaehlt(b.datum)) x0.end += x;
            if (g.enthaelt(b.datum)) x0.*spalte(rolle) += x;
        });
    }
    Auswertungstabelle t;
    t.kopf = {"Konto",    "Anfangsstand", dm.stammdaten.einnahmenname, dm.stammdaten.ausgabenname,
              "Endstand", "Saldo"};
    Werte s;
    for (std::size_t i = 0; i < konten.size(); ++i) {
        const Werte& x = w[i];
        Tabellenzeile r = Zeile(1, dm.konten[konten[i]].daten.name);
        // Per row, the income column includes transfers in and the expense column transfers out.
        // Saldo is end minus start.
        for (Betragssumme b : {x.anf, x.ein + x.einU, x.aus + x.ausU, x.end, x.end - x.anf})
            r.zellen.push_back(Zelle::Wert(b));
        t.zeilen.push_back(std::move(r));
        s.anf += x.anf;
        s.ein += x.ein;
        s.einU += x.einU;
        s.aus += x.aus;
        s.ausU += x.ausU;
        s.end += x.end;
    }
    // Three summary rows: "Gesamt" with transfers, "- Umbuchungen" with the transfer part alone,
    // and "Gesamt real" without transfers. The first two leave the balance cells empty.
    Tabellenzeile gesamt = Zeile(2, "Gesamt");
    gesamt.zellen = {Zelle::Text("Gesamt"),       {}, Zelle::Wert(s.ein + s.einU),
                     Zelle::Wert(s.aus + s.ausU), {}, {}};
    Tabellenzeile umb = Zeile(3, "- Umbuchungen");
    umb.zellen = {Zelle::Text("- Umbuchungen"), {}, Zelle::Wert(s.einU), Zelle::Wert(s.ausU), {}, {}};
    Tabellenzeile real = Zeile(4, "Gesamt real");
    for (Betragssumme b : {s.anf, s.ein, s.aus, s.end, s.end - s.anf})
        real.zellen.push_back(Zelle::Wert(b));
    t.zeilen.push_back(std::move(gesamt));
    t.zeilen.push_back(std::move(umb));
    t.zeilen.push_back(std::move(real));
    return t;
}

// ---- Account balances -------------------------------------------------------------------------

bool ZwischensummenMoeglich(Kontenanzeige anzeige) {
    // Subtotals are offered only when both account kinds are listed.
    return anzeige == Kontenanzeige::Alle;
}

// Seven columns. When ids is given it receives one id per row in row order: the account number for
// account rows, 5000/5001 for the stock/savings subtotals, 5002 for the total and 5003 for the
// invalid-date row.
Auswertungstabelle KontostandTabelle(const Datenspeicher& dm, std::string_view stichtag,
                                     Kontenanzeige anzeige, bool zwischensummen, bool gesamtsummen,
                                     std::vector<std::int32_t>* ids) {
    Auswertungstabelle t;
    t.kopf = {"Konto", "Abk.", "Kontostand", "letzter Abgleich", "Kontonummer", "BLZ", "Institut"};
    std::vector<std::int32_t> idListe;
    auto leerzellen = [](Tabellenzeile& z, std::size_t bis) {
        while (z.zellen.size() < bis)
            z.zellen.push_back({});
    };
    const auto datum = DatumLesen(stichtag);
    // An unreadable date gives a single padded row and no balances.
    if (!datum) {
        Tabellenzeile z = Zeile(standzeile::UngueltigesDatum, "Ungültiges Datum");
        leerzellen(z, 7);
        t.zeilen.push_back(std::move(z));
        if (ids) *ids = {5003};
        return t;
    }
    // Indexed like dm.konten, so staende[i] belongs to the i-th account.
    const auto staende = KontenStaende(dm, *datum, false);
    const bool zwischen = zwischensummen && ZwischensummenMoeglich(anzeige);
    Betragssumme gesamt;
    // Lists every account of one kind in store order. Its sum goes into the total even when no
    // subtotal row is shown.
    auto art = [&](std::int32_t kontoart, const char* label, std::int32_t id) {
        Betragssumme summe;
        int n = 0;
        for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i) {
            const kontotyp& k = dm.konten[i].daten;
            if (k.art != kontoart) continue;
            Tabellenzeile z = Zeile(standzeile::Konto, k.name);
            z.zellen.push_back(Zelle::Text(k.abkuerzung));
            z.zellen.push_back(Zelle::Wert(staende[i]));
            z.zellen.push_back(
                Zelle::Text(k.abgleichdatum != 0 ? DatumText(k.abgleichdatum) : std::string()));
            z.zellen.push_back(Zelle::Text(k.kontonr));
            z.zellen.push_back(Zelle::Text(k.blz));
            z.zellen.push_back(Zelle::Text(k.institut));
            t.zeilen.push_back(std::move(z));
            idListe.push_back(k.nr);
            summe += staende[i];
            ++n;
        }
        gesamt += summe;
        // A kind with no accounts gets no subtotal row.
        if (zwischen && n > 0) {
            Tabellenzeile z = Zeile(standzeile::Zwischensumme, label);
            z.zellen.push_back(Zelle::Text(""));
            z.zellen.push_back(Zelle::Wert(summe));
            leerzellen(z, 7);
            t.zeilen.push_back(std::move(z));
            idListe.push_back(id);
        }
    };
    // Stock accounts come before savings accounts. With Alle, both are listed.
    if (anzeige != Kontenanzeige::Sparkonten) art(kArtBestandskonto, "Bestandskonten", 5000);
    if (anzeige != Kontenanzeige::Bestandskonten) art(kArtSparkonto, "Sparkonten", 5001);
    if (gesamtsummen) {
        Tabellenzeile z = Zeile(standzeile::Gesamt, "Gesamt");
        z.zellen.push_back(Zelle::Text(""));
        z.zellen.push_back(Zelle::Wert(gesamt));
        leerzellen(z, 7);
        t.zeilen.push_back(std::move(z));
        idListe.push_back(5002);
    }
    if (ids) *ids = std::move(idListe);
    return t;
}

// False for an unknown account number.
bool AbgleichSpaeter(const Datenspeicher& dm, std::int32_t konto, TDatum stichtag) {
    const auto* k = dm.konten.NachNr(konto);
    return k && k->daten.abgleichdatum > stichtag;
}

// Only real accounts can be reconciled. The change is reported under its label.
bool KontoAbgleichen(Datenspeicher& dm, std::int32_t konto, TDatum stichtag) {
    auto* k = dm.konten.NachNrBearbeiten(konto);
    if (!k || !IstKonto(k->daten.art)) return false;
    k->daten.abgleichdatum = stichtag;
    dm.Aenderungsmeldung("Konto abgleichen");
    return true;
}

// Sets the date on every stock or savings account the display covers and returns how many. When
// none is set, no change is reported.
int AlleAbgleichen(Datenspeicher& dm, Kontenanzeige anzeige, TDatum stichtag) {
    int n = 0;
    for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i) {
        const std::int32_t a = dm.konten[i].daten.art;
        if ((a == kArtBestandskonto && anzeige != Kontenanzeige::Sparkonten) ||
            (a == kArtSparkonto && anzeige != Kontenanzeige::Bestandskonten)) {
            dm.konten.Bearbeiten(i).daten.abgleichdatum = stichtag;
            ++n;
        }
    }
    if (n > 0) dm.Aenderungsmeldung("Alle Konten abgleichen");
    return n;
}

// ---- Overall development ----------------------------------------------------------------------

Gesamtentwicklung GesamtentwicklungBerechnen(const Datenspeicher& dm, std::int32_t auswahl, int jahr,
                                             bool monatlich, bool saldo) {
    // p.spalte gives -2 for bookings outside the evaluation (skipped), -1 for bookings before the
    // first period (added to the opening balance), and otherwise the period column.
    const Perioden p(monatlich ? MonatsListe(dm, -1, jahr, Heute()) : JahresListe(dm, jahr, Heute()));
    const std::size_t np = p.liste.size();
    const auto konten = KontenDerAuswahl(dm, auswahl);
    const auto zeilen = zeilenVon(dm, konten);
    const Kontenindex ix(dm);
    std::vector<Betragssumme> vor(konten.size());
    std::vector<std::vector<Betragssumme>> aend(konten.size(), std::vector<Betragssumme>(np));
    for (std::size_t i = 0; i < konten.size(); ++i)
        vor[i] = Anfangsstand(dm.konten[konten[i]].daten);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert) continue;
        const int sp = p.spalte(b.datum);
        if (sp == -2) continue;
        const Betrag w = BetragOderNull(b.brutto);
        Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
            const int r = zeileVon(ix, zeilen, konto);
            if (r < 0) return;
            const Betragssumme x = MitVorzeichen(w, rolle, v);
            if (sp == -1)
                vor[static_cast<std::size_t>(r)] += x;
            else
                aend[static_cast<std::size_t>(r)][static_cast<std::size_t>(sp)] += x;
        });
    }
    Gesamtentwicklung g;
    Auswertungstabelle& t = g.tabelle;
    t.kopf = {"Konto", "Anf.-stand"};
    for (const auto& x : p.liste)
        t.kopf.push_back(x.bezeichnung);
    if (saldo) t.kopf.push_back("Gesamtsaldo");
    // Slots: opening balance, one per period, and the overall saldo when requested.
    std::vector<Betragssumme> summe(np + 2);
    for (std::size_t i = 0; i < konten.size(); ++i) {
        Tabellenzeile z = Zeile(1, dm.konten[konten[i]].daten.name);
        std::vector<Betragssumme> werte{vor[i]};
        Betragssumme stand = vor[i];
        for (std::size_t k = 0; k < np; ++k) {
            stand += aend[i][k];
            // With opening 100 and changes 10, -5, balance mode shows 110, 105. Saldo mode shows
            // 10, -5 and a final 5.
            werte.push_back(saldo ? aend[i][k] : stand);
        }
        if (saldo) werte.push_back(stand - vor[i]);
        for (std::size_t k = 0; k < werte.size(); ++k) {
            z.zellen.push_back(Zelle::Wert(werte[k]));
            summe[k] += werte[k];
        }
        t.zeilen.push_back(std::move(z));
    }
    Tabellenzeile gz = Zeile(2, "Gesamt");
    // np + 1 cells, plus the overall saldo in saldo mode.
    for (std::size_t k = 0; k < np + 1 + (saldo ? 1 : 0); ++k)
        gz.zellen.push_back(Zelle::Wert(summe[k]));
    t.zeilen.push_back(std::move(gz));
    // Bars run from the total opening balance. In saldo mode the balance is accumulated. Otherwise
    // the saldo is the step between balances, so totals 100, 110, 105 give bars (110, +10) and
    // (105, -5).
    Betragssumme lauf = summe[0];
    for (std::size_t k = 0; k < np; ++k) {
        Balken b;
        b.kennung = MonatsKennung(p.liste[k].bezeichnung);
        if (saldo) {
            b.saldo = summe[k + 1];
            b.stand = lauf + b.saldo;
        } else {
            b.stand = summe[k + 1];
            b.saldo = b.stand - lauf;
        }
        lauf = b.stand;
        b.negativ = b.stand.negativ();
        g.diagramm.push_back(std::move(b));
    }
    return g;
}

// ---- What-if projection -----------------------------------------------------------------------

WasWaereWenn WasWaereWennBerechnen(const Datenspeicher& dm, std::int32_t auswahl, Variante variante, int n,
                                   int m) {
    // n is the number of past months averaged and m the number of months projected, each 1 to 24.
    n = std::clamp(n, 1, 24);
    m = std::clamp(m, 1, 24);
    const Kalendertag heute = KalendertagVon(Heute());
    int vm = heute.monat, vj = heute.jahr;
    // Steps back n months from the current month. In March 2024 with n = 3 that reaches December
    // 2023, so the window covers the three full months before the current one.
    for (int i = 0; i < n; ++i)
        if (--vm < 1) {
            vm = 12;
            --vj;
        }
    const TDatum von = Datum(1, vm, vj), monatsanfang = Datum(1, heute.monat, heute.jahr);
    const auto konten = KontenDerAuswahl(dm, auswahl);
    const auto zeilen = zeilenVon(dm, konten);
    const Kontenindex ix(dm);
    struct Werte {
        Betragssumme start, ein, aus, regEin, regAus;
    };
    std::vector<Werte> w(konten.size());
    for (std::size_t i = 0; i < konten.size(); ++i)
        w[i].start = Anfangsstand(dm.konten[konten[i]].daten);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    for (const auto& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        if (b.storniert) continue;
        // Only bookings before the current month count. All of them move the starting balance, and
        // only those inside the window enter the averages.
        const bool vorher = b.datum < monatsanfang, imSchnitt = vorher && b.datum >= von;
        if (!vorher) continue;
        const Betrag g = BetragOderNull(b.brutto);
        // A booking with a non-empty kennung counts as regular.
        const bool regel = !b.kennung.empty();
        Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
            const int r = zeileVon(ix, zeilen, konto);
            if (r < 0) return;
            Werte& x = w[static_cast<std::size_t>(r)];
            x.start += MitVorzeichen(g, rolle, v);
            if (!imSchnitt) return;
            // averages use the amounts as stored, without the expense sign
            Betragssumme& seite = Einnahmeseite(rolle) ? x.ein : x.aus;
            seite += g;
            if (regel) (Einnahmeseite(rolle) ? x.regEin : x.regAus) += g;
        });
    }
    // The grid shows each monthly amount with the file's decimals, and the projection and the sums
    // count with what the grid shows: 10 / 3 is 3,33 in every cell that follows from it.
    const int stellen = std::clamp(dm.stammdaten.dezimalstellen, 0, Betrag::kStellen);
    // stufe is 10 to the power of the internal decimals not shown. With two fewer shown decimals
    // than Betrag::kStellen it is 100.
    Ganz128 stufe = 1;
    for (int i = stellen; i < Betrag::kStellen; ++i)
        stufe *= 10;
    auto schnitt = [&](Betragssumme s) {
        // The sum is divided by n in units of the shown precision and scaled back. With four
        // internal decimals and two shown, 10,00 is 100000 units: 100000 / 300 rounds to 333,
        // times 100 gives 33300, which is 3,33.
        return Betragssumme::AusEinheiten(GerundetTeilen(s.einheiten(), stufe * n, Rundung::HalbWeg) * stufe);
    };
    // The free variant takes the account's stored analysis values, rounded to the shown decimals.
    auto frei = [&](double wert) { return BetragRunden(ausGleit(wert), stellen, Rundung::HalbWeg); };
    WasWaereWenn r;
    r.betraege.kopf = {"Konto", dm.stammdaten.einnahmenname, dm.stammdaten.ausgabenname};
    r.ergebnis.kopf = {"Konto"};
    int mm = heute.monat, mj = heute.jahr;
    // Headers read month/year from the current month onwards, advanced by NachMonat.
    for (int k = 0; k < m; ++k) {
        r.ergebnis.kopf.push_back(std::to_string(mm) + "/" + std::to_string(mj));
        NachMonat(mm, mj);
    }
    Betragssumme sumE, sumA;
    std::vector<Betragssumme> gesamt(static_cast<std::size_t>(m));
    for (std::size_t i = 0; i < konten.size(); ++i) {
        const TKontoObject& k = dm.konten[konten[i]];
        Betragssumme e, a;
        switch (variante) {
        case Variante::Frei:
            e = frei(k.analyse.analysewert1);
            a = frei(k.analyse.analysewert2);
            break;
        case Variante::Regelmaessig:
            e = schnitt(w[i].regEin);
            a = schnitt(w[i].regAus);
            break;
        case Variante::Alle:
            e = schnitt(w[i].ein);
            a = schnitt(w[i].aus);
            break;
        }
        Tabellenzeile z = Zeile(1, k.daten.name);
        z.zellen.push_back(Zelle::Wert(e));
        z.zellen.push_back(Zelle::Wert(a));
        r.betraege.zeilen.push_back(std::move(z));
        sumE += e;
        sumA += a;
        Tabellenzeile p = Zeile(1, k.daten.name);
        for (int j = 1; j <= m; ++j) {
            // Each projected month adds the net amount once more. Start 500, income 100 and
            // expense 40 give 560, 620 and 680 for months 1 to 3.
            const Betragssumme x = w[i].start + malZahl(e - a, j);
            p.zellen.push_back(Zelle::Wert(x));
            gesamt[static_cast<std::size_t>(j - 1)] += x;
        }
        r.ergebnis.zeilen.push_back(std::move(p));
    }
    Tabellenzeile gz = Zeile(2, "Gesamt");
    gz.zellen.push_back(Zelle::Wert(sumE));
    gz.zellen.push_back(Zelle::Wert(sumA));
    r.betraege.zeilen.push_back(std::move(gz));
    Tabellenzeile pg = Zeile(2, "Gesamt");
    for (std::size_t j = 0; j < gesamt.size(); ++j) {
        pg.zellen.push_back(Zelle::Wert(gesamt[j]));
        // One bar per projected month: its label is the header after "Konto", the total is the
        // balance, the saldo is left empty, and the bar is marked when the total is negative.
        r.diagramm.push_back({r.ergebnis.kopf[j + 1], gesamt[j], {}, gesamt[j].negativ()});
    }
    r.ergebnis.zeilen.push_back(std::move(pg));
    return r;
}

} // namespace kontorix

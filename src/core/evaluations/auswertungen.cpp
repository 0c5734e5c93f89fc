#include "evaluations/auswertungen.h"

#include "bookings/zeitraeume.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace kontorix {

namespace {

Betragssumme malZahl(Betragssumme s, int k) {
    return Betragssumme::AusEinheiten(s.einheiten() * k);
}

bool istKonto(std::int32_t art) {
    return art == kArtBestandskonto || art == kArtSparkonto;
}

/// Asset accounts of the selection in list order.
std::vector<std::size_t> kontenDerAuswahl(const Datenspeicher& dm, std::int32_t auswahl) {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i) {
        const kontotyp& k = dm.konten[i].daten;
        if (istKonto(k.art) && InAuswahl(auswahl, k.nr, k.art)) r.push_back(i);
    }
    return r;
}

/// Row position per element of `konten` (-1 when not listed).
std::vector<int> zeilenVon(const Datenspeicher& dm, const std::vector<std::size_t>& konten) {
    std::vector<int> r(dm.konten.Anzahl(), -1);
    for (std::size_t i = 0; i < konten.size(); ++i)
        r[konten[i]] = static_cast<int>(i);
    return r;
}

int zeileVon(const Kontenindex& ix, const std::vector<int>& zeilen, std::int32_t nr) {
    const auto p = ix.position(nr);
    return p < 0 ? -1 : zeilen[static_cast<std::size_t>(p)];
}

Betragssumme ausGleit(double w) {
    return BetragAusGleitwert(w).value_or(Betrag{});
}

Tabellenzeile zeile(int art, std::string label) {
    Tabellenzeile z;
    z.art = art;
    z.zellen.push_back(Zelle::Text(std::move(label)));
    return z;
}

} // namespace

std::string ZellenText(const Datenspeicher& dm, const Zelle& z, bool gruppiert) {
    if (!z.betrag) return z.text;
    return gruppiert ? Zahlformat(dm, *z.betrag) : Festformat(dm, *z.betrag);
}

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
    int vm = z.erstermonat - 1, vj = z.jahr;
    if (z.erstermonat <= 1) {
        vm = 12;
        vj = z.jahr - 1;
    }
    const int em = z.letztermonat, ej = z.letztermonat == 0 ? -1 : z.jahr;
    const Stichtag anfang = StichtagVon(vm, vj), ende = StichtagVon(em, ej);
    const Monatsgrenzen g = MonatsgrenzenVon(z.erstermonat, z.jahr, em, ej);

    const auto konten = kontenDerAuswahl(dm, auswahl);
    const auto zeilen = zeilenVon(dm, konten);
    const Kontenindex ix(dm);
    struct Werte {
        Betragssumme anf, ein, einU, aus, ausU, end;
    };
    std::vector<Werte> w(konten.size());
    for (std::size_t i = 0; i < konten.size(); ++i)
        w[i].anf = w[i].end = Anfangsstand(dm.konten[konten[i]].daten);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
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
        Tabellenzeile r = zeile(1, dm.konten[konten[i]].daten.name);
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
    Tabellenzeile gesamt = zeile(2, "Gesamt");
    gesamt.zellen = {Zelle::Text("Gesamt"),       {}, Zelle::Wert(s.ein + s.einU),
                     Zelle::Wert(s.aus + s.ausU), {}, {}};
    Tabellenzeile umb = zeile(3, "- Umbuchungen");
    umb.zellen = {Zelle::Text("- Umbuchungen"), {}, Zelle::Wert(s.einU), Zelle::Wert(s.ausU), {}, {}};
    Tabellenzeile real = zeile(4, "Gesamt real");
    for (Betragssumme b : {s.anf, s.ein, s.aus, s.end, s.end - s.anf})
        real.zellen.push_back(Zelle::Wert(b));
    t.zeilen.push_back(std::move(gesamt));
    t.zeilen.push_back(std::move(umb));
    t.zeilen.push_back(std::move(real));
    return t;
}

// ---- Account balances -------------------------------------------------------------------------

bool ZwischensummenMoeglich(Kontenanzeige anzeige) {
    return anzeige == Kontenanzeige::Alle;
}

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
    if (!datum) {
        Tabellenzeile z = zeile(standzeile::UngueltigesDatum, "Ungültiges Datum");
        leerzellen(z, 7);
        t.zeilen.push_back(std::move(z));
        if (ids) *ids = {5003};
        return t;
    }
    const auto staende = KontenStaende(dm, *datum, false);
    const bool zwischen = zwischensummen && ZwischensummenMoeglich(anzeige);
    Betragssumme gesamt;
    auto art = [&](std::int32_t kontoart, const char* label, std::int32_t id) {
        Betragssumme summe;
        int n = 0;
        for (std::size_t i = 0; i < dm.konten.Anzahl(); ++i) {
            const kontotyp& k = dm.konten[i].daten;
            if (k.art != kontoart) continue;
            Tabellenzeile z = zeile(standzeile::Konto, k.name);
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
        if (zwischen && n > 0) {
            Tabellenzeile z = zeile(standzeile::Zwischensumme, label);
            z.zellen.push_back(Zelle::Text(""));
            z.zellen.push_back(Zelle::Wert(summe));
            leerzellen(z, 7);
            t.zeilen.push_back(std::move(z));
            idListe.push_back(id);
        }
    };
    if (anzeige != Kontenanzeige::Sparkonten) art(kArtBestandskonto, "Bestandskonten", 5000);
    if (anzeige != Kontenanzeige::Bestandskonten) art(kArtSparkonto, "Sparkonten", 5001);
    if (gesamtsummen) {
        Tabellenzeile z = zeile(standzeile::Gesamt, "Gesamt");
        z.zellen.push_back(Zelle::Text(""));
        z.zellen.push_back(Zelle::Wert(gesamt));
        leerzellen(z, 7);
        t.zeilen.push_back(std::move(z));
        idListe.push_back(5002);
    }
    if (ids) *ids = std::move(idListe);
    return t;
}

bool AbgleichSpaeter(const Datenspeicher& dm, std::int32_t konto, TDatum stichtag) {
    const auto* k = dm.konten.NachNr(konto);
    return k && k->daten.abgleichdatum > stichtag;
}

bool KontoAbgleichen(Datenspeicher& dm, std::int32_t konto, TDatum stichtag) {
    auto* k = dm.konten.NachNrBearbeiten(konto);
    if (!k || !istKonto(k->daten.art)) return false;
    k->daten.abgleichdatum = stichtag;
    dm.Aenderungsmeldung("Konto abgleichen");
    return true;
}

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

namespace {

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

} // namespace

Gesamtentwicklung GesamtentwicklungBerechnen(const Datenspeicher& dm, std::int32_t auswahl, int jahr,
                                             bool monatlich, bool saldo) {
    const Perioden p(monatlich ? MonatsListe(dm, -1, jahr, Heute()) : JahresListe(dm, jahr, Heute()));
    const std::size_t np = p.liste.size();
    const auto konten = kontenDerAuswahl(dm, auswahl);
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
    std::vector<Betragssumme> summe(np + 2);
    for (std::size_t i = 0; i < konten.size(); ++i) {
        Tabellenzeile z = zeile(1, dm.konten[konten[i]].daten.name);
        std::vector<Betragssumme> werte{vor[i]};
        Betragssumme stand = vor[i];
        for (std::size_t k = 0; k < np; ++k) {
            stand += aend[i][k];
            werte.push_back(saldo ? aend[i][k] : stand);
        }
        if (saldo) werte.push_back(stand - vor[i]);
        for (std::size_t k = 0; k < werte.size(); ++k) {
            z.zellen.push_back(Zelle::Wert(werte[k]));
            summe[k] += werte[k];
        }
        t.zeilen.push_back(std::move(z));
    }
    Tabellenzeile gz = zeile(2, "Gesamt");
    for (std::size_t k = 0; k < np + 1 + (saldo ? 1 : 0); ++k)
        gz.zellen.push_back(Zelle::Wert(summe[k]));
    t.zeilen.push_back(std::move(gz));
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
    n = std::clamp(n, 1, 24);
    m = std::clamp(m, 1, 24);
    const Kalendertag heute = KalendertagVon(Heute());
    int vm = heute.monat, vj = heute.jahr;
    for (int i = 0; i < n; ++i)
        if (--vm < 1) {
            vm = 12;
            --vj;
        }
    const TDatum von = Datum(1, vm, vj), monatsanfang = Datum(1, heute.monat, heute.jahr);
    const auto konten = kontenDerAuswahl(dm, auswahl);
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
        const bool vorher = b.datum < monatsanfang, imSchnitt = vorher && b.datum >= von;
        if (!vorher) continue;
        const Betrag g = BetragOderNull(b.brutto);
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
    Ganz128 stufe = 1;
    for (int i = stellen; i < Betrag::kStellen; ++i)
        stufe *= 10;
    auto schnitt = [&](Betragssumme s) {
        return Betragssumme::AusEinheiten(GerundetTeilen(s.einheiten(), stufe * n, Rundung::HalbWeg) * stufe);
    };
    auto frei = [&](double wert) { return BetragRunden(ausGleit(wert), stellen, Rundung::HalbWeg); };
    WasWaereWenn r;
    r.betraege.kopf = {"Konto", dm.stammdaten.einnahmenname, dm.stammdaten.ausgabenname};
    r.ergebnis.kopf = {"Konto"};
    int mm = heute.monat, mj = heute.jahr;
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
        Tabellenzeile z = zeile(1, k.daten.name);
        z.zellen.push_back(Zelle::Wert(e));
        z.zellen.push_back(Zelle::Wert(a));
        r.betraege.zeilen.push_back(std::move(z));
        sumE += e;
        sumA += a;
        Tabellenzeile p = zeile(1, k.daten.name);
        for (int j = 1; j <= m; ++j) {
            const Betragssumme x = w[i].start + malZahl(e - a, j);
            p.zellen.push_back(Zelle::Wert(x));
            gesamt[static_cast<std::size_t>(j - 1)] += x;
        }
        r.ergebnis.zeilen.push_back(std::move(p));
    }
    Tabellenzeile gz = zeile(2, "Gesamt");
    gz.zellen.push_back(Zelle::Wert(sumE));
    gz.zellen.push_back(Zelle::Wert(sumA));
    r.betraege.zeilen.push_back(std::move(gz));
    Tabellenzeile pg = zeile(2, "Gesamt");
    for (std::size_t j = 0; j < gesamt.size(); ++j) {
        pg.zellen.push_back(Zelle::Wert(gesamt[j]));
        r.diagramm.push_back({r.ergebnis.kopf[j + 1], gesamt[j], {}, gesamt[j].negativ()});
    }
    r.ergebnis.zeilen.push_back(std::move(pg));
    return r;
}

// ---- Grouped lists and sheets -----------------------------------------------------------------

Duplikate Duplikatmodus(Sortierung s) {
    if (s == Sortierung::Konto) return Duplikate::NachKonto;
    return s == Sortierung::Rubrik ? Duplikate::NachRubrik : Duplikate::Keine;
}

SortierteBuchungen BuchungenSortieren(const Datenspeicher& dm, const abfragetyp& a, Sortierung s) {
    const AbfragePruefer pruefer(dm, a);
    const Kontenindex ix(dm);
    std::vector<std::string> pfade(dm.konten.Anzahl());
    for (std::size_t i = 0; i < pfade.size(); ++i)
        pfade[i] = KontoPfad(dm, dm.konten[i].daten.nr);
    auto pfad = [&](std::int32_t nr) {
        const auto p = ix.position(nr);
        return p < 0 ? std::string() : pfade[static_cast<std::size_t>(p)];
    };
    std::unordered_map<std::int32_t, std::string> kstellen;
    for (const auto& k : dm.kostenstellen)
        kstellen.try_emplace(k.daten.nr, k.daten.name);
    SortierteBuchungen l;
    l.Reservieren(dm.buchungen.Anzahl() + dm.buchungen.Anzahl() / 8);
    char puffer[40];
    for (std::size_t i = 0; i < dm.buchungen.Anzahl(); ++i) {
        const buchungstyp& b = dm.buchungen[i].daten;
        if (!pruefer.TrifftZu(b)) continue;
        const bool umb = b.typ == kUmbuchung;
        switch (s) {
        case Sortierung::Nummer:
            std::snprintf(puffer, sizeof puffer, "%04d", static_cast<int>(b.nr));
            l.Hinzufuegen(puffer, i);
            break;
        case Sortierung::Datum: {
            const Kalendertag k = KalendertagVon(b.datum);
            std::snprintf(puffer, sizeof puffer, "%04d%02d%02d", k.jahr, k.monat, k.tag);
            l.Hinzufuegen(puffer, i);
            break;
        }
        case Sortierung::Betrag: {
            Betragssumme g = BetragOderNull(b.brutto);
            if (g.negativ()) g = -g;
            std::string t = BetragText(g, 2);
            if (t.size() < 14) t.insert(0, 14 - t.size(), '0');
            l.Hinzufuegen(std::move(t), i);
            break;
        }
        case Sortierung::Konto:
            l.Hinzufuegen(pfad(b.konto1), i, umb ? Kopie::Konto1 : Kopie::Einzeln);
            if (umb) l.Hinzufuegen(pfad(b.konto2), i, Kopie::Konto2);
            break;
        case Sortierung::Rubrik:
            l.Hinzufuegen(pfad(b.konto2), i, umb ? Kopie::Konto2 : Kopie::Einzeln);
            if (umb) l.Hinzufuegen(pfad(b.konto1), i, Kopie::Konto1);
            break;
        case Sortierung::Text:
            l.Hinzufuegen(b.buchungstext.str(), i);
            break;
        case Sortierung::Kostenstelle: {
            const auto it = kstellen.find(b.kstelle);
            l.Hinzufuegen(it == kstellen.end() ? std::string() : it->second, i);
            break;
        }
        case Sortierung::Storniert:
            l.Hinzufuegen(b.storniert ? "1" : "0", i);
            break;
        case Sortierung::Steuersatz: {
            std::snprintf(puffer, sizeof puffer, "%05.1f", b.mwstsatz);
            std::string t = puffer;
            std::replace(t.begin(), t.end(), '.', ',');
            l.Hinzufuegen(std::move(t), i);
            break;
        }
        }
    }
    l.Sortieren();
    return l;
}

Gruppenliste ListeAufbauen(const Datenspeicher& dm, const abfragetyp& a, const Listenwahl& w) {
    const SortierteBuchungen l =
        BuchungenSortieren(dm, a, w.gruppe == Gruppe::Nummer ? Sortierung::Nummer : w.sortierung);
    Listenoptionen o;
    o.real = w.real && w.zwischensummen;
    o.zwischensummen = w.zwischensummen;
    o.duplikate = w.gruppe == Gruppe::Nummer ? Duplikate::Keine : Duplikatmodus(w.sortierung);
    o.unterrubrikenEinzeln = w.unterrubrikenEinzeln;
    o.kontoNr = w.kontoNr;
    Gruppenliste r;
    if (w.texteSpaeter) o.spaeter = &r.texte;
    // one builder per grouping, in the order of `Gruppe`
    using Listenbauer = Listensummen (*)(const Datenspeicher&, Gridzeilen&, const abfragetyp&,
                                         const SortierteBuchungen&, const Listenoptionen&);
    static constexpr Listenbauer kBauer[] = {ListeNachTyp, ListeNachNummer, ListeNachRubrik, ListeNachDatum,
                                             ListeNachKonto};
    r.summen = kBauer[static_cast<std::size_t>(w.gruppe)](dm, r.zeilen, a, l, o);
    return r;
}

std::array<std::string, 11> Spaltentitel(const Datenspeicher& dm) {
    const std::string& w = dm.stammdaten.waehrung;
    return {"B-nr.   Belegnr.",
            "Datum",
            "sto.",
            (dm.stammdaten.mwstaktiv ? "Brutto in " : "Betrag in ") + w,
            "Buchungstext",
            "Rubrik/Gegenkonto",
            "Konto",
            "Netto in " + w,
            "Steuer in " + w,
            "St.-satz",
            "Kostenstelle"};
}

std::array<int, 11> Anzeigereihenfolge(Gruppe g) {
    switch (g) {
    case Gruppe::Rubrik:
        return {5, 0, 1, 2, 6, 4, 3, 7, 8, 9, 10};
    case Gruppe::Datum:
        return {1, 0, 2, 6, 5, 4, 3, 7, 8, 9, 10};
    case Gruppe::Konto:
        return {6, 0, 1, 2, 5, 4, 3, 7, 8, 9, 10};
    default:
        return {0, 1, 2, 6, 5, 4, 3, 7, 8, 9, 10};
    }
}

Blattzeitraum BlattzeitraumVon(const MonatsDatenTyp& z) {
    if (z.erstermonat == 0) return {Datum(1, 1, 1960), 0, z.bezeichnung};
    return {Datum(1, z.erstermonat, z.jahr),
            Datum(TageImMonat(z.jahr, z.letztermonat), z.letztermonat, z.jahr), z.bezeichnung};
}

Blattzeitraum FreierZeitraum(TDatum von, TDatum bis) {
    if (von > bis) std::swap(von, bis);
    return {von, bis, von == bis ? DatumText(von) : DatumText(von) + " bis " + DatumText(bis)};
}

Blattzeitraum AbLetztemAbgleich(const Datenspeicher& dm, std::int32_t konto) {
    const auto* k = dm.konten.NachNr(konto);
    return {k ? k->daten.abgleichdatum : 0, SpannenEnde(dm), ""};
}

namespace {
abfragetyp grundAbfrage(bool storniert, bool nurDirekteSteuer) {
    abfragetyp a;
    a.NurDirekteSteuer = nurDirekteSteuer ? 1 : 0;
    AbfrageInitialisieren(a);
    a.StornoArt = storniert ? 0 : 2;
    return a;
}
} // namespace

abfragetyp UebersichtAbfrage(const Datenspeicher& dm, std::int32_t konto, std::int32_t rubrik,
                             const MonatsDatenTyp& z, bool storniert, bool nurDirekteSteuer) {
    abfragetyp a = grundAbfrage(storniert, nurDirekteSteuer);
    a.KontoCodes = {konto};
    a.RubrikCodes.clear();
    if (dm.stammdaten.mwstaktiv && KontoIstSystem(dm, rubrik)) {
        const std::int32_t art = KontoArt(dm, rubrik);
        if (art == kArtEinnahmeRubrik) a.RubrikCodes.push_back(kUmsatzsteuerAnteil);
        if (art == kArtAusgabeRubrik) a.RubrikCodes.push_back(kVorsteuerAnteil);
    }
    a.RubrikCodes.push_back(rubrik);
    const Datumsbereich d = ZeitraumDatum(z);
    a.DatumVon = z.erstermonat == 0 ? 0 : d.von;
    a.DatumBis = z.erstermonat == 0 ? 0 : d.bis;
    return a;
}

abfragetyp KontenblattAbfrage(const Datenspeicher&, std::int32_t konto, const Blattzeitraum& z,
                              bool storniert) {
    abfragetyp a = grundAbfrage(storniert, false);
    a.KontoCodes = {konto == 0 ? -1 : konto};
    a.RubrikCodes = {kAlleRubriken};
    a.DatumVon = z.von;
    a.DatumBis = z.bis;
    return a;
}

abfragetyp RubrikenblattAbfrage(const Datenspeicher& dm, std::int32_t rubrik, const Blattzeitraum& z,
                                bool storniert, bool nurDirekteSteuer) {
    abfragetyp a = grundAbfrage(storniert, nurDirekteSteuer);
    a.KontoCodes = {kAlleKonten};
    a.RubrikCodes.clear();
    if (dm.stammdaten.mwstaktiv && rubrik != 0 && rubrik == dm.stammdaten.mwstkonto)
        a.RubrikCodes.push_back(kUmsatzsteuerAnteil);
    if (dm.stammdaten.mwstaktiv && rubrik != 0 && rubrik == dm.stammdaten.vorsteuerkonto)
        a.RubrikCodes.push_back(kVorsteuerAnteil);
    a.RubrikCodes.push_back(rubrik);
    a.DatumVon = z.von;
    a.DatumBis = z.bis;
    return a;
}

abfragetyp KStellenblattAbfrage(const Datenspeicher&, std::int32_t kstelle, const Blattzeitraum& z,
                                bool storniert) {
    abfragetyp a = grundAbfrage(storniert, false);
    a.KontoCodes = {kAlleKonten};
    a.RubrikCodes = {kAlleRubriken};
    a.KostenstelleNr = kstelle;
    a.DatumVon = z.von;
    a.DatumBis = z.bis;
    return a;
}

Fusszeile UebersichtFuss(const Datenspeicher& dm, const Listensummen& s, bool bruttowerte,
                         std::int32_t rubrik) {
    Fusszeile f;
    const bool steuer = dm.stammdaten.mwstaktiv && rubrik != 0 &&
                        (rubrik == dm.stammdaten.mwstkonto || rubrik == dm.stammdaten.vorsteuerkonto);
    if (steuer) {
        f.einnahmen = s.einnahmenBrutto - s.einnahmenNetto;
        f.ausgaben = s.ausgabenBrutto - s.ausgabenNetto;
        f.realEinnahmen = s.realEinnahmenBrutto - s.realEinnahmenNetto;
        f.realAusgaben = s.realAusgabenBrutto - s.realAusgabenNetto;
    } else if (bruttowerte) {
        f.einnahmen = s.einnahmenBrutto;
        f.ausgaben = s.ausgabenBrutto;
        f.realEinnahmen = s.realEinnahmenBrutto;
        f.realAusgaben = s.realAusgabenBrutto;
    } else {
        f.einnahmen = s.einnahmenNetto;
        f.ausgaben = s.ausgabenNetto;
        f.realEinnahmen = s.realEinnahmenNetto;
        f.realAusgaben = s.realAusgabenNetto;
    }
    f.saldo = f.einnahmen + f.ausgaben;
    f.realSaldo = f.realEinnahmen + f.realAusgaben;
    f.saldoTitel = steuer ? "Saldo (Steuer)" : f.realSaldo.negativ() ? "Saldo (Verlust)" : "Saldo (Gewinn)";
    return f;
}

Fusszeile KontenblattFuss(const Datenspeicher& dm, std::int32_t konto, const Blattzeitraum& z,
                          const Listensummen& s) {
    Fusszeile f;
    const auto staende = KontoStaendeAm(dm, konto, {z.von - 1, z.bis});
    f.anfangsstand = staende[0];
    f.endstand = staende[1];
    f.einnahmen = s.einnahmenBrutto;
    f.ausgaben = s.ausgabenBrutto;
    f.saldo = f.endstand - f.anfangsstand;
    f.saldoTitel = "Saldo";
    return f;
}

Rubrikstand RubrikenblattModus(const Datenspeicher& dm, std::int32_t rubrik, bool nurDirekteSteuer) {
    const stammdatentyp& s = dm.stammdaten;
    if (!s.mwstaktiv) return Rubrikstand::Brutto;
    if (rubrik != 0 && rubrik == s.mwstkonto)
        return nurDirekteSteuer ? Rubrikstand::Steuer : Rubrikstand::SteuerAllerEinnahmen;
    if (rubrik != 0 && rubrik == s.vorsteuerkonto)
        return nurDirekteSteuer ? Rubrikstand::Steuer : Rubrikstand::SteuerAllerAusgaben;
    return Rubrikstand::Netto;
}

Fusszeile RubrikenblattFuss(const Datenspeicher& dm, std::int32_t rubrik, bool nurDirekteSteuer,
                            const Blattzeitraum& z, const Listensummen& s) {
    const Rubrikstand modus = RubrikenblattModus(dm, rubrik, nurDirekteSteuer);
    Fusszeile f;
    const auto staende = RubrikStaende(dm, rubrik, modus, true, {z.von - 1, z.bis});
    f.anfangsstand = staende[0];
    f.endstand = staende[1];
    if (modus == Rubrikstand::Brutto || modus == Rubrikstand::Netto) {
        f.einnahmen = s.einnahmenNetto;
        f.ausgaben = s.ausgabenNetto;
        f.saldoTitel = "Saldo";
    } else {
        f.einnahmen = s.einnahmenBrutto - s.einnahmenNetto;
        f.ausgaben = s.ausgabenBrutto - s.ausgabenNetto;
        f.saldoTitel = "Saldo (Steuer)";
    }
    f.saldo = f.endstand - f.anfangsstand;
    return f;
}

Fusszeile KStellenblattFuss(const Datenspeicher& dm, std::int32_t kstelle, bool bruttowerte,
                            const Blattzeitraum& z, const Listensummen& s) {
    const bool nettoWerte = dm.stammdaten.mwstaktiv && !bruttowerte;
    Fusszeile f;
    const auto staende = KStelleStaende(dm, kstelle, kAlleKonten, nettoWerte, {z.von - 1, z.bis});
    f.anfangsstand = staende[0];
    f.endstand = staende[1];
    f.einnahmen = nettoWerte ? s.einnahmenNetto : s.einnahmenBrutto;
    f.ausgaben = nettoWerte ? s.ausgabenNetto : s.ausgabenBrutto;
    f.saldoTitel = nettoWerte ? "Saldo (Netto)" : "Saldo";
    f.saldo = f.endstand - f.anfangsstand;
    return f;
}

// ---- Category matrices ------------------------------------------------------------------------

int MatrixEinrueckung(int art) {
    using namespace matrixzeile;
    return art == Unterrubrik ? 4 : (art == UmbuchungenEin || art == Rubrik || art == UmbuchungenAus) ? 2 : 0;
}

namespace {

struct Matrixzeile {
    int art = 0;
    std::int32_t nr = 0;
    std::string label;
    bool versteckt = false; // a parent row while its sub-categories are shown separately
    bool einnahme = false;
};

std::vector<Matrixzeile> matrixZeilen(const Datenspeicher& dm, bool einzeln) {
    using namespace matrixzeile;
    std::vector<Matrixzeile> z;
    z.push_back({Anfang, 0, "Anfangsstand"});
    for (int seite = 0; seite < 2; ++seite) {
        const std::int32_t art = seite == 0 ? kArtEinnahmeRubrik : kArtAusgabeRubrik;
        z.push_back({Leer, 0, ""});
        z.push_back({seite == 0 ? EinnahmenKopf : AusgabenKopf, 0, seite == 0 ? "Einnahmen" : "Ausgaben"});
        for (const auto& k : dm.konten) {
            const kontotyp& r = k.daten;
            if (r.art != art || (r.obernr != 0 && r.obernr != r.nr)) continue;
            bool hatUnter = false;
            for (const auto& u : dm.konten)
                if (u.daten.art == art && u.daten.obernr == r.nr && u.daten.nr != r.nr) hatUnter = true;
            z.push_back({Rubrik, r.nr, r.name, einzeln && hatUnter, seite == 0});
            if (!einzeln) continue;
            for (const auto& u : dm.konten)
                if (u.daten.art == art && u.daten.obernr == r.nr && u.daten.nr != r.nr)
                    z.push_back({Unterrubrik, u.daten.nr, u.daten.name, false, seite == 0});
        }
        z.push_back({seite == 0 ? EinnahmenGesamt : AusgabenGesamt, 0, "Gesamt"});
        z.push_back({seite == 0 ? UmbuchungenEin : UmbuchungenAus, 0, "Umbuchungen"});
    }
    z.push_back({Leer, 0, ""});
    z.push_back({Endstand, 0, "Endstand"});
    z.push_back({Leer, 0, ""});
    z.push_back({Saldo, 0, "Saldo"});
    return z;
}

bool hatWerte(const Matrixzeile& z) {
    using namespace matrixzeile;
    return z.art != Leer && z.art != EinnahmenKopf && z.art != AusgabenKopf && !z.versteckt;
}

/// The one accumulator of every matrix: a value per row and column. A column mapper (below) decides
/// which column a booking counts in and what it does to the balances there; the sums of the income,
/// expense, transfer and category rows are filled here, the same for every kind of matrix.
class Matrixsummen {
public:
    Matrixsummen(const Datenspeicher& dm, const Kontenindex& ix, const std::vector<Matrixzeile>& zeilen,
                 std::size_t spalten)
        : ix_(ix), regel_(dm.stammdaten, ix), spalten_(spalten), wert_(zeilen.size() * spalten),
          rubrikZeile_(dm.konten.Anzahl(), -1) {
        using namespace matrixzeile;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            switch (zeilen[i].art) {
            case Rubrik:
            case Unterrubrik:
                // the first row of a number takes its sums
                if (const auto p = ix.position(zeilen[i].nr);
                    p >= 0 && rubrikZeile_[static_cast<std::size_t>(p)] < 0)
                    rubrikZeile_[static_cast<std::size_t>(p)] = static_cast<std::int64_t>(i);
                break;
            case Anfang:
                zAnf = i;
                break;
            case Endstand:
                zEnd = i;
                break;
            case Saldo:
                zSaldo = i;
                break;
            case EinnahmenGesamt:
                zEinG = i;
                break;
            case AusgabenGesamt:
                zAusG = i;
                break;
            case UmbuchungenEin:
                zUmbEin_ = i;
                break;
            case UmbuchungenAus:
                zUmbAus_ = i;
                break;
            default:
                break;
            }
        }
    }
    [[nodiscard]] const Rubrikregel& regel() const { return regel_; }
    [[nodiscard]] std::int32_t ausgabevorzeichen() const { return regel_.ausgabevorzeichen(); }
    Betragssumme& zelle(std::size_t zeile, std::size_t spalte) { return wert_[zeile * spalten_ + spalte]; }
    [[nodiscard]] Betragssumme zelle(std::size_t zeile, std::size_t spalte) const {
        return wert_[zeile * spalten_ + spalte];
    }

    /// A booking's sums in column `c`: income and expenses gross, their shares by the category rule,
    /// transfers by their share; `in1` / `in2` whether its account / a transfer's target is in the
    /// column's selection.
    void buchen(std::size_t c, const buchungstyp& b, const Rubrikbetraege& w, bool in1, bool in2) {
        const std::int32_t v = ausgabevorzeichen();
        switch (b.typ) {
        case kEinnahme:
        case kAusgabe: {
            if (!in1) return;
            const bool einnahme = b.typ == kEinnahme;
            const Buchungsrolle r = einnahme ? Buchungsrolle::Einnahme : Buchungsrolle::Ausgabe;
            zelle(einnahme ? zEinG : zAusG, c) += MitVorzeichen(w.brutto, r, v);
            regel_.Verteilen(b, w, [&](std::int32_t nr, Betragssumme x) {
                if (nr == 0) return;
                const auto p = ix_.position(nr);
                if (p < 0) return;
                const std::int64_t z = rubrikZeile_[static_cast<std::size_t>(p)];
                if (z >= 0) zelle(static_cast<std::size_t>(z), c) += x;
            });
            break;
        }
        case kUmbuchung:
            if (in1) zelle(zUmbAus_, c) += MitVorzeichen(w.anteil, Buchungsrolle::UmbuchungAb, v);
            if (in2) zelle(zUmbEin_, c) += MitVorzeichen(w.anteil, Buchungsrolle::UmbuchungZu, v);
            break;
        default:
            break;
        }
    }

    std::size_t zAnf = 0, zEnd = 0, zSaldo = 0, zEinG = 0, zAusG = 0;

private:
    const Kontenindex& ix_;
    Rubrikregel regel_;
    std::size_t spalten_;
    std::vector<Betragssumme> wert_;
    std::vector<std::int64_t> rubrikZeile_; // per element of `konten`: the row of its number, or -1
    std::size_t zUmbEin_ = 0, zUmbAus_ = 0;
};

// Column mappers: each names its columns, sets their opening and closing balances, and hands every
// uncancelled booking to the accumulator in the columns it belongs to.

/// One column per asset account of the selection; a booking counts in the column of its account and,
/// a transfer, in that of its target.
class Kontospalten {
public:
    Kontospalten(const Datenspeicher& dm, const Kontenindex& ix, const Matrixwahl& w, int jahr)
        : dm_(dm), ix_(ix) {
        const bool gesamt = w.zeitraum.erstermonat == 0;
        spalte_.assign(dm.konten.Anzahl(), -1);
        for (std::size_t i : kontenDerAuswahl(dm, w.auswahl)) {
            spalte_[i] = static_cast<int>(titel.size());
            titel.push_back(dm.konten[i].daten.name);
        }
        int am = w.zeitraum.erstermonat, aj = jahr, tag = 0;
        VorMonat(tag, am, aj);
        anfang_ = gesamt ? StichtagVon(12, -1) : StichtagVon(am, aj);
        ende_ = StichtagVon(gesamt ? 0 : w.zeitraum.letztermonat, jahr);
        grenzen_ = MonatsgrenzenVon(w.zeitraum.erstermonat, jahr, w.zeitraum.letztermonat, jahr);
    }
    void anfangen(Matrixsummen& m) const {
        for (std::size_t i = 0; i < spalte_.size(); ++i)
            if (spalte_[i] >= 0) {
                const auto c = static_cast<std::size_t>(spalte_[i]);
                m.zelle(m.zAnf, c) = m.zelle(m.zEnd, c) = Anfangsstand(dm_.konten[i].daten);
            }
    }
    void buchung(const buchungstyp& b, Matrixsummen& m) const {
        const int c1 = spalte(b.konto1);
        const int c2 = b.typ == kUmbuchung ? spalte(b.konto2) : -1;
        if (c1 < 0 && c2 < 0) return;
        const Betrag g = BetragOderNull(b.brutto);
        const bool anf = anfang_.zaehlt(b.datum), end = ende_.zaehlt(b.datum);
        if (anf || end)
            Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
                const int c = spalte(konto);
                if (c < 0) return;
                const Betragssumme x = MitVorzeichen(g, rolle, m.ausgabevorzeichen());
                if (anf) m.zelle(m.zAnf, static_cast<std::size_t>(c)) += x;
                if (end) m.zelle(m.zEnd, static_cast<std::size_t>(c)) += x;
            });
        if (!grenzen_.enthaelt(b.datum)) return;
        const Rubrikbetraege w = m.regel().Lesen(b, g);
        if (c1 >= 0) m.buchen(static_cast<std::size_t>(c1), b, w, true, c2 == c1);
        if (c2 >= 0 && c2 != c1) m.buchen(static_cast<std::size_t>(c2), b, w, false, true);
    }
    void abschliessen(Matrixsummen&) const {}

    std::vector<std::string> titel;

private:
    [[nodiscard]] int spalte(std::int32_t nr) const {
        const auto p = ix_.position(nr);
        return p < 0 ? -1 : spalte_[static_cast<std::size_t>(p)];
    }
    const Datenspeicher& dm_;
    const Kontenindex& ix_;
    std::vector<int> spalte_; // per element of `konten`
    Stichtag anfang_, ende_;
    Monatsgrenzen grenzen_;
};

/// One column per month or year of the period; the balances run from column to column over the
/// accounts of the selection.
class Zeitspalten {
public:
    Zeitspalten(const Datenspeicher& dm, const Kontenindex& ix, const Matrixwahl& w, int jahr)
        : ix_(ix), auswahl_(w.auswahl), perioden(liste(dm, w, jahr)) {
        for (const auto& p : perioden.liste)
            titel.push_back(p.bezeichnung);
        for (const auto& k : dm.konten)
            if (istKonto(k.daten.art) && InAuswahl(auswahl_, k.daten.nr, k.daten.art))
                vor_ += Anfangsstand(k.daten);
        aend_.resize(titel.size());
    }
    /// A single month is shown as one column.
    static bool einMonat(const Matrixwahl& w) {
        return w.zeitraum.erstermonat != 0 && w.zeitraum.erstermonat == w.zeitraum.letztermonat;
    }
    void anfangen(Matrixsummen&) const {}
    void buchung(const buchungstyp& b, Matrixsummen& m) {
        const int sp = perioden.spalte(b.datum);
        if (sp == -2) return;
        const std::int32_t a1 = ix_.art(b.konto1), a2 = ix_.art(b.konto2);
        const bool in1 = InAuswahl(auswahl_, b.konto1, a1);
        const bool in2 = InAuswahl(auswahl_, b.konto2, a2);
        const Betrag g = BetragOderNull(b.brutto);
        const Betragssumme x =
            WirkungAufAuswahl(b, g, m.ausgabevorzeichen(), in1 && istKonto(a1), in2 && istKonto(a2));
        if (sp == -1) {
            vor_ += x;
            return;
        }
        aend_[static_cast<std::size_t>(sp)] += x;
        m.buchen(static_cast<std::size_t>(sp), b, m.regel().Lesen(b, g), in1, in2);
    }
    void abschliessen(Matrixsummen& m) const {
        Betragssumme lauf = vor_;
        for (std::size_t c = 0; c < aend_.size(); ++c) {
            m.zelle(m.zAnf, c) = lauf;
            lauf += aend_[c];
            m.zelle(m.zEnd, c) = lauf;
        }
    }

    std::vector<std::string> titel;

private:
    static Perioden liste(const Datenspeicher& dm, const Matrixwahl& w, int jahr) {
        const bool gesamt = w.zeitraum.erstermonat == 0;
        if (einMonat(w)) return Perioden({w.zeitraum});
        if (!gesamt && !(w.zeitraum.erstermonat == 1 && w.zeitraum.letztermonat == 12))
            return Perioden(MonatsListe(dm, Quartal(w.zeitraum.erstermonat), jahr, Heute()));
        return Perioden(w.monatlich ? MonatsListe(dm, -1, jahr, Heute()) : JahresListe(dm, jahr, Heute()));
    }
    const Kontenindex& ix_;
    std::int32_t auswahl_;
    Betragssumme vor_;
    std::vector<Betragssumme> aend_;

public:
    const Perioden perioden;
};

/// One column per cost centre of the choice and one for the bookings without; the balances follow
/// the cost-centre rule, gross.
class Kostenstellenspalten {
public:
    Kostenstellenspalten(const Datenspeicher& dm, const Kontenindex& ix, const Matrixwahl& w, int jahr)
        : ix_(ix), auswahl_(w.auswahl) {
        for (const auto& k : dm.kostenstellen)
            if (w.kstelle == kAlleKostenstellen || w.kstelle == k.daten.nr) {
                spalte_.try_emplace(k.daten.nr, titel.size());
                titel.push_back(k.daten.name);
                start_.push_back(BetragAusGleitwert(k.daten.wert).value_or(Betrag{}));
            }
        if (w.kstelle == kAlleKostenstellen || w.kstelle == 0) {
            spalte_[0] = titel.size();
            titel.push_back("Ohne K.-Stelle");
            start_.push_back({});
        }
        if (w.zeitraum.erstermonat != 0) {
            int am = w.zeitraum.erstermonat, aj = jahr, tag = 0;
            VorMonat(tag, am, aj);
            offen_ = Datum(31, am, aj);
            schluss_ = Datum(31, w.zeitraum.letztermonat, jahr);
        }
        grenzen_ = MonatsgrenzenVon(w.zeitraum.erstermonat, jahr, w.zeitraum.letztermonat, jahr);
    }
    void anfangen(Matrixsummen& m) const {
        for (std::size_t c = 0; c < start_.size(); ++c)
            m.zelle(m.zAnf, c) = m.zelle(m.zEnd, c) = start_[c];
    }
    void buchung(const buchungstyp& b, Matrixsummen& m) const {
        const auto it = spalte_.find(b.kstelle);
        if (it == spalte_.end()) return;
        const std::size_t c = it->second;
        const bool in1 = InAuswahl(auswahl_, b.konto1, ix_.art(b.konto1));
        const bool in2 = b.typ == kUmbuchung && InAuswahl(auswahl_, b.konto2, ix_.art(b.konto2));
        const Betrag g = BetragOderNull(b.brutto);
        const Betragssumme x = ZaehltFuerKostenstelle(b)
                                   ? WirkungAufAuswahl(b, g, m.ausgabevorzeichen(), in1, in2)
                                   : Betragssumme{};
        if (offen_ != 0 && b.datum <= offen_) m.zelle(m.zAnf, c) += x;
        if (schluss_ == 0 || b.datum <= schluss_) m.zelle(m.zEnd, c) += x;
        if (grenzen_.enthaelt(b.datum) && (in1 || in2)) m.buchen(c, b, m.regel().Lesen(b, g), in1, in2);
    }
    void abschliessen(Matrixsummen&) const {}

    std::vector<std::string> titel;

private:
    const Kontenindex& ix_;
    std::int32_t auswahl_;
    std::unordered_map<std::int32_t, std::size_t> spalte_;
    std::vector<Betragssumme> start_;
    TDatum offen_ = Datum(1, 1, 1999), schluss_ = 0;
    Monatsgrenzen grenzen_;
};

/// Hands every uncancelled booking to the column mapper, in the store's order.
template <class Spalten> void durchlaufen(const Datenspeicher& dm, Spalten& s, Matrixsummen& m) {
    s.anfangen(m);
    for (const auto& o : dm.buchungen)
        if (!o.daten.storniert) s.buchung(o.daten, m);
    s.abschliessen(m);
}

} // namespace

std::string AnteilText(Betragssumme teil, Betragssumme basis) {
    // teil / basis in per cent, rounded once from the exact quotient at the coarser of the first
    // decimal and the third significant digit: 113,46 gives 113 and 1.234,5 gives 1.230.
    const Ganz128 zaehler = teil.einheiten() * 100, nenner = basis.einheiten();
    Ganz128 stelle = 1; // 10^e of the rounding place relative to a tenth
    Ganz128 r = GerundetTeilen(zaehler * 10, nenner, Rundung::HalbWeg);
    while (r >= 1000 || r <= -1000) {
        stelle *= 10;
        r = GerundetTeilen(zaehler * 10, nenner * stelle, Rundung::HalbWeg);
    }
    return BetragGruppiert(Betragssumme::AusEinheiten(r * stelle * 10000), 1);
}

Auswertungstabelle RubrikMatrix(const Datenspeicher& dm, const Matrixwahl& w) {
    using namespace matrixzeile;
    const Kontenindex ix(dm);
    const int jahr = w.zeitraum.erstermonat == 0 ? -1 : w.zeitraum.jahr;
    const auto zeilen = matrixZeilen(dm, w.unterrubrikenEinzeln);

    std::vector<std::string> titel;
    std::optional<Matrixsummen> summen;
    bool jaehrlich = false;
    auto rechnen = [&](auto&& spalten) {
        summen.emplace(dm, ix, zeilen, spalten.titel.size());
        durchlaufen(dm, spalten, *summen);
        titel = std::move(spalten.titel);
    };
    switch (w.art) {
    case Matrixart::Konto:
        rechnen(Kontospalten(dm, ix, w, jahr));
        break;
    case Matrixart::Zeit: {
        Zeitspalten z(dm, ix, w, jahr);
        const auto& p = z.perioden.liste;
        // Bookings scattered over centuries would make a table of gigabytes.
        if (p.size() > kMatrixHoechstSpalten) {
            Auswertungstabelle zuGross;
            zuGross.meldung = "Die Matrix hätte " + std::to_string(p.size()) + " Spalten, höchstens " +
                              std::to_string(kMatrixHoechstSpalten) +
                              " sind möglich. Bitte einen kürzeren Zeitraum oder Jahresspalten wählen.";
            return zuGross;
        }
        jaehrlich = !p.empty() && p.front().erstermonat == 1 && p.front().letztermonat == 12;
        rechnen(std::move(z));
        break;
    }
    case Matrixart::Kostenstelle:
        rechnen(Kostenstellenspalten(dm, ix, w, jahr));
        break;
    }
    Matrixsummen& m = *summen;
    const std::size_t nc = titel.size();
    const bool lang = w.lang && !(w.art == Matrixart::Zeit && Zeitspalten::einMonat(w));
    for (std::size_t c = 0; c < nc; ++c)
        m.zelle(m.zSaldo, c) = m.zelle(m.zEnd, c) - m.zelle(m.zAnf, c);

    // Total, average and share columns.
    std::vector<Betragssumme> gesamt(zeilen.size());
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        for (std::size_t c = 0; c < nc; ++c)
            gesamt[r] += m.zelle(r, c);
    if (w.art == Matrixart::Zeit) {
        gesamt[m.zAnf] = nc ? m.zelle(m.zAnf, 0) : Betragssumme{};
        gesamt[m.zEnd] = nc ? m.zelle(m.zEnd, nc - 1) : Betragssumme{};
        gesamt[m.zSaldo] = gesamt[m.zEnd] - gesamt[m.zAnf];
    }
    const bool mitSchnitt = w.art == Matrixart::Zeit && w.durchschnitt;

    Auswertungstabelle t;
    t.kopf.push_back("");
    if (lang) {
        for (const auto& x : titel)
            t.kopf.push_back(x);
        t.kopf.push_back("Gesamt");
    } else {
        t.kopf.push_back(nc == 1 ? titel[0] : "Gesamt");
    }
    if (mitSchnitt) t.kopf.push_back(jaehrlich ? "D.-schnitt Jahr" : "D.-schnitt Monat");
    if (w.anteile) t.kopf.push_back("Anteil in %");

    for (std::size_t r = 0; r < zeilen.size(); ++r) {
        const Matrixzeile& z = zeilen[r];
        if (z.art == Unterrubrik && !w.unterrubrikenEinzeln) continue;
        Tabellenzeile tz = zeile(z.art, z.label);
        tz.nr = z.nr;
        const bool werte = hatWerte(z);
        if (lang)
            for (std::size_t c = 0; c < nc; ++c)
                tz.zellen.push_back(werte ? Zelle::Wert(m.zelle(r, c)) : Zelle{});
        tz.zellen.push_back(werte ? Zelle::Wert(gesamt[r]) : Zelle{});
        if (mitSchnitt) {
            const bool erlaubt = z.art == UmbuchungenEin || z.art == EinnahmenGesamt ||
                                 z.art == AusgabenGesamt || z.art == Rubrik || z.art == Unterrubrik ||
                                 z.art == Saldo || z.art == UmbuchungenAus;
            tz.zellen.push_back(werte && erlaubt ? Zelle::Wert(Betragssumme::AusEinheiten(GerundetTeilen(
                                                       gesamt[r].einheiten(),
                                                       static_cast<Ganz128>(std::max<std::size_t>(nc, 1)),
                                                       Rundung::HalbGerade)))
                                                 : Zelle{});
        }
        if (w.anteile) {
            if ((z.art == Rubrik || z.art == Unterrubrik) && werte) {
                const Betragssumme basis = z.einnahme ? gesamt[m.zEinG] : gesamt[m.zAusG];
                tz.zellen.push_back(Zelle::Text(basis.null() ? "0,0" : AnteilText(gesamt[r], basis)));
            } else {
                tz.zellen.push_back({});
            }
        }
        t.zeilen.push_back(std::move(tz));
    }
    return t;
}

const std::map<std::string, Gruppe>& GruppenNamen() {
    static const std::map<std::string, Gruppe> namen = {{"type", Gruppe::Typ},
                                                        {"number", Gruppe::Nummer},
                                                        {"category", Gruppe::Rubrik},
                                                        {"date", Gruppe::Datum},
                                                        {"account", Gruppe::Konto}};
    return namen;
}

const std::map<std::string, Sortierung>& SortierungsNamen() {
    static const std::map<std::string, Sortierung> namen = {
        {"number", Sortierung::Nummer},           {"date", Sortierung::Datum},
        {"amount", Sortierung::Betrag},           {"account", Sortierung::Konto},
        {"category", Sortierung::Rubrik},         {"text", Sortierung::Text},
        {"costcentre", Sortierung::Kostenstelle}, {"cancelled", Sortierung::Storniert},
        {"rate", Sortierung::Steuersatz}};
    return namen;
}

} // namespace kontorix

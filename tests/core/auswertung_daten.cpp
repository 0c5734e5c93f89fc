/*
 * Builds a fixed household that the evaluation and command-line tests load and compare against.
 * Buchen appends one booking under the next free booking number. AuswertungsHaushalt starts a new
 * data set and then adds, in order, accounts and categories, cost centres, ten bookings, three
 * recurring bookings and one scheduled booking. Each later part refers to numbers that an earlier
 * part handed out, so that order is needed. The returned Haushalt holds those numbers, which lets
 * tests name accounts by number rather than by list position.
 */
#include "auswertung_daten.h"

namespace kontorix::test {

// The number comes from dm.NeueBuchungsNr, so consecutive calls number the bookings in call order.
// A null netto copies brutto. The voucher and text are derived from the number: booking 3 gets
// "B3" and "Text 3".
void Buchen(Datenspeicher& dm, TDatum datum, std::int32_t typ, std::int32_t k1, std::int32_t k2,
            const char* brutto, const char* netto, double satz, std::int32_t kstelle, bool storniert) {
    TBuchungObject b{NeueBuchung()};
    b.daten.nr = *dm.NeueBuchungsNr();
    b.daten.datum = datum;
    b.daten.typ = typ;
    b.daten.konto1 = k1;
    b.daten.konto2 = k2;
    b.daten.brutto = brutto;
    b.daten.netto = netto ? netto : brutto;
    b.daten.mwstsatz = satz;
    b.daten.kstelle = kstelle;
    b.daten.storniert = storniert;
    b.daten.belegnr = "B" + std::to_string(b.daten.nr);
    b.daten.buchungstext = "Text " + std::to_string(b.daten.nr);
    dm.buchungen.Anfuegen(b);
}

Haushalt AuswertungsHaushalt(Datenspeicher& dm) {
    // The seed is fixed before the new data set is built, so repeated runs produce the same data.
    dm.zufall.Saat(7);
    dm.NeuerDatenbestand(true);
    dm.stammdaten.bezeichnung = "Testhaushalt";
    Haushalt h;
    // Takes the next account number and stores it in the analysis record too. The reconciliation
    // date is set to 0, and the lambda returns the number for the Haushalt field.
    auto konto = [&](std::int32_t art, std::int32_t ober, const char* name, const char* abk, double anfang) {
        TKontoObject k{NeuesKonto(), {}};
        k.daten.nr = *dm.NeueKontoNr();
        k.daten.art = art;
        k.daten.obernr = ober;
        k.daten.name = name;
        k.daten.abkuerzung = abk;
        k.daten.anfangsstand = anfang;
        k.daten.abgleichdatum = 0;
        k.analyse.kontonr = k.daten.nr;
        dm.konten.Anfuegen(k);
        return k.daten.nr;
    };
    h.giro = konto(kArtBestandskonto, 0, "Girokonto", "GIRO", 100);
    h.bar = konto(kArtBestandskonto, 0, "Bargeld", "BAR", 20);
    h.spar = konto(kArtSparkonto, 0, "Sparbuch", "SPAR", 50);
    h.gehalt = konto(kArtEinnahmeRubrik, 0, "Gehalt", "GEH", 0);
    h.zinsen = konto(kArtEinnahmeRubrik, 0, "Zinsen", "ZINS", 0);
    h.auto_ = konto(kArtAusgabeRubrik, 0, "Auto", "AUTO", 0);
    // Benzin and Werkstatt point to Auto through obernr, which makes them its sub-categories.
    h.benzin = konto(kArtAusgabeRubrik, h.auto_, "Benzin", "BENZ", 0);
    h.werkstatt = konto(kArtAusgabeRubrik, h.auto_, "Werkstatt", "WERK", 0);
    h.miete = konto(kArtAusgabeRubrik, 0, "Miete", "MIETE", 0);
    dm.konten.NachNrBearbeiten(h.spar)->analyse.analysewert1 = 25;

    auto kstelle = [&](const char* name, const char* abk, double wert) {
        TKStelleObject k{NeueKostenstelle()};
        k.daten.nr = *dm.NeueKostenstellenNr();
        k.daten.name = name;
        k.daten.abkuerzung = abk;
        k.daten.wert = wert;
        dm.kostenstellen.Anfuegen(k);
        return k.daten.nr;
    };
    h.haus = kstelle("Haus", "HAUS", 0);
    h.fahrzeug = kstelle("Fahrzeug", "KFZ", 10);

    auto d = [](int t, int m, int j) { return *DatumAusTagen(t, m, j); };
    Buchen(dm, d(2, 1, 2025), kEinnahme, h.giro, h.gehalt, "2000");
    // Gross 119 is net 100 at 19 %: 100 × 1.19 = 119.
    Buchen(dm, d(5, 1, 2025), kAusgabe, h.giro, h.benzin, "119", "100", 19, h.fahrzeug);
    Buchen(dm, d(10, 1, 2025), kUmbuchung, h.giro, h.spar, "300");
    Buchen(dm, d(15, 2, 2025), kAusgabe, h.giro, h.miete, "800", nullptr, 0, h.haus);
    // The only cancelled booking in the household.
    Buchen(dm, d(20, 2, 2025), kAusgabe, h.bar, h.werkstatt, "30", nullptr, 0, 0, true);
    Buchen(dm, d(1, 3, 2025), kEinnahme, h.spar, h.zinsen, "1,5");
    Buchen(dm, d(31, 12, 2025), kAusgabe, h.bar, h.benzin, "59,5", "50", 19, h.fahrzeug);
    Buchen(dm, d(2, 1, 2026), kEinnahme, h.giro, h.gehalt, "2000");
    // Gives the January salary the Gehalt recurring booking's kennung A123 followed by 020126, its
    // booking day, marking it as made from that recurring booking.
    dm.buchungen.Bearbeiten(dm.buchungen.Anzahl() - 1).daten.kennung = "A123020126";
    Buchen(dm, d(15, 1, 2026), kUmbuchung, h.spar, h.bar, "100");
    Buchen(dm, d(20, 1, 2026), kAusgabe, h.giro, h.miete, "800", nullptr, 0, h.haus);

    // Clears monate first so only the listed months are ticked; month m sets index m - 1, so
    // January is index 0. konto1 is always Girokonto.
    auto rgm = [&](const char* name, const char* kennung, TDatum erst, std::int32_t intervall,
                   std::initializer_list<int> monate, std::int32_t typ, std::int32_t k2, const char* betrag) {
        TBuchungObject r{NeueRgmBuchung()};
        r.daten.nr = *dm.NeueRgmNr();
        r.daten.name = name;
        r.daten.kennung = kennung;
        r.daten.datum = erst;
        r.daten.intervall = intervall;
        r.daten.monate = {};
        for (int m : monate)
            r.daten.monate[static_cast<std::size_t>(m - 1)] = true;
        r.daten.typ = typ;
        r.daten.konto1 = h.giro;
        r.daten.konto2 = k2;
        r.daten.brutto = betrag;
        r.daten.netto = betrag;
        r.daten.buchungstext = name;
        dm.rgmbuchungen.Anfuegen(r);
        return r.daten.nr;
    };
    // Every month ticked with interval 0.
    rgm("Gehalt", "A123", d(2, 1, 2026), 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, kEinnahme, h.gehalt,
        "2000");
    // Ticks January, April, July and October with interval 2, and is limited to end on 31.12.2026
    // by the two lines below.
    const auto vers =
        rgm("Versicherung", "B456", d(15, 1, 2026), 2, {1, 4, 7, 10}, kAusgabe, h.werkstatt, "90");
    dm.rgmbuchungen.NachNrBearbeiten(vers)->daten.unbegrenzt = false;
    dm.rgmbuchungen.NachNrBearbeiten(vers)->daten.endedatum = d(31, 12, 2026);
    // No month is ticked, so this one never falls due.
    rgm("Ohne Monat", "C789", d(1, 1, 2026), 5, {}, kAusgabe, h.miete, "5");

    // The only scheduled booking, on 20.03.2026, five days after the household's intended today.
    TBuchungObject t{NeueTerminbuchung()};
    t.daten.nr = *dm.NeueTerminNr();
    t.daten.datum = d(20, 3, 2026);
    t.daten.typ = kAusgabe;
    t.daten.konto1 = h.giro;
    t.daten.konto2 = h.werkstatt;
    t.daten.brutto = "250";
    t.daten.netto = "250";
    t.daten.buchungstext = "Inspektion";
    dm.terminbuchungen.Anfuegen(t);
    return h;
}

} // namespace kontorix::test

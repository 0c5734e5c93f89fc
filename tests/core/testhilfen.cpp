/*
 * Helpers shared by the core tests: whole-file binary read and write, appending accounts and
 * bookings with chosen fields, and KleinerBestand, which fills a fresh store with records of many
 * kinds. New numbers come from the store's Neue…Nr counters, and records are added with each
 * list's Anfuegen. KleinerBestand seeds the store's random source before creating the data set, so
 * the generated values repeat from run to run.
 */
#include "testhilfen.h"

#include <fstream>
#include <sstream>

namespace kontorix::test {

// Reads the whole file in binary mode, so bytes come back without newline translation.
std::string LeseDatei(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Overwrites any existing content with exactly the given bytes.
void SchreibeDatei(const std::string& pfad, const std::string& bytes) {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// The analysis record gets the new account number so it matches its account.
std::int32_t EintragAnlegen(Datenspeicher& dm, std::int32_t art, std::int32_t ober, const char* name,
                            const char* abk) {
    TKontoObject k{NeuesKonto(), {}};
    k.daten.nr = *dm.NeueKontoNr();
    k.daten.art = art;
    k.daten.obernr = ober;
    k.daten.name = name;
    k.daten.abkuerzung = abk;
    k.analyse.kontonr = k.daten.nr;
    dm.konten.Anfuegen(k);
    return k.daten.nr;
}

// Gross and net both take betrag. The booking is appended, and the element at the last position is
// returned through Bearbeiten, so the caller edits the one in the list.
buchungstyp& BuchungEintragen(Datenspeicher& dm, std::int32_t nr, TDatum datum, std::int32_t typ,
                              std::int32_t konto1, std::int32_t konto2, const char* betrag,
                              const char* text) {
    TBuchungObject o{NeueBuchung()};
    o.daten.nr = nr;
    o.daten.datum = datum;
    o.daten.typ = typ;
    o.daten.konto1 = konto1;
    o.daten.konto2 = konto2;
    o.daten.brutto = betrag;
    o.daten.netto = betrag;
    o.daten.buchungstext = text;
    dm.buchungen.Anfuegen(o);
    return dm.buchungen.Bearbeiten(dm.buchungen.Anzahl() - 1).daten;
}

// All fields besides number and accounts keep NeueBuchung's defaults; any booking-object list, not
// just the bookings, can be filled.
void BuchungAnlegen(Liste<TBuchungObject>& liste, std::int32_t nr, std::int32_t konto1, std::int32_t konto2) {
    TBuchungObject b{NeueBuchung()};
    b.daten.nr = nr;
    b.daten.konto1 = konto1;
    b.daten.konto2 = konto2;
    liste.Anfuegen(b);
}

// The seed comes before NeuerDatenbestand, so anything random it creates repeats.
void KleinerBestand(Datenspeicher& dm) {
    dm.zufall.Saat(42);
    dm.NeuerDatenbestand(true);
    dm.stammdaten.bezeichnung = "Haushalt Größe 2026";
    dm.stammdaten.abkuerzung = "HH26";
    dm.stammdaten.kopfzeile1 = std::string(300, 'K'); // long text: tag 12

    // Like EintragAnlegen, but also sets an opening balance, a reconciliation date and an analysis
    // value.
    auto konto = [&](int art, std::int32_t ober, const char* name, const char* abk) {
        TKontoObject k{NeuesKonto(), {}};
        k.daten.nr = *dm.NeueKontoNr();
        k.daten.art = art;
        k.daten.obernr = ober;
        k.daten.name = name;
        k.daten.abkuerzung = abk;
        k.daten.anfangsstand = 1234.56;
        k.daten.abgleichdatum = *DatumAusTagen(1, 2, 2005);
        k.analyse.kontonr = k.daten.nr;
        k.analyse.analysewert1 = 0.1;
        dm.konten.Anfuegen(k);
        return k.daten.nr;
    };
    const auto giro = konto(kArtBestandskonto, 0, "Girokonto", "GIRO");
    const auto spar = konto(kArtSparkonto, 0, "Sparkonto", "SPAR");
    // Clears the reconciliation date of the savings account just appended, so the set has both a
    // filled and an empty date.
    dm.konten.Bearbeiten(dm.konten.Anzahl() - 1).daten.abgleichdatum = 0;
    const auto auto_ = konto(kArtAusgabeRubrik, 0, "Auto", "AUTO");
    const auto benzin = konto(kArtAusgabeRubrik, auto_, "Benzin", "BENZ");
    const auto gehalt = konto(kArtEinnahmeRubrik, 0, "Gehalt", "GEH");

    TKStelleObject ks{NeueKostenstelle()};
    ks.daten.nr = *dm.NeueKostenstellenNr();
    ks.daten.name = "Fahrzeug";
    ks.daten.abkuerzung = "KFZ";
    dm.kostenstellen.Anfuegen(ks);

    auto buchung = [&](TDatum d, std::int32_t typ, std::int32_t k1, std::int32_t k2, const char* betrag,
                       const char* text) {
        BuchungEintragen(dm, *dm.NeueBuchungsNr(), d, typ, k1, k2, betrag, text);
    };
    // Numbers come in order, so indices 0, 1 and 2 below are fuel, salary and transfer.
    buchung(*DatumAusTagen(3, 1, 2026), kAusgabe, giro, benzin, "45,9", "Tanken Ärger über Preise");
    buchung(*DatumAusTagen(28, 1, 2026), kEinnahme, giro, gehalt, "2850", "Gehalt Januar");
    buchung(*DatumAusTagen(29, 1, 2026), kUmbuchung, giro, spar, "500", "Sparrate");
    // Fuel gets a cost centre, a 19 % VAT rate and a net amount below gross; the salary is
    // cancelled and carries a remark with special characters.
    dm.buchungen.Bearbeiten(0).daten.kstelle = ks.daten.nr;
    dm.buchungen.Bearbeiten(0).daten.mwstsatz = 19.0;
    dm.buchungen.Bearbeiten(0).daten.netto = "38,57";
    dm.buchungen.Bearbeiten(1).daten.storniert = true;
    dm.buchungen.Bearbeiten(1).daten.bemerkung = "€ und „Anführung“";

    TBuchungObject v{NeueVorlage()};
    v.daten.nr = *dm.NeueVorlagenNr();
    v.daten.name = "Tanken";
    v.daten.konto1 = giro;
    v.daten.konto2 = benzin;
    v.daten.zeitraumart = 7;
    dm.vorlagen.Anfuegen(v);

    TBuchungObject r{NeueRgmBuchung()};
    r.daten.nr = *dm.NeueRgmNr();
    r.daten.name = "Gehalt";
    r.daten.kennung = *dm.NeueRgmKennung();
    r.daten.intervall = 5;
    // Ticks January and July (indices 0 and 6); naechstfaellig is stored as text.
    r.daten.monate[0] = r.daten.monate[6] = true;
    r.daten.naechstfaellig = "01.07.2026";
    dm.rgmbuchungen.Anfuegen(r);

    TBuchungObject t{NeueTerminbuchung()};
    t.daten.nr = *dm.NeueTerminNr();
    t.daten.datum = *DatumAusTagen(1, 3, 2027);
    dm.terminbuchungen.Anfuegen(t);

    TBuchungObject f{NeuerFilter()};
    f.daten.nr = *dm.NeueFilterNr();
    f.daten.name = "Auto";
    f.daten.auswahlliste.eintraege() = {std::to_string(benzin), std::to_string(auto_)};
    dm.filter.Anfuegen(f);

    // Slot 3 of the print and user settings gets non-default values.
    dm.druckeinstellungen.Bearbeiten(3).daten.schriftstil = {true, false, true, false};
    dm.nutzereinstellungen.Bearbeiten(3).daten.option5 = true;
    dm.nutzereinstellungen.Bearbeiten(3).daten.wert = 2.5;
}

} // namespace kontorix::test

#pragma once
// The records of a data file, their element classes and their initialisers.
// Field order is the order of the values in the file; `felder` visits them in that order so that
// reading and writing share one description of each record.

#include "basis/datum.h"
#include "basis/ktext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kontorix {

inline constexpr std::int32_t kAktuelleVersion = 511;
inline constexpr const char* kProgrammkennung = "ZKX V 5.9";
inline constexpr int kEinstellungsIndizes = 25;        // print and view settings of a new file
inline constexpr int kEinstellungsIndizesGeladen = 26; // after loading a file

// Booking kinds (`typ`).
inline constexpr std::int32_t kEinnahme = 0;
inline constexpr std::int32_t kAusgabe = 1;
inline constexpr std::int32_t kUmbuchung = 2;

// Account and category kinds (`art`).
inline constexpr std::int32_t kArtEinnahmeRubrik = 1;
inline constexpr std::int32_t kArtAusgabeRubrik = 2;
inline constexpr std::int32_t kArtBestandskonto = 3;
inline constexpr std::int32_t kArtSparkonto = 4;

// Bases of the counting lists.
inline constexpr std::int32_t kBasisBuchungen = 0;
inline constexpr std::int32_t kBasisVorlagen = 10000;
inline constexpr std::int32_t kBasisRgm = 11000;
inline constexpr std::int32_t kBasisFilter = 12000;
inline constexpr std::int32_t kBasisTermin = 13000;

/// A string list that may be absent (only filters own one). Copies are deep.
class Textliste {
public:
    Textliste() = default;
    Textliste(const Textliste& o)
        : liste_(o.liste_ ? std::make_unique<std::vector<std::string>>(*o.liste_) : nullptr) {}
    Textliste(Textliste&&) noexcept = default;
    Textliste& operator=(const Textliste& o) {
        if (this != &o) liste_ = o.liste_ ? std::make_unique<std::vector<std::string>>(*o.liste_) : nullptr;
        return *this;
    }
    Textliste& operator=(Textliste&&) noexcept = default;
    ~Textliste() = default;

    [[nodiscard]] bool vorhanden() const noexcept { return liste_ != nullptr; }
    void anlegen() {
        if (!liste_) liste_ = std::make_unique<std::vector<std::string>>();
    }
    void entfernen() noexcept { liste_.reset(); }
    /// Entries; an absent list reads as empty.
    [[nodiscard]] const std::vector<std::string>& eintraege() const;
    std::vector<std::string>& eintraege() {
        anlegen();
        return *liste_;
    }
    friend bool operator==(const Textliste& a, const Textliste& b) {
        return a.vorhanden() == b.vorhanden() && a.eintraege() == b.eintraege();
    }

private:
    std::unique_ptr<std::vector<std::string>> liste_;
};

struct versionstyp {
    std::int32_t versionsnr = kAktuelleVersion;
    std::string programmkennung = kProgrammkennung;
    std::string vorlagentext;
    std::string reserve1;
    bool reserveflag = false;
    std::string reserve2;
    std::int32_t reservezahl = -1;
    double reservewert = 0;

    template <class V> void felder(V& v) {
        v.ganz(versionsnr);
        v.text(programmkennung);
        v.text(vorlagentext);
        v.text(reserve1);
        v.wahr(reserveflag);
        v.text(reserve2);
        v.ganz(reservezahl);
        v.gleit(reservewert);
    }
    bool operator==(const versionstyp&) const = default;
};

struct stammdatentyp {
    std::int32_t stammnr = 0;
    std::int32_t stammversion = kAktuelleVersion;
    std::string bezeichnung;
    std::string abkuerzung;            // ShortString[10]
    std::string dateikennwort;         // ShortString[8], stored as a salted hash
    std::string schreibschutzkennwort; // ShortString[8], stored as a salted hash
    double eurokurs = 1.0;
    std::string waehrung = "EUR";
    std::int32_t waehrungsmodus = 3;
    std::int32_t dezimalstellen = 2;
    std::int32_t ausgabevorzeichen = -1;
    bool mwstaktiv = false;
    std::string einnahmenname = "Einnahmen";
    std::string ausgabenname = "Ausgaben";
    std::int32_t mwstkonto = 0;
    std::int32_t vorsteuerkonto = 0;
    std::string kopfzeile1;
    std::string kopfzeile2;
    std::string kopfzeile3;
    bool loeschenerlaubt = true;
    bool rgmfaelligkeitsdatum = true;
    bool wochenendverschieben = true;
    bool terminfaelligkeitsdatum = true;
    std::int32_t stammzahl1 = 28;
    std::int32_t stammzahl2 = 28;
    bool belegnrautomatisch = false;
    std::string praefixeinnahmen = "AR-";
    std::string praefixausgaben = "ER-";
    bool kstellebrutto = false;
    std::string reserve1;
    std::string reserve2;
    std::string reserve3;
    std::int32_t reservezahl = -1;
    double reservewert = 0;
    bool belegnrgemeinsam = false;

    template <class V> void felder(V& v) {
        v.ganz(stammnr);
        v.ganz(stammversion);
        v.text(bezeichnung);
        v.kurztext(abkuerzung, 10);
        v.kurztext(dateikennwort, 8);
        v.kurztext(schreibschutzkennwort, 8);
        v.gleit(eurokurs);
        v.text(waehrung);
        v.ganz(waehrungsmodus);
        v.ganz(dezimalstellen);
        v.ganz(ausgabevorzeichen);
        v.wahr(mwstaktiv);
        v.text(einnahmenname);
        v.text(ausgabenname);
        v.ganz(mwstkonto);
        v.ganz(vorsteuerkonto);
        v.text(kopfzeile1);
        v.text(kopfzeile2);
        v.text(kopfzeile3);
        v.wahr(loeschenerlaubt);
        v.wahr(rgmfaelligkeitsdatum);
        v.wahr(wochenendverschieben);
        v.wahr(terminfaelligkeitsdatum);
        v.ganz(stammzahl1);
        v.ganz(stammzahl2);
        v.wahr(belegnrautomatisch);
        v.text(praefixeinnahmen);
        v.text(praefixausgaben);
        v.wahr(kstellebrutto);
        v.text(reserve1);
        v.text(reserve2);
        v.text(reserve3);
        v.ganz(reservezahl);
        v.gleit(reservewert);
        v.wahr(belegnrgemeinsam);
    }
    bool operator==(const stammdatentyp&) const = default;
};

struct kontotyp {
    std::int32_t nr = 0;
    std::int32_t art = 0;
    std::int32_t obernr = 0;
    double kontostand = 0;
    double anfangsstand = 0;
    std::string name;
    std::string abkuerzung; // ShortString[10]
    std::string blz;        // ShortString[8]
    std::string kontonr;
    std::string institut;
    std::string inhaber;
    bool systemkonto = false;
    bool ueberschussinaktiv = false;
    TDatum abgleichdatum = 0; // 0 = never reconciled; written as "0"
    std::string standardmwst;
    std::string reserve1;
    std::string reserve2;
    std::int32_t reservezahl = 0;
    double reservewert = 0;
    bool reserveflag = false;

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.ganz(art);
        v.ganz(obernr);
        v.gleit(kontostand);
        v.gleit(anfangsstand);
        v.text(name);
        v.kurztext(abkuerzung, 10);
        v.kurztext(blz, 8);
        v.text(kontonr);
        v.text(institut);
        v.text(inhaber);
        v.wahr(systemkonto);
        v.wahr(ueberschussinaktiv);
        v.abgleichdatum(abgleichdatum);
        v.text(standardmwst);
        v.text(reserve1);
        v.text(reserve2);
        v.ganz(reservezahl);
        v.gleit(reservewert);
        v.wahr(reserveflag);
    }
    bool operator==(const kontotyp&) const = default;
};

/// Evaluation scratch data of an account; only the two free values are stored.
struct analysetyp {
    std::int32_t kontonr = 0;
    double analysewert1 = 0; // free income
    double analysewert2 = 0; // free expense
    bool operator==(const analysetyp&) const = default;
};

struct buchungstyp {
    std::int32_t nr = 0;
    std::int32_t nrvon = 0;
    std::int32_t nrbis = 0;
    KText name;
    std::int32_t zusatzzahl = 0;
    TDatum datum = 0;
    TDatum endedatum = 0;
    std::int32_t typ = kEinnahme;
    std::array<bool, 12> monate{};
    std::int32_t intervall = 0;
    KText kennung;
    KText bemerkung;
    KText belegnr;
    KText belegnrbis;
    KText brutto = "0"; // ShortString[20]
    KText netto = "0";  // ShortString[20]
    double mwstsatz = 0;
    KText betragbis = "999999999,99"; // ShortString[20]
    bool eingabeart1 = true;
    bool eingabeart2 = false;
    bool storniert = false;
    bool unbegrenzt = true;
    bool reserveflag = false;
    std::int32_t konto1 = 0;
    std::int32_t konto2 = 0;
    KText buchungstext;
    std::int32_t zusatznr = 0;
    std::int32_t kstelle = 0;
    std::int32_t zeitraumart = 0;
    std::int32_t kontenauswahl = 0;
    std::int32_t rubrikenauswahl = 0;
    std::int32_t stornoauswahl = 0;
    std::int32_t zusatzzahl2 = 0;
    KText betrag5 = "0,00000";
    KText zusatztext;
    KText naechstfaellig;
    std::int32_t reservezahl1 = 0;
    std::int32_t reservezahl2 = 0;
    double reservewert = 0;
    Textliste auswahlliste; // filters only

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.ganz(nrvon);
        v.ganz(nrbis);
        v.text(name);
        v.ganz(zusatzzahl);
        v.datum(datum);
        v.datum(endedatum);
        v.ganz(typ);
        for (bool& m : monate)
            v.wahr(m);
        v.ganz(intervall);
        v.text(kennung);
        v.text(bemerkung);
        v.text(belegnr);
        v.text(belegnrbis);
        v.kurztext(brutto, 20);
        v.kurztext(netto, 20);
        v.gleit(mwstsatz);
        v.kurztext(betragbis, 20);
        v.wahr(eingabeart1);
        v.wahr(eingabeart2);
        v.ganz(konto1);
        v.ganz(konto2);
        v.text(buchungstext);
        v.wahr(storniert);
        v.ganz(zusatznr);
        v.ganz(kstelle);
        v.wahr(unbegrenzt);
        v.ganz(zeitraumart);
        v.ganz(kontenauswahl);
        v.ganz(rubrikenauswahl);
        v.ganz(stornoauswahl);
        v.ganz(zusatzzahl2);
        v.text(betrag5);
        v.text(zusatztext);
        v.text(naechstfaellig);
        v.ganz(reservezahl1);
        v.ganz(reservezahl2);
        v.gleit(reservewert);
        v.wahr(reserveflag);
        v.liste(auswahlliste);
    }
    bool operator==(const buchungstyp&) const = default;
};

struct mwsttyp {
    std::int32_t nr = 0;
    std::int32_t art = 0;
    std::int32_t zusatz = 0;
    std::string bezeichnung;
    std::string satz; // ShortString[6]
    bool aktiv = true;
    std::string reserve1, reserve2, reserve3;
    std::int32_t reservezahl = 0;
    double reservewert = 0;
    bool reserveflag = false;

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.ganz(art);
        v.ganz(zusatz);
        v.text(bezeichnung);
        v.kurztext(satz, 6);
        v.wahr(aktiv);
        v.text(reserve1);
        v.text(reserve2);
        v.text(reserve3);
        v.ganz(reservezahl);
        v.gleit(reservewert);
        v.wahr(reserveflag);
    }
    bool operator==(const mwsttyp&) const = default;
};

struct kstelletyp {
    std::int32_t nr = 0;
    std::int32_t art = 0;
    std::int32_t zusatz = 0;
    std::string name;
    std::string abkuerzung; // ShortString[10]
    bool automatisch = false;
    bool aktiv = true;
    double wert = 0;
    std::string reserve1, reserve2, reserve3;
    std::int32_t reservezahl = 0;
    double reservewert = 0;
    bool reserveflag = false;

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.ganz(art);
        v.ganz(zusatz);
        v.text(name);
        v.kurztext(abkuerzung, 10);
        v.wahr(automatisch);
        v.wahr(aktiv);
        v.gleit(wert);
        v.text(reserve1);
        v.text(reserve2);
        v.text(reserve3);
        v.ganz(reservezahl);
        v.gleit(reservewert);
        v.wahr(reserveflag);
    }
    bool operator==(const kstelletyp&) const = default;
};

struct tbstyp {
    std::int32_t nr = 0;
    std::int32_t art = 0;
    std::int32_t zusatz = 0;
    std::string text;
    std::string kuerzel; // ShortString[10]
    bool system = false;
    bool aktiv = true;
    std::string reserve1, reserve2, reserve3;
    std::int32_t reservezahl = 0;
    double reservewert = 0;
    bool reserveflag = false;

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.ganz(art);
        v.ganz(zusatz);
        v.text(text);
        v.kurztext(kuerzel, 10);
        v.wahr(system);
        v.wahr(aktiv);
        v.text(reserve1);
        v.text(reserve2);
        v.text(reserve3);
        v.ganz(reservezahl);
        v.gleit(reservewert);
        v.wahr(reserveflag);
    }
    bool operator==(const tbstyp&) const = default;
};

struct notiztyp {
    std::int32_t nr = 0;
    std::int32_t art = 0;
    std::int32_t zusatz1 = 0;
    std::int32_t zusatz2 = 0;
    std::string titel;
    std::string text;
    bool flag = false;
    TDatum datum = 0;
    TDatum datum2 = 0;
    std::string reserve1, reserve2, reserve3;
    std::int32_t reservezahl = 0;
    double reservewert = 0;
    bool reserveflag = false;

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.ganz(art);
        v.ganz(zusatz1);
        v.ganz(zusatz2);
        v.text(titel);
        v.text(text);
        v.wahr(flag);
        v.datum(datum);
        v.datum(datum2);
        v.text(reserve1);
        v.text(reserve2);
        v.text(reserve3);
        v.ganz(reservezahl);
        v.gleit(reservewert);
        v.wahr(reserveflag);
    }
    bool operator==(const notiztyp&) const = default;
};

struct druckereinstellungtyp {
    std::int32_t nr = 0;
    std::string schriftart = "Arial";
    std::int32_t schriftgroesse = 10;
    std::int32_t zusatz = 0;           // font colour
    std::array<bool, 4> schriftstil{}; // bold, italic, underline, strike-out
    std::int32_t randoben = 10;
    std::int32_t randunten = 10;
    std::int32_t randlinks = 15;
    std::int32_t randrechts = 10;
    std::int32_t einstellung1 = 0; // 0 portrait, 1 landscape
    std::int32_t einstellung2 = 1; // copies
    std::array<bool, 7> option{true, true, true, true, true, false, false};
    std::string reserve1;          // left footer text
    std::string reserve2;          // right footer text
    std::int32_t reservezahl1 = 0; // left footer code
    std::int32_t reservezahl2 = 0; // right footer code
    double reservewert = 0;
    bool reserveflag1 = false;
    bool reserveflag2 = false; // show the print dialog before printing

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.text(schriftart);
        v.ganz(schriftgroesse);
        v.ganz(zusatz);
        for (bool& s : schriftstil)
            v.wahr(s);
        v.ganz(randoben);
        v.ganz(randunten);
        v.ganz(randlinks);
        v.ganz(randrechts);
        v.ganz(einstellung1);
        v.ganz(einstellung2);
        for (bool& o : option)
            v.wahr(o);
        v.text(reserve1);
        v.text(reserve2);
        v.ganz(reservezahl1);
        v.ganz(reservezahl2);
        v.gleit(reservewert);
        v.wahr(reserveflag1);
        v.wahr(reserveflag2);
    }
    bool operator==(const druckereinstellungtyp&) const = default;
};

struct nutzereinstellungentyp {
    std::int32_t nr = 0;
    std::int32_t auswahl1 = -1;
    std::int32_t auswahl2 = -1;
    std::string auswahltext;
    std::int32_t wert1 = 0;
    std::int32_t wert2 = 0;
    std::int32_t wert3 = 0;
    std::int32_t wert4 = 0;
    bool option1 = true;
    bool option2 = true;
    bool option3 = false;
    bool option4 = false;
    bool option5 = false; // last in the file
    bool option6 = true;
    std::array<std::int32_t, 4> zahl{};
    std::string textfeld1;
    std::string textfeld2;
    std::int32_t zahl5 = -1;
    std::int32_t zahl6 = -1;
    double wert = -1.0;

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.ganz(auswahl1);
        v.ganz(auswahl2);
        v.text(auswahltext);
        v.ganz(wert1);
        v.ganz(wert2);
        v.ganz(wert3);
        v.ganz(wert4);
        v.wahr(option1);
        v.wahr(option2);
        v.wahr(option3);
        v.wahr(option4);
        v.wahr(option6);
        for (std::int32_t& z : zahl)
            v.ganz(z);
        v.text(textfeld1);
        v.text(textfeld2);
        v.ganz(zahl5);
        v.ganz(zahl6);
        v.gleit(wert);
        v.wahr(option5);
    }
    bool operator==(const nutzereinstellungentyp&) const = default;
};

/// A selectable period ("Gesamter Zeitraum", a year, a quarter or a month); never stored.
/// The plan of one income or expense category (a main category: of its group) for one year. The
/// format has no place for it: budgets travel in the file's extension block. Amounts are texts as in
/// the bookings, with two decimals.
struct budgettyp {
    std::int32_t nr = 0;
    std::int32_t jahr = 0;
    std::int32_t rubrik = 0;
    std::int32_t art = 0; // how it was entered: 0 the same every month, 1 one per month, 2 a yearly amount
    std::string betrag;   // the amount entered for kinds 0 and 2 (the month's or the year's)
    std::array<std::string, 12> monate; // what each month plans; kind 2 spreads the year exactly

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.ganz(jahr);
        v.ganz(rubrik);
        v.ganz(art);
        v.text(betrag);
        for (auto& m : monate)
            v.text(m);
    }
    bool operator==(const budgettyp&) const = default;
};

struct MonatsDatenTyp {
    std::int32_t index = 0;
    std::string bezeichnung;
    std::int32_t ebene = 0;
    std::int32_t erstermonat = 0;
    std::int32_t letztermonat = 0;
    std::int32_t jahr = 0;
    bool flag = true;
    bool operator==(const MonatsDatenTyp&) const = default;
};

/// An assignment rule of the bank statement import. The data file's format has no place for it: the
/// rules travel in the file's extension block. Amounts are texts as in the bookings ("12,50"); an
/// empty bound is open.
struct zuordnungsregeltyp {
    std::int32_t nr = 0;
    std::string name;
    std::string muster;        // plain words (all must occur), or a regular expression
    bool regulaer = false;     // `muster` is a regular expression
    std::int32_t suchfeld = 0; // 0 counterparty or purpose, 1 counterparty only, 2 purpose only
    std::string iban;          // the counterparty's IBAN; empty: any
    std::string betragvon;     // bounds of the line's amount without its sign
    std::string betragbis;
    std::int32_t vorzeichen = 0; // 0 either, 1 credits only, -1 debits only
    std::int32_t rubrik = 0;     // category (or account, for a transfer)
    std::string buchungstext;    // replaces the counterparty as booking text when set
    std::string bemerkung;       // replaces the purpose as remark when set
    std::int32_t kstelle = 0;    // cost centre, 0 none
    bool aktiv = true;

    template <class V> void felder(V& v) {
        v.ganz(nr);
        v.text(name);
        v.text(muster);
        v.wahr(regulaer);
        v.ganz(suchfeld);
        v.text(iban);
        v.text(betragvon);
        v.text(betragbis);
        v.ganz(vorzeichen);
        v.ganz(rubrik);
        v.text(buchungstext);
        v.text(bemerkung);
        v.ganz(kstelle);
        v.wahr(aktiv);
    }
    bool operator==(const zuordnungsregeltyp&) const = default;
};

// Element classes: each holds exactly one record.
struct TKontoObject {
    kontotyp daten;
    analysetyp analyse;
    template <class V> void felder(V& v) {
        daten.felder(v);
        v.gleit(analyse.analysewert1);
        v.gleit(analyse.analysewert2);
    }
    [[nodiscard]] std::int32_t nr() const { return daten.nr; }
    bool operator==(const TKontoObject&) const = default;
};

#define KONTORIX_ELEMENT(Klasse, Typ)                                                                        \
    struct Klasse {                                                                                          \
        Typ daten;                                                                                           \
        template <class V> void felder(V& v) { daten.felder(v); }                                            \
        [[nodiscard]] std::int32_t nr() const { return daten.nr; }                                           \
        bool operator==(const Klasse&) const = default;                                                      \
    }
KONTORIX_ELEMENT(TBuchungObject, buchungstyp);
KONTORIX_ELEMENT(TBudgetObject, budgettyp);
KONTORIX_ELEMENT(TMWSTObject, mwsttyp);
KONTORIX_ELEMENT(TKStelleObject, kstelletyp);
KONTORIX_ELEMENT(TTBSObject, tbstyp);
KONTORIX_ELEMENT(TNotizObject, notiztyp);
KONTORIX_ELEMENT(TDruckObject, druckereinstellungtyp);
KONTORIX_ELEMENT(TNutzerObject, nutzereinstellungentyp);
KONTORIX_ELEMENT(TRegelObject, zuordnungsregeltyp);
#undef KONTORIX_ELEMENT

struct TMonatsObject {
    MonatsDatenTyp daten;
    [[nodiscard]] std::int32_t nr() const { return daten.index; }
    bool operator==(const TMonatsObject&) const = default;
};

// Record initialisers: one per kind of new entry. Numbers are given by the store.
buchungstyp NeueBuchung();
buchungstyp NeueVorlage();
buchungstyp NeueTerminbuchung();
buchungstyp NeueRgmBuchung(); // the store draws its `kennung`
buchungstyp NeuerFilter();    // owns an empty `auswahlliste`
kontotyp NeuesKonto();        // abgleichdatum = yesterday
tbstyp NeuerTextbaustein();
kstelletyp NeueKostenstelle();
mwsttyp NeuerMwstSatz();
notiztyp NeueNotiz();
druckereinstellungtyp StandardDruckeinstellung(int index);
nutzereinstellungentyp StandardNutzereinstellung(int index);

} // namespace kontorix

/*
 * Converts a data file of the old layout into the store, reading every value strictly in file
 * order through a Leser. AltdateiLesen hands the bytes to inhaltLesen, which reads a header record
 * (Konto4), takes the version code from its third integer and then walks fixed sections: print
 * settings, accounts, text blocks, one single booking, four booking lists and, depending on the
 * version, further sections. The version code decides whether records carry six trailing fields,
 * so every optional read must stay in step with it or all later values shift. Unused old fields
 * are still read into locals so that the position moves on.
 */
#include "altdateien.h"

#include "basis/textcodec.h"
#include "data/kennwort.h"
#include "data/wertstrom.h"

#include <algorithm>

namespace kontorix {
namespace {

/// `konto4typ`: the header, accounts and text blocks share it. Fields 20 to 25 exist from 411 on.
struct Konto4 {
    std::int32_t i1 = 0, i2 = 0, i3 = 0;
    double f4 = 0, f5 = 0;
    std::string s6, s7, s8, s9, s10, s11, s12;
    bool b13 = false, b14 = false;
    std::string s15;
    std::int32_t i16 = 0;
    std::string s17, s18;
    std::int32_t i19 = 0;
    std::int32_t i20 = 0;
    std::string s21;
    std::int32_t i22 = 0, i23 = 0;
    double f24 = 0;
    bool b25 = false;

    /// `mit411`: nothing = decide by the record's own version code (the header).
    void lesen(Leser& l, std::optional<bool> mit411, std::int32_t vorgabe20, std::int32_t vorgabe22) {
        l.ganz(i1);
        l.ganz(i2);
        l.ganz(i3);
        l.gleit(f4);
        l.gleit(f5);
        l.text(s6);
        l.kurztext(s7, 10);
        l.kurztext(s8, 8);
        l.kurztext(s9, 8);
        l.text(s10);
        l.text(s11);
        l.text(s12);
        l.wahr(b13);
        l.wahr(b14);
        l.text(s15);
        l.ganz(i16);
        l.text(s17);
        l.text(s18);
        l.ganz(i19);
        // These are set first so that a record without the 411 fields still has values here: the
        // header passes -1 and 4, and the other records pass 0 and 0.
        i20 = vorgabe20;
        i22 = vorgabe22;
        // An empty mit411 lets the record decide by its own i3. The header uses this, and later
        // records get its answer as a plain true or false.
        if (mit411.value_or(i3 == kAltVersion411)) {
            l.ganz(i20);
            l.text(s21);
            l.ganz(i22);
            l.ganz(i23);
            l.gleit(f24);
            l.wahr(b25);
        }
    }
};

// Any other code, say 300, becomes 220, so such a file reads none of the version-dependent
// sections.
std::int32_t versionscode(std::int32_t wert) {
    return wert == kAltVersion221 || wert == kAltVersion222 || wert == kAltVersion411 ? wert : kAltVersion220;
}

// An empty old password stays empty. Any other is unshifted and stored again through
// KennwortVerschluesseln, using the store's random generator.
std::string kennwortUebernehmen(Datenspeicher& dm, const std::string& alt) {
    if (alt.empty()) return {};
    return KennwortVerschluesseln(AltKennwortEntschluesseln(alt), dm.zufall);
}

void druckLesen(Leser& l, bool mit411, druckereinstellungtyp& d) {
    l.text(d.schriftart);
    l.ganz(d.schriftgroesse);
    l.ganz(d.zusatz);
    for (bool& s : d.schriftstil)
        l.wahr(s);
    l.ganz(d.randoben);
    l.ganz(d.randunten);
    l.ganz(d.randlinks);
    l.ganz(d.randrechts);
    l.ganz(d.einstellung2);
    l.ganz(d.einstellung1);
    // The second old option has no field in the new record; it is read here only to keep the later
    // reads in line.
    bool verworfen = false;
    // the old order of the options
    for (bool* o : {&d.option[0], &verworfen, &d.option[3], &d.option[1], &d.option[2], &d.option[4],
                    &d.option[5], &d.option[6]})
        l.wahr(*o);
    if (mit411) {
        std::string s;
        std::int32_t i = 0;
        double f = 0;
        l.text(s);
        l.text(s);
        l.ganz(i);
        l.ganz(i);
        l.gleit(f);
        l.wahr(d.reserveflag2);
    }
}

// Counts of 1, 2, 3, 6 and 12 months become codes 0 to 4, and 0 (free months) becomes 5. Any other
// count, for example 4, becomes 0.
std::int32_t intervallUebernehmen(std::int32_t monate) {
    switch (monate) {
    case 0:
        return 5; // free months
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 6:
        return 3;
    case 12:
        return 4;
    default:
        return 0;
    }
}

/// `buchungs4typ` over a record that was initialised for its list.
void buchungLesen(Leser& l, bool mit411, buchungstyp& b, bool nrBehalten) {
    // The number is always read to keep the position; with nrBehalten, the number the list's
    // initialiser gave stays.
    std::int32_t nr = 0;
    l.ganz(nr);
    if (!nrBehalten) b.nr = nr;
    l.ganz(b.nrvon);
    l.ganz(b.nrbis);
    l.text(b.name);
    l.ganz(b.zusatzzahl);
    l.abgleichdatum(b.datum); // "0" or d.m.y with two-digit years
    l.abgleichdatum(b.endedatum);
    l.ganz(b.typ);
    for (bool& m : b.monate)
        l.wahr(m);
    std::int32_t intervall = 0;
    l.ganz(intervall);
    b.intervall = intervallUebernehmen(intervall);
    l.text(b.kennung);
    l.text(b.bemerkung);
    Textliste verwerfen;
    // A record without a list of its own reads the old list into a throw-away one, so the values
    // are consumed either way.
    l.liste(b.auswahlliste.vorhanden() ? b.auswahlliste : verwerfen);
    l.text(b.belegnr);
    l.text(b.belegnrbis);
    l.kurztext(b.brutto, 20);
    b.netto = b.brutto;
    l.kurztext(b.betragbis, 20);
    if (b.betragbis == "999999,99") b.betragbis = "999999999,99";
    l.ganz(b.konto1);
    l.ganz(b.konto2);
    l.text(b.buchungstext);
    l.wahr(b.storniert);
    l.ganz(b.zeitraumart);
    l.ganz(b.kontenauswahl);
    l.ganz(b.rubrikenauswahl);
    l.ganz(b.stornoauswahl);
    l.text(b.betrag5);
    if (b.betrag5.empty()) b.betrag5 = b.brutto;
    l.ganz(b.zusatzzahl2);
    if (mit411) {
        std::string s;
        std::int32_t i = 0;
        double f = 0;
        bool w = false;
        l.text(s);
        l.text(s);
        l.ganz(i);
        l.ganz(i);
        l.gleit(f);
        l.wahr(w);
    }
    // These are set after all reads, so every converted booking gets these values whatever the
    // initialiser put there.
    b.kstelle = 0;
    b.unbegrenzt = true;
}

// Each record starts from neu(), so list-specific defaults such as a fresh number exist before
// buchungLesen overwrites the fields it reads.
template <class Neu>
void buchungsabschnitt(Leser& l, bool mit411, Liste<TBuchungObject>& liste, Neu neu,
                       bool nrBehalten = false) {
    const std::int32_t n = l.anzahl();
    for (std::int32_t i = 0; i < n; ++i) {
        TBuchungObject b{neu()};
        buchungLesen(l, mit411, b.daten, nrBehalten);
        liste.Anfuegen(std::move(b));
    }
}

void inhaltLesen(Datenspeicher& dm, Leser& l) {
    l.anzahl(); // a leading value of no meaning
    Konto4 kopf;
    kopf.lesen(l, std::nullopt, -1, 4);
    const std::int32_t code = versionscode(kopf.i3);
    const bool mit411 = code == kAltVersion411;

    stammdatentyp& s = dm.stammdaten;
    s.stammnr = kopf.i1;
    s.stammversion = code;
    s.eurokurs = kopf.f5;
    s.bezeichnung = kopf.s6;
    s.abkuerzung = kopf.s7;
    s.dateikennwort = kennwortUebernehmen(dm, kopf.s8);
    s.schreibschutzkennwort = kennwortUebernehmen(dm, kopf.s9);
    s.kopfzeile1 = kopf.s10;
    s.kopfzeile2 = kopf.s11;
    s.kopfzeile3 = kopf.s12;
    s.loeschenerlaubt = kopf.b13;
    s.rgmfaelligkeitsdatum = kopf.b14;
    s.waehrung = kopf.s15;
    if (kopf.i19 == 2) s.waehrung = "EUR";
    s.ausgabevorzeichen = kopf.i20;
    // A stored 0 counts as 4, so 0 and the pre-411 default of 4 both give 2 decimal places; a
    // stored 6 gives 4.
    s.dezimalstellen = (kopf.i22 == 0 ? 4 : kopf.i22) - 2;
    s.terminfaelligkeitsdatum = kopf.b25;
    s.waehrungsmodus = 3;
    s.mwstaktiv = false;
    s.einnahmenname = "Einnahmen";
    s.ausgabenname = "Ausgaben";

    // Print settings: the last old record stands for every window.
    {
        // Only the last record is kept; with a count of 0, the store's own print settings stay as
        // they are.
        const std::int32_t n = l.anzahl();
        std::optional<druckereinstellungtyp> letzte;
        for (std::int32_t i = 0; i < n; ++i) {
            druckereinstellungtyp d;
            druckLesen(l, mit411, d);
            letzte = std::move(d);
        }
        if (letzte)
            dm.druckeinstellungen.AlleBearbeiten([&](TDruckObject& d) {
                // Each window keeps its own number.
                const std::int32_t nr = d.daten.nr;
                d.daten = *letzte;
                d.daten.nr = nr;
            });
    }

    for (std::int32_t i = 0, n = l.anzahl(); i < n; ++i) {
        Konto4 k;
        k.lesen(l, mit411, 0, 0);
        // s9 and the fields from b13 on are read but not carried over.
        TKontoObject o{NeuesKonto(), {}};
        kontotyp& d = o.daten;
        d.nr = k.i1;
        d.art = k.i2;
        d.obernr = k.i3;
        d.kontostand = k.f4;
        d.anfangsstand = k.f5;
        d.name = k.s6;
        d.abkuerzung = k.s7;
        d.blz = k.s8;
        d.kontonr = k.s10;
        d.institut = k.s11;
        d.inhaber = k.s12;
        d.systemkonto = false;
        d.ueberschussinaktiv = false;
        o.analyse.kontonr = d.nr;
        dm.konten.Anfuegen(std::move(o));
    }

    for (std::int32_t i = 0, n = l.anzahl(); i < n; ++i) {
        Konto4 k;
        k.lesen(l, mit411, 0, 0);
        // A block counts as built in when both s7 and s10 match one pair of the store's list; such
        // blocks are skipped.
        const bool eingebaut =
            std::any_of(std::begin(Datenspeicher::kEingebauteTextbausteine),
                        std::end(Datenspeicher::kEingebauteTextbausteine),
                        [&](const auto& e) { return k.s7 == e.first && k.s10 == e.second; });
        if (eingebaut) continue; // the new store has it already
        TTBSObject t{NeuerTextbaustein()};
        t.daten.nr = dm.NeueTextbausteinNr().value_or(0);
        t.daten.art = 5;
        t.daten.aktiv = true;
        t.daten.system = false;
        t.daten.text = k.s10;
        // A code without a leading '#' gets one, so "ABC" goes to ersteZeichen as "#ABC" with the
        // limit 10.
        t.daten.kuerzel = k.s7.starts_with('#') ? k.s7 : std::string(ersteZeichen("#" + k.s7, 10));
        dm.textbausteine.Anfuegen(std::move(t));
    }

    {
        // This record is read and dropped, because skipping it would shift every list after it.
        buchungstyp einzeln;
        buchungLesen(l, mit411, einzeln, false);
    }
    buchungsabschnitt(l, mit411, dm.buchungen, [] { return NeueBuchung(); });
    buchungsabschnitt(l, mit411, dm.rgmbuchungen,
                      [&dm] { return dm.RgmBuchungInitialisieren().value_or(NeueRgmBuchung()); });
    buchungsabschnitt(
        l, mit411, dm.vorlagen,
        [&dm] {
            // nrBehalten is true, so the number drawn here stays and the file's number is ignored;
            // if none is left, it is 0.
            buchungstyp v = NeueVorlage();
            v.nr = dm.NeueVorlagenNr().value_or(0);
            return v;
        },
        true);
    buchungsabschnitt(l, mit411, dm.filter, [] { return NeuerFilter(); });

    // Files from 221 on, 411 included, hold a section this import does not use; its records are
    // read field by field only to reach the next section.
    if (code >= kAltVersion221) {
        for (std::int32_t i = 0, n = l.anzahl(); i < n; ++i) {
            std::int32_t g = 0;
            std::string t;
            bool w = false;
            double f = 0;
            l.ganz(g);
            l.ganz(g);
            l.text(t);
            for (int k = 0; k < 3; ++k)
                l.ganz(g);
            for (int k = 0; k < 4; ++k)
                l.wahr(w);
            l.ganz(g);
            l.ganz(g);
            if (mit411) {
                l.text(t);
                l.text(t);
                l.ganz(g);
                l.ganz(g);
                l.gleit(f);
                l.wahr(w);
            }
        }
    }
    if (code >= kAltVersion222) {
        for (std::int32_t i = 0, n = l.anzahl(); i < n; ++i) {
            std::int32_t g = 0;
            double f = 0;
            std::string t;
            l.ganz(g);
            l.gleit(f);
            l.gleit(f);
            l.text(t);
            l.ganz(g);
            l.gleit(f);
        }
    }
    // Only 411 files carry scheduled bookings, and they are followed by a count that is read and
    // not used.
    if (mit411) {
        buchungsabschnitt(l, mit411, dm.terminbuchungen, [] { return NeueTerminbuchung(); });
        l.anzahl();
    }
}

} // namespace

// This works on Windows-1252 bytes so that each character is one byte. Adding 256 keeps the value
// non-negative: a stored byte 3 gives (3 + 251) % 256 = 254.
std::string AltKennwortEntschluesseln(std::string_view gespeichert) {
    std::string b = utf8ZuCp1252(gespeichert);
    for (char& c : b)
        c = static_cast<char>((static_cast<unsigned char>(c) + 256 - kAltKennwortVerschiebung) % 256);
    return cp1252ZuUtf8(b);
}

// 'A' (65) is stored as 'F' (70), and byte 253 wraps to (253 + 5) % 256 = 2, which decoding turns
// back into 253.
std::string AltKennwortVerschluesseln(std::string_view klartext) {
    std::string b = utf8ZuCp1252(klartext);
    for (char& c : b)
        c = static_cast<char>((static_cast<unsigned char>(c) + kAltKennwortVerschiebung) % 256);
    return cp1252ZuUtf8(b);
}

// Only UngueltigeDatei is caught; values that inhaltLesen already put into the store are not
// rolled back.
bool AltdateiLesen(Datenspeicher& dm, std::string_view bytes, IRueckfragen& fragen) {
    try {
        Leser l(bytes);
        inhaltLesen(dm, l);
        return true;
    } catch (const UngueltigeDatei&) {
        fragen.Fehler(kAltdateiUngueltig);
        return false;
    }
}

} // namespace kontorix

/*
 * Builds delimited text from bookings. ExportAbfrage and its variants set up the query.
 * exportBauen walks dm.buchungen in list order, keeps the bookings the query's AbfragePruefer
 * accepts, and appends one CR LF-ended line for each, after an optional header line. Text fields
 * go through feldAnhaengen, which quotes only when needed; dates, and the number and type columns
 * when the separator allows, are written directly. Namen caches account paths and cost-centre
 * names per number. ExportText returns UTF-8, while ExportSchreiben can convert to Windows-1252,
 * writes the whole text in one step and turns any exception into false.
 */
#include "textexport.h"

#include "basis/betrag.h"
#include "basis/textcodec.h"
#include "bookings/zeitraeume.h"
#include "data/dateisystem.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_map>

namespace kontorix {
namespace {

/// Appends one field: bare, or in double quotes with inner quotes doubled when it holds the
/// separator, a quote, CR or LF. One pass over the field; the export writes a million of them.
void feldAnhaengen(std::string& z, std::string_view feld, std::string_view trenner) {
    bool quotieren = false;
    const char erstes = trenner.empty() ? '\0' : trenner.front();
    // The separator's first character is compared before the whole separator, so most characters
    // cost one comparison. With an empty separator, only quotes, CR and LF cause quoting.
    for (std::size_t i = 0; i < feld.size() && !quotieren; ++i) {
        const char c = feld[i];
        quotieren = c == '"' || c == '\r' || c == '\n' ||
                    (!trenner.empty() && c == erstes && feld.substr(i, trenner.size()) == trenner);
    }
    if (!quotieren) {
        z.append(feld);
        return;
    }
    z.push_back('"');
    // Copies up to and including each quote, then adds a second one: a"b becomes "a""b".
    for (std::size_t von = 0;;) {
        const std::size_t q = feld.find('"', von);
        z.append(feld.substr(von, q == std::string_view::npos ? std::string_view::npos : q + 1 - von));
        if (q == std::string_view::npos) break;
        z.push_back('"');
        von = q + 1;
    }
    z.push_back('"');
}

/// "dd.mm.yyyy" without going through the C library's formatting.
void datumAnhaengen(std::string& z, TDatum d) {
    // Example: 5 March 2024 gives "05.03.2024". A year outside 1 to 9999 has no four-digit form
    // and goes through DatumText instead.
    const Kalendertag k = KalendertagVon(d);
    char p[10] = {static_cast<char>('0' + k.tag / 10),
                  static_cast<char>('0' + k.tag % 10),
                  '.',
                  static_cast<char>('0' + k.monat / 10),
                  static_cast<char>('0' + k.monat % 10),
                  '.',
                  static_cast<char>('0' + k.jahr / 1000 % 10),
                  static_cast<char>('0' + k.jahr / 100 % 10),
                  static_cast<char>('0' + k.jahr / 10 % 10),
                  static_cast<char>('0' + k.jahr % 10)};
    if (k.jahr < 1 || k.jahr > 9999) {
        z.append(DatumText(d));
        return;
    }
    z.append(p, sizeof p);
}

/// The shortest general form of a rate, with the decimal comma: "19", "7", "16,5".
std::string satzText(double satz) {
    char puffer[40];
    // %.15g drops trailing zeros and the point of whole numbers, so 19.0 gives "19" and 16.5 gives
    // "16,5".
    std::snprintf(puffer, sizeof puffer, "%.15g", satz);
    std::string s(puffer);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

/// Path texts and cost-centre names asked for once per entry, not once per booking.
class Namen {
public:
    explicit Namen(const Datenspeicher& dm) : dm_(dm) {}
    const std::string& pfad(std::int32_t nr) {
        auto [it, neu] = pfade_.try_emplace(nr);
        // try_emplace inserts an empty text first, and the lookup runs only for a new number. The
        // returned references stay valid, because unordered_map does not move its elements on
        // rehash.
        if (neu) it->second = KontoPfad(dm_, nr);
        return it->second;
    }
    const std::string& kostenstelle(std::int32_t nr) {
        auto [it, neu] = kstellen_.try_emplace(nr);
        // Number 0 stays an empty text without a lookup, so a booking without a cost centre
        // exports an empty field.
        if (neu && nr != 0) it->second = KostenstellenName(dm_, nr);
        return it->second;
    }

private:
    const Datenspeicher& dm_;
    std::unordered_map<std::int32_t, std::string> pfade_, kstellen_;
};

} // namespace

abfragetyp ExportAbfrage() {
    abfragetyp a;
    a.NurDirekteSteuer = 1;
    AbfrageInitialisieren(a);
    a.KontoCodes = {kAlleKonten};
    a.RubrikCodes = {kAlleRubriken};
    a.KostenstelleNr = -1;
    // Open at both ends: an upper limit of 9999 would silently leave out every later booking.
    a.BuchungsNrVon = 0;
    a.BuchungsNrBis = 0;
    a.BetragVon = kBetragVonOffen;
    a.BetragBis = kBetragBisOffen;
    return a;
}

abfragetyp ExportAbfrageNummern(std::int32_t von, std::int32_t bis) {
    // Starts from ExportAbfrage, so every limit except the number range stays open.
    abfragetyp a = ExportAbfrage();
    a.BuchungsNrVon = von;
    a.BuchungsNrBis = bis;
    return a;
}

abfragetyp ExportAbfrageErweitert(const MonatsDatenTyp& zeitraum, std::int32_t kontoCode,
                                  std::int32_t rubrikCode) {
    abfragetyp a = ExportAbfrage();
    // The period's date range, plus a single account code and category code, replace the
    // all-accounts and all-categories lists.
    const Datumsbereich bereich = ZeitraumDatum(zeitraum);
    a.DatumVon = bereich.von;
    a.DatumBis = bereich.bis;
    a.KontoCodes = {kontoCode};
    a.RubrikCodes = {rubrikCode};
    return a;
}

std::pair<std::int32_t, std::int32_t> ExportNummernVorgabe(const Datenspeicher& dm) {
    const auto groesste = dm.buchungen.GroessteNr();
    // Also {0, 0} when GroessteNr gives no number.
    if (dm.buchungen.Leer() || !groesste) return {0, 0};
    return {1, *groesste};
}

namespace {

std::string exportBauen(const Datenspeicher& dm, const abfragetyp& abfrage, bool feldnamen,
                        std::string_view trennerUtf8, Zeichensatz zs) {
    const bool cp = zs == Zeichensatz::Cp1252;
    // The separator is converted once to the output code page, so feldAnhaengen compares it
    // against fields converted the same way.
    const std::string trenner = cp ? utf8ZuCp1252(trennerUtf8) : std::string(trennerUtf8);
    const stammdatentyp& s = dm.stammdaten;
    const bool mwst = s.mwstaktiv;
    const int stellen = s.dezimalstellen;
    std::string z;
    // Reserves 128 bytes per booking, so a large export rarely has to grow the string.
    z.reserve(256 + 128 * dm.buchungen.Anzahl());
    // Texts are mostly ASCII, which both code pages write alike; only the others are converted.
    auto feld = [&](std::string_view f, bool erstes = false) {
        // erstes leaves out the separator before the first field of a line.
        if (!erstes) z.append(trenner);
        if (cp && !istAscii(f))
            feldAnhaengen(z, utf8ZuCp1252(f), trenner);
        else
            feldAnhaengen(z, f, trenner);
    };
    if (feldnamen) {
        feld("Buchungsnummer", true);
        feld("Typ");
        feld("Datum");
        // The header's amount columns follow the same switch as the data lines below, which keeps
        // the columns aligned.
        if (mwst) {
            feld("Brutto");
            feld("Netto");
            feld("MWStsatz");
        } else {
            feld("Betrag");
        }
        for (const char* n : {"Währung", "Konto 1", "Konto 2", "Buchungstext", "Belegnummer", "Bemerkungen",
                              "Kostenstelle", "storniert"})
            feld(n);
        z.append("\r\n");
    }
    const AbfragePruefer pruefer(dm, abfrage);
    Namen namen(dm);
    char zahl[16];
    // numbers need no quotes unless the separator holds a digit or a sign
    const bool zahlenBlank = trenner.find_first_of("0123456789-") == std::string::npos;
    for (const TBuchungObject& e : dm.buchungen) {
        const buchungstyp& b = e.daten;
        if (!pruefer.TrifftZu(b)) continue;
        if (zahlenBlank) {
            // to_chars writes only digits and at most a minus sign, which cannot contain such a
            // separator, so these fields skip the quoting scan.
            z.append(zahl,
                     static_cast<std::size_t>(std::to_chars(zahl, zahl + sizeof zahl, b.nr).ptr - zahl));
            z.append(trenner);
            z.append(zahl,
                     static_cast<std::size_t>(std::to_chars(zahl, zahl + sizeof zahl, b.typ).ptr - zahl));
            z.append(trenner);
        } else {
            feld(std::to_string(b.nr), true);
            feld(std::to_string(b.typ));
            // This is the separator before the date; datumAnhaengen writes only the date itself.
            z.append(trenner);
        }
        datumAnhaengen(z, b.datum);
        // An amount text that cannot be read counts as 0 here as everywhere else.
        feld(BetragText(BetragOderNull(b.brutto), stellen));
        if (mwst) {
            feld(BetragText(BetragOderNull(b.netto), stellen));
            feld(satzText(b.mwstsatz));
        }
        // The currency comes from the master data and is the same on every line.
        feld(s.waehrung);
        feld(namen.pfad(b.konto1));
        feld(namen.pfad(b.konto2));
        feld(b.buchungstext);
        feld(b.belegnr);
        feld(b.bemerkung);
        feld(namen.kostenstelle(b.kstelle));
        // Written as "true" or "false"; the import marks a booking cancelled for "true" in any
        // letter case.
        feld(b.storniert ? "true" : "false");
        z.append("\r\n");
    }
    return z;
}

} // namespace

std::string ExportText(const Datenspeicher& dm, const abfragetyp& abfrage, bool feldnamen,
                       std::string_view trenner) {
    // Always UTF-8, whatever code page ExportSchreiben would use.
    return exportBauen(dm, abfrage, feldnamen, trenner, Zeichensatz::Utf8);
}

bool ExportSchreiben(const Datenspeicher& dm, const std::string& datei, const abfragetyp& abfrage,
                     bool feldnamen, std::string_view trenner, Zeichensatz zeichensatz) {
    try {
        // Any std::exception thrown while building or writing, running out of memory included,
        // becomes false.
        return AtomarSchreiben(datei, exportBauen(dm, abfrage, feldnamen, trenner, zeichensatz)).erfolg;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kontorix

/*
 * Reads delimited text files into a list of pending bookings and later posts them. ImportLesen
 * checks the file; ImportLesenAusSpeicher decodes it as UTF-8 or else Windows-1252, takes the
 * optional header line as column names, and hands each further line to one Zeilenleser, which
 * fills a booking record and marks what is unclear. Clear lines go into the ImportListe, sorted by
 * a placeholder number. Unclear ones go to the caller's editor callback or are listed as
 * discarded. ImportAlleBuchen then posts each listed entry through ImportBuchen, which asks for
 * confirmation, and removes what it posted if memory runs out.
 */
#include "textimport.h"

#include "exchange/csvleser.h"

#include "basis/betrag.h"
#include "basis/textcodec.h"
#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/zeitraeume.h"
#include "data/dateisystem.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"
#include "masterdata/textbausteine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <unordered_map>

namespace kontorix {
namespace {
using csv::CsvLeser;
using csv::Feld;

std::string_view beschnitten(std::string_view s) {
    // Only bytes up to and including the space count as blank, so UTF-8 sequences such as a
    // no-break space are kept.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

/// A field as a line is read: trimmed, except the content of quotes, which is taken as it stands.
std::string_view feldWert(const Feld& f) {
    return f.quotiert ? std::string_view(f.text) : beschnitten(f.text);
}

std::vector<std::string> kopfAus(const std::vector<Feld>& felder) {
    std::vector<std::string> r;
    for (const Feld& f : felder) {
        const std::string_view name = beschnitten(f.text);
        // Reading stops at the first empty name, so columns behind it cannot be chosen; it also
        // stops after kImportHoechstFelder names.
        if (name.empty() || r.size() >= kImportHoechstFelder) break;
        r.emplace_back(name);
    }
    return r;
}

int spalteVon(const std::vector<std::string>& kopf, const std::string& name) {
    // -1 means the column is not used, either because the setting is empty or because the header
    // lacks the name. With duplicate names, the first column wins.
    if (name.empty()) return -1;
    const auto it = std::find(kopf.begin(), kopf.end(), name);
    return it == kopf.end() ? -1 : static_cast<int>(it - kopf.begin());
}

std::optional<double> satzLesen(std::string_view text) {
    text = beschnitten(text);
    if (!text.empty() && text.back() == '%') text = beschnitten(text.substr(0, text.size() - 1));
    // Example: "19 %" loses the percent sign and the blanks, reads as an amount of 19, and comes
    // back as 19.0 by dividing its units by Betrag::kProEinheit.
    const auto b = BetragLesen(text, true);
    if (!b) return std::nullopt;
    return static_cast<double>(b->einheiten()) / static_cast<double>(Betrag::kProEinheit);
}

/// Everything one read needs that does not change from line to line.
class Zeilenleser {
public:
    Zeilenleser(Datenspeicher& dm, const ImportOptionen& o, const std::vector<std::string>& kopf)
        : dm_(dm), o_(o), heute_(Heute()), zaehler_(BelegnummernZaehlen(dm)) {
        const importDatentyp& f = o.felder;
        // Column indices are looked up once. A column the header lacks stays -1 and reads as empty
        // on every line.
        sDatum_ = spalteVon(kopf, f.datum);
        sBetrag_ = spalteVon(kopf, f.betrag);
        sNetto_ = spalteVon(kopf, f.netto);
        sSatz_ = spalteVon(kopf, f.mwstsatz);
        sText_ = spalteVon(kopf, f.buchungstext);
        sBemerkung_ = spalteVon(kopf, f.bemerkung);
        sBeleg_ = spalteVon(kopf, f.belegnr);
        sKonto1_ = spalteVon(kopf, f.konto1);
        sKonto2_ = spalteVon(kopf, f.konto2);
        sKstelle_ = spalteVon(kopf, f.kostenstelle);
        sStorniert_ = spalteVon(kopf, f.storniert);
        // This is the fallback rate text for KontoStandardSatz: the first entry of the tax-rate
        // list, or "0" when that list is empty.
        ersterSatz_ = dm.mwstsaetze.Leer() ? std::string("0") : dm.mwstsaetze[0].daten.satz;
    }

    /// Fills the record from one line; true when the line is clear.
    bool lesen(const std::vector<Feld>& felder, std::int32_t platzhalter, buchungstyp& b,
               ImportUnklar& unklar) {
        // A column that is not used, or that lies beyond the line's last field, reads as empty.
        auto feld = [&](int spalte) -> std::string_view {
            if (spalte < 0 || static_cast<std::size_t>(spalte) >= felder.size()) return {};
            return feldWert(felder[static_cast<std::size_t>(spalte)]);
        };
        const stammdatentyp& s = dm_.stammdaten;
        const bool mwst = s.mwstaktiv;
        // Starts from NeueTerminbuchung's record; nr gets the placeholder that orders the import
        // list.
        b = NeueTerminbuchung();
        b.nr = platzhalter;

        // A date that is missing, names no day, or a day the file cannot hold makes the line unclear;
        // today is only the proposal the dialog shows for it.
        const std::string_view datumText = feld(sDatum_);
        const auto datum = DatumAusText(datumText);
        b.datum = datum && DatumSpeicherbar(*datum) ? *datum : heute_;
        // A file without a date column never marks the date unclear; every line then gets today's
        // date.
        if (sDatum_ >= 0 && datumText.empty()) {
            unklar.datum = true;
            grundAnfuegen(unklar, "Datum fehlt");
        } else if (!datumText.empty() && !datum) {
            unklar.datum = true;
            grundAnfuegen(unklar, "Datum \"" + std::string(datumText) + "\" ist kein gültiges Datum");
        } else if (datum && !DatumSpeicherbar(*datum)) {
            unklar.datum = true;
            grundAnfuegen(unklar, "Datum \"" + std::string(datumText) + "\" liegt außerhalb von " +
                                      kDatumBereichText);
        }
        b.bemerkung = feld(sBemerkung_);
        b.belegnr = feld(sBeleg_);

        bool negativ = false;
        // Why an amount was refused, with its text; such a line is unclear whatever the settings say
        // about zero bookings.
        std::string betragGrund;
        // Only the first refused amount supplies the reason. negativ is set by each successful
        // read, so with a net column it follows the net amount.
        auto betragLesen = [&](std::string_view text, const char* name) {
            const ImportBetrag gelesen = ImportBetragLesen(text);
            if (!gelesen.betrag) {
                if (betragGrund.empty())
                    betragGrund = std::string(name) + " \"" + std::string(text) + "\" " + gelesen.grund;
                return Betrag{};
            }
            Betrag v = *gelesen.betrag;
            negativ = o_.negativAusgaben && v.negativ();
            // With negativAusgaben, a negative amount is multiplied by ausgabevorzeichen from the
            // master data, and negativ picks the expense category for account 2 below.
            if (negativ) v = Betrag::AusEinheiten(v.einheiten() * s.ausgabevorzeichen);
            return v;
        };
        const std::string_view bruttoText = feld(sBetrag_);
        Betrag brutto = bruttoText.empty() ? Betrag{} : betragLesen(bruttoText, "Betrag");
        // Without VAT the net amount equals the gross amount; with VAT it comes only from its own
        // column.
        Betrag netto = brutto;
        if (mwst) {
            netto = Betrag{};
            const std::string_view nettoText = feld(sNetto_);
            if (!nettoText.empty()) netto = betragLesen(nettoText, "Nettobetrag");
        }
        // two decimals, as the amount texts of an import are stored
        brutto = *BetragRunden(brutto, 2, Rundung::HalbGerade).AlsBetrag();
        netto = *BetragRunden(netto, 2, Rundung::HalbGerade).AlsBetrag();

        const std::int32_t k1 = konto(feld(sKonto1_));
        const std::int32_t art1 = k1 == -1 ? -1 : KontoArt(dm_, k1);
        // Account 1 is taken from the file only when it names a stock or savings account.
        // Otherwise the default account is used, and the line is not marked unclear.
        b.konto1 = art1 == kArtBestandskonto || art1 == kArtSparkonto ? k1 : o_.vorgabeKonto1;

        const std::string_view konto2Text = feld(sKonto2_);
        const std::int32_t k2 = konto(konto2Text);
        if (k2 != -1) {
            b.konto2 = k2;
            const std::int32_t art = KontoArt(dm_, k2);
            // A top-level income or expense category that has sub-categories makes the line
            // unclear; one without sub-categories is accepted.
            if ((art == kArtEinnahmeRubrik || art == kArtAusgabeRubrik) && KontoVater(dm_, k2) == 0 &&
                ErstesUnterkonto(dm_, k2) != -1) {
                unklar.konto2 = true;
                grundAnfuegen(unklar,
                              "\"" + std::string(konto2Text) + "\" ist eine Hauptrubrik mit Unterrubriken");
            }
        } else if (o_.ersatzRubriken) {
            // With fallback categories, the sign picks the category and the line stays clear.
            b.konto2 = negativ ? o_.ausgabeRubrik : o_.einnahmeRubrik;
        } else {
            unklar.konto2 = true;
            // Without fallback categories the line is unclear; a negative amount still proposes
            // the expense category, and any other amount proposes none.
            b.konto2 = negativ ? o_.ausgabeRubrik : 0;
            grundAnfuegen(unklar, konto2Text.empty()
                                      ? std::string("Konto 2/Rubrik fehlt")
                                      : "Konto 2/Rubrik \"" + std::string(konto2Text) + "\" nicht gefunden");
        }

        const std::int32_t art2 = KontoArt(dm_, b.konto2);
        // The kind of account 2 decides the type: an expense category gives an expense, a stock or
        // savings account gives a transfer, and anything else, including 0, gives an income.
        b.typ = art2 == kArtAusgabeRubrik                            ? kAusgabe
                : art2 == kArtBestandskonto || art2 == kArtSparkonto ? kUmbuchung
                                                                     : kEinnahme;

        if (mwst) {
            double satz = 0;
            const std::string_view satzText = feld(sSatz_);
            // The line's own rate wins. Otherwise the default of account 2 is used, with the first
            // rate as fallback. An unreadable rate counts as 0.
            if (!satzText.empty())
                satz = satzLesen(satzText).value_or(0);
            else
                satz = satzLesen(KontoStandardSatz(dm_, b.konto2, ersterSatz_)).value_or(0);
            if (b.typ == kUmbuchung) {
                // a transfer carries no tax, whatever rate its line names
                satz = 0;
                // A transfer with only a net amount takes it as gross; both amounts end up equal.
                if (brutto.null()) brutto = netto;
                netto = brutto;
            } else if (brutto.null() != netto.null()) {
                Betragseingabe e;
                e.typ = b.typ;
                e.konto2 = b.konto2;
                e.alsBrutto = !brutto.null();
                e.betrag = e.alsBrutto ? brutto : netto;
                e.satz = satz;
                if (const auto w = BetraegeBerechnen(s, e)) {
                    brutto = w->brutto;
                    netto = w->netto;
                }
                b.eingabeart1 = e.alsBrutto;
            }
            b.mwstsatz = satz;
        }
        b.brutto = BetragText(brutto, 2, Rundung::HalbGerade);
        b.netto = BetragText(netto, 2, Rundung::HalbGerade);
        // betrag5 keeps the gross amount with all Betrag::kStellen decimals; the other two texts
        // have two.
        b.betrag5 = BetragText(brutto, Betrag::kStellen);

        // A refused amount takes precedence over the zero check, which applies only when the
        // settings in dm forbid zero bookings.
        if (!betragGrund.empty()) {
            unklar.betrag = true;
            grundAnfuegen(unklar, betragGrund);
        } else if (brutto.null() && !dm_.einstellungen.nullbuchung) {
            unklar.betrag = true;
            grundAnfuegen(unklar, "Betrag ist 0");
        }

        b.buchungstext = feld(sText_);
        const std::string_view kstelle = feld(sKstelle_);
        // A name that gives no result above 0 leaves the booking without a cost centre, and the
        // line stays clear.
        const std::int32_t ks = kstelle.empty() ? 0 : KostenstelleNachName(dm_, kstelle);
        b.kstelle = ks > 0 ? ks : 0;
        // Only "true", in any letter case, marks the booking cancelled, which matches what the
        // export writes.
        b.storniert = gleichOhneGross(feld(sStorniert_), "true");

        // Receipt numbers are drawn here, so the counter advances even for lines that later turn
        // out unclear or are discarded.
        if (s.belegnrautomatisch && b.belegnr.empty() && b.typ != kUmbuchung) {
            std::int64_t& z = b.typ == kEinnahme ? zaehler_.einnahme : zaehler_.ausgabe;
            b.belegnr = BelegnummerText(b.typ == kEinnahme ? s.praefixeinnahmen : s.praefixausgaben, z);
            if (s.belegnrgemeinsam) {
                zaehler_.einnahme = zaehler_.ausgabe = z + 1;
            } else {
                ++z;
            }
        }
        // Too many fields mark the amount unclear, so such a line goes to the editor or is
        // discarded.
        if (felder.size() > kImportHoechstZeilenfelder) {
            unklar.betrag = true;
            grundAnfuegen(unklar,
                          "Zeile hat mehr als " + std::to_string(kImportHoechstZeilenfelder) + " Felder");
        }
        return !unklar.konto2 && !unklar.betrag && !unklar.datum;
    }

private:
    static void grundAnfuegen(ImportUnklar& u, const std::string& grund) {
        if (!u.grund.empty()) u.grund += "; ";
        u.grund += grund;
    }
    /// `KontoNachPfad`, asked once per distinct text: a bank file names the same few accounts on
    /// every line.
    std::int32_t konto(std::string_view text) {
        // Empty text is cached too. lesen treats a result of -1 as no account found.
        auto [it, neu] = konten_.try_emplace(std::string(text), -1);
        if (neu) it->second = KontoNachPfad(dm_, text);
        return it->second;
    }

    Datenspeicher& dm_;
    const ImportOptionen& o_;
    TDatum heute_;
    Belegzaehler zaehler_;
    std::string ersterSatz_;
    std::unordered_map<std::string, std::int32_t> konten_;
    int sDatum_, sBetrag_, sNetto_, sSatz_, sText_, sBemerkung_, sBeleg_, sKonto1_, sKonto2_, sKstelle_,
        sStorniert_;
};

bool leereZeile(const std::vector<Feld>& felder) {
    // A line of blank unquoted fields is skipped, while a quoted empty field ("") makes the line
    // count. A record with no fields at all also counts as empty.
    return std::all_of(felder.begin(), felder.end(),
                       [](const Feld& f) { return !f.quotiert && beschnitten(f.text).empty(); });
}

} // namespace

bool importDatentyp::leer() const {
    // True only when no column name is set at all.
    for (const std::string* s : {&datum, &betrag, &netto, &mwstsatz, &buchungstext, &bemerkung, &belegnr,
                                 &konto1, &konto2, &kostenstelle, &storniert})
        if (!s->empty()) return false;
    return true;
}

std::string ImportKodierungsfehler(std::string_view bytes) {
    // Only the first 512 bytes are checked, for a UTF-16 byte order mark in either byte order or
    // any NUL byte. An empty result lets the caller go on reading.
    const std::string_view kopf = bytes.substr(0, std::min<std::size_t>(bytes.size(), 512));
    if (kopf.starts_with("\xFF\xFE") || kopf.starts_with("\xFE\xFF") ||
        kopf.find('\0') != std::string_view::npos)
        return "Die Importdatei ist in UTF-16 oder UTF-32 gespeichert; lesbar sind UTF-8 und Windows-1252. "
               "Bitte die "
               "Datei in einer dieser Kodierungen speichern.";
    return {};
}

std::string ImportTextDekodieren(std::string_view bytes) {
    // The UTF-8 byte order mark is dropped. Text that is not valid UTF-8 as a whole is read
    // entirely as Windows-1252.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (istGueltigesUtf8(bytes)) return std::string(bytes);
    return cp1252ZuUtf8(bytes);
}

std::optional<std::vector<std::string>> ImportKopfAusText(std::string_view text, char trenner) {
    CsvLeser leser(text, trenner);
    std::vector<Feld> felder;
    std::size_t zeile = 0;
    // nullopt only when the text holds no record at all; only the first record is read.
    if (!leser.naechste(felder, zeile)) return std::nullopt;
    return kopfAus(felder);
}

std::optional<std::vector<std::string>> ImportKopfLesen(const std::string& datei, char trenner) {
    std::string bytes;
    // A missing file and an unreadable file both give nullopt.
    if (!DateiExistiert(datei) || !DateiEinlesen(datei, bytes)) return std::nullopt;
    return ImportKopfAusText(ImportTextDekodieren(bytes), trenner);
}

std::string ImportFeld(std::string_view zeile, char trenner, int n) {
    CsvLeser leser(zeile, trenner);
    std::vector<Feld> felder;
    std::size_t z = 0;
    // n counts from 1. Only the first record of zeile is read, and the field comes back untrimmed;
    // an n out of range gives an empty text.
    if (n < 1 || !leser.naechste(felder, z) || static_cast<std::size_t>(n) > felder.size()) return {};
    return felder[static_cast<std::size_t>(n - 1)].text;
}

ImportBetrag ImportBetragLesen(std::string_view text) {
    ImportBetrag r;
    auto ablehnen = [&r](std::string grund) {
        r.grund = std::move(grund);
        return r;
    };
    // Example: "1.234,56 €" loses the blank and the euro sign. It has both kinds of separator with
    // the comma later, so "1.234" is checked as the groups "1" and "234", and BetragLesen gets
    // "1234,56".
    const std::string_view roh = beschnitten(text);
    if (roh.empty()) return ablehnen("fehlt");
    std::string s;
    s.reserve(roh.size());
    // blanks (also the no-break space of some exports) and the Swiss apostrophe go
    for (std::size_t i = 0; i < roh.size(); ++i) {
        const char c = roh[i];
        if (c == '\xC2' && i + 1 < roh.size() && roh[i + 1] == '\xA0')
            ++i;
        else if (static_cast<unsigned char>(c) > ' ' && c != '\'')
            s.push_back(c);
    }
    // a currency only before or behind the number, never inside it
    for (const std::string_view w : {"EUR", "eur", "Eur", "\xE2\x82\xAC"}) {
        // Each form is removed once, from the front or else from the back. A form left inside the
        // number fails the character check below.
        if (s.starts_with(w))
            s.erase(0, w.size());
        else if (s.ends_with(w))
            s.erase(s.size() - w.size());
    }
    bool negativ = false;
    int vorzeichen = 0;
    // A sign may stand in front or behind; both together, as in "-5-" or "+5-", are refused.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negativ = s.front() == '-';
        s.erase(0, 1);
        ++vorzeichen;
    }
    if (!s.empty() && s.back() == '-') {
        negativ = true;
        s.pop_back();
        ++vorzeichen;
    }
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    // After this check, only digits, commas and full stops remain, and the text starts and ends
    // with a digit.
    if (vorzeichen > 1 || s.empty() || !ziffer(s.front()) || !ziffer(s.back()) ||
        s.find_first_not_of("0123456789.,") != std::string::npos)
        return ablehnen("ist nicht lesbar");

    // Which separator divides the cents: the later one of two kinds; a lone comma; a lone full stop
    // unless three digits follow it, which group thousands as in "1.500".
    const std::size_t komma = s.rfind(','), punkt = s.rfind('.');
    const std::size_t anzahlKomma = static_cast<std::size_t>(std::count(s.begin(), s.end(), ','));
    const std::size_t anzahlPunkt = static_cast<std::size_t>(std::count(s.begin(), s.end(), '.'));
    std::string_view ganz = s, nachkomma;
    char gruppe = 0;
    if (anzahlKomma > 0 && anzahlPunkt > 0) {
        const bool kommaTrennt = komma > punkt;
        // The later kind separates the cents and may occur only once: "1.234,5,6" is refused.
        if ((kommaTrennt ? anzahlKomma : anzahlPunkt) > 1) return ablehnen("ist nicht lesbar");
        const std::size_t p = kommaTrennt ? komma : punkt;
        ganz = std::string_view(s).substr(0, p);
        nachkomma = std::string_view(s).substr(p + 1);
        gruppe = kommaTrennt ? '.' : ',';
    } else if (anzahlKomma + anzahlPunkt == 1) {
        const std::size_t p = anzahlKomma ? komma : punkt;
        const std::string_view vorn = std::string_view(s).substr(0, p),
                               hinten = std::string_view(s).substr(p + 1);
        // Examples: "1.500" groups thousands and gives 1500; "1,500" is refused as ambiguous;
        // "0.500" and "12.5" are read as decimals.
        const bool wieTausender = hinten.size() == 3 && vorn.size() <= 3 && vorn.front() != '0';
        if (wieTausender && anzahlPunkt) {
            gruppe = '.';
        } else if (wieTausender) {
            return ablehnen("ist nicht eindeutig (Tausendertrennzeichen oder drei Nachkommastellen?)");
        } else {
            ganz = vorn;
            nachkomma = hinten;
        }
    } else if (anzahlKomma + anzahlPunkt > 1) {
        // Several separators of one kind all group thousands: "1.234.567" gives 1234567 with no
        // cents.
        gruppe = anzahlKomma ? ',' : '.';
    }
    std::string ziffern;
    if (gruppe != 0) {
        // every group after the first has three digits, the first one to three
        std::size_t anfang = 0;
        bool erste = true;
        for (;;) {
            const std::size_t ende = std::min(ganz.find(gruppe, anfang), ganz.size());
            const std::size_t laenge = ende - anfang;
            // "12.34.567" fails here, because its second group has only two digits.
            if (laenge == 0 || laenge > 3 || (!erste && laenge != 3)) return ablehnen("ist nicht lesbar");
            ziffern.append(ganz.substr(anfang, laenge));
            if (ende == ganz.size()) break;
            anfang = ende + 1;
            erste = false;
        }
    } else {
        ziffern.assign(ganz);
    }
    if (ziffern.empty() || ziffern.find_first_not_of("0123456789") != std::string::npos ||
        nachkomma.find_first_not_of("0123456789") != std::string_view::npos)
        return ablehnen("ist nicht lesbar");
    // more than cents only when what lies beyond them is zero: nothing is rounded away unsaid
    while (nachkomma.size() > 2 && nachkomma.back() == '0')
        nachkomma.remove_suffix(1);
    if (nachkomma.size() > 2) return ablehnen("hat mehr als zwei Nachkommastellen");
    // Leading zeros are skipped, keeping at least one digit. More than twelve integer digits are
    // refused before BetragLesen; the exact limit is the kFeldGrenze check below.
    const std::size_t fuehrend = std::min(ziffern.find_first_not_of('0'), ziffern.size() - 1);
    if (ziffern.size() - fuehrend > 12)
        return ablehnen("liegt außerhalb von -999.999.999,99 bis 999.999.999,99");
    const auto b =
        BetragLesen(ziffern.substr(fuehrend) + (nachkomma.empty() ? "" : "," + std::string(nachkomma)));
    if (!b) return ablehnen("ist nicht lesbar");
    if (b->einheiten() > Betrag::kFeldGrenze)
        return ablehnen("liegt außerhalb von -999.999.999,99 bis 999.999.999,99");
    r.betrag = negativ ? -*b : *b;
    return r;
}

std::optional<std::string> ImportBetragText(std::string_view text) {
    const ImportBetrag b = ImportBetragLesen(text);
    // nullopt for every text ImportBetragLesen refuses; otherwise the amount as BetragText with
    // two decimals.
    if (!b.betrag) return std::nullopt;
    return BetragText(*b.betrag, 2);
}

void ImportListe::Hinzufuegen(ImportEintrag e) {
    // upper_bound puts the entry after any with the same number, so the list stays sorted by
    // number and equal numbers keep their arrival order.
    const auto pos = std::upper_bound(eintraege_.begin(), eintraege_.end(), e.satz.nr,
                                      [](std::int32_t nr, const ImportEintrag& x) { return nr < x.satz.nr; });
    eintraege_.insert(pos, std::move(e));
}

void ImportListe::Entfernen(std::size_t pos) {
    // A position beyond the end is ignored.
    if (pos < eintraege_.size()) eintraege_.erase(eintraege_.begin() + static_cast<std::ptrdiff_t>(pos));
}

ImportErgebnis ImportLesenAusSpeicher(Datenspeicher& dm, std::string_view bytes, const ImportOptionen& o,
                                      ImportListe& liste, const ImportBearbeiter& bearbeiter) {
    ImportErgebnis r;
    const std::string text = ImportTextDekodieren(bytes);
    // Room for the lines, but not for a file of nothing but line ends.
    const auto zeilen = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    liste.Reservieren(liste.Anzahl() + std::min<std::size_t>(zeilen, 1'000'000));
    CsvLeser leser(text, o.trenner);
    std::vector<Feld> felder;
    std::size_t zeile = 0;
    std::vector<std::string> kopf;
    // Without the header option, kopf stays empty and every column lookup in Zeilenleser gives -1.
    if (o.kopfzeile && leser.naechste(felder, zeile)) kopf = kopfAus(felder);
    r.erfolg = true;
    Zeilenleser zl(dm, o, kopf);
    // Unclear lines go to the editor only while this is set. An answer with alleIgnorieren
    // switches it off for the rest of the file.
    bool bearbeiten = o.bearbeiten && bearbeiter;
    std::int64_t zaehler = 0;
    while (leser.naechste(felder, zeile)) {
        ++zaehler;
        // Every 1000 records, the progress callback gets the current line and the line count. A
        // false answer ends the read, and entries already listed stay.
        if (o.fortschritt && zaehler % 1000 == 0 && !o.fortschritt(zeile, zeilen)) {
            r.abgebrochen = true;
            break;
        }
        if (leereZeile(felder)) continue;
        ++r.zeilen;
        // Placeholder numbers grow with the record count, empty lines included, so the list keeps
        // file order; the sum is capped at INT32_MAX.
        const auto platzhalter =
            static_cast<std::int32_t>(std::min<std::int64_t>(kImportNrBasis + zaehler, INT32_MAX));
        ImportEintrag e;
        e.zeile = zeile;
        ImportUnklar unklar;
        const bool klar = zl.lesen(felder, platzhalter, e.satz, unklar);
        // An open quote puts its reason first and keeps the line out of the list, even when its
        // values read clearly.
        if (leser.unbalanciert())
            unklar.grund = "ein Anführungszeichen ist nicht geschlossen, die Felder der Zeile sind nicht "
                           "sicher getrennt" +
                           (unklar.grund.empty() ? std::string() : "; " + unklar.grund);
        if (klar && !leser.unbalanciert()) {
            liste.Hinzufuegen(std::move(e));
            continue;
        }
        if (bearbeiten) {
            const ImportEntscheidung antwort = bearbeiter(e.satz, unklar);
            bearbeiten = !antwort.alleIgnorieren;
            if (antwort.speichern) {
                // The placeholder is set again, whatever number the editor left in the record, so
                // the entry sorts by its place in the file.
                e.satz.nr = platzhalter;
                liste.Hinzufuegen(std::move(e));
                continue;
            }
        }
        // Discarded lines keep their line number and their reasons.
        r.verworfen.push_back({zeile, unklar.grund});
    }
    return r;
}

ImportErgebnis ImportLesen(Datenspeicher& dm, const std::string& datei, const ImportOptionen& o,
                           ImportListe& liste, IRueckfragen& fragen, const ImportBearbeiter& bearbeiter) {
    if (!DateiExistiert(datei)) {
        // Only a missing file and an encoding error are reported through fragen; a read failure
        // returns the empty result without a message.
        fragen.Fehler(kImportNichtGefunden);
        return {};
    }
    std::string bytes;
    if (!DateiEinlesen(datei, bytes)) return {};
    if (const std::string grund = ImportKodierungsfehler(bytes); !grund.empty()) {
        fragen.Fehler(grund);
        return {};
    }
    return ImportLesenAusSpeicher(dm, bytes, o, liste, bearbeiter);
}

std::int32_t ErsteAusgabeRubrik(const Datenspeicher& dm) {
    for (const TKontoObject& k : dm.konten)
        if (k.daten.art == kArtAusgabeRubrik && !k.daten.systemkonto) return k.daten.nr;
    return 0;
}

bool ImportBuchen(Datenspeicher& dm, IRueckfragen& fragen, const buchungstyp& eintrag, std::string* grund,
                  bool textbausteine) {
    auto nein = [grund](const char* warum) {
        if (grund) *grund = warum;
        return false;
    };
    try {
        // A date after today makes a scheduled booking through NeueTerminbuchung and
        // TerminAnfuegen, instead of a plain booking.
        const bool termin = eintrag.datum > Heute();
        buchungstyp b = termin ? NeueTerminbuchung() : NeueBuchung();
        b.datum = eintrag.datum;
        b.typ = eintrag.typ;
        b.bemerkung = eintrag.bemerkung;
        b.belegnr = eintrag.belegnr;
        b.brutto = eintrag.brutto;
        b.netto = eintrag.netto;
        b.mwstsatz = eintrag.mwstsatz;
        b.eingabeart1 = eintrag.eingabeart1;
        b.eingabeart2 = eintrag.eingabeart2;
        b.zusatzzahl2 = eintrag.zusatzzahl2;
        b.betrag5 = eintrag.betrag5;
        b.konto1 = eintrag.konto1;
        b.konto2 = eintrag.konto2;
        b.buchungstext = eintrag.buchungstext;
        b.kstelle = eintrag.kstelle;
        b.storniert = eintrag.storniert;

        Meldungsanfrage frage;
        frage.text = std::string(termin ? "Soll Terminbuchung vom \"" : "Soll Buchung \"") +
                     eintrag.buchungstext.str() + "\" vorgenommen werden?";
        frage.typ = MeldungsTyp::Bestaetigung;
        frage.knoepfe = knopf::Ja | knopf::Nein;
        // FrageMitSchalter asks under the meldungbuchung setting; any answer but mrJa refuses the
        // entry.
        if (FrageMitSchalter(fragen, dm.einstellungen.meldungbuchung, frage) != mrJa)
            return nein("nicht bestätigt");

        // Text blocks are expanded only when both the caller and the settings in dm ask for it.
        if (textbausteine && dm.einstellungen.textbaustein) {
            bool textZuLang = false, bemerkungZuLang = false;
            b.buchungstext = TextbausteinErsetzen(dm, b.buchungstext, b.datum, &textZuLang);
            b.bemerkung = TextbausteinErsetzen(dm, b.bemerkung, b.datum, &bemerkungZuLang);
            // As the booking dialog does: a text the blocks would blow up is not posted.
            if (textZuLang || bemerkungZuLang)
                return nein("Buchungstext oder Bemerkung würde mit den Textbausteinen zu lang");
        }
        // The import's placeholder nr is never copied; the append gives the record its number, and
        // having no free number refuses the entry.
        if (!(termin ? TerminAnfuegen(dm, std::move(b)) : BuchungAnfuegen(dm, std::move(b))).has_value())
            return nein(termin ? "keine freie Nummer für eine Terminbuchung" : "keine freie Buchungsnummer");
        return true;
    } catch (const std::bad_alloc&) {
        // running out of memory ends the whole import with its message, not line by line
        throw;
    } catch (const std::exception&) {
        return nein("interner Fehler beim Buchen");
    }
}

ImportGebucht ImportAlleBuchen(Datenspeicher& dm, IRueckfragen& fragen, ImportListe& liste) {
    ImportGebucht r;
    const TDatum heute = Heute();
    std::vector<std::pair<Buchungsliste, std::int32_t>> gebucht; // what this call posted, to take back
    try {
        // Both reservations sit inside the try, so running out of memory there also ends in the
        // rollback below.
        gebucht.reserve(liste.Anzahl());
        // one allocation for the whole import instead of the list doubling under a growing store
        dm.buchungen.Reservieren(dm.buchungen.Anzahl() + liste.Anzahl());
        for (const ImportEintrag& e : liste) {
            // Entries without a category are counted as open and are not posted.
            if (e.OhneRubrik()) {
                ++r.offen;
                continue;
            }
            // a bank's texts are posted as the bank wrote them (no text blocks)
            if (!ImportBuchen(dm, fragen, e.satz, nullptr, !e.bankbetrag)) {
                ++r.abgelehnt;
                continue;
            }
            const bool termin = e.satz.datum > heute;
            const auto& l = termin ? dm.terminbuchungen : dm.buchungen;
            // The number is taken from the last element of the target list, so the rollback below
            // can name this entry for removal.
            gebucht.emplace_back(termin ? Buchungsliste::Terminbuchungen : Buchungsliste::Buchungen,
                                 l[l.Anzahl() - 1].daten.nr);
            ++(termin ? r.terminbuchungen : r.buchungen);
        }
    } catch (const std::bad_alloc&) {
        // newest first; removing gives memory back rather than taking it
        for (auto it = gebucht.rbegin(); it != gebucht.rend(); ++it)
            EintragEntfernen(dm, it->first, it->second);
        // The import list is left untouched, so every entry is still there after the posted
        // bookings are removed.
        throw;
    }
    // Reached only after a run without allocation failure; only then is the list trimmed by
    // NurOhneRubrikBehalten.
    liste.NurOhneRubrikBehalten();
    return r;
}

} // namespace kontorix

/*
 * Turns a bank statement file into bookings in four steps. AuszugDateiLesen reads the bytes under
 * a size limit, and AuszugOeffnen parses them, applying a CSV layout and the mapping remembered in
 * the settings. AuszugVorbereitung builds one AuszugPosten per line from a Zustand computed once
 * per statement: a consumable index of existing bookings (Bestand), the last category per
 * counterparty, the resolved keyword rules and the receipt number counters. AuszugBuchen then
 * posts the entries still marked Neu. Because Bestand entries and receipt numbers are used up as
 * lines are prepared, Posten must see each line once and in order.
 */
#include "kontoauszug_import.h"

#include "basis/betrag.h"
#include "basis/plattform.h"
#include "basis/textcodec.h"
#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "data/dateisystem.h"
#include "exchange/textimport.h"
#include "masterdata/konten_und_rubriken.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace kontorix {
namespace {

/// Lower case, one blank between words: how texts are compared for duplicates and counterparties.
std::string vergleichsText(std::string_view a, std::string_view b = {}) {
    // When b is given it is appended after one blank before the whole is reduced to one line, so
    // counterparty and purpose form one searchable text.
    std::string r = AuszugEinzeilig(b.empty() ? a : std::string(a) + " " + std::string(b));
    // Non-ASCII text goes to the general lower-casing; pure ASCII is lowered in place byte by
    // byte.
    if (!istAscii(r)) return kleinSchreiben(r);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Only stock and savings accounts count as accounts; a category that is one of them turns a line
// into a transfer.
bool istKonto(const Datenspeicher& dm, std::int32_t nr) {
    const std::int32_t art = KontoArt(dm, nr);
    return art == kArtBestandskonto || art == kArtSparkonto;
}

/// What a booking did to the account, as the statement would show it; nothing when it does not
/// touch the account.
std::optional<std::int64_t> wirkung(const Datenspeicher& dm, const buchungstyp& b, std::int32_t konto) {
    // An unparsable gross amount makes the booking count as not touching the account, so it can
    // never be matched as a duplicate.
    const auto betrag = BetragLesen(b.brutto);
    if (!betrag) return std::nullopt;
    const std::int64_t e = betrag->einheiten();
    // In a transfer konto1 gives and konto2 receives: a transfer of 50 units from the account
    // yields -50, one into it yields +50.
    if (b.typ == kUmbuchung) {
        if (b.konto1 == konto) return -e;
        if (b.konto2 == konto) return e;
        return std::nullopt;
    }
    if (b.konto1 != konto) return std::nullopt;
    // Expenses are scaled by the stored expense sign so that the effect can be compared with the
    // line's signed amount in the duplicate keys.
    return b.typ == kAusgabe ? e * dm.stammdaten.ausgabevorzeichen : e;
}

// Builds "date|units|text", for example day d, -1240 units and text "rewe" give "d|-1240|rewe";
// equal keys mean equal day, amount and normalised text.
std::string schluessel(TDatum datum, std::int64_t einheiten, std::string_view text) {
    return std::to_string(datum) + "|" + std::to_string(einheiten) + "|" + std::string(text);
}

/// The bookings of the file on one account within the statement's days, each usable once.
class Bestand {
public:
    // Journal and scheduled bookings are both scanned, limited to the inclusive day range and to
    // bookings with an effect on the account.
    Bestand(const Datenspeicher& dm, std::int32_t konto, TDatum von, TDatum bis) {
        for (const auto* liste : {&dm.buchungen, &dm.terminbuchungen})
            for (const TBuchungObject& o : *liste) {
                const buchungstyp& b = o.daten;
                if (b.datum < von || b.datum > bis) continue;
                const auto w = wirkung(dm, b, konto);
                if (!w) continue;
                // i indexes the parallel vectors frei_ and herkunft_; both maps store i, so a
                // booking taken through one key is used up for the other as well.
                const std::size_t i = frei_.size();
                frei_.push_back(true);
                herkunft_.push_back({b.nr, b.datum, liste == &dm.terminbuchungen});
                // remarks of earlier imports may still carry the SEPA keys: compared without them
                const std::string_view bemerkung = b.bemerkung;
                nachText_.emplace(
                    schluessel(b.datum, *w,
                               vergleichsText(b.buchungstext, bemerkung.find('+') == std::string_view::npos
                                                                  ? std::string(bemerkung)
                                                                  : SepaZweck(bemerkung))),
                    i);
                // Bookings without a receipt number get no receipt key and can only be matched by
                // text.
                if (!b.belegnr.empty()) nachBeleg_.emplace(schluessel(b.datum, *w, b.belegnr), i);
            }
    }

    struct Herkunft {
        std::int32_t nr = 0;
        TDatum datum = 0;
        bool termin = false;
    };

    /// Takes the first unused booking with that text or reference; nothing when there is none.
    std::optional<Herkunft> nehmen(const std::string& textSchluessel, const std::string& belegSchluessel) {
        // The receipt index is tried before the text index, and an empty key skips its index. Two
        // equal coffees against one booking: the first line takes it and is a duplicate, the
        // second finds it used and stays new.
        for (const auto* index : {&nachBeleg_, &nachText_}) {
            const std::string& s = index == &nachText_ ? textSchluessel : belegSchluessel;
            if (s.empty()) continue;
            const auto [von, bis] = index->equal_range(s);
            for (auto it = von; it != bis; ++it)
                if (frei_[it->second]) {
                    frei_[it->second] = false;
                    return herkunft_[it->second];
                }
        }
        return std::nullopt;
    }

private:
    // One flag per indexed booking, cleared when nehmen hands it out.
    std::vector<bool> frei_;
    std::vector<Herkunft> herkunft_;
    std::unordered_multimap<std::string, std::size_t> nachText_, nachBeleg_;
};

/// The most recent booking per counterparty (its booking text), for the counterparties asked for.
std::unordered_map<std::string, std::pair<TDatum, std::int32_t>>
fruehereRubriken(const Datenspeicher& dm, std::int32_t konto, const std::unordered_set<std::string>& namen) {
    std::unordered_map<std::string, std::pair<TDatum, std::int32_t>> r;
    if (namen.empty()) return r;
    for (const TBuchungObject& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        // Cancelled and textless bookings give no proposal. Income and expense bookings count on
        // any account, and their category is konto2.
        if (b.storniert || b.buchungstext.empty()) continue;
        std::int32_t gegen = b.konto2;
        if (b.typ == kUmbuchung) {
            // a transfer proposes the other account, when it is one with this account
            if (b.konto1 != konto && b.konto2 != konto) continue;
            gegen = b.konto1 == konto ? b.konto2 : b.konto1;
        }
        const std::string name = vergleichsText(b.buchungstext);
        if (!namen.contains(name)) continue;
        auto [it, neu] = r.try_emplace(name, b.datum, gegen);
        // On equal dates the booking later in the list wins, because of the >= comparison.
        if (!neu && b.datum >= it->second.first) it->second = {b.datum, gegen};
    }
    return r;
}

double satzVon(const Datenspeicher& dm, std::int32_t rubrik) {
    // The first VAT rate's text, or "0" when there are none, is the default that KontoStandardSatz
    // falls back to.
    const std::string erster = dm.mwstsaetze.Leer() ? std::string("0") : dm.mwstsaetze[0].daten.satz;
    // the rate text is returned by value: it is kept as a string, never viewed
    const std::string text = KontoStandardSatz(dm, rubrik, erster);
    const auto b = BetragLesen(text, true);
    // A rate read as u units becomes u / kProEinheit; an unreadable rate gives 0.
    return b ? static_cast<double>(b->einheiten()) / static_cast<double>(Betrag::kProEinheit) : 0.0;
}

} // namespace

AuszugDatei AuszugDateiLesen(const std::string& pfad) {
    AuszugDatei r;
    // The file counts as missing only when both checks say so; otherwise reading goes on and
    // reports its own error.
    if (!DateiExistiert(pfad) && plattform::Art(pfad) == plattform::Pfadart::Fehlt) {
        r.fehler = kImportNichtGefunden;
        return r;
    }
    if (const std::string grund = LesefehlerMeldung(pfad); !grund.empty()) {
        r.fehler = "Importdatei: " + grund;
        return r;
    }
    bool zuGross = false;
    // At most kAuszugHoechstBytes are read. A read failure, an oversized file or an encoding error
    // each set their own message; the encoding check returns empty for a usable file.
    if (!BegrenztEinlesen(pfad, kAuszugHoechstBytes, r.bytes, zuGross))
        r.fehler = "Die Importdatei " + pfad + " kann nicht gelesen werden.";
    else if (zuGross)
        r.fehler = AuszugZuGrossMeldung();
    else
        r.fehler = ImportKodierungsfehler(r.bytes);
    // On any error the bytes are dropped and their memory released, so a caller never sees partial
    // content.
    if (!r.fehler.empty()) std::string().swap(r.bytes);
    return r;
}

AuszugGeoeffnet AuszugOeffnen(std::string_view bytes, const IniDatei* ini) {
    AuszugGeoeffnet r;
    // Only a CSV export within the size limit gets layout detection; other formats and oversized
    // files are read without a layout.
    if (FormatErkennen(bytes) == Auszugsformat::Csv && bytes.size() <= kAuszugHoechstBytes) {
        std::string grund;
        r.layout = CsvLayoutErkennen(bytes, &grund);
        if (!r.layout) {
            // Without a layout nothing is parsed: ohneAufbau is set and the detection's reason is
            // the only result.
            r.ohneAufbau = true;
            r.gelesen.fehler = grund;
            return r;
        }
        // The remembered mapping is applied before reading, so the parse already uses the
        // corrected columns.
        if (ini) r.gemerkteZuordnung = GemerkteZuordnungAnwenden(*ini, *r.layout);
        r.gelesen = KontoauszugLesen(bytes, &*r.layout);
    } else {
        r.gelesen = KontoauszugLesen(bytes);
    }
    return r;
}

std::vector<Kategorieregel> KategorieregelnLesen(const IniDatei& ini) {
    std::vector<Kategorieregel> r;
    for (const std::string& k : ini.Schluessel(kAuszugRegelAbschnitt)) {
        const std::string rubrik = ini.LeseText(kAuszugRegelAbschnitt, k, "");
        // Keys without a category, and empty keys, are dropped.
        if (!k.empty() && !rubrik.empty()) r.push_back({k, rubrik});
    }
    return r;
}

void KategorieregelnSchreiben(IniDatei& ini, const std::vector<Kategorieregel>& regeln) {
    // The whole section is cleared first, so deleted rules vanish. Empty keywords and keywords
    // containing '=' are not written, since they could not be read back as key and value.
    ini.LoescheAbschnitt(kAuszugRegelAbschnitt);
    for (const Kategorieregel& r : regeln)
        if (!r.stichwort.empty() && r.stichwort.find('=') == std::string::npos)
            ini.SchreibeText(kAuszugRegelAbschnitt, r.stichwort, r.rubrik);
}

bool GemerkteZuordnungAnwenden(const IniDatei& ini, CsvLayout& layout) {
    const auto text = ini.Wert(kAuszugZuordnungAbschnitt, layout.schluessel());
    // Without a remembered text for this layout's key the layout stays untouched and false is
    // returned.
    return text && LayoutZuordnungAnwenden(layout, *text);
}

void ZuordnungMerken(IniDatei& ini, const CsvLayout& layout) {
    ini.SchreibeText(kAuszugZuordnungAbschnitt, layout.schluessel(), LayoutZuordnungText(layout));
}

std::int32_t KontoNachIban(const Datenspeicher& dm, std::string_view iban) {
    // Removes every byte up to and including the blank (spaces, tabs, control characters) and
    // upper-cases, so "de56 1234" compares as "DE561234".
    auto ohneLeer = [](std::string_view s) {
        std::string r;
        for (const char c : s)
            if (static_cast<unsigned char>(c) > ' ') r.push_back(c);
        return grossSchreiben(r);
    };
    const std::string gesucht = ohneLeer(iban);
    if (gesucht.empty()) return 0;
    for (const TKontoObject& k : dm.konten) {
        if (k.daten.art != kArtBestandskonto && k.daten.art != kArtSparkonto) continue;
        const std::string nr = ohneLeer(k.daten.kontonr);
        // "12345678/0123456789" of an MT940 file names the account number after the bank code
        if (!nr.empty() && (nr == gesucht || gesucht.ends_with("/" + nr))) return k.daten.nr;
    }
    return 0;
}

bool BuchungsartErlaubt(const Betrag& zeilenbetrag, std::int32_t typ) {
    // Transfers and zero lines may take either side; otherwise a negative line needs an expense
    // and a positive one an income.
    if (typ == kUmbuchung || zeilenbetrag.null()) return true;
    return typ == (zeilenbetrag.negativ() ? kAusgabe : kEinnahme);
}

std::string AuszugsseiteText(const Datenspeicher& dm, const Betrag& zeilenbetrag) {
    const stammdatentyp& s = dm.stammdaten;
    std::string r = std::string(zeilenbetrag.negativ() ? "Lastschrift " : "Gutschrift ") +
                    FeldBetragText(zeilenbetrag, s.dezimalstellen);
    if (!s.waehrung.empty()) r += " " + std::string(s.waehrung);
    return r;
}

std::string AuszugszuordnungPruefen(const Datenspeicher& dm, const buchungstyp& b, std::int32_t konto,
                                    const Betrag& zeilenbetrag) {
    const std::string nicht = "Buchen nicht möglich!\r";
    const std::string zeile = "Die Bankzeile ist eine " + AuszugsseiteText(dm, zeilenbetrag);
    // konto2 of 0 means no category was chosen.
    if (b.konto2 == 0) return nicht + zeile + " und hat noch keine Rubrik: bitte wählen Sie eine.";
    if (!BuchungsartErlaubt(zeilenbetrag, b.typ)) {
        const bool lastschrift = zeilenbetrag.negativ();
        return nicht + zeile + ".\rSie kann nur als " + (lastschrift ? "Ausgabe" : "Einnahme") +
               " oder Umbuchung gebucht werden, nicht als " + (lastschrift ? "Einnahme" : "Ausgabe") + ".";
    }
    const auto w = wirkung(dm, b, konto);
    if (!w) return nicht + "Die Buchung muss das Konto des Auszugs (" + KontoPfad(dm, konto) + ") betreffen.";
    // A zero line skips the direction check. A debit of -12.40 recorded as a transfer into the
    // account has a positive effect and is refused as "erhöht".
    if (!zeilenbetrag.null() && (*w < 0) != zeilenbetrag.negativ())
        return nicht + zeile + ", die Buchung " + (zeilenbetrag.negativ() ? "erhöht" : "verringert") +
               " aber den Kontostand.\rBitte prüfen Sie den Betrag und die Richtung der Umbuchung.";
    return {};
}

void PostenRubrikSetzen(const Datenspeicher& dm, AuszugPosten& p, std::int32_t konto, std::int32_t rubrik) {
    const Auszugszeile& z = p.zeile;
    // The placeholder number set by Posten survives every rebuild of the record.
    const std::int32_t platzhalter = p.satz.nr;
    buchungstyp b = NeueTerminbuchung();
    b.nr = platzhalter;
    b.datum = z.datum != 0 ? z.datum : Heute();
    b.konto1 = konto;
    b.konto2 = rubrik;
    b.typ = z.betrag.negativ() ? kAusgabe : kEinnahme;
    Betrag betrag = z.betrag;
    // For a debit the statement account gives to the chosen account. For a credit the two are
    // swapped, so +100 from account B becomes konto1 B, konto2 the statement account, and the
    // amount is made positive.
    if (rubrik != 0 && istKonto(dm, rubrik)) {
        // money leaving the account goes to the other one, money coming in comes from it
        b.typ = kUmbuchung;
        if (!z.betrag.negativ()) std::swap(b.konto1, b.konto2);
        betrag = z.betrag.negativ() ? -z.betrag : z.betrag;
    } else if (const auto art = rubrik != 0 ? BuchungsartBestimmen(dm, rubrik) : std::nullopt) {
        b.typ = art->typ;
        b.konto2 = art->konto2;
    }
    if (b.typ == kAusgabe)
        betrag = Betrag::AusEinheiten(betrag.einheiten() * dm.stammdaten.ausgabevorzeichen);
    Betragseingabe e;
    e.typ = b.typ;
    e.konto2 = b.konto2;
    e.betrag = betrag;
    // A VAT rate is used only when VAT is active and the record is an income or expense with a
    // category.
    e.satz = dm.stammdaten.mwstaktiv && b.typ != kUmbuchung && b.konto2 != 0 ? satzVon(dm, b.konto2) : 0;
    // If the amounts cannot be computed, net and gross are both the amount and the tax is 0.
    if (const auto w = BetraegeBerechnen(dm.stammdaten, e))
        BetraegeSetzen(b, *w);
    else
        BetraegeSetzen(b, Betraege{betrag, betrag, 0});
    b.eingabeart1 = true;
    // The counterparty first; the purpose whole, in the remark when the counterparty leads.
    if (z.gegenname.empty()) {
        b.buchungstext = z.zweck;
    } else {
        b.buchungstext = z.gegenname;
        b.bemerkung = z.zweck;
    }
    // The bank reference becomes the receipt number only when numbers are not automatic; automatic
    // numbers are given in Posten.
    if (!dm.stammdaten.belegnrautomatisch) b.belegnr = z.referenz;
    // The whole record is replaced, so texts and amounts of an earlier category choice do not
    // survive.
    p.satz = std::move(b);
}

/// What every line's preparation needs from the store, asked once per statement.
struct AuszugVorbereitung::Zustand {
    Zustand(const Datenspeicher& d, const Kontoauszug& a, const AuszugOptionen& opt)
        : dm(d), auszug(a), o(opt), bestand(d, opt.konto, von(a), bis(a)),
          frueher(fruehereRubriken(d, opt.konto, namen(a))), zaehler(BelegnummernZaehlen(d)) {
        for (const Kategorieregel& regel : o.regeln) {
            // A rule whose category is unknown, or has no postable kind, is kept as an empty entry
            // so that index k still matches o.regeln[k], whose keyword Posten quotes.
            const std::int32_t nr = KontoNachPfad(dm, regel.rubrik);
            if (nr != -1 && (istKonto(dm, nr) || BuchungsartBestimmen(dm, nr)))
                regeln.emplace_back(vergleichsText(regel.stichwort), nr);
            else
                regeln.emplace_back(std::string(), 0); // keeps the positions of the rules
        }
    }
    // a pending line without a day is posted today
    static TDatum tagVon(const Auszugszeile& z) { return z.datum != 0 ? z.datum : Heute(); }
    static TDatum von(const Kontoauszug& a) {
        // An empty statement leaves von at kLetzterTag and bis at kErsterTag, so Bestand indexes
        // nothing.
        TDatum v = kLetzterTag;
        for (const Auszugszeile& z : a.zeilen)
            v = std::min(v, tagVon(z));
        return v;
    }
    static TDatum bis(const Kontoauszug& a) {
        TDatum b = kErsterTag;
        for (const Auszugszeile& z : a.zeilen)
            b = std::max(b, tagVon(z));
        return b;
    }
    // The names are normalised like the booking texts in fruehereRubriken, so lookups compare
    // equal forms.
    static std::unordered_set<std::string> namen(const Kontoauszug& a) {
        std::unordered_set<std::string> n;
        for (const Auszugszeile& z : a.zeilen)
            if (!z.gegenname.empty()) n.insert(vergleichsText(z.gegenname));
        return n;
    }

    const Datenspeicher& dm;
    const Kontoauszug& auszug;
    const AuszugOptionen& o;
    Bestand bestand;
    std::unordered_map<std::string, std::pair<TDatum, std::int32_t>> frueher;
    Belegzaehler zaehler;
    // the rules' keywords and categories, looked up once
    std::vector<std::pair<std::string, std::int32_t>> regeln;
};

AuszugVorbereitung::AuszugVorbereitung(const Datenspeicher& dm, const Kontoauszug& auszug,
                                       const AuszugOptionen& o)
    : z_(std::make_unique<Zustand>(dm, auszug, o)) {}

AuszugVorbereitung::~AuszugVorbereitung() = default;

AuszugPosten AuszugVorbereitung::Posten(std::size_t i) {
    const Datenspeicher& dm = z_->dm;
    const AuszugOptionen& o = z_->o;
    const stammdatentyp& s = dm.stammdaten;
    AuszugPosten p;
    p.zeile = z_->auszug.zeilen[i];
    // Line index 0 gets kImportNrBasis + 1. The addend is capped so the sum stays bounded for very
    // long statements.
    p.satz.nr = static_cast<std::int32_t>(kImportNrBasis + std::min<std::size_t>(i + 1, 1'000'000'000));
    const Auszugszeile& z = p.zeile;

    std::int32_t rubrik = 0;
    // The earlier-booking lookup uses the counterparty alone; the rules search counterparty and
    // purpose together.
    const std::string name = vergleichsText(z.gegenname);
    const std::string heuhaufen = vergleichsText(z.gegenname, z.zweck);
    // A category deleted since, or one that has got sub-categories, proposes nothing; nor does one
    // of the other side (the market's expense category for its refund): the sign decides the side.
    const auto passt = [&](std::int32_t nr) {
        if (istKonto(dm, nr)) return true;
        const auto art = BuchungsartBestimmen(dm, nr);
        return art && BuchungsartErlaubt(z.betrag, art->typ);
    };
    // A proposal from the counterparty's last booking comes first; lines without a counterparty
    // skip it.
    if (const auto it = z_->frueher.find(name);
        !name.empty() && it != z_->frueher.end() && passt(it->second.second)) {
        rubrik = it->second.second;
        p.quelle = Rubrikquelle::FruehereBuchung;
        p.grund = "Rubrik wie die Buchung vom " + DatumText(it->second.first);
    }
    // Rules are tried in order and the first keyword found anywhere in the normalised text wins,
    // so rule "Rewe" matches "REWE Markt 12". The loop ends once a category is set.
    for (std::size_t k = 0; rubrik == 0 && k < z_->regeln.size(); ++k) {
        const auto& [wort, nr] = z_->regeln[k];
        if (wort.empty() || heuhaufen.find(wort) == std::string::npos || !passt(nr)) continue;
        rubrik = nr;
        p.quelle = Rubrikquelle::Regel;
        p.grund = "Regel \"" + o.regeln[k].stichwort + "\"";
    }
    // The fallback category may itself be 0, and the line then still counts as without category.
    if (rubrik == 0 && o.ersatzRubriken) {
        rubrik = z.betrag.negativ() ? o.ausgabeRubrik : o.einnahmeRubrik;
        p.quelle = Rubrikquelle::Ersatz;
        p.grund = "Ersatzrubrik";
    }
    PostenRubrikSetzen(dm, p, o.konto, rubrik);

    // Pending lines never reach nehmen, so they use up no existing booking.
    if (z.vorgemerkt && !o.vorgemerkte) {
        p.status = Postenstatus::Vorgemerkt;
        p.grund = "vorgemerkt, von der Bank noch nicht gebucht";
    } else if (const auto alt = z_->bestand.nehmen(
                   schluessel(p.satz.datum, z.betrag.einheiten(),
                              vergleichsText(p.satz.buchungstext, p.satz.bemerkung)),
                   z.referenz.empty() ? std::string()
                                      : schluessel(p.satz.datum, z.betrag.einheiten(), z.referenz))) {
        p.status = Postenstatus::Doppelt;
        p.grund = std::string("bereits gebucht (") + (alt->termin ? "Terminbuchung" : "Buchung") + " Nr. " +
                  std::to_string(alt->nr) + " vom " + DatumText(alt->datum) + ")";
    } else if (rubrik == 0) {
        p.status = Postenstatus::OhneRubrik;
        p.grund = "keine Rubrik gefunden";
    }
    // automatic receipt numbers only for what is posted, so that the numbers stay without gaps
    if (p.status == Postenstatus::Neu && s.belegnrautomatisch && p.satz.typ != kUmbuchung) {
        Belegzaehler& zaehler = z_->zaehler;
        std::int64_t& n = p.satz.typ == kEinnahme ? zaehler.einnahme : zaehler.ausgabe;
        p.satz.belegnr = BelegnummerText(p.satz.typ == kEinnahme ? s.praefixeinnahmen : s.praefixausgaben, n);
        if (s.belegnrgemeinsam)
            zaehler.einnahme = zaehler.ausgabe = n + 1;
        else
            ++n;
    }
    return p;
}

std::vector<AuszugPosten> AuszugVorbereiten(const Datenspeicher& dm, const Kontoauszug& auszug,
                                            const AuszugOptionen& o) {
    std::vector<AuszugPosten> r;
    r.reserve(auszug.zeilen.size());
    // One Zustand serves all lines, so bookings used up by earlier lines stay used up.
    AuszugVorbereitung vorbereitung(dm, auszug, o);
    for (std::size_t i = 0; i < auszug.zeilen.size(); ++i) {
        if (o.fortschritt && i % 512 == 0 && !o.fortschritt(i, auszug.zeilen.size())) return {};
        r.push_back(vorbereitung.Posten(i));
    }
    return r;
}

std::string AuszugNichtUebernommenText(std::size_t gelesen, std::size_t gebucht, std::size_t doppelt,
                                       std::size_t vorgemerkt, std::size_t ohneRubrik) {
    std::string teile;
    // Each nonzero count adds "n what", joined by commas.
    auto teil = [&teile](std::size_t n, const std::string& was) {
        if (n == 0) return;
        if (!teile.empty()) teile += ", ";
        teile += std::to_string(n) + " " + was;
    };
    teil(doppelt, "bereits gebucht");
    teil(vorgemerkt, "vorgemerkt (von der Bank noch nicht gebucht)");
    teil(ohneRubrik, "ohne Rubrik");
    // When something was posted, the text names only what was left out: posting 5 with 3
    // duplicates gives "Nicht übernommen: 3 bereits gebucht.", and nothing left out gives empty.
    if (gebucht > 0) return teile.empty() ? std::string() : "Nicht übernommen: " + teile + ".";
    if (gelesen == 0) return "Es wurden keine Buchungen importiert: der Auszug enthält keine Umsätze.";
    // Nothing was posted and no count explains why.
    if (teile.empty()) return std::string(kImportLeer);
    return "Es wurden keine Buchungen importiert: " + teile + ".";
}

AuszugGebucht AuszugBuchen(Datenspeicher& dm, IRueckfragen& fragen, const std::vector<AuszugPosten>& posten) {
    AuszugGebucht r;
    // Today is read once, so every entry is judged against the same day.
    const TDatum heute = Heute();
    for (const AuszugPosten& p : posten) {
        if (p.status != Postenstatus::Neu) continue;
        std::string grund;
        // The bank's texts are posted as the bank wrote them: "#D" in "IBAN:#DE56..." is no text
        // block, and an expanded text would no longer be recognised when the statement comes again.
        if (!ImportBuchen(dm, fragen, p.satz, &grund, false)) {
            // The pointers point into posten, which must outlive the result.
            r.abgelehnt.push_back(&p);
            r.gruende.push_back(std::move(grund));
        } else if (p.satz.datum > heute)
            ++r.terminbuchungen;
        else
            ++r.buchungen;
    }
    return r;
}

} // namespace kontorix

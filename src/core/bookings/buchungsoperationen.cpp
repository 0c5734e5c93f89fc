/*
 * Works on the booking lists held in Datenspeicher. It maps each list kind to its list and
 * numbering, and derives a booking's kind from its counter-account. It computes gross, net and tax
 * in integer units, turns negative transfers around, judges reversals, and converts amounts by the
 * stored rate. Appending, replacing and removing always follow the same order: take a number from
 * the data store, append through anfuegen, which also feeds the text suggestions for plain
 * bookings, and then send one change report for the whole operation.
 */
#include "bookings/buchungsoperationen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kontorix {
namespace {

// Balance and savings accounts are accounts; income and expense categories are categories. A
// counter-account of the first kind makes a transfer.
bool istKonto(std::int32_t art) {
    return art == kArtBestandskonto || art == kArtSparkonto;
}
bool istRubrik(std::int32_t art) {
    return art == kArtEinnahmeRubrik || art == kArtAusgabeRubrik;
}

// Each list has its own number sequence; an empty result from the data store is passed on
// unchanged.
std::optional<std::int32_t> neueNr(const Datenspeicher& dm, Buchungsliste liste) {
    switch (liste) {
    case Buchungsliste::Buchungen:
        return dm.NeueBuchungsNr();
    case Buchungsliste::Terminbuchungen:
        return dm.NeueTerminNr();
    case Buchungsliste::Rgmbuchungen:
        return dm.NeueRgmNr();
    case Buchungsliste::Vorlagen:
        return dm.NeueVorlagenNr();
    case Buchungsliste::Filter:
        return dm.NeueFilterNr();
    }
    return std::nullopt;
}

void textvorschlaegeAufnehmen(Datenspeicher& dm, const buchungstyp& b) {
    if (!b.buchungstext.empty()) dm.buchungstexte.insert(b.buchungstext.str());
    if (!b.bemerkung.empty()) dm.bemerkungen.insert(b.bemerkung.str());
}

/// Appends under the given number, without the change report (the callers report once).
void anfuegen(Datenspeicher& dm, Buchungsliste liste, buchungstyp b, std::int32_t nr) {
    b.nr = nr;
    if (liste == Buchungsliste::Buchungen) textvorschlaegeAufnehmen(dm, b);
    ListeVon(dm, liste).Anfuegen(TBuchungObject{std::move(b)});
}

/// The delete question while the switch "Warnung" is on; true when the record may go.
bool loeschenBestaetigt(Datenspeicher& dm, IRueckfragen& fragen, std::string text) {
    Meldungsanfrage a;
    a.text = std::move(text);
    a.typ = MeldungsTyp::Bestaetigung;
    a.knoepfe = knopf::Ja | knopf::Nein;
    return FrageMitSchalter(fragen, dm.einstellungen.meldungwarnung, std::move(a)) == mrJa;
}

std::string inAnfuehrung(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

/// A rate in millionths of a per cent; nothing for a rate no booking can carry.
std::optional<std::int64_t> satzMikro(double satz) {
    // The bound keeps satz * 1e6 within 1e12 and thus inside int64. Examples: 19 gives 19000000
    // and 7.5 gives 7500000.
    if (!std::isfinite(satz) || std::fabs(satz) > 1e6) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(satz * 1e6));
}

/// A positive finite double exactly as its shortest decimal form: mantissa digits times 10^exponent.
struct Dezimalfaktor {
    Ganz128 mantisse = 1;
    int exponent = 0;
};

// Uses the shortest scientific form that to_chars gives. For 1.25 that is "1.25e+00", so the
// mantissa is 125 and the exponent 0 - 2 = -2. For 0.5 it is "5e-01", so the mantissa is 5 and the
// exponent -1. Zero, negative and non-finite values give nothing.
std::optional<Dezimalfaktor> dezimalfaktor(double x) {
    if (!std::isfinite(x) || x <= 0) return std::nullopt;
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::scientific);
    if (fehler != std::errc{}) return std::nullopt;
    const std::string_view s(puffer, static_cast<std::size_t>(ende - puffer));
    const auto e = s.find('e');
    // The mantissa starts at 0 here because digits are added to it one by one.
    Dezimalfaktor f{0, 0};
    int nachPunkt = 0;
    bool punkt = false;
    for (char c : s.substr(0, e)) {
        if (c == '.') {
            punkt = true;
        } else {
            f.mantisse = f.mantisse * 10 + (c - '0');
            if (punkt) ++nachPunkt;
        }
    }
    int exp10 = 0;
    // from_chars does not accept a leading '+', so that sign is stepped over; a '-' is read as
    // part of the number.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
    f.exponent = exp10 - nachPunkt;
    return f;
}

// Multiplies in a loop; callers keep n at 20 or below.
Ganz128 zehnHoch(int n) {
    Ganz128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

/// einheiten * zaehler / nenner * 10^exponent, rounded half to even; nothing beyond the readable range.
std::optional<Betrag> skalieren(std::int64_t einheiten, Ganz128 zaehler, Ganz128 nenner, int exponent) {
    // Operands stay below 10^18 * 10^17, far inside 128 bits; a larger power of ten than 10^20 either
    // overflows any non-zero amount or rounds it to nothing.
    Ganz128 z = Ganz128{einheiten} * zaehler;
    Ganz128 n = nenner;
    if (exponent > 0) {
        if (exponent > 20) return z == 0 ? std::optional<Betrag>(Betrag{}) : std::nullopt;
        z *= zehnHoch(exponent);
    } else if (exponent < 0) {
        // Dividing by more than 10^20 rounds any amount in range to zero.
        if (-exponent > 20) return Betrag{};
        n *= zehnHoch(-exponent);
    }
    return Betragssumme::AusEinheiten(GerundetTeilen(z, n, Rundung::HalbGerade)).AlsBetrag();
}

} // namespace

Liste<TBuchungObject>& ListeVon(Datenspeicher& dm, Buchungsliste liste) {
    switch (liste) {
    case Buchungsliste::Terminbuchungen:
        return dm.terminbuchungen;
    case Buchungsliste::Rgmbuchungen:
        return dm.rgmbuchungen;
    case Buchungsliste::Vorlagen:
        return dm.vorlagen;
    case Buchungsliste::Filter:
        return dm.filter;
    case Buchungsliste::Buchungen:
        break;
    }
    // Buchungen, and any value not listed above, map to the bookings list.
    return dm.buchungen;
}

const Liste<TBuchungObject>& ListeVon(const Datenspeicher& dm, Buchungsliste liste) {
    // The const_cast only reaches the shared switch; the reference handed back is const.
    return ListeVon(const_cast<Datenspeicher&>(dm), liste);
}

// ---- Kind rule --------------------------------------------------------------------------------

std::optional<Buchungsart> BuchungsartBestimmen(const Datenspeicher& dm, std::int32_t konto2) {
    // A zero or unknown number gives no kind.
    if (konto2 == 0) return std::nullopt;
    const TKontoObject* k = dm.konten.NachNr(konto2);
    if (!k) return std::nullopt;
    if (istKonto(k->daten.art)) return Buchungsart{kUmbuchung, konto2};
    if (!istRubrik(k->daten.art)) return std::nullopt;
    // A top-level category is replaced by its first sub-category in list order, if it has one.
    // Example: top-level expense category 40 with sub-categories 41 and 42 books as expense on 41.
    // The kind is then read from the category actually chosen.
    if (k->daten.obernr == 0) {
        for (const TKontoObject& u : dm.konten)
            if (u.daten.obernr == konto2) {
                k = &u;
                break;
            }
    }
    if (k->daten.art == kArtEinnahmeRubrik) return Buchungsart{kEinnahme, k->daten.nr};
    if (k->daten.art == kArtAusgabeRubrik) return Buchungsart{kAusgabe, k->daten.nr};
    return std::nullopt;
}

// ---- Amounts, VAT and signs -------------------------------------------------------------------

std::optional<Betraege> BetraegeBerechnen(const stammdatentyp& s, const Betragseingabe& e) {
    const int stellen = s.dezimalstellen;
    auto gerundet = [&](Betragssumme x) { return BetragRunden(x, stellen, Rundung::HalbWeg).AlsBetrag(); };
    Betraege w{e.betrag, e.betrag, e.satz};
    if (e.typ == kUmbuchung || !s.mwstaktiv) {
        w.satz = 0;
        return w;
    }
    if (e.konto2 != 0 && (e.konto2 == s.mwstkonto || e.konto2 == s.vorsteuerkonto)) {
        w.netto = Betrag{};
        return w;
    }
    if (e.steuer) {
        const auto anderer = e.alsBrutto ? gerundet(Betragssumme(e.betrag) - *e.steuer)
                                         : gerundet(Betragssumme(e.betrag) + *e.steuer);
        if (!anderer) return std::nullopt;
        (e.alsBrutto ? w.netto : w.brutto) = *anderer;
        return w;
    }
    const auto satz = satzMikro(e.satz);
    if (!satz) return std::nullopt;
    if (*satz == 0) return w;
    constexpr std::int64_t kHundert = 100'000'000; // 100 % in millionths
    // A rate of -100 % or below would give a divisor of zero or less.
    if (kHundert + *satz <= 0) return std::nullopt;
    // schritt is the unit size of the last kept decimal place, so rounding happens at the file's
    // decimal places and not at full precision.
    const Ganz128 schritt = zehnHoch(Betrag::kStellen - std::clamp(stellen, 0, Betrag::kStellen));
    // Gross to net is amount * 100 / (100 + rate), and net to gross is amount * (100 + rate) /
    // 100, both in millionths. Example with 2 places: gross 10,00 at 19 % gives 8,4033…, which is
    // stored as 8,40.
    const Ganz128 zaehler = Ganz128{e.betrag.einheiten()} * (e.alsBrutto ? kHundert : kHundert + *satz);
    const Ganz128 nenner = (e.alsBrutto ? kHundert + *satz : kHundert) * schritt;
    const auto anderer =
        Betragssumme::AusEinheiten(GerundetTeilen(zaehler, nenner, Rundung::HalbWeg) * schritt).AlsBetrag();
    if (!anderer) return std::nullopt;
    (e.alsBrutto ? w.netto : w.brutto) = *anderer;
    return w;
}

void BetraegeSetzen(buchungstyp& b, const Betraege& w) {
    b.brutto = BetragKurztext(w.brutto);
    b.netto = BetragKurztext(w.netto);
    // betrag5 keeps the gross amount at the full internal precision beside the short texts.
    b.betrag5 = BetragText(w.brutto, Betrag::kStellen);
    b.mwstsatz = w.satz;
}

Betragssumme Steuerbetrag(const buchungstyp& b) {
    return Betragssumme(BetragOderNull(b.brutto)) - BetragOderNull(b.netto);
}

// Only a record that carries tax gets a tax account: the VAT account for income and the input-tax
// account for expenses. Transfers always get 0.
std::int32_t Steuerkonto(const stammdatentyp& s, const buchungstyp& b) {
    if (Steuerbetrag(b).null()) return 0;
    if (b.typ == kEinnahme) return s.mwstkonto;
    if (b.typ == kAusgabe) return s.vorsteuerkonto;
    return 0;
}

// A transfer carries no rate and no cost centre. A negative transfer is turned around: -50,00 from
// A to B becomes 50,00 from B to A. Net is then set equal to gross.
void UmbuchungRichten(buchungstyp& b) {
    if (b.typ != kUmbuchung) return;
    b.mwstsatz = 0;
    b.kstelle = 0;
    const auto wert = BetragLesen(b.brutto);
    if (wert && wert->negativ()) {
        std::swap(b.konto1, b.konto2);
        // Dropping the sign keeps the text as typed.
        b.brutto = b.brutto.view().substr(b.brutto.view().find('-') + 1);
        if (const auto w5 = BetragLesen(b.betrag5); w5 && w5->negativ())
            b.betrag5 = b.betrag5.view().substr(b.betrag5.view().find('-') + 1);
    }
    b.netto = b.brutto;
}

// Income is a reversal when negative. For expenses the sign setting decides: below 0, a negative
// amount is a reversal; above 0, a positive one is; at 0, none is. Transfers never are.
bool IstRueckbuchung(std::int32_t typ, Betrag brutto, std::int32_t ausgabevorzeichen) {
    if (typ == kEinnahme) return brutto.negativ();
    if (typ == kAusgabe)
        return ausgabevorzeichen < 0 ? brutto.negativ() : ausgabevorzeichen > 0 && brutto > Betrag{};
    return false;
}

bool IstRueckbuchung(const buchungstyp& b, std::int32_t ausgabevorzeichen) {
    return IstRueckbuchung(b.typ, BetragOderNull(b.brutto), ausgabevorzeichen);
}

std::string RgmBuchungsKennung(std::string_view rgmKennung, TDatum faellig) {
    const Kalendertag k = KalendertagVon(faellig);
    char puffer[16];
    // The suffix is day, month and the last two digits of the year, two digits each and without
    // separators.
    std::snprintf(puffer, sizeof puffer, "%02d%02d%02d", k.tag, k.monat, k.jahr % 100);
    return std::string(rgmKennung) + puffer;
}

std::optional<std::string> BetragUmrechnen(const stammdatentyp& s, std::string_view betrag, int richtung) {
    const auto wert = BetragLesen(betrag);
    if (!wert) return std::nullopt;
    // A stored rate of 0 counts as 1, and the rate's sign is ignored.
    const double kurs = s.eurokurs == 0 ? 1.0 : std::fabs(s.eurokurs);
    const auto f = dezimalfaktor(kurs);
    if (!f) return std::nullopt;
    const std::int64_t betragEinheiten = wert->negativ() ? -wert->einheiten() : wert->einheiten();
    // Direction 2 divides by the rate; every other value multiplies by it. Only the magnitude is
    // scaled.
    const auto ergebnis = richtung == 2 ? skalieren(betragEinheiten, 1, f->mantisse, -f->exponent)
                                        : skalieren(betragEinheiten, f->mantisse, 1, f->exponent);
    if (!ergebnis) return std::nullopt;
    // The sign is taken from the text, not the value, so an input like "-0,00" keeps its minus
    // sign.
    std::string_view t = betrag.substr(0, 20);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    return (t.starts_with('-') ? "-" : "") + BetragText(*ergebnis, Betrag::kStellen);
}

// ---- Operations on the lists ------------------------------------------------------------------

void Aenderungsmeldung(Datenspeicher& dm) {
    dm.Aenderungsmeldung();
}

// Supplies the noun used in the change-report texts.
std::string EintragName(Buchungsliste liste) {
    switch (liste) {
    case Buchungsliste::Buchungen:
        return "Buchung";
    case Buchungsliste::Terminbuchungen:
        return "Terminbuchung";
    case Buchungsliste::Rgmbuchungen:
        return "regelmäßige Buchung";
    case Buchungsliste::Vorlagen:
        return "Vorlage";
    case Buchungsliste::Filter:
        return "Filter";
    }
    return "Eintrag";
}

std::optional<std::int32_t> EintragAnfuegen(Datenspeicher& dm, Buchungsliste liste, buchungstyp b) {
    // Without a free number nothing is appended and nothing is reported.
    const auto nr = neueNr(dm, liste);
    if (!nr) return std::nullopt;
    anfuegen(dm, liste, std::move(b), *nr);
    dm.Aenderungsmeldung(EintragName(liste) + " anlegen");
    return nr;
}

std::optional<std::int32_t> BuchungAnfuegen(Datenspeicher& dm, buchungstyp b) {
    return EintragAnfuegen(dm, Buchungsliste::Buchungen, std::move(b));
}

std::optional<std::int32_t> TerminAnfuegen(Datenspeicher& dm, buchungstyp b) {
    return EintragAnfuegen(dm, Buchungsliste::Terminbuchungen, std::move(b));
}

bool EintragErsetzen(Datenspeicher& dm, Buchungsliste liste, std::size_t pos, buchungstyp b) {
    auto& l = ListeVon(dm, liste);
    // A position out of range changes nothing and reports nothing.
    if (pos >= l.Anzahl()) return false;
    // A record keeps its number when it is edited; the list's look-up index stays valid.
    b.nr = l[pos].daten.nr;
    if (liste == Buchungsliste::Buchungen) textvorschlaegeAufnehmen(dm, b);
    l.Ersetzen(pos, TBuchungObject{std::move(b)});
    dm.Aenderungsmeldung(EintragName(liste) + " ändern");
    return true;
}

bool BuchungErsetzen(Datenspeicher& dm, std::size_t pos, buchungstyp b) {
    return EintragErsetzen(dm, Buchungsliste::Buchungen, pos, std::move(b));
}

bool EintragEntfernen(Datenspeicher& dm, Buchungsliste liste, std::int32_t nr) {
    auto& l = ListeVon(dm, liste);
    // A negative position means the number is not in the list.
    const std::int64_t pos = l.Position(nr);
    if (pos < 0) return false;
    l.Entfernen(static_cast<std::size_t>(pos));
    dm.Aenderungsmeldung(EintragName(liste) + " löschen");
    return true;
}

bool BuchungLoeschen(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr) {
    // Deleting needs the file's permission and an existing number before any question is asked.
    if (!dm.stammdaten.loeschenerlaubt || !dm.buchungen.Enthaelt(nr)) return false;
    if (!loeschenBestaetigt(
            dm, fragen, "Soll Buchung " + inAnfuehrung(std::to_string(nr)) + " wirklich gelöscht werden?"))
        return false;
    return EintragEntfernen(dm, Buchungsliste::Buchungen, nr);
}

bool TerminLoeschen(Datenspeicher& dm, IRueckfragen& rueckfragen, std::int32_t nr, bool fragen) {
    const TBuchungObject* t = dm.terminbuchungen.NachNr(nr);
    if (!t) return false;
    // With fragen false the record is removed without confirmation.
    if (fragen && !loeschenBestaetigt(dm, rueckfragen,
                                      "Soll Terminbuchung vom " + inAnfuehrung(DatumText(t->daten.datum)) +
                                          " wirklich gelöscht werden?"))
        return false;
    return EintragEntfernen(dm, Buchungsliste::Terminbuchungen, nr);
}

bool RgmLoeschen(Datenspeicher& dm, IRueckfragen& rueckfragen, std::int32_t nr, const std::string& name,
                 bool fragen) {
    if (!dm.rgmbuchungen.Enthaelt(nr)) return false;
    if (fragen &&
        !loeschenBestaetigt(dm, rueckfragen,
                            "Soll regelmäßige Buchung " + inAnfuehrung(name) + " wirklich gelöscht werden?"))
        return false;
    return EintragEntfernen(dm, Buchungsliste::Rgmbuchungen, nr);
}

std::int64_t BuchungIndex(const Datenspeicher& dm, std::int32_t nr, Buchungsliste liste) {
    return ListeVon(dm, liste).Position(nr);
}

// Returns the list position of the first template with exactly this name, not its number; -1 when
// there is none.
std::int64_t VorlageNachName(const Datenspeicher& dm, std::string_view name) {
    for (std::size_t i = 0; i < dm.vorlagen.Anzahl(); ++i)
        if (dm.vorlagen[i].daten.name == name) return static_cast<std::int64_t>(i);
    return -1;
}

void KostenstellenLoesen(Datenspeicher& dm) {
    // Clears the cost centre in every record of all five lists and sends a single change report.
    for (auto* l : {&dm.buchungen, &dm.terminbuchungen, &dm.rgmbuchungen, &dm.vorlagen, &dm.filter})
        l->AlleBearbeiten([](TBuchungObject& b) { b.daten.kstelle = 0; });
    dm.Aenderungsmeldung("Kostenstellen lösen");
}

// Records dated after today go to the scheduled list when alsTerminbuchung is set; every other
// record becomes a booking. The two number sequences are counted on separately. The loop stops at
// the first record whose sequence is used up, and only the records stored before that point are
// returned.
std::vector<Gebucht> BuchungenBuchen(Datenspeicher& dm, std::span<const buchungstyp> saetze,
                                     bool alsTerminbuchung) {
    std::vector<Gebucht> gebucht;
    // The next numbers once, then counted on: one pass over each list however many records come.
    auto naechsteBuchung = dm.NeueBuchungsNr();
    auto naechsterTermin = dm.NeueTerminNr();
    const TDatum heute = Heute();
    for (const buchungstyp& b : saetze) {
        const bool zukunft = b.datum > heute;
        // Any future-dated record stores the caller's choice as the scheduled-booking setting.
        if (zukunft) dm.einstellungen.meldungterminbuchung = alsTerminbuchung;
        const bool termin = zukunft && alsTerminbuchung;
        auto& nr = termin ? naechsterTermin : naechsteBuchung;
        if (!nr) break;
        anfuegen(dm, termin ? Buchungsliste::Terminbuchungen : Buchungsliste::Buchungen, b, *nr);
        gebucht.push_back({termin, *nr});
        // At INT32_MAX the sequence ends instead of overflowing, and the next record that needs it
        // stops the loop.
        nr = *nr < INT32_MAX ? std::optional<std::int32_t>(*nr + 1) : std::nullopt;
    }
    // The report goes out even when no record was stored.
    dm.Aenderungsmeldung(gebucht.size() == 1 ? "Buchung anlegen" : "Buchungen anlegen");
    return gebucht;
}

} // namespace kontorix

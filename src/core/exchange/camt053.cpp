// CAMT.053 (ISO 20022 bank-to-customer statement) and its intraday sibling CAMT.052 (account
// report): every entry of every statement or report of the file. Only versions we know are read;
// other ISO 20022 messages (the notices camt.054) and other XML are refused with what they are.

#include "exchange/kontoauszug.h"
#include "exchange/xmlleser.h"

#include <string>

namespace kontorix {
namespace {

/// An ISO amount: digits with a decimal point, no sign (the direction is a separate element).
std::optional<Betrag> isoBetrag(const std::string& text, std::string* grund = nullptr) {
    // The point is the decimal separator; `grund` is handed on so the entry reader can quote why
    // an amount text was refused.
    return FormatBetragLesen(text, '.', grund);
}

/// The direction of an entry or a transaction: exactly "DBIT" or "CRDT", anything else is unknown.
enum class Richtung { Soll, Haben, Unbekannt };
Richtung richtung(const xml::Knoten& k) {
    // A missing indicator and an unrecognised one both give Unbekannt; the comparison is exact, so
    // a code in lower case is unknown too.
    const xml::Knoten* ind = k.kind("CdtDbtInd");
    if (!ind) return Richtung::Unbekannt;
    const std::string w = k.wert("CdtDbtInd");
    return w == "DBIT" ? Richtung::Soll : w == "CRDT" ? Richtung::Haben : Richtung::Unbekannt;
}

// An accepted namespace is this prefix followed by the message name; versions 2 to 8 are read,
// both ends included.
constexpr std::string_view kIsoNamensraum = "urn:iso:std:iso:20022:tech:xsd:";
constexpr int kErsteVersion = 2, kLetzteVersion = 8;

/// Why the document is no statement we read; empty when it is one (root "Document" in the namespace
/// of camt.053.001.02 to .08).
std::string dokumentPruefen(const xml::Dokument& d) {
    const std::string lesbar = "Gelesen werden Kontoauszüge im Format CAMT.053 (camt.053.001.02 bis "
                               "camt.053.001.08) und Kontoberichte im Format CAMT.052 (camt.052.001.02 bis "
                               "camt.052.001.08).";
    if (d.wurzel.name != "Document")
        return "Die XML-Datei ist kein Kontoauszug: ihr Wurzelelement heißt <" + d.wurzel.name +
               "> statt <Document>. " + lesbar;
    const std::string& ns = d.namensraum;
    if (!ns.starts_with(kIsoNamensraum))
        return "Die XML-Datei ist kein Kontoauszug im Format CAMT.053 (Namensraum \"" + ns + "\"). " + lesbar;
    // Worked shape: in "camt.053.001.08" the 15 characters split into "camt." at 0, the message
    // number "053" at 5, ".001." at 8 and the version "08" at 13; both number fields must be
    // digits only.
    const std::string_view art = std::string_view(ns).substr(kIsoNamensraum.size());
    // "camt.053.001.08"
    const bool aufbau = art.size() == 15 && art.substr(0, 5) == "camt." && art.substr(8, 5) == ".001." &&
                        art.substr(5, 3).find_first_not_of("0123456789") == std::string_view::npos &&
                        art.substr(13).find_first_not_of("0123456789") == std::string_view::npos;
    if (!aufbau)
        return "Die XML-Datei ist keine ISO-20022-Nachricht, die gelesen wird (\"" + ns + "\"). " + lesbar;
    const std::string_view nachricht = art.substr(5, 3);
    // The digit check above lets the two characters be read as a number: "08" gives 0 * 10 + 8 =
    // 8.
    const int version = (art[13] - '0') * 10 + (art[14] - '0');
    if (nachricht == "054")
        return "Die Datei ist eine Buchungsmitteilung im Format CAMT.054 (Avis), kein Kontoauszug; die "
               "Umsätze "
               "stehen im Kontoauszug der Bank. " +
               lesbar;
    if (nachricht != "053" && nachricht != "052")
        return "Die Datei ist eine ISO-20022-Nachricht camt." + std::string(nachricht) +
               ", kein Kontoauszug. " + lesbar;
    if (version < kErsteVersion || version > kLetzteVersion)
        return "Die Version " + std::string(art) + " des Kontoauszugs wird nicht gelesen. " + lesbar;
    return {};
}

/// The intraday report (camt.052) has the statement's entries under other element names.
bool istBericht(const xml::Dokument& d) {
    // Expects a namespace that dokumentPruefen accepted: on a shorter one std::string_view::substr
    // would throw out_of_range.
    return std::string_view(d.namensraum).substr(kIsoNamensraum.size()).starts_with("camt.052");
}

std::optional<TDatum> isoDatum(const xml::Knoten& e, std::string_view wo) {
    // Nothing when the element at `wo` is absent; otherwise its Dt child, or DtTm when Dt is
    // empty, goes to AuszugDatumLesen.
    const xml::Knoten* k = e.pfad(wo);
    if (!k) return std::nullopt;
    std::string t = k->wert("Dt");
    if (t.empty()) t = k->wert("DtTm");
    return AuszugDatumLesen(t);
}

/// A party's name: directly below it (versions 2 to 7) or below "Pty" (from version 8 on).
std::string parteiName(const xml::Knoten* partei) {
    if (!partei) return {};
    std::string n = partei->wert("Nm");
    if (n.empty()) n = partei->wert("Pty/Nm");
    return n;
}

// Joins with single spaces and skips empty parts, so no leading or doubled separator arises.
void anhaengen(std::string& ziel, const std::string& teil) {
    if (teil.empty()) return;
    if (!ziel.empty()) ziel += ' ';
    ziel += teil;
}

// Empty and the two placeholder texts count as no reference, so none of them is ever stored.
bool keineReferenz(const std::string& r) {
    return r.empty() || r == "NOTPROVIDED" || r == "NONREF";
}

/// A booked opening ("OPBD", or the previous closing "PRCD") or closing ("CLBD") balance; the
/// available and interim balances say nothing about the books.
void saldoLesen(const xml::Knoten& bal, Kontoauszug& a) {
    // Any other balance type returns here; CLBD alone marks the closing balance, OPBD and PRCD the
    // opening one.
    const std::string art = bal.wert("Tp/CdOrPrtry/Cd");
    const bool ende = art == "CLBD";
    if (!ende && art != "OPBD" && art != "PRCD") return;
    const auto betrag = isoBetrag(bal.wert("Amt"));
    const Richtung rt = richtung(bal);
    const auto datum = isoDatum(bal, "Dt");
    // A balance with an unreadable amount, an unknown direction or no date is dropped without a
    // notice; a DBIT balance is stored negative, so DBIT 50.00 becomes -50.00.
    if (!betrag || rt == Richtung::Unbekannt || !datum) return;
    SaldoMerken(a, {*datum, rt == Richtung::Soll ? -*betrag : *betrag}, ende);
}

} // namespace

AuszugGelesen Camt053Lesen(std::string_view bytes) {
    AuszugGelesen r;
    r.auszug.format = Auszugsformat::Camt053;
    // A parse error of the XML reader is returned as it stands, with no line read.
    const xml::Dokument d = xml::Lesen(AuszugText(bytes));
    if (!d.fehler.empty()) {
        r.fehler = d.fehler;
        return r;
    }
    if (std::string grund = dokumentPruefen(d); !grund.empty()) {
        r.fehler = std::move(grund);
        return r;
    }
    const bool bericht = istBericht(d);
    // Report and statement keep their entries under different element names, so the message
    // element here and the per-statement element below are picked by kind.
    const xml::Knoten* nachricht = d.wurzel.kind(bericht ? "BkToCstmrAcctRpt" : "BkToCstmrStmt");
    if (!nachricht) {
        r.fehler = bericht ? "Die XML-Datei ist kein Kontobericht im Format CAMT.052 (es fehlt "
                             "<BkToCstmrAcctRpt>). Gelesen werden Kontoauszüge im Format CAMT.053 "
                             "(camt.053.001.02 bis camt.053.001.08) und Kontoberichte im Format CAMT.052."
                           : "Die XML-Datei ist kein Kontoauszug im Format CAMT.053.";
        return r;
    }
    const std::string_view teil = bericht ? "Rpt" : "Stmt";
    // Entries are numbered across all statements of the file, so each notice names a position
    // unique in the file; `auszuege` counts the statements for the description.
    std::size_t nummer = 0;
    std::size_t auszuege = 0;
    for (const xml::Knoten& stmt : nachricht->kinder) {
        if (stmt.name != teil) continue;
        ++auszuege;
        // The first statement that names an IBAN sets the account's IBAN; later ones never replace
        // it.
        if (r.auszug.kontoIban.empty()) r.auszug.kontoIban = stmt.wert("Acct/Id/IBAN");
        const std::string kontoWaehrung = stmt.wert("Acct/Ccy");
        for (const xml::Knoten& bal : stmt.kinder)
            if (bal.name == "Bal") saldoLesen(bal, r.auszug);
        for (const xml::Knoten& ntry : stmt.kinder) {
            if (ntry.name != "Ntry") continue;
            // Counted before any entry can be skipped, so a skipped entry still uses up its number
            // and the notices keep matching the entries' positions.
            ++nummer;
            // The status may be the text of Sts itself or of its Cd child.
            std::string status = ntry.wert("Sts");
            if (status.empty()) status = ntry.wert("Sts/Cd");
            if (status == "INFO") {
                r.auszug.hinweise.push_back({nummer, "nur zur Information, keine Buchung"});
                continue;
            }
            const Richtung eintragRichtung = richtung(ntry);
            if (eintragRichtung == Richtung::Unbekannt) {
                const std::string ind = ntry.wert("CdtDbtInd");
                r.auszug.hinweise.push_back(
                    {nummer,
                     ntry.kind("CdtDbtInd")
                         ? "Soll/Haben-Kennzeichen \"" + ind + "\" ist weder DBIT noch CRDT, keine Buchung"
                         : std::string("Soll/Haben-Kennzeichen fehlt, keine Buchung")});
                continue;
            }
            const bool soll = eintragRichtung == Richtung::Soll;
            std::string betragGrund;
            const auto eintragBetrag = isoBetrag(ntry.wert("Amt"), &betragGrund);
            const auto buchungstag = isoDatum(ntry, "BookgDt");
            const auto valuta = isoDatum(ntry, "ValDt");
            // The reason from the amount reader is quoted in the notice.
            if (!eintragBetrag) {
                r.auszug.hinweise.push_back(
                    {nummer, "Betrag \"" + ntry.wert("Amt") + "\" " + betragGrund + ", keine Buchung"});
                continue;
            }
            Auszugszeile basis;
            basis.zeile = nummer;
            basis.vorgemerkt = status == "PDNG";
            basis.datum = buchungstag ? *buchungstag : valuta.value_or(0);
            basis.valuta = valuta.value_or(0);
            // The booking day wins over the value date; with neither, only a pending entry is
            // kept, at date 0.
            if (basis.datum == 0 && !basis.vorgemerkt) {
                r.auszug.hinweise.push_back({nummer, "kein Buchungstag, keine Buchung"});
                continue;
            }
            // The currency comes from the Ccy attribute of Amt, else from the statement account's
            // currency.
            basis.waehrung = ntry.pfad("Amt") ? ntry.pfad("Amt")->attribut("Ccy") : std::string();
            if (basis.waehrung.empty()) basis.waehrung = kontoWaehrung;
            basis.buchungsart = ntry.wert("AddtlNtryInf");
            // Only the exact text "true" marks a reversal; it decides which party fuellen takes as
            // counterparty.
            const bool storno = ntry.wert("RvslInd") == "true";
            if (const std::string ref = ntry.wert("AcctSvcrRef"); !keineReferenz(ref)) basis.referenz = ref;

            std::vector<const xml::Knoten*> details;
            for (const xml::Knoten& nd : ntry.kinder)
                if (nd.name == "NtryDtls")
                    for (const xml::Knoten& tx : nd.kinder)
                        if (tx.name == "TxDtls") details.push_back(&tx);
            // A batch whose transactions carry their own amounts, in the entry's currency and with a
            // known direction, becomes one line per transaction, but only when the parts add up to the
            // entry: otherwise the bank's figure for the account is the entry, and it is posted whole.
            auto teilBetrag = [&](const xml::Knoten* tx) -> std::optional<std::int64_t> {
                // A part's amount comes from its Amt or from AmtDtls/TxAmt/Amt; a foreign
                // currency, an unreadable amount or an unknown direction makes it unusable, an
                // empty Ccy is taken as the entry's, and the result is signed, a debit part
                // negative.
                const xml::Knoten* amt = tx->kind("Amt");
                if (!amt) amt = tx->pfad("AmtDtls/TxAmt/Amt");
                if (!amt) return std::nullopt;
                const std::string ccy = amt->attribut("Ccy");
                if (!ccy.empty() && ccy != basis.waehrung) return std::nullopt;
                const auto b = isoBetrag(std::string(AuszugTrimmen(amt->text)));
                if (!b) return std::nullopt;
                const Richtung rt = tx->kind("CdtDbtInd") ? richtung(*tx) : eintragRichtung;
                if (rt == Richtung::Unbekannt) return std::nullopt;
                return rt == Richtung::Soll ? -b->einheiten() : b->einheiten();
            };
            // A single transaction never splits the entry; it only supplies parties, purpose and
            // reference.
            bool teilen = details.size() > 1;
            std::int64_t teilsumme = 0;
            bool teileLesbar = true;
            // Sums the signed parts and stops at the first unusable one.
            for (const xml::Knoten* tx : details) {
                if (!teilen) break;
                const auto b = teilBetrag(tx);
                if (!b) {
                    teileLesbar = false;
                    break;
                }
                teilsumme += *b;
            }
            // The entry amount signed the same way, so both sides compare in one unit.
            const std::int64_t eintragEinheiten =
                soll ? -eintragBetrag->einheiten() : eintragBetrag->einheiten();
            std::string sammelNotiz;
            // Worked case: an entry DBIT 100.00 with parts DBIT 60.00 and DBIT 30.00 gives -90.00
            // against -100.00, so the entry is posted whole at -100.00 with a notice naming both
            // figures.
            if (teilen && (!teileLesbar || teilsumme != eintragEinheiten)) {
                sammelNotiz = teileLesbar
                                  ? "Sammelposten: die " + std::to_string(details.size()) +
                                        " Einzelbeträge ergeben " +
                                        BetragText(Betrag::AusEinheiten(teilsumme), 2) + " statt " +
                                        BetragText(Betrag::AusEinheiten(eintragEinheiten), 2) +
                                        "; als ein Posten mit dem Betrag des Auszugs gebucht"
                                  : "Sammelposten: nicht jeder Einzelbetrag ist lesbar; als ein Posten "
                                    "mit dem Betrag des Auszugs gebucht";
                teilen = false;
            }
            // Without a transaction the purpose is the entry's additional information and no party
            // or transaction reference is set.
            auto fuellen = [&](Auszugszeile& z, const xml::Knoten* tx) {
                if (!tx) {
                    z.zweck = basis.buchungsart;
                    return;
                }
                const bool txSoll = tx->kind("CdtDbtInd") && richtung(*tx) != Richtung::Unbekannt
                                        ? richtung(*tx) == Richtung::Soll
                                        : soll;
                // A reversal (a direct debit given back) keeps the parties of the original movement:
                // the counterparty of money coming back is the creditor it went to.
                const bool gegenSeiteGlaeubiger = txSoll != storno;
                const xml::Knoten* parteien = tx->kind("RltdPties");
                if (parteien) {
                    const char* seite[] = {"Cdtr", "Dbtr"};
                    const char* konto[] = {"CdtrAcct/Id/IBAN", "DbtrAcct/Id/IBAN"};
                    const char* letzte[] = {"UltmtCdtr", "UltmtDbtr"};
                    // Index 0 reads the creditor fields, 1 the debtor ones: an unreversed debit
                    // names the creditor, an unreversed credit the debtor, and a reversal swaps
                    // them. The IBAN comes from the direct party only; the ultimate party just
                    // fills a missing name.
                    const std::size_t i = gegenSeiteGlaeubiger ? 0 : 1;
                    z.gegenname = parteiName(parteien->kind(seite[i]));
                    z.gegeniban = parteien->wert(konto[i]);
                    if (z.gegenname.empty()) z.gegenname = parteiName(parteien->kind(letzte[i]));
                }
                // Every Ustrd line is appended in order; failing that AddtlTxInf, failing that the
                // entry's additional information.
                if (const xml::Knoten* rmt = tx->kind("RmtInf"))
                    for (const xml::Knoten& u : rmt->kinder)
                        if (u.name == "Ustrd") anhaengen(z.zweck, std::string(AuszugTrimmen(u.text)));
                if (z.zweck.empty()) z.zweck = tx->wert("AddtlTxInf");
                if (z.zweck.empty()) z.zweck = basis.buchungsart;
                // A transaction's own reference replaces the one taken from the entry.
                if (const std::string ref = tx->wert("Refs/AcctSvcrRef"); !keineReferenz(ref))
                    z.referenz = ref;
            };
            if (!teilen) {
                Auszugszeile z = basis;
                // Posted whole, the line carries the entry's own amount with its sign, not a sum
                // of parts.
                z.betrag = soll ? -*eintragBetrag : *eintragBetrag;
                // a batch posted whole because its parts disagree names no single party of it
                fuellen(z, details.empty() || !sammelNotiz.empty() ? nullptr : details.front());
                if (!sammelNotiz.empty()) r.auszug.hinweise.push_back({nummer, sammelNotiz});
                r.auszug.zeilen.push_back(std::move(z));
                continue;
            }
            for (std::size_t i = 0; i < details.size(); ++i) {
                const xml::Knoten* tx = details[i];
                Auszugszeile z = basis;
                // Every part was read once in the check above, so each yields a value here, and
                // together they add up to the entry's amount.
                z.betrag = Betrag::AusEinheiten(*teilBetrag(tx));
                // the entry's reference names the batch; each part gets its own
                if (!z.referenz.empty()) z.referenz += "/" + std::to_string(i + 1);
                fuellen(z, tx);
                r.auszug.zeilen.push_back(std::move(z));
            }
        }
    }
    AuszugZeilenPruefen(r.auszug);
    // Two statements with an IBAN give "CAMT.053, 2 Auszüge, Konto " followed by that IBAN; the
    // account part is left out when no IBAN was read.
    r.auszug.beschreibung =
        std::string(bericht ? "CAMT.052, " : "CAMT.053, ") + std::to_string(auszuege) +
        (bericht ? (auszuege == 1 ? " Bericht" : " Berichte") : (auszuege == 1 ? " Auszug" : " Auszüge")) +
        (r.auszug.kontoIban.empty() ? std::string() : ", Konto " + r.auszug.kontoIban);
    return r;
}

} // namespace kontorix

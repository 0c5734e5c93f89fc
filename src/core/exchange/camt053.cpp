// CAMT.053 (ISO 20022 bank-to-customer statement): every entry of every statement of the file.
// Also reads the day reports of CAMT.052, which have the same entries under another element.

#include "exchange/kontoauszug.h"
#include "exchange/xmlleser.h"

#include <string>

namespace kontorix {
namespace {

/// An ISO amount: digits with a decimal point, no sign (the direction is a separate element).
std::optional<Betrag> isoBetrag(const std::string& text) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789.") != std::string::npos ||
        text.front() == '.' || text.back() == '.')
        return std::nullopt;
    const auto b = BetragLesen(text, true);
    if (!b || b->einheiten() > Betrag::kFeldGrenze) return std::nullopt;
    return b;
}

std::optional<TDatum> isoDatum(const xml::Knoten& e, std::string_view wo) {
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

void anhaengen(std::string& ziel, const std::string& teil) {
    if (teil.empty()) return;
    if (!ziel.empty()) ziel += ' ';
    ziel += teil;
}

bool keineReferenz(const std::string& r) {
    return r.empty() || r == "NOTPROVIDED" || r == "NONREF";
}

} // namespace

AuszugGelesen Camt053Lesen(std::string_view bytes) {
    AuszugGelesen r;
    r.auszug.format = Auszugsformat::Camt053;
    const xml::Dokument d = xml::Lesen(AuszugText(bytes));
    if (!d.fehler.empty()) {
        r.fehler = d.fehler;
        return r;
    }
    const xml::Knoten* nachricht = d.wurzel.kind("BkToCstmrStmt");
    const char* teil = "Stmt";
    if (!nachricht) {
        nachricht = d.wurzel.kind("BkToCstmrAcctRpt");
        teil = "Rpt";
    }
    if (!nachricht) {
        r.fehler = "Die XML-Datei ist kein Kontoauszug im Format CAMT.053.";
        return r;
    }
    std::size_t nummer = 0;
    std::size_t auszuege = 0;
    for (const xml::Knoten& stmt : nachricht->kinder) {
        if (stmt.name != teil) continue;
        ++auszuege;
        if (r.auszug.kontoIban.empty()) r.auszug.kontoIban = stmt.wert("Acct/Id/IBAN");
        for (const xml::Knoten& ntry : stmt.kinder) {
            if (ntry.name != "Ntry") continue;
            ++nummer;
            std::string status = ntry.wert("Sts");
            if (status.empty()) status = ntry.wert("Sts/Cd");
            if (status == "INFO") {
                r.auszug.hinweise.push_back({nummer, "nur zur Information, keine Buchung"});
                continue;
            }
            const bool soll = ntry.wert("CdtDbtInd") == "DBIT";
            const auto eintragBetrag = isoBetrag(ntry.wert("Amt"));
            const auto buchungstag = isoDatum(ntry, "BookgDt");
            const auto valuta = isoDatum(ntry, "ValDt");
            if (!eintragBetrag) {
                r.auszug.hinweise.push_back({nummer, "Betrag \"" + ntry.wert("Amt") + "\" ist nicht lesbar"});
                continue;
            }
            Auszugszeile basis;
            basis.zeile = nummer;
            basis.vorgemerkt = status == "PDNG";
            basis.datum = buchungstag ? *buchungstag : valuta.value_or(0);
            basis.valuta = valuta.value_or(0);
            if (basis.datum == 0 && !basis.vorgemerkt) {
                r.auszug.hinweise.push_back({nummer, "kein Buchungstag, keine Buchung"});
                continue;
            }
            basis.waehrung = ntry.pfad("Amt") ? ntry.pfad("Amt")->attribut("Ccy") : std::string();
            basis.buchungsart = ntry.wert("AddtlNtryInf");
            if (const std::string ref = ntry.wert("AcctSvcrRef"); !keineReferenz(ref)) basis.referenz = ref;

            std::vector<const xml::Knoten*> details;
            for (const xml::Knoten& nd : ntry.kinder)
                if (nd.name == "NtryDtls")
                    for (const xml::Knoten& tx : nd.kinder)
                        if (tx.name == "TxDtls") details.push_back(&tx);
            // A batch whose transactions carry their own amounts becomes one line per transaction.
            bool teilen = details.size() > 1;
            for (const xml::Knoten* tx : details)
                if (!isoBetrag(tx->wert("Amt")) && !isoBetrag(tx->wert("AmtDtls/TxAmt/Amt"))) teilen = false;
            auto fuellen = [&](Auszugszeile& z, const xml::Knoten* tx) {
                if (!tx) {
                    z.zweck = basis.buchungsart;
                    return;
                }
                const bool txSoll = tx->kind("CdtDbtInd") ? tx->wert("CdtDbtInd") == "DBIT" : soll;
                const xml::Knoten* parteien = tx->kind("RltdPties");
                if (parteien) {
                    z.gegenname = parteiName(parteien->kind(txSoll ? "Cdtr" : "Dbtr"));
                    z.gegeniban = parteien->wert(txSoll ? "CdtrAcct/Id/IBAN" : "DbtrAcct/Id/IBAN");
                    if (z.gegenname.empty())
                        z.gegenname = parteiName(parteien->kind(txSoll ? "UltmtCdtr" : "UltmtDbtr"));
                }
                if (const xml::Knoten* rmt = tx->kind("RmtInf"))
                    for (const xml::Knoten& u : rmt->kinder)
                        if (u.name == "Ustrd") anhaengen(z.zweck, std::string(AuszugTrimmen(u.text)));
                if (z.zweck.empty()) z.zweck = tx->wert("AddtlTxInf");
                if (z.zweck.empty()) z.zweck = basis.buchungsart;
                if (const std::string ref = tx->wert("Refs/AcctSvcrRef"); !keineReferenz(ref))
                    z.referenz = ref;
            };
            if (!teilen) {
                Auszugszeile z = basis;
                z.betrag = soll ? -*eintragBetrag : *eintragBetrag;
                fuellen(z, details.empty() ? nullptr : details.front());
                r.auszug.zeilen.push_back(std::move(z));
                continue;
            }
            for (std::size_t i = 0; i < details.size(); ++i) {
                const xml::Knoten* tx = details[i];
                Auszugszeile z = basis;
                auto b = isoBetrag(tx->wert("Amt"));
                if (!b) b = isoBetrag(tx->wert("AmtDtls/TxAmt/Amt"));
                const bool txSoll = tx->kind("CdtDbtInd") ? tx->wert("CdtDbtInd") == "DBIT" : soll;
                z.betrag = txSoll ? -*b : *b;
                // the entry's reference names the batch; each part gets its own
                if (!z.referenz.empty()) z.referenz += "/" + std::to_string(i + 1);
                fuellen(z, tx);
                r.auszug.zeilen.push_back(std::move(z));
            }
        }
    }
    r.auszug.beschreibung = std::string("CAMT.053, ") + std::to_string(auszuege) +
                            (auszuege == 1 ? " Auszug" : " Auszüge") +
                            (r.auszug.kontoIban.empty() ? std::string() : ", Konto " + r.auszug.kontoIban);
    return r;
}

} // namespace kontorix

/*
 * Checks a statement's closing balance against the file's balance of the account on that day, and
 * records how far an account has been reconciled. AuszugAbgleichen reads the file side through
 * KontoStandAm, and AbgleichText writes the three amounts in the report number format.
 * AbgleichdatumSetzen only moves the reconciliation date forward, editing through the store's
 * Bearbeiten and announcing the change.
 */
#include "auszugsabgleich.h"

#include "evaluations/salden.h"
#include "masterdata/konten_und_rubriken.h"

namespace kontorix {

std::optional<Auszugsabgleich> AuszugAbgleichen(const Datenspeicher& dm, const Kontoauszug& a,
                                                std::int32_t konto) {
    // An account number the file does not know also gives nothing, not only a statement without a
    // closing balance.
    if (!a.endsaldo || KontoIndex(dm, konto) < 0) return std::nullopt;
    Auszugsabgleich r;
    r.datum = a.endsaldo->datum;
    r.auszug = a.endsaldo->betrag;
    r.datei = KontoStandAm(dm, konto, r.datum);
    r.differenz = r.datei - r.auszug;
    return r;
}

std::string AbgleichText(const Datenspeicher& dm, const Auszugsabgleich& a) {
    return "Abgleich: " + DatumText(a.datum) + " Auszug " + Zahlformat(dm, a.auszug) + " Datei " +
           Zahlformat(dm, a.datei) + " Differenz " + Zahlformat(dm, a.differenz);
}

bool AbgleichdatumSetzen(Datenspeicher& dm, std::int32_t konto, TDatum datum, std::string* hinweis) {
    const std::int64_t i = KontoIndex(dm, konto);
    if (i < 0) return false;
    const TDatum bisher = dm.konten[static_cast<std::size_t>(i)].daten.abgleichdatum;
    if (bisher > datum) {
        if (hinweis)
            *hinweis = "Das Konto " + KontoPfad(dm, konto) + " ist bereits bis " + DatumText(bisher) +
                       " abgeglichen; das Datum bleibt.";
        return false;
    }
    // An equal date counts as success but sends no change message.
    if (bisher == datum) return true;
    dm.konten.Bearbeiten(static_cast<std::size_t>(i)).daten.abgleichdatum = datum;
    dm.Aenderungsmeldung("Konto abgleichen");
    return true;
}

} // namespace kontorix

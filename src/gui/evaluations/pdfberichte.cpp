/*
 * Turns a command-line PDF request into a report object that can be printed. Option strings from
 * the request are checked and converted into the enum and numeric arguments of the report
 * builders, and the kind of report chooses which builder runs. Two helpers read a choice from a
 * fixed list and a month count. They and the date check all write their complaint into the one
 * `fehler` string, which is tested only at the end, so a request with a bad option yields no
 * report even though its builder already ran.
 */
#include "gui/evaluations/pdfberichte.h"

#include "basis/datum.h"
#include "evaluations/auswertungsberichte.h"
#include "evaluations/gvr_bericht.h"
#include "gui/shell/pdfauftrag.h"
#include "masterdata/konten_und_rubriken.h"

#include <QMap>

namespace kontorix::gui {

namespace {

// The value of `--name` among `erlaubt`, its position; `fehler` set for any other value.
int Wahl(const PdfAuftrag& a, const char* name, const QStringList& erlaubt, int vorgabe, QString& fehler) {
    const QString o = QString::fromLatin1(name);
    // An absent option is not an error: the caller's default comes back, e.g. `vorgabe` 2 for the
    // what-if variant.
    if (!a.optionen.contains(o)) return vorgabe;
    const auto i = erlaubt.indexOf(a.optionen.value(o));
    if (i < 0)
        fehler = QStringLiteral("Ungültiger Wert für %1: %2 (%3).")
                     .arg(o, a.optionen.value(o), erlaubt.join(QLatin1Char('|')));
    // indexOf yields -1 for an unlisted value; it is raised to 0 so the caller's enum cast stays
    // in range, while `fehler` makes the caller drop the result. Example: `--show savings` gives
    // 2, `--show x` gives 0 plus a message.
    return static_cast<int>(std::max<qsizetype>(i, 0));
}

int Monate(const PdfAuftrag& a, const char* name, QString& fehler) {
    const QString o = QString::fromLatin1(name);
    if (!a.optionen.contains(o)) return 1;
    bool ok = false;
    const int n = a.optionen.value(o).toInt(&ok);
    if (!ok) fehler = QStringLiteral("Ungültige Zahl für %1: %2.").arg(o, a.optionen.value(o));
    // Out-of-range counts are pulled into 1..24 without a message, e.g. 36 becomes 24 and 0
    // becomes 1; an unparsable text reads as 0, so it also becomes 1, but with a message.
    return std::clamp(n, 1, 24);
}

} // namespace

std::unique_ptr<IPrint> AuswertungsPdf(const Datenspeicher& dm, const PdfAuftrag& a, QString& fehler) {
    std::int32_t auswahl = kAlleKonten;
    if (a.optionen.contains(QStringLiteral("--accounts"))) {
        const std::string t = a.optionen.value(QStringLiteral("--accounts")).toStdString();
        bool zahl = false;
        const int n = QString::fromStdString(t).toInt(&zahl);
        // A number is taken as is only when it is one of the three all-account selections or an
        // existing account number; any other text, numeric or not, is looked up as an account
        // path.
        auswahl = zahl && (n == kAlleKonten || n == kAlleBestandskonten || n == kAlleSparkonten ||
                           dm.konten.Enthaelt(n))
                      ? n
                      : KontoNachPfad(dm, t);
        const auto* k = dm.konten.NachNr(auswahl);
        // Unless it is an all-account selection, the result must be an existing account whose art
        // is kArtBestandskonto or kArtSparkonto; this error returns at once rather than waiting
        // for the final check.
        if (auswahl != kAlleKonten && auswahl != kAlleBestandskonten && auswahl != kAlleSparkonten &&
            (!k || (k->daten.art != kArtBestandskonto && k->daten.art != kArtSparkonto))) {
            fehler = QStringLiteral("Unbekanntes Konto für --accounts: %1.").arg(QString::fromStdString(t));
            return nullptr;
        }
    }
    // An unreadable period is not reported; it falls back to a default-constructed MonatsDatenTyp.
    const MonatsDatenTyp zeitraum = ZeitraumAusText(a.zeitraum.toStdString()).value_or(MonatsDatenTyp{});
    const bool diagramm = a.optionen.contains(QStringLiteral("--chart"));
    std::unique_ptr<IPrint> r;
    if (a.bericht == QLatin1String("gvr")) {
        r = std::make_unique<TGvrDruck>(dm, auswahl, zeitraum);
    } else if (a.bericht == QLatin1String("balances")) {
        const QString tag =
            a.optionen.value(QStringLiteral("--date"), QString::fromStdString(DatumText(Heute())));
        // A bad date only sets the message; the report is still built below and then discarded by
        // the final check.
        if (!DatumLesen(tag.toStdString()))
            fehler = QStringLiteral("Ungültiges Datum für --date: %1.").arg(tag);
        const int zeige =
            Wahl(a, "--show", {QStringLiteral("all"), QStringLiteral("current"), QStringLiteral("savings")},
                 0, fehler);
        r = std::make_unique<TAuswertungsDruck>(
            KontostandDruck(dm, tag.toStdString(), static_cast<Kontenanzeige>(zeige),
                            !a.optionen.contains(QStringLiteral("--no-subtotals")),
                            !a.optionen.contains(QStringLiteral("--no-total"))));
    } else if (a.bericht == QLatin1String("development")) {
        // `saldo` is true only for `--view saldo`; `--yearly` turns off the flag passed as the
        // fourth argument.
        const bool saldo =
            Wahl(a, "--view", {QStringLiteral("balance"), QStringLiteral("saldo")}, 0, fehler) == 1;
        r = std::make_unique<TAuswertungsDruck>(GesamtentwicklungDruck(
            dm, auswahl, zeitraum, !a.optionen.contains(QStringLiteral("--yearly")), saldo, diagramm));
    } else if (a.bericht == QLatin1String("whatif")) {
        // The variant defaults to index 2, "all"; `--past` and `--months` each default to 1.
        const int v =
            Wahl(a, "--variant", {QStringLiteral("free"), QStringLiteral("regular"), QStringLiteral("all")},
                 2, fehler);
        r = std::make_unique<TAuswertungsDruck>(WasWaereWennDruck(dm, auswahl, static_cast<Variante>(v),
                                                                  Monate(a, "--past", fehler),
                                                                  Monate(a, "--months", fehler), diagramm));
    }
    // An unknown kind leaves `r` null with `fehler` empty, so the caller gets nothing and no
    // message. Each message assignment replaces the previous one, so only one complaint is
    // reported.
    if (!fehler.isEmpty()) return nullptr;
    return r;
}

} // namespace kontorix::gui

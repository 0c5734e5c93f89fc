/*
 * Turns the program arguments into a Befehlszeile in two stages. A single pass sorts each argument
 * into settings, help, the PDF job, --from/--to, --period, report options or the one data file;
 * until a "--" is seen, anything starting with '-' must be known, and a missing value ends parsing
 * at once with fehler set. Report options are recognised through the reports' option table, and
 * those that take a value consume the next argument. Afterwards the combinations are checked in a
 * fixed order, and only the first failed check sets fehler.
 */
#include "gui/app/startoptionen.h"

#include "basis/datum.h"
#include "evaluations/auswertungen.h"
#include "reports/berichtsauftrag.h"

#include <tuple>

namespace kontorix::gui {

namespace {
// 2 for a report option that takes a value, 1 for a switch, 0 for none of the reports'.
int PdfOption(const QString& a) {
    // Names missing from the reports' option table give an empty form and therefore 0.
    const auto form = BerichtsoptionForm(a.toStdString());
    if (!form) return 0;
    return *form == Optionsform::Wert ? 2 : 1;
}

// Looks the name up exactly; an unknown name counts as not list-only.
bool NurListen(const QString& a) {
    for (const Berichtsoptionsname& o : BerichtsoptionsNamen())
        if (o.name == a.toStdString()) return o.nurListen;
    return false;
}
} // namespace

Befehlszeile BefehlszeileLesen(const QStringList& argumente) {
    Befehlszeile b;
    bool nurDateien = false;
    std::optional<QString> zeitraum;
    QMap<QString, QString> pdfOptionen;
    std::pair<QString, QString> bereich; // --from, --to of "due"
    // For example, "a.zkx --pdf gvr out.pdf --period all" gives datei "a.zkx", bericht "gvr", ziel
    // "out.pdf" and zeitraum "all".
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        // After the first "--" every argument is a file name, including a second "--".
        if (!nurDateien && a == QLatin1String("--")) {
            nurDateien = true;
        } else if (!nurDateien && (a == QLatin1String("-h") || a == QLatin1String("--help"))) {
            b.hilfe = true;
        } else if (!nurDateien && a == QLatin1String("--settings")) {
            if (i + 1 >= argumente.size()) {
                b.fehler = QStringLiteral("Nach --settings fehlt der Name der Einstellungsdatei.");
                return b;
            }
            b.optionen.einstellungsdatei = argumente[++i];
        } else if (!nurDateien && a.startsWith(QLatin1String("--settings="))) {
            // mid(11) removes the 11 characters of "--settings="; "--settings=" alone leaves the
            // name empty, which means the usual place.
            b.optionen.einstellungsdatei = a.mid(11);
        } else if (!nurDateien && a == QLatin1String("--pdf")) {
            // Both the report and the output file must follow; with 3 arguments and --pdf at index
            // 1, 1+2 >= 3 is an error.
            if (i + 2 >= argumente.size()) {
                b.fehler = QStringLiteral("Nach --pdf fehlen der Bericht und die PDF-Datei.");
                return b;
            }
            // A repeated --pdf replaces the earlier job.
            b.pdf.emplace();
            b.pdf->bericht = argumente[i + 1];
            b.pdf->ziel = argumente[i + 2];
            i += 2;
        } else if (!nurDateien && (a == QLatin1String("--from") || a == QLatin1String("--to"))) {
            // The date must parse, but only its text is kept; a later --from or --to overrides an
            // earlier one.
            if (i + 1 >= argumente.size() || !DatumLesen(argumente[i + 1].toStdString())) {
                b.fehler = QStringLiteral("Nach %1 fehlt ein Datum (TT.MM.JJJJ).").arg(a);
                return b;
            }
            (a == QLatin1String("--from") ? bereich.first : bereich.second) = argumente[++i];
        } else if (!nurDateien && a == QLatin1String("--period")) {
            if (i + 1 >= argumente.size()) {
                b.fehler = QStringLiteral("Nach --period fehlt der Zeitraum.");
                return b;
            }
            zeitraum = argumente[++i];
        } else if (const int art = nurDateien ? 0 : PdfOption(a); art != 0) {
            if (art == 2 && i + 1 >= argumente.size()) {
                b.fehler = QStringLiteral("Nach %1 fehlt der Wert.").arg(a);
                return b;
            }
            // A repeated option replaces its earlier value; switches store an empty string.
            pdfOptionen.insert(a, art == 2 ? argumente[++i] : QString());
        } else if (!nurDateien && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            b.fehler = QStringLiteral("Unbekannte Option %1.").arg(a);
            return b;
        } else if (b.optionen.dateiAngegeben) {
            b.fehler = QStringLiteral("Es kann nur eine Datei geöffnet werden.");
            return b;
        } else {
            b.optionen.datei = a;
            b.optionen.dateiAngegeben = true;
        }
    }
    // art is empty without --pdf or for an unknown report name; blatt is true only for list
    // reports.
    const auto art = b.pdf ? BerichtsartAusName(b.pdf->bericht.toStdString()) : std::nullopt;
    const bool blatt = art && IstListenbericht(*art);
    const bool bereichGesetzt = !bereich.first.isEmpty() || !bereich.second.isEmpty();
    // --from, --to, --period and report options are all refused without --pdf.
    if (bereichGesetzt && !b.pdf) {
        b.fehler = QStringLiteral("--from und --to gelten nur zusammen mit --pdf.");
    } else if ((zeitraum || !pdfOptionen.isEmpty()) && !b.pdf) {
        b.fehler = QStringLiteral("--period und die Berichtsoptionen gelten nur zusammen mit --pdf.");
    } else if (b.pdf) {
        if (zeitraum) b.pdf->zeitraum = *zeitraum;
        b.pdf->optionen = pdfOptionen;
        // Empty strings carry over as "not given".
        std::tie(b.pdf->von, b.pdf->bis) = bereich;
        // An option only the overview, the sheets and the matrices know.
        QString nurBlatt;
        // The scan is skipped for list reports and stops at the first list-only option, which is
        // the first in the map's key order.
        for (auto o = pdfOptionen.cbegin(); o != pdfOptionen.cend() && !blatt && nurBlatt.isEmpty(); ++o)
            if (NurListen(o.key())) nurBlatt = o.key();
        if (!nurBlatt.isEmpty())
            b.fehler = QStringLiteral("%1 gilt nur zusammen mit --pdf und einer Auswertung wie overview.")
                           .arg(nurBlatt);
        else if (!art)
            b.fehler = QStringLiteral("Unbekannter Bericht %1 (%2).")
                           .arg(b.pdf->bericht, QString::fromStdString(BerichtsartenListe(false)));
        else if (bereichGesetzt && b.pdf->bericht != QLatin1String("due") && !blatt)
            b.fehler = QStringLiteral(
                "--from und --to gelten nur zusammen mit --pdf due, den Übersichten und Blättern.");
        else if (zeitraum && b.pdf->bericht != QLatin1String("gvr") &&
                 b.pdf->bericht != QLatin1String("development") && !blatt)
            b.fehler = QStringLiteral(
                "--period gilt nur zusammen mit --pdf gvr oder development und den Übersichten, "
                "Blättern und Matrizen.");
        else if (!ZeitraumAusText(b.pdf->zeitraum.toStdString()))
            b.fehler = QStringLiteral("Ungültiger Zeitraum %1 (all, JJJJ, JJJJ-Qn oder JJJJ-MM).")
                           .arg(b.pdf->zeitraum);
        else if (b.optionen.datei.isEmpty())
            b.fehler = QStringLiteral("Für --pdf muss eine Datei angegeben werden.");
    }
    return b;
}

// Fixed text; it is not built from the option tables that the parser uses.
QString Aufrufhilfe() {
    return QStringLiteral(
        "Aufruf: kontorix [--settings DATEI] [DATEI.zkx]\n"
        "       kontorix DATEI.zkx --pdf BERICHT AUSGABE.pdf [OPTIONEN]\n"
        "       kontorix DATEI.zkx --pdf due AUSGABE.pdf [--from TT.MM.JJJJ] [--to TT.MM.JJJJ]\n"
        "\n"
        "  DATEI.zkx          diese Datei beim Start öffnen\n"
        "  --settings DATEI   Einstellungen aus DATEI lesen und dorthin schreiben\n"
        "  --pdf BERICHT AUSGABE.pdf\n"
        "                     den Bericht der Datei als PDF schreiben und beenden,\n"
        "                     ohne Fenster; BERICHT ist gvr (Einnahmen-Ausgaben-Übersicht)\n"
        "                     accounts (Konten und Rubriken), balances (Kontostände),\n"
        "                     development (Gesamtentwicklung), whatif (Was-wäre-wenn),\n"
        "                     overview, account-sheet, category-sheet, costcentre-sheet,\n"
        "                     matrix-account, matrix-time, matrix-costcentre, scheduled\n"
        "                     (Terminbuchungen), recurring (regelmäßige Buchungen) oder\n"
        "                     due (fällige Buchungen)\n"
        "  --period ZEITRAUM  Zeitraum: all, JJJJ, JJJJ-Qn, JJJJ-MM\n"
        "  --from, --to       Zeitraum für due (sonst der in der Datei gespeicherte)\n"
        "  --accounts KONTO   5000, 5001, 5002, Kontonummer oder Kürzel\n"
        "  --date TT.MM.JJJJ  Stichtag (balances); --show all|current|savings,\n"
        "                     --no-subtotals, --no-total\n"
        "  --view balance|saldo, --yearly, --chart (development)\n"
        "  --variant free|regular|all, --months M, --past N, --chart (whatif)\n"
        "  weitere Optionen wie bei kontorix-cli report (--account, --category, ...)\n"
        "  -h, --help         diese Hilfe anzeigen\n");
}

} // namespace kontorix::gui

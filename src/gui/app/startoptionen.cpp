#include "gui/app/startoptionen.h"

#include "evaluations/auswertungen.h"

namespace kontorix::gui {

namespace {
// The reports `--pdf` writes, and the options of `kontorix-cli report` they take.
const QStringList kPdfBerichte = {QStringLiteral("gvr"), QStringLiteral("accounts"), QStringLiteral("balances"),
                                  QStringLiteral("development"), QStringLiteral("whatif")};
const QStringList kPdfWerte = {QStringLiteral("--accounts"), QStringLiteral("--date"), QStringLiteral("--show"),
                               QStringLiteral("--view"), QStringLiteral("--variant"), QStringLiteral("--months"),
                               QStringLiteral("--past")};
const QStringList kPdfSchalter = {QStringLiteral("--yearly"), QStringLiteral("--chart"),
                                  QStringLiteral("--no-subtotals"), QStringLiteral("--no-total")};
} // namespace

Befehlszeile BefehlszeileLesen(const QStringList& argumente) {
    Befehlszeile b;
    bool nurDateien = false;
    std::optional<QString> zeitraum;
    QMap<QString, QString> pdfOptionen;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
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
            b.optionen.einstellungsdatei = a.mid(11);
        } else if (!nurDateien && a == QLatin1String("--pdf")) {
            if (i + 2 >= argumente.size()) {
                b.fehler = QStringLiteral("Nach --pdf fehlen der Bericht und die PDF-Datei.");
                return b;
            }
            b.pdf.emplace();
            b.pdf->bericht = argumente[i + 1];
            b.pdf->ziel = argumente[i + 2];
            i += 2;
        } else if (!nurDateien && a == QLatin1String("--period")) {
            if (i + 1 >= argumente.size()) {
                b.fehler = QStringLiteral("Nach --period fehlt der Zeitraum.");
                return b;
            }
            zeitraum = argumente[++i];
        } else if (!nurDateien && kPdfWerte.contains(a)) {
            if (i + 1 >= argumente.size()) {
                b.fehler = QStringLiteral("Nach %1 fehlt der Wert.").arg(a);
                return b;
            }
            pdfOptionen.insert(a, argumente[++i]);
        } else if (!nurDateien && kPdfSchalter.contains(a)) {
            pdfOptionen.insert(a, QString());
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
    if ((zeitraum || !pdfOptionen.isEmpty()) && !b.pdf) {
        b.fehler = QStringLiteral("--period und die Berichtsoptionen gelten nur zusammen mit --pdf.");
    } else if (b.pdf) {
        if (zeitraum) b.pdf->zeitraum = *zeitraum;
        b.pdf->optionen = pdfOptionen;
        if (!kPdfBerichte.contains(b.pdf->bericht))
            b.fehler = QStringLiteral("Unbekannter Bericht %1 (%2).").arg(b.pdf->bericht, kPdfBerichte.join(QStringLiteral(", ")));
        else if (zeitraum && b.pdf->bericht != QLatin1String("gvr") && b.pdf->bericht != QLatin1String("development"))
            b.fehler = QStringLiteral("--period gilt nur zusammen mit --pdf gvr oder development.");
        else if (!ZeitraumAusText(b.pdf->zeitraum.toStdString()))
            b.fehler = QStringLiteral("Ungültiger Zeitraum %1 (all, JJJJ, JJJJ-Qn oder JJJJ-MM).").arg(b.pdf->zeitraum);
        else if (b.optionen.datei.isEmpty())
            b.fehler = QStringLiteral("Für --pdf muss eine Datei angegeben werden.");
    }
    return b;
}

QString Aufrufhilfe() {
    return QStringLiteral("Aufruf: kontorix [--settings DATEI] [DATEI.zkx]\n"
                          "       kontorix DATEI.zkx --pdf BERICHT AUSGABE.pdf [OPTIONEN]\n"
                          "\n"
                          "  DATEI.zkx          diese Datei beim Start öffnen\n"
                          "  --settings DATEI   Einstellungen aus DATEI lesen und dorthin schreiben\n"
                          "  --pdf BERICHT AUSGABE.pdf\n"
                          "                     den Bericht der Datei als PDF schreiben und beenden,\n"
                          "                     ohne Fenster; BERICHT ist gvr (Einnahmen-Ausgaben-Übersicht)\n"
                          "                     accounts (Konten und Rubriken), balances (Kontostände),\n"
                          "                     development (Gesamtentwicklung) oder whatif (Was-wäre-wenn)\n"
                          "  --period ZEITRAUM  Zeitraum für gvr und development: all, JJJJ, JJJJ-Qn, JJJJ-MM\n"
                          "  --accounts KONTO   5000, 5001, 5002, Kontonummer oder Kürzel\n"
                          "  --date TT.MM.JJJJ  Stichtag (balances); --show all|current|savings,\n"
                          "                     --no-subtotals, --no-total\n"
                          "  --view balance|saldo, --yearly, --chart (development)\n"
                          "  --variant free|regular|all, --months M, --past N, --chart (whatif)\n"
                          "  -h, --help         diese Hilfe anzeigen\n");
}

} // namespace kontorix::gui

#include "gui/app/startoptionen.h"

#include "evaluations/auswertungen.h"
#include "gui/sheets/pdfberichte.h"

namespace kontorix::gui {

Befehlszeile BefehlszeileLesen(const QStringList& argumente) {
    Befehlszeile b;
    bool nurDateien = false;
    std::optional<QString> zeitraum;
    std::vector<std::pair<QString, QString>> berichtsoptionen;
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
                b.fehler = QStringLiteral("Nach --pdf fehlen der Bericht (gvr oder accounts) und die PDF-Datei.");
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
        } else if (const int art = nurDateien ? 0 : BlattPdfOption(a); art != 0) {
            if (art == 2 && i + 1 >= argumente.size()) {
                b.fehler = QStringLiteral("Nach %1 fehlt der Wert.").arg(a);
                return b;
            }
            berichtsoptionen.emplace_back(a, art == 2 ? argumente[++i] : QString());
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
    const bool blatt = b.pdf && BlattPdfArt(b.pdf->bericht);
    if (zeitraum && !b.pdf) {
        b.fehler = QStringLiteral("--period gilt nur zusammen mit --pdf gvr.");
    } else if (!berichtsoptionen.empty() && !blatt) {
        b.fehler = QStringLiteral("%1 gilt nur zusammen mit --pdf und einer Auswertung wie overview.").arg(berichtsoptionen[0].first);
    } else if (b.pdf) {
        if (zeitraum) b.pdf->zeitraum = *zeitraum;
        b.pdf->optionen = std::move(berichtsoptionen);
        if (b.pdf->bericht != QLatin1String("gvr") && b.pdf->bericht != QLatin1String("accounts") && !blatt)
            b.fehler = QStringLiteral("Unbekannter Bericht %1 (gvr, accounts, overview, account-sheet, category-sheet, "
                                      "costcentre-sheet, matrix-account, matrix-time oder matrix-costcentre).")
                           .arg(b.pdf->bericht);
        else if (zeitraum && b.pdf->bericht != QLatin1String("gvr") && !blatt)
            b.fehler = QStringLiteral("--period gilt nur zusammen mit --pdf gvr.");
        else if (!ZeitraumAusText(b.pdf->zeitraum.toStdString()))
            b.fehler = QStringLiteral("Ungültiger Zeitraum %1 (all, JJJJ, JJJJ-Qn oder JJJJ-MM).").arg(b.pdf->zeitraum);
        else if (b.optionen.datei.isEmpty())
            b.fehler = QStringLiteral("Für --pdf muss eine Datei angegeben werden.");
    }
    return b;
}

QString Aufrufhilfe() {
    return QStringLiteral("Aufruf: kontorix [--settings DATEI] [DATEI.zkx]\n"
                          "       kontorix DATEI.zkx --pdf BERICHT AUSGABE.pdf [--period ZEITRAUM]\n"
                          "\n"
                          "  DATEI.zkx          diese Datei beim Start öffnen\n"
                          "  --settings DATEI   Einstellungen aus DATEI lesen und dorthin schreiben\n"
                          "  --pdf BERICHT AUSGABE.pdf\n"
                          "                     den Bericht der Datei als PDF schreiben und beenden,\n"
                          "                     ohne Fenster; BERICHT ist gvr (Einnahmen-Ausgaben-Übersicht)\n"
                          "                     oder accounts (Konten und Rubriken), overview, account-sheet,\n"
                          "                     category-sheet, costcentre-sheet, matrix-account, matrix-time,\n"
                          "                     matrix-costcentre mit den Optionen von kontorix-cli report\n"
                          "  --period ZEITRAUM  Zeitraum für gvr: all, JJJJ, JJJJ-Qn oder JJJJ-MM\n"
                          "  -h, --help         diese Hilfe anzeigen\n");
}

} // namespace kontorix::gui

#include "gui/app/startoptionen.h"

#include "data/datum.h"
#include "evaluations/auswertungen.h"

#include <tuple>

namespace kontorix::gui {

Befehlszeile BefehlszeileLesen(const QStringList& argumente) {
    Befehlszeile b;
    bool nurDateien = false;
    std::optional<QString> zeitraum;
    std::pair<QString, QString> bereich; // --from, --to of "due"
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
        } else if (!nurDateien && (a == QLatin1String("--from") || a == QLatin1String("--to"))) {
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
    if (!b.pdf && (!bereich.first.isEmpty() || !bereich.second.isEmpty())) {
        b.fehler = QStringLiteral("--from und --to gelten nur zusammen mit --pdf due.");
    } else if (zeitraum && !b.pdf) {
        b.fehler = QStringLiteral("--period gilt nur zusammen mit --pdf gvr.");
    } else if (b.pdf) {
        if (zeitraum) b.pdf->zeitraum = *zeitraum;
        std::tie(b.pdf->von, b.pdf->bis) = bereich;
        static const QStringList kArten = {QStringLiteral("gvr"), QStringLiteral("accounts"), QStringLiteral("scheduled"),
                                           QStringLiteral("recurring"), QStringLiteral("due")};
        if (!kArten.contains(b.pdf->bericht))
            b.fehler = QStringLiteral("Unbekannter Bericht %1 (%2).").arg(b.pdf->bericht, kArten.join(QStringLiteral(", ")));
        else if ((!bereich.first.isEmpty() || !bereich.second.isEmpty()) && b.pdf->bericht != QLatin1String("due"))
            b.fehler = QStringLiteral("--from und --to gelten nur zusammen mit --pdf due.");
        else if (zeitraum && b.pdf->bericht != QLatin1String("gvr"))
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
                          "       kontorix DATEI.zkx --pdf due AUSGABE.pdf [--from TT.MM.JJJJ] [--to TT.MM.JJJJ]\n"
                          "\n"
                          "  DATEI.zkx          diese Datei beim Start öffnen\n"
                          "  --settings DATEI   Einstellungen aus DATEI lesen und dorthin schreiben\n"
                          "  --pdf BERICHT AUSGABE.pdf\n"
                          "                     den Bericht der Datei als PDF schreiben und beenden,\n"
                          "                     ohne Fenster; BERICHT ist gvr (Einnahmen-Ausgaben-Übersicht)\n"
                          "                     oder accounts (Konten und Rubriken), scheduled (Terminbuchungen),\n"
                          "                     recurring (regelmäßige Buchungen), due (fällige Buchungen)\n"
                          "  --from, --to       Zeitraum für due (sonst der in der Datei gespeicherte)\n"
                          "  --period ZEITRAUM  Zeitraum für gvr: all, JJJJ, JJJJ-Qn oder JJJJ-MM\n"
                          "  -h, --help         diese Hilfe anzeigen\n");
}

} // namespace kontorix::gui

#include "gui/app/startoptionen.h"

namespace kontorix::gui {

Befehlszeile BefehlszeileLesen(const QStringList& argumente) {
    Befehlszeile b;
    bool nurDateien = false;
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
    return b;
}

QString Aufrufhilfe() {
    return QStringLiteral("Aufruf: kontorix [--settings DATEI] [DATEI.zkx]\n"
                          "\n"
                          "  DATEI.zkx          diese Datei beim Start öffnen\n"
                          "  --settings DATEI   Einstellungen aus DATEI lesen und dorthin schreiben\n"
                          "  -h, --help         diese Hilfe anzeigen\n");
}

} // namespace kontorix::gui

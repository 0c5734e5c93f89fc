/*
 * Starts the program from the command line. Help is printed before any Qt object exists. A missing
 * display ends the start, unless a PDF is asked for, in which case Qt is sent to its offscreen
 * platform. After the application, the German locale and Qt's own translation are set up, the
 * parsed command line decides the path: a PDF request loads the file, builds the report and writes
 * it without a window; otherwise the start picture shows progress while the main window creates
 * its shared dialogs, and the message loop runs. The early argument scans stop at "--", so words
 * after it are never taken as options.
 */
#include "gui/app/programmstart.h"

#include "gui/app/hauptfenster.h"
#include "gui/app/startbild.h"
#include "gui/app/startoptionen.h"
#include "gui/printing/berichtpdf.h"
#include "gui/shell/symbole.h"

#include "data/dateiformat.h"
#include "printing/seitendrucker.h"
#include "reports/berichtsauftrag.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace kontorix::gui {

// A QT_QPA_PLATFORM that is set counts as a reachable screen, just like DISPLAY or
// WAYLAND_DISPLAY.
QString AnzeigeFehlt() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return {};
    return QStringLiteral("kontorix: Keine grafische Oberfläche gefunden (DISPLAY ist nicht gesetzt). "
                          "Bitte unter einer Desktop-Sitzung starten.");
#else
    return {};
#endif
}

namespace {

// Converts to the local 8-bit encoding and adds the newline, so callers pass bare one-line texts.
void Ausgeben(std::FILE* ziel, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), ziel);
    std::fputc('\n', ziel);
}

// Qt also takes the platform from the command line ("-platform offscreen").
bool PlattformAngegeben(int argc, char** argv) {
    // Starts at 1 to skip the program name; for "kontorix -- -platform x" the scan stops at "--"
    // and reports no platform.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--") return false;
        if (a == "-platform" || a == "--platform" || a.startsWith("-platform=") ||
            a.startsWith("--platform="))
            return true;
    }
    return false;
}

// Runs before QApplication is constructed, which is why help works without a display.
bool HilfeVerlangt(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--") return false;
        if (a == "-h" || a == "--help") return true;
    }
    return false;
}

// Only consulted when no display was found, to decide whether the offscreen platform may be used.
bool PdfVerlangt(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--") return false;
        if (a == "--pdf") return true;
    }
    return false;
}

// The PDF path of the command line: load, lay out, write; no window is ever shown.
int PdfSchreiben(const Startoptionen& optionen, const PdfAuftrag& auftrag) {
    const std::string pfad = optionen.datei.toStdString();
    Datenspeicher dm;
    StilleRueckfragen fragen;
    // Loads into a local store with silent questions, so nothing can open a dialog; any failure
    // ends with exit code 1 and a message on stderr.
    if (DateiLaden(dm, pfad, false, fragen) == kNichtGeladen) {
        QString meldung =
            QStringLiteral("kontorix: Die Datei %1 kann nicht gelesen werden.").arg(optionen.datei);
        // A password in the master data explains the failure; otherwise the last kept error is
        // appended, its carriage returns turned into spaces so the message stays on one line.
        if (!dm.stammdaten.dateikennwort.empty())
            meldung = QStringLiteral("kontorix: Die Datei %1 ist mit einem Kennwort geschützt.")
                          .arg(optionen.datei);
        else if (!fragen.letzterFehler.empty())
            meldung +=
                QLatin1Char(' ') +
                QString::fromStdString(fragen.letzterFehler).replace(QLatin1Char('\r'), QLatin1Char(' '));
        Ausgeben(stderr, meldung);
        return 1;
    }
    // The same request and builder as `kontorix-cli report`; only the options are gathered here.
    std::vector<Berichtsoption> berichtsoptionen;
    // The period "all" adds no option; any other goes first as --period, then the free options,
    // then --from and --to only when they are set.
    if (auftrag.zeitraum != QLatin1String("all"))
        berichtsoptionen.push_back({"--period", auftrag.zeitraum.toStdString()});
    for (auto o = auftrag.optionen.cbegin(); o != auftrag.optionen.cend(); ++o)
        berichtsoptionen.push_back({o.key().toStdString(), o.value().toStdString()});
    if (!auftrag.von.isEmpty()) berichtsoptionen.push_back({"--from", auftrag.von.toStdString()});
    if (!auftrag.bis.isEmpty()) berichtsoptionen.push_back({"--to", auftrag.bis.toStdString()});
    std::string fehler;
    std::unique_ptr<IPrint> bericht;
    // If the request cannot be read, `bericht` stays empty with the reason in `fehler`; a failing
    // builder leaves the same state, so the single check below covers both steps.
    if (const auto anfrage =
            BerichtsauftragLesen(dm, auftrag.bericht.toStdString(), berichtsoptionen, fehler))
        bericht = BerichtDruck(dm, *anfrage, fehler);
    if (!bericht) {
        Ausgeben(stderr, QStringLiteral("kontorix: ") + QString::fromStdString(fehler));
        return 1;
    }
    // A DruckFehler while writing turns into exit code 1 with its text on stderr.
    try {
        BerichtAlsPdf(*bericht, auftrag.ziel);
    } catch (const DruckFehler& f) {
        Ausgeben(stderr, QStringLiteral("kontorix: ") + QString::fromStdString(f.what()));
        return 1;
    }
    return 0;
}

} // namespace

int ProgrammStart(int argc, char** argv) {
    // Help needs no screen.
    if (HilfeVerlangt(argc, argv)) {
        Ausgeben(stdout, Aufrufhilfe());
        return 0;
    }
    // When the platform is named on the command line Qt takes it from there, so the display check
    // is skipped.
    if (const QString fehlt = AnzeigeFehlt(); !fehlt.isEmpty() && !PlattformAngegeben(argc, argv)) {
        // A PDF needs fonts and a painter but no screen.
        if (!PdfVerlangt(argc, argv)) {
            Ausgeben(stderr, fehlt);
            return 1;
        }
        // This takes effect only because QApplication has not been constructed yet.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kontorix"));
    QApplication::setWindowIcon(ProgrammSymbol());
    // Amounts are written with a decimal comma and a thousands point, whatever the system says.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Qt's own dialogs (file dialog, context menus) in German where the translation is installed.
    QTranslator qtTexte;
    // Looks for the German qtbase translation in Qt's translations folder; if it is missing, Qt's
    // dialogs stay in English. The translator lives on this stack frame, so it stays installed
    // until exec returns.
    if (qtTexte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexte);

    // mid(1) drops the program name; a parse error prints the error and the help, then exits with
    // 1.
    const Befehlszeile befehlszeile = BefehlszeileLesen(QApplication::arguments().mid(1));
    if (!befehlszeile.fehler.isEmpty()) {
        Ausgeben(stderr, QStringLiteral("kontorix: ") + befehlszeile.fehler);
        Ausgeben(stderr, Aufrufhilfe());
        return 1;
    }
    // A PDF request returns here, before any start picture or window is created.
    if (befehlszeile.pdf) return PdfSchreiben(befehlszeile.optionen, *befehlszeile.pdf);

    TStartbild startbild;
    startbild.show();
    startbild.Fortschritt(0);

    Hauptfenster hauptfenster(befehlszeile.optionen);
    // Each progress percentage from creating the shared dialogs is forwarded to the start picture;
    // both objects outlive the call because they live here.
    hauptfenster.GemeinsameDialogeErzeugen([&startbild](int prozent) { startbild.Fortschritt(prozent); });

    hauptfenster.show();
    // The start picture closes only once the main window is shown, so the screen is never empty in
    // between.
    startbild.close();
    return QApplication::exec();
}

} // namespace kontorix::gui

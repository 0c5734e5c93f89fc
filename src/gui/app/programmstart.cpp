#include "gui/app/programmstart.h"

#include "gui/app/main_form.h"
#include "gui/app/startoptionen.h"
#include "gui/app/symbole.h"
#include "gui/app/ti_bild.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace kontorix::gui {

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

void Ausgeben(std::FILE* ziel, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), ziel);
    std::fputc('\n', ziel);
}

// Qt also takes the platform from the command line ("-platform offscreen").
bool PlattformAngegeben(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--") return false;
        if (a == "-platform" || a == "--platform" || a.startsWith("-platform=") || a.startsWith("--platform="))
            return true;
    }
    return false;
}

bool HilfeVerlangt(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--") return false;
        if (a == "-h" || a == "--help") return true;
    }
    return false;
}

} // namespace

int ProgrammStart(int argc, char** argv) {
    // Help needs no screen.
    if (HilfeVerlangt(argc, argv)) {
        Ausgeben(stdout, Aufrufhilfe());
        return 0;
    }
    if (const QString fehlt = AnzeigeFehlt(); !fehlt.isEmpty() && !PlattformAngegeben(argc, argv)) {
        Ausgeben(stderr, fehlt);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kontorix"));
    QApplication::setWindowIcon(ProgrammSymbol());
    // Amounts are written with a decimal comma and a thousands point, whatever the system says.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Qt's own dialogs (file dialog, context menus) in German where the translation is installed.
    QTranslator qtTexte;
    if (qtTexte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexte);

    const Befehlszeile befehlszeile = BefehlszeileLesen(QApplication::arguments().mid(1));
    if (!befehlszeile.fehler.isEmpty()) {
        Ausgeben(stderr, QStringLiteral("kontorix: ") + befehlszeile.fehler);
        Ausgeben(stderr, Aufrufhilfe());
        return 1;
    }

    TStartbild startbild;
    startbild.show();
    startbild.Fortschritt(0);

    TFormMain hauptfenster(befehlszeile.optionen);
    hauptfenster.GemeinsameDialogeErzeugen([&startbild](int prozent) { startbild.Fortschritt(prozent); });

    hauptfenster.show();
    startbild.close();
    return QApplication::exec();
}

} // namespace kontorix::gui

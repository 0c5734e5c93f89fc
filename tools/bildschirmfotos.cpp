// Pictures of the main windows on a data file, for looking at the program on a machine without a
// screen (run it under Xvfb or with QT_QPA_PLATFORM=offscreen):
//   kontorix_bildschirmfotos DATEI ORDNER
// writes kontenplan.png, buchungsdialog.png, journal.png and vorlagen.png into ORDNER.

#include "bookings/buchungdialog.h"
#include "gui/app/main_form.h"
#include "gui/app/startoptionen.h"
#include "gui/bookings/f_buchungdaten.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace kontorix;
using namespace kontorix::gui;

namespace {

void warten(int ms) {
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

bool sichern(QWidget* w, const QDir& ordner, const char* name) {
    const QString pfad = ordner.filePath(QString::fromLatin1(name));
    if (!w->grab().save(pfad)) {
        std::fprintf(stderr, "kontorix_bildschirmfotos: %s nicht geschrieben\n", qPrintable(pfad));
        return false;
    }
    std::printf("%s\n", qPrintable(pfad));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList a = QApplication::arguments();
    if (a.size() != 3) {
        std::fprintf(stderr, "Aufruf: kontorix_bildschirmfotos DATEI ORDNER\n");
        return 2;
    }
    const QDir ordner(a[2]);
    if (!ordner.exists() && !QDir().mkpath(a[2])) return 1;
    // A settings file of its own: the pictures show the defaults and touch no user settings.
    QTemporaryDir tmp;
    const Befehlszeile b = BefehlszeileLesen({QStringLiteral("--settings"), tmp.filePath(QStringLiteral("k.ini")), a[1]});
    if (!b.fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(b.fehler));
        return 2;
    }
    TFormMain w(b.optionen);
    w.GemeinsameDialogeErzeugen();
    w.resize(1360, 820);
    w.show();
    warten(300);
    if (!w.DateiOffen()) {
        std::fprintf(stderr, "kontorix_bildschirmfotos: Datei nicht geöffnet\n");
        return 1;
    }
    bool ok = true;
    w.FensterAnzeigen(Datenfenster::Kontenplan);
    warten(200);
    ok &= sichern(&w, ordner, "kontenplan.png");

    w.FensterAnzeigen(Datenfenster::Journal);
    warten(300);
    ok &= sichern(&w, ordner, "journal.png");

    // The booking dialog as F5 opens it, with an expense typed in.
    QTimer::singleShot(400, [&] {
        auto* d = qobject_cast<TBuchungDatenDlg*>(QApplication::activeModalWidget());
        if (!d) {
            ok = false;
            return;
        }
        // typed as a user would: account, category, amount, text
        auto tippen = [](QWidget* feld, const char* text) {
            feld->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
            QTest::keyClicks(feld, QString::fromUtf8(text));
        };
        tippen(d->Konto1CBox(), "GIRO");
        tippen(d->Konto2CBox(), "BENZ");
        tippen(d->BetragEdit(), "59,90");
        tippen(d->BtextCBox(), "Tanken");
        d->BelegnrEdit()->setFocus();
        warten(150);
        ok &= sichern(d, ordner, "buchungsdialog.png");
        d->reject();
    });
    w.Aktion(QStringLiteral("BuchenNeueBuchgAction"))->trigger();

    w.FensterAnzeigen(Datenfenster::Vorlagen);
    warten(200);
    ok &= sichern(&w, ordner, "vorlagen.png");
    return ok ? 0 : 1;
}

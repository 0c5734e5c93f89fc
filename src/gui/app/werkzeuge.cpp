/*
 * Opens and tracks the two tool windows of the main window, the calculator and the notes. Guarded
 * pointers, which become null when a window is destroyed, keep at most one of each. The settings
 * in the data store choose the built-in or the system calculator and record which windows were
 * open: Start reads them and Ende writes them before closing.
 */
#include "gui/app/werkzeuge.h"

#include "data/datenspeicher.h"
#include "gui/bookings/rechnerfenster.h"
#include "gui/shell/hilfefenster.h"
#include "gui/shell/notizenfenster.h"
#include "gui/shell/programmeinstellungen.h"
#include "gui/shell/rueckfragedialog.h"

#include <QProcess>
#include <QWidget>

namespace kontorix::gui {

TWerkzeuge::TWerkzeuge(QWidget* hauptfenster, Datenspeicher& dm, IniDatei& ini)
    : QObject(hauptfenster), hauptfenster_(hauptfenster), dm_(dm), ini_(ini) {}

RechnerWerkzeugfenster* TWerkzeuge::Rechnerfenster() const {
    return rechner_.data();
}
NotizenWerkzeugfenster* TWerkzeuge::Notizenfenster() const {
    return notizen_.data();
}

void TWerkzeuge::Rechner() {
    // Any nonzero type means the system calculator, and an open built-in one is closed first.
    if (dm_.einstellungen.rechnertyp != 0) {
        if (rechner_) rechner_->close();
        SystemrechnerStarten();
        return;
    }
    if (!rechner_) rechner_ = new RechnerWerkzeugfenster(hauptfenster_, &ini_);
    rechner_->show();
    rechner_->raise();
    rechner_->activateWindow();
}

void TWerkzeuge::SystemrechnerStarten() {
    // The message appears both when no program is found and when starting it fails.
    if (const QString programm = Systemrechner();
        !programm.isEmpty() && QProcess::startDetached(programm, {}))
        return;
    CheckMessageDlg(
        hauptfenster_,
        QStringLiteral("Auf diesem System wurde kein Rechnerprogramm gefunden.\rUnter Ansicht > Optionen "
                       "können Sie den eingebauten Rechner wählen."),
        MeldungsTyp::Information, knopf::Ok);
}

void TWerkzeuge::Notizen() {
    if (!notizen_) notizen_ = new NotizenWerkzeugfenster(hauptfenster_, dm_, &ini_);
    notizen_->show();
    notizen_->raise();
    notizen_->activateWindow();
}

void TWerkzeuge::Start() {
    // Only the built-in calculator is reopened at start; a system calculator never is.
    if (dm_.einstellungen.rechneroffen && dm_.einstellungen.rechnertyp == 0) Rechner();
    if (dm_.einstellungen.notizenoffen) Notizen();
}

void TWerkzeuge::Ende() {
    // Visibility is read before closing, because closing hides the windows and would make both
    // flags false.
    dm_.einstellungen.rechneroffen = rechner_ && rechner_->isVisible();
    dm_.einstellungen.notizenoffen = notizen_ && notizen_->isVisible();
    if (rechner_) rechner_->close();
    if (notizen_) notizen_->close();
    // The help goes with the program; left open it would keep the program running.
    if (THilfeFenster* hilfe = THilfeFenster::Offen()) hilfe->close();
}

} // namespace kontorix::gui

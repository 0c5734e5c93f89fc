#include "gui/evaluations/registrierung.h"

#include "data/inidatei.h"
#include "gui/app/main_form.h"
#include "gui/data/file_menu_handler.h"
#include "gui/evaluations/f_gesentw.h"
#include "gui/evaluations/f_gvr.h"
#include "gui/evaluations/f_ktoabgleich.h"
#include "gui/evaluations/f_ktostand.h"
#include "gui/evaluations/f_www.h"

#include <QAction>
#include <QPointer>

namespace kontorix::gui {

namespace {

template <class T> Fensterfabrik Fabrik(TFormMain& f) {
    return [&f](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        w->Umgebung(&f.Einstellungsdatei());
        return w;
    };
}

} // namespace

namespace {
// The tool window lives as long as the main window; it is found again through a property.
constexpr const char* kEigenschaft = "kontostandfenster";
TKtoStandDlg* Vorhanden(const TFormMain& f) { return dynamic_cast<TKtoStandDlg*>(f.property(kEigenschaft).value<QObject*>()); }
} // namespace

TKtoStandDlg* Kontostandfenster(TFormMain& f) {
    TKtoStandDlg* w = Vorhanden(f);
    if (!w) {
        w = new TKtoStandDlg(f.Daten(), &f.Einstellungsdatei(), &f);
        f.setProperty(kEigenschaft, QVariant::fromValue<QObject*>(w));
    }
    return w;
}

void AuswertungsfensterRegistrieren(TFormMain& f) {
    f.FensterfabrikSetzen(Datenfenster::Einnahmen, Fabrik<TGVRDlg>(f));
    f.FensterfabrikSetzen(Datenfenster::Kontenabgleich, Fabrik<TKtoAbgleichDlg>(f));
    f.FensterfabrikSetzen(Datenfenster::Gesamtentwicklung, Fabrik<TGesEntwDlg>(f));
    f.FensterfabrikSetzen(Datenfenster::WasWaereWenn, Fabrik<TWWWDlg>(f));

    // "Ansicht > &Kontostände...": the tool window, shown while a file is open.
    if (QAction* a = f.Aktion(QStringLiteral("AnsichtKontostandAction")))
        QObject::connect(a, &QAction::triggered, &f, [&f] {
            if (!f.DateiOffen()) return;
            TKtoStandDlg* w = Kontostandfenster(f);
            w->show();
            w->raise();
        });
    // Every posting, edit, undo or redo: the balances follow at once.
    QPointer<TFormMain> haupt(&f);
    f.Daten().BeobachterHinzufuegen([haupt](const Aenderungsereignis&) {
        if (!haupt) return;
        if (TKtoStandDlg* w = Vorhanden(*haupt)) w->NachBuchung();
    });
    // Closing the file closes the tool window and remembers it; the next file opens it again.
    auto offen = std::make_shared<bool>(false);
    QObject::connect(&f.Dateimenue(), &TFileMenuHandler::zustandGeaendert, &f, [&f, offen] {
        if (f.DateiOffen() == *offen) return;
        *offen = f.DateiOffen();
        TKtoStandDlg* w = Vorhanden(f);
        if (!*offen) {
            const bool sichtbar = w && w->isVisible();
            f.Einstellungsdatei().SchreibeWahr("KontoStand", "offen", sichtbar);
            if (sichtbar) {
                w->EinstellungenSchreiben();
                w->hide();
            }
        } else if (f.Einstellungsdatei().LeseWahr("KontoStand", "offen", false)) {
            Kontostandfenster(f)->show();
        }
    });
}

} // namespace kontorix::gui

/*
 * Runs the file menu's exchange commands: export, import, the year-end closing with a new start,
 * and the printer set-up. Each command first checks that a file is open, and the ones that write
 * also check that the data is writable. Importing builds one editor callback from the shared
 * booking dialog and passes it to both the import dialog and the import list, so unclear lines and
 * listed entries are edited the same way. The list runs inside one undo step, opened only after
 * the import dialog was accepted.
 */
#include "gui/exchange/registrierung.h"

#include "bookings/buchungdialog.h"
#include "data/datenspeicher.h"
#include "exchange/kontoauszug_import.h"
#include "exchange/textimport.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/exchange/abschlussdialog.h"
#include "gui/exchange/exportdialog.h"
#include "gui/exchange/importdialog.h"
#include "gui/printing/druckwiedergabe.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"
#include "shell/abschluss.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace kontorix::gui {

namespace {

ImportEditor Editor(const Austauschumgebung& u) {
    // Without a shared booking dialog the editor stays empty, and both import dialogs receive it
    // that way.
    if (!u.buchungsdialog) return {};
    return [bd = u.buchungsdialog, dm = u.daten](buchungstyp& satz, bool* alleIgnorieren,
                                                 const ImportEintrag* eintrag) {
        // The accessor is called on every edit, so each line goes to whatever dialog it returns at
        // that moment.
        BuchungsDialog& d = bd();
        // A bank line shows whether it was a debit or a credit, and the dialog keeps it on that side.
        if (eintrag && eintrag->bankbetrag) {
            const Betrag betrag = *eintrag->bankbetrag;
            const std::int32_t konto = eintrag->bankkonto;
            // A negative amount adds the debit note, a positive one the credit note and a zero
            // amount only the side text; the check compares the edited record with the statement's
            // account and amount.
            d.Modell().ImportzeileSetzen(AuszugsseiteText(*dm, betrag) +
                                             (betrag.null() ? std::string()
                                              : betrag.negativ()
                                                  ? ": Abbuchung, als Ausgabe oder Umbuchung zu buchen"
                                                  : ": Eingang, als Einnahme oder Umbuchung zu buchen"),
                                         [dm, konto, betrag](const buchungstyp& b) {
                                             return AuszugszuordnungPruefen(*dm, b, konto, betrag);
                                         });
        } else {
            // The dialog is shared, so text and check left over from an earlier bank line are
            // cleared here.
            d.Modell().ImportzeileSetzen({}, {});
        }
        // An unclear line offers "Alle Ignorieren"; an entry of the list is only edited.
        d.WiederholenAnbieten(alleIgnorieren != nullptr, false);
        d.TextBehaltenAnbieten(false, false);
        const bool ok = d.Ausfuehren(BuchungsModus::Import, satz, alleIgnorieren != nullptr, true);
        // The repeat state is reported back only for unclear lines, where it stands for "Alle
        // Ignorieren".
        if (alleIgnorieren) *alleIgnorieren = d.Wiederholen();
        // The record is taken from the dialog's model only when the dialog was kept.
        if (ok) satz = d.Modell().Satz();
        return ok;
    };
}

bool Schreibbar(const Austauschumgebung& u) {
    // Any missing pointer, a closed file or write-protected data counts as not writable.
    return u.datei && u.datei->DateiOffen() && u.daten && !u.daten->schreibgeschuetzt;
}

} // namespace

void Exportieren(const Austauschumgebung& u) {
    // Export only reads, so write protection does not stop it; an unnamed file gives the dialog an
    // empty name.
    if (!u.datei || !u.datei->DateiOffen()) return;
    // The period chosen last is chosen again while the program runs.
    static QString zeitraum;
    ExportDialog dlg(*u.daten, u.datei->Unbenannt() ? QString() : u.datei->Dateiname(), zeitraum, u.haupt);
    Dialoge().Ausfuehren(dlg);
    zeitraum = dlg.Zeitraum();
}

void Importieren(const Austauschumgebung& u) {
    if (!Schreibbar(u)) return;
    const ImportEditor editor = Editor(u);
    ImportDialog dlg(*u.daten, u.ini, editor, u.haupt);
    // A cancelled import dialog ends here, before any undo step is opened.
    if (Dialoge().Ausfuehren(dlg) != QDialog::Accepted) return;
    TGuiRueckfragen fragen(u.haupt);
    // Whatever the list posts, one entry or all of them, is one step that undo takes back.
    const Datenspeicher::Schrittklammer schritt(*u.daten, "Import");
    // The list belongs to the import dialog, which lives until this function returns and so
    // outlasts the list dialog.
    ImportListeDialog liste(*u.daten, dlg.Liste(), u.ini, fragen, editor, dlg.Hinweis(), u.haupt);
    Dialoge().Ausfuehren(liste);
}

bool AbschlussUndNeubeginn(const Austauschumgebung& u) {
    if (!Schreibbar(u)) return false;
    DateimenueSteuerung& datei = *u.datei;
    const QString frage = MeldungsText(QStringLiteral(
        "Datei muß vor dem Neubeginn gespeichert werden.\rWollen Sie mit dem Speichern fortfahren?"));
    // Stays true for a named file, so the question about unsaved changes can still follow.
    bool ja = true;
    if (datei.Unbenannt()) {
        ja = CheckMessageDlg(u.haupt, frage, MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein) == mrJa;
        if (ja) datei.SpeichernUnter();
    }
    if (ja && !datei.Unbenannt() && datei.Geaendert()) {
        ja = CheckMessageDlg(u.haupt, frage, MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein) == mrJa;
        if (ja) datei.Speichern();
    }
    // A declined question, or a save that left the file unnamed or changed, stops before the
    // closing dialog and leaves the file as it was.
    if (!ja || datei.Unbenannt() || datei.Geaendert()) return false;

    AbschlussNeubeginnDialog dlg(*u.daten, u.haupt);
    if (Dialoge().Ausfuehren(dlg) != QDialog::Accepted) return false;
    const std::optional<Uebernahme> wahl = AbschlussErgebnis(dlg.Zustand());
    // Without a takeover the result is a plain new file; otherwise the new start fails when no
    // neubeginn handler is set.
    if (!wahl) return datei.Neu();
    return datei.NeuSpezial([&] { return u.neubeginn && u.neubeginn(*wahl); });
}

void DruckerEinrichten(QWidget* haupt) {
    // The dialog works on the program's shared printer, so the choices made here stay for later
    // prints.
    QPrintDialog dialog(&Programmdrucker(), haupt);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    Dialoge().Ausfuehren(dialog);
}

void AustauschEinrichten(QAction* exportieren, QAction* importieren, QAction* abschluss, QAction* drucker,
                         const Austauschumgebung& u) {
    // The main window is the context of every connection, so the handlers go with it; each handler
    // holds its own copy of the environment, and a null action is skipped.
    QObject* ziel = u.haupt;
    if (exportieren) QObject::connect(exportieren, &QAction::triggered, ziel, [u] { Exportieren(u); });
    if (importieren) QObject::connect(importieren, &QAction::triggered, ziel, [u] { Importieren(u); });
    if (abschluss) QObject::connect(abschluss, &QAction::triggered, ziel, [u] { AbschlussUndNeubeginn(u); });
    if (drucker)
        QObject::connect(drucker, &QAction::triggered, ziel, [h = u.haupt] { DruckerEinrichten(h); });
}

} // namespace kontorix::gui

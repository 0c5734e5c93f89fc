// Pictures of the main windows on a data file, for looking at the program on a machine without a
// screen (run it under Xvfb or with QT_QPA_PLATFORM=offscreen):
//   kontorix_bildschirmfotos DATEI ORDNER [BREITExHOEHE [DESIGN]]
// writes kontenplan.png, journal.png, buchungsdialog.png (an expense typed in),
// buchungsdialog_rechner.png (with the calculator), buchungsdialog_vorlage.png (a template applied),
// journal_vorschau.png (the print preview), journal.pdf (the printout), vorlagen.png, termin.png,
// regelmaessig.png, faellig.png, the evaluation windows, filter.png, filterdialog.png, suchen.png,
// organisieren.png and zielrubrik.png into ORDNER.
// The main window takes the given size (default 1360x820) and colour scheme (0 to 4, default 0).

#include "bookings/buchungdialog.h"
#include "bookings/journal.h"
#include "gui/app/hauptfenster.h"
#include "gui/app/startoptionen.h"
#include "gui/bookings/auswahlpanel.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/filterdialog.h"
#include "gui/bookings/filterfenster.h"
#include "gui/bookings/journalmodell.h"
#include "gui/bookings/rubriken_organisieren.h"
#include "gui/bookings/suchfenster.h"
#include "gui/masterdata/kontenplanfenster.h"
#include "gui/printing/berichtpdf.h"
#include "gui/printing/druckvorschau.h"
#include "gui/schedule/faellige_buchungen.h"
#include "gui/shell/dialogdienst.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <functional>
#include <utility>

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

/// Shows each dialog of the program, hands it to the next step (a picture, a few keys) and goes
/// on with its result, without waiting for a user.
class Fotodienst : public Dialogdienst {
public:
    std::function<void(QDialog&)> naechster;

    int Ausfuehren(QDialog& d) override {
        if (!naechster) return Dialogdienst::Ausfuehren(d);
        const auto schritt = std::exchange(naechster, {});
        d.show();
        schritt(d);
        if (d.isVisible()) d.reject();
        return d.result();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList a = QApplication::arguments();
    if (a.size() < 3 || a.size() > 5) {
        std::fprintf(stderr, "Aufruf: kontorix_bildschirmfotos DATEI ORDNER [BREITExHOEHE [DESIGN]]\n");
        return 2;
    }
    QSize groesse(1360, 820);
    const QByteArray design = a.size() == 5 ? a[4].toLatin1() : QByteArray("0");
    if (a.size() >= 4) {
        const QStringList teile = a[3].split(QLatin1Char('x'));
        if (teile.size() == 2) groesse = QSize(teile[0].toInt(), teile[1].toInt());
    }
    const QDir ordner(a[2]);
    if (!ordner.exists() && !QDir().mkpath(a[2])) return 1;
    // A settings file of its own: the pictures show the defaults and touch no user settings.
    QTemporaryDir tmp;
    {
        // The navigation tree shown, as most users keep it.
        QFile ini(tmp.filePath(QStringLiteral("k.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Hauptfenster]\r\nOrdnerliste=1\r\n[Farbe]\r\nDesign=" + design + "\r\n");
    }
    const Befehlszeile b =
        BefehlszeileLesen({QStringLiteral("--settings"), tmp.filePath(QStringLiteral("k.ini")), a[1]});
    if (!b.fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(b.fehler));
        return 2;
    }
    Fotodienst dienst;
    DialogdienstSetzen(&dienst);
    Hauptfenster w(b.optionen);
    w.GemeinsameDialogeErzeugen();
    w.resize(groesse);
    w.show();
    warten(300);
    if (!w.DateiOffen()) {
        std::fprintf(stderr, "kontorix_bildschirmfotos: Datei nicht geöffnet\n");
        return 1;
    }
    bool ok = true;
    w.FensterAnzeigen(Datenfenster::Kontenplan);
    warten(200);
    // A category in use, so that the footer reports its bookings.
    if (auto* baum = w.findChild<QTreeView*>(QStringLiteral("TreeList1"))) {
        const QModelIndexList treffer =
            baum->model()->match(baum->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Miete"), 1,
                                 Qt::MatchExactly | Qt::MatchRecursive);
        if (!treffer.isEmpty()) baum->setCurrentIndex(treffer.front());
        warten(100);
    }
    ok &= sichern(&w, ordner, "kontenplan.png");

    w.FensterAnzeigen(Datenfenster::Journal);
    warten(300);
    ok &= sichern(&w, ordner, "journal.png");

    // The booking dialog as F5 opens it, with an expense typed in.
    dienst.naechster = [&](QDialog& dialog) {
        warten(400);
        auto* d = qobject_cast<BuchungsDialog*>(&dialog);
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
        d->CalcBtnClick();
        warten(150);
        ok &= sichern(d, ordner, "buchungsdialog_rechner.png");
        d->CalcBtnClick();
        // The first template of the quick list, as "Von Vor&lage" and Enter choose it.
        d->VorlageOpenBtnClick();
        warten(150);
        if (TAuswahlPanel* liste = d->Auswahlpanel()) QTest::keyClick(liste->Baum(), Qt::Key_Return);
        warten(150);
        ok &= sichern(d, ordner, "buchungsdialog_vorlage.png");
        d->reject();
    };
    w.Aktion(QStringLiteral("BuchenNeueBuchgAction"))->trigger();

    // The journal's printout: the preview as "Dr&ucken" shows it, and the same pages as PDF.
    if (auto* journal = qobject_cast<BuchungslisteFenster*>(w.Fenster(Datenfenster::Journal))) {
        dienst.naechster = [&](QDialog& vorschau) {
            warten(300);
            ok &= sichern(&vorschau, ordner, "journal_vorschau.png");
            vorschau.reject();
        };
        journal->DruckBtnClick();
        TJournalDruck bericht(w.Daten(), journal->Modell()->Zeilen());
        BerichtAlsPdf(bericht, ordner.filePath(QStringLiteral("journal.pdf")));
        std::printf("%s\n", qPrintable(ordner.filePath(QStringLiteral("journal.pdf"))));
    }

    w.FensterAnzeigen(Datenfenster::Vorlagen);
    warten(200);
    ok &= sichern(&w, ordner, "vorlagen.png");

    // The schedule windows; the due list reaches two months ahead, so that it shows some rows.
    w.FensterAnzeigen(Datenfenster::Termin);
    warten(200);
    ok &= sichern(&w, ordner, "termin.png");
    w.FensterAnzeigen(Datenfenster::Regelmaessig);
    warten(200);
    ok &= sichern(&w, ordner, "regelmaessig.png");
    w.FensterAnzeigen(Datenfenster::Faellig);
    if (auto* faellig = qobject_cast<FaelligeBuchungenFenster*>(w.Fenster(Datenfenster::Faellig))) {
        faellig->BisEdit()->setText(QString::fromStdString(DatumText(Heute() + 60)));
        faellig->DatumEditChange();
        faellig->ZeileWaehlen(1);
    }
    warten(200);
    ok &= sichern(&w, ordner, "faellig.png");

    // Every evaluation window as it opens on the file.
    struct Auswertung {
        Datenfenster fenster;
        const char* bild;
    };
    for (const Auswertung& seite :
         {Auswertung{Datenfenster::Einnahmen, "einnahmen_ausgaben.png"},
          Auswertung{Datenfenster::Kontenabgleich, "kontenabgleich.png"},
          Auswertung{Datenfenster::Gesamtentwicklung, "gesamtentwicklung.png"},
          Auswertung{Datenfenster::WasWaereWenn, "was_waere_wenn.png"},
          Auswertung{Datenfenster::Buchungsuebersicht, "buchungsuebersicht.png"},
          Auswertung{Datenfenster::Kontenblatt, "kontenblatt.png"},
          Auswertung{Datenfenster::Rubrikenblatt, "rubrikenblatt.png"},
          Auswertung{Datenfenster::Kostenstellenblatt, "kostenstellenblatt.png"},
          Auswertung{Datenfenster::RubrikKonto, "rubrik_konto.png"},
          Auswertung{Datenfenster::RubrikZeit, "rubrik_zeit.png"},
          Auswertung{Datenfenster::RubrikKostenstelle, "rubrik_kostenstelle.png"}}) {
        w.FensterAnzeigen(seite.fenster);
        warten(300);
        ok &= sichern(&w, ordner, seite.bild);
    }

    // Filters, the search and the reorganisation: each window, and its dialog as the user opens it.
    w.FensterAnzeigen(Datenfenster::Filter);
    warten(200);
    ok &= sichern(&w, ordner, "filter.png");
    if (auto* filter = qobject_cast<FilterFenster*>(w.Fenster(Datenfenster::Filter))) {
        dienst.naechster = [&](QDialog& d) {
            warten(300);
            ok &= sichern(&d, ordner, "filterdialog.png");
            d.reject();
        };
        filter->EinfgBtnClick();
    }
    w.FensterAnzeigen(Datenfenster::Suchen);
    if (auto* suche = qobject_cast<SuchFenster*>(w.Fenster(Datenfenster::Suchen))) {
        dienst.naechster = [&](QDialog& dialog) {
            if (auto* d = qobject_cast<FilterDialog*>(&dialog)) {
                d->TextEdit()->setText(QStringLiteral("Miete*"));
                d->accept();
            }
        };
        suche->FilterBearbeitenClick();
    }
    warten(300);
    ok &= sichern(&w, ordner, "suchen.png");
    w.FensterAnzeigen(Datenfenster::Kontenplan);
    if (auto* plan = qobject_cast<KontenplanFenster*>(w.Fenster(Datenfenster::Kontenplan))) {
        dienst.naechster = [&](QDialog& fenster) {
            warten(300);
            ok &= sichern(&fenster, ordner, "organisieren.png");
            if (auto* o = qobject_cast<RubrikenOrganisierenDialog*>(&fenster)) {
                o->AlleMarkierenClick();
                dienst.naechster = [&](QDialog& picker) {
                    warten(300);
                    ok &= sichern(&picker, ordner, "zielrubrik.png");
                    picker.reject();
                };
                o->BuchungVerschiebenClick();
            }
            fenster.reject();
        };
        plan->organisierenBtnClick();
    }
    DialogdienstSetzen(nullptr);
    return ok ? 0 : 1;
}

#pragma once
// Shared pieces of the GUI tests: a started main window with its own settings file, answers for
// every modal question, and a way to work a real modal dialog while it waits for the user.

#include "data/dateiformat.h"
#include "data/kennwort.h"
#include "gui/app/main_form.h"
#include "gui/app/willkommen.h"
#include "gui/data/dateidialog.h"
#include "gui/data/f_kennwort.h"
#include "gui/data/f_neuauswahl.h"
#include "gui/data/file_menu_handler.h"
#include "gui/shell/checkmessage.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kontorix::gui::test {

inline std::string S(const QString& s) { return s.toStdString(); }

/// The steps still waiting for their dialog. A step whose dialog never came must not run in a later
/// test against a fixture that is gone: the test programme's main removes them after every test.
inline std::vector<QPointer<QTimer>>& WartendeSchritte() {
    static std::vector<QPointer<QTimer>> w;
    return w;
}
/// Removes the steps still waiting; returns how many there were.
inline std::size_t WartendeSchritteVerwerfen() {
    std::size_t n = 0;
    for (const QPointer<QTimer>& t : WartendeSchritte())
        if (t) {
            if (t->isActive()) ++n; // a step that ran has stopped its timer
            delete t.data();
        }
    WartendeSchritte().clear();
    return n;
}

/// Runs `schritt` on the next modal dialog of class T as soon as it is shown (the test itself
/// waits inside the dialog's own event loop meanwhile).
template <class T> void BeimNaechstenDialog(std::function<void(T*)> schritt) {
    auto* timer = new QTimer;
    WartendeSchritte().push_back(timer);
    timer->setInterval(5);
    auto versuche = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, schritt, versuche] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        // Keys go to the focus widget: on a busy machine the dialog is shown before it has the focus,
        // so wait for it (up to a second, then go on regardless).
        QWidget* fokus = QApplication::focusWidget();
        const bool hatFokus = d->focusWidget() || (fokus && (fokus == d || d->isAncestorOf(fokus)));
        if (!hatFokus && ++*versuche < 200) {
            d->activateWindow();
            return;
        }
        timer->stop();
        timer->deleteLater();
        schritt(d);
    });
    timer->start();
}

class HauptfensterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        CheckMessageAntwortSetzen([this](const CheckMessageAnfrage& a) {
            fragen.push_back(a);
            if (antworten.empty()) return Vorgabeergebnis(a.knoepfe);
            const int r = antworten.front();
            antworten.pop_front();
            return r;
        });
        DateiDialogAntwortSetzen([this](const DateiDialogAnfrage& a) {
            dialoge.push_back(a);
            if (naechsteDateien.empty()) return QString();
            const QString p = naechsteDateien.front();
            naechsteDateien.pop_front();
            return p;
        });
        TNeuauswahlDlg::AntwortgeberSetzen([this](const std::vector<Neuauswahl>& e) {
            neuauswahl = e;
            return neuWahl;
        });
        TWillkommenDlg::AntwortgeberSetzen([this](const QString& letzte) {
            willkommen.push_back(letzte);
            return willkommenAntwort;
        });
    }
    void TearDown() override {
        fenster.reset();
        CheckMessageAntwortSetzen({});
        DateiDialogAntwortSetzen({});
        TNeuauswahlDlg::AntwortgeberSetzen({});
        TWillkommenDlg::AntwortgeberSetzen({});
        TKennwortDlg::AntwortgeberSetzen({});
    }

    [[nodiscard]] QString Pfad(const QString& name) const { return ordner.filePath(name); }
    [[nodiscard]] QString Pfad(const char* name) const { return Pfad(QString::fromUtf8(name)); }

    void Einstellungen(const char* text) const {
        QFile f(Pfad("test.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    /// A data file; `dateikennwort` and `schreibschutz` are passwords in the clear.
    static void DatenDatei(const QString& pfad, bool mwst = false, const char* bezeichnung = "",
                           const char* dateikennwort = "", const char* schreibschutz = "") {
        DatModul dm;
        dm.NeuerDatenbestand(mwst);
        dm.stammdaten.bezeichnung = bezeichnung;
        dm.stammdaten.dateikennwort = KennwortVerschluesseln(dateikennwort, dm.zufall);
        dm.stammdaten.schreibschutzkennwort = KennwortVerschluesseln(schreibschutz, dm.zufall);
        ASSERT_TRUE(DateiSpeichern(dm, pfad.toStdString()).erfolg);
    }

    /// Starts the main window with our settings file and lets the "window shown" step run.
    TFormMain& Starten(QStringList argumente = {}) {
        fenster.reset();
        argumente.prepend(Pfad("test.ini"));
        argumente.prepend(QStringLiteral("--settings"));
        const Befehlszeile b = BefehlszeileLesen(argumente);
        EXPECT_TRUE(b.fehler.isEmpty()) << S(b.fehler);
        fenster = std::make_unique<TFormMain>(b.optionen);
        fenster->GemeinsameDialogeErzeugen();
        fenster->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return *fenster;
    }

    void Ausfuehren(const char* aktion) const {
        QAction* a = fenster->Aktion(QString::fromLatin1(aktion));
        ASSERT_NE(a, nullptr) << aktion;
        ASSERT_TRUE(a->isEnabled()) << aktion;
        a->trigger();
    }

    [[nodiscard]] TFileMenuHandler& Datei() const { return fenster->Dateimenue(); }

    [[nodiscard]] QStringList Fragetexte() const {
        QStringList t;
        for (const CheckMessageAnfrage& a : fragen) t << a.text;
        return t;
    }

    QTemporaryDir ordner;
    std::unique_ptr<TFormMain> fenster;
    std::vector<CheckMessageAnfrage> fragen;
    std::deque<int> antworten;
    std::vector<DateiDialogAnfrage> dialoge;
    std::deque<QString> naechsteDateien;
    std::vector<Neuauswahl> neuauswahl;
    int neuWahl = 0;
    std::vector<QString> willkommen;
    TWillkommenDlg::Antwort willkommenAntwort;
};

} // namespace kontorix::gui::test

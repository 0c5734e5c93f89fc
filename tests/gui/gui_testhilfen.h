#pragma once
// Shared pieces of the GUI tests: a started main window with its own settings file, answers for
// every modal question, and a way to work a real modal dialog while it waits for the user.

#include "bookings/func_modul_zeit.h"
#include "data/dateiformat.h"
#include "data/kennwort.h"
#include "gui/app/main_form.h"
#include "gui/app/willkommen.h"
#include "gui/data/dateidialog.h"
#include "gui/data/f_kennwort.h"
#include "gui/data/f_neuauswahl.h"
#include "gui/data/file_menu_handler.h"
#include "gui/printing/printpreview.h"
#include "gui/printing/seitenansicht.h"
#include "gui/shell/checkmessage.h"
#include "printing/anzeigeliste.h"

#include "testhilfen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace kontorix::gui::test {

/// A real change of the data, as a command would make it: only such a change marks the file.
inline void Aendern(DatModul& dm) {
    dm.stammdaten.kopfzeile3 += ".";
    dm.Aenderungsmeldung("Test");
}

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
        // Keys go to the focus widget: on a busy machine the dialog is shown before its window is
        // active, so wait for that (up to three seconds, then go on regardless).
        QWidget* fokus = QApplication::focusWidget();
        const bool aktiv = d->focusWidget() || (fokus && (fokus == d || d->isAncestorOf(fokus)));
        if (!aktiv && ++*versuche < 600) {
            d->activateWindow();
            return;
        }
        timer->stop();
        timer->deleteLater();
        schritt(d);
        // A step that leaves its dialog open would hang the test until its time limit: fail instead.
        QTimer::singleShot(20000, d, [d] {
            if (!d->isVisible() || QApplication::activeModalWidget() != d) return;
            ADD_FAILURE() << "Der Dialog blieb offen: " << d->windowTitle().toStdString();
            d->close();
        });
    });
    timer->start();
}

/// Answers every message box from `antworten` (its default button once they are used up) and hands
/// each question to `merken` first.
inline void FragenBeantworten(std::function<void(const CheckMessageAnfrage&)> merken, std::deque<int>& antworten) {
    CheckMessageAntwortSetzen([merken = std::move(merken), &antworten](const CheckMessageAnfrage& a) {
        merken(a);
        if (antworten.empty()) return Vorgabeergebnis(a.knoepfe);
        const int r = antworten.front();
        antworten.pop_front();
        return r;
    });
}

/// The texts of the questions asked.
inline QStringList Texte(const std::vector<CheckMessageAnfrage>& fragen) {
    QStringList t;
    for (const CheckMessageAnfrage& a : fragen) t << a.text;
    return t;
}

/// What a print button put into the preview: its title and every text run of its pages.
struct Vorschauinhalt {
    QString titel;
    std::vector<std::string> texte;
    [[nodiscard]] bool enthaelt(const char* t) const { return std::find(texte.begin(), texte.end(), t) != texte.end(); }
};
inline Vorschauinhalt DruckenUndLesen(QAbstractButton* knopf) {
    Vorschauinhalt v;
    const VorschauAntwort vorher = VorschauAntwortSetzen([&v](TPreviewDlg& d) {
        v.titel = d.windowTitle();
        d.show();
        for (const Seitenbild& s : d.PagePrinter1()->Drucker().Seiten())
            for (const auto& e : s.elemente)
                if (const auto* t = std::get_if<Textlauf>(&e)) v.texte.push_back(t->text);
        d.reject();
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    VorschauAntwortSetzen(vorher);
    return v;
}

/// A window tested on its own: a new store without VAT, today fixed on 15 March 2024, and every
/// question's text recorded and answered from `antworten` (the default button when it is empty).
class FensterTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeuteFestlegen(Datum(15, 3, 2024));
        FragenBeantworten([this](const CheckMessageAnfrage& a) { fragen.push_back(S(a.text)); }, antworten);
        dm.NeuerDatenbestand(false);
        dm.EinstellungsSlotsAuffuellen(26);
    }
    void TearDown() override {
        CheckMessageAntwortSetzen({});
        HeuteFestlegen(std::nullopt);
    }
    /// An account or category with a new number.
    std::int32_t Eintrag(std::int32_t art, std::int32_t ober, const char* name, const char* abk) {
        return kontorix::test::EintragAnlegen(dm, art, ober, name, abk);
    }

    DatModul dm;
    std::vector<std::string> fragen;
    std::deque<int> antworten;
};

class HauptfensterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        FragenBeantworten([this](const CheckMessageAnfrage& a) { fragen.push_back(a); }, antworten);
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

    [[nodiscard]] QStringList Fragetexte() const { return Texte(fragen); }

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

// ---- Evaluation windows ------------------------------------------------------------------------

#include "gui/evaluations/f_ktoabgleich.h"

namespace kontorix::gui::test {

/// Answers the reconciliation confirmations "Kontenabgleich" from `antworten` ("Bestätigen" for true,
/// "Abbrechen" once they are used up) and records what each one showed.
inline void AbgleichBeantworten(std::vector<QStringList>& gezeigt, std::deque<bool>& antworten) {
    TktoAbgleichDatenDlg::AntwortgeberSetzen([&gezeigt, &antworten](const TktoAbgleichDatenDlg& d) {
        gezeigt.push_back(d.Texte());
        if (antworten.empty()) return false;
        const bool ja = antworten.front();
        antworten.pop_front();
        return ja;
    });
}
inline void AbgleichAntwortenLoeschen() { TktoAbgleichDatenDlg::AntwortgeberSetzen({}); }

/// The number of pages the preview of a print button shows.
inline int DruckSeiten(QAbstractButton* knopf) {
    int seiten = 0;
    const VorschauAntwort vorher = VorschauAntwortSetzen([&seiten](TPreviewDlg& d) {
        d.show();
        seiten = static_cast<int>(d.PagePrinter1()->Drucker().Seiten().size());
        d.reject();
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    VorschauAntwortSetzen(vorher);
    return seiten;
}

} // namespace kontorix::gui::test

#pragma once
// Shared pieces of the GUI tests: a started main window with its own settings file, and the script
// that answers every modal question synchronously.

#include "bookings/zeitraeume.h"
#include "data/dateiformat.h"
#include "data/kennwort.h"
#include "gui/app/hauptfenster.h"
#include "gui/app/willkommen.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/data/kennwortdialog.h"
#include "gui/data/neue_datei.h"
#include "gui/printing/druckvorschau.h"
#include "gui/printing/seitenansicht.h"
#include "gui/shell/dateidialog.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/meldung.h"
#include "gui/shell/rueckfragedialog.h"
#include "printing/anzeigeliste.h"

#include "testhilfen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kontorix::gui::test {

/// A real change of the data, as a command would make it: only such a change marks the file.
inline void Aendern(Datenspeicher& dm) {
    dm.stammdaten.kopfzeile3 += ".";
    dm.Aenderungsmeldung("Test");
}

inline std::string S(const QString& s) {
    return s.toStdString();
}

/// The dialog service of the tests: every modal question is answered from the script, at once and in
/// the test's own call stack. A message box goes to `meldung`, a file dialog to `datei`, the print
/// dialog to `drucken`; every other dialog to the next expected step for its class (in order), else to
/// a standing answer for its class. A dialog nobody expected, or a step left open, fails the test;
/// steps still waiting when the test ends fail it too (the test programme's main checks after every test).
class Skriptdienst : public Dialogdienst {
public:
    using Schritt = std::function<void(QDialog&)>;

    std::function<int(const CheckMessageAnfrage&)> meldung;
    std::function<QString(const DateiDialogAnfrage&)> datei;
    std::function<std::optional<DruckDialogErgebnis>(QPrinter&, const DruckDialogAnfrage&)> drucken;

    /// The next dialog of class T gets `schritt`.
    template <class T> void Naechster(std::function<void(T&)> schritt) {
        erwartet_.push_back({T::staticMetaObject.className(), Typisiert<T>(std::move(schritt))});
    }
    /// Every dialog of class T for which no step is expected gets `schritt`.
    template <class T> void Immer(std::function<void(T&)> schritt) {
        immer_.push_back({T::staticMetaObject.className(), Typisiert<T>(std::move(schritt))});
    }
    /// Ends the test's script: the class names of the steps that never ran.
    std::vector<std::string> Abschliessen() {
        std::vector<std::string> offen;
        for (const Eintrag& e : erwartet_)
            offen.emplace_back(e.klasse);
        erwartet_.clear();
        immer_.clear();
        meldung = {};
        datei = {};
        drucken = {};
        return offen;
    }

    int Meldung(QWidget*, const CheckMessageAnfrage& a, QPoint) override {
        if (meldung) return meldung(a);
        ADD_FAILURE() << "Unerwartete Meldung: " << a.text.toStdString();
        return Vorgabeergebnis(a.knoepfe);
    }
    QString Datei(QWidget*, const DateiDialogAnfrage& a) override {
        if (datei) return datei(a);
        ADD_FAILURE() << "Unerwarteter Dateidialog: " << a.titel.toStdString();
        return {};
    }
    std::optional<DruckDialogErgebnis> Drucken(QWidget*, QPrinter& p, const DruckDialogAnfrage& a) override {
        if (drucken) return drucken(p, a);
        ADD_FAILURE() << "Unerwarteter Druckdialog";
        return std::nullopt;
    }
    int Ausfuehren(QDialog& d) override {
        if (!erwartet_.empty()) {
            Eintrag e = std::move(erwartet_.front());
            erwartet_.pop_front();
            if (d.inherits(e.klasse)) return Fuehren(d, e.schritt);
            ADD_FAILURE() << "Erwartet war ein Dialog " << e.klasse << ", es kam "
                          << d.metaObject()->className() << " (" << d.windowTitle().toStdString() << ")";
            return QDialog::Rejected;
        }
        for (const Eintrag& e : immer_)
            if (d.inherits(e.klasse)) return Fuehren(d, e.schritt);
        ADD_FAILURE() << "Unerwarteter Dialog " << d.metaObject()->className() << " ("
                      << d.windowTitle().toStdString() << ")";
        return QDialog::Rejected;
    }

private:
    struct Eintrag {
        const char* klasse;
        Schritt schritt;
    };
    template <class T> static Schritt Typisiert(std::function<void(T&)> schritt) {
        return [schritt = std::move(schritt)](QDialog& d) { schritt(static_cast<T&>(d)); };
    }
    /// Shows the dialog as the user would see it, runs the step, and fails a step that left it open.
    static int Fuehren(QDialog& d, const Schritt& schritt) {
        d.setResult(QDialog::Rejected);
        // Modal as exec() makes it: what looks for the modal window in front finds it.
        if (d.windowModality() == Qt::NonModal) d.setWindowModality(Qt::ApplicationModal);
        d.show();
        d.activateWindow();
        // Keys typed before the window is active reach the fields without focus events.
        static_cast<void>(QTest::qWaitForWindowActive(&d, 2000));
        schritt(d);
        if (d.isVisible()) {
            ADD_FAILURE() << "Der Dialog blieb offen: " << d.windowTitle().toStdString();
            d.reject();
        }
        return d.result();
    }

    std::deque<Eintrag> erwartet_;
    std::vector<Eintrag> immer_;
};

/// The script of the running test (installed by the test programme's main).
inline Skriptdienst& Skript() {
    static Skriptdienst dienst;
    return dienst;
}

/// Runs `schritt` on the next modal dialog of class T, when it is shown.
template <class T> void BeimNaechstenDialog(std::function<void(T*)> schritt) {
    Skript().Naechster<T>([schritt = std::move(schritt)](T& d) { schritt(&d); });
}

/// Answers every message box from `antworten` (its default button once they are used up) and hands
/// each question to `merken` first.
inline void FragenBeantworten(std::function<void(const CheckMessageAnfrage&)> merken,
                              std::deque<int>& antworten) {
    Skript().meldung = [merken = std::move(merken), &antworten](const CheckMessageAnfrage& a) {
        merken(a);
        if (antworten.empty()) return Vorgabeergebnis(a.knoepfe);
        const int r = antworten.front();
        antworten.pop_front();
        return r;
    };
}

/// Answers the message boxes in Qt's terms (button names of Qt, a ticked check box).
inline void MeldungenBeantworten(std::function<MeldungsErgebnis(const MeldungsAnfrage&)> antwort) {
    Skript().meldung = [antwort = std::move(antwort)](const CheckMessageAnfrage& a) {
        return MeldungsErgebnisVon(a, antwort(MeldungsAnfrageVon(a)));
    };
}

/// The texts of the questions asked.
inline QStringList Texte(const std::vector<CheckMessageAnfrage>& fragen) {
    QStringList t;
    for (const CheckMessageAnfrage& a : fragen)
        t << a.text;
    return t;
}

/// What a print button put into the preview: its title and every text run of its pages.
struct Vorschauinhalt {
    QString titel;
    std::vector<std::string> texte;
    [[nodiscard]] bool enthaelt(const char* t) const {
        return std::find(texte.begin(), texte.end(), t) != texte.end();
    }
};
inline Vorschauinhalt DruckenUndLesen(QAbstractButton* knopf) {
    Vorschauinhalt v;
    Skript().Naechster<DruckvorschauDialog>([&v](DruckvorschauDialog& d) {
        v.titel = d.windowTitle();
        for (const Seitenbild& s : d.PagePrinter1()->Drucker().Seiten())
            for (const auto& e : s.elemente)
                if (const auto* t = std::get_if<Textlauf>(&e)) v.texte.push_back(t->text);
        d.reject();
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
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
    void TearDown() override { HeuteFestlegen(std::nullopt); }
    /// An account or category with a new number.
    std::int32_t Eintrag(std::int32_t art, std::int32_t ober, const char* name, const char* abk) {
        return kontorix::test::EintragAnlegen(dm, art, ober, name, abk);
    }

    Datenspeicher dm;
    std::vector<std::string> fragen;
    std::deque<int> antworten;
};

class HauptfensterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        FragenBeantworten([this](const CheckMessageAnfrage& a) { fragen.push_back(a); }, antworten);
        Skript().datei = [this](const DateiDialogAnfrage& a) {
            dialoge.push_back(a);
            if (naechsteDateien.empty()) return QString();
            const QString p = naechsteDateien.front();
            naechsteDateien.pop_front();
            return p;
        };
        Skript().Immer<NeueDateiDialog>([this](NeueDateiDialog& d) {
            neuauswahl = d.Eintraege();
            d.Starten(neuWahl);
        });
        Skript().Immer<WillkommenDialog>([this](WillkommenDialog& d) {
            willkommen.push_back(d.LetzteDatei());
            d.Beantworten(willkommenAntwort);
        });
    }
    void TearDown() override { fenster.reset(); }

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
        Datenspeicher dm;
        dm.NeuerDatenbestand(mwst);
        dm.stammdaten.bezeichnung = bezeichnung;
        dm.stammdaten.dateikennwort = KennwortVerschluesseln(dateikennwort, dm.zufall);
        dm.stammdaten.schreibschutzkennwort = KennwortVerschluesseln(schreibschutz, dm.zufall);
        ASSERT_TRUE(DateiSpeichern(dm, pfad.toStdString()).erfolg);
    }

    /// Starts the main window with our settings file and lets the "window shown" step run.
    Hauptfenster& Starten(QStringList argumente = {}) {
        fenster.reset();
        argumente.prepend(Pfad("test.ini"));
        argumente.prepend(QStringLiteral("--settings"));
        const Befehlszeile b = BefehlszeileLesen(argumente);
        EXPECT_TRUE(b.fehler.isEmpty()) << S(b.fehler);
        fenster = std::make_unique<Hauptfenster>(b.optionen);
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

    [[nodiscard]] DateimenueSteuerung& Datei() const { return fenster->Dateimenue(); }

    [[nodiscard]] QStringList Fragetexte() const { return Texte(fragen); }

    QTemporaryDir ordner;
    std::unique_ptr<Hauptfenster> fenster;
    std::vector<CheckMessageAnfrage> fragen;
    std::deque<int> antworten;
    std::vector<DateiDialogAnfrage> dialoge;
    std::deque<QString> naechsteDateien;
    std::vector<Neuauswahl> neuauswahl;
    int neuWahl = 0;
    std::vector<QString> willkommen;
    WillkommenDialog::Antwort willkommenAntwort;
};

} // namespace kontorix::gui::test

// ---- Evaluation windows ------------------------------------------------------------------------

#include "gui/evaluations/kontoabgleich.h"

namespace kontorix::gui::test {

/// Answers the reconciliation confirmations "Kontenabgleich" from `antworten` ("Bestätigen" for true,
/// "Abbrechen" once they are used up) and records what each one showed.
inline void AbgleichBeantworten(std::vector<QStringList>& gezeigt, std::deque<bool>& antworten) {
    Skript().Immer<TktoAbgleichDatenDlg>([&gezeigt, &antworten](TktoAbgleichDatenDlg& d) {
        gezeigt.push_back(d.Texte());
        const bool ja = !antworten.empty() && antworten.front();
        if (!antworten.empty()) antworten.pop_front();
        if (ja)
            d.accept();
        else
            d.reject();
    });
}

/// The number of pages the preview of a print button shows.
inline int DruckSeiten(QAbstractButton* knopf) {
    int seiten = 0;
    Skript().Naechster<DruckvorschauDialog>([&seiten](DruckvorschauDialog& d) {
        seiten = static_cast<int>(d.PagePrinter1()->Drucker().Seiten().size());
        d.reject();
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    return seiten;
}

} // namespace kontorix::gui::test

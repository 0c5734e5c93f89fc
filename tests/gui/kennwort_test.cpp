// The password prompt keeps asking until the password is right, and lets a write-protected file be
// opened for reading instead.

#include "gui/data/kennwortdialog.h"
#include "gui/shell/meldung.h"
#include "gui_testhilfen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kontorix::gui {
namespace {

using test::MeldungenBeantworten;
using test::Skript;

class Kennwortabfrage : public ::testing::Test {
protected:
    void SetUp() override {
        // Every message box the dialog raises lands here: its text is recorded in meldungen and it
        // is answered with Ok, so no modal box blocks the test and the tests can count what was
        // shown.
        MeldungenBeantworten([this](const MeldungsAnfrage& a) {
            meldungen << a.text;
            return MeldungsErgebnis{QMessageBox::Ok, false};
        });
    }

    static void Eingeben(KennwortDialog& dlg, const QString& text) {
        auto* feld = dlg.findChild<QLineEdit*>(QStringLiteral("KennwortEdit"));
        // Selecting all first makes the typed text replace the previous attempt instead of being
        // appended, so a second call starts from an empty field.
        feld->selectAll();
        QTest::keyClicks(feld, text);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
    }

    QStringList meldungen;
};

TEST_F(Kennwortabfrage, FalschesKennwortFragtErneutRichtigesOeffnet) {
    // The checker accepts only "geheim", so "falsch" below must fail and "geheim" must succeed.
    KennwortDialog dlg(KennwortArt::Dateikennwort, QStringLiteral("/daten/haus.zkx"),
                       [](const std::string& e) { return e == "geheim"; });
    dlg.open();
    auto* feld = dlg.findChild<QLineEdit*>(QStringLiteral("KennwortEdit"));
    EXPECT_EQ(feld->echoMode(), QLineEdit::Password);
    EXPECT_EQ(feld->maxLength(), 8);

    // A wrong password keeps the dialog open and raises exactly one message; the second call then
    // types into the same open dialog.
    Eingeben(dlg, QStringLiteral("falsch"));
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen.front().toStdString(), "Kennwort falsch.\nEingabe wiederholen!");

    Eingeben(dlg, QStringLiteral("geheim"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.Antwort(), KennwortAntwort::Richtig);
}

TEST_F(Kennwortabfrage, SchreibschutzLaesstNurLesendOeffnenOderAbbrechen) {
    struct Fall {
        const char* knopf;
        KennwortAntwort antwort;
    };
    // The checker rejects every password, so closing with either button shows that neither path
    // depends on the password.
    for (const Fall f : {Fall{"SchreibgeschuetztBtn", KennwortAntwort::Schreibgeschuetzt},
                         Fall{"AbbruchBtn", KennwortAntwort::Abgebrochen}}) {
        SCOPED_TRACE(f.knopf);
        KennwortDialog dlg(KennwortArt::Schreibschutzkennwort, QStringLiteral("haus.zkx"),
                           [](const std::string&) { return false; });
        dlg.open();
        auto* knopf = dlg.findChild<QPushButton*>(QString::fromLatin1(f.knopf));
        ASSERT_NE(knopf, nullptr);
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.Antwort(), f.antwort);
    }
    // The file password offers no way round it.
    KennwortDialog dateikennwort(KennwortArt::Dateikennwort, QStringLiteral("haus.zkx"), {});
    EXPECT_EQ(dateikennwort.findChild<QPushButton*>(QStringLiteral("SchreibgeschuetztBtn")), nullptr);
    // None of the button paths in this test raised a message.
    EXPECT_TRUE(meldungen.isEmpty());
}

} // namespace
} // namespace kontorix::gui

// The GUI tests need one application object for all of them, and one script that answers their
// dialogs.

#include "gui_testhilfen.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace {
bool schritteOffen = false;

// A dialog a test expected and never saw fails the run; its step is dropped before the next test.
class SchrittPruefer : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& t) override {
        for (const std::string& klasse : kontorix::gui::test::Skript().Abschliessen()) {
            std::fprintf(stderr, "%s.%s: erwarteter Dialog %s nicht erschienen\n", t.test_suite_name(),
                         t.name(), klasse.c_str());
            schritteOffen = true;
        }
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SchrittPruefer);
    kontorix::gui::DialogdienstSetzen(&kontorix::gui::test::Skript());
    const int ergebnis = RUN_ALL_TESTS();
    kontorix::gui::DialogdienstSetzen(nullptr);
    return ergebnis != 0 || schritteOffen ? 1 : 0;
}

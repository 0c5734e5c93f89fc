// The GUI tests need one application object for all of them.

#include "gui_testhilfen.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace {
// A dialog a test waited for and never saw: say so, and drop the step before the next test starts.
class SchrittPruefer : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& t) override {
        if (const std::size_t n = kontorix::gui::test::WartendeSchritteVerwerfen())
            std::fprintf(stderr, "%s.%s: %zu erwartete(r) Dialog(e) nicht erschienen\n", t.test_suite_name(), t.name(), n);
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SchrittPruefer);
    return RUN_ALL_TESTS();
}

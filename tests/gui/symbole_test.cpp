// The pictures of the tool bar and the program icon come from SVG files built into the program;
// a missing file, a broken one or a missing SVG icon engine shows as an empty picture.

#include "gui/shell/symbole.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace kontorix::gui;

namespace {

// How many pixels of the picture are not fully transparent.
int Gedeckt(const QIcon& icon, int groesse) {
    const QImage bild = icon.pixmap(groesse, groesse).toImage().convertToFormat(QImage::Format_ARGB32);
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            anzahl += qAlpha(bild.pixel(x, y)) > 0 ? 1 : 0;
    return anzahl;
}

} // namespace

TEST(Symbole, JedesBildHatEinSichtbaresBildInJederGroesse) {
    // Wiederholen is the last picture of the enum; a new one goes before it or moves this bound.
    for (int i = static_cast<int>(Bild::Neu); i <= static_cast<int>(Bild::Wiederholen); ++i) {
        const QIcon icon = Symbol(static_cast<Bild>(i));
        ASSERT_FALSE(icon.isNull()) << "Bild " << i;
        const QPixmap bild = icon.pixmap(32, 32);
        EXPECT_EQ(bild.size(), QSize(32, 32)) << "Bild " << i;
        // More than a few stray pixels: the picture was drawn, not just its frame or nothing.
        EXPECT_GT(Gedeckt(icon, 32), 32 * 32 / 10) << "Bild " << i;
        EXPECT_GT(Gedeckt(icon, 16), 16 * 16 / 10) << "Bild " << i;
    }
    EXPECT_TRUE(Symbol(Bild::Keins).isNull());
}

TEST(Symbole, ProgrammSymbolIstScharfInGrossenGroessen) {
    const QIcon icon = ProgrammSymbol();
    ASSERT_FALSE(icon.isNull());
    for (int groesse : {16, 48, 256}) {
        EXPECT_EQ(icon.pixmap(groesse, groesse).size(), QSize(groesse, groesse)) << groesse;
        EXPECT_GT(Gedeckt(icon, groesse), groesse * groesse / 3) << groesse;
    }
}

#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ControlGallerySideMenu, ShowsTheGreenThemeWithItsLogoAndButtons)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("gallery.png");
    ASSERT_EQ(duve::testing::runProgram("control-gallery", {"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    const QRect menu(1290, 28, 132, 538);
    // The background below the tabs takes the theme's green (109, 192, 112).
    EXPECT_EQ(image.pixel(menu.left() + 70, menu.top() + 400), qRgb(109, 192, 112));
    // The logo's white lettering at the top, and the Help icon's blue disc at the bottom.
    EXPECT_GT(duve::testing::countColour(image, QRect(menu.left() + 17, menu.top() + 8, 110, 35), qRgb(255, 255, 255)), 0);
    EXPECT_GT(duve::testing::countColour(image, QRect(menu.left() + 17, menu.top() + 472, 52, 61), qRgb(40, 100, 210)), 0);
}

} // namespace

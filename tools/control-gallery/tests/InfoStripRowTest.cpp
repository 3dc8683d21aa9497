#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ControlGalleryInfoStrips, ShowTheBatteryInItsPanelAndTheOwnRowsPicture)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("gallery.png");
    ASSERT_EQ(duve::testing::runProgram("control-gallery", {"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // The own row's 14 x 14 green picture, unscaled in its 22-pixel panel.
    EXPECT_EQ(duve::testing::countColour(image, QRect(480, 944, 320, 22), qRgb(0, 128, 0)), 14 * 14);
    // The form's battery moved into the standard row's battery panel: its charge is drawn there.
    const QRect batteryPanel(480, 900, 320, 22);
    EXPECT_GT(duve::testing::countColour(image, batteryPanel, qRgb(255, 0, 0)), 0);
}

} // namespace

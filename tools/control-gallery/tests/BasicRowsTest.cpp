#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ControlGalleryBottomRow, ShowsColourTabsUpDownListsAndTheStandIns)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("gallery.png");
    ASSERT_EQ(duve::testing::runProgram("control-gallery", {"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    const int top = 690;
    // The strip, twelve pixels wide, and the selected blue tab's face beside it.
    EXPECT_EQ(image.pixel(13, top + 100), qRgb(0x07, 0x28, 0xFF));
    EXPECT_EQ(image.pixel(44, top + 10), qRgb(0x00, 0x1D, 0xD6));
    EXPECT_EQ(image.pixel(44, top + 64 + 10), qRgb(0x00, 0x16, 0xA8)) << "an unselected tab";
    // The enabled up-down list's value area is white, the disabled one's button face.
    EXPECT_EQ(image.pixel(440, top + 6), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(440, top + 100 + 6), qRgb(255, 255, 255));
    // The ribbon buttons show their pictures.
    EXPECT_GT(duve::testing::countColour(image, QRect(620, top, 40, 40), qRgb(0, 0, 160)), 0);
}

} // namespace

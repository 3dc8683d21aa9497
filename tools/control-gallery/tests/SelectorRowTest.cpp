#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ControlGallerySelectors, ShowsTheKnobsWithTheirIndicatorsAndCaptions)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("gallery.png");
    ASSERT_EQ(duve::testing::runProgram("control-gallery", {"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // The first knob, 220 x 150 at (12, 1010): a black face with the white dot at position 5,
    // down and to the left of the centre, and captions in button text round it.
    EXPECT_EQ(image.pixel(122, 1085), qRgb(0, 0, 0));
    EXPECT_GT(duve::testing::countColour(image, QRect(100, 1095, 12, 12), qRgb(255, 255, 255)), 20);
    EXPECT_GT(duve::testing::countColour(image, QRect(12, 1010, 220, 40), qRgb(0, 0, 0)), 0);
    // The second knob's grey face.
    EXPECT_EQ(image.pixel(372, 1085), qRgb(0x60, 0x60, 0x60));
}

TEST(ControlGallerySelectors, ShowsTheTimeEntriesSelectorTuningAndFileLists)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("gallery.png");
    ASSERT_EQ(duve::testing::runProgram("control-gallery", {"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // The first entry at (850, 1010), 24 high: the down button at its left end, the fields on the
    // window colour between the buttons with digits in them.
    EXPECT_EQ(image.pixel(880, 1014), qRgb(255, 255, 255));
    EXPECT_GT(duve::testing::countColour(image, QRect(874, 1012, 100, 20), qRgb(0, 0, 0)), 20);
    EXPECT_GT(duve::testing::countColour(image, QRect(852, 1012, 20, 20), qRgb(0, 0, 0)), 5);
    // The disabled one shows no window colour: its fields take the button face.
    EXPECT_EQ(duve::testing::countColour(image, QRect(874, 1128, 100, 20), qRgb(255, 255, 255)), 0);
    // The tree-view selector at (1040, 1010): its nodes' yellow triangles.
    EXPECT_GT(duve::testing::countColour(image, QRect(1040, 1010, 150, 140), qRgb(255, 208, 0)), 40);
    // The file list at (512, 1105): sheets of the listed libraries on the window colour.
    EXPECT_GT(duve::testing::countColour(image, QRect(514, 1107, 300, 46), qRgb(255, 255, 255)), 3000);
    EXPECT_GT(duve::testing::countColour(image, QRect(514, 1107, 300, 46), qRgb(0, 0, 0)), 50);
    // The tuning list at (1200, 990): its values on the window colour under the title band, with
    // their digits.
    EXPECT_GT(duve::testing::countColour(image, QRect(1210, 1020, 170, 70), qRgb(255, 255, 255)), 4000);
    EXPECT_GT(duve::testing::countColour(image, QRect(1210, 1020, 170, 70), qRgb(0, 0, 0)), 60);
}

} // namespace

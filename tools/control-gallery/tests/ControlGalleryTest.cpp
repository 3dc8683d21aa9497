#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using duve::testing::countColour;

int run(const QStringList& arguments) { return duve::testing::runProgram("control-gallery", arguments); }

TEST(ControlGallery, HeadlessRunShowsTheBatteriesAndGlidersAndEnds)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("gallery.png");
    ASSERT_EQ(run({"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // The battery rows lie at the left, 48 pixels apart from y = 28.
    const QRect empty(12, 28, 200, 22);
    const QRect full(12, 28 + 4 * 48, 200, 22);
    EXPECT_EQ(countColour(image, empty, qRgb(255, 0, 0)), 0) << "an empty battery fills nothing";
    EXPECT_GT(countColour(image, full, qRgb(255, 0, 0)), 0);
    EXPECT_GT(countColour(image, full, qRgb(255, 255, 0)), 0);
    EXPECT_GT(countColour(image, full, qRgb(0, 255, 0)), 0);
    // The gliders' thumbs carry a dark blue mark while enabled, a grey one while disabled.
    const QRect firstGlider(260, 28, 43, 300);
    const QRect disabledGlider(260 + 3 * 92, 28, 43, 300);
    EXPECT_GT(countColour(image, firstGlider, qRgb(0, 0, 128)), 0);
    EXPECT_EQ(countColour(image, disabledGlider, qRgb(0, 0, 128)), 0);
    EXPECT_GT(countColour(image, disabledGlider, qRgb(160, 160, 160)), 0);
    // The push buttons below: a black outline each, the picture button's blue picture.
    EXPECT_EQ(image.pixel(12, 370), qRgb(0, 0, 0));
    EXPECT_GT(countColour(image, QRect(312, 370, 84, 48), qRgb(0, 0, 160)), 0);
    // The status bar along the bottom shows its battery.
    EXPECT_GT(countColour(image, QRect(0, 606, 624, 32), qRgb(0, 255, 0)), 0);
    // The blue header's highlight line.
    EXPECT_EQ(image.pixel(100, 556), qRgb(103, 123, 255));
    // The button list at the right shows its entry buttons between the arrows, the first one's
    // outline 3 pixels into the viewport; the container beside the limiter shows its battery.
    EXPECT_EQ(image.pixel(650 + 45 + 3, 60), qRgb(0, 0, 0));
    EXPECT_GT(countColour(image, QRect(730, 222, 200, 30), qRgb(0, 255, 0)), 0);
}

TEST(ControlGallery, AnUnknownArgumentIsAUsageError) { EXPECT_EQ(run({"--bogus"}), 2); }

} // namespace

// The gallery run headless: its picture holds what each part of it should show.

#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using duve::testing::countColour;

int run(const QStringList& arguments) { return duve::testing::runProgram("controls-gallery", arguments); }

struct Expected {
    const char* what;
    QRect area;
    QRgb colour;
};

TEST(ControlsGallery, TheScreenshotShowsEveryPictureFromItsResourcesAndThePalette)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("gallery.png");
    ASSERT_EQ(run({"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    ASSERT_GT(image.width(), 480);
    ASSERT_GT(image.height(), 300);
    const Expected expected[] = {
        {"the reel icon's blue", QRect(0, 0, 50, 50), qRgb(40, 120, 200)},
        {"the error icon's red", QRect(50, 0, 200, 50), qRgb(255, 0, 0)},
        {"the warning icon's yellow", QRect(50, 0, 200, 50), qRgb(255, 255, 0)},
        {"the bitmap button's green triangle", QRect(0, 60, 80, 40), qRgb(40, 160, 40)},
        {"the event list's masked fault mark", QRect(250, 20, 260, 160), qRgb(220, 0, 0)},
        {"the palette ramp's first entry", QRect(130, 180, 120, 80), qRgb(0, 90, 200)},
        {"the palette ramp's last entry", QRect(130, 180, 120, 80), qRgb(220, 0, 0)},
    };
    for (const Expected& e : expected)
        EXPECT_GT(countColour(image, e.area, e.colour), 0) << e.what;
    EXPECT_EQ(countColour(image, image.rect(), qRgb(255, 0, 255)), 0) << "the image list's mask colour never shows";
}

// Averaging lies inside the Mode group box, which the dialog makes first (so above it): a click
// passes through the frame to the check box, and one on the selected tab leaves the event list.
TEST(ControlsGallery, ClicksReachTheCheckBoxInsideItsGroupBoxAndKeepTheEventList)
{
    QTemporaryDir dir;
    const auto plainShot = QDir(dir.path()).filePath("plain.png");
    const auto clickedShot = QDir(dir.path()).filePath("clicked.png");
    ASSERT_EQ(run({"--screenshot", plainShot, "--exit"}), 0);
    ASSERT_EQ(run({"--input", "click:185,80 click:280,20", "--screenshot", clickedShot, "--exit"}), 0);
    const QImage plain(plainShot);
    const QImage clicked(clickedShot);
    ASSERT_EQ(plain.size(), clicked.size());
    // The picture holds the dialog's frame: its client area begins 3 pixels in and 22 down.
    const QPoint client(3, 22);
    const QRect box = QRect(160, 72, 16, 16).translated(client);
    EXPECT_NE(plain.copy(box), clicked.copy(box)) << "the check went away";
    const QRect events = QRect(262, 55, 240, 95).translated(client);
    EXPECT_EQ(plain.copy(events), clicked.copy(events)) << "the event list still shows";
}

// Its Close button (or Escape) ends the program, as closing a program's main window does.
TEST(ControlsGallery, ClosingTheGalleryEndsTheProgram)
{
    EXPECT_EQ(run({"--input", "control:1"}), 0) << "Close";
    EXPECT_EQ(run({"--input", "key:Escape"}), 0) << "Escape";
}

TEST(ControlsGallery, BadArgumentsEndWithAnError)
{
    EXPECT_EQ(run({"--colour"}), 1);
    EXPECT_EQ(run({"--input", "key:Nowhere", "--exit"}), 1);
}

} // namespace

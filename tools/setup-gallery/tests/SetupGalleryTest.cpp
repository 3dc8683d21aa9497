// The setup gallery run headless on each page: the picture is written and the page shows text.

#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using duve::testing::darkPixels;

// The gallery's picture of a page or dialog, written headless; null when it could not be made.
QImage galleryPicture(const char* page)
{
    QTemporaryDir dir;
    const auto shot = QDir(dir.path()).filePath("setup.png");
    if (duve::testing::runProgram("setup-gallery", {page, "--screenshot", shot, "--exit"}) != 0)
        return {};
    return QImage(shot);
}

class SetupGalleryPages : public testing::TestWithParam<const char*> { };

TEST_P(SetupGalleryPages, EachPageIsDrawnWithItsTabsAndControls)
{
    const QImage image = galleryPicture(GetParam());
    ASSERT_FALSE(image.isNull());
    ASSERT_GE(image.width(), 600);
    ASSERT_GE(image.height(), 450);
    EXPECT_GT(darkPixels(image, QRect(10, 10, image.width() - 20, 40)), 100) << "the tab titles";
    EXPECT_GT(darkPixels(image, QRect(20, 70, image.width() - 40, image.height() / 2)), 150) << "the page's controls";
}

INSTANTIATE_TEST_SUITE_P(Pages, SetupGalleryPages, testing::Values("General", "Mode", "Cable", "EventTable", "Acceptance", "Switch"));

// The mode page in template mode draws its settings in frames: the frames' sides stand as
// vertical lines below the mode group, where separator lines alone would draw none.
TEST(SetupGallery, TheTemplateSettingsStandInFrames)
{
    const QImage image = galleryPicture("Template");
    ASSERT_FALSE(image.isNull());
    ASSERT_GE(image.height(), 450);
    // Columns inside the sheet's border that are dark for 40 pixels on end, below the mode group.
    int sides = 0;
    for (int x = 20; x < image.width() - 20; ++x) {
        int run = 0;
        int longest = 0;
        for (int y = 155; y < image.height() - 70; ++y) {
            run = qGray(image.pixel(x, y)) < 150 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        sides += longest >= 40 ? 1 : 0;
    }
    EXPECT_GE(sides, 2) << "the sides of the settings' frames";
}

TEST(SetupGallery, TheVerdictShowsItsLinesAndTheExceededValues)
{
    const QImage image = galleryPicture("Verdict");
    ASSERT_FALSE(image.isNull());
    ASSERT_GE(image.height(), 300);
    EXPECT_GT(darkPixels(image, QRect(60, 5, image.width() - 70, 80)), 100) << "the verdict lines";
    EXPECT_GT(darkPixels(image, QRect(40, 180, image.width() - 60, 90)), 150) << "the exceeded values";
}

struct DialogPicture {
    const char* name;
    int width;
    int height;
};

class SetupGalleryDialogs : public testing::TestWithParam<DialogPicture> { };

TEST_P(SetupGalleryDialogs, EachDialogIsDrawnWithItsControls)
{
    const QImage image = galleryPicture(GetParam().name);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), GetParam().width);
    EXPECT_GE(image.height(), GetParam().height);
    EXPECT_GT(darkPixels(image, QRect(0, 0, image.width(), image.height() / 2)), 300) << "the upper controls";
    EXPECT_GT(darkPixels(image, QRect(0, image.height() / 2, image.width(), image.height() / 2)), 150)
        << "the lower controls";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SetupGalleryDialogs,
    testing::Values(DialogPicture{ "Colors", 450, 450 }, DialogPicture{ "Fiber", 450, 350 },
        DialogPicture{ "Subset", 450, 330 }, DialogPicture{ "Advanced", 500, 180 }),
    [](const testing::TestParamInfo<DialogPicture>& info) { return std::string(info.param.name); });

TEST(SetupGallery, TwoPagesAreRefused) { EXPECT_EQ(duve::testing::runProgram("setup-gallery", { "General", "Mode" }), 2); }

} // namespace

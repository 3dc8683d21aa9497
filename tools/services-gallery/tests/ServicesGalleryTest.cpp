// The services gallery run headless: the fields and each dialog drawn to a PNG; a dialog closed by
// --exit counts as cancelled.

#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using duve::testing::countColour;

int run(const QStringList& arguments) { return duve::testing::runProgram("services-gallery", arguments); }

TEST(ServicesGallery, EachPictureIsDrawn)
{
    struct Case {
        QStringList mode;
        int status;
        QSize size; // the client area in pixels: the designed twips at 15 a pixel
    };
    // The shot is the whole window: the client area inside the dialog frame (3 pixels a side) and
    // the caption (19 pixels) the platform draws.
    const QSize frame(2 * 3, 19 + 2 * 3);
    QTemporaryDir dir;
    const Case cases[] = {
        {{}, 0, QSize(0, 0)},
        {{"--keyboard", "qwerty"}, 1, QSize(699, 292)},
        {{"--keyboard", "abcdef"}, 1, QSize(690, 292)},
        {{"--keyboard", "numeric"}, 1, QSize(350, 270)},
        {{"--open", dir.path()}, 1, QSize(0, 0)},
        {{"--confirm"}, 1, QSize(443, 148)},
        {{"--knob"}, 0, QSize(0, 0)},
    };
    for (const auto& c : cases) {
        const auto shot = QDir(dir.path()).filePath("shot.png");
        QFile::remove(shot);
        EXPECT_EQ(run(c.mode + QStringList{"--screenshot", shot, "--exit"}), c.status) << c.mode.join(' ').toStdString();
        QImage image(shot);
        ASSERT_FALSE(image.isNull()) << c.mode.join(' ').toStdString();
        if (!c.size.isEmpty()) {
            EXPECT_EQ(image.size(), c.size + frame) << c.mode.join(' ').toStdString();
        }
        EXPECT_GT(countColour(image, image.rect(), qRgb(0, 0, 0)), 0) << "text and edges drawn";
    }
}

TEST(ServicesGallery, TheFieldsFormShowsTheFolderTreeWithThisSystem)
{
    QTemporaryDir dir;
    const auto shot = QDir(dir.path()).filePath("fields.png");
    ASSERT_EQ(run({"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // The computer of "This System" at the tree's top left, and the Select button's face below.
    EXPECT_GT(countColour(image, QRect(480, 10, 80, 50), qRgb(0, 96, 160)), 20);
    EXPECT_GT(countColour(image, QRect(480, 180, 220, 60), qRgb(0, 0, 0)), 20);
}

TEST(ServicesGallery, AnUnknownArgumentIsAUsageError)
{
    EXPECT_EQ(run({"--bogus"}), 2);
    EXPECT_EQ(run({"--keyboard", "dvorak"}), 2);
}

} // namespace

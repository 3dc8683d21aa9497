// The gallery's second column run headless: a few pixels of each control's states.

#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The column's origin in the window.
constexpr int kLeft = 640;

const QRgb kButtonFace = qRgb(212, 208, 200);

class PicturePanelTest : public testing::Test {
protected:
    // The program runs once for the whole suite, and the tests only read the picture it wrote.
    static void SetUpTestSuite()
    {
        QTemporaryDir dir;
        auto shot = QDir(dir.path()).filePath("gallery.png");
        ASSERT_EQ(duve::testing::runProgram("ruro-gallery", {"--screenshot", shot, "--exit"}), 0);
        // Loaded into memory here, since dir deletes the folder and the file when this function
        // returns.
        s_image = new QImage(shot);
        ASSERT_FALSE(s_image->isNull());
    }
    static void TearDownTestSuite()
    {
        delete s_image;
        s_image = nullptr;
    }

    // The colour somewhere within two pixels of (x, y) of the column.
    static bool colourNear(int x, int y, QRgb colour)
    {
        // Looks at 5 by 5 pixels: (98, 100) covers 96 to 100 across and 98 to 102 down. The slack
        // suits small marks whose edge may shift by a pixel.
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if ((s_image->pixel(kLeft + x + dx, y + dy) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    return true;
            }
        }
        return false;
    }
    // The alpha byte is cut off, so the expected colour must be cut as well: qRgb(0, 0, 0) is
    // 0xFF000000 and would not match 0.
    static QRgb at(int x, int y) { return s_image->pixel(kLeft + x, y) & 0xFFFFFF; }
    // qGray weighs the channels as (11r + 16g + 5b) / 32. Black counts as dark and the disabled
    // grey of 128 does not, but pure blue gives 39 and counts too.
    static int darkPixels(const QRect& area)
    {
        int count = 0;
        // bottom() and right() are the last row and column inside the rectangle, hence the <=.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(s_image->pixel(kLeft + x, y)) < 90;
        }
        return count;
    }

    static QImage* s_image;
};

QImage* PicturePanelTest::s_image = nullptr;

TEST_F(PicturePanelTest, KnobShowsItsFaceDotAndLabelsEnabledAndDisabled)
{
    EXPECT_EQ(at(80, 100), qRgb(0, 0, 0) & 0xFFFFFF) << "the knob's black face";
    EXPECT_TRUE(colourNear(98, 100, qRgb(192, 192, 192))) << "the dot points at 1550, on the right";
    EXPECT_TRUE(colourNear(230, 118, qRgb(128, 128, 128))) << "the disabled knob's dot is grey, at 1625 below";
    EXPECT_GT(darkPixels(QRect(65, 144, 30, 12)), 0) << "the label 1625 is black";
    EXPECT_EQ(darkPixels(QRect(15, 93, 20, 14)), 0) << "the disabled position SM is greyed";
    // The disabled knob stands 150 to the right of the first: its middle is at 230 against 80, so
    // this label area starts at 215 against 65.
    EXPECT_EQ(darkPixels(QRect(215, 144, 30, 12)), 0) << "every label of the disabled knob is greyed";
}

TEST_F(PicturePanelTest, ArrowsPointTheirWayAndThePressedOneChangesColour)
{
    const QRgb up = qRgb(0, 0, 160);
    EXPECT_EQ(at(330, 60), up & 0xFFFFFF) << "up: wide at the bottom";
    // The base and the point tell the direction: beside the point of the up arrow the button face
    // shows, while the down arrow is already wide at y 38.
    EXPECT_EQ(at(318, 36), kButtonFace & 0xFFFFFF) << "up: narrow at the top";
    EXPECT_EQ(at(376, 38), up & 0xFFFFFF) << "down: wide at the top";
    EXPECT_EQ(at(330, 104), qRgb(200, 0, 0) & 0xFFFFFF) << "the pressed arrow";
}

TEST_F(PicturePanelTest, IconWithCaptionOnItsWhiteGround)
{
    EXPECT_EQ(at(484, 114), qRgb(255, 255, 255) & 0xFFFFFF);
    EXPECT_TRUE(colourNear(445, 140, qRgb(0, 0, 255)) || darkPixels(QRect(425, 125, 40, 30)) > 0) << "the icon";
    EXPECT_GT(darkPixels(QRect(405, 160, 80, 30)), 0) << "the caption below the middle";
}

TEST_F(PicturePanelTest, StaticsPlaceTheirTextTopCentreBottom)
{
    EXPECT_EQ(at(12, 192), qRgb(255, 240, 180) & 0xFFFFFF) << "their own background colour";
    // The halves are 22 rows high, 191 to 212 and 217 to 238. Text is required in one and
    // forbidden in the other, so text across the middle would fail.
    EXPECT_GT(darkPixels(QRect(12, 191, 86, 22)), 0) << "top: text in the upper half";
    EXPECT_EQ(darkPixels(QRect(12, 217, 86, 22)), 0) << "top: nothing in the lower half";
    EXPECT_GT(darkPixels(QRect(204, 217, 86, 22)), 0) << "bottom: text in the lower half";
    EXPECT_EQ(darkPixels(QRect(204, 191, 86, 22)), 0) << "bottom: nothing in the upper half";
}

TEST_F(PicturePanelTest, PicturesNormalRecolouredDisabledAndTransparent)
{
    EXPECT_EQ(at(11, 301), kButtonFace & 0xFFFFFF) << "the picture's background matched to the button face";
    EXPECT_EQ(at(53, 301), qRgb(255, 255, 160) & 0xFFFFFF) << "the same picture recoloured";
    EXPECT_TRUE(colourNear(16, 312, qRgb(0, 0, 200))) << "the blue reel";
    // The same row, y 312, shows the blue reel in the first picture. The limits accept its (0, 0,
    // 200) and reject greys, so the sum must stay 0 over the 32 columns.
    int blue = 0;
    for (int x = 168; x < 200; ++x)
        blue += qBlue(at(x, 312)) > 150 && qRed(at(x, 312)) < 50;
    EXPECT_EQ(blue, 0) << "the disabled picture has no colour";
    // Shows that something was drawn, which a count of 0 alone would not.
    EXPECT_TRUE(colourNear(184, 312, qRgb(128, 128, 128))) << "it is drawn in the shadow grey";
    EXPECT_EQ(at(220, 310), qRgb(0, 120, 255) & 0xFFFFFF) << "magenta lets the blue backdrop through";
    EXPECT_EQ(at(240, 310), qRgb(0, 128, 0) & 0xFFFFFF) << "green stays";
}

TEST_F(PicturePanelTest, SelectionListShowsBothListsAndTheMovedItem)
{
    EXPECT_TRUE(colourNear(60, 362, qRgb(0, 0, 255))) << "the source caption band";
    EXPECT_TRUE(colourNear(380, 362, qRgb(0, 0, 255))) << "the destination caption band";
    EXPECT_GT(darkPixels(QRect(325, 373, 60, 12)), 0) << "the moved item in the destination";
    EXPECT_GT(darkPixels(QRect(15, 373, 60, 42)), 0) << "the items left in the source";
}

TEST_F(PicturePanelTest, StatusBarGaugesShowTheirSegments)
{
    EXPECT_TRUE(colourNear(90, 484, qRgb(0, 0, 160))) << "the plain gauge's first segment";
    EXPECT_NE(at(200, 484), qRgb(0, 0, 160) & 0xFFFFFF) << "its last segment is empty";
    EXPECT_TRUE(colourNear(220, 484, qRgb(255, 0, 0))) << "the banded gauge starts red";
    // Yellow at 300 after red at 220 shows that the level has passed the first band.
    EXPECT_TRUE(colourNear(300, 484, qRgb(255, 255, 0))) << "then yellow";
    EXPECT_GT(darkPixels(QRect(380, 475, 36, 20)), 0) << "the percentage";
}

} // namespace

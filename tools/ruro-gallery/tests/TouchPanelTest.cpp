// The gallery's lower band run headless: a few pixels of each owner-drawn button, the big list,
// the grid and the custom sheet in their states.

#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The band's origin in the window.
constexpr int kTop = 500;

// These three repeat TouchPanel::kFaceUp, kFaceDown and kSetOneFace and must follow a change
// there.
const QRgb kFaceUp = qRgb(200, 220, 255);
const QRgb kFaceDown = qRgb(90, 120, 200);
const QRgb kSetOneFace = qRgb(120, 200, 120);
const QRgb kBackground = qRgb(212, 208, 200);
const QRgb kWhite = qRgb(255, 255, 255);

class TouchPanelTest : public testing::Test {
protected:
    // One run of the program serves the suite; the picture is read into memory before dir removes
    // the file.
    static void SetUpTestSuite()
    {
        QTemporaryDir dir;
        auto shot = QDir(dir.path()).filePath("gallery.png");
        ASSERT_EQ(duve::testing::runProgram("ruro-gallery", {"--screenshot", shot, "--exit"}), 0);
        s_image = new QImage(shot);
        ASSERT_FALSE(s_image->isNull());
    }
    static void TearDownTestSuite()
    {
        delete s_image;
        s_image = nullptr;
    }

    // Only y is shifted, as the band starts at the window's left edge. Expected colours need the
    // same mask, since qRgb sets the alpha byte to 0xFF.
    static QRgb at(int x, int y) { return s_image->pixel(x, kTop + y) & 0xFFFFFF; }
    // The test is a plain function pointer, so the lambdas passed in cannot capture. They get the
    // pixel with its alpha, which qGray, qRed and qBlue ignore.
    static int pixelsWhere(const QRect& area, bool (*test)(QRgb))
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += test(s_image->pixel(x, kTop + y));
        }
        return count;
    }
    static int darkPixels(const QRect& area)
    {
        return pixelsWhere(area, [](QRgb c) { return qGray(c) < 90; });
    }

    static QImage* s_image;
};

QImage* TouchPanelTest::s_image = nullptr;

TEST_F(TouchPanelTest, ButtonsShowTheirUpDownAndDisabledLooks)
{
    // The buttons start at x 10, 140, 270 and 400 and y 30, so the face samples lie 10 pixels
    // inside the top left corner, clear of border and caption.
    EXPECT_EQ(at(20, 40), kFaceUp & 0xFFFFFF) << "up face";
    EXPECT_GT(darkPixels(QRect(50, 45, 40, 20)), 0) << "the up button's caption is black";
    EXPECT_EQ(at(150, 40), kFaceDown & 0xFFFFFF) << "down face";
    EXPECT_EQ(at(280, 40), kFaceUp & 0xFFFFFF) << "disabled button keeps its face";
    EXPECT_EQ(darkPixels(QRect(295, 45, 70, 20)), 0) << "the disabled caption is embossed, not black";
}

TEST_F(TouchPanelTest, TheRoundedButtonLeavesItsCornersToTheBackground)
{
    // Two pixels inside opposite corners of the rectangle from (400, 30) to (520, 80), where a
    // square button would cover the background.
    EXPECT_EQ(at(402, 32), kBackground & 0xFFFFFF);
    EXPECT_EQ(at(518, 78), kBackground & 0xFFFFFF);
    EXPECT_EQ(at(420, 55), kFaceUp & 0xFFFFFF);
}

TEST_F(TouchPanelTest, TheTwoSetButtonShowsItsFirstSet)
{
    EXPECT_EQ(at(540, 40), kSetOneFace & 0xFFFFFF);
    EXPECT_GT(darkPixels(QRect(560, 45, 60, 20)), 0) << "its caption";
}

TEST_F(TouchPanelTest, ConnectorDotsAreOnOffAndDisabled)
{
    // The squares are 80 wide from x 680, 770 and 860, y 15, so these points are their middles.
    // The third is switched on as well, but disabled it shows grey instead of red.
    EXPECT_EQ(at(719, 54), qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(at(809, 54), kWhite & 0xFFFFFF);
    EXPECT_EQ(at(899, 54), qRgb(192, 192, 192) & 0xFFFFFF);
}

TEST_F(TouchPanelTest, TheBigListShowsItsCaptionItemsAndSelection)
{
    EXPECT_EQ(at(20, 135), qRgb(0, 0, 255) & 0xFFFFFF) << "blue caption band";
    EXPECT_GT(pixelsWhere(QRect(120, 132, 50, 16), [](QRgb c) { return qGray(c) > 200; }), 0) << "white caption text";
    // To the right of the short item texts, so the sample shows the row's fill.
    EXPECT_LT(qGray(at(200, 199)), 90) << "the selected item's highlight";
    EXPECT_EQ(at(200, 159), kWhite & 0xFFFFFF) << "an unselected item";
    EXPECT_GT(darkPixels(QRect(14, 152, 50, 14)), 0) << "the first item's text";
}

TEST_F(TouchPanelTest, TheGridShowsHeadersRowsAndTheSelectedRow)
{
    EXPECT_GT(darkPixels(QRect(340, 137, 60, 18)), 0) << "header text";
    EXPECT_EQ(at(690, 202), qRgb(0, 0, 128) & 0xFFFFFF) << "the selected row";
    EXPECT_EQ(at(690, 176), kWhite & 0xFFFFFF) << "an unselected row";
    EXPECT_GT(darkPixels(QRect(445, 168, 60, 16)), 0) << "a cell's text";
}

TEST_F(TouchPanelTest, TheSheetShowsTwoLineTitlesADisabledTabAndThePage)
{
    // The title colour (0, 0, 200) has a grey value of 31 and would count as dark, so the two
    // lines are searched in areas that do not overlap: rows 148 to 163 here and 132 to 147 below.
    EXPECT_GT(pixelsWhere(QRect(785, 148, 45, 16), [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 120; }), 0)
        << "the blue second line of the first tab";
    EXPECT_GT(darkPixels(QRect(785, 132, 45, 16)), 0) << "the first line in black";
    EXPECT_EQ(darkPixels(QRect(895, 140, 55, 16)), 0) << "the disabled tab's title is greyed";
    EXPECT_GT(darkPixels(QRect(795, 188, 100, 16)), 0) << "the current page's text";
}

} // namespace

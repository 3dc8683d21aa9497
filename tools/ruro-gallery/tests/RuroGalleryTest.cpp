// The gallery run headless: the screenshot is written and each control shows its text.

#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int run(const QStringList& arguments) { return duve::testing::runProgram("ruro-gallery", arguments); }

// One pixel darker than 60 is enough; black text has them, while text in disabled grey stays above
// the limit.
bool hasDarkText(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 60)
                return true;
        }
    }
    return false;
}

// The inside of the field of a row (0 the text field), clear of its border.
QRect fieldInside(int row, int column = 0)
{
    // Columns are 230 apart and rows 34: row 1 of column 0 starts at (160, 74), and 4 and 5 more
    // step past the border to (164, 79).
    int left = 160 + column * 230;
    int top = 40 + row * 34;
    return QRect(left + 4, top + 5, 150, 16);
}

TEST(RuroGallery, HeadlessRunShowsEveryControlWithItsText)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("gallery.png");
    ASSERT_EQ(run({"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    ASSERT_GE(image.width(), 620);
    ASSERT_GE(image.height(), 330);
    const char* rows[] = {"text field", "decimal", "comma decimal", "integer", "date", "time of day", "running time",
        "combo box"};
    for (int row = 0; row < 8; ++row)
        EXPECT_TRUE(hasDarkText(image, fieldInside(row))) << rows[row];
    EXPECT_TRUE(hasDarkText(image, fieldInside(0, 1))) << "the read-only field";
    // right() is 543, so this is the pixel (583, 45), past the area searched for text; it must
    // differ from a window pixel below the rows.
    EXPECT_NE(image.pixel(fieldInside(0, 1).right() + 40, fieldInside(0, 1).top()), image.pixel(300, 380))
        << "the read-only field has the grey of a read-only edit";
    EXPECT_FALSE(hasDarkText(image, QRect(400, 76, 220, 22))) << "the disabled text is grey, not black";
    EXPECT_FALSE(hasDarkText(image, QRect(200, 340, 300, 40))) << "nothing below the rows";
}

TEST(RuroGallery, AnUnknownArgumentIsRefused)
{
    // main refuses leftover arguments before it creates the window, so the run ends without
    // --exit.
    EXPECT_EQ(run({"--unknown"}), 2);
}

} // namespace

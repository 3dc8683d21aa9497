/*
 * Runs the built program as a separate process and judges it by its exit code and the PNG it
 * writes. Pixel positions and colours are fixed, so they depend on the window size, the splitter
 * width and the colours set in the program's sources. Each test writes into its own temporary
 * folder.
 */
#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int run(const QStringList& arguments) { return duve::testing::runProgram("docview-demo", arguments); }

TEST(DocViewDemo, HeadlessRunWritesTheScreenshotAndEnds)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("demo.png");
    ASSERT_EQ(run({"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    // The size is the one InitInstance gives the main window.
    ASSERT_EQ(image.size(), QSize(720, 420));
    EXPECT_EQ(image.pixel(90, 200), qRgb(236, 242, 250)) << "the summary pane on the left";
    // The rectangle starts at 220, to the right of the 180 pixel summary pane, so that only the
    // graph is searched.
    EXPECT_GT(duve::testing::countColour(image, QRect(220, 30, 480, 300), qRgb(0, 90, 200)), 0) << "the trace in the graph";
    EXPECT_GT(duve::testing::countColour(image, QRect(220, 30, 480, 300), qRgb(220, 0, 0)), 0) << "the cursor in the graph";
}

// The cursor's column in the graph, found by its colour halfway down.
int cursorColumn(const QImage& image)
{
    for (int x = 220; x < 700; ++x) {
        if (image.pixel(x, 150) == qRgb(220, 0, 0))
            return x;
    }
    // No cursor found; the caller's check for a column above zero catches this for the first
    // picture.
    return -1;
}

TEST(DocViewDemo, ReplayedInputMovesTheCursorBeforeTheScreenshot)
{
    QTemporaryDir dir;
    auto plain = QDir(dir.path()).filePath("plain.png");
    auto moved = QDir(dir.path()).filePath("moved.png");
    ASSERT_EQ(run({"--screenshot", plain, "--exit"}), 0);
    // The script follows the click with two key presses, so mouse and keyboard handling both run
    // before the picture.
    ASSERT_EQ(run({"--input", "click:400,150 key:Right key:Right", "--screenshot", moved, "--exit"}), 0);
    auto before = cursorColumn(QImage(plain));
    auto after = cursorColumn(QImage(moved));
    ASSERT_GT(before, 0);
    EXPECT_NE(after, before) << "the click and keys reached the trace view";
    // The program must end with an error on a script it cannot parse.
    EXPECT_EQ(run({"--input", "key:Nowhere", "--exit"}), 1) << "an input item that does not read";
}

// One command line expected to end with exit code 1, and the text shown when it does not.
struct FailingRun {
    QStringList arguments;
    const char* why;
};

TEST(DocViewDemo, BadArgumentsOrAMissingFileEndWithAnError)
{
    QTemporaryDir dir;
    const FailingRun cases[] = {
        {{"--bogus"}, "an unknown option"},
        {{"--screenshot", QDir(dir.path()).filePath("none/x.png"), "--exit"}, "a screenshot that cannot be written"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.arguments), 1) << c.why;
}

} // namespace

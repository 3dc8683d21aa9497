/*
 * Tests the demonstration window in two ways. The first test creates it in the test process, posts
 * mouse and key messages, and finds the marker by its colour in a captured picture. The second
 * starts the built windemo program and checks its screenshot and exit codes.
 */
#include "platform/testing/HangLimit.h"
#include "platform/win/Capture.h"
#include "tools/windemo/DemoWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Opaque RGB(220, 0, 0), which must stay equal to the marker pen in drawMarker.
constexpr QRgb kMarker = 0xFFDC0000;

// The column of the marker line, found by its colour halfway down the graph.
int markerColumn(const QImage& shot)
{
    // Halfway down keeps clear of the marker's label, which has the same colour but sits at the
    // top of the plot.
    auto y = shot.height() / 2;
    for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixel(x, y) == kMarker)
            return x;
    }
    return -1;
}

void runLoop()
{
    MSG msg;
    // PeekMessageW returns at once when the queue is empty, so the test can go on with the window
    // still open; GetMessageW would wait.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

TEST(WinDemo, AClickAndTheArrowKeysMoveTheMarkerAndEscapeCloses)
{
    auto* demo = DemoWindow::create({}, false, InputScript());
    ASSERT_NE(demo, nullptr);
    auto hwnd = demo->hwnd();
    QTemporaryDir dir;
    auto path = QDir(dir.path()).filePath(QStringLiteral("demo.png")).toStdString();

    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 150));
    runLoop();
    ASSERT_TRUE(captureWindowToPng(hwnd, path));
    EXPECT_EQ(markerColumn(QImage(QString::fromStdString(path))), 300);

    PostMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 1);
    PostMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 1);
    runLoop();
    ASSERT_TRUE(captureWindowToPng(hwnd, path));
    // Two presses without Shift move one pixel each, from 300 to 298.
    EXPECT_EQ(markerColumn(QImage(QString::fromStdString(path))), 298);

    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5000, 150));
    runLoop();
    ASSERT_TRUE(captureWindowToPng(hwnd, path));
    EXPECT_LT(markerColumn(QImage(QString::fromStdString(path))), 560) << "kept inside the graph";

    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
    MSG msg;
    // Ends at the quit message that WM_DESTROY posts. The demo object is deleted by then, so the
    // check below uses the handle alone.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(WinDemo, TheHeadlessRunWritesItsScreenshotAndEnds)
{
    // The programs are built side by side.
    auto bin = qEnvironmentVariable("DUVE_BIN_DIR",
                                    QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path()));
    QTemporaryDir dir;
    auto path = QDir(dir.path()).filePath(QStringLiteral("shot.png"));
    QProcess demo;
    demo.start(QDir(bin).filePath(QStringLiteral("windemo")), {QStringLiteral("--screenshot"), path, QStringLiteral("--exit")});
    ASSERT_TRUE(demo.waitForFinished(duve::testing::kHangLimitMs));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    QImage shot(path);
    EXPECT_EQ(shot.size(), QSize(560, 360));

    QProcess refused;
    // The folder does not exist, so the capture fails, the window closes itself and the quit code
    // is 1.
    refused.start(QDir(bin).filePath(QStringLiteral("windemo")),
                  {QStringLiteral("--screenshot"), QStringLiteral("/nonexistent-folder/x.png"), QStringLiteral("--exit")});
    ASSERT_TRUE(refused.waitForFinished(duve::testing::kHangLimitMs));
    EXPECT_EQ(refused.exitCode(), 1);
}

} // namespace

/*
 * Checks window painting by capturing windows to PNG and reading single pixels back. Most tests
 * build their windows with createFilled, whose window procedure fills the client area with the
 * colour kept in the window's user data, so a captured pixel tells which window painted there
 * last. The cases cover parent and child order, hidden and moved children, the update region,
 * failing captures and the class background brush.
 */
#include "Canvas.h"

#include "platform/win/Capture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

LRESULT fillOnPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    // BeginPaint clips the dc to the update region and validates it. Filling the whole client
    // rectangle therefore changes only the invalid part, and WM_PAINT does not come again for the
    // same region.
    auto dc = BeginPaint(hwnd, &paint);
    auto color = static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto brush = CreateSolidBrush(color);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
    return 0;
}

HWND createFilled(HWND parent, DWORD style, int x, int y, int w, int h, COLORREF color)
{
    // The static initialiser registers the class on the first call only; a second registration
    // under the same name would fail.
    static ATOM atom = [] {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &fillOnPaint;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = u"DuveTestFilled";
        return RegisterClassExW(&wc);
    }();
    (void)atom;
    auto hwnd = CreateWindowExW(0, u"DuveTestFilled", u"", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    // The colour is stored once creation has returned, so only paints from here on can show it.
    // Changing this value later repaints nothing by itself.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    return hwnd;
}

// COLORREF keeps red in its lowest byte, QRgb in the third with alpha 255 on top: 0x000000FF
// becomes 0xFFFF0000.
QRgb rgbOf(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(WindowPainting, ChildrenPaintOverTheirParentAndTheCaptureShowsTheTree)
{
    auto top = createFilled(nullptr, WS_OVERLAPPED, 0, 0, 120, 80, kBlue);
    auto child = createFilled(top, WS_CHILD | WS_VISIBLE, 10, 10, 40, 30, kRed);
    auto hiddenChild = createFilled(top, WS_CHILD, 70, 10, 40, 30, kBlack);
    // Without this check, a failed creation would also leave the parent's blue at (80, 20).
    ASSERT_TRUE(hiddenChild);

    QTemporaryDir dir;
    auto path = QDir(dir.path()).filePath(QStringLiteral("tree.png")).toStdString();
    ASSERT_TRUE(captureWindowToPng(top, path));
    QImage shot(QString::fromStdString(path));
    ASSERT_EQ(shot.size(), QSize(120, 80));
    EXPECT_EQ(shot.pixel(5, 5), rgbOf(kBlue));
    // The child covers x 10 to 49 and y 10 to 39, so these are its first and last pixels and (50,
    // 40) is already the parent's.
    EXPECT_EQ(shot.pixel(10, 10), rgbOf(kRed));
    EXPECT_EQ(shot.pixel(49, 39), rgbOf(kRed));
    EXPECT_EQ(shot.pixel(50, 40), rgbOf(kBlue));
    EXPECT_EQ(shot.pixel(80, 20), rgbOf(kBlue)) << "hidden children do not show";

    // Moving the child repaints where it was and where it goes.
    MoveWindow(child, 60, 40, 40, 30, TRUE);
    ASSERT_TRUE(captureWindowToPng(top, path));
    shot.load(QString::fromStdString(path));
    // (15, 15) lies only in the child's old place and (65, 45) only in its new one, x 60 to 99 and
    // y 40 to 69.
    EXPECT_EQ(shot.pixel(15, 15), rgbOf(kBlue));
    EXPECT_EQ(shot.pixel(65, 45), rgbOf(kRed));
    DestroyWindow(top);
}

// A child shown and drawn at once (an update now) while its parent's paint is still due, as a
// button shown when a device comes ready before the window's first paint: the parent, which does
// not clip its children, paints over it, and the child draws again after it.
TEST(WindowPainting, AChildThatDrewBeforeItsParentsDuePaintIsDrawnAgainAfterIt)
{
    auto top = createFilled(nullptr, WS_OVERLAPPED | WS_VISIBLE, 0, 0, 120, 80, kBlue);
    auto child = createFilled(top, WS_CHILD, 10, 10, 40, 30, kRed);
    // This settles the first paint, so that the invalidation below is what leaves the parent's
    // paint due. The child must then be updated before the parent, or the overpainting would not
    // arise.
    UpdateWindow(top);
    InvalidateRect(top, nullptr, TRUE);
    ShowWindow(child, SW_SHOW);
    UpdateWindow(child);
    UpdateWindow(top);

    QTemporaryDir dir;
    auto path = QDir(dir.path()).filePath(QStringLiteral("order.png")).toStdString();
    ASSERT_TRUE(captureWindowToPng(top, path));
    QImage shot(QString::fromStdString(path));
    EXPECT_EQ(shot.pixel(20, 20), rgbOf(kRed));
    EXPECT_EQ(shot.pixel(5, 5), rgbOf(kBlue));
    DestroyWindow(top);
}

TEST(WindowPainting, APaintDcDrawsOnlyInTheUpdateRegion)
{
    auto top = createFilled(nullptr, WS_OVERLAPPED, 0, 0, 50, 50, kBlue);
    QTemporaryDir dir;
    auto path = QDir(dir.path()).filePath(QStringLiteral("part.png")).toStdString();
    // The window must be painted blue before the colour changes; otherwise the later capture could
    // not tell old pixels from new ones.
    ASSERT_TRUE(captureWindowToPng(top, path));
    SetWindowLongPtrW(top, GWLP_USERDATA, static_cast<LONG_PTR>(kRed));
    RECT part{0, 0, 10, 10};
    InvalidateRect(top, &part, FALSE);
    ASSERT_TRUE(captureWindowToPng(top, path));
    QImage shot(QString::fromStdString(path));
    EXPECT_EQ(shot.pixel(5, 5), rgbOf(kRed));
    EXPECT_EQ(shot.pixel(20, 20), rgbOf(kBlue)) << "outside the update region";
    DestroyWindow(top);
}

TEST(WindowPainting, ACaptureThatCannotBeWrittenFailsAndLeavesNoFile)
{
    auto top = createFilled(nullptr, WS_OVERLAPPED, 0, 0, 10, 10, kBlue);
    // The first call fails on the path, the second on the window handle.
    EXPECT_FALSE(captureWindowToPng(top, "/nonexistent-folder/shot.png"));
    EXPECT_FALSE(captureWindowToPng(reinterpret_cast<HWND>(0x7777770), "/tmp/never.png"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/never.png")));
    DestroyWindow(top);
}

TEST(WindowPainting, EraseBackgroundUsesTheClassBrush)
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = u"DuveTestPlain";
    RegisterClassExW(&wc);
    // DefWindowProcW draws no content of its own, so the pixel read below comes from the erased
    // background. The class gives its brush as a system colour index plus one.
    auto top = CreateWindowExW(0, u"DuveTestPlain", u"", 0, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    QTemporaryDir dir;
    auto path = QDir(dir.path()).filePath(QStringLiteral("plain.png")).toStdString();
    ASSERT_TRUE(captureWindowToPng(top, path));
    QImage shot(QString::fromStdString(path));
    EXPECT_EQ(shot.pixel(10, 10), rgbOf(GetSysColor(COLOR_BTNFACE)));
    DestroyWindow(top);
}

} // namespace

// A window is painted before its children, whatever the order the windows were made in or the
// window asked to paint first: a parent painted after its child would cover it.

#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<HWND> g_painted;

LRESULT recordPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        g_painted.push_back(hwnd);
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND make(DWORD style, HWND parent, int x, int y, int width, int height)
{
    static ATOM atom = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = &recordPaint;
        description.lpszClassName = u"DuvePaintOrderTest";
        return RegisterClassExW(&description);
    }();
    (void)atom;
    return CreateWindowExW(0, u"DuvePaintOrderTest", u"", style | WS_VISIBLE, x, y, width, height, parent, nullptr,
                           nullptr, nullptr);
}

void pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

TEST(PaintOrder, AParentPaintsBeforeAChildMadeBeforeIt)
{
    HWND top = make(WS_OVERLAPPED, nullptr, 0, 0, 300, 200);
    HWND early = make(WS_CHILD, top, 10, 10, 50, 50);
    HWND parent = make(WS_CHILD, top, 100, 10, 150, 150);
    SetParent(early, parent);
    pump();
    g_painted.clear();
    InvalidateRect(parent, nullptr, TRUE);
    pump();
    EXPECT_EQ(g_painted, (std::vector<HWND>{parent, early}));
    DestroyWindow(top);
}

// A child updated at once (a control's Refresh) while its parent has a paint pending: the parent
// paints first, so that it does not cover the child later.
TEST(PaintOrder, UpdatingAChildPaintsItsPendingParentFirst)
{
    HWND top = make(WS_OVERLAPPED, nullptr, 0, 0, 300, 200);
    HWND child = make(WS_CHILD, top, 10, 10, 50, 50);
    pump();
    g_painted.clear();
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(child);
    EXPECT_EQ(g_painted, (std::vector<HWND>{top, child}));
    DestroyWindow(top);
}

// A window that does not clip its children paints over the whole tree below it: its update is
// theirs too, even under a child that clips its own children.
TEST(PaintOrder, APaintOverTheTreeRepaintsEveryDescendant)
{
    HWND top = make(WS_OVERLAPPED, nullptr, 0, 0, 300, 200);
    HWND clipping = make(WS_CHILD | WS_CLIPCHILDREN, top, 10, 10, 200, 150);
    HWND inner = make(WS_CHILD, clipping, 5, 5, 50, 50);
    pump();
    g_painted.clear();
    InvalidateRect(top, nullptr, TRUE);
    pump();
    EXPECT_EQ(g_painted, (std::vector<HWND>{top, clipping, inner}));
    DestroyWindow(top);
}

} // namespace

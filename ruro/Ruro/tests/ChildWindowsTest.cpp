// The child-window helpers: show, enable and font for every direct child, and a move that
// rescales the children with the window.

#include "ruro/Ruro/UtilChildWindows.h"
#include "ruro/Ruro/tests/FieldTestSupport.h"

#include "platform/framework/CEdit.h"

#include <gtest/gtest.h>

namespace {

RECT inParent(const CWnd& child)
{
    RECT rect{};
    ::GetWindowRect(child.GetSafeHwnd(), &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(nullptr, ::GetParent(child.GetSafeHwnd()), corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

TEST(ChildWindowHelpers, ShowEnableAndMoveWithTheChildren)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CWnd panel;
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "panel", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, top.GetSafeHwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(5))));
    CEdit first;
    CEdit inner;
    ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE, CRect(20, 10, 60, 30), &panel, 1));
    ASSERT_TRUE(inner.Create(WS_CHILD | WS_VISIBLE, CRect(40, 40, 100, 60), &panel, 2));

    util_ShowAllChild(&panel, FALSE);
    EXPECT_FALSE(::IsWindowVisible(first.GetSafeHwnd()));
    util_ShowAllChild(&panel, TRUE);
    util_EnableAllChild(&panel, FALSE);
    EXPECT_FALSE(::IsWindowEnabled(inner.GetSafeHwnd()));
    util_EnableAllChild(&panel, TRUE);

    RECT panelRect{};
    ::GetWindowRect(panel.GetSafeHwnd(), &panelRect);
    int oldWidth = panelRect.right - panelRect.left;
    int oldHeight = panelRect.bottom - panelRect.top;
    util_MoveWindowAndIsChild(&panel, RECT{0, 0, 2 * oldWidth, 3 * oldHeight}, FALSE);
    RECT moved = inParent(first);
    EXPECT_EQ(moved.left, 40);
    EXPECT_EQ(moved.right, 120);
    EXPECT_EQ(moved.top, 30);
    EXPECT_EQ(moved.bottom, 90);
    top.DestroyWindow();
}

} // namespace

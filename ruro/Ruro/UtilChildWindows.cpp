/*
 * Applies one operation to the children of a window: font, visibility and enabled state reach the
 * direct children, while moving can go down the tree. For a move the window itself goes first, and
 * its outer sizes before and after give the ratio for everything below it. A null window or one
 * without a handle is ignored.
 */
#include "ruro/Ruro/UtilChildWindows.h"

#include <vector>

namespace {

template <class Action>
void forEachChild(CWnd* window, Action action)
{
    if (!window || !window->GetSafeHwnd())
        return;
    for (HWND child = ::GetWindow(window->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        action(child);
}

// The child's rectangle in its parent's client coordinates.
RECT placementInParent(HWND child)
{
    RECT rect{};
    ::GetWindowRect(child, &rect);
    // MoveWindow takes a child's position in its parent's client coordinates, but GetWindowRect
    // gives screen coordinates.
    if (HWND parent = ::GetParent(child)) {
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::ScreenToClient(parent, &corners[0]);
        ::ScreenToClient(parent, &corners[1]);
        rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return rect;
}

struct Scale {
    long oldWidth;
    long oldHeight;
    long newWidth;
    long newHeight;

    // Multiplied before dividing, as whole numbers lose the fraction: 10 * 150 / 100 is 15, but
    // 150 / 100 first would give 10.
    long x(long value) const { return value * newWidth / oldWidth; }
    long y(long value) const { return value * newHeight / oldHeight; }
};

void rescale(HWND child, const Scale& scale)
{
    auto rect = placementInParent(child);
    // Edges are scaled rather than sizes, so neighbours that share an edge still meet after
    // rounding.
    long left = scale.x(rect.left);
    long top = scale.y(rect.top);
    ::MoveWindow(child, left, top, scale.x(rect.right) - left, scale.y(rect.bottom) - top, FALSE);
}

void rescaleChildren(HWND parent, const Scale& scale, bool descend, int depth)
{
    // Direct children have depth 0 and the deepest call 100, which limits the recursion to 101
    // levels.
    constexpr int kDeepest = 101;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        rescale(child, scale);
        if (descend && depth + 1 < kDeepest)
            rescaleChildren(child, scale, descend, depth + 1);
    }
}

} // namespace

void util_SetFontToAllChild(CWnd* window, CFont* font)
{
    auto handle = reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr);
    forEachChild(window, [&](HWND child) { ::SendMessageW(child, WM_SETFONT, handle, TRUE); });
}

void util_ShowAllChild(CWnd* window, BOOL show)
{
    forEachChild(window, [&](HWND child) { ::ShowWindow(child, show ? SW_SHOW : SW_HIDE); });
}

void util_EnableAllChild(CWnd* window, BOOL enable)
{
    forEachChild(window, [&](HWND child) { ::EnableWindow(child, enable); });
}

void util_MoveWindowAndIsChild(CWnd* window, const RECT& rectangle, BOOL descend)
{
    if (!window || !window->GetSafeHwnd())
        return;
    HWND hwnd = window->GetSafeHwnd();
    RECT before{};
    ::GetWindowRect(hwnd, &before);
    ::MoveWindow(hwnd, rectangle.left, rectangle.top, rectangle.right - rectangle.left,
        rectangle.bottom - rectangle.top, FALSE);
    // Read back because the window may adjust the size it is asked to take.
    RECT after{};
    ::GetWindowRect(hwnd, &after);
    Scale scale{before.right - before.left, before.bottom - before.top, after.right - after.left,
        after.bottom - after.top};
    // Scale divides by these sizes; the window itself has already moved by now.
    if (scale.oldWidth <= 0 || scale.oldHeight <= 0)
        return;
    rescaleChildren(hwnd, scale, descend != FALSE, 0);
}

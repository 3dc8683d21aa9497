// The scroll bars beside a window's client area, and ScrollWindow.

#include "platform/win/WindowScrollBars.h"

#include "platform/win/ScrollApi.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowDrawing.h"
#include "platform/win/WindowInternals.h"
#include "platform/win/WindowSurface.h"

#include <QPainter>

// Only bars the window layer keeps take room: controls that draw their own bar inside their client
// area (list boxes) keep all of it.
int WindowObject::clientWidth() const
{
    // Both conditions count. A WS_VSCROLL window with no bar control yet keeps its full width, and
    // one whose style bit is cleared gets the width back though the control still exists. With an
    // inner width of 200 and a metric of 17, the result is 183.
    bool bar = (m_style & WS_VSCROLL) && m_scrollBars[1];
    // Clamped, so that a window narrower than its bar has an empty client area and not a negative
    // one.
    return std::max(0, innerWidth() - (bar ? GetSystemMetrics(SM_CXVSCROLL) : 0));
}

int WindowObject::clientHeight() const
{
    bool bar = (m_style & WS_HSCROLL) && m_scrollBars[0];
    return std::max(0, innerHeight() - (bar ? GetSystemMetrics(SM_CYHSCROLL) : 0));
}

namespace win {

bool setWindowScrollBar(HWND owner, int bar, HWND control)
{
    // Checked before it is used as an index into m_scrollBars.
    if (bar != 0 && bar != 1)
        return false;
    {
        // This block ends the lock before placeWindowScrollBars takes it again. The mutex is not
        // recursive, so placing the bars from inside the block would deadlock.
        auto lock = lockWindows();
        auto* window = findWindow(owner);
        auto* scrollBar = findWindow(control);
        // The control must already be a child of the owner. The placement below passes it
        // coordinates relative to the owner.
        if (!window || !scrollBar || scrollBar->m_parent != owner)
            return false;
        window->m_scrollBars[bar] = control;
        scrollBar->m_isScrollBar = true;
    }
    placeWindowScrollBars(owner);
    return true;
}

HWND windowScrollBar(HWND owner, int bar)
{
    auto lock = lockWindows();
    auto* window = WindowTable::instance().find(owner);
    if (!window || (bar != 0 && bar != 1))
        return nullptr;
    auto control = window->m_scrollBars[bar];
    // The stored handle can outlive its control, so it is looked up again. A bar never set or
    // already destroyed comes back as nullptr.
    return WindowTable::instance().find(control) ? control : nullptr;
}

bool isWindowScrollBar(HWND hwnd)
{
    auto lock = lockWindows();
    auto* window = WindowTable::instance().find(hwnd);
    return window && window->m_isScrollBar;
}

// Works in two steps: the rectangles are worked out under the window lock, then applied with it
// released, so that no window call runs while this thread holds the mutex.
void placeWindowScrollBars(HWND owner)
{
    struct Placement {
        HWND m_bar;
        RECT m_rect;
        bool m_shown;
    };
    std::vector<Placement> placements;
    {
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(owner);
        if (!window)
            return;
        int clientWidth = window->clientWidth();
        int clientHeight = window->clientHeight();
        // The bars take what the client area leaves. For an inner size of 200 by 100 and bars 17
        // thick, the horizontal one gets {0, 83, 183, 100} and the vertical one {183, 0, 200, 83};
        // the 17 by 17 corner belongs to neither. With the style bit off the strip has no
        // thickness and the bar is hidden.
        if (auto bar = window->m_scrollBars[0]; WindowTable::instance().find(bar))
            placements.push_back({bar, {0, clientHeight, clientWidth, window->innerHeight()}, (window->m_style & WS_HSCROLL) != 0});
        if (auto bar = window->m_scrollBars[1]; WindowTable::instance().find(bar))
            placements.push_back({bar, {clientWidth, 0, window->innerWidth(), clientHeight}, (window->m_style & WS_VSCROLL) != 0});
    }
    for (const auto& p : placements) {
        MoveWindow(p.m_bar, p.m_rect.left, p.m_rect.top, p.m_rect.right - p.m_rect.left, p.m_rect.bottom - p.m_rect.top,
                   TRUE);
        ShowWindow(p.m_bar, p.m_shown ? SW_SHOWNA : SW_HIDE);
        // Above the client area's children, as a frame's bars are: a child reaching under a bar
        // would take the taps meant for it.
        SetWindowPos(p.m_bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

} // namespace win

namespace {

// Moves the pixels of `area` (client coordinates) by the offset within the window's surface.
void shiftPixels(HWND hwnd, const QRect& area, int dx, int dy)
{
    auto target = win::drawTarget(hwnd);
    // Without a surface there are no pixels to move; ScrollWindowEx still moves children and
    // invalidates.
    if (!target.m_surface)
        return;
    // Both regions are in client coordinates here; adding m_origin turns them into positions in
    // the shared surface image.
    auto visible = target.m_visible & QRegion(area);
    std::lock_guard lock(target.m_surface->mutex());
    auto& image = target.m_surface->image();
    // A separate copy, because source and destination overlap whenever the offset is smaller than
    // the area. Painting the image onto itself could read pixels already overwritten.
    auto source = image.copy(area.translated(target.m_origin));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The clip stays where the area was, so shifted pixels that would land outside it, or on parts
    // of the window not visible, are dropped.
    painter.setClipRegion(visible.translated(target.m_origin));
    painter.drawImage(area.topLeft() + target.m_origin + QPoint(dx, dy), source);
}

// Leaves out the window's own scroll bars, which are children too but must stay at the edge while
// the contents move. The list is complete before the first child is moved.
std::vector<HWND> scrolledChildren(HWND hwnd)
{
    std::vector<HWND> children;
    for (auto child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!win::isWindowScrollBar(child))
            children.push_back(child);
    }
    return children;
}

} // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip, HRGN, RECT* updateRect, UINT flags)
{
    RECT client;
    if (!GetClientRect(hwnd, &client))
        return 0;
    QRect area = rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
                      : QRect(0, 0, client.right, client.bottom);
    // Limited to the client area, so a caller's larger rectangle can't drag the pixels of the bars
    // along.
    area &= QRect(0, 0, client.right, client.bottom);
    if (clip)
        area &= QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    shiftPixels(hwnd, area, dx, dy);
    if (flags & SW_SCROLLCHILDREN) {
        for (auto child : scrolledChildren(hwnd)) {
            RECT box;
            // The rectangle comes in screen coordinates, while a child is positioned in its
            // parent's client area. A child at client (10, 50) scrolled by dy = -20 ends at (10,
            // 30).
            GetWindowRect(child, &box);
            POINT topLeft{box.left, box.top};
            ScreenToClient(hwnd, &topLeft);
            SetWindowPos(child, nullptr, topLeft.x + dx, topLeft.y + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // What the moved contents no longer cover. An area of 100 by 80 moved by dy = -10 leaves rows
    // 70 to 79; an offset as large as the area leaves all of it.
    auto uncovered = QRegion(area) - QRegion(area.translated(dx, dy));
    if (updateRect) {
        // QRect::right() is the last column inside, whereas a RECT's right edge lies one past it,
        // hence left plus width. The strip above becomes {0, 70, 100, 80}.
        auto box = uncovered.boundingRect();
        *updateRect = {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    }
    if (flags & SW_INVALIDATE)
        win::invalidate(hwnd, &uncovered, flags & SW_ERASE);
    // NULLREGION (1) or SIMPLEREGION (2), as GetRgnBox reports them.
    return uncovered.isEmpty() ? 1 : 2;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip)
{
    // Without a rectangle the whole client area scrolls and the children go with it; with one,
    // only pixels move and the children stay.
    UINT flags = SW_INVALIDATE | SW_ERASE | (rect ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, rect, clip, nullptr, nullptr, flags) != 0;
}

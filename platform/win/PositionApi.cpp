// Showing, moving, sizing and stacking windows; coordinates and hit testing.

#include "platform/win/WinApi.h"

#include "platform/win/GuiThread.h"
#include "platform/win/HostWindow.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowInternals.h"
#include "platform/win/WindowScrollBars.h"
#include "platform/win/WindowSurface.h"

#include <algorithm>
#include <vector>

namespace {

// Private WINDOWPOS flags of Windows, which DefWindowProc reads to decide on WM_MOVE and WM_SIZE.
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

// QRect takes a size where RECT holds far edges: {10, 10, 30, 20} becomes 20 by 10, and the point
// at x 30 is outside.
QRect rectOf(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Moves a window within its siblings, whose list runs from the top of the stack to the bottom. In
// [A, B, C], placing A after B first leaves [B, C] and then gives [B, A, C]. There is no separate
// topmost layer: HWND_TOPMOST and HWND_NOTOPMOST act like HWND_TOP.
void restack(WindowTable& table, WindowObject& window, HWND insertAfter)
{
    auto* siblings = table.siblingsOf(window);
    if (!siblings)
        return;
    std::erase(*siblings, window.m_handle);
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        siblings->insert(siblings->begin(), window.m_handle);
        return;
    }
    if (insertAfter == HWND_BOTTOM) {
        siblings->push_back(window.m_handle);
        return;
    }
    // The search runs on the list without the window itself, so an insertAfter that is no sibling,
    // or is the window's own handle, is not found and puts it at the bottom.
    auto it = std::find(siblings->begin(), siblings->end(), insertAfter);
    siblings->insert(it == siblings->end() ? siblings->end() : it + 1, window.m_handle);
}

// Carries the outcome of applyPosition out of the locked section, so that the messages can be sent
// unlocked. The position is filled in only when m_valid is true.
struct PositionChange {
    bool m_valid = false;
    bool m_topLevel = false;
    WINDOWPOS m_pos;
};

// Applies a WINDOWPOS (table locked) and works out what must be repainted.
PositionChange applyPosition(WINDOWPOS pos, std::vector<DWORD>& threads)
{
    auto& table = WindowTable::instance();
    PositionChange change;
    auto* window = win::findWindow(pos.hwnd);
    if (!window)
        return change;
    change.m_valid = true;
    change.m_topLevel = !window->isChild();
    auto oldRect = window->m_rect;
    // Hidden top-level windows still keep their surface up to date (for captures), so what
    // counts for a child is being shown within its top-level window.
    auto shown = [&] { return window->isChild() ? win::isShownBelowRoot(*window) : win::isVisible(*window); };
    // Taken before the style changes and compared with the state afterwards, to tell a window that
    // appears or disappears from one that merely moves.
    bool wasVisible = shown();
    RECT newRect = oldRect;
    if (!(pos.flags & SWP_NOMOVE)) {
        newRect.left = pos.x;
        newRect.top = pos.y;
    }
    // Without a new size the old width and height follow the moved corner: {10, 10, 110, 60} moved
    // to x 30 gets its right edge at 130. Negative sizes are raised to zero, so the rectangle is
    // never inverted.
    newRect.right = newRect.left + ((pos.flags & SWP_NOSIZE) ? oldRect.right - oldRect.left : std::max(pos.cx, 0));
    newRect.bottom = newRect.top + ((pos.flags & SWP_NOSIZE) ? oldRect.bottom - oldRect.top : std::max(pos.cy, 0));
    // Change is judged by the values, not the flags, so a request for the place and size the
    // window already has counts as neither moved nor sized.
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                 (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    window->m_rect = newRect;
    if (!(pos.flags & SWP_NOZORDER))
        restack(table, *window, pos.hwndInsertAfter);
    if (pos.flags & SWP_SHOWWINDOW)
        window->m_style |= WS_VISIBLE;
    // Hiding is applied after showing, so it wins if both flags are set.
    if (pos.flags & SWP_HIDEWINDOW)
        window->m_style &= ~WS_VISIBLE;
    bool isVisible = shown();

    // A window without a surface needs nothing here, since the surface is made with the size of
    // that moment when it is first needed.
    if (window->m_surface && sized)
        window->m_surface->resize(QSize(window->width(), window->height()));
    bool redraw = !(pos.flags & SWP_NOREDRAW);
    // The surface keeps what was drawn, so a child that moves must be drawn again where it
    // goes, and its parent where it was.
    if (redraw && window->isChild() && wasVisible && (moved || sized || !isVisible)) {
        if (auto* parent = table.find(window->m_parent)) {
            QRegion old(rectOf(oldRect));
            win::invalidateLocked(*parent, &old, true, true, threads);
        }
    }
    // A top-level window that only moves takes its surface along and needs no repaint. A child
    // shares its root's surface, so moving it means drawing it again at the new place.
    if (isVisible && (sized || !wasVisible || (moved && window->isChild()))) {
        win::invalidateLocked(*window, nullptr, true, true, threads);
        win::invalidateFrameLocked(*window, threads);
    }

    // The outgoing position always holds the full resulting rectangle, also for the parts the
    // caller's flags left alone, so a receiver can read it without looking the window up.
    pos.x = newRect.left;
    pos.y = newRect.top;
    pos.cx = newRect.right - newRect.left;
    pos.cy = newRect.bottom - newRect.top;
    // The flags that report no change are added even when the caller asked for a move, which lets
    // the default handling leave out WM_MOVE or WM_SIZE for a move to the same place.
    if (!moved)
        pos.flags |= SWP_NOMOVE | SWP_NOCLIENTMOVE;
    if (!sized)
        pos.flags |= SWP_NOSIZE | SWP_NOCLIENTSIZE;
    change.m_pos = pos;
    return change;
}

// The common path of moving, sizing, showing and stacking. The window first gets
// WM_WINDOWPOSCHANGING with the local copy, which its handler may edit; the result is applied
// under the lock, and everything that can call back follows after it is released. False means the
// window was not found when the change was applied, for instance because that handler destroyed
// it.
bool setWindowPosition(WINDOWPOS pos, bool fromHost)
{
    if (!(pos.flags & SWP_NOSENDCHANGING))
        SendMessageW(pos.hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    std::vector<DWORD> threads;
    PositionChange change;
    {
        auto lock = lockWindows();
        change = applyPosition(pos, threads);
    }
    if (!change.m_valid)
        return false;
    win::wakeThreads(threads);
    // A change that came from the host window is not sent back to it.
    if (change.m_topLevel && !fromHost)
        win::syncHost(pos.hwnd);
    // This looks at the requested flags, not at whether the size really changed, so the scroll
    // bars are placed again even for an equal size.
    if (!(pos.flags & SWP_NOSIZE))
        win::placeWindowScrollBars(pos.hwnd);
    SendMessageW(pos.hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&change.m_pos));
    // Activation comes last, when the window is already shown and has been told of its new
    // position.
    if ((pos.flags & SWP_SHOWWINDOW) && !(pos.flags & SWP_NOACTIVATE) && change.m_topLevel)
        SetActiveWindow(pos.hwnd);
    return true;
}

// A copy of what the hit test needs, so that windows can be asked by message after the table is
// unlocked.
struct HitCandidate {
    HWND m_handle;
    QRect m_rect;
    DWORD m_thread;
};

// The visible, enabled children of a window under a client point, the top of the stack first.
std::vector<HitCandidate> childrenUnder(HWND parent, POINT point)
{
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    std::vector<HitCandidate> found;
    auto* window = table.find(parent);
    if (!window)
        return found;
    for (auto child : window->m_children) {
        auto* candidate = table.find(child);
        // Disabled and transparent children are left out along with everything inside them, so the
        // point passes to a sibling beneath or to the parent.
        if (!(candidate->m_style & WS_VISIBLE) || (candidate->m_style & WS_DISABLED) ||
            (candidate->m_exStyle & WS_EX_TRANSPARENT))
            continue;
        if (rectOf(candidate->m_rect).contains(point.x, point.y))
            found.push_back({child, rectOf(candidate->m_rect), candidate->m_thread});
    }
    return found;
}

// As on Windows, only the calling thread's windows are asked (WM_NCHITTEST); another thread's
// window takes the point.
bool passesPointOn(const HitCandidate& window, POINT screen)
{
    if (window.m_thread != GetCurrentThreadId())
        return false;
    return SendMessageW(window.m_handle, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT;
}

// The deepest window under the point among the children of `parent`, or null when every one
// there is transparent (a group box, a static) and the point falls through to the parent.
HWND deepestUnder(HWND parent, POINT client, POINT screen)
{
    for (const auto& child : childrenUnder(parent, client)) {
        // Each level makes the point relative to the child: client point (50, 40) over a child at
        // (20, 10) becomes (30, 30). The screen point goes down unchanged, because WM_NCHITTEST
        // carries screen coordinates.
        POINT inner{client.x - child.m_rect.left(), client.y - child.m_rect.top()};
        // Descendants are tried before the child itself is asked, so a control inside a
        // transparent group box is still found. Only if both decline does the search go on to the
        // next sibling down the stack.
        if (auto deeper = deepestUnder(child.m_handle, inner, screen))
            return deeper;
        if (!passesPointOn(child, screen))
            return child.m_handle;
    }
    return nullptr;
}

} // namespace

namespace win {

// Gives the screen position of the client area's corner by adding up positions to the root, then
// the root's frame. A child at (10, 20) in a window at (100, 100) with a frame of 4 on the left
// and 30 at the top starts at (114, 150). The table must be locked; a missing parent ends the sum
// early.
POINT screenOrigin(const WindowObject& window)
{
    auto& table = WindowTable::instance();
    POINT origin{window.m_rect.left, window.m_rect.top};
    const auto* current = &window;
    while (current->isChild()) {
        current = table.find(current->m_parent);
        if (!current)
            return origin;
        origin.x += current->m_rect.left;
        origin.y += current->m_rect.top;
    }
    // A top-level window's client area lies inside its frame.
    return {origin.x + current->m_frame.left, origin.y + current->m_frame.top};
}

// For a top-level window the frame that screenOrigin added is taken off again, so the result
// begins at the corner of m_rect. The table must be locked.
RECT screenRect(const WindowObject& window)
{
    POINT origin = screenOrigin(window);
    origin.x -= window.m_frame.left;
    origin.y -= window.m_frame.top;
    return {origin.x, origin.y, origin.x + window.width(), origin.y + window.height()};
}

// Needs WS_VISIBLE on the window and on every ancestor up to and including the top-level one,
// which isShownBelowRoot leaves out. The table must be locked.
bool isVisible(const WindowObject& window)
{
    auto& table = WindowTable::instance();
    const auto* current = &window;
    while (current) {
        if (!(current->m_style & WS_VISIBLE))
            return false;
        if (!current->isChild())
            return true;
        current = table.find(current->m_parent);
    }
    return true;
}

// Finds the window that takes a point measured from the top-level window's outer corner, frame
// included. Null comes back only for an unknown or disabled top-level window; otherwise the
// top-level window is the fallback. The lock covers just the first step, since the search below it
// sends messages.
HWND hitTest(HWND topLevel, POINT windowPoint)
{
    POINT client;
    QRect inner;
    {
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(topLevel);
        if (!window || (window->m_style & WS_DISABLED))
            return nullptr;
        client = {windowPoint.x - window->m_frame.left, windowPoint.y - window->m_frame.top};
        inner = QRect(0, 0, window->innerWidth(), window->innerHeight());
    }
    // On the frame: the window itself, in its non-client area.
    if (!inner.contains(client.x, client.y))
        return topLevel;
    POINT screen = client;
    ClientToScreen(topLevel, &screen);
    auto deepest = deepestUnder(topLevel, client, screen);
    return deepest ? deepest : topLevel;
}

// Takes a geometry from the host window into the table through the usual position messages. One
// that equals the stored rectangle ends here, so a geometry that syncHost itself has set does not
// start another round.
void hostGeometryChanged(HWND hwnd, const QRect& geometry)
{
    {
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(hwnd);
        if (!window || rectOf(window->m_rect) == geometry)
            return;
    }
    WINDOWPOS pos;
    pos.hwnd = hwnd;
    pos.x = geometry.x();
    pos.y = geometry.y();
    pos.cx = geometry.width();
    pos.cy = geometry.height();
    // Stacking order and activation stay as they are; just the place and size are taken over.
    pos.flags = SWP_NOZORDER | SWP_NOACTIVATE;
    setWindowPosition(pos, true);
}

// Brings the Qt window in line with the table's entry: it is created at the first showing, then
// given the geometry and the visibility. Work is done only on the main thread and for that
// thread's own windows; children and message-only windows are left without a host here.
void syncHost(HWND hwnd)
{
    if (!GuiThread::isMainThread())
        return;
    std::shared_ptr<WindowSurface> surface;
    HostWindow* host = nullptr;
    bool visible = false;
    QRect geometry;
    {
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(hwnd);
        if (!window || window->isChild() || window->m_messageOnly || window->m_thread != GetCurrentThreadId())
            return;
        visible = window->m_style & WS_VISIBLE;
        geometry = rectOf(window->m_rect);
        // A window that has never been shown gets no host, so creating and placing hidden windows
        // needs no Qt application.
        if (!window->m_host && !visible)
            return;
        if (!window->m_host) {
            // The application is set up with the table unlocked. The window may be gone by the
            // time the lock is held again, so the old pointer is dropped and the handle is looked
            // up anew.
            lock.unlock();
            if (!GuiThread::ensureApplication())
                return;
            lock.lock();
            window = WindowTable::instance().find(hwnd);
            if (!window)
                return;
            // Drawing may have created the surface before the first showing; it is then kept, with
            // what was drawn on it.
            if (!window->m_surface)
                window->m_surface = std::make_shared<WindowSurface>(geometry.size());
            window->m_host = std::make_unique<HostWindow>(hwnd, window->m_surface);
            if (window->m_exStyle & WS_EX_NOACTIVATE)
                window->m_host->setFlag(Qt::WindowDoesNotAcceptFocus);
            // A pop-up's frame is this layer's (or it has none): a window manager adds none.
            if (window->m_style & WS_POPUP)
                window->m_host->setFlag(Qt::FramelessWindowHint);
            // A transparent pop-up (a balloon tip) lets the pointer through to what lies under it.
            if (window->m_exStyle & WS_EX_TRANSPARENT)
                window->m_host->setFlag(Qt::WindowTransparentForInput);
            window->m_surface->setHost(window->m_host.get());
            window->m_host->setTitle(QString::fromUtf16(window->m_text.data(),
                                                        static_cast<qsizetype>(window->m_text.size())));
        }
        host = window->m_host.get();
        surface = window->m_surface;
    }
    // Qt may call back into the window layer from here, so the table is unlocked.
    if (host->geometry() != geometry)
        host->setGeometry(geometry);
    // Showing comes after the geometry, so the window appears at its proper place at once.
    if (visible && !host->isVisible()) {
        host->show();
        applyCursor();
    }
    if (!visible && host->isVisible())
        host->hide();
}

// Collects the surfaces of hosted windows under the lock and presents them after it. The shared
// pointers keep each surface alive even if its window is destroyed in between.
void presentPendingSurfaces()
{
    std::vector<std::shared_ptr<WindowSurface>> surfaces;
    {
        auto lock = lockWindows();
        for (auto hwnd : WindowTable::instance().topLevels()) {
            auto* window = WindowTable::instance().find(hwnd);
            if (window->m_surface && window->m_host)
                surfaces.push_back(window->m_surface);
        }
    }
    for (auto& surface : surfaces)
        surface->presentPending();
}

} // namespace win

// Returns whether the window was visible before, not whether the call succeeded. A window already
// in the wanted state is left alone, unless it is to be maximized or brought back from that, and
// WM_SHOWWINDOW is sent only when the visibility really changes.
BOOL ShowWindow(HWND hwnd, int command)
{
    bool wasVisible = false;
    bool topLevel = false;
    bool wasMaximized = false;
    {
        auto lock = lockWindows();
        auto* window = win::findWindow(hwnd);
        if (!window)
            return FALSE;
        wasVisible = window->m_style & WS_VISIBLE;
        topLevel = !window->isChild();
        wasMaximized = window->m_maximized;
    }
    bool show = command != SW_HIDE;
    bool maximize = (command == SW_SHOWMAXIMIZED) && topLevel;
    // SW_RESTORE and SW_SHOWNORMAL change the size only of a window marked as maximized; for
    // others they simply show it.
    bool restore = (command == SW_RESTORE || command == SW_SHOWNORMAL) && wasMaximized;
    if (show == wasVisible && !maximize && !restore)
        return wasVisible ? TRUE : FALSE;
    if (show != wasVisible)
        SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);

    UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
    flags |= show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    // Only a top-level window can be activated by being shown, and the commands that ask for no
    // activation, or for minimizing, are excepted.
    bool activate = show && topLevel && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
    if (!activate)
        flags |= SWP_NOACTIVATE;
    // Minimizing is not modelled: a minimized window stays shown as it was.
    WINDOWPOS pos;
    pos.hwnd = hwnd;
    pos.flags = flags;
    if (maximize || restore) {
        auto screen = GuiThread::screenSize();
        {
            // The mark is set before the position messages go out, so a handler that calls
            // GetWindowPlacement meanwhile sees the new state.
            auto lock = lockWindows();
            if (auto* window = WindowTable::instance().find(hwnd))
                window->m_maximized = maximize;
        }
        // With these flags cleared the size below takes effect. On a screen of 1920 by 1080,
        // maximizing gives the full size and restoring gives 1440 by 810; the size before
        // maximizing is not remembered.
        pos.flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
        pos.cx = maximize ? screen.width() : screen.width() * 3 / 4;
        pos.cy = maximize ? screen.height() : screen.height() * 3 / 4;
    }
    setWindowPosition(pos, false);
    // A hidden window must not stay the active one.
    if (!show && GetActiveWindow() == hwnd)
        SetActiveWindow(nullptr);
    return wasVisible ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    WINDOWPOS pos;
    pos.hwnd = hwnd;
    pos.hwndInsertAfter = insertAfter;
    pos.x = x;
    pos.y = y;
    pos.cx = width;
    pos.cy = height;
    pos.flags = flags;
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return setWindowPosition(pos, false) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Changes the stacking order alone: without SWP_SHOWWINDOW in the flags, setWindowPosition does
// not activate the window.
BOOL BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    if (!rect)
        return FALSE;
    // The desktop is answered from the screen metrics, before any lookup in the table.
    if (hwnd == GetDesktopWindow()) {
        *rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    auto lock = lockWindows();
    auto* window = win::findWindow(hwnd);
    if (!window)
        return FALSE;
    *rect = win::screenRect(*window);
    return TRUE;
}

// The client area is the window less its frame (a pop-up's, which this layer draws; the desktop
// frames overlapped windows outside their rectangle) and its scroll bars.
BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    if (!rect)
        return FALSE;
    if (hwnd == GetDesktopWindow())
        return GetWindowRect(hwnd, rect);
    auto lock = lockWindows();
    auto* window = win::findWindow(hwnd);
    if (!window)
        return FALSE;
    *rect = {0, 0, window->clientWidth(), window->clientHeight()};
    return TRUE;
}

// Grows a client rectangle by the frame that the styles call for. With insets of 4 at the sides
// and bottom and 30 at the top, {0, 0, 200, 100} becomes {-4, -30, 204, 104}.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    auto frame = win::frameInsets(style, exStyle);
    *rect = {rect->left - frame.left, rect->top - frame.top, rect->right + frame.right, rect->bottom + frame.bottom};
    return TRUE;
}

namespace {

// Gives the client origin on the screen, with a null handle and the desktop standing for the
// screen itself at (0, 0). It takes the table lock on its own and returns false for an unknown
// window, in which case the callers leave their points untouched.
bool originOf(HWND hwnd, POINT& origin)
{
    if (!hwnd || hwnd == GetDesktopWindow()) {
        origin = {0, 0};
        return true;
    }
    auto lock = lockWindows();
    auto* window = win::findWindow(hwnd);
    if (!window)
        return false;
    origin = win::screenOrigin(*window);
    return true;
}

} // namespace

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    POINT origin;
    if (!point || !originOf(hwnd, origin))
        return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    POINT origin;
    if (!point || !originOf(hwnd, origin))
        return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// Shifts points from one window's client coordinates to another's by the difference of their
// origins. From (100, 50) to (30, 70) the shift is 70 and -20, so the point (5, 5) becomes (75,
// -15). The result packs the horizontal shift in the low word and the vertical one in the high
// word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT fromOrigin;
    POINT toOrigin;
    if (!originOf(from, fromOrigin) || !originOf(to, toOrigin))
        return 0;
    auto dx = fromOrigin.x - toOrigin.x;
    auto dy = fromOrigin.y - toOrigin.y;
    // With null points nothing is moved, and the caller still gets the shift.
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Zero is also the result for two windows with the same origin, so clearing the last error
    // marks the call as successful.
    SetLastError(0);
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

namespace {

// The deepest window under the point in the visible top-level window in front there, among those
// the filter takes.
template <typename Filter>
HWND windowAt(POINT screenPoint, Filter takes)
{
    HWND top = nullptr;
    POINT inWindow;
    {
        auto lock = lockWindows();
        auto& table = WindowTable::instance();
        for (auto hwnd : table.topLevels()) {
            auto* window = table.find(hwnd);
            if ((window->m_style & WS_VISIBLE) && !(window->m_exStyle & WS_EX_TRANSPARENT) && takes(*window) &&
                rectOf(window->m_rect).contains(screenPoint.x, screenPoint.y)) {
                top = hwnd;
                // hitTest expects the point measured from the window's outer corner: screen point
                // (150, 140) over a window at (100, 100) becomes (50, 40).
                inWindow = {screenPoint.x - window->m_rect.left, screenPoint.y - window->m_rect.top};
                break;
            }
        }
    }
    // The hit test runs with the table unlocked. If the window in front is disabled the answer is
    // null, and nothing behind it is tried.
    return top ? win::hitTest(top, inWindow) : nullptr;
}

} // namespace

namespace win {

// Takes only windows that have a host, so one that is marked visible but has no Qt window cannot
// hide another behind it.
HWND shownWindowAt(POINT screen)
{
    return windowAt(screen, [](const WindowObject& window) { return window.m_host != nullptr; });
}

} // namespace win

HWND WindowFromPoint(POINT screenPoint)
{
    return windowAt(screenPoint, [](const WindowObject&) { return true; });
}

// Looks at direct children by rectangle alone and sends no messages, so hidden, disabled and
// transparent ones count too. A point over no child gives the parent, and one outside the area of
// client and scroll bars gives null.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint)
{
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    auto* window = win::findWindow(parent);
    if (!window || !QRect(0, 0, window->innerWidth(), window->innerHeight()).contains(clientPoint.x, clientPoint.y))
        return nullptr;
    for (auto child : window->m_children) {
        if (rectOf(table.find(child)->m_rect).contains(clientPoint.x, clientPoint.y))
            return child;
    }
    return parent;
}

// The pointer stays owned by the window's table entry, so it must not be deleted or kept beyond
// the window's life. Null is returned off the GUI thread and for a window without a host.
QWindow* qtWindowOf(HWND hwnd)
{
    if (!GuiThread::isCurrent())
        return nullptr;
    auto lock = lockWindows();
    auto* window = WindowTable::instance().find(hwnd);
    return window ? window->m_host.get() : nullptr;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    if (!placement) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The screen size is fetched before the table is locked, so GuiThread is not called with the
    // lock held.
    auto screen = GuiThread::screenSize();
    auto lock = lockWindows();
    auto* window = win::findWindow(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    placement->showCmd = window->m_maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    // A restore puts a maximized window at the screen's corner, three quarters of its size.
    placement->rcNormalPosition =
        window->m_maximized ? RECT{0, 0, screen.width() * 3 / 4, screen.height() * 3 / 4} : window->m_rect;
    return TRUE;
}

// Update regions, WM_PAINT, and the window side of drawing.

#include "platform/win/WinApi.h"

#include "platform/win/Capture.h"
#include "platform/win/WindowDrawing.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowInternals.h"
#include "platform/win/WindowSurface.h"
#include "platform/win/MessageQueue.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <atomic>

namespace {

// Keeps for each window the region still to be painted and turns it into paint messages and
// drawing targets. Invalidation adds to m_update under the table lock and collects the threads
// concerned, which are woken only after the lock is released. From there a paint comes about in
// two ways: windowNeedingPaint names the next window due for a thread, or paintTree sends the
// messages at once for UpdateWindow, RedrawWindow and captures. takeUpdateRegion then empties the
// region as the paint begins. All windows of one tree draw into the surface of their top-level
// window, each at its own offset and within its visible region.
std::atomic<win::DrawingHandler> g_drawingHandler{nullptr};
// Turns an HRGN into a QRegion for RedrawWindow. While it is null, or when it returns false,
// RedrawWindow treats the call as one for the whole client area.
std::atomic<win::RegionReader> g_regionReader{nullptr};

QRect clientRectOf(const WindowObject& window)
{
    return QRect(0, 0, window.clientWidth(), window.clientHeight());
}

// The client area and the scroll bars beside it, in client coordinates.
QRect innerRectOf(const WindowObject& window)
{
    return QRect(0, 0, window.innerWidth(), window.innerHeight());
}

// For a child this is in the parent's client coordinates, the same system that the parent's update
// and visible regions use.
QRect rectInParent(const WindowObject& window)
{
    return QRect(window.m_rect.left, window.m_rect.top, window.width(), window.height());
}

} // namespace

namespace win {

// Tests WS_VISIBLE on each child level but not on the top-level window, so a control in a hidden
// main window still counts as shown. A top-level window gives true, and so does a chain that
// breaks off at a parent no longer in the table.
bool isShownBelowRoot(const WindowObject& window)
{
    auto& table = WindowTable::instance();
    const auto* current = &window;
    while (current && current->isChild()) {
        if (!(current->m_style & WS_VISIBLE))
            return false;
        current = table.find(current->m_parent);
    }
    return true;
}

} // namespace win

namespace {

using win::isShownBelowRoot;

// Works out, in the window's own client coordinates, what no other window of the tree covers. It
// starts from the client area, takes out visible children if the style asks for it, then climbs to
// the root, clipping to each ancestor and removing siblings in front. The table must be locked.
QRegion visibleRegionLocked(const WindowObject& window)
{
    auto& table = WindowTable::instance();
    if (!isShownBelowRoot(window))
        return {};
    QRegion region(clientRectOf(window));
    if (window.m_style & WS_CLIPCHILDREN) {
        for (auto child : window.m_children) {
            auto* c = table.find(child);
            if (c->m_style & WS_VISIBLE)
                region -= rectInParent(*c);
        }
    }
    QPoint offset;
    const auto* current = &window;
    while (current->isChild()) {
        const auto* parent = table.find(current->m_parent);
        if (!parent)
            break;
        // The offset turns the parent's coordinates into the starting window's. A child at (10,
        // 20) gives (-10, -20), so the parent's client area begins 10 to the left of and 20 above
        // the child's origin; each further level adds its own shift.
        offset -= QPoint(current->m_rect.left, current->m_rect.top);
        // A window's scroll bars lie beside its client area.
        region &= (current->m_isScrollBar ? innerRectOf(*parent) : clientRectOf(*parent)).translated(offset);
        if (current->m_style & WS_CLIPSIBLINGS) {
            for (auto sibling : parent->m_children) {
                // Siblings are listed from the top of the stack down, so the ones before this
                // window lie over it. Those after it are beneath and take nothing away.
                if (sibling == current->m_handle)
                    break;
                auto* s = table.find(sibling);
                if (s->m_style & WS_VISIBLE)
                    region -= rectInParent(*s).translated(offset);
            }
        }
        current = parent;
    }
    return region;
}

// The client origin in the surface of the top-level window, whose frame comes first.
QPoint surfaceOrigin(const WindowObject& window)
{
    auto& table = WindowTable::instance();
    QPoint origin;
    const auto* current = &window;
    while (current->isChild()) {
        origin += QPoint(current->m_rect.left, current->m_rect.top);
        current = table.find(current->m_parent);
        if (!current)
            return origin;
    }
    // A child at (10, 20) in a window whose frame is 4 wide on the left and 30 high at the top
    // draws from (14, 50) in the surface.
    return origin + QPoint(current->m_frame.left, current->m_frame.top);
}

// Right and bottom are exclusive: {10, 10, 30, 20} becomes a region 20 wide and 10 high. A
// rectangle without width or height gives an empty region, which invalidates nothing, unlike a
// null area, which stands for the whole client area.
void regionFromRect(const RECT* rect, QRegion& region)
{
    region = QRegion(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
}

// Parents are painted before their children, as Windows walks the tree from the top: a parent
// without WS_CLIPCHILDREN painted last would cover its children. Handles do not give that order,
// since a window may be given to a parent made after it (table locked).
HWND topmostNeedingPaint(WindowObject& window, HWND filter)
{
    auto& table = WindowTable::instance();
    HWND chosen = window.m_handle;
    // Every qualifying ancestor replaces the earlier choice, so the highest one wins. The climb
    // ends at the filter window, which keeps the answer inside the subtree the caller asked about.
    for (auto* current = &window; current->isChild() && current->m_handle != filter;) {
        current = table.find(current->m_parent);
        if (!current)
            break;
        // Ancestors of another thread are passed over, because the caller is looking for work for
        // this window's thread.
        if (!current->m_update.isEmpty() && current->m_thread == window.m_thread)
            chosen = current->m_handle;
    }
    return chosen;
}


// Sends WM_PAINT to the windows of the tree that need it, parents first. With `always`, the
// top of the tree is painted even when hidden (for captures).
void paintTree(HWND hwnd, bool always)
{
    // The windows are gathered under the lock and messaged after it is released, so no window
    // procedure runs while this function holds the table.
    std::vector<HWND> due;
    {
        auto lock = lockWindows();
        auto& table = WindowTable::instance();
        // An ancestor still to be painted goes first, or it would paint over what is painted now.
        if (auto* start = table.find(hwnd); start && !always)
            hwnd = topmostNeedingPaint(*start, nullptr);
        std::vector<HWND> pending{hwnd};
        while (!pending.empty()) {
            auto current = pending.back();
            pending.pop_back();
            auto* window = table.find(current);
            if (!window)
                continue;
            bool shown = always ? isShownBelowRoot(*window) : win::isVisible(*window);
            // A hidden window ends the descent, since its children are hidden with it.
            if (!shown)
                continue;
            if (!window->m_update.isEmpty() || window->m_frameDirty)
                due.push_back(current);
            // The children are pushed in reverse, so the one at the top of the stack comes off
            // first. Each window enters the list before its descendants.
            for (auto it = window->m_children.rbegin(); it != window->m_children.rend(); ++it)
                pending.push_back(*it);
        }
    }
    for (auto window : due) {
        if (win::takeFramePaint(window))
            SendMessageW(window, WM_NCPAINT, 1, 0);
        // The region is read again here because the handlers run so far may have painted or
        // validated this window already.
        if (!win::updateRegion(window).isEmpty())
            SendMessageW(window, WM_PAINT, 0, 0);
    }
}

} // namespace

namespace win {

// Marks an area, given in the window's client coordinates, and passes it down to the visible
// children below. A null area means the whole client area. The table must be locked, and the
// caller hands the collected threads, which may hold duplicates, to wakeThreads once it is
// unlocked.
void invalidateLocked(WindowObject& window, const QRegion* area, bool erase, bool allChildren,
                      std::vector<DWORD>& threads)
{
    auto region = area ? (*area & clientRectOf(window)) : QRegion(clientRectOf(window));
    // Nothing left after clipping ends this branch, so a child outside the area is not marked and
    // its thread is not woken for it.
    if (region.isEmpty())
        return;
    window.m_update += region;
    // A request to erase stays in force until a paint takes it or the region becomes empty through
    // validation; a later call without erase does not cancel it.
    window.m_erase = window.m_erase || erase;
    threads.push_back(window.m_thread);
    if (!allChildren && (window.m_style & WS_CLIPCHILDREN))
        return;
    auto& table = WindowTable::instance();
    for (auto child : window.m_children) {
        auto* c = table.find(child);
        if (!(c->m_style & WS_VISIBLE))
            continue;
        // An area from x 30 to 50 in the parent becomes 10 to 30 in a child whose left edge is at
        // 20. The recursive call clips it to the child's client area.
        auto childArea = region.translated(-c->m_rect.left, -c->m_rect.top);
        // This window's paint covers the whole tree below it: a descendant that clips its own
        // children is repainted, and so are they.
        invalidateLocked(*c, &childArea, erase, true, threads);
    }
}


// Duplicates are removed first, so each thread is woken once however many of its windows were
// marked. A thread without a queue is passed over.
void wakeThreads(const std::vector<DWORD>& threads)
{
    auto unique = threads;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    for (auto thread : unique) {
        if (auto queue = MessageQueue::ofThread(thread))
            queue->wake();
    }
}

// Finds a window of the thread that is visible up to its root and has an update region or an
// unpainted frame, then gives way to an ancestor that must paint before it. A filter limits the
// search to that window and its descendants; null means nothing is due.
HWND windowNeedingPaint(DWORD thread, HWND filter)
{
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    for (auto hwnd : table.all()) {
        auto* window = table.find(hwnd);
        if (window->m_thread != thread || (window->m_update.isEmpty() && !window->m_frameDirty) || !isVisible(*window))
            continue;
        if (filter && filter != hwnd) {
            auto* ancestor = window;
            while (ancestor && ancestor->isChild() && ancestor->m_parent != filter)
                ancestor = table.find(ancestor->m_parent);
            // The climb stops at a child only when its parent is the filter. Reaching a top-level
            // window or a missing parent means the window lies outside the filter's subtree.
            if (!ancestor || !ancestor->isChild())
                continue;
        }
        return topmostNeedingPaint(*window, filter);
    }
    return nullptr;
}

// Gives the surface, origin and clip for drawing in a window. The surface is created on first use,
// so a window can be drawn before it is ever shown. An unknown handle yields a target without a
// surface.
DrawTarget drawTarget(HWND hwnd, bool wholeWindow)
{
    auto lock = lockWindows();
    DrawTarget target;
    auto* window = WindowTable::instance().find(hwnd);
    if (!window)
        return target;
    auto* root = rootOf(*window);
    if (!root->m_surface)
        root->m_surface = std::make_shared<WindowSurface>(QSize(root->width(), root->height()));
    target.m_surface = root->m_surface;
    // For the whole window the origin keeps its default and the region takes in the frame;
    // children and siblings are not cut out.
    if (wholeWindow && window->hasFrame()) {
        target.m_visible = QRegion(0, 0, window->width(), window->height());
        return target;
    }
    target.m_origin = surfaceOrigin(*window);
    target.m_visible = visibleRegionLocked(*window);
    return target;
}

// Hands over the region and the erase flag and clears both in one locked step, so whatever is
// invalidated during the paint collects for the next one.
QRegion takeUpdateRegion(HWND hwnd, bool& erase)
{
    std::vector<DWORD> threads;
    QRegion region;
    {
        auto lock = lockWindows();
        erase = false;
        auto* window = WindowTable::instance().find(hwnd);
        if (!window)
            return {};
        erase = window->m_erase;
        window->m_erase = false;
        region = std::exchange(window->m_update, QRegion());
        // A window that does not clip its children paints over them: they draw again after it,
        // also one that drew out of turn (an update now) while this paint was still due.
        if (!(window->m_style & WS_CLIPCHILDREN)) {
            auto& table = WindowTable::instance();
            for (auto child : window->m_children) {
                auto* c = table.find(child);
                if (!(c->m_style & WS_VISIBLE))
                    continue;
                auto childArea = region.translated(-c->m_rect.left, -c->m_rect.top);
                invalidateLocked(*c, &childArea, erase, true, threads);
            }
        }
    }
    wakeThreads(threads);
    return region;
}

QRegion updateRegion(HWND hwnd)
{
    auto lock = lockWindows();
    auto* window = WindowTable::instance().find(hwnd);
    return window ? window->m_update : QRegion();
}

void invalidate(HWND hwnd, const QRegion* area, bool erase)
{
    std::vector<DWORD> threads;
    {
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(hwnd);
        if (!window)
            return;
        invalidateLocked(*window, area, erase, false, threads);
    }
    wakeThreads(threads);
}

// Affects this window alone; its children keep their own regions. The erase flag goes only when
// nothing is left to paint, so validating a part does not lose a pending erase.
void validate(HWND hwnd, const QRegion* area)
{
    auto lock = lockWindows();
    auto* window = WindowTable::instance().find(hwnd);
    if (!window)
        return;
    if (area)
        window->m_update -= *area;
    else
        window->m_update = QRegion();
    if (window->m_update.isEmpty())
        window->m_erase = false;
}

void setDrawingHandler(DrawingHandler handler)
{
    g_drawingHandler.store(handler);
}

bool handleDrawingMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    auto handler = g_drawingHandler.load();
    return handler && handler(hwnd, message, wParam, lParam, result);
}

void setRegionReader(RegionReader reader)
{
    g_regionReader.store(reader);
}

} // namespace win

// A null window means every top-level window, with the rectangle read in each one's own client
// coordinates. The list is copied first because each nested call locks the table itself.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        std::vector<HWND> all;
        {
            auto lock = lockWindows();
            all = WindowTable::instance().topLevels();
        }
        for (auto top : all)
            InvalidateRect(top, rect, erase);
        return TRUE;
    }
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    QRegion area;
    if (rect)
        regionFromRect(rect, area);
    win::invalidate(hwnd, rect ? &area : nullptr, erase);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!IsWindow(hwnd))
        return FALSE;
    QRegion area;
    if (rect)
        regionFromRect(rect, area);
    win::validate(hwnd, rect ? &area : nullptr);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    auto box = win::updateRegion(hwnd).boundingRect();
    // The far edges are built from the size because QRect's right() and bottom() name the last
    // pixel inside, one less than a RECT holds.
    if (rect)
        *rect = {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    return box.isEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    paintTree(hwnd, false);
    return TRUE;
}

// The flags are worked through in a fixed order: invalidate, validate, then paint at once, so a
// single call can mark an area and have it painted before it returns. A region takes precedence
// over a rectangle.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    if (!IsWindow(hwnd))
        return FALSE;
    QRegion area;
    bool hasArea = false;
    if (region) {
        auto reader = g_regionReader.load();
        hasArea = reader && reader(region, area);
    } else if (rect) {
        regionFromRect(rect, area);
        hasArea = true;
    }
    if (flags & RDW_INVALIDATE) {
        std::vector<DWORD> threads;
        {
            auto lock = lockWindows();
            if (auto* window = WindowTable::instance().find(hwnd)) {
                bool allChildren = (flags & RDW_ALLCHILDREN) != 0;
                // RDW_NOCHILDREN is tested first and so wins over RDW_ALLCHILDREN: only this
                // window is marked, whatever its clipping style.
                if (flags & RDW_NOCHILDREN) {
                    auto own = hasArea ? area : QRegion(clientRectOf(*window));
                    window->m_update += own & clientRectOf(*window);
                    window->m_erase = window->m_erase || (flags & RDW_ERASE);
                    threads.push_back(window->m_thread);
                } else {
                    win::invalidateLocked(*window, hasArea ? &area : nullptr, flags & RDW_ERASE, allChildren,
                                          threads);
                }
            }
        }
        win::wakeThreads(threads);
    }
    if (flags & RDW_VALIDATE)
        win::validate(hwnd, hasArea ? &area : nullptr);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        paintTree(hwnd, false);
    return TRUE;
}

// Brings the surface up to date, hidden window or not, copies the window out of it and draws the
// carets on the copy, so they never get into the surface itself.
bool captureWindowToPng(HWND hwnd, const std::string& path)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    paintTree(hwnd, true);
    auto target = win::drawTarget(hwnd, true);
    // The whole window, with its frame and the scroll bars beside its client area.
    RECT box;
    GetWindowRect(hwnd, &box);
    QImage shot;
    {
        // The surface's mutex is held just for the copy; caret drawing and PNG encoding work on
        // the separate image.
        std::lock_guard lock(target.m_surface->mutex());
        shot = target.m_surface->image().copy(QRect(target.m_origin, QSize(box.right - box.left, box.bottom - box.top)));
    }
    {
        QPainter painter(&shot);
        win::drawCarets(GetAncestor(hwnd, GA_ROOT), painter, -target.m_origin);
    }
    // QSaveFile puts the new content in place only at commit, so a failed write leaves an earlier
    // file at the path as it was.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || !shot.save(&file, "PNG") || !file.commit()) {
        SetLastError(ERROR_WRITE_FAULT);
        return false;
    }
    return true;
}

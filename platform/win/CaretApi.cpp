// Carets are kept per thread in one table, which the Qt side reads when it shows a window; the
// blink is a timer on the owner's queue that only asks for the caret's pixels to be shown again,
// the phase itself following from the time since the caret last moved.

#include "platform/win/CaretApi.h"

#include "platform/win/WinApi.h"
#include "platform/win/WindowDrawing.h"
#include "platform/win/WindowInternals.h"
#include "platform/win/WindowSurface.h"

#include <QPainter>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// The rectangle is in client coordinates of the owner. The caret can be seen when m_hidden is 0,
// and m_since is the moment its current blink cycle began.
struct Caret {
    HWND m_owner = nullptr;
    QRect m_rect;
    bool m_gray = false;
    // Starts at 1, so a new caret needs one ShowCaret before it appears.
    int m_hidden = 1;
    std::chrono::steady_clock::time_point m_since;
};

// The mutex guards the map. Callers copy what they need and let go of the lock before they draw or
// touch timers.
struct CaretTable {
    std::mutex m_mutex;
    std::map<DWORD, Caret> m_carets;
};

CaretTable& carets()
{
    static CaretTable table;
    return table;
}

std::atomic<UINT> g_blinkTime{530};
// The blink timer's identifier on the owner window, out of the way of the program's own.
constexpr UINT_PTR kBlinkTimer = 0xFFFF;

// Even intervals since m_since are shown and odd ones hidden. With a blink time of 530, 600 ms
// gives 600/530 = 1, hidden, and 1100 ms gives 2, shown again. A time of 0 or INFINITE keeps the
// caret shown and also avoids a division by zero.
bool inShownPhase(const Caret& caret, std::chrono::steady_clock::time_point now)
{
    if (caret.m_hidden > 0)
        return false;
    auto blink = g_blinkTime.load();
    if (blink == INFINITE || blink == 0)
        return true;
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - caret.m_since).count();
    return (elapsed / blink) % 2 == 0;
}

std::optional<Caret> threadCaret()
{
    auto& table = carets();
    std::lock_guard lock(table.m_mutex);
    auto found = table.m_carets.find(GetCurrentThreadId());
    if (found == table.m_carets.end())
        return std::nullopt;
    return found->second;
}

// Asks for the caret's place in the window to be shown again, with or without the caret.
void refresh(HWND owner, const QRect& rect)
{
    auto target = win::drawTarget(owner);
    if (!target.m_surface)
        return;
    // Clips to the visible part of the window, then moves from client to surface coordinates; a
    // caret that is wholly covered asks for nothing.
    auto area = (target.m_visible & rect).boundingRect();
    if (!area.isEmpty())
        target.m_surface->drawn(area.translated(target.m_origin));
}

// Toggles no state: redrawing the place is enough, since drawCarets works out the phase again. The
// timer belongs to the owner's thread, so the thread lookup finds the right caret.
void blink(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    if (auto caret = threadCaret(); caret && caret->m_owner == hwnd)
        refresh(hwnd, caret->m_rect);
}

// Changes the thread's caret when the window is its owner (or is null); false when there is none.
template <typename Change>
bool changeCaret(HWND hwnd, Change change)
{
    // Both copies are needed because a move leaves two places to redraw: the old one to remove the
    // caret and the new one to show it.
    Caret before;
    Caret after;
    {
        auto& table = carets();
        std::lock_guard lock(table.m_mutex);
        auto found = table.m_carets.find(GetCurrentThreadId());
        if (found == table.m_carets.end() || (hwnd && found->second.m_owner != hwnd))
            return false;
        before = found->second;
        // Runs with the lock held, so the change must not call another caret function; the mutex
        // is not recursive.
        change(found->second);
        after = found->second;
    }
    refresh(before.m_owner, before.m_rect);
    refresh(after.m_owner, after.m_rect);
    return true;
}

} // namespace

namespace win {

// Takes the carets of all threads that are in their shown phase, then draws those whose root
// window is this one. The list is copied first so that window calls and painting happen without
// the lock.
void drawCarets(HWND topLevel, QPainter& painter, QPoint offset)
{
    std::vector<Caret> shown;
    {
        auto& table = carets();
        std::lock_guard lock(table.m_mutex);
        auto now = std::chrono::steady_clock::now();
        for (const auto& [thread, caret] : table.m_carets) {
            if (inShownPhase(caret, now))
                shown.push_back(caret);
        }
    }
    for (const auto& caret : shown) {
        if (GetAncestor(caret.m_owner, GA_ROOT) != topLevel)
            continue;
        auto target = drawTarget(caret.m_owner);
        auto area = (target.m_visible & caret.m_rect).translated(target.m_origin + offset);
        painter.save();
        // XOR with white flips every colour bit, so black turns white and white turns black. The
        // gray caret flips just the top bit of each channel: 0xFF becomes 0x7F.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const auto& rect : area)
            painter.fillRect(rect, caret.m_gray ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white));
        painter.restore();
    }
}

// Drops the entry without stopping the timer or redrawing; a tick that still arrives finds no
// caret with this owner and does nothing. One match is enough, since a window belongs to one
// thread and a thread has one caret.
void forgetCaret(HWND hwnd)
{
    auto& table = carets();
    std::lock_guard lock(table.m_mutex);
    for (auto it = table.m_carets.begin(); it != table.m_carets.end(); ++it) {
        if (it->second.m_owner == hwnd) {
            table.m_carets.erase(it);
            return;
        }
    }
}

} // namespace win

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    // A window that does not exist yields thread id 0, so it fails here too; IsWindow then tells
    // the two errors apart.
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
        SetLastError(IsWindow(hwnd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Removes the thread's earlier caret with its timer and pixels, which overwriting the map
    // entry would leave behind. Its FALSE when there was none does not matter.
    DestroyCaret();
    Caret caret;
    caret.m_owner = hwnd;
    caret.m_rect = QRect(0, 0, width > 0 ? width : GetSystemMetrics(SM_CXBORDER),
                         height > 0 ? height : GetSystemMetrics(SM_CYBORDER));
    caret.m_gray = bitmap == reinterpret_cast<HBITMAP>(1);
    caret.m_since = std::chrono::steady_clock::now();
    {
        auto& table = carets();
        std::lock_guard lock(table.m_mutex);
        table.m_carets[GetCurrentThreadId()] = caret;
    }
    auto blinkTime = g_blinkTime.load();
    if (blinkTime != INFINITE && blinkTime != 0)
        SetTimer(hwnd, kBlinkTimer, blinkTime, &blink);
    return TRUE;
}

BOOL DestroyCaret()
{
    Caret gone;
    {
        auto& table = carets();
        std::lock_guard lock(table.m_mutex);
        auto found = table.m_carets.find(GetCurrentThreadId());
        if (found == table.m_carets.end())
            return FALSE;
        gone = found->second;
        table.m_carets.erase(found);
    }
    KillTimer(gone.m_owner, kBlinkTimer);
    // Comes after the erase, so the redraw no longer finds the caret and restores what lies under
    // it.
    refresh(gone.m_owner, gone.m_rect);
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    return changeCaret(hwnd, [](Caret& caret) {
        // The count stops at 0, so extra calls store up no credit. A new caret hidden once goes
        // from 1 to 2 and needs two calls to be seen. The blink restarts just when the count
        // reaches 0, so the caret appears at once.
        if (caret.m_hidden > 0 && --caret.m_hidden == 0)
            caret.m_since = std::chrono::steady_clock::now();
    });
}

BOOL HideCaret(HWND hwnd)
{
    return changeCaret(hwnd, [](Caret& caret) { ++caret.m_hidden; });
}

BOOL SetCaretPos(int x, int y)
{
    return changeCaret(nullptr, [&](Caret& caret) {
        caret.m_rect.moveTo(x, y);
        caret.m_since = std::chrono::steady_clock::now();
    });
}

BOOL GetCaretPos(POINT* point)
{
    auto caret = threadCaret();
    if (!caret || !point)
        return FALSE;
    *point = {caret->m_rect.x(), caret->m_rect.y()};
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return g_blinkTime.load();
}

BOOL SetCaretBlinkTime(UINT milliseconds)
{
    // The phase calculation reads this value directly, so the new rate counts from the next
    // drawing on. SetTimer with the same window and identifier replaces the running timer.
    g_blinkTime = milliseconds;
    if (auto caret = threadCaret()) {
        if (milliseconds == INFINITE || milliseconds == 0)
            KillTimer(caret->m_owner, kBlinkTimer);
        else
            SetTimer(caret->m_owner, kBlinkTimer, milliseconds, &blink);
    }
    return TRUE;
}

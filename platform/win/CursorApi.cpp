// Cursor shapes: the system cursors by their IDC_ ordinals, shown on the Qt windows of the
// process. Windows keeps one cursor for the screen; here the current cursor is set on every
// visible top-level window, which is what the user sees wherever the pointer is over them.

#include "platform/win/WinApi.h"

#include "platform/win/GuiThread.h"
#include "platform/win/HostWindow.h"
#include "platform/win/WindowInternals.h"

#include <QCursor>

#include <array>
#include <atomic>

namespace {

struct SystemCursor {
    WORD m_ordinal;
    Qt::CursorShape m_shape;
};

// Indexed by the handle: a handle is the address of its entry.
constexpr std::array<SystemCursor, 14> kCursors = {{
    {32512, Qt::ArrowCursor}, {32513, Qt::IBeamCursor}, {32514, Qt::WaitCursor}, {32515, Qt::CrossCursor},
    {32516, Qt::UpArrowCursor}, {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor},
    {32644, Qt::SizeHorCursor}, {32645, Qt::SizeVerCursor}, {32646, Qt::SizeAllCursor},
    {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor}, {32650, Qt::BusyCursor},
    {32651, Qt::WhatsThisCursor},
}};

constexpr LONG kResourceNameNotFound = 1814;

std::atomic<HCURSOR> g_current{nullptr};

const SystemCursor* cursorOf(HCURSOR cursor)
{
    for (const auto& entry : kCursors) {
        if (reinterpret_cast<HCURSOR>(const_cast<SystemCursor*>(&entry)) == cursor)
            return &entry;
    }
    return nullptr;
}

} // namespace

namespace win {

void applyCursor()
{
    if (!GuiThread::isCurrent())
        return;
    const auto* entry = cursorOf(g_current.load());
    std::vector<QWindow*> hosts;
    {
        auto lock = lockWindows();
        for (auto hwnd : WindowTable::instance().topLevels()) {
            auto* window = WindowTable::instance().find(hwnd);
            if (window && window->m_host)
                hosts.push_back(window->m_host.get());
        }
    }
    for (auto* host : hosts) {
        if (entry)
            host->setCursor(QCursor(entry->m_shape));
        else
            host->unsetCursor();
    }
}

} // namespace win

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    auto ordinal = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    if (!instance && IS_INTRESOURCE(name)) {
        for (const auto& entry : kCursors) {
            if (entry.m_ordinal == ordinal)
                return reinterpret_cast<HCURSOR>(const_cast<SystemCursor*>(&entry));
        }
    }
    // Cursor resources of modules are not read: the programs use the system's.
    SetLastError(kResourceNameNotFound);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    auto previous = g_current.exchange(cursor);
    if (previous != cursor)
        win::applyCursor();
    return previous;
}

HCURSOR GetCursor()
{
    return g_current.load();
}

int ShowCursor(BOOL show)
{
    static std::atomic<int> count{0};
    return show ? ++count : --count;
}

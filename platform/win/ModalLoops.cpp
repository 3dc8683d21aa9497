/*
 * Tracks the running modal loops in a per-thread stack and a process-wide set of windows, and
 * disables owner windows meanwhile. A scope object enters its window in both and removes it at the
 * end. Ending a loop only marks its entry; the code running the loop has to see the mark through
 * modalLoopEnding() and return.
 */
#include "platform/win/ModalLoops.h"

#include "platform/win/WinApi.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <set>
#include <vector>

namespace win {
namespace {

struct ModalLoop {
    HWND m_window;
    bool m_ending;
    bool m_withOwner;
};

// Innermost last; loops nest on one thread only.
thread_local std::vector<ModalLoop> t_loops;
thread_local int t_dispatchDepth = 0;

// The windows of every thread's loops, for the other processes' questions.
std::mutex g_modalMutex;
// A multiset, so a window entered twice stays listed until its last scope ends.
std::multiset<HWND> g_modalWindows;

std::atomic<int> g_expectedLoops{0};
std::atomic<ModalLoopWatch> g_watch{nullptr};

bool ownedBy(HWND window, HWND owner)
{
    for (HWND step = GetWindow(window, GW_OWNER); step; step = GetWindow(step, GW_OWNER)) {
        if (step == owner)
            return true;
    }
    return false;
}

} // namespace

DisabledOwners::DisabledOwners(HWND owner) : m_owner(owner)
{
    for (HWND window = owner; window; window = GetWindow(window, GW_OWNER)) {
        // A window already disabled, by an outer dialog for instance, is not recorded, so
        // restore() leaves it disabled.
        if (IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            m_windows.push_back(window);
        }
    }
}

DisabledOwners::~DisabledOwners() { restore(); }

void DisabledOwners::restore()
{
    for (auto window = m_windows.rbegin(); window != m_windows.rend(); ++window)
        EnableWindow(*window, TRUE);
    // Makes a second call, such as the destructor's, do nothing, and owner() answer null from here
    // on.
    m_windows.clear();
}

HWND DisabledOwners::owner() const
{
    // The walk starts at the owner, so if it was disabled here it is the first entry; otherwise
    // the front is a window further up.
    return !m_windows.empty() && m_windows.front() == m_owner ? m_owner : nullptr;
}

ModalLoopScope::ModalLoopScope(HWND window) : m_window(window)
{
    t_loops.push_back({window, false, false});
    {
        std::lock_guard lock(g_modalMutex);
        g_modalWindows.insert(window);
    }
    // Called once the loop is registered and the mutex released, so the watch can use
    // endModalLoop() on it or ask runsModalLoop().
    if (const ModalLoopWatch watch = g_watch.load(); watch && g_expectedLoops.load() == 0)
        watch(window);
}

ModalLoopScope::~ModalLoopScope()
{
    {
        std::lock_guard lock(g_modalMutex);
        if (const auto found = g_modalWindows.find(m_window); found != g_modalWindows.end())
            g_modalWindows.erase(found);
    }
    const auto found = std::find_if(
        t_loops.rbegin(), t_loops.rend(), [this](const ModalLoop& loop) { return loop.m_window == m_window; });
    // A reverse iterator's base() is one element further on, hence the step: for the last of two
    // loops, next(found).base() points at index 1.
    if (found != t_loops.rend())
        t_loops.erase(std::next(found).base());
}

ExpectedModalLoops::ExpectedModalLoops(bool expected) : m_expected(expected)
{
    if (m_expected)
        ++g_expectedLoops;
}

ExpectedModalLoops::~ExpectedModalLoops()
{
    if (m_expected)
        --g_expectedLoops;
}

ModalLoopWatch setModalLoopWatch(ModalLoopWatch watch)
{
    return g_watch.exchange(watch);
}

void endModalLoop(HWND window)
{
    if (!window)
        return;
    for (auto& loop : t_loops) {
        if (loop.m_window == window) {
            loop.m_ending = true;
        } else if (!loop.m_ending && ownedBy(loop.m_window, window)) {
            // A loop already ending is skipped, so a dialog that has its own answer is not turned
            // into a cancel when its owner ends.
            loop.m_ending = true;
            loop.m_withOwner = true;
        }
    }
}

bool endedWithOwner(HWND window)
{
    return std::any_of(
        t_loops.begin(), t_loops.end(), [window](const ModalLoop& loop) { return loop.m_window == window && loop.m_withOwner; });
}

// Only the innermost loop counts: a handler that ended its dialog and then opened another runs
// that one's loop inside the ending one, and input goes to it.
bool modalLoopEnding()
{
    return !t_loops.empty() && t_loops.back().m_ending;
}

HWND innermostModalWindow()
{
    return t_loops.empty() ? nullptr : t_loops.back().m_window;
}

HWND ownerForModal()
{
    for (HWND window : {innermostModalWindow(), GetActiveWindow()}) {
        if (window && IsWindowEnabled(window))
            return window;
    }
    return nullptr;
}

DispatchScope::DispatchScope() { ++t_dispatchDepth; }

DispatchScope::~DispatchScope() { --t_dispatchDepth; }

int dispatchDepth()
{
    return t_dispatchDepth;
}

bool runsModalLoop(HWND window)
{
    std::lock_guard lock(g_modalMutex);
    return g_modalWindows.contains(window);
}

} // namespace win

#include "platform/win/ModalLoops.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace win {
namespace {

struct ModalLoop {
    HWND m_window;
    bool m_ending;
};

// Innermost last; loops nest on one thread only.
thread_local std::vector<ModalLoop> t_loops;
thread_local int t_dispatchDepth = 0;

} // namespace

ModalLoopScope::ModalLoopScope(HWND window) : m_window(window) { t_loops.push_back({ window, false }); }

ModalLoopScope::~ModalLoopScope()
{
    const auto found = std::find_if(
        t_loops.rbegin(), t_loops.rend(), [this](const ModalLoop& loop) { return loop.m_window == m_window; });
    if (found != t_loops.rend())
        t_loops.erase(std::next(found).base());
}

void endModalLoop(HWND window)
{
    for (auto& loop : t_loops) {
        if (loop.m_window == window)
            loop.m_ending = true;
    }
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

DispatchScope::DispatchScope() { ++t_dispatchDepth; }

DispatchScope::~DispatchScope() { --t_dispatchDepth; }

int dispatchDepth()
{
    return t_dispatchDepth;
}

} // namespace win

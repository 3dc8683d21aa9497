/*
 * Runs stored functions from the thread's message queue, by way of a window of no size that exists
 * to receive kRunCall. post stores a function and posts one message; procedure finds the object
 * through the window's user data and runs the oldest function stored.
 */
#include "platform/uitesting/LoopCall.h"

#include "platform/win/WinApi.h"

namespace duve::testing {

namespace {

constexpr UINT kRunCall = WM_APP + 0x2A;

} // namespace

LoopCalls::LoopCalls()
{
    static const bool registered = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = &LoopCalls::procedure;
        description.lpszClassName = u"DuveTestLoopCalls";
        return ::RegisterClassExW(&description) != 0;
    }();
    (void)registered;
    m_window = ::CreateWindowExW(0, u"DuveTestLoopCalls", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LoopCalls::~LoopCalls()
{
    ::DestroyWindow(m_window);
}

void LoopCalls::post(std::function<void()> call, int rounds)
{
    if (rounds > 1) {
        // With 3 rounds two wrappers run first, each posting the next. The list is not empty when
        // a wrapper returns, so m_expecting lasts until the real call is done.
        post([this, call = std::move(call), rounds]() mutable { post(std::move(call), rounds - 1); });
        return;
    }
    m_calls.push_back(std::move(call));
    if (!m_expecting)
        m_expecting.emplace();
    ::PostMessageW(m_window, kRunCall, 0, 0);
}

LRESULT LoopCalls::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunCall)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    auto* self = reinterpret_cast<LoopCalls*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && !self->m_calls.empty()) {
        auto call = std::move(self->m_calls.front());
        // Taken out before it runs, because the call may post again or start a modal loop that
        // dispatches the next kRunCall.
        self->m_calls.erase(self->m_calls.begin());
        call();
        if (self->m_calls.empty())
            self->m_expecting.reset();
    }
    return 0;
}

} // namespace duve::testing

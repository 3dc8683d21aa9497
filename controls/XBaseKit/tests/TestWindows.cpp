#include "TestWindows.h"

#include "platform/win/WinApi.h"

#include <map>

namespace xbasekit_testing {

namespace {

std::map<HWND, std::vector<Received>>& journal()
{
    static std::map<HWND, std::vector<Received>> received;
    return received;
}

void registerClass()
{
    static const bool registered = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = &RecordingWindow::procedure;
        description.lpszClassName = u"XBaseKitRecordingWindow";
        return ::RegisterClassExW(&description) != 0;
    }();
    (void)registered;
}

} // namespace

RecordingWindow::RecordingWindow()
{
    registerClass();
    m_hwnd = ::CreateWindowExW(0, u"XBaseKitRecordingWindow", u"recording", WS_OVERLAPPEDWINDOW, 10, 10, 200, 120,
        nullptr, nullptr, nullptr, nullptr);
}

RecordingWindow::~RecordingWindow()
{
    if (::IsWindow(m_hwnd))
        ::DestroyWindow(m_hwnd);
    journal().erase(m_hwnd);
}

LONG RecordingWindow::handle() const { return static_cast<LONG>(reinterpret_cast<LONG_PTR>(m_hwnd)); }

bool RecordingWindow::received(UINT message) const { return last(message) != nullptr; }

const Received* RecordingWindow::last(UINT message) const
{
    const auto& seen = journal()[m_hwnd];
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
        if (it->message == message)
            return &*it;
    return nullptr;
}

void RecordingWindow::clear() { journal()[m_hwnd].clear(); }

LRESULT RecordingWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    journal()[hwnd].push_back({message, wParam, lParam});
    if (message == WM_USER)
        return 7;
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace xbasekit_testing

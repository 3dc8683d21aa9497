/*
 * Runs the calling thread's message queue by hand and keeps a record of what the dispatched
 * messages set going. A test makes a call, pumps until a condition holds, then compares two
 * records: the reports stored by the window and the journal lines written by the process steps.
 * The journal is held by reference, so the test and its processes share one list.
 */
#include "ProcessTestWindows.h"

#include "platform/win/WinApi.h"

#include <thread>

namespace duve_core_testing {

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            // Checked after each message, so pumping stops at the one that fulfils the condition
            // and later ones stay queued.
            if (done())
                return true;
        }
        // Catches a change that came without a message, such as a thread's end; standing before
        // the deadline test, it gives even a zero timeout one look.
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void pumpQueued()
{
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

ReportWindow::ReportWindow() { CreateEx(0, nullptr, "reports", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }

ReportWindow::~ReportWindow()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

std::size_t ReportWindow::count(UINT message) const
{
    std::size_t n = 0;
    for (const Report& report : reports)
        n += report.message == message ? 1 : 0;
    return n;
}

BOOL ReportWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    using namespace process_messages;
    if (message == kRunOver || message == kDelayRemaining || message == kWaitingForDelay || message == kProcessDone
        || message == kProcessFailed) {
        reports.push_back({message, wParam, lParam});
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

ScriptedProcess::ScriptedProcess(std::string name, int steps, std::vector<std::string>& journal)
    : m_name(std::move(name)), m_steps(steps), m_journal(journal)
{
}

void ScriptedProcess::BuildSteps()
{
    // A second call would otherwise add the same steps again.
    ClearSteps();
    for (int i = 0; i < m_steps; ++i)
        AddStep([this, i] {
            // i is captured by value because the step runs after the loop has ended.
            running = i;
            m_journal.push_back(m_name + " step " + std::to_string(i));
        });
}

} // namespace duve_core_testing

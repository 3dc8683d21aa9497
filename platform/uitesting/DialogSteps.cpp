/*
 * A thread timer moves a small state machine on by one stage a tick: find the dialog, check the
 * event of the step last given, give the next step. m_failure holds in advance the text that
 * applies if the dialog closes now, and is cleared once every event has come. After success or
 * failure m_over makes later ticks do nothing.
 */
#include "platform/uitesting/DialogSteps.h"

#include "platform/controls/DialogApi.h"
#include "platform/testing/HangLimit.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/win/WinApi.h"

#include <QWindow>

#include <utility>

namespace duve::testing::display {

// A timer callback gets no pointer to its object, so tick() finds it here; one object at a time
// can be served.
DialogSteps* DialogSteps::s_current = nullptr;

DialogSteps::DialogSteps(LPCWSTR className, LPCWSTR caption, std::vector<DialogStep> steps)
    : m_className(className), m_caption(caption), m_steps(std::move(steps)),
      m_deadline(std::chrono::steady_clock::now() + kHangLimit)
{
    s_current = this;
    m_timer = ::SetTimer(nullptr, 0, 20, &DialogSteps::tick);
}

DialogSteps::~DialogSteps()
{
    ::KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

void DialogSteps::tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_current)
        s_current->advance();
}

void DialogSteps::advance()
{
    if (m_over)
        return;
    if (!m_dialog) {
        HWND found = ::FindWindowW(m_className, m_caption);
        QWindow* shown = found ? qtWindowOf(found) : nullptr;
        if (shown && shown->isExposed()) {
            m_dialog = found;
            m_failure = "the dialog closed before its steps";
        } else if (std::chrono::steady_clock::now() >= m_deadline) {
            // The window may exist without being exposed; keeping it lets fail() end it.
            m_dialog = found;
            fail("the dialog never showed");
        }
        return;
    }
    if (m_next > 0) {
        // m_next is already one past the step given: at 1, the event of m_steps[0] is awaited.
        const DialogStep& waiting = m_steps[m_next - 1];
        if (!waiting.done(m_dialog)) {
            if (std::chrono::steady_clock::now() >= m_deadline)
                fail("no event: " + waiting.awaited);
            return;
        }
    }
    if (m_next == m_steps.size()) {
        m_failure.clear();
        m_over = true;
        return;
    }
    DialogStep& step = m_steps[m_next++];
    // Each step gets the full limit anew. The text is set before the input, which may itself close
    // the dialog.
    m_deadline = std::chrono::steady_clock::now() + kHangLimit;
    m_failure = "the dialog closed before: " + step.awaited;
    if (!step.act(m_dialog))
        fail("the input failed before: " + step.awaited);
}

std::string DialogSteps::failure() const
{
    if (m_failed)
        return m_failure;
    // The last event may come after the last tick, so it is asked for once more here.
    if (m_failure.empty()
        || (m_dialog && !m_steps.empty() && m_next == m_steps.size() && m_steps.back().done(m_dialog)))
        return {};
    return m_failure;
}

void DialogSteps::fail(const std::string& what)
{
    m_failure = what;
    m_failed = true;
    m_over = true;
    if (::IsWindow(m_dialog) && ::IsWindowVisible(m_dialog))
        ::EndDialog(m_dialog, IDCANCEL);
}

} // namespace duve::testing::display

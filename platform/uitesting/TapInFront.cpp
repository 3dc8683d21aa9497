/*
 * A thread timer ticks every 20 ms and, through the current instance, handles at most one newly
 * exposed window per tick. The next window waits until the one before it is destroyed.
 */
#include "platform/uitesting/TapInFront.h"

#include "platform/controls/DialogApi.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/win/WinApi.h"

#include <QWindow>

#include <utility>

namespace duve::testing::display {

TapInFront* TapInFront::s_current = nullptr;

TapInFront::TapInFront(HWND under, std::vector<Reader> readers) : m_under(under), m_readers(std::move(readers))
{
    // The timer callback gets no object pointer, hence the static: one instance may live at a
    // time.
    s_current = this;
    m_timer = ::SetTimer(nullptr, 0, 20, &TapInFront::tick);
}

TapInFront::~TapInFront()
{
    ::KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

void TapInFront::tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_current)
        s_current->answerFront();
}

void TapInFront::answerFront()
{
    HWND front = ::GetActiveWindow();
    // The window tapped last may still be closing.
    if (m_next == m_readers.size() || !front || front == m_under || ::IsWindow(m_last))
        return;
    QWindow* shown = qtWindowOf(front);
    if (!shown || !shown->isExposed())
        return;
    // Recorded before the reader runs, so a tick during the reader or the tap returns early.
    m_last = front;
    const int id = m_readers[m_next++](front);
    HWND target = id ? ::GetDlgItem(front, id) : nullptr;
    if (!target || !tap(target))
        ::EndDialog(front, 0);
}

} // namespace duve::testing::display

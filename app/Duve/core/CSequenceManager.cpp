/*
 * Drives a run by posted messages: a process that reports done makes the next one start, and after
 * the last one sequenceOver ends the run, starts the next sequence or waits. The delay is timed
 * from the start of a sequence by a worker thread, which shares only m_block with the window's
 * thread. Whichever comes second, the end of the sequence or the end of the delay, starts the next
 * sequence. Where the thread may still be timing, stop is set before the join, which would
 * otherwise last for the rest of the delay.
 */
#include "app/Duve/core/CSequenceManager.h"

#include "app/Duve/core/ProcessMessages.h"

#include <chrono>

using namespace process_messages;

BEGIN_MESSAGE_MAP(CSequenceManager, CWnd)
    ON_MESSAGE(kProcessDone, OnProcessDone)
    ON_MESSAGE(kProcessFailed, OnProcessFailed)
    ON_MESSAGE(kDelayElapsed, OnDelayElapsed)
    ON_MESSAGE(kStartNextRun, OnStartNextRun)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSequenceManager::~CSequenceManager()
{
    // Destroying a std::thread that is still joinable terminates the program, so the thread is
    // stopped and joined first.
    m_block.stop = 1;
    stopDelayThread();
}

void CSequenceManager::Configure(CSequenceManagerReceiver* receiver, int count, int delayMinutes)
{
    m_pReceiver = receiver;
    m_nCount = count;
    m_nDelay = delayMinutes;
}

void CSequenceManager::SetErrorPresenter(ComErrorPresenter presenter)
{
    m_showError = presenter;
    m_processManager.SetErrorPresenter(std::move(presenter));
}

void CSequenceManager::Start()
{
    if (!m_processManager.GetSafeHwnd())
        m_processManager.Create(nullptr, "test", WS_CHILD, CRect(), this, 0);
    // With no process to run, the run is reported over and the receiver never hears of a start.
    if (!m_processManager.SelectFirstProcess()) {
        m_block.stop = 1;
        report(kRunOver);
        return;
    }
    if (m_pReceiver)
        m_pReceiver->OnSequenceStarting();
    // A thread of an earlier run reads the same block, so it must have ended before the flags are
    // reset.
    m_block.stop = 1;
    stopDelayThread();
    m_block.done = 0;
    m_block.stop = 0;
    m_block.delayMinutes = m_nDelay;
    m_block.countdown = false;
    // A single sequence has nothing to wait for, so done is set at once as if the delay had
    // elapsed.
    if (m_nCount == 1 || m_nDelay <= 0)
        m_block.done = 1;
    else
        startDelayThread();
    m_nSequencesStarted = 1;
    m_bWaiting = 0;
    m_processManager.StartCurrentProcess();
}

void CSequenceManager::Stop()
{
    m_processManager.RequestStop();
    m_block.stop = 1;
    stopDelayThread();
    m_bWaiting = 0;
    report(kRunOver);
}

LRESULT CSequenceManager::OnProcessDone(WPARAM, LPARAM)
{
    try {
        if (m_processManager.SelectNextProcess()) {
            m_processManager.StartCurrentProcess();
            return 0;
        }
        sequenceOver();
    } catch (const ComError& error) {
        showError(error);
        report(kRunOver);
    }
    return 0;
}

void CSequenceManager::sequenceOver()
{
    // A count of 0 repeats until stopped. With a count of 3 the run ends when the third sequence
    // does, as m_nSequencesStarted is then 3.
    if (m_nCount != 0 && m_nSequencesStarted >= m_nCount) {
        m_block.stop = 1;
        report(kRunOver);
        return;
    }
    // done without countdown means that the thread has finished but its kDelayElapsed is still
    // queued. The waiting path is taken then, and that message starts the sequence.
    if (m_block.done && (m_block.countdown || m_nDelay == 0)) {
        startNextSequence();
        return;
    }
    // The delay has not elapsed: its thread counts down and says when it has.
    m_bWaiting = 1;
    m_block.countdown = true;
    report(kWaitingForDelay);
}

LRESULT CSequenceManager::OnDelayElapsed(WPARAM generation, LPARAM)
{
    // A late message of a stopped run, or of the delay before a restart, means nothing now.
    if (m_block.stop || generation != m_block.generation)
        return 0;
    try {
        if (m_bWaiting) {
            startNextSequence();
            return 0;
        }
        // The sequence is still running: its end starts the next one at once. The window hears
        // of the wait as it did when the delay ended during the last process of a sequence.
        m_block.countdown = true;
        if (m_processManager.IsLastProcessCurrent())
            report(kWaitingForDelay);
    } catch (const ComError& error) {
        showError(error);
        report(kRunOver);
    }
    return 0;
}

void CSequenceManager::startNextSequence()
{
    m_block.delayMinutes = m_nDelay;
    m_block.countdown = false;
    if (m_nDelay > 0) {
        // The thread has already set done on both ways here, so this join is short although stop
        // is not set.
        stopDelayThread();
        m_block.done = 0;
        m_block.stop = 0;
        startDelayThread();
    } else {
        m_block.done = 1;
    }
    m_bWaiting = 0;
    ++m_nSequencesStarted;
    // Nothing is selected here: the sequence begins with the process that is current now.
    m_processManager.StartCurrentProcess();
}

LRESULT CSequenceManager::OnProcessFailed(WPARAM, LPARAM)
{
    // The delay thread is not joined here. It ends by itself, OnDelayElapsed ignores its message
    // because of stop, and the next Start, Stop or destruction joins it.
    m_block.stop = 1;
    report(kRunOver);
    return 0;
}

LRESULT CSequenceManager::OnStartNextRun(WPARAM, LPARAM)
{
    // Cuts a wait short. Start begins a whole new run, so the sequences are counted from 1 again.
    if (!m_bWaiting)
        return 0;
    try {
        Start();
    } catch (const ComError& error) {
        showError(error);
    }
    return 0;
}

// The processes go with the window: they hold the instrument, which the program lets go of while
// its own window still exists.
void CSequenceManager::OnDestroy()
{
    m_block.stop = 1;
    stopDelayThread();
    m_processManager.RemoveAllProcesses();
    if (m_processManager.GetSafeHwnd())
        m_processManager.DestroyWindow();
    CWnd::OnDestroy();
}

void CSequenceManager::startDelayThread()
{
    m_block.manager = GetSafeHwnd();
    m_block.mainWindow = m_reportWindow ? m_reportWindow : ::GetParent(GetSafeHwnd());
    // The thread reads the generation once as it begins, and the two handles are not atomic, so
    // all three are set before it is created.
    ++m_block.generation;
    m_delayThread = std::thread(&CSequenceManager::SequenceDelayThread, &m_block);
}

void CSequenceManager::stopDelayThread()
{
    // The thread looks at stop between sleeps of half a clock second, so a join after stop blocks
    // for about that long at most. It posts and does not send, so it cannot be waiting for the
    // joining window.
    if (m_delayThread.joinable())
        m_delayThread.join();
}

void CSequenceManager::SequenceDelayThread(DelayBlock* block)
{
    using Clock = std::chrono::steady_clock;
    const unsigned generation = block->generation;
    const std::chrono::microseconds second(block->secondMicroseconds.load());
    const auto t0 = Clock::now();
    long elapsed = 0; // whole seconds
    while (block->delayMinutes > elapsed / 60.0 && !block->stop) {
        std::this_thread::sleep_for(second / 2);
        elapsed = static_cast<long>((Clock::now() - t0) / second);
        if (block->countdown) {
            // With a delay of 2 minutes and 45 seconds elapsed, 1.25 minutes remain: 1 minute, and
            // 0.25 * 60 + 0.5 cut to 15 seconds.
            const double remaining = block->delayMinutes - elapsed / 60.0;
            const int minutes = static_cast<int>(remaining);
            const int seconds = static_cast<int>((remaining - minutes) * 60.0 + 0.5);
            ::PostMessage(block->mainWindow, kDelayRemaining, static_cast<WPARAM>(minutes), seconds);
        }
    }
    // Set before the post, so that the handler of kDelayElapsed finds the delay done.
    block->done = 1;
    if (!block->stop)
        ::PostMessage(block->manager, kDelayElapsed, generation, 0);
}

void CSequenceManager::report(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND target = m_reportWindow ? m_reportWindow : ::GetParent(GetSafeHwnd());
    if (target)
        ::PostMessage(target, message, wParam, lParam);
}

void CSequenceManager::showError(const ComError& error)
{
    if (m_showError)
        m_showError(error);
}

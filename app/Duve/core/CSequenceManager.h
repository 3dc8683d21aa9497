#pragma once
// Runs the processes of one start as a sequence and repeats the sequence a set number of times
// or until stopped, with a minimum delay between the starts of two sequences. A hidden child
// window of the main window; the delay is measured by a worker thread that reports only by
// posted messages.

#include "app/Duve/core/CProcessManager.h"
#include "app/Duve/core/CSequenceManagerReceiver.h"

#include <atomic>
#include <chrono>
#include <thread>

class CSequenceManager : public CWnd {
public:
    // What the delay thread shares with the window's thread.
    struct DelayBlock {
        std::atomic<int> delayMinutes{0};
        HWND manager = nullptr;
        HWND mainWindow = nullptr;
        std::atomic<int> done{1};
        std::atomic<int> stop{1};
        std::atomic<bool> countdown{false};
        // Names the run a delay-elapsed message belongs to; a late one of an earlier run is ignored.
        std::atomic<unsigned> generation{0};
        // The length of one second of the delay's clock (shorter in tests and demonstrations).
        std::atomic<long long> secondMicroseconds{1000000};
    };

    CSequenceManager() = default;
    ~CSequenceManager() override;

    // Receiver, count (0 until stopped) and delay in minutes of the next run.
    void Configure(CSequenceManagerReceiver* receiver, int count, int delayMinutes);
    // The window the run reports to (3024, 3026, 3027); the parent when none is set.
    void SetReportWindow(HWND window) { m_reportWindow = window; }
    void SetErrorPresenter(ComErrorPresenter presenter);
    // Runs the delay's clock faster: one second of it lasts the given time.
    void SetSecondLength(std::chrono::microseconds length) { m_block.secondMicroseconds = length.count(); }

    CProcessManager& GetProcessManager() { return m_processManager; }
    void Start();
    void Stop();
    void RequestStop() { m_processManager.RequestStop(); }
    void Resume() { m_processManager.Resume(); }

    int GetSequencesStarted() const { return m_nSequencesStarted; }
    bool IsWaiting() const { return m_bWaiting != 0; }
    bool IsDelayThreadRunning() const { return m_delayThread.joinable() && !m_block.done; }

    int m_nDelay = 0;
    int m_nCount = 1;

protected:
    LRESULT OnProcessDone(WPARAM, LPARAM);
    LRESULT OnProcessFailed(WPARAM, LPARAM);
    LRESULT OnDelayElapsed(WPARAM, LPARAM);
    LRESULT OnStartNextRun(WPARAM, LPARAM);
    void OnDestroy();

private:
    static void SequenceDelayThread(DelayBlock* block);
    void startDelayThread();
    void stopDelayThread();
    void startNextSequence();
    void sequenceOver();
    void report(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void showError(const ComError& error);

    CProcessManager m_processManager;
    std::thread m_delayThread;
    CSequenceManagerReceiver* m_pReceiver = nullptr;
    int m_nSequencesStarted = 0;
    DelayBlock m_block;
    int m_bWaiting = 0;
    HWND m_reportWindow = nullptr;
    ComErrorPresenter m_showError;

    DECLARE_MESSAGE_MAP()
};

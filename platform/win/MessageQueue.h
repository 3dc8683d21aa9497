#pragma once
// The message queue of one thread: posted messages, messages sent to it by other threads,
// timers and the quit request; and the one place a thread of this layer sleeps.

#include "platform/win/WinTypes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QAbstractEventDispatcher;
class MessageQueue;

using SteadyTime = std::chrono::steady_clock::time_point;

// A message sent from another thread, waiting for the owner of the window to handle it.
struct SentMessage {
    HWND m_hwnd = nullptr;
    UINT m_message = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
    LRESULT m_result = 0;
    std::atomic<bool> m_done{false};
    std::shared_ptr<MessageQueue> m_sender;
    // What the parameters point to in the sender's memory, copied when sent, since the sender may
    // give up waiting: WM_COPYDATA's structure and bytes, WM_SETTEXT's text, and the buffer
    // WM_GETTEXT fills, copied back only to a sender still waiting.
    COPYDATASTRUCT m_copyData;
    std::vector<unsigned char> m_copyBytes;
    std::u16string m_text;
};

struct MessageFilter {
    HWND m_hwnd = nullptr;
    UINT m_min = 0;
    UINT m_max = 0;

    bool acceptsMessage(UINT message) const;
    bool accepts(const MSG& msg) const;
};

class MessageQueue {
public:
    explicit MessageQueue(DWORD thread);
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // The calling thread's queue, made on first use.
    static std::shared_ptr<MessageQueue> current();
    // The queue of a thread, or null when the thread has none (or has ended).
    static std::shared_ptr<MessageQueue> ofThread(DWORD thread);

    DWORD thread() const { return m_thread; }
    // The thread has ended: sends to it are refused and the ones waiting are answered with 0.
    void close();

    // `input`: the device's (or SendInput's) mouse and key messages, which a window disabled
    // before they are retrieved never gets.
    void post(const MSG& msg, bool input = false);
    void postFront(const MSG& msg);
    bool takePosted(MSG& msg, const MessageFilter& filter, bool remove, bool* input = nullptr);
    void forgetWindow(HWND hwnd);
    void requestQuit(int exitCode);
    bool takeQuit(MSG& msg, bool remove);

    // Sends made to this thread. Returns false when the queue is gone and the send was refused.
    bool pushSent(const std::shared_ptr<SentMessage>& sent);
    // Handles every send waiting now; returns whether there was one.
    bool handleSent();

    UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    bool killTimer(HWND hwnd, UINT_PTR id);
    bool takeTimer(MSG& msg, const MessageFilter& filter, bool remove);
    bool hasTimerProc(UINT_PTR id, TIMERPROC proc) const;
    std::optional<SteadyTime> nextTimerDue() const;

    DWORD status() const;

    // Sleeping: take wakeCount(), check for work, then sleep until wake() is called after
    // that count was taken, or until the deadline.
    std::uint64_t wakeCount() const;
    void wake();
    void waitForWake(std::uint64_t seen, std::optional<SteadyTime> deadline);
    // The thread also runs the Qt event loop: wake() must then interrupt it too.
    void attachDispatcher(QAbstractEventDispatcher* dispatcher);

    void setLastMessage(const MSG& msg);
    const MSG& lastMessage() const { return m_lastMessage; }

private:
    struct Timer {
        HWND m_hwnd = nullptr;
        UINT_PTR m_id = 0;
        std::chrono::milliseconds m_interval{0};
        SteadyTime m_due;
        TIMERPROC m_proc = nullptr;
    };
    void wakeLocked();

    const DWORD m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wakeup;
    std::uint64_t m_wakeCount = 0;
    std::atomic<QAbstractEventDispatcher*> m_dispatcher{nullptr};
    struct Posted {
        MSG m_msg;
        bool m_input = false;
    };
    std::deque<Posted> m_posted;
    std::deque<std::shared_ptr<SentMessage>> m_sent;
    std::vector<Timer> m_timers;
    UINT_PTR m_nextTimerId = 1;
    bool m_quit = false;
    int m_exitCode = 0;
    bool m_closed = false;
    MSG m_lastMessage;
};

/*
 * Holds one thread's pending work behind a single mutex: posted messages, sends from other
 * threads, timers and the quit request. A registry of weak pointers lets other threads find the
 * queue, while a thread-local owner keeps it until the thread ends. Whatever adds work also raises
 * a wake count; a waiter hands back the count it read before looking for work, so work arriving in
 * between is not slept through. Sent messages are handled with the mutex released.
 */
#include "platform/win/MessageQueue.h"

#include "platform/win/InputRouter.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowInternals.h"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <unordered_map>

namespace {

std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<DWORD, std::weak_ptr<MessageQueue>>& registry()
{
    static std::unordered_map<DWORD, std::weak_ptr<MessageQueue>> queues;
    return queues;
}

// Set once the thread's queue has gone (at the thread's end, or at the program's exit on the main
// thread): a wait after that, from a static object's destructor, waits on a queue of its own.
thread_local bool t_queueGone = false;

// Owns the thread's queue; when the thread ends, its windows go with it, without messages
// since nothing of the thread is left to handle them.
struct ThreadQueue {
    std::shared_ptr<MessageQueue> m_queue;
    ~ThreadQueue()
    {
        // Set first, so that a call to current() during the teardown below gets a queue of its own
        // instead of the one going.
        t_queueGone = true;
        if (!m_queue)
            return;
        win::forgetThreadWindows(m_queue->thread());
        // Closed before it leaves the registry: a sender that has already fetched the pointer is
        // then refused by pushSent() instead of waiting for good.
        m_queue->close();
        std::lock_guard lock(registryMutex());
        registry().erase(m_queue->thread());
    }
};

thread_local ThreadQueue t_queue;
// A depth rather than a flag, since a handler may handle further sends before it returns.
thread_local int t_handlingSent = 0;

} // namespace

bool MessageFilter::acceptsMessage(UINT message) const
{
    // Only both zero means no range: m_min 5 with m_max 0 accepts nothing.
    if (m_min == 0 && m_max == 0)
        return true;
    return message >= m_min && message <= m_max;
}

bool MessageFilter::accepts(const MSG& msg) const
{
    if (!acceptsMessage(msg.message))
        return false;
    // The handle -1 selects messages that belong to no window; a null m_hwnd accepts those and
    // every window's.
    if (m_hwnd == reinterpret_cast<HWND>(-1))
        return msg.hwnd == nullptr;
    return !m_hwnd || msg.hwnd == m_hwnd || IsChild(m_hwnd, msg.hwnd);
}

MessageQueue::MessageQueue(DWORD thread) : m_thread(thread) { }

MessageQueue::~MessageQueue()
{
    close();
}

// Senders still waiting on this thread get 0, as for a window that went away.
void MessageQueue::close()
{
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        // Emptied under the lock but answered after it: wake() locks the sender's queue, and
        // holding both could deadlock two threads closing at once.
        pending.swap(m_sent);
    }
    for (auto& sent : pending) {
        sent->m_done.store(true, std::memory_order_release);
        sent->m_sender->wake();
    }
}

std::shared_ptr<MessageQueue> MessageQueue::current()
{
    // This queue is not registered, so ofThread() does not find it, and each call makes another.
    if (t_queueGone)
        return std::make_shared<MessageQueue>(GetCurrentThreadId());
    if (t_queue.m_queue)
        return t_queue.m_queue;
    auto queue = std::make_shared<MessageQueue>(GetCurrentThreadId());
    {
        std::lock_guard lock(registryMutex());
        registry()[queue->thread()] = queue;
    }
    t_queue.m_queue = queue;
    return queue;
}

std::shared_ptr<MessageQueue> MessageQueue::ofThread(DWORD thread)
{
    // Locking the weak pointer gives the caller a share, so the queue outlives its thread while a
    // sender still uses it.
    std::lock_guard lock(registryMutex());
    auto it = registry().find(thread);
    return it == registry().end() ? nullptr : it->second.lock();
}

void MessageQueue::post(const MSG& msg, bool input)
{
    std::lock_guard lock(m_mutex);
    m_posted.push_back({msg, input});
    wakeLocked();
}

void MessageQueue::postFront(const MSG& msg)
{
    std::lock_guard lock(m_mutex);
    m_posted.push_front({msg, false});
    wakeLocked();
}

bool MessageQueue::takePosted(MSG& msg, const MessageFilter& filter, bool remove, bool* input)
{
    std::lock_guard lock(m_mutex);
    // Takes the first match, not the front: messages the filter rejects stay where they are, in
    // order.
    auto it = std::find_if(m_posted.begin(), m_posted.end(), [&](const Posted& p) { return filter.accepts(p.m_msg); });
    if (it == m_posted.end())
        return false;
    msg = it->m_msg;
    if (input)
        *input = it->m_input;
    if (remove)
        m_posted.erase(it);
    return true;
}

// Waiting sends are left in m_sent, because their senders still need an answer.
void MessageQueue::forgetWindow(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_posted, [&](const Posted& p) { return p.m_msg.hwnd == hwnd; });
    std::erase_if(m_timers, [&](const Timer& t) { return t.m_hwnd == hwnd; });
}

void MessageQueue::requestQuit(int exitCode)
{
    std::lock_guard lock(m_mutex);
    // A flag, not a queued message: requests with codes 1 and then 2 before a take give one
    // WM_QUIT, with wParam 2.
    m_quit = true;
    m_exitCode = exitCode;
    wakeLocked();
}

bool MessageQueue::takeQuit(MSG& msg, bool remove)
{
    std::lock_guard lock(m_mutex);
    if (!m_quit)
        return false;
    msg = MSG{};
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(m_exitCode);
    if (remove)
        m_quit = false;
    return true;
}

bool MessageQueue::pushSent(const std::shared_ptr<SentMessage>& sent)
{
    std::lock_guard lock(m_mutex);
    // Tested under the lock close() takes, so a send is either queued in time for close() to
    // answer it or refused here.
    if (m_closed)
        return false;
    m_sent.push_back(sent);
    wakeLocked();
    return true;
}

bool MessageQueue::handleSent()
{
    bool handled = false;
    while (true) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard lock(m_mutex);
            if (m_sent.empty())
                return handled;
            // Taken off the queue before it is handled, so a nested handleSent() cannot run it
            // twice. The lock is dropped too, as the handler may post or set timers on this same
            // queue.
            sent = std::move(m_sent.front());
            m_sent.pop_front();
        }
        ++t_handlingSent;
        sent->m_result = win::deliver(sent->m_hwnd, sent->m_message, sent->m_wParam, sent->m_lParam);
        --t_handlingSent;
        // The result is written before the flag and the flag before the wake; a sender woken
        // earlier could find nothing done and sleep again.
        sent->m_done.store(true, std::memory_order_release);
        sent->m_sender->wake();
        handled = true;
    }
}

UINT_PTR MessageQueue::setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    // Windows raises intervals below its minimum to that minimum.
    auto interval = std::chrono::milliseconds(std::max(elapse, USER_TIMER_MINIMUM));
    std::lock_guard lock(m_mutex);
    // Without a window the caller's id is ignored and the next number issued (1, then 2), so such
    // a call adds a timer and does not replace one.
    if (!hwnd)
        id = m_nextTimerId++;
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.m_hwnd == hwnd && t.m_id == id; });
    if (it == m_timers.end())
        it = m_timers.insert(m_timers.end(), Timer{hwnd, id, interval, {}, proc});
    it->m_interval = interval;
    it->m_proc = proc;
    it->m_due = std::chrono::steady_clock::now() + interval;
    // The thread may be asleep until a deadline worked out before this change; waking lets it work
    // out a new one.
    wakeLocked();
    return hwnd ? (id ? id : 1) : id;
}

bool MessageQueue::killTimer(HWND hwnd, UINT_PTR id)
{
    std::lock_guard lock(m_mutex);
    return std::erase_if(m_timers, [&](const Timer& t) { return t.m_hwnd == hwnd && t.m_id == id; }) > 0;
}

bool MessageQueue::takeTimer(MSG& msg, const MessageFilter& filter, bool remove)
{
    auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    for (auto& timer : m_timers) {
        if (timer.m_due > now)
            continue;
        MSG candidate;
        candidate.hwnd = timer.m_hwnd;
        candidate.message = WM_TIMER;
        candidate.wParam = timer.m_id;
        candidate.lParam = reinterpret_cast<LPARAM>(timer.m_proc);
        if (!filter.accepts(candidate))
            continue;
        msg = candidate;
        // Counted from now, not from the missed time: a 100 ms timer taken 350 ms late gives one
        // message and is next due in 100 ms, with no burst to catch up.
        if (remove)
            timer.m_due = now + timer.m_interval;
        return true;
    }
    return false;
}

bool MessageQueue::hasTimerProc(UINT_PTR id, TIMERPROC proc) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.m_id == id && t.m_proc == proc; });
}

// May lie in the past when a due timer has not been taken; a wait with that deadline returns at
// once.
std::optional<SteadyTime> MessageQueue::nextTimerDue() const
{
    std::lock_guard lock(m_mutex);
    std::optional<SteadyTime> due;
    for (const auto& timer : m_timers) {
        if (!due || timer.m_due < *due)
            due = timer.m_due;
    }
    return due;
}

// Worked out from what is pending now, so asking clears nothing.
DWORD MessageQueue::status() const
{
    auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    DWORD bits = 0;
    for (const auto& posted : m_posted) {
        const auto& msg = posted.m_msg;
        // WM_MOUSEMOVE equals WM_MOUSEFIRST, so it has to be tested before the mouse range or
        // moves would count as buttons.
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
            bits |= QS_KEY;
        else if (msg.message == WM_MOUSEMOVE)
            bits |= QS_MOUSEMOVE;
        else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
            bits |= QS_MOUSEBUTTON;
        else
            bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    }
    if (m_quit)
        bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    if (!m_sent.empty())
        bits |= QS_SENDMESSAGE;
    if (std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.m_due <= now; }))
        bits |= QS_TIMER;
    return bits;
}

std::uint64_t MessageQueue::wakeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_wakeCount;
}

void MessageQueue::wake()
{
    std::lock_guard lock(m_mutex);
    wakeLocked();
}

// The caller holds m_mutex. The Qt loop sleeps in its dispatcher, not on m_wakeup, and needs its
// own call.
void MessageQueue::wakeLocked()
{
    ++m_wakeCount;
    m_wakeup.notify_all();
    if (auto* dispatcher = m_dispatcher.load())
        dispatcher->wakeUp();
}

void MessageQueue::waitForWake(std::uint64_t seen, std::optional<SteadyTime> deadline)
{
    std::unique_lock lock(m_mutex);
    // With 7 read and a post since, the count is 8 and the wait ends at once. Any wake ends it,
    // even for work the caller's filter rejects, so the caller has to look again.
    auto woken = [&] { return m_wakeCount != seen; };
    if (deadline)
        m_wakeup.wait_until(lock, *deadline, woken);
    else
        m_wakeup.wait(lock, woken);
}

void MessageQueue::attachDispatcher(QAbstractEventDispatcher* dispatcher)
{
    m_dispatcher.store(dispatcher);
}

void MessageQueue::setLastMessage(const MSG& msg)
{
    // Written without the lock, and lastMessage() returns a reference, so both are for the queue's
    // own thread.
    m_lastMessage = msg;
    InputRouter::messageRetrieved(msg);
}

BOOL InSendMessage()
{
    return t_handlingSent > 0 ? TRUE : FALSE;
}

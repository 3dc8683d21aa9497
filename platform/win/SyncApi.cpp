// Event handles and the waits on them, including the wait that keeps the message queue going.

#include "platform/win/WinApi.h"

#include "platform/win/GuiThread.h"
#include "platform/win/KernelEvent.h"
#include "platform/win/MessageQueue.h"

#include <unordered_map>

namespace {

struct HandleTable {
    std::mutex m_mutex;
    std::unordered_map<ULONG_PTR, std::shared_ptr<KernelEvent>> m_events;
    ULONG_PTR m_next = 0x2000;
};

HandleTable& handles()
{
    static auto* table = new HandleTable;
    return *table;
}

std::shared_ptr<KernelEvent> eventOf(HANDLE handle)
{
    auto& table = handles();
    std::lock_guard lock(table.m_mutex);
    auto it = table.m_events.find(reinterpret_cast<ULONG_PTR>(handle));
    return it == table.m_events.end() ? nullptr : it->second;
}

std::optional<SteadyTime> deadlineAfter(DWORD milliseconds)
{
    if (milliseconds == INFINITE)
        return std::nullopt;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

// Takes the signals when the wait is satisfied; returns the index released, or -1.
int trySatisfy(const std::vector<std::shared_ptr<KernelEvent>>& events, bool waitAll)
{
    std::lock_guard lock(KernelEvent::mutex());
    if (waitAll) {
        for (auto& event : events) {
            if (!event->isSignalled())
                return -1;
        }
        for (auto& event : events)
            event->consume();
        return 0;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]->isSignalled()) {
            events[i]->consume();
            return static_cast<int>(i);
        }
    }
    return -1;
}

class WaitRegistration {
public:
    WaitRegistration(const std::vector<std::shared_ptr<KernelEvent>>& events, std::shared_ptr<MessageQueue> queue)
        : m_events(events), m_queue(std::move(queue))
    {
        std::lock_guard lock(KernelEvent::mutex());
        for (auto& event : m_events)
            event->addWaiter(m_queue);
    }
    ~WaitRegistration()
    {
        std::lock_guard lock(KernelEvent::mutex());
        for (auto& event : m_events)
            event->removeWaiter(m_queue.get());
    }
    WaitRegistration(const WaitRegistration&) = delete;
    WaitRegistration& operator=(const WaitRegistration&) = delete;

private:
    const std::vector<std::shared_ptr<KernelEvent>>& m_events;
    std::shared_ptr<MessageQueue> m_queue;
};

bool collect(DWORD count, const HANDLE* list, std::vector<std::shared_ptr<KernelEvent>>& events)
{
    if (count > MAXIMUM_WAIT_OBJECTS || (count && !list)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        auto event = eventOf(list[i]);
        if (!event) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        events.push_back(std::move(event));
    }
    return true;
}

bool hasInput(MessageQueue& queue, DWORD wakeMask)
{
    auto status = queue.status();
    if ((wakeMask & QS_PAINT) && !(status & QS_PAINT)) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE))
            status |= QS_PAINT;
    }
    return (status & wakeMask & ~QS_SENDMESSAGE) != 0;
}

// One wait for both kinds. With `pump`, messages sent to this thread are handled while it waits
// (Windows would return to let the caller do it), and posted input matching the mask ends the
// wait with WAIT_OBJECT_0 + count.
DWORD wait(DWORD count, const HANDLE* list, bool waitAll, DWORD milliseconds, bool pump, DWORD wakeMask)
{
    std::vector<std::shared_ptr<KernelEvent>> events;
    if (!collect(count, list, events))
        return WAIT_FAILED;
    auto queue = MessageQueue::current();
    if (pump)
        GuiThread::attach(*queue);
    WaitRegistration registration(events, queue);
    auto deadline = deadlineAfter(milliseconds);
    while (true) {
        auto seen = queue->wakeCount();
        if (!events.empty()) {
            auto index = trySatisfy(events, waitAll);
            if (index >= 0)
                return WAIT_OBJECT_0 + static_cast<DWORD>(index);
        }
        if (pump) {
            queue->handleSent();
            if (hasInput(*queue, wakeMask))
                return WAIT_OBJECT_0 + count;
        }
        if (deadline && std::chrono::steady_clock::now() >= *deadline)
            return WAIT_TIMEOUT;
        auto wakeAt = deadline;
        if (pump && (wakeMask & QS_TIMER)) {
            auto timer = queue->nextTimerDue();
            if (timer && (!wakeAt || *timer < *wakeAt))
                wakeAt = timer;
        }
        if (pump)
            GuiThread::pump(*queue, seen, wakeAt);
        else
            queue->waitForWake(seen, wakeAt);
    }
}

} // namespace

HANDLE CreateEventW(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, LPCWSTR)
{
    auto& table = handles();
    std::lock_guard lock(table.m_mutex);
    auto handle = table.m_next;
    table.m_next += 4;
    table.m_events.emplace(handle, std::make_shared<KernelEvent>(manualReset, initialState));
    return reinterpret_cast<HANDLE>(handle);
}

BOOL SetEvent(HANDLE handle)
{
    auto event = eventOf(handle);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::vector<std::shared_ptr<MessageQueue>> toWake;
    {
        std::lock_guard lock(KernelEvent::mutex());
        event->set(toWake);
    }
    for (auto& queue : toWake)
        queue->wake();
    return TRUE;
}

BOOL ResetEvent(HANDLE handle)
{
    auto event = eventOf(handle);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(KernelEvent::mutex());
    event->reset();
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    auto& table = handles();
    std::lock_guard lock(table.m_mutex);
    if (!table.m_events.erase(reinterpret_cast<ULONG_PTR>(handle))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return wait(1, &handle, false, milliseconds, false, 0);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* list, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    return wait(count, list, waitAll, milliseconds, false, 0);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* list, BOOL waitAll, DWORD milliseconds, DWORD wakeMask)
{
    return wait(count, list, waitAll, milliseconds, true, wakeMask);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* list, DWORD milliseconds, DWORD wakeMask, DWORD flags)
{
    return wait(count, list, flags & MWMO_WAITALL, milliseconds, true, wakeMask);
}

// Handles of events, mutexes and threads, and the waits on them, including the wait that keeps
// the message queue going.

#include "platform/win/WinApi.h"

#include "platform/win/GuiThread.h"
#include "platform/win/KernelEvent.h"
#include "platform/win/KernelMutex.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/SyncHandles.h"

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

struct HandleTable {
    std::mutex m_mutex;
    std::unordered_map<ULONG_PTR, std::shared_ptr<KernelObject>> m_objects;
    ULONG_PTR m_next = 0x2000;
};

HandleTable& handles()
{
    static auto* table = new HandleTable;
    return *table;
}

std::optional<SteadyTime> deadlineAfter(DWORD milliseconds)
{
    if (milliseconds == INFINITE)
        return std::nullopt;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

// Objects of other processes are looked at again this often while a wait sleeps.
constexpr auto kPollPeriod = std::chrono::milliseconds(5);

// The set counts of the manual-reset events among the objects when a wait begins (0 for others).
std::vector<std::uint64_t> setCounts(const std::vector<std::shared_ptr<KernelObject>>& objects)
{
    std::vector<std::uint64_t> counts;
    for (const auto& object : objects) {
        const auto* event = dynamic_cast<const KernelEvent*>(object.get());
        counts.push_back(event ? event->setCount() : 0);
    }
    return counts;
}

// A manual-reset event set while the wait for any object slept releases it, reset since or not.
// A wait for all still needs every object signalled at once.
bool setDuringWait(const KernelObject& object, std::uint64_t countAtStart)
{
    const auto* event = dynamic_cast<const KernelEvent*>(&object);
    return event && event->setSince(countAtStart);
}

// Takes the objects when the wait is satisfied; returns the result code, or -1.
long trySatisfy(const std::vector<std::shared_ptr<KernelObject>>& objects, const std::vector<std::uint64_t>& counts,
    bool waitAll)
{
    std::lock_guard lock(KernelObject::mutex());
    auto thread = GetCurrentThreadId();
    if (waitAll) {
        bool abandoned = false;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto taken = objects[i]->take(thread);
            if (taken == KernelObject::Take::NotYet) {
                for (std::size_t j = 0; j < i; ++j)
                    objects[j]->giveBack(thread);
                return -1;
            }
            abandoned = abandoned || taken == KernelObject::Take::TakenAbandoned;
        }
        return abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (setDuringWait(*objects[i], counts[i]))
            return static_cast<long>(WAIT_OBJECT_0 + i);
        auto taken = objects[i]->take(thread);
        if (taken == KernelObject::Take::Taken)
            return static_cast<long>(WAIT_OBJECT_0 + i);
        if (taken == KernelObject::Take::TakenAbandoned)
            return static_cast<long>(WAIT_ABANDONED_0 + i);
    }
    return -1;
}

class WaitRegistration {
public:
    WaitRegistration(const std::vector<std::shared_ptr<KernelObject>>& objects, std::shared_ptr<MessageQueue> queue)
        : m_objects(objects), m_queue(std::move(queue))
    {
        std::lock_guard lock(KernelObject::mutex());
        for (auto& object : m_objects)
            object->addWaiter(m_queue);
        m_setCounts = setCounts(m_objects);
    }
    ~WaitRegistration()
    {
        std::lock_guard lock(KernelObject::mutex());
        for (auto& object : m_objects)
            object->removeWaiter(m_queue.get());
    }
    WaitRegistration(const WaitRegistration&) = delete;
    WaitRegistration& operator=(const WaitRegistration&) = delete;

    // Taken with the registration, so that a set after it is seen by this wait.
    const std::vector<std::uint64_t>& setCountsAtStart() const { return m_setCounts; }

private:
    const std::vector<std::shared_ptr<KernelObject>>& m_objects;
    std::shared_ptr<MessageQueue> m_queue;
    std::vector<std::uint64_t> m_setCounts;
};

bool collect(DWORD count, const HANDLE* list, std::vector<std::shared_ptr<KernelObject>>& objects)
{
    if (count > MAXIMUM_WAIT_OBJECTS || (count && !list)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        auto object = win::kernelObject(list[i]);
        if (!object) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        objects.push_back(std::move(object));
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

std::optional<SteadyTime> earlier(std::optional<SteadyTime> a, std::optional<SteadyTime> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

// One wait for both kinds. With `pump`, messages sent to this thread are handled while it waits
// (Windows would return to let the caller do it), and posted input matching the mask ends the
// wait with WAIT_OBJECT_0 + count.
DWORD wait(DWORD count, const HANDLE* list, bool waitAll, DWORD milliseconds, bool pump, DWORD wakeMask)
{
    std::vector<std::shared_ptr<KernelObject>> objects;
    if (!collect(count, list, objects))
        return WAIT_FAILED;
    bool polling = std::any_of(objects.begin(), objects.end(), [](auto& o) { return o->needsPolling(); });
    auto queue = MessageQueue::current();
    if (pump)
        GuiThread::attach(*queue);
    WaitRegistration registration(objects, queue);
    auto deadline = deadlineAfter(milliseconds);
    while (true) {
        auto seen = queue->wakeCount();
        if (!objects.empty()) {
            auto result = trySatisfy(objects, registration.setCountsAtStart(), waitAll);
            if (result >= 0)
                return static_cast<DWORD>(result);
        }
        if (pump) {
            queue->handleSent();
            if (hasInput(*queue, wakeMask))
                return WAIT_OBJECT_0 + count;
        }
        auto now = std::chrono::steady_clock::now();
        if (deadline && now >= *deadline)
            return WAIT_TIMEOUT;
        auto wakeAt = deadline;
        if (pump && (wakeMask & QS_TIMER))
            wakeAt = earlier(wakeAt, queue->nextTimerDue());
        if (polling)
            wakeAt = earlier(wakeAt, now + kPollPeriod);
        if (pump)
            GuiThread::pump(*queue, seen, wakeAt);
        else
            queue->waitForWake(seen, wakeAt);
    }
}

void wakeAll(const std::vector<std::shared_ptr<MessageQueue>>& toWake)
{
    for (auto& queue : toWake)
        queue->wake();
}

} // namespace

namespace win {

HANDLE addKernelObject(std::shared_ptr<KernelObject> object)
{
    auto& table = handles();
    std::lock_guard lock(table.m_mutex);
    auto handle = table.m_next;
    table.m_next += 4;
    table.m_objects.emplace(handle, std::move(object));
    return reinterpret_cast<HANDLE>(handle);
}

std::shared_ptr<KernelObject> kernelObject(HANDLE handle)
{
    auto& table = handles();
    std::lock_guard lock(table.m_mutex);
    auto it = table.m_objects.find(reinterpret_cast<ULONG_PTR>(handle));
    return it == table.m_objects.end() ? nullptr : it->second;
}

} // namespace win

HANDLE CreateEventW(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, LPCWSTR)
{
    return win::addKernelObject(std::make_shared<KernelEvent>(manualReset, initialState));
}

BOOL SetEvent(HANDLE handle)
{
    auto event = win::kernelObjectAs<KernelEvent>(handle);
    if (!event)
        return FALSE;
    std::vector<std::shared_ptr<MessageQueue>> toWake;
    {
        std::lock_guard lock(KernelObject::mutex());
        event->set(toWake);
    }
    wakeAll(toWake);
    return TRUE;
}

BOOL ResetEvent(HANDLE handle)
{
    auto event = win::kernelObjectAs<KernelEvent>(handle);
    if (!event)
        return FALSE;
    std::lock_guard lock(KernelObject::mutex());
    event->reset();
    return TRUE;
}

HANDLE CreateMutexW(SECURITY_ATTRIBUTES*, BOOL initialOwner, LPCWSTR name)
{
    bool existed = false;
    auto mutex = name && *name ? KernelMutex::named(name, existed) : std::make_shared<KernelMutex>();
    if (!mutex)
        return nullptr;
    // The first owner request of a name that existed is ignored, as on Windows.
    if (initialOwner && !existed) {
        std::lock_guard lock(KernelObject::mutex());
        mutex->take(GetCurrentThreadId());
    }
    auto handle = win::addKernelObject(std::move(mutex));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : 0);
    return handle;
}

HANDLE CreateMutexA(SECURITY_ATTRIBUTES* attributes, BOOL initialOwner, LPCSTR name)
{
    auto wide = name ? QString::fromUtf8(name).toStdU16String() : std::u16string();
    return CreateMutexW(attributes, initialOwner, name ? wide.c_str() : nullptr);
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto mutex = KernelMutex::openNamed(name);
    if (!mutex) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return win::addKernelObject(std::move(mutex));
}

BOOL ReleaseMutex(HANDLE handle)
{
    auto mutex = win::kernelObjectAs<KernelMutex>(handle);
    if (!mutex)
        return FALSE;
    std::vector<std::shared_ptr<MessageQueue>> toWake;
    {
        std::lock_guard lock(KernelObject::mutex());
        if (!mutex->release(GetCurrentThreadId(), toWake)) {
            SetLastError(ERROR_NOT_OWNER);
            return FALSE;
        }
    }
    wakeAll(toWake);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    auto& table = handles();
    std::lock_guard lock(table.m_mutex);
    if (!table.m_objects.erase(reinterpret_cast<ULONG_PTR>(handle))) {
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

/*
 * Holds the lock shared by the waitable objects and each object's list of sleeping queues. The
 * list keeps weak pointers, so a waiter does not keep a thread's queue alive.
 */
#include "platform/win/KernelObject.h"

#include "platform/win/MessageQueue.h"

#include <algorithm>

std::mutex& KernelObject::mutex()
{
    static std::mutex mutex;
    return mutex;
}

void KernelObject::addWaiter(const std::shared_ptr<MessageQueue>& queue)
{
    m_waiters.push_back(queue);
}

void KernelObject::removeWaiter(const MessageQueue* queue)
{
    std::erase_if(m_waiters, [&](const std::weak_ptr<MessageQueue>& w) {
        auto locked = w.lock();
        return !locked || locked.get() == queue;
    });
}

std::size_t KernelObject::waiterCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_waiters.begin(), m_waiters.end(), [](const auto& w) { return !w.expired(); }));
}

// Collected queues stay listed; it takes removeWaiter() to drop them.
void KernelObject::collectWaiters(std::vector<std::shared_ptr<MessageQueue>>& toWake)
{
    for (auto& waiter : m_waiters) {
        if (auto queue = waiter.lock())
            toWake.push_back(std::move(queue));
    }
}

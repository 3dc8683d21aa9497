#include "platform/win/KernelEvent.h"

#include "platform/win/MessageQueue.h"

#include <algorithm>

KernelEvent::KernelEvent(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) { }

std::mutex& KernelEvent::mutex()
{
    static std::mutex mutex;
    return mutex;
}

void KernelEvent::consume()
{
    if (!m_manualReset)
        m_signalled = false;
}

void KernelEvent::set(std::vector<std::shared_ptr<MessageQueue>>& toWake)
{
    m_signalled = true;
    for (auto& waiter : m_waiters) {
        if (auto queue = waiter.lock())
            toWake.push_back(std::move(queue));
    }
}

void KernelEvent::addWaiter(const std::shared_ptr<MessageQueue>& queue)
{
    m_waiters.push_back(queue);
}

void KernelEvent::removeWaiter(const MessageQueue* queue)
{
    std::erase_if(m_waiters, [&](const std::weak_ptr<MessageQueue>& w) {
        auto locked = w.lock();
        return !locked || locked.get() == queue;
    });
}

/*
 * Changes the event's state: take() clears the signal of an auto-reset event only, and set()
 * collects the waiting queues for the caller to wake.
 */
#include "platform/win/KernelEvent.h"

KernelEvent::KernelEvent(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) { }

KernelObject::Take KernelEvent::take(DWORD)
{
    if (!m_signalled)
        return Take::NotYet;
    if (!m_manualReset)
        m_signalled = false;
    return Take::Taken;
}

void KernelEvent::giveBack(DWORD)
{
    m_signalled = true;
}

void KernelEvent::set(std::vector<std::shared_ptr<MessageQueue>>& toWake)
{
    m_signalled = true;
    ++m_sets;
    collectWaiters(toWake);
}

#include "platform/activex/EventConnection.h"

#include <utility>

EventConnection::EventConnection(IUnknown* source, REFIID iid, IUnknown* sink)
{
    auto container = comQuery<IConnectionPointContainer>(source);
    if (!container || !sink || FAILED(container->FindConnectionPoint(iid, m_point.put())))
        return;
    if (FAILED(m_point->Advise(sink, &m_cookie))) {
        m_point = nullptr;
        m_cookie = 0;
    }
}

EventConnection::EventConnection(EventConnection&& other) noexcept
    : m_point(std::move(other.m_point)), m_cookie(std::exchange(other.m_cookie, 0))
{
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept
{
    if (this != &other) {
        Disconnect();
        m_point = std::move(other.m_point);
        m_cookie = std::exchange(other.m_cookie, 0);
    }
    return *this;
}

void EventConnection::Disconnect()
{
    if (m_point && m_cookie)
        m_point->Unadvise(m_cookie);
    m_point = nullptr;
    m_cookie = 0;
}

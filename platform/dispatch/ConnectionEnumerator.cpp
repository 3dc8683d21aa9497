/*
 * Walks a fixed list of connections with a position of its own. create() moves the list into
 * shared read-only storage, and Clone() shares that storage but starts at the current position.
 * Calls that use the position hold the object's lock, so concurrent callers do not receive the
 * same item twice.
 */
#include "platform/dispatch/ConnectionEnumerator.h"

#include <algorithm>

HRESULT ConnectionEnumerator::create(Connections connections, IEnumConnections** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    auto shared = std::make_shared<const Connections>(std::move(connections));
    return ComObject<ConnectionEnumerator>::make(std::move(shared))->QueryInterface(enumerator);
}

HRESULT ConnectionEnumerator::Next(ULONG count, CONNECTDATA* items, ULONG* fetched)
{
    // fetched may be null only when one item is asked for, since S_OK or S_FALSE then tells the
    // count.
    if (!items || (count != 1 && !fetched))
        return E_POINTER;
    ObjectLock::Guard guard(objectLock());
    ULONG done = 0;
    for (; done < count && m_position < m_connections->size(); ++done, ++m_position) {
        const Connection& connection = (*m_connections)[m_position];
        items[done].pUnk = connection.sink.get();
        // The caller owns this reference and must release it.
        items[done].pUnk->AddRef();
        items[done].dwCookie = connection.cookie;
    }
    if (fetched)
        *fetched = done;
    return done == count ? S_OK : S_FALSE;
}

HRESULT ConnectionEnumerator::Skip(ULONG count)
{
    ObjectLock::Guard guard(objectLock());
    size_t left = m_connections->size() - m_position;
    // Stops at the end: skipping 5 with 2 left moves by 2 and returns S_FALSE.
    m_position += std::min<size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
}

HRESULT ConnectionEnumerator::Reset()
{
    ObjectLock::Guard guard(objectLock());
    m_position = 0;
    return S_OK;
}

HRESULT ConnectionEnumerator::Clone(IEnumConnections** clone)
{
    if (!clone)
        return E_POINTER;
    ObjectLock::Guard guard(objectLock());
    return ComObject<ConnectionEnumerator>::make(m_connections, m_position)->QueryInterface(clone);
}

/*
 * Hands out a fixed list of connection points from a movable position. create() puts the list into
 * shared read-only storage, which Clone() reuses from the current position. The object's lock
 * guards the position in each call that touches it.
 */
#include "platform/dispatch/ConnectionPointEnumerator.h"

#include <algorithm>

HRESULT ConnectionPointEnumerator::create(Points points, IEnumConnectionPoints** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    auto shared = std::make_shared<const Points>(std::move(points));
    return ComObject<ConnectionPointEnumerator>::make(std::move(shared))->QueryInterface(enumerator);
}

HRESULT ConnectionPointEnumerator::Next(ULONG count, IConnectionPoint** items, ULONG* fetched)
{
    // Without fetched a caller could not tell how many of several items were filled in, so it may
    // be null only for a count of 1.
    if (!items || (count != 1 && !fetched))
        return E_POINTER;
    ObjectLock::Guard guard(objectLock());
    ULONG done = 0;
    for (; done < count && m_position < m_points->size(); ++done, ++m_position)
        (*m_points)[m_position].copyTo(&items[done]);
    if (fetched)
        *fetched = done;
    return done == count ? S_OK : S_FALSE;
}

HRESULT ConnectionPointEnumerator::Skip(ULONG count)
{
    ObjectLock::Guard guard(objectLock());
    // The position never passes the end, so this subtraction cannot wrap around.
    size_t left = m_points->size() - m_position;
    m_position += std::min<size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
}

HRESULT ConnectionPointEnumerator::Reset()
{
    ObjectLock::Guard guard(objectLock());
    m_position = 0;
    return S_OK;
}

HRESULT ConnectionPointEnumerator::Clone(IEnumConnectionPoints** clone)
{
    if (!clone)
        return E_POINTER;
    ObjectLock::Guard guard(objectLock());
    return ComObject<ConnectionPointEnumerator>::make(m_points, m_position)->QueryInterface(clone);
}

/*
 * Searches and lists the connection points of a container. A found point is returned with a
 * reference, which counts on the container; for a listing the points are copied into an
 * enumerator, and an unknown interface gives CONNECT_E_NOCONNECTION.
 */
#include "platform/dispatch/ConnectionPointContainerImpl.h"

#include "platform/dispatch/ConnectionPointEnumerator.h"

HRESULT findConnectionPoint(std::span<ConnectionPoint* const> points, REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    for (ConnectionPoint* candidate : points) {
        if (candidate->iid() == riid) {
            *point = candidate;
            candidate->AddRef();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT enumConnectionPoints(std::span<ConnectionPoint* const> points, IEnumConnectionPoints** enumerator)
{
    ConnectionPointEnumerator::Points held(points.begin(), points.end());
    return ConnectionPointEnumerator::create(std::move(held), enumerator);
}

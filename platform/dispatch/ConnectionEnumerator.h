/*
 * Declares an enumerator that pairs a shared, unchanging list with a private position, so clones
 * cost no copy of the list and advance independently.
 */
#pragma once
// IEnumConnections over the connections of a point as they were when it was asked for.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

#include <memory>
#include <vector>

class ConnectionEnumerator : public ObjectRoot, public IEnumConnections {
public:
    using Interfaces = InterfaceList<IEnumConnections>;

    // Holding the sink by ComPtr keeps it alive for the enumerator even after it is unadvised.
    struct Connection {
        ComPtr<IUnknown> sink;
        DWORD cookie;
    };
    using Connections = std::vector<Connection>;

    explicit ConnectionEnumerator(std::shared_ptr<const Connections> connections, size_t position = 0)
        : m_connections(std::move(connections)), m_position(position) { }

    static HRESULT create(Connections connections, IEnumConnections** enumerator);

    HRESULT Next(ULONG count, CONNECTDATA* items, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumConnections** clone) override;

private:
    // Const because clones read it under their own separate locks.
    std::shared_ptr<const Connections> m_connections;
    size_t m_position = 0;
};

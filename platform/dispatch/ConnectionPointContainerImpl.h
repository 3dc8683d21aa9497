#pragma once
// IConnectionPointContainer with one connection point per sink interface, for an object that
// raises events:
//
//   class CSample : public ObjectRoot, public DispatchImpl<ISample>,
//                   public ConnectionPointContainerImpl<_ISampleEvents> {
//   public:
//       using Interfaces = InterfaceList<ISample, Entry<IDispatch, ISample>, IConnectionPointContainer>;
//       void changed() { Fire_Changed(...); }
//   };

#include "platform/dispatch/ConnectionPointImpl.h"

#include <array>
#include <span>

// The container's calls over its points (the parts that need no template).
HRESULT findConnectionPoint(std::span<ConnectionPoint* const> points, REFIID riid, IConnectionPoint** point);
HRESULT enumConnectionPoints(std::span<ConnectionPoint* const> points, IEnumConnectionPoints** enumerator);

template <class... Sinks>
class ConnectionPointContainerImpl : public IConnectionPointContainer, public ConnectionPointImpl<Sinks>... {
public:
    ConnectionPointContainerImpl()
        : m_points{&static_cast<ConnectionPointImpl<Sinks>&>(*this).connectionPoint()...}
    {
        for (ConnectionPoint* point : m_points)
            point->setContainer(this);
    }
    ConnectionPointContainerImpl(const ConnectionPointContainerImpl&) = delete;
    ConnectionPointContainerImpl& operator=(const ConnectionPointContainerImpl&) = delete;

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** enumerator) override
    {
        return enumConnectionPoints(m_points, enumerator);
    }
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        return findConnectionPoint(m_points, riid, point);
    }

private:
    std::array<ConnectionPoint*, sizeof...(Sinks)> m_points;
};

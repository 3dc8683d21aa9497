#pragma once
// IEnumConnectionPoints over the points of a container. Each point held counts on the container.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

#include <memory>
#include <vector>

class ConnectionPointEnumerator : public ObjectRoot, public IEnumConnectionPoints {
public:
    using Interfaces = InterfaceList<IEnumConnectionPoints>;
    using Points = std::vector<ComPtr<IConnectionPoint>>;

    explicit ConnectionPointEnumerator(std::shared_ptr<const Points> points, size_t position = 0)
        : m_points(std::move(points)), m_position(position) { }

    static HRESULT create(Points points, IEnumConnectionPoints** enumerator);

    HRESULT Next(ULONG count, IConnectionPoint** items, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumConnectionPoints** clone) override;

private:
    std::shared_ptr<const Points> m_points;
    size_t m_position = 0;
};

#pragma once
// Places one graph object at a point of the plot its value mapper spans, again whenever the
// object is asked where it is, so that a new plot rectangle moves it.

#include "platform/plotter/PlainObject.h"
#include "platform/plotter/PlotObject.h"

namespace qpg {

class CAnchor final : public PlainObject<IAnchor> {
public:
    HRESULT SetObject(IUnknown* object) override;
    HRESULT GetObject(IUnknown** object) override;
    HRESULT SetMapper(IMapper* mapper) override;
    HRESULT SetOffset(long dx, long dy) override;
    HRESULT SetStretch(long dx, long dy) override;
    HRESULT SetAnchorPoint(long code) override;

    void Update();

private:
    ~CAnchor() override;
    void Unbind();

    Held<IUnknown> m_object;
    PlotObject* m_placed = nullptr;
    Held<IMapper> m_mapper;
    POINT m_offset {};
    POINT m_stretch {};
    long m_code = 0;
};

} // namespace qpg

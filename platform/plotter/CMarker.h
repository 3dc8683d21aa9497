#pragma once
// A mark on a curve at a position along it, in one of the library's shapes.

#include "platform/plotter/CCurve.h"

namespace qpg {

class CMarker final : public GraphObject<IMarker> {
public:
    HRESULT SetShape(long shape) override;
    HRESULT SetCurve(IUnknown* curve) override;
    HRESULT GetCurve(IUnknown** curve) override;
    HRESULT SetMapper(IMapper* mapper) override;
    HRESULT SetPosition(double x) override;
    HRESULT GetShape(long* shape) override
    {
        if (!shape)
            return E_POINTER;
        *shape = m_shape;
        return S_OK;
    }

    bool Fires(const IID& iid) const override { return iid == IMarkerEvents::iid || GraphObject::Fires(iid); }
    void Draw(HDC dc) override;

    ~CMarker() override;

private:
    long m_shape = 0;
    double m_position = 0.0;
    Held<IUnknown> m_curve;
    Held<IMapper> m_mapper;
};

} // namespace qpg

/*
 * Declares a cursor that holds a counted reference to its curve, while the curve points back
 * without one, so the two do not keep each other alive.
 */
#pragma once
// A vertical line across the plot at a position along a curve.

#include "platform/plotter/CCurve.h"

namespace qpg {

class CCursor final : public GraphObject<ICursor> {
public:
    HRESULT SetShape(long shape) override;
    HRESULT SetCurve(IUnknown* curve, long flags) override;
    HRESULT GetCurve(IUnknown** curve) override;
    HRESULT SetPosition(double x) override;
    HRESULT GetShape(long* shape) override
    {
        if (!shape)
            return E_POINTER;
        *shape = m_shape;
        return S_OK;
    }

    bool Fires(const IID& iid) const override { return iid == ICursorEvents::iid || GraphObject::Fires(iid); }
    void Draw(HDC dc) override;

    ~CCursor() override;

private:
    long m_shape = 0;
    // A value on the curve's x scale, not a pixel; it is mapped at each draw.
    double m_position = 0.0;
    Held<IUnknown> m_curve;
};

} // namespace qpg

/*
 * Draws a line at a position given in curve values, using the mapper of the curve it is attached
 * to. The curve keeps a bare pointer to the cursor and draws it, so the cursor must detach before
 * it changes curve or is destroyed. A move is passed to the event sinks before the redraw is
 * requested.
 */
#include "platform/plotter/CCursor.h"

#include "platform/gdi/GdiApi.h"

namespace qpg {

CCursor::~CCursor()
{
    if (auto* curve = curveOf(m_curve.get()))
        curve->Detach(this);
}

HRESULT CCursor::SetShape(long shape)
{
    m_shape = shape;
    return S_OK;
}

HRESULT CCursor::SetCurve(IUnknown* curve, long)
{
    // Detaching comes first, as the reset may drop the last reference to the old curve.
    if (auto* old = curveOf(m_curve.get()))
        old->Detach(this);
    m_curve.Reset(curve);
    if (auto* now = curveOf(curve))
        now->Attach(this);
    return S_OK;
}

HRESULT CCursor::GetCurve(IUnknown** curve)
{
    if (!curve)
        return E_POINTER;
    *curve = m_curve.get();
    if (!*curve)
        return E_FAIL;
    (*curve)->AddRef();
    return S_OK;
}

HRESULT CCursor::SetPosition(double x)
{
    m_position = x;
    for (IUnknown* sink : Sinks(ICursorEvents::iid))
        static_cast<ICursorEvents*>(sink)->OnCursorMoved(x);
    FireInvalidate();
    return S_OK;
}

// Shape 22 is a full-height line, 41 a short mark at the plot's foot; no shape draws nothing.
void CCursor::Draw(HDC dc)
{
    auto* curve = curveOf(m_curve.get());
    if (!curve || !curve->Mapper() || (m_shape != 22 && m_shape != 41))
        return;
    long x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    curve->Mapper()->GetDeviceExtent(&x0, &x1, &y0, &y1);
    long x = 0;
    curve->Mapper()->ValueToX(m_position, &x, 0);
    // With the plot's foot at 400, shape 41 starts at 392. LineTo leaves out its end pixel.
    MoveToEx(dc, int(x), int(m_shape == 22 ? y0 : y1 - 8), nullptr);
    LineTo(dc, int(x), int(y1));
}

} // namespace qpg

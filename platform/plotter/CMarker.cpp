/*
 * Draws a small shape at a position on a curve, with the height read from the curve at drawing
 * time. SetCurve keeps the marker attached to one curve at a time, and SetPosition reports a move
 * to the marker's own sinks before it asks for a redraw.
 */
#include "platform/plotter/CMarker.h"

#include "platform/gdi/GdiApi.h"

namespace qpg {
namespace {

constexpr long kHalf = 4;

} // namespace

CMarker::~CMarker()
{
    // The curve must drop this marker before it is gone. The curve is still alive here, because
    // m_curve releases its reference only after this body has run.
    if (auto* curve = curveOf(m_curve.get()))
        curve->Detach(this);
}

HRESULT CMarker::SetShape(long shape)
{
    m_shape = shape;
    return S_OK;
}

HRESULT CMarker::SetCurve(IUnknown* curve)
{
    // Detaching comes before the Reset, which may release the last reference to the old curve.
    if (auto* old = curveOf(m_curve.get()))
        old->Detach(this);
    m_curve.Reset(curve);
    if (auto* now = curveOf(curve))
        now->Attach(this);
    return S_OK;
}

HRESULT CMarker::GetCurve(IUnknown** curve)
{
    if (!curve)
        return E_POINTER;
    *curve = m_curve.get();
    if (!*curve)
        return E_FAIL;
    (*curve)->AddRef();
    return S_OK;
}

HRESULT CMarker::SetMapper(IMapper* mapper)
{
    m_mapper.Reset(mapper);
    return S_OK;
}

HRESULT CMarker::SetPosition(double x)
{
    m_position = x;
    // Sinks returns only pointers that were queried for this interface, which is what makes the
    // static_cast valid.
    for (IUnknown* sink : Sinks(IMarkerEvents::iid))
        static_cast<IMarkerEvents*>(sink)->OnMarkerMoved(x);
    FireInvalidate();
    return S_OK;
}

// Shape 6 is a cross, 9 a triangle standing on the point, any other but 0 a small square; 0 is
// no shape.
void CMarker::Draw(HDC dc)
{
    auto* curve = curveOf(m_curve.get());
    // The marker's own mapper wins over the curve's. Without a curve, a mapper or a value at the
    // position, nothing is drawn.
    IMapper* mapper = m_mapper ? m_mapper.get() : curve ? curve->Mapper() : nullptr;
    double value = 0.0;
    if (!curve || !mapper || FAILED(curve->GetValueAt(m_position, &value)))
        return;
    long x = 0, y = 0;
    mapper->ValueToX(m_position, &x, 0);
    mapper->ValueToY(value, &y, 0);
    const int l = int(x - kHalf), r = int(x + kHalf), t = int(y - kHalf), b = int(y + kHalf);
    if (m_shape == 6) {
        MoveToEx(dc, l, t, nullptr);
        // LineTo leaves out its end point, hence the extra pixel: for x = 100 the stroke covers 96
        // to 104.
        LineTo(dc, r + 1, b + 1);
        MoveToEx(dc, l, b, nullptr);
        LineTo(dc, r + 1, t - 1);
    } else if (m_shape == 9) {
        // The tip is on the point and the flat side above it: at (100, 100) the upper corners are
        // (96, 92) and (104, 92).
        const POINT triangle[] = { { LONG(x), LONG(y) }, { l, LONG(t - kHalf) }, { r, LONG(t - kHalf) }, { LONG(x), LONG(y) } };
        Polyline(dc, triangle, 4);
    } else if (m_shape != 0) {
        Rectangle(dc, l, t, r + 1, b + 1);
    }
}

} // namespace qpg

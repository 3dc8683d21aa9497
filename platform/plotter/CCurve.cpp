/*
 * Keeps a series of points in value units and maps them to device points at each draw, so a
 * changed mapper needs no new data. SetData accepts only ascending x, the order GetValueAt's
 * binary search relies on. Draw paints the line, then the label, then the attached objects, which
 * end up on top.
 */
#include "platform/plotter/CCurve.h"

#include "platform/gdi/GdiApi.h"
#include "platform/plotter/CStyle.h"

#include <algorithm>

namespace qpg {

HRESULT CCurve::SetFlags(long flags)
{
    m_flags = flags;
    return S_OK;
}

HRESULT CCurve::SetLabel(IUnknown* label)
{
    m_label.Reset(label);
    return S_OK;
}

HRESULT CCurve::SetLabelPoint(long code)
{
    m_labelPoint = code;
    return S_OK;
}

HRESULT CCurve::SetStyle(IUnknown* style)
{
    m_style.Reset(style);
    return S_OK;
}

HRESULT CCurve::SetMapper(IMapper* mapper)
{
    m_mapper.Reset(mapper);
    return S_OK;
}

HRESULT CCurve::SetData(const double* x, const double* y, long count)
{
    if (count < 0 || (count > 0 && (!x || !y)))
        return E_INVALIDARG;
    // Equal neighbours pass, so a vertical step is allowed. A count of 0 empties the curve, even
    // with null pointers.
    if (!std::is_sorted(x, x + count))
        return E_INVALIDARG;
    m_x.assign(x, x + count);
    m_y.assign(y, y + count);
    FireInvalidate();
    return S_OK;
}

HRESULT CCurve::GetValueAt(double x, double* y)
{
    if (!y)
        return E_POINTER;
    if (m_x.empty() || x < m_x.front() || x > m_x.back())
        return E_FAIL;
    // Finds the first x not below the one asked for; of several equal x values the first one's y
    // is returned.
    const auto upper = std::lower_bound(m_x.begin(), m_x.end(), x);
    const auto i = std::size_t(upper - m_x.begin());
    if (m_x[i] == x || i == 0) {
        *y = m_y[i];
        return S_OK;
    }
    // The exact match is handled above, so the two x values differ and the divisor is not zero.
    // Between (2, 10) and (4, 20), x = 2.5 gives t = 0.25 and y = 12.5.
    const double t = (x - m_x[i - 1]) / (m_x[i] - m_x[i - 1]);
    *y = m_y[i - 1] + t * (m_y[i] - m_y[i - 1]);
    return S_OK;
}

void CCurve::Attach(PlotObject* attachment) { m_attachments.push_back(attachment); }

void CCurve::Detach(PlotObject* attachment) { std::erase(m_attachments, attachment); }

void CCurve::Draw(HDC dc)
{
    if (!m_mapper || m_x.empty())
        return;
    std::vector<POINT> points(m_x.size());
    for (std::size_t i = 0; i < m_x.size(); ++i) {
        long x = 0, y = 0;
        m_mapper->ValueToX(m_x[i], &x, 0);
        m_mapper->ValueToY(m_y[i], &y, 0);
        points[i] = { LONG(x), LONG(y) };
    }
    {
        SelectedPen pen(dc, CStyle::PenOf(m_style.get()));
        Polyline(dc, points.data(), int(points.size()));
    }
    if (auto* label = plotObjectOf(m_label.get())) {
        IGraphObject* graphObject = nullptr;
        if (SUCCEEDED(m_label->QueryInterface(IGraphObject::iid, reinterpret_cast<void**>(&graphObject)))) {
            graphObject->SetReferencePoint(m_labelPoint);
            graphObject->Release();
        }
        // An anchored label gets its place from its anchor; any other follows the last point.
        if (!label->Anchor())
            label->Place(points.back(), 0, 0);
        label->Draw(dc);
    }
    // A copy, so that an attachment that attaches or detaches while drawing does not upset the
    // loop.
    const auto attachments = m_attachments;
    for (auto* attachment : attachments)
        attachment->Draw(dc);
}

CCurve* curveOf(IUnknown* unknown) { return dynamic_cast<CCurve*>(unknown); }

} // namespace qpg

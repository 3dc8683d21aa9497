#pragma once
// A line through a series of points, with an optional label at its last point and the markers
// and cursors that ride on it.

#include "platform/plotter/PlotObject.h"

#include <vector>

namespace qpg {

class CCurve final : public GraphObject<ICurve> {
public:
    HRESULT SetFlags(long flags) override;
    HRESULT SetLabel(IUnknown* label) override;
    HRESULT SetLabelPoint(long code) override;
    HRESULT SetStyle(IUnknown* style) override;
    HRESULT SetMapper(IMapper* mapper) override;
    HRESULT SetData(const double* x, const double* y, long count) override;
    HRESULT GetValueAt(double x, double* y) override;

    IMapper* Mapper() const { return m_mapper.get(); }
    // Markers and cursors on the curve, drawn after it; each leaves before it goes.
    void Attach(PlotObject* attachment);
    void Detach(PlotObject* attachment);

    void Draw(HDC dc) override;

private:
    long m_flags = 0;
    long m_labelPoint = 5;
    Held<IUnknown> m_label;
    Held<IUnknown> m_style;
    Held<IMapper> m_mapper;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<PlotObject*> m_attachments;
};

// The curve behind a curve's unknown, or null.
CCurve* curveOf(IUnknown* unknown);

} // namespace qpg

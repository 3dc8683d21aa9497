#pragma once
// The grid lines of a plot at the values of its two divisions.

#include "platform/plotter/PlotObject.h"

namespace qpg {

class CGrid final : public GraphObject<IGrid> {
public:
    HRESULT SetFlags(long flags) override;
    HRESULT SetDivisions(IDivision* horizontal, IDivision* vertical) override;
    HRESULT SetLimits(long limitA, long limitB) override;
    HRESULT SetStyles(IUnknown* styleA, IUnknown* styleB) override;

    void Draw(HDC dc) override;

private:
    void DrawLines(HDC dc, IDivision* division, long limit, bool vertical);

    long m_flags = 3;
    long m_limitA = 0;
    long m_limitB = 0;
    Held<IDivision> m_horizontal;
    Held<IDivision> m_vertical;
    Held<IUnknown> m_styleA;
    Held<IUnknown> m_styleB;
};

} // namespace qpg

/*
 * Turns the ticks of two divisions into lines across the plot. The division's enumerator says
 * where each line stands, and the extent of the division's mapper says how far it runs. Each
 * direction has its own flag bit and level limit, while both share the two styles.
 */
#include "platform/plotter/CGrid.h"

#include "platform/gdi/GdiApi.h"
#include "platform/plotter/CStyle.h"

namespace qpg {

HRESULT CGrid::SetFlags(long flags)
{
    m_flags = flags;
    return S_OK;
}

HRESULT CGrid::SetDivisions(IDivision* horizontal, IDivision* vertical)
{
    m_horizontal.Reset(horizontal);
    m_vertical.Reset(vertical);
    return S_OK;
}

HRESULT CGrid::SetLimits(long limitA, long limitB)
{
    m_limitA = limitA;
    m_limitB = limitB;
    return S_OK;
}

HRESULT CGrid::SetStyles(IUnknown* styleA, IUnknown* styleB)
{
    m_styleA.Reset(styleA);
    m_styleB.Reset(styleB);
    return S_OK;
}

void CGrid::Draw(HDC dc)
{
    // The horizontal division holds positions along x, so its lines are drawn vertical; bit 2 does
    // the reverse.
    if (m_flags & 1)
        DrawLines(dc, m_horizontal.get(), m_limitA, true);
    if (m_flags & 2)
        DrawLines(dc, m_vertical.get(), m_limitB, false);
}

// The major lines take the first style, the finer ones the second; levels past the limit are
// left out.
void CGrid::DrawLines(HDC dc, IDivision* division, long limit, bool vertical)
{
    if (!division)
        return;
    IMapper* mapper = nullptr;
    if (FAILED(division->GetMapper(&mapper)) || !mapper)
        return;
    long x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    mapper->GetDeviceExtent(&x0, &x1, &y0, &y1);
    mapper->Release();
    IEnumDivision* lines = nullptr;
    if (FAILED(division->GetEnum(&lines)) || !lines)
        return;
    // A division has no level past its own count, whatever the limit says.
    long levels = 1;
    division->GetLevels(&levels);
    // A limit of 3 on a division of 2 levels draws levels 0 and 1; a negative limit draws none.
    // Finer lines come after the major ones and so lie over them where they cross.
    for (long level = 0; level <= limit && level < levels; ++level) {
        SelectedPen pen(dc, CStyle::PenOf(level == 0 ? m_styleA.get() : m_styleB.get()));
        double value = 0.0;
        long x = 0, y = 0;
        // One enumerator serves every level, so it is set back before each pass.
        lines->ResetLevel(level);
        while (lines->NextOfLevel(&value, &x, &y) == S_OK) {
            if (vertical) {
                MoveToEx(dc, int(x), int(y0), nullptr);
                LineTo(dc, int(x), int(y1));
            } else {
                MoveToEx(dc, int(x0), int(y), nullptr);
                LineTo(dc, int(x1), int(y));
            }
        }
    }
    lines->Release();
}

} // namespace qpg

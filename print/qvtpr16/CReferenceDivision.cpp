/*
 * Builds the division's entries level by level into m_enum. Recompute refreshes the range and
 * step, then calls BuildLevel with a finer step each time until it returns TRUE or m_levels is
 * reached.
 */
#include "print/qvtpr16/CReferenceDivision.h"

#include <cmath>
#include <cstdlib>

namespace qvtp {

CReferenceDivision::CReferenceDivision()
{
    m_levels = 1;
    m_orientation = 1;
}

void CReferenceDivision::Recompute()
{
    m_enum->Clear();
    m_min = 0.0;
    m_max = 0.0;
    m_dirty = FALSE;
    GetRange(&m_min, &m_max);
    AdjustRange();
    ChooseStep();
    // An index of -1 starts past the table, so finer steps come from dividing by m_divider.
    auto index = m_stepIndex == -1 ? static_cast<long>(m_steps.size()) : m_stepIndex;
    double step = m_step;
    for (long level = 0; level < m_levels; ++level) {
        if (BuildLevel(level, &step))
            break;
        if (index < static_cast<long>(m_steps.size()) - 1)
            step = m_steps[std::size_t(++index)];
        else
            step /= m_divider;
    }
}

BOOL CReferenceDivision::BuildLevel(long level, double* step)
{
    if (!m_mapper)
        return TRUE;
    long x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    m_mapper->GetDeviceExtent(&x0, &x1, &y0, &y1);
    if (m_orientation != 1 || std::labs(y1 - y0) < m_minCount)
        return FALSE;
    if (CheckSpacing(level, step))
        return TRUE;
    double v = 0.0;
    if (!GetFirstDivision(*step, &v))
        return FALSE;
    const double reference = DisplayReference();
    // Shifts the grid onto the reference: step 5, reference 12 and first division 10 give 12; with
    // m_min 6 it steps back to 7.
    v += std::fmod(reference, *step);
    if (v < m_min)
        v += *step;
    else if (v - *step > m_min + 1e-8)
        v -= *step;
    while (v <= m_max) {
        const double d = v - reference;
        long y = 0;
        double value = 0.0;
        if (Entry(v, d, y, value))
            m_enum->Add(value, x0, y, level);
        // A step too small to change v would loop forever.
        if (v + *step == v)
            break;
        v += *step;
    }
    return FALSE;
}

} // namespace qvtp

/*
 * Shifts an axis's range into display values and brings tick values back to stored ones, and finds
 * a lower bound for a trace's power axis.
 */
#include "print/qvtpr16/CPowerDivision.h"

#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/ValueFormat.h"

#include <cmath>

namespace qvtp {

HRESULT CPowerDivision::SetUnit(long unit)
{
    if (unit == m_unit)
        return S_OK;
    return CDivision::SetUnit(unit);
}

void CPowerDivision::SetOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    Changed();
}

void CPowerDivision::AdjustRange()
{
    if (m_offset == 0.0)
        return;
    if (m_unit == kDbm) {
        m_min += m_offset;
        m_max += m_offset;
    } else {
        // PositionValue undoes this: a bound grows by the factor 1 + ratio, and the division by
        // ratio + 1 takes it back.
        m_min += m_min * DbToRatio(m_offset);
        m_max += m_max * DbToRatio(m_offset);
    }
}

double CPowerDivision::PositionValue(double v, bool)
{
    if (m_offset == 0.0)
        return v;
    if (m_unit == kDbm)
        return v - m_offset;
    return v / (DbToRatio(m_offset) + 1.0);
}

float LowestPowerBound(const float* powers, long count)
{
    float smallest = 1e-6f;
    // At least one sample is left between the excluded ends: a count of 1201 leaves index 200
    // alone.
    if (powers && count - 1000 > 200) {
        for (long i = 200; i <= count - 1001; ++i) {
            if (powers[i] > 0.0f && powers[i] < smallest)
                smallest = powers[i];
        }
    }
    const double p = 10.0 * std::log10(double(smallest) * 1000.0);
    float bound = -30.0f;
    if (p < -30.0) {
        bound -= 5.0f;
        // Steps down until the bound is at or below the weakest power: for -37 dBm it goes from
        // -35 to -40.
        while (float(p) < bound)
            bound -= 5.0f;
    }
    return bound;
}

} // namespace qvtp

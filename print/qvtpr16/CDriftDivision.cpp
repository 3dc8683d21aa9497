/*
 * Applies the display offset to the divisions of a power axis. In milliwatts the range and the
 * reference are multiplied by 10^(offset/10), and Entry divides by the same factor before it asks
 * for a device point, so the labels scale while the points stay on the mapper's scale.
 */
#include "print/qvtpr16/CDriftDivision.h"

#include "print/qvtpr16/CUnit.h"

#include <cmath>

namespace qvtp {
namespace {

bool AtReference(double d) { return d >= -0.0001 && d <= 0.0001; }

} // namespace

HRESULT CDriftDivision::SetMinSpacing(long spacing)
{
    if (spacing == m_minSpacing)
        return S_OK;
    return CDivision::SetMinSpacing(spacing);
}

void CDriftDivision::SetOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    Changed();
}

double CDriftDivision::DisplayReference() const
{
    return m_offset != 0.0 && m_unit == kMilliwatt ? m_reference * std::pow(10.0, m_offset / 10.0) : m_reference;
}

void CDriftDivision::AdjustRange()
{
    if (m_offset == 0.0 || m_unit != kMilliwatt)
        return;
    m_min *= std::pow(10.0, m_offset / 10.0);
    m_max *= std::pow(10.0, m_offset / 10.0);
}

bool CDriftDivision::Entry(double v, double d, long& y, double& value)
{
    const bool atReference = AtReference(d);
    if (m_offset == 0.0) {
        y = Position(v, m_unit);
        value = atReference ? m_reference : d;
    } else if (m_unit == kDbm) {
        y = Position(v, kDbm);
        value = atReference ? m_reference + m_offset : d;
    } else if (m_unit == kMilliwatt) {
        // With an offset of 3, a displayed value of 2 is positioned at about 1.002, since the
        // factor is about 1.995.
        y = Position(v / std::pow(10.0, m_offset / 10.0), kMilliwatt);
        value = atReference ? DisplayReference() : d;
    } else {
        return false;
    }
    return true;
}

} // namespace qvtp

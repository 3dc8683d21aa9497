/*
 * Labels a drift scale around a reference wavelength, in air values when the medium is air and the
 * unit nanometre. The stored reference itself stays unconverted: DisplayReference derives the air
 * value on request from the current pressure and temperature. Entry joins the two sides, giving a
 * position from the vacuum wavelength and a label from the deviation.
 */
#include "print/qvtpr16/WavelengthDriftDivision.h"

#include "print/qvtpr16/WavelengthDivision.h"
#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/ValueFormat.h"

namespace qvtp {

CSpectrumDriftDivision::CSpectrumDriftDivision() { m_unit = kNanometre; }

HRESULT CSpectrumDriftDivision::SetUnit(long unit)
{
    if (unit == m_unit || (unit & 0x110000) != 0x110000)
        return S_OK;
    return CDivision::SetUnit(unit);
}

void CSpectrumDriftDivision::SetMedium(long medium)
{
    if ((medium != kMediumAir && medium != kMediumVacuum) || medium == m_medium)
        return;
    m_medium = medium;
    Changed();
}

void CSpectrumDriftDivision::SetPressure(double pressure)
{
    m_pressure = pressure;
    Changed();
}

void CSpectrumDriftDivision::SetTemperature(double temperature)
{
    m_temperature = temperature;
    Changed();
}

bool CSpectrumDriftDivision::InAir() const { return m_medium == kMediumAir && m_unit == kNanometre; }

double CSpectrumDriftDivision::DisplayReference() const
{
    return InAir() ? VacuumToAir(m_reference, m_temperature, m_pressure, kAirHumidity) : m_reference;
}

void CSpectrumDriftDivision::AdjustRange()
{
    if (!InAir())
        return;
    // Overwrites the limits, so it must run once for a given range.
    m_min = VacuumToAir(m_min, m_temperature, m_pressure, kAirHumidity);
    m_max = VacuumToAir(m_max, m_temperature, m_pressure, kAirHumidity);
}

bool CSpectrumDriftDivision::Entry(double v, double d, long& y, double& value)
{
    // The band absorbs rounding in the deviation: 0.00005 still counts as the reference line,
    // which is labelled with the wavelength itself instead of a deviation near 0.
    const bool atReference = d >= -0.0001 && d <= 0.0001;
    if (InAir()) {
        // v is taken as an air wavelength here and goes back to vacuum before it is placed.
        y = Position(AirToVacuum(v, m_temperature, m_pressure, kAirHumidity), kNanometre);
        value = atReference ? DisplayReference() : d;
    } else {
        y = Position(v, m_unit);
        value = atReference ? m_reference : d;
    }
    return true;
}

} // namespace qvtp

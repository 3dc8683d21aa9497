/*
 * Shows a wavelength scale in air values over positions in vacuum values. AdjustRange turns the
 * limits into air wavelengths and PositionValue turns a value back into vacuum. Both act only
 * while InAir holds, that is for medium air and unit nanometre; otherwise values pass unchanged.
 */
#include "print/qvtpr16/WavelengthDivision.h"

#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/ValueFormat.h"

namespace qvtp {

CSpectrumDivision::CSpectrumDivision() { m_unit = kNanometre; }

HRESULT CSpectrumDivision::SetUnit(long unit)
{
    // Both bits of 0x110000 must be set; a code without them is dropped and still answers S_OK.
    if (unit == m_unit || (unit & 0x110000) != 0x110000)
        return S_OK;
    return CDivision::SetUnit(unit);
}

void CSpectrumDivision::SetMedium(long medium)
{
    if ((medium != kMediumAir && medium != kMediumVacuum) || medium == m_medium)
        return;
    m_medium = medium;
    Changed();
}

void CSpectrumDivision::SetPressure(double pressure)
{
    m_pressure = pressure;
    Changed();
}

void CSpectrumDivision::SetTemperature(double temperature)
{
    m_temperature = temperature;
    Changed();
}

bool CSpectrumDivision::InAir() const { return m_medium == kMediumAir && m_unit == kNanometre; }

void CSpectrumDivision::AdjustRange()
{
    if (!InAir())
        return;
    // Converts in place, so a second call on the same limits would shift them again, by about 0.42
    // nm at 1550 nm in the default air.
    m_min = VacuumToAir(m_min, m_temperature, m_pressure, kAirHumidity);
    m_max = VacuumToAir(m_max, m_temperature, m_pressure, kAirHumidity);
}

double CSpectrumDivision::PositionValue(double v, bool zero)
{
    return InAir() && !zero ? AirToVacuum(v, m_temperature, m_pressure, kAirHumidity) : v;
}

} // namespace qvtp

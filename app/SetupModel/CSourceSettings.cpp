#include "app/SetupModel/CSourceSettings.h"

CSourceSettings::CSourceSettings(CString path, InstrumentRef instrument)
    : SettingsFile("", 0), m_path(std::move(path)), m_instrument(std::move(instrument))
{
}

void CSourceSettings::LoadAndRebuild()
{
    if (!LoadFileOrSetAside(m_path))
        rebuildWavelengths();
}

void CSourceSettings::rebuildWavelengths()
{
    if (!m_instrument)
        return;
    // A second load (the instrument reported ready again) must not list every wavelength twice.
    m_wavelengths.clear();
    for (const auto& wavelength : m_instrument->wavelengths)
        m_wavelengths.push_back(wavelength.wavelength);
}

double CSourceSettings::GetWavelength(LONG index) const
{
    if (index == -1)
        index = m_currentWavelength;
    return index >= 0 && index < GetWavelengthCount() ? m_wavelengths[static_cast<std::size_t>(index)] : 0.0;
}

void CSourceSettings::SetAutoOffChoice(LONG choice)
{
    static constexpr LONG kSeconds[] = {0, 600, 1200, 1800};
    m_autoOffChoice = choice;
    m_autoOffSeconds = choice >= 1 && choice <= 3 ? kSeconds[choice] : 0;
}

#include "app/SetupModel/CSerializableSetupLocation.h"

#include "app/SetupModel/SetupTextList.h"

CSerializableSetupLocation::CSerializableSetupLocation(std::vector<CString> initialEntries)
    : SetupRecord("File Header Setup Location Rera", kVersion), m_initialEntries(std::move(initialEntries))
{
    SetDefaults();
}

void CSerializableSetupLocation::VisitFields(FieldVisitor& fields)
{
    fields.textList("locations", m_locations, kMostListEntries);
}

void CSerializableSetupLocation::SetDefaults()
{
    if (m_locations.size() < m_initialEntries.size())
        m_locations.resize(m_initialEntries.size());
    std::copy(m_initialEntries.begin(), m_initialEntries.end(), m_locations.begin());
}

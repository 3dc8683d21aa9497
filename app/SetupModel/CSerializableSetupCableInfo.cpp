#include "app/SetupModel/CSerializableSetupCableInfo.h"

#include "app/SetupModel/CColorCodeList.h"

CSerializableSetupCableInfo::CSerializableSetupCableInfo(CString colourCodeListPath)
    : SetupRecord("File Header Setup Cable Info Rera", kVersion), m_colourCodeListPath(std::move(colourCodeListPath))
{
}

void CSerializableSetupCableInfo::VisitFields(FieldVisitor& fields)
{
    fields.text("cableId", m_cableId, "");
    fields.text("locationA", m_locationA, "");
    fields.text("locationB", m_locationB, "");
    fields.int16("colourForm", m_colourForm, NoColourCode);
    fields.text("colourCodeName", m_colourCodeName, "");
    fields.text("cableMaker", m_cableMaker, "");
    fields.text("fiberType", m_fiberType, "");
    fields.textList("colours", m_colours, kMostColours);
    for (std::size_t flag = 0; flag < std::size(m_flags); ++flag)
        fields.int8(kSevenFlagNames[flag], m_flags[flag], 1);
}

bool CSerializableSetupCableInfo::ReadFields(RecordReader& in, WORD version)
{
    if (!SetupRecord::ReadFields(in, version))
        return false;
    checkColourCode();
    return true;
}

void CSerializableSetupCableInfo::checkColourCode()
{
    if (m_colourCodeListPath.IsEmpty())
        return;
    CColorCodeList list(m_colourCodeListPath);
    list.Load("");
    if (list.Find(m_colourCodeName) >= 0)
        return;
    m_colourCodeName.Empty();
    m_colourForm = NoColourCode;
    m_colours.clear();
}

CString CSerializableSetupCableInfo::GetColorAbbreviation(LONG fiber) const
{
    if (fiber <= 0 || m_colours.empty())
        return {};
    return m_colours[static_cast<std::size_t>(fiber - 1) % m_colours.size()];
}

#include "app/SetupModel/CSerializableSetupCable.h"

CSerializableSetupCable::CSerializableSetupCable(CString colourCodeListPath)
    : SetupRecord("File Header Setup Cable Rera", kVersion), m_info(std::move(colourCodeListPath))
{
}

void CSerializableSetupCable::VisitFields(FieldVisitor& fields)
{
    fields.nested("info", m_info);
    fields.nested("jobComments", m_jobComments);
    fields.nested("fiber", m_fiber);
    fields.nested("ribbon", m_ribbon);
    fields.nested("autoNaming", m_autoNaming);
}

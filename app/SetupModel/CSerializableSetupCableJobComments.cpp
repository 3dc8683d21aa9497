#include "app/SetupModel/CSerializableSetupCableJobComments.h"

CSerializableSetupCableJobComments::CSerializableSetupCableJobComments()
    : SetupRecord("File Header Setup Cable Job Comments Rera", kVersion)
{
}

void CSerializableSetupCableJobComments::VisitFields(FieldVisitor& fields)
{
    fields.text("jobId", m_jobId, "");
    fields.text("contractor", m_contractor, "");
    fields.text("customer", m_customer, "");
    fields.text("reason", m_reason, "");
    fields.text("operatorA", m_operatorA, "");
    fields.text("operatorB", m_operatorB, "");
    fields.text("comments", m_comments, "");
    for (std::size_t flag = 0; flag < std::size(m_flags); ++flag)
        fields.int8(kSevenFlagNames[flag], m_flags[flag], 1);
}

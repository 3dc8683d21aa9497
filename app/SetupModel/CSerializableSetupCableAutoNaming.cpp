#include "app/SetupModel/CSerializableSetupCableAutoNaming.h"

CSerializableSetupCableAutoNaming::CSerializableSetupCableAutoNaming()
    : SetupRecord("File Header Setup Cable Auto Naming Rera", kVersion)
{
}

void CSerializableSetupCableAutoNaming::VisitFields(FieldVisitor& fields)
{
    fields.int32("useAutonaming", m_useAutonaming, 1);
    fields.int32("includeCableId", m_includeCableId, 0);
    fields.int32("includeSubsetId", m_includeSubsetId, 0);
    fields.int32("includeFiberId", m_includeFiberId, 1);
    fields.int32("includeColorId", m_includeColorId, 0);
    fields.int32("includeLocationA", m_includeLocationA, 0);
    fields.int32("includeLocationB", m_includeLocationB, 0);
    fields.text("extension", m_extension, "trc");
    fields.text("customPrefix", m_customPrefix, "");
}

#include "app/SetupModel/CSerializableSetupCableFiber.h"

CSerializableSetupCableFiber::CSerializableSetupCableFiber()
    : SetupRecord("File Header Setup Cable Fiber Rera", kVersion)
{
}

void CSerializableSetupCableFiber::VisitFields(FieldVisitor& fields)
{
    fields.text("prefix", m_prefix, kDefaultNamePrefix);
    fields.int16("number", m_number, 1);
    fields.int16("numberingRange", m_numberingRange, 0);
    fields.int16("countingMode", m_countingMode, 1);
    fields.int16("subsetSizeButton", m_subsetSizeButton, 0);
    fields.int16("subsetSize", m_subsetSize, 12);
    fields.int32("digits", m_digits, 4);
}

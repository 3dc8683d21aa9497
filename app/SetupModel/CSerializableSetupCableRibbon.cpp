#include "app/SetupModel/CSerializableSetupCableRibbon.h"

CSerializableSetupCableRibbon::CSerializableSetupCableRibbon() : SetupRecord("File Header Ribbon Setup Rera", kVersion) { }

void CSerializableSetupCableRibbon::VisitFields(FieldVisitor& fields)
{
    fields.int32("inUse", m_inUse, 0);
    fields.text("prefix", m_prefix, kDefaultNamePrefix);
    fields.int16("number", m_number, 1);
    fields.int16("countingMode", m_countingMode, 0);
    fields.int16("numberingRange", m_numberingRange, 0);
    fields.int16("countButton", m_countButton, 0);
    fields.int16("count", m_count, 12);
    fields.int32("digits", m_digits, 4);
}

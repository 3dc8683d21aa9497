#include "app/SetupModel/CSerializableSetupEventTable.h"

namespace {

constexpr const char* kEventTableNames[] = {"showFiberSections", "showMergedEvents", "insertEventComments",
    "fourthDisplayOption", "showInjectionLevel", "spanStartMemory", "includeSpanStartLoss", "spanEndMemory",
    "includeSpanEndLoss"};
constexpr LONG kEventTableDefaults[] = {1, 1, 1, 1, 1, 0, 0, 0, 0};

} // namespace

CSerializableSetupEventTable::CSerializableSetupEventTable()
    : SetupRecord("File Header Setup Event Table Rera", kVersion)
{
}

void CSerializableSetupEventTable::VisitFields(FieldVisitor& fields)
{
    for (int field = 0; field < FieldCount; ++field)
        fields.int32(kEventTableNames[field], m_values[field], kEventTableDefaults[field]);
}

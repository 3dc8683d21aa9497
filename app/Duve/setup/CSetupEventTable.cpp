/*
 * Ties the page's check boxes to the event-table record through one table, which loading and
 * committing share, so the two cannot disagree on the pairs. Both do nothing when the working
 * setup has no such record.
 */
#include "app/Duve/setup/CSetupEventTable.h"

#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetup.h"

namespace {

struct Box {
    int id;
    CSerializableSetupEventTable::Field field;
};

// In the order the record takes them; the fourth field has no box.
constexpr Box kBoxes[] = {
    { IDC_SHOW_SECTIONS, CSerializableSetupEventTable::ShowFiberSections },
    { IDC_INSERT_COMMENTS, CSerializableSetupEventTable::InsertEventComments },
    { IDC_SHOW_MERGED, CSerializableSetupEventTable::ShowMergedEvents },
    { IDC_SHOW_INJECTION, CSerializableSetupEventTable::ShowInjectionLevel },
    { IDC_SPAN_END_LOSS, CSerializableSetupEventTable::IncludeSpanEndLoss },
    { IDC_SPAN_END_MEMORY, CSerializableSetupEventTable::SpanEndMemory },
    { IDC_SPAN_START_LOSS, CSerializableSetupEventTable::IncludeSpanStartLoss },
    { IDC_SPAN_START_MEMORY, CSerializableSetupEventTable::SpanStartMemory },
};

} // namespace

CSetupEventTable::CSetupEventTable(CPropertySheetSetup* sheet) : CSetupPage(IDD_SETUP_EVENT_TABLE, sheet) { }

CSerializableSetupEventTable* CSetupEventTable::record() const
{
    // The record is looked up on each use and not kept, so the page follows the sheet's working
    // setup. The cast relies on the EventTable part having this type.
    return static_cast<CSerializableSetupEventTable*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::EventTable));
}

BOOL CSetupEventTable::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    ReloadFromRecord();
    return TRUE;
}

void CSetupEventTable::ReloadFromRecord()
{
    if (auto* table = record()) {
        // A non-zero value shows as checked, but committing writes 1: a stored 5 comes back as 1.
        for (const auto& box : kBoxes)
            check(box.id, table->Get(box.field) != 0);
    }
}

void CSetupEventTable::CommitToRecord()
{
    if (auto* table = record()) {
        for (const auto& box : kBoxes)
            table->Set(box.field, checked(box.id) ? 1 : 0);
    }
}

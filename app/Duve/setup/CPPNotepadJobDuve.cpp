#include "app/Duve/setup/CPPNotepadJobDuve.h"

#include "app/Duve/setup/NotepadResource.h"

namespace {

using NL = CDataNotepadDuve;
using NF = NotepadField;

constexpr NotepadField kJobFields[] = {
    {IDC_NOTEPAD_JOB_ID, NL::JobId, 24, "Job ID", NF::Text, true},
    {IDC_NOTEPAD_TEST_DATE, NL::TestDate, 25, nullptr, NF::Numeric, true},
    {IDC_NOTEPAD_TEST_TIME, NL::TestTime, 25, nullptr, NF::Numeric, true},
    {IDC_NOTEPAD_CONTRACTOR, NL::Contractor, 24, "Contractor", NF::Text, true},
    {IDC_NOTEPAD_CUSTOMER, NL::Customer, 24, "Customer", NF::Text, true},
    {IDC_NOTEPAD_REASON, NL::Reason, 24, "Reason", NF::Text, true},
    {IDC_NOTEPAD_OPERATOR_A, NL::OperatorA, 24, "Operator A", NF::Text, true},
    {IDC_NOTEPAD_OPERATOR_B, NL::OperatorB, 24, "Operator B", NF::Text, true},
    {IDC_NOTEPAD_UNIT_A, NL::UnitA, 25, "Unit A", NF::ReadOnly, true},
    {IDC_NOTEPAD_SERIAL_A, NL::SerialNumberA, 19, "Serial Number A", NF::ReadOnly, true},
};

} // namespace

CPPNotepadJobDuve::CPPNotepadJobDuve(DWORD flags) : CNotepadPageDuve(IDD_NOTEPAD_JOB, flags, kJobFields) { }

BOOL CPPNotepadJobDuve::OnInitDialog()
{
    CNotepadPageDuve::OnInitDialog();
    if (HasFlag(kReadOnly)) {
        for (const NotepadField& field : kJobFields)
            EnableLine(field.line, false);
    }
    return TRUE;
}

/*
 * Shows the texts of a job record in edit fields and writes them back on OK, with one table
 * driving filling, clearing and storing. SetJobComments must be called before the dialog opens,
 * because OnInitDialog reads the record; without one, OK just closes. Clearing touches the
 * controls only, so cancelling afterwards leaves the record as it was.
 */
#include "app/Duve/setup/CSetupJobCommentsBase.h"

#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupCableJobComments.h"

namespace {

struct Field {
    int edit;
    // Zero means the field has no pick button, and it also selects the longer text limit.
    int pick;
    CString CSerializableSetupCableJobComments::*text;
};

constexpr Field kFields[] = {
    { IDC_JOB_ID, IDC_JOB_ID_PICK, &CSerializableSetupCableJobComments::m_jobId },
    { IDC_JOB_CONTRACTOR, IDC_JOB_CONTRACTOR_PICK, &CSerializableSetupCableJobComments::m_contractor },
    { IDC_JOB_CUSTOMER, IDC_JOB_CUSTOMER_PICK, &CSerializableSetupCableJobComments::m_customer },
    { IDC_JOB_REASON, IDC_JOB_REASON_PICK, &CSerializableSetupCableJobComments::m_reason },
    { IDC_JOB_OPERATOR_A, IDC_JOB_OPERATOR_A_PICK, &CSerializableSetupCableJobComments::m_operatorA },
    { IDC_JOB_OPERATOR_B, IDC_JOB_OPERATOR_B_PICK, &CSerializableSetupCableJobComments::m_operatorB },
    { IDC_JOB_COMMENTS_TEXT, 0, &CSerializableSetupCableJobComments::m_comments },
};

} // namespace

BEGIN_MESSAGE_MAP(CSetupJobCommentsBase, CDialog)
    ON_BN_CLICKED(IDC_JOB_CLEAR, OnClear)
END_MESSAGE_MAP()

CSetupJobCommentsBase::CSetupJobCommentsBase(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { }

BOOL CSetupJobCommentsBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_touchFields.Attach(*this, {{IDC_JOB_ID}, {IDC_JOB_CONTRACTOR}, {IDC_JOB_CUSTOMER}, {IDC_JOB_REASON},
        {IDC_JOB_OPERATOR_A}, {IDC_JOB_OPERATOR_B}, {IDC_JOB_COMMENTS_TEXT}});
    for (const auto& field : kFields) {
        // The comments field, with pick 0, gets 2000 characters; the others get 24. EM_LIMITTEXT
        // restricts typing, not text set by the program, so a longer stored text still appears
        // whole.
        const int limit = field.pick ? kLongestText : kLongestComments;
        SendDlgItemMessage(field.edit, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        if (m_pRecord)
            SetDlgItemText(field.edit, m_pRecord->*field.text);
        if (CWnd* pick = field.pick ? GetDlgItem(field.pick) : nullptr)
            pick->EnableWindow(FALSE);
    }
    return TRUE;
}

void CSetupJobCommentsBase::OnClear()
{
    for (const auto& field : kFields)
        SetDlgItemText(field.edit, "");
}

void CSetupJobCommentsBase::OnOK()
{
    if (m_pRecord) {
        for (const auto& field : kFields)
            GetDlgItemText(field.edit, m_pRecord->*field.text);
    }
    EndDialog(IDOK);
}

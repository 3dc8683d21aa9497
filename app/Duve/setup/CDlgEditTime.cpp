#include "app/Duve/setup/CDlgEditTime.h"

#include "app/Duve/setup/SetupResource.h"
#include "platform/framework/DataExchange.h"

#include <cstdlib>

CDlgEditTime::CDlgEditTime(CWnd* parent) : CDialog(IDD_EDIT_TIME, parent) { }

void CDlgEditTime::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT_TIME_VALUE, m_edit);
}

BOOL CDlgEditTime::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_edit.SetFormat(CNumericEdit::Integer);
    m_edit.SetMinInteger(1);
    m_edit.SetMaxInteger(4);
    m_edit.SetMinValue(5);
    m_edit.SetMaxValue(3600);
    CString text;
    text.Format("%d", m_nValue);
    m_edit.SetWindowText(text);
    return TRUE;
}

void CDlgEditTime::OnOK()
{
    m_nValue = std::atoi(m_edit.GetWindowText().GetString());
    CDialog::OnOK();
}

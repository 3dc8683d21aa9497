#include "app/Duve/setup/CDlgEditRange.h"

#include "app/Duve/setup/SetupResource.h"
#include "platform/framework/DataExchange.h"

#include <cstdlib>

CDlgEditRange::CDlgEditRange(CWnd* parent) : CDialog(IDD_EDIT_RANGE, parent) { }

void CDlgEditRange::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT_RANGE_VALUE, m_edit);
}

BOOL CDlgEditRange::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_edit.SetFormat(CNumericEdit::Decimal);
    m_edit.SetMaxInteger(4);
    m_edit.SetMaxDecimal(1);
    m_edit.LimitText(6);
    m_edit.SetMinValue(m_dMinimum);
    m_edit.SetMaxValue(m_dMaximum);
    CString text;
    text.Format("%.1f", m_dValue);
    m_edit.SetWindowText(text);
    SetDlgItemText(IDC_EDIT_RANGE_UNIT, m_strUnit);
    return TRUE;
}

void CDlgEditRange::OnOK()
{
    m_dValue = std::atof(m_edit.GetWindowText().GetString());
    CDialog::OnOK();
}

#include "app/Duve/dialogs/CDialogWave.h"

#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/framework/CRect.h"

#include <string>

CDialogWave::CDialogWave(CWnd* parent) : CDialog(IDD_CHOOSE_TEMPLATE_TRACE, parent) { }

BOOL CDialogWave::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_TEMPLATE_TRACE_LIST, this);
    CRect client;
    m_list.GetClientRect(&client);
    const TextMeasure measure = WindowTextMeasure(m_list.GetSafeHwnd());
    for (const CString& item : m_items) {
        std::string shown = item.str();
        EllipsizeLeft(shown, measure, client.Width());
        const int index = m_list.AddString(CString(shown));
        m_list.SetItemHeight(index, kItemHeight);
    }
    m_list.SetCurSel(0);
    m_list.SetFocus();
    return FALSE;
}

void CDialogWave::OnOK()
{
    m_nSelection = m_list.GetCurSel();
    CDialog::OnOK();
}

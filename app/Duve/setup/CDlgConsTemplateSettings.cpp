#include "app/Duve/setup/CDlgConsTemplateSettings.h"

#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "platform/framework/DataExchange.h"

#include <cstdlib>

CDlgConsTemplateSettings::CDlgConsTemplateSettings(CWnd* parent) : CDialog(IDD_TEMPLATE_SETTINGS, parent) { }

BOOL CDlgConsTemplateSettings::Create(CWnd* parent)
{
    return CDialog::Create(IDD_TEMPLATE_SETTINGS, parent);
}

void CDlgConsTemplateSettings::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEMPLATE_SWITCH_COUNT, m_count);
}

BOOL CDlgConsTemplateSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_count.SetFormat(CNumericEdit::Integer);
    m_count.LimitText(65000);
    return TRUE;
}

void CDlgConsTemplateSettings::Fill(const CSrzSetupMode& record, const CString& unitText, bool editable)
{
    SetDlgItemText(IDC_TEMPLATE_SWITCH_UNIT, unitText);
    for (int id : {IDC_TEMPLATE_REFERENCE_UPDATE, IDC_TEMPLATE_SWITCH, IDC_TEMPLATE_SWITCH_COUNT, IDC_TEMPLATE_SWITCH_UNIT})
        GetDlgItem(id)->EnableWindow(editable);
    const bool update = record.GetTemplateSubMode() != 0;
    ::CheckDlgButton(m_hWnd, IDC_TEMPLATE_REFERENCE_UPDATE, update ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_TEMPLATE_MODE, update ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_TEMPLATE_SWITCH, record.GetSwitchToTemplate() ? BST_CHECKED : BST_UNCHECKED);
    CString count;
    count.Format("%d", static_cast<int>(record.GetSwitchAfterCount()));
    m_count.SetWindowText(count);
    const bool keep = record.GetEventsToKeep() != 0;
    ::CheckDlgButton(m_hWnd, IDC_TEMPLATE_REFERENCE_EVENTS_ONLY, keep ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_TEMPLATE_KEEP_NEW_EVENTS, keep ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_TEMPLATE_APPLY_SPANS, record.GetApplyReferenceSpan() ? BST_CHECKED : BST_UNCHECKED);
}

bool CDlgConsTemplateSettings::IsChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
}

void CDlgConsTemplateSettings::Store(CSrzSetupMode& record) const
{
    record.SetTemplateSubMode(IsChecked(IDC_TEMPLATE_REFERENCE_UPDATE) ? 1 : 0);
    record.SetSwitchToTemplate(IsChecked(IDC_TEMPLATE_SWITCH) ? 1 : 0);
    // A text that is no number counts 0.
    record.SetSwitchAfterCount(std::atoi(m_count.GetWindowText().GetString()));
    record.SetEventsToKeep(IsChecked(IDC_TEMPLATE_REFERENCE_EVENTS_ONLY) ? 0 : 1);
    record.SetApplyReferenceSpan(IsChecked(IDC_TEMPLATE_APPLY_SPANS) ? 1 : 0);
}

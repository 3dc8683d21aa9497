#include "app/Duve/setup/CImportExportColorCode.h"

#include "app/Duve/setup/SetupResource.h"
#include "platform/framework/CRect.h"

namespace {

constexpr UINT kCodeUnticked = 1;
constexpr UINT kCodeTicked = 2;

} // namespace

BEGIN_MESSAGE_MAP(CImportExportColorCode, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TRANSFER_LIST, OnItemChanged)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_TRANSFER_CONFIRM, OnConfirm)
    ON_BN_CLICKED(IDC_TRANSFER_CANCEL, OnDismiss)
END_MESSAGE_MAP()

CImportExportColorCode::CImportExportColorCode(CWnd* parent) : CDialog(IDD_IMPORT_EXPORT_COLOR, parent) { }

BOOL CImportExportColorCode::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_label.IsEmpty())
        SetDlgItemText(IDC_TRANSFER_LABEL, m_label);
    if (!m_title.IsEmpty())
        SetWindowText(m_title);
    if (!m_button.IsEmpty())
        SetDlgItemText(IDC_TRANSFER_CONFIRM, m_button);
    m_list.SubclassDlgItem(IDC_TRANSFER_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "");
    fitColumn();
    m_checked.resize(m_names.size(), false);
    m_bTicking = true;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        const int item = m_list.InsertItem(static_cast<int>(i), m_names[i]);
        tick(item, m_checked[i]);
    }
    m_bTicking = false;
    OnItemChanged(nullptr, nullptr);
    return TRUE;
}

bool CImportExportColorCode::ticked(int item) const
{
    return m_list.GetItemState(item, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(kCodeTicked);
}

void CImportExportColorCode::tick(int item, bool on)
{
    m_list.SetItemState(item, INDEXTOSTATEIMAGEMASK(on ? kCodeTicked : kCodeUnticked), LVIS_STATEIMAGEMASK);
}

void CImportExportColorCode::fitColumn()
{
    if (!m_list.GetSafeHwnd())
        return;
    CRect client;
    m_list.GetClientRect(&client);
    m_list.SetColumnWidth(0, client.Width());
}

void CImportExportColorCode::OnItemChanged(NMHDR* header, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    const bool tickChanged = change && change->iItem >= 0 && (change->uChanged & LVIF_STATE)
        && ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) != 0;
    if (m_bTicking)
        return;
    if (tickChanged && (m_list.GetItemState(change->iItem, LVIS_SELECTED) & LVIS_SELECTED)) {
        const bool on = ticked(change->iItem);
        m_bTicking = true;
        for (int item = 0; item < m_list.GetItemCount(); ++item) {
            if (m_list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED)
                tick(item, on);
        }
        m_bTicking = false;
    }
    bool any = false;
    for (int item = 0; item < m_list.GetItemCount(); ++item)
        any = any || ticked(item);
    if (CWnd* confirm = GetDlgItem(IDC_TRANSFER_CONFIRM))
        confirm->EnableWindow(any ? TRUE : FALSE);
}

void CImportExportColorCode::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    fitColumn();
}

void CImportExportColorCode::OnOK()
{
    m_checked.assign(m_names.size(), false);
    for (int item = 0; item < m_list.GetItemCount() && item < static_cast<int>(m_checked.size()); ++item)
        m_checked[static_cast<std::size_t>(item)] = ticked(item);
    EndDialog(IDOK);
}

#include "platform/framework/CPropertyPage.h"

#include "platform/framework/CPropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT idTemplate, UINT idCaption) : CDialog(idTemplate), m_nIDCaption(idCaption) { }

BOOL CPropertyPage::OnSetActive() { return TRUE; }

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK() { m_bModified = FALSE; }

void CPropertyPage::OnCancel() { }

void CPropertyPage::SetModified(BOOL changed)
{
    m_bModified = changed;
    if (changed && m_pSheet)
        m_pSheet->enableApply(true);
}

void CPropertyPage::CancelToClose()
{
    if (m_pSheet)
        m_pSheet->cancelToClose();
}

CString CPropertyPage::GetCaption() const
{
    CString caption;
    if (m_nIDCaption && caption.LoadString(m_nIDCaption))
        return caption;
    return m_hWnd ? GetWindowText() : caption;
}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    if ((id == IDOK || id == IDCANCEL) && m_pSheet && m_pSheet->m_hWnd) {
        m_pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

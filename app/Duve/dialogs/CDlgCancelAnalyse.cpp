#include "app/Duve/dialogs/CDlgCancelAnalyse.h"

#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "platform/framework/CRect.h"

#include <string>

BEGIN_MESSAGE_MAP(CDlgCancelAnalyse, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgCancelAnalyse::CDlgCancelAnalyse(CWnd* parent) : CDialog(kTemplate, parent) { }

void CDlgCancelAnalyse::ShowLine(int id, const CString& text)
{
    CWnd* line = GetDlgItem(id);
    CRect client;
    line->GetClientRect(&client);
    std::string shown(text);
    EllipsizeLeft(shown, WindowTextMeasure(line->GetSafeHwnd()), client.Width());
    line->SetWindowText(shown.c_str());
}

BOOL CDlgCancelAnalyse::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd* button = GetDlgItem(IDCANCEL);
    if (m_bShowButton) {
        button->SetWindowText(m_strButtonText);
        button->ShowWindow(SW_SHOW);
    } else {
        button->ShowWindow(SW_HIDE);
        button->EnableWindow(FALSE);
    }
    ShowLine(IDC_NOTICE_FIRST_LINE, m_strFirstLine);
    ShowLine(IDC_NOTICE_SECOND_LINE, m_strSecondLine);
    SetWindowText(m_strCaption);
    if (m_nAutoCloseTime > 0) {
        SetTimer(kCloseTimer, m_nAutoCloseTime);
        m_closesItself.emplace();
    }
    PlaceOverParent();
    return TRUE;
}

// Centred, then lowered to sit just above the parent's bottom edge, clear of its middle.
void CDlgCancelAnalyse::PlaceOverParent()
{
    if (!m_pParentWnd || !m_pParentWnd->GetSafeHwnd())
        return;
    CenterWindow(m_pParentWnd);
    CRect notice, parent;
    GetWindowRect(&notice);
    m_pParentWnd->GetWindowRect(&parent);
    SetWindowPos(nullptr, notice.left, parent.bottom - kBottomMargin - notice.Height(), 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgCancelAnalyse::OnTimer(UINT_PTR id)
{
    if (id != kCloseTimer) {
        Default();
        return;
    }
    KillTimer(kCloseTimer);
    m_nAutoCloseTime = 0;
    m_closesItself.reset();
    EndDialog(IDOK);
}

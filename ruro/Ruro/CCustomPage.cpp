#include "ruro/Ruro/CCustomPage.h"

#include "ruro/Ruro/CCustomSheet.h"

#include "platform/controls/ControlsApi.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"

namespace {

bool keyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

BOOL translateWithMainFrame(MSG* msg)
{
    auto* frame = dynamicDowncast<CFrameWnd>(AfxGetMainWnd());
    HACCEL table = frame ? frame->GetDefaultAccelerator() : nullptr;
    return table && ::TranslateAcceleratorW(frame->m_hWnd, table, msg);
}

} // namespace

BOOL translateSheetKeys(MSG* msg, CCustomSheet& sheet, BOOL translateAccel, CWnd* passFocus)
{
    if (translateAccel && translateWithMainFrame(msg))
        return TRUE;
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_TAB || !keyDown(VK_CONTROL))
        return FALSE;
    const int active = sheet.GetActivePage();
    const int last = sheet.GetPageCount() - 1;
    const bool hasPassFocus = passFocus && passFocus->GetSafeHwnd();
    if (keyDown(VK_SHIFT)) {
        if (active != 0)
            sheet.SetActivePage(active - 1);
        else if (hasPassFocus)
            passFocus->SetFocus();
        else
            sheet.SetActivePage(last);
        return TRUE;
    }
    if (active != last)
        sheet.SetActivePage(active + 1);
    else if (hasPassFocus)
        passFocus->SetFocus();
    else
        sheet.SetActivePage(0);
    return TRUE;
}

BOOL CCustomPage::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style &= ~(WS_VISIBLE | WS_BORDER | WS_DLGFRAME);
    cs.style |= WS_CHILD | DS_CONTROL;
    return CResizeableDialog::PreCreateWindow(cs);
}

CCustomSheet* CCustomPage::sheet() const
{
    return dynamic_cast<CCustomSheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

int CCustomPage::GetPageIndex()
{
    CCustomSheet* parent = sheet();
    if (!parent)
        return 0;
    int index = 0;
    for (int i = 0; i < parent->GetPageCount(); ++i) {
        if (parent->GetPage(i) == this)
            index = i;
    }
    return index;
}

BOOL CCustomPage::PreTranslateMessage(MSG* msg)
{
    CCustomSheet* parent = sheet();
    if (!parent)
        return CBasicDialog::PreTranslateMessage(msg);
    if (translateSheetKeys(msg, *parent, m_bTranslateAccel, nullptr))
        return TRUE;
    if (::IsDialogMessageW(parent->m_hWnd, msg))
        return TRUE;
    return CBasicDialog::PreTranslateMessage(msg);
}

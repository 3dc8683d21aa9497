#include "app/Duve/results/CXCustomPage.h"

#include "app/Duve/results/CXCustomSheet.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"

namespace {

bool KeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

BOOL TranslateWithMainFrame(MSG* msg)
{
    auto* frame = dynamicDowncast<CFrameWnd>(AfxGetMainWnd());
    HACCEL table = frame ? frame->GetDefaultAccelerator() : nullptr;
    return table && ::TranslateAcceleratorW(frame->m_hWnd, table, msg);
}

} // namespace

BOOL TranslateSheetKeys(MSG* msg, CXCustomSheet& sheet)
{
    if (TranslateWithMainFrame(msg))
        return TRUE;
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_TAB || !KeyDown(VK_CONTROL))
        return FALSE;
    const int count = sheet.GetPageCount();
    if (count == 0)
        return TRUE;
    const int active = sheet.GetActiveIndex();
    sheet.SetActivePage(KeyDown(VK_SHIFT) ? (active + count - 1) % count : (active + 1) % count);
    return TRUE;
}

BOOL CXCustomPage::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style &= ~(WS_VISIBLE | WS_CAPTION);
    cs.style |= WS_CHILD | DS_CONTROL;
    return CDialog::PreCreateWindow(cs);
}

BOOL CXCustomPage::PreTranslateMessage(MSG* msg)
{
    auto* sheet = dynamic_cast<CXCustomSheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (!sheet)
        return CDialog::PreTranslateMessage(msg);
    if (m_bTranslateAccelerators && TranslateSheetKeys(msg, *sheet))
        return TRUE;
    if (::IsDialogMessageW(sheet->m_hWnd, msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

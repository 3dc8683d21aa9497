/*
 * Adds a page to the tab control and, if the page already has a window, raises it without moving,
 * resizing or activating it.
 */
#include "app/Duve/results/CXCustomSheet.h"

#include "platform/win/WinApi.h"

void CXCustomSheet::AddPage(CWnd* page, const CString& title)
{
    m_tab.AddPage(page, title);
    if (page && page->GetSafeHwnd())
        ::SetWindowPos(page->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

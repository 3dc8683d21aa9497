/*
 * Swaps the template's placeholder control for a live grid while the page is initialised; before
 * OnInitDialog has run, or when the template lacks the placeholder, GetGrid returns a grid without
 * a window.
 */
#include "app/Duve/setup/CThresholdFailWarnPassGrid.h"

#include "app/Duve/setup/SetupResource.h"
#include "platform/framework/CRect.h"

CThresholdFailWarnPassGrid::CThresholdFailWarnPassGrid(CWnd* sheet) : CXCustomPage(IDD_THRESHOLD_GRID, sheet) { }

// The grid takes the placeholder's place, id and tab order.
BOOL CThresholdFailWarnPassGrid::OnInitDialog()
{
    CXCustomPage::OnInitDialog();
    CWnd* placeholder = GetDlgItem(IDC_THRESHOLD_GRID);
    if (!placeholder)
        return TRUE;
    CRect place;
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
    const HWND before = placeholder->GetSafeHwnd();
    m_grid.Create(this, place, kColumns, 1, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, IDC_THRESHOLD_GRID, TRUE);
    ::SetWindowPos(m_grid.GetSafeHwnd(), before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Destroyed last, because the grid is inserted right behind this window in the tab order.
    placeholder->DestroyWindow();
    return TRUE;
}

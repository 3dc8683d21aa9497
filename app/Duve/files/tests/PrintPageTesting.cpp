#include "app/Duve/files/tests/PrintPageTesting.h"

#include "platform/controls/DialogApi.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

namespace print_page_testing {

HWND Item(CWnd& page, int id) { return ::GetDlgItem(page.GetSafeHwnd(), id); }
bool Checked(CWnd& page, int id) { return ::IsDlgButtonChecked(page.GetSafeHwnd(), id) == BST_CHECKED; }
bool Enabled(CWnd& page, int id) { return ::IsWindowEnabled(Item(page, id)) != FALSE; }
bool Visible(CWnd& page, int id) { return ::IsWindowVisible(Item(page, id)) != FALSE; }

void TapControl(CWnd& page, int id)
{
    duve::testing::tap(Item(page, id));
    duve::testing::pumpQueued();
}

} // namespace print_page_testing

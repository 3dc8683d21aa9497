/*
 * Helpers that the dialogs share for setting a button's icon, fitting a path into a field and
 * making a list taller. A control id the dialog doesn't have is passed over silently.
 */
#include "app/Duve/files/BrowserControls.h"

#include "app/Duve/core/TextFormatting.h"
#include "platform/controls/ImageApi.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/CRect.h"
#include "ruro/Ruro/KeyboardPlacement.h"

namespace browser_controls {

// The icon is loaded from the program's own module. LoadIcon gives a shared icon, so nobody has to
// destroy it.
void SetButtonIcon(CWnd& dialog, int id, UINT icon)
{
    if (CWnd* button = dialog.GetDlgItem(id))
        button->SendMessage(BM_SETIMAGE, IMAGE_ICON,
            reinterpret_cast<LPARAM>(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(icon))));
}

void ShowPath(CWnd& dialog, int id, const CString& path, int width)
{
    CWnd* field = dialog.GetDlgItem(id);
    if (!field)
        return;
    field->SetWindowText(CString(CompactPath(path.str(), WindowTextMeasure(field->GetSafeHwnd()), width)));
}

void GrowListToTheScreen(CWnd& dialog, CListCtrl& list)
{
    CRect window;
    dialog.GetWindowRect(&window);
    const RECT screen = ProgramScreen(::GetWindow(dialog.GetSafeHwnd(), GW_OWNER), {window.Width(), window.Height()});
    CRect client;
    list.GetClientRect(&client);
    // The header and the border, then one row more.
    const int frame = list.ApproximateViewRect(CSize(-1, -1), 0).cy;
    // The height for one row less the height for none is the height of a row.
    const int row = list.ApproximateViewRect(CSize(-1, -1), 1).cy - frame;
    const int room = client.Height() + (screen.bottom - screen.top) - window.Height();
    // Only whole rows are added. With a frame of 30, rows of 32 and room for 400, 370 / 32 gives
    // 11 rows, so the list becomes 30 + 352 = 382 high and the gain is 382 less its present
    // height.
    const int gain = row > 0 ? frame + (room - frame) / row * row - client.Height() : 0;
    if (gain <= 0)
        return;
    CRect listRect;
    list.GetWindowRect(&listRect);
    dialog.ScreenToClient(&listRect);
    // The list is one of these children and grows by the second case, since its bottom equals
    // listRect.bottom. Controls that end above that line stay where they are.
    for (HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rect;
        ::GetWindowRect(child, &rect);
        dialog.ScreenToClient(&rect);
        if (rect.top >= listRect.bottom)
            rect.OffsetRect(0, gain);
        else if (rect.bottom >= listRect.bottom)
            rect.bottom += gain;
        else
            continue;
        ::MoveWindow(child, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    }
    dialog.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + gain, SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace browser_controls

/*
 * Adjusts the framework's print dialog once, while it initialises, and leaves everything else to
 * CPrintDialog.
 */
#include "app/Duve/files/CPrinterDialogPortrait.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CRect.h"

IMPLEMENT_DYNAMIC(CPrinterDialogPortrait, CPrintDialog)

namespace {

constexpr int kPortrait = 1056;
constexpr int kLandscape = 1057;
constexpr int kPrinterProperties = 1025;

} // namespace

CPrinterDialogPortrait::CPrinterDialogPortrait(BOOL setupOnly, DWORD flags, CWnd* parent)
    : CPrintDialog(setupOnly, flags, parent)
{
}

BOOL CPrinterDialogPortrait::OnInitDialog()
{
    // The base class runs first, so that its own set-up cannot undo the changes below.
    const BOOL result = CPrintDialog::OnInitDialog();
    ::CheckDlgButton(GetSafeHwnd(), kPortrait, BST_CHECKED);
    if (CWnd* landscape = GetDlgItem(kLandscape))
        landscape->ShowWindow(SW_HIDE);
    if (CWnd* portrait = GetDlgItem(kPortrait)) {
        CRect place;
        portrait->GetWindowRect(&place);
        // GetWindowRect answers in screen coordinates but MoveWindow on a child takes the dialog's
        // client coordinates, hence the conversion before the shift of 25 pixels down.
        ScreenToClient(&place);
        place.OffsetRect(0, 25);
        portrait->MoveWindow(&place);
    }
    if (CWnd* properties = GetDlgItem(kPrinterProperties))
        properties->ShowWindow(SW_HIDE);
    return result;
}

#include "app/Duve/files/BrowserControls.h"

#include "app/Duve/core/TextFormatting.h"
#include "platform/controls/ImageApi.h"

namespace browser_controls {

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

} // namespace browser_controls

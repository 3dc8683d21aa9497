/*
 * Turns the tab control's calls that need more than a cast into window messages, converting UTF-8
 * text to UTF-16 on the way.
 */
#include "platform/framework/CTabCtrl.h"

#include "platform/framework/CImageList.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("SysTabControl32", "", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int item, LPCTSTR text, int image)
{
    auto wide = CString(text).toUtf16();
    TCITEMW info;
    // A negative image leaves TCIF_IMAGE out, so the control ignores iImage.
    info.mask = TCIF_TEXT | (image >= 0 ? TCIF_IMAGE : 0);
    info.pszText = wide.data();
    info.iImage = image;
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    auto old = static_cast<ULONG_PTR>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    // The previous size comes back packed, width in the low word and height in the high:
    // 0x00140060 is 96 by 20.
    return CSize(LOWORD(old), HIWORD(old));
}

HIMAGELIST CTabCtrl::SetImageList(CImageList* list)
{
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr)));
}

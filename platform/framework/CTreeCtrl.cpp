/*
 * Fills tree-view item structures and sends them to the control, converting text between UTF-8 and
 * UTF-16. The mask in each structure tells the control which fields to read or fill, so a field
 * set without its flag has no effect. Items are named by the handles that InsertItem returns.
 */
#include "platform/framework/CTreeCtrl.h"

#include "platform/framework/CImageList.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("SysTreeView32", "", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after)
{
    // Held in a local because the structure only points at the text, which must last until
    // SendMessage returns.
    auto wide = CString(text).toUtf16();
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = wide.data();
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    auto wide = CString(text).toUtf16();
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    // Both image flags are needed: one index is for the normal state, the other for the selected
    // state.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = wide.data();
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    // Room for 1023 UTF-16 units and the terminator; longer text is cut.
    std::u16string buffer(1024, u'\0');
    TVITEMW info;
    info.mask = TVIF_TEXT | TVIF_HANDLE;
    info.hItem = item;
    info.pszText = buffer.data();
    info.cchTextMax = static_cast<int>(buffer.size());
    if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info)))
        return CString();
    // Drops the unused tail, which would otherwise be converted as NUL characters and counted in
    // the length.
    buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
    return CString(buffer);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    TVITEMW info;
    info.mask = TVIF_TEXT | TVIF_HANDLE;
    info.hItem = item;
    info.pszText = wide.data();
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMW info;
    info.mask = TVIF_PARAM | TVIF_HANDLE;
    info.hItem = item;
    SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
    return static_cast<DWORD_PTR>(info.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEMW info;
    // Only the parameter is flagged, so the item's text and images stay as they are. The control
    // stores the value without interpreting it, and anything it points to remains the caller's to
    // free.
    info.mask = TVIF_PARAM | TVIF_HANDLE;
    info.hItem = item;
    info.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    // The point is in client coordinates. The result is null when no item is there, and flags then
    // tells where the point fell.
    TVHITTESTINFO info;
    info.pt = {point.x, point.y};
    auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags)
        *flags = info.flags;
    return item;
}

HIMAGELIST CTreeCtrl::SetImageList(CImageList* list, int kind)
{
    // A null list takes the current one away; the return value is the list that was set before.
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind),
        reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr)));
}

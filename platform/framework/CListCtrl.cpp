#include "platform/framework/CListCtrl.h"

#include "platform/framework/CImageList.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("SysListView32", "", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem)
{
    auto text = CString(heading).toUtf16();
    LVCOLUMNW info;
    info.mask = LVCF_FMT | LVCF_TEXT;
    info.fmt = format;
    info.pszText = text.data();
    if (width >= 0) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem >= 0) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::InsertItem(int item, LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    LVITEMW info;
    info.mask = LVIF_TEXT;
    info.iItem = item;
    info.pszText = wide.data();
    return InsertItem(&info);
}

int CListCtrl::InsertItem(int item, LPCTSTR text, int image)
{
    auto wide = CString(text).toUtf16();
    LVITEMW info;
    info.mask = LVIF_TEXT | LVIF_IMAGE;
    info.iItem = item;
    info.iImage = image;
    info.pszText = wide.data();
    return InsertItem(&info);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text)
{
    auto wide = CString(text).toUtf16();
    LVITEMW info;
    info.iSubItem = subItem;
    info.pszText = wide.data();
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    std::u16string buffer(256, u'\0');
    for (;;) {
        LVITEMW info;
        info.iSubItem = subItem;
        info.pszText = buffer.data();
        info.cchTextMax = static_cast<int>(buffer.size());
        auto copied = static_cast<std::size_t>(
            SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
        if (copied + 1 < buffer.size()) {
            buffer.resize(copied);
            return CString(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    LVITEMW info;
    info.mask = LVIF_PARAM;
    info.iItem = item;
    info.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMW info;
    info.mask = LVIF_PARAM;
    info.iItem = item;
    SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
    return static_cast<DWORD_PTR>(info.lParam);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMW info;
    info.state = state;
    info.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    auto first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : positionOfIndex(static_cast<std::size_t>(first));
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    auto item = static_cast<int>(indexOfPosition(position));
    auto next = GetNextItem(item, LVNI_SELECTED);
    position = next < 0 ? nullptr : positionOfIndex(static_cast<std::size_t>(next));
    return item;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const
{
    if (!rect)
        return FALSE;
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const
{
    LVHITTESTINFO info;
    info.pt = {point.x, point.y};
    auto item = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags)
        *flags = info.flags;
    return item;
}

HIMAGELIST CListCtrl::SetImageList(CImageList* list, int kind)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
        reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr)));
}

/*
 * Turns the list box's own notifications and two keys into messages for the parent grid, and gives
 * derived lists helpers for row heights, column edges and cell pictures. Keys arrive by way of the
 * grid, which calls VKeyToItem.
 */
#include "ruro/Ruro/CCellListBox.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CCellListBox, CListBox)
    ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelchange)
    ON_CONTROL_REFLECT(LBN_DBLCLK, OnDblclk)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

void CCellListBox::notifyGrid(UINT message)
{
    if (CWnd* grid = GetParent())
        grid->SendMessage(message, 0, 0);
}

void CCellListBox::remeasureRow(int row)
{
    // Deleting the selected row would lose the selection, so it is read first and set again
    // afterwards.
    const int selected = GetCurSel();
    DeleteString(static_cast<UINT>(row));
    InsertString(row, "");
    CListBox::SetCurSel(selected);
}

long CCellListBox::columnEdge(long before, long total) const
{
    if (total <= 0)
        return 0;
    CRect client;
    GetClientRect(&client);
    // Multiplying before dividing keeps the precision: 1 unit of 3 in a client 200 wide gives 66.
    return before * client.Width() / total;
}

bool CCellListBox::drawCellPicture(CDC* dc, CBitmap* picture, CRect& cell, bool centred)
{
    BITMAP info{};
    if (!picture || !picture->GetSafeHandle() || !picture->GetBitmap(&info))
        return false;
    const int x = centred ? cell.left + (cell.Width() - info.bmWidth) / 2 : cell.left;
    const int y = cell.top + (cell.Height() - info.bmHeight) / 2;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(picture);
    dc->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The picture must leave the memory DC before it can be selected into another one.
    memory.SelectObject(old);
    cell.left += info.bmWidth + 1;
    return true;
}

int CCellListBox::VKeyToItem(UINT key, UINT)
{
    if (key == VK_RETURN)
        notifyGrid(CELL_WM_ENTER);
    else if (key == VK_DELETE)
        notifyGrid(CELL_WM_DELETE);
    return -1;
}

void CCellListBox::OnSelchange()
{
    notifyGrid(CELL_WM_SELCHANGE);
}

void CCellListBox::OnDblclk()
{
    notifyGrid(CELL_WM_DBLCLK);
}

LRESULT CCellListBox::OnGetDlgCode(WPARAM key, LPARAM)
{
    // Claims Enter from the dialog, which would otherwise press its default button; other keys
    // keep the usual answer.
    if (key == VK_RETURN)
        return DLGC_WANTALLKEYS;
    return Default();
}

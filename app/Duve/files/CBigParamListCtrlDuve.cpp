/*
 * Keeps m_rows in step with the control's items, so row n of the list has its pointer at index n.
 * The pointers aren't owned here.
 */
#include "app/Duve/files/CBigParamListCtrlDuve.h"

int CBigParamListCtrlDuve::Insert(int position, void* data)
{
    const int count = GetRowCount();
    const int at = position < 0 || position > count ? count : position;
    m_rows.insert(m_rows.begin() + at, data);
    InsertItem(at, "");
    if (at == 0)
        SetCurrentRow(0);
    return at;
}

void CBigParamListCtrlDuve::Delete(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
    DeleteItem(row);
    // A row removed above the current one moves it up: current 5 becomes 4 when row 2 goes.
    const int current = GetCurrentRow();
    if (current >= GetRowCount())
        SetCurrentRow(GetRowCount() - 1);
    else if (current > row)
        SetCurrentRow(current - 1);
}

void CBigParamListCtrlDuve::Clear()
{
    // Comes first, while the items still exist to be unmarked.
    SetCurrentRow(-1);
    m_rows.clear();
    if (GetSafeHwnd())
        DeleteAllItems();
}

void* CBigParamListCtrlDuve::GetRowData(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_rows[static_cast<size_t>(row)] : nullptr;
}

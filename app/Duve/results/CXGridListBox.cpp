/*
 * Keeps the content of the grid's body in m_columns and m_rows and leaves selection and scrolling
 * to the list box. The list's own items are empty strings, one per row, so an insertion or
 * deletion has to change the rows, the cells of every column and the items together. MeasureItem
 * answers with the stored heights, and DrawItem paints a row by walking its cells. Content changes
 * ask for repaints through invalidate and invalidateRow, which do nothing while m_bRedraw is off.
 * Rows count from 0 here, without the header.
 */
#include "app/Duve/results/CXGridListBox.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRect.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CXGridListBox, CCellListBox)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

CXCellData* CXGridListBox::cell(int column, int row)
{
    // The setters rely on this check: the row -1 that the grid makes of its header row 0 gives
    // null, and the call is ignored.
    if (column < 0 || column >= GetColumnCount() || row < 0 || row >= GetRowCount())
        return nullptr;
    return &m_columns[column].cells[row];
}

// GetCellRecord hands this pointer out. It must not be kept across an insertion or deletion, which
// can move the cells.
const CXCellData* CXGridListBox::cell(int column, int row) const
{
    if (column < 0 || column >= GetColumnCount() || row < 0 || row >= GetRowCount())
        return nullptr;
    return &m_columns[column].cells[row];
}

void CXGridListBox::invalidate()
{
    // FALSE leaves out the erase, as drawRow fills the row's background itself.
    if (m_bRedraw && m_hWnd)
        Invalidate(FALSE);
}

void CXGridListBox::invalidateRow(int row)
{
    if (!m_bRedraw || !m_hWnd)
        return;
    CRect rect;
    if (GetItemRect(row, &rect) != LB_ERR)
        InvalidateRect(&rect, FALSE);
}

void CXGridListBox::InsertColumn(int column)
{
    CXColData record;
    // The new column gets a cell for each existing row, because every column must hold as many
    // cells as m_rows has entries.
    record.cells.resize(m_rows.size());
    if (column < 0)
        m_columns.push_back(std::move(record));
    else
        m_columns.insert(m_columns.begin() + column, std::move(record));
    m_nTotalWidth += 100;
    invalidate();
}

void CXGridListBox::InsertRow(int row)
{
    const int at = row < 0 ? GetRowCount() : row;
    const int selected = GetCurSel();
    // The row's data must be in place before the item is added: a list with variable row heights
    // asks MeasureItem for the height during the insertion.
    m_rows.insert(m_rows.begin() + at, CXRowData{m_nNewRowHeight});
    for (auto& column : m_columns)
        column.cells.insert(column.cells.begin() + at, CXCellData{});
    if (row < 0)
        AddString("");
    else
        InsertString(at, "");
    // An insertion at or above the selection moves it down by one, so selection 2 becomes 3 after
    // an insertion at 1. With nothing selected, row 0 is taken; an appended row leaves an existing
    // selection alone.
    if (selected < 0)
        CListBox::SetCurSel(0);
    else if (at <= selected)
        CListBox::SetCurSel(selected + 1);
    invalidate();
}

void CXGridListBox::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    // Read before the item goes, because deleting the selected item clears the list's selection.
    int selected = GetCurSel();
    m_rows.erase(m_rows.begin() + row);
    for (auto& column : m_columns)
        column.cells.erase(column.cells.begin() + row);
    DeleteString(row);
    if (selected > row && selected > 0)
        --selected;
    // If the selected last row was deleted, the selection moves to the new last row: of 3 rows
    // with row 2 selected, 2 rows remain and row 1 is selected. Deleting the only row gives -1,
    // which selects nothing.
    if (selected >= GetRowCount())
        --selected;
    CListBox::SetCurSel(selected);
    invalidate();
}

void CXGridListBox::DeleteAll()
{
    SendMessage(WM_SETREDRAW, FALSE, 0);
    // Going from the bottom up means no remaining cells have to be shifted at each step.
    for (int row = GetRowCount() - 1; row >= 0; --row)
        DeleteRow(row);
    // If the owner has already turned redraw off, painting stays off until the owner turns it on
    // again.
    if (m_bRedraw) {
        SendMessage(WM_SETREDRAW, TRUE, 0);
        Invalidate(FALSE);
    }
}

void CXGridListBox::SetCell(int column, int row, const CString& text, CBitmap* bitmap, CBitmap* selBitmap)
{
    CXCellData* target = cell(column, row);
    if (!target)
        return;
    // Only the bitmap pointers are stored, so the bitmaps must outlive their use in the cell.
    target->text = text;
    target->bitmap = bitmap;
    target->selBitmap = selBitmap;
    invalidateRow(row);
}

// Outputs passed as null are skipped. A cell out of range returns FALSE and leaves all outputs
// untouched.
BOOL CXGridListBox::GetCell(int column, int row, CString* text, CBitmap** bitmap, CBitmap** selBitmap) const
{
    const CXCellData* source = cell(column, row);
    if (!source)
        return FALSE;
    if (text)
        *text = source->text;
    if (bitmap)
        *bitmap = source->bitmap;
    if (selBitmap)
        *selBitmap = source->selBitmap;
    return TRUE;
}

void CXGridListBox::SetColumnWidth(int column, int weight)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    // The total weight is not recalculated. Three columns have a total of 300: weights of 150, 100
    // and 50 still add up to it, while three of 50 reach only 150.
    m_columns[column].weight = weight;
    invalidate();
}

void CXGridListBox::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= GetRowCount())
        return;
    // Stored before the remeasuring, since MeasureItem takes its answer from m_rows.
    m_rows[row].height = height;
    remeasureRow(row);
}

void CXGridListBox::SetColors(COLORREF text, COLORREF back, COLORREF selText, COLORREF selBack, COLORREF line)
{
    m_crText = text;
    m_crBack = back;
    m_crSelText = selText;
    m_crSelBack = selBack;
    m_crLine = line;
    invalidate();
}

// The colour setters only store the value; it shows when the row is next painted.
void CXGridListBox::SetCellTextColor(int column, int row, COLORREF colour)
{
    if (CXCellData* target = cell(column, row))
        target->textColor = colour;
}

void CXGridListBox::SetCellSelTextColor(int column, int row, COLORREF colour)
{
    if (CXCellData* target = cell(column, row))
        target->selTextColor = colour;
}

void CXGridListBox::SetCellBkColor(int column, int row, COLORREF colour)
{
    if (CXCellData* target = cell(column, row))
        target->backColor = colour;
}

void CXGridListBox::SetCellSelBkColor(int column, int row, COLORREF colour)
{
    if (CXCellData* target = cell(column, row))
        target->selBackColor = colour;
}

void CXGridListBox::SetCellData(int column, int row, DWORD data)
{
    if (CXCellData* target = cell(column, row))
        target->data = data;
}

DWORD CXGridListBox::GetCellData(int column, int row) const
{
    const CXCellData* source = cell(column, row);
    return source ? source->data : 0;
}

// Adds the weights to the left of `column`. An index past the end counts all columns, which lets
// GetColumnRight ask for the column after the last.
int CXGridListBox::weightsUpTo(int column) const
{
    int sum = 0;
    for (int k = 0; k < column && k < GetColumnCount(); ++k)
        sum += m_columns[k].weight;
    return sum;
}

int CXGridListBox::GetColumnLeft(int column) const
{
    return static_cast<int>(columnEdge(weightsUpTo(column), m_nTotalWidth));
}

int CXGridListBox::GetColumnRight(int column) const
{
    // A column's right edge is the next one's left edge: with three weights of 100, column 1 runs
    // from 100 to 200 of 300.
    return static_cast<int>(columnEdge(weightsUpTo(column + 1), m_nTotalWidth));
}

int CXGridListBox::RowFromPoint(CPoint point) const
{
    const auto result = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    const int row = LOWORD(result);
    // The message reports the nearest row even for a point outside the client area and marks that
    // case in the high word. The row count check also covers an empty list.
    return HIWORD(result) || row >= GetRowCount() ? -1 : row;
}

void CXGridListBox::SelectNext()
{
    const int selected = GetCurSel();
    // Stops at the last row; with nothing selected, -1 leads to row 0. Windows sends no selection
    // notification for a change made this way.
    if (selected < GetCount() - 1)
        CListBox::SetCurSel(selected + 1);
}

void CXGridListBox::SelectPrevious()
{
    const int selected = GetCurSel();
    if (selected > 0)
        CListBox::SetCurSel(selected - 1);
}

void CXGridListBox::SetCurSel(int row)
{
    // A negative row is ignored, so this call cannot clear the selection.
    if (row >= 0)
        CListBox::SetCurSel(row);
}

void CXGridListBox::MeasureItem(MEASUREITEMSTRUCT* item)
{
    const int row = static_cast<int>(item->itemID);
    item->itemHeight = row >= 0 && row < GetRowCount() ? static_cast<UINT>(m_rows[row].height) : 0;
}

void CXGridListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    const int row = static_cast<int>(item->itemID);
    // Windows passes an item number of -1 for an empty list that has the focus.
    if (row < 0 || row >= GetRowCount())
        return;
    CDC* dc = duveTemporaryDC(item->hDC);
    CRect rect(item->rcItem);
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        drawRow(dc, rect, row, (item->itemState & ODS_SELECTED) != 0);
    // The focus rectangle is drawn by inversion, so drawing it a second time removes it. That is
    // why gaining and losing the focus share this line.
    if (item->itemAction & ODA_FOCUS)
        dc->DrawFocusRect(&rect);
}

void CXGridListBox::drawRow(CDC* dc, const CRect& rect, int row, bool selected)
{
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(&rect, selected ? m_crSelBack : m_crBack);
    CPen pen(PS_SOLID, 1, selected ? m_crSelText : m_crLine);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->SetTextColor(selected ? m_crSelText : m_crText);
    for (int column = 0; column < GetColumnCount(); ++column) {
        const auto& data = m_columns[column].cells[row];
        // One pixel stays free at the column's left. Without clipping, a cell reaches to the row's
        // right edge, so long text can run on under the columns drawn after it.
        CRect cellRect(GetColumnLeft(column) + 1, rect.top, m_bClipCells ? GetColumnRight(column) : rect.right,
            rect.bottom);
        // A selected cell without a picture of its own for that state shows the normal one.
        drawCellPicture(dc, selected && data.selBitmap ? data.selBitmap : data.bitmap, cellRect, false);
        dc->SetTextColor(selected ? data.selTextColor : data.textColor);
        dc->SetBkColor(selected ? data.selBackColor : data.backColor);
        // Opaque mode puts the cell's back colour behind the text only; the rest of the cell keeps
        // the row's fill.
        dc->SetBkMode(OPAQUE);
        // Windows centres text vertically only on a single line, so text with a line break is
        // drawn from the top.
        const UINT format = data.text.Find('\n') >= 0 ? 0 : DT_VCENTER | DT_SINGLELINE;
        dc->DrawText(data.text, &cellRect, format);
        dc->SetBkMode(TRANSPARENT);
    }
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
}

BOOL CXGridListBox::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_crBack);
    return TRUE;
}

void CXGridListBox::OnLButtonUp(UINT, CPoint point)
{
    // A release on the scroll bar leaves the list where its arrow or track put it: the bar lies
    // inside the client area here (on Windows its own tracking takes the release), and bringing
    // the selection back into view would undo the scroll.
    if (::GetFocus() == m_hWnd && !onScrollBar(point))
        CListBox::SetCurSel(GetCurSel());
    Default();
}

bool CXGridListBox::onScrollBar(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    CRect rows;
    // The bar is taken to be the strip between the right edge of row 0 and that of the client
    // area. An empty list has no row to measure, so the answer is false.
    return GetItemRect(0, &rows) != LB_ERR && point.x >= rows.right && point.x < client.right;
}

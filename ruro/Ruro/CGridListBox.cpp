/*
 * Keeps the cell contents outside the list box, as columns that each hold one cell per row, and
 * paints them on request. The row array, the cells of each column and the list box items must have
 * the same count and order, so AddRow and RemoveRow change all three together. Windows asks for a
 * row's height through MeasureItem and for its picture through DrawItem, which hands over to
 * ShowRow. Rows count from 0 here, without a header. Many setters end in refresh, which does
 * nothing while EnableRefresh has switched it off.
 */
#include "ruro/Ruro/CGridListBox.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPen.h"

// A list box sends its measure and draw requests to its parent; the reflected entries bring them
// back to this class.
BEGIN_MESSAGE_MAP(CGridListBox, CCellListBox)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_MOUSEWHEEL()
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

namespace {

// DrawText honours DT_VCENTER only together with DT_SINGLELINE.
constexpr UINT kCentredLine = DT_VCENTER | DT_SINGLELINE;

} // namespace

// Returns null for a column or row that does not exist, which is how the setters ignore bad
// indexes. The pointer leads into a vector, so it must not be kept across adding or removing rows
// or columns.
CGridCellData* CGridListBox::cell(long nCol, long nRow)
{
    if (!hasCol(nCol) || !hasRow(nRow))
        return nullptr;
    return &m_arrCols[static_cast<std::size_t>(nCol)].cells[static_cast<std::size_t>(nRow)];
}

const CGridCellData* CGridListBox::cell(long nCol, long nRow) const
{
    if (!hasCol(nCol) || !hasRow(nRow))
        return nullptr;
    return &m_arrCols[static_cast<std::size_t>(nCol)].cells[static_cast<std::size_t>(nRow)];
}

void CGridListBox::refresh()
{
    // The window test lets cell data be set before the window exists.
    if (m_bRefresh && m_hWnd)
        Invalidate(TRUE);
}

void CGridListBox::SetCellData(long nCol, long nRow, const CString& text, CBitmap* pBitmap, CBitmap* pBitmapSel)
{
    CGridCellData* target = cell(nCol, nRow);
    if (!target)
        return;
    target->strText = text;
    // Only the pointers are stored, so the bitmaps must stay alive as long as the cell can be
    // drawn.
    target->pBitmap = pBitmap;
    target->pBitmapSel = pBitmapSel;
    refresh();
}

BOOL CGridListBox::GetCellData(long nCol, long nRow, CString* text, CBitmap** pBitmap, CBitmap** pBitmapSel) const
{
    const CGridCellData* source = cell(nCol, nRow);
    if (!source)
        return FALSE;
    if (text)
        *text = source->strText;
    if (pBitmap)
        *pBitmap = source->pBitmap;
    if (pBitmapSel)
        *pBitmapSel = source->pBitmapSel;
    return TRUE;
}

void CGridListBox::AddCol(long nCol)
{
    CGridColData column;
    // A new column needs a cell for each existing row, or drawing those rows would read past its
    // end.
    column.cells.resize(m_arrRows.size());
    if (nCol < 0 || nCol >= GetColCount())
        m_arrCols.push_back(std::move(column));
    else
        m_arrCols.insert(m_arrCols.begin() + nCol, std::move(column));
    // Each visible column counts 100 towards the total, so three of them make 300. SetColWidth
    // does not alter this total, against which the column edges are worked out.
    m_nTotalWidth += 100;
    refresh();
}

void CGridListBox::RemoveCol(long nCol, BOOL bRedraw)
{
    if (!hasCol(nCol))
        return;
    // A hidden column was already taken off the total by SetColVisible.
    if (m_arrCols[static_cast<std::size_t>(nCol)].bVisible)
        m_nTotalWidth -= 100;
    m_arrCols.erase(m_arrCols.begin() + nCol);
    if (bRedraw)
        refresh();
}

// The total changes only when the state really changes, so hiding a column twice takes off 100
// once.
void CGridListBox::SetColVisible(long nCol, BOOL visible)
{
    if (!hasCol(nCol))
        return;
    auto& column = m_arrCols[static_cast<std::size_t>(nCol)];
    if (column.bVisible && !visible) {
        column.bVisible = FALSE;
        m_nTotalWidth -= 100;
    } else if (!column.bVisible && visible == 1) {
        column.bVisible = TRUE;
        m_nTotalWidth += 100;
    }
    refresh();
}

// Removes from the end and keeps column 0 with its cells. The single removals do not repaint, so
// there is one refresh at the end.
void CGridListBox::RemoveAllCol()
{
    while (GetColCount() > 1)
        RemoveCol(GetColCount() - 1, FALSE);
    refresh();
}

void CGridListBox::AddRow(long nRow)
{
    const bool append = nRow < 0 || nRow >= GetRowCount();
    const long at = append ? GetRowCount() : nRow;
    // Read before the insertion, because the index of the selected row may move.
    const int selected = GetCurSel();
    // The row and its cells must exist before InsertString, since Windows can ask for the new
    // item's height during that call and MeasureItem looks it up in m_arrRows.
    m_arrRows.insert(m_arrRows.begin() + at, CGridRowData{m_nDefRowHeight, 0});
    for (auto& column : m_arrCols)
        column.cells.insert(column.cells.begin() + at, CGridCellData{});
    InsertString(static_cast<int>(at), "");
    // An unselected list gets its first row selected. Otherwise the selection stays with its row:
    // with row 2 selected, an insertion at 1 moves it to 3.
    if (selected < 0)
        SetCurSel(0);
    else if (selected >= at)
        SetCurSel(selected + 1);
    refresh();
}

void CGridListBox::RemoveRow(long nRow)
{
    if (!hasRow(nRow))
        return;
    const int selected = GetCurSel();
    m_arrRows.erase(m_arrRows.begin() + nRow);
    for (auto& column : m_arrCols)
        column.cells.erase(column.cells.begin() + nRow);
    DeleteString(static_cast<UINT>(nRow));
    // Keeps the selection on the same row, or on the one that takes its place. With five rows,
    // removing row 1 while 3 is selected gives 2; removing the selected row 4 gives 4, which is
    // then limited to 3. When the last row goes, next is -1 and nothing is selected.
    int next = selected > nRow ? selected - 1 : selected;
    next = std::min(next, static_cast<int>(GetRowCount()) - 1);
    if (selected >= 0 && next >= 0)
        SetCurSel(std::max(next, 0));
    refresh();
}

void CGridListBox::RemoveAllRow()
{
    SetRedraw(FALSE);
    // Going from the bottom up keeps the remaining indexes valid.
    for (long row = GetRowCount() - 1; row >= 0; --row)
        RemoveRow(row);
    // Drawing comes back on only if the caller has not switched it off with EnableRefresh.
    if (m_bRefresh) {
        SetRedraw(TRUE);
        Invalidate(TRUE);
    }
}

void CGridListBox::SelectRow(long nRow)
{
    if (nRow >= 0)
        SetCurSel(static_cast<int>(nRow));
}

// With nothing selected GetCurSel is -1, so a list with rows selects row 0. At the last row, or in
// an empty list, nothing happens.
void CGridListBox::SelectNextRow()
{
    int selected = GetCurSel();
    if (selected < GetCount() - 1)
        SetCurSel(selected + 1);
}

void CGridListBox::SelectPreviousRow()
{
    int selected = GetCurSel();
    if (selected > 0)
        SetCurSel(selected - 1);
}

void CGridListBox::SetColWidth(long nCol, long width)
{
    if (!hasCol(nCol))
        return;
    m_arrCols[static_cast<std::size_t>(nCol)].nWidth = width;
    refresh();
}

long CGridListBox::GetColWidth(long nCol) const
{
    return hasCol(nCol) ? m_arrCols[static_cast<std::size_t>(nCol)].nWidth : 0;
}

void CGridListBox::SetRowHeight(long nRow, long height)
{
    if (!hasRow(nRow))
        return;
    m_arrRows[static_cast<std::size_t>(nRow)].nHeight = height;
    // A list box of variable row height does not ask for the height again by itself, so a change
    // has to be passed on.
    remeasureRow(static_cast<int>(nRow));
    refresh();
}

long CGridListBox::GetRowHeight(long nRow) const
{
    return hasRow(nRow) ? m_arrRows[static_cast<std::size_t>(nRow)].nHeight : 0;
}

void CGridListBox::SetColors(COLORREF crText, COLORREF crBack, COLORREF crSelText, COLORREF crSelBack,
    COLORREF crLines)
{
    m_crText = crText;
    m_crBack = crBack;
    m_crSelText = crSelText;
    m_crSelBack = crSelBack;
    m_crLines = crLines;
    refresh();
}

// The setters for cell colours only store the value; it shows at the next repaint.
void CGridListBox::SetCellTextColor(long nCol, long nRow, COLORREF colour)
{
    if (CGridCellData* target = cell(nCol, nRow))
        target->crText = colour;
}

void CGridListBox::SetCellTextSelectedColor(long nCol, long nRow, COLORREF colour)
{
    if (CGridCellData* target = cell(nCol, nRow))
        target->crSelText = colour;
}

void CGridListBox::SetCellBgColor(long nCol, long nRow, COLORREF colour)
{
    if (CGridCellData* target = cell(nCol, nRow))
        target->crBack = colour;
}

// Writes the format into the cells that exist now. Rows added later start with the default format,
// so set the alignment after adding them.
void CGridListBox::SetColAligment(long nCol, long nFormat)
{
    if (!hasCol(nCol))
        return;
    for (auto& each : m_arrCols[static_cast<std::size_t>(nCol)].cells)
        each.nFormat = static_cast<UINT>(nFormat);
    refresh();
}

void CGridListBox::SetCellAligment(long nCol, long nRow, long nFormat)
{
    if (CGridCellData* target = cell(nCol, nRow))
        target->nFormat = static_cast<UINT>(nFormat);
}

long CGridListBox::GetCellAligment(long nCol, long nRow) const
{
    const CGridCellData* source = cell(nCol, nRow);
    return source ? static_cast<long>(source->nFormat) : 0;
}

// A combination of kLineLeft and kLineRight, drawn by ShowRow for each row.
void CGridListBox::SetColLines(long nCol, long lines)
{
    if (!hasCol(nCol))
        return;
    m_arrCols[static_cast<std::size_t>(nCol)].nLines = lines;
    refresh();
}

// A combination of kLineTop and kLineBottom.
void CGridListBox::SetRowLines(long nRow, long lines)
{
    if (!hasRow(nRow))
        return;
    m_arrRows[static_cast<std::size_t>(nRow)].nLines = lines;
    refresh();
}

void CGridListBox::SetSimulBitmapOffset(long nCol, long offset)
{
    if (hasCol(nCol))
        m_arrCols[static_cast<std::size_t>(nCol)].nBitmapOffset = offset;
}

long CGridListBox::GetSimulBitmapOffset(long nCol) const
{
    return hasCol(nCol) ? m_arrCols[static_cast<std::size_t>(nCol)].nBitmapOffset : 0;
}

void CGridListBox::EnableRefresh(BOOL refresh)
{
    // The flag holds back refresh and SetRedraw holds back the list box's own drawing; both are
    // needed to fill the list quietly.
    m_bRefresh = refresh;
    SetRedraw(refresh);
    if (refresh)
        Invalidate(TRUE);
}

// Copies the whole cell: text, bitmap pointers, colours, format and extra data. Nothing happens if
// either cell does not exist.
void CGridListBox::CopyCellData(long nSrcCol, long nSrcRow, long nDstCol, long nDstRow)
{
    const CGridCellData* source = cell(nSrcCol, nSrcRow);
    CGridCellData* target = cell(nDstCol, nDstRow);
    if (source && target)
        *target = *source;
}

void CGridListBox::SetCellExtraData(long nCol, long nRow, DWORD data)
{
    if (CGridCellData* target = cell(nCol, nRow))
        target->dwData = data;
}

// A missing cell returns 0, the same as a cell that stores 0.
DWORD CGridListBox::GetCellExtraData(long nCol, long nRow) const
{
    const CGridCellData* source = cell(nCol, nRow);
    return source ? source->dwData : 0;
}

// Adds up the widths of visible columns only. With widths 100, 50 and 150 and column 1 hidden,
// column 2 starts at 100 and ends at 250.
long CGridListBox::widthBefore(long nCol, bool including) const
{
    long sum = 0;
    const long last = including ? nCol : nCol - 1;
    for (long col = 0; col <= last && col < GetColCount(); ++col) {
        if (m_arrCols[static_cast<std::size_t>(col)].bVisible)
            sum += m_arrCols[static_cast<std::size_t>(col)].nWidth;
    }
    return sum;
}

// Uses the same sum as the right edge of the visible column before it, so neighbouring columns
// meet without a gap.
long CGridListBox::GetColLeftPt(long nCol) const
{
    return columnEdge(widthBefore(nCol, false), m_nTotalWidth);
}

long CGridListBox::GetColRightPt(long nCol) const
{
    return columnEdge(widthBefore(nCol, true), m_nTotalWidth);
}

void CGridListBox::SetFont(CFont* pFont, BOOL bRedraw)
{
    CListBox::SetFont(pFont, bRedraw);
    LOGFONTW font{};
    // Only rows added afterwards use the new default: a font height of 20 gives 23. Existing rows
    // keep their height.
    if (pFont && pFont->GetLogFont(&font))
        m_nDefRowHeight = font.lfHeight + 3;
}

void CGridListBox::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (item && hasRow(static_cast<long>(item->itemID)))
        item->itemHeight = static_cast<UINT>(m_arrRows[item->itemID].nHeight);
}

void CGridListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    // Windows can ask for item -1 when the list is empty, and there is no row to draw for it.
    if (!item || !hasRow(static_cast<long>(item->itemID)))
        return;
    // A request that reports only a focus change is skipped; the focus rectangle is drawn along
    // with the next full or selection paint.
    if (!(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    CDC* dc = duveTemporaryDC(item->hDC);
    ShowRow(dc, CRect(item->rcItem), static_cast<long>(item->itemID), (item->itemState & ODS_SELECTED) != 0);
    if (item->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&item->rcItem);
}

// Paints the background first, then the row lines, then the cells from left to right. The row must
// exist, which DrawItem has checked. The pen and background mode are put back at the end, as the
// device context belongs to the caller.
void CGridListBox::ShowRow(CDC* dc, CRect rect, long nRow, BOOL bSelected)
{
    const auto& row = m_arrRows[static_cast<std::size_t>(nRow)];
    int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(&rect, bSelected ? m_crSelBack : m_crBack);
    CPen pen(PS_SOLID, 1, bSelected ? m_crSelText : m_crLines);
    CPen* oldPen = dc->SelectObject(&pen);
    if (row.nLines & kLineBottom) {
        // The bottom of a rectangle lies just outside it, so the last pixel row is bottom - 1.
        dc->MoveTo(rect.left, rect.bottom - 1);
        dc->LineTo(rect.right, rect.bottom - 1);
    }
    if (row.nLines & kLineTop) {
        dc->MoveTo(rect.left, rect.top);
        dc->LineTo(rect.right, rect.top);
    }
    for (long col = 0; col < GetColCount(); ++col) {
        const auto& column = m_arrCols[static_cast<std::size_t>(col)];
        if (!column.bVisible)
            continue;
        const auto& data = column.cells[static_cast<std::size_t>(nRow)];
        const long left = GetColLeftPt(col);
        const long right = GetColRightPt(col);
        // Starting one pixel in leaves the left column line visible. Without clipping the cell
        // reaches the end of the row, so a long text can run on over the following columns.
        CRect cellRect(left + 1, rect.top, m_bClipCellRight ? right : rect.right, rect.bottom);
        if (column.nLines & kLineLeft) {
            dc->MoveTo(left, rect.top);
            dc->LineTo(left, rect.bottom);
        }
        if (column.nLines & kLineRight) {
            dc->MoveTo(right - 1, rect.top);
            dc->LineTo(right - 1, rect.bottom);
        }
        // A selected cell without a picture of its own for that state falls back to the normal
        // one.
        CBitmap* picture = bSelected && data.pBitmapSel ? data.pBitmapSel : data.pBitmap;
        // Where no picture is drawn, the column's offset moves the text instead, so that it lines
        // up with cells that have one: an offset of 20 moves it by 21.
        if (!drawCellPicture(dc, picture, cellRect, m_bCenterBitmap == 1) && column.nBitmapOffset) {
            cellRect.left += column.nBitmapOffset + 1;
        }
        UINT format = data.nFormat;
        // Text with a line break keeps its lines, because DT_SINGLELINE would ignore the break.
        if (data.strText.Find('\n') < 0)
            format |= kCentredLine;
        if (bSelected) {
            dc->SetTextColor(data.crSelText);
        } else {
            // An unselected cell paints its own background colour behind the text only; selected
            // text is drawn straight onto the selection colour of the row.
            dc->SetBkMode(OPAQUE);
            dc->SetBkColor(data.crBack);
            dc->SetTextColor(data.crText);
        }
        dc->DrawText(data.strText, &cellRect, format);
        dc->SetBkMode(TRANSPARENT);
    }
    // The pen is a local object and must be out of the device context before it is destroyed.
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
}

// Covers the area below the last row too. TRUE tells Windows that the background is done.
BOOL CGridListBox::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, m_crBack);
    return TRUE;
}

void CGridListBox::OnLButtonUp(UINT, CPoint)
{
    if (::GetFocus() == m_hWnd)
        SetCurSel(GetCurSel());
    // The grid hears of the release before the list box handles it in Default.
    notifyGrid(RURO_WM_GRID_LBUTTONUP);
    Default();
}

void CGridListBox::OnPaint()
{
    // With rows, the default painting calls DrawItem for them. The CPaintDC may be created only on
    // the empty path: it validates the update region, which would leave Default nothing to paint.
    if (GetCount() > 0) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crBack);
}

// Moves one row per message whatever the size of the delta, so -120 and -240 both go one row down.
// Without a selection, or at either end, the selection stays, but the grid is notified all the
// same.
BOOL CGridListBox::OnMouseWheel(UINT, short zDelta, CPoint)
{
    const int selected = GetCurSel();
    const int next = zDelta >= 0 ? selected - 1 : selected + 1;
    if (selected >= 0 && next >= 0 && next < GetCount())
        SetCurSel(next);
    notifyGrid(RURO_WM_GRID_ROWCHANGE);
    return TRUE;
}

/*
 * Joins a row of header cells and a list box into one table and translates between their row
 * numbers. SetCell and GetCell send row 0 to the header and higher rows, less one, to the list.
 * Create stores the counts before it makes the window, because OnCreate builds the list and fills
 * in the columns and rows from them. Row and column width changes end with layOutHeader, so that
 * the header is laid out again for the new state.
 */
#include "app/Duve/results/CXGrid.h"

BEGIN_MESSAGE_MAP(CXGrid, CCellGrid)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kHeaderPlacement = 0x50;

} // namespace

CXGrid::~CXGrid() = default;

BOOL CXGrid::Create(CWnd* parent, const RECT& rect, int columns, int rows, DWORD style, UINT id, BOOL header)
{
    m_nColumns = columns;
    // The count includes the header, so it is at least 1; a request for 0 rows gives a grid with
    // no list rows.
    m_nRows = rows < 1 ? 1 : rows;
    return createGrid(parent, CRect(rect), style, id, header);
}

int CXGrid::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    m_pList = std::make_unique<CXGridListBox>();
    const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_WANTKEYBOARDINPUT
        | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY;
    // The list starts with an empty rectangle and takes up no space until it is laid out.
    if (!m_pList->Create(listStyle, CRect(1, 1, 1, 1), this, kListId))
        return -1;
    for (int column = 0; column < m_nColumns; ++column)
        InsertColumn(-1);
    // Starts at 1 because the header is counted: m_nRows of 5 makes 4 list rows.
    for (int row = 1; row < m_nRows; ++row)
        InsertRow(-1);
    return 0;
}

void CXGrid::InsertColumn(int column)
{
    m_pList->InsertColumn(column);
    if (m_bHeader)
        insertHeader(column, std::make_unique<CXQvtHeaderData>());
}

void CXGrid::InsertRow(int row)
{
    if (row == 0)
        return;
    // A negative row appends, and grid row 3 goes in at list index 2. Row 0, the header, cannot be
    // inserted.
    m_pList->InsertRow(row < 0 ? -1 : row - 1);
    layOutHeader();
}

void CXGrid::DeleteAllRows()
{
    m_pList->DeleteAll();
    layOutHeader();
}

void CXGrid::SetCurSel(int row)
{
    // Rows below 1 are ignored, so the selection cannot be cleared through this call.
    if (row >= 1)
        m_pList->SetCurSel(row - 1);
}

void CXGrid::SetCell(int column, int row, const CString& text, CBitmap* bitmap, CBitmap* selBitmap)
{
    if (row >= 1) {
        m_pList->SetCell(column, row - 1, text, bitmap, selBitmap);
        return;
    }
    CXQvtHeaderData* cell = GetHeaderCell(column);
    if (!cell)
        return;
    // The picture comes first because its offset, or 0 if there is none, is passed along with the
    // text. A header cell has no use for selBitmap.
    const long offset = setHeaderPicture(*cell, bitmap).value_or(0);
    cell->AddString(text, kHeaderPlacement, static_cast<int>(offset), 0);
    // GetCell reads these two fields back, so they must be kept in step with what the cell was
    // given to draw.
    cell->m_strText = text;
    cell->m_pBitmap = bitmap;
    cell->Invalidate();
}

void CXGrid::GetCell(int column, int row, CString* text, CBitmap** bitmap, CBitmap** selBitmap) const
{
    if (row >= 1) {
        m_pList->GetCell(column, row - 1, text, bitmap, selBitmap);
        return;
    }
    const CXQvtHeaderData* cell = GetHeaderCell(column);
    if (text)
        *text = cell ? cell->m_strText : CString();
    if (bitmap)
        *bitmap = cell ? cell->m_pBitmap : nullptr;
    if (selBitmap)
        *selBitmap = nullptr;
}

void CXGrid::SetColumnWidth(int column, int weight)
{
    m_pList->SetColumnWidth(column, weight);
    layOutHeader();
}

void CXGrid::SetRowHeight(int row, int height)
{
    if (row < 1) {
        setHeaderHeight(height);
        return;
    }
    m_pList->SetRowHeight(row - 1, height);
    layOutHeader();
}

void CXGrid::SetRedraw(BOOL on)
{
    // The flag holds back the list's own repaint requests, while the message stops Windows from
    // painting it.
    m_pList->SetRedrawFlag(on);
    m_pList->SendMessage(WM_SETREDRAW, on, 0);
    if (on)
        layOutHeader();
}

void CXGrid::SetFont(CFont* font, BOOL redraw)
{
    // A null font sends 0, which selects the system font. The list does not own the font, so it
    // must outlive its use here.
    m_pList->SendMessage(WM_SETFONT, font ? reinterpret_cast<WPARAM>(font->GetSafeHandle()) : 0, redraw);
    setHeaderFont(font);
}

/*
 * Routes each call by grid row: rows from 1 up go to the body list with the row reduced by one,
 * and row 0 goes to the header button of the column. Column changes are made in the list first and
 * then in the header, because the header is laid out from the list's column edges. The header
 * buttons behave as one group with a single pressed button, and they stay disabled while the list
 * has no rows. Header clicks and arrow steps end in a message to the parent.
 */
#include "ruro/Ruro/CGrid.h"

// A header button's id is kFirstHeaderId plus its column, so this range delivers clicks for
// columns 0 to 100. The arrow ids must stay adjacent, since they are mapped as a range too.
BEGIN_MESSAGE_MAP(CGrid, CCellGrid)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CREATE()
    ON_COMMAND_RANGE(CGrid::kFirstHeaderId, CGrid::kFirstHeaderId + 100, OnHeaderSelect)
    ON_COMMAND_RANGE(CGrid::kUpButtonId, CGrid::kDownButtonId, OnButtonScroll)
    ON_MESSAGE(CTriangleButton::kReleased, OnButtonLUP)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// The column index is added to this base: 0x50000 + 6500 is 334180, so column 2 gets help id
// 334182.
constexpr DWORD kHeaderHelpBase = 0x50000 + 6500;
constexpr UINT kHeaderLeft = 0x50;
constexpr UINT kHeaderCentred = 0x12;
constexpr UINT kHeaderRight = 0x14;
constexpr UINT kHeaderSimulatedOffset = 0x2050;
// Indexed by nAlign, so the order must stay left, centred, right.
constexpr UINT kTwoLineFlags[] = {0x240, 0x212, 0x204};

} // namespace

// The grid owns the list and the arrows through raw pointers. In the modes without arrows both
// button pointers are still null, which delete accepts.
CGrid::~CGrid()
{
    delete m_pList;
    delete m_pBtnUp;
    delete m_pBtnDown;
}

BOOL CGrid::Create(CWnd* pParent, const CRect& rect, UINT nCols, UINT nRows, DWORD dwStyle, UINT nID,
    long nScrollMode, BOOL bHeader)
{
    // OnCreate reads these three values while the window is being created, so they must be stored
    // before createGrid is called.
    m_nInitCols = nCols;
    m_nInitRows = nRows;
    m_nScrollMode = nScrollMode;
    return createGrid(pParent, rect, dwStyle, nID, bHeader);
}

// Returning -1 makes the window creation fail. A list that was allocated but could not be created
// stays in m_pList and is freed by the destructor.
int CGrid::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_WANTKEYBOARDINPUT | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY;
    if (listHasScrollBar())
        listStyle |= WS_VSCROLL;
    m_pList = new CGridListBox;
    if (!m_pList->Create(listStyle, CRect(0, 0, 0, 0), this, kListId))
        return -1;
    for (UINT col = 0; col < m_nInitCols; ++col)
        AddCol(-1);
    // Starts at 1 because the requested row count includes the header: nRows = 5 adds four list
    // rows.
    for (UINT row = 1; row < m_nInitRows; ++row)
        AddRow(-1);
    if (!hasArrows())
        return 0;
    m_pBtnUp = new CTriangleButton;
    m_pBtnDown = new CTriangleButton;
    CRect none(0, 0, 0, 0);
    m_pBtnUp->Create(CTriangleButton::Up, none, this, kUpButtonId, 1);
    m_pBtnDown->Create(CTriangleButton::Down, none, this, kDownButtonId, 1);
    for (CTriangleButton* button : {m_pBtnUp, m_pBtnDown}) {
        button->EnableRepeat(400, 0, 0);
        button->FocusDrawState(FALSE);
    }
    return 0;
}

// Destroys only the button windows; the C++ objects live on until the destructor deletes them.
void CGrid::OnDestroy()
{
    CWnd::OnDestroy();
    for (CTriangleButton* button : {m_pBtnUp, m_pBtnDown}) {
        if (button && button->GetSafeHwnd())
            button->DestroyWindow();
    }
}

// With arrows the list gets the m_fListWidth share of the width: 500 pixels give a list of 440,
// and the rest is left for the buttons.
int CGrid::listWidth(int width) const
{
    return hasArrows() ? static_cast<int>(static_cast<float>(width) * m_fListWidth) : width;
}

// The arrow buttons stand right of the list, from 5 % to 25 % of the height from the top and the
// bottom.
void CGrid::OnSize(UINT type, int cx, int cy)
{
    CCellGrid::OnSize(type, cx, cy);
    // A size message can arrive before OnCreate has made the buttons, hence the null tests.
    if (!hasArrows() || !m_pBtnUp || !m_pBtnDown)
        return;
    CRect client;
    GetClientRect(&client);
    const int H = client.Height();
    // A gap of 2 pixels is kept on both sides of the buttons: for a client width of 500 the list
    // ends at 440, x is 442 and the button width is 500 - 2 - 442 = 56.
    const int x = listWidth(client.Width()) + 2;
    const int width = client.right - 2 - x;
    const int upTop = static_cast<int>(client.top + H * 0.05);
    const int upBottom = static_cast<int>(client.top + H * 0.25);
    const int downTop = static_cast<int>(client.bottom - H * 0.25);
    const int downBottom = static_cast<int>(client.bottom - H * 0.05);
    m_pBtnUp->MoveWindow(x, upTop, width, upBottom - upTop);
    m_pBtnDown->MoveWindow(x, downTop, width, downBottom - downTop);
}

void CGrid::AddCol(long nCol)
{
    m_pList->AddCol(nCol);
    if (!m_bHeader)
        return;
    const long at = insertHeader(nCol, std::make_unique<CGridHeaderCol>());
    GetHeaderButton(at)->SetWindowContextHelpId(kHeaderHelpBase + static_cast<DWORD>(at));
}

// The last remaining column is never removed, so a grid that has a column keeps at least one.
void CGrid::RemoveCol(long nCol)
{
    if (GetColCount() < 2 || nCol < 0 || nCol >= GetColCount())
        return;
    m_pList->RemoveCol(nCol);
    eraseHeader(nCol);
}

// Strips the grid down to its first column. Each button's window is destroyed before its owning
// entry is dropped.
void CGrid::RemoveAllCol()
{
    while (m_headers.size() > 1) {
        m_headers.back()->DestroyWindow();
        m_headers.pop_back();
    }
    m_pList->RemoveAllCol();
    // Must follow the list's own removal, because the right edge of column 0 depends on the total
    // width of the columns that are left.
    if (CGridHeaderCol* first = GetHeaderButton(0))
        first->MoveWindow(0, 0, m_pList->GetColRightPt(0), m_nHeaderHeight);
}

void CGrid::SetColVisible(long nCol, BOOL visible)
{
    m_pList->SetColVisible(nCol, visible);
    if (CGridHeaderCol* header = GetHeaderButton(nCol))
        header->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    layOutHeader();
}

// The alignments 0, 1 and 2 are the values of DT_LEFT, DT_CENTER and DT_RIGHT, which the list
// passes to DrawText for its cells. The offset and the simulated flag matter only for left-aligned
// text, and any other alignment adds no text.
void CGrid::addHeaderText(CGridHeaderCol& header, const CString& text, long xOffset, bool simulated)
{
    switch (header.nAlign) {
    case 0:
        header.AddString(text, simulated ? kHeaderSimulatedOffset : kHeaderLeft, static_cast<int>(xOffset), 0);
        break;
    case 1:
        header.AddString(text, kHeaderCentred);
        break;
    case 2:
        header.AddString(text, kHeaderRight);
        break;
    default:
        break;
    }
}

void CGrid::SetColAligment(long nCol, long nFormat)
{
    m_pList->SetColAligment(nCol, nFormat);
    CGridHeaderCol* header = GetHeaderButton(nCol);
    if (!header)
        return;
    header->nAlign = static_cast<int>(nFormat);
    // The old string is removed first, since the text is added again from strText with the flags
    // of the new alignment.
    header->DelString();
    addHeaderText(*header, header->strText, m_pList->GetSimulBitmapOffset(nCol), false);
}

// The list takes the offset whatever the alignment, but the header text is rebuilt only when it is
// left-aligned, as centred and right-aligned text ignores the offset.
void CGrid::SetSimulBitmapOffset(long nCol, long nOffset)
{
    m_pList->SetSimulBitmapOffset(nCol, nOffset);
    CGridHeaderCol* header = GetHeaderButton(nCol);
    if (!header || header->nAlign != 0)
        return;
    header->DelString();
    addHeaderText(*header, header->strText, nOffset, true);
}

void CGrid::SetCellData(long nCol, long nRow, const CString& text, CBitmap* pBitmap, CBitmap* pBitmapSel)
{
    if (nRow > 0) {
        m_pList->SetCellData(nCol, nRow - 1, text, pBitmap, pBitmapSel);
        return;
    }
    CGridHeaderCol* header = m_bHeader ? GetHeaderButton(nCol) : nullptr;
    if (!header || nRow < 0)
        return;
    // An offset returned by setHeaderPicture takes precedence; without one the text starts at the
    // column's stored simulated offset.
    const long xOffset = setHeaderPicture(*header, pBitmap).value_or(m_pList->GetSimulBitmapOffset(nCol));
    addHeaderText(*header, text, xOffset, false);
    // Kept so that a later change of alignment or offset can rebuild the text, and so that
    // GetCellData can return it.
    header->strText = text;
    header->pBitmap = pBitmap;
}

void CGrid::SetCellDataTwoLines(long nCol, long nRow, const CString& text, const CString& text2, CBitmap* pBitmap,
    CBitmap* pBitmapSel)
{
    if (text2.IsEmpty() || nRow > 0) {
        SetCellData(nCol, nRow, text, pBitmap, pBitmapSel);
        return;
    }
    CGridHeaderCol* header = m_bHeader ? GetHeaderButton(nCol) : nullptr;
    if (!header || nRow < 0)
        return;
    header->DelString();
    // Guards the index into kTwoLineFlags; an alignment outside 0 to 2 shows no text, as in
    // addHeaderText.
    if (header->nAlign >= 0 && header->nAlign <= 2) {
        const UINT flags = kTwoLineFlags[header->nAlign];
        const int x = header->nAlign == 0 ? static_cast<int>(m_pList->GetSimulBitmapOffset(nCol)) : 0;
        header->AddString(text, flags, x, 0);
        header->AddString(text2, flags, x, 1);
    }
    header->strText = text;
    header->strText2 = text2;
}

// Each output pointer may be null when the caller does not need that value. A header has no
// separate picture for the selected state, so it reports null there, and a negative row returns
// FALSE.
BOOL CGrid::GetCellData(long nCol, long nRow, CString* text, CBitmap** pBitmap, CBitmap** pBitmapSel) const
{
    if (nRow > 0)
        return m_pList->GetCellData(nCol, nRow - 1, text, pBitmap, pBitmapSel);
    CGridHeaderCol* header = nRow == 0 ? GetHeaderButton(nCol) : nullptr;
    if (!header)
        return FALSE;
    if (text)
        *text = header->strText;
    if (pBitmap)
        *pBitmap = header->pBitmap;
    if (pBitmapSel)
        *pBitmapSel = nullptr;
    return TRUE;
}

// Only header cells keep a second text; for a body row text2 comes back empty.
BOOL CGrid::GetCellDataTwoLines(long nCol, long nRow, CString* text, CString* text2, CBitmap** pBitmap,
    CBitmap** pBitmapSel) const
{
    if (!GetCellData(nCol, nRow, text, pBitmap, pBitmapSel))
        return FALSE;
    CGridHeaderCol* header = nRow == 0 ? GetHeaderButton(nCol) : nullptr;
    if (text2)
        *text2 = header ? header->strText2 : CString();
    return TRUE;
}

void CGrid::SetCellAligment(long nCol, long nRow, long nAlign)
{
    if (nRow > 0) {
        m_pList->SetCellAligment(nCol, nRow - 1, nAlign);
        return;
    }
    CGridHeaderCol* header = nRow == 0 ? GetHeaderButton(nCol) : nullptr;
    if (!header)
        return;
    header->nAlign = static_cast<int>(nAlign);
    header->DelString();
    addHeaderText(*header, header->strText, m_pList->GetSimulBitmapOffset(nCol), false);
}

// -1 appends, and grid row 3 is inserted as list row 2. Row 0 is refused because the header always
// exists.
void CGrid::AddRow(long nRow)
{
    if (nRow == 0 || nRow < -1)
        return;
    m_pList->AddRow(nRow == -1 ? -1 : nRow - 1);
    enableHeaders(true);
    // A change in the number of rows can show or hide the scroll bar and so change the width the
    // columns share, which the header has to follow.
    if (listHasScrollBar())
        layOutHeader();
}

void CGrid::RemoveRow(long nRow)
{
    if (nRow < 1)
        return;
    m_pList->RemoveRow(nRow - 1);
    if (m_pList->GetRowCount() == 0)
        enableHeaders(false);
    if (listHasScrollBar())
        layOutHeader();
}

void CGrid::RemoveAllRow()
{
    m_pList->RemoveAllRow();
    enableHeaders(false);
    if (listHasScrollBar())
        layOutHeader();
}

// nState holds what the caller asked for and is not changed here, so a button switched off by the
// caller stays off when rows return.
void CGrid::enableHeaders(bool rows)
{
    for (long col = 0; col < headerCount(); ++col) {
        CGridHeaderCol* header = GetHeaderButton(col);
        if (!rows)
            header->EnableWindow(FALSE);
        else if (header->nState)
            header->EnableWindow(TRUE);
    }
}

void CGrid::SetRowHeight(long nRow, long height)
{
    if (nRow < 1) {
        setHeaderHeight(static_cast<int>(height));
        return;
    }
    m_pList->SetRowHeight(nRow - 1, height);
    layOutHeader();
}

long CGrid::GetRowHeight(long nRow) const
{
    return nRow < 1 ? m_nHeaderHeight : m_pList->GetRowHeight(nRow - 1);
}

void CGrid::SetRowLines(long nRow, long lines)
{
    if (nRow >= 1)
        m_pList->SetRowLines(nRow - 1, lines);
}

void CGrid::SelectRow(long nRow)
{
    if (nRow >= 1)
        m_pList->SelectRow(nRow - 1);
}

void CGrid::SetAllHeaderButtonState(BOOL enabled)
{
    for (long col = 0; col < headerCount(); ++col)
        SetHeaderButtonState(col, enabled);
}

void CGrid::SetHeaderButtonState(long nCol, BOOL enabled)
{
    CGridHeaderCol* header = GetHeaderButton(nCol);
    if (!header)
        return;
    // Stored even while the list is empty, so that AddRow can enable the button once a row exists.
    header->nState = enabled;
    // Header buttons stay disabled while there is no row to sort.
    if (enabled && m_pList->GetRowCount() == 0)
        return;
    header->EnableWindow(enabled);
}

// Leaves only the button of nCol pressed; an index that matches no column releases all of them.
// The parent is not told from here.
void CGrid::PushHeaderButton(long nCol)
{
    for (long col = 0; col < headerCount(); ++col)
        GetHeaderButton(col)->SetState(col == nCol, TRUE);
}

void CGrid::SetFont(CFont* pFont, BOOL bRedraw)
{
    m_pList->SetFont(pFont, bRedraw);
    setHeaderFont(pFont);
}

long CGrid::GetRealWidth() const
{
    CRect window;
    GetWindowRect(&window);
    return listWidth(window.Width());
}

BOOL CGrid::OnMouseWheel(UINT flags, short zDelta, CPoint point)
{
    // The cast to WORD keeps the bits of a negative delta: -120 travels as 0xFF88 and is read back
    // as -120 by the list, which then moves the selection.
    return static_cast<BOOL>(
        m_pList->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(zDelta)), MAKELPARAM(point.x, point.y)));
}

void CGrid::OnHeaderSelect(UINT id)
{
    const long column = static_cast<long>(id - kFirstHeaderId);
    CGridHeaderCol* pressed = GetHeaderButton(column);
    if (!pressed)
        return;
    // Clicking the column that is already pressed toggles its button up, so it is pressed again;
    // one column thus stays chosen. The other buttons are released before the parent hears of the
    // click.
    if (!(pressed->GetState() & CBasicButton::kDown))
        pressed->SetState(TRUE, TRUE);
    for (auto& header : m_headers) {
        if (header.get() != pressed && (header->GetState() & CBasicButton::kDown))
            header->SetState(FALSE, TRUE);
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(RURO_WM_GRID_HEADER, static_cast<WPARAM>(column), 0);
}

void CGrid::OnButtonScroll(UINT id)
{
    // The limits are in grid rows: 1 is the first body row, and with four body rows GetRowCount is
    // 5, so stepping down stops at 4.
    const long selected = GetSelectedRow();
    if (id == kUpButtonId) {
        if (selected < 2)
            return;
        m_pList->SelectPreviousRow();
    } else {
        if (selected >= GetRowCount() - 1)
            return;
        m_pList->SelectNextRow();
    }
    // Selecting a row from code raises no selection notification from a list box, so the parent is
    // told explicitly, and only after a step was made.
    tellParent(RURO_WM_GRID_ROWCHANGE);
}

// Using an arrow button must not keep the keyboard away from the list, so the focus goes back to
// it on release.
LRESULT CGrid::OnButtonLUP(WPARAM, LPARAM)
{
    m_pList->SetFocus();
    return 0;
}

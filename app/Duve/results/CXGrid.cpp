#include "app/Duve/results/CXGrid.h"

#include "platform/framework/AfxRes.h"
#include "platform/win/CursorApi.h"

BEGIN_MESSAGE_MAP(CXGrid, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(DUVE_WM_GRID_DBLCLK, OnListNotification)
    ON_MESSAGE(DUVE_WM_GRID_DELETE, OnListNotification)
    ON_MESSAGE(DUVE_WM_GRID_ENTER, OnListNotification)
    ON_MESSAGE(DUVE_WM_GRID_SELCHANGE, OnListNotification)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_VKEYTOITEM, OnVKeyToItem)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kHeaderStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_MULTILINE;
constexpr UINT kHeaderPlacement = 0x50;

} // namespace

CXGrid::~CXGrid() = default;

BOOL CXGrid::Create(CWnd* parent, const RECT& rect, int columns, int rows, DWORD style, UINT id, BOOL header)
{
    m_bHeader = header;
    m_nColumns = columns;
    m_nRows = rows < 1 ? 1 : rows;
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    const BOOL created = CreateEx(0, className, "Grid", style | WS_CHILD, CRect(rect), parent, id);
    if (created)
        SetWindowContextHelpId(id + 0x50000);
    return created;
}

int CXGrid::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    m_pList = std::make_unique<CXGridListBox>();
    const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_WANTKEYBOARDINPUT
        | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY;
    if (!m_pList->Create(listStyle, CRect(1, 1, 1, 1), this, kListId))
        return -1;
    for (int column = 0; column < m_nColumns; ++column)
        InsertColumn(-1);
    for (int row = 1; row < m_nRows; ++row)
        InsertRow(-1);
    return 0;
}

void CXGrid::PlaceList(const CRect& area)
{
    const int top = m_bHeader ? m_nHeaderHeight : 0;
    m_pList->MoveWindow(0, top, area.Width(), area.Height() - top, TRUE);
}

void CXGrid::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (!m_pList || !m_pList->GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    PlaceList(client);
    LayOutHeader();
}

void CXGrid::OnSetFocus(CWnd*)
{
    if (m_pList)
        m_pList->SetFocus();
}

void CXGrid::LayOutHeader()
{
    if (!m_bHeader)
        return;
    for (size_t k = 0; k < m_header.size(); ++k) {
        const int left = m_pList->GetColumnLeft(static_cast<int>(k));
        const int right = m_pList->GetColumnRight(static_cast<int>(k));
        m_header[k]->MoveWindow(left, 0, right - left, m_nHeaderHeight, TRUE);
    }
}

CXQvtHeaderData* CXGrid::GetHeaderCell(int column) const
{
    return column >= 0 && column < static_cast<int>(m_header.size()) ? m_header[column].get() : nullptr;
}

void CXGrid::InsertColumn(int column)
{
    m_pList->InsertColumn(column);
    if (m_bHeader) {
        auto cell = std::make_unique<CXQvtHeaderData>();
        cell->Create(0, "", kHeaderStyle, CRect(0, 0, 0, m_nHeaderHeight), this, kFirstHeaderId, 1, 0);
        cell->SetAcceptFocus(FALSE);
        cell->SetShowDisableState(FALSE);
        if (HFONT font = m_pList->GetFontHandle())
            cell->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const auto at = column < 0 ? m_header.end() : m_header.begin() + column;
        m_header.insert(at, std::move(cell));
        for (size_t k = 0; k < m_header.size(); ++k)
            m_header[k]->SetDlgCtrlID(static_cast<int>(kFirstHeaderId + k));
    }
    LayOutHeader();
}

void CXGrid::InsertRow(int row)
{
    if (row == 0)
        return;
    m_pList->InsertRow(row < 0 ? -1 : row - 1);
    LayOutHeader();
}

void CXGrid::DeleteAllRows()
{
    m_pList->DeleteAll();
    LayOutHeader();
}

void CXGrid::SetCurSel(int row)
{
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
    cell->DelString();
    cell->DelBitmap();
    int offset = 0;
    if (bitmap) {
        cell->AddBitmap(bitmap, kHeaderPlacement, 1, 0);
        BITMAP info{};
        if (bitmap->GetSafeHandle() && bitmap->GetBitmap(&info))
            offset = info.bmWidth + 1;
    }
    cell->AddString(text, kHeaderPlacement, offset, 0);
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
    LayOutHeader();
}

void CXGrid::SetRowHeight(int row, int height)
{
    if (row >= 1) {
        m_pList->SetRowHeight(row - 1, height);
        LayOutHeader();
        return;
    }
    m_nHeaderHeight = height;
    CRect window;
    GetWindowRect(&window);
    PlaceList(window);
    LayOutHeader();
}

void CXGrid::SetRedraw(BOOL on)
{
    m_pList->SetRedrawFlag(on);
    m_pList->SendMessage(WM_SETREDRAW, on, 0);
    if (on)
        LayOutHeader();
}

void CXGrid::SetFont(CFont* font, BOOL redraw)
{
    m_pList->SendMessage(WM_SETFONT, font ? reinterpret_cast<WPARAM>(font->GetSafeHandle()) : 0, redraw);
    for (auto& cell : m_header)
        cell->SetFont(font, TRUE);
}

LRESULT CXGrid::OnListNotification(WPARAM, LPARAM)
{
    const MSG* message = GetCurrentMessage();
    if (CWnd* parent = GetParent())
        parent->SendMessage(message->message, static_cast<WPARAM>(GetCurSel()), 0);
    return 1;
}

LRESULT CXGrid::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(DUVE_WM_GRID_HELP, 0, lParam) : 0;
}

LRESULT CXGrid::OnVKeyToItem(WPARAM wParam, LPARAM)
{
    return m_pList->VKeyToItem(LOWORD(wParam), HIWORD(wParam));
}

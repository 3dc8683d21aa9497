/*
 * Keeps a cell list and a row of header buttons aligned inside one window, and passes the list's
 * events up to the parent. The list decides where the columns lie, so the list is placed first and
 * the headers then copy its column edges. Inserting or erasing a header renumbers the child ids
 * and lays the row out again. The list itself comes from the derived class through cellList(),
 * which may still be null while the window is being created.
 */
#include "ruro/Ruro/CCellGrid.h"

#include "platform/framework/AfxRes.h"
#include "platform/win/CursorApi.h"

BEGIN_MESSAGE_MAP(CCellGrid, CWnd)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(CELL_WM_DBLCLK, OnListNotification)
    ON_MESSAGE(CELL_WM_DELETE, OnListNotification)
    ON_MESSAGE(CELL_WM_ENTER, OnListNotification)
    ON_MESSAGE(CELL_WM_SELCHANGE, OnListNotification)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_VKEYTOITEM, OnVKeyToItem)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kHeaderStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_MULTILINE;
constexpr UINT kHeaderPicturePlacement = 0x50;

} // namespace

BOOL CCellGrid::createGrid(CWnd* parent, const CRect& rect, DWORD style, UINT id, BOOL header)
{
    m_bHeader = header;
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    const BOOL created = CreateEx(0, className, "Grid", style | WS_CHILD, rect, parent, id);
    if (created)
        SetWindowContextHelpId(id + 0x50000);
    return created;
}

void CCellGrid::placeList(CSize size)
{
    // With a header 33 high in an area 200 high, the list starts at y 33 and is 167 high; without
    // a header it fills the whole height.
    const int top = m_bHeader ? m_nHeaderHeight : 0;
    cellList()->MoveWindow(0, top, listWidth(size.cx), size.cy - top);
}

void CCellGrid::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // WM_SIZE can arrive during creation, before the derived class has made its list.
    if (!cellList() || !cellList()->GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    placeList(client.Size());
    layOutHeader();
}

void CCellGrid::setHeaderHeight(int height)
{
    m_nHeaderHeight = height;
    CRect window;
    GetWindowRect(&window);
    placeList(window.Size());
    layOutHeader();
}

void CCellGrid::layOutHeader()
{
    if (!m_bHeader)
        return;
    for (long column = 0; column < headerCount(); ++column) {
        const long left = cellList()->columnLeft(column);
        const long right = cellList()->columnRight(column);
        m_headers[static_cast<std::size_t>(column)]->MoveWindow(left, 0, right - left, m_nHeaderHeight, TRUE);
    }
}

CButtonGraph* CCellGrid::headerButton(long column) const
{
    if (column < 0 || column >= headerCount())
        return nullptr;
    return m_headers[static_cast<std::size_t>(column)].get();
}

long CCellGrid::insertHeader(long column, std::unique_ptr<CButtonGraph> header)
{
    // An index equal to the count is a plain append; with 4 headers, -1 or 9 also ends up as
    // column 4.
    const long at = column < 0 || column > headerCount() ? headerCount() : column;
    // Created with no width, since layOutHeader below sets the real one from the list's columns.
    header->Create(0, "", kHeaderStyle, CRect(0, 0, 0, m_nHeaderHeight), this, kFirstHeaderId + static_cast<UINT>(at),
        1, 0);
    header->SetAcceptFocus(FALSE);
    header->SetShowDisableState(FALSE);
    if (HFONT font = cellList()->GetFontHandle())
        header->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    m_headers.insert(m_headers.begin() + at, std::move(header));
    renumberHeader();
    layOutHeader();
    return at;
}

void CCellGrid::eraseHeader(long column)
{
    CButtonGraph* header = headerButton(column);
    if (!header)
        return;
    // The window goes while its object is still alive; the erase after it frees the object.
    header->DestroyWindow();
    m_headers.erase(m_headers.begin() + column);
    renumberHeader();
    layOutHeader();
}

void CCellGrid::renumberHeader()
{
    // Ids must stay 2000 plus the column: after column 1 of three is erased, the button with id
    // 2002 becomes 2001.
    for (std::size_t i = 0; i < m_headers.size(); ++i)
        m_headers[i]->SetDlgCtrlID(static_cast<int>(kFirstHeaderId + i));
}

void CCellGrid::setHeaderFont(CFont* font)
{
    for (auto& header : m_headers)
        header->SetFont(font, TRUE);
}

std::optional<long> CCellGrid::setHeaderPicture(CButtonGraph& header, CBitmap* bitmap)
{
    header.DelString();
    header.DelBitmap();
    BITMAP info{};
    if (!bitmap || !bitmap->GetSafeHandle() || !bitmap->GetBitmap(&info))
        return std::nullopt;
    header.AddBitmap(bitmap, kHeaderPicturePlacement, 1, 0);
    // The picture starts 1 pixel in, so one 16 wide puts the caption at 17.
    return info.bmWidth + 1;
}

void CCellGrid::OnSetFocus(CWnd*)
{
    if (cellList() && cellList()->GetSafeHwnd())
        cellList()->SetFocus();
}

void CCellGrid::tellParent(UINT message)
{
    // With no selection GetCurSel gives -1, so the parent receives 0, the number of the header
    // row.
    if (CWnd* parent = GetParent())
        parent->SendMessage(message, static_cast<WPARAM>(selectedRow()), 0);
}

LRESULT CCellGrid::OnListNotification(WPARAM, LPARAM)
{
    // Four messages share this handler; the current message's own number is sent on, so the parent
    // can tell them apart.
    tellParent(GetCurrentMessage()->message);
    return 1;
}

LRESULT CCellGrid::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(CELL_WM_HELP, 0, lParam) : 0;
}

LRESULT CCellGrid::OnVKeyToItem(WPARAM wParam, LPARAM)
{
    // The low word holds the key and the high word the caret index; the -1 that comes back asks
    // the list for its default action.
    return cellList()->VKeyToItem(LOWORD(wParam), HIWORD(wParam));
}

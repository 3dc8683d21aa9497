#include "platform/framework/CSplitterWnd.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CPaintDC.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// The most rows and columns a static splitter has, as in MFC.
constexpr int kMaxPanes = 16;

} // namespace

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    if (!parent || rows < 1 || cols < 1 || rows > kMaxPanes || cols > kMaxPanes)
        return FALSE;
    m_rows.assign(static_cast<std::size_t>(rows), {});
    m_columns.assign(static_cast<std::size_t>(cols), {});
    return CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr,
                                 reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1))),
        nullptr, style | WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

BOOL CSplitterWnd::Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context, DWORD style,
    UINT id)
{
    if (!parent || !context || !context->m_pNewViewClass || maxRows < 1 || maxCols < 1 || maxRows > 2 ||
        maxCols > 2)
        return FALSE;
    m_maxRows = maxRows;
    m_maxCols = maxCols;
    m_sizeMin = CSize(sizeMin.cx, sizeMin.cy);
    m_hasHScroll = style & WS_HSCROLL;
    m_hasVScroll = style & WS_VSCROLL;
    m_pDynamicViewClass = context->m_pNewViewClass;
    m_pDocument = context->m_pCurrentDoc;
    m_rows.assign(1, {});
    m_columns.assign(1, {});
    // The splitter draws its own shared bars: the window keeps none of its own.
    DWORD windowStyle = (style & ~(WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT)) | WS_CHILD | WS_CLIPCHILDREN;
    if (!CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1))),
            nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    makeScrollBar(true, 0);
    makeScrollBar(false, 0);
    return makePane(0, 0);
}

// Dynamic splitters hold at most two rows and two columns, as in MFC.
bool CSplitterWnd::makePane(int row, int col)
{
    CCreateContext context;
    context.m_pNewViewClass = m_pDynamicViewClass;
    context.m_pCurrentDoc = m_pDocument;
    auto ideal = CSize(m_columns[static_cast<std::size_t>(col)].nIdealSize, m_rows[static_cast<std::size_t>(row)].nIdealSize);
    return CreateView(row, col, m_pDynamicViewClass, ideal, &context);
}

void CSplitterWnd::makeScrollBar(bool vertical, int index)
{
    if (vertical ? !m_hasVScroll : !m_hasHScroll)
        return;
    auto& bars = vertical ? m_vScrollBars : m_hScrollBars;
    auto bar = std::make_unique<CScrollBar>();
    UINT id = (vertical ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST) + static_cast<UINT>(index);
    if (!bar->Create(WS_CHILD | WS_VISIBLE | (vertical ? SBS_VERT : SBS_HORZ), CRect(0, 0, 0, 0), this, id))
        return;
    bars.insert(bars.begin() + index, std::move(bar));
}

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    if (!isDynamic() || GetRowCount() >= m_maxRows || cyBefore < m_sizeMin.cy)
        return FALSE;
    auto area = paneArea();
    if (area.Height() - cyBefore - m_cySplitter < m_sizeMin.cy)
        return FALSE;
    m_rows[0].nIdealSize = cyBefore;
    m_rows.push_back({m_sizeMin.cy, 0, 0});
    makeScrollBar(true, 1);
    for (int col = 0; col < GetColumnCount(); ++col) {
        if (!makePane(1, col)) {
            DeleteRow(1);
            return FALSE;
        }
    }
    RecalcLayout();
    return TRUE;
}

BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    if (!isDynamic() || GetColumnCount() >= m_maxCols || cxBefore < m_sizeMin.cx)
        return FALSE;
    auto area = paneArea();
    if (area.Width() - cxBefore - m_cxSplitter < m_sizeMin.cx)
        return FALSE;
    m_columns[0].nIdealSize = cxBefore;
    m_columns.push_back({m_sizeMin.cx, 0, 0});
    makeScrollBar(false, 1);
    for (int row = 0; row < GetRowCount(); ++row) {
        if (!makePane(row, 1)) {
            DeleteColumn(1);
            return FALSE;
        }
    }
    RecalcLayout();
    return TRUE;
}

void CSplitterWnd::DeleteRow(int row)
{
    if (!isDynamic() || GetRowCount() < 2 || row < 0 || row >= GetRowCount())
        return;
    for (int col = 0; col < GetColumnCount(); ++col) {
        if (CWnd* pane = GetPane(row, col))
            pane->DestroyWindow();
    }
    if (static_cast<std::size_t>(row) < m_vScrollBars.size()) {
        m_vScrollBars[static_cast<std::size_t>(row)]->DestroyWindow();
        m_vScrollBars.erase(m_vScrollBars.begin() + row);
    }
    m_rows.erase(m_rows.begin() + row);
    renumberPanes();
    RecalcLayout();
}

void CSplitterWnd::DeleteColumn(int col)
{
    if (!isDynamic() || GetColumnCount() < 2 || col < 0 || col >= GetColumnCount())
        return;
    for (int row = 0; row < GetRowCount(); ++row) {
        if (CWnd* pane = GetPane(row, col))
            pane->DestroyWindow();
    }
    if (static_cast<std::size_t>(col) < m_hScrollBars.size()) {
        m_hScrollBars[static_cast<std::size_t>(col)]->DestroyWindow();
        m_hScrollBars.erase(m_hScrollBars.begin() + col);
    }
    m_columns.erase(m_columns.begin() + col);
    renumberPanes();
    RecalcLayout();
}

// After a row or column went, the panes after it take their new places' ids.
void CSplitterWnd::renumberPanes()
{
    std::vector<HWND> panes;
    for (int id = AFX_IDW_PANE_FIRST; id <= AFX_IDW_PANE_LAST; ++id) {
        if (HWND pane = ::GetDlgItem(m_hWnd, id))
            panes.push_back(pane);
    }
    std::size_t next = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount() && next < panes.size(); ++col)
            ::SetWindowLongPtrW(panes[next++], GWLP_ID, IdFromRowCol(row, col));
    }
    for (std::size_t i = 0; i < m_vScrollBars.size(); ++i)
        m_vScrollBars[i]->SetDlgCtrlID(static_cast<int>(AFX_IDW_VSCROLL_FIRST + i));
    for (std::size_t i = 0; i < m_hScrollBars.size(); ++i)
        m_hScrollBars[i]->SetDlgCtrlID(static_cast<int>(AFX_IDW_HSCROLL_FIRST + i));
}

CScrollBar* CSplitterWnd::GetScrollBar(int bar, int row, int col) const
{
    const auto& bars = bar == SB_VERT ? m_vScrollBars : m_hScrollBars;
    auto index = static_cast<std::size_t>(bar == SB_VERT ? row : col);
    return index < bars.size() ? bars[index].get() : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* wnd, int* row, int* col) const
{
    if (!wnd || ::GetParent(wnd->m_hWnd) != m_hWnd)
        return FALSE;
    int id = wnd->GetDlgCtrlID() - static_cast<int>(AFX_IDW_PANE_FIRST);
    if (id < 0 || id / 16 >= GetRowCount() || id % 16 >= GetColumnCount())
        return FALSE;
    if (row)
        *row = id / 16;
    if (col)
        *col = id % 16;
    return TRUE;
}

// A shared bar's report goes to every pane of its row (vertical) or column (horizontal).
void CSplitterWnd::forwardScroll(UINT message, UINT code, UINT position, CWnd* scrollBar)
{
    if (!scrollBar)
        return;
    int id = scrollBar->GetDlgCtrlID();
    bool vertical = message == WM_VSCROLL;
    int index = id - static_cast<int>(vertical ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST);
    int count = vertical ? GetColumnCount() : GetRowCount();
    for (int other = 0; other < count; ++other) {
        CWnd* pane = vertical ? GetPane(index, other) : GetPane(other, index);
        if (pane)
            pane->SendMessage(message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(scrollBar->m_hWnd));
    }
}

void CSplitterWnd::OnHScroll(UINT code, UINT position, CWnd* scrollBar)
{
    forwardScroll(WM_HSCROLL, code, position, scrollBar);
}

void CSplitterWnd::OnVScroll(UINT code, UINT position, CWnd* scrollBar)
{
    forwardScroll(WM_VSCROLL, code, position, scrollBar);
}

CRect CSplitterWnd::paneArea() const
{
    CRect client;
    GetClientRect(&client);
    if (m_hasVScroll)
        client.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (m_hasHScroll)
        client.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

// The boxes a user drags a new split from: above the first vertical bar (rows) and left of the
// first horizontal bar (columns), while there is room for another.
CRect CSplitterWnd::splitBox(bool column) const
{
    if (!isDynamic())
        return CRect();
    auto area = paneArea();
    if (column) {
        if (!m_hasHScroll || GetColumnCount() >= m_maxCols)
            return CRect();
        return CRect(0, area.bottom, m_cxSplitter, area.bottom + ::GetSystemMetrics(SM_CYHSCROLL));
    }
    if (!m_hasVScroll || GetRowCount() >= m_maxRows)
        return CRect();
    return CRect(area.right, 0, area.right + ::GetSystemMetrics(SM_CXVSCROLL), m_cySplitter);
}

bool CSplitterWnd::hitSplitBox(CPoint point, bool& column) const
{
    for (bool candidate : {false, true}) {
        if (splitBox(candidate).PtInRect(point)) {
            column = candidate;
            return true;
        }
    }
    return false;
}

void CSplitterWnd::placeScrollBars()
{
    auto area = paneArea();
    int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    int y = 0;
    for (std::size_t row = 0; row < m_vScrollBars.size() && row < m_rows.size(); ++row) {
        int top = row == 0 && GetRowCount() < m_maxRows ? m_cySplitter : 0;
        m_vScrollBars[row]->MoveWindow(area.right, y + top, cx, std::max(0, m_rows[row].nCurSize - top));
        y += m_rows[row].nCurSize + m_cySplitter;
    }
    int x = 0;
    for (std::size_t col = 0; col < m_hScrollBars.size() && col < m_columns.size(); ++col) {
        int left = col == 0 && GetColumnCount() < m_maxCols ? m_cxSplitter : 0;
        m_hScrollBars[col]->MoveWindow(x + left, area.bottom, std::max(0, m_columns[col].nCurSize - left), cy);
        x += m_columns[col].nCurSize + m_cxSplitter;
    }
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize,
    CCreateContext* context)
{
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || !viewClass || GetPane(row, col))
        return FALSE;
    std::unique_ptr<CObject> object(viewClass->CreateObject());
    auto* pane = dynamicDowncast<CWnd>(object.get());
    if (!pane)
        return FALSE;
    object.release();
    m_columns[static_cast<std::size_t>(col)].nIdealSize = initialSize.cx;
    m_rows[static_cast<std::size_t>(row)].nIdealSize = initialSize.cy;
    CCreateContext paneContext;
    if (context)
        paneContext = *context;
    paneContext.m_pNewViewClass = viewClass;
    CRect rect(CPoint(0, 0), initialSize);
    // A pane that fails to be created has deleted itself.
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, this,
            static_cast<UINT>(IdFromRowCol(row, col)), &paneContext))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (row < 0 || row >= GetRowCount())
        return;
    m_rows[static_cast<std::size_t>(row)].nIdealSize = ideal;
    m_rows[static_cast<std::size_t>(row)].nMinSize = minimum;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    m_columns[static_cast<std::size_t>(col)].nIdealSize = ideal;
    m_columns[static_cast<std::size_t>(col)].nMinSize = minimum;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    CRowColInfo info = row >= 0 && row < GetRowCount() ? m_rows[static_cast<std::size_t>(row)] : CRowColInfo();
    current = info.nCurSize;
    minimum = info.nMinSize;
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const
{
    CRowColInfo info = col >= 0 && col < GetColumnCount() ? m_columns[static_cast<std::size_t>(col)] : CRowColInfo();
    current = info.nCurSize;
    minimum = info.nMinSize;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    auto client = paneArea();
    LayoutRowsOrColumns(m_columns, client.Width(), m_cxSplitter);
    LayoutRowsOrColumns(m_rows, client.Height(), m_cySplitter);
    int y = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        int x = 0;
        int height = m_rows[static_cast<std::size_t>(row)].nCurSize;
        for (int col = 0; col < GetColumnCount(); ++col) {
            int width = m_columns[static_cast<std::size_t>(col)].nCurSize;
            if (HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col)))
                ::MoveWindow(pane, x, y, width, height, TRUE);
            x += width + m_cxSplitter;
        }
        y += height + m_cySplitter;
    }
    placeScrollBars();
    Invalidate();
}

void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    CClientDC dc(this);
    dc.InvertRect(&rect);
}

void CSplitterWnd::OnSize(UINT type, int, int)
{
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    for (int col = 0; col + 1 < GetColumnCount(); ++col) {
        CRect bar = barRect(true, col);
        dc.Draw3dRect(&bar, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        CRect bar = barRect(false, row);
        dc.Draw3dRect(&bar, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    for (bool column : {false, true}) {
        CRect box = splitBox(column);
        if (!box.IsRectEmpty())
            dc.Draw3dRect(&box, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    bool column = false;
    int index = 0;
    if (hitSplitBox(point, column)) {
        m_tracking = {true, column, 0, splitBox(column), true};
        SetCapture();
        OnInvertTracker(m_tracking.rect);
        return;
    }
    if (!hitBar(point, column, index))
        return;
    m_tracking = {true, column, index, barRect(column, index)};
    SetCapture();
    OnInvertTracker(m_tracking.rect);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_tracking.active)
        return;
    OnInvertTracker(m_tracking.rect);
    CRect client;
    GetClientRect(&client);
    if (m_tracking.column) {
        int x = std::clamp(static_cast<int>(point.x) - m_cxSplitter / 2, 0, std::max(0, client.Width() - m_cxSplitter));
        m_tracking.rect = CRect(x, 0, x + m_cxSplitter, client.bottom);
    } else {
        int y = std::clamp(static_cast<int>(point.y) - m_cySplitter / 2, 0, std::max(0, client.Height() - m_cySplitter));
        m_tracking.rect = CRect(0, y, client.right, y + m_cySplitter);
    }
    OnInvertTracker(m_tracking.rect);
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) { endTracking(true); }

void CSplitterWnd::OnCaptureChanged(CWnd*) { endTracking(false); }

bool CSplitterWnd::GetTrackedBar(bool& column, int& index) const
{
    column = m_tracking.column;
    index = m_tracking.index;
    return m_tracking.active && !m_tracking.splitting;
}

void CSplitterWnd::LayoutRowsOrColumns(std::vector<CRowColInfo>& infos, int extent, int gap)
{
    int left = extent;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        bool last = i + 1 == infos.size();
        int size = last ? left : std::min(std::max(infos[i].nIdealSize, 0), std::max(left - gap, 0));
        infos[i].nCurSize = std::max(size, 0);
        left -= infos[i].nCurSize + (last ? 0 : gap);
    }
}

CRect CSplitterWnd::barRect(bool column, int index) const
{
    CRect client;
    GetClientRect(&client);
    const auto& infos = column ? m_columns : m_rows;
    int gap = column ? m_cxSplitter : m_cySplitter;
    int start = 0;
    for (int i = 0; i <= index; ++i)
        start += infos[static_cast<std::size_t>(i)].nCurSize + (i < index ? gap : 0);
    return column ? CRect(start, 0, start + gap, client.bottom) : CRect(0, start, client.right, start + gap);
}

bool CSplitterWnd::hitBar(CPoint point, bool& column, int& index) const
{
    for (int col = 0; col + 1 < GetColumnCount(); ++col) {
        if (barRect(true, col).PtInRect(point)) {
            column = true;
            index = col;
            return true;
        }
    }
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        if (barRect(false, row).PtInRect(point)) {
            column = false;
            index = row;
            return true;
        }
    }
    return false;
}

void CSplitterWnd::endTracking(bool apply)
{
    if (!m_tracking.active)
        return;
    m_tracking.active = false;
    OnInvertTracker(m_tracking.rect);
    if (apply && m_tracking.splitting) {
        if (GetCapture() == this)
            ::ReleaseCapture();
        if (m_tracking.column)
            SplitColumn(m_tracking.rect.left);
        else
            SplitRow(m_tracking.rect.top);
        return;
    }
    if (apply) {
        auto& infos = m_tracking.column ? m_columns : m_rows;
        int start = 0;
        int gap = m_tracking.column ? m_cxSplitter : m_cySplitter;
        for (int i = 0; i < m_tracking.index; ++i)
            start += infos[static_cast<std::size_t>(i)].nCurSize + gap;
        int edge = m_tracking.column ? m_tracking.rect.left : m_tracking.rect.top;
        auto& info = infos[static_cast<std::size_t>(m_tracking.index)];
        info.nIdealSize = std::max(edge - start, info.nMinSize);
        if (isDynamic() && removeSqueezedPane())
            return;
    }
    if (GetCapture() == this)
        ::ReleaseCapture();
    RecalcLayout();
}

// A dynamic splitter's bar dragged so that a pane falls below the minimum removes that pane's row
// or column.
bool CSplitterWnd::removeSqueezedPane()
{
    if (GetCapture() == this)
        ::ReleaseCapture();
    auto area = paneArea();
    auto& infos = m_tracking.column ? m_columns : m_rows;
    int extent = m_tracking.column ? area.Width() : area.Height();
    int minimum = m_tracking.column ? m_sizeMin.cx : m_sizeMin.cy;
    int gap = m_tracking.column ? m_cxSplitter : m_cySplitter;
    int first = infos[0].nIdealSize;
    int second = extent - first - gap;
    int squeezed = first < minimum ? 0 : (second < minimum ? 1 : -1);
    if (squeezed < 0)
        return false;
    // The pane that stays takes the whole extent.
    infos[static_cast<std::size_t>(1 - squeezed)].nIdealSize = extent;
    if (m_tracking.column)
        DeleteColumn(squeezed);
    else
        DeleteRow(squeezed);
    return true;
}

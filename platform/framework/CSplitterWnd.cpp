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
    CRect client;
    GetClientRect(&client);
    layOut(m_columns, client.Width(), m_cxSplitter);
    layOut(m_rows, client.Height(), m_cySplitter);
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
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    bool column = false;
    int index = 0;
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

void CSplitterWnd::layOut(std::vector<CRowColInfo>& infos, int extent, int gap)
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
    if (apply) {
        auto& infos = m_tracking.column ? m_columns : m_rows;
        int start = 0;
        int gap = m_tracking.column ? m_cxSplitter : m_cySplitter;
        for (int i = 0; i < m_tracking.index; ++i)
            start += infos[static_cast<std::size_t>(i)].nCurSize + gap;
        int edge = m_tracking.column ? m_tracking.rect.left : m_tracking.rect.top;
        auto& info = infos[static_cast<std::size_t>(m_tracking.index)];
        info.nIdealSize = std::max(edge - start, info.nMinSize);
    }
    if (GetCapture() == this)
        ::ReleaseCapture();
    RecalcLayout();
}

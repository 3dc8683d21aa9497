/*
 * Shares the window's extent among the panes, limits where a row bar can be dragged and corrects a
 * proposed size before the window takes it. All three work from the minimum sizes in the row and
 * column records. The layout also writes back reduced ideal sizes, so one pass affects the next.
 */
#include "app/Duve/display/CXSplitter.h"

#include "platform/win/WinApi.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CXSplitter, CSplitterWnd)

BEGIN_MESSAGE_MAP(CXSplitter, CSplitterWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

void CXSplitter::SetBarLock(int index, BYTE value)
{
    if (index < 0 || index >= kBarLocks)
        return;
    m_barLocks[static_cast<size_t>(index)] = value == 1 ? 1 : 0;
}

int CXSplitter::GetMinimumWidth()
{
    const auto& columns = ColumnInfos();
    if (columns.empty())
        return 0;
    int sum = 0;
    for (const auto& column : columns)
        sum += column.nMinSize;
    // There is one bar fewer than there are columns: minimums 100 and 150 with a bar of 7 give
    // 257.
    return sum + (static_cast<int>(columns.size()) - 1) * m_cxSplitter;
}

int CXSplitter::GetMinimumHeight()
{
    const auto& rows = RowInfos();
    if (rows.empty())
        return 0;
    int sum = 0;
    for (const auto& row : rows)
        sum += row.nMinSize;
    return sum + (static_cast<int>(rows.size()) - 1) * m_cySplitter;
}

// A squeezed record takes its shortfall from the others, the last first; the sizes they give up
// stay given up.
void CXSplitter::LayoutRowsOrColumns(std::vector<CRowColInfo>& infos, int extent, int gap)
{
    const int n = static_cast<int>(infos.size());
    if (n == 0)
        return;
    const int space = std::max(extent, 0);
    for (int i = 0; i + 1 < n; ++i) {
        auto& info = infos[static_cast<size_t>(i)];
        info.nIdealSize = std::max(info.nIdealSize, info.nMinSize);
        info.nCurSize = info.nIdealSize;
    }
    // No remainder can exceed this, so the last pane takes whatever the others leave.
    infos.back().nCurSize = INT_MAX;
    int remaining = space;
    for (int i = 0; i < n; ++i) {
        auto& info = infos[static_cast<size_t>(i)];
        // Example with three minimums of 50, ideals of 100 for the first two, gap 10 and extent
        // 200: the first takes 100, the second ends at 82 and nothing remains. The last then gets
        // 32 from the second and 18 from the first, giving 82, 50 and 50.
        if (remaining == 0 || (remaining < info.nMinSize && i != 0)) {
            info.nCurSize = remaining;
            int shortfall = info.nMinSize - remaining;
            remaining = 0;
            for (int j = n - 1; j >= 0 && shortfall > 0; --j) {
                auto& other = infos[static_cast<size_t>(j)];
                if (j == i || other.nCurSize <= other.nMinSize)
                    continue;
                const int given = std::min(other.nCurSize - other.nMinSize, shortfall);
                other.nCurSize -= given;
                other.nIdealSize -= given;
                info.nCurSize += given;
                shortfall -= given;
            }
        } else if (info.nCurSize != 0) {
            if (remaining < info.nCurSize) {
                info.nCurSize = remaining;
                remaining = 0;
            } else {
                remaining -= info.nCurSize;
            }
        }
        if (i + 1 < n) {
            if (remaining > gap) {
                remaining -= gap;
            } else {
                // What is left cannot hold a bar and another pane, so this pane absorbs it and
                // gives back the gap less the two borders: 90 with gap 10 becomes 82.
                info.nCurSize += remaining;
                if (info.nCurSize > gap - kDoubleBorder)
                    info.nCurSize -= gap - kDoubleBorder;
                remaining = 0;
            }
        }
    }
    // The first pane may have been given less than its minimum above, and a shortfall may not have
    // been fully covered.
    for (auto& info : infos)
        info.nCurSize = std::max(info.nCurSize, info.nMinSize);
    // Minimums that do not fit are cut from the last pane up, so no pane reaches past the window.
    int total = (n - 1) * gap;
    for (const auto& info : infos)
        total += info.nCurSize;
    // In the example above the panes and two gaps come to 202 for a space of 200, so the last pane
    // is cut to 48.
    for (int j = n - 1; j >= 0 && total > space; --j) {
        auto& info = infos[static_cast<size_t>(j)];
        const int cut = std::min(info.nCurSize, total - space);
        info.nCurSize -= cut;
        total -= cut;
    }
}

void CXSplitter::RowBarLimits(int row, int& lower, int& upper)
{
    // The row must exist, as its record is read without a check.
    const auto& rows = RowInfos();
    const int bar = m_cySplitter;
    const int count = static_cast<int>(rows.size());
    int above = 0;
    if (row == 0) {
        // A row already at its minimum cannot shrink, so the rows above count at their present
        // sizes; otherwise they count at their minimums.
        above = rows[0].nMinSize;
    } else if (rows[static_cast<size_t>(row)].nCurSize == rows[static_cast<size_t>(row)].nMinSize) {
        for (int k = 0; k < row; ++k)
            above += rows[static_cast<size_t>(k)].nCurSize + bar;
        above += rows[static_cast<size_t>(row)].nCurSize;
    } else {
        for (int k = 0; k < row; ++k)
            above += rows[static_cast<size_t>(k)].nMinSize + bar;
        above += rows[static_cast<size_t>(row)].nMinSize;
    }
    lower = above + bar / 2 - 2;
    CRect client;
    GetClientRect(&client);
    int below = 0;
    for (int k = row + 2; k < count; ++k)
        below += rows[static_cast<size_t>(k)].nMinSize + bar;
    const int next = row + 1 < count ? rows[static_cast<size_t>(row + 1)].nMinSize : 0;
    // With three minimums of 50, a bar of 8 and a client height of 400, the bar below row 0 may
    // move from 52 to 284.
    upper = client.bottom - below - next - 2 * (bar / 2);
}

void CXSplitter::OnMouseMove(UINT flags, CPoint point)
{
    bool column = false;
    int index = 0;
    if (!GetTrackedBar(column, index) || (::GetCapture() && ::GetCapture() != m_hWnd)) {
        CSplitterWnd::OnMouseMove(flags, point);
        return;
    }
    // Column bars all answer to lock 0.
    const int row = column ? 0 : index;
    // The base class never sees the move, so a locked bar stays where it is.
    if (IsBarLocked(row))
        return;
    if (!column) {
        int lower = 0;
        int upper = 0;
        RowBarLimits(row, lower, upper);
        // If the limits cross, the upper one wins.
        point.y = std::min(std::max(static_cast<int>(point.y), lower), upper);
    }
    CSplitterWnd::OnMouseMove(flags, point);
}

void CXSplitter::OnWindowPosChanging(WINDOWPOS* pos)
{
    if (pos->flags & SWP_NOSIZE)
        return;
    const int minimumWidth = GetMinimumWidth();
    const int minimumHeight = GetMinimumHeight();
    CRect present;
    GetWindowRect(&present);
    // The proposed place is relative to the parent, so the present rectangle is brought to the
    // same coordinates.
    if (HWND parent = ::GetParent(m_hWnd))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&present), 2);
    if (pos->cx < minimumWidth) {
        // The left edge is being pulled inwards, so the right edge is held: x 150 and width 150
        // with a minimum of 200 become x 100 and width 200. This has to come before cx is
        // overwritten.
        if (present.left < pos->x)
            pos->x = pos->x + pos->cx - minimumWidth;
        pos->cx = minimumWidth;
    }
    if (pos->cy < minimumHeight) {
        if (present.top < pos->y)
            pos->y = pos->y + pos->cy - minimumHeight;
        pos->cy = minimumHeight;
    }
}

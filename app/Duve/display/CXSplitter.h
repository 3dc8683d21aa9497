#pragma once
// A splitter whose panes never fall below their minimum sizes, which refuses to be sized below
// their sum, and whose split bars can be locked against dragging.

#include "platform/framework/CSplitterWnd.h"

#include <array>

class CXSplitter : public CSplitterWnd {
    DECLARE_DYNAMIC(CXSplitter)

public:
    static constexpr int kBarLocks = 128;

    // Only 1 locks; an index outside 0 to 127 changes nothing.
    void SetBarLock(int index, BYTE value);
    bool IsBarLocked(int index) const { return index >= 0 && index < kBarLocks && m_barLocks[static_cast<size_t>(index)] == 1; }
    int GetMinimumWidth();
    int GetMinimumHeight();
    // The split bar's drag limits for the bar below row `row`, as the tracker's centre row.
    void RowBarLimits(int row, int& lower, int& upper);

    // A sunken pane's two borders, as a new-shell system draws them.
    static constexpr int kDoubleBorder = 2;

protected:
    void LayoutRowsOrColumns(std::vector<CRowColInfo>& infos, int extent, int gap) override;
    void OnMouseMove(UINT flags, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* pos);

private:
    std::array<BYTE, kBarLocks> m_barLocks{};

    DECLARE_MESSAGE_MAP()
};

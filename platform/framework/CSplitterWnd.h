#pragma once
// A splitter: a grid of panes (usually views) with split bars between them that the user drags.
// Every row and column but the last keeps its ideal size; the last takes what is left.
// A static splitter's grid is fixed. A dynamic one (Create) starts with one pane and splits up to
// its maximum: from the split boxes beside its scroll bars, or SplitRow and SplitColumn; a pane
// dragged below its minimum size goes. Its scroll bars are shared: one per row and column, whose
// reports go to the panes of that row or column.

#include "platform/framework/CScrollBar.h"
#include "platform/framework/CWnd.h"

#include <memory>
#include <vector>

inline constexpr DWORD SPLS_DYNAMIC_SPLIT = 0x0001;
inline constexpr UINT AFX_IDW_HSCROLL_FIRST = 0xEA00;
inline constexpr UINT AFX_IDW_VSCROLL_FIRST = 0xEA10;

struct CRuntimeClass;
class CDocument;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
        UINT id = AFX_IDW_PANE_FIRST);
    // The context's view class makes every pane, showing the context's document.
    BOOL Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context,
        DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
        UINT id = AFX_IDW_PANE_FIRST);
    // Splits the last row (column) at this height (width) from the top (left) of the pane area.
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    virtual void DeleteRow(int row);
    virtual void DeleteColumn(int col);
    // The shared bar of a pane's row (SB_VERT) or column (SB_HORZ); null without one.
    CScrollBar* GetScrollBar(int bar, int row, int col) const;
    // The row and column of a pane; false when it is not one.
    BOOL IsChildPane(CWnd* wnd, int* row, int* col) const;
    // The pane's window from a run-time class (a CWnd), created with the context's document.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize, CCreateContext* context);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    void SetRowInfo(int row, int ideal, int minimum);
    void SetColumnInfo(int col, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    void GetColumnInfo(int col, int& current, int& minimum) const;
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    virtual void RecalcLayout();

    // Pixels between two panes.
    int m_cxSplitter = 6;
    int m_cySplitter = 6;

protected:
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    // Sizes one direction's rows or columns in the extent; the last takes what is left.
    virtual void LayoutRowsOrColumns(std::vector<CRowColInfo>& infos, int extent, int gap);
    // The bar being dragged: false when none is.
    bool GetTrackedBar(bool& column, int& index) const;
    std::vector<CRowColInfo>& RowInfos() { return m_rows; }
    std::vector<CRowColInfo>& ColumnInfos() { return m_columns; }
    // Draws (and, drawn again, erases) the bar that follows the mouse while the user drags.
    virtual void OnInvertTracker(const CRect& rect);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* wnd);
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar);
    void OnVScroll(UINT code, UINT position, CWnd* scrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // The split bar being dragged: a column bar (vertical) or a row bar, after pane `index`.
    // splitting: dragged from a split box, to make a new row or column.
    struct Tracking {
        bool active = false;
        bool column = false;
        int index = 0;
        CRect rect;
        bool splitting = false;
    };

    CRect barRect(bool column, int index) const;
    bool hitBar(CPoint point, bool& column, int& index) const;
    bool hitSplitBox(CPoint point, bool& column) const;
    bool removeSqueezedPane();
    void endTracking(bool apply);
    bool isDynamic() const { return m_maxRows > 0; }
    // The area of the panes: the client area less the shared scroll bars.
    CRect paneArea() const;
    CRect splitBox(bool column) const;
    bool makePane(int row, int col);
    void makeScrollBar(bool vertical, int index);
    void renumberPanes();
    void placeScrollBars();
    void forwardScroll(UINT message, UINT code, UINT position, CWnd* scrollBar);

    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_columns;
    Tracking m_tracking;
    int m_maxRows = 0;
    int m_maxCols = 0;
    CSize m_sizeMin;
    bool m_hasHScroll = false;
    bool m_hasVScroll = false;
    const CRuntimeClass* m_pDynamicViewClass = nullptr;
    CDocument* m_pDocument = nullptr;
    std::vector<std::unique_ptr<CScrollBar>> m_vScrollBars;
    std::vector<std::unique_ptr<CScrollBar>> m_hScrollBars;
};

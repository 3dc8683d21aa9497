#pragma once
// A static splitter: a grid of panes (usually views) with split bars between them that the user
// drags. Every row and column but the last keeps its ideal size; the last takes what is left.
// Dynamic splitting (panes added by dragging from the scroll bars) is not offered.

#include "platform/framework/CWnd.h"

#include <vector>

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
        UINT id = AFX_IDW_PANE_FIRST);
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
    // Draws (and, drawn again, erases) the bar that follows the mouse while the user drags.
    virtual void OnInvertTracker(const CRect& rect);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* wnd);
    DECLARE_MESSAGE_MAP()

private:
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    // The split bar being dragged: a column bar (vertical) or a row bar, after pane `index`.
    struct Tracking {
        bool active = false;
        bool column = false;
        int index = 0;
        CRect rect;
    };

    static void layOut(std::vector<CRowColInfo>& infos, int extent, int gap);
    CRect barRect(bool column, int index) const;
    bool hitBar(CPoint point, bool& column, int& index) const;
    void endTracking(bool apply);

    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_columns;
    Tracking m_tracking;
};

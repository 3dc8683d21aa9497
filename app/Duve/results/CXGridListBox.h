#pragma once
// The body of Duve's grid: an owner-drawn list box of variable row heights whose content lives
// in columns of cells, each with its text, pictures, data word and four colours. Columns share
// the list's width by their weights. It tells the grid of Enter, Delete, double clicks and
// selection changes.

#include "ruro/Ruro/CCellListBox.h"

#include <vector>

inline constexpr UINT DUVE_WM_GRID_DBLCLK = CELL_WM_DBLCLK;
inline constexpr UINT DUVE_WM_GRID_DELETE = CELL_WM_DELETE;
inline constexpr UINT DUVE_WM_GRID_ENTER = CELL_WM_ENTER;
inline constexpr UINT DUVE_WM_GRID_SELCHANGE = CELL_WM_SELCHANGE;
inline constexpr UINT DUVE_WM_GRID_HELP = CELL_WM_HELP;

struct CXCellData {
    CString text;
    CBitmap* bitmap = nullptr;
    CBitmap* selBitmap = nullptr;
    DWORD data = 0;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    COLORREF selTextColor = RGB(255, 255, 255);
    COLORREF selBackColor = RGB(0, 0, 128);
};

struct CXColData {
    std::vector<CXCellData> cells;
    int weight = 100;
};

struct CXRowData {
    int height = 26;
};

class CXGridListBox : public CCellListBox {
public:
    void InsertColumn(int column);
    void InsertRow(int row);
    void DeleteRow(int row);
    void DeleteAll();
    void SetCell(int column, int row, const CString& text, CBitmap* bitmap, CBitmap* selBitmap);
    BOOL GetCell(int column, int row, CString* text, CBitmap** bitmap, CBitmap** selBitmap) const;
    void SetColumnWidth(int column, int weight);
    void SetRowHeight(int row, int height);
    void SetColors(COLORREF text, COLORREF back, COLORREF selText, COLORREF selBack, COLORREF line);
    void SetCellTextColor(int column, int row, COLORREF colour);
    void SetCellSelTextColor(int column, int row, COLORREF colour);
    void SetCellBkColor(int column, int row, COLORREF colour);
    void SetCellSelBkColor(int column, int row, COLORREF colour);
    void SetCellData(int column, int row, DWORD data);
    DWORD GetCellData(int column, int row) const;
    const CXCellData* GetCellRecord(int column, int row) const { return cell(column, row); }
    int GetColumnLeft(int column) const;
    int GetColumnRight(int column) const;
    long columnLeft(long column) const override { return GetColumnLeft(static_cast<int>(column)); }
    long columnRight(long column) const override { return GetColumnRight(static_cast<int>(column)); }
    // The row under a client point, -1 past the last row.
    int RowFromPoint(CPoint point) const;
    void SelectNext();
    void SelectPrevious();
    void SetCurSel(int row);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    void SetRedrawFlag(BOOL redraw) { m_bRedraw = redraw; }
    void SetClipCells(BOOL clip) { m_bClipCells = clip; }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CXCellData* cell(int column, int row);
    const CXCellData* cell(int column, int row) const;
    int weightsUpTo(int column) const;
    void invalidate();
    void invalidateRow(int row);
    bool onScrollBar(CPoint point) const;
    void drawRow(CDC* dc, const CRect& rect, int row, bool selected);

    std::vector<CXColData> m_columns;
    std::vector<CXRowData> m_rows;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBack = RGB(255, 255, 255);
    COLORREF m_crSelText = RGB(255, 255, 255);
    COLORREF m_crSelBack = RGB(0, 0, 128);
    COLORREF m_crLine = RGB(192, 192, 192);
    // Grows by 100 per inserted column and never shrinks: a smaller weight leaves a gap.
    int m_nTotalWidth = 0;
    BOOL m_bRedraw = TRUE;
    int m_nNewRowHeight = 26;
    BOOL m_bClipCells = TRUE;
};

#pragma once
// The body of the grid: an owner-drawn list box whose rows are cells in columns of relative
// widths (100 is one average column), each cell with its own text, pictures, format, colours and
// data word. It tells the grid of double clicks, Enter, Delete and selection changes.

#include "ruro/Ruro/CCellListBox.h"

#include "platform/framework/CFont.h"

#include <vector>

inline constexpr UINT RURO_WM_GRID_DBLCLK = CELL_WM_DBLCLK;
inline constexpr UINT RURO_WM_GRID_LBUTTONUP = 1533;
inline constexpr UINT RURO_WM_GRID_DELETE = CELL_WM_DELETE;
inline constexpr UINT RURO_WM_GRID_ENTER = CELL_WM_ENTER;
inline constexpr UINT RURO_WM_GRID_ROWCHANGE = CELL_WM_SELCHANGE;
inline constexpr UINT RURO_WM_GRID_HELP = CELL_WM_HELP;
inline constexpr UINT RURO_WM_GRID_HEADER = 1538;

struct CGridCellData {
    CString strText;
    CBitmap* pBitmap = nullptr;
    CBitmap* pBitmapSel = nullptr;
    UINT nFormat = 0;
    DWORD dwData = 0;
    COLORREF crText = 0;
    COLORREF crBack = RGB(255, 255, 255);
    COLORREF crSelText = RGB(255, 255, 255);
};

struct CGridColData {
    std::vector<CGridCellData> cells;
    long nWidth = 100;
    long nBitmapOffset = 0;
    long nLines = 0;
    BOOL bVisible = TRUE;
};

struct CGridRowData {
    long nHeight = 0;
    long nLines = 0;
};

class CGridListBox : public CCellListBox {
public:
    static constexpr long kLineLeft = 1;
    static constexpr long kLineRight = 2;
    static constexpr long kLineTop = 4;
    static constexpr long kLineBottom = 8;

    void SetCellData(long nCol, long nRow, const CString& text, CBitmap* pBitmap, CBitmap* pBitmapSel);
    BOOL GetCellData(long nCol, long nRow, CString* text, CBitmap** pBitmap, CBitmap** pBitmapSel) const;
    void AddCol(long nCol);
    void RemoveCol(long nCol, BOOL bRedraw = TRUE);
    void SetColVisible(long nCol, BOOL visible);
    void RemoveAllCol();
    void AddRow(long nRow);
    void RemoveRow(long nRow);
    void RemoveAllRow();
    void SelectRow(long nRow);
    void SelectNextRow();
    void SelectPreviousRow();
    long GetSelectedRow() const { return GetCurSel(); }
    void SetColWidth(long nCol, long width);
    long GetColWidth(long nCol) const;
    void SetRowHeight(long nRow, long height);
    long GetRowHeight(long nRow) const;
    void SetColors(COLORREF crText, COLORREF crBack, COLORREF crSelText, COLORREF crSelBack, COLORREF crLines);
    void SetCellTextColor(long nCol, long nRow, COLORREF colour);
    void SetCellTextSelectedColor(long nCol, long nRow, COLORREF colour);
    void SetCellBgColor(long nCol, long nRow, COLORREF colour);
    void SetColAligment(long nCol, long nFormat);
    void SetCellAligment(long nCol, long nRow, long nFormat);
    long GetCellAligment(long nCol, long nRow) const;
    void SetColLines(long nCol, long lines);
    void SetRowLines(long nRow, long lines);
    long GetColCount() const { return static_cast<long>(m_arrCols.size()); }
    long GetRowCount() const { return static_cast<long>(m_arrRows.size()); }
    void SetSimulBitmapOffset(long nCol, long offset);
    long GetSimulBitmapOffset(long nCol) const;
    void EnableRefresh(BOOL refresh);
    void CopyCellData(long nSrcCol, long nSrcRow, long nDstCol, long nDstRow);
    long GetColLeftPt(long nCol) const;
    long GetColRightPt(long nCol) const;
    long columnLeft(long column) const override { return GetColLeftPt(column); }
    long columnRight(long column) const override { return GetColRightPt(column); }
    void SetCellExtraData(long nCol, long nRow, DWORD data);
    DWORD GetCellExtraData(long nCol, long nRow) const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void SetBitmapAligmentCenter(bool centre) { m_bCenterBitmap = centre ? 1 : 0; }
    void SetClipCellRight(BOOL clip) { m_bClipCellRight = clip; }
    long GetTotalWidth() const { return m_nTotalWidth; }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

protected:
    void ShowRow(CDC* dc, CRect rect, long nRow, BOOL bSelected);

    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    BOOL OnMouseWheel(UINT flags, short zDelta, CPoint point);

    BYTE m_bCenterBitmap = 0;
    std::vector<CGridColData> m_arrCols;
    std::vector<CGridRowData> m_arrRows;
    COLORREF m_crText = 0;
    COLORREF m_crBack = RGB(255, 255, 255);
    COLORREF m_crSelText = RGB(255, 255, 255);
    COLORREF m_crSelBack = RGB(0, 0, 128);
    COLORREF m_crLines = RGB(192, 192, 192);
    long m_nTotalWidth = 0;
    BOOL m_bRefresh = TRUE;
    long m_nDefRowHeight = 26;
    BOOL m_bClipCellRight = TRUE;

    DECLARE_MESSAGE_MAP()

private:
    CGridCellData* cell(long nCol, long nRow);
    const CGridCellData* cell(long nCol, long nRow) const;
    bool hasCol(long nCol) const { return nCol >= 0 && nCol < GetColCount(); }
    bool hasRow(long nRow) const { return nRow >= 0 && nRow < GetRowCount(); }
    long widthBefore(long nCol, bool including) const;
    void refresh();
};

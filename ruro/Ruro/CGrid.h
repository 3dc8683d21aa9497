/*
 * Presents the header buttons and the body list as one table, with most calls forwarded inline to
 * the list. The list is made in OnCreate, so the forwarding methods need a grid whose Create has
 * succeeded. Columns have the same index in the header and the list, while body rows are shifted
 * by one on the way. The shared header layout comes from CCellGrid, which reaches the list through
 * cellList and its width through listWidth.
 */
#pragma once
// A table for a touch screen: a header row of graphic toggle buttons (one per column) above an
// owner-drawn body list, optionally with arrow buttons that step the selected row. Grid row 0 is
// the header; body row r is list row r - 1. The parent hears of double clicks, Enter, Delete,
// row changes, header clicks and help requests through private messages.

#include "ruro/Ruro/CCellGrid.h"
#include "ruro/Ruro/CGridListBox.h"
#include "ruro/Ruro/CTriangleButton.h"

// Remembers what a header button was last given, so that CGrid can rebuild its text after a change
// of alignment and can answer GetCellData for row 0.
class CGridHeaderCol : public CButtonGraph {
public:
    // Whether the caller wants the button enabled. It starts at 0, so a new header stays disabled
    // until SetHeaderButtonState turns it on, even when rows are added.
    int nState = 0;
    // Only the pointer is kept and handed back; CGrid does not delete the bitmap.
    CBitmap* pBitmap = nullptr;
    CString strText;
    CString strText2;
    // 0 is left, 1 centred and 2 right.
    int nAlign = 0;
};

class CGrid : public CCellGrid {
public:
    static constexpr UINT kListId = 1001;
    static constexpr UINT kUpButtonId = 1002;
    static constexpr UINT kDownButtonId = 1003;

    CGrid() = default;
    ~CGrid() override;

    // nScrollMode: bit 1 clear gives arrow buttons, bit 0 clear a scroll bar.
    virtual BOOL Create(CWnd* pParent, const CRect& rect, UINT nCols, UINT nRows, DWORD dwStyle, UINT nID,
        long nScrollMode = 1, BOOL bHeader = TRUE);

    void AddCol(long nCol);
    void RemoveCol(long nCol);
    void RemoveAllCol();
    void SetColVisible(long nCol, BOOL visible);
    void SetColWidth(long nCol, long width) { m_pList->SetColWidth(nCol, width); }
    long GetColWidth(long nCol) const { return m_pList->GetColWidth(nCol); }
    long GetColCount() const { return m_pList->GetColCount(); }
    long GetColLeftPt(long nCol) const { return m_pList->GetColLeftPt(nCol); }
    long GetColRightPt(long nCol) const { return m_pList->GetColRightPt(nCol); }
    void SetColAligment(long nCol, long nFormat);
    void SetColLines(long nCol, long lines) { m_pList->SetColLines(nCol, lines); }
    void SetSimulBitmapOffset(long nCol, long nOffset);

    void AddRow(long nRow);
    void RemoveRow(long nRow);
    void RemoveAllRow();
    // Counts the header, so a grid with four body rows returns 5 and an empty one returns 1.
    long GetRowCount() const { return m_pList->GetRowCount() + 1; }
    void SetRowHeight(long nRow, long height);
    long GetRowHeight(long nRow) const;
    void SetRowLines(long nRow, long lines);
    void SelectRow(long nRow);
    void SelectNextRow() { m_pList->SelectNextRow(); }
    void SelectPreviousRow() { m_pList->SelectPreviousRow(); }
    long GetSelectedRow() const { return selectedRow(); }

    void SetCellData(long nCol, long nRow, const CString& text, CBitmap* pBitmap = nullptr, CBitmap* pBitmapSel = nullptr);
    void SetCellDataTwoLines(long nCol, long nRow, const CString& text, const CString& text2,
        CBitmap* pBitmap = nullptr, CBitmap* pBitmapSel = nullptr);
    BOOL GetCellData(long nCol, long nRow, CString* text, CBitmap** pBitmap, CBitmap** pBitmapSel) const;
    BOOL GetCellDataTwoLines(long nCol, long nRow, CString* text, CString* text2, CBitmap** pBitmap,
        CBitmap** pBitmapSel) const;
    void SetCellAligment(long nCol, long nRow, long nAlign);
    // The colour, extra data and copy calls shift the row but have no branch for the header, so
    // they are meant for rows from 1 up.
    void SetCellTextColor(long nCol, long nRow, COLORREF colour) { m_pList->SetCellTextColor(nCol, nRow - 1, colour); }
    void SetCellTextSelectedColor(long nCol, long nRow, COLORREF colour)
    {
        m_pList->SetCellTextSelectedColor(nCol, nRow - 1, colour);
    }
    void SetCellBgColor(long nCol, long nRow, COLORREF colour) { m_pList->SetCellBgColor(nCol, nRow - 1, colour); }
    void SetCellExtraData(long nCol, long nRow, DWORD data) { m_pList->SetCellExtraData(nCol, nRow - 1, data); }
    DWORD GetCellExtraData(long nCol, long nRow) const { return m_pList->GetCellExtraData(nCol, nRow - 1); }
    void CopyCellData(long nSrcCol, long nSrcRow, long nDstCol, long nDstRow)
    {
        m_pList->CopyCellData(nSrcCol, nSrcRow - 1, nDstCol, nDstRow - 1);
    }

    void SetAllHeaderButtonState(BOOL enabled);
    void SetHeaderButtonState(long nCol, BOOL enabled);
    void PushHeaderButton(long nCol);
    // The downcast holds because AddCol inserts only CGridHeaderCol objects; a button of another
    // type in the header would break it. Callers test the result for null.
    CGridHeaderCol* GetHeaderButton(long nCol) const { return static_cast<CGridHeaderCol*>(headerButton(nCol)); }

    void SetColors(COLORREF crText, COLORREF crBack, COLORREF crSelText, COLORREF crSelBack, COLORREF crLines)
    {
        m_pList->SetColors(crText, crBack, crSelText, crSelBack, crLines);
    }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void SetBitmapAligmentCenter(bool centre) { m_pList->SetBitmapAligmentCenter(centre); }
    void SetClipCellRight(BOOL clip) { m_pList->SetClipCellRight(clip); }
    // Switch off before filling many cells and on again afterwards, which repaints the list once.
    void EnableRefresh(BOOL refresh) { m_pList->EnableRefresh(refresh); }
    void Refresh() { Invalidate(TRUE); }
    void RefreshList() { m_pList->Invalidate(TRUE); }
    long GetRealWidth() const;
    CGridListBox* GetListControl() const { return m_pList; }
    // Any id other than kUpButtonId selects the down button. The result is null in the modes
    // without arrows.
    CTriangleButton* GetArrowButton(UINT id) const { return id == kUpButtonId ? m_pBtnUp : m_pBtnDown; }

protected:
    CCellListBox* cellList() const override { return m_pList; }
    int listWidth(int width) const override;

    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    BOOL OnMouseWheel(UINT flags, short zDelta, CPoint point);
    void OnHeaderSelect(UINT id);
    void OnButtonScroll(UINT id);
    LRESULT OnButtonLUP(WPARAM, LPARAM);

    long m_nScrollMode = 1;
    // The share of the width left to the list when there are arrow buttons.
    float m_fListWidth = 0.88F;
    CTriangleButton* m_pBtnUp = nullptr;
    CTriangleButton* m_pBtnDown = nullptr;
    // Null until OnCreate has run; deleted by the destructor.
    CGridListBox* m_pList = nullptr;
    UINT m_nInitCols = 1;
    // Includes the header row, so the initial 1 means no body row.
    UINT m_nInitRows = 1;

    DECLARE_MESSAGE_MAP()

private:
    // Mode 0 has arrows and a scroll bar, 1 arrows only, 2 a scroll bar only and 3 neither.
    bool hasArrows() const { return m_nScrollMode < 2; }
    bool listHasScrollBar() const { return (m_nScrollMode & 1) == 0; }
    // With rows, the header buttons that wish to be enabled are; without, none is.
    void enableHeaders(bool rows);
    void addHeaderText(CGridHeaderCol& header, const CString& text, long xOffset, bool simulated);
};

#pragma once
// Duve's table control: a row of header cells over an owner-drawn list of cells. Grid row 0 is
// the header; grid row r (r >= 1) is list row r - 1. The parent hears of selection changes,
// double clicks, Enter and Delete through messages 1536, 1532, 1535 and 1534 (wParam the
// selected grid row), and answers help hit tests as message 1537.

#include "app/Duve/results/CXGridListBox.h"
#include "app/Duve/results/CXQvtHeaderData.h"
#include "ruro/Ruro/CCellGrid.h"

#include <memory>

class CXGrid : public CCellGrid {
public:
    static constexpr UINT kListId = 1276;

    CXGrid() = default;
    ~CXGrid() override;

    // `rows` counts the header row.
    virtual BOOL Create(CWnd* parent, const RECT& rect, int columns, int rows, DWORD style, UINT id, BOOL header);

    void SetCell(int column, int row, const CString& text, CBitmap* bitmap = nullptr, CBitmap* selBitmap = nullptr);
    void GetCell(int column, int row, CString* text, CBitmap** bitmap, CBitmap** selBitmap) const;
    void InsertColumn(int column);
    void InsertRow(int row);
    void DeleteAllRows();
    void SetCurSel(int row);
    int GetCurSel() const { return m_pList ? selectedRow() : 0; }
    int GetRowCount() const { return m_pList ? m_pList->GetRowCount() + 1 : 1; }
    int GetColumnCount() const { return m_pList ? m_pList->GetColumnCount() : 0; }
    void SetColumnWidth(int column, int weight);
    int GetColumnLeft(int column) const { return m_pList->GetColumnLeft(column); }
    int GetColumnRight(int column) const { return m_pList->GetColumnRight(column); }
    void SetRowHeight(int row, int height);
    void SetColors(COLORREF text, COLORREF back, COLORREF selText, COLORREF selBack, COLORREF line)
    {
        m_pList->SetColors(text, back, selText, selBack, line);
    }
    void SetCellTextColor(int column, int row, COLORREF colour) { m_pList->SetCellTextColor(column, row - 1, colour); }
    void SetCellSelTextColor(int column, int row, COLORREF colour)
    {
        m_pList->SetCellSelTextColor(column, row - 1, colour);
    }
    void SetCellBkColor(int column, int row, COLORREF colour) { m_pList->SetCellBkColor(column, row - 1, colour); }
    void SetCellSelBkColor(int column, int row, COLORREF colour)
    {
        m_pList->SetCellSelBkColor(column, row - 1, colour);
    }
    void SetCellData(int column, int row, DWORD data) { m_pList->SetCellData(column, row - 1, data); }
    DWORD GetCellData(int column, int row) const { return m_pList->GetCellData(column, row - 1); }
    void SetRedraw(BOOL on);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    void SetListOption(BOOL clipCells) { m_pList->SetClipCells(clipCells); }
    CXGridListBox* GetList() const { return m_pList.get(); }
    CXQvtHeaderData* GetHeaderCell(int column) const { return static_cast<CXQvtHeaderData*>(headerButton(column)); }

protected:
    CCellListBox* cellList() const override { return m_pList.get(); }

    int OnCreate(LPCREATESTRUCT create);

    std::unique_ptr<CXGridListBox> m_pList;
    int m_nColumns = 1;
    int m_nRows = 1;

    DECLARE_MESSAGE_MAP()
};

#pragma once
// What the grids' owner-drawn list boxes share: Enter, Delete, double clicks and selection changes
// told to the grid, rows measured again when their height changes, columns placed by their
// relative widths and a cell's picture drawn at its left. Each grid keeps its own cells.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/MessageMap.h"

// What the list tells its grid (wParam and lParam 0), and the grid its parent (wParam the selected
// grid row); the grid's help hit tests go to its parent as CELL_WM_HELP.
inline constexpr UINT CELL_WM_DBLCLK = 1532;
inline constexpr UINT CELL_WM_DELETE = 1534;
inline constexpr UINT CELL_WM_ENTER = 1535;
inline constexpr UINT CELL_WM_SELCHANGE = 1536;
inline constexpr UINT CELL_WM_HELP = 1537;

class CCellListBox : public CListBox {
public:
    // Enter and Delete are told to the grid; the list then does its default action (-1).
    int VKeyToItem(UINT key, UINT index);
    // The client x of a column's left and right edges.
    virtual long columnLeft(long column) const = 0;
    virtual long columnRight(long column) const = 0;

protected:
    CCellListBox() = default;

    void notifyGrid(UINT message);
    // The list measures an item only when it is inserted: the row goes and comes back.
    void remeasureRow(int row);
    // The client x of a column edge `before` relative units from the left of `total`.
    long columnEdge(long before, long total) const;
    // Draws `picture` vertically centred at the left of `cell` (centred across it when asked) and
    // moves the cell's left past it; false without a picture.
    static bool drawCellPicture(CDC* dc, CBitmap* picture, CRect& cell, bool centred);

    void OnSelchange();
    void OnDblclk();
    LRESULT OnGetDlgCode(WPARAM key, LPARAM);

    DECLARE_MESSAGE_MAP()
};

#pragma once
// What the grids' owner-drawn list boxes share: Enter, Delete, double clicks and selection changes
// told to the grid, rows measured again when their height changes, columns placed by their
// relative widths and a cell's picture drawn at its left. Each grid keeps its own cells.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/MessageMap.h"

// The messages the grid is sent (wParam and lParam 0).
struct CCellListMessages {
    UINT dblclk;
    UINT enter;
    UINT deleteKey;
    UINT selchange;
};

class CCellListBox : public CListBox {
public:
    // Enter and Delete are told to the grid; the list then does its default action (-1).
    int VKeyToItem(UINT key, UINT index);

protected:
    explicit CCellListBox(const CCellListMessages& messages) : m_messages(messages) { }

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

private:
    CCellListMessages m_messages;
};

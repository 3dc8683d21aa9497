#pragma once
// The body of a grid: a window of its own class with an owner-drawn cell list below an optional
// row of header buttons, one per column and as wide as it. Grid row 0 is the header; grid row r
// (r >= 1) is list row r - 1. The list's double clicks, Enter, Delete and selection changes go on
// to the parent with the selected grid row, help hit tests as CELL_WM_HELP. Each grid keeps its own
// list, header records and what it adds around them.

#include "ruro/Ruro/CButtonGraph.h"
#include "ruro/Ruro/CCellListBox.h"

#include <memory>
#include <optional>
#include <vector>

class CCellGrid : public CWnd {
public:
    static constexpr UINT kFirstHeaderId = 2000;

    CCellGrid(const CCellGrid&) = delete;
    CCellGrid& operator=(const CCellGrid&) = delete;

protected:
    CCellGrid() = default;

    // The window, with the context-help id that follows its child id.
    BOOL createGrid(CWnd* parent, const CRect& rect, DWORD style, UINT id, BOOL header);
    virtual CCellListBox* cellList() const = 0;
    // The list's width in a grid `width` wide.
    virtual int listWidth(int width) const { return width; }

    // Makes `header` the button of `column` (appended when out of range) and returns its index.
    long insertHeader(long column, std::unique_ptr<CButtonGraph> header);
    void eraseHeader(long column);
    CButtonGraph* headerButton(long column) const;
    long headerCount() const { return static_cast<long>(m_headers.size()); }
    void layOutHeader();
    void setHeaderHeight(int height);
    void setHeaderFont(CFont* font);
    // Empties a header button and shows `bitmap` at its left; how far right of the button's left
    // its caption can start, nothing when there is no picture to show.
    static std::optional<long> setHeaderPicture(CButtonGraph& header, CBitmap* bitmap);
    void placeList(CSize size);
    int selectedRow() const { return cellList()->GetCurSel() + 1; }
    // Sends `message` to the parent with the selected grid row.
    void tellParent(UINT message);

    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    LRESULT OnListNotification(WPARAM, LPARAM);
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);
    LRESULT OnVKeyToItem(WPARAM wParam, LPARAM);

    BOOL m_bHeader = TRUE;
    int m_nHeaderHeight = 33;
    std::vector<std::unique_ptr<CButtonGraph>> m_headers;

    DECLARE_MESSAGE_MAP()

private:
    void renumberHeader();
};

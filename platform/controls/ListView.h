#pragma once
// The list view ("SysListView32"): report view (columns under a header, items with sub-item
// texts), icon and small-icon views (a grid, line by line) and list view (columns, top to bottom);
// item data and images, single or multiple selection, full-row select, check boxes, owner-drawn
// rows, LVN_ITEMCHANGING and LVN_ITEMCHANGED, label editing. Every view scrolls by its bar (the
// list view sideways), by the wheel and by dragging the items themselves, as a finger does.

#include "platform/controls/ControlWindow.h"
#include "platform/controls/LabelEditor.h"

#include <vector>

class ListView : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    struct Column {
        std::u16string text;
        int width = 50;
        int format = LVCFMT_LEFT;
    };
    struct Item {
        std::vector<std::u16string> texts;
        int image = 0;
        LPARAM param = 0;
        UINT state = 0;
    };

    bool isValid(WPARAM index) const { return index < m_items.size(); }
    DWORD view() const { return style() & LVS_TYPEMASK; }
    bool isReport() const { return view() == LVS_REPORT; }
    // The list view fills columns and scrolls sideways; the others fill lines and scroll down.
    bool scrollsSideways() const { return view() == LVS_LIST; }
    bool hasCheckBoxes() const { return m_extendedStyle & LVS_EX_CHECKBOXES; }

    LRESULT onCreate();
    LRESULT insertColumn(WPARAM index, const LVCOLUMNW* column);
    LRESULT setColumn(WPARAM index, const LVCOLUMNW* column);
    LRESULT getColumn(WPARAM index, LVCOLUMNW* column) const;
    LRESULT setColumnWidth(WPARAM index, int width);
    LRESULT insertItem(const LVITEMW* item);
    LRESULT setItem(const LVITEMW* item);
    LRESULT getItem(LVITEMW* item) const;
    LRESULT setItemText(WPARAM index, const LVITEMW* item);
    LRESULT getItemText(WPARAM index, LVITEMW* item) const;
    LRESULT getItemTextUtf8(WPARAM index, LVITEMA* item) const;
    LRESULT deleteItem(WPARAM index);
    LRESULT deleteAllItems();
    LRESULT setItemState(WPARAM index, const LVITEMW* item);
    LRESULT nextItem(WPARAM start, UINT flags) const;
    LRESULT hitTest(LVHITTESTINFO* info, bool subItems) const;
    LRESULT itemRect(WPARAM index, RECT* rect) const;
    LRESULT subItemRect(WPARAM index, RECT* rect) const;
    LRESULT setExtendedStyle(WPARAM mask, LPARAM value);
    LRESULT setImageList(WPARAM which, LPARAM list);

    // Changes an item's state with LVN_ITEMCHANGING and LVN_ITEMCHANGED; false when refused.
    bool changeState(int index, UINT state, UINT mask);
    void selectOnly(int index);
    void focusItem(int index);
    void onButtonDown(UINT message, WPARAM keys, LPARAM point);
    void onKeyDown(WPARAM key);
    void notifyActivate(UINT code, int index, int subItem, POINT point);
    void ensureVisible(int index);
    void measureRows();
    void onMouseMove(LPARAM point);
    void onButtonUp(LPARAM point);
    void onScroll(WORD code);
    // The report view's columns wider than the view: WM_HSCROLL moves them sideways.
    void onSidewaysScroll(WORD code);
    void scrollSideways(int left);
    // After a change of items, size, view or images: measures the cells, keeps the first line
    // in range and sets the bar.
    void relayout();
    void updateScrollBar();
    void scrollTo(int line);
    LRESULT editLabel(int index);
    void endLabelEdit(int index, bool kept, const std::u16string& text);

    int headerHeight() const;
    // The client size that shows `count` items (all for -1) with the bars hidden: the report view's
    // rows under its header, the other views' lines of cells.
    LRESULT approximateViewRect(int count) const;
    int rowHeight() const;
    int rowsVisible() const;
    SIZE cellSize() const;
    // Items in one line (a row of the grid, or a column of the list view).
    int perLine() const;
    int lineCount() const;
    int linesVisible() const;
    HIMAGELIST viewImages() const;
    // A column's left edge in the client area, after the report view's sideways scroll.
    int columnLeft(std::size_t column) const;
    int columnsWidth() const;
    int innerWidth() const;
    int totalWidth() const;
    RECT rowRect(int index) const;
    RECT checkBoxRect(const RECT& row) const;
    void paintHeader(HDC dc, const RECT& client);
    void paintRow(HDC dc, int index, const RECT& row);
    void paintCell(HDC dc, int index, const RECT& cell);
    RECT labelRect(int index) const;

    std::vector<Column> m_columns;
    std::vector<Item> m_items;
    DWORD m_extendedStyle = 0;
    HIMAGELIST m_smallImages = nullptr;
    HIMAGELIST m_normalImages = nullptr;
    HIMAGELIST m_stateImages = nullptr;
    COLORREF m_backColor = CLR_DEFAULT;
    COLORREF m_textColor = CLR_DEFAULT;
    COLORREF m_textBackColor = CLR_NONE;
    // The first line shown: a row in report view, a line of the grid, a column of the list view.
    int m_top = 0;
    // Pixels the report view's columns are scrolled to the left.
    int m_left = 0;
    int m_anchor = 0;
    int m_labelWidth = 0;
    bool m_inLayout = false;
    // A press on the items: dragged beyond a few pixels, it scrolls them instead of clicking.
    struct Press {
        bool m_down = false;
        bool m_dragging = false;
        POINT m_at{};
        int m_top = 0;
        int m_item = -1;
        bool m_wasSelected = false;
    } m_press;
    LabelEditor m_editor;
    int m_ownerRowHeight = 0;
};

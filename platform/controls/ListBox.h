#pragma once
// LISTBOX: single, multiple and extended selection, sorted, owner-drawn (fixed and variable) with
// WM_MEASUREITEM and WM_DRAWITEM, item data, LB_ITEMFROMPOINT and LB_DIR. The same class serves
// as a combo box's drop-down list ("ComboLBox"), then speaking to the combo box.

#include "platform/controls/ControlWindow.h"

#include <optional>
#include <vector>

class ListBox : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Sent by a drop-down list to its combo box when the user picks an item (wParam: the index).
    static constexpr UINT kPicked = WM_USER + 0x700;

protected:
    void paint(HDC dc) override;

private:
    struct Item {
        std::u16string text;
        ULONG_PTR data = 0;
        bool selected = false;
        int height = 0;
    };

    bool hasStrings() const;
    bool isOwnerDraw() const { return style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
    bool isMultiple() const { return style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
    bool isValid(WPARAM index) const { return index < m_items.size(); }
    HWND notifyTarget() const;
    UINT ownerId() const;
    UINT ownerType() const { return m_combo ? ODT_COMBOBOX : ODT_LISTBOX; }

    LRESULT onCreate(LPARAM lParam);
    LRESULT insert(int index, LPARAM value);
    LRESULT remove(WPARAM index);
    void reset();
    LRESULT find(WPARAM start, LPARAM text, bool exact) const;
    LRESULT getText(WPARAM index, LPARAM buffer) const;
    LRESULT setCurrent(WPARAM index);
    LRESULT current() const;
    LRESULT setSelected(bool select, LPARAM index);
    LRESULT selectedItems(WPARAM max, LPARAM buffer) const;
    LRESULT selectRange(bool select, int first, int last);
    LRESULT itemRect(WPARAM index, LPARAM rect) const;
    LRESULT itemFromPoint(LPARAM point) const;
    LRESULT setItemHeight(WPARAM index, LPARAM height);
    LRESULT directory(WPARAM attributes, LPARAM pattern);

    void measure(Item& item, UINT index);
    void onButtonDown(UINT message, WPARAM keys, LPARAM point);
    void onKeyDown(WPARAM key);
    void onChar(WCHAR character);
    void moveCaretTo(int index, bool extend, bool toggle);
    void selectOnly(int index);
    void notifySelectionChange();
    void ensureVisible(int index);
    void scrollBy(int items);
    void scrollTo(int top);
    void onScrollBar(int y);
    void dragThumb(int y);
    void scrollAcross(int pixels);
    void setHorizontalExtent(int extent);

    int rowsFrom(int top) const;
    int lastTop() const;
    int pageAbove(int top) const;
    int itemTop(int index) const;
    int indexAtY(int y) const;
    RECT framedArea() const;
    RECT listArea() const;
    bool hasScrollBar() const;
    bool hasHorizontalBar() const;
    void onHorizontalBar(int x);
    void paintItem(HDC dc, int index, const RECT& rect);
    struct ScrollBarParts {
        RECT bar{};
        RECT up{};
        RECT down{};
        // Empty when everything is shown.
        RECT thumb{};
    };
    ScrollBarParts scrollBarParts() const;
    void paintScrollBar(HDC dc);
    void paintHorizontalBar(HDC dc);

    std::vector<Item> m_items;
    int m_itemHeight = 16;
    int m_top = 0;
    // LB_SETHORIZONTALEXTENT: how wide the lines scroll with WS_HSCROLL, and how far they are.
    int m_extent = 0;
    int m_left = 0;
    int m_caret = 0;
    int m_anchor = 0;
    int m_current = -1;
    bool m_tracking = false;
    // While the thumb is dragged: where the finger holds it, from its top.
    std::optional<int> m_thumbGrab;
    HWND m_combo = nullptr;
};

#pragma once
// The tab control ("SysTabControl32"): one row of tabs over a page area, owner-drawn tabs
// (TCS_OWNERDRAWFIXED), images from an image list, TCN_SELCHANGING and TCN_SELCHANGE.

#include "platform/controls/ControlWindow.h"

#include <vector>

class TabControl : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    struct Item {
        std::u16string text;
        int image = -1;
        LPARAM param = 0;
        DWORD state = 0;
    };

    bool isValid(WPARAM index) const { return index < m_items.size(); }
    LRESULT insert(WPARAM index, const TCITEMW* item);
    LRESULT getItem(WPARAM index, TCITEMW* item) const;
    LRESULT setItem(WPARAM index, const TCITEMW* item);
    LRESULT remove(WPARAM index);
    LRESULT hitTest(TCHITTESTINFO* info) const;
    bool hitsTab(LPARAM screenPoint) const;
    LRESULT adjustRect(bool larger, RECT* rect) const;
    LRESULT setItemSize(LPARAM size);
    // The user picks a tab: the parent may refuse it in TCN_SELCHANGING.
    void choose(int index);
    void invalidateTabs() const;
    int rowHeight() const;
    int tabWidth(const Item& item) const;
    RECT tabRect(std::size_t index) const;
    void paintTab(HDC dc, std::size_t index);

    std::vector<Item> m_items;
    int m_current = -1;
    int m_focus = -1;
    int m_fixedWidth = 0;
    int m_fixedHeight = 0;
    int m_padding = 6;
    HIMAGELIST m_images = nullptr;
};

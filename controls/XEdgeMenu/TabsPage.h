#pragma once
// The side menu's "Tabs" page: browses the menu's tab list one tab at a time (CurrentTab, 1-based,
// 0 for none), adds and removes tabs, and applies the shown tab's caption, key, enabled state,
// visibility and icon to its item. It acts on the first selected menu, by member name.

#include "controls/XEdgeMenu/EdgeMenuModule.h"
#include "platform/activex/COlePropertyPage.h"
#include "platform/activex/CPictureBox.h"

#include <array>

namespace xedgemenu {

class CTabsPage : public COlePropertyPage, public CPictureBoxEvents, public EdgeMenuObject {
public:
    enum Field : UINT {
        kPrevious = 10,
        kNext,
        kAddTab,
        kRemoveTab,
        kCaption,
        kKey,
        kEnabled,
        kVisible,
        kPicture,
        kSelectPicture,
        kClearPicture,
    };

    CTabsPage();
    ~CTabsPage();

    HWND Field(UINT id) const { return ::GetDlgItem(m_pageWindow, static_cast<int>(id)); }
    // The labels "Index:", "Caption:", "Key:" and "Picture:", and the number of the tab on view.
    const std::array<HWND, 4>& Labels() const { return m_labels; }
    HWND IndexNumber() const { return m_indexNumber; }
    LONG CurrentTab() const { return m_currentTab; }
    IPictureDisp* TabPicture() const { return m_picture.GetPicture(); }

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    ComPtr<IDispatch> menu() const;
    ComPtr<IDispatch> tabs() const;
    LONG tabCount() const;
    HRESULT currentItem(ComPtr<IDispatch>& item) const;
    HRESULT showCurrentTab();
    void step(LONG by);
    void addTab();
    void removeTab();
    void refreshMenu() const;
    void selectPicture();

    HWND m_pageWindow = nullptr;
    std::array<HWND, 4> m_labels{};
    HWND m_indexNumber = nullptr;
    HFONT m_arrowFont = nullptr;
    CPictureBox m_picture{*this};
    LONG m_currentTab = 0;
};

} // namespace xedgemenu

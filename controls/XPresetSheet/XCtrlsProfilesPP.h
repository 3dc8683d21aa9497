#pragma once
// The profile controls' property page: create, rename and delete profiles and tick which of the
// parent form's controls belong to each. It edits working copies and writes them into the first
// selected control only when the frame applies the page; it reaches the control by member name,
// so it serves both profile controls.

#include "controls/OuterControls/OuterControls.h"
#include "controls/XPresetSheet/CProfile.h"
#include "controls/XPresetSheet/XPresetSheetModule.h"
#include "platform/activex/COlePropertyPage.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/EventConnection.h"
#include "platform/activex/ItemCollection.h"

#include <array>
#include <string>

namespace xpresetsheet {

class XCtrlsProfilesPP : public COlePropertyPage, public XPresetSheetObject {
public:
    static constexpr UINT kProfiles = 101;
    static constexpr UINT kProfileName = 102;
    static constexpr UINT kApply = 103;
    static constexpr UINT kDelete = 104;
    static constexpr UINT kItems = 105;

    XCtrlsProfilesPP();
    ~XCtrlsProfilesPP();

    // The list of the form's controls, for the tests.
    _ListView* ItemsList() const { return m_items.get(); }

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HWND page() { return PageWindow().m_hWnd; }
    HWND field(UINT id) { return ::GetDlgItem(page(), static_cast<int>(id)); }
    HRESULT LoadFromControl();
    void FillControlList(IDispatch* control);
    static ComPtr<CProfile> CopyProfile(const CProfile& profile);
    void SelectProfile();
    void RefreshChecks();
    void CommitEdit();
    bool commitName(int selected);
    void DeleteProfile();
    HRESULT SaveToControl();
    void SortItems(SHORT column);
    void onNameChange();
    bool selectedIsExisting(int& selected);
    std::u16string entryText(int index);

    ComPtr<CControlSite> m_itemsSite;
    ComPtr<_ListView> m_items;
    ComPtr<IUnknown> m_itemsSink;
    EventConnection m_itemsEvents;
    ComPtr<IDispatch> colTarget;
    ItemCollection colWorking;
    ComPtr<CProfile> oCurrent;
    std::array<HBITMAP, 2> m_icons{};
};

} // namespace xpresetsheet

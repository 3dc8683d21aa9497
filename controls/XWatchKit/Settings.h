#pragma once
// The monitor tile's own property page: the caption, enabled state, border, appearance and
// colour theme of the first selected tile.

#include "controls/XWatchKit/CXMonitorContainer.h"
#include "platform/activex/COlePropertyPage.h"

class Settings : public COlePropertyPage {
public:
    static constexpr UINT kCaption = 101;
    static constexpr UINT kAppearance3D = 102;
    static constexpr UINT kAppearanceFlat = 103;
    static constexpr UINT kBorderNone = 104;
    static constexpr UINT kBorderFixedSingle = 105;
    static constexpr UINT kTheme = 106;
    static constexpr UINT kEnabled = 107;

    static ServerModule& serverModule() { return CXMonitorContainer::serverModule(); }

    Settings();

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

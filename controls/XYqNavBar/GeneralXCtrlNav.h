#pragma once
// The navigation bar's own property page: the four tab captions, the Help and Exit captions, the
// enabled state, the selected tab and the colour theme of the first selected control.

#include "controls/XYqNavBar/CXCtrlNavigator.h"
#include "platform/activex/COlePropertyPage.h"

namespace xyqnavbar {

class GeneralXCtrlNav : public COlePropertyPage {
public:
    static constexpr UINT kTabCaption1 = 101; // to 104
    static constexpr UINT kEnabled = 105;
    static constexpr UINT kHelpCaption = 106;
    static constexpr UINT kExitCaption = 107;
    static constexpr UINT kSelectedItem = 108;
    static constexpr UINT kColor = 109;

    static ServerModule& serverModule() { return CXCtrlNavigator::serverModule(); }

    GeneralXCtrlNav();

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

} // namespace xyqnavbar

#pragma once
// The knob's "Appearance" page: tick position, start angle, spacing angle, radius and Enabled of
// the first selected knob.

#include "controls/XRotary/RotaryModule.h"
#include "platform/activex/COlePropertyPage.h"

#include <string_view>

namespace xrotary {

class Appearance : public COlePropertyPage, public RotaryObject {
public:
    enum Field : UINT {
        kTickPosition = 101,
        kStartAngle,
        kTicksSpacingAngle,
        kKnobRadius,
        kEnabled,
    };

    Appearance();

    HWND Field(UINT id) { return ::GetDlgItem(PageWindow().m_hWnd, static_cast<int>(id)); }

protected:
    void OnCreatePage() override;
    void OnSelectionChanged() override;
    HRESULT OnApplyChanges() override;
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    static std::u16string_view propertyOf(UINT id);
    void showCurrent(UINT id);
};

} // namespace xrotary

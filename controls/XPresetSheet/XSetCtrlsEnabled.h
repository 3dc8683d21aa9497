#pragma once
// The profile control that sets Enabled on every member of a profile.

#include "controls/XPresetSheet/CProfileControl.h"

namespace xpresetsheet {

class XSetCtrlsEnabled : public CProfileControl<XSetCtrlsEnabled, _XSetCtrlsEnabled, __XSetCtrlsEnabled> {
public:
    static constexpr const CLSID& kClassId = CLSID_XSetCtrlsEnabled;

    HRESULT ApplyProfile(BSTR sProfileName, VARIANT_BOOL bValue) override;
};

} // namespace xpresetsheet

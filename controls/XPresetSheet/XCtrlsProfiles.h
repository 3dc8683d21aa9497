#pragma once
// The profile control that sets any one property, by name, on every member of a profile.

#include "controls/XPresetSheet/CProfileControl.h"

namespace xpresetsheet {

class XCtrlsProfiles : public CProfileControl<XCtrlsProfiles, _XCtrlsProfiles, __XCtrlsProfiles> {
public:
    static constexpr const CLSID& kClassId = CLSID_XCtrlsProfiles;

    HRESULT ApplyProfile(BSTR sProfileName, BSTR sPropName, VARIANT vValue) override;
};

} // namespace xpresetsheet

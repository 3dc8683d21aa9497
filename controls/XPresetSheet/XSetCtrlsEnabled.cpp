/*
 * Sets Enabled on a profile's members to one Boolean, raising an event before and another after.
 */
#include "controls/XPresetSheet/XSetCtrlsEnabled.h"

#include "platform/com/Bstr.h"

namespace xpresetsheet {

// A BeforeApplyProfile handler may change the value, or cancel.
HRESULT XSetCtrlsEnabled::ApplyProfile(BSTR sProfileName, VARIANT_BOOL bValue)
{
    resolve();
    const std::u16string profile(sProfileName ? sProfileName : u"", SysStringLen(sProfileName));
    const Bstr name{std::u16string_view(profile)};
    VARIANT_BOOL enabled = bValue;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    Fire_BeforeApplyProfile(name.get(), &enabled, &cancel);
    if (cancel != VARIANT_FALSE)
        return S_OK;
    // Filled from enabled rather than bValue, so a handler's change is what the members get.
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = enabled;
    const HRESULT hr = runApply(
        profile, [&] { return m_holder.ApplyToMembers(profile, u"Enabled", value, false, u"XSetCtrlsEnabled"); });
    // A cancelled or failed apply raises no after event.
    if (SUCCEEDED(hr))
        Fire_AfterApplyProfile(name.get(), enabled);
    return hr;
}

} // namespace xpresetsheet

/*
 * Applies one property value to the members of a named profile, between an event that may alter or
 * stop it and one raised only on success.
 */
#include "controls/XPresetSheet/XCtrlsProfiles.h"

#include "platform/com/Bstr.h"

namespace xpresetsheet {

namespace {

std::u16string bstrText(BSTR text) { return std::u16string(text ? text : u"", SysStringLen(text)); }

} // namespace

// A BeforeApplyProfile handler may change the property and the value, or cancel.
HRESULT XCtrlsProfiles::ApplyProfile(BSTR sProfileName, BSTR sPropName, VARIANT vValue)
{
    resolve();
    const std::u16string profile = bstrText(sProfileName);
    Bstr property(std::u16string_view(bstrText(sPropName)));
    VARIANT value;
    VariantInit(&value);
    VariantCopyInd(&value, &vValue);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    const Bstr name{std::u16string_view(profile)};
    // A handler may free and replace this string, so ownership is given up here; whatever comes
    // back is copied into property and then freed.
    BSTR propertyName = property.detach();
    Fire_BeforeApplyProfile(name.get(), &propertyName, &value, &cancel);
    property = Bstr(std::u16string_view(bstrText(propertyName)));
    SysFreeString(propertyName);
    HRESULT hr = S_OK;
    // A cancelled call changes no member, raises no second event and still returns S_OK.
    if (cancel == VARIANT_FALSE) {
        hr = runApply(profile, [&] {
            return m_holder.ApplyToMembers(profile, std::u16string(property.view()), value, true, u"XCtrlsProfiles");
        });
        if (SUCCEEDED(hr))
            Fire_AfterApplyProfile(name.get(), property.get(), value);
    }
    VariantClear(&value);
    return hr;
}

} // namespace xpresetsheet

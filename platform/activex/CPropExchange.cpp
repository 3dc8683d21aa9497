#include "platform/activex/CPropExchange.h"

namespace {

template <class T>
bool exchangeScalar(CPropExchange* px, LPCTSTR name, T& value, T defaultValue, VARTYPE vt, T VARIANT::*member)
{
    VARIANT current{};
    VARIANT fallback{};
    current.vt = vt;
    fallback.vt = vt;
    current.*member = value;
    fallback.*member = defaultValue;
    if (!px->ExchangeProp(name, vt, current, fallback))
        return false;
    if (px->IsLoading())
        value = current.*member;
    return true;
}

} // namespace

bool PX_Long(CPropExchange* px, LPCTSTR name, LONG& value, LONG defaultValue)
{
    return exchangeScalar(px, name, value, defaultValue, VT_I4, &VARIANT::lVal);
}

bool PX_Short(CPropExchange* px, LPCTSTR name, SHORT& value, SHORT defaultValue)
{
    return exchangeScalar(px, name, value, defaultValue, VT_I2, &VARIANT::iVal);
}

bool PX_Bool(CPropExchange* px, LPCTSTR name, BOOL& value, BOOL defaultValue)
{
    VARIANT_BOOL flag = value ? VARIANT_TRUE : VARIANT_FALSE;
    if (!exchangeScalar(px, name, flag, defaultValue ? VARIANT_TRUE : VARIANT_FALSE, VT_BOOL, &VARIANT::boolVal))
        return false;
    value = flag != VARIANT_FALSE;
    return true;
}

bool PX_Double(CPropExchange* px, LPCTSTR name, double& value, double defaultValue)
{
    return exchangeScalar(px, name, value, defaultValue, VT_R8, &VARIANT::dblVal);
}

bool PX_Float(CPropExchange* px, LPCTSTR name, float& value, float defaultValue)
{
    return exchangeScalar(px, name, value, defaultValue, VT_R4, &VARIANT::fltVal);
}

bool PX_Color(CPropExchange* px, LPCTSTR name, DWORD& value, DWORD defaultValue)
{
    auto color = static_cast<LONG>(value);
    if (!PX_Long(px, name, color, static_cast<LONG>(defaultValue)))
        return false;
    value = static_cast<DWORD>(color);
    return true;
}

bool PX_String(CPropExchange* px, LPCTSTR name, CString& value, LPCTSTR defaultValue)
{
    VARIANT current{};
    VARIANT fallback{};
    current.vt = VT_BSTR;
    current.bstrVal = value.AllocSysString();
    fallback.vt = VT_BSTR;
    fallback.bstrVal = CString(defaultValue).AllocSysString();
    bool ok = px->ExchangeProp(name, VT_BSTR, current, fallback);
    if (ok && px->IsLoading() && current.vt == VT_BSTR)
        value = CString(std::u16string_view(current.bstrVal ? current.bstrVal : u"", SysStringLen(current.bstrVal)));
    VariantClear(&current);
    VariantClear(&fallback);
    return ok;
}

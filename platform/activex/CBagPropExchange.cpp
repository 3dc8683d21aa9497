#include "platform/activex/CBagPropExchange.h"

namespace {

bool sameValue(const VARIANT& a, const VARIANT& b)
{
    if (a.vt != b.vt)
        return false;
    switch (a.vt) {
    case VT_I2:
        return a.iVal == b.iVal;
    case VT_I4:
        return a.lVal == b.lVal;
    case VT_BOOL:
        return (a.boolVal != VARIANT_FALSE) == (b.boolVal != VARIANT_FALSE);
    case VT_R4:
        return a.fltVal == b.fltVal;
    case VT_R8:
        return a.dblVal == b.dblVal;
    case VT_BSTR:
        return SysStringLen(a.bstrVal) == SysStringLen(b.bstrVal) &&
            std::u16string_view(a.bstrVal ? a.bstrVal : u"", SysStringLen(a.bstrVal)) ==
            std::u16string_view(b.bstrVal ? b.bstrVal : u"", SysStringLen(b.bstrVal));
    default:
        return false;
    }
}

} // namespace

bool CBagPropExchange::ExchangeProp(LPCTSTR name, VARTYPE vt, VARIANT& value, const VARIANT& defaultValue)
{
    std::u16string propertyName = CString(name).toUtf16();
    // A value equal to its default is not written: a missing entry reads as the default.
    if (!IsLoading())
        return sameValue(value, defaultValue) || SUCCEEDED(m_bag->Write(propertyName.c_str(), &value));
    VARIANT stored{};
    stored.vt = vt;
    HRESULT hr = m_bag->Read(propertyName.c_str(), &stored, m_errorLog);
    VARIANT converted{};
    // A property the bag lacks, or holds in a form that does not convert, takes its default.
    if (FAILED(hr) || FAILED(VariantChangeType(&converted, &stored, 0, vt))) {
        VariantClear(&stored);
        VariantClear(&value);
        VariantCopy(&value, &defaultValue);
        return true;
    }
    VariantClear(&stored);
    VariantClear(&value);
    value = converted;
    return true;
}

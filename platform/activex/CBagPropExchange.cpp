#include "platform/activex/CBagPropExchange.h"

bool CBagPropExchange::ExchangeProp(LPCTSTR name, VARTYPE vt, VARIANT& value, const VARIANT& defaultValue)
{
    std::u16string propertyName = CString(name).toUtf16();
    if (!IsLoading())
        return SUCCEEDED(m_bag->Write(propertyName.c_str(), &value));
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

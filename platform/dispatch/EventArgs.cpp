#include "platform/dispatch/EventArgs.h"

namespace {
const VARIANT kEmpty{};
}

const VARIANT& EventArgs::operator[](UINT index) const
{
    if (index >= m_params.cArgs || !m_params.rgvarg)
        return kEmpty;
    return m_params.rgvarg[m_params.cArgs - 1 - index];
}

VARIANT EventArgs::converted(UINT index, VARTYPE vt) const
{
    const VARIANT& arg = (*this)[index];
    VARIANT value{};
    VARIANT result{};
    if (FAILED(VariantCopyInd(&value, &arg)) || FAILED(VariantChangeType(&result, &value, 0, vt)))
        VariantClear(&result);
    VariantClear(&value);
    return result;
}

LONG EventArgs::toLong(UINT index) const
{
    return converted(index, VT_I4).lVal;
}

double EventArgs::toDouble(UINT index) const
{
    return converted(index, VT_R8).dblVal;
}

bool EventArgs::toBool(UINT index) const
{
    return converted(index, VT_BOOL).boolVal != VARIANT_FALSE;
}

Bstr EventArgs::toBstr(UINT index) const
{
    VARIANT value = converted(index, VT_BSTR);
    return Bstr::attach(value.vt == VT_BSTR ? value.bstrVal : nullptr);
}

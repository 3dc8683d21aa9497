#include "platform/activex/CStdFont.h"

#include "platform/activex/PropertyOut.h"
#include "platform/com/Bstr.h"

namespace {

constexpr SHORT kBoldWeight = 700;
constexpr SHORT kNormalWeight = 400;
// The sizes a font description takes, in points.
constexpr double kLargestSize = 3276.0;

} // namespace

HRESULT CStdFont::get_Name(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SysAllocStringLen(m_name.data(), static_cast<UINT>(m_name.size()));
    return *pVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT CStdFont::put_Name(BSTR newVal)
{
    if (SysStringLen(newVal) == 0)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_name.assign(newVal, SysStringLen(newVal));
    return S_OK;
}

HRESULT CStdFont::get_Size(double* pVal) { return valueOut(m_size, pVal); }

HRESULT CStdFont::put_Size(double newVal)
{
    if (!(newVal > 0.0 && newVal <= kLargestSize))
        return CTL_E_INVALIDPROPERTYVALUE;
    m_size = newVal;
    return S_OK;
}

HRESULT CStdFont::get_Bold(VARIANT_BOOL* pVal) { return flagOut(m_weight >= kBoldWeight, pVal); }

HRESULT CStdFont::put_Bold(VARIANT_BOOL newVal)
{
    m_weight = newVal ? kBoldWeight : kNormalWeight;
    return S_OK;
}

HRESULT CStdFont::get_Italic(VARIANT_BOOL* pVal) { return flagOut(m_italic, pVal); }

HRESULT CStdFont::put_Italic(VARIANT_BOOL newVal)
{
    m_italic = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CStdFont::get_Underline(VARIANT_BOOL* pVal) { return flagOut(m_underline, pVal); }

HRESULT CStdFont::put_Underline(VARIANT_BOOL newVal)
{
    m_underline = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CStdFont::get_Strikethrough(VARIANT_BOOL* pVal) { return flagOut(m_strikethrough, pVal); }

HRESULT CStdFont::put_Strikethrough(VARIANT_BOOL newVal)
{
    m_strikethrough = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CStdFont::get_Weight(SHORT* pVal) { return valueOut(m_weight, pVal); }

HRESULT CStdFont::put_Weight(SHORT newVal)
{
    if (newVal < 0 || newVal > 1000)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_weight = newVal;
    return S_OK;
}

HRESULT CStdFont::get_Charset(SHORT* pVal) { return valueOut(m_charset, pVal); }

HRESULT CStdFont::put_Charset(SHORT newVal)
{
    m_charset = newVal;
    return S_OK;
}

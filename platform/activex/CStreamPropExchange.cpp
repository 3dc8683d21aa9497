#include "platform/activex/CStreamPropExchange.h"
#include "platform/com/VariantValue.h"

#include <vector>

namespace {

// Longest text a stream may announce, in UTF-16 units: a larger count is a broken stream.
constexpr UINT kMaxTextUnits = 1u << 24;

ULONG scalarSize(VARTYPE vt)
{
    switch (vt) {
    case VT_I2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_R4:
        return 4;
    case VT_R8:
        return 8;
    default:
        return 0;
    }
}

} // namespace

bool CStreamPropExchange::ExchangeProp(LPCTSTR, VARTYPE vt, VARIANT& value, const VARIANT&)
{
    if (FAILED(m_result))
        return false;
    if (vt != VT_BSTR) {
        ULONG size = scalarSize(vt);
        if (size == 0) {
            m_result = DISP_E_TYPEMISMATCH;
            return false;
        }
        // The value's bytes sit at the start of the union, little-endian.
        return IsLoading() ? read(&value.llVal, size) : write(&value.llVal, size);
    }
    if (!IsLoading()) {
        UINT count = SysStringLen(value.bstrVal);
        return write(&count, sizeof count) && write(value.bstrVal, count * 2);
    }
    UINT count = 0;
    if (!read(&count, sizeof count))
        return false;
    if (count > kMaxTextUnits) {
        m_result = E_FAIL;
        return false;
    }
    std::vector<char16_t> units(count);
    if (!read(units.data(), count * 2))
        return false;
    VariantClear(&value);
    value = Variant(Bstr(std::u16string_view(units.data(), count))).detach();
    return true;
}

bool CStreamPropExchange::read(void* buffer, ULONG size)
{
    ULONG done = 0;
    HRESULT hr = m_stream->Read(buffer, size, &done);
    if (SUCCEEDED(hr) && done == size)
        return true;
    m_result = FAILED(hr) ? hr : STG_E_READFAULT;
    return false;
}

bool CStreamPropExchange::write(const void* buffer, ULONG size)
{
    ULONG done = 0;
    HRESULT hr = m_stream->Write(buffer, size, &done);
    if (SUCCEEDED(hr) && done == size)
        return true;
    m_result = FAILED(hr) ? hr : STG_E_WRITEFAULT;
    return false;
}

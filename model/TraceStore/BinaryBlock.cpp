/*
 * Keeps one byte array locked for as long as it is held, so that bytes() can give out a direct
 * pointer. New arrays pass through hold, which locks them before the old one is released; put
 * skips this when it can overwrite in place. m_array and m_data are set and reset together, and
 * both are null when there is no block.
 */
#include "model/TraceStore/BinaryBlock.h"

#include <cstring>
#include <utility>

namespace trace_store {

BinaryBlock::BinaryBlock(BinaryBlock&& other) noexcept
    : m_array(std::exchange(other.m_array, nullptr)), m_data(std::exchange(other.m_data, nullptr))
{
}

BinaryBlock& BinaryBlock::operator=(BinaryBlock&& other) noexcept
{
    if (this != &other) {
        clear();
        m_array = std::exchange(other.m_array, nullptr);
        m_data = std::exchange(other.m_data, nullptr);
    }
    return *this;
}

BinaryBlock::~BinaryBlock()
{
    clear();
}

ULONG BinaryBlock::size() const
{
    return m_array ? m_array->rgsabound[0].cElements : 0;
}

std::span<const BYTE> BinaryBlock::bytes() const
{
    if (!m_data)
        return {};
    return {m_data, size()};
}

bool BinaryBlock::isByteArray(SAFEARRAY* array)
{
    if (!array || SafeArrayGetDim(array) != 1)
        return false;
    VARTYPE vt = VT_EMPTY;
    // The recorded element type decides if there is one, so VT_I1 is refused although it is one
    // byte wide; the size counts only for an array without a type.
    if (SUCCEEDED(SafeArrayGetVartype(array, &vt)) && vt != VT_EMPTY)
        return vt == VT_UI1;
    return SafeArrayGetElemsize(array) == 1;
}

HRESULT BinaryBlock::put(SAFEARRAY* array)
{
    if (!array) {
        clear();
        return S_OK;
    }
    if (!isByteArray(array))
        return E_INVALIDARG;
    const ULONG count = array->rgsabound[0].cElements;
    // Equal lengths overwrite the held bytes and keep the held bounds: a block indexed 1 to 4
    // stays so when an array indexed 0 to 3 is put.
    if (m_array && count == size()) {
        void* source = nullptr;
        if (HRESULT hr = SafeArrayAccessData(array, &source); FAILED(hr))
            return hr;
        if (count)
            std::memcpy(m_data, source, count);
        return SafeArrayUnaccessData(array);
    }
    SAFEARRAY* copied = nullptr;
    if (HRESULT hr = SafeArrayCopy(array, &copied); FAILED(hr))
        return hr;
    return hold(copied);
}

HRESULT BinaryBlock::copy(SAFEARRAY** out) const
{
    *out = nullptr;
    if (!m_array)
        return S_OK;
    return SafeArrayCopy(m_array, out);
}

HRESULT BinaryBlock::takeFrom(VARIANT& value)
{
    SAFEARRAY* array = nullptr;
    // Ownership moves here, so the VARIANT is emptied at once; otherwise its later clearing would
    // free the array a second time.
    if (value.vt == (VT_ARRAY | VT_UI1)) {
        array = std::exchange(value.parray, nullptr);
        VariantInit(&value);
    } else if (value.vt == (VT_BYREF | VT_ARRAY | VT_UI1)) {
        // A reference does not own its array: the block takes a copy instead of stealing it.
        if (value.pparray && *value.pparray) {
            if (HRESULT hr = SafeArrayCopy(*value.pparray, &array); FAILED(hr))
                return hr;
        }
    } else {
        return E_INVALIDARG;
    }
    if (!array) {
        clear();
        return S_OK;
    }
    if (!isByteArray(array)) {
        SafeArrayDestroy(array);
        return E_INVALIDARG;
    }
    return hold(array);
}

HRESULT BinaryBlock::assign(std::span<const BYTE> bytes)
{
    const LONG lowerBound = m_array ? m_array->rgsabound[0].lLbound : 0;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, lowerBound, static_cast<ULONG>(bytes.size()));
    if (!array)
        return E_OUTOFMEMORY;
    // The old array is freed in hold, so the source bytes must not lie inside this block.
    if (HRESULT hr = hold(array); FAILED(hr))
        return hr;
    if (!bytes.empty())
        std::memcpy(m_data, bytes.data(), bytes.size());
    return S_OK;
}

void BinaryBlock::clear()
{
    if (!m_array)
        return;
    // The lock must go first, because SafeArrayDestroy refuses a locked array.
    SafeArrayUnaccessData(m_array);
    SafeArrayDestroy(m_array);
    m_array = nullptr;
    m_data = nullptr;
}

HRESULT BinaryBlock::hold(SAFEARRAY* array)
{
    void* data = nullptr;
    // Takes ownership even on failure: the new array is destroyed, and the block held so far stays
    // as it was.
    if (HRESULT hr = SafeArrayAccessData(array, &data); FAILED(hr)) {
        SafeArrayDestroy(array);
        return hr;
    }
    clear();
    m_array = array;
    m_data = static_cast<BYTE*>(data);
    return S_OK;
}

} // namespace trace_store

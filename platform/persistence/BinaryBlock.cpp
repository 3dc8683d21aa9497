/*
 * Fills a byte block from a VARIANT's array or from plain bytes.
 */
#include "platform/persistence/BinaryBlock.h"

#include <cstring>
#include <utility>

namespace persistence {

HRESULT BinaryBlock::takeFrom(VARIANT& value)
{
    SAFEARRAY* array = nullptr;
    if (value.vt == (VT_ARRAY | VT_UI1)) {
        // Ownership moves here, so the VARIANT is reset without freeing. It stays empty even if
        // the array is refused below.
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
    // A null array is valid and empties the block.
    if (!array) {
        clear();
        return S_OK;
    }
    if (!accepts(array)) {
        // The array is owned here in both cases, moved or copied, so a refused one must be
        // destroyed.
        SafeArrayDestroy(array);
        return E_INVALIDARG;
    }
    return hold(array);
}

HRESULT BinaryBlock::assign(std::span<const BYTE> bytes)
{
    if (HRESULT hr = renew(static_cast<ULONG>(bytes.size())); FAILED(hr))
        return hr;
    // An empty span may have a null pointer, which memcpy does not allow even for zero bytes.
    if (!bytes.empty())
        std::memcpy(values().data(), bytes.data(), bytes.size());
    return S_OK;
}

} // namespace persistence

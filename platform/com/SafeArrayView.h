#pragma once
// A read-only typed view of a one-dimensional SAFEARRAY's elements, in place.

#include "platform/com/ComError.h"
#include "platform/com/VariantValue.h"

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

// The element type a C++ type stands for in an array.
template <class T>
constexpr VARTYPE safeArrayVartype()
{
    if constexpr (std::is_same_v<T, std::int8_t>)
        return VT_I1;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return VT_UI1;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return VT_I2;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return VT_UI2;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return VT_I4;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return VT_UI4;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return VT_I8;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return VT_UI8;
    else if constexpr (std::is_same_v<T, float>)
        return VT_R4;
    else if constexpr (std::is_same_v<T, double>)
        return VT_R8;
    else if constexpr (std::is_same_v<T, Bstr>)
        return VT_BSTR;
    else if constexpr (std::is_same_v<T, Variant>)
        return VT_VARIANT;
    else
        static_assert(sizeof(T) == 0, "no SAFEARRAY element type for this C++ type");
}

// Whether an array that records no element type passes by its element size alone, as the
// arrays some script and custom callers build by hand do.
enum class UntypedArrays { Refused, ByElementSize };

// S_OK for a one-dimensional array of `vt` (or, when allowed, an untyped one of `size`-byte
// elements); E_POINTER without an array, DISP_E_TYPEMISMATCH for other elements,
// DISP_E_BADINDEX for any other number of dimensions.
HRESULT checkVector(SAFEARRAY* array, VARTYPE vt, UINT size, UntypedArrays untyped);

// Holds the array's data lock while it lives; the array must outlive it.
template <class T>
class SafeArrayView {
    static_assert(std::is_arithmetic_v<T>, "only plain elements can be read in place");

public:
    explicit SafeArrayView(SAFEARRAY* array, UntypedArrays untyped = UntypedArrays::Refused)
        : m_status(checkVector(array, safeArrayVartype<T>(), sizeof(T), untyped))
    {
        void* data = nullptr;
        if (SUCCEEDED(m_status))
            m_status = SafeArrayAccessData(array, &data);
        if (FAILED(m_status))
            return;
        m_locked = array;
        m_values = std::span<const T>(static_cast<const T*>(data), array->rgsabound[0].cElements);
    }
    SafeArrayView(SafeArrayView&& other) noexcept
        : m_locked(std::exchange(other.m_locked, nullptr)), m_values(std::exchange(other.m_values, {})),
          m_status(other.m_status)
    {
    }
    SafeArrayView& operator=(SafeArrayView&&) = delete;
    ~SafeArrayView()
    {
        if (m_locked)
            SafeArrayUnaccessData(m_locked);
    }

    HRESULT status() const { return m_status; }
    explicit operator bool() const { return SUCCEEDED(m_status); }
    // Raises the status when the array was not one of T.
    std::span<const T> values() const
    {
        throwIfFailed(m_status);
        return m_values;
    }
    LONG lowerBound() const { return m_locked ? m_locked->rgsabound[0].lLbound : 0; }

private:
    SAFEARRAY* m_locked = nullptr;
    std::span<const T> m_values;
    HRESULT m_status = E_POINTER;
};

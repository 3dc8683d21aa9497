#pragma once
// Owner of a SAFEARRAY, with typed access to one-dimensional arrays.

#include "platform/com/VariantValue.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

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

class SafeArrayValue {
public:
    // Holds the array's data lock for as long as it lives.
    class Access {
    public:
        explicit Access(SAFEARRAY* array);
        ~Access();
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;

        explicit operator bool() const { return m_data != nullptr; }
        void* data() const { return m_data; }

    private:
        SAFEARRAY* m_array = nullptr;
        void* m_data = nullptr;
    };

    SafeArrayValue() = default;
    // Takes the array over.
    explicit SafeArrayValue(SAFEARRAY* array) : m_array(array) { }
    SafeArrayValue(const SafeArrayValue& other);
    SafeArrayValue(SafeArrayValue&& other) noexcept;
    SafeArrayValue& operator=(SafeArrayValue other) noexcept;
    ~SafeArrayValue();

    static SafeArrayValue createVector(VARTYPE vt, ULONG count, LONG lowerBound = 0);
    // Plain elements left unset: the caller writes every one.
    static SafeArrayValue createVectorForOverwrite(VARTYPE vt, ULONG count, LONG lowerBound = 0);
    template <class T>
    static SafeArrayValue fromSpan(std::span<const T> values, LONG lowerBound = 0);

    SAFEARRAY* get() const { return m_array; }
    SAFEARRAY* detach();
    // Destroys what is held and hands out the slot for an out-parameter.
    SAFEARRAY** put();
    explicit operator bool() const { return m_array != nullptr; }

    // VT_EMPTY when there is no array or it carries no element type.
    VARTYPE vartype() const;
    // The element count and lower bound of a one-dimensional array; 0 otherwise.
    ULONG size() const;
    LONG lowerBound() const;
    Access access() const { return Access(m_array); }

    // The elements of a one-dimensional array of T's element type; nothing for any other array.
    template <class T>
    std::optional<std::vector<T>> toVector() const;

private:
    bool isVectorOf(VARTYPE vt) const;
    // Element i counted from the lower bound; BSTR and VARIANT elements are copied.
    HRESULT putAt(ULONG i, const void* value);
    HRESULT getAt(ULONG i, void* value) const;

    SAFEARRAY* m_array = nullptr;
};

template <class T>
SafeArrayValue SafeArrayValue::fromSpan(std::span<const T> values, LONG lowerBound)
{
    const auto count = static_cast<ULONG>(values.size());
    if constexpr (std::is_arithmetic_v<T>) {
        auto result = createVectorForOverwrite(safeArrayVartype<T>(), count, lowerBound);
        Access data = result.access();
        if (!data)
            return SafeArrayValue();
        if (!values.empty())
            std::memcpy(data.data(), values.data(), values.size_bytes());
        return result;
    } else {
        auto result = createVector(safeArrayVartype<T>(), count, lowerBound);
        for (ULONG i = 0; result && i < count; ++i) {
            if (FAILED(result.putAt(i, values[i].get())))
                return SafeArrayValue();
        }
        return result;
    }
}

template <class T>
std::optional<std::vector<T>> SafeArrayValue::toVector() const
{
    if (!isVectorOf(safeArrayVartype<T>()))
        return std::nullopt;
    if constexpr (std::is_arithmetic_v<T>) {
        Access data = access();
        if (!data)
            return std::nullopt;
        // Copied from the range: no zeroing of what is written at once.
        const auto* first = static_cast<const T*>(data.data());
        return std::vector<T>(first, first + size());
    } else {
        std::vector<T> values(size());
        for (ULONG i = 0; i < values.size(); ++i) {
            if (FAILED(getAt(i, values[i].put())))
                return std::nullopt;
        }
        return values;
    }
}

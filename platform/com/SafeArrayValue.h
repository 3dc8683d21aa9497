#pragma once
// Owner of a SAFEARRAY, with typed access to one-dimensional arrays.

#include "platform/com/SafeArrayView.h"
#include "platform/com/VariantValue.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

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
    // The elements in place, read-only and locked while the view lives.
    template <class T>
    SafeArrayView<T> view(UntypedArrays untyped = UntypedArrays::Refused) const
    {
        return SafeArrayView<T>(m_array, untyped);
    }

    // The elements of a one-dimensional array of T's element type; nothing for any other array.
    template <class T>
    std::optional<std::vector<T>> toVector() const;

private:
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
    if constexpr (std::is_arithmetic_v<T>) {
        const auto elements = view<T>();
        if (!elements)
            return std::nullopt;
        // Copied from the range: no zeroing of what is written at once.
        return std::vector<T>(elements.values().begin(), elements.values().end());
    } else {
        if (FAILED(checkVector(m_array, safeArrayVartype<T>(), sizeof(T), UntypedArrays::Refused)))
            return std::nullopt;
        std::vector<T> values(size());
        for (ULONG i = 0; i < values.size(); ++i) {
            if (FAILED(getAt(i, values[i].put())))
                return std::nullopt;
        }
        return values;
    }
}

#pragma once
// A one-dimensional SAFEARRAY of T owned by its holder, or none. While held, the array stays
// locked for data access, so its elements can be read and written in place.

#include "platform/com/Variant.h"

#include <span>

namespace persistence {

template <class T, VARTYPE kType>
class LockedArray {
public:
    LockedArray() = default;
    LockedArray(LockedArray&& other) noexcept;
    LockedArray& operator=(LockedArray&& other) noexcept;
    LockedArray(const LockedArray&) = delete;
    LockedArray& operator=(const LockedArray&) = delete;
    ~LockedArray();

    ULONG count() const { return m_array ? m_array->rgsabound[0].cElements : 0; }
    std::span<const T> values() const { return m_data ? std::span<const T>(m_data, count()) : std::span<const T>(); }
    std::span<T> values() { return m_data ? std::span<T>(m_data, count()) : std::span<T>(); }

    // Null clears; an array of the held length is copied into the held one (which keeps its
    // bounds); any other becomes a copy with the caller's bounds.
    HRESULT put(SAFEARRAY* array);
    // A copy with the same bounds; null when none is held.
    HRESULT copy(SAFEARRAY** out) const;
    // A new content of `count` elements, left to the caller to fill: an existing array keeps its
    // lower bound, a new one starts at 0.
    HRESULT renew(ULONG count);
    void clear();

    // kType, or an untyped array of elements of T's size.
    static bool accepts(SAFEARRAY* array);

protected:
    // Takes over an array the caller owns, destroying it when it cannot be held.
    HRESULT hold(SAFEARRAY* array);

private:
    SAFEARRAY* m_array = nullptr;
    T* m_data = nullptr;
};

extern template class LockedArray<BYTE, VT_UI1>;
extern template class LockedArray<USHORT, VT_UI2>;

} // namespace persistence

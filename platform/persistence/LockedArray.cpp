/*
 * Owns at most one SAFEARRAY and keeps it locked from the moment it is taken until it is released.
 * The array and its data pointer are set and reset together, so either both are in use or neither
 * is. New content of another length goes through hold, which locks the newcomer before it lets go
 * of the old array.
 */
#include "platform/persistence/LockedArray.h"

#include "platform/com/SafeArrayView.h"

#include <cstring>
#include <utility>

namespace persistence {

template <class T, VARTYPE kType>
LockedArray<T, kType>::LockedArray(LockedArray&& other) noexcept
    : m_array(std::exchange(other.m_array, nullptr)), m_data(std::exchange(other.m_data, nullptr))
{
}

template <class T, VARTYPE kType>
LockedArray<T, kType>& LockedArray<T, kType>::operator=(LockedArray&& other) noexcept
{
    if (this != &other) {
        clear();
        m_array = std::exchange(other.m_array, nullptr);
        m_data = std::exchange(other.m_data, nullptr);
    }
    return *this;
}

template <class T, VARTYPE kType>
LockedArray<T, kType>::~LockedArray()
{
    clear();
}

template <class T, VARTYPE kType>
bool LockedArray<T, kType>::accepts(SAFEARRAY* array)
{
    return SUCCEEDED(checkVector(array, kType, sizeof(T), UntypedArrays::ByElementSize));
}

template <class T, VARTYPE kType>
HRESULT LockedArray<T, kType>::put(SAFEARRAY* array)
{
    if (!array) {
        clear();
        return S_OK;
    }
    if (!accepts(array))
        return E_INVALIDARG;
    const ULONG elements = array->rgsabound[0].cElements;
    // Equal lengths reuse the held array, so its lock, data pointer and spans already handed out
    // stay valid. Any other length replaces the array and leaves earlier spans dangling.
    if (m_array && elements == count()) {
        void* source = nullptr;
        if (HRESULT hr = SafeArrayAccessData(array, &source); FAILED(hr))
            return hr;
        if (elements)
            std::memcpy(m_data, source, elements * sizeof(T));
        return SafeArrayUnaccessData(array);
    }
    SAFEARRAY* copied = nullptr;
    if (HRESULT hr = SafeArrayCopy(array, &copied); FAILED(hr))
        return hr;
    return hold(copied);
}

template <class T, VARTYPE kType>
HRESULT LockedArray<T, kType>::copy(SAFEARRAY** out) const
{
    *out = nullptr;
    if (!m_array)
        return S_OK;
    return SafeArrayCopy(m_array, out);
}

template <class T, VARTYPE kType>
HRESULT LockedArray<T, kType>::renew(ULONG elements)
{
    // With a held array of bounds 1 to 3, renew(5) gives bounds 1 to 5.
    const LONG lowerBound = m_array ? m_array->rgsabound[0].lLbound : 0;
    SAFEARRAY* array = SafeArrayCreateVector(kType, lowerBound, elements);
    if (!array)
        return E_OUTOFMEMORY;
    return hold(array);
}

template <class T, VARTYPE kType>
void LockedArray<T, kType>::clear()
{
    if (!m_array)
        return;
    // The lock has to go first: SafeArrayDestroy refuses a locked array with DISP_E_ARRAYISLOCKED.
    SafeArrayUnaccessData(m_array);
    SafeArrayDestroy(m_array);
    m_array = nullptr;
    m_data = nullptr;
}

template <class T, VARTYPE kType>
HRESULT LockedArray<T, kType>::hold(SAFEARRAY* array)
{
    void* data = nullptr;
    if (HRESULT hr = SafeArrayAccessData(array, &data); FAILED(hr)) {
        SafeArrayDestroy(array);
        return hr;
    }
    // Reached only once the new array is locked, so a failure above leaves the previous content
    // untouched.
    clear();
    m_array = array;
    m_data = static_cast<T*>(data);
    return S_OK;
}

// The member bodies live in this file, so another element type needs its instantiation here and
// its extern declaration in the header to link.
template class LockedArray<BYTE, VT_UI1>;
template class LockedArray<USHORT, VT_UI2>;

} // namespace persistence

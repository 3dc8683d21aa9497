#pragma once
// A one-dimensional SAFEARRAY of 16-bit samples (VT_UI2) or 32-bit floats (VT_R4) held with its
// data locked while it is filled or read. An array without a VARTYPE is accepted when its
// elements have the member's size.

#include "platform/com/Variant.h"

#include <cstddef>

namespace module_orcad {

template <class T>
class CSafeVector {
public:
    CSafeVector() = default;
    ~CSafeVector() { Destroy(); }
    CSafeVector(const CSafeVector&) = delete;
    CSafeVector& operator=(const CSafeVector&) = delete;

    // Takes the array (or a copy of it); E_INVALIDARG for an array of another type.
    void Attach(SAFEARRAY* array, bool copy, bool owns);
    void Create(ULONG count);
    void Resize(ULONG count);
    void Assign(const T* values, ULONG count);
    ULONG GetCount() const;
    T* Data() const { return m_data; }
    SAFEARRAY* Array() const { return m_array; }
    // Hands the array over, unlocked; the vector forgets it.
    SAFEARRAY* Detach();

private:
    static VARTYPE Type();
    void Lock();
    void Unlock();
    void Destroy();

    SAFEARRAY* m_array = nullptr;
    T* m_data = nullptr;
    bool m_owns = true;
};

extern template class CSafeVector<unsigned short>;
extern template class CSafeVector<float>;

} // namespace module_orcad

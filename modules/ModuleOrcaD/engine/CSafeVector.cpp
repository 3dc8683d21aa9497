#include "modules/ModuleOrcaD/engine/CSafeVector.h"

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

#include <algorithm>

namespace module_orcad {

template <class T>
VARTYPE CSafeVector<T>::Type()
{
    return sizeof(T) == 2 ? VT_UI2 : VT_R4;
}

template <class T>
void CSafeVector<T>::Lock()
{
    if (m_data || !m_array)
        return;
    void* data = nullptr;
    throwIfFailed(SafeArrayAccessData(m_array, &data));
    m_data = static_cast<T*>(data);
}

template <class T>
void CSafeVector<T>::Unlock()
{
    if (!m_data)
        return;
    m_data = nullptr;
    throwIfFailed(SafeArrayUnaccessData(m_array));
}

template <class T>
void CSafeVector<T>::Destroy()
{
    if (!m_array)
        return;
    if (m_data) {
        m_data = nullptr;
        SafeArrayUnaccessData(m_array);
    }
    if (m_owns)
        SafeArrayDestroy(m_array);
    m_array = nullptr;
}

template <class T>
void CSafeVector<T>::Attach(SAFEARRAY* array, bool copy, bool owns)
{
    Destroy();
    m_owns = owns;
    if (!array)
        return;
    VARTYPE type = VT_EMPTY;
    const bool typed = SUCCEEDED(SafeArrayGetVartype(array, &type)) && type != VT_EMPTY;
    if (typed ? type != Type() : SafeArrayGetElemsize(array) != sizeof(T))
        ThrowError(E_INVALIDARG);
    if (copy) {
        SAFEARRAY* duplicate = nullptr;
        throwIfFailed(SafeArrayCopy(array, &duplicate));
        array = duplicate;
    }
    m_array = array;
    Lock();
}

template <class T>
void CSafeVector<T>::Create(ULONG count)
{
    Destroy();
    m_array = SafeArrayCreateVector(Type(), 0, count);
    if (!m_array)
        ThrowError(E_OUTOFMEMORY);
    m_owns = true;
    Lock();
}

template <class T>
void CSafeVector<T>::Resize(ULONG count)
{
    if (!m_array)
        return Create(count);
    Unlock();
    LONG lower = 0;
    throwIfFailed(SafeArrayGetLBound(m_array, 1, &lower));
    SAFEARRAYBOUND bound{count, lower};
    throwIfFailed(SafeArrayRedim(m_array, &bound));
    Lock();
}

template <class T>
void CSafeVector<T>::Assign(const T* values, ULONG count)
{
    if (!m_array)
        Create(count);
    else if (GetCount() != count)
        Resize(count);
    if (count == 0)
        return;
    Lock();
    std::copy(values, values + count, m_data);
}

template <class T>
ULONG CSafeVector<T>::GetCount() const
{
    if (!m_array)
        return 0;
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(m_array, 1, &lower);
    SafeArrayGetUBound(m_array, 1, &upper);
    return static_cast<ULONG>(upper - lower + 1);
}

template <class T>
SAFEARRAY* CSafeVector<T>::Detach()
{
    Unlock();
    SAFEARRAY* array = m_array;
    m_array = nullptr;
    return array;
}

template class CSafeVector<unsigned short>;
template class CSafeVector<float>;

} // namespace module_orcad

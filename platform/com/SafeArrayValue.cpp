/*
 * Owns one SAFEARRAY and reaches its elements through the SafeArray API. Copying duplicates the
 * array, while moving, assigning and detaching only pass the pointer on, so one owner is left to
 * destroy it. Callers count elements from zero, and the lower bound is added here.
 */
#include "platform/com/SafeArrayValue.h"

#include <utility>

SafeArrayValue::Access::Access(SAFEARRAY* array)
{
    // m_array is set only once the lock is held, so the destructor unlocks nothing that was not
    // locked.
    if (array && SUCCEEDED(SafeArrayAccessData(array, &m_data)))
        m_array = array;
}

SafeArrayValue::Access::~Access()
{
    if (m_array)
        SafeArrayUnaccessData(m_array);
}

SafeArrayValue::SafeArrayValue(const SafeArrayValue& other)
{
    SafeArrayCopy(other.m_array, &m_array);
}

SafeArrayValue::SafeArrayValue(SafeArrayValue&& other) noexcept : m_array(std::exchange(other.m_array, nullptr))
{
}

// The copy or move is made into the parameter before the swap; the array held until now is
// destroyed with `other`.
SafeArrayValue& SafeArrayValue::operator=(SafeArrayValue other) noexcept
{
    std::swap(m_array, other.m_array);
    return *this;
}

SafeArrayValue::~SafeArrayValue()
{
    SafeArrayDestroy(m_array);
}

SafeArrayValue SafeArrayValue::createVector(VARTYPE vt, ULONG count, LONG lowerBound)
{
    return SafeArrayValue(SafeArrayCreateVector(vt, lowerBound, count));
}

SafeArrayValue SafeArrayValue::createVectorForOverwrite(VARTYPE vt, ULONG count, LONG lowerBound)
{
    return SafeArrayValue(SafeArrayCreateVectorForOverwrite(vt, lowerBound, count));
}

SAFEARRAY* SafeArrayValue::detach()
{
    return std::exchange(m_array, nullptr);
}

SAFEARRAY** SafeArrayValue::put()
{
    // The member is null before the old array is destroyed, so the caller receives an empty slot.
    SafeArrayDestroy(std::exchange(m_array, nullptr));
    return &m_array;
}

VARTYPE SafeArrayValue::vartype() const
{
    VARTYPE vt = VT_EMPTY;
    if (m_array && FAILED(SafeArrayGetVartype(m_array, &vt)))
        return VT_EMPTY;
    return vt;
}

ULONG SafeArrayValue::size() const
{
    return SafeArrayGetDim(m_array) == 1 ? m_array->rgsabound[0].cElements : 0;
}

LONG SafeArrayValue::lowerBound() const
{
    return SafeArrayGetDim(m_array) == 1 ? m_array->rgsabound[0].lLbound : 0;
}

HRESULT SafeArrayValue::putAt(ULONG i, const void* value)
{
    // Added in 64 bits, since ULONG plus LONG would be unsigned: with lower bound -2, element 3
    // has index 1.
    const LONG index = static_cast<LONG>(lowerBound() + static_cast<long long>(i));
    return SafeArrayPutElement(m_array, &index, value);
}

HRESULT SafeArrayValue::getAt(ULONG i, void* value) const
{
    const LONG index = static_cast<LONG>(lowerBound() + static_cast<long long>(i));
    return SafeArrayGetElement(m_array, &index, value);
}

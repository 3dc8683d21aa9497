/*
 * Builds one-dimensional SAFEARRAYs and keeps their data locked for direct element writes from
 * creation until detach() or destroy(). A non-null m_data stands for one held lock, so repeated
 * accessData() or unaccessData() calls leave the lock count balanced. Ownership moves to the
 * caller in detach(); otherwise destroy() frees the array.
 */
#include "instrument/InstrumentOrca/SafeArrayAccessor.h"

#include "platform/com/ComError.h"

namespace instrument_orca {

void CSafeArrayAccessor::createVector(ULONG count, LONG lowerBound)
{
    destroy();
    m_array = SafeArrayCreateVector(VT_VARIANT, lowerBound, count);
    if (!m_array)
        throw ComError(E_OUTOFMEMORY);
    m_owned = true;
    accessData();
}

void CSafeArrayAccessor::createBstrArray(ULONG count, LONG lowerBound)
{
    destroy();
    m_array = SafeArrayCreateVector(VT_BSTR, lowerBound, count);
    if (!m_array)
        throw ComError(E_OUTOFMEMORY);
    m_owned = true;
    accessData();
}

void CSafeArrayAccessor::resize(ULONG count)
{
    if (!m_array) {
        createVector(count, 0);
        return;
    }
    // SafeArrayRedim refuses a locked array, and the data may move, so the lock is dropped here
    // and the pointer fetched anew afterwards.
    unaccessData();
    LONG lower = 0;
    throwIfFailed(SafeArrayGetLBound(m_array, 1, &lower));
    SAFEARRAYBOUND bound{count, lower};
    throwIfFailed(SafeArrayRedim(m_array, &bound));
    accessData();
}

void CSafeArrayAccessor::accessData()
{
    if (m_data)
        return;
    throwIfFailed(SafeArrayAccessData(m_array, &m_data));
}

void CSafeArrayAccessor::unaccessData()
{
    if (!m_data)
        return;
    // Cleared before the call, so a throw cannot lead destroy() to unlock a second time.
    m_data = nullptr;
    throwIfFailed(SafeArrayUnaccessData(m_array));
}

void CSafeArrayAccessor::putElement(ULONG index, const VARIANT& value)
{
    accessData();
    VARIANT* element = static_cast<VARIANT*>(m_data) + index;
    throwIfFailed(VariantClear(element));
    throwIfFailed(VariantCopy(element, &value));
}

void CSafeArrayAccessor::putString(ULONG index, BSTR value)
{
    accessData();
    BSTR* element = static_cast<BSTR*>(m_data) + index;
    // The slot is nulled right after the free, so a failed allocation leaves no dangling string
    // behind.
    SysFreeString(*element);
    *element = nullptr;
    if (!value)
        return;
    *element = SysAllocStringLen(value, SysStringLen(value));
    if (!*element)
        throw ComError(E_OUTOFMEMORY);
}

SAFEARRAY* CSafeArrayAccessor::detach()
{
    // This may throw, so it runs while the holder still owns the array.
    unaccessData();
    m_owned = false;
    return std::exchange(m_array, nullptr);
}

void CSafeArrayAccessor::destroy()
{
    if (!m_array)
        return;
    if (m_data) {
        SafeArrayUnaccessData(m_array);
        m_data = nullptr;
    }
    if (m_owned)
        SafeArrayDestroy(m_array);
    m_array = nullptr;
    m_owned = false;
}

} // namespace instrument_orca

/*
 * Enumerates a fixed list of VARIANTs for COM callers. createEnumVariant fills a Snapshot before
 * any enumerator sees it, and from then on it is reached only as const, so the object lock has
 * just the position to guard. That position never passes the number of values, which the
 * subtractions in Next and Skip rely on.
 */
#include "platform/com/EnumVariant.h"

#include <algorithm>

EnumVariant::Snapshot::~Snapshot()
{
    for (VARIANT& value : m_values)
        VariantClear(&value);
}

HRESULT EnumVariant::Snapshot::assign(std::span<const VARIANT> values)
{
    // Reserving first means push_back need not allocate, so it cannot throw while copy has no
    // owner.
    m_values.reserve(values.size());
    for (const VARIANT& value : values) {
        VARIANT copy;
        VariantInit(&copy);
        // Copies made before a failure stay in m_values for the destructor to clear.
        if (HRESULT hr = VariantCopy(&copy, &value); FAILED(hr))
            return hr;
        m_values.push_back(copy);
    }
    return S_OK;
}

EnumVariant::EnumVariant(std::shared_ptr<const Snapshot> snapshot, size_t position)
    : m_snapshot(std::move(snapshot)), m_position(position)
{
}

HRESULT EnumVariant::Next(ULONG count, VARIANT* items, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    // A null array, or several items with nowhere to say how many came, is a bad pointer.
    if (!items || (!fetched && count != 1))
        return E_POINTER;
    ObjectLock::Guard guard(objectLock());
    const auto& values = m_snapshot->values();
    // With 5 values, position 3 and a count of 4, two items are delivered, the position becomes 5
    // and the answer is S_FALSE.
    const ULONG available = static_cast<ULONG>(std::min<size_t>(count, values.size() - m_position));
    for (ULONG i = 0; i < available; ++i) {
        // The caller's array is taken as raw memory: earlier contents are overwritten, not
        // released.
        VariantInit(&items[i]);
        if (HRESULT hr = VariantCopy(&items[i], &values[m_position + i]); FAILED(hr)) {
            // A failed call leaves no items behind, and the position has not moved, so it can be
            // repeated.
            for (ULONG done = 0; done < i; ++done)
                VariantClear(&items[done]);
            return hr;
        }
    }
    m_position += available;
    if (fetched)
        *fetched = available;
    return available == count ? S_OK : S_FALSE;
}

HRESULT EnumVariant::Skip(ULONG count)
{
    ObjectLock::Guard guard(objectLock());
    const size_t left = m_snapshot->values().size() - m_position;
    // Skipping too far stops at the end.
    m_position += std::min<size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
}

HRESULT EnumVariant::Reset()
{
    ObjectLock::Guard guard(objectLock());
    m_position = 0;
    return S_OK;
}

HRESULT EnumVariant::Clone(IEnumVARIANT** clone)
{
    if (!clone)
        return E_POINTER;
    *clone = nullptr;
    ObjectLock::Guard guard(objectLock());
    // An allocation failure must reach a COM caller as an HRESULT, not as an exception.
    try {
        *clone = ComObject<EnumVariant>::make(m_snapshot, m_position).detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT createEnumVariant(std::span<const VARIANT> values, IEnumVARIANT** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    try {
        auto snapshot = std::make_shared<EnumVariant::Snapshot>();
        // On failure the half-filled snapshot is destroyed here and the caller's pointer stays
        // null.
        if (HRESULT hr = snapshot->assign(values); FAILED(hr))
            return hr;
        *enumerator = ComObject<EnumVariant>::make(std::move(snapshot), size_t{0}).detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

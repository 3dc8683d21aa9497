/*
 * Moves samples between SAFEARRAYs and an optional vector, copying in both directions so that no
 * caller's array is kept or shared. The lower bound is remembered beside the values and given back
 * by copy.
 */
#include "model/TraceStore/FloatArray.h"

#include "platform/com/SafeArrayView.h"

#include <cstring>

namespace trace_store {

// The span looks into the held vector, so a later put, assign or clear can leave it dangling.
std::span<const float> FloatArray::values() const
{
    if (!m_values)
        return {};
    return *m_values;
}

HRESULT FloatArray::put(SAFEARRAY* array)
{
    if (!array) {
        clear();
        return S_OK;
    }
    // The check comes before any change, so a refused array leaves the held values and bound as
    // they were.
    const SafeArrayView<float> view(array, UntypedArrays::ByElementSize);
    if (!view)
        return E_INVALIDARG;
    std::vector<float> values(view.values().begin(), view.values().end());
    // With 100 values held from bound 1, a put of 100 values from bound 0 keeps 1, and a put of 50
    // takes 0.
    const bool sameLength = m_values && m_values->size() == values.size();
    if (!sameLength)
        m_lowerBound = array->rgsabound[0].lLbound;
    m_values = std::move(values);
    return S_OK;
}

HRESULT FloatArray::copy(SAFEARRAY** out) const
{
    *out = nullptr;
    if (!m_values)
        return S_OK;
    SAFEARRAY* array = SafeArrayCreateVector(VT_R4, m_lowerBound, static_cast<ULONG>(m_values->size()));
    if (!array)
        return E_OUTOFMEMORY;
    if (!m_values->empty()) {
        void* data = nullptr;
        if (HRESULT hr = SafeArrayAccessData(array, &data); FAILED(hr)) {
            // The array has not reached the caller yet, so it must be freed here.
            SafeArrayDestroy(array);
            return hr;
        }
        std::memcpy(data, m_values->data(), m_values->size() * sizeof(float));
        SafeArrayUnaccessData(array);
    }
    *out = array;
    return S_OK;
}

void FloatArray::assign(std::vector<float> values)
{
    if (!m_values)
        m_lowerBound = 0;
    m_values = std::move(values);
}

} // namespace trace_store

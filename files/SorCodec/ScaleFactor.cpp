/*
 * Converts samples between safe arrays and the stored vector, and derives the point count from
 * that vector.
 */
#include "files/SorCodec/ScaleFactor.h"

#include "files/SorCodec/SorArrays.h"

HRESULT CScaleFactor::get_TotalDataPointsUsingScaleFactorX(LONG* pVal)
{
    return frame([&] {
        requirePointer(pVal);
        *pVal = m_samples ? static_cast<LONG>(m_samples->size()) : 0;
    });
}

HRESULT CScaleFactor::get_Samples(SAFEARRAY** pVal)
{
    return frame([&] {
        requirePointer(pVal);
        *pVal = m_samples ? newArray(std::span<const std::uint16_t>(*m_samples)) : nullptr;
    });
}

HRESULT CScaleFactor::put_Samples(SAFEARRAY* newVal)
{
    return frame([&] {
        // Null is a valid argument here: it drops the samples, after which the count is 0 and
        // get_Samples gives null. An empty array instead stores an empty vector.
        if (!newVal) {
            m_samples.reset();
            return;
        }
        auto samples = arrayElements<std::uint16_t>(newVal);
        if (!samples)
            throwError(E_INVALIDARG);
        // Assigned only once the conversion has succeeded, so a refused array keeps the earlier
        // samples.
        m_samples = std::move(*samples);
    });
}

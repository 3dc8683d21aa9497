#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

#include <cstdint>
#include <optional>
#include <vector>

// One run of samples and the scale factor that applies to it.
class CScaleFactor : public SorObject<CScaleFactor, IScaleFactor> {
public:
    static constexpr CLSID kClsid = CLSID_ScaleFactor;

    HRESULT get_TotalDataPointsUsingScaleFactorX(LONG* pVal) override;
    HRESULT get_ScaleFactor(SHORT* pVal) override { return getValue(m_scaleFactor, pVal); }
    HRESULT put_ScaleFactor(SHORT newVal) override { return putValue(m_scaleFactor, newVal); }
    HRESULT get_Samples(SAFEARRAY** pVal) override;
    HRESULT put_Samples(SAFEARRAY* newVal) override;

private:
    SHORT m_scaleFactor = 0;
    std::optional<std::vector<std::uint16_t>> m_samples; // none until a put
};

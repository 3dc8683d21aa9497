#pragma once
// The patch the acquisition applies to the ADC pipeline: duration (s), filter bandwidth (Hz),
// trigger level (LSB of the base sum bits), the ADC maker, the ratio of glitch to signal
// amplitude and the trace's upper value at low noise (DUVE dB). No put checks its value.

#include "model/TraceStore/AdcPatchFields.h"
#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromAdcPatch : public CalibrationObject<CEepromAdcPatch>,
                        public DispatchImpl<IEepromAdcPatch2>,
                        public trace_store::AdcPatchFields {
public:
    static constexpr CLSID kClsid = CLSID_EepromAdcPatch;
    using Interfaces = ChainInterfaces<IEepromAdcPatch2, IEepromAdcPatch>;
    using ErrorInterfaces = InterfaceList<IEepromAdcPatch, IEepromAdcPatch2>;

    HRESULT get_AdcPipelinePatchDurationToApply(double* value) override
    {
        return getDouble(kIid, kAdcPipelinePatchDurationToApply, value);
    }
    HRESULT put_AdcPipelinePatchDurationToApply(double value) override
    {
        return putDouble(kAdcPipelinePatchDurationToApply, value);
    }
    HRESULT get_AdcPipelinePatchFilterBandwidth(double* value) override
    {
        return getDouble(kIid, kAdcPipelinePatchFilterBandwidth, value);
    }
    HRESULT put_AdcPipelinePatchFilterBandwidth(double value) override
    {
        return putDouble(kAdcPipelinePatchFilterBandwidth, value);
    }
    HRESULT get_AdcPipelinePatchTriggerLevel(LONG* value) override
    {
        return getInt32(kIid, kAdcPipelinePatchTriggerLevel, value);
    }
    HRESULT put_AdcPipelinePatchTriggerLevel(LONG value) override { return putInt32(kAdcPipelinePatchTriggerLevel, value); }
    HRESULT get_AdcModel(BSTR* value) override { return getString(kIid, kAdcModel, value); }
    HRESULT put_AdcModel(BSTR value) override { return putString(kIid, kAdcModel, value); }
    HRESULT get_RelativeGlitchAmplitude(double* value) override
    {
        return getDouble(kIid2, kRelativeGlitchAmplitude, value);
    }
    HRESULT put_RelativeGlitchAmplitude(double value) override { return putDouble(kRelativeGlitchAmplitude, value); }
    HRESULT get_HighSnrMaximumTraceDistortion(double* value) override
    {
        return getDouble(kIid2, kHighSnrMaximumTraceDistortion, value);
    }
    HRESULT put_HighSnrMaximumTraceDistortion(double value) override
    {
        return putDouble(kHighSnrMaximumTraceDistortion, value);
    }

private:
    static constexpr const IID& kIid = IID_IEepromAdcPatch;
    static constexpr const IID& kIid2 = IID_IEepromAdcPatch2;
};

} // namespace module_orcad

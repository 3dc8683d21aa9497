/*
 * Exposes the six patch parameters as COM properties over the slots of the table in
 * AdcPatchFields. Each accessor passes its field index to a typed helper and does no range check
 * or conversion itself, so name, kind, default and stream version of a value are settled in that
 * table. A new property therefore needs a table entry at the position of its enumerator as well as
 * a pair of accessors here.
 */
#pragma once
// The parameters of the patch the newer module family applies to the ADC pipeline while it
// acquires. The object keeps them unchecked.

#include "model/TraceStore/AdcPatchFields.h"
#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class AdcPatch : public DataObject<AdcPatch>, public DispatchImpl<IAdcPatch2>, public AdcPatchFields {
public:
    static constexpr CLSID kClsid = CLSID_AdcPatch;
    using Interfaces = DataInterfaces<Entry<IAdcPatch, IAdcPatch2>, IAdcPatch2, Entry<IDispatch, IAdcPatch2>>;
    using ErrorInterfaces = InterfaceList<IAdcPatch, IAdcPatch2>;

    // The unit is seconds, and the table default of 2e-8 is 20 ns. The getters of the first four
    // properties name IID_IAdcPatch, the interface these belong to, though the class implements
    // them through IAdcPatch2.
    HRESULT get_AdcPipelinePatchDurationToApply(double* value) override
    {
        return getDouble(IID_IAdcPatch, kAdcPipelinePatchDurationToApply, value);
    }
    HRESULT put_AdcPipelinePatchDurationToApply(double value) override
    {
        return putDouble(kAdcPipelinePatchDurationToApply, value);
    }
    // In hertz: the table default of 5000000.0 is 5 MHz.
    HRESULT get_AdcPipelinePatchFilterBandwidth(double* value) override
    {
        return getDouble(IID_IAdcPatch, kAdcPipelinePatchFilterBandwidth, value);
    }
    HRESULT put_AdcPipelinePatchFilterBandwidth(double value) override
    {
        return putDouble(kAdcPipelinePatchFilterBandwidth, value);
    }
    // A whole number of least significant bits of the base sum, hence the Int32 helpers; these
    // must agree with the kind given in the table.
    HRESULT get_AdcPipelinePatchTriggerLevel(LONG* value) override
    {
        return getInt32(IID_IAdcPatch, kAdcPipelinePatchTriggerLevel, value);
    }
    HRESULT put_AdcPipelinePatchTriggerLevel(LONG value) override { return putInt32(kAdcPipelinePatchTriggerLevel, value); }
    HRESULT get_AdcModel(BSTR* value) override { return getString(IID_IAdcPatch, kAdcModel, value); }
    // Unlike the numeric setters, the string setter also passes the interface's IID.
    HRESULT put_AdcModel(BSTR value) override { return putString(IID_IAdcPatch, kAdcModel, value); }
    // From here on the properties belong to IAdcPatch2. Their fields have firstVersion 2 in the
    // table, while the oldest stream version is 1.
    HRESULT get_RelativeGlitchAmplitude(double* value) override
    {
        return getDouble(IID_IAdcPatch2, kRelativeGlitchAmplitude, value);
    }
    HRESULT put_RelativeGlitchAmplitude(double value) override { return putDouble(kRelativeGlitchAmplitude, value); }
    HRESULT get_HighSnrMaximumTraceDistortion(double* value) override
    {
        return getDouble(IID_IAdcPatch2, kHighSnrMaximumTraceDistortion, value);
    }
    HRESULT put_HighSnrMaximumTraceDistortion(double value) override
    {
        return putDouble(kHighSnrMaximumTraceDistortion, value);
    }
};

} // namespace trace_store

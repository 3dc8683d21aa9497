#pragma once
// CSignalProcessing, the class behind coclass SignalProcessing: rebuilds, measures and filters
// traces a client already holds with the trace generator. It keeps nothing between calls. A stored
// trace is outside input: its records are checked before the generator indexes or divides by them.

#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "modules/ModuleOrcaD/engine/CTraceData.h"
#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/dispatch/DispatchImpl.h"

namespace module_orcad {

class CTraceGenerator;

// Refuses (E_INVALIDARG) a trace whose records the generator cannot read safely: a gain mode
// outside the three, a count of phases, added samples or averages below one, sum bits outside a
// 32-bit sum, a clock period or range that is not a finite positive span, sample arrays that do
// not cover the range, or an excluded offset zone outside the offset samples.
void ValidateStoredTrace(const CTraceData& traceData);

class CSignalProcessing : public ObjectRoot,
                          public DispatchImpl<_ISignalProcessing>,
                          public ISignalProcessing2,
                          public SupportsErrorInfo<_ISignalProcessing, ISignalProcessing, ISignalProcessing2>,
                          public ReportsErrors<CSignalProcessing> {
public:
    using Interfaces = InterfaceList<_ISignalProcessing, Entry<IDispatch, _ISignalProcessing>,
        Entry<ISignalProcessing, ISignalProcessing2>, ISignalProcessing2, ISupportErrorInfo>;

    static const ErrorSource& errorSource();
    static ServerModule& serverModule() { return module_orcad::serverModule(); }

    // ISignalProcessing, ISignalProcessing2
    HRESULT GenerateDuveTrace(ISinglePulseTrace* trace, VARIANT_BOOL skipFilter) override;
    HRESULT ComputeFilteredRmsNoise(ISinglePulseTrace* trace, EGainMode gainMode, double start, double end,
        double* normalizedRmsNoise, double* rawRmsNoise, double* normalizedZeroCorrected, double* rawZeroCorrected,
        double* rawZeroCorrectionOneAverage) override;
    HRESULT ComputeFiltered98PercentNoise(ISinglePulseTrace* trace, EGainMode gainMode, double start, double end,
        double* normalizedNoise, double* rawNoise) override;
    HRESULT ComputeDuveTraceInForcedGainMode(ISinglePulseTrace* trace, EGainMode gainMode,
        VARIANT_BOOL skipFilter) override;
    HRESULT LowPassFilter(SAFEARRAY* samples, double bandwidth, double samplingRate, SAFEARRAY** pVal) override;
    HRESULT ComputeDuveTraceForceHighStitch(ISinglePulseTrace* trace, VARIANT_BOOL skipFilter) override;
    HRESULT ComputeCloneDuveTrace(ISinglePulseTrace* referenceTrace, ISinglePulseTrace* resultingTrace) override;
    HRESULT NormalizeInjectionDuveTrace(ISinglePulseTrace* resultingTrace, double addToInjection) override;

    // _ISignalProcessing: traces as objects, samples as a variant.
    HRESULT GenerateDuveTrace(IDispatch* trace, VARIANT_BOOL skipFilter) override;
    HRESULT ComputeFilteredRmsNoise(IDispatch* trace, EGainMode gainMode, double start, double end,
        double* normalizedRmsNoise, double* rawRmsNoise, double* normalizedZeroCorrected, double* rawZeroCorrected,
        double* rawZeroCorrectionOneAverage) override;
    HRESULT ComputeFiltered98PercentNoise(IDispatch* trace, EGainMode gainMode, double start, double end,
        double* normalizedNoise, double* rawNoise) override;
    HRESULT ComputeDuveTraceInForcedGainMode(IDispatch* trace, EGainMode gainMode, VARIANT_BOOL skipFilter) override;
    HRESULT LowPassFilter(VARIANT samples, double bandwidth, double samplingRate, SAFEARRAY** pVal) override;
    HRESULT ComputeDuveTraceForceHighStitch(IDispatch* trace, VARIANT_BOOL skipFilter) override;
    HRESULT ComputeCloneDuveTrace(IDispatch* referenceTrace, IDispatch* resultingTrace) override;
    HRESULT NormalizeInjectionDuveTrace(IDispatch* resultingTrace, double addToInjection) override;

private:
    template <class Body>
    HRESULT frame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }
    // Reads the trace, checks it and readies the generator and the records for a rebuild.
    static void Prepare(ISinglePulseTrace* trace, CTraceData& traceData, CTraceGenerator& generator, bool skipFilter);
    template <class Compose>
    HRESULT Rebuild(REFIID iid, ISinglePulseTrace* trace, VARIANT_BOOL skipFilter, Compose&& compose);
};

} // namespace module_orcad

/*
 * Offers each operation in two forms, one with typed pointers for direct callers and one with
 * IDispatch or VARIANT arguments for automation. The second form only unpacks its arguments and
 * calls the first, so that behaviour and error codes are decided in one place.
 */
#pragma once
// Rebuilds a single-pulse trace from the gain-mode acquisitions it carries, measures the noise of
// one gain, and low-pass filters sample arrays. Keeps no state: every call builds its own record
// and generator, and a trace is written back only when its call succeeded.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

// With no data members there is nothing to set up between calls and no order among them. What one
// call leaves for the next is only what it wrote into the trace.
class CSignalProcessingObj
    : public SolverObject<CSignalProcessingObj>,
      public ISignalProcessing,
      public DispatchImpl<_ISignalProcessing>,
      public SupportsErrorInfo<ISignalProcessing, _ISignalProcessing> {
public:
    static constexpr CLSID kClsid = CLSID_SignalProcessing;
    using Interfaces =
        InterfaceList<_ISignalProcessing, Entry<IDispatch, _ISignalProcessing>, ISignalProcessing, ISupportErrorInfo>;

    HRESULT GenerateDuveTrace(ISinglePulseTrace* trace, VARIANT_BOOL skipFilter) override;
    // The window from start to end is in metres from here on down to the generator call, where it
    // becomes time. The trace must carry fibre characteristics for that.
    HRESULT ComputeFilteredRmsNoise(ISinglePulseTrace* trace, EGainMode gainMode, double start, double end,
        double* normalizedRmsNoise, double* rawRmsNoise, double* normalizedZeroCorrected, double* rawZeroCorrected,
        double* rawZeroCorrectionOneAverage) override;
    HRESULT ComputeFiltered98PercentNoise(ISinglePulseTrace* trace, EGainMode gainMode, double start, double end,
        double* normalizedNoise, double* rawNoise) override;
    HRESULT ComputeDuveTraceInForcedGainMode(ISinglePulseTrace* trace, EGainMode gainMode, VARIANT_BOOL skipFilter) override;
    // Returns a new array that the caller has to destroy; the input array is left as it is.
    HRESULT LowPassFilter(SAFEARRAY* samples, double bandwidth, double samplingRate, SAFEARRAY** value) override;
    HRESULT ComputeDuveTraceForceHighStitch(ISinglePulseTrace* trace, VARIANT_BOOL skipFilter) override;
    // The reference may be null, the resulting trace may not: it is both the input that is
    // regenerated and the place where the result goes.
    HRESULT ComputeCloneDuveTrace(ISinglePulseTrace* reference, ISinglePulseTrace* resulting) override;
    HRESULT NormalizeInjectionDuveTrace(ISinglePulseTrace* resulting, double dB) override;
    HRESULT NormalizeInjectionAndStitchingGainsDuveTrace(ISinglePulseTrace* reference, ISinglePulseTrace* resulting,
        double dB) override;

    HRESULT GenerateDuveTrace(IDispatch* trace, VARIANT_BOOL skipFilter) override;
    HRESULT ComputeFilteredRmsNoise(IDispatch* trace, EGainMode gainMode, double start, double end,
        double* normalizedRmsNoise, double* rawRmsNoise, double* normalizedZeroCorrected, double* rawZeroCorrected,
        double* rawZeroCorrectionOneAverage) override;
    HRESULT ComputeFiltered98PercentNoise(IDispatch* trace, EGainMode gainMode, double start, double end,
        double* normalizedNoise, double* rawNoise) override;
    HRESULT ComputeDuveTraceInForcedGainMode(IDispatch* trace, EGainMode gainMode, VARIANT_BOOL skipFilter) override;
    // Takes a one-type array of floats, and gives back a VARIANT of the same array type.
    HRESULT LowPassFilter(VARIANT samples, double bandwidth, double samplingRate, VARIANT* value) override;
    HRESULT ComputeDuveTraceForceHighStitch(IDispatch* trace, VARIANT_BOOL skipFilter) override;
    HRESULT ComputeCloneDuveTrace(IDispatch* reference, IDispatch* resulting) override;
    HRESULT NormalizeInjectionDuveTrace(IDispatch* resulting, double dB) override;
    HRESULT NormalizeInjectionAndStitchingGainsDuveTrace(IDispatch* reference, IDispatch* resulting, double dB) override;
};

} // namespace event_solver

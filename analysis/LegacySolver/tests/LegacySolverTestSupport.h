#pragma once
// What the LegacySolver tests share: the data model and the server registered in the test
// registry, the analysis created as the trace analysis creates it, the thread's error object, a
// builder of single-pulse traces as the older modules leave them, and a trace whose members a
// test may replace.

#include "analysis/LegacySolver/LegacySolver.h"
#include "analysis/LegacySolver/engine/tests/SimulatedLegacyLinks.h"
#include "model/TraceStore/tests/PhysicalEvents.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace legacy_solver_test {

// The analysis class created from its version-independent ProgID, asking for IEventAnalysis.
ComPtr<IEventAnalysis> createAnalysis();
// Trace put, then Analyse: S_OK or the first failure.
HRESULT analyse(ITrace* trace);
using trace_store_testing::physicalEvents;

template <class I>
ComPtr<I> create(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidof<I>(), object.putVoid()), S_OK);
    return object;
}

using ErrorRecord = com_testing::ThreadError;
inline ErrorRecord takeError()
{
    return com_testing::takeThreadError();
}

// One acquisition record of the trace.
struct AcquisitionRecipe {
    EGainMode gainMode = LowGain;
    double noise = 39.810717;          // linear: 5·log10 of it is the noise floor, 8 dB
    double stitchGain = 1.0;           // the normalisation factor, with one average and no decimation
    double saturationLevel = 56.0;     // dB
    double fresnelCorrection = 0.0;    // dB
    double usedPortionStart = 0.0;     // s
    double deltaT = 10e-9;             // s
    double internalReflection = 0.0;
};

// A single-pulse trace as a module of the older family leaves it.
struct TraceRecipe {
    std::vector<std::uint16_t> samples; // 1/scaleFactor dB
    double scaleFactor = 1024.0;        // stored units per dB
    double samplingPeriod = 10e-9;      // s
    double pulse = 100e-9;              // s
    double range = 25000.0;             // m
    double wavelength = 1550e-9;        // m
    double injectionLevel = 40.0;       // dB
    LONG modelNumber = 100;
    double rbs = -80.0;                 // dB
    double ior = 1.4677;
    bool withModule = true;
    bool withFibre = true;
    std::vector<AcquisitionRecipe> acquisitions{AcquisitionRecipe{}};
};

void fillTrace(ISinglePulseTrace* trace, const TraceRecipe& recipe);
ComPtr<ISinglePulseTrace> makeTrace(const TraceRecipe& recipe);
// A 25 km fibre on 8000 samples at 10 ns: a 0.5 dB drop, a reflection and the fibre's end.
TraceRecipe fibreRecipe();
TraceRecipe simulatedRecipe(const simulation::SimulatedTrace& trace, const legacy_solver::testing::LegacyLinkCase& c);

// A single-pulse trace of the data model (aggregated) whose members a test replaces: it refuses
// ISinglePulseTrace, reports another sample count, hands out other raw samples, fails reading its
// sampling period or refuses a new event table; everything else is the real trace's.
class TraceDouble final : public ISinglePulseTrace, public IRawSamples {
public:
    static ComPtr<TraceDouble> make();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override;

    bool answersSinglePulse = true;
    std::optional<LONG> numberOfSamples;
    SAFEARRAY* (*rawSamples)() = nullptr; // a new array for the caller, when set
    bool failsSamplingPeriod = false;     // E_FAIL with the error object "No sampling period."
    HRESULT eventTableResult = S_OK;

#define LEGACY_TEST_FORWARD(name, Param) \
    HRESULT name(Param value) override { return real()->name(value); }
    LEGACY_TEST_FORWARD(get_EventTable, IEventCollection**)
    LEGACY_TEST_FORWARD(get_DisplayRange, double*)
    LEGACY_TEST_FORWARD(put_DisplayRange, double)
    LEGACY_TEST_FORWARD(get_InjectionLevel, double*)
    LEGACY_TEST_FORWARD(put_InjectionLevel, double)
    LEGACY_TEST_FORWARD(get_Comment, BSTR*)
    LEGACY_TEST_FORWARD(put_Comment, BSTR)
    LEGACY_TEST_FORWARD(get_JobInformation, IJobInformation**)
    LEGACY_TEST_FORWARD(put_JobInformation, IJobInformation*)
    LEGACY_TEST_FORWARD(get_Date, DATE*)
    LEGACY_TEST_FORWARD(put_Date, DATE)
    LEGACY_TEST_FORWARD(get_ModuleInformation, IModuleInformation**)
    LEGACY_TEST_FORWARD(put_ModuleInformation, IModuleInformation*)
    LEGACY_TEST_FORWARD(get_PhysicalFiberCharacteristics, IPhysicalFiberSectionCharacteristicsCollection**)
    LEGACY_TEST_FORWARD(put_PhysicalFiberCharacteristics, IPhysicalFiberSectionCharacteristicsCollection*)
    LEGACY_TEST_FORWARD(get_MonitoringInformation, IMonitoringInformation**)
    LEGACY_TEST_FORWARD(put_MonitoringInformation, IMonitoringInformation*)
    LEGACY_TEST_FORWARD(get_MonitoringThresholds, IMonitoringThresholds**)
    LEGACY_TEST_FORWARD(put_MonitoringThresholds, IMonitoringThresholds*)
    LEGACY_TEST_FORWARD(get_SoftwareContext, ISoftwareContext**)
    LEGACY_TEST_FORWARD(put_SoftwareContext, ISoftwareContext*)
    LEGACY_TEST_FORWARD(get_RmsNoise, double*)
    LEGACY_TEST_FORWARD(put_RmsNoise, double)
    LEGACY_TEST_FORWARD(get_SpansLoss, double*)
    LEGACY_TEST_FORWARD(put_SpansLoss, double)
    LEGACY_TEST_FORWARD(get_SpansLength, double*)
    LEGACY_TEST_FORWARD(put_SpansLength, double)
    LEGACY_TEST_FORWARD(get_TotalOrl, double*)
    LEGACY_TEST_FORWARD(put_TotalOrl, double)
    LEGACY_TEST_FORWARD(put_SamplingPeriod, double)
    LEGACY_TEST_FORWARD(get_Samples, SAFEARRAY**)
    LEGACY_TEST_FORWARD(put_Samples, SAFEARRAY*)
    LEGACY_TEST_FORWARD(get_AcquisitionDatas, IAcquisitionDataCollection**)
    LEGACY_TEST_FORWARD(put_AcquisitionDatas, IAcquisitionDataCollection*)
    LEGACY_TEST_FORWARD(get_ExpectedInjection, double*)
    LEGACY_TEST_FORWARD(put_ExpectedInjection, double)
    LEGACY_TEST_FORWARD(get_InjectionCorrection, double*)
    LEGACY_TEST_FORWARD(put_InjectionCorrection, double)
    LEGACY_TEST_FORWARD(get_CalibratedFrontEndConnectorLoss, double*)
    LEGACY_TEST_FORWARD(put_CalibratedFrontEndConnectorLoss, double)
    LEGACY_TEST_FORWARD(get_RangeStart, double*)
    LEGACY_TEST_FORWARD(put_RangeStart, double)
    LEGACY_TEST_FORWARD(get_RangeEnd, double*)
    LEGACY_TEST_FORWARD(put_RangeEnd, double)
    LEGACY_TEST_FORWARD(get_SaturationLevel, double*)
    LEGACY_TEST_FORWARD(put_SaturationLevel, double)
#undef LEGACY_TEST_FORWARD

    HRESULT put_EventTable(IEventCollection* value) override;
    HRESULT get_SamplingPeriod(double* value) override;
    HRESULT get_NumberOfSamples(LONG* value) override;
    HRESULT get_RawSamples(SAFEARRAY** value) override;
    HRESULT put_RawSamples(SAFEARRAY* value) override;

private:
    TraceDouble() = default;
    ~TraceDouble() = default;
    ComPtr<ISinglePulseTrace> real();

    std::atomic<ULONG> m_references{1};
    ComPtr<IUnknown> m_inner; // the real trace's own unknown
};

} // namespace legacy_solver_test

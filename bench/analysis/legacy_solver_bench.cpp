// Time to analyse a simulated trace of the 25 km span with the legacy analysis server, per trace
// length up to the 32000 samples it accepts: through the server's Analyse (reading the trace's
// data objects, the engine, writing the event table), and the engine alone.

#include "analysis/LegacySolver/LegacySolver.h"
#include "analysis/LegacySolver/engine/RunDetector.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/simulation/ShippedLinks.h"
#include "platform/simulation/Simulator.h"
#include "platform/testing/BuiltServers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr double kTraceLength = 30000.0;      // m: the span and some noise beyond its end
constexpr double kMetresPerSecond = 1.0214e8; // trace metres per second of sample time at ior 1.4677
constexpr double kPulse = 100e-9;             // s
constexpr int kModel = 100;

simulation::SimulatedTrace Span25km(int sampleCount)
{
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = kPulse;
    acquisition.samplingPeriod = kTraceLength / (sampleCount * kMetresPerSecond);
    acquisition.sampleCount = sampleCount;
    return simulation::simulate(simulation::shippedLink("span-25km"), acquisition);
}

// The servers registered in a registry folder of the run's own, as an installation registers them.
class Servers {
public:
    Servers()
    {
        registry::setRootFolder(m_folder.path());
        duve::testing::registerBuiltServers({"TraceStore", "LegacySolver"});
    }

private:
    TemporaryFolder m_folder {"legacy-solver-bench"};
};

template <class I>
ComPtr<I> Create(REFCLSID clsid)
{
    ComPtr<I> object;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidof<I>(), object.putVoid())))
        throw std::runtime_error("cannot create a data object");
    return object;
}

ComPtr<ISinglePulseTrace> TraceOf(const simulation::SimulatedTrace& simulated)
{
    const auto& acquisition = simulated.acquisition;
    auto trace = Create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    trace->put_SamplingPeriod(acquisition.samplingPeriod);
    trace->put_InjectionLevel(acquisition.injectionLevel);
    auto samples = SafeArrayValue::fromSpan<std::uint16_t>(simulated.samples);
    trace.as<IRawSamples>()->put_RawSamples(samples.get());
    auto settings = trace.as<IAcquisitionSettings>();
    settings->put_Pulse(kPulse);
    settings->put_Range(25000.0);
    settings->put_Wavelength(acquisition.wavelength);
    auto data = Create<IAcquisitionData>(CLSID_AcquisitionData);
    data->put_GainMode(LowGain);
    data->put_NormalizationExponent(0.0);
    data->put_BaseSumBits(0);
    data->put_NormalizationGainAppliedForStitch(1.0);
    data->put_HighBandwidthFilteredRawDataRmsNoise(std::pow(10.0, acquisition.rmsNoise / 5.0));
    data->put_SaturationLevelLinear(std::pow(10.0, acquisition.saturationLevel / 5.0));
    data->put_NumberOfPhases(1);
    data->put_BaseClockPeriod(acquisition.samplingPeriod);
    auto acquisitions = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    acquisitions->Add(data.get());
    trace->put_AcquisitionDatas(acquisitions.get());
    auto module = Create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    module->put_ModelNumber(kModel);
    trace->put_ModuleInformation(module.get());
    auto fibre = Create<IPhysicalFiberSectionCharacteristicsCollection>(CLSID_PhysicalFiberSectionCharacteristicsCollection);
    auto section = Create<IPhysicalFiberSectionCharacteristics>(CLSID_PhysicalFiberSectionCharacteristics);
    section->put_Rbs(simulated.truth.sections.front().backscatter);
    section->put_Ior(simulated.truth.sections.front().groupIndex);
    fibre->Add(section.get());
    trace->put_PhysicalFiberCharacteristics(fibre.get());
    return trace;
}

LONG EventCount(ITrace* trace)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    LONG count = 0;
    if (table)
        table->get_Count(&count);
    return count;
}

void AnalyseThroughTheServer(benchmark::State& state)
{
    static Servers servers;
    auto trace = TraceOf(Span25km(static_cast<int>(state.range(0))));
    CLSID clsid{};
    ComPtr<IEventAnalysis> analysis;
    if (FAILED(CLSIDFromProgID(u"Rera.LegacySolver.EventAnalysis", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IEventAnalysis, analysis.putVoid())) ||
        FAILED(analysis->put_Trace(trace.get()))) {
        state.SkipWithError("the legacy analysis server cannot be created");
        return;
    }
    for (auto _ : state) {
        if (analysis->Analyse() != S_OK) {
            state.SkipWithError("Analyse failed");
            return;
        }
    }
    state.counters["events"] = static_cast<double>(EventCount(trace.get()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AnalyseWithTheEngine(benchmark::State& state)
{
    const auto simulated = Span25km(static_cast<int>(state.range(0)));
    const auto& acquisition = simulated.acquisition;
    std::size_t faults = 0;
    for (auto _ : state) {
        legacy_solver::ft_TRACE_INPUT input;
        input.samples = simulated.samples.data();
        input.sampleCount = static_cast<std::uint16_t>(simulated.samples.size());
        input.pulseWidth = static_cast<float>(kPulse * 1e9);
        input.range = 25000.0f;
        input.wavelength = static_cast<float>(acquisition.wavelength * 1e9);
        input.injectionLevel = static_cast<float>(acquisition.injectionLevel);
        input.samplingPeriod = static_cast<float>(acquisition.samplingPeriod);
        input.backscatterCoefficient = static_cast<float>(simulated.truth.sections.front().backscatter);
        input.reflectanceReference = input.backscatterCoefficient;
        input.moduleModel = kModel;
        input.peakSaturationLevel = static_cast<float>(acquisition.saturationLevel);
        input.noiseFloor = static_cast<float>(acquisition.rmsNoise);
        legacy_solver::ft_CL_FAULT_LIST list;
        legacy_solver::RunDetector(input, list);
        faults = list.Count();
    }
    state.counters["faults"] = static_cast<double>(faults);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(AnalyseThroughTheServer)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseWithTheEngine)->Arg(4096)->Arg(8192)->Arg(16384)->Arg(32000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

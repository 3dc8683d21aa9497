// Time to analyse a trace with the legacy analysis server, per trace length up to the 32000
// samples it accepts. Our own modules' trace of the 25 km span: through the server's Analyse
// (reading the trace's data objects, the engine, writing the event table), and the engine alone.
// Other makers' traces, which the server analyses too (their files give model -1): SOR files
// written as their instruments write them and loaded by the converter, from two writers of
// their own conventions, and the reference samples of other makers when they are there.

#include "analysis/LegacySolver/LegacySolver.h"
#include "analysis/LegacySolver/engine/RunDetector.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/simulation/ShippedLinks.h"
#include "platform/simulation/Simulator.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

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

// Every server of a user's installation registered in a registry folder of the run's own, and the
// files the run writes.
class Servers {
public:
    static Servers& instance()
    {
        static Servers servers;
        return servers;
    }

    std::filesystem::path file(const std::string& name) const { return m_folder.file(name); }

private:
    Servers()
    {
        registry::setRootFolder(m_folder.file("registry"));
        duve::testing::registerInstallation(m_folder.file("registry"));
    }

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

// The legacy server's Analyse of the trace, timed; false, with the benchmark stopped, when it fails.
void TimeTheServer(benchmark::State& state, ITrace* trace)
{
    CLSID clsid{};
    ComPtr<IEventAnalysis> analysis;
    if (FAILED(CLSIDFromProgID(u"Rera.LegacySolver.EventAnalysis", &clsid))
        || FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IEventAnalysis, analysis.putVoid()))
        || FAILED(analysis->put_Trace(trace))) {
        state.SkipWithError("the legacy analysis server cannot be created");
        return;
    }
    for (auto _ : state) {
        if (analysis->Analyse() != S_OK) {
            state.SkipWithError("Analyse failed");
            return;
        }
    }
    state.counters["events"] = static_cast<double>(EventCount(trace));
}

void AnalyseThroughTheServer(benchmark::State& state)
{
    Servers::instance();
    auto trace = TraceOf(Span25km(static_cast<int>(state.range(0))));
    TimeTheServer(state, trace.get());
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

// ---------------------------------------------------------------- other makers' traces

// The first trace of the file as the converter loads it, or null.
ComPtr<ITrace> LoadedTrace(const std::filesystem::path& path)
{
    ComPtr<ITraceTranscoder> converter;
    ComPtr<ITraceStore> document;
    ComPtr<IFiberCollection> fibres;
    ComPtr<IFiber> fibre;
    ComPtr<ITraceCollection> traces;
    ComPtr<ITrace> trace;
    if (FAILED(CoCreateInstance(CLSID_TraceTranscoder, nullptr, CLSCTX_ALL, IID_ITraceTranscoder, converter.putVoid()))
        || FAILED(converter->LoadFromFile(Bstr::fromUtf8(path.string()).get(), document.put()))
        || FAILED(document->get_Fibers(fibres.put())) || FAILED(fibres->get_Item(0, fibre.put()))
        || FAILED(fibre->get_Traces(traces.put())) || FAILED(traces->get_Item(0, trace.put())))
        return {};
    return trace;
}

void TimeTheServerOnFile(benchmark::State& state, const std::filesystem::path& path)
{
    auto trace = LoadedTrace(path);
    if (!trace) {
        state.SkipWithError(("the converter cannot load " + path.string()).c_str());
        return;
    }
    ComPtr<ISinglePulseTrace> samples;
    LONG count = 0;
    if (SUCCEEDED(trace->QueryInterface(IID_ISinglePulseTrace, samples.putVoid())))
        samples->get_NumberOfSamples(&count);
    TimeTheServer(state, trace.get());
    state.SetItemsProcessed(state.iterations() * count);
}

// 20 km of splices and connectors, with a receiver's noise after the end: other makers' traces
// often run far past it, and each rise of that noise is a peak the engine measures.
simulation::Link SplicedLink()
{
    using simulation::LinkElement;
    simulation::Link link;
    link.elements = {LinkElement::section(4000), LinkElement::splice(0.1), LinkElement::section(4000),
        LinkElement::connector(0.4, -45), LinkElement::section(4000), LinkElement::splice(-0.1),
        LinkElement::section(4000), LinkElement::connector(0.3, -50), LinkElement::section(4000),
        LinkElement::end(-14)};
    link.tail = {.spikes = 40, .steps = 6, .level = 12.0, .seed = 5};
    return link;
}

struct Writer {
    double pulseWidth;   // s
    double traceLength;  // m the samples span, whatever their number
    std::uint16_t scale; // the data points' scale factor: 1000 for 0.001 dB, 2000 for 0.002 dB
    int frontPanel;      // samples written before the front panel, which the reader drops
};

// The simulator's trace of the link as another maker's instrument writes it: levels in the
// writer's units below 65535, the end key event at the simulated end.
std::vector<std::uint8_t> SimulatedLinkFile(int sampleCount, const Writer& writer)
{
    simulation::Acquisition acquisition;
    acquisition.wavelength = 1310e-9;
    acquisition.pulseWidth = writer.pulseWidth;
    acquisition.samplingPeriod = writer.traceLength / (sampleCount * kMetresPerSecond);
    acquisition.sampleCount = sampleCount + writer.frontPanel;
    acquisition.rangeStart = -writer.frontPanel * acquisition.samplingPeriod;
    const auto simulated = simulation::simulate(SplicedLink(), acquisition);
    const double unitsPerDb = 1e6 / writer.scale;
    std::vector<std::uint16_t> levels(simulated.samples.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<std::uint16_t>(std::lround(simulated.samples[i] * unitsPerDb / 1024.0));
    int end = static_cast<int>(levels.size()) - 1;
    for (const auto& event : simulated.truth.events) {
        if (event.kind == simulation::EventKind::End)
            end = static_cast<int>(std::lround(event.index));
    }
    const auto& first = simulated.truth.sections.front();
    transcoder_test::ForeignFileValues values;
    values.groupIndex = static_cast<std::uint32_t>(std::lround(first.groupIndex * 1e5));
    values.backscatter = static_cast<std::uint16_t>(std::lround(-first.backscatter * 10.0));
    values.dataSpacing = static_cast<std::uint32_t>(std::lround(acquisition.samplingPeriod / 2e-14));
    values.pulseNs = static_cast<std::uint16_t>(std::lround(writer.pulseWidth * 1e9));
    values.dataScaleFactor = writer.scale;
    values.frontPanelSamples = writer.frontPanel;
    values.lossThreshold = 20;
    values.reflectanceThreshold = 65000;
    return transcoder_test::foreignSorFile(levels, end, values);
}

// The converter tests' synthetic trace, a generator of its own: a launch, 15 km of fibre at
// 0.35 dB/km over 20 km of samples, the end's reflection clipped flat by the receiver and noise
// written as "no signal" every other sample, in 0.002 dB units, key events counted from 0.
std::vector<std::uint8_t> ClippedEndFile(int sampleCount)
{
    const double samplingPeriod = 20000.0 / (sampleCount * kMetresPerSecond);
    transcoder_test::SyntheticTrace trace;
    trace.samples = sampleCount;
    trace.pulse = std::max(1, static_cast<int>(std::lround(300e-9 / samplingPeriod)));
    trace.slope = 0.35e-3 * samplingPeriod * kMetresPerSecond;
    trace.end = sampleCount * 3 / 4;
    trace.endClipped = true;
    trace.noSignalFill = true;
    transcoder_test::ForeignFileValues values;
    values.dataSpacing = static_cast<std::uint32_t>(std::lround(samplingPeriod / 2e-14));
    values.dataScaleFactor = 2000;
    values.pulseNs = 300;
    values.firstNumber = 0;
    return transcoder_test::foreignSorFile(trace, values);
}

void AnalyseForeignTrace(benchmark::State& state, const char* name, std::vector<std::uint8_t> (*write)(int sampleCount))
{
    const int sampleCount = static_cast<int>(state.range(0));
    const auto path = Servers::instance().file(std::string(name) + "-" + std::to_string(sampleCount) + ".sor");
    const auto bytes = write(sampleCount);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    TimeTheServerOnFile(state, path);
}

// Twice the link's length of samples, half of them noise, in 0.001 dB units.
std::vector<std::uint8_t> Spliced100ns(int sampleCount)
{
    return SimulatedLinkFile(sampleCount,
        {.pulseWidth = 100e-9, .traceLength = 40000.0, .scale = 1000, .frontPanel = 0});
}

// A longer pulse over the same link, the trace stopping 10 km past its end, with a stretch of
// samples before the front panel, in 0.002 dB units.
std::vector<std::uint8_t> Spliced1us(int sampleCount)
{
    return SimulatedLinkFile(sampleCount,
        {.pulseWidth = 1000e-9, .traceLength = 30000.0, .scale = 2000, .frontPanel = sampleCount / 64});
}

BENCHMARK_CAPTURE(AnalyseForeignTrace, spliced_100ns, "spliced-100ns", Spliced100ns)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnalyseForeignTrace, spliced_1us, "spliced-1us", Spliced1us)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnalyseForeignTrace, clipped_end, "clipped-end", ClippedEndFile)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);

// Other makers' own files, read in place; a run without them says so for each.
void AnalyseReferenceSample(benchmark::State& state, const char* name)
{
    Servers::instance();
    const auto path = duve::testing::samplesDir() / "sor" / name;
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("no reference sample " + path.string()).c_str());
        return;
    }
    TimeTheServerOnFile(state, path);
}

BENCHMARK_CAPTURE(AnalyseReferenceSample, M200_Sample_005_S13, "M200_Sample_005_S13.sor")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnalyseReferenceSample, sample1310_lowDR, "sample1310_lowDR.sor")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

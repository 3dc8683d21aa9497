// make-demo-trace [--samples N] OUT.sor
//
// The demonstration trace that ./run.sh analyses when given no file: the shipped "span-25km"
// link (splices, a patch panel, a reflective end) simulated at 1550 nm with a 100 ns pulse,
// filled into a single-pulse trace as an acquisition module leaves it, and saved through the
// converter as SOR revision 2.00 (OUT "-": to the standard output). --samples takes N samples
// over the same reach instead of 8192 (the loading benchmarks' longer traces). Run it with the
// servers registered (cmake/main-job.sh does).

#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/simulation/ShippedLinks.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

using namespace transcoder;
namespace dsp = DuveSignalProcessing;

namespace {

// 40 ns sampling over 8192 samples reaches past the link's end at about 25.3 km.
constexpr double kPulse = 100e-9;
// Together with kSampleCount this fixes the time the trace covers: 40 ns x 8192 = 327.68 us.
// Changing either one moves the reach for each --samples value too, since simulatedInput derives
// its period from their product.
constexpr double kSamplingPeriod = 40e-9;
constexpr int kSampleCount = 8192;
// What the SOR codec and the engines take.
constexpr int kFewestSamples = 1024;
// 1 << 20 is 1048576. Both limits are spelled out again as text in kUsage and in sampleCountOf's
// error, so a change here has to be repeated there.
constexpr int kMostSamples = 1 << 20;
// Stored units per dB.
constexpr double kScaleFactor = 1024.0;

// More samples make the trace finer, not longer: the period shrinks as the count grows. 16384
// samples give 20 ns each and 1048576 give 0.3125 ns, both over the same 327.68 us.
dsp::EngineInput simulatedInput(int sampleCount)
{
    // The link's name is written again, as separate literals, in the trace's comment and the
    // fibre's identifier. Choosing another link means changing those as well, and checking that
    // the reach still passes its end.
    const auto link = simulation::shippedLink("span-25km");
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = kPulse;
    // The product is taken from left to right, so it is a double before the division. Grouping the
    // two counts first would divide integers and give 0 for any count above 8192.
    acquisition.samplingPeriod = kSamplingPeriod * kSampleCount / sampleCount;
    acquisition.sampleCount = sampleCount;
    return dsp::testing::SimulatedInput(simulation::simulate(link, acquisition), link);
}

// Carries one acquisition record over to a COM object field by field, then wraps that object in a
// collection of one, the form in which the trace takes its acquisitions. A field added to the
// record reaches the saved file only if it gets a line here.
void putAcquisition(ISinglePulseTrace* trace, const dsp::CAcquisitionRecord& a)
{
    auto d = Create<IAcquisitionData>(CLSID_AcquisitionData);
    // The cast only changes the type: a mode number that EGainMode does not name would pass
    // through unchecked.
    put(d.get(), &IAcquisitionData::put_GainMode, static_cast<EGainMode>(a.m_GainMode));
    put(d.get(), &IAcquisitionData::put_RangeStart, a.RangeStart);
    put(d.get(), &IAcquisitionData::put_RangeEnd, a.RangeEnd);
    put(d.get(), &IAcquisitionData::put_BaseClockPeriod, a.BaseClockPeriod);
    put(d.get(), &IAcquisitionData::put_NominalPulseWidth, a.NominalPulseWidth);
    put(d.get(), &IAcquisitionData::put_CalibratedPulseWidth, a.CalibratedPulseWidth);
    put(d.get(), &IAcquisitionData::put_PulseRiseTime, a.PulseRiseTime);
    put(d.get(), &IAcquisitionData::put_PulseFallTime, a.PulseFallTime);
    put(d.get(), &IAcquisitionData::put_Bandwidth, a.Bandwidth);
    put(d.get(), &IAcquisitionData::put_NominalWavelength, a.NominalWavelength);
    put(d.get(), &IAcquisitionData::put_ExactWavelength, a.ExactWavelength);
    put(d.get(), &IAcquisitionData::put_NumberOfAverages, a.NumberOfAverages);
    put(d.get(), &IAcquisitionData::put_TypicalApdGain, a.TypicalApdGain);
    put(d.get(), &IAcquisitionData::put_TypicalAnalogGain, a.TypicalAnalogGain);
    put(d.get(), &IAcquisitionData::put_InternalModuleReflection, a.InternalModuleReflection);
    put(d.get(), &IAcquisitionData::put_BaseSumBits, a.BaseSumBits);
    put(d.get(), &IAcquisitionData::put_NormalizationExponent, a.NormalizationExponent);
    put(d.get(), &IAcquisitionData::put_TimeToOutputConnector, a.TimeToOutputConnector);
    put(d.get(), &IAcquisitionData::put_PulseSamplingDelay, a.PulseSamplingDelay);
    put(d.get(), &IAcquisitionData::put_FilterTransitionPosition, a.FilterTransitionPosition);
    put(d.get(), &IAcquisitionData::put_StitchComputationStart, a.StitchComputationStart);
    put(d.get(), &IAcquisitionData::put_StitchComputationEnd, a.StitchComputationEnd);
    put(d.get(), &IAcquisitionData::put_RepetitionPeriod, a.RepetitionPeriod);
    put(d.get(), &IAcquisitionData::put_ExcludedOffsetZoneStart, a.ExcludedOffsetZoneStart);
    put(d.get(), &IAcquisitionData::put_ExcludedOffsetZoneEnd, a.ExcludedOffsetZoneEnd);
    put(d.get(), &IAcquisitionData::put_TimeFromLaserToOutputConnector, a.TimeFromLaserToOutputConnector);
    put(d.get(), &IAcquisitionData::put_NormalizationGainAppliedForStitch, a.NormalizationGainAppliedForStitch);
    put(d.get(), &IAcquisitionData::put_UsedPortionStart, a.UsedPortionStart);
    put(d.get(), &IAcquisitionData::put_UsedPortionEnd, a.UsedPortionEnd);
    put(d.get(), &IAcquisitionData::put_UnfilteredRawDataRmsNoise, a.UnfilteredRawDataRmsNoise);
    put(d.get(), &IAcquisitionData::put_HighBandwidthFilteredRawDataRmsNoise, a.HighBandwidthFilteredRawDataRmsNoise);
    put(d.get(), &IAcquisitionData::put_LowBandwidthFilteredRawDataRmsNoise, a.LowBandwidthFilteredRawDataRmsNoise);
    put(d.get(), &IAcquisitionData::put_FresnelCorrection, a.FresnelCorrection);
    put(d.get(), &IAcquisitionData::put_SaturationLevelLinear, a.SaturationLevelLinear);
    put(d.get(), &IAcquisitionData::put_NumberOfPhases, a.NumberOfPhases);
    put(d.get(), &IAcquisitionData::put_NumberOfAddedSamplesDecimation, a.NumberOfAddedSamplesDecimation);
    put(d.get(), &IAcquisitionData::put_HighBandwidthFilter, a.HighBandwidthFilter);
    put(d.get(), &IAcquisitionData::put_LowBandwidthFilter, a.LowBandwidthFilter);
    put(d.get(), &IAcquisitionData::put_ExpectedInjectionLinear, a.ExpectedInjectionLinear);
    put(d.get(), &IAcquisitionData::put_SpeckleNoiseFor10nsPulse, a.SpeckleNoiseFor10nsPulse);
    put(d.get(), &IAcquisitionData::put_AnalysisDynamicRange, a.AnalysisDynamicRange);
    put(d.get(), &IAcquisitionData::put_TransitionLevelForRecoveryCheck, a.TransitionLevelForRecoveryCheck);
    // Each recovery entry becomes an object of its own, added in the record's order. With no
    // entries the loop does nothing and an empty list is still attached.
    auto times = Create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    for (const auto& entry : a.m_RecoveryTimes) {
        auto item = Create<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime);
        put(item.get(), &IMinimumRecoveryTime::put_PeakToRbs, entry.PeakToRbs);
        put(item.get(), &IMinimumRecoveryTime::put_MinimumRecoveryTime, entry.MinimumRecoveryTime);
        call(times.get(), &IMinimumRecoveryTimeCollection::Add, item.get());
    }
    // The list's setter belongs to IAcquisitionData3, so it is reached through a further interface
    // of the same object d, not through a new one.
    put(require<IAcquisitionData3>(d).get(), &IAcquisitionData3::put_MinimumRecoveryTimeList, times.get());
    auto list = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    call(list.get(), &IAcquisitionDataCollection::Add, d.get());
    put(trace, &ISinglePulseTrace::put_AcquisitionDatas, list.get());
}

// Turns the section list into a COM collection in the same order and attaches it to the trace.
// makeTrace passes sections made from the same input as the samples, so the two describe the same
// link.
void putSections(ITrace* trace, const dsp::CPhysicalFiberSectionCharacteristicsList& sections)
{
    auto list = Create<IPhysicalFiberSectionCharacteristicsCollection>(
        CLSID_PhysicalFiberSectionCharacteristicsCollection);
    for (const auto& s : sections) {
        // Created through the second interface because the fibre code's setter is found there. The
        // collection takes the first one, hence the cast at Add.
        auto item = Create<IPhysicalFiberSectionCharacteristics2>(CLSID_PhysicalFiberSectionCharacteristics);
        put(item.get(), &IPhysicalFiberSectionCharacteristics::put_StartPosition, s.StartPosition);
        put(item.get(), &IPhysicalFiberSectionCharacteristics::put_Ior, s.Ior);
        put(item.get(), &IPhysicalFiberSectionCharacteristics::put_Rbs, s.Rbs);
        put(item.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, s.HelixFactor);
        // The three attenuations go in with a single call, and the typical value comes last, after
        // the minimum and maximum, not between them.
        call(item.get(), &IPhysicalFiberSectionCharacteristics::ChangeFiberAttenuation, s.MinimumFiberAttenuation,
            s.MaximumFiberAttenuation, s.TypicalFiberAttenuation);
        // A negative code becomes 0 before the cast, so -1 is stored as 0, while 0 and above pass
        // unchanged.
        put(item.get(), &IPhysicalFiberSectionCharacteristics2::put_FiberCode, static_cast<EFiberCode>(std::max(s.FiberCode, 0)));
        call(list.get(), &IPhysicalFiberSectionCharacteristicsCollection::Add,
            static_cast<IPhysicalFiberSectionCharacteristics*>(item.get()));
    }
    put(trace, &ITrace::put_PhysicalFiberCharacteristics, list.get());
}

// Rescales the samples from 1024 units per dB to kScaleFactor units per dB. With both at 1024 the
// values stay as they are: 20480, or 20 dB, is stored as 20480. A kScaleFactor above 1024 could
// take a large sample past 65535, more than a USHORT holds.
void putSamples(ISinglePulseTrace* trace, const std::vector<std::uint16_t>& samples)
{
    std::vector<USHORT> stored(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        stored[i] = static_cast<USHORT>(std::lround(samples[i] * kScaleFactor / 1024.0));
    // This has to be the factor used in the loop above, as it is what turns stored units back into
    // dB: 5120 / 1024 = 5 dB.
    put(require<ISinglePulseTrace2>(ComPtr<ISinglePulseTrace>(trace)).get(), &ISinglePulseTrace2::put_ScaleFactor,
        kScaleFactor);
    put(require<IRawSamples>(ComPtr<ISinglePulseTrace>(trace)).get(), &IRawSamples::put_RawSamples,
        SafeArrayValue::fromSpan<USHORT>(stored).get());
}

// Builds the trace from two views of one input: the levels, range and acquisition come from the
// record made of it, while samples, pulse, wavelength and fibre sections are taken from the input
// itself.
ComPtr<ISinglePulseTrace> makeTrace(const dsp::EngineInput& input)
{
    dsp::CTraceRecord record;
    dsp::MakeTraceRecord(input, record);
    auto trace = Create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    put(trace.get(), &ISinglePulseTrace::put_SamplingPeriod, record.m_SamplingPeriod);
    put(trace.get(), &ISinglePulseTrace::put_RangeStart, record.m_RangeStart);
    put(trace.get(), &ISinglePulseTrace::put_RangeEnd, record.m_RangeEnd);
    put(trace.get(), &ISinglePulseTrace::put_ExpectedInjection, record.m_ExpectedInjection);
    put(trace.get(), &ITrace::put_InjectionLevel, record.m_InjectionLevel);
    put(trace.get(), &ISinglePulseTrace::put_RmsNoise, record.m_RmsNoise);
    put(trace.get(), &ISinglePulseTrace::put_DisplayRange, record.m_DisplayRange);
    put(trace.get(), &ISinglePulseTrace::put_SaturationLevel, record.m_SaturationLevel);
    putSamples(trace.get(), input.samples);
    // The module's own fibre is of the link's kind.
    auto trace2 = require<ITrace2>(trace);
    // front() needs at least one section, so the input must describe some fibre. The value is the
    // Rbs of the first section in the list that putSections stores below.
    put(trace2.get(), &ITrace2::put_RbsInternalModuleFiber, dsp::MakeCharacteristics(input).front().Rbs);
    put(trace2.get(), &ITrace2::put_FiberCInjectionLevelCorrection, 0.0);
    // Settings and thresholds are further interfaces of the trace object, so these calls write
    // straight into it. The module information below is a separate object and has to be attached.
    auto settings = require<IAcquisitionSettings>(trace);
    put(settings.get(), &IAcquisitionSettings::put_Pulse, input.pulseWidth);
    put(settings.get(), &IAcquisitionSettings::put_Wavelength, input.wavelength);
    put(settings.get(), &IAcquisitionSettings::put_Duration, 10);
    auto thresholds = require<IEventDetectionThresholds>(trace);
    put(thresholds.get(), &IEventDetectionThresholds::put_SpliceLoss, 0.02);
    put(thresholds.get(), &IEventDetectionThresholds::put_Reflectance, -72.0);
    put(thresholds.get(), &IEventDetectionThresholds::put_EndOfFiber, 5.0);
    putAcquisition(trace.get(), record.Acquisition(0));
    putSections(trace.get(), dsp::MakeCharacteristics(input));
    auto module = Create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    put(module.get(), &IModuleOrcaInformation::put_ModelNumber, 200);
    put(trace.get(), &ITrace::put_ModuleInformation, module.get());
    put(trace.get(), &ITrace::put_Comment, Bstr(u"simulated span-25km"));
    return trace;
}

// Builds the tree from the inside out, one trace in one fibre in one store, with each collection
// filled before its parent receives it.
ComPtr<ITraceStore> makeDocument(int sampleCount)
{
    auto traces = Create<ITraceCollection>(CLSID_TraceCollection);
    // The pointer makeTrace returns lasts until the end of this statement, long enough for Add.
    // After that the trace is reached through the collection.
    call(traces.get(), &ITraceCollection::Add, static_cast<ITrace*>(makeTrace(simulatedInput(sampleCount)).get()));
    auto fiber = Create<IFiber>(CLSID_Fiber);
    put(fiber.get(), &IFiber::put_Identifier, Bstr(u"span-25km"));
    put(fiber.get(), &IFiber::put_Traces, traces.get());
    auto fibers = Create<IFiberCollection>(CLSID_FiberCollection);
    call(fibers.get(), &IFiberCollection::Add, fiber.get());
    auto document = Create<ITraceStore>(CLSID_TraceStore);
    put(document.get(), &ITraceStore::put_Fibers, fibers.get());
    return document;
}

constexpr const char* kUsage
    = "usage: make-demo-trace [--samples N] OUT.sor   (OUT \"-\": the standard output; N from 1024 to 1048576)\n";

// from_chars skips no blanks and takes no plus sign, so " 4096" and "+4096" are refused along with
// an empty text.
int sampleCountOf(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: "4096k" parses as 4096 but stops at the k. A
    // number too big for int sets error, and "-5" parses but falls below the minimum.
    if (error != std::errc() || end != text.data() + text.size() || value < kFewestSamples || value > kMostSamples)
        throw tool::UsageError("--samples takes a whole number from 1024 to 1048576");
    return value;
}

// Options and the file name may come in either order, and a repeated --samples keeps the last
// value. A lone "-" counts as a name, not an option.
int makeDemoTrace(const std::vector<std::string>& arguments)
{
    int sampleCount = kSampleCount;
    std::optional<std::string> name;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--samples")
            sampleCount = sampleCountOf(tool::optionValue(arguments, i));
        else if (arguments[i].starts_with("-") && arguments[i] != "-")
            throw tool::UsageError("unknown option " + arguments[i]);
        else if (name)
            throw tool::UsageError("name one output file");
        else
            name = arguments[i];
    }
    if (!name)
        throw tool::UsageError("name one output file");
    // Reached only once the arguments have passed, so a usage error leaves before any output is
    // set up.
    tool::OutputFile output(*name, ".sor");
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    // The document is built inside the call's argument list, so a ComError from building the trace
    // is reported under the output's name too, just like one from saving.
    try {
        call(converter.get(), &ITraceTranscoder::SaveToFile, makeDocument(sampleCount).get(), Bstr::fromUtf8(output.path()),
            Bellcore, LONG { 1 });
    } catch (const ComError& error) {
        throw tool::Failure(output.shown() + ": " + tool::problemText(error));
    }
    // Comes after the save has returned. A failed save leaves by exception and never gets here.
    output.commit();
    return 0;
}

} // namespace

// makeDemoTrace reports bad arguments and failed saves by throwing, so it is handed to runTool
// instead of being called directly.
int main(int argc, char** argv)
{
    return tool::runTool("make-demo-trace", kUsage, argc, argv, makeDemoTrace);
}

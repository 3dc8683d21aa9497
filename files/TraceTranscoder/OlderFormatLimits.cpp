#include "files/TraceTranscoder/OlderFormatLimits.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/FileModel/LocalTime.h"
#include "model/TraceStore/AnalysisRoute.h"
#include "model/TraceStore/SampleScale.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace transcoder {

namespace {

using trace_store::AnalysisRoute;
using trace_store::AnalysisRouteName;
using trace_store::ChooseAnalysisRoute;

// The model's trace limit: a longer trace keeps one point in every few.
constexpr long kSampleLimit = 52000;
// The older formats' module record: the older model class.
constexpr long kNewerFamilyModel = 155;

bool isOlderFormat(ESaveFormat format)
{
    return format == Qvt290 || format == Qvt250 || format == Qvt270;
}

// The file-access library's formats: the module's model number in a byte, the saving software's
// version as a number only.
bool isLibraryFormat(ESaveFormat format)
{
    return format == Qvt250 || format == Qvt270;
}

std::vector<ComPtr<ISinglePulseTrace>> tracesOf(ITraceStore* document)
{
    std::vector<ComPtr<ISinglePulseTrace>> traces;
    if (auto fibers = get(document, &ITraceStore::get_Fibers)) {
        for (LONG f = 0; f < countOf(fibers); ++f) {
            auto held = get(itemOf(fibers, f).get(), &IFiber::get_Traces);
            for (LONG t = 0; held && t < countOf(held); ++t)
                traces.push_back(require<ISinglePulseTrace>(itemOf(held, t)));
        }
    }
    if (auto pairs = get(document, &ITraceStore::get_BidirectionalFibers)) {
        for (LONG p = 0; p < countOf(pairs); ++p) {
            auto held = get(itemOf(pairs, p).get(), &IBidirectionalFiber::get_BidirectionalTraces);
            if (!held || countOf(held) == 0)
                continue;
            auto pair = itemOf(held, 0);
            for (auto side : {&IBidirectionalTrace::get_TraceAB, &IBidirectionalTrace::get_TraceBA}) {
                if (auto trace = get(pair.get(), side))
                    traces.push_back(require<ISinglePulseTrace>(trace));
            }
        }
    }
    return traces;
}

// The older formats hold no software context: its version texts are not in the file.
void noteSoftwareVersions(ISinglePulseTrace* trace, Reductions& reductions)
{
    auto context = get(static_cast<ITrace*>(trace), &ITrace::get_SoftwareContext);
    if (!context)
        return;
    const std::pair<const char*, HRESULT (ISoftwareContext::*)(BSTR*)> kVersions[] = {
        {"analysis", &ISoftwareContext::get_AnalysisVersion},
        {"instrument", &ISoftwareContext::get_InstrumentVersion},
        {"acquisition", &ISoftwareContext::get_AcquisitionVersion},
        {"acquisition software", &ISoftwareContext::get_AcquisitionSoftwareVersion},
    };
    std::string names;
    for (const auto& [name, getter] : kVersions) {
        if (!get(context.get(), getter).utf8().empty())
            names += (names.empty() ? "" : ", ") + std::string(name);
    }
    if (!names.empty())
        reductions.push_back("the trace's " + names + " versions left out (the format holds no software context)");
}

// The tree layout of the file-access library keeps the measurement time as hours and minutes.
void noteSeconds(ISinglePulseTrace* trace, Reductions& reductions)
{
    const DATE local = LocalFromUtc(get(static_cast<ITrace*>(trace), &ITrace::get_Date));
    const auto seconds = std::llround((local - std::floor(local)) * 86400.0);
    if (seconds % 60 == 0)
        return;
    char text[160];
    std::snprintf(text, sizeof text,
        "the measurement time's seconds left out (the format holds hours and minutes: %02lld:%02lld:%02lld kept as "
        "%02lld:%02lld)",
        seconds / 3600 % 24, seconds / 60 % 60, seconds % 60, seconds / 3600 % 24, seconds / 60 % 60);
    reductions.push_back(text);
}

// The module record as the analysis reads it: the older record's model number, none otherwise.
struct ModuleModel {
    bool held = false;
    long number = 0;
    bool newerFamily = false;
};

ModuleModel modelOf(ISinglePulseTrace* trace)
{
    auto module = get(static_cast<ITrace*>(trace), &ITrace::get_ModuleInformation);
    if (!module)
        return {};
    ModuleModel model;
    model.newerFamily = module.as<IModuleOrcaDInformation>() != nullptr;
    if (auto older = module.as<IModuleOrcaInformation>()) {
        model.held = true;
        model.number = get(older.get(), &IModuleOrcaInformation::get_ModelNumber);
    }
    return model;
}

// A reload always brings an older module record; its model number as the format keeps it.
long storedModel(const ModuleModel& model, ESaveFormat format)
{
    if (model.newerFamily)
        return kNewerFamilyModel;
    if (!model.held)
        return 0;
    return isLibraryFormat(format) ? static_cast<std::uint8_t>(model.number) : model.number;
}

long storedSamples(long samples)
{
    const long step = samples / kSampleLimit + 1;
    return (samples + step - 1) / step;
}

// The module's model number chooses the trace's analysis, and the legacy analysis server reads
// the levels as stored, whatever their scale: a reload that the format changes in either is not
// analysed as the original was.
void noteAnalysis(ISinglePulseTrace* trace, ESaveFormat format, Reductions& reductions)
{
    const auto model = modelOf(trace);
    const long samples = get(trace, &ISinglePulseTrace::get_NumberOfSamples);
    const long stored = storedModel(model, format);
    if (model.held && !model.newerFamily && stored != model.number) {
        reductions.push_back("the module's model number " + std::to_string(model.number) + " written as "
            + std::to_string(stored) + " (the format holds 0 to 255)");
    }
    const auto before = ChooseAnalysisRoute(model.held, model.number, samples);
    const auto after = ChooseAnalysisRoute(true, stored, storedSamples(samples));
    if (before != after) {
        reductions.push_back(std::string("the trace's analysis: a reload goes to the ") + AnalysisRouteName(after)
            + ", not to the " + AnalysisRouteName(before)
            + " as the original did (the format does not keep the module record that chooses it)");
        return;
    }
    auto scaled = ComPtr<ISinglePulseTrace>(trace).as<ISinglePulseTrace2>();
    const double scale = scaled ? get(scaled.get(), &ISinglePulseTrace2::get_ScaleFactor)
                                : trace_store::kDuveScaleFactor;
    if (before == AnalysisRoute::LegacyServer && trace_store::needsRescale(scale)) {
        char text[224];
        std::snprintf(text, sizeof text,
            "the trace's analysis: the %s reads the levels as stored, and the format holds them in 1/1024 dB, not "
            "the original's 1/%g dB: a reload may be analysed otherwise",
            AnalysisRouteName(before), scale);
        reductions.push_back(text);
    }
}

} // namespace

Reductions OlderFormatLimits(ITraceStore* document, ESaveFormat format)
{
    Reductions reductions;
    if (!isOlderFormat(format))
        return reductions;
    if (isLibraryFormat(format)) {
        const auto version = get(document, &ITraceStore::get_SaveSoftwareVersion).utf8();
        if (!version.empty())
            reductions.push_back("the saving software version \"" + version + "\" left out (the format holds none)");
    }
    for (const auto& trace : tracesOf(document)) {
        noteSoftwareVersions(trace.get(), reductions);
        if (format == Qvt250)
            noteSeconds(trace.get(), reductions);
        noteAnalysis(trace.get(), format, reductions);
    }
    return reductions;
}

} // namespace transcoder

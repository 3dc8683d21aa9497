// trace-analyse [--reference FILE] FILE
//
// FILE "-" reads the standard input.
// Loads a trace file through the converter, analyses every trace of every fibre with the
// analysis server's EventAnalysis and prints, per trace, its acquisition, the analysis that read
// it, its total ORL and its new event table as JSON; each bidirectional pair is analysed in both directions and
// merged. With a reference file, each trace is then analysed against the reference trace of its
// wavelength (template analysis). Every field name carries its unit; numbers are rounded to what
// an instrument resolves. The mark an analysis leaves at the range's end, with the fibre going on,
// stands apart from the events as the trace's range end. A trace that cannot be analysed says why
// in its own entry, and the others are still analysed.

#include "analysis/EventSolver/AnalysisRoute.h"
#include "platform/physics/Units.h"
#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "tools/common/EventKind.h"
#include "platform/com/BoundedRead.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

using namespace transcoder;
// Fields in the order a person reads them.
using json = nlohmann::ordered_json;

namespace {

// Values the data model holds as "not set" come out as null; the others with the decimals given
// (divided, not multiplied back, so that 1000.0000000000001 prints as 1000.0).
json number(double value, int decimals)
{
    if (isNotSet(value) || !std::isfinite(value))
        return json();
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // No "-0" for a value that rounds to nothing.
    return json(rounded == 0.0 ? 0.0 : rounded);
}

json metres(double value) { return number(value, 2); }
json decibels(double value) { return number(value, 3); }

std::string typeName(EEventType type) { return tool::eventTypeName(static_cast<long>(type)); }

json statusNames(LONG status)
{
    static const std::pair<LONG, const char*> kBits[] = {
        { Echo, "Echo" }, { PossibleEcho, "PossibleEcho" }, { EndOfFiber, "EndOfFiber" }, { LaunchLevel, "LaunchLevel" },
        { Saturated, "Saturated" }, { AddedByUser, "AddedByUser" }, { SpanStart, "SpanStart" }, { SpanEnd, "SpanEnd" },
        { NewWhileTemplating, "NewWhileTemplating" }, { AddedForSpan, "AddedForSpan" },
        { AddedFromReference, "AddedFromReference" },
    };
    auto names = json::array();
    for (const auto& [bit, name] : kBits) {
        if (status & bit)
            names.push_back(name);
    }
    return names;
}

double groupIndexOf(ITrace* trace)
{
    auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    if (!sections || countOf(sections) == 0)
        return kNotSet;
    return get(itemOf(sections, 0).get(), &IPhysicalFiberSectionCharacteristics::get_Ior);
}

// The analysis the trace goes to, as the analysis server chooses it.
std::string analysisOf(ITrace* trace, LONG samples)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    auto orca = module ? module.as<IModuleOrcaInformation>() : ComPtr<IModuleOrcaInformation>();
    const LONG model = orca ? get(orca.get(), &IModuleOrcaInformation::get_ModelNumber) : 0;
    return event_solver::AnalysisRouteName(event_solver::ChooseAnalysisRoute(orca != nullptr, model, samples));
}

// A reflection that saturated the receiver reads its clipped peak: the link reflects at least that
// much, and the value is printed as that bound, never as the reflectance.
json eventJson(EEventType type, LONG status, double position, double loss, double reflectance)
{
    const bool bound = (status & Saturated) != 0;
    json event{
        {"type", typeName(type)},
        {"kind", tool::eventKindName(type, status)},
        {"status", static_cast<int>(status)},
        {"status_names", statusNames(status)},
        {"position_m", metres(position)},
        {"loss_db", decibels(loss)},
        {"reflectance_db", bound ? json() : number(reflectance, 2)},
    };
    if (bound)
        event["refl_at_least_db"] = number(reflectance, 2);
    return event;
}

// The total ORL the analysis left on the trace: none where it measured none (0 or not a number);
// measured over a clipped peak it is negative, and the link returns at most that much.
json totalOrlJson(ITrace* trace)
{
    const double orl = get(trace, &ITrace::get_TotalOrl);
    const bool none = !std::isfinite(orl) || orl == 0.0 || isNotSet(orl);
    json values{{"total_orl_db", none || orl < 0.0 ? json() : number(orl, 2)}};
    if (!none && orl < 0.0)
        values["total_orl_at_most_db"] = number(-orl, 2);
    return values;
}

json physicalEventJson(IPhysicalEvent* event)
{
    return eventJson(get(event, &IPhysicalEvent::get_Type), get(event, &IPhysicalEvent::get_Status),
        get(event, &IEvent::get_Position), get(event, &IPhysicalEvent::get_Loss),
        get(event, &IPhysicalEvent::get_Reflectance));
}

// The model keeps attenuation in dB/m. What follows the fibre end is no fibre.
json sectionJson(IFiberSection* section, bool beyondEnd)
{
    const double attenuation = get(section, &IFiberSection::get_Attenuation);
    return json {
        { "type", "Section" },
        { "kind", beyondEnd ? "beyond the fibre end" : "fibre" },
        { "position_m", metres(get(section, &IEvent::get_Position)) },
        { "length_m", metres(get(section, &IEvent::get_Length)) },
        { "loss_db", decibels(get(section, &IFiberSection::get_Loss)) },
        { "attenuation_db_per_km", decibels(isNotSet(attenuation) ? attenuation : attenuation * 1000.0) },
    };
}

// The mark an analysis leaves where it reached the trace's last sample without a fibre end (the
// fibre continues, or the analysis ended there) tells where it stopped, not a feature of the link:
// it stands apart from the events as the trace's range end. One placed before the last sample
// claims an end the trace does not show, and stays among the events.
bool marksTheRangeEnd(IPhysicalEvent* event, LONG lastSample)
{
    const EEventType type = get(event, &IPhysicalEvent::get_Type);
    return (type == ContinuousFiber || type == EndOfAnalysis) && get(event, &IPhysicalEvent::get_CursorA) >= lastSample;
}

struct EventTable {
    json events = json::array();
    json rangeEnd; // null when the analysis did not stop at the range's end
};

EventTable eventTableJson(ITrace* trace)
{
    EventTable result;
    auto table = get(trace, &ITrace::get_EventTable);
    const auto single = require<ISinglePulseTrace>(ComPtr<ITrace>(trace));
    const LONG lastSample = get(single.get(), &ISinglePulseTrace::get_NumberOfSamples) - 1;
    bool beyondEnd = false;
    for (LONG i = 0; table && i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        if (auto event = item.as<IPhysicalEvent>()) {
            if (marksTheRangeEnd(event.get(), lastSample)) {
                result.rangeEnd = physicalEventJson(event.get());
                continue;
            }
            result.events.push_back(physicalEventJson(event.get()));
            beyondEnd = beyondEnd || (get(event.get(), &IPhysicalEvent::get_Status) & EndOfFiber) != 0;
        } else if (auto section = item.as<IFiberSection>()) {
            result.events.push_back(sectionJson(section.get(), beyondEnd));
        }
    }
    return result;
}

void analyse(ITrace* trace)
{
    auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
    put(analysis.get(), &IEventAnalysis::put_Trace, trace);
    call(analysis.get(), &IEventAnalysis::Analyse);
}

// The current trace against the reference of the nearest wavelength, whose table it keeps or
// completes; the reference is analysed first when it has no table.
void analyseAgainst(ITrace* trace, ITraceCollection* references)
{
    ComPtr<ITrace> reference;
    call(references, &ITraceCollection::FindNearestTrace, trace, reference.put());
    if (!reference)
        return;
    if (!get(reference.get(), &ITrace::get_EventTable))
        analyse(reference.get());
    auto templating = Create<ITemplateAnalysis>(CLSID_TemplateAnalysis);
    put(templating.get(), &ITemplateAnalysis::put_Reference, reference.get());
    put(templating.get(), &ITemplateAnalysis::put_Current, trace);
    call(templating.get(), &ITemplateAnalysis::Analyse);
}

json acquisitionJson(ITrace* trace)
{
    auto settings = require<IAcquisitionSettings>(ComPtr<ITrace>(trace));
    auto single = require<ISinglePulseTrace>(ComPtr<ITrace>(trace));
    const double wavelength = get(settings.get(), &IAcquisitionSettings::get_Wavelength);
    const double pulse = get(settings.get(), &IAcquisitionSettings::get_Pulse);
    const double period = get(single.get(), &ISinglePulseTrace::get_SamplingPeriod);
    const double groupIndex = groupIndexOf(trace);
    const auto count = get(single.get(), &ISinglePulseTrace::get_NumberOfSamples);
    return json {
        { "analysed_by", analysisOf(trace, count) },
        { "wavelength_nm", number(wavelength * 1e9, 1) },
        { "pulse_ns", number(pulse * 1e9, 2) },
        // The time between two samples, and the distance it stands for at the trace's group index.
        { "sampling_period_ns", number(period * 1e9, 4) },
        { "sample_spacing_m", number(isNotSet(groupIndex) ? groupIndex : period * physics::metresPerSecond(groupIndex, 0.0), 4) },
        { "group_index", number(groupIndex, 5) },
        // The document's count is its raw array's length: no copy of the array to learn it.
        { "samples", static_cast<std::int64_t>(count) },
    };
}

// The trace's entry gets its acquisition first, so that a trace that cannot be analysed still
// shows what it holds beside its error.
void analyseTrace(ITrace* trace, ITraceCollection* references, json& entry)
{
    entry.update(acquisitionJson(trace));
    analyse(trace);
    if (references)
        analyseAgainst(trace, references);
    entry.update(totalOrlJson(trace));
    auto table = eventTableJson(trace);
    entry["events"] = std::move(table.events);
    entry["range_end"] = std::move(table.rangeEnd);
}

// Each trace on its own: one that cannot be analysed says why and the others go on.
json analyseDocument(ITraceStore* document, ITraceCollection* references, bool& failed)
{
    auto traces = json::array();
    auto fibers = get(document, &ITraceStore::get_Fibers);
    for (LONG f = 0; fibers && f < countOf(fibers); ++f) {
        auto fiber = itemOf(fibers, f);
        const auto name = get(fiber.get(), &IFiber::get_Identifier).utf8();
        auto traceList = get(fiber.get(), &IFiber::get_Traces);
        for (LONG t = 0; traceList && t < countOf(traceList); ++t) {
            json entry { { "fiber", name } };
            try {
                analyseTrace(itemOf(traceList, t).get(), references, entry);
            } catch (const ComError& error) {
                entry["error"] = error.what();
                failed = true;
            }
            traces.push_back(entry);
        }
    }
    return traces;
}

json mergedEventJson(IBidirectionalEvent* item)
{
    if (auto event = ComPtr<IBidirectionalEvent>(item).as<IBidirectionalPhysicalEvent>()) {
        return eventJson(get(event.get(), &IBidirectionalPhysicalEvent::get_Type),
            get(event.get(), &IBidirectionalPhysicalEvent::get_Status), get(item, &IBidirectionalEvent::get_MeanPosition),
            get(event.get(), &IBidirectionalPhysicalEvent::get_MeanLoss),
            get(event.get(), &IBidirectionalPhysicalEvent::get_HighestReflectance));
    }
    auto section = require<IBidirectionalFiberSection>(ComPtr<IBidirectionalEvent>(item));
    return json {
        { "type", "Section" },
        { "kind", "fibre" },
        { "position_m", metres(get(item, &IBidirectionalEvent::get_MeanPosition)) },
        { "length_m", metres(get(item, &IBidirectionalEvent::get_MeanLength)) },
        { "loss_db", decibels(get(section.get(), &IBidirectionalFiberSection::get_MeanLoss)) },
    };
}

// Both directions analysed, then merged; a pair that cannot be merged says why beside its
// directions.
json analysePair(IBidirectionalTrace* pair, const std::string& fiber)
{
    auto ab = get(pair, &IBidirectionalTrace::get_TraceAB);
    auto ba = get(pair, &IBidirectionalTrace::get_TraceBA);
    json result { { "fiber", fiber } };
    for (const auto& [key, trace] : { std::pair { "ab", ab.get() }, std::pair { "ba", ba.get() } }) {
        if (!trace)
            throw ComError(E_POINTER);
        analyse(trace);
        auto table = eventTableJson(trace);
        result[key] = std::move(table.events);
        result[std::string("range_end_") + key] = std::move(table.rangeEnd);
    }
    const double wavelength = get(require<IAcquisitionSettings>(ab).get(), &IAcquisitionSettings::get_Wavelength);
    result["wavelength_nm"] = number(wavelength * 1e9, 1);
    try {
        auto merge = Create<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
        put(merge.get(), &IBidirectionalAnalysis::put_TraceAB, ab.get());
        put(merge.get(), &IBidirectionalAnalysis::put_TraceBA, ba.get());
        call(merge.get(), &IBidirectionalAnalysis::Analyse);
        auto table = get(merge.get(), &IBidirectionalAnalysis::get_BidirectionalEventTable);
        auto merged = json::array();
        for (LONG i = 0; table && i < countOf(table); ++i)
            merged.push_back(mergedEventJson(itemOf(table, i).get()));
        result["merged"] = merged;
    } catch (const ComError& error) {
        result["merged"] = json();
        result["error"] = error.what();
    }
    return result;
}

json analysePairs(ITraceStore* document)
{
    auto pairs = json::array();
    auto fibers = get(document, &ITraceStore::get_BidirectionalFibers);
    for (LONG f = 0; fibers && f < countOf(fibers); ++f) {
        auto fiber = itemOf(fibers, f);
        auto ab = get(fiber.get(), &IBidirectionalFiber::get_FiberAB);
        const auto name = ab ? get(ab.get(), &IFiber::get_Identifier).utf8() : std::string();
        auto list = get(fiber.get(), &IBidirectionalFiber::get_BidirectionalTraces);
        for (LONG t = 0; list && t < countOf(list); ++t)
            pairs.push_back(analysePair(itemOf(list, t).get(), name));
    }
    return pairs;
}

ComPtr<ITraceStore> load(ITraceTranscoder* converter, const tool::InputFile& file)
{
    ComPtr<ITraceStore> document;
    try {
        call(converter, &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(file.path()), document.put());
    } catch (const ComError& error) {
        throw tool::Failure(file.shown() + ": " + tool::problemText(error));
    }
    return document;
}

// The traces of the reference file's first fibre.
ComPtr<ITraceCollection> referenceTraces(ITraceStore* document, const tool::InputFile& file)
{
    auto fibers = get(document, &ITraceStore::get_Fibers);
    ComPtr<ITraceCollection> traces;
    if (fibers && countOf(fibers) > 0)
        traces = get(itemOf(fibers, 0).get(), &IFiber::get_Traces);
    if (!traces || countOf(traces) == 0)
        throw tool::Failure(file.shown() + ": holds no trace to compare with");
    return traces;
}

constexpr const char* kUsage = "usage: trace-analyse [--reference FILE] FILE   (FILE \"-\": the standard input)\n";

int analyseFiles(const std::vector<std::string>& arguments)
{
    std::optional<std::string> referenceName;
    std::optional<std::string> fileName;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--reference")
            referenceName = tool::optionValue(arguments, i);
        else if (arguments[i].starts_with("-") && arguments[i] != "-")
            throw tool::UsageError("unknown option " + arguments[i]);
        else if (fileName)
            throw tool::UsageError("one file at a time");
        else
            fileName = arguments[i];
    }
    if (!fileName)
        throw tool::UsageError("no file named");
    std::optional<tool::InputFile> reference;
    if (referenceName)
        reference.emplace(*referenceName, tool::Names::Utf8Only, kLargestTraceFile);
    const tool::InputFile input(*fileName, tool::Names::Utf8Only, kLargestTraceFile);
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceCollection> references;
    if (reference)
        references = referenceTraces(load(converter.get(), *reference).get(), *reference);
    auto document = load(converter.get(), input);
    bool failed = false;
    json output { { "file", *fileName }, { "traces", analyseDocument(document.get(), references.get(), failed) } };
    if (referenceName)
        output["reference"] = *referenceName;
    if (auto pairs = analysePairs(document.get()); !pairs.empty())
        output["bidirectional"] = pairs;
    std::puts(output.dump(4).c_str());
    if (failed)
        std::fprintf(stderr, "trace-analyse: %s: a trace could not be analysed\n", input.shown().c_str());
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("trace-analyse", kUsage, argc, argv, analyseFiles);
}

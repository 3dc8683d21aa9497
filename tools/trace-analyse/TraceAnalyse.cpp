// trace-analyse [--reference FILE] FILE
//
// FILE "-" reads the standard input.
// Loads a trace file through the converter, analyses every trace of every fibre with the
// analysis server's EventAnalysis and prints, per trace, its acquisition and its new event
// table as JSON; each bidirectional pair is analysed in both directions and merged. With a
// reference file, each trace is then analysed against the reference trace of its wavelength
// (template analysis). Positions are in metres, losses and reflectances in dB, attenuations in
// dB/km.

#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "tools/common/EventKind.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

using namespace transcoder;
using json = nlohmann::json;

namespace {

// Values the data model holds as "not set" come out as null.
json number(double value)
{
    return isNotSet(value) || std::isnan(value) ? json() : json(value);
}

std::string typeName(EEventType type) { return tool::eventKindName(static_cast<long>(type)); }

double groupIndexOf(ITrace* trace)
{
    auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    if (!sections || countOf(sections) == 0)
        return kNotSet;
    return get(itemOf(sections, 0).get(), &IPhysicalFiberSectionCharacteristics::get_Ior);
}

json physicalEventJson(IPhysicalEvent* event)
{
    return json {
        { "type", typeName(get(event, &IPhysicalEvent::get_Type)) },
        { "status", static_cast<int>(get(event, &IPhysicalEvent::get_Status)) },
        { "position", number(get(event, &IEvent::get_Position)) },
        { "loss", number(get(event, &IPhysicalEvent::get_Loss)) },
        { "reflectance", number(get(event, &IPhysicalEvent::get_Reflectance)) },
    };
}

// The model keeps attenuation in dB/m.
json sectionJson(IFiberSection* section)
{
    const double attenuation = get(section, &IFiberSection::get_Attenuation);
    return json {
        { "type", "Section" },
        { "position", number(get(section, &IEvent::get_Position)) },
        { "length", number(get(section, &IEvent::get_Length)) },
        { "loss", number(get(section, &IFiberSection::get_Loss)) },
        { "attenuation", number(isNotSet(attenuation) ? attenuation : attenuation * 1000.0) },
    };
}

json eventTableJson(ITrace* trace)
{
    auto events = json::array();
    auto table = get(trace, &ITrace::get_EventTable);
    for (LONG i = 0; table && i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        if (auto event = item.as<IPhysicalEvent>())
            events.push_back(physicalEventJson(event.get()));
        else if (auto section = item.as<IFiberSection>())
            events.push_back(sectionJson(section.get()));
    }
    return events;
}

void analyse(ITrace* trace)
{
    auto analysis = CreateDataObject<IEventAnalysis>(CLSID_EventAnalysis);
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
    auto templating = CreateDataObject<ITemplateAnalysis>(CLSID_TemplateAnalysis);
    put(templating.get(), &ITemplateAnalysis::put_Reference, reference.get());
    put(templating.get(), &ITemplateAnalysis::put_Current, trace);
    call(templating.get(), &ITemplateAnalysis::Analyse);
}

json analyseTrace(ITrace* trace, const std::string& fiber, ITraceCollection* references)
{
    analyse(trace);
    if (references)
        analyseAgainst(trace, references);

    auto settings = require<IAcquisitionSettings>(ComPtr<ITrace>(trace));
    auto single = require<ISinglePulseTrace>(ComPtr<ITrace>(trace));
    const auto samples = get(require<IRawSamples>(ComPtr<ITrace>(trace)).get(), &IRawSamples::get_RawSamples);
    const double wavelength = get(settings.get(), &IAcquisitionSettings::get_Wavelength);
    const double pulse = get(settings.get(), &IAcquisitionSettings::get_Pulse);
    const double period = get(single.get(), &ISinglePulseTrace::get_SamplingPeriod);
    return json {
        { "fiber", fiber },
        { "wavelength_nm", number(wavelength * 1e9) },
        { "pulse_ns", number(pulse * 1e9) },
        { "sampling_period_ns", number(period * 1e9) },
        { "group_index", number(groupIndexOf(trace)) },
        { "samples", static_cast<std::int64_t>(samples.size()) },
        { "events", eventTableJson(trace) },
    };
}

json analyseDocument(ITraceStore* document, ITraceCollection* references)
{
    auto traces = json::array();
    auto fibers = get(document, &ITraceStore::get_Fibers);
    for (LONG f = 0; fibers && f < countOf(fibers); ++f) {
        auto fiber = itemOf(fibers, f);
        const auto name = get(fiber.get(), &IFiber::get_Identifier).utf8();
        auto traceList = get(fiber.get(), &IFiber::get_Traces);
        for (LONG t = 0; traceList && t < countOf(traceList); ++t)
            traces.push_back(analyseTrace(itemOf(traceList, t).get(), name, references));
    }
    return traces;
}

json mergedEventJson(IBidirectionalEvent* item)
{
    if (auto event = ComPtr<IBidirectionalEvent>(item).as<IBidirectionalPhysicalEvent>()) {
        return json {
            { "type", typeName(get(event.get(), &IBidirectionalPhysicalEvent::get_Type)) },
            { "status", static_cast<int>(get(event.get(), &IBidirectionalPhysicalEvent::get_Status)) },
            { "position", number(get(item, &IBidirectionalEvent::get_MeanPosition)) },
            { "loss", number(get(event.get(), &IBidirectionalPhysicalEvent::get_MeanLoss)) },
            { "reflectance", number(get(event.get(), &IBidirectionalPhysicalEvent::get_HighestReflectance)) },
        };
    }
    auto section = require<IBidirectionalFiberSection>(ComPtr<IBidirectionalEvent>(item));
    return json {
        { "type", "Section" },
        { "position", number(get(item, &IBidirectionalEvent::get_MeanPosition)) },
        { "length", number(get(item, &IBidirectionalEvent::get_MeanLength)) },
        { "loss", number(get(section.get(), &IBidirectionalFiberSection::get_MeanLoss)) },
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
        result[key] = eventTableJson(trace);
    }
    const double wavelength = get(require<IAcquisitionSettings>(ab).get(), &IAcquisitionSettings::get_Wavelength);
    result["wavelength_nm"] = number(wavelength * 1e9);
    try {
        auto merge = CreateDataObject<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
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
        reference.emplace(*referenceName);
    const tool::InputFile input(*fileName);
    auto converter = CreateDataObject<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceCollection> references;
    if (reference)
        references = referenceTraces(load(converter.get(), *reference).get(), *reference);
    auto document = load(converter.get(), input);
    json output { { "file", *fileName }, { "traces", analyseDocument(document.get(), references.get()) } };
    if (referenceName)
        output["reference"] = *referenceName;
    if (auto pairs = analysePairs(document.get()); !pairs.empty())
        output["bidirectional"] = pairs;
    std::puts(output.dump(4).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return tool::runTool("trace-analyse", kUsage, argc, argv, analyseFiles);
}

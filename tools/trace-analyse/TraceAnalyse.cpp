// trace-analyse FILE
//
// Loads a trace file through the converter, analyses every trace of every fibre with the
// analysis server's EventAnalysis and prints, per trace, its acquisition and its new event
// table as JSON. Positions are in metres, losses and reflectances in dB, attenuations in dB/km.

#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <string>

using namespace transcoder;
using json = nlohmann::json;

namespace {

// Values the data model holds as "not set" come out as null.
json number(double value)
{
    return isNotSet(value) || std::isnan(value) ? json() : json(value);
}

std::string typeName(EEventType type)
{
    switch (type) {
    case PositiveSplice:
        return "PositiveSplice";
    case NegativeSplice:
        return "NegativeSplice";
    case Reflection:
        return "Reflection";
    case EndOfAnalysis:
        return "EndOfAnalysis";
    case ContinuousFiber:
        return "ContinuousFiber";
    }
    return std::to_string(static_cast<int>(type));
}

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

json analyseTrace(ITrace* trace, const std::string& fiber)
{
    auto analysis = createObject<IEventAnalysis>(CLSID_EventAnalysis);
    put(analysis.get(), &IEventAnalysis::put_Trace, trace);
    call(analysis.get(), &IEventAnalysis::Analyse);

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

json analyseDocument(ITraceStore* document)
{
    auto traces = json::array();
    auto fibers = get(document, &ITraceStore::get_Fibers);
    for (LONG f = 0; fibers && f < countOf(fibers); ++f) {
        auto fiber = itemOf(fibers, f);
        const auto name = get(fiber.get(), &IFiber::get_Identifier).utf8();
        auto traceList = get(fiber.get(), &IFiber::get_Traces);
        for (LONG t = 0; traceList && t < countOf(traceList); ++t)
            traces.push_back(analyseTrace(itemOf(traceList, t).get(), name));
    }
    return traces;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: trace-analyse FILE\n");
        return 2;
    }
    try {
        auto converter = createObject<ITraceTranscoder>(CLSID_TraceTranscoder);
        ComPtr<ITraceStore> document;
        call(converter.get(), &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(argv[1]), document.put());
        const json output { { "file", argv[1] }, { "traces", analyseDocument(document.get()) } };
        // A file name that is not UTF-8 comes out with its bytes replaced, not as an error.
        std::puts(output.dump(4, ' ', false, json::error_handler_t::replace).c_str());
        return 0;
    } catch (const ComError& error) {
        std::fprintf(stderr, "trace-analyse: %s: %s\n", argv[1], error.what());
        return 1;
    }
}

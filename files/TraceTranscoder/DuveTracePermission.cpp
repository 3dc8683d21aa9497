/*
 * Reduces whatever object the client passes to one representative trace, then derives a permission
 * mask from the file format and from that trace's module and events. The format is sorted into a
 * rule first, since the rule decides both where a trace may be looked for and how strictly a trace
 * without its own module model is judged. Only the first trace found is examined, so its answer
 * stands for a whole fibre or document.
 */
#include "files/TraceTranscoder/DuveTracePermission.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TranscoderErrors.h"

using namespace transcoder;

namespace {

// The two masks differ in bits 0x0002 and 0x0080 only, so a change to one usually needs the same
// change in the other.
constexpr LONG kEverything = 0x7FFE;
// Everything but re-analysis and backscatter changes.
constexpr LONG kNoAnalysis = 0x7F7C;

enum class Rule { None, Native, Sor };

Rule ruleOf(LONG format)
{
    switch (format) {
    case Bellcore:
    case Bellcore100:
        return Rule::Sor;
    case Qvt290:
    case Qvt250:
    case Qvt270:
    case TraceStoreFormat:
        return Rule::Native;
    // Any other format ends with ENothing and a success code, not an error.
    default:
        return Rule::None;
    }
}

ComPtr<ITrace> traceOfDocument(ITraceStore* document, Rule rule)
{
    if (auto fibers = get(document, &ITraceStore::get_Fibers))
        return itemOf(get(itemOf(fibers, 0).get(), &IFiber::get_Traces), 0);
    // Bidirectional pairs count under the native rule only; a document holding nothing but pairs
    // raises E_NO_TRACE_GIVEN under the SOR rule.
    if (rule == Rule::Native) {
        if (auto pairs = get(document, &ITraceStore::get_BidirectionalFibers)) {
            auto traces = get(itemOf(pairs, 0).get(), &IBidirectionalFiber::get_BidirectionalTraces);
            return get(itemOf(traces, 0).get(), &IBidirectionalTrace::get_TraceAB);
        }
    }
    raiseTranscoderError(E_NO_TRACE_GIVEN);
}

ComPtr<ITrace> traceOf(IDispatch* object, Rule rule)
{
    if (!object)
        raiseTranscoderError(E_NO_TRACE_GIVEN);
    if (auto trace = comQuery<ITrace>(object))
        return trace;
    if (auto fiber = comQuery<IFiber>(object))
        return itemOf(get(fiber.get(), &IFiber::get_Traces), 0);
    if (auto document = comQuery<ITraceStore>(object))
        return traceOfDocument(document.get(), rule);
    raiseTranscoderError(E_NO_TRACE_GIVEN);
}

// The SOR load gives another maker's trace the model number -1, which the one-byte fields of
// the older formats keep as 255; its model name is the other maker's instrument.
bool isOtherMakersModel(IModuleInformation* module)
{
    auto orca = ComPtr<IModuleInformation>(module).as<IModuleOrcaInformation>();
    // A module without this interface reads as model 0, which leaves the decision to the model
    // name alone.
    const LONG model = orca ? get(orca.get(), &IModuleOrcaInformation::get_ModelNumber) : 0;
    return model == -1 || model == 255;
}

bool isOwnTrace(ITrace* trace)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    if (!module)
        throw ComError(E_POINTER);
    return get(module.get(), &IModuleInformation::get_ModelName).length() != 0 && !isOtherMakersModel(module.get());
}

// Foreign SOR data carries real cursors when its third item does not span a single sample.
bool hasRealCursors(ITrace* trace)
{
    auto table = get(trace, &ITrace::get_EventTable);
    if (!table || countOf(table) < 3)
        return false;
    auto event = require<IPhysicalEvent>(itemOf(table, 2));
    // Cursors at 100 and 101 span one sample and give false; 100 and 150 give true.
    return get(event.get(), &IPhysicalEvent::get_CursorA) != get(event.get(), &IPhysicalEvent::get_CursorB) - 1;
}

} // namespace

const ErrorSource& CDuveTracePermission::errorSource()
{
    static const ErrorSource source { CLSID_DuveTracePermission, &TranscoderModule::messages() };
    return source;
}

HRESULT CDuveTracePermission::CheckPermission(IDispatch* newVal, ESaveFormat format, EDuveTracePermission* pVal)
{
    // Set before anything can throw, so a failed call still leaves ENothing in the result.
    if (pVal)
        *pVal = ENothing;
    return methodFrame(this, IID_IDuveTracePermission, [&] {
        if (!pVal)
            throwError(E_POINTER);
        const Rule rule = ruleOf(format);
        if (rule == Rule::None)
            return;
        auto trace = traceOf(newVal, rule);
        if (isOwnTrace(trace.get())) {
            *pVal = static_cast<EDuveTracePermission>(kEverything);
            return;
        }
        // The native rule short-circuits, so the event table is read for SOR data only.
        if (rule == Rule::Native || hasRealCursors(trace.get()))
            *pVal = static_cast<EDuveTracePermission>(kNoAnalysis);
    });
}

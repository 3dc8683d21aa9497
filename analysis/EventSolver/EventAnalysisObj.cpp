#include "analysis/EventSolver/EventAnalysisObj.h"

#include "analysis/EventSolver/AnalysisRoute.h"
#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/TraceConversion.h"
#include "platform/physics/DuveDefaults.h"
#include "analysis/EventSolver/engine/EventManager.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/LegacyStatistics.h"
#include "analysis/EventSolver/engine/MatchEventUtil.h"
#include "analysis/EventSolver/engine/SignalProcessing.h"
#include "analysis/EventSolver/engine/TraceMeasurementsBridge.h"

#include <algorithm>
#include <cmath>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

constexpr char16_t kLegacySolverProgId[] = u"Rera.LegacySolver.EventAnalysis";
// The old table's comments stay on events within the event width of this factor: about the
// samples of 200 ns.
constexpr double kCommentWidthFactor = 20.0;

// A threshold the trace does not really hold (unset: 0, or not a number) takes the default;
// the engine would otherwise delete every event while reporting success.
double Threshold(double value)
{
    return std::isfinite(value) && value != 0.0 ? value : std::nan("");
}

// A position of an event in a table, made absolute by the position of the table's first item.
double DistanceInTable(IEventCollection* table, IPhysicalEvent* event)
{
    auto first = get(table, &IEventCollection::get_Item, 0);
    return get(event, &IEvent::get_Position) + std::fabs(get(first.get(), &IEvent::get_Position));
}

LONG CountOf(IEventCollection* table)
{
    return table ? get(table, &IEventCollection::get_Count) : 0;
}

// The legacy analysis server's class, found by its ProgID (or the CLSID text in its place).
ComPtr<IEventAnalysis> CreateLegacySolver()
{
    SetErrorInfo(0, nullptr);
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(kLegacySolverProgId, &clsid);
    ComPtr<IEventAnalysis> solver;
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IEventAnalysis, solver.putVoid());
    if (SUCCEEDED(hr))
        return solver;
    ComPtr<IErrorInfo> errorInfo;
    if (GetErrorInfo(0, errorInfo.put()) == S_OK)
        throw ComError(hr, std::move(errorInfo));
    const auto text = messageText(nullptr, hr);
    throw ComError(hr, makeErrorInfo(IID_IClassFactory, kLegacySolverProgId, text ? utf8ToUtf16(*text) : u""));
}

// The module model and the samples the trace says it holds choose its analysis.
AnalysisRoute RouteOf(ITrace* trace)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    auto orca = Query<IModuleOrcaInformation>(module.get());
    auto single = Query<ISinglePulseTrace>(trace);
    const LONG samples = single ? get(single.get(), &ISinglePulseTrace::get_NumberOfSamples) : 0;
    const LONG model = orca ? get(orca.get(), &IModuleOrcaInformation::get_ModelNumber) : 0;
    return ChooseAnalysisRoute(orca != nullptr, model, samples);
}

// A splice is a loss or a gain by its measured value, whatever found it.
void TypeSplicesByTheirLoss(dsp::CEventListMng& list)
{
    for (int i = 0; i < list.Count(); ++i) {
        dsp::CPhysicalEvent* event = list.PhysicalAt(i);
        if (!event || (event->m_Type != PositiveSplice && event->m_Type != NegativeSplice))
            continue;
        if (event->m_Loss > 0.0)
            event->m_Type = NegativeSplice;
        else if (event->m_Loss < 0.0)
            event->m_Type = PositiveSplice;
    }
}

// The legacy server gives a group of close events the cursors of its first member, and its
// sub-cursor B stops at the next member, so that a loss measured from them ends inside the group
// (a pair 5 m apart read as a gain). The loss of a group is measured across all of it: cursor B
// lies as far past the last member as past the first, and the fit after it reaches the next event,
// as the legacy server places the sub-cursors of events apart.
void CoverGroups(dsp::CEventListMng& list, int lastIndex)
{
    for (int i = 0; i < list.Count(); ++i) {
        dsp::CPhysicalEvent* event = list.PhysicalAt(i);
        if (!event || event->m_SubEvents.empty())
            continue;
        int last = event->m_CursorA;
        for (const auto& sub : event->m_SubEvents)
            last = std::max(last, sub.m_PositionIndex);
        event->m_CursorB = std::min(std::max(event->m_CursorB, last + event->m_CursorB - event->m_CursorA), lastIndex);
        const dsp::CPhysicalEvent* next = nullptr;
        for (int k = i + 1; k < list.Count() && !next; ++k)
            next = list.PhysicalAt(k);
        event->m_SubCursorB = std::max({ event->m_SubCursorB, event->m_CursorB, next ? next->m_CursorA : lastIndex });
    }
}

void RemoveFiberSections(dsp::CEventListMng& list)
{
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list.SectionAt(i))
            list.RemoveAt(i);
}

} // namespace

HRESULT CEventAnalysisObj::finalConstruct()
{
    try {
        m_SoftwareVersion = GetSoftwareStamp();
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(IID_IClassFactory, error);
    }
}

HRESULT CEventAnalysisObj::get_Trace(ITrace** value)
{
    return methodFrame(this, IID_IEventAnalysis, [&] {
        CheckOut(value);
        m_Trace.copyTo(value);
    });
}

HRESULT CEventAnalysisObj::put_Trace(ITrace* value)
{
    ObjectLock::Guard guard(objectLock());
    m_Trace = value;
    return S_OK;
}

HRESULT CEventAnalysisObj::get_Trace(IDispatch** value)
{
    return methodFrame(this, IID__IEventAnalysis, [&] {
        CheckOut(value);
        *value = nullptr;
        if (m_Trace)
            *value = Query<IDispatch>(m_Trace.get()).detach();
    });
}

HRESULT CEventAnalysisObj::put_Trace(IDispatch* value)
{
    return put_Trace(comQuery<ITrace>(value).get());
}

HRESULT CEventAnalysisObj::GetFlag(REFIID iid, const bool& flag, LONG* value)
{
    return methodFrame(this, iid, [&] {
        CheckOut(value);
        *value = flag ? -1 : 0;
    });
}

HRESULT CEventAnalysisObj::PutFlag(bool& flag, LONG value)
{
    ObjectLock::Guard guard(objectLock());
    flag = value != 0;
    return S_OK;
}

HRESULT CEventAnalysisObj::get_KeepSpanStart(LONG* value)
{
    return GetFlag(IID_IEventAnalysis, m_KeepSpanStart, value);
}

HRESULT CEventAnalysisObj::put_KeepSpanStart(LONG value)
{
    return PutFlag(m_KeepSpanStart, value);
}

HRESULT CEventAnalysisObj::get_KeepSpanEnd(LONG* value)
{
    return GetFlag(IID_IEventAnalysis, m_KeepSpanEnd, value);
}

HRESULT CEventAnalysisObj::put_KeepSpanEnd(LONG value)
{
    return PutFlag(m_KeepSpanEnd, value);
}

HRESULT CEventAnalysisObj::get_VerifyMergedAfterEndOfFiber(LONG* value)
{
    return GetFlag(IID_IEventAnalysis3, m_VerifyMergedAfterEndOfFiber, value);
}

HRESULT CEventAnalysisObj::put_VerifyMergedAfterEndOfFiber(LONG value)
{
    return PutFlag(m_VerifyMergedAfterEndOfFiber, value);
}

void CEventAnalysisObj::ConvertTrace()
{
    m_SinglePulse = Require<ISinglePulseTrace>(m_Trace.get());
    ConvertTraceToRecord(m_SinglePulse.get(), m_TraceRecord);
    ConvertFiberCharacteristics(
        get(m_Trace.get(), &ITrace::get_PhysicalFiberCharacteristics).get(), m_FiberCharacteristics);
    CompleteForEngines(m_SinglePulse.get(), m_TraceRecord, m_FiberCharacteristics);
}

// What no engine can analyse into a table: a trace without samples, and a group index that would
// turn every position into nothing (0 or not a number) or beyond the fibre parameters' limits.
void CEventAnalysisObj::CheckAnalysable() const
{
    if (m_TraceRecord.SampleCount() == 0)
        RaiseInvalidTrace("The trace holds no samples: there is nothing to analyse.");
    for (const auto& section : m_FiberCharacteristics) {
        if (!(section.Ior >= dsp::GetMinimumIor() && section.Ior <= dsp::GetMaximumIor()))
            RaiseInvalidTraceValue("group index");
    }
}

ISinglePulseTrace* CEventAnalysisObj::PrepareRecord()
{
    ConvertTrace();
    m_Bridge.Setup(m_TraceRecord);
    m_Bridge.SetFiberCharacteristics(m_FiberCharacteristics);
    return m_SinglePulse.get();
}

void CEventAnalysisObj::SetThresholds()
{
    auto thresholds = Query<IEventDetectionThresholds>(m_Trace.get());
    if (!thresholds)
        return;
    m_Bridge.SetEndOfFiberThreshold(Threshold(get(thresholds.get(), &IEventDetectionThresholds::get_EndOfFiber)));
    m_Bridge.SetSpliceLossThreshold(Threshold(get(thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss)));
    m_Bridge.SetReflectanceThreshold(Threshold(get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance)));
}

void CEventAnalysisObj::WriteLinkValues(const dsp::CEventListMng& list)
{
    dsp::CTraceMeasurementsBridge measurements;
    measurements.SetTrace(&m_TraceRecord);
    measurements.SetCharacteristics(&m_FiberCharacteristics);
    put(m_Trace.get(), &ITrace::put_SpansLoss, measurements.SpansLoss(list, true, true));
    put(m_Trace.get(), &ITrace::put_SpansLength, measurements.SpansLength(list));
    put(m_Trace.get(), &ITrace::put_TotalOrl, measurements.TotalOrl(list));
}

void CEventAnalysisObj::WriteResults(dsp::CEventListMng& list)
{
    dsp::CEventManager manager(list, m_TraceRecord, m_FiberCharacteristics);
    manager.ResetSpans();
    dsp::MarkDefaultSpans(manager, list);
    put(m_Trace.get(), &ITrace::put_EventTable, ConvertListToEventTable(list).get());
    WriteLinkValues(list);
}

// The oldest models: the legacy analysis server writes its table into the trace, and this server
// measures it again, applies the trace's thresholds and writes its own table in its place.
void CEventAnalysisObj::AnalyseWithLegacyServer(IEventCollection* oldTable)
{
    ConvertTrace();
    CheckAnalysable();
    const dsp::CAcquisitionRecord& first = m_TraceRecord.Acquisition(0);
    if (!std::isfinite(first.NominalPulseWidth) || !(first.NominalPulseWidth > 0.0))
        RaiseInvalidTraceValue("pulse width");
    if (!std::isfinite(m_TraceRecord.m_SamplingPeriod) || !(m_TraceRecord.m_SamplingPeriod > 0.0))
        RaiseInvalidTraceValue("sampling period");
    dsp::CEventListMng oldList;
    ConvertEventTableToList(oldTable, oldList);
    auto solver = CreateLegacySolver();
    throwIfFailed(solver->put_Trace(m_Trace.get()), solver.get());
    throwIfFailed(solver->Analyse(), solver.get());

    dsp::CEventListMng list;
    ConvertEventTableToList(get(m_Trace.get(), &ITrace::get_EventTable).get(), list);
    RemoveFiberSections(list);
    CoverGroups(list, m_TraceRecord.SampleCount() - 1);
    MeasureLegacyServerTable(list);
    // The pulse in seconds where the event width takes nanoseconds, as the comments always matched.
    const int width = DuveLegacyAnalysis::GetEventWidth(first.NominalPulseWidth, m_TraceRecord.m_SamplingPeriod,
        kCommentWidthFactor);
    const double tolerance =
        dsp::IndexToDistance(m_FiberCharacteristics, m_TraceRecord.m_SamplingPeriod, 0, 0.0, width);
    dsp::CopyMatchingComments(oldList, list, tolerance);
    put(m_Trace.get(), &ITrace::put_EventTable, ConvertListToEventTable(list).get());
    WriteLinkValues(list);
}

void CEventAnalysisObj::MeasureLegacyServerTable(dsp::CEventListMng& list)
{
    dsp::CEventManager manager(list, m_TraceRecord, m_FiberCharacteristics);
    manager.ResetSpans();
    auto thresholds = Require<IEventDetectionThresholds>(m_Trace.get());
    dsp::CSignalProcessing engine;
    engine.SetEndOfFiberThreshold(Threshold(get(thresholds.get(), &IEventDetectionThresholds::get_EndOfFiber)));
    engine.SetSpliceLossThreshold(Threshold(get(thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss)));
    engine.SetReflectanceThreshold(Threshold(get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance)));
    engine.SetTrace(&m_TraceRecord);
    engine.SetFiberCharacteristics(&m_FiberCharacteristics);
    engine.SetEvents(&list);
    engine.ComputeEventValues(-1);
    engine.ApplyThresholds();
    engine.RemoveEventsAfterEnd();
    dsp::MarkDefaultSpans(manager, list);
    manager.RecomputeAll();
    // The re-measure gives the echoes left after the end a loss again, and may find a splice's
    // loss on the other side of zero from the type the legacy server gave it.
    engine.RemoveEventsAfterEnd();
    TypeSplicesByTheirLoss(list);
}

void CEventAnalysisObj::AnalyseWithOwnEngines(IEventCollection* oldTable)
{
    PrepareRecord();
    CheckAnalysable();
    SetThresholds();
    dsp::CEventListMng list;
    ConvertEventTableToList(oldTable, list);
    m_Bridge.SetEventList(list);
    m_Bridge.SetVerifyMergedAfterEndOfFiber(m_VerifyMergedAfterEndOfFiber);
    RaiseEngineResult(m_Bridge.Run());
    put(m_Trace.get(), &ITrace::put_InjectionLevel, m_TraceRecord.m_InjectionLevel);
    WriteResults(list);
}

void CEventAnalysisObj::KeepSpans(IEventCollection* oldTable)
{
    if (CountOf(oldTable) == 0 || !(m_KeepSpanStart || m_KeepSpanEnd))
        return;
    auto newTable = get(m_Trace.get(), &ITrace::get_EventTable);
    const bool hasNew = CountOf(newTable.get()) > 0;
    ComPtr<IPhysicalEvent> start;
    double startDistance = 0.0;
    if (m_KeepSpanStart) {
        start = get(oldTable, &IEventCollection::get_SpanStartEvent);
        if (start)
            startDistance = DistanceInTable(oldTable, start.get());
    } else if (hasNew) {
        start = get(newTable.get(), &IEventCollection::get_SpanStartEvent);
        if (start)
            startDistance = DistanceInTable(newTable.get(), start.get());
    }
    ComPtr<IPhysicalEvent> end;
    double endDistance = 0.0;
    if (hasNew) {
        end = get(newTable.get(), &IEventCollection::get_SpanEndEvent);
        if (end)
            endDistance = DistanceInTable(newTable.get(), end.get());
    }
    bool addAfterEndOfFiber = false;
    if (m_KeepSpanEnd) {
        end = get(oldTable, &IEventCollection::get_SpanEndEvent);
        if (end) {
            const double kept = DistanceInTable(oldTable, end.get());
            addAfterEndOfFiber = kept > endDistance;
            endDistance = kept;
        }
    }
    if (!start || !end)
        return;
    auto management = Create<IEventManagement2>(CLSID_EventManagement);
    put(management.get(), &IEventManagement::put_Trace, m_Trace.get());
    throwIfFailed(management->SetSpans2(startDistance, endDistance, ToVariantBool(addAfterEndOfFiber)),
        management.get());
}

void CEventAnalysisObj::StampSoftware()
{
    auto context = get(m_Trace.get(), &ITrace::get_SoftwareContext);
    if (!context) {
        context = Create<ISoftwareContext>(CLSID_SoftwareContext);
        put(m_Trace.get(), &ITrace::put_SoftwareContext, context.get());
    }
    Bstr stamp(std::u16string_view{m_SoftwareVersion});
    put(context.get(), &ISoftwareContext::put_AnalysisVersion, stamp.get());
}

HRESULT CEventAnalysisObj::Analyse()
{
    return methodFrame(this, IID_IEventAnalysis, [&] {
        if (!m_Trace)
            RaiseError(E_NO_TRACE);
        auto oldTable = get(m_Trace.get(), &ITrace::get_EventTable);
        if (RouteOf(m_Trace.get()) == AnalysisRoute::LegacyServer)
            AnalyseWithLegacyServer(oldTable.get());
        else
            AnalyseWithOwnEngines(oldTable.get());
        KeepSpans(oldTable.get());
        StampSoftware();
    });
}

HRESULT CEventAnalysisObj::FixCursor()
{
    return methodFrame(this, IID_IEventAnalysis2, [&] {
        if (!m_Trace)
            RaiseError(E_NO_TRACE);
        auto oldTable = get(m_Trace.get(), &ITrace::get_EventTable);
        PrepareRecord();
        dsp::CEventListMng list;
        ConvertEventTableToList(oldTable.get(), list);
        m_Bridge.SetEventList(list);
        m_Bridge.FixCursorB();
        WriteResults(list);
        KeepSpans(oldTable.get());
        StampSoftware();
    });
}

bool CEventAnalysisObj::HasInvalidCursors()
{
    auto module = get(m_Trace.get(), &ITrace::get_ModuleInformation);
    auto orca = Query<IModuleOrcaInformation>(module.get());
    if (!orca || get(orca.get(), &IModuleOrcaInformation::get_ModelNumber) != -1)
        return false;
    auto table = get(m_Trace.get(), &ITrace::get_EventTable);
    const LONG count = CountOf(table.get());
    for (LONG k = 0; k < count; ++k) {
        auto event = Query<IPhysicalEvent2>(get(table.get(), &IEventCollection::get_Item, k).get());
        if (!event)
            continue;
        const LONG subA = get(event.get(), &IPhysicalEvent::get_SubCursorA);
        const LONG a = get(event.get(), &IPhysicalEvent::get_CursorA);
        const LONG b = get(event.get(), &IPhysicalEvent::get_CursorB);
        const LONG subB = get(event.get(), &IPhysicalEvent::get_SubCursorB);
        if (a != subA || b != a + 1 || b != subB)
            continue;
        if (k > 0)
            return true;
        if (get(event.get(), &IPhysicalEvent::get_Loss) != 0.0 &&
            std::isfinite(get(event.get(), &IPhysicalEvent::get_Reflectance)))
            return true;
    }
    return false;
}

HRESULT CEventAnalysisObj::IsValidCursor(LONG* value)
{
    return methodFrame(this, IID_IEventAnalysis2, [&] {
        CheckOut(value);
        if (!m_Trace)
            throw ComError(E_POINTER);
        *value = HasInvalidCursors() ? 0 : -1;
    });
}

} // namespace event_solver

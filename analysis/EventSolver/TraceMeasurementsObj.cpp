/*
 * Measures one trace between markers given in metres, and writes recomputed losses, levels and
 * positions back into its event table. Setting a trace converts it into a plain record, a section
 * list and an engine event list, and the bridge computes from these. The cursor members pass
 * through Measure, which checks the markers and refreshes the distance origin before converting
 * metres to sample indexes. The link values pass through LinkValue, which needs only a trace.
 * Recalculate instead walks the live table item by item, and derives its origin from the span
 * start's cursor A rather than from stored positions.
 */
#include "analysis/EventSolver/TraceMeasurementsObj.h"

#include "platform/physics/Units.h"
#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/TraceConversion.h"
#include "platform/com/SafeArrayValue.h"

#include <cmath>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

constexpr double kSentinel = 1000.0;       // the engines' "no value"
constexpr double kFirstCursorSlack = 0.0001; // m

// Only +1000 becomes NaN here; -1000 passes through as an ordinary number. The comparison is
// exact, so the value must be tested before it is scaled.
double NotSentinel(double value)
{
    return value == kSentinel ? std::nan("") : value;
}

// For results where the engines may use either sign of the marker value; a NaN input stays NaN.
double NotEitherSentinel(double value)
{
    return std::fabs(value) == kSentinel ? std::nan("") : value;
}

// The highest raw sample from B back over the event (a later equal sample wins), as the
// reflectance is read.
int PeakIndex(const std::vector<USHORT>& raw, LONG a, LONG b)
{
    // An index outside the samples reads as 0, so cursors beyond the data need no separate check.
    const auto at = [&](LONG i) { return i >= 0 && i < LONG(raw.size()) ? raw[size_t(i)] : USHORT(0); };
    LONG peak = b;
    // The search starts at b, and a itself is left out. On a tie b gives way to an earlier sample,
    // and among those the last wins: with a = 10, b = 14 and samples 11 to 14 of 5, 9, 9, 9 the
    // result is 13. If nothing lies between a and b, the result is b.
    for (LONG i = a + 1; i < b; ++i)
        if (at(i) >= at(peak))
            peak = i;
    return static_cast<int>(peak);
}

} // namespace

void CTraceMeasurementsObj::RequireTrace() const
{
    if (!m_Trace)
        RaiseError(E_NO_TRACE);
}

int CTraceMeasurementsObj::ToIndex(double distance) const
{
    // Distances count from the span start, so the result depends on m_DistanceOrigin being current
    // when this is called.
    return dsp::DistanceToIndex(m_Characteristics, m_Record.m_SamplingPeriod, 0, m_DistanceOrigin, distance);
}

double CTraceMeasurementsObj::ToDistance(int index) const
{
    return dsp::IndexToDistance(m_Characteristics, m_Record.m_SamplingPeriod, 0, m_DistanceOrigin, index);
}

// The origin is a difference of two stored positions, so it does not matter where the table puts
// its zero: span start 1500 and launch 0 give 1500 m, and so do 0 and -1500.
void CTraceMeasurementsObj::RefreshDistanceOrigin()
{
    // Cleared first, so a trace without a table, or a table lacking either event, measures from an
    // origin of 0 and not from the previous one.
    m_DistanceOrigin = 0.0;
    auto table = get(m_Trace.get(), &ITrace::get_EventTable);
    if (!table)
        return;
    auto start = get(table.get(), &IEventCollection::get_SpanStartEvent);
    auto launch = get(table.get(), &IEventCollection::get_LaunchLevelEvent);
    if (start && launch)
        m_DistanceOrigin = get(start.get(), &IEvent::get_Position) - get(launch.get(), &IEvent::get_Position);
}

HRESULT CTraceMeasurementsObj::get_Trace(ITrace** value)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        CheckOut(value);
        m_Trace.copyTo(value);
    });
}

HRESULT CTraceMeasurementsObj::put_Trace(ITrace* value)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        m_Trace = value;
        // Null drops the trace but leaves the record, bridge and engine list as they are.
        // RequireTrace is what keeps the measuring members from using them afterwards.
        if (!value)
            return;
        auto pulse = Require<ISinglePulseTrace>(value);
        ConvertTraceToRecord(pulse.get(), m_Record);
        ConvertFiberCharacteristics(get(value, &ITrace::get_PhysicalFiberCharacteristics).get(), m_Characteristics);
        // Has to follow both conversions, because it fills in what they left out and brings the
        // samples to the engine scale.
        CompleteForEngines(pulse.get(), m_Record, m_Characteristics);
        // The bridge is given the addresses of members, so later changes must refill m_Record and
        // m_Characteristics in place.
        m_Bridge.SetTrace(&m_Record);
        m_Bridge.SetCharacteristics(&m_Characteristics);
        // Without a table the pointer stays null, which the link values report as NaN. Dropping
        // the old list keeps the previous trace's events out of the new results.
        m_EventList.reset();
        if (auto table = get(value, &ITrace::get_EventTable)) {
            m_EventList = std::make_unique<dsp::CEventListMng>();
            ConvertEventTableToList(table.get(), *m_EventList);
        }
        RefreshDistanceOrigin();
    });
}

HRESULT CTraceMeasurementsObj::get_Trace(IDispatch** value)
{
    return methodFrame(this, IID__ITraceMeasurements, [&] {
        CheckOut(value);
        *value = m_Trace ? Query<IDispatch>(m_Trace.get()).detach() : nullptr;
    });
}

HRESULT CTraceMeasurementsObj::put_Trace(IDispatch* value)
{
    // The queried pointer is a temporary that lives until the inner call has returned.
    return put_Trace(comQuery<ITrace>(value).get());
}

void CTraceMeasurementsObj::BeginCursors(double first)
{
    RequireTrace();
    // The slack absorbs rounding in a marker placed on the first sample. If sample 0 lies at -1500
    // m, a marker at -1500.00005 is accepted and one at -1500.001 is refused.
    if (first + kFirstCursorSlack < ToDistance(0))
        RaiseError(E_INVALID_CURSORS);
    RefreshDistanceOrigin();
}

// Valid indexes run from 0 to SampleCount() - 1. Anything else ends the measurement with
// E_INVALID_CURSORS.
int CTraceMeasurementsObj::CheckedIndex(double distance) const
{
    const int index = ToIndex(distance);
    if (index < 0 || index >= m_Record.SampleCount())
        RaiseError(E_INVALID_CURSORS);
    return index;
}

// Callers work out the marker order beforehand, and a wrong order is reported ahead of a missing
// trace. A NaN marker fails every <= comparison and so counts as wrong order. The callback runs
// after the origin has been refreshed, so distances must be converted to indexes inside it, not
// before the call.
HRESULT CTraceMeasurementsObj::Measure(double* value, double first, bool ordered, const std::function<double()>& measure)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        CheckOut(value);
        if (!ordered)
            RaiseError(E_INVALID_CURSORS);
        BeginCursors(first);
        *value = measure();
    });
}

HRESULT CTraceMeasurementsObj::Attenuation(double cursorA, double cursorB, double* value)
{
    return Measure(value, cursorA, cursorA <= cursorB, [&] {
        // The marker value is tested before the division: at 0.5 m per sample, 1000 would become
        // 2000 and no longer be recognised. An ordinary 0.002 per sample becomes 0.004 per metre,
        // and NaN stays NaN.
        const double perSample = NotSentinel(m_Bridge.AttenuationByIndex(CheckedIndex(cursorA), CheckedIndex(cursorB)));
        return perSample / m_Bridge.GetMetresPerSample();
    });
}

HRESULT CTraceMeasurementsObj::Loss(double cursorA, double cursorB, double* value)
{
    return Measure(value, cursorA, cursorA <= cursorB,
        [&] { return NotSentinel(m_Bridge.LossByIndex(CheckedIndex(cursorA), CheckedIndex(cursorB))); });
}

HRESULT CTraceMeasurementsObj::SpliceLoss(double subCursorA, double cursorA, double cursorB, double subCursorB,
    double* value)
{
    // Neighbouring cursors may coincide; only a reversed pair is refused.
    const bool ordered = subCursorA <= cursorA && cursorA <= cursorB && cursorB <= subCursorB;
    return Measure(value, subCursorA, ordered, [&] {
        return NotSentinel(m_Bridge.SpliceLossByIndex(CheckedIndex(subCursorA), CheckedIndex(cursorA),
            CheckedIndex(cursorB), CheckedIndex(subCursorB)));
    });
}

HRESULT CTraceMeasurementsObj::Orl(double cursorA, double cursorB, double* value)
{
    return Measure(value, cursorA, cursorA <= cursorB,
        [&] { return NotEitherSentinel(m_Bridge.OrlByIndex(CheckedIndex(cursorA), CheckedIndex(cursorB), 0.0)); });
}

HRESULT CTraceMeasurementsObj::Reflectance(double subCursorA, double cursorA, double cursorB, double* value)
{
    return Measure(value, subCursorA, subCursorA <= cursorA && cursorA <= cursorB, [&] {
        // The bridge needs somewhere to report saturation, but this member returns only the value.
        // RecalculateEvent is where the flag is kept, in the event's status.
        bool saturated = false;
        return NotEitherSentinel(m_Bridge.ReflectanceByIndex(CheckedIndex(subCursorA), CheckedIndex(cursorA),
            CheckedIndex(cursorB), saturated));
    });
}

HRESULT CTraceMeasurementsObj::CurveLevelValue(double cursor, double* value)
{
    return Measure(value, cursor, true, [&] {
        const int index = CheckedIndex(cursor);
        // Stored samples are scaled integers: at 1024 per dB, a sample of 20480 reads as 20 dB.
        return m_Record.Sample(index) / m_Record.m_ScaleFactor;
    });
}

HRESULT CTraceMeasurementsObj::ComputeLSAFitValue(double start, double end, double at, double* value)
{
    // Only the start is held against the beginning of the trace. The three indexes go to the
    // bridge without CheckedIndex, and neither their order nor their upper range is tested here.
    return Measure(value, start, true,
        [&] { return NotSentinel(m_Bridge.FitLevelByIndex(ToIndex(start), ToIndex(end), ToIndex(at))); });
}

// The result is not checked against the sample count, so a caller that means to read a sample with
// it must check the range.
HRESULT CTraceMeasurementsObj::DistanceToIndex(double distance, LONG* value)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        CheckOut(value);
        RequireTrace();
        RefreshDistanceOrigin();
        *value = ToIndex(distance);
    });
}

HRESULT CTraceMeasurementsObj::IndexToDistance(LONG index, double* value)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        CheckOut(value);
        // A negative index is refused even before the trace is looked for, while an index past the
        // last sample is accepted and converted.
        if (index < 0)
            RaiseError(E_INVALIDARG);
        RequireTrace();
        RefreshDistanceOrigin();
        *value = ToDistance(index);
    });
}

HRESULT CTraceMeasurementsObj::GetIorByDistance(double distance, LONG index, double* value)
{
    return methodFrame(this, IID_ITraceMeasurements2, [&] {
        CheckOut(value);
        RequireTrace();
        // The helix factor comes from the first section alone and applies to the whole distance.
        // The index times the sampling period is a time; multiplied by the speed at an index of
        // refraction of 1 it gives a length, which is divided by the real distance from the
        // launch. If that length is 1500 m and distance plus origin is 1000 m, the result is 1.5.
        const double helix = m_Characteristics.empty() ? 0.0 : m_Characteristics.front().HelixFactor;
        *value = index * m_Record.m_SamplingPeriod * physics::metresPerSecond(1.0, helix) / (distance + m_DistanceOrigin);
    });
}

// Unlike Measure, this neither checks cursors nor refreshes the distance origin.
HRESULT CTraceMeasurementsObj::LinkValue(double* value, const std::function<double()>& measure)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        CheckOut(value);
        RequireTrace();
        *value = measure();
    });
}

HRESULT CTraceMeasurementsObj::ListLinkValue(double* value, ListValue member)
{
    // The member pointer lets the getters share one rule: no engine list means a successful call
    // that returns NaN.
    return LinkValue(value, [&] { return m_EventList ? (m_Bridge.*member)(*m_EventList) : std::nan(""); });
}

HRESULT CTraceMeasurementsObj::SpanLinkValue(double* value, SpanValue member)
{
    // The two flags are read at each call, so changing one affects the next read without setting
    // the trace again.
    return LinkValue(value, [&] {
        return m_EventList ? (m_Bridge.*member)(*m_EventList, m_IncludeSpanStart, m_IncludeSpanEnd) : std::nan("");
    });
}

HRESULT CTraceMeasurementsObj::get_SpansOrl(double* value)
{
    return LinkValue(value, [&] { return m_EventList ? m_Bridge.SpansOrl(*m_EventList) : std::nan(""); });
}

HRESULT CTraceMeasurementsObj::get_TotalOrl(double* value)
{
    return LinkValue(value, [&] { return m_EventList ? m_Bridge.TotalOrl(*m_EventList) : std::nan(""); });
}

HRESULT CTraceMeasurementsObj::get_FiberLength(double* value)
{
    return ListLinkValue(value, &dsp::CTraceMeasurementsBridge::FiberLength);
}

HRESULT CTraceMeasurementsObj::get_SpansLoss(double* value)
{
    return SpanLinkValue(value, &dsp::CTraceMeasurementsBridge::SpansLoss);
}

HRESULT CTraceMeasurementsObj::get_TotalLoss(double* value)
{
    return ListLinkValue(value, &dsp::CTraceMeasurementsBridge::TotalLoss);
}

HRESULT CTraceMeasurementsObj::get_MinimumInjectionLevel(double* value)
{
    // Does not use the event list, so it has no NaN case for a trace without a table.
    return LinkValue(value, [&] { return m_Bridge.MinimumInjectionLevel(); });
}

HRESULT CTraceMeasurementsObj::get_MaximumInjectionLevel(double* value)
{
    return LinkValue(value, [&] { return m_Bridge.MaximumInjectionLevel(); });
}

HRESULT CTraceMeasurementsObj::get_SpansAverageSpliceLoss(double* value)
{
    return SpanLinkValue(value, &dsp::CTraceMeasurementsBridge::SpansAverageSpliceLoss);
}

HRESULT CTraceMeasurementsObj::get_SpansMaximumSpliceLoss(double* value)
{
    return SpanLinkValue(value, &dsp::CTraceMeasurementsBridge::SpansMaximumSpliceLoss);
}

HRESULT CTraceMeasurementsObj::get_AverageSpliceLoss(double* value)
{
    return ListLinkValue(value, &dsp::CTraceMeasurementsBridge::AverageSpliceLoss);
}

HRESULT CTraceMeasurementsObj::get_MaximumSpliceLoss(double* value)
{
    return ListLinkValue(value, &dsp::CTraceMeasurementsBridge::MaximumSpliceLoss);
}

// Reads the stored positions of the live table. Either span event missing gives NaN; a start at 0
// and an end at 8500 give 8500 m.
double CTraceMeasurementsObj::SpansLengthFromTable()
{
    auto table = get(m_Trace.get(), &ITrace::get_EventTable);
    if (!table)
        return std::nan("");
    auto start = get(table.get(), &IEventCollection::get_SpanStartEvent);
    auto end = get(table.get(), &IEventCollection::get_SpanEndEvent);
    if (!start || !end)
        return std::nan("");
    return get(end.get(), &IEvent::get_Position) - get(start.get(), &IEvent::get_Position);
}

HRESULT CTraceMeasurementsObj::get_SpansLength(double* value)
{
    return LinkValue(value, [&] { return SpansLengthFromTable(); });
}

HRESULT CTraceMeasurementsObj::get_AcquisitionLength(double* value)
{
    return LinkValue(value, [&] {
        // An empty record gives 0, since there is no last sample to convert.
        if (m_Record.SampleCount() < 1)
            return 0.0;
        auto pulse = Require<ISinglePulseTrace>(m_Trace.get());
        // The first acquisition is fetched only so that a failure to provide it fails the call;
        // its content is not used.
        auto acquisitions = get(pulse.get(), &ISinglePulseTrace::get_AcquisitionDatas);
        get(Deref(acquisitions.get()), &IAcquisitionDataCollection::get_Item, 0);
        // The last sample's distance counts from the span start: with an origin of 1500 m, a trace
        // reaching 10000 m from the launch gives 8500.
        return ToDistance(m_Record.SampleCount() - 1);
    });
}

// The flag arrives by reference so that it is read inside the method frame and not before it. No
// trace is needed.
HRESULT CTraceMeasurementsObj::GetFlag(const bool& flag, VARIANT_BOOL* value)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        CheckOut(value);
        *value = ToVariantBool(flag);
    });
}

// Only the low 16 bits count, as VARIANT_BOOL is 16 bits wide.
HRESULT CTraceMeasurementsObj::PutFlag(bool& flag, VARIANT_BOOL value)
{
    // There is no method frame here, so the object lock is taken directly.
    ObjectLock::Guard guard(objectLock());
    flag = (static_cast<unsigned>(value) & 0xFFFFu) != 0;
    return S_OK;
}

HRESULT CTraceMeasurementsObj::get_IncludeSpanStart(VARIANT_BOOL* value)
{
    return GetFlag(m_IncludeSpanStart, value);
}

HRESULT CTraceMeasurementsObj::put_IncludeSpanStart(VARIANT_BOOL value)
{
    return PutFlag(m_IncludeSpanStart, value);
}

HRESULT CTraceMeasurementsObj::get_IncludeSpanEnd(VARIANT_BOOL* value)
{
    return GetFlag(m_IncludeSpanEnd, value);
}

HRESULT CTraceMeasurementsObj::put_IncludeSpanEnd(VARIANT_BOOL value)
{
    return PutFlag(m_IncludeSpanEnd, value);
}

HRESULT CTraceMeasurementsObj::get_IncludeFiberSections(VARIANT_BOOL* value)
{
    return GetFlag(m_IncludeFiberSections, value);
}

HRESULT CTraceMeasurementsObj::put_IncludeFiberSections(VARIANT_BOOL value)
{
    return PutFlag(m_IncludeFiberSections, value);
}

HRESULT CTraceMeasurementsObj::CumulativeLoss(IEvent* event, double* value)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        CheckOut(value);
        RequireTrace();
        // Written to the output before the table is read, so the early return below leaves NaN
        // there.
        double result = std::nan("");
        *value = result;
        auto table = get(m_Trace.get(), &ITrace::get_EventTable);
        if (!table)
            return;
        const bool eventIsSection = static_cast<bool>(Query<IFiberSection>(event));
        bool inSpan = false;
        const LONG count = get(table.get(), &IEventCollection::get_Count);
        for (LONG i = 0; i < count; ++i) {
            auto item = get(table.get(), &IEventCollection::get_Item, i);
            double itemValue = std::nan("");
            bool endsSpan = false;
            if (auto physical = Query<IPhysicalEvent>(item.get())) {
                const LONG status = get(physical.get(), &IPhysicalEvent::get_Status);
                // The end is only noted here and takes effect after the sum, so that the span's
                // last event still counts as inside it.
                inSpan = inSpan || (status & SpanStart);
                endsSpan = status & SpanEnd;
                itemValue = get(physical.get(), &IPhysicalEvent::get_Loss);
                // A flag that is off removes the event's loss from the sum but not its effect on
                // where the span begins or ends.
                if (((status & SpanStart) && !m_IncludeSpanStart) || (endsSpan && !m_IncludeSpanEnd))
                    itemValue = std::nan("");
            } else if (m_IncludeFiberSections) {
                // With sections switched off their value stays NaN and is skipped, though they
                // still take part in the position tests.
                itemValue = get(Require<IFiberSection>(item.get()).get(), &IFiberSection::get_Loss);
            }
            const double itemPosition = get(item.get(), &IEvent::get_Position);
            // A section shares its position with the event it starts from, so for a section the
            // walk stops only at the first item further on. Stopping at an equal position would
            // leave out the section itself.
            if (eventIsSection && get(event, &IEvent::get_Position) < itemPosition)
                break;
            // An item outside a span discards the sum, so the next span starts afresh.
            if (!inSpan) {
                result = std::nan("");
            } else {
                // The first item inside a span turns NaN into 0, so a start event whose loss is
                // excluded or missing yields 0 and not NaN.
                if (!std::isfinite(result))
                    result = 0.0;
                if (std::isfinite(itemValue))
                    result += itemValue;
            }
            if (endsSpan)
                inSpan = false;
            // For an event the test comes after the addition: its own loss is included, and a
            // section beginning at the same position is not.
            if (!eventIsSection && get(Deref(event), &IEvent::get_Position) <= itemPosition)
                break;
        }
        *value = result;
    });
}

HRESULT CTraceMeasurementsObj::CumulativeLoss(IDispatch* event, double* value)
{
    return CumulativeLoss(comQuery<IEvent>(event).get(), value);
}

// Cursor indexes are the input and are never changed; positions are derived from them in both
// modes. Recalculate must have set the distance origin first.
void CTraceMeasurementsObj::RecalculateEvent(IPhysicalEvent* event, const std::vector<USHORT>& raw, LONG limit,
    bool withValues)
{
    using P = IPhysicalEvent;
    const LONG subA = get(event, &P::get_SubCursorA);
    const LONG a = get(event, &P::get_CursorA);
    const LONG b = get(event, &P::get_CursorB);
    const LONG subB = get(event, &P::get_SubCursorB);
    auto subEvents = get(event, &P::get_SubEvents);
    if (withValues) {
        const LONG status = get(event, &P::get_Status);
        const LONG type = get(event, &P::get_Type);
        // The launch level is also the trace's injection level, so both are written from the one
        // result. Other events take the level at cursor A of the fit from sub-cursor A to cursor
        // A.
        if (status & LaunchLevel) {
            const double level = m_Bridge.GetLaunchLevel(a, b, subB);
            put(event, &P::put_CurveLevel, level);
            put(m_Trace.get(), &ITrace::put_InjectionLevel, level);
        } else {
            put(event, &P::put_CurveLevel, m_Bridge.FitLevelByIndex(subA, a, a));
        }
        if (type == Reflection) {
            bool saturated = false;
            put(event, &P::put_Reflectance, m_Bridge.ReflectanceByIndex(subA, a, PeakIndex(raw, a, b), saturated));
            // Only the saturation bit changes, and it is cleared when the peak is no longer
            // saturated. Events that are not reflections keep their status as it was.
            put(event, &P::put_Status, saturated ? (status | Saturated) : (status & ~LONG(Saturated)));
        } else {
            put(event, &P::put_Reflectance, std::nan(""));
        }
        // No splice loss exists at the launch, at the end of analysis, or from the fibre end's
        // cursor A onwards.
        const bool noLoss = type == EndOfAnalysis || a >= limit || (status & LaunchLevel);
        put(event, &P::put_Loss, noLoss ? std::nan("") : m_Bridge.SpliceLossByIndex(subA, a, b, subB));
    }
    // An event without a sub-event collection is treated as having none.
    const LONG subCount = subEvents ? get(subEvents.get(), &ISubEventCollection::get_Count) : 0;
    for (LONG k = 0; k < subCount; ++k) {
        auto sub = get(subEvents.get(), &ISubEventCollection::get_Item, k);
        const LONG peak = get(sub.get(), &ISubEvent::get_PeakPositionIndex);
        if (withValues) {
            // Each sub-event is measured at its own stored peak but against the parent's
            // sub-cursor A and cursor A. Its saturation is not stored.
            bool saturated = false;
            put(sub.get(), &ISubEvent::put_Reflectance, m_Bridge.ReflectanceByIndex(subA, a, peak, saturated));
        }
        put(sub.get(), &ISubEvent::put_Position, ToDistance(get(sub.get(), &ISubEvent::get_PositionIndex)));
        if (auto sub2 = Query<ISubEvent2>(sub.get()))
            put(sub2.get(), &ISubEvent2::put_PeakPositionIndexPosition, ToDistance(peak));
    }
    put(event, &IEvent::put_Position, ToDistance(a));
    // The cursor positions in metres exist only on the newer interface, so older event objects
    // skip this step.
    if (auto event2 = Query<IPhysicalEvent2>(event)) {
        put(event2.get(), &IPhysicalEvent2::put_SubCursorAPosition, ToDistance(subA));
        put(event2.get(), &IPhysicalEvent2::put_CursorAPosition, ToDistance(a));
        put(event2.get(), &IPhysicalEvent2::put_CursorBPosition, ToDistance(b));
        put(event2.get(), &IPhysicalEvent2::put_SubCursorBPosition, ToDistance(subB));
    }
}

void CTraceMeasurementsObj::RecalculateSection(IFiberSection* section, IPhysicalEvent* previous, LONG limit,
    bool withValues)
{
    const LONG a = get(section, &IFiberSection::get_CursorA);
    const LONG b = get(section, &IFiberSection::get_CursorB);
    // The origin cancels out in the difference, so the length does not depend on where the span
    // starts.
    const double length = ToDistance(b) - ToDistance(a);
    if (withValues) {
        auto state = Query<IEventState>(section);
        double loss = std::nan("");
        // A section marked as changed keeps its attenuation, and the loss follows from it: 0.0002
        // per metre over 5000 m gives 1.0. Otherwise the loss is measured from the preceding
        // event's cursors to the section's end. Without such an event, or from the limit onwards,
        // it is NaN.
        if (state && get(state.get(), &IEventState::get_EventChanged))
            loss = get(section, &IFiberSection::get_Attenuation) * length;
        else if (a < limit && previous)
            loss = m_Bridge.SectionLossByIndex(get(previous, &IPhysicalEvent::get_CursorA),
                get(previous, &IPhysicalEvent::get_CursorB), b);
        put(section, &IFiberSection::put_Loss, loss);
    }
    put(section, &IEvent::put_Position, ToDistance(a));
    put(section, &IEvent::put_Length, length);
    if (auto section2 = Query<IFiberSection2>(section)) {
        put(section2.get(), &IFiberSection2::put_CursorAPosition, ToDistance(a));
        put(section2.get(), &IFiberSection2::put_CursorBPosition, ToDistance(b));
    }
}

void CTraceMeasurementsObj::Recalculate(bool withValues)
{
    RequireTrace();
    if (auto table = get(m_Trace.get(), &ITrace::get_EventTable)) {
        auto end = get(table.get(), &IEventCollection::get_FiberEndEvent);
        // Without a fibre end the limit is 0, so events and unchanged sections with a cursor A of
        // 0 or more get a loss of NaN.
        const LONG limit = end ? get(end.get(), &IPhysicalEvent::get_CursorA) : 0;
        // The origin must be 0 while the span start is converted, so that its distance counts from
        // the trace's own zero. With a start at sample 3000 and 0.5 m per sample the origin
        // becomes 1500 m, and sample 3000 then converts to 0.
        m_DistanceOrigin = 0.0;
        auto start = get(table.get(), &IEventCollection::get_SpanStartEvent);
        if (start) {
            put(start.get(), &IEvent::put_Position, 0.0);
            m_DistanceOrigin = ToDistance(get(start.get(), &IPhysicalEvent::get_CursorA));
        }
        std::vector<USHORT> raw;
        // The raw samples serve only the search for reflection peaks, so recalculating positions
        // alone does not require IRawSamples of the trace.
        if (withValues) {
            SafeArrayValue array;
            auto rawSamples = Require<IRawSamples>(m_Trace.get());
            throwIfFailed(rawSamples->get_RawSamples(array.put()), rawSamples.get());
            // An array that cannot be read as USHORT gives an empty list, in which PeakIndex reads
            // every sample as 0.
            raw = array.toVector<USHORT>().value_or(std::vector<USHORT>{});
        }
        // Holds the latest physical event for the sections after it; a section ahead of any event
        // gets null.
        ComPtr<IPhysicalEvent> previous;
        const LONG count = get(table.get(), &IEventCollection::get_Count);
        for (LONG i = 0; i < count; ++i) {
            auto item = get(table.get(), &IEventCollection::get_Item, i);
            if (auto physical = Query<IPhysicalEvent>(item.get())) {
                RecalculateEvent(physical.get(), raw, limit, withValues);
                previous = physical;
            } else {
                RecalculateSection(Require<IFiberSection>(item.get()).get(), previous.get(), limit, withValues);
            }
        }
        // The loop has overwritten this position with a converted one, so it is set back to
        // exactly 0 against rounding.
        if (start)
            put(start.get(), &IEvent::put_Position, 0.0);
        // These totals come from the engine list, not from the items just rewritten, and are left
        // alone when there is no list.
        if (withValues && m_EventList) {
            put(m_Trace.get(), &ITrace::put_TotalOrl, m_Bridge.TotalOrl(*m_EventList));
            put(m_Trace.get(), &ITrace::put_SpansLoss,
                m_Bridge.SpansLoss(*m_EventList, m_IncludeSpanStart, m_IncludeSpanEnd));
        }
    }
    // Has to come after the loop, since it subtracts the positions written there. It also runs
    // without a table, and then stores NaN.
    put(m_Trace.get(), &ITrace::put_SpansLength, SpansLengthFromTable());
}

HRESULT CTraceMeasurementsObj::RecalculateValues()
{
    return methodFrame(this, IID_ITraceMeasurements, [&] { Recalculate(true); });
}

HRESULT CTraceMeasurementsObj::RecalculatePositions()
{
    return methodFrame(this, IID_ITraceMeasurements3, [&] { Recalculate(false); });
}

// The newer engine is re-bound to the new samples whatever their count: it reads the record's
// buffer at each use, so a changed length leaves nothing dangling.
HRESULT CTraceMeasurementsObj::RefreshTraceSamples(SAFEARRAY* samples)
{
    return methodFrame(this, IID_ITraceMeasurements, [&] {
        // A missing trace is no error here: the call succeeds and does nothing.
        if (!m_Trace)
            return;
        const SafeArrayView<USHORT> view(samples, UntypedArrays::ByElementSize);
        // Checked before the record is touched, so a refused array leaves the old samples in use.
        if (!view)
            RaiseError(E_INVALIDARG);
        m_Record.m_Samples.assign(view.values().begin(), view.values().end());
        // The new samples are taken as already being at the engine scale; nothing rescales them.
        // Samples and scale must both be in place before the bridge is refreshed.
        m_Record.m_ScaleFactor = dsp::CTraceRecord::kEngineScale;
        m_Bridge.RefreshSamples();
    });
}

} // namespace event_solver

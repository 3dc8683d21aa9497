/*
 * Completes and copies the view a trace is shown with, taking from the trace what the view lacks:
 * the full distance span, the display range and the two zooms. InitDefaultSpan fills in unset
 * window edges, and InitDefaultZoom then derives the zooms from whatever window is there.
 * GetSpanEndPosition answers in metres, FullSpanKm in kilometres. Failed COM calls go through
 * throwIfFailed, which gets the object concerned.
 */
#include "app/Duve/core/CTraceInfo.h"

#include "analysis/EventSolver/EventSolver.h"
#include "platform/server/ObjectCalls.h"
#include "platform/com/ComError.h"

#include <cmath>
#include <limits>

using namespace object_calls;

namespace {

constexpr double kUnset = -1.0;

// The exact comparison works because -1.0 is stored as a marker, not computed.
bool isSet(double edge) { return edge != kUnset && std::isfinite(edge); }

// How much of `full` the window from `low` to `high` shows; 1 for a window as wide or wider.
double zoomOf(double low, double high, double full)
{
    constexpr double tiny = std::numeric_limits<double>::epsilon();
    const double width = high - low;
    // The width is tested before it divides. A window from 10 to 30 of a full 100 gives 100 / 20 =
    // 5; a reversed window gives a negative quotient and so 1.
    if (std::abs(width) <= tiny || std::abs(full) <= tiny || full / width < 1.0)
        return 1.0;
    return full / width;
}

double displayRange(ITrace* trace)
{
    double range = 0.0;
    throwIfFailed(trace->get_DisplayRange(&range), trace);
    return range;
}

double positionOf(IPhysicalEvent* event)
{
    if (!event)
        throwIfFailed(E_POINTER);
    double position = 0.0;
    throwIfFailed(event->get_Position(&position), event);
    return position;
}

} // namespace

std::optional<double> CTraceInfo::FullSpanKm(ITrace* trace)
{
    auto pulse = Require<ISinglePulseTrace>(trace);
    LONG samples = 0;
    throwIfFailed(pulse->get_NumberOfSamples(&samples), pulse.get());
    if (samples <= 0)
        return std::nullopt;
    auto measurements = Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(measurements->put_Trace(trace), measurements.get());
    double first = 0.0;
    double last = 0.0;
    // Indexes count from 0, so the last sample is samples - 1. Distances of 0 and 50000 m give a
    // span of 50 km.
    throwIfFailed(measurements->IndexToDistance(0, &first), measurements.get());
    throwIfFailed(measurements->IndexToDistance(samples - 1, &last), measurements.get());
    return (last - first) * 0.001;
}

void CTraceInfo::InitDefaultSpan(ITrace* trace)
{
    if (!trace)
        return;
    auto& v = m_view.values;
    // One bad edge replaces both, so an old edge is never paired with a default one. The level
    // window below is judged separately.
    if (v[kViewEnd] == kUnset || !isSet(v[kViewStart]) || !std::isfinite(v[kViewEnd])) {
        // A trace without samples gets an end of 0, equal to the start, and InitDefaultZoom then
        // leaves the zooms alone.
        v[kViewEnd] = FullSpanKm(trace).value_or(0.0);
        v[kViewStart] = 0.0;
        v[kDistanceZoom] = 1.0;
        m_view.extraA = 0.0;
    }
    if (!isSet(v[kLevelMax]) || !isSet(v[kLevelMin])) {
        v[kLevelMin] = 0.0;
        v[kLevelMax] = displayRange(trace);
        v[kLevelZoom] = 1.0;
        m_view.extraB = 0.0;
    }
}

void CTraceInfo::InitDefaultZoom(ITrace* trace)
{
    auto& v = m_view.values;
    const bool finite = std::isfinite(v[kViewStart]) && std::isfinite(v[kViewEnd]) && std::isfinite(v[kLevelMin])
        && std::isfinite(v[kLevelMax]);
    if (!trace || !finite || v[kViewEnd] <= v[kViewStart] || v[kLevelMax] <= v[kLevelMin])
        return;
    v[kDistanceZoom] = zoomOf(v[kViewStart], v[kViewEnd], FullSpanKm(trace).value_or(0.0));
    v[kLevelZoom] = zoomOf(v[kLevelMin], v[kLevelMax], displayRange(trace));
}

double CTraceInfo::GetSpanEndPosition() const
{
    if (!m_spTrace)
        throwIfFailed(E_POINTER);
    ComPtr<IEventCollection> table;
    throwIfFailed(m_spTrace->get_EventTable(table.put()), m_spTrace.get());
    if (!table)
        throwIfFailed(E_POINTER);
    ComPtr<IPhysicalEvent> end;
    throwIfFailed(table->get_SpanEndEvent(end.put()), table.get());
    const double endPosition = positionOf(end.get());
    // With the flag set, an end at 52000 m and a start at 2000 m give a length of 50000 m and a
    // result of 2000 m.
    if (!m_bFlag)
        return endPosition;
    // The B->A trace's span, seen from A: its end less the span's length.
    ComPtr<IPhysicalEvent> start;
    throwIfFailed(table->get_SpanStartEvent(start.put()), table.get());
    const double length = endPosition - positionOf(start.get());
    return endPosition - length;
}

void CTraceInfo::CopyViewState(const CTraceInfo& other)
{
    // The trace, its index, its visibility and the second flag stay this record's own.
    m_view = other.m_view;
    m_bFlag = other.m_bFlag;
    m_nEventTableSelectedItemIndex = other.m_nEventTableSelectedItemIndex;
    m_nZoomOnEvent = other.m_nZoomOnEvent;
}

void CTraceInfo::SetViewState(const ViewState& source, const CDistanceUnit*, bool keep)
{
    // The values travel in metres; the unit only matters for what the graph shows.
    constexpr double kUnsetView = -9999999.0;
    // Place 4 is kViewStart, and it alone decides whether the whole source counts as unset. With
    // keep, such a source is copied as it is.
    const bool unset = source.values[4] == kUnsetView || source.values[4] == -1.0;
    if (unset && !keep) {
        m_view = ViewState();
        return;
    }
    m_view = source;
}

#pragma once
// Calls on the data objects and the analysis from the report: the converter's call helpers, the
// analysis's measurement classes, and values read with a fallback.

#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "model/TraceStore/TraceStore.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace shp {

using transcoder::call;
using transcoder::countOf;
using transcoder::get;
using transcoder::itemOf;
using transcoder::put;

inline std::string Text(const Bstr& value) { return value.utf8(); }

// A text of the job information; a trace without job information (as read from a file that
// holds none) prints empty fields rather than failing the report.
inline std::string JobText(IJobInformation* job, HRESULT (IJobInformation::*member)(BSTR*))
{
    return job ? Text(get(job, member)) : std::string();
}

// Font of section titles in the page engine's font table.
inline constexpr int kTitleFont = 4;

// An OLE date (UTC) as the local date in the user's form, then with the time the local time and
// its offset from UTC in parentheses; empty for no date.
std::string LocalDateText(double date, bool withTime);

// A new trace measurements object on the trace (span start and end included as asked).
inline ComPtr<ITraceMeasurements> MeasurementsOf(ITrace* trace)
{
    auto measurements = transcoder::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    put(measurements.get(), &ITraceMeasurements::put_Trace, trace);
    return measurements;
}

inline double DistanceOfIndex(ITraceMeasurements* measurements, LONG index)
{
    double value = 0.0;
    call(measurements, &ITraceMeasurements::IndexToDistance, index, &value);
    return value;
}

inline LONG IndexOfDistance(ITraceMeasurements* measurements, double distance)
{
    LONG value = 0;
    call(measurements, &ITraceMeasurements::DistanceToIndex, distance, &value);
    return value;
}

// Sub-cursor A, cursor A, cursor B and sub-cursor B of a graphic context (metres), -1 where a
// marker is not placed. A context that no display has written holds four zeros: markers nobody
// placed, not four markers at the trace's start.
inline std::array<double, 4> CursorsOf(IGraphicContext* context)
{
    std::array<double, 4> cursors { get(context, &IGraphicContext::get_SubCursorA), get(context, &IGraphicContext::get_CursorA),
        get(context, &IGraphicContext::get_CursorB), get(context, &IGraphicContext::get_SubCursorB) };
    if (std::all_of(cursors.begin(), cursors.end(), [](double c) { return c == 0.0; }))
        cursors.fill(-1.0);
    return cursors;
}

// Positions of a table's span start (0 when it has none) and span end. A table without a span
// end has no end: every event keeps its number and its reflectance check, as on the display.
struct SpanLimits {
    double m_start = 0.0;
    double m_end = std::numeric_limits<double>::infinity();
};

inline SpanLimits SpanLimitsOf(IEventCollection* table)
{
    SpanLimits limits;
    if (!table)
        return limits;
    if (auto start = get(table, &IEventCollection::get_SpanStartEvent))
        limits.m_start = get(start.get(), &IEvent::get_Position);
    if (auto end = get(table, &IEventCollection::get_SpanEndEvent))
        limits.m_end = get(end.get(), &IEvent::get_Position);
    return limits;
}

} // namespace shp

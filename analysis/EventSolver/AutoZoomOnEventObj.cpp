/*
 * Turns a trace and one of its events into a zoom window that clients then read property by
 * property. ComputeZoomOnEvent converts the trace, its fibre characteristics and the event to
 * engine form, lets the zoom engine compute, and shifts the distances by the position of the
 * launch level event. The getters just read the stored window, so a trace has to be set and a
 * computation made before they tell anything about an event.
 */
#include "analysis/EventSolver/AutoZoomOnEventObj.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/TraceConversion.h"

#include <algorithm>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

HRESULT CAutoZoomOnEventObj::get_Trace(ITrace3** value)
{
    return methodFrame(this, IID_IAutoZoomOnEvent, [&] {
        CheckOut(value);
        m_Trace.copyTo(value);
    });
}

HRESULT CAutoZoomOnEventObj::put_Trace(ITrace3* value)
{
    return methodFrame(this, IID_IAutoZoomOnEvent, [&] { m_Trace = value; });
}

HRESULT CAutoZoomOnEventObj::get_Trace(IDispatch** value)
{
    return methodFrame(this, IID_IAutoZoomOnEvent, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Trace.get()).detach();
    });
}

HRESULT CAutoZoomOnEventObj::put_Trace(IDispatch* value)
{
    return methodFrame(this, IID_IAutoZoomOnEvent, [&] { m_Trace = Query<ITrace3>(value); });
}

// An event that is neither a physical event nor a fibre section is refused before anything is
// read: the computation has nothing to place the window on.
HRESULT CAutoZoomOnEventObj::ComputeZoomOnEvent(IEvent* event, EZoomMode mode)
{
    return methodFrame(this, IID_IAutoZoomOnEvent, [&] {
        // Reset before anything can fail, so after a refused event or a failed conversion the
        // getters do not show the window of an earlier event.
        m_Window = {};
        auto physical = Query<IPhysicalEvent>(event);
        // The section interface is asked for only if the first query found nothing, so an object
        // offering both counts as a physical event.
        auto section = physical ? ComPtr<IFiberSection>() : Query<IFiberSection>(event);
        if (!physical && !section)
            RaiseError(E_INVALIDARG);
        auto pulse = Require<ISinglePulseTrace>(m_Trace.get());
        ConvertTraceToRecord(pulse.get(), m_TraceRecord);
        ConvertFiberCharacteristics(
            get(pulse.get(), &ITrace::get_PhysicalFiberCharacteristics).get(), m_Characteristics);
        m_Zoom.Attach(m_TraceRecord, m_Characteristics);
        std::unique_ptr<dsp::CEvent> engineEvent;
        if (physical)
            engineEvent = ConvertEventToEngine(physical.get());
        else
            engineEvent = ConvertSectionToEngine(section.get());
        auto window = m_Zoom.ComputeZoom(*engineEvent, mode);
        auto table = get(m_Trace.get(), &ITrace::get_EventTable);
        auto launch = get(Deref(table.get()), &IEventCollection::get_LaunchLevelEvent);
        const double origin = get(Deref(launch.get()), &IEvent::get_Position);
        // Only the distances move; markers and levels stay as computed. With the launch level
        // event at 50, a window of 1000 to 1200 becomes 1050 to 1250.
        window.XMin += origin;
        window.XMax += origin;
        // Stored last, so a failure while reading the launch position leaves the reset window and
        // not an unshifted one.
        m_Window = window;
    });
}

HRESULT CAutoZoomOnEventObj::ComputeZoomOnEvent(IDispatch* event, EZoomMode mode)
{
    return ComputeZoomOnEvent(Query<IEvent>(event).get(), mode);
}

template <class T>
HRESULT CAutoZoomOnEventObj::Result(T* value, T result)
{
    return methodFrame(this, IID_IAutoZoomOnEvent, [&] {
        CheckOut(value);
        *value = result;
    });
}

HRESULT CAutoZoomOnEventObj::get_Markera(LONG* value) { return Result<LONG>(value, m_Window.Markera); }
HRESULT CAutoZoomOnEventObj::get_Markerb(LONG* value) { return Result<LONG>(value, m_Window.Markerb); }
HRESULT CAutoZoomOnEventObj::get_XMin(double* value) { return Result(value, m_Window.XMin); }
HRESULT CAutoZoomOnEventObj::get_XMax(double* value) { return Result(value, m_Window.XMax); }
// The window may hold its two levels in either order, and the getters sort them on reading: stored
// as YMin -5 and YMax -20, they are returned as -20 and -5.
HRESULT CAutoZoomOnEventObj::get_YMin(double* value) { return Result(value, std::min(m_Window.YMin, m_Window.YMax)); }
HRESULT CAutoZoomOnEventObj::get_YMax(double* value) { return Result(value, std::max(m_Window.YMin, m_Window.YMax)); }

} // namespace event_solver

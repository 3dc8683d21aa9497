/*
 * Answers requests for the special events by walking m_items from the front and handing out the
 * first physical event whose status flags or type fit. The typed getters give findEvent a test to
 * apply; the IDispatch getters run the typed getter of the same name through asDispatch and
 * convert what it finds. A search that finds nothing succeeds with a null result, so a caller has
 * to test the pointer as well as the HRESULT.
 */
#include "model/TraceStore/EventCollection.h"

namespace trace_store {
namespace {

// A failed read throws instead of returning 0, which would look like an event with no flags set.
LONG statusOf(IPhysicalEvent* event)
{
    LONG status = 0;
    ThrowIfFailed(event->get_Status(&status), event, IID_IPhysicalEvent);
    return status;
}

EEventType typeOf(IPhysicalEvent* event)
{
    EEventType type{};
    ThrowIfFailed(event->get_Type(&type), event, IID_IPhysicalEvent);
    return type;
}

} // namespace

template <class Matches>
HRESULT EventCollection::findEvent(IPhysicalEvent** out, Matches&& matches)
{
    return methodFrame(this, IID_IEventCollection, [&] {
        if (!out)
            throwError(E_POINTER);
        *out = nullptr;
        for (const auto& item : m_items) {
            // Entries that do not answer IPhysicalEvent, such as fibre sections, give null here
            // and are passed over.
            auto event = comQuery<IPhysicalEvent>(item.get());
            if (event && matches(event.get())) {
                *out = event.detach();
                return;
            }
        }
    });
}

HRESULT EventCollection::findWithStatus(IPhysicalEvent** out, LONG flag)
{
    // One shared bit is enough: for flag 4 a status of 6 matches and a status of 3 does not.
    return findEvent(out, [flag](IPhysicalEvent* event) { return (statusOf(event) & flag) != 0; });
}

// Each event is asked all three questions before the walk moves on: the earliest one wins.
HRESULT EventCollection::get_FiberEndEvent(IPhysicalEvent** value)
{
    return findEvent(value, [](IPhysicalEvent* event) {
        if (statusOf(event) & EndOfFiber)
            return true;
        // The type is read only when the flag is absent, so a flagged event is found without it.
        const EEventType type = typeOf(event);
        return type == ContinuousFiber || type == EndOfAnalysis;
    });
}

HRESULT EventCollection::get_LaunchLevelEvent(IPhysicalEvent** value)
{
    return findWithStatus(value, LaunchLevel);
}

HRESULT EventCollection::get_SpanStartEvent(IPhysicalEvent** value)
{
    return findWithStatus(value, SpanStart);
}

HRESULT EventCollection::get_SpanEndEvent(IPhysicalEvent** value)
{
    return findWithStatus(value, SpanEnd);
}

HRESULT EventCollection::asDispatch(Getter getter, IDispatch** out)
{
    if (!out)
        return reportError(IID__IEventCollection, E_POINTER);
    *out = nullptr;
    ComPtr<IPhysicalEvent> event;
    if (HRESULT hr = (this->*getter)(event.put()); FAILED(hr))
        return hr;
    if (event)
        event->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
    return S_OK;
}

HRESULT EventCollection::get_FiberEndEvent(IDispatch** value)
{
    // The parameter type Getter selects the IPhysicalEvent overload, so this does not call itself.
    return asDispatch(&EventCollection::get_FiberEndEvent, value);
}

HRESULT EventCollection::get_LaunchLevelEvent(IDispatch** value)
{
    return asDispatch(&EventCollection::get_LaunchLevelEvent, value);
}

HRESULT EventCollection::get_SpanStartEvent(IDispatch** value)
{
    return asDispatch(&EventCollection::get_SpanStartEvent, value);
}

HRESULT EventCollection::get_SpanEndEvent(IDispatch** value)
{
    return asDispatch(&EventCollection::get_SpanEndEvent, value);
}

} // namespace trace_store

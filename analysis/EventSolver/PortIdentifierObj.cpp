/*
 * Identifies the port a trace was taken through by running an engine against a model of the
 * receive fibres box. The box is set first; GetPort then converts the trace, its fibre
 * characteristics and its events, and returns the port. The remaining getters read what the engine
 * holds, so they describe the latest identification and should be read before the next GetPort.
 * Events and matches are converted into data objects at the time they are asked for.
 */
#include "analysis/EventSolver/PortIdentifierObj.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EngineEventObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/ReceiveFibersBoxConversion.h"
#include "analysis/EventSolver/TraceConversion.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/EventManager.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

namespace event_solver {

namespace dsp = DuveSignalProcessing;

HRESULT CPortIdentifierObj::get_ReceiveFibersBox(IReceiveFibersBoxData** value)
{
    return methodFrame(this, IID_IPortIdentifier, [&] {
        CheckOut(value);
        m_Description.copyTo(value);
    });
}

// The new model is read whole before it replaces the old one: a description that fails part-way
// leaves the previous model in use. None keeps the model built before.
HRESULT CPortIdentifierObj::put_ReceiveFibersBox(IReceiveFibersBoxData* value)
{
    return methodFrame(this, IID_IPortIdentifier, [&] {
        if (value) {
            auto box = ConvertReceiveFibersBox(value);
            // The engine is given a bare pointer, so m_Box has to keep the model alive. Keep this
            // step and SetBox together: in between, the engine still has the pointer to the model
            // just replaced.
            m_Box = std::move(box);
            m_Engine.SetBox(m_Box.get());
        }
        m_Description = value;
    });
}

HRESULT CPortIdentifierObj::get_ReceiveFibersBox(IDispatch** value)
{
    return methodFrame(this, IID_IPortIdentifier, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Description.get()).detach();
    });
}

HRESULT CPortIdentifierObj::put_ReceiveFibersBox(IDispatch* value)
{
    // Delegates to the typed form, so both follow the same rule for replacing the model.
    return put_ReceiveFibersBox(Query<IReceiveFibersBoxData>(value).get());
}

HRESULT CPortIdentifierObj::GetPort(ITrace* trace, LONG* value)
{
    return methodFrame(this, IID_IPortIdentifier, [&] {
        CheckOut(value);
        auto pulse = Query<ISinglePulseTrace>(trace);
        // Refuses a trace that is not a single pulse trace before anything is converted, so the
        // engine's results from the call before stay in place.
        if (!pulse)
            RaiseError(E_INVALIDARG);
        dsp::CTraceRecord record;
        dsp::CPhysicalFiberSectionCharacteristicsList characteristics;
        dsp::CEventListMng events;
        ConvertTraceToRecord(pulse.get(), record);
        ConvertFiberCharacteristics(get(trace, &ITrace::get_PhysicalFiberCharacteristics).get(), characteristics);
        // Needs the record and the characteristics already filled, and must run before the manager
        // is built from them.
        CompleteForEngines(pulse.get(), record, characteristics);
        ConvertEventTableToList(get(trace, &ITrace::get_EventTable).get(), events);
        dsp::CEventManager manager(events, record, characteristics);
        manager.SetEventList(events);
        *value = m_Engine.IdentifyPort(manager, record, events, characteristics);
        // The trace's table is replaced only when this option is on; otherwise the trace keeps its
        // own and only the port number is returned. The new table is built from the list the
        // engine worked on, and an empty list puts none on the trace.
        if (m_Engine.m_AutomaticSetSpanEnd)
            put(trace, &ITrace::put_EventTable, ConvertListToEventTable(events).get());
    });
}

HRESULT CPortIdentifierObj::GetPort(IDispatch* trace, LONG* value)
{
    return GetPort(Query<ITrace>(trace).get(), value);
}

// The result is passed by value and worked out before the frame is entered, so only the pointer
// check and the assignment happen inside it.
template <class T>
HRESULT CPortIdentifierObj::Read(T* value, T result)
{
    return methodFrame(this, IID_IPortIdentifier, [&] {
        CheckOut(value);
        *value = result;
    });
}

HRESULT CPortIdentifierObj::get_AutomaticSetSpanEnd(VARIANT_BOOL* value)
{
    return Read(value, ToVariantBool(m_Engine.m_AutomaticSetSpanEnd));
}

HRESULT CPortIdentifierObj::put_AutomaticSetSpanEnd(VARIANT_BOOL value)
{
    return methodFrame(this, IID_IPortIdentifier, [&] { m_Engine.m_AutomaticSetSpanEnd = value != 0; });
}

HRESULT CPortIdentifierObj::get_SpanEndPosition(double* value)
{
    // Given relative to the span start: with the start at 1000 and the end at 12000 the client
    // reads 11000. The two fibre end positions below are passed on as the engine holds them,
    // without this subtraction.
    return Read(value, m_Engine.m_SpanEndPosition - m_Engine.m_SpanStartPosition);
}

HRESULT CPortIdentifierObj::get_EndOfFiberPosition(double* value)
{
    return Read(value, m_Engine.m_EndOfFiberPosition);
}

HRESULT CPortIdentifierObj::get_EndOfFiberCorrectedPosition(double* value)
{
    return Read(value, m_Engine.m_EndOfFiberCorrectedPosition);
}

ComPtr<IPhysicalEvent> CPortIdentifierObj::EventToInsert() const
{
    // The engine may have no event to insert, in which case the getters return none instead of
    // failing.
    return m_Engine.m_EventToInsert ? ConvertEngineEvent(*m_Engine.m_EventToInsert) : nullptr;
}

HRESULT CPortIdentifierObj::get_EventToInsertAtSpanEnd(IPhysicalEvent** value)
{
    return methodFrame(this, IID_IPortIdentifier, [&] {
        CheckOut(value);
        *value = EventToInsert().detach();
    });
}

HRESULT CPortIdentifierObj::get_EventToInsertAtSpanEnd(IDispatch** value)
{
    return methodFrame(this, IID_IPortIdentifier, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(EventToInsert().get()).detach();
    });
}

ComPtr<IPortEventCollection> CPortIdentifierObj::PortEvents() const
{
    // A new collection is built on each call, so a client that clears or extends it does not alter
    // the engine's matches. With no matches it is empty rather than none.
    auto collection = Create<IPortEventCollection>(CLSID_PortEventCollection);
    for (const auto& match : m_Engine.m_PortEvents) {
        auto item = Create<IPortEvent>(CLSID_PortEvent);
        // The match is itself an engine event, so it is converted directly; its port details are
        // added to the item separately below.
        put(item.get(), &IPortEvent::put_PhysicalEvent, ConvertEngineEvent(*match).get());
        put(item.get(), &IPortEvent::put_IndexSubEvent, match->m_IndexSubEvent);
        put(item.get(), &IPortEvent::put_OriginalPosition, match->m_OriginalPosition);
        put(item.get(), &IPortEvent::put_CorrectedPosition, match->m_CorrectedPosition);
        // The box event is copied value by value into an object of its own, so the item does not
        // depend on the box model, which a later put_ReceiveFibersBox may replace.
        auto box = Create<IReceiveFibersBoxEvent>(CLSID_ReceiveFibersBoxEvent);
        put(box.get(), &IReceiveFibersBoxEvent::put_PositionFromEndOfFiber, match->m_BoxEvent.PositionFromEndOfFiber);
        put(box.get(), &IReceiveFibersBoxEvent::put_Loss, match->m_BoxEvent.Loss);
        put(box.get(), &IReceiveFibersBoxEvent::put_Reflectance, match->m_BoxEvent.Reflectance);
        put(item.get(), &IPortEvent::put_BoxEvent, box.get());
        put(item.get(), &IPortEvent::put_PortIdentifier, match->m_PortIdentifier);
        throwIfFailed(collection->Add(item.get()), collection.get());
    }
    return collection;
}

HRESULT CPortIdentifierObj::get_PortEvents(IPortEventCollection** value)
{
    return methodFrame(this, IID_IPortIdentifier, [&] {
        CheckOut(value);
        *value = PortEvents().detach();
    });
}

HRESULT CPortIdentifierObj::get_PortEvents(IDispatch** value)
{
    // Builds its own collection, so reading the property twice gives two separate objects with the
    // same matches.
    return methodFrame(this, IID_IPortIdentifier, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(PortEvents().get()).detach();
    });
}

} // namespace event_solver

/*
 * Copies engine events field by field into newly created COM data objects, which the caller then
 * owns through the returned pointer. The item conversion looks at the event's physical flag and
 * hands it to the physical event or the fibre section conversion. Both finish with the same helper
 * for position and length, and a physical event also carries over its comment and its sub-events.
 */
#include "analysis/EventSolver/EngineEventObjects.h"

#include "analysis/EventSolver/DataObjects.h"

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

// Sub-events are added in the engine's order, so their order in the collection matches the list.
ComPtr<ISubEventCollection> ConvertSubEvents(const dsp::CPhysicalEvent& event)
{
    auto collection = Create<ISubEventCollection>(CLSID_SubEventCollection);
    for (const auto& sub : event.m_SubEvents) {
        auto item = Create<ISubEvent>(CLSID_SubEvent);
        put(item.get(), &ISubEvent::put_PeakPositionIndex, sub.m_PeakPositionIndex);
        put(item.get(), &ISubEvent::put_PositionIndex, sub.m_PositionIndex);
        put(item.get(), &ISubEvent::put_Reflectance, sub.m_Reflectance);
        put(item.get(), &ISubEvent::put_Status, sub.m_Status);
        put(item.get(), &ISubEvent::put_Type, sub.m_Type);
        // The collection is passed along with the result so that a failed Add can be reported with
        // that object's own error details.
        throwIfFailed(collection->Add(item.get()), collection.get());
    }
    return collection;
}

// Takes the base interface and base engine type, so both kinds of item can share it.
void PutCommon(IEvent* item, const dsp::CEvent& event)
{
    put(item, &IEvent::put_Position, event.m_Position);
    put(item, &IEvent::put_Length, event.m_Length);
}

} // namespace

ComPtr<IPhysicalEvent> ConvertEngineEvent(const dsp::CPhysicalEvent& event)
{
    using P = IPhysicalEvent;
    auto item = Create<P>(CLSID_PhysicalEvent);
    // The cast keeps the numeric value and checks nothing, so the engine's type numbers must stay
    // equal to those of EEventType.
    put(item.get(), &P::put_Type, static_cast<EEventType>(event.m_Type));
    put(item.get(), &P::put_Status, event.m_Status);
    put(item.get(), &P::put_SubCursorA, event.m_SubCursorA);
    put(item.get(), &P::put_CursorA, event.m_CursorA);
    put(item.get(), &P::put_CursorB, event.m_CursorB);
    put(item.get(), &P::put_SubCursorB, event.m_SubCursorB);
    put(item.get(), &P::put_Loss, event.m_Loss);
    put(item.get(), &P::put_CurveLevel, event.m_CurveLevel);
    put(item.get(), &P::put_LocalNoise, event.m_LocalNoise);
    put(item.get(), &P::put_Reflectance, event.m_Reflectance);
    // An event without a comment gets an empty string, not a null one. The Bstr is a named local
    // so that it outlives the put call that borrows its pointer.
    const Bstr comment = event.m_Comment ? Bstr::fromUtf8(*event.m_Comment) : Bstr(u"");
    put(item.get(), &IEvent::put_Comment, comment.get());
    PutCommon(item.get(), event);
    // Without sub-events the property is not written at all, and the new object keeps its initial
    // state.
    if (!event.m_SubEvents.empty())
        put(item.get(), &P::put_SubEvents, ConvertSubEvents(event).get());
    return item;
}

ComPtr<IFiberSection> ConvertEngineFiberSection(const dsp::CFiberSection& section)
{
    auto item = Create<IFiberSection>(CLSID_FiberSection);
    put(item.get(), &IFiberSection::put_Loss, section.m_Loss);
    put(item.get(), &IFiberSection::put_CursorA, section.m_CursorA);
    put(item.get(), &IFiberSection::put_CursorB, section.m_CursorB);
    PutCommon(item.get(), section);
    return item;
}

ComPtr<IEvent> ConvertEngineItem(const dsp::CEvent& event)
{
    // The static casts check nothing at run time, so the flag must agree with the object's real
    // class.
    if (event.m_IsPhysical)
        return ConvertEngineEvent(static_cast<const dsp::CPhysicalEvent&>(event));
    return ConvertEngineFiberSection(static_cast<const dsp::CFiberSection&>(event));
}

} // namespace event_solver

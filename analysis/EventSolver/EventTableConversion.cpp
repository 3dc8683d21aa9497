/*
 * Copies event tables between their COM form and the engine's event list, in both directions. Each
 * item is either a physical event or a fibre section; its own converter handles the fields of its
 * kind, and the table loops handle what both kinds share: position, length, comment and changed
 * flag. While a loop runs, SpecialEvents remembers the events that bound the fibre and the spans,
 * and after the loop it adds missing span flags to the COM items. Newer interfaces are queried and
 * used only if an item answers them.
 */
#include "analysis/EventSolver/EventTableConversion.h"

#include "analysis/EventSolver/DataObjects.h"

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

// Null and empty text both count as no comment. ConvertListToEventTable writes an empty string for
// a missing comment, so the absence survives a round trip.
std::optional<std::string> CommentOf(IEvent* event)
{
    Bstr text = get(event, &IEvent::get_Comment);
    if (text.isNull() || text.length() == 0)
        return std::nullopt;
    return text.utf8();
}

// The first items with SpanStart, SpanEnd, LaunchLevel and EndOfFiber, for completing span flags.
struct SpecialEvents {
    ComPtr<IPhysicalEvent> spanStart;
    ComPtr<IPhysicalEvent> spanEnd;
    ComPtr<IPhysicalEvent> launchLevel;
    ComPtr<IPhysicalEvent> endOfFiber;

    // Called for each physical event in table order. One event can fill several slots if its
    // status carries several of the bits.
    void Note(IPhysicalEvent* event, LONG status)
    {
        NoteIf(spanStart, event, status, SpanStart);
        NoteIf(spanEnd, event, status, SpanEnd);
        NoteIf(launchLevel, event, status, LaunchLevel);
        NoteIf(endOfFiber, event, status, EndOfFiber);
    }

    // Run this only after the last Note, since a later item may still carry the flag that seems to
    // be missing. With a launch level on item 0, an end of fibre on item 4 and no span flags, item
    // 0 gets SpanStart and item 4 gets SpanEnd.
    void CompleteSpanFlags() const
    {
        if (!spanStart && launchLevel)
            AddStatus(launchLevel.get(), SpanStart);
        if (spanEnd || !endOfFiber)
            return;
        // The status is read afresh because the step above may just have put SpanStart on this
        // same event, when launch level and end of fibre coincide. Such an event does not get
        // SpanEnd as well.
        if (!(get(endOfFiber.get(), &IPhysicalEvent::get_Status) & SpanStart))
            AddStatus(endOfFiber.get(), SpanEnd);
    }

private:
    static void NoteIf(ComPtr<IPhysicalEvent>& slot, IPhysicalEvent* event, LONG status, int bit)
    {
        // A filled slot is never replaced, so the first event with the bit wins over later ones.
        if (!slot && (status & bit))
            slot = event;
    }
    static void AddStatus(IPhysicalEvent* event, int bit)
    {
        // The bit is merged into the current status, so the other flags of the event stay as they
        // are.
        put(event, &IPhysicalEvent::put_Status, get(event, &IPhysicalEvent::get_Status) | bit);
    }
};

void ReadSubEvents(IPhysicalEvent* event, dsp::CPhysicalEvent& target)
{
    auto subEvents = get(event, &IPhysicalEvent::get_SubEvents);
    // A missing collection means no sub-events and is not an error; WriteSubEvents attaches none
    // for an empty list.
    if (!subEvents)
        return;
    forEachItem(subEvents, [&](ISubEvent* sub) {
        // Only the index fields, reflectance, status and type are read. The two position fields
        // that WriteSubEvents also writes keep their initial values here.
        dsp::CSubPhysicalEvent s;
        s.m_PeakPositionIndex = get(sub, &ISubEvent::get_PeakPositionIndex);
        s.m_PositionIndex = get(sub, &ISubEvent::get_PositionIndex);
        s.m_Reflectance = get(sub, &ISubEvent::get_Reflectance);
        s.m_Status = get(sub, &ISubEvent::get_Status);
        s.m_Type = get(sub, &ISubEvent::get_Type);
        target.m_SubEvents.push_back(s);
    });
}

void ReadEventState(IUnknown* item, dsp::CEvent& target)
{
    // An item without IEventState leaves the target's flag at its initial value.
    if (auto state = Query<IEventState>(item))
        target.m_EventChanged = get(state.get(), &IEventState::get_EventChanged) != 0;
}

void WriteSubEvents(const dsp::CPhysicalEvent& source, IPhysicalEvent* event)
{
    if (source.m_SubEvents.empty())
        return;
    auto collection = Create<ISubEventCollection>(CLSID_SubEventCollection);
    put(event, &IPhysicalEvent::put_SubEvents, collection.get());
    for (const dsp::CSubPhysicalEvent& s : source.m_SubEvents) {
        auto sub = Create<ISubEvent>(CLSID_SubEvent);
        put(sub.get(), &ISubEvent::put_PeakPositionIndex, s.m_PeakPositionIndex);
        put(sub.get(), &ISubEvent::put_PositionIndex, s.m_PositionIndex);
        put(sub.get(), &ISubEvent::put_Reflectance, s.m_Reflectance);
        put(sub.get(), &ISubEvent::put_Status, s.m_Status);
        put(sub.get(), &ISubEvent::put_Type, s.m_Type);
        put(sub.get(), &ISubEvent::put_Position, s.m_Position);
        // The peak position exists only on the newer interface; a sub-event without it is still
        // written, just without that value.
        if (auto sub2 = Query<ISubEvent2>(sub.get()))
            put(sub2.get(), &ISubEvent2::put_PeakPositionIndexPosition, s.m_PeakPositionIndexPosition);
        throwIfFailed(collection->Add(sub.get()), collection.get());
    }
}

// Fills only the fields specific to a physical event. Position, length, comment and changed flag
// are left to the caller, which sets them for both kinds of item.
ComPtr<IEvent> WritePhysicalEvent(const dsp::CPhysicalEvent& source, SpecialEvents& special,
    object_calls::Factory& events)
{
    using P = IPhysicalEvent;
    auto event = events.Create<IPhysicalEvent>();
    put(event.get(), &P::put_Type, source.m_Type);
    put(event.get(), &P::put_Status, source.m_Status);
    put(event.get(), &P::put_SubCursorA, source.m_SubCursorA);
    put(event.get(), &P::put_CursorA, source.m_CursorA);
    put(event.get(), &P::put_CursorB, source.m_CursorB);
    put(event.get(), &P::put_SubCursorB, source.m_SubCursorB);
    put(event.get(), &P::put_Loss, source.m_Loss);
    put(event.get(), &P::put_CurveLevel, source.m_CurveLevel);
    put(event.get(), &P::put_LocalNoise, source.m_LocalNoise);
    put(event.get(), &P::put_Reflectance, source.m_Reflectance);
    // The cursor positions go through the newer interface, while the plain cursor fields above are
    // written in any case.
    if (auto event2 = Query<IPhysicalEvent2>(event.get())) {
        put(event2.get(), &IPhysicalEvent2::put_CursorAPosition, source.m_CursorAPosition);
        put(event2.get(), &IPhysicalEvent2::put_CursorBPosition, source.m_CursorBPosition);
        put(event2.get(), &IPhysicalEvent2::put_SubCursorAPosition, source.m_SubCursorAPosition);
        put(event2.get(), &IPhysicalEvent2::put_SubCursorBPosition, source.m_SubCursorBPosition);
    }
    // Notes the COM event and not the engine one, because the span flags are added later to the
    // COM object.
    special.Note(event.get(), source.m_Status);
    WriteSubEvents(source, event.get());
    return event;
}

// Sections are not noted in SpecialEvents, so they can neither hold nor receive a span flag here.
ComPtr<IEvent> WriteSection(const dsp::CFiberSection& source, object_calls::Factory& sections)
{
    auto section = sections.Create<IFiberSection>();
    put(section.get(), &IFiberSection::put_Loss, source.m_Loss);
    put(section.get(), &IFiberSection::put_CursorA, source.m_CursorA);
    put(section.get(), &IFiberSection::put_CursorB, source.m_CursorB);
    if (auto section2 = Query<IFiberSection2>(section.get())) {
        put(section2.get(), &IFiberSection2::put_CursorAPosition, source.m_CursorAPosition);
        put(section2.get(), &IFiberSection2::put_CursorBPosition, source.m_CursorBPosition);
    }
    return section;
}

} // namespace

// Unlike the section converter, this one also reads comment, changed flag and sub-events, so it
// gives a complete event when called for a single event outside a table. The caller owns the
// result.
std::unique_ptr<dsp::CPhysicalEvent> ConvertEventToEngine(IPhysicalEvent* event)
{
    using P = IPhysicalEvent;
    auto target = std::make_unique<dsp::CPhysicalEvent>();
    target->m_Type = get(event, &P::get_Type);
    target->m_Status = get(event, &P::get_Status);
    target->m_SubCursorA = get(event, &P::get_SubCursorA);
    target->m_CursorA = get(event, &P::get_CursorA);
    target->m_CursorB = get(event, &P::get_CursorB);
    target->m_SubCursorB = get(event, &P::get_SubCursorB);
    target->m_Loss = get(event, &P::get_Loss);
    target->m_CurveLevel = get(event, &P::get_CurveLevel);
    target->m_LocalNoise = get(event, &P::get_LocalNoise);
    target->m_Reflectance = get(event, &P::get_Reflectance);
    target->SetComment(CommentOf(event));
    target->m_Position = get(event, &IEvent::get_Position);
    target->m_Length = get(event, &IEvent::get_Length);
    // Without IPhysicalEvent2 the four cursor positions keep the engine event's initial values.
    if (auto event2 = Query<IPhysicalEvent2>(event)) {
        target->m_SubCursorAPosition = get(event2.get(), &IPhysicalEvent2::get_SubCursorAPosition);
        target->m_CursorAPosition = get(event2.get(), &IPhysicalEvent2::get_CursorAPosition);
        target->m_CursorBPosition = get(event2.get(), &IPhysicalEvent2::get_CursorBPosition);
        target->m_SubCursorBPosition = get(event2.get(), &IPhysicalEvent2::get_SubCursorBPosition);
    }
    ReadEventState(event, *target);
    ReadSubEvents(event, *target);
    return target;
}

// Reads no comment and no changed flag; ConvertEventTableToList adds them afterwards, and any
// other caller has to do so itself if it needs them.
std::unique_ptr<dsp::CFiberSection> ConvertSectionToEngine(IFiberSection* section)
{
    auto target = std::make_unique<dsp::CFiberSection>();
    target->m_Loss = get(section, &IFiberSection::get_Loss);
    target->m_CursorA = get(section, &IFiberSection::get_CursorA);
    target->m_CursorB = get(section, &IFiberSection::get_CursorB);
    target->m_Position = get(section, &IEvent::get_Position);
    target->m_Length = get(section, &IEvent::get_Length);
    return target;
}

void ConvertEventTableToList(IEventCollection* table, dsp::CEventListMng& list)
{
    // Cleared before the null test, so a null table yields an empty list and not the previous
    // contents. If an item is refused partway, the list keeps the items added before it.
    list.RemoveAll();
    if (!table)
        return;
    SpecialEvents special;
    forEachItem(table, [&](IEvent* item) {
        std::unique_ptr<dsp::CEvent> event;
        if (auto physical = Query<IPhysicalEvent>(item)) {
            special.Note(physical.get(), get(physical.get(), &IPhysicalEvent::get_Status));
            event = ConvertEventToEngine(physical.get());
        } else {
            // An item that is neither kind is refused rather than read as a section it is not.
            event = ConvertSectionToEngine(Require<IFiberSection>(item).get());
        }
        // These shared fields are read through IEvent for both kinds. For a physical event this
        // repeats what its converter has read; for a section it is the only source of comment and
        // changed flag.
        event->m_Position = get(item, &IEvent::get_Position);
        event->m_Length = get(item, &IEvent::get_Length);
        if (auto comment = CommentOf(item))
            event->SetComment(std::move(comment));
        ReadEventState(item, *event);
        // The list takes ownership here, so event must not be used after this line.
        list.Add(std::move(event));
    });
    // This writes to the caller's own table items, so reading a table can change their status. The
    // engine copies were made earlier and hold the status as it was read.
    special.CompleteSpanFlags();
}

ComPtr<IEventCollection> ConvertListToEventTable(const dsp::CEventListMng& list)
{
    // An empty list gives a null table, which ConvertEventTableToList turns back into an empty
    // list. Callers must therefore expect null.
    if (list.Count() == 0)
        return nullptr;
    auto table = Create<IEventCollection>(CLSID_EventCollection);
    SpecialEvents special;
    // The classes are looked up once for the whole table.
    object_calls::Factory events{CLSID_PhysicalEvent};
    object_calls::Factory sections{CLSID_FiberSection};
    for (int i = 0; i < list.Count(); ++i) {
        // The list and the table keep the same order, and i addresses the same entry through At,
        // PhysicalAt and SectionAt.
        const dsp::CEvent& source = *list.At(i);
        ComPtr<IEvent> item = source.m_IsPhysical ? WritePhysicalEvent(*list.PhysicalAt(i), special, events)
                                                  : WriteSection(*list.SectionAt(i), sections);
        put(item.get(), &IEvent::put_Position, source.m_Position);
        put(item.get(), &IEvent::put_Length, source.m_Length);
        // A missing comment is written as an empty string, so the comment is set on every item.
        Bstr comment = source.m_Comment ? Bstr::fromUtf8(*source.m_Comment) : Bstr(u"");
        put(item.get(), &IEvent::put_Comment, comment.get());
        if (auto state = Query<IEventState>(item.get()))
            put(state.get(), &IEventState::put_EventChanged, ToVariantBool(source.m_EventChanged));
        throwIfFailed(table->Add(item.get()), table.get());
    }
    // Adds the flags to the COM events created above; the source list is const and keeps its own
    // statuses.
    special.CompleteSpanFlags();
    return table;
}

} // namespace event_solver

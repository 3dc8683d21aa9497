#include "analysis/EventSolver/EventTableConversion.h"

#include "analysis/EventSolver/DataObjects.h"

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

std::optional<std::string> CommentOf(IEvent* event)
{
    Bstr text = GetText(event, &IEvent::get_Comment);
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

    void Note(IPhysicalEvent* event, LONG status)
    {
        NoteIf(spanStart, event, status, SpanStart);
        NoteIf(spanEnd, event, status, SpanEnd);
        NoteIf(launchLevel, event, status, LaunchLevel);
        NoteIf(endOfFiber, event, status, EndOfFiber);
    }

    void CompleteSpanFlags() const
    {
        if (!spanStart && launchLevel)
            AddStatus(launchLevel.get(), SpanStart);
        if (spanEnd || !endOfFiber)
            return;
        if (!(Get(endOfFiber.get(), &IPhysicalEvent::get_Status) & SpanStart))
            AddStatus(endOfFiber.get(), SpanEnd);
    }

private:
    static void NoteIf(ComPtr<IPhysicalEvent>& slot, IPhysicalEvent* event, LONG status, int bit)
    {
        if (!slot && (status & bit))
            slot = event;
    }
    static void AddStatus(IPhysicalEvent* event, int bit)
    {
        Put(event, &IPhysicalEvent::put_Status, Get(event, &IPhysicalEvent::get_Status) | bit);
    }
};

void ReadSubEvents(IPhysicalEvent* event, dsp::CPhysicalEvent& target)
{
    auto subEvents = GetObject(event, &IPhysicalEvent::get_SubEvents);
    if (!subEvents)
        return;
    const LONG count = Get(subEvents.get(), &ISubEventCollection::get_Count);
    for (LONG i = 0; i < count; ++i) {
        auto sub = GetItem(subEvents.get(), &ISubEventCollection::get_Item, i);
        dsp::CSubPhysicalEvent s;
        s.m_PeakPositionIndex = Get(sub.get(), &ISubEvent::get_PeakPositionIndex);
        s.m_PositionIndex = Get(sub.get(), &ISubEvent::get_PositionIndex);
        s.m_Reflectance = Get(sub.get(), &ISubEvent::get_Reflectance);
        s.m_Status = Get(sub.get(), &ISubEvent::get_Status);
        s.m_Type = Get(sub.get(), &ISubEvent::get_Type);
        target.m_SubEvents.push_back(s);
    }
}

void ReadEventState(IUnknown* item, dsp::CEvent& target)
{
    if (auto state = Query<IEventState>(item))
        target.m_EventChanged = Get(state.get(), &IEventState::get_EventChanged) != 0;
}

void WriteSubEvents(const dsp::CPhysicalEvent& source, IPhysicalEvent* event)
{
    if (source.m_SubEvents.empty())
        return;
    auto collection = Create<ISubEventCollection>(CLSID_SubEventCollection);
    Put(event, &IPhysicalEvent::put_SubEvents, collection.get());
    for (const dsp::CSubPhysicalEvent& s : source.m_SubEvents) {
        auto sub = Create<ISubEvent>(CLSID_SubEvent);
        Put(sub.get(), &ISubEvent::put_PeakPositionIndex, s.m_PeakPositionIndex);
        Put(sub.get(), &ISubEvent::put_PositionIndex, s.m_PositionIndex);
        Put(sub.get(), &ISubEvent::put_Reflectance, s.m_Reflectance);
        Put(sub.get(), &ISubEvent::put_Status, s.m_Status);
        Put(sub.get(), &ISubEvent::put_Type, s.m_Type);
        Put(sub.get(), &ISubEvent::put_Position, s.m_Position);
        if (auto sub2 = Query<ISubEvent2>(sub.get()))
            Put(sub2.get(), &ISubEvent2::put_PeakPositionIndexPosition, s.m_PeakPositionIndexPosition);
        throwIfFailed(collection->Add(sub.get()), collection.get());
    }
}

ComPtr<IEvent> WritePhysicalEvent(const dsp::CPhysicalEvent& source, SpecialEvents& special)
{
    using P = IPhysicalEvent;
    auto event = Create<IPhysicalEvent>(CLSID_PhysicalEvent);
    Put(event.get(), &P::put_Type, source.m_Type);
    Put(event.get(), &P::put_Status, source.m_Status);
    Put(event.get(), &P::put_SubCursorA, source.m_SubCursorA);
    Put(event.get(), &P::put_CursorA, source.m_CursorA);
    Put(event.get(), &P::put_CursorB, source.m_CursorB);
    Put(event.get(), &P::put_SubCursorB, source.m_SubCursorB);
    Put(event.get(), &P::put_Loss, source.m_Loss);
    Put(event.get(), &P::put_CurveLevel, source.m_CurveLevel);
    Put(event.get(), &P::put_LocalNoise, source.m_LocalNoise);
    Put(event.get(), &P::put_Reflectance, source.m_Reflectance);
    if (auto event2 = Query<IPhysicalEvent2>(event.get())) {
        Put(event2.get(), &IPhysicalEvent2::put_CursorAPosition, source.m_CursorAPosition);
        Put(event2.get(), &IPhysicalEvent2::put_CursorBPosition, source.m_CursorBPosition);
        Put(event2.get(), &IPhysicalEvent2::put_SubCursorAPosition, source.m_SubCursorAPosition);
        Put(event2.get(), &IPhysicalEvent2::put_SubCursorBPosition, source.m_SubCursorBPosition);
    }
    special.Note(event.get(), source.m_Status);
    WriteSubEvents(source, event.get());
    return event;
}

ComPtr<IEvent> WriteSection(const dsp::CFiberSection& source)
{
    auto section = Create<IFiberSection>(CLSID_FiberSection);
    Put(section.get(), &IFiberSection::put_Loss, source.m_Loss);
    Put(section.get(), &IFiberSection::put_CursorA, source.m_CursorA);
    Put(section.get(), &IFiberSection::put_CursorB, source.m_CursorB);
    if (auto section2 = Query<IFiberSection2>(section.get())) {
        Put(section2.get(), &IFiberSection2::put_CursorAPosition, source.m_CursorAPosition);
        Put(section2.get(), &IFiberSection2::put_CursorBPosition, source.m_CursorBPosition);
    }
    return section;
}

} // namespace

std::unique_ptr<dsp::CPhysicalEvent> ConvertEventToEngine(IPhysicalEvent* event)
{
    using P = IPhysicalEvent;
    auto target = std::make_unique<dsp::CPhysicalEvent>();
    target->m_Type = Get(event, &P::get_Type);
    target->m_Status = Get(event, &P::get_Status);
    target->m_SubCursorA = Get(event, &P::get_SubCursorA);
    target->m_CursorA = Get(event, &P::get_CursorA);
    target->m_CursorB = Get(event, &P::get_CursorB);
    target->m_SubCursorB = Get(event, &P::get_SubCursorB);
    target->m_Loss = Get(event, &P::get_Loss);
    target->m_CurveLevel = Get(event, &P::get_CurveLevel);
    target->m_LocalNoise = Get(event, &P::get_LocalNoise);
    target->m_Reflectance = Get(event, &P::get_Reflectance);
    target->SetComment(CommentOf(event));
    target->m_Position = Get(event, &IEvent::get_Position);
    target->m_Length = Get(event, &IEvent::get_Length);
    if (auto event2 = Query<IPhysicalEvent2>(event)) {
        target->m_SubCursorAPosition = Get(event2.get(), &IPhysicalEvent2::get_SubCursorAPosition);
        target->m_CursorAPosition = Get(event2.get(), &IPhysicalEvent2::get_CursorAPosition);
        target->m_CursorBPosition = Get(event2.get(), &IPhysicalEvent2::get_CursorBPosition);
        target->m_SubCursorBPosition = Get(event2.get(), &IPhysicalEvent2::get_SubCursorBPosition);
    }
    ReadEventState(event, *target);
    ReadSubEvents(event, *target);
    return target;
}

std::unique_ptr<dsp::CFiberSection> ConvertSectionToEngine(IFiberSection* section)
{
    auto target = std::make_unique<dsp::CFiberSection>();
    target->m_Loss = Get(section, &IFiberSection::get_Loss);
    target->m_CursorA = Get(section, &IFiberSection::get_CursorA);
    target->m_CursorB = Get(section, &IFiberSection::get_CursorB);
    target->m_Position = Get(section, &IEvent::get_Position);
    target->m_Length = Get(section, &IEvent::get_Length);
    return target;
}

void ConvertEventTableToList(IEventCollection* table, dsp::CEventListMng& list)
{
    list.RemoveAll();
    if (!table)
        return;
    SpecialEvents special;
    const LONG count = Get(table, &IEventCollection::get_Count);
    for (LONG i = 0; i < count; ++i) {
        auto item = GetItem(table, &IEventCollection::get_Item, i);
        std::unique_ptr<dsp::CEvent> event;
        if (auto physical = Query<IPhysicalEvent>(item.get())) {
            special.Note(physical.get(), Get(physical.get(), &IPhysicalEvent::get_Status));
            event = ConvertEventToEngine(physical.get());
        } else {
            // An item that is neither kind is refused rather than read as a section it is not.
            event = ConvertSectionToEngine(Require<IFiberSection>(item.get()).get());
        }
        event->m_Position = Get(item.get(), &IEvent::get_Position);
        event->m_Length = Get(item.get(), &IEvent::get_Length);
        if (auto comment = CommentOf(item.get()))
            event->SetComment(std::move(comment));
        ReadEventState(item.get(), *event);
        list.Add(std::move(event));
    }
    special.CompleteSpanFlags();
}

ComPtr<IEventCollection> ConvertListToEventTable(const dsp::CEventListMng& list)
{
    if (list.Count() == 0)
        return nullptr;
    auto table = Create<IEventCollection>(CLSID_EventCollection);
    SpecialEvents special;
    for (int i = 0; i < list.Count(); ++i) {
        const dsp::CEvent& source = *list.At(i);
        ComPtr<IEvent> item = source.m_IsPhysical ? WritePhysicalEvent(*list.PhysicalAt(i), special)
                                                  : WriteSection(*list.SectionAt(i));
        Put(item.get(), &IEvent::put_Position, source.m_Position);
        Put(item.get(), &IEvent::put_Length, source.m_Length);
        Bstr comment = source.m_Comment ? Bstr::fromUtf8(*source.m_Comment) : Bstr(u"");
        Put(item.get(), &IEvent::put_Comment, comment.get());
        if (auto state = Query<IEventState>(item.get()))
            Put(state.get(), &IEventState::put_EventChanged, ToVariantBool(source.m_EventChanged));
        throwIfFailed(table->Add(item.get()), table.get());
    }
    special.CompleteSpanFlags();
    return table;
}

} // namespace event_solver

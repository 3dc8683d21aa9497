/*
 * Converts merged event lists between the engine's classes and the COM collection, in both
 * directions. Each merged item carries a mean result and two one-direction copies, and all three
 * are converted together. The engine marks unset losses and reflectances with special numbers
 * where the COM side uses NaN, so each such value passes through a small translator on its way.
 * Going back to the engine, sample indexes are worked out again from distances, which is why that
 * direction also needs the fibre characteristics and T.
 */
#include "analysis/EventSolver/BidirectionalEventConversion.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/engine/BidirFiberSection.h"
#include "analysis/EventSolver/engine/BidirPhysicalEvent.h"

#include <cmath>
#include <limits>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// The engine's markers of a value that is not set become NaN.
double LossValue(double loss)
{
    // An exact comparison, because the marker is a stored constant and not a computed result:
    // 1000.0 becomes NaN, 999.9 is passed on as a loss.
    return loss == 1000.0 ? kUnset : loss;
}

double ReflectanceValue(double reflectance)
{
    // Both signs mark an unset reflectance. The way back writes -1000.0 for NaN, so a marker of
    // 1000.0 returns from a round trip as -1000.0.
    return reflectance == 1000.0 || reflectance == -1000.0 ? kUnset : reflectance;
}

ComPtr<IPhysicalEvent> DirectionEvent(const dsp::CPhysicalEvent& copy)
{
    using P = IPhysicalEvent;
    auto event = Create<P>(CLSID_PhysicalEvent);
    put(event.get(), &P::put_Type, static_cast<EEventType>(copy.m_Type));
    put(event.get(), &IEvent::put_Position, copy.m_Position);
    put(event.get(), &IEvent::put_Length, copy.m_Length);
    // The positions of the cursors belong to a newer interface. An object without it is still
    // filled with the sample indexes below, and no error is raised.
    if (auto event2 = Query<IPhysicalEvent2>(event.get())) {
        put(event2.get(), &IPhysicalEvent2::put_SubCursorAPosition, copy.m_SubCursorAPosition);
        put(event2.get(), &IPhysicalEvent2::put_CursorAPosition, copy.m_CursorAPosition);
        put(event2.get(), &IPhysicalEvent2::put_CursorBPosition, copy.m_CursorBPosition);
        put(event2.get(), &IPhysicalEvent2::put_SubCursorBPosition, copy.m_SubCursorBPosition);
    }
    put(event.get(), &P::put_SubCursorA, copy.m_SubCursorA);
    put(event.get(), &P::put_CursorA, copy.m_CursorA);
    put(event.get(), &P::put_CursorB, copy.m_CursorB);
    put(event.get(), &P::put_SubCursorB, copy.m_SubCursorB);
    put(event.get(), &P::put_Status, copy.m_Status);
    put(event.get(), &P::put_Loss, LossValue(copy.m_Loss));
    return event;
}

ComPtr<IFiberSection> DirectionSection(const dsp::CFiberSection& copy)
{
    auto section = Create<IFiberSection>(CLSID_FiberSection);
    put(section.get(), &IEvent::put_Position, copy.m_Position);
    put(section.get(), &IEvent::put_Length, copy.m_Length);
    // As for physical events, the cursor positions are written only if the object offers the newer
    // interface.
    if (auto section2 = Query<IFiberSection2>(section.get())) {
        put(section2.get(), &IFiberSection2::put_CursorAPosition, copy.m_CursorAPosition);
        put(section2.get(), &IFiberSection2::put_CursorBPosition, copy.m_CursorBPosition);
    }
    put(section.get(), &IFiberSection::put_CursorA, copy.m_CursorA);
    put(section.get(), &IFiberSection::put_CursorB, copy.m_CursorB);
    put(section.get(), &IFiberSection::put_Loss, LossValue(copy.m_Loss));
    return section;
}

ComPtr<IBidirectionalEvent> MergedPhysical(const dsp::CBidirPhysicalEvent& merged)
{
    using B = IBidirectionalPhysicalEvent;
    auto event = Create<B>(CLSID_BidirectionalPhysicalEvent);
    put(event.get(), &B::put_Type, static_cast<EEventType>(merged.m_Type));
    auto ab = DirectionEvent(merged.m_EventAB);
    auto ba = DirectionEvent(merged.m_EventBA);
    put(event.get(), &B::put_Status, merged.m_Status);
    put(event.get(), &B::put_MeanLoss, LossValue(merged.m_Loss));
    put(event.get(), &B::put_HighestReflectance, ReflectanceValue(merged.m_Reflectance));
    put(event.get(), &IBidirectionalEvent::put_EventAB, static_cast<IEvent*>(ab.get()));
    put(event.get(), &IBidirectionalEvent::put_EventBA, static_cast<IEvent*>(ba.get()));
    // A merged physical event is published as a point, whatever length the engine holds. Read back
    // by EngineItem, position + 0 equals position, so both of its cursors get the same index.
    put(event.get(), &IBidirectionalEvent::put_MeanLength, 0.0);
    put(event.get(), &IBidirectionalEvent::put_MeanPosition, merged.m_Position);
    return event;
}

ComPtr<IBidirectionalEvent> MergedSection(const dsp::CBidirFiberSection& merged)
{
    using B = IBidirectionalFiberSection;
    auto section = Create<B>(CLSID_BidirectionalFiberSection);
    put(section.get(), &B::put_MeanLoss, LossValue(merged.m_Loss));
    auto ab = DirectionSection(merged.m_SectionAB);
    auto ba = DirectionSection(merged.m_SectionBA);
    put(section.get(), &IBidirectionalEvent::put_EventAB, static_cast<IEvent*>(ab.get()));
    put(section.get(), &IBidirectionalEvent::put_EventBA, static_cast<IEvent*>(ba.get()));
    // Unlike a physical event, a section keeps its real length.
    put(section.get(), &IBidirectionalEvent::put_MeanLength, merged.m_Length);
    put(section.get(), &IBidirectionalEvent::put_MeanPosition, merged.m_Position);
    return section;
}

// The reverse of LossValue: NaN becomes 1000.0 and other values pass unchanged, so an unset loss
// survives a round trip.
double EngineLoss(double loss)
{
    return std::isnan(loss) ? 1000.0 : loss;
}

// Builds one engine item, choosing the class by whether the COM item offers the physical
// interface; anything else has to be a section. Both one-direction events must be of the same kind
// as the merged item, because Require is applied to each. Position, length, comment and changed
// flag are left to the caller, which sets them for either kind.
std::unique_ptr<dsp::CEvent> EngineItem(IBidirectionalEvent* item,
    const dsp::CPhysicalFiberSectionCharacteristicsList& list, double T)
{
    auto physical = Query<IBidirectionalPhysicalEvent>(item);
    auto ab = get(item, &IBidirectionalEvent::get_EventAB);
    auto ba = get(item, &IBidirectionalEvent::get_EventBA);
    if (!physical) {
        auto merged = std::make_unique<dsp::CBidirFiberSection>();
        auto sab = Require<IFiberSection>(ab.get());
        auto sba = Require<IFiberSection>(ba.get());
        merged->m_Loss = EngineLoss(get(Require<IBidirectionalFiberSection>(item).get(), &IBidirectionalFiberSection::get_MeanLoss));
        merged->m_SectionAB.m_CursorA = get(sab.get(), &IFiberSection::get_CursorA);
        merged->m_SectionAB.m_CursorB = get(sab.get(), &IFiberSection::get_CursorB);
        merged->m_SectionAB.m_Position = get(sab.get(), &IEvent::get_Position);
        merged->m_SectionAB.m_Loss = EngineLoss(get(sab.get(), &IFiberSection::get_Loss));
        merged->m_SectionBA.m_CursorA = get(sba.get(), &IFiberSection::get_CursorA);
        merged->m_SectionBA.m_CursorB = get(sba.get(), &IFiberSection::get_CursorB);
        merged->m_SectionBA.m_Loss = EngineLoss(get(sba.get(), &IFiberSection::get_Loss));
        return merged;
    }
    auto merged = std::make_unique<dsp::CBidirPhysicalEvent>();
    auto pab = Require<IPhysicalEvent>(ab.get());
    auto pba = Require<IPhysicalEvent>(ba.get());
    using B = IBidirectionalPhysicalEvent;
    merged->m_Type = get(physical.get(), &B::get_Type);
    merged->m_Status = get(physical.get(), &B::get_Status);
    merged->m_Loss = EngineLoss(get(physical.get(), &B::get_MeanLoss));
    const double reflectance = get(physical.get(), &B::get_HighestReflectance);
    merged->m_Reflectance = std::isnan(reflectance) ? -1000.0 : reflectance;
    const double position = get(item, &IBidirectionalEvent::get_MeanPosition);
    const double length = get(item, &IBidirectionalEvent::get_MeanLength);
    // The COM item has no cursors of its own, so they come from the mean values: position 5000 and
    // length 20 give the indexes at 5000 and at 5020.
    merged->m_CursorA = dsp::DistanceToIndex(list, T, 0, 0.0, position);
    merged->m_CursorB = dsp::DistanceToIndex(list, T, 0, 0.0, position + length);
    // The merged list is ordered by these: they must follow the indexes.
    merged->m_CursorAPosition = dsp::IndexToDistance(list, T, 0, 0.0, merged->m_CursorA);
    // Taken from the index and not from position + length, since an index falls on a sample while
    // the distance may lie between two.
    merged->m_CursorBPosition = dsp::IndexToDistance(list, T, 0, 0.0, merged->m_CursorB);
    // The pairs hold pointers, so writing through copy fills the events inside merged even though
    // the pairs themselves are temporary.
    for (auto [copy, from] : {std::pair{&merged->m_EventAB, pab.get()}, std::pair{&merged->m_EventBA, pba.get()}}) {
        copy->m_Type = get(from, &IPhysicalEvent::get_Type);
        copy->m_SubCursorA = get(from, &IPhysicalEvent::get_SubCursorA);
        copy->m_CursorA = get(from, &IPhysicalEvent::get_CursorA);
        copy->m_CursorB = get(from, &IPhysicalEvent::get_CursorB);
        copy->m_SubCursorB = get(from, &IPhysicalEvent::get_SubCursorB);
        copy->m_Status = get(from, &IPhysicalEvent::get_Status);
        copy->m_Loss = EngineLoss(get(from, &IPhysicalEvent::get_Loss));
    }
    return merged;
}

} // namespace

// Keeps the order of the engine list. Items that are neither of the two merged classes are
// skipped, so the collection can be shorter than the list and its indexes need not match.
ComPtr<IBidirectionalEventCollection> ToBidirectionalEventCollection(const dsp::CEventListMng& list)
{
    auto collection = Create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    for (int i = 0; i < list.Count(); ++i) {
        const dsp::CEvent* item = list.At(i);
        ComPtr<IBidirectionalEvent> object;
        // dynamic_cast gives null for another class and also for a null item, so past this chain
        // item points to a real merged event.
        if (const auto* physical = dynamic_cast<const dsp::CBidirPhysicalEvent*>(item))
            object = MergedPhysical(*physical);
        else if (const auto* section = dynamic_cast<const dsp::CBidirFiberSection*>(item))
            object = MergedSection(*section);
        else
            continue;
        // The changed flag is carried over only if the created object offers IEventState.
        if (auto state = Query<IEventState>(object.get()))
            put(state.get(), &IEventState::put_EventChanged, ToVariantBool(item->m_EventChanged));
        throwIfFailed(collection->Add(object.get()), collection.get());
    }
    return collection;
}

// Replaces the content of target with the engine form of the collection. The list and T must
// belong to the trace the events refer to, as the cursor indexes are derived from them.
void ToEngineBidirEventList(IBidirectionalEventCollection* collection,
    const dsp::CPhysicalFiberSectionCharacteristicsList& list, double T, dsp::CEventListMng& target)
{
    // Cleared before the collection is read, so if a later step raises, target is left empty or
    // partly filled and its old content is gone.
    target.RemoveAll();
    const LONG n = get(Deref(collection), &IBidirectionalEventCollection::get_Count);
    for (LONG i = 0; i < n; ++i) {
        auto item = get(collection, &IBidirectionalEventCollection::get_Item, i);
        auto engine = EngineItem(Deref(item.get()), list, T);
        // Set here once for sections and physical events alike, straight from the COM item and not
        // rounded to a sample as the cursor positions are.
        engine->m_Position = get(item.get(), &IBidirectionalEvent::get_MeanPosition);
        engine->m_Length = get(item.get(), &IBidirectionalEvent::get_MeanLength);
        Bstr comment = get(item.get(), &IBidirectionalEvent::get_Comment);
        // An absent or empty comment is not passed on, so SetComment is called only with text.
        if (comment.get() && SysStringLen(comment.get()) > 0)
            engine->SetComment(comment.utf8());
        // Without IEventState the flag keeps the value the new engine item was built with.
        if (auto state = Query<IEventState>(item.get()))
            engine->m_EventChanged = get(state.get(), &IEventState::get_EventChanged) != 0;
        // Has to come last: the move gives ownership to the list and leaves engine empty, so
        // nothing more could be set through it.
        target.Add(std::move(engine));
    }
}

} // namespace event_solver

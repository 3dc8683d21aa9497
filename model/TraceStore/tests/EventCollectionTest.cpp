/*
 * Tests the event table: an ordered list of physical events and fibre sections that can also find
 * the fibre end, launch level and span events by looking at status and type. Events are built with
 * a chosen position, which then serves as a label to tell which one a search returned. The same
 * list is checked through the typed interface, the dispatch twin, the stream image and the
 * property bag. Several tests feed damaged or incomplete stored data and check the result code and
 * what remains in the table.
 */
#include "TraceTestSupport.h"

namespace trace_store_test {
namespace {

// The status is a set of flags that can be combined with |, and the type is stored separately; the
// searches look at both.
ComPtr<IPhysicalEvent> eventWith(EEventType type, LONG status, double position)
{
    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    event->put_Type(type);
    event->put_Status(status);
    event->put_Position(position);
    return event;
}

double positionOf(IPhysicalEvent* event)
{
    // A null event, or a getter that writes nothing, yields -1. The search cases use positions
    // from 0 up, so -1 clearly means that no event was found.
    double position = -1.0;
    if (event)
        event->get_Position(&position);
    return position;
}

LONG countOf(IEventCollection* table)
{
    LONG count = -1;
    table->get_Count(&count);
    return count;
}

TEST(EventCollection, ANewTableIsEmptyCleanAndTwentyFourBytes)
{
    auto table = create<IEventCollection>(CLSID_EventCollection);
    EXPECT_EQ(countOf(table), 0);
    ComPtr<IEvent> item;
    EXPECT_EQ(table->get_Item(0, item.put()), E_INVALIDARG);
    ComPtr<IPhysicalEvent> special;
    // Finding nothing is a success with a null result, unlike an index outside the list, which is
    // an error.
    EXPECT_EQ(table->get_FiberEndEvent(special.put()), S_OK);
    EXPECT_FALSE(special);
    EXPECT_EQ(isDirty(table), S_FALSE);
    // The version 1 header takes 20 bytes and the zero count 4, which gives the 24 bytes.
    EXPECT_EQ(toHex(saveImage(table)), toHex(ImageBuilder().header(CLSID_EventCollection, 1).u32(0).take()));
}

TEST(EventCollection, ItemOutsideTheListIsRefused)
{
    auto table = create<IEventCollection>(CLSID_EventCollection);
    auto event = eventWith(Reflection, 0, 10.0);
    table->Add(comQuery<IEvent>(event.get()));
    table->Add(comQuery<IEvent>(event.get()));
    EXPECT_EQ(countOf(table), 2) << "the same event twice gives two slots";
    // Two slots make 0 and 1 valid, so -1 and 2 are the nearest values on either side.
    for (LONG index : {-1, 2}) {
        ComPtr<IEvent> item;
        EXPECT_EQ(table->get_Item(index, item.put()), E_INVALIDARG) << index;
        // Read inside the loop, because the next failing call replaces the thread's error object.
        EXPECT_EQ(takeError().iid, IID_IEventCollection);
    }
    EXPECT_EQ(table->Add(nullptr), E_INVALIDARG);
    auto dual = comQuery<_IEventCollection>(table.get());
    EXPECT_EQ(dual->Add(create<IDispatch>(CLSID_JobInformation).get()), E_INVALIDARG);
    EXPECT_EQ(countOf(table), 2);
}

// For the fibre end, a continuous fibre, the flag and an end of analysis all qualify, and the
// first in list order wins: a continuous fibre at position 0 beats a flagged reflection at 1, so 0
// is expected.
TEST(EventCollection, TheSpecialEventsAreFoundFromStatusAndType)
{
    const struct {
        const char* reason;
        std::vector<std::pair<EEventType, LONG>> events; // positions 0, 1, 2 ... in order
        // Expected positions, with -1 for none. In the span case the second event carries both
        // flags, so start and end are both 1 while the launch stays at 0.
        double fiberEnd, launch, spanStart, spanEnd;
    } cases[] = {
        {"a continuous fibre before a flagged end wins", {{ContinuousFiber, 0}, {Reflection, EndOfFiber}}, 0, -1, -1, -1},
        {"the end-of-fibre flag on an earlier event wins", {{Reflection, EndOfFiber}, {EndOfAnalysis, 0}}, 0, -1, -1, -1},
        {"end of analysis counts as the fibre end", {{PositiveSplice, 0}, {EndOfAnalysis, 0}}, 1, -1, -1, -1},
        {"one event can open and close the span", {{Reflection, LaunchLevel}, {PositiveSplice, SpanStart | SpanEnd}}, -1, 0,
            1, 1},
        {"nothing special", {{PositiveSplice, Echo}, {NegativeSplice, Saturated}}, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        auto table = create<IEventCollection>(CLSID_EventCollection);
        // The section takes slot 0, so an event at position i sits in slot i + 1; the expected
        // values are positions, not indexes.
        table->Add(create<IEvent>(CLSID_FiberSection)); // sections are skipped
        for (size_t i = 0; i < c.events.size(); ++i)
            table->Add(comQuery<IEvent>(eventWith(c.events[i].first, c.events[i].second, static_cast<double>(i)).get()));
        ComPtr<IPhysicalEvent> fiberEnd, launch, spanStart, spanEnd;
        ASSERT_EQ(table->get_FiberEndEvent(fiberEnd.put()), S_OK) << c.reason;
        ASSERT_EQ(table->get_LaunchLevelEvent(launch.put()), S_OK) << c.reason;
        ASSERT_EQ(table->get_SpanStartEvent(spanStart.put()), S_OK) << c.reason;
        ASSERT_EQ(table->get_SpanEndEvent(spanEnd.put()), S_OK) << c.reason;
        EXPECT_EQ(positionOf(fiberEnd), c.fiberEnd) << c.reason;
        EXPECT_EQ(positionOf(launch), c.launch) << c.reason;
        EXPECT_EQ(positionOf(spanStart), c.spanStart) << c.reason;
        EXPECT_EQ(positionOf(spanEnd), c.spanEnd) << c.reason;
    }
}

TEST(EventCollection, TheDispatchTwinHandsOutTheSameEventsAsIDispatch)
{
    auto table = create<_IEventCollection>(CLSID_EventCollection);
    auto event = eventWith(Reflection, EndOfFiber, 5.0);
    ASSERT_EQ(table->Add(comQuery<IDispatch>(event.get()).get()), S_OK);
    ComPtr<IDispatch> found;
    ASSERT_EQ(table->get_FiberEndEvent(found.put()), S_OK);
    // Identity and not just equal data: the twin must return the very event that was added, not a
    // copy.
    EXPECT_TRUE(isSameObject(found, event));
    EXPECT_EQ(table->get_SpanEndEvent(nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID__IEventCollection);
}

TEST(EventCollection, EventsKeepTheOrderTheyWereAddedInThroughStreamAndBag)
{
    auto table = create<IEventCollection>(CLSID_EventCollection);
    // Descending positions expose a table that sorts: it would save 1000 first and the images
    // below would differ.
    for (double position : {3000.0, 2000.0, 1000.0})
        table->Add(comQuery<IEvent>(eventWith(Reflection, 0, position).get()));
    table->Add(create<IEvent>(CLSID_FiberSection));
    const auto image = saveImage(table);
    // Each entry is 16 bytes plus the object's own image, 193 for a physical event and 73 for a
    // section: 24 + 3 * 209 + 89 = 740.
    EXPECT_EQ(image.size(), 24u + 3 * (16 + 193) + (16 + 73));

    auto streamed = create<IEventCollection>(CLSID_EventCollection);
    ASSERT_EQ(loadImage(streamed, image), S_OK);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(table, bag), S_OK);
    // The order of the names is checked too: the count comes first, then the events numbered from
    // 0.
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Count", u"Event0", u"Event1", u"Event2", u"Event3"}));
    auto bagged = create<IEventCollection>(CLSID_EventCollection);
    ASSERT_EQ(loadFromBag(bagged, bag), S_OK);
    for (IEventCollection* copy : {streamed.get(), bagged.get()}) {
        EXPECT_EQ(toHex(saveImage(copy)), toHex(image));
        ComPtr<IEvent> last;
        copy->get_Item(3, last.put());
        // The last entry must come back as a section, so both formats keep the kind of each event
        // as well as its data.
        EXPECT_TRUE(comQuery<IFiberSection>(last.get()));
    }
}

TEST(EventCollection, ClearingAnEmptyTableMakesItDirty)
{
    auto table = create<IEventCollection>(CLSID_EventCollection);
    EXPECT_EQ(table->Clear(), S_OK);
    // The call itself counts as a change even though nothing was removed.
    EXPECT_EQ(isDirty(table), S_OK);
}

TEST(EventCollection, ALoadedEventChangedLaterMakesTheTableDirty)
{
    auto source = create<IEventCollection>(CLSID_EventCollection);
    source->Add(comQuery<IEvent>(eventWith(Reflection, 0, 1.0).get()));
    auto table = create<IEventCollection>(CLSID_EventCollection);
    ASSERT_EQ(loadImage(table, saveImage(source)), S_OK);
    EXPECT_EQ(isDirty(table), S_FALSE);
    ComPtr<IEvent> item;
    table->get_Item(0, item.put());
    // The change is made on the event alone, with no call to the table, yet the table must report
    // it because its saved image would now differ.
    item->put_Length(2.0);
    EXPECT_EQ(isDirty(table), S_OK);
}

TEST(EventCollection, ABagCountWithAMissingEventLeavesAnEmptySlotThatTheSearchesSkip)
{
    auto bag = TestPropertyBag::make();
    // The bag promises two events but holds just Event1, so slot 0 stays empty and the list keeps
    // its length of 2.
    bag->put(u"Count", Variant(std::int32_t{2}));
    auto event = eventWith(Reflection, LaunchLevel, 42.0);
    Variant nested(static_cast<IUnknown*>(event.get()));
    ASSERT_EQ(bag->Write(u"Event1", nested.get()), S_OK);
    auto table = create<IEventCollection>(CLSID_EventCollection);
    ASSERT_EQ(loadFromBag(table, bag), S_OK);
    EXPECT_EQ(countOf(table), 2);
    ComPtr<IEvent> first;
    // An empty slot is within the list, so it gives S_OK and null; a caller has to check the
    // pointer as well as the code.
    EXPECT_EQ(table->get_Item(0, first.put()), S_OK);
    EXPECT_FALSE(first);
    ComPtr<IPhysicalEvent> launch;
    // The search has to step over the null in slot 0 to reach the launch event in slot 1.
    EXPECT_EQ(table->get_LaunchLevelEvent(launch.put()), S_OK);
    EXPECT_EQ(positionOf(launch), 42.0);
    EXPECT_EQ(comQuery<IPersistStreamInit>(table.get())->Save(createMemoryStream(), FALSE), E_POINTER)
        << "an empty slot cannot be saved";
}

TEST(EventCollection, AVersionTwoImageIsRefusedAndTheListKept)
{
    auto table = create<IEventCollection>(CLSID_EventCollection);
    table->Add(create<IEvent>(CLSID_FiberSection));
    // The count of 0 is valid, so the version alone is the reason for the refusal. The section
    // added before must survive, which means the version is checked before the old list is
    // dropped.
    auto image = ImageBuilder().header(CLSID_EventCollection, 2).u32(0).take();
    EXPECT_EQ(loadImage(table, image), kInvalidStreamVersion);
    EXPECT_EQ(takeError().description, "The given stream version (2) is invalid.");
    EXPECT_EQ(countOf(table), 1);
}

TEST(EventCollection, AnImpossibleCountIsRefusedBeforeAnythingIsMade)
{
    auto table = create<IEventCollection>(CLSID_EventCollection);
    // Claims 2147483647 events with no bytes behind the count, so reserving room for them first
    // would ask for a huge amount of memory.
    auto image = ImageBuilder().header(CLSID_EventCollection, 1).u32(0x7FFFFFFF).take();
    EXPECT_EQ(loadImage(table, image), E_FAIL);
    auto bag = TestPropertyBag::make();
    // A negative count in a bag gives E_INVALIDARG, where the oversized count in a stream gives
    // E_FAIL.
    bag->put(u"Count", Variant(std::int32_t{-1}));
    EXPECT_EQ(loadFromBag(table, bag), E_INVALIDARG);
}

TEST(EventCollection, AnEnumeratorWalksTheListAsItWasWhenItWasMade)
{
    auto table = create<IEventCollection>(CLSID_EventCollection);
    table->Add(comQuery<IEvent>(eventWith(Reflection, 0, 1.0).get()));
    table->Add(create<IEvent>(CLSID_FiberSection));
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(table->get__NewEnum(unknown.put()), S_OK);
    auto enumerator = comQuery<IEnumVARIANT>(unknown.get());
    // The table is emptied before the first read, so the two items below can come only from the
    // enumerator's own list, which holds events and sections alike.
    table->Clear();
    VARIANT items[3]{};
    ULONG fetched = 0;
    EXPECT_EQ(enumerator->Next(3, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    for (ULONG i = 0; i < fetched; ++i) {
        EXPECT_EQ(items[i].vt, VT_DISPATCH);
        VariantClear(&items[i]);
    }
}

} // namespace
} // namespace trace_store_test

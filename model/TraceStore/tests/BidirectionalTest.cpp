/*
 * Drives the bidirectional trace, fibre, event and macro-bend classes, and the lists that hold
 * them, through their COM interfaces and compares the results with fixed values. State travels by
 * two routes, a binary stream image and a property bag, and is usually read back into a second
 * object of the same class. Comparing two saved images byte for byte stands in for comparing
 * fields one by one. Several tests follow the dirty state, which a save has to clear before a
 * later change can show in it. An image opens with a 16-byte class identifier and a 4-byte
 * version, hence the offsets 16, 20 and 36 used below.
 */
#include "TraceTestSupport.h"

#include <cmath>
#include <functional>

namespace trace_store_test {
namespace {

// Fills the stretches of an expected image where a new object saves nothing but zero bytes. An
// empty held object takes 16 of them, the room of a class identifier, so zeros(32) covers two
// empty events.
std::vector<BYTE> zeros(size_t count)
{
    return std::vector<BYTE>(count, 0);
}

// Makes a new object on each call, so identity checks against the result are meaningful. The
// position serves as the mark by which a loaded copy is recognised.
ComPtr<IEvent> physicalEventAt(double position)
{
    auto event = create<IEvent>(CLSID_PhysicalEvent);
    event->put_Position(position);
    return event;
}

// Uses EXPECT_EQ because the ASSERT macros can only be used in functions that return void. The
// start value of -1.0 matches no position the callers expect, so a getter that writes nothing is
// noticed too.
double positionOf(IEvent* event)
{
    double position = -1.0;
    EXPECT_EQ(event->get_Position(&position), S_OK);
    return position;
}

// Pins the stream format byte by byte. Changing the order, width or default of a saved field
// breaks this test, and would equally break the reading of images that were saved before the
// change.
TEST(BidirectionalObjects, NewObjectsSaveTheirGoldenImages)
{
    // The parts add up to 97 bytes: 20 for the header, 32 for two empty events, 16 for two
    // doubles, 12 for three 32-bit values, 16 for two more doubles and 1 for the closing flag.
    // After the events, the fields follow the order in which the bag test lists their names, from
    // MeanPosition to EventChanged.
    auto physicalEvent = [] {
        auto image = ImageBuilder().header(CLSID_BidirectionalPhysicalEvent, 2).bytes(zeros(32)).take();
        for (int i = 0; i < 2; ++i)
            appendDouble(image, 0.0);
        appendU32(image, 0);
        // The type is the one 32-bit field here whose default is written by name; a new event
        // starts as PositiveSplice.
        appendU32(image, PositiveSplice);
        appendU32(image, 0);
        for (int i = 0; i < 2; ++i)
            appendDouble(image, 0.0);
        // This last byte is EventChanged. It belongs to version 2 of the image, and the version 1
        // test below removes it.
        image.push_back(0);
        return image;
    };
    // A section has no type, status or reflectance, so it is shorter: 20 + 32 + 16 + 4 + 8 + 1 =
    // 81 bytes. It ends with the same flag byte as the physical event.
    auto fiberSection = [] {
        auto image = ImageBuilder().header(CLSID_BidirectionalFiberSection, 2).bytes(zeros(32)).take();
        for (int i = 0; i < 2; ++i)
            appendDouble(image, 0.0);
        appendU32(image, 0);
        appendDouble(image, 0.0);
        image.push_back(0);
        return image;
    };
    // The 34 zero bytes are two empty events of 16 bytes and two flags of one byte each. With the
    // header and two doubles that gives 20 + 34 + 16 = 70.
    auto macroBend = [] {
        auto image = ImageBuilder().header(CLSID_MacroBendingEvent, 1).bytes(zeros(34)).take();
        appendDouble(image, 0.0);
        appendDouble(image, 0.0);
        return image;
    };
    // The size is written out as a number beside the expected bytes, so a slip in building those
    // bytes shows up as a mismatch between the two. An empty list takes 24 bytes: the 20-byte
    // header and a 32-bit count of 0.
    const struct {
        const char* name;
        CLSID clsid;
        size_t size;
        std::vector<BYTE> expected;
    } cases[] = {
        {"bidirectional trace", CLSID_BidirectionalTrace, 84,
            ImageBuilder().header(CLSID_BidirectionalTrace, 1).bytes(zeros(64)).take()},
        {"bidirectional fibre", CLSID_BidirectionalFiber, 68,
            ImageBuilder().header(CLSID_BidirectionalFiber, 1).bytes(zeros(48)).take()},
        {"bidirectional physical event", CLSID_BidirectionalPhysicalEvent, 97, physicalEvent()},
        {"bidirectional fibre section", CLSID_BidirectionalFiberSection, 81, fiberSection()},
        {"macro-bending event", CLSID_MacroBendingEvent, 70, macroBend()},
        {"trace list", CLSID_BidirectionalTraceCollection, 24,
            ImageBuilder().header(CLSID_BidirectionalTraceCollection, 1).u32(0).take()},
        {"fibre list", CLSID_BidirectionalFiberCollection, 24,
            ImageBuilder().header(CLSID_BidirectionalFiberCollection, 1).u32(0).take()},
        {"merged event table", CLSID_BidirectionalEventCollection, 24,
            ImageBuilder().header(CLSID_BidirectionalEventCollection, 1).u32(0).take()},
        {"macro-bend table", CLSID_MacroBendingEventCollection, 24,
            ImageBuilder().header(CLSID_MacroBendingEventCollection, 1).u32(0).take()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = create<IUnknown>(c.clsid);
        // A new object must count as unchanged, although its fields already hold defaults. This is
        // checked before anything else touches the object.
        EXPECT_EQ(isDirty(object), S_FALSE);
        const auto image = saveImage(object);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(toHex(image), toHex(c.expected));
        // GetSizeMax may report an upper bound under the COM contract, but here it has to give the
        // exact size of the image.
        ULARGE_INTEGER size{};
        comQuery<IPersistStreamInit>(object.get())->GetSizeMax(&size);
        EXPECT_EQ(size.QuadPart, c.size);
        auto copy = create<IUnknown>(c.clsid);
        ASSERT_EQ(loadImage(copy, image), S_OK);
        // Saving the copy again shows that the load took in each saved byte, without needing a
        // getter for each field.
        EXPECT_EQ(saveImage(copy), image);
        putU32(const_cast<std::vector<BYTE>&>(image), 16, 7);
        EXPECT_EQ(loadImage(copy, image), kInvalidStreamVersion);
        EXPECT_EQ(takeError().description, "The given stream version (7) is invalid.");
    }
}

// A version 1 image ends before the EventChanged byte. Loading one must still restore the other
// fields and must not reset the flag to a default.
TEST(BidirectionalObjects, AVersionOneEventImageLeavesEventChanged)
{
    for (CLSID clsid : {CLSID_BidirectionalPhysicalEvent, CLSID_BidirectionalFiberSection}) {
        auto source = create<IBidirectionalEvent>(clsid);
        source->put_MeanPosition(1234.5);
        auto image = saveImage(source);
        // Turns a version 2 image into a version 1 image: the closing flag byte goes, so 97 bytes
        // become 96 for a physical event, and the version number at offset 16 is rewritten to
        // match. Both steps are needed, since the version tells the loader whether to expect the
        // byte.
        image.pop_back();
        putU32(image, 16, 1);
        auto event = create<IBidirectionalEvent>(clsid);
        // Set to true before the load because false is what a new object has. A load that reset
        // the flag would otherwise go unnoticed.
        comQuery<IEventState>(event.get())->put_EventChanged(VARIANT_TRUE);
        ASSERT_EQ(loadImage(event, image), S_OK);
        double position = 0.0;
        event->get_MeanPosition(&position);
        EXPECT_EQ(position, 1234.5);
        VARIANT_BOOL changed = VARIANT_FALSE;
        comQuery<IEventState>(event.get())->get_EventChanged(&changed);
        EXPECT_EQ(changed, VARIANT_TRUE);
    }
}

// A put stores a reference to the caller's object, not a copy, so later changes to that object are
// seen through the pair. A load creates objects of its own, which have no tie to the ones that
// were saved.
TEST(BidirectionalObjects, HeldObjectsAreSharedButLoadedCopiesAreNew)
{
    auto pair = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    auto eventAB = physicalEventAt(100.0);
    pair->put_EventAB(eventAB);
    ComPtr<IEvent> held;
    pair->get_EventAB(held.put());
    EXPECT_TRUE(isSameObject(held, eventAB));

    // TRUE asks the save to clear the dirty state as well; the S_FALSE check below depends on it.
    auto image = saveImage(pair, TRUE);
    EXPECT_EQ(image.size(), 97u + 193u) << "the event's own image follows its class identifier";
    // The class identifier appears twice in a row. The first, at 20, is written by the pair so
    // that a load knows which class to create; the second, at 36, opens the event's own image. The
    // first fills the 16 bytes an empty field would take, so the image grows by just the event's
    // 193 bytes.
    EXPECT_EQ(toHex(std::span(image).subspan(20, 16)), hexOf(CLSID_PhysicalEvent));
    EXPECT_EQ(toHex(std::span(image).subspan(36, 16)), hexOf(CLSID_PhysicalEvent));
    EXPECT_EQ(isDirty(pair), S_FALSE);
    eventAB->put_Position(150.0);
    EXPECT_EQ(isDirty(pair), S_OK) << "a held event's own change makes the pair dirty";

    auto copy = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    ComPtr<IEvent> loaded;
    copy->get_EventAB(loaded.put());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(isSameObject(loaded, eventAB));
    // The image was taken while the position was 100, before the change to 150, so the copy must
    // show the older value.
    EXPECT_EQ(positionOf(loaded), 100.0);
}

// Through the dispatch interfaces a put accepts an object of any class. One that lacks the needed
// interface is not reported as an error: the call returns S_OK and the field ends up empty, losing
// what it held before.
TEST(BidirectionalObjects, APutOfAnObjectOfAnotherKindEmptiesTheField)
{
    auto trace = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    auto fiber = create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
    auto event = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    auto bend = create<IMacroBendingEvent>(CLSID_MacroBendingEvent);
    // Each field is filled first; otherwise an empty field at the end would not show that the
    // second put had removed anything.
    trace->put_TraceAB(create<ITrace>(CLSID_SinglePulseTrace));
    fiber->put_FiberAB(create<IFiber>(CLSID_Fiber));
    event->put_EventAB(physicalEventAt(1.0));
    bend->put_Event1(physicalEventAt(2.0));
    auto stranger = create<IDispatch>(CLSID_BidirectionalFiber);
    EXPECT_EQ(comQuery<_IBidirectionalTrace>(trace.get())->put_TraceAB(stranger), S_OK);
    EXPECT_EQ(comQuery<_IBidirectionalFiber>(fiber.get())->put_FiberAB(stranger), S_OK);
    EXPECT_EQ(comQuery<_IBidirectionalPhysicalEvent>(event.get())->put_EventAB(stranger), S_OK);
    EXPECT_EQ(comQuery<_IMacroBendingEvent>(bend.get())->put_Event1(stranger), S_OK);
    ComPtr<ITrace> traceAB;
    ComPtr<IFiber> fiberAB;
    ComPtr<IEvent> eventAB, event1;
    EXPECT_EQ(trace->get_TraceAB(traceAB.put()), S_OK);
    EXPECT_EQ(fiber->get_FiberAB(fiberAB.put()), S_OK);
    EXPECT_EQ(event->get_EventAB(eventAB.put()), S_OK);
    EXPECT_EQ(bend->get_Event1(event1.put()), S_OK);
    EXPECT_FALSE(traceAB);
    EXPECT_FALSE(fiberAB);
    EXPECT_FALSE(eventAB);
    EXPECT_FALSE(event1);
    EXPECT_EQ(isDirty(trace), S_OK);
}

// A script that asks for a list gets a usable, empty one even when none is stored, while the
// custom interface reports null for the same state. The list handed out is not attached to its
// owner, so entries added to it do not reach the trace or fibre.
TEST(BidirectionalObjects, DispatchGettersOfEmptyListsHandOutNewListsThatAreNotKept)
{
    auto trace = create<_IBidirectionalTrace>(CLSID_BidirectionalTrace);
    auto fiber = create<_IBidirectionalFiber>(CLSID_BidirectionalFiber);
    const struct {
        const char* name;
        std::function<HRESULT(IDispatch**)> get;
        // Reads the same field through the custom interface. It is called after both dispatch
        // calls, so it would return false if either of them had stored the list it created.
        std::function<bool()> customIsEmpty;
    } cases[] = {
        {"merged event table", [&](IDispatch** out) { return trace->get_EventTable(out); },
            [&] {
                ComPtr<IBidirectionalEventCollection> table;
                comQuery<IBidirectionalTrace>(trace.get())->get_EventTable(table.put());
                return !table;
            }},
        {"bidirectional traces", [&](IDispatch** out) { return fiber->get_BidirectionalTraces(out); },
            [&] {
                ComPtr<IBidirectionalTraceCollection> traces;
                comQuery<IBidirectionalFiber>(fiber.get())->get_BidirectionalTraces(traces.put());
                return !traces;
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IDispatch> first, second;
        ASSERT_EQ(c.get(first.put()), S_OK);
        ASSERT_EQ(c.get(second.put()), S_OK);
        ASSERT_TRUE(first && second);
        // Two calls must give two different objects; the same one twice would mean that the first
        // had been kept.
        EXPECT_FALSE(isSameObject(first, second));
        EXPECT_TRUE(c.customIsEmpty());
    }
    ComPtr<IDispatch> traceAB;
    EXPECT_EQ(trace->get_TraceAB(traceAB.put()), S_OK);
    EXPECT_FALSE(traceAB) << "an empty trace stays empty through the dispatch interface";
    // A null out pointer is answered with E_POINTER and with error information. That information
    // names the dispatch interface the call came through, not the custom one.
    EXPECT_EQ(trace->get_TraceAB(nullptr), E_POINTER);
    const auto error = takeError();
    EXPECT_EQ(error.iid, IID__IBidirectionalTrace);
    EXPECT_EQ(error.source, "Rera.TraceStore.BidirectionalTrace.1");
}

// Dirtiness travels up from held objects, with one exception: a change inside the event table
// marks the table but not the trace that holds it. A change in TraceAB does reach the trace.
TEST(BidirectionalObjects, TheMergedEventTableDoesNotMakeItsTraceDirty)
{
    auto pair = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    auto table = create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    auto event = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    table->Add(event);
    auto traceAB = create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    pair->put_EventTable(table);
    pair->put_TraceAB(traceAB);
    // Clears the dirty state left by the puts above. Without this the pair would already be dirty,
    // and the checks below would say nothing about the later changes.
    saveImage(pair, TRUE);
    EXPECT_EQ(isDirty(pair), S_FALSE);
    event->put_MeanLoss(0.25);
    EXPECT_EQ(isDirty(table), S_OK);
    EXPECT_EQ(isDirty(pair), S_FALSE);
    traceAB->put_Comment(bstr(u"changed"));
    EXPECT_EQ(isDirty(pair), S_OK);

    auto fiber = create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
    auto traces = create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    auto listed = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    traces->Add(listed);
    fiber->put_BidirectionalTraces(traces);
    saveImage(fiber, TRUE);
    EXPECT_EQ(isDirty(fiber), S_FALSE);
    // Here the change climbs two levels, from the listed trace through its list to the fibre. The
    // exception made for the event table does not extend to this list.
    listed->put_Tolerance(2.5);
    EXPECT_EQ(isDirty(fiber), S_OK);
}

// The range check belongs to the setter alone. A refused value leaves both the type and the dirty
// state as they were, while a value read from a bag is stored without the check.
TEST(BidirectionalObjects, TypeOfAPhysicalEventPutAcceptsOneToFive)
{
    const struct {
        LONG type;
        HRESULT expected;
    } cases[] = {{0, E_INVALIDARG}, {6, E_INVALIDARG}, {1, S_OK}, {5, S_OK}};
    for (const auto& c : cases) {
        auto event = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
        EXPECT_EQ(event->put_Type(static_cast<EEventType>(c.type)), c.expected) << c.type;
        EEventType type{};
        event->get_Type(&type);
        // For the refused values 0 and 6 the type must still be the default PositiveSplice, not
        // the value that was passed in.
        EXPECT_EQ(type, c.expected == S_OK ? c.type : PositiveSplice) << c.type;
        EXPECT_EQ(isDirty(event), c.expected == S_OK ? S_OK : S_FALSE) << c.type;
        if (FAILED(c.expected)) {
            EXPECT_EQ(takeError().iid, IID_IBidirectionalPhysicalEvent);
        }
    }
    auto bag = TestPropertyBag::make();
    // The setter refuses 6 and above, yet the 9 from this bag is kept as it is. Code that reads
    // the type therefore cannot count on a value from 1 to 5.
    bag->put(u"Type", Variant(std::int32_t{9}));
    auto event = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    ASSERT_EQ(loadFromBag(event, bag), S_OK);
    EEventType type{};
    event->get_Type(&type);
    EXPECT_EQ(type, 9);
}

// The attenuation is worked out from loss and length when asked for: 0.5 over 2000 gives 0.00025.
// When no finite quotient exists the getter still returns S_OK and hands out the not-set value, so
// callers have to test the value and not the HRESULT.
TEST(BidirectionalObjects, MeanAttenuationIsLossOverLengthOrNotSet)
{
    const struct {
        double loss;
        double length;
        double expected;
        const char* why;
    } cases[] = {
        {0.5, 2000.0, 0.00025, "dB per metre"},
        {0.2, -1000.0, -0.0002, "a negative length is not clamped"},
        {0.5, 0.0, kNotSet, "no length"},
        {0.5, kNotSet, kNotSet, "a length that is not set"},
        {INFINITY, 1000.0, kNotSet, "an infinite loss"},
        {kNotSet, 1000.0, kNotSet, "a loss that is not set"},
    };
    for (const auto& c : cases) {
        auto section = create<IBidirectionalFiberSection>(CLSID_BidirectionalFiberSection);
        section->put_MeanLoss(c.loss);
        section->put_MeanLength(c.length);
        double attenuation = 0.0;
        ASSERT_EQ(section->get_MeanAttenuation(&attenuation), S_OK) << c.why;
        // A NaN compares unequal even to itself, so an equality check could never pass for it;
        // such results go through isNotSet instead.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(isNotSet(attenuation)) << c.why;
        } else {
            EXPECT_DOUBLE_EQ(attenuation, c.expected) << c.why;
        }
    }
}

// Both classes implement IEventState and IBidirectionalEvent, so querying for those does not tell
// them apart. The two properties read through Invoke do, and so does the answer about error
// information.
TEST(BidirectionalObjects, EventKindsAndErrorInformationTellPhysicalEventsFromSections)
{
    const struct {
        const char* name;
        CLSID clsid;
        VARIANT_BOOL physical;
        VARIANT_BOOL section;
        HRESULT stateSupportsErrors;
    } cases[] = {
        {"physical event", CLSID_BidirectionalPhysicalEvent, VARIANT_TRUE, VARIANT_FALSE, S_OK},
        {"fibre section", CLSID_BidirectionalFiberSection, VARIANT_FALSE, VARIANT_TRUE, S_FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = create<IDispatch>(c.clsid);
        DISPPARAMS none{};
        VARIANT result{};
        ASSERT_EQ(object->Invoke(10000, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
        EXPECT_EQ(result.boolVal, c.physical);
        ASSERT_EQ(object->Invoke(10001, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
        EXPECT_EQ(result.boolVal, c.section);
        auto support = comQuery<ISupportErrorInfo>(object.get());
        // A section answers S_FALSE for IEventState although it implements that interface, as the
        // query two lines down shows. The difference between the classes is part of the expected
        // behaviour.
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IEventState), c.stateSupportsErrors);
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IBidirectionalEvent), S_OK);
        EXPECT_TRUE(comQuery<IEventState>(object.get()));
        EXPECT_TRUE(comQuery<IBidirectionalEvent>(object.get()));
        Bstr comment;
        ASSERT_EQ(comQuery<IBidirectionalEvent>(object.get())->get_Comment(comment.put()), S_OK);
        EXPECT_FALSE(comment.isNull()) << "a null comment comes back as an empty string";
    }
    // A macro-bending event is a separate kind of object despite its name. It offers neither
    // interface, so it cannot be passed where an event is expected.
    auto bend = create<IUnknown>(CLSID_MacroBendingEvent);
    EXPECT_FALSE(comQuery<IEvent>(bend.get()));
    EXPECT_FALSE(comQuery<IEventState>(bend.get()));
}

// The names are compared as an ordered list, so a field that is added, left out or moved fails the
// test. Empty held objects leave no name behind, which is why a new fibre writes an empty bag.
TEST(BidirectionalObjects, BagsWriteHeldObjectsOnlyWhenThereAreSome)
{
    const struct {
        const char* name;
        CLSID clsid;
        std::vector<std::u16string> names;
    } cases[] = {
        {"bidirectional trace", CLSID_BidirectionalTrace, {u"Tolerance", u"Date"}},
        {"bidirectional fibre", CLSID_BidirectionalFiber, {}},
        {"physical event", CLSID_BidirectionalPhysicalEvent,
            {u"MeanPosition", u"MeanLength", u"Comment", u"Type", u"Status", u"MeanLoss", u"HighestReflectance",
                u"EventChanged"}},
        {"fibre section", CLSID_BidirectionalFiberSection,
            {u"MeanPosition", u"MeanLength", u"Comment", u"MeanLoss", u"EventChanged"}},
        {"macro-bending event", CLSID_MacroBendingEvent, {u"ExistingEvent1", u"ExistingEvent2", u"Loss", u"Position"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = create<IUnknown>(c.clsid);
        auto bag = TestPropertyBag::make();
        ASSERT_EQ(saveToBag(object, bag), S_OK);
        EXPECT_EQ(bag->names(), c.names);
    }
    auto bag = TestPropertyBag::make();
    auto trace = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    ASSERT_EQ(saveToBag(trace, bag), S_OK);
    // A COM date is stored as a double, so the type tag is what distinguishes it from a plain
    // number such as Tolerance.
    EXPECT_EQ(bag->value(u"Date").vt(), VT_DATE);
    EXPECT_EQ(bag->value(u"Tolerance").vt(), VT_R8);
}

// Loading from a bag updates only what the bag contains. Here the loss goes from 0.3 to 0.7, while
// the event, which has no entry, stays the very same object.
TEST(BidirectionalObjects, ABagWithoutAHeldObjectKeepsTheOneTheObjectHas)
{
    auto pair = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    auto eventAB = physicalEventAt(10.0);
    pair->put_EventAB(eventAB);
    pair->put_MeanLoss(0.3);
    auto bag = TestPropertyBag::make();
    bag->put(u"MeanLoss", Variant(0.7));
    // The flag arrives as the integer 5 and must read back as VARIANT_TRUE, which is -1; any other
    // non-zero value would fail a direct comparison.
    bag->put(u"EventChanged", Variant(std::int32_t{5}));
    ASSERT_EQ(loadFromBag(pair, bag), S_OK);
    ComPtr<IEvent> held;
    pair->get_EventAB(held.put());
    EXPECT_TRUE(isSameObject(held, eventAB));
    double loss = 0.0;
    pair->get_MeanLoss(&loss);
    EXPECT_EQ(loss, 0.7);
    VARIANT_BOOL changed = VARIANT_FALSE;
    comQuery<IEventState>(pair.get())->get_EventChanged(&changed);
    EXPECT_EQ(changed, VARIANT_TRUE);
}

// TraceAB is the one held object that was set, so it is the one that gets a name in the bag. The
// final comparison of images covers the nested trace and its comment along with the plain fields.
TEST(BidirectionalObjects, ABagRoundTripRecreatesHeldObjects)
{
    auto pair = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    auto traceAB = create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    traceAB->put_Comment(bstr(u"A to B"));
    pair->put_TraceAB(traceAB);
    pair->put_Tolerance(3.5);
    pair->put_Date(40123.5);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(pair, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"TraceAB", u"Tolerance", u"Date"}));
    auto copy = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    ASSERT_EQ(loadFromBag(copy, bag), S_OK);
    ComPtr<ITrace> loaded;
    copy->get_TraceAB(loaded.put());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(isSameObject(loaded, traceAB));
    EXPECT_EQ(saveImage(copy), saveImage(pair));
}

// Indices start at 0, and removing an entry moves the later ones down. Refused entries must leave
// the list untouched, so the count is read after the failed calls.
TEST(BidirectionalLists, ListsKeepTheirOrderAndRefuseWhatIsNotAnEntry)
{
    auto traces = create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    std::vector<ComPtr<IBidirectionalTrace>> added;
    for (double tolerance : {1.0, 2.0, 3.0}) {
        auto trace = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
        trace->put_Tolerance(tolerance);
        ASSERT_EQ(traces->Add(trace), S_OK);
        added.push_back(trace);
    }
    ASSERT_EQ(traces->RemoveAt(0), S_OK);
    ComPtr<IBidirectionalTrace> first;
    ASSERT_EQ(traces->get_Item(0, first.put()), S_OK);
    // With tolerances 1, 2 and 3 added and index 0 removed, index 0 now holds the second trace.
    // Two entries remain, so 2 is the first index past the end.
    EXPECT_TRUE(isSameObject(first, added[1]));
    EXPECT_EQ(traces->get_Item(2, first.put()), E_INVALIDARG);
    EXPECT_EQ(traces->get_Item(-1, first.put()), E_INVALIDARG);

    auto fiber = create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
    // The argument's static type is wrong on purpose. The list has to ask the object itself for
    // the interface instead of relying on the declared pointer type; the dispatch version of Add
    // below must refuse it in the same way.
    EXPECT_EQ(traces->Add(reinterpret_cast<IBidirectionalTrace*>(fiber.get())), E_INVALIDARG)
        << "an empty entry would make every later save fail";
    EXPECT_EQ(comQuery<_IBidirectionalTraceCollection>(traces.get())->Add(comQuery<IDispatch>(fiber.get())), E_INVALIDARG);
    EXPECT_EQ(traces->Add(nullptr), E_INVALIDARG);
    LONG count = 0;
    traces->get_Count(&count);
    EXPECT_EQ(count, 2);

    auto empty = create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    EXPECT_FALSE(comQuery<IBidirectionalTraceCollection>(empty.get()));
    // Saved with the dirty state cleared, so that Clear is the only possible cause of the change
    // checked next.
    saveImage(empty, TRUE);
    ASSERT_EQ(empty->Clear(), S_OK);
    EXPECT_EQ(isDirty(empty), S_OK) << "Clear counts a change on an empty list too";
}

// Looks the members up by name, as a script would. Programs can also store the numbers and call by
// them, so these must stay fixed; 0 marks the default member and -4 the enumerator in COM
// automation.
TEST(BidirectionalLists, EventTableAndMacroBendTableHaveNoRemoveAt)
{
    const struct {
        const char* name;
        CLSID clsid;
    } cases[] = {
        {"merged event table", CLSID_BidirectionalEventCollection},
        {"macro-bend table", CLSID_MacroBendingEventCollection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = create<IDispatch>(c.clsid);
        const struct {
            const char16_t* name;
            HRESULT expected;
            DISPID dispid;
        } members[] = {
            {u"Item", S_OK, 0}, {u"_NewEnum", S_OK, -4}, {u"Count", S_OK, 1}, {u"Add", S_OK, 2}, {u"Clear", S_OK, 3},
            {u"RemoveAt", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
        };
        for (const auto& m : members) {
            LPOLESTR name = const_cast<LPOLESTR>(m.name);
            DISPID dispid = 0;
            EXPECT_EQ(list->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), m.expected) << utf16ToUtf8(m.name);
            EXPECT_EQ(dispid, m.dispid) << utf16ToUtf8(m.name);
        }
    }
}

// One list can hold both kinds of event. Each entry is preceded by its class identifier, which
// lets a load recreate the right class at each place.
TEST(BidirectionalLists, AMergedEventTableRoundTripsItsMixedEntriesInOrder)
{
    auto table = create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    auto event = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    event->put_EventAB(physicalEventAt(500.0));
    event->put_Comment(bstr(u"splice"));
    auto section = create<IBidirectionalFiberSection>(CLSID_BidirectionalFiberSection);
    section->put_MeanLength(2000.0);
    table->Add(event);
    table->Add(section);
    const auto image = saveImage(table);
    // The sum is 441 bytes: 24 for the list, then 16 + 97 + 193 + 14 for the first entry and 16 +
    // 81 for the second. The 193 is the held event, and the 14 is the comment, whose six UTF-16
    // units take 12 bytes and are followed by 2 more.
    EXPECT_EQ(image.size(), 24u + 16 + 97 + 193 + 14 + 16 + 81);

    auto copy = create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    // The copy starts with an entry of its own, so the count of 2 after the load proves that
    // loading replaces the contents; appending would give 3.
    copy->Add(create<IBidirectionalEvent>(CLSID_BidirectionalFiberSection));
    ASSERT_EQ(loadImage(copy, image), S_OK);
    LONG count = 0;
    copy->get_Count(&count);
    ASSERT_EQ(count, 2);
    ComPtr<IBidirectionalEvent> first, second;
    copy->get_Item(0, first.put());
    copy->get_Item(1, second.put());
    EXPECT_TRUE(comQuery<IBidirectionalPhysicalEvent>(first.get()));
    EXPECT_TRUE(comQuery<IBidirectionalFiberSection>(second.get()));
    EXPECT_FALSE(isSameObject(first, event));
    EXPECT_EQ(saveImage(copy), image);

    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(table, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Count", u"Event0", u"Event1"}));
    auto fromBag = create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    ASSERT_EQ(loadFromBag(fromBag, bag), S_OK);
    EXPECT_EQ(saveImage(fromBag), image);
}

// Count alone decides the length of the list. An index without an item becomes an empty entry that
// get_Item returns with S_OK and a null pointer, so a caller has to check the pointer even though
// Add refuses null.
TEST(BidirectionalLists, ABagCountWithMissingItemsLeavesEmptyEntries)
{
    auto source = create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    for (int i = 0; i < 3; ++i)
        source->Add(create<IBidirectionalTrace>(CLSID_BidirectionalTrace));
    auto bag = TestPropertyBag::make();
    bag->put(u"Count", Variant(std::int32_t{3}));
    for (const char16_t* name : {u"BidirectionalTrace0", u"BidirectionalTrace2"})
        bag->put(name, Variant(create<IUnknown>(CLSID_BidirectionalTrace).get()));
    auto list = create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    ASSERT_EQ(loadFromBag(list, bag), S_OK);
    LONG count = 0;
    list->get_Count(&count);
    EXPECT_EQ(count, 3);
    ComPtr<IBidirectionalTrace> middle;
    EXPECT_EQ(list->get_Item(1, middle.put()), S_OK);
    EXPECT_FALSE(middle);

    // This bag has no entries at all. Unlike a count of 0, a missing Count leaves the three
    // existing entries in place.
    auto kept = TestPropertyBag::make();
    ASSERT_EQ(loadFromBag(source, kept), S_OK);
    source->get_Count(&count);
    EXPECT_EQ(count, 3) << "a bag without Count leaves the list";
}

// The setter turns any non-zero flag into VARIANT_TRUE, while the doubles are stored without
// clamping, negative ones included.
TEST(MacroBendingEvent, FlagsReadBackAsVariantBooleansAndValuesUnchanged)
{
    auto bend = create<IMacroBendingEvent>(CLSID_MacroBendingEvent);
    const struct {
        VARIANT_BOOL given;
        VARIANT_BOOL expected;
    } cases[] = {{1, VARIANT_TRUE}, {0, VARIANT_FALSE}, {VARIANT_TRUE, VARIANT_TRUE}};
    for (const auto& c : cases) {
        bend->put_ExistingEvent1(c.given);
        // Neither VARIANT_TRUE nor VARIANT_FALSE is 7, so a getter that left the output alone
        // would be caught.
        VARIANT_BOOL flag = 7;
        bend->get_ExistingEvent1(&flag);
        EXPECT_EQ(flag, c.expected) << c.given;
    }
    bend->put_Loss(-0.4);
    bend->put_Position(-12.0);
    auto image = saveImage(bend);
    ASSERT_EQ(image.size(), 70u);
    // Offset 52 follows the 20-byte header and two empty events of 16 bytes. The flag is on
    // because the last case of the loop set it; in the image it is 1, not the -1 of VARIANT_TRUE.
    EXPECT_EQ(image[52], 1) << "ExistingEvent1 is one byte";
    EXPECT_EQ(image[53], 0);
    auto copy = create<IMacroBendingEvent>(CLSID_MacroBendingEvent);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    double loss = 0.0, position = 0.0;
    copy->get_Loss(&loss);
    copy->get_Position(&position);
    EXPECT_EQ(loss, -0.4);
    EXPECT_EQ(position, -12.0);

    auto dispatch = create<IDispatch>(CLSID_MacroBendingEvent);
    LPOLESTR name = const_cast<LPOLESTR>(u"Loss");
    DISPID dispid = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), S_OK);
    EXPECT_EQ(dispid, 0x60020008);
}

// Each bend holds an event at its own position, so comparing the images checks three levels, the
// table, its bends and their events, as well as the order of the entries.
TEST(MacroBendingEvent, ATableOfTwoBendsRoundTripsThroughABag)
{
    auto table = create<IMacroBendingEventCollection>(CLSID_MacroBendingEventCollection);
    for (double position : {100.0, 250.0}) {
        auto bend = create<IMacroBendingEvent>(CLSID_MacroBendingEvent);
        bend->put_Position(position);
        bend->put_Event1(physicalEventAt(position));
        table->Add(bend);
    }
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(table, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Count", u"MacroBendingEvent0", u"MacroBendingEvent1"}));
    auto copy = create<IMacroBendingEventCollection>(CLSID_MacroBendingEventCollection);
    ASSERT_EQ(loadFromBag(copy, bag), S_OK);
    EXPECT_EQ(saveImage(copy), saveImage(table));
}

// Three failures at different depths: the outer class identifier does not match, a nested object
// of a known class has no data, and a nested class cannot be created.
TEST(BidirectionalObjects, AnImageOfAnotherClassOrANestedUnknownClassFails)
{
    auto trace = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    EXPECT_EQ(loadImage(trace, saveImage(create<IUnknown>(CLSID_BidirectionalFiber))), kInvalidStreamFormat);
    EXPECT_EQ(takeError().description, "The given stream format is invalid.");
    // The image stops after 36 bytes. The header is valid and the nested class exists, so the load
    // gets as far as reading the nested object and fails there, with E_FAIL and not with the
    // format error above.
    auto image = ImageBuilder().header(CLSID_BidirectionalTrace, 1).guid(CLSID_BidirectionalFiber).take();
    EXPECT_EQ(loadImage(trace, image), E_FAIL) << "the nested image ends early";
    constexpr GUID unknown = makeGuid("{12345678-1234-1234-0102-030405060708}");
    image = ImageBuilder().header(CLSID_BidirectionalTrace, 1).guid(unknown).take();
    // Only failure is required, because the exact code depends on how creating an unregistered
    // class fails.
    EXPECT_TRUE(FAILED(loadImage(trace, image)));
}

} // namespace
} // namespace trace_store_test

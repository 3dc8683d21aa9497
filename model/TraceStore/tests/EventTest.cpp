/*
 * Pins the saved images, property bags, defaults, error reports and dirty state of the
 * PhysicalEvent and FiberSection COM classes. A typical test creates an object by CLSID, changes
 * it through one of its interfaces, then compares its saved image with a hand-built one or loads
 * an edited image and reads the fields back. The two image builders at the top hold the reference
 * layouts, and the tests that cut or patch images rely on the offsets these imply. A field added
 * to either class therefore moves sizes and offsets in several tests at once.
 */
#include "TraceTestSupport.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace trace_store_test {
namespace {

// The image of a new physical event, built field by field.
std::vector<BYTE> newPhysicalEventImage()
{
    // The header takes 20 bytes, a 16-byte CLSID and a 4-byte version at offset 16. Position and
    // Length follow at 20 and 28.
    auto image = ImageBuilder().header(CLSID_PhysicalEvent, 3).take();
    appendDouble(image, 0.0);
    appendDouble(image, 0.0);
    appendU32(image, 0); // null comment
    // Type, Status, SubCursorA, CursorA, CursorB and SubCursorB, at offsets 40 to 63. The leading
    // 1 is the default type, PositiveSplice.
    for (DWORD value : {1u, 0u, 0u, 0u, 0u, 0u})
        appendU32(image, value);
    // Loss, CurveLevel, LocalNoise, Reflectance and PeakReflectionToRbs, at offsets 64 to 103.
    for (int i = 0; i < 5; ++i)
        appendDouble(image, kNotSet);
    // resize fills the new bytes with zeros, which gives the 16-byte null GUID that stands for an
    // absent child object.
    image.resize(image.size() + 16); // no sub-events
    // The five IEventProbability values, at offsets 120 to 159. A version 1 image ends after them,
    // at 160 bytes.
    for (int i = 0; i < 5; ++i)
        appendDouble(image, kNotSet);
    image.push_back(0); // EventChanged
    // The four cursor positions belong to version 3 and bring the size from 161 to 161 + 4 * 8 =
    // 193 bytes.
    for (int i = 0; i < 4; ++i)
        appendDouble(image, 0.0);
    return image;
}

// Offsets after the header: Position 20, Length 28, null Comment 36, Loss 40, CursorA 48, CursorB
// 52, EventChanged 56, CursorAPosition 57 and CursorBPosition 65, ending at 73. Version 1 stops at
// 56, just before the flag. Attenuation has no place here because it is worked out from Loss and
// Length.
std::vector<BYTE> newFiberSectionImage()
{
    auto image = ImageBuilder().header(CLSID_FiberSection, 3).take();
    appendDouble(image, 0.0);
    appendDouble(image, 0.0);
    appendU32(image, 0);
    appendDouble(image, kNotSet);
    appendU32(image, 0);
    appendU32(image, 0);
    image.push_back(0);
    appendDouble(image, 0.0);
    appendDouble(image, 0.0);
    return image;
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(PhysicalEvent, ANewEventSavesItsGoldenImageOf193Bytes)
{
    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    // Creating an object counts as no change, so a new one is clean until the first put.
    EXPECT_EQ(isDirty(event), S_FALSE);
    const auto image = saveImage(event);
    EXPECT_EQ(image.size(), 193u);
    EXPECT_EQ(toHex(image), toHex(newPhysicalEventImage()));
    // GetSizeMax has to give the exact length here, not just an upper bound.
    ULARGE_INTEGER size{};
    ASSERT_EQ(comQuery<IPersistStreamInit>(event.get())->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size.QuadPart, 193u);
}

TEST(PhysicalEvent, ANewEventReadsItsDefaults)
{
    auto event = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    // A second interface on the same object. The table's lambdas hold both pointers by reference,
    // so they have to run while these locals are alive.
    auto probability = comQuery<IEventProbability>(event.get());
    using Getter = std::function<HRESULT(double*)>;
    const struct {
        const char* name;
        Getter get;
        double expected;
    } cases[] = {
        {"Position", [&](double* v) { return event->get_Position(v); }, 0.0},
        {"Length", [&](double* v) { return event->get_Length(v); }, 0.0},
        {"Loss", [&](double* v) { return event->get_Loss(v); }, kNotSet},
        {"CurveLevel", [&](double* v) { return event->get_CurveLevel(v); }, kNotSet},
        {"LocalNoise", [&](double* v) { return event->get_LocalNoise(v); }, kNotSet},
        {"Reflectance", [&](double* v) { return event->get_Reflectance(v); }, kNotSet},
        {"PeakReflectionToRbs", [&](double* v) { return event->get_PeakReflectionToRbs(v); }, kNotSet},
        {"DetectionProbability", [&](double* v) { return probability->get_DetectionProbability(v); }, kNotSet},
        {"PositionDetectionThreshold", [&](double* v) { return probability->get_PositionDetectionThreshold(v); }, kNotSet},
        {"PositionError", [&](double* v) { return probability->get_PositionError(v); }, kNotSet},
        {"LossError", [&](double* v) { return probability->get_LossError(v); }, kNotSet},
        {"ReflectanceError", [&](double* v) { return probability->get_ReflectanceError(v); }, kNotSet},
        {"CursorAPosition", [&](double* v) { return event->get_CursorAPosition(v); }, 0.0},
        {"SubCursorBPosition", [&](double* v) { return event->get_SubCursorBPosition(v); }, 0.0},
    };
    for (const auto& c : cases) {
        // Starts at a value that no row expects, so a getter that returned S_OK without writing
        // would fail the comparison.
        double value = 1.0;
        EXPECT_EQ(c.get(&value), S_OK) << c.name;
        EXPECT_TRUE(sameBits(value, c.expected)) << c.name;
    }
    EEventType type{};
    event->get_Type(&type);
    EXPECT_EQ(type, PositiveSplice);
    // Without sub-events this getter succeeds and hands out null, unlike the one on
    // _IPhysicalEvent, which makes an empty list.
    ComPtr<ISubEventCollection> subEvents;
    EXPECT_EQ(event->get_SubEvents(subEvents.put()), S_OK);
    EXPECT_FALSE(subEvents);
    Bstr comment;
    event->get_Comment(comment.put());
    EXPECT_FALSE(comment.isNull()) << "a null comment reads as an empty string";
    // Starts as the opposite of the expected value, so the getter has to write it.
    VARIANT_BOOL changed = VARIANT_TRUE;
    comQuery<IEventState>(event.get())->get_EventChanged(&changed);
    EXPECT_EQ(changed, VARIANT_FALSE);
}

// The put accepts 1 and 5 and refuses 0, 6 and -1, while a load takes the stored number unchecked.
// Code that reads the type must therefore cope with values outside the enumeration.
TEST(PhysicalEvent, OnlyThePutChecksTheType)
{
    const struct {
        LONG type;
        HRESULT expected;
    } cases[] = {{0, E_INVALIDARG}, {6, E_INVALIDARG}, {-1, E_INVALIDARG}, {1, S_OK}, {5, S_OK}};
    for (const auto& c : cases) {
        auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
        EXPECT_EQ(event->put_Type(static_cast<EEventType>(c.type)), c.expected) << c.type;
        // A refused put must not count as a change, so the event stays clean.
        EXPECT_EQ(isDirty(event), c.expected == S_OK ? S_OK : S_FALSE) << c.type;
    }
    // The bag holds nothing but Type, and the load still succeeds because absent properties are
    // skipped.
    auto bag = TestPropertyBag::make();
    bag->put(u"Type", Variant(std::int32_t{9}));
    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    ASSERT_EQ(loadFromBag(event, bag), S_OK);
    EEventType type{};
    event->get_Type(&type);
    EXPECT_EQ(type, 9);
    // The object already holds 9, yet putting the same 9 is refused: the check looks at the
    // argument and not at the current value.
    EXPECT_EQ(event->put_Type(static_cast<EEventType>(9)), E_INVALIDARG);
}

// Position is 0.0 in a new event, so this put alters nothing and still marks the event dirty. The
// setters do not compare old and new values.
TEST(PhysicalEvent, PuttingTheSameValueStillMakesItDirty)
{
    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    event->put_Position(0.0);
    EXPECT_EQ(isDirty(event), S_OK);
    // The second argument asks for the dirty state to be cleared, as in IPersistStreamInit::Save.
    saveImage(event, TRUE);
    EXPECT_EQ(isDirty(event), S_FALSE);
}

// One full version 3 image is cut at the end of each older layout and given the matching version
// number. Fields beyond the cut must keep what the target held before the load, not fall back to
// defaults.
TEST(PhysicalEvent, OlderImagesLeaveTheLaterFieldsAsTheyWere)
{
    auto source = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    source->put_Position(1250.5);
    comQuery<IEventState>(source.get())->put_EventChanged(VARIANT_TRUE);
    source->put_CursorAPosition(7.5);
    const auto full = saveImage(source);
    const struct {
        DWORD version;
        size_t size;
        VARIANT_BOOL changed;
        double cursor;
    } cases[] = {{1, 160, VARIANT_FALSE, 3.0}, {2, 161, VARIANT_TRUE, 3.0}, {3, 193, VARIANT_TRUE, 7.5}};
    for (const auto& c : cases) {
        std::vector<BYTE> image(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.size));
        // The version must match the shortened length. Were it left at 3, the load would go on to
        // read bytes that have been cut off.
        putU32(image, 16, c.version);
        auto event = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
        // 3.0 is neither the default 0.0 nor the saved 7.5, so the final value shows whether the
        // field was kept, reset or loaded.
        event->put_CursorAPosition(3.0);
        // Clears the change counted by the put above, so that the dirty check at the end sees the
        // effect of the load alone.
        saveImage(event, TRUE);
        ASSERT_EQ(loadImage(event, image), S_OK) << c.version;
        double position = 0.0, cursor = 0.0;
        VARIANT_BOOL changed = VARIANT_FALSE;
        event->get_Position(&position);
        event->get_CursorAPosition(&cursor);
        comQuery<IEventState>(event.get())->get_EventChanged(&changed);
        EXPECT_EQ(position, 1250.5) << c.version;
        EXPECT_EQ(changed, c.changed) << c.version;
        EXPECT_EQ(cursor, c.cursor) << c.version;
        EXPECT_EQ(isDirty(event), S_FALSE) << "a load leaves the counters";
    }
}

TEST(PhysicalEvent, AVersionFourImageIsRefusedWithItsVersionInTheText)
{
    auto image = newPhysicalEventImage();
    putU32(image, 16, 4);
    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    event->put_Position(2.0);
    EXPECT_EQ(loadImage(event, image), kInvalidStreamVersion);
    const auto error = takeError();
    EXPECT_EQ(error.description, "The given stream version (4) is invalid.");
    EXPECT_EQ(error.source, "Rera.TraceStore.PhysicalEvent.1");
    EXPECT_EQ(error.iid, IID_IPersistStreamInit);
    double position = 0.0;
    event->get_Position(&position);
    EXPECT_EQ(position, 2.0);
}

// Any non-zero input becomes true, and the form then depends on where it goes: VARIANT_TRUE (-1)
// from the getter, the byte 1 in the stream and the 32-bit integer 1 in the bag. Here 5 is put and
// comes out in all three forms.
TEST(PhysicalEvent, TheChangedFlagIsOneByteInTheStreamAndZeroOrOneInTheBag)
{
    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    comQuery<IEventState>(event.get())->put_EventChanged(5);
    VARIANT_BOOL changed = VARIANT_FALSE;
    comQuery<IEventState>(event.get())->get_EventChanged(&changed);
    EXPECT_EQ(changed, VARIANT_TRUE);
    auto image = saveImage(event);
    // Offset 160 is 20 for the header plus 140 for the version 1 fields.
    EXPECT_EQ(image[160], 1);
    image[160] = 0x7F;
    auto loaded = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    ASSERT_EQ(loadImage(loaded, image), S_OK);
    EXPECT_EQ(toHex(saveImage(loaded)), toHex(saveImage(event))) << "any non-zero byte loads as true, saved as 1";

    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(event, bag), S_OK);
    EXPECT_EQ(bag->value(u"EventChanged").vt(), VT_I4);
    EXPECT_EQ(bag->value(u"EventChanged").int32Value(), 1);
}

// Property names and their order are part of the stored format. There are 24 names without
// sub-events and 25 with them.
TEST(PhysicalEvent, ItsBagHoldsTheTwentyFivePropertiesInOrder)
{
    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(event, bag), S_OK);
    const std::vector<std::u16string> withoutSubEvents{u"Position", u"Length", u"Comment", u"Type", u"Status",
        u"SubCursorA", u"CursorA", u"CursorB", u"SubCursorB", u"Loss", u"CurveLevel", u"LocalNoise", u"Reflectance",
        u"PeakReflectionToRbs", u"DetectionProbability", u"PositionDetectionThreshold", u"PositionError", u"LossError",
        u"ReflectanceError", u"EventChanged", u"SubCursorAPosition", u"CursorAPosition", u"CursorBPosition",
        u"SubCursorBPosition"};
    EXPECT_EQ(bag->names(), withoutSubEvents) << "the sub-events are written only when there are some";
    EXPECT_EQ(bag->value(u"Comment").vt(), VT_BSTR);

    // An empty list is enough to have SubEvents written, since what counts is that a list object
    // is present.
    event->put_SubEvents(create<ISubEventCollection>(CLSID_SubEventCollection));
    event->put_Loss(0.25);
    auto full = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(event, full), S_OK);
    ASSERT_NE(full->nested(u"SubEvents"), nullptr);
    // Index 14 puts SubEvents right after PeakReflectionToRbs, the same place it has in the stream
    // image.
    EXPECT_EQ(full->names()[14], u"SubEvents");
    auto copy = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    ASSERT_EQ(loadFromBag(copy, full), S_OK);
    // Comparing the two images checks all stored fields at once, with Loss 0.25 and the nested
    // list among them.
    EXPECT_EQ(toHex(saveImage(copy)), toHex(saveImage(event)));
}

// On _IPhysicalEvent an event without sub-events answers with a new empty list for each call, so
// scripts need no null check. The event does not hold on to that list, so items added to it do not
// become part of the event.
TEST(PhysicalEvent, TheDispatchSubEventsGivesAFreshListWithoutKeepingIt)
{
    auto event = create<_IPhysicalEvent>(CLSID_PhysicalEvent);
    ComPtr<IDispatch> first, second;
    ASSERT_EQ(event->get_SubEvents(first.put()), S_OK);
    ASSERT_EQ(event->get_SubEvents(second.put()), S_OK);
    ASSERT_TRUE(first && second);
    // Both lists are still referenced here, so different addresses do mean different objects and
    // not reused memory.
    EXPECT_NE(first.get(), second.get());
    ComPtr<ISubEventCollection> held;
    comQuery<IPhysicalEvent>(event.get())->get_SubEvents(held.put());
    EXPECT_FALSE(held);
    EXPECT_EQ(isDirty(event), S_FALSE);
    EXPECT_EQ(event->get_SubEvents(static_cast<IDispatch**>(nullptr)), E_POINTER);
    EXPECT_EQ(takeError().iid, IID__IPhysicalEvent);
}

// The event asks its list for its state when it is queried. A change made directly on the list is
// seen although no put on the event took place.
TEST(PhysicalEvent, AChangeInsideItsSubEventsMakesItDirtyWithoutCountingAChange)
{
    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    event->put_SubEvents(create<ISubEventCollection>(CLSID_SubEventCollection));
    // put_SubEvents itself made the event dirty, so this is cleared first.
    saveImage(event, TRUE);
    ASSERT_EQ(isDirty(event), S_FALSE);
    ComPtr<ISubEventCollection> subEvents;
    event->get_SubEvents(subEvents.put());
    subEvents->Add(create<ISubEvent>(CLSID_SubEvent));
    EXPECT_EQ(isDirty(event), S_OK);
    saveImage(event, TRUE);
    EXPECT_EQ(isDirty(event), S_FALSE) << "a clearing save cleans the sub-events too";
    EXPECT_EQ(isDirty(subEvents), S_FALSE);
}

// The dispatch put takes any IDispatch. An object that is not a sub-event list gives S_OK and
// leaves the field null, so callers get no error to notice.
TEST(PhysicalEvent, APutOfAnObjectThatIsNoSubEventListEmptiesTheField)
{
    auto event = create<_IPhysicalEvent>(CLSID_PhysicalEvent);
    // Fills the field first, so the null found at the end is the work of the second put.
    comQuery<IPhysicalEvent>(event.get())->put_SubEvents(create<ISubEventCollection>(CLSID_SubEventCollection));
    EXPECT_EQ(event->put_SubEvents(create<IDispatch>(CLSID_JobInformation).get()), S_OK);
    ComPtr<ISubEventCollection> held;
    comQuery<IPhysicalEvent>(event.get())->get_SubEvents(held.put());
    EXPECT_FALSE(held);
}

// The size is 20 + 16 + 4 + 8 + 8 + 1 + 16 = 73 bytes. Attenuation reads as not set because a new
// section has neither a loss nor a length.
TEST(FiberSection, ANewSectionSavesItsGoldenImageOf73Bytes)
{
    auto section = create<IFiberSection>(CLSID_FiberSection);
    const auto image = saveImage(section);
    EXPECT_EQ(image.size(), 73u);
    EXPECT_EQ(toHex(image), toHex(newFiberSectionImage()));
    double loss = 0.0, attenuation = 0.0;
    section->get_Loss(&loss);
    section->get_Attenuation(&attenuation);
    EXPECT_TRUE(isNotSet(loss));
    EXPECT_TRUE(isNotSet(attenuation));
}

// Attenuation is computed on reading: 0.35 / 1000.0 gives 0.00035. A zero length or a value that
// is not finite gives not set, still with S_OK, so callers must test the value and not the result
// code. A negative length is divided like any other.
TEST(FiberSection, AttenuationIsLossOverLengthWhenBothMeanSomething)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* reason;
        double loss;
        double length;
        double expected;
    } cases[] = {
        {"dB per metre", 0.35, 1000.0, 0.00035},
        {"no length", 0.35, 0.0, kNotSet},
        {"length not set", 0.35, kNotSet, kNotSet},
        {"loss not set", kNotSet, 1000.0, kNotSet},
        {"infinite loss", infinity, 1000.0, kNotSet},
        {"negative length", 0.35, -1000.0, -0.00035},
    };
    for (const auto& c : cases) {
        auto section = create<IFiberSection>(CLSID_FiberSection);
        section->put_Loss(c.loss);
        section->put_Length(c.length);
        double attenuation = 0.0;
        EXPECT_EQ(section->get_Attenuation(&attenuation), S_OK) << c.reason;
        // NaN equals nothing, itself included, so a NaN expectation needs its own check.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(attenuation)) << c.reason;
        else
            EXPECT_DOUBLE_EQ(attenuation, c.expected) << c.reason;
    }
}

// The first 56 bytes, up to and including CursorB, form a version 1 image. CursorA at offset 48
// must load as 12, while the flag and the positions stay as they were in the new section.
TEST(FiberSection, AVersionOneImageLeavesTheFlagAndTheDistanceCursorsOfANewSection)
{
    auto source = create<IFiberSection2>(CLSID_FiberSection);
    source->put_CursorA(12);
    auto image = saveImage(source);
    image.resize(56);
    putU32(image, 16, 1);
    auto section = create<IFiberSection2>(CLSID_FiberSection);
    ASSERT_EQ(loadImage(section, image), S_OK);
    LONG cursor = 0;
    // Both start at values other than the expected ones, so the getters have to overwrite them.
    double distance = 1.0;
    VARIANT_BOOL changed = VARIANT_TRUE;
    section->get_CursorA(&cursor);
    section->get_CursorBPosition(&distance);
    comQuery<IEventState>(section.get())->get_EventChanged(&changed);
    EXPECT_EQ(cursor, 12);
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(changed, VARIANT_FALSE);
}

// Loss 0.5 and Length 2000.0 give this section a real attenuation, and the bag still leaves it out
// because it can be worked out again after a load.
TEST(FiberSection, ItsBagHoldsNineValuesAndNoAttenuation)
{
    auto section = create<IFiberSection2>(CLSID_FiberSection);
    section->put_Loss(0.5);
    section->put_Length(2000.0);
    section->put_CursorBPosition(2100.0);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(section, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Position", u"Length", u"Comment", u"Loss", u"CursorA",
                                u"CursorB", u"EventChanged", u"CursorAPosition", u"CursorBPosition"}));
    auto copy = create<IFiberSection>(CLSID_FiberSection);
    ASSERT_EQ(loadFromBag(copy, bag), S_OK);
    EXPECT_EQ(toHex(saveImage(copy)), toHex(saveImage(section)));
}

// Both classes implement both questions, so a caller holding either kind can ask without a query
// that may fail. Errors carry the class's own dispatch interface, although the same question
// exists on both.
TEST(EventKinds, EachClassSaysWhatItIs)
{
    auto event = create<_IPhysicalEvent>(CLSID_PhysicalEvent);
    auto section = create<_IFiberSection>(CLSID_FiberSection);
    const struct {
        const char* name;
        std::function<HRESULT(VARIANT_BOOL*)> get;
        VARIANT_BOOL expected;
        IID iid;
    } cases[] = {
        {"event IsPhysicalEvent", [&](VARIANT_BOOL* v) { return event->get_IsPhysicalEvent(v); }, VARIANT_TRUE,
            IID__IPhysicalEvent},
        {"event IsFiberSection", [&](VARIANT_BOOL* v) { return event->get_IsFiberSection(v); }, VARIANT_FALSE,
            IID__IPhysicalEvent},
        {"section IsPhysicalEvent", [&](VARIANT_BOOL* v) { return section->get_IsPhysicalEvent(v); }, VARIANT_FALSE,
            IID__IFiberSection},
        {"section IsFiberSection", [&](VARIANT_BOOL* v) { return section->get_IsFiberSection(v); }, VARIANT_TRUE,
            IID__IFiberSection},
    };
    for (const auto& c : cases) {
        // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a getter that wrote nothing
        // would be noticed.
        VARIANT_BOOL value = 7;
        EXPECT_EQ(c.get(&value), S_OK) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(c.get(nullptr), E_POINTER) << c.name;
        EXPECT_EQ(takeError().iid, c.iid) << c.name;
    }
}

// Both classes support IPersistStreamInit but must refuse IPersistStream. These are separate
// interfaces in COM, and neither derives from the other.
TEST(EventKinds, BothAnswerIEventStateAfterTheirErrorInformation)
{
    for (const CLSID& clsid : {CLSID_PhysicalEvent, CLSID_FiberSection}) {
        auto object = create<IUnknown>(clsid);
        EXPECT_TRUE(comQuery<IEventState>(object.get()));
        EXPECT_TRUE(comQuery<IEvent>(object.get()));
        EXPECT_FALSE(comQuery<IPersistStream>(object.get()));
        auto support = comQuery<ISupportErrorInfo>(object.get());
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IEventState), S_OK);
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IEvent), S_OK);
    }
    // The two classes share IEvent and IEventState but not their specific interfaces, so a query
    // for those tells them apart.
    EXPECT_FALSE(comQuery<IFiberSection>(create<IUnknown>(CLSID_PhysicalEvent).get()));
    EXPECT_FALSE(comQuery<IPhysicalEvent>(create<IUnknown>(CLSID_FiberSection).get()));
}

// The reported IID depends on the member called and not on the pointer used. Position, called
// through IPhysicalEvent2, is reported against IID_IEvent.
TEST(EventKinds, ANullOutPointerNamesTheClassAndTheDeclaringInterface)
{
    auto event = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    auto section = create<IFiberSection2>(CLSID_FiberSection);
    const struct {
        const char* name;
        std::function<HRESULT()> call;
        const char* source;
        IID iid;
    } cases[] = {
        {"event Position", [&] { return event->get_Position(nullptr); }, "Rera.TraceStore.PhysicalEvent.1", IID_IEvent},
        {"event Loss", [&] { return event->get_Loss(nullptr); }, "Rera.TraceStore.PhysicalEvent.1", IID_IPhysicalEvent},
        {"event CursorAPosition", [&] { return event->get_CursorAPosition(nullptr); }, "Rera.TraceStore.PhysicalEvent.1",
            IID_IPhysicalEvent2},
        {"event LossError", [&] { return comQuery<IEventProbability>(event.get())->get_LossError(nullptr); },
            "Rera.TraceStore.PhysicalEvent.1", IID_IEventProbability},
        {"section CursorBPosition", [&] { return section->get_CursorBPosition(nullptr); },
            "Rera.TraceStore.FiberSection.1", IID_IFiberSection},
        {"section EventChanged", [&] { return comQuery<IEventState>(section.get())->get_EventChanged(nullptr); },
            "Rera.TraceStore.FiberSection.1", IID_IEventState},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), E_POINTER) << c.name;
        const auto error = takeError();
        EXPECT_EQ(error.source, c.source) << c.name;
        EXPECT_EQ(error.iid, c.iid) << c.name;
    }
}

} // namespace
} // namespace trace_store_test

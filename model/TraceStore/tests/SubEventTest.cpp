/*
 * Pins down the byte layout of a sub event and of the list that holds them, along with the rules
 * for bad types, older images and unsuitable objects. A single sub event is saved and compared
 * byte by byte or patched at known offsets. The list tests build on that size, then send lists
 * through a stream and a property bag to see that the count survives.
 */
#include "TraceTestSupport.h"

#include <bit>

namespace trace_store_test {
namespace {

TEST(SubEvent, ANewSubEventSavesItsGoldenImage)
{
    auto event = create<ISubEvent2>(CLSID_SubEvent);
    EXPECT_EQ(isDirty(event), S_FALSE);
    std::vector<BYTE> expected = ImageBuilder().header(CLSID_SubEvent, 2).take();
    appendDouble(expected, 0.0);
    // The type of a new sub event is 3. It follows the 20-byte header and one double, which puts
    // it at offset 28.
    appendU32(expected, 3);
    for (int i = 0; i < 3; ++i)
        appendU32(expected, 0);
    for (double value : {kNotSet, kNotSet, 0.0})
        appendDouble(expected, value);
    const auto image = saveImage(event);
    // 20 of header, 8 for the first double, 4 for the type, 12 for three integers and 24 for three
    // doubles give 68.
    EXPECT_EQ(image.size(), 68u);
    EXPECT_EQ(toHex(image), toHex(expected));
}

TEST(SubEvent, ATypeOutsideOneToFiveIsRefusedByThePutOnly)
{
    const struct {
        LONG type;
        HRESULT expected;
    } cases[] = {{0, E_INVALIDARG}, {6, E_INVALIDARG}, {1, S_OK}, {5, S_OK}};
    for (const auto& c : cases) {
        auto event = create<ISubEvent>(CLSID_SubEvent);
        EXPECT_EQ(event->put_Type(static_cast<EEventType>(c.type)), c.expected) << c.type;
        // A refused put must also leave the object clean.
        EXPECT_EQ(isDirty(event), c.expected == S_OK ? S_OK : S_FALSE) << c.type;
    }
    auto source = create<ISubEvent>(CLSID_SubEvent);
    auto image = saveImage(source);
    // Loading does not apply the range check of put_Type, so a stored 9 comes back unchanged from
    // the getter.
    putU32(image, 28, 9);
    auto loaded = create<ISubEvent>(CLSID_SubEvent);
    ASSERT_EQ(loadImage(loaded, image), S_OK);
    EEventType type{};
    loaded->get_Type(&type);
    EXPECT_EQ(type, 9);
}

TEST(SubEvent, AVersionOneImageLeavesThePeakPosition)
{
    auto source = create<ISubEvent2>(CLSID_SubEvent);
    source->put_Position(1200.5);
    auto image = saveImage(source);
    // Dropping the last 8 bytes of the 68 removes the peak position, which version 1 does not
    // have. The 12.5 put beforehand must therefore survive the load.
    image.resize(60);
    putU32(image, 16, 1);
    auto event = create<ISubEvent2>(CLSID_SubEvent);
    event->put_PeakPositionIndexPosition(12.5);
    ASSERT_EQ(loadImage(event, image), S_OK);
    double peak = 0.0, position = 0.0;
    event->get_PeakPositionIndexPosition(&peak);
    event->get_Position(&position);
    EXPECT_EQ(peak, 12.5);
    EXPECT_EQ(position, 1200.5);
    putU32(image, 16, 3);
    EXPECT_EQ(loadImage(event, image), kInvalidStreamVersion);
}

TEST(SubEventCollection, SavesTwentyFourBytesPlusEightyFourPerSubEvent)
{
    auto list = create<ISubEventCollection>(CLSID_SubEventCollection);
    EXPECT_EQ(saveImage(list).size(), 24u);
    for (int i = 0; i < 2; ++i)
        list->Add(create<ISubEvent>(CLSID_SubEvent).get());
    const auto image = saveImage(list);
    // An empty list takes 24 bytes, and a sub event adds 16 bytes to its own 68, so two give 24 +
    // 2 * 84 = 192.
    EXPECT_EQ(image.size(), 192u);
    auto copy = create<ISubEventCollection>(CLSID_SubEventCollection);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    LONG count = 0;
    copy->get_Count(&count);
    EXPECT_EQ(count, 2);
}

TEST(SubEventCollection, ABagOfThreeReplacesAListOfFive)
{
    auto source = create<ISubEventCollection>(CLSID_SubEventCollection);
    for (int i = 0; i < 3; ++i)
        source->Add(create<ISubEvent>(CLSID_SubEvent).get());
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(source, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Count", u"SubEvent0", u"SubEvent1", u"SubEvent2"}));
    auto list = create<ISubEventCollection>(CLSID_SubEventCollection);
    for (int i = 0; i < 5; ++i)
        list->Add(create<ISubEvent>(CLSID_SubEvent).get());
    ASSERT_EQ(loadFromBag(list, bag), S_OK);
    LONG count = 0;
    list->get_Count(&count);
    // Loading replaces the contents: appending to the five would have given 8.
    EXPECT_EQ(count, 3);
}

TEST(SubEventCollection, TheDualTwinRefusesAnObjectThatIsNotASubEvent)
{
    auto list = create<_ISubEventCollection>(CLSID_SubEventCollection);
    EXPECT_EQ(list->Add(create<IDispatch>(CLSID_SoftwareContext).get()), E_INVALIDARG);
    // The list is still empty because the Add was refused, yet the null result pointer is what
    // gets reported, not the index.
    EXPECT_EQ(list->get_Item(0, nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID__ISubEventCollection);
    EXPECT_EQ(list->RemoveAt(0), E_INVALIDARG);
}

} // namespace
} // namespace trace_store_test

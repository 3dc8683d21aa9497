/*
 * Checks the ADC patch object and the minimum-recovery-time points and list through their COM
 * interfaces, in stream form, in property-bag form and by direct calls. The stream tests compare
 * saved bytes with images built by hand, or cut and patch a saved image to stand for another
 * format version. The bag tests look at which names are written and what a load does when some are
 * missing. The list tests also follow the dirty state, which passes between the list and the
 * points it holds. The three small helpers build points and read the list back.
 */
#include "TraceTestSupport.h"

#include <functional>

namespace trace_store_test {
namespace {

ComPtr<IMinimumRecoveryTime> pointOf(double peakToRbs, double time)
{
    auto point = create<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime);
    point->put_PeakToRbs(peakToRbs);
    point->put_MinimumRecoveryTime(time);
    return point;
}

// Returns -1.0 when the item is refused or the slot holds no point, so a missing point fails a
// comparison instead of passing as 0.
double peakOf(IMinimumRecoveryTimeCollection* list, LONG index)
{
    ComPtr<IMinimumRecoveryTime> point;
    list->get_Item(index, point.put());
    double peak = -1.0;
    if (point)
        point->get_PeakToRbs(&peak);
    return peak;
}

// Starts at -1 so that a count of 0 can only have been written by the call.
LONG countOf(IMinimumRecoveryTimeCollection* list)
{
    LONG count = -1;
    list->get_Count(&count);
    return count;
}

// The 60 bytes are a 20-byte header (16 for the class, 4 for the version), two doubles, two 32-bit
// values and two more doubles: 20 + 16 + 8 + 16. The second 32-bit value is the length of the
// empty model text.
TEST(AdcPatch, ANewPatchSavesItsGoldenImageOf60Bytes)
{
    auto patch = create<IAdcPatch2>(CLSID_AdcPatch);
    auto expected = ImageBuilder().header(CLSID_AdcPatch, 2).take();
    appendDouble(expected, 2e-8);
    appendDouble(expected, 5000000.0);
    appendU32(expected, 400);
    appendU32(expected, 0);
    appendDouble(expected, 0.0004);
    appendDouble(expected, 0.05);
    const auto image = saveImage(patch);
    EXPECT_EQ(toHex(image), toHex(expected));
    EXPECT_EQ(toHex(std::span(image).subspan(20, 8)), "3a 8c 30 e2 8e 79 55 3e") << "2e-8";
    Bstr model;
    patch->get_AdcModel(model.put());
    EXPECT_FALSE(model.isNull());
}

// Version 1 ends before the two values of IAdcPatch2. Loading it must not reset them: the glitch
// amplitude keeps the 0.5 put beforehand, and the distortion keeps its initial 0.05.
TEST(AdcPatch, AVersionOneImageLeavesTheSecondInterfacesValues)
{
    auto source = create<IAdcPatch2>(CLSID_AdcPatch);
    source->put_AdcModel(Bstr(u"AD9"));
    source->put_AdcPipelinePatchTriggerLevel(-5);
    auto image = saveImage(source);
    // Drops the two trailing doubles, then rewrites the version, which sits at offset 16 right
    // after the class identifier.
    image.resize(image.size() - 16);
    putU32(image, 16, 1);
    auto patch = create<IAdcPatch2>(CLSID_AdcPatch);
    patch->put_RelativeGlitchAmplitude(0.5);
    ASSERT_EQ(loadImage(patch, image), S_OK);
    double glitch = 0.0, distortion = 0.0;
    LONG trigger = 0;
    patch->get_RelativeGlitchAmplitude(&glitch);
    patch->get_HighSnrMaximumTraceDistortion(&distortion);
    patch->get_AdcPipelinePatchTriggerLevel(&trigger);
    EXPECT_EQ(glitch, 0.5);
    EXPECT_EQ(distortion, 0.05);
    EXPECT_EQ(trigger, -5);
    // Version 2 is the highest accepted, so 3 is refused by its number.
    putU32(image, 16, 3);
    EXPECT_EQ(loadImage(patch, image), kInvalidStreamVersion);
}

TEST(AdcPatch, ABagWithOnlyTheModelChangesOnlyTheModel)
{
    auto bag = TestPropertyBag::make();
    bag->put(u"AdcModel", Variant(u"LTC2"));
    auto patch = create<IAdcPatch2>(CLSID_AdcPatch);
    ASSERT_EQ(loadFromBag(patch, bag), S_OK);
    auto reference = create<IAdcPatch>(CLSID_AdcPatch);
    reference->put_AdcModel(Bstr(u"LTC2"));
    // Equal images prove that the fields absent from the bag kept their initial values.
    EXPECT_EQ(toHex(saveImage(patch)), toHex(saveImage(reference)));
    auto written = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(patch, written), S_OK);
    EXPECT_EQ(written->names(), (std::vector<std::u16string>{u"AdcPipelinePatchDurationToApply",
                                    u"AdcPipelinePatchFilterBandwidth", u"AdcPipelinePatchTriggerLevel", u"AdcModel",
                                    u"RelativeGlitchAmplitude", u"HighSnrMaximumTraceDistortion"}));
}

// Error information must carry the interface that declares the failing member, not the one the
// caller holds: get_AdcModel is called through IAdcPatch2 but reports IAdcPatch.
TEST(AdcPatch, ErrorsNameTheDeclaringInterface)
{
    auto patch = create<IAdcPatch2>(CLSID_AdcPatch);
    const struct {
        const char* name;
        std::function<HRESULT()> call;
        IID iid;
    } cases[] = {
        {"AdcModel", [&] { return patch->get_AdcModel(nullptr); }, IID_IAdcPatch},
        {"HighSnrMaximumTraceDistortion", [&] { return patch->get_HighSnrMaximumTraceDistortion(nullptr); }, IID_IAdcPatch2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), E_POINTER) << c.name;
        const auto error = takeError();
        EXPECT_EQ(error.iid, c.iid) << c.name;
        EXPECT_EQ(error.source, "Rera.TraceStore.AdcPatch.1") << c.name;
    }
}

// A point is the 20-byte header plus two doubles, 36 bytes. An empty list is a header plus a
// 4-byte count, 24 bytes. In the list a point takes 16 bytes more than alone, so two give 24 + 2 *
// 52 = 128.
TEST(MinimumRecoveryTime, APointIsThirtySixBytesAndEachListItemFiftyTwo)
{
    auto point = pointOf(20.0, 1e-6);
    auto expected = ImageBuilder().header(CLSID_MinimumRecoveryTime, 1).take();
    appendDouble(expected, 20.0);
    appendDouble(expected, 1e-6);
    EXPECT_EQ(toHex(saveImage(point)), toHex(expected));

    auto list = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    EXPECT_EQ(saveImage(list).size(), 24u);
    list->Add(point);
    list->Add(pointOf(30.0, 2e-6));
    const auto image = saveImage(list);
    EXPECT_EQ(image.size(), 128u);
    auto copy = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    EXPECT_EQ(peakOf(copy, 1), 30.0);
}

TEST(MinimumRecoveryTimeCollection, IndexesOutsideTheListAreRefused)
{
    auto list = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    EXPECT_EQ(countOf(list), 0);
    ComPtr<IMinimumRecoveryTime> point;
    EXPECT_EQ(list->get_Item(0, point.put()), E_INVALIDARG);
    EXPECT_EQ(takeError().iid, IID_IMinimumRecoveryTimeCollection);
    EXPECT_EQ(list->RemoveAt(0), E_INVALIDARG);
    EXPECT_EQ(list->Add(nullptr), E_INVALIDARG);
    // The cast gives the pointer the right static type only, so the list has to ask the object
    // itself for the interface.
    EXPECT_EQ(list->Add(reinterpret_cast<IMinimumRecoveryTime*>(create<IDispatch>(CLSID_AdcPatch).get())), E_INVALIDARG);
    // Refused calls leave the list unmodified, yet Clear on an empty list counts as a change.
    EXPECT_EQ(isDirty(list), S_FALSE);
    EXPECT_EQ(list->Clear(), S_OK);
    EXPECT_EQ(isDirty(list), S_OK);
}

TEST(MinimumRecoveryTimeCollection, RemovingTheMiddlePointKeepsTheOthersInOrder)
{
    auto list = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    for (double peak : {10.0, 20.0, 30.0})
        list->Add(pointOf(peak, 0.0));
    ASSERT_EQ(list->RemoveAt(1), S_OK);
    EXPECT_EQ(countOf(list), 2);
    EXPECT_EQ(peakOf(list, 0), 10.0);
    EXPECT_EQ(peakOf(list, 1), 30.0);
}

TEST(MinimumRecoveryTimeCollection, ItsBagKeepsSlotsByNumber)
{
    auto source = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    source->Add(pointOf(10.0, 1.0));
    source->Add(pointOf(20.0, 2.0));
    auto written = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(source, written), S_OK);
    EXPECT_EQ(written->names(),
        (std::vector<std::u16string>{u"Count", u"MinimumRecoveryTime0", u"MinimumRecoveryTime1"}));

    // Count says 2 but only slot 1 is present. The load replaces the old point and keeps slot 0 as
    // null, so the second point does not move down to index 0.
    auto bag = TestPropertyBag::make();
    bag->put(u"Count", Variant(std::int32_t{2}));
    Variant second(static_cast<IUnknown*>(pointOf(20.0, 2.0).get()));
    ASSERT_EQ(bag->Write(u"MinimumRecoveryTime1", second.get()), S_OK);
    auto list = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    list->Add(pointOf(1.0, 1.0));
    ASSERT_EQ(loadFromBag(list, bag), S_OK);
    EXPECT_EQ(countOf(list), 2);
    ComPtr<IMinimumRecoveryTime> first;
    EXPECT_EQ(list->get_Item(0, first.put()), S_OK);
    EXPECT_FALSE(first);
    EXPECT_EQ(peakOf(list, 1), 20.0);
    // A list with a null slot can be read by index but not saved to a stream.
    EXPECT_EQ(comQuery<IPersistStreamInit>(list.get())->Save(createMemoryStream(), FALSE), E_POINTER);

    auto noCount = TestPropertyBag::make();
    ASSERT_EQ(loadFromBag(list, noCount), S_OK);
    EXPECT_EQ(countOf(list), 2) << "without Count the list is left";
}

// A save that clears the dirty state must reach the points as well. Otherwise the list would still
// be dirty through them.
TEST(MinimumRecoveryTimeCollection, AClearingSaveCleansItsPointsToo)
{
    auto list = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    auto point = pointOf(10.0, 1.0);
    list->Add(point);
    saveImage(list, TRUE);
    EXPECT_EQ(isDirty(point), S_FALSE);
    point->put_MinimumRecoveryTime(3.0);
    EXPECT_EQ(isDirty(list), S_OK) << "dirty through its point";
    saveImage(list, FALSE);
    EXPECT_EQ(isDirty(list), S_OK);
}

TEST(MinimumRecoveryTimeCollection, AnEnumeratorWalksASnapshot)
{
    auto list = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    list->Add(pointOf(10.0, 1.0));
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(list->get__NewEnum(unknown.put()), S_OK);
    // Emptying the list after the enumerator was made shows that the enumerator holds its own
    // references to the points.
    list->Clear();
    auto enumerator = comQuery<IEnumVARIANT>(unknown.get());
    VARIANT item{};
    ULONG fetched = 0;
    EXPECT_EQ(enumerator->Next(1, &item, &fetched), S_OK);
    EXPECT_EQ(item.vt, VT_DISPATCH);
    VariantClear(&item);
}

} // namespace
} // namespace trace_store_test

#include "TraceStoreTestSupport.h"

#include "model/TraceStore/TraceStoreModule.h"

#include <cmath>

namespace trace_store_test {
namespace {

using Section = IPhysicalFiberSectionCharacteristics2;

ComPtr<Section> newSection()
{
    return create<Section>(CLSID_PhysicalFiberSectionCharacteristics);
}

TEST(FiberSectionCharacteristics, ANewObjectSavesVersionTwoInEightyBytes)
{
    std::string sevenZeros;
    for (int i = 0; i < 7; ++i)
        sevenZeros += " 00 00 00 00 00 00 00 00";
    const auto expected = hexOf(CLSID_PhysicalFiberSectionCharacteristics) + " 02 00 00 00" + sevenZeros + " 00 00 00 00";
    const auto image = saveImage(newSection());
    EXPECT_EQ(image.size(), 80u);
    EXPECT_EQ(toHex(image), expected);
}

TEST(FiberSectionCharacteristics, AVersionOneImageKeepsTheFiberCode)
{
    ImageBuilder builder;
    builder.header(CLSID_PhysicalFiberSectionCharacteristics, 1);
    for (int i = 0; i < 7; ++i)
        builder.bytes(fromHex("00 00 00 00 00 00 f0 3f")); // 1.0
    const auto image = builder.take();
    ASSERT_EQ(image.size(), 76u);
    auto section = newSection();
    section->put_FiberCode(FiberD);
    ASSERT_EQ(loadImage(section, image), S_OK);
    EFiberCode code{};
    section->get_FiberCode(&code);
    EXPECT_EQ(code, FiberD);
    double ior = 0;
    section->get_Ior(&ior);
    EXPECT_EQ(ior, 1.0);

    auto versionThree = saveImage(newSection());
    versionThree[16] = 3;
    EXPECT_EQ(loadImage(section, versionThree), E_INVALID_STREAM_VERSION);
    EXPECT_EQ(takeError().description, "The given stream version (3) is invalid.");
}

TEST(FiberSectionCharacteristics, ChangeFiberAttenuationAcceptsOnlyAnOrderedTriple)
{
    const double nan = std::nan("");
    const struct {
        const char* name;
        double minimum, maximum, typical;
        HRESULT expected;
    } cases[] = {
        {"ordered", 0.0002, 0.0004, 0.0003, S_OK},
        {"minimum above maximum", 0.0004, 0.0002, 0.0003, E_INVALIDARG},
        {"typical above maximum", 0.0002, 0.0004, 0.0005, E_INVALIDARG},
        {"typical below minimum", 0.0002, 0.0004, 0.0001, E_INVALIDARG},
        {"all equal", 0.0002, 0.0002, 0.0002, S_OK},
        {"maximum not a number", 0.0002, nan, 0.0003, S_OK},
        {"minimum not a number", nan, 0.0004, 0.0003, E_INVALIDARG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto section = newSection();
        saveImage(section, TRUE);
        EXPECT_EQ(section->ChangeFiberAttenuation(c.minimum, c.maximum, c.typical), c.expected);
        double typical = -1;
        section->get_TypicalFiberAttenuation(&typical);
        EXPECT_EQ(typical, c.expected == S_OK ? c.typical : 0.0);
        EXPECT_EQ(isDirty(section), c.expected == S_OK ? S_OK : S_FALSE);
    }
}

TEST(FiberSectionCharacteristics, FiberCodePutAcceptsTheSixCodes)
{
    const struct {
        LONG value;
        HRESULT expected;
    } cases[] = {{0, S_OK}, {5, S_OK}, {6, E_INVALIDARG}, {-1, E_INVALIDARG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto section = newSection();
        EXPECT_EQ(section->put_FiberCode(static_cast<EFiberCode>(c.value)), c.expected);
        if (FAILED(c.expected)) {
            EXPECT_EQ(takeError().iid, IID_IPhysicalFiberSectionCharacteristics2);
        }
    }
}

TEST(FiberSectionCharacteristics, ABagWithoutFiberCodeMarksItUnknown)
{
    auto bag = TestPropertyBag::make();
    Variant minimum(0.5);
    Variant maximum(0.1);
    bag->put(u"MinimumFiberAttenuation", minimum);
    bag->put(u"MaximumFiberAttenuation", maximum);
    auto section = newSection();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(section.get())->Load(bag, nullptr), S_OK);
    EFiberCode code{};
    section->get_FiberCode(&code);
    EXPECT_EQ(code, -1);
    double value = 0;
    section->get_MinimumFiberAttenuation(&value);
    EXPECT_EQ(value, 0.5) << "loaded values are not checked";

    auto saved = TestPropertyBag::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(section.get())->Save(saved, FALSE, TRUE), S_OK);
    EXPECT_EQ(saved->names(), (std::vector<std::u16string>{u"StartPosition", u"Ior", u"Rbs", u"HelixFactor",
                                  u"TypicalFiberAttenuation", u"MinimumFiberAttenuation", u"MaximumFiberAttenuation",
                                  u"FiberCode"}));
    EXPECT_EQ(saved->value(u"FiberCode").int32Value(), -1);
}

TEST(FiberSectionCharacteristicsCollection, KeepsTheOrderOfAdditionThroughStreamAndBag)
{
    auto list = create<IPhysicalFiberSectionCharacteristicsCollection>(CLSID_PhysicalFiberSectionCharacteristicsCollection);
    for (double start : {300.0, 100.0, 200.0}) {
        auto section = newSection();
        section->put_StartPosition(start);
        ASSERT_EQ(list->Add(section), S_OK);
    }
    const auto image = saveImage(list);

    auto byStream = create<IUnknown>(CLSID_PhysicalFiberSectionCharacteristicsCollection);
    ASSERT_EQ(loadImage(byStream, image), S_OK);
    EXPECT_EQ(saveImage(byStream), image);

    auto bag = TestPropertyBag::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(list.get())->Save(bag, FALSE, TRUE), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Count", u"Section0", u"Section1", u"Section2"}));
    auto byBag = create<IUnknown>(CLSID_PhysicalFiberSectionCharacteristicsCollection);
    ASSERT_EQ(comQuery<IPersistPropertyBag>(byBag.get())->Load(bag, nullptr), S_OK);
    EXPECT_EQ(saveImage(byBag), image);
}

} // namespace
} // namespace trace_store_test

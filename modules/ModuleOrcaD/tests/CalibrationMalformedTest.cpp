// Damaged calibration images fail their load with a clear code and leave a usable object: cut
// short anywhere, with counts no image can hold, with classes the server does not create, or
// nested past any real tree.

#include "CalibrationTestSupport.h"

#include <cstring>

namespace module_orcad::calibration_test {
namespace {

// A class of another server: the trace data model's type library identifier will do.
constexpr GUID kForeignClass = makeGuid("{7CA8BB11-5C8A-4223-B117-1B54723FBBD7}");

TEST(CalibrationMalformedImages, AnImageCutShortAnywhereFailsWithEFail)
{
    const auto image = saveImage(realisticTree());
    auto root = create<IUnknown>(CLSID_EepromCalibration);
    for (size_t length = 0; length < image.size(); ++length) {
        const HRESULT hr = loadImage(root, std::span(image).first(length));
        ASSERT_EQ(hr, E_FAIL) << "cut at " << length;
    }
    ASSERT_EQ(loadImage(root, image), S_OK) << "the object stays usable";
    EXPECT_EQ(saveImage(root), image);
}

// A count is checked against the server's largest list and the bytes left before anything is
// made for it.
TEST(CalibrationMalformedImages, CountsNoImageCanHoldAreRefused)
{
    for (DWORD count : {DWORD{256}, DWORD{0xFFFFFFFF}, DWORD{3}}) {
        const auto image =
            Image().header(CLSID_EepromPulseCollection, 1).i32(static_cast<LONG>(count)).zeros(40).bytes();
        auto list = create<IEepromPulseCollection>(CLSID_EepromPulseCollection);
        EXPECT_EQ(loadImage(list, image), E_FAIL) << count;
    }
    const struct {
        Variant count;
        HRESULT expected;
    } bags[] = {
        {Variant(std::int32_t{256}), E_INVALIDARG},
        {Variant(std::int32_t{-1}), E_INVALIDARG},
        {Variant(std::int32_t{1 << 30}), E_INVALIDARG},
        {Variant(u"many"), E_INVALIDARG},
        {Variant(std::int32_t{255}), S_OK},
    };
    for (const auto& c : bags) {
        auto bag = TestPropertyBag::make();
        bag->put(u"Count", c.count);
        auto list = create<IEepromPulseCollection>(CLSID_EepromPulseCollection);
        EXPECT_EQ(loadFromBag(list, bag), c.expected);
    }
}

// A stream names the classes of its children and items: only the calibration classes are made
// from it. Anything else cannot be read past, so the load stops there.
TEST(CalibrationMalformedImages, ClassesOutsideTheCalibrationAreNeverCreated)
{
    const struct {
        const char* name;
        CLSID clsid;
        std::vector<BYTE> image;
    } cases[] = {
        {"list item", CLSID_EepromApdCollection,
            Image().header(CLSID_EepromApdCollection, 1).i32(1).guid(kForeignClass).header(kForeignClass, 1).zeros(32)},
        {"thermistor", CLSID_EepromApd,
            [] {
                auto image = saveImage(create<IUnknown>(CLSID_EepromApd));
                std::memcpy(image.data() + 44 + 198 - 16, &kForeignClass, sizeof kForeignClass);
                return image;
            }()},
        {"locator", CLSID_EepromTxSection,
            [] {
                auto image = saveImage(create<IUnknown>(CLSID_EepromTxSection));
                std::memcpy(image.data() + 20, &kForeignClass, sizeof kForeignClass);
                return image;
            }()},
    };
    for (const auto& c : cases) {
        auto object = create<IUnknown>(c.clsid);
        EXPECT_EQ(loadImage(object, c.image), kInvalidFormat) << c.name;
        EXPECT_FALSE(saveImage(object).empty()) << c.name;
    }
}

// Lists whose items are lists again, deeper than any real tree.
TEST(CalibrationMalformedImages, NestingPastAnyRealTreeIsRefused)
{
    Image image;
    for (int depth = 0; depth < 200; ++depth)
        image.header(CLSID_EepromApdCollection, 1).i32(1).guid(CLSID_EepromApdCollection);
    image.header(CLSID_EepromApdCollection, 1).i32(0);
    auto list = create<IUnknown>(CLSID_EepromApdCollection);
    EXPECT_EQ(loadImage(list, image.bytes()), E_FAIL);
}

TEST(CalibrationMalformedImages, TextsWithImpossibleCountsAreRefused)
{
    for (LONG count : {1, 3, 0x7FFFFFFE}) {
        const auto image = Image().header(CLSID_EepromAdcPatch, 1).f64(0).f64(0).i32(0).i32(count).zeros(8).bytes();
        EXPECT_EQ(loadImage(create<IUnknown>(CLSID_EepromAdcPatch), image), E_FAIL) << count;
    }
}

} // namespace
} // namespace module_orcad::calibration_test

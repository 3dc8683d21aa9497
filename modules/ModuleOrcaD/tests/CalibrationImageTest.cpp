// The stream images of every calibration class: a new object's exact bytes, every older version
// the class reads, and the versions it refuses.

#include "CalibrationTestSupport.h"

#include "platform/com/MemoryStream.h"

#include <cstring>

#include <functional>

namespace module_orcad::calibration_test {
namespace {

// Compares the bytes that real objects save with images written out by hand. The first table gives
// each class its newest image and the length of every older version, and its three tests save a
// new object, load shortened copies and load refused ones. The older images are not stored: a test
// cuts the newest one to the listed length and overwrites the version number. The second table
// sets one value on a new object and looks for its bytes at a fixed offset. Every test creates its
// own objects, so no state passes from one to another.
struct ClassImage {
    const char* name;
    CLSID clsid;
    std::function<std::vector<BYTE>()> newImage;
    // The whole image's size for each version up to the newest, oldest first; each of these
    // versions appends its fields, so its image is the newest one cut short.
    std::vector<size_t> versionSizes;
};

// An image starts with the 16 bytes of the class identifier, followed by the 4-byte version, so
// the version sits at offset 16. The image must hold at least 20 bytes, because nothing is checked
// here.
DWORD versionOf(const std::vector<BYTE>& image)
{
    DWORD version = 0;
    std::memcpy(&version, image.data() + 16, sizeof version);
    return version;
}

// Puts the 20-byte header in front of the fields. It also serves classes that hold children,
// because a child's image is written whole, header included, among the parent's fields: EepromVfl
// is 20 + 68 for the supply current + 4 + 2 = 94 bytes.
std::vector<BYTE> leaf(REFCLSID clsid, DWORD version, const Image& fields)
{
    return Image().header(clsid, version).append(fields.bytes());
}

// Sizes count the header. EepromTz shows how they add up: 20 + 1 + 32 = 53 for version 1, then 4
// more give 57, 8 more give 65 and the last flag gives 66. A null text takes 4 bytes and an empty
// list 24, its header and a zero count. When a class gains a version, append its fields to the
// image and its size to the list; inserting a field earlier would break every older size.
const ClassImage kClasses[] = {
    {"EepromAdcPatch", CLSID_EepromAdcPatch,
        [] { return leaf(CLSID_EepromAdcPatch, 2, Image().f64(2e-8).f64(5000000.0).i32(400).text(nullptr)
                                                       .f64(0.0004).f64(0.05)); },
        {44, 60}},
    {"EepromSupplyCurrent", CLSID_EepromSupplyCurrent, newSupplyCurrentImage, {68}},
    {"EepromThermistor", CLSID_EepromThermistor, [] { return leaf(CLSID_EepromThermistor, 1, Image().zeros(32)); },
        {52}},
    {"EepromTailingCorrection", CLSID_EepromTailingCorrection,
        [] { return leaf(CLSID_EepromTailingCorrection, 1, Image().f64(0)); }, {28}},
    {"EepromTemperatureCalibration", CLSID_EepromTemperatureCalibration,
        [] { return leaf(CLSID_EepromTemperatureCalibration, 1, Image().i16(0).i16(0)); }, {24}},
    {"EepromTz", CLSID_EepromTz,
        [] { return leaf(CLSID_EepromTz, 4, Image().u8(0).zeros(32).i32(0).f64(0).u8(0)); }, {53, 57, 65, 66}},
    {"EepromVamp", CLSID_EepromVamp, newVampImage, {45, 53}},
    {"EepromFresnelCorrection", CLSID_EepromFresnelCorrection,
        [] { return leaf(CLSID_EepromFresnelCorrection, 1, Image().u8(0).u8(0).f64(0)); }, {30}},
    {"EepromOptical", CLSID_EepromOptical, newOpticalImage, {68, 72, 73}},
    {"EepromIdentification", CLSID_EepromIdentification,
        [] { return leaf(CLSID_EepromIdentification, 1, Image().i16(0).i16(0).text(nullptr).i32(QvtBox)
                                                             .i16(0).i16(0).i16(0).i16(0).f64(0).f64(0)
                                                             .i32(ProtoAlpha)); },
        {60}},
    {"EepromNumeric", CLSID_EepromNumeric, newNumericImage, {141, 157, 161, 165}},
    {"EepromVfl", CLSID_EepromVfl,
        [] { return leaf(CLSID_EepromVfl, 1, Image().append(newSupplyCurrentImage()).i32(NotDone).i16(0)); }, {94}},
    {"EepromApdGain", CLSID_EepromApdGain,
        [] { return leaf(CLSID_EepromApdGain, 1, Image().emptyList(CLSID_EepromTemperatureCalibrationCollection)
                                                      .f64(0).i32(NotDone)); },
        {56}},
    {"EepromApd", CLSID_EepromApd,
        [] {
            // Version 1 ends after the 9e-05: 20 header + 24 empty list + 147 = 191. The later
            // versions append 25, 1, 25, 1 and 24 bytes, which gives 216, 217, 242, 243 and 267.
            // The 16 zeros in version 4 are the class identifier of a thermistor that is not
            // there.
            return leaf(CLSID_EepromApd, 6, Image()
                                                .emptyList(CLSID_EepromApdGainCollection)
                                                .u8(0).i32(0).f64(0).i32(NotDone).u8(0).u8(0)
                                                .zeros(15 * 8).f64(9e-05)
                                                .f64(0.2).i32(VapdScaleLow).i32(FiberB).u8(0).f64(-1.0)
                                                .u8(0)
                                                .u8(0).f64(0).zeros(16)
                                                .u8(1)
                                                .f64(45.0).f64(5.0).f64(1.0));
        },
        {191, 216, 217, 242, 243, 267}},
    {"EepromRxSection", CLSID_EepromRxSection, newRxSectionImage, {425, 449, 467}},
    {"EepromRxGainMode", CLSID_EepromRxGainMode,
        [] { return leaf(CLSID_EepromRxGainMode, 3, Image().i32(LowGain).u8(0).u8(0).zeros(24).i32(NotDone).f64(0)
                                                         .f64(1.0).f64(0).f64(0)); },
        {62, 70, 86}},
    {"EepromPulse", CLSID_EepromPulse,
        [] { return leaf(CLSID_EepromPulse, 1, Image().emptyList(CLSID_EepromRxGainModeCollection).zeros(56)); },
        {100}},
    {"EepromLaser", CLSID_EepromLaser,
        [] {
            // The header and two empty lists take 68 bytes and the fields of version 1 another
            // 212, which makes 280. The later versions append 8, 57, 5 and 24 bytes, ending at
            // 374.
            return leaf(CLSID_EepromLaser, 5, Image()
                                                  .emptyList(CLSID_EepromPulseCollection)
                                                  .emptyList(CLSID_EepromFresnelCorrectionCollection)
                                                  .i32(0).zeros(7 * 8).i32(NotDone).f64(0).f64(0)
                                                  .u8(0).i16(0).i32(NotDone).u8(0)
                                                  .zeros(4 * 8).i32(FiberB).i32(NotDone).i32(LowPower)
                                                  .i32(ConnectorEI).f64(15.0).i32(0).f64(1.0).f64(1.0)
                                                  .f64(0).f64(0).f64(1e-6).f64(1.0).f64(0).f64(4.0)
                                                  .f64(0)
                                                  .f64(10000.0).f64(25.0).f64(3950.0).f64(25.0).f64(0)
                                                  .u8(0).f64(0).f64(0)
                                                  .u8(0).i32(StartSafeThenOptimize)
                                                  .i32(PortTypeDuve).i32(NotDone).zeros(16));
        },
        {280, 288, 345, 350, 374}},
    {"EepromPulsor", CLSID_EepromPulsor,
        [] { return leaf(CLSID_EepromPulsor, 1, Image().zeros(16).u8(0).f64(0).f64(0).i32(NotDone)); }, {57}},
    {"EepromTxSection", CLSID_EepromTxSection, newTxSectionImage, {237, 246, 258}},
    {"EepromCalibration", CLSID_EepromCalibration, newCalibrationImage, {}},
    {"EepromApdCollection", CLSID_EepromApdCollection,
        [] { return Image().emptyList(CLSID_EepromApdCollection).bytes(); }, {24}},
    {"EepromApdGainCollection", CLSID_EepromApdGainCollection,
        [] { return Image().emptyList(CLSID_EepromApdGainCollection).bytes(); }, {24}},
    {"EepromFresnelCorrectionCollection", CLSID_EepromFresnelCorrectionCollection,
        [] { return Image().emptyList(CLSID_EepromFresnelCorrectionCollection).bytes(); }, {24}},
    {"EepromPulseCollection", CLSID_EepromPulseCollection,
        [] { return Image().emptyList(CLSID_EepromPulseCollection).bytes(); }, {24}},
    {"EepromPulsorCollection", CLSID_EepromPulsorCollection,
        [] { return Image().emptyList(CLSID_EepromPulsorCollection).bytes(); }, {24}},
    {"EepromRxGainModeCollection", CLSID_EepromRxGainModeCollection,
        [] { return Image().emptyList(CLSID_EepromRxGainModeCollection).bytes(); }, {24}},
    {"EepromTemperatureCalibrationCollection", CLSID_EepromTemperatureCalibrationCollection,
        [] { return Image().emptyList(CLSID_EepromTemperatureCalibrationCollection).bytes(); }, {24}},
    {"EepromTzCollection", CLSID_EepromTzCollection,
        [] { return Image().emptyList(CLSID_EepromTzCollection).bytes(); }, {24}},
    {"EepromVampCollection", CLSID_EepromVampCollection,
        [] { return Image().emptyList(CLSID_EepromVampCollection).bytes(); }, {24}},
};

class EveryClass : public ::testing::TestWithParam<ClassImage> { };

TEST_P(EveryClass, ANewObjectSavesTheLayoutsImageAndMeasuresIt)
{
    const auto& c = GetParam();
    auto object = create<IPersistStreamInit>(c.clsid);
    ASSERT_TRUE(object);
    const auto expected = c.newImage();
    // Comparing hex text instead of raw vectors makes a failure show which bytes differ.
    EXPECT_EQ(toHex(saveImage(object)), toHex(expected));
    ULARGE_INTEGER size{};
    ASSERT_EQ(object->GetSizeMax(&size), S_OK);
    // GetSizeMax may by contract return an upper bound, but here it has to match the saved length
    // exactly.
    EXPECT_EQ(size.QuadPart, expected.size());
    // The root calibration lists no sizes, so its image is checked by content alone. For the
    // others this ties the hand-built image to the last size in the table.
    if (!c.versionSizes.empty()) {
        EXPECT_EQ(expected.size(), c.versionSizes.back());
    }
}

// Each version's image is read to its last byte and no further; one byte less fails the load.
TEST_P(EveryClass, EveryVersionItReadsIsReadWholeAndLeavesTheNewerFields)
{
    const auto& c = GetParam();
    const auto newest = c.newImage();
    // The last size belongs to the newest version, so counting back gives the first: EepromTz has
    // version 4 and four sizes, and 4 + 1 - 4 = 1. With an empty size list the loop below does not
    // run.
    const DWORD oldest = versionOf(newest) + 1 - static_cast<DWORD>(c.versionSizes.size());
    for (size_t v = 0; v < c.versionSizes.size(); ++v) {
        const DWORD version = oldest + static_cast<DWORD>(v);
        SCOPED_TRACE(version);
        // Cutting the newest image leaves its version number at the newest, so the number must be
        // patched as well. Without that the load would expect the fields that were cut off.
        std::vector<BYTE> image(newest.begin(), newest.begin() + static_cast<std::ptrdiff_t>(c.versionSizes[v]));
        putU32(image, 16, version);
        // A fresh object for each version matters: one reused from an earlier pass could hold
        // newer fields from that load and hide a missing default.
        auto object = create<IPersistStreamInit>(c.clsid);
        auto stream = createMemoryStream(image);
        ASSERT_EQ(object->Load(stream), S_OK);
        ULARGE_INTEGER position{};
        stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position);
        EXPECT_EQ(position.QuadPart, image.size());
        // Saving writes the newest version whatever was loaded, so the result is the full newest
        // image and not the shortened one.
        EXPECT_EQ(saveImage(object), newest) << "a new object keeps its defaults in the newer fields";
        EXPECT_EQ(isDirty(object), S_FALSE) << "a load changes no count";

        // The byte removed belongs to the last field of this version, so the load has to notice
        // the end of the stream even there.
        image.pop_back();
        EXPECT_EQ(loadImage(create<IUnknown>(c.clsid), image), E_FAIL);
    }
}

TEST_P(EveryClass, RefusesAnotherClassAndVersionsItDoesNotRead)
{
    const auto& c = GetParam();
    auto image = c.newImage();
    const DWORD newest = versionOf(image);
    // These are the nearest numbers outside the accepted range: for EepromTz, 0 and 5. Only the
    // version changes; the rest of the image stays valid, so the refusal can come from nothing
    // else.
    for (DWORD version : {DWORD{0}, newest + 1}) {
        putU32(image, 16, version);
        auto object = create<IUnknown>(c.clsid);
        EXPECT_EQ(loadImage(object, image), kInvalidVersion) << version;
        EXPECT_EQ(takeError().description,
            "The given stream version (" + std::to_string(version) + ") is invalid.");
    }
    // A well-formed image of a different class must be refused for its class identifier. The
    // thermistor skips this part, since the image is its own.
    auto foreign = saveImage(create<IUnknown>(CLSID_EepromThermistor));
    if (c.clsid != CLSID_EepromThermistor) {
        EXPECT_EQ(loadImage(create<IUnknown>(c.clsid), foreign), kInvalidFormat);
        EXPECT_EQ(takeError().description, "The given stream format is invalid.");
    }
}

INSTANTIATE_TEST_SUITE_P(Calibration, EveryClass, ::testing::ValuesIn(kClasses),
    [](const auto& info) { return std::string(info.param.name); });

// The values the layouts place by position, written through the puts.
struct PlacedValue {
    const char* name;
    CLSID clsid;
    std::function<HRESULT(IUnknown*)> put;
    size_t offset;
    const char* bytes;
};

// Args is deduced both from the put and from the values, and the two must agree exactly. That is
// why the table writes LONG{-1} or BYTE{255}: a plain int would not compile. The interface is
// queried at call time, so a row can be built before any object exists.
template <class I, class... Args>
std::function<HRESULT(IUnknown*)> setting(HRESULT (I::*put)(Args...), Args... values)
{
    return [=](IUnknown* object) { return (comQuery<I>(object).get()->*put)(values...); };
}

// Offsets count from the start of the image and are often written as a sum: 20 is the header, 44
// adds one empty list and 68 adds two. They hold for a new object, whose lists are empty and texts
// null; content in front of a value would move it. Bytes are little-endian, so -40 reads d8 ff.
// Flags are stored as one byte, and both 2 and -1 become 01.
const PlacedValue kPlacedValues[] = {
    {"Tz dEPP minimum -1", CLSID_EepromTz, setting(&IEepromTz2::put_dEPPMinimum, LONG{-1}), 20 + 33, "ff ff ff ff"},
    {"Tz TEC flag", CLSID_EepromTz, setting(&IEepromTz4::put_UseApdTec, VARIANT_BOOL{2}), 20 + 45, "01"},
    {"temperature point code 0xFFFF", CLSID_EepromTemperatureCalibration,
        setting(&IEepromTemperatureCalibration2::put_VapdDacCode16, LONG{0xFFFF}), 20, "ff ff"},
    {"temperature -40", CLSID_EepromTemperatureCalibration,
        setting(&IEepromTemperatureCalibration::put_Temperature, SHORT{-40}), 22, "d8 ff"},
    {"optical output port 255", CLSID_EepromOptical, setting(&IEepromOptical3::put_OutputPort, BYTE{255}), 72, "ff"},
    {"optical fibre code A", CLSID_EepromOptical, setting(&IEepromOptical2::put_FiberCode, FiberA), 68, "05 00 00 00"},
    {"laser TEC flag", CLSID_EepromLaser, setting(&IEepromLaser::put_TecPresent, VARIANT_BOOL{-1}), 68 + 80, "01"},
    {"laser halt test", CLSID_EepromLaser, setting(&IEepromLaser5::put_HaltTestStatus, Failed), 68 + 286,
        "02 00 00 00"},
    {"numeric phases resolution", CLSID_EepromNumeric, setting(&IEepromNumeric::put_PhasesDcmResolution, BYTE{200}),
        20 + 68 + 44, "c8"},
    {"numeric CPLD version", CLSID_EepromNumeric, setting(&IEepromNumeric4::put_CpldSpiBridgeVersion, LONG{7}), 161,
        "07 00 00 00"},
    {"gain mode laser power ratio", CLSID_EepromRxGainMode, setting(&IEepromRxGainMode2::put_LaserPowerRatio, 0.5),
        20 + 42, "00 00 00 00 00 00 e0 3f"},
    {"pulsor status", CLSID_EepromPulsor,
        setting(&IEepromPulsor::put_TimeToOutputConnectorCalibrationStatus, NotApplicable), 53, "03 00 00 00"},
    {"APD output port", CLSID_EepromApd, setting(&IEepromApd3::put_OutputPort, BYTE{2}), 44 + 172, "02"},
    {"transmitter real-time table", CLSID_EepromTxSection,
        setting(&IEepromTxSection3::put_RealTimeResolutionTableToUse, ResolutionTablePowerLevel2DVQR), 254,
        "05 00 00 00"},
    {"identification box", CLSID_EepromIdentification, setting(&IEepromIdentification::put_BoxType, VqrBox), 28,
        "04 00 00 00"},
};

class PlacedValues : public ::testing::TestWithParam<PlacedValue> { };

TEST_P(PlacedValues, StandWhereTheLayoutPutsThem)
{
    const auto& c = GetParam();
    auto object = create<IUnknown>(c.clsid);
    ASSERT_EQ(c.put(object.get()), S_OK);
    const auto image = saveImage(object);
    const auto expected = fromHex(c.bytes);
    // Taking a subspan past the end is undefined, so the length has to be asserted first.
    ASSERT_GE(image.size(), c.offset + expected.size());
    EXPECT_EQ(toHex(std::span(image).subspan(c.offset, expected.size())), toHex(expected));
    // Finding the bytes proves the save; loading them into a second object and saving again proves
    // that the load puts them back in the same place.
    auto copy = create<IUnknown>(c.clsid);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    EXPECT_EQ(saveImage(copy), image);
}

INSTANTIATE_TEST_SUITE_P(Calibration, PlacedValues, ::testing::ValuesIn(kPlacedValues),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character is
        // replaced: "temperature -40" becomes temperature__40. Two rows must not end up with the
        // same name.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
} // namespace module_orcad::calibration_test

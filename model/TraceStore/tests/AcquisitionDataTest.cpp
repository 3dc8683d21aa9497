/*
 * Pins down how an acquisition record behaves at its interfaces, in its binary stream and in a
 * property bag. The tests set values through the COM interfaces, save to an image or a bag and
 * compare bytes, names or values read back; a new record's 396-byte image is the common yardstick.
 * They also fix what differs between the paths: setters check values that a bag load accepts, and
 * a missing array reads differently on each interface. Several tests need a clearing save before
 * they ask for the dirty state, since earlier setup calls leave the record dirty.
 */
#include "TraceTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace trace_store_test {
namespace {

// Offsets in a version-3 image.
constexpr size_t kSummedOffsetSamplesCount = 24;
// The sum is 336 and holds for an image whose sample arrays are empty. Samples are stored inline
// after their count, so three floats in the first array would move the ADC patch to 348.
constexpr size_t kAdcPatchOffset = 20 + 4 + 8 + 104 + 8 + 88 + 8 + 64 + 8 + 24;

std::vector<float> floatsOf(SAFEARRAY* array)
{
    // SafeArrayValue takes over the array, so the caller must not use or destroy it afterwards. An
    // array that cannot be read as floats also gives an empty vector; a test that must tell these
    // cases apart checks the pointer first.
    auto values = SafeArrayValue(array).toVector<float>();
    return values.value_or(std::vector<float>{});
}

SAFEARRAY* floatArray(std::vector<float> values)
{
    // The array is detached from its wrapper, so the caller owns it; the tests pass it straight to
    // a SafeArrayValue of their own.
    return SafeArrayValue::fromSpan<float>(values).detach();
}

std::vector<float> samplesOf(IAcquisitionData* record)
{
    SAFEARRAY* array = nullptr;
    EXPECT_EQ(record->get_SummedSamples(&array), S_OK);
    return floatsOf(array);
}

TEST(AcquisitionData, ANewRecordSavesA396ByteImageWithNotSetBitsAndNoChildren)
{
    auto record = create<IAcquisitionData4>(CLSID_AcquisitionData);
    const auto image = saveImage(record);
    ASSERT_EQ(image.size(), 396u);
    EXPECT_EQ(hexOf(CLSID_AcquisitionData), "8d cf 57 af 5c 05 61 45 ae 65 8a 3c 2c e1 1d 35");
    EXPECT_EQ(toHex(std::span(image).subspan(0, 20)), hexOf(CLSID_AcquisitionData) + " 03 00 00 00");
    const std::string zeroGuid = toHex(std::vector<BYTE>(16));
    // An absent child is stored as a zero GUID. The tail of the image runs: ADC patch at 336,
    // recovery times at 360, a 4-byte sample count at 376 and the tailing correction at 380, which
    // ends at 396.
    EXPECT_EQ(toHex(std::span(image).subspan(kAdcPatchOffset, 16)), zeroGuid) << "no ADC patch";
    EXPECT_EQ(toHex(std::span(image).subspan(kAdcPatchOffset + 24, 16)), zeroGuid) << "no recovery times";
    EXPECT_EQ(toHex(std::span(image).subspan(380, 16)), zeroGuid) << "no tailing correction";
    // The bits are compared instead of the doubles, because a NaN is unequal even to itself and
    // the exact stored pattern matters here.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(doubleAt(image, 20 + 12 + 16)), kNotSetBits) << "BaseClockPeriod";
    auto copy = create<IAcquisitionData>(CLSID_AcquisitionData);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    EXPECT_EQ(toHex(saveImage(copy)), toHex(image));
    ULARGE_INTEGER size{};
    comQuery<IPersistStreamInit>(record.get())->GetSizeMax(&size);
    EXPECT_EQ(size.QuadPart, 396u);
}

TEST(AcquisitionData, ANewRecordReadsItsInitialAndComputedValues)
{
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    const struct {
        const char* name;
        std::function<HRESULT(double*)> get;
        double expected;
    } cases[] = {
        {"AnalysisDynamicRange", [&](double* v) { return record->get_AnalysisDynamicRange(v); }, 50.0},
        {"TransitionLevelForRecoveryCheck", [&](double* v) { return record->get_TransitionLevelForRecoveryCheck(v); }, 15.0},
        {"BaseClockPeriod", [&](double* v) { return record->get_BaseClockPeriod(v); }, kNotSet},
        {"RangeEnd", [&](double* v) { return record->get_RangeEnd(v); }, 0.0},
        {"DeltaT", [&](double* v) { return record->get_DeltaT(v); }, 0.0},
        {"NormalizationFactor", [&](double* v) { return record->get_NormalizationFactor(v); }, kNotSet},
        {"SaturationLevel", [&](double* v) { return record->get_SaturationLevel(v); }, kNotSet},
    };
    for (const auto& c : cases) {
        // The starting value matches no expected result, so a getter that returns S_OK without
        // writing is caught. The same holds for HighGain and the zero counts further down.
        double value = 123.0;
        EXPECT_EQ(c.get(&value), S_OK) << c.name;
        // An expected NaN needs its own test, since EXPECT_EQ fails for two NaNs.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(value)) << c.name;
        else
            EXPECT_EQ(value, c.expected) << c.name;
    }
    EGainMode mode = HighGain;
    LONG averages = 0, decimation = 0;
    record->get_GainMode(&mode);
    record->get_NumberOfAverages(&averages);
    record->get_NumberOfAddedSamplesDecimation(&decimation);
    EXPECT_EQ(mode, LowGain);
    EXPECT_EQ(averages, 1);
    EXPECT_EQ(decimation, 1);
}

TEST(AcquisitionData, ComputedValuesFollowTheStoredOnes)
{
    const double minusInfinity = -std::numeric_limits<double>::infinity();
    // Each row names just the values it changes and takes the rest from these defaults. They are
    // chosen for round results: 2^(10 - 2) is 256, and 256 / (16 * 2) is the expected factor of 8.
    struct Setup {
        double clock = 8e-9, exponent = 10, gain = 1.0, rawNoise = 0.125, saturation = 0.0;
        LONG bits = 2, averages = 16, decimation = 2, phases = 2;
    };
    const struct {
        const char* name;
        Setup setup;
        std::function<HRESULT(IAcquisitionData*, double*)> get;
        // DeltaT is 8e-9 * 4 / 2 = 1.6e-8, and zero phases give 0 instead of a division by zero. A
        // raw noise of 0.125 times the factor 8 is 1, whose logarithm is 0. The saturation level
        // of 1/256 reaches 1 from 256 alone, without the division by 32. The logarithm of zero
        // comes back as minus infinity with S_OK.
        double expected;
    } cases[] = {
        {"DeltaT", {.decimation = 4}, [](auto* r, double* v) { return r->get_DeltaT(v); }, 1.6e-8},
        {"DeltaT without phases", {.phases = 0}, [](auto* r, double* v) { return r->get_DeltaT(v); }, 0.0},
        {"NormalizationFactor", {}, [](auto* r, double* v) { return r->get_NormalizationFactor(v); }, 8.0},
        {"UnfilteredRmsNoise", {}, [](auto* r, double* v) { return r->get_UnfilteredRmsNoise(v); }, 0.0},
        {"SaturationLevel of zero", {}, [](auto* r, double* v) { return r->get_SaturationLevel(v); }, minusInfinity},
        {"SaturationLevel divides by neither count", {.saturation = 1.0 / 256},
            [](auto* r, double* v) { return r->get_SaturationLevel(v); }, 0.0},
        {"ExpectedInjection of nothing", {}, [](auto* r, double* v) { return r->get_ExpectedInjection(v); }, minusInfinity},
    };
    for (const auto& c : cases) {
        auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
        record->put_BaseClockPeriod(c.setup.clock);
        record->put_NormalizationExponent(c.setup.exponent);
        record->put_NormalizationGainAppliedForStitch(c.setup.gain);
        record->put_UnfilteredRawDataRmsNoise(c.setup.rawNoise);
        record->put_SaturationLevelLinear(c.setup.saturation);
        record->put_BaseSumBits(c.setup.bits);
        record->put_NumberOfAverages(c.setup.averages);
        record->put_NumberOfAddedSamplesDecimation(c.setup.decimation);
        record->put_NumberOfPhases(c.setup.phases);
        double value = 123.0;
        ASSERT_EQ(c.get(record, &value), S_OK) << c.name;
        EXPECT_DOUBLE_EQ(value, c.expected) << c.name;
    }
}

TEST(AcquisitionData, CountsBelowOneAreRefusedAndLeaveTheRecordClean)
{
    const struct {
        const char* name;
        std::function<HRESULT(IAcquisitionData*)> put;
    } cases[] = {
        {"NumberOfAverages 0", [](auto* r) { return r->put_NumberOfAverages(0); }},
        {"NumberOfAddedSamplesDecimation -1", [](auto* r) { return r->put_NumberOfAddedSamplesDecimation(-1); }},
    };
    for (const auto& c : cases) {
        // A new record for each row starts clean, so the S_FALSE below shows that the refused
        // setter did not mark it as changed.
        auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
        EXPECT_EQ(c.put(record), E_INVALIDARG) << c.name;
        EXPECT_EQ(takeError().iid, IID_IAcquisitionData) << c.name;
        EXPECT_EQ(isDirty(record), S_FALSE) << c.name;
        LONG averages = 0;
        record->get_NumberOfAverages(&averages);
        EXPECT_EQ(averages, 1) << c.name;
    }
}

TEST(AcquisitionData, ArraysOfOtherTypesAreRefusedAndNoneReadsDifferentlyOnEachInterface)
{
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    auto doubles = SafeArrayValue::fromSpan<double>(std::vector<double>{1.0, 2.0});
    EXPECT_EQ(record->put_SummedSamples(doubles.get()), E_INVALIDARG);
    EXPECT_EQ(isDirty(record), S_FALSE);
    SafeArrayValue floats(floatArray({1.5f, 2.5f}));
    ASSERT_EQ(record->put_SummedSamples(floats.get()), S_OK);
    EXPECT_EQ(samplesOf(record), (std::vector<float>{1.5f, 2.5f}));
    ASSERT_EQ(record->put_SummedSamples(nullptr), S_OK);
    // The pointer starts as a value that is not null, so the check proves that the getter itself
    // writes the null.
    SAFEARRAY* none = reinterpret_cast<SAFEARRAY*>(1);
    ASSERT_EQ(record->get_SummedSamples(&none), S_OK);
    EXPECT_EQ(none, nullptr);

    auto dual = comQuery<_IAcquisitionData>(record.get());
    Variant typed;
    // With no array held, the typed getter gives a null pointer, while the dispatch getters give
    // an array of zero elements: of floats here, of VARIANTs from the second one. Callers on that
    // interface can thus read the bounds without a null check.
    ASSERT_EQ(dual->get_SummedSamples(typed.put()), S_OK);
    EXPECT_EQ(typed.vt(), VT_ARRAY | VT_R4);
    EXPECT_EQ(typed.arrayValue()->rgsabound[0].cElements, 0u);
    Variant script;
    ASSERT_EQ(dual->get_SummedSamplesVariant(script.put()), S_OK);
    EXPECT_EQ(script.vt(), VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(script.arrayValue()->rgsabound[0].cElements, 0u);
    // The wrapper is copied before it is detached, so the variant owns an array of its own and
    // doubles keeps the first one.
    Variant wrong(SafeArrayValue(doubles).detach());
    EXPECT_EQ(dual->put_SummedSamples(*wrong.get()), E_INVALIDARG);
    EXPECT_EQ(takeError().iid, IID__IAcquisitionData);
}

TEST(AcquisitionData, AScriptArrayIsConvertedElementByElementOrNotAtAll)
{
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    auto dual = comQuery<_IAcquisitionData>(record.get());
    auto good = SafeArrayValue::fromSpan<Variant>(std::vector<Variant>{Variant(std::int32_t{2}), Variant(3.25)});
    Variant goodValue(good.detach());
    ASSERT_EQ(dual->put_SummedSamplesVariant(*goodValue.get()), S_OK);
    EXPECT_EQ(samplesOf(record), (std::vector<float>{2.0f, 3.25f}));
    // The first element converts and the second does not. The setter therefore has to convert the
    // whole array before it replaces the stored one, or the record would be left with a partly new
    // array.
    auto bad = SafeArrayValue::fromSpan<Variant>(std::vector<Variant>{Variant(1.0), Variant(u"no number")});
    Variant badValue(bad.detach());
    EXPECT_NE(dual->put_SummedSamplesVariant(*badValue.get()), S_OK);
    EXPECT_EQ(samplesOf(record), (std::vector<float>{2.0f, 3.25f})) << "the old array stays";
    Variant script;
    ASSERT_EQ(dual->get_SummedSamplesVariant(script.put()), S_OK);
    auto elements = SafeArrayValue(script.detach().parray).toVector<Variant>();
    ASSERT_TRUE(elements);
    ASSERT_EQ(elements->size(), 2u);
    // The elements come back as floats, whatever types they were put as: the integer 2 and the
    // double 3.25 are stored as samples and lose their original type.
    EXPECT_EQ((*elements)[1].vt(), VT_R4);
}

// A script array is read as VARIANTs: an array of doubles labelled as one would be read past its
// end, sixteen bytes per element out of eight.
TEST(AcquisitionData, AScriptArrayThatHoldsNoVariantsIsRefusedBeforeItIsRead)
{
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    auto dual = comQuery<_IAcquisitionData>(record.get());
    using ScriptPut = HRESULT (_IAcquisitionData::*)(VARIANT);
    const struct {
        const char* name;
        ScriptPut put;
    } puts[] = {
        {"summed offset samples", &_IAcquisitionData::put_SummedOffsetSamplesVariant},
        {"summed samples", &_IAcquisitionData::put_SummedSamplesVariant},
        {"samples added for the repetition rate", &_IAcquisitionData::put_SummedAddedEPForRepRateAnalysisSamplesVariant},
    };
    for (const auto& c : puts) {
        SCOPED_TRACE(c.name);
        auto doubles = SafeArrayValue::fromSpan<double>(std::vector<double>{1.0, 2.0, 3.0});
        // A plain VARIANT is used because doubles still owns the array; an owning wrapper would
        // destroy it a second time. The label promises VARIANTs, so the setter has to look at the
        // element type of the array itself.
        VARIANT disguised{};
        disguised.vt = VT_ARRAY | VT_VARIANT;
        disguised.parray = doubles.get();
        EXPECT_EQ((dual.get()->*c.put)(disguised), E_INVALIDARG);
        EXPECT_EQ(takeError().iid, IID__IAcquisitionData);
    }
    EXPECT_EQ(isDirty(record), S_FALSE);
}

TEST(AcquisitionData, NestedObjectsAreHeldByReferenceAndOnlyTwoOfThemTakePartInIsDirty)
{
    auto record = create<IAcquisitionData4>(CLSID_AcquisitionData);
    // Unlike the collections, which answer E_INVALIDARG to a foreign object, this setter returns
    // S_OK and leaves the field empty.
    EXPECT_EQ(record->put_AdcPatch(reinterpret_cast<IAdcPatch*>(create<IDispatch>(CLSID_JobInformation).get())), S_OK);
    ComPtr<IAdcPatch> patch;
    record->get_AdcPatch(patch.put());
    EXPECT_FALSE(patch) << "an object without IAdcPatch leaves the field empty";

    auto adc = create<IAdcPatch>(CLSID_AdcPatch);
    auto times = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    auto tailing = create<ITailingCorrection>(CLSID_TailingCorrection);
    record->put_AdcPatch(adc);
    record->put_MinimumRecoveryTimeList(times);
    record->put_TailingCorrection(tailing);
    // The setters above made the record dirty, so the state is cleared before the children are
    // changed one at a time.
    saveImage(record, TRUE);
    ASSERT_EQ(isDirty(record), S_FALSE);
    const struct {
        const char* name;
        std::function<void()> change;
        HRESULT dirty;
    } cases[] = {
        {"tailing correction", [&] { tailing->put_SlopeCorrection(1.0); }, S_FALSE},
        {"ADC patch", [&] { adc->put_AdcPipelinePatchTriggerLevel(12); }, S_OK},
        {"recovery times", [&] { times->Add(create<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime)); }, S_OK},
    };
    for (const auto& c : cases) {
        // A changed tailing correction leaves the record clean, while the other two children make
        // it dirty. The clearing save that follows starts the next row from a clean state, and it
        // resets the tailing correction even though the record did not report that change.
        c.change();
        EXPECT_EQ(isDirty(record), c.dirty) << c.name;
        saveImage(record, TRUE);
        EXPECT_EQ(isDirty(tailing), S_FALSE) << "a clearing save reaches all three: " << c.name;
    }
}

TEST(AcquisitionData, OlderImagesLoadWithTheirOwnRules)
{
    auto source = create<IAcquisitionData4>(CLSID_AcquisitionData);
    source->put_RangeEnd(1e-4);
    const auto full = saveImage(source);
    // Cutting 36 bytes drops the GUID of the recovery times, the 4-byte count of the added samples
    // and the GUID of the tailing correction. The remaining 360 bytes become a version-1 image
    // once the version at offset 16 says so.
    auto image = std::vector<BYTE>(full.begin(), full.end() - 16 - 4 - 16); // up to row 46
    putU32(image, 16, 1);

    auto record = create<IAcquisitionData4>(CLSID_AcquisitionData);
    // The three fields that a version-1 image lacks are filled beforehand, to show what the load
    // does with them: the recovery times are cleared, while the tailing correction and the added
    // samples stay as they were.
    record->put_MinimumRecoveryTimeList(create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection));
    record->put_TailingCorrection(create<ITailingCorrection>(CLSID_TailingCorrection));
    SafeArrayValue extra(floatArray({9.0f}));
    record->put_SummedAddedEPForRepRateAnalysisSamples(extra.get());
    ASSERT_EQ(loadImage(record, image), S_OK);
    ComPtr<IMinimumRecoveryTimeCollection> times;
    ComPtr<ITailingCorrection> tailing;
    SAFEARRAY* kept = nullptr;
    record->get_MinimumRecoveryTimeList(times.put());
    record->get_TailingCorrection(tailing.put());
    record->get_SummedAddedEPForRepRateAnalysisSamples(&kept);
    EXPECT_FALSE(times) << "version 1 has no recovery times";
    EXPECT_TRUE(tailing);
    EXPECT_EQ(floatsOf(kept), (std::vector<float>{9.0f}));
    double rangeEnd = 0.0;
    record->get_RangeEnd(&rangeEnd);
    EXPECT_EQ(rangeEnd, 1e-4);

    // A version-2 image still has the GUID of the recovery times and ends at 376 bytes, before the
    // count of the added samples.
    auto version2 = std::vector<BYTE>(full.begin(), full.end() - 4 - 16);
    putU32(version2, 16, 2);
    EXPECT_EQ(loadImage(record, version2), S_OK);

    // Version 4 is one above the newest known version. The bytes are otherwise unchanged, so the
    // refusal rests on the version number alone, which also appears in the error text.
    auto version4 = full;
    putU32(version4, 16, 4);
    EXPECT_EQ(loadImage(record, version4), kInvalidStreamVersion);
    EXPECT_EQ(takeError().description, "The given stream version (4) is invalid.");
    // This image starts with another class id, so the load fails on the format.
    EXPECT_EQ(loadImage(record, saveImage(create<IUnknown>(CLSID_AdcPatch))), kInvalidStreamFormat);
}

TEST(AcquisitionData, ArraysTravelInTheStreamAsCountAndFloats)
{
    auto source = create<IAcquisitionData>(CLSID_AcquisitionData);
    SafeArrayValue samples(floatArray({0.5f, -1.0f, 3.0f}));
    source->put_SummedOffsetSamples(samples.get());
    const auto image = saveImage(source);
    // The count is already part of the 396 bytes, so three samples add just 3 * 4 = 12. In the
    // bytes below the count comes first, then the floats, low byte first: 0.5 is 0x3f000000 and
    // appears as 00 00 00 3f.
    EXPECT_EQ(image.size(), 396u + 12);
    EXPECT_EQ(toHex(std::span(image).subspan(kSummedOffsetSamplesCount, 16)), "03 00 00 00 00 00 00 3f 00 00 80 bf 00 00 40 40");
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    ASSERT_EQ(loadImage(record, image), S_OK);
    SAFEARRAY* loaded = nullptr;
    record->get_SummedOffsetSamples(&loaded);
    EXPECT_EQ(floatsOf(loaded), (std::vector<float>{0.5f, -1.0f, 3.0f}));

    // Loading over a record that holds samples shows that a count of 0 removes the old array and
    // does not leave it in place.
    ASSERT_EQ(loadImage(record, saveImage(create<IUnknown>(CLSID_AcquisitionData))), S_OK);
    loaded = reinterpret_cast<SAFEARRAY*>(1);
    record->get_SummedOffsetSamples(&loaded);
    EXPECT_EQ(loaded, nullptr) << "a count of 0 leaves no array";
}

TEST(AcquisitionData, DamagedImagesFailCleanly)
{
    const auto image = saveImage(create<IUnknown>(CLSID_AcquisitionData));
    auto huge = image;
    // A count of 0x40000000 floats would need 4 GiB, and its byte size computed in 32 bits would
    // wrap round to 0. The check has to compare the count with what the stream still holds.
    putU32(huge, kSummedOffsetSamplesCount, 0x40000000);
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    EXPECT_EQ(loadImage(record, huge), E_FAIL) << "a count larger than the stream is refused before allocating";
    // The three lengths end inside the 20-byte header, among the values, and one byte before the
    // end of the last GUID.
    for (size_t size : {size_t{19}, size_t{100}, size_t{395}})
        EXPECT_EQ(loadImage(record, std::span(image).first(size)), E_FAIL) << size;
}

TEST(AcquisitionDataBag, WritesEveryValueWithArraysAsBytesAndOnlyHeldObjects)
{
    auto record = create<IAcquisitionData4>(CLSID_AcquisitionData);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(record, bag), S_OK);
    const auto names = bag->names();
    // The bag gets 46 plain values, with arrays included even when empty. A child is written just
    // when it is held, so the record with all three children below gives 49 names.
    EXPECT_EQ(names.size(), 46u);
    EXPECT_FALSE(bag->has(u"AdcPatch"));
    EXPECT_FALSE(bag->has(u"MinimumRecoveryTimeList"));
    EXPECT_FALSE(bag->has(u"TailingCorrection"));
    EXPECT_EQ(names[0], u"GainMode");
    EXPECT_EQ(names[45], u"SummedAddedEPForRepRateAnalysisSamples");
    EXPECT_EQ(bag->value(u"SummedSamples").vt(), VT_ARRAY | VT_UI1);
    EXPECT_EQ(bag->value(u"SummedSamples").arrayValue()->rgsabound[0].cElements, 0u);
    EXPECT_EQ(bag->value(u"NumberOfPhases").vt(), VT_I4);

    record->put_AdcPatch(create<IAdcPatch>(CLSID_AdcPatch));
    record->put_TailingCorrection(create<ITailingCorrection>(CLSID_TailingCorrection));
    record->put_MinimumRecoveryTimeList(create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection));
    SafeArrayValue samples(floatArray({1.0f, 2.0f}));
    record->put_SummedSamples(samples.get());
    auto full = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(record, full), S_OK);
    EXPECT_EQ(full->names().size(), 49u);
    auto copy = create<IAcquisitionData>(CLSID_AcquisitionData);
    ASSERT_EQ(loadFromBag(copy, full), S_OK);
    // Comparing the stream images checks all stored fields at once, the children included, without
    // reading each property back.
    EXPECT_EQ(toHex(saveImage(copy)), toHex(saveImage(record)));
}

TEST(AcquisitionDataBag, ReadsTheNormalisationValuesUnderTheirOldNamesOnlyWhenTheNewOnesAreMissing)
{
    const struct {
        const char* reason;
        bool newName;
        bool oldName;
        double expected;
    } cases[] = {
        {"only the old name", false, true, 7.0},
        {"both names: the new one wins", true, true, 9.0},
        {"neither: kept", false, false, 3.0},
    };
    for (const auto& c : cases) {
        auto bag = TestPropertyBag::make();
        // The two names differ in one letter, z in the new one and s in the old one. The record
        // starts at 3.0, so each of the three outcomes has its own number and a value that was
        // merely kept cannot pass for a loaded one.
        if (c.newName)
            bag->put(u"NormalizationExponent", Variant(9.0));
        if (c.oldName)
            bag->put(u"NormalisationExponent", Variant(7.0));
        auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
        record->put_NormalizationExponent(3.0);
        ASSERT_EQ(loadFromBag(record, bag), S_OK) << c.reason;
        double exponent = 0.0;
        record->get_NormalizationExponent(&exponent);
        EXPECT_EQ(exponent, c.expected) << c.reason;
        auto saved = TestPropertyBag::make();
        saveToBag(record, saved);
        // The old name is for reading alone: a record loaded through it saves under the new name.
        EXPECT_FALSE(saved->has(u"NormalisationExponent")) << c.reason;
    }
    // The stitch gain has an old name too and is checked separately, since each value needs its
    // own fallback.
    auto bag = TestPropertyBag::make();
    bag->put(u"NormalisationGainAppliedForStitch", Variant(0.5));
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    ASSERT_EQ(loadFromBag(record, bag), S_OK);
    double gain = 0.0;
    record->get_NormalizationGainAppliedForStitch(&gain);
    EXPECT_EQ(gain, 0.5);
}

TEST(AcquisitionDataBag, AnArrayPropertyIsReadAsBytesFourAtATime)
{
    const struct {
        const char* reason;
        std::vector<BYTE> bytes;
        std::vector<float> expected;
    } cases[] = {
        {"ten bytes give two samples", {0, 0, 0x80, 0x3f, 0, 0, 0, 0x40, 0xAA, 0xBB}, {1.0f, 2.0f}},
        {"an empty array is held empty", {}, {}},
    };
    for (const auto& c : cases) {
        auto bag = TestPropertyBag::make();
        bag->put(u"SummedSamples", Variant(SafeArrayValue::fromSpan<BYTE>(c.bytes).detach()));
        auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
        ASSERT_EQ(loadFromBag(record, bag), S_OK) << c.reason;
        SAFEARRAY* array = nullptr;
        record->get_SummedSamples(&array);
        // The pointer is checked before the contents, because floatsOf gives an empty vector for a
        // missing array as well. An empty array from a bag is held as an array, while a count of 0
        // in a stream leaves none.
        ASSERT_NE(array, nullptr) << c.reason;
        EXPECT_EQ(floatsOf(array), c.expected) << c.reason;
    }
    auto bag = TestPropertyBag::make();
    // An array of doubles is refused, not reinterpreted as bytes, and the error names the property
    // bag interface, through which the load came in.
    bag->put(u"SummedSamples", Variant(SafeArrayValue::fromSpan<double>(std::vector<double>{1.0}).detach()));
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    EXPECT_EQ(loadFromBag(record, bag), E_INVALIDARG);
    EXPECT_EQ(takeError().iid, IID_IPersistPropertyBag);
}

TEST(AcquisitionDataBag, LoadsValuesWithoutCheckingThem)
{
    auto bag = TestPropertyBag::make();
    // put_NumberOfAverages refuses 0, but a bag load stores it. The getter must therefore cope
    // with a zero divisor, and it gives a factor of 0.0. The exponent and the gain are supplied
    // because a new record without them reads as not set.
    bag->put(u"NumberOfAverages", Variant(std::int32_t{0}));
    bag->put(u"NormalizationExponent", Variant(1.0));
    bag->put(u"NormalizationGainAppliedForStitch", Variant(1.0));
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    ASSERT_EQ(loadFromBag(record, bag), S_OK);
    double factor = 1.0;
    record->get_NormalizationFactor(&factor);
    EXPECT_EQ(factor, 0.0);
    // Loading is not a change: the record is clean afterwards, although its values differ from
    // those of a new one.
    EXPECT_EQ(isDirty(record), S_FALSE);
}

} // namespace
} // namespace trace_store_test

// The crossing between the engine's records and the calibration objects, as the module classes'
// Calibration and Identification properties use it.

#include "CalibrationTestSupport.h"

#include "modules/ModuleOrcaD/CalibrationConversion.h"
#include "modules/ModuleOrcaD/CalibrationClasses.h"
#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchImpl.h"

#include <cmath>
#include <functional>

namespace module_orcad::calibration_test {
namespace {

// The code a conversion raised, or S_OK.
HRESULT raised(const std::function<void()>& conversion)
{
    // A ComError is turned into its code; another exception type passes through and fails the
    // calling test.
    try {
        conversion();
        return S_OK;
    } catch (const ComError& error) {
        return error.code();
    }
}

// Starts from a default-constructed record and lets a ComError escape, so a tree the crossing
// refuses must go through raised() instead.
CCalibration recordOf(IEepromCalibration* tree)
{
    CCalibration record;
    FillCalibrationFromEepromObject(tree, record);
    return record;
}

template <class I, class Parent, class Get>
ComPtr<I> childOf(Parent* parent, Get get)
{
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so need
    // a void function.
    ComPtr<I> child;
    EXPECT_EQ((parent->*get)(child.put()), S_OK);
    return child;
}

ComPtr<IEepromRxSection4> receiverOf(IEepromCalibration* root)
{
    // The temporary pointer from childOf lives to the end of the full expression, long enough for
    // the query to take its own reference.
    return comQuery<IEepromRxSection4>(childOf<IEepromRxSection>(root, &IEepromCalibration::get_RxSection).get());
}

// Pulsor is a zero-based index. A pulsor without a laser is expected to give an empty pointer
// here, and a missing newer interface would look the same to the caller.
ComPtr<IEepromLaser5> laserOf(IEepromCalibration* root, LONG pulsor)
{
    auto tx = childOf<IEepromTxSection>(root, &IEepromCalibration::get_TxSection);
    auto pulsors = childOf<IEepromPulsorCollection>(tx.get(), &IEepromTxSection::get_PulsorList);
    ComPtr<IEepromPulsor> item;
    EXPECT_EQ(pulsors->get_Item(pulsor, item.put()), S_OK);
    auto laser = childOf<IEepromLaser>(item.get(), &IEepromPulsor::get_Laser);
    return comQuery<IEepromLaser5>(laser.get());
}

TEST(CalibrationConversion, ARealisticRecordCrossesToTheObjectsAndBackUnchanged)
{
    const CCalibration record = realisticCalibration();
    auto tree = calibrationTree(record);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(recordOf(tree.get()) == record);

    // A mistake made the same way in both directions would cancel out in the round trip, so a few
    // values are also read straight from the objects.
    LONG count = 0;
    auto apds = childOf<IEepromApdCollection>(receiverOf(tree.get()).get(), &IEepromRxSection::get_ApdList);
    apds->get_Count(&count);
    EXPECT_EQ(count, 2);
    auto pulses = childOf<IEepromPulseCollection>(laserOf(tree.get(), 1).get(), &IEepromLaser::get_Pulses);
    pulses->get_Count(&count);
    EXPECT_EQ(count, 4);
    double wavelength = 0.0;
    laserOf(tree.get(), 1)->get_NominalWavelength(&wavelength);
    EXPECT_EQ(wavelength, 1.55e-6);
}

TEST(CalibrationConversion, ATreeFreshFromTheRecordIsCleanThroughout)
{
    auto tree = calibrationTree(realisticCalibration());
    // The IsDirty convention: S_FALSE means unchanged, S_OK means changed. Both are success codes,
    // so a test with SUCCEEDED could not tell them apart.
    EXPECT_EQ(isDirty(tree), S_FALSE);
    auto laser = laserOf(tree.get(), 0);
    EXPECT_EQ(isDirty(laser), S_FALSE);
    auto pulses = childOf<IEepromPulseCollection>(laser.get(), &IEepromLaser::get_Pulses);
    ComPtr<IEepromPulse> pulse;
    ASSERT_EQ(pulses->get_Item(2, pulse.put()), S_OK);
    ASSERT_EQ(pulse->put_Width(2e-6), S_OK);
    // The pulse sits below the pulse list, laser, pulsor, pulsor list and transmitter section, so
    // the root has to ask its children rather than keep a flag of its own puts.
    EXPECT_EQ(isDirty(tree), S_OK) << "an edit deep in the tree shows at its root";
}

// A blank module's record: every initial value passes the objects' puts, and the objects can
// put a repaired calibration back.
TEST(CalibrationConversion, ABlankModulesCalibrationIsReadAndRepairedThroughTheObjects)
{
    const CCalibration blank;
    auto tree = calibrationTree(blank);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(recordOf(tree.get()) == blank);
    ASSERT_EQ(tree->put_ModelName(Bstr(u"OTDR 7400 SM")), S_OK);
    CCalibration module;
    replaceCalibration(tree.get(), module);
    EXPECT_STREQ(module.GetModelName(), "OTDR 7400 SM");
    // MemoryDepth was not edited, so 17 is the blank record's initial value, carried through the
    // tree along with the repaired name.
    EXPECT_EQ(module.Numeric.MemoryDepth, 17);
}

// The engine's fields are narrower than some properties: a value the field cannot hold is
// refused before the module's record is touched, never cut to its low bits.
struct Refusal {
    // Also becomes the test's name once other characters are replaced by '_', so two entries must
    // still differ after that.
    const char* name;
    // Makes the tree unacceptable to the engine. The edits ignore the puts' results: the objects
    // are expected to take these values, and if a put refused one and left the tree valid, the
    // crossing would raise nothing and the test would fail.
    std::function<void(IEepromCalibration*)> edit;
};

const Refusal kRefusals[] = {
    {"memory width 300",
        [](IEepromCalibration* root) {
            // Cut to eight bits, 300 would become 44, a plausible width that nobody would notice.
            childOf<IEepromNumeric>(root, &IEepromCalibration::get_Numeric)->put_MemoryWidth(300);
        }},
    {"frame overhead 70000",
        [](IEepromCalibration* root) {
            // Cut to 16 bits, 70000 would become 4464.
            childOf<IEepromNumeric>(root, &IEepromCalibration::get_Numeric)->put_FrameOverhead(70000);
        }},
    {"non-standard product 80000",
        [](IEepromCalibration* root) { comQuery<IEepromCalibration3>(root)->put_NonStandardProductNumber(80000); }},
    {"non-standard product -1",
        [](IEepromCalibration* root) { comQuery<IEepromCalibration3>(root)->put_NonStandardProductNumber(-1); }},
    {"Tz dEPP minimum 80001",
        [](IEepromCalibration* root) {
            auto tzs = childOf<IEepromTzCollection>(receiverOf(root).get(), &IEepromRxSection::get_TzList);
            ComPtr<IEepromTz> tz;
            tzs->get_Item(0, tz.put());
            comQuery<IEepromTz2>(tz.get())->put_dEPPMinimum(80001);
        }},
    {"temperature 300",
        [](IEepromCalibration* root) {
            // Goes to the second APD, its first gain and that gain's third point, so the bad value
            // lies deep in nested lists and not in the first entry met.
            auto apds = childOf<IEepromApdCollection>(receiverOf(root).get(), &IEepromRxSection::get_ApdList);
            ComPtr<IEepromApd> apd;
            apds->get_Item(1, apd.put());
            auto gains = childOf<IEepromApdGainCollection>(apd.get(), &IEepromApd::get_ApdGainList);
            ComPtr<IEepromApdGain> gain;
            gains->get_Item(0, gain.put());
            auto points =
                childOf<IEepromTemperatureCalibrationCollection>(gain.get(), &IEepromApdGain::get_TemperatureCalibrationList);
            ComPtr<IEepromTemperatureCalibration> point;
            points->get_Item(2, point.put());
            point->put_Temperature(300);
        }},
    {"reflectance to display 200",
        [](IEepromCalibration* root) {
            auto pulses = childOf<IEepromPulseCollection>(laserOf(root, 0).get(), &IEepromLaser::get_Pulses);
            ComPtr<IEepromPulse> pulse;
            pulses->get_Item(3, pulse.put());
            pulse->put_MaximumReflectanceLevelToDisplay(200.0);
        }},
    {"reflectance to display NaN",
        [](IEepromCalibration* root) {
            // NaN compares false with both limits, so a check written as "below minimum or above
            // maximum" would let it through; the range check has to be phrased to catch it.
            auto pulses = childOf<IEepromPulseCollection>(laserOf(root, 0).get(), &IEepromLaser::get_Pulses);
            ComPtr<IEepromPulse> pulse;
            pulses->get_Item(0, pulse.put());
            pulse->put_MaximumReflectanceLevelToDisplay(std::nan(""));
        }},
    {"sampling rate beyond a float",
        [](IEepromCalibration* root) { receiverOf(root)->put_HsAdcSamplingRate(1e300); }},
    {"ADC model of 31 characters",
        [](IEepromCalibration* root) {
            childOf<IEepromAdcPatch>(root, &IEepromCalibration::get_AdcPatch)
                ->put_AdcModel(Bstr(u"ADC model name of 31 characters"));
        }},
    {"production date in year 10000",
        [](IEepromCalibration* root) { root->put_ProductionDate(3000000.0); }},
    {"256 voltage amplifiers",
        [](IEepromCalibration* root) {
            // One amplifier object is added repeatedly, since the case turns on the number of
            // entries and not on their contents. The 254 adds come on top of the entries the tree
            // already holds.
            auto vamps = childOf<IEepromVampCollection>(receiverOf(root).get(), &IEepromRxSection::get_VampList);
            auto vamp = create<IEepromVamp>(CLSID_EepromVamp);
            for (int i = 0; i < 254; ++i)
                vamps->Add(vamp);
        }},
};

class ConversionRefusals : public ::testing::TestWithParam<Refusal> { };

TEST_P(ConversionRefusals, LeaveTheModulesRecordUntouched)
{
    // Tree and module are built afresh for each case, so one edit cannot carry over into the next.
    auto tree = realisticTree();
    GetParam().edit(tree.get());
    CCalibration module = realisticCalibration();
    EXPECT_EQ(raised([&] { replaceCalibration(tree.get(), module); }), E_INVALIDARG);
    // Compares with a newly made record, which relies on realisticCalibration() giving equal
    // records on every call.
    EXPECT_TRUE(module == realisticCalibration());
}

INSTANTIATE_TEST_SUITE_P(Calibration, ConversionRefusals, ::testing::ValuesIn(kRefusals),
    [](const auto& info) {
        // gtest allows letters, digits and '_' in a parameter name: "non-standard product -1"
        // becomes "non_standard_product__1". The cast to unsigned char is needed because isalnum
        // is undefined for negative char values.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The accepting side of the limits in the refusal table: 255 against 300, 65535 against 80000, and
// 30 characters against 31. Move a limit and both places need to change.
TEST(CalibrationConversion, TheFullestValuesOfTheNarrowFieldsCross)
{
    auto tree = realisticTree();
    auto numeric = childOf<IEepromNumeric>(tree.get(), &IEepromCalibration::get_Numeric);
    numeric->put_MemoryWidth(255);
    comQuery<IEepromCalibration3>(tree.get())->put_NonStandardProductNumber(65535);
    childOf<IEepromAdcPatch>(tree.get(), &IEepromCalibration::get_AdcPatch)
        ->put_AdcModel(Bstr(u"ADC model name of 30 character"));
    const CCalibration record = recordOf(tree.get());
    EXPECT_EQ(record.Numeric.MemoryWidth, 255);
    EXPECT_EQ(record.NonStandardProductNumber, 65535);
    EXPECT_STREQ(record.AdcPatch.get()->AdcModel.data(), "ADC model name of 30 character");
}

// What the engine keeps of a value, seen from the objects after the crossing and back.
TEST(CalibrationConversion, ValuesComeBackAsTheEngineKeepsThem)
{
    auto tree = realisticTree();
    auto rx = receiverOf(tree.get());
    // Near 1e8 neighbouring floats are 8 apart, so the extra 0.3 is lost and 100000000 itself
    // remains.
    ASSERT_EQ(rx->put_HsAdcSamplingRate(100000000.3), S_OK);
    // Day 45000 is 15 March 2023 and .75 is 18:00; the record keeps a day without a time.
    ASSERT_EQ(tree->put_ProductionDate(45000.75), S_OK);
    // In a negative OLE date the fraction still counts forward within the day: -1.25 is 06:00 on
    // 29 December 1899. The day is therefore found by truncation to -1; rounding down to -2 would
    // give the 28th.
    ASSERT_EQ(tree->put_LastCalibrationDate(-1.25), S_OK);
    // One character from each group: é has the same code in Unicode and the code page, ™ moves
    // from U+2122 to byte 0x99, and Ω has no byte at all.
    ASSERT_EQ(tree->put_ModelName(Bstr(u"Caf\u00e9 \u2122 \u03a9")), S_OK);
    auto pulses = childOf<IEepromPulseCollection>(laserOf(tree.get(), 0).get(), &IEepromLaser::get_Pulses);
    ComPtr<IEepromPulse> pulse;
    pulses->get_Item(0, pulse.put());
    // Rounding to nearest or rounding down would both give -41, so -40.7 tells truncation apart
    // from either.
    ASSERT_EQ(pulse->put_MaximumReflectanceLevelToDisplay(-40.7), S_OK);

    const CCalibration record = recordOf(tree.get());
    EXPECT_EQ(record.ProductionDate, (CCalibrationDate{2023, 3, 15}));
    EXPECT_EQ(record.LastCalibrationDate, (CCalibrationDate{1899, 12, 29}));
    EXPECT_EQ(record.ModelName, "Caf\xe9 \x99 ?") << "a character the code page lacks becomes '?'";
    // A second tree is built from the record because the first one holds the values as they were
    // put, not as the engine stored them.
    auto back = calibrationTree(record);
    double value = 0.0;
    receiverOf(back.get())->get_HsAdcSamplingRate(&value);
    EXPECT_EQ(value, 100000000.0) << "rounded to the nearest float";
    back->get_ProductionDate(&value);
    EXPECT_EQ(value, 45000.0) << "the day, at midnight";
    back->get_LastCalibrationDate(&value);
    EXPECT_EQ(value, -1.0);
    pulses = childOf<IEepromPulseCollection>(laserOf(back.get(), 0).get(), &IEepromLaser::get_Pulses);
    pulses->get_Item(0, pulse.put());
    pulse->get_MaximumReflectanceLevelToDisplay(&value);
    EXPECT_EQ(value, -40.0) << "truncated toward zero";
    Bstr text;
    back->get_ModelName(text.put());
    // The '?' stays a '?': the lost Ω cannot be recovered on the way back.
    EXPECT_EQ(std::u16string(text.get(), text.length()), u"Caf\u00e9 \u2122 ?");
}

// Optional parts are present on one side exactly when present on the other.
TEST(CalibrationConversion, OptionalPartsCrossAsPresentOrAbsent)
{
    CCalibration record = realisticCalibration();
    record.FreeAdcPatch();
    record.FreeOptical2();
    record.RxSection.ApdTecSupplyCurrent.reset();
    record.TxSection.Vfl.reset();
    // The pulsor itself stays in the list without its laser, so the indexes of the others do not
    // shift.
    record.TxSection.Pulsors.at(0)->Laser.reset();
    auto tree = calibrationTree(record);
    ComPtr<IEepromAdcPatch> patch;
    tree->get_AdcPatch(patch.put());
    EXPECT_FALSE(patch);
    auto tx = childOf<IEepromTxSection>(tree.get(), &IEepromCalibration::get_TxSection);
    EXPECT_FALSE(childOf<IEepromVfl>(tx.get(), &IEepromTxSection::get_Vfl));
    EXPECT_FALSE(laserOf(tree.get(), 0));
    EXPECT_TRUE(recordOf(tree.get()) == record);

    // This module starts with the parts present, so the crossing has to remove them; filling a
    // fresh record, as above, would not show a part left behind.
    CCalibration module = realisticCalibration();
    replaceCalibration(tree.get(), module);
    EXPECT_FALSE(module.AdcPatch);
    EXPECT_FALSE(module.TxSection.Pulsors.at(0)->Laser);
    // Presence is decided for each pulsor on its own: the first loses its laser and the second
    // keeps one.
    EXPECT_TRUE(module.TxSection.Pulsors.at(1)->Laser);
}

// A client's own ADC patch that has only the first interface: the two later values keep the
// engine's initial ones.
class FirstInterfacePatch : public ObjectRoot, public DispatchImpl<IEepromAdcPatch> {
public:
    using Interfaces = InterfaceList<IEepromAdcPatch, Entry<IDispatch, IEepromAdcPatch>>;

    HRESULT get_AdcPipelinePatchDurationToApply(double* value) override { return answer(value, 3e-8); }
    // The puts accept a value and drop it; the gets answer with constants.
    HRESULT put_AdcPipelinePatchDurationToApply(double) override { return S_OK; }
    HRESULT get_AdcPipelinePatchFilterBandwidth(double* value) override { return answer(value, 2e6); }
    HRESULT put_AdcPipelinePatchFilterBandwidth(double) override { return S_OK; }
    // answer() deduces T from both arguments, so the constant must be a LONG; a plain 300 is an
    // int and the deduction would conflict.
    HRESULT get_AdcPipelinePatchTriggerLevel(LONG* value) override { return answer(value, LONG{300}); }
    HRESULT put_AdcPipelinePatchTriggerLevel(LONG) override { return S_OK; }
    // Allocates a new string for each call, as COM expects of a BSTR out parameter: the caller
    // frees it.
    HRESULT get_AdcModel(BSTR* value) override
    {
        *value = SysAllocString(u"own");
        return S_OK;
    }
    HRESULT put_AdcModel(BSTR) override { return S_OK; }

private:
    template <class T>
    static HRESULT answer(T* out, T value)
    {
        *out = value;
        return S_OK;
    }
};

TEST(CalibrationConversion, AnAdcPatchWithItsFirstInterfaceOnlyLeavesTheLaterValuesAsTheEngineMakesThem)
{
    auto tree = realisticTree();
    auto patch = ComObject<FirstInterfacePatch>::make();
    ASSERT_EQ(tree->put_AdcPatch(patch.get()), S_OK);
    const CCalibration record = recordOf(tree.get());
    // A reference into the record, valid while the record lives.
    const CAdcPatch& engine = *record.AdcPatch.get();
    EXPECT_EQ(engine.AdcPipelinePatchTriggerLevel, 300);
    EXPECT_STREQ(engine.AdcModel.data(), "own");
    EXPECT_EQ(engine.RelativeGlitchAmplitude, 0.0004);
    EXPECT_EQ(engine.HighSnrMaximumTraceDistortion, 0.05);
}

// The opposite direction to the refusal table: here the record holds the bad value and an object's
// put turns it down while the tree is being built.
TEST(CalibrationConversion, AValueAnObjectRefusesFailsTheGet)
{
    CCalibration record = realisticCalibration();
    record.BoxType = 7;
    EXPECT_EQ(raised([&] { calibrationTree(record); }), E_INVALIDARG);
    // The box type is made valid again first, so the second failure can come from the power level
    // alone.
    record.BoxType = QvtBox;
    record.TxSection.Pulsors.at(1)->Laser.get()->PowerLevel = 0;
    EXPECT_EQ(raised([&] { calibrationTree(record); }), E_INVALIDARG);
}

TEST(CalibrationConversion, APutTakesOnlyACalibrationRootWithEveryEntry)
{
    // One module serves all three refused puts, and the comparison at the end covers them
    // together.
    CCalibration module = realisticCalibration();
    EXPECT_EQ(raised([&] { replaceCalibration(nullptr, module); }), E_INVALIDARG);
    // A live object of another class: being non-null is not enough, it must be a calibration.
    EXPECT_EQ(raised([&] { replaceCalibration(create<IUnknown>(CLSID_EepromOptical).get(), module); }), E_INVALIDARG);

    // A bag with a list entry missing leaves an empty entry, which the crossing refuses.
    auto tree = realisticTree();
    auto bag = TestPropertyBag::make();
    // Count promises two entries but the bag holds one, and the load still answers S_OK. The gap
    // therefore comes to light at the crossing, with E_POINTER rather than the E_INVALIDARG of an
    // out-of-range value.
    bag->put(u"Count", Variant(std::int32_t{2}));
    bag->put(u"Tz1", Variant(create<IDispatch>(CLSID_EepromTz).get()));
    auto tzs = childOf<IEepromTzCollection>(receiverOf(tree.get()).get(), &IEepromRxSection::get_TzList);
    ASSERT_EQ(loadFromBag(tzs, bag), S_OK);
    EXPECT_EQ(raised([&] { replaceCalibration(tree.get(), module); }), E_POINTER);
    EXPECT_TRUE(module == realisticCalibration());
}

TEST(CalibrationConversion, TheIdentificationDecodesItsSlotAndPowerBytes)
{
    CIdentification identification;
    identification.ModuleId = -2;
    identification.Version = 3;
    identification.SerialNumber = "741203";
    identification.BoxType = VqrBox;
    identification.ModelNumber = 155;
    // As a signed byte 200 would read as -56. ModuleId above is the contrast, where the sign of -2
    // must survive.
    identification.HardwareVersion = 200;
    // The low half of Slots is the number of slots and the high half the connector: 0xF3 gives 3
    // and 15. In Power the high half is the 3 volt code and the low half the 5 volt one: 0x21
    // gives 1.999 for code 2 and 1.199 for code 1. Code 0 stands for 0.199, not for zero.
    const struct {
        BYTE slots;
        BYTE power;
        SHORT numberOfSlots;
        SHORT connector;
        double power3;
        double power5;
    } cases[] = {
        {0x21, 0x21, 1, 2, 1.999, 1.199},
        {0xF3, 0x5F, 3, 15, 5.0, 15.0},
        {0x00, 0x00, 0, 0, 0.199, 0.199},
    };
    for (const auto& c : cases) {
        identification.Slots = c.slots;
        identification.Power = c.power;
        auto object = identificationObject(identification);
        SHORT value = 0;
        object->get_NumberOfSlots(&value);
        EXPECT_EQ(value, c.numberOfSlots);
        object->get_ConnectorPosition(&value);
        EXPECT_EQ(value, c.connector);
        double power = 0.0;
        object->get_PowerEmbedSoft3Volt(&power);
        EXPECT_EQ(power, c.power3);
        object->get_PowerEmbedSoft5Volt(&power);
        EXPECT_EQ(power, c.power5);
        object->get_HardwareVersion(&value);
        EXPECT_EQ(value, 200) << "zero-extended";
        object->get_ModuleId(&value);
        EXPECT_EQ(value, -2);
        // Starts at a value other than the expected one, so a get that wrote nothing would be
        // noticed.
        EBoxType box = YqBox;
        object->get_BoxType(&box);
        EXPECT_EQ(box, VqrBox);
        Bstr serial;
        object->get_SerialNumber(serial.put());
        EXPECT_EQ(serial.utf8(), "741203");
        EXPECT_EQ(isDirty(object), S_FALSE);
    }
    // The other fields were accepted in the loop above, so the refusal can be put down to the
    // phase.
    identification.DevelopmentPhase = 4;
    auto target = create<IEepromIdentification>(CLSID_EepromIdentification);
    EXPECT_EQ(raised([&] { CreateEepromIdentificationObject(identification, target.get()); }), E_INVALIDARG);
}

} // namespace
} // namespace module_orcad::calibration_test

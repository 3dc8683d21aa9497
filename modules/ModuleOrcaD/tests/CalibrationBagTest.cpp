// The property-bag form of every calibration class: its keys and their types, the older keys and
// the defaults a bag without a key leaves, and children that a bag replaces or cannot take away.

#include "CalibrationTestSupport.h"

#include <functional>

namespace module_orcad::calibration_test {
namespace {

using Keys = std::vector<std::u16string>;

// Saves calibration objects to property bags and loads them back, to pin down the stored form: key
// names, their order, value types and what a load does with missing, older or unsuitable values.
// Tables of cases feed the parameterized tests, and classes are created by CLSID and handled
// through IUnknown, so one test body serves them all. Two further rules concern children: those an
// object must always hold give way solely to an object of their own kind, while an optional one
// can be emptied. Binary images serve as the measure of whether two objects hold the same content.
struct BagKeys {
    const char* name;
    CLSID clsid;
    Keys keys;
};

// The expected keys of a newly created object, in the order in which they are written. The names
// are a stored format, so a spelling such as VFoward has to stay: a corrected key would no longer
// match what is saved. Optional children that a new object lacks have no key here, for example
// AdcPatch and Optical2 of the calibration. A property added to a class must be added to its row
// at the same place.
const BagKeys kBagKeys[] = {
    {"EepromAdcPatch", CLSID_EepromAdcPatch,
        {u"AdcPipelinePatchDurationToApply", u"AdcPipelinePatchFilterBandwidth", u"AdcPipelinePatchTriggerLevel",
            u"AdcModel", u"RelativeGlitchAmplitude", u"HighSnrMaximumTraceDistortion"}},
    {"EepromSupplyCurrent", CLSID_EepromSupplyCurrent,
        {u"Current12P", u"Current12N", u"Current5", u"Current3", u"PowerUpDelay", u"PowerDownDelay"}},
    {"EepromThermistor", CLSID_EepromThermistor, {u"PullUpResistor", u"NominalResistance", u"NominalTemperature", u"Beta"}},
    {"EepromTailingCorrection", CLSID_EepromTailingCorrection, {u"EnableFromPulseWidth"}},
    {"EepromTemperatureCalibration", CLSID_EepromTemperatureCalibration, {u"VapdDacCode", u"Temperature"}},
    {"EepromTz", CLSID_EepromTz,
        {u"Code", u"FeedbackResistor", u"Saturation", u"TypicalBandwidth", u"TypicalEquivalentNoiseDensity",
            u"dEPPMinimum", u"ApdNodeOffsetVoltage", u"UseApdTec"}},
    {"EepromVamp", CLSID_EepromVamp, {u"Code", u"Gain", u"Saturation", u"TypicalBandwidth", u"Delay"}},
    {"EepromFresnelCorrection", CLSID_EepromFresnelCorrection, {u"TzCode", u"VampCode", u"Value"}},
    {"EepromOptical", CLSID_EepromOptical,
        {u"TypicalLaserToOutputLoss", u"TypicalOutputToApdLoss", u"InternalFiberMinimumLength",
            u"DynamicRangeTestStatus", u"LinearityTestStatus", u"MeasurementTestStatus", u"LossExactitudeTestStatus",
            u"DeadZoneTestStatus", u"OverTemperatureTestStatus", u"FiberCode", u"OutputPort"}},
    {"EepromIdentification", CLSID_EepromIdentification,
        {u"ModuleId", u"Version", u"SerialNumber", u"BoxType", u"ModelNumber", u"HardwareVersion",
            u"ConnectorPosition", u"NumberOfSlots", u"PowerEmbedSoft3Volt", u"PowerEmbedSoft5Volt",
            u"DevelopmentPhase"}},
    {"EepromNumeric", CLSID_EepromNumeric,
        {u"SupplyCurrent", u"MemoryWidth", u"MemoryDepth", u"BaseSumBits", u"MaxResolution", u"PwcPeriod", u"PwfC0",
            u"PwfC1", u"PhasesDcmResolution", u"FrameOverhead", u"AcquisitionOverhead", u"DcmStepMeanSetupTime",
            u"DacAdcDitherAccessTime", u"FPGAVersionAtCalibration", u"CpldSpiBridgeVersion"}},
    {"EepromVfl", CLSID_EepromVfl, {u"SupplyCurrent", u"CalibrationStatus", u"DacCode"}},
    {"EepromApdGain", CLSID_EepromApdGain, {u"TemperatureCalibrationList", u"Gain", u"CalibrationStatus"}},
    // No "Thermistor" without one.
    {"EepromApd", CLSID_EepromApd,
        {u"ApdGainList", u"Position", u"Identifier", u"MinimumMonitoringFrequency", u"PowerMeterCalibrationStatus",
            u"PowerMeterTzCode", u"PowerMeterVampCode", u"PowerMeterApdGainLow", u"PowerMeterOffsetCorrection",
            u"DefaultTemperatureCoefficient", u"VbrRatioM4", u"VbrRatioM10", u"VbrRatioM16", u"VbrRatioM25",
            u"TemperatureCoefficient", u"Vbr", u"ResponseAt1310", u"LiveFiberThreshold", u"PowerMeterApdGainHigh",
            u"MaximumApdGain", u"VbrRatioM1", u"FiberLengthToOutputConnector", u"MaximumPowerBeforeOscillation",
            u"ResponseAt850", u"VapdScale", u"FiberCode", u"PermanentTzConnection", u"SaturationCurrent",
            u"OutputPort", u"TecIsPresent", u"ApdTemperatureTarget", u"OscillationPatchEnable",
            u"MaximumApdTemperature", u"DeltaTemperatureTecOn", u"DeltaTemperature"}},
    // Neither the obsolete VApd names nor an absent TEC supply current.
    {"EepromRxSection", CLSID_EepromRxSection,
        {u"VapdSupplyCurrent", u"ApdList", u"TzList", u"VampList", u"VampInv", u"HsAdcSamplingRate",
            u"HsAdcResolution", u"HsAdcC0", u"HsAdcC1", u"HsAdcOffsetTarget", u"AdcDitherDacResolution",
            u"AdcDitherDacC0", u"AdcDitherDacC1", u"AdcDitherDacDelay", u"IdarkDacResolution", u"IdarkDacC0",
            u"IdarkDacC1", u"IdarkDacDelay", u"VapdDacResolution", u"VapdDacDelay", u"MaxLargeDitherAmplitude",
            u"dPAQ", u"dEPP", u"MinimumEPP", u"EPPd", u"ApdTemperatureC0", u"ApdTemperatureC1",
            u"IdarkAdjustTzOutThreshold", u"ChainSelectionDelay", u"AdcDitherDacDelayPeriod", u"IdarkDacDelayPeriod",
            u"VapdDacDelayPeriod", u"ChainSelectionDelayPeriod", u"TransitionLevelForRecoveryCheck",
            u"VapdDacC0LowScale", u"VapdDacC1LowScale", u"VapdDacC0HighScale", u"VapdDacC1HighScale",
            u"AmpPowerUpDelay", u"AmpPowerDownDelay", u"ApdGainSelectionDelay", u"AdcTempApdResolution",
            u"DacTecApdResolution"}},
    {"EepromRxGainMode", CLSID_EepromRxGainMode,
        {u"GainMode", u"TzCode", u"VampCode", u"ApdGain", u"HighBandwidthFilter", u"LowBandwidthFilter",
            u"FresnelCalibrationStatus", u"FresnelCorrection", u"LaserPowerRatio", u"SaturationLeveldBm",
            u"NEP1avgdBm"}},
    {"EepromPulse", CLSID_EepromPulse,
        {u"RxGainModeList", u"Width", u"IncidentApdPower", u"NormalizationExponent", u"MinimumRange",
            u"MaximumRange", u"MaximumReflectanceLevelToDisplay", u"OpticalPulseCalibration"}},
    {"EepromLaser", CLSID_EepromLaser,
        {u"Pulses", u"FresnelCorrectionList", u"Identifier", u"NominalWavelength", u"MaxDutyCycle",
            u"CwModeDutyCycle", u"CwModePulse", u"Iop", u"ExactWavelength", u"VFoward", u"VFowardCalibrationStatus",
            u"PeakPower", u"TypicalLaserReflectance", u"TecPresent", u"TecDacCode",
            u"IncidentApdPowerCalibrationStatus", u"ApdPosition", u"PulseRiseTime", u"PulseFallTime",
            u"TypicalSpeckleNoise", u"MaxPulseWidth", u"FiberCode", u"PulseCalibrationStatus", u"PowerLevel",
            u"ConnectorType", u"FiberLengthToOutputConnector", u"CurrentDitherNumberOfSteps",
            u"CurrentDitherUnderdrive", u"CurrentDitherOverdrive", u"LaserResistance", u"Ith",
            u"CurrentReferencePulseWidth", u"OverdriveCurrentRatioAtRefPulse", u"OverdriveCurrentRatioSlope",
            u"MaximumIop", u"FiberCInjectionLevelCorrection", u"ThermistorNominalResistance",
            u"ThermistorNominalTemperature", u"ThermistorBeta", u"TemperatureDitherStartPoint",
            u"TemperatureDitherStepSize", u"TemperatureDitherNumberOfSteps", u"TemperatureDitherStepTime",
            u"WavelengthVsTemperatureCoefficient", u"OutputPort", u"OptimizationSequenceType", u"PortType",
            u"HaltTestStatus"}},
    {"EepromPulsor", CLSID_EepromPulsor,
        {u"Position", u"ResistorValue", u"TimeToOutputConnector", u"TimeToOutputConnectorCalibrationStatus"}},
    {"EepromTxSection", CLSID_EepromTxSection,
        {u"PulsorList", u"VlasSupplyCurrent", u"TecSupplyCurrent", u"VlasDacResolution", u"VlasDacC0", u"VlasDacC1",
            u"VlasDacDelay", u"VlasDacDelayPeriod", u"VlasBleedDelay", u"ThermistorPullUpResistor",
            u"TecDacResolution", u"StandardResolutionTableToUse", u"HighResolutionTableToUse",
            u"RealTimeResolutionTableToUse"}},
    {"EepromCalibration", CLSID_EepromCalibration,
        {u"OriginalPcbVersion", u"UpdatedPcbVersion", u"PcbSerialNumber", u"OriginalProductVersion",
            u"UpdatedProductVersion", u"ProductionDate", u"LastCalibrationDate", u"Numeric", u"RxSection",
            u"TxSection", u"Optical", u"PowerEnableSupplyCurrent", u"ProductSerialNumber", u"BoxType",
            u"DevelopmentPhase", u"ModelName", u"SupportedFiberCodes", u"TxPcbSerialNumber",
            u"NonStandardProductNumber", u"DuveFamily"}},
    {"EepromApdCollection", CLSID_EepromApdCollection, {u"Count"}},
};

// Each row of the table becomes a test of its own, so a wrong layout in one class does not hide
// the others.
class BagLayouts : public ::testing::TestWithParam<BagKeys> { };

TEST_P(BagLayouts, ANewObjectWritesItsKeysInOrderAndReadsThemBack)
{
    const auto& c = GetParam();
    auto object = create<IUnknown>(c.clsid);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(object, bag), S_OK);
    // Both sides are vectors, so a missing key, an extra key and a swapped pair all fail.
    EXPECT_EQ(bag->names(), c.keys);
    auto copy = create<IUnknown>(c.clsid);
    ASSERT_EQ(loadFromBag(copy, bag), S_OK);
    // Key names alone would not show a value that was changed on the way. Both objects start new,
    // so this proves that reading the written defaults back alters nothing.
    EXPECT_EQ(saveImage(copy), saveImage(object));
    // S_FALSE means unchanged since the last save, so a load must not mark the object as modified.
    EXPECT_EQ(isDirty(copy), S_FALSE) << "a load changes no count";
}

// The name field becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Calibration, BagLayouts, ::testing::ValuesIn(kBagKeys),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalibrationBags, ARealisticTreeTravelsThroughNestedBagsWhole)
{
    auto tree = realisticTree();
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(tree, bag), S_OK);
    auto copy = create<IEepromCalibration>(CLSID_EepromCalibration);
    ASSERT_EQ(loadFromBag(copy, bag), S_OK);
    // One comparison covers the tree with all its nested children, including any property that has
    // no check of its own.
    EXPECT_EQ(saveImage(copy), saveImage(tree));
    // A new calibration writes neither of these two keys, so their presence shows that an optional
    // child is saved as a bag of its own once it is held.
    EXPECT_TRUE(bag->nested(u"AdcPatch"));
    EXPECT_TRUE(bag->nested(u"Optical2"));
}

// Narrow values are written widened to 32 bits, booleans as 0 or 1.
TEST(CalibrationBags, ValuesAreWrittenInTheTypesOfTheLayout)
{
    auto tz = create<IEepromTz4>(CLSID_EepromTz);
    // The largest 8-bit value: it must come out as 255 and not as -1 after widening.
    tz->put_Code(255);
    tz->put_UseApdTec(VARIANT_TRUE);
    auto point = create<IEepromTemperatureCalibration2>(CLSID_EepromTemperatureCalibration);
    // The same check for 16 bits: 0xFFFF has to be written as 65535.
    point->put_VapdDacCode16(0xFFFF);
    point->put_Temperature(-40);
    auto identification = create<IEepromIdentification>(CLSID_EepromIdentification);
    // The opposite case, a signed value that must keep its sign when it is widened.
    identification->put_ModuleId(-2);
    auto root = create<IEepromCalibration>(CLSID_EepromCalibration);
    root->put_ProductionDate(45000.5);
    const struct {
        // A plain pointer without a reference of its own; the smart pointers above keep the
        // objects alive while the table is used.
        IUnknown* object;
        const char16_t* key;
        VARTYPE vt;
        double value;
    } cases[] = {
        {tz.get(), u"Code", VT_I4, 255},
        {tz.get(), u"UseApdTec", VT_I4, 1},
        {point.get(), u"VapdDacCode", VT_I4, 65535},
        {point.get(), u"Temperature", VT_I4, -40},
        {identification.get(), u"ModuleId", VT_I4, -2},
        {identification.get(), u"PowerEmbedSoft3Volt", VT_R8, 0},
        {root.get(), u"ProductionDate", VT_DATE, 45000.5},
        {root.get(), u"BoxType", VT_I4, QvtBox},
    };
    for (const auto& c : cases) {
        // A fresh bag for each case, so that a value can't come from an object saved earlier.
        auto bag = TestPropertyBag::make();
        ASSERT_EQ(saveToBag(c.object, bag), S_OK);
        const Variant& value = bag->value(c.key);
        EXPECT_EQ(value.vt(), c.vt) << Bstr(c.key).utf8();
        // The member is picked by the expected type. VT_R8 and VT_DATE both read dblVal, because
        // an automation date is a double that counts days: in 45000.5 the half is noon.
        const double number = c.vt == VT_I4 ? value.get()->lVal : value.get()->dblVal;
        EXPECT_EQ(number, c.value) << Bstr(c.key).utf8();
    }
}

// A bag from an older build: keys it lacks keep the object's values, older key names are read
// where the newer ones are missing, and values the puts would refuse are taken.
struct BagLoad {
    const char* name;
    CLSID clsid;
    // Just the keys under test. Whatever the bag does not name must be left as the new object had
    // it.
    std::vector<std::pair<const char16_t*, Variant>> values;
    // Gets the loaded object as IUnknown and queries the interface whose property it checks.
    std::function<void(IUnknown*)> check;
};

// Reads one property through a pointer to its getter. The interface and the value type are both
// deduced from that pointer, so a case names the getter alone.
template <class I, class T>
T read(IUnknown* object, HRESULT (I::*get)(T*))
{
    // Starts at zero, so that a getter that fails without writing still leaves a defined value for
    // the comparison.
    T value{};
    EXPECT_EQ((comQuery<I>(object).get()->*get)(&value), S_OK);
    return value;
}

const BagLoad kBagLoads[] = {
    {"obsolete VApd key alone", CLSID_EepromRxSection, {{u"VapdDacC0", Variant(1.0)}},
        [](IUnknown* rx) { EXPECT_EQ(read(rx, &IEepromRxSection2::get_VapdDacC0LowScale), 1.0); }},
    {"low-scale key wins over the obsolete one", CLSID_EepromRxSection,
        {{u"VapdDacC0", Variant(1.0)}, {u"VapdDacC0LowScale", Variant(2.0)}},
        [](IUnknown* rx) { EXPECT_EQ(read(rx, &IEepromRxSection2::get_VapdDacC0LowScale), 2.0); }},
    {"British normalisation key", CLSID_EepromPulse, {{u"NormalisationExponent", Variant(3.0)}},
        [](IUnknown* pulse) { EXPECT_EQ(read(pulse, &IEepromPulse::get_NormalizationExponent), 3.0); }},
    {"American normalization key wins", CLSID_EepromPulse,
        {{u"NormalizationExponent", Variant(2.0)}, {u"NormalisationExponent", Variant(3.0)}},
        [](IUnknown* pulse) { EXPECT_EQ(read(pulse, &IEepromPulse::get_NormalizationExponent), 2.0); }},
    {"forward voltage under its right spelling", CLSID_EepromLaser,
        {{u"VForward", Variant(1.5)}, {u"VForwardCalibrationStatus", Variant(std::int32_t{2})}},
        [](IUnknown* laser) {
            // The getter and the key that is written say VFoward, so the other spelling must be
            // accepted as a second name for the same property.
            EXPECT_EQ(read(laser, &IEepromLaser::get_VFoward), 1.5);
            // The stored number 2 reads back as the enumerator Failed.
            EXPECT_EQ(read(laser, &IEepromLaser::get_VFowardCalibrationStatus), Failed);
        }},
    {"no sequence on fibre E", CLSID_EepromLaser, {{u"FiberCode", Variant(std::int32_t{FiberE})}},
        [](IUnknown* laser) {
            // The bag has a fibre code but no sequence type, so the default is derived from the
            // code that was loaded and is not a fixed value. Fibre E gives this sequence, fibre A
            // in the next case the other one.
            EXPECT_EQ(read(laser, &IEepromLaser4::get_OptimizationSequenceType), Start10KmThenOptimize);
        }},
    {"no sequence on fibre A", CLSID_EepromLaser, {{u"FiberCode", Variant(std::int32_t{FiberA})}},
        [](IUnknown* laser) {
            EXPECT_EQ(read(laser, &IEepromLaser4::get_OptimizationSequenceType), StartSafeThenOptimize);
        }},
    {"no supported fibre codes", CLSID_EepromCalibration, {{u"ModelName", Variant(u"OTDR")}},
        [](IUnknown* root) {
            // A string property hands its string over to the caller, so it is received in a Bstr
            // that frees it instead of going through read.
            Bstr codes;
            comQuery<IEepromCalibration2>(root)->get_SupportedFiberCodes(codes.put());
            // Without the key the list is the single letter B and not an empty string.
            EXPECT_EQ(codes.utf8(), "B");
        }},
    {"a box type the put refuses", CLSID_EepromIdentification, {{u"BoxType", Variant(std::int32_t{7})}},
        [](IUnknown* identification) { EXPECT_EQ(read(identification, &IEepromIdentification::get_BoxType), 7); }},
    {"a DAC code beyond 16 bits", CLSID_EepromTemperatureCalibration,
        {{u"VapdDacCode", Variant(std::int32_t{65537})}},
        [](IUnknown* point) { EXPECT_EQ(read(point, &IEepromTemperatureCalibration2::get_VapdDacCode16), 1); }},
    {"a resolution beyond 8 bits", CLSID_EepromNumeric, {{u"PhasesDcmResolution", Variant(std::int32_t{0x1C8})}},
        [](IUnknown* numeric) { EXPECT_EQ(read(numeric, &IEepromNumeric::get_PhasesDcmResolution), 200); }},
    {"a period of zero", CLSID_EepromTxSection, {{u"VlasBleedDelay", Variant(0.0)}},
        [](IUnknown* tx) { EXPECT_EQ(read(tx, &IEepromTxSection::get_VlasBleedDelay), 0.0); }},
    {"a boolean as any non-zero number", CLSID_EepromApd, {{u"TecIsPresent", Variant(std::int32_t{5})}},
        [](IUnknown* apd) { EXPECT_EQ(read(apd, &IEepromApd4::get_TecIsPresent), VARIANT_TRUE); }},
};

class BagLoads : public ::testing::TestWithParam<BagLoad> { };

TEST_P(BagLoads, TakeWhatTheBagHasAndKeepTheRest)
{
    const auto& c = GetParam();
    auto object = create<IUnknown>(c.clsid);
    auto bag = TestPropertyBag::make();
    // Entries go in as listed, so a case with two keys has both in the bag before the load chooses
    // between them.
    for (const auto& [key, value] : c.values)
        bag->put(key, value);
    ASSERT_EQ(loadFromBag(object, bag), S_OK);
    // The check runs after a successful load, so a wrong value points to the choice of key or the
    // conversion.
    c.check(object.get());
    // Taking an older key or a derived default does not count as a modification either.
    EXPECT_EQ(isDirty(object), S_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Calibration, BagLoads, ::testing::ValuesIn(kBagLoads),
    [](const auto& info) {
        // The case names are sentences, but a test name may hold just letters, digits and
        // underscores. So "low-scale key" becomes "low_scale_key", and two names that differ only
        // in punctuation would collide.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A child the object holds for its whole life: a bag object of its kind replaces it; anything
// else (another kind, no object, a number) leaves the held one, so that the object never loses it.
struct FixedChild {
    const char* name;
    // The class that holds the child; a new object of it must already have one.
    CLSID parent;
    const char16_t* key;
    // The kind that the parent accepts under this key, used to create the replacement.
    CLSID childClass;
    // Fetches the child currently held, hiding which interface of the parent offers it.
    std::function<ComPtr<IUnknown>(IUnknown*)> get;
};

// Turns a typed getter into a function on IUnknown, so that parents and children of different
// interfaces fit into one table.
template <class I, class C>
std::function<ComPtr<IUnknown>(IUnknown*)> childGetter(HRESULT (I::*get)(C**))
{
    // The getter pointer is captured by value, since the returned function outlives this call.
    return [get](IUnknown* parent) {
        ComPtr<C> child;
        EXPECT_EQ((comQuery<I>(parent).get()->*get)(child.put()), S_OK);
        return ComPtr<IUnknown>(child.get());
    };
}

// Single objects and collections follow the same rule. An optional child such as AdcPatch does not
// belong here, because a foreign object empties it; the last test covers that case.
const FixedChild kFixedChildren[] = {
    {"numeric supply", CLSID_EepromNumeric, u"SupplyCurrent", CLSID_EepromSupplyCurrent,
        childGetter(&IEepromNumeric::get_SupplyCurrent)},
    {"locator supply", CLSID_EepromVfl, u"SupplyCurrent", CLSID_EepromSupplyCurrent,
        childGetter(&IEepromVfl::get_SupplyCurrent)},
    {"APD gains", CLSID_EepromApd, u"ApdGainList", CLSID_EepromApdGainCollection,
        childGetter(&IEepromApd::get_ApdGainList)},
    {"gain temperatures", CLSID_EepromApdGain, u"TemperatureCalibrationList",
        CLSID_EepromTemperatureCalibrationCollection, childGetter(&IEepromApdGain::get_TemperatureCalibrationList)},
    {"pulse gain modes", CLSID_EepromPulse, u"RxGainModeList", CLSID_EepromRxGainModeCollection,
        childGetter(&IEepromPulse::get_RxGainModeList)},
    {"laser pulses", CLSID_EepromLaser, u"Pulses", CLSID_EepromPulseCollection, childGetter(&IEepromLaser::get_Pulses)},
    {"laser Fresnel corrections", CLSID_EepromLaser, u"FresnelCorrectionList", CLSID_EepromFresnelCorrectionCollection,
        childGetter(&IEepromLaser::get_FresnelCorrectionList)},
    {"receiver VApd supply", CLSID_EepromRxSection, u"VapdSupplyCurrent", CLSID_EepromSupplyCurrent,
        childGetter(&IEepromRxSection::get_VapdSupplyCurrent)},
    {"receiver APDs", CLSID_EepromRxSection, u"ApdList", CLSID_EepromApdCollection,
        childGetter(&IEepromRxSection::get_ApdList)},
    {"receiver inverting amplifier", CLSID_EepromRxSection, u"VampInv", CLSID_EepromVamp,
        childGetter(&IEepromRxSection::get_VampInv)},
    {"transmitter pulsors", CLSID_EepromTxSection, u"PulsorList", CLSID_EepromPulsorCollection,
        childGetter(&IEepromTxSection::get_PulsorList)},
    {"transmitter TEC supply", CLSID_EepromTxSection, u"TecSupplyCurrent", CLSID_EepromSupplyCurrent,
        childGetter(&IEepromTxSection::get_TecSupplyCurrent)},
    {"root numeric board", CLSID_EepromCalibration, u"Numeric", CLSID_EepromNumeric,
        childGetter(&IEepromCalibration::get_Numeric)},
    {"root receiver", CLSID_EepromCalibration, u"RxSection", CLSID_EepromRxSection,
        childGetter(&IEepromCalibration::get_RxSection)},
    {"root power enable", CLSID_EepromCalibration, u"PowerEnableSupplyCurrent", CLSID_EepromSupplyCurrent,
        childGetter(&IEepromCalibration::get_PowerEnableSupplyCurrent)},
};

class FixedChildren : public ::testing::TestWithParam<FixedChild> { };

TEST_P(FixedChildren, ABagReplacesThemOnlyWithTheirOwnKind)
{
    const auto& c = GetParam();
    auto parent = create<IUnknown>(c.parent);
    // Keeps a reference to the first child through the whole test. The object therefore can't be
    // freed and its address reused, which would make the identity checks below meaningless.
    const auto held = c.get(parent.get());
    ASSERT_TRUE(held);
    // An object of another class, a null object and a plain number. The thermistor works as the
    // stranger because no row of the table has it as its child class; a row that did would need
    // another one.
    const Variant notChildren[] = {
        Variant(create<IDispatch>(CLSID_EepromThermistor).get()), Variant(static_cast<IDispatch*>(nullptr)),
        Variant(std::int32_t{3})};
    for (const auto& value : notChildren) {
        auto bag = TestPropertyBag::make();
        bag->put(c.key, value);
        // An unsuitable child is passed over and does not make the load fail.
        ASSERT_EQ(loadFromBag(parent, bag), S_OK);
        // Compares identity and not content: an equal new child in place of the held one would
        // also be wrong.
        EXPECT_TRUE(isSameObject(c.get(parent.get()), held)) << "vt " << value.vt();
    }
    // Checked after all three loads on the same parent, because saving walks through the children
    // and needs them to be there.
    EXPECT_FALSE(saveImage(parent).empty()) << "the image stays whole";

    // Created as IDispatch, the interface through which the variant carries an object.
    auto replacement = create<IDispatch>(c.childClass);
    auto bag = TestPropertyBag::make();
    bag->put(c.key, Variant(replacement.get()));
    ASSERT_EQ(loadFromBag(parent, bag), S_OK);
    // The parent takes over the very object from the bag and not a copy of it.
    EXPECT_TRUE(isSameObject(c.get(parent.get()), replacement));
}

INSTANTIATE_TEST_SUITE_P(Calibration, FixedChildren, ::testing::ValuesIn(kFixedChildren),
    [](const auto& info) {
        // The same rewriting as for the load cases: "numeric supply" becomes "numeric_supply".
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(CalibrationBags, AnAbsentOptionalChildKeepsTheHeldOneAndAForeignOneEmptiesIt)
{
    auto root = create<IEepromCalibration>(CLSID_EepromCalibration);
    auto patch = create<IEepromAdcPatch>(CLSID_EepromAdcPatch);
    ASSERT_EQ(root->put_AdcPatch(patch), S_OK);
    auto bag = TestPropertyBag::make();
    // A new calibration holds no patch, so its bag has the other keys but no AdcPatch. The load
    // thus touches the rest of the object while this child is absent.
    ASSERT_EQ(saveToBag(create<IUnknown>(CLSID_EepromCalibration), bag), S_OK);
    ASSERT_EQ(loadFromBag(root, bag), S_OK);
    ComPtr<IEepromAdcPatch> held;
    root->get_AdcPatch(held.put());
    // A missing key says nothing about the child, so the one that was put before the load stays,
    // as the same object.
    EXPECT_TRUE(isSameObject(held, patch));

    // Now the key is present, but with an object of the wrong class.
    bag->put(u"AdcPatch", Variant(create<IDispatch>(CLSID_EepromThermistor).get()));
    ASSERT_EQ(loadFromBag(root, bag), S_OK);
    root->get_AdcPatch(held.put());
    // Here an optional child differs from the fixed ones: the load succeeds, the foreign object is
    // not taken, and the held patch is gone as well.
    EXPECT_FALSE(held);
}

} // namespace
} // namespace module_orcad::calibration_test

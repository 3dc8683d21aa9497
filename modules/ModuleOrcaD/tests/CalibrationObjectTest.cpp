// What every calibration object shares: registration, interfaces, dispatch identifiers, error
// objects, marshalling by value and aggregation; and the puts that check their values.

#include "CalibrationTestSupport.h"

#include "platform/com/MemoryStream.h"

#include <functional>
#include <limits>

namespace module_orcad::calibration_test {
namespace {

// Drives the objects through COM from the outside. One table lists each class with its interfaces,
// and a parameterized suite creates a fresh object per test and reaches it through the first or
// last of them. A second table does the same for puts with a limited range, calling each through a
// stored function. The remaining tests cover single behaviours. Results are read back through
// getters, the saved image, the dirty state and the error object; COM keeps one error object per
// thread, so it has to be taken right after the call that failed.
struct ClassIdentity {
    const char* progIdWord;
    CLSID clsid;
    // Listed from the oldest interface to the newest. The tests use front() and back() as those
    // two ends, so the list must not be empty and its order matters.
    std::vector<IID> chain;
};

// The word is the last part of the registered ProgID and need not match the class identifier's
// name: the root calibration is registered as CalibrationEeprom. It also becomes the test name, so
// it must be unique and free of spaces and punctuation.
const ClassIdentity kIdentities[] = {
    {"EepromAdcPatch", CLSID_EepromAdcPatch, {IID_IEepromAdcPatch, IID_IEepromAdcPatch2}},
    {"EepromSupplyCurrent", CLSID_EepromSupplyCurrent, {IID_IEepromSupplyCurrent}},
    {"EepromThermistor", CLSID_EepromThermistor, {IID_IEepromThermistor}},
    {"EepromTailingCorrection", CLSID_EepromTailingCorrection, {IID_IEepromTailingCorrection}},
    {"EepromTemperatureCalibration", CLSID_EepromTemperatureCalibration,
        {IID_IEepromTemperatureCalibration, IID_IEepromTemperatureCalibration2}},
    {"EepromTz", CLSID_EepromTz, {IID_IEepromTz, IID_IEepromTz2, IID_IEepromTz3, IID_IEepromTz4}},
    {"EepromVamp", CLSID_EepromVamp, {IID_IEepromVamp, IID_IEepromVamp2}},
    {"EepromFresnelCorrection", CLSID_EepromFresnelCorrection, {IID_IEepromFresnelCorrection}},
    {"EepromOptical", CLSID_EepromOptical, {IID_IEepromOptical, IID_IEepromOptical2, IID_IEepromOptical3}},
    {"EepromIdentification", CLSID_EepromIdentification, {IID_IEepromIdentification}},
    {"EepromNumeric", CLSID_EepromNumeric,
        {IID_IEepromNumeric, IID_IEepromNumeric2, IID_IEepromNumeric3, IID_IEepromNumeric4}},
    {"EepromVfl", CLSID_EepromVfl, {IID_IEepromVfl}},
    {"EepromApdGain", CLSID_EepromApdGain, {IID_IEepromApdGain}},
    {"EepromApd", CLSID_EepromApd,
        {IID_IEepromApd, IID_IEepromApd2, IID_IEepromApd3, IID_IEepromApd4, IID_IEepromApd5, IID_IEepromApd6}},
    {"EepromRxSection", CLSID_EepromRxSection,
        {IID_IEepromRxSection, IID_IEepromRxSection2, IID_IEepromRxSection3, IID_IEepromRxSection4}},
    {"EepromRxGainMode", CLSID_EepromRxGainMode,
        {IID_IEepromRxGainMode, IID_IEepromRxGainMode2, IID_IEepromRxGainMode3}},
    {"EepromPulse", CLSID_EepromPulse, {IID_IEepromPulse}},
    {"EepromLaser", CLSID_EepromLaser,
        {IID_IEepromLaser, IID_IEepromLaser2, IID_IEepromLaser3, IID_IEepromLaser4, IID_IEepromLaser5}},
    {"EepromPulsor", CLSID_EepromPulsor, {IID_IEepromPulsor}},
    {"EepromTxSection", CLSID_EepromTxSection, {IID_IEepromTxSection, IID_IEepromTxSection2, IID_IEepromTxSection3}},
    {"CalibrationEeprom", CLSID_EepromCalibration,
        {IID_IEepromCalibration, IID_IEepromCalibration2, IID_IEepromCalibration3, IID_IEepromCalibration4}},
    {"EepromApdCollection", CLSID_EepromApdCollection, {IID_IEepromApdCollection}},
    {"EepromApdGainCollection", CLSID_EepromApdGainCollection, {IID_IEepromApdGainCollection}},
    {"EepromFresnelCorrectionCollection", CLSID_EepromFresnelCorrectionCollection,
        {IID_IEepromFresnelCorrectionCollection}},
    {"EepromPulseCollection", CLSID_EepromPulseCollection, {IID_IEepromPulseCollection}},
    {"EepromPulsorCollection", CLSID_EepromPulsorCollection, {IID_IEepromPulsorCollection}},
    {"EepromRxGainModeCollection", CLSID_EepromRxGainModeCollection, {IID_IEepromRxGainModeCollection}},
    {"EepromTemperatureCalibrationCollection", CLSID_EepromTemperatureCalibrationCollection,
        {IID_IEepromTemperatureCalibrationCollection}},
    {"EepromTzCollection", CLSID_EepromTzCollection, {IID_IEepromTzCollection}},
    {"EepromVampCollection", CLSID_EepromVampCollection, {IID_IEepromVampCollection}},
};

class EveryCalibrationClass : public ::testing::TestWithParam<ClassIdentity> { };

TEST_P(EveryCalibrationClass, IsRegisteredUnderItsProgIds)
{
    const auto& c = GetParam();
    const std::string independent = std::string("Rera.ModuleOrcaD.") + c.progIdWord;
    // The name without a number and the one ending in .1 must both lead to the same class.
    for (const std::string& progId : {independent, independent + ".1"}) {
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(Bstr::fromUtf8(progId), &clsid), S_OK) << progId;
        EXPECT_EQ(clsid, c.clsid) << progId;
    }
}

// Every interface of the chain, IDispatch and the frame's interfaces answer with one identity;
// error information is given for the chain and the frame's interfaces only.
TEST_P(EveryCalibrationClass, AnswersItsChainAndTheFramesInterfacesWithOneIdentity)
{
    const auto& c = GetParam();
    auto object = create<IUnknown>(c.clsid);
    ASSERT_TRUE(object);
    auto errors = comQuery<ISupportErrorInfo>(object.get());
    ASSERT_TRUE(errors);
    // The persistence and marshalling interfaces join the chain here because they must meet the
    // same three conditions: they answer, share one identity and support error information.
    std::vector<IID> answered = c.chain;
    for (const IID& iid : {IID_IPersist, IID_IPersistStreamInit, IID_IPersistPropertyBag, IID_IMarshal})
        answered.push_back(iid);
    for (const IID& iid : answered) {
        ComPtr<IUnknown> face;
        ASSERT_EQ(object->QueryInterface(iid, face.putVoid()), S_OK);
        // COM compares identity through IUnknown, since pointers to different interfaces of one
        // object may differ.
        EXPECT_TRUE(isSameObject(face, object));
        EXPECT_EQ(errors->InterfaceSupportsErrorInfo(iid), S_OK);
    }
    // IDispatch is kept out of the loop above because it answers the query but reports no error
    // information.
    ComPtr<IDispatch> dispatch;
    EXPECT_EQ(object->QueryInterface(IID_IDispatch, dispatch.putVoid()), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    ComPtr<IUnknown> none;
    // The object is saved to a stream but is not one itself, so this query shows that unknown
    // interfaces are refused.
    EXPECT_EQ(object->QueryInterface(IID_IStream, none.putVoid()), E_NOINTERFACE);
}

// Another process or machine gets a copy read from the stream image; the process itself gets the
// object.
TEST_P(EveryCalibrationClass, TravelsByValueOutOfTheProcessAndByReferenceWithinIt)
{
    const auto& c = GetParam();
    auto original = create<IUnknown>(c.clsid);
    const auto image = saveImage(original);
    // None of these contexts can hand over a plain pointer to the object: they stand for another
    // process, one without shared memory, and another machine.
    for (DWORD context : {MSHCTX_LOCAL, MSHCTX_NOSHAREDMEM, MSHCTX_DIFFERENTMACHINE}) {
        SCOPED_TRACE(context);
        ULONG size = 0;
        ASSERT_EQ(CoGetMarshalSizeMax(&size, c.chain.front(), original, context, nullptr, MSHLFLAGS_NORMAL), S_OK);
        auto stream = createMemoryStream();
        ASSERT_EQ(CoMarshalInterface(stream, c.chain.front(), original, context, nullptr, MSHLFLAGS_NORMAL), S_OK);
        const auto marshalled = MemoryStream::bytesOf(stream).value_or(std::vector<BYTE>{});
        // The size is requested before marshalling so that a caller can reserve room. Since the
        // copy travels as its stream image, the bound cannot be smaller than that image.
        EXPECT_GE(size, image.size());
        // Marshalling leaves the stream position behind the data, so it must go back to the start
        // before anything can be read.
        stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
        ComPtr<IUnknown> copy;
        // The object was marshalled through its oldest interface and is requested through its
        // newest, so the copy must offer the whole chain and not just the interface that was sent.
        ASSERT_EQ(CoUnmarshalInterface(stream, c.chain.back(), copy.putVoid()), S_OK);
        // A new identity with an equal image is what makes this a copy by value. A proxy would
        // also return the same image, but changes to it would reach the original.
        EXPECT_FALSE(isSameObject(copy, original));
        EXPECT_EQ(saveImage(copy), image);
    }
    auto stream = createMemoryStream();
    // Within the process the marshalled data must lead back to the very same object, so a caller
    // in another apartment sees later changes.
    ASSERT_EQ(CoMarshalInterface(stream, c.chain.front(), original, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL), S_OK);
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    ComPtr<IUnknown> same;
    ASSERT_EQ(CoUnmarshalInterface(stream, c.chain.front(), same.putVoid()), S_OK);
    EXPECT_TRUE(isSameObject(same, original));
}

TEST_P(EveryCalibrationClass, CanBeAggregatedBehindAnOuterIdentity)
{
    // A minimal controlling object: it answers IUnknown with itself and passes every other query
    // to the inner object. It lives on the stack, so AddRef and Release return fixed numbers and
    // never delete it.
    struct Outer : IUnknown {
        HRESULT QueryInterface(REFIID riid, void** ppv) override
        {
            if (riid != IID_IUnknown)
                return inner->QueryInterface(riid, ppv);
            *ppv = this;
            return S_OK;
        }
        ULONG AddRef() override { return 2; }
        ULONG Release() override { return 1; }
        ComPtr<IUnknown> inner;
    } outer;
    const auto& c = GetParam();
    // An aggregated object must be created through IUnknown. The pointer returned is the inner
    // object's own, and it is the reference that keeps the object alive.
    ASSERT_EQ(CoCreateInstance(c.clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, outer.inner.putVoid()), S_OK);
    EXPECT_NE(outer.inner.get(), static_cast<IUnknown*>(&outer));
    ComPtr<IUnknown> newest;
    ASSERT_EQ(outer.QueryInterface(c.chain.back(), newest.putVoid()), S_OK);
    ComPtr<IUnknown> identity;
    // Asked for IUnknown, an interface of the inner object must lead to the outer one. Otherwise a
    // client would see two identities for what should be a single object.
    newest->QueryInterface(IID_IUnknown, identity.putVoid());
    EXPECT_EQ(identity.get(), static_cast<IUnknown*>(&outer));
    EXPECT_FALSE(saveImage(newest).empty());
    ComPtr<IUnknown> refused;
    // Asking for any other interface at creation is refused, because the outer object would never
    // receive the inner IUnknown it needs to control the lifetime.
    EXPECT_EQ(CoCreateInstance(c.clsid, &outer, CLSCTX_INPROC_SERVER, c.chain.back(), refused.putVoid()),
        CLASS_E_NOAGGREGATION);
    // The order counts. References held through newest are counted by the outer object, whose
    // count is fixed, so they do not keep the inner object alive. Releasing inner first would
    // destroy it and leave newest pointing at freed memory.
    identity = nullptr;
    newest = nullptr;
    outer.inner = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Calibration, EveryCalibrationClass, ::testing::ValuesIn(kIdentities),
    [](const auto& info) { return std::string(info.param.progIdWord); });

struct DispatchId {
    CLSID clsid;
    const char16_t* member;
    DISPID id;
};

// The ids of the later interfaces of each chain follow the type library's automatic numbering.
TEST(CalibrationDispatch, MembersAnswerTheTypeLibrarysIds)
{
    // Small numbers are ids set explicitly in the type library. The automatic ones start at 0x6002
    // for the first interface, and the upper half rises by one for each later interface: EepromTz
    // gives 0x60030000, 0x60040000 and 0x60050000 for its second, third and fourth. Scripts and
    // late-bound clients may store these ids, so moving a member to another place in its interface
    // breaks them.
    const DispatchId cases[] = {
        {CLSID_EepromAdcPatch, u"AdcModel", 0x60020006},
        {CLSID_EepromAdcPatch, u"HighSnrMaximumTraceDistortion", 0x60030002},
        {CLSID_EepromApd, u"MaximumPowerBeforeOscillation", 0x17},
        {CLSID_EepromApd, u"ResponseAt850", 0x60030000},
        {CLSID_EepromApd, u"SaturationCurrent", 0x60030008},
        {CLSID_EepromApd, u"OutputPort", 0x60040000},
        {CLSID_EepromApd, u"Thermistor", 0x60050004},
        {CLSID_EepromApd, u"OscillationPatchEnable", 0x60060000},
        {CLSID_EepromApd, u"DeltaTemperature", 0x60070004},
        {CLSID_EepromTz, u"dEPPMinimum", 0x60030000},
        {CLSID_EepromTz, u"ApdNodeOffsetVoltage", 0x60040000},
        {CLSID_EepromTz, u"UseApdTec", 0x60050000},
        {CLSID_EepromCalibration, u"AdcPatch", 17},
        {CLSID_EepromCalibration, u"Optical2", 0x60030002},
        {CLSID_EepromCalibration, u"NonStandardProductNumber", 0x60040002},
        {CLSID_EepromCalibration, u"DuveFamily", 0x60050000},
        {CLSID_EepromRxSection, u"VapdDacC1", 21},
        {CLSID_EepromRxSection, u"TransitionLevelForRecoveryCheck", 38},
        {CLSID_EepromRxSection, u"ApdTecSupplyCurrent", 0x60050004},
        {CLSID_EepromTxSection, u"RealTimeResolutionTableToUse", 0x60040004},
        {CLSID_EepromLaser, u"FiberCInjectionLevelCorrection", 0x24},
        {CLSID_EepromLaser, u"WavelengthVsTemperatureCoefficient", 0x6004000E},
        {CLSID_EepromLaser, u"TailingCorrection", 0x60060004},
        {CLSID_EepromNumeric, u"CpldSpiBridgeVersion", 0x60050000},
        {CLSID_EepromRxGainMode, u"NEP1avgdBm", 0x60040002},
        {CLSID_EepromTemperatureCalibration, u"VapdDacCode16", 0x60030000},
        {CLSID_EepromPulsor, u"TimeToOutputConnectorCalibrationStatus", 0x60020008},
        {CLSID_EepromVamp, u"Delay", 0x60030000},
        {CLSID_EepromApdCollection, u"Item", DISPID_VALUE},
        {CLSID_EepromApdCollection, u"_NewEnum", DISPID_NEWENUM},
        {CLSID_EepromVampCollection, u"Clear", 4},
    };
    for (const auto& c : cases) {
        auto dispatch = create<IDispatch>(c.clsid);
        // GetIDsOfNames takes an array of non-const strings although it only reads them, hence the
        // cast.
        LPOLESTR names[] = {const_cast<LPOLESTR>(c.member)};
        DISPID id = 0;
        ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << Bstr(c.member).utf8();
        EXPECT_EQ(id, c.id) << Bstr(c.member).utf8();
    }
}

TEST(CalibrationErrors, NameTheClassAndTheInterfaceThatDeclaresTheMember)
{
    auto apd = create<IEepromApd6>(CLSID_EepromApd);
    // The scale accepts 1 and 2. The call goes through the sixth interface, but the error must
    // name the second, which declares the member.
    EXPECT_EQ(apd->put_VapdScale(static_cast<EVapdScale>(3)), E_INVALIDARG);
    auto error = takeError();
    EXPECT_EQ(error.source, "Rera.ModuleOrcaD.EepromApd.1");
    EXPECT_EQ(error.iid, IID_IEepromApd2);
    EXPECT_FALSE(error.description.empty());

    // A null output pointer must also leave an error object behind, not just return its code.
    EXPECT_EQ(apd->get_Position(nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID_IEepromApd);
    auto root = create<IEepromCalibration4>(CLSID_EepromCalibration);
    EXPECT_EQ(root->put_DuveFamily(static_cast<EDuveFamily>(2)), E_INVALIDARG);
    error = takeError();
    // The source is the ProgID with its number, so the root reports CalibrationEeprom and not the
    // name of its class identifier.
    EXPECT_EQ(error.source, "Rera.ModuleOrcaD.CalibrationEeprom.1");
    EXPECT_EQ(error.iid, IID_IEepromCalibration4);
}

// A put that checks its value: a value outside [low, high] is refused and changes nothing.
struct CheckedPut {
    const char* name;
    CLSID clsid;
    std::function<HRESULT(IUnknown*, LONG)> put;
    // Both bounds are accepted values. The test also puts low - 1 and high + 1, so for a range of
    // 1 to 2 it tries 0 and 3 as refused and 1 and 2 as taken.
    LONG low;
    LONG high;
    // The interface the error object must name, which is the one that declares the put and not the
    // newest of the class.
    IID declaredBy;
    // Whether an accepted put marks the object as changed. The two identification rows set this to
    // false: their puts succeed, yet the object still reports itself unchanged.
    bool counts = true;
};

// Hides the enum type of each put so that a single table can hold them all. The cast lets a plain
// number outside the enum reach the put, which is the case the test needs.
template <class I, class T>
std::function<HRESULT(IUnknown*, LONG)> putOf(HRESULT (I::*put)(T))
{
    return [put](IUnknown* object, LONG value) { return (comQuery<I>(object).get()->*put)(static_cast<T>(value)); };
}

// Add a row for each new put with a limited range. Ranges do not always start at zero: the scale,
// the power level and the connector begin at 1, so for them 0 is the refused value just below.
const CheckedPut kCheckedPuts[] = {
    {"identification box", CLSID_EepromIdentification, putOf(&IEepromIdentification::put_BoxType), 0, 4,
        IID_IEepromIdentification, false},
    {"identification phase", CLSID_EepromIdentification, putOf(&IEepromIdentification::put_DevelopmentPhase), 0, 3,
        IID_IEepromIdentification, false},
    {"root box", CLSID_EepromCalibration, putOf(&IEepromCalibration::put_BoxType), 0, 4, IID_IEepromCalibration},
    {"root phase", CLSID_EepromCalibration, putOf(&IEepromCalibration::put_DevelopmentPhase), 0, 3,
        IID_IEepromCalibration},
    {"root family", CLSID_EepromCalibration, putOf(&IEepromCalibration4::put_DuveFamily), 0, 1,
        IID_IEepromCalibration4},
    {"locator status", CLSID_EepromVfl, putOf(&IEepromVfl::put_CalibrationStatus), 0, 3, IID_IEepromVfl},
    {"APD power-meter status", CLSID_EepromApd, putOf(&IEepromApd::put_PowerMeterCalibrationStatus), 0, 3,
        IID_IEepromApd},
    {"APD VApd scale", CLSID_EepromApd, putOf(&IEepromApd2::put_VapdScale), 1, 2, IID_IEepromApd2},
    {"APD fibre", CLSID_EepromApd, putOf(&IEepromApd2::put_FiberCode), 0, 5, IID_IEepromApd2},
    {"APD gain status", CLSID_EepromApdGain, putOf(&IEepromApdGain::put_CalibrationStatus), 0, 3, IID_IEepromApdGain},
    {"laser power level", CLSID_EepromLaser, putOf(&IEepromLaser::put_PowerLevel), 1, 6, IID_IEepromLaser},
    {"laser connector", CLSID_EepromLaser, putOf(&IEepromLaser::put_ConnectorType), 1, 2, IID_IEepromLaser},
    {"laser fibre", CLSID_EepromLaser, putOf(&IEepromLaser::put_FiberCode), 0, 5, IID_IEepromLaser},
    {"laser forward-voltage status", CLSID_EepromLaser, putOf(&IEepromLaser::put_VFowardCalibrationStatus), 0, 3,
        IID_IEepromLaser},
    {"laser sequence", CLSID_EepromLaser, putOf(&IEepromLaser4::put_OptimizationSequenceType), 0, 1,
        IID_IEepromLaser4},
    {"laser port type", CLSID_EepromLaser, putOf(&IEepromLaser5::put_PortType), 0, 1, IID_IEepromLaser5},
    {"laser halt test", CLSID_EepromLaser, putOf(&IEepromLaser5::put_HaltTestStatus), 0, 3, IID_IEepromLaser5},
    {"gain mode Fresnel status", CLSID_EepromRxGainMode, putOf(&IEepromRxGainMode::put_FresnelCalibrationStatus),
        0, 3, IID_IEepromRxGainMode},
    {"pulsor status", CLSID_EepromPulsor, putOf(&IEepromPulsor::put_TimeToOutputConnectorCalibrationStatus), 0, 3,
        IID_IEepromPulsor},
    {"standard resolution table", CLSID_EepromTxSection,
        putOf(&IEepromTxSection3::put_StandardResolutionTableToUse), 0, 5, IID_IEepromTxSection3},
    {"optical dead-zone status", CLSID_EepromOptical, putOf(&IEepromOptical::put_DeadZoneTestStatus), 0, 3,
        IID_IEepromOptical},
    {"optical fibre", CLSID_EepromOptical, putOf(&IEepromOptical2::put_FiberCode), 0, 5, IID_IEepromOptical2},
};

class CheckedPuts : public ::testing::TestWithParam<CheckedPut> { };

TEST_P(CheckedPuts, RefuseAValueOutsideTheirRangeAndTakeTheBounds)
{
    const auto& c = GetParam();
    auto object = create<IUnknown>(c.clsid);
    // The image is taken before any put, so that the comparison after the refusals shows whether
    // one of them changed the object in passing.
    const auto before = saveImage(object, TRUE);
    // The refused values come first. Once a bound has been accepted, neither the image nor the
    // dirty state could show that the refusals left no trace.
    for (LONG value : {c.low - 1, c.high + 1}) {
        EXPECT_EQ(c.put(object.get(), value), E_INVALIDARG) << value;
        EXPECT_EQ(takeError().iid, c.declaredBy);
    }
    EXPECT_EQ(saveImage(object), before);
    EXPECT_EQ(isDirty(object), S_FALSE) << "a refused put counts no change";
    for (LONG value : {c.low, c.high})
        EXPECT_EQ(c.put(object.get(), value), S_OK) << value;
    // The two bounds differ in every row, so at least one of them is a real change to the value
    // held before.
    EXPECT_EQ(isDirty(object), c.counts ? S_OK : S_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Calibration, CheckedPuts, ::testing::ValuesIn(kCheckedPuts),
    [](const auto& info) {
        // Row names contain spaces and hyphens, which test names may not: "APD power-meter status"
        // becomes APD_power_meter_status.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The delays and periods that must be above zero, and the pull-up resistor that may be zero.
TEST(CalibrationPuts, PositiveTimingsRefuseZeroNegativeAndNaN)
{
    // NaN compares false with everything, so a check written as "value <= 0 is refused" would let
    // it through. The put has to reject it as well.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto rx = create<IEepromRxSection4>(CLSID_EepromRxSection);
    auto tx = create<IEepromTxSection3>(CLSID_EepromTxSection);
    const struct {
        const char* name;
        std::function<HRESULT(double)> put;
        // Sets the pull-up resistor apart: zero is a valid value for it, while negative numbers
        // and NaN are still refused.
        bool zeroAccepted;
    } cases[] = {
        {"ADC dither period", [&](double v) { return rx->put_AdcDitherDacDelayPeriod(v); }, false},
        {"IDark period", [&](double v) { return rx->put_IdarkDacDelayPeriod(v); }, false},
        {"VApd period", [&](double v) { return rx->put_VapdDacDelayPeriod(v); }, false},
        {"chain period", [&](double v) { return rx->put_ChainSelectionDelayPeriod(v); }, false},
        {"transition level", [&](double v) { return rx->put_TransitionLevelForRecoveryCheck(v); }, false},
        {"VLas period", [&](double v) { return tx->put_VlasDacDelayPeriod(v); }, false},
        {"VLas bleed", [&](double v) { return tx->put_VlasBleedDelay(v); }, false},
        {"pull-up resistor", [&](double v) { return tx->put_ThermistorPullUpResistor(v); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.put(-1.0), E_INVALIDARG);
        EXPECT_EQ(c.put(nan), E_INVALIDARG);
        EXPECT_EQ(c.put(0.0), c.zeroAccepted ? S_OK : E_INVALIDARG);
        // A tiny positive value shows that the limit is zero itself and not some larger minimum.
        // It is put last, so it is also the value the getter returns below.
        EXPECT_EQ(c.put(1e-9), S_OK);
    }
    double period = 0.0;
    rx->get_VapdDacDelayPeriod(&period);
    EXPECT_EQ(period, 1e-9);
}

TEST(CalibrationPuts, TheObsoleteVapdNamesAreTheLowScalePair)
{
    auto rx = create<IEepromRxSection4>(CLSID_EepromRxSection);
    // One value is written under the old name and read under the new, the other the opposite way.
    // Together they show that both names reach the same stored field in either direction.
    ASSERT_EQ(rx->put_VapdDacC0(3.5), S_OK);
    ASSERT_EQ(rx->put_VapdDacC1LowScale(0.25), S_OK);
    double value = 0.0;
    rx->get_VapdDacC0LowScale(&value);
    EXPECT_EQ(value, 3.5);
    rx->get_VapdDacC1(&value);
    EXPECT_EQ(value, 0.25);
}

TEST(CalibrationPuts, TheDacCodeIsSixteenBitsSeenSignedOrUnsigned)
{
    auto point = create<IEepromTemperatureCalibration2>(CLSID_EepromTemperatureCalibration);
    const struct {
        LONG put16;
        SHORT signedView;
        LONG unsignedView;
    } cases[] = {{40000, -25536, 40000}, {0x12345, 9029, 9029}, {65537, 1, 1}, {-1, -1, 65535}};
    for (const auto& c : cases) {
        ASSERT_EQ(point->put_VapdDacCode16(c.put16), S_OK);
        SHORT code = 0;
        LONG code16 = 0;
        point->get_VapdDacCode(&code);
        point->get_VapdDacCode16(&code16);
        EXPECT_EQ(code, c.signedView) << c.put16;
        EXPECT_EQ(code16, c.unsignedView) << c.put16;
    }
}

TEST(CalibrationPuts, FlagsReadBackAsAutomationBooleans)
{
    auto apd = create<IEepromApd6>(CLSID_EepromApd);
    // Any non-zero number counts as true, but the getter must return VARIANT_TRUE, which is -1,
    // and not the 5 that was put. Automation clients may compare with -1 directly.
    ASSERT_EQ(apd->put_PermanentTzConnection(5), S_OK);
    VARIANT_BOOL flag = VARIANT_FALSE;
    apd->get_PermanentTzConnection(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    apd->get_OscillationPatchEnable(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE) << "on by default";
}

TEST(CalibrationObjects, TextsOfANewObjectReadAsEmptyAndChildrenAsTheHeldObjects)
{
    auto root = create<IEepromCalibration4>(CLSID_EepromCalibration);
    // Starting with a text shows that the getter replaces it. The result must be an empty string
    // and not a null one, although both have length zero.
    Bstr text(u"previous");
    ASSERT_EQ(root->get_ModelName(text.put()), S_OK);
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(text.length(), 0u);
    ComPtr<IEepromNumeric> first;
    ComPtr<IEepromNumeric> second;
    root->get_Numeric(first.put());
    root->get_Numeric(second.put());
    EXPECT_TRUE(first);
    // Two gets return the same pointer, so a change made through one is seen through the other;
    // the getter hands out the held object and not a copy.
    EXPECT_EQ(first.get(), second.get());
    ComPtr<IEepromAdcPatch> patch;
    ComPtr<IEepromOptical> optical2;
    EXPECT_EQ(root->get_AdcPatch(patch.put()), S_OK);
    EXPECT_EQ(root->get_Optical2(optical2.put()), S_OK);
    // A child that a new root does not have is not an error: the getter succeeds and returns null,
    // so callers must test the pointer as well as the result.
    EXPECT_FALSE(patch);
    EXPECT_FALSE(optical2);
    // The length of 9 is given explicitly, 4 + 1 + 4, because a view built from the literal alone
    // would stop at the zero and the put would never see the tail.
    ASSERT_EQ(root->put_ModelName(Bstr(std::u16string_view(u"OTDR\0tail", 9))), S_OK);
    root->get_ModelName(text.put());
    EXPECT_EQ(text.utf8(), "OTDR") << "a put keeps the text up to its first zero";
}

} // namespace
} // namespace module_orcad::calibration_test

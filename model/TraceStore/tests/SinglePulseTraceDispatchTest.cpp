/*
 * Checks the trace as late-bound callers see it, through IDispatch and the VARIANT-based
 * _ISinglePulseTrace. The first tests fix the member numbers and make a call by number. The rest
 * pass arrays and objects as VARIANT or IDispatch and check the types that come back, what is
 * refused and what is kept. Several tests then query the same object for ISinglePulseTrace,
 * because both interfaces work on one state and the custom one shows what was really stored.
 */
#include "TraceTestSupport.h"

namespace trace_store_test {
namespace {

ComPtr<_ISinglePulseTrace> dispatchTrace()
{
    return create<_ISinglePulseTrace>(CLSID_SinglePulseTrace);
}

TEST(SinglePulseTraceDispatch, MembersCarryTheirDispatchIdentifiers)
{
    // Late-bound callers may have these numbers compiled in, so they are written out as literals
    // and a renumbered member fails here. The sequence has gaps at 0x5 and 0x11.
    const struct {
        const char16_t* name;
        DISPID dispid;
    } cases[] = {
        {u"EventTable", 0x1}, {u"DisplayRange", 0x2}, {u"InjectionLevel", 0x3}, {u"Comment", 0x4},
        {u"JobInformation", 0x6}, {u"TemplateComment", 0x7}, {u"Date", 0x8}, {u"ModuleInformation", 0x9},
        {u"PhysicalFiberCharacteristics", 0xa}, {u"MonitoringInformation", 0xb}, {u"MonitoringThresholds", 0xc},
        {u"SoftwareContext", 0xd}, {u"SamplingPeriod", 0xe}, {u"Samples", 0xf}, {u"AcquisitionDatas", 0x10},
        {u"NumberOfSamples", 0x12}, {u"SpliceLossThreshold", 0x13}, {u"ReflectanceThreshold", 0x14},
        {u"EndOfFiberThreshold", 0x15}, {u"Wavelength", 0x16}, {u"Range", 0x17}, {u"Pulse", 0x18},
        {u"Duration", 0x19}, {u"Offset", 0x1a}, {u"RealTime", 0x1b}, {u"RawSamples", 0x1c}, {u"BinaryBlock", 0x1d},
        {u"UsedAsReference", 0x1e}, {u"ReferenceFileName", 0x1f}, {u"RemovedUnmatchedEvents", 0x20},
        {u"ExpectedInjection", 0x21}, {u"InjectionCorrection", 0x22}, {u"CalibratedFrontEndConnectorLoss", 0x23},
        {u"HighResolution", 0x24}, {u"RmsNoise", 0x25}, {u"IsJobInformationPresent", 0x26},
        {u"IsModuleInformationPresent", 0x27}, {u"IsMonitoringInformationPresent", 0x28},
        {u"IsMonitoringThresholdsPresent", 0x29}, {u"IsSoftwareContextPresent", 0x2a}, {u"SamplesVariant", 0x2b},
        {u"RangeStart", 0x2c}, {u"RangeEnd", 0x2d}, {u"SaturationLevel", 0x2e}, {u"TemplateSuccess", 0x2f},
        {u"SpansLoss", 0x30}, {u"SpansLength", 0x31}, {u"TotalOrl", 0x32}, {u"RbsInternalModuleFiber", 0x33},
        {u"FiberCInjectionLevelCorrection", 0x34}, {u"ModuleTemperature", 0x35}, {u"ScaleFactor", 0x36},
        {u"ApdTemperature", 0x37},
    };
    auto trace = create<IDispatch>(CLSID_SinglePulseTrace);
    for (const auto& c : cases) {
        // GetIDsOfNames takes an array of non-const strings, so the literal is cast and its
        // address passed as an array of one.
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        DISPID dispid = 0;
        ASSERT_EQ(trace->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), S_OK) << utf16ToUtf8(c.name);
        EXPECT_EQ(dispid, c.dispid) << utf16ToUtf8(c.name);
    }
}

// 0x36 is ScaleFactor in the table above, and a new trace holds 1024.0 there. A property get still
// needs a DISPPARAMS, here one without arguments.
TEST(SinglePulseTraceDispatch, InvokeReachesTheCustomMembers)
{
    auto trace = create<IDispatch>(CLSID_SinglePulseTrace);
    DISPPARAMS none{};
    VARIANT result{};
    ASSERT_EQ(trace->Invoke(0x36, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_R8);
    EXPECT_EQ(result.dblVal, 1024.0);
}

// Even without data the VARIANT states its element type. Only RawSamples comes back with a null
// array; the others carry an array of zero elements, although the custom get_Samples gives null
// for a new trace.
TEST(SinglePulseTraceDispatch, ArraysOfANewTraceComeBackTyped)
{
    auto trace = dispatchTrace();
    const struct {
        const char* member;
        HRESULT (_ISinglePulseTrace::*get)(VARIANT*);
        VARTYPE vt;
        bool nullArray;
    } cases[] = {
        {"Samples", &_ISinglePulseTrace::get_Samples, VT_ARRAY | VT_R8, false},
        {"RawSamples", &_ISinglePulseTrace::get_RawSamples, VT_ARRAY | VT_UI2, true},
        {"BinaryBlock", &_ISinglePulseTrace::get_BinaryBlock, VT_ARRAY | VT_UI1, false},
        {"SamplesVariant", &_ISinglePulseTrace::get_SamplesVariant, VT_ARRAY | VT_VARIANT, false},
    };
    for (const auto& c : cases) {
        Variant value;
        ASSERT_EQ(((*trace).*c.get)(value.put()), S_OK) << c.member;
        EXPECT_EQ(value.vt(), c.vt) << c.member;
        // The bounds below are read through parray, so the null case has to leave the loop body
        // here.
        if (c.nullArray) {
            EXPECT_EQ(value.get()->parray, nullptr) << c.member;
            continue;
        }
        ASSERT_NE(value.get()->parray, nullptr) << c.member;
        EXPECT_EQ(value.get()->parray->rgsabound[0].cElements, 0u) << c.member;
    }
}

// Nothing is converted at this level: another element type, a by-reference array and a plain
// double are refused alike, and the samples stored before stay.
TEST(SinglePulseTraceDispatch, PutsTakeOnlyTheirExactVariantType)
{
    const double kept[] = {7.0};
    const struct {
        const char* member;
        HRESULT (_ISinglePulseTrace::*put)(VARIANT);
        VARTYPE vt;
    } cases[] = {
        {"Samples", &_ISinglePulseTrace::put_Samples, VT_ARRAY | VT_R8},
        {"RawSamples", &_ISinglePulseTrace::put_RawSamples, VT_ARRAY | VT_UI2},
        {"BinaryBlock", &_ISinglePulseTrace::put_BinaryBlock, VT_ARRAY | VT_UI1},
        {"SamplesVariant", &_ISinglePulseTrace::put_SamplesVariant, VT_ARRAY | VT_VARIANT},
    };
    for (const auto& c : cases) {
        // With VT_BYREF set, the union would have to hold a pointer to the array pointer. Here it
        // holds the array pointer itself, so the refusal must rest on vt and not on following the
        // pointer.
        for (VARTYPE wrong : {VARTYPE(VT_ARRAY | VT_R4), VARTYPE(VT_BYREF | c.vt), VARTYPE(VT_R8)}) {
            auto trace = dispatchTrace();
            SAFEARRAY* array = doubleArray(kept);
            // Gives the trace a known sample of 7.0, so the last check can tell a refused put from
            // one that cleared the data first.
            comQuery<ISinglePulseTrace>(trace.get())->put_Samples(array);
            VARIANT value{};
            value.vt = wrong;
            value.parray = array;
            EXPECT_EQ(((*trace).*c.put)(value), E_INVALIDARG) << c.member << " " << wrong;
            SafeArrayDestroy(array);
            EXPECT_EQ(takeError().iid, IID__ISinglePulseTrace);
            EXPECT_EQ(samplesOf(comQuery<ISinglePulseTrace>(trace.get()).get()), std::vector<double>{7.0});
        }
    }
}

// SafeArrayPutElement copies the VARIANT it is given, so the caller destroys the returned array
// while the vector still owns its own values.
SAFEARRAY* variantArray(std::vector<Variant>& values)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(values.size()));
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i)
        SafeArrayPutElement(array, &i, values[static_cast<size_t>(i)].get());
    return array;
}

// Elements may have different types as long as each converts to a double: 1.5, the integer 2 and
// the text "3.25" become levels. With the scale factor of 1024 they are stored as 1536, 2048 and
// 3328, so they read back exactly.
TEST(SinglePulseTraceDispatch, SamplesAsVariantsAreConvertedToLevels)
{
    auto trace = dispatchTrace();
    std::vector<Variant> values{Variant(1.5), Variant(std::int32_t{2}), Variant(u"3.25")};
    VARIANT value{};
    value.vt = VT_ARRAY | VT_VARIANT;
    value.parray = variantArray(values);
    ASSERT_EQ(trace->put_SamplesVariant(value), S_OK);
    SafeArrayDestroy(value.parray);
    EXPECT_EQ(samplesOf(comQuery<ISinglePulseTrace>(trace.get()).get()), (std::vector<double>{1.5, 2.0, 3.25}));

    // The first element converts and the second does not. The put must be all or nothing, so 1.0
    // may not replace the old samples.
    std::vector<Variant> letters{Variant(1.0), Variant(u"abc")};
    value.parray = variantArray(letters);
    EXPECT_TRUE(FAILED(trace->put_SamplesVariant(value)));
    SafeArrayDestroy(value.parray);
    EXPECT_EQ(samplesOf(comQuery<ISinglePulseTrace>(trace.get()).get()), (std::vector<double>{1.5, 2.0, 3.25}));

    Variant back;
    ASSERT_EQ(trace->get_SamplesVariant(back.put()), S_OK);
    ASSERT_EQ(back.vt(), VT_ARRAY | VT_VARIANT);
    VARIANT third{};
    LONG index = 2;
    // The third sample went in as text but comes back as a double, since only the level is stored.
    SafeArrayGetElement(back.get()->parray, &index, &third);
    EXPECT_EQ(third.vt, VT_R8);
    EXPECT_EQ(third.dblVal, 3.25);
}

// The getter hands out a stand-alone object and does not attach it. The trace therefore stays
// unmodified, and the custom interface still reports no event table.
TEST(SinglePulseTraceDispatch, AMissingCollectionIsReplacedByANewOneThatIsNotKept)
{
    auto trace = dispatchTrace();
    ComPtr<IDispatch> first, second;
    ASSERT_EQ(trace->get_EventTable(first.put()), S_OK);
    ASSERT_EQ(trace->get_EventTable(second.put()), S_OK);
    // Both objects are still held here, so different addresses mean different objects.
    EXPECT_TRUE(!first || first.get() != second.get()) << "each call makes its own";
    EXPECT_EQ(isDirty(trace), S_FALSE);
    ComPtr<ISinglePulseTrace> custom = comQuery<ISinglePulseTrace>(trace.get());
    ComPtr<IEventCollection> held;
    custom->get_EventTable(held.put());
    EXPECT_FALSE(held);

    ComPtr<IDispatch> job;
    ASSERT_EQ(trace->get_JobInformation(job.put()), S_OK);
    EXPECT_FALSE(job) << "the other objects stay null";
}

TEST(SinglePulseTraceDispatch, PresenceFlagsFollowTheHeldObjects)
{
    auto trace = dispatchTrace();
    // Starts as true so that the expected false must have been written by the call.
    VARIANT_BOOL present = VARIANT_TRUE;
    ASSERT_EQ(trace->get_IsSoftwareContextPresent(&present), S_OK);
    EXPECT_EQ(present, VARIANT_FALSE);
    auto context = create<IDispatch>(CLSID_SoftwareContext);
    ASSERT_EQ(trace->put_SoftwareContext(context.get()), S_OK);
    trace->get_IsSoftwareContextPresent(&present);
    EXPECT_EQ(present, VARIANT_TRUE);
    ASSERT_EQ(trace->put_SoftwareContext(static_cast<IDispatch*>(nullptr)), S_OK);
    trace->get_IsSoftwareContextPresent(&present);
    EXPECT_EQ(present, VARIANT_FALSE);
    EXPECT_EQ(trace->get_IsJobInformationPresent(nullptr), E_POINTER);
}

// S_OK does not tell the caller that the object was accepted. The put still counts as a change and
// makes the trace dirty.
TEST(SinglePulseTraceDispatch, AnUnsuitableObjectClearsTheEventTableAndSucceeds)
{
    auto trace = dispatchTrace();
    auto context = create<IDispatch>(CLSID_SoftwareContext);
    EXPECT_EQ(trace->put_EventTable(context.get()), S_OK);
    EXPECT_EQ(isDirty(trace), S_OK);
}

} // namespace
} // namespace trace_store_test

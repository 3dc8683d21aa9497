/*
 * Sends each object in kObjects through a bag round trip, in memory and by way of a tree file, and
 * compares what comes back with the original. The builder functions fill the objects with values
 * that are easily damaged on the way, such as accented text, small fractions and zero bytes. For
 * each row the test saves the object, makes a new one of the same class, loads it from the reread
 * bag and compares the two. To cover another kind of object, add a builder and a row to the table.
 */
#include "BagKinds.h"
#include "TraceTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <functional>

namespace trace_store_test {
namespace {

// One object of each kind of content a bag carries: texts, numbers, dates, flags, byte blocks,
// sample arrays, "not set" values, children, lists and the fixed children of the
// receive-fibres-box classes.
struct FilledObject {
    // Shown in the failure trace, since all objects run inside one test.
    const char* name;
    // Called anew in each run of the test, so the two kinds of bag never share an object.
    std::function<ComPtr<IUnknown>()> make;
};

// The accented letter shows whether text beyond ASCII survives.
ComPtr<IUnknown> filledJob()
{
    auto job = create<IJobInformation>(CLSID_JobInformation);
    job->put_CompanyName(Bstr(u"Rera"));
    job->put_CustomerName(Bstr(u"Régie des fibres"));
    return job;
}

ComPtr<IUnknown> filledFiber()
{
    auto fiber = create<IFiber>(CLSID_Fiber);
    fiber->put_Color(Bstr(u"orange"));
    fiber->put_Origin(Bellcore_200);
    // The port number and the byte block are reached through other interfaces of the same fibre,
    // so one save has to gather the values of all three.
    comQuery<IMobileData>(fiber.get())->put_PortNumber(7);
    // The block starts with a zero byte and ends with 0xFF: a path that treated it as text would
    // cut or change it.
    auto block = SafeArrayValue::fromSpan<BYTE>(std::vector<BYTE>{0, 1, 0xFF});
    comQuery<IBinaryBlock>(fiber.get())->put_BinaryBlock(block.get());
    return fiber;
}

ComPtr<IUnknown> filledSplice()
{
    auto splice = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    splice->put_Position(1234.5);
    splice->put_Loss(0.08);
    splice->put_Comment(Bstr(u"tray 3"));
    auto subEvents = create<ISubEventCollection>(CLSID_SubEventCollection);
    // The sub-event is left as created; the point here is that a list inside an object keeps its
    // item.
    subEvents->Add(create<ISubEvent2>(CLSID_SubEvent));
    splice->put_SubEvents(subEvents);
    return splice;
}

ComPtr<IUnknown> filledSection()
{
    auto section = create<IFiberSection2>(CLSID_FiberSection);
    section->put_Length(2500.0);
    section->put_Loss(0.5);
    return section;
}

ComPtr<IUnknown> filledAcquisition()
{
    auto record = create<IAcquisitionData4>(CLSID_AcquisitionData);
    record->put_GainMode(HighGain);
    record->put_NumberOfPhases(4);
    // 1e-7f has no exact binary form, so a detour through decimal text with too few digits would
    // change its bits, and arrays are compared byte for byte.
    auto summed = SafeArrayValue::fromSpan<float>(std::vector<float>{1.5f, -2.25f, 1e-7f});
    record->put_SummedSamples(summed.get());
    auto times = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
    auto point = create<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime);
    point->put_PeakToRbs(12.0);
    times->Add(point);
    record->put_MinimumRecoveryTimeList(times);
    return record;
}

ComPtr<IUnknown> filledTrace()
{
    auto trace = traceAt(1625e-9);
    const std::vector<double> levels{30.0, 29.5, 0.0, 63.99};
    SAFEARRAY* array = doubleArray(levels);
    trace->put_Samples(array);
    // put_Samples only borrows the array, so it is still this function's to destroy.
    SafeArrayDestroy(array);
    auto context = create<ISoftwareContext>(CLSID_SoftwareContext);
    context->put_AnalysisVersion(Bstr(u"7.1"));
    comQuery<ITrace>(trace.get())->put_SoftwareContext(context);
    return trace;
}

ComPtr<IUnknown> filledModule()
{
    auto module = create<IModuleOrcaDInformation>(CLSID_ModuleOrcaDInformation);
    module->put_ModelName(Bstr(u"ORCA-D"));
    module->put_FpgaVersion(Bstr(u"3.2"));
    return module;
}

ComPtr<IUnknown> filledBidirectionalEvent()
{
    auto pair = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    // An event with nothing filled in, to check that a child object is carried along even when it
    // holds only its starting values.
    pair->put_EventAB(create<IEvent>(CLSID_PhysicalEvent));
    pair->put_MeanLoss(0.3);
    pair->put_Comment(Bstr(u"pair"));
    return pair;
}

ComPtr<IUnknown> filledMacroBend()
{
    auto bend = create<IMacroBendingEvent>(CLSID_MacroBendingEvent);
    bend->put_Event2(create<IEvent>(CLSID_PhysicalEvent));
    bend->put_ExistingEvent2(VARIANT_TRUE);
    bend->put_Loss(0.4);
    return bend;
}

ComPtr<IUnknown> filledBoxInformation()
{
    auto information = create<IReceiveFibersBoxInformation>(CLSID_ReceiveFibersBoxInformation);
    information->put_ModelId(Bstr(u"RFB"));
    // The fraction matters: a path that kept whole numbers only would bring back 45000.
    information->put_LastRevision(45000.25);
    information->put_FiberCode(FiberE);
    return information;
}

ComPtr<IUnknown> filledPort()
{
    auto port = create<IReceiveFibersBoxPort>(CLSID_ReceiveFibersBoxPort);
    port->put_Identifier(3);
    port->put_TotalLength(250.0);
    // Fills the list the port already has instead of setting a new one. The signature becomes part
    // of the port only because the getter hands out the port's own list, not a copy.
    ComPtr<IReceiveFibersBoxIdentificationParametersCollection> signatures;
    port->get_IdentificationParametersList(signatures.put());
    auto signature = create<IReceiveFibersBoxIdentificationParameters>(CLSID_ReceiveFibersBoxIdentificationParameters);
    signature->put_Wavelength(1550e-9);
    signatures->Add(signature);
    return port;
}

ComPtr<IUnknown> filledDocument()
{
    auto document = create<ITraceStore>(CLSID_TraceStore);
    document->put_SaveSoftwareVersion(Bstr(u"DUVE 4.2"));
    auto block = SafeArrayValue::fromSpan<BYTE>(std::vector<BYTE>{9, 8, 7});
    comQuery<IBinaryBlock>(document.get())->put_BinaryBlock(block.get());
    return document;
}

// The two rows with a lambda use objects just as they are created, which checks that starting
// values and unset ones come back unchanged.
const FilledObject kObjects[] = {
    {"job information", filledJob},
    {"fibre with a byte block", filledFiber},
    {"physical event with sub-events", filledSplice},
    {"fibre section", filledSection},
    {"acquisition record with arrays", filledAcquisition},
    {"new trace with its not-set values", [] { return create<IUnknown>(CLSID_SinglePulseTrace); }},
    {"trace with samples and context", filledTrace},
    {"module information", filledModule},
    {"bidirectional physical event", filledBidirectionalEvent},
    {"macro-bend event", filledMacroBend},
    {"receive-fibres-box information", filledBoxInformation},
    {"receive-fibres-box port", filledPort},
    {"new receive-fibres box", [] { return create<IUnknown>(CLSID_ReceiveFibersBoxData); }},
    {"document with a byte block", filledDocument},
};

class SingleClassBag : public ::testing::TestWithParam<BagKind> { };

TEST_P(SingleClassBag, EachKindOfObjectSurvivesABagRoundTripValueForValue)
{
    for (const auto& object : kObjects) {
        SCOPED_TRACE(object.name);
        auto original = object.make();
        ASSERT_TRUE(original);
        CLSID clsid{};
        // Asks the object for its class, so the table need not name it and the copy cannot be made
        // of a different one.
        ASSERT_EQ(comQuery<IPersistStreamInit>(original.get())->GetClassID(&clsid), S_OK);
        // A new trip for each object, so that no property of the previous one is left in the bag.
        BagRoundTrip trip(GetParam());
        ASSERT_EQ(saveToBag(original, trip.target()), S_OK);
        auto copy = create<IUnknown>(clsid);
        // For a tree file, reread() does the saving and loading, so it must not be called before
        // saveToBag has finished.
        ASSERT_EQ(loadFromBag(copy, trip.reread()), S_OK);
        EXPECT_EQ(firstBagDifference(original, copy), "");
        // The stream image tells a null text from an empty one, which the value comparison does
        // not, so it is compared only where the bag keeps that difference.
        if (trip.keepsNullTexts()) {
            EXPECT_EQ(toHex(saveImage(copy)), toHex(saveImage(original)));
        }
    }
}

// Each test runs once per kind of bag, and bagKindName makes the endings InMemory and TreeFile for
// the test names.
INSTANTIATE_TEST_SUITE_P(BothBags, SingleClassBag, ::testing::Values(BagKind::Memory, BagKind::TreeFile), bagKindName);

} // namespace
} // namespace trace_store_test

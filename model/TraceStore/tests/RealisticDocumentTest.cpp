/*
 * Checks that whole measurement sessions survive being written to bytes and read back, and that
 * damaged bytes are refused. Each test builds objects, saves them with saveImage, loads the image
 * into a new object of the same class and compares a second image with the first. Comparing images
 * covers the whole tree of nested objects without reading their properties.
 */
#include "RealisticDocument.h"
#include "TraceTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <cstring>

namespace trace_store_test {
namespace {

TEST(RealisticDocument, SurvivesAStreamRoundTripByteForByte)
{
    const auto session = realisticSession();
    for (IUnknown* part : session.parts()) {
        const auto image = saveImage(part);
        ULARGE_INTEGER size{};
        ASSERT_EQ(comQuery<IPersistStreamInit>(part)->GetSizeMax(&size), S_OK);
        EXPECT_EQ(size.QuadPart, image.size());
        auto copy = newOfSameClass(part);
        ASSERT_EQ(loadImage(copy, image), S_OK);
        EXPECT_EQ(saveImage(copy), image);
        EXPECT_EQ(isDirty(copy), S_FALSE);
    }
    EXPECT_GT(saveImage(session.document).size(), 10000u);
}

TEST(RealisticDocument, ACopyIsIndependentOfItsOriginal)
{
    auto document = realisticSession().document;
    auto copy = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(copy, saveImage(document)), S_OK);
    ComPtr<IFiberCollection> fibers;
    copy->get_Fibers(fibers.put());
    fibers->Clear();
    auto original = saveImage(document);
    auto again = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(again, original), S_OK);
    EXPECT_EQ(saveImage(again), original);
}

// Every prefix of a real image is refused with an error and nothing else.
TEST(RealisticDocument, EveryTruncationFailsCleanly)
{
    // The document is built by hand with one fibre and one trace, because the loop below loads
    // once for each byte of the image. The event table and the acquisition record still put nested
    // objects several levels deep.
    auto document = create<ITraceStore>(CLSID_TraceStore);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    auto fiber = create<IFiber>(CLSID_Fiber);
    auto traces = create<ITraceCollection>(CLSID_TraceCollection);
    auto trace = traceAt(1550e-9);
    trace->put_EventTable(analysedEvents(1000.0));
    auto records = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    record->put_AdcPatch(create<IAdcPatch>(CLSID_AdcPatch));
    records->Add(record);
    trace->put_AcquisitionDatas(records);
    traces->Add(comQuery<ITrace>(trace.get()));
    fiber->put_Traces(traces);
    fibers->Add(fiber);
    document->put_Fibers(fibers);
    const auto image = saveImage(document);
    for (size_t size = 0; size < image.size(); ++size) {
        // A new object for each prefix keeps a half-finished load from affecting the next one.
        auto copy = create<IUnknown>(CLSID_TraceStore);
        const HRESULT hr = loadImage(copy, std::span(image).first(size));
        EXPECT_TRUE(FAILED(hr)) << size;
    }
}

TEST(RealisticDocument, AnUnknownClassInsideTheImageIsReportedByItsCreationFailure)
{
    auto events = create<IEventCollection>(CLSID_EventCollection);
    events->Add(create<IEvent>(CLSID_FiberSection));
    auto image = saveImage(events);
    const GUID unknown = makeGuid("{0BADF00D-0000-4000-8000-000000000001}");
    // Offset 24 is 20 header bytes plus the four-byte count, so this overwrites the class id of
    // the first item and leaves the length unchanged.
    std::memcpy(image.data() + 24, &unknown, sizeof unknown);
    auto table = create<IEventCollection>(CLSID_EventCollection);
    EXPECT_EQ(loadImage(table, image), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(takeError().source, "{0BADF00D-0000-4000-8000-000000000001}");
}

} // namespace
} // namespace trace_store_test

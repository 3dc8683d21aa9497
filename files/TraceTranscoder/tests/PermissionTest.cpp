/*
 * Checks the mask that CheckPermission answers for a COM object paired with a save format. The
 * tests build a trace, fibre or document, change what the answer depends on (model name, model
 * number, the third event's cursors) and compare through one helper, which verifies the HRESULT
 * and hands back the mask. Three masks recur: 0x7FFE, then 0x7F7C, which is the first without the
 * bits 0x0082, and 1, which also accompanies each failing HRESULT expected here.
 */
#include "ConverterFixture.h"
#include "DocumentBuilder.h"

using namespace transcoder;
using namespace transcoder_test;

namespace {

class PermissionTest : public ConverterTest {
protected:
    void SetUp() override
    {
        ConverterTest::SetUp();
        // A fatal assertion in SetUp keeps the test body from running, so no test dereferences
        // m_permission when the class could not be created.
        ASSERT_EQ(CoCreateInstance(CLSID_DuveTracePermission, nullptr, CLSCTX_INPROC_SERVER, IID_IDuveTracePermission,
                      m_permission.putVoid()),
            S_OK);
    }

    // Takes the format as a plain number so that tests can loop over values and pass ones outside
    // the named formats. The HRESULT is checked here and the mask returned, so a caller expecting
    // a failure still compares the mask written beside it.
    LONG check(IUnknown* object, LONG format, HRESULT expected = S_OK)
    {
        // Initialised so that a call which writes no answer still returns a defined number.
        EDuveTracePermission answer = EAnalyse;
        EXPECT_EQ(m_permission->CheckPermission(comQuery<IDispatch>(object).get(), static_cast<ESaveFormat>(format), &answer),
            expected);
        return answer;
    }

    static void setModelName(ITrace* trace, const char16_t* name)
    {
        put(get(trace, &ITrace::get_ModuleInformation).get(), &IModuleInformation::put_ModelName, Bstr(name));
    }

    // Index 2 is the third item of the event table, and it has to be a physical event for the
    // cursors to be reachable.
    static void setThirdItemCursors(ITrace* trace, LONG a, LONG b)
    {
        auto event = require<IPhysicalEvent>(itemOf(get(trace, &ITrace::get_EventTable), 2));
        put(event.get(), &IPhysicalEvent::put_CursorA, a);
        put(event.get(), &IPhysicalEvent::put_CursorB, b);
    }

    ComPtr<IDuveTracePermission> m_permission;
};

TEST_F(PermissionTest, OwnTraceAllowsEverythingInTheNativeAndSorFormats)
{
    auto document = buildDocument({ { 1310e-9 } });
    auto trace = firstTrace(document.get());
    auto fiber = itemOf(get(document.get(), &ITraceStore::get_Fibers), 0);
    // The trace, its fibre and the whole document must agree in each format from 0 to 5; the
    // numbers from 6 upwards have a test of their own.
    for (LONG format = 0; format <= 5; ++format) {
        EXPECT_EQ(check(trace.get(), format), 0x7FFE) << format;
        EXPECT_EQ(check(fiber.get(), format), 0x7FFE) << format;
        EXPECT_EQ(check(document.get(), format), 0x7FFE) << format;
    }
}

TEST_F(PermissionTest, TraceWithoutModelNameDependsOnFormatAndCursors)
{
    struct Case {
        const char* what;
        LONG format;
        LONG cursorA;
        LONG cursorB;
        LONG expected;
    };
    // With no model name the native format ignores the cursors, while Bellcore looks at their
    // distance: 100 to 140 gives 0x7F7C, but 139 to 140, one sample apart, drops the answer to 1.
    const Case cases[] = {
        { "native file", TraceStoreFormat, 139, 140, 0x7F7C },
        { "SOR with real cursors", Bellcore, 100, 140, 0x7F7C },
        { "SOR with one-sample cursors", Bellcore, 139, 140, 1 },
        { "SOR 1.00 with real cursors", Bellcore100, 100, 140, 0x7F7C },
    };
    for (const auto& c : cases) {
        // A new trace for each case, so that no name or cursor carries over from the case before.
        auto trace = buildTrace(1310e-9);
        setModelName(trace.get(), u"");
        setThirdItemCursors(trace.get(), c.cursorA, c.cursorB);
        EXPECT_EQ(check(trace.get(), c.format), c.expected) << c.what;
    }
}

// Another maker's trace keeps its model number -1 (255 in the one-byte fields of the older
// formats) and is named by its instrument: it stays foreign, while this system's module numbers
// give everything.
TEST_F(PermissionTest, AnOtherMakersNamedTraceStaysForeign)
{
    struct Case {
        LONG model;
        LONG format;
        LONG expected;
    };
    // The cursors stay one sample apart in all five cases, so only model and format vary. Model -1
    // in Bellcore therefore gets 1, as an unnamed trace does, while model 155 gets 0x7FFE in the
    // same format with the same cursors.
    const Case cases[] = {
        {-1, TraceStoreFormat, 0x7F7C},
        {-1, Bellcore, 1},
        {255, Qvt270, 0x7F7C},
        {155, TraceStoreFormat, 0x7FFE},
        {155, Bellcore, 0x7FFE},
    };
    for (const auto& c : cases) {
        auto trace = buildTrace(1310e-9);
        setModelName(trace.get(), u"OTDR");
        setThirdItemCursors(trace.get(), 139, 140);
        auto module = get(trace.get(), &ITrace::get_ModuleInformation);
        put(require<IModuleOrcaInformation>(module).get(), &IModuleOrcaInformation::put_ModelNumber, c.model);
        EXPECT_EQ(check(trace.get(), c.format), c.expected) << "model " << c.model << ", format " << c.format;
    }
}

TEST_F(PermissionTest, ForeignSorTraceWithTwoEventsAllowsNothing)
{
    auto trace = buildTrace(1310e-9);
    setModelName(trace.get(), u"");
    // The replacement table has two items, so there is no third one whose cursors could be read;
    // the answer must be 1 with S_OK, not a failure.
    auto table = Create<IEventCollection>(CLSID_EventCollection);
    for (int i = 0; i < 2; ++i)
        call(table.get(), &IEventCollection::Add,
            static_cast<IEvent*>(Create<IPhysicalEvent>(CLSID_PhysicalEvent).get()));
    put(trace.get(), &ITrace::put_EventTable, table.get());
    EXPECT_EQ(check(trace.get(), Bellcore), 1);
}

TEST_F(PermissionTest, BidirectionalOnlyDocumentIsAnsweredFromItsABTraceInNativeFormats)
{
    auto document = buildBidirectionalDocument({}, { 1310e-9 });
    for (LONG format : { Qvt290, Qvt250, Qvt270, TraceStoreFormat })
        EXPECT_EQ(check(document.get(), format), 0x7FFE) << format;
    // Clearing the name on the A-B trace alone moves the document's answer from 0x7FFE to 0x7F7C,
    // which shows where the answer comes from.
    setModelName(get(firstPair(document.get()).get(), &IBidirectionalTrace::get_TraceAB).get(), u"");
    EXPECT_EQ(check(document.get(), TraceStoreFormat), 0x7F7C);
    for (LONG format : { Bellcore, Bellcore100 }) {
        EXPECT_EQ(check(document.get(), format, hresultOf(0xC0041002)), 1) << format;
        // Taken after each call, so that the second format's error is not mistaken for the first
        // one's.
        EXPECT_EQ(takeThreadError().source, "Rera.TraceTranscoder.DuveTracePermission.1");
    }
}

TEST_F(PermissionTest, OtherFormatsAllowNothingWhateverTheObject)
{
    // The object is null and S_OK is still expected: for these formats the answer is settled
    // without needing an object, whereas a null object in TraceStoreFormat is an error.
    for (LONG format : { 6, 7, 8, 9, 10, 11, 12 })
        EXPECT_EQ(check(nullptr, format), 1) << format;
}

TEST_F(PermissionTest, MissingOrUnusableObjectsAreRefused)
{
    EXPECT_EQ(check(nullptr, TraceStoreFormat, hresultOf(0xC0041002)), 1);
    EXPECT_EQ(takeThreadError().source, "Rera.TraceTranscoder.DuveTracePermission.1");
    auto job = Create<IJobInformation>(CLSID_JobInformation);
    // A job is a valid COM object but holds no trace to judge, and gets the same HRESULT as null.
    EXPECT_EQ(check(job.get(), Bellcore, hresultOf(0xC0041002)), 1);
    auto trace = buildTrace(1310e-9);
    // A trace without module information and a fibre without traces are told apart by their codes,
    // E_POINTER and E_INVALIDARG.
    put(trace.get(), &ITrace::put_ModuleInformation, nullptr);
    EXPECT_EQ(check(trace.get(), TraceStoreFormat, E_POINTER), 1);
    auto emptyFiber = Create<IFiber>(CLSID_Fiber);
    put(emptyFiber.get(), &IFiber::put_Traces, Create<ITraceCollection>(CLSID_TraceCollection).get());
    EXPECT_EQ(check(emptyFiber.get(), TraceStoreFormat, E_INVALIDARG), 1);
}

} // namespace

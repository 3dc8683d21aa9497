// The display state a file keeps: written from the trace records into the traces' contexts and
// read back, the manual zoom window kept only where it fits the trace, and the software stamp.

#include "app/Duve/files/GraphicContext.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/files/tests/TraceDocuments.h"
#include "platform/com/Bstr.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace file_flows_test;

namespace {

// Sets the two places of the display state side by side: record() is the program's record of a
// trace, contextOf() the context kept inside the document. The tests fill one, run the write or
// the read, and look at the other. Each test gets a fresh document with two traces in its one
// fibre.
class GraphicContext : public ::testing::Test {
protected:
    // Runs once ahead of the tests, since creating objects by class id, as lengthInKilometres
    // does, needs the servers registered.
    static void SetUpTestSuite() { RegisterServers(); }
    void SetUp() override
    {
        m_document = MakeDocument({ { 1310 }, { 1550 } });
        m_data.AddDocument(m_document.get(), "a.trc");
    }
    // The manager must have the document as its current one, which SetUp sees to; indices are
    // those within the first fibre.
    CTraceInfo& record(int trace) { return *m_data.GetCurrentDataInfo()->GetFiberInfo(0)->GetTraceInfo(trace); }
    ComPtr<IGraphicContext2> contextOf(int trace)
    {
        ComPtr<ISoftwareContext> context;
        TraceOf(m_document.get(), 0, trace)->get_SoftwareContext(context.put());
        return context.as<IGraphicContext2>();
    }
    // The distance from the first sample to the last, whose index is samples - 1, times 0.001:
    // 50000 metres give 50. The outputs start at 0, so a failed call tends towards a length the
    // tests with a lower bound refuse.
    double lengthInKilometres(int trace)
    {
        ComPtr<ITraceMeasurements> measurements;
        EXPECT_EQ(createInstance(CLSID_TraceMeasurements, measurements), S_OK);
        measurements->put_Trace(TraceOf(m_document.get(), 0, trace).get());
        LONG samples = 0;
        TraceOf(m_document.get(), 0, trace).as<ISinglePulseTrace>()->get_NumberOfSamples(&samples);
        double first = 0;
        double last = 0;
        measurements->IndexToDistance(0, &first);
        measurements->IndexToDistance(samples - 1, &last);
        return (last - first) * 0.001;
    }
    double displayRange(int trace)
    {
        double range = 0;
        TraceOf(m_document.get(), 0, trace)->get_DisplayRange(&range);
        return range;
    }
    void setView(int trace, double xMax)
    {
        // Works on a copy of the state and hands it back whole, so fields not set here keep their
        // values.
        auto view = record(trace).GetViewState();
        // The order is sub cursor A, cursor A, cursor B, sub cursor B, start and end of the
        // distance window, bottom and top of the level window, distance zoom, level zoom. The
        // numbers all differ, so a swapped pair would be noticed.
        view.values = { 10.0, 20.0, 30.0, 40.0, 0.5, xMax, -5.0, 25.0, 2.0, 3.0 };
        view.extraA = 0.25;
        view.extraB = -1.5;
        record(trace).SetViewState(view, nullptr, true);
        record(trace).SetZoomOnEvent(1);
        record(trace).SetEventTableSelectedItemIndex(4);
    }

    ComPtr<ITraceStore> m_document;
    CTraceStoreManager m_data;
};

TEST_F(GraphicContext, WrittenStateComesBackIntoTheRecords)
{
    const double xMax = lengthInKilometres(0);
    setView(0, xMax);
    setView(1, xMax);
    ASSERT_TRUE(WriteGraphicContext(m_data.GetCurrentDataInfo()));
    double cursorB = 0;
    // Looks into the context directly, so that a write and a read which agree on a wrong place
    // would not pass unseen.
    contextOf(0)->get_CursorB(&cursorB);
    EXPECT_EQ(cursorB, 30.0);

    // A second manager over the same document begins with records of its own, so what it shows
    // after the read can only come from the contexts.
    CTraceStoreManager reopened;
    reopened.AddDocument(m_document.get(), "a.trc");
    CTraceStoreInfo* document = reopened.GetCurrentDataInfo();
    ASSERT_TRUE(ReadGraphicContext(document));
    const CTraceInfo& back = *document->GetFiberInfo(0)->GetTraceInfo(0);
    const auto& view = back.GetViewState();
    // The zooms are those that show the window: the whole trace over the window's width, the
    // display range over the level window's, never below 1.
    const double levelZoom = std::max(1.0, displayRange(0) / 30.0);
    // The zooms of 2 and 3 set before do not come back, as the read works them out from the
    // windows. With a length of 50 the distance zoom is 50 / 49.5, about 1.01; the level window
    // spans 25 + 5 = 30.
    EXPECT_EQ(view.values, (std::array<double, 10> { 10.0, 20.0, 30.0, 40.0, 0.5, xMax, -5.0, 25.0, xMax / (xMax - 0.5), levelZoom }));
    EXPECT_EQ(view.extraA, 0.25);
    EXPECT_EQ(view.extraB, -1.5);
    EXPECT_EQ(back.GetZoomOnEvent(), 1);
    EXPECT_EQ(back.GetEventTableSelectedItemIndex(), 4);
}

// A file that left its windows unset opens on the whole trace and its display range at zoom 1; a
// set window with zooms of 1 opens zoomed on that window.
TEST_F(GraphicContext, UnsetWindowsOpenOnTheWholeTraceAndSetOnesGetTheirZoom)
{
    const double length = lengthInKilometres(0);
    // A fixed range makes the level zoom predictable: the window from 2 to 7 gives 40 / 5 = 8.
    const double range = 40.0;
    TraceOf(m_document.get(), 0, 0)->put_DisplayRange(range);
    // Ensures that the window from 1 to 3 lies within the trace and that its zoom, length / 2, is
    // above 2.
    ASSERT_GT(length, 4.0);
    // -1 marks an edge the file left unset. One unset lower edge is enough to discard that axis,
    // as the last case shows: its end of 3 is ignored and the whole length is shown.
    struct Case {
        std::array<double, 4> window; // x min, x max, y min, y max as the file holds them
        std::array<double, 4> shown;
        double distanceZoom;
        double levelZoom;
        const char* why;
    } cases[] = {
        { { -1.0, -1.0, -1.0, -1.0 }, { 0.0, length, 0.0, range }, 1.0, 1.0, "nothing set: the whole trace" },
        { { 1.0, 3.0, -1.0, -1.0 }, { 1.0, 3.0, 0.0, range }, length / 2.0, 1.0, "the level window unset" },
        { { 1.0, 3.0, 2.0, 7.0 }, { 1.0, 3.0, 2.0, 7.0 }, length / 2.0, range / 5.0, "both set, zooms of 1" },
        { { 5.0, 2.0, 2.0, 7.0 }, { 5.0, 2.0, 2.0, 7.0 }, 1.0, 1.0, "a reversed window stays, its zooms too" },
        { { -1.0, 3.0, 2.0, 7.0 }, { 0.0, length, 2.0, 7.0 }, 1.0, range / 5.0, "an unset left edge: the whole trace" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ComPtr<ISoftwareContext> context;
        TraceOf(m_document.get(), 0, 0)->get_SoftwareContext(context.put());
        auto graphic = context.as<IGraphicContext>();
        // The cases share one document, so zooms and offsets are put back before each of them.
        graphic->put_HorizontalZoomFactor(1.0);
        graphic->put_VerticalZoomFactor(1.0);
        graphic->put_HorizontalOffset(0.5);
        graphic->put_VerticalOffset(0.5);
        contextOf(0)->put_ManualZoomXMin(c.window[0]);
        contextOf(0)->put_ManualZoomXMax(c.window[1]);
        contextOf(0)->put_ManualZoomYMin(c.window[2]);
        contextOf(0)->put_ManualZoomYMax(c.window[3]);
        // A new manager for each case, so that no record still holds the window of the case
        // before.
        CTraceStoreManager reopened;
        reopened.AddDocument(m_document.get(), "a.trc");
        ASSERT_TRUE(ReadGraphicContext(reopened.GetCurrentDataInfo()));
        const auto& view = reopened.GetCurrentDataInfo()->GetFiberInfo(0)->GetTraceInfo(0)->GetViewState();
        EXPECT_DOUBLE_EQ(view.values[CTraceInfo::kViewStart], c.shown[0]);
        EXPECT_DOUBLE_EQ(view.values[CTraceInfo::kViewEnd], c.shown[1]);
        EXPECT_DOUBLE_EQ(view.values[CTraceInfo::kLevelMin], c.shown[2]);
        EXPECT_DOUBLE_EQ(view.values[CTraceInfo::kLevelMax], c.shown[3]);
        EXPECT_DOUBLE_EQ(view.values[CTraceInfo::kDistanceZoom], c.distanceZoom);
        EXPECT_DOUBLE_EQ(view.values[CTraceInfo::kLevelZoom], c.levelZoom);
        // The offset follows its own axis: 0.5 is kept where the lower edge was set, and becomes 0
        // where the window was filled in.
        EXPECT_DOUBLE_EQ(view.extraA, c.window[0] == -1.0 ? 0.0 : 0.5) << "a defaulted window is not offset";
        EXPECT_DOUBLE_EQ(view.extraB, c.window[2] == -1.0 ? 0.0 : 0.5);
    }
}

// The zoom window is the trace's own up to its length plus ten per cent; past that the context
// keeps what it had.
TEST_F(GraphicContext, ManualZoomIsWrittenOnlyWithinTheTrace)
{
    const double length = lengthInKilometres(0);
    ASSERT_GT(length, 0.0);
    struct Case {
        double factor;
        bool written;
    };
    // The limit lies between the middle two: for a length of 50 it is 55, so 54.5 is written and
    // 57.5 is not.
    for (const Case c : { Case { 1.0, true }, Case { 1.09, true }, Case { 1.15, false }, Case { 2.0, false } }) {
        SCOPED_TRACE(c.factor);
        // -7 is a value that setView does not produce; finding it afterwards proves that the write
        // left the field alone.
        contextOf(0)->put_ManualZoomXMax(-7.0);
        contextOf(0)->put_EventTableSelectedItemIndex(-7);
        setView(0, length * c.factor);
        ASSERT_TRUE(WriteGraphicContext(m_data.GetCurrentDataInfo()));
        double xMax = 0;
        LONG selected = 0;
        contextOf(0)->get_ManualZoomXMax(&xMax);
        contextOf(0)->get_EventTableSelectedItemIndex(&selected);
        EXPECT_EQ(xMax, c.written ? length * c.factor : -7.0);
        // The selected event shares the fate of the zoom window: past the limit it is not written
        // either.
        EXPECT_EQ(selected, c.written ? 4 : -7);
        double cursorA = 0;
        contextOf(0)->get_CursorA(&cursorA);
        EXPECT_EQ(cursorA, 20.0) << "the cursors are always written";
    }
}

// The copy handed to the report printer takes the whole state, a zoom window past the trace's end
// included (the report zooms where the display did); the shown trace keeps its own context.
TEST_F(GraphicContext, APrintedCopyTakesTheDisplayState)
{
    // Twice the length is a window that WriteGraphicContext would leave out, so the copy has to
    // get it by another way.
    const double xMax = lengthInKilometres(0) * 2.0;
    setView(0, xMax);
    // Marks the shown trace's context, so that a write into it instead of the copy's would be seen
    // at the end.
    contextOf(0)->put_CursorA(-7.0);
    ComPtr<ITrace> copy;
    // The copy goes through a stream and so has a context separate from the original's.
    CloneObjectThroughStream(TraceOf(m_document.get(), 0, 0).get(), copy);
    ASSERT_TRUE(copy);
    StoreDisplayState(copy.get(), record(0));
    ComPtr<ISoftwareContext> context;
    copy->get_SoftwareContext(context.put());
    auto graphic2 = context.as<IGraphicContext2>();
    // Both interfaces are asked of the same context object; the older values are read through the
    // first and the zoom window through the second.
    auto graphic = context.as<IGraphicContext>();
    ASSERT_TRUE(graphic && graphic2);
    double value = 0;
    LONG index = 0;
    // Pairs a getter, as a pointer to member, with its expected value, so that one loop can read
    // the eight values.
    struct Case {
        const char* m_name;
        HRESULT (IGraphicContext::*m_get)(double*);
        double m_expected;
    };
    // The zooms arrive as they stand in the record, 2 and 3; they are not worked out from the
    // window as on reading.
    const Case cases[] = { { "SubCursorA", &IGraphicContext::get_SubCursorA, 10.0 }, { "CursorA", &IGraphicContext::get_CursorA, 20.0 },
        { "CursorB", &IGraphicContext::get_CursorB, 30.0 }, { "SubCursorB", &IGraphicContext::get_SubCursorB, 40.0 },
        { "HorizontalZoomFactor", &IGraphicContext::get_HorizontalZoomFactor, 2.0 },
        { "VerticalZoomFactor", &IGraphicContext::get_VerticalZoomFactor, 3.0 },
        { "HorizontalOffset", &IGraphicContext::get_HorizontalOffset, 0.25 },
        { "VerticalOffset", &IGraphicContext::get_VerticalOffset, -1.5 } };
    for (const auto& c : cases) {
        ((*graphic).*c.m_get)(&value);
        EXPECT_EQ(value, c.m_expected) << c.m_name;
    }
    graphic2->get_ManualZoomXMax(&value);
    // The end of the window is kept in full, although it lies a whole length past the trace.
    EXPECT_EQ(value, xMax);
    graphic2->get_ManualZoomXMin(&value);
    EXPECT_EQ(value, 0.5);
    graphic2->get_ManualZoomYMax(&value);
    EXPECT_EQ(value, 25.0);
    graphic2->get_ManualZoomYMin(&value);
    EXPECT_EQ(value, -5.0);
    graphic2->get_ZoomOnEvent(&index);
    EXPECT_EQ(index, 1);
    graphic2->get_EventTableSelectedItemIndex(&index);
    EXPECT_EQ(index, 4);
    contextOf(0)->get_CursorA(&value);
    EXPECT_EQ(value, -7.0) << "the displayed trace's own context is left alone";
}

TEST_F(GraphicContext, MissingDocumentOrFibreIsRefused)
{
    EXPECT_FALSE(WriteGraphicContext(nullptr));
    EXPECT_FALSE(ReadGraphicContext(nullptr));
    // The document has one fibre, so index 1 is the first beyond its end; the call on index 0
    // shows that the document itself is accepted.
    EXPECT_FALSE(WriteGraphicContextAt(m_data.GetCurrentDataInfo(), 1));
    EXPECT_TRUE(WriteGraphicContextAt(m_data.GetCurrentDataInfo(), 0));
}

TEST_F(GraphicContext, StampIsTitleBlankVersionAndReplacesTheEarlierOne)
{
    EXPECT_EQ(std::string(SoftwareStamp("Auto", "2.1.0")), "Auto 2.1.0");
    // An earlier stamp is put in place first, to show that the new one replaces it and is not
    // appended.
    StampSoftwareVersion(m_document.get(), "Old 0.1");
    SetSoftwareStamp(SoftwareStamp("Auto", "2.1.0"));
    // The stamp travels the way the program uses it: set once, read back and then written into the
    // current document.
    StampSoftwareVersionIfAny(m_data.GetCurrentDataInfo(), GetSoftwareStamp());
    Bstr stamp;
    m_document->get_SaveSoftwareVersion(stamp.put());
    EXPECT_EQ(stamp.utf8(), "Auto 2.1.0");
    // Without a document the call has to return quietly; there is no result to check, so getting
    // past this line is the test.
    StampSoftwareVersionIfAny(nullptr, "ignored");
}

} // namespace

/*
 * Drives a CGraphicContainer as a page would and checks what it draws as recorded text. The
 * fixture installs a recording printer and gives the container two panes and a plot rectangle. The
 * tests then build axes, curves, insets and grids, reach them through their COM interfaces, and
 * print a page whose calls are searched for expected strings. TestSink plays the page's receiver
 * of marker and cursor events. Each interface pointer fetched carries a reference that the test
 * has to release. The formatter is also tested alone, without a chart.
 */
#include "print/qvtpr16/CGraphicContainer.h"

#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace qvtp {
namespace {

template <class Interface>
Interface* as(IUnknown* object)
{
    // The pointer returned carries a reference of its own that the caller releases. A null object
    // or a refused interface gives null, so the call also serves to ask what kind an object is.
    Interface* result = nullptr;
    if (!object || FAILED(object->QueryInterface(Interface::iid, reinterpret_cast<void**>(&result))))
        return nullptr;
    return result;
}

// A page's event sink: markers' events, cursors' events, both or neither. Made with one
// reference; the attachments it is advised on keep theirs past the test's own.
class TestSink final : public qpg::IMarkerEvents, public qpg::ICursorEvents {
public:
    TestSink(bool markers, bool cursors) : m_markers(markers), m_cursors(cursors) { }
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        // Both event bases bring their own IUnknown, so one of them has to be chosen, and the same
        // one each time, because COM compares objects by their IUnknown pointer. The two flags
        // decide which event interfaces are admitted.
        if (riid == IID_IUnknown)
            *object = static_cast<qpg::IMarkerEvents*>(this);
        else if (riid == qpg::IMarkerEvents::iid && m_markers)
            *object = static_cast<qpg::IMarkerEvents*>(this);
        else if (riid == qpg::ICursorEvents::iid && m_cursors)
            *object = static_cast<qpg::ICursorEvents*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        // The count is kept in a local because the member is gone once the object has deleted
        // itself.
        const ULONG count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }
    HRESULT OnMarkerMoved(double x) override
    {
        m_moves.push_back(x);
        return S_OK;
    }
    HRESULT OnCursorMoved(double x) override
    {
        m_moves.push_back(x);
        return S_OK;
    }

    // Marker and cursor moves go into the same list, in the order they arrive.
    std::vector<double> m_moves;

private:
    bool m_markers;
    bool m_cursors;
    std::atomic<ULONG> m_count { 1 };
};

// A chart's two panes, as a page makes them: its own objects in the first, the frame in the second.
class Chart : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageFormat format;
        format.m_dpi = 100;
        m_printer = std::make_shared<RecordingPrinter>(kPrinter, format);
        // The spooler has to know the printer before Drawn() can open a context by its name;
        // TearDown takes it out again, so the next test starts with its own recorder.
        PrintSpooler::instance().install(m_printer);
        ASSERT_NE(m_chart.AddPane(), nullptr);
        ASSERT_NE(m_chart.AddPane(), nullptr);
        m_chart.SetPlotRect(RECT { 100, 50, 900, 450 });
    }
    void TearDown() override { PrintSpooler::instance().uninstall(kPrinter); }

    // Everything the chart draws onto one recorded page: plot (100, 50)-(900, 450) unless a
    // test places it.
    std::vector<std::string> Drawn()
    {
        // Each call prints a document of its own, and the calls of the last page of the last
        // document are returned. A test can therefore draw twice and compare. With no document or
        // no page the result is empty.
        HDC dc = CreateDCW(nullptr, kPrinter, nullptr, nullptr);
        EXPECT_NE(dc, nullptr);
        DOCINFOW info;
        info.lpszDocName = u"chart";
        StartDocW(dc, &info);
        StartPage(dc);
        CDC cdc;
        cdc.Attach(dc);
        m_chart.Draw(&cdc);
        // The handle is taken back from the CDC before the page ends and the context is deleted
        // here.
        cdc.Detach();
        EndPage(dc);
        EndDoc(dc);
        DeleteDC(dc);
        auto documents = m_printer->documents();
        return documents.empty() || documents.back().m_pages.empty() ? std::vector<std::string>()
                                                                     : documents.back().m_pages.back().m_calls;
    }

    // Counts the calls that contain the text anywhere. The space that ends an expected polyline
    // closes its last number, so "500,444 " cannot match a longer coordinate.
    static long CountOf(const std::vector<std::string>& calls, const std::string& part)
    {
        return long(std::count_if(calls.begin(), calls.end(),
            [&](const std::string& call) { return call.find(part) != std::string::npos; }));
    }

    static constexpr char16_t kPrinter[] = u"Chart Recorder";
    std::shared_ptr<RecordingPrinter> m_printer;
    CGraphicContainer m_chart;
};

TEST_F(Chart, FreshContainerSpansZeroToHundredWithStepsOfTen)
{
    IUnknown* unknown = nullptr;
    ASSERT_EQ(m_chart.GetMapper(&unknown), S_OK);
    auto* mapper = as<qpg::IMapper>(unknown);
    // The mapper found by as() holds its own reference, so the first one can go at once.
    unknown->Release();
    double a = 0, b = 0;
    mapper->GetXRange(&a, &b);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 100.0);
    mapper->GetYRange(&a, &b);
    // The vertical range is stored from 100 down to 0, the reverse of the horizontal one.
    EXPECT_EQ(a, 100.0);
    EXPECT_EQ(b, 0.0);
    mapper->Release();

    for (auto get : { &CGraphicContainer::GetXDivision, &CGraphicContainer::GetYDivision }) {
        ASSERT_EQ((m_chart.*get)(&unknown), S_OK);
        auto* division = as<qpg::IDivision>(unknown);
        unknown->Release();
        double steps[4] {};
        // Goes in as the room in the array and comes back as the number of steps there are, which
        // is one.
        long count = 4;
        division->GetSteps(steps, &count);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(steps[0], 10.0);
        division->Release();
    }
}

TEST_F(Chart, DivisionIsKeptWhenNoneIsGiven)
{
    IUnknown* before = nullptr;
    m_chart.GetXDivision(&before);
    EXPECT_EQ(m_chart.SetXDivision(nullptr), 0);
    EXPECT_EQ(m_chart.SetYDivision(nullptr), 0);
    // The first division is still referenced here, so its address cannot have been reused by a new
    // object, and equal pointers do mean the same division.
    IUnknown* after = nullptr;
    m_chart.GetXDivision(&after);
    EXPECT_EQ(before, after);
    before->Release();
    after->Release();
}

TEST_F(Chart, AxesAndUnitAnchorAreMissingBeforeTheFrameIsBuilt)
{
    for (auto get : { &CGraphicContainer::GetXAxis, &CGraphicContainer::GetYAxis, &CGraphicContainer::GetYUnitAnchor }) {
        // Starts as some pointer that is not null, so the check below proves that a failing call
        // clears it. It is never used as an object.
        IUnknown* out = reinterpret_cast<IUnknown*>(&m_chart);
        EXPECT_EQ((m_chart.*get)(&out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
    // Nothing to name yet.
    m_chart.SetXUnitText("km");
    // A unit text set before the axes exist is not kept for later: nothing is drawn of "km" even
    // once they are built. Callers create the axes first and name the units afterwards.
    m_chart.CreateAxes();
    EXPECT_EQ(CountOf(Drawn(), "\"km\""), 0);
}

TEST_F(Chart, FrameIsBuiltOnce)
{
    m_chart.CreateAxes();
    const auto anchors = m_chart.Attachments().size();
    const auto first = Drawn();
    m_chart.CreateAxes();
    EXPECT_EQ(m_chart.Attachments().size(), anchors);
    EXPECT_EQ(anchors, 4u);
    // Comparing the recorded calls also catches a second frame that would add no attachment.
    EXPECT_EQ(Drawn(), first);
}

TEST_F(Chart, InsetTakesAQuarterOfThePlot)
{
    struct Case {
        RECT plot;
        SIZE inset;
    };
    const Case cases[] = {
        { { 10, 20, 410, 220 }, { 100, 50 } },
        { { 0, 0, 800, 400 }, { 200, 100 } },
        { { 0, 0, 3, 7 }, { 0, 1 } },
    };
    // The inset is added once, ahead of the loop, so every new plot rectangle has to move and
    // resize it. A quarter is taken with whole numbers, rounding down: a plot of 3 by 7 leaves 0
    // by 1.
    auto* inset = m_chart.AddInset(1);
    ASSERT_NE(inset, nullptr);
    auto* object = as<qpg::IGraphObject>(inset);
    for (const auto& c : cases) {
        m_chart.SetPlotRect(c.plot);
        RECT rect {};
        object->GetRect(&rect);
        EXPECT_EQ(rect.right - rect.left, c.inset.cx);
        EXPECT_EQ(rect.bottom - rect.top, c.inset.cy);
        // In the plot's top right corner.
        EXPECT_EQ(rect.right, c.plot.right + 1);
        EXPECT_EQ(rect.top, c.plot.top - 1);
    }
    object->Release();
}

TEST_F(Chart, CurveGetsTheAttachmentItsSinkOrKindAsksFor)
{
    auto* markerSink = new TestSink(true, false);
    auto* cursorSink = new TestSink(false, true);
    auto* neither = new TestSink(false, false);
    struct Case {
        const char* name;
        long flags;
        IUnknown* sink;
        const GUID* kind;
        GUID made; // IID_IUnknown for none
        long shape;
    };
    // The low bit decides the shape when it is set: flags 3 give a marker of shape 6 and a cursor
    // of 22, while 2 alone gives 9 and 41. With no sink the kind decides what is made. The cast to
    // IMarkerEvents only picks one of two IUnknown bases; what a sink handles is learnt from its
    // QueryInterface.
    const Case cases[] = {
        { "marker sink, both bits", 3, static_cast<qpg::IMarkerEvents*>(markerSink), nullptr, qpg::IMarker::iid, 6 },
        { "marker sink, bit 1", 2, static_cast<qpg::IMarkerEvents*>(markerSink), nullptr, qpg::IMarker::iid, 9 },
        { "cursor sink, both bits", 3, static_cast<qpg::IMarkerEvents*>(cursorSink), nullptr, qpg::ICursor::iid, 22 },
        { "cursor sink, bit 1", 2, static_cast<qpg::IMarkerEvents*>(cursorSink), nullptr, qpg::ICursor::iid, 41 },
        { "no bits", 0, nullptr, &qpg::IMarker::iid, qpg::IMarker::iid, 0 },
        { "no sink, cursor kind", 1, nullptr, &qpg::ICursor::iid, qpg::ICursor::iid, 22 },
        { "sink of neither kind", 3, static_cast<qpg::IMarkerEvents*>(neither), nullptr, IID_IUnknown, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = m_chart.Attachments().size();
        auto* curve = m_chart.AddCurve(0, c.flags, nullptr, 0, c.sink, c.kind);
        ASSERT_NE(curve, nullptr);
        auto* object = as<qpg::IGraphObject>(curve);
        IUnknown* attachment = nullptr;
        // The attachment is looked up by the curve it belongs to, through the curve's graph
        // object.
        const HRESULT found = m_chart.FindCurveMarker(object, &attachment);
        object->Release();
        if (c.made == IID_IUnknown) {
            // A sink that handles neither event still gets its curve, only without an attachment,
            // and the lookup hands back null.
            EXPECT_EQ(found, E_NOINTERFACE);
            EXPECT_EQ(attachment, nullptr);
            EXPECT_EQ(m_chart.Attachments().size(), before);
            continue;
        }
        ASSERT_EQ(found, S_OK);
        EXPECT_EQ(m_chart.Attachments().size(), before + 1);
        // Stays -1 if the attachment is neither marker nor cursor, which then fails the comparison
        // below.
        long shape = -1;
        if (auto* marker = as<qpg::IMarker>(attachment)) {
            EXPECT_EQ(c.made, qpg::IMarker::iid);
            marker->GetShape(&shape);
            marker->Release();
        } else if (auto* cursor = as<qpg::ICursor>(attachment)) {
            EXPECT_EQ(c.made, qpg::ICursor::iid);
            cursor->GetShape(&shape);
            cursor->Release();
        }
        EXPECT_EQ(shape, c.shape);
        attachment->Release();
    }
    // These give up the references the sinks were made with; a sink deletes itself once its last
    // holder lets go.
    markerSink->Release();
    cursorSink->Release();
    neither->Release();
}

TEST_F(Chart, MarkerTellsThePageItsSinkWhenMoved)
{
    // This sink admits both event interfaces, and what is made for it is a marker, as the query
    // for IMarker below shows.
    auto* sink = new TestSink(true, true);
    auto* curve = m_chart.AddCurve(0, 1, nullptr, 0, static_cast<qpg::IMarkerEvents*>(sink), nullptr);
    auto* object = as<qpg::IGraphObject>(curve);
    IUnknown* attachment = nullptr;
    ASSERT_EQ(m_chart.FindCurveMarker(object, &attachment), S_OK);
    object->Release();
    auto* marker = as<qpg::IMarker>(attachment);
    ASSERT_NE(marker, nullptr);
    marker->SetPosition(42.5);
    // The sink is told during SetPosition itself, and once only.
    EXPECT_EQ(sink->m_moves, std::vector<double>({ 42.5 }));
    marker->Release();
    attachment->Release();
    sink->Release();
}

TEST_F(Chart, RemovingWhatNoItemAnswersChangesNothing)
{
    m_chart.CreateAxes();
    m_chart.AddCurve(0, 1, "trace", 6, nullptr, &qpg::IMarker::iid);
    const auto attachments = m_chart.Attachments();
    const auto drawn = Drawn();
    // None of the chart's items answers the events interface; that belongs to sinks.
    m_chart.RemoveObjectsOf(qpg::IMarkerEvents::iid);
    EXPECT_EQ(m_chart.Attachments(), attachments);
    EXPECT_EQ(Drawn(), drawn);
}

TEST_F(Chart, RemovingCurvesDropsTheirMarkersAndAxesTheirAnchors)
{
    m_chart.CreateAxes();
    m_chart.AddCurve(0, 1, nullptr, 0, nullptr, &qpg::IMarker::iid);
    m_chart.AddCurve(0, 1, nullptr, 0, nullptr, &qpg::ICursor::iid);
    // Four from the axes, plus one for each of the two curves. Removing the curves takes their two
    // away, and removing the axes takes the remaining four.
    ASSERT_EQ(m_chart.Attachments().size(), 6u);
    m_chart.RemoveObjectsOf(qpg::ICurve::iid);
    EXPECT_EQ(m_chart.Attachments().size(), 4u);
    m_chart.RemoveObjectsOf(qpg::IAxis::iid);
    EXPECT_TRUE(m_chart.Attachments().empty());
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Chart, NullContextDrawsNothing)
{
    m_chart.CreateAxes();
    m_chart.Draw(nullptr);
    m_chart.DrawPane(nullptr, 1);
    // The pane asked for here lies beyond the two that SetUp adds. The test passes if all three
    // calls simply return.
    m_chart.DrawPane(nullptr, 7);
}

// The chart core as a page builds it: the frame with unit labels, a grid, a curve with its marker
// and label, and an inset, drawn onto a recorded page.
TEST_F(Chart, CoreChartIsDrawnWithFrameGridCurveMarkerAndInset)
{
    m_chart.CreateAxes();
    m_chart.SetXUnitText("km");
    m_chart.SetYUnitText("dB");
    m_chart.AddGrid(0, 3, 0, 0, nullptr, nullptr);
    auto* curve = m_chart.AddCurve(1, 1, "trace", 6, nullptr, &qpg::IMarker::iid);
    IUnknown* mapper = nullptr;
    m_chart.GetMapper(&mapper);
    // GetMapper and as() each add a reference to the mapper, hence the two releases that follow.
    curve->SetMapper(as<qpg::IMapper>(mapper));
    mapper->Release();
    mapper->Release();
    // The plot is 800 by 400 pixels for 100 by 100 units, so x takes 8 pixels a unit and y takes
    // 4. The points are expected at (100, 450), (500, 250) and (900, 50), with y = 100 on the
    // lower edge.
    const double x[] = { 0.0, 50.0, 100.0 };
    const double y[] = { 100.0, 50.0, 0.0 };
    ASSERT_EQ(curve->SetData(x, y, 3), S_OK);
    auto* object = as<qpg::IGraphObject>(curve);
    IUnknown* attachment = nullptr;
    ASSERT_EQ(m_chart.FindCurveMarker(object, &attachment), S_OK);
    object->Release();
    auto* marker = as<qpg::IMarker>(attachment);
    // Position 50 lies on the middle point, so the cross is expected around (500, 250).
    marker->SetPosition(50.0);
    marker->Release();
    attachment->Release();
    // A quarter of 800 by 400 is 200 by 100. Its right edge is 901, one past the plot, which puts
    // its left at 901 - 200 = 701.
    m_chart.AddInset(1);
    m_chart.SetPlotRect(RECT { 100, 50, 900, 450 });

    const auto calls = Drawn();
    // The frame hugs the plot, a pixel out; ticks point in, labels sit outside; the grid's ten
    // steps each way; the curve through its three points, the marker's cross at 50 on it, the
    // label at the curve's end, and the inset opaque in the top right corner.
    const char* expected[] = {
        "polyline 99,450 901,450 ",
        "polyline 99,49 99,451 ",
        "polyline 99,49 901,49 ",
        "polyline 900,49 900,451 ",
        "polyline 500,450 500,444 ",
        "text 492,465.67 \"50\"",
        "polyline 99,250 105,250 ",
        "text 904,467.67 \"km\"",
        "text 78,42.67 \"dB\"",
        "polyline 500,50 500,450 ",
        "polyline 100,250 900,250 ",
        "polyline 100,450 500,250 900,50 ",
        "polyline 496,246 505,255 ",
        "polyline 496,254 505,245 ",
        "text 869,62.67 \"trace\"",
        "rect 701,49 200x100 pen=none brush=#ffffff",
    };
    // Exactly one match each, so an item drawn twice fails as well as a missing one.
    for (const char* call : expected)
        EXPECT_EQ(CountOf(calls, call), 1) << call;
    // Grid first, then the frame, then the curve over it: the pane order.
    const auto at = [&](const std::string& part) {
        // Gives the place of the first matching call, so a smaller iterator means drawn earlier. A
        // missing call would give the end, but the loop above has already reported that.
        return std::find_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(part) != std::string::npos; });
    };
    EXPECT_LT(at("polyline 500,50 500,450 "), at("polyline 99,450 901,450 "));
    EXPECT_LT(at("polyline 99,450 901,450 "), at("polyline 100,450 500,250 900,50 "));
}

// A label that would run into the one before it or into the unit label is left out, and so is a
// left-axis label standing above or below the plot; every tick stays.
TEST_F(Chart, AnAxisLeavesOutTheLabelsThatWouldOverlap)
{
    m_chart.CreateAxes();
    m_chart.SetXUnitText("km");
    m_chart.SetYUnitText("dB");
    IUnknown* unknown = nullptr;
    ASSERT_EQ(m_chart.GetXAxis(&unknown), S_OK);
    auto* axis = as<qpg::IAxis>(unknown);
    unknown->Release();
    qpg::IFormatter* wide = nullptr;
    ASSERT_TRUE(qpg::GHOBJCRT_CreateObject(qpg::CLSID_Formatter, qpg::IFormatter::iid, reinterpret_cast<void**>(&wide)));
    // Labels wider than the 80 units between two ticks.
    wide->SetFormat("%.12f", 4);
    axis->SetFormatter(wide);
    // The axis goes on using the formatter in Drawn(), so it holds a reference of its own by now.
    wide->Release();
    axis->Release();
    const auto calls = Drawn();
    // The quotes on both sides match a whole label, so "0" is not found inside "50".
    const auto drawn = [&](const std::string& label) { return CountOf(calls, "\"" + label + "\"") == 1; };
    for (int value = 0; value <= 100; value += 10) {
        const auto label = std::to_string(value) + ".000000000000";
        // Each label kept covers the next tick's, so 0, 20, 40, 60 and 80 remain. The one at 100
        // would be next in turn but runs into the unit label "km".
        EXPECT_EQ(drawn(label), value % 20 == 0 && value < 100) << label;
        EXPECT_EQ(CountOf(calls, "polyline " + std::to_string(100 + 8 * value) + ",450 "), 1) << "the tick at " << value;
    }
    EXPECT_TRUE(drawn("km"));
    EXPECT_TRUE(drawn("dB"));
    EXPECT_TRUE(drawn("50"));
    EXPECT_FALSE(drawn("100")) << "above the plot, beside its unit";
    // Labels of the horizontal axis carry twelve decimals here, so a plain "0", "50" or "100" can
    // only belong to the left axis.
    EXPECT_FALSE(drawn("0")) << "below the plot, beside the labels under it";
}

// A tick format from a page reaches printf: only one conversion of a double is taken.
TEST(ChartFormatter, TakesOnlyAFormatOfOneNumber)
{
    struct Case {
        const char* format;
        HRESULT result;
        const char* label; // of 1234.5 after the call
    };
    // A refused format leaves the formatter as it was made, which writes 1234.5. "%s" and "%n"
    // would make printf take the double for a pointer, and "%f %f" would read a second number that
    // is not passed. In a time, 1234.5 seconds are 20 minutes and 34.5 seconds, rounded to 35.
    // Time fields cannot be mixed with a number conversion or with a date field such as %Y.
    const Case cases[] = {
        { "%.0f", S_OK, "1234" },
        { "%8.2e", S_OK, "1.23e+03" },
        { "%g %%", S_OK, "1234.5 %" },
        { "%s", E_INVALIDARG, "1234.5" },
        { "%f %f", E_INVALIDARG, "1234.5" },
        { "%n", E_INVALIDARG, "1234.5" },
        { "no number", E_INVALIDARG, "1234.5" },
        { "%", E_INVALIDARG, "1234.5" },
        // A value in seconds as a time.
        { "%H:%M", S_OK, "00:20" },
        { "%H:%M:%S", S_OK, "00:20:35" },
        { "%Hh", S_OK, "00h" },
        { "%H:%Y", E_INVALIDARG, "1234.5" },
        { "%H %f", E_INVALIDARG, "1234.5" },
    };
    for (const auto& c : cases) {
        qpg::IFormatter* formatter = nullptr;
        ASSERT_TRUE(qpg::GHOBJCRT_CreateObject(qpg::CLSID_Formatter, qpg::IFormatter::iid,
                                               reinterpret_cast<void**>(&formatter)));
        EXPECT_EQ(formatter->SetFormat(c.format, 4), c.result) << c.format;
        char label[32];
        formatter->Format(1234.5, label, sizeof label);
        EXPECT_STREQ(label, c.label) << c.format;
        formatter->Release();
    }
    qpg::IFormatter* time = nullptr;
    ASSERT_TRUE(qpg::GHOBJCRT_CreateObject(qpg::CLSID_Formatter, qpg::IFormatter::iid, reinterpret_cast<void**>(&time)));
    time->SetFormat("%H:%M", 5);
    char label[32];
    // Two days and half an hour are 174600 seconds, 48 hours and 30 minutes.
    time->Format(2 * 86400.0 + 1800.0, label, sizeof label);
    EXPECT_STREQ(label, "48:30") << "the hours run on past a day";
    time->Release();
}

} // namespace
} // namespace qvtp

// The report's sections as they reach the printer: recordings of the recording printer's fixed
// metrics compared with golden files, and the page count of the measuring pass against the pages
// printed.

#include "ReportFixture.h"
#include "ReportReadBack.h"

#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/ReportGraphView.h"

#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "platform/gdi/FontMetrics.h"

#include <QDate>
#include <QFont>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace shp_test {
namespace {

using namespace transcoder_test;
using shp::call;
using shp::get;
using shp::put;

ComPtr<ITrace> traceOf(const ComPtr<ISinglePulseTrace>& trace) { return trace.as<ITrace>(); }

// A trace with `extra` more splices after its own events, one every 20 samples.
ComPtr<ISinglePulseTrace> traceWithEvents(int extra)
{
    auto trace = MeasuredTrace(1550e-9);
    auto table = get(trace.get(), &ITrace::get_EventTable);
    for (int i = 0; i < extra; ++i) {
        auto event = transcoder::Create<IPhysicalEvent>(CLSID_PhysicalEvent);
        put(event.get(), &IPhysicalEvent::put_Type, NegativeSplice);
        put(event.get(), &IPhysicalEvent::put_CursorA, LONG(100 + 20 * i));
        put(event.get(), &IPhysicalEvent::put_Loss, 0.05 + 0.01 * i);
        put(event.get(), &IEvent::put_Position, 10.0 + 2.0 * i);
        call(table.get(), &IEventCollection::Add, static_cast<IEvent*>(event.get()));
    }
    return trace;
}

TEST_F(ReportTest, HeaderFooterTextAndFramesOfTheInformationSections)
{
    auto document = MeasuredDocument({ 1550e-9 });
    auto fiber = shp::itemOf(get(document.get(), &ITraceStore::get_Fibers), 0);
    auto trace = shp::itemOf(get(fiber.get(), &IFiber::get_Traces), 0);
    put(trace.get(), &ITrace::put_Comment,
        Bstr(u"Measured from the patch panel of the north cabinet after the splice closure was re-entered; "
             u"the connector was cleaned twice before the second run."));
    put(trace.get(), &ITrace::put_Date, 45000.5);
    const int measured = Compose([&](shp::CSheetPress& composer) {
        composer.PrintJobInfo(trace.get());
        composer.PrintCableInfo(fiber.get(), HKEY_CURRENT_USER, CString(), CString());
        composer.PrintComments(trace.get());
    });
    ASSERT_EQ(measured, int(Pages().size()));
    ASSERT_EQ(Pages().size(), 1u);
    const auto pages = Pages();
    const auto& page = pages[0];
    // Frame titles are written word by word.
    for (const char* text : { "F1.trc - DUVE report", "Job ", "Cable ", "Comments ", "JOB-7", "Fibre Works", "F1.trc",
             "Page 1 / 1", "Signature  :  _________________________" })
        EXPECT_TRUE(Shows(page, text)) << text;
    ExpectGolden("information-sections");
}

// The footer dates every page with the day it is printed, in the user's form, whether signed
// or not, and ends it at the edge the page count ends at.
TEST_F(ReportTest, TheFooterDatesThePageWithTheDayItIsPrinted)
{
    auto trace = MeasuredTrace(1550e-9);
    Compose([&](shp::CSheetPress& composer) { composer.PrintComments(traceOf(trace).get()); });
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    const std::regex line(R"re(text ([0-9.]+),([0-9.]+) "(Date : (.*)|Page 1 / 1)" font=([^/]+)/([0-9]+)/)re");
    std::optional<QDate> printed;
    std::vector<std::pair<double, double>> rightEnds;
    for (const auto& call : pages[0].m_calls) {
        std::smatch match;
        if (!std::regex_search(call, match, line))
            continue;
        QFont font(QString::fromStdString(match[5].str()));
        font.setPixelSize(std::stoi(match[6].str()));
        const double right = std::stod(match[1].str())
            + FontMetrics(font, true).horizontalAdvance(QString::fromStdString(match[3].str()));
        rightEnds.emplace_back(right, std::stod(match[2].str()));
        if (match[4].matched)
            printed = QLocale().toDate(QString::fromStdString(match[4].str()), QLocale::ShortFormat);
    }
    ASSERT_TRUE(printed) << "no date in the footer";
    // The user's short form may write the year in two digits.
    EXPECT_EQ(printed->month(), 3);
    EXPECT_EQ(printed->day(), 14);
    EXPECT_EQ(printed->year() % 100, 26);
    ASSERT_EQ(rightEnds.size(), 2u);
    EXPECT_NEAR(rightEnds[0].first, rightEnds[1].first, 1.0) << "right-aligned at the same edge";
    EXPECT_LT(rightEnds[0].second, rightEnds[1].second) << "the date's line above the page count's";
}

TEST_F(ReportTest, AnEventTableLongerThanAPageContinuesWithItsTitle)
{
    auto trace = traceWithEvents(90);
    const int measured = Compose([&](shp::CSheetPress& composer) {
        composer.PrintEventTable(traceOf(trace).get(), &m_eventTable, &m_acceptance, 0);
    });
    const auto pages = Pages();
    ASSERT_EQ(measured, int(pages.size()));
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(Shows(pages[0], "Events "));
    EXPECT_FALSE(Shows(pages[0], "Continued"));
    EXPECT_TRUE(Shows(pages[1], "Continued ")) << "the frame's title on the next page";
    ExpectGolden("event-table-split");
}

// The event table's vertical rules stand at the column widths the table is laid out with (ten-
// thousandths of the printable width from its left, 600: the margin and the indent), on every
// page it runs onto, but for the one between the change mark and the event type.
TEST_F(ReportTest, TheEventTablesRulesSeparateItsColumnsButJoinTheChangeMarkToTheType)
{
    auto trace = traceWithEvents(90);
    Compose([&](shp::CSheetPress& composer) {
        composer.PrintEventTable(traceOf(trace).get(), &m_eventTable, &m_acceptance, 0);
    });
    const auto pages = Pages();
    ASSERT_GE(pages.size(), 2u);
    const int widths[] = {780, 1000, 120, 3750, 800, 800, 800, 800};
    for (std::size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        const double pageWidth = pages[n].m_size.width();
        std::set<int> expected;
        int edge = 600;
        expected.insert(int(pageWidth * edge * 0.0001));
        for (std::size_t c = 0; c < std::size(widths); ++c) {
            edge += widths[c];
            if (c != 2)
                expected.insert(int(pageWidth * edge * 0.0001));
        }
        // The table's vertical rules are those that start at its top rule, which runs across it.
        const std::regex vertical(R"re(^polyline ([0-9]+),([0-9]+) ([0-9]+),([0-9]+) pen)re");
        std::optional<int> tableTop;
        std::set<int> drawn;
        for (const auto& call : pages[n].m_calls) {
            std::smatch m;
            if (!std::regex_search(call, m, vertical))
                continue;
            const int x0 = std::stoi(m[1].str()), y0 = std::stoi(m[2].str()), x1 = std::stoi(m[3].str()),
                      y1 = std::stoi(m[4].str());
            if (!tableTop && y0 == y1 && x0 == *expected.begin())
                tableTop = y0;
            if (tableTop && x0 == x1 && y0 == *tableTop && y1 > y0)
                drawn.insert(x0);
        }
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(ReportTest, SingleTraceGraphWithEventMarks)
{
    auto trace = MeasuredTrace(1550e-9);
    Compose([&](shp::CSheetPress& composer) {
        composer.PrintTrace(trace.get(), nullptr, nullptr, 0, 0, &m_acceptance, 0);
    });
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_TRUE(Shows(Pages()[0], "trace "));
    EXPECT_NE(Recording().find("polyline"), std::string::npos) << "the curve";
    ExpectGolden("graph-single");
}

// The distance labels of a graph's recording: the whole numbers on the line of its unit "m".
std::vector<int> distanceLabels(const std::string& recording)
{
    static const std::regex unit(R"re(text [0-9]+,([0-9.]+) "m" font=Liberation Serif)re");
    static const std::regex label(R"re(text [0-9]+,([0-9.]+) "(-?[0-9]+)" font=Liberation Serif)re");
    std::smatch found;
    if (!std::regex_search(recording, found, unit))
        return {};
    const std::string row = found[1].str();
    std::vector<int> labels;
    for (auto it = std::sregex_iterator(recording.begin(), recording.end(), label); it != std::sregex_iterator(); ++it)
        if ((*it)[1].str() == row)
            labels.push_back(std::stoi((*it)[2].str()));
    return labels;
}

// The level labels of a graph's recording, from the top down: its decimal texts.
std::vector<double> levelLabels(const std::string& recording)
{
    static const std::regex label(R"re(text [0-9]+,([0-9.]+) "(-?[0-9]+\.[0-9]+)" font=Liberation Serif)re");
    std::vector<std::pair<double, double>> rows;
    for (auto it = std::sregex_iterator(recording.begin(), recording.end(), label); it != std::sregex_iterator(); ++it)
        rows.emplace_back(std::stod((*it)[1].str()), std::stod((*it)[2].str()));
    std::sort(rows.begin(), rows.end());
    std::vector<double> labels;
    for (const auto& row : rows)
        labels.push_back(row.second);
    return labels;
}

// Zoom on the selected item: the splice's samples (500 to 512, about a metre each) fill the view,
// with the markers on them. Otherwise the markers stand at the stored cursors, and a graph whose
// cursors were never placed draws none. Zoomed or not, the level axis steps by round decibels.
TEST_F(ReportTest, TheGraphZoomsOnTheSelectedEventAndDrawsOnlyPlacedMarkers)
{
    struct Case {
        const char* m_what;
        int m_useSelected;
        double m_cursorA;
        double m_cursorB;
        bool m_zoomed;
        bool m_markers;
    };
    const Case cases[] = {
        { "zoom on the splice", 1, -1.0, -1.0, true, true },
        { "cursors placed", 0, 300.0, 900.0, false, true },
        { "cursors never placed", 0, -1.0, -1.0, false, false },
    };
    for (const auto& c : cases) {
        auto trace = MeasuredTrace(1550e-9);
        // Each pass of the job gets a view of its own, as the section deletes it.
        Compose([&](shp::CSheetPress& composer) {
            auto view = std::make_unique<shp::ReportGraphView>();
            view->m_cursorA = view->m_subCursorA = c.m_cursorA;
            view->m_cursorB = view->m_subCursorB = c.m_cursorB;
            view->m_selectedItem = 2;
            view->m_xWindowMin = 0.0;
            view->m_traceLengthKm = 2.0;
            composer.PrintTrace(trace.get(), std::move(view), nullptr, 1, 1, &m_acceptance, c.m_useSelected);
        });
        const std::string recording = Recording();
        const auto labels = distanceLabels(recording);
        ASSERT_FALSE(labels.empty()) << c.m_what;
        const auto [low, high] = std::minmax_element(labels.begin(), labels.end());
        if (c.m_zoomed) {
            EXPECT_GE(*low, 490) << c.m_what;
            EXPECT_LE(*high, 525) << c.m_what;
        } else {
            EXPECT_GE(*high, 1500) << c.m_what << ": the whole trace";
        }
        EXPECT_EQ(report_test::RoundStepFault(levelLabels(recording)), "") << c.m_what;
        EXPECT_EQ(recording.find("\"A\"") != std::string::npos, c.m_markers) << c.m_what;
        EXPECT_EQ(recording.find("\"B\"") != std::string::npos, c.m_markers) << c.m_what;
    }
}

// A box of the recording, in device pixels.
struct Box {
    double m_left, m_top, m_right, m_bottom;
};

// The box of a recorded text: its point is the baseline's start.
Box textBox(const std::string& family, int pixels, double x, double baseline, const std::string& text)
{
    QFont font(QString::fromStdString(family));
    font.setPixelSize(pixels);
    const FontMetrics metrics(font, true);
    return {x, baseline - metrics.ascent(), x + metrics.horizontalAdvance(QString::fromStdString(text)),
        baseline + metrics.descent()};
}

// The plot's frame when the call draws it: the graph's one closed rectangle.
std::optional<Box> plotFrameOf(const std::string& call)
{
    static const std::regex frame(
        R"re(^polyline ([0-9]+),([0-9]+) [0-9]+,([0-9]+) ([0-9]+),[0-9]+ [0-9]+,[0-9]+ [0-9]+,[0-9]+ pen)re");
    std::smatch m;
    if (!std::regex_search(call, m, frame))
        return std::nullopt;
    return Box {std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[4].str()), std::stod(m[3].str())};
}

// Every event mark's number of a graph's recording stands beside its mark, inside the graph's
// frame: neither over the level labels left of it nor so near its bottom edge that it reads as
// one of the distance labels under it.
void expectMarkNumbersBesideTheirMarks(const RecordedPage& page)
{
    static const std::regex vertical(R"re(^polyline ([0-9]+),([0-9]+) ([0-9]+),([0-9]+) pen)re");
    static const std::regex text(R"re(^text ([0-9.]+),([0-9.]+) "([^"]*)" font=([^/]+)/([0-9]+)/)re");
    std::optional<Box> plot;
    std::optional<double> labelsTop;
    bool marks = false;
    std::optional<std::array<int, 3>> mark; // x, top, bottom
    int numbers = 0;
    for (const auto& call : page.m_calls) {
        std::smatch m;
        if (!plot && (plot = plotFrameOf(call)))
            continue;
        // The marks are drawn last, clipped to the frame.
        if (call.starts_with("clip ") && plot)
            marks = call != page.m_calls.front() && labelsTop.has_value();
        if (std::regex_search(call, m, text) && plot) {
            const Box box = textBox(m[4].str(), std::stoi(m[5].str()), std::stod(m[1].str()), std::stod(m[2].str()),
                m[3].str());
            if (!marks) {
                // The distance labels: under the frame.
                if (box.m_top >= plot->m_bottom)
                    labelsTop = labelsTop ? std::min(*labelsTop, box.m_top) : box.m_top;
                continue;
            }
            if (!mark)
                continue;
            SCOPED_TRACE("mark " + m[3].str());
            ++numbers;
            const double height = box.m_bottom - box.m_top;
            EXPECT_GE(box.m_left, plot->m_left) << "not over the level labels";
            EXPECT_LE(box.m_right, plot->m_right);
            EXPECT_GE(box.m_top, plot->m_top);
            EXPECT_LE(box.m_bottom + height / 2, *labelsTop) << "half a line clear of the distance labels";
            EXPECT_TRUE(std::fabs(box.m_right - (*mark)[0]) <= 1.0 || box.m_left >= (*mark)[0])
                << "ending or starting at its mark";
            EXPECT_TRUE(box.m_top <= (*mark)[2] + height && box.m_bottom >= (*mark)[1] - height)
                << "beside the mark's ends";
            mark.reset();
        } else if (marks && std::regex_search(call, m, vertical) && m[1].str() == m[3].str()) {
            mark = std::array<int, 3> {std::stoi(m[1].str()), std::stoi(m[2].str()), std::stoi(m[4].str())};
        }
    }
    ASSERT_TRUE(plot && labelsTop) << "a graph with its distance labels";
    EXPECT_GE(numbers, 4) << "the marks' numbers";
}

TEST_F(ReportTest, EachMarksNumberStandsBesideItInsideTheGraph)
{
    auto single = MeasuredTrace(1550e-9);
    Compose([&](shp::CSheetPress& composer) {
        composer.PrintTrace(single.get(), nullptr, nullptr, 0, 0, &m_acceptance, 0);
    });
    ASSERT_EQ(Pages().size(), 1u);
    {
        SCOPED_TRACE("single trace");
        expectMarkNumbersBesideTheirMarks(Pages()[0]);
    }
    auto pair = buildBidirectionalTrace(1550e-9);
    Compose([&](shp::CSheetPress& composer) { composer.PrintBidirTrace(pair.get(), &m_acceptance, nullptr, 0, 0); });
    ASSERT_EQ(Pages().size(), 1u);
    SCOPED_TRACE("pair");
    expectMarkNumbersBesideTheirMarks(Pages()[0]);
}

// A graph's level scale read from its recording: the rows of the ticks left of the plot's frame,
// each with the label printed after it.
struct LevelAxis {
    Box m_plot {};
    double m_dbPerPixel = 0.0; // downwards
    double m_dbAtZero = 0.0;
    double LevelAt(double y) const { return m_dbAtZero + m_dbPerPixel * y; }
};

std::optional<LevelAxis> levelAxisOf(const RecordedPage& page)
{
    static const std::regex tick(R"re(^polyline ([0-9]+),([0-9]+) ([0-9]+),([0-9]+) pen=#000000)re");
    static const std::regex label(R"re(^text [0-9.]+,[0-9.]+ " *(-?[0-9]+\.[0-9]+)")re");
    std::optional<Box> plot;
    double row = std::nan(""); // the tick waiting for its label; NaN: none
    std::vector<std::pair<double, double>> rows; // y, dB
    for (const auto& call : page.m_calls) {
        std::smatch m;
        if (!plot) {
            plot = plotFrameOf(call);
        } else if (std::regex_search(call, m, tick) && m[2].str() == m[4].str()
            && std::stod(m[3].str()) == plot->m_left) {
            row = std::stod(m[2].str());
        } else if (!std::isnan(row) && std::regex_search(call, m, label)) {
            rows.emplace_back(row, std::stod(m[1].str()));
            row = std::nan("");
        }
    }
    if (!plot || rows.size() < 2)
        return std::nullopt;
    LevelAxis axis;
    axis.m_plot = *plot;
    axis.m_dbPerPixel = (rows.back().second - rows.front().second) / (rows.back().first - rows.front().first);
    axis.m_dbAtZero = rows.front().second - axis.m_dbPerPixel * rows.front().first;
    return axis;
}

// A 40 km trace, some seventy samples a column at full view, with a jumper of 20 m at 20 km: a
// splice, then a connector whose reflection rises 10 dB over the 15 samples after its foot. The
// jumper, the connector's foot and its peak fall in one column at full view.
constexpr LONG kJumperTraceSamples = 40000;
constexpr LONG kSpliceAt = 20000;
constexpr LONG kConnectorAt = 20020;
constexpr LONG kEndAt = 39000;
constexpr LONG kPeakSamples = 15;
constexpr LONG kJumperItem = 3;

ComPtr<ISinglePulseTrace> jumperTrace()
{
    auto trace = MeasuredTrace(1550e-9);
    std::vector<double> levels(std::size_t {kJumperTraceSamples});
    for (LONG i = 0; i < kJumperTraceSamples; ++i) {
        double level = 30.0 - 0.0002 * i - (i > kSpliceAt ? 0.1 : 0.0) - (i > kConnectorAt ? 0.5 : 0.0);
        if (i > kConnectorAt && i <= kConnectorAt + kPeakSamples)
            level += 10.0;
        if (i > kEndAt)
            level = i <= kEndAt + kPeakSamples ? level + 12.0 : 1.0;
        levels[std::size_t(i)] = level;
    }
    put(trace.get(), &ISinglePulseTrace::put_Samples, SafeArrayValue::fromSpan(std::span<const double>(levels)).get());
    const BuiltEvent events[] = {{Reflection, LaunchLevel | SpanStart, 0, 0.0, -50.0},
        {NegativeSplice, 0, kSpliceAt, 0.1, kNotSet}, {Reflection, 0, kConnectorAt, 0.5, -40.0},
        {EndOfAnalysis, EndOfFiber | SpanEnd, kEndAt, 0.0, -14.0}};
    putEvents(traceOf(trace).get(), events);
    return trace;
}

// Zoomed on the jumper, the level window holds every sample of it as the trace holds them, the
// connector's foot the last; the decimation of the full view, where the reflection lifts the
// jumper's column, does not move the window off them.
TEST_F(ReportTest, TheGraphZoomedOnASectionHoldsEachOfItsSamplesAndTheNextReflectionsFoot)
{
    auto trace = jumperTrace();
    auto section = shp::itemOf(get(traceOf(trace).get(), &ITrace::get_EventTable), kJumperItem).as<IFiberSection>();
    ASSERT_TRUE(section);
    const LONG first = get(section.get(), &IFiberSection::get_CursorA);
    const LONG last = get(section.get(), &IFiberSection::get_CursorB);
    ASSERT_EQ(last, kConnectorAt) << "the jumper ends at the connector's foot";
    const auto samples = get(trace.get(), &ISinglePulseTrace::get_Samples).toVector<double>().value();
    auto measurements = shp::MeasurementsOf(traceOf(trace).get());
    Compose([&](shp::CSheetPress& composer) {
        auto view = std::make_unique<shp::ReportGraphView>();
        view->m_selectedItem = kJumperItem;
        view->m_xWindowMin = 0.0;
        view->m_traceLengthKm = shp::DistanceOfIndex(measurements.get(), kJumperTraceSamples - 1) / 1000.0;
        composer.PrintTrace(trace.get(), std::move(view), nullptr, 1, 1, &m_acceptance, 1);
    });
    ASSERT_EQ(Pages().size(), 1u);
    const auto axis = levelAxisOf(Pages()[0]);
    ASSERT_TRUE(axis) << "a graph with its level labels";
    // Half a pixel either way: a level lands on the nearest row.
    const double halfRow = std::fabs(axis->m_dbPerPixel) / 2;
    const double top = axis->LevelAt(axis->m_plot.m_top) + halfRow;
    const double bottom = axis->LevelAt(axis->m_plot.m_bottom) - halfRow;
    EXPECT_LT(top - bottom, 1.0) << "zoomed on the jumper's tenth of a dB";
    const auto [lowest, highest] = std::minmax_element(samples.begin() + first, samples.begin() + last + 1);
    const double foot = samples[std::size_t(last)];
    const std::string window = "the window " + std::to_string(bottom) + " to " + std::to_string(top) + " dB";
    EXPECT_GE(*lowest, bottom) << "the jumper's lowest sample, " << window;
    EXPECT_LE(*highest, top) << "the jumper's highest sample, " << window;
    EXPECT_TRUE(foot >= bottom && foot <= top) << "the connector's foot at " << foot << " dB, " << window;
}

TEST_F(ReportTest, PairGraphDrawsBothDirections)
{
    auto pair = buildBidirectionalTrace(1550e-9);
    Compose([&](shp::CSheetPress& composer) { composer.PrintBidirTrace(pair.get(), &m_acceptance, nullptr, 0, 0); });
    ASSERT_EQ(Pages().size(), 1u);
    const std::string recording = Recording();
    EXPECT_NE(recording.find("#c0c0c0"), std::string::npos) << "the B->A curve in grey";
    ExpectGolden("graph-pair");
}

TEST_F(ReportTest, EveryPassCountsThePagesItPrints)
{
    struct Case {
        const char* m_what;
        int m_extraEvents;
        int m_graphs;
    };
    const Case cases[] = { { "one short page", 0, 1 }, { "graphs over three pages", 0, 5 }, { "table and graphs", 60, 2 } };
    for (const auto& c : cases) {
        auto trace = traceWithEvents(c.m_extraEvents);
        const int measured = Compose([&](shp::CSheetPress& composer) {
            composer.PrintJobInfo(traceOf(trace).get());
            for (int g = 0; g < c.m_graphs; ++g)
                composer.PrintTrace(trace.get(), nullptr, nullptr, 0, 0, &m_acceptance, 0);
            composer.PrintEventTable(traceOf(trace).get(), &m_eventTable, &m_acceptance, 0);
        });
        EXPECT_EQ(measured, int(Pages().size())) << c.m_what;
    }
}

TEST_F(ReportTest, TestSetupAndLinkMeasurementsWriteTheirValuesInTheUnitAsked)
{
    auto trace = MeasuredTrace(1550e-9);
    Compose([&](shp::CSheetPress& composer) {
        composer.PrintTestSetup(trace.get(), 0);
        composer.PrintLinkMeasurements(traceOf(trace).get(), 1, 1);
    }, "Miles");
    const std::string recording = Recording();
    for (const char* text : { "\"Test ", "1550 nm (SM-9", " mi\"", "\"measurements ", "\"Span loss\"" })
        EXPECT_NE(recording.find(text), std::string::npos) << text;
}

// A pair's tolerance is printed in whole metres; one a damaged file gives that no whole number
// holds is not available, rather than an int it does not fit.
TEST_F(ReportTest, APairsToleranceIsInWholeMetresOrNotAvailable)
{
    const struct {
        double m_tolerance;
        const char* m_text;
    } cases[] = {
        {2.6, "\"3 m\""},
        {std::numeric_limits<double>::infinity(), "\"- - -\""},
        {-1e300, "\"- - -\""},
    };
    for (const auto& c : cases) {
        auto pair = buildBidirectionalTrace(1550e-9);
        put(pair.get(), &IBidirectionalTrace::put_Tolerance, c.m_tolerance);
        Compose([&](shp::CSheetPress& composer) { composer.PrintBidirTestSetup(pair.get(), 0); });
        const std::string recording = Recording();
        EXPECT_NE(recording.find(c.m_text), std::string::npos) << c.m_tolerance;
        EXPECT_EQ(recording.find("2147483648"), std::string::npos) << c.m_tolerance;
    }
}

// The wavelength that chooses a trace's thresholds and titles it, in whole nanometres; one a
// damaged file gives that no whole number holds is none.
TEST_F(ReportTest, AWavelengthIsInWholeNanometresOrNone)
{
    const struct {
        double m_metres;
        int m_nanometres;
    } cases[] = {
        {1549.6e-9, 1550},
        {1e300, 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        auto trace = MeasuredTrace(1550e-9);
        put(trace.as<IAcquisitionSettings>().get(), &IAcquisitionSettings::put_Wavelength, c.m_metres);
        EXPECT_EQ(shp::CSheetPress::WavelengthNm(traceOf(trace).get()), c.m_nanometres) << c.m_metres;
    }
}

TEST_F(ReportTest, PassFailThresholdsShowOnlyTheEnabledChecksAndLevels)
{
    using A = CSerializableSetupAcceptance;
    auto trace = MeasuredTrace(1550e-9);
    struct Case {
        int m_fail;
        int m_warning;
        bool m_shown;
        bool m_failColumn;
    };
    const Case cases[] = { { 1, 1, true, true }, { 0, 1, true, false }, { 0, 0, false, false } };
    for (const auto& c : cases) {
        m_acceptance.Set(A::FailActive, c.m_fail);
        m_acceptance.Set(A::WarningActive, c.m_warning);
        Compose([&](shp::CSheetPress& composer) { composer.PrintPassFailThresholds(traceOf(trace).get(), &m_acceptance); });
        const std::string recording = Recording();
        EXPECT_EQ(recording.find("\"Pass/Fail ") != std::string::npos, c.m_shown) << c.m_fail << c.m_warning;
        EXPECT_EQ(recording.find("\"Fail\"") != std::string::npos, c.m_failColumn) << c.m_fail << c.m_warning;
    }
}

} // namespace
} // namespace shp_test

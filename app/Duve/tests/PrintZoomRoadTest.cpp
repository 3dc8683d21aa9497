// Duve's report zoomed on the event the user selected, read back from the PDF: a measurement
// started with a real click on Start, a fibre section tapped in the event table, the Measure page
// tapped, then Print and the configuration's "Print". The event the user selected is the one the
// working context keeps for the trace on screen; the page of that trace must show the whole
// section (its first and last samples, its highest and lowest level, as the analysis gives them)
// with markers A and B on its ends, and no page may print a graph's label or mark outside it.

#include "app/Duve/tests/PrintRoadFolders.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SheetPress/CPrintData.h"
#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/tests/ReportReadBack.h"

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using report_test::PdfWord;
using namespace shp;

// The selection: the event table's row under the tap, then the row below it (a section after
// an event), then the Measure page's tab.
const std::string kSelectSectionAndMeasure = "click:300,511 wait key:Down wait click:48,480 wait";

struct Rect {
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

bool dark(const QImage& page, int x, int y)
{
    return x >= 0 && y >= 0 && x < page.width() && y < page.height() && qGray(page.pixel(x, y)) < 96;
}

// A line goes on past a pixel or two that a tick or a grid line drawn across it left light: a
// dark pixel in the next three along it, one to either side.
bool onLine(const QImage& page, int x, int y, int alongX, int alongY)
{
    for (int along : {0, 1, 2})
        for (int side : {-1, 0, 1})
            if (dark(page, x + along * alongX + side * alongY, y + along * alongY + side * alongX))
                return true;
    return false;
}

// The plot's frame on a page of one pixel a point: the first dark column right of the level
// labels, followed down and right along its lines.
std::optional<Rect> plotOf(const QImage& page, const std::vector<PdfWord>& labels)
{
    if (labels.size() < 2)
        return std::nullopt;
    const int row = static_cast<int>((labels[0].m_y1 + labels[1].m_y0) / 2);
    int x = static_cast<int>(labels[0].m_x1) + 1;
    while (x < page.width() && !dark(page, x, row))
        ++x;
    Rect plot;
    plot.m_left = x;
    int y = row;
    while (onLine(page, x, y - 1, 0, -1))
        --y;
    plot.m_top = y;
    while (onLine(page, x, y + 1, 0, 1))
        ++y;
    plot.m_bottom = y;
    int right = x;
    while (onLine(page, right + 1, plot.m_top, 1, 0))
        ++right;
    plot.m_right = right;
    if (plot.m_right - plot.m_left < 100 || plot.m_bottom - plot.m_top < 100)
        return std::nullopt;
    return plot;
}

bool isNumber(const std::string& text)
{
    return std::regex_match(text, std::regex(R"(-?\d+(\.\d+)?)"));
}
bool isEventNumber(const std::string& text)
{
    return std::regex_match(text, std::regex(R"(\d+\*?)"));
}
double middleY(const PdfWord& w)
{
    return (w.m_y0 + w.m_y1) / 2;
}
double middleX(const PdfWord& w)
{
    return (w.m_x0 + w.m_x1) / 2;
}

// A straight line through the points, value to page coordinate.
struct Scale {
    double m_slope = 0.0;
    double m_offset = 0.0;
    double operator()(double value) const { return m_offset + m_slope * value; }
};

Scale fit(const std::vector<std::pair<double, double>>& points)
{
    const auto& [v0, p0] = points.front();
    const auto& [v1, p1] = points.back();
    Scale scale;
    scale.m_slope = (p1 - p0) / (v1 - v0);
    scale.m_offset = p0 - scale.m_slope * v0;
    return scale;
}

// One graph page read back: its plot, its level labels (top down) and the words drawn in it.
struct GraphPage {
    Rect m_plot;
    std::vector<PdfWord> m_levels;
    std::vector<PdfWord> m_words;
    double m_frameTop = 0.0;
    double m_footerTop = 0.0;
};

std::optional<GraphPage> graphPageOf(const std::vector<PdfWord>& words, int page, const QImage& image)
{
    GraphPage graph;
    const PdfWord* title = nullptr;
    for (const auto& w : words)
        if (w.m_page == page && w.m_text == "trace" && !title)
            title = &w;
    if (!title)
        return std::nullopt;
    graph.m_frameTop = title->m_y1;
    graph.m_footerTop = image.height();
    for (const auto& w : words) {
        if (w.m_page != page)
            continue;
        if (w.m_text == "Signature")
            graph.m_footerTop = std::min(graph.m_footerTop, w.m_y0);
        graph.m_words.push_back(w);
    }
    // The level labels: numbers right-aligned left of the plot, under the "dB" unit.
    for (const auto& w : graph.m_words)
        if (w.m_text == "dB" && w.m_y0 > graph.m_frameTop && graph.m_levels.empty())
            for (const auto& label : graph.m_words)
                if (isNumber(label.m_text) && std::fabs(label.m_x1 - w.m_x1) < 1.0 && label.m_y0 > w.m_y0)
                    graph.m_levels.push_back(label);
    std::sort(graph.m_levels.begin(), graph.m_levels.end(),
        [](const PdfWord& a, const PdfWord& b) { return a.m_y0 < b.m_y0; });
    const auto plot = plotOf(image, graph.m_levels);
    if (!plot)
        return std::nullopt;
    graph.m_plot = *plot;
    return graph;
}

// What is drawn outside the plot that belongs in it: level labels off its height, event numbers
// anywhere under its distance labels (they would stand in the next section).
std::string outsideThePlot(const GraphPage& graph)
{
    std::string faults;
    const Rect& plot = graph.m_plot;
    for (const auto& label : graph.m_levels)
        if (middleY(label) < plot.m_top - 2 || middleY(label) > plot.m_bottom + 2)
            faults += "level label " + label.m_text + " off the plot's height; ";
    const double distanceRow = plot.m_bottom + 20;
    for (const auto& w : graph.m_words)
        if (isEventNumber(w.m_text) && w.m_y0 > distanceRow && w.m_y1 < graph.m_footerTop)
            faults += "number " + w.m_text + " under the graph; ";
    return faults;
}

double wavelengthNm(ITrace* trace)
{
    return get(ComPtr<ITrace>(trace).as<IAcquisitionSettings>().get(), &IAcquisitionSettings::get_Wavelength) * 1e9;
}

TEST(PrintZoomRoad, TheTraceOnScreenPrintsTheWholeSelectedSectionWithItsMarkersAndNothingOffItsGraph)
{
    const auto folders = print_road::PrepareFolders("duve-print-zoom");
    shp::CPrintData options((folders.m_configuration.string() + "/").c_str(), "");
    options.Setup().m_strPrinterName = "Print to PDF";
    options.SetPrintRange(0);
    options.SetZoom(1);
    options.SetMarkers(1);
    options.SetUseZoomAndMarkersOfSelectedEvent(1);
    options.SetAddWaveLengthToTitle(1);
    for (int section : {3, 4})
        options.AddPrintContentItem({section, 1});
    options.SaveData();

    QProcess duve;
    duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
        {"NOSHELL", "/URL:0.0.0.1", "--input",
            QString::fromStdString(road_taps::kMeasureAndShowEvents + " " + kSelectSectionAndMeasure + " "
                + road_taps::click(road_taps::kPrint) + " wait control:2858 wait"),
            "--screenshot", QString::fromStdString((folders.m_folder / "duve.png").string()), "--exit"});
    // Only a hang ends this wait: on a loaded machine a measurement and its report take minutes.
    ASSERT_TRUE(duve.waitForFinished(600000));
    ASSERT_EQ(duve.exitCode(), 0) << duve.readAllStandardError().toStdString();

    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::directory_iterator(folders.m_reports))
        pdfs.push_back(entry.path());
    ASSERT_EQ(pdfs.size(), 1u);
    const auto words = report_test::ReadWords(pdfs.front());
    if (words.empty())
        GTEST_SKIP() << "poppler's tools are not installed";
    const auto pages = report_test::ReadPages(pdfs.front(), folders.m_folder);

    // The trace on screen: the one whose state the working context kept with the selection.
    std::optional<fs::path> context;
    for (const auto& entry : fs::directory_iterator(folders.m_configuration))
        if (entry.path().string().ends_with("Contextual.cfg_F_0"))
            context = entry.path();
    ASSERT_TRUE(context) << "the working context of the run";
    auto converter = transcoder::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    call(converter.get(), &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(context->string()), document.put());
    auto traces = get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces);
    ComPtr<ITrace> shown;
    LONG selected = -1;
    for (LONG t = 0; t < countOf(traces) && !shown; ++t) {
        auto trace = itemOf(traces, t);
        auto graphic = get(trace.get(), &ITrace::get_SoftwareContext).as<IGraphicContext2>();
        ASSERT_TRUE(graphic);
        if (get(graphic.get(), &IGraphicContext2::get_EventTableSelectedItemIndex) > 0) {
            shown = trace;
            selected = get(graphic.get(), &IGraphicContext2::get_EventTableSelectedItemIndex);
        }
    }
    ASSERT_TRUE(shown) << "a trace with the event the user selected";
    auto section = itemOf(get(shown.get(), &ITrace::get_EventTable), selected).as<IFiberSection>();
    ASSERT_TRUE(section) << "the tapped row is a fibre section (item " << selected << ")";
    const LONG first = get(section.get(), &IFiberSection::get_CursorA);
    const LONG last = get(section.get(), &IFiberSection::get_CursorB);
    auto measurements = MeasurementsOf(shown.get());
    const double start = DistanceOfIndex(measurements.get(), first);
    const double end = DistanceOfIndex(measurements.get(), last);
    const auto samples
        = get(shown.as<ISinglePulseTrace>().get(), &ISinglePulseTrace::get_Samples).toVector<double>().value();
    const auto [low, high] = std::minmax_element(samples.begin() + first, samples.begin() + last + 1);
    char wavelength[16];
    std::snprintf(wavelength, sizeof wavelength, "%.0f", wavelengthNm(shown.get()));

    bool shownPage = false;
    for (int p = 0; p < int(pages.size()); ++p) {
        const auto graph = graphPageOf(words, p, pages[std::size_t(p)]);
        if (!graph)
            continue;
        EXPECT_EQ(outsideThePlot(*graph), "") << "page " << p + 1;
        const bool isShown = std::any_of(words.begin(), words.end(),
            [&](const PdfWord& w) { return w.m_page == p && w.m_text == wavelength && w.m_y1 < graph->m_frameTop; });
        if (!isShown)
            continue;
        shownPage = true;
        const Rect& plot = graph->m_plot;
        // The distance labels (kilometres: the section is kilometres long) and the level labels
        // map the section's ends and levels onto the page.
        std::vector<std::pair<double, double>> columns;
        for (const auto& w : graph->m_words)
            if (isNumber(w.m_text) && w.m_y0 > plot.m_bottom && w.m_y0 < plot.m_bottom + 20 && w.m_x0 > plot.m_left)
                columns.emplace_back(std::stod(w.m_text) * 1000.0, middleX(w));
        std::vector<std::pair<double, double>> rows;
        for (const auto& w : graph->m_levels)
            rows.emplace_back(std::stod(w.m_text), middleY(w));
        ASSERT_GE(columns.size(), 2u);
        ASSERT_GE(rows.size(), 2u);
        const Scale x = fit(columns);
        const Scale y = fit(rows);
        EXPECT_GE(x(start), plot.m_left - 1) << "the section's first sample in view";
        EXPECT_LE(x(end), plot.m_right + 1) << "the section's last sample in view";
        EXPECT_GE(y(*high), plot.m_top - 1) << "the section's highest level in view: " << *high << " dB";
        EXPECT_LE(y(*low), plot.m_bottom + 1) << "the section's lowest level in view: " << *low << " dB";
        // The markers the user looked at: A and B on the section's ends, in the graph and in the
        // marker table.
        for (const auto& [letter, at] : {std::pair {"A", start}, std::pair {"B", end}}) {
            const auto mark = std::find_if(graph->m_words.begin(), graph->m_words.end(), [&](const PdfWord& w) {
                return w.m_text == letter && w.m_y1 < plot.m_bottom + 2 && w.m_y0 > plot.m_top;
            });
            ASSERT_NE(mark, graph->m_words.end()) << "marker " << letter << " drawn";
            EXPECT_NEAR(middleX(*mark), x(at), 3.0) << "marker " << letter;
        }
        std::vector<std::string> texts;
        for (const auto& w : graph->m_words)
            texts.push_back(w.m_text);
        char a[32];
        char b[32];
        std::snprintf(a, sizeof a, "%.4f", start / 1000.0);
        std::snprintf(b, sizeof b, "%.4f", end / 1000.0);
        EXPECT_NE(std::find(texts.begin(), texts.end(), a), texts.end()) << "marker A in the table: " << a;
        EXPECT_NE(std::find(texts.begin(), texts.end(), b), texts.end()) << "marker B in the table: " << b;
    }
    EXPECT_TRUE(shownPage) << "the page of the " << wavelength << " nm trace";
    fs::remove_all(folders.m_folder);
}

} // namespace

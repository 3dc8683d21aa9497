// Another maker's SOR file whose key events count from its user offset (the end of a launch
// cable), printed by both print tools and read back from the PDF: each event mark stands on the
// feature it names, the table's locations and the span's length count from the samples' origin,
// the span's ORL is the one the file holds, and the level axis is graduated in round decibels.
// The features are where the file's maker put them (a file written here with a launch cable's
// connector and the fibre's end at known samples) or where the analysis of the same trace finds
// them (a reference sample file). The same holds wherever the samples begin and whatever the
// cable's helix, for a reflection one sample wide among 40,000, and for the launch of a trace our
// own module measured.

#include "app/SheetPress/tests/ReportReadBack.h"
#include "tools/trace-convert/tests/ToolInputs.h"

#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "tools/trace-print/tests/PrintToolFixture.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/physics/Units.h"
#include "platform/testing/CommandRun.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

using namespace transcoder;
using namespace transcoder_test;
using namespace tool_test;
using report_test::PdfWord;

namespace {

struct Tool {
    const char* m_name;
    // Where a mark's number stands: ending at the mark (true) or centred on it.
    bool m_numberEndsAtMark;
    // The legacy library's table and distance axis count from the span's start.
    bool m_fromSpanStart;
};

const Tool kTools[] = {{"trace-print", true, false}, {"legacy-print", false, true}};

// The table's event rows: number and location in metres.
std::map<int, double> readLocations(const std::filesystem::path& pdf)
{
    const auto run = duve::testing::runCommand("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    std::map<int, double> rows;
    std::istringstream lines(run.output);
    const std::regex row("^\\s*([0-9]+)\\s+([0-9]+\\.[0-9]+)\\s+[A-Z].*");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, row))
            rows.emplace(std::stoi(match[1]), std::stod(match[2]) * 1000.0);
    }
    return rows;
}

// Whole, half, fifth decades of a dB, equally spaced; the graph holds its levels from the bottom up.
void expectRoundSteps(const std::vector<double>& levels, const char* tool)
{
    ASSERT_GE(levels.size(), 3u) << tool << ": the level axis's labels";
    EXPECT_EQ(report_test::RoundStepFault({levels.rbegin(), levels.rend()}), "") << tool;
}

// The span's ORL as the link table prints it, negative for "less than"; nothing when it is not.
std::optional<double> printedOrl(const std::string& text)
{
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("(Span|Total) ORL\\s*:\\s*(<?)([0-9]+\\.[0-9]+) dB")))
        return std::nullopt;
    return (match[2] == "<" ? -1.0 : 1.0) * std::stod(match[3]);
}

// The helix factor put on every trace of a document, with the distances it gives each event and
// section from their samples, as a document measured on that cable holds them.
void putHelix(ITraceStore* document, double percent)
{
    auto trace = itemOf(get(itemOf(get(document, &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces), 0);
    auto section = itemOf(get(trace.get(), &ITrace::get_PhysicalFiberCharacteristics), 0);
    put(section.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, percent);
    const double ior = get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior);
    const double period = get(trace.as<ISinglePulseTrace>().get(), &ISinglePulseTrace::get_SamplingPeriod);
    const LONG offset = get(trace.as<IAcquisitionSettings>().get(), &IAcquisitionSettings::get_Offset);
    const auto distance = [&](LONG index) { return (index + offset) * period * physics::metresPerSecond(ior, percent); };
    auto table = get(trace.get(), &ITrace::get_EventTable);
    for (LONG i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        if (auto event = item.as<IPhysicalEvent>()) {
            put(item.get(), &IEvent::put_Position, distance(get(event.get(), &IPhysicalEvent::get_CursorA)));
        } else if (auto fibre = item.as<IFiberSection>()) {
            const LONG a = get(fibre.get(), &IFiberSection::get_CursorA);
            put(item.get(), &IEvent::put_Position, distance(a));
            put(item.get(), &IEvent::put_Length, distance(get(fibre.get(), &IFiberSection::get_CursorB)) - distance(a));
        }
    }
}

// The instrument too: our own module measures traces for some of them.
class UserOffsetMarks : public PrintToolTest {
protected:
    struct Printed {
        report_test::PrintedGraph m_graph;
        std::map<int, double> m_locations;
        std::string m_text;
        QImage m_page;
    };

    std::optional<Printed> Print(const Tool& tool, const std::filesystem::path& file, const std::string& style = "normal")
    {
        const auto pdf = scratch(std::string(tool.m_name) + "-" + style + "-" + file.stem().string() + ".pdf");
        const auto run = runTool(tool.m_name, {file.string(), "--style", style, "--out", pdf.string()});
        EXPECT_EQ(run.exitCode, 0) << tool.m_name << ": " << run.output;
        const auto words = report_test::ReadWords(pdf);
        if (words.empty())
            return std::nullopt;
        const auto pages = report_test::ReadPages(pdf, m_scratch);
        if (pages.empty())
            return std::nullopt;
        return Printed{report_test::ReadGraph(words, tool.m_numberEndsAtMark), readLocations(pdf),
            duve::testing::runCommand("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").output, pages.front()};
    }
};

// A trace with a launch cable of 800 samples before the fibre: its far connector's reflection
// is the span's start, the fibre's end reflection at sample 2500; the file's key events count
// from the connector.
TEST_F(UserOffsetMarks, EachMarkStandsOnTheFeatureItNames)
{
    SyntheticTrace trace;
    constexpr int kConnector = 800;
    auto levels = syntheticRawSamples(trace);
    for (int i = kConnector; i < kConnector + trace.pulse; ++i)
        levels[std::size_t(i)] = static_cast<std::uint16_t>(56000);
    ForeignFileValues values;
    values.userOffsetSamples = kConnector;
    const auto file = scratch("launch-cable.sor");
    duve::testing::writeWholeFile(file, foreignSorFile(levels, trace.end, values));
    const double spacing = values.dataSpacing * 2e-14 * physics::metresPerSecond(values.groupIndex * 1e-5, 0.0);
    const double features[] = {kConnector * spacing, trace.end * spacing};
    // The events the converter places: each on its feature's sample, within one.
    auto document = loadForeignFile(file);
    ASSERT_TRUE(document);
    auto events
        = get(itemOf(get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces), 0).get(),
            &ITrace::get_EventTable);
    std::vector<LONG> cursors;
    for (LONG i = 0; i < countOf(events); ++i)
        if (auto event = itemOf(events, i).as<IPhysicalEvent>())
            cursors.push_back(get(event.get(), &IPhysicalEvent::get_CursorA));
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_NEAR(cursors[0], kConnector, 1) << "the span's start";
    EXPECT_NEAR(cursors[1], trace.end, 1) << "the fibre's end";
    for (const auto& tool : kTools) {
        SCOPED_TRACE(tool.m_name);
        const auto printed = Print(tool, file);
        if (!printed)
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto& graph = printed->m_graph;
        ASSERT_EQ(graph.m_marks.size(), 2u) << printed->m_text;
        // The drawing shows a distance to within a point or two; the marks were a launch cable off.
        const double tolerance = std::max(spacing, 2.0 * graph.m_metresPerPoint);
        const double origin = tool.m_fromSpanStart ? features[0] : 0.0;
        EXPECT_NEAR(graph.m_marks.begin()->second, features[0] - origin, tolerance)
            << "the span's start on the connector";
        EXPECT_NEAR(graph.m_marks.rbegin()->second, features[1] - origin, tolerance)
            << "the fibre's end on its reflection";
        for (const auto& [number, column] : graph.m_columns)
            EXPECT_TRUE(report_test::StandsOnAnEvent(printed->m_page, graph, column, 4.0))
                << "mark " << number << " on the curve's reflection";
        const auto& rows = printed->m_locations;
        ASSERT_EQ(rows.size(), 2u) << printed->m_text;
        EXPECT_NEAR(rows.begin()->second, features[0] - origin, spacing + 1.0) << "the table's span start";
        EXPECT_NEAR(rows.rbegin()->second, features[1] - origin, spacing + 1.0) << "the table's fibre end";
        EXPECT_NEAR(printedOrl(printed->m_text).value_or(NAN), values.opticalReturnLoss * 0.001, 0.006)
            << "the span's ORL the file holds";
        expectRoundSteps(graph.m_levels, tool.m_name);
    }
}

// A file whose first key event lies past its user offset gets a launch event at the front panel
// from the converter: that one stays there, the file's own events move.
TEST_F(UserOffsetMarks, ALaunchAddedAtTheFrontPanelStaysThere)
{
    SyntheticTrace trace;
    ForeignFileValues values;
    values.userOffsetSamples = 800;
    values.firstEvent = 40;
    const auto file = scratch("first-event-past-the-offset.sor");
    duve::testing::writeWholeFile(file, foreignSorFile(trace, values));
    const double spacing = values.dataSpacing * 2e-14 * physics::metresPerSecond(values.groupIndex * 1e-5, 0.0);
    const std::map<int, double> expected {{1, 0.0}, {2, (800 + 40) * spacing}, {3, trace.end * spacing}};
    for (const auto& tool : kTools) {
        SCOPED_TRACE(tool.m_name);
        const auto printed = Print(tool, file);
        if (!printed)
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto& rows = printed->m_locations;
        ASSERT_EQ(rows.size(), expected.size()) << printed->m_text;
        for (const auto& [number, location] : expected)
            EXPECT_NEAR(rows.at(number), location, spacing + 1.0) << "event " << number;
    }
}

// A reference file from a hand-held instrument, with a launch cable of 153 m: the fibre's end
// mark stands on the end's reflection, and every mark and location on an event the analysis of
// the same trace finds.
TEST_F(UserOffsetMarks, AReferenceFilesMarksStandOnTheAnalysedEvents)
{
    const auto file = duve::testing::samplesDir() / "sor" / "M200_Sample_005_S13.sor";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "the reference samples are not here: " << file;
    auto document = loadForeignFile(file);
    ASSERT_TRUE(document);
    auto traceObject = itemOf(get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces),
        0);
    auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
    put(analysis.get(), &IEventAnalysis::put_Trace, traceObject.get());
    ASSERT_EQ(analysis->Analyse(), S_OK);
    std::vector<double> analysed;
    auto table = get(traceObject.get(), &ITrace::get_EventTable);
    for (LONG i = 0; i < countOf(table); ++i)
        if (auto event = itemOf(table, i).as<IPhysicalEvent>())
            analysed.push_back(get(event.as<IEvent>().get(), &IEvent::get_Position));
    const auto nearest = [&](double distance) {
        return *std::min_element(analysed.begin(), analysed.end(),
            [&](double a, double b) { return std::fabs(a - distance) < std::fabs(b - distance); });
    };
    const auto dump = duve::testing::readWholeText(file.parent_path() / "M200_Sample_005_S13-dump.json");
    std::smatch offsetField, indexField;
    ASSERT_TRUE(std::regex_search(dump, offsetField, std::regex("\"user offset\": \"([0-9]+)\"")));
    ASSERT_TRUE(std::regex_search(dump, indexField, std::regex("\"index\": \"([0-9.]+)\"")));
    // A one-way time in 100 ps.
    const double userOffset = std::stod(offsetField[1]) * 1e-10 * physics::kSpeedOfLight / std::stod(indexField[1]);
    std::smatch lossStart, lossEnd;
    ASSERT_TRUE(std::regex_search(dump, lossStart, std::regex("\"loss start\": ([0-9.]+)")));
    ASSERT_TRUE(std::regex_search(dump, lossEnd, std::regex("\"loss end\": ([0-9.]+)")));
    const double spanLength = (std::stod(lossEnd[1]) - std::stod(lossStart[1])) * 1000.0;
    std::smatch orlField;
    ASSERT_TRUE(std::regex_search(dump, orlField, std::regex("\"ORL\": ([0-9.]+)")));
    // The analysis and the file's maker place an event a pulse apart at most (100 ns: 10 m).
    constexpr double kMakers = 10.0;
    for (const auto& tool : kTools) {
        SCOPED_TRACE(tool.m_name);
        const auto printed = Print(tool, file);
        if (!printed)
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto& graph = printed->m_graph;
        ASSERT_GE(graph.m_marks.size(), 3u) << printed->m_text;
        const auto last = std::max_element(graph.m_columns.begin(), graph.m_columns.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_TRUE(report_test::StandsOnAnEvent(printed->m_page, graph, last->second, 6.0)) << "the end's mark";
        // The legacy library's axis and table count from the span's start, the user offset that
        // the independent reader gives; the analysis counts from the front panel.
        const double origin = tool.m_fromSpanStart ? userOffset : 0.0;
        const double tolerance = kMakers + 2.0 * graph.m_metresPerPoint;
        for (const auto& [number, distance] : graph.m_marks)
            EXPECT_NEAR(distance + origin, nearest(distance + origin), tolerance) << "mark " << number;
        for (const auto& [number, location] : printed->m_locations)
            EXPECT_NEAR(location + origin, nearest(location + origin), kMakers + 1.0) << "the table's event " << number;
        std::smatch length;
        ASSERT_TRUE(
            std::regex_search(printed->m_text, length, std::regex("(Span|Link) [Ll]ength\\s*:\\s*([0-9.]+) km")));
        EXPECT_NEAR(std::stod(length[2]) * 1000.0, spanLength, 1.0) << "the span the file's loss markers give";
        EXPECT_NEAR(printedOrl(printed->m_text).value_or(NAN), std::stod(orlField[1]), 0.006)
            << "the ORL the file holds";
        expectRoundSteps(graph.m_levels, tool.m_name);
    }
}

// Where a trace's samples begin (before the front panel or past it) and how much fibre its cable
// holds (a helix factor) decide where each sample lies, as the file manager hands them to the
// legacy library: each mark stands on the feature it names, at the feature's distance, and the
// table gives the same. The file keeps its connector's and its end's reflections at known
// samples; the helix's file is that trace taken into a document of the converter with the
// distances its helix gives, saved as a trace file.
TEST_F(UserOffsetMarks, EachMarkStandsOnItsFeatureWhereverTheSamplesBeginAndWhateverTheHelix)
{
    struct Case {
        const char* m_what;
        int m_offsetSamples;
        double m_helixPercent;
    };
    const Case cases[] = {
        {"samples from 300 before the front panel", -300, 0.0},
        {"samples from 200 past the front panel", 200, 0.0},
        {"a helix factor of 2 %", 0, 2.0},
        {"both", -300, 2.0},
    };
    constexpr int kConnector = 800;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_what);
        SyntheticTrace trace;
        auto levels = syntheticRawSamples(trace);
        for (int i = kConnector; i < kConnector + trace.pulse; ++i)
            levels[std::size_t(i)] = static_cast<std::uint16_t>(56000);
        ForeignFileValues values;
        values.offsetSamples = c.m_offsetSamples;
        // The key events count from the connector, the end of a launch cable.
        values.userOffsetSamples = kConnector + c.m_offsetSamples;
        const auto sor = scratch("offset.sor");
        duve::testing::writeWholeFile(sor, foreignSorFile(levels, trace.end, values));
        const double period = values.dataSpacing * 2e-14;
        const double spacing = period * physics::metresPerSecond(values.groupIndex * 1e-5, c.m_helixPercent);
        const double features[] = {(kConnector + c.m_offsetSamples) * spacing, (trace.end + c.m_offsetSamples) * spacing};
        auto file = sor;
        if (c.m_helixPercent != 0.0) {
            file = scratch("helix.trc");
            auto document = loadForeignFile(sor);
            ASSERT_TRUE(document);
            putHelix(document.get(), c.m_helixPercent);
            ASSERT_TRUE(SUCCEEDED(m_converter->SaveToFile(document.get(), nameOf(file), TraceStoreFormat, TRUE)));
        }
        const Tool& legacy = kTools[1];
        const auto printed = Print(legacy, file);
        if (!printed)
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto& graph = printed->m_graph;
        ASSERT_EQ(graph.m_marks.size(), 2u) << printed->m_text;
        // The legacy library's axis and table count from the span's start, the connector.
        const double tolerance = std::max(spacing, 2.0 * graph.m_metresPerPoint);
        EXPECT_NEAR(graph.m_marks.begin()->second, 0.0, tolerance) << "the connector's mark";
        EXPECT_NEAR(graph.m_marks.rbegin()->second, features[1] - features[0], tolerance) << "the end's mark";
        for (const auto& [number, column] : graph.m_columns)
            EXPECT_TRUE(report_test::StandsOnAnEvent(printed->m_page, graph, column, 4.0))
                << "mark " << number << " on the curve's reflection";
        const auto& rows = printed->m_locations;
        ASSERT_EQ(rows.size(), 2u) << printed->m_text;
        EXPECT_NEAR(rows.begin()->second, 0.0, spacing + 1.0) << "the table's connector";
        EXPECT_NEAR(rows.rbegin()->second, features[1] - features[0], spacing + 1.0) << "the table's end";
    }
}

// A reflection one sample wide among the 40,000 of a 10 ns trace, listed in the file's event
// table, shows in the printed full view under its mark, in both tools and both page sizes: a
// column of the graph keeps its samples' highest, however many it averages.
TEST_F(UserOffsetMarks, AReflectionOneSampleWideShowsInTheFullViewUnderItsMark)
{
    SyntheticTrace trace;
    trace.samples = 40000;
    trace.pulse = 4;
    trace.slope = 0.0002;
    trace.end = 38000;
    constexpr int kConnector = 20000;
    // Over the fibre: a -42 dB connector seen with a 10 ns pulse.
    constexpr double kPeakDb = 15.0;
    auto levels = syntheticRawSamples(trace);
    levels[std::size_t(kConnector)] = static_cast<std::uint16_t>(levels[std::size_t(kConnector)] + kPeakDb * 1000.0);
    ForeignFileValues values;
    values.dataSpacing = 125000;
    values.pulseNs = 10;
    values.reflections = {{kConnector, -42000}};
    const auto file = scratch("one-sample-peak.sor");
    duve::testing::writeWholeFile(file, foreignSorFile(levels, trace.end, values));
    for (const auto& tool : kTools) {
        for (const char* style : {"normal", "compressed"}) {
            SCOPED_TRACE(std::string(tool.m_name) + " " + style);
            const auto printed = Print(tool, file, style);
            if (!printed)
                GTEST_SKIP() << "poppler's tools are not installed";
            const auto& graph = printed->m_graph;
            ASSERT_EQ(graph.m_columns.size(), 3u) << printed->m_text;
            EXPECT_TRUE(report_test::StandsOnAnEvent(printed->m_page, graph, graph.m_columns.at(2), kPeakDb - 3.0))
                << "the connector's reflection under its mark";
        }
    }
}

// Our own module's trace: the launch's mark stands where the curve starts, as far from it as a
// splice's mark from the fibre under it (a mark's number keeps one place beside its mark).
TEST_F(UserOffsetMarks, TheLaunchsMarkStandsWhereOurOwnTraceStarts)
{
    const auto file = scratch("own.sor");
    const auto run = runTool("trace-acquire",
        {"--wavelength", "1550", "--range", "40000", "--pulse", "500", "--time", "5", "--out", file.string()});
    ASSERT_EQ(run.exitCode, 0) << "the simulated module did not measure";
    const auto median = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    // The curve's level over a few columns right of one: a mark's own ink stands at it.
    const auto curveLevel = [&](const Printed& printed, int from, int to) {
        std::vector<double> levels;
        for (int x = from; x <= to; ++x)
            if (const auto level = report_test::CurveLevel(printed.m_page, printed.m_graph, x))
                levels.push_back(*level);
        return levels.empty() ? NAN : median(levels);
    };
    for (const auto& tool : kTools) {
        SCOPED_TRACE(tool.m_name);
        const auto printed = Print(tool, file);
        if (!printed)
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto& graph = printed->m_graph;
        ASSERT_TRUE(graph.m_numberTops.contains(1) && graph.m_numberTops.contains(2)) << printed->m_text;
        // Distances begin at the launch; the span start's arrows reach some ten points right of it.
        const int launch = static_cast<int>(std::lround(graph.m_columns.at(2) - graph.m_marks.at(2) / graph.m_metresPerPoint));
        const double start = curveLevel(*printed, launch + 14, launch + 22);
        const double fibre = curveLevel(*printed, graph.m_columns.at(2) + 3, graph.m_columns.at(2) + 6);
        const double launchNumber = report_test::LevelOfRow(graph, graph.m_numberTops.at(1)) - start;
        const double spliceNumber = report_test::LevelOfRow(graph, graph.m_numberTops.at(2)) - fibre;
        EXPECT_NEAR(launchNumber, spliceNumber, 1.5) << "the launch's number from the curve's start, against the splice's from the fibre (dB)";
    }
}

} // namespace

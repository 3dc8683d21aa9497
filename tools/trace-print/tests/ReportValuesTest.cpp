// The values of the printed event tables against the truth: a short link measured on the
// simulated module from both ends, analysed, printed through trace-print with thresholds that put
// some values at a warning and some at a failure, and read back from the PDF. Every cell is
// compared with what the analysis of the same trace (or pair) gives, every mark with the
// thresholds, and the sections' attenuation with the link's own. The same traces printed by both
// print tools in every style: each graph's level axis is graduated in round decibels.

#include "app/SheetPress/tests/ReportTruth.h"
#include "app/SheetPress/tests/ReportLink.h"
#include "tools/trace-convert/tests/ToolInputs.h"

#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "platform/simulation/LinkFile.h"
#include "platform/simulation/LinkVariants.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"

#include <QTemporaryDir>

#include <cmath>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace transcoder;
using namespace transcoder_test;
using namespace tool_test;
using report_test::kReportLink;
using report_test::Mark;

namespace {

// The sections between the events; the last one, which ends at the fibre end, is the analysis's.
constexpr double kLinkAttenuations[] = { 0.2, 0.26 };

class ReportValues : public ConverterTest {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "InstrumentOrca", "ModuleOrca", "ModuleBusServer" }); }

    void SetUp() override
    {
        ConverterTest::SetUp();
        m_runtime = std::filesystem::temp_directory_path() / ("rv-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_runtime);
        ::chmod(m_runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        m_setups = report_test::ThresholdSetups();
        std::filesystem::create_directories(m_scratch / "setup");
        m_setups.Save(m_scratch / "setup");
    }

    void TearDown() override
    {
        std::filesystem::remove_all(m_runtime);
        ConverterTest::TearDown();
    }

    // The link measured at 1550 nm, analysed and saved by trace-acquire.
    ComPtr<ITraceStore> Measure(const simulation::Link& link, const std::string& name)
    {
        const auto linkFile = m_scratch / (name + ".link");
        simulation::saveLinkFile(linkFile, link);
        const auto file = m_scratch / (name + ".trc");
        const auto run = runTool("trace-acquire", { "--link", linkFile.string(), "--wavelength", "1550", "--range", "10000",
            "--pulse", "100", "--time", "2", "--out", file.string() });
        if (run.exitCode != 0)
            return {};
        ComPtr<ITraceStore> document;
        call(m_converter.get(), &ITraceTranscoder::LoadFromFile, nameOf(file), document.put());
        return document;
    }

    // Both directions measured and analysed as one pair, saved as a document of its own.
    std::filesystem::path PairFile(const ComPtr<ITraceStore>& ab, const ComPtr<ITraceStore>& ba)
    {
        auto pair = Create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
        auto traceAB = itemOf(get(itemOf(get(ab.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces), 0);
        auto traceBA = itemOf(get(itemOf(get(ba.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces), 0);
        put(pair.get(), &IBidirectionalTrace::put_TraceAB, traceAB.get());
        put(pair.get(), &IBidirectionalTrace::put_TraceBA, traceBA.get());
        auto analysis = Create<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
        put(analysis.get(), &IBidirectionalAnalysis::put_TraceAB, traceAB.get());
        put(analysis.get(), &IBidirectionalAnalysis::put_TraceBA, traceBA.get());
        call(analysis.get(), &IBidirectionalAnalysis::Analyse);
        put(pair.get(), &IBidirectionalTrace::put_Tolerance, get(analysis.get(), &IBidirectionalAnalysis::get_Tolerance));
        put(pair.get(), &IBidirectionalTrace::put_EventTable, get(analysis.get(), &IBidirectionalAnalysis::get_BidirectionalEventTable).get());
        auto traces = Create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
        call(traces.get(), &IBidirectionalTraceCollection::Add, pair.get());
        auto fiber = Create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
        put(fiber.get(), &IBidirectionalFiber::put_BidirectionalTraces, traces.get());
        put(fiber.get(), &IBidirectionalFiber::put_FiberAB, itemOf(get(ab.get(), &ITraceStore::get_Fibers), 0).get());
        put(fiber.get(), &IBidirectionalFiber::put_FiberBA, itemOf(get(ba.get(), &ITraceStore::get_Fibers), 0).get());
        auto fibers = Create<IBidirectionalFiberCollection>(CLSID_BidirectionalFiberCollection);
        call(fibers.get(), &IBidirectionalFiberCollection::Add, fiber.get());
        auto document = Create<ITraceStore>(CLSID_TraceStore);
        put(document.get(), &ITraceStore::put_BidirectionalFibers, fibers.get());
        const auto file = m_scratch / "pair.trc";
        call(m_converter.get(), &ITraceTranscoder::SaveToFile, document.get(), nameOf(file), TraceStoreFormat, LONG { 1 });
        return file;
    }

    // trace-print with the thresholds' setups; the words and pages of its PDF.
    bool Print(const std::filesystem::path& file)
    {
        const auto pdf = m_scratch / (file.stem().string() + ".pdf");
        const auto run = runTool("trace-print", { file.string(), "--setup", (m_scratch / "setup").string(), "--out", pdf.string() });
        if (run.exitCode != 0)
            return false;
        m_words = report_test::ReadWords(pdf);
        m_pages = report_test::ReadPages(pdf, m_scratch);
        return true;
    }

    std::filesystem::path m_runtime;
    report_test::Setups m_setups;
    std::vector<report_test::PdfWord> m_words;
    std::vector<QImage> m_pages;
};

TEST_F(ReportValues, TheSingleAndThePairTablesPrintTheAnalysedValuesWithTheirMarks)
{
    const auto link = simulation::parseLink(kReportLink);
    auto ab = Measure(link, "ab");
    auto ba = Measure(simulation::reversedLink(link, -50.0), "ba");
    ASSERT_TRUE(ab && ba) << "the simulated module did not measure";
    ASSERT_TRUE(Print(m_scratch / "ab.trc"));
    if (m_words.empty())
        GTEST_SKIP() << "poppler's tools are not installed";
    auto trace = itemOf(get(itemOf(get(ab.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces), 0);
    const auto single = report_test::ReadTable(m_words, m_pages, "Events table", report_test::SingleTableWidths());
    const auto expected = report_test::ExpectedSingleRows(trace.get(), m_setups);
    EXPECT_EQ(report_test::Differences(single, expected), "");

    // The cases the thresholds were chosen for, and the link's own attenuation.
    int sections = 0;
    std::vector<Mark> sectionMarks;
    bool saturated = false;
    for (const auto& row : single) {
        if (row.size() < 8)
            continue;
        if (row[3].m_text.starts_with("Fiber section") && sections < 2) {
            EXPECT_NEAR(std::stod(row[6].m_text), kLinkAttenuations[sections], 0.02) << "section " << sections + 1 << " in dB/km";
            sectionMarks.push_back(row[6].m_mark);
            ++sections;
        }
        saturated = saturated || (row[5].m_text.starts_with(">") && row[5].m_mark == Mark::Fail);
    }
    EXPECT_EQ(sectionMarks, (std::vector<Mark> { Mark::Warning, Mark::Fail }));
    EXPECT_TRUE(saturated) << "the connector that saturated: a lower bound, failing";

    const auto pairFile = PairFile(ab, ba);
    ASSERT_TRUE(Print(pairFile));
    ComPtr<ITraceStore> stored;
    call(m_converter.get(), &ITraceTranscoder::LoadFromFile, nameOf(pairFile), stored.put());
    const auto pair = firstPair(stored.get());
    const auto printed = report_test::ReadTable(m_words, m_pages, "Events table", report_test::PairTableWidths());
    const auto expectedPair = report_test::ExpectedPairRows(pair.get(), m_setups);
    EXPECT_EQ(report_test::Differences(printed, expectedPair), "");
    bool meanAttenuation = false;
    bool markedMeanLoss = false;
    for (const auto& row : printed) {
        meanAttenuation = meanAttenuation || !row[3].m_text.empty();
        markedMeanLoss = markedMeanLoss || row[4].m_mark != Mark::None;
    }
    EXPECT_TRUE(meanAttenuation) << "the sections' mean attenuation";
    EXPECT_TRUE(markedMeanLoss) << "a mean loss beyond its threshold";
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front()[2].m_text, "Launch level");
    EXPECT_NE(std::find_if(printed.begin(), printed.end(), [](const report_test::Row& row) { return row[2].m_text == "Fiber end"; }),
        printed.end());
}

// A pair printed by either tool from its file, with no window of the program's: the graph runs
// over the link, from its start to about its length (the two directions' whole ranges reach a
// link's length beyond each end), and the table begins where its heading and more than one of
// its rows fit.
TEST_F(ReportValues, APairsReportShowsItsLinkAndBeginsItsTableWithSeveralRows)
{
    const auto link = simulation::parseLink(kReportLink);
    auto ab = Measure(link, "ab");
    auto ba = Measure(simulation::reversedLink(link, -50.0), "ba");
    ASSERT_TRUE(ab && ba) << "the simulated module did not measure";
    double length = 0.0;
    for (const auto& element : link.elements)
        length += element.kind == simulation::ElementKind::Section ? element.length / 1000.0 : 0.0;
    const auto pairFile = PairFile(ab, ba);
    // Both engines' pair tables have columns of one width.
    const struct {
        const char* tool;
        const char* table;
    } cases[] = {{"trace-print", "Events table"}, {"legacy-print", "Events Table"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        const auto pdf = m_scratch / (std::string(c.tool) + ".pdf");
        const auto run = runTool(c.tool, {pairFile.string(), "--out", pdf.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto words = report_test::ReadWords(pdf);
        if (words.empty())
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto axes = report_test::ReadDistanceAxes(words);
        ASSERT_EQ(axes.size(), 1u) << "the pair's graph";
        const auto& labels = axes.front();
        const double step = labels[1] - labels[0];
        EXPECT_LE(std::fabs(labels.front()), step) << "from " << labels.front() << " km";
        EXPECT_LE(std::fabs(labels.back() - length), step) << "to " << labels.back() << " km for a " << length << " km link";
        const auto rows = report_test::ReadTable(words, report_test::ReadPages(pdf, m_scratch), c.table, report_test::PairTableWidths());
        EXPECT_GT(report_test::RowsOnFirstPage(rows), 1) << rows.size() << " rows";
    }
}

// Every graph of both tools, in each style, of a single trace and of a pair: the level axis
// steps by round decibels from a round value.
TEST_F(ReportValues, EveryGraphsLevelAxisStepsByRoundDecibels)
{
    const auto link = simulation::parseLink(kReportLink);
    auto ab = Measure(link, "ab");
    auto ba = Measure(simulation::reversedLink(link, -50.0), "ba");
    ASSERT_TRUE(ab && ba) << "the simulated module did not measure";
    const std::filesystem::path files[] = {m_scratch / "ab.trc", PairFile(ab, ba)};
    for (const auto& file : files) {
        for (const char* tool : {"trace-print", "legacy-print"}) {
            for (const char* style : {"normal", "compressed", "light"}) {
                SCOPED_TRACE(file.filename().string() + " " + tool + " " + style);
                const auto pdf = m_scratch / (file.stem().string() + "-" + tool + "-" + style + ".pdf");
                const auto run = runTool(tool, {file.string(), "--style", style, "--out", pdf.string()});
                ASSERT_EQ(run.exitCode, 0) << run.output;
                const auto words = report_test::ReadWords(pdf);
                if (words.empty())
                    GTEST_SKIP() << "poppler's tools are not installed";
                const auto axes = report_test::ReadLevelAxes(words);
                EXPECT_FALSE(axes.empty()) << "a graph with its level labels";
                for (const auto& labels : axes)
                    EXPECT_EQ(report_test::RoundStepFault(labels), "");
            }
        }
    }
}

} // namespace

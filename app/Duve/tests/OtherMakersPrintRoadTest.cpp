// Another maker's SOR file printed as a technician prints it from Duve (the file opened on the
// command line, Print tapped, then the configuration's Print) and by trace-print and legacy-print,
// each report read back from its PDF (words and page pictures) against the file's own fields: the
// shared reference samples against their independent reader's dump, and a file with a 503 m
// launch cable written here by an independent SOR writer. The three name the same instrument, print
// the same events at the file's locations with the file's losses and reflectances, put each mark on
// its event, and give the same cumulative losses and span values, the span's ORL the file's own.

#include "app/Duve/tests/OtherMakersFiles.h"
#include "app/Duve/tests/PrintRoadFolders.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SheetPress/CPrintData.h"
#include "app/SheetPress/tests/ReportReadBack.h"

#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace other_makers;
using report_test::PdfWord;

// A program's report of the file.
struct Program {
    const char* m_name;
    // The report printer's layout (Duve and trace-print), else the legacy library's.
    bool m_reportPrinter;
};

constexpr Program kPrograms[] = {{"Duve", true}, {"trace-print", true}, {"legacy-print", false}};

// One numbered row of the event table.
struct PrintedEvent {
    double m_location = 0.0; // metres
    std::string m_loss;
    std::string m_reflectance;
    std::string m_cumulative;
};

struct PrintedPage {
    std::string m_contractor;
    std::string m_hardware;
    std::string m_serialNumber;
    std::vector<PrintedEvent> m_events;
    report_test::PrintedGraph m_graph;
    QImage m_graphPage;
    std::string m_spanLoss;
    std::string m_spanLength;
    std::string m_orl;
    std::string m_averageSplice;
};

std::optional<double> valueOf(const std::string& text)
{
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("-?[0-9]+\\.[0-9]+")))
        return std::nullopt;
    return std::stod(match[0]);
}

// The report read back; nothing when poppler's tools are missing.
std::optional<PrintedPage> readPage(const Program& program, const std::filesystem::path& pdf,
    const std::filesystem::path& folder)
{
    const auto words = report_test::ReadWords(pdf);
    if (words.empty())
        return std::nullopt;
    const auto pages = report_test::ReadPages(pdf, folder);
    PrintedPage page;
    const bool own = program.m_reportPrinter;
    page.m_contractor = report_test::ValueBeside(words, {"Contractor"});
    page.m_hardware = report_test::ValueBeside(words, {"Hardware"});
    page.m_serialNumber = report_test::ValueBeside(words, {"Serial", own ? "number" : "Number"});
    // Number, location, type, loss, reflectance, attenuation, cumulative loss; the report
    // printer's table has a change mark's column after the location.
    const auto rows = own
        ? report_test::ReadTable(words, pages, "Events table", {780, 1000, 120, 3750, 800, 800, 800, 800})
        : report_test::ReadTable(words, pages, "Events Table", {780, 1000, 3750, 800, 800, 800, 800});
    const std::size_t values = own ? 4 : 3;
    for (const auto& row : rows) {
        if (!std::regex_match(row[0].m_text, std::regex("[0-9]+")) || !valueOf(row[1].m_text))
            continue;
        page.m_events.push_back(
            {*valueOf(row[1].m_text) * 1000.0, row[values].m_text, row[values + 1].m_text, row[values + 3].m_text});
    }
    page.m_graph = report_test::ReadGraph(words, own);
    if (std::size_t(page.m_graph.m_page) < pages.size())
        page.m_graphPage = pages[std::size_t(page.m_graph.m_page)];
    page.m_spanLoss = report_test::ValueBeside(words, {own ? "Span" : "Link", own ? "loss" : "Loss"});
    page.m_spanLength = report_test::ValueBeside(words, {own ? "Span" : "Link", own ? "length" : "Length"});
    page.m_orl = own ? report_test::ValueBeside(words, {"Span", "ORL"})
                     : report_test::ValueBeside(words, {"Total", "ORL"});
    page.m_averageSplice = report_test::ValueBeside(words, {"Avg.", own ? "splice" : "Splice", own ? "loss" : "Loss"});
    return page;
}

class OtherMakersPrintRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folders = print_road::PrepareFolders("duve-other-makers");
        // The report's sections as trace-print prints them, to the PDF printer.
        shp::CPrintData options((m_folders.m_configuration.string() + "/").c_str(), "");
        options.Setup().m_strPrinterName = "Print to PDF";
        for (int section : {1, 2, 3, 5, 6, 7, 8, 22})
            options.AddPrintContentItem({section, 1});
        options.SaveData();
    }
    void TearDown() override { std::filesystem::remove_all(m_folders.m_folder); }

    // The program's PDF of the file; empty when it failed.
    std::filesystem::path Print(const Program& program, const std::filesystem::path& file)
    {
        const std::string name = program.m_name;
        if (name == "Duve") {
            // Open on the command line, Print, then the configuration's Print.
            const int status = duve::testing::runProgram("Duve",
                {QString::fromStdString(file.string()), "NOSHELL", "--input",
                    QString::fromStdString(road_taps::click(road_taps::kPrint) + " wait control:2858 wait"),
                    "--screenshot", QString::fromStdString((m_folders.m_folder / "duve.png").string()), "--exit"});
            EXPECT_EQ(status, 0);
            const auto pdf = m_folders.m_reports / (file.filename().string() + ".pdf");
            return std::filesystem::exists(pdf) ? pdf : std::filesystem::path();
        }
        const auto pdf = m_folders.m_folder / (file.stem().string() + "-" + name + ".pdf");
        EXPECT_EQ(duve::testing::runProgram(program.m_name,
                      {QString::fromStdString(file.string()), "--out", QString::fromStdString(pdf.string())}),
            0)
            << name;
        return pdf;
    }

    void ExpectTheSamePage(const FileTruth& truth);

    print_road::Folders m_folders;
};

void OtherMakersPrintRoad::ExpectTheSamePage(const FileTruth& truth)
{
    SCOPED_TRACE(truth.m_name);
    const auto cumulative = CumulativeLosses(truth);
    std::vector<PrintedPage> printed;
    for (const auto& program : kPrograms) {
        SCOPED_TRACE(program.m_name);
        const auto pdf = Print(program, truth.m_file);
        ASSERT_FALSE(pdf.empty()) << "no report";
        auto page = readPage(program, pdf, m_folders.m_folder);
        if (!page)
            GTEST_SKIP() << "poppler's tools are not installed";
        // The instrument the supplier block names; its maker is no contractor.
        EXPECT_EQ(page->m_contractor, "");
        EXPECT_EQ(page->m_hardware, truth.m_hardware);
        EXPECT_EQ(page->m_serialNumber, truth.m_serialNumber);
        // The legacy library counts its table and its distance axis from the span's start.
        const double origin = program.m_reportPrinter ? 0.0 : truth.m_events.front().m_location;
        ASSERT_EQ(page->m_events.size(), truth.m_events.size());
        for (std::size_t k = 0; k < truth.m_events.size(); ++k) {
            SCOPED_TRACE("event " + std::to_string(k + 1));
            const auto& want = truth.m_events[k];
            const auto& row = page->m_events[k];
            // At the table's resolution of the file's own location (the reader gives metres).
            EXPECT_NEAR(row.m_location, want.m_location - origin, 0.55) << "location";
            // The legacy library's launch-level row shows its level check in the loss column.
            if (program.m_reportPrinter || k > 0) {
                EXPECT_NEAR(valueOf(row.m_loss).value_or(NAN), want.m_loss, 0.0005) << "loss " << row.m_loss;
            }
            // The report printer shows a reflective event's reflectance, the legacy library a
            // launch level's too; none where the file's is none.
            const bool shown = want.m_reflectance && (want.m_reflective || (!program.m_reportPrinter && k == 0));
            if (shown) {
                EXPECT_NEAR(valueOf(row.m_reflectance).value_or(NAN), *want.m_reflectance, 0.051)
                    << "reflectance " << row.m_reflectance;
            } else {
                EXPECT_FALSE(valueOf(row.m_reflectance)) << "reflectance " << row.m_reflectance;
            }
            EXPECT_NEAR(valueOf(row.m_cumulative).value_or(NAN), cumulative[k], 0.003)
                << "cumulative " << row.m_cumulative;
            // The mark stands at the event, and on its feature of the curve; two marks a few
            // points apart read as one number, which stands at one of them, and the end's is read.
            const auto& graph = page->m_graph;
            const auto mark = graph.m_marks.find(int(k + 1));
            if (mark == graph.m_marks.end()) {
                EXPECT_LT(k + 1, truth.m_events.size()) << "no mark at the fibre's end";
                continue;
            }
            const double place = want.m_location - origin;
            const double tolerance = 2.5 * graph.m_metresPerPoint + 0.55;
            if (place > 5.0 * graph.m_metresPerPoint || std::fabs(mark->second - place) <= tolerance) {
                EXPECT_NEAR(mark->second, place, tolerance) << "mark";
            } else {
                // At the plot's left edge the number stands right of the mark's arrows.
                const double start = graph.m_markStarts.at(mark->first);
                EXPECT_TRUE(
                    start >= place - 2.5 * graph.m_metresPerPoint && start <= place + 20.0 * graph.m_metresPerPoint)
                    << "mark at the left edge, its number from " << start << " m";
            }
            // The weakest reflection stands 1.2 dB over the fibre in its samples: a pixel less in a
            // picture of one pixel a point, under the mark that covers its top.
            if (want.m_reflectance && !page->m_graphPage.isNull()) {
                EXPECT_TRUE(report_test::StandsOnAnEvent(page->m_graphPage, graph, graph.m_columns.at(int(k + 1)), 0.75))
                    << "the mark on its reflection";
            }
        }
        EXPECT_NEAR(valueOf(page->m_spanLoss).value_or(NAN), cumulative.back(), 0.003) << page->m_spanLoss;
        EXPECT_NEAR(valueOf(page->m_spanLength).value_or(NAN) * 1000.0, truth.m_spanLength, 1.0) << page->m_spanLength;
        if (truth.m_orl) {
            EXPECT_NEAR(valueOf(page->m_orl).value_or(NAN), *truth.m_orl, 0.006)
                << "the ORL the file holds " << page->m_orl;
        }
        printed.push_back(std::move(*page));
    }
    // Cell by cell, the programs agree where their tables show the same thing.
    for (std::size_t p = 1; p < printed.size(); ++p) {
        SCOPED_TRACE(kPrograms[p].m_name);
        const auto& first = printed.front();
        const auto& other = printed[p];
        ASSERT_EQ(other.m_events.size(), first.m_events.size());
        for (std::size_t k = 0; k < first.m_events.size(); ++k)
            EXPECT_EQ(valueOf(other.m_events[k].m_cumulative), valueOf(first.m_events[k].m_cumulative))
                << "event " << k + 1;
        EXPECT_EQ(valueOf(other.m_spanLoss), valueOf(first.m_spanLoss)) << "span loss";
        EXPECT_NEAR(valueOf(other.m_orl).value_or(NAN), valueOf(first.m_orl).value_or(NAN), 0.006) << "ORL";
        EXPECT_EQ(valueOf(other.m_averageSplice), valueOf(first.m_averageSplice))
            << "average splice loss " << other.m_averageSplice << " against " << first.m_averageSplice;
    }
}

TEST_F(OtherMakersPrintRoad, TheReferenceSamplesPrintTheSamePageFromEachProgram)
{
    for (const char* name : {"M200_Sample_005_S13", "sample1310_lowDR"}) {
        const auto truth = SampleTruth(name);
        if (!truth)
            GTEST_SKIP() << "the reference samples are not here: " << duve::testing::samplesDir();
        ExpectTheSamePage(*truth);
    }
}

TEST_F(OtherMakersPrintRoad, AFileWithALaunchCablePrintsTheSamePageFromEachProgram)
{
    ExpectTheSamePage(LaunchCableFile(m_folders.m_folder));
}

} // namespace

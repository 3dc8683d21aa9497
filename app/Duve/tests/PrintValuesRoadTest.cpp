// The report Duve prints, read back against the truth: a measurement started with a real click
// on Start, printed with real clicks on Print and on the configuration's "Print", with setups
// whose thresholds put some values at a warning and some at a failure. Each trace's event table is
// read back from the PDF and compared, cell by cell and mark by mark, with the analysis of the
// trace Duve saved.

#include "app/Duve/tests/PrintRoadFolders.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SheetPress/CPrintData.h"
#include "app/SheetPress/tests/ReportTruth.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace transcoder;

TEST(PrintValuesRoad, TheEventTablesOfTheMeasuredTracesPrintTheirAnalysedValuesAndMarks)
{
    const auto folders = print_road::PrepareFolders("duve-print-values");
    const auto& folder = folders.m_folder;
    const auto& reports = folders.m_reports;
    const auto& configuration = folders.m_configuration;
    auto setups = report_test::ThresholdSetups();
    setups.Save(configuration);
    shp::CPrintData options((configuration.string() + "/").c_str(), "");
    options.Setup().m_strPrinterName = "Print to PDF";
    for (int section : { 1, 3, 6 })
        options.AddPrintContentItem({ section, 1 });
    options.SaveData();

    QProcess duve;
    duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
        { "NOSHELL", "/URL:0.0.0.1", "--input",
            QString::fromStdString(road_taps::kMeasure + " " + road_taps::click(road_taps::kPrint) + " wait control:2858"),
            "--screenshot", QString::fromStdString((folder / "duve.png").string()), "--exit" });
    // Only a hang ends this wait: on a loaded machine a measurement and its report take minutes.
    ASSERT_TRUE(duve.waitForFinished(600000));
    const std::string errors = duve.readAllStandardError().toStdString();
    ASSERT_EQ(duve.exitCode(), 0) << errors;
    std::vector<std::filesystem::path> pdfs;
    for (const auto& entry : std::filesystem::directory_iterator(reports))
        pdfs.push_back(entry.path());
    ASSERT_EQ(pdfs.size(), 1u);
    const auto words = report_test::ReadWords(pdfs.front());
    if (words.empty())
        GTEST_SKIP() << "poppler's tools are not installed";
    const auto pages = report_test::ReadPages(pdfs.front(), folder);

    // The traces Duve saved, in the order the report prints them.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "data"))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    call(converter.get(), &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(files.front().string()), document.put());
    auto traces = get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces);
    std::vector<ComPtr<ITrace>> analysed;
    for (LONG t = 0; t < countOf(traces); ++t)
        analysed.push_back(itemOf(traces, t));
    ASSERT_FALSE(analysed.empty());
    const auto wavelength = [](const ComPtr<ITrace>& trace) {
        return get(trace.as<IAcquisitionSettings>().get(), &IAcquisitionSettings::get_Wavelength);
    };
    bool warning = false;
    bool failure = false;
    for (std::size_t t = 0; t < analysed.size(); ++t) {
        const auto printed = report_test::ReadTable(words, pages, "Events table", report_test::SingleTableWidths(), int(t));
        EXPECT_EQ(report_test::Differences(printed, report_test::ExpectedSingleRows(analysed[t].get(), setups)), "")
            << "the report of " << wavelength(analysed[t]) * 1e9 << " nm";
        for (const auto& row : printed)
            for (const auto& cell : row) {
                warning = warning || cell.m_mark == report_test::Mark::Warning;
                failure = failure || cell.m_mark == report_test::Mark::Fail;
            }
    }
    EXPECT_TRUE(warning && failure) << "values at a warning and at a failure";
    std::filesystem::remove_all(folder);
}

} // namespace

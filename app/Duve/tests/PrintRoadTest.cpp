// Duve prints as a user prints: a measurement started with a real click on Start, then a real
// click on Print, an option changed in the print configuration and a click on its "Print". The
// report goes through the report printer to the built-in PDF printer; the
// program takes its closing screenshot and ends only once the progress dialog has gone, so a
// dialog left open after the job fails the run.

#include "app/Duve/tests/PrintRoadFolders.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SheetPress/CPrintData.h"

#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct PrintCase {
    const char* name;
    const char* printer;
    bool sections;
    std::size_t reports;
    const char* message;
};

const PrintCase kCases[] = {
    { "SectionsToThePdfPrinter", "Print to PDF", true, 1, nullptr },
    // Every section listed but none checked: the composition fails, the dialog is closed with Cancel.
    { "NoSectionChosen", "Print to PDF", false, 0, nullptr },
    { "NoPrinterChosen", "", true, 0, "No printer has been selected in the Printer Setup window." },
};

class PrintRoad : public ::testing::TestWithParam<PrintCase> { };

TEST_P(PrintRoad, PrintAfterAMeasurement)
{
    const auto& test = GetParam();
    const auto folders = print_road::PrepareFolders("duve-print");
    const auto& folder = folders.m_folder;
    const auto& reports = folders.m_reports;
    // The print options the configuration dialog leaves.
    const auto& configuration = folders.m_configuration;
    shp::CPrintData options((configuration.string() + "/").c_str(), "");
    options.Setup().m_strPrinterName = test.printer;
    // The current trace: the configuration opens on its report page, where the option is.
    options.SetPrintRange(2);
    for (int section : { 1, 2, 3, 5, 6, 7, 8 })
        options.AddPrintContentItem({ section, test.sections ? 1 : 0 });
    options.SaveData();

    const auto screenshot = folder / "duve.png";
    QProcess duve;
    // Start, then Print once the measurement has ended: in the configuration, "Include test
    // wavelength" checked, then "Print".
    duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
        { "NOSHELL", "/URL:0.0.0.1", "--input",
            QString::fromStdString(road_taps::kMeasure + " " + road_taps::click(road_taps::kPrint) + " wait control:1220 control:2858"),
            "--screenshot",
            QString::fromStdString(screenshot.string()), "--exit" });
    ASSERT_TRUE(duve.waitForFinished(duve::testing::kHangLimitMs));
    EXPECT_EQ(duve.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(duve.exitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(screenshot));
    const auto errors = duve.readAllStandardError().toStdString();
    if (test.message) {
        EXPECT_NE(errors.find(test.message), std::string::npos) << errors;
    }
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(reports))
        written.push_back(entry.path());
    ASSERT_EQ(written.size(), test.reports);
    for (const auto& report : written) {
        EXPECT_EQ(report.extension(), ".pdf");
        const auto pdf = duve::testing::readWholeText(report);
        EXPECT_TRUE(pdf.starts_with("%PDF")) << report;
        EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << report;
    }
    shp::CPrintData saved((configuration.string() + "/").c_str(), "");
    saved.LoadData();
    EXPECT_EQ(saved.GetAddWaveLengthToTitle(), 1) << "the configuration's choice is saved with the options";
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintRoad, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

} // namespace

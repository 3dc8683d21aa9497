// Duve prints as a user prints: a measurement started with a real click on Start, then a real
// click on Print; the report goes through the report printer to the built-in PDF printer, and
// the program only takes its closing screenshot once the progress dialog has gone.

#include "app/SheetPress/CPrintData.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ProgramRuns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(PrintRoad, PrintAfterAMeasurementWritesTheReportAndClosesTheProgressDialog)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    char pattern[] = "/tmp/duve-print-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const auto reports = folder / "reports";
    std::filesystem::create_directories(reports);
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
    // The print options the configuration dialog leaves: the built-in PDF printer, writing into
    // the reports folder, and the report's sections.
    const auto configuration = folder / "config" / "DUVE";
    std::filesystem::create_directories(configuration);
    shp::CPrintData options((configuration.string() + "/").c_str(), "");
    options.Setup().m_strPrinterName = "Print to PDF";
    for (int section : { 1, 2, 3, 5, 6, 7, 8 })
        options.AddPrintContentItem({ section, 1 });
    options.SaveData();
    registry::writeString(HKEY_CURRENT_USER, "Software\\DUVE\\Printing", "PdfFolder", reports.string());
    const auto screenshot = folder / "duve.png";
    // Start, then Print once the measurement has ended.
    const int status = duve::testing::runProgram("Duve",
        { "NOSHELL", "/URL:0.0.0.1", "--input", "click:740,540 click:740,361", "--screenshot",
            QString::fromStdString(screenshot.string()), "--exit" },
        300000);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(screenshot));
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(reports))
        written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1U);
    EXPECT_EQ(written.front().extension(), ".pdf");
    const auto pdf = contentOf(written.front());
    EXPECT_TRUE(pdf.starts_with("%PDF")) << written.front();
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << written.front();
    std::filesystem::remove_all(folder);
}

} // namespace

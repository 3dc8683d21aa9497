#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "platform/testing/TestPaths.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace transcoder_test;
using namespace tool_test;

namespace {

using LegacyPrintTool = ConverterTest;

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The page count pdfinfo reads, or -1 without poppler's tools.
int pdfPages(const std::filesystem::path& pdf)
{
    FILE* pipe = ::popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    char line[512];
    int pages = -1;
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::sscanf(line, "Pages: %d", &pages) == 1)
            break;
    }
    ::pclose(pipe);
    return pages;
}

TEST_F(LegacyPrintTool, PrintsTheReportOfAMeasuredTraceAsAPdf)
{
    const auto pdf = m_scratch / "report.pdf";
    const auto run = runTool("legacy-print",
        { duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string(), "--out", pdf.string() });
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(readAll(pdf).substr(0, 5), "%PDF-");
    const int pages = pdfPages(pdf);
    if (pages >= 0) {
        EXPECT_EQ(pages, 2) << "graph and event table, the table continued with link and comments";
    }
}

// The normal report's two pages go side by side on one sheet.
TEST_F(LegacyPrintTool, TheCompressedStylePrintsTwoPagesOnOneSheet)
{
    const auto pdf = m_scratch / "compressed.pdf";
    const auto run = runTool("legacy-print", { duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string(),
        "--out", pdf.string(), "--style", "compressed" });
    ASSERT_EQ(run.exitCode, 0);
    const int pages = pdfPages(pdf);
    if (pages >= 0) {
        EXPECT_EQ(pages, 1);
    }
}

// A title page, then the trace under its title in the left half of the next sheet.
TEST_F(LegacyPrintTool, TheLightStylePrintsATitlePageAndTheTracesSheet)
{
    const auto pdf = m_scratch / "light.pdf";
    const auto run = runTool("legacy-print", { duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string(),
        "--out", pdf.string(), "--style", "light" });
    ASSERT_EQ(run.exitCode, 0);
    const int pages = pdfPages(pdf);
    if (pages >= 0) {
        EXPECT_EQ(pages, 2);
    }
}

TEST_F(LegacyPrintTool, AnUnknownStyleIsRefused)
{
    const auto pdf = m_scratch / "none.pdf";
    const auto run = runTool("legacy-print", { duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string(),
        "--out", pdf.string(), "--style", "tiny" });
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(LegacyPrintTool, AFileThatIsNoTraceWritesNoReport)
{
    const auto pdf = m_scratch / "none.pdf";
    const auto run = runTool("legacy-print", { "/dev/null", "--out", pdf.string() });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(LegacyPrintTool, WithoutAnOutputFileTheCommandLineIsRefused)
{
    const auto run = runTool("legacy-print",
        { duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string() });
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace

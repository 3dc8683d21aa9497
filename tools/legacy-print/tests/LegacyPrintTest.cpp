/*
 * Runs the built legacy-print tools as separate processes and judges them by exit code, messages
 * and the PDF they leave behind. Inputs are a demo trace, a document built and saved by the test,
 * or bytes that are no trace; output goes to the fixture's scratch folder. Checks of page counts
 * and printed text depend on external PDF tools, so they are passed over when those give no
 * result, while exit codes and the file's existence are checked regardless. Exit code 0 means a
 * report was written, 1 an unreadable input and 2 a refused command line.
 */
#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace transcoder_test;
using namespace tool_test;
using namespace transcoder;

namespace {

using LegacyPrintTool = ConverterTest;

TEST_F(LegacyPrintTool, PrintsTheReportOfAMeasuredTraceAsAPdf)
{
    const auto pdf = m_scratch / "report.pdf";
    const auto run = runTool("legacy-print",
        { duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string(), "--out", pdf.string() });
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // A PDF file opens with this signature, so the check needs no external tool.
    EXPECT_EQ(duve::testing::readWholeText(pdf).substr(0, 5), "%PDF-");
    // A negative count means the pages could not be counted; the test then rests on the checks
    // above.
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

// The report's texts as pdftotext reads them; empty without poppler's tools.
std::string pdfText(const std::filesystem::path& pdf)
{
    // The extension is replaced on a copy of the path, so job.pdf gives job.txt beside it and the
    // caller's path stays as it was.
    const auto text = std::filesystem::path(pdf).replace_extension(".txt");
    // A missing pdftotext and one that fails both end in a non-zero status, so the caller cannot
    // tell them apart by the empty text.
    if (std::system(("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "' 2>/dev/null").c_str()) != 0)
        return {};
    return duve::testing::readWholeText(text);
}

// A trace of our own, saved natively with its job and the launch level its module expected.
std::filesystem::path savedTrace(ITraceTranscoder* converter, const std::filesystem::path& path, double expectedInjection)
{
    // The outer list holds fibres and the inner one their wavelengths: here one fibre with a
    // single 1550 nm trace.
    auto document = buildDocument({ { 1550e-9 } });
    auto trace = firstTrace(document.get());
    // The job is changed in place and not put back on the trace, so the saved names depend on the
    // getter handing out the trace's own object.
    auto job = get(static_cast<ITrace*>(trace.get()), &ITrace::get_JobInformation);
    put(job.get(), &IJobInformation::put_CustomerName, Bstr(u"North Grid"));
    put(job.get(), &IJobInformation::put_MaintenanceReason, Bstr(u"Repair"));
    put(job.get(), &IJobInformation::put_UserNameB, Bstr(u"Bob"));
    put(trace.get(), &ISinglePulseTrace::put_ExpectedInjection, expectedInjection);
    // EXPECT, not ASSERT: gtest's fatal assertions return without a value, which a function
    // returning a path cannot do.
    EXPECT_EQ(converter->SaveToFile(document.get(), Bstr::fromUtf8(path.string()), TraceStoreFormat, TRUE), S_OK);
    return path;
}

// The job block prints the trace's own job; the launch level is marked "<<<<" only when it falls
// short of what the module expected.
TEST_F(LegacyPrintTool, TheReportShowsTheTracesJobAndALaunchLevelBelowTheExpectedOne)
{
    struct Case {
        double expectedInjection;
        bool marked;
    };
    // An expected level of 60.0 lies above the built trace's launch level and must bring the mark;
    // 0.0 must not.
    for (const Case c : { Case { 60.0, true }, Case { 0.0, false } }) {
        SCOPED_TRACE(c.expectedInjection);
        const auto trace = savedTrace(m_converter.get(), scratch("job.trc"), c.expectedInjection);
        const auto pdf = scratch("job.pdf");
        // Both passes use the same file names, so a failed second run must stop here or the first
        // pass's report would be read again.
        ASSERT_EQ(runTool("legacy-print", { trace.string(), "--out", pdf.string() }).exitCode, 0);
        const std::string text = pdfText(pdf);
        if (text.empty())
            GTEST_SKIP() << "poppler's tools are not installed";
        // Only North Grid, Repair and Bob are set by savedTrace; the other names come with the
        // built document.
        for (const char* shown : { "JOB-7", "Fibre Works", "North Grid", "Repair", "Alice", "Bob" })
            EXPECT_NE(text.find(shown), std::string::npos) << shown;
        EXPECT_EQ(text.find("<<<<") != std::string::npos, c.marked);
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
    // /dev/null reads as an empty file, so the command line is valid and the refusal comes from
    // the content, hence 1 and not 2.
    const auto run = runTool("legacy-print", { "/dev/null", "--out", pdf.string() });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// An empty, random or cut file is refused with the converter's reason, as the other tools give it,
// by both builds; no report is written.
TEST_F(LegacyPrintTool, AFileTheConverterCannotReadIsRefusedWithItsReason)
{
    const auto sor = duve::testing::readWholeFile(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"));
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty.sor", {}},
        {"random.trc", {0x3d, 0xf1, 0x08, 0x9a, 0x77, 0x00, 0xc4, 0x12, 0x5e, 0xa0}},
        {"cut.sor", {sor.begin(), sor.begin() + std::ptrdiff_t(sor.size() / 2)}},
    };
    for (const auto& c : cases) {
        const auto file = m_scratch / c.name;
        duve::testing::writeWholeFile(file, c.bytes);
        // trace-convert's refusal of the same file supplies the expected wording, so no message
        // text is fixed in the test.
        const auto converted = runToolWithMessages("trace-convert", {file.string(), (m_scratch / "out.trc").string()});
        ASSERT_EQ(converted.exitCode, 1) << c.name;
        // Cutting at the path drops the tool's own prefix: "trace-convert: /tmp/cut.sor: reason"
        // becomes "/tmp/cut.sor: reason", and each print tool's name is put before it below. The
        // rest of the output is kept, so it must match to its end.
        const auto reason = converted.output.substr(converted.output.find(file.string() + ": "));
        for (const char* tool : {"legacy-print", "legacy-print14"}) {
            SCOPED_TRACE(std::string(tool) + ", " + c.name);
            const auto pdf = m_scratch / "none.pdf";
            const auto run = runToolWithMessages(tool, {file.string(), "--out", pdf.string()});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.output.find(std::string(tool) + ": " + reason), std::string::npos) << run.output;
            // The general wording must not appear even beside the right reason.
            EXPECT_EQ(run.output.find("not a measurement file"), std::string::npos) << run.output;
            EXPECT_FALSE(std::filesystem::exists(pdf));
        }
    }
}

TEST_F(LegacyPrintTool, WithoutAnOutputFileTheCommandLineIsRefused)
{
    const auto run = runTool("legacy-print",
        { duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor").string() });
    // The input itself is readable, so the 2 can only come from the missing --out.
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace

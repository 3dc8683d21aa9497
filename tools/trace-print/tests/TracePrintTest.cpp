// trace-print as a user runs it: a two-wavelength trace file measured on the simulated module
// (two runs of trace-acquire, their traces put on one fibre through the converter) printed to a
// PDF, whose pages turned into pictures show the report where it belongs.

#include "tools/trace-convert/tests/ToolInputs.h"

#include "app/SheetPress/tests/ReportReadBack.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "tools/trace-print/tests/PrintToolFixture.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/TestFiles.h"

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace transcoder;
using namespace transcoder_test;
using namespace tool_test;

namespace {

class TracePrintTool : public PrintToolTest {
protected:
    // A fibre measured at 1310 and 1550 nm, saved as one native file.
    std::filesystem::path MeasuredTwoWavelengthFile()
    {
        std::vector<ComPtr<ITraceStore>> documents;
        auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
        for (const char* wavelength : { "1310", "1550" }) {
            const auto file = m_scratch / (std::string(wavelength) + ".trc");
            const auto run = runTool("trace-acquire",
                { "--wavelength", wavelength, "--range", "40000", "--pulse", "1000", "--time", "1", "--out", file.string() });
            if (run.exitCode != 0)
                return {};
            ComPtr<ITraceStore> document;
            call(converter.get(), &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(file.string()), document.put());
            documents.push_back(document);
        }
        auto traces = get(itemOf(get(documents[0].get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces);
        auto second = itemOf(get(itemOf(get(documents[1].get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces), 0);
        call(traces.get(), &ITraceCollection::Add, second.get());
        const auto both = m_scratch / "two-wavelengths.trc";
        call(converter.get(), &ITraceTranscoder::SaveToFile, documents[0].get(), Bstr::fromUtf8(both.string()), TraceStoreFormat, LONG { 1 });
        return both;
    }


};

bool darkIn(const QImage& page, double x0, double y0, double x1, double y1)
{
    for (int y = int(y0 * page.height()); y < int(y1 * page.height()); ++y)
        for (int x = int(x0 * page.width()); x < int(x1 * page.width()); ++x)
            if (qGray(page.pixel(x, y)) < 100)
                return true;
    return false;
}

TEST_F(TracePrintTool, PrintsAMeasuredTwoWavelengthFileAsAPdfOfOneReportPerWavelength)
{
    const auto file = MeasuredTwoWavelengthFile();
    ASSERT_FALSE(file.empty()) << "the simulated module did not measure";
    const auto pdf = m_scratch / "report.pdf";
    const auto run = runTool("trace-print", { file.string(), "--out", pdf.string() });
    ASSERT_EQ(run.exitCode, 0);
    const std::string bytes = duve::testing::readWholeText(pdf);
    ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
    const int pages = pdfPages(pdf);
    if (pages < 0)
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_GE(pages, 2) << "each wavelength's report starts a page of its own";
    const auto text = m_scratch / "report.txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    const std::string all = duve::testing::readWholeText(text);
    for (const char* shown : { "DUVE report", "Job info", "Cable info", "1310 nm", "1550 nm", "Events table", "Loss" })
        EXPECT_NE(all.find(shown), std::string::npos) << shown;
    ASSERT_EQ(std::system(("pdftoppm -r 50 -png -f 1 -l 1 '" + pdf.string() + "' '" + (m_scratch / "page").string() + "'").c_str()), 0);
    QImage page;
    for (const auto& name : { "page-1.png", "page-01.png", "page-001.png" })
        if (page.load(QString::fromStdString((m_scratch / name).string())))
            break;
    ASSERT_FALSE(page.isNull());
    // The title centred at the top, the job and cable frames below it, the graph's curve in its
    // frame, and the footer at the bottom.
    EXPECT_TRUE(darkIn(page, 0.35, 0.03, 0.65, 0.08)) << "report title";
    EXPECT_TRUE(darkIn(page, 0.05, 0.08, 0.3, 0.2)) << "job and cable labels";
    EXPECT_TRUE(darkIn(page, 0.15, 0.25, 0.9, 0.6)) << "trace graph";
    EXPECT_TRUE(darkIn(page, 0.03, 0.92, 0.5, 0.98)) << "footer";
    EXPECT_FALSE(darkIn(page, 0.0, 0.0, 0.03, 0.03)) << "nothing in the page's corner";
}

// The share of dark pixels in a part of the page (fractions of its width and height).
double inkIn(const QImage& page, double x0, double y0, double x1, double y1)
{
    long dark = 0;
    long all = 0;
    for (int y = int(y0 * page.height()); y < int(y1 * page.height()); ++y)
        for (int x = int(x0 * page.width()); x < int(x1 * page.width()); ++x, ++all)
            dark += qGray(page.pixel(x, y)) < 100;
    return all ? double(dark) / double(all) : 0.0;
}

bool markedIn(const QImage& page, double x0, double y0, double x1, double y1)
{
    for (int y = int(y0 * page.height()); y < int(y1 * page.height()); ++y)
        for (int x = int(x0 * page.width()); x < int(x1 * page.width()); ++x)
            if (qGray(page.pixel(x, y)) < 200)
                return true;
    return false;
}

// A black logo of 100 × 40 screen pixels is about an inch wide on paper, at the cover's left
// margin below its header; the cover has the sheet to itself, so its texts are centred on the
// sheet, not in the left column where the trace blocks go.
TEST_F(TracePrintTool, TheLightStyleCoverShowsTheLogo)
{
    const auto file = MeasuredTwoWavelengthFile();
    ASSERT_FALSE(file.empty()) << "the simulated module did not measure";
    const auto logo = m_scratch / "logo.bmp";
    QImage picture(100, 40, QImage::Format_Mono);
    picture.fill(0);
    ASSERT_TRUE(picture.save(QString::fromStdString(logo.string()), "BMP"));
    const auto pdf = m_scratch / "cover.pdf";
    const auto run = runTool("trace-print", { file.string(), "--style", "light", "--cover", logo.string(), "--out", pdf.string() });
    ASSERT_EQ(run.exitCode, 0);
    if (pdfPages(pdf) < 0)
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_EQ(pdfPages(pdf), 2) << "the cover and one sheet of two traces";
    ASSERT_EQ(std::system(("pdftoppm -r 50 -png -f 1 -l 1 '" + pdf.string() + "' '" + (m_scratch / "cover").string() + "'").c_str()), 0);
    QImage page;
    for (const auto& name : { "cover-1.png", "cover-01.png", "cover-001.png" })
        if (page.load(QString::fromStdString((m_scratch / name).string())))
            break;
    ASSERT_FALSE(page.isNull());
    page.save(QString::fromStdString((duve::testing::buildDir() / "trace-print-cover.png").string()));
    EXPECT_GT(inkIn(page, 0.07, 0.165, 0.16, 0.19), 0.9) << "the logo, solid black";
    EXPECT_LT(inkIn(page, 0.22, 0.165, 0.9, 0.19), 0.01) << "nothing else beside it";
    // "by" with no company: a few grey pixels at this resolution.
    EXPECT_TRUE(markedIn(page, 0.45, 0.56, 0.55, 0.59)) << "\"by\" in the middle of the sheet";
    EXPECT_FALSE(markedIn(page, 0.05, 0.56, 0.4, 0.59)) << "nothing of it in the left column";
}

// Every sheet of every style is dated in its footer with the day it was printed, in the user's
// short form, whether signed or not.
TEST_F(TracePrintTool, EachSheetsFooterCarriesTheDayItWasPrinted)
{
    const auto file = m_scratch / "dated.sor";
    duve::testing::writeWholeFile(file, foreignSorFile(SyntheticTrace {}, ForeignFileValues {}));
    for (const char* style : {"normal", "compressed", "light"}) {
        SCOPED_TRACE(style);
        const auto pdf = m_scratch / (std::string(style) + "-dated.pdf");
        const QDate before = QDate::currentDate();
        ASSERT_EQ(runTool("trace-print", {file.string(), "--style", style, "--out", pdf.string()}).exitCode, 0);
        const QDate after = QDate::currentDate();
        const auto words = report_test::ReadWords(pdf);
        const int pages = pdfPages(pdf);
        if (words.empty() || pages < 0)
            GTEST_SKIP() << "poppler's tools are not installed";
        std::vector<int> dated;
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].m_text != "Date" || words[i + 1].m_text != ":")
                continue;
            // The date's words end the line.
            QStringList text;
            for (std::size_t k = i + 2; k < words.size() && words[k].m_page == words[i].m_page
                && std::fabs(words[k].m_y0 - words[i].m_y0) < 2.0;
                ++k)
                text << QString::fromStdString(words[k].m_text);
            const QDate printed = QLocale().toDate(text.join(' '), QLocale::ShortFormat);
            // A short form with a two-digit year reads as the twentieth century.
            const QDate day = printed.isValid() && printed.year() < 2000 ? printed.addYears(100) : printed;
            EXPECT_TRUE(day == before || day == after)
                << text.join(' ').toStdString() << " on page " << words[i].m_page + 1;
            dated.push_back(words[i].m_page);
        }
        std::vector<int> every(static_cast<std::size_t>(pages));
        std::iota(every.begin(), every.end(), 0);
        EXPECT_EQ(dated, every) << "one date on each sheet";
    }
}

TEST_F(TracePrintTool, AFileThatIsNoTraceWritesNoReport)
{
    const auto pdf = m_scratch / "none.pdf";
    const auto run = runTool("trace-print", { "/dev/null", "--out", pdf.string() });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A FIFO where a setup file should be is taken as a damaged one and its defaults used, instead of
// the tool waiting at its open for a writer that never comes; the user's folder stays as it was.
TEST_F(TracePrintTool, AFifoInPlaceOfASetupFileIsLeftAndTheReportPrinted)
{
    const auto setup = m_scratch / "setup";
    std::filesystem::create_directories(setup);
    ASSERT_EQ(::mkfifo((setup / "SetupGeneral.cfg").c_str(), 0666), 0);
    const auto pdf = m_scratch / "report.pdf";
    const auto trace = duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor");
    const auto run = runTool("trace-print", {trace.string(), "--setup", setup.string(), "--out", pdf.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(std::filesystem::symlink_status(setup / "SetupGeneral.cfg").type(), std::filesystem::file_type::fifo);
    EXPECT_FALSE(std::filesystem::exists(setup / "SetupGeneral.cfg.damaged"));
}

// The marks of a report printed over setups it could not read come from defaults the user did
// not choose: each file not used is named with the reason, and the report still printed.
TEST_F(TracePrintTool, EachSetupFileNotUsedIsNamedWithItsReason)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases {
        {"random bytes",
            [](const auto& file) { duve::testing::writeWholeFile(file, {0x9c, 0x41, 0x07, 0xee, 0x13, 0x5a, 0xd2}); },
            "version"},
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }, "cannot be read"},
        {"a link to /dev/zero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
            "larger than any setup file"},
        {"a file of 1 GB",
            [](const auto& file) {
                duve::testing::writeWholeFile(file, {});
                std::filesystem::resize_file(file, std::uintmax_t {1} << 30);
            },
            "larger than any setup file"},
        {"nothing", [](const auto&) {}, "no such file"},
    };
    const auto trace = duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor");
    for (const auto& c : cases) {
        const auto setup = m_scratch / "setup";
        std::filesystem::remove_all(setup);
        std::filesystem::create_directories(setup);
        c.make(setup / "SetupAcceptance.cfg");
        const auto pdf = m_scratch / "report.pdf";
        const auto run = runToolWithMessages("trace-print",
            {trace.string(), "--setup", setup.string(), "--out", pdf.string()});
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.output;
        EXPECT_TRUE(std::filesystem::exists(pdf)) << c.what;
        EXPECT_NE(run.output.find((setup / "SetupAcceptance.cfg").string() + ": "), std::string::npos)
            << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find("defaults are used"), std::string::npos) << c.what << ": " << run.output;
        for (const char* used : {"SetupEventTable.cfg", "SetupGeneral.cfg"})
            EXPECT_NE(run.output.find(used), std::string::npos) << c.what << ": the missing " << used << " too";
        // A print changes nothing of the setup it read.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(setup))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>(std::string(c.what) == "nothing" ? 0 : 1, "SetupAcceptance.cfg"))
            << c.what;
    }
}

TEST_F(TracePrintTool, ASetupFolderThatIsNotThereIsNamed)
{
    const auto trace = duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor");
    const auto pdf = m_scratch / "report.pdf";
    const auto run = runToolWithMessages("trace-print",
        {trace.string(), "--setup", "nosuchfolder", "--out", pdf.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("trace-print: nosuchfolder: no such folder"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(TracePrintTool, TheCommandLineIsChecked)
{
    const std::vector<std::vector<std::string>> wrong { { "a.trc" }, { "a.trc", "--out", "x.pdf", "--printer", "P" },
        { "a.trc", "--style", "tiny", "--out", "x.pdf" }, { "--out", "x.pdf" }, { "a.trc", "b.trc", "--out", "x.pdf" },
        { "a.trc", "--cover", "logo.bmp", "--out", "x.pdf" } };
    for (const auto& arguments : wrong)
        EXPECT_EQ(runTool("trace-print", arguments).exitCode, 2) << arguments.size();
}

} // namespace

/*
 * Draws through the GDI calls into a recording printer and compares the calls it stored, written
 * as text in device pixels, with expected lists. The fixture installs the printer in the
 * process-wide spooler under one name, the tests open device contexts by that name, and they read
 * the result from the printer object they share with the spooler. An aborted document leaves no
 * entry, so a recording is read after its document has ended. One test starts this same program
 * again as a child, to compare recordings made with and without fonts.
 */
#include "PrintSample.h"

#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/RecordingPrinter.h"
#include "platform/testing/HangLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr char16_t kRecorder[] = u"Layout Recorder";

// A recording printer of 100 dpi on A4 with 5 mm margins, installed for each test.
class RecordingPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A4 is 210 x 297 mm, so the margins leave 200 x 287 mm. At 100 dpi that is 787.4 x 1129.9
        // pixels, cut to the 787 x 1129 on which the expected coordinates rest; another dpi or
        // margin changes them all.
        PageFormat format;
        format.m_dpi = 100;
        format.m_margins = QMarginsF(5, 5, 5, 5);
        m_printer = std::make_shared<RecordingPrinter>(kRecorder, format);
        PrintSpooler::instance().install(m_printer);
    }
    // The spooler outlives the test, so the printer is taken out under the name it was installed
    // with, and the next SetUp begins with an empty recording.
    void TearDown() override { PrintSpooler::instance().uninstall(kRecorder); }

    std::shared_ptr<RecordingPrinter> m_printer;
};

// A report-like page: a centred title, a framed table cell with right-aligned text, a clipped
// fill and a blit, in an anisotropic mapping of ten-thousandths of the page.
void reportPage(HDC dc)
{
    // HORZRES and VERTRES give the printable area in pixels, so 10000 logical units span it both
    // ways: x = 500 becomes 39.35 and y = 300 becomes 33.87.
    int width = GetDeviceCaps(dc, HORZRES);
    int height = GetDeviceCaps(dc, VERTRES);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 10000, 10000, nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    SetBkMode(dc, TRANSPARENT);
    // A negative height asks for the em and is scaled by the vertical mapping: 500 x 1129 / 10000
    // = 56.45, recorded as 56. The body font's 250 becomes 28 in the same way.
    auto title = CreateFontW(-500, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"Arial");
    // The font selected first is kept for the end; the later SelectObject returns the title font,
    // which needs no saving.
    auto old = SelectObject(dc, title);
    RECT band{500, 300, 9500, 900};
    DrawTextW(dc, u"DUVE REPORT", -1, &band, DT_CENTER | DT_SINGLELINE);
    auto body = CreateFontW(-250, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"Times New Roman");
    SelectObject(dc, body);
    // With TA_RIGHT the x of 9500 is the right end of the text. Alignment is state of the device
    // context and stays until it is set again.
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    TextOutW(dc, 9500, 1200, u"Span loss : 5.42 dB", 19);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    Rectangle(dc, 500, 1100, 9500, 1600);
    // A clip region is in device pixels and is not mapped, hence the sizes from GetDeviceCaps: 78
    // to 393 across and 225 to 282 down, recorded as 315x57.
    auto region = CreateRectRgn(width / 10, height / 5, width / 2, height / 4);
    SelectClipRgn(dc, region);
    RECT fill{0, 1800, 10000, 2600};
    auto grey = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &fill, grey);
    SelectClipRgn(dc, nullptr);
    PatBlt(dc, 500, 3000, 1000, 500, DSTINVERT);
    // The first font goes back in before the deletes, because a font must not be deleted while a
    // device context has it selected.
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteObject(region);
    DeleteObject(body);
    DeleteObject(title);
}

std::vector<std::string> record(const std::shared_ptr<RecordingPrinter>& printer)
{
    auto dc = CreateDCW(u"WINSPOOL", kRecorder, nullptr, nullptr);
    DOCINFOW info;
    info.lpszDocName = u"report";
    StartDocW(dc, &info);
    StartPage(dc);
    reportPage(dc);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    auto documents = printer->documents();
    // A recording without a document or page comes back as an empty list, so the comparison fails
    // with a readable difference instead of front() or back() being called on an empty vector.
    return documents.empty() || documents.back().m_pages.empty() ? std::vector<std::string>{}
                                                                  : documents.back().m_pages.front().m_calls;
}

// The page is 787 x 1129 pixels. "DUVE REPORT" in bold Arial of a 500 unit em (56 pixels) is
// 14793 design units of 2048 wide by the built-in metrics, 404.49 pixels, centred in 39 to 748;
// the title band clips it; the framed cell is filled, then outlined; the clip region cuts the
// grey fill; the inverted area is worked out on white paper (black) and drawn as an image.
TEST_F(RecordingPrinting, EveryCallOfThePageIsRecordedInDevicePixels)
{
    // A clip entry stands only where the clip differs from that of the drawing before it. Text is
    // placed by its baseline: y = 1200 maps to 135.48, and an ascent of 28 x 1825 / 2048 = 24.95
    // makes 160.43. The outline is a pixel smaller than the fill each way, as Rectangle leaves out
    // its right and bottom edges.
    const std::vector<std::string> expected = {
        "clip 39,34 709x68",
        "text 191.25,84.57 \"DUVE REPORT\" font=Liberation Sans/56/700 color=#000000",
        "clip 0,0 787x1129",
        "text 530.61,160.43 \"Span loss : 5.42 dB\" font=Liberation Serif/28/400 color=#000000",
        "rect 39,124 709x57 pen=none brush=#ffffff",
        "rect 39,124 708x56 pen=#000000/0/1 brush=none",
        "clip 78,225 315x57",
        "rect 0,203 787x91 pen=none brush=#c0c0c0",
        "clip 0,0 787x1129",
        "image 39,339 79x56 <- 0,0 79x56 79x56 crc=ece5",
    };
    EXPECT_EQ(record(m_printer), expected);
}

TEST_F(RecordingPrinting, TextIsMeasuredWithTheBuiltInMetrics)
{
    struct Case {
        const char16_t* m_face;
        int m_weight;
        const char16_t* m_text;
        LONG m_width;
        const char* m_why;
    };
    // Heights of -2048 make the widths the design units themselves.
    const Case cases[] = {
        {u"Arial", FW_NORMAL, u"Hello", 1479 + 1139 + 455 + 455 + 1139, "Arial's advances"},
        {u"Arial", FW_BOLD, u"Hello", 1479 + 1139 + 569 + 569 + 1251, "bold has its own"},
        {u"Times New Roman", FW_NORMAL, u"Hello", 1479 + 909 + 569 + 569 + 1024, "Times New Roman's"},
        {u"Courier New", FW_NORMAL, u"Hello", 5 * 1229, "a fixed pitch"},
        {u"No Such Face", FW_NORMAL, u"\u00e9t\u00e9", 1139 + 569 + 1139, "unknown faces measure as Arial"},
        {u"Arial", FW_NORMAL, u"\u4e2d", 1139, "characters beyond Latin-1 take the width of n"},
    };
    // Measuring needs only a device context, no open document. In its default mapping one unit is
    // one pixel, so no scaling enters the widths.
    auto dc = CreateDCW(nullptr, kRecorder, nullptr, nullptr);
    for (const auto& c : cases) {
        auto font = CreateFontW(-2048, 0, 0, 0, c.m_weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, c.m_face);
        auto old = SelectObject(dc, font);
        SIZE size{};
        auto length = static_cast<int>(std::char_traits<char16_t>::length(c.m_text));
        ASSERT_TRUE(GetTextExtentPoint32W(dc, c.m_text, length, &size));
        EXPECT_EQ(size.cx, c.m_width) << c.m_why;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // The string_view makes this a comparison of characters; two plain pointers would compare
        // addresses.
        bool serif = c.m_face == std::u16string_view(u"Times New Roman");
        bool mono = c.m_face == std::u16string_view(u"Courier New");
        EXPECT_EQ(metrics.tmAscent, mono ? 1705 : serif ? 1825 : 1854) << c.m_why;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // A positive height is the cell: ascent and descent together.
    auto cell = CreateFontW(2288, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, u"Arial");
    auto old = SelectObject(dc, cell);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    EXPECT_EQ(metrics.tmHeight, 2288);
    SelectObject(dc, old);
    DeleteObject(cell);
    DeleteDC(dc);
}

// The same drawing recorded by a child process that sees no font at all (fontconfig given an
// empty configuration) gives the same calls: nothing depends on the machine's fonts.
TEST_F(RecordingPrinting, TheRecordingIsTheSameWithoutAnyInstalledFont)
{
    // The variable is set only for the child, which writes its recording to the named file and
    // returns here. Without this return each child would start children of its own.
    if (const char* out = std::getenv("DUVE_RECORDING_OUT")) {
        QFile file(QString::fromLocal8Bit(out));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        auto dc = CreateDCW(nullptr, kRecorder, nullptr, nullptr);
        print_sample::print(dc, u"sample");
        DeleteDC(dc);
        auto documents = m_printer->documents();
        for (const auto& page : documents.back().m_pages) {
            file.write("page\n");
            for (const auto& call : page.m_calls)
                file.write((call + "\n").c_str());
        }
        return;
    }
    QTemporaryDir folder;
    auto config = folder.filePath(QStringLiteral("fonts.conf"));
    QFile empty(config);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // The configuration names no font directory, so fontconfig finds nothing, and its cache goes
    // into the temporary folder.
    empty.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + folder.path().toUtf8() + "</cachedir></fontconfig>\n");
    // Closing flushes the text to disk before a child reads it.
    empty.close();

    // Runs this one test in a new process and returns what it wrote. The checks inside are EXPECT,
    // since ASSERT returns without a value and would not compile in a lambda that returns a
    // string.
    auto run = [&](bool withFonts) {
        auto out = folder.filePath(withFonts ? QStringLiteral("with.txt") : QStringLiteral("without.txt"));
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DUVE_RECORDING_OUT"), out);
        if (!withFonts)
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
        child.setProcessEnvironment(environment);
        // The link in /proc leads to the running test program, so the child is the same build
        // wherever it lies; this ties the test to Linux.
        child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                    {QStringLiteral("--gtest_filter=RecordingPrinting.TheRecordingIsTheSameWithoutAnyInstalledFont")});
        EXPECT_TRUE(child.waitForFinished(duve::testing::kHangLimitMs));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        QFile result(out);
        EXPECT_TRUE(result.open(QIODevice::ReadOnly));
        return result.readAll().toStdString();
    };
    auto withFonts = run(true);
    auto withoutFonts = run(false);
    // Two empty files would also be equal, so some recorded text must be there first.
    EXPECT_NE(withFonts.find("text "), std::string::npos);
    EXPECT_EQ(withFonts, withoutFonts);
}

TEST_F(RecordingPrinting, AnAbortedDocumentIsNotRecorded)
{
    auto dc = CreateDCW(nullptr, kRecorder, nullptr, nullptr);
    DOCINFOW info;
    info.lpszDocName = u"kept";
    ASSERT_GT(StartDocW(dc, &info), 0);
    StartPage(dc);
    reportPage(dc);
    EndPage(dc);
    // A page without drawing still counts as a page, and its list of calls stays empty, without
    // even a clip entry.
    StartPage(dc);
    EndPage(dc);
    EndDoc(dc);
    info.lpszDocName = u"dropped";
    ASSERT_GT(StartDocW(dc, &info), 0);
    StartPage(dc);
    reportPage(dc);
    // Aborted with a drawn page still open: neither the page nor the document's name may turn up
    // in the recording, while the document finished earlier on the same device context stays.
    AbortDoc(dc);
    DeleteDC(dc);
    auto documents = m_printer->documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].m_name, u"kept");
    ASSERT_EQ(documents[0].m_pages.size(), 2u);
    EXPECT_TRUE(documents[0].m_pages[1].m_calls.empty());
    EXPECT_EQ(documents[0].m_pages[0].m_size, QSize(787, 1129));
}

TEST_F(RecordingPrinting, PixelReadsAndMixesOnPaper)
{
    auto dc = CreateDCW(nullptr, kRecorder, nullptr, nullptr);
    DOCINFOW info;
    info.lpszDocName = u"pixels";
    StartDocW(dc, &info);
    StartPage(dc);
    EXPECT_EQ(GetPixel(dc, 10, 10), CLR_INVALID) << "a page cannot be read back";
    EXPECT_EQ(SetPixel(dc, 10, 10, RGB(255, 0, 0)), RGB(255, 0, 0));
    auto memory = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(BitBlt(memory, 0, 0, 4, 4, dc, 0, 0, SRCCOPY)) << "nor copied from";
    DeleteDC(memory);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    auto documents = m_printer->documents();
    // A set pixel is recorded as a filled rectangle of one pixel, and the refused read and copy
    // add no entry.
    auto expected = std::vector<std::string>{"clip 0,0 787x1129", "rect 10,10 1x1 pen=none brush=#ff0000"};
    EXPECT_EQ(documents.back().m_pages.front().m_calls, expected);
}

} // namespace

/*
 * Prints through the GDI calls a program would make and checks what comes out: PDF files in a
 * temporary folder, error codes and device capabilities. The sample pages are drawn once on a
 * printer context and once on a memory DC; poppler's tools turn the PDF back into images, and the
 * ink of the two is compared in both directions. Tests that write files share a fixture that
 * points the process-wide PDF folder at a folder of their own, and the context tests at the end
 * look at resolutions, margins and missing printers without starting a document. A context may
 * carry one document after another, but a document has to be started before its pages and ended or
 * aborted before the next.
 */
#include "Canvas.h"
#include "PrintSample.h"

#include "platform/com/WindowsError.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/gdi/PrintFailure.h"
#include "platform/gdi/PrintSettings.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/QtImages.h"
#include "platform/gdi/RecordingPrinter.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

constexpr auto kPdf = PdfPrinter::kName;

struct ToolRun {
    // Stays -1 when the tool did not start or finish, so a check for 0 also catches a tool that is
    // not installed.
    int m_exitCode = -1;
    QString m_output;
};

// Waits up to a minute and returns the standard output; error output is not part of the result. A
// tool that fails to start makes the wait return false as well.
ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

DEVMODEW modeOf(SHORT orientation, SHORT dpi, SHORT paper = DMPAPER_A4)
{
    DEVMODEW mode;
    // dmFields says which members of the mode count, so a member set below without its flag here
    // would be ignored.
    mode.dmFields = DM_ORIENTATION | DM_PRINTQUALITY | DM_PAPERSIZE;
    mode.dmOrientation = orientation;
    // Takes a resolution in dpi or one of the DMRES_ qualities, as the draft case further down
    // does.
    mode.dmPrintQuality = dpi;
    mode.dmPaperSize = paper;
    return mode;
}

// Ink of one image that the other has not within `reach` pixels (dark pixels of a close colour).
struct Comparison {
    long m_ink = 0;
    // The part of m_ink without a counterpart, so it is at most m_ink.
    long m_unmatched = 0;
};

// Leaves out the paper and faint antialiased edges. The yellow of the checker, 255, 216, 0, has a
// grey value of 195 and so just counts as ink.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 200;
}

// Of the same colour at another coverage: antialiased edges lie between the ink and the paper,
// so the ink's distance from white keeps its direction.
bool near(QRgb a, QRgb b)
{
    // Each colour becomes a vector from white, so paper is zero and stronger ink is longer.
    double va[] = {255.0 - qRed(a), 255.0 - qGreen(a), 255.0 - qBlue(a)};
    double vb[] = {255.0 - qRed(b), 255.0 - qGreen(b), 255.0 - qBlue(b)};
    double dot = 0, na = 0, nb = 0;
    for (int i = 0; i < 3; ++i) {
        dot += va[i] * vb[i];
        na += va[i] * va[i];
        nb += vb[i] * vb[i];
    }
    // Compares the cosine of the angle with 0.95 without dividing by the lengths. Black against
    // mid grey gives 1 and matches; black against the red 220, 0, 0 gives about 0.87 and does not.
    return isInk(b) && dot > 0.95 * std::sqrt(na * nb);
}

// Looks in one direction: ink of `from` that `in` lacks. Extra ink in `in` goes unnoticed, so the
// caller runs it a second time with the images swapped. A reach of 2 searches a square of 5 by 5
// pixels around each ink pixel and stops at the first match.
Comparison inkOf(const QImage& from, const QImage& in, int reach)
{
    Comparison result;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            auto pixel = from.pixel(x, y);
            if (!isInk(pixel))
                continue;
            ++result.m_ink;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy) {
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    QPoint p(x + dx, y + dy);
                    // The bounds test has to come first: the window reaches over the edges, and
                    // the images may differ in size by a pixel.
                    found = in.rect().contains(p) && near(pixel, in.pixel(p));
                }
            }
            if (!found)
                ++result.m_unmatched;
        }
    }
    return result;
}

// Lays the page out on the size of the whole sheet, while print() uses HORZRES and VERTRES. The
// two layouts agree because the PDF page has no margins.
QImage renderOnMemoryDc(int page, QSize size, int dpi)
{
    Canvas canvas(size.width(), size.height());
    print_sample::page(canvas.dc(), page, size.width(), size.height(), dpi);
    return imageOfBitmap(canvas.bitmap()).convertToFormat(QImage::Format_RGB32);
}

class PdfPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test prints into a folder
        // other than its own.
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(PrintSettings::setPdfFolder(m_folder.path()));
    }
    // The setting outlives the test object, so it is changed while m_folder still exists and
    // before the folder is removed with the fixture.
    void TearDown() override { PrintSettings::setPdfFolder(QString()); }

    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    QTemporaryDir m_folder;
};

struct OrientationCase {
    SHORT m_orientation;
    const char* m_name;
    // In points of 1/72 inch, as pdfinfo prints them: 210 by 297 mm is 595.3 by 841.9, rounded to
    // 595 by 842.
    QSize m_pagePoints;
};

void PrintTo(const OrientationCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class PdfPages : public PdfPrinting, public ::testing::WithParamInterface<OrientationCase> { };

// The pages are rendered back with poppler and compared with the same drawing on a memory DC at
// the printer's resolution; the two rasterisers differ by antialiasing and hinting only.
TEST_P(PdfPages, TwoPagesMatchTheDrawingOnAMemoryDc)
{
    // One value for the device mode, for pdftoppm and for the memory DC; pixels can be compared
    // one to one because all three agree.
    constexpr SHORT kDpi = 150;
    auto mode = modeOf(GetParam().m_orientation, kDpi);
    auto dc = CreateDCW(u"WINSPOOL", kPdf, nullptr, &mode);
    ASSERT_NE(dc, nullptr);
    // Read while the context exists, as the drawing on the memory DC needs it after the printer
    // context is gone.
    QSize sheet(GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT));
    ASSERT_TRUE(print_sample::print(dc, u"C:\\Traces\\fibre 12.trc"));
    DeleteDC(dc);

    ASSERT_EQ(files(), QStringList{QStringLiteral("fibre 12.trc.pdf")});
    auto pdf = QDir(m_folder.path()).filePath(QStringLiteral("fibre 12.trc.pdf"));
    auto info = runTool(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(info.m_exitCode, 0) << "pdfinfo (poppler-utils) must be installed";
    EXPECT_TRUE(info.m_output.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    auto points = GetParam().m_pagePoints;
    EXPECT_TRUE(info.m_output.contains(QStringLiteral("Page size:       %1 x %2 pts").arg(points.width()).arg(points.height())))
        << info.m_output.toStdString();

    auto prefix = QDir(m_folder.path()).filePath(QStringLiteral("page"));
    ASSERT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), pdf, prefix})
                  .m_exitCode,
              0);
    auto kept = duve::testing::inBuild("printing-pages");
    std::filesystem::create_directories(kept);
    for (int page = 0; page < print_sample::kPages; ++page) {
        // pdftoppm counts pages from 1 and appends the number to the prefix; with two pages it has
        // a single digit.
        QImage printed(prefix + QStringLiteral("-%1.png").arg(page + 1));
        ASSERT_FALSE(printed.isNull());
        // The page size goes through points on its way back to pixels, so rounding may add or drop
        // one.
        EXPECT_LE(std::abs(printed.width() - sheet.width()), 1);
        EXPECT_LE(std::abs(printed.height() - sheet.height()), 1);
        auto drawn = renderOnMemoryDc(page, sheet, kDpi);
        printed = printed.convertToFormat(QImage::Format_RGB32);
        // Kept beside the build for a person to look at.
        auto name = QStringLiteral("%1-page%2").arg(QString::fromLatin1(GetParam().m_name)).arg(page + 1);
        printed.save(QString::fromStdString((kept / (name + "-printed.png").toStdString()).string()));
        drawn.save(QString::fromStdString((kept / (name + "-memory.png").toStdString()).string()));

        for (const auto& [from, in, what] : {std::tuple{&printed, &drawn, "printed ink missing from the memory DC"},
                                             std::tuple{&drawn, &printed, "memory DC ink missing from the page"}}) {
            auto result = inkOf(*from, *in, 2);
            // Keeps a nearly empty page from passing on the ratio below.
            EXPECT_GT(result.m_ink, 1000) << what;
            // Less than two percent may be unmatched: with 50000 pixels of ink, 999 pass and 1000
            // fail.
            EXPECT_LT(result.m_unmatched, result.m_ink / 50)
                << what << " on page " << page + 1 << ": " << result.m_unmatched << " of " << result.m_ink;
        }
    }
}

// The names become part of the test names, which may hold letters and digits, and of the images
// kept in the build folder.
INSTANTIATE_TEST_SUITE_P(Orientations, PdfPages,
                         ::testing::Values(OrientationCase{DMORIENT_PORTRAIT, "portrait", {595, 842}},
                                           OrientationCase{DMORIENT_LANDSCAPE, "landscape", {842, 595}}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(PdfPrinting, FontsOfTheScreenAreEmbedded)
{
    auto dc = CreateDCW(nullptr, kPdf, nullptr, nullptr);
    ASSERT_TRUE(print_sample::print(dc, u"fonts"));
    DeleteDC(dc);
    auto fonts = runTool(QStringLiteral("pdffonts"), {QDir(m_folder.path()).filePath(QStringLiteral("fonts.pdf"))});
    ASSERT_EQ(fonts.m_exitCode, 0);
    for (const char* family : {"LiberationSans-Bold", "LiberationSans", "LiberationSerif", "LiberationMono"}) {
        // Takes the text after the first occurrence of the family up to the end of that line,
        // where pdffonts has its yes and no columns. A family that is not listed gives an empty
        // text and fails too.
        auto line = fonts.m_output.section(QString::fromLatin1(family), 1, 1).section(u'\n', 0, 0);
        EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << family << " is not embedded:\n"
                                                              << fonts.m_output.toStdString();
    }
}

TEST_F(PdfPrinting, AnAbortedOrAbandonedDocumentLeavesNoFile)
{
    auto dc = CreateDCW(nullptr, kPdf, nullptr, nullptr);
    DOCINFOW info;
    info.lpszDocName = u"aborted";
    ASSERT_GT(StartDocW(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    print_sample::firstPage(dc, 1000, 1000, 150);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_GT(AbortDoc(dc), 0);
    // AbortDoc closes the open page along with the document, so there is no page left to end.
    EXPECT_EQ(EndPage(dc), SP_ERROR) << "the page went with the document";

    // The context is usable again after the abort; this time the document is left open, with an
    // open page, when the context is deleted.
    info.lpszDocName = u"abandoned";
    ASSERT_GT(StartDocW(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    print_sample::firstPage(dc, 1000, 1000, 150);
    DeleteDC(dc);
    EXPECT_TRUE(files().isEmpty()) << files().join(u' ').toStdString();
}

TEST_F(PdfPrinting, CallsOutOfOrderFailWithoutOutput)
{
    auto dc = CreateDCW(nullptr, kPdf, nullptr, nullptr);
    DOCINFOW info;
    info.lpszDocName = u"order";
    EXPECT_EQ(StartPage(dc), SP_ERROR) << "a page before the document";
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_EQ(AbortDoc(dc), SP_ERROR);
    ASSERT_GT(StartDocW(dc, &info), 0);
    // The refusal must leave the first document open, because the page calls below still work on
    // it.
    EXPECT_EQ(StartDocW(dc, &info), SP_ERROR) << "a second document on the same context";
    EXPECT_EQ(EndPage(dc), SP_ERROR) << "no page is open";
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_EQ(StartPage(dc), SP_ERROR) << "a page is open";
    // EndDoc ends the open page itself.
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    auto information = CreateICW(u"WINSPOOL", kPdf, nullptr, nullptr);
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(GetDeviceCaps(information, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(StartDocW(information, &info), SP_ERROR) << "an information context prints nothing";
    DeleteDC(information);

    auto screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(StartDocW(screen, &info), SP_ERROR);
    DeleteDC(screen);
    // One file, from the one document that was started; the refused calls added none.
    EXPECT_EQ(files(), QStringList{QStringLiteral("order.pdf")});
}

TEST_F(PdfPrinting, DocumentNamesBecomeFileNamesInTheFolder)
{
    struct Case {
        QString m_document;
        QString m_file;
        const char* m_why;
    };
    // The name is cut at slashes and backslashes, refused characters become underscores, and .pdf
    // is added unless it is there: "a:b*c?.pdf" has three characters replaced and keeps its
    // ending, while "fibre.trc" keeps .trc in front of the new one. Two cases expect Document.pdf
    // without a number, which holds because asking for a name creates no file.
    const Case cases[] = {
        {QStringLiteral("C:\\traces\\fibre.trc"), QStringLiteral("fibre.trc.pdf"), "the last part of a Windows path"},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd.pdf"), "no climbing out of the folder"},
        {QStringLiteral("a:b*c?.pdf"), QStringLiteral("a_b_c_.pdf"), "characters file systems refuse"},
        {QStringLiteral("..."), QStringLiteral("Document.pdf"), "nothing left of the name"},
        {QString(), QStringLiteral("Document.pdf"), "no name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo(PdfPrinter::fileFor(m_folder.path(), c.m_document)).fileName(), c.m_file) << c.m_why;

    // Here the file does exist, so the name has to move on to the next free one.
    QFile taken(QDir(m_folder.path()).filePath(QStringLiteral("report.pdf")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    EXPECT_EQ(QFileInfo(PdfPrinter::fileFor(m_folder.path(), QStringLiteral("report"))).fileName(),
              QStringLiteral("report (2).pdf"))
        << "a file already there is kept";
}

TEST_F(PdfPrinting, AFolderThatCannotBeMadeFailsTheDocument)
{
    QFile blocker(QDir(m_folder.path()).filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be made below a regular file, whatever the rights of the user. The setting
    // itself is accepted, and the failure shows up when a document starts.
    ASSERT_TRUE(PrintSettings::setPdfFolder(QDir(m_folder.path()).filePath(QStringLiteral("file/below"))));
    auto dc = CreateDCW(nullptr, kPdf, nullptr, nullptr);
    DOCINFOW info;
    info.lpszDocName = u"nowhere";
    EXPECT_EQ(StartDocW(dc, &info), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    DeleteDC(dc);
}

// The file of a document goes in place whole or not at all: an output the printer cannot write
// fails the document, says why (for the program that printed it) and leaves what was there.
TEST_F(PdfPrinting, AnOutputThatCannotBeWrittenFailsTheDocumentAndKeepsTheOldFile)
{
    const QString old = QDir(m_folder.path()).filePath(QStringLiteral("old.pdf"));
    struct Case {
        const char* m_what;
        QFile::Permissions m_permissions;
        long long m_sizeLimit; // -1: none
        DWORD m_error;
    };
    // A rename into place needs rights on the folder and not on the old file, so the read-only
    // case depends on the printer respecting the file's mode. In the second case the file is
    // writable and the limit of 16 KiB is what stops the output.
    const Case cases[] = {
        {"a read-only file, even for root", QFile::ReadOwner, -1, ERROR_ACCESS_DENIED},
        {"a full disk", QFile::ReadOwner | QFile::WriteOwner, 16 * 1024, ERROR_FILE_TOO_LARGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_what);
        // Each case starts from a fresh file with the known content, whatever the case before it
        // left.
        QFile::remove(old);
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the earlier report");
        file.close();
        file.setPermissions(c.m_permissions);
        const auto output = old.toStdU16String();
        auto dc = CreateDCW(nullptr, kPdf, nullptr, nullptr);
        bool printed = true;
        {
            // The inner block ends the limit with the print call, before the test goes on to work
            // with files itself.
            std::optional<duve::testing::FileSizeLimit> limit;
            if (c.m_sizeLimit >= 0)
                limit.emplace(c.m_sizeLimit, duve::testing::FileSizeLimit::Write::Fails);
            printed = print_sample::print(dc, u"report", output.c_str());
        }
        // Read before DeleteDC, which could set an error of its own.
        const DWORD error = GetLastError();
        DeleteDC(dc);
        EXPECT_FALSE(printed);
        EXPECT_EQ(error, c.m_error);
        // The record of the failure has to agree with the last error and name the output as it was
        // passed in.
        const auto failure = LastPrintFailure();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->m_output, output) << "the failure names the file";
        EXPECT_EQ(failure->m_error, c.m_error);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("the earlier report"));
        file.close();
        EXPECT_EQ(files(), QStringList{QStringLiteral("old.pdf")}) << "no temporary is left";
    }
}

TEST_F(PdfPrinting, AReplacedFileKeepsItsMode)
{
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("kept.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    file.setPermissions(mode);
    // An explicit output names the exact file to write, so the existing file is replaced and no
    // numbered name is chosen.
    const auto output = path.toStdU16String();
    auto dc = CreateDCW(nullptr, kPdf, nullptr, nullptr);
    EXPECT_TRUE(print_sample::print(dc, u"report", output.c_str()));
    DeleteDC(dc);
    // Qt also reports the rights of the current user, which were not part of the mode set above,
    // so they are masked out.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file was empty before, so the PDF signature shows that it was really replaced and did
    // not just keep its mode.
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
}

struct CapsCase {
    SHORT m_paper;
    SHORT m_orientation;
    SHORT m_dpi;
    int m_horzRes;
    int m_vertRes;
    // Whole millimetres, unlike the two pixel sizes above: Letter is 215.9 mm wide and reports
    // 216.
    int m_horzSize;
    const char* m_why;
};

TEST(PrinterContext, DeviceCapsFollowTheDeviceMode)
{
    // Pixels are millimetres / 25.4 * dpi, rounded: 210 mm at 600 dpi is 4960.6, so 4961, and the
    // 297 mm side is 7015.7, so 7016. Landscape swaps the sides before this.
    const CapsCase cases[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, 600, 4961, 7016, 210, "A4 at the PDF printer's 600 dpi"},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, 300, 3508, 2480, 297, "landscape turns the sheet"},
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 200, 1700, 2200, 216, "Letter, 8.5 by 11 inches"},
        {DMPAPER_A5, DMORIENT_PORTRAIT, DMRES_DRAFT, 874, 1240, 148, "draft quality is 150 dpi"},
    };
    for (const auto& c : cases) {
        auto mode = modeOf(c.m_orientation, c.m_dpi, c.m_paper);
        auto dc = CreateDCW(u"WINSPOOL", kPdf, nullptr, &mode);
        ASSERT_NE(dc, nullptr) << c.m_why;
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.m_horzRes) << c.m_why;
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.m_vertRes) << c.m_why;
        EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), c.m_horzSize) << c.m_why;
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.m_horzRes) << c.m_why << ": the PDF page has no margins";
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0) << c.m_why;
        DeleteDC(dc);
    }
}

TEST(PrinterContext, MarginsOfTheSheetOffsetThePrintableArea)
{
    PageFormat format;
    format.m_dpi = 254; // ten pixels a millimetre
    // Left, top, right and bottom, all different, so a mix-up of sides changes at least one of the
    // numbers below.
    format.m_margins = QMarginsF(5, 4, 3, 6);
    auto printer = std::make_shared<RecordingPrinter>(u"Margins", format);
    PrintSpooler::instance().install(printer);
    auto portrait = modeOf(DMORIENT_PORTRAIT, 254);
    auto landscape = modeOf(DMORIENT_LANDSCAPE, 254);
    auto dc = CreateDCW(nullptr, u"Margins", nullptr, &portrait);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 50);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 40);
    // The width loses left and right, (5 + 3) * 10 = 80 pixels, and the height loses top and
    // bottom, (4 + 6) * 10 = 100.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2100 - 80);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2970 - 100);
    DeleteDC(dc);
    // In landscape the sheet's left edge lies at the bottom.
    dc = CreateDCW(nullptr, u"Margins", nullptr, &landscape);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2970);
    // The top margin of 4 mm now lies on the left and the right margin of 3 mm on top, so the
    // width loses the 100 and the height the 80.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 40);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 30);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2970 - 100);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2100 - 80);
    DeleteDC(dc);
    // The spooler is shared by the process, so the printer would otherwise still be there for
    // later tests.
    PrintSpooler::instance().uninstall(u"Margins");
}

TEST(PrinterContext, AMissingPrinterIsAClearError)
{
    // Cleared before each creation, so that the code read afterwards comes from that call and not
    // from an earlier one.
    SetLastError(0);
    EXPECT_EQ(CreateDCW(u"WINSPOOL", u"No Such Printer", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    SetLastError(0);
    EXPECT_EQ(CreateICW(u"WINSPOOL", nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    // Starts as a value other than null, to show that a failed open clears the handle.
    HANDLE handle = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinterW(u"No Such Printer", &handle, nullptr));
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_FALSE(SetDefaultPrinterW(u"No Such Printer"));
}

TEST(PrinterContext, FixedMappingModesUseThePrintersResolution)
{
    auto mode = modeOf(DMORIENT_PORTRAIT, 600);
    auto dc = CreateDCW(nullptr, kPdf, nullptr, &mode);
    SetMapMode(dc, MM_LOENGLISH);
    // A unit of MM_LOENGLISH is a hundredth of an inch and y grows upwards, so 100, -100 is one
    // inch right and one inch down: 600 device pixels each way, both positive.
    POINT inch{100, -100};
    LPtoDP(dc, &inch, 1);
    EXPECT_EQ(inch.x, 600);
    EXPECT_EQ(inch.y, 600);
    DeleteDC(dc);
}

} // namespace

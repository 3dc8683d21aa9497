/*
 * Checks the printer functions of the Win32 API against the spooler: listing printers, the default
 * printer, the job list of a queue and the merging of print settings. The fixture adds a recording
 * printer next to the PDF printer and afterwards restores the default, which is state shared by
 * all tests of the process. The helpers ask for the needed size first and fetch second, as these
 * functions expect. The structures they return hold pointers to strings, so each buffer has to
 * outlive the reading of its entries.
 */
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char16_t kQueue[] = u"Queue Recorder";

class Spooler : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageFormat format;
        format.m_dpi = 100;
        PrintSpooler::instance().install(std::make_shared<RecordingPrinter>(kQueue, format));
    }
    // One test removes the queue itself and another printer may be the default by now, so
    // uninstall has to accept a name that is already gone, and the default is set back for the
    // next test.
    void TearDown() override
    {
        PrintSpooler::instance().uninstall(kQueue);
        SetDefaultPrinterW(PdfPrinter::kName);
    }
};

// Fetches the list at one level and checks the size protocol on the way: no buffer fails and
// reports the size, one byte less fails, the exact size succeeds. At least one printer has to
// match the flags, as the first call is expected to fail.
std::vector<BYTE> printersAt(DWORD flags, DWORD level, DWORD& count)
{
    DWORD needed = 0;
    EXPECT_FALSE(EnumPrintersW(flags, nullptr, level, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    std::vector<BYTE> buffer(needed);
    EXPECT_FALSE(EnumPrintersW(flags, nullptr, level, buffer.data(), needed - 1, &needed, &count))
        << "one byte short";
    EXPECT_TRUE(EnumPrintersW(flags, nullptr, level, buffer.data(), needed, &needed, &count));
    return buffer;
}

// The entries lie at the start of the buffer and their strings behind them in the same block.
// Moving a Jobs keeps that block; a copy's pointers would still lead into the original. at() does
// not check its index, which must be below m_count.
struct Jobs {
    std::vector<BYTE> m_buffer;
    DWORD m_count = 0;
    const JOB_INFO_2W* at(DWORD i) const { return reinterpret_cast<const JOB_INFO_2W*>(m_buffer.data()) + i; }
};

Jobs jobsOf(HANDLE printer)
{
    Jobs jobs;
    DWORD needed = 0;
    // The result is not checked, because it depends on the queue: with jobs the call fails for
    // want of room, without jobs there is nothing to fit.
    EnumJobsW(printer, 0, 100, 2, nullptr, 0, &needed, &jobs.m_count);
    // An empty queue needs 0 bytes; the one byte keeps data() from being null, while the size
    // passed on stays 0.
    jobs.m_buffer.resize(std::max<DWORD>(needed, 1));
    EXPECT_TRUE(EnumJobsW(printer, 0, 100, 2, jobs.m_buffer.data(), needed, &needed, &jobs.m_count));
    return jobs;
}

// The job count by a second way, from the printer's own record, to hold against the list of
// jobsOf.
DWORD jobCountOf(HANDLE printer)
{
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));
    return reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->cJobs;
}

TEST_F(Spooler, PrintersAreListedWithTheDefaultMarked)
{
    DWORD count = 0;
    auto buffer = printersAt(PRINTER_ENUM_LOCAL, 4, count);
    std::vector<std::u16string> names;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        names.emplace_back(printers[i].pPrinterName);
    ASSERT_GE(count, 2u);
    EXPECT_EQ(names[0], PdfPrinter::kName);
    EXPECT_TRUE(printers[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
    EXPECT_NE(std::find(names.begin(), names.end(), kQueue), names.end());

    auto level2 = printersAt(PRINTER_ENUM_DEFAULT, 2, count);
    ASSERT_EQ(count, 1u);
    const auto& info = *reinterpret_cast<const PRINTER_INFO_2W*>(level2.data());
    EXPECT_EQ(std::u16string(info.pPrinterName), PdfPrinter::kName);
    EXPECT_EQ(std::u16string(info.pPortName), u"PDF:");
    ASSERT_NE(info.pDevMode, nullptr);
    EXPECT_EQ(info.pDevMode->dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(info.pDevMode->dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(info.pDevMode->dmPrintQuality, 600);

    DWORD needed = 0;
    // No buffer is given here either, so the error code tells that the level is checked before the
    // size.
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 3, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
}

TEST_F(Spooler, TheDefaultPrinterComesFromTheSettings)
{
    WCHAR name[64];
    DWORD size = 64;
    ASSERT_TRUE(GetDefaultPrinterW(name, &size));
    EXPECT_EQ(std::u16string(name), PdfPrinter::kName);

    ASSERT_TRUE(SetDefaultPrinterW(kQueue));
    // The size goes in as room and comes out as need, in characters with the terminator: the name
    // has 14, so a room of 2 fails and leaves 15, which is just enough for the next call.
    size = 2;
    EXPECT_FALSE(GetDefaultPrinterW(name, &size));
    EXPECT_EQ(size, std::char_traits<char16_t>::length(kQueue) + 1);
    ASSERT_TRUE(GetDefaultPrinterW(name, &size));
    EXPECT_EQ(std::u16string(name), kQueue);

    // A default printer that went away falls back to the PDF printer.
    PrintSpooler::instance().uninstall(kQueue);
    // The earlier call changed the size, so the full room of the array is given again.
    size = 64;
    ASSERT_TRUE(GetDefaultPrinterW(name, &size));
    EXPECT_EQ(std::u16string(name), PdfPrinter::kName);
}

// What the thermal-printer rule of the report printer polls: a job is in the list while its
// document is open, printing while it is handed over, and gone once printed.
TEST_F(Spooler, TheJobListFollowsTheDocument)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(kQueue, &printer, nullptr));
    EXPECT_EQ(jobsOf(printer).m_count, 0u);

    auto dc = CreateDCW(u"WINSPOOL", kQueue, nullptr, nullptr);
    DOCINFOW info;
    info.lpszDocName = u"C:\\traces\\fibre.trc";
    // StartDocW returns the job's number, the same that the list shows as JobId.
    auto job = StartDocW(dc, &info);
    ASSERT_GT(job, 0);
    StartPage(dc);
    EndPage(dc);
    StartPage(dc);
    auto open = jobsOf(printer);
    ASSERT_EQ(open.m_count, 1u);
    EXPECT_EQ(open.at(0)->JobId, static_cast<DWORD>(job));
    EXPECT_EQ(std::u16string(open.at(0)->pDocument), u"C:\\traces\\fibre.trc");
    EXPECT_EQ(std::u16string(open.at(0)->pPrinterName), kQueue);
    EXPECT_EQ(open.at(0)->Status, JOB_STATUS_SPOOLING);
    // Only ended pages count: the first is finished and the second still open, so the total is 1.
    // Position also counts from 1.
    EXPECT_EQ(open.at(0)->TotalPages, 1u);
    EXPECT_EQ(open.at(0)->Position, 1u);
    EXPECT_FALSE(open.at(0)->Status & JOB_STATUS_PRINTING);
    EXPECT_EQ(jobCountOf(printer), 1u);

    EndPage(dc);
    EndDoc(dc);
    // The job is gone as soon as EndDoc returns, so no waiting is needed here.
    EXPECT_EQ(jobsOf(printer).m_count, 0u);
    EXPECT_EQ(jobCountOf(printer), 0u);
    DeleteDC(dc);
    EXPECT_TRUE(ClosePrinter(printer));
    EXPECT_FALSE(ClosePrinter(printer)) << "a handle closes once";
    DWORD needed = 0;
    DWORD count = 0;
    // An empty queue alone would let a call without a buffer succeed, as in jobsOf, so this
    // failure comes from the closed handle.
    EXPECT_FALSE(EnumJobsW(printer, 0, 1, 2, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Spooler, DocumentPropertiesMergeOrientationAndPaperIntoTheDefaults)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(PdfPrinter::kName, &printer, nullptr));
    // With no mode flags the call only reports how many bytes a DEVMODEW needs; with DM_OUT_BUFFER
    // it fills one and returns 1, which is IDOK.
    EXPECT_EQ(DocumentPropertiesW(nullptr, printer, nullptr, nullptr, nullptr, 0), LONG(sizeof(DEVMODEW)));
    DEVMODEW defaults;
    ASSERT_EQ(DocumentPropertiesW(nullptr, printer, nullptr, &defaults, nullptr, DM_OUT_BUFFER), 1);
    EXPECT_EQ(std::u16string(defaults.dmDeviceName), PdfPrinter::kName);

    DEVMODEW asked = defaults;
    // dmFields names the members to be taken from the input; here those are orientation and paper
    // size.
    asked.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    asked.dmOrientation = DMORIENT_LANDSCAPE;
    asked.dmPaperSize = DMPAPER_LETTER;
    DEVMODEW merged;
    ASSERT_EQ(DocumentPropertiesW(nullptr, printer, nullptr, &merged, &asked, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
    EXPECT_EQ(merged.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(merged.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(merged.dmPrintQuality, 600) << "what was not asked keeps the default";

    auto dc = CreateDCW(u"WINSPOOL", PdfPrinter::kName, nullptr, &merged);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    // Landscape turns the Letter sheet, so its 11 inch side is the width: 11 x 600 = 6600, where
    // portrait would give 8.5 x 600 = 5100.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 6600) << "11 inches at 600 dpi";
    DeleteDC(dc);
    ClosePrinter(printer);
}

} // namespace

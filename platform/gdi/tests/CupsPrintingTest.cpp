// Printing through a queue of a CUPS server, as .ci/cups-check.sh sets one up: a cups-pdf queue
// (DUVE_CUPS_QUEUE) writing into a folder (DUVE_CUPS_PDF_DIR). Skipped where no server answers.

#include "PrintSample.h"

#include "platform/gdi/CupsPrinter.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/testing/HangLimit.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string environment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

DWORD activeJobs(HANDLE printer, bool& sawPrinting)
{
    DWORD needed = 0;
    DWORD count = 0;
    // The first call has no buffer and only asks how many bytes the job list takes.
    EnumJobsW(printer, 0, 100, 1, nullptr, 0, &needed, &count);
    // Room for at least one entry keeps the buffer non-empty when the queue has no jobs.
    std::vector<BYTE> buffer(std::max<DWORD>(needed, sizeof(JOB_INFO_1W)));
    if (!EnumJobsW(printer, 0, 100, 1, buffer.data(), static_cast<DWORD>(buffer.size()), &needed, &count))
        return 0;
    const auto* jobs = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        sawPrinting = sawPrinting || (jobs[i].Status & JOB_STATUS_PRINTING);
    return count;
}

TEST(CupsPrinting, TheDocumentReachesTheQueueAndLeavesItAsAPdf)
{
    if (!CupsPrinter::serverReachable())
        GTEST_SKIP() << "No CUPS server answers (" << environment("CUPS_SERVER", "the local scheduler")
                     << "); .ci/cups-check.sh installs and starts one";
    // A queue named through the environment must exist, so its absence fails the test; the default
    // queue may be missing, which only skips it.
    bool named = std::getenv("DUVE_CUPS_QUEUE") != nullptr;
    auto queue = QString::fromStdString(environment("DUVE_CUPS_QUEUE", "DUVE-PDF"));
    auto folder = QString::fromStdString(environment("DUVE_CUPS_PDF_DIR", "/var/spool/cups-pdf/ANONYMOUS"));
    auto name = queue.toStdU16String();
    auto dc = CreateDCW(u"WINSPOOL", name.c_str(), nullptr, nullptr);
    if (!dc && !named)
        GTEST_SKIP() << "The CUPS server has no queue " << queue.toStdString() << "; .ci/cups-check.sh makes one";
    ASSERT_NE(dc, nullptr) << "no CUPS queue " << queue.toStdString();
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_GT(GetDeviceCaps(dc, LOGPIXELSY), 0);

    // The time in milliseconds sets this run's title apart, so the search below does not pick up a
    // PDF of an earlier run.
    auto document = QStringLiteral("duve-cups-%1").arg(QDateTime::currentMSecsSinceEpoch());
    auto title = document.toStdU16String();
    ASSERT_TRUE(print_sample::print(dc, title.c_str())) << "error " << GetLastError();
    DeleteDC(dc);

    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.c_str(), &printer, nullptr));
    bool sawPrinting = false;
    // One deadline covers both waits: if the job takes 80 seconds to leave the queue, about 10
    // remain for the file to appear.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (activeJobs(printer, sawPrinting) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The loop also ends on timeout, so the queue is asked once more to tell the two endings
    // apart.
    EXPECT_EQ(activeJobs(printer, sawPrinting), 0u) << "the job is still in the queue";
    ClosePrinter(printer);

    // cups-pdf names its file after the job's title.
    QString written;
    while (written.isEmpty() && std::chrono::steady_clock::now() < deadline) {
        // The wildcard allows for characters between the title and the extension. The entries are
        // bare names, hence filePath afterwards.
        auto found = QDir(folder).entryList({document + QStringLiteral("*.pdf")}, QDir::Files);
        if (!found.isEmpty())
            written = QDir(folder).filePath(found.front());
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_FALSE(written.isEmpty()) << "no " << document.toStdString() << "*.pdf in " << folder.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {written});
    // This is also false when pdfinfo could not be started.
    ASSERT_TRUE(info.waitForFinished(duve::testing::kHangLimitMs));
    auto text = QString::fromUtf8(info.readAllStandardOutput());
    // The line break after the 2 keeps counts such as 20 from matching. As this check does not end
    // the test, the file is still removed when the count is wrong.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << text.toStdString();
    QFile::remove(written);
}

} // namespace

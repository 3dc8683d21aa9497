/*
 * Prints through CUPS and answers questions about its printers. A document is drawn as PDF into a
 * descriptor, which belongs either to a temporary spool file or to the output file the caller
 * named. begin opens that descriptor and creates the PDF object, so it must succeed before pages
 * are started or the document is ended or aborted. end finishes the PDF, then submits the spool
 * file to the queue or commits the output file. Errors on the way go through one reporting
 * function.
 */
#include "platform/gdi/CupsPrinter.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/Bstr.h"
#include "platform/com/WindowsError.h"
#include "platform/gdi/PdfDocument.h"
#include "platform/gdi/PrintFailure.h"
#include "platform/win/WinApi.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cerrno>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

QPrinterInfo infoOf(const std::u16string& name)
{
    return QPrinterInfo::printerInfo(QString::fromStdU16String(name));
}

// The document is drawn as PDF into a spool file of the CUPS library's, checked at every write,
// and handed to the queue whole; Qt's own CUPS engine drops both a failed write and a refused
// job without a word. A document given a file instead goes into that file, whole or not at all.
class CupsBackend : public PrintBackend {
public:
    CupsBackend(std::u16string printer, const PageFormat& format, QString document, QString output)
        : m_name(std::move(printer)), m_format(format), m_document(std::move(document)), m_output(std::move(output))
    {
    }

    // The PDF object goes first because it was given the descriptor that removeSpool closes.
    ~CupsBackend() override
    {
        m_pdf.reset();
        removeSpool();
    }

    bool begin() override
    {
        // The printer must be known even when the document goes to a file.
        if (infoOf(m_name).isNull())
            return fail(ERROR_INVALID_PRINTER_NAME);
        int descriptor = -1;
        if (!m_output.isEmpty()) {
            m_file = std::make_unique<AtomicFile>(QFile::encodeName(m_output).toStdString());
            if (const int error = m_file->create())
                return fail(WindowsErrorOf(error));
            descriptor = m_file->descriptor();
        } else {
            char name[1024];
            // Creates and opens a new file and writes its path into name. Both are kept: the
            // descriptor for writing, the path for submitting and deleting.
            m_spoolDescriptor = cupsTempFd(name, sizeof name);
            if (m_spoolDescriptor < 0)
                return fail(WindowsErrorOf(errno));
            m_spool = name;
            descriptor = m_spoolDescriptor;
        }
        m_pdf = std::make_unique<PdfDocument>(m_format, m_document, descriptor);
        return true;
    }

    QPainter* startPage() override { return m_pdf->startPage(); }

    bool endPage() override { return true; }

    bool end() override
    {
        // A document without pages is dropped and counts as success, so no empty job reaches the
        // queue.
        if (!m_pdf->hasPages()) {
            abort();
            return true;
        }
        // The error is taken before abort clears up, so the cause of the failure is what gets
        // reported.
        if (const int error = m_pdf->finish()) {
            abort();
            return fail(WindowsErrorOf(error));
        }
        if (m_file) {
            if (const int error = m_file->commit()) {
                m_file->discard();
                return fail(WindowsErrorOf(error));
            }
            return true;
        }
        return submit();
    }

    void abort() override
    {
        m_pdf->abandon();
        if (m_file)
            m_file->discard();
        removeSpool();
    }

private:
    // Names the output file when there is one, otherwise the printer, and hands back the
    // reporter's result as the caller's own.
    bool fail(DWORD error, std::string reason = {})
    {
        return ReportPrintFailure({m_output.isEmpty() ? m_name : m_output.toStdU16String(), error, std::move(reason)});
    }

    bool submit()
    {
        // For example, "office/draft" gives the queue "office". Without a slash find returns npos
        // and substr keeps the whole name.
        const auto full = utf16ToUtf8(m_name);
        // The queue's name without the instance a printer name may carry ("queue/instance").
        const auto queue = full.substr(0, full.find('/'));
        // The option below holds a bare pointer into this string, so it must live until
        // cupsPrintFile has returned. The casts are needed because the option's fields are not
        // const.
        const auto media = m_format.m_paper.key().toStdString();
        std::vector<cups_option_t> options {{const_cast<char*>("media"), const_cast<char*>(media.c_str())}};
        if (m_format.m_orientation == QPageLayout::Landscape)
            options.push_back({const_cast<char*>("landscape"), const_cast<char*>("")});
        const auto title = m_document.toStdString();
        const int job = cupsPrintFile(queue.c_str(), m_spool.c_str(), title.c_str(), static_cast<int>(options.size()),
            options.data());
        // cupsPrintFile returns 0 on failure and a job number otherwise. The text is copied at
        // once, before another call can replace CUPS's last error.
        const std::string refusal = job == 0 ? cupsLastErrorString() : "";
        // The file has been sent to the server by now, so it is removed whether or not the job was
        // accepted.
        removeSpool();
        if (job == 0)
            return fail(ERROR_WRITE_FAULT, "the document was refused: " + refusal);
        return true;
    }

    // Can be called repeatedly, as submit, abort and the destructor may follow one another: the
    // fields are reset, so a second call does nothing. The unset descriptor is -1 because 0 is a
    // valid one.
    void removeSpool()
    {
        if (m_spoolDescriptor >= 0)
            ::close(m_spoolDescriptor);
        m_spoolDescriptor = -1;
        if (!m_spool.empty())
            ::unlink(m_spool.c_str());
        m_spool.clear();
    }

    std::u16string m_name;
    PageFormat m_format;
    QString m_document;
    QString m_output;
    std::unique_ptr<AtomicFile> m_file;
    std::string m_spool;
    int m_spoolDescriptor = -1;
    std::unique_ptr<PdfDocument> m_pdf;
};

// States without a counterpart here, such as a job still waiting, give 0, meaning no status flag.
DWORD statusOf(ipp_jstate_t state)
{
    switch (state) {
    case IPP_JSTATE_HELD:
        return JOB_STATUS_PAUSED;
    case IPP_JSTATE_PROCESSING:
        return JOB_STATUS_PRINTING;
    case IPP_JSTATE_STOPPED:
        return JOB_STATUS_ERROR;
    default:
        return 0;
    }
}

// The result is in UTC. tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and
// 1. SYSTEMTIME puts the weekday between month and day, and the initialiser follows that order.
SYSTEMTIME systemTimeOf(time_t when)
{
    std::tm parts{};
    gmtime_r(&when, &parts);
    return {static_cast<WORD>(parts.tm_year + 1900), static_cast<WORD>(parts.tm_mon + 1),
            static_cast<WORD>(parts.tm_wday), static_cast<WORD>(parts.tm_mday), static_cast<WORD>(parts.tm_hour),
            static_cast<WORD>(parts.tm_min), static_cast<WORD>(parts.tm_sec), 0};
}

} // namespace

PageFormat CupsPrinter::defaultFormat() const
{
    PageFormat format;
    auto info = infoOf(name());
    // An unknown printer gets the defaults of PageFormat instead of an error.
    if (info.isNull())
        return format;
    QPrinter printer(info, QPrinter::HighResolution);
    auto layout = printer.pageLayout();
    format.m_paper = layout.pageSize();
    format.m_dpi = printer.resolution();
    // The printer's smallest margins, as they stand on the portrait sheet.
    layout.setOrientation(QPageLayout::Portrait);
    format.m_margins = layout.minimumMargins();
    return format;
}

std::unique_ptr<PrintBackend> CupsPrinter::backend(const PageFormat& format, const QString& document,
                                                   const QString& output)
{
    return std::make_unique<CupsBackend>(name(), format, document, output);
}

std::vector<PrintJob> CupsPrinter::jobs() const
{
    auto result = Printer::jobs();
    cups_job_t* jobs = nullptr;
    auto destination = utf16ToUtf8(name());
    // The 0 asks for the jobs of all users, not just the current one, and the last argument leaves
    // out finished jobs.
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, destination.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < count; ++i) {
        PrintJob job;
        job.m_id = static_cast<DWORD>(jobs[i].id);
        job.m_document = utf8ToUtf16(jobs[i].title ? jobs[i].title : "");
        job.m_user = utf8ToUtf16(jobs[i].user ? jobs[i].user : "");
        job.m_status = statusOf(jobs[i].state);
        // CUPS gives the size in kilobytes: 12 becomes 12288 bytes.
        job.m_size = static_cast<DWORD>(jobs[i].size) * 1024;
        job.m_submitted = systemTimeOf(jobs[i].creation_time);
        result.push_back(std::move(job));
    }
    // Freed only after the loop, which has copied the titles and user names out of the array.
    cupsFreeJobs(count, jobs);
    return result;
}

std::vector<std::u16string> CupsPrinter::available()
{
    std::vector<std::u16string> names;
    for (const auto& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdU16String());
    return names;
}

bool CupsPrinter::serverReachable()
{
    // Gives up after 2000 milliseconds, so a server that does not answer cannot hold the caller
    // for long. The connection is closed unused; being able to open it is the answer.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 2000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

#include "platform/gdi/CupsPrinter.h"

#include "platform/com/Bstr.h"
#include "platform/win/WinApi.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <ctime>

namespace {

QPrinterInfo infoOf(const std::u16string& name)
{
    return QPrinterInfo::printerInfo(QString::fromStdU16String(name));
}

class CupsBackend : public PrintBackend {
public:
    CupsBackend(std::u16string printer, const PageFormat& format, QString document, QString output)
        : m_name(std::move(printer)), m_format(format), m_document(std::move(document)), m_output(std::move(output))
    {
    }

    bool begin() override
    {
        auto info = infoOf(m_name);
        if (info.isNull()) {
            SetLastError(ERROR_INVALID_PRINTER_NAME);
            return false;
        }
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        m_printer->setDocName(m_document);
        m_printer->setFullPage(false);
        m_printer->setResolution(m_format.m_dpi);
        m_printer->setPageLayout(m_format.layout());
        if (!m_output.isEmpty())
            m_printer->setOutputFileName(m_output);
        return m_printer->isValid();
    }

    QPainter* startPage() override
    {
        if (!m_painter.isActive())
            return m_painter.begin(m_printer.get()) ? &m_painter : nullptr;
        return m_printer->newPage() ? &m_painter : nullptr;
    }

    bool endPage() override { return true; }

    bool end() override
    {
        if (!m_painter.isActive())
            return true;
        m_painter.end();
        if (m_printer->printerState() != QPrinter::Error)
            return true;
        SetLastError(ERROR_WRITE_FAULT);
        return false;
    }

    void abort() override
    {
        if (m_printer)
            m_printer->abort();
        if (m_painter.isActive())
            m_painter.end();
    }

private:
    std::u16string m_name;
    PageFormat m_format;
    QString m_document;
    QString m_output;
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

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
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, destination.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < count; ++i) {
        PrintJob job;
        job.m_id = static_cast<DWORD>(jobs[i].id);
        job.m_document = utf8ToUtf16(jobs[i].title ? jobs[i].title : "");
        job.m_user = utf8ToUtf16(jobs[i].user ? jobs[i].user : "");
        job.m_status = statusOf(jobs[i].state);
        job.m_size = static_cast<DWORD>(jobs[i].size) * 1024;
        job.m_submitted = systemTimeOf(jobs[i].creation_time);
        result.push_back(std::move(job));
    }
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
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 2000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

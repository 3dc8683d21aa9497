/*
 * Carries one print job through its document and pages. startDoc opens a backend and queues a job,
 * startPage and endPage bracket the painter it lends, and endDoc or abortDoc closes the backend
 * and clears the job through finishJob. A set m_backend means a document is open and a set
 * m_painter means a page is, and calls that come out of this order fail with SP_ERROR.
 */
#include "platform/gdi/PrinterDevice.h"

#include "platform/win/WinApi.h"

#include <QPainter>

// The format is read through m_printer because the argument has already been moved from; m_printer
// must stay declared before m_format.
PrinterDevice::PrinterDevice(std::shared_ptr<Printer> printer, const DEVMODEW& mode, bool informationOnly)
    : m_printer(std::move(printer)), m_mode(mode), m_format(m_printer->format(&mode)),
      m_informationOnly(informationOnly)
{
}

// A context deleted in the middle of a document leaves no output, as an aborted one.
PrinterDevice::~PrinterDevice()
{
    if (m_backend)
        abortDoc();
}

int PrinterDevice::fail(LONG error)
{
    SetLastError(static_cast<DWORD>(error));
    return SP_ERROR;
}

void PrinterDevice::finishJob()
{
    m_printer->queue().remove(m_job);
    m_backend.reset();
    m_painter = nullptr;
    m_job = 0;
    m_pages = 0;
}

int PrinterDevice::startDoc(const DOCINFOW& info)
{
    if (m_informationOnly || m_backend)
        return fail(ERROR_INVALID_PRINTER_STATE);
    auto document = QString::fromUtf16(info.lpszDocName ? info.lpszDocName : u"");
    auto output = QString::fromUtf16(info.lpszOutput ? info.lpszOutput : u"");
    auto backend = m_printer->backend(m_format, document, output);
    if (!backend->begin())
        return SP_ERROR;
    // The backend is kept only once begin has succeeded, so a failed start leaves no document open
    // and startDoc can be called again.
    m_backend = std::move(backend);
    m_job = m_printer->queue().add(document.toStdU16String());
    return static_cast<int>(m_job);
}

int PrinterDevice::startPage()
{
    if (!m_backend || m_painter)
        return fail(ERROR_INVALID_PRINTER_STATE);
    m_painter = m_backend->startPage();
    if (!m_painter)
        return fail(ERROR_WRITE_FAULT);
    return 1;
}

int PrinterDevice::endPage()
{
    if (!m_backend || !m_painter)
        return fail(ERROR_INVALID_PRINTER_STATE);
    // Cleared before the backend ends the page, so a failed write still leaves the page closed,
    // though not counted in m_pages.
    m_painter = nullptr;
    if (!m_backend->endPage())
        return fail(ERROR_WRITE_FAULT);
    m_printer->queue().update(m_job, JOB_STATUS_SPOOLING, ++m_pages);
    return 1;
}

int PrinterDevice::endDoc()
{
    if (!m_backend)
        return fail(ERROR_INVALID_PRINTER_STATE);
    if (m_painter)
        endPage();
    m_printer->queue().update(m_job, JOB_STATUS_PRINTING, m_pages);
    bool written = m_backend->end();
    finishJob();
    if (!written)
        return SP_ERROR;
    return 1;
}

int PrinterDevice::abortDoc()
{
    if (!m_backend)
        return fail(ERROR_INVALID_PRINTER_STATE);
    m_backend->abort();
    finishJob();
    return 1;
}

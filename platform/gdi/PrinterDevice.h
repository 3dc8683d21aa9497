#pragma once
// The printer side of a printer device context: the page format it was made for, and the
// document and page open on it (StartDoc ... EndDoc), whose pages the drawing calls paint on.

#include "platform/gdi/Printer.h"

#include <memory>

class PrinterDevice {
public:
    // An information context (CreateIC) measures and answers capabilities but prints nothing.
    PrinterDevice(std::shared_ptr<Printer> printer, const DEVMODEW& mode, bool informationOnly);
    ~PrinterDevice();
    PrinterDevice(const PrinterDevice&) = delete;
    PrinterDevice& operator=(const PrinterDevice&) = delete;

    Printer& printer() const { return *m_printer; }
    const PageFormat& format() const { return m_format; }
    const DEVMODEW& deviceMode() const { return m_mode; }
    bool fixedFontMetrics() const { return m_printer->fixedFontMetrics(); }
    // The painter of the page open now, or null between pages.
    QPainter* pagePainter() const { return m_painter; }

    // The spooler's results: the job number, or SP_ERROR with the thread's last error set.
    int startDoc(const DOCINFOW& info);
    int startPage();
    int endPage();
    int endDoc();
    int abortDoc();

private:
    int fail(LONG error);
    void finishJob();

    std::shared_ptr<Printer> m_printer;
    DEVMODEW m_mode;
    PageFormat m_format;
    bool m_informationOnly = false;
    std::unique_ptr<PrintBackend> m_backend;
    DWORD m_job = 0;
    DWORD m_pages = 0;
    QPainter* m_painter = nullptr;
};

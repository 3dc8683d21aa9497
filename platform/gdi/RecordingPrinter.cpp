/*
 * Gives each print job a backend that paints every page on its own RecordingPaintDevice and
 * gathers the written lines into one document. Pages pile up in the backend, and only end() hands
 * the document to the printer, so abort() needs no more than to stop the painter.
 */
#include "platform/gdi/RecordingPrinter.h"

#include "platform/gdi/RecordingPaintDevice.h"

#include <QPainter>

namespace {

class RecordingBackend : public PrintBackend {
public:
    RecordingBackend(RecordingPrinter& printer, const PageFormat& format, QString document)
        : m_printer(printer), m_format(format)
    {
        m_document.m_name = document.toStdU16String();
    }

    bool begin() override { return true; }

    QPainter* startPage() override
    {
        m_page = std::make_unique<RecordingPaintDevice>(m_format.printableRect().size(), m_format.m_dpi);
        return m_painter.begin(m_page.get()) ? &m_painter : nullptr;
    }

    bool endPage() override
    {
        if (!m_page)
            return false;
        // The painter has to stop before m_page is reset, since it paints on that device.
        m_painter.end();
        m_document.m_pages.push_back({m_format.printableRect().size(), m_page->calls()});
        m_page.reset();
        return true;
    }

    bool end() override
    {
        // A page left open is closed here, so its calls still reach the document.
        if (m_page)
            endPage();
        m_printer.add(std::move(m_document));
        return true;
    }

    void abort() override
    {
        if (m_painter.isActive())
            m_painter.end();
    }

private:
    RecordingPrinter& m_printer;
    PageFormat m_format;
    RecordedDocument m_document;
    std::unique_ptr<RecordingPaintDevice> m_page;
    // Declared after m_page so that it is destroyed before the device it may still paint on.
    QPainter m_painter;
};

} // namespace

std::unique_ptr<PrintBackend> RecordingPrinter::backend(const PageFormat& format, const QString& document,
                                                        const QString&)
{
    return std::make_unique<RecordingBackend>(*this, format, document);
}

std::vector<RecordedDocument> RecordingPrinter::documents() const
{
    std::lock_guard lock(m_mutex);
    return m_documents;
}

void RecordingPrinter::add(RecordedDocument document)
{
    std::lock_guard lock(m_mutex);
    m_documents.push_back(std::move(document));
}

/*
 * Paints pages into a PDF writer whose output passes through a buffering device to a file
 * descriptor. The first startPage opens the painting, later ones add pages, and finish closes it
 * and reports any write error. A write can fail long after the drawing that caused it, so only the
 * result of finish tells whether the output is complete.
 */
#include "platform/gdi/PdfDocument.h"

#include <QIODevice>
#include <QPdfWriter>

#include <cerrno>
#include <unistd.h>
#include <vector>

// Writes through a buffer to the descriptor and keeps the errno of the first write that failed;
// after a failure nothing more is written.
class PdfDocument::Device : public QIODevice {
public:
    explicit Device(int descriptor) : m_descriptor(descriptor) { open(QIODevice::WriteOnly); }

    int flushAll()
    {
        put(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return m_error;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_error)
            return -1;
        // Success here may only mean that the bytes are buffered; they go out once 65536 have
        // gathered, or in finish.
        m_buffer.insert(m_buffer.end(), data, data + size);
        if (m_buffer.size() >= kBufferSize)
            flushAll();
        return m_error ? -1 : size;
    }

private:
    static constexpr std::size_t kBufferSize = std::size_t(1) << 16;

    void put(const char* data, std::size_t size)
    {
        while (size > 0 && !m_error) {
            // A write may take only part of the data, so the loop goes on with the rest; an
            // interrupted one is repeated.
            const auto written = ::write(m_descriptor, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // A write of 0 bytes sets no errno, so EIO stands in and the loop cannot spin.
                m_error = written < 0 ? errno : EIO;
                return;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }

    int m_descriptor;
    int m_error = 0;
    std::vector<char> m_buffer;
};

PdfDocument::PdfDocument(const PageFormat& format, const QString& title, int descriptor)
    : m_device(std::make_unique<Device>(descriptor)), m_writer(std::make_unique<QPdfWriter>(m_device.get()))
{
    m_writer->setResolution(format.m_dpi);
    m_writer->setPageLayout(format.layout());
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("DUVE"));
}

PdfDocument::~PdfDocument()
{
    abandon();
}

QPainter* PdfDocument::startPage()
{
    if (!m_painter.isActive())
        return m_painter.begin(m_writer.get()) ? &m_painter : nullptr;
    return m_writer->newPage() ? &m_painter : nullptr;
}

int PdfDocument::finish()
{
    // Ending the painter makes the writer emit the end of the PDF, so it must come before the
    // flush.
    if (m_painter.isActive())
        m_painter.end();
    return m_device->flushAll();
}

void PdfDocument::abandon()
{
    if (m_painter.isActive())
        m_painter.end();
}

#pragma once
// A document drawn as PDF into a file open for writing, every write checked: the PDF printer's
// file and the file a CUPS queue is handed. The PDF writer takes no notice of a write that fails,
// so the first failure is kept here and given when the document ends.

#include "platform/gdi/PageFormat.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPdfWriter;

class PdfDocument {
public:
    // The descriptor stays the caller's: it is written to, never closed.
    PdfDocument(const PageFormat& format, const QString& title, int descriptor);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // The painter of a new page, its origin at the printable area's top-left; null on failure.
    QPainter* startPage();
    bool hasPages() const { return m_painter.isActive(); }
    // Ends the last page and writes what is held back: 0, or the errno of the first write that
    // failed.
    int finish();
    // Ends the painting without caring for the output, which the caller throws away.
    void abandon();

private:
    class Device;

    std::unique_ptr<Device> m_device;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};

#pragma once
// Where a printed document goes: a PDF file, a CUPS queue or a recording. A backend lives for one
// document; pages are drawn through the painter it hands out for each.

class QPainter;

class PrintBackend {
public:
    virtual ~PrintBackend() = default;

    // False when the output cannot be made; the thread's last error says why.
    virtual bool begin() = 0;
    // The painter of a new page, its origin at the printable area's top-left; null on failure.
    virtual QPainter* startPage() = 0;
    virtual bool endPage() = 0;
    // Hands the document over (writes the file, submits the job).
    virtual bool end() = 0;
    // Drops the document: nothing of it remains.
    virtual void abort() = 0;
};

#pragma once
// The built-in printer: each document becomes a PDF file in the folder of the print settings
// (or the file the document names), written whole or not at all, its fonts embedded.

#include "platform/gdi/Printer.h"

class PdfPrinter : public Printer {
public:
    static constexpr char16_t kName[] = u"Print to PDF";

    PdfPrinter() : Printer(kName) { }

    std::u16string driver() const override { return u"PDF"; }
    std::u16string port() const override { return u"PDF:"; }
    std::u16string comment() const override { return u"Writes each document as a PDF file"; }
    PageFormat defaultFormat() const override;
    std::unique_ptr<PrintBackend> backend(const PageFormat& format, const QString& document,
                                          const QString& output) override;

    // A file name for a document in the folder: its name made safe, ".pdf", and a number when
    // the name is taken.
    static QString fileFor(const QString& folder, const QString& document);
};

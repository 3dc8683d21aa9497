#pragma once
// A printer of the CUPS server, drawn on through Qt's print support. Its queue is the server's:
// the jobs still active there, and before them the documents still being spooled here.

#include "platform/gdi/Printer.h"

class CupsPrinter : public Printer {
public:
    explicit CupsPrinter(std::u16string name) : Printer(std::move(name)) { }

    std::u16string driver() const override { return u"CUPS"; }
    std::u16string port() const override { return u"cups:" + name(); }
    PageFormat defaultFormat() const override;
    std::unique_ptr<PrintBackend> backend(const PageFormat& format, const QString& document,
                                          const QString& output) override;
    std::vector<PrintJob> jobs() const override;

    // The names of the server's printers; none when no server answers.
    static std::vector<std::u16string> available();
    static bool serverReachable();
};

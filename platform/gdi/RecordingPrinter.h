#pragma once
// A printer that keeps every drawing call of every page as a line of text, measured with fixed
// font metrics: what golden tests of report layouts compare, the same on any machine whatever
// fonts it has. Installed by tests (PrintSpooler::install); an aborted document leaves nothing.

#include "platform/gdi/Printer.h"

#include <mutex>
#include <string>
#include <vector>

struct RecordedPage {
    // The printable area in device pixels.
    QSize m_size;
    std::vector<std::string> m_calls;
};

struct RecordedDocument {
    std::u16string m_name;
    std::vector<RecordedPage> m_pages;
};

class RecordingPrinter : public Printer {
public:
    RecordingPrinter(std::u16string name, const PageFormat& format) : Printer(std::move(name)), m_format(format) { }

    std::u16string driver() const override { return u"Recorder"; }
    std::u16string port() const override { return u"REC:"; }
    PageFormat defaultFormat() const override { return m_format; }
    std::unique_ptr<PrintBackend> backend(const PageFormat& format, const QString& document,
                                          const QString& output) override;
    bool fixedFontMetrics() const override { return true; }

    // The documents printed to the end, in order.
    std::vector<RecordedDocument> documents() const;
    void add(RecordedDocument document);

private:
    PageFormat m_format;
    mutable std::mutex m_mutex;
    std::vector<RecordedDocument> m_documents;
};

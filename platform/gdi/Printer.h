#pragma once
// A printer the spooler knows: its name, its page formats, where its documents go and its queue.

#include "platform/gdi/PageFormat.h"
#include "platform/gdi/PrintBackend.h"
#include "platform/gdi/PrintQueue.h"

#include <QString>

#include <memory>
#include <string>

class Printer {
public:
    explicit Printer(std::u16string name) : m_name(std::move(name)) { }
    virtual ~Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    const std::u16string& name() const { return m_name; }
    virtual std::u16string driver() const = 0;
    virtual std::u16string port() const = 0;
    virtual std::u16string comment() const { return {}; }

    virtual PageFormat defaultFormat() const = 0;
    // The page a device mode asks for, as this printer can give it.
    virtual PageFormat format(const DEVMODEW* mode) const;
    // The printer's default device mode, or `mode` merged into it.
    DEVMODEW deviceMode(const DEVMODEW* mode) const;

    // A backend for one document; `output` is a file the caller asked for instead, or empty.
    virtual std::unique_ptr<PrintBackend> backend(const PageFormat& format, const QString& document,
                                                  const QString& output) = 0;
    virtual bool fixedFontMetrics() const { return false; }

    PrintQueue& queue() { return m_queue; }
    // The jobs the spooler shows for this printer.
    virtual std::vector<PrintJob> jobs() const { return m_queue.jobs(); }

private:
    std::u16string m_name;
    PrintQueue m_queue;
};

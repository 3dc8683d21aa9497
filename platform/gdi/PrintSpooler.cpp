/*
 * Joins three sources of printers into one list and resolves names and handles to shared printers.
 * One non-recursive mutex guards the installed printers, the CUPS cache and the handles, so a
 * method must release it before calling another that locks. The default printer is not kept here
 * but looked up from the settings by name at each request.
 */
#include "platform/gdi/PrintSpooler.h"

#include "platform/gdi/CupsPrinter.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/gdi/PrintSettings.h"
#include "platform/win/GuiThread.h"

#include <QString>

#include <algorithm>

namespace {

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(a.data()), qsizetype(a.size()))
               .compare(QString::fromRawData(reinterpret_cast<const QChar*>(b.data()), qsizetype(b.size())),
                        Qt::CaseInsensitive) == 0;
}

} // namespace

PrintSpooler& PrintSpooler::instance()
{
    static PrintSpooler spooler;
    return spooler;
}

PrintSpooler::PrintSpooler() : m_pdf(std::make_shared<PdfPrinter>()) { }

// The caller must hold m_mutex. The same name yields the same object each time, which keeps its
// queue and lets printers be compared by pointer.
std::shared_ptr<Printer> PrintSpooler::cupsPrinter(const std::u16string& name)
{
    auto& printer = m_cups[name];
    if (!printer)
        printer = std::make_shared<CupsPrinter>(name);
    return printer;
}

std::vector<std::shared_ptr<Printer>> PrintSpooler::printers()
{
    // Qt's print support needs the application object.
    GuiThread::ensureApplication();
    // The server is asked before locking, so a slow answer does not block the other callers.
    auto names = CupsPrinter::available();
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<Printer>> all{m_pdf};
    all.insert(all.end(), m_installed.begin(), m_installed.end());
    for (const auto& name : names) {
        // On equal names the PDF printer wins over an installed one, and both win over a CUPS
        // printer.
        auto taken = std::any_of(all.begin(), all.end(), [&](const auto& p) { return sameName(p->name(), name); });
        if (!taken)
            all.push_back(cupsPrinter(name));
    }
    return all;
}

std::shared_ptr<Printer> PrintSpooler::find(std::u16string_view name)
{
    {
        // The scope ends the lock before printers() takes it again; holding it there would
        // deadlock. Built-in and installed names are also answered without asking the CUPS server.
        std::lock_guard lock(m_mutex);
        if (sameName(name, m_pdf->name()))
            return m_pdf;
        for (const auto& printer : m_installed) {
            if (sameName(name, printer->name()))
                return printer;
        }
    }
    for (const auto& printer : printers()) {
        if (sameName(name, printer->name()))
            return printer;
    }
    return nullptr;
}

std::shared_ptr<Printer> PrintSpooler::defaultPrinter()
{
    auto chosen = PrintSettings::defaultPrinter();
    if (!chosen.empty()) {
        // A stored name whose printer is gone falls through to the PDF printer, so the result is
        // never null.
        if (auto printer = find(chosen))
            return printer;
    }
    return m_pdf;
}

bool PrintSpooler::setDefaultPrinter(std::u16string_view name)
{
    auto printer = find(name);
    if (!printer)
        return false;
    // Stores the printer's own spelling of its name, not the caller's.
    return PrintSettings::setDefaultPrinter(printer->name(), u"winspool", printer->port());
}

void PrintSpooler::install(std::shared_ptr<Printer> printer)
{
    std::lock_guard lock(m_mutex);
    // A printer of the same name is replaced; handles already open keep the old one alive.
    std::erase_if(m_installed, [&](const auto& p) { return sameName(p->name(), printer->name()); });
    m_installed.push_back(std::move(printer));
}

void PrintSpooler::uninstall(std::u16string_view name)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_installed, [&](const auto& p) { return sameName(p->name(), name); });
}

HANDLE PrintSpooler::open(std::shared_ptr<Printer> printer)
{
    std::lock_guard lock(m_mutex);
    auto id = m_nextHandle;
    // Handles run 0x5000, 0x5004, 0x5008 and are not reused after closing.
    m_nextHandle += 4;
    m_handles[id] = std::move(printer);
    return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<Printer> PrintSpooler::printerOf(HANDLE handle)
{
    std::lock_guard lock(m_mutex);
    auto found = m_handles.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == m_handles.end() ? nullptr : found->second;
}

bool PrintSpooler::close(HANDLE handle)
{
    std::lock_guard lock(m_mutex);
    return m_handles.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1;
}

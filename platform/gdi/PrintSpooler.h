#pragma once
// The printers of the machine, as EnumPrinters lists them: the built-in PDF printer, the CUPS
// server's printers when one answers, and the printers tests install. Also the default printer
// and the handles OpenPrinter gives out.

#include "platform/gdi/Printer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

class PrintSpooler {
public:
    static PrintSpooler& instance();

    std::vector<std::shared_ptr<Printer>> printers();
    // Names compare without regard to case, as on Windows; null when there is no such printer.
    std::shared_ptr<Printer> find(std::u16string_view name);
    // The printer of the settings when it exists, else the PDF printer.
    std::shared_ptr<Printer> defaultPrinter();
    bool setDefaultPrinter(std::u16string_view name);

    void install(std::shared_ptr<Printer> printer);
    void uninstall(std::u16string_view name);

    HANDLE open(std::shared_ptr<Printer> printer);
    std::shared_ptr<Printer> printerOf(HANDLE handle);
    bool close(HANDLE handle);

private:
    PrintSpooler();
    std::shared_ptr<Printer> cupsPrinter(const std::u16string& name);

    std::mutex m_mutex;
    std::shared_ptr<Printer> m_pdf;
    std::vector<std::shared_ptr<Printer>> m_installed;
    // Kept so that a printer's spooling jobs outlive the lists that name it.
    std::map<std::u16string, std::shared_ptr<Printer>> m_cups;
    std::map<std::uintptr_t, std::shared_ptr<Printer>> m_handles;
    std::uintptr_t m_nextHandle = 0x5000;
};

#pragma once
// A printer's queue of jobs as the spooler lists them: a job enters when its document starts,
// is printing while its output is written, and leaves the queue once printed or abandoned.

#include "platform/gdi/PrinterTypes.h"

#include <mutex>
#include <string>
#include <vector>

struct PrintJob {
    DWORD m_id = 0;
    std::u16string m_document;
    std::u16string m_user;
    DWORD m_status = 0;
    DWORD m_pages = 0;
    DWORD m_size = 0;
    SYSTEMTIME m_submitted{};
};

class PrintQueue {
public:
    // A new job, spooling.
    DWORD add(std::u16string document);
    void update(DWORD id, DWORD status, DWORD pages);
    void remove(DWORD id);
    std::vector<PrintJob> jobs() const;

    // Job numbers are unique in the process, whatever the printer.
    static DWORD nextId();

private:
    mutable std::mutex m_mutex;
    std::vector<PrintJob> m_jobs;
};

/*
 * Holds the jobs of one printer in the order they were added. A job is built outside the lock and
 * then found by its id for updates and removal, while readers get a copy of the list.
 */
#include "platform/gdi/PrintQueue.h"

#include "platform/com/Bstr.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

SYSTEMTIME nowUtc()
{
    auto now = QDateTime::currentDateTimeUtc();
    auto date = now.date();
    auto time = now.time();
    // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME Sunday as 0 to Saturday as 6; the remainder
    // turns 7 into 0 and keeps the rest.
    return {static_cast<WORD>(date.year()), static_cast<WORD>(date.month()),
            static_cast<WORD>(date.dayOfWeek() % 7), static_cast<WORD>(date.day()),
            static_cast<WORD>(time.hour()), static_cast<WORD>(time.minute()),
            static_cast<WORD>(time.second()), static_cast<WORD>(time.msec())};
}

std::u16string userName()
{
    const char* user = std::getenv("USER");
    return utf8ToUtf16(user ? user : "");
}

} // namespace

DWORD PrintQueue::nextId()
{
    // Atomic because queues of different printers draw ids without sharing a lock.
    static std::atomic<DWORD> next{1};
    return next++;
}

DWORD PrintQueue::add(std::u16string document)
{
    PrintJob job;
    job.m_id = nextId();
    job.m_document = std::move(document);
    job.m_user = userName();
    job.m_status = JOB_STATUS_SPOOLING;
    job.m_submitted = nowUtc();
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    return m_jobs.back().m_id;
}

void PrintQueue::update(DWORD id, DWORD status, DWORD pages)
{
    std::lock_guard lock(m_mutex);
    auto found = std::find_if(m_jobs.begin(), m_jobs.end(), [id](const PrintJob& job) { return job.m_id == id; });
    // A job already removed is ignored, so a late update does no harm.
    if (found == m_jobs.end())
        return;
    found->m_status = status;
    found->m_pages = pages;
}

void PrintQueue::remove(DWORD id)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_jobs, [id](const PrintJob& job) { return job.m_id == id; });
}

std::vector<PrintJob> PrintQueue::jobs() const
{
    std::lock_guard lock(m_mutex);
    return m_jobs;
}

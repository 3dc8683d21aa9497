/*
 * Keeps one failure for the whole process behind a mutex, a newer report replacing the older.
 */
#include "platform/gdi/PrintFailure.h"

#include "platform/com/LastError.h"
#include "platform/com/MessageTable.h"

#include <mutex>

namespace {

std::mutex g_lock;
std::optional<PrintFailure> g_last;

} // namespace

std::string PrintFailure::text() const
{
    return m_reason.empty() ? systemErrorText(HRESULT_FROM_WIN32(m_error)) : m_reason;
}

bool ReportPrintFailure(PrintFailure failure)
{
    // Read before the move below, which leaves the caller's record in an unspecified state.
    SetLastError(failure.m_error);
    std::lock_guard guard(g_lock);
    g_last = std::move(failure);
    return false;
}

std::optional<PrintFailure> LastPrintFailure()
{
    std::lock_guard guard(g_lock);
    return g_last;
}

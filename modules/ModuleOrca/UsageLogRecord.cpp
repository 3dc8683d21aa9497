/*
 * Turns opens, closes and changes of amounts into platform calls, skipping those that would not
 * change the state. The public methods take the lock and the lower-case ones expect it held,
 * because the mutex is not recursive.
 */
#include "modules/ModuleOrca/UsageLogRecord.h"

#include "platform/com/ComError.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/server/ComApi.h"

namespace module_orca {

namespace {

ComPtr<IModuleUsageLog> usageLog()
{
    ComPtr<IUnknown> services;
    const HRESULT created = CoCreateInstance(CLSID_PlatformServices, nullptr, CLSCTX_ALL, IID_IUnknown,
        services.putVoid());
    if (FAILED(created))
        throwCreationError(CLSID_PlatformServices, created);
    throwIfFailed(OleRun(services.get()));
    ComPtr<IModuleUsageLog> log;
    throwIfFailed(services->QueryInterface(IModuleUsageLog::iid, log.putVoid()));
    return log;
}

} // namespace

bool CUsageLogRecord::isOpen()
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

void CUsageLogRecord::Open(std::uint16_t code)
{
    std::lock_guard lock(m_mutex);
    open(code);
}

void CUsageLogRecord::Close()
{
    std::lock_guard lock(m_mutex);
    close();
}

void CUsageLogRecord::SetAmounts(std::array<std::uint16_t, 4> amounts)
{
    std::lock_guard lock(m_mutex);
    if (amounts == m_amounts)
        return;
    const bool reopen = m_open;
    // Must run before the amounts change, since the platform is given the old ones at closing.
    // m_code survives it for the reopening.
    close();
    m_amounts = amounts;
    if (reopen)
        open(m_code);
}

void CUsageLogRecord::open(std::uint16_t code)
{
    if (m_open)
        return;
    auto log = usageLog();
    throwIfFailed(log->OpenRecord(code, m_amounts[0], m_amounts[1], m_amounts[2], m_amounts[3]), log.get());
    // Set only after the platform accepts, so a refused open can be tried again.
    m_open = true;
    m_code = code;
}

void CUsageLogRecord::close()
{
    if (!m_open)
        return;
    auto log = usageLog();
    // Cleared before the call, so a refused close still leaves the record closed.
    m_open = false;
    throwIfFailed(log->CloseRecord(m_code, m_amounts[0], m_amounts[1], m_amounts[2], m_amounts[3]), log.get());
}

} // namespace module_orca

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

void CUsageLogRecord::Open(std::uint16_t code)
{
    if (m_open)
        return;
    auto log = usageLog();
    throwIfFailed(log->OpenRecord(code, m_amounts[0], m_amounts[1], m_amounts[2], m_amounts[3]), log.get());
    m_open = true;
    m_code = code;
}

void CUsageLogRecord::Close()
{
    if (!m_open)
        return;
    auto log = usageLog();
    m_open = false;
    throwIfFailed(log->CloseRecord(m_code, m_amounts[0], m_amounts[1], m_amounts[2], m_amounts[3]), log.get());
}

void CUsageLogRecord::SetAmounts(std::array<std::uint16_t, 4> amounts)
{
    if (amounts == m_amounts)
        return;
    const bool reopen = m_open;
    Close();
    m_amounts = amounts;
    if (reopen)
        Open(m_code);
}

} // namespace module_orca

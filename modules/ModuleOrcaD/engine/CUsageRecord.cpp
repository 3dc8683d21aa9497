/*
 * Reports a consumer's supply currents to the platform's usage log, with m_open pairing each
 * successful Begin with one End; Set has to come first, since both calls send the stored currents.
 */
#include "modules/ModuleOrcaD/engine/CUsageRecord.h"

#include "platform/com/ComError.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/server/ComApi.h"

namespace module_orcad {

void CUsageRecord::Set(USHORT moduleId, const CSupplyCurrent& supply)
{
    m_moduleId = moduleId;
    const double amperes[4] = {supply.Current3, supply.Current5, supply.Current12P, supply.Current12N};
    // Converts amperes to whole milliamperes and drops the fraction: 0.2509 A becomes 250.
    for (int i = 0; i < 4; ++i)
        m_currents[i] = static_cast<USHORT>(static_cast<long>(amperes[i] * 1000));
}

void CUsageRecord::Begin()
{
    if (m_open || m_disabled)
        return;
    Call(true);
    // Set only after the call succeeded, so a refused record stays closed and Begin can be tried
    // again.
    m_open = true;
}

void CUsageRecord::End()
{
    // Does not look at m_disabled, so a record opened before disabling is still closed.
    if (!m_open)
        return;
    Call(false);
    m_open = false;
}

void CUsageRecord::Call(bool open)
{
    ComPtr<IModuleUsageLog> log;
    const HRESULT hr = CoCreateInstance(CLSID_PlatformServices, nullptr, 0x17, IModuleUsageLog::iid, log.putVoid());
    if (FAILED(hr))
        throwCreationError(CLSID_PlatformServices, hr);
    const HRESULT result = open
        ? log->OpenRecord(m_moduleId, m_currents[0], m_currents[1], m_currents[2], m_currents[3])
        : log->CloseRecord(m_moduleId, m_currents[0], m_currents[1], m_currents[2], m_currents[3]);
    throwIfFailed(result, log.get());
}

} // namespace module_orcad

/*
 * Each change stores the state before touching the idle event, and the idle tick before setting
 * it, for woken waiters.
 */
#include "modules/ModuleOrcaD/engine/CModuleContext.h"

namespace module_orcad {

void CModuleContext::SetState(LONG state)
{
    m_state = state;
    if (state != kStateIdle) {
        m_idle.reset();
        return;
    }
    m_lastIdleTick = modulebus::tickCount(*m_clock);
    m_idle.set();
}

void CModuleContext::EnterBusyState(LONG state)
{
    m_state = state;
    m_idle.reset();
}

} // namespace module_orcad

// The engine's measurements: starting, stopping and timing the sequences, and the settings whose
// change restarts a running acquisition.

#include "modules/ModuleOrcaD/engine/CDuveModule.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

namespace module_orcad {

void CDuveModule::StartAcquisition()
{
    ThrowError(E_NOTIMPL);
}

void CDuveModule::StartCloneAcquisition(const CTraceData*)
{
    ThrowError(E_NOTIMPL);
}

void CDuveModule::Stop(bool) { }

void CDuveModule::StartFirstConnectorCheck()
{
    ThrowError(E_NOTIMPL);
}

void CDuveModule::StartAutoSettings()
{
    ThrowError(E_NOTIMPL);
}

LONG CDuveModule::GetTimeRemaining()
{
    return 0;
}

LONG CDuveModule::GetTimeElapsed()
{
    return 0;
}

void CDuveModule::SetTraceGeneratorFactory(TraceGeneratorFactory factory)
{
    auto lock = EnterLock();
    m_traceGeneratorFactory = std::move(factory);
}

void CDuveModule::SetMode(LONG mode)
{
    auto lock = EnterLock();
    m_context.Settings.Mode = mode;
}

void CDuveModule::SetHighResolution(bool on)
{
    auto lock = EnterLock();
    m_context.Settings.HighResolution = on;
}

void CDuveModule::SetAccurateReflectanceInRealTime(bool on)
{
    auto lock = EnterLock();
    m_context.Settings.AccurateReflectanceInRealTime = on;
}

} // namespace module_orcad

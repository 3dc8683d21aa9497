#include "app/Duve/core/CProcessDuveExpert.h"

#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/InstrumentCalls.h"

using namespace instrument_calls;

void CProcessDuveExpert::BuildSteps()
{
    m_nListIndex = 0;
    ClearSteps();
    if (m_pSink)
        m_pSink->SetTarget(this);
    AddStep([this] { stepBegin(); });
    for (int i = 0; i < m_plan.count; ++i) {
        AddStep([this] { stepNextWavelength(); });
        if (m_plan.automatic[static_cast<std::size_t>(i)])
            AddStep([this] { stepAutoSettings(); });
        AddStep([this] { stepAcquire(); });
        AddStep([this] { stepWavelengthDone(); });
        if (m_bAfterWavelength)
            AddStep([this] { stepAfterWavelength(); });
        if (i == m_plan.count - 1 && (m_bSwitchUsed || m_plan.lastWavelengthFlag))
            AddStep([this] { stepLastWavelength(); });
    }
    AddStep([this] { stepChannelDone(); });
    if (switchActive())
        AddStep([this] { stepNextChannel(); });
}

int CProcessDuveExpert::StartFirstStep()
{
    m_nCurrentEntry = -1;
    m_nCurrentChannel = -1;
    m_plan.shownIndex = -1;
    SetStepIndex(0);
    if (switchActive()) {
        if (!FirstChannel())
            return 0;
        if (m_pOwner)
            m_pOwner->OnChannelSelected(m_nCurrentChannel);
    }
    return CBaseProcess::StartFirstStep();
}

void CProcessDuveExpert::stepBegin()
{
    if (m_pOwner)
        m_pOwner->OnProcessStarting();
    PostNextStep();
}

void CProcessDuveExpert::stepNextWavelength()
{
    ++m_nCurrentEntry;
    m_plan.shownIndex = m_nCurrentEntry;
    if (m_pOwner)
        m_pOwner->OnWavelengthStarting(m_plan.wavelengths[static_cast<std::size_t>(m_nCurrentEntry)], m_nCurrentChannel);
    PostNextStep();
}

void CProcessDuveExpert::stepAutoSettings()
{
    const auto e = static_cast<std::size_t>(m_nCurrentEntry);
    const FirstValid first = FirstValidSettings(m_spInstrument.get(), m_plan.wavelengths[e]);
    SetHighResolution(m_spInstrument.get(), m_plan.highResolution != 0);
    SetEndOfFiberDefinition(m_spInstrument.get(), m_plan.endOfFiberDefinition);
    ApplySettings(m_spInstrument.get(), m_plan.wavelengths[e], first.range, first.pulse, m_plan.fiberCodes[e]);
    auto config = object_calls::Require<instrument_orca::IAcquisitionConfig>(m_spInstrument.get());
    throwIfFailed(config->put_Time(m_plan.times[e]), config.get());
    StartAutoSettings(m_spInstrument.get());
    if (m_pOwner)
        m_pOwner->OnAutoSettingsStarted();
}

void CProcessDuveExpert::stepAcquire()
{
    const auto e = static_cast<std::size_t>(m_nCurrentEntry);
    SetHighResolution(m_spInstrument.get(), m_plan.highResolution != 0);
    ApplySettings(m_spInstrument.get(), m_plan.wavelengths[e], m_plan.ranges[e], m_plan.pulses[e],
        m_plan.fiberCodes[e]);
    SetTimeOrRealTime(m_spInstrument.get(), m_plan.times[e], true);
    // An acquisition already running is awaited rather than started again.
    if (IsIdle(m_spInstrument.get()))
        StartAcquisition(m_spInstrument.get());
}

void CProcessDuveExpert::stepWavelengthDone()
{
    if (m_pOwner)
        m_pOwner->OnWavelengthMeasured(m_plan.wavelengths[static_cast<std::size_t>(m_nCurrentEntry)]);
    PostNextStep();
}

void CProcessDuveExpert::stepAfterWavelength()
{
    if (m_pOwner)
        m_pOwner->OnAfterWavelength();
    PostNextStep();
}

void CProcessDuveExpert::stepLastWavelength()
{
    if (m_pOwner)
        m_pOwner->OnLastWavelength();
    PostNextStep();
}

void CProcessDuveExpert::stepChannelDone()
{
    if (m_pOwner)
        m_pOwner->OnChannelMeasured(m_nCurrentChannel);
    PostNextStep();
}

void CProcessDuveExpert::stepNextChannel()
{
    m_nCurrentEntry = -1;
    if (NextChannel()) {
        if (m_pOwner)
            m_pOwner->OnChannelSelected(m_nCurrentChannel);
        SetStepIndex(-1);
    }
    PostNextStep();
}

int CProcessDuveExpert::OnAutoSettingsCompleted(double range, double pulse, double time)
{
    if (m_nCurrentEntry >= 0 && m_nCurrentEntry < m_plan.count) {
        m_plan.ranges[static_cast<std::size_t>(m_nCurrentEntry)] = range;
        m_plan.pulses[static_cast<std::size_t>(m_nCurrentEntry)] = pulse;
    }
    if (m_pOwner)
        m_pOwner->OnAutoSettingsCompleted(range, pulse, time);
    PostNextStep();
    return 0;
}

int CProcessDuveExpert::OnFirstConnectorCheckFailed(int, int)
{
    if (m_pOwner)
        m_pOwner->OnFirstConnectorCheckFailed(m_nCurrentChannel);
    return 0;
}

int CProcessDuveExpert::OnFirstConnectorCheckPass(int, int)
{
    if (m_pOwner)
        m_pOwner->OnFirstConnectorCheckPass(m_nCurrentChannel);
    return 0;
}

#include "app/Duve/core/CProcessDuveNovice.h"

#include "app/Duve/core/InstrumentCalls.h"

using namespace instrument_calls;

void CProcessDuveNovice::BuildSteps()
{
    ClearSteps();
    if (m_pSink)
        m_pSink->SetTarget(this);
    AddStep([this] { stepBegin(); });
    for (int i = 0; i < m_plan.count; ++i) {
        AddStep([this] { stepNextWavelength(); });
        if (m_plan.automatic[static_cast<std::size_t>(i)])
            AddStep([this] { stepAutoSettings(); });
        AddStep([this] { stepAcquire(); });
        if (m_bAfterWavelength)
            AddStep([this] { stepAfterWavelength(); });
    }
}

int CProcessDuveNovice::StartFirstStep()
{
    m_nCurrentEntry = -1;
    m_plan.shownIndex = -1;
    return CBaseProcess::StartFirstStep();
}

void CProcessDuveNovice::stepBegin()
{
    if (m_pOwner)
        m_pOwner->OnProcessStarting();
    PostNextStep();
}

void CProcessDuveNovice::stepNextWavelength()
{
    ++m_nCurrentEntry;
    m_plan.shownIndex = m_nCurrentEntry;
    const auto e = static_cast<std::size_t>(m_nCurrentEntry);
    if (m_nCurrentEntry < m_plan.count && !m_plan.automatic[e])
        ApplySettings(m_spInstrument.get(), m_plan.wavelengths[e], m_plan.ranges[e], m_plan.pulses[e],
            m_plan.fiberCodes[e]);
    if (m_pOwner)
        m_pOwner->OnWavelengthStarting(m_plan.wavelengths[e], -1);
    PostNextStep();
}

void CProcessDuveNovice::stepAutoSettings()
{
    const auto e = static_cast<std::size_t>(m_nCurrentEntry);
    const FirstValid first = FirstValidSettings(m_spInstrument.get(), m_plan.wavelengths[e]);
    ApplySettings(m_spInstrument.get(), m_plan.wavelengths[e], first.range, first.pulse, m_plan.fiberCodes[e]);
    SetEndOfFiberDefinition(m_spInstrument.get(), m_plan.endOfFiberDefinition);
    StartAutoSettings(m_spInstrument.get());
    if (m_pOwner)
        m_pOwner->OnAutoSettingsStarted();
}

void CProcessDuveNovice::stepAcquire()
{
    const auto e = static_cast<std::size_t>(m_nCurrentEntry);
    // The novice mode never measures in high resolution.
    SetHighResolution(m_spInstrument.get(), false);
    ApplySettings(m_spInstrument.get(), m_plan.wavelengths[e], m_plan.ranges[e], m_plan.pulses[e],
        m_plan.fiberCodes[e]);
    SetTimeOrRealTime(m_spInstrument.get(), m_plan.times[e], false);
    if (IsIdle(m_spInstrument.get()))
        StartAcquisition(m_spInstrument.get());
}

void CProcessDuveNovice::stepAfterWavelength()
{
    if (m_pOwner)
        m_pOwner->OnAfterWavelength();
    PostNextStep();
}

int CProcessDuveNovice::OnAutoSettingsCompleted(double range, double pulse, double)
{
    // The search's own time is replaced by the setup's default acquisition time.
    if (m_nCurrentEntry >= 0 && m_nCurrentEntry < m_plan.count) {
        const auto e = static_cast<std::size_t>(m_nCurrentEntry);
        m_plan.ranges[e] = range;
        m_plan.pulses[e] = pulse;
        m_plan.times[e] = static_cast<USHORT>(m_nDefaultTime);
    }
    if (m_pOwner)
        m_pOwner->OnAutoSettingsCompleted(range, pulse, static_cast<double>(m_nDefaultTime));
    PostNextStep();
    return 0;
}

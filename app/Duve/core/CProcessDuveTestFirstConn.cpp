#include "app/Duve/core/CProcessDuveTestFirstConn.h"

#include "app/Duve/core/InstrumentCalls.h"
#include "app/Duve/core/ProcessMessages.h"

using namespace instrument_calls;

BEGIN_MESSAGE_MAP(CProcessDuveTestFirstConn, CBaseProcess)
    ON_MESSAGE(process_messages::kFirstConnContinue, OnContinue)
END_MESSAGE_MAP()

void CProcessDuveTestFirstConn::BuildSteps()
{
    m_nListIndex = 0;
    ClearSteps();
    if (m_pSink)
        m_pSink->SetTarget(this);
    AddStep([this] { stepCheck(); });
    if (m_bSwitchUsed)
        AddStep([this] { stepNextChannel(); });
}

int CProcessDuveTestFirstConn::StartFirstStep()
{
    SetStepIndex(0);
    if (m_bSwitchUsed) {
        if (!FirstChannel())
            return 0;
        if (m_pOwner)
            m_pOwner->OnChannelSelected(m_nCurrentChannel);
    }
    return CBaseProcess::StartFirstStep();
}

void CProcessDuveTestFirstConn::OnChannelsExhausted()
{
    if (m_pOwner)
        m_pOwner->OnChannelsExhausted();
}

void CProcessDuveTestFirstConn::stepCheck()
{
    if (m_pOwner)
        m_pOwner->OnFirstConnectorCheckStarting(m_nCurrentChannel);
    if (!IsIdle(m_spInstrument.get()))
        Stop(m_spInstrument.get());
    const FirstValid first = FirstValidSettings(m_spInstrument.get(), m_dWavelength);
    ApplySettings(m_spInstrument.get(), m_dWavelength, first.range, first.pulse, m_nFiberCode);
    StartFirstConnectorCheck(m_spInstrument.get());
}

void CProcessDuveTestFirstConn::stepNextChannel()
{
    if (NextChannel()) {
        if (m_pOwner)
            m_pOwner->OnChannelSelected(m_nCurrentChannel);
        SetStepIndex(-1);
    }
    PostNextStep();
}

LRESULT CProcessDuveTestFirstConn::OnContinue(WPARAM, LPARAM)
{
    PostNextStep();
    return 0;
}

int CProcessDuveTestFirstConn::OnLiveFiberDetected(int a, int b)
{
    m_bLiveFiber = 1;
    return m_pOwner ? m_pOwner->OnLiveFiberDetected(a, b) : 0;
}

int CProcessDuveTestFirstConn::OnFirstConnectorCheckFailed(int, int)
{
    if (m_bLiveFiber)
        return 0;
    if (m_pOwner)
        m_pOwner->OnFirstConnectorCheckFailed(m_nCurrentChannel);
    PostNextStep();
    return 0;
}

int CProcessDuveTestFirstConn::OnFirstConnectorCheckPass(int, int)
{
    if (m_bLiveFiber)
        return 0;
    if (m_pOwner)
        m_pOwner->OnFirstConnectorCheckPass(m_nCurrentChannel);
    PostNextStep();
    return 0;
}

#pragma once
// Checks the connector at the instrument's output before a measurement, once per listed switch
// channel when an optical switch is used.

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "app/Duve/core/CBaseProcess.h"
#include "app/Duve/core/CBaseSwitch.h"
#include "app/Duve/core/CEventSinkTarget.h"
#include "app/Duve/core/CProcessTestFirstConnReceiver.h"
#include "platform/com/Unknown.h"

class CProcessDuveTestFirstConn : public CBaseProcess, public CAcquisitionEventReceiver, public CBaseSwitch {
public:
    void BuildSteps() override;
    int StartFirstStep() override;
    void OnChannelsExhausted() override;

    int OnLiveFiberDetected(int a, int b) override;
    int OnFirstConnectorCheckFailed(int a, int b) override;
    int OnFirstConnectorCheckPass(int a, int b) override;

    double m_dWavelength = 0.0; // m
    LONG m_nFiberCode = 0;
    ComPtr<IUnknown> m_spInstrument;
    CEventSinkTarget* m_pSink = nullptr;
    CProcessTestFirstConnReceiver* m_pOwner = nullptr;

protected:
    LRESULT OnContinue(WPARAM, LPARAM);

private:
    void stepCheck();
    void stepNextChannel();

    DECLARE_MESSAGE_MAP()
};

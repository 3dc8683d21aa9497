#pragma once
// The process behind a manual measurement: for every wavelength of its plan it applies the plan's
// settings (or lets the instrument search them), acquires, and with an optical switch repeats the
// wavelength list on each listed channel.

#include "app/Duve/core/CBaseSwitch.h"
#include "app/Duve/core/CEventSinkTarget.h"
#include "app/Duve/core/CMeasurementPlan.h"
#include "app/Duve/core/CPlanProcess.h"
#include "app/Duve/core/CProcessDuveExpertReceiver.h"
#include "platform/com/Unknown.h"

class CProcessDuveExpert : public CPlanProcess<CProcessDuveExpertReceiver>, public CBaseSwitch {
public:
    CProcessDuveExpert() = default;

    void BuildSteps() override;
    int StartFirstStep() override;

    int OnAutoSettingsCompleted(double range, double pulse, double time) override;
    int OnFirstConnectorCheckFailed(int a, int b) override;
    int OnFirstConnectorCheckPass(int a, int b) override;

    int GetCurrentEntry() const { return m_nCurrentEntry; }

    CMeasurementPlan m_plan;
    int m_bAfterWavelength = 0;
    ComPtr<IUnknown> m_spInstrument;
    CEventSinkTarget* m_pSink = nullptr;

private:
    void stepBegin();
    void stepNextWavelength();
    void stepAutoSettings();
    void stepAcquire();
    void stepWavelengthDone();
    void stepAfterWavelength();
    void stepLastWavelength();
    void stepChannelDone();
    void stepNextChannel();
    bool switchActive() const { return m_bSwitchUsed && m_spDevice; }

    int m_nCurrentEntry = -1;
};

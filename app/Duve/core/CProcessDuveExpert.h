#pragma once
// The process behind a manual measurement: for every wavelength of its plan it applies the plan's
// settings (or lets the instrument search them), acquires, and with an optical switch repeats the
// wavelength list on each listed channel.

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "app/Duve/core/CBaseProcess.h"
#include "app/Duve/core/CBaseSwitch.h"
#include "app/Duve/core/CEventSinkTarget.h"
#include "app/Duve/core/CMeasurementPlan.h"
#include "app/Duve/core/CProcessDuveExpertReceiver.h"
#include "platform/com/Unknown.h"

class CProcessDuveExpert : public CBaseProcess, public CAcquisitionEventReceiver, public CBaseSwitch {
public:
    CProcessDuveExpert() = default;

    void BuildSteps() override;
    int StartFirstStep() override;

    int OnAcquisitionStarted(int a, int b) override;
    int OnAcquisitionIsReady(int a, int b) override;
    int OnAcquisitionCompleted(int a, int b) override;
    int OnLiveFiberDetected(int a, int b) override;
    int OnAutoSettingsWorkingAt(double range, double pulse) override;
    int OnAutoSettingsCompleted(double range, double pulse, double time) override;
    int OnAutoSettingsAborted(int a, int b) override;
    int OnFirstConnectorCheckFailed(int a, int b) override;
    int OnFirstConnectorCheckPass(int a, int b) override;
    int OnError(BSTR additionalInfo, BSTR source, long number, BSTR description, BSTR helpFile, long helpContext,
        BSTR interfaceName) override;

    int GetCurrentEntry() const { return m_nCurrentEntry; }

    CMeasurementPlan m_plan;
    int m_bAfterWavelength = 0;
    ComPtr<IUnknown> m_spInstrument;
    CEventSinkTarget* m_pSink = nullptr;
    CProcessDuveExpertReceiver* m_pOwner = nullptr;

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

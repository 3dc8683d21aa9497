#pragma once
// The process behind a novice measurement: the plan of the current acquisition settings, no
// switch; a wavelength without a selected range is searched first and measured for the setup's
// default time.

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "app/Duve/core/CBaseProcess.h"
#include "app/Duve/core/CEventSinkTarget.h"
#include "app/Duve/core/CMeasurementPlan.h"
#include "app/Duve/core/CProcessDuveNoviceReceiver.h"
#include "platform/com/Unknown.h"

class CProcessDuveNovice : public CBaseProcess, public CAcquisitionEventReceiver {
public:
    CProcessDuveNovice() = default;

    void BuildSteps() override;
    int StartFirstStep() override;

    int OnAcquisitionStarted(int a, int b) override;
    int OnAcquisitionIsReady(int a, int b) override;
    int OnAcquisitionCompleted(int a, int b) override;
    int OnLiveFiberDetected(int a, int b) override;
    int OnAutoSettingsWorkingAt(double range, double pulse) override;
    int OnAutoSettingsCompleted(double range, double pulse, double time) override;
    int OnAutoSettingsAborted(int a, int b) override;
    int OnError(BSTR additionalInfo, BSTR source, long number, BSTR description, BSTR helpFile, long helpContext,
        BSTR interfaceName) override;

    CMeasurementPlan m_plan;
    int m_bAfterWavelength = 0;
    // The container's default acquisition time at the setup's time index (s).
    LONG m_nDefaultTime = 0;
    ComPtr<IUnknown> m_spInstrument;
    CEventSinkTarget* m_pSink = nullptr;
    CProcessDuveNoviceReceiver* m_pOwner = nullptr;

private:
    void stepBegin();
    void stepNextWavelength();
    void stepAutoSettings();
    void stepAcquire();
    void stepAfterWavelength();

    int m_nCurrentEntry = -1;
};

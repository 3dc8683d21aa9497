#pragma once
// The process behind a novice measurement: the plan of the current acquisition settings, no
// switch; a wavelength without a selected range is searched first and measured for the setup's
// default time.

#include "app/Duve/core/CEventSinkTarget.h"
#include "app/Duve/core/CMeasurementPlan.h"
#include "app/Duve/core/CPlanProcess.h"
#include "app/Duve/core/CProcessDuveNoviceReceiver.h"
#include "platform/com/Unknown.h"

class CProcessDuveNovice : public CPlanProcess<CProcessDuveNoviceReceiver> {
public:
    CProcessDuveNovice() = default;

    void BuildSteps() override;
    int StartFirstStep() override;

    int OnAutoSettingsCompleted(double range, double pulse, double time) override;

    CMeasurementPlan m_plan;
    int m_bAfterWavelength = 0;
    // The container's default acquisition time at the setup's time index (s).
    LONG m_nDefaultTime = 0;
    ComPtr<IUnknown> m_spInstrument;
    CEventSinkTarget* m_pSink = nullptr;

private:
    void stepBegin();
    void stepNextWavelength();
    void stepAutoSettings();
    void stepAcquire();
    void stepAfterWavelength();

    int m_nCurrentEntry = -1;
};

#pragma once
// The main window as the acquisition pages of its data view see it.

#include "app/Duve/setup/CAcquisitionPageHost.h"

class CMainWin;

class CMainWinAcquisitionHost : public CAcquisitionPageHost {
public:
    CMainWinAcquisitionHost(CMainWin& frame, CDistanceUnit& unit) : m_frame(frame), m_unit(unit) { }

    bool IsTemplateMode() const override;
    bool IsMeasuring() const override;
    bool IsBusy() const override;
    int GetPulseWidthDisplay() const override;
    LONG GetAutoTimeIndex() const override;
    CDistanceUnit& GetDistanceUnit() override { return m_unit; }
    std::vector<TraceAcquisition> GetReferenceTraces() const override;
    // A range chosen on the page may make real time possible.
    void AcquisitionChanged(LONG slot, bool timeOnly) override;
    bool IsAcquisitionRunning() const override;
    LONG GetElapsedSeconds() const override;
    bool FollowsSelectedEvent() const override;
    void ZoomOnSelectedEvent(CGraphWnd* graph) override;

private:
    CMainWin& m_frame;
    CDistanceUnit& m_unit;
};

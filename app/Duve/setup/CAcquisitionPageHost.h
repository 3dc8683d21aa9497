#pragma once
// What the acquisition pages of the data view ask of the main window: its working mode and busy
// state, the display choices of the general setup, and the traces of the selected fibre. The
// pages take it at construction instead of looking the main window up.

#include "platform/framework/AfxTypes.h"

#include <vector>

class CDistanceUnit;
class CGraphWnd;

class CAcquisitionPageHost {
public:
    // One trace's acquisition, in metres and seconds.
    struct TraceAcquisition {
        double wavelength = 0;
        double range = 0;
        double pulse = 0;
        LONG duration = 0;
    };

    virtual ~CAcquisitionPageHost() = default;
    virtual bool IsTemplateMode() const = 0;
    virtual bool IsMeasuring() const = 0;
    // The second busy flag: a file operation or a sequence holds the instrument.
    virtual bool IsBusy() const = 0;
    // The general setup's pulse-width display: 1 as a length, else as a time.
    virtual int GetPulseWidthDisplay() const = 0;
    // The acquisition setup's time index for automatic acquisitions.
    virtual LONG GetAutoTimeIndex() const = 0;
    virtual CDistanceUnit& GetDistanceUnit() = 0;
    // The traces of the selected (reference) fibre, for Template mode.
    virtual std::vector<TraceAcquisition> GetReferenceTraces() const = 0;
    // A wavelength's range, pulse or time changed (message 0x6C4 to the main window), which applies
    // them while it measures on that wavelength.
    virtual void AcquisitionChanged(LONG /*slot*/, bool /*timeOnly*/) { }
    // The instrument reports an acquisition running (its acquisition state 1).
    virtual bool IsAcquisitionRunning() const { return false; }
    // The seconds the running acquisition has taken; -1 when no acquisition time remains.
    virtual LONG GetElapsedSeconds() const { return -1; }
    // Whether the graph follows the selected event when a page is shown.
    virtual bool FollowsSelectedEvent() const { return false; }
    // The graph zoomed on the current trace's selected event, the markers put on it.
    virtual void ZoomOnSelectedEvent(CGraphWnd* /*graph*/) { }
};

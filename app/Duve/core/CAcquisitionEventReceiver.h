#pragma once
// What an instrument event reaches: the instrument event sink forwards each event of the
// instrument to one target of this kind (a process, or the main window). Every default does
// nothing and returns 0; operations without event arguments receive two zeros.

#include "platform/com/Types.h"

class CAcquisitionEventReceiver {
public:
    virtual ~CAcquisitionEventReceiver() = default;

    virtual int OnAcquisitionStarted(int, int) { return 0; }
    virtual int OnAcquisitionIsReady(int, int) { return 0; }
    virtual int OnAcquisitionCompleted(int, int) { return 0; }
    virtual int OnStatusEventA(int, int) { return 0; }
    virtual int OnStatusEventB(int, int) { return 0; }
    virtual int OnStatusEventC(int, int) { return 0; }
    virtual int OnStatusEventD(int, int) { return 0; }
    virtual int OnSpareEventA(int, int) { return 0; }
    virtual int OnInitDone(int, int) { return 0; }
    virtual int OnSpareEventB(int, int) { return 0; }
    virtual int OnSpareEventC(int, int) { return 0; }
    virtual int OnLiveFiberDetected(int, int) { return 0; }
    virtual int OnAutoSettingsWorkingAt(double range, double pulse) { return 0; }
    virtual int OnAutoSettingsCompleted(double range, double pulse, double time) { return 0; }
    virtual int OnAutoSettingsAborted(int, int) { return 0; }
    virtual int OnLaserEnableChanged(bool value) { return 0; }
    virtual int OnLaserModulationChanged(bool value) { return 0; }
    virtual int OnSpareEventD(int, int) { return 0; }
    virtual int OnVflEnableChanged(bool value) { return 0; }
    virtual int OnVflModulationChanged(bool value) { return 0; }
    virtual int OnSpareEventE(int, int) { return 0; }
    virtual int OnFirstConnectorCheckFailed(int, int) { return 0; }
    virtual int OnFirstConnectorCheckPass(int, int) { return 0; }
    virtual int OnSpareEventF(int, int) { return 0; }
    virtual int OnError(BSTR additionalInfo, BSTR source, long number, BSTR description, BSTR helpFile,
        long helpContext, BSTR interfaceName)
    {
        return 0;
    }

    // Set by LiveFiberDetected: while set, a process ignores the completion of an acquisition.
    BYTE m_bLiveFiber = 0;
};

#pragma once
// What the novice measurement process tells its owner, the main window.

#include "platform/com/Types.h"

class CProcessDuveNoviceReceiver {
public:
    virtual ~CProcessDuveNoviceReceiver() = default;

    virtual void OnWavelengthStarting(double wavelength, int channel) { }
    virtual void OnAutoSettingsStarted() { }
    virtual void OnReservedA() { }
    virtual void OnAfterWavelength() { }
    virtual void OnProcessStarting() { }
    virtual void OnReservedB() { }
    virtual void OnReservedC() { }
    virtual int OnAcquisitionStarted(int, int) { return 1; }
    virtual int OnAcquisitionIsReady(int, int) { return 1; }
    virtual int OnAcquisitionCompleted(int, int) { return 1; }
    virtual int OnAutoSettingsWorkingAt(double range, double pulse) { return 1; }
    virtual int OnAutoSettingsCompleted(double range, double pulse, double time) { return 1; }
    virtual int OnAutoSettingsAborted(int, int) { return 1; }
    virtual int OnLiveFiberDetected(int, int) { return 1; }
    virtual void OnProcessError(unsigned code) { }
    virtual int OnError(BSTR additionalInfo, BSTR source, long number, BSTR description, BSTR helpFile,
        long helpContext, BSTR interfaceName)
    {
        return 1;
    }
};
